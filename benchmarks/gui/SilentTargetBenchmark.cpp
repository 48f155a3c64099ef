// One refresh of the Run and Debug page against a target that has stopped answering, with the link's
// own timing: the bundled example (12 rows) on a simulated target whose line runs at 9600 baud. The
// refresh gives up at the first row that gets no answer, so it costs one request's tries, however
// long the list.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "shell/ListCtrlPlus.h"
#include "support/ExampleOnPacedTarget.h"

namespace {

void BM_RefreshExampleOnSilentTarget(benchmark::State& state) {
    kv::test::ExampleOnPacedTarget example;
    if (!example.Attach()) {
        state.SkipWithError("the example does not attach to the simulated target");
        return;
    }
    kv::test::SimulatedTarget& target = example.target;
    CRunDlg& page = example.page;
    std::size_t framesAsked = 0;
    for (auto _ : state) {
        // Each round starts from a line on which the target answers every row.
        state.PauseTiming();
        target.ResumeAnswering(kv::test::Backlog::Drop);
        const bool answered = page.RefreshValues();
        target.StopAnswering();
        target.ClearLog();
        state.ResumeTiming();
        if (!answered || page.RefreshValues()) {
            state.SkipWithError("the target answered when it should not, or not when it should");
            break;
        }
        framesAsked += target.Log().frames.size();
    }
    state.counters["rows"] = page.List()->GetItemCount();
    state.counters["frames_asked"] =
        benchmark::Counter(static_cast<double>(framesAsked), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RefreshExampleOnSilentTarget)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
