// Reading target library files: a real-sized one, and a hostile one with every count at its limit,
// padded to the largest file that is read at all.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/IniFile.h"
#include "support/ScratchDir.h"
#include "target/TargetSpec.h"

namespace {

// The library file in a scratch folder of its own.
class LibraryFile {
public:
    explicit LibraryFile(const std::string& text) { kv::test::WriteBytes(Path(), text); }

    std::string Path() const { return folder_.File("Target.kvtlib"); }

private:
    kv::test::ScratchDir folder_;
};

std::string Numbered(const std::string& key, int index, const std::string& value) {
    return key + std::to_string(index) + "=" + value + "\n";
}

std::string WorldObjects(const std::string& stem, int count, int methods) {
    std::string text = "[" + stem + "]\nCount=" + std::to_string(count) + "\n";
    for (int j = 0; j < count; ++j) {
        text += "[" + stem + std::to_string(j) + "]\nName=Object " + std::to_string(j) +
                "\nComment=a world object\nStubID=" + std::to_string(j % 32) +
                "\nMethodCount=" + std::to_string(methods) + "\n";
        for (int m = 0; m < methods; ++m)
            text += Numbered("MethodFormat", m, "Set()") + Numbered("MethodID", m, std::to_string(m % 11));
    }
    return text;
}

std::string Library(int methods, int operators, int inputs, int outputs, int ownMethods) {
    std::string text =
        "[Target]\nTargetName=Bench\nMemoryModel=0\nProgSize=8192\nHeapSize=512\nRevRequired=2\n";
    text += "[Variable]\nMethodCount=" + std::to_string(methods) + "\n";
    for (int i = 0; i < methods; ++i)
        text +=
            Numbered("MethodID", i, std::to_string(i % 11)) + Numbered("MethodFormat", i, "= Arg0 + Arg1");
    text += "OperatorCount=" + std::to_string(operators) + "\n";
    for (int i = 0; i < operators; ++i)
        text += Numbered("OperatorFormat", i, "\" < \"") + Numbered("OperatorID", i, std::to_string(i % 6));
    return text + WorldObjects("WorldIn", inputs, 0) + WorldObjects("WorldOut", outputs, ownMethods);
}

void Load(benchmark::State& state, const std::string& text) {
    const LibraryFile file(text);
    const Text path = kv::FromUtf8(file.Path());
    for (auto _ : state) {
        CTargetSpec spec;
        benchmark::DoNotOptimize(spec.Load(path));
    }
}

void BM_LoadRealLibrary(benchmark::State& state) {
    Load(state, Library(11, 6, 5, 7, 2));
}
BENCHMARK(BM_LoadRealLibrary)->Unit(benchmark::kMicrosecond);

void BM_LoadLibraryAtEveryLimit(benchmark::State& state) {
    std::string text = Library(CTargetSpec::kMaxMethodCount, CTargetSpec::kMaxOperatorCount,
                               CTargetSpec::kMaxWorldObjectCount, CTargetSpec::kMaxWorldObjectCount,
                               CTargetSpec::kMaxMethodCount);
    // Padding that no read asks for, up to the largest file that is read at all.
    text += "[Padding]\n";
    const std::string line = "Junk=" + std::string(250, 'x') + "\n";
    while (text.size() + line.size() <= kv::kMaxIniFileSize) text += line;
    Load(state, text);
}
BENCHMARK(BM_LoadLibraryAtEveryLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
