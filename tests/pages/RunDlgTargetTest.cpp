// The Run and Debug page in target mode, against a simulated target on a pseudo-terminal that runs the
// real interpreter: what the page sends and in which order, the worked example over the line, run and
// pause, and the target's refusals.
#include <QtTest>
#include <chrono>

#include "pages/PageFactory.h"
#include "res/Strings.h"
#include "shell/DialogBuilder.h"
#include "shell/KorvandelDlg.h"
#include "stateprog/Run.h"
#include "support/BlinkDesign.h"
#include "support/InterpreterProgram.h"
#include "support/RecordingHost.h"
#include "support/RunPage.h"
#include "support/ScopedTargetInterface.h"
#include "support/ScratchDir.h"
#include "support/SimulatedTarget.h"

using namespace std::chrono_literals;
using kv::test::BlinkDesign;
using kv::test::Fault;
using kv::test::RunPage;
using kv::test::ValueText;

namespace {

enum Row { kLamp, kDelay, kZero, kPeriod, kBlink };

// The target sits on COM7, which the profile store maps to the simulated target's line.
constexpr int kCom7 = 7;
// One read of every row of the blink example: four variables, one machine.
const std::string kReadRows = "EEEEF";
// Long enough that a busy machine never makes the link send a frame twice.
constexpr kv::LinkTiming kTiming{.tries = 3, .replyTimeout = 2000ms};

// A blink design whose run control talks to the simulated target.
struct TargetSession {
    TargetSession() {
        store.WriteStore("[Ports]\nCOM7=" + target.DevicePath() + "\n");
        design.doc.GetRun().GetLink().SetTiming(kTiming);
    }
    std::string Letters() { return target.SettledLog().letters; }

    kv::test::RecordingHost host;
    kv::test::ScratchProfileStore store;
    kv::test::ScopedTargetInterface targetInterface{kCom7};
    kv::test::InterpreterProgram program;
    kv::test::SimulatedTarget target{&program};
    BlinkDesign design;
};

}  // namespace

class RunDlgTargetTest : public QObject {
    Q_OBJECT

private slots:
    void attachRestartsReadsUploadsAndReadsAgain() {
        TargetSession session;
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        QCOMPARE(session.Letters(), "AG" + kReadRows + "HKNNLMG" + kReadRows);
        QCOMPARE(run.Column(1), (QStringList{ValueText(0), ValueText(5), ValueText(0), ValueText(5), "Off"}));
        QVERIFY(session.host.progress.open);
        QVERIFY(session.host.progress.closed);
        QVERIFY(session.host.messages.empty());
    }

    void theWorkedExampleRunsOnTheTargetThroughTheSingleStepButton() {
        TargetSession session;
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        session.target.ClearLog();
        for (int step = 1; step <= 5; ++step) {
            run.Click(IDC_STEP_100MS);
            QCOMPARE(run.Cell(kDelay, 1), ValueText(5 - step));
        }
        QCOMPARE(run.Cell(kBlink, 1), QStringLiteral("Off"));
        run.Click(IDC_STEP_100MS);
        QCOMPARE(run.Cell(kLamp, 1), ValueText(1));
        QCOMPARE(run.Cell(kDelay, 1), ValueText(4));
        QCOMPARE(run.Cell(kBlink, 1), QStringLiteral("On"));
        std::string expected;
        for (int step = 0; step < 6; ++step) expected += "J" + kReadRows;
        QCOMPARE(session.Letters(), expected);
    }

    void runningTheTargetOnlyWatchesIt() {
        TargetSession session;
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        session.target.ClearLog();
        run.Click(IDC_RUN_PAUSE);
        QCOMPARE(run.page->TimerInterval(), CRunDlg::kTargetInterval);
        QVERIFY(session.target.IsRunning());
        session.target.AdvanceTime(300);
        QStringList shown;
        for (int tick = 1; tick <= 3; ++tick) {
            run.Tick(CRunDlg::kTargetInterval);
            shown << IconPicture(run.page->GetDlgItem(IDC_RUN_STATE));
        }
        // Every second tick of 100 ms changes the picture.
        QCOMPARE(shown, (QStringList{"app.png", "app.png", "running.png"}));
        QCOMPARE(run.Cell(kDelay, 1), ValueText(2));
        run.Click(IDC_RUN_PAUSE);
        QVERIFY(!session.target.IsRunning());
        QCOMPARE(session.Letters(), "I" + kReadRows + kReadRows + kReadRows + "H" + kReadRows);
    }

    void restartRestartsWithoutUploading() {
        TargetSession session;
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_STEP_100MS);
        session.target.ClearLog();
        run.Click(IDC_RESTART);
        QCOMPARE(session.Letters(), "AG" + kReadRows);
        QCOMPARE(run.Cell(kDelay, 1), ValueText(5));
    }

    void aFailedUploadIsReportedAndTheAttachFails() {
        TargetSession session;
        session.target.InjectFault('K', Fault::Refuse, kv::test::kAlways);
        RunPage run(session.design.doc);
        QVERIFY(!run.Attach());
        QCOMPARE(session.host.messages.size(), size_t(1));
        QCOMPARE(session.host.messages[0].text, Text(u"Upload error"));
        QCOMPARE(session.host.messages[0].icon, kv::MessageIcon::Exclamation);
        QCOMPARE(run.List()->GetItemCount(), 5);
    }

    void aRefusedStateIsReported() {
        TargetSession session;
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Show();
        session.target.InjectFault('O', Fault::Refuse, kv::test::kAlways);
        run.Key(kBlink, Qt::Key_F4);
        QAbstractItemView* popup = run.StateEditor()->view();
        QTRY_VERIFY(popup->isVisible());
        popup->setCurrentIndex(popup->model()->index(1, 0));
        QTest::keyClick(popup, Qt::Key_Return);
        QCOMPARE(session.host.messages.size(), size_t(1));
        QCOMPARE(session.host.messages[0].text, Text(u"Command not supported by the target"));
        QCOMPARE(session.host.messages[0].icon, kv::MessageIcon::Information);
        QCOMPARE(run.Cell(kBlink, 1), QStringLiteral("Off"));
    }

    void theMainWindowShowsTheExampleOnTheTarget() {
        TargetSession session;
        CKorvandelDlg window;
        window.SetPageFactory(&CreatePage);
        CStateDoc* doc = window.GetDoc();
        QVERIFY(doc->Load(kv::FromUtf8(KV_SOURCE_DIR "/examples/TrafficLight.kvd")));
        doc->GetRun().GetLink().SetTiming(kTiming);
        QVERIFY(window.Create());
        QVERIFY(window.SelectObject(&doc->GetRun(), false));
        QCoreApplication::sendPostedEvents();
        QVERIFY(dynamic_cast<CRunDlg*>(window.CurrentPage()));
        QVERIFY(session.host.messages.empty());
        window.ShowPage(nullptr);
    }
};

QTEST_MAIN(RunDlgTargetTest)
#include "RunDlgTargetTest.moc"
