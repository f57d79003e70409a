#pragma once
// Animated objects on a play page for the actor and frame tests: the role's actor placed on a
// new page, its act started, and a fading batch to play.
#include <windows.h>

#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/esrole.h"
#include "document/animation/tagent.h"
#include "document/scene/elfpage.h"

namespace frametest
{
// A film at 0 of that many frames with the repeat bits, holding one effect keyed at `at` whose
// tween lasts `length` frames.
inline void AddEffectFilm(esRole& role, int frames, DWORD repeat, int at, int length, DWORD effect)
{
    anFilm* film = new anFilm(0, frames);
    film->m_dwRepeat = repeat;
    auto* e = new anEffect();
    e->ResetPos(at);
    e->ResetLength(length);
    e->m_dwEffect = effect;
    film->Add(e);
    role.AddFilm(film);
}

// A film at 0 of twenty frames, batched over its parts, with one fading effect keyed at 16
// whose tween lasts 8 frames: the object fades in along the effect, and the parts lag behind.
inline void FadingBatch(esRole& role)
{
    AddEffectFilm(role, 20, 1u << 19, 16, 8, 0x40000000);
}

// The role's actor over `area` on a new page of the play, and its act (null without one).
inline elfActor* PlaceActor(elfPPage& play, esRole& role, RECT page, RECT area, eaAct*& act)
{
    elfSubject* fore = play.AddPage(&page, 0);
    auto* actor = dynamic_cast<elfActor*>(play.NewSubj(nullptr, fore, &area, 0, &role));
    act = actor && actor->GetAgent() ? actor->GetAgent()->GetAct() : nullptr;
    return actor;
}

// The act made ready to play, whatever frames its films span.
inline void StartAct(eaAct* act)
{
    int first = 0x7FFFFFFF, last = 0;
    act->Initialize(0, first, last, 1);
}
} // namespace frametest
