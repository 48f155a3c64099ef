// Works a modal window of the toolkit's own (a message box, a file dialog) that runs its own loop:
// the test hands over what to do with it before the code under test opens it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace kv::test {

// How long a step waits for its dialog to get ready: long enough for a loaded machine, and only ever
// waited out when the dialog is broken.
inline constexpr int kModalPatienceMs = 30000;

// Shown and the active window: the user can work the dialog.
inline bool TakesKeys(const QWidget& dialog) {
    return dialog.isVisible() && dialog.isActiveWindow();
}

// Runs `act` on the modal dialog of type Dialog once it is open and `ready` holds for it: how the
// dialog takes the user's input depends on how far it has set itself up. A dialog that never gets
// ready is cancelled and fails the test.
template <class Dialog>
void WhenReady(const std::function<bool(const Dialog&)>& ready, const std::function<void(Dialog&)>& act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        if (!QTest::qWaitFor([&] { return ready(*dialog); }, kModalPatienceMs)) {
            static_cast<QDialog*>(dialog)->reject();
            QFAIL("the dialog never got ready for the user");
        }
        act(*dialog);
    });
    poll->start(10);
}

// Runs `act` on the modal dialog of type Dialog once the user can work it.
template <class Dialog>
void WhenOpen(const std::function<void(Dialog&)>& act) {
    WhenReady<Dialog>(TakesKeys, act);
}

}  // namespace kv::test
