#include "shell/ReportList.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace {

constexpr int kObjectRole = Qt::UserRole;

class GridLinesDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Midlight));
        const QRect cell = option.rect;
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->restore();
    }
};

CObject* RowObject(const QTreeWidgetItem& row) {
    return static_cast<CObject*>(row.data(0, kObjectRole).value<void*>());
}

}  // namespace

void SetListColumns(QTreeWidget& list, const std::vector<ListColumn>& columns) {
    QStringList headings;
    for (const ListColumn& column : columns) headings << column.heading;
    list.setColumnCount(static_cast<int>(columns.size()));
    list.setHeaderLabels(headings);
    QHeaderView& header = *list.header();
    header.setStretchLastSection(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) list.setColumnWidth(i, columns[i].width);
}

void ShowGridLines(QTreeWidget& list) {
    list.setItemDelegate(new GridLinesDelegate(&list));
}

QTreeWidgetItem* AddListRow(QTreeWidget& list, const QStringList& texts, CObject* object) {
    auto* row = new QTreeWidgetItem(&list, texts);
    row->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(object)));
    return row;
}

CObject* GetSelectedRowObject(const QTreeWidget& list) {
    const QList<QTreeWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? nullptr : RowObject(*selected.first());
}

void SelectRowOf(QTreeWidget& list, const CObject* object) {
    if (!object)
        return;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list.topLevelItem(i);
        if (RowObject(*row) == object) {
            row->setSelected(true);
            return;
        }
    }
}
