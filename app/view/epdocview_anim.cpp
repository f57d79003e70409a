// The animation project's commands of the view: the keeper's own editing commands by table, the
// actors' colour and names, deleting the selected role, and the quick Space tap of project mode.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/exam/epdlginputtext.h"
#include "app/shell/services/epuifunc.h"
#include "app/slideshow/epwndtimeline.h"
#include "document/canvas/escanvas.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/core/esobject.h"
#include "document/animation/tprokpr.h"
#include "document/core/eshelper.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfxpage.h"
#include "ui/controls/xcolordialog.h"

namespace
{
// A keeper command of the range: the view's id, the keeper's command and its undo step (0: the
// command records nothing and the timeline is left as it is).
struct KeeperRow
{
    UINT id;
    UINT command;
    int step;
};
constexpr KeeperRow kKeeperRows[] = {
    {34799, 4, 352}, {34801, 1, 351}, {34802, 5, 353}, {34810, 8, 355}, {34811, 7, 357},
    {34812, 7, 357}, {34813, 6, 358}, {34822, 2, 0},   {34823, 3, 362},
};
// The undo steps of renaming actors and deleting a role; the rename dialog's title.
constexpr int kStepRenameActors = 360;
constexpr int kStepDeleteRole = 392;
constexpr WORD kIdsRenameTitle = 3244;
// The Space tap, and the keeper's selection state that opens the action properties.
constexpr UINT kTapKey = VK_SPACE;
constexpr long kTapMs = 300;
constexpr UINT kCmdActionProperties = 34809;
// Bit 14 of a key's flags: it was down already (an auto-repeat).
constexpr UINT kRepeatFlag = 0x4000;

const KeeperRow* FindKeeperRow(UINT id)
{
    for (const KeeperRow& row : kKeeperRows)
        if (row.id == id) return &row;
    return nullptr;
}

// The key pressed last and when, one for the program.
struct PressedKey
{
    UINT key = 0;
    long at = 0;
};
PressedKey g_pressed;

// The platform's millisecond clock: wall time, so a key held while the program idles is no tap.
long ClockMs()
{
    return (long)::GetTickCount();
}
} // namespace

epWndTimeLine* epDocView::GetProjectTimeline()
{
    esDocument* doc = m_agent.GetDocument();
    if (!doc || doc->IsPlaying() || !doc->IsProjectMode()) return nullptr;
    epWndTimeLine* timeline = GetTimeLineWnd(1);
    return timeline && timeline->IsProjectEditable() ? timeline : nullptr;
}

TProKpr* epDocView::ActiveKeeper()
{
    epWndTimeLine* timeline = GetProjectTimeline();
    if (!timeline || !timeline->IsTimelineActive()) return nullptr;
    elfXPage* xpage = m_agent.GetDocument()->GetXPage(1);
    return xpage ? xpage->GetProKpr() : nullptr;
}

eaActor* epDocView::FirstSelectedActor()
{
    epWndTimeLine* timeline = ActiveKeeper() ? GetProjectTimeline() : nullptr;
    const int row = timeline ? timeline->GetNextSelActor(-1) : -1;
    return row >= 0 ? timeline->GetActor(row) : nullptr;
}

int epDocView::KeeperCommandAvailable(UINT id)
{
    const KeeperRow* row = FindKeeperRow(id);
    if (!row || !GetProjectTimeline()) return 0;
    elfXPage* xpage = m_agent.GetDocument()->GetXPage(1);
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    return keeper && keeper->ExecuteCommand(row->command, 1) ? 1 : 0;
}

void epDocView::RunKeeperCommand(UINT id)
{
    const KeeperRow* row = FindKeeperRow(id);
    TProKpr* keeper = row ? ActiveKeeper() : nullptr;
    if (!keeper) return;
    if (!row->step)
    {
        keeper->ExecuteCommand(row->command, 0);
        return;
    }
    esDocument* doc = m_agent.GetDocument();
    if (!doc->OnBeginModify(row->step)) return;
    keeper->ExecuteCommand(row->command, 0);
    if (doc->OnEndModify(1, 0)) GetProjectTimeline()->UpdateAfterEdit(1, 0);
}

void epDocView::OnActorColour()
{
    eaActor* first = FirstSelectedActor();
    if (!first) return;
    epWndTimeLine* timeline = GetProjectTimeline();
    xColorDialog dialog(this, first->Get_ARGB_Color(), FALSE, 0);
    if (RunModalDialog(&dialog) != IDOK) return;
    int changed = 0;
    for (int row = timeline->GetNextSelActor(-1); row >= 0; row = timeline->GetNextSelActor(row))
        if (eaActor* actor = timeline->GetActor(row)) changed |= actor->ModifyColor(dialog.GetSelColor());
    if (!changed) return;
    m_agent.GetDocument()->NotifyDocumentChange(0);
    timeline->Refresh(1, 1);
}

int epDocView::RenameSelectedActors(const WCHAR* text)
{
    if (!FirstSelectedActor() || !text) return 0;
    zwstr name(text);
    name.trim();
    if (name.IsEmpty()) return 0;
    epWndTimeLine* timeline = GetProjectTimeline();
    std::vector<eaActor*> actors;
    for (int row = timeline->GetNextSelActor(-1); row >= 0; row = timeline->GetNextSelActor(row))
        if (eaActor* actor = timeline->GetActor(row)) actors.push_back(actor);
    esDocument* doc = m_agent.GetDocument();
    if (!doc->OnBeginModify(kStepRenameActors)) return 0;
    // One actor takes the name as it is; several are numbered from 1 by the counter.
    int counter = actors.size() > 1 ? 1 : 0;
    for (eaActor* actor : actors) actor->exRename(name.GetString(), counter);
    doc->OnEndModify(1, 0);
    return 1;
}

void epDocView::OnRenameActors()
{
    eaActor* first = FirstSelectedActor();
    if (!first) return;
    epWndTimeLine* timeline = GetProjectTimeline();
    epDlgInputText dialog(this);
    dialog.caption = eString(kIdsRenameTitle);
    // The single actor's name to start from.
    if (timeline->GetNextSelActor(timeline->GetNextSelActor(-1)) < 0) dialog.text = first->GetRoleName();
    if (RunModalDialog(&dialog) != IDOK) return;
    if (RenameSelectedActors((const WCHAR*)dialog.text)) timeline->UpdateAfterEdit(1, 0);
}

void epDocView::OnDeleteRole()
{
    TProKpr* keeper = ActiveKeeper();
    if (!keeper || !keeper->GetSelectedRole()) return;
    esDocument* doc = m_agent.GetDocument();
    if (!doc->OnBeginModify(kStepDeleteRole)) return;
    keeper->DeleteSelectedRole();
    if (doc->OnEndModify(1, 0)) GetProjectTimeline()->UpdateAfterEdit(1, 1);
}

void epDocView::TrackProjectKey(UINT key, UINT flags, BOOL down)
{
    if (down)
    {
        if (flags & kRepeatFlag)
        {
            g_pressed = PressedKey{};
            return;
        }
        g_pressed = PressedKey{key, ClockMs()};
        if (key == VK_SHIFT || key == VK_CONTROL)
        {
            POINT at{};
            RECT window{};
            ::GetCursorPos(&at);
            GetWindowRect(&window);
            const bool inside = at.x >= window.left && at.x < window.right && at.y >= window.top && at.y < window.bottom;
            if (inside) PostMessage(WM_SETCURSOR, (WPARAM)GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        }
        return;
    }
    if (key != g_pressed.key) return;
    const long held = ClockMs() - g_pressed.at;
    g_pressed = PressedKey{};
    if (held >= kTapMs || key != kTapKey || !GetProjectTimeline()) return;
    elfXPage* xpage = m_agent.GetDocument()->GetXPage(1);
    TProKpr* keeper = xpage ? xpage->GetProKpr() : nullptr;
    if (keeper && keeper->CheckSelState(TProKpr::kTouchesFilm))
        SendMessage(WM_COMMAND, kCmdActionProperties, 0);
    else
        m_agent.EndXPageMode();
}

void epDocView::OnKeeperExtra(UINT id)
{
    if (id == EP_ID_KEEPER_EXTRA_FIRST + 2) OnPlayFromCurrent();
}

void epDocView::OnUpdateKeeperExtra(CCmdUI* cmdUI)
{
    switch (cmdUI->m_nID - EP_ID_KEEPER_EXTRA_FIRST)
    {
    case 2: OnUpdatePlay(cmdUI); return;
    case 0:
    case 4: cmdUI->Enable(TRUE); return;
    default: cmdUI->Enable(FALSE); return;
    }
}

// ---------------------------------------------------------------- films' hold, actors' start, perform unit

namespace
{
constexpr int kStepHoldType = 374;
constexpr int kStepShowState = 366;
constexpr int kStepPerformUnit = 369;
// The style bit of an actor that performs as one unit.
constexpr WORD kPerformStyle = 4096;
} // namespace

eaActSlice* epDocView::ActiveSlice()
{
    if (!ActiveKeeper()) return nullptr;
    elfXPage* xpage = m_agent.GetDocument()->GetXPage(1);
    return xpage ? xpage->GetActiveSlice() : nullptr;
}

void epDocView::OnFilmHold(UINT id)
{
    eaActSlice* slice = ActiveSlice();
    if (!slice) return;
    esDocument* doc = m_agent.GetDocument();
    if (!doc->OnBeginModify(kStepHoldType)) return;
    const UINT kind = id - EP_ID_FILM_HOLD_FIRST;
    slice->EnumSelectFilms([kind](eaFilm* film, FRAMESELINFO*) {
        if (anFilm* native = film->GetNativeFilm()) native->SetExtype(kind);
    });
    if (doc->OnEndModify(1, 0)) GetProjectTimeline()->UpdateAfterEdit(1, 0);
}

void epDocView::OnUpdateFilmHold(CCmdUI* cmdUI)
{
    eaActSlice* slice = ActiveSlice();
    DWORD hold = 0;
    if (slice)
        slice->EnumSelectFilms([&hold](eaFilm* film, FRAMESELINFO* sel) {
            if (anFilm* native = film->GetNativeFilm()) hold |= native->GetHoldInfo(sel);
        });
    const DWORD low = hold & 0xFF;
    cmdUI->Enable(low != 0);
    cmdUI->SetCheck(low == (1u << (cmdUI->m_nID - EP_ID_FILM_HOLD_FIRST)) ? 1 : 0);
}

void epDocView::OnShowState(UINT id)
{
    esDocument* doc = m_agent.GetDocument();
    if (!doc || doc->IsPlaying() || !doc->IsProjectMode() || !FirstSelectedActor()) return;
    epWndTimeLine* timeline = GetProjectTimeline();
    if (!doc->OnBeginModify(kStepShowState)) return;
    const WORD state = (WORD)((id - EP_ID_SHOW_STATE_FIRST) << 8);
    for (int row = timeline->GetNextSelActor(-1); row >= 0; row = timeline->GetNextSelActor(row))
        if (eaActor* actor = timeline->GetActor(row)) actor->exSetOriginalState(state, esObject::GetUndo());
    if (doc->OnEndModify(0, 0)) timeline->UpdateAfterEdit(1, 0);
}

void epDocView::OnUpdateShowState(CCmdUI* cmdUI)
{
    eaActor* first = FirstSelectedActor();
    cmdUI->Enable(first != nullptr);
    if (!first) return;
    epWndTimeLine* timeline = GetProjectTimeline();
    const bool single = timeline->GetNextSelActor(timeline->GetNextSelActor(-1)) < 0;
    const WORD state = (WORD)((cmdUI->m_nID - EP_ID_SHOW_STATE_FIRST) << 8);
    cmdUI->SetCheck(single && first->IsSelected() && first->GetShowMode() == state ? 1 : 0);
}

eaActor* epDocView::PerformUnitActor()
{
    eaActor* first = FirstSelectedActor();
    epWndTimeLine* timeline = first ? GetProjectTimeline() : nullptr;
    if (!timeline || timeline->GetNextSelActor(timeline->GetNextSelActor(-1)) >= 0) return nullptr;
    eaAct* act = first->GetAct();
    return act && act->CanBePerforUnit() ? first : nullptr;
}

void epDocView::OnPerformUnit()
{
    eaActor* actor = PerformUnitActor();
    if (!actor) return;
    esDocument* doc = m_agent.GetDocument();
    if (!doc->OnBeginModify(kStepPerformUnit)) return;
    actor->exModifyStyle(kPerformStyle, esObject::GetUndo());
    doc->OnEndModify(1, 0);
}

void epDocView::OnUpdatePerformUnit(CCmdUI* cmdUI)
{
    eaActor* actor = PerformUnitActor();
    cmdUI->Enable(actor != nullptr);
    cmdUI->SetCheck(actor && actor->IsPerform() ? 1 : 0);
}

// ---------------------------------------------------------------- default animation, role group, leaving

namespace
{
constexpr int kStepDefAnimat = 585;
// The group kind of a role group.
constexpr DWORD kRoleGroupKind = 256;
} // namespace

esCanvas* epDocView::GraphicCanvas()
{
    return m_agent.GetTUI(ES_TUI_ANY) ? nullptr : m_agent.GetActiveCanvas();
}

void epDocView::OnCanvasDefAnimat()
{
    esCanvas* canvas = GraphicCanvas();
    if (!canvas || canvas->IsFixed() || !m_agent.OnBeginModify(kStepDefAnimat)) return;
    canvas->OnAllowDefAnimat();
    m_agent.OnEndModify(0, 0);
}

void epDocView::OnUpdateCanvasDefAnimat(CCmdUI* cmdUI)
{
    esCanvas* canvas = GraphicCanvas();
    const bool usable = canvas && !canvas->IsFixed();
    cmdUI->Enable(usable);
    cmdUI->SetCheck(usable && canvas->IsAllowDefAnimat() ? 1 : 0);
}

void epDocView::OnRoleGroup()
{
    if (RefuseEdit()) return;
    MakeGroup(kRoleGroupKind, 0, 0, -1);
}

void epDocView::OnLeaveXPage()
{
    m_agent.EndXPageMode();
}

void epDocView::OnUpdateLeaveXPage(CCmdUI* cmdUI)
{
    epWndTimeLine* timeline = GetTimeLineWnd(0);
    cmdUI->Enable(timeline && timeline->IsTimelineActive());
}
