#include "model/ArchiveEx.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/File.h"
#include "res/Strings.h"

using Kind = kv::ArchiveError::Kind;

namespace {

constexpr std::uint16_t kNoObjectTag = 0x0000;
constexpr std::uint16_t kLongTag = 0x7FFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint32_t kLongClassFlag = 0x80000000u;
// Numbers must fit a long tag with its class bit clear.
constexpr std::uint32_t kMaxNumber = 0x7FFFFFFFu;

constexpr std::uint8_t kLongLength = 0xFF;
constexpr std::uint16_t kUnicodeMarker = 0xFFFE;
constexpr std::uint16_t kLongerLength = 0xFFFF;
constexpr std::uint16_t kLongCount = 0xFFFF;
// Lengths and counts this large are never valid, whatever the file's size.
constexpr std::uint32_t kMaxLength = 0x7FFFFFFFu;
// Every object field begins with its tag word.
constexpr std::uint64_t kMinFieldBytes = 2;

}  // namespace

// Counts the records that enclose the one being written or read, and refuses to go deeper than any
// real design does, before the stack runs out.
class CArchiveEx::RecordDepth {
public:
    explicit RecordDepth(CArchiveEx& archive) : archive_(archive) {
        if (archive_.recordDepth_ >= kMaxRecordDepth) {
            archive_.Fail(Kind::BadIndex);
        }
        ++archive_.recordDepth_;
    }
    RecordDepth(const RecordDepth&) = delete;
    RecordDepth& operator=(const RecordDepth&) = delete;
    ~RecordDepth() { --archive_.recordDepth_; }

private:
    CArchiveEx& archive_;
};

CArchiveEx::CArchiveEx(CFile& file, Mode mode, ArchiveClasses classes, std::size_t bufferSize)
    : file_(file),
      mode_(mode),
      path_(file.GetFilePath()),
      classes_(std::move(classes)),
      buffer_(std::max<std::size_t>(bufferSize, 1)) {
    if (IsLoading()) {
        const std::uint64_t length = file.GetLength();
        const std::uint64_t position = file.GetPosition();
        unreadInFile_ = length > position ? length - position : 0;
        loadedNumbers_.push_back({nullptr, nullptr});
    }
}

CArchiveEx::~CArchiveEx() {
    DropCreatedObjects();
}

void CArchiveEx::Fail(Kind kind) const {
    throw kv::ArchiveError(kind, path_);
}

void CArchiveEx::Close() {
    if (IsStoring() && bufferEnd_ > 0) {
        file_.Write(buffer_.data(), bufferEnd_);
        bufferEnd_ = 0;
    }
}

// Loading: the bytes that remain in the buffer and in the file.
void CArchiveEx::RequireBytes(std::uint64_t count) const {
    if (count > unreadInFile_ + (bufferEnd_ - bufferPos_)) {
        Fail(Kind::EndOfFile);
    }
}

void CArchiveEx::FillBuffer() {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size(), unreadInFile_));
    const std::size_t got = wanted > 0 ? file_.Read(buffer_.data(), wanted) : 0;
    bufferPos_ = 0;
    bufferEnd_ = got;
    // The file shrank since its length was taken.
    if (got == 0 || got < wanted) {
        unreadInFile_ = 0;
        Fail(Kind::EndOfFile);
    }
    unreadInFile_ -= got;
}

void CArchiveEx::ReadBytes(void* data, std::size_t count) {
    RequireBytes(count);
    auto* out = static_cast<std::uint8_t*>(data);
    while (count > 0) {
        if (bufferPos_ == bufferEnd_) {
            FillBuffer();
        }
        const std::size_t chunk = std::min(count, bufferEnd_ - bufferPos_);
        std::memcpy(out, buffer_.data() + bufferPos_, chunk);
        bufferPos_ += chunk;
        out += chunk;
        count -= chunk;
    }
}

void CArchiveEx::WriteBytes(const void* data, std::size_t count) {
    const auto* in = static_cast<const std::uint8_t*>(data);
    while (count > 0) {
        if (bufferEnd_ == buffer_.size()) {
            file_.Write(buffer_.data(), bufferEnd_);
            bufferEnd_ = 0;
        }
        const std::size_t chunk = std::min(count, buffer_.size() - bufferEnd_);
        std::memcpy(buffer_.data() + bufferEnd_, in, chunk);
        bufferEnd_ += chunk;
        in += chunk;
        count -= chunk;
    }
}

// Most fields are a few bytes that the buffer already holds: they are taken from it in place.
template <std::size_t N>
const std::uint8_t* CArchiveEx::ReadSmall(std::uint8_t (&spare)[N]) {
    if (bufferEnd_ - bufferPos_ >= N) {
        const std::uint8_t* at = buffer_.data() + bufferPos_;
        bufferPos_ += N;
        return at;
    }
    ReadBytes(spare, N);
    return spare;
}

std::uint8_t CArchiveEx::ReadByte() {
    std::uint8_t spare[1];
    return ReadSmall(spare)[0];
}

std::uint16_t CArchiveEx::ReadWord() {
    std::uint8_t spare[2];
    const std::uint8_t* bytes = ReadSmall(spare);
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t CArchiveEx::ReadDword() {
    std::uint8_t spare[4];
    const std::uint8_t* bytes = ReadSmall(spare);
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void CArchiveEx::WriteByte(std::uint8_t value) {
    WriteBytes(&value, 1);
}

void CArchiveEx::WriteWord(std::uint16_t value) {
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    WriteBytes(bytes, sizeof bytes);
}

void CArchiveEx::WriteDword(std::uint32_t value) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 24)};
    WriteBytes(bytes, sizeof bytes);
}

void CArchiveEx::SerializeInt(int& value) {
    if (IsStoring()) {
        WriteDword(static_cast<std::uint32_t>(value));
    } else {
        value = static_cast<std::int32_t>(ReadDword());
    }
}

// A length in one of its three forms. The unmarked forms announce 8-bit characters; the marker word
// before a length announces UTF-16 units and may stand only once.
std::uint32_t CArchiveEx::ReadLength(bool& unicode) {
    unicode = false;
    std::uint8_t shortLength = ReadByte();
    if (shortLength < kLongLength) {
        return shortLength;
    }
    std::uint16_t length = ReadWord();
    if (length == kUnicodeMarker) {
        unicode = true;
        shortLength = ReadByte();
        if (shortLength < kLongLength) {
            return shortLength;
        }
        length = ReadWord();
        if (length == kUnicodeMarker) {
            Fail(Kind::BadIndex);
        }
    }
    if (length < kLongerLength) {
        return length;
    }
    const std::uint32_t longLength = ReadDword();
    if (longLength > kMaxLength) {
        Fail(Kind::Generic);
    }
    return longLength;
}

void CArchiveEx::WriteLength(std::size_t length) {
    if (length > kMaxLength) {
        Fail(Kind::Generic);
    }
    if (length < kLongLength) {
        WriteByte(static_cast<std::uint8_t>(length));
        return;
    }
    WriteByte(kLongLength);
    if (length < kUnicodeMarker) {
        WriteWord(static_cast<std::uint16_t>(length));
        return;
    }
    WriteWord(kLongerLength);
    WriteDword(static_cast<std::uint32_t>(length));
}

// UTF-16 units are little-endian in the file. On a little-endian host they are the text's own bytes and
// go through unchanged.
void CArchiveEx::SerializeString(Text& text) {
    if (IsStoring()) {
        WriteByte(kLongLength);
        WriteWord(kUnicodeMarker);
        WriteLength(text.size());
        if constexpr (std::endian::native == std::endian::little) {
            WriteBytes(text.data(), text.size() * sizeof(char16_t));
        } else {
            for (char16_t unit : text) WriteWord(unit);
        }
        return;
    }
    bool unicode = false;
    const std::uint32_t length = ReadLength(unicode);
    const std::uint64_t size = unicode ? std::uint64_t{length} * 2 : length;
    RequireBytes(size);
    if (!unicode) {
        std::string bytes(static_cast<std::size_t>(size), '\0');
        ReadBytes(bytes.data(), bytes.size());
        text = kv::FromCp1252(bytes);
        return;
    }
    text.resize(length);
    if constexpr (std::endian::native == std::endian::little) {
        ReadBytes(text.data(), static_cast<std::size_t>(size));
    } else {
        for (char16_t& unit : text) unit = ReadWord();
    }
}

bool CArchiveEx::SerializeTag(unsigned stringId) {
    Text tag = LoadText(stringId);
    if (IsStoring()) {
        SerializeString(tag);
        return true;
    }
    Text read;
    SerializeString(read);
    return read == tag;
}

void CArchiveEx::WriteAnsi(TextView text) {
    if (!IsStoring()) {
        throw std::logic_error("WriteAnsi on a loading archive");
    }
    const std::string bytes = kv::ToCp1252(text);
    WriteBytes(bytes.data(), bytes.size());
}

// A count of object fields, each of which takes at least its tag word.
std::uint32_t CArchiveEx::ReadCount() {
    const std::uint16_t shortCount = ReadWord();
    const std::uint32_t count = shortCount < kLongCount ? shortCount : ReadDword();
    if (count > kMaxLength) {
        Fail(Kind::Generic);
    }
    RequireBytes(count * kMinFieldBytes);
    return count;
}

void CArchiveEx::WriteCount(std::size_t count) {
    if (count > kMaxLength) {
        Fail(Kind::Generic);
    }
    if (count < kLongCount) {
        WriteWord(static_cast<std::uint16_t>(count));
        return;
    }
    WriteWord(kLongCount);
    WriteDword(static_cast<std::uint32_t>(count));
}

std::uint32_t CArchiveEx::TakeNumber() {
    if (lastNumber_ >= kMaxNumber) {
        Fail(Kind::Generic);
    }
    ++lastNumber_;
    if (IsLoading()) {
        loadedNumbers_.push_back({nullptr, nullptr});
    }
    return lastNumber_;
}

void CArchiveEx::MapObject(CObject* object) {
    const std::uint32_t number = TakeNumber();
    if (IsStoring()) {
        storedObjects_.Assign(object, number);
    } else {
        loadedNumbers_[number].object = object;
    }
}

void CArchiveEx::ReserveNumbers(unsigned count) {
    for (; count > 0; --count) {
        TakeNumber();
    }
}

void CArchiveEx::WriteNumberTag(std::uint32_t number, bool isClass) {
    if (number < kLongTag) {
        WriteWord(static_cast<std::uint16_t>(isClass ? kClassTag | number : number));
        return;
    }
    WriteWord(kLongTag);
    WriteDword(isClass ? kLongClassFlag | number : number);
}

void CArchiveEx::WriteClassTag(const CRuntimeClass* runtimeClass) {
    if (const std::uint32_t* known = storedClasses_.Find(runtimeClass)) {
        WriteNumberTag(*known, true);
        return;
    }
    const std::size_t nameLength = std::strlen(runtimeClass->className);
    WriteWord(kNewClassTag);
    WriteWord(static_cast<std::uint16_t>(runtimeClass->schema));
    WriteWord(static_cast<std::uint16_t>(nameLength));
    WriteBytes(runtimeClass->className, nameLength);
    storedClasses_.Insert(runtimeClass, TakeNumber());
}

void CArchiveEx::WriteObject(CObject* object) {
    if (object == nullptr) {
        WriteWord(kNoObjectTag);
        return;
    }
    if (const std::uint32_t* known = storedObjects_.Find(object)) {
        WriteNumberTag(*known, false);
        return;
    }
    WriteClassTag(object->GetRuntimeClass());
    RecordDepth depth(*this);
    storedObjects_.Insert(object, TakeNumber());
    object->Serialize(*this);
}

CObject* CArchiveEx::ReadObject() {
    const std::uint16_t tag = ReadWord();
    if (tag == kNoObjectTag) {
        return nullptr;
    }
    if (tag == kNewClassTag) {
        return ReadNewObject(ReadNewClass());
    }
    if (tag == kLongTag) {
        const std::uint32_t number = ReadDword();
        if ((number & kLongClassFlag) != 0) {
            return ReadNewObject(LoadedClass(number & ~kLongClassFlag));
        }
        return LoadedObject(number);
    }
    if ((tag & kClassTag) != 0) {
        return ReadNewObject(LoadedClass(tag & ~kClassTag));
    }
    return LoadedObject(tag);
}

const CRuntimeClass* CArchiveEx::ReadNewClass() {
    ReadWord();  // the schema: every one is accepted
    const std::uint16_t nameLength = ReadWord();
    if (nameLength >= kMaxClassNameLength) {
        Fail(Kind::BadClass);
    }
    std::string name(nameLength, '\0');
    ReadBytes(name.data(), name.size());
    const CRuntimeClass* runtimeClass = classes_.find ? classes_.find(name) : nullptr;
    if (runtimeClass == nullptr || runtimeClass->create == nullptr) {
        Fail(Kind::BadClass);
    }
    const std::uint32_t number = TakeNumber();
    loadedNumbers_[number].runtimeClass = runtimeClass;
    return runtimeClass;
}

const CRuntimeClass* CArchiveEx::LoadedClass(std::uint32_t number) const {
    if (number == 0 || number > lastNumber_ || loadedNumbers_[number].runtimeClass == nullptr) {
        Fail(Kind::BadIndex);
    }
    return loadedNumbers_[number].runtimeClass;
}

// Number 0 in a long tag is no object, as in a short one.
CObject* CArchiveEx::LoadedObject(std::uint32_t number) const {
    if (number == 0) {
        return nullptr;
    }
    if (number > lastNumber_ || loadedNumbers_[number].object == nullptr) {
        Fail(Kind::BadIndex);
    }
    return loadedNumbers_[number].object;
}

CObject* CArchiveEx::ReadNewObject(const CRuntimeClass* runtimeClass) {
    RecordDepth depth(*this);
    std::unique_ptr<CObject> fresh(runtimeClass->create());
    created_.push_back(fresh.get());
    CObject* object = fresh.release();
    const std::uint32_t number = TakeNumber();
    loadedNumbers_[number].object = object;
    object->Serialize(*this);
    return object;
}

std::vector<CObject*> CArchiveEx::TakeCreatedObjects() {
    return std::exchange(created_, {});
}

void CArchiveEx::DropCreatedObjects() noexcept {
    if (classes_.disown) {
        for (CObject* object : created_) {
            classes_.disown(*object);
        }
    }
    for (auto object = created_.rbegin(); object != created_.rend(); ++object) {
        delete *object;
    }
    created_.clear();
}
