// The macro page: name and comment written when the page is left, the operations edited in place
// through the operation editor.
#include <QHeaderView>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "pages/MacroDlg.h"
#include "pages/OperationDlg.h"
#include "pages/PageFactory.h"
#include "shell/KorvandelDlg.h"
#include "support/ModalScript.h"
#include "support/PageTesting.h"

using namespace kv::test;

class MacroDlgTest : public QObject {
    Q_OBJECT

private slots:
    // The fixture's entry macro of S holds Op ("V = W"); two more operations follow it here.
    void init() {
        on_ = std::make_unique<PageOnMainWindow<CMacroDlg>>();
        AddOperation(Macro(), u"Sum", on_->design.w, on_->design.add->GetID(),
                     {on_->design.v, on_->design.v});
        AddOperation(Macro(), u"Flip", on_->design.v, on_->design.toggle->GetID());
        on_->design.doc.SetModified(false);
        QVERIFY(on_->Open(QSize(520, 440)));
    }
    void cleanup() { on_.reset(); }

    void theMainWindowShowsThisPageForBothMacros_data() {
        QTest::addColumn<int>("image");
        QTest::newRow("OnEnter") << int(CKorvandelDlg::kImageOnEnter);
        QTest::newRow("OnExit") << int(CKorvandelDlg::kImageOnExit);
    }
    void theMainWindowShowsThisPageForBothMacros() {
        QFETCH(int, image);
        CMacro* macro =
            image == CKorvandelDlg::kImageOnEnter ? on_->design.s->GetOnEnter() : on_->design.s->GetOnExit();
        CKorvandelDlg mainWindow;
        std::unique_ptr<CPropertyPage> page(CreatePage(mainWindow, macro, image));
        auto* macroPage = qobject_cast<CMacroDlg*>(page.get());
        QVERIFY(macroPage);
        QCOMPARE(macroPage->GetObject(), macro);
    }

    void theListShowsNameTextAndCommentOfEveryOperation() {
        on_->design.op->SetComment(u"copy");
        on_->design.op->SetMethodID(9);
        on_->design.doc.SetModified(false);
        Attach();
        QCOMPARE(Headings(List()), (QStringList{"Name", "Operation", "Comment"}));
        QCOMPARE(ColumnWidths(List()), (QList<int>{75, 150, 100}));
        QVERIFY(!List()->header()->sectionsMovable());
        QCOMPARE(List()->topLevelItemCount(), 3);
        QCOMPARE(RowTexts(List(), 0), (QStringList{"Op", "[No method selected]", "copy"}));
        QCOMPARE(RowTexts(List(), 1), (QStringList{"Sum", "W = V + V", ""}));
        QCOMPARE(RowTexts(List(), 2), (QStringList{"Flip", "V.Toggle()", ""}));
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*on_->page), QStringList{"Add"});
    }

    void anEmptyMacroShowsTheHeadingsOnly() {
        on_->page->SetObject(on_->design.s->GetOnExit(), RecordNameChanged);
        QCOMPARE(Headings(List()), (QStringList{"Name", "Operation", "Comment"}));
        QCOMPARE(List()->topLevelItemCount(), 0);
    }

    void theColumnsAreMadeOnceHoweverOftenThePageIsAttached() {
        Attach();
        on_->page->SetObject(on_->design.s->GetOnExit(), RecordNameChanged);
        Attach();
        QCOMPARE(List()->columnCount(), 3);
        QCOMPARE(Headings(List()), (QStringList{"Name", "Operation", "Comment"}));
        QCOMPARE(List()->topLevelItemCount(), 3);
    }

    // The tree labels the macro by its role, so typing tells the main window nothing.
    void typingIsWrittenOnlyWhenLeftAndTellsNobody() {
        Attach();
        Retype(on_->page->Control<QLineEdit>(IDC_NAME), QStringLiteral("Start"));
        QTest::keyClicks(on_->page->Control<QLineEdit>(IDC_COMMENT), QStringLiteral("lamps on"));
        QVERIFY(NameNotices().empty());
        QCOMPARE(Macro()->GetName(), u"OnEnter");
        QVERIFY(!on_->design.doc.IsModified());
        on_->page->ApplyChanges();
        QCOMPARE(Macro()->GetName(), u"Start");
        QCOMPARE(Macro()->GetComment(), u"lamps on");
        QVERIFY(on_->design.doc.IsModified());
    }

    void leavingWithoutAChangeMarksNothing() {
        Macro()->SetComment(u"line one\r\nline two");
        on_->design.doc.SetModified(false);
        Attach();
        on_->page->ApplyChanges();
        QVERIFY(!on_->page->IsAttached());
        QCOMPARE(Macro()->GetComment(), u"line one\r\nline two");
        QVERIFY(!on_->design.doc.IsModified());
    }

    void theButtonsFollowTheSelectedRow_data() { AddListButtonRows(); }
    void theButtonsFollowTheSelectedRow() {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QStringList, enabled);
        while (Macro()->GetOperationList().GetCount() > count)
            Macro()->RemoveOperation(Macro()->GetOperationList().GetTail());
        on_->design.doc.SetModified(false);
        Attach();
        ClickRow(List(), row);
        QCOMPARE(on_->page->GetSelectedItem(), Macro()->GetOperationList().FindIndex(row)->value);
        QCOMPARE(EnabledListButtons(*on_->page), enabled);
        QVERIFY(!on_->design.doc.IsModified());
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
        Click(*on_->page, IDC_LIST_ADD);
        QVERIFY(script.Finished());
        QCOMPARE(Macro()->GetOperationList().GetCount(), rows);
        QCOMPARE(List()->topLevelItemCount(), rows);
        QCOMPARE(SelectedRow(List()), selected);
        if (ok)
            QCOMPARE(RowTexts(List(), 3), (QStringList{"new operation", "W.Toggle()", ""}));
        else
            QCOMPARE(EnabledListButtons(*on_->page), QStringList{"Add"});
    }

    void editThenCancelChangesNothingAndKeepsTheRowSelected() {
        Attach();
        ModalScript script{On<COperationDlg>([](COperationDlg& editor) {
            Choose(editor.Control<QComboBox>(IDC_OPERATION_VARIABLE), QStringLiteral("W"));
            PressCancel(editor);
        })};
        ClickRow(List(), 1);
        Click(*on_->page, IDC_LIST_EDIT);
        QVERIFY(script.Finished());
        QCOMPARE(RowTexts(List(), 1), (QStringList{"Sum", "W = V + V", ""}));
        QCOMPARE(SelectedRow(List()), 1);
        QVERIFY(!on_->design.doc.IsModified());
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
        Click(*on_->page, IDC_LIST_DELETE);
        QCOMPARE(Macro()->GetOperationList().GetCount(), 2);
        QCOMPARE(RowTexts(List(), 1), (QStringList{"Flip", "V.Toggle()", ""}));
        QCOMPARE(SelectedRow(List()), -1);
        QCOMPARE(EnabledListButtons(*on_->page), QStringList{"Add"});
        QVERIFY(on_->design.doc.IsModified());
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
        Click(*on_->page, button);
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
        on_->page->MoveWindow(QRect(QPoint(), size));
        VerifyListAndButtonsLayout(*on_->page, IDC_OPERATION_LIST, 90);
    }

private:
    CMacro* Macro() const { return on_->design.s->GetOnEnter(); }
    void Attach() { on_->page->SetObject(Macro(), RecordNameChanged); }
    QTreeWidget* List() const { return on_->page->Control<QTreeWidget>(IDC_OPERATION_LIST); }

    std::unique_ptr<PageOnMainWindow<CMacroDlg>> on_;
};

QTEST_MAIN(MacroDlgTest)
#include "MacroDlgTest.moc"
