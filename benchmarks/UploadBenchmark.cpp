// Program upload of a 4 KiB image to the simulated target over a pseudo-terminal.
//
// Unpaced, the figure is the link's own cost per chunk (syscalls, reader thread, wake-ups). Paced, the
// simulated line runs at 9600 baud both ways, and the figure compares with the line's ceiling: a chunk
// of 30 image bytes costs a 35-byte frame plus the target's 1-byte acknowledgement, 36 byte times of
// 1.04 ms, so at most 30 / 36 * 960 = 800 image bytes a second get through.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "link/QuorCom.h"
#include "support/SimulatedTarget.h"

namespace {

constexpr int kImageBytes = 4096;
constexpr double kCeilingBytesPerSecond = 800.0;

std::vector<std::uint8_t> Image() {
    std::vector<std::uint8_t> image(kImageBytes);
    for (int i = 0; i < kImageBytes; ++i)
        image[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 37 + 11);
    return image;
}

void Upload(benchmark::State& state, bool paced) {
    kv::test::SimulatedTarget target;
    target.SetPacing(paced);
    CQuorCom link;
    link.SetPortResolver([&target](int) { return target.DevicePath(); });
    if (!link.Open(0, 9600)) {
        state.SkipWithError("cannot open the simulated target's line");
        return;
    }
    const std::vector<std::uint8_t> image = Image();
    std::chrono::duration<double> uploading{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        link.ResetOk();
        link.Upload(kImageBytes, image.data());
        uploading += std::chrono::steady_clock::now() - start;
        if (!link.IsOk()) {
            state.SkipWithError("upload failed");
            break;
        }
        state.PauseTiming();
        target.ClearLog();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kImageBytes);
    if (uploading.count() > 0) {
        const double bytesPerSecond =
            static_cast<double>(state.iterations()) * kImageBytes / uploading.count();
        state.counters["percent_of_ceiling"] = bytesPerSecond * 100.0 / kCeilingBytesPerSecond;
    }
}

void BM_UploadUnpaced(benchmark::State& state) {
    Upload(state, false);
}
void BM_UploadPaced9600(benchmark::State& state) {
    Upload(state, true);
}

BENCHMARK(BM_UploadUnpaced)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadPaced9600)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
