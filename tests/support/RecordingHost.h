// A host for tests: records every message and answers questions from a script.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/Host.h"

namespace kv::test {

struct RecordedMessage {
    Text text;
    MessageIcon icon;
    MessageButtons buttons;
};

class RecordingHost : public IUserInterface {
public:
    RecordingHost() : previous_(SetUserInterface(this)) {}
    ~RecordingHost() override { SetUserInterface(previous_); }

    MessageAnswer ShowMessage(const Text& text, MessageIcon icon, MessageButtons buttons) override {
        messages.push_back({text, icon, buttons});
        if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
        if (answers.empty()) return MessageAnswer::Cancel;
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<Text> AskSaveFileName(const FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        if (fileNames.empty()) return std::nullopt;
        std::optional<Text> name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
    void BeginWaitCursor() override { ++waitDepth; ++waitCursorsShown; }
    void EndWaitCursor() override { --waitDepth; }

    std::vector<RecordedMessage> messages;
    std::vector<FileDialogRequest> fileDialogs;
    std::deque<MessageAnswer> answers;             // for Yes/No/Cancel questions, in order
    std::deque<std::optional<Text>> fileNames;     // for file dialogs; nullopt cancels
    int waitDepth = 0;
    int waitCursorsShown = 0;

private:
    IUserInterface* previous_;
};

// Counts title refreshes.
class RecordingTitleView : public ITitleView {
public:
    void UpdateTitle() override { ++updates; }
    int updates = 0;
};

}  // namespace kv::test
