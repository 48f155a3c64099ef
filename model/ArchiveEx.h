// The archive of the design file: every design object writes and reads its record through it.
//
// A file is one stream of fields. An object field holds either a reference (the object's number) or,
// where an object is mentioned for the first time, a class tag and the object's whole record, even
// when that mention lies inside another object's record: records nest, and a record's Serialize runs
// again on an object whose own Serialize is still running higher up.
//
// Numbers form one sequence from 1 per file (0 is no object). A class takes a number at the first
// occurrence of its name, a new object right after its class tag, a record's map point one more for
// its object, and ReserveNumbers takes numbers that stand for no object. The writer refers to an object
// by the last number it took; the reader resolves every number the object took.
//
// Everything read is checked before it is trusted: lengths and counts against the bytes that remain,
// numbers against what they name, classes against what a field expects. Every violation raises an
// ArchiveError naming the file.
//
// Objects created by a load. Every object the reader creates is recorded once, in creation order, and
// belongs to the archive until the caller takes them all (TakeCreatedObjects), which it does once the
// whole read has succeeded and every object sits where it belongs. A record must not delete an object
// the load created; an object it does not keep simply stays out of every list, and the caller deletes
// it after taking them. When a loading archive is destroyed with objects not taken (the read failed),
// it drops them all: first it has every one of them disowned (ArchiveClasses::disown), then it deletes
// each exactly once, in reverse creation order. Lists of objects that existed before the load (the
// document's own list, say) may hold dropped objects then; their owners must empty them without deleting
// the elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/FileErrors.h"
#include "platform/ObList.h"
#include "platform/Object.h"
#include "platform/PointerMap.h"
#include "platform/Text.h"

class CFile;

// How a loading archive creates the objects it reads and takes them apart again.
struct ArchiveClasses {
    // The class of a name found in the file; null for a name that no file may contain.
    std::function<const CRuntimeClass*(std::string_view name)> find;
    // Detaches the object from every other object without deleting any: empties the lists it owns
    // and clears its pointers to owners, so that deleting it afterwards touches nothing else. Must not
    // throw. May be left empty only when no class owns another object.
    std::function<void(CObject& object)> disown;
};

class CArchiveEx final {
public:
    enum Mode { store, load };

    static constexpr std::size_t kBufferSize = 4096;
    // Records nest where an object is first mentioned, and every level costs stack: about 300 bytes
    // unoptimised, 500 under AddressSanitizer, so the deepest file stays well inside the 8 MiB of the
    // main thread. A real design nests a few levels per state of its longest chain of forward Gotos;
    // deeper files are rejected as damaged (and are not written).
    static constexpr int kMaxRecordDepth = 10000;
    // Class names of this length or longer are never valid.
    static constexpr std::size_t kMaxClassNameLength = 64;

    // A storing archive needs no classes; a loading one needs them as soon as the file names one.
    CArchiveEx(CFile& file, Mode mode, ArchiveClasses classes = {}, std::size_t bufferSize = kBufferSize);
    CArchiveEx(const CArchiveEx&) = delete;
    CArchiveEx& operator=(const CArchiveEx&) = delete;
    // A loading archive drops every created object that was not taken. A storing archive writes
    // nothing more: only Close completes the file.
    ~CArchiveEx();

    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }
    const Text& GetFilePath() const { return path_; }

    // Storing: writes the rest of the buffer to the file. Must be called once everything is written.
    void Close();

    void SerializeInt(int& value);
    void SerializeString(Text& text);
    // Storing writes the text of the string id and answers true; loading reads a string and answers
    // whether it equals that text exactly, case included.
    bool SerializeTag(unsigned stringId);
    // Storing only: the text in the 8-bit code page, one byte per character, nothing else.
    void WriteAnsi(TextView text);

    // An object field holding an object of class T (or of a class derived from it) or none. Loading
    // any other object raises a bad-class error, so a record never receives an object of a wrong class.
    template <class T>
    void SerializeObject(T*& object);

    // An object list: the count, then one object field per element. Loading appends to `list`; an
    // element that is none or not of class T makes the file damaged.
    template <class T>
    void SerializeList(ObList<T>& list);

    // The record's map point: the object takes the next number.
    void MapObject(CObject* object);
    // Takes `count` numbers that stand for no object; no field may refer to them.
    void ReserveNumbers(unsigned count);

    // Loading: every object created so far and not yet taken, in creation order.
    const std::vector<CObject*>& GetCreatedObjects() const { return created_; }
    // Loading: hands every created object to the caller, who from now on deletes what it does not keep.
    std::vector<CObject*> TakeCreatedObjects();

private:
    struct LoadedNumber {
        const CRuntimeClass* runtimeClass;
        CObject* object;
    };
    class RecordDepth;

    [[noreturn]] void Fail(kv::ArchiveError::Kind kind) const;

    void RequireBytes(std::uint64_t count) const;
    void FillBuffer();
    void ReadBytes(void* data, std::size_t count);
    void WriteBytes(const void* data, std::size_t count);
    template <std::size_t N>
    const std::uint8_t* ReadSmall(std::uint8_t (&spare)[N]);
    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::uint32_t ReadDword();
    void WriteByte(std::uint8_t value);
    void WriteWord(std::uint16_t value);
    void WriteDword(std::uint32_t value);

    std::uint32_t ReadLength(bool& unicode);
    void WriteLength(std::size_t length);
    std::uint32_t ReadCount();
    void WriteCount(std::size_t count);

    std::uint32_t TakeNumber();
    void WriteObject(CObject* object);
    void WriteNumberTag(std::uint32_t number, bool isClass);
    void WriteClassTag(const CRuntimeClass* runtimeClass);
    CObject* ReadObject();
    const CRuntimeClass* ReadNewClass();
    const CRuntimeClass* LoadedClass(std::uint32_t number) const;
    CObject* LoadedObject(std::uint32_t number) const;
    CObject* ReadNewObject(const CRuntimeClass* runtimeClass);
    void DropCreatedObjects() noexcept;

    template <class T>
    T* ReadObjectOf();

    CFile& file_;
    Mode mode_;
    Text path_;
    ArchiveClasses classes_;

    std::vector<std::uint8_t> buffer_;
    std::size_t bufferPos_ = 0;
    std::size_t bufferEnd_ = 0;
    std::uint64_t unreadInFile_ = 0;

    std::uint32_t lastNumber_ = 0;
    int recordDepth_ = 0;
    kv::PointerMap<std::uint32_t> storedObjects_;
    kv::PointerMap<std::uint32_t> storedClasses_;
    std::vector<LoadedNumber> loadedNumbers_;
    std::vector<CObject*> created_;
};

template <class T>
T* CArchiveEx::ReadObjectOf() {
    CObject* read = ReadObject();
    if (read == nullptr) {
        return nullptr;
    }
    // Nearly every field holds an object of exactly its own class, which needs no search of the
    // class hierarchy.
    if (typeid(*read) == typeid(T)) {
        return static_cast<T*>(read);
    }
    T* typed = dynamic_cast<T*>(read);
    if (typed == nullptr) {
        Fail(kv::ArchiveError::Kind::BadClass);
    }
    return typed;
}

template <class T>
void CArchiveEx::SerializeObject(T*& object) {
    if (IsStoring()) {
        WriteObject(object);
    } else {
        object = ReadObjectOf<T>();
    }
}

template <class T>
void CArchiveEx::SerializeList(ObList<T>& list) {
    if (IsStoring()) {
        WriteCount(static_cast<std::size_t>(list.GetCount()));
        for (T* object : list) {
            WriteObject(object);
        }
        return;
    }
    for (std::uint32_t count = ReadCount(); count > 0; --count) {
        T* object = ReadObjectOf<T>();
        if (object == nullptr) {
            Fail(kv::ArchiveError::Kind::BadIndex);
        }
        list.AddTail(object);
    }
}
