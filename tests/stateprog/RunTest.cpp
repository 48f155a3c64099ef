#include "stateprog/Run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/StateDoc.h"
#include "model/Variable.h"
#include "res/Strings.h"
#include "stateprog/CompilerOut.h"
#include "support/HexBytes.h"
#include "support/ImageAssembler.h"
#include "support/InterpreterProgram.h"
#include "support/RecordingHost.h"
#include "support/RecordingLinkClock.h"
#include "support/ScopedTargetInterface.h"
#include "support/ScratchDir.h"
#include "support/SimulatedTarget.h"
#include "support/TargetNumbers.h"

using namespace std::chrono_literals;
using kv::test::Fault;
using kv::test::HexBytes;
using kv::test::TargetLog;

namespace {

constexpr int kSimulator = 0;
// The target sits on COM7, which the profile store maps to the simulated target's line.
constexpr int kTargetCom7 = 7;
constexpr int kProgSize = 256;
constexpr int kHeapSize = 64;
// The simulated target answers at once, so a reply timeout is only waited out where a test silences
// it. Anywhere else a short one would let a busy machine (a build beside the tests) miss an answer and
// send the frame again, and the target would see a command twice.
constexpr kv::LinkTiming kAnsweringTiming{.tries = 3, .replyTimeout = 2000ms};
// For a target that never answers: every try waits for the whole timeout, however long.
constexpr kv::LinkTiming kSilentTiming{.tries = 3, .replyTimeout = 100ms};

std::string ModeName(const ::testing::TestParamInfo<int>& info) {
    return info.param == kSimulator ? "Simulator" : "Target";
}

bool Contains(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& piece) {
    return std::search(bytes.begin(), bytes.end(), piece.begin(), piece.end()) != bytes.end();
}

// The blink example's design, objects in image order: Lamp, Delay, Zero, Period and the machine Blink.
// The simulated target runs the real interpreter and is reached as COM7.
class RunTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetTarget({0, kProgSize, kHeapSize, 0});
        for (const char16_t* name : {u"Lamp", u"Delay", u"Zero", u"Period"}) doc.NewVariable()->SetName(name);
        doc.NewStateMachine()->SetName(u"Blink");
        store.WriteStore("[Ports]\nCOM7=" + sim.DevicePath() + "\n");
        run.GetLink().SetTiming(kAnsweringTiming);
    }

    void SetTarget(const kv::test::TargetNumbers& numbers) {
        ASSERT_TRUE(kv::test::LoadTargetNumbers(doc.GetTargetSpec(), numbers));
    }

    // What the Run and Debug page does when it is shown: fresh buffers, the compiled image, a restart
    // and the upload.
    bool Attach(const std::vector<std::uint8_t>& image = kv::test::kBlinkImage) {
        run.Free();
        if (!run.Alloc())
            return false;
        std::copy(image.begin(), image.end(), run.GetImage());
        run.SetImageLength(static_cast<int>(image.size()));
        run.Disconnect();
        run.Init();
        return run.Upload();
    }

    // The same with the design itself compiled, as the page does it: only a design that compiled is
    // restarted and uploaded.
    bool AttachCompiled(Text& errors) {
        run.Free();
        if (!run.Alloc())
            return false;
        CCompilerOut out;
        out.Init(run.GetMemoryModel(), run.GetImage(), run.GetImageSize());
        const bool compiled = doc.Compile(&out);
        errors = out.GetErrors();
        if (!compiled)
            return false;
        run.SetImageLength(out.GetUsed());
        run.Disconnect();
        run.Init();
        return run.Upload();
    }

    std::vector<int> Values() {
        std::vector<int> values;
        for (int i = 0; i < 4; ++i) values.push_back(run.GetVar(i));
        return values;
    }

    kv::test::RecordingHost host;
    kv::test::ScratchProfileStore store;
    kv::test::ScopedTargetInterface targetInterface{kTargetCom7};
    kv::test::InterpreterProgram program;
    kv::test::SimulatedTarget sim{&program};
    CStateDoc doc;
    CRun& run = doc.GetRun();
};

TEST_F(RunTest, DocumentEmbedsItsRunControl) {
    EXPECT_EQ(run.GetDocument(), &doc);
    EXPECT_EQ(run.GetImage(), nullptr);
    EXPECT_EQ(run.GetHeap(), nullptr);
    EXPECT_EQ(run.GetTargetRevision(), 0);
}

TEST(RunWithoutDocumentTest, HasNoTargetToAllocateFor) {
    CRun run;
    EXPECT_FALSE(run.Alloc());
    EXPECT_EQ(run.GetImage(), nullptr);
    EXPECT_EQ(run.GetMemoryModel(), 0);
}

// One operation of the page and what it must answer, in either mode.
struct RunStep {
    const char* what;
    std::function<int(CRun&)> operation;
    int expected;
};

int StepTimes(CRun& run, int times) {
    for (int i = 0; i < times; ++i) run.Step(100);
    return run.GetState(0);
}

// The blink example's trace, with sets in between: the simulator and the target over the line must
// give the same answers.
const std::vector<RunStep> kBlinkSession = {
    {"Lamp starts off", [](CRun& run) { return run.GetVar(0); }, 0},
    {"Delay starts at its initial value", [](CRun& run) { return run.GetVar(1); }, 5},
    {"Period starts at its initial value", [](CRun& run) { return run.GetVar(3); }, 5},
    {"Blink starts in Off", [](CRun& run) { return run.GetState(0); }, 0},
    {"five ticks stay in Off", [](CRun& run) { return StepTimes(run, 5); }, 0},
    {"Delay ran down", [](CRun& run) { return run.GetVar(1); }, 0},
    {"the sixth tick switches to On", [](CRun& run) { return StepTimes(run, 1); }, 1},
    {"Lamp is on", [](CRun& run) { return run.GetVar(0); }, 1},
    {"Delay reloaded and ticked", [](CRun& run) { return run.GetVar(1); }, 4},
    {"a set value reads back sign-extended",
     [](CRun& run) {
         run.SetVar(2, 0xFFFE);
         return run.GetVar(2);
     },
     -2},
    {"SetState succeeds", [](CRun& run) { return run.SetState(0, 0x0100) ? 1 : 0; }, 1},
    {"SetState keeps the low byte and runs no macro",
     [](CRun& run) { return run.GetState(0) * 10 + run.GetVar(0); }, 1},
    {"a tick in Off with Delay above Zero stays", [](CRun& run) { return StepTimes(run, 1); }, 0},
    {"an index beyond the objects reads 0", [](CRun& run) { return run.GetVar(200); }, 0},
};

class RunSessionTest : public RunTest, public ::testing::WithParamInterface<int> {};

TEST_P(RunSessionTest, SimulatorAndTargetRunTheBlinkExampleAlike) {
    targetInterface.Set(GetParam());
    // The link's own timing: a session without faults never waits for it.
    run.GetLink().SetTiming(kv::LinkTiming{});
    ASSERT_TRUE(Attach());
    for (const RunStep& step : kBlinkSession) EXPECT_EQ(step.operation(run), step.expected) << step.what;
    EXPECT_TRUE(host.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, RunSessionTest, ::testing::Values(kSimulator, kTargetCom7), ModeName);

TEST_F(RunTest, AttachingToTheTargetConnectsAndUploads) {
    ASSERT_TRUE(Attach());
    const TargetLog log = sim.SettledLog();
    EXPECT_EQ(log.letters, "AGHKNNLMG");
    EXPECT_TRUE(log.violations.empty());
    EXPECT_EQ(sim.Program(), kv::test::kBlinkImage);
    // The target counted 40 bytes summing to 0x0425.
    EXPECT_TRUE(Contains(log.targetBytes, HexBytes("02 4C 02 28 00 76 03")));
    EXPECT_TRUE(Contains(log.targetBytes, HexBytes("02 4D 02 25 04 78 03")));
    EXPECT_EQ(run.GetTargetRevision(), 0x0100);
    EXPECT_TRUE(run.GetLink().IsOpen());
}

TEST_F(RunTest, TargetRunsAndPausesOnCommand) {
    ASSERT_TRUE(Attach());
    run.Resume();
    EXPECT_TRUE(sim.IsRunning());
    sim.AdvanceTime(300);
    EXPECT_EQ(run.GetVar(1), 2);
    run.Pause();
    EXPECT_FALSE(sim.IsRunning());
    sim.AdvanceTime(300);
    EXPECT_EQ(run.GetVar(1), 2);
}

TEST_F(RunTest, RestartWithThePortOpenClosesItWaitsAndReopens) {
    auto clock = std::make_shared<kv::test::RecordingLinkClock>();
    ASSERT_TRUE(run.GetLink().SetClock(clock));
    run.Init();
    EXPECT_TRUE(clock->Sleeps().empty());  // nothing was open
    sim.ClearLog();
    run.Init();
    EXPECT_EQ(clock->Sleeps(), std::vector<kv::LinkClock::Duration>{250ms});
    EXPECT_EQ(sim.SettledLog().letters, "AG");
    EXPECT_TRUE(run.GetLink().IsOpen());
}

struct ConnectCase {
    const char* name;
    int revision;  // the target's; -1 for a silent target
    int required;
    std::vector<unsigned> messages;
    const char* letters;
    bool open;
    int storedRevision;
};
void PrintTo(const ConnectCase& c, std::ostream* os) {
    *os << c.name;
}

class RunConnectTest : public RunTest, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(RunConnectTest, ChecksTheRevisionAndRestartsTheTarget) {
    const ConnectCase& c = GetParam();
    SetTarget({0, kProgSize, kHeapSize, c.required});
    ASSERT_TRUE(run.Alloc());
    if (c.revision < 0) {
        run.GetLink().SetTiming(kSilentTiming);
        sim.InjectFault(kv::test::kAnyCommand, Fault::Silence, kv::test::kAlways);
    } else {
        sim.SetRevision(static_cast<std::uint16_t>(c.revision));
    }
    run.Init();
    std::vector<Text> shown;
    for (const auto& message : host.messages) {
        shown.push_back(message.text);
        EXPECT_EQ(message.icon, kv::MessageIcon::Exclamation);
    }
    std::vector<Text> expected;
    for (unsigned id : c.messages) expected.push_back(LoadText(id));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(sim.SettledLog(std::strlen(c.letters)).letters, c.letters);
    EXPECT_EQ(run.GetLink().IsOpen(), c.open);
    EXPECT_EQ(run.GetTargetRevision(), c.storedRevision);
}

INSTANTIATE_TEST_SUITE_P(
    Revisions, RunConnectTest,
    ::testing::Values(ConnectCase{"RevisionZeroNeedsNoCheck", 0, 0, {}, "AG", true, 0},
                      ConnectCase{"HighRevisionIsPositive", 0x8000, 5, {}, "AG", true, 0x8000},
                      ConnectCase{"EqualRevisionPasses", 3, 3, {}, "AG", true, 3},
                      ConnectCase{
                          "OldFirmware", 2, 3, {IDS_REVISION_NOT_SUPPORTED, IDS_NO_RESPONSE}, "A", false, 2},
                      ConnectCase{"SilentTargetWithRequiredRevision",
                                  -1,
                                  1,
                                  {IDS_REVISION_NOT_SUPPORTED, IDS_NO_RESPONSE},
                                  "AAA",
                                  false,
                                  0},
                      ConnectCase{"SilentTarget", -1, 0, {IDS_NO_RESPONSE}, "AAA", false, 0}),
    [](const ::testing::TestParamInfo<ConnectCase>& info) { return info.param.name; });

TEST_F(RunTest, PortThatDoesNotOpenLeavesEveryOperationSilent) {
    targetInterface.Set(-1);
    ASSERT_TRUE(run.Alloc());
    run.SetImageLength(40);
    run.Init();
    EXPECT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages.at(0).text, LoadText(IDS_COM_OPEN_ERROR));
    EXPECT_EQ(run.GetVar(1), 0);
    EXPECT_EQ(run.GetState(0), 0);
    EXPECT_FALSE(run.SetState(0, 1));
    EXPECT_FALSE(run.Upload());
    run.SetVar(1, 3);
    run.Step(10);
    run.Resume();
    run.Pause();
    EXPECT_TRUE(sim.Log().hostBytes.empty());
}

TEST_F(RunTest, UploadSendsNoMoreThanTheBufferHolds) {
    ASSERT_TRUE(run.Alloc());
    std::vector<std::uint8_t> ramp(kProgSize);
    for (int i = 0; i < kProgSize; ++i)
        ramp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 3);
    std::copy(ramp.begin(), ramp.end(), run.GetImage());
    run.SetImageLength(300);
    run.Init();
    EXPECT_TRUE(run.Upload());
    EXPECT_EQ(sim.Program(), ramp);
}

TEST_F(RunTest, SimulatorUploadSendsNothingEvenWithThePortOpen) {
    ASSERT_TRUE(Attach());
    sim.ClearLog();
    targetInterface.Set(kSimulator);
    EXPECT_TRUE(run.Upload());
    EXPECT_TRUE(sim.Log().hostBytes.empty());
}

TEST_F(RunTest, EveryOperationReadsTheInterfaceAnew) {
    ASSERT_TRUE(Attach());
    run.Step(100);
    targetInterface.Set(kSimulator);
    run.Init();
    sim.ClearLog();
    EXPECT_EQ(run.GetVar(1), 5);  // the simulator, just restarted
    EXPECT_TRUE(sim.Log().hostBytes.empty());
    targetInterface.Set(kTargetCom7);
    EXPECT_EQ(run.GetVar(1), 4);  // the target, one tick on
    EXPECT_EQ(sim.SettledLog().letters, "E");
}

// A read that failed leaves the link's success flag clear; the user's Pause and Resume must still
// reach the target.
TEST_F(RunTest, PauseAndResumeAfterAFailedReadReachTheTarget) {
    ASSERT_TRUE(Attach());
    run.Resume();
    sim.InjectFault(kv::CMD_GET_VARIABLE, Fault::Refuse, kv::test::kAlways);
    EXPECT_EQ(run.GetVar(1), 0);
    sim.ClearFaults();
    run.Pause();
    EXPECT_FALSE(sim.IsRunning());

    sim.InjectFault(kv::CMD_GET_STATE, Fault::ShortReply, kv::test::kAlways);
    EXPECT_EQ(run.GetState(0), 0);
    sim.ClearFaults();
    run.Resume();
    EXPECT_TRUE(sim.IsRunning());
}

// What the page needs to know after each operation: whether a getter's 0 is a value.
struct OutcomeCase {
    const char* name;
    int targetInterface;
    Fault fault;
    CRun::Outcome outcome;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) {
    *os << c.name;
}

class RunOutcomeTest : public RunTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(RunOutcomeTest, TellsAReadThatFailedFromAValue) {
    const OutcomeCase& c = GetParam();
    kv::LinkTiming timing = kAnsweringTiming;
    timing.quietTime = 100ms;
    run.GetLink().SetTiming(timing);
    targetInterface.Set(c.targetInterface);
    ASSERT_TRUE(run.Alloc());
    std::copy(kv::test::kBlinkImage.begin(), kv::test::kBlinkImage.end(), run.GetImage());
    sim.LoadProgram(kv::test::kBlinkImage);
    run.Init();
    sim.InjectFault(kv::CMD_GET_VARIABLE, c.fault, kv::test::kAlways);
    const int value = run.GetVar(1);
    EXPECT_EQ(run.LastOutcome(), c.outcome);
    if (c.outcome != CRun::Outcome::Done) {
        EXPECT_EQ(value, 0);
    }

    // The next operation stands on its own.
    sim.ClearFaults();
    EXPECT_EQ(run.GetVar(1), c.targetInterface == -1 ? 0 : 5);
    EXPECT_EQ(run.LastOutcome(), c.targetInterface == -1 ? CRun::Outcome::NotConnected : CRun::Outcome::Done);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RunOutcomeTest,
    ::testing::Values(OutcomeCase{"Simulator", kSimulator, Fault::Silence, CRun::Outcome::Done},
                      OutcomeCase{"Answered", kTargetCom7, Fault::Noise, CRun::Outcome::Done},
                      OutcomeCase{"Refused", kTargetCom7, Fault::Refuse, CRun::Outcome::Refused},
                      OutcomeCase{"WrongLetter", kTargetCom7, Fault::WrongLetter, CRun::Outcome::NoResponse},
                      OutcomeCase{"ShortReply", kTargetCom7, Fault::ShortReply, CRun::Outcome::NoResponse},
                      OutcomeCase{"PortMissing", -1, Fault::Silence, CRun::Outcome::NotConnected}),
    [](const ::testing::TestParamInfo<OutcomeCase>& info) { return info.param.name; });

TEST_F(RunTest, FailedCommandReportsFalseUntilTheNextOperation) {
    ASSERT_TRUE(Attach());
    sim.InjectFault(kv::CMD_SET_STATE, Fault::Refuse, kv::test::kAlways);
    EXPECT_FALSE(run.SetState(0, 1));
    sim.ClearFaults();
    EXPECT_TRUE(run.SetState(0, 1));
    EXPECT_EQ(run.GetState(0), 1);
}

TEST_F(RunTest, AllocFillsTheImageWithNoProgramAndClearsTheMemory) {
    ASSERT_TRUE(run.Alloc());
    ASSERT_EQ(run.GetImageSize(), kProgSize);
    ASSERT_EQ(run.GetHeapSize(), kHeapSize);
    EXPECT_TRUE(std::all_of(run.GetImage(), run.GetImage() + kProgSize, [](auto b) { return b == 0xFF; }));
    EXPECT_TRUE(std::all_of(run.GetHeap(), run.GetHeap() + kHeapSize, [](auto b) { return b == 0; }));

    // Started before anything was compiled, the simulator finds no program and leaves the memory be.
    targetInterface.Set(kSimulator);
    run.Init();
    run.Step(100);
    EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(RunTest, RunRowsAreBuiltOnceAndKeptAcrossRestarts) {
    targetInterface.Set(kSimulator);
    ASSERT_TRUE(run.Alloc());
    run.Init();
    ObList<CRunVariable>& rows = *run.GetRunVariables();
    ASSERT_EQ(rows.GetCount(), 5);
    std::vector<CRunVariable*> first(rows.begin(), rows.end());
    std::vector<int> indices;
    auto object = doc.GetObjectList().begin();
    for (CRunVariable* row : first) {
        EXPECT_EQ(row->GetVariable(), *object++);
        indices.push_back(row->GetIndex());
    }
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 0}));

    run.Disconnect();
    run.Init();
    EXPECT_EQ(std::vector<CRunVariable*>(rows.begin(), rows.end()), first);

    run.Free();
    EXPECT_TRUE(rows.IsEmpty());
}

TEST_F(RunTest, DisconnectInSimulatorModeClosesAPortLeftOpen) {
    ASSERT_TRUE(Attach());
    targetInterface.Set(kSimulator);
    run.Disconnect();
    EXPECT_FALSE(run.GetLink().IsOpen());
    // The port is free again: another program (here a second link) may take it.
    CQuorCom other;
    other.SetPortResolver([this](int) { return sim.DevicePath(); });
    EXPECT_TRUE(other.Open(0, 9600));
}

TEST_F(RunTest, SimulatorStartsFromTheInitialValues) {
    targetInterface.Set(kSimulator);
    const kv::test::State idle{{}, {}, {{0, {}}}};
    ASSERT_TRUE(
        Attach(kv::test::Assemble({{kv::test::Variable(), kv::test::Variable()}, {{{idle}}}, {{1, -5}}})));
    EXPECT_EQ(run.GetVar(1), -5);
    EXPECT_EQ(run.GetState(0), 0);
    EXPECT_TRUE(run.SetState(0, 0x0102));
    EXPECT_EQ(run.GetState(0), 2);
}

TEST_F(RunTest, OtherMemoryModelsHaveNoSimulator) {
    targetInterface.Set(kSimulator);
    SetTarget({1, kProgSize, kHeapSize, 0});
    ASSERT_TRUE(Attach());
    run.Step(100);
    EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(run.GetState(0), 0);
    EXPECT_TRUE(run.SetState(0, 1));
    run.SetVar(1, 9);
    EXPECT_EQ(run.GetVar(1), 0);
    EXPECT_TRUE(std::all_of(run.GetHeap(), run.GetHeap() + kHeapSize, [](auto b) { return b == 0; }));
}

// A target of another memory model, whose layout this program does not know: the design does not
// compile, the simulator runs nothing, and a target keeps the program it holds.
class RunOtherMemoryModelTest : public RunTest, public ::testing::WithParamInterface<int> {};

TEST_P(RunOtherMemoryModelTest, NothingIsCompiledUploadedOrRun) {
    ASSERT_TRUE(Attach());
    const std::vector<std::uint8_t> targetProgram = sim.Program();
    targetInterface.Set(GetParam());
    SetTarget({1, kProgSize, kHeapSize, 0});
    sim.ClearLog();

    Text errors;
    EXPECT_FALSE(AttachCompiled(errors));
    EXPECT_EQ(errors, u"Test target: Memory model 1 is not supported\n");
    // Not even a restart and an upload past the failed compile reach the target's program.
    run.Init();
    EXPECT_EQ(run.Upload(), GetParam() == kSimulator);
    run.Step(100);
    if (GetParam() == kSimulator) {
        EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0, 0}));
    }
    EXPECT_EQ(sim.SettledLog().letters.find_first_of("HKN"), std::string::npos);
    EXPECT_EQ(sim.Program(), targetProgram);
}

INSTANTIATE_TEST_SUITE_P(Modes, RunOtherMemoryModelTest, ::testing::Values(kSimulator, kTargetCom7),
                         ModeName);

// Fresh buffers hold no program until a compile fills them: an upload before that would replace the
// target's program with the empty buffer.
TEST_F(RunTest, UploadWithoutACompileSinceAllocSendsNothing) {
    ASSERT_TRUE(Attach());
    const std::vector<std::uint8_t> targetProgram = sim.Program();
    run.Free();
    ASSERT_TRUE(run.Alloc());
    run.Disconnect();
    run.Init();
    sim.ClearLog();
    EXPECT_FALSE(run.Upload());
    EXPECT_EQ(sim.SettledLog().letters, "");
    EXPECT_EQ(sim.Program(), targetProgram);
}

// A target with a damaged size: the allocation fails and nothing may reach the missing buffers.
class RunWithoutBuffersTest : public RunTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        RunTest::SetUp();
        targetInterface.Set(GetParam());
        // An earlier session compiled 40 bytes; the new target's heap size is unusable.
        ASSERT_TRUE(Attach());
        SetTarget({0, kProgSize, -1, 0});
        run.Free();
        ASSERT_FALSE(run.Alloc());
        sim.ClearLog();
    }
};

TEST_P(RunWithoutBuffersTest, EveryOperationIsASafeNoOp) {
    EXPECT_EQ(run.GetImage(), nullptr);
    EXPECT_EQ(run.GetHeap(), nullptr);
    const std::vector<std::uint8_t> targetProgram = sim.Program();
    run.Init();
    sim.ClearLog();
    EXPECT_EQ(run.Upload(), GetParam() == kSimulator);
    run.Step(100);
    run.SetVar(1, 7);
    if (GetParam() == kSimulator) {
        EXPECT_EQ(run.GetVar(1), 0);
        EXPECT_EQ(run.GetState(0), 0);
        EXPECT_FALSE(run.SetState(0, 1));
    }
    // The target's program was not erased by an empty upload.
    EXPECT_EQ(sim.SettledLog().letters.find_first_of("HKN"), std::string::npos);
    EXPECT_EQ(sim.Program(), targetProgram);

    kv::test::ScratchDir dir;
    EXPECT_FALSE(run.ExportC(dir.TextPath("image.c")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("image.c")));
}

INSTANTIATE_TEST_SUITE_P(Modes, RunWithoutBuffersTest, ::testing::Values(kSimulator, kTargetCom7), ModeName);

}  // namespace
