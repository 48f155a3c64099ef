// A button that its dialog paints: the page title is one.
#pragma once

#include <QAbstractButton>
#include <QRect>

class QPainter;

// What the dialog gets to paint an owner-drawn control with.
struct DrawItem {
    unsigned controlId;
    QWidget* control;
    QPainter* painter;
    QRect rect;  // the whole control, in its own coordinates
};

class COwnerDrawButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit COwnerDrawButton(const QString& text, QWidget* parent);

protected:
    // Hands the painting to the dialog that owns the button; a parent that is not a dialog of ours
    // leaves the button unpainted.
    void paintEvent(QPaintEvent* event) override;
};
