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

using TimePoint = kv::LinkClock::TimePoint;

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
    // A port opened afresh owes no answer of an earlier session: its queues are purged.
    inDoubt_ = false;
    refused_ = false;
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
    if (inDoubt_)
        AwaitQuietLine();
    return true;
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

void CCom::AwaitQuietLine() {
    const TimePoint giveUp = clock_->Now() + timing_.quietLimit;
    std::unique_lock lock(receiveMutex_);
    for (;;) {
        AwaitReader(lock, giveUp);
        const TimePoint now = clock_->Now();
        const TimePoint quietAt = std::max(doubtSince_, lastArrival_) + timing_.quietTime;
        if (now >= quietAt) {
            // A frame cut off by the silence is over; what arrives next belongs to the next exchange.
            freshDecoder_ = true;
            break;
        }
        // A line that stays busy is taken as it comes. The decoder keeps its place in the stream: cut
        // off in the middle of a frame, it would take the frame's data bytes for answers.
        if (now >= giveUp)
            break;
        clock_->Wait(signalled_, lock, std::min(quietAt, giveUp) - now, [] { return false; });
    }
    inDoubt_ = false;
}

void CCom::AwaitReader(std::unique_lock<std::mutex>& lock, TimePoint giveUp) {
    if (!inHand_ && port_.PendingInput() == 0)
        return;
    // The reader deals with what it holds within moments, not at the target's pace: this wait is for it,
    // not for the line, and the link's clock has no part in it.
    const std::uint64_t started = batchesStarted_;
    const auto limit = std::max(giveUp - clock_->Now(), kv::LinkClock::Duration::zero());
    signalled_.wait_for(lock, limit, [&] {
        // What it held then is done, and the port has nothing more; or it has taken up the port's since.
        return (!inHand_ && port_.PendingInput() == 0) || batchesEnded_ > started;
    });
}

void CCom::ReaderThread(std::chrono::milliseconds idleReset) {
    kv::FrameDecoder decoder;
    std::uint8_t buffer[256];
    while (!stopReader_) {
        // Input is noted as in hand before it leaves the port, so that a wait for a quiet line sees every
        // byte either waiting in the port or in hand until it has been decoded.
        bool inHand = false;
        bool afterQuiet = false;
        bool heard = false;
        const kv::SerialPort::ReadResult result = port_.Read(buffer, sizeof buffer, idleReset, [&] {
            inHand = true;
            afterQuiet = StartBatch();
        });
        switch (result.status) {
            case kv::SerialPort::ReadStatus::Data:
                if (afterQuiet)
                    decoder.Reset();
                for (std::size_t i = 0; i < result.count && !stopReader_; ++i) {
                    if (HandleByte(decoder, buffer[i]))
                        heard = true;
                }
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
        if (inHand)
            EndBatch(heard);
    }
}

bool CCom::StartBatch() {
    std::lock_guard lock(receiveMutex_);
    inHand_ = true;
    ++batchesStarted_;
    return std::exchange(freshDecoder_, false);
}

void CCom::EndBatch(bool heard) {
    {
        std::lock_guard lock(receiveMutex_);
        inHand_ = false;
        ++batchesEnded_;
        if (heard)
            lastArrival_ = clock_->Now();
    }
    signalled_.notify_all();
}

bool CCom::HandleByte(kv::FrameDecoder& decoder, std::uint8_t byte) {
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
        case kv::FrameDecoder::Event::Ignored:
            return false;
    }
    return true;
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
