// A host for tests: records every message and answers questions from a script.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Host.h"

namespace kv::test {

// Records what a progress window was told.
struct ProgressLog {
    bool open = false;
    bool closed = false;
    unsigned titleId = 0;
    unsigned firstLineId = 0;
    int lower = 0;
    int upper = 0;
    int pos = 0;
    std::vector<Text> statusLines;
};

class RecordingProgress : public IProgress {
public:
    explicit RecordingProgress(ProgressLog& log) : log_(log) {}
    void Open(unsigned titleId, unsigned firstLineId, int lower, int upper) override {
        log_ = ProgressLog{};
        log_.open = true;
        log_.titleId = titleId;
        log_.firstLineId = firstLineId;
        log_.lower = lower;
        log_.upper = upper;
        log_.pos = lower;
    }
    void SetStatus(unsigned stringId) override { log_.statusLines.push_back(u"#" + FormatInt(stringId)); }
    void SetStatusText(const Text& text) override { log_.statusLines.push_back(text); }
    void SetPos(int pos) override { log_.pos = pos; }
    void OffsetPos(int delta) override { log_.pos += delta; }
    void Close() override { log_.closed = true; }

private:
    ProgressLog& log_;
};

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
        if (whileMessageShows)
            whileMessageShows();
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        if (answers.empty())
            return MessageAnswer::Cancel;
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<Text> AskSaveFileName(const FileDialogRequest& request) override {
        fileDialogs.push_back(request);
        return TakeFirst(fileNames);
    }
    std::optional<Text> AskOpenFileName(const FileDialogRequest& request) override {
        openDialogs.push_back(request);
        return TakeFirst(fileNames);
    }
    std::optional<Text> AskFolder(const Text& start) override {
        folderStarts.push_back(start);
        return TakeFirst(folders);
    }
    void BeginWaitCursor() override {
        ++waitDepth;
        ++waitCursorsShown;
    }
    void EndWaitCursor() override { --waitDepth; }
    std::unique_ptr<IProgress> CreateProgress() override {
        return std::make_unique<RecordingProgress>(progress);
    }

    std::vector<RecordedMessage> messages;
    // What a message box does to the rest of the program while it is open (it takes the focus).
    std::function<void()> whileMessageShows;
    std::vector<FileDialogRequest> fileDialogs;  // save dialogs
    std::vector<FileDialogRequest> openDialogs;
    std::deque<MessageAnswer> answers;          // for Yes/No/Cancel questions, in order
    std::deque<std::optional<Text>> fileNames;  // for save and open dialogs alike; nullopt cancels
    std::vector<Text> folderStarts;             // where each folder browser started
    std::deque<std::optional<Text>> folders;    // for folder browsers; nullopt (or none left) cancels
    int waitDepth = 0;
    int waitCursorsShown = 0;
    ProgressLog progress;  // the last progress window

private:
    // The first of the answers left, which it takes; none left cancels.
    static std::optional<Text> TakeFirst(std::deque<std::optional<Text>>& answers) {
        if (answers.empty())
            return std::nullopt;
        std::optional<Text> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    IUserInterface* previous_;
};

// Counts title refreshes.
class RecordingTitleView : public ITitleView {
public:
    void UpdateTitle() override { ++updates; }
    int updates = 0;
};

}  // namespace kv::test
