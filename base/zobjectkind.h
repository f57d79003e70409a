#pragma once

#include "base/zobject.h"

// Defines isOf and isKindOf of CLASS, a direct subclass of BASE, in a source file; for classes
// that answer their own className() (declared inline) or keep the inherited one.
#define ZOBJECT_KIND(CLASS, BASE)                                                                            \
    int CLASS::isOf(const WCHAR* name) const                                                                 \
    {                                                                                                        \
        return zObject::IsSameName(name, CLASS::ID());                                                       \
    }                                                                                                        \
    int CLASS::isKindOf(const WCHAR* name) const                                                             \
    {                                                                                                        \
        return zObject::IsSameName(name, CLASS::ID()) || BASE::isKindOf(name);                               \
    }
