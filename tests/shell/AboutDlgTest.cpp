// The About box: the version as "%d.%02d" and in step with the revision history, the history itself,
// and the maker's address as a link that opens on a release of the mouse button.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "shell/AboutDlg.h"
#include "shell/HyperlinkStatic.h"
#include "shell/ParentSubclass.h"
#include "shell/QtText.h"
#include "support/ModalScript.h"

namespace {

// Opens the box, lets `work` act on it as the user would, and returns what DoModal answered.
int RunAboutBox(const std::function<void(CAboutDlg&)>& work) {
    const kv::test::ModalScript script{kv::test::On<CAboutDlg>([&work](CAboutDlg& opened) {
        QVERIFY(QTest::qWaitForWindowExposed(&opened));
        work(opened);
    })};
    CAboutDlg about;
    return about.DoModal();
}

// Records the targets that links open, in place of the desktop's browser.
class OpenedLinks {
public:
    OpenedLinks()
        : previous_(CHyperlinkStatic::SetLinkOpener([this](const QString& target) { targets << target; })) {}
    ~OpenedLinks() { CHyperlinkStatic::SetLinkOpener(previous_); }
    QStringList targets;

private:
    CHyperlinkStatic::LinkOpener previous_;
};

const QStringList kHistory = {
    QStringLiteral("1.00: April 2007. Initial Revision"),
    QStringLiteral(
        "1.01: 31th May 2007. Bug fix Argument reference check COperation::GetReferenceList() lead "
        "to access violation"),
    QStringLiteral("1.02: 31th Jul 2007. Added compiler error when state machine size too large"),
    QStringLiteral("1.03: 23th Jan 2008. Built with VisualStudio2008"),
    QStringLiteral("1.04: 26th Mar 2008. Time interval for simulating measured instead of using the timer "
                   "interval constant"),
    QStringLiteral("1.05: 31th Mar 2008. Added in-place-edit in run-mode, added firmware revision query in "
                   "options dialog, added hotkeys for pro/demoting objects"),
    QStringLiteral("1.06: 03rd Apr 2008. Added in-place edit-combobox for state of state machine"),
    QStringLiteral(
        "1.07: 27th Jun 2008. Removed sorted property of in-place edit-combobox for state, Increased "
        "height of dropdown list in operation dialog"),
};

}  // namespace

class AboutDlgTest : public QObject {
    Q_OBJECT

private slots:
    void versionsShowTwoDigitsAfterThePoint_data() {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1.7") << 1 << 7 << "1.07";
        QTest::newRow("1.12") << 1 << 12 << "1.12";
        QTest::newRow("2.0") << 2 << 0 << "2.00";
        QTest::newRow("10.100") << 10 << 100 << "10.100";
    }
    void versionsShowTwoDigitsAfterThePoint() {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, shown);
        QCOMPARE(kv::ToQString(CAboutDlg::FormatVersion(major, minor)), shown);
    }

    void theBoxShowsTheProgramsVersionWhichIsTheLastRevision() {
        QString version;
        RunAboutBox([&version](CAboutDlg& about) { version = about.Control<QLabel>(IDC_VERSION)->text(); });
        QCOMPARE(version, kv::ToQString(CAboutDlg::ProgramVersion()));
        QCOMPARE(version + QStringLiteral(":"), kHistory.last().section(u' ', 0, 0));
    }

    void theHistoryHasOneRevisionALineAndCannotBeEdited() {
        QCOMPARE(kv::ToQString(CAboutDlg::RevisionHistory()), kHistory.join(u'\n') + u'\n');
        RunAboutBox([](CAboutDlg& about) {
            auto* history = about.Control<QPlainTextEdit>(IDC_HISTORY);
            QCOMPARE(history->toPlainText(), kHistory.join(u'\n') + u'\n');
            history->setFocus();
            QTest::keyClicks(history, QStringLiteral("typed"));
            QCOMPARE(history->toPlainText(), kHistory.join(u'\n') + u'\n');
        });
    }

    void okEndsTheBox() {
        const int result = RunAboutBox([](CAboutDlg& about) { about.Control<QPushButton>(IDOK)->click(); });
        QCOMPARE(result, int(IDOK));
    }

    // The address shown is the address opened, on the release of the left button over the link only,
    // wherever the button went down. The events come through the window, as the user's do, so that the
    // release goes to the widget that took the press.
    void theLinkOpensOnceOnAReleaseOverIt_data() {
        QTest::addColumn<QString>("pressedOn");  // "link", "OK" or "box"
        QTest::addColumn<bool>("releasedOnLink");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("opened");
        QTest::newRow("pressed and released on the link") << "link" << true << int(Qt::LeftButton) << 1;
        QTest::newRow("pressed on the box, released on the link")
            << "box" << true << int(Qt::LeftButton) << 1;
        QTest::newRow("pressed on OK, released on the link") << "OK" << true << int(Qt::LeftButton) << 1;
        QTest::newRow("pressed on the link, released beside it")
            << "link" << false << int(Qt::LeftButton) << 0;
        QTest::newRow("the right button") << "link" << true << int(Qt::RightButton) << 0;
    }
    void theLinkOpensOnceOnAReleaseOverIt() {
        QFETCH(QString, pressedOn);
        QFETCH(bool, releasedOnLink);
        QFETCH(int, button);
        QFETCH(int, opened);
        OpenedLinks links;
        RunAboutBox([&](CAboutDlg& about) {
            CHyperlinkStatic* link = about.Link();
            QVERIFY(!link->text().isEmpty());
            QCOMPARE(link->GetLink(), link->text());
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
            QWindow* window = about.windowHandle();
            const auto centreOf = [&about](const QWidget* widget) {
                return widget->mapTo(&about, widget->rect().center());
            };
            const QPoint onLink = centreOf(link);
            QPoint pressAt = onLink;
            if (pressedOn == QLatin1String("OK"))
                pressAt = centreOf(about.Control<QPushButton>(IDOK));
            else if (pressedOn == QLatin1String("box"))
                pressAt = QPoint(2, 2);
            const QPoint releaseAt = releasedOnLink ? onLink : QPoint(onLink.x(), onLink.y() + 40);
            QTest::mousePress(window, Qt::MouseButton(button), {}, pressAt);
            QVERIFY(links.targets.isEmpty());
            QTest::mouseRelease(window, Qt::MouseButton(button), {}, releaseAt);
        });
        QCOMPARE(links.targets.size(), opened);
        if (opened)
            QCOMPARE(links.targets.first(), QStringLiteral("korvandel.example"));
    }

    void theLinkIsUnderlinedInTheLinkColourEveryTimeTheBoxOpens() {
        for (int opening = 0; opening < 2; ++opening) {
            RunAboutBox([](CAboutDlg& about) {
                QVERIFY(about.Link()->font().underline());
                QCOMPARE(QueryStaticTextColor(about.Link()), QApplication::palette().color(QPalette::Link));
                QVERIFY(!QueryStaticTextColor(about.Control<QLabel>(IDC_VERSION)).isValid());
            });
        }
    }
};

QTEST_MAIN(AboutDlgTest)
#include "AboutDlgTest.moc"
