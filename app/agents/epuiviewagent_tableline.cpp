// A table line dragged with the mouse: the line follows the pointer under the capture and moves
// in the table only at the release, as one undo step.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include <algorithm>

#include "document/doc/esbasedoc.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"

namespace
{
// The undo step of a moved table line.
const int kUndoTableLine = 638;
// The controller kinds whose tables take the drag: page body, frame, text box.
const UINT kTableControllers = 7;
// Tables whose column line keeps the table's width unless Shift is held.
const WORD kTypedTables[] = {128, 384};

} // namespace

int epUIViewAgent::StartTableLineDrag(esTextUI* ui, tag_TABLELINE& line, bool typed, UINT flags)
{
    const int shift = (flags & MK_SHIFT) ? 1 : 0;
    // The mode word as a press on the line in the text sets it.
    if (ui->GetSelState() == 2)
        line.nMove = 1;
    else if (typed || line.nKind)
        line.nMove = line.nKind ? shift : !shift;
    else
        line.nMove = 1;
    esObject* top = ui->BodyTable();
    if (!top || !top->isKindOf(esTopTable::ID())) return 0;
    return std::max(static_cast<esTopTable*>(top)->GetLocalPage(GetActiveGPage()), 0);
}

int epUIViewAgent::DragTableLine(const tag_TABLELINE& hit, UINT flags)
{
    esTextUI* ui = GetTUI(kTableControllers);
    esObject* parent = hit.pCell ? hit.pCell->GetParent() : nullptr;
    if (!ui || !parent) return 0;
    tag_TABLELINE line = hit;
    bool typed = false;
    for (WORD code : kTypedTables)
        typed = typed || parent->type() == code;
    const int page = StartTableLineDrag(ui, line, typed, flags);

    // The pointer's last place in document coordinates; the line starts under the press.
    const int start = line.nKind ? line.y : line.x;
    POINT last{line.x, line.y};
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) { last = ClientToDoc(client, -1); });
    m_nActiveTool = tool;
    const POINT owner = ui->SetColOrRowPos(&line, page, zPoint(last.x, last.y), 1);
    if (!released || (line.nKind ? owner.y : owner.x) == start) return 1;
    if (OnBeginModify(kUndoTableLine))
    {
        ui->SetColOrRowPos(&line, page, zPoint(last.x, last.y), 0);
        OnEndModify(1, 0);
    }
    Invalidate();
    return 1;
}

int epUIViewAgent::DragSelectTableColumns(const tag_TABLELINE& hit, UINT)
{
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    esObject* parent = hit.pCell ? hit.pCell->GetParent() : nullptr;
    if (!ui || !parent || !parent->isKindOf(esTable::ID())) return 0;
    auto* table = static_cast<esTable*>(parent);
    const int rows = table->GetRowCount(), cols = table->GetColCount();
    if (!rows || !cols) return 0;
    const int first = hit.pCell->m_wCol0;
    // The table's origin in owner space, from the hit cell's rectangle.
    const int originX = hit.rcCell.left - table->GetColPos(first);
    int shown = -1;
    auto select = [&](int col) {
        if (col == shown) return;
        shown = col;
        esCell* a = table->GetCellByCR(std::min(first, col), 0, FALSE);
        esCell* b = table->GetCellByCR(std::max<int>(first, hit.pCell->m_wCol1 - 1), rows - 1, FALSE);
        if (col > first) b = table->GetCellByCR(col, rows - 1, FALSE);
        if (a && b && ui->GetSelector()->SelectTableColumns(a, b))
        {
            ui->UpdateSelInfo(1, 1);
            InvalidateSelection(0);
        }
    };
    select(first);
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        const POINT doc = ClientToDoc(client, -1);
        const int x = ui->Invert(zPoint(doc.x, doc.y)).x - originX;
        int col = 0;
        while (col + 1 < cols && table->GetColPos(col + 1) <= x) col++;
        select(col);
    });
    m_nActiveTool = tool;
    if (!released) select(first);
    return 1;
}
