#include "stateprog/StateProgImage.h"

namespace kv::stateprog {

int CImageView::CountRecords(Span list) const {
    int count = 0;
    for (auto record = FirstRecord(list); record; record = NextRecord(*record, list)) {
        ++count;
    }
    return count;
}

std::optional<InitialValue> CImageView::ReadInitialValue(int pos) const {
    if (pos < 0 || pos > size_ - kInitialValueBytes || At(pos) == kNoIndex) {
        return std::nullopt;
    }
    return InitialValue{At(pos), static_cast<std::int16_t>(ReadWord(bytes_ + pos + 1))};
}

}  // namespace kv::stateprog
