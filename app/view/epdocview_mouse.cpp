// The document view's mouse: what a left press decides (the page under it, then by tool, edit
// mode and project mode what lies under the point), the release, the double click, the right
// press, the move, the wheel and the loss of the capture. The view keeps nothing across a press
// and its release beyond what the agent keeps (the recorded mouse event, the tool, the edit
// mode, the active canvas); the interactions themselves are the agent's loops.
#include "app/view/epdocview.h"

#include <afxole.h>

#include "app/agents/epuiviewagent.h"
#include "app/find/dict/epwndcontext.h"
#include "app/shell/epcommandids.h"
#include "document/animation/tprokpr.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/doc/esdocmutex.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/geometry/eshittest.h"
#include "document/plots/es3dspace.h"
#include "document/scene/elfxpage.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/esrefline.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "ui/frame/xpopupmenu.h"

namespace
{
// Tools: from 10 up a tool takes the mouse for itself; 0x8000000 alone while a shape is being
// made, with a kind in the low bits while the kind is armed; a formula box being made.
const int kFirstMouseTool = 10;
const int kCreationTool = 0x8000000;
const int kFormulaBoxCreation = 0x800A002;
// The chemical formula-box tool, and the default style's bit that makes it.
const UINT kCmdChemicalFormulaBox = 1654;
const WORD kChemicalFormulaStyle = 0x8000;
// The table pencil: a press over a table in table mode draws a table line.
const int kTablePencilTool = 637;
// The cutting line and the outline tool.
const int kPressCutLineTool = 953;
const int kPressOutlineTool = 1082;
// The table eraser: a click on a table line deletes it; moves mark the line under the pointer.
const int kTableEraserTool = 636;
// The vertex tools: delete a shape's point, add one.
const int kDeletePointTool = 959;
const int kAddPointTool = 960;
// Transform by points.
const int kPointsTransformTool = 1125;
// The creation loop's message that abandons the shape being made.
const int kCreationCancel = 31;
// The edit modes of the press: canvas border points, control-point connection, canvas merge,
// and the modes in which a press on the empty canvas draws a selection band.
const DWORD kModeBorderPoints = 8;
const DWORD kModeConnect = 16;
const DWORD kModeMerge = 32;
// The motion-path mode of a presentation page.
const DWORD kModePathEdit = 128;
const DWORD kModeCanvasOps = 0xF0;
const DWORD kModeBand = 1 | 2 | 4;
const DWORD kModePlain = 1 | 2 | 4 | 8;
// The control-editing mode the control list leaves the agent in.
const DWORD kModeControlEdit = 16;
// A press held this long on a canvas frame without any mouse message drags the canvas; a press
// on a guide line followed by a button message this soon is a click.
const DWORD kCanvasHoldMs = 400;
const DWORD kGuideClickMs = 200;
// The flag bit Alt adds: no page-border drag.
const UINT kFlagAlt = 0x20;
// The document's two guide-line flags; either keeps guide lines from being pressed.
const DWORD kGuideLineBlocked = ES_HDR_REFLINE_A | ES_HDR_REFLINE_B;
// The format-painter tools: 2 and 4 paint the copied format on a double-clicked word, 3 ends.
const int kBrushOnce = 2;
const int kBrushEnd = 3;
const int kBrushKeep = 4;

// The last wheel direction of the process (1, -1, 0 none): every view shares one wheel.
int g_lastWheelDirection = 0;
} // namespace

int epDocView::InTextTolerance(int zoom)
{
    if (zoom <= 0) return 800;
    return (int)(800 / (zoom / 100.0));
}

// ---------------------------------------------------------------- the left press

void epDocView::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_agent.GetMouseLock() && !m_agent.IsProjectMode())
    {
        esPageList* list = m_agent.GetPageList();
        esCanvas* previous = list ? list->GetActiveCanvas(1) : nullptr;
        const POINT doc = m_agent.ClientToDoc(point, -1);
        // The previous canvas's anchor mark may stand on the page the press brings forward.
        esCvsAnchor* anchor = nullptr;
        auto onSwitch = [&](int page) {
            if (previous && previous->GetAnchor())
                anchor = m_agent.HitTestAnchorMark(page, m_agent.ClientToDoc(point, page));
        };
        if (m_agent.SwitchPageAtPress(doc, onSwitch))
        {
            if (anchor)
            {
                Default();
                m_agent.DragAnchorMark(anchor);
                return;
            }
            esCanvas* now = list ? list->GetActiveCanvas(1) : nullptr;
            if (now != previous)
            {
                // The press only brought another page's drawing forward: no click of its own.
                m_agent.RecordMouseEvent(0, point.x, point.y, flags, 0);
                Default();
                if (!m_agent.GetTUI(ES_TUI_ANY)) return;
            }
        }
        else if (previous && previous->GetAnchor())
        {
            anchor = m_agent.HitTestAnchorMark(-1, doc);
            if (anchor)
            {
                Default();
                m_agent.DragAnchorMark(anchor);
                return;
            }
        }
    }
    epView::OnLButtonDown(flags, point);
}

BOOL epDocView::OnDocLButtonDown(UINT flags, POINT docPt, POINT clientPt)
{
    esBaseDoc::Clock();
    // Before the base view hands the press to the picture inside the canvas.
    if (PressOnFloatingPicture(docPt) || PressEditsShapePoint(flags, docPt)) return TRUE;
    if (epView::OnDocLButtonDown(flags, docPt, clientPt) || m_agent.GetMouseLock()) return TRUE;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (ui && ui->IsLocked()) return FALSE;
    {
        // A background writer (the page painter) finishes before the press reads the document.
        esConsumpt guard(m_agent.GetDocument(), 4);
    }
    esBaseDoc::Clock();
    const int tool = m_agent.GetActiveTool();
    if (tool == kCreationTool)
    {
        POINT at = docPt;
        m_agent.CreateShapeLoop(at, (int)flags, WM_LBUTTONDOWN);
        return TRUE;
    }
    // The eraser traces its stroke until the release (epdocview_eraser.cpp).
    if (tool == EP_TOOL_ERASER && !m_agent.IsProjectMode())
    {
        TrackEraser(clientPt);
        return TRUE;
    }
    // The table pencil draws a column or row line where it is dragged (epuiagent_tablelines.cpp).
    if (tool == kTablePencilTool && !m_agent.IsProjectMode())
    {
        m_agent.DrawFreehandTableLine(docPt);
        return TRUE;
    }
    if (tool == kTableEraserTool && !m_agent.IsProjectMode())
    {
        m_agent.TrackTableEraser(2, docPt);
        return TRUE;
    }
    // The vertex tools delete or add the point under the press (the outline's points are the
    // border mode's).
    if ((tool == kDeletePointTool || tool == kAddPointTool) && !m_agent.IsProjectMode() &&
        !m_agent.GetEditMode(kModeBorderPoints))
    {
        if (tool == kDeletePointTool)
            m_agent.EditAcme(docPt, 0);
        else
            m_agent.AddControlPoint(docPt, 0);
        return TRUE;
    }
    // Transform by points takes its points at the releases (epuiagent_transform.cpp).
    if (tool == kPointsTransformTool)
    {
        m_agent.TransformByPoints(WM_LBUTTONDOWN, docPt, flags);
        return TRUE;
    }
    // The paint bucket fills where it is pressed (epdocview_fill.cpp).
    if (tool == EP_TOOL_FILL_REGION && !m_agent.IsProjectMode())
    {
        FillRegionAt(docPt, flags);
        return TRUE;
    }
    if (m_agent.IsProjectMode()) return PressInProjectMode(flags, docPt, clientPt);
    return PressInEditMode(flags, docPt, clientPt);
}

BOOL epDocView::PressInEditMode(UINT flags, POINT docPt, POINT clientPt)
{
    if (m_agent.GetEditMode(kModeConnect | kModeMerge)) return TRUE;
    if (m_agent.GetEditMode(kModeBorderPoints))
    {
        // A press off the outline leaves its editing.
        if (m_agent.EditAreaBorder(docPt, 0)) return TRUE;
        SendMessage(WM_COMMAND, epcmd::kLeaveEditing, 0);
        RefreshView();
        return TRUE;
    }
    // The cutting line and the outline tool take their points from presses.
    if (m_agent.GetActiveTool() == kPressCutLineTool)
    {
        m_agent.DrawPolyline(docPt, 1);
        return TRUE;
    }
    if (m_agent.GetActiveTool() == kPressOutlineTool)
    {
        m_agent.DrawArea(docPt, 1);
        return TRUE;
    }
    if (m_agent.GetActiveTool() > kFirstMouseTool) return FALSE;
    if (m_agent.IsInPlaceActive()) return m_agent.DragSelectText(docPt.x, docPt.y, flags & MK_SHIFT) ? TRUE : FALSE;
    if (PressOnCanvasOrText(flags, docPt, clientPt)) return TRUE;
    if (!m_agent.GetTUI(ES_TUI_ANY)) return FALSE;
    return m_agent.DragSelectText(docPt.x, docPt.y, flags) ? TRUE : FALSE;
}

BOOL epDocView::PressOnCanvasOrText(UINT flags, POINT docPt, POINT clientPt)
{
    esDocument* doc = m_agent.GetDocument();
    if (!doc || doc->IsModified()) return FALSE;
    if (m_agent.GetEditMode(kModeCanvasOps)) return TRUE;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return FALSE;
    if (canvas->IsFocused())
    {
        if (::GetKeyState(VK_MENU) < 0) flags |= kFlagAlt;
        esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
        int inText = 0;
        if (ui)
        {
            if (ui->IsLocked()) return TRUE;
            const int page = m_agent.GetActiveGPage();
            // The body and its notes: a press in the other one takes the controller there,
            // and the press goes on as one in that text.
            esObject* other = ui->HitTestBodyUI(docPt, page);
            if (other && ui->SetTextUI(other))
            {
                RefreshView();
                return FALSE;
            }
            inText = ui->IsPtInUI(zPoint(docPt.x, docPt.y), page, page, InTextTolerance(m_agent.GetZoom()));
        }
        if (!canvas->GetActive() && PressOnGuideLine(docPt)) return TRUE;
        // A floating text box is in front of its canvas: its text goes first.
        if (ui && ui->IsFloattingUI())
        {
            if (PressOnText(flags, docPt, inText) || PressOnCanvas(canvas, ui, inText, docPt)) return TRUE;
        }
        else if (PressOnCanvas(canvas, ui, inText, docPt) || PressOnText(flags, docPt, inText))
            return TRUE;
        if (canvas->GetActive() && PressOnGuideLine(docPt)) return TRUE;
        if (!(flags & kFlagAlt) && PressOnPageBorder(docPt)) return TRUE;
        // With a text the rest of the press is the text's, but for Ctrl and Shift on the body
        // text without a selection: a band there is the size of a new canvas in the text.
        if (ui)
        {
            const UINT both = MK_CONTROL | MK_SHIFT;
            if (inText && (flags & both) == both && ui->IsBodyUI(1) && !ui->GetSelState())
                return m_agent.DrawNewCanvas(docPt) ? TRUE : FALSE;
            return FALSE;
        }
    }
    // A press on a shape was taken before (the base view's canvas drag selects or drags it):
    // what reaches here lies on no shape, and in the plain modes it drags out a band.
    (void)clientPt;
    if (!m_agent.GetEditMode(kModeBand)) return FALSE;
    return m_agent.SelectByRect(docPt, 0) ? TRUE : FALSE;
}

BOOL epDocView::PressOnText(UINT flags, POINT docPt, int inText)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui || ui->IsLocked()) return FALSE;
    if (!inText)
    {
        m_agent.BeginFloatTextBox(nullptr);
        RearmFormulaBoxTool();
        return FALSE;
    }
    // A table line is dragged; every other press in the text is the text's own (the caret, rows
    // from the row margin, the selection dragged out).
    return PressOnTableLine(flags, docPt);
}

void epDocView::RearmFormulaBoxTool()
{
    // A new box's text was open for typing: the press that leaves it takes the tool up again,
    // so that box after box is placed and typed into.
    if (m_agent.GetToolParam() != ES_SEG_FORMULABOX) return;
    m_agent.SetToolParam(0);
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esShapeBase* active = canvas ? canvas->GetActive() : nullptr;
    esSeg* seg = active ? active->GetSeg() : nullptr;
    if (!seg || seg->type() != ES_SEG_FORMULABOX) return;
    epDoEvent(-1);
    SendMessage(WM_COMMAND,
                (esSegFormulaBox::m_wDefStyle & kChemicalFormulaStyle) ? kCmdChemicalFormulaBox
                                                                       : epcmd::kFormulaBox,
                0);
}

BOOL epDocView::PressOnCanvas(esCanvas* canvas, esTextUI* ui, int inText, POINT doc)
{
    if (inText && (!ui || !ui->IsBodyUI(1))) return FALSE;
    if (canvas->IsFixed() || canvas->GetActive() || !canvas->IsPtInFrameRect(doc)) return FALSE;
    // Held still: the canvas itself is dragged (one standing in a line of text as that text);
    // any mouse message first (a move, the release) leaves the press to the hit test of what
    // lies on the canvas.
    if (epPeekMouseMessageEx(kCanvasHoldMs)) return FALSE;
    if (canvas->GetEmbedder()) return m_agent.DragEmbedder(canvas) ? TRUE : FALSE;
    return m_agent.MoveCanvas(canvas) ? TRUE : FALSE;
}

BOOL epDocView::PressOnFloatingPicture(POINT docPt)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!epUIViewAgent::IsFloatingPicture(canvas) || m_agent.GetActiveTool() || m_agent.IsProjectMode() ||
        m_agent.GetEditMode(EP_EDIT_TEMPORARY) || m_agent.GetMouseLock() || !canvas->IsPtInFrameRect(docPt))
        return FALSE;
    // A click (released or moved at once) stays the picture's own: it selects it.
    if (epPeekMouseMessageEx(kCanvasHoldMs)) return FALSE;
    return m_agent.MoveCanvas(canvas) ? TRUE : FALSE;
}

BOOL epDocView::PressOnGuideLine(POINT docPt)
{
    if (m_agent.GetActiveTool()) return FALSE;
    esDocument* doc = m_agent.GetDocument();
    if (!doc || (doc->GetHeaderFlags() & kGuideLineBlocked)) return FALSE;
    esPageList* list = m_agent.GetPageList();
    esRefLine* lines = list ? list->GetRefLine() : nullptr;
    if (!lines) return FALSE;
    POINT at = docPt;
    int horizontal = 0, index = -1;
    const int width = esHitTest::GetHittingWidth(m_agent.GetZoom(), m_agent.GetFineHit());
    if (!lines->HitTestRefline(at, horizontal, index, width)) return FALSE;
    // Released (or pressed again) at once: a click, and the line stays.
    if (epPeekMouseMessage(kGuideClickMs, 0)) return TRUE;
    m_agent.SetCursorPosDoc(at, 1);
    m_agent.DragGuideLine(index, WM_LBUTTONUP, horizontal);
    PostMessage(WM_SETCURSOR, 0, 0);
    return TRUE;
}

BOOL epDocView::PressInProjectMode(UINT flags, POINT docPt, POINT)
{
    esDocument* doc = m_agent.GetDocument();
    elfXPage* xpage = doc && !doc->IsPlaying() ? doc->GetXPage(1) : nullptr;
    // A presentation page without its keeper answers no press.
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (!keeper) return TRUE;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    const bool selected = keeper->CheckSelState(TProKpr::kFramesSelected) || (canvas && canvas->GetActive());
    // The path mode: a press off the path's points leaves it.
    if (m_agent.GetEditMode(kModePathEdit))
    {
        if (selected && !m_agent.EditPathPoint())
        {
            m_agent.SetEditMode(1);
            RefreshView();
        }
        return TRUE;
    }
    if (selected && m_agent.DragCorePoint()) return TRUE;
    // The transform mode: the selection's frame handles (epdocview_mouse_transform.cpp).
    if (m_agent.GetEditMode(2))
    {
        if (selected) PressOnTransformHandle(keeper, docPt);
        return TRUE;
    }
    const zPoint at = m_agent.GetVolume()->ToLeftPage(zPoint(docPt));
    if (m_agent.HitTestXPage(POINT{at.x, at.y}, flags) || PressOnGuideLine(docPt)) return TRUE;
    if (selected)
    {
        keeper->ClearAllSelect();
        if (canvas && canvas->GetActive()) m_agent.CancelCanvasSelection(0, 0);
        RefreshView();
    }
    else
        m_agent.EndXPageMode();
    return TRUE;
}

// ---------------------------------------------------------------- the left release

BOOL epDocView::OnDocLButtonUp(UINT flags, POINT docPt, POINT clientPt)
{
    const epUIViewAgent::MouseEvent& last = epUIViewAgent::LastMouseEvent();
    if (!last.tick) return TRUE;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (ui && ui->IsLocked()) return TRUE;
    if (epView::OnDocLButtonUp(flags, docPt, clientPt)) return TRUE;
    const int tool = m_agent.GetActiveTool();
    if (tool == kPointsTransformTool)
        m_agent.TransformByPoints(WM_LBUTTONUP, docPt, flags);
    else if (tool == kCreationTool)
    {
        POINT at = docPt;
        m_agent.CreateShapeLoop(at, (int)flags, WM_LBUTTONUP);
    }
    else if (tool == kFormulaBoxCreation)
        // The formula box's creation finishes in its own loop.
        return TRUE;
    else if ((tool == EP_TOOL_PATH_OPERATION || tool == EP_TOOL_CLIP) && !m_agent.IsProjectMode())
    {
        // The path-operation and clip tools act at the click (epdocview_pathtools.cpp).
        ApplyToolClick(tool, docPt, flags);
        ::ReleaseCapture();
    }
    else if (m_agent.IsProjectMode())
    {
        if (tool) ::ReleaseCapture();
    }
    else if (m_agent.GetEditMode(kModeControlEdit))
    {
        // A click on another controller's point connects it to the active controller.
        if (m_agent.ConnectControlPoint(docPt)) Refresh();
        ::ReleaseCapture();
    }
    else if (m_agent.GetEditMode(kModeMerge))
        // Canvas mode: a click on a box's frame merges that box (epdocview_arrange.cpp).
        UnionCanvasAt(docPt);
    else if (!m_agent.GetEditMode(kModeBorderPoints))
        ::ReleaseCapture();
    return TRUE;
}

// ---------------------------------------------------------------- the double click

BOOL epDocView::OnDocLButtonDblClk(UINT flags, POINT docPt, POINT clientPt)
{
    // The release that follows is no click of its own.
    epUIViewAgent::LastMouseEvent().tick = 0;
    if (epView::OnDocLButtonDblClk(flags, docPt, clientPt)) return TRUE;
    if (m_agent.IsProjectMode())
    {
        m_agent.EndXPageMode();
        return TRUE;
    }
    const int tool = m_agent.GetActiveTool();
    if (tool >= kFirstMouseTool) return TRUE;
    if (m_agent.GetEditMode(kModeBorderPoints))
    {
        SendMessage(WM_COMMAND, epcmd::kLeaveEditing, 0);
        Refresh();
        return TRUE;
    }
    // In the control-editing mode a double click on an object edits how it follows the
    // controller; elsewhere it leaves the mode.
    if (m_agent.GetEditMode(kModeControlEdit) && m_agent.EditCtrlPointAt(docPt))
    {
        Refresh();
        return TRUE;
    }
    if (!m_agent.GetEditMode(kModePlain))
    {
        m_agent.SetEditMode(0);
        m_agent.Invalidate();
        SendMessage(WM_SETCURSOR, 0, 0);
        return TRUE;
    }
    if (!m_agent.IsPointOnEditablePage(docPt, -1)) return TRUE;
    if (!tool && OnHeaderFooterDblClk(docPt)) return TRUE;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    // The text keeps its controller while a shape of the page's drawing is selected: a double
    // click on that shape is the drawing's.
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!ui) return OnCanvasDblClk(docPt);
    if (canvas && canvas->GetActive() && OnCanvasDblClk(docPt)) return TRUE;
    tag_TABLELINE line{};
    const int code = ui->HitTest(zPoint(docPt.x, docPt.y), &line, m_agent.GetActiveGPage(), m_agent.GetZoom(), 0);
    if (code == ES_HIT_COLUMN_BORDER) return FitColumnsAtLine(line);
    if (code != ES_HIT_NONE && code != ES_HIT_ROW_MARGIN) return FALSE;
    // In the row margin the double click takes the paragraph (or the table), else the word.
    if (!m_agent.SelectWordAtCaret(code == ES_HIT_ROW_MARGIN)) return FALSE;
    if (tool == kBrushOnce || tool == kBrushKeep)
        m_agent.ApplyFormatBrush((UINT)tool);
    else if (tool == kBrushEnd)
        m_agent.SetActiveTool(0, 0);
    return TRUE;
}

// Outside the normal view a double click in the header or footer band edits it, and one in the
// client area goes back to the body; the caret goes where the click was.
BOOL epDocView::OnHeaderFooterDblClk(POINT docPt)
{
    esDocument* doc = m_agent.GetDocument();
    esPageList* list = m_agent.GetPageList();
    if (!doc || !list || doc->GetViewType() == 0) return FALSE;
    if (!list->HitTestPageMode(zPoint(docPt.x, docPt.y))) return FALSE;
    if (esTextUI* ui = m_agent.GetTUI(ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX))
        ui->OnSetCaretByPoint(zPoint(docPt.x, docPt.y), m_agent.GetActiveGPage(), 0);
    doc->UpdateAllViews();
    Refresh();
    return TRUE;
}

// ---------------------------------------------------------------- the right press and the move

BOOL epDocView::OnDocRButtonDown(UINT flags, POINT docPt, POINT clientPt)
{
    // A press of the user's own after a capture lost mid-tool: the next release is an ordinary one.
    m_bCaptureLostInTool = FALSE;
    if (epView::OnDocRButtonDown(flags, docPt, clientPt)) return TRUE;
    // The creation loop has its own use for the right button.
    if (m_agent.GetActiveTool() == kCreationTool) return TRUE;
    if (m_agent.GetSnapManager()->Clear()) Refresh();
    return FALSE;
}

BOOL epDocView::OnDocMouseMove(UINT flags, POINT docPt, POINT clientPt)
{
    if (flags & MK_LBUTTON)
    {
        esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
        if (ui && ui->IsLocked()) return TRUE;
        esBaseDoc::Clock();
    }
    if (epView::OnDocMouseMove(flags, docPt, clientPt)) return TRUE;
    if (m_agent.GetActiveTool() == kTableEraserTool) m_agent.TrackTableEraser(1, docPt);
    if (m_agent.GetActiveTool() == kPointsTransformTool) m_agent.TransformByPoints(WM_MOUSEMOVE, docPt, flags);
    // The rubber bands of the cutting line (only between presses) and of the outline.
    if (m_agent.GetActiveTool() == kPressCutLineTool && !(flags & MK_LBUTTON)) m_agent.DrawPolyline(docPt, 0);
    if (m_agent.GetActiveTool() == kPressOutlineTool && !(flags & MK_RBUTTON)) m_agent.DrawArea(docPt, 2);
    if (m_agent.GetActiveTool() != 1) ShowPointerPosition(docPt, 3);
    return TRUE;
}

// ---------------------------------------------------------------- the capture and the right release

void epDocView::OnCaptureChanged(CWnd* wnd)
{
    // Another window took the mouse while a tool was under way (a window switch): the tool can
    // no longer see its release. The view's own release of the capture is no loss.
    HWND taker = wnd ? wnd->GetSafeHwnd() : nullptr;
    if (m_agent.GetActiveTool() && taker && taker != m_hWnd) m_bCaptureLostInTool = TRUE;
    epView::OnCaptureChanged(wnd);
}

void epDocView::OnRButtonUp(UINT flags, CPoint point)
{
    if (m_bCaptureLostInTool)
    {
        m_bCaptureLostInTool = FALSE;
        // The release of a tool that lost the mouse ends the tool as Escape does, and opens no
        // menu: nothing of the interrupted step is applied.
        if (m_agent.GetActiveTool())
        {
            if (m_agent.GetActiveTool() == kCreationTool)
            {
                POINT at = m_agent.ClientToDoc(point, -1);
                m_agent.CreateShapeLoop(at, (int)flags, kCreationCancel);
            }
            m_agent.EscapeInteraction();
            if (::GetCapture() == m_hWnd) ::ReleaseCapture();
            m_agent.RecordMouseEvent(WM_RBUTTONUP, point.x, point.y, flags, 0);
            RefreshView();
            Default();
            return;
        }
    }
    epView::OnRButtonUp(flags, point);
}

// ---------------------------------------------------------------- the wheel

BOOL epDocView::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    if (m_agent.GetMouseLock() || !delta || xPopupMenu::GetActiveMenu())
    {
        g_lastWheelDirection = 0;
        return TRUE;
    }
    // A shown completion pop-up takes the wheel: its list scrolls, not the view.
    if (epWndContext* popup = m_agent.GetPopup(TRUE)) return popup->OnMouseWheel(flags, delta, point);
    const int d = delta > 0 ? 1 : -1;
    const int previous = g_lastWheelDirection;
    g_lastWheelDirection = d;
    epUIViewAgent::LastMouseEvent().tick = 0;
    if ((flags & MK_MBUTTON) || ::GetKeyState(VK_MENU) < 0)
    {
        if (!m_agent.GetMouseLock()) m_agent.WheelZoomLoop(d);
        g_lastWheelDirection = 0;
        return TRUE;
    }
    // The first notch after a change of direction, a zoom or a refused turn is swallowed: a
    // wheel that rocks back as the finger leaves it does not scroll.
    if (previous != d) return TRUE;
    // Over a canvas with a 3-D space the wheel turns the space: Ctrl about angle 1, Shift
    // about angle 2, else angle 0.
    if (esCanvas* canvas = m_agent.GetActiveCanvas())
        if (es3DSpace* space = canvas->Get3DSpace())
        {
            const int axis = (flags & MK_CONTROL) ? 1 : (flags & MK_SHIFT) ? 2 : 0;
            space->Rotate(axis, delta > 0 ? 5.0f : -5.0f);
            RefreshView();
            return TRUE;
        }
    return epView::OnMouseWheel(flags, delta, point);
}
