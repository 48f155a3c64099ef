// Edge anchoring as arithmetic: a window in a 400 by 300 client area, with one reference control.
#include <QtTest>

#include "shell/AnchorLayout.h"

Q_DECLARE_METATYPE(AnchorEdges)
Q_DECLARE_METATYPE(AnchorRect)

namespace {

constexpr unsigned kReferenceId = 5;
constexpr unsigned kMissingId = 99;
constexpr AnchorRect kClient{0, 0, 400, 300};
constexpr AnchorRect kWindow{10, 20, 110, 50};
constexpr AnchorRect kReference{200, 100, 260, 130};

std::optional<AnchorRect> Lookup(unsigned id) {
    if (id == kReferenceId)
        return kReference;
    return std::nullopt;
}

AnchorEdges Edges(AnchorEdge left, AnchorEdge right, AnchorEdge top, AnchorEdge bottom) {
    return {left, right, top, bottom};
}

constexpr AnchorEdge kKeep{0, ANCHOR_KEEP};
constexpr AnchorEdge kFloat{0, ANCHOR_FLOAT};
constexpr AnchorEdge kClientGap{0, ANCHOR_GAP};

}  // namespace

class AnchorLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void placesTheWindow_data() {
        QTest::addColumn<AnchorEdges>("edges");
        QTest::addColumn<AnchorRect>("client");
        QTest::addColumn<AnchorRect>("expected");
        const auto row = [](const char* name, AnchorEdges edges, AnchorRect expected,
                            AnchorRect client = kClient) {
            QTest::newRow(name) << edges << client << expected;
        };
        row("all four edges with the standard gap", Edges(kClientGap, kClientGap, kClientGap, kClientGap),
            {7, 7, 393, 293});
        row("AnchorRight stretches", AnchorRightEdges(ANCHOR_GAP), {10, 20, 393, 50});
        row("AnchorBottomRight moves", AnchorBottomRightEdges(ANCHOR_GAP), {293, 263, 393, 293});
        row("AnchorBottomLeft moves", AnchorBottomLeftEdges(ANCHOR_GAP), {7, 263, 107, 293});
        row("PlaceLeftOf with the gap", PlaceLeftOfEdges(kReferenceId, ANCHOR_GAP), {93, 100, 193, 130});
        row("PlaceLeftOf flush", PlaceLeftOfEdges(kReferenceId, 0), {100, 100, 200, 130});
        row("PlaceRightOf flush", PlaceRightOfEdges(kReferenceId, 0), {260, 100, 360, 130});
        row("ANCHOR_GAP outweighs the low byte", Edges({0, ANCHOR_GAP | 5}, kFloat, kKeep, kKeep),
            {7, 20, 107, 50});
        row("the low byte is the gap", Edges({0, 5}, kFloat, kKeep, kKeep), {5, 20, 105, 50});
        row("a left edge kept and floating stretches",
            Edges({0, ANCHOR_KEEP | ANCHOR_FLOAT}, {0, 0}, kKeep, kKeep), {10, 20, 400, 50});
        row("a floating left edge moves", Edges(kFloat, {0, 3}, kKeep, kKeep), {297, 20, 397, 50});
        row("left edge on the reference's left", Edges({kReferenceId, ANCHOR_SAME | 2}, kFloat, kKeep, kKeep),
            {202, 20, 302, 50});
        row("left edge on the reference's right", Edges({kReferenceId, 2}, kFloat, kKeep, kKeep),
            {262, 20, 362, 50});
        row("right edge on the reference's right", Edges(kKeep, {kReferenceId, ANCHOR_SAME}, kKeep, kKeep),
            {10, 20, 260, 50});
        row("right edge on the reference's left", Edges(kKeep, {kReferenceId, 0}, kKeep, kKeep),
            {10, 20, 200, 50});
        row("bottom edge on the reference's top", Edges(kKeep, kKeep, kKeep, {kReferenceId, 0}),
            {10, 20, 110, 100});
        row("bottom edge on the reference's bottom", Edges(kKeep, kKeep, kKeep, {kReferenceId, ANCHOR_SAME}),
            {10, 20, 110, 130});
        row("top edge below the reference", Edges(kKeep, kKeep, {kReferenceId, 4}, kFloat),
            {10, 134, 110, 164});
        row("a missing reference means the client area",
            Edges({kMissingId, ANCHOR_GAP}, {kMissingId, ANCHOR_GAP}, kKeep, kKeep), {7, 20, 393, 50});
        row("a floating right edge is not placed", Edges(kKeep, {0, ANCHOR_FLOAT | 9}, kKeep, kKeep),
            kWindow);
        row("a kept right edge is not placed", Edges(kKeep, {0, ANCHOR_KEEP | 9}, kKeep, kKeep), kWindow);
        row("a floating bottom edge is not placed", Edges(kKeep, kKeep, kKeep, {0, ANCHOR_FLOAT | 9}),
            kWindow);
        row("all edges kept", Edges(kKeep, kKeep, kKeep, kKeep), kWindow);
        row("flag word 0 puts the edge on the client's edge", Edges({0, 0}, kFloat, {0, 0}, kFloat),
            {0, 0, 100, 30});
        row("a client too narrow turns the window inside out", Edges(kClientGap, kClientGap, kKeep, kKeep),
            {7, 20, 3, 50}, {0, 0, 10, 300});
    }
    void placesTheWindow() {
        QFETCH(AnchorEdges, edges);
        QFETCH(AnchorRect, client);
        QFETCH(AnchorRect, expected);
        const AnchorRect placed = AnchorWindowRect(kWindow, client, edges, Lookup);
        QCOMPARE(placed.left, expected.left);
        QCOMPARE(placed.top, expected.top);
        QCOMPARE(placed.right, expected.right);
        QCOMPARE(placed.bottom, expected.bottom);
    }

    void gapOfAFlagWord() {
        QCOMPARE(AnchorGap(0), 0);
        QCOMPARE(AnchorGap(0xFF), 255);
        QCOMPARE(AnchorGap(ANCHOR_GAP), 7);
        QCOMPARE(AnchorGap(ANCHOR_GAP | 0x40), 7);
        QCOMPARE(AnchorGap(ANCHOR_SAME | ANCHOR_FLOAT | 3), 3);
    }

    void referencesAreReadWhenTheCallIsMade() {
        int lookups = 0;
        const auto counting = [&lookups](unsigned id) {
            ++lookups;
            return Lookup(id);
        };
        AnchorWindowRect(kWindow, kClient, PlaceLeftOfEdges(kReferenceId, 0), counting);
        QCOMPARE(lookups, 2);
    }
};

QTEST_MAIN(AnchorLayoutTest)
#include "AnchorLayoutTest.moc"
