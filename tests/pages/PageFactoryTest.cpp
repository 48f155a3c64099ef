// The main window with the program's page table: each node of the design tree shows its page, and a
// page tells the tree of the name being typed and writes it back when another node is selected.
#include <QLabel>
#include <QTreeWidgetItem>
#include <QtTest>
#include <memory>

#include "pages/PageFactory.h"
#include "shell/KorvandelDlg.h"
#include "shell/PropertyPage.h"
#include "shell/QtText.h"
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
        window_->SetPageFactory(&CreatePage);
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

    void anObjectOfAnotherClassGetsNoPage() {
        QCOMPARE(CreatePage(*window_, design_->s, CKorvandelDlg::kImageMachine), nullptr);
        QCOMPARE(CreatePage(*window_, design_->v, CKorvandelDlg::kImageState), nullptr);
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
    // The design object with that name.
    CObject* Object(const QString& name) const {
        const Text wanted = kv::FromQString(name);
        for (CVariable* top : {design_->machine, design_->v, design_->in, design_->out}) {
            if (top->GetName() == wanted)
                return top;
        }
        for (CState* state : {design_->s, design_->t}) {
            if (state->GetName() == wanted)
                return state;
        }
        return nullptr;
    }

    std::unique_ptr<CKorvandelDlg> window_;
    std::unique_ptr<Design> design_;
};

QTEST_MAIN(PageFactoryTest)
#include "PageFactoryTest.moc"
