#include <QSignalSpy>
#include <QtTest>

#include "shell/SplitterBar.h"

namespace {

// A parent as wide as the main window, with a bar where the main window has its own.
struct Frame {
    Frame() : splitter(&parent) {
        parent.resize(737, 543);
        splitter.setGeometry(243, 7, 9, 496);
        splitter.Init(100, 300);
    }
    void Press(QPoint at) { QTest::mousePress(&splitter, Qt::LeftButton, {}, splitter.mapFromParent(at)); }
    void MoveTo(QPoint at) { QTest::mouseMove(&splitter, splitter.mapFromParent(at)); }
    void Release(QPoint at) {
        QTest::mouseRelease(&splitter, Qt::LeftButton, {}, splitter.mapFromParent(at));
    }

    QWidget parent;
    CSplitbarStatic splitter;
};

}  // namespace

class SplitterBarTest : public QObject {
    Q_OBJECT

private slots:
    void clampKeepsTheSpaces_data() {
        QTest::addColumn<int>("parentWidth");
        QTest::addColumn<int>("mouseX");
        QTest::addColumn<int>("expectedX");
        // The bar spans 243..252 and is pressed at 247; it keeps 100 pixels left and 300 right.
        QTest::newRow("inside") << 737 << 300 << 300;
        QTest::newRow("too far left") << 737 << 50 << 104;
        QTest::newRow("too far right") << 737 << 700 << 432;
        QTest::newRow("on the right limit") << 737 << 432 << 432;
        QTest::newRow("parent too narrow: the right limit decides") << 350 << 200 << 45;
    }
    void clampKeepsTheSpaces() {
        QFETCH(int, parentWidth);
        QFETCH(int, mouseX);
        QFETCH(int, expectedX);
        QCOMPARE(CSplitbarStatic::ClampAlongAxis(mouseX, 247, 243, 252, 0, parentWidth, 100, 300), expectedX);
    }

    void aBarNoWiderThanTallMovesSideways() {
        Frame frame;
        QVERIFY(frame.splitter.IsVertical());
        QCOMPARE(frame.splitter.cursor().shape(), Qt::SizeHorCursor);
    }

    void aBarWiderThanTallMovesUpAndDown() {
        QWidget parent;
        parent.resize(400, 700);
        CSplitbarStatic bar(&parent);
        bar.setGeometry(7, 300, 386, 6);
        bar.Init(100, 100);
        QVERIFY(!bar.IsVertical());
        QCOMPARE(bar.cursor().shape(), Qt::SizeVerCursor);

        QSignalSpy moved(&bar, &CSplitbarStatic::Moved);
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(50, 3));
        QTest::mouseMove(&bar, QPoint(250, 53));
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(250, 53));
        QCOMPARE(bar.geometry(), QRect(7, 350, 386, 6));
        QCOMPARE(moved.count(), 1);
    }

    void aDragMovesTheBarOnlyOnRelease() {
        Frame frame;
        QSignalSpy moved(&frame.splitter, &CSplitbarStatic::Moved);
        frame.Press(QPoint(247, 200));
        QVERIFY(frame.splitter.IsDragging());
        frame.MoveTo(QPoint(347, 200));
        QCOMPARE(frame.splitter.geometry(), QRect(243, 7, 9, 496));
        // The tracker is narrowed to its thickness around the moved bar's centre and keeps its length.
        QCOMPARE(frame.splitter.TrackerRect(), QRect(345, 7, CSplitbarStatic::kTrackerThickness, 496));
        QCOMPARE(moved.count(), 0);

        frame.Release(QPoint(347, 200));
        QVERIFY(!frame.splitter.IsDragging());
        QCOMPARE(frame.splitter.geometry(), QRect(343, 7, 9, 496));
        QVERIFY(frame.splitter.TrackerRect().isNull());
        QCOMPARE(moved.count(), 1);
    }

    void theBarStopsAtBothLimits() {
        Frame frame;
        frame.Press(QPoint(247, 200));
        frame.MoveTo(QPoint(10, 200));
        frame.Release(QPoint(10, 200));
        QCOMPARE(frame.splitter.x(), 100);

        frame.Press(QPoint(104, 200));
        frame.MoveTo(QPoint(736, 200));
        frame.Release(QPoint(736, 200));
        QCOMPARE(frame.splitter.x() + frame.splitter.width(), 737 - 300);
    }

    void movingAlongTheBarLeavesTheTrackerAlone() {
        Frame frame;
        frame.Press(QPoint(247, 200));
        frame.MoveTo(QPoint(300, 200));
        const QRect tracker = frame.splitter.TrackerRect();
        frame.MoveTo(QPoint(300, 20));
        QCOMPARE(frame.splitter.TrackerRect(), tracker);
        frame.Release(QPoint(300, 20));
        QCOMPARE(frame.splitter.geometry(), QRect(296, 7, 9, 496));
    }

    void aReleaseWithoutAPressDoesNothing() {
        Frame frame;
        QSignalSpy moved(&frame.splitter, &CSplitbarStatic::Moved);
        frame.Release(QPoint(300, 200));
        QCOMPARE(frame.splitter.geometry(), QRect(243, 7, 9, 496));
        QCOMPARE(moved.count(), 0);
    }

    void escapeDoesNotEndADrag() {
        Frame frame;
        frame.Press(QPoint(247, 200));
        QTest::keyClick(&frame.splitter, Qt::Key_Escape);
        QVERIFY(frame.splitter.IsDragging());
        frame.MoveTo(QPoint(200, 200));
        frame.Release(QPoint(200, 200));
        QCOMPARE(frame.splitter.x(), 196);
    }
};

QTEST_MAIN(SplitterBarTest)
#include "SplitterBarTest.moc"
