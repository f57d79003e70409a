// What a page asks of the table that owns an area of it: hit tests in page coordinates, the
// height its first page needs, the canvases anchored on the page, dropping a floating data table
// at another place of the text and turning a floating canvas into a figure in the text.
//
// A main table's cells stand in page coordinates less the table's origin; every point handed in
// here is a page point.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/layout/escolumn.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/esanchoredobj.h"
#include "document/text/escaret.h"
#include "document/text/estextitem.h"

namespace
{
// Undo data of a table anchor moved in the text: the former paragraph's identifier and the
// former character index (both int32).
const WORD kUndoAnchorMoved = 0xEF19;
// The type code of a paragraph, of a text page.
const WORD kTypePara = 4;
const WORD kTypeTextPage = 0x2001;

// The first paragraph of the line after para's, or null.
esPara* NextPara(esPara* para)
{
    for (esTextLine* l = para ? para->m_pNext : nullptr; l; l = l->m_pNext)
        if (l->isKindOf(esPara::ID())) return static_cast<esPara*>(l);
    return nullptr;
}
} // namespace

tag_CELLINFO* esMainTable::HitTestTable(zPoint pt, int tolerance, int, int& part)
{
    // The grid's own test: nested tables first, else the cell with its page rectangle.
    return esTable::HitTestTable(pt.x, pt.y, tolerance, 0, part);
}

esCaret* esMainTable::HitTestCaret(zPoint pt, esCaret* caret, int, int)
{
    if (!caret) caret = new esCaret();
    // A modified table has no current rows to place the caret on.
    if (!IsModified()) HitTestCaretEx(zPoint(pt.x - m_nX, pt.y - m_nY), caret);
    return caret;
}

int esMainTable::GetFirstPageMinHeight(int minimum) const
{
    const int frame = m_wBottomMargin + m_wTopMargin + m_wCellSpacing;
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        const int top = GetRowPos(cell->m_wRow0);
        for (esColumn* col = cell->GetFirstColumn(); col && col->GetPgIdx() == 0; col = col->m_pNext)
        {
            // The content is what the column's rows cover: drawing has not measured it yet.
            const int need = col->GetRowsHeight() + top + frame;
            if (need > minimum) minimum = need;
        }
    }
    return minimum;
}

void esMainTable::SetSolidLineStyle()
{
    for (esCell* cell = m_pFirstCell; cell; cell = cell->m_pNext)
    {
        cell->m_wStyle = 1;
        esTextLine* first = cell->GetFirst();
        if (first && first->isKindOf(esPara::ID())) static_cast<esPara*>(first)->SetStyleIdx(0);
    }
}

esCanvasList* esMainTable::GetMainCanvasList() const
{
    esObject* parent = GetParent();
    if (!parent || parent->type() != kTypeTextPage || !parent->isKindOf(esDocPage::ID())) return nullptr;
    return static_cast<esDocPage*>(parent)->GetCanvasList();
}

int esMainTable::AddCanvas(esAnchoredObj* canvas)
{
    if (!canvas) return 0;
    if (esCanvasList* list = GetMainCanvasList())
    {
        esAnchoredObj::AppendTo(list, canvas);
        return 1;
    }
    // No page to hold it: an anchored canvas keeps to its text instead.
    esChrObj* host = canvas->GetHost();
    if (host && host->type() == 129) canvas->SetFollowed(1);
    return 0;
}

int esMainTable::RepositionTable(esDataTable* table, zPoint pt, int page, UINT flags)
{
    if (!table) return 0;
    esTopTable* top = isKindOf(esTopTable::ID()) ? static_cast<esTopTable*>(this) : nullptr;
    if (top)
        page = std::max(0, std::min(page, top->GetPageCount() - 1));
    else
        page = 0;
    esTableAnchor* anchor = table->GetAnchor();
    esTextLine* line = anchor ? anchor->GetOwnLine() : nullptr;
    if (!line || !line->isKindOf(esPara::ID())) return 0;
    auto* oldPara = static_cast<esPara*>(line);
    if (oldPara->IsHidden()) return 0;
    const int oldIndex = anchor->Pos();
    esPara* newPara = oldPara;
    int newIndex = oldIndex;
    bool unchanged = true;

    anchor->BlockLayout();
    RecalcLayout();
    // From here every way out unblocks the anchor, so that a refused drop never leaves the
    // table frozen where it stood.
    struct Unblock
    {
        esTableAnchor* anchor;
        ~Unblock() { anchor->UnblockLayout(); }
    } unblock{anchor};

    esParaRow* row = nullptr;
    if (!table->IsLocked())
    {
        const zPoint at(pt.x, pt.y + table->m_nTopDist + table->m_wTopMargin);
        std::unique_ptr<esCaret> caret(new esCaret());
        if (top && page < top->GetPageCount())
            esTable::HitTestCaret(at.x, at.y, caret.get(), page, 0);
        else if (top)
        {
            esCell* last = GetLastCell();
            esTextLine* end = last ? last->GetLast() : nullptr;
            if (end) static_cast<ePos&>(*caret) = ePos(end, end->length(), ES_TRIM_NORMAL);
        }
        else
            HitTestCaretEx(zPoint(at.x - m_nX, at.y - m_nY), caret.get());
        const POINT p{at.x, at.y};
        row = caret->Owner() ? caret->MakeTableAnchorPos(table, p) : nullptr;
        if (row && caret->Owner() && caret->Owner()->isKindOf(esPara::ID()))
        {
            newPara = static_cast<esPara*>(caret->Owner());
            newIndex = caret->Pos();
            unchanged = newPara == oldPara && newIndex == oldIndex;
        }
        else
            row = nullptr;
    }
    if (!row) row = newPara->GetRow(ePos(newPara, newIndex, ES_TRIM_NORMAL));
    if (!row) return 0;

    zRect rect;
    if (flags & 8)
    {
        row->GetRectOnPage(rect, 0);
        if (pt.y < (rect.top + rect.bottom) / 2)
            pt.y = rect.top;
        else if (!table->IsLocked() && !unchanged)
        {
            esBaseRow* next = row->m_pNextRow && row->m_pNextRow->isKindOf(esParaRow::ID()) ? row->m_pNextRow : nullptr;
            if (!next)
            {
                esPara* following = NextPara(row->GetPara());
                esBaseParaRow* first = following ? following->GetFirstRow() : nullptr;
                if (first && first->isKindOf(esParaRow::ID())) next = first;
            }
            if (next)
            {
                auto* nextRow = static_cast<esParaRow*>(next);
                row = nextRow;
                newPara = nextRow->GetPara();
                newIndex = (nextRow->m_nFirst + nextRow->m_nEnd) / 2;
            }
            else if (pt.y < rect.bottom)
                newIndex = newPara->length();
        }
    }

    // The drop point relative to the column the row stands in.
    int ox = 0, oy = 0;
    if (row->m_pColumn) row->m_pColumn->OffXY(ox, oy, 1);
    const int x = pt.x - ox;
    const int y = table->IsInline() ? 0 : pt.y - oy;
    const int width = row->m_pColumn ? row->m_pColumn->m_rcColumn.Width() : 0;

    // The anchor leaves its old place first.
    if (newPara == oldPara && newIndex > oldIndex) --newIndex;
    int moved = 0;
    if (newPara != oldPara || newIndex != oldIndex)
    {
        table->SetModifiedFlags(0);
        oldPara->DeleteForRange(oldIndex, oldIndex + 1, 0);
        newPara->AddChrObj(anchor, newIndex, nullptr);
        if (esUndo* undo = esObject::GetUndo())
        {
            auto* data = static_cast<int*>(malloc(8));
            data[0] = oldPara->GetID(0);
            data[1] = oldIndex;
            undo->Rec_Data(anchor, kUndoAnchorMoved, data, 8);
        }
        oldPara->SetModifiedFlags(0);
        moved = 1;
    }
    table->ResetOffset(x, y, width);
    anchor->UnblockLayout();
    RecalcLayout();
    return moved;
}

int esMainTable::SetAsEmbeddFiture(esAnchoredObj* canvas, esStyleSheet*)
{
    esUndo* undo = esObject::GetUndo();
    if (!canvas || !undo) return 0;
    const zRect& solid = canvas->GetAnchoredSolidRect();
    const zPoint centre((solid.left + solid.right) / 2, (solid.top + solid.bottom) / 2);
    std::unique_ptr<esCaret> caret(HitTestCaret(centre, nullptr, canvas->page(), 0));
    esTextLine* text = caret->Owner();
    if (!text) return 0;
    int index = caret->Pos();
    // A formula template's text is not a paragraph: the figure goes beside the template.
    while (text->type() != kTypePara)
    {
        esObject* owner = text->GetParent();
        esObject* item = owner ? owner->GetParent() : nullptr;
        if (!item || !item->isKindOf(esTextItem::ID())) break;
        auto* chr = static_cast<esChrObj*>(item);
        esTextLine* holder = chr->GetOwnLine();
        if (!holder) break;
        text = holder;
        index = chr->Pos();
    }
    auto* embedder = new esEmbedder();
    embedder->SetCanvas(canvas);
    if (!text->AddChrObj(embedder, index, undo))
    {
        delete embedder;
        return 0;
    }
    embedder->SetModifiedFlags(0);
    return 1;
}
