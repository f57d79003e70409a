// The dimension list's block: written as every list's, read by kind.
#include "document/style/esdimensheet.h"
#include <memory>
#include "base/zarchive.h"
#include "base/zsystem.h"

void esDimationSheet::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esStyleList<esDimenStyle>::Serialize(ar, sheet, flags);
        return;
    }
    const WORD count = ReadBlockHead(ar);
    for (WORD n = 0; n < count; n++)
    {
        const WORD stored = ReadBlockIndex(ar);
        const BYTE kind = ar.ReadByte();
        std::unique_ptr<esDimenStyle> style(esDimenStyle::Create(kind));
        if (!style) zApiThrowMemoryException();
        style->Serialize(ar, sheet, flags);
        style->m_byType = kind;
        // A full list has no index for the style: its references take the first entry.
        const int index = GetIndex(style.release());
        m_pBuffer[stored] = index < 0 ? 0 : (WORD)index;
    }
}

void esDimationSheet::SaveProp(esPropManager* bag, BYTE kind)
{
    for (int i = 0; i < GetCount(); i++)
    {
        esDimenStyle* style = (*this)[i];
        if (style && (kind ? style->m_byType == kind : style->m_byType != 0)) style->SaveProp(bag);
    }
}
