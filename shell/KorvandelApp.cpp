#include "shell/KorvandelApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/StateDoc.h"
#include "pages/PageFactory.h"
#include "platform/BaseFolders.h"
#include "platform/Host.h"
#include "res/Strings.h"
#include "shell/Icons.h"
#include "shell/KorvandelDlg.h"
#include "shell/QtText.h"
#include "target/Options.h"
#include "target/TargetSpec.h"

namespace {

CKorvandelApp* theApp = nullptr;

using kv::ToQString;

// The program's path as an argument of a desktop entry's Exec line: always quoted, so that blanks
// and other reserved characters in it stay part of the path. Inside the quotes the characters
// '"', '`', '$' and '\' take a backslash, and the entry's own escape rule doubles every backslash;
// a '%' is doubled so that it is not taken for a field code.
QString QuotedExecArgument(const QString& path) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : path) {
        if (c == u'"' || c == u'`' || c == u'$')
            quoted += QStringLiteral("\\\\") + c;
        else if (c == u'\\')
            quoted += QStringLiteral("\\\\\\\\");
        else if (c == u'%')
            quoted += QStringLiteral("%%");
        else
            quoted += c;
    }
    return quoted + u'"';
}

void WriteFileSilently(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size())
        file.commit();
}

// Runs one of the desktop's cache refreshers in the background, when the system has it.
void RefreshSilently(const QString& tool, const QString& folder) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProgram(program);
    process.setArguments({folder});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.startDetached();
}

// The path from the root for a path that the user gave relative to the folder the program started in,
// so that the design shows and is saved under the whole path. Only the "." and empty steps go: a ".."
// after a symbolic link leads elsewhere than its text says. The name's bytes stay as they are.
Text WholePath(const Text& path) {
    const std::string bytes = kv::EncodeFileName(path);
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (bytes.empty() || bytes.front() == '/' || error)
        return path;
    std::string whole = current.string();
    size_t begin = 0;
    while (begin <= bytes.size()) {
        const size_t end = std::min(bytes.find('/', begin), bytes.size());
        const std::string_view step(bytes.data() + begin, end - begin);
        if (!step.empty() && step != ".") {
            if (whole.back() != '/')
                whole += '/';
            whole += step;
        }
        begin = end + 1;
    }
    return kv::DecodeFileName(whole);
}

}  // namespace

CKorvandelApp* GetApp() {
    return theApp;
}

CKorvandelApp::CKorvandelApp(QStringList arguments) : arguments_(std::move(arguments)) {
    theApp = this;
}

QStringList CKorvandelApp::CommandLine(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << ToQString(kv::DecodeFileName(argv[i]));
    return arguments;
}

CKorvandelApp::~CKorvandelApp() {
    mainWnd_.reset();
    theApp = nullptr;
}

// A write past the user's limit on file sizes would otherwise end the program by its signal, with the
// unsaved design and a half-written file; ignored, the write fails like any other and is reported.
void CKorvandelApp::InitInstance() {
    std::signal(SIGXFSZ, SIG_IGN);
    // Every window of the program, the message boxes and dialogs included, shows the program's icon.
    QApplication::setWindowIcon(QIcon(IconPath(QStringLiteral("app.png"))));
    RegisterFileType(LoadText(IDS_DESIGN_EXTENSION), LoadText(IDS_PRODUCT));
    GetOptions().Load();
    mainWnd_ = std::make_unique<CKorvandelDlg>();
    mainWnd_->SetPageFactory(&CreatePage);
    LoadCommandLineDesign();
    mainWnd_->Create();
    mainWnd_->show();
}

// A design that cannot be read, for whatever reason, leaves nothing of itself behind: the program
// goes on with an empty design, as if it had been started without one.
void CKorvandelApp::LoadCommandLineDesign() {
    if (arguments_.size() < 2)
        return;
    const Text path = WholePath(kv::FromQString(arguments_.at(1)));
    CStateDoc* doc = mainWnd_->GetDoc();
    if (doc->LoadOrReport(path))
        return;
    doc->DeleteContents();
    doc->GetTargetSpec().Clear();
    doc->SetModified(false);
}

int CKorvandelApp::ExitInstance() {
    if (mainWnd_)
        mainWnd_->ShowPage(nullptr);
    mainWnd_.reset();
    GetOptions().Save();
    return 0;
}

int CKorvandelApp::Run() {
    InitInstance();
    QApplication::exec();
    return ExitInstance();
}

bool CKorvandelApp::RegisterFileType(const Text& extension, const Text& typeName) {
    Text ext = kv::RemoveBlanks(extension);
    const Text type = kv::RemoveBlanks(typeName);
    if (ext.empty() || type.empty())
        return false;
    ext = u"." + kv::ReplaceAll(ext, u".", u"");

    const std::string dataFolder = kv::UserDataFolder();
    if (dataFolder.empty())
        return true;
    const QString dataHome = QFile::decodeName(QByteArray::fromStdString(dataFolder));
    const QString typeId = ToQString(type).toLower();
    const QString mimeType = QStringLiteral("application/x-%1-design").arg(typeId);
    const QString program = QCoreApplication::applicationFilePath();

    const QString iconFile = dataHome + QStringLiteral("/icons/hicolor/32x32/apps/%1.png").arg(typeId);
    QDir().mkpath(QFileInfo(iconFile).path());
    QFile::remove(iconFile);
    // A copy of a compiled-in file is read-only; the next start must be able to replace it.
    if (QFile::copy(IconPath(QStringLiteral("app.png")), iconFile))
        QFile::setPermissions(iconFile,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    const QString mimePackage =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"%1\">\n"
            "    <comment>%2</comment>\n"
            "    <icon name=\"%3\"/>\n"
            "    <glob pattern=\"*%4\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n")
            .arg(mimeType.toHtmlEscaped(), ToQString(type).toHtmlEscaped(), typeId.toHtmlEscaped(),
                 ToQString(ext).toHtmlEscaped());
    WriteFileSilently(dataHome + QStringLiteral("/mime/packages/%1.xml").arg(typeId), mimePackage.toUtf8());

    const QString desktopEntry = QStringLiteral(
                                     "[Desktop Entry]\n"
                                     "Type=Application\n"
                                     "Name=%1\n"
                                     "Exec=%2\n"
                                     "Icon=%3\n"
                                     "MimeType=%4;\n"
                                     "Terminal=false\n")
                                     .arg(ToQString(type), OpenCommand(program), typeId, mimeType);
    WriteFileSilently(dataHome + QStringLiteral("/applications/%1.desktop").arg(typeId),
                      desktopEntry.toUtf8());

    RefreshSilently(QStringLiteral("update-mime-database"), dataHome + QStringLiteral("/mime"));
    RefreshSilently(QStringLiteral("update-desktop-database"), dataHome + QStringLiteral("/applications"));
    return true;
}

QString CKorvandelApp::OpenCommand(const QString& programPath) {
    return QuotedExecArgument(programPath) + QStringLiteral(" %f");
}
