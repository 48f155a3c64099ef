#include "platform/Host.h"

namespace kv {
namespace {

class SilentUserInterface final : public IUserInterface {
public:
    MessageAnswer ShowMessage(const Text&, MessageIcon, MessageButtons buttons) override {
        return buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
    }
    std::optional<Text> AskSaveFileName(const FileDialogRequest&) override { return std::nullopt; }
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
};

SilentUserInterface silentHost;
IUserInterface* installedHost = &silentHost;

}  // namespace

IUserInterface& UserInterface() { return *installedHost; }

IUserInterface* SetUserInterface(IUserInterface* host) {
    IUserInterface* previous = installedHost == &silentHost ? nullptr : installedHost;
    installedHost = host ? host : &silentHost;
    return previous;
}

}  // namespace kv
