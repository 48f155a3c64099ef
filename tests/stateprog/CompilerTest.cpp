#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "res/Strings.h"
#include "stateprog/CompilerOut.h"
#include "stateprog/Interpreter.h"
#include "support/BlinkDesign.h"
#include "support/CompiledImage.h"
#include "support/DesignBuilder.h"
#include "support/HexBytes.h"
#include "support/ImageAssembler.h"
#include "support/LargeDesign.h"
#include "support/TargetNumbers.h"

namespace {

using kv::test::AddBranch;
using kv::test::AddComparison;
using kv::test::AddMachine;
using kv::test::AddOperation;
using kv::test::AddTargetMethod;
using kv::test::AddTargetOperator;
using kv::test::AddTerm;
using kv::test::AddVariable;
using kv::test::AddWorldObject;
using kv::test::BlinkDesign;
using kv::test::CompiledImage;
using kv::test::HexBytes;

TEST(CompilerTest, BlinkExampleCompilesToItsGoldenImage) {
    BlinkDesign design;
    CompiledImage compiled(design.doc);

    EXPECT_TRUE(compiled.ok);
    EXPECT_EQ(compiled.Errors(), "");
    EXPECT_EQ(compiled.out.GetUsed(), 40);
    EXPECT_EQ(compiled.out.GetHeapUsed(), 9);
    EXPECT_EQ(compiled.Image(), kv::test::kBlinkImage);
    EXPECT_TRUE(compiled.FilledFrom(40));
    EXPECT_TRUE(compiled.GuardIntact());
    EXPECT_FALSE(design.doc.IsModified());
}

TEST(CompilerTest, CompiledBlinkExampleRunsAsTheLampBlinks) {
    BlinkDesign design;
    CompiledImage compiled(design.doc);
    std::vector<std::uint8_t> memory(BlinkDesign::kHeapSize, 0xAA);
    CInterpreter vm;
    vm.StateProgInit(memory.data(), BlinkDesign::kHeapSize, compiled.Buffer(), BlinkDesign::kProgSize);

    // Lamp and Blink's state after each 100 ms tick: five ticks Off, five On, then Off again.
    std::vector<int> lamp;
    std::vector<int> state;
    for (int tick = 0; tick < 12; ++tick) {
        vm.StateProgTick(100);
        lamp.push_back(vm.StateProgGetVar(0));
        state.push_back(vm.StateProgGetState(0));
    }
    EXPECT_EQ(lamp, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(state, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1}));
    EXPECT_EQ(vm.StateProgGetVar(1), 4);
}

// No other memory model has a layout: the compile fails with that one line, whatever else the design
// holds, and leaves the buffer holding no program, so that nothing is run or uploaded.
TEST(CompilerTest, OtherMemoryModelIsAFatalErrorAndCompilesNothing) {
    BlinkDesign design;
    design.lampOff->SetVariable(nullptr);  // an error that is not reported as well
    for (int model : {1, -1}) {
        SCOPED_TRACE(model);
        CompiledImage compiled(design.doc, model);

        EXPECT_FALSE(compiled.ok);
        EXPECT_EQ(compiled.Errors(),
                  "Test target: Memory model " + std::to_string(model) + " is not supported\n");
        EXPECT_EQ(compiled.out.GetUsed(), 0);
        EXPECT_EQ(compiled.out.GetHeapUsed(), 0);
        EXPECT_TRUE(compiled.FilledFrom(0));
        EXPECT_TRUE(compiled.GuardIntact());

        CInterpreter vm;
        std::vector<std::uint8_t> memory(BlinkDesign::kHeapSize, 0xAA);
        vm.StateProgInit(memory.data(), BlinkDesign::kHeapSize, compiled.Buffer(), BlinkDesign::kProgSize);
        EXPECT_FALSE(vm.HasProgram());
    }
}

// A target's firmware takes an image whose first byte, the low byte of T, is 0xFF for no program at all.
// N variables and one machine of 7 bytes put the initial-value table at 3 + N + 7; where that would be
// 255, one filler byte moves it on.
struct TableOffsetCase {
    int variables;
    int tableOffset;
};

class TableOffsetTest : public testing::TestWithParam<TableOffsetCase> {};

TEST_P(TableOffsetTest, FirstByteNeverReadsAsNoProgram) {
    CStateDoc doc;
    kv::test::LoadTargetNumbers(doc.GetTargetSpec(), {0, 1024, 1024});
    AddTargetMethod(doc, 1, u"= 1");
    CVariable* first = AddVariable(doc, u"V0", CVariable::kNoTimer, -7);
    for (int i = 1; i < GetParam().variables; ++i) AddVariable(doc, u"V" + kv::FormatInt(i));
    CVariable* machine = AddMachine(doc, u"M", u"S");
    AddBranch(machine->GetState(0), u"Stay", machine->GetState(0));
    CompiledImage compiled(doc);

    ASSERT_TRUE(compiled.ok) << compiled.Errors();
    const std::vector<std::uint8_t> image = compiled.Image();
    EXPECT_NE(image[0], 0xFF);
    EXPECT_EQ(kv::stateprog::ReadWord(image.data()), GetParam().tableOffset);
    EXPECT_EQ(compiled.out.GetUsed(), GetParam().tableOffset + 4);
    EXPECT_EQ(std::vector<std::uint8_t>(image.end() - 4, image.end()), HexBytes("00 F9 FF FF"));

    CInterpreter vm;
    std::vector<std::uint8_t> memory(1024);
    vm.StateProgInit(memory.data(), 1024, compiled.Buffer(), 1024);
    vm.StateProgTick(10);
    EXPECT_EQ(vm.StateProgGetVar(0), -7);
    EXPECT_EQ(vm.StateProgGetState(0), 0);
    EXPECT_EQ(first->GetImageIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, TableOffsetTest,
                         testing::Values(TableOffsetCase{244, 254}, TableOffsetCase{245, 256},
                                         TableOffsetCase{246, 256}),
                         [](const testing::TestParamInfo<TableOffsetCase>& info) {
                             return "Variables" + std::to_string(info.param.variables);
                         });

TEST(CompilerTest, ImageLargerThanTheBufferIsMeasuredButNeverWrittenPastIt) {
    BlinkDesign design;
    for (int capacity : {0, 1, 2, 20, 39}) {
        SCOPED_TRACE(capacity);
        kv::test::LoadTargetNumbers(design.doc.GetTargetSpec(), {0, capacity, BlinkDesign::kHeapSize});
        CompiledImage compiled(design.doc);
        EXPECT_FALSE(compiled.ok);
        EXPECT_EQ(compiled.out.GetUsed(), 40);
        EXPECT_EQ(compiled.Errors(),
                  "Overflow: 40 of " + std::to_string(capacity) + " used: Program pace overflow\n");
        EXPECT_TRUE(compiled.GuardIntact());
    }
}

TEST(CompilerTest, CompilerOutKeepsSizesAcrossInitAndCollectsErrorLines) {
    CCompilerOut out;
    EXPECT_TRUE(out.IsOk());
    EXPECT_EQ(out.GetCapacity(), 0);
    out.UpdateUsed(7);
    out.UpdateUsed(3);
    out.AddHeap(2);
    out.AddError(IDS_NO_STATES, u"M", false);
    EXPECT_TRUE(out.IsOk());
    out.AddError(IDS_MISSING_METHOD, u"o", true);
    EXPECT_FALSE(out.IsOk());
    EXPECT_EQ(out.GetErrors(), u"M: The state machine has no states\no: Missing Method\n");

    std::uint8_t buffer[4];
    out.Init(2, buffer, 4);
    EXPECT_TRUE(out.IsOk());
    EXPECT_EQ(out.GetErrors(), u"");
    EXPECT_EQ(out.GetUsed(), 7);
    EXPECT_EQ(out.GetHeapUsed(), 2);
    EXPECT_EQ(out.GetMemoryModel(), 2);
    EXPECT_EQ(out.GetImage(), buffer);
    EXPECT_EQ(out.GetCapacity(), 4);
    out.SetFailed();
    EXPECT_FALSE(out.IsOk());
    EXPECT_EQ(out.GetErrors(), u"");
}

// The record shapes the blink example does not show, checked against images assembled by hand:
// an object list that interleaves the kinds, negative initial values, argument placeholders with a gap,
// a trailing term without comparisons, a branch whose terms are all empty, an exit macro and a second
// machine behind the first.
TEST(CompilerTest, RecordShapesMatchTheFormat) {
    CStateDoc doc;
    kv::test::LoadTargetNumbers(doc.GetTargetSpec(), {0, 128, 16});
    AddTargetMethod(doc, 0, u"= 0");
    AddTargetMethod(doc, 8, u"= Arg0");
    AddTargetMethod(doc, 20, u"= Arg0 + Arg2");
    AddTargetOperator(doc, 2, u" < ");

    CVariable* a = AddVariable(doc, u"A", 1, -1);
    CVariable* m1 = AddMachine(doc, u"M1", u"S1");
    CVariable* w = AddWorldObject(doc, CVariable::kWorldInput, u"W", 7);
    CVariable* m2 = AddMachine(doc, u"M2", u"S2");
    CVariable* b = AddVariable(doc, u"B", CVariable::kNoTimer, -32768);
    CVariable* z = AddVariable(doc, u"Z", CVariable::kNoTimer, 0);

    CState* s1 = m1->GetState(0);
    AddOperation(s1->GetOnEnter(), u"Copy", a, 8, {w});
    CBranch* again = AddBranch(s1, u"Again", s1);
    CProductTerm* both = AddTerm(again);
    AddComparison(both, a, 2, b);
    AddComparison(both, w, 2, z);
    AddTerm(again);

    CState* s2 = m2->GetState(0);
    AddOperation(s2->GetOnEnter(), u"Gap", b, 20, {a, nullptr, z});
    AddOperation(s2->GetOnExit(), u"Clear", z, 0);
    CBranch* always = AddBranch(s2, u"Always", s2);
    AddTerm(always);
    AddTerm(always);
    AddComparison(AddTerm(AddBranch(s2, u"Later", s2)), z, 2, a);

    using namespace kv::test;
    const State first{{Op{8, 0, {1}}}, {}, {Branch{0, {Term{{0, 2, 2}, {1, 2, 3}}}}}};
    const State second{{Op{20, 2, {0}}}, {Op{0, 3, {}}}, {Branch{0, {}}, Branch{0, {Term{{3, 2, 0}}}}}};
    const Program expected{{Variable(1), WorldInput(7), Variable(), Variable()},
                           {Machine{{first}}, Machine{{second}}},
                           {{0, -1}, {2, -32768}}};
    CompiledImage compiled(doc);
    EXPECT_TRUE(compiled.ok) << compiled.Errors();
    EXPECT_EQ(compiled.Image(), Assemble(expected));
    EXPECT_EQ(compiled.out.GetHeapUsed(), 2 * 4 + 2);
    EXPECT_TRUE(compiled.FilledFrom(compiled.out.GetUsed()));
}

TEST(CompilerTest, LargestDesignFillsTheImageAndRuns) {
    kv::test::LargeDesign design;
    CompiledImage compiled(design.doc);
    ASSERT_TRUE(compiled.ok) << compiled.Errors();
    EXPECT_GT(compiled.out.GetUsed(), 65000);
    EXPECT_LE(compiled.out.GetUsed(), 65535);
    EXPECT_EQ(compiled.out.GetHeapUsed(), 2 * 255 + 256);

    std::vector<std::uint8_t> memory(kv::test::LargeDesign::kHeapSize);
    CInterpreter vm;
    vm.StateProgInit(memory.data(), static_cast<int>(memory.size()), compiled.Buffer(),
                     kv::test::LargeDesign::kProgSize);
    ASSERT_TRUE(vm.HasProgram());
    int moved = 0;
    for (int tick = 0; tick < 50; ++tick) {
        vm.StateProgTick(10);
        for (int m = 0; m < 256; ++m) {
            moved += vm.StateProgGetState(static_cast<std::uint8_t>(m)) != 0;
        }
    }
    EXPECT_GT(moved, 0);
}

}  // namespace
