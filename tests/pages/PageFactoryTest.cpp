// The main window with the program's page table: each node of the design tree shows its page, and a
// page tells the tree of the name being typed and writes it back when another node is selected.
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTreeWidgetItem>
#include <QtTest>
#include <memory>

#include "pages/PageFactory.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"
#include "shell/QtText.h"
#include "shell/QtUserInterface.h"
#include "support/ModalWidget.h"
#include "support/PageTesting.h"
#include "support/RecordingHost.h"

namespace {

// Machine M with the states S and T, variable V, world input In, world output Out.
struct Design {
    explicit Design(CStateDoc& doc) {
        using namespace kv::test;
        AddTargetMethod(doc, 1, u"= Arg0");
        machine = AddMachine(doc, u"M", u"S");
        s = machine->GetState(0);
        t = AddState(machine, u"T");
        v = AddVariable(doc, u"V");
        in = AddWorldObject(doc, CVariable::kWorldInput, u"In", 1);
        out = AddWorldObject(doc, CVariable::kWorldOutput, u"Out", 2);
        doc.SetModified(false);
    }
    CVariable* machine;
    CState* s;
    CState* t;
    CVariable* v;
    CVariable* in;
    CVariable* out;
};

}  // namespace

class PageFactoryTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        window_ = std::make_unique<CKorvandelDlg>();
        built_.clear();
        window_->SetPageFactory([this](CKorvandelDlg& mainWindow, CObject* object, int selectedImage) {
            CPropertyPage* page = CreatePage(mainWindow, object, selectedImage);
            built_ << QStringLiteral("%1 for %2").arg(Title(page), NameOf(object));
            return page;
        });
        design_ = std::make_unique<Design>(*window_->GetDoc());
        QVERIFY(window_->Create());
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        design_.reset();
        window_.reset();
    }

    void eachNodeShowsItsPage_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("state machine") << "M"
                                       << "CMachineDlg";
        QTest::newRow("state") << "T"
                               << "CStateDlg";
        QTest::newRow("variable") << "V"
                                  << "CVariableDlg";
        QTest::newRow("world input") << "In"
                                     << "CWorldDlg";
        QTest::newRow("world output") << "Out"
                                      << "CWorldDlg";
    }
    void eachNodeShowsItsPage() {
        QFETCH(QString, node);
        QFETCH(QString, pageClass);
        CObject* object = Object(node);
        QVERIFY(window_->SelectObject(object, false));
        QTRY_VERIFY(window_->CurrentPage() && window_->CurrentPage()->metaObject()->className() == pageClass);
        CPropertyPage* page = window_->CurrentPage();
        QVERIFY(page->IsAttached());
        QVERIFY(page->isVisible());
        QCOMPARE(page->Control<QLineEdit>(IDC_NAME)->text(), node);
        QCOMPARE(page->geometry(), window_->Placeholder()->geometry());
        QVERIFY(!window_->GetDoc()->IsModified());
    }

    // "Design" and "Textual" carry the same document: the node's picture tells their pages apart.
    void theTextualAndOptionsNodesShowTheirPages_data() {
        QTest::addColumn<int>("root");
        QTest::addColumn<int>("child");
        QTest::addColumn<QString>("pageClass");
        QTest::newRow("Textual") << 2 << 0 << "CBrowseTextDlg";
        QTest::newRow("Options") << 3 << -1 << "COptionsDlg";
    }
    void theTextualAndOptionsNodesShowTheirPages() {
        QFETCH(int, root);
        QFETCH(int, child);
        QFETCH(QString, pageClass);
        QTreeWidgetItem* item = window_->Tree()->topLevelItem(root);
        if (child >= 0)
            item = item->child(child);
        window_->Tree()->setCurrentItem(item);
        QTRY_VERIFY(window_->CurrentPage() && window_->CurrentPage()->metaObject()->className() == pageClass);
        CPropertyPage* page = window_->CurrentPage();
        QVERIFY(page->IsAttached());
        QVERIFY(page->isVisible());
        QCOMPARE(page->geometry(), window_->Placeholder()->geometry());
        QVERIFY(!window_->GetDoc()->IsModified());
    }

    void theDesignNodeDoesNotShowTheDocumentation() {
        const std::unique_ptr<CPropertyPage> page(
            CreatePage(*window_, window_->GetDoc(), CKorvandelDlg::kImageDesign));
        QVERIFY(!page || page->metaObject()->className() != QStringLiteral("CBrowseTextDlg"));
    }

    // The object's class chooses its page; the selected node's picture only tells the document's
    // two pages apart.
    void theObjectsClassChoosesThePage_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("selectedImage");
        QTest::addColumn<QString>("page");
        QTest::newRow("state, a machine selected")
            << "S" << int(CKorvandelDlg::kImageMachine) << "State Properties";
        QTest::newRow("variable, a state selected")
            << "V" << int(CKorvandelDlg::kImageState) << "Variable Properties";
        QTest::newRow("machine, a world input selected")
            << "M" << int(CKorvandelDlg::kImageWorldInput) << "State Machine Properties";
        QTest::newRow("world output, a variable selected")
            << "Out" << int(CKorvandelDlg::kImageVariable) << "World I/O Properties";
        QTest::newRow("design, the design selected")
            << "Design" << int(CKorvandelDlg::kImageDesign) << "Design Console";
        QTest::newRow("design, Textual selected")
            << "Design" << int(CKorvandelDlg::kImageTextual) << "Documentation";
        QTest::newRow("design, a machine selected")
            << "Design" << int(CKorvandelDlg::kImageMachine) << "no page";
    }
    void theObjectsClassChoosesThePage() {
        QFETCH(QString, node);
        QFETCH(int, selectedImage);
        QFETCH(QString, page);
        const std::unique_ptr<CPropertyPage> made(CreatePage(*window_, Object(node), selectedImage));
        QCOMPARE(Title(made.get()), page);
    }

    // Key auto-repeat moves the selection twice before the first switch runs: each switch builds the
    // page of its own object, and the second node's page stays.
    void twoSelectionsBeforeTheFirstSwitchShowEachObjectItsOwnPage() {
        QTRY_VERIFY(window_->CurrentPage());
        built_.clear();
        QTest::keyClick(window_->Tree(), Qt::Key_Down);
        QTest::keyClick(window_->Tree(), Qt::Key_Down);
        QCOMPARE(window_->GetSelectedObject(), design_->v);
        QTRY_COMPARE(built_.size(), qsizetype(2));
        QCOMPARE(built_, QStringList({"State Machine Properties for M", "Variable Properties for V"}));
        QCOMPARE(window_->CurrentPage()->Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("V"));
    }

    // The page being left reports a field that fails while the selection has moved on twice; the
    // message's own loop drops the later switch. The page of the second node still follows, and the
    // comment typed on it goes into that node's object.
    void aFieldThatFailsWhileTheSelectionMovesOnLeavesEveryObjectItsOwnPage() {
        CStateDoc* doc = window_->GetDoc();
        QVERIFY(doc->MoveObject(design_->v, true, true));
        doc->SetModified(false);
        window_->RebuildTree(design_->v);
        QTRY_VERIFY(IsPageOf(QStringLiteral("V")));
        kv::test::Retype(window_->CurrentPage()->Control<QLineEdit>(IDC_VALUE), QStringLiteral("99999"));

        QtUserInterface host;
        kv::IUserInterface* previous = kv::SetUserInterface(&host);
        const auto restore = qScopeGuard([previous] { kv::SetUserInterface(previous); });
        QString message;
        kv::test::WhenOpen<QMessageBox>([&message](QMessageBox& box) {
            message = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        built_.clear();
        QTest::keyClick(window_->Tree(), Qt::Key_Down);
        QTest::keyClick(window_->Tree(), Qt::Key_Down);
        QCOMPARE(window_->GetSelectedObject(), design_->in);
        QTRY_COMPARE(built_.size(), qsizetype(2));
        QCOMPARE(message, QStringLiteral("Enter an integer between -32768 and 32767."));
        QCOMPARE(built_, QStringList({"State Machine Properties for M", "World I/O Properties for In"}));
        QVERIFY(IsPageOf(QStringLiteral("In")));

        kv::test::Retype(window_->CurrentPage()->Control<QLineEdit>(IDC_COMMENT), QStringLiteral("Typed"));
        QTest::keyClick(window_->Tree(), Qt::Key_Home);
        QTRY_VERIFY(!IsPageOf(QStringLiteral("In")));
        QCOMPARE(design_->in->GetComment(), Text(u"Typed"));
        QCOMPARE(design_->machine->GetComment(), Text());
    }

    // The tree follows every keystroke; the design changes when another node is selected.
    void theTreeFollowsTheNameAndTheModelTheSelection_data() {
        QTest::addColumn<QString>("node");
        QTest::newRow("state machine") << "M";
        QTest::newRow("state") << "S";
        QTest::newRow("variable") << "V";
    }
    void theTreeFollowsTheNameAndTheModelTheSelection() {
        QFETCH(QString, node);
        CObject* object = Object(node);
        QVERIFY(window_->SelectObject(object, false));
        // The Design Console, shown at the start, has no name to edit.
        QTRY_VERIFY(window_->CurrentPage() && window_->CurrentPage()->Control<QLineEdit>(IDC_NAME));
        auto* name = window_->CurrentPage()->Control<QLineEdit>(IDC_NAME);
        kv::test::Retype(name, QStringLiteral("Renamed"));
        QCOMPARE(window_->FindItem(object)->text(0), QStringLiteral("Renamed"));
        QVERIFY(!window_->GetDoc()->IsModified());

        QVERIFY(window_->SelectObject(design_->in, false));
        QTRY_VERIFY(window_->CurrentPage() && window_->CurrentPage()->GetDlgItem(IDC_STUB_ID));
        QVERIFY(window_->GetDoc()->IsModified());
        QCOMPARE(Object(QStringLiteral("Renamed")), object);
    }

private:
    // A page as the user tells pages apart: by its title.
    static QString Title(const CPropertyPage* page) {
        return page ? page->Control<QAbstractButton>(IDC_PAGE_TITLE)->text() : QStringLiteral("no page");
    }

    // The page shown is the last one built, and it was built for the object with that name.
    bool IsPageOf(const QString& name) const {
        const CPropertyPage* page = window_->CurrentPage();
        return page && !built_.isEmpty() &&
               built_.last() == QStringLiteral("%1 for %2").arg(Title(page), name);
    }

    // The name of a design object or state, "Design" for the document.
    QString NameOf(const CObject* object) const {
        if (object == window_->GetDoc())
            return QStringLiteral("Design");
        if (const auto* top = dynamic_cast<const CVariable*>(object))
            return kv::ToQString(top->GetName());
        if (const auto* state = dynamic_cast<const CState*>(object))
            return kv::ToQString(state->GetName());
        return QStringLiteral("another object");
    }

    // The design object or state with that name, or the document.
    CObject* Object(const QString& name) const {
        for (CObject* object :
             std::initializer_list<CObject*>{window_->GetDoc(), design_->machine, design_->v, design_->in,
                                             design_->out, design_->s, design_->t}) {
            if (NameOf(object) == name)
                return object;
        }
        return nullptr;
    }

    std::unique_ptr<CKorvandelDlg> window_;
    std::unique_ptr<Design> design_;
    // Each page built, by its class and the object it was built for.
    QStringList built_;
};

QTEST_MAIN(PageFactoryTest)
#include "PageFactoryTest.moc"
