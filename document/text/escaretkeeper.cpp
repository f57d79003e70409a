// The caret keeper: the chain of steps down to the caret and how removals cut it.
#include "document/text/escaretkeeper.h"
#include "document/layout/eslinkedrun.h"
#include "document/text/escaret.h"
#include "document/text/eschrobj.h"
#include "document/text/estextline.h"

// Records the caret's place at each nesting level, so that it can fall back to an outer one when
// an inner one is deleted. The constructor makes the caret's own step first and then climbs the
// parents, putting enclosing lines in front, which leaves the outermost at the head. Removals
// shift an index, move a step to a neighbouring line or cut the deeper steps, and GetCaret reads
// the tail that remains. OnDelete has to run before the removal, because it relies on the old
// indexes and the line's sibling links.
esCaretKeeper::esCaretKeeper(const esCaret& caret) : m_pHead(nullptr)
{
    esTextLine* line = caret.Owner();
    if (!line) return;
    m_pHead = new CARET_POS{line, caret.PosEx(), nullptr};
    esObject* o = line->GetParent();
    while (o)
    {
        esObject* parent = o->GetParent();
        // Parents that are not such objects give no step but are still climbed through.
        if (o->isKindOf(esChrObj::ID()) && parent && parent->isKindOf(esTextLine::ID()))
            m_pHead = new CARET_POS{static_cast<esTextLine*>(parent), static_cast<esChrObj*>(o)->Pos(), m_pHead};
        o = parent;
    }
}

esCaretKeeper::~esCaretKeeper()
{
    esDeleteRun(m_pHead, &CARET_POS::next);
}

CARET_POS* esCaretKeeper::Find(const esTextLine* line) const
{
    for (CARET_POS* p = m_pHead; p; p = p->next)
        if (p->line == line) return p;
    return nullptr;
}

void esCaretKeeper::RemoveAfters(CARET_POS* step)
{
    if (!step) return;
    CARET_POS* p = step->next;
    step->next = nullptr;
    esDeleteRun(p, &CARET_POS::next);
}

void esCaretKeeper::OnDelete(esTextLine* line)
{
    CARET_POS* step = Find(line);
    if (!step) return;
    // The nearest edge of a sibling takes the caret: the end of the previous line, else the start
    // of the next.
    if (esTextLine* prev = line->m_pPrev)
    {
        step->line = prev;
        step->index = prev->length();
        RemoveAfters(step);
    }
    else if (esTextLine* next = line->m_pNext)
    {
        step->line = next;
        step->index = -1;
        RemoveAfters(step);
    }
    else
    {
        CARET_POS* outer = nullptr;
        for (CARET_POS* p = m_pHead; p != step; p = p->next) outer = p;
        RemoveAfters(outer);
    }
}

void esCaretKeeper::OnDelete(esTextLine* line, int start, int end)
{
    CARET_POS* step = Find(line);
    if (!step || end <= start) return;
    // For the range [3, 6), index 8 becomes 5 and keeps its deeper steps, 4 becomes 3 and loses
    // them, and 2 stays.
    if (step->index >= end)
    {
        step->index -= end - start;
        return;
    }
    if (step->index > start) step->index = start;
    // An object standing at start is removed with the range as well: the steps inside it would
    // name lines that no longer exist.
    else if (step->index < start || !step->next) return;
    RemoveAfters(step);
}

void esCaretKeeper::GetCaret(esCaret& caret) const
{
    const CARET_POS* tail = m_pHead;
    if (!tail) return;
    while (tail->next) tail = tail->next;
    esTextLine* line = tail->line;
    if (tail->index < 0) caret.Reset(line, 0, ES_TRIM_BEFORE);
    else if (tail->index > line->length()) caret.Reset(line, line->length(), ES_TRIM_AFTER);
    else caret.Reset(line, tail->index, ES_TRIM_NORMAL);
}
