// The variable page: timer and initial value besides name and comment, with the variable's methods
// and the objects that refer to it.
#include <QComboBox>
#include <QtTest>
#include <iterator>
#include <memory>

#include "pages/VariableDlg.h"
#include "shell/QtText.h"
#include "support/PageTesting.h"

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

namespace {

const QString kNotAnInteger = QStringLiteral("Enter an integer.");
const QString kOutOfRange = QStringLiteral("Enter an integer between -32768 and 32767.");

// The rows of the timer combo, in its order: the sub-code each stands for, and its text.
struct TimerRow {
    const char* name;
    int subId;
    const char* text;
};
const TimerRow kTimerRows[] = {
    {"no timer", 31, "Variable (no timer)"}, {"1 ms", 0, "decrement each 1ms"},
    {"10 ms", 1, "decrement each 10ms"},     {"100 ms", 2, "decrement each 100ms"},
    {"1 s", 3, "decrement each 1s"},         {"10 s", 4, "decrement each 10s"},
};

}  // namespace

class VariableDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the page on a shown main window over the fixture's design, not attached.
    void init() {
        on_ = std::make_unique<kv::test::PageOnMainWindow<CVariableDlg>>();
        QVERIFY(on_->Open(QSize(600, 500)));
    }
    void cleanup() { on_.reset(); }

    void theTimerRowFollowsTheSubCode_data() {
        QTest::addColumn<int>("subId");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        for (int row = 0; row < int(std::size(kTimerRows)); ++row)
            QTest::newRow(kTimerRows[row].name)
                << kTimerRows[row].subId << row << QString(kTimerRows[row].text);
        QTest::newRow("not offered") << 17 << -1 << "";
    }
    void theTimerRowFollowsTheSubCode() {
        QFETCH(int, subId);
        QFETCH(int, row);
        QFETCH(QString, text);
        on_->design.v->SetSubID(subId);
        on_->design.doc.SetModified(false);
        on_->page->SetObject(on_->design.v, RecordNameChanged);
        QCOMPARE(Timer()->currentIndex(), row);
        QCOMPARE(Timer()->currentText(), text);
        on_->page->ApplyChanges();
        QCOMPARE(on_->design.v->GetSubID(), subId);
        QVERIFY(!on_->design.doc.IsModified());
    }

    // The user steps down the closed combo with the arrow key from "no timer".
    void theChosenRowGivesTheSubCode_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("subId");
        for (int row = 0; row < int(std::size(kTimerRows)); ++row)
            QTest::newRow(kTimerRows[row].name) << row << kTimerRows[row].subId;
    }
    void theChosenRowGivesTheSubCode() {
        QFETCH(int, row);
        QFETCH(int, subId);
        CVariable* fresh = on_->design.doc.NewVariable();
        on_->design.doc.SetModified(false);
        on_->page->SetObject(fresh, RecordNameChanged);
        QCOMPARE(Timer()->currentText(), QStringLiteral("Variable (no timer)"));
        QCOMPARE(Edit(IDC_VALUE)->text(), QStringLiteral("0"));
        Timer()->setFocus();
        for (int i = 0; i < row; ++i) QTest::keyClick(Timer(), Qt::Key_Down);
        QCOMPARE(Timer()->currentIndex(), row);
        QCOMPARE(fresh->GetSubID(), CVariable::kNoTimer);

        on_->page->ApplyChanges();
        QCOMPARE(fresh->GetSubID(), subId);
        QCOMPARE(on_->design.doc.IsModified(), subId != CVariable::kNoTimer);
    }

    void initialValuesAreCheckedWhenThePageIsLeft_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("retype");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("largest") << 0 << true << "32767" << 32767 << "";
        QTest::newRow("one above") << 5 << true << "32768" << 5 << kOutOfRange;
        QTest::newRow("far above") << 5 << true << "4000000000" << 5 << kOutOfRange;
        QTest::newRow("empty") << 5 << true << "" << 5 << kNotAnInteger;
        QTest::newRow("smallest, kept") << -32768 << false << "" << -32768 << "";
        QTest::newRow("no sign typed") << 0 << true << "-12" << 12 << "";
    }
    void initialValuesAreCheckedWhenThePageIsLeft() {
        QFETCH(int, stored);
        QFETCH(bool, retype);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, message);
        on_->design.v->SetValue(stored);
        on_->design.doc.SetModified(false);
        on_->page->SetObject(on_->design.v, RecordNameChanged);
        QCOMPARE(Edit(IDC_VALUE)->text(), QString::number(stored));
        if (retype)
            Retype(Edit(IDC_VALUE), typed);
        QVERIFY(on_->host.messages.empty());

        on_->page->ApplyChanges();
        QVERIFY(!on_->page->IsAttached());
        QCOMPARE(on_->design.v->GetValue(), value);
        QCOMPARE(on_->design.doc.IsModified(), value != stored);
        if (message.isEmpty()) {
            QVERIFY(on_->host.messages.empty());
        } else {
            QCOMPARE(on_->host.messages.size(), std::size_t{1});
            QCOMPARE(kv::ToQString(on_->host.messages[0].text), message);
            QCOMPARE(on_->host.messages[0].icon, kv::MessageIcon::Exclamation);
        }
    }

    // A keystroke in the name never checks the value: no message, and the focus stays in the name.
    void aBadValueLetsTheNameBeTyped() {
        on_->page->SetObject(on_->design.v, RecordNameChanged);
        Retype(Edit(IDC_VALUE), QString());
        Edit(IDC_NAME)->setFocus();
        Retype(Edit(IDC_NAME), QStringLiteral("Count"));
        QVERIFY(on_->host.messages.empty());
        QVERIFY(Edit(IDC_NAME)->hasFocus());
        QCOMPARE(Edit(IDC_NAME)->text(), QStringLiteral("Count"));
        QCOMPARE(NameNotices().size(), std::size_t{5});
        QCOMPARE(NameNotices().back().name, u"Count");

        Timer()->setCurrentIndex(2);
        on_->page->ApplyChanges();
        QCOMPARE(on_->host.messages.size(), std::size_t{1});
        QCOMPARE(kv::ToQString(on_->host.messages[0].text), kNotAnInteger);
        QCOMPARE(on_->design.v->GetName(), u"Count");
        QCOMPARE(on_->design.v->GetSubID(), 1);
        QCOMPARE(on_->design.v->GetValue(), 0);
    }

    void theMethodsAreListed_data() {
        QTest::addColumn<bool>("targetHasMethods");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("the fixture's methods")
            << true << QStringList{"NewValue = Arg0", "NewValue = Arg0 + Arg1", "Toggle()"};
        QTest::newRow("none") << false << QStringList{"No methods defined"};
    }
    void theMethodsAreListed() {
        QFETCH(bool, targetHasMethods);
        QFETCH(QStringList, lines);
        CStateDoc bare;
        CVariable* variable = targetHasMethods ? on_->design.v : bare.NewVariable();
        on_->page->SetObject(variable, RecordNameChanged);
        QCOMPARE(kv::test::Lines(Box(IDC_METHODS)), lines);
        QVERIFY(Box(IDC_METHODS)->isReadOnly());
        on_->page->ApplyChanges();
    }

    void theReferringObjectsAreListed_data() {
        QTest::addColumn<int>("uses");
        QTest::newRow("nothing") << int(kv::test::kUnused);
        QTest::newRow("operation variable") << int(kv::test::kOperationVariable);
        QTest::newRow("operation argument") << int(kv::test::kOperationArgument);
        QTest::newRow("comparison operand") << int(kv::test::kComparisonOperand);
        QTest::newRow("all three") << int(kv::test::kOperationVariable | kv::test::kOperationArgument |
                                          kv::test::kComparisonOperand);
    }
    void theReferringObjectsAreListed() {
        QFETCH(int, uses);
        CVariable* fresh = kv::test::AddVariable(on_->design.doc, u"X");
        const QStringList paths = kv::test::AddReferences(on_->design, fresh, uses);
        on_->page->SetObject(fresh, RecordNameChanged);
        QCOMPARE(kv::test::Lines(Box(IDC_REFERENCES)), paths);
        on_->page->ApplyChanges();
        QVERIFY(!on_->design.doc.IsModified());
    }

    void leavingWithoutAChangeMarksNothing_data() {
        QTest::addColumn<int>("subId");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("comment");
        QTest::newRow("plain") << 31 << 0 << "";
        QTest::newRow("timer and negative value") << 4 << -5 << "counts down";
        QTest::newRow("sub-code not offered") << 30 << 7 << "";
        QTest::newRow("comment of two lines") << 2 << 1 << "a\r\nb";
    }
    void leavingWithoutAChangeMarksNothing() {
        QFETCH(int, subId);
        QFETCH(int, value);
        QFETCH(QString, comment);
        on_->design.v->SetSubID(subId);
        on_->design.v->SetValue(value);
        on_->design.v->SetComment(kv::FromQString(comment));
        on_->design.doc.SetModified(false);
        on_->page->SetObject(on_->design.v, RecordNameChanged);
        on_->page->ApplyChanges();
        QVERIFY(!on_->design.doc.IsModified());
        QVERIFY(on_->host.messages.empty());
        QCOMPARE(on_->design.v->GetSubID(), subId);
    }

    void wideningStretchesTheCommentAndTheReferences() {
        on_->page->SetObject(on_->design.v, RecordNameChanged);
        const QRect name = Geometry(IDC_NAME);
        const QRect timer = Geometry(IDC_TIMER);
        const QRect value = Geometry(IDC_VALUE);
        const QRect methods = Geometry(IDC_METHODS);
        const QRect comment = Geometry(IDC_COMMENT);
        on_->page->MoveWindow(QRect(0, 0, 1000, 700));
        const QRect client = on_->page->ClientRect();

        QCOMPARE(Geometry(IDC_NAME), name);
        QCOMPARE(Geometry(IDC_TIMER), timer);
        QCOMPARE(Geometry(IDC_VALUE), value);
        QCOMPARE(Geometry(IDC_COMMENT).left(), comment.left());
        QCOMPARE(client.right() - Geometry(IDC_COMMENT).right(), 7);
        kv::test::VerifyMethodsAndReferencesLayout(*on_->page, methods);
        on_->page->ApplyChanges();
    }

private:
    QLineEdit* Edit(unsigned id) const { return on_->page->Control<QLineEdit>(id); }
    QComboBox* Timer() const { return on_->page->Control<QComboBox>(IDC_TIMER); }
    QPlainTextEdit* Box(unsigned id) const { return on_->page->Control<QPlainTextEdit>(id); }
    QRect Geometry(unsigned id) const { return on_->page->GetDlgItem(id)->geometry(); }

    std::unique_ptr<kv::test::PageOnMainWindow<CVariableDlg>> on_;
};

QTEST_MAIN(VariableDlgTest)
#include "VariableDlgTest.moc"
