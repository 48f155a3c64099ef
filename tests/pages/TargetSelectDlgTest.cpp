// The target selection dialog: which files of its folder it lists, and the path it hands back.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "pages/TargetSelectDlg.h"
#include "platform/Text.h"
#include "shell/ComboBox.h"
#include "support/ModalScript.h"
#include "support/PageDriver.h"

namespace {

using kv::test::Entries;
using kv::test::ModalScript;
using kv::test::PressOk;

CComboBox* Files(CModalDialog& dialog) {
    return dialog.Control<CComboBox>(IDC_TARGET_FILES);
}

// Opens the dialog on `path`, lets `work` act on it as the user would, and returns what DoModal
// answered.
int RunDialog(CTargetSelectDlg& dialog, const QString& path, const ModalScript::Step& work) {
    dialog.SetPath(path.toStdU16String());
    const ModalScript script{work};
    return dialog.DoModal();
}

void Choose(CModalDialog& dialog, const QString& name) {
    CComboBox* files = Files(dialog);
    files->SetCurSel(files->findText(name));
    dialog.Control<QPushButton>(IDOK)->click();
}

}  // namespace

class TargetSelectDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        for (const char* name :
             {"b.kvtlib", "a.KVTLIB", "Read only.kvtlib", "c.txt", ".hidden.kvtlib", "kvtlib"}) {
            QFile file(folder_.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QFile::setPermissions(folder_.filePath(QStringLiteral("Read only.kvtlib")), QFile::ReadOwner);
        QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("d.kvtlib")));
        QVERIFY(QFile::link(folder_.filePath(QStringLiteral("d.kvtlib")),
                            folder_.filePath(QStringLiteral("e.kvtlib"))));
    }

    // Library files of any case of letters, read-only ones too; not other files, folders or hidden
    // files. Sorted, nothing chosen yet.
    void listsTheLibraryFilesOfTheFolder() {
        CTargetSelectDlg dialog;
        QStringList listed;
        int selected = 0;
        RunDialog(dialog, folder_.path() + QLatin1Char('/'), [&](CModalDialog& opened) {
            listed = Entries(Files(opened));
            selected = Files(opened)->GetCurSel();
            opened.OnCancel();
        });
        QCOMPARE(listed, QStringList({"a.KVTLIB", "b.kvtlib", "Read only.kvtlib"}));
        QCOMPARE(selected, -1);
    }

    void okHandsBackTheChosenFile_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("name");
        QTest::newRow("a file") << "b.kvtlib"
                                << "b.kvtlib";
        QTest::newRow("nothing chosen") << ""
                                        << "";
    }
    void okHandsBackTheChosenFile() {
        QFETCH(QString, choice);
        QFETCH(QString, name);
        CTargetSelectDlg dialog;
        const int result = RunDialog(dialog, folder_.path() + QLatin1Char('/'),
                                     [&](CModalDialog& opened) { Choose(opened, choice); });
        QCOMPARE(result, int(IDOK));
        QCOMPARE(QString::fromStdU16String(dialog.GetPath()), folder_.path() + QLatin1Char('/') + name);
    }

    // A path without any "/" stands for the current folder and gives "/" and the name.
    void aPathWithoutAFolderGivesTheNameAfterASlash() {
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder_.path()));
        CTargetSelectDlg dialog;
        RunDialog(dialog, QString(),
                  [](CModalDialog& opened) { Choose(opened, QStringLiteral("a.KVTLIB")); });
        QDir::setCurrent(previous);
        QCOMPARE(QString::fromStdU16String(dialog.GetPath()), QStringLiteral("/a.KVTLIB"));
    }

    void cancelLeavesThePath() {
        CTargetSelectDlg dialog;
        const QString folder = folder_.path() + QLatin1Char('/');
        const int result = RunDialog(dialog, folder, [](CModalDialog& opened) {
            Files(opened)->SetCurSel(0);
            opened.Control<QPushButton>(IDCANCEL)->click();
        });
        QCOMPARE(result, int(IDCANCEL));
        QCOMPARE(QString::fromStdU16String(dialog.GetPath()), folder);
    }

    // Folder and file names are bytes; the Latin-1 bytes 0xFC and 0xE9 are no UTF-8.
    void namesInAnyBytesComeBackAsTheyAre() {
        const std::string folder = QFile::encodeName(folder_.path()).toStdString() + "/m\xFCll/";
        const std::string file = folder + "Caf\xE9.kvtlib";
        std::filesystem::create_directory(folder);
        std::ofstream(file, std::ios::binary).put('x');
        const auto removal = qScopeGuard([&folder] { std::filesystem::remove_all(folder); });
        CTargetSelectDlg dialog;
        int count = 0;
        dialog.SetPath(kv::DecodeFileName(folder));
        const ModalScript script{[&](CModalDialog& opened) {
            count = Files(opened)->count();
            Files(opened)->SetCurSel(0);
            PressOk(opened);
        }};
        dialog.DoModal();
        QCOMPARE(count, 1);
        QCOMPARE(kv::EncodeFileName(dialog.GetPath()), file);
    }

    void aMissingFolderListsNothing() {
        CTargetSelectDlg dialog;
        int count = -1;
        RunDialog(dialog, folder_.filePath(QStringLiteral("missing/")), [&](CModalDialog& opened) {
            count = Files(opened)->count();
            opened.OnCancel();
        });
        QCOMPARE(count, 0);
    }

private:
    QTemporaryDir folder_;
};

QTEST_MAIN(TargetSelectDlgTest)
#include "TargetSelectDlgTest.moc"
