// The lists' default entries, and the master list's reader.
#include "document/style/esstylelists.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "document/style/esstylesheet.h"

esBrushSheet::esBrushSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esFillStyle());
}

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

esBlockSheet::esBlockSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esBlockStyle());
}

esDropcapSheet::esDropcapSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esDropcapStyle());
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

esStringSheet::esStringSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esStrRes(u""));
}

const WCHAR* esStringSheet::GetText(int index) const
{
    const esStrRes* text = (*this)[index];
    return text ? text->GetText() : nullptr;
}

esQuesSheet::esQuesSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esQues());
}

void esMstPageSheet::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esStyleList::Serialize(ar, sheet, flags);
        return;
    }
    const WORD count = ReadBlockHead(ar);
    for (WORD n = 0; n < count; n++)
    {
        const WORD stored = ReadBlockIndex(ar);
        std::unique_ptr<esMstPage> master(new esMstPage());
        master->Serialize(ar, sheet, flags);
        master->SerializeFmtPages(ar, sheet, flags);
        esMstPage* equal = nullptr;
        for (int i = 0; i < GetCount() && !equal; i++)
            if ((*this)[i]->IsEqual(master.get(), sheet)) equal = (*this)[i];
        if (!equal)
        {
            const int index = Add(master.release());
            m_pBuffer[stored] = index < 0 ? 0 : (WORD)index;
            continue;
        }
        master->TransferFormatPagesTo(sheet, equal);
        // Pages that merged into equal ones stay in the format-page list unused; none may keep
        // the dropped master as its parent.
        for (int k = 0; sheet && k < master->GetFmtPageCount(); k++)
        {
            const WORD index = master->GetFmtPage((UINT)k);
            if (index < sheet->m_fmtPageSheet.GetCount() && sheet->m_fmtPageSheet[index]->GetParent() == master.get())
                sheet->m_fmtPageSheet[index]->SetParent(nullptr);
        }
        m_pBuffer[stored] = equal->m_wIndex;
    }
}
