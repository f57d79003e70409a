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
    if (!keeper || !keeper->IsCapableTransform()) return 0;
    int moved = 0;
    const int released = TrackUnderCapture(WM_LBUTTONUP, [&](POINT client) {
        const zPoint at = m_volume.ToLeftPage(zPoint(ClientToDoc(client, -1)));
        const Gdiplus::Matrix* m = keeper->MakeMatrix((UINT)kind, handle, start, at, GetMouseFlags());
        if (!m) return;
        keeper->MutplyMatrix(m);
        moved = 1;
        Invalidate();
    });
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
