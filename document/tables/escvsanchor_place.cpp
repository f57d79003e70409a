// Moving a floating canvas's anchor: the offsets are derived again from where the canvas stands,
// and the anchor character goes to another place of the text (another page's text taking the
// canvas into its own list), each step undoable.
#include <cstdlib>
#include <cstring>
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esfields.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/epos.h"
#include "document/text/esanchoredobj.h"

namespace
{
const WORD kCvsUndoOffsetY = 0xE201;
const WORD kCvsUndoVersusX = 0xE202;
// Recorded as a data block and so replayed by Undata, while the two codes above record single
// integers that Undo swaps.
const WORD kCvsUndoPlace = 0xE203;

// A block of two int32 from the C run-time heap, as undo records own theirs.
void* CvsAnchorPlaceBlock(int textId, int position)
{
    auto* block = static_cast<int*>(malloc(2 * sizeof(int)));
    if (!block) return nullptr;
    block[0] = textId;
    block[1] = position;
    return block;
}
} // namespace

BOOL esCvsAnchor::IsLocked() const
{
    return m_pCanvas && m_pCanvas->IsAnchorLocked() ? 1 : 0;
}

esPara* esCvsAnchor::GetOwnPara() const
{
    esObject* parent = GetParent();
    return parent && parent->Is(ES_TYPE_PARA) ? static_cast<esPara*>(parent) : nullptr;
}

BOOL esCvsAnchor::IsInExam() const
{
    const esPara* para = GetOwnPara();
    return para && para->IsExam() ? 1 : 0;
}

esParaRow* esCvsAnchor::GetOwnRow() const
{
    esPara* para = GetOwnPara();
    return para ? para->GetRow(ePos(para, Pos(), ES_TRIM_NORMAL)) : nullptr;
}

esColumn* esCvsAnchor::GetOwnColumn() const
{
    esParaRow* row = GetOwnRow();
    return row ? row->m_pColumn : nullptr;
}

// Derives both offsets from the canvas's present outline, leaving the canvas where it stands, and
// returns 1 only if one of them changed. A null undo changes the offsets without a record.
BOOL esCvsAnchor::RedropAnchor(esUndo* undo, int relayout)
{
    esPara* para = GetOwnPara();
    if (!para)
    {
        m_nVersusOffX = 0;
        m_nOffsetY = 0;
        return 0;
    }
    esObject* found = GetMainTable(0);
    if (!found || !m_pCanvas) return 0;
    auto* main = static_cast<esMainTable*>(found);
    if (relayout && m_pCanvas->GetWrapMode() <= 4) LayoutTextAround(main);
    esColumn* column = GetOwnColumn();
    if (!column) return 0;
    const zRect outline = m_pCanvas->GetOutlineRect();
    int cx = 0, cy = 0;
    column->OffXY(cx, cy, 1);
    // The outline is taken relative to the origin of the anchor's column, as the offsets are kept
    // in column coordinates.
    const int x = outline.left - cx;
    const int y = outline.top - cy;
    const int width = outline.Width();
    int versus, offsetY;
    if (m_pCanvas->IsAlignToPage())
    {
        // A canvas aligned to the page is measured against the full width of the main table,
        // without the paragraph's indents, and its vertical offset counts from the column's
        // origin, not from the row.
        versus = MakeVersusOffX(x, width, 0, main->GetWidth());
        offsetY = y;
    }
    else
    {
        esParaRow* row = GetOwnRow();
        if (!row) return 0;
        offsetY = y - row->m_rcRow.top;
        esMainColumn* page = row->m_pColumn ? row->m_pColumn->GetMainColumn() : nullptr;
        // The canvas may stand on another page than its anchor's row. Each page between them adds
        // one page height: canvas on page 3, row on page 2 and a height of 1000 add 1000. The
        // casts to int keep the difference negative when the canvas is on the earlier page.
        if (page && m_pCanvas->page() != page->m_wPageIndex && main->isKindOf(esTopTable::ID()))
            offsetY += ((int)m_pCanvas->page() - (int)page->m_wPageIndex) *
                       static_cast<esTopTable*>(main)->GetPageHeight();
        const PARA_CACHE& cache = para->GetCache();
        // These are the bounds GetCanvasOffsX uses to turn the offset back into a position. With
        // bounds 0 and 400, a canvas 100 wide at x 103 is nearest the centre: 103 - 200 = -97 is
        // cut to -100 and tagged with 2, giving -98, which reads back as x 100.
        versus = MakeVersusOffX(x, width, cache.GetLength(PARA_CACHE::LEFT_INDENT),
                                column->m_rcColumn.Width() - cache.GetLength(PARA_CACHE::RIGHT_INDENT));
    }
    if (versus == m_nVersusOffX && offsetY == m_nOffsetY) return 0;
    if (versus != m_nVersusOffX)
    {
        if (undo) undo->Rec_Int(this, kCvsUndoVersusX, m_nVersusOffX);
        m_nVersusOffX = versus;
    }
    if (offsetY != m_nOffsetY)
    {
        if (undo) undo->Rec_Int(this, kCvsUndoOffsetY, m_nOffsetY);
        m_nOffsetY = offsetY;
    }
    return 1;
}

void esCvsAnchor::LayoutTextAround(esMainTable* text)
{
    BlockLayout();
    SetModifiedFlags(0);
    text->RecalcLayout();
    UnblockLayout();
}

// Handles three cases: an anchor without a paragraph is inserted, one already at the place only
// has its offsets derived again, and any other is moved. The last two need an active undo and do
// nothing without it.
void esCvsAnchor::OnReposition(esPara* para, int position)
{
    if (!para) return;
    esUndo* undo = esObject::m_pUndo;
    esPara* from = GetOwnPara();
    if (!from)
    {
        // A refused anchor (a full object list, a place beyond the text) stays unplaced.
        if (!para->AddChrObj(this, position, undo)) return;
        // Runs after the insertion, since the offsets depend on the anchor's own paragraph and
        // row. The insertion was given the undo; the offsets are not recorded.
        RedropAnchor(nullptr, 0);
        SetModifiedFlags(1);
        return;
    }
    if (!undo) return;
    const int at = Pos();
    if (from == para && at == position)
    {
        RedropAnchor(undo, 0);
        SetModifiedFlags(1);
        return;
    }
    // Checked before the anchor leaves its paragraph: the new one must take it.
    if (from != para && para->GetObjCount() >= ES_MAX_TEXT_OBJS) return;
    if (position < 0 || position > para->length()) return;
    esObject* oldMain = from->GetMainTable(0);
    esObject* newMain = para->GetMainTable(0);
    SetModifiedFlags(1);
    from->DeleteForRange(at, at + 1, 0);
    // Taking the anchor out shifts the later text down by one: moving from 5 to 9 in the same
    // paragraph inserts at 8, while a target of 3 stays 3.
    if (from == para && position > at) position--;
    if (newMain != oldMain && m_pCanvas && newMain && newMain->isKindOf(esTopTable::ID()))
        if (esCanvasList* list = static_cast<esTopTable*>(newMain)->GetCanvasManager())
        {
            // The move is recorded while the canvas is still in its old list, before Detach takes
            // it out.
            undo->Rec_Add(new esUnMove(m_pCanvas->GetAnchoredObject()));
            m_pCanvas->Detach();
            esAnchoredObj::InsertInto(list, m_pCanvas);
        }
    // Passed no undo because the place record below covers the move: it holds the old paragraph's
    // id and position, with at read before the deletion.
    para->AddChrObj(this, position, nullptr);
    if (void* block = CvsAnchorPlaceBlock(from->GetID(0), at)) undo->Rec_Data(this, kCvsUndoPlace, block, 8);
    from->SetModifiedFlags(0);
    RedropAnchor(undo, 0);
    SetModifiedFlags(1);
}

void esCvsAnchor::Undo(WORD code, zArchive& out, zArchive& in)
{
    int* field = code == kCvsUndoOffsetY ? &m_nOffsetY : code == kCvsUndoVersusX ? &m_nVersusOffX : nullptr;
    if (!field) return esChrObj::Undo(code, out, in);
    esSwapFieldValue(code, out, in, *field);
}

// Exchanges the stored place with the present one and returns the same block, so that one record
// serves both undo and redo. The checks come before the first change, so a refused record leaves
// the text and the block untouched.
void* esCvsAnchor::Undata(WORD& code, void* data, int& size)
{
    if (code != kCvsUndoPlace) return esChrObj::Undata(code, data, size);
    // A record that does not fit is kept as it is and changes nothing.
    if (!data || size < 8 || !esObject::m_pUndo) return data;
    int stored[2];
    memcpy(stored, data, sizeof(stored));
    esObject* target = esObject::m_pUndo->GetAt(stored[0]);
    esPara* from = GetOwnPara();
    if (!target || !target->Is(ES_TYPE_PARA)) return data;
    auto* to = static_cast<esPara*>(target);
    if (to != from && to->GetObjCount() >= ES_MAX_TEXT_OBJS) return data;
    // Within its own paragraph the anchor still counts in the length, so the highest place is one
    // less: with 10 characters including the anchor, 9 is the last valid one.
    if (stored[1] < 0 || stored[1] > to->length() - (to == from ? 1 : 0)) return data;
    // Read before the deletion, while the anchor still has its paragraph and position. An id of 0
    // stands for an anchor without a paragraph.
    const int present[2] = {from ? from->GetID(0) : 0, Pos()};
    memcpy(data, present, sizeof(present));
    if (from) from->DeleteForRange(Pos(), Pos() + 1, 0);
    to->AddChrObj(this, stored[1], nullptr);
    SetModifiedFlags(0);
    return data;
}

// Asks the top table to reposition the anchor on the active page. TRUE means the request was
// passed on, not that the anchor moved.
BOOL esCvsAnchor::ResetPostion()
{
    if (!esObject::GetUndo() || !m_pCanvas) return FALSE;
    esObject* main = GetMainTable(0);
    if (!main || !main->isKindOf(esTopTable::ID())) return FALSE;
    esPageList* ppl = static_cast<esTopTable*>(main)->get_ppl();
    esDocPage* page = ppl ? ppl->GetPage(-1) : nullptr;
    if (!page || !page->isKindOf(esTextPage::ID())) return FALSE;
    // The page the user looks at, counted within the text page's own pages.
    const int local = ppl->GetActiveGPage() - page->GetStartGPage();
    if (local < 0 || local >= page->GetPageCount()) return FALSE;
    esTopTable* table = static_cast<esTextPage*>(page)->GetTopTable();
    if (!table) return FALSE;
    table->RepositionAnchor(this, local);
    return TRUE;
}
