// The target firmware's command set on the serial frame layer, and the program upload.
//
// A sticky success flag lets a caller issue a sequence of commands and test the outcome once: every
// command runs only while the flag is set and leaves its own outcome in it, so after the first failure
// the rest of the sequence sends nothing (and a command with a reply answers 0) until ResetOk.
#pragma once

#include <cstdint>

#include "link/Com.h"

namespace kv {

// The command letters the target understands.
enum TargetCommand : std::uint8_t {
    CMD_GET_REVISION = 'A',
    CMD_SET_VARIABLE = 'D',
    CMD_GET_VARIABLE = 'E',
    CMD_GET_STATE = 'F',
    CMD_RESTART = 'G',
    CMD_HALT = 'H',
    CMD_RUN = 'I',
    CMD_STEP = 'J',
    CMD_ERASE_FLASH = 'K',
    CMD_GET_BYTE_COUNT = 'L',
    CMD_GET_CHECKSUM = 'M',
    CMD_PROGRAM_DATA = 'N',
    CMD_SET_STATE = 'O',
};

}  // namespace kv

class CQuorCom : public CCom {
public:
    // The flag becomes true only while the port is open.
    void ResetOk() { ok_ = IsOpen(); }
    void ClearOk() { ok_ = false; }
    bool IsOk() const { return ok_; }

    void SendCommand(std::uint8_t command);
    // The word goes low byte first.
    void SendCommandWord(std::uint8_t command, std::uint16_t value);
    void SendCommandByteWord(std::uint8_t command, std::uint8_t index, std::uint16_t value);
    // The reply's first two bytes as a little-endian signed word; 0 when the request failed or was skipped.
    std::int16_t RequestWord(std::uint8_t command, std::uint8_t index);
    std::int16_t QueryWord(std::uint8_t command);

    std::int16_t GetRevision();
    void SetVariable(std::uint8_t index, std::uint16_t value);
    std::int16_t GetVariable(std::uint8_t index);
    int GetState(std::uint8_t machine);
    void Restart();
    void Halt();
    void Run();
    void Step(std::uint16_t ms);
    void EraseFlash();
    std::uint16_t GetByteCount();
    std::uint16_t GetChecksum();
    void SetState(std::uint8_t machine, std::uint16_t state);

    // Halts the target, erases its program, sends the image in chunks of up to 30 bytes and checks the
    // target's byte count and 16-bit sum against what was sent; restarts the program only when both
    // match. A progress window shows the way. The outcome is left in the flag.
    void Upload(int count, const std::uint8_t* image);

private:
    void Send(std::uint8_t command, std::uint8_t length, const std::uint8_t* data);
    std::uint16_t AskWord(std::uint8_t command, const std::uint8_t* tx, std::uint8_t txLength);

    bool ok_ = true;
};
