// The bundled example design built anew in the program's main window as the user builds it: a new
// design for the library from the Design Console, every object added by the tree's context menu
// commands, every field typed or chosen on the pages and in the editors, and the design saved from the
// Design Console. The file must be the bundled one, byte for byte, and compile to the same image.
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "model/State.h"
#include "model/StateDoc.h"
#include "pages/BranchDlg.h"
#include "pages/MachineDlg.h"
#include "pages/MacroDlg.h"
#include "pages/OperationDlg.h"
#include "pages/PageFactory.h"
#include "pages/ProductDlg.h"
#include "pages/ProductTermDlg.h"
#include "pages/StateDlg.h"
#include "pages/StateDocDlg.h"
#include "pages/TargetSelectDlg.h"
#include "pages/VariableDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/QtText.h"
#include "shell/TreeCommands.h"
#include "support/CompiledImage.h"
#include "support/ModalScript.h"
#include "support/PageTesting.h"
#include "target/Method.h"
#include "target/Operator.h"

using namespace kv::test;

namespace {

const QString kExample = QStringLiteral(KV_SOURCE_DIR "/examples/TrafficLight.kvd");

// The library's methods and operator that the example uses, by their IDs.
constexpr int kAssign = 8;
constexpr int kLampOn = 1;
constexpr int kLampOff = 0;
constexpr int kEqual = 0;

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Name(const CVariable* object) {
    return kv::ToQString(object->GetName());
}

class TrafficLightInTheWindow {
public:
    TrafficLightInTheWindow(CKorvandelDlg& window, RecordingHost& host)
        : window_(window), host_(host), doc_(*window.GetDoc()) {}

    void Build(const QString& file) {
        NewDesign();
        Comment(
            QStringLiteral("A traffic light with a walk signal: red, green and yellow in turn, each for its "
                           "own number of seconds. The walk signal shows while the light is red."));
        timer_ = Variable("Timer", "counts the seconds of the current phase down to zero", "0",
                          "decrement each 1s");
        zero_ = Variable("Zero", "the end of every phase", "0");
        CVariable* redTime = Variable("Red time", "seconds of red", "8");
        CVariable* greenTime = Variable("Green time", "seconds of green", "10");
        CVariable* yellowTime = Variable("Yellow time", "seconds of yellow", "3");

        window_.OnContextCommand(&doc_, kCmdAddStateMachine);
        auto* machine = dynamic_cast<CVariable*>(window_.GetSelectedObject());
        QVERIFY(machine);
        Work<CMachineDlg>(machine, [](CMachineDlg& page) {
            Retype(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Traffic light"));
            QTest::keyClicks(page.Control<QPlainTextEdit>(IDC_COMMENT),
                             QStringLiteral("one phase to a state"));
        });
        CState* red = State(machine->GetState(0), "Red");
        CState* green = State(NewState(machine), "Green");
        CState* yellow = State(NewState(machine), "Yellow");
        Phase(red, {World("Red"), World("Walk")}, redTime, "Green");
        Phase(green, {World("Green")}, greenTime, "Yellow");
        Phase(yellow, {World("Yellow")}, yellowTime, "Red");

        host_.fileNames.push_back(kv::FromQString(file));
        CStateDocDlg* console = Shown<CStateDocDlg>(&doc_);
        QVERIFY(console);
        Click(*console, IDC_SAVE_AS);
    }

private:
    // Selects the object's node and waits for its page; nullptr when no page of the class shows it.
    template <class Page, class Object>
    Page* Shown(Object* object) {
        window_.SelectObject(object, false);
        const auto shown = [&] {
            auto* page = dynamic_cast<Page*>(window_.CurrentPage());
            return page && page->GetObject() == object ? page : nullptr;
        };
        return QTest::qWaitFor([&] { return shown() != nullptr; }) ? shown() : nullptr;
    }

    // The page of the object, worked as the user works it; it writes back when the next node is
    // selected.
    template <class Page, class Object>
    void Work(Object* object, const std::function<void(Page&)>& work) {
        Page* page = Shown<Page>(object);
        QVERIFY(page);
        work(*page);
    }

    void NewDesign() {
        CStateDocDlg* console = Shown<CStateDocDlg>(&doc_);
        QVERIFY(console);
        ModalScript script{On<CTargetSelectDlg>([](CTargetSelectDlg& dialog) {
            Choose(dialog.Control<QComboBox>(IDC_TARGET_FILES), QStringLiteral("KvMini4.kvtlib"));
            PressOk(dialog);
        })};
        Click(*console, IDC_NEW_DESIGN);
        QVERIFY(script.Finished());
        QVERIFY(doc_.HasTarget());
    }

    void Comment(const QString& comment) {
        Work<CStateDocDlg>(&doc_, [&](CStateDocDlg& console) {
            QTest::keyClicks(console.Control<QPlainTextEdit>(IDC_COMMENT), comment);
        });
    }

    CVariable* Variable(const QString& name, const QString& comment, const QString& value,
                        const QString& timer = QString()) {
        window_.OnContextCommand(&doc_, kCmdAddVariable);
        auto* variable = dynamic_cast<CVariable*>(window_.GetSelectedObject());
        Work<CVariableDlg>(variable, [&](CVariableDlg& page) {
            Retype(page.Control<QLineEdit>(IDC_NAME), name);
            Retype(page.Control<QLineEdit>(IDC_COMMENT), comment);
            if (!timer.isEmpty())
                Choose(page.Control<QComboBox>(IDC_TIMER), timer);
            Retype(page.Control<QLineEdit>(IDC_VALUE), value);
        });
        return variable;
    }

    CState* NewState(CVariable* machine) {
        window_.OnContextCommand(machine, kCmdAddState);
        return dynamic_cast<CState*>(window_.GetSelectedObject());
    }

    CState* State(CState* state, const QString& name) {
        Work<CStateDlg>(state, [&](CStateDlg& page) { Retype(page.Control<QLineEdit>(IDC_NAME), name); });
        return state;
    }

    CVariable* World(const QString& name) const {
        for (auto pos = doc_.GetFirstObjectPosition(); pos;) {
            CVariable* object = doc_.GetNextObject(pos);
            if (Name(object) == name)
                return object;
        }
        return nullptr;
    }

    QString EqualFormat() const {
        for (const COperator* op : doc_.GetOperatorList()) {
            if (op->GetID() == kEqual)
                return kv::ToQString(op->GetFormat());
        }
        return {};
    }

    // Add on the macro page, and in the editor the variable, its method, the argument and the name.
    static void AddOperation(CMacroDlg& page, const QString& name, CVariable* variable, int methodId,
                             CVariable* argument = nullptr) {
        const QString method = kv::ToQString(variable->FindMethodByID(methodId)->GetFormat());
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            Choose(editor.Control<QComboBox>(IDC_OPERATION_VARIABLE), Name(variable));
            Choose(editor.Control<QComboBox>(IDC_OPERATION_METHOD), method);
            if (argument)
                Choose(editor.Control<QComboBox>(IDC_FIRST_ARGUMENT), Name(argument));
            Retype(editor.Control<QLineEdit>(IDC_NAME), name);
            PressOk(editor);
        })};
        Click(page, IDC_LIST_ADD);
        QVERIFY(script.Finished());
    }

    // A state that lights its lamps for a time and then goes on to the next state.
    void Phase(CState* state, std::initializer_list<CVariable*> lamps, CVariable* time, const QString& next) {
        Work<CMacroDlg>(state->GetOnEnter(), [&](CMacroDlg& page) {
            for (CVariable* lamp : lamps) AddOperation(page, Name(lamp) + " on", lamp, kLampOn);
            AddOperation(page, QStringLiteral("Start timer"), timer_, kAssign, time);
        });
        Work<CMacroDlg>(state->GetOnExit(), [&](CMacroDlg& page) {
            for (CVariable* lamp : lamps) AddOperation(page, Name(lamp) + " off", lamp, kLampOff);
        });

        window_.OnContextCommand(state, kCmdAddBranch);
        auto* branch = dynamic_cast<CBranch*>(window_.GetSelectedObject());
        Work<CBranchDlg>(branch, [&](CBranchDlg& page) {
            Retype(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Time is up"));
            Choose(page.Control<QComboBox>(IDC_GOTO_STATE), next);
            ModalScript script{On<CProductDlg>([&](CProductDlg& editor) {
                                   Choose(editor.Control<QComboBox>(IDC_LEFT_OPERAND), Name(timer_));
                                   Choose(editor.Control<QComboBox>(IDC_OPERATOR), EqualFormat());
                                   Choose(editor.Control<QComboBox>(IDC_RIGHT_OPERAND), Name(zero_));
                                   PressOk(editor);
                               }),
                               On<CProductTermDlg>(PressOk)};
            Click(page, IDC_LIST_ADD);
            QVERIFY(script.Finished());
        });
    }

    CKorvandelDlg& window_;
    RecordingHost& host_;
    CStateDoc& doc_;
    CVariable* timer_ = nullptr;
    CVariable* zero_ = nullptr;
};

}  // namespace

class ExampleThroughPagesTest : public QObject {
    Q_OBJECT

private slots:
    void theBundledExampleCanBeBuiltInTheWindow() {
        RecordingHost host;
        CKorvandelDlg window;
        window.SetPageFactory(&CreatePage);
        QVERIFY(window.Create());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("TrafficLight.kvd"));
        TrafficLightInTheWindow(window, host).Build(saved);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(host.messages.empty());
        QVERIFY(!window.GetDoc()->IsModified());
        QCOMPARE(FileBytes(saved), FileBytes(kExample));

        CStateDoc bundled;
        QVERIFY(bundled.Load(kv::FromQString(kExample)));
        const CompiledImage fromWindow(*window.GetDoc());
        const CompiledImage fromFile(bundled);
        QVERIFY2(fromWindow.ok, fromWindow.Errors().c_str());
        QCOMPARE(fromWindow.Image(), fromFile.Image());
    }
};

QTEST_MAIN(ExampleThroughPagesTest)
#include "ExampleThroughPagesTest.moc"
