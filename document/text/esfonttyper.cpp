// The font typer: which format a character takes when its text is typed as math, a custom
// kind, plain text or a dimension label.
#include "document/text/esfonttyper.h"

#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"

namespace
{
// Kinds of the sheet's slots the typer names.
const int kTyperKindText = 0;
const int kTyperKindWideText = 1;
const int kTyperKindCustomSymbol = 6;
const int kTyperKindUpright = 8;
const int kTyperKindExtraSymbol = 9;
// The sheet's flags that make a typed kind keep the global colour.
DWORD TyperGlobalColourBit(DWORD type)
{
    // Plain text falls to 0x8 as well, but the caller tests the bit only after finding a nonzero
    // colour for the type, and plain text has none.
    return type == ES_FONT_KIND_MATH ? 0x2 : type == ES_FONT_KIND_CUSTOM1 ? 0x4 : 0x8;
}

// The face of format font that draws ch; face when none of its faces does.
WORD TyperFaceFor(const esFont* font, WCHAR ch, WORD face)
{
    const WORD own = font->GetFontID(ch);
    return own == 0xFFFF ? face : own;
}
} // namespace

esFontTyper::esFontTyper(esFontSheet* sheet, DWORD mode, DWORD options)
    : m_crColor(0), m_dwMode(mode), m_dwOptions(options), m_pSheet(sheet)
{
}

int esFontTyper::KindHolds(int kind, WCHAR ch) const
{
    // Kind -1 is accepted and answers 0. Without a font list no slot holds anything, so the typer
    // falls back on other faces.
    if (!m_pSheet || kind < 0 || kind >= ES_MATH_SLOTS || !esSetting::m_pFontList) return 0;
    const WORD id = m_pSheet->GetSlot(kind).m_wFontID;
    return id != 0xFFFF && esSetting::m_pFontList->IsHasChr(id, ch) ? 1 : 0;
}

// Works in stages: choose a slot kind or a face, take over the slot's style, respect a lock,
// choose the colour, then enter a clone if anything differs. Without a sheet or a known format the
// incoming index is returned.
WORD esFontTyper::TypeCharFont(WCHAR ch, WORD font, int cls)
{
    if (!m_pSheet) return font;
    DWORD working = m_dwMode & ES_FONT_KIND_MASK;
    // Control characters are typed as spaces of plain text.
    if (ch >= 1 && ch <= 31)
    {
        ch = 0x20;
        working = ES_FONT_KIND_PLAIN;
    }
    // Tested after the control characters, which have switched to plain text by now and so do not
    // reach the dimension fonts.
    if (working == ES_FONT_KIND_DIMENSION) return m_pSheet->GetDimenFont(ch, font);
    const esFont* cur = m_pSheet->GetStyleObj(font);
    if (!cur) return font;
    int convert = 0, recolour = 0;
    const DWORD target = esFont::CheckModifier(working, cur->GetType(), m_dwOptions, convert, recolour);
    // A shielded font of another kind stays as it is.
    if (target != working) return font;

    WORD face = cur->m_wFontID;
    DWORD colour = cur->m_crColor;
    DWORD flags = cur->m_dwFlags;
    int kind = -1;
    // This code takes the custom symbol slot in whatever mode is left, without asking whether the
    // face holds it.
    if (ch == 0x7F)
        kind = kTyperKindCustomSymbol;
    else if (working == ES_FONT_KIND_MATH)
    {
        if (convert)
        {
            kind = cls == 1 ? esFontSheet::GetMathCharType(ch, 5) : m_pSheet->GetMathCharTypeEx(ch, font);
            // With no slot for the character, face, style and type bits stay those of the current
            // format.
            if (!KindHolds(kind, ch)) kind = -1;
        }
        else
        {
            // The text already has the math type, so only the face may change, and only to one
            // that holds the character.
            const WORD math = m_pSheet->GetMathFontID(ch, cur);
            if (math != face && esSetting::m_pFontList && esSetting::m_pFontList->IsHasChr(math, ch)) face = math;
        }
    }
    else if (working == ES_FONT_KIND_CUSTOM1)
    {
        if (m_pSheet->IsCustSymbolChar(ch))
        {
            if (convert) face = m_pSheet->GetSlot(kTyperKindCustomSymbol).m_wFontID;
            if (KindHolds(kTyperKindCustomSymbol, ch)) kind = kTyperKindCustomSymbol;
        }
        else if (KindHolds(kTyperKindExtraSymbol, ch))
            kind = kTyperKindExtraSymbol;
    }
    else if (working == ES_FONT_KIND_CUSTOM2)
    {
        // The slot matching the character's width is tried first, then the other one. 0x41 tries
        // kind 0 then 1, 0x4E2D tries 1 then 0; if both fail the face stays.
        const int first = ch <= 255 ? kTyperKindText : kTyperKindWideText;
        const int other = first == kTyperKindText ? kTyperKindWideText : kTyperKindText;
        kind = KindHolds(first, ch) ? first : KindHolds(other, ch) ? other : -1;
    }
    else
    {
        face = TyperFaceFor(cur, ch, face);
        if (convert) flags &= ~ES_FONT_KIND_MASK;
    }

    if (kind >= 0)
    {
        const esMathSlot& slot = m_pSheet->GetSlot(kind);
        face = slot.m_wFontID;
        // The slot's style replaces the current bold and italic. The two math adjustments below
        // must follow it, or the slot's style would overwrite them.
        flags = (flags & ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC)) | (slot.m_wStyle & 3);
        if (target == ES_FONT_KIND_MATH)
        {
            if (kind == kTyperKindUpright) flags |= ES_FONT_BOLD;
            if (cls == 1) flags &= ~(DWORD)ES_FONT_ITALIC;
        }
        flags = (flags & ~ES_FONT_KIND_MASK) | target;
    }
    // A locked format keeps its face and style, or loses the lock where the face is its own.
    if (cur->IsLocked())
    {
        if (face == cur->m_wFontID)
            flags &= ~(DWORD)ES_FONT_LOCKED;
        else
        {
            face = cur->m_wFontID;
            // Only face, bold and italic go back to the locked format. The type bits set from the
            // slot remain, so the colour choice below still sees the new type.
            flags = (flags & ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC)) | (cur->m_dwFlags & (ES_FONT_BOLD | ES_FONT_ITALIC));
        }
    }
    // An explicit colour wins. Otherwise a format that now has the target type, or is to be
    // recoloured, starts from its base colour and takes the sheet's colour for that type unless
    // the global bit forbids it. Math with a nonzero m_crMath uses it while flag 0x2 is clear and
    // the base colour while it is set.
    if (m_crColor)
        colour = m_crColor;
    else if (recolour || (flags & ES_FONT_KIND_MASK) == target)
    {
        colour = cur->m_crBase;
        const DWORD own = target == ES_FONT_KIND_MATH      ? m_pSheet->m_crMath
                          : target == ES_FONT_KIND_CUSTOM1 ? m_pSheet->m_crCustom1
                          : target == ES_FONT_KIND_CUSTOM2 ? m_pSheet->m_crCustom2
                                                           : 0;
        if (own && !(m_pSheet->m_dwFlags & TyperGlobalColourBit(target))) colour = own;
    }
    // An unchanged result returns the same index, so retyping text does not add formats to the
    // sheet.
    if (face == cur->m_wFontID && colour == cur->m_crColor && flags == cur->m_dwFlags) return font;
    esFont* clone = cur->InheritClone(target);
    clone->m_wFontID = face;
    clone->m_crColor = colour;
    clone->m_dwFlags = flags;
    const int index = m_pSheet->GetIndex(clone);
    return index < 0 ? font : (WORD)index;
}

WORD esFontTyper::TypeLabelFont(WCHAR ch, WORD font)
{
    if (!m_pSheet) return font;
    const esFont* cur = m_pSheet->GetStyleObj(font);
    if (!cur) return font;
    int kind;
    // Code 31 is a marker here, while TypeCharFont would turn it into a space.
    if (ch == 31)
        kind = kTyperKindCustomSymbol;
    else
    {
        kind = esFontSheet::GetMathCharType(ch, m_pSheet->GetFontMode());
        if (!KindHolds(kind, ch)) kind = -1;
        // Outside math mode narrow characters ignore the classification: 0x41 takes kind 0, while
        // 0x3B1 takes its classified slot, or kind 1 if that slot lacks it. Either way kind is a
        // valid slot number from here on.
        if ((m_dwMode & ES_FONT_KIND_MASK) != ES_FONT_KIND_MATH)
            kind = ch < 255 ? kTyperKindText : (kind >= 0 ? kind : kTyperKindWideText);
        else if (kind < 0)
            kind = ch < 255 ? kTyperKindText : kTyperKindWideText;
    }
    const esMathSlot& slot = m_pSheet->GetSlot(kind);
    WORD face = slot.m_wFontID;
    // Needed because the fallback kinds above were chosen without checking their faces. If the
    // sheet's pick has no format either, the slot's face stays.
    if (ch != 31 && !KindHolds(kind, ch))
    {
        // The sheet's pick for the character in this format.
        const WORD fallback = m_pSheet->CheckFont(ch, font, 1);
        if (const esFont* f = m_pSheet->GetStyleObj(fallback)) face = f->m_wFontID;
    }
    esFont* clone = cur->Clone();
    DWORD flags = clone->m_dwFlags & ~(DWORD)(ES_FONT_BOLD | ES_FONT_ITALIC | ES_FONT_KIND_MASK);
    // These four private-use codes get face 0 and the math type, with no style from the slot.
    if (ch >= 0xF00A && ch <= 0xF00D)
    {
        face = 0;
        flags |= ES_FONT_KIND_MATH;
    }
    else
    {
        flags |= slot.m_wStyle & 3;
        if (kind != kTyperKindWideText) flags |= ES_FONT_KIND_MATH;
    }
    // The style bits travel in bits 16-17; bold is not drawn from bit 0.
    flags = (flags & ~(DWORD)0x30000) | ((flags & 3) << 16);
    // Must come after the copy above, which has already saved bold in the upper bits: style bits 3
    // become 0x30000 there, and clearing first would lose the bold.
    flags &= ~(DWORD)ES_FONT_BOLD;
    clone->m_wFontID = face;
    clone->m_dwFlags = flags;
    // The typer's colour is taken even when it is 0, unlike in TypeCharFont. The base colour is
    // set too, so a later return to it gives the same colour.
    clone->m_crColor = clone->m_crBase = m_crColor;
    const int index = m_pSheet->GetIndex(clone);
    return index < 0 ? font : (WORD)index;
}
