// The list that edits its cells in place: what each way of ending an edit reports, that it reports once,
// and that scrolling, resizing and the editor's own drop-down list behave.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtTest>
#include <memory>
#include <vector>

#include "shell/DialogBuilder.h"
#include "shell/ListCtrlPlus.h"
#include "support/DrawnCells.h"

namespace {

enum : unsigned { kList = 500, kEdit = 501, kCombo = 502, kButton = 503, kMissing = 599 };

constexpr ControlTemplate kControls[] = {
    {kList, ControlKind::ListView, u"", 5, 5, 200, 80, CS_BORDER | CS_SINGLE_SELECTION},
    {kButton, ControlKind::PushButton, u"Elsewhere", 5, 90, 50, 14, CS_NONE},
    {kEdit, ControlKind::Edit, u"", 0, 0, 40, 14, CS_HIDDEN | CS_RIGHT},
    {kCombo, ControlKind::ComboBox, u"zero\none\ntwo", 0, 0, 48, 60, CS_HIDDEN | CS_DROPDOWN_LIST},
};
constexpr DialogTemplate kTemplate = {900, u"Test", 220, 110, DS_CAPTION | DS_RESIZABLE, kControls};

struct Report {
    int row;
    int column;
    QString text;
    long value;
    bool commit;
};

void Record(void* context, int row, int column, Text* text, long value, bool commit) {
    static_cast<std::vector<Report>*>(context)->push_back(
        {row, column, QString::fromStdU16String(*text), value, commit});
}

// A window with the list, an edit, a drop-down list and a button, the list holding enough rows to
// scroll, the third row selected.
class Window {
public:
    Window() {
        BuildDialog(widget, kTemplate, [this](const ControlTemplate& control, QWidget* parent) -> QWidget* {
            if (control.id != kList)
                return nullptr;
            list = new CListCtrlPlus(parent);
            SetUpListView(*list, control);
            return list;
        });
        list->InsertColumn(0, QStringLiteral("Name"), Qt::AlignLeft, 60);
        list->InsertColumn(1, QStringLiteral("Value"), Qt::AlignRight, 60);
        for (int row = 0; row < 30; ++row) {
            list->InsertItem(row, QStringLiteral("row %1").arg(row), 0);
            list->SetItemText(row, 1, QString::number(row * 10));
        }
        list->SelectRow(2);
        widget.show();
        widget.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&widget));
        list->setFocus();
    }

    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(FindControl(&widget, kEdit)); }
    QComboBox* Combo() const { return qobject_cast<QComboBox*>(FindControl(&widget, kCombo)); }
    void Start(unsigned editor, unsigned key) { list->StartEdit(editor, 1, &Record, &reports, key); }

    // Outlives the window: closing the window ends an open edit, which reports.
    std::vector<Report> reports;
    QWidget widget;
    CListCtrlPlus* list = nullptr;
};

}  // namespace

class ListCtrlPlusTest : public QObject {
    Q_OBJECT

private slots:
    void anEditEndsAndReportsOnce_data() {
        QTest::addColumn<unsigned>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("ending");  // a key released in the editor, or 0: the focus goes elsewhere
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("commit");
        QTest::newRow("digit, Enter") << unsigned('5') << "" << int(Qt::Key_Return) << "5" << 5 << true;
        QTest::newRow("digit, keypad Enter") << unsigned('5') << "" << int(Qt::Key_Enter) << "5" << 5 << true;
        QTest::newRow("keypad minus, Esc")
            << unsigned(VK_SUBTRACT) << "" << int(Qt::Key_Escape) << "-" << 0 << false;
        QTest::newRow("minus, typed 42, Enter")
            << unsigned(VK_OEM_MINUS) << "42" << int(Qt::Key_Return) << "-42" << -42 << true;
        QTest::newRow("cell text replaced, focus elsewhere") << 0u << "12ab" << 0 << "12ab" << 12 << true;
        QTest::newRow("letters only") << 0u << "abc" << int(Qt::Key_Return) << "abc" << 0 << true;
        QTest::newRow("cell text kept, Esc") << 0u << "" << int(Qt::Key_Escape) << "20" << 20 << false;
    }
    void anEditEndsAndReportsOnce() {
        QFETCH(unsigned, key);
        QFETCH(QString, typed);
        QFETCH(int, ending);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, commit);
        Window window;
        window.Start(kEdit, key);
        QLineEdit* edit = window.Edit();
        QVERIFY(edit->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit);
        if (!typed.isEmpty())
            QTest::keyClicks(edit, typed);
        if (ending)
            QTest::keyClick(edit, Qt::Key(ending));
        else
            window.widget.findChild<QPushButton*>()->setFocus();
        QCOMPARE(window.reports.size(), size_t(1));
        const Report& report = window.reports.front();
        QCOMPARE(report.row, 2);
        QCOMPARE(report.column, 1);
        QCOMPARE(report.text, text);
        QCOMPARE(report.value, long(value));
        QCOMPARE(report.commit, commit);
        QVERIFY(!edit->isVisible());
        QVERIFY(!window.list->GetEditCell(nullptr, nullptr));
        QCOMPARE(window.list->GetItemText(2, 1), QStringLiteral("20"));
    }

    void aKeyStartsTheEditWithItsCharacterAndTheCaretBehind() {
        Window window;
        window.Start(kEdit, '5');
        QCOMPARE(window.Edit()->text(), QStringLiteral("5"));
        QCOMPARE(window.Edit()->cursorPosition(), 1);
        QVERIFY(!window.Edit()->hasSelectedText());
        window.list->EndEdit(false);
        window.Start(kEdit, 0);
        QCOMPARE(window.Edit()->selectedText(), QStringLiteral("20"));
    }

    void theEditorLiesOverTheCell() {
        Window window;
        window.Start(kEdit, 0);
        const QRect cell = window.list->visualRect(window.list->model()->index(2, 1));
        QCOMPARE(window.Edit()->geometry(),
                 QRect(window.list->viewport()->mapTo(&window.widget, cell.topLeft()), cell.size()));
        QCOMPARE(window.widget.childAt(window.Edit()->geometry().center()), window.Edit());
        int row = -1;
        int column = -1;
        QVERIFY(window.list->GetEditCell(&row, &column));
        QCOMPARE(row, 2);
        QCOMPARE(column, 1);
    }

    void everyChoiceInTheDropDownListCommitsAtOnce_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("click");
        QTest::newRow("another entry, arrow keys and Enter") << 1 << false;
        QTest::newRow("another entry, a click") << 1 << true;
        QTest::newRow("the selected entry, arrow keys and Enter") << 2 << false;
        QTest::newRow("the selected entry, a click") << 2 << true;
    }
    // Taking the entry that is selected already is a choice as much as taking another one.
    void everyChoiceInTheDropDownListCommitsAtOnce() {
        QFETCH(int, entry);
        QFETCH(bool, click);
        Window window;
        window.Combo()->setCurrentIndex(2);
        window.Start(kCombo, VK_F4);
        // The drop-down list takes the focus for a while; the edit stays open.
        QAbstractItemView* view = window.Combo()->view();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(window.list->GetEditCell(nullptr, nullptr));
        QCOMPARE(window.Combo()->currentIndex(), 2);
        if (click) {
            // The entry's row, in the middle of the list: an entry may reach beyond the list's right edge.
            const QPoint point(view->viewport()->width() / 2,
                               view->visualRect(view->model()->index(entry, 0)).center().y());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        } else {
            QTest::keyClick(view, Qt::Key_Up);
            if (entry == 2)
                QTest::keyClick(view, Qt::Key_Down);
            QCOMPARE(view->currentIndex().row(), entry);
            QTest::keyClick(view, Qt::Key_Return);
        }
        QCOMPARE(window.reports.size(), size_t(1));
        QCOMPARE(window.reports[0].value, long(entry));
        QCOMPARE(window.reports[0].text, window.Combo()->itemText(entry));
        QVERIFY(window.reports[0].commit);
        QVERIFY(!window.list->GetEditCell(nullptr, nullptr));
        QVERIFY(!window.Combo()->isVisible());
        QCOMPARE(window.Combo()->count(), 3);
    }

    void aDropDownListWithoutSelectionReportsMinusOne() {
        Window window;
        window.Combo()->setCurrentIndex(-1);
        window.Start(kCombo, 0);
        QTRY_VERIFY(window.Combo()->view()->isVisible());
        window.Combo()->hidePopup();
        QTest::keyClick(window.Combo(), Qt::Key_Escape);
        QCOMPARE(window.reports.size(), size_t(1));
        QCOMPARE(window.reports[0].value, -1L);
        QVERIFY(!window.reports[0].commit);
    }

    void scrollingOrResizingCancels_data() {
        QTest::addColumn<bool>("resize");
        QTest::newRow("scroll") << false;
        QTest::newRow("resize") << true;
    }
    void scrollingOrResizingCancels() {
        QFETCH(bool, resize);
        Window window;
        window.Start(kEdit, '7');
        if (resize)
            window.list->resize(window.list->size() + QSize(10, 10));
        else
            window.list->verticalScrollBar()->setValue(window.list->verticalScrollBar()->value() + 3);
        QCOMPARE(window.reports.size(), size_t(1));
        QCOMPARE(window.reports[0].text, QStringLiteral("7"));
        QVERIFY(!window.reports[0].commit);
        QVERIFY(!window.Edit()->isVisible());
    }

    void noEditorOpensWithoutAControlOrASelectedRow() {
        Window window;
        window.Start(kMissing, '5');
        QVERIFY(!window.list->GetEditCell(nullptr, nullptr));
        window.list->clearSelection();
        window.Start(kEdit, '5');
        QVERIFY(!window.list->GetEditCell(nullptr, nullptr));
        QVERIFY(!window.Edit()->isVisible());
        window.list->EndEdit(true);
        QVERIFY(window.reports.empty());
    }

    void anEditorThatGoesEndsItsEditUnreported() {
        Window window;
        window.Start(kEdit, '5');
        delete window.Edit();
        QVERIFY(!window.list->GetEditCell(nullptr, nullptr));
        window.list->EndEdit(true);
        QVERIFY(window.reports.empty());
    }

    void aListThatGoesLeavesItsEditorAlone() {
        Window window;
        window.Start(kEdit, '5');
        delete window.list;
        QLineEdit* edit = window.Edit();
        edit->show();
        edit->setFocus();
        window.widget.findChild<QPushButton*>()->setFocus();
        QVERIFY(window.reports.empty());
    }

    void theSecondClickOfADoubleClickThatOpenedTheEditorIsTheLists() {
        Window window;
        QSignalSpy activated(window.list, &CListCtrlPlus::ItemActivated);
        window.Start(kEdit, 0);
        QTest::mouseDClick(window.Edit(), Qt::LeftButton);
        QTest::mouseRelease(window.Edit(), Qt::LeftButton);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated[0][0].toInt(), 2);
        // Inside an editor the user has clicked into, a double-click selects a word.
        QTest::mouseClick(window.Edit(), Qt::LeftButton);
        QTest::mouseDClick(window.Edit(), Qt::LeftButton);
        QTest::mouseRelease(window.Edit(), Qt::LeftButton);
        QCOMPARE(activated.size(), 1);
    }

    // A running program changes many cells at a time. The watchers of the list's model hear of none of
    // them one by one, and of all the cells only the changed ones on the screen are drawn again.
    void quietChangesAreDrawnOnlyWhereTheyShow() {
        kv::test::DrawnCells drawn;
        Window window;
        drawn.Watch(*window.list);
        window.list->viewport()->repaint();
        drawn.Take();
        QSignalSpy notices(window.list->model(), &QAbstractItemModel::dataChanged);
        {
            const CListCtrlPlus::QuietChanges changes(*window.list);
            window.list->SetItemText(0, 1, QStringLiteral("zero"));
            window.list->SetItemText(3, 1, QStringLiteral("three"));
            window.list->SetItemText(29, 1, QStringLiteral("below"));
        }
        QCOMPARE(window.list->GetItemText(3, 1), QStringLiteral("three"));
        QCOMPARE(window.list->GetItemText(29, 1), QStringLiteral("below"));
        QTRY_VERIFY(!drawn.IsEmpty());
        const QList<QRect> changed = kv::test::CellsOnScreen(*window.list, {{0, 1}, {3, 1}, {29, 1}});
        QCOMPARE(changed.size(), 2);
        QCOMPARE(drawn.Take(), changed);
        QCOMPARE(notices.size(), 0);
    }

    // A running program changes rows that are off the screen as well: their texts are made when the
    // rows come into view, or when they are asked for, and always give the latest change.
    void offScreenTextsAreMadeWhenTheyShow() {
        Window window;
        std::vector<int> made;
        const auto make = [](const void* context, int value) {
            static_cast<std::vector<int>*>(const_cast<void*>(context))->push_back(value);
            return QStringLiteral("made %1").arg(value);
        };
        {
            const CListCtrlPlus::QuietChanges changes(*window.list);
            for (int value = 1; value <= 3; ++value) {
                window.list->SetItemText(0, 1, CListCtrlPlus::CellText{make, &made, value});
                window.list->SetItemText(29, 1, CListCtrlPlus::CellText{make, &made, 100 + value});
                window.list->SetItemText(28, 1, CListCtrlPlus::CellText{make, &made, 200 + value});
            }
            window.list->SetItemText(28, 1, QStringLiteral("plain"));
        }
        // On the screen a text is made at once; below it, only the last change is kept.
        QCOMPARE(made, (std::vector<int>{1, 2, 3}));
        QCOMPARE(window.list->GetItemText(29, 1), QStringLiteral("made 103"));
        QCOMPARE(window.list->GetItemText(28, 1), QStringLiteral("plain"));
        window.list->scrollToBottom();
        window.list->viewport()->repaint();
        const QAbstractItemModel& model = *window.list->model();
        QCOMPARE(model.index(29, 1).data().toString(), QStringLiteral("made 103"));
        QCOMPARE(model.index(28, 1).data().toString(), QStringLiteral("plain"));
        QCOMPARE(window.list->GetItemText(29, 1), QStringLiteral("made 103"));
    }

    // Whatever reads every row sees the latest texts: sizing a column to its contents, and the search
    // for a typed name.
    void readersOfEveryRowSeeTheTextsKeptAside() {
        Window window;
        const auto make = [](const void*, int value) { return QStringLiteral("x").repeated(value); };
        {
            const CListCtrlPlus::QuietChanges changes(*window.list);
            window.list->SetItemText(29, 1, CListCtrlPlus::CellText{make, nullptr, 60});
            window.list->SetItemText(27, 0, CListCtrlPlus::CellText{make, nullptr, 3});
        }
        const int before = window.list->columnWidth(1);
        window.list->resizeColumnToContents(1);
        QVERIFY(window.list->columnWidth(1) > before);
        window.list->setFocus();
        QTest::keyClicks(window.list, QStringLiteral("xxx"));
        QCOMPARE(window.list->currentIndex().row(), 27);
    }

    // However it saves work, the list draws a cell as the style draws it: selected or not, aligned left
    // or right, whole or elided.
    void cellsLookAsTheStyleDrawsThem() {
        Window window;
        window.list->SetItemText(4, 1, QStringLiteral("a text far too long for its column"));
        const QImage drawn = window.list->viewport()->grab().toImage();
        window.list->setItemDelegate(new QStyledItemDelegate(window.list));
        QCOMPARE(window.list->viewport()->grab().toImage(), drawn);
    }

    void keysBecomeTheirCodes_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<unsigned>("code");
        QTest::newRow("7") << int(Qt::Key_7) << false << unsigned('7');
        QTest::newRow("keypad 7") << int(Qt::Key_7) << true << unsigned(VK_NUMPAD0 + 7);
        QTest::newRow("minus") << int(Qt::Key_Minus) << false << unsigned(VK_OEM_MINUS);
        QTest::newRow("keypad minus") << int(Qt::Key_Minus) << true << unsigned(VK_SUBTRACT);
        QTest::newRow("F4") << int(Qt::Key_F4) << false << unsigned(VK_F4);
        QTest::newRow("a letter") << int(Qt::Key_A) << false << 0u;
    }
    void keysBecomeTheirCodes() {
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(unsigned, code);
        const QKeyEvent event(QEvent::KeyPress, key, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(CListCtrlPlus::VirtualKeyOf(event), code);
    }
};

QTEST_MAIN(ListCtrlPlusTest)
#include "ListCtrlPlusTest.moc"
