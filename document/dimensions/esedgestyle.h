#pragma once
// The decorated edge style: the frame a label or paragraph edge draws, addressed by index and
// kept in the sheet's edge list (0xFFFF: no edge). It names two fonts of its sheet, which move
// with it when it is copied into another sheet.
//
// This share holds what the style sheet needs of it: the option word, the two fonts, the own
// index, copies, equality and the font conversion.
#include <windows.h>

class esStyleSheet;

class esEdgeStyle
{
public:
    esEdgeStyle() = default;
    esEdgeStyle(const esEdgeStyle&) = default;
    esEdgeStyle& operator=(const esEdgeStyle&) = default;

    // A heap copy outside any list.
    esEdgeStyle* Clone() const;
    // Options and both fonts.
    int IsEqual(const esEdgeStyle* other) const;
    // Rewrites the two fonts, indexes of source, as indexes of destination.
    void Convert(const esStyleSheet* source, esStyleSheet* destination);
    int CheckOption(WORD mask) const { return (m_wOption & mask) ? 1 : 0; }
    WORD GetFontIdx0() const { return m_wFont0; }
    void SetFont0(WORD font) { m_wFont0 = font; }

    // Own index in the edge list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    WORD m_wOption = 0;
    WORD m_wFont0 = 0;
    WORD m_wFont1 = 0;
};
