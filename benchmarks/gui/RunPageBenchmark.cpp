// One refresh of the Run and Debug page's list: for the largest design in the simulator, where a 10 ms
// timer leaves a refresh 2 ms at most, and for the bundled example on a simulated target whose line runs
// at 9600 baud, where every row is one request and one reply on the line.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <string>

#include "model/StateDoc.h"
#include "pages/RunDlg.h"
#include "shell/ListCtrlPlus.h"
#include "stateprog/Run.h"
#include "support/ExampleOnPacedTarget.h"
#include "support/LargeDesign.h"
#include "support/RecordingHost.h"

namespace {

// The page as the main window shows it, attached to the document's run control.
bool ShowRunPage(CRunDlg& page, CStateDoc& doc) {
    page.Create();
    page.resize(800, 600);
    page.show();
    return page.SetRun(&doc.GetRun());
}

// Values unchanged: every cell is compared and none written. Stepped: the program moves on by one
// 10 ms tick between two refreshes (not timed), so the cells whose values changed are written.
void RefreshLargestDesign(benchmark::State& state, bool stepped) {
    kv::test::RecordingHost host;
    kv::test::LargeDesign design;
    CRunDlg page(nullptr);
    if (!ShowRunPage(page, design.doc)) {
        state.SkipWithError("the largest design does not attach");
        return;
    }
    CRun& run = design.doc.GetRun();
    for (auto _ : state) {
        if (stepped) {
            state.PauseTiming();
            run.Step(CRunDlg::kSimulatorInterval);
            state.ResumeTiming();
        }
        page.RefreshValues();
    }
    state.counters["rows"] = page.List()->GetItemCount();
}

void BM_RefreshLargestDesignUnchanged(benchmark::State& state) {
    RefreshLargestDesign(state, false);
}
BENCHMARK(BM_RefreshLargestDesignUnchanged)->Unit(benchmark::kMicrosecond);

void BM_RefreshLargestDesignStepped(benchmark::State& state) {
    RefreshLargestDesign(state, true);
}
BENCHMARK(BM_RefreshLargestDesignStepped)->Unit(benchmark::kMicrosecond);

void BM_RefreshExampleOnPacedTarget(benchmark::State& state) {
    kv::test::ExampleOnPacedTarget example;
    if (example.Attach()) {
        for (auto _ : state) example.page.RefreshValues();
        state.counters["rows"] = example.page.List()->GetItemCount();
    } else {
        state.SkipWithError("the example does not attach to the simulated target");
    }
}
BENCHMARK(BM_RefreshExampleOnPacedTarget)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
