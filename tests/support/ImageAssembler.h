// Assembles state program images from a plain description, for tests that need images the compiler
// would not make, or before a design exists.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "stateprog/StateProgImage.h"

namespace kv::test {

using Bytes = std::vector<std::uint8_t>;

struct Op {
    int method = 0;
    int variable = 0;
    std::vector<int> args;  // argc is their count
};

struct Cmp {
    int left = 0;
    int op = 0;
    int right = 0;
};

using Term = std::vector<Cmp>;

struct Branch {
    int goTo = 0;
    std::vector<Term> terms;  // none: always taken
};

struct State {
    std::vector<Op> entry;
    std::vector<Op> exit;
    std::vector<Branch> branches;
};

struct Machine {
    std::vector<State> states;
};

struct Program {
    Bytes types;
    std::vector<Machine> machines;
    std::vector<std::pair<int, std::int16_t>> initial;
};

inline std::uint8_t Variable(int timer = kv::stateprog::kNoTimer) {
    return kv::stateprog::MakeTypeByte(kv::stateprog::kTypeVariable, timer);
}
inline std::uint8_t WorldOutput(int stub) {
    return kv::stateprog::MakeTypeByte(kv::stateprog::kTypeWorldOutput, stub);
}
inline std::uint8_t WorldInput(int stub) {
    return kv::stateprog::MakeTypeByte(kv::stateprog::kTypeWorldInput, stub);
}

class Assembler {
public:
    Bytes Assemble(const Program& program) {
        namespace sp = kv::stateprog;
        out_ = {0, 0, static_cast<std::uint8_t>(program.types.size())};
        out_.insert(out_.end(), program.types.begin(), program.types.end());
        EachWithLink(program.machines, [this](const Machine& machine) {
            EachWithLink(machine.states, [this](const State& state) { EmitState(state); });
        });
        sp::WriteWord(out_.data(), static_cast<std::uint16_t>(out_.size()));
        for (const auto& [index, value] : program.initial) {
            out_.push_back(static_cast<std::uint8_t>(index));
            out_.push_back(0);
            out_.push_back(0);
            sp::WriteWord(&out_[out_.size() - 2], static_cast<std::uint16_t>(value));
        }
        out_.push_back(sp::kNoIndex);
        return out_;
    }

private:
    // Emits each element as a record: a link byte patched once the element's bytes are known.
    template <class T, class EmitBody>
    void EachWithLink(const std::vector<T>& elements, EmitBody emitBody) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const std::size_t link = out_.size();
            out_.push_back(0);
            emitBody(elements[i]);
            out_[link] = i + 1 == elements.size() ? 0 : static_cast<std::uint8_t>(out_.size() - link);
        }
    }

    void EmitState(const State& state) {
        EmitMacro(state.entry);
        EmitMacro(state.exit);
        EachWithLink(state.branches, [this](const Branch& branch) {
            out_.push_back(static_cast<std::uint8_t>(branch.goTo));
            if (branch.terms.empty()) {
                out_.push_back(kv::stateprog::kNoCondition);
            }
            EachWithLink(branch.terms, [this](const Term& term) { EmitTerm(term); });
        });
    }

    void EmitMacro(const std::vector<Op>& ops) {
        const std::size_t length = out_.size();
        out_.push_back(0);
        for (const Op& op : ops) {
            out_.push_back(kv::stateprog::MakeOperationCode(static_cast<int>(op.args.size()), op.method));
            out_.push_back(static_cast<std::uint8_t>(op.variable));
            for (int arg : op.args) {
                out_.push_back(static_cast<std::uint8_t>(arg));
            }
        }
        out_[length] = static_cast<std::uint8_t>(out_.size() - length);
    }

    void EmitTerm(const Term& term) {
        for (std::size_t i = 0; i < term.size(); ++i) {
            out_.push_back(static_cast<std::uint8_t>(term[i].left));
            out_.push_back(kv::stateprog::MakeOperatorByte(term[i].op, i + 1 == term.size()));
            out_.push_back(static_cast<std::uint8_t>(term[i].right));
        }
    }

    Bytes out_;
};

inline Bytes Assemble(const Program& program) {
    return Assembler().Assemble(program);
}

// The blink example: Lamp (world output, stub 3), Delay (timer every 100 ms, 5), Zero, Period (5) and the
// machine Blink, which switches Lamp between Off and On whenever Delay has run down, reloading it from
// Period.
inline const Bytes kBlinkImage = {0x21, 0x00, 0x04, 0x83, 0x42, 0x5F, 0x5F, 0x00, 0x0B, 0x03,
                                  0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x83, 0x02, 0x00,
                                  0x06, 0x01, 0x00, 0x48, 0x01, 0x03, 0x01, 0x00, 0x00, 0x00,
                                  0x01, 0x83, 0x02, 0x01, 0x05, 0x00, 0x03, 0x05, 0x00, 0xFF};

inline Program BlinkProgram() {
    const Cmp delayRunDown{1, 3, 2};
    State off{{{0, 0, {}}}, {}, {{1, {{delayRunDown}}}}};
    State on{{{1, 0, {}}, {8, 1, {3}}}, {}, {{0, {{delayRunDown}}}}};
    return {{WorldOutput(3), Variable(2), Variable(), Variable()}, {{{off, on}}}, {{1, 5}, {3, 5}}};
}

}  // namespace kv::test
