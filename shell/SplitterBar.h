// The bar between the design tree and the page area that the user drags to share the width.
#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// Turns a static control of a dialog into a splitter bar. While the left button is held a thin
// tracker follows the mouse within limits; nothing else moves or repaints until the release, when
// the bar jumps to the tracker's place and reports `Moved` so that its parent lays itself out anew.
class CSplitbarStatic : public QWidget {
    Q_OBJECT

public:
    // The tracker's thickness: as wide as a window's sizing frame, so that it reads as a border.
    static constexpr int kTrackerThickness = 4;

    explicit CSplitbarStatic(QWidget* parent);

    // Makes the bar a splitter that keeps `spaceBefore` pixels from the parent's left (top) edge and
    // `spaceAfter` pixels from its right (bottom) edge. A bar no wider than tall moves sideways. The
    // bar and its parent carry the splitter's atom, as every control of this kind does.
    bool Init(int spaceBefore, int spaceAfter);

    bool IsVertical() const { return vertical_; }
    bool IsDragging() const { return dragging_; }
    // Where the tracker is drawn, in the parent's coordinates; hidden when no drag is in progress.
    QRect TrackerRect() const;

    // The mouse coordinate along the bar's moving axis, limited so that the bar moved with the mouse
    // keeps its spaces: `barLow` and `barHigh` are the bar's edges (exclusive high) and `start` the
    // mouse at the press. When the parent is too narrow for both limits the high one decides.
    static int ClampAlongAxis(int pos, int start, int barLow, int barHigh, int parentLow, int parentHigh,
                              int spaceBefore, int spaceAfter);

signals:
    // A drag has ended and the bar has moved; sent at once, before the release returns.
    void Moved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint ParentPoint(const QMouseEvent* event) const;
    QPoint Clamp(QPoint point) const;
    // The start rectangle moved along the axis to the tracked point.
    QRect MovedRect() const;
    void DrawTracker();

    int spaceBefore_ = 0;
    int spaceAfter_ = 0;
    bool vertical_ = false;
    QPoint startPoint_;
    QRect startRect_;
    QPoint trackedPoint_;
    bool dragging_ = false;
    QWidget* tracker_ = nullptr;
};
