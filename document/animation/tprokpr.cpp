// The animation-project keeper: selection flags and the command states read from them.
#include "document/animation/tprokpr.h"

#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/animation/anobject.h"
#include "document/animation/tagent.h"
#include "document/scene/elfxpage.h"

#include <functional>

// Extends the page keeper's load, revival and invalidation so that the shown frame is kept and the
// selection flags are computed anew. UpdateSelState walks the act tree and condenses the actors'
// frame selections into m_wSelState, which the command states read through CheckSelState.
// Invalidate stores the current frame before the base marks the keeper invalid, and OnRevive goes
// back to that frame before it recomputes the flags.
const WCHAR TProKpr::classid_TProKpr[] = u"TProKpr";
ZOBJECT_IDENTITY(TProKpr, TKpr)

TProKpr::TProKpr(elfXPage* page) : TKpr(page)
{
    // The handle list lives above the animation model; without its maker the keeper has none.
    const TAgentHitOps* ops = TAgent::GetHitOps();
    if (ops && ops->newVertexList) m_pVertexs = ops->newVertexList((DWORD)-1);
}

TProKpr::~TProKpr()
{
    ClearSelBounds();
    const TAgentHitOps* ops = TAgent::GetHitOps();
    if (m_pVertexs && ops && ops->freeVertexList) ops->freeVertexList(m_pVertexs);
    m_pVertexs = nullptr;
}

void TProKpr::OnEndLoad()
{
    // The base call ends in the virtual OnRevive(1), so this class's revival has already run when
    // it returns. SynchronousActiveFrame then decides whether the kept frame belongs to this page
    // and object.
    TKpr::OnEndLoad();
    SynchronousActiveFrame(1);
    UpdateSelState(1);
    CheckActiveSlice(nullptr);
}

void TProKpr::Invalidate()
{
    SynchronousActiveFrame(0);
    ClearSelBounds();
    m_wSelState = 0;
    TKpr::Invalidate();
}

int TProKpr::OnRevive(int force)
{
    if (!TKpr::OnRevive(force)) return 0;
    if (m_nKeptFrame >= 0) SetActiveFrame(m_nKeptFrame);
    UpdateSelState(1);
    return 1;
}

namespace
{
// Every actor of the act tree, the act's own first.
void EachActor(eaAct* act, const std::function<void(eaActor*)>& fn)
{
    if (!act) return;
    if (eaActor* actor = act->GetActor()) fn(actor);
    for (int i = 0; i < act->GetChildCount(); i++)
        EachActor(act->GetChild(i), fn);
}
} // namespace

void TProKpr::UpdateSelState(int withBounds)
{
    m_wSelState = 0;
    eaActScene* scene = GetScene();
    if (!scene->GetActive())
    {
        if (withBounds) ClearSelBounds();
        return;
    }
    // Both flags are set in advance, but nothing is stored unless some actor adds kFramesSelected;
    // without one the state stays 0.
    WORD flags = kAnySelection | kSameRange;
    int first = 0x0FFFFFFF, last = 0;
    EachActor(scene,
              [&](eaActor* actor)
              {
                  const FRAMESELINFO* sel = actor->GetFrameSel();
                  if (!sel) return;
                  flags |= kFramesSelected;
                  // True until the first selection replaces the start values, so that one sets the
                  // range to compare with. Ranges 3..5 and 3..5 keep kSameRange, 3..5 and 4..5
                  // drop it, and 7..7 alone also gives kSingleFrame.
                  if (last < first)
                  {
                      first = sel->nFirst;
                      last = sel->nLast;
                  }
                  else if (sel->nFirst != first || sel->nLast != last)
                      flags &= ~kSameRange;
                  actor->EnumSelectedFilm(
                      [&](eaFilm* film, FRAMESELINFO* s)
                      {
                          flags |= kTouchesFilm;
                          // With the next film at position 10, a selection ending at 10 reaches it
                          // and one ending at 9 does not.
                          if (eaFilm* next = film->GetNextFilm())
                              if (s->nLast >= next->pos()) flags |= kReachesNextFilm | kTouchesFilm;
                          for (eaShow* show = film->GetFirstShow(); show; show = show->GetNext())
                          {
                              if (!show->IsKeySelected(s)) continue;
                              if (show->isKindOf(eaAction::ID())) flags |= kMotionShow;
                              if (show->isKindOf(eaEffect::ID())) flags |= kEffectShow;
                          }
                      });
              });
    if (flags & kFramesSelected)
    {
        if ((flags & kSameRange) && first == last) flags |= kSingleFrame;
        m_wSelState = flags;
    }
    if (withBounds) UpdateSelectBounds();
}

int TProKpr::UpdateCommands(int which) const
{
    if (!const_cast<TProKpr*>(this)->GetScene()->GetActive()) return 0;
    switch (which)
    {
    case 2:
        return CheckSelState(kTouchesFilm);
    case 3:
    case 4:
        return CheckSelState(kFramesSelected);
    default:
        return 0;
    }
}
