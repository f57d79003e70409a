#pragma once
// The style-match collector (esTextSelector): selects all text whose character format matches a
// pattern font. It marks once which fonts of the sheet match, the paragraph lines hand it every
// maximal run of matching characters (eRange::SelTextByStyle), and it turns the runs into the
// selection.
//
// The collector owns its match table and the ranges handed to it; the sheet, the pattern font
// and the selector are borrowed.
#include <windows.h>
#include <memory>
#include <vector>
#include "base/znocopy.h"
#include "document/text/erange.h"

class esFont;
class esFontSheet;
class esSelector;

class esTextSelector
{
public:
    // Flag bits: line breaks do not end a run; runs end at line ends only when this is clear.
    enum : DWORD
    {
        TS_ACROSS_BREAKS = 0x1000000,
        TS_OPEN_LINE_ENDS = 0x2000000,
    };

    // Marks the sheet's fonts that match the pattern under the flags (the font sheet's matching
    // parts); without a match the collector stays empty and collects nothing. level,
    // positionClass and genre are the paragraph criteria (-1: any).
    esTextSelector(esFontSheet* sheet, const esFont* pattern, DWORD flags, int level, int positionClass, int genre);
    Z_NO_COPY(esTextSelector);
    ~esTextSelector();

    // 1 when some font matched.
    int IsMatching() const { return m_pMatch ? 1 : 0; }
    // 1 when the font index marks a matching font; 0 beyond the sheet or without a match.
    int IsMatchedFont(int font) const;
    DWORD GetFlags() const { return m_dwFlags; }
    int GetLevel() const { return m_nLevel; }
    int GetPositionClass() const { return m_nPositionClass; }
    int GetGenre() const { return m_nGenre; }
    esFontSheet* GetSheet() const { return m_pSheet; }
    const esFont* GetPattern() const { return m_pPattern; }

    // Takes a matching run; ignored (deleted) when nothing can match.
    void AddRange(std::unique_ptr<eRange> range);
    int GetCount() const { return (int)m_ranges.size(); }
    const eRange& GetAt(int i) const { return *m_ranges[(size_t)i]; }

    // Without ranges 0 and the selection stays; otherwise the selection is cleared and every
    // range appended in the order collected; the number of ranges. Defined with the selector
    // (document/edit/estextselector_select.cpp), which the text does not stand on.
    int SelectRanges(esSelector* selector) const;

private:
    // Owned: one entry per font of the sheet, null when nothing matched.
    std::unique_ptr<WORD[]> m_pMatch;
    int m_nMatchCount;
    // Borrowed.
    esFontSheet* m_pSheet;
    const esFont* m_pPattern;
    DWORD m_dwFlags;
    int m_nLevel;
    int m_nPositionClass;
    int m_nGenre;
    std::vector<std::unique_ptr<eRange>> m_ranges;
};
