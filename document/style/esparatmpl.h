#pragma once
// A paragraph template (esParaTmpl): how one kind of paragraph of a document looked, its
// paragraph style, font, the three spacing values and its composition, with a selection word.
// New paragraphs and paragraph models are made from templates.
//
// This share is the template's record and its selection; matching, learning from paragraphs,
// the sheet's list and the stored form build on it.
#include <windows.h>
#include "document/style/escompos.h"

class esParaTmpl
{
public:
    esParaTmpl() = default;
    esParaTmpl(const esParaTmpl&) = default;
    esParaTmpl& operator=(const esParaTmpl&) = default;
    virtual ~esParaTmpl() {}

    // Bit 0 selected (preferred when templates are matched), bit 1 fixed.
    void Select(WORD bits) { m_wFlags |= bits; }
    void CandelSelect(WORD bits) { m_wFlags &= (WORD)~bits; }
    // A mask of 0 matches every template.
    int IsSelected(WORD mask) const { return !mask || (m_wFlags & mask) ? 1 : 0; }

    WORD m_wFlags = 1;
    WORD m_wStyle = 0;
    WORD m_wFont = 0;
    // Minimum leading, line spacing and group leading, as a paragraph line keeps them.
    short m_nLeading = 50;
    short m_nSpacing = 150;
    short m_nMargin = 0;
    ESCOMPOS m_compos;
};
