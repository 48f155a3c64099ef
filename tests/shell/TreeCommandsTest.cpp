// The design tree's context menu and its commands: the menu of every kind of node, the commands run
// without the menu, the mouse, the Menu key and Ctrl with the keypad's minus and plus.
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "res/Strings.h"
#include "shell/KorvandelDlg.h"
#include "shell/ModalScope.h"
#include "shell/ObjectPage.h"
#include "shell/TreeCommands.h"
#include "stateprog/Run.h"
#include "support/DesignBuilder.h"
#include "support/MainWindowTesting.h"
#include "support/PopupMenu.h"
#include "support/RecordingHost.h"
#include "support/TargetNumbers.h"
#include "target/Options.h"

namespace {

using namespace kv::test;

// The objects under "Design", in this order: world input In; machine M with states S1 (branches B1,
// B2, B3), S2 (its only branch B) and S3; variable V, which an operation of S3 uses; machine One with
// its only state Only; world output Out.
struct MenuDesign {
    explicit MenuDesign(CStateDoc& doc) {
        in = AddWorldObject(doc, CVariable::kWorldInput, u"In", 0);
        machine = AddMachine(doc, u"M", u"S1");
        s1 = machine->GetState(0);
        b1 = AddBranch(s1, u"B1", nullptr);
        b2 = AddBranch(s1, u"B2", nullptr);
        b3 = AddBranch(s1, u"B3", nullptr);
        s2 = AddState(machine, u"S2");
        b = AddBranch(s2, u"B", s1);
        s3 = AddState(machine, u"S3");
        v = AddVariable(doc, u"V");
        AddOperation(s3->GetOnEnter(), u"Op", v, 1);
        one = AddMachine(doc, u"One", u"Only");
        out = AddWorldObject(doc, CVariable::kWorldOutput, u"Out", 0);
        doc.SetModified(false);
    }

    CObject* Node(const QString& name, CStateDoc& doc) const {
        const std::pair<const char*, CObject*> nodes[] = {
            {"Design", &doc},
            {"In", in},
            {"M", machine},
            {"S1", s1},
            {"S2", s2},
            {"S3", s3},
            {"B1", b1},
            {"B2", b2},
            {"B3", b3},
            {"B", b},
            {"V", v},
            {"One", one},
            {"Only", one->GetState(0)},
            {"Out", out},
            {"OnEnter", s1->GetOnEnter()},
            {"Run", &doc.GetRun()},
            {"Options", &GetOptions()},
        };
        for (const auto& [label, object] : nodes) {
            if (name == QLatin1String(label))
                return object;
        }
        return nullptr;
    }

    CVariable* in;
    CVariable* machine;
    CState* s1;
    CState* s2;
    CState* s3;
    CBranch* b1;
    CBranch* b2;
    CBranch* b3;
    CBranch* b;
    CVariable* v;
    CVariable* one;
    CVariable* out;
};

// The entries as the user reads them: "-" for a separator, "~" before a greyed item.
QString Describe(const CMenuPopup& menu) {
    QStringList entries;
    for (const MenuEntry& entry : menu.Entries()) {
        if (entry.IsSeparator()) {
            entries << QStringLiteral("-");
            continue;
        }
        QString text = QString::fromStdU16String(LoadText(entry.stringId));
        text = text.left(text.indexOf(QLatin1String(" (CTRL")));
        entries << (entry.enabled ? text : QLatin1Char('~') + text);
        if (entry.checked)
            entries.last() += QLatin1Char('!');
    }
    return entries.join(QLatin1Char('|'));
}

using kv::test::SwitchCounter;

// Message boxes run their own loop, which the program marks; the recording host marks it too.
class ModalRecordingHost : public RecordingHost {
public:
    kv::MessageAnswer ShowMessage(const Text& text, kv::MessageIcon icon,
                                  kv::MessageButtons buttons) override {
        const ModalScope scope;
        return RecordingHost::ShowMessage(text, icon, buttons);
    }
};

// The labels of the tree in depth-first order, children after their parent.
QStringList Labels(const QTreeWidget* tree) {
    QStringList labels;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it) labels << (*it)->text(0);
    return labels;
}

QString Names(const CStateDoc& doc) {
    QStringList names;
    for (const CVariable* object : doc.GetObjectList()) names << QString::fromStdU16String(object->GetName());
    return names.join(QLatin1Char(' '));
}

QString BranchNames(const CState* state) {
    QStringList names;
    for (const CBranch* branch : state->GetBranchList())
        names << QString::fromStdU16String(branch->GetName());
    return names.join(QLatin1Char(' '));
}

}  // namespace

class TreeCommandsTest : public QObject {
    Q_OBJECT

private:
    struct Fixture {
        Fixture() : window(std::make_unique<CKorvandelDlg>()), design(*window->GetDoc()) {
            LoadTargetNumbers(doc().GetTargetSpec(), {});
            window->SetPageFactory([](CKorvandelDlg& main, CObject* object, int) {
                return kv::test::MakeStandInPage(main, object);
            });
            window->Create();
            QCoreApplication::sendPostedEvents(window.get());
        }
        CStateDoc& doc() { return *window->GetDoc(); }
        QTreeWidget* tree() { return window->Tree(); }
        void Settle() { QCoreApplication::sendPostedEvents(window.get()); }

        std::unique_ptr<CKorvandelDlg> window;
        MenuDesign design;
    };

private slots:
    void initTestCase() {
        QVERIFY(configHome_.isValid());
        qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
    }

    void theMenuFitsTheNode_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("hasTarget");
        QTest::addColumn<QString>("menu");
        const QString moves = QStringLiteral("Promote|Demote");
        QTest::newRow("design with target") << "Design" << true << "Add State Machine|Add Variable|-|Redraw";
        QTest::newRow("design without target")
            << "Design" << false << "~Add State Machine|~Add Variable|-|Redraw";
        QTest::newRow("world input, first") << "In" << true << "~Promote|Demote|-|Redraw";
        QTest::newRow("machine, second")
            << "M" << true << "Add State|Delete State Machine|-|" + moves + "|-|Redraw";
        QTest::newRow("machine without target")
            << "One" << false << "Add State|Delete State Machine|-|" + moves + "|-|Redraw";
        QTest::newRow("variable, middle") << "V" << true << "Delete Variable|-|" + moves + "|-|Redraw";
        QTest::newRow("world output, last") << "Out" << true << "Promote|~Demote|-|Redraw";
        QTest::newRow("state, first")
            << "S1" << true << "Add Branch|-|~Promote|Demote|-|Delete State|-|Redraw";
        QTest::newRow("state, middle")
            << "S2" << true << "Add Branch|-|" + moves + "|-|Delete State|-|Redraw";
        QTest::newRow("state, last") << "S3" << true
                                     << "Add Branch|-|Promote|~Demote|-|Delete State|-|Redraw";
        QTest::newRow("state, only") << "Only" << true
                                     << "Add Branch|-|~Promote|~Demote|-|Delete State|-|Redraw";
        QTest::newRow("branch, first") << "B1" << true << "Delete Branch|-|~Promote|Demote|-|Redraw";
        QTest::newRow("branch, middle") << "B2" << true << "Delete Branch|-|" + moves + "|-|Redraw";
        QTest::newRow("branch, last") << "B3" << true << "Delete Branch|-|Promote|~Demote|-|Redraw";
        QTest::newRow("branch, only") << "B" << true << "Delete Branch|-|~Promote|~Demote|-|Redraw";
        QTest::newRow("macro") << "OnEnter" << true << "Redraw";
        QTest::newRow("run") << "Run" << true << "Redraw";
        QTest::newRow("options") << "Options" << true << "Redraw";
        QTest::newRow("browse or empty space") << "" << true << "Redraw";
    }
    void theMenuFitsTheNode() {
        QFETCH(QString, node);
        QFETCH(bool, hasTarget);
        QFETCH(QString, menu);
        CStateDoc doc;
        if (hasTarget)
            QVERIFY(LoadTargetNumbers(doc.GetTargetSpec(), {}));
        const MenuDesign design(doc);
        QCOMPARE(Describe(BuildContextMenu(design.Node(node, doc))), menu);
        // Asking whether a node can move moves nothing and changes nothing.
        QCOMPARE(Names(doc), QStringLiteral("In M V One Out"));
        QVERIFY(!doc.IsModified());
    }

    void theOnlyObjectOfADesignCannotMove() {
        CStateDoc doc;
        CVariable* only = AddVariable(doc, u"Only");
        QCOMPARE(Describe(BuildContextMenu(only)),
                 QStringLiteral("Delete Variable|-|~Promote|~Demote|-|Redraw"));
    }

    void separatorsNeverLeadNorFollowEachOther() {
        CMenuPopup menu;
        menu.AddSeparator();
        menu.AddItem(kCmdRedraw, IDS_REDRAW, false, true);
        menu.AddSeparator();
        menu.AddSeparator();
        menu.AddItem(kCmdPromote, IDS_PROMOTE);
        QCOMPARE(Describe(menu), QStringLiteral("~Redraw!|-|Promote"));
    }

    void addingSelectsAndOpensTheNewObject_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("added");
        QTest::newRow("variable") << "Design" << int(kCmdAddVariable) << "New Variable";
        QTest::newRow("state machine") << "Design" << int(kCmdAddStateMachine) << "New State Machine";
        QTest::newRow("state") << "M" << int(kCmdAddState) << "New State";
        QTest::newRow("branch") << "S2" << int(kCmdAddBranch) << "New Branch";
    }
    void addingSelectsAndOpensTheNewObject() {
        QFETCH(QString, node);
        QFETCH(int, command);
        QFETCH(QString, added);
        Fixture f;
        SwitchCounter switches(f.window.get());
        QVERIFY(f.window->OnContextCommand(f.design.Node(node, f.doc()), command));
        QTreeWidgetItem* item = f.tree()->selectedItems().value(0);
        QVERIFY(item);
        QCOMPARE(item->text(0), added);
        QVERIFY(item->isExpanded());
        QVERIFY(f.doc().IsModified());
        f.Settle();
        QCOMPARE(switches.count, 1);
        QCOMPARE(kv::test::StandInPageObject(*f.window), f.window->GetSelectedObject());
    }

    void deletingABranchSelectsItsState() {
        Fixture f;
        f.window->SelectObject(f.design.b2, false);
        f.Settle();
        f.window->OnContextCommand(f.design.b2, kCmdDeleteBranch);
        QCOMPARE(BranchNames(f.design.s1), QStringLiteral("B1 B3"));
        QCOMPARE(f.window->GetSelectedObject(), f.design.s1);
        f.Settle();
        QCOMPARE(kv::test::StandInPageObject(*f.window), f.design.s1);
    }

    void deletingAStateSelectsAndOpensItsMachine() {
        Fixture f;
        f.window->SelectObject(f.design.s2, false);
        f.Settle();
        f.window->OnContextCommand(f.design.s2, kCmdDeleteState);
        QCOMPARE(f.design.machine->GetStateList().GetCount(), 2);
        QCOMPARE(f.window->GetSelectedObject(), f.design.machine);
        QVERIFY(f.window->FindItem(f.design.machine)->isExpanded());
        f.Settle();
        QCOMPARE(kv::test::StandInPageObject(*f.window), f.design.machine);
    }

    void deletingAStateMachineShowsTheDesign() {
        Fixture f;
        f.window->SelectObject(f.design.s1->GetOnEnter(), false);
        f.Settle();
        f.window->OnContextCommand(f.design.machine, kCmdDeleteObject);
        QCOMPARE(Names(f.doc()), QStringLiteral("In V One Out"));
        QCOMPARE(f.window->GetSelectedObject(), &f.doc());
        QVERIFY(f.tree()->topLevelItem(0)->isExpanded());
        f.Settle();
        QCOMPARE(kv::test::StandInPageObject(*f.window), &f.doc());
    }

    // The model tells the user who still refers to the object; the tree stays as it was with the
    // parent selected, and the page area stays empty until the next selection.
    void aRefusedDeletionLeavesTheTreeAndEmptiesThePageArea_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("message");
        QTest::newRow("variable")
            << "V" << int(kCmdDeleteObject) << "Design"
            << "Object can not be deleted\n\nV is referenced by the following objects:\n\nM.S3.OnEnter.Op";
        QTest::newRow("state")
            << "S1" << int(kCmdDeleteState) << "M"
            << "Object can not be deleted\n\nS1 is referenced by the following objects:\n\nM.S2.B";
    }
    void aRefusedDeletionLeavesTheTreeAndEmptiesThePageArea() {
        QFETCH(QString, node);
        QFETCH(int, command);
        QFETCH(QString, parent);
        QFETCH(QString, message);
        ModalRecordingHost host;
        Fixture f;
        CObject* object = f.design.Node(node, f.doc());
        f.window->SelectObject(object, false);
        f.Settle();
        const QStringList before = Labels(f.tree());
        f.window->OnContextCommand(object, command);
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdU16String(host.messages[0].text), message);
        QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
        QCOMPARE(Labels(f.tree()), before);
        QCOMPARE(f.window->GetSelectedObject(), f.design.Node(parent, f.doc()));
        f.Settle();
        QVERIFY(!f.window->CurrentPage());
    }

    void redrawRebuildsWithTheSelectedNotTheClickedNode() {
        Fixture f;
        f.window->SelectObject(f.design.b3, false);
        f.design.b3->SetName(u"Renamed");
        f.window->OnContextCommand(f.design.v, kCmdRedraw);
        QCOMPARE(f.window->GetSelectedObject(), f.design.b3);
        QCOMPARE(f.window->FindItem(f.design.b3)->text(0), QStringLiteral("Renamed"));
    }

    void redrawWithNothingSelectedOpensBrowse() {
        Fixture f;
        f.tree()->clearSelection();
        f.window->OnContextCommand(nullptr, kCmdRedraw);
        QVERIFY(!f.window->GetSelectedObject());
        QVERIFY(f.tree()->selectedItems().isEmpty());
        QVERIFY(f.window->FindItem(nullptr)->isExpanded());
    }

    void numbersOutsideTheCommandsDoNothing_data() {
        QTest::addColumn<int>("command");
        QTest::newRow("dismissed menu") << 0;
        QTest::newRow("beyond the last") << 11;
    }
    void numbersOutsideTheCommandsDoNothing() {
        QFETCH(int, command);
        Fixture f;
        QTreeWidgetItem* design = f.tree()->topLevelItem(0);
        f.window->OnContextCommand(&f.doc(), command);
        QCOMPARE(f.tree()->topLevelItem(0), design);
        QCOMPARE(Names(f.doc()), QStringLiteral("In M V One Out"));
        QVERIFY(!f.doc().IsModified());
    }

    // The name being typed on a page is in the design before the tree is built from it.
    void aCommandFirstTakesWhatThePageHolds() {
        Fixture f;
        f.window->SelectObject(f.design.v, false);
        f.Settle();
        auto* page = dynamic_cast<kv::test::StandInVariablePage*>(f.window->CurrentPage());
        QVERIFY(page);
        page->Control<QLineEdit>(IDC_NAME)->setText(QStringLiteral("Speed"));
        f.window->OnContextCommand(&f.doc(), kCmdAddVariable);
        QCOMPARE(f.design.v->GetName(), Text(u"Speed"));
        QCOMPARE(f.window->FindItem(f.design.v)->text(0), QStringLiteral("Speed"));
        QVERIFY(page->IsAttached());
    }

    // A field that is no number is reported once, and the command waits until the user has mended it:
    // run at once, it would take the page away and report the field a second time.
    void aFieldThatFailsStopsTheCommand() {
        ModalRecordingHost host;
        Fixture f;
        f.window->SetPageFactory(&MakeStandInNumberPage);
        f.window->SelectObject(f.design.v, false);
        f.Settle();
        auto* page = dynamic_cast<StandInNumberPage*>(f.window->CurrentPage());
        QVERIFY(page);
        page->NumberEdit()->setText(QStringLiteral("12x"));
        f.window->OnContextCommand(&f.doc(), kCmdAddVariable);
        f.Settle();
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(host.messages[0].text, LoadText(IDS_ENTER_INTEGER));
        QCOMPARE(Names(f.doc()), QStringLiteral("In M V One Out"));
        QCOMPARE(f.window->CurrentPage(), page);
        QCOMPARE(f.window->GetSelectedObject(), f.design.v);

        page->NumberEdit()->setText(QStringLiteral("12"));
        f.window->OnContextCommand(&f.doc(), kCmdAddVariable);
        f.Settle();
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(Names(f.doc()), QStringLiteral("In M V One Out New Variable"));
    }

    void theKeypadMovesTheSelectedNode_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("modified");
        const int ctrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;
        QTest::newRow("promote the second branch")
            << "B2" << int(Qt::Key_Minus) << ctrlKeypad << "B2 B1 B3" << true;
        QTest::newRow("demote the second branch")
            << "B2" << int(Qt::Key_Plus) << ctrlKeypad << "B1 B3 B2" << true;
        // Nothing moves, yet the design is marked modified and the tree rebuilt.
        QTest::newRow("promote the first branch")
            << "B1" << int(Qt::Key_Minus) << ctrlKeypad << "B1 B2 B3" << true;
        QTest::newRow("minus without Ctrl")
            << "B2" << int(Qt::Key_Minus) << int(Qt::KeypadModifier) << "B1 B2 B3" << false;
        QTest::newRow("minus of the main keyboard")
            << "B2" << int(Qt::Key_Minus) << int(Qt::ControlModifier) << "B1 B2 B3" << false;
    }
    void theKeypadMovesTheSelectedNode() {
        QFETCH(QString, node);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, order);
        QFETCH(bool, modified);
        Fixture f;
        CObject* branch = f.design.Node(node, f.doc());
        f.window->SelectObject(branch, false);
        QTest::keyClick(f.tree(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(BranchNames(f.design.s1), order);
        QCOMPARE(f.doc().IsModified(), modified);
        QCOMPARE(f.window->GetSelectedObject(), branch);
        QStringList shown;
        for (int i = 2; i < 5; ++i) shown << f.window->FindItem(f.design.s1)->child(i)->text(0);
        QCOMPARE(shown.join(QLatin1Char(' ')), order);
    }

    // Only the keypad's keys are commands; with the main keyboard's minus and plus the tree does not
    // collapse or expand the node either, as the layout gives its plus: shifted, or as "=".
    void theMainKeyboardsMinusAndPlusWithCtrlDoNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("expanded");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("minus") << int(Qt::Key_Minus) << ctrl << true;
        QTest::newRow("plus") << int(Qt::Key_Plus) << ctrl << false;
        QTest::newRow("shifted plus") << int(Qt::Key_Plus) << int(ctrl | Qt::ShiftModifier) << false;
        QTest::newRow("equals") << int(Qt::Key_Equal) << ctrl << false;
    }
    void theMainKeyboardsMinusAndPlusWithCtrlDoNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, expanded);
        Fixture f;
        f.window->SelectObject(f.design.s2, expanded);
        f.Settle();
        const QStringList labels = Labels(f.tree());
        QTest::keyClick(f.tree(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(f.window->FindItem(f.design.s2)->isExpanded(), expanded);
        QCOMPARE(Labels(f.tree()), labels);
        QCOMPARE(f.window->GetSelectedObject(), f.design.s2);
        QVERIFY(!f.doc().IsModified());
    }

    void theKeypadOnANodeThatCannotMoveRebuildsTheTree() {
        Fixture f;
        f.window->SelectObject(&f.doc().GetRun(), false);
        QTreeWidgetItem* before = f.tree()->selectedItems().value(0);
        QTest::keyClick(f.tree(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QVERIFY(f.tree()->selectedItems().value(0) != before);
        QCOMPARE(f.window->GetSelectedObject(), &f.doc().GetRun());
        QVERIFY(!f.doc().IsModified());
    }

    // The right button asks for the menu of the node under it and leaves the selection alone.
    void theMouseOpensTheMenuOfTheNodeUnderIt() {
        Fixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QWidget* viewport = f.tree()->viewport();
        const QPoint machine = f.tree()->visualItemRect(f.window->FindItem(f.design.machine)).center();
        QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, machine);
        QCOMPARE(f.window->GetSelectedObject(), &f.doc());

        QStringList shown;
        OnPopup([&](QMenu& menu) {
            shown = ActionTexts(menu);
            ChooseItem(menu, QStringLiteral("Add State"));
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, machine, viewport->mapToGlobal(machine));
        QApplication::sendEvent(viewport, &event);
        QCOMPARE(shown, QStringList({"Add State", "Delete State Machine", "-", "Promote (CTRL+[-])",
                                     "Demote (CTRL+[+])", "-", "Redraw"}));
        QCOMPARE(f.design.machine->GetStateList().GetCount(), 4);
        QCOMPARE(f.window->GetSelectedObject(), f.design.machine->GetState(3));
    }

    void theMouseBelowTheLastNodeOffersRedraw() {
        Fixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QWidget* viewport = f.tree()->viewport();
        const QPoint below(5, viewport->height() - 5);
        QStringList shown;
        OnPopup([&](QMenu& menu) { shown = ActionTexts(menu); });
        QContextMenuEvent event(QContextMenuEvent::Mouse, below, viewport->mapToGlobal(below));
        QApplication::sendEvent(viewport, &event);
        QCOMPARE(shown, QStringList({"Redraw"}));
        QVERIFY(!f.doc().IsModified());
    }

    void theMenuKeyOpensTheMenuOfTheSelectedNode() {
        Fixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->SelectObject(f.design.b, false);
        QStringList shown;
        OnPopup([&](QMenu& menu) { shown = ActionTexts(menu); });
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), f.tree()->mapToGlobal(QPoint()));
        QApplication::sendEvent(f.tree(), &event);
        QCOMPARE(shown, QStringList({"Delete Branch", "-", "Promote (CTRL+[-])", "Demote (CTRL+[+])", "-",
                                     "Redraw"}));
        QCOMPARE(f.window->GetSelectedObject(), f.design.b);
    }

private:
    QTemporaryDir configHome_;
};

QTEST_MAIN(TreeCommandsTest)
#include "TreeCommandsTest.moc"
