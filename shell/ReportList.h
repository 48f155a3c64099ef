// The report view of a list control as the pages use it: columns with a heading and a width in
// pixels, rows that carry the model object they show, and a selection that the program sets.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class CObject;
class QTreeWidget;
class QTreeWidgetItem;

struct ListColumn {
    QString heading;
    int width;
};

// Replaces every column of the list by these, all left-aligned. Columns keep the widths given here
// (or dragged by the user): none stretches to fill the list.
void SetListColumns(QTreeWidget& list, const std::vector<ListColumn>& columns);

// Draws a line around every cell.
void ShowGridLines(QTreeWidget& list);

// Appends a row with a text for each column, from the first on, that carries the object.
QTreeWidgetItem* AddListRow(QTreeWidget& list, const QStringList& texts, CObject* object);
// The object of the first selected row; nullptr when no row is selected.
CObject* GetSelectedRowObject(const QTreeWidget& list);
// Marks the row of the object selected, when there is one; the list is not scrolled to it.
void SelectRowOf(QTreeWidget& list, const CObject* object);
