// Formula boxes and labels placed with the mouse: the object made at the snapped point, its text
// carried by the pointer until the click, and the object inserted as one undo step.
#include "app/agents/epuiviewagent.h"

#include "app/dialogs/function/epdlglabletext.h"
#include "app/shell/epmainframe.h"
#include "document/segments/esseglable.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"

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
// A label's carrier line: it draws no line of its own and is moved and selected with its label.
constexpr DWORD kLabelCarrierFlags = 0x4001007;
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

int epUIViewAgent::CreateLabel()
{
    esCanvas* canvas = GetActiveCanvas();
    esStyleSheet* sheet = GetStyleSheet();
    if (!canvas || !sheet) return 0;
    epDlgLableText dialog(sheet, GetMainFrame());
    int font = 0, layout = 0;
    WORD margin = 0;
    zwstr text;
    if (!dialog.GetLabelText(&font, &text, &layout, &margin))
    {
        SetActiveTool(0, 1);
        return 0;
    }
    const POINT at = m_snapManager.GetSnapPoint(0);
    auto* carrier = new esShapeLine();
    carrier->m_dwFlags |= kLabelCarrierFlags;
    auto* label = new esSegLable(zPoint(at.x, at.y), text.GetString(), (DWORD)layout, (WORD)font, margin);
    carrier->SetSeg(label);
    label->Initialize(sheet);
    if (const int mode = GetRefLineMode())
    {
        esMatrix view;
        view.SetViewMode((DWORD)mode, zPoint(at.x, at.y));
        carrier->AppendMatrix(&view, nullptr);
    }
    ::ReleaseCapture();
    if (!OnBeginModify(kUndoPlaceLabel))
    {
        delete carrier;
        return 0;
    }
    canvas->AddItem(carrier, 1);
    carrier->SetUnAddInfo();
    canvas->SetSelObj(carrier, 3);
    // The text follows the pointer until the click; its offset goes into this step.
    DragLabelText(label, 1);
    OnEndModify(1, 0);
    // Placing continuously keeps the tool; otherwise the dialog asks for the next label first.
    if (!(epDlgLableText::GetLabelOptions() & epDlgLableText::kContinuously))
    {
        // The dialog ends the running tool; OK arms it again.
        if (DoModal(&dialog, 0) == IDOK)
            BeginCreateShape(ES_SEG_LABLE);
        else
            SetActiveTool(0, 1);
    }
    return 1;
}
