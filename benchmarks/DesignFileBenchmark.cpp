// Loading and saving the largest design files that a user can make: one of many small records (70,000
// product terms) and one of long texts (255 variables with comments of 100,000 characters). Throughput
// is the file's size over the time of one load or one save.
//
// The files live on a memory file system where there is one, so that the figures are the program's and
// not the disk's: every save forces its data onto the disk.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/DesignBuilder.h"
#include "support/ScratchDir.h"
#include "support/TargetNumbers.h"

namespace {

using kv::test::AddBranch;
using kv::test::AddComparison;
using kv::test::AddMachine;
using kv::test::AddState;
using kv::test::AddTargetMethod;
using kv::test::AddTargetOperator;
using kv::test::AddTerm;
using kv::test::AddVariable;

constexpr int kVariables = 255;
constexpr int kMachines = 70;
constexpr int kStatesPerMachine = 50;
constexpr int kBranchesPerState = 4;
constexpr int kTermsPerBranch = 5;  // 70 x 50 x 4 x 5 = 70,000 product terms
constexpr int kCommentLength = 100'000;
constexpr const char* kDesignFile = "design.kvd";

// The memory file system, where the system has one.
std::filesystem::path MemoryFolder() {
    return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path();
}

void AddTarget(CStateDoc& doc) {
    kv::test::LoadTargetNumbers(doc.GetTargetSpec(), {0, 65535, 1024});
    AddTargetMethod(doc, 2, u"= Arg0 + Arg1");
    AddTargetMethod(doc, 8, u"= Arg0");
    AddTargetOperator(doc, 0, u" == ");
    AddTargetOperator(doc, 2, u" < ");
}

// Every branch goes to the next state if any of its terms holds, each comparing two variables.
std::unique_ptr<CStateDoc> ManyTermsDesign() {
    auto doc = std::make_unique<CStateDoc>();
    AddTarget(*doc);
    std::vector<CVariable*> variables;
    for (int i = 0; i < kVariables; ++i)
        variables.push_back(AddVariable(*doc, u"Variable " + kv::FormatInt(i)));
    int pick = 0;
    for (int m = 0; m < kMachines; ++m) {
        CVariable* machine = AddMachine(*doc, u"Machine " + kv::FormatInt(m), u"State 0");
        for (int s = 1; s < kStatesPerMachine; ++s) AddState(machine, u"State " + kv::FormatInt(s));
        for (int s = 0; s < kStatesPerMachine; ++s) {
            CState* state = machine->GetState(s);
            for (int b = 0; b < kBranchesPerState; ++b) {
                CBranch* branch = AddBranch(state, u"Branch " + kv::FormatInt(b),
                                            machine->GetState((s + 1) % kStatesPerMachine));
                for (int t = 0; t < kTermsPerBranch; ++t, ++pick)
                    AddComparison(AddTerm(branch), variables[pick % kVariables], 2,
                                  variables[(pick * 7) % kVariables]);
            }
        }
    }
    return doc;
}

std::unique_ptr<CStateDoc> LongCommentsDesign() {
    auto doc = std::make_unique<CStateDoc>();
    AddTarget(*doc);
    for (int i = 0; i < kVariables; ++i) {
        Text comment(kCommentLength, u'a');
        for (int c = 0; c < kCommentLength; ++c) comment[c] = static_cast<char16_t>(u'a' + (c + i) % 26);
        AddVariable(*doc, u"Variable " + kv::FormatInt(i))->SetComment(comment);
    }
    return doc;
}

// Runs `work` on the path of a design file in a folder of its own, which goes at the end; the file's
// size makes the figures of one save or load. `work` answers false when it skipped the benchmark.
template <class Work>
void WithDesignFile(benchmark::State& state, Work work) {
    const kv::test::ScratchDir folder(MemoryFolder());
    if (!std::filesystem::is_directory(folder.Path())) {
        state.SkipWithError("no folder for the design file");
        return;
    }
    if (!work(folder.TextPath(kDesignFile)))
        return;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(folder.File(kDesignFile)));
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

void Save(benchmark::State& state, CStateDoc& doc) {
    WithDesignFile(state, [&](const Text& path) {
        for (auto _ : state) benchmark::DoNotOptimize(doc.Save(path));
        return true;
    });
}

void Load(benchmark::State& state, CStateDoc& design) {
    WithDesignFile(state, [&](const Text& path) {
        design.Save(path);
        CStateDoc doc;
        for (auto _ : state) {
            if (!doc.Load(path)) {
                state.SkipWithError("the design file does not load");
                return false;
            }
        }
        return true;
    });
}

CStateDoc& ManyTerms() {
    static const std::unique_ptr<CStateDoc> doc = ManyTermsDesign();
    return *doc;
}

CStateDoc& LongComments() {
    static const std::unique_ptr<CStateDoc> doc = LongCommentsDesign();
    return *doc;
}

void BM_SaveManyProductTerms(benchmark::State& state) {
    Save(state, ManyTerms());
}
void BM_LoadManyProductTerms(benchmark::State& state) {
    Load(state, ManyTerms());
}
void BM_SaveLongComments(benchmark::State& state) {
    Save(state, LongComments());
}
void BM_LoadLongComments(benchmark::State& state) {
    Load(state, LongComments());
}

BENCHMARK(BM_SaveManyProductTerms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadManyProductTerms)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLongComments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLongComments)->Unit(benchmark::kMillisecond);

}  // namespace
