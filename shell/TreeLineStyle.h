// The look of a tree with lines and buttons: a dotted line joins every node to its parent and to its
// siblings, and a boxed plus or minus opens and closes a node with children.
#pragma once

#include <QProxyStyle>
#include <memory>

// Draws a tree's branches as the classic desktop tree does and leaves everything else to the
// application's style, which may draw no lines at all.
class TreeLineStyle : public QProxyStyle {
public:
    TreeLineStyle();
    ~TreeLineStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

private:
    // The toolkit's own style of that desktop; none when the toolkit was built without it.
    std::unique_ptr<QStyle> branchStyle_;
};
