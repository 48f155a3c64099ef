// Works a modal window of the toolkit's own (a message box, a file dialog) that runs its own loop:
// the test hands over what to do with it before the code under test opens it.
#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace kv::test {

// Runs `act` on the modal window of type Dialog as soon as it is open.
template <class Dialog>
void WhenOpen(const std::function<void(Dialog&)>& act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            act(*dialog);
        }
    });
    poll->start(10);
}

}  // namespace kv::test
