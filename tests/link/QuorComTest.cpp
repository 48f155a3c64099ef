#include "link/QuorCom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "res/Strings.h"
#include "support/HexBytes.h"
#include "support/ImageAssembler.h"
#include "support/RecordingHost.h"
#include "support/RecordingLinkClock.h"
#include "support/SimulatedTarget.h"

using namespace std::chrono_literals;
using kv::test::Fault;
using kv::test::HexBytes;
using kv::test::kBlinkImage;  // the blink example: 40 bytes whose 16-bit sum is 0x0425
using kv::test::SimulatedTarget;
using kv::test::TargetLog;

namespace {

constexpr unsigned kBaud = 9600;
// The simulated target answers at once, so the reply timeout is waited out only where a test takes an
// answer away; a short one elsewhere would let a busy machine resend frames that the target then sees twice.
constexpr kv::LinkTiming kAnsweringTiming{.replyTimeout = 2000ms};
// For the tests that take an answer away: each lost answer costs a whole timeout, and there are two tries.
constexpr kv::LinkTiming kLostAnswerTiming{.tries = 2, .replyTimeout = 2000ms};

std::vector<std::uint8_t> Concat(std::initializer_list<const char*> parts) {
    std::vector<std::uint8_t> bytes;
    for (const char* part : parts) {
        const std::vector<std::uint8_t> piece = HexBytes(part);
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    }
    return bytes;
}

class QuorComTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Connect(kAnsweringTiming)); }

    bool Connect(const kv::LinkTiming& timing) {
        link.Close();
        link.SetPortResolver([this](int) { return sim.DevicePath(); });
        link.SetTiming(timing);
        const bool opened = link.Open(0, kBaud);
        link.ResetOk();
        return opened;
    }

    kv::test::RecordingHost host;
    SimulatedTarget sim;
    CQuorCom link;
};

struct CommandCase {
    const char* name;
    std::function<void(SimulatedTarget&)> prepare;
    std::function<int(CQuorCom&)> command;  // its result; 0 for commands without reply
    const char* request;
    const char* reply;  // empty for commands without reply
    int result;
    std::function<long(SimulatedTarget&)> effect;  // what the command left on the target, if anything
    long effectValue;
};
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class QuorComCommandTest : public QuorComTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(QuorComCommandTest, SendsItsFrameAndReadsItsReply) {
    const CommandCase& c = GetParam();
    if (c.prepare)
        c.prepare(sim);
    EXPECT_EQ(c.command(link), c.result);
    EXPECT_TRUE(link.IsOk());

    const bool hasReply = *c.reply != '\0';
    const std::vector<std::uint8_t> expectedHost = Concat({c.request, hasReply ? "06" : ""});
    const TargetLog log = sim.SettledLog();
    EXPECT_EQ(log.hostBytes, expectedHost);
    EXPECT_EQ(log.targetBytes, Concat({"06", c.reply}));
    EXPECT_TRUE(log.violations.empty());
    if (c.effect) {
        EXPECT_EQ(c.effect(sim), c.effectValue);
    }
}

// A command without reply, as a table entry.
std::function<int(CQuorCom&)> Sends(void (CQuorCom::*command)()) {
    return [command](CQuorCom& link) {
        (link.*command)();
        return 0;
    };
}
// What the target's memory holds, read under its lock.
template <class Read>
std::function<long(SimulatedTarget&)> Memory(Read read) {
    return [read](SimulatedTarget& sim) {
        return sim.Locked([&] { return static_cast<long>(read(sim.Memory())); });
    };
}
auto VariableAt(int index) {
    return Memory([index](const kv::test::MemoryProgram& m) { return m.variables[index]; });
}
auto StateAt(int machine) {
    return Memory([machine](const kv::test::MemoryProgram& m) { return m.states[machine]; });
}
const auto kRestarts = Memory([](const kv::test::MemoryProgram& m) { return m.restarts; });
const auto kExecutedMs = Memory([](const kv::test::MemoryProgram& m) { return m.executedMs; });
long ProgramSize(SimulatedTarget& sim) {
    return static_cast<long>(sim.Program().size());
}
long Running(SimulatedTarget& sim) {
    return sim.IsRunning();
}
auto SetVariable(int index, std::int16_t value) {
    return [=](SimulatedTarget& sim) { sim.Locked([&] { sim.Memory().variables[index] = value; }); };
}

INSTANTIATE_TEST_SUITE_P(
    Commands, QuorComCommandTest,
    ::testing::Values(
        CommandCase{"GetRevision", [](SimulatedTarget& sim) { sim.SetRevision(0x0103); },
                    [](CQuorCom& link) { return link.GetRevision(); }, "02 41 00 41 03",
                    "02 41 02 03 01 47 03", 0x0103, nullptr, 0},
        CommandCase{"SetVariable", nullptr,
                    [](CQuorCom& link) {
                        link.SetVariable(5, static_cast<std::uint16_t>(-2));
                        return 0;
                    },
                    "02 44 03 05 FE FF 49 03", "", 0, VariableAt(5), -2},
        CommandCase{"GetVariable", SetVariable(1, 4), [](CQuorCom& link) { return link.GetVariable(1); },
                    "02 45 01 01 47 03", "02 45 02 04 00 4B 03", 4, nullptr, 0},
        CommandCase{"GetNegativeVariable", SetVariable(2, -300),
                    [](CQuorCom& link) { return link.GetVariable(2); }, "02 45 01 02 48 03",
                    "02 45 02 D4 FE 19 03", -300, nullptr, 0},
        CommandCase{"GetStateIsSigned",
                    [](SimulatedTarget& sim) { sim.Locked([&] { sim.Memory().states[0] = 0xFFFF; }); },
                    [](CQuorCom& link) { return link.GetState(0); }, "02 46 01 00 47 03",
                    "02 46 02 FF FF 46 03", -1, nullptr, 0},
        CommandCase{"Restart", nullptr, Sends(&CQuorCom::Restart), "02 47 00 47 03", "", 0, kRestarts, 1},
        CommandCase{"Halt", nullptr, Sends(&CQuorCom::Halt), "02 48 00 48 03", "", 0, nullptr, 0},
        CommandCase{"Run", nullptr, Sends(&CQuorCom::Run), "02 49 00 49 03", "", 0, Running, 1},
        CommandCase{"Step", nullptr,
                    [](CQuorCom& link) {
                        link.Step(100);
                        return 0;
                    },
                    "02 4A 02 64 00 B0 03", "", 0, kExecutedMs, 100},
        CommandCase{"EraseFlash", [](SimulatedTarget& sim) { sim.LoadProgram(kBlinkImage); },
                    Sends(&CQuorCom::EraseFlash), "02 4B 00 4B 03", "", 0, ProgramSize, 0},
        CommandCase{"GetByteCount", [](SimulatedTarget& sim) { sim.LoadProgram(kBlinkImage); },
                    [](CQuorCom& link) { return link.GetByteCount(); }, "02 4C 00 4C 03",
                    "02 4C 02 28 00 76 03", 40, nullptr, 0},
        CommandCase{"GetChecksum", [](SimulatedTarget& sim) { sim.LoadProgram(kBlinkImage); },
                    [](CQuorCom& link) { return link.GetChecksum(); }, "02 4D 00 4D 03",
                    "02 4D 02 25 04 78 03", 0x0425, nullptr, 0},
        CommandCase{"SetState", nullptr,
                    [](CQuorCom& link) {
                        link.SetState(0, 1);
                        return 0;
                    },
                    "02 4F 03 00 01 00 53 03", "", 0, StateAt(0), 1}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(QuorComTest, RunningProgramAdvancesWithTheTargetsTime) {
    link.Run();
    EXPECT_TRUE(sim.IsRunning());
    sim.AdvanceTime(50);
    link.Halt();
    EXPECT_FALSE(sim.IsRunning());
    sim.AdvanceTime(50);
    link.Step(10);
    EXPECT_EQ(sim.Locked([this] { return sim.Memory().executedMs; }), 60);
}

struct UploadCase {
    const char* name;
    std::vector<std::uint8_t> image;
    const char* letters;
    std::vector<Text> statusLines;
};
void PrintTo(const UploadCase& c, std::ostream* os) {
    *os << c.name;
}

class QuorComUploadTest : public QuorComTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(QuorComUploadTest, SendsTheImageAndChecksCountAndSum) {
    const UploadCase& c = GetParam();
    link.Upload(static_cast<int>(c.image.size()), c.image.data());
    EXPECT_TRUE(link.IsOk());
    const TargetLog log = sim.SettledLog();
    EXPECT_EQ(log.letters, c.letters);
    EXPECT_TRUE(log.violations.empty());
    EXPECT_EQ(sim.Program(), c.image);
    EXPECT_EQ(sim.Locked([this] { return sim.Memory().restarts; }), 1);

    const kv::test::ProgressLog& progress = host.progress;
    EXPECT_TRUE(progress.open);
    EXPECT_TRUE(progress.closed);
    EXPECT_EQ(progress.titleId, IDS_UPLOAD_TITLE);
    EXPECT_EQ(progress.firstLineId, IDS_UPLOADING);
    EXPECT_EQ(progress.upper, static_cast<int>(c.image.size()));
    EXPECT_EQ(progress.pos, static_cast<int>(c.image.size()));
    EXPECT_EQ(progress.statusLines, c.statusLines);
}

std::vector<std::uint8_t> Ramp(int count) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + 1);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, QuorComUploadTest,
    ::testing::Values(UploadCase{"Empty", {}, "HKLMG", {u"#190"}},
                      UploadCase{
                          "Blink", kBlinkImage, "HKNNLMG", {u"#190", u"30 of 40 bytes", u"40 of 40 bytes"}},
                      UploadCase{"ThreeChunks",
                                 Ramp(61),
                                 "HKNNNLMG",
                                 {u"#190", u"30 of 61 bytes", u"60 of 61 bytes", u"61 of 61 bytes"}}),
    [](const ::testing::TestParamInfo<UploadCase>& info) { return info.param.name; });

TEST_F(QuorComTest, UploadOfTheBlinkImageIsByteExact) {
    link.Upload(static_cast<int>(kBlinkImage.size()), kBlinkImage.data());
    ASSERT_TRUE(link.IsOk());
    const TargetLog log = sim.SettledLog();
    EXPECT_EQ(
        log.hostBytes,
        Concat(
            {"02 48 00 48 03", "02 4B 00 4B 03",
             "02 4E 1E 21 00 04 83 42 5F 5F 00 0B 03 00 00 01 00 01 00 01 83 02 00 06 01 00 48 01 03 01 00 "
             "00 00 FE 03",
             "02 4E 0A 01 83 02 01 05 00 03 05 00 FF EB 03", "02 4C 00 4C 03 06", "02 4D 00 4D 03 06",
             "02 47 00 47 03"}));
    EXPECT_EQ(log.targetBytes, Concat({"06 06 06 06 06 02 4C 02 28 00 76 03 06 02 4D 02 25 04 78 03 06"}));
}

struct UploadFaultCase {
    const char* name;
    std::uint8_t letter;
    Fault fault;
    int times;
    const char* letters;
    bool ok;
};
void PrintTo(const UploadFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class QuorComUploadFaultTest : public QuorComTest, public ::testing::WithParamInterface<UploadFaultCase> {};

TEST_P(QuorComUploadFaultTest, FailedStepEndsTheUploadWithoutRestart) {
    const UploadFaultCase& c = GetParam();
    if (c.fault == Fault::Silence || c.fault == Fault::NoReply) {
        ASSERT_TRUE(Connect(kLostAnswerTiming));
    }
    sim.InjectFault(c.letter, c.fault, c.times);
    link.Upload(static_cast<int>(kBlinkImage.size()), kBlinkImage.data());
    EXPECT_EQ(link.IsOk(), c.ok);
    EXPECT_EQ(sim.SettledLog(std::strlen(c.letters)).letters, c.letters);
    EXPECT_TRUE(host.progress.closed);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, QuorComUploadFaultTest,
    ::testing::Values(
        UploadFaultCase{"HaltRefused", kv::CMD_HALT, Fault::Refuse, kv::test::kAlways, "HHHHH", false},
        UploadFaultCase{"ChunkRefused", kv::CMD_PROGRAM_DATA, Fault::Refuse, kv::test::kAlways, "HKNNNNN",
                        false},
        UploadFaultCase{"ChunkLostOnceIsSentAgain", kv::CMD_PROGRAM_DATA, Fault::Silence, 1, "HKNNNLMG",
                        true},
        UploadFaultCase{"TargetMiscounts", kv::CMD_GET_BYTE_COUNT, Fault::WrongValue, 1, "HKNNLM", false},
        UploadFaultCase{"TargetMissums", kv::CMD_GET_CHECKSUM, Fault::WrongValue, 1, "HKNNLM", false},
        UploadFaultCase{"CountNeverAnswered", kv::CMD_GET_BYTE_COUNT, Fault::NoReply, kv::test::kAlways,
                        "HKNNLL", false}),
    [](const ::testing::TestParamInfo<UploadFaultCase>& info) { return info.param.name; });

TEST_F(QuorComTest, UploadRefusesAMissingImage) {
    link.Upload(-1, kBlinkImage.data());
    EXPECT_FALSE(link.IsOk());
    link.ResetOk();
    link.Upload(10, nullptr);
    EXPECT_FALSE(link.IsOk());
    // A command answered after them shows what reached the target before.
    link.ResetOk();
    link.Halt();
    ASSERT_TRUE(link.IsOk());
    EXPECT_EQ(sim.SettledLog().letters, "H");
}

TEST_F(QuorComTest, FailedCommandSilencesTheRestUntilResetOk) {
    sim.Locked([this] { sim.Memory().variables[3] = 33; });
    sim.InjectFault(kv::CMD_SET_VARIABLE, Fault::Refuse, kv::test::kAlways);
    link.SetVariable(3, 7);
    EXPECT_FALSE(link.IsOk());
    EXPECT_EQ(link.GetVariable(3), 0);
    link.Restart();
    link.Run();
    EXPECT_EQ(sim.SettledLog().letters, "DDDDD");

    link.ResetOk();
    EXPECT_EQ(link.GetVariable(3), 33);
    EXPECT_TRUE(link.IsOk());
    link.ClearOk();
    EXPECT_EQ(link.GetVariable(3), 0);

    link.Close();
    link.ResetOk();
    EXPECT_FALSE(link.IsOk());
    EXPECT_EQ(sim.SettledLog().letters, "DDDDDE");
}

TEST_F(QuorComTest, WrongReplyGivesZeroNotItsData) {
    sim.Locked([this] { sim.Memory().variables[1] = 0x1234; });
    sim.InjectFault(kv::CMD_GET_VARIABLE, Fault::WrongLetter, kv::test::kAlways);
    EXPECT_EQ(link.GetVariable(1), 0);
    EXPECT_FALSE(link.IsOk());
    sim.ClearFaults();
    link.ResetOk();
    sim.InjectFault(kv::CMD_GET_VARIABLE, Fault::ShortReply, kv::test::kAlways);
    EXPECT_EQ(link.GetVariable(1), 0);
    EXPECT_FALSE(link.IsOk());
}

// Bytes that no frame or answer is made of, coming now and then, never hold the link up: after a lost
// frame the next command waits for a quiet line once, and a port opened again owes nothing to the last
// session.
TEST_F(QuorComTest, StrayBytesBetweenFramesNeverHoldTheLinkUp) {
    link.Close();
    auto clock = std::make_shared<kv::test::RecordingLinkClock>();
    ASSERT_TRUE(link.SetClock(clock));
    ASSERT_TRUE(Connect(kAnsweringTiming));
    sim.Locked([this] {
        for (std::size_t i = 0; i < 4; ++i) sim.Memory().variables[i] = static_cast<std::int16_t>(0x100 + i);
    });
    std::uint8_t index = 0;
    std::uint8_t rx[2] = {};
    const auto loseAFrame = [&] {
        sim.InjectFault(kv::CMD_GET_VARIABLE, Fault::Silence);
        EXPECT_FALSE(link.Request(kv::CMD_GET_VARIABLE, &index, 1, rx, 2, 1, 100ms));
    };
    const auto waitsForQuiet = [&] { return clock->WaitsOtherThan(kAnsweringTiming.replyTimeout).size(); };
    sim.StartFlood(HexBytes("00"), 100ms);
    loseAFrame();
    clock->Clear();
    for (std::uint8_t i = 0; i < 4; ++i) EXPECT_EQ(link.GetVariable(i), 0x100 + i);
    link.Halt();
    EXPECT_TRUE(link.IsOk());
    EXPECT_LE(waitsForQuiet(), 1u);

    loseAFrame();
    ASSERT_TRUE(Connect(kAnsweringTiming));
    clock->Clear();
    EXPECT_EQ(link.GetRevision(), 0x0100);
    EXPECT_TRUE(link.IsOk());
    EXPECT_EQ(waitsForQuiet(), 0u);
    sim.StopFlood();
    EXPECT_EQ(sim.SettledLog(8).letters, "EEEEEHEA");
}

// The only test on the link's own timing: a paced line at 9600 baud, then a target that stays silent.
TEST_F(QuorComTest, DefaultTimingUploadsAtLineSpeedAndGivesUpAfterFiveTries) {
    link.Close();
    auto clock = std::make_shared<kv::test::RecordingLinkClock>();
    ASSERT_TRUE(link.SetClock(clock));
    ASSERT_TRUE(Connect(kv::LinkTiming{}));
    sim.SetPacing(true);
    link.Upload(static_cast<int>(kBlinkImage.size()), kBlinkImage.data());
    EXPECT_TRUE(link.IsOk());
    EXPECT_EQ(sim.SettledLog().letters, "HKNNLMG");

    sim.ClearLog();
    clock->Clear();
    sim.InjectFault(kv::CMD_GET_REVISION, Fault::Silence, kv::test::kAlways);
    EXPECT_EQ(link.GetRevision(), 0);
    EXPECT_FALSE(link.IsOk());
    EXPECT_EQ(sim.SettledLog(5).letters, "AAAAA");
    // Each of the five frames had half a second to be acknowledged.
    EXPECT_EQ(clock->Waits(), std::vector<kv::LinkClock::Duration>(5, 500ms));
}

}  // namespace
