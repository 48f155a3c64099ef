// The value editor, and with it the modal dialog base: OK validates and stays open on a bad field,
// Esc and the close box cancel, Enter goes to the focused button or else to OK.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "pages/ValueDlg.h"
#include "support/ModalScript.h"
#include "support/RecordingHost.h"

namespace {

// Opens the dialog on `initial`, lets `work` act on it as the user would, and returns what DoModal
// answered.
int RunValueDialog(CValueDlg& dialog, int initial, const std::function<void(CValueDlg&)>& work) {
    dialog.SetValue(initial);
    const kv::test::ModalScript script{kv::test::On<CValueDlg>([&](CValueDlg& opened) {
        QVERIFY(QTest::qWaitForWindowExposed(&opened));
        work(opened);
    })};
    return dialog.DoModal();
}

QLineEdit* ValueEdit(CValueDlg& dialog) {
    return dialog.Control<QLineEdit>(IDC_VALUE);
}

void Retype(CValueDlg& dialog, const QString& text) {
    ValueEdit(dialog)->setText(text);
}

}  // namespace

class ValueDlgTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheValueWithTheFirstCharacterSelected() {
        CValueDlg dialog;
        RunValueDialog(dialog, -42, [](CValueDlg& opened) {
            QCOMPARE(ValueEdit(opened)->text(), QStringLiteral("-42"));
            QCOMPARE(ValueEdit(opened)->selectedText(), QStringLiteral("-"));
            QCOMPARE(opened.focusWidget(), ValueEdit(opened));
            opened.OnCancel();
        });
    }

    void okChecksTheNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("largest") << "32767" << int(IDOK) << 32767 << "";
        QTest::newRow("smallest") << "-32768" << int(IDOK) << -32768 << "";
        QTest::newRow("blanks around") << " 12 " << int(IDOK) << 12 << "";
        QTest::newRow("one above") << "32768" << int(IDCANCEL) << 0
                                   << "Enter an integer between -32768 and 32767.";
        QTest::newRow("one below") << "-32769" << int(IDCANCEL) << 0
                                   << "Enter an integer between -32768 and 32767.";
        QTest::newRow("empty") << "" << int(IDCANCEL) << 0 << "Enter an integer.";
        QTest::newRow("not a number") << "12abc" << int(IDCANCEL) << 0 << "Enter an integer.";
    }
    void okChecksTheNumber() {
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(int, value);
        QFETCH(QString, message);
        kv::test::RecordingHost host;
        CValueDlg dialog;
        bool stayedOpen = false;
        const int answer = RunValueDialog(dialog, 0, [&](CValueDlg& opened) {
            Retype(opened, typed);
            opened.Control<QPushButton>(IDOK)->click();
            stayedOpen = opened.IsRunning();
            if (stayedOpen) {
                QCOMPARE(QApplication::focusWidget(), ValueEdit(opened));
                opened.OnCancel();
            }
        });
        QCOMPARE(answer, result);
        QCOMPARE(stayedOpen, !message.isEmpty());
        if (message.isEmpty()) {
            QCOMPARE(dialog.GetValue(), value);
            QVERIFY(host.messages.empty());
        } else {
            QCOMPARE(host.messages.size(), size_t(1));
            QCOMPARE(host.messages[0].text, kv::FromUtf8(message.toStdString()));
            QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
        }
    }

    void theKeyboardTypesDigitsOnly() {
        CValueDlg dialog;
        RunValueDialog(dialog, 7, [](CValueDlg& opened) {
            ValueEdit(opened)->selectAll();
            QTest::keyClicks(ValueEdit(opened), QStringLiteral("-1a2 3"));
            QCOMPARE(ValueEdit(opened)->text(), QStringLiteral("123"));
            opened.OnCancel();
        });
    }

    void keysEndTheDialog_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("focusOnCancel");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter in the field is OK") << int(Qt::Key_Return) << false << int(IDOK);
        QTest::newRow("keypad Enter is OK") << int(Qt::Key_Enter) << false << int(IDOK);
        QTest::newRow("Enter on Cancel cancels") << int(Qt::Key_Return) << true << int(IDCANCEL);
        QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << false << int(IDCANCEL);
    }
    void keysEndTheDialog() {
        QFETCH(int, key);
        QFETCH(bool, focusOnCancel);
        QFETCH(int, result);
        CValueDlg dialog;
        const int answer = RunValueDialog(dialog, 5, [&](CValueDlg& opened) {
            Retype(opened, QStringLiteral("9"));
            QWidget* target = ValueEdit(opened);
            if (focusOnCancel) {
                target = opened.GetDlgItem(IDCANCEL);
                target->setFocus();
            }
            QTest::keyClick(target, Qt::Key(key));
        });
        QCOMPARE(answer, result);
        QCOMPARE(dialog.GetValue(), result == IDOK ? 9 : 5);
    }

    void theCloseBoxCancelsWithoutChecking() {
        kv::test::RecordingHost host;
        CValueDlg dialog;
        const int answer = RunValueDialog(dialog, 5, [](CValueDlg& opened) {
            Retype(opened, QStringLiteral("junk"));
            opened.close();
        });
        QCOMPARE(answer, int(IDCANCEL));
        QCOMPARE(dialog.GetValue(), 5);
        QVERIFY(host.messages.empty());
    }

    void altAndTheMarkedLetterMoveToTheField() {
        CValueDlg dialog;
        RunValueDialog(dialog, 0, [](CValueDlg& opened) {
            opened.GetDlgItem(IDOK)->setFocus();
            opened.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&opened));
            QTest::keyClick(&opened, Qt::Key_V, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), ValueEdit(opened));
            opened.OnCancel();
        });
    }

    void theRealLoopEndsOnOk() {
        CValueDlg dialog;
        dialog.SetValue(3);
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.Control<QPushButton>(IDOK)->click(); });
        QCOMPARE(dialog.DoModal(), int(IDOK));
        QCOMPARE(dialog.GetValue(), 3);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(ValueDlgTest)
#include "ValueDlgTest.moc"
