// The base of the modal editors: a top-level window built from its template that runs its own loop
// until OK or Cancel ends it.
#pragma once

#include <functional>

#include "shell/DialogPlus.h"

class QCloseEvent;
class QKeyEvent;

class CModalDialog : public CDialogPlus {
    Q_OBJECT

public:
    // Runs in place of the user while a dialog is open: it works the dialog and ends it. Tests
    // install one; without one the dialog waits for the user.
    using ModalRunner = std::function<void(CModalDialog& dialog)>;

    explicit CModalDialog(unsigned templateId, QWidget* parent = nullptr);

    // Creates the window, shows it in front of the others and returns IDOK or IDCANCEL when it ends.
    // A window that cannot be created answers IDCANCEL at once.
    int DoModal();
    // Ends the loop with the result; the window hides.
    void EndDialog(int result);
    bool IsRunning() const { return running_; }

    // OK: the fields are exchanged into the members and, when all of them are valid, written back
    // (ApplyChanges) and the dialog ends with IDOK; a field that fails keeps the dialog open with the
    // focus on that field.
    virtual void OnOK();
    // Cancel, Esc and the close box: the dialog ends with IDCANCEL and writes nothing.
    virtual void OnCancel();

    // Replaces the user of every dialog opened from now on; an empty runner gives the user back.
    // Returns the runner that was installed before.
    static ModalRunner SetModalRunner(ModalRunner runner);

protected:
    bool OnInitDialog() override;
    // Writes the exchanged members into the objects the dialog edits; the base writes nothing.
    virtual void ApplyChanges();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ClickDefaultButton();

    int result_ = IDCANCEL;
    bool running_ = false;
    std::function<void()> quitLoop_;
};

// Opens an editor of the class on the object, which `attach` hands to it, and runs it; true when the
// user ended it with OK.
template <class Editor, class Object>
bool EditModally(QWidget* parent, void (Editor::*attach)(Object*), Object* object) {
    Editor editor(parent);
    (editor.*attach)(object);
    return editor.DoModal() == IDOK;
}
