// The folder picker: what the browser hands back becomes a folder with a trailing separator; a
// cancelled or empty answer keeps the preset folder.
#include <QtTest>
#include <optional>

#include "res/DialogTemplates.h"
#include "shell/DirectoryDlg.h"
#include "support/RecordingHost.h"

Q_DECLARE_METATYPE(std::optional<QString>)

class DirectoryDlgTest : public QObject {
    Q_OBJECT

private slots:
    void browse_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("path");
        const QString preset = QStringLiteral("/home/u/preset/");
        QTest::newRow("a folder gets its separator")
            << std::optional<QString>(QStringLiteral("/home/u/designs")) << int(IDOK)
            << QStringLiteral("/home/u/designs/");
        QTest::newRow("the root keeps its one separator")
            << std::optional<QString>(QStringLiteral("/")) << int(IDOK) << QStringLiteral("/");
        QTest::newRow("a separator is not doubled")
            << std::optional<QString>(QStringLiteral("/x/")) << int(IDOK) << QStringLiteral("/x/");
        QTest::newRow("cancel keeps the preset") << std::optional<QString>() << int(IDCANCEL) << preset;
        QTest::newRow("no folder keeps the preset")
            << std::optional<QString>(QString()) << int(IDCANCEL) << preset;
    }
    void browse() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(int, result);
        QFETCH(QString, path);
        kv::test::RecordingHost host;
        host.folders.push_back(answer ? std::optional<Text>(answer->toStdU16String()) : std::nullopt);
        CDirectoryDlg picker;
        picker.SetPath(u"/home/u/preset/");
        QCOMPARE(picker.Browse(), result);
        QCOMPARE(QString::fromStdU16String(picker.GetPath()), path);
        QCOMPARE(host.folderStarts, std::vector<Text>{u"/home/u/preset/"});
    }

    void aSecondBrowseStartsAtTheFirstChoice() {
        kv::test::RecordingHost host;
        host.folders = {Text(u"/a/b"), std::nullopt};
        CDirectoryDlg picker;
        QCOMPARE(picker.Browse(), int(IDOK));
        QCOMPARE(picker.Browse(), int(IDCANCEL));
        QCOMPARE(host.folderStarts, (std::vector<Text>{u"", u"/a/b/"}));
        QCOMPARE(picker.GetPath(), Text(u"/a/b/"));
    }
};

QTEST_MAIN(DirectoryDlgTest)
#include "DirectoryDlgTest.moc"
