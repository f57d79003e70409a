// The project keeper's frames and rows: going to a frame, the active frame kept across reloads,
// the active slice chosen by the edited canvas, and the selected rows' roles.
#include <functional>
#include <vector>
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/tagent.h"
#include "document/animation/tprokpr.h"
#include "document/core/esobject.h"
#include "document/scene/elfpage.h"

// Moves the active slice between frames and keeps the keeper's record of the frame, the animated
// object and the page in step with it. SetFrameTo is the common way to a frame: it drops any
// selection first, and SeekTo and SelectKeyFrames build on it. SynchronousActiveFrame compares the
// record with what is shown now and either returns to the kept frame or starts at 0.
// CheckActiveSlice chooses the slice the other methods then work on, and the role methods act on
// the selected rows.
int TProKpr::SetFrameTo(int f)
{
    if (m_wSelState) ClearAllSelect();
    eaActSlice* slice = GetScene()->GetActive();
    if (!slice || f == slice->GetActiveFrame()) return 0;
    SetActiveFrame(f);
    m_nCol = slice->GetActiveFrame();
    return 1;
}

int TProKpr::SeekTo(int toStart)
{
    const int cleared = ClearAllSelect();
    eaActSlice* slice = GetScene()->GetActive();
    const int target = toStart || !slice ? 0 : slice->GetLastPos();
    // Already at the target, the answer depends only on whether a selection was cleared.
    if (target == GetActiveFrame()) return cleared;
    SetFrameTo(target);
    return 1;
}

void TProKpr::SynchronousActiveFrame(int restore)
{
    eaActSlice* slice = GetScene()->GetActive();
    if (!slice)
    {
        m_pKeptOwner = nullptr;
        m_nKeptPage = -1;
        m_nKeptFrame = 0;
        return;
    }
    const int page = GetPage() ? GetPage()->GetPPage() : -1;
    esObject* owner = slice->GetOwnObj();
    if (restore)
    {
        // Both must match: the same page index with another object, or the same object at another
        // index, starts at frame 0, since the kept frame says nothing about that animation.
        if (owner == m_pKeptOwner && page == m_nKeptPage)
            SetActiveFrame(m_nKeptFrame);
        else
        {
            ClearAllSelect();
            SetFrameTo(0);
        }
    }
    m_pKeptOwner = owner;
    // Read after the restore, so the record holds the frame the slice really ended up at.
    m_nKeptFrame = slice->GetActiveFrame();
    m_nKeptPage = page;
}

int TProKpr::CheckActiveSlice(esCanvas* canvas)
{
    if (!GetPage()) return 0;
    eaActScene* scene = GetScene();
    eaActSlice* candidate = scene;
    const TAgentHitOps* ops = TAgent::GetHitOps();
    esObject* animated = canvas && ops && ops->movableCanvas ? ops->movableCanvas(canvas) : nullptr;
    if (animated)
    {
        eaAct* act = scene->FindAct(animated, eaActDiv::ID());
        // The search is by the wider eaActDiv identity, so the act found is checked before the
        // cast; one that is no slice leaves the scene as the candidate.
        if (act && act->isKindOf(eaActSlice::ID())) candidate = static_cast<eaActSlice*>(act);
    }
    if (!scene->OnSliceChanged(candidate)) return 0;
    UpdateSelectBounds();
    return 1;
}

esCanvas* TProKpr::GetActiveCanvas()
{
    eaActSlice* slice = GetScene()->GetActive();
    TAgent* agent = slice ? slice->GetAgent() : nullptr;
    const TAgentHitOps* ops = TAgent::GetHitOps();
    if (!agent || !agent->isKindOf(TAgtCvs::ID()) || !ops || !ops->asCanvas) return nullptr;
    return ops->asCanvas(agent->GetOwnObj());
}

void TProKpr::SelectKeyFrames(int f)
{
    SetFrameTo(f);
    UpdateRoleItemSelection();
    UpdateSelState(1);
}

esRole* TProKpr::GetSelectedRole()
{
    esRole* role = nullptr;
    EnumVisibleActor([&](eaActor* a) {
        // A selected actor without a role leaves role null, and the walk then looks on to the next
        // selected one.
        if (!role && a->IsSelected()) role = a->GetRole();
    });
    return role;
}

int TProKpr::DeleteSelectedRole()
{
    // The objects first: dropping a role may rebuild the rows being walked.
    std::vector<esObject*> owners;
    EnumVisibleActor([&](eaActor* a) {
        if (a->IsSelected() && a->GetOwnerObject()) owners.push_back(a->GetOwnerObject());
    });
    int any = 0;
    for (esObject* obj : owners)
        if (obj->DeleteRole()) any = 1;
    return any;
}

POINT TProKpr::GetRailPoint() const
{
    return m_bounding.GetCorePoint();
}

zRect TProKpr::GetBoundsRect() const
{
    return m_bounding.GetGraphicsBounds();
}

void TProKpr::GetBitmapSize(RECT* out)
{
    if (!out) return;
    const RECT* r = GetScene()->GetRect();
    *out = r ? *r : RECT{0, 0, 0, 0};
    TTopic* topic = GetTopic();
    if (!topic->IsFullScreenMode()) return;
    zRect all(*out);
    all.Union(topic->GetFocusRect());
    *out = all;
}
