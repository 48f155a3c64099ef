// The simulated target's firmware running the real interpreter, so that a program on the target behaves
// exactly as it does in the run control's simulator.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "stateprog/Interpreter.h"
#include "support/SimulatedTarget.h"

namespace kv::test {

class InterpreterProgram final : public ITargetProgram {
public:
    // The target's variable memory; large enough for any image by default.
    static constexpr int kDefaultMemoryBytes = 1024;

    explicit InterpreterProgram(int memoryBytes = kDefaultMemoryBytes);
    InterpreterProgram(const InterpreterProgram&) = delete;
    InterpreterProgram& operator=(const InterpreterProgram&) = delete;

    // Runs a copy of the image: the target may erase and rewrite its flash while the program is stopped.
    void Restart(std::span<const std::uint8_t> image) override;
    void Execute(std::uint16_t ms) override { interpreter_.StateProgTick(ms); }
    std::int16_t GetVariable(std::uint8_t index) const override {
        return interpreter_.StateProgGetVar(index);
    }
    void SetVariable(std::uint8_t index, std::int16_t value) override {
        interpreter_.StateProgSetVar(index, static_cast<std::uint16_t>(value));
    }
    std::uint16_t GetState(std::uint8_t machine) const override {
        return interpreter_.StateProgGetState(machine);
    }
    // A state byte holds the low byte of what the host sends.
    void SetState(std::uint8_t machine, std::uint16_t state) override {
        interpreter_.StateProgSetState(machine, static_cast<std::uint8_t>(state));
    }

private:
    std::vector<std::uint8_t> image_;
    std::vector<std::uint8_t> memory_;
    CInterpreter interpreter_;
};

}  // namespace kv::test
