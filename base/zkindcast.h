#pragma once
// The checked down-cast of the class identity scheme (zobject.h): the kind check, not the
// compiler's type information, decides, so the target class must declare its own ID().
#include "base/zobject.h"

// The object as a T when it is a T or of a class derived from it; null otherwise, and for null.
template <class T, class U> T* zKindCast(U* obj)
{
    return obj && obj->isKindOf(T::ID()) ? static_cast<T*>(obj) : nullptr;
}

// The same for a constant object.
template <class T, class U> const T* zKindCast(const U* obj)
{
    return obj && obj->isKindOf(T::ID()) ? static_cast<const T*>(obj) : nullptr;
}
