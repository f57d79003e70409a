// The search-match manager: matches grouped by line, merged ranges, nested matches dropped.
#include "document/edit/esselmanager.h"
#include <algorithm>
#include "document/edit/essearchsel.h"
#include "document/edit/esselector.h"
#include "document/edit/esspider.h"
#include "document/edit/estextsel.h"
#include "document/text/eslinebox.h"
#include "document/text/esmatch.h"
#include "document/text/estextline.h"

// Keeps the entries sorted and free of overlap. Adding 7 to 10 to the entries 0 to 3, 5 to 8 and 9
// to 12 leaves 0 to 3 and 5 to 12. Returns 1 only when the range was appended at the end, 0 when
// it was inserted or merged.
int esSelList::AddRange(int batch, int term, int start, int end)
{
    auto make = [&] {
        esSel e;
        e.line = line;
        e.batch = batch;
        e.term = term;
        e.start = start;
        e.end = end;
        return e;
    };
    for (size_t i = 0; i < entries.size(); i++)
    {
        esSel* e = &entries[i];
        // Ranges that only touch stay apart: 3 to 5 is not merged into 0 to 3.
        if (start >= e->end) continue;
        if (end <= e->start)
        {
            entries.insert(entries.begin() + (std::ptrdiff_t)i, make());
            return 0;
        }
        // The entry that is already there keeps its batch and term, and those of the merged range
        // are lost.
        e->start = std::min(e->start, start);
        e->end = std::max(e->end, end);
        size_t j = i + 1;
        // The widened entry may now reach its followers. Each one swallowed can push the end
        // further, so the test reads e->end afresh every time.
        while (j < entries.size() && entries[j].start < e->end)
        {
            e->end = std::max(e->end, entries[j].end);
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
        Add(spider->GetBatch(), m, spider->GetLineIndex(), spider);
        // Counts each match taken from the spider, even one that Add turned down or merged away.
        spider->m_nCollected++;
    }
    return 0;
}

int esSelManager::Add(int batch, esMatch* match, int lineIndex)
{
    return Add(batch, match, lineIndex, nullptr);
}

int esSelManager::Add(int batch, esMatch* match, int lineIndex, esSpider* spider)
{
    struct Spent
    {
        void operator()(esMatch* m) const
        {
            if (spider) spider->Recycle(m);
            else delete m;
        }
        esSpider* spider;
    };
    // From here the match has an owner on every path: an early return, a merge or a single entry
    // gives it back to the spider, or deletes it when there is none.
    std::unique_ptr<esMatch, Spent> owned(match, Spent{spider});
    const MATCHINFO* m = match ? match->Get_(0) : nullptr;
    // An empty match, with end equal to start, is accepted; only a reversed one is refused.
    if (!m || !m->line || m->end < m->start) return 0;
    // Matches tend to come several to a line, so the last list is tried before the hash table.
    esSelList* list = m_pLastList && m_pLastList->line == m->line ? m_pLastList : nullptr;
    if (!list)
    {
        // This reference points into the slot table and would dangle if the table grew, so it must
        // be filled before SlotOf is called again.
        esSelList*& mapped = SlotOf(m->line).list;
        if (!mapped)
        {
            esSelList* prior = m_lists.empty() ? nullptr : m_lists.back();
            // m_lists, the slots and m_pLastList all keep this address, so the store must not move
            // its elements when it grows.
            mapped = &m_store.emplace_back(&m_memory);
            m_lists.push_back(mapped);
            // The own box is the parent's kind: lines of one parent share it.
            mapped->line = m->line;
            mapped->box = prior && prior->line->GetParent() == m->line->GetParent() ? prior->box : m->line->GetOwnBox();
            mapped->lineIndex = lineIndex;
            // Room for a line's usual few matches at once rather than by doubling.
            mapped->entries.reserve(8);
        }
        list = m_pLastList = mapped;
    }
    if (m_bMerge) return list->AddRange(batch, m_nTerm, m->start, m->end);
    esSel& e = list->entries.emplace_back();
    e.line = m->line;
    e.batch = batch;
    e.term = m_nTerm;
    e.start = m->start;
    e.end = m->end;
    // The whole occurrence alone is all the entry needs: its item makes the match again only
    // when asked for it.
    if (match->GetCount() == 1 && m->flag == 1)
        e.single = 1;
    else
        e.match.reset(owned.release());
    // For a single entry, owned still holds the match here and disposes of it on return.
    return 1;
}

namespace
{
// The upper half of the product is used because aligned addresses differ little in their lowest
// bits. Masking works only with a table size that is a power of two.
size_t SlotHash(const esTextLine* line, size_t mask)
{
    return (size_t)(((UINT64)(uintptr_t)line * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}
} // namespace

esSelManager::LineSlot& esSelManager::SlotOf(const esTextLine* line)
{
    // The table is kept at most half full, so each probe meets an empty slot and ends. It starts
    // at 64 slots, and the 33rd line doubles it to 128. A null line marks an empty slot and so
    // must not be passed in.
    if (2 * (m_nSlotsUsed + 1) > m_slots.size())
    {
        std::pmr::vector<LineSlot> old(std::max<size_t>(64, 2 * m_slots.size()), LineSlot{nullptr, nullptr}, &m_memory);
        // Swapping pmr vectors is defined only for equal memory resources, so m_slots must live on
        // m_memory like the new table.
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const LineSlot& s : old)
            if (s.line)
            {
                size_t i = SlotHash(s.line, mask);
                while (m_slots[i].line) i = (i + 1) & mask;
                m_slots[i] = s;
            }
    }
    const size_t mask = m_slots.size() - 1;
    size_t i = SlotHash(line, mask);
    while (m_slots[i].line && m_slots[i].line != line) i = (i + 1) & mask;
    if (!m_slots[i].line)
    {
        m_slots[i].line = line;
        ++m_nSlotsUsed;
    }
    return m_slots[i];
}

esSelList* esSelManager::Find(const esTextLine* line) const
{
    // Before the first insertion there are no slots, and size() - 1 would wrap round to a huge
    // mask.
    if (m_slots.empty() || !line) return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = SlotHash(line, mask); m_slots[i].line; i = (i + 1) & mask)
        if (m_slots[i].line == line) return m_slots[i].list;
    return nullptr;
}

// Drops the matches of a formula line when a match in a line around it already covers the formula.
// Both makers of items run this first, and it leaves m_lists sorted by line index.
void esSelManager::RemoveReapeat()
{
    if (m_lists.size() < 2) return;
    // A walk meets its lines in order: sorting only what came out of order spares the sort's
    // buffer.
    auto before = [](const esSelList* a, const esSelList* b) { return a->lineIndex < b->lineIndex; };
    if (!std::is_sorted(m_lists.begin(), m_lists.end(), before)) std::stable_sort(m_lists.begin(), m_lists.end(), before);
    for (size_t k = m_lists.size(); k-- > 0;)
    {
        esSelList* list = m_lists[k];
        // Only the lines of a formula's box lie inside another line.
        if (!list->box || (list->box->type() & 0xFF) != ES_BOX_EQUATION) continue;
        int index = 0;
        for (esTextLine* holder = list->line->GetOwnLine(&index); holder; holder = holder->GetOwnLine(&index))
        {
            const esSelList* outer = Find(holder);
            if (!outer) continue;
            // Add puts at least one entry into each list it creates, so an empty outer list was
            // cleared here as covered, and what lies inside it is covered too.
            bool covered = outer->entries.empty();
            for (const esSel& e : outer->entries)
                if (e.start <= index && index < e.end) covered = true;
            // index is the place in the holder where the nested content sits: at 5 it is covered
            // by a match from 3 to 7, but not by one from 3 to 5. Only the nearest holder that has
            // a list decides.
            if (covered) list->entries.clear();
            break;
        }
    }
}

int esSelManager::MakeSel(esSelector* selector)
{
    RemoveReapeat();
    int made = 0;
    for (size_t k = 0; k < m_lists.size(); k++)
    {
        esSelList* list = m_lists[k];
        // The walk left the lines long ago: the next one is fetched while this one's items are made.
        if (k + 1 < m_lists.size())
        {
            const char* next = reinterpret_cast<const char*>(m_lists[k + 1]->line);
            __builtin_prefetch(next);
            __builtin_prefetch(next + 64);
        }
        // Every entry of a list lies on its line: the line's box was looked up once.
        esLineBox* box = list->box;
        for (esSel& e : list->entries)
        {
            // The entry's match moves on: the manager ends with this call.
            // The entry holds the occurrence's range: the match is handed on unread.
            esSelSearch* item = e.match    ? new esSelSearch(std::move(e.match), box, e.line, e.start, e.end)
                                : e.single ? new esSelSearch(box, MATCHINFO{e.line, e.start, e.end, 1})
                                           : new esSelSearch(e.line, e.start, e.end);
            ++made;
            if (selector) selector->AppendSel(item);
            else delete item;
        }
    }
    return made;
}

// The lists live in m_store, so every pointer to them has to go with it; a stale m_pLastList would
// be read by the next Add.
void esSelManager::RemoveAllItems()
{
    m_slots.clear();
    m_nSlotsUsed = 0;
    m_lists.clear();
    m_store.clear();
    m_pLastList = nullptr;
}

// ---------------------------------------------------------------- the between pairing

namespace
{
// The pairing modes of options 0x300.
enum : DWORD
{
    // Openers are stacked and each closer takes the latest; an outermost pair is made at once and
    // inner ones are deferred.
    BETWEEN_NESTING = 0x000,
    // A newer opener replaces the waiting one, so opener, opener, closer pairs the last two.
    BETWEEN_NEAREST = 0x100,
    // The first opener pairs with the last closer before the next opener.
    BETWEEN_TO_NEXT = 0x200,
    // One stretch for a batch, from its first opener to its last closer.
    BETWEEN_BATCH = 0x300,
};

// Characters 0 to 8 (object marks and anchors) are no text for an edge condition.
bool IsMark(WCHAR c)
{
    return c <= 8;
}

// The edge condition nibble v of a match [start, end) of line.
bool MeetsEdge(const esSel* e, int v)
{
    const esTextLine* line = e->line;
    if (!line || !v) return true;
    // Bits 1 and 4 govern the front, 2 and 8 the back. Bit 1 wants nothing but marks before the
    // match, and bit 4 also accepts character 10 there. With both bits of a side set, that side is
    // not tested.
    const int front = v & 5, back = v & 10;
    if (front == 1 || front == 4)
    {
        int i = std::min(e->start, line->length()) - 1;
        while (i >= 0 && IsMark(line->GetAt(i))) --i;
        if (i >= 0 && !(front == 4 && line->GetAt(i) == 10)) return false;
    }
    if (back == 2 || back == 8)
    {
        int i = std::max(e->end, 0);
        while (i < line->length() && IsMark(line->GetAt(i))) ++i;
        if (i < line->length() && !(back == 8 && line->GetAt(i) == 10)) return false;
    }
    return true;
}

// An end of a stretch on its line: before the line's start is its start, past its end its end.
esSite Clamped(esTextLine* line, int index)
{
    if (index < 0) return esSite(line, 0, ES_TRIM_BEFORE);
    if (index > line->length()) return esSite(line, line->length(), ES_TRIM_AFTER);
    return esSite(line, index, ES_TRIM_NORMAL);
}

int Ordinal(const std::map<const esTextLine*, int>& ordinals, const esTextLine* line)
{
    auto it = ordinals.find(line);
    return it == ordinals.end() ? 0 : it->second;
}
} // namespace

// Here term is the ordinal that MakeBetween gave the opener. An outer opener is closed after those
// inside it, so stored pairs with a higher ordinal are nested in this one and are dropped: adding
// 1 removes 3.
int esBetweenList::AddPair(esSel* open, esSel* close)
{
    if (!open || (open->term % 2) == 0) return 0;
    while (!m_pairs.empty() && m_pairs.back().open->term > open->term) m_pairs.pop_back();
    m_pairs.push_back({open, close});
    return 1;
}

esSelBox* esSelBoxManager::GetBox(esTextLine* line)
{
    esObject* parent = line ? line->GetParent() : nullptr;
    if (!parent) return nullptr;
    auto it = m_map.find(parent);
    if (it != m_map.end()) return it->second;
    if (!parent->isKindOf(esLineBox::ID())) return nullptr;
    // m_boxes owns the box, and the map only finds it again; the pointer stays good when m_boxes
    // grows.
    m_boxes.push_back(std::make_unique<esSelBox>(static_cast<esLineBox*>(parent)));
    return m_map[parent] = m_boxes.back().get();
}

// Returns 0 when the pair is refused, so that the caller may go on looking for another closer. A
// pair with nothing between its ends returns 1: it is used up although no item is made.
int esSelBox::MakePair(esSel* open, esSel* close, esSpider* spider, esSelector* selector)
{
    if (!open || !close || open->batch != close->batch || !open->line || !close->line) return 0;
    const DWORD options = spider->m_dwOptions;
    if ((options & 0x300) == BETWEEN_NESTING &&
        (!MeetsEdge(open, (int)((options >> 16) & 0xF)) || !MeetsEdge(close, (int)((options >> 20) & 0xF))))
        return 0;
    if (spider->IsNeedToSearch())
    {
        const int found = spider->SearchInBetween(open, close);
        // Bit 0x2000 reverses the inner search: without it something must be found between the two
        // matches, with it nothing may be.
        if ((options & 0x2000) ? found != 0 : found == 0) return 0;
    }
    // For an opener at 2 to 5 and a closer at 9 to 12 the stretch is 5 to 9. Bit 0x40 moves its
    // start to 2, and bit 0x80 its end to 12.
    const esSite s = Clamped(open->line, (options & 0x40) ? open->start : open->end);
    const esSite e = Clamped(close->line, (options & 0x80) ? close->end : close->start);
    bool filled = true;
    if (open->line == close->line)
        filled = e.PosEx() > s.PosEx();
    else if (open->line->m_pNext == close->line)
        filled = !(s.Pos() >= open->line->length() && e.Pos() <= 0);
    if (filled)
    {
        auto* item = new esSelLine();
        item->Reset(m_pBox, s, e);
        if (selector) selector->AppendSel(item);
        else delete item;
        // Entries that start before this point are skipped from now on, which keeps later
        // stretches from starting inside this one.
        m_lower = e;
        ++m_nMade;
    }
    return 1;
}

int esSelBox::MakeBetween(esSpider* spider, esSelector* selector)
{
    m_nMade = 0;
    if (m_entries.size() < 2 || !spider) return 0;
    std::map<const esTextLine*, int> ordinals;
    if (m_pBox && m_pBox->isKindOf(esLineBox::ID()))
    {
        int n = 0;
        for (esTextLine* l = static_cast<esLineBox*>(m_pBox)->GetFirst(); l; l = l->m_pNext) ordinals[l] = n++;
        m_lower = static_cast<esLineBox*>(m_pBox)->begin();
    }
    std::stable_sort(m_entries.begin(), m_entries.end(), [&](const esSel* a, const esSel* b) {
        const int la = Ordinal(ordinals, a->line), lb = Ordinal(ordinals, b->line);
        if (la != lb) return la < lb;
        if (a->start != b->start) return a->start < b->start;
        // At the same start the higher term comes first, so a closer with term 2 ends the earlier
        // stretch before an opener with term 1 begins a new one.
        return a->term > b->term;
    });
    auto atOrAfterLower = [&](const esSel* e) {
        return !m_lower.Owner() || ePos::Compre(ePos(e->line, e->start, ES_TRIM_NORMAL), m_lower) >= 0;
    };
    auto isOpen = [](const esSel* e) { return e->term == 1; };
    const DWORD mode = spider->m_dwOptions & 0x300;
    if (mode == BETWEEN_NESTING)
    {
        std::vector<esSel*> stack;
        esBetweenList deferred;
        int ordinal = 0;
        esSel* lastPushed = nullptr;
        for (esSel* e : m_entries)
        {
            // Openers of one batch cannot be closed by another, so a change of batch empties the
            // stack.
            if (lastPushed && lastPushed->batch != e->batch) stack.clear();
            if (!atOrAfterLower(e)) continue;
            if (isOpen(e))
            {
                // This overwrites the term that isOpen and the sort rely on, so the same entries
                // cannot be paired a second time.
                e->term = ordinal++;
                stack.push_back(e);
                lastPushed = e;
            }
            else if (!stack.empty())
            {
                esSel* open = stack.back();
                stack.pop_back();
                if (!stack.empty())
                    deferred.AddPair(open, e);
                else
                {
                    MakePair(open, e, spider, selector);
                    // The outermost pair covers all those nested in it, so the deferred ones are
                    // no longer wanted. They survive only if an outer opener is never closed.
                    deferred.Clear();
                }
            }
        }
        for (const BETWEEN& p : deferred.GetPairs()) MakePair(p.open, p.close, spider, selector);
        return m_nMade;
    }
    if (mode == BETWEEN_NEAREST)
    {
        esSel* waiting = nullptr;
        for (esSel* e : m_entries)
        {
            if (!atOrAfterLower(e)) continue;
            if (isOpen(e))
                waiting = e;
            else if (waiting && waiting->batch == e->batch)
            {
                // After a refusal the opener keeps waiting and is tried with the next closer of
                // its batch.
                if (MakePair(waiting, e, spider, selector)) waiting = nullptr;
            }
            else
                waiting = nullptr;
        }
        return m_nMade;
    }
    // Spanning modes: a start and the latest closing match behind it.
    esSel* start = nullptr;
    esSel* end = nullptr;
    for (esSel* e : m_entries)
    {
        if (!atOrAfterLower(e)) continue;
        if (isOpen(e))
        {
            if (mode == BETWEEN_BATCH)
            {
                if (start && start->batch == e->batch) continue;
                if (end) MakePair(start, end, spider, selector);
                start = e;
                end = nullptr;
            }
            else if (!end)
            {
                if (!start || start->batch != e->batch) start = e;
            }
            else if (MakePair(start, end, spider, selector) || e->batch != end->batch)
            {
                start = e;
                end = nullptr;
            }
        }
        else if (start)
        {
            if (start->batch == e->batch)
                end = e;
            else
            {
                if (end) MakePair(start, end, spider, selector);
                start = end = nullptr;
            }
        }
    }
    // Pairs are otherwise made only when a later entry arrives, so the last one has to be made
    // here.
    if (start && end) MakePair(start, end, spider, selector);
    return m_nMade;
}

int esSelManager::MakeBetweenSel(esSpider* spider, esSelector* selector)
{
    RemoveReapeat();
    if (!spider) return 0;
    int made = 0;
    // With bit 0x20, the lines of one parent box are paired together and a stretch may span
    // several lines. Without it each line gets its own esSelBox, so opener and closer must share a
    // line.
    if (spider->m_dwOptions & 0x20)
    {
        esSelBoxManager boxes;
        for (const auto& list : m_lists)
            if (esSelBox* box = boxes.GetBox(list->line))
                for (esSel& e : list->entries) box->Add(&e);
        for (const auto& box : boxes.GetBoxes()) made += box->MakeBetween(spider, selector);
        return made;
    }
    for (const auto& list : m_lists)
    {
        esLineBox* owner = list->line ? list->box : nullptr;
        if (!owner) continue;
        esSelBox box(owner);
        // The box stores pointers into list->entries, so that vector must not change until
        // MakeBetween has returned.
        for (esSel& e : list->entries) box.Add(&e);
        made += box.MakeBetween(spider, selector);
    }
    return made;
}
