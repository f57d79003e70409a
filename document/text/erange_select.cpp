// Selecting all text of a format: the runs of a range whose characters match a style selector.
#include <memory>
#include "document/text/estextselector.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
// The run being collected: open while it has a start line.
struct StyleRun
{
    esTextLine* startLine = nullptr;
    int start = 0;
    esTextLine* endLine = nullptr;
    int end = 0;

    // Hands the finished run to the selector as one range. The stored end is inclusive, so a run
    // over characters 3 to 7 becomes the positions 3 to 8. Without an open run it does nothing, so
    // callers may close at any boundary without testing first.
    void Close(esTextSelector* sel)
    {
        if (!startLine) return;
        sel->AddRange(std::make_unique<eRange>(ePos(startLine, start, ES_TRIM_NORMAL),
                                               ePos(endLine, end + 1, ES_TRIM_NORMAL)));
        startLine = endLine = nullptr;
    }
    // Only the first match fixes the start; later ones move the end alone, possibly on another
    // line, so neutral characters between two matches fall inside the range.
    void Extend(esTextLine* line, int i)
    {
        if (!startLine)
        {
            startLine = line;
            start = i;
        }
        endLine = line;
        end = i;
    }
};

// A value of -1 accepts anything. The genre counts only together with a position class, because a
// class of -1 returns before the genre is compared.
bool StyleParaPasses(esTextSelector* sel, const esPara* para)
{
    const ESCOMPOS& c = para->GetCompos();
    if (sel->GetLevel() != -1 && sel->GetLevel() != c.level()) return false;
    if (sel->GetPositionClass() == -1) return true;
    if (sel->GetPositionClass() != c.position()) return false;
    return sel->GetGenre() == -1 || sel->GetGenre() == c.genre();
}

// Re-enters SelTextByStyle on the box's whole content. That call has its own StyleRun, so a run
// never crosses the border of a box.
void SelectStyleInBox(esLineBox* box, esTextSelector* sel, int closeAtLineEnd)
{
    if (box && box->GetFirst()) eRange(box).SelTextByStyle(sel, closeAtLineEnd);
}

void ScanStyleLine(esTextLine* line, int from, int to, int closing, esTextSelector* sel, int closeAtLineEnd,
                   StyleRun& run)
{
    if (line->isKindOf(esPara::ID()))
    {
        const esPara* para = static_cast<const esPara*>(line);
        if (!StyleParaPasses(sel, para))
        {
            // A rejected paragraph ends the run, so matching text before and after it is not
            // joined into one range.
            run.Close(sel);
            return;
        }
        if (para->GetBullet()) run.Close(sel);
    }
    // Callers pass -1 and length() + 1 for a whole line, which clamp here to 0 and length().
    if (from < 0) from = 0;
    if (to > line->length()) to = line->length();
    for (int i = from; i < to; i++)
    {
        const WCHAR c = line->GetAt(i);
        bool match = false;
        esChrObj* breaker = nullptr;
        if (c >= 32)
            match = sel->IsMatchedFont(line->GetFontAt(i)) != 0;
        else if (c == ES_CHR_OBJECT)
        {
            esChrObj* obj = line->GetChrObj(i);
            if (obj && obj->isKindOf(esCharEx::ID()) && !obj->isKindOf(esChoice::ID()))
                match = sel->IsMatchedFont(static_cast<esCharEx*>(obj)->GetFont()) != 0;
            // An unmatched object ends the run below and may then have its own boxes searched.
            if (!match) breaker = obj;
        }
        else if (c == ES_CHR_TABLE_ANCHOR)
        {
            // Closing before the cells are scanned adds the text ahead of the table first, which
            // keeps the ranges in reading order.
            run.Close(sel);
            esDataTable* table = line->GetTable(i);
            if (table)
                for (esCell* cell = table->GetFirstCell(); cell; cell = cell->m_pNext)
                    SelectStyleInBox(cell, sel, closeAtLineEnd);
            continue;
        }
        else
        {
            // Tabs, breaks and marks are neutral, except inside a run: an unmatched tab and a
            // line break (unless breaks may be crossed) end it.
            if (!run.startLine || c < 9) continue;
            // A matching tab does not extend the run itself. With matches at 3 and 5 and a tab at
            // 4 the range covers all three; with nothing after the tab it ends at 4.
            if (c == 9 && sel->IsMatchedFont(line->GetFontAt(i))) continue;
            if (c == 10 && (sel->GetFlags() & esTextSelector::TS_ACROSS_BREAKS)) continue;
            if (c != 9 && c != 10) continue;
        }
        if (match)
        {
            run.Extend(line, i);
            continue;
        }
        run.Close(sel);
        if (breaker && breaker->isKindOf(esTextItem::ID()))
            static_cast<esTextItem*>(breaker)->EnumEditableBox(
                dynamic_cast<esStyleSheet*>(sel->GetSheet()),
                [sel, closeAtLineEnd](esEquBox* box) { SelectStyleInBox(box, sel, closeAtLineEnd); });
    }
    if (closing) run.Close(sel);
}
} // namespace

void eRange::SelTextByStyle(esTextSelector* sel, int closeAtLineEnd) const
{
    esTextLine* first = GetLine1();
    esTextLine* last = GetLine2();
    if (!sel || !first || !last) return;
    StyleRun run;
    if (first == last)
    {
        ScanStyleLine(first, m_pos1.PosEx(), m_pos2.PosEx(), 1, sel, closeAtLineEnd, run);
        return;
    }
    // With closeAtLineEnd zero the run stays open into the next line. The last line passes 1
    // instead, so no run is left uncollected.
    ScanStyleLine(first, m_pos1.PosEx(), first->length() + 1, closeAtLineEnd, sel, closeAtLineEnd, run);
    for (esTextLine* line = first->m_pNext; line && line != last; line = line->m_pNext)
        ScanStyleLine(line, -1, line->length() + 1, closeAtLineEnd, sel, closeAtLineEnd, run);
    ScanStyleLine(last, -1, m_pos2.PosEx(), 1, sel, closeAtLineEnd, run);
}
