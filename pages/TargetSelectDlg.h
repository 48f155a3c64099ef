// The small modal dialog in which the user picks the target library for a new design or for a change
// of target.
#pragma once

#include <QStringList>

#include "platform/Text.h"
#include "shell/ModalDialog.h"

// Lists the target library files of one folder; after OK the path is the chosen file's. Changes nothing
// outside itself.
class CTargetSelectDlg : public CModalDialog {
    Q_OBJECT

public:
    explicit CTargetSelectDlg(QWidget* parent = nullptr);

    // The folder to list, ending with "/".
    void SetPath(const Text& path) { path_ = path; }
    // The folder as set; after OK the folder, "/" and the chosen name (empty when none was chosen).
    Text GetPath() const { return path_; }

    // The names of the library files that the path stands for: the regular files of its folder whose
    // names begin with what follows the last "/" and end in the library extension, letters in any case;
    // hidden files left out, read-only ones listed. Unsorted.
    static QStringList ListLibraryFiles(const Text& path);

protected:
    bool OnInitDialog() override;
    void ApplyChanges() override;

private:
    Text path_;
};
