// Gives a target description the numbers that a library file would, for tests that need a target
// of a certain size and nothing else of it.
#pragma once

#include "target/TargetSpec.h"

struct TargetSpecTestAccess {
    struct Numbers {
        int memoryModel = 0;
        int progSize = 0;
        int heapSize = 0;
        int revRequired = 0;
    };

    static void SetNumbers(CTargetSpec& spec, const Numbers& numbers) {
        spec.memoryModel_ = numbers.memoryModel;
        spec.progSize_ = numbers.progSize;
        spec.heapSize_ = numbers.heapSize;
        spec.revRequired_ = numbers.revRequired;
    }
};
