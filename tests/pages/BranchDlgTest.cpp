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
#include "support/DesignFixture.h"
#include "support/ModalScript.h"
#include "support/PageDriver.h"
#include "target/Options.h"

using namespace kv::test;

namespace {

std::vector<Text> names;

void RecordName(QWidget*, Text* name, Text*) {
    names.push_back(*name);
}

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
        names.clear();
        GetOptions().SetColumnWidthCondition(COptions::kDefaultColumnWidthCondition);
        design_ = std::make_unique<DesignFixture>();
        mainWindow_ = std::make_unique<QWidget>();
        page_ = std::make_unique<CBranchDlg>(mainWindow_.get());
        QVERIFY(page_->Create());
        page_->MoveWindow(QRect(0, 0, 520, 440));
    }
    void cleanup() {
        page_.reset();
        mainWindow_.reset();
        design_.reset();
    }

    void theMainWindowShowsThisPageForABranch() {
        CKorvandelDlg mainWindow;
        std::unique_ptr<CPropertyPage> page(CreatePage(mainWindow, design_->b, CKorvandelDlg::kImageBranch));
        auto* branchPage = qobject_cast<CBranchDlg*>(page.get());
        QVERIFY(branchPage);
        QCOMPARE(branchPage->GetObject(), design_->b);
        QCOMPARE(CreatePage(mainWindow, design_->s, CKorvandelDlg::kImageBranch), nullptr);
    }

    void attachingShowsTheBranch() {
        design_->b->SetComment(u"when equal");
        design_->doc.SetModified(false);
        Attach();
        QCOMPARE(page_->Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("B"));
        QCOMPARE(page_->Control<QLineEdit>(IDC_COMMENT)->text(), QStringLiteral("when equal"));
        // The branch's own state is offered too; the names are sorted.
        QCOMPARE(Entries(GotoBox()), (QStringList{"S", "T"}));
        QCOMPARE(GotoBox()->currentText(), QStringLiteral("T"));
        QCOMPARE(List()->topLevelItemCount(), 1);
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*page_), QStringList{"Add"});
        QVERIFY(names.empty());
    }

    void leavingWithoutAChangeMarksNothing() {
        design_->b->SetComment(u"line one\r\nline two");
        design_->doc.SetModified(false);
        Attach();
        page_->ApplyChanges();
        QVERIFY(!page_->IsAttached());
        QCOMPARE(design_->b->GetComment(), u"line one\r\nline two");
        QCOMPARE(design_->b->GetGoto(), design_->t);
        QVERIFY(!design_->doc.IsModified());
    }

    void typingTellsTheTreeAndWritesWhenLeft() {
        Attach();
        QLineEdit* name = page_->Control<QLineEdit>(IDC_NAME);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Go"));
        QCOMPARE(names.back(), u"Go");
        QCOMPARE(design_->b->GetName(), u"B");
        QVERIFY(!design_->doc.IsModified());
        page_->ApplyChanges();
        QCOMPARE(design_->b->GetName(), u"Go");
        QVERIFY(design_->doc.IsModified());
    }

    void theGotoStateIsWrittenWhenLeft() {
        Attach();
        Choose(GotoBox(), QStringLiteral("S"));
        QCOMPARE(design_->b->GetGoto(), design_->t);
        page_->ApplyChanges();
        QCOMPARE(design_->b->GetGoto(), design_->s);
        QVERIFY(design_->doc.IsModified());
    }

    // The box has no entry for none: once a state is chosen there is no way back.
    void aBranchWithoutGotoStaysWithoutUntilAStateIsPicked() {
        design_->b->SetGoto(nullptr);
        design_->doc.SetModified(false);
        Attach();
        QCOMPARE(GotoBox()->currentIndex(), -1);
        QCOMPARE(GotoBox()->count(), 2);
        page_->ApplyChanges();
        QCOMPARE(design_->b->GetGoto(), nullptr);
        QVERIFY(!design_->doc.IsModified());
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
        SetTerms(*design_, lengths);
        Attach();
        QCOMPARE(Headings(List()), headings);
        QCOMPARE(ColumnWidths(List()), widths);
        QStringList shown;
        for (int row = 0; row < List()->topLevelItemCount(); ++row) shown << RowTexts(List(), row).join('|');
        QCOMPARE(shown, rows);
    }

    void theButtonsFollowTheSelectedRow_data() {
        QTest::addColumn<int>("terms");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("only") << 1 << 0 << QStringList{"Edit...", "Add", "Delete"};
        QTest::newRow("first") << 3 << 0 << QStringList{"Edit...", "Add", "Delete", "Demote"};
        QTest::newRow("middle") << 3 << 1 << QStringList{"Edit...", "Add", "Delete", "Promote", "Demote"};
        QTest::newRow("last") << 3 << 2 << QStringList{"Edit...", "Add", "Delete", "Promote"};
    }
    void theButtonsFollowTheSelectedRow() {
        QFETCH(int, terms);
        QFETCH(int, row);
        QFETCH(QStringList, enabled);
        SetTerms(*design_, QList<int>(terms, 1));
        Attach();
        ClickRow(List(), row);
        QCOMPARE(page_->GetSelectedItem(), TermAt(*design_, row));
        QCOMPARE(EnabledListButtons(*page_), enabled);
        QVERIFY(!design_->doc.IsModified());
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
        SetTerms(*design_, {1, 2, 3});
        CProductTerm* moved = TermAt(*design_, row);
        Attach();
        ClickRow(List(), row);
        Click(*page_, button);
        QCOMPARE(TermAt(*design_, newRow), moved);
        QCOMPARE(SelectedRow(List()), newRow);
        QCOMPARE(page_->GetSelectedItem(), moved);
        QVERIFY(design_->doc.IsModified());
    }

    void addThenCancelInBothEditorsLeavesTheConditionAsBefore() {
        Attach();
        ModalScript script{On<CProductDlg>(PressCancel), On<CProductTermDlg>(PressCancel)};
        Click(*page_, IDC_LIST_ADD);
        QVERIFY(script.Finished());
        QCOMPARE(design_->b->GetCondition()->GetTermList().GetCount(), 1);
        QCOMPARE(List()->topLevelItemCount(), 1);
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*page_), QStringList{"Add"});
    }

    void addThenOkAppendsTheTermSelected() {
        Attach();
        ModalScript script{On<CProductDlg>([](CProductDlg& product) {
                               Choose(product.Control<QComboBox>(IDC_LEFT_OPERAND), QStringLiteral("W"));
                               Choose(product.Control<QComboBox>(IDC_OPERATOR), QStringLiteral(" < "));
                               Choose(product.Control<QComboBox>(IDC_RIGHT_OPERAND), QStringLiteral("V"));
                               PressOk(product);
                           }),
                           On<CProductTermDlg>(PressOk)};
        Click(*page_, IDC_LIST_ADD);
        QVERIFY(script.Finished());
        QCOMPARE(List()->topLevelItemCount(), 2);
        QCOMPARE(SelectedRow(List()), 1);
        QCOMPARE(RowTexts(List(), 1), (QStringList{"||", "W < V"}));
        QCOMPARE(EnabledListButtons(*page_), (QStringList{"Edit...", "Add", "Delete", "Promote"}));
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
        QVERIFY(design_->term->GetProductList().IsEmpty());
        QCOMPARE(RowTexts(List(), 0), QStringList{""});
        QCOMPARE(SelectedRow(List()), 0);
    }

    void deleteRemovesTheTermAtOnce() {
        SetTerms(*design_, {1, 2});
        Attach();
        ClickRow(List(), 0);
        Click(*page_, IDC_LIST_DELETE);
        QCOMPARE(design_->b->GetCondition()->GetTermList().GetCount(), 1);
        QCOMPARE(RowTexts(List(), 0), (QStringList{"", "V == W", "&&", "V == W"}));
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*page_), QStringList{"Add"});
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
        SetTerms(*design_, lengths);
        Attach();
        List()->header()->resizeSection(column, 200);
        page_.reset();
        QCOMPARE(GetOptions().GetColumnWidthCondition(), stored);

        page_ = std::make_unique<CBranchDlg>(mainWindow_.get());
        QVERIFY(page_->Create());
        SetTerms(*design_, {2});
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
        page_->MoveWindow(QRect(QPoint(), size));
        const QRect client = page_->ClientRect();
        const QRect edit = page_->GetDlgItem(IDC_LIST_EDIT)->geometry();
        const QRect add = page_->GetDlgItem(IDC_LIST_ADD)->geometry();
        const QRect remove = page_->GetDlgItem(IDC_LIST_DELETE)->geometry();
        const QRect promote = page_->GetDlgItem(IDC_LIST_PROMOTE)->geometry();
        const QRect demote = page_->GetDlgItem(IDC_LIST_DEMOTE)->geometry();
        const QRect list = List()->geometry();
        QCOMPARE(edit.left() - client.left(), 7);
        QCOMPARE(client.bottom() - edit.bottom(), 7);
        QCOMPARE(add.left() - edit.right() - 1, 7);
        QCOMPARE(remove.left() - add.right() - 1, 7);
        QCOMPARE(add.top(), edit.top());
        QCOMPARE(client.right() - demote.right(), 7);
        QCOMPARE(client.bottom() - demote.bottom(), 7);
        QCOMPARE(promote.right() + 1, demote.left());
        QCOMPARE(promote.top(), demote.top());
        QCOMPARE(list.left() - client.left(), 7);
        QCOMPARE(client.right() - list.right(), 7);
        QCOMPARE(edit.top() - list.bottom() - 1, 7);
        QCOMPARE(list.top(), page_->Units().ToPixelsY(108) + client.top());
    }

private:
    void Attach() { page_->SetObject(design_->b, RecordName); }
    QTreeWidget* List() const { return page_->Control<QTreeWidget>(IDC_CONDITION_LIST); }
    QComboBox* GotoBox() const { return page_->Control<QComboBox>(IDC_GOTO_STATE); }

    std::unique_ptr<DesignFixture> design_;
    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<CBranchDlg> page_;
};

QTEST_MAIN(BranchDlgTest)
#include "BranchDlgTest.moc"
