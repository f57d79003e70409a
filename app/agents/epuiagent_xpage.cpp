// The presentation page's commands on the pointed action's motion path and the fixed turns of
// its selected graphics.
#include "app/agents/epuiagent.h"

#include <gdiplus.h>

#include "document/animation/anaction.h"
#include "document/animation/eafilm.h"
#include "document/animation/eaframebuilder.h"
#include "document/animation/tprokpr.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfxpage.h"

namespace
{
// The path-editing mode.
constexpr DWORD kModePathEdit = 128;
constexpr int kUndoDeletePath = 364;
constexpr int kUndoProjectTurn = 350;
} // namespace

TProKpr* epUIAgent::XPageKeeper()
{
    if (!IsProjectMode()) return nullptr;
    esDocument* doc = GetDocument();
    elfXPage* xpage = doc ? doc->GetXPage(1) : nullptr;
    return xpage ? xpage->GetProKpr() : nullptr;
}

eaAction* epUIAgent::PointedAction()
{
    TProKpr* keeper = XPageKeeper();
    return keeper ? keeper->GetPointedAction() : nullptr;
}

int epUIAgent::TogglePathEdit()
{
    if (GetEditMode(kModePathEdit))
        SetEditMode(EP_EDIT_NORMAL);
    else
    {
        if (!PointedAction()) return 0;
        SetActiveTool(0, 1);
        SetEditMode(kModePathEdit);
    }
    eaActionBuilder::SetActivePoint(0);
    Invalidate();
    return 1;
}

int epUIAgent::CanTogglePathEdit()
{
    if (!PointedAction()) return 0;
    return GetEditMode(kModePathEdit) ? 3 : 1;
}

int epUIAgent::DeleteActionPath()
{
    eaAction* action = PointedAction();
    auto* stored = action ? dynamic_cast<anAction*>(action->GetNativeShow()) : nullptr;
    if (!stored || !OnBeginModify(kUndoDeletePath)) return 0;
    stored->DeletePath();
    // The editing builder holds its own copy of the path: it takes the stored one again.
    stored->InitBuilder(*static_cast<eaActionBuilder*>(action->GetBuilder()));
    OnEndModify(1, 0);
    Invalidate();
    return 1;
}

int epUIAgent::CanDeleteActionPath()
{
    eaAction* action = PointedAction();
    return action && action->IsHasPath() ? 1 : 0;
}

int epUIAgent::RotateProjectSelection(int how)
{
    // Hundredths of a degree for how 0, 1 and 2.
    static const int kTurns[] = {9000, 27000, 18000};
    TProKpr* keeper = XPageKeeper();
    if (how < 0 || how > 2 || !keeper || !keeper->IsCapableTransform()) return 0;
    Gdiplus::Matrix turn;
    TProKpr::CalcTransfromEx(4, keeper->GetRailPoint(), kTurns[how], &turn);
    if (!OnBeginModify(kUndoProjectTurn)) return 0;
    // The turn as a drag of one step, which the end then commits.
    keeper->MutplyMatrix(&turn);
    keeper->MutplyMatrix(nullptr);
    OnEndModify(1, 0);
    Invalidate();
    return 1;
}
