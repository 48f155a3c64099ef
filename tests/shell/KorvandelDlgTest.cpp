#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "res/DialogTemplates.h"
#include "res/Strings.h"
#include "shell/AboutDlg.h"
#include "shell/KorvandelDlg.h"
#include "shell/ModalScope.h"
#include "shell/ObjectPage.h"
#include "shell/SplitterBar.h"
#include "stateprog/Run.h"
#include "support/DesignBuilder.h"
#include "support/MainWindowTesting.h"
#include "support/ModalScript.h"
#include "support/PopupMenu.h"
#include "support/RecordingHost.h"
#include "target/Options.h"

using kv::MessageAnswer;

namespace {

QLineEdit* NameEdit(CPropertyPage* page) {
    return page->Control<QLineEdit>(IDC_NAME);
}

using kv::test::SwitchCounter;

// Runs the application's event loop, as the program does, until the step and what it posted have run;
// the step comes after everything posted before it. The loop ends without closing the windows, as
// quitting the application would.
void RunMainLoop(const std::function<void()>& step = {}) {
    QTimer::singleShot(0, qApp, [step] {
        if (step)
            step();
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    QApplication::exec();
}

// Runs a dialog's own event loop until the step inside it has run; the loop is marked as the
// program marks every modal loop of its own.
void RunDialog(const std::function<void()>& step = {}) {
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        if (step)
            step();
        QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
    });
    const ModalScope scope;
    dialog.exec();
}

// The entries of the menu that a right click on the widget opens; none when no menu opens.
QStringList MenuOfRightClick(QWidget* widget, QPoint pos) {
    QStringList entries;
    bool looked = false;
    QTimer::singleShot(0, widget, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            entries = kv::test::ActionTexts(*menu);
            menu->close();
        }
        looked = true;
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    if (!QTest::qWaitFor([&] { return looked; }))
        entries << QStringLiteral("(no answer)");
    return entries;
}

QString Label(const QTreeWidgetItem* item) {
    return item->text(0);
}
int Image(const QTreeWidgetItem* item) {
    return item->data(0, Qt::UserRole + 1).toInt();
}
void* Object(const QTreeWidgetItem* item) {
    return item->data(0, Qt::UserRole).value<void*>();
}

// Machine M (states S with branches B1, B2, then T), variable V, world input In, world output Out.
struct Design {
    explicit Design(CStateDoc& doc) {
        using namespace kv::test;
        machine = AddMachine(doc, u"M", u"S");
        s = machine->GetState(0);
        b1 = AddBranch(s, u"B1", nullptr);
        b2 = AddBranch(s, u"B2", nullptr);
        t = AddState(machine, u"T");
        v = AddVariable(doc, u"V");
        in = AddWorldObject(doc, CVariable::kWorldInput, u"In", 0);
        out = AddWorldObject(doc, CVariable::kWorldOutput, u"Out", 0);
        doc.SetModified(false);
    }
    CVariable* machine;
    CState* s;
    CState* t;
    CBranch* b1;
    CBranch* b2;
    CVariable* v;
    CVariable* in;
    CVariable* out;
};

}  // namespace

class KorvandelDlgTest : public QObject {
    Q_OBJECT

    enum { PostedBeforeADialog, PostedInsideADialog, PostedAtStartUpBeforeADialog };
    enum { ClickBelowTheLastNode, ControlClickOnTheSelectedNode, ControlSpaceOnTheSelectedNode };
    enum { RightClickOnTheTree, RightClickOnThePage, RightClickOnTheWindow };

private:
    std::unique_ptr<CKorvandelDlg> MakeWindow(bool withPages = true) {
        auto window = std::make_unique<CKorvandelDlg>();
        if (withPages) {
            window->SetPageFactory([](CKorvandelDlg& main, CObject* object, int) {
                return kv::test::MakeStandInPage(main, object);
            });
        }
        return window;
    }
    kv::test::StandInPage* Page(const CKorvandelDlg& window) {
        return dynamic_cast<kv::test::StandInPage*>(window.CurrentPage());
    }

private slots:
    void initTestCase() {
        QVERIFY(configHome_.isValid());
        qputenv("XDG_CONFIG_HOME", configHome_.path().toUtf8());
    }

    void theTreeShowsEveryNodeKindInOrder() {
        auto window = MakeWindow();
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        CStateDoc* doc = window->GetDoc();

        struct Node {
            const char* label;
            int image;
            const void* object;
            int depth;
        };
        const std::vector<Node> expected = {
            {"Design", 6, doc, 0},
            {"M", 1, design.machine, 1},
            {"S", 5, design.s, 2},
            {"OnEnter", 9, design.s->GetOnEnter(), 3},
            {"OnExit", 10, design.s->GetOnExit(), 3},
            {"B1", 8, design.b1, 3},
            {"B2", 8, design.b2, 3},
            {"T", 5, design.t, 2},
            {"OnEnter", 9, design.t->GetOnEnter(), 3},
            {"OnExit", 10, design.t->GetOnExit(), 3},
            {"V", 2, design.v, 1},
            {"In", 3, design.in, 1},
            {"Out", 4, design.out, 1},
            {"Run", 7, &doc->GetRun(), 0},
            {"Browse", 12, nullptr, 0},
            {"Textual", 13, doc, 1},
            {"Options", 11, &GetOptions(), 0},
        };
        size_t index = 0;
        for (QTreeWidgetItemIterator it(window->Tree()); *it; ++it, ++index) {
            QVERIFY2(index < expected.size(), "more nodes than expected");
            const Node& node = expected[index];
            int depth = 0;
            for (QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent()) ++depth;
            QCOMPARE(Label(*it), QString::fromLatin1(node.label));
            QCOMPARE(Image(*it), node.image);
            QCOMPARE(Object(*it), node.object);
            QCOMPARE(depth, node.depth);
            QCOMPARE((*it)->isExpanded(), index == 0);
            QVERIFY(!(*it)->icon(0).isNull());
        }
        QCOMPARE(index, expected.size());
    }

    void lookupsGoByTheObjectNotTheLabel() {
        auto window = MakeWindow();
        CStateDoc* doc = window->GetDoc();
        CVariable* first = doc->NewVariable();
        CVariable* second = doc->NewVariable();
        QVERIFY(window->Create());
        QCOMPARE(window->FindItem(first)->text(0), window->FindItem(second)->text(0));
        QVERIFY(window->FindItem(first) != window->FindItem(second));
        QVERIFY(window->SelectObject(second, false));
        QCOMPARE(window->GetSelectedObject(), second);
        // The document's first node is "Design", never "Textual".
        QCOMPARE(Image(window->FindItem(doc)), int(CKorvandelDlg::kImageDesign));
        QCOMPARE(Image(window->FindItem(nullptr)), int(CKorvandelDlg::kImageBrowse));

        CVariable stranger;
        QVERIFY(!window->SelectObject(&stranger, true));
        QVERIFY(!window->ShowObject(&stranger, true));
        QVERIFY(!window->ExpandObject(&stranger));
        QCOMPARE(window->GetSelectedObject(), second);
    }

    // The tree is built before the main loop runs; the switch that its selection posts is the first
    // thing the main loop delivers.
    void startingSelectsTheDesignAndShowsItsPage() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        QCOMPARE(window->windowTitle(), QStringLiteral("Korvandel"));
        QCOMPARE(window->GetSelectedObject(), window->GetDoc());
        QVERIFY(!window->CurrentPage());
        window->show();
        RunMainLoop();
        QVERIFY(Page(*window));
        QCOMPARE(Page(*window)->object, window->GetDoc());
        QVERIFY(window->Placeholder()->isHidden());
    }

    void aRebuildPostsOneSwitchForANodeAndNoneOtherwise() {
        auto window = MakeWindow();
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        QCoreApplication::sendPostedEvents(window.get());
        SwitchCounter counter(window.get());

        window->RebuildTree(design.b2);
        QCoreApplication::sendPostedEvents(window.get());
        QCOMPARE(counter.count, 1);
        QCOMPARE(Page(*window)->object, design.b2);
        // Scrolling the node into view opened its ancestors.
        QVERIFY(window->FindItem(design.s)->isExpanded());

        window->RebuildTree(nullptr);
        CVariable stranger;
        window->RebuildTree(&stranger);
        QCoreApplication::sendPostedEvents(window.get());
        QCOMPARE(counter.count, 1);
    }

    void aSwitchWritesTheOldPageBackBeforeItGoes() {
        auto window = MakeWindow();
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        QCoreApplication::sendPostedEvents(window.get());
        QPointer<kv::test::StandInPage> first = Page(*window);
        kv::test::StandInPage::detachedBeforeDeletion = false;

        window->SelectObject(design.in, false);
        QCoreApplication::sendPostedEvents(window.get());
        QVERIFY(first.isNull());
        QVERIFY(kv::test::StandInPage::detachedBeforeDeletion);
        QCOMPARE(kv::test::StandInPage::alive, 1);
        QCOMPARE(Page(*window)->object, design.in);
        QCOMPARE(Page(*window)->geometry(), window->Placeholder()->geometry());
    }

    void browseLeavesThePageAreaEmpty() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        QCoreApplication::sendPostedEvents(window.get());
        window->Tree()->setCurrentItem(window->Tree()->topLevelItem(2));
        QCoreApplication::sendPostedEvents(window.get());
        QVERIFY(!window->CurrentPage());
        QVERIFY(window->Placeholder()->isHidden());
    }

    void aNodeWithoutAPageShowsThePlaceholder() {
        auto window = MakeWindow(false);
        QVERIFY(window->Create());
        window->Tree()->setCurrentItem(window->Tree()->topLevelItem(1));
        QCoreApplication::sendPostedEvents(window.get());
        QVERIFY(!window->CurrentPage());
        QVERIFY(!window->Placeholder()->isHidden());
        QCOMPARE(window->Placeholder()->text(), QStringLiteral(" Select a node on the left pane"));
    }

    // A dialog runs its own event loop, which delivers posted events too. A switch delivered there
    // would take the page from under the handler that opened the dialog, and one posted there belongs
    // to a state of things that has passed when the dialog has gone: the page stays while the dialog
    // runs, and the selected node's page follows once it has gone.
    void aSwitchAroundADialogWaitsForTheDialog_data() {
        QTest::addColumn<int>("posted");
        QTest::newRow("before a dialog") << int(PostedBeforeADialog);
        QTest::newRow("inside a dialog") << int(PostedInsideADialog);
        QTest::newRow("at start-up, before a dialog") << int(PostedAtStartUpBeforeADialog);
    }
    void aSwitchAroundADialogWaitsForTheDialog() {
        QFETCH(int, posted);
        auto window = MakeWindow();
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        window->show();
        QPointer<kv::test::StandInPage> page;
        bool pageKeptInTheDialog = false;
        const auto keptInTheDialog = [&] {
            QCoreApplication::sendPostedEvents();
            pageKeptInTheDialog = window->CurrentPage() == page.data();
        };
        if (posted == PostedAtStartUpBeforeADialog) {
            RunDialog(keptInTheDialog);
            RunMainLoop();
            QVERIFY(pageKeptInTheDialog);
            QVERIFY(Page(*window));
            QCOMPARE(Page(*window)->object, window->GetDoc());
        } else {
            RunMainLoop();
            page = Page(*window);
            QVERIFY(page);
            const auto select = [&] { window->SelectObject(design.v, false); };
            RunMainLoop([&] {
                if (posted == PostedBeforeADialog) {
                    select();
                    RunDialog(keptInTheDialog);
                } else {
                    RunDialog([&] {
                        select();
                        keptInTheDialog();
                    });
                }
            });
            QVERIFY(pageKeptInTheDialog);
            QVERIFY(page.isNull());
            QCOMPARE(kv::test::StandInPageObject(*window), design.v);
        }

        // Without a dialog in between the next selection switches as usual.
        RunMainLoop([&] { window->SelectObject(design.in, false); });
        QVERIFY(Page(*window));
        QCOMPARE(Page(*window)->object, design.in);
    }

    // The page area always belongs to a node: no gesture of the user leaves the tree without a
    // selection.
    void theUserCannotClearTheSelection_data() {
        QTest::addColumn<int>("gesture");
        QTest::newRow("click below the last node") << int(ClickBelowTheLastNode);
        QTest::newRow("control-click on the selected node") << int(ControlClickOnTheSelectedNode);
        QTest::newRow("control-space on the selected node") << int(ControlSpaceOnTheSelectedNode);
    }
    void theUserCannotClearTheSelection() {
        QFETCH(int, gesture);
        auto window = MakeWindow();
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        RunMainLoop();
        QPointer<kv::test::StandInPage> page = Page(*window);
        QVERIFY(page);
        QTreeWidget* tree = window->Tree();
        const QPoint design = tree->visualItemRect(tree->topLevelItem(0)).center();
        const QPoint belowTheLast(design.x(), tree->viewport()->height() - 4);
        QVERIFY(!tree->itemAt(belowTheLast));

        RunMainLoop([&] {
            if (gesture == ClickBelowTheLastNode)
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, belowTheLast);
            else if (gesture == ControlClickOnTheSelectedNode)
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, design);
            else
                QTest::keyClick(tree, Qt::Key_Space, Qt::ControlModifier);
        });
        QCOMPARE(window->GetSelectedObject(), window->GetDoc());
        QCOMPARE(window->CurrentPage(), page.data());
    }

    // However long a label and however far down its node, the tree scrolls sideways rather than cut
    // it: the column is as wide as the widest label shown, also after a node was renamed.
    void noLabelIsCut() {
        auto window = MakeWindow(false);
        CStateDoc* doc = window->GetDoc();
        for (int i = 0; i < 1500; ++i) doc->NewVariable();
        CVariable* last = doc->NewVariable();
        last->SetName(u"A variable with a name far longer than the tree is wide");
        CVariable* machine = kv::test::AddMachine(*doc, u"M", u"S");
        CBranch* branch =
            kv::test::AddBranch(machine->GetState(0), u"A branch deep down with a long name", nullptr);
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->RebuildTree(branch);
        QTreeWidget* tree = window->Tree();
        const auto shownWhole = [tree](const QTreeWidgetItem* item) {
            const int needed =
                tree->iconSize().width() + tree->fontMetrics().horizontalAdvance(item->text(0));
            return tree->visualItemRect(item).width() >= needed;
        };
        QTRY_VERIFY(shownWhole(window->FindItem(last)));
        QVERIFY(shownWhole(window->FindItem(branch)));

        Text longer = u"Renamed to a name that is longer still than any other name in this tree";
        CKorvandelDlg::OnNameChanged(window.get(), &longer, nullptr);
        QTRY_VERIFY(shownWhole(window->FindItem(branch)));

        const QScrollBar* sideways = tree->horizontalScrollBar();
        QTRY_COMPARE(sideways->maximum(), tree->header()->length() - tree->viewport()->width());
    }

    // Lines join every node to its parent, as the tree's template asks.
    void theTreeDrawsItsConnectingLines() {
        auto window = MakeWindow(false);
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTreeWidget* tree = window->Tree();
        const QRect node = tree->visualItemRect(window->FindItem(design.v));
        const QImage image = tree->viewport()->grab().toImage();
        const QColor background = tree->palette().color(QPalette::Base);
        // The node is a leaf: lines are all there is to draw left of it.
        int drawn = 0;
        for (int y = node.top(); y <= node.bottom(); ++y) {
            for (int x = node.left() - tree->indentation(); x < node.left(); ++x) {
                if (image.pixelColor(x, y) != background)
                    ++drawn;
            }
        }
        QVERIFY2(drawn >= tree->indentation() / 2, qPrintable(QStringLiteral("%1 pixels drawn").arg(drawn)));
    }

    void theNameCallbackRelabelsTheSelectedNode() {
        auto window = MakeWindow();
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        window->SelectObject(design.t, false);
        Text name = u"Renamed";
        CKorvandelDlg::OnNameChanged(window.get(), &name, nullptr);
        QCOMPARE(window->FindItem(design.t)->text(0), QStringLiteral("Renamed"));
        QCOMPARE(design.t->GetName(), Text(u"T"));
    }

    void theDesignCallbackRebuildsAndOpensTheObject() {
        auto window = MakeWindow();
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        CState* added = design.machine->NewState();
        CKorvandelDlg::OnDesignChanged(window.get(), design.machine);
        QVERIFY(window->FindItem(added));
        QCOMPARE(window->GetSelectedObject(), design.machine);
        QVERIFY(window->FindItem(design.machine)->isExpanded());
    }

    void titleRules_data() {
        QTest::addColumn<bool>("hasTarget");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("title");
        QTest::newRow("no target") << false << "" << true << "Korvandel";
        QTest::newRow("no target, titled") << false << "/d/a.kvd" << true << "Korvandel";
        QTest::newRow("untitled") << true << "" << false << "Untitled - Korvandel";
        QTest::newRow("untitled, changed") << true << "" << true << "Untitled* - Korvandel";
        QTest::newRow("folder") << true << "/home/u/pump.kvd" << true << "pump.kvd* - Korvandel";
        // On this system a file name may hold "\\" and ":"; only "/" ends a folder.
        QTest::newRow("backslash") << true << "/d/back\\slash.kvd" << false << "back\\slash.kvd - Korvandel";
        QTest::newRow("colon") << true << "C:pump.kvd" << false << "C:pump.kvd - Korvandel";
        // The byte 0xFC of a name that is not UTF-8 shows as the replacement mark.
        QTest::newRow("not UTF-8") << true << QString::fromStdU16String(u"/d/m\xDCFCll.kvd") << false
                                   << QString::fromStdU16String(u"m\uFFFDll.kvd - Korvandel");
        QTest::newRow("bare name") << true << "pump.kvd" << false << "pump.kvd - Korvandel";
    }
    void titleRules() {
        QFETCH(bool, hasTarget);
        QFETCH(QString, path);
        QFETCH(bool, modified);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdU16String(
                     CKorvandelDlg::ComposeTitle(hasTarget, path.toStdU16String(), modified)),
                 title);
    }

    void theTitleFollowsTheDesign() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        CStateDoc* doc = window->GetDoc();
        QVERIFY(doc->NewDesign(kv::FromUtf8(KV_SOURCE_DIR "/res/targets/KvMini4.kvtlib")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Untitled - Korvandel"));
        doc->NewVariable();
        QCOMPARE(window->windowTitle(), QStringLiteral("Untitled* - Korvandel"));
        doc->SetModified(false);
        QCOMPARE(window->windowTitle(), QStringLiteral("Untitled - Korvandel"));
    }

    // Rectangles here end past their last pixel, as the layout rules count them.
    void theLayoutFollowsTheWindowAndTheSplitter() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        window->show();
        const DialogUnits& units = window->Units();
        const int exitWidth = units.ToPixelsX(50);
        const int exitHeight = units.ToPixelsY(16);
        const int aboutWidth = units.ToPixelsX(80);
        const int barLeft = units.ToPixelsX(162);
        const int barWidth = units.ToPixelsX(6);
        const auto edges = [](const QWidget* widget) {
            const QRect r = widget->geometry();
            return QRect(QPoint(r.left(), r.top()), QPoint(r.left() + r.width(), r.top() + r.height()));
        };
        const auto expectLayout = [&](int width, int height, int bar) {
            const int exitTop = height - 7 - exitHeight;
            QCOMPARE(edges(window->ExitButton()),
                     QRect(QPoint(7, exitTop), QPoint(7 + exitWidth, height - 7)));
            QCOMPARE(edges(window->GetDlgItem(IDC_ABOUT)),
                     QRect(QPoint(7 + exitWidth + 7, exitTop),
                           QPoint(7 + exitWidth + 7 + aboutWidth, height - 7)));
            QCOMPARE(edges(window->Tree()), QRect(QPoint(7, 7), QPoint(bar, exitTop - 7)));
            QCOMPARE(edges(window->Placeholder()), QRect(QPoint(bar + 7, 7), QPoint(width - 7, exitTop - 7)));
            QCOMPARE(edges(window->Splitter()), QRect(QPoint(bar, 7), QPoint(bar + barWidth, exitTop - 7)));
        };
        QCOMPARE(window->size(), QSize(units.ToPixelsX(491), units.ToPixelsY(334)));
        expectLayout(window->width(), window->height(), barLeft);

        window->resize(window->width() + 150, window->height() + 60);
        expectLayout(window->width(), window->height(), barLeft);

        CSplitbarStatic* bar = window->Splitter();
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 100));
        QTest::mouseMove(bar, QPoint(102, 100));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(102, 100));
        expectLayout(window->width(), window->height(), barLeft + 100);

        // The bar keeps 100 pixels from the left edge of the window.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 100));
        QTest::mouseMove(bar, QPoint(-1000, 100));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-1000, 100));
        expectLayout(window->width(), window->height(), 100);
    }

    void closingAnUnchangedDesignAsksNothing() {
        kv::test::RecordingHost host;
        auto window = MakeWindow();
        QVERIFY(window->Create());
        window->show();
        QVERIFY(window->close());
        QVERIFY(host.messages.empty());
    }

    void closePaths_data() {
        QTest::addColumn<bool>("exitButton");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("window, Cancel") << false << int(MessageAnswer::Cancel) << false;
        QTest::newRow("window, No") << false << int(MessageAnswer::No) << true;
        QTest::newRow("Exit, Cancel") << true << int(MessageAnswer::Cancel) << false;
        QTest::newRow("Exit, No") << true << int(MessageAnswer::No) << true;
    }
    void closePaths() {
        QFETCH(bool, exitButton);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        kv::test::RecordingHost host;
        host.answers.push_back(MessageAnswer(answer));
        auto window = MakeWindow();
        QVERIFY(window->Create());
        window->show();
        window->GetDoc()->NewVariable();

        if (exitButton)
            QTest::mouseClick(window->ExitButton(), Qt::LeftButton);
        else
            window->close();
        QCOMPARE(window->isVisible(), !closes);
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(host.messages[0].text, LoadText(IDS_SAVE_QUESTION));
        QVERIFY(host.messages[0].buttons == kv::MessageButtons::YesNoCancel);
        QVERIFY(host.messages[0].icon == kv::MessageIcon::None);
    }

    void answeringYesSavesTheDesignAndCloses() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Light.kvd"));
        QVERIFY(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/examples/TrafficLight.kvd"), path));
        kv::test::RecordingHost host;
        host.answers.push_back(MessageAnswer::Yes);
        auto window = MakeWindow();
        CStateDoc* doc = window->GetDoc();
        QVERIFY(doc->Load(path.toStdU16String()));
        QVERIFY(window->Create());
        window->show();
        doc->NewVariable()->SetName(u"Added");
        QCOMPARE(window->windowTitle(), QStringLiteral("Light.kvd* - Korvandel"));

        QVERIFY(window->close());
        QCOMPARE(host.messages.size(), size_t(1));
        CStateDoc saved;
        QVERIFY(saved.Load(path.toStdU16String()));
        QCOMPARE(saved.GetObjectList().GetTail()->GetName(), Text(u"Added"));
    }

    void aSaveThatFailsKeepsTheWindowOpen() {
        auto folder = std::make_unique<QTemporaryDir>();
        const QString path = folder->filePath(QStringLiteral("Light.kvd"));
        QVERIFY(QFile::copy(QStringLiteral(KV_SOURCE_DIR "/examples/TrafficLight.kvd"), path));
        kv::test::RecordingHost host;
        host.answers.push_back(MessageAnswer::Yes);
        auto window = MakeWindow();
        QVERIFY(window->GetDoc()->Load(path.toStdU16String()));
        QVERIFY(window->Create());
        window->show();
        window->GetDoc()->NewVariable();
        folder.reset();

        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QVERIFY(window->GetDoc()->IsModified());
        QCOMPARE(host.messages.size(), size_t(2));
        QVERIFY(host.messages[1].icon == kv::MessageIcon::Exclamation);
        QVERIFY(QString::fromStdU16String(host.messages[1].text).contains(path));
    }

    // Edits typed into the page reach the model before the question, so the question sees them.
    void thePageWritesItsFieldsBeforeTheQuestion() {
        kv::test::RecordingHost host;
        host.answers.push_back(MessageAnswer::Cancel);
        auto window = MakeWindow();
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        window->show();
        window->SelectObject(design.v, false);
        QCoreApplication::sendPostedEvents(window.get());
        NameEdit(window->CurrentPage())->setText(QStringLiteral("Typed"));
        QCOMPARE(window->FindItem(design.v)->text(0), QStringLiteral("Typed"));
        QVERIFY(!window->GetDoc()->IsModified());

        QVERIFY(!window->close());
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(design.v->GetName(), Text(u"Typed"));
        QVERIFY(window->GetDoc()->IsModified());
        QCOMPARE(window->CurrentPage()->IsAttached(), true);
    }

    void enterAndEscapeDoNotClose() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTest::keyClick(window->Tree(), Qt::Key_Escape);
        QTest::keyClick(window->Tree(), Qt::Key_Return);
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(window->isVisible());
    }

    // The desktop gives the window no menu of its own: About is a button beside Exit.
    void theAboutButtonOpensTheAboutBox() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        auto* about = window->Control<QPushButton>(IDC_ABOUT);
        QVERIFY(about);
        QCOMPARE(about->text(), QStringLiteral("&About Korvandel..."));
        const auto anAboutBox = kv::test::On<CAboutDlg>(
            [](CAboutDlg& dialog) { QCOMPARE(dialog.windowTitle(), QStringLiteral("About Korvandel")); });
        const kv::test::ModalScript script{anAboutBox, anAboutBox};
        about->click();
        window->OnSysCommand(0xF060);
        window->OnSysCommand(CKorvandelDlg::IDM_ABOUTBOX);
        QVERIFY(script.Finished());
    }

    // The tree has its own menu with its commands; neither it, nor a page, nor the window's own
    // background offers About.
    void noRightClickOffersAbout_data() {
        QTest::addColumn<int>("where");
        QTest::addColumn<QStringList>("menu");
        QTest::newRow("tree") << int(RightClickOnTheTree)
                              << QStringList{QStringLiteral("Add State Machine"),
                                             QStringLiteral("Add Variable"), QStringLiteral("-"),
                                             QStringLiteral("Redraw")};
        QTest::newRow("page") << int(RightClickOnThePage) << QStringList();
        QTest::newRow("window") << int(RightClickOnTheWindow) << QStringList();
    }
    void noRightClickOffersAbout() {
        QFETCH(int, where);
        QFETCH(QStringList, menu);
        auto window = MakeWindow();
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        RunMainLoop();
        QVERIFY(window->CurrentPage());
        QWidget* widget = window.get();
        QPoint pos(3, 3);
        if (where == RightClickOnTheTree) {
            widget = window->Tree()->viewport();
            pos = window->Tree()->visualItemRect(window->Tree()->topLevelItem(0)).center();
        } else if (where == RightClickOnThePage) {
            widget = window->CurrentPage();
            pos = QPoint(widget->width() / 2, widget->height() - 4);
        }
        QCOMPARE(MenuOfRightClick(widget, pos), menu);
    }

private:
    QTemporaryDir configHome_;
};

QTEST_MAIN(KorvandelDlgTest)
#include "KorvandelDlgTest.moc"
