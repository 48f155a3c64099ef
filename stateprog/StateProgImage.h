// The state program image and its variable memory, byte by byte.
//
// The compiler writes this layout, the interpreter and the target's firmware read it, and the run control
// uploads and exports it; this header is the one place that knows it. The readers below are safe on any
// bytes at all: every record is kept inside the record that holds it, and nothing outside the buffer is
// read, so a damaged image or one meant for another target can be walked without harm.
//
//   0      T, the offset of the initial-value table, unsigned 16-bit little-endian
//   2      N, the number of variables, world inputs and world outputs
//   3      one type byte per object, in index order
//   3 + N  the machine records, in machine order (then one filler byte where T's low byte would be 0xFF)
//   T      the initial-value table: index, value (signed 16-bit little-endian); the index 0xFF ends it
//
// Machines, the states of a machine, the branches of a state and the product terms of a branch are lists
// of records. A record begins with a link byte, the distance to the next record's link byte, or 0 on the
// last record of its list.
//   machine       link, its states
//   state         link, entry macro, exit macro, its branches
//   macro         length (counting itself), operations: code (argc << 6 | method), variable, argc arguments
//   branch        link, Goto state, then 0xFF (always taken) or its product terms
//   product term  link, comparisons: left, operator (bit 7 on the last comparison), right
//
// The variable memory holds one signed 16-bit word per object (host byte order), then one state byte per
// machine.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

namespace kv::stateprog {

// Header.
inline constexpr int kTableOffsetPos = 0;
inline constexpr int kObjectCountPos = 2;
inline constexpr int kTypeBytesPos = 3;
// A buffer into which nothing was compiled holds this byte throughout, so its header reads 0xFFFF.
// A compiled image never has that header: T is always below 65535.
inline constexpr std::uint8_t kFillByte = 0xFF;
inline constexpr std::uint16_t kNoProgramHeader = 0xFFFF;
// A firmware may test the first byte alone, so T's low byte is never 0xFF: the compiler puts this byte
// between the last machine and a table that would start at 255, 511, ...
inline constexpr std::uint8_t kTableFiller = 0x00;

// Type byte: the object's type in bits 7 to 5, its sub-code (timer code or stub number) in bits 4 to 0.
inline constexpr int kTypeShift = 5;
inline constexpr int kSubCodeMask = 0x1F;
inline constexpr int kTypeVariable = 2;
inline constexpr int kTypeWorldInput = 3;
inline constexpr int kTypeWorldOutput = 4;
// Timer codes 0 to 4 step every 1 ms, 10 ms, 100 ms, 1 s and 10 s.
inline constexpr int kTimerCodeCount = 5;
inline constexpr int kNoTimer = 31;

// An absent object's index; as an index byte it also ends the initial-value table.
inline constexpr std::uint8_t kNoIndex = 0xFF;
// In place of a branch's first product term: the branch is always taken.
inline constexpr std::uint8_t kNoCondition = 0xFF;

// Operation code byte.
inline constexpr int kArgcShift = 6;
inline constexpr int kMethodMask = 0x3F;
inline constexpr int kOperationHeadBytes = 2;  // code and variable
inline constexpr int kEmptyMacroBytes = 1;     // the length byte counts itself

// Comparison.
inline constexpr int kComparisonBytes = 3;
inline constexpr int kOperatorMask = 0x7F;
inline constexpr std::uint8_t kLastComparisonBit = 0x80;

inline constexpr int kInitialValueBytes = 3;

// Limits of the format.
inline constexpr int kMaxLink = 255;      // also the largest macro
inline constexpr int kMaxObjects = 255;   // indices 0 to 254; 0xFF is taken
inline constexpr int kMaxMachines = 256;  // machine and state indices are single bytes
inline constexpr int kMaxStates = 256;
inline constexpr int kMaxArguments = 3;
inline constexpr int kMaxMethodCode = 63;
inline constexpr int kMaxOperatorCode = 127;
inline constexpr int kMaxImageBytes = 65535;  // T is unsigned 16-bit

constexpr std::uint8_t MakeTypeByte(int type, int subCode) {
    return static_cast<std::uint8_t>((type << kTypeShift) | (subCode & kSubCodeMask));
}
constexpr int TypeOf(std::uint8_t typeByte) {
    return typeByte >> kTypeShift;
}
constexpr int SubCodeOf(std::uint8_t typeByte) {
    return typeByte & kSubCodeMask;
}

constexpr std::uint8_t MakeOperationCode(int argc, int method) {
    return static_cast<std::uint8_t>((argc << kArgcShift) | (method & kMethodMask));
}
constexpr int ArgcOf(std::uint8_t code) {
    return code >> kArgcShift;
}
constexpr int MethodOf(std::uint8_t code) {
    return code & kMethodMask;
}

constexpr std::uint8_t MakeOperatorByte(int op, bool last) {
    return static_cast<std::uint8_t>((op & kOperatorMask) | (last ? kLastComparisonBit : 0));
}

// Bytes of variable memory that N objects and M machines need, and where each of them lives.
constexpr int HeapBytes(int objects, int machines) {
    return 2 * objects + machines;
}
constexpr int VariableOffset(int index) {
    return 2 * index;
}
constexpr int StateOffset(int objects, int machine) {
    return 2 * objects + machine;
}

// Little-endian 16-bit words, whatever the host's byte order.
constexpr std::uint16_t ReadWord(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}
constexpr void WriteWord(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// The bytes [begin, end) of the image.
struct Span {
    int begin = 0;
    int end = 0;

    bool IsEmpty() const { return begin >= end; }
    // Whether the `count` bytes from `pos` lie inside.
    bool Holds(int pos, int count) const { return pos >= begin && pos <= end - count; }
};

// One record of a list: the position of its link byte and its body, which never reaches past its list.
struct Record {
    int link = 0;
    Span body;
};

struct StateLayout {
    Span entry;  // the entry macro's operations
    Span exit;   // the exit macro's operations
    Span branches;
};

struct Operation {
    std::uint8_t code = 0;
    int variable = 0;
    int arguments = 0;  // position of the first argument byte
    int Argc() const { return ArgcOf(code); }
    int Method() const { return MethodOf(code); }
    int Bytes() const { return kOperationHeadBytes + Argc(); }
};

struct BranchLayout {
    int goTo = 0;
    bool always = false;  // no condition
    Span terms;
};

struct Comparison {
    int left = 0;
    int op = 0;
    int right = 0;
    bool last = false;
};

struct InitialValue {
    int index = 0;
    std::int16_t value = 0;
};

// Read-only, bounds-checked access to an image. Positions come from the image itself; a record or
// field that does not fit where it must lie reads as absent (nullopt), never as bytes from elsewhere.
class CImageView {
public:
    CImageView() = default;
    CImageView(const std::uint8_t* bytes, int size);

    int Size() const { return size_; }
    // The byte at `pos`, or 0 outside the buffer.
    std::uint8_t At(int pos) const {
        // One unsigned comparison: a negative position wraps to beyond any size.
        return static_cast<unsigned>(pos) < static_cast<unsigned>(size_) ? bytes_[pos] : 0;
    }

    bool HasProgram() const;
    int ObjectCount() const;  // N; 0 without a program
    int TableOffset() const;  // T
    // The type byte of object `index`, or 0 (no type) when it lies outside the image.
    std::uint8_t TypeByte(int index) const;

    // The machine records: from behind the type bytes up to the initial-value table.
    Span Machines() const;
    std::optional<Record> FirstRecord(Span list) const;
    std::optional<Record> NextRecord(const Record& record, Span list) const;
    // Record `n` of a list, counted from 0.
    std::optional<Record> NthRecord(Span list, int n) const;
    int CountRecords(Span list) const;

    std::optional<StateLayout> ReadState(const Record& state) const;
    // State `index` of a machine; none when the machine has no such state or it is damaged.
    std::optional<StateLayout> ReadState(const Record& machine, int index) const;
    // The operations of the macro at `pos`, whose bytes must lie inside `within`.
    std::optional<Span> ReadMacro(int pos, Span within) const;
    std::optional<Operation> ReadOperation(int pos, Span operations) const;
    std::optional<BranchLayout> ReadBranch(const Record& branch) const;
    std::optional<Comparison> ReadComparison(int pos, Span term) const;
    // The entry at `pos` of the initial-value table; none at its end byte or where the table is cut off.
    std::optional<InitialValue> ReadInitialValue(int pos) const;

private:
    const std::uint8_t* bytes_ = nullptr;
    int size_ = 0;
};

// The readers are inline: the interpreter calls them for every record of every tick.

inline CImageView::CImageView(const std::uint8_t* bytes, int size)
    : bytes_(bytes), size_(bytes != nullptr ? std::max(size, 0) : 0) {
}

inline bool CImageView::HasProgram() const {
    return size_ > kObjectCountPos && ReadWord(bytes_ + kTableOffsetPos) != kNoProgramHeader;
}

inline int CImageView::ObjectCount() const {
    return HasProgram() ? At(kObjectCountPos) : 0;
}

inline int CImageView::TableOffset() const {
    return size_ >= 2 ? ReadWord(bytes_ + kTableOffsetPos) : 0;
}

inline std::uint8_t CImageView::TypeByte(int index) const {
    return index >= 0 && index < ObjectCount() ? At(kTypeBytesPos + index) : 0;
}

inline Span CImageView::Machines() const {
    if (!HasProgram()) {
        return {};
    }
    return {kTypeBytesPos + ObjectCount(), std::min(TableOffset(), size_)};
}

inline std::optional<Record> CImageView::FirstRecord(Span list) const {
    if (list.IsEmpty()) {
        return std::nullopt;
    }
    const int link = At(list.begin);
    const int end = link == 0 ? list.end : std::min(list.begin + link, list.end);
    return Record{list.begin, {list.begin + 1, end}};
}

inline std::optional<Record> CImageView::NextRecord(const Record& record, Span list) const {
    const int link = At(record.link);
    // Links only point forward, so every walk ends within the list.
    if (link == 0) {
        return std::nullopt;
    }
    return FirstRecord({record.link + link, list.end});
}

inline std::optional<Record> CImageView::NthRecord(Span list, int n) const {
    std::optional<Record> record = FirstRecord(list);
    for (int i = 0; i < n && record; ++i) {
        record = NextRecord(*record, list);
    }
    return record;
}

inline std::optional<StateLayout> CImageView::ReadState(const Record& state) const {
    const std::optional<Span> entry = ReadMacro(state.body.begin, state.body);
    if (!entry) {
        return std::nullopt;
    }
    const std::optional<Span> exit = ReadMacro(entry->end, state.body);
    if (!exit) {
        return std::nullopt;
    }
    return StateLayout{*entry, *exit, {exit->end, state.body.end}};
}

inline std::optional<StateLayout> CImageView::ReadState(const Record& machine, int index) const {
    const std::optional<Record> state = NthRecord(machine.body, index);
    return state ? ReadState(*state) : std::nullopt;
}

inline std::optional<Span> CImageView::ReadMacro(int pos, Span within) const {
    if (!within.Holds(pos, kEmptyMacroBytes)) {
        return std::nullopt;
    }
    const int length = At(pos);
    if (length < kEmptyMacroBytes || !within.Holds(pos, length)) {
        return std::nullopt;
    }
    return Span{pos + kEmptyMacroBytes, pos + length};
}

inline std::optional<Operation> CImageView::ReadOperation(int pos, Span operations) const {
    if (!operations.Holds(pos, kOperationHeadBytes)) {
        return std::nullopt;
    }
    const Operation operation{At(pos), At(pos + 1), pos + kOperationHeadBytes};
    if (!operations.Holds(pos, operation.Bytes())) {
        return std::nullopt;
    }
    return operation;
}

inline std::optional<BranchLayout> CImageView::ReadBranch(const Record& branch) const {
    // The Goto byte and at least the first byte of the condition.
    if (!branch.body.Holds(branch.body.begin, 2)) {
        return std::nullopt;
    }
    const Span condition{branch.body.begin + 1, branch.body.end};
    return BranchLayout{At(branch.body.begin), At(condition.begin) == kNoCondition, condition};
}

inline std::optional<Comparison> CImageView::ReadComparison(int pos, Span term) const {
    if (!term.Holds(pos, kComparisonBytes)) {
        return std::nullopt;
    }
    const std::uint8_t op = At(pos + 1);
    return Comparison{At(pos), op & kOperatorMask, At(pos + 2), (op & kLastComparisonBit) != 0};
}

}  // namespace kv::stateprog
