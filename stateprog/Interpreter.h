// The interpreter that runs a state program image on a variable memory, in ticks of milliseconds.
//
// One object per user: the run control's simulator and every simulated target own their own, so two
// programs can run side by side. It walks the image in place and allocates nothing.
//
// It trusts neither the image nor its callers. An image compiled for another target, or plain garbage,
// runs without reading or writing outside the two buffers and without looping:
//   - a variable index that is not below N, or whose word lies outside the memory, reads 0 and is not
//     written; a machine whose state byte lies outside the memory, or that is in a state it does not
//     have, stands still;
//   - an operation that names such a variable, or whose method needs more argument bytes than it
//     carries, is skipped; a macro stops at an operation that runs past its end;
//   - a comparison with such an operand is false, and so is a product term that runs past its end
//     before its last comparison;
//   - a branch whose Goto names no state of its machine is passed over like a false one;
//   - a state whose macros do not fit inside it can be entered, but runs no macro and takes no branch;
//   - the initial-value table stops where the buffer ends.
#pragma once

#include <cstdint>

#include "stateprog/StateProgImage.h"

class CInterpreter {
public:
    // Called with the stub number and the value of every world output after the program has moved.
    using WorldOutHook = void (*)(void* context, std::uint8_t stub, std::int16_t* value);

    // Makes the buffers current and starts the program: memory cleared, initial values applied, the entry
    // macro of every machine's first state run. With a buffer that holds no program (header 0xFFFF) the
    // memory is left as it is; with no buffers at all the interpreter lets go of the previous ones.
    void StateProgInit(std::uint8_t* memory, int memoryBytes, const std::uint8_t* image, int imageBytes);
    // One step of `ms` milliseconds: the transitions of every machine in order, then the timers.
    void StateProgTick(std::uint32_t ms);
    void StateProgSetVar(std::uint8_t index, std::uint16_t value);
    std::int16_t StateProgGetVar(std::uint8_t index) const;
    // Sets a machine's state without running a macro.
    void StateProgSetState(std::uint8_t machine, std::uint8_t state);
    std::uint8_t StateProgGetState(std::uint8_t machine) const;
    // The world-output hook; does nothing unless a hook is set.
    void StateProgWorldOutStub(std::uint8_t stub, std::int16_t* value);

    void SetWorldOutHook(WorldOutHook hook, void* context);
    bool HasProgram() const { return image_.HasProgram(); }

private:
    using Span = kv::stateprog::Span;
    using Record = kv::stateprog::Record;

    void StateProgRunMachine(int machine, const Record& machineRecord);
    void StateProgTransition(int machine, const Record& machineRecord, Span exitMacro, int goTo);
    void StateProgRunMacro(Span operations);
    void StateProgCallMethod(int variable, int method, int arguments, int argumentCount);
    static bool StateProgCompare(int op, std::int16_t left, std::int16_t right);
    void StateProgRefreshWorld();

    void ApplyInitialValues();
    void EnterFirstStates();
    bool IsConditionTrue(Span terms) const;
    bool IsTermTrue(Span term) const;
    void StepTimers(std::uint32_t ms);

    // Whether word `index` belongs to one of a program's `objects` objects and lies inside the memory.
    bool HasVariable(int index, int objects) const;
    // The objects of the running call whose words lie inside the memory: every one below this count. Taken
    // into a local before a loop, since each write to the memory may alias any member.
    int ObjectsInReach() const;
    std::int16_t Value(int index) const;
    void Store(int index, int value);
    // The position of a machine's state byte in the memory, or -1 when it lies outside.
    int StateByteOffset(int machine, int objects) const;
    bool HasMachine(int machine) const;

    kv::stateprog::CImageView image_;
    std::uint8_t* memory_ = nullptr;
    int memoryBytes_ = 0;
    // Milliseconds into the current 10 s period; the timers step on its multiples of 10^k.
    std::uint32_t counter_ = 0;
    // N as the image said when the running Init or Tick began, so that the checks on the hot path need not
    // read the header again after every write to the memory. The accessors read it afresh: the caller may
    // rewrite the image between calls.
    int objects_ = 0;
    // The machine records that the last Init or Tick walked. The accessors take it from here instead of
    // walking the records themselves: a caller that reads every machine after every tick would walk
    // them once per machine. The memory bounds are still checked afresh, so a stale count never
    // reaches outside the memory.
    int machines_ = 0;
    WorldOutHook worldOutHook_ = nullptr;
    void* worldOutContext_ = nullptr;
};
