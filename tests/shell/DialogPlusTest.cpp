// The page frame on real widgets: windows built from templates, layout on creation and on every
// resize, the page title, and the data exchange behind it.
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "shell/DataExchange.h"
#include "shell/DialogPlus.h"
#include "shell/PropertyPage.h"
#include "shell/QtText.h"
#include "support/RecordingHost.h"

namespace {

// The main window's template with a layout that ties the tree to the Exit button and the page area to
// the tree, as the main window does.
class FrameWindow : public CDialogPlus {
public:
    FrameWindow() : CDialogPlus(IDD_MAIN_WINDOW, nullptr) {}

    void LayoutControls() override {
        ++layouts;
        AnchorControl(IDC_EXIT, 0, ANCHOR_GAP, 0, ANCHOR_FLOAT, 0, ANCHOR_FLOAT, 0, ANCHOR_GAP);
        AnchorControl(IDC_TREE, 0, ANCHOR_GAP, IDC_SPLITTER, 0, 0, ANCHOR_GAP, IDC_EXIT, ANCHOR_GAP);
        AnchorControl(IDC_PAGE_AREA, IDC_TREE, ANCHOR_GAP, 0, ANCHOR_GAP, 0, ANCHOR_GAP, IDC_EXIT,
                      ANCHOR_GAP);
    }

    int layouts = 0;
};

// A page with no fields but the title, to look at the frame's part of a page.
class TitlePage : public CPropertyPage {
public:
    explicit TitlePage(QWidget* parent) : CPropertyPage(IDD_STATE_PAGE, parent) {}
    bool IsAttached() const override { return false; }

    void LayoutControls() override {
        ++layouts;
        CPropertyPage::LayoutControls();
    }

    int layouts = 0;

protected:
    void WriteFields(bool) override {}
    void Detach() override {}
};

// Exchanges a number with the name edit of the state page's template.
class NumberPage : public CDialogPlus {
public:
    NumberPage() : CDialogPlus(IDD_STATE_PAGE, nullptr) {}
    int number = 0;
    Text comment = u"kept";
    int minimum = -32768;
    int maximum = 32767;

protected:
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, IDC_NAME, number);
        DDV_MinMaxInt(dx, IDC_NAME, number, minimum, maximum);
        DDX_Text(dx, IDC_COMMENT, comment);
    }
};

QRect TemplateRect(const CDialogPlus& dialog, int x, int y, int width, int height) {
    return dialog.Units().ToPixels(x, y, width, height);
}

}  // namespace

class DialogPlusTest : public QObject {
    Q_OBJECT

private slots:
    void dialogUnitsRoundHalfAwayFromZero() {
        const DialogUnits units(6, 13);
        QCOMPARE(units.ToPixels(7, 7, 155, 296), QRect(11, 11, 233, 481));
        QCOMPARE(units.ToPixels(162, 270, 6, 54), QRect(243, 439, 9, 88));
        QCOMPARE(units.ToPixelsX(491), 737);
        QCOMPARE(units.ToPixelsY(334), 543);
        QCOMPARE(units.ToPixelsY(-3), -5);
    }

    void baseUnitsComeFromTheDialogFont() {
        QFont small;
        small.setPixelSize(10);
        QFont large;
        large.setPixelSize(30);
        const DialogUnits smallUnits = DialogUnits::OfFont(small);
        const DialogUnits largeUnits = DialogUnits::OfFont(large);
        QVERIFY(smallUnits.BaseX() > 0);
        QCOMPARE(smallUnits.BaseY(), QFontMetrics(small).height());
        QVERIFY(largeUnits.BaseX() > smallUnits.BaseX());
        QVERIFY(largeUnits.BaseY() > smallUnits.BaseY());
    }

    void buildsTheControlsOfTheTemplate() {
        FrameWindow window;
        QVERIFY(window.Create());
        QVERIFY(window.Control<QTreeWidget>(IDC_TREE));
        QVERIFY(window.Control<QPushButton>(IDC_EXIT));
        auto* area = window.Control<QLabel>(IDC_PAGE_AREA);
        QVERIFY(area);
        QCOMPARE(area->text(), QStringLiteral(" Select a node on the left pane"));
        QCOMPARE(area->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
        QCOMPARE(window.Control<QPushButton>(IDC_EXIT)->text(), QStringLiteral("Exit"));
        QCOMPARE(window.GetDlgItem(4711), nullptr);
        QCOMPARE(window.windowTitle(), QStringLiteral("Korvandel"));
        QVERIFY(window.isVisible());
        QCOMPARE(window.size(), QSize(window.Units().ToPixelsX(491), window.Units().ToPixelsY(334)));
        QVERIFY(!window.Create());
    }

    // The texts the user reads on each template, in creation order, the caption first.
    void templatesCarryTheirTexts_data() {
        QTest::addColumn<unsigned>("templateId");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("main window")
            << unsigned(IDD_MAIN_WINDOW)
            << QStringList{"Korvandel",           "",      " Select a node on the left pane", "Exit",
                           "&About Korvandel...", "Static"};
        QTest::newRow("world object page")
            << unsigned(IDD_WORLD_PAGE) << QStringList{"",
                                                       "World I/O Properties",
                                                       "Name:",
                                                       "",
                                                       "Comment:",
                                                       "",
                                                       "Stub ID:",
                                                       "",
                                                       "Supported Methods:",
                                                       "",
                                                       "Referenced by these objects:",
                                                       ""};
        QTest::newRow("variable page")
            << unsigned(IDD_VARIABLE_PAGE)
            << QStringList{"",
                           "Variable Properties",
                           "Name:",
                           "",
                           "Comment:",
                           "",
                           "Timer:",
                           "Variable (no timer)\ndecrement each 1ms\ndecrement each 10ms\n"
                           "decrement each 100ms\ndecrement each 1s\ndecrement each 10s",
                           "Value:",
                           "",
                           "Supported Methods:",
                           "",
                           "Referenced by these objects:",
                           ""};
        QTest::newRow("state machine page")
            << unsigned(IDD_MACHINE_PAGE)
            << QStringList{"", "State Machine Properties", "Name:", "", "Comment:", ""};
        QTest::newRow("state page") << unsigned(IDD_STATE_PAGE)
                                    << QStringList{"", "State Properties", "Name:", "", "Comment:", ""};
        QTest::newRow("progress") << unsigned(IDD_PROGRESS)
                                  << QStringList{"Progress", "[Text1]", "[Text2]", "", "Cancel"};
        QTest::newRow("about box") << unsigned(IDD_ABOUTBOX)
                                   << QStringList{"About Korvandel",
                                                  "app.png",
                                                  "Korvandel",
                                                  "korvandel.example",
                                                  "Editor, compiler, simulator and loader for state machines",
                                                  "News and updates",
                                                  "Version",
                                                  "",
                                                  "",
                                                  "OK"};
        QTest::newRow("options page")
            << unsigned(IDD_OPTIONS_PAGE)
            << QStringList{"",
                           "Options",
                           "Select the target for downloading and debugging or simulation:",
                           "Target interface:",
                           "Simulator\nCOM1\nCOM2\nCOM3\nCOM4",
                           "Read Target Revision",
                           "Document Directory",
                           "",
                           "..."};
        QTest::newRow("documentation page")
            << unsigned(IDD_DOCUMENTATION_PAGE) << QStringList{"", "Documentation", ""};
    }
    void templatesCarryTheirTexts() {
        QFETCH(unsigned, templateId);
        QFETCH(QStringList, texts);
        const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
        QVERIFY(dialogTemplate);
        QStringList found{QString::fromStdU16String(dialogTemplate->caption)};
        for (const ControlTemplate& control : dialogTemplate->controls)
            found << QString::fromStdU16String(control.text);
        QCOMPARE(found, texts);
    }

    void unknownTemplateCreatesNothing() {
        CDialogPlus dialog(4711, nullptr);
        QVERIFY(!dialog.Create());
        QVERIFY(!dialog.IsCreated());
    }

    void layoutRunsOnCreationAndEveryResize() {
        FrameWindow window;
        QVERIFY(window.Create());
        QVERIFY(window.layouts >= 1);
        const QRect splitter = window.GetDlgItem(IDC_SPLITTER)->geometry();
        QCOMPARE(splitter, TemplateRect(window, 162, 270, 6, 54));
        const QRect exit = window.GetDlgItem(IDC_EXIT)->geometry();
        QCOMPARE(exit.left(), 7);
        QCOMPARE(exit.y() + exit.height(), window.height() - 7);
        const QRect tree = window.GetDlgItem(IDC_TREE)->geometry();
        QCOMPARE(tree, QRect(7, 7, splitter.x() - 7, exit.y() - 7 - 7));

        const int layoutsBefore = window.layouts;
        window.resize(900, 600);
        QCOMPARE(window.layouts, layoutsBefore + 1);
        const QRect movedExit = window.GetDlgItem(IDC_EXIT)->geometry();
        QCOMPARE(movedExit.y() + movedExit.height(), 593);
        const QRect area = window.GetDlgItem(IDC_PAGE_AREA)->geometry();
        QCOMPARE(area.x() + area.width(), 893);
        QCOMPARE(area.x(), window.GetDlgItem(IDC_TREE)->geometry().x() + tree.width() + 7);
        QCOMPARE(area.y() + area.height(), movedExit.y() - 7);
    }

    void anchoringAMissingControlDoesNothing() {
        FrameWindow window;
        QVERIFY(window.Create());
        const QRect before = window.GetDlgItem(IDC_TREE)->geometry();
        window.AnchorControl(4711, 0, ANCHOR_GAP, 0, ANCHOR_GAP, 0, ANCHOR_GAP, 0, ANCHOR_GAP);
        QCOMPARE(window.GetDlgItem(IDC_TREE)->geometry(), before);
    }

    void aWindowTooSmallGetsNoExtent() {
        FrameWindow window;
        QVERIFY(window.Create());
        window.AnchorControl(IDC_TREE, 0, 200, 0, 200, 0, ANCHOR_KEEP, 0, ANCHOR_KEEP);
        window.resize(300, 300);
        window.AnchorControl(IDC_TREE, 0, 200, 0, 200, 0, ANCHOR_KEEP, 0, ANCHOR_KEEP);
        QCOMPARE(window.GetDlgItem(IDC_TREE)->x(), 200);
        QCOMPARE(window.GetDlgItem(IDC_TREE)->width(), 0);
    }

    void aPageIsPlacedByAnchorWindowAndLaysItselfOut() {
        FrameWindow window;
        QVERIFY(window.Create());
        TitlePage page(&window);
        QVERIFY(page.Create());
        QVERIFY(!page.isVisible());
        const int layoutsAfterCreate = page.layouts;
        window.AnchorWindow(&page, IDC_TREE, ANCHOR_GAP, 0, ANCHOR_GAP, 0, ANCHOR_GAP, IDC_EXIT, ANCHOR_GAP);
        QCOMPARE(page.geometry(), window.GetDlgItem(IDC_PAGE_AREA)->geometry());
        QVERIFY(page.layouts > layoutsAfterCreate);
        // The title lies 7 pixels inside the client area, which the page's sunken edge surrounds.
        const QRect client = page.ClientRect();
        const QRect title = page.GetDlgItem(IDC_PAGE_TITLE)->geometry();
        QCOMPARE(title.x(), client.x() + 7);
        QCOMPARE(title.y(), client.y() + 7);
        QCOMPARE(title.x() + title.width(), client.x() + client.width() - 7);
        QCOMPARE(title.height(), page.Units().ToPixelsY(18));
    }

    void titleIsAGreyRampWithWhiteText() {
        QWidget parent;
        TitlePage page(&parent);
        QVERIFY(page.Create());
        page.MoveWindow(QRect(0, 0, 500, 200));
        page.show();
        QWidget* title = page.GetDlgItem(IDC_PAGE_TITLE);
        QVERIFY(!title->isEnabled());
        const QImage image = title->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), QColor(128, 128, 128));
        QCOMPARE(image.pixelColor(image.width() - 1, 0), QColor(191, 191, 191));
        const QColor middle = image.pixelColor(image.width() / 2, 0);
        QVERIFY(middle.red() >= 158 && middle.red() <= 161);
        QCOMPARE(middle.red(), middle.blue());

        bool whiteText = false;
        const int inset = image.height() / 2;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixelColor(x, y) == QColor(Qt::white)) {
                    whiteText = true;
                    QVERIFY2(x >= inset && x < image.width() - inset, "text outside its rectangle");
                }
            }
        }
        QVERIFY(whiteText);
    }

    void aLongTitleIsClippedAtItsTextRectangle() {
        QWidget parent;
        TitlePage page(&parent);
        QVERIFY(page.Create());
        auto* title = static_cast<QAbstractButton*>(page.GetDlgItem(IDC_PAGE_TITLE));
        title->setText(QString(200, QLatin1Char('W')));
        page.MoveWindow(QRect(0, 0, 200, 120));
        page.show();
        const QImage image = title->grab().toImage();
        const int inset = image.height() / 2;
        for (int x = image.width() - inset; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) QVERIFY(image.pixelColor(x, y) != QColor(Qt::white));
        }
    }

    void drawTitleLeavesOtherControlsAlone() {
        QWidget parent;
        TitlePage page(&parent);
        QVERIFY(page.Create());
        QImage canvas(40, 20, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        page.DrawTitle(IDC_PAGE_TITLE,
                       DrawItem{IDC_NAME, page.GetDlgItem(IDC_NAME), &painter, canvas.rect()});
        painter.end();
        QCOMPARE(canvas.pixelColor(0, 0), QColor(Qt::black));
    }

    // A multi-line edit keeps LF only; the design keeps CR LF for what the user typed, and every
    // character the user left alone, a text shown unchanged as a whole, comes back as it was stored.
    void multiLineTextsKeepTheirLineBreaks_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("result");
        QTest::newRow("shown unchanged") << "a\r\nb"
                                         << "a\nb"
                                         << "a\r\nb";
        QTest::newRow("LF alone, unchanged") << "a\nb"
                                             << "a\nb"
                                             << "a\nb";
        QTest::newRow("CR alone, unchanged") << "a\rb"
                                             << "a\nb"
                                             << "a\rb";
        QTest::newRow("a line added") << "a"
                                      << "a\nb"
                                      << "a\r\nb";
        QTest::newRow("a letter added") << "a\r\nb"
                                        << "a\nbc"
                                        << "a\r\nbc";
        QTest::newRow("LF alone, a line added") << "a\nb"
                                                << "a\nb\n"
                                                << "a\nb\r\n";
        QTest::newRow("paragraph separator, unchanged")
            << QStringLiteral("a\u2029b") << "a\nb" << QStringLiteral("a\u2029b");
        QTest::newRow("frame marks, a letter added") << QStringLiteral("\uFDD0a\uFDD1") << "\nab\n"
                                                     << QStringLiteral("\uFDD0ab\uFDD1");
        QTest::newRow("a line inserted between kept breaks") << "a\rb\nc"
                                                             << "a\nb\nx\nc"
                                                             << "a\rb\nx\r\nc";
        QTest::newRow("line separator, kept")
            << QStringLiteral("a\u2028b") << QStringLiteral("a\u2028b!") << QStringLiteral("a\u2028b!");
        QTest::newRow("a break removed") << "a\r\nb\rc"
                                         << "ab\nc"
                                         << "ab\rc";
        QTest::newRow("emptied") << "a\r\n"
                                 << ""
                                 << "";
    }
    void multiLineTextsKeepTheirLineBreaks() {
        QFETCH(QString, stored);
        QFETCH(QString, edited);
        QFETCH(QString, result);
        QCOMPARE(StoredMultiLineText(kv::FromQString(edited), kv::FromQString(stored)),
                 kv::FromQString(result));
    }

    void exchangesWholeNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        const QString notInteger = QStringLiteral("Enter an integer.");
        const QString outOfRange = QStringLiteral("Enter an integer between -32768 and 32767.");
        QTest::newRow("plain") << "42" << true << 42 << "";
        QTest::newRow("blanks around") << " \t-17 " << true << -17 << "";
        QTest::newRow("plus sign") << "+5" << true << 5 << "";
        QTest::newRow("lower end") << "-32768" << true << -32768 << "";
        QTest::newRow("empty") << "" << false << 7 << notInteger;
        QTest::newRow("letters") << "abc" << false << 7 << notInteger;
        QTest::newRow("trailing letters") << "12ab" << false << 7 << notInteger;
        QTest::newRow("two numbers") << "1 2" << false << 7 << notInteger;
        QTest::newRow("sign alone") << "-" << false << 7 << notInteger;
        QTest::newRow("above the range") << "32768" << false << 32768 << outOfRange;
        QTest::newRow("far beyond 32 bits") << "99999999999999" << false << 2147483647 << outOfRange;
    }
    void exchangesWholeNumbers() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, number);
        QFETCH(QString, message);
        kv::test::RecordingHost host;
        NumberPage page;
        page.number = 7;
        QVERIFY(page.Create());
        QCOMPARE(page.Control<QLineEdit>(IDC_NAME)->text(), QStringLiteral("7"));
        page.Control<QLineEdit>(IDC_NAME)->setText(typed);
        page.Control<QLineEdit>(IDC_COMMENT)->setText(QStringLiteral("typed"));
        QCOMPARE(page.UpdateData(true), accepted);
        QCOMPARE(page.number, number);
        if (accepted) {
            QVERIFY(host.messages.empty());
            QCOMPARE(page.comment, u"typed");
        } else {
            QCOMPARE(host.messages.size(), std::size_t{1});
            QCOMPARE(QString::fromStdU16String(host.messages[0].text), message);
            QCOMPARE(host.messages[0].icon, kv::MessageIcon::Exclamation);
            // The exchange stops at the failing field: the fields after it keep their members.
            QCOMPARE(page.comment, u"kept");
        }
    }
};

QTEST_MAIN(DialogPlusTest)
#include "DialogPlusTest.moc"
