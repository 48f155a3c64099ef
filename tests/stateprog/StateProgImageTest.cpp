#include "stateprog/StateProgImage.h"

#include <gtest/gtest.h>

#include "support/ImageAssembler.h"

namespace {

using namespace kv::stateprog;
using kv::test::Bytes;

CImageView View(const Bytes& bytes) {
    return CImageView(bytes.data(), static_cast<int>(bytes.size()));
}

TEST(StateProgImageTest, EncodersGiveTheBlinkExamplesBytes) {
    EXPECT_EQ(MakeTypeByte(kTypeWorldOutput, 3), 0x83);
    EXPECT_EQ(MakeTypeByte(kTypeVariable, 2), 0x42);
    EXPECT_EQ(MakeTypeByte(kTypeVariable, kNoTimer), 0x5F);
    EXPECT_EQ(MakeOperationCode(1, 8), 0x48);
    EXPECT_EQ(MakeOperatorByte(3, true), 0x83);
    EXPECT_EQ(MakeOperatorByte(3, false), 0x03);
    EXPECT_EQ(HeapBytes(4, 1), 9);
    EXPECT_EQ(StateOffset(4, 0), 8);
    std::uint8_t word[2];
    WriteWord(word, static_cast<std::uint16_t>(-32768));
    EXPECT_EQ(word[0], 0x00);
    EXPECT_EQ(word[1], 0x80);
    EXPECT_EQ(ReadWord(word), 0x8000);
}

TEST(StateProgImageTest, AssemblerReproducesTheBlinkExample) {
    EXPECT_EQ(kv::test::Assemble(kv::test::BlinkProgram()), kv::test::kBlinkImage);
}

TEST(StateProgImageTest, ViewWalksTheBlinkExample) {
    const CImageView view = View(kv::test::kBlinkImage);
    ASSERT_TRUE(view.HasProgram());
    EXPECT_EQ(view.ObjectCount(), 4);
    EXPECT_EQ(view.TableOffset(), 33);
    EXPECT_EQ(view.TypeByte(1), 0x42);
    EXPECT_EQ(view.TypeByte(4), 0);

    const Span machines = view.Machines();
    EXPECT_EQ(machines.begin, 7);
    EXPECT_EQ(machines.end, 33);
    EXPECT_EQ(view.CountRecords(machines), 1);
    const Record blink = *view.FirstRecord(machines);
    EXPECT_EQ(view.CountRecords(blink.body), 2);

    const Record on = *view.NthRecord(blink.body, 1);
    EXPECT_EQ(on.link, 19);
    const StateLayout layout = *view.ReadState(on);
    EXPECT_EQ(layout.entry.begin, 21);
    EXPECT_EQ(layout.entry.end, 26);
    const Operation copy = *view.ReadOperation(23, layout.entry);
    EXPECT_EQ(copy.Method(), 8);
    EXPECT_EQ(copy.variable, 1);
    EXPECT_EQ(view.At(copy.arguments), 3);
    EXPECT_FALSE(view.ReadOperation(26, layout.entry));
    EXPECT_TRUE(layout.exit.IsEmpty());

    const BranchLayout branch = *view.ReadBranch(*view.FirstRecord(layout.branches));
    EXPECT_EQ(branch.goTo, 0);
    EXPECT_FALSE(branch.always);
    const Record term = *view.FirstRecord(branch.terms);
    const Comparison comparison = *view.ReadComparison(term.body.begin, term.body);
    EXPECT_EQ(comparison.left, 1);
    EXPECT_EQ(comparison.op, 3);
    EXPECT_EQ(comparison.right, 2);
    EXPECT_TRUE(comparison.last);

    const InitialValue period = *view.ReadInitialValue(36);
    EXPECT_EQ(period.index, 3);
    EXPECT_EQ(period.value, 5);
    EXPECT_FALSE(view.ReadInitialValue(39));
}

TEST(StateProgImageTest, RecordsNeverReachPastTheirList) {
    // A link pointing beyond the list ends it; the record's body is cut at the list's end.
    const Bytes bytes = {0x05, 0xAA, 0xAA, 0x09, 0xAA, 0xAA};
    const CImageView view = View(bytes);
    const Span list{0, 6};
    const Record second = *view.NextRecord(*view.FirstRecord(list), list);
    EXPECT_EQ(second.link, 5);
    EXPECT_EQ(second.body.begin, 6);
    EXPECT_EQ(second.body.end, 6);
    EXPECT_FALSE(view.NextRecord(second, list));
    EXPECT_FALSE(view.NthRecord(list, 2));
    // A macro whose length byte runs past its state is not read, nor one of length 0.
    EXPECT_FALSE(view.ReadMacro(0, {0, 4}));
    const Bytes lengths = {0x00, 0x01};
    EXPECT_FALSE(View(lengths).ReadMacro(0, {0, 2}));
    EXPECT_TRUE(View(lengths).ReadMacro(1, {0, 2}));
}

TEST(StateProgImageTest, NoProgramIsTheWholeHeaderWord) {
    struct Case {
        Bytes bytes;
        bool hasProgram;
    };
    const Case cases[] = {
        {{0xFF, 0xFF, 0x00, 0xFF}, false},
        {{0xFF, 0x00, 0x00, 0xFF}, true},  // T = 255
        {{0xFF, 0x01, 0x00, 0xFF}, true},  // T = 511
        {{0x03, 0x00}, false},             // too short to hold N
        {{}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(View(c.bytes).HasProgram(), c.hasProgram) << testing::PrintToString(c.bytes);
    }
    EXPECT_FALSE(CImageView(nullptr, 40).HasProgram());
}

}  // namespace
