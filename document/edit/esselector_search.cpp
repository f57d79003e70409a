// Search results in the selector: a step search's match, the scope of a search inside the
// selection (kept in the backup chain while it runs), the current-match marker of a group of
// results and the replacements made through them.
#include <algorithm>
#include "base/zarray.h"
#include "document/doc/esdocpage.h"
#include "document/edit/essearchsel.h"
#include "document/edit/esselector.h"
#include "document/edit/esspider.h"
#include "document/tables/estable.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/esmatch.h"
#include "document/text/estextline.h"

namespace
{
// ePos::Compre for a walk over many items: places on two different lines of one box are ordered
// by the lines alone, so the answer for the last such pair of lines is kept.
struct LineOrder
{
    // Consecutive calls for the same two lines cost one real comparison, as with a hundred matches
    // on one line and a caret on another. The kept answer holds only while the lines keep their
    // order, so an object should live no longer than one walk.
    int operator()(const ePos& x, const ePos& y)
    {
        const esTextLine* a = x.Owner();
        const esTextLine* b = y.Owner();
        if (a && a == m_a && b == m_b) return m_answer;
        const int answer = ePos::Compre(x, y);
        // On one line the indexes decide, so that answer is not kept, nor is one between different
        // boxes. The null m_a then makes the next call compare afresh.
        const bool byLines = a && b && a != b && a->GetParent() == b->GetParent();
        m_a = byLines ? a : nullptr;
        m_b = b;
        m_answer = answer;
        return answer;
    }

private:
    const esTextLine* m_a = nullptr;
    const esTextLine* m_b = nullptr;
    int m_answer = 0;
};
} // namespace

void esSelector::AddSearch(const esMatch* match, int forward)
{
    if (!match) return;
    esSelSearch* item = new esSelSearch(match);
    // The ends are copied first because the item is not read again once it is handed to AppendSel.
    const ePos start = item->GetSite1(), end = item->GetSite2();
    if (!AppendSel(item)) return;
    // The caret goes to the far side of the match in search direction, so that the next step
    // starts beyond it.
    m_caret.ResetEx(forward ? end : start);
}

void esSelector::OnPreStepSearch(esSpider*, ePos& start, ePos& limit)
{
    // Without a selection or an anchor a new round begins with start equal to limit; otherwise the
    // running round's anchor stays the limit.
    if (!m_pFirst || !m_anchor.Owner()) m_anchor = m_caret;
    start = m_caret;
    limit = m_anchor;
}

int esSelector::OnBeginSearch(esSpider* spider)
{
    int result = 1;
    RemoveBackupItems();
    // Kept for OnEndSearch, which after a find all goes to the match nearest this place.
    m_prevCaret = m_caret;
    if (spider->m_nRange == 3)
    {
        zArray<esSelItem*> items;
        if (!GetSafeList(items)) return 0;
        // The items themselves, not copies, become the scope that EnumSearch walks. Only the
        // chain's ends are cleared here; the items get new links below.
        m_pFirst = m_pLast = nullptr;
        m_dwModified |= ES_SELM_ALL;
        m_anchor = m_caret;
        // Pushed last-in-document first, so that the scope runs in document order.
        for (unsigned i = 0; i < items.GetCount(); i++)
        {
            esSelItem* item = items.GetAt(i);
            item->m_pPrev = nullptr;
            item->m_pNext = m_pBackup;
            if (m_pBackup) m_pBackup->m_pPrev = item;
            m_pBackup = item;
        }
        return 1;
    }
    if (!m_pFirst) return result;
    // A lone match of an earlier search: go on from its far end. In step mode without ES_FIND_NEW,
    // a caret back at the anchor means the round is complete, and the result is 0.
    if (m_pFirst == m_pLast && m_pFirst->isOf(esSelSearch::ID()))
    {
        m_caret.ResetEx(spider->m_bForward ? (const ePos&)m_pFirst->GetSite2() : (const ePos&)m_pFirst->GetSite1());
        m_caret.NormalPos();
        if (spider->IsStepMode() && !(spider->m_dwOptions & ES_FIND_NEW))
            result = m_caret.IsEqual(m_anchor) ? 0 : 1;
    }
    // Comes last because the sites read above belong to the items removed here.
    RemoveAllSelection();
    return result;
}

int esSelector::OnEndSearch(esSpider* spider)
{
    if (spider->m_nRange == 3)
    {
        // The matches become one group: sorted by start, relinked and marked as others, after
        // which one is made current. Operation 1 runs backwards, so it begins at the last match
        // with the caret at its start; otherwise it is the first match with the caret at its end.
        if (m_pFirst && spider->IsStepMode())
        {
            zArray<esSelItem*> items;
            for (esSelItem* item = m_pFirst; item; item = item->m_pNext) items.Add(item);
            esSelItem** p = items.GetPointer(0);
            std::stable_sort(p, p + items.GetCount(), [](esSelItem* a, esSelItem* b) {
                return ePos::Compre(a->GetSite1(), b->GetSite1()) < 0;
            });
            m_pFirst = m_pLast = nullptr;
            for (unsigned i = 0; i < items.GetCount(); i++)
            {
                esSelItem* item = items.GetAt(i);
                item->SetFlags(item->GetFlags() | ES_SELF_SEARCH_OTHER | ES_SELF_SEARCH);
                item->m_pPrev = m_pLast;
                item->m_pNext = nullptr;
                if (m_pLast) m_pLast->m_pNext = item;
                else m_pFirst = item;
                m_pLast = item;
            }
            esSelItem* cur = spider->m_nOperation == 1 ? m_pLast : m_pFirst;
            const WORD mark = spider->m_nOperation == 1 ? ES_SELF_MATCH_BACK : ES_SELF_MATCH_FORE;
            cur->SetFlags((WORD)((cur->GetFlags() & ~ES_SELF_SEARCH_OTHER) | mark));
            m_caret.ResetEx(spider->m_nOperation == 1 ? (const ePos&)cur->GetSite1() : (const ePos&)cur->GetSite2());
            spider->m_nFound = 1;
            m_caret.NormalPos();
            m_caret.UpdateXY(1);
            m_dwModified |= ES_SELM_ALL;
        }
        else if (!m_pFirst && !spider->m_nFound && !spider->m_nReplaced)
        {
            // Nothing found: the selection the search started from comes back.
            m_pFirst = m_pBackup;
            // The tail is found by walking. m_pBackup is cleared afterwards so that the items
            // belong to one chain only.
            m_pLast = nullptr;
            for (esSelItem* item = m_pFirst; item; item = item->m_pNext) m_pLast = item;
            m_pBackup = nullptr;
            m_dwModified |= ES_SELM_ALL;
            return 0;
        }
    }
    // Operation 2 puts the caret at the first match at or behind the saved place, or else at the
    // last one before it. With matches starting at 2, 5 and 9, a caret at 4 gives 5 and one at 12
    // gives 9. The chain need not be sorted.
    if (spider->m_nOperation == 2 && m_prevCaret.Owner())
    {
        // Counted in the same walk: a find all holds thousands of items.
        int count = 0;
        const esSelItem* chosen = nullptr;
        const esSelItem* before = nullptr;
        // One object per comparison: a shared one would have its kept pair overwritten by the
        // other calls.
        LineOrder toCaret, toChosen, toBefore;
        for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
        {
            ++count;
            if (toCaret(item->GetSite1(), m_prevCaret) >= 0)
            {
                if (!chosen || toChosen(item->GetSite1(), chosen->GetSite1()) < 0) chosen = item;
            }
            else if (!before || toBefore(item->GetSite1(), before->GetSite1()) > 0)
                before = item;
        }
        spider->m_nFound = count;
        if (!chosen) chosen = before;
        if (chosen)
        {
            esCaret c = m_caret;
            c.Reset(chosen->GetSite1());
            // ResetCaret also drops the backup chain, so a scope kept there ends here.
            ResetCaret(c);
        }
    }
    return GetState() != ES_SS_CARET ? 1 : 0;
}

void esSelector::OnNewSearch(esSpider* spider)
{
    if (m_pFirst)
        m_caret.ResetEx(spider->m_bForward ? (const ePos&)m_pFirst->GetSite2() : (const ePos&)m_pFirst->GetSite1());
    // The new round's starting place, with which OnBeginSearch compares the caret to see that the
    // round is complete.
    m_anchor = m_caret;
}

int esSelector::EnumSearch(esSpider* spider, const std::function<int()>& found)
{
    if (!m_pBackup) return 0;
    const int operation = spider->m_nOperation;
    // The spider runs as operation 2 during the walk, unless it is operation 4. The caller's value
    // is put back after the loop, so the loop must not be left by a return.
    if (operation != 4) spider->m_nOperation = 2;
    int n = 0, stop = 0;
    for (esSelItem* item = m_pBackup; item && !stop; item = item->m_pNext, n++)
    {
        stop = item->EnumBoxs([&](esDocPage* page, esLineBox* box, eRange* range) {
            // Pieces of one scope item share the number n, the item's place in the chain.
            spider->SetBatch(n);
            if (range) return spider->EnumSearch(*range, found);
            if (box)
            {
                for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext)
                    if (spider->SearchLine(l, found)) return 1;
                return 0;
            }
            if (page && page->isKindOf(esTextPage::ID()))
                if (esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable())
                    return table->EnumTextLines([&](esTextLine* l) { return spider->SearchLine(l, found) ? 1 : 0; });
            return 0;
        });
    }
    spider->m_nOperation = operation;
    return stop;
}

esSelItem* esSelector::SelectNext(esSpider* spider)
{
    // The current match is the one without ES_SELF_SEARCH_OTHER. That role passes to a neighbour,
    // and the match left behind is returned for ReplaceSel to replace.
    esSelItem* cur = m_pFirst;
    while (cur && (cur->GetFlags() & ES_SELF_SEARCH_OTHER)) cur = cur->m_pNext;
    if (!cur) return nullptr;
    int mode = spider->m_nOperation;
    // Operation 3 goes on in the direction the current match is marked with.
    if (mode == 3) mode = (cur->GetFlags() & ES_SELF_MATCH_BACK) ? 1 : 0;
    const int forward = mode != 1;
    // The walk wraps at the chain's ends. Going forward through A, B and C from a marked A, it
    // marks B and then C; the next step meets A's mark, clears the marks and returns C, which
    // stays current.
    esSelItem* next = forward ? (cur->m_pNext ? cur->m_pNext : m_pFirst) : (cur->m_pPrev ? cur->m_pPrev : m_pLast);
    const WORD dir = forward ? ES_SELF_MATCH_FORE : ES_SELF_MATCH_BACK;
    if (!(next->GetFlags() & ES_SELF_SEARCH_OTHER) || (next->GetFlags() & dir))
    {
        // One match, or the walk came round to a match it visited: the marks start again.
        for (esSelItem* item = m_pFirst; item; item = item->m_pNext)
            item->SetFlags((WORD)(item->GetFlags() & ~(ES_SELF_MATCH_BACK | ES_SELF_MATCH_FORE)));
        return cur;
    }
    next->SetFlags((WORD)((next->GetFlags() & ~ES_SELF_SEARCH_OTHER) | dir));
    m_caret.ResetEx(forward ? (const ePos&)next->GetSite2() : (const ePos&)next->GetSite1());
    spider->m_nFound = 1;
    WORD flags = (WORD)(cur->GetFlags() | ES_SELF_SEARCH_OTHER);
    // An existing mark is turned to the present direction, so the match counts as visited after a
    // change of direction; a match without one can still be reached.
    if (flags & (ES_SELF_MATCH_BACK | ES_SELF_MATCH_FORE))
        flags = (WORD)((flags & ~(ES_SELF_MATCH_BACK | ES_SELF_MATCH_FORE)) | dir);
    cur->SetFlags(flags);
    m_caret.NormalPos();
    m_caret.UpdateXY(1);
    m_dwModified |= ES_SELM_ALL;
    return cur;
}

int esSelector::ReplaceSel(esStyleSheet* sheet, esSpider* spider)
{
    RemoveBackupItems();
    if (!m_pFirst) return 0;
    if (GetFlags() & 0xE)
    {
        // Cells are selected: no text to replace in.
        RemoveAllSelection();
        return 0;
    }
    int count = 0;
    if (spider->m_nOperation == 4)
    {
        zArray<esSelItem*> items;
        GetSafeList(items);
        // Backed up rather than deleted: the loop still works on the old items while AppendEx
        // builds the new selection.
        if (items.GetCount()) BackupAllSelection(0);
        esTextLine* caretLine = m_caret.Owner();
        // The caret's line may be replaced, so its ordinal and box are kept to find the place
        // again.
        const UINT order = caretLine ? caretLine->m_nOrder : 0;
        esLineBox* box = caretLine ? caretLine->GetOwnBox() : nullptr;
        // Ends the run's kept fonts however the loop is left.
        struct ReplaceRun
        {
            explicit ReplaceRun(esSpider* s) : spider(s) { spider->BeginReplaceRun(); }
            ~ReplaceRun() { spider->EndReplaceRun(); }
            esSpider* spider;
        } run(spider);
        for (unsigned i = 0; i < items.GetCount(); i++)
        {
            esSelItem* old = items.GetAt(i);
            if (!old->isKindOf(esSelLine::ID())) continue;
            esSelLine* line = static_cast<esSelLine*>(old);
            esTextLine* startLine = line->GetSite1().Owner();
            const int startIndex = line->GetSite1().Pos();
            esSelLine* made = line->Replace(sheet, spider);
            if (!made) continue;
            ++count;
            // Without a search text the replaced stretch stays selected; otherwise the result is
            // only counted.
            if (spider->IsWithoutSearch() && !made->IsEmpty())
                AppendEx(made, startLine, startIndex);
            else
                delete made;
        }
        RemoveBackupItems();
        if (box)
        {
            esTextLine* at = box->GetFirst();
            while (at && at->m_nOrder < order) at = at->m_pNext;
            if (!at) at = box->GetLast();
            if (at) m_caret.ResetEx(ePos(at, 0, ES_TRIM_NORMAL));
            m_anchor = m_caret;
        }
    }
    else
    {
        esSelItem* cur = SelectNext(spider);
        // Without a search text the selection itself is what a replace takes.
        if (cur && (cur->isOf(esSelSearch::ID()) || (spider->IsWithoutSearch() && cur->isOf(esSelLine::ID()))))
        {
            esSelLine* hit = static_cast<esSelLine*>(cur);
            esTextLine* endLine = hit->GetSite2().Owner();
            // The line behind the match is the landmark for finding the end line again after
            // Replace; without one, the box's last line is taken.
            esTextLine* after = endLine ? endLine->m_pNext : nullptr;
            esLineBox* box = endLine ? endLine->GetOwnBox() : nullptr;
            const int endIndex = hit->GetSite2().Pos();
            const int oldLength = endLine ? endLine->length() : 0;
            if (esSelLine* made = hit->Replace(sheet, spider))
            {
                esTextLine* newEnd = after ? after->m_pPrev : (box ? box->GetLast() : endLine);
                // The shift passed on is the change in the end line's length: from 20 to 23 it is
                // 3. This comes before cur is detached and deleted, as the call still needs it.
                if (newEnd && (newEnd != endLine || newEnd->length() != oldLength))
                    AdjustSel(cur, endLine, newEnd, endIndex, newEnd->length() - oldLength);
                delete made;
                DetachItem(cur);
                delete cur;
                count = 1;
            }
        }
    }
    // Without a replacement m_nReplaced keeps its old value; otherwise it holds the number, and
    // the result only says that there was one.
    if (!count) return 0;
    m_dwModified |= ES_SELM_ALL;
    spider->m_nReplaced = count;
    return 1;
}
