// A target description with given sizes and nothing else, read from a library file as the program does.
#pragma once

#include <string>

#include "support/ScratchDir.h"
#include "target/TargetSpec.h"

namespace kv::test {

struct TargetNumbers {
    int memoryModel = 0;
    int progSize = 0;
    int heapSize = 0;
    int revRequired = 0;
};

// Fills the description from a library file that names the target and gives these numbers.
inline bool LoadTargetNumbers(CTargetSpec& spec, const TargetNumbers& numbers) {
    const ScratchDir dir;
    WriteBytes(dir.File("Target.kvtlib"),
               "[Target]\nTargetName=Test target\nMemoryModel=" + std::to_string(numbers.memoryModel) +
                   "\nProgSize=" + std::to_string(numbers.progSize) +
                   "\nHeapSize=" + std::to_string(numbers.heapSize) +
                   "\nRevRequired=" + std::to_string(numbers.revRequired) + "\n");
    return spec.Load(dir.TextPath("Target.kvtlib"));
}

}  // namespace kv::test
