#pragma once
// The least of a dimension style the render reads: the pen of the dimension line and a second
// pen, each a colour value (scheme reference or ARGB) and a width in logical units; and what the
// style sheet's dimension list needs: the own index, copies and equality; and its type, by which
// the dimension manager finds the entry whose text settings apply.
#include <windows.h>
#include "document/style/esstylelist.h"

class esDimManager;

class esDimenStyle
{
public:
    esDimenStyle() = default;
    virtual ~esDimenStyle() = default;

    esDimenStyle(const esDimenStyle&) = default;
    esDimenStyle& operator=(const esDimenStyle&) = default;

    // A heap copy outside any list.
    virtual esDimenStyle* Clone() const
    {
        return esCopyOutOfList(*this);
    }
    // Both pens; the index is not compared.
    int IsEqual(const esDimenStyle* other) const
    {
        return other && m_byType == other->m_byType && m_crLine == other->m_crLine && m_wLineWidth == other->m_wLineWidth &&
               m_crLine2 == other->m_crLine2 && m_wLineWidth2 == other->m_wLineWidth2;
    }

    DWORD GetPenColor(int which) const { return which ? m_crLine : m_crLine2; }
    WORD GetPenWidth(int which) const { return which ? m_wLineWidth : m_wLineWidth2; }

    // The application's dimension style manager; borrowed, null until the program sets it up.
    static esDimManager* m_pBzManager;

    // The kind of dimension the style serves.
    BYTE m_byType = 0;
    // Own index in the dimension list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    // The dimension line: the automatic text colour, 40 units wide.
    DWORD m_crLine = 0xFF01;
    WORD m_wLineWidth = 40;
    DWORD m_crLine2 = 0xFF01;
    WORD m_wLineWidth2 = 40;
};
