// The process-wide atom table: short names mapped to 16-bit numbers that stand for them, counted so
// that every add needs its own delete. Window properties of the shell are named by atoms.
#pragma once

#include <cstdint>

#include "platform/Text.h"

namespace kv {

using Atom = std::uint16_t;

// Adds a reference to the name's atom, creating it on the first add; 0 when the name is empty or the
// table is full. Names compare without case.
Atom AddAtom(TextView name);
// Drops one reference; the atom disappears with its last one. False for 0 or an unknown atom.
bool DeleteAtom(Atom atom);
// The atom of a name, 0 when it has none.
Atom FindAtom(TextView name);
// The name of an atom, empty when it is unknown.
Text AtomName(Atom atom);
// The references an atom holds, 0 when it is unknown.
int AtomReferenceCount(Atom atom);

}  // namespace kv
