#pragma once
// The font sheet of a style sheet: the document's font settings (eleven math face slots, the
// formula size ratios, the text colours of math and custom text, layout and punctuation options
// and the line-breaking rules) and their settings block, which a document stores right after
// its frame rate, ahead of the style sheet.
//
// This share holds the settings and their block. The table of character formats joins it with
// the style lists.
//
// The block is outside input when read: every slot name length is one byte (at most 255 code
// units, of which 31 are kept), and every custom line-breaking set carries its own length,
// which the archive checks against the bytes left before anything is allocated.
#include <windows.h>
#include "base/zstring.h"

class zArchive;

// One language's line-breaking pair: mode 0 and 1 are the built-in levels, 2 a custom pair of
// sets (characters that may not start a line, characters that may not end one).
struct esKKChars
{
    WORD m_wMode = 0;
    zwstr m_strFirst;
    zwstr m_strLast;

    bool operator==(const esKKChars& o) const
    {
        return m_wMode == o.m_wMode && m_strFirst == (const WCHAR*)o.m_strFirst && m_strLast == (const WCHAR*)o.m_strLast;
    }
};

// The line-breaking rules: Simplified Chinese, Traditional Chinese, Korean and Japanese pairs,
// and the active language.
class esKinsoku
{
public:
    esKinsoku() : m_byActive(0) {}
    esKinsoku(const esKinsoku&) = default;
    esKinsoku& operator=(const esKinsoku&) = default;

    // BYTE active language, then per language WORD mode and, for mode 2, WORD first length,
    // WORD last length and both sets' code units.
    void Serialize(zArchive& ar, DWORD version);
    bool operator==(const esKinsoku& o) const;

    BYTE m_byActive;
    esKKChars m_pairs[4];
};

// A math face slot: the face name (at most 31 code units), its font id for this run, and the
// style (bold 1, italic 2).
struct esMathSlot
{
    WCHAR m_szName[32] = {};
    WORD m_wFontID = 0;
    WORD m_wStyle = 0;
};

enum : int
{
    ES_MATH_SLOTS = 11,
    ES_RATIOS_A = 10,
    ES_RATIOS_B = 8,
};

class esFontSheet
{
public:
    esFontSheet();
    esFontSheet(const esFontSheet&) = delete;
    esFontSheet& operator=(const esFontSheet&) = delete;
    virtual ~esFontSheet() {}

    // Writes or reads the settings block of a stream of the given version.
    void SerializeStyles(zArchive& ar, DWORD version);
    // Slot styles the formula layout relies on: slot 2 upright, slot 3 italic, slot 8 bold.
    void NormatlFontFormats();
    // The ratio tables as factors.
    void UpdateObjectSizes();
    // Takes over other's text settings (this sheet keeps its own flag 0x100) and reports which
    // groups changed: 1 punctuation ratio, layout options or line-breaking rules; 2 slots, ratio
    // tables, formula options or spacing; 4 a typed colour or the flags. 0: nothing changed.
    WORD UpdateForm(const esFontSheet* other);

    const esMathSlot& GetSlot(int i) const { return m_slots[i]; }
    // Stores at most 31 code units of name; the id follows the installed-font list.
    void SetSlot(int i, const WCHAR* name, WORD style);

    DWORD m_crMath;
    DWORD m_crCustom1;
    DWORD m_crCustom2;
    WORD m_wLayoutOptions;
    WORD m_wPunctuationRatio;
    WORD m_wFormulaSpacing;
    DWORD m_dwFormulaOptions;
    DWORD m_dwFlags;
    WORD m_wRatiosA[ES_RATIOS_A];
    WORD m_wRatiosB[ES_RATIOS_B];
    float m_fRatiosA[ES_RATIOS_A];
    float m_fRatiosB[ES_RATIOS_B];
    esKinsoku m_kinsoku;

private:
    void ClearSlots();

    esMathSlot m_slots[ES_MATH_SLOTS];
};
