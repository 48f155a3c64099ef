#include "shell/OwnerDrawButton.h"

#include <QPainter>

#include "shell/DialogBuilder.h"
#include "shell/DialogPlus.h"

COwnerDrawButton::COwnerDrawButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFocusPolicy(Qt::NoFocus);
}

void COwnerDrawButton::paintEvent(QPaintEvent*) {
    auto* dialog = qobject_cast<CDialogPlus*>(parentWidget());
    if (!dialog)
        return;
    QPainter painter(this);
    dialog->OnDrawItem(DrawItem{ControlIdOf(this), this, &painter, rect()});
}
