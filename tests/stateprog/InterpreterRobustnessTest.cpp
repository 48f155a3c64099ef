// Images that do not match their memory, or are damaged, must run without reading or writing outside
// the buffers and without hanging. The buffers are allocated at their exact sizes, so the sanitizer build
// catches any stray access.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "stateprog/Interpreter.h"
#include "support/ImageAssembler.h"

namespace {

using kv::test::Assemble;
using kv::test::Bytes;
using kv::test::Op;
using kv::test::Program;
using kv::test::State;
using kv::test::Variable;

enum Method { kSetOne = 1, kAdd = 2, kCopy = 8 };

Bytes Patched(Bytes bytes, std::vector<std::pair<int, std::uint8_t>> patches) {
    for (const auto& [pos, value] : patches) {
        bytes[static_cast<std::size_t>(pos)] = value;
    }
    return bytes;
}

Bytes Truncated(const Bytes& bytes, std::size_t size) {
    return Bytes(bytes.begin(), bytes.begin() + size);
}

// One machine whose first state runs `entry` and then holds; variables 0 and 1 start at 5 and 3.
Bytes EntryProgram(std::vector<Op> entry) {
    return Assemble({{Variable(), Variable()}, {{{State{std::move(entry), {}, {}}}}}, {{0, 5}, {1, 3}}});
}

struct Case {
    std::string name;
    Bytes image;
    int memoryBytes;
    int ticks;  // of 100 ms
    std::vector<int> values;
    int state;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class DamagedImageTest : public testing::TestWithParam<Case> {};

TEST_P(DamagedImageTest, RunsAsDocumented) {
    const Case& c = GetParam();
    Bytes memory(static_cast<std::size_t>(c.memoryBytes));
    CInterpreter vm;
    vm.StateProgInit(memory.data(), c.memoryBytes, c.image.data(), static_cast<int>(c.image.size()));
    for (int i = 0; i < c.ticks; ++i) {
        vm.StateProgTick(100);
    }
    std::vector<int> values;
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        values.push_back(vm.StateProgGetVar(static_cast<std::uint8_t>(i)));
    }
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(vm.StateProgGetState(0), c.state);
}

const Bytes& Blink() {
    return kv::test::kBlinkImage;
}

// A machine that moves from state 0 to state 1 while variable 0 equals itself; byte 12 is the comparison's
// operator byte.
Bytes OneComparison() {
    return Assemble({{Variable()}, {{{State{{}, {}, {{1, {{{0, 0, 0}}}}}}, State{}}}}, {}});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedImageTest,
    testing::Values(
        Case{"OperationOnAVariableBeyondNIsSkipped",
             EntryProgram({{kSetOne, 9, {}}, {kSetOne, 1, {}}}),
             8,
             0,
             {5, 1},
             0},
        Case{"OperationWithAnArgumentBeyondNIsSkipped",
             EntryProgram({{kCopy, 0, {7}}, {kSetOne, 1, {}}}),
             8,
             0,
             {5, 1},
             0},
        // Add needs two argument bytes; read from the next operation it would make 0 := 3 + 3.
        Case{"OperationWithFewerArgumentsThanItsMethodReadsIsSkipped",
             EntryProgram({{kAdd, 0, {1}}, {kSetOne, 1, {}}}),
             8,
             0,
             {5, 1},
             0},
        Case{"OperationRunningPastItsMacroEndsIt",
             Patched(EntryProgram({{kSetOne, 1, {}}}), {{8, 0xC1}}),
             8,
             0,
             {5, 3},
             0},
        // On's entry macro claims 64 bytes: On is entered but runs nothing and never leaves.
        Case{"StateWhoseMacroDoesNotFitRunsNothing", Patched(Blink(), {{20, 0x40}}), 9, 8, {0, 0, 0, 5}, 1},
        Case{
            "StateWhoseMacroHasLengthZeroRunsNothing", Patched(Blink(), {{20, 0x00}}), 9, 8, {0, 0, 0, 5}, 1},
        // Off's link 0 makes it the only state, so its branch to On leads nowhere.
        Case{"BranchToAMissingStateIsPassedOver", Patched(Blink(), {{8, 0x00}}), 9, 8, {0, 0, 0, 5}, 0},
        Case{"MachineLinkBeyondTheTableEndsTheList", Patched(Blink(), {{7, 0xF0}}), 9, 6, {1, 4, 0, 5}, 1},
        Case{"ComparisonWithAnOperandBeyondNIsFalse", Patched(Blink(), {{16, 0x09}}), 9, 8, {0, 0, 0, 5}, 0},
        Case{"TermWithoutLastComparisonIsFalse", Patched(OneComparison(), {{12, 0x00}}), 3, 1, {0}, 0},
        // Zero and Period and the machine's state byte lie outside five bytes of memory.
        Case{"MemorySmallerThanTheImageNeeds", Blink(), 5, 8, {0, 0, 0, 0}, 0},
        Case{"InitialValueTableCutOffByTheBufferEnd", Truncated(Blink(), 36), 9, 0, {0, 5, 0, 0}, 0},
        Case{"TableOffsetBeyondTheImage", Patched(Blink(), {{0, 0xFF}}), 9, 1, {1, 0, 0, 0}, 1},
        Case{"TableOffsetInsideTheTypeBytesLeavesNoMachine",
             Patched(Blink(), {{0, 0x05}}),
             9,
             1,
             {0x0503, 0, 0x0501, 0},
             0},
        Case{"ObjectCountBeyondTheImage", Bytes{0x04, 0x00, 0xFF, 0xFF}, 600, 3, {0, 0}, 0}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(InterpreterRobustnessTest, CallersCannotReachBeyondTheProgramsObjects) {
    Bytes memory(16);
    CInterpreter vm;
    vm.StateProgInit(memory.data(), 16, Blink().data(), static_cast<int>(Blink().size()));
    vm.StateProgSetVar(4, 0x0101);  // would be Blink's state byte
    vm.StateProgSetState(1, 7);     // there is no second machine
    EXPECT_EQ(vm.StateProgGetVar(4), 0);
    EXPECT_EQ(vm.StateProgGetState(0), 0);
    EXPECT_EQ(vm.StateProgGetState(1), 0);
    EXPECT_EQ(memory[9], 0);
}

// Runs an image through everything a caller can do.
void Exercise(const Bytes& image, int memoryBytes) {
    Bytes memory(static_cast<std::size_t>(memoryBytes), 0x55);
    CInterpreter vm;
    vm.StateProgInit(memory.data(), memoryBytes, image.data(), static_cast<int>(image.size()));
    for (std::uint32_t ms : {0U, 1U, 100U, 10000U, 65535U}) {
        vm.StateProgTick(ms);
    }
    for (int i = 0; i < 256; ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        vm.StateProgSetVar(index, static_cast<std::uint16_t>(vm.StateProgGetVar(index) - 1));
        vm.StateProgSetState(index, static_cast<std::uint8_t>(vm.StateProgGetState(index) + i));
    }
    vm.StateProgTick(10);
}

TEST(InterpreterRobustnessTest, EveryTruncationOfAProgram) {
    for (std::size_t size = 0; size <= Blink().size(); ++size) {
        for (int memoryBytes : {0, 1, 5, 9, 64}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, memory " << memoryBytes);
            Exercise(Truncated(Blink(), size), memoryBytes);
        }
    }
}

TEST(InterpreterRobustnessTest, EveryValueOfEveryByteOfAProgram) {
    for (std::size_t pos = 0; pos < Blink().size(); ++pos) {
        for (int value = 0; value < 256; ++value) {
            SCOPED_TRACE(testing::Message() << "byte " << pos << " = " << value);
            Exercise(Patched(Blink(), {{static_cast<int>(pos), static_cast<std::uint8_t>(value)}}), 9);
        }
    }
}

TEST(InterpreterRobustnessTest, RandomBytes) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> size(0, 300);
    std::uniform_int_distribution<int> memorySize(0, 80);
    for (int round = 0; round < 3000; ++round) {
        Bytes image(static_cast<std::size_t>(size(random)));
        for (std::uint8_t& b : image) {
            // Mostly small values, so that links and indices often land inside the image.
            b = static_cast<std::uint8_t>(byte(random) % (round % 2 == 0 ? 256 : 16));
        }
        SCOPED_TRACE(testing::Message() << "round " << round);
        Exercise(image, memorySize(random));
    }
}

}  // namespace
