// The Run and Debug page in simulator mode, on the blink example: attach, the worked example through
// the page's buttons, run and pause on an injected clock, the in-place and dialog editing of values and
// states, export, and the attach failures.
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "model/Branch.h"
#include "model/State.h"
#include "pages/PageFactory.h"
#include "pages/ValueDlg.h"
#include "res/Strings.h"
#include "shell/DialogBuilder.h"
#include "shell/KorvandelDlg.h"
#include "stateprog/Run.h"
#include "support/BlinkDesign.h"
#include "support/DrawnCells.h"
#include "support/ModalScript.h"
#include "support/RecordingHost.h"
#include "support/RunPage.h"
#include "support/ScratchDir.h"

using kv::test::BlinkDesign;
using kv::test::ModalScript;
using kv::test::On;
using kv::test::PressCancel;
using kv::test::PressOk;
using kv::test::RunPage;
using kv::test::ValueText;

namespace {

// The blink example's rows, in the design's order.
enum Row { kLamp, kDelay, kZero, kPeriod, kBlink };

QString RunState(const RunPage& run) {
    return IconPicture(run.page->GetDlgItem(IDC_RUN_STATE));
}

// Types the text into the value dialog and presses OK, or cancels it for an empty text.
ModalScript::Step AnswerValue(const QString& typed) {
    return On<CValueDlg>([typed](CValueDlg& dialog) {
        if (typed.isEmpty()) {
            PressCancel(dialog);
            return;
        }
        dialog.Control<QLineEdit>(IDC_VALUE)->setText(typed);
        PressOk(dialog);
    });
}

}  // namespace

class RunDlgTest : public QObject {
    Q_OBJECT

private slots:
    void attachShowsTheMemoryUsedAndTheInitialValues() {
        kv::test::RecordingHost host;
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        QCOMPARE(run.page->Control<QLabel>(IDC_RUN_STATUS)->text(),
                 QStringLiteral("Program: 40 of 256, Heap: 9 of 16 bytes"));
        QCOMPARE(run.Column(0), (QStringList{"Lamp", "Delay", "Zero", "Period", "Blink"}));
        QCOMPARE(run.Column(1), (QStringList{ValueText(0), ValueText(5), ValueText(0), ValueText(5), "Off"}));
        QCOMPARE(run.List()->headerItem()->text(1), QStringLiteral("Value"));
        QVERIFY(!run.List()->topLevelItem(kBlink)->icon(0).isNull());
        QCOMPARE(RunState(run), QStringLiteral("paused.png"));
        QCOMPARE(run.Caption(IDC_RUN_PAUSE), QStringLiteral("&Run"));
        QVERIFY(run.page->GetDlgItem(IDC_EXPORT_IMAGE)->isEnabled());
        QVERIFY(host.messages.empty());
    }

    void valuesShowInDecimalAndHexadecimal_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("-1") << -1 << "-1   0xFFFF";
        QTest::newRow("300") << 300 << "300   0x012C";
        QTest::newRow("smallest") << -32768 << "-32768   0x8000";
        QTest::newRow("largest") << 32767 << "32767   0x7FFF";
    }
    void valuesShowInDecimalAndHexadecimal() {
        QFETCH(int, value);
        QFETCH(QString, text);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        design.doc.GetRun().SetVar(design.zero->GetImageIndex(), static_cast<std::uint16_t>(value));
        run.page->RefreshValues();
        QCOMPARE(run.Cell(kZero, 1), text);
    }

    // A running program changes hundreds of values at every tick. The watchers of the list's model hear
    // of none of them one by one, and of all the cells only the values on the screen that changed are
    // drawn again.
    void aStepDrawsOnlyTheValuesThatChanged() {
        BlinkDesign design;
        QVERIFY(kv::test::LoadTargetNumbers(design.doc.GetTargetSpec(), {0, 1024, 256}));
        // Below the example's rows, counters of which every other one counts down every millisecond.
        constexpr int kCounters = 30;
        for (int i = 0; i < kCounters; ++i)
            kv::test::AddVariable(design.doc, u"C" + kv::FormatInt(i), i % 2 ? CVariable::kNoTimer : 0, 1000);
        kv::test::DrawnCells drawn;
        RunPage run(design.doc);
        drawn.Watch(*run.List());
        QVERIFY(run.Attach());
        run.Show();
        run.List()->viewport()->repaint();
        drawn.Take();
        QSignalSpy notices(run.List()->model(), &QAbstractItemModel::dataChanged);
        run.Click(IDC_STEP_1MS);
        QCOMPARE(run.Cell(kBlink + 1, 1), ValueText(999));
        QCOMPARE(run.Cell(kBlink + kCounters, 1), ValueText(1000));
        QList<QPair<int, int>> counting;
        for (int row = kBlink + 1; row <= kBlink + kCounters; row += 2) counting.append({row, 1});
        const QList<QRect> changed = kv::test::CellsOnScreen(*run.List(), counting);
        QVERIFY(!changed.isEmpty() && changed.size() < counting.size());
        QTRY_VERIFY(!drawn.IsEmpty());
        QCOMPARE(drawn.Take(), changed);
        QCOMPARE(notices.size(), 0);
    }

    void aMachineBeyondItsStatesShowsAnEmptyCell() {
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        design.doc.GetRun().SetState(0, 7);
        run.page->RefreshValues();
        QCOMPARE(run.Cell(kBlink, 1), QString());
    }

    void theWorkedExampleRunsThroughTheSingleStepButton() {
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        struct Expected {
            int lamp;
            int delay;
            const char* state;
        };
        const Expected trace[] = {{0, 4, "Off"}, {0, 3, "Off"}, {0, 2, "Off"},
                                  {0, 1, "Off"}, {0, 0, "Off"}, {1, 4, "On"}};
        for (const Expected& expected : trace) {
            run.Click(IDC_STEP_100MS);
            QCOMPARE(run.Cell(kLamp, 1), ValueText(expected.lamp));
            QCOMPARE(run.Cell(kDelay, 1), ValueText(expected.delay));
            QCOMPARE(run.Cell(kBlink, 1), QString::fromLatin1(expected.state));
        }
    }

    void runAndPauseChangeCaptionAndPictureAndTheTimer() {
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_RUN_PAUSE);
        QVERIFY(run.page->IsRunning());
        QCOMPARE(run.Caption(IDC_RUN_PAUSE), QStringLiteral("&Pause"));
        QCOMPARE(run.page->TimerInterval(), CRunDlg::kSimulatorInterval);
        // The picture changes every 200 ms: on the first tick, the 21st, the 41st.
        QStringList shown;
        for (int tick = 1; tick <= 41; ++tick) {
            run.Tick();
            if (tick == 1 || tick == 20 || tick == 21 || tick == 40 || tick == 41)
                shown << RunState(run);
        }
        QCOMPARE(shown, (QStringList{"app.png", "app.png", "running.png", "running.png", "app.png"}));
        run.Click(IDC_RUN_PAUSE);
        QCOMPARE(run.Caption(IDC_RUN_PAUSE), QStringLiteral("&Run"));
        QCOMPARE(RunState(run), QStringLiteral("paused.png"));
        QCOMPARE(run.page->TimerInterval(), 0);
        // A pause does not restart the blinking: it goes on where it stopped.
        run.Click(IDC_RUN_PAUSE);
        for (int tick = 1; tick <= 19; ++tick) run.Tick();
        QCOMPARE(RunState(run), QStringLiteral("app.png"));
        run.Tick();
        QCOMPARE(RunState(run), QStringLiteral("running.png"));
    }

    void simulatedTimeFollowsTheClock_data() {
        QTest::addColumn<double>("tickMs");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("timer");
        QTest::addColumn<int>("expected");
        // The fractions add up instead of being dropped at every tick.
        QTest::newRow("ten ticks of 10.6 ms") << 10.6 << 10 << 0 << 30000 - 106;
        // A window that stood still for 70 s makes one step of 65535 ms, not of 70000 ms cut to 16 bits.
        QTest::newRow("a stalled window") << 70000.0 << 1 << 3 << 30000 - 65;
    }
    void simulatedTimeFollowsTheClock() {
        QFETCH(double, tickMs);
        QFETCH(int, ticks);
        QFETCH(int, timer);
        QFETCH(int, expected);
        BlinkDesign design;
        CVariable* counter = kv::test::AddVariable(design.doc, u"Counter", timer, 30000);
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_RUN_PAUSE);
        for (int tick = 0; tick < ticks; ++tick) run.Tick(tickMs);
        QCOMPARE(design.doc.GetRun().GetVar(counter->GetImageIndex()), expected);
    }

    void theRealTimerStepsTheProgram() {
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        // Every reading of the clock is 100 ms later than the one before.
        run.page->SetClock([&run] { return run.now += 100 * RunPage::kNsPerMs; });
        run.Click(IDC_RUN_PAUSE);
        QTRY_COMPARE(run.Cell(kBlink, 1), QStringLiteral("On"));
        run.Click(IDC_RUN_PAUSE);
    }

    void aStepOrARestartWhileRunningPausesFirst_data() {
        QTest::addColumn<unsigned>("button");
        QTest::addColumn<QString>("delay");
        QTest::newRow("step 100 ms") << unsigned(IDC_STEP_100MS) << ValueText(3);
        QTest::newRow("restart") << unsigned(IDC_RESTART) << ValueText(5);
    }
    void aStepOrARestartWhileRunningPausesFirst() {
        QFETCH(unsigned, button);
        QFETCH(QString, delay);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_STEP_100MS);
        run.Click(IDC_RUN_PAUSE);
        run.Click(button);
        QVERIFY(!run.page->IsRunning());
        QCOMPARE(run.Caption(IDC_RUN_PAUSE), QStringLiteral("&Run"));
        QCOMPARE(run.Cell(kDelay, 1), delay);
        QCOMPARE(run.List()->GetItemCount(), 5);
    }

    void aClickOnAValueStartsAnEditThere_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("editor");  // "", "value" or "state"
        QTest::newRow("name") << int(kDelay) << 0 << "";
        QTest::newRow("comment") << int(kDelay) << 2 << "";
        QTest::newRow("beside the rows") << -1 << 1 << "";
        QTest::newRow("a variable's value") << int(kDelay) << 1 << "value";
        QTest::newRow("a machine's state") << int(kBlink) << 1 << "state";
    }
    void aClickOnAValueStartsAnEditThere() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, editor);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Show();
        if (row < 0) {
            QPoint below = run.CellCenter(kBlink, column);
            below.ry() += 5 * run.List()->visualRect(run.List()->model()->index(0, 0)).height();
            QTest::mouseClick(run.List()->viewport(), Qt::LeftButton, {}, below);
        } else {
            run.ClickCell(row, column);
        }
        QCOMPARE(run.List()->GetEditCell(nullptr, nullptr), !editor.isEmpty());
        QCOMPARE(run.ValueEditor()->isVisible(), editor == "value");
        QCOMPARE(run.StateEditor()->isVisible(), editor == "state");
        if (editor == "value") {
            QCOMPARE(run.ValueEditor()->text(), QStringLiteral("5"));
            QCOMPARE(run.ValueEditor()->selectedText(), QStringLiteral("5"));
        } else if (editor == "state") {
            QCOMPARE(run.StateEditor()->GetSelected(), design.off);
            QTRY_VERIFY(run.StateEditor()->view()->isVisible());
        }
    }

    void keysOnTheList_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("text");
        const auto addRow = [](const char* name, Row listRow, Qt::Key key, bool keypad, const char* editor,
                               const char* text) {
            QTest::newRow(name) << int(listRow) << int(key) << keypad << QString(editor) << QString(text);
        };
        addRow("7", kDelay, Qt::Key_7, false, "value", "7");
        addRow("keypad 7", kDelay, Qt::Key_7, true, "", "");
        addRow("minus", kDelay, Qt::Key_Minus, false, "value", "-");
        addRow("keypad minus", kDelay, Qt::Key_Minus, true, "value", "-");
        addRow("F4 on a variable", kDelay, Qt::Key_F4, false, "", "");
        addRow("7 on a machine", kBlink, Qt::Key_7, false, "", "");
        addRow("F4 on a machine", kBlink, Qt::Key_F4, false, "state", "Off");
    }
    void keysOnTheList() {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(QString, editor);
        QFETCH(QString, text);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Show();
        run.Key(row, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(run.ValueEditor()->isVisible(), editor == "value");
        QCOMPARE(run.StateEditor()->isVisible(), editor == "state");
        if (editor == "value") {
            QCOMPARE(run.ValueEditor()->text(), text);
            QCOMPARE(run.ValueEditor()->cursorPosition(), 1);
            QCOMPARE(QApplication::focusWidget(), run.ValueEditor());
        } else if (editor == "state") {
            QCOMPARE(run.StateEditor()->currentText(), text);
            QTRY_VERIFY(run.StateEditor()->view()->isVisible());
        }
    }

    void whatIsTypedInPlaceIsWrittenOnEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("delay");
        QTest::newRow("a number") << "7" << int(Qt::Key_Return) << 7;
        QTest::newRow("a negative number") << "-5" << int(Qt::Key_Return) << -5;
        QTest::newRow("empty") << "" << int(Qt::Key_Return) << 5;
        QTest::newRow("a minus alone") << "-" << int(Qt::Key_Return) << 5;
        QTest::newRow("letters") << "abc" << int(Qt::Key_Return) << 5;
        QTest::newRow("digits, then letters") << "12abc" << int(Qt::Key_Return) << 12;
        // Only the low 16 bits of a number beyond the range.
        QTest::newRow("70000") << "70000" << int(Qt::Key_Return) << 4464;
        QTest::newRow("Esc writes nothing") << "9" << int(Qt::Key_Escape) << 5;
    }
    void whatIsTypedInPlaceIsWrittenOnEnter() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(int, delay);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Show();
        run.ClickCell(kDelay, 1);
        run.ValueEditor()->setText(typed);
        QTest::keyClick(run.ValueEditor(), Qt::Key(key));
        QVERIFY(!run.List()->GetEditCell(nullptr, nullptr));
        QCOMPARE(design.doc.GetRun().GetVar(design.delay->GetImageIndex()), delay);
        QCOMPARE(run.Cell(kDelay, 1), ValueText(delay));
        QCOMPARE(QApplication::focusWidget(), run.List());
    }

    void aStateChosenInPlaceIsSetAtOnce_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("other");
        QTest::newRow("another state") << 1 << "On"
                                       << "Off";
        QTest::newRow("the state it is in") << 0 << "Off"
                                            << "On";
    }
    void aStateChosenInPlaceIsSetAtOnce() {
        QFETCH(int, entry);
        QFETCH(QString, shown);
        QFETCH(QString, other);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Show();
        run.ChooseState(kBlink, entry);
        QCOMPARE(run.Cell(kBlink, 1), shown);
        QVERIFY(!run.StateEditor()->isVisible());
        QVERIFY(!run.List()->GetEditCell(nullptr, nullptr));
        // Setting a state runs no macro: the lamp stays off.
        QCOMPARE(run.Cell(kLamp, 1), ValueText(0));
        // The row is watched again.
        design.doc.GetRun().SetState(design.blink->GetImageIndex(), static_cast<std::uint16_t>(1 - entry));
        run.page->RefreshValues();
        QCOMPARE(run.Cell(kBlink, 1), other);
    }

    void aRefreshLeavesTheEditedRowAlone() {
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Show();
        run.Key(kDelay, Qt::Key_9);
        CRun& control = design.doc.GetRun();
        control.SetVar(design.delay->GetImageIndex(), 3);
        control.SetVar(design.zero->GetImageIndex(), 7);
        run.page->RefreshValues();
        QCOMPARE(run.Cell(kDelay, 1), ValueText(5));
        QCOMPARE(run.Cell(kZero, 1), ValueText(7));
        QCOMPARE(run.ValueEditor()->text(), QStringLiteral("9"));
    }

    void activatingARowOpensTheValueDialog_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("dialogs");
        QTest::addColumn<QString>("shown");
        QTest::newRow("OK") << int(kDelay) << "42" << 1 << ValueText(42);
        QTest::newRow("Cancel") << int(kDelay) << "" << 1 << ValueText(5);
        QTest::newRow("a machine") << int(kBlink) << "42" << 0 << "Off";
    }
    void activatingARowOpensTheValueDialog() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, dialogs);
        QFETCH(QString, shown);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Show();
        ModalScript script{AnswerValue(typed), AnswerValue(typed)};
        QTest::mouseDClick(run.List()->viewport(), Qt::LeftButton, {}, run.CellCenter(row, 0));
        QTest::mouseRelease(run.List()->viewport(), Qt::LeftButton, {}, run.CellCenter(row, 0));
        QCOMPARE(script.Opened(), dialogs);
        QCOMPARE(run.Cell(row, 1), shown);
        run.Key(row, Qt::Key_Return);
        QCOMPARE(script.Opened(), 2 * dialogs);
    }

    void aDoubleClickOnTheValueEndsTheEditBeforeTheDialogOpens() {
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Show();
        bool noEditOpen = false;
        ModalScript script{[&](CModalDialog& dialog) {
            noEditOpen = !run.List()->GetEditCell(nullptr, nullptr);
            AnswerValue(QStringLiteral("42"))(dialog);
        }};
        // The first click opens the editor over the cell; the second lands on it.
        run.ClickCell(kDelay, 1);
        QTest::mouseDClick(run.ValueEditor(), Qt::LeftButton);
        QTest::mouseRelease(run.ValueEditor(), Qt::LeftButton);
        QCOMPARE(script.Opened(), 1);
        QVERIFY(noEditOpen);
        QCOMPARE(run.Cell(kDelay, 1), ValueText(42));
    }

    void destroyingThePageWithAnEditOpenWritesNothing() {
        BlinkDesign design;
        auto run = std::make_unique<RunPage>(design.doc);
        QVERIFY(run->Attach());
        run->Show();
        run->Key(kDelay, Qt::Key_9);
        QVERIFY(run->List()->GetEditCell(nullptr, nullptr));
        run.reset();
        QCOMPARE(design.doc.GetRun().GetVar(design.delay->GetImageIndex()), 5);
    }

    void compilerErrorsDisableThePage() {
        kv::test::RecordingHost host;
        BlinkDesign design;
        design.toOn->SetGoto(nullptr);
        design.toOff->SetGoto(nullptr);
        RunPage run(design.doc);
        QVERIFY(!run.Attach());
        QVERIFY(!run.page->isEnabled());
        QCOMPARE(host.messages.size(), size_t(1));
        const QString message = QString::fromStdU16String(host.messages[0].text);
        QVERIFY2(message.startsWith(QStringLiteral("Compiler errors encountered\r\n")), qPrintable(message));
        QCOMPARE(message.count(QStringLiteral(": Branch without Goto statement\n")), 2);
        QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
    }

    void withoutBuffersNothingCanBeRun() {
        kv::test::RecordingHost host;
        BlinkDesign design;
        QVERIFY(kv::test::LoadTargetNumbers(design.doc.GetTargetSpec(), {0, -1, 16}));
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        QVERIFY(run.page->isEnabled());
        QCOMPARE(run.List()->GetItemCount(), 0);
        QCOMPARE(run.page->Control<QLabel>(IDC_RUN_STATUS)->text(), QString());
        for (unsigned id : {IDC_RUN_PAUSE, IDC_RESTART, IDC_STEP_1MS, IDC_STEP_10MS, IDC_STEP_100MS,
                            IDC_STEP_1S, IDC_EXPORT_IMAGE})
            QVERIFY(!run.page->GetDlgItem(id)->isEnabled());
        QVERIFY(host.messages.empty());
    }

    void theMainWindowKeepsTheRunPageOnlyWhenItAttaches_data() {
        QTest::addColumn<bool>("target");
        QTest::addColumn<bool>("compiles");
        QTest::addColumn<bool>("page");
        QTest::addColumn<int>("messages");
        QTest::newRow("the example") << true << true << true << 0;
        QTest::newRow("compiler errors") << true << false << false << 1;
        QTest::newRow("no target") << false << true << false << 0;
    }
    void theMainWindowKeepsTheRunPageOnlyWhenItAttaches() {
        QFETCH(bool, target);
        QFETCH(bool, compiles);
        QFETCH(bool, page);
        QFETCH(int, messages);
        kv::test::RecordingHost host;
        CKorvandelDlg window;
        window.SetPageFactory(&CreatePage);
        CStateDoc* doc = window.GetDoc();
        if (target)
            QVERIFY(doc->Load(kv::FromUtf8(KV_SOURCE_DIR "/examples/TrafficLight.kvd")));
        if (!compiles) {
            CVariable* machine = nullptr;
            for (auto pos = doc->GetFirstObjectPosition(); pos && !machine;) {
                CVariable* object = doc->GetNextObject(pos);
                if (object->GetType() == CVariable::kStateMachine)
                    machine = object;
            }
            QVERIFY(machine);
            machine->GetState(0)->GetBranchList().GetHead()->SetGoto(nullptr);
        }
        QVERIFY(window.Create());
        QVERIFY(window.SelectObject(&doc->GetRun(), false));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(dynamic_cast<CRunDlg*>(window.CurrentPage()) != nullptr, page);
        QCOMPARE(window.Placeholder()->isVisibleTo(&window), !page);
        QCOMPARE(int(host.messages.size()), messages);
    }

    void exportWritesTheImageAsCSource() {
        kv::test::RecordingHost host;
        kv::test::ScratchDir folder;
        host.fileNames.push_back(folder.TextPath("blink.c"));
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_EXPORT_IMAGE);
        QCOMPARE(host.fileDialogs.size(), size_t(1));
        const kv::FileDialogRequest& request = host.fileDialogs[0];
        QCOMPARE(request.title, Text(u"Export Image as C Source Code File"));
        QCOMPARE(request.defaultExtension, Text(u".c"));
        QCOMPARE(request.filter, Text(u"C Source Code Files (*.c)|*.c|All Files (*.*)|*.*|"));
        QVERIFY(request.initialName.empty());
        const std::string source = kv::test::ReadBytes(folder.File("blink.c"));
        QVERIFY(source.starts_with("__flash unsigned char cStateProg[]=\r\n  {\r\n"));
        QVERIFY(source.ends_with("  };\r\n"));
        QVERIFY(host.messages.empty());
    }

    void anUnwritablePathIsReported() {
        kv::test::RecordingHost host;
        kv::test::ScratchDir folder;
        const Text path = folder.TextPath("missing/blink.c");
        host.fileNames.push_back(path);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.Click(IDC_EXPORT_IMAGE);
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(host.messages[0].text, u"Error when writing file " + path + u".");
        QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
    }

    void theListAndTheStatusFollowTheSize_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(560, 420);
        QTest::newRow("large") << QSize(900, 700);
    }
    void theListAndTheStatusFollowTheSize() {
        QFETCH(QSize, size);
        BlinkDesign design;
        RunPage run(design.doc);
        QVERIFY(run.Attach());
        run.page->MoveWindow(QRect(QPoint(), size));
        const QRect client = run.page->ClientRect();
        const QRect exportButton = run.page->GetDlgItem(IDC_EXPORT_IMAGE)->geometry();
        const QRect list = run.page->GetDlgItem(IDC_RUN_LIST)->geometry();
        const QRect status = run.page->GetDlgItem(IDC_RUN_STATUS)->geometry();
        QCOMPARE(exportButton.left(), client.left() + 7);
        QCOMPARE(exportButton.bottom() + 1, client.bottom() + 1 - 7);
        QCOMPARE(list.left(), client.left() + 7);
        QCOMPARE(list.right() + 1, client.right() + 1 - 7);
        QCOMPARE(list.bottom() + 1, exportButton.top() - 7);
        QCOMPARE(status.right() + 1, client.right() + 1 - 7);
    }
};

QTEST_MAIN(RunDlgTest)
#include "RunDlgTest.moc"
