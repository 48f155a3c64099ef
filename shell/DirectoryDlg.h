// The folder picker: the desktop's folder browser, started at a preset folder.
#pragma once

#include "platform/Text.h"

class CDirectoryDlg {
public:
    // The folder the browser starts at; after a successful browse, the folder chosen.
    void SetPath(const Text& path) { path_ = path; }
    Text GetPath() const { return path_; }

    // Runs the browser until the user closes it. IDOK when a folder was chosen: the path becomes that
    // folder, ending with a separator, so that a file name can follow it. IDCANCEL otherwise, with the
    // path unchanged; also when the browser hands back no folder at all, which would otherwise erase
    // the folder the user had.
    int Browse();

private:
    Text path_;
};
