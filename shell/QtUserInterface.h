// The host that the desktop program installs for the core and its pages: message boxes, the file
// dialogs, the wait cursor and the progress window, made with Qt.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/Host.h"

class QtUserInterface final : public kv::IUserInterface {
public:
    QtUserInterface() = default;
    ~QtUserInterface() override;
    QtUserInterface(const QtUserInterface&) = delete;
    QtUserInterface& operator=(const QtUserInterface&) = delete;

    kv::MessageAnswer ShowMessage(const Text& text, kv::MessageIcon icon,
                                  kv::MessageButtons buttons) override;
    std::optional<Text> AskSaveFileName(const kv::FileDialogRequest& request) override;
    std::optional<Text> AskOpenFileName(const kv::FileDialogRequest& request) override;
    std::optional<Text> AskFolder(const Text& start) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    std::unique_ptr<kv::IProgress> CreateProgress() override;

    // Every message box's caption: the program file's name without its extension.
    static QString ApplicationName();
    // A filter of the form "Description|*.ext|Description|*.*|" as name filters of a file dialog.
    static QStringList NameFilters(const Text& filter);

private:
    int waitCursors_ = 0;
};
