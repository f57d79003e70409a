// The caret: setting and following positions, the arrow keys over the rows, placement on the row.
#include "document/text/escaret.h"
#include <algorithm>
#include <cstdlib>
#include "base/zarchive.h"
#include "document/doc/esdocpage.h"
#include "document/text/escaret_internal.h"
#include "document/text/estextsink.h"
#include "document/layout/esupdaterect.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/estable.h"
#include "document/text/eschrobj.h"
#include "document/text/eseqline.h"
#include "document/text/erange.h"
#include "document/text/estextline.h"

namespace escaret_detail
{
// InRow receives the whole position, whereas RowHolding tests the bare index. Rows of other kinds
// in the chain are passed over, and the first match wins.
esParaRow* RowOf(const ePos& pos)
{
    const esTextLine* line = pos.Owner();
    if (!line || !line->isKindOf(esPara::ID()) || line->IsModified()) return nullptr;
    for (esBaseParaRow* r = static_cast<const esPara*>(line)->GetFirstRow(); r; r = r->m_pNextRow)
        if (r->isKindOf(esParaRow::ID()) && static_cast<esParaRow*>(r)->InRow(pos)) return static_cast<esParaRow*>(r);
    return nullptr;
}

esTopTable* TopTableOf(esDocPage* page)
{
    return page && page->isKindOf(esTextPage::ID()) ? static_cast<esTextPage*>(page)->GetTopTable() : nullptr;
}

// The first laid-out row of the paragraph whose index range holds index, or null.
esParaRow* RowHolding(const esPara* para, int index)
{
    for (esBaseParaRow* r = para->GetFirstRow(); r; r = r->m_pNextRow)
        if (r->isKindOf(esParaRow::ID()) && static_cast<esParaRow*>(r)->IsContain(index))
            return static_cast<esParaRow*>(r);
    return nullptr;
}

// The rectangle of the character at pos: on its paragraph row in page coordinates (the row's
// column climbed to its main column), or on an equation line in its box's coordinates; empty
// while the layout is stale or unknown. The main column of a paragraph row, else null.
esMainColumn* CharRect(const ePos& pos, RECT& rc)
{
    // Cleared before any test, so every early return leaves an empty rectangle. UpdateXY and
    // HitestTextObj read it without checking the result first.
    rc = RECT{0, 0, 0, 0};
    const esTextLine* line = pos.Owner();
    if (!line || line->IsModified()) return nullptr;
    const int i = pos.Pos();
    if (line->Is(ES_TYPE_PARA) && line->isKindOf(esPara::ID()))
    {
        esParaRow* row = RowOf(pos);
        if (!row) return nullptr;
        return row->GetChrRect(pos, &rc);
    }
    if (line->Is(ES_TYPE_EQLINE) && line->isKindOf(esEQLine::ID()))
    {
        const esEQLine* eq = static_cast<const esEQLine*>(line);
        rc.left = eq->m_nX + eq->CharX(i);
        // The width is the distance to the next character's x: CharX 300 and 380 with m_nX 1000
        // give 1300 to 1380. At the end of the line there is no next character, so the width is 0.
        rc.right = rc.left + (i < eq->length() ? eq->CharX(i + 1) - eq->CharX(i) : 0);
        rc.top = eq->m_nY;
        rc.bottom = eq->m_nY + eq->Height();
    }
    // An equation line also arrives here, with its rectangle filled in. A null result therefore
    // means that there is no main column, not that the rectangle is empty.
    return nullptr;
}
} // namespace escaret_detail

using escaret_detail::RowHolding;

// ---------------------------------------------------------------- setting the position

void esCaret::Notify()
{
    if (esTextSink* ui = esSinkOf(m_pTUI)) ui->OwnerChanged(0);
}

esCaret& esCaret::operator=(const esCaret& other)
{
    if (this == &other) return *this;
    // The place is copied before the position so that the controller, told last, already finds the
    // new x, y and size. The remembered x is left alone, although the copy constructor takes it
    // over.
    m_nX = other.m_nX;
    m_nY = other.m_nY;
    m_size = other.m_size;
    if (Reset(other)) Notify();
    return *this;
}

esCaret& esCaret::operator=(const ePos& other)
{
    if (Reset(other)) Notify();
    return *this;
}

int esCaret::ResetEx(esTextLine* line, int index)
{
    if (!line) return Store(nullptr, 0, ES_TRIM_NORMAL);
    if (index < 0) return Reset(line, 0, ES_TRIM_BEFORE);
    // An index equal to the length does not count as beyond it: on a line of 5 characters, 5 keeps
    // the normal trim while 6 becomes (5, after).
    if (index > line->length()) return Reset(line, line->length(), ES_TRIM_AFTER);
    return Reset(line, index, ES_TRIM_NORMAL);
}

int esCaret::ResetEx(const ePos& pos)
{
    if (Reset(pos)) Notify();
    return 0;
}

void esCaret::Preset(esTextLine* line, int index, eTrim trim)
{
    if (!line)
    {
        Store(nullptr, 0, ES_TRIM_NORMAL);
        return;
    }
    // There is no upper check here: an index past the text goes to Store as given. Callers that
    // need it bounded use Reset or NormalPos.
    Store(line, index < 0 ? line->length() : index, trim);
}

void esCaret::NormalPos()
{
    // The comparison is on the stored value, not on the index: for a length of 5 the limit is 12,
    // so 12 stays and 13 is pulled back to the end. Both sides are widened so that doubling the
    // length cannot overflow.
    if (!m_pLine) Store(nullptr, 0, ES_TRIM_NORMAL);
    else if ((INT64)m_nValue > 2 * (INT64)m_pLine->length() + 2) Store(m_pLine, m_pLine->length(), ES_TRIM_NORMAL);
}

int esCaret::OffsetPos(int n)
{
    if (!Offset(n)) return 0;
    Notify();
    return 1;
}

void esCaret::Serialize(zArchive& ar, esUndo* undo)
{
    if (ar.IsStoring())
    {
        Write(ar);
        return;
    }
    Read(ar, undo);
    // Outside data: the index is bounded by the line found.
    if (m_pLine) Reset(*this);
}

// ---------------------------------------------------------------- following edits

int esCaret::OnDelLine(esTextLine* line)
{
    if (!line || !IsConsistIn(line)) return 0;
    // The neighbours are read from the line itself, so this has to run while the line is still
    // linked into its list.
    if (line->m_pNext) Preset(line->m_pNext, 0, ES_TRIM_BEFORE);
    else if (line->m_pPrev) Preset(line->m_pPrev, line->m_pPrev->length(), ES_TRIM_AFTER);
    else Preset(nullptr, 0, ES_TRIM_NORMAL);
    return 1;
}

int esCaret::OnInsert(esTextLine* line, int at, int count)
{
    if (!line || !IsConsistIn(line)) return 0;
    if (m_pLine == line)
    {
        const int c = PosEx();
        // With the caret at 5, inserting 2 characters at 3 or at 5 moves it to 7; inserting at 6
        // leaves it. A caret deeper inside an object of the line is not touched, because its own
        // line did not shift, yet the answer is still 1.
        if (c >= at) Preset(line, c + count, ES_TRIM_NORMAL);
    }
    return 1;
}

int esCaret::OnDelObject(esChrObj* obj)
{
    if (!obj || !IsConsistIn(obj)) return 0;
    // The parent and the object's index are both needed for the new place, so call this before the
    // object is detached.
    esObject* parent = obj->GetParent();
    if (parent && parent->isKindOf(esTextLine::ID())) Preset(static_cast<esTextLine*>(parent), obj->Pos(), ES_TRIM_NORMAL);
    else Preset(nullptr, 0, ES_TRIM_NORMAL);
    return 1;
}

void esCaret::on_del_content(esTextLine* line, int a, int b)
{
    if (m_pLine == line)
    {
        const int c = PosEx();
        // Deleting [3, 7) takes a caret at 9 to 5 and one at 5 or 7 to 3; a caret at 3 or before
        // stays, trim included. The lower bounds keep a negative index from reaching Preset, which
        // would read it as the end of the line.
        if (c > b) Preset(line, std::max(c - (b - a), 0), ES_TRIM_NORMAL);
        else if (c > a) Preset(line, std::max(a, 0), ES_TRIM_NORMAL);
        else if (a < 0) Preset(line, 0, ES_TRIM_NORMAL);
        return;
    }
    // Deeper: the caret stands in an object of the line; it goes with the object when the object
    // lies in the deleted range.
    ePos lifted(*this);
    // The climb is done on a copy, so the caret keeps its inner position when its object survives.
    if (!lifted.WellUpin(line, 1) || lifted.Owner() != line) return;
    const int i = lifted.Pos();
    // The range is half open: an object at b survives. The caret then needs no shift, as its index
    // counts within the inner line.
    if (i >= a && i < b) Preset(line, a, ES_TRIM_NORMAL);
}

int esCaret::OnDelContent(esTextLine* line, int at, int count)
{
    if (!line || !IsConsistIn(line)) return 0;
    on_del_content(line, at, at + count);
    return 1;
}

int esCaret::OnDelContent(const eRange& range)
{
    esTextLine* line = range.GetLine1();
    if (!line || line != range.GetLine2() || !IsConsistIn(line)) return 0;
    const int a = range.pos1().PosEx(), b = range.pos2().Pos();
    // An empty or reversed stretch leaves the caret where it is, but the line still concerns it,
    // so the answer stays 1.
    if (a < b) on_del_content(line, a, b);
    return 1;
}

int esCaret::OnBreaked(esTextLine* line)
{
    if (!line || !IsConsistIn(line)) return 0;
    esTextLine* next = line->m_pNext;
    // A caret inside an object keeps its own line, which the split does not cut, so only a caret
    // directly on the line is moved.
    if (!next || m_pLine != line) return 1;
    // The raw index: the line is already cut, so the clamped index would lose the tail's part.
    const INT64 index = RawIndex();
    // If the line was cut to 4 characters, a raw index of 6 becomes 2 on the next line. An index
    // of exactly 4 goes to the next line's start rather than staying at the end of the cut line.
    if (index >= line->length())
        Preset(next, (int)std::min<INT64>(index - line->length(), next->length()), ES_TRIM_NORMAL);
    return 1;
}

// ---------------------------------------------------------------- queries

esTextLine* esCaret::GetSubLine(esObject* obj) const
{
    if (!m_pLine || obj == m_pLine) return nullptr;
    esTextLine* outer = m_pLine;
    for (esObject* o = m_pLine->GetParent(); o; o = o->GetParent())
    {
        // obj is tested before the step below can record it, so when obj is itself a text line the
        // answer is the line just beneath it.
        if (o == obj) return outer;
        if (o->isKindOf(esTextLine::ID())) outer = static_cast<esTextLine*>(o);
    }
    return nullptr;
}

esPara* esCaret::InParaLine() const
{
    return m_pLine && m_pLine->isKindOf(esPara::ID()) ? static_cast<esPara*>(m_pLine) : nullptr;
}

esTopTable* esCaret::GetTopTable() const
{
    for (esObject* o = m_pLine ? m_pLine->GetParent() : nullptr; o; o = o->GetParent())
    {
        // Tables without the main bit are climbed past. The first one that has it settles the
        // answer, even when it is not a page's body table.
        if (!o->isKindOf(esTable::ID()) || !(o->type() & ES_TYPE_MAINBIT)) continue;
        return o->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(o) : nullptr;
    }
    return nullptr;
}

esParaRow* esCaret::GetParaRow() const
{
    // A caret without a line also takes this path; RowOf answers null for it.
    if (!m_pLine || m_pLine->Is(ES_TYPE_PARA)) return escaret_detail::RowOf(*this);
    // Inside a formula: the row of the paragraph that holds it.
    ePos lifted(*this);
    if (!lifted.WellUptoPara(1)) return nullptr;
    return escaret_detail::RowOf(lifted);
}

UINT esCaret::GetLineNumber() const
{
    if (!m_pLine) return 0;
    if (!m_pLine->Is(ES_TYPE_PARA)) return m_pLine->m_nOrder;
    esParaRow* row = GetParaRow();
    return row ? row->GetLineNumber() : 0;
}

// points must have room for four entries. They form an upright line without width, each end given
// twice; the caret's cx plays no part.
int esCaret::GetSize(esTextUI*, zPoint origin, POINT* points, int thin) const
{
    if (!m_pLine || !points) return 0;
    const LONG x = origin.x + m_nX;
    LONG top = origin.y + m_nY;
    LONG bottom = top + m_size.cy;
    if (!thin)
    {
        // The thick form grows at both ends: a caret from 1200 to 1600 is drawn from 1100 to 1700.
        top -= 100;
        bottom += 100;
    }
    points[0] = POINT{x, top};
    points[1] = POINT{x, top};
    points[2] = POINT{x, bottom};
    points[3] = POINT{x, bottom};
    return thin ? 2 : 1;
}

// ---------------------------------------------------------------- moving and placing

int esCaret::CaretMove(UINT key, int x)
{
    if (!m_pLine || m_pLine->type() == 0) return 0;
    if (key == ES_VK_LEFT || key == ES_VK_RIGHT)
    {
        // The line's own step: through its text and templates, on to the next visible line.
        const ePos before(*this);
        // The line moves this caret directly through the last argument, so success is judged by
        // comparing with the position saved before.
        m_pLine->CaretMove((int)key, 0, this);
        return ePos::CompreEx(before, *this) != 0 ? 1 : 0;
    }
    // The target is collected in a separate caret. When no row is found it has no line, and this
    // caret stays where it was.
    esCaret fresh;
    CaretVertMove(x, &fresh, key);
    esTextLine* line = fresh.Owner();
    if (!line) return 0;
    if (fresh.Pos() >= line->length()) fresh.Reset(line, -1, ES_TRIM_NORMAL);
    // Only the position is taken over. x, y and size still describe the old place until UpdateXY
    // runs.
    return Reset(fresh);
}

void esCaret::CaretVertMove(int x, esCaret* result, UINT key)
{
    if (!m_pLine || !result) return;
    const int up = key == ES_VK_UP;
    if (m_pLine->Is(ES_TYPE_EQLINE))
    {
        esEQLine* eq = static_cast<esEQLine*>(m_pLine);
        // The search starts from the edge in the direction of travel: with y 500 and height 300,
        // down starts at 800 and up at 500.
        const int y = m_nY + (key == ES_VK_DOWN ? m_size.cy : 0);
        // The equation line gets the first try, in coordinates relative to its own origin. Only if
        // it finds nothing, and the formula sits in a laid-out column, does the move go on to the
        // paragraph's rows.
        if (eq->CaretVertMove(zPoint(x - eq->m_nX, y - eq->m_nY), result, key) || !GetMainColumn()) return;
    }
    // The row of the paragraph around the caret and its column, which finds the row above or
    // below (across cells, columns and boxes).
    esParaRow* row = GetParaRow();
    if (!row || !row->m_pColumn) return;
    int ox = 0, oy = 0;
    row->m_pColumn->OffXY(ox, oy, 1);
    // The row rectangle is already in column coordinates, so only the page x needs the column
    // offset removed: x 5000 with an offset of 1200 becomes 3800.
    const zPoint pt(x - ox, up ? row->m_rcRow.top : row->m_rcRow.bottom);
    row->m_pColumn->CaretVertMove(pt, row, result, key);
}

esMainColumn* esCaret::GetMainColumn() const
{
    esParaRow* row = GetParaRow();
    return row && row->m_pColumn ? row->m_pColumn->GetMainColumn() : nullptr;
}

int esCaret::GetEquBoxRect(esUpdateRect* rect) const
{
    if (!m_pLine || !rect) return 0;
    // Done before the line test, so the page offset is set even when the answer is 0.
    rect->SetPageOffsetOf(GetTopTable());
    if (!m_pLine->Is(ES_TYPE_EQLINE) || !m_pLine->isKindOf(esEQLine::ID())) return 0;
    const esEQLine* eq = static_cast<const esEQLine*>(m_pLine);
    // The offset of the first character is taken off the left edge: with m_nX 1000, CharX(0) 40
    // and width 600 the rectangle runs from 960 to 1560.
    const int a = eq->CharX(0);
    RECT rc{eq->m_nX - a, eq->m_nY, eq->m_nX - a + eq->m_nWidth, eq->m_nY + eq->Height()};
    esMainColumn* main = GetMainColumn();
    rect->UnionRect(main ? main->GetPgIdx() : 0, &rc);
    return 1;
}

int esCaret::UpdateXY(int erase)
{
    if (!m_pLine || m_pLine->IsModified()) return 0;
    if (esTextSink* ui = esSinkOf(m_pTUI))
    {
        // Both staleness checks come before CaretPlaced and any change to the fields, so a refused
        // call leaves the old place intact.
        if (ui->GetBoundOwner() && ui->GetBoundOwner()->IsModified()) return 0;
        if (erase) ui->CaretPlaced();
        // The caret is placed on the column as it is shown: aligned rows, stretched answer
        // space. Editing holds the document for writing, so the column may prepare itself here.
        esParaRow* row = GetParaRow();
        esStyleSheet* sheet = m_pLine->GetStyleSheet();
        // This has to come before CharRect below, which reads the geometry of the same row.
        if (row && row->m_pColumn && !row->m_pColumn->IsPrepared() && sheet) row->m_pColumn->OnPreshow(sheet);
    }
    if (m_pLine->IsInvisiable(1))
    {
        // Text that is not shown has no rectangle to use, so the caret gets a fixed place. Its
        // height stays as it was, and the call counts as successful.
        m_nX = m_nY = 100;
        m_size.cx = 100;
        return 1;
    }
    RECT rc;
    esMainColumn* main = escaret_detail::CharRect(*this, rc);
    // If CharRect finds no row, the rectangle is empty: the caret lands at 0, 0 with height 0 and
    // the call still answers 1.
    m_nX = rc.left;
    m_nY = rc.top;
    m_size.cy = std::labs(rc.bottom - rc.top);
    // A caret in a hidden column (text that continues beyond the last shown one) stands at the
    // end of the column before it.
    if (main && !main->IsVisible() && main->m_pPrev)
    {
        m_nX = main->m_pPrev->m_rcColumn.right;
        m_nY = main->m_pPrev->m_rcColumn.bottom;
        m_size.cy = 400;
    }
    m_size.cx = 100;
    return 1;
}

esChrObj* esCaret::HitestTextObj(zPoint pt, esStyleSheet* sheet) const
{
    if (!m_pLine) return nullptr;
    int from = 0, to = m_pLine->length();
    if (m_pLine->Is(ES_TYPE_PARA))
    {
        esParaRow* row = GetParaRow();
        if (!row) return nullptr;
        // In a paragraph only the caret's own row is searched; on any other line the whole text
        // is. The row's end is also held to the line's length, so GetAt stays within the text.
        from = row->m_nFirst;
        to = std::min(row->m_nEnd, m_pLine->length());
    }
    for (int i = from; i < to; i++)
    {
        const WCHAR c = m_pLine->GetAt(i);
        if (c != ES_CHR_OBJECT && c != ES_CHR_NOTE) continue;
        esChrObj* obj = m_pLine->GetChrObj(i);
        if (!obj || !obj->IsClickable(sheet)) continue;
        RECT rc;
        escaret_detail::CharRect(ePos(m_pLine, i, ES_TRIM_NORMAL), rc);
        // Right and bottom edges are excluded, so a point on the border of two neighbours hits
        // just one of them, and an empty rectangle is never hit.
        if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom) return obj;
    }
    return nullptr;
}

void esCaret::AdjustForInsertPos()
{
    esPara* para = InParaLine();
    esParaRow* row = GetParaRow();
    const tag_ZABC* rec = para ? para->GetChrPositions() : nullptr;
    if (!row || !rec) return;
    int i = Pos();
    const int n = para->length(), e = row->m_nEnd;
    if (i > 0)
    {
        // At the end of a row with more text after it, the caret steps back in front of a tab
        // without width: row end 12 and such a tab at 11 give 11. Otherwise the loop at the end
        // steps forward over such tabs, no further than the row's end.
        if (i == e && e < n && para->GetAt(i - 1) == 9 && rec[i - 1].Width() == 0)
        {
            Preset(para, i - 1, ES_TRIM_NORMAL);
            return;
        }
    }
    else if (n > 0 && para->IsTable(0))
    {
        Preset(para, 1, ES_TRIM_NORMAL);
        return;
    }
    while (i < e && para->GetAt(i) == 9 && rec[i].Width() == 0) Preset(para, ++i, ES_TRIM_NORMAL);
}

esParaRow* esCaret::MakeCanvasAnchorPos(int preferPrevious)
{
    // This lifts the caret itself, not a copy, so it may have left a formula even when null is
    // returned below.
    esTextLine* line = WellUptoPara(1);
    if (!line || !line->isKindOf(esPara::ID())) return nullptr;
    esPara* para = static_cast<esPara*>(line);
    esParaRow* row = GetParaRow();
    if (!row) return nullptr;
    if (preferPrevious && row->m_nFirst > 0)
    {
        esParaRow* before = RowHolding(para, row->m_nFirst - 1);
        // The earlier row is taken only from the same column, so the anchor does not jump to
        // another column.
        if (before && before != row && before->m_pColumn == row->m_pColumn) row = before;
    }
    // A row holding [12, 20) gives 16; the first row gives 0 instead of its middle.
    Preset(para, row->m_nFirst == 0 ? 0 : (row->m_nFirst + row->m_nEnd) / 2, ES_TRIM_NORMAL);
    return row;
}

esParaRow* esCaret::MakeTableAnchorPos(esDataTable* table, POINT pt)
{
    if (table && table->IsWarpping()) return MakeCanvasAnchorPos(1);
    esTextLine* line = WellUptoPara(1);
    if (!line || !line->isKindOf(esPara::ID())) return nullptr;
    esPara* para = static_cast<esPara*>(line);
    esParaRow* row = GetParaRow();
    if (!row) return nullptr;
    zRect r = row->m_rcRow;
    if (row->m_pColumn)
    {
        int ox = 0, oy = 0;
        row->m_pColumn->OffXY(ox, oy, 1);
        // r is a copy of the row's rectangle, moved to page coordinates because pt is given in
        // them; the row keeps its own.
        r.OffsetRect(ox, oy);
    }
    if (pt.y < (r.top + r.bottom) / 2)
    {
        esParaRow* before = row->m_nFirst > 0 ? RowHolding(para, row->m_nFirst - 1) : nullptr;
        if (before && before != row)
        {
            // One past the middle of the earlier row: [0, 10) gives 6.
            Preset(para, (before->m_nFirst + before->m_nEnd) / 2 + 1, ES_TRIM_NORMAL);
            return before;
        }
        esTextLine* prev = para->m_pPrev;
        // Reached when the paragraph has no earlier row. If the previous line is hidden or not a
        // paragraph, the table stays on the current row through the code below.
        if (prev && prev->isKindOf(esPara::ID()) && !static_cast<esPara*>(prev)->IsHidden())
        {
            Preset(prev, prev->length(), ES_TRIM_NORMAL);
            // The caret is now on the previous paragraph, so this looks up that paragraph's row;
            // it is null if its layout is stale, with the caret already moved.
            return GetParaRow();
        }
    }
    const int s = row->m_nFirst, e = row->m_nEnd;
    // In a row with one of these flags the caret goes to the end, but before a closing character
    // 10: [10, 20) gives 19 with it and 20 without. In other rows a point below the row gives 16,
    // any other point the row's start, 10.
    if (row->m_dwFlags & 0xF000) Preset(para, s < e && para->GetAt(e - 1) == 10 ? e - 1 : e, ES_TRIM_NORMAL);
    else Preset(para, pt.y > r.bottom ? (s + e) / 2 + 1 : s, ES_TRIM_NORMAL);
    return row;
}
