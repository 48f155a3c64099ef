#include "shell/TreeLineStyle.h"

#include <QStyleFactory>

TreeLineStyle::TreeLineStyle() : branchStyle_(QStyleFactory::create(QStringLiteral("Windows"))) {
}

TreeLineStyle::~TreeLineStyle() = default;

void TreeLineStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    if (element == PE_IndicatorBranch && branchStyle_)
        branchStyle_->drawPrimitive(element, option, painter, widget);
    else
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}
