#include "stateprog/Run.h"

#include <algorithm>
#include <chrono>
#include <new>

#include "model/ArchiveEx.h"
#include "model/StateDoc.h"
#include "model/Variable.h"
#include "platform/File.h"
#include "platform/Host.h"
#include "platform/ReplacingFile.h"
#include "res/Strings.h"
#include "stateprog/StateProgImage.h"
#include "target/Options.h"

KV_IMPLEMENT_SERIAL(CRun, 1)

namespace {

// The target's line speed; the firmware knows no other.
constexpr unsigned kBaud = 9600;
// After a close, the port driver and a USB adapter need a moment before the port opens again.
constexpr std::chrono::milliseconds kPortSettleTime{250};
constexpr int kExportBytesPerLine = 16;

std::unique_ptr<std::uint8_t[]> Allocate(int size, std::uint8_t fill) {
    if (size < 0)
        return nullptr;
    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    if (buffer)
        std::fill_n(buffer.get(), size, fill);
    return buffer;
}

// "0x%02x".
Text ExportItem(std::uint8_t byte) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    return Text{u'0', u'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace

CRun::CRun() = default;

CRun::~CRun() {
    link_.Close();
    rows_.DeleteAllFromHead();
}

int CRun::TargetInterface() const {
    return GetOptions().GetTargetInterface();
}

bool CRun::IsSimulator() const {
    return TargetInterface() == 0;
}

int CRun::GetMemoryModel() const {
    return document_ ? document_->GetMemoryModel() : 0;
}

bool CRun::Alloc() {
    // The interpreter must not keep pointers into buffers that are about to go.
    interpreter_.StateProgInit(nullptr, 0, nullptr, 0);
    if (!document_) {
        Free();
        return false;
    }
    imageSize_ = document_->GetProgSize();
    heapSize_ = document_->GetHeapSize();
    image_ = Allocate(imageSize_, kv::stateprog::kFillByte);
    heap_ = Allocate(heapSize_, 0);
    // The new buffer holds no program until a compile into it succeeds.
    imageLength_ = 0;
    if (!HasBuffers()) {
        Free();
        return false;
    }
    requiredRevision_ = document_->GetRevRequired();
    return true;
}

void CRun::Free() {
    interpreter_.StateProgInit(nullptr, 0, nullptr, 0);
    image_.reset();
    heap_.reset();
    rows_.DeleteAllFromHead();
}

void CRun::BuildRunRows() {
    // The page keeps pointers to the rows it lists, so a restart keeps them instead of adding more.
    if (!rows_.IsEmpty() || !document_)
        return;
    for (auto pos = document_->GetFirstObjectPosition(); pos;) {
        CVariable* object = document_->GetNextObject(pos);
        rows_.AddTail(new CRunVariable(object, object->GetImageIndex()));
    }
}

void CRun::Init() {
    BuildRunRows();
    const int targetInterface = TargetInterface();
    if (targetInterface != 0) {
        Connect(targetInterface);
        return;
    }
    if (!MemoryModelSupported())
        return;
    if (HasBuffers()) {
        interpreter_.StateProgInit(heap_.get(), heapSize_, image_.get(), imageSize_);
    } else {
        interpreter_.StateProgInit(nullptr, 0, nullptr, 0);
    }
}

void CRun::Connect(int targetInterface) {
    Disconnect();
    if (!link_.Open(targetInterface - 1, kBaud)) {
        kv::ShowMessage(LoadText(IDS_COM_OPEN_ERROR));
        return;
    }
    link_.ResetOk();
    targetRevision_ = static_cast<std::uint16_t>(link_.GetRevision());
    if (targetRevision_ < requiredRevision_) {
        kv::ShowMessage(LoadText(IDS_REVISION_NOT_SUPPORTED));
        link_.ClearOk();
    }
    link_.Restart();
    if (!link_.IsOk()) {
        kv::ShowMessage(LoadText(IDS_NO_RESPONSE));
        link_.Close();
    }
}

int CRun::UsedImageBytes() const {
    return std::clamp(imageLength_, 0, std::max(imageSize_, 0));
}

bool CRun::Upload() {
    if (IsSimulator())
        return true;
    link_.ResetOk();
    // Without a compiled image there is nothing to send, and an empty upload would erase the target's
    // program. Nothing compiles for another memory model, whose target would not run our layout anyway.
    if (!image_ || UsedImageBytes() == 0 || !MemoryModelSupported()) {
        link_.ClearOk();
        return false;
    }
    link_.Upload(UsedImageBytes(), image_.get());
    return link_.IsOk();
}

// Clears the failure an earlier command left, so that this command is sent; true when the line is open.
bool CRun::RearmLink() {
    link_.ResetOk();
    return link_.IsOk();
}

void CRun::Step(std::uint16_t ms) {
    if (IsSimulator()) {
        if (MemoryModelSupported())
            interpreter_.StateProgTick(ms);
        return;
    }
    if (RearmLink())
        link_.Step(ms);
}

// Resume and Pause re-arm the link like every other command: after a failed read the user's Pause must
// still reach a running target.
void CRun::Resume() {
    if (IsSimulator())
        return;
    if (RearmLink())
        link_.Run();
}

void CRun::Pause() {
    if (IsSimulator())
        return;
    if (RearmLink())
        link_.Halt();
}

int CRun::GetVar(int index) {
    const auto byteIndex = static_cast<std::uint8_t>(index);
    if (IsSimulator())
        return MemoryModelSupported() ? interpreter_.StateProgGetVar(byteIndex) : 0;
    return RearmLink() ? link_.GetVariable(byteIndex) : 0;
}

void CRun::SetVar(int index, std::uint16_t value) {
    const auto byteIndex = static_cast<std::uint8_t>(index);
    if (IsSimulator()) {
        if (MemoryModelSupported())
            interpreter_.StateProgSetVar(byteIndex, value);
        return;
    }
    if (RearmLink())
        link_.SetVariable(byteIndex, value);
}

int CRun::GetState(int index) {
    const auto byteIndex = static_cast<std::uint8_t>(index);
    if (IsSimulator())
        return MemoryModelSupported() ? interpreter_.StateProgGetState(byteIndex) : 0;
    return RearmLink() ? link_.GetState(byteIndex) : 0;
}

bool CRun::SetState(int index, std::uint16_t state) {
    const auto byteIndex = static_cast<std::uint8_t>(index);
    if (IsSimulator()) {
        if (!MemoryModelSupported())
            return true;
        if (!HasBuffers())
            return false;
        interpreter_.StateProgSetState(byteIndex, static_cast<std::uint8_t>(state));
        return true;
    }
    if (RearmLink())
        link_.SetState(byteIndex, state);
    return link_.IsOk();
}

CRun::Outcome CRun::LastOutcome() const {
    if (IsSimulator() || link_.IsOk())
        return Outcome::Done;
    if (!link_.IsOpen())
        return Outcome::NotConnected;
    return link_.WasRefused() ? Outcome::Refused : Outcome::NoResponse;
}

// In simulator mode too: a port left open from an earlier target session would stay held exclusively.
void CRun::Disconnect() {
    if (link_.IsOpen()) {
        link_.Close();
        link_.Clock().Sleep(kPortSettleTime);
    }
    link_.ResetOk();
}

bool CRun::ExportC(const Text& path) {
    if (!image_)
        return false;
    kv::WriteReplacingFile(path, [this](CFile& file) { WriteCSource(file); });
    return true;
}

void CRun::WriteCSource(CFile& file) const {
    const int length = UsedImageBytes();
    CArchiveEx ar(file, CArchiveEx::store);
    ar.WriteAnsi(u"__flash unsigned char cStateProg[]=\r\n  {\r\n");
    for (int i = 0; i < length;) {
        Text line = u"  ";
        for (int column = 0; column < kExportBytesPerLine && i < length; ++column) {
            line += ExportItem(image_[static_cast<std::size_t>(i)]);
            if (++i < length)
                line += u',';
        }
        line += u"\r\n";
        ar.WriteAnsi(line);
    }
    ar.WriteAnsi(u"  };\r\n");
    ar.Close();
}
