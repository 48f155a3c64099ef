// The comparison editor: both operands and the operator picked from lists, written only on OK.
#include <QtTest>
#include <memory>

#include "pages/ProductDlg.h"
#include "support/DesignFixture.h"
#include "support/ModalScript.h"
#include "support/PageDriver.h"

using namespace kv::test;

namespace {

QComboBox* Box(CProductDlg& editor, unsigned id) {
    return editor.Control<QComboBox>(id);
}

}  // namespace

class ProductDlgTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        design_ = std::make_unique<DesignFixture>();
        AddWorldObject(design_->doc, 4, u"Out", 1);
        AddWorldObject(design_->doc, 3, u"In", 2);
        design_->doc.SetModified(false);
    }
    void cleanup() { design_.reset(); }

    // Operands are variables, world inputs and world outputs, never machines, sorted by name.
    void theListsOfferTheDesignAndPreselectTheComparison() {
        ModalScript script{On<CProductDlg>([](CProductDlg& editor) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Edit Product"));
            QCOMPARE(Entries(Box(editor, IDC_LEFT_OPERAND)), (QStringList{"In", "Out", "V", "W"}));
            QCOMPARE(Entries(Box(editor, IDC_RIGHT_OPERAND)), (QStringList{"In", "Out", "V", "W"}));
            QCOMPARE(Entries(Box(editor, IDC_OPERATOR)), (QStringList{" < ", " == "}));
            QCOMPARE(Box(editor, IDC_LEFT_OPERAND)->currentText(), QStringLiteral("V"));
            QCOMPARE(Box(editor, IDC_OPERATOR)->currentText(), QStringLiteral(" == "));
            QCOMPARE(Box(editor, IDC_RIGHT_OPERAND)->currentText(), QStringLiteral("W"));
            PressOk(editor);
        })};
        QCOMPARE(Run(design_->comparison), int(IDOK));
        QVERIFY(script.Finished());
        QVERIFY(!design_->doc.IsModified());
    }

    void okWritesTheChoicesAndCancelNothing_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modified");
        const auto addRow = [](const char* name, const char* left, const char* op, const char* right, bool ok,
                               const char* text, bool modified) {
            QTest::newRow(name) << QString(left) << QString(op) << QString(right) << ok << QString(text)
                                << modified;
        };
        addRow("operator only, OK", "", " < ", "", true, "V < W", true);
        addRow("operator only, Cancel", "", " < ", "", false, "V == W", false);
        addRow("operands and operator, OK", "In", " < ", "Out", true, "In < Out", true);
        addRow("the same again, OK", "V", " == ", "W", true, "V == W", false);
    }
    void okWritesTheChoicesAndCancelNothing() {
        QFETCH(QString, left);
        QFETCH(QString, op);
        QFETCH(QString, right);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(bool, modified);
        ModalScript script{On<CProductDlg>([&](CProductDlg& editor) {
            if (!left.isEmpty())
                Choose(Box(editor, IDC_LEFT_OPERAND), left);
            Choose(Box(editor, IDC_OPERATOR), op);
            if (!right.isEmpty())
                Choose(Box(editor, IDC_RIGHT_OPERAND), right);
            ok ? PressOk(editor) : PressCancel(editor);
        })};
        QCOMPARE(Run(design_->comparison), ok ? int(IDOK) : int(IDCANCEL));
        QVERIFY(script.Finished());
        QCOMPARE(QString::fromStdU16String(design_->comparison->GetText()), text);
        QCOMPARE(design_->doc.IsModified(), modified);
    }

    // A new comparison has operator ID 0: the operator of that ID is preselected when the target has
    // one, else nothing; OK without a choice keeps the ID and leaves the operands empty.
    void aNewComparisonPreselectsTheOperatorOfIdZero_data() {
        QTest::addColumn<bool>("targetHasIdZero");
        QTest::addColumn<QString>("preselected");
        QTest::newRow("no operator of ID 0") << false << QString();
        QTest::newRow("an operator of ID 0") << true << QStringLiteral(" != ");
    }
    void aNewComparisonPreselectsTheOperatorOfIdZero() {
        QFETCH(bool, targetHasIdZero);
        QFETCH(QString, preselected);
        if (targetHasIdZero)
            AddTargetOperator(design_->doc, 0, u" != ");
        auto* added = new CProduct;
        design_->term->AddProduct(added);
        ModalScript script{On<CProductDlg>([&](CProductDlg& editor) {
            QCOMPARE(Box(editor, IDC_LEFT_OPERAND)->currentIndex(), -1);
            QCOMPARE(Box(editor, IDC_OPERATOR)->currentText(), preselected);
            QCOMPARE(Box(editor, IDC_RIGHT_OPERAND)->currentIndex(), -1);
            PressOk(editor);
        })};
        QCOMPARE(Run(added), int(IDOK));
        QVERIFY(script.Finished());
        QCOMPARE(added->GetOperatorID(), 0);
        QCOMPARE(added->GetLOperand(), nullptr);
        QCOMPARE(QString::fromStdU16String(added->GetText()), QStringLiteral("[missing operand]"));
    }

    void aComparisonOutsideADesignHasNothingToChooseFrom() {
        CProduct loose;
        loose.SetOperatorID(2);
        loose.SetLOperand(design_->v);
        ModalScript script{On<CProductDlg>([](CProductDlg& editor) {
            for (unsigned id : {IDC_LEFT_OPERAND, IDC_OPERATOR, IDC_RIGHT_OPERAND})
                QCOMPARE(Box(editor, id)->count(), 0);
            PressOk(editor);
        })};
        QCOMPARE(Run(&loose), int(IDOK));
        QCOMPARE(loose.GetLOperand(), nullptr);
        QCOMPARE(loose.GetOperatorID(), 2);
    }

    void altAndTheMarkedLetterReachTheList_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<unsigned>("id");
        QTest::newRow("L") << int(Qt::Key_L) << unsigned(IDC_LEFT_OPERAND);
        QTest::newRow("O") << int(Qt::Key_O) << unsigned(IDC_OPERATOR);
        QTest::newRow("R") << int(Qt::Key_R) << unsigned(IDC_RIGHT_OPERAND);
    }
    void altAndTheMarkedLetterReachTheList() {
        QFETCH(int, key);
        QFETCH(unsigned, id);
        ModalScript script{On<CProductDlg>([&](CProductDlg& editor) {
            editor.GetDlgItem(IDOK)->setFocus();
            editor.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            QTest::keyClick(&editor, Qt::Key(key), Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), editor.GetDlgItem(id));
            PressCancel(editor);
        })};
        Run(design_->comparison);
        QVERIFY(script.Finished());
    }

private:
    int Run(CProduct* product) {
        CProductDlg editor;
        editor.SetProduct(product);
        return editor.DoModal();
    }

    std::unique_ptr<DesignFixture> design_;
};

QTEST_MAIN(ProductDlgTest)
#include "ProductDlgTest.moc"
