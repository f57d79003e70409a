// The canvas's path-operation tool (Boolean operations of the selected paths with a clicked
// closed path, or cutting them by a clicked line) and the clip tool (scissors), armed by the
// drawing page's buttons or the geometric operations dialog and applied at the click.
#include "app/agents/epuiviewagent.h"

#include "app/dialogs/shape/epdlgbuer.h"

#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/shapes/esshapepath.h"

namespace
{
const int kPathOperationTool = 952;
const int kClipTool = 957;
// Operands and tool are replaced by the results unless Ctrl (operands) or Shift (tool) keeps them.
const int kRemoveOperands = 0x40;
const int kRemoveTool = 0x80;
const WORD kMsgNoPathSelected = 1001;
const WORD kMsgNotOnlyPaths = 1002;
const UINT kPathToolInfoIcon = 0x40;
// Operation 4 cuts along the clicked line; 5 asks for the operation in the dialog.
const int kCutAlongLine = 4;
const int kAskOperation = 5;
} // namespace

int epUIViewAgent::InsertBuer(int operation)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas || operation < 0 || operation > kAskOperation) return 0;
    int paths = 0, others = 0;
    for (esShapeBase* s = canvas->GetFirstChild(); s; s = s->GetNext())
    {
        if (!s->m_nObjKey) continue;
        if (s->Is(ES_TYPE_SHAPE_PATH))
            paths++;
        else
            others++;
    }
    if (others)
    {
        esMsgBox(paths ? kMsgNotOnlyPaths : kMsgNoPathSelected, kPathToolInfoIcon);
        return 0;
    }
    if (!paths) return 0;
    SetActiveTool(0, 0);
    ::ReleaseCapture();
    epDlgBuer dialog(nullptr);
    // Both keep boxes start clear: the operands and the clicked shape go.
    dialog.SetOperation(operation, TRUE, TRUE);
    if (operation == kAskOperation && DoModal(&dialog, FALSE) != IDOK) return 0;
    SetToolParam(dialog.GetOperation());
    if (GetActiveTool() != kPathOperationTool) SelectTool(kPathOperationTool, 0);
    return 1;
}

int epUIViewAgent::ApplyPathOperation(POINT point, int query, UINT keys)
{
    esCanvas* canvas = GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    if (!active || !active->Is(ES_TYPE_SHAPE_PATH)) return 0;
    const zPoint at(point.x, point.y);
    int mode = GetToolParam();
    const bool cut = (mode & 0x0F) == kCutAlongLine;
    auto run = [&](int m) {
        return cut ? canvas->CuttingByLBCLine(GetStyleSheet(), at, m, GetZoom(), 0)
                   : canvas->GraphicOperation(GetStyleSheet(), at, m, GetZoom(), 0);
    };
    if (!run(-1)) return 0;
    if (query) return 1;
    if (!OnBeginModify(kPathOperationTool)) return 0;
    if (keys & MK_SHIFT) mode &= ~kRemoveTool;
    if (keys & MK_CONTROL) mode &= ~kRemoveOperands;
    // The canvas may go with its last shapes: it is not touched after the operation.
    run(mode);
    SetActiveTool(kPathOperationTool, 1);
    OnEndModify(0, 0);
    Invalidate();
    return 1;
}

int epUIViewAgent::ClipAtPoint(POINT point, int query, UINT keys)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    const zPoint at(point.x, point.y);
    if (query) return canvas->Clips(at, 0, GetZoom(), 0, 1);
    if (!OnBeginModify(kClipTool)) return 0;
    const int hold = (keys & MK_CONTROL) ? 1 : (keys & MK_SHIFT) ? 2 : 0;
    canvas->Clips(at, hold, GetZoom(), 0, 0);
    OnEndModify(0, 0);
    esCanvas* still = GetActiveCanvas();
    if (!still || !still->GetFirstChild()) SetActiveTool(0, 0);
    Invalidate();
    return 0;
}
