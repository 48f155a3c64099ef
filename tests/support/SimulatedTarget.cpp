#include "support/SimulatedTarget.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "link/QuorCom.h"

namespace kv::test {
namespace {

constexpr std::size_t kImageCapacity = 65536;
// One byte at 9600 baud, 8N1: ten bit times.
constexpr std::chrono::microseconds kByteTime{1042};
// Between retries on a full or missing line.
constexpr std::chrono::milliseconds kLinePause{5};
// Between an overtaking reply and its acknowledgement: long enough for the host to see them apart.
constexpr std::chrono::milliseconds kOvertakeGap{20};

const std::vector<std::uint8_t> kNoise = {0x00, 0x41, 0xFF, 0x03, 0x7F, 0x11, 0x13, 0x0D};

std::string Hex(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// The data length each command takes; -1 for program data (1 to 30 bytes), nullopt for unknown letters.
std::optional<int> ExpectedLength(std::uint8_t command) {
    switch (command) {
        case CMD_GET_REVISION:
        case CMD_RESTART:
        case CMD_HALT:
        case CMD_RUN:
        case CMD_ERASE_FLASH:
        case CMD_GET_BYTE_COUNT:
        case CMD_GET_CHECKSUM:
            return 0;
        case CMD_GET_VARIABLE:
        case CMD_GET_STATE:
            return 1;
        case CMD_STEP:
            return 2;
        case CMD_SET_VARIABLE:
        case CMD_SET_STATE:
            return 3;
        case CMD_PROGRAM_DATA:
            return -1;
        default:
            return std::nullopt;
    }
}

}  // namespace

void MemoryProgram::Restart(std::span<const std::uint8_t>) {
    variables.fill(0);
    states.fill(0);
    ++restarts;
}

SimulatedTarget::SimulatedTarget(ITargetProgram* program)
    : program_(program ? program : &memory_), image_(kImageCapacity, 0xFF) {
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    server_ = std::thread(&SimulatedTarget::Serve, this);
}

SimulatedTarget::~SimulatedTarget() {
    StopFlood();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    ::eventfd_write(wakeFd_, 1);
    server_.join();
    ::close(wakeFd_);
}

void SimulatedTarget::SetRevision(std::uint16_t revision) {
    std::lock_guard lock(mutex_);
    revision_ = revision;
}

void SimulatedTarget::LoadProgram(std::span<const std::uint8_t> image) {
    std::lock_guard lock(mutex_);
    std::fill(image_.begin(), image_.end(), 0xFF);
    std::copy_n(image.begin(), std::min(image.size(), image_.size()), image_.begin());
    received_ = image.size();
    sum_ = 0;
    for (std::uint8_t byte : image) sum_ = static_cast<std::uint16_t>(sum_ + byte);
}

std::vector<std::uint8_t> SimulatedTarget::Program() {
    std::lock_guard lock(mutex_);
    return {image_.begin(), image_.begin() + static_cast<long>(std::min(received_, image_.size()))};
}

bool SimulatedTarget::IsRunning() {
    std::lock_guard lock(mutex_);
    return running_;
}

void SimulatedTarget::AdvanceTime(std::uint16_t ms) {
    std::lock_guard lock(mutex_);
    if (running_)
        program_->Execute(ms);
}

void SimulatedTarget::InjectFault(std::uint8_t letter, Fault fault, int times) {
    std::lock_guard lock(mutex_);
    faults_.push_back({letter, fault, times});
}

void SimulatedTarget::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

void SimulatedTarget::SetLateDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    lateDelay_ = delay;
}

void SimulatedTarget::SetOvertakeGate(std::function<void()> gate) {
    std::lock_guard lock(mutex_);
    overtakeGate_ = std::move(gate);
}

void SimulatedTarget::StopAnswering() {
    std::lock_guard lock(mutex_);
    stalled_ = true;
}

void SimulatedTarget::ResumeAnswering(Backlog backlog) {
    for (;;) {
        std::vector<Frame> frames;
        {
            std::lock_guard lock(mutex_);
            // Frames that come in meanwhile join the backlog, until it is empty under the lock.
            if (backlog_.empty() || backlog == Backlog::Drop) {
                backlog_.clear();
                stalled_ = false;
                return;
            }
            frames.swap(backlog_);
        }
        for (const Frame& frame : frames) Respond(frame, std::nullopt, false);
    }
}

void SimulatedTarget::SetPacing(bool paced) {
    std::lock_guard lock(mutex_);
    paced_ = paced;
}

void SimulatedTarget::SendRaw(const std::vector<std::uint8_t>& bytes) {
    Send(bytes);
}

void SimulatedTarget::StartFlood(std::vector<std::uint8_t> pattern, std::chrono::microseconds pause) {
    StopFlood();
    flooding_ = true;
    flood_ = std::thread(&SimulatedTarget::Flood, this, std::move(pattern), pause);
}

void SimulatedTarget::StopFlood() {
    flooding_ = false;
    if (flood_.joinable())
        flood_.join();
}

TargetLog SimulatedTarget::Log() {
    std::lock_guard lock(mutex_);
    return log_;
}

TargetLog SimulatedTarget::SettledLog(std::size_t frames) {
    WaitFor([frames](const TargetLog& log) {
        return log.frames.size() >= frames && log.answered == static_cast<int>(log.frames.size()) &&
               log.hostAcks + log.hostNaks >= log.replies;
    });
    return Log();
}

void SimulatedTarget::ClearLog() {
    std::lock_guard lock(mutex_);
    log_ = TargetLog{};
}

bool SimulatedTarget::WaitFor(const std::function<bool(const TargetLog&)>& done,
                              std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return done(log_); });
}

void SimulatedTarget::Serve() {
    std::uint8_t buffer[256];
    // When the last byte taken from the host had fully arrived on a paced line. Arrival times follow
    // from each other, not from when the thread woke, so that sleeping late never slows the line.
    Clock::time_point arrived{};
    for (;;) {
        pollfd entries[] = {{pty_.MasterFd(), POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(entries, std::size(entries), -1) < 0 && errno != EINTR)
            return;
        if (entries[1].revents & POLLIN)
            return;
        const ssize_t count = ::read(pty_.MasterFd(), buffer, sizeof buffer);
        if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR))
            std::this_thread::sleep_for(kLinePause);
        const bool paced = Locked([this] { return paced_; });
        arrived = std::max(arrived, Clock::now());
        for (ssize_t i = 0; i < count; ++i) {
            if (paced) {
                arrived += kByteTime;
                std::this_thread::sleep_until(arrived);
            }
            HandleByte(buffer[i], arrived);
        }
    }
}

void SimulatedTarget::HandleByte(std::uint8_t byte, Clock::time_point arrival) {
    const FrameDecoder::Event event = decoder_.Feed(byte);
    {
        std::lock_guard lock(mutex_);
        log_.hostBytes.push_back(byte);
        if (event == FrameDecoder::Event::Ack)
            ++log_.hostAcks;
        if (event == FrameDecoder::Event::Nak)
            ++log_.hostNaks;
        if (event == FrameDecoder::Event::BadChecksum)
            ++log_.badFrames;
        if (event == FrameDecoder::Event::Oversized)
            log_.violations.push_back("frame of more than 30 bytes");
    }
    changed_.notify_all();
    if (event == FrameDecoder::Event::BadChecksum)
        Send({kNak}, arrival);
    if (event == FrameDecoder::Event::Complete)
        Answer(decoder_.Received(), arrival);
}

void SimulatedTarget::Answer(const Frame& frame, Clock::time_point arrival) {
    if (Take(frame))
        Respond(frame, arrival, true);
}

bool SimulatedTarget::Take(const Frame& frame) {
    {
        std::lock_guard lock(mutex_);
        log_.frames.push_back({frame.command, {frame.data.begin(), frame.data.begin() + frame.length}});
        log_.letters.push_back(static_cast<char>(frame.command));
        if (!stalled_)
            return true;
        backlog_.push_back(frame);
        ++log_.answered;
    }
    changed_.notify_all();
    return false;
}

void SimulatedTarget::Respond(const Frame& frame, std::optional<Clock::time_point> arrival, bool counted) {
    std::optional<Fault> fault;
    std::vector<std::uint8_t> answer;
    std::vector<std::uint8_t> reply;
    std::chrono::milliseconds lateDelay{};
    std::function<void()> overtakeGate;
    {
        std::lock_guard lock(mutex_);
        fault = TakeFault(frame.command);
        lateDelay = lateDelay_;
        overtakeGate = overtakeGate_;
        if (fault != Fault::Silence) {
            const bool accepted = Accepts(frame) && fault != Fault::Refuse;
            answer = {accepted ? kAck : kNak};
            const std::optional<std::uint16_t> word = accepted ? Execute(frame) : std::nullopt;
            if (word && fault != Fault::NoReply)
                reply = BuildReply(frame.command, *word, fault);
        }
    }
    // The firmware answers as soon as the frame is through, unless a fault holds it back.
    std::optional<Clock::time_point> from = arrival;
    if (fault == Fault::Late) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, lateDelay, [this] { return stopping_; });
        from.reset();
    }
    const bool replied = !reply.empty();
    if (fault == Fault::ReplyBeforeAck) {
        Send(reply, from);
        if (overtakeGate)
            overtakeGate();
        else
            std::this_thread::sleep_for(kOvertakeGap);
        reply.clear();
        from.reset();
    }
    if (fault == Fault::Noise)
        Send(kNoise, from);
    Send(answer, from);
    if (fault == Fault::Noise && !reply.empty())
        Send(kNoise, from);
    Send(reply, from);
    NoteAnswered(replied, counted);
}

std::optional<Fault> SimulatedTarget::TakeFault(std::uint8_t letter) {
    for (auto rule = faults_.begin(); rule != faults_.end(); ++rule) {
        if (rule->letter != kAnyCommand && rule->letter != letter)
            continue;
        const Fault fault = rule->fault;
        if (rule->times != kAlways && --rule->times == 0)
            faults_.erase(rule);
        return fault;
    }
    return std::nullopt;
}

bool SimulatedTarget::Accepts(const Frame& frame) {
    const std::string letter(1, static_cast<char>(frame.command));
    if (frame.end != kFrameEnd)
        log_.violations.push_back(letter + " frame ended by " + Hex(frame.end));
    const std::optional<int> expected = ExpectedLength(frame.command);
    if (!expected)
        return false;
    const bool fits = *expected < 0 ? frame.length >= 1 : frame.length == *expected;
    if (!fits)
        log_.violations.push_back(letter + " frame with " + std::to_string(frame.length) + " bytes");
    return fits;
}

std::optional<std::uint16_t> SimulatedTarget::Execute(const Frame& frame) {
    const std::uint8_t* data = frame.data.data();
    const auto word = [data](int at) { return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8); };
    switch (frame.command) {
        case CMD_GET_REVISION:
            return revision_;
        case CMD_SET_VARIABLE:
            program_->SetVariable(data[0], static_cast<std::int16_t>(word(1)));
            break;
        case CMD_GET_VARIABLE:
            return static_cast<std::uint16_t>(program_->GetVariable(data[0]));
        case CMD_GET_STATE:
            return program_->GetState(data[0]);
        case CMD_RESTART:
            program_->Restart(image_);
            running_ = false;
            break;
        case CMD_HALT:
            running_ = false;
            break;
        case CMD_RUN:
            running_ = true;
            break;
        case CMD_STEP:
            program_->Execute(word(0));
            break;
        case CMD_ERASE_FLASH:
            std::fill(image_.begin(), image_.end(), 0xFF);
            received_ = 0;
            sum_ = 0;
            break;
        case CMD_GET_BYTE_COUNT:
            return static_cast<std::uint16_t>(received_);
        case CMD_GET_CHECKSUM:
            return sum_;
        case CMD_PROGRAM_DATA:
            // Bytes beyond the flash are counted, as a real target would, but not stored.
            for (int i = 0; i < frame.length; ++i, ++received_) {
                if (received_ < image_.size())
                    image_[received_] = data[i];
                sum_ = static_cast<std::uint16_t>(sum_ + data[i]);
            }
            break;
        case CMD_SET_STATE:
            program_->SetState(data[0], word(1));
            break;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> SimulatedTarget::BuildReply(std::uint8_t command, std::uint16_t word,
                                                      std::optional<Fault> fault) const {
    if (fault == Fault::WrongValue)
        ++word;
    const std::uint8_t data[] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8)};
    const std::uint8_t letter = fault == Fault::WrongLetter ? command + 1 : command;
    std::vector<std::uint8_t> bytes = EncodeFrame(letter, fault == Fault::ShortReply ? 1 : 2, data);
    if (fault == Fault::BadReplyChecksum)
        ++bytes[bytes.size() - 2];
    return bytes;
}

void SimulatedTarget::Send(const std::vector<std::uint8_t>& bytes, std::optional<Clock::time_point> from) {
    bool paced = false;
    {
        std::lock_guard lock(mutex_);
        log_.targetBytes.insert(log_.targetBytes.end(), bytes.begin(), bytes.end());
        paced = paced_;
    }
    std::lock_guard sending(sendMutex_);
    // On a paced line a byte reaches the host once its time on the line is over; the times follow from
    // each other, so that waking late never slows the line.
    sent_ = std::max(sent_, from.value_or(Clock::now()));
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t piece = paced ? 1 : bytes.size() - at;
        if (paced)
            std::this_thread::sleep_until(sent_ + kByteTime);
        const ssize_t written = ::write(pty_.MasterFd(), bytes.data() + at, piece);
        if (written > 0) {
            at += static_cast<std::size_t>(written);
            if (paced)
                sent_ += kByteTime;
        } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
            // Nobody reads the line: wait for room, but not past the end of the target.
            std::unique_lock lock(mutex_);
            if (changed_.wait_for(lock, kLinePause, [this] { return stopping_; }))
                return;
        } else {
            return;
        }
    }
}

void SimulatedTarget::Flood(std::vector<std::uint8_t> pattern, std::chrono::microseconds pause) {
    while (flooding_) {
        if (::write(pty_.MasterFd(), pattern.data(), pattern.size()) < 0)
            std::this_thread::sleep_for(kLinePause);
        std::this_thread::sleep_for(pause);
    }
}

void SimulatedTarget::NoteAnswered(bool replied, bool counted) {
    {
        std::lock_guard lock(mutex_);
        if (counted)
            ++log_.answered;
        if (replied)
            ++log_.replies;
    }
    changed_.notify_all();
}

}  // namespace kv::test
