// The line's small queries of the layout and the edit controller: the slanted capital that starts
// it, upper scripts, the alignment of its equation box; and the font type of its own format.
#include "document/formula/estemplates.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
const WORD kQueryScriptType = 22;
const WORD kQuerySuperType = 33;
const WORD kQueryArithmeticType = 27;
} // namespace

// The first character above code 6 decides alone, since the loop returns on it whatever it is. An
// italic Latin or Greek capital gives its font; a digit, small letter or upright capital gives
// null, as does an empty line.
esFont* esTextLine::IsSloped(esFontSheet* fonts) const
{
    if (!fonts) return nullptr;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c <= 6) continue;
        const bool capital = (c >= u'A' && c <= u'Z') || (c >= 0x391 && c <= 0x3A9);
        if (!capital) return nullptr;
        esFont* font = fonts->GetStyleObj(GetFontAt(i));
        return font && font->IsItalic() ? font : nullptr;
    }
    return nullptr;
}

int esTextLine::IsUpScript(UINT i) const
{
    // A negative position arrives as a huge UINT, so this one comparison rejects it too.
    if (i >= (UINT)m_nLength || GetAt((int)i) != ES_CHR_OBJECT) return 0;
    esChrObj* obj = GetChrObj((int)i);
    if (!obj) return 0;
    // Only the high half of the low style byte counts: 0x43 masks to 0x40 and is upper, 0x53 to
    // 0x50 and is not.
    if (obj->type() == kQueryScriptType && obj->isKindOf(esCharEx::ID()))
        return (static_cast<esCharEx*>(obj)->GetStyle() & 0xF0) == 0x40 ? 1 : 0;
    if (obj->type() == kQuerySuperType && obj->isKindOf(esTmplSuper::ID()))
        return static_cast<esTmplSuper*>(obj)->IsSup() ? 1 : 0;
    return 0;
}

int esTextLine::GetHorzAlign() const
{
    if (!m_pParent || !m_pParent->isKindOf(esEquBox::ID())) return 15;
    const esObject* owner = m_pParent->GetParent();
    if (owner && owner->type() == kQueryArithmeticType) return 15;
    // The answers skip 1: bits 0x10 give 2 and 0x30 give 4.
    switch (static_cast<esEquBox*>(m_pParent)->GetFlags() & ES_EQB_ARRANGE_MASK)
    {
    case 0x00: return 0;
    case 0x10: return 2;
    case 0x20: return 3;
    case 0x30: return 4;
    default: return 15;
    }
}

void esTextLine::SetFontType(esStyleSheet* sheet, DWORD type)
{
    const esFont* own = sheet ? sheet->GetStyleObj(m_wFont) : nullptr;
    if (!own || own->GetType() == (type & ES_FONT_KIND_MASK)) return;
    // Other text may use the same font index, so the type is set on a clone and the line moves to
    // that clone's index.
    esFont* clone = own->Clone();
    clone->SetType(type);
    const int index = sheet->GetIndex(clone);
    if (index >= 0) ResetFont((WORD)index, nullptr);
}
