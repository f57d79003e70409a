// Character classes of text and math fonts, the relation byte of a pair of math classes and the
// layout options that decide whether formulas get automatic spaces.
#include <algorithm>
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/eskinsoku.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estext.h"

namespace
{
// An entry keeps the first code in the high word and the class in the low word, so plain number
// order is the order of the codes: the digits' entry is 0x00300003.
#define ES_CHR_RANGE(first, cls) (((DWORD)(first) << 16) | (DWORD)(cls))

// The class of the range a code falls in; tables are sorted by first code and end at U+FFFF.
WORD ChrClassFromRanges(const DWORD* table, int count, WCHAR c)
{
    // The low word 0xF000 is above any class, so the search steps past an entry that begins
    // exactly at c. For '0' the key is 0x0030F000, and it[-1] is the entry of 0x0030 with class 3;
    // a zero low word would end one range too early, at class 5.
    const DWORD key = ((DWORD)c << 16) | 0xF000;
    const DWORD* end = table + count;
    const DWORD* it = std::upper_bound(table, end, key);
    // Both tables below open at code 0, so this branch serves only a table that starts higher.
    if (it == table) return (WORD)(table[count - 1] & 0x0F);
    return (WORD)(it[-1] & 0x0F);
}

// Option bit that lets formulas keep their automatic spaces.
const WORD kChrOptMathSpacing = 0x80;
// Options of a text on its own, and of one that no owner decides for.
const WORD kChrOptStandalone = 0x64;
// The standalone options plus kChrOptMathSpacing: 0x64 | 0x80 = 0xE4.
const WORD kChrOptDefault = 0xE4;
// One past the last row and column of m_chtbl_math, so a pair with this class gets the relation 0.
const WORD kChrClassNone = 15;
const WORD kChrClassOpenBracket = 13;
const WORD kChrClassCloseBracket = 14;
} // namespace

// Each entry holds up to the next one's first code: 0x0041 to 0x005A have class 4, 0x005B to
// 0x0060 class 5. The size is repeated in GetChrType_ForText and must change with it, and a new
// range has to keep the codes ascending for the binary search.
const DWORD esText::m_pchtable_text[43] = {
    ES_CHR_RANGE(0x0000, 15), ES_CHR_RANGE(0x0008, 15), ES_CHR_RANGE(0x0009, 1), ES_CHR_RANGE(0x000A, 2),
    ES_CHR_RANGE(0x000B, 15), ES_CHR_RANGE(0x0020, 0),  ES_CHR_RANGE(0x0021, 5), ES_CHR_RANGE(0x0027, 4),
    ES_CHR_RANGE(0x0028, 5),  ES_CHR_RANGE(0x0030, 3),  ES_CHR_RANGE(0x003A, 5), ES_CHR_RANGE(0x0041, 4),
    ES_CHR_RANGE(0x005B, 5),  ES_CHR_RANGE(0x0061, 4),  ES_CHR_RANGE(0x007B, 5), ES_CHR_RANGE(0x0080, 4),
    ES_CHR_RANGE(0x00AB, 5),  ES_CHR_RANGE(0x00AE, 4),  ES_CHR_RANGE(0x00B1, 5), ES_CHR_RANGE(0x00B2, 4),
    ES_CHR_RANGE(0x00D7, 5),  ES_CHR_RANGE(0x00D8, 4),  ES_CHR_RANGE(0x00F7, 5), ES_CHR_RANGE(0x00F8, 4),
    ES_CHR_RANGE(0x02B0, 6),  ES_CHR_RANGE(0x0370, 4),  ES_CHR_RANGE(0x0400, 6), ES_CHR_RANGE(0x2000, 6),
    ES_CHR_RANGE(0x2070, 6),  ES_CHR_RANGE(0x25A0, 5),  ES_CHR_RANGE(0x27F0, 6), ES_CHR_RANGE(0x2800, 7),
    ES_CHR_RANGE(0x2900, 6),  ES_CHR_RANGE(0x2E00, 7),  ES_CHR_RANGE(0x3100, 7), ES_CHR_RANGE(0x3190, 7),
    ES_CHR_RANGE(0xA000, 6),  ES_CHR_RANGE(0xAC00, 6),  ES_CHR_RANGE(0xE000, 7), ES_CHR_RANGE(0xFB00, 6),
    ES_CHR_RANGE(0xFE30, 7),  ES_CHR_RANGE(0xFE50, 6),  ES_CHR_RANGE(0xFFFF, 6),
};

// Finer than the text table where formulas need it: '(' is 13 and ')' is 14, '+' falls in the
// range from 0x002A with 11, and '.' has 9, while the text table gives 5 to all four. The same
// rules of order and size hold here, with the count in GetChrType_ForMath.
const DWORD esText::m_pchtable_math[94] = {
    ES_CHR_RANGE(0x0000, 15), ES_CHR_RANGE(0x0008, 15), ES_CHR_RANGE(0x0009, 1),  ES_CHR_RANGE(0x000A, 2),
    ES_CHR_RANGE(0x000B, 15), ES_CHR_RANGE(0x0020, 0),  ES_CHR_RANGE(0x0021, 9),  ES_CHR_RANGE(0x0022, 5),
    ES_CHR_RANGE(0x0023, 12), ES_CHR_RANGE(0x0025, 10), ES_CHR_RANGE(0x0026, 12), ES_CHR_RANGE(0x0027, 4),
    ES_CHR_RANGE(0x0028, 13), ES_CHR_RANGE(0x0029, 14), ES_CHR_RANGE(0x002A, 11), ES_CHR_RANGE(0x002E, 9),
    ES_CHR_RANGE(0x002F, 4),  ES_CHR_RANGE(0x0030, 3),  ES_CHR_RANGE(0x003A, 11), ES_CHR_RANGE(0x003F, 9),
    ES_CHR_RANGE(0x0040, 12), ES_CHR_RANGE(0x0041, 4),  ES_CHR_RANGE(0x005B, 13), ES_CHR_RANGE(0x005C, 3),
    ES_CHR_RANGE(0x005D, 14), ES_CHR_RANGE(0x005E, 5),  ES_CHR_RANGE(0x0061, 4),  ES_CHR_RANGE(0x007B, 13),
    ES_CHR_RANGE(0x007C, 5),  ES_CHR_RANGE(0x007D, 14), ES_CHR_RANGE(0x007E, 10), ES_CHR_RANGE(0x007F, 5),
    ES_CHR_RANGE(0x00A4, 5),  ES_CHR_RANGE(0x00A5, 12), ES_CHR_RANGE(0x00A6, 5),  ES_CHR_RANGE(0x00AA, 10),
    ES_CHR_RANGE(0x00AB, 5),  ES_CHR_RANGE(0x00B0, 10), ES_CHR_RANGE(0x00B1, 11), ES_CHR_RANGE(0x00B2, 10),
    ES_CHR_RANGE(0x00B5, 5),  ES_CHR_RANGE(0x00B8, 11), ES_CHR_RANGE(0x00BB, 5),  ES_CHR_RANGE(0x00BC, 3),
    ES_CHR_RANGE(0x00BF, 5),  ES_CHR_RANGE(0x00C0, 4),  ES_CHR_RANGE(0x00D7, 11), ES_CHR_RANGE(0x00D8, 4),
    ES_CHR_RANGE(0x00F7, 11), ES_CHR_RANGE(0x0100, 4),  ES_CHR_RANGE(0x02B0, 6),  ES_CHR_RANGE(0x0370, 4),
    ES_CHR_RANGE(0x0400, 6),  ES_CHR_RANGE(0x2000, 5),  ES_CHR_RANGE(0x2022, 10), ES_CHR_RANGE(0x2039, 13),
    ES_CHR_RANGE(0x203A, 14), ES_CHR_RANGE(0x203B, 10), ES_CHR_RANGE(0x2070, 6),  ES_CHR_RANGE(0x2103, 10),
    ES_CHR_RANGE(0x2104, 6),  ES_CHR_RANGE(0x2111, 4),  ES_CHR_RANGE(0x2150, 6),  ES_CHR_RANGE(0x2190, 11),
    ES_CHR_RANGE(0x2200, 11), ES_CHR_RANGE(0x2201, 12), ES_CHR_RANGE(0x2203, 11), ES_CHR_RANGE(0x2205, 12),
    ES_CHR_RANGE(0x2208, 11), ES_CHR_RANGE(0x220E, 12), ES_CHR_RANGE(0x2212, 11), ES_CHR_RANGE(0x221A, 12),
    ES_CHR_RANGE(0x2223, 11), ES_CHR_RANGE(0x222B, 12), ES_CHR_RANGE(0x2234, 11), ES_CHR_RANGE(0x2300, 6),
    ES_CHR_RANGE(0x2460, 6),  ES_CHR_RANGE(0x25A0, 12), ES_CHR_RANGE(0x27F0, 6),  ES_CHR_RANGE(0x2800, 7),
    ES_CHR_RANGE(0x2900, 11), ES_CHR_RANGE(0x2980, 6),  ES_CHR_RANGE(0x2A00, 11), ES_CHR_RANGE(0x2C60, 4),
    ES_CHR_RANGE(0x2C80, 6),  ES_CHR_RANGE(0x2E00, 7),  ES_CHR_RANGE(0x3100, 6),  ES_CHR_RANGE(0x3190, 7),
    ES_CHR_RANGE(0xA000, 6),  ES_CHR_RANGE(0xE000, 7),  ES_CHR_RANGE(0xFB00, 6),  ES_CHR_RANGE(0xFE30, 7),
    ES_CHR_RANGE(0xFE50, 6),  ES_CHR_RANGE(0xFFFF, 6),
};

#undef ES_CHR_RANGE

// Rows: the previous class, columns: the current one.
const BYTE esText::m_chtbl_math[15][15] = {
    {0x11, 0x03, 0x00, 0x13, 0x13, 0x13, 0x13, 0x23, 0x23, 0x13, 0x13, 0x13, 0x13, 0x23, 0x11},
    {0x03, 0x03, 0x00, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x13, 0x03, 0x03, 0x03, 0x03, 0x03},
    {0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03, 0x03},
    {0x23, 0x03, 0x00, 0x11, 0x21, 0x21, 0x31, 0x33, 0x33, 0x21, 0x21, 0x33, 0x21, 0x23, 0x21},
    {0x23, 0x03, 0x00, 0x21, 0x11, 0x21, 0x31, 0x33, 0x31, 0x21, 0x21, 0x33, 0x21, 0x23, 0x21},
    {0x23, 0x03, 0x00, 0x21, 0x21, 0x11, 0x31, 0x33, 0x33, 0x21, 0x21, 0x33, 0x21, 0x23, 0x21},
    {0x23, 0x03, 0x00, 0x31, 0x31, 0x31, 0x11, 0x23, 0x33, 0x21, 0x31, 0x33, 0x31, 0x23, 0x21},
    {0x23, 0x03, 0x00, 0x33, 0x33, 0x33, 0x23, 0x23, 0x33, 0x21, 0x33, 0x33, 0x21, 0x23, 0x21},
    {0x23, 0x03, 0x00, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x21, 0x23, 0x21, 0x23, 0x21},
    {0x23, 0x03, 0x00, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x21, 0x23, 0x33, 0x23, 0x23, 0x23},
    {0x23, 0x03, 0x00, 0x21, 0x21, 0x21, 0x31, 0x33, 0x33, 0x21, 0x21, 0x33, 0x21, 0x33, 0x21},
    {0x23, 0x03, 0x00, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x31, 0x33, 0x33, 0x33, 0x33, 0x23},
    {0x23, 0x03, 0x00, 0x21, 0x21, 0x21, 0x31, 0x33, 0x33, 0x21, 0x21, 0x33, 0x21, 0x33, 0x21},
    {0x23, 0x03, 0x00, 0x21, 0x21, 0x21, 0x21, 0x21, 0x23, 0x21, 0x21, 0x23, 0x21, 0x23, 0x31},
    {0x23, 0x03, 0x00, 0x23, 0x23, 0x23, 0x23, 0x23, 0x23, 0x21, 0x23, 0x33, 0x23, 0x33, 0x23},
};

// Looks at the code alone; GetCharacterType turns to it when the kinsoku table has no class for
// the character.
WORD esText::GetChrType_ForText(WCHAR c)
{
    return ChrClassFromRanges(m_pchtable_text, 43, c);
}

WORD esText::GetChrType_ForMath(WCHAR c)
{
    return ChrClassFromRanges(m_pchtable_math, 94, c);
}

// Answers the relation byte of two neighbouring classes. Bits 0x10 and 0x20 set together ask for
// an automatic space, which the layout pass adds only when it finds both; the options and brackets
// can take that wish back here, and the other bits pass through.
WORD esText::GetClipInfoForMath(WORD prev, WORD cur, WORD options) const
{
    // Class 15 and anything larger would read outside the 15 by 15 table. The classes are
    // unsigned, so no lower bound is needed.
    if (prev > 14 || cur > 14) return 0;
    // A class 1 character is read from row 1 whatever stood before it, which gives 0x03.
    if (cur == 1) prev = 1;
    const WORD r = m_chtbl_math[prev][cur];
    // Only pairs that ask for a space depend on the options; a 0x21 or 0x13 goes back as it
    // stands.
    if ((r & 0x30) != 0x30) return r;
    // Inside the brackets of a formula the space would only push the bracket away.
    const bool bracketed = Is(ES_TYPE_EQLINE) && (prev == kChrClassOpenBracket || cur == kChrClassCloseBracket);
    // A digit before an operator, classes 3 and 11, holds 0x33 and keeps it under options 0xE4.
    // The pair "()" holds 0x31 and loses its space in an equation line even then.
    if ((options & kChrOptMathSpacing) && !bracketed) return r;
    // Dropping 0x10 alone cancels the space and keeps the rest: 0x33 becomes 0x23.
    return (WORD)((r & 0x0F) | 0x20);
}

// Answers the class with the punctuation bits of IsPunc added for ordinary characters. The order
// of the tests matters: notes, marks, objects and the space are settled before any table is asked.
WORD esText::GetCharacterType(esFontSheet* sheet, esKKChars* kinsoku, int i, DWORD kind) const
{
    if (i < 0 || i >= m_nLength) return kChrClassNone;
    const WCHAR c = GetAt(i);
    if (c == ES_CHR_NOTE) return 9;
    if (c >= 4 && c <= 6) return kChrClassNone;
    if (c == ES_CHR_OBJECT)
    {
        const esChrObj* obj = GetChrObj(i);
        // The cast below is sound only for an esCharEx. A missing object, or one whose type has
        // none of the bits 0x70, counts as no class and so takes no part in spacing.
        if (!obj || !(obj->type() & 0x70) || !obj->isKindOf(esCharEx::ID())) return kChrClassNone;
        return (WORD)static_cast<const esCharEx*>(obj)->GetObjType(kind);
    }
    // Answered ahead of the punctuation bits and the kinsoku table, so a space has the bare class
    // 0 in both kinds of font.
    if (c == 32) return 0;
    // Punctuation kinds are the same for every sheet.
    (void)sheet;
    const WORD punc = (WORD)esFontSheet::IsPunc(c);
    // Math fonts go by their own table only; the kinsoku table has no say in them.
    if (kind == ES_FONT_KIND_MATH) return (WORD)(punc | GetChrType_ForMath(c));
    const WORD k = kinsoku ? kinsoku->Query(c) : 0;
    // A zero from the kinsoku table means it has no class for the code, and the ranges decide.
    return (WORD)(punc | (k ? k : GetChrType_ForText(c)));
}

// Meant for a walk along the text: last and kind belong to the caller and carry the current run
// from one call to the next, so the font is looked up only where the index changes. The answer is
// 1 for a character that belongs to the run and 0 for one that breaks it.
int esText::CheckCharType(int i, esFontSheet* sheet, WORD& last, DWORD& kind) const
{
    // A position outside the text leaves last and kind as they were.
    if (i < 0 || i >= m_nLength) return 0;
    const WCHAR c = GetAt(i);
    WORD index = 0xFFFF;
    if (c >= 32)
        index = GetFontAt(i);
    else if (c == ES_CHR_OBJECT)
    {
        const esChrObj* obj = GetChrObj(i);
        // An object without a font of its own stays in the run and keeps its kind, as tabs and
        // line breaks do below.
        if (!obj || !obj->isKindOf(esCharEx::ID())) return 1;
        index = static_cast<const esCharEx*>(obj)->GetFont();
    }
    else if (c == 9 || c == 10)
        return 1;
    else
    {
        // Other controls end the run; with last at 0xFFFF the next character looks its font up
        // even if the index is the same as before.
        last = 0xFFFF;
        kind = 0;
        return 0;
    }
    if (index != last)
    {
        last = index;
        const esFont* font = esTmplFont(sheet, index, 1.0f);
        // An index without a font still becomes last, with kind 0, so it is not looked up again
        // for each character of the run.
        kind = font ? font->GetType() : 0;
    }
    return 1;
}

// Climbs from the text through its parents until something decides: an equation box that forbids
// spacing, or the paragraph with its style. The nearer one wins.
WORD esText::GetTextLayoutOptions(esStyleSheet* sheet) const
{
    // Without bit 0x80 a text that has no parent gets no automatic spaces in math, and this holds
    // for a paragraph too, before its style is asked.
    if (!m_pParent) return kChrOptStandalone;
    // Formulas nest only as deep as the stored form lets them; the guard stops a damaged chain.
    int guard = 0;
    // The walk begins at the text itself, so a paragraph finds its own style at once.
    for (const esObject* o = this; o && guard < 4096; o = o->GetParent(), guard++)
    {
        if (o->isKindOf(esPara::ID()))
        {
            const esParaStyle* style = static_cast<const esPara*>(o)->GetStyle(sheet);
            return style ? style->GetStyle() : kChrOptDefault;
        }
        // One such box anywhere between the text and its paragraph is enough, since a box without
        // the flag lets the climb go on. The 0 clears every option, not just the spacing.
        if (o->isKindOf(esEquBox::ID()) && (static_cast<const esEquBox*>(o)->GetFlags() & ES_EQB_NO_SPACING)) return 0;
    }
    // Reached when the chain ends, or the guard runs out, with no paragraph found.
    return kChrOptDefault;
}
