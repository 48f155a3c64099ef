// The Run and Debug page in target mode, against a simulated target on a pseudo-terminal that runs the
// real interpreter: what the page sends and in which order, the worked example over the line, run and
// pause, the target's refusals, and a target that stops answering or answers wrongly.
#include <QtTest>
#include <chrono>

#include "pages/PageFactory.h"
#include "pages/ValueDlg.h"
#include "res/Strings.h"
#include "shell/DialogBuilder.h"
#include "shell/KorvandelDlg.h"
#include "stateprog/Run.h"
#include "support/BlinkDesign.h"
#include "support/ImageAssembler.h"
#include "support/InterpreterProgram.h"
#include "support/ModalScript.h"
#include "support/RecordingHost.h"
#include "support/RecordingLinkClock.h"
#include "support/RunPage.h"
#include "support/ScopedTargetInterface.h"
#include "support/ScratchDir.h"
#include "support/SimulatedTarget.h"

using namespace std::chrono_literals;
using kv::test::Backlog;
using kv::test::BlinkDesign;
using kv::test::Fault;
using kv::test::HostFrame;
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
// Where the target answers wrongly, each try is waited out: fewer and shorter ones.
constexpr kv::LinkTiming kFailingTiming{.tries = 2, .replyTimeout = 1000ms, .quietTime = 200ms};

// The blink example's values right after a restart.
QStringList InitialValues() {
    return {ValueText(0), ValueText(5), ValueText(0), ValueText(5), "Off"};
}
const QStringList kNoValues(5, QString());

// A blink design whose run control talks to the simulated target.
struct TargetSession {
    explicit TargetSession(const kv::LinkTiming& timing = kTiming) {
        store.WriteStore("[Ports]\nCOM7=" + target.DevicePath() + "\n");
        design.doc.GetRun().GetLink().SetTiming(timing);
        design.doc.GetRun().GetLink().SetClock(clock);
    }
    // Once the target has taken at least that many frames.
    std::vector<HostFrame> Frames(std::size_t atLeast = 0) { return target.SettledLog(atLeast).frames; }
    std::string Letters(std::size_t atLeast = 0) {
        std::string letters;
        for (const HostFrame& frame : Frames(atLeast)) letters += static_cast<char>(frame.command);
        return letters;
    }
    // The target stalls; the link's waits for it, which can only run out, end at once.
    void Silence() {
        target.StopAnswering();
        clock->SkipWaits(true);
    }
    void AnswerAgain(Backlog backlog) {
        clock->SkipWaits(false);
        target.ResumeAnswering(backlog);
    }
    // Exactly one message, "No response from target".
    bool ToldNoResponseOnce() const { return ToldOnce(IDS_NO_RESPONSE, kv::MessageIcon::Exclamation); }
    bool ToldOnce(unsigned text, kv::MessageIcon icon) const {
        return host.messages.size() == 1 && host.messages[0].text == LoadText(text) &&
               host.messages[0].icon == icon;
    }

    kv::test::RecordingHost host;
    kv::test::ScratchProfileStore store;
    kv::test::ScopedTargetInterface targetInterface{kCom7};
    kv::test::InterpreterProgram program;
    kv::test::SimulatedTarget target{&program};
    std::shared_ptr<kv::test::RecordingLinkClock> clock = std::make_shared<kv::test::RecordingLinkClock>();
    BlinkDesign design;
};

// One read of every row: the variables by their index, then the machine.
std::vector<HostFrame> ReadRows() {
    return {{'E', {0}}, {'E', {1}}, {'E', {2}}, {'E', {3}}, {'F', {0}}};
}

std::vector<HostFrame> Join(std::initializer_list<std::vector<HostFrame>> parts) {
    std::vector<HostFrame> frames;
    for (const std::vector<HostFrame>& part : parts) frames.insert(frames.end(), part.begin(), part.end());
    return frames;
}

std::vector<HostFrame> Repeated(const HostFrame& frame, int times) {
    return std::vector<HostFrame>(static_cast<std::size_t>(times), frame);
}

// Does what the user does for the command; an edit that opens is carried through.
void DoCommand(RunPage& run, const QString& command) {
    if (command == "run" || command == "pause") {
        run.Click(IDC_RUN_PAUSE);
    } else if (command == "step") {
        run.Click(IDC_STEP_100MS);
    } else if (command == "restart") {
        run.Click(IDC_RESTART);
    } else if (command == "value") {
        run.Key(kZero, Qt::Key_7);
        QTest::keyClick(run.ValueEditor(), Qt::Key_Return);
    } else if (command == "dialog") {
        kv::test::ModalScript script{kv::test::On<CValueDlg>([](CValueDlg& dialog) {
            auto* edit = dialog.Control<QLineEdit>(IDC_VALUE);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, "9");
            kv::test::PressOk(dialog);
        })};
        run.Key(kZero, Qt::Key_Return);
    } else if (command == "state") {
        run.ChooseState(kBlink, 1);
    }
}

bool ShowsPaused(const RunPage& run) {
    return !run.page->IsRunning() && run.page->TimerInterval() == 0 &&
           run.Caption(IDC_RUN_PAUSE) == QStringLiteral("&Run") &&
           IconPicture(run.page->GetDlgItem(IDC_RUN_STATE)) == QStringLiteral("paused.png");
}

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

    // The state the machine is in, chosen again from the dropped list, closes the list and is set.
    void theStateShownChosenAgainIsSet() {
        TargetSession session;
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Show();
        session.target.ClearLog();
        run.ChooseState(kBlink, 0);
        QVERIFY(!run.List()->GetEditCell(nullptr, nullptr));
        QVERIFY(!run.StateEditor()->isVisible());
        QVERIFY(session.Frames() == Join({{{'F', {0}}, {'O', {0, 0, 0}}}, ReadRows()}));
        QCOMPARE(run.Column(1), InitialValues());
        QVERIFY(session.host.messages.empty());
    }

    // A change that the target refuses is answered: the user hears so once, and the values and the run
    // stay as they are, as on the target.
    void aRefusedChangeLeavesTheValuesAndTheRun_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<char>("letter");
        QTest::addColumn<bool>("running");
        for (const bool running : {false, true}) {
            const char* when = running ? ", running" : ", paused";
            QTest::addRow("value in place%s", when) << "value" << 'D' << running;
            QTest::addRow("value dialog%s", when) << "dialog" << 'D' << running;
            QTest::addRow("single step%s", when) << "step" << 'J' << running;
            QTest::addRow("state%s", when) << "state" << 'O' << running;
        }
    }
    void aRefusedChangeLeavesTheValuesAndTheRun() {
        QFETCH(QString, command);
        QFETCH(char, letter);
        QFETCH(bool, running);
        TargetSession session;
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Show();
        if (running)
            run.Click(IDC_RUN_PAUSE);
        session.target.InjectFault(letter, Fault::Refuse, kv::test::kAlways);
        session.target.ClearLog();
        DoCommand(run, command);
        QVERIFY(session.ToldOnce(IDS_COMMAND_NOT_SUPPORTED, kv::MessageIcon::Information));
        QCOMPARE(run.Column(1), InitialValues());
        // A step pauses first, whatever its target says to the step.
        const bool stillRunning = running && command != "step";
        QCOMPARE(run.page->IsRunning(), stillRunning);
        QCOMPARE(run.page->TimerInterval(), stillRunning ? CRunDlg::kTargetInterval : 0);
        QCOMPARE(session.target.IsRunning(), stillRunning);
        // Refused at every try, then the values are read again.
        const std::string letters = session.Letters();
        QVERIFY(letters.ends_with(std::string(kTiming.tries, letter) + kReadRows));
    }

    // What a healthy line carries for a session of every kind of command, byte for byte.
    void aHealthySessionSendsItsFramesInOrder() {
        TargetSession session;
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Show();
        for (const QString command : {"step", "value", "state", "run"}) DoCommand(run, command);
        run.Tick(CRunDlg::kTargetInterval);
        DoCommand(run, "pause");
        QCOMPARE(run.Column(1), (QStringList{ValueText(0), ValueText(4), ValueText(7), ValueText(5), "On"}));
        run.Click(IDC_RESTART);
        QCOMPARE(run.Column(1), InitialValues());

        const std::vector<std::uint8_t>& image = kv::test::kBlinkImage;
        const std::vector<HostFrame> expected = Join({
            {{'A', {}}, {'G', {}}},
            ReadRows(),
            {{'H', {}},
             {'K', {}},
             {'N', {image.begin(), image.begin() + 30}},
             {'N', {image.begin() + 30, image.end()}},
             {'L', {}},
             {'M', {}},
             {'G', {}}},
            ReadRows(),
            {{'J', {100, 0}}},
            ReadRows(),
            {{'D', {2, 7, 0}}},
            ReadRows(),
            {{'F', {0}}, {'O', {0, 1, 0}}},
            ReadRows(),
            {{'I', {}}},
            ReadRows(),
            {{'H', {}}},
            ReadRows(),
            {{'A', {}}, {'G', {}}},
            ReadRows(),
        });
        QVERIFY(session.Frames() == expected);
        QVERIFY(session.host.messages.empty());
    }

    // The target stalls while the program runs: the tick gives up at the first row, and the user hears
    // of it once. When the target catches up with its backlog, none of those answers lands in a row.
    void aTargetThatStopsAnsweringPausesTheRunOnce() {
        TargetSession session(kFailingTiming);
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_RUN_PAUSE);
        run.Tick(CRunDlg::kTargetInterval);
        session.Silence();
        session.target.ClearLog();
        run.Tick(CRunDlg::kTargetInterval);
        QVERIFY(session.Frames(kFailingTiming.tries) == Repeated({'E', {0}}, kFailingTiming.tries));
        QCOMPARE(run.Column(1), kNoValues);
        QVERIFY(ShowsPaused(run));
        QVERIFY(session.ToldNoResponseOnce());
        run.Tick(CRunDlg::kTargetInterval);
        QCOMPARE(session.Letters(), std::string(kFailingTiming.tries, 'E'));
        QVERIFY(session.ToldNoResponseOnce());

        session.AnswerAgain(Backlog::Answer);
        session.target.ClearLog();
        run.Click(IDC_RUN_PAUSE);
        QVERIFY(run.page->IsRunning());
        run.Tick(CRunDlg::kTargetInterval);
        QCOMPARE(run.Column(1), InitialValues());
        QCOMPARE(session.Letters(), "I" + kReadRows);
        QVERIFY(session.ToldNoResponseOnce());
    }

    // The message about a silent target takes the focus from a value the user is typing in place: the
    // value is neither written nor reported twice.
    void aValueBeingTypedIsNotWrittenWhenTheTargetFallsSilent() {
        TargetSession session(kFailingTiming);
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Show();
        run.Click(IDC_RUN_PAUSE);
        run.Key(kZero, Qt::Key_7);
        QVERIFY(run.List()->GetEditCell(nullptr, nullptr));
        QWidget messageBox;
        session.host.whileMessageShows = [&messageBox] {
            messageBox.show();
            QApplication::setActiveWindow(&messageBox);
            QCoreApplication::processEvents();
        };
        session.Silence();
        session.target.ClearLog();
        run.Tick(CRunDlg::kTargetInterval);
        QVERIFY(session.ToldNoResponseOnce());
        QCOMPARE(session.Letters(kFailingTiming.tries), std::string(kFailingTiming.tries, 'E'));
        QVERIFY(!run.List()->GetEditCell(nullptr, nullptr));
        QVERIFY(run.ValueEditor()->isHidden());
        QCOMPARE(run.Column(1), kNoValues);
        QVERIFY(ShowsPaused(run));
    }

    void aGarbledReplyPausesTheRunOnce_data() {
        QTest::addColumn<int>("fault");
        QTest::newRow("wrong letter") << int(Fault::WrongLetter);
        QTest::newRow("short reply") << int(Fault::ShortReply);
        QTest::newRow("bad checksum") << int(Fault::BadReplyChecksum);
    }
    void aGarbledReplyPausesTheRunOnce() {
        QFETCH(int, fault);
        TargetSession session(kFailingTiming);
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_RUN_PAUSE);
        session.target.InjectFault('E', Fault(fault), kv::test::kAlways);
        session.target.ClearLog();
        run.Tick(CRunDlg::kTargetInterval);
        // Only the first row was asked for.
        for (const HostFrame& frame : session.Frames(kFailingTiming.tries))
            QVERIFY(frame == HostFrame({'E', {0}}));
        QCOMPARE(run.Column(1), kNoValues);
        QVERIFY(ShowsPaused(run));
        QVERIFY(session.ToldNoResponseOnce());

        session.target.ClearFaults();
        run.Click(IDC_RUN_PAUSE);
        run.Tick(CRunDlg::kTargetInterval);
        QCOMPARE(run.Column(1), InitialValues());
        QVERIFY(run.page->IsRunning());
        QVERIFY(session.ToldNoResponseOnce());
    }

    // A target that refuses a read has answered: the user hears that it does not take the command.
    void aRefusedReadPausesTheRunAndSaysTheCommandIsNotTaken() {
        TargetSession session(kFailingTiming);
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_RUN_PAUSE);
        session.target.InjectFault('E', Fault::Refuse, kv::test::kAlways);
        run.Tick(CRunDlg::kTargetInterval);
        QCOMPARE(run.Column(1), kNoValues);
        QVERIFY(ShowsPaused(run));
        QVERIFY(session.ToldOnce(IDS_COMMAND_NOT_SUPPORTED, kv::MessageIcon::Information));
    }

    // Whatever the user does while the target is silent fails once, says so, and shows no value; once
    // the target answers again, the same thing works.
    void everyCommandThatFailsSaysSoOnce_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<char>("letter");
        QTest::addColumn<bool>("running");
        QTest::newRow("run") << "run" << 'I' << false;
        QTest::newRow("pause") << "pause" << 'H' << true;
        QTest::newRow("step") << "step" << 'J' << false;
        QTest::newRow("step while running") << "step" << 'H' << true;
        QTest::newRow("restart") << "restart" << 'A' << false;
        QTest::newRow("value typed in place") << "value" << 'D' << false;
        QTest::newRow("value dialog") << "dialog" << 'E' << false;
        QTest::newRow("state") << "state" << 'F' << false;
    }
    void everyCommandThatFailsSaysSoOnce() {
        QFETCH(QString, command);
        QFETCH(char, letter);
        QFETCH(bool, running);
        TargetSession session(kFailingTiming);
        RunPage run(session.design.doc);
        QVERIFY(run.Attach());
        run.Show();
        if (running)
            run.Click(IDC_RUN_PAUSE);
        session.Silence();
        session.target.ClearLog();
        DoCommand(run, command);
        QCOMPARE(session.Letters(kFailingTiming.tries), std::string(kFailingTiming.tries, letter));
        QVERIFY(session.ToldNoResponseOnce());
        QCOMPARE(run.Column(1), kNoValues);
        QVERIFY(ShowsPaused(run));

        session.AnswerAgain(Backlog::Drop);
        session.host.messages.clear();
        if (running)
            run.Click(IDC_RUN_PAUSE);
        DoCommand(run, command);
        if (run.page->IsRunning())
            run.Tick(CRunDlg::kTargetInterval);
        QVERIFY(session.host.messages.empty());
        QVERIFY(!run.Column(1).contains(QString()));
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
