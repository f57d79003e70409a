// The rotation mode of the active canvas: a toggle between edit modes 1 and 2. In mode 2 the
// selection carries a frame whose corners turn it, whose edge middles shear it and whose inner
// handles scale it; a press there is the canvas drag's, with the hit test told of the mode. On a
// presentation page the same mode drags the animation selection's frame.
#include "app/agents/epuiviewagent.h"

#include <gdiplus.h>

#include "document/animation/tprokpr.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfxpage.h"
#include "document/shapes/esselstate.h"

namespace
{
const DWORD kModeNormal = 1;
const DWORD kModeRotate = 2;
// The frame stands this many pixels outside the selection.
const int kFramePixels = 10;
// The undo step of a transform of a presentation page's selection.
const int kUndoTransform = 350;
// The mouse-key bit of Shift, which keeps a drag from snapping.
const UINT kTransformNoSnap = 4;
} // namespace

TProKpr* epUIViewAgent::PresentationKeeper()
{
    if (!IsProjectMode()) return nullptr;
    esDocument* doc = GetDocument();
    elfXPage* xpage = doc ? doc->GetXPage(1) : nullptr;
    return xpage ? xpage->GetProKpr() : nullptr;
}

int epUIViewAgent::CanEnterRotateMode()
{
    if (GetEditMode(kModeRotate)) return 1;
    if (TProKpr* keeper = PresentationKeeper()) return keeper->IsCapableTransform();
    esCanvas* canvas = GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    return state && state->GetCount() > 0 ? 1 : 0;
}

int epUIViewAgent::IsRotatingShapes()
{
    if (!GetEditMode(kModeRotate) || IsProjectMode()) return 0;
    esCanvas* canvas = GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    return state && state->GetCount() > 0 ? 1 : 0;
}

int epUIViewAgent::EnterRotateMode()
{
    if (GetEditMode(kModeRotate))
    {
        SetEditMode(kModeNormal);
        Invalidate();
        return 1;
    }
    if (!CanEnterRotateMode()) return 0;
    if (PresentationKeeper())
    {
        SetActiveTool(0, 1);
        SetEditMode(kModeRotate);
        Invalidate();
        return 1;
    }
    esSelState* state = GetActiveCanvas()->State();
    SetActiveTool(0, 1);
    state->InitRotateOrigin((DWORD)GetRefLineMode());
    SetEditMode(kModeRotate);
    Invalidate();
    return 1;
}

int epUIViewAgent::PlaceRotateHandles(esCanvas* canvas)
{
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (!state || !GetEditMode(kModeRotate) || state->GetCount() <= 0) return 0;
    int margin = DeviceToDoc(kFramePixels, kFramePixels).cx;
    if (margin < 1) margin = 1;
    return state->SetExSelBound(margin, (DWORD)GetRefLineMode());
}

DWORD epUIViewAgent::HitTestViewMode()
{
    return GetEditMode(kModeRotate);
}

// ---------------------------------------------------------------- the presentation page's drag

int epUIViewAgent::DragTransform(int kind, int handle, POINT start)
{
    if (kind < (int)TActiveBounding::kDragMove || kind > (int)TActiveBounding::kDragShear) return 0;
    TProKpr* keeper = PresentationKeeper();
    if (!keeper || !keeper->IsHasGraphicsSelected(0)) return 0;
    const zRect bounds = keeper->GetBoundsRect();
    POINT last = start;
    int moved = 0;
    const int tool = m_nActiveTool;
    m_nActiveTool = 1;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        POINT d = m_volume.ToLeftPage(zPoint(ClientToDoc(client, -1)));
        if (!(GetMouseFlags() & kTransformNoSnap))
        {
            // A move snaps the moved bounds as a rectangle, the other drags the point.
            const RECT shifted{bounds.left + d.x - start.x, bounds.top + d.y - start.y, bounds.right + d.x - start.x,
                               bounds.bottom + d.y - start.y};
            const POINT shift = kind == (int)TActiveBounding::kDragMove ? SnapRectToRefLines(shifted) : SnapPointToRefLines(d);
            d.x += shift.x, d.y += shift.y;
        }
        if (d.x == last.x && d.y == last.y) return;
        last = d;
        const Gdiplus::Matrix* m = keeper->MakeMatrix((UINT)kind, handle, start, d, GetMouseFlags());
        if (!m) return;
        keeper->MutplyMatrix(m);
        moved = 1;
        RedrawNow();
    });
    m_nActiveTool = tool;
    if (!moved) return 1;
    if (!released)
    {
        // Back to where the drag began, then the drag is over.
        const Gdiplus::Matrix identity;
        keeper->MutplyMatrix(&identity);
        keeper->MutplyMatrix(nullptr);
    }
    else if (OnBeginModify(kUndoTransform))
    {
        keeper->MutplyMatrix(nullptr);
        OnEndModify(1, 0);
    }
    else
        keeper->MutplyMatrix(nullptr);
    Invalidate();
    return 1;
}
