// The parent-subclassing scheme of the controls that need messages sent to their parent (the splitter
// bar, the link static): the parent gets one event filter per atom, installed by the first such
// control and gone with the parent; every control carries the atom's property naming itself.
#pragma once

#include <QColor>
#include <QEvent>
#include <QObject>

#include "platform/Atoms.h"

class QWidget;

// Sent by a static control to its parent before it paints its text: the parent may choose the text
// colour. An invalid colour leaves the control's own.
class CtlColorStaticEvent : public QEvent {
public:
    explicit CtlColorStaticEvent(QWidget* control);
    static QEvent::Type EventType();

    QWidget* Control() const { return control_; }
    QColor TextColor() const { return textColor_; }
    void SetTextColor(const QColor& color) { textColor_ = color; }

private:
    QWidget* control_;
    QColor textColor_;
};

// The text colour that a static control's parent chooses for it; invalid when the parent leaves it.
QColor QueryStaticTextColor(QWidget* control);

class CParentSubclass : public QObject {
    Q_OBJECT

public:
    // Subclasses the control's parent for the atom unless that is done already, and sets the atom's
    // property on the control. False when the control has no parent or the atom is 0.
    static bool Install(QWidget* control, kv::Atom atom);
    // The filter of the atom on the parent, nullptr when the parent is not subclassed for it.
    static CParentSubclass* Find(const QWidget* parent, kv::Atom atom);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CParentSubclass(QWidget* parent, kv::Atom atom);
    bool IsOwnControl(const QWidget* control) const;

    kv::Atom atom_;
};
