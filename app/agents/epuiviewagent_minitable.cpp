// The Insert tab's mini table: the grid the picker asked for, at the caret, one undo step.
#include "app/agents/epuiviewagent.h"

#include "document/canvas/escanvas.h"
#include "document/edit/estextui.h"
#include "ui/frame/xbuttonvalue.h"

namespace
{
// The undo step of inserts into the text.
const int kUndoMiniTableInsert = 651;
// Any text controller.
const UINT kMiniTableTextMask = 31;
} // namespace

BOOL epUIViewAgent::InsertMiniTable()
{
    const DWORD description = xCommandParameters::m_dwParam;
    xCommandParameters::m_nCmdID = 0;
    esTextUI* ui = GetTUI(kMiniTableTextMask);
    if (!ui || !OnBeginModify(kUndoMiniTableInsert)) return FALSE;
    esCanvas* canvas = ui->InsertMiniTable(description);
    OnEndModify(1, 0);
    if (!canvas) return FALSE;
    FocusCanvasPage(canvas, 1, 1);
    Invalidate();
    return TRUE;
}
