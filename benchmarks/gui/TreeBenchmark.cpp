// The main window's tree built anew for the largest design, as every context-menu command and every
// change made on the Design Console does it; on the offscreen platform, with the window shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>

#include "model/Branch.h"
#include "model/State.h"
#include "model/Variable.h"
#include "shell/KorvandelDlg.h"
#include "support/LargeDesign.h"
#include "support/ScratchDir.h"

namespace {

// The main window on the largest design, which reaches the window's own document through a file.
class LargeWindow {
public:
    LargeWindow() {
        {
            const kv::test::ScratchDir folder;
            const Text file = folder.TextPath("large.kvd");
            kv::test::LargeDesign().doc.Save(file);
            loaded_ = window_.GetDoc()->Load(file);
        }
        window_.Create();
        window_.show();
        QCoreApplication::processEvents();
    }

    bool Loaded() const { return loaded_; }
    CKorvandelDlg& Window() { return window_; }
    CStateDoc& Doc() { return *window_.GetDoc(); }

    // The last branch of the last state machine: the node that a depth-first lookup reaches last.
    CBranch* LastBranch() {
        const CVariable* machine = Doc().GetObjectList().GetTail();
        const CState* state = machine->GetStateList().GetTail();
        return state->GetBranchList().GetTail();
    }

private:
    CKorvandelDlg window_;
    bool loaded_ = false;
};

void RebuildWith(benchmark::State& state, CObject* (*select)(LargeWindow&)) {
    LargeWindow large;
    if (!large.Loaded()) {
        state.SkipWithError("the largest design did not load");
        return;
    }
    CObject* object = select(large);
    for (auto _ : state) {
        large.Window().RebuildTree(object);
        large.Window().ExpandObject(object);
        // The page switches that the selections post are not the tree's work.
        QCoreApplication::removePostedEvents(&large.Window());
    }
    int nodes = 0;
    for (QTreeWidgetItemIterator it(large.Window().Tree()); *it; ++it) ++nodes;
    state.counters["nodes"] = nodes;
}

void BM_RebuildTreeSelectingDesign(benchmark::State& state) {
    RebuildWith(state, [](LargeWindow& large) -> CObject* { return &large.Doc(); });
}
BENCHMARK(BM_RebuildTreeSelectingDesign)->Unit(benchmark::kMillisecond);

void BM_RebuildTreeSelectingLastBranch(benchmark::State& state) {
    RebuildWith(state, [](LargeWindow& large) -> CObject* { return large.LastBranch(); });
}
BENCHMARK(BM_RebuildTreeSelectingLastBranch)->Unit(benchmark::kMillisecond);

}  // namespace
