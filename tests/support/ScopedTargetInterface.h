// The target interface option set for the life of an object, for tests and benchmarks that run a design
// in the simulator or on a target.
#pragma once

#include "target/Options.h"

namespace kv::test {

class ScopedTargetInterface {
public:
    explicit ScopedTargetInterface(int value) : previous_(GetOptions().GetTargetInterface()) { Set(value); }
    ~ScopedTargetInterface() { Set(previous_); }
    ScopedTargetInterface(const ScopedTargetInterface&) = delete;
    ScopedTargetInterface& operator=(const ScopedTargetInterface&) = delete;

    void Set(int value) { GetOptions().SetTargetInterface(value); }

private:
    int previous_;
};

}  // namespace kv::test
