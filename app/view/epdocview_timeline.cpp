// The animation timeline's view switch: the timeline bar beside the single-page view, where a
// press in the timeline puts the page's animation project on.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include "app/shell/epchildframe.h"
#include "app/shell/services/epuifunc.h"
#include "app/slideshow/epdlgaction.h"
#include "app/slideshow/epdlgeffect.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "graphics/render/gdc.h"
#include "app/slideshow/epdlgroleobjname.h"
#include "document/animation/eaactor.h"
#include "document/animation/tprokpr.h"
#include "document/scene/elfxpage.h"
#include "app/slideshow/eptimlinepanel.h"
#include "app/slideshow/epwndtimeline.h"
#include "document/doc/esdocument.h"

namespace
{
// The view's command that brings the active page into view.
const UINT kCmdShowActivePage = 32914;
} // namespace

// Switches by what is on the screen. From any other view it shows the bar and goes to the single
// page; on the single page it shows a missing or hidden bar, or hides a visible one and goes back
// to the entire page. Project mode is turned off in each of these cases.
void epDocView::OnAnimationTimeline()
{
    auto* frame = dynamic_cast<epChildFrame*>(GetParentFrame());
    esDocument* doc = m_agent.GetDocument();
    if (!frame || !doc) return;
    doc->EnableProject(0);
    const int type = doc->GetViewType();
    // A view type of 0 ends the command, though project mode has been turned off by then.
    if (!type) return;
    epTimlinePanel* bar = frame->GetTimeLineBar();
    if (type == ES_HDR_SINGLE_PAGE)
    {
        // The view type is right already, so only the bar is shown and the active page is brought
        // into view by the view's own command.
        if (!bar || !bar->IsBarVisible())
        {
            frame->ShowTimeLineBar(TRUE, FALSE);
            SendMessage(WM_COMMAND, kCmdShowActivePage, 0);
        }
        else
        {
            frame->ShowTimeLineBar(FALSE, FALSE);
            SetViewType(ES_HDR_ENTIRE_PAGE, 1);
        }
    }
    else
    {
        frame->ShowTimeLineBar(TRUE, FALSE);
        SetViewType(ES_HDR_SINGLE_PAGE, 1);
    }
    RefreshView();
}

// The check mark follows project mode and the timeline window, not the bar's visibility, so it is
// off while the document plays even if the bar is shown. The command itself stays enabled.
void epDocView::OnUpdateAnimationTimeline(CCmdUI* cmdUI)
{
    esDocument* doc = m_agent.GetDocument();
    epWndTimeLine* timeline = doc && !doc->IsPlaying() && doc->IsProjectMode() ? GetTimeLineWnd(1) : nullptr;
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(timeline ? 1 : 0);
}

// ---------------------------------------------------------------- the timeline's commands
// The keeper range: the keeper's own commands by table (epdocview_anim.cpp), the actors' colour
// and names, the role's name and deletion, the two show insertions and the motion path's editing.

namespace
{
const UINT kCmdActorColour = 34817;
const UINT kCmdRenameActors = 34818;
const UINT kCmdRoleObjName = 34819;
const UINT kCmdDeleteRole = 34820;
// Has no case of its own in OnKeeperCommand, so it runs through RunKeeperCommand; only its
// enabling rule is special.
const UINT kCmdProjectOnly = 34821;
const UINT kCmdInsertShow2 = 34824;
const UINT kCmdInsertEffectShow = 34825;
// The motion path's editing mode.
const UINT kCmdPathEdit = 34816;
// The undo step of a new show.
const int kStepInsertShow = 371;
} // namespace

// Sends the commands that need a dialog or view state to their own methods and leaves every other
// id to RunKeeperCommand. A new id with its own method also needs its rule in
// OnUpdateKeeperCommand.
void epDocView::OnKeeperCommand(UINT id)
{
    switch (id)
    {
    case kCmdPathEdit: m_agent.TogglePathEdit(); return;
    case kCmdActorColour: OnActorColour(); return;
    case kCmdRenameActors: OnRenameActors(); return;
    case kCmdRoleObjName: OnRoleObjName(); return;
    case kCmdDeleteRole: OnDeleteRole(); return;
    case kCmdInsertShow2: InsertShowOfKind(2); return;
    case kCmdInsertEffectShow: OnAddEffect(); return;
    default: RunKeeperCommand(id); return;
    }
}

// Uses the same tests the commands start with, such as RoleToName and EffectKeeper, so the enabled
// state and the command's first check agree. Change both together.
void epDocView::OnUpdateKeeperCommand(CCmdUI* cmdUI)
{
    if (cmdUI->m_nID == kCmdPathEdit)
    {
        const int state = m_agent.CanTogglePathEdit();
        cmdUI->Enable(state ? TRUE : FALSE);
        // State 3 shows as switched on; any other nonzero state leaves the command enabled but
        // unchecked.
        cmdUI->SetCheck(state == 3 ? 1 : 0);
        return;
    }
    esDocument* doc = m_agent.GetDocument();
    switch (cmdUI->m_nID)
    {
    case kCmdRoleObjName: cmdUI->Enable(RoleToName() != 0); return;
    case kCmdInsertShow2:
    case kCmdInsertEffectShow: cmdUI->Enable(EffectKeeper() != nullptr); return;
    case kCmdActorColour:
    case kCmdRenameActors: cmdUI->Enable(FirstSelectedActor() != nullptr); return;
    case kCmdDeleteRole:
    {
        TProKpr* keeper = ActiveKeeper();
        cmdUI->Enable(keeper && keeper->GetSelectedRole());
        return;
    }
    case kCmdProjectOnly: cmdUI->Enable(doc && doc->IsProjectMode()); return;
    default: cmdUI->Enable(KeeperCommandAvailable(cmdUI->m_nID)); return;
    }
}

void epDocView::OnDeleteActionPath()
{
    if (!RefuseEdit()) m_agent.DeleteActionPath();
}

void epDocView::OnUpdateDeleteActionPath(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_agent.CanDeleteActionPath() ? TRUE : FALSE);
}

// The common gate of the two show insertions and their enabling. It gives null without a document,
// while playing, without an active timeline, without a page or keeper, or when the selection fails
// the range test. A non-null result therefore also proves that the document and the timeline
// window exist.
TProKpr* epDocView::EffectKeeper()
{
    esDocument* doc = m_agent.GetDocument();
    epWndTimeLine* timeline = doc && !doc->IsPlaying() ? GetTimeLineWnd(1) : nullptr;
    if (!timeline || !timeline->IsTimelineActive()) return nullptr;
    elfXPage* xpage = doc->GetXPage(1);
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    // The selected frames of every selected row must make one range.
    return keeper && keeper->CheckSelState(TProKpr::kSameRange) ? keeper : nullptr;
}

// Inserts a show of the given kind as one undo step, without asking anything.
void epDocView::InsertShowOfKind(WORD kind)
{
    TProKpr* keeper = EffectKeeper();
    if (!keeper) return;
    // Neither pointer is tested here, because EffectKeeper has just found both.
    esDocument* doc = m_agent.GetDocument();
    epWndTimeLine* timeline = GetTimeLineWnd(1);
    if (!doc->OnBeginModify(kStepInsertShow)) return;
    keeper->InsertShow(kind);
    if (!doc->OnEndModify(1, 0)) return;
    // The selection state is renewed between the two timeline updates, so the second one comes
    // after the keeper's selection has settled.
    timeline->UpdateAfterEdit(0, 0);
    keeper->UpdateSelState(1);
    timeline->UpdateAfterEdit(1, 1);
    m_agent.Invalidate();
}

// Inserts a show of kind 1 first and asks for its effect afterwards, so the dialog opens on a show
// that already exists.
void epDocView::OnAddEffect()
{
    TProKpr* keeper = EffectKeeper();
    if (!keeper) return;
    esDocument* doc = m_agent.GetDocument();
    epWndTimeLine* timeline = GetTimeLineWnd(1);
    // The new show is a step of its own; the chooser's cancel takes it back.
    if (!doc->OnBeginModify(kStepInsertShow)) return;
    keeper->InsertShow(1);
    if (!doc->OnEndModify(1, 0)) return;
    timeline->UpdateAfterEdit(0, 0);
    // Read after the insertion and set again after the dialog, so that OK and Cancel both end on
    // the same frame.
    const int frame = keeper->GetActiveFrame();
    timeline->RecalcLayout();
    epDlgEffect dialog(this, this);
    if (RunModalDialog(&dialog) == IDOK)
    {
        tag_ANIMAT_EFFECT tag;
        dialog.GetEffect(&tag);
        // The effect goes to every actor the keeper enumerates, packed into one DWORD, and each
        // show is initialised after its effect is set. The insertion step is already closed here,
        // so the change is reported by NotifyDocumentChange.
        keeper->EnumVisibleActor([&tag](eaActor* actor) {
            actor->exSetEffect(tag.ToDword());
            actor->InitializeShow();
        });
        keeper->UnifyEffce(0);
        doc->NotifyDocumentChange(0);
    }
    else
        doc->OnUnset(1);
    keeper->SetActiveFrame(frame);
    keeper->UpdateSelState(1);
    timeline->UpdateAfterEdit(1, 1);
    m_agent.Invalidate();
}

// Calling SetRoleion with a null name is a question: the answer is the kind of thing that can be
// named, and 0 means there is nothing to name.
WORD epDocView::RoleToName()
{
    esDocument* doc = m_agent.GetDocument();
    if (!doc || doc->IsPlaying() || !GetTimeLineWnd(1)) return 0;
    return doc->SetRoleion(nullptr);
}

// Calls SetRoleion twice, through RoleToName to learn the kind and then with the name entered. A
// zero from the second call leaves the timeline as it is.
void epDocView::OnRoleObjName()
{
    const WORD kind = RoleToName();
    if (!kind) return;
    epDlgRoleObjName dialog(kind, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    esDocument* doc = m_agent.GetDocument();
    if (!doc->SetRoleion(dialog.GetName())) return;
    if (epWndTimeLine* timeline = GetTimeLineWnd(1)) timeline->UpdateAfterEdit(1, 0);
}

// ---------------------------------------------------------------- the animation settings

namespace
{
// The undo step of the settings.
const int kStepActionProperties = 370;
} // namespace

// Collects the actors' properties in a bag, lets the dialog edit the bag, then writes it back to
// the actors in one undo step.
void epDocView::OnActionProperties()
{
    esDocument* doc = m_agent.GetDocument();
    epWndTimeLine* timeline = doc && !doc->IsPlaying() ? GetTimeLineWnd(1) : nullptr;
    if (!timeline || !timeline->IsTimelineActive()) return;
    elfXPage* xpage = doc->GetXPage(1);
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (!keeper || !keeper->CheckSelState(TProKpr::kTouchesFilm)) return;
    esPropManager bag(doc->GetStyleSheet());
    // The flag gives the direction: 1 fills the bag from the actors, 0 applies it to them. A bag
    // still empty means there is nothing to edit, and no dialog opens.
    keeper->EnumVisibleActor([&bag](eaActor* actor) { actor->exEditProp(&bag, 1); });
    if (bag.IsEmpety()) return;
    const int frame = keeper->GetActiveFrame();
    epDlgAction dialog(timeline, doc, &bag, this);
    // The step is opened only after OK, so a cancelled dialog leaves none behind. A refused step
    // takes the same branch as Cancel.
    if (RunModalDialog(&dialog) == IDOK && doc->OnBeginModify(kStepActionProperties))
    {
        keeper->EnumVisibleActor([&bag](eaActor* actor) { actor->exEditProp(&bag, 0); });
        doc->OnEndModify(1, 0);
    }
    else
        keeper->UnifyEffce(1);
    // Runs on both branches, so the frame from before the dialog is active again in either case.
    keeper->SetActiveFrame(frame);
    timeline->UpdateAfterEdit(1, 1);
    m_agent.Invalidate();
}

// Makes the same tests as OnActionProperties but asks for the page with 0 instead of 1, as this
// runs for a mere state query.
void epDocView::OnUpdateActionProperties(CCmdUI* cmdUI)
{
    esDocument* doc = m_agent.GetDocument();
    epWndTimeLine* timeline = doc && !doc->IsPlaying() ? GetTimeLineWnd(1) : nullptr;
    // The keeper as it is: a page not loaded has no selection to set.
    elfXPage* xpage = timeline && timeline->IsTimelineActive() ? doc->GetXPage(0) : nullptr;
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    cmdUI->Enable(keeper && keeper->CheckSelState(TProKpr::kTouchesFilm));
}

// ---------------------------------------------------------------- the effect chooser's preview

TProKpr* epDocView::GetPreviewKeeper()
{
    // Unlike EffectKeeper, this looks at neither playing, timeline nor selection; null means no
    // document, page or keeper.
    esDocument* doc = m_agent.GetDocument();
    elfXPage* xpage = doc ? doc->GetXPage(1) : nullptr;
    return xpage ? xpage->GetProKpr() : nullptr;
}

// Draws through the agent into the caller's device context. The render keeps using gdc, so gdc is
// declared first and destroyed last. The mode is set after SetupRender so that the agent's setup
// can't replace the caller's choice.
void epDocView::DrawPreviewPage(CDC* dc, int mode)
{
    if (!dc || !dc->GetSafeHdc()) return;
    eg_gui::GDC gdc(dc->GetSafeHdc());
    esPageRender render(&gdc, m_agent.GetStyleSheet());
    m_agent.SetupRender(&render);
    render.SetDrawMode(mode);
    m_agent.DrawTo(&render, nullptr);
}
