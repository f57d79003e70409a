#pragma once
// The copy, clone and comparison steps of a text item class with one own field after its base's
// part: the field is taken from, given to or compared with other items of the class only.
#include "document/text/estextitem.h"

// CopyFrom: the base's part, then the field of another item of the class.
#define ES_ITEM_OWN_FIELD_COPY(CLASS, BASE, FIELD)                                                           \
    void CLASS::CopyFrom(const esObject* other, esStyleExchanger* exchanger)                                 \
    {                                                                                                        \
        BASE::CopyFrom(other, exchanger);                                                                    \
        if (other && other != this && other->isKindOf(CLASS::ID()))                                          \
            FIELD = static_cast<const CLASS*>(other)->FIELD;                                                 \
    }

// OnClone: the base's part, then the field given to a clone of the class.
#define ES_ITEM_OWN_FIELD_CLONE(CLASS, BASE, FIELD)                                                          \
    void CLASS::OnClone(esCharEx* copy, esFontExchanger* exchanger)                                          \
    {                                                                                                        \
        BASE::OnClone(copy, exchanger);                                                                      \
        if (copy && copy->isKindOf(CLASS::ID())) static_cast<CLASS*>(copy)->FIELD = FIELD;                   \
    }

// IsEqual: the base's part equal, the other an item of the class with an equal field.
#define ES_ITEM_OWN_FIELD_EQUAL(CLASS, BASE, FIELD)                                                          \
    int CLASS::IsEqual(esObject* other, esStyleSheet* sheet)                                                 \
    {                                                                                                        \
        if (!BASE::IsEqual(other, sheet) || !other->isKindOf(CLASS::ID())) return 0;                         \
        return static_cast<CLASS*>(other)->FIELD == FIELD ? 1 : 0;                                           \
    }
