// Formula boxes placed with the mouse: the box made at the snapped point, its text carried by
// the pointer until the click, and the box inserted as one undo step.
#include "app/agents/epuiviewagent.h"

#include "app/view/epwindow.h"
#include "document/canvas/escanvas.h"
#include "document/core/esmatrix.h"
#include "document/segments/essegformulabox.h"
#include "document/shapes/esshapeholder.h"

namespace
{
constexpr int kUndoPlaceLabel = 0x8000000;
// The default style bit that opens a new box's text for typing at once.
constexpr WORD kFormulaOpensText = 0x100;
} // namespace

int epUIViewAgent::CreateFormulaBoxHolder()
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    const POINT at = m_snapManager.GetSnapPoint(0);
    auto* holder = new esShapeHolder(zPoint(at.x, at.y), ES_SEG_FORMULABOX);
    esSeg* seg = holder->GetSeg();
    if (!seg || !seg->isKindOf(esSegFormulaBox::ID()))
    {
        delete holder;
        return 0;
    }
    if (const int mode = GetRefLineMode())
    {
        esMatrix view;
        view.SetViewMode((DWORD)mode, zPoint(at.x, at.y));
        holder->AppendMatrix(&view, nullptr);
    }
    auto* box = static_cast<esSegFormulaBox*>(seg);
    box->InitializeEqbox(GetStyleSheet(), (GetModifierFlags() & 8) ? 1 : 0);
    if (!OnBeginModify(kUndoPlaceLabel))
    {
        delete holder;
        return 0;
    }
    canvas->AddItem(holder, 1);
    holder->SetUnAddInfo();
    canvas->SetSelObj(holder, 3);
    // The text follows the pointer until the click; its offset goes into this step.
    DragLabelText(box, 1);
    OnEndModify(1, 0);
    if (esSegFormulaBox::m_wDefStyle & kFormulaOpensText)
    {
        m_nCreateParam = ES_SEG_FORMULABOX;
        SetActiveTool(0, 1);
        if (m_pWnd) m_pWnd->SetFocus();
        SetEditMode(EP_EDIT_NORMAL);
        if (esFormulaBox* formula = box->GetFormula())
            if (BeginFloatTextBox(formula)) Invalidate();
    }
    return 1;
}
