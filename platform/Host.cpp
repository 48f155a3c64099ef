#include "platform/Host.h"

namespace kv {
namespace {

class SilentProgress final : public IProgress {
public:
    void Open(unsigned, unsigned, int, int) override {}
    void SetStatus(unsigned) override {}
    void SetStatusText(const Text&) override {}
    void SetPos(int) override {}
    void OffsetPos(int) override {}
    void Close() override {}
};

class SilentUserInterface final : public IUserInterface {
public:
    MessageAnswer ShowMessage(const Text&, MessageIcon, MessageButtons buttons) override {
        return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    }
    std::optional<Text> AskSaveFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<Text> AskOpenFileName(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<Text> AskFolder(const Text&) override { return std::nullopt; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    std::unique_ptr<IProgress> CreateProgress() override { return std::make_unique<SilentProgress>(); }
};

SilentUserInterface silentHost;
IUserInterface* installedHost = &silentHost;

}  // namespace

IUserInterface& UserInterface() {
    return *installedHost;
}

IUserInterface* SetUserInterface(IUserInterface* host) {
    IUserInterface* previous = installedHost == &silentHost ? nullptr : installedHost;
    installedHost = host ? host : &silentHost;
    return previous;
}

}  // namespace kv
