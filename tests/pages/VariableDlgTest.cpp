// The variable page: timer and initial value besides name and comment, with the variable's methods
// and the objects that refer to it.
#include <QComboBox>
#include <QtTest>
#include <memory>

#include "pages/VariableDlg.h"
#include "shell/QtText.h"
#include "support/PageTesting.h"
#include "support/RecordingHost.h"

using kv::test::NameNotices;
using kv::test::RecordNameChanged;
using kv::test::Retype;

namespace {

const QString kNotAnInteger = QStringLiteral("Enter an integer.");
const QString kOutOfRange = QStringLiteral("Enter an integer between -32768 and 32767.");

}  // namespace

class VariableDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with the page on a shown main window over the fixture's design, not attached.
    void init() {
        NameNotices().clear();
        host_ = std::make_unique<kv::test::RecordingHost>();
        design_ = std::make_unique<kv::test::DesignFixture>();
        mainWindow_ = std::make_unique<QWidget>();
        mainWindow_->resize(800, 600);
        page_ = new CVariableDlg(mainWindow_.get());
        QVERIFY(page_->Create());
        page_->MoveWindow(QRect(0, 0, 600, 500));
        page_->show();
        mainWindow_->show();
        QVERIFY(QTest::qWaitForWindowActive(mainWindow_.get()));
    }
    void cleanup() {
        mainWindow_.reset();
        design_.reset();
        host_.reset();
    }

    void theTimerRowFollowsTheSubCode_data() {
        QTest::addColumn<int>("subId");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("no timer") << 31 << 0 << "Variable (no timer)";
        QTest::newRow("1 ms") << 0 << 1 << "decrement each 1ms";
        QTest::newRow("10 ms") << 1 << 2 << "decrement each 10ms";
        QTest::newRow("100 ms") << 2 << 3 << "decrement each 100ms";
        QTest::newRow("1 s") << 3 << 4 << "decrement each 1s";
        QTest::newRow("10 s") << 4 << 5 << "decrement each 10s";
        QTest::newRow("not offered") << 17 << -1 << "";
    }
    void theTimerRowFollowsTheSubCode() {
        QFETCH(int, subId);
        QFETCH(int, row);
        QFETCH(QString, text);
        design_->v->SetSubID(subId);
        design_->doc.SetModified(false);
        page_->SetObject(design_->v, RecordNameChanged);
        QCOMPARE(Timer()->currentIndex(), row);
        QCOMPARE(Timer()->currentText(), text);
        page_->ApplyChanges();
        QCOMPARE(design_->v->GetSubID(), subId);
        QVERIFY(!design_->doc.IsModified());
    }

    // The user steps down the closed combo with the arrow key from "no timer".
    void theChosenRowGivesTheSubCode_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("subId");
        QTest::newRow("no timer") << 0 << 31;
        QTest::newRow("1 ms") << 1 << 0;
        QTest::newRow("10 ms") << 2 << 1;
        QTest::newRow("100 ms") << 3 << 2;
        QTest::newRow("1 s") << 4 << 3;
        QTest::newRow("10 s") << 5 << 4;
    }
    void theChosenRowGivesTheSubCode() {
        QFETCH(int, row);
        QFETCH(int, subId);
        CVariable* fresh = design_->doc.NewVariable();
        design_->doc.SetModified(false);
        page_->SetObject(fresh, RecordNameChanged);
        QCOMPARE(Timer()->currentText(), QStringLiteral("Variable (no timer)"));
        QCOMPARE(Edit(IDC_VALUE)->text(), QStringLiteral("0"));
        Timer()->setFocus();
        for (int i = 0; i < row; ++i) QTest::keyClick(Timer(), Qt::Key_Down);
        QCOMPARE(Timer()->currentIndex(), row);
        QCOMPARE(fresh->GetSubID(), CVariable::kNoTimer);

        page_->ApplyChanges();
        QCOMPARE(fresh->GetSubID(), subId);
        QCOMPARE(design_->doc.IsModified(), subId != CVariable::kNoTimer);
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
        design_->v->SetValue(stored);
        design_->doc.SetModified(false);
        page_->SetObject(design_->v, RecordNameChanged);
        QCOMPARE(Edit(IDC_VALUE)->text(), QString::number(stored));
        if (retype)
            Retype(Edit(IDC_VALUE), typed);
        QVERIFY(host_->messages.empty());

        page_->ApplyChanges();
        QVERIFY(!page_->IsAttached());
        QCOMPARE(design_->v->GetValue(), value);
        QCOMPARE(design_->doc.IsModified(), value != stored);
        if (message.isEmpty()) {
            QVERIFY(host_->messages.empty());
        } else {
            QCOMPARE(host_->messages.size(), std::size_t{1});
            QCOMPARE(kv::ToQString(host_->messages[0].text), message);
            QCOMPARE(host_->messages[0].icon, kv::MessageIcon::Exclamation);
        }
    }

    // A keystroke in the name never checks the value: no message, and the focus stays in the name.
    void aBadValueLetsTheNameBeTyped() {
        page_->SetObject(design_->v, RecordNameChanged);
        Retype(Edit(IDC_VALUE), QString());
        Edit(IDC_NAME)->setFocus();
        Retype(Edit(IDC_NAME), QStringLiteral("Count"));
        QVERIFY(host_->messages.empty());
        QVERIFY(Edit(IDC_NAME)->hasFocus());
        QCOMPARE(Edit(IDC_NAME)->text(), QStringLiteral("Count"));
        QCOMPARE(NameNotices().size(), std::size_t{5});
        QCOMPARE(NameNotices().back().name, u"Count");

        Timer()->setCurrentIndex(2);
        page_->ApplyChanges();
        QCOMPARE(host_->messages.size(), std::size_t{1});
        QCOMPARE(kv::ToQString(host_->messages[0].text), kNotAnInteger);
        QCOMPARE(design_->v->GetName(), u"Count");
        QCOMPARE(design_->v->GetSubID(), 1);
        QCOMPARE(design_->v->GetValue(), 0);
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
        CVariable* variable = targetHasMethods ? design_->v : bare.NewVariable();
        page_->SetObject(variable, RecordNameChanged);
        QCOMPARE(kv::test::Lines(Box(IDC_METHODS)), lines);
        QVERIFY(Box(IDC_METHODS)->isReadOnly());
        page_->ApplyChanges();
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
        CVariable* fresh = kv::test::AddVariable(design_->doc, u"X");
        const QStringList paths = kv::test::AddReferences(*design_, fresh, uses);
        page_->SetObject(fresh, RecordNameChanged);
        QCOMPARE(kv::test::Lines(Box(IDC_REFERENCES)), paths);
        page_->ApplyChanges();
        QVERIFY(!design_->doc.IsModified());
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
        design_->v->SetSubID(subId);
        design_->v->SetValue(value);
        design_->v->SetComment(kv::FromQString(comment));
        design_->doc.SetModified(false);
        page_->SetObject(design_->v, RecordNameChanged);
        page_->ApplyChanges();
        QVERIFY(!design_->doc.IsModified());
        QVERIFY(host_->messages.empty());
        QCOMPARE(design_->v->GetSubID(), subId);
    }

    void wideningStretchesTheCommentAndTheReferences() {
        page_->SetObject(design_->v, RecordNameChanged);
        const QRect name = Geometry(IDC_NAME);
        const QRect timer = Geometry(IDC_TIMER);
        const QRect value = Geometry(IDC_VALUE);
        const QRect methods = Geometry(IDC_METHODS);
        const QRect comment = Geometry(IDC_COMMENT);
        page_->MoveWindow(QRect(0, 0, 1000, 700));
        const QRect client = page_->ClientRect();
        const int right = client.x() + client.width() - 7;
        const int bottom = client.y() + client.height() - 7;

        QCOMPARE(Geometry(IDC_NAME), name);
        QCOMPARE(Geometry(IDC_TIMER), timer);
        QCOMPARE(Geometry(IDC_VALUE), value);
        QCOMPARE(Geometry(IDC_COMMENT).left(), comment.left());
        QCOMPARE(Geometry(IDC_COMMENT).x() + Geometry(IDC_COMMENT).width(), right);
        const QRect newMethods = Geometry(IDC_METHODS);
        QCOMPARE(newMethods.left(), client.left() + 7);
        QCOMPARE(newMethods.width(), methods.width());
        QCOMPARE(newMethods.top(), methods.top());
        QCOMPARE(newMethods.y() + newMethods.height(), bottom);
        const QRect references = Geometry(IDC_REFERENCES);
        QCOMPARE(references.left(), newMethods.x() + newMethods.width() + 7);
        QCOMPARE(references.x() + references.width(), right);
        QCOMPARE(references.top(), newMethods.top());
        QCOMPARE(references.y() + references.height(), bottom);
        page_->ApplyChanges();
    }

private:
    QLineEdit* Edit(unsigned id) const { return page_->Control<QLineEdit>(id); }
    QComboBox* Timer() const { return page_->Control<QComboBox>(IDC_TIMER); }
    QPlainTextEdit* Box(unsigned id) const { return page_->Control<QPlainTextEdit>(id); }
    QRect Geometry(unsigned id) const { return page_->GetDlgItem(id)->geometry(); }

    std::unique_ptr<kv::test::RecordingHost> host_;
    std::unique_ptr<kv::test::DesignFixture> design_;
    std::unique_ptr<QWidget> mainWindow_;
    CVariableDlg* page_ = nullptr;  // owned by the main window
};

QTEST_MAIN(VariableDlgTest)
#include "VariableDlgTest.moc"
