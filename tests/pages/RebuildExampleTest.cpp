// The bundled example, made anew from an empty design in the real main window as a user makes it: the
// Design Console for the new design and the file, the tree's context menu for every object, the pages
// for names, comments, timers and values, the editors for operations and branch conditions. The result
// compiles to the example's image byte for byte, runs in the simulator as the example runs, and is
// saved as the very file that the example is.
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <initializer_list>
#include <memory>
#include <vector>

#include "model/Branch.h"
#include "model/State.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "pages/BranchDlg.h"
#include "pages/MachineDlg.h"
#include "pages/MacroDlg.h"
#include "pages/OperationDlg.h"
#include "pages/PageFactory.h"
#include "pages/ProductDlg.h"
#include "pages/ProductTermDlg.h"
#include "pages/RunDlg.h"
#include "pages/StateDlg.h"
#include "pages/StateDocDlg.h"
#include "pages/TargetSelectDlg.h"
#include "pages/VariableDlg.h"
#include "pages/WorldDlg.h"
#include "shell/ComboBox.h"
#include "shell/KorvandelDlg.h"
#include "stateprog/Run.h"
#include "support/ModalScript.h"
#include "support/PageDriver.h"
#include "support/PageTesting.h"
#include "support/PopupMenu.h"
#include "support/RecordingHost.h"
#include "support/RunPage.h"
#include "target/Options.h"

using namespace kv::test;

namespace {

const QString kExample = QStringLiteral(KV_SOURCE_DIR "/examples/TrafficLight.kvd");

QString Q(const Text& text) {
    return QString::fromStdU16String(text);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole text of a multi-line edit by keystrokes.
void RetypeLines(QPlainTextEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

struct Variable {
    QString name;
    QString comment;
    QString timer;
    QString value;
};

// One operation as the operation editor makes it: the variable, the method and, for a method with an
// argument, the object passed to it.
struct Operation {
    QString name;
    QString variable;
    QString method;
    QString argument;
};

// A state of the traffic light: it lights its lamps for a time and then goes on to the next state.
struct Phase {
    QString state;
    QStringList lamps;
    QString time;
    QString next;
};

const QString kDesignComment = QStringLiteral(
    "A traffic light with a walk signal: red, green and yellow in turn, each for its own number of "
    "seconds. The walk signal shows while the light is red.");

const std::vector<Variable> kVariables = {
    {"Timer", "counts the seconds of the current phase down to zero", "decrement each 1s", "0"},
    {"Zero", "the end of every phase", "Variable (no timer)", "0"},
    {"Red time", "seconds of red", "Variable (no timer)", "8"},
    {"Green time", "seconds of green", "Variable (no timer)", "10"},
    {"Yellow time", "seconds of yellow", "Variable (no timer)", "3"},
};

const std::vector<Phase> kPhases = {
    {"Red", {"Red", "Walk"}, "Red time", "Green"},
    {"Green", {"Green"}, "Green time", "Yellow"},
    {"Yellow", {"Yellow"}, "Yellow time", "Red"},
};

std::vector<Operation> EntryOperations(const Phase& phase) {
    std::vector<Operation> operations;
    for (const QString& lamp : phase.lamps) operations.push_back({lamp + " on", lamp, "On()", ""});
    operations.push_back({"Start timer", "Timer", "= Arg0", phase.time});
    return operations;
}

std::vector<Operation> ExitOperations(const Phase& phase) {
    std::vector<Operation> operations;
    for (const QString& lamp : phase.lamps) operations.push_back({lamp + " off", lamp, "Off()", ""});
    return operations;
}

// The user at the program's main window.
class User {
public:
    User() {
        window.SetPageFactory(&CreatePage);
        window.Create();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Settle();
    }

    CStateDoc& Doc() { return *window.GetDoc(); }

    // The page switches that selections have posted take place.
    void Settle() { QCoreApplication::sendPostedEvents(&window); }

    template <class Page>
    Page* Current() {
        auto* page = dynamic_cast<Page*>(window.CurrentPage());
        [&] { QVERIFY2(page, "another page is shown than the test expected"); }();
        return page;
    }

    QTreeWidgetItem* Node(const CObject* object) {
        QTreeWidgetItem* item = window.FindItem(object);
        [&] { QVERIFY2(item, "the object has no node"); }();
        return item;
    }

    // Clicks the object's node, opening its parents first, and waits for its page.
    template <class Page>
    Page* Visit(const CObject* object) {
        QTreeWidget* tree = window.Tree();
        QTreeWidgetItem* item = Node(object);
        if (!item)
            return nullptr;
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        Settle();
        return Current<Page>();
    }

    // Clicks every node from the top down, opening what is closed.
    void VisitEveryNode() {
        QTreeWidget* tree = window.Tree();
        tree->expandAll();
        QList<QTreeWidgetItem*> nodes;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes << *it;
        for (QTreeWidgetItem* node : nodes) {
            tree->scrollToItem(node);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
            Settle();
            QCOMPARE(tree->selectedItems().value(0), node);
        }
    }

    // Right-clicks the object's node and chooses the item of its context menu.
    void Command(const CObject* object, const QString& item) {
        QTreeWidget* tree = window.Tree();
        QTreeWidgetItem* node = Node(object);
        if (!node)
            return;
        tree->scrollToItem(node);
        const QPoint centre = tree->visualItemRect(node).center();
        bool chosen = false;
        OnPopup([&](QMenu& menu) {
            ChooseItem(menu, item);
            chosen = true;
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, centre, tree->viewport()->mapToGlobal(centre));
        QApplication::sendEvent(tree->viewport(), &event);
        QVERIFY2(chosen, qPrintable(item));
        Settle();
    }

    // What the last Add command made: the selected node's object.
    template <class Object>
    Object* Added() {
        auto* object = dynamic_cast<Object*>(window.GetSelectedObject());
        [&] { QVERIFY2(object, "the new object is not selected"); }();
        return object;
    }

    CKorvandelDlg window;
};

ModalScript::Step OperationStep(const Operation& operation) {
    return On<COperationDlg>([operation](COperationDlg& editor) {
        Choose(editor.Control<QComboBox>(IDC_OPERATION_VARIABLE), operation.variable);
        Choose(editor.Control<QComboBox>(IDC_OPERATION_METHOD), operation.method);
        if (!operation.argument.isEmpty())
            Choose(editor.Control<QComboBox>(IDC_FIRST_ARGUMENT), operation.argument);
        Retype(editor.Control<QLineEdit>(IDC_NAME), operation.name);
        PressOk(editor);
    });
}

// Adds the operations to the macro on its page, each through the operation editor.
void AddOperations(User& user, CMacro* macro, const std::vector<Operation>& operations) {
    auto* page = user.Visit<CMacroDlg>(macro);
    QVERIFY(page);
    for (const Operation& operation : operations) {
        ModalScript script{OperationStep(operation)};
        Click(*page, IDC_LIST_ADD);
        QVERIFY(script.Finished());
    }
    QCOMPARE(macro->GetOperationList().GetCount(), static_cast<int>(operations.size()));
}

// The branch that leaves the state when the timer has run down to zero.
void AddTimeIsUp(User& user, CState* state, const QString& next) {
    user.Command(state, QStringLiteral("Add Branch"));
    auto* branch = user.Added<CBranch>();
    QVERIFY(branch);
    auto* page = user.Current<CBranchDlg>();
    QVERIFY(page);
    Retype(page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Time is up"));
    QCOMPARE(user.Node(branch)->text(0), QStringLiteral("Time is up"));
    Choose(page->Control<QComboBox>(IDC_GOTO_STATE), next);
    ModalScript script{ComparisonStep("Timer", " == ", "Zero"), On<CProductTermDlg>(PressOk)};
    Click(*page, IDC_LIST_ADD);
    QVERIFY(script.Finished());
    QCOMPARE(RowTexts(page->Control<QTreeWidget>(IDC_CONDITION_LIST), 0), (QStringList{"", "Timer == Zero"}));
}

}  // namespace

class RebuildExampleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        GetOptions().SetDocumentDirectory(scratch_.path().toStdU16String() + u"/");
    }

    void theExampleIsBuiltByHand() {
        user_ = std::make_unique<User>();
        User& user = *user_;
        CStateDoc& doc = user.Doc();
        QVERIFY(!doc.HasTarget());

        // A new design for the example's target, and its comment.
        auto* console = user.Current<CStateDocDlg>();
        QVERIFY(console);
        {
            ModalScript script{On<CTargetSelectDlg>([](CTargetSelectDlg& dialog) {
                Choose(dialog.Control<QComboBox>(IDC_TARGET_FILES), QStringLiteral("KvMini4.kvtlib"));
                PressOk(dialog);
            })};
            Click(*console, IDC_NEW_DESIGN);
            QVERIFY(script.Finished());
        }
        user.Settle();
        console = user.Current<CStateDocDlg>();
        QVERIFY(console);
        QCOMPARE(Q(doc.GetTargetName()), QStringLiteral("KV Mini 4"));
        RetypeLines(console->Control<QPlainTextEdit>(IDC_COMMENT), kDesignComment);

        // A world object's comment, typed anew as the library gave it.
        auto* world = user.Visit<CWorldDlg>(FindObject(doc, u"Button"));
        QVERIFY(world);
        Retype(world->Control<QLineEdit>(IDC_COMMENT), QStringLiteral("push button on input 1"));

        for (const Variable& variable : kVariables) {
            user.Command(&doc, QStringLiteral("Add Variable"));
            auto* page = user.Current<CVariableDlg>();
            QVERIFY(page);
            Retype(page->Control<QLineEdit>(IDC_NAME), variable.name);
            Retype(page->Control<QLineEdit>(IDC_COMMENT), variable.comment);
            Choose(page->Control<QComboBox>(IDC_TIMER), variable.timer);
            Retype(page->Control<QLineEdit>(IDC_VALUE), variable.value);
            QCOMPARE(user.window.Tree()->selectedItems().value(0)->text(0), variable.name);
        }

        user.Command(&doc, QStringLiteral("Add State Machine"));
        auto* machine = user.Added<CVariable>();
        QVERIFY(machine);
        auto* machinePage = user.Current<CMachineDlg>();
        QVERIFY(machinePage);
        Retype(machinePage->Control<QLineEdit>(IDC_NAME), QStringLiteral("Traffic light"));
        RetypeLines(machinePage->Control<QPlainTextEdit>(IDC_COMMENT),
                    QStringLiteral("one phase to a state"));
        for (size_t i = 1; i < kPhases.size(); ++i) user.Command(machine, QStringLiteral("Add State"));
        QCOMPARE(machine->GetStateList().GetCount(), static_cast<int>(kPhases.size()));

        for (size_t i = 0; i < kPhases.size(); ++i) {
            auto* page = user.Visit<CStateDlg>(machine->GetState(static_cast<int>(i)));
            QVERIFY(page);
            Retype(page->Control<QLineEdit>(IDC_NAME), kPhases[i].state);
        }
        for (size_t i = 0; i < kPhases.size(); ++i) {
            CState* state = machine->GetState(static_cast<int>(i));
            AddOperations(user, state->GetOnEnter(), EntryOperations(kPhases[i]));
            AddOperations(user, state->GetOnExit(), ExitOperations(kPhases[i]));
            AddTimeIsUp(user, state, kPhases[i].next);
        }
        // The last page writes back when the user goes on to the design.
        QVERIFY(user.Visit<CStateDocDlg>(&doc));
        QCOMPARE(doc.GetObjectList().GetCount(), 12);
        QVERIFY(host_.messages.empty());
    }

    // The Run page compiles what the user made; the example compiles the same, byte for byte.
    void itCompilesToTheExamplesImage() {
        QVERIFY(user_);
        auto* run = user_->Visit<CRunDlg>(&user_->Doc().GetRun());
        QVERIFY(run);
        QVERIFY(Example().Attach());
        const CRun& made = user_->Doc().GetRun();
        const CRun& example = example_.GetRun();
        QCOMPARE(made.GetImageSize(), example.GetImageSize());
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(made.GetImage()), made.GetImageSize()),
                 QByteArray(reinterpret_cast<const char*>(example.GetImage()), example.GetImageSize()));
    }

    // A minute and a half in steps of a second, through every phase more than once: after every step
    // the variable memories agree.
    void itRunsAsTheExampleRuns() {
        QVERIFY(user_ && examplePage_);
        auto* run = user_->Current<CRunDlg>();
        QVERIFY(run);
        const CRun& made = user_->Doc().GetRun();
        const CRun& example = example_.GetRun();
        const auto memory = [](const CRun& run) {
            return QByteArray(reinterpret_cast<const char*>(run.GetHeap()), run.GetHeapSize());
        };
        QCOMPARE(memory(made), memory(example));
        QVERIFY(host_.messages.empty());
        QSet<QByteArray> seen;
        for (int second = 0; second < 90; ++second) {
            Click(*run, IDC_STEP_1S);
            examplePage_->Click(IDC_STEP_1S);
            QCOMPARE(memory(made), memory(example));
            seen << memory(made);
        }
        // The light went round: many different memories, not one that stood still.
        QVERIFY(seen.size() > 10);
    }

    // Saved through the Console, the design is the example's file, also after the user has looked at
    // every page.
    void itIsSavedAsTheExamplesFile() {
        QVERIFY(user_);
        user_->VisitEveryNode();
        const QString path = scratch_.filePath(QStringLiteral("TrafficLight.kvd"));
        host_.fileNames = {path.toStdU16String()};
        auto* console = user_->Visit<CStateDocDlg>(&user_->Doc());
        QVERIFY(console);
        Click(*console, IDC_SAVE_AS);
        QVERIFY(host_.messages.empty());
        QVERIFY(!user_->Doc().IsModified());
        QCOMPARE(Bytes(path), Bytes(kExample));
    }

    void cleanupTestCase() {
        examplePage_.reset();
        user_.reset();
    }

private:
    RunPage& Example() {
        if (!examplePage_) {
            [&] { QVERIFY(example_.Load(kExample.toStdU16String())); }();
            examplePage_ = std::make_unique<RunPage>(example_);
        }
        return *examplePage_;
    }

    QTemporaryDir scratch_;
    // The whole session long: no message may reach the user.
    RecordingHost host_;
    std::unique_ptr<User> user_;
    CStateDoc example_;
    std::unique_ptr<RunPage> examplePage_;
};

QTEST_MAIN(RebuildExampleTest)
#include "RebuildExampleTest.moc"
