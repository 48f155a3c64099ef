#include "shell/ListCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>
#include <utility>

namespace {

QStyle* StyleOf(const QStyleOptionViewItem& cell) {
    return cell.widget ? cell.widget->style() : QApplication::style();
}

bool IsPlain(const QStyleOptionViewItem& cell) {
    constexpr auto kBesideText = QStyleOptionViewItem::HasDecoration |
                                 QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText;
    return !cell.text.isEmpty() && !(cell.features & kBesideText) && !(cell.state & QStyle::State_Editing);
}

// The text's place inside the cell, as the style finds it.
QRect TextRect(const QStyleOptionViewItem& cell) {
    const int margin = StyleOf(cell)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    return cell.rect.adjusted(margin, 0, -margin, 0);
}

// Lays the text out on one line of the given width; false when it needs more lines or more width.
bool LayOutOnOneLine(QTextLayout& layout, const QStyleOptionViewItem& cell, int width) {
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(cell.direction);
    textOption.setAlignment(QStyle::visualAlignment(cell.direction, cell.displayAlignment));
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    line.setPosition(QPointF(0, 0));
    const bool oneLine = !layout.createLine().isValid();
    layout.endLayout();
    return oneLine && line.naturalTextWidth() <= width;
}

QColor TextColor(const QStyleOptionViewItem& cell) {
    QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    return cell.palette.color(
        group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
}

}  // namespace

CListCellDelegate::CListCellDelegate(QObject* parent, OutsidePaint outsidePaint)
    : QStyledItemDelegate(parent), outsidePaint_(std::move(outsidePaint)) {
}

void CListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    if (outsidePaint_(option.rect))
        return;
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    if (!PaintPlain(painter, cell))
        QStyledItemDelegate::paint(painter, option, index);
}

// The style draws the cell without its text, then the text is drawn where the style would draw it.
bool CListCellDelegate::PaintPlain(QPainter* painter, QStyleOptionViewItem& cell) {
    if (!IsPlain(cell))
        return false;
    const QRect textRect = TextRect(cell);
    QTextLayout layout(cell.text, cell.font);
    if (!LayOutOnOneLine(layout, cell, textRect.width()))
        return false;
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                             layout.boundingRect().size().toSize(), textRect);
    cell.text.clear();
    StyleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    painter->save();
    painter->setClipRect(cell.rect, Qt::IntersectClip);
    painter->setPen(TextColor(cell));
    layout.draw(painter, QPointF(textRect.x(), placed.top()));
    painter->restore();
    return true;
}
