// The serial frame layer of the target link.
//
// CCom owns one serial port. The caller's thread sends command frames and waits for their single-byte
// acknowledgement; a reader thread of its own decodes every incoming byte, acknowledges or refuses the
// target's frames, and signals acknowledgements, refusals and received frames to the waiting caller.
// Every operation but the reader's loop runs on the caller's thread and blocks it until its exchange ends.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "link/FrameDecoder.h"
#include "link/LinkClock.h"
#include "platform/SerialPort.h"

namespace kv {

// Maps a port as the user names it (COM1 is 1) to a device path; empty when there is no such port.
using ComPortResolver = std::function<std::string(int comNumber)>;

// The device that the profile store's port map gives COMn (ResolveComPort); empty for no port.
std::string MappedComPortPath(int comNumber);

// How long the link waits and how often it tries. Tests shorten these; the program keeps the defaults.
struct LinkTiming {
    int tries = 5;                                // frames sent before a command gives up
    std::chrono::milliseconds replyTimeout{500};  // wait for an acknowledgement or a reply
    std::chrono::milliseconds writeTimeout{100};  // a write that has not gone out by then fails
    std::chrono::milliseconds idleReset{1000};    // a frame whose bytes stall this long is dropped
    // After an exchange that failed, its answer may still be on the way. The next frame goes out only once
    // the line has carried nothing for this long but bytes that no frame or answer is made of (0: at
    // once), and whatever arrives until then is dropped, so that a late answer is never taken for the
    // next one's.
    std::chrono::milliseconds quietTime{500};
    // A line that stays busy delays the next frame no longer than this: then the frame goes out all the
    // same, and what the link holds of the line until then is dropped.
    std::chrono::milliseconds quietLimit{2500};
};

}  // namespace kv

class CCom {
public:
    CCom();
    virtual ~CCom();
    CCom(const CCom&) = delete;
    CCom& operator=(const CCom&) = delete;

    // These take effect at the next Open; they are refused while the port is open.
    bool SetPortResolver(kv::ComPortResolver resolver);
    bool SetTiming(const kv::LinkTiming& timing);
    bool SetClock(std::shared_ptr<kv::LinkClock> clock);
    const kv::LinkTiming& GetTiming() const { return timing_; }
    kv::LinkClock& Clock() const { return *clock_; }

    // Opens port COM<portIndex + 1> (closing the current one first) and starts the reader.
    bool Open(int portIndex, unsigned baud);
    // Stops and joins the reader, then closes the port.
    void Close();
    bool IsOpen() const { return port_.IsOpen(); }

    // Writes count bytes as one piece: the reader's acknowledgements never land inside them.
    bool Write(std::uint8_t count, const std::uint8_t* data);
    bool WriteByte(std::uint8_t value);

    // Sends a frame until the target acknowledges it, at most tries times, waiting up to timeout after
    // each, also after a write that failed. False when no try was acknowledged or the acknowledged try's
    // write failed. A frame of more than 30 data bytes is refused without sending anything.
    bool SendFrame(std::uint8_t command, std::uint8_t length, const std::uint8_t* data, int tries,
                   std::chrono::milliseconds timeout);
    // Sends a frame and, when rx and rxLength are given, waits for the reply frame: one with the same
    // command and at least rxLength data bytes, whose first rxLength bytes go to rx. Each of the tries
    // sends the frame with up to tries acknowledgement tries of its own. rx is written only on success.
    bool Request(std::uint8_t command, const std::uint8_t* tx, std::uint8_t txLength, std::uint8_t* rx,
                 std::uint8_t rxLength, int tries, std::chrono::milliseconds timeout);
    // Request without data.
    bool Query(std::uint8_t command, std::uint8_t* rx, std::uint8_t rxLength, int tries,
               std::chrono::milliseconds timeout);
    // True when the last exchange failed because the target refused its frame (0x15) instead of
    // leaving it unanswered or answering it wrongly.
    bool WasRefused() const { return refused_; }

private:
    enum class Signal { None, Ack, Nak, Frame };

    // Refuses a frame that cannot go out and, after a failed exchange, waits for a quiet line first.
    bool StartExchange(std::uint8_t length);
    bool SendUntilAcknowledged(std::uint8_t command, std::uint8_t length, const std::uint8_t* data, int tries,
                               std::chrono::milliseconds timeout);
    // Notes that an answer may still be on its way.
    void LoseTrack();
    // Waits until nothing but stray bytes has arrived for the quiet time, at most for the quiet limit.
    void AwaitQuietLine();
    // Waits until the reader has decoded every byte that had arrived, so that the line is judged by all
    // of it; lock holds the receive lock.
    void AwaitReader(std::unique_lock<std::mutex>& lock, kv::LinkClock::TimePoint giveUp);

    void ReaderThread(std::chrono::milliseconds idleReset);
    // Notes that the reader is taking input from the port; true when the decoder is to start afresh with it.
    bool StartBatch();
    // Notes that the reader has decoded what it took; heard: some of it was part of a frame or an answer.
    void EndBatch(bool heard);
    // False when the decoder ignored the byte.
    bool HandleByte(kv::FrameDecoder& decoder, std::uint8_t byte);
    void Raise(bool& signal);
    void StoreFrame(const kv::Frame& frame);
    void ClearSignals();
    // Takes the first of the signals that is set (acknowledgement before refusal before frame),
    // waiting up to timeout for one; None when none came.
    Signal TakeSignal(std::chrono::milliseconds timeout);
    bool TakeReply(std::uint8_t command, std::uint8_t* rx, std::uint8_t rxLength,
                   std::chrono::milliseconds timeout);

    kv::ComPortResolver resolver_;
    kv::LinkTiming timing_;
    std::shared_ptr<kv::LinkClock> clock_;

    // The caller's thread only.
    bool inDoubt_ = false;  // a failed exchange may still be answered
    kv::LinkClock::TimePoint doubtSince_{};
    bool refused_ = false;

    kv::SerialPort port_;
    std::mutex portMutex_;  // held around every write, by both threads

    std::thread reader_;
    std::atomic<bool> stopReader_{false};

    std::mutex receiveMutex_;  // guards the signals, the last received frame and what follows
    std::condition_variable signalled_;
    bool ack_ = false;
    bool nak_ = false;
    bool frameReceived_ = false;
    kv::Frame received_;
    kv::LinkClock::TimePoint lastArrival_{};  // of the last byte that was not ignored
    bool freshDecoder_ = false;               // what arrives next starts a new frame
    bool inHand_ = false;                     // the reader has taken input that it has not decoded yet
    std::uint64_t batchesStarted_ = 0;
    std::uint64_t batchesEnded_ = 0;
};
