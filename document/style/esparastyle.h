#pragma once
// The paragraph style: what a paragraph's 16-bit paragraph-style index names. It is flat: six
// indexes into other lists of the same sheet (indent, tab stops, bullet, block background, drop
// cap, automatic heading), a style word of typographic options and a composition word saying
// what kind of paragraph this is. Styles are shared through the sheet's paragraph-style list, so
// a paragraph never changes its style in place: it changes a clone and hands it to the list.
//
// This share holds the fields, their defaults, copying and equality.
#include <windows.h>
#include "document/core/esobject.h"

class esParaStyle : public esObject
{
public:
    // Every index 0, outside any list, style word 0x00E4, composition word 0x400 (alignment 1).
    esParaStyle();
    // Copy every field, the list index included.
    esParaStyle(const esParaStyle&) = default;
    esParaStyle& operator=(const esParaStyle&) = default;

    // Every field of src, then outside any list.
    void CopyFrom(const esParaStyle* src);
    // A heap copy outside any list; with other given it takes other's tab index, auto-heading
    // index and composition word.
    esParaStyle* Clone(const esParaStyle* other = nullptr) const;
    using esObject::IsEqual;
    // Style word, composition word and the six indexes; the list index is not compared.
    int IsEqual(const esParaStyle* other) const;

    // Own index in the paragraph-style list; -1 while in none.
    short m_wIndex;
    WORD m_wIndent;
    // 0: no tab stops of its own.
    WORD m_wTab;
    // 0 (and 0xFFFF): no bullet.
    WORD m_wBullet;
    WORD m_wBlock;
    WORD m_wDropcap;
    // A bullet style used as an outline number; 0: none.
    WORD m_wAutoHead;
    // Typographic options: hanging and dangled bits, spacing rules, kinsoku set, breaks.
    WORD m_wStyle;
    // Nature, level, alignments, choice columns, exam head and keep options.
    DWORD m_dwCompos;
};
