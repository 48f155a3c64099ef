#include "shell/QtUserInterface.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include "shell/ModalScope.h"
#include "shell/ProgressDlg.h"
#include "shell/QtText.h"

namespace {

QMessageBox::Icon IconOf(kv::MessageIcon icon) {
    switch (icon) {
        case kv::MessageIcon::Exclamation:
            return QMessageBox::Warning;
        case kv::MessageIcon::Information:
            return QMessageBox::Information;
        case kv::MessageIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

kv::MessageAnswer AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return kv::MessageAnswer::Yes;
        case QMessageBox::No:
            return kv::MessageAnswer::No;
        case QMessageBox::Cancel:
            return kv::MessageAnswer::Cancel;
        default:
            return kv::MessageAnswer::Ok;
    }
}

// A text may break its lines with "\r\n"; the box wants "\n" alone. A file name in it may hold bytes
// that are no characters.
QString DisplayText(const Text& text) {
    return kv::ToQString(kv::ForDisplay(text)).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The pattern "*.*" means every file there; on Linux it would miss the files without a dot.
QString NamePatterns(const QString& patterns) {
    QStringList converted;
    for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = pattern.trimmed();
        converted << (trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
    }
    return converted.join(QLatin1Char(' '));
}

QString WithoutPatternPart(const QString& description) {
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open > 0 && description.endsWith(QLatin1Char(')')))
        return description.left(open).trimmed();
    return description.trimmed();
}

// A name with a wildcard only chooses the folder the dialog opens in.
void ApplyInitialName(QFileDialog& dialog, const QString& initialName) {
    if (initialName.isEmpty())
        return;
    const QFileInfo info(initialName);
    const qsizetype slash = initialName.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        dialog.setDirectory(initialName.left(slash + 1));
    const QString name = info.fileName();
    if (!name.isEmpty() && !name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
        dialog.selectFile(name);
}

// Runs the dialog; what the user chose, nothing when they cancelled or chose nothing.
std::optional<Text> ChosenPath(QFileDialog& dialog) {
    int result = QDialog::Rejected;
    {
        const ModalScope scope;
        result = dialog.exec();
    }
    const QStringList chosen = dialog.selectedFiles();
    if (result != QDialog::Accepted || chosen.isEmpty() || chosen.first().isEmpty())
        return std::nullopt;
    return kv::FromQString(chosen.first());
}

// A file dialog of either kind; an open dialog only takes a file that exists.
std::optional<Text> AskFileName(const kv::FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), kv::ToQString(request.title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = QtUserInterface::NameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    QString suffix = kv::ToQString(request.defaultExtension);
    while (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    if (!suffix.isEmpty())
        dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    ApplyInitialName(dialog, kv::ToQString(request.initialName));
    return ChosenPath(dialog);
}

// How wide a window must be for the desktop to show its title whole. Desktops draw titles larger than
// the text of a window, and bold; beside the title sit the window's icon and its frame buttons, each
// about as wide as the bar is high.
int TitleBarWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    const QFontMetrics metrics(font);
    const int square = 2 * metrics.height();
    constexpr int kSquaresBesideTheTitle = 5;  // the icon, three frame buttons and the margins
    return metrics.horizontalAdvance(title) + kSquaresBesideTheTitle * square;
}

// A box no wider than its text would have the desktop cut its title short.
void KeepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    grid->addItem(
        new QSpacerItem(TitleBarWidth(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
        grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

QtUserInterface::~QtUserInterface() {
    while (waitCursors_ > 0) EndWaitCursor();
}

QString QtUserInterface::ApplicationName() {
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

QStringList QtUserInterface::NameFilters(const Text& filter) {
    const QStringList parts = kv::ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        filters << WithoutPatternPart(parts[i]) + QStringLiteral(" (") + NamePatterns(parts[i + 1]) +
                       QLatin1Char(')');
    }
    return filters;
}

kv::MessageAnswer QtUserInterface::ShowMessage(const Text& text, kv::MessageIcon icon,
                                               kv::MessageButtons buttons) {
    const bool question = buttons == kv::MessageButtons::YesNoCancel;
    QMessageBox box(IconOf(icon), ApplicationName(), DisplayText(text),
                    question ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel : QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
    box.setEscapeButton(question ? QMessageBox::Cancel : QMessageBox::Ok);
    KeepTitleWhole(box);
    // The box is answered with the ordinary pointer even while the program is busy.
    const bool busy = waitCursors_ > 0;
    if (busy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    int answer = QMessageBox::Cancel;
    {
        const ModalScope scope;
        answer = box.exec();
    }
    if (busy)
        QApplication::restoreOverrideCursor();
    return AnswerOf(answer);
}

std::optional<Text> QtUserInterface::AskSaveFileName(const kv::FileDialogRequest& request) {
    return AskFileName(request, QFileDialog::AcceptSave);
}

std::optional<Text> QtUserInterface::AskOpenFileName(const kv::FileDialogRequest& request) {
    return AskFileName(request, QFileDialog::AcceptOpen);
}

// The browser has no instruction text above its folders: nobody asks for one.
std::optional<Text> QtUserInterface::AskFolder(const Text& start) {
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString folder = kv::ToQString(start);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        dialog.setDirectory(folder);
    return ChosenPath(dialog);
}

void QtUserInterface::BeginWaitCursor() {
    ++waitCursors_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUserInterface::EndWaitCursor() {
    if (waitCursors_ == 0)
        return;
    --waitCursors_;
    QApplication::restoreOverrideCursor();
}

std::unique_ptr<kv::IProgress> QtUserInterface::CreateProgress() {
    return std::make_unique<CProgressDlg>();
}
