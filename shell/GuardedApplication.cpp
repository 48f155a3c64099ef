#include "shell/GuardedApplication.h"

#include "shell/ErrorReport.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    kv::Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
