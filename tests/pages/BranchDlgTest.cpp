// The branch page: name, comment and Goto state written back when the page is left, and the
// condition as a grid of product terms, edited in place through the product term editor.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "pages/BranchDlg.h"
#include "pages/PageFactory.h"
#include "pages/ProductDlg.h"
#include "pages/ProductTermDlg.h"
#include "shell/KorvandelDlg.h"
#include "support/ModalScript.h"
#include "support/PageTesting.h"
#include "target/Options.h"

using namespace kv::test;

namespace {

// The branch's condition replaced by terms with these numbers of comparisons, each V == W.
void SetTerms(DesignFixture& design, const QList<int>& lengths) {
    CCondition& condition = *design.b->GetCondition();
    while (!condition.GetTermList().IsEmpty()) condition.RemoveTerm(condition.GetTermList().GetHead());
    for (int length : lengths) {
        CProductTerm* term = AddTerm(design.b);
        for (int i = 0; i < length; ++i) AddComparison(term, design.v, design.equal->GetID(), design.w);
    }
    design.doc.SetModified(false);
}

CProductTerm* TermAt(DesignFixture& design, int index) {
    return design.b->GetCondition()->GetTermList().FindIndex(index)->value;
}

}  // namespace

class BranchDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        GetOptions().SetColumnWidthCondition(COptions::kDefaultColumnWidthCondition);
        on_ = std::make_unique<PageOnMainWindow<CBranchDlg>>();
        QVERIFY(on_->Open(QSize(520, 440)));
    }
    void cleanup() { on_.reset(); }

    void theMainWindowShowsThisPageForABranch() {
        CKorvandelDlg mainWindow;
        std::unique_ptr<CPropertyPage> page(
            CreatePage(mainWindow, on_->design.b, CKorvandelDlg::kImageBranch));
        auto* branchPage = qobject_cast<CBranchDlg*>(page.get());
        QVERIFY(branchPage);
        QCOMPARE(branchPage->GetObject(), on_->design.b);
        const std::unique_ptr<CPropertyPage> statePage(
            CreatePage(mainWindow, on_->design.s, CKorvandelDlg::kImageBranch));
        QVERIFY(!qobject_cast<CBranchDlg*>(statePage.get()));
    }

    void attachingShowsTheBranch() {
        on_->design.b->SetComment(u"when equal");
        on_->design.doc.SetModified(false);
        Attach();
        QCOMPARE(on_->page->Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("B"));
        QCOMPARE(on_->page->Control<QLineEdit>(IDC_COMMENT)->text(), QStringLiteral("when equal"));
        // The branch's own state is offered too; the names are sorted.
        QCOMPARE(Entries(GotoBox()), (QStringList{"S", "T"}));
        QCOMPARE(GotoBox()->currentText(), QStringLiteral("T"));
        QCOMPARE(List()->topLevelItemCount(), 1);
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*on_->page), QStringList{"Add"});
        QVERIFY(NameNotices().empty());
    }

    void leavingWithoutAChangeMarksNothing() {
        on_->design.b->SetComment(u"line one\r\nline two");
        on_->design.doc.SetModified(false);
        Attach();
        on_->page->ApplyChanges();
        QVERIFY(!on_->page->IsAttached());
        QCOMPARE(on_->design.b->GetComment(), u"line one\r\nline two");
        QCOMPARE(on_->design.b->GetGoto(), on_->design.t);
        QVERIFY(!on_->design.doc.IsModified());
    }

    void typingTellsTheTreeAndWritesWhenLeft() {
        Attach();
        Retype(on_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Go"));
        QCOMPARE(NameNotices().back().name, u"Go");
        QCOMPARE(on_->design.b->GetName(), u"B");
        QVERIFY(!on_->design.doc.IsModified());
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.b->GetName(), u"Go");
        QVERIFY(on_->design.doc.IsModified());
    }

    void theGotoStateIsWrittenWhenLeft() {
        Attach();
        Choose(GotoBox(), QStringLiteral("S"));
        QCOMPARE(on_->design.b->GetGoto(), on_->design.t);
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.b->GetGoto(), on_->design.s);
        QVERIFY(on_->design.doc.IsModified());
    }

    // The box has no entry for none: once a state is chosen there is no way back.
    void aBranchWithoutGotoStaysWithoutUntilAStateIsPicked() {
        on_->design.b->SetGoto(nullptr);
        on_->design.doc.SetModified(false);
        Attach();
        QCOMPARE(GotoBox()->currentIndex(), -1);
        QCOMPARE(GotoBox()->count(), 2);
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.b->GetGoto(), nullptr);
        QVERIFY(!on_->design.doc.IsModified());
    }

    void theGridHasAColumnForEveryComparisonOfTheLongestTerm_data() {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("rows");
        const QString c = QStringLiteral("Condition");
        const QString vw = QStringLiteral("V == W");
        QTest::newRow("no terms") << QList<int>{} << QStringList{""} << QList<int>{30} << QStringList{};
        QTest::newRow("one term of one")
            << QList<int>{1} << QStringList{"", c} << QList<int>{30, 150} << QStringList{"|" + vw};
        QTest::newRow("terms of 1, 3 and 2")
            << QList<int>{1, 3, 2} << QStringList{"", c, "", c, "", c}
            << QList<int>{30, 150, 30, 150, 30, 150}
            << QStringList{"|" + vw + "||||", "|||" + vw + "|&&|" + vw + "|&&|" + vw,
                           "|||" + vw + "|&&|" + vw + "||"};
        QTest::newRow("an empty term")
            << QList<int>{1, 0} << QStringList{"", c} << QList<int>{30, 150} << QStringList{"|" + vw, "|||"};
    }
    void theGridHasAColumnForEveryComparisonOfTheLongestTerm() {
        QFETCH(QList<int>, lengths);
        QFETCH(QStringList, headings);
        QFETCH(QList<int>, widths);
        QFETCH(QStringList, rows);
        SetTerms(on_->design, lengths);
        Attach();
        QCOMPARE(Headings(List()), headings);
        QCOMPARE(ColumnWidths(List()), widths);
        QVERIFY(!List()->header()->sectionsMovable());
        QStringList shown;
        for (int row = 0; row < List()->topLevelItemCount(); ++row) shown << RowTexts(List(), row).join('|');
        QCOMPARE(shown, rows);
    }

    void theButtonsFollowTheSelectedRow_data() { AddListButtonRows(); }
    void theButtonsFollowTheSelectedRow() {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QStringList, enabled);
        SetTerms(on_->design, QList<int>(count, 1));
        Attach();
        ClickRow(List(), row);
        QCOMPARE(on_->page->GetSelectedItem(), TermAt(on_->design, row));
        QCOMPARE(EnabledListButtons(*on_->page), enabled);
        QVERIFY(!on_->design.doc.IsModified());
    }

    void promoteAndDemoteMoveTheTermAndKeepItSelected_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<unsigned>("button");
        QTest::addColumn<int>("newRow");
        QTest::newRow("promote the middle") << 1 << unsigned(IDC_LIST_PROMOTE) << 0;
        QTest::newRow("demote the middle") << 1 << unsigned(IDC_LIST_DEMOTE) << 2;
    }
    void promoteAndDemoteMoveTheTermAndKeepItSelected() {
        QFETCH(int, row);
        QFETCH(unsigned, button);
        QFETCH(int, newRow);
        SetTerms(on_->design, {1, 2, 3});
        CProductTerm* moved = TermAt(on_->design, row);
        Attach();
        ClickRow(List(), row);
        Click(*on_->page, button);
        QCOMPARE(TermAt(on_->design, newRow), moved);
        QCOMPARE(SelectedRow(List()), newRow);
        QCOMPARE(on_->page->GetSelectedItem(), moved);
        QVERIFY(on_->design.doc.IsModified());
    }

    void addThenCancelInBothEditorsLeavesTheConditionAsBefore() {
        Attach();
        ModalScript script{On<CProductDlg>(PressCancel), On<CProductTermDlg>(PressCancel)};
        Click(*on_->page, IDC_LIST_ADD);
        QVERIFY(script.Finished());
        QCOMPARE(on_->design.b->GetCondition()->GetTermList().GetCount(), 1);
        QCOMPARE(List()->topLevelItemCount(), 1);
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*on_->page), QStringList{"Add"});
    }

    void addThenOkAppendsTheTermSelected() {
        Attach();
        ModalScript script{ComparisonStep("W", " < ", "V"), On<CProductTermDlg>(PressOk)};
        Click(*on_->page, IDC_LIST_ADD);
        QVERIFY(script.Finished());
        QCOMPARE(List()->topLevelItemCount(), 2);
        QCOMPARE(SelectedRow(List()), 1);
        QCOMPARE(RowTexts(List(), 1), (QStringList{"||", "W < V"}));
        QCOMPARE(EnabledListButtons(*on_->page), (QStringList{"Edit...", "Add", "Delete", "Promote"}));
    }

    // The term editor changes the term in place: Cancel undoes nothing.
    void editThenCancelKeepsTheChanges() {
        Attach();
        ModalScript script{On<CProductTermDlg>([](CProductTermDlg& term) {
            ClickRow(term.Control<QTreeWidget>(IDC_PRODUCT_LIST), 0);
            Click(term, IDC_LIST_DELETE);
            PressCancel(term);
        })};
        DoubleClickRow(List(), 0);
        QVERIFY(script.Finished());
        QVERIFY(on_->design.term->GetProductList().IsEmpty());
        QCOMPARE(RowTexts(List(), 0), QStringList{""});
        QCOMPARE(SelectedRow(List()), 0);
    }

    void deleteRemovesTheTermAtOnce() {
        SetTerms(on_->design, {1, 2});
        Attach();
        ClickRow(List(), 0);
        Click(*on_->page, IDC_LIST_DELETE);
        QCOMPARE(on_->design.b->GetCondition()->GetTermList().GetCount(), 1);
        QCOMPARE(RowTexts(List(), 0), (QStringList{"", "V == W", "&&", "V == W"}));
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*on_->page), QStringList{"Add"});
    }

    void theFirstColumnWidthIsKeptForTheNextBranchPage_data() {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("stored");
        QTest::newRow("first comparison column") << QList<int>{2} << 1 << 200;
        QTest::newRow("another column") << QList<int>{2} << 3 << 150;
        QTest::newRow("no comparison column") << QList<int>{} << 0 << 150;
    }
    void theFirstColumnWidthIsKeptForTheNextBranchPage() {
        QFETCH(QList<int>, lengths);
        QFETCH(int, column);
        QFETCH(int, stored);
        SetTerms(on_->design, lengths);
        Attach();
        List()->header()->resizeSection(column, 200);
        on_->page->ApplyChanges();
        delete on_->page;
        QCOMPARE(GetOptions().GetColumnWidthCondition(), stored);

        on_->page = new CBranchDlg(&on_->mainWindow);
        QVERIFY(on_->page->Create());
        SetTerms(on_->design, {2});
        Attach();
        QCOMPARE(ColumnWidths(List()), (QList<int>{30, stored, 30, stored}));
    }

    void theListAndTheButtonsFollowTheSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(400, 380);
        QTest::newRow("large") << QSize(800, 700);
    }
    void theListAndTheButtonsFollowTheSize() {
        QFETCH(QSize, size);
        Attach();
        on_->page->MoveWindow(QRect(QPoint(), size));
        VerifyListAndButtonsLayout(*on_->page, IDC_CONDITION_LIST, 108);
    }

private:
    void Attach() { on_->page->SetObject(on_->design.b, RecordNameChanged); }
    QTreeWidget* List() const { return on_->page->Control<QTreeWidget>(IDC_CONDITION_LIST); }
    QComboBox* GotoBox() const { return on_->page->Control<QComboBox>(IDC_GOTO_STATE); }

    std::unique_ptr<PageOnMainWindow<CBranchDlg>> on_;
};

QTEST_MAIN(BranchDlgTest)
#include "BranchDlgTest.moc"
