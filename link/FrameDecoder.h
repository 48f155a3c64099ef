// The target link's frames: 0x02, command, length, data, checksum, 0x03.
//
// Outside a frame the single bytes 0x06 and 0x15 acknowledge and refuse a frame. There is no escaping:
// inside a frame every value is data, so the decoder tracks its position instead of looking for markers.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kv {

inline constexpr std::uint8_t kFrameStart = 0x02;
inline constexpr std::uint8_t kFrameEnd = 0x03;
inline constexpr std::uint8_t kAck = 0x06;
inline constexpr std::uint8_t kNak = 0x15;
inline constexpr int kMaxFrameData = 30;

struct Frame {
    std::uint8_t command = 0;
    std::uint8_t length = 0;
    std::array<std::uint8_t, kMaxFrameData> data{};
    std::uint8_t end = kFrameEnd;  // the byte that closed the frame; any value closes one
};

// Command, length and every data byte, modulo 256.
std::uint8_t FrameChecksum(std::uint8_t command, std::uint8_t length, const std::uint8_t* data);

// The frame's bytes as they go on the wire; data may be null when length is 0.
std::vector<std::uint8_t> EncodeFrame(std::uint8_t command, std::uint8_t length, const std::uint8_t* data);

// Turns the received byte stream into acknowledgements, refusals and frames, one byte at a time.
class FrameDecoder {
public:
    enum class Event {
        None,         // the byte was taken into a frame
        Ignored,      // a byte between frames that is no start, acknowledgement or refusal
        Ack,          // a bare 0x06 between frames
        Nak,          // a bare 0x15 between frames
        Complete,     // a frame with a valid checksum has ended; see Received
        BadChecksum,  // a frame's checksum did not match; it is dropped and should be refused
        Oversized,    // a frame announced more than 30 data bytes; it is dropped without an answer
    };

    Event Feed(std::uint8_t byte);
    // Drops a partial frame, for instance when its bytes have stalled.
    void Reset() { state_ = State::Idle; }
    // The frame that Feed just reported Complete; the next byte fed may start overwriting it.
    const Frame& Received() const { return frame_; }

private:
    enum class State { Idle, Command, Length, Data, Checksum, End };

    Event FeedIdle(std::uint8_t byte);

    State state_ = State::Idle;
    std::uint8_t sum_ = 0;
    int dataCount_ = 0;
    Frame frame_;
};

}  // namespace kv
