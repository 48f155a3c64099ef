#include "link/Com.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>
#include <thread>

#include "link/QuorCom.h"
#include "support/HexBytes.h"
#include "support/RecordingLinkClock.h"
#include "support/ScratchDir.h"
#include "support/SimulatedTarget.h"

using namespace std::chrono_literals;
using kv::test::Backlog;
using kv::test::Fault;
using kv::test::HexBytes;
using kv::test::SimulatedTarget;
using kv::test::TargetLog;

namespace {

constexpr unsigned kBaud = 9600;
constexpr std::chrono::milliseconds kTimeout = 100ms;
constexpr kv::LinkTiming kFastTiming{5, kTimeout, 100ms, 100ms, kTimeout};
// Where the target answers at once: never waited out.
constexpr std::chrono::milliseconds kAnsweredTimeout = 2000ms;
const std::vector<std::uint8_t> kSentinel = {0xAA, 0xAA};

std::size_t CountEntries(const char* directory) {
    const std::filesystem::directory_iterator entries(directory);
    return static_cast<std::size_t>(std::distance(begin(entries), end(entries)));
}
std::size_t ThreadCount() {
    return CountEntries("/proc/self/task");
}
std::size_t DescriptorCount() {
    return CountEntries("/proc/self/fd");
}

// A joined thread can linger in the process's task list for a moment after it has ended.
std::size_t SettledThreadCount(std::size_t expected) {
    std::size_t count = ThreadCount();
    for (int i = 0; i < 200 && count != expected; ++i) {
        std::this_thread::sleep_for(5ms);
        count = ThreadCount();
    }
    return count;
}

// A link to a simulated target, not yet open.
class ComLifecycleTest : public ::testing::Test {
protected:
    ComLifecycleTest() {
        com.SetPortResolver([this](int) { return sim.DevicePath(); });
        com.SetTiming(kFastTiming);
    }

    SimulatedTarget sim;
    CCom com;
};

class ComTest : public ComLifecycleTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(com.SetClock(clock));
        ASSERT_TRUE(com.Open(0, kBaud));
        sim.Locked([this] { sim.Memory().variables[1] = 0x1234; });
    }

    // The reply to "E" for index, or the sentinel when the request failed.
    std::vector<std::uint8_t> RequestVariable(std::uint8_t index, int tries, bool& ok,
                                              std::chrono::milliseconds timeout = kTimeout) {
        std::vector<std::uint8_t> rx = kSentinel;
        ok = com.Request(kv::CMD_GET_VARIABLE, &index, 1, rx.data(), 2, tries, timeout);
        return rx;
    }

    std::shared_ptr<kv::test::RecordingLinkClock> clock = std::make_shared<kv::test::RecordingLinkClock>();
};

struct ReplyFaultCase {
    const char* name;
    Fault fault;
    bool firstTrySucceeds;
    std::size_t framesWithTwoTries;
    int hostNaks;
};
void PrintTo(const ReplyFaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ComReplyFaultTest : public ComTest, public ::testing::WithParamInterface<ReplyFaultCase> {
protected:
    // A reply that overtakes its acknowledgement does so for the link too: the acknowledgement follows
    // once the link has taken the reply and waits again.
    void InjectFault() {
        sim.InjectFault(kv::CMD_GET_VARIABLE, GetParam().fault);
        const std::size_t waits = clock->CountWaits(kAnsweredTimeout);
        sim.SetOvertakeGate([this, waits] { clock->AwaitWaits(kAnsweredTimeout, waits + 2); });
    }
};

// Every wait that the target answers is long, so that a busy machine never runs into it and sends a frame
// that the case does not expect; the waits that a fault leaves unanswered last as long.
TEST_P(ComReplyFaultTest, FaultyReplyFailsItsTryAndNeverReachesTheCaller) {
    const ReplyFaultCase& c = GetParam();
    bool ok = false;
    InjectFault();
    const std::vector<std::uint8_t> first = RequestVariable(1, 1, ok, kAnsweredTimeout);
    EXPECT_EQ(ok, c.firstTrySucceeds);
    EXPECT_EQ(first, c.firstTrySucceeds ? HexBytes("34 12") : kSentinel);

    sim.SettledLog(1);
    sim.ClearLog();
    InjectFault();
    EXPECT_EQ(RequestVariable(1, 2, ok, kAnsweredTimeout), HexBytes("34 12"));
    EXPECT_TRUE(ok);
    const TargetLog log = sim.SettledLog();
    EXPECT_EQ(log.letters, std::string(c.framesWithTwoTries, 'E'));
    EXPECT_EQ(log.hostNaks, c.hostNaks);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ComReplyFaultTest,
    ::testing::Values(ReplyFaultCase{"Silence", Fault::Silence, false, 2, 0},
                      ReplyFaultCase{"Refusal", Fault::Refuse, false, 2, 0},
                      ReplyFaultCase{"AcknowledgedWithoutReply", Fault::NoReply, false, 2, 0},
                      // The reply's signal is spent while waiting for the acknowledgement: sent again.
                      ReplyFaultCase{"ReplyBeforeAcknowledgement", Fault::ReplyBeforeAck, false, 2, 0},
                      ReplyFaultCase{"WrongLetter", Fault::WrongLetter, false, 2, 0},
                      ReplyFaultCase{"ShortReply", Fault::ShortReply, false, 2, 0},
                      ReplyFaultCase{"BadChecksumIsRefused", Fault::BadReplyChecksum, false, 2, 1},
                      ReplyFaultCase{"NoiseAroundTheAnswers", Fault::Noise, true, 1, 0}),
    [](const ::testing::TestParamInfo<ReplyFaultCase>& info) { return info.param.name; });

TEST_F(ComTest, LateAcknowledgementDoesNotAcknowledgeTheNextFrame) {
    const std::uint8_t data[] = {5, 0xFE, 0xFF};
    sim.SetLateDelay(3 * kTimeout);
    sim.InjectFault(kv::CMD_SET_VARIABLE, Fault::Late);
    EXPECT_FALSE(com.SendFrame(kv::CMD_SET_VARIABLE, 3, data, 1, kTimeout));
    ASSERT_TRUE(sim.WaitFor([](const TargetLog& log) { return log.answered == 1; }));
    // A frame of the target's behind the late 0x06: once the link acknowledges it, it has read both.
    sim.SendRaw(HexBytes("02 41 00 41 03"));
    ASSERT_TRUE(sim.WaitFor([](const TargetLog& log) { return log.hostAcks == 1; }));

    sim.InjectFault(kv::CMD_SET_VARIABLE, Fault::Silence);
    EXPECT_FALSE(com.SendFrame(kv::CMD_SET_VARIABLE, 3, data, 1, kTimeout));
}

TEST_F(ComTest, LateReplyIsNotTakenForTheNextRequest) {
    sim.Locked([this] { sim.Memory().variables[2] = 0x0222; });
    sim.SetLateDelay(3 * kTimeout);
    sim.InjectFault(kv::CMD_GET_VARIABLE, Fault::Late);
    bool ok = true;
    EXPECT_EQ(RequestVariable(1, 1, ok), kSentinel);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(sim.WaitFor([](const TargetLog& log) { return log.hostAcks == 1; }));  // the reader took it

    sim.InjectFault(kv::CMD_GET_VARIABLE, Fault::NoReply);
    EXPECT_EQ(RequestVariable(2, 1, ok), kSentinel);
    EXPECT_FALSE(ok);
    EXPECT_EQ(RequestVariable(2, 1, ok, kAnsweredTimeout), HexBytes("22 02"));
    EXPECT_TRUE(ok);
}

// A target that stalls takes a request's frames without a word, then catches up with its backlog of
// answers: none of them may be taken for a later request's.
TEST_F(ComTest, BacklogOfAStalledTargetIsNotTakenForTheNextRequests) {
    sim.Locked([this] {
        for (int i = 0; i < 5; ++i) sim.Memory().variables[static_cast<std::size_t>(i)] = 0x100 + i;
    });
    sim.StopAnswering();
    bool ok = true;
    EXPECT_EQ(RequestVariable(0, 3, ok), kSentinel);
    EXPECT_FALSE(ok);
    sim.ResumeAnswering(Backlog::Answer);
    for (std::uint8_t index = 1; index < 5; ++index) {
        const std::vector<std::uint8_t> rx = RequestVariable(index, 3, ok, kAnsweredTimeout);
        EXPECT_TRUE(ok);
        EXPECT_EQ(rx[0] | rx[1] << 8, 0x100 + index) << "variable " << int{index};
    }
}

struct QuietLineCase {
    const char* name;
    Fault fault;
    bool waitsForQuiet;
};
void PrintTo(const QuietLineCase& c, std::ostream* os) {
    *os << c.name;
}

class ComQuietLineTest : public ComLifecycleTest, public ::testing::WithParamInterface<QuietLineCase> {};

// After a request that failed, its answer may still come: the next frame waits for a quiet line. A
// refusal is the target's whole answer, and the next frame goes at once.
TEST_P(ComQuietLineTest, NextRequestAfterAFailureWaitsForAQuietLine) {
    auto clock = std::make_shared<kv::test::RecordingLinkClock>();
    ASSERT_TRUE(com.SetClock(clock));
    ASSERT_TRUE(com.Open(0, kBaud));
    sim.Locked([this] { sim.Memory().variables[1] = 0x1234; });
    sim.InjectFault(kv::CMD_GET_VARIABLE, GetParam().fault, kv::test::kAlways);
    std::uint8_t index = 1;
    std::uint8_t rx[2] = {};
    EXPECT_FALSE(com.Request(kv::CMD_GET_VARIABLE, &index, 1, rx, 2, 2, kTimeout));
    sim.ClearFaults();
    clock->Clear();

    ASSERT_TRUE(com.Request(kv::CMD_GET_VARIABLE, &index, 1, rx, 2, 2, kAnsweredTimeout));
    EXPECT_EQ(rx[0] | rx[1] << 8, 0x1234);
    // The request's own, for the acknowledgement and the reply, left out.
    const std::vector<kv::LinkClock::Duration> quietWaits = clock->WaitsOtherThan(kAnsweredTimeout);
    EXPECT_EQ(!quietWaits.empty(), GetParam().waitsForQuiet);
    for (kv::LinkClock::Duration wait : quietWaits) EXPECT_LE(wait, kFastTiming.quietTime);
}

INSTANTIATE_TEST_SUITE_P(Faults, ComQuietLineTest,
                         ::testing::Values(QuietLineCase{"Silence", Fault::Silence, true},
                                           QuietLineCase{"NoReply", Fault::NoReply, true},
                                           QuietLineCase{"WrongLetter", Fault::WrongLetter, true},
                                           QuietLineCase{"ShortReply", Fault::ShortReply, true},
                                           QuietLineCase{"BadChecksum", Fault::BadReplyChecksum, true},
                                           QuietLineCase{"Refusal", Fault::Refuse, false}),
                         [](const ::testing::TestParamInfo<QuietLineCase>& info) { return info.param.name; });

// The time waited for a quiet line: the waits of a command for its answers, of kAnsweredTimeout, left out.
kv::LinkClock::Duration QuietWaiting(const kv::test::RecordingLinkClock& clock) {
    const std::vector<kv::LinkClock::Duration> waits = clock.WaitsOtherThan(kAnsweredTimeout);
    return std::accumulate(waits.begin(), waits.end(), kv::LinkClock::Duration{});
}

// A glitch that the link got over on a quiet line costs the next request one quiet time at most.
TEST_F(ComTest, GlitchThatWasGotOverCostsTheNextRequestOneQuietTimeAtMost) {
    sim.InjectFault(kv::CMD_GET_VARIABLE, Fault::Silence);
    bool ok = false;
    EXPECT_EQ(RequestVariable(1, 2, ok, kAnsweredTimeout), HexBytes("34 12"));
    EXPECT_TRUE(ok);
    clock->Clear();
    EXPECT_EQ(RequestVariable(1, 1, ok, kAnsweredTimeout), HexBytes("34 12"));
    EXPECT_TRUE(ok);
    EXPECT_LE(QuietWaiting(*clock), kFastTiming.quietTime);
}

// A line that never falls quiet delays the next frame by the quiet limit at most; then the frame goes out.
TEST_F(ComLifecycleTest, BusyLineDelaysTheNextFrameByTheQuietLimitAtMost) {
    kv::LinkTiming timing = kFastTiming;
    timing.quietTime = 500ms;
    timing.quietLimit = 1000ms;
    com.SetTiming(timing);
    auto clock = std::make_shared<kv::test::RecordingLinkClock>();
    ASSERT_TRUE(com.SetClock(clock));
    ASSERT_TRUE(com.Open(0, kBaud));
    sim.InjectFault(kv::CMD_HALT, Fault::Silence);
    EXPECT_FALSE(com.SendFrame(kv::CMD_HALT, 0, nullptr, 1, kTimeout));
    // Frames too long to take: the line is busy, and none of it answers anything.
    sim.StartFlood(HexBytes("02 41 1F"), 1ms);
    clock->Clear();
    EXPECT_TRUE(com.SendFrame(kv::CMD_RUN, 0, nullptr, 5, kAnsweredTimeout));
    sim.StopFlood();
    EXPECT_GT(QuietWaiting(*clock), kv::LinkClock::Duration::zero());
    EXPECT_LE(QuietWaiting(*clock), timing.quietLimit);
    EXPECT_EQ(sim.SettledLog().letters, "HI");
}

TEST_F(ComTest, EveryByteValuePassesBothWays) {
    std::vector<std::uint8_t> all(256);
    std::iota(all.begin(), all.end(), 0);
    std::vector<kv::test::HostFrame> expected;
    for (std::size_t at = 0; at < all.size(); at += kv::kMaxFrameData) {
        const auto length =
            static_cast<std::uint8_t>(std::min<std::size_t>(kv::kMaxFrameData, all.size() - at));
        ASSERT_TRUE(com.SendFrame(kv::CMD_PROGRAM_DATA, length, all.data() + at, 5, kAnsweredTimeout));
        expected.push_back(
            {kv::CMD_PROGRAM_DATA,
             {all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + length)}});
    }
    EXPECT_EQ(sim.Log().frames, expected);
    EXPECT_EQ(sim.Program(), all);

    for (std::uint16_t value : {0x0000, 0x1506, 0x0302, 0x1311, 0x0A0D, 0x1A7F, 0x0415, 0xFFFF}) {
        sim.Locked([&] { sim.Memory().variables[7] = static_cast<std::int16_t>(value); });
        bool ok = false;
        const std::vector<std::uint8_t> rx = RequestVariable(7, 5, ok, kAnsweredTimeout);
        EXPECT_TRUE(ok);
        EXPECT_EQ(rx[0] | rx[1] << 8, value);
    }
}

TEST_F(ComTest, FrameOfMoreThan30BytesIsNeverSent) {
    const std::vector<std::uint8_t> data(31, 0x11);
    std::uint8_t rx[2] = {};
    EXPECT_FALSE(com.SendFrame(kv::CMD_PROGRAM_DATA, 31, data.data(), 5, kTimeout));
    EXPECT_FALSE(com.Request(kv::CMD_PROGRAM_DATA, data.data(), 31, rx, 2, 5, kTimeout));
    EXPECT_TRUE(com.SendFrame(kv::CMD_HALT, 0, nullptr, 5, kAnsweredTimeout));
    EXPECT_EQ(sim.Log().hostBytes, HexBytes("02 48 00 48 03"));
}

TEST_F(ComTest, RequestWithoutReplyBufferEndsAtTheAcknowledgement) {
    const std::uint8_t index = 1;
    EXPECT_TRUE(com.Request(kv::CMD_GET_VARIABLE, &index, 1, nullptr, 0, 5, 10s));
    EXPECT_EQ(sim.Log().letters, "E");
}

struct ReaderCase {
    const char* name;
    std::vector<const char*> parts;  // sent with a stall longer than the idle reset between them
    const char* answer;              // what the reader writes back
};
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class ComReaderTest : public ComTest, public ::testing::WithParamInterface<ReaderCase> {};

TEST_P(ComReaderTest, AnswersWhatTheTargetSends) {
    for (std::size_t i = 0; i < GetParam().parts.size(); ++i) {
        if (i > 0)
            std::this_thread::sleep_for(3 * kFastTiming.idleReset);
        sim.SendRaw(HexBytes(GetParam().parts[i]));
    }
    // A valid frame behind the case shows when the reader has dealt with everything before it.
    sim.SendRaw(HexBytes("02 41 00 41 03"));
    std::vector<std::uint8_t> expected = HexBytes(GetParam().answer);
    expected.push_back(kv::kAck);
    sim.WaitFor([&](const TargetLog& log) { return log.hostBytes.size() >= expected.size(); });
    EXPECT_EQ(sim.Log().hostBytes, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ComReaderTest,
    ::testing::Values(
        ReaderCase{"ValidFrameIsAcknowledged", {"02 45 02 34 12 8D 03"}, "06"},
        ReaderCase{"WrongChecksumIsRefused", {"02 45 02 34 12 00 03"}, "15"},
        ReaderCase{
            "OversizedFrameGetsNoAnswer",
            {"02 45 1F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
             "00 64 03"},
            ""},
        ReaderCase{"NoiseBeforeAFrameIsIgnored", {"00 FF 41 03 7F 11 13 02 45 02 34 12 8D 03"}, "06"},
        ReaderCase{"StalledFrameIsDropped", {"02 45 02 34", "02 45 02 34 12 8D 03"}, "06"}),
    [](const ::testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

TEST_F(ComLifecycleTest, OpenAndCloseManyTimesLeaveNoThreadOrDescriptor) {
    const std::size_t threads = ThreadCount();
    const std::size_t descriptors = DescriptorCount();
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(com.Open(0, kBaud));
        ASSERT_TRUE(com.Open(0, kBaud));  // reopening replaces the reader
        EXPECT_EQ(SettledThreadCount(threads + 1), threads + 1);
        EXPECT_TRUE(com.SendFrame(kv::CMD_HALT, 0, nullptr, 5, kAnsweredTimeout));
        com.Close();
        EXPECT_FALSE(com.IsOpen());
    }
    EXPECT_EQ(SettledThreadCount(threads), threads);
    EXPECT_EQ(DescriptorCount(), descriptors);
}

// Every link, not only the run control's, finds its port through the profile store's port map.
TEST(ComPortMapTest, NewLinkOpensThePortThatTheMapNames) {
    kv::test::ScratchProfileStore store;
    SimulatedTarget sim;
    store.WriteStore("[Ports]\nCOM3=" + sim.DevicePath() + "\n");
    CCom com;
    EXPECT_TRUE(com.Open(2, kBaud));
    EXPECT_TRUE(com.SendFrame(kv::CMD_HALT, 0, nullptr, 5, 2000ms));
    EXPECT_EQ(sim.SettledLog().letters, "H");
    com.Close();
    EXPECT_FALSE(com.Open(-1, kBaud));  // COM0 names no port
}

TEST_F(ComLifecycleTest, FailedOpenStartsNoReader) {
    com.SetPortResolver(kv::MappedComPortPath);
    const std::size_t threads = ThreadCount();
    EXPECT_FALSE(com.Open(-2, kBaud));  // names no port
    com.SetPortResolver([](int) { return std::string("/nonexistent/ttyS0"); });
    EXPECT_FALSE(com.Open(0, kBaud));
    EXPECT_FALSE(com.IsOpen());
    EXPECT_EQ(SettledThreadCount(threads), threads);
    auto clock = std::make_shared<kv::test::RecordingLinkClock>();
    ASSERT_TRUE(com.SetClock(clock));
    EXPECT_FALSE(com.SendFrame(kv::CMD_HALT, 0, nullptr, 5, 1000ms));
    EXPECT_TRUE(clock->Waits().empty());  // no answer to wait for
}

TEST_F(ComLifecycleTest, SettingsAreRefusedWhileThePortIsOpen) {
    ASSERT_TRUE(com.Open(0, kBaud));
    EXPECT_FALSE(com.SetTiming(kFastTiming));
    EXPECT_FALSE(com.SetPortResolver(kv::MappedComPortPath));
    com.Close();
    EXPECT_TRUE(com.SetTiming(kFastTiming));
}

TEST_F(ComLifecycleTest, CloseEndsTheReaderWhileTheTargetFloods) {
    const std::size_t threads = ThreadCount();
    // Valid frames, which the reader must acknowledge, between noise.
    sim.StartFlood(HexBytes("02 45 02 34 12 8D 03 00 FF 06 15 02 41 1F"));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(com.Open(0, kBaud));
        std::this_thread::sleep_for(30ms);
        com.Close();
    }
    EXPECT_EQ(SettledThreadCount(threads + 1), threads + 1);  // the flood's own thread
    sim.StopFlood();
}

TEST_F(ComLifecycleTest, FramesStayWholeWhileTheReaderAcknowledgesAFlood) {
    ASSERT_TRUE(com.Open(0, kBaud));
    sim.StartFlood(HexBytes("02 45 02 34 12 8D 03"), 200us);
    const std::uint8_t data[] = {5, 0xFE, 0xFF};
    for (int i = 0; i < 100; ++i) com.SendFrame(kv::CMD_SET_VARIABLE, 3, data, 5, kTimeout);
    sim.StopFlood();
    // A frame that went unanswered may still be on its way to the target.
    const TargetLog log = sim.SettledLog(100);
    EXPECT_EQ(log.badFrames, 0);
    EXPECT_TRUE(log.violations.empty());
}

TEST_F(ComLifecycleTest, FailedWriteStillWaitsForTheAnswerBeforeTheNextTry) {
    kv::test::PseudoTerminal pty;
    com.SetPortResolver([&](int) { return pty.SlavePath(); });
    auto clock = std::make_shared<kv::test::RecordingLinkClock>();
    ASSERT_TRUE(com.SetClock(clock));
    ASSERT_TRUE(com.Open(0, kBaud));
    pty.CloseMaster();
    EXPECT_FALSE(com.SendFrame(kv::CMD_HALT, 0, nullptr, 2, kTimeout));
    EXPECT_EQ(clock->Waits(), (std::vector<kv::LinkClock::Duration>{kTimeout, kTimeout}));
}

TEST_F(ComLifecycleTest, BrokenLineDoesNotKeepTheReaderBusy) {
    kv::test::PseudoTerminal pty;
    com.SetPortResolver([&](int) { return pty.SlavePath(); });
    auto clock = std::make_shared<kv::test::RecordingLinkClock>();
    ASSERT_TRUE(com.SetClock(clock));
    ASSERT_TRUE(com.Open(0, kBaud));
    pty.CloseMaster();
    // The line reports its failure at once on every attempt: the reader rests between them.
    ASSERT_TRUE(clock->AwaitSleeps(3));
    for (kv::LinkClock::Duration rest : clock->Sleeps()) EXPECT_GT(rest, kv::LinkClock::Duration::zero());
    com.Close();
    EXPECT_FALSE(com.IsOpen());
}

}  // namespace
