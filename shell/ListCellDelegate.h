// Draws the cells of a list as the style draws them, with two savings for a list whose cells change
// many times a second:
//  - a cell outside the region being painted is not drawn. Given a region of several rectangles, a tree
//    view draws every column of every row that the region touches, while a running program changes
//    cells of one column in rows apart;
//  - the text of a plain cell (one line that fits, beside no picture and no check box) is laid out once,
//    where the style lays it out three times: to place it, to elide it and to draw it.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

class CListCellDelegate : public QStyledItemDelegate {
public:
    // Whether a cell lies outside the region that its view is painting.
    using OutsidePaint = std::function<bool(const QRect& cell)>;

    CListCellDelegate(QObject* parent, OutsidePaint outsidePaint);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // Draws a plain cell; false, having drawn nothing, for any other.
    static bool PaintPlain(QPainter* painter, QStyleOptionViewItem& cell);

    OutsidePaint outsidePaint_;
};
