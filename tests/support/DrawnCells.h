// Which cells of an item view are drawn: a style that records the rectangle of every cell it draws and
// otherwise draws as the application's style does.
#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QPair>
#include <QProxyStyle>
#include <QRect>
#include <QStyleOption>
#include <algorithm>
#include <utility>

namespace kv::test {

class DrawnCells : public QProxyStyle {
public:
    // Draws the view's cells from now on. Made before the view, so that it outlives it.
    void Watch(QAbstractItemView& view) { view.setStyle(this); }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ItemViewItem)
            cells_.append(option->rect);
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    bool IsEmpty() const { return cells_.isEmpty(); }
    // The cells drawn since the last call, top to bottom and left to right.
    QList<QRect> Take() {
        QList<QRect> cells = std::exchange(cells_, {});
        std::sort(cells.begin(), cells.end(), [](const QRect& a, const QRect& b) {
            return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
        });
        return cells;
    }

private:
    mutable QList<QRect> cells_;
};

// The rectangles of the cells (row, column) that are on the view's screen, as the view places them.
inline QList<QRect> CellsOnScreen(const QAbstractItemView& view, const QList<QPair<int, int>>& cells) {
    QList<QRect> rects;
    for (const auto& [row, column] : cells) {
        const QRect rect = view.visualRect(view.model()->index(row, column));
        if (rect.intersects(view.viewport()->rect()))
            rects << rect;
    }
    return rects;
}

}  // namespace kv::test
