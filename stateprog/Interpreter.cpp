#include "stateprog/Interpreter.h"

#include <algorithm>
#include <cstring>
#include <optional>

using namespace kv::stateprog;

namespace {

enum Method {
    kSetZero = 0,
    kSetOne = 1,
    kAdd = 2,
    kSubtract = 3,
    kMultiply = 4,
    kDivide = 5,
    kIncrementOf = 6,
    kDecrementOf = 7,
    kCopy = 8,
    kIncrement = 9,
    kDecrement = 10,
};

enum Operator { kEqual = 0, kNotEqual = 1, kLess = 2, kLessEqual = 3, kGreaterEqual = 4, kGreater = 5 };

// The argument bytes each method reads, whatever the operation's argc says.
int MethodArity(int method) {
    if (method >= kAdd && method <= kDivide) {
        return 2;
    }
    if (method >= kIncrementOf && method <= kCopy) {
        return 1;
    }
    return 0;
}

// The target's division truncates toward zero; a division by zero gives 0 instead of trapping.
int Divide(int a, int b) {
    return b == 0 ? 0 : a / b;
}

// What a method makes of its arguments and the variable's current value; nothing for codes it does not
// know. Computed in int and stored as the low 16 bits: two's complement wrap-around without overflow.
std::optional<int> MethodResult(int method, int a, int b, int current) {
    switch (method) {
        case kSetZero:
            return 0;
        case kSetOne:
            return 1;
        case kAdd:
            return a + b;
        case kSubtract:
            return a - b;
        case kMultiply:
            return a * b;
        case kDivide:
            return Divide(a, b);
        case kIncrementOf:
            return a + 1;
        case kDecrementOf:
            return a - 1;
        case kCopy:
            return a;
        case kIncrement:
            return current + 1;
        case kDecrement:
            return current - 1;
        default:
            return std::nullopt;
    }
}

constexpr std::uint32_t kTimerPeriodMs = 10000;

// The steps of timer `code` that lie between two readings of the millisecond counter. Every division is by
// a constant, which the compiler turns into a multiplication.
std::uint64_t PeriodsPassed(std::uint64_t before, std::uint64_t after, int code) {
    switch (code) {
        case 0:
            return after - before;
        case 1:
            return after / 10 - before / 10;
        case 2:
            return after / 100 - before / 100;
        case 3:
            return after / 1000 - before / 1000;
        default:
            return after / kTimerPeriodMs - before / kTimerPeriodMs;
    }
}

}  // namespace

void CInterpreter::StateProgInit(std::uint8_t* memory, int memoryBytes, const std::uint8_t* image,
                                 int imageBytes) {
    memory_ = memory;
    memoryBytes_ = memory != nullptr ? std::max(memoryBytes, 0) : 0;
    image_ = CImageView(image, imageBytes);
    counter_ = 0;
    objects_ = image_.ObjectCount();
    machines_ = image_.CountRecords(image_.Machines());
    if (!HasProgram()) {
        return;
    }
    std::fill_n(memory_, memoryBytes_, std::uint8_t{0});
    ApplyInitialValues();
    StateProgRefreshWorld();
    EnterFirstStates();
    StateProgRefreshWorld();
}

void CInterpreter::ApplyInitialValues() {
    for (int pos = image_.TableOffset(); auto entry = image_.ReadInitialValue(pos);
         pos += kInitialValueBytes) {
        if (HasVariable(entry->index, objects_)) {
            Store(entry->index, entry->value);
        }
    }
}

void CInterpreter::EnterFirstStates() {
    const Span machines = image_.Machines();
    int machine = 0;
    for (auto record = image_.FirstRecord(machines); record; record = image_.NextRecord(*record, machines)) {
        const auto layout = image_.ReadState(*record, 0);
        if (StateByteOffset(machine, objects_) >= 0 && layout) {
            StateProgRunMacro(layout->entry);
        }
        ++machine;
    }
}

// Flattened: with every reader inlined, the records that the walk passes around stay in registers.
[[gnu::flatten]] void CInterpreter::StateProgTick(std::uint32_t ms) {
    if (!HasProgram()) {
        return;
    }
    objects_ = image_.ObjectCount();
    const Span machines = image_.Machines();
    int machine = 0;
    for (auto record = image_.FirstRecord(machines); record; record = image_.NextRecord(*record, machines)) {
        StateProgRunMachine(machine++, *record);
    }
    machines_ = machine;
    StepTimers(ms);
    StateProgRefreshWorld();
}

void CInterpreter::StepTimers(std::uint32_t ms) {
    // In 64 bits every tick, however long, moves each timer by the true number of periods it passed.
    const std::uint64_t before = counter_;
    const std::uint64_t after = before + ms;
    counter_ = static_cast<std::uint32_t>(after % kTimerPeriodMs);
    // Counted for a timer code when the first variable with that code needs it.
    std::uint64_t passed[kTimerCodeCount];
    unsigned counted = 0;

    const int reach = ObjectsInReach();
    for (int i = 0; i < reach; ++i) {
        const std::uint8_t type = image_.At(kTypeBytesPos + i);
        const int code = SubCodeOf(type);
        if (TypeOf(type) != kTypeVariable || code >= kTimerCodeCount) {
            continue;
        }
        if ((counted & (1u << code)) == 0) {
            passed[code] = PeriodsPassed(before, after, code);
            counted |= 1u << code;
        }
        // A timer counts down to 0 and stays there; a negative one becomes 0.
        const int value = Value(i);
        const bool remains = value > 0 && passed[code] < static_cast<std::uint64_t>(value);
        Store(i, remains ? value - static_cast<int>(passed[code]) : 0);
    }
}

void CInterpreter::StateProgRunMachine(int machine, const Record& machineRecord) {
    const int offset = StateByteOffset(machine, objects_);
    if (offset < 0) {
        return;
    }
    const auto layout = image_.ReadState(machineRecord, memory_[offset]);
    if (!layout) {
        return;
    }
    for (auto branch = image_.FirstRecord(layout->branches); branch;
         branch = image_.NextRecord(*branch, layout->branches)) {
        const auto branchLayout = image_.ReadBranch(*branch);
        if (!branchLayout || !(branchLayout->always || IsConditionTrue(branchLayout->terms))) {
            continue;
        }
        if (image_.NthRecord(machineRecord.body, branchLayout->goTo)) {
            StateProgTransition(machine, machineRecord, layout->exit, branchLayout->goTo);
            return;
        }
    }
}

bool CInterpreter::IsConditionTrue(Span terms) const {
    for (auto term = image_.FirstRecord(terms); term; term = image_.NextRecord(*term, terms)) {
        if (IsTermTrue(term->body)) {
            return true;
        }
    }
    return false;
}

bool CInterpreter::IsTermTrue(Span term) const {
    for (int pos = term.begin;; pos += kComparisonBytes) {
        const auto comparison = image_.ReadComparison(pos, term);
        if (!comparison || !HasVariable(comparison->left, objects_) ||
            !HasVariable(comparison->right, objects_) ||
            !StateProgCompare(comparison->op, Value(comparison->left), Value(comparison->right))) {
            return false;
        }
        if (comparison->last) {
            return true;
        }
    }
}

void CInterpreter::StateProgTransition(int machine, const Record& machineRecord, Span exitMacro, int goTo) {
    StateProgRunMacro(exitMacro);
    memory_[StateByteOffset(machine, objects_)] = static_cast<std::uint8_t>(goTo);
    if (const auto layout = image_.ReadState(machineRecord, goTo)) {
        StateProgRunMacro(layout->entry);
    }
}

bool CInterpreter::StateProgCompare(int op, std::int16_t left, std::int16_t right) {
    switch (op) {
        case kEqual:
            return left == right;
        case kNotEqual:
            return left != right;
        case kLess:
            return left < right;
        case kLessEqual:
            return left <= right;
        case kGreaterEqual:
            return left >= right;
        case kGreater:
            return left > right;
        default:
            return false;
    }
}

void CInterpreter::StateProgRunMacro(Span operations) {
    int pos = operations.begin;
    while (const auto operation = image_.ReadOperation(pos, operations)) {
        StateProgCallMethod(operation->variable, operation->Method(), operation->arguments,
                            operation->Argc());
        pos += operation->Bytes();
    }
}

void CInterpreter::StateProgCallMethod(int variable, int method, int arguments, int argumentCount) {
    const int arity = MethodArity(method);
    if (!HasVariable(variable, objects_) || arity > argumentCount) {
        return;
    }
    const int first = image_.At(arguments);
    const int second = image_.At(arguments + 1);
    if ((arity >= 1 && !HasVariable(first, objects_)) || (arity >= 2 && !HasVariable(second, objects_))) {
        return;
    }
    const int a = arity >= 1 ? Value(first) : 0;
    const int b = arity >= 2 ? Value(second) : 0;
    if (const std::optional<int> result = MethodResult(method, a, b, Value(variable))) {
        Store(variable, *result);
    }
}

void CInterpreter::StateProgRefreshWorld() {
    const int reach = ObjectsInReach();
    for (int i = 0; i < reach; ++i) {
        const std::uint8_t type = image_.At(kTypeBytesPos + i);
        if (TypeOf(type) != kTypeWorldOutput) {
            continue;
        }
        std::int16_t value = Value(i);
        StateProgWorldOutStub(static_cast<std::uint8_t>(SubCodeOf(type)), &value);
        Store(i, value);
    }
}

void CInterpreter::StateProgWorldOutStub(std::uint8_t stub, std::int16_t* value) {
    if (worldOutHook_ != nullptr) {
        worldOutHook_(worldOutContext_, stub, value);
    }
}

void CInterpreter::SetWorldOutHook(WorldOutHook hook, void* context) {
    worldOutHook_ = hook;
    worldOutContext_ = context;
}

void CInterpreter::StateProgSetVar(std::uint8_t index, std::uint16_t value) {
    if (HasVariable(index, image_.ObjectCount())) {
        Store(index, static_cast<std::int16_t>(value));
    }
}

std::int16_t CInterpreter::StateProgGetVar(std::uint8_t index) const {
    return HasVariable(index, image_.ObjectCount()) ? Value(index) : 0;
}

void CInterpreter::StateProgSetState(std::uint8_t machine, std::uint8_t state) {
    if (HasMachine(machine)) {
        memory_[StateByteOffset(machine, image_.ObjectCount())] = state;
    }
}

std::uint8_t CInterpreter::StateProgGetState(std::uint8_t machine) const {
    return HasMachine(machine) ? memory_[StateByteOffset(machine, image_.ObjectCount())] : 0;
}

bool CInterpreter::HasVariable(int index, int objects) const {
    return index >= 0 && index < objects && VariableOffset(index) + 2 <= memoryBytes_;
}

int CInterpreter::ObjectsInReach() const {
    return std::min(objects_, memoryBytes_ / 2);
}

std::int16_t CInterpreter::Value(int index) const {
    std::int16_t value = 0;
    std::memcpy(&value, memory_ + VariableOffset(index), sizeof value);
    return value;
}

void CInterpreter::Store(int index, int value) {
    const auto word = static_cast<std::int16_t>(value);
    std::memcpy(memory_ + VariableOffset(index), &word, sizeof word);
}

int CInterpreter::StateByteOffset(int machine, int objects) const {
    const int offset = StateOffset(objects, machine);
    return offset < memoryBytes_ ? offset : -1;
}

bool CInterpreter::HasMachine(int machine) const {
    return machine < machines_ && StateByteOffset(machine, image_.ObjectCount()) >= 0;
}
