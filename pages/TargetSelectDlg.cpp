#include "pages/TargetSelectDlg.h"

#include <filesystem>
#include <system_error>

#include "res/Strings.h"
#include "shell/ComboBox.h"
#include "shell/QtText.h"

CTargetSelectDlg::CTargetSelectDlg(QWidget* parent) : CModalDialog(IDD_TARGET_SELECT, parent) {
}

QStringList CTargetSelectDlg::ListLibraryFiles(const Text& path) {
    namespace fs = std::filesystem;
    const size_t slash = path.rfind(u'/');
    const Text folder = slash == Text::npos ? Text() : path.substr(0, slash + 1);
    const QString prefix = kv::ToQString(slash == Text::npos ? path : path.substr(slash + 1));
    const QString extension = kv::ToQString(LoadText(IDS_LIBRARY_EXTENSION));
    QStringList names;
    std::error_code error;
    // A path without a folder lists the current folder, as a relative path would.
    const fs::path where = folder.empty() ? fs::path(".") : fs::path(kv::ToUtf8(folder));
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const QString name = QString::fromStdString(it->path().filename().string());
        std::error_code statusError;
        if (name.startsWith(QLatin1Char('.')) || !it->is_regular_file(statusError))
            continue;
        if (name.startsWith(prefix, Qt::CaseInsensitive) && name.endsWith(extension, Qt::CaseInsensitive) &&
            name.size() >= prefix.size() + extension.size())
            names << name;
    }
    return names;
}

bool CTargetSelectDlg::OnInitDialog() {
    CModalDialog::OnInitDialog();
    if (auto* files = Control<CComboBox>(IDC_TARGET_FILES)) {
        for (const QString& name : ListLibraryFiles(path_)) {
            files->AddString(name);
        }
    }
    return true;
}

void CTargetSelectDlg::ApplyChanges() {
    const auto* files = Control<CComboBox>(IDC_TARGET_FILES);
    const Text name = files ? kv::FromQString(files->currentText()) : Text();
    const size_t slash = path_.rfind(u'/');
    path_ = (slash == Text::npos ? Text() : path_.substr(0, slash)) + u"/" + name;
}
