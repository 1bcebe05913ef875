#pragma once
// Searches over a stack's objects, bottom first.
#include "player/stacks/ObjectStackBase.h"

namespace ObjectStackExtensions {

// The lowest matching index, else -1.
template <class TObject, class Predicate>
int FindFirstIndex(const ObjectStackBase<TObject>& stack, Predicate predicate) {
    const auto& objects = stack.GetObjectList();
    for (int i = 0; i < static_cast<int>(objects.size()); ++i)
        if (predicate(objects[i])) return i;
    return -1;
}

// The highest matching index, else -1.
template <class TObject, class Predicate>
int FindLastIndex(const ObjectStackBase<TObject>& stack, Predicate predicate) {
    const auto& objects = stack.GetObjectList();
    for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i)
        if (predicate(objects[i])) return i;
    return -1;
}

}  // namespace ObjectStackExtensions
