#include "shell/ModalScope.h"

namespace {

std::uint64_t epoch = 0;
int depth = 0;

}  // namespace

ModalScope::ModalScope() {
    ++epoch;
    ++depth;
}

ModalScope::~ModalScope() {
    ++epoch;
    --depth;
}

std::uint64_t ModalScope::Epoch() {
    return epoch;
}

bool ModalScope::IsActive() {
    return depth > 0;
}
