// Edge anchoring: where a child window goes when its four edges are tied to the client area or to other
// controls. Pure arithmetic, so that the rules can be checked without a window.
#pragma once

#include <functional>
#include <optional>

enum AnchorFlag : unsigned {
    ANCHOR_GAP_MASK = 0x00FF,  // the gap in pixels when ANCHOR_GAP is not set
    ANCHOR_KEEP = 0x0800,   // edge not placed; on the left (top) edge a placed right (bottom) edge stretches
    ANCHOR_FLOAT = 0x1000,  // edge not placed; on the left (top) edge a placed right (bottom) edge moves
    ANCHOR_GAP = 0x2000,    // a gap of 7 pixels
    ANCHOR_SAME = 0x4000,   // measure from the reference's edge on the same side
};

// A rectangle with exclusive right and bottom edges, as window rectangles are measured. Width and
// height may come out negative when the client area is too small; they are kept so.
struct AnchorRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const AnchorRect&, const AnchorRect&) = default;
};

// One edge's rule: the reference control (0: the client area) and the flag word.
struct AnchorEdge {
    unsigned referenceId = 0;
    unsigned flags = 0;
};

struct AnchorEdges {
    AnchorEdge left;
    AnchorEdge right;
    AnchorEdge top;
    AnchorEdge bottom;
};

// The rectangle of a reference control in client coordinates, or nullopt when the id names none.
using AnchorReferenceLookup = std::function<std::optional<AnchorRect>(unsigned id)>;

// The gap of a flag word: 7 with ANCHOR_GAP, else its low byte.
int AnchorGap(unsigned flags);

// Where a window at `window` goes under `edges` within `client`. Gaps lie between the window and its
// reference: added on the left and top, subtracted on the right and bottom.
AnchorRect AnchorWindowRect(AnchorRect window, AnchorRect client, const AnchorEdges& edges,
                            const AnchorReferenceLookup& lookup);

// The presets' edge rules.
AnchorEdges AnchorRightEdges(unsigned flags);
AnchorEdges PlaceLeftOfEdges(unsigned referenceId, unsigned flags);
AnchorEdges PlaceRightOfEdges(unsigned referenceId, unsigned flags);
AnchorEdges AnchorBottomRightEdges(unsigned flags);
AnchorEdges AnchorBottomLeftEdges(unsigned flags);
