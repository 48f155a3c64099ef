#include "shell/ParentSubclass.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include "shell/WindowProperty.h"

CtlColorStaticEvent::CtlColorStaticEvent(QWidget* control) : QEvent(EventType()), control_(control) {
}

QEvent::Type CtlColorStaticEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QColor QueryStaticTextColor(QWidget* control) {
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent)
        return {};
    CtlColorStaticEvent event(control);
    QCoreApplication::sendEvent(parent, &event);
    return event.TextColor();
}

bool CParentSubclass::Install(QWidget* control, kv::Atom atom) {
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent || atom == 0)
        return false;
    if (!Find(parent, atom)) {
        auto* filter = new CParentSubclass(parent, atom);
        parent->installEventFilter(filter);
        kv::SetWindowProperty(parent, atom, filter);
    }
    // Qt widgets receive mouse input without asking, so nothing corresponds to the notify style here.
    kv::SetWindowProperty(control, atom, control);
    return true;
}

CParentSubclass* CParentSubclass::Find(const QWidget* parent, kv::Atom atom) {
    // The parent's property names the filter only while the filter lives: both go with the parent.
    return static_cast<CParentSubclass*>(kv::GetWindowProperty(parent, atom));
}

// A child of the parent, so that it is removed when the parent is destroyed, together with the
// parent's property.
CParentSubclass::CParentSubclass(QWidget* parent, kv::Atom atom) : QObject(parent), atom_(atom) {
}

bool CParentSubclass::IsOwnControl(const QWidget* control) const {
    return control && kv::GetWindowProperty(control, atom_) == static_cast<const void*>(control);
}

bool CParentSubclass::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == CtlColorStaticEvent::EventType()) {
        auto* query = static_cast<CtlColorStaticEvent*>(event);
        if (IsOwnControl(query->Control())) {
            query->SetTextColor(QApplication::palette().color(QPalette::Link));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
