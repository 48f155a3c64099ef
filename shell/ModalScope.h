// Marks the time a modal loop runs (a message box, a file dialog, a modal editor, a menu).
//
// Qt delivers posted events inside a modal loop's own event processing, not only in the main loop.
// An event posted for a later step (the main window's page switch) records the epoch when it is posted and is
// dropped when a modal loop has started or ended since: it must not tear down a window whose handler is still
// running.
#pragma once

#include <cstdint>
#include <functional>

class QObject;

class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // Changes whenever a modal loop starts or ends.
    static std::uint64_t Epoch();
    // True while at least one modal loop runs.
    static bool IsActive();
    // Runs `step` each time the last running modal loop has ended, for as long as `owner` lives: what
    // a modal loop made an owner drop can be made up for then.
    static void WhenAllEnded(QObject* owner, std::function<void()> step);
};
