// A simulated target: firmware that speaks the link protocol on the far end of a pseudo-terminal.
//
// It answers every command from its own memory (program image, byte count and sum, revision, run flag)
// and hands what concerns the running program (variables, machine states, time) to an ITargetProgram:
// by default a memory-only one, later the real interpreter. Faults can be injected per command letter,
// and everything that crosses the line is logged for assertions.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "link/FrameDecoder.h"
#include "support/PseudoTerminal.h"

namespace kv::test {

// What the firmware does with the state program it holds.
class ITargetProgram {
public:
    virtual ~ITargetProgram() = default;
    // Starts the program in the image afresh from its initial values.
    virtual void Restart(std::span<const std::uint8_t> image) = 0;
    // Runs the program for ms milliseconds.
    virtual void Execute(std::uint16_t ms) = 0;
    virtual std::int16_t GetVariable(std::uint8_t index) const = 0;
    virtual void SetVariable(std::uint8_t index, std::int16_t value) = 0;
    virtual std::uint16_t GetState(std::uint8_t machine) const = 0;
    virtual void SetState(std::uint8_t machine, std::uint16_t state) = 0;
};

// Variables and states kept in memory, nothing executed: enough to see what the host asks for.
class MemoryProgram final : public ITargetProgram {
public:
    void Restart(std::span<const std::uint8_t> image) override;
    void Execute(std::uint16_t ms) override { executedMs += ms; }
    std::int16_t GetVariable(std::uint8_t index) const override { return variables[index]; }
    void SetVariable(std::uint8_t index, std::int16_t value) override { variables[index] = value; }
    std::uint16_t GetState(std::uint8_t machine) const override { return states[machine]; }
    void SetState(std::uint8_t machine, std::uint16_t state) override { states[machine] = state; }

    std::array<std::int16_t, 256> variables{};
    std::array<std::uint16_t, 256> states{};
    int restarts = 0;
    long executedMs = 0;
};

enum class Fault {
    Silence,           // no answer at all; the command is not executed
    Refuse,            // 0x15 instead of 0x06; the command is not executed
    Late,              // the answer comes only after the late delay
    NoReply,           // acknowledged and executed, but the reply never comes
    ReplyBeforeAck,    // the reply overtakes the acknowledgement
    WrongLetter,       // the reply carries the next letter
    ShortReply,        // the reply carries one data byte
    BadReplyChecksum,  // the reply's checksum is off by one
    Noise,             // noise bytes before the acknowledgement and before the reply
    WrongValue,        // the reply word is off by one (a target that miscounts its upload)
};

// What a target that stood still does with the frames it took meanwhile once it answers again.
enum class Backlog {
    Answer,  // carries them out and answers them, in order, before anything else
    Drop,    // forgets them
};

inline constexpr std::uint8_t kAnyCommand = 0;
inline constexpr int kAlways = -1;

// A frame as the host sent it.
struct HostFrame {
    std::uint8_t command;
    std::vector<std::uint8_t> data;
    bool operator==(const HostFrame&) const = default;
};

struct TargetLog {
    std::vector<HostFrame> frames;          // every valid frame from the host, answered or not
    std::string letters;                    // their command letters
    std::vector<std::uint8_t> hostBytes;    // every byte from the host
    std::vector<std::uint8_t> targetBytes;  // every byte of the target's answers (floods left out)
    int hostAcks = 0;                       // bare 0x06 from the host: a reply was taken
    int hostNaks = 0;                       // bare 0x15 from the host: a reply was refused
    int badFrames = 0;                      // host frames with a wrong checksum
    int answered = 0;                       // host frames whose answer is complete (or left out)
    int replies = 0;                        // reply frames sent
    std::vector<std::string> violations;    // what the host must never send
};

class SimulatedTarget {
public:
    // Without a program the target uses its own MemoryProgram. The program is not owned.
    explicit SimulatedTarget(ITargetProgram* program = nullptr);
    ~SimulatedTarget();
    SimulatedTarget(const SimulatedTarget&) = delete;
    SimulatedTarget& operator=(const SimulatedTarget&) = delete;

    // What the host opens.
    const std::string& DevicePath() const { return pty_.SlavePath(); }
    MemoryProgram& Memory() { return memory_; }
    // Runs f under the target's lock: the way to read or change the program's memory.
    template <class F>
    auto Locked(F f) {
        std::lock_guard lock(mutex_);
        return f();
    }

    void SetRevision(std::uint16_t revision);
    // Stores an image as if it had been uploaded.
    void LoadProgram(std::span<const std::uint8_t> image);
    std::vector<std::uint8_t> Program();
    bool IsRunning();
    // Lets time pass on the target: a running program executes.
    void AdvanceTime(std::uint16_t ms);

    // The next `times` frames with this letter (kAnyCommand: any letter) meet the fault.
    void InjectFault(std::uint8_t letter, Fault fault, int times = 1);
    void ClearFaults();
    void SetLateDelay(std::chrono::milliseconds delay);
    // What the target waits for between a reply that overtakes its acknowledgement and the
    // acknowledgement; by default a short pause.
    void SetOvertakeGate(std::function<void()> gate);
    // From now on the target takes the host's frames but answers none of them, as a firmware that has
    // stalled. Each counts as answered in the log (its answer is left out) until the target goes on.
    void StopAnswering();
    // Answers again, after dealing with the frames it took while it stood still; with Backlog::Answer
    // their answers are on the line before this returns, late for the host.
    void ResumeAnswering(Backlog backlog);
    // The line runs at 9600 baud both ways: a byte from the host is taken only once it could have
    // arrived, and every answer byte is followed by the time it takes to go out.
    void SetPacing(bool paced);
    // Sends bytes as they are, outside any exchange.
    void SendRaw(const std::vector<std::uint8_t>& bytes);
    // Sends the pattern over and over, with a pause after each, until StopFlood.
    void StartFlood(std::vector<std::uint8_t> pattern, std::chrono::microseconds pause = {});
    void StopFlood();

    TargetLog Log();
    // The log once the target has taken at least `frames` host frames, every one of them has its answer
    // and the host has answered every reply. A frame that went unanswered may still be on its way to the
    // target when the host gives up on it: a test that counts such frames names how many it expects.
    TargetLog SettledLog(std::size_t frames = 0);
    void ClearLog();
    // Waits until the log satisfies done; false after the timeout.
    bool WaitFor(const std::function<bool(const TargetLog&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    struct FaultRule {
        std::uint8_t letter;
        Fault fault;
        int times;
    };

    void Serve();
    using Clock = std::chrono::steady_clock;

    // `arrival`: when the byte was through the line.
    void HandleByte(std::uint8_t byte, Clock::time_point arrival);
    void Answer(const Frame& frame, Clock::time_point arrival);
    // Logs the host's frame; false when the target stands still and keeps the frame for later.
    bool Take(const Frame& frame);
    // `counted`: the frame has not been counted as answered yet.
    void Respond(const Frame& frame, std::optional<Clock::time_point> arrival, bool counted);
    std::optional<Fault> TakeFault(std::uint8_t letter);
    bool Accepts(const Frame& frame);
    std::optional<std::uint16_t> Execute(const Frame& frame);
    std::vector<std::uint8_t> BuildReply(std::uint8_t command, std::uint16_t word,
                                         std::optional<Fault> fault) const;
    // On a paced line the bytes go out once the line is free, but not before `from` (default: now).
    void Send(const std::vector<std::uint8_t>& bytes, std::optional<Clock::time_point> from = std::nullopt);
    void Flood(std::vector<std::uint8_t> pattern, std::chrono::microseconds pause);
    void NoteAnswered(bool replied, bool counted);

    PseudoTerminal pty_;
    MemoryProgram memory_;
    ITargetProgram* program_;
    FrameDecoder decoder_;

    std::mutex mutex_;  // guards everything below but the threads
    std::condition_variable changed_;
    bool stopping_ = false;
    std::uint16_t revision_ = 0x0100;
    bool running_ = false;
    std::vector<std::uint8_t> image_;
    std::size_t received_ = 0;  // program bytes since the erase
    std::uint16_t sum_ = 0;
    std::vector<FaultRule> faults_;
    std::chrono::milliseconds lateDelay_{100};
    std::function<void()> overtakeGate_;
    bool paced_ = false;
    bool stalled_ = false;
    std::vector<Frame> backlog_;
    TargetLog log_;

    std::mutex sendMutex_;    // one answer at a time on the line; guards sent_
    Clock::time_point sent_;  // when the last paced answer byte was through
    std::atomic<bool> flooding_{false};
    std::thread flood_;
    int wakeFd_ = -1;
    std::thread server_;
};

}  // namespace kv::test
