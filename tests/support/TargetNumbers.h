// Gives a target description the numbers that otherwise only a target library file or a design file
// sets, for tests and benchmarks that build their target in code.
#pragma once

#include "target/TargetSpec.h"

struct TargetSpecTestAccess {
    static void SetNumbers(CTargetSpec& target, int memoryModel, int progSize, int heapSize) {
        target.memoryModel_ = memoryModel;
        target.progSize_ = progSize;
        target.heapSize_ = heapSize;
    }
};

namespace kv::test {

inline void SetTargetNumbers(CTargetSpec& target, int memoryModel, int progSize, int heapSize) {
    TargetSpecTestAccess::SetNumbers(target, memoryModel, progSize, heapSize);
}

}  // namespace kv::test
