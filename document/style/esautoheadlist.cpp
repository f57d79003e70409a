// The automatic-heading table's stored form and its use marks.
#include "document/style/esautoheadlist.h"
#include <algorithm>
#include "base/zarchive.h"
#include "document/style/esstylesheet.h"

namespace
{
// Sheets up to this version numbered two genres differently.
const DWORD kVerOldGenres = 0x02000836;

WORD NewGenreKey(WORD key)
{
    switch (key & 0xFF)
    {
    case 24:
        return (WORD)((key & 0xFF00) | 15);
    case 40:
        return (WORD)((key & 0xFF00) | 12);
    default:
        return key;
    }
}
} // namespace

void esAutoHeadList::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        std::vector<std::pair<WORD, WORD>> sorted;
        for (const auto& entry : m_entries)
            if (entry.second) sorted.push_back(entry);
        std::sort(sorted.begin(), sorted.end());
        for (const auto& entry : sorted)
        {
            ar.WriteWord(entry.second);
            ar.WriteWord(entry.first);
        }
        ar.WriteWord(0);
        return;
    }
    for (;;)
    {
        WORD index = ar.ReadWord();
        if (!index) break;
        if (sheet) index = sheet->m_bulletSheet.UpdateIndex(index);
        WORD key = ar.ReadWord();
        if (sheet && sheet->version() <= kVerOldGenres) key = NewGenreKey(key);
        // A stored heading never names bullet 0; one whose bullet did not come along is none.
        if (index) Set(key, index);
    }
}

void esAutoHeadList::CollectStyles()
{
    if (!m_pOwner) return;
    for (const auto& entry : m_entries)
        if (entry.second) m_pOwner->m_bulletSheet.CollectStyles(entry.second, 1);
}
