// The macro page: name and comment written when the page is left, the operations edited in place
// through the operation editor.
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "pages/MacroDlg.h"
#include "pages/OperationDlg.h"
#include "pages/PageFactory.h"
#include "shell/KorvandelDlg.h"
#include "support/DesignFixture.h"
#include "support/ModalScript.h"
#include "support/PageDriver.h"

using namespace kv::test;

namespace {

int notices = 0;

void CountNotice(QWidget*, Text*, Text*) {
    ++notices;
}

}  // namespace

class MacroDlgTest : public QObject {
    Q_OBJECT

private slots:
    // The fixture's entry macro of S holds Op ("V = W"); two more operations follow it here.
    void init() {
        notices = 0;
        design_ = std::make_unique<DesignFixture>();
        AddOperation(Macro(), u"Sum", design_->w, design_->add->GetID(), {design_->v, design_->v});
        AddOperation(Macro(), u"Flip", design_->v, design_->toggle->GetID());
        design_->doc.SetModified(false);
        mainWindow_ = std::make_unique<QWidget>();
        page_ = std::make_unique<CMacroDlg>(mainWindow_.get());
        QVERIFY(page_->Create());
        page_->MoveWindow(QRect(0, 0, 520, 440));
    }
    void cleanup() {
        page_.reset();
        mainWindow_.reset();
        design_.reset();
    }

    void theMainWindowShowsThisPageForBothMacros_data() {
        QTest::addColumn<int>("image");
        QTest::newRow("OnEnter") << int(CKorvandelDlg::kImageOnEnter);
        QTest::newRow("OnExit") << int(CKorvandelDlg::kImageOnExit);
    }
    void theMainWindowShowsThisPageForBothMacros() {
        QFETCH(int, image);
        CMacro* macro =
            image == CKorvandelDlg::kImageOnEnter ? design_->s->GetOnEnter() : design_->s->GetOnExit();
        CKorvandelDlg mainWindow;
        std::unique_ptr<CPropertyPage> page(CreatePage(mainWindow, macro, image));
        auto* macroPage = qobject_cast<CMacroDlg*>(page.get());
        QVERIFY(macroPage);
        QCOMPARE(macroPage->GetObject(), macro);
    }

    void theListShowsNameTextAndCommentOfEveryOperation() {
        design_->op->SetComment(u"copy");
        design_->op->SetMethodID(9);
        design_->doc.SetModified(false);
        Attach();
        QCOMPARE(Headings(List()), (QStringList{"Name", "Operation", "Comment"}));
        QCOMPARE(ColumnWidths(List()), (QList<int>{75, 150, 100}));
        QCOMPARE(List()->topLevelItemCount(), 3);
        QCOMPARE(RowTexts(List(), 0), (QStringList{"Op", "[No method selected]", "copy"}));
        QCOMPARE(RowTexts(List(), 1), (QStringList{"Sum", "W = V + V", ""}));
        QCOMPARE(RowTexts(List(), 2), (QStringList{"Flip", "V.Toggle()", ""}));
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*page_), QStringList{"Add"});
    }

    void anEmptyMacroShowsTheHeadingsOnly() {
        page_->SetObject(design_->s->GetOnExit(), CountNotice);
        QCOMPARE(Headings(List()), (QStringList{"Name", "Operation", "Comment"}));
        QCOMPARE(List()->topLevelItemCount(), 0);
    }

    void theColumnsAreMadeOnceHoweverOftenThePageIsAttached() {
        Attach();
        page_->SetObject(design_->s->GetOnExit(), CountNotice);
        Attach();
        QCOMPARE(List()->columnCount(), 3);
        QCOMPARE(Headings(List()), (QStringList{"Name", "Operation", "Comment"}));
        QCOMPARE(List()->topLevelItemCount(), 3);
    }

    // The tree labels the macro by its role, so typing tells the main window nothing.
    void typingIsWrittenOnlyWhenLeftAndTellsNobody() {
        Attach();
        auto* name = page_->Control<QLineEdit>(IDC_NAME);
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Start"));
        QTest::keyClicks(page_->Control<QLineEdit>(IDC_COMMENT), QStringLiteral("lamps on"));
        QCOMPARE(notices, 0);
        QCOMPARE(Macro()->GetName(), u"OnEnter");
        QVERIFY(!design_->doc.IsModified());
        page_->ApplyChanges();
        QCOMPARE(Macro()->GetName(), u"Start");
        QCOMPARE(Macro()->GetComment(), u"lamps on");
        QVERIFY(design_->doc.IsModified());
    }

    void leavingWithoutAChangeMarksNothing() {
        Macro()->SetComment(u"line one\r\nline two");
        design_->doc.SetModified(false);
        Attach();
        page_.reset();
        QCOMPARE(Macro()->GetComment(), u"line one\r\nline two");
        QVERIFY(!design_->doc.IsModified());
    }

    void theButtonsFollowTheSelectedRow_data() {
        QTest::addColumn<int>("operations");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("only") << 1 << 0 << QStringList{"Edit...", "Add", "Delete"};
        QTest::newRow("first") << 3 << 0 << QStringList{"Edit...", "Add", "Delete", "Demote"};
        QTest::newRow("middle") << 3 << 1 << QStringList{"Edit...", "Add", "Delete", "Promote", "Demote"};
        QTest::newRow("last") << 3 << 2 << QStringList{"Edit...", "Add", "Delete", "Promote"};
    }
    void theButtonsFollowTheSelectedRow() {
        QFETCH(int, operations);
        QFETCH(int, row);
        QFETCH(QStringList, enabled);
        while (Macro()->GetOperationList().GetCount() > operations)
            Macro()->RemoveOperation(Macro()->GetOperationList().GetTail());
        design_->doc.SetModified(false);
        Attach();
        ClickRow(List(), row);
        QCOMPARE(page_->GetSelectedItem(), Macro()->GetOperationList().FindIndex(row)->value);
        QCOMPARE(EnabledListButtons(*page_), enabled);
        QVERIFY(!design_->doc.IsModified());
    }

    // The new row stands selected behind the editor; Cancel takes it away again.
    void addShowsTheNewRowBehindTheEditor_data() {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("selected");
        QTest::newRow("Cancel") << false << 3 << -1;
        QTest::newRow("OK") << true << 4 << 3;
    }
    void addShowsTheNewRowBehindTheEditor() {
        QFETCH(bool, ok);
        QFETCH(int, rows);
        QFETCH(int, selected);
        Attach();
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            QCOMPARE(List()->topLevelItemCount(), 4);
            QCOMPARE(SelectedRow(List()), 3);
            QCOMPARE(RowTexts(List(), 3), (QStringList{"new operation", "", ""}));
            QCOMPARE(editor.Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("new operation"));
            if (ok) {
                Choose(editor.Control<QComboBox>(IDC_OPERATION_VARIABLE), QStringLiteral("W"));
                Choose(editor.Control<QComboBox>(IDC_OPERATION_METHOD), QStringLiteral("Toggle()"));
                PressOk(editor);
            } else {
                PressCancel(editor);
            }
        })};
        Click(*page_, IDC_LIST_ADD);
        QVERIFY(script.Finished());
        QCOMPARE(Macro()->GetOperationList().GetCount(), rows);
        QCOMPARE(List()->topLevelItemCount(), rows);
        QCOMPARE(SelectedRow(List()), selected);
        if (ok)
            QCOMPARE(RowTexts(List(), 3), (QStringList{"new operation", "W.Toggle()", ""}));
        else
            QCOMPARE(EnabledListButtons(*page_), QStringList{"Add"});
    }

    void editThenCancelChangesNothingAndKeepsTheRowSelected() {
        Attach();
        ModalScript script{On<COperationDlg>([](COperationDlg& editor) {
            Choose(editor.Control<QComboBox>(IDC_OPERATION_VARIABLE), QStringLiteral("W"));
            PressCancel(editor);
        })};
        ClickRow(List(), 1);
        Click(*page_, IDC_LIST_EDIT);
        QVERIFY(script.Finished());
        QCOMPARE(RowTexts(List(), 1), (QStringList{"Sum", "W = V + V", ""}));
        QCOMPARE(SelectedRow(List()), 1);
        QVERIFY(!design_->doc.IsModified());
    }

    void activatingARowEditsItsOperation() {
        Attach();
        ModalScript script{On<COperationDlg>([](COperationDlg& editor) {
            Choose(editor.Control<QComboBox>(IDC_OPERATION_METHOD), QStringLiteral("Toggle()"));
            PressOk(editor);
        })};
        DoubleClickRow(List(), 0);
        QVERIFY(script.Finished());
        QCOMPARE(RowTexts(List(), 0), (QStringList{"Op", "V.Toggle()", ""}));
        QCOMPARE(SelectedRow(List()), 0);
    }

    void deleteRemovesTheOperationAtOnce() {
        Attach();
        ClickRow(List(), 1);
        Click(*page_, IDC_LIST_DELETE);
        QCOMPARE(Macro()->GetOperationList().GetCount(), 2);
        QCOMPARE(RowTexts(List(), 1), (QStringList{"Flip", "V.Toggle()", ""}));
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*page_), QStringList{"Add"});
        QVERIFY(design_->doc.IsModified());
    }

    void promoteAndDemoteMoveTheOperationAndKeepItSelected_data() {
        QTest::addColumn<unsigned>("button");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<int>("selected");
        QTest::newRow("promote") << unsigned(IDC_LIST_PROMOTE) << QStringList{"Sum", "Op", "Flip"} << 0;
        QTest::newRow("demote") << unsigned(IDC_LIST_DEMOTE) << QStringList{"Op", "Flip", "Sum"} << 2;
    }
    void promoteAndDemoteMoveTheOperationAndKeepItSelected() {
        QFETCH(unsigned, button);
        QFETCH(QStringList, order);
        QFETCH(int, selected);
        Attach();
        ClickRow(List(), 1);
        Click(*page_, button);
        QStringList names;
        for (const COperation* operation : Macro()->GetOperationList())
            names << QString::fromStdU16String(operation->GetName());
        QCOMPARE(names, order);
        QCOMPARE(SelectedRow(List()), selected);
        QCOMPARE(List()->topLevelItem(selected)->text(0), QStringLiteral("Sum"));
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
        const QRect remove = page_->GetDlgItem(IDC_LIST_DELETE)->geometry();
        const QRect add = page_->GetDlgItem(IDC_LIST_ADD)->geometry();
        const QRect promote = page_->GetDlgItem(IDC_LIST_PROMOTE)->geometry();
        const QRect demote = page_->GetDlgItem(IDC_LIST_DEMOTE)->geometry();
        const QRect list = List()->geometry();
        QCOMPARE(QPoint(edit.left() - client.left(), client.bottom() - edit.bottom()), QPoint(7, 7));
        QCOMPARE(add.left() - edit.right() - 1, 7);
        QCOMPARE(remove.left() - add.right() - 1, 7);
        QCOMPARE(QPoint(client.right() - demote.right(), client.bottom() - demote.bottom()), QPoint(7, 7));
        QCOMPARE(QPoint(promote.right() + 1, promote.top()), QPoint(demote.left(), demote.top()));
        QCOMPARE(QPoint(list.left() - client.left(), client.right() - list.right()), QPoint(7, 7));
        QCOMPARE(edit.top() - list.bottom() - 1, 7);
        QCOMPARE(list.top(), page_->Units().ToPixelsY(90) + client.top());
    }

private:
    CMacro* Macro() const { return design_->s->GetOnEnter(); }
    void Attach() { page_->SetObject(Macro(), CountNotice); }
    QTreeWidget* List() const { return page_->Control<QTreeWidget>(IDC_OPERATION_LIST); }

    std::unique_ptr<DesignFixture> design_;
    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<CMacroDlg> page_;
};

QTEST_MAIN(MacroDlgTest)
#include "MacroDlgTest.moc"
