#include "link/QuorCom.h"

#include <algorithm>
#include <memory>

#include "platform/Host.h"
#include "res/Strings.h"

namespace {

Text UploadStatus(std::uint16_t sent, std::uint16_t total) {
    return kv::FormatInt(sent) + u" of " + kv::FormatInt(total) + u" bytes";
}

}  // namespace

void CQuorCom::Send(std::uint8_t command, std::uint8_t length, const std::uint8_t* data) {
    if (!ok_)
        return;
    ok_ = SendFrame(command, length, data, GetTiming().tries, GetTiming().replyTimeout);
}

std::uint16_t CQuorCom::AskWord(std::uint8_t command, const std::uint8_t* tx, std::uint8_t txLength) {
    if (!ok_)
        return 0;
    std::uint8_t rx[2] = {};
    ok_ = Request(command, tx, txLength, rx, sizeof rx, GetTiming().tries, GetTiming().replyTimeout);
    return ok_ ? static_cast<std::uint16_t>(rx[0] | rx[1] << 8) : 0;
}

void CQuorCom::SendCommand(std::uint8_t command) {
    Send(command, 0, nullptr);
}

void CQuorCom::SendCommandWord(std::uint8_t command, std::uint16_t value) {
    const std::uint8_t data[] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    Send(command, sizeof data, data);
}

void CQuorCom::SendCommandByteWord(std::uint8_t command, std::uint8_t index, std::uint16_t value) {
    const std::uint8_t data[] = {index, static_cast<std::uint8_t>(value),
                                 static_cast<std::uint8_t>(value >> 8)};
    Send(command, sizeof data, data);
}

std::int16_t CQuorCom::RequestWord(std::uint8_t command, std::uint8_t index) {
    return static_cast<std::int16_t>(AskWord(command, &index, 1));
}

std::int16_t CQuorCom::QueryWord(std::uint8_t command) {
    return static_cast<std::int16_t>(AskWord(command, nullptr, 0));
}

std::int16_t CQuorCom::GetRevision() {
    return QueryWord(kv::CMD_GET_REVISION);
}

void CQuorCom::SetVariable(std::uint8_t index, std::uint16_t value) {
    SendCommandByteWord(kv::CMD_SET_VARIABLE, index, value);
}

std::int16_t CQuorCom::GetVariable(std::uint8_t index) {
    return RequestWord(kv::CMD_GET_VARIABLE, index);
}

int CQuorCom::GetState(std::uint8_t machine) {
    return RequestWord(kv::CMD_GET_STATE, machine);
}

void CQuorCom::Restart() {
    SendCommand(kv::CMD_RESTART);
}

void CQuorCom::Halt() {
    SendCommand(kv::CMD_HALT);
}

void CQuorCom::Run() {
    SendCommand(kv::CMD_RUN);
}

void CQuorCom::Step(std::uint16_t ms) {
    SendCommandWord(kv::CMD_STEP, ms);
}

void CQuorCom::EraseFlash() {
    SendCommand(kv::CMD_ERASE_FLASH);
}

std::uint16_t CQuorCom::GetByteCount() {
    return static_cast<std::uint16_t>(QueryWord(kv::CMD_GET_BYTE_COUNT));
}

std::uint16_t CQuorCom::GetChecksum() {
    return static_cast<std::uint16_t>(QueryWord(kv::CMD_GET_CHECKSUM));
}

void CQuorCom::SetState(std::uint8_t machine, std::uint16_t state) {
    SendCommandByteWord(kv::CMD_SET_STATE, machine, state);
}

void CQuorCom::Upload(int count, const std::uint8_t* image) {
    if (count < 0 || (count > 0 && image == nullptr)) {
        ClearOk();
        return;
    }
    const std::unique_ptr<kv::IProgress> progress = kv::UserInterface().CreateProgress();
    progress->Open(IDS_UPLOAD_TITLE, IDS_UPLOADING, 0, count);
    Halt();
    progress->SetStatus(IDS_ERASING_FLASH);
    EraseFlash();

    // The target counts and sums in 16 bits; so does the check.
    const auto total = static_cast<std::uint16_t>(count);
    std::uint16_t sent = 0;
    std::uint16_t sum = 0;
    for (int offset = 0; offset < count && ok_;) {
        const int length = std::min(count - offset, kv::kMaxFrameData);
        const std::uint8_t* chunk = image + offset;
        ok_ = Request(kv::CMD_PROGRAM_DATA, chunk, static_cast<std::uint8_t>(length), nullptr, 0,
                      GetTiming().tries, GetTiming().replyTimeout);
        sent = static_cast<std::uint16_t>(sent + length);
        for (int i = 0; i < length; ++i) sum = static_cast<std::uint16_t>(sum + chunk[i]);
        progress->OffsetPos(length);
        progress->SetStatusText(UploadStatus(sent, total));
        offset += length;
    }

    const std::uint16_t targetCount = GetByteCount();
    const std::uint16_t targetSum = GetChecksum();
    if (targetCount != total || targetSum != sum)
        ClearOk();
    Restart();
    progress->Close();
}
