#pragma once
// The bullet style: the head a paragraph shows in front of its text (a symbol, an automatic
// number or a label), named by index from paragraph styles and kept in the sheet's bullet list.
// The code says the kind: 0-30 a number style, 31 an automatic label, 32 no head, 127 a label
// with its own content, anything else the symbol shown.
//
// This share holds the fields, their defaults, copies and equality.
#include <windows.h>
#include "base/zstring.h"

class esBultStyle
{
public:
    // Font 0, no edge, start 0, flags 2, leading 20 %, no texts, outside any list.
    explicit esBultStyle(WCHAR code);
    // Copy every field, the list index included.
    esBultStyle(const esBultStyle&) = default;
    esBultStyle& operator=(const esBultStyle&) = default;

    // A heap copy outside any list.
    esBultStyle* Clone() const;
    // Another code is unequal; two heads of code 32 are equal whatever else they hold;
    // otherwise every field but the list index.
    int IsEqual(const esBultStyle* other) const;

    // Own index in the bullet list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    WORD m_wFont = 0;
    // The label's frame; 0xFFFF: none.
    WORD m_wEdge = 0xFFFF;
    WORD m_wStart = 0;
    WCHAR m_wCode;
    // Bits 0-1 alignment, 2 and 6 multi-level, 3-5 label options, 7 continues the series.
    BYTE m_byFlags = 2;
    // Space after the head, in percent of the font height.
    BYTE m_byLeading = 20;
    zwstr m_strPrefix;
    zwstr m_strSuffix;
};
