// The view's commands on the active canvas and its selected shapes: locking, shrinking the
// margin, breaking shapes, the 3-D space, deleting control points, grid alignment and turns
// (by fixed angles or through the rotation dialog).
#include "app/view/epdocview.h"
#include "document/doc/esbasedoc.h"

#include <gdiplus.h>

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/epdlgrotate.h"
#include "app/dialogs/shape/epdlgtoolparam.h"
#include "app/shell/epcommandids.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/eshelper.h"
#include "document/core/esmatrix.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/geometry/eshittest.h"
#include "document/plots/es3dspace.h"
#include "document/segments/esrefline.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"

namespace
{
// Canvas list types: a list whose canvases cannot be locked, and one whose first canvas's
// selection is cancelled when it is unlocked.
const WORD kCanvasListNoLock = 8210;
const WORD kCanvasListCancelFirst = 8208;
// Undo steps.
const int kCanvasUndoShrinkMargin = 582;
const int kCanvasUndoBreakShapes = 974;
const int kCanvasUndoDeleteControls = 958;
const int kCanvasUndoGridAlign = 1106;
const int kCanvasUndoRotate = 1109;
// Messages.
const WORD kCanvasIdsControlsDeleted = 2244;
const WORD kCanvasIdsBrokenCounts = 2304;
// Edit modes: normal editing and rotation (either lets a selection be turned), margin editing.
const DWORD kCanvasModeTransform = 3;
// One of the two bits in kCanvasModeTransform, so a test of that mask also succeeds in rotation
// mode, while a test of this bit alone tells rotation from normal editing.
const DWORD kCanvasModeRotate = 2;
// Lies outside the bits of kCanvasModeTransform, so margin editing alone does not open the turn
// commands.
const DWORD kCanvasModeMargin = 8;
// Frame type 1 (a border rectangle) shrinks even when anchored.
const DWORD kCanvasFlagBorderRect = 0x1000;

// A point of the canvas as the rotation dialog shows it: from the guide lines' origin in their
// units (4 document units), their axes' directions and their projection undone; the nearest
// whole unit, halves away from zero.
POINT DocPointShown(epUIViewAgent& agent, Gdiplus::Point p);

// Goes from the canvas's own coordinates to the page with ToExternal, then to shown units with
// DocPointShown. The last step rounds, so RotateCentreOnCanvas cannot restore the exact point;
// OnRotateByDialog therefore compares the shown figures before it converts back.
POINT RotateCentreShown(epUIViewAgent& agent, esCanvas* canvas, POINT internal)
{
    Gdiplus::Point p(internal.x, internal.y);
    canvas->ToExternal(&p, 1);
    return DocPointShown(agent, p);
}

// A point of the page as the rulers show it: from the origin, in display units.
POINT DocPointShown(epUIViewAgent& agent, Gdiplus::Point p)
{
    tag_REFLINE_OPTION option;
    agent.GetOrigin(option);
    const POINT origin{zFtoL(option.xOrigin), zFtoL(option.yOrigin)};
    // The view mode sits above the low 8 bits of the flags. Mode 0 has no projection to undo, and
    // the point goes straight to the subtraction.
    if (const DWORD mode = (option.dwFlags & ES_REFLINE_MODE) >> 8)
    {
        // The matrix is built about the guide lines' origin, so the point must still be in page
        // coordinates here; the origin is subtracted only after the inverse has been applied.
        esMatrix view;
        view.SetViewMode(mode, zPoint(origin.x, origin.y));
        // A view matrix without an inverse leaves the point as it is, and the distance is then
        // measured on the projected point.
        if (view.IsInvertible())
        {
            view.Invert();
            view.TransformPoints(&p, 1);
        }
    }
    int dx = p.X - origin.x, dy = p.Y - origin.y;
    // Reversed axes flip the sign before rounding. As the rounding is symmetric about zero, a
    // reversed axis shows the same figure with the opposite sign.
    if (option.dwFlags & ES_REFLINE_X_REVERSED) dx = -dx;
    if (option.dwFlags & ES_REFLINE_Y_REVERSED) dy = -dy;
    // Integer division cuts toward zero, so negative values are negated, rounded and negated back.
    // 10 gives (10 + 2) / 4 = 3, 5 gives 7 / 4 = 1, and -6 gives -(8 / 4) = -2, where (-6 + 2) / 4
    // would give -1.
    const auto units = [](int v) { return v >= 0 ? (v + 2) / 4 : -((-v + 2) / 4); };
    return POINT{units(dx), units(dy)};
}

// The way back: a shown point in the canvas's own coordinates.
POINT RotateCentreOnCanvas(epUIViewAgent& agent, esCanvas* canvas, POINT shown)
{
    // The steps of RotateCentreShown in reverse order: shown units to the page first, then the
    // page to the canvas. Swapping them would feed ruler units to the canvas's transform.
    const POINT doc = agent.RefLineToDoc(shown.x, shown.y);
    Gdiplus::Point p(doc.x, doc.y);
    canvas->ToInternal(&p, 1);
    return POINT{p.X, p.Y};
}

// The margin commands take their canvas from the page list through this helper, while the shape
// commands below ask the agent. The result is null without a page list or an active canvas, so
// callers test it.
esCanvas* CanvasCmdTarget(epUIAgent& agent)
{
    esPageList* list = agent.GetPageList();
    return list ? list->GetActiveCanvas(1) : nullptr;
}
} // namespace

// ---------------------------------------------------------------- lock

void epDocView::OnLockCanvas()
{
    if (m_agent.IsProjectMode()) return;
    esPageList* pages = m_agent.GetPageList();
    esCanvasList* list = pages ? pages->GetCanvasList() : nullptr;
    // An empty list and a list of the type that forbids locking are both left alone, before a
    // canvas is asked for.
    if (!list || !list->GetCount() || list->type() == kCanvasListNoLock) return;
    esCanvas* canvas = list->GetActive(1);
    if (!canvas || canvas->IsFixed()) return;
    if (canvas->IsLocked())
    {
        canvas->Unlock();
        // Runs after Unlock and only for the first canvas of this one list type; other canvases
        // keep the list's selection as it is.
        if (canvas == list->GetFirst() && list->type() == kCanvasListCancelFirst) list->CancelSelect(0);
    }
    else
        canvas->Lock();
    // Done after locking as well as unlocking, so the tool and the focus object chosen under the
    // previous lock state do not carry over.
    m_agent.SetActiveTool(0, 0);
    m_agent.UpdateFocusObject(0, 0);
}

// Applies the same conditions as OnLockCanvas: a list that allows locking and an active canvas
// that is not fixed. Otherwise the item is greyed and its check cleared, so no mark from another
// canvas stays on it.
void epDocView::OnUpdateLockCanvas(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esPageList* pages = m_agent.GetPageList();
    esCanvasList* list = pages ? pages->GetCanvasList() : nullptr;
    esCanvas* canvas = list && list->type() != kCanvasListNoLock ? list->GetActive(1) : nullptr;
    if (!canvas || canvas->IsFixed())
    {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(canvas->IsLocked() ? 1 : 0);
}

// ---------------------------------------------------------------- the margin

void epDocView::OnShrinkMargin()
{
    // The command works as a switch: given again while the margin is being edited, it posts no
    // change of its own but sends the leave-editing command and stops.
    if (m_agent.GetEditMode(kCanvasModeMargin))
    {
        SendMessage(WM_COMMAND, epcmd::kLeaveEditing, 0);
        return;
    }
    esCanvas* canvas = CanvasCmdTarget(m_agent);
    if (!canvas || !canvas->GetShapeCount() || canvas->IsFixed()) return;
    canvas->CancelAllSelect();
    // Two ways to shrink. A canvas without an anchor, or one with the border rectangle flag, is
    // shrunk at once in an undo step; an anchored one without the flag enters margin editing
    // instead.
    if (!canvas->GetAnchor() || (canvas->GetFlags() & kCanvasFlagBorderRect))
    {
        // The call with 1 comes before the undo step is opened, and a zero result ends the
        // command, so no empty step is recorded. The call with 0 inside the step does the work.
        if (!canvas->ShrinkageMargin(1)) return;
        epViewModify step(&m_agent, kCanvasUndoShrinkMargin);
        if (!step) return;
        canvas->ShrinkageMargin(0);
        step.End(1, 0);
    }
    else
        m_agent.SetEditMode(kCanvasModeMargin);
    RefreshView();
}

void epDocView::OnUpdateShrinkMargin(CCmdUI* cmdUI)
{
    // An active text controller counts as having no canvas, which disables the item while text is
    // edited. The same pattern serves the other update handlers below.
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) ? nullptr : CanvasCmdTarget(m_agent);
    cmdUI->Enable(canvas && canvas->GetShapeCount() && !canvas->IsFixed());
}

// ---------------------------------------------------------------- breaking shapes

void epDocView::OnBreakShapes()
{
    if (RefuseEdit() || m_agent.GetTUI(ES_TUI_ANY)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (!state) return;
    // Read before BreakShape runs, because the message compares the number selected at the start
    // with the number broken.
    const int count = state->GetCount();
    int broken = 0;
    {
        epViewModify step(&m_agent, kCanvasUndoBreakShapes);
        if (!step) return;
        // The result is the number of shapes broken. Zero cancels the step, yet the message still
        // appears: with 3 shapes selected and none broken it is given 3 and 0.
        broken = canvas->BreakShape(m_agent.GetStyleSheet());
        if (!broken) step.Cancel();
        step.End(1, 0);
    }
    RefreshView();
    zwstr text;
    if (const WCHAR* pattern = esHelper::LoadAppString(kCanvasIdsBrokenCounts)) text.Format(pattern, count, broken);
    esMsgBox(text, MB_ICONINFORMATION);
}

void epDocView::OnUpdateBreakShapes(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) ? nullptr : m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (!state)
    {
        cmdUI->Enable(FALSE);
        return;
    }
    // Both totals are needed because the item is enabled when at least one selected shape is not a
    // group. Two groups and one plain shape give 2 < 3, enabled; two groups alone give 2 < 2,
    // disabled; an empty selection gives 0 < 0, also disabled.
    int groups = 0, selected = 0;
    canvas->EnumSelectedItem([&](esShapeBase* s) {
        selected++;
        if (s->Is(ES_TYPE_SHAPE_GROUP)) groups++;
        return 0;
    });
    cmdUI->Enable(groups < selected);
}

// ---------------------------------------------------------------- the 3-D space

void epDocView::On3DSpace()
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return;
    // The presence of a 3-D space is itself the on/off state; OnUpdate3DSpace reads the same
    // pointer for the check mark.
    if (canvas->Get3DSpace())
        canvas->Delete3DSpace();
    else
        canvas->Create3DSpace();
    RefreshView();
}

void epDocView::OnUpdate3DSpace(CCmdUI* cmdUI)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    cmdUI->Enable(canvas != nullptr);
    cmdUI->SetCheck(canvas && canvas->Get3DSpace() ? 1 : 0);
}

void epDocView::OnIsometric()
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    es3DSpace* space = canvas ? canvas->Get3DSpace() : nullptr;
    // The isometric mode belongs to the 3-D space, so without one there is nothing to switch, and
    // OnUpdateIsometric greys the item.
    if (!space) return;
    space->SwitchIsometricMode();
    RefreshView();
}

void epDocView::OnUpdateIsometric(CCmdUI* cmdUI)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    es3DSpace* space = canvas ? canvas->Get3DSpace() : nullptr;
    cmdUI->Enable(space != nullptr);
    cmdUI->SetCheck(space && space->IsIsometricMode() ? 1 : 0);
}

// ---------------------------------------------------------------- control points

void epDocView::OnDeleteControls()
{
    if (RefuseEdit()) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return;
    epViewModify step(&m_agent, kCanvasUndoDeleteControls);
    if (!step) return;
    // Measured before the deletion, since the outline may differ afterwards and the area it
    // covered must still be repainted.
    const zRect was = canvas->GetSolidRect(1);
    canvas->DeleteControlPoints();
    // Repainting and the message depend on the step's result; a zero result leaves the view as it
    // is and tells the user nothing.
    if (step.End(0, 0))
    {
        m_agent.InvalidateCanvasRect(was, nullptr);
        RefreshView();
        esMsgBox(kCanvasIdsControlsDeleted, MB_ICONINFORMATION);
    }
}

void epDocView::OnUpdateDeleteControls(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) ? nullptr : m_agent.GetActiveCanvas();
    cmdUI->Enable(canvas && canvas->GetActive());
}

// ---------------------------------------------------------------- the grid

void epDocView::OnGridAlign(UINT id)
{
    if (RefuseEdit() || m_agent.GetTUI(ES_TUI_ANY)) return;
    tag_REFLINE_OPTION option;
    esCanvas* canvas = m_agent.GetOrigin(option);
    if (!canvas || !canvas->GetActive()) return;
    const zPoint origin((int)option.xOrigin, (int)option.yOrigin);
    const zRect was = canvas->GetSolidRect(1);
    epViewModify step(&m_agent, kCanvasUndoGridAlign);
    if (!step) return;
    // The command ids are consecutive, so subtracting the first gives a zero-based alignment kind.
    // OnUpdateGridAlign derives it in the same way, and the two must stay in step.
    canvas->Alignment_ForGrid(id - EP_ID_GRID_ALIGN_FIRST, (DWORD)m_agent.GetRefLineMode(), origin, m_agent.GetGridStep());
    if (step.End(0, 0))
    {
        zRect now = canvas->GetSolidRect(1);
        // The union covers both the place the shapes left and the one they moved to; either
        // rectangle alone could leave stale drawing on the screen.
        now.Union(was);
        m_agent.InvalidateCanvasRect(now, nullptr);
        RefreshView();
    }
}

void epDocView::OnUpdateGridAlign(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) ? nullptr : m_agent.GetActiveCanvas();
    // Here the alignment call serves as a question: mode, origin and grid step are all zero, no
    // undo step is open, and only its result counts, as the answer whether this kind can be
    // applied.
    cmdUI->Enable(canvas && canvas->GetActive() &&
                  canvas->Alignment_ForGrid(cmdUI->m_nID - EP_ID_GRID_ALIGN_FIRST, 0, zPoint(0, 0), 0));
}

// ---------------------------------------------------------------- the selected vertex

void epDocView::OnVertexCommand(UINT id)
{
    if (RefuseEdit()) return;
    // The kind is the distance from the first vertex id: 34972 gives 0 and 34974 gives 2, which
    // both open the dialog, while 34973 gives 1 and goes directly to EditVertex.
    const int kind = (int)(id - 34972);
    // 0 asks for the vertex's position, 2 for an offset of the selected vertices.
    if (kind == 0 || kind == 2)
    {
        if (EditVertexByDialog(kind == 2)) RefreshView();
        return;
    }
    if (m_agent.EditVertex(kind)) RefreshView();
}

// Returns nonzero when something changed, which is what makes OnVertexCommand refresh the view. No
// vertex information, a cancelled dialog and an untouched position all return 0.
int epDocView::EditVertexByDialog(BOOL offset)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esAcmeList* list = canvas ? canvas->GetAcmeList() : nullptr;
    esHitTest test;
    if (!list || !list->GetAcmeInfo(&test)) return 0;
    const int joints = m_agent.GetVertexJoints();
    const POINT page = test.get_return_point();
    const POINT shown = DocPointShown(m_agent, Gdiplus::Point(page.x, page.y));
    // The dialog gets the vertex twice: in ruler units for its fields and in screen pixels for its
    // place. The pixels pass through client coordinates first, as ClientToScreen expects.
    POINT screen = m_agent.DocToClient(page);
    ClientToScreen(&screen);
    // Several vertices selected move together: only by an offset.
    const zRect points = list->GetSelRect(nullptr);
    // A single vertex gives a selection rectangle without width or height, so any extent, or more
    // than one group, means that several are selected.
    const BOOL several = list->GetGroupCount() > 1 || points.Width() > 0 || points.Height() > 0;
    // A negative joint value is passed as 0; otherwise only the two low bits are kept, so 6
    // becomes 2.
    epDlgPoint dialog(shown.x, shown.y, screen.x, screen.y, (WORD)(joints < 0 ? 0 : joints & 3), this);
    dialog.SetOffsetMode(offset, several);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return 0;
    // The link action is looked at before the typed point. Action 1 runs vertex command 1 and
    // action 0 runs command 3, and in both cases the coordinates are ignored.
    const int action = dialog.GetLinkAction();
    if (action == 1) return m_agent.EditVertex(1);
    if (action == 0) return m_agent.EditVertex(3);
    const POINT typed = dialog.GetPoint();
    // The shown figures are rounded, so converting untouched ones back could shift the vertex: a
    // distance of 10 is shown as 3 units, which stand for 12. Equal figures therefore end here.
    if (typed.x == shown.x && typed.y == shown.y) return 0;
    return m_agent.MoveSelectedVertex(m_agent.RefLineToDoc(typed.x, typed.y));
}

void epDocView::OnUpdateVertexCommand(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->Enable(m_agent.CanAcmeCommand((int)(cmdUI->m_nID - 34972)) ? TRUE : FALSE);
}

void epDocView::OnLiquidProperties()
{
    if (RefuseEdit() || m_agent.GetTUI(ES_TUI_ANY)) return;
    if (m_agent.EditShapeProperties(nullptr)) RefreshView();
}

void epDocView::OnUpdateLiquidProperties(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) ? nullptr : m_agent.GetActiveCanvas();
    int vessels = 0;
    if (canvas && canvas->GetActive())
        canvas->EnumSelectedItem(
            [&](esShapeBase* s)
            {
                // The & binds tighter than the ?:, so each shape adds 1 if it has the liquid flag
                // and 0 if not. One such shape in the selection is enough to enable the item.
                vessels += s->m_dwFlags & ES_SHAPE_LIQUID ? 1 : 0;
                return vessels;
            });
    cmdUI->Enable(vessels ? TRUE : FALSE);
}

// ---------------------------------------------------------------- turns

void epDocView::OnRotateSelection(UINT id)
{
    if (m_agent.IsProjectMode())
    {
        // 33134 a quarter turn, 33135 a half turn, 33136 three quarters.
        static const int kHow[] = {0, 2, 1};
        // The id indexes the table directly, so it must be one of the three consecutive turn ids;
        // kAngles below relies on the same order.
        if (!RefuseEdit()) m_agent.RotateProjectSelection(kHow[id - EP_ID_ROTATE_FIRST]);
        return;
    }
    if (RefuseEdit() || m_agent.GetTUI(ES_TUI_ANY) || !m_agent.GetEditMode(kCanvasModeTransform)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (!state || !state->GetCount() || !canvas->GetActive()) return;
    static const float kAngles[] = {90.0f, 180.0f, 270.0f};
    const DWORD viewMode = (DWORD)m_agent.GetRefLineMode();
    // In the rotation mode the centre is where the user put it; else the selection's middle.
    if (!m_agent.GetEditMode(kCanvasModeRotate)) state->InitRotateOrigin(viewMode);
    // Read only after InitRotateOrigin had its chance to set it; reading earlier would turn the
    // shapes about the centre of a previous selection.
    const POINT centre = state->GetRotateOrigin();
    epViewModify step(&m_agent, kCanvasUndoRotate);
    if (!step) return;
    // The angles are positive, the sign OnRotateByDialog gives to a clockwise turn. The 0 before
    // the angle stands where that method passes its copy choice.
    canvas->RotateSelected(viewMode, 0, kAngles[id - EP_ID_ROTATE_FIRST], centre, 1, m_agent.GetStyleSheet());
    step.End(1, 0);
    RefreshView();
}

void epDocView::OnRotateByDialog()
{
    if (RefuseEdit() || m_agent.GetTUI(ES_TUI_ANY) || !m_agent.GetEditMode(kCanvasModeTransform)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (!state || !state->GetCount() || !canvas->GetActive()) return;
    const DWORD viewMode = (DWORD)m_agent.GetRefLineMode();
    const BOOL rotating = m_agent.GetEditMode(kCanvasModeRotate) != 0;
    // Skipped in rotation mode, because it would overwrite the centre the user has placed.
    if (!rotating) state->InitRotateOrigin(viewMode);
    // Repeats and copies are offered for whole shapes, not for selected vertices.
    esAcmeList* vertices = canvas->GetAcmeList();
    const BOOL options = !vertices || vertices->IsEmpty();
    const POINT shown = RotateCentreShown(m_agent, canvas, state->GetRotateOrigin());
    epDlgRotate dialog(options, shown.x, shown.y, this);
    const INT_PTR result = m_agent.DoModal(&dialog, FALSE);
    // Two results go on: OK turns the shapes, and EP_ROTATE_ADJUST leaves the dialog to place the
    // centre on the canvas. Any other closes the command without a change.
    if (result != IDOK && result != EP_ROTATE_ADJUST) return;
    // A centre left as shown keeps its exact place: the shown one is rounded to whole units.
    const POINT typed = dialog.GetCentre();
    const POINT centre = typed.x == shown.x && typed.y == shown.y ? state->GetRotateOrigin()
                                                                   : RotateCentreOnCanvas(m_agent, canvas, typed);
    // Adjusting stores the centre and turns nothing, so no undo step is opened. Entering rotation
    // mode makes the stored centre last: the next turn finds the mode set and does not initialise
    // the origin again.
    if (result == EP_ROTATE_ADJUST)
    {
        state->SetRotateOrigin(centre);
        if (!rotating)
        {
            m_agent.SetEditMode(kCanvasModeRotate);
            m_agent.Invalidate();
        }
        return;
    }
    // The direction is carried by the sign alone: 30 degrees becomes 30 clockwise and -30 the
    // other way.
    const float angle = dialog.IsClockwise() ? dialog.GetAngle() : -dialog.GetAngle();
    // A zero angle ends the command before the undo step opens, even if a copy or repeats were
    // chosen.
    if (angle == 0.0f) return;
    epViewModify step(&m_agent, kCanvasUndoRotate);
    if (!step) return;
    // The repeat count is passed only when graduated turning was chosen; otherwise 0 is passed,
    // whatever count the dialog holds.
    canvas->RotateSelected(viewMode, dialog.IsCopy(), angle, centre, dialog.IsGraduated() ? dialog.GetCount() : 0,
                           m_agent.GetStyleSheet());
    step.End(1, 0);
    RefreshView();
}

void epDocView::OnUpdateTransformSelection(CCmdUI* cmdUI)
{
    // On the presentation page its editor decides the fixed turns; its dialog is not offered.
    if (m_agent.IsProjectMode())
    {
        const UINT id = cmdUI->m_nID;
        // Tells the fixed turns from the other commands that share this handler. On the
        // presentation page those others are disabled without asking CanRotate.
        const int turn = id >= EP_ID_ROTATE_FIRST && id <= EP_ID_ROTATE_LAST;
        cmdUI->Enable(turn && m_agent.CanRotate(0) ? TRUE : FALSE);
        return;
    }
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) ? nullptr : m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    // Repeats the handlers' demands for a selection and for normal or rotation mode, so the items
    // are greyed while the margin is edited.
    cmdUI->Enable(state && state->GetCount() > 0 && m_agent.GetEditMode(kCanvasModeTransform));
}
