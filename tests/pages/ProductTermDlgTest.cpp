// The product term editor: the comparisons of one term, edited in place; OK and Cancel only close it.
#include <QHeaderView>
#include <QLabel>
#include <QtTest>
#include <memory>

#include "pages/ProductDlg.h"
#include "pages/ProductTermDlg.h"
#include "support/DesignFixture.h"
#include "support/ModalScript.h"
#include "support/PageDriver.h"

using namespace kv::test;

namespace {

QTreeWidget* List(CProductTermDlg& editor) {
    return editor.Control<QTreeWidget>(IDC_PRODUCT_LIST);
}

QStringList Rows(CProductTermDlg& editor) {
    QStringList rows;
    for (int row = 0; row < List(editor)->topLevelItemCount(); ++row)
        rows << List(editor)->topLevelItem(row)->text(0);
    return rows;
}

}  // namespace

class ProductTermDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init() { design_ = std::make_unique<DesignFixture>(); }
    void cleanup() { design_.reset(); }

    void theEditorListsTheComparisonsOfTheTerm() {
        AddComparison(design_->term, design_->w, design_->less->GetID(), nullptr);
        design_->doc.SetModified(false);
        ModalScript script{On<CProductTermDlg>([](CProductTermDlg& editor) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Edit Product Term"));
            QCOMPARE(Rows(editor), (QStringList{"V == W", "[missing operand]"}));
            QCOMPARE(Headings(List(editor)), QStringList{""});
            QCOMPARE(ColumnWidths(List(editor)), QList<int>{300});
            QVERIFY(!List(editor)->header()->sectionsMovable());
            QCOMPARE(SelectedRow(List(editor)), -1);
            QCOMPARE(EnabledListButtons(editor), QStringList{"Add"});
            QStringList shownLabels;
            for (const QLabel* label : editor.findChildren<QLabel*>()) {
                if (label->isVisible())
                    shownLabels << label->text();
            }
            QCOMPARE(shownLabels, QStringList{"Logically ored products of one product term:"});
            PressOk(editor);
        })};
        QCOMPARE(RunEditor(), int(IDOK));
        QVERIFY(script.Finished());
        QVERIFY(!design_->doc.IsModified());
    }

    // What lies in the template under the list and the buttons must not take their clicks.
    void theListAndTheButtonsTakeTheirOwnClicks() {
        ModalScript script{On<CProductTermDlg>([](CProductTermDlg& editor) {
            for (unsigned id : {IDC_PRODUCT_LIST, IDC_LIST_EDIT, IDC_LIST_ADD, IDC_LIST_DELETE,
                                IDC_LIST_PROMOTE, IDC_LIST_DEMOTE}) {
                QWidget* control = editor.GetDlgItem(id);
                QWidget* hit = editor.childAt(control->geometry().center());
                QVERIFY2(hit == control || control->isAncestorOf(hit), qPrintable(QString::number(id)));
            }
            PressCancel(editor);
        })};
        RunEditor();
        QVERIFY(script.Finished());
    }

    void anEmptyTermOpensTheProductEditorFirst_data() {
        QTest::addColumn<bool>("productOk");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("product cancelled") << false << QStringList{};
        QTest::newRow("product kept") << true << QStringList{"V == W"};
    }
    void anEmptyTermOpensTheProductEditorFirst() {
        QFETCH(bool, productOk);
        QFETCH(QStringList, rows);
        auto* empty = AddTerm(design_->b);
        ModalScript script{productOk ? ComparisonStep("V", " == ", "W") : On<CProductDlg>(PressCancel),
                           On<CProductTermDlg>([&](CProductTermDlg& editor) {
                               QCOMPARE(Rows(editor), rows);
                               QCOMPARE(SelectedRow(List(editor)), rows.isEmpty() ? -1 : 0);
                               PressOk(editor);
                           })};
        CProductTermDlg editor;
        editor.SetProductTerm(empty);
        QCOMPARE(editor.DoModal(), int(IDOK));
        QVERIFY(script.Finished());
        QCOMPARE(empty->GetProductList().GetCount(), rows.size());
    }

    void addThenCancelLeavesTheTermAsBefore() {
        ModalScript script{On<CProductTermDlg>([](CProductTermDlg& editor) {
                               Click(editor, IDC_LIST_ADD);
                               QCOMPARE(Rows(editor), QStringList{"V == W"});
                               QCOMPARE(SelectedRow(List(editor)), -1);
                               PressOk(editor);
                           }),
                           On<CProductDlg>(PressCancel)};
        RunEditor();
        QVERIFY(script.Finished());
        QCOMPARE(design_->term->GetProductList().GetCount(), 1);
    }

    void addThenOkAppendsTheComparisonSelected_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("text");
        QTest::newRow("operands and operator") << "W"
                                               << " < "
                                               << "V"
                                               << "W < V";
        QTest::newRow("nothing chosen") << ""
                                        << ""
                                        << ""
                                        << "[missing operand]";
    }
    void addThenOkAppendsTheComparisonSelected() {
        QFETCH(QString, left);
        QFETCH(QString, op);
        QFETCH(QString, right);
        QFETCH(QString, text);
        ModalScript script{
            On<CProductTermDlg>([&](CProductTermDlg& editor) {
                Click(editor, IDC_LIST_ADD);
                QCOMPARE(Rows(editor), (QStringList{"V == W", text}));
                QCOMPARE(SelectedRow(List(editor)), 1);
                QCOMPARE(EnabledListButtons(editor), (QStringList{"Edit...", "Add", "Delete", "Promote"}));
                PressOk(editor);
            }),
            left.isEmpty() ? On<CProductDlg>(PressOk) : ComparisonStep(left, op, right)};
        RunEditor();
        QVERIFY(script.Finished());
    }

    void theButtonsFollowTheSelectedRow_data() { AddListButtonRows(); }
    void theButtonsFollowTheSelectedRow() {
        QFETCH(int, count);
        QFETCH(int, row);
        QFETCH(QStringList, enabled);
        for (int i = 1; i < count; ++i) AddComparison(design_->term, design_->w, 1, design_->v);
        ModalScript script{On<CProductTermDlg>([&](CProductTermDlg& editor) {
            ClickRow(List(editor), row);
            QCOMPARE(editor.GetSelectedItem(), design_->term->GetProductList().FindIndex(row)->value);
            QCOMPARE(EnabledListButtons(editor), enabled);
            PressCancel(editor);
        })};
        RunEditor();
        QVERIFY(script.Finished());
    }

    // Delete, Promote and Demote act at once and stay after Cancel.
    void changesStayAfterCancel_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<unsigned>("button");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("selected");
        QTest::newRow("delete") << 0 << unsigned(IDC_LIST_DELETE) << QStringList{"W == V", "V < W"} << -1;
        QTest::newRow("promote") << 1 << unsigned(IDC_LIST_PROMOTE)
                                 << QStringList{"W == V", "V == W", "V < W"} << 0;
        QTest::newRow("demote") << 1 << unsigned(IDC_LIST_DEMOTE) << QStringList{"V == W", "V < W", "W == V"}
                                << 2;
    }
    void changesStayAfterCancel() {
        QFETCH(int, row);
        QFETCH(unsigned, button);
        QFETCH(QStringList, rows);
        QFETCH(int, selected);
        AddComparison(design_->term, design_->w, design_->equal->GetID(), design_->v);
        AddComparison(design_->term, design_->v, design_->less->GetID(), design_->w);
        ModalScript script{On<CProductTermDlg>([&](CProductTermDlg& editor) {
            ClickRow(List(editor), row);
            Click(editor, button);
            QCOMPARE(Rows(editor), rows);
            QCOMPARE(SelectedRow(List(editor)), selected);
            PressCancel(editor);
        })};
        QCOMPARE(RunEditor(), int(IDCANCEL));
        QVERIFY(script.Finished());
        QStringList kept;
        for (const CProduct* product : design_->term->GetProductList())
            kept << QString::fromStdU16String(product->GetText());
        QCOMPARE(kept, rows);
    }

    // A double click or Enter on a row opens the comparison's editor; its row stays selected after.
    void activatingARowEditsItsComparison_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("double click") << false;
        QTest::newRow("Enter") << true;
    }
    void activatingARowEditsItsComparison() {
        QFETCH(bool, byKey);
        ModalScript script{On<CProductTermDlg>([&](CProductTermDlg& editor) {
                               if (byKey) {
                                   ClickRow(List(editor), 0);
                                   QTest::keyClick(List(editor), Qt::Key_Return);
                               } else {
                                   DoubleClickRow(List(editor), 0);
                               }
                               QVERIFY(editor.IsRunning());
                               QCOMPARE(Rows(editor), QStringList{"W < V"});
                               QCOMPARE(SelectedRow(List(editor)), 0);
                               PressOk(editor);
                           }),
                           ComparisonStep("W", " < ", "V")};
        RunEditor();
        QVERIFY(script.Finished());
    }

private:
    int RunEditor() {
        CProductTermDlg editor;
        editor.SetProductTerm(design_->term);
        return editor.DoModal();
    }

    std::unique_ptr<DesignFixture> design_;
};

QTEST_MAIN(ProductTermDlgTest)
#include "ProductTermDlgTest.moc"
