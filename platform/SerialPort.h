// A serial port as the target link needs it: an exclusive, byte-transparent channel.
//
// The port is opened raw (no line discipline: every byte value passes unchanged, nothing is echoed),
// 8 data bits, no parity, one stop bit, no hardware or software flow control. Reads and writes never
// block longer than the deadline they are given, so a reader thread can be stopped at any time and a
// stalled line cannot hang the caller. Works on real ttys and on pseudo-terminals.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace kv {

class SerialPort {
public:
    enum class ReadStatus {
        Data,         // bytes arrived (the count may be 0 after an interrupted system call)
        Timeout,      // nothing arrived within the deadline
        Interrupted,  // Interrupt was called
        Failed,       // the line is gone or broken (hang-up, unplugged adapter)
    };
    struct ReadResult {
        ReadStatus status;
        std::size_t count;
    };

    SerialPort() = default;
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Opens an existing tty device exclusively and sets it up; both queues are purged. False when the
    // device is missing, is no tty, is already held exclusively, or the baud rate is not a standard one.
    bool Open(const std::string& devicePath, unsigned baud);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }

    // Waits up to timeout for at least one byte and returns what has arrived, at most size bytes.
    // onArrival, when given, runs once input has arrived and before it is taken from the port, while
    // PendingInput still counts it. Safe to call from one thread while another writes.
    ReadResult Read(std::uint8_t* buffer, std::size_t size, std::chrono::milliseconds timeout,
                    const std::function<void()>& onArrival = {});

    // Writes every byte, continuing short writes until the deadline. When a failure or time-out leaves the
    // bytes only partly written, those still queued for output are discarded, so that no half frame goes
    // out later; a write that queued none of its bytes discards nothing.
    bool Write(const std::uint8_t* data, std::size_t count, std::chrono::milliseconds timeout);

    // Drops whatever waits in the input and output queues.
    bool Purge();
    // The bytes that have arrived and wait to be read; 0 when the port is closed.
    std::size_t PendingInput() const;

    // Makes a pending Read, and every later one until the port is closed, return Interrupted at once.
    void Interrupt();

private:
    int fd_ = -1;
    int wakeFd_ = -1;
};

}  // namespace kv
