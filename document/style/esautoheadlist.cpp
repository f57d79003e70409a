// The automatic-heading table's stored form and its use marks.
#include "document/style/esautoheadlist.h"
#include <algorithm>
#include <unordered_map>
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
    // Where each key sits, so that a long stored table reads in linear time.
    std::unordered_map<WORD, size_t> at;
    for (size_t i = 0; i < m_entries.size(); i++) at.emplace(m_entries[i].first, i);
    for (;;)
    {
        WORD index = ar.ReadWord();
        if (!index) break;
        if (sheet) index = sheet->m_bulletSheet.UpdateIndex(index);
        WORD key = ar.ReadWord();
        if (sheet && sheet->version() <= kVerOldGenres) key = NewGenreKey(key);
        // A stored heading never names bullet 0; one whose bullet did not come along is none.
        if (!index) continue;
        const auto found = at.find(key);
        if (found != at.end())
            m_entries[found->second].second = index;
        else
        {
            at.emplace(key, m_entries.size());
            m_entries.emplace_back(key, index);
        }
    }
}

void esAutoHeadList::CollectStyles()
{
    if (!m_pOwner) return;
    for (const auto& entry : m_entries)
        if (entry.second) m_pOwner->m_bulletSheet.CollectStyles(entry.second, 1);
}
