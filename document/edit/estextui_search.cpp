// Find and replace through the controller: which text a search walks (the selection, the active
// table or the whole owner), the step run from the caret with its one wrap, and the locked runs
// that turn the spider's matches into selections and replacements.
#include "document/edit/estextui.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/esselmanager.h"
#include "document/edit/esspider.h"
#include "document/text/estextselector.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/tables/esintext.h"
#include "document/edit/estextsel.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/esmatch.h"
#include "document/text/estextline.h"

namespace
{
// The top-level lines of a search target in document order, until fn answers non-zero (then 1).
// Lines inside formulas and anchored tables are not listed: the spider reaches them from the
// line that holds them.
int EnumLines(esObject* target, WORD ownerType, const std::function<int(esTextLine*)>& fn)
{
    // Walks one chain of sibling lines; a non-zero answer from fn is passed up through the callers
    // so that the outer walks stop too.
    auto each = [&](esTextLine* first) {
        for (esTextLine* l = first; l; l = l->m_pNext)
            if (fn(l)) return 1;
        return 0;
    };
    if (!target) return 0;
    if (target->isKindOf(esPageList::ID()))
        return static_cast<esPageList*>(target)->EnumPage([&](esDocPage* page) {
            if (!page->isKindOf(esTextPage::ID())) return 0;
            esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable();
            if (!table) return 0;
            // Owner type 896 walks the lines of each page's top table. Any other type walks that
            // page's note table through a second call, which returns 0 at once when the page has
            // none.
            if (ownerType == 896) return table->EnumTextLines(fn) ? 1 : 0;
            return EnumLines(table->GetNoteTable(), ownerType, fn);
        }) ? 1 : 0;
    // Tested before the general table case, so a note table is walked box by box in the order of
    // its chain.
    if (target->isKindOf(esNoteTable::ID()))
    {
        for (esNoteBox* box = static_cast<esNoteTable*>(target)->GetFirstBox(); box; box = box->GetNextBox())
            if (each(box->GetFirst())) return 1;
        return 0;
    }
    if (target->isKindOf(esTable::ID())) return static_cast<esTable*>(target)->EnumTextLines(fn) ? 1 : 0;
    if (target->isKindOf(esLineBox::ID())) return each(static_cast<esLineBox*>(target)->GetFirst());
    return 0;
}

// The same lines in a list, for a walk that starts in the middle and wraps.
void CollectLines(esObject* target, WORD ownerType, std::vector<esTextLine*>& out)
{
    EnumLines(target, ownerType, [&](esTextLine* l) {
        out.push_back(l);
        return 0;
    });
}

// The question kinds of q from its paragraphs, computed afresh.
WORD QuesKinds(esQues* q)
{
    if (!q) return 0;
    q->SetModified();
    return q->GetAnswerTypes(1);
}
} // namespace

// The manager decides how hits are handled. With one, each hit goes to AddSearch and the result
// only says whether there was any. Without one, CheckStepSel judges the hit, and its answer both
// steers the walk and becomes the result.
int esTextUI::OnSearch(esSpider* spider, esSelManager* manager)
{
    if (!spider || spider->IsWithoutSearch()) return 0;
    int found = 0;
    if (manager)
        EnumSearch(spider, [&] {
            found = 1;
            return manager->AddSearch(spider);
        });
    else
        EnumSearch(spider, [&] { return found = spider->CheckStepSel(); });
    return found;
}

// Runs one of three walks: over the selection's items, over the whole target, or a step from the
// caret that may wrap. The callback found is handed to the spider, and its non-zero answer is how
// a caller ends the walk early.
void esTextUI::EnumSearch(esSpider* spider, const std::function<int()>& found)
{
    if (!m_pOwner || !spider) return;
    if (spider->m_nRange == 3)
    {
        // Only the selection's own items are searched, in step runs too.
        spider->OnStartSearchAll();
        m_selector.EnumSearch(spider, found);
        return;
    }
    esObject* target = m_pOwner;
    // Range 2 means the active table; with no active table the search falls back to the whole
    // owner.
    if (spider->m_nRange == 2)
        if (esTable* table = m_selector.GetActiveTable()) target = table;
    if (!spider->IsStepMode())
    {
        spider->OnStartSearchAll();
        SearchAll(spider, target, found);
        return;
    }
    ePos from, to;
    m_selector.OnPreStepSearch(spider, from, to);
    const ePos start = spider->OnStartSearchStep(from, to);
    // A step may start in the middle and go backwards, which EnumLines cannot do, so the lines are
    // listed first.
    std::vector<esTextLine*> lines;
    CollectLines(target, m_wOwnerType, lines);
    if (lines.empty()) return;
    const int n = (int)lines.size();
    // If the start line is not in the list, the walk begins at the first line when going forward
    // and at the last when going backward.
    int at = spider->m_bForward ? 0 : n - 1;
    for (int i = 0; i < n; i++)
        if (lines[i] == start.Owner()) at = i;
    const int step = spider->m_bForward ? 1 : -1;
    for (int i = at; i >= 0 && i < n; i += step)
        if (spider->SearchLine(lines[i], found)) return;
    // Once round from the other end; the spider ends the pass when it comes back to the start.
    while (spider->CheckTurnBack())
        for (int i = spider->m_bForward ? 0 : n - 1; i >= 0 && i < n; i += step)
            if (spider->SearchLine(lines[i], found)) return;
}

// A null target means the whole owner. SearchLine's answer goes straight back to EnumLines, so a
// non-zero one ends the walk.
void esTextUI::SearchAll(esSpider* spider, esObject* target, const std::function<int()>& found)
{
    if (!m_pOwner || !spider) return;
    // Walked as they come: a list of every line would cost an allocation per run.
    EnumLines(target ? target : m_pOwner, m_wOwnerType, [&](esTextLine* l) { return spider->SearchLine(l, found); });
}

esTextObj* esTextUI::GetFindPostion(esSpider*, int& pos)
{
    pos = caret().Pos();
    return caret().Owner();
}

// Runs a search under the lock. The caller supplies the walk as a callback, which gets a manager
// when all hits are to be gathered and null when a single step is wanted.
int esTextUI::OnSearchForNormal(esSpider* spider, const std::function<int(esSelManager*)>& search)
{
    esUILocker lock(this);
    if (!lock.IsLocked() || !spider || spider->IsWithoutSearch()) return 0;
    // The last search is kept in the controller and compared here. A changed search resets the
    // selector, which also keeps the shortcut below from serving hits that belong to the old one.
    if (spider->OnPreExcute(m_strLastSearch, m_dwLastSearch))
        m_selector.OnNewSearch(spider);
    else if (spider->IsStepMode() && (GetSelFlags() & 0x20000000))
    {
        // The hits of the same search are still held: the next one, without a walk.
        m_selector.SelectNext(spider);
        return 1;
    }
    if (!m_selector.OnBeginSearch(spider)) return 0;
    // Operation 2 and a search inside the selection collect the hits first and build the selection
    // from them afterwards. In range 3 this holds for step runs too, so the selection is not
    // replaced while it is being walked.
    if (spider->m_nOperation == 2 || spider->m_nRange == 3)
    {
        esSelManager manager(0);
        if (search) search(&manager);
        spider->m_nFound = manager.MakeSel(&m_selector);
    }
    else
    {
        if (search) search(nullptr);
        spider->MakeSel(&m_selector);
    }
    return m_selector.OnEndSearch(spider);
}

// A replace works either on hits already held by the selection or on hits it finds now. The early
// returns serve the first case; the rest mirrors OnSearchForNormal, with the replacement added.
int esTextUI::OnReplaceForNormal(esSpider* spider, const std::function<int(esSelManager*)>& search)
{
    esUILocker lock(this);
    if (!lock.IsLocked() || !spider) return 0;
    const int operation = spider->m_nOperation;
    // Read before OnNewSearch, so the tests below see the flags as they were on entry, whatever
    // that call does to them.
    const DWORD flags = GetSelFlags();
    if (spider->IsWithoutSearch()) return m_selector.ReplaceSel(m_pSheet, spider);
    if (spider->OnPreExcute(m_strLastSearch, m_dwLastSearch)) m_selector.OnNewSearch(spider);
    if (flags & 0x20000000) return m_selector.ReplaceSel(m_pSheet, spider);
    // Replaces the hit that is held, and is finished if a selection is left afterwards. If none is
    // left, control goes on to look for the next hit.
    if ((flags & 0x10000000) && operation == 3)
    {
        m_selector.ReplaceSel(m_pSheet, spider);
        if (m_selector.first()) return 1;
    }
    if (!m_selector.OnBeginReplace(spider)) return 0;
    // Replacing always runs forward, whatever direction the caller had set.
    spider->m_bForward = 1;
    if (operation == 4 || spider->m_nRange == 3)
    {
        esSelManager manager(0);
        if (search) search(&manager);
        spider->m_nFound = manager.MakeSel(&m_selector);
        // Only operation 4 replaces the gathered hits at once. Any other operation in range 3
        // leaves them selected.
        if (spider->m_nFound && operation == 4) m_selector.ReplaceSel(m_pSheet, spider);
    }
    else
    {
        if (search) search(nullptr);
        if (spider->IsStepMode()) spider->MakeSel(&m_selector);
    }
    return m_selector.OnEndReplace(spider);
}

// Always gathers through a manager, also in step mode, and builds it with 1 where the other
// searches use 0.
int esTextUI::OnSearchForMulti(esSpider* spider, const std::function<int(esSelManager*)>& search)
{
    esUILocker lock(this);
    if (!lock.IsLocked() || !spider) return 0;
    m_selector.OnBeginSearch(spider);
    esSelManager manager(1);
    if (search) search(&manager);
    spider->m_nFound = manager.MakeSel(&m_selector);
    return m_selector.OnEndSearch(spider);
}

// Applies the selected text's look (mode 1) or a new text (mode 2) to its occurrences in the
// owner. Mode 0 only asks whether that is possible and gets -1 for yes. The other results are the
// number of replacements, with 0 also standing for an unsuitable selection.
int esTextUI::ReplaceSame(int mode, const zwstr& replace)
{
    if (!get_ppl() || m_selector.GetState() != ES_SS_TEXT) return 0;
    esSelItem* item = m_selector.first();
    if (!item || !item->isOf(esSelLine::ID())) return 0;
    esTextLine* line = item->GetSite1().Owner();
    if (!line || line != item->GetSite2().Owner()) return 0;
    // The end is exclusive: start 4 and end 7 cover the characters at 4, 5 and 6. Both sites must
    // lie in one line, as checked above, or the two positions could not be compared.
    const int start = item->GetSite1().PosEx(), end = item->GetSite2().Pos();
    if (start < 0 || end <= start) return 0;
    // A code below 32 anywhere in the selection rules it out.
    for (int i = start; i < end; i++)
        if (line->GetAt(i) < 32) return 0;
    if (mode == 0) return -1;
    if (mode != 1 && mode != 2) return 0;
    esSpider spider;
    spider.m_nOperation = 4;
    spider.m_nRange = 0;
    spider.m_dwOptions = 3;
    spider.ResetSearch(line->GetSelString(start, end));
    spider.ResetReplace(replace);
    spider.OnPreSearch(this);
    int count = 0;
    if (mode == 1)
    {
        const int high = (esFontSheet::g_dwStyleShield & 0x80000000) ? 1 : 0;
        std::vector<WORD> fonts;
        // One font per selected character, in order. ReplaceFont gets only the bare pointer, so a
        // match may be used only if it has exactly this many characters; with three fonts, a match
        // of four would read past the end.
        for (int i = start; i < end; i++) fonts.push_back(line->GetFontAt(i));
        // One recorder serves all occurrences and must outlive the walk that uses it.
        esUnDataRecoder recorder(esObject::GetUndo());
        SearchAll(&spider, m_pOwner, [&] {
            // Popup hands over the ownership of each match, and the unique_ptr frees it at the end
            // of the round, whether or not it was used. The loop empties the spider before the
            // walk goes on to the next line.
            while (esMatch* m = spider.Popup())
            {
                std::unique_ptr<esMatch> match(m);
                const MATCHINFO* info = match->Get_(0);
                esLineBox* box = info && info->line ? info->line->GetOwnBox() : nullptr;
                // The occurrence has the selection's length: the search is exact.
                if (box && info->end - info->start == end - start &&
                    box->ReplaceFont(fonts.data(), eRange(info->line, info->start, info->end), m_pSheet, &recorder, high))
                    ++count;
            }
            return 0;
        });
        return count;
    }
    // The search string was copied from the selection above, so the selection can go now. It has
    // to go first because OnReplaceForNormal looks at the selection's flags and may replace what
    // is held instead of searching.
    m_selector.CancelSel(nullptr, 0, ES_TRIM_NORMAL);
    if (OnReplaceForNormal(&spider, [&](esSelManager* manager) { return OnSearch(&spider, manager); }))
        count = spider.m_nReplaced;
    return count;
}

// Two stages share one spider and one manager: the walk gathers the hits for the spider's own
// string, then the spider is switched to the second string and the manager builds the selection
// from both. A stopped search skips the second stage.
int esTextUI::OnSearchForBetween(esSpider* spider, const zwstr& second,
                                 const std::function<int(esSelManager*)>& search)
{
    esUILocker lock(this);
    if (!lock.IsLocked() || !spider) return 0;
    m_selector.OnBeginSearch(spider);
    esSelManager manager(0);
    if (search) search(&manager);
    if (!spider->IsStopped())
    {
        spider->ResetSearch(second);
        spider->m_nFound = manager.MakeBetweenSel(spider, &m_selector);
    }
    return m_selector.OnEndSearch(spider);
}

// ---------------------------------------------------------------- select similar

int esTextUI::ParaRuns(int sel, const std::function<int(esPara*, esPara*)>& fn)
{
    // Each selected paragraph once, in runs (the selector's walk).
    if (sel) return m_selector.first() ? m_selector.EnumSelParaEx(esSelector::ParaRunFn(fn)) : 0;
    // Consecutive paragraphs of one box make one run.
    std::vector<esPara*> paras;
    // Lines that are not paragraphs are left out here, but they still split runs below, because
    // the link from one paragraph to the next then no longer matches.
    EnumTextLines(0, [&](esTextLine* l) {
        if (l->isKindOf(esPara::ID())) paras.push_back(static_cast<esPara*>(l));
        return 0;
    });
    // Example: paragraphs A and B, a line of another type, then C give the runs A to B and C to C.
    // The end of a box splits a run in the same way.
    for (size_t i = 0; i < paras.size();)
    {
        size_t j = i;
        while (j + 1 < paras.size() && paras[j]->m_pNext == paras[j + 1]) ++j;
        if (fn(paras[i], paras[j])) return 1;
        i = j + 1;
    }
    return 0;
}

// Scans ranges of text with one shared state object, which collects the matching pieces, and turns
// them into a selection at the end. It returns the number reported by SelectRanges, or 0 when no
// criterion is set or a formula box is active.
int esTextUI::SelTextByStyle(int scope, const esFont* font, DWORD flags, int level, int positionClass, int genre)
{
    if (!m_pOwner || !m_pSheet) return 0;
    esTextSelector state(m_pSheet, font, flags, level, positionClass, genre);
    if (!state.IsMatching()) return 0;
    const int closeAtLineEnd = (flags & esTextSelector::TS_OPEN_LINE_ENDS) ? 0 : 1;
    if (GetFB()) return 0;
    if (scope)
    {
        // The selection's blocks: a selected part of each line, consecutive lines of one item
        // as one range so that a run may go on across their ends.
        for (esSelItem* item = m_selector.first(); item; item = item->next())
        {
            std::vector<std::pair<ePos, ePos>> blocks;
            // A piece whose line directly follows the last block's line extends that block by
            // moving its end. Example: position 5 of one line to its end, then 0 to 3 of the next,
            // become one block from 5 to 3. The list starts empty for each item, so blocks never
            // join across items.
            item->EnumSelLine([&](const eRange& piece) {
                if (!blocks.empty() && blocks.back().second.Owner() &&
                    blocks.back().second.Owner()->m_pNext == piece.GetLine1())
                    blocks.back().second = piece.pos2();
                else
                    blocks.emplace_back(piece.pos1(), piece.pos2());
                return 0;
            });
            for (const auto& b : blocks) eRange(b.first, b.second).SelTextByStyle(&state, closeAtLineEnd);
        }
    }
    else
        ParaRuns(0, [&](esPara* first, esPara* last) {
            eRange(ePos(first, 0, ES_TRIM_BEFORE), ePos(last, last->length(), ES_TRIM_AFTER))
                .SelTextByStyle(&state, closeAtLineEnd);
            return 0;
        });
    // The selection is changed only now: the loop above walks the selector's items and must not
    // have them replaced underneath it.
    const int n = state.SelectRanges(&m_selector);
    if (n) UpdateSelInfo(1, 1);
    return n;
}

// The argument packs three fields: bits 1 to 3 choose the head types, bits 7 to 15 the question
// kinds and bits 16 to 19 the level, where 0 means any. Example: 0x20082 asks for head type 1,
// kind bit 0x80 and level 2, which matches a stored level of 1. With no kind bit set no question
// matches.
int esTextUI::SelExam(DWORD what)
{
    const DWORD parts = what & 0xE;
    if (!parts || !m_pOwner) return 0;
    const int level = (int)((what >> 16) & 0xF);
    const WORD kinds = (WORD)(what & 0xFF80);
    std::vector<esPara*> heads;
    const int selected = m_selector.first() ? 1 : 0;
    ParaRuns(selected, [&](esPara* first, esPara* last) {
        esQues* prev = nullptr;
        for (esTextLine* l = first; l; l = l == last ? nullptr : l->m_pNext)
        {
            if (!l->isKindOf(esPara::ID())) continue;
            esQues* q = static_cast<esPara*>(l)->GetQues();
            // Neighbouring paragraphs of one question are examined once, which saves working out
            // its kinds again for each of them.
            if (!q || q == prev) continue;
            prev = q;
            if (!(QuesKinds(q) & kinds)) continue;
            esPara* head = q->GetOwner();
            // The same question can turn up again later, for instance in another run, and must not
            // be selected or counted twice.
            if (!head || std::find(heads.begin(), heads.end(), head) != heads.end()) continue;
            const ESCOMPOS& c = head->GetCompos();
            // A head type of 0 never matches, because bit 0 was masked out of parts.
            if ((parts & (1u << c.examhead())) && (level == 0 || level == c.level() + 1)) heads.push_back(head);
        }
        return 0;
    });
    // The heads are complete by now, so the selection they may have been read from can be dropped.
    // It goes even when no head was found.
    m_selector.CancelSel(nullptr, 0, ES_TRIM_NORMAL);
    for (esPara* head : heads)
    {
        esQues* q = head->GetQues();
        // The range runs on to the question's last consecutive paragraph, so a question only
        // partly inside the old selection is selected to its end.
        esTextLine* last = head;
        while (last->m_pNext && last->m_pNext->isKindOf(esPara::ID()) &&
               static_cast<esPara*>(last->m_pNext)->GetQues() == q)
            last = last->m_pNext;
        m_selector.AppendSel(ePos(head, 0, ES_TRIM_BEFORE), ePos(last, last->length(), ES_TRIM_AFTER));
    }
    UpdateSelInfo(1, 1);
    return (int)heads.size();
}

// Selects paragraphs by their composition values, or with sections set, the paragraphs beneath the
// matching ones. A negative cls, level or bullet matches anything, while belong is always
// compared. The result is the number of ranges, not of paragraphs.
int esTextUI::SelParaByGenre(int belong, int cls, int level, int bullet, esSpider* scope, int enumScope,
                             int sections)
{
    if (!m_pOwner) return 0;
    std::vector<std::pair<esPara*, esPara*>> ranges;
    ParaRuns(enumScope, [&](esPara* first, esPara* last) {
        // 4095 means that no section is open, which relies on paragraph levels staying at or below
        // it. It is set anew for each run, so a section never reaches into the next one.
        int threshold = 4095;
        esPara* open = nullptr;
        esPara* end = nullptr;
        for (esTextLine* l = first; l; l = l == last ? nullptr : l->m_pNext)
        {
            if (!l->isKindOf(esPara::ID())) continue;
            esPara* para = static_cast<esPara*>(l);
            const ESCOMPOS& c = para->GetCompos();
            bool match = c.position() == belong && (cls < 0 || c.genre() == cls) && (level < 0 || c.level() == level) &&
                         (bullet < 0 || c.bullet() == bullet);
            if (match && scope && !scope->IsSearchedIn(para)) match = false;
            bool taken = false;
            // With sections, a match is a heading: it is not taken itself, but sets the level that
            // later paragraphs must exceed. Example: a match at level 2 followed by levels 3, 4, 2
            // and 3 takes the first two; the level 2 closes the section, so the last one is left
            // out.
            if (!sections)
                taken = match;
            else if (match)
                threshold = para->GetTotalParaLevel();
            else if (para->GetTotalParaLevel() > threshold)
                taken = true;
            else
                threshold = 4095;
            // Taken paragraphs extend the open range, and the first one not taken closes it. Each
            // range is therefore an unbroken stretch of taken paragraphs.
            if (taken)
            {
                if (!open) open = para;
                end = para;
            }
            else if (open)
            {
                ranges.emplace_back(open, end);
                open = end = nullptr;
            }
        }
        // A range still open at the end of the run is closed here, or its paragraphs would be
        // lost.
        if (open) ranges.emplace_back(open, end);
        return 0;
    });
    // Without a hit the old selection stays as it was, unlike in SelExam.
    if (ranges.empty()) return 0;
    m_selector.CancelSel(nullptr, 0, ES_TRIM_NORMAL);
    for (const auto& r : ranges)
        m_selector.AppendSel(ePos(r.first, 0, ES_TRIM_BEFORE), ePos(r.second, r.second->length(), ES_TRIM_AFTER));
    UpdateSelInfo(1, 1);
    return (int)ranges.size();
}
