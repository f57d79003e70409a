/*
 * Sorts the characters of a text range into style classes for typing. IsCharInClasses answers from
 * a table for ASCII and from range tests elsewhere. The esStylizer constructor fixes the range;
 * Classify then copies the text into m_chars, resets m_classes and fills it by the target font
 * type. For math, ClassifyMath walks the range from left to right with the help of MatchWord and
 * IsWordEnd, and reads back classes it has already written.
 */
#include "document/styling/esstylizer.h"

#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/styling/esmathwordlist.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estext.h"
#include "document/text/estextobj.h"

namespace
{
constexpr bool StylizerCharIn(WCHAR ch, const char* set)
{
    for (const char* p = set; *p; p++)
        if ((WCHAR)(unsigned char)*p == ch) return true;
    return false;
}

// The control block: object placeholder and tab / line break.
constexpr DWORD StylizerControlClasses(WCHAR ch)
{
    if (ch == 8) return 0x01000000;
    if (ch == 9 || ch == 10) return 0x02000000;
    return 0;
}

// One mark can be in several sets, so bits add up: a full stop gets 0x2 and 0x80, together 0x82.
constexpr DWORD StylizerAsciiClasses(WCHAR ch)
{
    DWORD m = 0;
    if (ch == 0x20) m |= 0x1;
    if (StylizerCharIn(ch, ",.;:!?")) m |= 0x2;
    if (StylizerCharIn(ch, "-'")) m |= 0x4;
    if (StylizerCharIn(ch, "\"_\\~@#^&*")) m |= 0x8;
    if (StylizerCharIn(ch, "+-/<>'|=$%")) m |= 0x10;
    if (StylizerCharIn(ch, "([{")) m |= 0x20;
    if (StylizerCharIn(ch, ")]}")) m |= 0x40;
    if (ch == 0x2E) m |= 0x80;
    if (ch >= 0x30 && ch <= 0x39) m |= 0x100;
    if (ch >= 0x61 && ch <= 0x7A) m |= 0x200;
    if (ch >= 0x41 && ch <= 0x5A) m |= 0x400;
    return m;
}

DWORD StylizerSymbolClasses(WCHAR ch)
{
    DWORD m = 0;
    if (ch >= 0x2200 && ch <= 0x22FF) m |= 0x4000;
    if (ch >= 0x25A1 && ch <= 0x25FF) m |= 0x8000;
    if ((ch >= 0x2100 && ch <= 0x214F) || (ch >= 0x2300 && ch <= 0x23D1)) m |= 0x10000;
    if ((ch >= 0x2190 && ch <= 0x21FF) || (ch >= 0x27F0 && ch <= 0x27FF) || (ch >= 0x2900 && ch <= 0x297F))
        m |= 0x20000;
    if (ch >= 0x2016 && ch <= 0x2057) m |= 0x40000;
    if (ch >= 0x24B6 && ch <= 0x24CF) m |= 0x80000;
    if (ch >= 0x2663 && ch <= 0x2666) m |= 0x100000;
    return m;
}

DWORD StylizerCjkClasses(WCHAR ch)
{
    DWORD m = 0;
    if ((ch >= 0x3400 && ch <= 0x4DBF) || (ch >= 0x4E00 && ch <= 0x9FFF) || (ch >= 0xF900 && ch <= 0xFAFF)) m |= 0x200000;
    if (ch >= 0x3040 && ch <= 0x30FE) m |= 0x400000;
    if (ch >= 0xAC00 && ch <= 0xD7AE) m |= 0x800000;
    return m;
}

// The classes of the first 128 units, worked out once: the math scan asks for nearly every letter.
struct StylizerAsciiTable
{
    DWORD m[128] = {};
    constexpr StylizerAsciiTable()
    {
        for (int c = 0; c < 128; c++)
            m[c] = c < 0x20 ? StylizerControlClasses((WCHAR)c) : StylizerAsciiClasses((WCHAR)c);
    }
};
constexpr StylizerAsciiTable kStylizerAscii;

// Latin letters, the bit-3 symbols, hyphen and apostrophe, Latin-1 and Greek: a unit written
// next to one of these is part of a longer word.
const DWORD kStylizerWordChars = 0x3E0C;
const DWORD kStylizerLatinLetters = 0x600;
const DWORD kStylizerAllSymbols = 0x1FFFFF;
} // namespace

// The tests run upward through the code space, so each branch relies on the ones before it. A code
// in a gap, such as 0x1234, has no bits and matches no mask.
int IsCharInClasses(WCHAR ch, DWORD mask)
{
    DWORD m = 0;
    if (ch < 0x80)
        m = kStylizerAscii.m[ch];
    else if (ch <= 0xFF)
        m = 0x800;
    else if (ch < 0xFFF)
        m = (ch >= 0x391 && ch <= 0x3AB) ? 0x1000 : (ch >= 0x3AC && ch <= 0x3D6) ? 0x2000 : 0;
    else if (ch < 0x2000)
        m = 0;
    else if (ch < 0x3000)
        m = StylizerSymbolClasses(ch);
    else if (ch < 0xFF00)
        m = StylizerCjkClasses(ch);
    else
        m = ch <= 0xFFE5 ? 0x80000000u : 0;
    return (m & mask) ? 1 : 0;
}

esStylizer::esStylizer(esFontSheet* sheet, esText* text, int typeSpaces, int start, int end)
    : m_nTypeSpaces(typeSpaces), m_nStart(start < 0 ? 0 : start), m_nEnd(end), m_pText(text), m_pSheet(sheet)
{
    // A null text counts as length 0. Only the end is cut to the length; a start of 10 in a text
    // of 4 gives an empty range, which Classify turns away.
    const int length = text ? text->length() : 0;
    if (m_nEnd < 0 || m_nEnd > length) m_nEnd = length;
}

BYTE* esStylizer::Classify(DWORD mode)
{
    if (!m_pText || m_nStart >= m_nEnd) return nullptr;
    const int length = m_pText->length();
    // Clearing every entry allows repeated calls, but a pointer returned earlier must not be kept
    // past the next one.
    m_classes.assign(length, 0);
    m_chars.resize(length);
    // The copy covers the whole text, not just the range, because IsWordEnd looks past the range's
    // end.
    for (int i = 0; i < length; i++) m_chars[i] = m_pText->GetAt(i);
    switch (mode & ES_FONT_KIND_MASK)
    {
    case ES_FONT_KIND_CUSTOM1: {
        const BYTE other = m_pText->Is(ES_TYPE_EQLINE) ? CLASS_BOXED : CLASS_NORMAL;
        for (int i = m_nStart; i < m_nEnd; i++) m_classes[i] = m_chars[i] < 32 ? (BYTE)CLASS_UNTOUCHED : other;
        break;
    }
    case ES_FONT_KIND_MATH:
        ClassifyMath();
        break;
    default:
        for (int i = m_nStart; i < m_nEnd; i++)
            if (m_chars[i] < 32) m_classes[i] = CLASS_UNTOUCHED;
        break;
    }
    return m_classes.data();
}

void esStylizer::ClassifyMath()
{
    // The class for characters without a math type, or outside the symbol classes, such as Chinese
    // ones; a plain x stays normal.
    BYTE letter = CLASS_TEXT;
    bool imaginary = true;
    esObject* parent = m_pText->GetParent();
    if (m_pText->Is(ES_TYPE_EQLINE) && parent && parent->isKindOf(esEquBox::ID()))
    {
        esEquBox* box = static_cast<esEquBox*>(parent);
        // Without the display flag a lone i stays normal instead of going upright.
        imaginary = (box->GetFlags() & ES_EQB_DISPLAY) != 0;
        if (!imaginary)
        {
            // An item that refuses math styling keeps its letters as text.
            esObject* item = box->GetParent();
            const bool refuses = item && item->isKindOf(esCharEx::ID()) && !static_cast<esCharEx*>(item)->IsStylizable(ES_FONT_KIND_MATH);
            if (!refuses) letter = CLASS_BOXED;
        }
    }
    for (int i = m_nStart; i < m_nEnd;)
    {
        const WCHAR c = m_chars[i];
        BYTE cls = CLASS_NORMAL;
        if (c == 0x20)
            cls = m_nTypeSpaces ? CLASS_UPRIGHT : CLASS_UNTOUCHED;
        else if (c < 0x20)
            cls = CLASS_UNTOUCHED;
        else
        {
            bool decided = false;
            if (c == u'!' && i > m_nStart)
            {
                // A factorial follows a number or an upright word.
                int before = m_classes[i - 1];
                // Codes 4 to 8 were classed untouched, so a mark after such an object would not
                // count as a factorial. An object whose font is of math type is taken as normal
                // instead.
                if (m_chars[i - 1] >= 4 && m_chars[i - 1] <= 8)
                    if (esChrObj* obj = m_pText->GetChrObj(i - 1); obj && obj->isKindOf(esCharEx::ID()) && m_pSheet)
                        if (esFont* font = m_pSheet->GetFont(static_cast<esCharEx*>(obj)->GetFont(), 1.0f);
                            font && font->GetType() == ES_FONT_KIND_MATH)
                            before = 0;
                if (before == CLASS_NORMAL || before == CLASS_UPRIGHT) cls = CLASS_UPRIGHT, decided = true;
            }
            // The dot in 3.5 has a digit after it and goes upright, while the dot in "x. y" ends a
            // word and stays text. With typed spaces on, this rule is skipped.
            if (!decided && !m_nTypeSpaces && StylizerCharIn(c, ",.:;!?"))
                cls = IsWordEnd(i) ? CLASS_TEXT : CLASS_UPRIGHT, decided = true;
            if (!decided && esFontSheet::GetMathCharType(c, 1) < 0) cls = letter, decided = true;
            if (!decided && c >= u'0' && c <= u'9') cls = CLASS_NORMAL, decided = true;
            if (!decided)
            {
                const int n = MatchWord(i);
                if (n > 0)
                {
                    for (int k = i; k < i + n && k < m_nEnd; k++) m_classes[k] = CLASS_UPRIGHT;
                    i += n;
                    // Passes over the shared store below, which would class the character after
                    // the word unseen, or write past the array when the word ends the text.
                    continue;
                }
            }
            if (!decided && (c == u'e' || (c == u'i' && imaginary)))
            {
                const WCHAR before = i > 0 ? m_pText->GetBeforChar(i - 1) : 0;
                const WCHAR after = m_pText->GetAfterChar(i + 1);
                // A neighbour of 0 has no class bits, so a single e counts as alone and goes
                // upright; in "be" the b keeps it normal.
                const bool alone = !IsCharInClasses(before, kStylizerLatinLetters) && (!after || !IsCharInClasses(after, kStylizerLatinLetters));
                cls = alone ? CLASS_UPRIGHT : CLASS_NORMAL, decided = true;
            }
            if (!decided && !IsCharInClasses(c, kStylizerAllSymbols)) cls = letter;
        }
        m_classes[i] = cls;
        i++;
    }
}

// Codes up to 7 are skipped. An object placeholder (8) or a visible character continues the word;
// a space, tab, line break or the end of the text ends it.
int esStylizer::IsWordEnd(int i) const
{
    for (int j = i + 1; j < (int)m_chars.size(); j++)
    {
        const WCHAR c = m_chars[j];
        if (c <= 7) continue;
        return (c == 8 || c > 0x20) ? 0 : 1;
    }
    return 1;
}

// Function names come first and need no check of their neighbours, while a unit from the list must
// stand free: cm matches in "5cm" but not in "cmx". Characters before i must already be classed,
// since a unit after a digit and one space rewrites that space: in "5 cm" entry 1 changes from
// untouched to upright.
int esStylizer::MatchWord(int i)
{
    const int n = m_nEnd - i;
    if (n <= 0) return 0;
    const WCHAR* at = m_chars.data() + i;
    if (int found = esMathWordList::Functions().Match(at, n)) return found;
    int unit = 0;
    if (*at == u'\u03C0' || *at == u'\u03A9' || *at == u'\u2103')
        unit = 1;
    else if (int found = esMathWordList::Units().Match(at, n))
    {
        const WCHAR before = i > 0 ? m_pText->GetBeforChar(i - 1) : 0;
        const WCHAR after = m_pText->GetAfterChar(i + found);
        if ((!before || !IsCharInClasses(before, kStylizerWordChars)) && (!after || !IsCharInClasses(after, kStylizerWordChars)))
            unit = found;
    }
    // "5 cm": the space between number and unit is upright too.
    if (unit && i - 2 >= m_nStart && m_chars[i - 1] == 0x20 && m_chars[i - 2] >= u'0' && m_chars[i - 2] <= u'9')
        m_classes[i - 1] = CLASS_UPRIGHT;
    return unit;
}
