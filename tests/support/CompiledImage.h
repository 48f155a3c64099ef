// One compile of a design into a buffer that is followed by guard bytes, as the run control does it with
// the target's ProgSize.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "model/StateDoc.h"
#include "platform/Text.h"
#include "stateprog/CompilerOut.h"
#include "stateprog/StateProgImage.h"

namespace kv::test {

class CompiledImage {
public:
    static constexpr int kGuardBytes = 64;
    static constexpr std::uint8_t kGuard = 0xA5;

    explicit CompiledImage(const CStateDoc& doc, int memoryModel = 0)
        : CompiledImage(doc, doc.GetProgSize(), memoryModel) {}
    CompiledImage(const CStateDoc& doc, int capacity, int memoryModel)
        : buffer_(static_cast<std::size_t>(capacity + kGuardBytes), kGuard), capacity_(capacity) {
        out.Init(memoryModel, buffer_.data(), capacity);
        ok = doc.Compile(&out);
    }

    // The image: the bytes up to its length.
    std::vector<std::uint8_t> Image() const {
        return {buffer_.begin(), buffer_.begin() + std::min(out.GetUsed(), capacity_)};
    }
    const std::uint8_t* Buffer() const { return buffer_.data(); }
    std::string Errors() const { return kv::ToUtf8(out.GetErrors()); }
    // Every byte from `from` to the end of the capacity is the fill byte.
    bool FilledFrom(int from) const {
        return std::all_of(buffer_.begin() + from, buffer_.begin() + capacity_,
                           [](std::uint8_t b) { return b == kv::stateprog::kFillByte; });
    }
    // Nothing was written behind the capacity.
    bool GuardIntact() const {
        return std::all_of(buffer_.begin() + capacity_, buffer_.end(),
                           [](std::uint8_t b) { return b == kGuard; });
    }

    CCompilerOut out;
    bool ok = false;

private:
    std::vector<std::uint8_t> buffer_;
    int capacity_;
};

}  // namespace kv::test
