// Whether the rotation commands are offered: on the presentation page by its editor, elsewhere
// by the active canvas's selection.
#include "app/agents/epuiagent.h"

#include "document/animation/tprokpr.h"
#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"
#include "document/shapes/esselstate.h"

int epUIAgent::CanRotate(int isModeCommand)
{
    if (IsProjectMode())
    {
        if (isModeCommand) return 0;
        TProKpr* keeper = XPageKeeper();
        return keeper && keeper->IsCapableTransform() ? 1 : 0;
    }
    const DWORD mode = GetEditMode(0xFFFF);
    if (GetTUI(31) || (mode != 1 && mode != 2)) return 0;
    esCanvas* canvas = GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    return state && state->GetCount() > 0 ? 1 : 0;
}
