// The bundled example design built anew from an empty design for its library, every field typed or
// chosen on the pages and in the editors as the user does; only the objects themselves are made through
// the model, as the tree's context menu makes them, and the design comment as the Design Console sets it.
// The result must be the bundled file, byte for byte, and compile to the same image.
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
#include "pages/ProductDlg.h"
#include "pages/ProductTermDlg.h"
#include "pages/StateDlg.h"
#include "pages/VariableDlg.h"
#include "shell/QtText.h"
#include "support/CompiledImage.h"
#include "support/ModalScript.h"
#include "support/PageTesting.h"
#include "target/Method.h"
#include "target/Operator.h"

using namespace kv::test;

namespace {

const QString kLibrary = QStringLiteral(KV_SOURCE_DIR "/res/targets/KvMini4.kvtlib");
const QString kExample = QStringLiteral(KV_SOURCE_DIR "/examples/TrafficLight.kvd");

// The IDs of the library's methods and operator that the example uses.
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

class TrafficLightThroughPages {
public:
    explicit TrafficLightThroughPages(CStateDoc& doc) : doc_(doc) {}

    void Build() {
        QVERIFY(doc_.NewDesign(kv::FromQString(kLibrary)));
        doc_.SetComment(
            u"A traffic light with a walk signal: red, green and yellow in turn, each for its own "
            u"number of seconds. The walk signal shows while the light is red.");
        timer_ = Variable("Timer", "counts the seconds of the current phase down to zero", "0",
                          "decrement each 1s");
        zero_ = Variable("Zero", "the end of every phase", "0");
        CVariable* redTime = Variable("Red time", "seconds of red", "8");
        CVariable* greenTime = Variable("Green time", "seconds of green", "10");
        CVariable* yellowTime = Variable("Yellow time", "seconds of yellow", "3");

        CVariable* machine = doc_.NewStateMachine();
        OnPage<CMachineDlg>(machine, [](CMachineDlg& page) {
            Retype(page.Control<QLineEdit>(IDC_NAME), QStringLiteral("Traffic light"));
            QTest::keyClicks(page.Control<QPlainTextEdit>(IDC_COMMENT),
                             QStringLiteral("one phase to a state"));
        });
        CState* red = State(machine->GetState(0), "Red");
        CState* green = State(machine->NewState(), "Green");
        CState* yellow = State(machine->NewState(), "Yellow");
        Phase(red, {World("Red"), World("Walk")}, redTime, "Green");
        Phase(green, {World("Green")}, greenTime, "Yellow");
        Phase(yellow, {World("Yellow")}, yellowTime, "Red");
    }

private:
    // The page of the object, attached as the main window attaches it, worked, and left again.
    template <class Page, class Object>
    void OnPage(Object* object, const std::function<void(Page&)>& work) {
        Page page(&mainWindow_);
        QVERIFY(page.Create());
        page.SetObject(object, RecordNameChanged);
        work(page);
        page.ApplyChanges();
    }

    CVariable* Variable(const QString& name, const QString& comment, const QString& value,
                        const QString& timer = QString()) {
        CVariable* variable = doc_.NewVariable();
        OnPage<CVariableDlg>(variable, [&](CVariableDlg& page) {
            Retype(page.Control<QLineEdit>(IDC_NAME), name);
            Retype(page.Control<QLineEdit>(IDC_COMMENT), comment);
            if (!timer.isEmpty())
                Choose(page.Control<QComboBox>(IDC_TIMER), timer);
            Retype(page.Control<QLineEdit>(IDC_VALUE), value);
        });
        return variable;
    }

    CState* State(CState* state, const QString& name) {
        OnPage<CStateDlg>(state, [&](CStateDlg& page) { Retype(page.Control<QLineEdit>(IDC_NAME), name); });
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

    // Add on the macro page, and in the editor the variable, its method, the argument and the name.
    void AddOperation(CMacroDlg& page, const QString& name, CVariable* variable, int methodId,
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

    QString EqualFormat() const {
        for (const COperator* op : doc_.GetOperatorList()) {
            if (op->GetID() == kEqual)
                return kv::ToQString(op->GetFormat());
        }
        return {};
    }

    // A state that lights its lamps for a time and then goes on to the next state.
    void Phase(CState* state, std::initializer_list<CVariable*> lamps, CVariable* time, const QString& next) {
        OnPage<CMacroDlg>(state->GetOnEnter(), [&](CMacroDlg& page) {
            for (CVariable* lamp : lamps) AddOperation(page, Name(lamp) + " on", lamp, kLampOn);
            AddOperation(page, QStringLiteral("Start timer"), timer_, kAssign, time);
        });
        OnPage<CMacroDlg>(state->GetOnExit(), [&](CMacroDlg& page) {
            for (CVariable* lamp : lamps) AddOperation(page, Name(lamp) + " off", lamp, kLampOff);
        });

        CBranch* branch = state->NewBranch();
        OnPage<CBranchDlg>(branch, [&](CBranchDlg& page) {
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

    CStateDoc& doc_;
    QWidget mainWindow_;
    CVariable* timer_ = nullptr;
    CVariable* zero_ = nullptr;
};

}  // namespace

class ExampleThroughPagesTest : public QObject {
    Q_OBJECT

private slots:
    void theBundledExampleCanBeBuiltOnThePages() {
        RecordingHost host;
        CStateDoc built;
        TrafficLightThroughPages(built).Build();
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(host.messages.empty());

        QTemporaryDir folder;
        const QString saved = folder.filePath(QStringLiteral("TrafficLight.kvd"));
        QVERIFY(built.Save(kv::FromQString(saved)));
        QCOMPARE(FileBytes(saved), FileBytes(kExample));

        CStateDoc bundled;
        QVERIFY(bundled.Load(kv::FromQString(kExample)));
        const CompiledImage fromPages(built);
        const CompiledImage fromFile(bundled);
        QVERIFY2(fromPages.ok, fromPages.Errors().c_str());
        QCOMPARE(fromPages.Image(), fromFile.Image());
    }
};

QTEST_MAIN(ExampleThroughPagesTest)
#include "ExampleThroughPagesTest.moc"
