// A paragraph-style file's templates and headings taken from the scratch sheet it was read into.
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

void esStyleSheet::TakeFileTemplates(const esStyleSheet& from)
{
    if (&from == this) return;
    m_paraTmpls.RemoveAllItems();
    for (const esParaTmplItem* item = from.m_paraTmpls.GetHead(); item; item = item->Next())
    {
        if (!item->m_pTmpl) continue;
        esParaTmpl* copy = item->m_pTmpl->Clone();
        // The clone starts selected; the file's word says whether it is.
        copy->m_wFlags = item->m_pTmpl->m_wFlags;
        copy->m_wStyle = ConvertParaIndex(copy->m_wStyle, &from, nullptr);
        copy->m_wFont = ConvertFontIndex(copy->m_wFont, &from);
        m_paraTmpls.Add(copy);
    }
    m_autoHeads.CopyFrom(&from);
}
