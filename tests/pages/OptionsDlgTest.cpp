// The Options page: what a visit shows and writes back, the folder picker, the firmware revision
// query over a port that the profile store maps to a simulated target, and the run control taking a
// changed interface at its next operation.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "model/StateDoc.h"
#include "pages/OptionsDlg.h"
#include "stateprog/Run.h"
#include "support/RecordingHost.h"
#include "support/ScopedTargetInterface.h"
#include "support/ScratchDir.h"
#include "support/SimulatedTarget.h"
#include "support/TargetNumbers.h"
#include "target/Options.h"

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(kv::MessageIcon)

namespace {

// The simulated target answers at once; only a silenced one makes the query wait out its tries.
constexpr kv::LinkTiming kQueryTiming{.tries = 2, .replyTimeout = 200ms};

// How many descriptors of this process are open on the device.
int OpenDescriptorsOf(const std::string& device) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == device)
            ++count;
    }
    return count;
}

// Also notes, at every message, how many descriptors are open on the watched device.
class PortWatchingHost : public kv::test::RecordingHost {
public:
    explicit PortWatchingHost(std::string device) : device_(std::move(device)) {}
    kv::MessageAnswer ShowMessage(const Text& text, kv::MessageIcon icon,
                                  kv::MessageButtons buttons) override {
        openAtMessage.push_back(OpenDescriptorsOf(device_));
        return RecordingHost::ShowMessage(text, icon, buttons);
    }
    std::vector<int> openAtMessage;

private:
    std::string device_;
};

QComboBox* Interfaces(COptionsDlg& page) {
    return page.Control<QComboBox>(IDC_TARGET_INTERFACE);
}
QLineEdit* Directory(COptionsDlg& page) {
    return page.Control<QLineEdit>(IDC_DOCUMENT_DIRECTORY);
}

}  // namespace

class OptionsDlgTest : public QObject {
    Q_OBJECT

private slots:
    // COM3 is the simulated target's line, COM2 a device that does not exist.
    void init() {
        store_ = std::make_unique<kv::test::ScratchProfileStore>();
        target_ = std::make_unique<kv::test::SimulatedTarget>();
        store_->WriteStore("[Ports]\nCOM2=/nonexistent/tty\nCOM3=" + target_->DevicePath() + "\n");
        mainWindow_ = std::make_unique<QWidget>();
        page_ = std::make_unique<COptionsDlg>(mainWindow_.get());
        QVERIFY(page_->Create());
        page_->SetLinkTiming(kQueryTiming);
    }
    void cleanup() {
        page_.reset();
        mainWindow_.reset();
        target_.reset();
        store_.reset();
    }

    void aVisitShowsAndWritesBackTheStoredInterface_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("writtenBack");
        QTest::newRow("Simulator") << 0 << "Simulator" << 0;
        QTest::newRow("COM1") << 1 << "COM1" << 1;
        QTest::newRow("COM2") << 2 << "COM2" << 2;
        QTest::newRow("COM3") << 3 << "COM3" << 3;
        QTest::newRow("COM4") << 4 << "COM4" << 4;
        QTest::newRow("a value the list lacks") << 7 << "" << -1;
    }
    void aVisitShowsAndWritesBackTheStoredInterface() {
        QFETCH(int, stored);
        QFETCH(QString, shown);
        QFETCH(int, writtenBack);
        COptions options;
        options.SetTargetInterface(stored);
        options.SetDocumentDirectory(u"/home/u/designs/");
        page_->SetObject(&options);
        QCOMPARE(Interfaces(*page_)->currentText(), shown);
        QCOMPARE(Directory(*page_)->text(), QStringLiteral("/home/u/designs/"));
        page_->ApplyChanges();
        QVERIFY(!page_->IsAttached());
        QCOMPARE(options.GetTargetInterface(), writtenBack);
        QCOMPARE(options.GetDocumentDirectory(), Text(u"/home/u/designs/"));
    }

    void editsReachTheOptionsOnlyWhenThePageIsLeft() {
        COptions options;
        page_->SetObject(&options);
        Interfaces(*page_)->setCurrentIndex(4);
        Directory(*page_)->setText(QStringLiteral("typed without separator"));
        QCOMPARE(options.GetTargetInterface(), 0);
        QCOMPARE(options.GetDocumentDirectory(), Text());
        page_->ApplyChanges();
        QCOMPARE(options.GetTargetInterface(), 4);
        QCOMPARE(options.GetDocumentDirectory(), Text(u"typed without separator"));
    }

    void theFolderPickerStartsAtTheTypedFolder_data() {
        QTest::addColumn<std::optional<QString>>("chosen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("chosen") << std::optional<QString>(QStringLiteral("/home/u/new")) << "/home/u/new/";
        QTest::newRow("cancelled") << std::optional<QString>() << "/home/u/typed";
    }
    void theFolderPickerStartsAtTheTypedFolder() {
        QFETCH(std::optional<QString>, chosen);
        QFETCH(QString, shown);
        kv::test::RecordingHost host;
        host.folders.push_back(chosen ? std::optional<Text>(chosen->toStdU16String()) : std::nullopt);
        COptions options;
        page_->SetObject(&options);
        Interfaces(*page_)->setCurrentIndex(2);
        Directory(*page_)->setText(QStringLiteral("/home/u/typed"));
        page_->Control<QPushButton>(IDC_BROWSE_DIRECTORY)->click();
        QCOMPARE(host.folderStarts, std::vector<Text>{u"/home/u/typed"});
        QCOMPARE(Directory(*page_)->text(), shown);
        QCOMPARE(Interfaces(*page_)->currentIndex(), 2);
        QCOMPARE(options.GetDocumentDirectory(), Text());
    }

    // The row shown counts, whether or not it was written back; the port is closed again before the
    // answer is shown, and after it.
    void theRevisionQueryAsksThePortShown_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<kv::MessageIcon>("icon");
        QTest::addColumn<QString>("letters");
        const auto exclamation = kv::MessageIcon::Exclamation;
        QTest::newRow("revision shown")
            << 0 << 3 << false << "Target connected to COM3 has firmware revision 65534."
            << kv::MessageIcon::Information << "A";
        QTest::newRow("no answer") << 0 << 3 << true << "No response from target" << exclamation << "AA";
        QTest::newRow("port missing")
            << 3 << 2 << false << "Error when opening COM port" << exclamation << "";
        QTest::newRow("simulator") << 3 << 0 << false << "Select a COM port for firmware revision query"
                                   << exclamation << "";
        QTest::newRow("none chosen") << 7 << -1 << false << "Select a COM port for firmware revision query"
                                     << exclamation << "";
    }
    void theRevisionQueryAsksThePortShown() {
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QFETCH(bool, silent);
        QFETCH(QString, message);
        QFETCH(kv::MessageIcon, icon);
        QFETCH(QString, letters);
        PortWatchingHost host(target_->DevicePath());
        const int harnessDescriptors = OpenDescriptorsOf(target_->DevicePath());
        target_->SetRevision(0xFFFE);
        if (silent)
            target_->InjectFault(kv::test::kAnyCommand, kv::test::Fault::Silence, kv::test::kAlways);
        COptions options;
        options.SetTargetInterface(stored);
        page_->SetObject(&options);
        Interfaces(*page_)->setCurrentIndex(chosen);

        page_->Control<QPushButton>(IDC_READ_TARGET_REVISION)->click();

        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(QString::fromStdU16String(host.messages[0].text), message);
        QCOMPARE(host.messages[0].icon, icon);
        QCOMPARE(host.openAtMessage, std::vector<int>{harnessDescriptors});
        QCOMPARE(OpenDescriptorsOf(target_->DevicePath()), harnessDescriptors);
        QCOMPARE(
            QString::fromStdString(target_->SettledLog(static_cast<std::size_t>(letters.size())).letters),
            letters);
        QCOMPARE(options.GetTargetInterface(), stored);
    }

    void theRunControlTakesAChangedInterfaceAtItsNextOperation() {
        kv::test::RecordingHost host;
        CStateDoc doc;
        QVERIFY(kv::test::LoadTargetNumbers(doc.GetTargetSpec(), {0, 256, 64, 0}));
        CRun& run = doc.GetRun();
        run.GetLink().SetTiming(kv::LinkTiming{.tries = 3, .replyTimeout = 2000ms});
        QVERIFY(run.Alloc());
        const kv::test::ScopedTargetInterface targetInterface(0);

        page_->SetObject(&GetOptions());
        Interfaces(*page_)->setCurrentIndex(3);
        run.Init();
        QCOMPARE(QString::fromStdString(target_->Log().letters), QString());
        page_->ApplyChanges();
        run.Init();
        QCOMPARE(QString::fromStdString(target_->SettledLog().letters), QStringLiteral("AG"));
        QVERIFY(run.GetLink().IsOpen());
        QVERIFY(host.messages.empty());

        run.Disconnect();
    }

private:
    std::unique_ptr<kv::test::ScratchProfileStore> store_;
    std::unique_ptr<kv::test::SimulatedTarget> target_;
    std::unique_ptr<QWidget> mainWindow_;
    std::unique_ptr<COptionsDlg> page_;
};

QTEST_MAIN(OptionsDlgTest)
#include "OptionsDlgTest.moc"
