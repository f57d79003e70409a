#pragma once
// The least of a dimension style the render reads: the pen of the dimension line and a second
// pen, each a colour value (scheme reference or ARGB) and a width in logical units.
#include <windows.h>

class esDimenStyle
{
public:
    esDimenStyle() = default;
    virtual ~esDimenStyle() = default;

    DWORD GetPenColor(int which) const { return which ? m_crLine : m_crLine2; }
    WORD GetPenWidth(int which) const { return which ? m_wLineWidth : m_wLineWidth2; }

    // The dimension line: the automatic text colour, 40 units wide.
    DWORD m_crLine = 0xFF01;
    WORD m_wLineWidth = 40;
    DWORD m_crLine2 = 0xFF01;
    WORD m_wLineWidth2 = 40;
};
