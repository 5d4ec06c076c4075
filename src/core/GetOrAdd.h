#pragma once
#include "engine/Object.h"

namespace tumble {

/// The object's component of type T, added when it has none: what the spawners dress a copy of
/// the character template with, whether or not the template already carries the part.
template <class T>
T* GetOrAdd(engine::Object& o) {
    T* c = o.GetComponent<T>();
    return c ? c : o.AddComponent<T>();
}

}  // namespace tumble
