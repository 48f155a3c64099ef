#include "shell/SplitterBar.h"

#include <QMouseEvent>
#include <QPalette>

#include "shell/GlobalAtom.h"
#include "shell/ParentSubclass.h"

CSplitbarStatic::CSplitbarStatic(QWidget* parent) : QWidget(parent) {
}

bool CSplitbarStatic::Init(int spaceBefore, int spaceAfter) {
    CParentSubclass::Install(this, SplitbarAtom());
    spaceBefore_ = spaceBefore;
    spaceAfter_ = spaceAfter;
    vertical_ = width() <= height();
    setCursor(vertical_ ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    return true;
}

int CSplitbarStatic::ClampAlongAxis(int pos, int start, int barLow, int barHigh, int parentLow,
                                    int parentHigh, int spaceBefore, int spaceAfter) {
    const int offset = pos - start;
    int clamped = pos;
    if (barLow + offset < parentLow + spaceBefore)
        clamped = start + (parentLow + spaceBefore - barLow);
    if (barHigh + offset > parentHigh - spaceAfter)
        clamped = start + (parentHigh - spaceAfter - barHigh);
    return clamped;
}

QRect CSplitbarStatic::TrackerRect() const {
    return tracker_ && !tracker_->isHidden() ? tracker_->geometry() : QRect();
}

QPoint CSplitbarStatic::ParentPoint(const QMouseEvent* event) const {
    return mapToParent(event->position().toPoint());
}

QPoint CSplitbarStatic::Clamp(QPoint point) const {
    const QRect parentRect = parentWidget()->rect();
    // QRect's right() and bottom() are inclusive; the arithmetic wants the edges past the last pixel.
    const int barRight = startRect_.x() + startRect_.width();
    const int barBottom = startRect_.y() + startRect_.height();
    if (vertical_) {
        point.setX(ClampAlongAxis(point.x(), startPoint_.x(), startRect_.x(), barRight, 0, parentRect.width(),
                                  spaceBefore_, spaceAfter_));
    } else {
        point.setY(ClampAlongAxis(point.y(), startPoint_.y(), startRect_.y(), barBottom, 0,
                                  parentRect.height(), spaceBefore_, spaceAfter_));
    }
    return point;
}

QRect CSplitbarStatic::MovedRect() const {
    const QPoint offset = trackedPoint_ - startPoint_;
    return vertical_ ? startRect_.translated(offset.x(), 0) : startRect_.translated(0, offset.y());
}

// The tracker keeps the bar's full length and is narrowed to its thickness around the bar's centre.
void CSplitbarStatic::DrawTracker() {
    if (!tracker_) {
        tracker_ = new QWidget(parentWidget());
        tracker_->setAutoFillBackground(true);
        QPalette palette = tracker_->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::WindowText));
        tracker_->setPalette(palette);
        tracker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QRect rect = MovedRect();
    if (vertical_) {
        const int left = (rect.x() + rect.x() + rect.width()) / 2 - kTrackerThickness / 2;
        rect = QRect(left, rect.y(), kTrackerThickness, rect.height());
    } else {
        const int top = (rect.y() + rect.y() + rect.height()) / 2 - kTrackerThickness / 2;
        rect = QRect(rect.x(), top, rect.width(), kTrackerThickness);
    }
    tracker_->setGeometry(rect);
    tracker_->raise();
    tracker_->show();
}

void CSplitbarStatic::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !parentWidget()) {
        QWidget::mousePressEvent(event);
        return;
    }
    startRect_ = geometry();
    startPoint_ = trackedPoint_ = ParentPoint(event);
    dragging_ = true;
    DrawTracker();
    event->accept();
}

void CSplitbarStatic::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint point = Clamp(ParentPoint(event));
    const bool moved = vertical_ ? point.x() != trackedPoint_.x() : point.y() != trackedPoint_.y();
    if (moved) {
        trackedPoint_ = point;
        DrawTracker();
    }
    event->accept();
}

void CSplitbarStatic::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    tracker_->hide();
    dragging_ = false;
    setGeometry(MovedRect());
    event->accept();
    emit Moved();
}
