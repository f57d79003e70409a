#pragma once
// Paragraph indents and tab stops, named by index from paragraph styles and kept in the sheet's
// indent and tab lists.
//
// An indent length is a signed 16-bit value: not negative, an absolute length in stored units
// (40 layout units each); negative, hundredths of the paragraph font's height (-100 is one
// character).
//
// Stored forms: an indent style writes a presence byte (one bit per non-zero length) and the
// flagged lengths; a tab style its stop count and the stops. Both are outside input when read:
// files older than relative indents lose their negative values, and a stop count beyond the
// bytes left raises the memory exception before anything is allocated.
#include <windows.h>

class zArchive;
class esPropGroup;
class esStyleSheet;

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

    // The lengths in stored units, a relative value resolved against the font height h:
    // |value x h| / 4000.
    WORD indent(int h) const { return Stored(m_nSpecial, h); }
    WORD left(int h) const { return Stored(m_nLeft, h); }
    WORD right(int h) const { return Stored(m_nRight, h); }
    WORD before(int h) const { return Stored(m_nBefore, h); }
    WORD abfter(int h) const { return Stored(m_nAfter, h); }
    WORD region(int h) const { return Stored(m_nRegion, h); }
    // The lengths in layout units: value x 40, a relative value |value x h| / 100.
    int GetIndentEx(int h) const { return Layout(m_nSpecial, h); }
    int GetLeft(int h) const { return Layout(m_nLeft, h); }
    int GetRight(int h) const { return Layout(m_nRight, h); }
    int GetBefore(int h) const { return Layout(m_nBefore, h); }
    int GetAfter(int h) const { return Layout(m_nAfter, h); }
    int GetRegion(int h) const { return Layout(m_nRegion, h); }

    // The packed special indent of property 0x5101: magnitude in bits 0-14, bit 28 relative,
    // bit 30 the style word's dangled bit, bit 31 its hanging bit (only with a non-zero indent).
    DWORD GetSpecialIndent(WORD styleWord) const;
    // The reverse: the special indent and the style word's hanging and dangled bits.
    void SetSpecialIndent(DWORD packed, WORD& styleWord);
    // Folds the special indent into the left indent; when exactly one of them is relative the
    // other is made relative first, against the height of the sheet's font at fontIndex.
    void ErodeIndent(esStyleSheet* sheet, WORD fontIndex);
    // Offers the lengths (the region is not offered) in the indent group.
    void LoadProp(esPropGroup* group, WORD styleWord) const;
    // Takes the lengths the dialog set; the special indent only with withSpecial.
    void SaveProp(esPropGroup* group, WORD& styleWord, BOOL withSpecial);
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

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

private:
    static WORD Stored(short v, int h) { return v >= 0 ? (WORD)v : (WORD)(Magnitude(v, h) / 4000); }
    static int Layout(short v, int h) { return v >= 0 ? v * 40 : (WORD)(Magnitude(v, h) / 100); }
    static INT64 Magnitude(short v, int h)
    {
        const INT64 m = (INT64)v * h;
        return m < 0 ? -m : m;
    }
};

class esTabStyle
{
public:
    // No stops.
    esTabStyle() = default;
    // The first n modulo 256 stops of stops (none for a null array or n of 0 or less).
    esTabStyle(const DWORD* stops, int n);
    // The stops are owned: a copy is made by Clone or by assignment, which copies the stops
    // and the list index.
    esTabStyle(const esTabStyle&) = delete;
    esTabStyle& operator=(const esTabStyle& other);
    ~esTabStyle() { delete[] m_pStops; }

    // A heap copy outside any list, with its own stops.
    esTabStyle* Clone() const;
    // The same count and stop words.
    int IsEqual(const esTabStyle* other) const;
    BYTE GetCount() const { return m_byCount; }
    // Position in bits 0-23, leader in 24-27, kind in 28-30.
    DWORD GetStop(int i) const { return m_pStops[i]; }
    // BYTE count, then the stops as 32-bit words.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);

    // Own index in the tab list; 0xFFFF while in none.
    WORD m_wIndex = 0xFFFF;

private:
    BYTE m_byCount = 0;
    // Owned; m_byCount words, null without stops.
    DWORD* m_pStops = nullptr;
};
