// Works the modal dialogs that a test opens, one step of a script for each dialog in the order in
// which they open; a dialog opened from inside another one takes the next step while the outer one
// waits.
#pragma once

#include <QPushButton>
#include <QtTest>
#include <deque>
#include <functional>

#include "shell/ModalDialog.h"

namespace kv::test {

class ModalScript {
public:
    using Step = std::function<void(CModalDialog& dialog)>;

    explicit ModalScript(std::initializer_list<Step> steps)
        : steps_(steps),
          previous_(CModalDialog::SetModalRunner([this](CModalDialog& dialog) { Run(dialog); })) {}
    ~ModalScript() { CModalDialog::SetModalRunner(previous_); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Every step was taken, and no dialog opened that the script did not expect.
    bool Finished() const { return steps_.empty() && unexpected_ == 0; }
    int Opened() const { return opened_; }

private:
    // A dialog that its step left open, or that no step expected, is cancelled so that the test goes on.
    void Run(CModalDialog& dialog) {
        ++opened_;
        if (steps_.empty()) {
            ++unexpected_;
        } else {
            const Step step = steps_.front();
            steps_.pop_front();
            step(dialog);
        }
        if (dialog.IsRunning())
            dialog.OnCancel();
    }

    std::deque<Step> steps_;
    CModalDialog::ModalRunner previous_;
    int opened_ = 0;
    int unexpected_ = 0;
};

// A step that works a dialog of one class; it fails the test when another class opened.
template <class Dialog>
ModalScript::Step On(std::function<void(Dialog& dialog)> work) {
    return [work = std::move(work)](CModalDialog& opened) {
        auto* dialog = qobject_cast<Dialog*>(&opened);
        QVERIFY2(dialog, "another dialog opened than the script expected");
        work(*dialog);
    };
}

inline void PressOk(CModalDialog& dialog) {
    dialog.Control<QPushButton>(IDOK)->click();
}

inline void PressCancel(CModalDialog& dialog) {
    dialog.Control<QPushButton>(IDCANCEL)->click();
}

}  // namespace kv::test
