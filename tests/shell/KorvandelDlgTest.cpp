#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <vector>

#include "res/DialogTemplates.h"
#include "res/Strings.h"
#include "shell/KorvandelDlg.h"
#include "shell/ObjectPage.h"
#include "shell/SplitterBar.h"
#include "stateprog/Run.h"
#include "support/DesignBuilder.h"
#include "support/RecordingHost.h"
#include "target/Options.h"

using kv::MessageAnswer;

namespace {

// Stands in for the page of any object: counts what the main window asks of it.
class FakePage : public CPropertyPage {
public:
    FakePage(QWidget* parent, CObject* object) : CPropertyPage(IDD_STATE_PAGE, parent), object(object) {
        ++alive;
    }
    ~FakePage() override {
        --alive;
        detachedBeforeDeletion = !attached_;
    }
    bool IsAttached() const override { return attached_; }

    static inline int alive = 0;
    static inline bool detachedBeforeDeletion = false;
    CObject* const object;
    int writes = 0;

protected:
    void WriteFields(bool) override { ++writes; }
    void Detach() override { attached_ = false; }

private:
    bool attached_ = true;
};

// The page of a variable, with its name and comment.
class VariablePage : public CNamedObjectPage<CVariable> {
public:
    explicit VariablePage(QWidget* parent) : CNamedObjectPage(IDD_STATE_PAGE, parent) {}
};

CPropertyPage* MakePage(CKorvandelDlg& mainWindow, CObject* object) {
    if (auto* variable = dynamic_cast<CVariable*>(object);
        variable && variable->GetType() == CVariable::kVariable) {
        auto* page = new VariablePage(&mainWindow);
        page->Create();
        page->SetObject(variable, &CKorvandelDlg::OnNameChanged);
        return page;
    }
    auto* page = new FakePage(&mainWindow, object);
    page->Create();
    return page;
}

QLineEdit* NameEdit(CPropertyPage* page) {
    return page->Control<QLineEdit>(IDC_NAME);
}

// Counts the page switches posted to a window.
class SwitchCounter : public QObject {
public:
    explicit SwitchCounter(QObject* target) { target->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == CKorvandelDlg::kShowPageEventType)
            ++count;
        return false;
    }
};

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

private:
    std::unique_ptr<CKorvandelDlg> MakeWindow(bool withPages = true) {
        auto window = std::make_unique<CKorvandelDlg>();
        if (withPages) {
            window->SetPageFactory(
                [](CKorvandelDlg& main, CObject* object, int) { return MakePage(main, object); });
        }
        return window;
    }
    FakePage* Page(const CKorvandelDlg& window) { return dynamic_cast<FakePage*>(window.CurrentPage()); }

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

    void startingSelectsTheDesignAndShowsItsPage() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        QCOMPARE(window->windowTitle(), QStringLiteral("Korvandel"));
        QCOMPARE(window->GetSelectedObject(), window->GetDoc());
        QVERIFY(!window->CurrentPage());
        QCoreApplication::sendPostedEvents(window.get());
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
        QPointer<FakePage> first = Page(*window);
        FakePage::detachedBeforeDeletion = false;

        window->SelectObject(design.in, false);
        QCoreApplication::sendPostedEvents(window.get());
        QVERIFY(first.isNull());
        QVERIFY(FakePage::detachedBeforeDeletion);
        QCOMPARE(FakePage::alive, 1);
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

    // A page's handler changes the selection and then opens a dialog. The switch that the selection
    // posted arrives inside the dialog's own loop; it must not take the page from under its handler.
    void aSwitchQueuedBeforeADialogIsDropped() {
        auto window = MakeWindow();
        Design design(*window->GetDoc());
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::sendPostedEvents(window.get());
        QPointer<FakePage> page = Page(*window);

        bool pageSurvivedTheDialog = false;
        QTimer::singleShot(0, window.get(), [&] {
            window->SelectObject(design.v, false);
            QDialog dialog;
            // Posted after the switch, so the dialog's loop delivers the switch before it closes.
            QMetaObject::invokeMethod(&dialog, &QDialog::accept, Qt::QueuedConnection);
            dialog.exec();
            pageSurvivedTheDialog = !page.isNull() && window->CurrentPage() == page;
        });
        QTRY_VERIFY(pageSurvivedTheDialog);
        QCoreApplication::sendPostedEvents(window.get());
        QCOMPARE(window->CurrentPage(), page.data());

        // Without a dialog in between the next selection switches as usual.
        window->SelectObject(design.in, false);
        QCoreApplication::sendPostedEvents(window.get());
        QCOMPARE(Page(*window)->object, design.in);
    }

    void aControlClickKeepsTheSelection() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTreeWidget* tree = window->Tree();
        const QPoint design = tree->visualItemRect(tree->topLevelItem(0)).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, design);
        QCOMPARE(window->GetSelectedObject(), window->GetDoc());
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
        QTest::newRow("backslashes") << true << "C:\\d\\pump.kvd" << false << "pump.kvd - Korvandel";
        QTest::newRow("drive only") << true << "C:pump.kvd" << false << "pump.kvd - Korvandel";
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

    void theAboutEntryIsReachable() {
        auto window = MakeWindow();
        QVERIFY(window->Create());
        QSignalSpy about(window.get(), &CKorvandelDlg::AboutRequested);
        const QList<QAction*> actions = window->actions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions[0]->text(), QStringLiteral("&About Korvandel..."));
        actions[0]->trigger();
        QCOMPARE(about.count(), 1);
        window->OnSysCommand(0xF060);
        QCOMPARE(about.count(), 1);
    }

private:
    QTemporaryDir configHome_;
};

QTEST_MAIN(KorvandelDlgTest)
#include "KorvandelDlgTest.moc"
