#include "link/Com.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ComPort.h"

namespace kv {

std::string MappedComPortPath(int comNumber) {
    return ResolveComPort(comNumber).value_or(std::string());
}

}  // namespace kv

namespace {

// A broken line (hang-up, unplugged adapter) reports at once on every wait; the reader pauses this long
// between attempts instead of spinning.
constexpr std::chrono::milliseconds kFailedLinePause{10};

}  // namespace

CCom::CCom() : resolver_(kv::MappedComPortPath), clock_(kv::SteadyLinkClock()) {
}

CCom::~CCom() {
    Close();
}

bool CCom::SetPortResolver(kv::ComPortResolver resolver) {
    if (IsOpen())
        return false;
    resolver_ = std::move(resolver);
    return true;
}

bool CCom::SetTiming(const kv::LinkTiming& timing) {
    if (IsOpen())
        return false;
    timing_ = timing;
    return true;
}

bool CCom::SetClock(std::shared_ptr<kv::LinkClock> clock) {
    if (IsOpen() || !clock)
        return false;
    clock_ = std::move(clock);
    return true;
}

bool CCom::Open(int portIndex, unsigned baud) {
    Close();
    const std::string path = resolver_ ? resolver_(portIndex + 1) : std::string();
    if (path.empty() || !port_.Open(path, baud))
        return false;
    ClearSignals();
    stopReader_ = false;
    reader_ = std::thread(&CCom::ReaderThread, this, timing_.idleReset);
    return true;
}

void CCom::Close() {
    if (reader_.joinable()) {
        stopReader_ = true;
        port_.Interrupt();
        reader_.join();
    }
    port_.Close();
}

bool CCom::Write(std::uint8_t count, const std::uint8_t* data) {
    std::lock_guard lock(portMutex_);
    return port_.Write(data, count, timing_.writeTimeout);
}

bool CCom::WriteByte(std::uint8_t value) {
    return Write(1, &value);
}

bool CCom::SendFrame(std::uint8_t command, std::uint8_t length, const std::uint8_t* data, int tries,
                     std::chrono::milliseconds timeout) {
    return StartExchange(length) && SendUntilAcknowledged(command, length, data, tries, timeout);
}

bool CCom::Request(std::uint8_t command, const std::uint8_t* tx, std::uint8_t txLength, std::uint8_t* rx,
                   std::uint8_t rxLength, int tries, std::chrono::milliseconds timeout) {
    if (!StartExchange(txLength))
        return false;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (!SendUntilAcknowledged(command, txLength, tx, tries, timeout))
            return false;
        if (rx == nullptr || rxLength == 0)
            return true;
        if (TakeReply(command, rx, rxLength, timeout))
            return true;
        refused_ = false;
        LoseTrack();
    }
    return false;
}

bool CCom::Query(std::uint8_t command, std::uint8_t* rx, std::uint8_t rxLength, int tries,
                 std::chrono::milliseconds timeout) {
    return Request(command, nullptr, 0, rx, rxLength, tries, timeout);
}

bool CCom::StartExchange(std::uint8_t length) {
    refused_ = false;
    // Without a port nothing can go out, and nothing can answer.
    if (length > kv::kMaxFrameData || !IsOpen())
        return false;
    return !inDoubt_ || AwaitQuietLine();
}

bool CCom::SendUntilAcknowledged(std::uint8_t command, std::uint8_t length, const std::uint8_t* data,
                                 int tries, std::chrono::milliseconds timeout) {
    const std::vector<std::uint8_t> frame = kv::EncodeFrame(command, length, data);
    for (int attempt = 0; attempt < tries; ++attempt) {
        // An answer that arrives after its own frame gave up must not be taken for this frame's.
        ClearSignals();
        // A write that failed may still have put part of the frame, or all of it, on the line: the
        // target gets its time to answer before the frame goes again. Should it acknowledge, the frame
        // has arrived but not as written, and it is not sent again either.
        const bool written = Write(static_cast<std::uint8_t>(frame.size()), frame.data());
        Signal signal = TakeSignal(timeout);
        // A reply that overtakes its acknowledgement: the acknowledgement should follow.
        const bool overtaken = signal == Signal::Frame;
        if (overtaken)
            signal = TakeSignal(timeout);
        if (signal == Signal::Ack) {
            if (!written)
                LoseTrack();
            return written;
        }
        // A refusal is the target's whole answer; after anything else an answer may still come.
        refused_ = signal == Signal::Nak;
        if (!refused_ || overtaken || !written)
            LoseTrack();
    }
    return false;
}

void CCom::LoseTrack() {
    inDoubt_ = true;
    doubtSince_ = clock_->Now();
}

bool CCom::AwaitQuietLine() {
    const kv::LinkClock::TimePoint giveUp = clock_->Now() + timing_.quietLimit;
    std::unique_lock lock(receiveMutex_);
    for (;;) {
        const kv::LinkClock::TimePoint now = clock_->Now();
        const kv::LinkClock::TimePoint quietAt = std::max(doubtSince_, lastArrival_) + timing_.quietTime;
        // Bytes that wait in the port have arrived, even if the reader has not taken them yet.
        const bool waiting = timing_.quietTime.count() > 0 && port_.PendingInput() > 0;
        if (now >= quietAt && !waiting)
            break;
        if (now >= giveUp)
            return false;
        const kv::LinkClock::TimePoint until = std::min(waiting ? now + timing_.quietTime : quietAt, giveUp);
        clock_->Wait(signalled_, lock, until - now, [] { return false; });
    }
    inDoubt_ = false;
    // A frame cut off by the silence is over; what arrives next belongs to the next exchange.
    freshDecoder_ = true;
    return true;
}

void CCom::ReaderThread(std::chrono::milliseconds idleReset) {
    kv::FrameDecoder decoder;
    std::uint8_t buffer[256];
    while (!stopReader_) {
        // Input is noted as it arrives, before it leaves the port: a wait for a quiet line sees every
        // byte either waiting in the port or noted.
        bool afterQuiet = false;
        const kv::SerialPort::ReadResult result =
            port_.Read(buffer, sizeof buffer, idleReset, [&] { afterQuiet = NoteArrival(); });
        switch (result.status) {
            case kv::SerialPort::ReadStatus::Data:
                if (afterQuiet)
                    decoder.Reset();
                for (std::size_t i = 0; i < result.count && !stopReader_; ++i) HandleByte(decoder, buffer[i]);
                break;
            case kv::SerialPort::ReadStatus::Timeout:
                decoder.Reset();
                break;
            case kv::SerialPort::ReadStatus::Interrupted:
                break;
            case kv::SerialPort::ReadStatus::Failed:
                clock_->Sleep(kFailedLinePause);
                break;
        }
    }
}

bool CCom::NoteArrival() {
    std::lock_guard lock(receiveMutex_);
    lastArrival_ = clock_->Now();
    return std::exchange(freshDecoder_, false);
}

void CCom::HandleByte(kv::FrameDecoder& decoder, std::uint8_t byte) {
    switch (decoder.Feed(byte)) {
        case kv::FrameDecoder::Event::Ack:
            Raise(ack_);
            break;
        case kv::FrameDecoder::Event::Nak:
            Raise(nak_);
            break;
        case kv::FrameDecoder::Event::BadChecksum:
            WriteByte(kv::kNak);
            break;
        case kv::FrameDecoder::Event::Complete:
            // The target waits for the acknowledgement before anything else, so it goes out first.
            WriteByte(kv::kAck);
            StoreFrame(decoder.Received());
            break;
        case kv::FrameDecoder::Event::Oversized:
        case kv::FrameDecoder::Event::None:
            break;
    }
}

void CCom::Raise(bool& signal) {
    {
        std::lock_guard lock(receiveMutex_);
        signal = true;
    }
    signalled_.notify_all();
}

void CCom::StoreFrame(const kv::Frame& frame) {
    {
        std::lock_guard lock(receiveMutex_);
        received_ = frame;
        frameReceived_ = true;
    }
    signalled_.notify_all();
}

void CCom::ClearSignals() {
    std::lock_guard lock(receiveMutex_);
    ack_ = nak_ = frameReceived_ = false;
}

CCom::Signal CCom::TakeSignal(std::chrono::milliseconds timeout) {
    std::unique_lock lock(receiveMutex_);
    if (!clock_->Wait(signalled_, lock, timeout, [this] { return ack_ || nak_ || frameReceived_; }))
        return Signal::None;
    if (ack_) {
        ack_ = false;
        return Signal::Ack;
    }
    if (nak_) {
        nak_ = false;
        return Signal::Nak;
    }
    frameReceived_ = false;
    return Signal::Frame;
}

bool CCom::TakeReply(std::uint8_t command, std::uint8_t* rx, std::uint8_t rxLength,
                     std::chrono::milliseconds timeout) {
    std::unique_lock lock(receiveMutex_);
    if (!clock_->Wait(signalled_, lock, timeout, [this] { return frameReceived_; }))
        return false;
    frameReceived_ = false;
    if (received_.command != command || received_.length < rxLength)
        return false;
    std::copy_n(received_.data.begin(), rxLength, rx);
    return true;
}
