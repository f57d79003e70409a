// Tables the controller puts into text and the cell edits it applies to the selection.
#include <windows.h>

#include <memory>
#include <vector>

#include "document/core/esundo.h"
#include "document/tables/escellsel.h"
#include "document/edit/esselector.h"
#include "document/tables/esselitem.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/escellrange.h"
#include "document/tables/esparabox.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/escaret.h"
#include "document/text/estextline.h"

namespace
{
// The caret's line is not a paragraph: no table can go there.
const DWORD kErrorNotInParagraph = 2584;
// The code CreateObject is asked for; InsertDataTable still checks the kind of what comes back.
const WORD kTypeTableAnchor = 80;
// The column drag probes this far below the press, inside the table's first row.
const int kColumnDragProbeDepth = 400;
// The answer of boxes whose alignments differ.
const int kMixedCellAlignment = 256;
}  // namespace

// Builds the table inside its anchor first and puts the anchor into the text last, so a refusal up
// to that point has only the anchor to free. Returns 1 with the caret in the new table, else 0.
int esTextUI::InsertDataTable(DWORD code)
{
    // Cleared so that a caller who gets 0 can tell the refusal outside a paragraph, which sets its
    // own code, from the others.
    SetLastError(0);
    esTextLine* line = caret().Owner();
    if (!IsAbleToInput(1) || !line) return 0;
    if (line->type() == 3)
    {
        SetLastError(kErrorNotInParagraph);
        return 0;
    }
    if (!line->isKindOf(esPara::ID())) return 0;
    esPara* para = static_cast<esPara*>(line);
    const int pos = caret().Pos();
    int width = para->GetUsebleWidth(pos, m_pSheet);

    esObject* made = para->CreateObject(kTypeTableAnchor);
    esTableAnchor* anchor = made && made->isKindOf(esTableAnchor::ID()) ? static_cast<esTableAnchor*>(made) : nullptr;
    if (!anchor)
    {
        // Frees an object of another kind; deleting null does nothing.
        delete made;
        return 0;
    }
    auto* table = new esDataTable();
    anchor->AdoptTable(table);
    // The border's thickness comes out of the usable width before the columns are laid out.
    width -= table->m_wLineWidth;

    // A table takes no bullet: the paragraph moves to a copy of its style without one.
    if (const esParaStyle* own = m_pSheet ? para->GetStyle(m_pSheet) : nullptr; own && own->m_wBullet && own->m_wBullet != 0xFFFF)
    {
        esParaStyle* plain = own->Clone();
        plain->m_wBullet = 0;
        para->ApplyStyleClone(m_pSheet, plain, m_pUndo);
    }
    table->CreateItem(code, m_pSheet, width);

    // The table gets an empty paragraph of its own between the text before and after the caret.
    esTextLine* target = para;
    // With the caret after "ab" in "abcd", the first break leaves "ab" and "cd", and the second
    // splits at the start of "cd". At the end of the text the first break already gives an empty
    // paragraph, and an empty paragraph takes the table itself.
    if (para->length() > 0)
    {
        esCaret copy(caret());
        target = BreakAtCaret(copy, 0, m_pUndo);
        if (target && target->length() > 0)
        {
            target = target->BreakAtFirst(0, m_pUndo);
        }
    }
    if (!target || !target->AddChrObj(anchor, 0, m_pUndo))
    {
        // A refused anchor stays ours; its table goes with it.
        delete anchor;
        return 0;
    }
    CancelSel(table->begin());
    target->SetModifiedFlags(0);
    return 1;
}

// Merges each selected cell range on its own, so several ranges give several merged cells. The
// caret goes to the last one, and one success is enough for a 1.
int esTextUI::MergeCells()
{
    if (GetSelState() != 2 || (GetSelFlags() & 0xF000) != 0x4000) return 0;
    esCellSheet* sheet = m_pSheet ? &m_pSheet->m_cellSheet : nullptr;
    esCell* last = nullptr;
    int merged = 0;
    for (esSelItem* item = m_selector.first(); item; item = item->next())
    {
        if (!item->isKindOf(esSelCell::ID())) continue;
        const eCellRange range = esRangeOf(static_cast<esSelCell*>(item));
        esTable* table = range.GetTable();
        if (!table) continue;
        if (esCell* cell = table->MergeCells(range, sheet))
        {
            last = cell;
            merged++;
        }
    }
    if (!merged) return 0;
    // The selection still describes the cells as they were before the merge, so it is dropped.
    CancelSel(last->begin());
    return 1;
}

// A call with a cell is the press and sets the fixed end of the selection; calls with a null cell
// are the moves after it and only choose the other end from the point.
int esTextUI::OnSelTableColumns(esCell* cell, zPoint point, int page, UINT)
{
    // One gesture at a time in the whole program: the press, its table and its last cell.
    struct ColumnDrag
    {
        zPoint press;
        esTable* table = nullptr;
        esCell* end = nullptr;
    };
    static ColumnDrag drag;
    esCell* start = nullptr;
    if (cell)
    {
        drag.press = point;
        esObject* parent = cell->GetParent();
        if (!parent || !parent->isKindOf(esTable::ID()))
        {
            // Forgets the last gesture, so moves after a press outside a table select nothing.
            drag.table = nullptr;
            drag.end = nullptr;
            return 0;
        }
        drag.table = static_cast<esTable*>(parent);
        start = drag.table->GetCellByCR(cell->m_wCol0, 0, FALSE);
        // m_wCol1 and the row count both lie one past the last index, and the TRUE lookup is given
        // such ends. For a one-column cell in column 1 of a three-row table, start is looked up at
        // (1, 0) and the end at (2, 3).
        drag.end = start ? drag.table->GetCellByCR(start->m_wCol1, drag.table->GetRowCount(), TRUE) : nullptr;
    }
    else
    {
        if (!drag.table || !drag.end) return 0;
        // The probe keeps the press's height, so that only the pointer's x chooses the column.
        esCaret probe;
        const POINT owner = Invert(zPoint(point.x, drag.press.y + kColumnDragProbeDepth));
        MakeCaretByPoint(probe, zPoint(owner.x, owner.y), page);
        esObject* child = probe.Owner();
        if (!child) return 0;
        // Climbs to the direct child of the dragged table, so a point in a table nested in a cell
        // still counts as the outer cell. Outside the table the climb runs out at null and the
        // selection stays.
        while (child && child->GetParent() != drag.table)
            child = child->GetParent();
        if (!child || !child->isKindOf(esCell::ID())) return 0;
        start = drag.table->GetCellByCR(static_cast<esCell*>(child)->m_wCol0, 0, FALSE);
    }
    if (!start || !drag.end) return 0;
    return m_selector.SelectTableColumns(start, drag.end);
}

void esTextUI::SelectCell(esTextObj* obj)
{
    if (!obj || !obj->isKindOf(esCell::ID())) return;
    esCell* cell = static_cast<esCell*>(obj);
    // The same cell at both ends makes a selection of that cell alone.
    m_selector.SelectTableColumns(cell, cell);
    SetModifiedFlags(0);
    UpdateSelInfo(1, 1);
}

int esTextUI::EqualizeCellSize(int rows)
{
    // A null range stands for the whole table; the cast picks the overload.
    if (esDataTable* table = IsTableSelectMode()) return table->EqualizeCellSize(static_cast<const eCellRange*>(nullptr), rows);
    if (GetSelState() != 2) return 0;
    int changed = 0;
    m_selector.EnumCellRange([&](const eCellRange& range) {
        // Returning 0 keeps the walk going, so one range that can't be changed doesn't stop the
        // rest.
        if (esTable* table = range.GetTable(); table && table->EqualizeCellSize(&range, rows) == 1) changed = 1;
        return 0;
    });
    return changed;
}

int esTextUI::SplitCells(int columns, int rows)
{
    // One by one would leave the cell as it is, so it is refused before the selection is touched.
    if (columns < 1 || rows < 1 || (columns == 1 && rows == 1)) return 0;
    int split = 0;
    m_selector.EnumCellRangeEx([&](const eCellRange& range) {
        if (esTable* table = range.GetTable(); table && table->SplitCells(range, columns, rows)) split++;
        return 0;
    });
    if (!split) return 0;
    m_selector.CancelSel(nullptr, 0, ES_TRIM_NORMAL);
    return 1;
}

// A non-zero columns inserts columns, zero inserts rows, and after picks the side. The result
// tells whether the request was dealt with.
int esTextUI::InsertTableRC(int columns, int after, int)
{
    esTable* table = GetActiveTable();
    if (!table) return 0;
    const int state = GetSelState();
    // Outside table mode a plain caret, or a text selection of a single item, is treated as typing
    // in the page body; wider selections go on to the cell ranges.
    if (!table->IsTableMode() && (state == 0 || (state == 1 && m_selector.first() == m_selector.last())))
    {
        esTextLine* line = caret().Owner();
        if (esCellEx* section = line ? line->GetOwnCellEx() : nullptr)
        {
            // A flowing page body takes no rows or columns; a full-width section breaks instead.
            if (section->m_wCol0 == 0 && section->m_wCol1 == table->GetColCount()) InsertSectionBreak(3, 0);
            // The request ends here, so it doesn't fall through to the row and column code below.
            return 1;
        }
    }
    if (state != 0 && state != 1 && state != 2) return 0;
    int inserted = 0;
    m_selector.EnumCellRangeEx([&](const eCellRange& range) {
        // The insert adjusts this copy, and the caret is then set from it, as the old position may
        // no longer fit the table.
        esCaret moved(caret());
        const int done = columns ? table->InsertCol(range, &moved, after) : table->InsertRow(range, &moved, after);
        if (done)
        {
            m_selector.CancelSel(ePos(moved.Owner(), moved.Pos(), ES_TRIM_NORMAL));
            inserted = 1;
        }
        return 0;
    });
    return inserted;
}

// A table selected as a whole keeps the colour in itself; selected cells instead move to a cell
// style that has it.
void esTextUI::SetCellBkColor(DWORD colour)
{
    // Without an open history the change is still made, only unrecorded.
    esUndo* undo = esObject::GetUndo();
    if (esDataTable* table = IsTableSelectMode())
    {
        if (table->m_crBack == colour) return;
        // The old value is recorded before it is overwritten; an equal colour returned earlier and
        // leaves no undo entry.
        if (undo) undo->Rec_DWord(table, ES_UNDO_TABLE_BACK, table->m_crBack);
        table->m_crBack = colour;
        table->SetModifiedFlags(0);
        return;
    }
    if (!m_pSheet) return;
    esCellSheet* sheet = &m_pSheet->m_cellSheet;
    std::vector<esTable*> tables;
    m_selector.EnumParaBoxs([&](esParaBox* box) {
        if (!box->isKindOf(esCell::ID())) return 0;
        esCell* cell = static_cast<esCell*>(box);
        // A cell stores only a style index. If style 4 with the new colour comes back as 9, 4 is
        // recorded and the cell takes 9; the same index back means there is nothing to change.
        const WORD index = sheet->ModifyBackColor(cell->m_wStyle, colour);
        if (index != cell->m_wStyle)
        {
            if (undo) undo->Rec_UShort(cell, ES_UNDO_CELL_STYLE, cell->m_wStyle);
            cell->m_wStyle = index;
            cell->SetModifiedFlags(0);
        }
        esObject* parent = cell->GetParent();
        // Cells in a row from one table add it once. A table met again after another is listed
        // twice, which only repeats its reset.
        if (parent && parent->isKindOf(esTable::ID()) && (tables.empty() || tables.back() != parent))
            tables.push_back(static_cast<esTable*>(parent));
        return 0;
    });
    // Runs after the walk, when the cells already have their new styles.
    for (esTable* table : tables)
        table->ResetBackgroundArea(sheet);
}

void esTextUI::SetTableLineStyle(DWORD which, BYTE a, BYTE b, DWORD colour)
{
    esCellSheet* sheet = m_pSheet ? &m_pSheet->m_cellSheet : nullptr;
    if (!sheet) return;
    if (esDataTable* table = IsTableSelectMode())
        table->SetTableLine(static_cast<const eCellRange*>(nullptr), sheet, which, a, b, colour);
    else if (esTable* active = GetActiveTable())
        active->SetTableLine(&m_selector, sheet, which, a, b, colour);
}

// Gives the alignment the selected boxes share, -1 when there are none, or the mixed value: 2, 2,
// 5 stops at the third box and answers 256.
int esTextUI::GetCellAlignment()
{
    int alignment = -1;
    m_selector.EnumParaBoxs([&](esParaBox* box) {
        const int own = box->GetAlignment(m_pSheet);
        if (alignment == -1)
        {
            alignment = own;
            return 0;
        }
        if (own == alignment) return 0;
        alignment = kMixedCellAlignment;
        // A non-zero answer ends the walk, since no later box can make the result uniform again.
        return 1;
    });
    return alignment;
}

int esTextUI::SetCellAlignment(int alignment)
{
    return m_selector.EnumParaBoxs([&](esParaBox* box) {
        box->SetAlignment(m_pSheet, (WORD)alignment);
        return 0;
    });
}

// Finds the cell under the stroke's start and stores it with its rectangle and page, as
// FreeHandTableLine needs it. Returns 0 when no cell is hit.
int esTextUI::GetFreehandTableInfo(tag_SELCELL* stroke, int page)
{
    if (!stroke || !m_pOwner) return 0;
    const zPoint at(stroke->start.x, stroke->start.y);
    int zone = 0;
    int local = 0;
    // Owned here, so that every return frees it.
    std::unique_ptr<tag_CELLINFO> hit;
    if (m_wOwnerType == ES_UI_TEXTBOX && m_pOwner->isKindOf(esParaBox::ID()))
    {
        // The box's cells answer in its own coordinates.
        const POINT box = GetOffset();
        // With the start at 1500 and the box offset 1000, the box is asked about 500; a left edge
        // of 300 in its answer becomes 1300, comparable with the start again.
        hit.reset(static_cast<esParaBox*>(m_pOwner)->HitTestTable(zPoint(at.x - box.x, at.y - box.y), 0, zone));
        if (hit)
        {
            hit->rc.left += box.x;
            hit->rc.right += box.x;
            hit->rc.top += box.y;
            hit->rc.bottom += box.y;
        }
    }
    else
    {
        esMainTable* main = GetMainTable(-1, nullptr);
        // The given page must belong to the same main table as the controller's current one.
        if (!main || GetMainTable(page, nullptr) != main) return 0;
        if (main->isKindOf(esTopTable::ID()))
        {
            local = static_cast<esTopTable*>(main)->GetLocalPage(page);
            if (local == -1) return 0;
        }
        // Cleared before the test, so a miss here leaves no cell, and FreeHandTableLine does
        // nothing without one.
        stroke->cell = nullptr;
        hit.reset(main->HitTestTable(at.x, at.y, 0, local, zone));
    }
    if (!hit || !hit->pCell) return 0;
    const RECT& rc = hit->rc;
    // Left and top edges belong to the cell, right and bottom don't, so a point on a shared edge
    // counts for one neighbour only.
    if (at.x < rc.left || at.x >= rc.right || at.y < rc.top || at.y >= rc.bottom) return 0;
    stroke->cell = hit->pCell;
    stroke->cellX = rc.left;
    stroke->cellY = rc.top;
    // The two reserved fields carry the right and bottom edges.
    stroke->reserved1 = rc.right;
    stroke->reserved2 = rc.bottom;
    stroke->page = local;
    return 1;
}

void esTextUI::FreeHandTableLine(int kind, tag_SELCELL* stroke, BYTE a, BYTE b, DWORD c)
{
    if (!stroke || !stroke->cell || !m_pSheet) return;
    esObject* parent = stroke->cell->GetParent();
    if (!parent || !parent->isKindOf(esTable::ID())) return;
    esTable* table = static_cast<esTable*>(parent);
    if (!table->IsTableMode()) return;
    table->SplitEx(kind, stroke, &m_pSheet->m_cellSheet, a, b, c);
    // Read from the stroke after the split, so the caret goes to the start of the cell it names
    // then.
    m_selector.CancelSel(stroke->cell->GetFirst(), 0, ES_TRIM_NORMAL);
}
