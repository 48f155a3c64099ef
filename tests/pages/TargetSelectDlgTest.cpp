// The target selection dialog: which files of its folder it lists, and the path it hands back.
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include "pages/TargetSelectDlg.h"
#include "shell/ComboBox.h"

namespace {

CComboBox* Files(CModalDialog& dialog) {
    return dialog.Control<CComboBox>(IDC_TARGET_FILES);
}

QStringList Items(CComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Opens the dialog on `path`, lets `work` act on it as the user would, and returns what DoModal
// answered.
int RunDialog(CTargetSelectDlg& dialog, const QString& path, const std::function<void(CModalDialog&)>& work) {
    dialog.SetPath(path.toStdU16String());
    const CModalDialog::ModalRunner previous = CModalDialog::SetModalRunner(work);
    const int result = dialog.DoModal();
    CModalDialog::SetModalRunner(previous);
    return result;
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
            listed = Items(Files(opened));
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
