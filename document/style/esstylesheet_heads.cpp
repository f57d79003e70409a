// What heads a paragraph: the automatic heading for its kind, once the sheet applies automatic
// headings at all, and the font a question head's tag takes.
#include "document/style/esstylesheet.h"
#include "base/ztypedmap.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"

zMapWordToWord* esStyleSheet::m_pTagFonts = nullptr;

esBultStyle* esStyleSheet::GetAutoHeader(const ESCOMPOS& compos, int apply) const
{
    if (!(m_wFlags & 1) || !apply) return nullptr;
    const WORD bullet = GetAutoHead(compos);
    if (!bullet || bullet >= m_bulletSheet.GetCount()) return nullptr;
    return m_bulletSheet[bullet];
}

esFont* esStyleSheet::GetTagFont(WORD tag)
{
    WORD index = 0;
    if (!m_pTagFonts || !m_pTagFonts->Lookup(tag, index)) return nullptr;
    return GetStyleObj(index);
}
