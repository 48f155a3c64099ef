// The application object: start-up, the main window's life and shut-down.
#pragma once

#include <QStringList>
#include <memory>

#include "platform/Text.h"

class CKorvandelDlg;

// Starts the program in a fixed order (file type, options, main window, the design named on the
// command line), runs the main window until it closes and saves the options on the way out.
class CKorvandelApp {
public:
    // The arguments as the process received them, the program's own path first; the toolkit's
    // options already removed.
    explicit CKorvandelApp(QStringList arguments);
    // The process's arguments as the toolkit left them in `argv`, each file name keeping every byte
    // of its own (kv::DecodeFileName), which the toolkit's decoding would lose.
    static QStringList CommandLine(int argc, const char* const* argv);
    ~CKorvandelApp();
    CKorvandelApp(const CKorvandelApp&) = delete;
    CKorvandelApp& operator=(const CKorvandelApp&) = delete;

    // Everything up to the shown main window; the window runs in the application's event loop. From
    // here on the process ignores the signal of a file grown past its size limit (SIGXFSZ).
    void InitInstance();
    // Lets the main window's page write back, ends the window with its design and saves the options.
    int ExitInstance();
    // InitInstance, the event loop until the main window has closed, ExitInstance.
    int Run();

    // The main window between InitInstance and ExitInstance; none before and after.
    CKorvandelDlg* GetMainWnd() const { return mainWnd_.get(); }

    // Tells the desktop that files with the extension are designs of this type, opened by this
    // program. Blanks are dropped from both texts and dots from the extension, which then gets one in
    // front; false, writing nothing, when either text is empty without its blanks. Nothing that fails
    // on the way is reported: the program works without the association. The files go to the user's
    // data folder (kv::UserDataFolder); without one nothing is written.
    bool RegisterFileType(const Text& extension, const Text& typeName);
    // The command by which the desktop opens a design with the program: its path, quoted, then the
    // placeholder for the file.
    static QString OpenCommand(const QString& programPath);

private:
    void LoadCommandLineDesign();

    QStringList arguments_;
    std::unique_ptr<CKorvandelDlg> mainWnd_;
};

// The application object while one exists.
CKorvandelApp* GetApp();
