// Works the controls of a page or an editor as the user does: typing, clicks, row selection, choices
// from drop-down lists; and reads back what the user sees.
#pragma once

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "pages/ProductDlg.h"
#include "shell/DialogPlus.h"
#include "support/ModalScript.h"

namespace kv::test {

// Replaces the text of an edit by keystrokes: everything is selected, then the first key typed (or
// Backspace, for no text) replaces it.
inline void Retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

// The lines of a multi-line edit, without the empty one after a final line break.
inline QStringList Lines(const QPlainTextEdit* edit) {
    return edit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline void Click(CDialogPlus& dialog, unsigned id) {
    QWidget* control = dialog.GetDlgItem(id);
    QVERIFY(control);
    QTest::mouseClick(control, Qt::LeftButton);
}

// Clicks the row in the middle of its first column.
inline void ClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

inline void DoubleClickRow(QTreeWidget* list, int row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    QVERIFY(item);
    const QPoint centre = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
}

// The index of the selected row, -1 for none.
inline int SelectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

// The texts of a row, one for each column of the list.
inline QStringList RowTexts(const QTreeWidget* list, int row) {
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->topLevelItem(row)->text(column);
    return texts;
}

inline QStringList Headings(const QTreeWidget* list) {
    QStringList headings;
    for (int column = 0; column < list->columnCount(); ++column) headings << list->headerItem()->text(column);
    return headings;
}

inline QList<int> ColumnWidths(const QTreeWidget* list) {
    QList<int> widths;
    for (int column = 0; column < list->columnCount(); ++column) widths << list->columnWidth(column);
    return widths;
}

inline QStringList Entries(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
}

// Comments as a design may hold them, with each of the characters that a multi-line edit shows as the
// end of a line, and the lines that the edit then shows.
inline void AddStoredCommentRows() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo\r\n") << QStringLiteral("one\ntwo\n");
    QTest::newRow("LF alone") << QStringLiteral("one\ntwo") << QStringLiteral("one\ntwo");
    QTest::newRow("CR alone") << QStringLiteral("one\rtwo") << QStringLiteral("one\ntwo");
    QTest::newRow("CR before CR LF") << QStringLiteral("one\r\r\ntwo") << QStringLiteral("one\n\ntwo");
    QTest::newRow("CR at the end") << QStringLiteral("one\r") << QStringLiteral("one\n");
    QTest::newRow("mixed") << QStringLiteral("a\r\nb\nc\rd") << QStringLiteral("a\nb\nc\nd");
    QTest::newRow("paragraph separator") << QStringLiteral("one\u2029two") << QStringLiteral("one\ntwo");
    QTest::newRow("line separator") << QStringLiteral("one\u2028two") << QStringLiteral("one\ntwo");
    QTest::newRow("frame marks") << QStringLiteral("one\uFDD0two\uFDD1") << QStringLiteral("one\ntwo\n");
    QTest::newRow("no-break space") << QStringLiteral("every 10\u00A0s") << QStringLiteral("every 10 s");
}

// The ways of making a new line in a multi-line edit: a key (with its modifiers), or pasting text that
// holds a line break (key 0); and the line break that the design then keeps.
inline void AddNewLineRows() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    const QString crLf = QStringLiteral("\r\n");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << QString() << crLf;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString() << crLf;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << QString() << crLf;
    QTest::newRow("Shift+keypad Enter")
        << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << QString() << crLf;
    QTest::newRow("pasted LF") << 0 << 0 << QStringLiteral("\n") << crLf;
    QTest::newRow("pasted CR") << 0 << 0 << QStringLiteral("\r") << crLf;
    QTest::newRow("pasted CR LF") << 0 << 0 << crLf << crLf;
    QTest::newRow("pasted paragraph separator") << 0 << 0 << QStringLiteral("\u2029") << crLf;
    // Shown as a new line, but a character the user has and keeps.
    QTest::newRow("pasted line separator") << 0 << 0 << QStringLiteral("\u2028") << QStringLiteral("\u2028");
}

// Makes a new line at the caret in one of the ways of AddNewLineRows.
inline void MakeNewLine(QPlainTextEdit* edit, int key, int modifiers, const QString& pasted) {
    if (key) {
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        return;
    }
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

// Picks the entry with the text as the user does: F4 drops the list down, the arrow keys go to the
// entry from the top, and Enter takes it, also when it is the entry selected already.
inline void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < index; ++step) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

// The captions of the enabled buttons among the list editor's buttons 1017 to 1021.
inline QStringList EnabledListButtons(const CDialogPlus& dialog) {
    QStringList enabled;
    for (unsigned id = IDC_LIST_EDIT; id <= IDC_LIST_DEMOTE; ++id) {
        if (auto* button = dialog.Control<QPushButton>(id); button && button->isEnabled())
            enabled << button->text();
    }
    return enabled;
}

// The rows of a list editor's enabling table: how many objects the list shows, the row the user
// selects, and the buttons that are then enabled.
inline void AddListButtonRows() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("enabled");
    QTest::newRow("only") << 1 << 0 << QStringList{"Edit...", "Add", "Delete"};
    QTest::newRow("first") << 3 << 0 << QStringList{"Edit...", "Add", "Delete", "Demote"};
    QTest::newRow("middle") << 3 << 1 << QStringList{"Edit...", "Add", "Delete", "Promote", "Demote"};
    QTest::newRow("last") << 3 << 2 << QStringList{"Edit...", "Add", "Delete", "Promote"};
}

// The layout of a page whose list fills the page above the list editor's buttons: Edit..., Add and
// Delete 7 pixels apart from the bottom-left corner, Demote in the bottom-right corner with Promote
// flush left of it, and the list 7 pixels from the sides and above Edit..., its top where the
// template puts it (listTop, in dialog units).
inline void VerifyListAndButtonsLayout(const CDialogPlus& page, unsigned listId, int listTop) {
    const QRect client = page.ClientRect();
    const auto at = [&page](unsigned id) { return page.GetDlgItem(id)->geometry(); };
    const QRect edit = at(IDC_LIST_EDIT);
    const QRect add = at(IDC_LIST_ADD);
    const QRect remove = at(IDC_LIST_DELETE);
    const QRect promote = at(IDC_LIST_PROMOTE);
    const QRect demote = at(IDC_LIST_DEMOTE);
    const QRect list = at(listId);
    QCOMPARE(QPoint(edit.left() - client.left(), client.bottom() - edit.bottom()), QPoint(7, 7));
    QCOMPARE(QPoint(add.left() - edit.right() - 1, add.top()), QPoint(7, edit.top()));
    QCOMPARE(QPoint(remove.left() - add.right() - 1, remove.top()), QPoint(7, edit.top()));
    QCOMPARE(QPoint(client.right() - demote.right(), client.bottom() - demote.bottom()), QPoint(7, 7));
    QCOMPARE(QPoint(promote.right() + 1, promote.top()), QPoint(demote.left(), demote.top()));
    QCOMPARE(QPoint(list.left() - client.left(), client.right() - list.right()), QPoint(7, 7));
    QCOMPARE(edit.top() - list.bottom() - 1, 7);
    QCOMPARE(list.top(), page.Units().ToPixelsY(listTop) + client.top());
}

// The layout of the variable and world object pages' boxes once the page has a new size: the
// methods box 7 pixels from the left and bottom edges with its width and top as before
// (methodsBefore), the references box 7 pixels right of it and from the right and bottom edges, with
// its top.
inline void VerifyMethodsAndReferencesLayout(const CDialogPlus& page, const QRect& methodsBefore) {
    const QRect client = page.ClientRect();
    const QRect methods = page.GetDlgItem(IDC_METHODS)->geometry();
    const QRect references = page.GetDlgItem(IDC_REFERENCES)->geometry();
    QCOMPARE(QPoint(methods.left() - client.left(), client.bottom() - methods.bottom()), QPoint(7, 7));
    QCOMPARE(QPoint(methods.width(), methods.top()), QPoint(methodsBefore.width(), methodsBefore.top()));
    QCOMPARE(QPoint(references.left() - methods.right() - 1, references.top()), QPoint(7, methods.top()));
    QCOMPARE(QPoint(client.right() - references.right(), client.bottom() - references.bottom()),
             QPoint(7, 7));
}

// The step of a script that fills the comparison editor with its left operand, operator and right
// operand and presses OK.
inline ModalScript::Step ComparisonStep(QString left, QString op, QString right) {
    return On<CProductDlg>([=](CProductDlg& comparison) {
        Choose(comparison.Control<QComboBox>(IDC_LEFT_OPERAND), left);
        Choose(comparison.Control<QComboBox>(IDC_OPERATOR), op);
        Choose(comparison.Control<QComboBox>(IDC_RIGHT_OPERAND), right);
        PressOk(comparison);
    });
}

}  // namespace kv::test
