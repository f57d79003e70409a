// The lists' default entries.
#include "document/style/esstylelists.h"
#include "document/style/esstylesheet.h"

esUIndentInfo::esUIndentInfo(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esIndentStyle());
}

esTabSheet::esTabSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esTabStyle());
}

esBulletSheet::esBulletSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esBultStyle(u' '));
}

int esBulletSheet::GetIndex(esBultStyle* style)
{
    if (!style) return 0;
    if (style->IsInvalid())
    {
        delete style;
        return 0;
    }
    if (style->IsSymbol()) style->m_wStart = 0;
    return esStyleList::GetIndex(style);
}

WORD esBulletSheet::NormalStyle(WORD index)
{
    if (index == 0 || index == 0xFFFF) return index;
    esBultStyle* style = GetObj(index);
    if (!style || style->m_wStart == 0 || style->IsTag()) return index;
    esBultStyle* copy = style->Clone();
    copy->m_wStart = 0;
    const int normal = GetIndex(copy);
    return normal < 0 ? index : (WORD)normal;
}
