#include "link/FrameDecoder.h"

#include <gtest/gtest.h>

#include "support/HexBytes.h"

using kv::FrameDecoder;
using kv::test::HexBytes;
using Event = FrameDecoder::Event;

namespace {

struct DecodeCase {
    const char* name;
    const char* input;
    std::vector<Event> events;  // every event but None, in order
    const char* frameData;      // data of the last complete frame, when there is one
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameDecoderTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(FrameDecoderTest, TurnsBytesIntoEvents) {
    FrameDecoder decoder;
    std::vector<Event> events;
    for (std::uint8_t byte : HexBytes(GetParam().input)) {
        const Event event = decoder.Feed(byte);
        if (event != Event::None)
            events.push_back(event);
    }
    EXPECT_EQ(events, GetParam().events);
    if (GetParam().frameData) {
        const kv::Frame& frame = decoder.Received();
        EXPECT_EQ(std::vector<std::uint8_t>(frame.data.begin(), frame.data.begin() + frame.length),
                  HexBytes(GetParam().frameData));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FrameDecoderTest,
    ::testing::Values(DecodeCase{"FrameWithoutData", "02 41 00 41 03", {Event::Complete}, ""},
                      DecodeCase{"MarkersInsideAFrameAreData",
                                 "02 4E 0B 02 03 06 15 11 13 0D 0A 7F FF 00 32 03",
                                 {Event::Complete},
                                 "02 03 06 15 11 13 0D 0A 7F FF 00"},
                      DecodeCase{"AnyByteEndsAFrame", "02 41 00 41 99", {Event::Complete}, ""},
                      DecodeCase{"WrongChecksumThenEndIgnored",
                                 "02 41 00 42 03",
                                 {Event::BadChecksum, Event::Ignored},
                                 nullptr},
                      DecodeCase{"StartInsideAFrameDoesNotRestartIt",
                                 "02 41 02 41 00 41 03",
                                 {Event::BadChecksum, Event::Ignored},
                                 nullptr},
                      DecodeCase{"OversizedFrameIsDroppedAndDecodingGoesOn",
                                 "02 41 1F 06 15",
                                 {Event::Oversized, Event::Ack, Event::Nak},
                                 nullptr},
                      DecodeCase{"AnswersBetweenFramesOtherBytesIgnored",
                                 "06 15 41 03 00",
                                 {Event::Ack, Event::Nak, Event::Ignored, Event::Ignored, Event::Ignored},
                                 nullptr}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(FrameCodecTest, EncodedFrameWithWrappingChecksumDecodesBack) {
    const std::vector<std::uint8_t> data(kv::kMaxFrameData, 0xFF);
    const std::vector<std::uint8_t> frame = kv::EncodeFrame(0x4E, kv::kMaxFrameData, data.data());
    ASSERT_EQ(frame.size(), 35u);
    EXPECT_EQ(frame[33], 0x4E);  // 0x4E + 30 + 30 * 0xFF wraps back to 0x4E
    FrameDecoder decoder;
    Event last = Event::None;
    for (std::uint8_t byte : frame) last = decoder.Feed(byte);
    ASSERT_EQ(last, Event::Complete);
    EXPECT_EQ(decoder.Received().command, 0x4E);
    EXPECT_EQ(decoder.Received().data[29], 0xFF);
}

TEST(FrameCodecTest, ResetDropsAPartialFrame) {
    FrameDecoder decoder;
    for (std::uint8_t byte : HexBytes("02 45 02 34")) decoder.Feed(byte);
    decoder.Reset();
    Event last = Event::None;
    for (std::uint8_t byte : HexBytes("02 41 00 41 03")) last = decoder.Feed(byte);
    EXPECT_EQ(last, Event::Complete);
    EXPECT_EQ(decoder.Received().command, 0x41);
}

}  // namespace
