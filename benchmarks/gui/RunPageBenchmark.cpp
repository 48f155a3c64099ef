// What the Run and Debug page costs while a program runs: the ticks of its timer for the largest design
// in the simulator (the program stepped by 10 ms, the list refreshed and its changed cells repainted),
// a hundred a second; and one refresh of the bundled example's list on a simulated target whose line
// runs at 9600 baud, where every row is one request and one reply.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <ctime>
#include <string>

#include "model/StateDoc.h"
#include "pages/RunDlg.h"
#include "res/DialogTemplates.h"
#include "shell/ListCtrlPlus.h"
#include "stateprog/Run.h"
#include "support/ExampleOnPacedTarget.h"
#include "support/LargeDesign.h"
#include "support/RecordingHost.h"

namespace {

constexpr int kRunMilliseconds = 1000;

// The page as the main window shows it, attached to the document's run control and on the screen.
bool ShowRunPage(CRunDlg& page, CStateDoc& doc) {
    page.Create();
    page.resize(800, 600);
    page.show();
    const bool attached = page.SetRun(&doc.GetRun());
    while (!page.windowHandle()->isExposed()) QCoreApplication::processEvents();
    return attached;
}

// Counts the events of one type that an object receives.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type) : type_(type) { watched->installEventFilter(this); }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count_;
        return false;
    }

private:
    QEvent::Type type_;
    int count_ = 0;
};

// The processor time of the whole process, in seconds.
double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The page runs the largest design on its own 10 ms timer for a second of each iteration, as the
// program runs it: every tick steps the program and refreshes the list, and the list paints what
// changed. The time of an iteration is the processor time of one tick; `core_percent` is the share of
// one core that the running page takes, `ticks` and `paints` count per second.
void BM_RunLargestDesign(benchmark::State& state) {
    kv::test::RecordingHost host;
    kv::test::LargeDesign design;
    CRunDlg page(nullptr);
    if (!ShowRunPage(page, design.doc)) {
        state.SkipWithError("the largest design does not attach");
        return;
    }
    const EventCounter ticks(&page, QEvent::Timer);
    const EventCounter paints(page.List()->viewport(), QEvent::Paint);
    page.Control<QPushButton>(IDC_RUN_PAUSE)->click();
    double seconds = 0;
    for (auto _ : state) {
        const int ticksBefore = ticks.Count();
        const double before = ProcessSeconds();
        QEventLoop loop;
        QTimer::singleShot(kRunMilliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        const double used = ProcessSeconds() - before;
        seconds += used;
        state.SetIterationTime(used / std::max(1, ticks.Count() - ticksBefore));
    }
    const double elapsed = static_cast<double>(state.iterations()) * kRunMilliseconds / 1000;
    state.counters["core_percent"] = 100 * seconds / elapsed;
    state.counters["ticks"] = ticks.Count() / elapsed;
    state.counters["paints"] = paints.Count() / elapsed;
}
BENCHMARK(BM_RunLargestDesign)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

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
