// A table's plain text.
#include "document/tables/estable.h"

#include "base/zarchive.h"
#include "document/para/espara.h"

void esTable::GetText(zArchive& ar)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        if (cell != m_pFirstCell) ar.EndLine(1);
        cell->GetText(ar);
    }
}

int esTable::EnumParagraphs(esStyleSheet*, const std::function<int(esPara*)>& visitor, DWORD)
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
        if (cell->EnumAllTextLines(
                [&visitor](esTextLine* line) {
                    return line->isKindOf(esPara::ID()) ? visitor(static_cast<esPara*>(line)) : 0;
                },
                0))
            return 1;
    return 0;
}
