// The text of a floating box on the focused canvas opened for editing (or closed), the caret
// put where the pointer is; and the figure layouts of the active canvas in the text (beside the
// text left or right, in a paragraph of its own before or after it, the frame toggled).
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "app/shell/epdocument.h"
#include "document/canvas/escanvas.h"
#include "document/core/esobject.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/shapes/esselstate.h"

namespace
{
// The undo step of a figure layout change.
const int kUndoFigureLayout = 672;
// The highest layout: the frame (margins or border rectangle) toggled.
const UINT kLayoutFrame = 4;
// The temporary modes and the canvas's own operations that a selection ends.
const DWORD kTempModeBits = 0xF006;

int IsFormulaBoxText(esTextUI* ui)
{
    return ui && ui->GetFB() ? 1 : 0;
}
} // namespace

int epUIViewAgent::BeginFloatTextBox(esObject* box)
{
    if (!m_pDocument) return 0;
    SetEditMode(EP_EDIT_NORMAL);
    const int wasFloating = IsFormulaBoxText(GetTUI(ES_TUI_ANY));
    if (!m_pDocument->SetFloatTextboxUI(box)) return 0;
    esTextUI* ui = GetTUI(ES_TUI_ANY);
    const int isFloating = IsFormulaBoxText(ui);
    const int relaid = m_pDocument->AdjustLayoutPages(1);
    const POINT at = GetCursorPoint(1);
    if (!wasFloating && !isFloating)
    {
        UpdateFocusObject(0, 0);
        Invalidate();
    }
    else if (relaid)
        Invalidate();
    if (ui)
    {
        ui->UpdateSelInfo(0, 1);
        ui->OnSetCaretByPoint(zPoint(at.x, at.y), GetActiveGPage(), 0);
    }
    return 1;
}

void epUIViewAgent::LeaveTempMode()
{
    if (GetEditMode(kTempModeBits)) SetEditMode(EP_EDIT_NORMAL);
    esCanvas* canvas = GetActiveCanvas();
    if (canvas && canvas->IsFloatBox())
        UpdateFocusObject(0, 1);
    else
        Invalidate();
}

namespace
{
// A canvas standing in a line of text belongs to no canvas list and so has no list state: its
// own active object is its selection.
bool HasFigureSelection(esCanvas* canvas)
{
    if (!canvas) return false;
    if (esSelState* state = canvas->State()) return state->GetCount() > 0;
    return canvas->GetEmbedder() && canvas->GetActive();
}
} // namespace

int epUIViewAgent::CanSetFigureLayout(UINT layout)
{
    if (layout > kLayoutFrame || GetTUI(ES_TUI_ANY)) return 0;
    esCanvas* canvas = GetActiveCanvas();
    if (!HasFigureSelection(canvas)) return 0;
    // The frame toggle needs an object and margins or a border rectangle, not a custom outline.
    if (layout == kLayoutFrame) return canvas->GetFirstChild() && canvas->GetFrameType() <= 1 ? 1 : 0;
    return 1;
}

void epUIViewAgent::SetFigureLayout(UINT layout)
{
    if (layout > kLayoutFrame || !m_pDocument) return;
    esCanvas* canvas = GetActiveCanvas();
    if (!HasFigureSelection(canvas) || !OnBeginModify(kUndoFigureLayout)) return;
    canvas->ChangeFitureLayout(layout, GetStyleSheet());
    if (OnEndModify(1, 0))
    {
        // The text flows round the canvas anew.
        m_pDocument->AdjustLayoutPages(1);
        Invalidate();
    }
}
