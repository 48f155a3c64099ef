#include "shell/ModalScope.h"

#include <QPointer>
#include <vector>

namespace {

std::uint64_t epoch = 0;
int depth = 0;

struct EndListener {
    QPointer<QObject> owner;
    std::function<void()> step;
};

std::vector<EndListener>& EndListeners() {
    static std::vector<EndListener> listeners;
    return listeners;
}

// A step may open a modal loop of its own or add a listener: each runs from a copy of the list.
void TellEndListeners() {
    std::erase_if(EndListeners(), [](const EndListener& listener) { return listener.owner.isNull(); });
    const std::vector<EndListener> listeners = EndListeners();
    for (const EndListener& listener : listeners) {
        if (!listener.owner.isNull())
            listener.step();
    }
}

}  // namespace

ModalScope::ModalScope() {
    ++epoch;
    ++depth;
}

ModalScope::~ModalScope() {
    ++epoch;
    --depth;
    if (depth == 0)
        TellEndListeners();
}

std::uint64_t ModalScope::Epoch() {
    return epoch;
}

bool ModalScope::IsActive() {
    return depth > 0;
}

void ModalScope::WhenAllEnded(QObject* owner, std::function<void()> step) {
    EndListeners().push_back({owner, std::move(step)});
}
