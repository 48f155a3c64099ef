#include "shell/PathStatic.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace {

const QChar kEllipsis(0x2026);

}  // namespace

CPathStatic::CPathStatic(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QString CPathStatic::ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (cut <= 0)
        return metrics.elidedText(path, Qt::ElideMiddle, width);
    const QString name = path.mid(cut);
    const QString folder =
        metrics.elidedText(path.left(cut), Qt::ElideMiddle, width - metrics.horizontalAdvance(name));
    // A folder shortened to nothing but the ellipsis tells the user nothing; the name goes first then.
    if (folder.size() > 1)
        return folder + name;
    return metrics.elidedText(kEllipsis + name, Qt::ElideRight, width);
}

void CPathStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = ElidePath(text(), fontMetrics(), area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}
