// Drop-down lists that keep their entries sorted, filled one entry at a time and in one go, beside the
// same entries unsorted; and the two windows that such a list could make slow on a large design: the
// branch page of a machine with many states, which lists them all for the Goto state, and the
// comparison editor on a design with many variables, which lists them twice.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStringList>
#include <chrono>
#include <vector>

#include "model/Branch.h"
#include "model/Product.h"
#include "model/State.h"
#include "model/Variable.h"
#include "pages/BranchDlg.h"
#include "pages/PageFactory.h"
#include "pages/ProductDlg.h"
#include "shell/ComboBox.h"
#include "shell/KorvandelDlg.h"
#include "support/DesignBuilder.h"

namespace {

using kv::test::AddBranch;
using kv::test::AddComparison;
using kv::test::AddMachine;
using kv::test::AddState;
using kv::test::AddTargetOperator;
using kv::test::AddTerm;
using kv::test::AddVariable;

constexpr int kStates = 5000;
constexpr int kVariables = 20000;

// A fixed pseudo-random sequence, so that every run sorts the same texts.
class Scramble {
public:
    unsigned Next() {
        seed_ = seed_ * 1103515245u + 12345u;
        return seed_ >> 8;
    }

private:
    unsigned seed_ = 17;
};

// Names in no order, beginning with either of two prefixes that differ in case only, some of them
// equal: the sorted list has to place every entry among the others and keep the equal ones in the
// order they came.
std::vector<Text> ScrambledNames(const Text& upper, const Text& lower, int count) {
    Scramble scramble;
    std::vector<Text> names;
    names.reserve(count);
    for (int i = 0; i < count; ++i) {
        const unsigned number = scramble.Next();
        names.push_back((number & 1 ? upper : lower) +
                        kv::FormatInt(static_cast<int>(number % (4u * count))));
    }
    return names;
}

QStringList ScrambledTexts(int count) {
    QStringList texts;
    for (const Text& name : ScrambledNames(u"Entry", u"entry", count))
        texts << QString::fromStdU16String(name);
    return texts;
}

// One entry at a time, each with its object, as AddString adds them.
void AddOneByOne(CComboBox& combo, const QStringList& texts) {
    for (const QString& text : texts) combo.SetItemDataPtr(combo.AddString(text), nullptr);
}

// All entries in one go, as the selection lists fill.
void SetAll(CComboBox& combo, const QStringList& texts) {
    std::vector<CComboBox::Item> items;
    items.reserve(texts.size());
    for (const QString& text : texts) items.push_back({text, nullptr});
    combo.SetItems(std::move(items));
}

using FillWay = void (*)(CComboBox& combo, const QStringList& texts);

void BM_Fill(benchmark::State& state, FillWay fill, bool sorted) {
    const QStringList texts = ScrambledTexts(static_cast<int>(state.range(0)));
    CComboBox combo;
    combo.SetSorted(sorted);
    for (auto _ : state) {
        state.PauseTiming();
        combo.ResetContent();
        state.ResumeTiming();
        fill(combo, texts);
    }
    state.counters["entries"] = combo.count();
}

// Both fills of the same entries in every iteration; `ratio` is the sorted fill's time over the
// unsorted one's.
void BM_SortedToUnsortedRatio(benchmark::State& state, FillWay fill) {
    const QStringList texts = ScrambledTexts(static_cast<int>(state.range(0)));
    CComboBox sortedCombo;
    sortedCombo.SetSorted(true);
    CComboBox unsortedCombo;
    std::chrono::nanoseconds sorted{0};
    std::chrono::nanoseconds unsorted{0};
    for (auto _ : state) {
        sortedCombo.ResetContent();
        unsortedCombo.ResetContent();
        const auto start = std::chrono::steady_clock::now();
        fill(sortedCombo, texts);
        const auto middle = std::chrono::steady_clock::now();
        fill(unsortedCombo, texts);
        const auto end = std::chrono::steady_clock::now();
        sorted += middle - start;
        unsorted += end - middle;
    }
    state.counters["ratio"] = static_cast<double>(sorted.count()) / static_cast<double>(unsorted.count());
}

void EntryCounts(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_Fill, AddStringSorted, AddOneByOne, true)->Apply(EntryCounts);
BENCHMARK_CAPTURE(BM_Fill, AddStringUnsorted, AddOneByOne, false)->Apply(EntryCounts);
BENCHMARK_CAPTURE(BM_Fill, SetItemsSorted, SetAll, true)->Apply(EntryCounts);
BENCHMARK_CAPTURE(BM_Fill, SetItemsUnsorted, SetAll, false)->Apply(EntryCounts);
BENCHMARK_CAPTURE(BM_SortedToUnsortedRatio, AddString, AddOneByOne)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SortedToUnsortedRatio, SetItems, SetAll)->Arg(20000)->Unit(benchmark::kMillisecond);

// The main window on a design with one machine of many states, two of which have a branch; the tree
// with the machine opened, so that a branch's node can be selected.
class MachineWindow {
public:
    MachineWindow() {
        CStateDoc& doc = *window_.GetDoc();
        AddTargetOperator(doc, 1, u" == ");
        CVariable* machine = AddMachine(doc, u"M", u"Start");
        const std::vector<Text> names = ScrambledNames(u"State", u"state", kStates - 1);
        for (const Text& name : names) AddState(machine, name);
        branches_[0] = AddBranch(machine->GetState(0), u"A", machine->GetState(kStates - 1));
        branches_[1] = AddBranch(machine->GetState(1), u"B", machine->GetState(0));
        doc.SetModified(false);
        window_.SetPageFactory(&CreatePage);
        window_.Create();
        window_.resize(1000, 700);
        window_.show();
        QCoreApplication::processEvents();
    }

    CKorvandelDlg& Window() { return window_; }
    CBranch* Branch(int index) const { return branches_[index]; }

private:
    CKorvandelDlg window_;
    CBranch* branches_[2] = {};
};

// A click on a branch's node: the selection posts the page switch, which the event loop carries out
// and paints. The two branches take turns, so that every iteration replaces a branch page.
void BM_SwitchBranchPage(benchmark::State& state) {
    MachineWindow machine;
    int turn = 0;
    for (auto _ : state) {
        machine.Window().SelectObject(machine.Branch(turn), false);
        QCoreApplication::processEvents();
        turn = 1 - turn;
    }
    if (!dynamic_cast<const CBranchDlg*>(machine.Window().CurrentPage()))
        state.SkipWithError("the branch page did not open");
    state.counters["states"] = kStates;
}
BENCHMARK(BM_SwitchBranchPage)->Unit(benchmark::kMillisecond);

// The comparison editor opened and cancelled at once; it lists every variable for either operand.
void BM_OpenComparisonEditor(benchmark::State& state) {
    CStateDoc doc;
    AddTargetOperator(doc, 1, u" == ");
    for (const Text& name : ScrambledNames(u"Var", u"var", kVariables)) AddVariable(doc, name);
    CVariable* machine = AddMachine(doc, u"M", u"S");
    CProduct* comparison = AddComparison(AddTerm(AddBranch(machine->GetState(0), u"B", nullptr)),
                                         doc.GetObjectList().GetHead(), 1, doc.GetObjectList().GetHead());
    const CModalDialog::ModalRunner previous =
        CModalDialog::SetModalRunner([](CModalDialog& dialog) { dialog.OnCancel(); });
    for (auto _ : state) {
        CProductDlg editor;
        editor.SetProduct(comparison);
        editor.DoModal();
    }
    CModalDialog::SetModalRunner(previous);
    state.counters["variables"] = kVariables;
}
BENCHMARK(BM_OpenComparisonEditor)->Unit(benchmark::kMillisecond);

}  // namespace
