#include <signal.h>
#include <sys/stat.h>

#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <iterator>
#include <string>

#include "pages/StateDocDlg.h"
#include "res/DialogTemplates.h"
#include "res/Strings.h"
#include "shell/AboutDlg.h"
#include "shell/Icons.h"
#include "shell/KorvandelApp.h"
#include "shell/KorvandelDlg.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowTesting.h"
#include "support/RecordingHost.h"
#include "support/ScratchDir.h"
#include "target/Method.h"
#include "target/Options.h"

namespace {

QString ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

const char* const kExample = KV_SOURCE_DIR "/examples/TrafficLight.kvd";

}  // namespace

class KorvandelAppTest : public QObject {
    Q_OBJECT

private:
    QString ConfigFile() const { return home_.filePath("config/Korvandel/Korvandel.ini"); }
    QString DataFile(const QString& name) const { return home_.filePath("data/" + name); }
    QString ScratchFile(const QString& name) const { return home_.filePath(name); }

    // Starts the program with the arguments, checks the start with `check`, then closes and ends it.
    template <class Check>
    void StartAndEnd(const QStringList& arguments, Check check) {
        CKorvandelApp app(QStringList{QStringLiteral("korvandel")} + arguments);
        app.InitInstance();
        CKorvandelDlg* window = app.GetMainWnd();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        check(*window);
        QVERIFY(window->close());
        app.ExitInstance();
        QVERIFY(!app.GetMainWnd());
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.filePath("home").toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
        qputenv("XDG_DATA_HOME", home_.filePath("data").toUtf8());
        // The desktop's cache refreshers would run in the background, racing the checks below.
        qputenv("PATH", home_.filePath("no-tools").toUtf8());
    }

    void init() { QFile::remove(ConfigFile()); }

    void startingWithoutADesign() {
        kv::test::RecordingHost host;
        StartAndEnd({}, [&](CKorvandelDlg& window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("Korvandel"));
            QVERIFY(!window.GetDoc()->HasTarget());
            QVERIFY(window.GetDoc()->GetObjectList().IsEmpty());
            QCOMPARE(window.GetSelectedObject(), window.GetDoc());
            QVERIFY(window.Tree()->topLevelItem(0)->isExpanded());
        });
        QVERIFY(host.messages.empty());
    }

    void startingWithTheExampleDesign() {
        kv::test::RecordingHost host;
        StartAndEnd({QString::fromUtf8(kExample)}, [&](CKorvandelDlg& window) {
            QCOMPARE(window.windowTitle(), QStringLiteral("TrafficLight.kvd - Korvandel"));
            QCOMPARE(window.GetDoc()->GetObjectList().GetCount(), 12);
            QCOMPARE(window.Tree()->topLevelItem(0)->childCount(), 12);
        });
        QVERIFY(host.messages.empty());
    }

    // The program's icon is the application's: a dialog or a message box shows it as much as the main
    // window.
    void everyWindowShowsTheProgramsIcon() {
        kv::test::RecordingHost host;
        const QImage programIcon = QIcon(IconPath(QStringLiteral("app.png"))).pixmap(32).toImage();
        StartAndEnd({}, [&](CKorvandelDlg& window) {
            CAboutDlg about;
            QMessageBox box;
            for (const QWidget* shown :
                 {static_cast<QWidget*>(&window), static_cast<QWidget*>(&about), static_cast<QWidget*>(&box)})
                QCOMPARE(shown->windowIcon().pixmap(32).toImage(), programIcon);
        });
    }

    void theOptionsAreSavedAtEveryExit() {
        kv::test::RecordingHost host;
        QVERIFY(!QFile::exists(ConfigFile()));
        StartAndEnd({}, [](CKorvandelDlg&) {});
        QVERIFY(ReadAll(ConfigFile()).contains(QStringLiteral("ColumnWidthCondition=150")));
    }

    void theOptionsAreLoadedAtStart() {
        kv::test::RecordingHost host;
        QDir().mkpath(home_.filePath("config/Korvandel"));
        WriteAll(ConfigFile(), "[Layout]\nColumnWidthCondition=222\n");
        StartAndEnd({}, [](CKorvandelDlg&) { QCOMPARE(GetOptions().GetColumnWidthCondition(), 222); });
        GetOptions().SetColumnWidthCondition(COptions::kDefaultColumnWidthCondition);
    }

    void aDesignThatCannotBeLoadedLeavesAnEmptyDesign_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pipe");
        QTest::newRow("missing") << "missing.kvd" << QByteArray() << false;
        QTest::newRow("another tag") << "other.kvd" << QByteArray("\xFF\xFE\xFF\x03O\0t\0h\0", 10) << false;
        // The product word as tag, then the data ends inside the target description.
        QTest::newRow("damaged") << "damaged in folder.kvd"
                                 << QByteArray("\xFF\xFE\xFF\x09K\0o\0r\0v\0a\0n\0d\0e\0l\0\x01\0", 24)
                                 << false;
        // Nobody writes to the pipe: a program that read it would wait before any window appeared.
        QTest::newRow("named pipe") << "pipe.kvd" << QByteArray() << true;
    }
    void aDesignThatCannotBeLoadedLeavesAnEmptyDesign() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pipe);
        const QString path = ScratchFile(name);
        if (pipe)
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        if (!bytes.isEmpty())
            WriteAll(path, bytes);
        kv::test::RecordingHost host;
        StartAndEnd({path}, [&](CKorvandelDlg& window) {
            CStateDoc* doc = window.GetDoc();
            QVERIFY(!doc->HasTarget());
            QVERIFY(doc->GetObjectList().IsEmpty());
            QVERIFY(doc->GetPath().empty());
            QVERIFY(!doc->IsModified());
            QCOMPARE(window.windowTitle(), QStringLiteral("Korvandel"));
        });
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdU16String(host.messages[0].text),
                 QStringLiteral("Error when loading file %1.").arg(path));
        QVERIFY(host.messages[0].icon == kv::MessageIcon::Exclamation);
    }

    // The design's path is the whole path from the root, however the user named the file; the bytes of
    // its name stay as they are (the Latin-1 byte 0xFC is no UTF-8).
    void aRelativePathBecomesTheWholePath_data() {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("whole");
        QTest::newRow("in a folder") << QByteArray("designs/light.kvd") << QByteArray("/designs/light.kvd");
        QTest::newRow("dots of this folder")
            << QByteArray("./designs/./light.kvd") << QByteArray("/designs/light.kvd");
        QTest::newRow("doubled slashes")
            << QByteArray("designs//light.kvd") << QByteArray("/designs/light.kvd");
        QTest::newRow("the folder above stays")
            << QByteArray("designs/../designs/light.kvd") << QByteArray("/designs/../designs/light.kvd");
        QTest::newRow("any bytes") << QByteArray("designs/m\xFCll.kvd") << QByteArray("/designs/m\xFCll.kvd");
    }
    void aRelativePathBecomesTheWholePath() {
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, whole);
        const QByteArray current = QFile::encodeName(home_.filePath(QStringLiteral("start")));
        const std::filesystem::path designs = (current + "/designs").toStdString();
        std::filesystem::create_directories(designs);
        const auto removal = qScopeGuard([&designs] { std::filesystem::remove_all(designs); });
        kv::test::WriteBytes((current + whole).toStdString(), kv::test::ReadBytes(kExample));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(QFile::decodeName(current)));
        const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
        const QByteArray folder = QByteArray::fromStdString(std::filesystem::current_path().string());

        const char* argv[] = {"korvandel", argument.constData()};
        kv::test::RecordingHost host;
        StartAndEnd(CKorvandelApp::CommandLine(2, argv).mid(1), [&](CKorvandelDlg& window) {
            QCOMPARE(window.GetDoc()->GetObjectList().GetCount(), 12);
            QCOMPARE(QByteArray::fromStdString(kv::EncodeFileName(window.GetDoc()->GetPath())),
                     folder + whole);
        });
        QVERIFY(host.messages.empty());
    }

    // A Linux file name is bytes: the name holds the Latin-1 byte 0xFC, which is no UTF-8.
    void aDesignNamedInAnyBytesOpensAndSavesUnderItsName() {
        const QByteArray folder = QFile::encodeName(home_.filePath(QStringLiteral("latin1")));
        QVERIFY(QDir().mkpath(QFile::decodeName(folder)));
        const QByteArray name = folder + "/m\xFCll.kvd";
        const std::filesystem::path files = folder.toStdString();
        // The toolkit cannot remove a name that is no UTF-8 itself, nor write to it.
        const auto removal = qScopeGuard([&files] { std::filesystem::remove_all(files); });
        const std::string design = kv::test::ReadBytes(kExample);
        kv::test::WriteBytes(name.toStdString(), design);

        const char* argv[] = {name.constData()};
        kv::test::RecordingHost host;
        StartAndEnd(CKorvandelApp::CommandLine(1, argv), [&](CKorvandelDlg& window) {
            QCOMPARE(window.windowTitle(), QString::fromStdU16String(u"m\uFFFDll.kvd - Korvandel"));
            CStateDoc* doc = window.GetDoc();
            QCOMPARE(doc->GetObjectList().GetCount(), 12);
            kv::test::WriteBytes(name.toStdString(), "overwritten");
            QVERIFY(doc->Save(doc->GetPath()));
        });
        QVERIFY(host.messages.empty());
        QCOMPARE(kv::test::ReadBytes(name.toStdString()), design);
        QCOMPARE(std::distance(std::filesystem::directory_iterator(files), {}), 1);
    }

    // Past the user's limit on file sizes a save fails as any other does: reported, with the design
    // still open and modified, its file as it was and nothing left beside it.
    void aSaveBeyondTheFileSizeLimitIsReported() {
        const QString folder = ScratchFile(QStringLiteral("limited"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/design.kvd");
        const std::string design = kv::test::ReadBytes(kExample);
        kv::test::WriteBytes(path.toStdString(), design);
        // As the process would be started by anyone: the signal ends it unless the program says otherwise.
        const sighandler_t previous = ::signal(SIGXFSZ, SIG_DFL);
        const auto restore = qScopeGuard([previous] { ::signal(SIGXFSZ, previous); });
        kv::test::RecordingHost host;
        StartAndEnd({path}, [&](CKorvandelDlg& window) {
            struct sigaction started {};
            QCOMPARE(sigaction(SIGXFSZ, nullptr, &started), 0);
            // Otherwise the save below would end this test program.
            QVERIFY(started.sa_handler == SIG_IGN);
            QCoreApplication::sendPostedEvents(&window);
            auto* console = dynamic_cast<CStateDocDlg*>(window.CurrentPage());
            QVERIFY(console);
            QTest::keyClicks(console->Control<QPlainTextEdit>(IDC_COMMENT), QStringLiteral("x"));
            {
                const kv::test::FileSizeLimit limit(design.size() / 2,
                                                    kv::test::FileSizeLimit::Signal::AsTheProcessHasIt);
                QTest::mouseClick(console->GetDlgItem(IDC_SAVE_TO_FILE), Qt::LeftButton);
            }
            QCOMPARE(host.messages.size(), size_t(1));
            QCOMPARE(QString::fromStdU16String(host.messages[0].text),
                     QStringLiteral("An error occurred while writing %1.").arg(path));
            QVERIFY(window.GetDoc()->IsModified());
            QCOMPARE(QString::fromStdU16String(window.GetDoc()->GetPath()), path);
            QCOMPARE(window.windowTitle(), QStringLiteral("design.kvd* - Korvandel"));
            host.answers.push_back(kv::MessageAnswer::No);
        });
        QCOMPARE(kv::test::ReadBytes(path.toStdString()), design);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("design.kvd")});
    }

    // Closing the program is one action of the user: a page that holds what is not a number says so
    // once, while its window is still there, and not again when the program ends.
    void aPageIsWrittenBackOnceWhenTheProgramEnds() {
        kv::test::RecordingHost host;
        CKorvandelApp app({QStringLiteral("korvandel")});
        app.InitInstance();
        CKorvandelDlg* window = app.GetMainWnd();
        window->SetPageFactory(&kv::test::MakeStandInNumberPage);
        size_t messagesBeforeTheEnd = 0;
        QTimer::singleShot(0, window, [&] {
            if (auto* page = dynamic_cast<kv::test::StandInNumberPage*>(window->CurrentPage()))
                page->NumberEdit()->setText(QStringLiteral("12x"));
            window->close();
            messagesBeforeTheEnd = host.messages.size();
            QCoreApplication::exit(0);
        });
        QApplication::exec();
        QVERIFY(!window->isVisible());
        app.ExitInstance();
        QCOMPARE(messagesBeforeTheEnd, size_t(1));
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(host.messages[0].text, LoadText(IDS_ENTER_INTEGER));
    }

    void onlyTheFirstArgumentIsLoaded() {
        kv::test::RecordingHost host;
        StartAndEnd({ScratchFile("first.kvd"), ScratchFile("second.kvd")}, [](CKorvandelDlg&) {});
        QCOMPARE(host.messages.size(), size_t(1));
        QVERIFY(QString::fromStdU16String(host.messages[0].text).contains(QStringLiteral("first.kvd")));
    }

    void registeringTheFileType_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("glob");
        QTest::newRow("as started") << ".kvd"
                                    << "Korvandel"
                                    << "*.kvd";
        QTest::newRow("without the dot") << "kvd"
                                         << "Korvandel"
                                         << "*.kvd";
        QTest::newRow("blanks around and inside") << " . k v d "
                                                  << " Korv andel "
                                                  << "*.kvd";
        QTest::newRow("dots only") << "..."
                                   << "Korvandel"
                                   << "*.";
    }
    void registeringTheFileType() {
        QFETCH(QString, extension);
        QFETCH(QString, typeName);
        QFETCH(QString, glob);
        QDir(home_.filePath("data")).removeRecursively();
        CKorvandelApp app({QStringLiteral("korvandel")});
        QVERIFY(app.RegisterFileType(extension.toStdU16String(), typeName.toStdU16String()));

        const QString package = ReadAll(DataFile("mime/packages/korvandel.xml"));
        QVERIFY(package.contains(QStringLiteral("<mime-type type=\"application/x-korvandel-design\">")));
        QVERIFY(package.contains(QStringLiteral("<glob pattern=\"%1\"/>").arg(glob)));
        const QString entry = ReadAll(DataFile("applications/korvandel.desktop"));
        QVERIFY(entry.contains(
            QStringLiteral("\nExec=\"%1\" %f\n").arg(QCoreApplication::applicationFilePath())));
        QVERIFY(entry.contains(QStringLiteral("\nMimeType=application/x-korvandel-design;\n")));
        QVERIFY(QFile::exists(DataFile("icons/hicolor/32x32/apps/korvandel.png")));
    }

    // The base-directory rules ignore a relative path: the files go below the home folder, not into
    // whatever folder the program was started in.
    void aRelativeDataFolderIsIgnored() {
        const QString previousFolder = QDir::currentPath();
        QVERIFY(QDir().mkpath(home_.filePath("started-in")));
        QVERIFY(QDir::setCurrent(home_.filePath("started-in")));
        const auto back = qScopeGuard([&previousFolder] { QDir::setCurrent(previousFolder); });
        const kv::test::ScopedEnv home("HOME", home_.filePath("home").toStdString());
        const kv::test::ScopedEnv data("XDG_DATA_HOME", "relative-data");

        CKorvandelApp app({QStringLiteral("korvandel")});
        QVERIFY(app.RegisterFileType(u".kvd", u"Korvandel"));
        QVERIFY(QFile::exists(home_.filePath("home/.local/share/mime/packages/korvandel.xml")));
        QVERIFY(!QDir(home_.filePath("started-in")).exists("relative-data"));
    }

    void anEmptyExtensionOrTypeRegistersNothing_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("typeName");
        QTest::newRow("blank extension") << "   "
                                         << "X";
        QTest::newRow("blank type") << "kvd"
                                    << "  ";
    }
    void anEmptyExtensionOrTypeRegistersNothing() {
        QFETCH(QString, extension);
        QFETCH(QString, typeName);
        QDir(home_.filePath("data")).removeRecursively();
        CKorvandelApp app({QStringLiteral("korvandel")});
        QVERIFY(!app.RegisterFileType(extension.toStdU16String(), typeName.toStdU16String()));
        QVERIFY(!QDir(home_.filePath("data")).exists());
    }

    void theOpenCommandQuotesTheProgram_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("command");
        QTest::newRow("plain") << "/usr/bin/korvandel"
                               << "\"/usr/bin/korvandel\" %f";
        QTest::newRow("blanks") << "/opt/my tools/korvandel"
                                << "\"/opt/my tools/korvandel\" %f";
        QTest::newRow("quote and dollar") << "/a/\"q\"$x"
                                          << "\"/a/\\\\\"q\\\\\"\\\\$x\" %f";
        QTest::newRow("backslash") << "/a\\b"
                                   << "\"/a\\\\\\\\b\" %f";
        QTest::newRow("percent") << "/50%/k"
                                 << "\"/50%%/k\" %f";
    }
    void theOpenCommandQuotesTheProgram() {
        QFETCH(QString, program);
        QFETCH(QString, command);
        QCOMPARE(CKorvandelApp::OpenCommand(program), command);
    }

private:
    QTemporaryDir home_;
};

QTEST_MAIN(KorvandelAppTest)
#include "KorvandelAppTest.moc"
