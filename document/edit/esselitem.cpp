// The selection item base: merging, clipping, the drop test, the enumerators and the undo record.
#include "document/edit/esselitem.h"
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/edit/escaret.h"
#include "document/edit/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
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
    // The sites and the owner are held by reference, so Apply writes straight into the item. Build
    // the keeper before the callback runs and apply it afterwards, while the item still exists.
    EndsKeeper(esLineBox* box, esSite& start, esSite& end, esObject*& owner, UINT contain)
        : m_pBox(box), m_start(start), m_end(end), m_owner(owner), m_contain(contain)
    {
        if (m_contain & ES_CONTAIN_START)
        {
            m_pStartLine = start.Owner();
            // Null means that the start line was the first of its box, and Apply then falls back
            // on GetFirst(). This neighbour is followed after the edit, so the callback must leave
            // it in the box.
            m_pBeforeStart = m_pStartLine ? m_pStartLine->m_pPrev : nullptr;
        }
        if (m_contain & ES_CONTAIN_END)
        {
            esTextLine* line = end.Owner();
            m_nEndOrder = line ? line->m_nOrder : 0;
            m_pAfterEnd = line ? line->m_pNext : nullptr;
            // The distance is counted from the line's end, so text changed in front of the end
            // site does not shift it. With length 10 and PosEx 7 this stores 4; if the line grows
            // to 12, Apply computes 12 - 4 + 1 = 9, again 3 from the end.
            m_nFromEnd = line ? line->length() - end.PosEx() + 1 : 0;
        }
    }
    EndsKeeper(const EndsKeeper&) = delete;
    EndsKeeper& operator=(const EndsKeeper&) = delete;

    void Apply()
    {
        if (m_contain & ES_CONTAIN_START)
        {
            esTextLine* line = m_pBeforeStart ? m_pBeforeStart->m_pNext : m_pBox->GetFirst();
            // Reaching the line behind the end straight away means that nothing of the edited
            // stretch is left. Clearing the owner makes IsInvalid report the item as invalid.
            if (!line || line == m_pAfterEnd)
            {
                m_owner = nullptr;
                return;
            }
            // A surviving start line keeps its index and is only normalized. An index into a
            // replaced line would mean nothing, so the item then starts at the beginning of the
            // new line.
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
            // The stored distance is used only if the last line still has the old order number. If
            // lines were added or removed, the item runs to the end of whatever line is last now.
            if (line->m_nOrder == m_nEndOrder)
            {
                const int index = line->length() - m_nFromEnd + 1;
                // An index outside 0 to length is a place before or behind the text, kept by the
                // trim mode. A stored distance of 0 gives length + 1 and so ES_TRIM_AFTER.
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
    // Apply compares this pointer but never follows it, so the callback may delete the start line.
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
} // namespace esselitem_detail

using esselitem_detail::EndsKeeper;

const WCHAR esSelItem::classid_esSelItem[] = u"esSelItem";

int esSelItem::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esSelItem::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || zObject::isKindOf(name);
}

const WCHAR* esSelItem::className() const
{
    return zObject::ID();
}

esSelItem::~esSelItem()
{
    DropValue();
}

void esSelItem::DropValue()
{
    delete m_pValue;
    m_pValue = nullptr;
}

// An item whose two sites are equal counts as invalid too, not just one without an owner or with
// its ends reversed.
int esSelItem::IsInvalid() const
{
    return !m_pOwner || ePos::CompreEx(m_site1, m_site2) >= 0 ? 1 : 0;
}

// ---------------------------------------------------------------- clipping and merging

ePos esSelItem::GetPos1(esTextLine* line) const
{
    if (m_site1.Owner() == line) return m_site1;
    return m_site1.lineIndex() < line->m_nOrder ? line->begin() : line->end();
}

ePos esSelItem::GetPos2(esTextLine* line) const
{
    if (m_site2.Owner() == line) return m_site2;
    return m_site2.lineIndex() < line->m_nOrder ? line->begin() : line->end();
}

esSelItem* esSelItem::Union(esSelItem* other)
{
    if (!other || !m_pOwner || !other->m_pOwner) return nullptr;
    // The comparisons are strict, so items that merely touch still merge: 2 to 5 joins 5 to 8,
    // while 2 to 5 and 6 to 8 give null.
    if (ePos::CompreEx(m_site1, other->m_site2) > 0 || ePos::CompreEx(m_site2, other->m_site1) < 0) return nullptr;
    const esSite start = ePos::CompreEx(other->m_site1, m_site1) < 0 ? other->m_site1 : m_site1;
    const esSite end = ePos::CompreEx(other->m_site2, m_site2) > 0 ? other->m_site2 : m_site2;
    // A merge that leaves this item's owner needs an item of the kind the common owner takes,
    // which the selector builds; until then this item stays as it was rather than hold sites
    // outside its owner.
    if (!start.IsConsistIn(m_pOwner) || !end.IsConsistIn(m_pOwner)) return this;
    m_site1 = start;
    m_site2 = end;
    return this;
}

// Returns 1 when the other item has been absorbed into this one and 0 when this item is left
// unchanged. Items of different owners are never combined.
int esSelItem::TransferIntersect(esSelItem* other)
{
    if (!other || !m_pOwner || m_pOwner != other->m_pOwner) return 0;
    const int startToEnd = ePos::CompreEx(m_site1, other->m_site2);
    if (startToEnd > 0) return 0;
    // The items touch at one point: 5 to 8 with another of 2 to 5 becomes 2 to 8.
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
    // Selecting the same range twice cancels it. This has to be tested before the widening below,
    // which would leave two equal ranges as they are.
    if (ePos::CompreEx(m_site1, other->m_site1) == 0 && ePos::CompreEx(m_site2, other->m_site2) == 0)
    {
        Invalide();
        return 1;
    }
    if (ePos::CompreEx(other->m_site1, m_site1) < 0) m_site1 = other->m_site1;
    if (ePos::CompreEx(other->m_site2, m_site2) > 0) m_site2 = other->m_site2;
    return 1;
}

int esSelItem::Adjust(const esTextLine* oldLine, esTextLine* newLine, int index, int shift)
{
    if (!newLine || !m_pOwner || newLine->GetParent() != m_pOwner) return 0;
    const int a = m_site1.Adjust(oldLine, newLine, index, shift);
    const int b = m_site2.Adjust(oldLine, newLine, index, shift);
    // Both sites were adjusted before this test; calling Adjust inside the || would skip the
    // second site whenever the first had moved.
    return a || b ? 1 : 0;
}

// The returned bits tell which ends of the item lie in the box. An end that lies elsewhere is
// replaced by the box's own begin or end, so the range never leaves the box.
UINT esSelItem::GetSelRange(esLineBox* box, eRange& range) const
{
    if (!box) return 0;
    const UINT contain = IsContainBox(box);
    if (!contain) return 0;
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
        // A text line between the box and the owner means that the box is nested in a line's
        // content, not on the owner's own level, and it then gets no range. The same goes for a
        // box that is not below the owner at all.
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
    if (!m_pOwner || !lifted.WellUpin(m_pOwner, 1)) return 1;
    esTextLine* line = lifted.Owner();
    esLineBox* box = line ? line->GetOwnBox() : nullptr;
    if (!box) return 0;
    eRange range;
    switch (GetSelRangeEx(box, range))
    {
    case 0: return 1;
    // Strict comparisons refuse a caret exactly on an end. For a selection from 3 to 7 inside one
    // box, 2 and 8 can take the drop, while 3 and 7 cannot.
    case ES_CONTAIN_START: return lifted < range.pos1() ? 1 : 0;
    case ES_CONTAIN_END: return lifted > range.pos2() ? 1 : 0;
    case ES_CONTAIN_START | ES_CONTAIN_END: return lifted < range.pos1() || lifted > range.pos2() ? 1 : 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------- enumerators

int esSelItem::EnumSelLine(const RangeFn& fn) const
{
    return EnumTextLines([&](UINT, esLineBox*, const eRange& range) { return range.EnumTextLines(fn); });
}

// For callbacks that edit the lines. Only a box holding an end needs a keeper, and it is applied
// right after the callback so that the item's sites are restored before the next box is visited.
int esSelItem::EnumSelLineEx(const RangeFn& fn)
{
    return EnumTextLines([&](UINT contain, esLineBox* box, const eRange& range) {
        if (!(contain & (ES_CONTAIN_START | ES_CONTAIN_END)) || !box) return range.EnumTextLines(fn);
        EndsKeeper keeper(box, m_site1, m_site2, m_pOwner, contain);
        const int r = range.EnumTextLines(fn);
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
    // Otherwise the range lies in a single paragraph's content, and that paragraph serves as both
    // first and last. Without one the result is 0 and the callback is not run.
    first = last = esselitem_detail::ParaAbove(line1);
    return first ? 1 : 0;
}

int esSelItem::EnumSelPara(const ParaFn& fn) const
{
    return EnumTextLines([&](UINT, esLineBox* box, const eRange& range) {
        esPara *first = nullptr, *last = nullptr;
        int inParaBox = 0;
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
        // The keeper follows lines of the box itself, so it is of use only when the paragraphs
        // handed over are those lines.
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
        // The loading branch starts with the owner id, so whoever reads the record must have taken
        // this type word from the archive already.
        ar.WriteWord(m_wType);
        ar.WriteDWord(m_pOwner ? (DWORD)m_pOwner->GetID(0) : 0);
        ar.WriteWord(m_wFlags);
        m_site1.Serialize(undo, ar);
        m_site2.Serialize(undo, ar);
        return;
    }
    m_wFlags = 0;
    const DWORD id = ar.ReadDWord();
    // Id 0 is written for a missing owner and comes back as null.
    m_pOwner = id && undo ? undo->GetAt((int)id) : nullptr;
    m_wFlags = ar.ReadWord();
    m_site1.Serialize(undo, ar);
    m_site2.Serialize(undo, ar);
    // Only the low byte of the flags outlives the record; higher bits stored with it are discarded
    // on loading.
    m_wFlags &= 0xFF;
    // The value is not part of the record, so one left from before the load would not belong to
    // the restored range.
    DropValue();
}

// ---------------------------------------------------------------- dirty area

void esSelItem::GetUpdateRect(ePos start, ePos end, esUpdateRect* rect)
{
    if (!rect) return;
    esTextLine* para1 = start.WellUptoPara(1);
    esTextLine* para2 = end.WellUptoPara(0);
    if (!para1 || !para2 || para1->GetParent() != para2->GetParent()) return;
    esParaRow* row1 = esCaret(start).GetParaRow();
    esParaRow* row2 = esCaret(end).GetParaRow();
    if (!row1 || !row2 || !row1->m_pColumn || !row2->m_pColumn) return;
    esColumn* column1 = row1->m_pColumn;
    esColumn* column2 = row2->m_pColumn;
    int ox = 0, oy = 0;
    esMainColumn* main1 = column1->OffXY(ox, oy, 1);
    const int page1 = main1 ? main1->GetPgIdx() : 0;
    if (column1 == column2)
    {
        // The rows from the start's to the end's, in the column's row order.
        zRect area = row1->m_rcRow;
        if (row1 != row2)
        {
            // The walk only goes forward from the start row, so start must not lie behind end.
            for (esBaseRow* row = row1->m_pNext; row; row = row->m_pNext)
            {
                esUpdateRect::UnionOf(area, row->m_rcRow);
                if (row == row2) break;
            }
        }
        // Row rectangles are relative to their column; the offset from OffXY has to be added
        // before they join the page's area.
        area.OffsetRect(ox, oy);
        rect->UnionRect(page1, &area);
        return;
    }
    // Across columns: the start column from the start row down, the end column down to the end
    // row.
    RECT bounds;
    column1->GetRectByPoints(&bounds, 0, 0);
    zRect first(0, row1->m_rcRow.top, bounds.right - bounds.left, column1->height());
    first.OffsetRect(ox, oy);
    rect->UnionRect(page1, &first);
    int ex = 0, ey = 0;
    esMainColumn* main2 = column2->OffXY(ex, ey, 1);
    column2->GetRectByPoints(&bounds, 0, 0);
    zRect last(0, 0, bounds.right - bounds.left, row2->m_rcRow.bottom);
    last.OffsetRect(ex, ey);
    rect->UnionRect(main2 ? main2->GetPgIdx() : 0, &last);
}
