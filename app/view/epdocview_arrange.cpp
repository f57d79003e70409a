// The view's arrange, group and path commands on the active canvas's selection: stacking,
// grouping, splitting, merging and closing paths, mirroring, array copies, alignment and the
// view transform; boxes split off the page's own layer, attached back and merged, and the canvas
// mode in which a click merges them. Each change is one undo step; a refused step changes nothing.
#include "app/view/epdocview.h"
#include "document/doc/esbasedoc.h"

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/shape/epdlgarray.h"
#include "app/dialogs/shape/epdlgbanshi.h"
#include "app/dialogs/shape/epdlgviewmode.h"
#include "app/shell/epcommandids.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/eshelper.h"
#include "document/doc/esdocument.h"
#include "document/geometry/eshittest.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/segments/esseggrouprect.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapebase.h"
#include "document/text/eschrobj.h"

namespace
{
const int kArrangeUndoTop = 422;
const int kArrangeUndoBottom = 423;
const int kArrangeUndoGroup = 412;
const int kArrangeUndoSplit = 421;
const int kArrangeUndoMerge = 420;
const int kArrangeUndoClose = 419;
const int kArrangeUndoMirror = 418;
const int kArrangeUndoArray = 1110;
const int kArrangeUndoAlign = 962;
const int kArrangeUndoPerspective = 973;
const int kArrangeUndoUnion = 424;
const int kArrangeUndoBoxes = 425;
// The canvas mode's edit mode, in which a click on a box's frame merges boxes.
const DWORD kArrangeModeCanvas = 32;
// The anchor of a floating canvas in text.
const WORD kArrangeCanvasAnchor = 129;
// What a canvas-mode hit test answers for a box's frame.
const int kArrangeHitBoxFrame = 30;
// The close command's failures (-1, -2, -3) and its count.
const WORD kArrangeIdsCloseNoOpen = 2250;
const WORD kArrangeIdsCloseNoChain = 2251;
const WORD kArrangeIdsCloseNotPath = 2253;
const WORD kArrangeIdsClosedRings = 2254;
// Edit modes: normal editing, rotation.
const DWORD kArrangeModeNormal = 1;
const DWORD kArrangeModeRotate = 2;
// The selection state's flag that forbids grouping.
const DWORD kArrangeNoGroup = 0x40000000;
// The group dialog's check box adds this to the kind.
const DWORD kArrangeLineWidth = 0x8000000;

esCanvas* ArrangeTarget(epUIAgent& agent)
{
    esPageList* list = agent.GetPageList();
    return list ? list->GetActiveCanvas(1) : nullptr;
}

// The page's canvas list when it is a drawing list (boxes may float there).
esCanvasList* ArrangeDrawingList(epUIAgent& agent)
{
    esPageList* pages = agent.GetPageList();
    esCanvasList* list = pages ? pages->GetCanvasList() : nullptr;
    return list && list->type() == ES_TYPE_CANVASLIST ? list : nullptr;
}

int ArrangeInDrawingList(esCanvas* canvas)
{
    esObject* parent = canvas ? canvas->GetParent() : nullptr;
    return parent && parent->isKindOf(esCanvasList::ID()) && parent->type() == ES_TYPE_CANVASLIST;
}

// The canvas the detach and attach rules look at: none while text is edited or outside normal
// editing.
esCanvas* ArrangeBoxCanvas(epUIAgent& agent)
{
    if (agent.GetTUI(ES_TUI_ANY) || !agent.GetEditMode(kArrangeModeNormal)) return nullptr;
    return agent.GetActiveCanvas();
}

// Walking the shapes from one end, an unselected shape follows a selected one.
int ArrangeFollowsSelected(esCanvas* canvas, int fromFirst)
{
    int seen = 0;
    for (esShapeBase* s = fromFirst ? canvas->GetFirstChild() : canvas->GetLastChild(); s;
         s = fromFirst ? s->GetNext() : s->GetPrev())
    {
        if (canvas->IsSelected(s))
            seen = 1;
        else if (seen)
            return 1;
    }
    return 0;
}

// One undo step around an edit of the canvas; an edit that answers 0 cancels the step, so that a
// refused edit leaves no undo entry.
template <class Edit> void ArrangeStep(epUIAgent& agent, int undoName, Edit edit)
{
    epViewModify step(&agent, undoName);
    if (!step) return;
    if (!edit()) step.Cancel();
    step.End(1, 0);
}
} // namespace

// ---------------------------------------------------------------- stacking

void epDocView::OnMoveToTop(UINT id)
{
    esCanvas* canvas = ArrangeTarget(m_agent);
    if (!canvas || RefuseEdit()) return;
    ArrangeStep(m_agent, kArrangeUndoTop,
                [&] { return canvas->GetActive() && canvas->MoveToTop((int)(id - EP_ID_TOP_FIRST)); });
}

void epDocView::OnMoveToBottom(UINT id)
{
    esCanvas* canvas = ArrangeTarget(m_agent);
    if (!canvas || RefuseEdit()) return;
    ArrangeStep(m_agent, kArrangeUndoBottom,
                [&] { return canvas->GetActive() && canvas->MoveToUnder((int)(id - EP_ID_BOTTOM_FIRST)); });
}

void epDocView::OnUpdateMoveToTop(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) || !m_agent.GetEditMode(kArrangeModeNormal) ? nullptr : ArrangeTarget(m_agent);
    cmdUI->Enable(canvas && canvas->GetActive() && ArrangeFollowsSelected(canvas, 1));
}

void epDocView::OnUpdateMoveToBottom(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetEditMode(kArrangeModeNormal) ? m_agent.GetActiveCanvas() : nullptr;
    cmdUI->Enable(canvas && canvas->GetActive() && ArrangeFollowsSelected(canvas, 0));
}

// ---------------------------------------------------------------- grouping

void epDocView::OnGroup(UINT id)
{
    if (RefuseEdit()) return;
    if (id == epcmd::kGroup)
    {
        MakeGroup(0, 0, 0, -1);
        return;
    }
    if (!m_agent.GetActiveCanvas()) return;
    epDlgGroupType dialog(this);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    const DWORD kind = (DWORD)dialog.GetType() | (dialog.GetLock() ? kArrangeLineWidth : 0);
    MakeGroup(kind, dialog.GetHSpacing(), dialog.GetVSpacing(), dialog.GetHandleType());
}

int epDocView::MakeGroup(DWORD kind, short horizontal, short vertical, int handleStyle)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return 0;
    epViewModify step(&m_agent, kArrangeUndoGroup);
    if (!step) return 0;
    esShapeGroup* group = canvas->CreateGroupObj(kind, horizontal, vertical, (DWORD)m_agent.GetRefLineMode());
    if (group)
    {
        if (handleStyle >= 0)
            if (esSegGroupRect* frame = group->GetRectObject()) frame->SetAcmeStyle(handleStyle);
        canvas->SetSelObj(group, 3);
        m_agent.SetActiveTool(0, 0);
    }
    step.End(1, 0);
    return group ? 1 : 0;
}

void epDocView::OnUpdateGroup(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || m_agent.GetTUI(ES_TUI_ANY) || !m_agent.GetEditMode(kArrangeModeNormal))
    {
        cmdUI->Enable(FALSE);
        return;
    }
    esSelState* state = canvas->State();
    if (!state || (state->GetCombinedFlags() & kArrangeNoGroup) || (state->GetCount() == 1 && state->GetGroupCount() == 1))
    {
        cmdUI->Enable(FALSE);
        return;
    }
    cmdUI->Enable(state->GetCount() > 0);
}

void epDocView::OnUngroup(UINT id)
{
    if (RefuseEdit()) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return;
    epViewModify step(&m_agent, kArrangeUndoGroup);
    if (!step) return;
    if (id == epcmd::kRegroup)
        canvas->ReGroup((DWORD)m_agent.GetRefLineMode());
    else
        canvas->UnGroupObj();
    m_agent.SetActiveTool(0, 0);
    step.End(1, 0);
}

void epDocView::OnUpdateUngroup(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetTUI(ES_TUI_ANY) ? nullptr : m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    cmdUI->Enable(state && state->GetGroupCount() > 0);
}

// ---------------------------------------------------------------- paths

void epDocView::OnSplitPaths()
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || RefuseEdit()) return;
    ArrangeStep(m_agent, kArrangeUndoSplit, [&] { return canvas->FenJie(0); });
}

void epDocView::OnUpdateSplitPaths(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    cmdUI->Enable(canvas && canvas->FenJie(1));
}

void epDocView::OnMergePaths()
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || RefuseEdit()) return;
    ArrangeStep(m_agent, kArrangeUndoMerge, [&] { return canvas->HeBing(0); });
}

void epDocView::OnUpdateMergePaths(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    cmdUI->Enable(canvas && canvas->HeBing(1));
}

void epDocView::OnClosePaths()
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || RefuseEdit()) return;
    int rings = 0;
    {
        epViewModify step(&m_agent, kArrangeUndoClose);
        if (!step) return;
        rings = canvas->LinkClose(0);
        if (rings < 0) step.Cancel();
        step.End(0, 0);
    }
    if (rings < 0)
    {
        const WORD message = rings == -1 ? kArrangeIdsCloseNoOpen : rings == -2 ? kArrangeIdsCloseNoChain : kArrangeIdsCloseNotPath;
        esMsgBox(message, MB_ICONERROR);
        return;
    }
    zwstr text;
    if (const WCHAR* pattern = esHelper::LoadAppString(kArrangeIdsClosedRings)) text.Format(pattern, rings);
    esMsgBox(text, MB_ICONINFORMATION);
    RefreshView();
}

void epDocView::OnUpdateClosePaths(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetEditMode(kArrangeModeNormal) ? m_agent.GetActiveCanvas() : nullptr;
    cmdUI->Enable(canvas && canvas->LinkClose(1) == 0);
}

// ---------------------------------------------------------------- mirror and array

void epDocView::OnMirror(UINT id)
{
    if (RefuseEdit()) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || !canvas->GetActive()) return;
    epViewModify step(&m_agent, kArrangeUndoMirror);
    if (!step) return;
    canvas->MirrSel((DWORD)m_agent.GetRefLineMode(), id == epcmd::kFlipHorizontal);
    step.End(1, 0);
}

void epDocView::OnArrayCopy()
{
    if (RefuseEdit()) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (!state || !state->GetCount()) return;
    epDlgArray dialog(this);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    MakeArrayCopies(dialog.GetColumns(), dialog.GetRows(), dialog.GetHSpacing(), dialog.GetVSpacing());
}

void epDocView::MakeArrayCopies(int columns, int rows, int dx, int dy)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    if (!state || !state->GetCount() || (!columns && !rows)) return;
    epViewModify step(&m_agent, kArrangeUndoArray);
    if (!step) return;
    const DWORD viewMode = (DWORD)m_agent.GetRefLineMode();
    if (!m_agent.GetEditMode(kArrangeModeRotate)) state->InitRotateOrigin(viewMode);
    canvas->MakeArray(viewMode, dx, dy, columns, rows, m_agent.GetStyleSheet());
    step.End(1, 0);
}

// ---------------------------------------------------------------- alignment and views

void epDocView::OnAlignObjects(UINT id)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || RefuseEdit()) return;
    ArrangeStep(
        m_agent, kArrangeUndoAlign,
        [&]
        { return canvas->Alignment(id - EP_ID_ALIGN_OBJECTS_FIRST, (DWORD)m_agent.GetRefLineMode(), 0); });
}

void epDocView::OnUpdateAlignObjects(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esSelState* state = canvas ? canvas->State() : nullptr;
    cmdUI->Enable(state && state->GetCount() > 1 && canvas->Alignment(cmdUI->m_nID - EP_ID_ALIGN_OBJECTS_FIRST, 0, 1));
}

void epDocView::OnViewTransform()
{
    if (RefuseEdit()) return;
    epDlgViewMode dialog(this);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    ChangeViewPerspective(dialog.GetFrom(), dialog.GetTo());
}

void epDocView::ChangeViewPerspective(DWORD from, DWORD to)
{
    if (from == to) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || !canvas->GetActive()) return;
    epViewModify step(&m_agent, kArrangeUndoPerspective);
    if (!step) return;
    canvas->ChangePerspective(from, to);
    step.End(1, 0);
}

// ---------------------------------------------------------------- boxes: canvas mode, detach, attach, merge

void epDocView::OnCanvasMode()
{
    esCanvasList* list = ArrangeDrawingList(m_agent);
    if (!list) return;
    if (m_agent.GetActiveTool()) m_agent.SetActiveTool(0, 0);
    esDocument* doc = m_agent.GetDocument();
    if (m_agent.GetEditMode(kArrangeModeCanvas))
    {
        m_agent.SetEditMode(0);
        if (doc) doc->UpdateAllViews();
        return;
    }
    esCanvas* canvas = ArrangeTarget(m_agent);
    if (!canvas) return;
    m_agent.SetEditMode(kArrangeModeCanvas);
    canvas->SetSelObj(nullptr, 3);
    if (doc) doc->UpdateAllViews();
}

void epDocView::OnUpdateCanvasMode(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    if (m_agent.GetTUI(ES_TUI_ANY)) return;
    const BOOL on = m_agent.GetEditMode(kArrangeModeCanvas) != 0;
    cmdUI->SetCheck(on ? 1 : 0);
    // Checked, the button is how the mode is left.
    if (on)
    {
        cmdUI->Enable(ArrangeDrawingList(m_agent) != nullptr);
        return;
    }
    esCanvasList* list = ArrangeDrawingList(m_agent);
    esCanvas* canvas = list && m_agent.GetEditMode(kArrangeModeNormal) ? ArrangeTarget(m_agent) : nullptr;
    esChrObj* anchor = canvas ? canvas->GetAnchor() : nullptr;
    cmdUI->Enable(canvas && canvas->GetNext() != canvas->GetPrev() && (!anchor || anchor->type() == kArrangeCanvasAnchor) &&
                  list->GetCountOnPage(canvas) > 0);
}

void epDocView::OnDetachCanvas()
{
    if (RefuseEdit() || !m_agent.GetEditMode(kArrangeModeNormal)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || !canvas->GetActive() || !canvas->IsFixed(ES_TYPE_CANVASLIST)) return;
    ArrangeBoxStep(canvas, 1);
}

void epDocView::OnUpdateDetachCanvas(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = ArrangeBoxCanvas(m_agent);
    cmdUI->Enable(canvas && canvas->GetActive() && canvas->IsFixed(ES_TYPE_CANVASLIST));
}

void epDocView::OnAttachCanvas()
{
    if (RefuseEdit() || !m_agent.GetEditMode(kArrangeModeNormal)) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || canvas->IsFixed() || !ArrangeInDrawingList(canvas)) return;
    ArrangeBoxStep(canvas, 0);
}

void epDocView::OnUpdateAttachCanvas(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esCanvas* canvas = ArrangeBoxCanvas(m_agent);
    cmdUI->Enable(canvas && !canvas->IsFixed() && ArrangeInDrawingList(canvas));
}

void epDocView::ArrangeBoxStep(esCanvas* canvas, int detach)
{
    auto* list = static_cast<esCanvasList*>(canvas->GetParent());
    if (!list || !list->isKindOf(esCanvasList::ID())) return;
    int done = 0;
    {
        epViewModify step(&m_agent, kArrangeUndoBoxes);
        if (!step) return;
        const int moved = detach ? list->DetachCanvas(m_agent.GetStyleSheet()) : list->AtachCanvas(m_agent.GetStyleSheet());
        // Nothing moved: no empty step in the history.
        if (!moved) step.Cancel();
        done = step.End(0, 0);
    }
    if (done && !m_agent.UpdateFocusObject(0, 0)) Refresh();
}

int epDocView::UnionCanvas(esCanvas* canvas)
{
    esCanvasList* list = ArrangeDrawingList(m_agent);
    if (!canvas || !list || canvas->GetParent() != list) return 0;
    {
        epViewModify step(&m_agent, kArrangeUndoUnion);
        if (!step) return 0;
        const int merged = list->UnionCanvas(canvas);
        if (!merged) step.Cancel();
        // A merged box is gone: no box is left out of the count.
        if (!list->GetCountOnPage(merged ? nullptr : canvas)) m_agent.SetEditMode(0);
        step.End(1, 0);
    }
    esCanvas* active = list->GetActive(1);
    const auto loose = [](esCanvas* c) { return c && !c->IsFixed(); };
    const int editable = active && ((active->IsFixed() && active->GetNext() != active->GetPrev()) ||
                                    ((!active->GetPrev() || active->GetPrev()->IsFixed()) && loose(active->GetNext())) ||
                                    loose(active->GetPrev()));
    if (!editable)
    {
        m_agent.SetEditMode(0);
        if (esDocument* doc = m_agent.GetDocument()) doc->UpdateAllViews();
        SendMessage(WM_SETCURSOR, (WPARAM)GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    }
    return 1;
}

int epDocView::UnionCanvasAt(POINT docPt)
{
    esCanvasList* list = ArrangeDrawingList(m_agent);
    if (!list || !m_agent.GetActiveCanvas()) return 0;
    // In canvas mode the test meets the frames of the boxes other than the active one.
    esHitTest test;
    test.Initialize(docPt, m_agent.GetActiveGPage(), m_agent.GetZoom(), m_agent.GetFineHit());
    test.SetViewMode(m_agent.GetEditMode(0xFFFF), 0);
    test.m_dwFlags = 1;
    if (list->HitTestGraphics(&test) != 1) return 0;
    esObject* hit = test.GetSelObj();
    if (test.GetSelType() != kArrangeHitBoxFrame || !hit || hit->type() != ES_TYPE_CANVAS) return 0;
    return UnionCanvas(static_cast<esCanvas*>(hit));
}
