// The one promote and demote primitive of every ordered list of the design.
//
// "Up" is towards the head of a list (Promote), "down" towards the tail (Demote). Neither function marks
// anything modified: the model's move operations do that themselves.
#pragma once

#include "platform/ObList.h"

// Moves the element at `pos` one place up or down by swapping it with its neighbour; nodes and positions
// stay where they are. Without `apply` only answers whether the move is possible.
template <class T>
bool MoveListEntry([[maybe_unused]] ObList<T>& list, typename ObList<T>::Position pos, bool up, bool apply) {
    auto neighbour = up ? ObList<T>::Prev(pos) : ObList<T>::Next(pos);
    if (!neighbour)
        return false;
    if (!apply)
        return true;
    T* element = ObList<T>::GetAt(pos);
    ObList<T>::SetAt(pos, ObList<T>::GetAt(neighbour));
    ObList<T>::SetAt(neighbour, element);
    return true;
}

// The same for the first position of the list that holds `object`; false when the list lacks it.
template <class T>
bool MoveListObject(ObList<T>& list, const T* object, bool up, bool apply) {
    auto pos = list.Find(object);
    if (!pos)
        return false;
    return MoveListEntry(list, pos, up, apply);
}
