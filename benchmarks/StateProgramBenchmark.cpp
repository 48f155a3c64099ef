// Compile time and interpreter speed of the state program, measured against the blink example's machine
// written by hand.
//
// The interpreter walks the image in place, bounds-checking every byte it reads; the hand-written
// machine is what a C programmer would write for the same design. Their ratio is the price of running
// a design without compiling it to machine code.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "stateprog/CompilerOut.h"
#include "stateprog/Interpreter.h"
#include "support/BlinkDesign.h"
#include "support/CompiledImage.h"
#include "support/LargeDesign.h"

namespace {

using kv::test::BlinkDesign;
using kv::test::LargeDesign;

// The blink example's tick: 100 ms, so that Delay (a 100 ms timer) counts every tick and Blink changes
// state every fifth.
constexpr std::uint16_t kBlinkTickMs = 100;
constexpr std::uint16_t kLargeTickMs = 10;

// A design's image and variable memory, the target's sizes, compiled and started as the run control
// does it.
class Running {
public:
    explicit Running(const CStateDoc& doc)
        : compiled_(doc, doc.GetMemoryModel()), memory_(static_cast<std::size_t>(doc.GetHeapSize())) {
        vm.StateProgInit(memory_.data(), doc.GetHeapSize(), compiled_.Buffer(), doc.GetProgSize());
    }
    bool Ok() const { return compiled_.ok; }

    CInterpreter vm;

private:
    kv::test::CompiledImage compiled_;
    std::vector<std::uint8_t> memory_;
};

// Blink by hand: the same variables, the same state switch, the same 100 ms timer.
class HandWrittenBlink {
public:
    HandWrittenBlink() { EnterOff(); }

    void Tick(std::uint16_t ms) {
        switch (state_) {
            case kOff:
                if (delay_ <= zero_) {
                    EnterOn();
                }
                break;
            case kOn:
                if (delay_ <= zero_) {
                    EnterOff();
                }
                break;
        }
        // Delay counts down once for every 100 ms boundary that the tick passes, and stops at 0.
        const std::uint32_t after = counter_ + ms;
        const std::uint32_t passed = after / 100 - counter_ / 100;
        counter_ = after % 10000;
        delay_ = delay_ > 0 && passed < static_cast<std::uint32_t>(delay_)
                     ? static_cast<std::int16_t>(delay_ - static_cast<std::int16_t>(passed))
                     : std::int16_t{0};
    }

    std::int16_t Lamp() const { return lamp_; }

private:
    enum State : std::uint8_t { kOff, kOn };

    void EnterOff() {
        state_ = kOff;
        lamp_ = 0;
    }
    void EnterOn() {
        state_ = kOn;
        lamp_ = 1;
        delay_ = period_;
    }

    std::int16_t lamp_ = 0;
    std::int16_t delay_ = 5;
    std::int16_t zero_ = 0;
    std::int16_t period_ = 5;
    State state_ = kOff;
    std::uint32_t counter_ = 0;
};

void CompileDesign(benchmark::State& state, const CStateDoc& doc) {
    std::vector<std::uint8_t> image(doc.GetProgSize());
    int used = 0;
    for (auto _ : state) {
        CCompilerOut out;
        out.Init(doc.GetMemoryModel(), image.data(), doc.GetProgSize());
        if (!doc.Compile(&out)) {
            state.SkipWithError("the design does not compile");
            return;
        }
        used = out.GetUsed();
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["image_bytes"] = used;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * used);
}

void BM_CompileBlinkExample(benchmark::State& state) {
    const BlinkDesign design;
    CompileDesign(state, design.doc);
}
BENCHMARK(BM_CompileBlinkExample);

void BM_CompileLargestDesign(benchmark::State& state) {
    const LargeDesign design;
    CompileDesign(state, design.doc);
}
BENCHMARK(BM_CompileLargestDesign)->Unit(benchmark::kMillisecond);

void TickDesign(benchmark::State& state, const CStateDoc& doc, std::uint16_t ms) {
    Running running(doc);
    if (!running.Ok()) {
        state.SkipWithError("the design does not compile");
        return;
    }
    for (auto _ : state) {
        running.vm.StateProgTick(ms);
    }
    benchmark::DoNotOptimize(running.vm.StateProgGetVar(0));
    state.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_InterpretBlinkExample(benchmark::State& state) {
    const BlinkDesign design;
    TickDesign(state, design.doc, kBlinkTickMs);
}
BENCHMARK(BM_InterpretBlinkExample);

void BM_InterpretLargestDesign(benchmark::State& state) {
    const LargeDesign design;
    TickDesign(state, design.doc, kLargeTickMs);
}
BENCHMARK(BM_InterpretLargestDesign)->Unit(benchmark::kMicrosecond);

void BM_HandWrittenBlinkExample(benchmark::State& state) {
    HandWrittenBlink blink;
    for (auto _ : state) {
        blink.Tick(kBlinkTickMs);
        benchmark::DoNotOptimize(blink);
    }
    state.counters["ticks_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HandWrittenBlinkExample);

// Both machines ticked the same number of times, back to back in each iteration, so that the ratio
// compares them under the same conditions.
void BM_InterpreterToHandWrittenRatio(benchmark::State& state) {
    constexpr int kTicks = 100000;
    const BlinkDesign design;
    Running running(design.doc);
    HandWrittenBlink blink;
    std::chrono::nanoseconds interpreted{0};
    std::chrono::nanoseconds handWritten{0};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTicks; ++i) {
            running.vm.StateProgTick(kBlinkTickMs);
        }
        const auto middle = std::chrono::steady_clock::now();
        for (int i = 0; i < kTicks; ++i) {
            blink.Tick(kBlinkTickMs);
            benchmark::DoNotOptimize(blink);
        }
        const auto end = std::chrono::steady_clock::now();
        interpreted += middle - start;
        handWritten += end - middle;
    }
    if (running.vm.StateProgGetVar(0) != blink.Lamp()) {
        state.SkipWithError("the interpreter and the hand-written machine disagree");
        return;
    }
    const double ticks = static_cast<double>(state.iterations()) * kTicks;
    state.counters["interpreter_ns_per_tick"] = static_cast<double>(interpreted.count()) / ticks;
    state.counters["hand_written_ns_per_tick"] = static_cast<double>(handWritten.count()) / ticks;
    state.counters["ratio"] =
        static_cast<double>(interpreted.count()) / static_cast<double>(handWritten.count());
}
BENCHMARK(BM_InterpreterToHandWrittenRatio)->Unit(benchmark::kMillisecond);

}  // namespace
