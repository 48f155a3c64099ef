// The Qt host of the core: message boxes, the save-file dialog, the wait cursor and the progress window.
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "shell/ModalScope.h"
#include "shell/ProgressDlg.h"
#include "shell/QtUserInterface.h"
#include "support/ModalWidget.h"

Q_DECLARE_METATYPE(kv::MessageIcon)
Q_DECLARE_METATYPE(kv::MessageButtons)
Q_DECLARE_METATYPE(kv::MessageAnswer)

namespace {

using kv::test::TakesKeys;
using kv::test::WhenOpen;
using kv::test::WhenReady;

// What a message box looked like while it was open.
struct SeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    bool modalScopeActive = false;
};

// A file dialog sets itself up after it opened: it takes the keys and moves the focus into its
// file-name field. What the user types goes there only then.
bool FileNameFieldHasFocus(const QFileDialog& dialog) {
    const auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    return TakesKeys(dialog) && field && field->hasFocus();
}

// The file dialog shows `name` in its folder: it has read the folder, from which it completes what
// the user types.
bool Lists(const QFileDialog& dialog, const QString& name) {
    const auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    if (!list)
        return false;
    const QAbstractItemModel* model = list->model();
    const QModelIndex folder = list->rootIndex();
    for (int row = 0; row < model->rowCount(folder); ++row) {
        if (model->index(row, 0, folder).data().toString() == name)
            return true;
    }
    return false;
}

// Keys as the keyboard sends them: to the dialog's window, which hands them to its focus field or to
// a list of completions that popped up over it.
void Type(QWidget& dialog, const QString& text) {
    for (const QChar character : text) QTest::keyClick(dialog.windowHandle(), character.toLatin1());
}

void Press(QWidget& dialog, Qt::Key key) {
    QTest::keyClick(dialog.windowHandle(), key);
}

}  // namespace

class QtUserInterfaceTest : public QObject {
    Q_OBJECT

private slots:
    void theCaptionIsTheProgramFileName() {
        QCOMPARE(QtUserInterface::ApplicationName(), QStringLiteral("gui_QtUserInterfaceTest"));
    }

    void messageBoxes_data() {
        QTest::addColumn<kv::MessageIcon>("icon");
        QTest::addColumn<kv::MessageButtons>("buttons");
        QTest::addColumn<int>("click");
        QTest::addColumn<int>("expectedIcon");
        QTest::addColumn<int>("buttonCount");
        QTest::addColumn<kv::MessageAnswer>("answer");
        using kv::MessageAnswer;
        using kv::MessageButtons;
        using kv::MessageIcon;
        // A note has the one button OK, whatever closes it; a question has no icon and three buttons.
        const auto note = [](const char* name, MessageIcon icon, QMessageBox::Icon shown, int click) {
            QTest::newRow(name) << icon << MessageButtons::Ok << click << int(shown) << 1
                                << MessageAnswer::Ok;
        };
        const auto question = [](const char* name, int click, MessageAnswer answer) {
            QTest::newRow(name) << MessageIcon::None << MessageButtons::YesNoCancel << click
                                << int(QMessageBox::NoIcon) << 3 << answer;
        };
        note("error", MessageIcon::Exclamation, QMessageBox::Warning, QMessageBox::Ok);
        note("note", MessageIcon::Information, QMessageBox::Information, QMessageBox::Ok);
        note("note closed with Escape", MessageIcon::Information, QMessageBox::Information,
             QMessageBox::Escape);
        question("question answered yes", QMessageBox::Yes, MessageAnswer::Yes);
        question("question answered no", QMessageBox::No, MessageAnswer::No);
        question("question cancelled", QMessageBox::Cancel, MessageAnswer::Cancel);
        question("question closed with Escape", QMessageBox::Escape, MessageAnswer::Cancel);
    }
    void messageBoxes() {
        QFETCH(kv::MessageIcon, icon);
        QFETCH(kv::MessageButtons, buttons);
        QFETCH(int, click);
        QFETCH(int, expectedIcon);
        QFETCH(int, buttonCount);
        QFETCH(kv::MessageAnswer, answer);
        QtUserInterface host;
        SeenBox seen;
        WhenOpen<QMessageBox>([&seen, click](QMessageBox& box) {
            seen.caption = box.windowTitle();
            seen.text = box.text();
            seen.icon = box.icon();
            seen.buttons.clear();
            for (QAbstractButton* button : box.buttons()) seen.buttons << box.standardButton(button);
            seen.modalScopeActive = ModalScope::IsActive();
            if (click == QMessageBox::Escape)
                Press(box, Qt::Key_Escape);
            else
                box.button(static_cast<QMessageBox::StandardButton>(click))->click();
        });
        QCOMPARE(host.ShowMessage(u"First line\nsecond line", icon, buttons), answer);
        QCOMPARE(seen.caption, QStringLiteral("gui_QtUserInterfaceTest"));
        QCOMPARE(seen.text, QStringLiteral("First line\nsecond line"));
        QCOMPARE(int(seen.icon), expectedIcon);
        QCOMPARE(seen.buttons.size(), buttonCount);
        QVERIFY(seen.modalScopeActive);
        QVERIFY(!ModalScope::IsActive());
    }

    // A file name that is not UTF-8 carries a byte that is no character; it shows as the mark.
    void windowsLineBreaksAreShownAsLinesAndStrayBytesAsMarks() {
        QtUserInterface host;
        QString text;
        WhenOpen<QMessageBox>([&text](QMessageBox& box) {
            text = box.text();
            box.button(QMessageBox::Ok)->click();
        });
        host.ShowMessage(u"a\r\nb <b>c</b> m\xDCFCll", kv::MessageIcon::Exclamation, kv::MessageButtons::Ok);
        QCOMPARE(text, QString::fromStdU16String(u"a\nb <b>c</b> m\uFFFDll"));
    }

    // The desktop draws the title bold and larger than a window's text, beside the window's icon and
    // its three frame buttons, each a square as high as the bar: a box as narrow as its short text
    // would have the title cut short.
    void aMessageBoxIsWideEnoughForItsTitle() {
        QtUserInterface host;
        int width = 0;
        QString title;
        WhenOpen<QMessageBox>([&](QMessageBox& box) {
            width = box.width();
            title = box.windowTitle();
            box.button(QMessageBox::Ok)->click();
        });
        host.ShowMessage(u"x", kv::MessageIcon::None, kv::MessageButtons::Ok);
        QFont titleFont = QApplication::font();
        titleFont.setBold(true);
        const QFontMetrics metrics(titleFont);
        const int barHeight = 2 * metrics.height();
        QVERIFY2(width >= metrics.horizontalAdvance(title) + 4 * barHeight,
                 qPrintable(QStringLiteral("%1 pixels wide").arg(width)));
    }

    void fileFiltersBecomeNameFilters() {
        QCOMPARE(QtUserInterface::NameFilters(u"Korvandel files (*.kvd)|*.kvd|All Files (*.*)|*.*|"),
                 QStringList({QStringLiteral("Korvandel files (*.kvd)"), QStringLiteral("All Files (*)")}));
        QCOMPARE(QtUserInterface::NameFilters(u"Sources|*.c;*.h|"),
                 QStringList({QStringLiteral("Sources (*.c *.h)")}));
        QVERIFY(QtUserInterface::NameFilters(u"").isEmpty());
    }

    void saveDialogStartsWhereAskedAndAddsTheExtension() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QtUserInterface host;
        kv::FileDialogRequest request;
        request.title = u"Save As";
        request.defaultExtension = u".kvd";
        request.initialName = (folder.path() + QStringLiteral("/*.kvd")).toStdU16String();
        request.filter = u"Korvandel files (*.kvd)|*.kvd|All Files (*.*)|*.*|";
        QString title;
        QString directory;
        QString suffix;
        WhenReady<QFileDialog>(FileNameFieldHasFocus, [&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            directory = dialog.directory().absolutePath();
            suffix = dialog.defaultSuffix();
            Type(dialog, QStringLiteral("pump"));
            Press(dialog, Qt::Key_Return);
        });
        const std::optional<Text> chosen = host.AskSaveFileName(request);
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdU16String(*chosen), folder.path() + QStringLiteral("/pump.kvd"));
        QCOMPARE(title, QStringLiteral("Save As"));
        QCOMPARE(directory, QDir(folder.path()).absolutePath());
        QCOMPARE(suffix, QStringLiteral("kvd"));
    }

    void aCancelledSaveDialogChoosesNothing() {
        QtUserInterface host;
        WhenReady<QFileDialog>(FileNameFieldHasFocus,
                               [](QFileDialog& dialog) { Press(dialog, Qt::Key_Escape); });
        QVERIFY(!host.AskSaveFileName(kv::FileDialogRequest{}));
    }

    void theFolderBrowserStartsAtTheFolderAndHandsBackTheChoice() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("designs")));
        const QString designs = folder.path() + QStringLiteral("/designs");
        QtUserInterface host;
        QString directory;
        bool foldersOnly = false;
        bool modalScopeActive = false;
        const auto showsDesigns = [](const QFileDialog& dialog) {
            return FileNameFieldHasFocus(dialog) && Lists(dialog, QStringLiteral("designs"));
        };
        WhenReady<QFileDialog>(showsDesigns, [&](QFileDialog& dialog) {
            directory = dialog.directory().absolutePath();
            foldersOnly = dialog.fileMode() == QFileDialog::Directory;
            modalScopeActive = ModalScope::IsActive();
            Type(dialog, QStringLiteral("designs"));
            Press(dialog, Qt::Key_Return);
        });
        const std::optional<Text> chosen = host.AskFolder(folder.path().toStdU16String());
        QVERIFY(chosen);
        QCOMPARE(QString::fromStdU16String(*chosen), designs);
        QCOMPARE(directory, QDir(folder.path()).absolutePath());
        QVERIFY(foldersOnly);
        QVERIFY(modalScopeActive);
    }

    void aCancelledFolderBrowserChoosesNothing() {
        QtUserInterface host;
        WhenReady<QFileDialog>(FileNameFieldHasFocus,
                               [](QFileDialog& dialog) { Press(dialog, Qt::Key_Escape); });
        QVERIFY(!host.AskFolder(u"/no/such/folder"));
    }

    void theWaitCursorNests() {
        QtUserInterface host;
        host.BeginWaitCursor();
        host.BeginWaitCursor();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        host.EndWaitCursor();
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        host.EndWaitCursor();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        host.EndWaitCursor();
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void aMessageWhileBusyShowsTheOrdinaryPointer() {
        QtUserInterface host;
        kv::IUserInterface* previous = kv::SetUserInterface(&host);
        Qt::CursorShape shape = Qt::WaitCursor;
        WhenOpen<QMessageBox>([&shape](QMessageBox& box) {
            shape = QApplication::overrideCursor()->shape();
            box.button(QMessageBox::Ok)->click();
        });
        {
            const kv::WaitCursor busy;
            kv::ShowMessage(u"busy");
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        kv::SetUserInterface(previous);
        QCOMPARE(shape, Qt::ArrowCursor);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void theProgressWindowIsOursAndNotYetOpen() {
        QtUserInterface host;
        const std::unique_ptr<kv::IProgress> progress = host.CreateProgress();
        auto* dialog = dynamic_cast<CProgressDlg*>(progress.get());
        QVERIFY(dialog);
        QVERIFY(!dialog->IsOpen());
        QVERIFY(!dialog->isVisible());
    }
};

QTEST_MAIN(QtUserInterfaceTest)
#include "QtUserInterfaceTest.moc"
