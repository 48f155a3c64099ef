// The progress window as the upload drives it.
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "link/QuorCom.h"
#include "res/Strings.h"
#include "shell/DialogBuilder.h"
#include "shell/ModalScope.h"
#include "shell/ProgressDlg.h"
#include "shell/QtUserInterface.h"
#include "support/HexBytes.h"
#include "support/SimulatedTarget.h"

namespace {

QString Line(const CProgressDlg& dialog, unsigned id) {
    return static_cast<QLabel*>(FindControl(&dialog, id))->text();
}

QProgressBar* Bar(const CProgressDlg& dialog) {
    return static_cast<QProgressBar*>(FindControl(&dialog, IDC_PROGRESS_BAR));
}

// What the progress window showed when it went away.
class ProgressSpy : public QObject {
public:
    int shown = 0;
    QString title;
    QString firstLine;
    QString lastLine;
    int value = -1;
    int maximum = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<CProgressDlg*>(watched);
        if (dialog && event->type() == QEvent::Show)
            ++shown;
        if (dialog && event->type() == QEvent::Hide) {
            title = dialog->windowTitle();
            firstLine = Line(*dialog, IDC_PROGRESS_TEXT1);
            lastLine = Line(*dialog, IDC_PROGRESS_TEXT2);
            value = Bar(*dialog)->value();
            maximum = Bar(*dialog)->maximum();
        }
        return false;
    }
};

}  // namespace

class ProgressDlgTest : public QObject {
    Q_OBJECT

private slots:
    void openingShowsTheTextsOfTheStringTable() {
        CProgressDlg dialog;
        QVERIFY(!dialog.isVisible());
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 120);
        QVERIFY(dialog.IsOpen());
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Program Upload"));
        QCOMPARE(Line(dialog, IDC_PROGRESS_TEXT1), QStringLiteral("Uploading prgram..."));
        QCOMPARE(Line(dialog, IDC_PROGRESS_TEXT2), QString());
        QCOMPARE(Bar(dialog)->minimum(), 0);
        QCOMPARE(Bar(dialog)->maximum(), 120);
        QCOMPARE(Bar(dialog)->value(), 0);
        const QRect area = dialog.screen()->availableGeometry();
        QVERIFY(qAbs(dialog.frameGeometry().center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(dialog.frameGeometry().center().y() - area.center().y()) <= 1);
    }

    void offsetsFillTheBarExactly() {
        CProgressDlg dialog;
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 37);
        for (int i = 0; i < 37; ++i) dialog.OffsetPos(1);
        QCOMPARE(dialog.GetPos(), 37);
        QCOMPARE(Bar(dialog)->value(), Bar(dialog)->maximum());
    }

    void positionsStayInTheRange() {
        CProgressDlg dialog;
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 10, 20);
        QCOMPARE(dialog.GetPos(), 10);
        dialog.OffsetPos(50);
        QCOMPARE(dialog.GetPos(), 20);
        QCOMPARE(Bar(dialog)->value(), 20);
        dialog.SetPos(-5);
        QCOMPARE(dialog.GetPos(), 10);
        QCOMPARE(Bar(dialog)->value(), 10);
        dialog.SetPos(15);
        dialog.OffsetPos(-2);
        QCOMPARE(Bar(dialog)->value(), 13);
    }

    void anEmptyRangeShowsAnEmptyBar() {
        CProgressDlg dialog;
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 0);
        dialog.OffsetPos(1);
        QCOMPARE(dialog.GetPos(), 0);
        QVERIFY(Bar(dialog)->maximum() > Bar(dialog)->minimum());
        QCOMPARE(Bar(dialog)->value(), Bar(dialog)->minimum());
    }

    void theStatusLineIsReplacedAndTheFirstLineStays() {
        CProgressDlg dialog;
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 60);
        dialog.SetStatus(IDS_ERASING_FLASH);
        QCOMPARE(Line(dialog, IDC_PROGRESS_TEXT2), QStringLiteral("Erasing flash"));
        dialog.SetStatusText(u"30 of 60 bytes");
        QCOMPARE(Line(dialog, IDC_PROGRESS_TEXT2), QStringLiteral("30 of 60 bytes"));
        dialog.SetStatus(IDS_ERASING_FLASH);
        QCOMPARE(Line(dialog, IDC_PROGRESS_TEXT2), QStringLiteral("Erasing flash"));
        QCOMPARE(Line(dialog, IDC_PROGRESS_TEXT1), QStringLiteral("Uploading prgram..."));
    }

    void theWindowOffersNoWayToStop() {
        CProgressDlg dialog;
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 10);
        auto* cancel = qobject_cast<QPushButton*>(FindControl(&dialog, IDCANCEL));
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(!cancel->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCloseEvent close;
        QCoreApplication::sendEvent(&dialog, &close);
        QVERIFY(!close.isAccepted());
        QVERIFY(dialog.isVisible());
    }

    void updatesDropPageSwitchesQueuedMeanwhile() {
        CProgressDlg dialog;
        const std::uint64_t before = ModalScope::Epoch();
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 10);
        QVERIFY(ModalScope::Epoch() != before);
        QVERIFY(!ModalScope::IsActive());
    }

    void closingEndsTheWindowAndLaterCallsDoNothing() {
        CProgressDlg dialog;
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 10);
        dialog.SetPos(4);
        dialog.Close();
        QVERIFY(!dialog.IsOpen());
        QVERIFY(!dialog.isVisible());
        dialog.SetStatusText(u"late");
        dialog.OffsetPos(3);
        dialog.Close();
        QCOMPARE(dialog.GetPos(), 4);
        QCOMPARE(Line(dialog, IDC_PROGRESS_TEXT2), QString());
    }

    void callsBeforeOpenDoNothing() {
        CProgressDlg dialog;
        dialog.SetStatus(IDS_ERASING_FLASH);
        dialog.SetPos(5);
        dialog.OffsetPos(1);
        dialog.Close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.GetPos(), 0);
        QCOMPARE(FindControl(&dialog, IDC_PROGRESS_BAR), nullptr);
    }

    void aSecondOpenStartsAfresh() {
        CProgressDlg dialog;
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 10);
        dialog.SetPos(9);
        dialog.SetStatusText(u"old");
        dialog.Close();
        dialog.Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, 50);
        QCOMPARE(dialog.GetPos(), 0);
        QCOMPARE(Bar(dialog)->value(), 0);
        QCOMPARE(Line(dialog, IDC_PROGRESS_TEXT2), QString());
        QCOMPARE(dialog.findChildren<QProgressBar*>().size(), 1);
    }

    void anUploadShowsEveryStep() {
        using namespace std::chrono_literals;
        QtUserInterface host;
        kv::IUserInterface* previous = kv::SetUserInterface(&host);
        kv::test::SimulatedTarget target;
        CQuorCom link;
        link.SetPortResolver([&target](int) { return target.DevicePath(); });
        link.SetTiming(kv::LinkTiming{5, 200ms, 100ms, 100ms});
        QVERIFY(link.Open(0, 9600));
        link.ResetOk();
        ProgressSpy spy;
        qApp->installEventFilter(&spy);
        const std::vector<std::uint8_t> image = kv::test::HexBytes(
            "21 00 04 83 42 5F 5F 00 0B 03 00 00 01 00 01 00 01 83 02 00 06 01 00 48 01 03 01 00 00 00 01 83 "
            "02 01 05 00 03 05 00 FF");
        link.Upload(static_cast<int>(image.size()), image.data());
        qApp->removeEventFilter(&spy);
        kv::SetUserInterface(previous);
        QVERIFY(link.IsOk());
        QCOMPARE(spy.shown, 1);
        QCOMPARE(spy.title, QStringLiteral("Program Upload"));
        QCOMPARE(spy.firstLine, QStringLiteral("Uploading prgram..."));
        QCOMPARE(spy.lastLine, QStringLiteral("40 of 40 bytes"));
        QCOMPARE(spy.maximum, 40);
        QCOMPARE(spy.value, 40);
    }
};

QTEST_MAIN(ProgressDlgTest)
#include "ProgressDlgTest.moc"
