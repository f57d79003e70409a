// The search-match manager: matches grouped by line, merged ranges, nested matches dropped.
#include "document/edit/esselmanager.h"
#include <algorithm>
#include "document/edit/essearchsel.h"
#include "document/edit/esselector.h"
#include "document/edit/esspider.h"
#include "document/text/esmatch.h"
#include "document/text/estextline.h"

int esSelList::AddRange(int batch, int term, int start, int end)
{
    auto make = [&] {
        auto e = std::make_unique<esSel>();
        e->line = line;
        e->batch = batch;
        e->term = term;
        e->start = start;
        e->end = end;
        return e;
    };
    for (size_t i = 0; i < entries.size(); i++)
    {
        esSel* e = entries[i].get();
        if (start >= e->end) continue;
        if (end <= e->start)
        {
            entries.insert(entries.begin() + (std::ptrdiff_t)i, make());
            return 0;
        }
        e->start = std::min(e->start, start);
        e->end = std::max(e->end, end);
        size_t j = i + 1;
        while (j < entries.size() && entries[j]->start < e->end)
        {
            e->end = std::max(e->end, entries[j]->end);
            ++j;
        }
        entries.erase(entries.begin() + (std::ptrdiff_t)(i + 1), entries.begin() + (std::ptrdiff_t)j);
        return 0;
    }
    entries.push_back(make());
    return 1;
}

int esSelManager::AddSearch(esSpider* spider)
{
    while (esMatch* m = spider->Popup())
    {
        Add(spider->GetBatch(), m, spider->GetLineIndex());
        spider->m_nCollected++;
    }
    return 0;
}

int esSelManager::Add(int batch, esMatch* match, int lineIndex)
{
    std::unique_ptr<esMatch> owned(match);
    const MATCHINFO* m = match ? match->Get_(0) : nullptr;
    if (!m || !m->line || m->end < m->start) return 0;
    esSelList*& list = m_map[m->line];
    if (!list)
    {
        m_lists.push_back(std::make_unique<esSelList>());
        list = m_lists.back().get();
        list->line = m->line;
        list->lineIndex = lineIndex;
    }
    if (m_bMerge) return list->AddRange(batch, m_nTerm, m->start, m->end);
    auto e = std::make_unique<esSel>();
    e->line = m->line;
    e->batch = batch;
    e->term = m_nTerm;
    e->start = m->start;
    e->end = m->end;
    e->match = std::move(owned);
    list->entries.push_back(std::move(e));
    return 1;
}

void esSelManager::RemoveReapeat()
{
    if (m_lists.size() < 2) return;
    std::stable_sort(m_lists.begin(), m_lists.end(),
                     [](const std::unique_ptr<esSelList>& a, const std::unique_ptr<esSelList>& b) {
                         return a->lineIndex < b->lineIndex;
                     });
    for (size_t k = m_lists.size(); k-- > 0;)
    {
        esSelList* list = m_lists[k].get();
        int index = 0;
        for (esTextLine* holder = list->line->GetOwnLine(&index); holder; holder = holder->GetOwnLine(&index))
        {
            auto it = m_map.find(holder);
            if (it == m_map.end()) continue;
            const esSelList* outer = it->second;
            bool covered = outer->entries.empty();
            for (const auto& e : outer->entries)
                if (e->start <= index && index < e->end) covered = true;
            if (covered) list->entries.clear();
            break;
        }
    }
}

int esSelManager::MakeSel(esSelector* selector)
{
    RemoveReapeat();
    int made = 0;
    for (const auto& list : m_lists)
        for (const auto& e : list->entries)
        {
            esSelSearch* item = e->match ? new esSelSearch(e->match.get()) : new esSelSearch(e->line, e->start, e->end);
            ++made;
            if (selector) selector->AppendSel(item);
            else delete item;
        }
    return made;
}

void esSelManager::RemoveAllItems()
{
    m_map.clear();
    m_lists.clear();
}
