// The operation editor: variable, method, an argument row for every argument the method's format
// names, name and comment; written only on OK, and only what really changed.
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "pages/OperationDlg.h"
#include "support/DesignFixture.h"
#include "support/ModalScript.h"
#include "support/PageDriver.h"

using namespace kv::test;

namespace {

QComboBox* Box(COperationDlg& editor, unsigned id) {
    return editor.Control<QComboBox>(id);
}

QComboBox* ArgumentBox(COperationDlg& editor, int index) {
    return Box(editor, IDC_FIRST_ARGUMENT + index);
}

// The argument rows from top to bottom: label text and the id of the list beside it.
QStringList ArgumentRows(COperationDlg& editor) {
    QList<QLabel*> labels;
    for (QLabel* label : editor.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().startsWith(QStringLiteral("Arg")))
            labels << label;
    }
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList rows;
    for (QLabel* label : labels) {
        for (int index = 0; index < COperation::kArgCount; ++index) {
            if (QWidget* box = ArgumentBox(editor, index);
                box && box->y() <= label->y() && label->y() < box->geometry().bottom())
                rows << label->text() + QString::number(IDC_FIRST_ARGUMENT + index);
        }
    }
    return rows;
}

QString Name(const CVariable* object) {
    return object ? QString::fromStdU16String(object->GetName()) : QString();
}

}  // namespace

class OperationDlgTest : public QObject {
    Q_OBJECT

private slots:
    // The fixture's variables V and W know methods 1 to 3; X and the world objects know 1 to 5.
    void init() {
        design_ = std::make_unique<DesignFixture>();
        AddTargetMethod(design_->doc, 4, u"Only(Arg2)");
        AddTargetMethod(design_->doc, 5, u"Pair(Arg0, Arg2)");
        x_ = AddVariable(design_->doc, u"X");
        out_ = AddWorldObject(design_->doc, 4, u"Out", 1);
        in_ = AddWorldObject(design_->doc, 3, u"In", 2);
        design_->doc.SetModified(false);
    }
    void cleanup() { design_.reset(); }

    // The variable to set is a variable or a world output, sorted by name; arguments may also be
    // world inputs, and are listed in the design's order.
    void theListsOfferWhatEachPlaceTakes() {
        Operation()->SetMethodID(2);
        design_->doc.SetModified(false);
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Operation"));
            QCOMPARE(Entries(Box(editor, IDC_OPERATION_VARIABLE)), (QStringList{"Out", "V", "W", "X"}));
            QCOMPARE(Box(editor, IDC_OPERATION_VARIABLE)->currentText(), QStringLiteral("V"));
            QCOMPARE(Entries(Box(editor, IDC_OPERATION_METHOD)),
                     (QStringList{"= Arg0", "= Arg0 + Arg1", "Toggle()"}));
            QCOMPARE(Box(editor, IDC_OPERATION_METHOD)->currentText(), QStringLiteral("= Arg0 + Arg1"));
            QCOMPARE(Entries(ArgumentBox(editor, 0)), (QStringList{"V", "W", "X", "Out", "In"}));
            QCOMPARE(ArgumentBox(editor, 0)->currentText(), QStringLiteral("W"));
            QCOMPARE(ArgumentBox(editor, 1)->currentIndex(), -1);
            QCOMPARE(editor.Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("Op"));
            PressCancel(editor);
        })};
        Run(Operation());
        QVERIFY(script.Finished());
    }

    void everyArgumentOfTheFormatGetsARow_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("Arg0 and Arg1") << 2 << QStringList{"Arg0:10000", "Arg1:10001"}
                                       << QStringList{"In", "X"} << QStringList{"In", "X", "", ""};
        QTest::newRow("only Arg2") << 4 << QStringList{"Arg2:10002"} << QStringList{"Out"}
                                   << QStringList{"", "", "Out", ""};
        QTest::newRow("Arg0 and Arg2") << 5 << QStringList{"Arg0:10000", "Arg2:10002"}
                                       << QStringList{"V", "In"} << QStringList{"V", "", "In", ""};
        QTest::newRow("no argument") << 3 << QStringList{} << QStringList{} << QStringList{"", "", "", ""};
    }
    void everyArgumentOfTheFormatGetsARow() {
        QFETCH(int, method);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, choices);
        QFETCH(QStringList, arguments);
        COperation* operation = AddOperation(design_->s->GetOnExit(), u"Set", x_, method, {x_, x_, x_, x_});
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            QCOMPARE(ArgumentRows(editor), rows);
            const QRect comboPlace = editor.GetDlgItem(IDC_ARGUMENT_COMBO_PLACE)->geometry();
            const int pitch = comboPlace.height() * 3 / 2;
            int row = 0;
            for (int index = 0; index < COperation::kArgCount; ++index) {
                QComboBox* box = ArgumentBox(editor, index);
                if (!box)
                    continue;
                QCOMPARE(box->pos(), comboPlace.topLeft() + QPoint(0, row * pitch));
                QCOMPARE(box->width(), comboPlace.width());
                Choose(box, choices[row++]);
            }
            PressOk(editor);
        })};
        QCOMPARE(Run(operation), int(IDOK));
        QVERIFY(script.Finished());
        QStringList stored;
        for (int index = 0; index < COperation::kArgCount; ++index) stored << Name(operation->GetArg(index));
        QCOMPARE(stored, arguments);
    }

    void theFirstRowLiesOnThePlaceholders() {
        COperation* operation = AddOperation(design_->s->GetOnExit(), u"Set", x_, 4);
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            QLabel* label = nullptr;
            for (QLabel* candidate : editor.findChildren<QLabel*>()) {
                if (candidate->text() == QStringLiteral("Arg2:"))
                    label = candidate;
            }
            QVERIFY(label);
            QCOMPARE(label->geometry(), editor.GetDlgItem(IDC_ARGUMENT_LABEL_PLACE)->geometry());
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            PressCancel(editor);
        })};
        Run(operation);
        QVERIFY(script.Finished());
    }

    // Every rebuild offers the stored arguments again, not what was chosen for the other method.
    void switchingTheMethodBackOffersTheStoredArguments() {
        Operation()->SetMethodID(2);
        Operation()->SetArg(1, x_);
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            Choose(ArgumentBox(editor, 0), QStringLiteral("In"));
            Choose(Box(editor, IDC_OPERATION_METHOD), QStringLiteral("= Arg0"));
            QCOMPARE(ArgumentRows(editor), QStringList{"Arg0:10000"});
            QCOMPARE(ArgumentBox(editor, 0)->currentText(), QStringLiteral("W"));
            Choose(ArgumentBox(editor, 0), QStringLiteral("Out"));
            Choose(Box(editor, IDC_OPERATION_METHOD), QStringLiteral("= Arg0 + Arg1"));
            QCOMPARE(ArgumentBox(editor, 0)->currentText(), QStringLiteral("W"));
            QCOMPARE(ArgumentBox(editor, 1)->currentText(), QStringLiteral("X"));
            PressCancel(editor);
        })};
        Run(Operation());
        QVERIFY(script.Finished());
    }

    // Taking the variable or the method that is chosen already changes nothing: the arguments chosen
    // so far stay, and OK stores them.
    void takingTheChosenEntryAgainKeepsTheArguments_data() {
        QTest::addColumn<QList<unsigned>>("lists");
        const unsigned variable = IDC_OPERATION_VARIABLE;
        const unsigned method = IDC_OPERATION_METHOD;
        QTest::newRow("variable") << QList<unsigned>{variable};
        QTest::newRow("method") << QList<unsigned>{method};
        QTest::newRow("variable, then method") << QList<unsigned>{variable, method};
    }
    void takingTheChosenEntryAgainKeepsTheArguments() {
        QFETCH(QList<unsigned>, lists);
        Operation()->SetMethodID(2);
        design_->doc.SetModified(false);
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            Choose(ArgumentBox(editor, 0), QStringLiteral("In"));
            Choose(ArgumentBox(editor, 1), QStringLiteral("X"));
            for (const unsigned list : lists) Choose(Box(editor, list), Box(editor, list)->currentText());
            QCOMPARE(ArgumentBox(editor, 0)->currentText(), QStringLiteral("In"));
            QCOMPARE(ArgumentBox(editor, 1)->currentText(), QStringLiteral("X"));
            PressOk(editor);
        })};
        QCOMPARE(Run(Operation()), int(IDOK));
        QVERIFY(script.Finished());
        QCOMPARE(Operation()->GetVariable(), design_->v);
        QCOMPARE(Operation()->GetMethodID(), 2);
        QCOMPARE(Operation()->GetArg(0), in_);
        QCOMPARE(Operation()->GetArg(1), x_);
    }

    void okWithoutAChangeMarksNothing_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("secondArgument");
        QTest::newRow("one argument") << 1 << false;
        QTest::newRow("two arguments") << 2 << true;
        QTest::newRow("no argument") << 3 << false;
    }
    void okWithoutAChangeMarksNothing() {
        QFETCH(int, method);
        QFETCH(bool, secondArgument);
        COperation* operation = AddOperation(design_->s->GetOnExit(), u"Set", x_, method);
        if (method != 3)
            operation->SetArg(0, design_->w);
        if (secondArgument)
            operation->SetArg(1, in_);
        design_->doc.SetModified(false);
        ModalScript script{On<COperationDlg>(PressOk)};
        QCOMPARE(Run(operation), int(IDOK));
        QVERIFY(script.Finished());
        QVERIFY(!design_->doc.IsModified());
    }

    // The method chosen before stays chosen when the new variable offers one of its ID; else none is
    // chosen, and OK keeps the stored method ID while the arguments are cleared.
    void aNewVariableKeepsTheMethodOfTheSameID_data() {
        QTest::addColumn<QString>("firstVariable");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("shownMethod");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("storedMethod");
        QTest::addColumn<QString>("argument0");
        const auto addRow = [](const char* name, const char* firstVariable, const char* method,
                               const char* variable, const char* shownMethod, const QStringList& rows,
                               int storedMethod, const char* argument0) {
            QTest::newRow(name) << QString(firstVariable) << QString(method) << QString(variable)
                                << QString(shownMethod) << rows << storedMethod << QString(argument0);
        };
        addRow("offered", "V", "= Arg0 + Arg1", "X", "= Arg0 + Arg1", {"Arg0:10000", "Arg1:10001"}, 2, "W");
        addRow("not offered", "V", "= Arg0", "Out", "", {}, 1, "");
        addRow("offered though not the stored ID", "Out", "Pair(Arg0, Arg2)", "X", "Pair(Arg0, Arg2)",
               {"Arg0:10000", "Arg2:10002"}, 5, "W");
    }
    void aNewVariableKeepsTheMethodOfTheSameID() {
        QFETCH(QString, firstVariable);
        QFETCH(QString, method);
        QFETCH(QString, variable);
        QFETCH(QString, shownMethod);
        QFETCH(QStringList, rows);
        QFETCH(int, storedMethod);
        QFETCH(QString, argument0);
        out_->RemoveMethod(design_->assign);
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            Choose(Box(editor, IDC_OPERATION_VARIABLE), firstVariable);
            Choose(Box(editor, IDC_OPERATION_METHOD), method);
            Choose(Box(editor, IDC_OPERATION_VARIABLE), variable);
            QCOMPARE(Box(editor, IDC_OPERATION_METHOD)->currentText(), shownMethod);
            QCOMPARE(ArgumentRows(editor), rows);
            PressOk(editor);
        })};
        QCOMPARE(Run(Operation()), int(IDOK));
        QVERIFY(script.Finished());
        QCOMPARE(Name(Operation()->GetVariable()), variable);
        QCOMPARE(Operation()->GetMethodID(), storedMethod);
        QCOMPARE(Name(Operation()->GetArg(0)), argument0);
    }

    void aNewOperationOpensEmpty() {
        auto* operation = new COperation(design_->s->GetOnExit());
        design_->s->GetOnExit()->AddOperation(operation);
        ModalScript script{On<COperationDlg>([&](COperationDlg& editor) {
            QCOMPARE(Box(editor, IDC_OPERATION_VARIABLE)->currentIndex(), -1);
            QCOMPARE(Box(editor, IDC_OPERATION_METHOD)->count(), 0);
            QCOMPARE(ArgumentRows(editor), QStringList{});
            Choose(Box(editor, IDC_OPERATION_VARIABLE), QStringLiteral("W"));
            QCOMPARE(Box(editor, IDC_OPERATION_METHOD)->count(), 3);
            QCOMPARE(Box(editor, IDC_OPERATION_METHOD)->currentIndex(), -1);
            PressOk(editor);
        })};
        QCOMPARE(Run(operation), int(IDOK));
        QVERIFY(script.Finished());
        QCOMPARE(operation->GetVariable(), design_->w);
        QCOMPARE(operation->GetMethodID(), 0);
    }

    void cancelWritesNothingAndLeavesNoRowBehind() {
        COperationDlg editor;
        editor.SetOperation(Operation());
        ModalScript script{On<COperationDlg>([&](COperationDlg& opened) {
            QTest::keyClicks(opened.Control<QLineEdit>(IDC_NAME), QStringLiteral("x"));
            Choose(Box(opened, IDC_OPERATION_METHOD), QStringLiteral("= Arg0 + Arg1"));
            Choose(Box(opened, IDC_OPERATION_METHOD), QStringLiteral("Toggle()"));
            Choose(Box(opened, IDC_OPERATION_METHOD), QStringLiteral("= Arg0 + Arg1"));
            Choose(ArgumentBox(opened, 1), QStringLiteral("In"));
            PressCancel(opened);
        })};
        QCOMPARE(editor.DoModal(), int(IDCANCEL));
        QVERIFY(script.Finished());
        for (int index = 0; index < COperation::kArgCount; ++index)
            QCOMPARE(editor.GetDlgItem(IDC_FIRST_ARGUMENT + index), nullptr);
        QCOMPARE(Operation()->GetMethodID(), 1);
        QCOMPARE(Operation()->GetName(), u"Op");
        QVERIFY(!design_->doc.IsModified());
    }

    void typedNameAndCommentAreWrittenOnOk() {
        ModalScript script{On<COperationDlg>([](COperationDlg& editor) {
            Retype(editor.Control<QLineEdit>(IDC_NAME), QStringLiteral("Copy"));
            QTest::keyClicks(editor.Control<QLineEdit>(IDC_COMMENT), QStringLiteral("W into V"));
            PressOk(editor);
        })};
        Run(Operation());
        QVERIFY(script.Finished());
        QCOMPARE(Operation()->GetName(), u"Copy");
        QCOMPARE(Operation()->GetComment(), u"W into V");
        QCOMPARE(Operation()->GetArg(0), design_->w);
    }

private:
    COperation* Operation() const { return design_->op; }
    int Run(COperation* operation) {
        COperationDlg editor;
        editor.SetOperation(operation);
        return editor.DoModal();
    }

    std::unique_ptr<DesignFixture> design_;
    CVariable* x_ = nullptr;
    CVariable* out_ = nullptr;
    CVariable* in_ = nullptr;
};

QTEST_MAIN(OperationDlgTest)
#include "OperationDlgTest.moc"
