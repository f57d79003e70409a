// The rotation mode of the active canvas: a toggle between edit modes 1 and 2. In mode 2 the
// selection carries a frame whose corners turn it, whose edge middles shear it and whose inner
// handles scale it; a press there is the canvas drag's, with the hit test told of the mode.
#include "app/agents/epuiviewagent.h"

#include "document/canvas/escanvas.h"
#include "document/doc/esbasedoc.h"
#include "document/shapes/esselstate.h"

namespace
{
const DWORD kModeNormal = 1;
const DWORD kModeRotate = 2;
// The frame stands this many pixels outside the selection.
const int kFramePixels = 10;
} // namespace

int epUIViewAgent::EnterRotateMode()
{
    if (GetEditMode(kModeRotate))
    {
        SetEditMode(kModeNormal);
        Invalidate();
        return 1;
    }
    esCanvas* canvas = GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (!state || state->GetCount() <= 0) return 0;
    SetActiveTool(0, 1);
    state->InitRotateOrigin((DWORD)GetRefLineMode());
    SetEditMode(kModeRotate);
    Invalidate();
    return 1;
}

int epUIViewAgent::CanRotate(int)
{
    if (GetTUI(ES_TUI_ANY) || !GetEditMode(kModeNormal | kModeRotate)) return 0;
    esCanvas* canvas = GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    return state && state->GetCount() > 0 ? 1 : 0;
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
