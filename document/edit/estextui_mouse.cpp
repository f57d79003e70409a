// The controller's pointer side: where a click puts the caret, what lies under the pointer (the
// view picks its cursor from the answer), how a press, drag and release select text, the
// whole-unit selections (word, paragraph, question, everything, all pictures of one kind) and
// the walk over the lines of the selection or the owner.
//
// The view never asks anything while the layout is pending: places computed from a stale layout
// would put the caret on text that has moved.
#include "document/edit/estextui.h"
#include "document/tables/esnotebox.h"
#include "document/tables/esnotetable.h"
#include <cstdlib>
#include <memory>
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/text/escaret_internal.h"
#include "document/edit/esselector.h"
#include "document/edit/estextsel.h"
#include "document/edit/estextui_internal.h"
#include "document/para/espara.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/tables/estextbox.h"
#include "document/text/eschrobj.h"
#include "document/text/erange.h"
#include "document/text/esformulabox.h"
#include "document/text/eslinebox.h"
#include "document/text/estextline.h"

// Turns pointer positions into carets, hit codes and selections for the text controller. A point
// is first brought into the owner's coordinates with Invert, then MakeCaretByPoint finds the text
// place, and the hit tests, clicks, drags and drops work from that caret. Selections are kept by
// m_selector, so a press, the moves after it and the release must reach it in that order. The
// whole-unit commands build their ranges from the caret's line and its parents, then hand them to
// the same selector. The pointer entry points give up while the controller or its owner is
// modified.
esTable* estextui::OwnTableOf(esTextLine* line)
{
    for (esObject* o = line ? line->GetParent() : nullptr; o; o = o->GetParent())
    {
        // The walk goes outwards, so the innermost table wins: a line in a table nested in another
        // gives the inner one. An anchor met on the way answers with the table it holds, which may
        // be null.
        if (o->isKindOf(esTableAnchor::ID())) return static_cast<esTableAnchor*>(o)->GetTable();
        if (o->isKindOf(esTable::ID())) return static_cast<esTable*>(o);
    }
    return nullptr;
}

namespace
{
using estextui::OwnTableOf;

// The one-character range of a data table's anchor in its line; 0 when the table has none.
int AnchorRangeOf(esTable* table, ePos& from, ePos& to)
{
    // A null table or one that is not a data table gives 0, and callers then fall back to
    // selecting text instead of the table.
    if (!table || !table->isKindOf(esDataTable::ID())) return 0;
    esTableAnchor* anchor = static_cast<esDataTable*>(table)->GetAnchor();
    esTextLine* line = anchor ? anchor->GetOwnLine() : nullptr;
    if (!line) return 0;
    // The anchor counts as one character of its line: an anchor at index 4 gives the range 4 to 5,
    // which selects the table as a unit.
    from = ePos(line, anchor->Pos(), ES_TRIM_NORMAL);
    to = ePos(line, anchor->Pos() + 1, ES_TRIM_NORMAL);
    return 1;
}

// The first or last paragraph of the run of neighbours that share the paragraph's question.
esPara* QuestionPartEnd(esPara* para, int backwards)
{
    esQues* ques = para->GetQues();
    esPara* end = para;
    for (;;)
    {
        // The run ends at the first neighbour that is not a paragraph or has another question, so
        // paragraphs of the same question beyond such a gap are not reached. A paragraph with no
        // question would gather neighbours that have none either, which is why the caller checks
        // GetQues first.
        esTextLine* next = backwards ? end->m_pPrev : end->m_pNext;
        if (!next || next->type() != ES_TYPE_PARA || static_cast<esPara*>(next)->GetQues() != ques) break;
        end = static_cast<esPara*>(next);
    }
    return end;
}

// The body's page table on a global page: the text page that spans it, else the nearest text
// page before or after it; the current table for page -1 or an owner that is no page list.
esTopTable* TopTableOnPage(esObject* owner, esObject* current, int page)
{
    esTopTable* fallback = current && current->isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(current) : nullptr;
    if (page < 0 || !owner || !owner->isKindOf(esPageList::ID())) return fallback;
    esTopTable* nearest = nullptr;
    for (esDocPage* p = static_cast<esPageList*>(owner)->GetFirstPage(); p; p = p->GetNext())
    {
        esTopTable* table = escaret_detail::TopTableOf(p);
        if (!table) continue;
        // The walk relies on the pages being in rising global order. With tables on global pages 0
        // to 2 and 5 to 6, page 1 gives the first, page 3 also gives the first because it stops at
        // the second with a nearest already known, and page 9 gives the second after the loop. A
        // page before the first table gives that first table.
        if (page < p->GetStartGPage()) return nearest ? nearest : table;
        nearest = table;
        if (page <= p->GetLastGPage()) return table;
    }
    return nearest ? nearest : fallback;
}

// Every line of the box, from its first; a non-zero answer stops the walk with 1.
int EachLine(esLineBox* box, const std::function<int(esTextLine*)>& fn)
{
    for (esTextLine* line = box ? box->GetFirst() : nullptr; line;)
    {
        // Taken first: the callable may change the line it is given.
        esTextLine* next = line->m_pNext;
        // Whatever non-zero value the callable gives is reported as 1, so callers learn that the
        // walk was stopped but not why.
        if (fn(line)) return 1;
        line = next;
    }
    return 0;
}

// Visits the lines cell by cell along the cell chain, and a stop inside one cell ends the whole
// walk. A null table counts as having no lines. Tables nested in the cells are not entered here.
int EachCellLine(esTable* table, const std::function<int(esTextLine*)>& fn)
{
    for (esCell* cell = table ? table->GetFirstCell() : nullptr; cell; cell = cell->m_pNext)
        if (EachLine(cell, fn)) return 1;
    return 0;
}
} // namespace

// ---------------------------------------------------------------- the caret at a point

int esTextUI::MakeCaretByPoint(esCaret& caret, zPoint point, int page)
{
    // For the body and the notes the page picks the table first. The return value only tells a hit
    // test from a clamped or missing place, and 1 can come back with no caret set, so callers test
    // caret.Owner() instead.
    if (esTopTable* top = m_wOwnerType == ES_UI_BODY || m_wOwnerType == ES_UI_NOTES
                              ? TopTableOnPage(m_pOwner, BodyTable(), page)
                              : nullptr)
    {
        esObject* parent = top->GetParent();
        if (!parent || !parent->isKindOf(esDocPage::ID())) return 0;
        esDocPage* docPage = static_cast<esDocPage*>(parent);
        // -1 lets the table take the point on whichever of its pages lies nearest.
        const int local = page < 0 ? -1 : page - docPage->GetStartGPage();
        // For a table that starts on global page 5 and has two pages, page 6 is local page 1 and
        // is hit tested, page 4 gives -1 and page 7 gives 2, and both of these are clamped. The
        // test on page keeps the deliberate -1 of an unknown page out of the clamping.
        if (page >= 0 && (local < 0 || local >= docPage->GetPageCount()))
        {
            if (m_wOwnerType == ES_UI_NOTES)
            {
                // Clamped into the nearest notes there are: a point before the table goes to the
                // start of the first notes at or after it, a point after it to the end of the
                // last notes at or before it.
                esNoteTable* notes = top->GetValidNoteTable(local < 0 ? 1 : 0);
                if (!notes) return 0;
                if (local < 0)
                    caret.Reset(notes->GetFirstBox()->GetFirst(), 0, ES_TRIM_NORMAL);
                else
                    caret.Reset(notes->GetLastBox()->GetLast(), -1, ES_TRIM_NORMAL);
                return 0;
            }
            // Body text is clamped to the nearer end of the table: a page before it gives the
            // start of its first line, a page after it the end of its last line.
            if (local < 0) caret.Reset(top->begin().Owner(), 0, ES_TRIM_NORMAL);
            else
            {
                esTextLine* last = top->end().Owner();
                caret.Reset(last, last ? last->length() : 0, ES_TRIM_NORMAL);
            }
            return 0;
        }
        if (m_wOwnerType == ES_UI_NOTES)
        {
            esNoteTable* notes = top->GetNoteTable();
            // With no notes on this table the caret stays without an owner, and the callers treat
            // the point as hitting nothing.
            if (notes->IsEmpty()) return 0;
            // The note columns stand in the same page coordinates as the body's.
            notes->CaretFromPoint(point.x, point.y, &caret, local);
            return 1;
        }
        top->HitTestCaret(point.x, point.y, &caret, local, 1);
        return 1;
    }
    // The remaining owners have no pages to choose from, so the page number is not used. The kinds
    // are tried in turn and the first that is present takes the point.
    if (esFrameTable* table = GetFT()) table->HitTestCaret(point.x, point.y, &caret, 0, 0);
    else if (esTextBox* box = GetTB()) box->HitTestCaret(point, &caret);
    else if (esFormulaBox* box = GetFB()) box->HitTestCaret(point, &caret);
    else if (m_pOwner && m_wOwnerType == ES_UI_TEXTBOX && m_pOwner->isKindOf(esParaBox::ID()))
        static_cast<esParaBox*>(m_pOwner)->HitTestCaretPos(point, &caret, -1);
    return 1;
}

// ---------------------------------------------------------------- what lies under the pointer

esChrObj* esTextUI::GetTextObj(int page, zPoint point)
{
    // An object is offered only with a settled layout and no selection; with a selection the
    // pointer belongs to that instead.
    if (IsModified() || m_selector.first()) return nullptr;
    const POINT owner = Invert(point);
    const POINT offset = GetOffset();
    esCaret caret;
    MakeCaretByPoint(caret, zPoint(owner.x, owner.y), page);
    if (!caret.Owner()) return nullptr;
    // The caret search takes owner coordinates, but the object test wants them relative to the
    // controller's offset. An owner point of 500, 300 with an offset of 100, 50 is tested as 400,
    // 250.
    return caret.HitestTextObj(zPoint(owner.x - offset.x, owner.y - offset.y), m_pSheet);
}

// Answers in order of precedence: the selection or an object, then bookmarks when asked for, then
// table borders and margins. The zoom is a percentage and must be positive because it is divided
// by here and in HitTestTables.
int esTextUI::HitTest(zPoint point, tag_TABLELINE* line, int page, int zoom, int bookmarks)
{
    if (IsModified() || !m_pOwner || zoom <= 0) return ES_HIT_NONE;
    // Shrinks as the zoom grows so that zones keep their size on screen: 100 at zoom 100, 50 at
    // zoom 200.
    const int unit = 10000 / zoom;
    const POINT ownerPt = Invert(point);
    const POINT offset = GetOffset();
    const zPoint owner(ownerPt.x, ownerPt.y);
    const zPoint local(owner.x - offset.x, owner.y - offset.y);

    esCaret caret;
    MakeCaretByPoint(caret, owner, page);
    if (caret.Owner())
    {
        // With a selection present objects are not probed at all; a point off the selection falls
        // through to the bookmark and table tests.
        if (m_selector.first())
        {
            if (m_selector.IsDraggable(caret, local, page)) return ES_HIT_SELECTION;
        }
        else if (caret.HitestTextObj(local, m_pSheet))
            return ES_HIT_OBJECT;
    }
    if (bookmarks)
    {
        esTopTable* top = m_wOwnerType == ES_UI_BODY || m_wOwnerType == ES_UI_NOTES
                              ? TopTableOnPage(m_pOwner, BodyTable(), page)
                              : nullptr;
        // -1 means that the page is not one of this table's, which happens when TopTableOnPage
        // could only give the nearest table.
        const int localPage = top ? top->GetLocalPage(page) : -1;
        if (localPage != -1 && top->HitTestBookMark(localPage, owner)) return ES_HIT_BOOKMARK;
    }
    return HitTestTables(owner, local, line, page, unit, zoom);
}

// Works on either the page's top table or a text box of paragraphs; other owners have no table to
// test here. It takes the point twice, as owner for table and cell rectangles and as local for
// tests relative to the offset. All comparisons from the cell rectangle on are made in owner
// coordinates.
int esTextUI::HitTestTables(zPoint owner, zPoint local, tag_TABLELINE* line, int page, int unit, int zoom)
{
    esTopTable* top = m_wOwnerType == ES_UI_BODY || m_wOwnerType == ES_UI_NOTES
                          ? TopTableOnPage(m_pOwner, BodyTable(), page)
                          : nullptr;
    int localPage = 0;
    if (top)
    {
        localPage = top->GetLocalPage(page);
        if (localPage == -1) return ES_HIT_NONE;
    }
    esTable* tested = top;
    esParaBox* textBox = !top && m_wOwnerType == ES_UI_TEXTBOX && m_pOwner->isKindOf(esParaBox::ID())
                             ? static_cast<esParaBox*>(m_pOwner)
                             : nullptr;
    if (!tested && !textBox) return ES_HIT_NONE;
    // The reach is 300 up to zoom 100 and then falls, to 150 at zoom 200 and 100 at zoom 300.
    // Holding it at 300 below 100 keeps it from swallowing small cells when zoomed out.
    const int tolerance = zoom < 100 ? 300 : 30000 / zoom;
    const POINT boxPos = GetOffset();

    int zone = 0;
    // Owned here, so that every return below frees it.
    std::unique_ptr<tag_CELLINFO> hit;
    if (tested)
    {
        if (!m_selector.IsTableSelectMode())
        {
            // The handles of the data table the caret stands in come before any border, since they
            // may lie on top of one. They are left out in table select mode.
            esTable* active = OwnTableOf(GetCaretOwner());
            if (active && active->isKindOf(esDataTable::ID()))
                if (const int code = static_cast<esDataTable*>(active)->HitTestHandel(local, localPage, unit)) return code;
        }
        hit.reset(tested->HitTestTable(owner.x, owner.y, tolerance, localPage, zone));
        if (!hit || !hit->pCell) return ES_HIT_NONE;
    }
    else
    {
        hit.reset(textBox->HitTestTable(local, tolerance, zone));
        if (!hit || !hit->pCell) return ES_HIT_NONE;
        // The text box was tested with the local point, so its cell rectangle is moved by the
        // offset to match the owner point used below.
        hit->rc.left += boxPos.x;
        hit->rc.right += boxPos.x;
        hit->rc.top += boxPos.y;
        hit->rc.bottom += boxPos.y;
    }
    // Cell and rectangle are copied out because the reset frees the hit record that carries them.
    esCell* cell = hit->pCell;
    const RECT rcCell = hit->rc;
    hit.reset();

    tag_TABLELINE scratch{};
    // A caller that only wants the code may pass null; the scratch record lets the code below fill
    // the line without testing for it.
    if (!line) line = &scratch;
    esObject* parent = cell->GetParent();
    esTable* table = parent && parent->isKindOf(esTable::ID()) ? static_cast<esTable*>(parent) : nullptr;
    if (!table) return ES_HIT_NONE;
    const int plainCell = cell->isOf(esCell::ID());
    zRect bounds;
    if (plainCell)
    {
        RECT rc;
        // For a plain cell the limits are those of its own data table on this page, not of the
        // table around it. A cell whose parent is another kind of table, or whose table has no
        // rectangle at this point, gives no hit.
        if (!table->isKindOf(esDataTable::ID()) || !static_cast<esDataTable*>(table)->GetTableRect(local, localPage, &rc))
            return ES_HIT_NONE;
        bounds.SetRect(rc.left, rc.top, rc.right, rc.bottom);
        // The rectangle comes back relative to the text, so it is moved by the tested table's
        // position or the box's offset before the owner point is compared with it.
        if (tested) bounds.OffsetRect(tested->m_nX, tested->m_nY);
        else bounds.OffsetRect(boxPos.x, boxPos.y);
    }
    else if (tested)
    {
        const RECT rc = tested->GetBounds();
        bounds.SetRect(rc.left, rc.top, rc.right, rc.bottom);
        // In table mode the limits run the full page height, so points below the last row still
        // count as within the table.
        if (top && top->IsTableMode()) bounds.bottom = bounds.top + top->GetPageHeight();
    }
    // Widened by the reach so that a point just outside an outer border can still grab it.
    bounds.InflateRect(tolerance, tolerance);
    if (bounds.IsPtInRect(owner.x, owner.y))
    {
        // Written before any zone is decided, so the caller's rectangle may change even when the
        // answer is ES_HIT_NONE.
        line->rcCell = rcCell;
        // The corner zone wins over the left border it overlaps.
        if (owner.x >= rcCell.left && owner.y <= rcCell.bottom && owner.x - rcCell.left < 10 * unit &&
            rcCell.bottom - owner.y < 8 * unit)
        {
            line->pCell = cell;
            return ES_HIT_CELL_CORNER;
        }
        // The tested table's outer borders are not offered for dragging.
        int outer = 0;
        // The bits are 1 left, 2 right, 4 top and 8 bottom. They are set only for cells of the
        // tested table itself, so a data table inside it keeps its outer borders.
        if (table == tested)
        {
            if (cell->m_wCol0 == 0) outer |= 1;
            if (cell->m_wCol1 == tested->GetColCount()) outer |= 2;
            if (cell->m_wRow0 == 0) outer |= 4;
            esObject* docPage = top ? top->GetParent() : nullptr;
            const int cote = docPage && docPage->isKindOf(esDocPage::ID()) ? static_cast<esDocPage*>(docPage)->GetCoteLineType() : -1;
            // The bottom border of a top table is held back only when its page reports a cote line
            // type of -1; with another type the last row's bottom can be dragged.
            if (cell->m_wRow1 == tested->GetRowCount() && (!top || cote == -1)) outer |= 8;
        }
        const int autoWidth = table->isKindOf(esDataTable::ID()) && static_cast<esDataTable*>(table)->IsAutoWidthMode();
        // Column borders are tried before row borders, so near a crossing the column wins, and the
        // left wins over the right in a very narrow cell. The record keeps the caller's nMove,
        // nStart and nEnd, marks columns with 0 and rows with 1, and names the border by its grid
        // number: a cell from column 2 to 4 gives 2 on its left and 4 on its right.
        if (std::abs(owner.x - rcCell.left) <= tolerance && !(outer & 1))
        {
            // A data table that sets its own width has no draggable outer sides. The answer is
            // final here, so no row border is offered at such a place either.
            if (cell->m_wCol0 == 0 && autoWidth) return ES_HIT_NONE;
            *line = tag_TABLELINE{line->nMove, 0, line->nStart, line->nEnd, cell->m_wCol0, rcCell.left, rcCell.top, rcCell, cell};
            return ES_HIT_COLUMN_BORDER;
        }
        if (std::abs(owner.x - rcCell.right) <= tolerance && !(outer & 2))
        {
            if (cell->m_wCol1 == table->GetColCount() && autoWidth) return ES_HIT_NONE;
            *line = tag_TABLELINE{line->nMove, 0, line->nStart, line->nEnd, cell->m_wCol1, rcCell.right, rcCell.top, rcCell, cell};
            return ES_HIT_COLUMN_BORDER;
        }
        // Above a cell the border reaches twice as far: the column-select zone sits there.
        if (std::abs(owner.y - rcCell.top) <= 2 * tolerance && !(outer & 4))
        {
            *line = tag_TABLELINE{line->nMove, 1, line->nStart, line->nEnd, cell->m_wRow0, rcCell.left, rcCell.top, rcCell, cell};
            // The tested table's own top row was masked out above, so the column-select zone
            // appears over the first row of other tables, and only for cells of type ES_BOX_CELL.
            return cell->m_wRow0 == 0 && cell->type() == ES_BOX_CELL ? ES_HIT_COLUMN_SELECT : ES_HIT_ROW_BORDER;
        }
        if (std::abs(owner.y - rcCell.bottom) <= tolerance && !(outer & 8))
        {
            *line = tag_TABLELINE{line->nMove, 1, line->nStart, line->nEnd, cell->m_wRow1, rcCell.left, rcCell.bottom, rcCell, cell};
            return ES_HIT_ROW_BORDER;
        }
    }
    // The zone was set by the table's own hit test. Only the height is checked, because a margin
    // lies beside the table and the horizontal limits would shut it out.
    if (zone > 0 && bounds.top < owner.y && owner.y < bounds.bottom)
    {
        // This hit test leaves a trace: the cell is kept in a static shared by all cells, so a
        // mere pointer move over the margin changes it.
        esCell::m_pActiveCell = cell;
        return ES_HIT_ROW_MARGIN;
    }
    return ES_HIT_NONE;
}

// ---------------------------------------------------------------- clicks and drags

int esTextUI::OnSetCaretByPoint(zPoint point, int page, UINT flags)
{
    if (!m_pOwner || m_pOwner->IsModified()) return 0;
    const POINT owner = Invert(point);
    esCaret caret;
    MakeCaretByPoint(caret, zPoint(owner.x, owner.y), page);
    if (!caret.Owner()) return 0;
    // The selector gets the new caret first, so that the font update after it works from the new
    // place.
    m_selector.OnBeginSel(caret, flags);
    UpdateActiveFont(0);
    return 1;
}

// Answers 2 when a press may start dragging the selection, 1 when the event was taken and 0 when
// nothing was hit or the button was released. On 2 no selection has been begun, so the caller must
// begin one itself if no drag follows.
int esTextUI::OnSelectByPoint(zPoint point, UINT message, int page, UINT flags)
{
    if (!m_pOwner || m_pOwner->IsModified()) return 0;
    // Handled before a caret is looked for, so a release over no text still ends the selection.
    if (message == ES_WM_LBUTTONUP)
    {
        m_selector.OnEndSel(1, 1);
        return 0;
    }
    const POINT owner = Invert(point);
    const POINT offset = GetOffset();
    esCaret caret;
    MakeCaretByPoint(caret, zPoint(owner.x, owner.y), page);
    if (!caret.Owner()) return 0;
    switch (message)
    {
    case ES_WM_MOUSEMOVE:
        m_selector.OnSel(caret, flags);
        return 1;
    case ES_WM_LBUTTONDOWN:
        // A press on the selection may start dragging it: the view decides, nothing changes yet.
        if (m_selector.IsDraggable(caret, zPoint(owner.x - offset.x, owner.y - offset.y), page)) return 2;
        m_selector.OnBeginSel(caret, flags);
        UpdateActiveFont(0);
        return 1;
    case ES_WM_LBUTTONDBLCLK:
        // Begins a selection like a press but without the drag test, so it also replaces a
        // selection under the pointer. Taking the word is left to SelectWord.
        m_selector.OnBeginSel(caret, flags);
        UpdateActiveFont(0);
        return 1;
    default:
        return 1;
    }
}

// Ends the selection as a button release does, but without asking about the owner's layout, and
// passes on the selector's answer.
int esTextUI::EndDragSelect()
{
    return m_selector.OnEndSel(1, 1);
}

// Settles only where the caret goes; no text is moved here. 1 means the drop place was accepted.
// With drop 0 or a pending layout the caret is left as it is.
int esTextUI::OnDragDrop(int drop, zPoint point, int page, UINT)
{
    if (!m_pOwner || m_pOwner->IsModified() || !drop) return 0;
    const POINT owner = Invert(point);
    esCaret caret;
    MakeCaretByPoint(caret, zPoint(owner.x, owner.y), page);
    if (caret.Owner() && m_selector.IsDrappable(caret))
    {
        m_selector.ResetCaret(caret);
        return 1;
    }
    // No place for the drop: the caret goes back to the selection's anchor.
    caret.Preset(nullptr, 0, ES_TRIM_NORMAL);
    m_selector.ResetCaret(caret);
    return 0;
}

// ---------------------------------------------------------------- whole units

void esTextUI::OnThreeClick()
{
    esTextLine* line = GetCaretOwner();
    if (line && line->type() == ES_TYPE_PARA && line->isKindOf(esPara::ID()) && static_cast<esPara*>(line)->GetQues())
    {
        esPara* para = static_cast<esPara*>(line);
        esPara* first = QuestionPartEnd(para, 1);
        esPara* last = QuestionPartEnd(para, 0);
        // With a question of three neighbouring paragraphs and the caret in the second, this takes
        // from the start of the first to the end of the third.
        m_selector.Select(ePos(first, 0, ES_TRIM_BEFORE), ePos(last, last->length(), ES_TRIM_AFTER), 0);
        UpdateSelInfo(1, 1);
        return;
    }
    // The paragraph around the caret, out of any formula it stands in; in a formula box being
    // edited on its own (nothing outside it may be selected) the caret's line is taken whole.
    esTextLine* whole = m_wOwnerType == ES_UI_FORMULA ? nullptr : line;
    while (whole && !whole->isKindOf(esPara::ID())) whole = whole->GetOwnLine(nullptr);
    // Reached in a formula box edited on its own, or when no paragraph encloses the line.
    if (!whole) whole = line;
    if (!whole) return;
    m_selector.Select(ePos(whole, 0, ES_TRIM_BEFORE), ePos(whole, whole->length(), ES_TRIM_AFTER), 0);
    UpdateSelInfo(1, 1);
}

// What is taken depends on the caret: inside a data table it is just the table's anchor, otherwise
// the whole text of the owner. The argument is not used.
int esTextUI::SelAll(int)
{
    esTextLine* line = GetCaretOwner();
    if (!line) return 0;
    ePos from, to;
    esTable* table = OwnTableOf(line);
    if (AnchorRangeOf(table, from, to))
        m_selector.Select(from, to, 0);
    else
    {
        esTextLine* first = nullptr;
        esTextLine* last = nullptr;
        switch (m_wOwnerType)
        {
        case ES_UI_TEXTBOX:
        case ES_UI_FORMULA:
            if (m_pOwner->isKindOf(esLineBox::ID()))
            {
                first = static_cast<esLineBox*>(m_pOwner)->GetFirst();
                last = static_cast<esLineBox*>(m_pOwner)->GetLast();
            }
            break;
        case ES_UI_FRAMETABLE:
            if (esFrameTable* table = GetFT(); table && table->GetCell())
            {
                first = table->GetCell()->GetFirst();
                last = table->GetCell()->GetLast();
            }
            break;
        case ES_UI_BODY:
            if (m_pOwner->isKindOf(esPageList::ID()))
            {
                esPageList* list = static_cast<esPageList*>(m_pOwner);
                // The two ends come from different tables when the body has several, so the range
                // runs from the first table's first line to the last table's last line.
                esTopTable* head = esTopTable::EndOf(list, 1);
                esTopTable* tail = esTopTable::EndOf(list, 0);
                if (head && tail)
                {
                    first = head->begin().Owner();
                    last = tail->end().Owner();
                }
            }
            break;
        case ES_UI_NOTES:
            // Every note box becomes its own range, page by page in the note tables' order.
            m_selector.CancelSel(ePos());
            if (m_pOwner->isKindOf(esPageList::ID()))
            {
                for (esDocPage* p = static_cast<esPageList*>(m_pOwner)->GetFirstPage(); p; p = p->GetNext())
                {
                    esTopTable* top = escaret_detail::TopTableOf(p);
                    for (esNoteBox* box = top ? top->GetNoteTable()->GetFirstBox() : nullptr; box;
                         box = box->GetNextBox())
                    {
                        esTextLine* head = box->GetFirst();
                        esTextLine* tail = box->GetLast();
                        if (head && tail)
                            m_selector.AppendSel(ePos(head, 0, ES_TRIM_BEFORE),
                                                 ePos(tail, tail->length(), ES_TRIM_AFTER));
                    }
                }
            }
            break;
        default:
            return 0;
        }
        if (m_wOwnerType != ES_UI_NOTES)
        {
            // An owner without lines leaves the earlier selection untouched.
            if (!first || !last) return 0;
            m_selector.Select(ePos(first, 0, ES_TRIM_BEFORE), ePos(last, last->length(), ES_TRIM_AFTER), 0);
        }
    }
    // Selecting is allowed while the layout is pending, but the selection's details are worked out
    // only once it has settled.
    if (!IsModified()) UpdateSelInfo(1, 1);
    return 1;
}

int esTextUI::SelectWord(int whole)
{
    // Works from a bare caret only, so an existing selection is never replaced.
    if (m_selector.first()) return 0;
    esTextLine* line = GetCaretOwner();
    if (!line) return 0;
    if (whole)
    {
        esTable* table = OwnTableOf(line);
        ePos from, to;
        if (AnchorRangeOf(table, from, to))
        {
            m_selector.Select(from, to, 0);
            UpdateSelInfo(1, 1);
            return 1;
        }
        // The paragraph is taken only for text with no table around it. In a table that has no
        // anchor range the request falls through to the word at the caret.
        if (!table)
        {
            if (esObject* para = line->GetAboveObject(ES_TYPE_PARA))
            {
                esTextLine* p = static_cast<esTextLine*>(para);
                m_selector.Select(ePos(p, 0, ES_TRIM_BEFORE), ePos(p, p->length(), ES_TRIM_AFTER), 0);
                UpdateSelInfo(1, 1);
                return 1;
            }
        }
    }
    int start = 0, end = 0;
    // When the line finds no word at the caret, the answer is 0 and the selection stays as it was.
    if (!line->SelectWord(caret().Pos(), start, end)) return 0;
    m_selector.Select(line, start, end);
    UpdateSelInfo(1, 1);
    return 1;
}

int esTextUI::SelectAllImage(WORD kind)
{
    m_selector.ClearSel();
    // Walks the owner's lines rather than the selection, which has just been cleared. Each picture
    // becomes a range of its own, so one at index 3 gives 3 to 4, and the count returned is 0 when
    // none matches.
    EnumTextLines(0, [this, kind](esTextLine* line) {
        line->FindEnumImage(kind, [this](esTextLine* at, int index) {
            m_selector.AppendSel(ePos(at, index, ES_TRIM_NORMAL), ePos(at, index + 1, ES_TRIM_NORMAL));
        });
        return 0;
    });
    UpdateSelInfo(1, 1);
    return m_selector.GetSelCount();
}

// Gives the one line that the caret or selection stays in, or null when there is no such line.
// With paraOnly a line of another type, such as one in a formula, is refused too.
esTextLine* esTextUI::IsSingleLineMode(int paraOnly) const
{
    esTextLine* line = nullptr;
    switch (m_selector.GetState())
    {
    case ES_SS_CARET:
        line = GetCaretOwner();
        break;
    case ES_SS_TEXT:
    {
        if (m_selector.IsTableSelectMode()) return nullptr;
        const esSelItem* item = m_selector.first();
        // A second range, or one range whose ends lie in different lines, leaves the result null.
        if (!item->next() && item->GetSite1().Owner() == item->GetSite2().Owner()) line = item->GetSite1().Owner();
        break;
    }
    default:
        return nullptr;
    }
    if (paraOnly && line && line->type() != ES_TYPE_PARA) return nullptr;
    return line;
}

// Returns 1 when the callable stopped the walk and 0 when it ran to the end or had nothing to
// walk.
int esTextUI::EnumTextLines(int sel, const std::function<int(esTextLine*)>& fn)
{
    if (sel)
    {
        // The selector's line walk (the caret's line with nothing selected).
        return m_selector.EnumSelLine([&fn](const eRange& range) {
            // The range's last line is included, and its first position must not lie after its
            // last. The next line is read after the call, so the callable must leave the line it
            // is given linked in place.
            for (esTextLine* line = range.pos1().Owner(); line; line = line->m_pNext)
            {
                if (fn(line)) return 1;
                if (line == range.pos2().Owner()) break;
            }
            return 0;
        });
    }
    if (!m_pOwner || !GetCaretOwner()) return 0;
    // Asked before the owner type, so a formula box is walked line by line whatever the switch
    // below would choose.
    if (esFormulaBox* box = GetFB()) return EachLine(box, fn);
    switch (m_wOwnerType)
    {
    case ES_UI_BODY:
        if (!m_pOwner->isKindOf(esPageList::ID())) return 0;
        for (esDocPage* p = static_cast<esPageList*>(m_pOwner)->GetFirstPage(); p; p = p->GetNext())
            if (EachCellLine(escaret_detail::TopTableOf(p), fn)) return 1;
        return 0;
    case ES_UI_NOTES:
        if (!m_pOwner->isKindOf(esPageList::ID())) return 0;
        for (esDocPage* p = static_cast<esPageList*>(m_pOwner)->GetFirstPage(); p; p = p->GetNext())
        {
            esTopTable* top = escaret_detail::TopTableOf(p);
            // Pages without a top table are skipped; the note table does its own walk over its
            // boxes.
            if (top && top->GetNoteTable()->EnumTextLines(fn, 0)) return 1;
        }
        return 0;
    default:
        break;
    }
    // Inside a table of the owner's text only that table's cells are walked.
    esTable* table = OwnTableOf(GetCaretOwner());
    // A top table is excluded because it holds the text itself rather than standing in it.
    if (table && !table->isKindOf(esTopTable::ID())) return EachCellLine(table, fn);
    if (m_pOwner->isKindOf(esLineBox::ID())) return EachLine(static_cast<esLineBox*>(m_pOwner), fn);
    return 0;
}
