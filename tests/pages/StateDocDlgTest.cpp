// The Design Console: its buttons with scripted dialogs, the comment, the enabling rules and the layout;
// and, with the main window, a design made from nothing, saved and loaded again.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>
#include <optional>

#include "model/Variable.h"
#include "pages/PageFactory.h"
#include "pages/StateDocDlg.h"
#include "pages/TargetSelectDlg.h"
#include "shell/ComboBox.h"
#include "shell/KorvandelDlg.h"
#include "shell/PathStatic.h"
#include "shell/TreeCommands.h"
#include "stateprog/CompilerOut.h"
#include "stateprog/Run.h"
#include "support/DesignBuilder.h"
#include "support/ModalScript.h"
#include "support/PageDriver.h"
#include "support/RecordingHost.h"
#include "target/Options.h"

using kv::MessageAnswer;
using kv::test::Entries;
using kv::test::FindObject;
using kv::test::ModalScript;
using kv::test::On;
using kv::test::PressCancel;
using kv::test::PressOk;
using kv::test::RecordingHost;

namespace {

const QString kExample = QStringLiteral(KV_SOURCE_DIR "/examples/TrafficLight.kvd");

Text T(const QString& text) {
    return text.toStdU16String();
}

QString Q(const Text& text) {
    return QString::fromStdU16String(text);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the main window would be told.
struct DesignChanges {
    static void Record(QWidget*, CObject* object) {
        ++count;
        last = object;
    }
    static inline int count = 0;
    static inline CObject* last = nullptr;
};

// The Console on its own, attached to a design; it tells DesignChanges instead of a main window.
struct Console {
    explicit Console(CStateDoc& doc) : page(&owner) {
        page.Create();
        page.SetObject(&doc, &DesignChanges::Record);
        DesignChanges::count = 0;
        DesignChanges::last = nullptr;
    }
    QPushButton* Button(unsigned id) { return page.Control<QPushButton>(id); }
    void Click(unsigned id) { Button(id)->click(); }
    QString Text(unsigned id) { return page.Control<QLabel>(id)->text(); }
    QPlainTextEdit* Comment() { return page.Control<QPlainTextEdit>(IDC_COMMENT); }

    QWidget owner;
    CStateDocDlg page;
};

// Works the target dialog as the user would: notes what it lists, chooses the file (none for an empty
// name) and presses OK.
ModalScript::Step ChooseTarget(const QString& file, QStringList* listed = nullptr) {
    return On<CTargetSelectDlg>([file, listed](CTargetSelectDlg& dialog) {
        auto* files = dialog.Control<CComboBox>(IDC_TARGET_FILES);
        if (listed)
            *listed = Entries(files);
        files->SetCurSel(files->findText(file));
        PressOk(dialog);
    });
}

Text BundledLibrary(const char* name) {
    return CStateDoc::GetProgramDirectory() + kv::FromUtf8(name);
}

// A design for a target, not modified.
void StartDesign(CStateDoc& doc, const char* library) {
    QVERIFY(doc.NewDesign(BundledLibrary(library)));
}

// Every node of the tree that carries an object carries one that is still there.
bool TreeHoldsOnlyLiveObjects(CKorvandelDlg& window) {
    CStateDoc* doc = window.GetDoc();
    for (QTreeWidgetItemIterator it(window.Tree()); *it; ++it) {
        const CObject* object = CKorvandelDlg::ItemObject(*it);
        if (!object || object == doc || object == &doc->GetRun() || object == &GetOptions())
            continue;
        bool found = false;
        for (const CVariable* designObject : doc->GetObjectList()) {
            found = found || designObject == object;
            for (const CState* state : designObject->GetStateList()) {
                found =
                    found || state == object || state->GetOnEnter() == object || state->GetOnExit() == object;
                for (const CBranch* branch : state->GetBranchList()) found = found || branch == object;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

}  // namespace

class StateDocDlgTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        qputenv("XDG_CONFIG_HOME", scratch_.filePath(QStringLiteral("config")).toUtf8());
        GetOptions().SetDocumentDirectory(T(scratch_.path() + QLatin1Char('/')));
    }

    void theButtonsFollowTheDesign_data() {
        QTest::addColumn<QString>("design");
        QTest::addColumn<bool>("hasTarget");
        QTest::addColumn<bool>("titled");
        QTest::addColumn<QString>("target");
        QTest::newRow("empty, as at start") << "" << false << false << "";
        QTest::newRow("new") << "new" << true << false << "KV Mini 4";
        QTest::newRow("loaded") << "loaded" << true << true << "KV Mini 4";
    }
    void theButtonsFollowTheDesign() {
        QFETCH(QString, design);
        QFETCH(bool, hasTarget);
        QFETCH(bool, titled);
        QFETCH(QString, target);
        CStateDoc doc;
        if (design == QLatin1String("new"))
            StartDesign(doc, "KvMini4.kvtlib");
        if (design == QLatin1String("loaded"))
            QVERIFY(doc.Load(T(kExample)));
        Console console(doc);
        for (const unsigned id : {IDC_COMMENT, IDC_SAVE_AS, IDC_SELECT_TARGET})
            QCOMPARE(console.page.GetDlgItem(id)->isEnabled(), hasTarget);
        QCOMPARE(console.Button(IDC_SAVE_TO_FILE)->isEnabled(), titled);
        QVERIFY(console.Button(IDC_NEW_DESIGN)->isEnabled());
        QVERIFY(console.Button(IDC_LOAD_FROM_FILE)->isEnabled());
        QCOMPARE(console.Text(IDC_TARGET_NAME), target);
        QCOMPARE(console.Text(IDC_CURRENT_FILE), titled ? kExample : QString());
        QCOMPARE(console.Comment()->toPlainText(),
                 Q(doc.GetComment()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void aNewDesignForEachBundledLibrary_data() {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("worldObjects");
        QTest::newRow("KV Control 16") << "KvControl16.kvtlib"
                                       << "KV Control 16" << 12;
        QTest::newRow("KV Mini 4") << "KvMini4.kvtlib"
                                   << "KV Mini 4" << 6;
    }
    void aNewDesignForEachBundledLibrary() {
        QFETCH(QString, library);
        QFETCH(QString, target);
        QFETCH(int, worldObjects);
        RecordingHost host;
        CStateDoc doc;
        Console console(doc);
        QStringList listed;
        ModalScript script{ChooseTarget(library, &listed)};
        console.Click(IDC_NEW_DESIGN);
        QCOMPARE(listed, QStringList({"KvControl16.kvtlib", "KvMini4.kvtlib"}));
        QVERIFY(host.messages.empty());
        QCOMPARE(Q(doc.GetTargetName()), target);
        QCOMPARE(doc.GetObjectList().GetCount(), worldObjects);
        QVERIFY(!doc.IsModified());
        QCOMPARE(DesignChanges::count, 1);
        QCOMPARE(DesignChanges::last, &doc);
        QCOMPARE(console.Text(IDC_TARGET_NAME), target);
        QVERIFY(console.Button(IDC_SAVE_AS)->isEnabled());
        QVERIFY(!console.Button(IDC_SAVE_TO_FILE)->isEnabled());
    }

    void aNewDesignWithoutAChoiceHasNoTarget() {
        RecordingHost host;
        CStateDoc doc;
        StartDesign(doc, "KvMini4.kvtlib");
        Console console(doc);
        ModalScript script{ChooseTarget(QString())};
        console.Click(IDC_NEW_DESIGN);
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(host.messages[0].text, Text(u"Error when loading the target library file"));
        QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
        QVERIFY(!doc.HasTarget());
        QCOMPARE(DesignChanges::count, 1);
        QVERIFY(!console.Button(IDC_SAVE_AS)->isEnabled());
        QVERIFY(!console.Comment()->isEnabled());
    }

    void cancellingTheTargetDialogChangesNothing_data() {
        QTest::addColumn<unsigned>("button");
        QTest::newRow("New Design") << unsigned(IDC_NEW_DESIGN);
        QTest::newRow("Select Target") << unsigned(IDC_SELECT_TARGET);
    }
    void cancellingTheTargetDialogChangesNothing() {
        QFETCH(unsigned, button);
        RecordingHost host;
        CStateDoc doc;
        QVERIFY(doc.Load(T(kExample)));
        Console console(doc);
        ModalScript script{On<CTargetSelectDlg>(PressCancel)};
        console.Click(button);
        QCOMPARE(script.Opened(), 1);
        QCOMPARE(Q(doc.GetTargetName()), QStringLiteral("KV Mini 4"));
        QCOMPARE(Q(doc.GetPath()), kExample);
        QVERIFY(!doc.IsModified());
        QCOMPARE(DesignChanges::count, 0);
        QVERIFY(host.messages.empty());
    }

    // The save question comes first; Cancel keeps the design and opens no dialog.
    void cancellingTheSaveQuestionStops_data() {
        QTest::addColumn<unsigned>("button");
        QTest::newRow("New Design") << unsigned(IDC_NEW_DESIGN);
        QTest::newRow("Load from File") << unsigned(IDC_LOAD_FROM_FILE);
    }
    void cancellingTheSaveQuestionStops() {
        QFETCH(unsigned, button);
        RecordingHost host;
        host.answers = {MessageAnswer::Cancel};
        CStateDoc doc;
        QVERIFY(doc.Load(T(kExample)));
        doc.NewVariable();
        Console console(doc);
        ModalScript script{ChooseTarget(QStringLiteral("KvControl16.kvtlib"))};
        console.Click(button);
        QCOMPARE(host.messages.size(), size_t(1));
        QCOMPARE(host.messages[0].text, Text(u"The design has changed. Do you wish to save it?"));
        QCOMPARE(script.Opened(), 0);
        QVERIFY(host.openDialogs.empty());
        QVERIFY(doc.IsModified());
        QCOMPARE(Q(doc.GetPath()), kExample);
        QCOMPARE(DesignChanges::count, 0);
    }

    // The old design could not be saved: the user reads why, and it is not given up.
    void aFailedSaveOfTheOldDesignStopsTheNewDesign() {
        RecordingHost host;
        host.answers = {MessageAnswer::Yes};
        const QString folder = scratch_.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/design.kvd");
        QVERIFY(QFile::copy(kExample, path));
        CStateDoc doc;
        QVERIFY(doc.Load(T(path)));
        QVERIFY(QDir(folder).removeRecursively());
        doc.NewVariable();
        Console console(doc);
        ModalScript script{ChooseTarget(QStringLiteral("KvControl16.kvtlib"))};
        console.Click(IDC_NEW_DESIGN);
        QCOMPARE(host.messages.size(), size_t(2));
        QVERIFY(Q(host.messages[1].text).contains(path));
        QCOMPARE(host.messages[1].icon, kv::MessageIcon::Exclamation);
        QCOMPARE(script.Opened(), 0);
        QVERIFY(doc.IsModified());
        QCOMPARE(Q(doc.GetTargetName()), QStringLiteral("KV Mini 4"));
        QCOMPARE(DesignChanges::count, 0);
    }

    void loadingTheExample() {
        RecordingHost host;
        host.fileNames = {T(kExample)};
        CStateDoc doc;
        Console console(doc);
        console.Click(IDC_LOAD_FROM_FILE);
        QCOMPARE(host.openDialogs.size(), size_t(1));
        const kv::FileDialogRequest& request = host.openDialogs[0];
        QCOMPARE(request.title, Text(u"Load File"));
        QCOMPARE(request.defaultExtension, Text(u".kvd"));
        QCOMPARE(Q(request.initialName), scratch_.path() + QStringLiteral("/*.kvd"));
        QCOMPARE(request.filter, Text(u"Korvandel files (*.kvd)|*.kvd|All Files (*.*)|*.*|"));
        QVERIFY(host.messages.empty());
        QCOMPARE(Q(doc.GetPath()), kExample);
        QCOMPARE(console.Text(IDC_CURRENT_FILE), kExample);
        QCOMPARE(console.Text(IDC_TARGET_NAME), QStringLiteral("KV Mini 4"));
        QCOMPARE(console.Comment()->toPlainText(),
                 Q(doc.GetComment()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(console.Button(IDC_SAVE_TO_FILE)->isEnabled());
        QCOMPARE(DesignChanges::count, 1);
        QVERIFY(!doc.IsModified());
    }

    // The folder may have been typed on the Options page without a separator at its end.
    void theLoadDialogStartsInTheDocumentFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("initialName");
        QTest::newRow("with its separator") << "/home/u/designs/"
                                            << "/home/u/designs/*.kvd";
        QTest::newRow("typed without one") << "/home/u/designs"
                                           << "/home/u/designs/*.kvd";
        QTest::newRow("none") << ""
                              << "*.kvd";
    }
    void theLoadDialogStartsInTheDocumentFolder() {
        QFETCH(QString, folder);
        QFETCH(QString, initialName);
        const Text previous = GetOptions().GetDocumentDirectory();
        GetOptions().SetDocumentDirectory(T(folder));
        RecordingHost host;
        CStateDoc doc;
        Console console(doc);
        console.Click(IDC_LOAD_FROM_FILE);
        GetOptions().SetDocumentDirectory(previous);
        QCOMPARE(host.openDialogs.size(), size_t(1));
        QCOMPARE(Q(host.openDialogs[0].initialName), initialName);
    }

    // However a load ends, the tree is rebuilt: a failed load has emptied the design.
    void aLoadThatFails_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<int>("objects");
        QTest::newRow("cancelled") << "" << false << 12;
        QTest::newRow("missing") << "missing.kvd" << true << 0;
        QTest::newRow("damaged") << "damaged.kvd" << true << 0;
        QTest::newRow("not a design") << "text.kvd" << true << 0;
    }
    void aLoadThatFails() {
        QFETCH(QString, file);
        QFETCH(bool, reported);
        QFETCH(int, objects);
        const QByteArray example = Bytes(kExample);
        WriteFile(scratch_.filePath(QStringLiteral("damaged.kvd")), example.left(example.size() / 2));
        WriteFile(scratch_.filePath(QStringLiteral("text.kvd")), "Korvandel\n");
        const QString path = scratch_.filePath(file);
        RecordingHost host;
        host.fileNames = {file.isEmpty() ? std::nullopt : std::optional<Text>(T(path))};
        CStateDoc doc;
        QVERIFY(doc.Load(T(kExample)));
        Console console(doc);
        console.Click(IDC_LOAD_FROM_FILE);
        QCOMPARE(host.messages.size(), size_t(reported ? 1 : 0));
        if (reported) {
            QCOMPARE(Q(host.messages[0].text), QStringLiteral("Error when loading file %1.").arg(path));
            QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
        }
        QCOMPARE(doc.GetObjectList().GetCount(), objects);
        QCOMPARE(DesignChanges::count, 1);
        QCOMPARE(console.Text(IDC_CURRENT_FILE), Q(doc.GetPath()));
        QCOMPARE(console.Button(IDC_SAVE_TO_FILE)->isEnabled(), !reported);
    }

    void aDamagedFileLeavesNoNodeOfADeletedObject() {
        const QByteArray example = Bytes(kExample);
        const QString damaged = scratch_.filePath(QStringLiteral("half.kvd"));
        WriteFile(damaged, example.left(example.size() * 3 / 4));
        RecordingHost host;
        host.fileNames = {T(damaged)};
        CKorvandelDlg window;
        window.SetPageFactory(&CreatePage);
        QVERIFY(window.GetDoc()->Load(T(kExample)));
        QVERIFY(window.Create());
        QCoreApplication::sendPostedEvents(&window);
        auto* console = dynamic_cast<CStateDocDlg*>(window.CurrentPage());
        QVERIFY(console);
        console->Control<QPushButton>(IDC_LOAD_FROM_FILE)->click();
        QCOMPARE(host.messages.size(), size_t(1));
        QVERIFY(TreeHoldsOnlyLiveObjects(window));
        QCOMPARE(window.GetSelectedObject(), window.GetDoc());
        QCoreApplication::sendPostedEvents(&window);
        QVERIFY(dynamic_cast<CStateDocDlg*>(window.CurrentPage()));
    }

    // What is saved is the design as loaded, byte for byte; a later save keeps the new comment.
    void savingKeepsTheBytes() {
        RecordingHost host;
        const QString copy = scratch_.filePath(QStringLiteral("copy.kvd"));
        host.fileNames = {T(copy)};
        CStateDoc doc;
        QVERIFY(doc.Load(T(kExample)));
        Console console(doc);
        console.Click(IDC_SAVE_AS);
        QCOMPARE(host.fileDialogs.size(), size_t(1));
        QCOMPARE(host.fileDialogs[0].title, Text(u"Save As"));
        QCOMPARE(Bytes(copy), Bytes(kExample));
        QCOMPARE(console.Text(IDC_CURRENT_FILE), copy);
        QCOMPARE(DesignChanges::count, 1);

        console.Comment()->selectAll();
        QTest::keyClicks(console.Comment(), QStringLiteral("Pump"));
        QVERIFY(doc.IsModified());
        console.Click(IDC_SAVE_TO_FILE);
        QVERIFY(!doc.IsModified());
        QVERIFY(host.messages.empty());
        CStateDoc reloaded;
        QVERIFY(reloaded.Load(T(copy)));
        QCOMPARE(reloaded.GetComment(), Text(u"Pump"));
    }

    void aSaveThatFailsIsReportedWithItsText() {
        RecordingHost host;
        const QString folder = scratch_.filePath(QStringLiteral("removed"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/design.kvd");
        QVERIFY(QFile::copy(kExample, path));
        CStateDoc doc;
        QVERIFY(doc.Load(T(path)));
        QVERIFY(QDir(folder).removeRecursively());
        Console console(doc);
        doc.NewVariable();
        console.Click(IDC_SAVE_TO_FILE);
        QCOMPARE(host.messages.size(), size_t(1));
        QVERIFY(Q(host.messages[0].text).contains(path));
        QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
        QVERIFY(doc.IsModified());
        QVERIFY(console.Button(IDC_SAVE_TO_FILE)->isEnabled());
    }

    void typingInTheCommentMarksTheDesignAtOnce() {
        CStateDoc doc;
        StartDesign(doc, "KvMini4.kvtlib");
        Console console(doc);
        QTest::keyClicks(console.Comment(), QStringLiteral("x"));
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.GetComment(), Text(u"x"));
    }

    // The edit shows lines, whatever ends them; the design keeps its bytes unless the user edits.
    void theCommentKeepsItsLineEnds_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("CR LF, visited") << "one\r\ntwo"
                                        << ""
                                        << "one\r\ntwo";
        QTest::newRow("LF alone, visited") << "one\ntwo"
                                           << ""
                                           << "one\ntwo";
        QTest::newRow("CR alone, visited") << "one\rtwo"
                                           << ""
                                           << "one\rtwo";
        QTest::newRow("edited") << "one\r\ntwo"
                                << "!"
                                << "one\r\ntwo!";
        QTest::newRow("a new line typed") << "one"
                                          << "\n"
                                          << "one\r\n";
    }
    void theCommentKeepsItsLineEnds() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        CStateDoc doc;
        StartDesign(doc, "KvMini4.kvtlib");
        doc.SetComment(T(stored));
        doc.SetModified(false);
        Console console(doc);
        console.Comment()->moveCursor(QTextCursor::End);
        if (typed == QLatin1String("\n"))
            QTest::keyClick(console.Comment(), Qt::Key_Return);
        else if (!typed.isEmpty())
            QTest::keyClicks(console.Comment(), typed);
        console.page.ApplyChanges();
        QCOMPARE(Q(doc.GetComment()), kept);
        QCOMPARE(doc.IsModified(), !typed.isEmpty());
    }

    // Characters that the edit shows as the end of a line stay in the design after a visit and after
    // an edit elsewhere in the comment.
    void aVisitKeepsTheStoredComment_data() { kv::test::AddStoredCommentRows(); }
    void aVisitKeepsTheStoredComment() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        CStateDoc doc;
        StartDesign(doc, "KvMini4.kvtlib");
        doc.SetComment(T(stored));
        doc.SetModified(false);
        {
            Console console(doc);
            QCOMPARE(console.Comment()->toPlainText(), shown);
            console.page.ApplyChanges();
        }
        QCOMPARE(Q(doc.GetComment()), stored);
        QVERIFY(!doc.IsModified());

        Console console(doc);
        console.Comment()->moveCursor(QTextCursor::End);
        QTest::keyClicks(console.Comment(), QStringLiteral("!"));
        QCOMPARE(Q(doc.GetComment()), stored + "!");
    }

    void everyNewLineIsCommittedAsCrLf_data() { kv::test::AddNewLineRows(); }
    void everyNewLineIsCommittedAsCrLf() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        CStateDoc doc;
        StartDesign(doc, "KvMini4.kvtlib");
        Console console(doc);
        QTest::keyClicks(console.Comment(), QStringLiteral("first"));
        kv::test::MakeNewLine(console.Comment(), key, modifiers, pasted);
        QCOMPARE(Q(doc.GetComment()), QStringLiteral("first") + kept);
    }

    // Mini 4 lacks operators and world objects of Control 16; a design that uses them cannot move
    // there, one that does not can.
    void selectingATarget_data() {
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("motor");
        QTest::addColumn<QString>("message");
        QTest::newRow("free to move") << false << "KvMini4.kvtlib"
                                      << "KvControl16.kvtlib"
                                      << "KV Control 16" << true << "";
        QTest::newRow("unused items") << false << "KvControl16.kvtlib"
                                      << "KvMini4.kvtlib"
                                      << "KV Mini 4" << false << "";
        QTest::newRow("blocked") << true << "KvControl16.kvtlib"
                                 << "KvMini4.kvtlib"
                                 << "KV Control 16" << true
                                 << "A referenced operator is not available with the new target:\n"
                                    "     \" <= \" referenced at \"M.S.B.BranchCondition\".\n"
                                    "A referenced variable is not available with the new target:\n"
                                    "     \"Motor\" referenced at \"M.S.B.BranchCondition\".\n";
    }
    void selectingATarget() {
        QFETCH(bool, blocked);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, target);
        QFETCH(bool, motor);
        QFETCH(QString, message);
        RecordingHost host;
        CStateDoc doc;
        StartDesign(doc, from.toUtf8().constData());
        CVariable* v = kv::test::AddVariable(doc, u"V");
        CVariable* machine = kv::test::AddMachine(doc, u"M", u"S");
        CBranch* branch = kv::test::AddBranch(machine->GetState(0), u"B", machine->GetState(0));
        CVariable* left = blocked ? FindObject(doc, u"Motor") : v;
        const int lessOrEqual = 3;
        kv::test::AddComparison(kv::test::AddTerm(branch), left, blocked ? lessOrEqual : 0, v);
        doc.SetModified(false);
        Console console(doc);
        ModalScript script{ChooseTarget(to)};
        console.Click(IDC_SELECT_TARGET);
        QCOMPARE(Q(doc.GetTargetName()), target);
        QCOMPARE(console.Text(IDC_TARGET_NAME), target);
        QCOMPARE(doc.IsModified(), !blocked);
        QCOMPARE(DesignChanges::count, blocked ? 0 : 1);
        QCOMPARE(host.messages.size(), size_t(blocked ? 1 : 0));
        if (blocked) {
            QCOMPARE(Q(host.messages[0].text), message);
            QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
        }
        QCOMPARE(FindObject(doc, u"Motor") != nullptr, motor);
    }

    void resizingKeepsTheEdgesOnThePage_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("larger") << QSize(700, 500);
        QTest::newRow("smaller") << QSize(420, 330);
    }
    void resizingKeepsTheEdgesOnThePage() {
        QFETCH(QSize, size);
        CStateDoc doc;
        Console console(doc);
        console.page.MoveWindow(QRect(QPoint(), size));
        const QRect client = console.page.ClientRect();
        const auto rightGap = [&](unsigned id) {
            const QRect r = console.page.GetDlgItem(id)->geometry();
            return client.x() + client.width() - (r.x() + r.width());
        };
        for (const unsigned id : {IDC_FILE_SEPARATOR, IDC_TARGET_SEPARATOR, IDC_COMMENT}) {
            QCOMPARE(console.page.GetDlgItem(id)->geometry().x() - client.x(), 7);
            QCOMPARE(rightGap(id), 7);
        }
        QCOMPARE(rightGap(IDC_CURRENT_FILE), 7);
        const QRect comment = console.page.GetDlgItem(IDC_COMMENT)->geometry();
        QCOMPARE(client.y() + client.height() - (comment.y() + comment.height()), 7);
        QCOMPARE(comment.y(), console.page.Units().ToPixelsY(117) + client.y());
    }

    void aLongPathIsShortenedInTheMiddle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("room");  // in widths of "x"
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end");
        QTest::newRow("fits") << "/home/ann/pump.kvd" << 40 << "/home/ann/pump.kvd"
                              << "/home/ann/pump.kvd";
        QTest::newRow("folders give way") << "/home/ann/designs/older/pump.kvd" << 22 << "/ho"
                                          << "/pump.kvd";
        QTest::newRow("name alone too long") << "/home/ann/a-very-long-design-name.kvd" << 10 << "…/a"
                                             << "…";
        QTest::newRow("no folder") << "a-very-long-design-name.kvd" << 10 << "a-"
                                   << ".kvd";
    }
    void aLongPathIsShortenedInTheMiddle() {
        QFETCH(QString, path);
        QFETCH(int, room);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        const QFontMetrics metrics(QApplication::font());
        const int width = room * metrics.horizontalAdvance(QLatin1Char('x'));
        const QString shown = CPathStatic::ElidePath(path, metrics, width);
        QVERIFY(metrics.horizontalAdvance(shown) <= width);
        QVERIFY2(shown.startsWith(begin) && shown.endsWith(end), qPrintable(shown));
        QCOMPARE(shown.contains(QChar(0x2026)), shown != path);
    }

    // From nothing to a design that compiles, through the Console and the tree's menu; saved, loaded
    // again and saved once more, byte for byte.
    void aDesignFromNothing() {
        RecordingHost host;
        const QString first = scratch_.filePath(QStringLiteral("new.kvd"));
        const QString second = scratch_.filePath(QStringLiteral("again.kvd"));
        host.fileNames = {T(first), T(first), T(second)};
        CKorvandelDlg window;
        window.SetPageFactory(&CreatePage);
        QVERIFY(window.Create());
        QCoreApplication::sendPostedEvents(&window);
        CStateDoc* doc = window.GetDoc();
        const auto console = [&] { return dynamic_cast<CStateDocDlg*>(window.CurrentPage()); };
        QVERIFY(console());
        {
            ModalScript script{ChooseTarget(QStringLiteral("KvMini4.kvtlib"))};
            console()->Control<QPushButton>(IDC_NEW_DESIGN)->click();
        }
        QCoreApplication::sendPostedEvents(&window);
        window.OnContextCommand(doc, kCmdAddVariable);
        window.OnContextCommand(doc, kCmdAddStateMachine);
        auto* machine = dynamic_cast<CVariable*>(window.GetSelectedObject());
        QVERIFY(machine);
        CState* state = machine->GetState(0);
        window.OnContextCommand(state, kCmdAddBranch);
        auto* branch = dynamic_cast<CBranch*>(window.GetSelectedObject());
        QVERIFY(branch);
        // The branch page sets the goal; here the model does.
        branch->SetGoto(state);

        window.SelectObject(doc, true);
        QCoreApplication::sendPostedEvents(&window);
        console()->Control<QPushButton>(IDC_SAVE_AS)->click();
        QVERIFY(host.messages.empty());
        QCOMPARE(Q(doc->GetPath()), first);
        QVERIFY(!doc->IsModified());

        QCoreApplication::sendPostedEvents(&window);
        console()->Control<QPushButton>(IDC_LOAD_FROM_FILE)->click();
        QCoreApplication::sendPostedEvents(&window);
        QCOMPARE(doc->GetObjectList().GetCount(), 8);
        console()->Control<QPushButton>(IDC_SAVE_AS)->click();
        QCOMPARE(Bytes(second), Bytes(first));

        std::vector<std::uint8_t> image(doc->GetProgSize());
        CCompilerOut out;
        out.Init(doc->GetMemoryModel(), image.data(), doc->GetProgSize());
        QVERIFY2(doc->Compile(&out), qPrintable(Q(out.GetErrors())));
    }

private:
    QTemporaryDir scratch_;
};

QTEST_MAIN(StateDocDlgTest)
#include "StateDocDlgTest.moc"
