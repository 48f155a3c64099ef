#include "link/FrameDecoder.h"

namespace kv {

std::uint8_t FrameChecksum(std::uint8_t command, std::uint8_t length, const std::uint8_t* data) {
    std::uint8_t sum = static_cast<std::uint8_t>(command + length);
    for (int i = 0; i < length; ++i) sum = static_cast<std::uint8_t>(sum + data[i]);
    return sum;
}

std::vector<std::uint8_t> EncodeFrame(std::uint8_t command, std::uint8_t length, const std::uint8_t* data) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(length + 5u);
    bytes.push_back(kFrameStart);
    bytes.push_back(command);
    bytes.push_back(length);
    if (length > 0)
        bytes.insert(bytes.end(), data, data + length);
    bytes.push_back(FrameChecksum(command, length, data));
    bytes.push_back(kFrameEnd);
    return bytes;
}

FrameDecoder::Event FrameDecoder::FeedIdle(std::uint8_t byte) {
    switch (byte) {
        case kFrameStart:
            sum_ = 0;
            state_ = State::Command;
            return Event::None;
        case kAck:
            return Event::Ack;
        case kNak:
            return Event::Nak;
        default:
            return Event::Ignored;
    }
}

FrameDecoder::Event FrameDecoder::Feed(std::uint8_t byte) {
    switch (state_) {
        case State::Idle:
            return FeedIdle(byte);
        case State::Command:
            frame_.command = byte;
            sum_ = static_cast<std::uint8_t>(sum_ + byte);
            state_ = State::Length;
            return Event::None;
        case State::Length:
            sum_ = static_cast<std::uint8_t>(sum_ + byte);
            if (byte > kMaxFrameData) {
                state_ = State::Idle;
                return Event::Oversized;
            }
            frame_.length = byte;
            dataCount_ = 0;
            state_ = byte == 0 ? State::Checksum : State::Data;
            return Event::None;
        case State::Data:
            frame_.data[static_cast<std::size_t>(dataCount_++)] = byte;
            sum_ = static_cast<std::uint8_t>(sum_ + byte);
            if (dataCount_ == frame_.length)
                state_ = State::Checksum;
            return Event::None;
        case State::Checksum:
            if (byte != sum_) {
                state_ = State::Idle;
                return Event::BadChecksum;
            }
            state_ = State::End;
            return Event::None;
        case State::End:
            frame_.end = byte;
            state_ = State::Idle;
            return Event::Complete;
    }
    return Event::None;
}

}  // namespace kv
