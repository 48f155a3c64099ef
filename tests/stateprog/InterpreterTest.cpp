#include "stateprog/Interpreter.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <utility>
#include <vector>

#include "support/ImageAssembler.h"

namespace {

using kv::test::Assemble;
using kv::test::Branch;
using kv::test::Bytes;
using kv::test::Cmp;
using kv::test::Machine;
using kv::test::Op;
using kv::test::Program;
using kv::test::State;
using kv::test::Variable;

constexpr std::uint8_t kFilled = 0xAA;

// An image, a variable memory filled with a marker, and the interpreter that runs one on the other.
struct Sim {
    explicit Sim(Bytes bytes, int memoryBytes = 32) : image(std::move(bytes)), memory(memoryBytes, kFilled) {
        Init();
    }
    void Init() {
        vm.StateProgInit(memory.data(), static_cast<int>(memory.size()), image.data(),
                         static_cast<int>(image.size()));
    }
    std::vector<int> Values(int count) const {
        std::vector<int> values;
        for (int i = 0; i < count; ++i) {
            values.push_back(vm.StateProgGetVar(static_cast<std::uint8_t>(i)));
        }
        return values;
    }
    Bytes image;
    Bytes memory;
    CInterpreter vm;
};

enum Method { kSetZero, kSetOne, kAdd, kSub, kMul, kDiv, kIncOf, kDecOf, kCopy, kInc, kDec };
enum Operator { kEq, kNe, kLt, kLe, kGe, kGt };

// A macro that appends `digit` (held by variable `digitVar`) to the decimal log in variable 0,
// whose variable 1 holds 10: the log tells which macros ran, in which order.
std::vector<Op> Append(int digitVar) {
    return {{kMul, 0, {0, 1}}, {kAdd, 0, {0, digitVar}}};
}

TEST(InterpreterTest, BlinkExampleRunsItsTrace) {
    Sim sim(kv::test::kBlinkImage, 9);
    EXPECT_EQ(sim.Values(4), (std::vector<int>{0, 5, 0, 5}));
    EXPECT_EQ(sim.vm.StateProgGetState(0), 0);
    struct Step {
        std::vector<int> values;  // Lamp, Delay, Zero, Period
        int state;
    };
    const Step trace[] = {
        {{0, 4, 0, 5}, 0}, {{0, 3, 0, 5}, 0}, {{0, 2, 0, 5}, 0},
        {{0, 1, 0, 5}, 0}, {{0, 0, 0, 5}, 0}, {{1, 4, 0, 5}, 1},  // Delay := 5, then its own timer step
        {{1, 3, 0, 5}, 1}, {{1, 2, 0, 5}, 1}, {{1, 1, 0, 5}, 1},
        {{1, 0, 0, 5}, 1}, {{0, 0, 0, 5}, 0},  // Off's entry does not reload Delay
        {{1, 4, 0, 5}, 1},
    };
    int tick = 0;
    for (const Step& step : trace) {
        sim.vm.StateProgTick(100);
        ++tick;
        EXPECT_EQ(sim.Values(4), step.values) << "tick " << tick;
        EXPECT_EQ(sim.vm.StateProgGetState(0), step.state) << "tick " << tick;
    }
}

TEST(InterpreterTest, InitClearsAllMemoryAppliesInitialValuesThenRunsEntryMacrosInMachineOrder) {
    // Machine 0 doubles X, machine 1 adds 1: 3 * 2 + 1 only in that order and after X's initial value.
    const State doubleX{{{kAdd, 0, {0, 0}}}, {}, {{0, {{{0, 6, 0}}}}}};
    const State incrementX{{{kInc, 0, {}}}, {}, {{0, {{{0, 6, 0}}}}}};
    Sim sim(Assemble({{Variable()}, {{{doubleX}}, {{incrementX}}}, {{0, 3}}}), 40);
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 7);
    for (std::size_t i = 2; i < sim.memory.size(); ++i) {
        EXPECT_EQ(sim.memory[i], 0) << "byte " << i;
    }
}

struct TimerCase {
    int counter;  // reached by a first tick from 0
    std::uint32_t ms;
    std::uint64_t passed[5];  // periods of 1 ms, 10 ms, 100 ms, 1 s, 10 s
    int newCounter;
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << "counter " << c.counter << ", tick " << c.ms;
}

class TimerTest : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerTest, EveryTimerStepsByThePeriodsTheTickPassed) {
    const TimerCase& c = GetParam();
    constexpr int kFull = 30000;
    Sim sim(Assemble({{Variable(0), Variable(1), Variable(2), Variable(3), Variable(4)}, {}, {}}));
    sim.vm.StateProgTick(static_cast<std::uint32_t>(c.counter));
    for (std::uint8_t i = 0; i < 5; ++i) {
        sim.vm.StateProgSetVar(i, kFull);
    }
    sim.vm.StateProgTick(c.ms);
    for (int k = 0; k < 5; ++k) {
        const std::uint64_t expected = c.passed[k] < kFull ? kFull - c.passed[k] : 0;
        EXPECT_EQ(sim.vm.StateProgGetVar(static_cast<std::uint8_t>(k)), static_cast<int>(expected))
            << "code " << k;
    }
    // The counter sits at newCounter exactly when the next 10 s boundary is 10000 - newCounter away.
    sim.vm.StateProgSetVar(4, kFull);
    sim.vm.StateProgTick(static_cast<std::uint32_t>(9999 - c.newCounter));
    EXPECT_EQ(sim.vm.StateProgGetVar(4), kFull);
    sim.vm.StateProgTick(1);
    EXPECT_EQ(sim.vm.StateProgGetVar(4), kFull - 1);
}

constexpr std::uint32_t kMaxTick = std::numeric_limits<std::uint32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Ticks, TimerTest,
    testing::Values(TimerCase{0, 100, {100, 10, 1, 0, 0}, 100}, TimerCase{9995, 10, {10, 1, 1, 1, 1}, 5},
                    TimerCase{0, 25, {25, 2, 0, 0, 0}, 25}, TimerCase{9999, 1, {1, 1, 1, 1, 1}, 0},
                    TimerCase{0, 10000, {10000, 1000, 100, 10, 1}, 0}, TimerCase{0, 0, {0, 0, 0, 0, 0}, 0},
                    TimerCase{5, 5, {5, 1, 0, 0, 0}, 10}, TimerCase{99, 1, {1, 1, 1, 0, 0}, 100},
                    TimerCase{999, 1, {1, 1, 1, 1, 0}, 1000},
                    TimerCase{9000, 2500, {2500, 250, 25, 2, 1}, 1500},
                    // Longer than the counter's period or its 16-bit range: a stalled window.
                    TimerCase{5000, 65000, {65000, 6500, 650, 65, 7}, 0},
                    TimerCase{9999, 65535, {65535, 6554, 656, 66, 7}, 5534},
                    TimerCase{0, 100000, {100000, 10000, 1000, 100, 10}, 0},
                    TimerCase{1, kMaxTick, {kMaxTick, 429496729, 42949672, 4294967, 429496}, 7296}));

TEST(InterpreterTest, TimerValueRules) {
    struct Case {
        std::uint8_t type;
        int value;
        std::uint32_t ms;
        int expected;
    };
    const Case cases[] = {
        {Variable(1), 3, 25, 1},                   // two 10 ms periods
        {Variable(1), 2, 25, 0},                   // equal: reaches 0
        {Variable(1), 1, 25, 0},                   // below: stops at 0
        {Variable(0), -5, 0, 0},                   // negative: 0 even without time passing
        {Variable(0), 7, 0, 7},                    //
        {Variable(0), -32768, 1, 0},               //
        {Variable(), 7, 1000, 7},                  // no timer
        {Variable(5), 7, 1000, 7},                 // not a timer code
        {kv::test::WorldInput(0), 7, 1000, 7},     // only variables are timers
        {kv::test::WorldOutput(0), -5, 1000, -5},  //
    };
    for (const Case& c : cases) {
        Sim sim(Assemble({{c.type}, {}, {}}));
        sim.vm.StateProgSetVar(0, static_cast<std::uint16_t>(c.value));
        sim.vm.StateProgTick(c.ms);
        EXPECT_EQ(sim.vm.StateProgGetVar(0), c.expected) << int{c.type} << " " << c.value << " " << c.ms;
    }
}

TEST(InterpreterTest, MethodTable) {
    struct Case {
        int method;
        int x;  // the variable's value before
        int a;
        int b;
        int expected;
    };
    const Case cases[] = {
        {kSetZero, 7, 1, 2, 0},
        {kSetOne, 7, 1, 2, 1},
        {kAdd, 0, 32767, 1, -32768},
        {kAdd, 0, -32768, -32768, 0},
        {kSub, 0, -32768, 1, 32767},
        {kSub, 0, 5, 7, -2},
        {kMul, 0, 200, 200, -25536},
        {kMul, 0, -32768, -32768, 0},
        {kMul, 0, -3, 4, -12},
        {kDiv, 0, 7, -2, -3},
        {kDiv, 0, -7, 2, -3},
        {kDiv, 0, -32768, -1, -32768},
        {kDiv, 9, 5, 0, 0},
        {kDiv, 9, -32768, 0, 0},
        {kDiv, 9, 0, 0, 0},
        {kIncOf, 0, 32767, 0, -32768},
        {kDecOf, 0, -32768, 0, 32767},
        {kCopy, 0, -5, 9, -5},
        {kInc, 32767, 1, 2, -32768},
        {kDec, -32768, 1, 2, 32767},
        {11, 7, 1, 2, 7},
        {63, 7, 1, 2, 7},
    };
    for (const Case& c : cases) {
        const State compute{{{c.method, 0, {1, 2}}}, {}, {{0, {{{0, 6, 0}}}}}};
        Program program{{Variable(), Variable(), Variable()}, {{{compute}}}, {}};
        program.initial = {{0, static_cast<std::int16_t>(c.x)},
                           {1, static_cast<std::int16_t>(c.a)},
                           {2, static_cast<std::int16_t>(c.b)}};
        Sim sim(Assemble(program));
        EXPECT_EQ(sim.vm.StateProgGetVar(0), c.expected)
            << "method " << c.method << " " << c.a << ", " << c.b;
    }
}

TEST(InterpreterTest, ComparisonTable) {
    struct Case {
        int op;
        int left;
        int right;
        bool expected;
    };
    const Case cases[] = {
        {kEq, 5, 5, true},           {kEq, 5, -5, false},        {kNe, 5, -5, true},
        {kNe, -1, -1, false},        {kLt, -1, 0, true},         {kLt, 0, 0, false},
        {kLt, -32768, 32767, true},  {kLe, 0, 0, true},          {kLe, 1, 0, false},
        {kLe, -32768, -32768, true}, {kGe, 0, 0, true},          {kGe, -1, 0, false},
        {kGe, 32767, -32768, true},  {kGt, 32767, -32768, true}, {kGt, 0, 0, false},
        {kGt, -1, 0, false},         {6, 0, 0, false},           {127, 0, 0, false},
    };
    for (const Case& c : cases) {
        const State waiting{{}, {}, {{1, {{{0, c.op, 1}}}}}};
        const State done{{}, {}, {{1, {}}}};
        Program program{{Variable(), Variable()}, {{{waiting, done}}}, {}};
        program.initial = {{0, static_cast<std::int16_t>(c.left)}, {1, static_cast<std::int16_t>(c.right)}};
        Sim sim(Assemble(program));
        sim.vm.StateProgTick(1);
        EXPECT_EQ(sim.vm.StateProgGetState(0), c.expected ? 1 : 0) << c.op << " " << c.left << " " << c.right;
    }
}

TEST(InterpreterTest, ConditionIsAnOrOfAndTerms) {
    const Cmp yes{0, kEq, 0};
    const Cmp no{0, kNe, 0};
    struct Case {
        std::vector<kv::test::Term> terms;
        bool taken;
    };
    const Case cases[] = {
        {{{yes, yes, yes}}, true},  {{{yes, no}}, false}, {{{no}, {yes}}, true},
        {{{no}, {yes, no}}, false}, {{}, true},  // no condition: always taken
    };
    for (const Case& c : cases) {
        const State waiting{{}, {}, {{1, c.terms}}};
        const State done{{}, {}, {{1, {}}}};
        Sim sim(Assemble({{Variable()}, {{{waiting, done}}}, {}}));
        sim.vm.StateProgTick(1);
        EXPECT_EQ(sim.vm.StateProgGetState(0), c.taken ? 1 : 0) << c.terms.size();
    }
}

TEST(InterpreterTest, TransitionRunsExitThenEntryAndTheFirstTrueBranchWins) {
    // Variables: log, 10, digits 1 to 4.
    const State a{Append(2), Append(3), {{2, {{{0, kNe, 0}}}}, {1, {}}, {2, {}}}};
    const State b{Append(4), Append(5), {{1, {}}}};  // to itself
    const State c{};
    Program program{
        {Variable(), Variable(), Variable(), Variable(), Variable(), Variable()}, {{{a, b, c}}}, {}};
    program.initial = {{1, 10}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
    Sim sim(Assemble(program));
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 1);
    sim.vm.StateProgTick(0);
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 123);
    EXPECT_EQ(sim.vm.StateProgGetState(0), 1);
    sim.vm.StateProgSetVar(0, 0);
    sim.vm.StateProgTick(0);
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 43);  // leaving and re-entering itself
    sim.vm.StateProgTick(0);
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 4343);
}

TEST(InterpreterTest, LaterMachinesSeeWhatEarlierOnesWroteInTheSameTick) {
    // Variables: zero, F, G. Machine 0 waits for G, then sets F; machine 1 sets G at once, then waits for F.
    const State waitForG{{}, {}, {{1, {{{2, kNe, 0}}}}}};
    const State setF{{{kSetOne, 1, {}}}, {}, {}};
    const State start{{}, {}, {{1, {}}}};
    const State setG{{{kSetOne, 2, {}}}, {}, {{2, {{{1, kNe, 0}}}}}};
    Sim sim(
        Assemble({{Variable(), Variable(), Variable()}, {{{waitForG, setF}}, {{start, setG, State{}}}}, {}}));
    sim.vm.StateProgTick(1);
    EXPECT_EQ(sim.vm.StateProgGetState(0), 0);  // G was set after machine 0 had its turn
    EXPECT_EQ(sim.vm.StateProgGetState(1), 1);
    sim.vm.StateProgTick(1);
    EXPECT_EQ(sim.vm.StateProgGetState(0), 1);
    EXPECT_EQ(sim.vm.StateProgGetState(1), 2);  // F was set earlier in the same tick
}

TEST(InterpreterTest, SetStateRunsNoMacroAndStatesReadUnsigned) {
    const State a{Append(2), Append(2), {{0, {{{0, kNe, 0}}}}}};
    const State b{Append(2), Append(2), {{0, {{{0, kNe, 0}}}}}};
    Program program{{Variable(), Variable(), Variable()}, {{{a, b}}}, {{1, 10}, {2, 1}}};
    Sim sim(Assemble(program));
    sim.vm.StateProgSetState(0, 1);
    EXPECT_EQ(sim.vm.StateProgGetState(0), 1);
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 1);
    sim.vm.StateProgSetState(0, 200);
    EXPECT_EQ(sim.vm.StateProgGetState(0), 200);
    sim.vm.StateProgTick(1);  // a state the machine does not have: it stands still
    EXPECT_EQ(sim.vm.StateProgGetState(0), 200);
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 1);
}

TEST(InterpreterTest, WorldOutputsAreHandedToTheHookBeforeAndAfterEntryMacrosAndAfterEveryTick) {
    struct Call {
        int stub;
        int value;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    const State on{{{kSetOne, 1, {}}}, {}, {{0, {}}}};
    Sim sim(Assemble({{Variable(), kv::test::WorldOutput(17), kv::test::WorldInput(4)}, {{{on}}}, {}}));
    sim.vm.SetWorldOutHook(
        [](void* context, std::uint8_t stub, std::int16_t* value) {
            static_cast<std::vector<Call>*>(context)->push_back({stub, *value});
            *value = static_cast<std::int16_t>(*value + 100);  // what a driver reads back
        },
        &calls);
    sim.Init();
    EXPECT_EQ(calls, (std::vector<Call>{{17, 0}, {17, 1}}));
    sim.vm.StateProgTick(1);
    EXPECT_EQ(calls.back(), (Call{17, 1}));
    EXPECT_EQ(calls.size(), 3U);
    EXPECT_EQ(sim.vm.StateProgGetVar(1), 101);
}

TEST(InterpreterTest, BufferWithoutProgramIsNeverTouched) {
    Bytes patched = kv::test::kBlinkImage;
    patched[0] = 0xFF;
    patched[1] = 0xFF;
    const Bytes images[] = {Bytes(64, 0xFF), patched, {0x21}, {}};
    for (const Bytes& image : images) {
        Sim sim(image, 16);
        sim.vm.StateProgTick(100);
        sim.vm.StateProgSetVar(0, 1);
        sim.vm.StateProgSetState(0, 1);
        EXPECT_FALSE(sim.vm.HasProgram());
        EXPECT_EQ(sim.memory, Bytes(16, kFilled));
        EXPECT_EQ(sim.vm.StateProgGetVar(0), 0);
        EXPECT_EQ(sim.vm.StateProgGetState(0), 0);
    }
}

TEST(InterpreterTest, ProgramWhoseTableStartsAtOffset255Runs) {
    // 11 bytes of frame around 122 two-byte operations put the initial-value table at 255.
    const State counting{std::vector<Op>(122, Op{kInc, 0, {}}), {}, {{0, {}}}};
    Sim sim(Assemble({{Variable()}, {{{counting}}}, {}}), 3);
    ASSERT_EQ(sim.image[0], 0xFF);
    ASSERT_EQ(sim.image[1], 0x00);
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 122);
    sim.vm.StateProgTick(1);
    EXPECT_EQ(sim.vm.StateProgGetVar(0), 244);
}

// Two pages of address space, the second of which can be made unreadable.
class GuardedPages {
public:
    GuardedPages() : size_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))) {
        void* pages = mmap(nullptr, 2 * size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        pages_ = pages == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(pages);
    }
    ~GuardedPages() {
        if (pages_) {
            munmap(pages_, 2 * size_);
        }
    }
    GuardedPages(const GuardedPages&) = delete;
    GuardedPages& operator=(const GuardedPages&) = delete;

    bool IsMapped() const { return pages_ != nullptr; }
    // Where the second page begins.
    std::uint8_t* Boundary() const { return pages_ + size_; }
    bool ProtectSecond() { return mprotect(Boundary(), size_, PROT_NONE) == 0; }

private:
    std::size_t size_;
    std::uint8_t* pages_ = nullptr;
};

// A watcher reads every machine's state after every tick, so a read must not walk the machine records:
// with the records on a page that no one may read any more, the machines' states are still read and set.
TEST(InterpreterTest, StatesAreReadAndSetWithoutWalkingTheMachines) {
    const State idle{{}, {}, {}};
    const Machine machine{{idle, idle}};
    const Bytes image = Assemble({{Variable()}, {machine, machine, machine}, {}});
    const int header = kv::stateprog::kTypeBytesPos + 1;
    GuardedPages pages;
    ASSERT_TRUE(pages.IsMapped());
    // The header on the first page, the machine records and everything behind them on the second.
    std::uint8_t* placed = pages.Boundary() - header;
    std::copy(image.begin(), image.end(), placed);
    Bytes memory(8, 0);
    CInterpreter vm;
    vm.StateProgInit(memory.data(), static_cast<int>(memory.size()), placed, static_cast<int>(image.size()));
    vm.StateProgTick(10);
    ASSERT_TRUE(pages.ProtectSecond());
    EXPECT_EXIT(
        {
            vm.StateProgSetState(2, 1);
            vm.StateProgSetState(3, 1);  // no such machine
            const bool read =
                vm.StateProgGetState(0) == 0 && vm.StateProgGetState(2) == 1 && vm.StateProgGetState(3) == 0;
            std::exit(read ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(InterpreterTest, UnusedOrReleasedInterpreterDoesNothing) {
    CInterpreter vm;
    vm.StateProgTick(10);
    vm.StateProgSetVar(0, 1);
    vm.StateProgSetState(0, 1);
    EXPECT_EQ(vm.StateProgGetVar(0), 0);
    EXPECT_EQ(vm.StateProgGetState(0), 0);

    Sim sim(kv::test::kBlinkImage, 9);
    sim.vm.StateProgInit(nullptr, 0, nullptr, 0);
    sim.vm.StateProgTick(100);
    EXPECT_EQ(sim.vm.StateProgGetVar(1), 0);
    EXPECT_EQ(sim.memory[2], 5);
}

}  // namespace
