#include "shell/WindowProperty.h"

#include <QByteArray>
#include <QObject>
#include <QVariant>

namespace kv {
namespace {

// Dynamic property names are strings; an atom's number stands in for its name, so that two atoms of
// names differing only in case, which are one atom, name one property.
QByteArray PropertyName(Atom atom) {
    return "kvAtom#" + QByteArray::number(atom);
}

}  // namespace

bool SetWindowProperty(QObject* window, Atom atom, void* value) {
    if (!window || atom == 0)
        return false;
    window->setProperty(PropertyName(atom).constData(), QVariant::fromValue(value));
    return true;
}

void* GetWindowProperty(const QObject* window, Atom atom) {
    if (!window || atom == 0)
        return nullptr;
    return window->property(PropertyName(atom).constData()).value<void*>();
}

void* RemoveWindowProperty(QObject* window, Atom atom) {
    void* value = GetWindowProperty(window, atom);
    if (value)
        window->setProperty(PropertyName(atom).constData(), QVariant());
    return value;
}

}  // namespace kv
