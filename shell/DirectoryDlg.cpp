#include "shell/DirectoryDlg.h"

#include "platform/Host.h"
#include "res/DialogTemplates.h"

int CDirectoryDlg::Browse() {
    const std::optional<Text> chosen = kv::UserInterface().AskFolder(path_);
    if (!chosen || chosen->empty())
        return IDCANCEL;
    path_ = *chosen;
    if (path_.back() != u'/')
        path_ += u'/';
    return IDOK;
}
