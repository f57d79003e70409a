// The mouse on the presentation page: a press on the animated objects asks the page's editor
// what it meets (and starts the move a selected, transformable object calls for), a held press
// on the selection's rotation centre drags the centre, and in the path mode a press on a point of
// the pointed action's motion path drags that point. Points reach the editor on the volume's
// left page.
#include "app/agents/epuiviewagent.h"

#include "app/shell/epmainframe.h"
#include "app/slideshow/epdlgparaanisetting.h"
#include "document/core/esprop.h"
#include "document/edit/estextui.h"

#include <gdiplus.h>

#include "document/animation/eafilm.h"
#include "document/animation/eaframebuilder.h"
#include "document/animation/tprokpr.h"
#include "document/core/epinput.h"
#include "document/doc/esdocument.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfxpage.h"

namespace
{
// A press followed by another button message within this time is a click, not a drag.
const DWORD kClickWait = 200;
// The undo steps of a moved rotation centre and of a moved path point.
const int kUndoCorePoint = 361;
const int kUndoPathPoint = 363;
// The editor's answers to a hit test.
const int kHitSelected = 3;
const int kHitHandle = 4;
// The edit modes of the path and of the frame's handles.
const DWORD kXPagePathMode = 128;
const DWORD kXPageTransformMode = 2;
// The mouse-key bit of Shift, which keeps a drag from snapping.
const UINT kXPageNoSnap = 4;
} // namespace

int epUIViewAgent::HitTestXPage(POINT docPt, UINT flags)
{
    esDocument* doc = GetDocument();
    if (!doc || doc->IsPlaying()) return 0;
    elfXPage* xpage = doc->GetXPage(1);
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (!keeper) return 0;
    esHitTest test;
    test.Initialize(docPt, GetActiveGPage(), GetZoom(), m_bFineHit);
    test.SetViewMode(0, GetViewFlags());
    test.m_dwFlags = flags;
    const int hit = keeper->HitTestGraphics(&test, flags);
    if (!hit || !(flags & 1)) return hit;
    if (hit == kHitSelected)
        DragTransform(TActiveBounding::kDragMove, 13, docPt);
    else if (hit != kHitHandle)
        Invalidate();
    return hit;
}

int epUIViewAgent::DragCorePoint()
{
    TProKpr* keeper = PresentationKeeper();
    if (!keeper) return 0;
    const zPoint p = m_volume.ToLeftPage(zPoint(GetCursorPoint(1)));
    if (!keeper->HitTestCorePoint(p, esHitTest::GetHitTestPointSize(GetZoom(), m_bFineHit))) return 0;
    if (epPeekMouseMessage(kClickWait, 0)) return 0;
    // The pointer goes onto the centre, so that it does not jump by the grab's offset.
    const POINT origin = keeper->GetRailPoint();
    const zPoint shown = m_volume.ToRightPage(zPoint(origin));
    SetCursorPosDoc(POINT{shown.x, shown.y}, 1);
    m_snapManager.InitSnap(1, 0);
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    zPoint last(origin);
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        POINT d = m_volume.ToLeftPage(zPoint(ClientToDoc(client, -1)));
        const UINT keys = GetMouseFlags();
        if (!(keys & kXPageNoSnap))
        {
            // The scene's objects, the guide lines and the grid take the centre.
            SnapPoint(d.x, d.y, keys, nullptr);
            d = m_snapManager.GetSnapPoint(1);
        }
        last = zPoint(d);
        if (keeper->ResetCorePoint(last, nullptr)) RedrawNow();
    });
    m_nActiveTool = tool;
    m_snapManager.Clear();
    if (!released)
    {
        // A cancelled drag leaves the centre where it was.
        keeper->ResetCorePoint(zPoint(origin), nullptr);
        Invalidate();
        return 1;
    }
    esUndo* undo = OnBeginModify(kUndoCorePoint);
    if (!undo) return 0;
    keeper->ResetCorePoint(last, undo);
    OnEndModify(1, 0);
    return 1;
}

int epUIViewAgent::EditPathPoint()
{
    TProKpr* keeper = PresentationKeeper();
    if (!keeper) return 0;
    const zPoint p = m_volume.ToLeftPage(zPoint(GetCursorPoint(1)));
    const int tolerance = esHitTest::GetHitTestPointSize(GetZoom(), m_bFineHit);
    const int i = keeper->HitTestPath(POINT{p.x, p.y}, tolerance);
    if (i < 0) return 0;
    const int changed = eaActionBuilder::SetActivePoint(i);
    if (i == 0 || epPeekMouseMessage(kClickWait, 0))
    {
        if (changed) Invalidate();
        return 1;
    }
    eaAction* action = keeper->GetPointedAction();
    if (!action) return 1;
    const zPoint shown = m_volume.ToRightPage(p);
    SetCursorPosDoc(POINT{shown.x, shown.y}, 1);
    if (!action->MovePathPoint(0, i, POINT{p.x, p.y}, 0, 0)) return 1;
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    POINT last{p.x, p.y};
    TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        POINT d = m_volume.ToLeftPage(zPoint(ClientToDoc(client, -1)));
        UINT pathFlags = 0;
        if (GetMouseFlags() & kXPageNoSnap)
            pathFlags = 0x10;
        else
        {
            const POINT shift = SnapPointToRefLines(d);
            d.x += shift.x, d.y += shift.y;
        }
        last = d;
        action->MovePathPoint(1, i, d, pathFlags, tolerance);
        RedrawNow();
    });
    m_nActiveTool = tool;
    if (OnBeginModify(kUndoPathPoint))
    {
        action->MovePathPoint(2, i, last, 0, 0);
        OnEndModify(1, 0);
    }
    return 1;
}

int epUIViewAgent::ProjectCursor(POINT client)
{
    esDocument* doc = GetDocument();
    elfXPage* xpage = doc ? doc->GetXPage(1) : nullptr;
    TProKpr* keeper = xpage && !xpage->IsTesting() ? xpage->GetProKpr() : nullptr;
    if (!keeper) return 0;
    const POINT docPt = ClientToDoc(client, -1);
    const zPoint at = m_volume.ToLeftPage(zPoint(docPt));
    const int tolerance = esHitTest::GetHitTestPointSize(GetZoom(), m_bFineHit);
    if (GetEditMode(kXPagePathMode))
    {
        const int i = keeper->HitTestPath(POINT{at.x, at.y}, tolerance);
        return i < 0 ? 0 : i % 3 == 0 ? 145 : 1801;
    }
    if (keeper->HitTestCorePoint(zPoint(docPt), tolerance)) return 145;
    if (GetEditMode(kXPageTransformMode))
    {
        // The frame's handles: corners, edges, the turn, the shears and the move.
        static const int kHandleCursors[14] = {142, 143, 142, 143, 144, 141, 144, 141, 336, 497, 497, 5152, 5152, 140};
        const int handle = keeper->HittestTransfrom(at, tolerance, 1);
        return handle < 0 || handle > 13 ? 0 : kHandleCursors[handle];
    }
    const int hit = HitTestXPage(POINT{at.x, at.y}, 0);
    if (hit == kHitHandle) return 929;
    if (hit == kHitSelected) return 140;
    if (hit) return 885;
    return GuideLineCursor(docPt);
}

int epUIViewAgent::EditParaAnimation()
{
    // Any text being edited: the body, a frame, a table cell or a box.
    const int kTextKinds = 23;
    const int kUndoParaAnimation = 585;
    esTextUI* ui = GetTUI(kTextKinds);
    if (!ui) return 0;
    esPropManager bag(GetStyleSheet());
    ui->GetParaAniSettings(bag);
    if (bag.IsEmpety()) return 0;
    epDlgParaAniSetting dialog(&bag, (CWnd*)GetMainFrame());
    if (DoModal(&dialog, FALSE) != IDOK || !OnBeginModify(kUndoParaAnimation)) return 0;
    ui->SetParaAniSettings(bag);
    OnEndModify(0, 0);
    return 1;
}

void epUIViewAgent::OnMenuKeyShortcut(UINT key)
{
    if (key == VK_SHIFT && GetTUI(ES_TUI_ANY)) EditParaAnimation();
}
