// Golden bytes of the design file, spelt out field by field, independently of the writer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kv::test {

using Bytes = std::vector<std::uint8_t>;

class ByteBuilder {
public:
    ByteBuilder& Byte(unsigned value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    ByteBuilder& Word(unsigned value) { return Byte(value & 0xFF).Byte(value >> 8 & 0xFF); }
    ByteBuilder& Dword(std::uint32_t value) { return Word(value & 0xFFFF).Word(value >> 16); }
    ByteBuilder& Int(int value) { return Dword(static_cast<std::uint32_t>(value)); }
    ByteBuilder& Ascii(std::string_view text) {
        for (char c : text) {
            Byte(static_cast<unsigned char>(c));
        }
        return *this;
    }
    ByteBuilder& Units(std::u16string_view text) {
        for (char16_t unit : text) {
            Word(unit);
        }
        return *this;
    }
    // A marked string shorter than 255 units, as the writer stores it.
    ByteBuilder& String(std::u16string_view text) {
        return Byte(0xFF).Word(0xFFFE).Byte(static_cast<unsigned>(text.size())).Units(text);
    }
    ByteBuilder& NewClass(std::string_view name) {
        return Word(0xFFFF).Word(1).Word(static_cast<unsigned>(name.size())).Ascii(name);
    }
    // An int32 and a string: the whole of the smallest records.
    ByteBuilder& Leaf(int value, std::u16string_view name) { return Int(value).String(name); }
    ByteBuilder& Repeat(ByteBuilder& (ByteBuilder::*put)(unsigned), unsigned value, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            (this->*put)(value);
        }
        return *this;
    }
    ByteBuilder& Append(const Bytes& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }
    std::size_t Size() const { return bytes_.size(); }
    Bytes Get() const { return bytes_; }

private:
    Bytes bytes_;
};

}  // namespace kv::test
