#include "document/doc/esoutline.h"

#include <windows.h>

#include <algorithm>

#include "base/zgeometry.h"
#include "document/core/esobject.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/para/espara.h"
#include "document/text/esfontexchanger.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/text/eseqline.h"
#include "document/text/estextline.h"

int esEntry::m_step = 1350;
int esEntry::m_boder = 300;

// ---------------------------------------------------------------- entries

esEntry::esEntry(esPara* para, int rank) : m_pPara(para), m_nRank(rank)
{
    // A change made before the entry existed is no change of its title.
    if (para) para->IsContentChanged();
}

esEntry::~esEntry()
{
    delete m_pTitleLine;
}

void esEntry::EnumLines(int level, std::function<void(int, esPara*)> fn) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        esEntry* child = GetChild(i);
        fn(level, child->m_pPara);
        child->EnumLines(level + 1, fn);
    }
}

WORD esEntry::CheckUpFlags(int rank)
{
    if (!m_pPara) return 0;
    WORD flags = 0;
    if (rank != m_nRank)
    {
        m_nRank = rank;
        flags |= 1;
    }
    if (!m_pTitleLine) return 7;
    if (m_pPara->IsContentChanged())
    {
        m_pTitleLine->SetModifiedFlags(0);
        SetModifyFlags();
        flags |= 2;
    }
    return flags;
}

void esEntry::UpdateText(eg_gui::GDC* gdc, esFontExchanger* exchanger)
{
    if (!m_pTitleLine)
    {
        m_pTitleLine = new esEQLine;
        m_bExpanded = 0;
    }
    if (m_pTitleLine->IsModified() && m_pPara && exchanger)
    {
        exchanger->CheckBoldMode(m_nRank == 0);
        m_pTitleLine->CopyTextFrom(m_pPara, 1, exchanger);
        m_pTitleLine->RecalcLayout(gdc, exchanger->GetSheet(), 0, 1.0f, 0);
        m_pTitleLine->EraseModifyFlags(0);
    }
    for (int i = 0; i < GetCount(); ++i) GetChild(i)->UpdateText(gdc, exchanger);
    m_nModified = 0;
}

int esEntry::CalcRelayout(int x, int y, int& maxRight)
{
    m_x = x;
    m_y = y;
    int lineWidth = 0, lineHeight = 0;
    if (m_pTitleLine)
    {
        RECT rc = {};
        m_pTitleLine->GetLineRect(&rc);
        lineWidth = rc.right - rc.left;
        lineHeight = m_pTitleLine->Height();
        m_nHeight = lineHeight + 2 * m_boder;
    }
    else
        m_nHeight = 10 * m_boder;
    m_nWidth = lineWidth + m_step + 2 * m_boder;
    if (m_nRank == 0) m_nHeight += 2 * m_boder;
    m_nSubtreeHeight = m_nHeight;
    maxRight = std::max(maxRight, x + m_nWidth);
    // Folded children are laid out too: unfolding only shows them.
    for (int i = 0; i < GetCount(); ++i)
        m_nSubtreeHeight = GetChild(i)->CalcRelayout(x + m_step, m_nSubtreeHeight, maxRight);
    return y + (m_bExpanded ? m_nSubtreeHeight : m_nHeight);
}

esEntry* esEntry::GetAt(int y)
{
    const int a = y - m_y;
    if (a >= 0 && a <= m_nHeight) return this;
    if (!m_bExpanded || a >= m_nSubtreeHeight) return nullptr;
    for (int i = 0; i < GetCount(); ++i)
        if (esEntry* hit = GetChild(i)->GetAt(a)) return hit;
    return nullptr;
}

zRect esEntry::GetLinkRect() const
{
    return zRect(m_x, m_y, m_x + m_step, m_y + m_nHeight);
}

entry_hitcode esEntry::GetHitCode(int x) const
{
    const zRect button = GetLinkRect();
    if (x < button.left) return ENTRY_HIT_INDENT;
    if (x > button.right) return x < m_x + m_nWidth ? ENTRY_HIT_TITLE : ENTRY_HIT_RIGHT;
    return IsHasChildren() ? ENTRY_HIT_BUTTON : ENTRY_HIT_INDENT;
}

int esEntry::GetPos(LOCATIONG_POINT& pos) const
{
    return m_pPara ? m_pPara->GetLocatingPos(pos) : 0;
}

int esEntry::EnumEntries(int visibleOnly, const std::function<int(esEntry*)>& fn)
{
    if (fn(this)) return 1;
    if (visibleOnly && !m_bExpanded) return 0;
    for (int i = 0; i < GetCount(); ++i)
        if (GetChild(i)->EnumEntries(visibleOnly, fn)) return 1;
    return 0;
}

// ---------------------------------------------------------------- the tree's root

void esMainEntry::UpdateText(eg_gui::GDC* gdc, esFontExchanger* exchanger)
{
    for (int i = 0; i < GetCount(); ++i) GetChild(i)->UpdateText(gdc, exchanger);
    m_nModified = 0;
}

int esMainEntry::CalcRelayout(int x, int y, int& maxRight)
{
    if (!IsHasChildren()) m_nModified = 0;
    for (int i = 0; i < GetCount(); ++i) y = GetChild(i)->CalcRelayout(x, y, maxRight);
    return y;
}

esEntry* esMainEntry::GetAt(int y)
{
    for (int i = 0; i < GetCount(); ++i)
        if (esEntry* hit = GetChild(i)->GetAt(y)) return hit;
    return nullptr;
}

int esMainEntry::EnumEntries(int visibleOnly, const std::function<int(esEntry*)>& fn)
{
    if (m_nModified) return 0;
    for (int i = 0; i < GetCount(); ++i)
        if (GetChild(i)->EnumEntries(visibleOnly, fn)) return 1;
    return 0;
}

void esMainEntry::EnumLines(std::function<void(int, esPara*)> fn) const
{
    for (int i = 0; i < GetCount(); ++i)
    {
        fn(0, GetChild(i)->GetPara());
        GetChild(i)->EnumLines(1, fn);
    }
}

esEntry* esMainEntry::Rebuild(const std::function<void(const std::function<void(esEntry*)>&)>& enumerate,
                              const esPara* select)
{
    Clear();
    std::vector<esEntry*> open;
    open.reserve(64);
    esEntry* result = nullptr;
    try
    {
        enumerate([&](esEntry* e) {
            e->Clear();
            if (select && e->GetPara() == select) result = e;
            const int r = e->GetRank();
            if (!open.empty())
            {
                if (r != 0)
                    for (size_t i = open.size(); i-- > 0;)
                        if (open[i]->GetRank() < r)
                        {
                            open[i]->Append(e);
                            e->SetParent_(open[i]);
                            open.resize(i + 1);
                            open.push_back(e);
                            return;
                        }
                open.clear();
            }
            Append(e);
            e->SetParent_(this);
            // A title stays at the top and takes no children.
            if (r != 0) open.push_back(e);
        });
    }
    catch (...)
    {
        // What was built so far stays.
    }
    return result;
}

esEntry* esMainEntry::Reload(esPageList* list, const esPara* select)
{
    return Rebuild(
        [list](const std::function<void(esEntry*)>& fn) {
            if (list) list->EnumEntries(fn);
        },
        select);
}

esEntry* esMainEntry::GetEntryByPos(const LOCATIONG_POINT& pos)
{
    esEntry* result = nullptr;
    EnumEntries(1, [&](esEntry* e) {
        LOCATIONG_POINT p{};
        int placed = 0;
        try
        {
            placed = e->GetPos(p);
        }
        catch (...)
        {
            placed = 0;
        }
        if (!placed)
        {
            result = nullptr;
            return 1;
        }
        if (p <= pos) result = e;
        return p >= pos ? 1 : 0;
    });
    return result;
}

// ---------------------------------------------------------------- pages' entries

void esTextPage::EnumEntries(esStyleSheet* sheet, const std::function<void(esEntry*)>& visit)
{
    esTopTable* table = GetTopTable();
    if (!table || !sheet) return;
    table->EnumCells([&](esCell* cell) {
        if (cell->isKindOf(esCellEx::ID()))
            if (esOutline* outline = static_cast<esCellEx*>(cell)->GetOutline(sheet)) outline->EnumEntries(visit);
        return 0;
    });
}

void esPageList::EnumEntries(const std::function<void(esEntry*)>& visit)
{
    // Without a document there is no style sheet to rank the paragraphs by.
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet) return;
    try
    {
        for (esDocPage* p = m_pFirst; p; p = p->m_pNextPage) p->EnumEntries(sheet, visit);
    }
    catch (...)
    {
        // The walk ends where the visitor failed; what it saw stays seen.
    }
}

// ---------------------------------------------------------------- a cell's list

void esOutline::RemoveAllItems()
{
    CutAfter(nullptr, m_pHead);
}

void esOutline::CutAfter(esEntry* keep, esEntry* from)
{
    while (from)
    {
        esEntry* next = from->m_pNext;
        if (from == m_pLastEntry) m_pLastEntry = nullptr;
        delete from;
        from = next;
    }
    m_pTail = keep;
    if (keep)
        keep->m_pNext = nullptr;
    else
        m_pHead = nullptr;
}

void esOutline::EnumEntries(const std::function<void(esEntry*)>& fn) const
{
    for (esEntry* e = m_pHead; e; e = e->m_pNext) fn(e);
}

namespace {

void TellPageList(esObject* from, WORD flags)
{
    for (esObject* owner = from; owner; owner = owner->GetParent())
        if (owner->isKindOf(esPageList::ID()))
        {
            static_cast<esPageList*>(owner)->RemoveUpFlags(flags);
            return;
        }
}

} // namespace

void esOutline::CheckOutlines(esPara* first, esStyleSheet* sheet)
{
    WORD flags = 0;
    esEntry* cursor = m_pHead;
    esEntry* kept = nullptr;
    for (esTextLine* line = first; line; line = line->m_pNext)
    {
        if (!line->isKindOf(esPara::ID())) continue;
        esPara* para = static_cast<esPara*>(line);
        if (!para->GetNature()) continue;
        const int rank = para->GetOutlineRank(sheet);
        if (rank < 0) continue;
        if (cursor && cursor->m_pPara == para)
        {
            flags |= cursor->CheckUpFlags(rank);
            kept = cursor;
            cursor = cursor->m_pNext;
            continue;
        }
        // From the first difference on, the entries are made anew.
        if (cursor)
        {
            CutAfter(kept, cursor);
            cursor = nullptr;
        }
        esEntry* entry = new esEntry(para, rank);
        if (m_pTail)
            m_pTail->m_pNext = entry;
        else
            m_pHead = entry;
        m_pTail = entry;
        kept = entry;
        flags |= 7;
    }
    if (cursor)
    {
        CutAfter(kept, cursor);
        flags |= 1;
    }
    if (flags) TellPageList(first ? first->GetParent() : static_cast<esObject*>(m_pCell), flags);
}

void esOutline::CheckEntryChange(esPara* para, esStyleSheet* sheet)
{
    if (!para) return;
    const int rank = para->GetOutlineRank(sheet);
    if (rank < 0) return;
    if (!m_pLastEntry || m_pLastEntry->m_pPara != para)
    {
        m_pLastEntry = nullptr;
        for (esEntry* e = m_pHead; e; e = e->m_pNext)
            if (e->m_pPara == para)
            {
                m_pLastEntry = e;
                break;
            }
    }
    if (!m_pLastEntry) return;
    const WORD flags = m_pLastEntry->CheckUpFlags(rank);
    if (!flags) return;
    for (esObject* owner = para->GetParent(); owner; owner = owner->GetParent())
        if (owner->type() == 2)
        {
            if (owner->isKindOf(esPageList::ID())) static_cast<esPageList*>(owner)->RemoveUpFlags(flags);
            return;
        }
}
