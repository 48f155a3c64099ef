// Works the controls of a page or an editor as the user does: clicks, row selection, choices from
// drop-down lists; and reads back what the user sees.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "shell/DialogPlus.h"

namespace kv::test {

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

// Picks the entry with the text, as the user does from the dropped-down list.
inline void Choose(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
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

}  // namespace kv::test
