// Window properties: a pointer kept on a window under the name of an atom, as the controls that
// subclass their parents keep their objects. A property lives until it is removed or its window is
// destroyed.
#pragma once

#include "platform/Atoms.h"

class QObject;

namespace kv {

// False when the atom is 0 or the window is null.
bool SetWindowProperty(QObject* window, Atom atom, void* value);
// nullptr when the window has no such property.
void* GetWindowProperty(const QObject* window, Atom atom);
// The value that was removed, nullptr when there was none.
void* RemoveWindowProperty(QObject* window, Atom atom);

}  // namespace kv
