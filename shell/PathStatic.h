// A static that shows a file path, shortened in the middle when it is too long for the control.
#pragma once

#include <QLabel>

class QFontMetrics;

// Keeps the whole path as its text (what the dialog reads back); only the painting is shortened.
class CPathStatic : public QLabel {
    Q_OBJECT

public:
    explicit CPathStatic(QWidget* parent = nullptr);

    // The path as it fits into width pixels: whole when it fits; otherwise the folders give way to an
    // ellipsis in their middle, so that as much as possible of the file name stays readable.
    static QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

protected:
    void paintEvent(QPaintEvent* event) override;
};
