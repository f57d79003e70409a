// The object property dialog opened by the agents: on the active canvas's selected shapes, or on
// a canvas standing in text.
#include "app/agents/epuiagent.h"

#include "app/dialogs/function/epdlgbzstyle.h"
#include "app/dialogs/function/epdlgformulaboxstyle.h"
#include "app/dialogs/shape/epdlgliquid.h"
#include "app/dialogs/shape/epdlgobjproperty.h"
#include "app/dialogs/function/epdlglabletext.h"
#include "app/exam/epdlgmatchman.h"
#include "app/dialogs/shape/eptabgrapprop.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/view/epwindow.h"
#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/core/escolorset.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/doc/esdocument.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/esseglable.h"
#include "document/segments/essegmatchman.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "ui/frame/xbuttonvalue.h"

#include <vector>

namespace
{
// The undo step of the dialog's changes.
constexpr int kUndoObjProperty = 1280;
// The undo step of the liquid dialog.
constexpr int kUndoLiquid = 416;
// The request bit that gives and takes dimension styles.
constexpr DWORD kDimStyleRequest = 0x8000000;
// The rotation mode.
constexpr DWORD kModeRotate = 2;
// The segment of an axis with fitted curves.
constexpr WORD kObjPropAxisSeg = 0x5006;
constexpr int kUndoLabelProperties = 950;
// The label's property reading and writing that includes its texts.
constexpr DWORD kLabelTextProps = 0x1000000;

// The selected holders of formula boxes on the canvas, in its order; none while a text is
// being edited.
std::vector<esShapeHolder*> SelectedFormulaBoxes(esCanvas* canvas)
{
    std::vector<esShapeHolder*> boxes;
    if (!canvas || !canvas->GetActive()) return boxes;
    canvas->EnumSelectedItem(
        [&](esShapeBase* shape)
        {
            esSeg* seg = shape->type() == ES_TYPE_SHAPE_HOLDER ? shape->GetSeg() : nullptr;
            if (seg && seg->type() == ES_SEG_FORMULABOX) boxes.push_back(static_cast<esShapeHolder*>(shape));
            return 0;
        });
    return boxes;
}
// The toolbar's pen values: colour, width and style.
constexpr eValID kValPenColor = 1;
constexpr eValID kValPenWidth = 2;
constexpr eValID kValPenStyle = 3;

// New lines drawn from the toolbar start with the pen the dialog just made the default.
void FollowPenDefaults(epMainFrame* frame, WORD flags)
{
    if (!frame || !(flags & 0xFFFF)) return;
    const esPenInfo& pen = esSetting::m_def_pen;
    if (flags & (EP_DEF_PEN_COLOR | EP_DEF_PEN_ALPHA))
        if (xBtnValueEx* value = frame->GetBtnValueEx(kValPenColor))
        {
            DWORD colour = value->GetValue();
            UINT alpha = (UINT)esColorSet::GetAlpha(colour);
            if (flags & EP_DEF_PEN_COLOR) colour = pen.m_crColor;
            if (flags & EP_DEF_PEN_ALPHA) alpha = (UINT)esColorSet::GetAlpha(pen.m_crColor);
            value->SetDefValue(esColorSet::MakeEpColorForAlpha(colour, alpha));
        }
    if (flags & EP_DEF_PEN_WIDTH)
        if (xBtnValueEx* value = frame->GetBtnValueEx(kValPenWidth)) value->SetDefValue((DWORD)pen.m_nWidth);
    if (flags & EP_DEF_PEN_STYLE)
        if (xBtnValueEx* value = frame->GetBtnValueEx(kValPenStyle)) value->SetDefValue(pen.m_dwStyle & 0xF);
}
} // namespace

int epUIAgent::EditObjectStyle(int openObject)
{
    // In the rotation mode the object's dialog is the rotation dialog, which the view runs.
    if (GetEditMode(kModeRotate) == kModeRotate)
    {
        if (m_pWnd) m_pWnd->SendMessage(WM_COMMAND, epcmd::kRotateDialog, 0);
        return 0;
    }
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    esShapeBase* active = canvas->GetActive();
    if (!active) return openObject && canvas->IsHostedBox() ? EditCanvasProperties() : 0;
    if (active->type() == ES_TYPE_SHAPE_DIME) return EditDimensionStyle(canvas);
    // A controller that drives a list of objects opens that list.
    if (openObject && active->type() == ES_TYPE_SHAPE_CONTROL)
        if (esCtrlPoint* controller = static_cast<esShapeControl*>(active)->GetCtrl())
            if ((controller->type() & 0xFF00) != 0x7000) return EditControlShape(controller);
    if (esSeg* seg = active->GetSeg(); seg && seg->type() == ES_SEG_MATCHMAN && seg->isKindOf(esSegMatchMan::ID()))
        if (esSelState* state = canvas->State(); state && state->GetCount() == 1)
            return EditMatchMan(canvas, static_cast<esSegMatchMan*>(seg));
    if (openObject)
    {
        const int own = OpenObjectOwnDialog(canvas, active);
        if (own >= 0) return own;
    }
    epDlgObjProperty dialog(GetStyleSheet(), (CWnd*)GetMainFrame());
    dialog.SetObject(canvas);
    dialog.SetCanvasMode(FALSE);
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    FollowPenDefaults(GetMainFrame(), dialog.GetDefaultFlags());
    // The selection may have gone while the dialog ran.
    if (GetActiveCanvas() != canvas || !OnBeginModify(kUndoObjProperty)) return 0;
    dialog.SaveProperties();
    OnEndModify(1, 0);
    return 1;
}

int epUIAgent::OpenObjectOwnDialog(esCanvas* canvas, esShapeBase* active)
{
    esSeg* seg = active->GetSeg();
    esSelState* state = canvas->State();
    // A lone object with a dialog of its own: an axis, a formula box.
    if (!seg || !state || state->GetCount() != 1) return -1;
    switch (seg->type())
    {
    case kObjPropAxisSeg: return CreateAxisByFitting(POINT{0, 0}, active);
    case ES_SEG_FORMULABOX: return EditFormulaBoxStyle();
    case ES_SEG_LABLE: return seg->isKindOf(esSegLable::ID()) ? EditLabelProperties(static_cast<esSegLable*>(seg)) : -1;
    default: return -1;
    }
}

int epUIAgent::EditShapeProperties(esShapeBase* shape)
{
    esCanvas* canvas = GetActiveCanvas();
    if (!canvas) return 0;
    int vessels = 0;
    if (shape)
        vessels = shape->m_dwFlags & ES_SHAPE_LIQUID ? 1 : 0;
    else
        canvas->EnumSelectedItem(
            [&](esShapeBase* s)
            {
                if (s->m_dwFlags & ES_SHAPE_LIQUID) ++vessels;
                return 0;
            });
    if (!vessels) return 0;
    esPropManager bag(GetStyleSheet());
    if (shape)
        shape->LoadProp(&bag, ES_SHAPE_LIQUID);
    else
        canvas->LoadProp(&bag, ES_SHAPE_LIQUID);
    epDlgLiquid dialog(&bag, (CWnd*)GetMainFrame());
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    if (GetActiveCanvas() != canvas || !OnBeginModify(kUndoLiquid)) return 0;
    if (shape)
        shape->SaveProp(&bag, ES_SHAPE_LIQUID);
    else
        canvas->SaveProp(&bag, ES_SHAPE_LIQUID);
    OnEndModify(1, 0);
    return 1;
}

int epUIAgent::EditDimensionStyle(esCanvas* canvas)
{
    // The selected dimensions' styles; only what the user changed goes back.
    esPropManager bag(GetStyleSheet());
    canvas->LoadProp(&bag, kDimStyleRequest);
    epDlgBzStyle dialog((CWnd*)GetMainFrame());
    dialog.SetPropManager(&bag);
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    if (GetActiveCanvas() != canvas || !OnBeginModify(kUndoObjProperty)) return 0;
    canvas->SaveProp(&bag, kDimStyleRequest);
    OnEndModify(1, 0);
    return 1;
}

int epUIAgent::EditCanvasProperties()
{
    esDocument* doc = GetDocument();
    esCanvas* canvas = GetActiveCanvas();
    if (!doc || doc->IsSinglePageMode() || !canvas || !canvas->IsHostedBox()) return 0;
    epDlgObjProperty dialog(GetStyleSheet(), (CWnd*)GetMainFrame());
    dialog.SetObject(canvas);
    dialog.SetCanvasMode(TRUE);
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    if (GetActiveCanvas() != canvas || !OnBeginModify(kUndoObjProperty)) return 0;
    dialog.SaveProperties();
    OnEndModify(1, 0);
    return 1;
}

int epUIAgent::EditFormulaBoxStyle()
{
    esCanvas* canvas = GetTUI(ES_TUI_ANY) ? nullptr : GetActiveCanvas();
    const bool found = !SelectedFormulaBoxes(canvas).empty();
    esStyleSheet* sheet = GetStyleSheet();
    epDlgFormulaBoxStyle dialog(sheet ? sheet->GetFont(0, 1.0f) : nullptr, found, (CWnd*)GetMainFrame());
    if (DoModal(&dialog, FALSE) != IDOK || !found || !dialog.GetApplyToSelection()) return 0;
    // The selection may have changed while the dialog ran.
    if (GetActiveCanvas() != canvas) return 0;
    const std::vector<esShapeHolder*> boxes = SelectedFormulaBoxes(canvas);
    if (boxes.empty()) return 0;
    esUndo* undo = OnBeginModify(kUndoObjProperty);
    if (!undo) return 0;
    if (const esFont* font = dialog.GetFont())
        for (esShapeHolder* box : boxes)
            static_cast<esSegFormulaBox*>(box->GetSeg())->ModifyStyle(font, sheet, undo);
    OnEndModify(1, 0);
    return 1;
}

int epUIAgent::EditMatchMan(esCanvas* canvas, esSegMatchMan* figure)
{
    epDlgMatchMan dialog(figure, GetStyleSheet(), (CWnd*)GetMainFrame());
    if (DoModal(&dialog, FALSE) != IDOK) return 0;
    // The figure must still be the selected one.
    if (GetActiveCanvas() != canvas || !canvas->GetActive() || canvas->GetActive()->GetSeg() != figure) return 0;
    if (!OnBeginModify(kUndoObjProperty)) return 0;
    figure->ResetAs(dialog.GetFigure());
    OnEndModify(1, 0);
    return 1;
}

int epUIAgent::EditLabelProperties(esSegLable* label)
{
    esStyleSheet* sheet = GetStyleSheet();
    if (!label || !sheet) return 0;
    esPropManager bag(sheet);
    label->LoadProp(&bag, kLabelTextProps);
    epDlgLableText dialog(sheet, (CWnd*)GetMainFrame());
    dialog.SetPropManager(&bag);
    if (DoModal(&dialog, FALSE) != IDOK || !OnBeginModify(kUndoLabelProperties)) return 0;
    // Every label of the same look takes the properties; this one's own text follows.
    if (dialog.GetModifyAll())
        if (esDocument* doc = GetDocument()) doc->SendEpMessage(sheet, ES_MSG_LABLE_RESTYLE, label->GetLableFreature(), (LONG_PTR)&bag);
    label->SaveProp(&bag, kLabelTextProps);
    OnEndModify(1, 0);
    return 1;
}
