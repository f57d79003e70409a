#pragma once
// The base of everything that holds or sits in text: character stores, lines, boxes, cells and
// the objects placed in text. It adds no data to esObject; what it adds are walks up the owner
// chain that find what a piece of text belongs to, decided by the owners' 16-bit type codes.
//
// The owners these walks stop at (tables, text boxes, formula boxes, rows and columns) come with
// their own areas; until they exist a walk knows the document and the open undo history only.
#include <windows.h>
#include "document/core/esobject.h"

class esStyleSheet;

// Identity declarations of a class of the text family; ZOBJECT_IDENTITY defines them.
#define ES_TEXT_IDENTITY(CLASS)                                                                              \
    static const WCHAR classid_##CLASS[];                                                                    \
    static const WCHAR* ID() { return classid_##CLASS; }                                                     \
    int isOf(const WCHAR* name) const override;                                                              \
    int isKindOf(const WCHAR* name) const override;                                                          \
    const WCHAR* className() const override;

// Owner type codes the walks test.
enum : WORD
{
    ES_TYPE_DOCUMENT = 1,
    ES_TYPE_PAGELIST = 2,
    ES_TYPE_EQLINE = 3,
    ES_TYPE_PARA = 4,
    // Tables and formula boxes carry this bit in their type code.
    ES_TYPE_MAINBIT = 0x100,
};

class esTextObj : public esObject
{
public:
    esTextObj() {}
    // Copies the object part only.
    esTextObj(const esTextObj&) = default;
    esTextObj& operator=(const esTextObj&) = default;
    ~esTextObj() override {}

    ES_TEXT_IDENTITY(esTextObj)

    // 1 when this object's or its parent's type code has the main-object bit.
    int IsMainObj() const;
    // The sheet of the open undo history while one is open; else the document's sheet found up
    // the chain; null when the chain ends without one. Borrowed.
    esStyleSheet* GetStyleSheet() const;
};
