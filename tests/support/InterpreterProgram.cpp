#include "support/InterpreterProgram.h"

namespace kv::test {

InterpreterProgram::InterpreterProgram(int memoryBytes) : memory_(static_cast<std::size_t>(memoryBytes), 0) {
    interpreter_.StateProgInit(memory_.data(), memoryBytes, nullptr, 0);
}

void InterpreterProgram::Restart(std::span<const std::uint8_t> image) {
    image_.assign(image.begin(), image.end());
    interpreter_.StateProgInit(memory_.data(), static_cast<int>(memory_.size()), image_.data(),
                               static_cast<int>(image_.size()));
}

}  // namespace kv::test
