// A table border dragged by its mark on a ruler strip: the strip shows the borders shifted and a
// dotted guide line crosses the view while the pointer moves; the table changes only at the
// release, as one undo step.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>

#include "app/shell/epdocument.h"
#include "app/view/epdragline.h"
#include "app/view/epwindow.h"
#include "ui/controls/xdrager.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"

namespace
{
const int kUndoRulerTableLine = 638;
// The controller kinds whose tables take the drag: page body, frame, text box.
const UINT kRulerTableControllers = 7;
} // namespace

int epUIViewAgent::DragRulerTableLine(const tag_TABLELINE& hit, UINT flags)
{
    esTextUI* ui = GetTUI(kRulerTableControllers);
    esObject* parent = hit.pCell ? hit.pCell->GetParent() : nullptr;
    if (!ui || !parent || !parent->isKindOf(esTable::ID())) return 0;
    tag_TABLELINE line = hit;
    const int page = StartTableLineDrag(ui, line, parent->type() == 128 || parent->type() == 384, flags);

    epRuler* ruler = GetRuler();
    const int singlePage = m_pDocument && m_pDocument->IsSinglePageMode();
    RECT client;
    GetClientRect(&client);
    epDragLine guide(this);
    const int start = line.nKind ? line.y : line.x;
    POINT last{line.x, line.y};
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    // The drag's end is its release (the press came on the non-client strip).
    if (HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr)
    {
        xDrager drager(hwnd, 1);
        while (UINT state = drager.GetMouseMsg())
        {
            if (state == 2) continue;
            const POINT at{drager.GetPoint().x, drager.GetPoint().y};
            last = ClientToDoc(at, -1);
            const POINT owner = ui->SetColOrRowPos(&line, page, zPoint(last.x, last.y), 1);
            ruler->UpdateTableDrag(line, owner.x, owner.y, singlePage);
            POINT shown = OwnerToDoc(ui, owner);
            DocPointsToClient(&shown, 1, -1);
            if (line.nKind)
                guide.Move(client.left, shown.y, client.right, shown.y);
            else
                guide.Move(shown.x, client.top, shown.x, client.bottom);
        }
    }
    m_nActiveTool = tool;
    guide.Erase();
    ruler->EndTableDrag();
    const POINT owner = ui->SetColOrRowPos(&line, page, zPoint(last.x, last.y), 1);
    if ((line.nKind ? owner.y : owner.x) != start && OnBeginModify(kUndoRulerTableLine))
    {
        ui->SetColOrRowPos(&line, page, zPoint(last.x, last.y), 0);
        OnEndModify(1, 0);
        Invalidate();
    }
    UpdateRuler(1, 1, 1);
    return 1;
}
