// What the core asks of the program around it.
//
// The core never shows a window. Where it has to tell the user something or ask them, it calls the
// host that the program installed: the desktop program installs one built on its toolkit, tests install
// a recording fake, and without any host messages go nowhere and questions get their default answer.
#pragma once

#include <memory>
#include <optional>

#include "platform/Text.h"

namespace kv {

enum class MessageIcon { None, Exclamation, Information };
enum class MessageButtons { Ok, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

// A save-file or open-file dialog as the program asks for it.
struct FileDialogRequest {
    Text title;
    Text defaultExtension;  // ".kvd", without the asterisk
    Text initialName;       // folder and pattern the dialog starts with, may be empty
    Text filter;            // "Description|*.ext|Description|*.*|"
    bool overwritePrompt = true;
};

// A small window that shows the progress of a long operation running on the GUI thread. Every call
// repaints at once; after a failed Open every call does nothing.
class IProgress {
public:
    virtual ~IProgress() = default;
    virtual void Open(unsigned titleId, unsigned firstLineId, int lower, int upper) = 0;
    virtual void SetStatus(unsigned stringId) = 0;
    virtual void SetStatusText(const Text& text) = 0;
    virtual void SetPos(int pos) = 0;
    virtual void OffsetPos(int delta) = 0;
    virtual void Close() = 0;
};

class IUserInterface {
public:
    virtual ~IUserInterface() = default;
    // A message box captioned with the program's name; multi-line texts use "\n".
    virtual MessageAnswer ShowMessage(const Text& text, MessageIcon icon, MessageButtons buttons) = 0;
    // The chosen path, or nullopt when the user cancelled.
    virtual std::optional<Text> AskSaveFileName(const FileDialogRequest& request) = 0;
    // An existing file to read; nullopt when the user cancelled.
    virtual std::optional<Text> AskOpenFileName(const FileDialogRequest& request) = 0;
    // A folder chosen in the desktop's folder browser, which starts at `start` when that names one;
    // nullopt when the user cancelled.
    virtual std::optional<Text> AskFolder(const Text& start) = 0;
    // The wait cursor is shown while at least one begin has no matching end.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    // A progress window, not yet open.
    virtual std::unique_ptr<IProgress> CreateProgress() = 0;
};

// The installed host; a silent one when none is installed.
IUserInterface& UserInterface();
// Installs a host (not owned); nullptr restores the silent one. Returns the previous host.
IUserInterface* SetUserInterface(IUserInterface* host);

// Shows a message through the installed host.
inline MessageAnswer ShowMessage(const Text& text, MessageIcon icon = MessageIcon::Exclamation,
                                 MessageButtons buttons = MessageButtons::Ok) {
    return UserInterface().ShowMessage(text, icon, buttons);
}

// Shows the wait cursor for the lifetime of the object.
class WaitCursor {
public:
    WaitCursor() { UserInterface().BeginWaitCursor(); }
    ~WaitCursor() { UserInterface().EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The window whose title shows the design's name and state.
class ITitleView {
public:
    virtual ~ITitleView() = default;
    virtual void UpdateTitle() = 0;
};

}  // namespace kv
