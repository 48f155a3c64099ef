// A map from object pointers to small values, for the design file's object numbering and the checks of
// a loaded design.
//
// A design of a hundred thousand records looks up an object at every field that names one. The
// standard unordered map allocates a node per entry and divides for every bucket; this one keeps its
// entries in one array, probes linearly from a multiplicative hash, and never removes an entry.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kv {

template <class Value>
class PointerMap {
public:
    PointerMap() { Rehash(kMinCapacity); }

    std::size_t Size() const { return size_; }

    // Makes room for `count` entries in all, so that inserting them grows nothing.
    void Reserve(std::size_t count) {
        if (count > MaxLoad(slots_.size()))
            Rehash(CapacityFor(count));
    }

    // The value of the key, or null when the map does not hold it. The key must not be null.
    Value* Find(const void* key) {
        Slot& slot = SlotOf(key);
        return slot.key != nullptr ? &slot.value : nullptr;
    }
    const Value* Find(const void* key) const { return const_cast<PointerMap*>(this)->Find(key); }
    bool Contains(const void* key) const { return Find(key) != nullptr; }

    // Enters the key with the value; false, and nothing changed, when the map holds the key already.
    bool Insert(const void* key, Value value) {
        if (size_ + 1 > MaxLoad(slots_.size()))
            Rehash(slots_.size() * 2);
        Slot& slot = SlotOf(key);
        if (slot.key != nullptr)
            return false;
        slot = {key, std::move(value)};
        ++size_;
        return true;
    }

    // Enters the key or, when the map holds it, gives it the new value.
    void Assign(const void* key, Value value) {
        if (Value* known = Find(key)) {
            *known = std::move(value);
            return;
        }
        Insert(key, std::move(value));
    }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    static constexpr std::size_t kMinCapacity = 16;

    // At most seven eighths full, so that every probe ends soon at an empty slot.
    static std::size_t MaxLoad(std::size_t capacity) { return capacity - capacity / 8; }
    static std::size_t CapacityFor(std::size_t count) {
        return std::bit_ceil(std::max(kMinCapacity, count + count / 7 + 1));
    }

    // The key's slot, or the empty slot where it belongs.
    Slot& SlotOf(const void* key) {
        const std::size_t mask = slots_.size() - 1;
        // Objects are aligned, so the low bits say nothing; the multiplication spreads the others.
        std::size_t index = static_cast<std::size_t>(
                                (reinterpret_cast<std::uintptr_t>(key) >> 4) * 0x9E3779B97F4A7C15ull >> 32) &
                            mask;
        while (slots_[index].key != nullptr && slots_[index].key != key) index = (index + 1) & mask;
        return slots_[index];
    }

    void Rehash(std::size_t capacity) {
        std::vector<Slot> old(capacity);
        old.swap(slots_);
        for (Slot& slot : old) {
            if (slot.key != nullptr)
                SlotOf(slot.key) = std::move(slot);
        }
    }

    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace kv
