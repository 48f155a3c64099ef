#include "shell/AnchorLayout.h"

namespace {

constexpr int kStandardGap = 7;

bool IsPlaced(unsigned flags) {
    return (flags & (ANCHOR_FLOAT | ANCHOR_KEEP)) == 0;
}

// A placed far edge moves the window only when the near edge floats without being kept.
bool FarEdgeMoves(unsigned nearFlags) {
    return (nearFlags & ANCHOR_FLOAT) && !(nearFlags & ANCHOR_KEEP);
}

// One axis of the window: its near (left/top) and far (right/bottom) edge.
struct Span {
    int nearEdge;
    int farEdge;
};

struct ReferenceSpan {
    std::optional<Span> control;
    Span client;
};

ReferenceSpan ReferenceOf(const AnchorEdge& edge, const AnchorReferenceLookup& lookup, bool horizontal,
                          AnchorRect client) {
    ReferenceSpan reference{std::nullopt,
                            horizontal ? Span{client.left, client.right} : Span{client.top, client.bottom}};
    if (edge.referenceId != 0 && lookup) {
        if (std::optional<AnchorRect> rect = lookup(edge.referenceId))
            reference.control = horizontal ? Span{rect->left, rect->right} : Span{rect->top, rect->bottom};
    }
    return reference;
}

void PlaceSpan(Span& window, const AnchorEdge& nearRule, const AnchorEdge& farRule, bool horizontal,
               AnchorRect client, const AnchorReferenceLookup& lookup) {
    if (IsPlaced(nearRule.flags)) {
        const ReferenceSpan reference = ReferenceOf(nearRule, lookup, horizontal, client);
        int edge = reference.client.nearEdge;
        if (reference.control)
            edge = (nearRule.flags & ANCHOR_SAME) ? reference.control->nearEdge : reference.control->farEdge;
        const int size = window.farEdge - window.nearEdge;
        window.nearEdge = edge + AnchorGap(nearRule.flags);
        window.farEdge = window.nearEdge + size;
    }
    if (IsPlaced(farRule.flags)) {
        const ReferenceSpan reference = ReferenceOf(farRule, lookup, horizontal, client);
        int edge = reference.client.farEdge;
        if (reference.control)
            edge = (farRule.flags & ANCHOR_SAME) ? reference.control->farEdge : reference.control->nearEdge;
        const int farEdge = edge - AnchorGap(farRule.flags);
        if (FarEdgeMoves(nearRule.flags))
            window.nearEdge += farEdge - window.farEdge;
        window.farEdge = farEdge;
    }
}

}  // namespace

int AnchorGap(unsigned flags) {
    return (flags & ANCHOR_GAP) ? kStandardGap : static_cast<int>(flags & ANCHOR_GAP_MASK);
}

AnchorRect AnchorWindowRect(AnchorRect window, AnchorRect client, const AnchorEdges& edges,
                            const AnchorReferenceLookup& lookup) {
    Span horizontal{window.left, window.right};
    Span vertical{window.top, window.bottom};
    PlaceSpan(horizontal, edges.left, edges.right, true, client, lookup);
    PlaceSpan(vertical, edges.top, edges.bottom, false, client, lookup);
    return {horizontal.nearEdge, vertical.nearEdge, horizontal.farEdge, vertical.farEdge};
}

AnchorEdges AnchorRightEdges(unsigned flags) {
    return {{0, ANCHOR_KEEP}, {0, flags}, {0, ANCHOR_KEEP}, {0, ANCHOR_KEEP}};
}

AnchorEdges PlaceLeftOfEdges(unsigned referenceId, unsigned flags) {
    return {{0, ANCHOR_FLOAT}, {referenceId, flags}, {referenceId, ANCHOR_SAME}, {0, ANCHOR_FLOAT}};
}

AnchorEdges PlaceRightOfEdges(unsigned referenceId, unsigned flags) {
    return {{referenceId, flags}, {0, ANCHOR_FLOAT}, {referenceId, ANCHOR_SAME}, {0, ANCHOR_FLOAT}};
}

AnchorEdges AnchorBottomRightEdges(unsigned flags) {
    return {{0, ANCHOR_FLOAT}, {0, flags}, {0, ANCHOR_FLOAT}, {0, flags}};
}

AnchorEdges AnchorBottomLeftEdges(unsigned flags) {
    return {{0, flags}, {0, ANCHOR_FLOAT}, {0, ANCHOR_FLOAT}, {0, flags}};
}
