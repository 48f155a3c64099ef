#include "stateprog/StateProgImage.h"

#include <algorithm>

namespace kv::stateprog {

CImageView::CImageView(const std::uint8_t* bytes, int size)
    : bytes_(bytes), size_(bytes != nullptr ? std::max(size, 0) : 0) {
}

bool CImageView::HasProgram() const {
    return size_ > kObjectCountPos && ReadWord(bytes_ + kTableOffsetPos) != kNoProgramHeader;
}

int CImageView::ObjectCount() const {
    return HasProgram() ? At(kObjectCountPos) : 0;
}

int CImageView::TableOffset() const {
    return size_ >= 2 ? ReadWord(bytes_ + kTableOffsetPos) : 0;
}

std::uint8_t CImageView::TypeByte(int index) const {
    return index >= 0 && index < ObjectCount() ? At(kTypeBytesPos + index) : 0;
}

Span CImageView::Machines() const {
    if (!HasProgram()) {
        return {};
    }
    return {kTypeBytesPos + ObjectCount(), std::min(TableOffset(), size_)};
}

std::optional<Record> CImageView::FirstRecord(Span list) const {
    if (list.IsEmpty()) {
        return std::nullopt;
    }
    const int link = At(list.begin);
    const int end = link == 0 ? list.end : std::min(list.begin + link, list.end);
    return Record{list.begin, {list.begin + 1, end}};
}

std::optional<Record> CImageView::NextRecord(const Record& record, Span list) const {
    const int link = At(record.link);
    // Links only point forward, so every walk ends within the list.
    if (link == 0) {
        return std::nullopt;
    }
    return FirstRecord({record.link + link, list.end});
}

std::optional<Record> CImageView::NthRecord(Span list, int n) const {
    std::optional<Record> record = FirstRecord(list);
    for (int i = 0; i < n && record; ++i) {
        record = NextRecord(*record, list);
    }
    return record;
}

int CImageView::CountRecords(Span list) const {
    int count = 0;
    for (auto record = FirstRecord(list); record; record = NextRecord(*record, list)) {
        ++count;
    }
    return count;
}

std::optional<StateLayout> CImageView::ReadState(const Record& state) const {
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

std::optional<StateLayout> CImageView::ReadState(const Record& machine, int index) const {
    const std::optional<Record> state = NthRecord(machine.body, index);
    return state ? ReadState(*state) : std::nullopt;
}

std::optional<Span> CImageView::ReadMacro(int pos, Span within) const {
    if (!within.Holds(pos, kEmptyMacroBytes)) {
        return std::nullopt;
    }
    const int length = At(pos);
    if (length < kEmptyMacroBytes || !within.Holds(pos, length)) {
        return std::nullopt;
    }
    return Span{pos + kEmptyMacroBytes, pos + length};
}

std::optional<Operation> CImageView::ReadOperation(int pos, Span operations) const {
    if (!operations.Holds(pos, kOperationHeadBytes)) {
        return std::nullopt;
    }
    const Operation operation{At(pos), At(pos + 1), pos + kOperationHeadBytes};
    if (!operations.Holds(pos, operation.Bytes())) {
        return std::nullopt;
    }
    return operation;
}

std::optional<BranchLayout> CImageView::ReadBranch(const Record& branch) const {
    // The Goto byte and at least the first byte of the condition.
    if (!branch.body.Holds(branch.body.begin, 2)) {
        return std::nullopt;
    }
    const Span condition{branch.body.begin + 1, branch.body.end};
    return BranchLayout{At(branch.body.begin), At(condition.begin) == kNoCondition, condition};
}

std::optional<Comparison> CImageView::ReadComparison(int pos, Span term) const {
    if (!term.Holds(pos, kComparisonBytes)) {
        return std::nullopt;
    }
    const std::uint8_t op = At(pos + 1);
    return Comparison{At(pos), op & kOperatorMask, At(pos + 2), (op & kLastComparisonBit) != 0};
}

std::optional<InitialValue> CImageView::ReadInitialValue(int pos) const {
    if (pos < 0 || pos > size_ - kInitialValueBytes || At(pos) == kNoIndex) {
        return std::nullopt;
    }
    return InitialValue{At(pos), static_cast<std::int16_t>(ReadWord(bytes_ + pos + 1))};
}

}  // namespace kv::stateprog
