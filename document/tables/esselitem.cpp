// The selection item base: merging, clipping, the drop test, the enumerators and the undo record.
#include "base/znocopy.h"
#include "document/tables/esselitem.h"
#include <algorithm>
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/text/escaret.h"
#include "document/text/escaret_internal.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eseqline.h"
#include "document/text/erange.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

namespace esselitem_detail
{
// Keeps the ends of an item while a callback edits a box range that holds one of them: the
// lines around each end are remembered before, and the end is found again after.
class EndsKeeper
{
public:
    // Build this before the callback runs, because Apply reads back what is recorded here. The
    // sites and the owner are held by reference, so Apply writes straight into the selection item.
    // The line before the start and the line after the end serve as anchors whose links Apply
    // follows, so both must survive the callback.
    EndsKeeper(esLineBox* box, esSite& start, esSite& end, esObject*& owner, UINT contain)
        : m_pBox(box), m_start(start), m_end(end), m_owner(owner), m_contain(contain)
    {
        if (m_contain & ES_CONTAIN_START)
        {
            m_pStartLine = start.Owner();
            // Null when the start stands on the first line of the box; Apply then begins again
            // from GetFirst.
            m_pBeforeStart = m_pStartLine ? m_pStartLine->m_pPrev : nullptr;
        }
        if (m_contain & ES_CONTAIN_END)
        {
            esTextLine* line = end.Owner();
            m_nEndOrder = line ? line->m_nOrder : 0;
            m_pAfterEnd = line ? line->m_pNext : nullptr;
            // The end is measured from the back of its line, so text added or removed in front of
            // it shifts it correctly. With length 10 and end 7 this is 4; if the line grows to 12,
            // Apply gets 12 - 4 + 1 = 9, and three positions still lie behind the end.
            m_nFromEnd = line ? line->length() - end.PosEx() + 1 : 0;
        }
    }
    Z_NO_COPY(EndsKeeper);

    void Apply()
    {
        if (m_contain & ES_CONTAIN_START)
        {
            esTextLine* line = m_pBeforeStart ? m_pBeforeStart->m_pNext : m_pBox->GetFirst();
            // No line is left between the anchors, so the selected lines are gone. Clearing the
            // owner makes IsInvalid answer 1 for the item.
            if (!line || line == m_pAfterEnd)
            {
                m_owner = nullptr;
                return;
            }
            // The remembered start line is compared by address and not read, so the callback may
            // have deleted it. A different line in its place is selected from its beginning.
            if (line == m_pStartLine) m_start.Normalize();
            else m_start = line->begin();
        }
        if (m_contain & ES_CONTAIN_END)
        {
            esTextLine* line = m_pAfterEnd ? m_pAfterEnd->m_pPrev : m_pBox->GetLast();
            if (!line || line == m_pBeforeStart)
            {
                m_owner = nullptr;
                return;
            }
            // The distance from the back is used only if the last line has the ordinal the end
            // line had. Otherwise the end goes to the end of that last line.
            if (line->m_nOrder == m_nEndOrder)
            {
                const int index = line->length() - m_nFromEnd + 1;
                // The line may now be shorter than the part kept behind the end: length 2 with a
                // distance of 4 gives -1, which is pulled up to 0.
                if (index < 0) m_end.Reset(line, 0, ES_TRIM_BEFORE);
                else if (index > line->length()) m_end.Reset(line, line->length(), ES_TRIM_AFTER);
                else m_end.Reset(line, index, ES_TRIM_NORMAL);
            }
            else m_end = line->end();
        }
    }

private:
    esLineBox* m_pBox;
    esSite& m_start;
    esSite& m_end;
    esObject*& m_owner;
    UINT m_contain;
    esTextLine* m_pStartLine = nullptr;
    esTextLine* m_pBeforeStart = nullptr;
    esTextLine* m_pAfterEnd = nullptr;
    UINT m_nEndOrder = 0;
    int m_nFromEnd = 0;
};

// The paragraph of a line: the line itself when it is one, else its nearest ancestor that is.
esPara* ParaAbove(esTextLine* line)
{
    for (esObject* o = line; o; o = o->GetParent())
        if (o->Is(ES_TYPE_PARA) && o->isKindOf(esPara::ID())) return static_cast<esPara*>(o);
    return nullptr;
}

// Row flags of a row whose break mark ends its paragraph.
const DWORD kRowParaEnd = 0x7000;

// The next paragraph row in reading order: the paragraph's own chain, then the next
// paragraphs' first rows.
esParaRow* NextRow(esParaRow* row)
{
    for (esBaseParaRow* r = row->m_pNextRow; r; r = r->m_pNextRow)
        if (r->isKindOf(esParaRow::ID())) return static_cast<esParaRow*>(r);
    for (esTextLine* l = row->GetPara() ? row->GetPara()->m_pNext : nullptr; l; l = l->m_pNext)
    {
        // The first following line that is not a paragraph ends the walk; rows behind it are not
        // reached.
        if (!l->isKindOf(esPara::ID())) return nullptr;
        for (esBaseParaRow* r = static_cast<esPara*>(l)->GetFirstRow(); r; r = r->m_pNextRow)
            if (r->isKindOf(esParaRow::ID())) return static_cast<esParaRow*>(r);
    }
    return nullptr;
}

// Whether a point (in the line's box coordinates) falls on [s, e] of an equation line.
int EqPtInSel(const esEQLine* eq, int s, int e, zPoint pt)
{
    // CharX gives offsets within the line, so the line's own position is added to both edges. The
    // whole line height counts as a hit, whatever the height of the single characters.
    const zRect r(eq->m_nX + eq->CharX(s), eq->m_nY, eq->m_nX + eq->CharX(e), eq->m_nY + eq->Height());
    return r.IsPtInRect(pt.x, pt.y);
}
} // namespace esselitem_detail

using esselitem_detail::EndsKeeper;

const WCHAR esSelItem::classid_esSelItem[] = u"esSelItem";

ZOBJECT_IDENTITY(esSelItem, zObject)

esSelItem::~esSelItem()
{
    DropValue();
}

// Also runs on loading, where a key computed from the old ends must not survive. The pointer is
// nulled so that a second call, such as the destructor's, does nothing.
void esSelItem::DropValue()
{
    delete m_pValue;
    m_pValue = nullptr;
}

int esSelItem::IsInvalid() const
{
    // Equal ends count as invalid too: a stretch from 4 to 4 is empty, one from 4 to 5 is not.
    return !m_pOwner || ePos::CompreEx(m_site1, m_site2) >= 0 ? 1 : 0;
}

// ---------------------------------------------------------------- clipping and merging

ePos esSelItem::GetPos1(esTextLine* line) const
{
    // Away from the site's own line only ordinals are compared, and these order lines within one
    // box, so line has to lie in the same box as the site.
    if (m_site1.Owner() == line) return m_site1;
    return m_site1.lineIndex() < line->m_nOrder ? line->begin() : line->end();
}

ePos esSelItem::GetPos2(esTextLine* line) const
{
    if (m_site2.Owner() == line) return m_site2;
    return m_site2.lineIndex() < line->m_nOrder ? line->begin() : line->end();
}

// With the same owner, [3, 8] and [8, 10] touch and become [3, 10], [3, 8] and [5, 12] overlap and
// become [3, 12], while [3, 8] and [9, 12] stay apart and give 0. Selecting exactly the same
// stretch again switches it off.
int esSelItem::TransferIntersect(esSelItem* other)
{
    if (!other || !m_pOwner || m_pOwner != other->m_pOwner) return 0;
    const int startToEnd = ePos::CompreEx(m_site1, other->m_site2);
    if (startToEnd > 0) return 0;
    if (startToEnd == 0)
    {
        m_site1 = other->m_site1;
        return 1;
    }
    const int endToStart = ePos::CompreEx(m_site2, other->m_site1);
    if (endToStart < 0) return 0;
    if (endToStart == 0)
    {
        m_site2 = other->m_site2;
        return 1;
    }
    if (ePos::CompreEx(m_site1, other->m_site1) == 0 && ePos::CompreEx(m_site2, other->m_site2) == 0)
    {
        // The item stays in the selector's chain and only loses its owner; 1 still tells the
        // caller that something happened.
        Invalide();
        return 1;
    }
    if (ePos::CompreEx(other->m_site1, m_site1) < 0) m_site1 = other->m_site1;
    if (ePos::CompreEx(other->m_site2, m_site2) > 0) m_site2 = other->m_site2;
    return 1;
}

int esSelItem::Adjust(const esTextLine* oldLine, esTextLine* newLine, int index, int shift)
{
    // The owner must be the direct parent of newLine, so an item owned by a table does not follow
    // a line moved inside one of its cells.
    if (!newLine || !m_pOwner || newLine->GetParent() != m_pOwner) return 0;
    const int a = m_site1.Adjust(oldLine, newLine, index, shift);
    // Both calls are made before the results are combined; joining them directly with || would
    // skip the second site whenever the first one moved.
    const int b = m_site2.Adjust(oldLine, newLine, index, shift);
    return a || b ? 1 : 0;
}

UINT esSelItem::GetSelRange(esLineBox* box, eRange& range) const
{
    if (!box) return 0;
    const UINT contain = IsContainBox(box);
    if (!contain) return 0;
    // An end that lies outside this box is replaced by the box's own beginning or end, so a box in
    // the middle of the selection yields its full range.
    const ePos a = (contain & ES_CONTAIN_START) ? ePos(m_site1) : box->begin();
    const ePos b = (contain & ES_CONTAIN_END) ? ePos(m_site2) : box->end();
    range.Reset(a, b);
    return contain;
}

UINT esSelItem::GetSelRangeEx(esLineBox* box, eRange& range) const
{
    if (!box || !m_pOwner) return 0;
    if (box != m_pOwner)
    {
        // Climbs from the box towards the owner. Meeting a text line first means the box sits
        // inside an object within the text, and running out of parents means the owner is not
        // above it; both give 0.
        esObject* o = box->GetParent();
        for (; o && o != m_pOwner; o = o->GetParent())
            if (o->isKindOf(esTextLine::ID())) return 0;
        if (!o) return 0;
    }
    return GetSelRange(box, range);
}

int esSelItem::IsDrappable(const esCaret& caret) const
{
    ePos lifted(caret);
    // Works on a copy, since the position is lifted to the owner's level. A caret that cannot be
    // lifted there lies outside the owner, so dropping is allowed.
    if (!m_pOwner || !lifted.WellUpin(m_pOwner, 1)) return 1;
    esTextLine* line = lifted.Owner();
    esLineBox* box = line ? line->GetOwnBox() : nullptr;
    if (!box) return 0;
    eRange range;
    switch (GetSelRangeEx(box, range))
    {
    case 0: return 1;
    // The comparisons are strict, so a drop exactly on an edge is refused: with 4 to 9 selected in
    // one box, 3 and 10 are accepted, 4 and 9 are not.
    case ES_CONTAIN_START: return lifted < range.pos1() ? 1 : 0;
    case ES_CONTAIN_END: return lifted > range.pos2() ? 1 : 0;
    case ES_CONTAIN_START | ES_CONTAIN_END: return lifted < range.pos1() || lifted > range.pos2() ? 1 : 0;
    default: return 0;
    }
}

int esSelItem::IsDraggable(const esCaret& caret, const zPoint& pt, int page) const
{
    ePos lifted(caret);
    // The answer here is the reverse of IsDrappable's: a caret outside the owner cannot start a
    // drag.
    if (!m_pOwner || !lifted.WellUpin(m_pOwner, 1)) return 0;
    esTextLine* line = lifted.Owner();
    esLineBox* box = line ? line->GetOwnBox() : nullptr;
    if (!box) return 0;
    eRange range;
    const int contain = GetSelRangeEx(box, range);
    if (!contain) return 0;
    int local = 0;
    if (esTopTable* top = esCaret(lifted).GetTopTable())
    {
        local = top->GetLocalPage(page);
        // The page under the point does not belong to this page table, so nothing of the selection
        // can be hit there.
        if (local == -1) return 0;
    }
    // A selection of cells drags by the cell under the point.
    if (m_pOwner->isKindOf(esTable::ID()))
    {
        auto* table = static_cast<esTable*>(m_pOwner);
        // A data table goes by its cells in every case, another table only when the box is wholly
        // selected and the table is in table mode. Otherwise the text test below decides.
        if (table->isKindOf(esDataTable::ID()) || (contain == ES_CONTAIN_WHOLE && table->IsTableMode()))
            return box->isKindOf(esCell::ID()) && static_cast<esCell*>(box)->PtInCell(pt, local) ? 1 : 0;
    }
    const ePos a = range.pos1(), b = range.pos2();
    if (!a.Owner() || !b.Owner() || a.Owner()->GetParent() != b.Owner()->GetParent()) return 0;
    // Both edges count as inside here, unlike in the drop test.
    if (lifted < a || lifted > b) return 0;
    // Cuts the selection down to the caret's line: a selection that begins or ends on another line
    // runs from or to the edge of this one.
    const ePos s = a.Owner() == line ? a : lifted.Begin();
    const ePos e = b.Owner() == line ? b : lifted.End();
    if (line->Is(ES_TYPE_PARA) && line->isKindOf(esPara::ID()))
    {
        esParaRow* row = escaret_detail::RowOf(lifted);
        return row ? row->PtInSel(s, e, pt, local) : 0;
    }
    if (line->Is(ES_TYPE_EQLINE) && line->isKindOf(esEQLine::ID()))
        return esselitem_detail::EqPtInSel(static_cast<esEQLine*>(line), s.Pos(), e.Pos(), pt);
    return 0;
}

// The ends are passed by value because they are lifted to paragraph level here. Nothing is added
// unless both land in paragraphs of the same parent and both rows have a column.
void esSelItem::GetUpdateRect(ePos start, ePos end, esUpdateRect* rect)
{
    if (!rect) return;
    esTextLine* l1 = start.WellUptoPara(1);
    esTextLine* l2 = end.WellUptoPara(0);
    if (!l1 || !l2 || !l1->isKindOf(esPara::ID()) || !l2->isKindOf(esPara::ID()) || l1->GetParent() != l2->GetParent())
        return;
    esParaRow* r1 = escaret_detail::RowOf(start);
    esParaRow* r2 = escaret_detail::RowOf(end);
    esColumn* c1 = r1 ? r1->m_pColumn : nullptr;
    esColumn* c2 = r2 ? r2->m_pColumn : nullptr;
    if (!c1 || !c2) return;
    int ox = 0, oy = 0;
    // The offset moves rectangles from column to page coordinates, and the main column tells the
    // page they belong to.
    esMainColumn* main = c1->OffXY(ox, oy, 1);
    const int page = main ? main->GetPgIdx() : 0;
    if (c1 == c2)
    {
        zRect rc;
        if (r1 == r2)
            rc = r1->GetRect(eRange(start, end));
        else
        {
            rc = r1->GetRect(eRange(r1->pos1(1), r1->pos2(1)));
            for (esParaRow* row = esselitem_detail::NextRow(r1); row; row = esselitem_detail::NextRow(row))
            {
                rc.Union(row->GetRect(eRange(row->pos1(1), row->pos2(1))));
                // The break mark's rectangle comes from the column and is joined in separately
                // from the row's own rectangle.
                if ((row->m_dwFlags & esselitem_detail::kRowParaEnd) && row->m_pColumn)
                {
                    RECT br;
                    row->m_pColumn->GetBreakRect(&br);
                    rc.Union(br);
                }
                // Tested after the union, so that the last row is included.
                if (row == r2) break;
            }
            rc.right += esDrawInfo::m_break_width;
        }
        rc.OffsetRect(ox, oy);
        rect->UnionRect(page, &rc);
        return;
    }
    // Across columns the area is coarser: the first column from the start row's top to its bottom
    // edge, each visible column between in full, and the last from its top to the end row's
    // bottom.
    zRect first(0, r1->m_rcRow.top, c1->m_rcColumn.Width(), c1->m_rcColumn.Height());
    first.OffsetRect(ox, oy);
    rect->UnionRect(page, &first);
    for (esColumn* c = c1->m_pNext; c; c = c->m_pNext)
    {
        if (c->IsVisible())
        {
            zRect rc(0, 0, c->m_rcColumn.Width(), c == c2 ? r2->m_rcRow.bottom : c->m_rcColumn.Height());
            int x = 0, y = 0;
            // Each column asks for its own offset and page, as the chain may run on to another
            // page.
            esMainColumn* m = c->OffXY(x, y, 1);
            rc.OffsetRect(x, y);
            rect->UnionRect(m ? m->GetPgIdx() : 0, &rc);
        }
        // Stands outside the visibility test, so the walk also stops at an end column that is
        // hidden.
        if (c == c2) break;
    }
}

// ---------------------------------------------------------------- enumerators

int esSelItem::EnumSelLine(const RangeFn& fn) const
{
    return EnumTextLines([&](UINT, esLineBox*, const eRange& range) { return range.EnumTextLines(fn); });
}

int esSelItem::EnumSelLineEx(const RangeFn& fn)
{
    return EnumTextLines([&](UINT contain, esLineBox* box, const eRange& range) {
        if (!(contain & (ES_CONTAIN_START | ES_CONTAIN_END)) || !box) return range.EnumTextLines(fn);
        // The keeper is needed only for a box that holds an end of the item; edits in other boxes
        // do not touch the sites.
        EndsKeeper keeper(box, m_site1, m_site2, m_pOwner, contain);
        const int r = range.EnumTextLines(fn);
        // Runs before the result is returned, so the ends are restored even when fn stops the
        // enumeration.
        keeper.Apply();
        return r;
    });
}

int esSelItem::ParasOf(esLineBox* box, const eRange& range, esPara*& first, esPara*& last, int& inParaBox)
{
    esTextLine* line1 = range.GetLine1();
    esTextLine* line2 = range.GetLine2();
    inParaBox = 0;
    if (!line1) return 0;
    // A box of paragraphs hands over its first and last paragraph of the range.
    if (box && line1->GetParent() == box && line1->Is(ES_TYPE_PARA) && line1->isKindOf(esPara::ID()) && line2 &&
        line2->Is(ES_TYPE_PARA) && line2->isKindOf(esPara::ID()))
    {
        first = static_cast<esPara*>(line1);
        last = static_cast<esPara*>(line2);
        inParaBox = 1;
        return 1;
    }
    // The range lies inside an object, so its surrounding paragraph is handed over as both first
    // and last. inParaBox stays 0, which tells EnumSelParaEx that the box's lines are not the
    // paragraphs fn receives.
    first = last = esselitem_detail::ParaAbove(line1);
    return first ? 1 : 0;
}

int esSelItem::EnumSelPara(const ParaFn& fn) const
{
    return EnumTextLines([&](UINT, esLineBox* box, const eRange& range) {
        esPara *first = nullptr, *last = nullptr;
        int inParaBox = 0;
        // Zero skips this box and lets the enumeration go on.
        if (!ParasOf(box, range, first, last, inParaBox)) return 0;
        return fn(first, last);
    });
}

int esSelItem::EnumSelParaEx(const ParaFn& fn)
{
    return EnumTextLines([&](UINT contain, esLineBox* box, const eRange& range) {
        esPara *first = nullptr, *last = nullptr;
        int inParaBox = 0;
        if (!ParasOf(box, range, first, last, inParaBox)) return 0;
        // Without paragraphs directly in the box, the keeper's line anchors would not match what
        // fn edits, so it is left out.
        if (!inParaBox || !(contain & (ES_CONTAIN_START | ES_CONTAIN_END))) return fn(first, last);
        EndsKeeper keeper(box, m_site1, m_site2, m_pOwner, contain);
        const int r = fn(first, last);
        keeper.Apply();
        return r;
    });
}

// ---------------------------------------------------------------- undo record

void esSelItem::Serialize(esUndo* undo, zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wType);
        // Identifier 0 stands for no owner, and loading turns it back into null.
        ar.WriteDWord(m_pOwner ? (DWORD)m_pOwner->GetID(0) : 0);
        ar.WriteWord(m_wFlags);
        m_site1.Serialize(undo, ar);
        m_site2.Serialize(undo, ar);
        return;
    }
    m_wFlags = 0;
    const DWORD id = ar.ReadDWord();
    // Without an undo history the owner stays null, which leaves the item invalid.
    m_pOwner = id && undo ? undo->GetAt((int)id) : nullptr;
    m_wFlags = ar.ReadWord();
    m_site1.Serialize(undo, ar);
    m_site2.Serialize(undo, ar);
    // Only the low byte survives: 0x184 becomes 0x84, so the row mode and checked bits stay while
    // the full-cell bit goes.
    m_wFlags &= 0xFF;
    DropValue();
}
