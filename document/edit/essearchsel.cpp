// Search results as selections: construction from a match, the match following edits, and the
// undo record with its ranges.
#include "document/edit/essearchsel.h"
#include <atomic>
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/text/esmatch.h"
#include "document/tables/esintext.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

namespace
{
// Freed items' storage, handed out again before the heap is asked: the heap is slow to give back
// thousands of blocks of one size it has just taken back. Items come and go on any thread; the
// list holds at most kKept blocks and is never emptied, so it needs no destruction order.
class ItemStore
{
public:
    void* Get()
    {
        Lock();
        Slot* slot = m_free;
        if (slot)
        {
            m_free = slot->next;
            --m_count;
            // The next item's storage, long unused, is fetched while this one is made.
            __builtin_prefetch(m_free, 1);
        }
        m_busy.clear(std::memory_order_release);
        return slot ? slot : ::operator new(sizeof(esSelSearch));
    }
    void Put(void* p)
    {
        Lock();
        if (m_count < kKept)
        {
            Slot* slot = static_cast<Slot*>(p);
            slot->next = m_free;
            m_free = slot;
            ++m_count;
            p = nullptr;
        }
        m_busy.clear(std::memory_order_release);
        ::operator delete(p);
    }

private:
    struct Slot
    {
        Slot* next;
    };
    static constexpr size_t kKept = 16384;
    void Lock()
    {
        while (m_busy.test_and_set(std::memory_order_acquire))
            while (m_busy.test(std::memory_order_relaxed)) {}
    }

    std::atomic_flag m_busy;
    Slot* m_free = nullptr;
    size_t m_count = 0;
};

constinit ItemStore g_items;

// The address sanitizer is to see every item's own block.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kStoreItems = false;
#else
constexpr bool kStoreItems = true;
#endif
} // namespace

void* esSelSearch::operator new(std::size_t size)
{
    if (kStoreItems && size == sizeof(esSelSearch)) return g_items.Get();
    return ::operator new(size);
}

void esSelSearch::operator delete(void* p, std::size_t size)
{
    if (!p) return;
    if (kStoreItems && size == sizeof(esSelSearch)) g_items.Put(p);
    else ::operator delete(p);
}

const WCHAR esSelSearch::classid_esSelSearch[] = u"esSelSearch";

ZOBJECT_IDENTITY(esSelSearch, esSelLine)

esSelSearch::esSelSearch(esTextLine* line, int start, int end) : esSelSearch()
{
    m_pOwner = line ? line->GetOwnBox() : nullptr;
    m_site1 = start < 0 ? ePos(line, 0, ES_TRIM_BEFORE) : ePos(line, start, ES_TRIM_NORMAL);
    m_site2 = end < 0 ? ePos(line, 0, ES_TRIM_BEFORE) : ePos(line, end, ES_TRIM_NORMAL);
}

esSelSearch::esSelSearch(const esMatch* match) : esSelSearch()
{
    if (!match) return;
    // Room for exactly the ranges: a find all keeps thousands of these.
    m_pMatch = new esMatch(match->GetCount() ? match->GetCount() : 1);
    for (unsigned i = 0; i < match->GetCount(); i++) m_pMatch->Add(*match->Get_(i));
    SitesFromMatch();
}

esSelSearch::esSelSearch(std::unique_ptr<esMatch> match, esLineBox* box) : esSelSearch()
{
    m_pMatch = match.release();
    if (m_pMatch) SitesFromMatch(box);
}

esSelSearch::esSelSearch(std::unique_ptr<esMatch> match, esLineBox* box, esTextLine* line, int start, int end)
    : esSelSearch()
{
    m_pMatch = match.release();
    if (m_pMatch) SitesFromRange(box, line, start, end);
}

esSelSearch::esSelSearch(esLineBox* box, const MATCHINFO& whole) : esSelSearch()
{
    if (!whole.line) return;
    m_pWholeLine = whole.line;
    m_nWholeStart = whole.start;
    m_nWholeEnd = whole.end;
    SitesFromRange(box, whole.line, whole.start, whole.end);
}

esMatch* esSelSearch::Match() const
{
    if (m_pWholeLine)
    {
        delete m_pMatch;
        m_pMatch = new esMatch(1u);
        m_pMatch->Add(MATCHINFO{m_pWholeLine, m_nWholeStart, m_nWholeEnd, 1});
        m_pWholeLine = nullptr;
    }
    return m_pMatch;
}

void esSelSearch::SitesFromMatch(esLineBox* box)
{
    const MATCHINFO* whole = m_pMatch->Get_(0);
    if (whole) SitesFromRange(box, whole->line, whole->start, whole->end);
}

void esSelSearch::SitesFromRange(esLineBox* box, esTextLine* line, int start, int end)
{
    if (!line) return;
    m_pLineBox = box;
    m_pOwner = box ? box : line->GetOwnBox();
    // A place of the text needs one normalisation (assigning a position normalises it again,
    // which only a place before the text can change).
    if (start < 0) m_site1 = ePos(line, 0, ES_TRIM_BEFORE);
    else m_site1.Reset(line, start, ES_TRIM_NORMAL);
    // Past the last character: behind the paragraph's end mark.
    if (end > line->length()) m_site2 = ePos(line, line->length(), ES_TRIM_AFTER);
    else m_site2.Reset(line, end, ES_TRIM_NORMAL);
}

int esSelSearch::Update()
{
    if (!m_pLineBox || m_pOwner != m_pLineBox) return esSelLine::Update();
    // The owner's kind is known: only the ends are checked.
    if (!m_site1.IsBoxOwner(m_pOwner) || !m_site2.IsBoxOwner(m_pOwner)) return 0;
    DropValue();
    m_wFlags = (WORD)((m_wFlags & 0xFF) | ES_SELF_UPDATED);
    return 1;
}

esSelSearch::~esSelSearch()
{
    delete m_pMatch;
}

eRange esSelSearch::SelRange() const
{
    eRange range(m_site1, m_site2);
    range.RidAnchors();
    return range;
}

void esSelSearch::DeleteSel(esStyleSheet* sheet, esCaret* caret)
{
    esSelLine::DeleteSel(sheet, caret);
}

void esSelSearch::GetSelState(esSelector* selector, DWORD& state) const
{
    esSelLine::GetSelState(selector, state);
    state |= 0x10000000;
    if (m_wFlags & ES_SELF_SEARCH) state |= 0x20000000;
}

int esSelSearch::CheckObjSel(const esChrObj* obj) const
{
    const int selected = esSelLine::CheckObjSel(obj);
    if (selected && (obj->isKindOf(esCvsAnchor::ID()) || obj->isKindOf(esTableAnchor::ID()))) return -1;
    return selected;
}

int esSelSearch::Adjust(const esTextLine* oldLine, esTextLine* newLine, int index, int shift)
{
    const int changed = esSelItem::Adjust(oldLine, newLine, index, shift);
    if (m_pWholeLine && m_pWholeLine == oldLine)
    {
        m_pWholeLine = newLine;
        if (m_nWholeStart >= index)
        {
            m_nWholeStart += shift;
            m_nWholeEnd += shift;
        }
    }
    if (m_pMatch && m_pMatch->GetCount() && m_pMatch->Get_(0)->line == oldLine)
    {
        for (unsigned i = 0; i < m_pMatch->GetCount(); ++i)
        {
            MATCHINFO* info = m_pMatch->GetPointer(i);
            info->line = newLine;
            if (info->start < index) continue;
            info->start += shift;
            info->end += shift;
        }
    }
    return changed;
}

void esSelSearch::Serialize(esUndo* undo, zArchive& ar)
{
    esSelItem::Serialize(undo, ar);
    if (ar.IsStoring())
    {
        Match();
        const WORD count = m_pMatch ? (WORD)m_pMatch->GetCount() : 0;
        ar.WriteWord(count);
        if (!count) return;
        esTextLine* line = m_pMatch->Get_(0)->line;
        ar.WriteDWord(line ? (DWORD)line->GetID(0) : 0);
        for (unsigned i = 0; i < count; ++i)
        {
            const MATCHINFO* info = m_pMatch->Get_(i);
            ar.WriteInt32(info->start);
            ar.WriteInt32(info->end);
            ar.WriteByte(info->flag ? 1 : 0);
        }
        return;
    }
    const WORD count = ar.ReadWord();
    if (!count)
    {
        delete m_pMatch;
        m_pMatch = nullptr;
        m_pWholeLine = nullptr;
        return;
    }
    const DWORD id = ar.ReadDWord();
    esObject* found = id && undo ? undo->GetAt((int)id) : nullptr;
    esTextLine* line = found && found->isKindOf(esTextLine::ID()) ? static_cast<esTextLine*>(found) : nullptr;
    // The entries are read before the match replaces the item's own: a short record leaves the
    // item as it was.
    esMatch* match = new esMatch(count);
    try
    {
        for (WORD i = 0; i < count; ++i)
        {
            MATCHINFO info;
            info.line = line;
            info.start = ar.ReadInt32();
            info.end = ar.ReadInt32();
            info.flag = ar.ReadByte() ? 1 : 0;
            match->Add(info);
        }
    }
    catch (...)
    {
        delete match;
        throw;
    }
    delete m_pMatch;
    m_pMatch = match;
    m_pWholeLine = nullptr;
}

esSelLine* esSelSearch::Replace(esStyleSheet* sheet, esSpider* spider)
{
    return replace(sheet, spider, Match());
}
