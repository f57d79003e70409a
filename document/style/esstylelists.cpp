// The lists' default entries.
#include "document/style/esstylelists.h"
#include <algorithm>
#include <vector>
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
    // One of the list's own entries (entry 0 is itself invalid) is its own answer, unchanged.
    const int own = IndexOfEntry(style);
    if (own >= 0) return own;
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

esParaStyleSheet::esParaStyleSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esParaStyle());
}

int esParaStyleSheet::GetIndex(esParaStyle* style)
{
    if (style) style->NormalStyels();
    return esStyleList::GetIndex(style);
}

void esParaStyleSheet::TackExamIndexs(esBulletSheet* bullets)
{
    if (!bullets) return;
    // Marks are cleared only after every style naming them was seen: a mark shared by several
    // styles makes every one of them a head.
    std::vector<WORD> marked;
    for (int i = 0; i < bullets->GetCount(); i++)
        if ((*bullets)[i]->GetAttrib(0x08)) marked.push_back((WORD)i);
    if (marked.empty()) return;
    EnumStyle([&](esParaStyle* style) {
        if (std::find(marked.begin(), marked.end(), style->m_wBullet) != marked.end()) style->SetExamHead(1);
    });
    for (WORD i : marked)
        (*bullets)[i]->m_byFlags &= (BYTE)~0x0C;
}
