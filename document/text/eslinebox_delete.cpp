// Deleting a range across the lines of a box: which line stays whole, which lines go, how the
// survivors at both ends join, and where the caret and a page break end up.
#include <utility>
#include <vector>
#include "document/core/esundo.h"
#include "document/layout/eslinehead.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/escaret.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"
#include "base/zkindcast.h"

namespace eslinebox_delete_detail
{
// The line of the box a position's line lies in (the position may stand inside an object).
esTextLine* BoxLineOf(const ePos& pos, const esLineBox* box)
{
    esObject* child = pos.Owner() ? pos.GetChildAt(box) : nullptr;
    return child && child->isKindOf(esTextLine::ID()) ? static_cast<esTextLine*>(child) : nullptr;
}

// The end paragraph belongs to the question the head starts: they share the question, or no
// other question head stands between them and the end is an exam paragraph.
bool SameQuestion(esPara* head, esPara* end, esStyleSheet* sheet)
{
    if (!end) return false;
    if (end == head) return true;
    if (head->GetQues() && end->GetQues()) return head->GetQues() == end->GetQues();
    const esParaStyle* style = end->GetStyle(sheet);
    if (!style || !style->IsExam()) return false;
    for (esTextLine* l = head->m_pNext; l; l = l->m_pNext)
    {
        esPara* p = zKindCast<esPara>(l);
        if (!p || p->IsQueHead()) return false;
        if (p == end) return true;
    }
    return false;
}

// The start line that is never deleted as a whole; null when none is.
esTextLine* KeptLine(const esLineBox* box, const eRange& range, esStyleSheet* sheet, int keepFirst)
{
    esTextLine* start = range.GetLine1();
    esTextLine* end = range.GetLine2();
    esPara* para = zKindCast<esPara>(start);
    if (!para) return nullptr;
    if (keepFirst) return start;
    if (esLineHead* head = para->GetLineHead())
        if (esTag* tag = head->GetParaTag(); tag && !tag->IsAutomatic()) return start;
    if (para->IsQueHead() && SameQuestion(para, zKindCast<esPara>(end), sheet) && !range.pos2().IsLastPos())
        return start;
    if (start == box->GetFirst() && end == box->GetLast() && ePos::CompreEx(range.pos1(), start->begin()) <= 0 &&
        ePos::CompreEx(range.pos2(), end->end()) >= 0)
        return start;
    return nullptr;
}
} // namespace eslinebox_delete_detail

void esLineBox::DeleteSel(esStyleSheet* sheet, const eRange& given, esCaret* caret, int keepFirst)
{
    using namespace eslinebox_delete_detail;
    // The caller's range may name the caret itself: work on a copy.
    const eRange range = given;
    esTextLine* startLine = range.GetLine1();
    esTextLine* endLine = range.GetLine2();
    if (range.IsEmpty() || !startLine || !endLine || startLine->GetParent() != this || endLine->GetParent() != this)
        return;
    if (ePos::CompreEx(range.pos1(), range.pos2()) >= 0) return;
    esUndo* undo = esObject::GetUndo();
    esTextLine* afterEnd = endLine->m_pNext;
    const bool endBreak = range.pos2().IsContainBreak() != 0;

    // The caret follows the deletion only when it stands in the stretch of lines the range
    // touches.
    esCaret* tracked = nullptr;
    const int startPos = range.pos1().Pos();
    const ePos rangeStart(startLine, startPos < 0 ? 0 : startPos, startPos < 0 ? ES_TRIM_BEFORE : ES_TRIM_NORMAL);
    if (caret && !caret->Owner())
    {
        // A caret that stands nowhere yet is the caller's way to learn where the range began.
        caret->ResetEx(rangeStart);
        tracked = caret;
    }
    else if (caret)
    {
        esTextLine* at = BoxLineOf(*caret, this);
        // The line after the range may join the survivors too: a caret there follows as well.
        bool inStretch = at && at == afterEnd;
        for (esTextLine* l = startLine; at && !inStretch && l; l = l->m_pNext)
        {
            if (l == at) inStretch = true;
            if (l == endLine || inStretch) break;
        }
        if (inStretch)
        {
            if (ePos::CompreEx(range.pos1(), *caret) <= 0 && ePos::CompreEx(*caret, range.pos2()) <= 0)
            {
                caret->ResetEx(rangeStart);
                tracked = caret;
            }
            else if (caret->Owner() == at)
                tracked = caret;
        }
    }

    esTextLine* kept = KeptLine(this, range, sheet, keepFirst);
    esParaStyle* firstStyle =
        zKindCast<esPara>(startLine) ? zKindCast<esPara>(startLine)->GetStyle(sheet) : nullptr;
    const WORD firstBreaks = firstStyle ? firstStyle->GetBreaks() : 0;

    // The parts first: deleting a line while the range walks its lines would cut the walk.
    std::vector<std::pair<eRange, int>> parts;
    range.EnumTextLineEx([&](const eRange& part, int whole) { parts.emplace_back(part, whole); });
    esTextLine* firstSurvivor = nullptr;
    esTextLine* lastSurvivor = nullptr;
    for (auto& [part, whole] : parts)
    {
        esTextLine* line = part.GetLine1();
        if (!line) continue;
        if (whole && line != kept)
        {
            if (tracked) tracked->OnDelLine(line);
            if (undo) line->SetUnDelInfo();
            line->DeleteSlef(0, 0);
            continue;
        }
        if (tracked) tracked->OnDelContent(part);
        line->DeleteContent(part, 1);
        if (line == startLine) firstSurvivor = line;
        if (line == endLine && (line != startLine || !part.pos2().IsLastPos())) lastSurvivor = line;
    }

    esTextLine* normalize = nullptr;
    if (firstSurvivor)
    {
        esTextLine* join = nullptr;
        if (lastSurvivor && lastSurvivor != firstSurvivor && lastSurvivor->m_pPrev == firstSurvivor)
            join = lastSurvivor;
        else if (!keepFirst && endBreak)
            join = firstSurvivor->m_pNext;
        if (join)
            if (esTextLine* joined = join->LinkToBackLine(sheet, tracked)) firstSurvivor = joined;
        normalize = firstSurvivor;
    }
    else if (firstStyle && zKindCast<esPara>(lastSurvivor))
    {
        // The deleted start line's page break passes to the line that now comes first.
        esPara* next = zKindCast<esPara>(lastSurvivor);
        const esParaStyle* own = next->GetStyle(sheet);
        if (own && own->GetBreaks() != firstBreaks) next->ResetBreakMark(sheet, firstBreaks, undo);
        normalize = lastSurvivor;
    }
    else
        normalize = afterEnd;
    if (esPara* para = zKindCast<esPara>(normalize)) para->NormalExams(sheet, undo);
    SetModifiedFlags(0);
}
