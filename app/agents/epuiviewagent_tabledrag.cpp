// A data table in the text sized by its corner and moved by its handle: the pointer is followed
// under the capture with a dotted outline inverted on the window, and the table changes only at
// the release, as one undo step.
#include "app/agents/epuiviewagent.h"
#include "app/view/epwindow.h"
#include "document/core/epinput.h"

#include <afxwin.h>
#include <gdiplus.h>

#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/tables/esdatatable.h"

namespace
{
// The undo steps of a resized and a moved table.
const int kUndoResizeTable = 631;
const int kUndoMoveTable = 632;
// The controller kinds whose tables take the drags: page body, frame, text box.
const UINT kSizeMoveControllers = 7;
// The pointer is put this many pixels up and left of the table's top-left for the move.
const int kMoveGripOffsetPx = 6;
} // namespace

POINT epUIViewAgent::OwnerToDoc(esTextUI* ui, POINT pt)
{
    Gdiplus::Matrix* matrix = ui->GetUITransfrom();
    if (!matrix) return pt;
    Gdiplus::Point p(pt.x, pt.y);
    matrix->TransformPoints(&p, 1);
    return POINT{p.X, p.Y};
}

int epUIViewAgent::TableSizeOutline(const RECT& rc, int dx, int dy, POINT out[5])
{
    const LONG right = rc.right + dx, bottom = rc.bottom + dy;
    const LONG startY = dy < 1 ? bottom : rc.bottom;
    out[0] = POINT{rc.left, startY};
    out[1] = POINT{rc.left, bottom};
    out[2] = POINT{right, bottom};
    // Without a change of width the right edge goes only as high as the start.
    out[3] = POINT{right, dx == 0 ? startY : rc.top};
    if (dx < 1) return 4;
    out[4] = POINT{rc.right, rc.top};
    return 5;
}

void epUIViewAgent::DrawXorOutline(HDC dc, const RECT& clip, const POINT* points, int count)
{
    if (!dc || count < 2) return;
    const int saved = ::SaveDC(dc);
    ::SetMapMode(dc, MM_TEXT);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    ::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    HPEN pen = ::CreatePen(PS_DOT, 0, RGB(0, 0, 0));
    ::SelectObject(dc, pen);
    ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
    // The black dots leave what is under them; the white gaps between them invert it.
    ::SetBkMode(dc, OPAQUE);
    ::SetBkColor(dc, RGB(255, 255, 255));
    ::SetROP2(dc, R2_XORPEN);
    ::Polyline(dc, points, count);
    ::RestoreDC(dc, saved);
    ::DeleteObject(pen);
}

void epUIViewAgent::ShowTableOutline(const POINT* clientPts, int count)
{
    if (!m_pWnd || IsDetached() || count < 2) return;
    RECT client{0, 0, 0, 0};
    GetClientRect(&client);
    if (client.right <= client.left || client.bottom <= client.top) return;
    m_pWnd->DrawInClientDC([&](CDC* dc) { DrawXorOutline(dc->GetSafeHdc(), client, clientPts, count); });
}

int epUIViewAgent::ResizeTableByDrag()
{
    esTextUI* ui = GetTUI(kSizeMoveControllers);
    if (!ui) return 0;
    RECT rc;
    esDataTable* table = ui->GetActiveTableRect(0, GetActiveGPage(), &rc);
    if (!table) return 0;
    const POINT corner{rc.right, rc.bottom};
    SetCursorPosDoc(OwnerToDoc(ui, corner), 1);
    const int widthMay = table->IsAutoWidthMode() ? 0 : 1;
    int dx = 0, dy = 0;
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    // The outline on the window, in client pixels; drawn again, it is gone.
    POINT shown[5];
    int shownCount = 0;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        const POINT doc = ClientToDoc(client, -1);
        const POINT owner = ui->Invert(zPoint(doc.x, doc.y));
        dx = widthMay ? owner.x - corner.x : 0;
        dy = owner.y - corner.y;
        ShowTableOutline(shown, shownCount);
        shownCount = TableSizeOutline(rc, dx, dy, shown);
        for (int i = 0; i < shownCount; i++) shown[i] = OwnerToDoc(ui, shown[i]);
        DocPointsToClient(shown, shownCount, -1);
        // The left edge one pixel left of the table's own line, the bottom one pixel above.
        for (int i = 0; i < 4; i++) shown[i].x -= 1;
        shown[1].y -= 1;
        shown[2].y -= 1;
        ShowTableOutline(shown, shownCount);
    });
    ShowTableOutline(shown, shownCount);
    m_nActiveTool = tool;
    if (!released || (!dx && !dy)) return 1;
    if (OnBeginModify(kUndoResizeTable))
    {
        ui->ResizeTable(dx, dy);
        OnEndModify(1, 0);
    }
    Invalidate();
    return 1;
}

int epUIViewAgent::MoveTableByDrag(UINT)
{
    esTextUI* ui = GetTUI(kSizeMoveControllers);
    if (!ui) return 0;
    RECT rc;
    const int activeVPage = m_volume.GetActiveVPage();
    esDataTable* table = ui->GetActiveTableRect(1, m_volume.VPageToGPage(activeVPage), &rc);
    if (!table || table->IsLocked()) return 0;
    const POINT topLeft = OwnerToDoc(ui, POINT{rc.left, rc.top});
    POINT grip = topLeft;
    DocPointsToClient(&grip, 1, -1);
    grip.x -= kMoveGripOffsetPx;
    grip.y -= kMoveGripOffsetPx;
    SetCursorPosDoc(grip, 0);
    const POINT anchor = ClientToDoc(grip, -1);
    POINT last = anchor;
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    // The table's corners in document space, shown moved by the drag's way.
    POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    for (POINT& c : corners) c = OwnerToDoc(ui, c);
    POINT shown[5];
    int shownCount = 0;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        last = ClientToDoc(client, -1);
        // Unless Shift is held the table goes by whole steps of the grid (zoom-step flag set).
        if (!(GetMouseFlags() & MK_SHIFT) && ::GetKeyState(VK_SHIFT) >= 0)
            last = SnapToGrid(last.x, last.y, anchor.x, anchor.y, 0, 1);
        ShowTableOutline(shown, shownCount);
        for (int i = 0; i < 5; i++)
            shown[i] = POINT{corners[i % 4].x + last.x - anchor.x, corners[i % 4].y + last.y - anchor.y};
        shownCount = 5;
        DocPointsToClient(shown, shownCount, -1);
        ShowTableOutline(shown, shownCount);
    });
    ShowTableOutline(shown, shownCount);
    m_nActiveTool = tool;
    const int dx = last.x - anchor.x, dy = last.y - anchor.y;
    if (!released || (!dx && !dy)) return 1;
    POINT target{topLeft.x + dx, topLeft.y + dy};
    const int vpage = TableMovePage(ui->IsBodyUI(1), activeVPage, MapPointToVPage(target));
    if (vpage < 0) return 1;
    // The key state of the release message, not of the press.
    const int ctrl = ::GetKeyState(VK_CONTROL) < 0;
    if (OnBeginModify(kUndoMoveTable))
    {
        ui->MoveTable(zPoint(target.x, target.y), m_volume.VPageToGPage(vpage), ctrl ? 8 : 0);
        OnEndModify(1, 0);
        SetActiveVPage(vpage, 0);
    }
    Invalidate();
    return 1;
}
