// A format's kerning: the pair amounts of its face, read once per face and slant by the face's
// item, scaled to the format.
#include "document/style/esfont.h"

#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "graphics/render/gdc.h"

int esFont::GetKerning(eg_gui::GDC* dc, WCHAR first, WCHAR second) const
{
    esFontItem* face = esSetting::m_pFontList ? esSetting::m_pFontList->GetFont(m_wFontID) : nullptr;
    if (!face) return 0;
    // The face's table is in units of its -1411 measuring font, whose height stands for 1000 of
    // a format's height (1/100 point): a x height / 1000 is the amount at this size.
    const int amount = face->GetKerning(dc ? dc->GetSafeHdc() : nullptr, first, second, m_dwFlags & 3);
    if (amount == 0) return 0;
    // In 64 bits: a damaged file may carry any height.
    return (int)((float)((long long)amount * m_nHeight / 1000) * m_fScale);
}
