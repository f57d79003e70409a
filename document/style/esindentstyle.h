#pragma once
// Paragraph indents and tab stops, named by index from paragraph styles and kept in the sheet's
// indent and tab lists.
//
// An indent length is a signed 16-bit value: not negative, an absolute length in stored units
// (40 layout units each); negative, hundredths of the paragraph font's height (-100 is one
// character).
//
// This share holds the records' fields, defaults, copies and equality.
#include <windows.h>

class esIndentStyle
{
public:
    // All lengths 0, outside any list.
    esIndentStyle() = default;
    // Copy every field, the list index included.
    esIndentStyle(const esIndentStyle&) = default;
    esIndentStyle& operator=(const esIndentStyle&) = default;

    // A heap copy outside any list.
    esIndentStyle* Clone() const;
    // The six lengths; the list index is not compared.
    int IsEqual(const esIndentStyle* other) const;

    // Own index in the indent list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;
    // First-line indent, or the hanging amount when the paragraph style hangs.
    short m_nSpecial = 0;
    short m_nLeft = 0;
    short m_nRight = 0;
    short m_nBefore = 0;
    short m_nAfter = 0;
    // Extra leading the paragraph reads for its region.
    short m_nRegion = 0;
};

class esTabStyle
{
public:
    // No stops.
    esTabStyle() = default;
    // The first n modulo 256 stops of stops (none for a null array or n of 0 or less).
    esTabStyle(const DWORD* stops, int n);
    // The stops are owned: copies take their own array (Clone).
    esTabStyle(const esTabStyle&) = delete;
    esTabStyle& operator=(const esTabStyle&) = delete;
    ~esTabStyle() { delete[] m_pStops; }

    // A heap copy outside any list, with its own stops.
    esTabStyle* Clone() const;
    // The same count and stop words.
    int IsEqual(const esTabStyle* other) const;
    BYTE GetCount() const { return m_byCount; }
    // Position in bits 0-23, leader in 24-27, kind in 28-30.
    DWORD GetStop(int i) const { return m_pStops[i]; }

    // Own index in the tab list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    BYTE m_byCount = 0;
    // Owned; m_byCount words, null without stops.
    DWORD* m_pStops = nullptr;
};
