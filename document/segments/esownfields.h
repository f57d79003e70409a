#pragma once
// Copy and comparison of a class's own plain fields from one list of them. The class names the
// fields once, as `template <class S> static auto OwnFields(S& s) { return std::tie(s.m_a, ...); }`
// (for a changeable and for a constant object), and befriends esOwnFields; its CopyFrom and
// IsEqual then take over and compare the same fields and cannot drift apart.
#include <tuple>

#include "document/core/esobject.h"

struct esOwnFields
{
    // OTHER is a T whose own fields equal those of SELF.
    template <class T> static bool Equal(const T& self, const esObject* other)
    {
        if (!other || !other->isKindOf(T::ID())) return false;
        return T::OwnFields(*static_cast<const T*>(other)) == T::OwnFields(self);
    }
    // Takes over the own fields of SRC when it is a T other than SELF: the source, or null.
    template <class T> static const T* Copy(T& self, const esObject* src)
    {
        if (!src || src == &self || !src->isKindOf(T::ID())) return nullptr;
        const auto* from = static_cast<const T*>(src);
        T::OwnFields(self) = T::OwnFields(*from);
        return from;
    }
};

// Declares in a class its own plain fields, each named on an object `s`:
// `ES_OWN_FIELDS(s.m_a, s.m_b);` in a private part.
#define ES_OWN_FIELDS(...)                                                                                   \
    template <class S> static auto OwnFields(S& s)                                                           \
    {                                                                                                        \
        return std::tie(__VA_ARGS__);                                                                        \
    }                                                                                                        \
    friend struct esOwnFields

// Defines in a source file the CopyFrom and IsEqual of CLASS, a subclass of BASE, from its own
// fields: a copy takes them over after the base's part (and then does AFTER_COPY when they came
// from another object), a comparison asks for them after the base's part.
#define ES_OWN_FIELDS_STEPS(CLASS, BASE, AFTER_COPY)                                                         \
    void CLASS::CopyFrom(const esObject* src, esStyleExchanger* exchanger)                                   \
    {                                                                                                        \
        BASE::CopyFrom(src, exchanger);                                                                      \
        if (esOwnFields::Copy(*this, src)) AFTER_COPY;                                                       \
    }                                                                                                        \
    int CLASS::IsEqual(esObject* other, esStyleSheet* sheet)                                                 \
    {                                                                                                        \
        return BASE::IsEqual(other, sheet) && esOwnFields::Equal(*this, other) ? 1 : 0;                      \
    }
// The same, the copy taking the fields over and nothing more.
#define ES_OWN_FIELDS_COPY_AND_EQUAL(CLASS, BASE) ES_OWN_FIELDS_STEPS(CLASS, BASE, (void)0)
// The same, the segment built again after a copy from another object.
#define ES_OWN_FIELDS_COPY_AND_EQUAL_REBUILT(CLASS, BASE)                                                    \
    ES_OWN_FIELDS_STEPS(CLASS, BASE, SetModifiedFlags(0))
