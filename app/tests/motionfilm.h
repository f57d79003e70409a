#pragma once
// A film holding one motion, and a shape given a role whose one film holds one, as the animation
// tests and scenarios give their squares something to play and to transform. Not product code.
#include <windows.h>

#include "document/animation/anaction.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esstylesheet.h"

namespace apptest
{
// A film over frames [0, length) holding a motion keyed at frame 0, turning about `core`
// (canvas internal points).
inline anFilm* MotionFilm(int length, POINT core = {})
{
    anFilm* film = new anFilm(0, length);
    auto* action = new anAction();
    action->ResetPos(0);
    action->ResetLength(1);
    action->m_dwAction = 0xFF000000;
    action->m_ptCore = core;
    film->Add(action);
    return film;
}

// The role `name` on the shape with one film over frames 0-30 holding a motion keyed at frame 0,
// turning about `core` (canvas internal points): the motion, null where the role was not given.
inline anAction* AddMotion(esStyleSheet* sheet, esShapeBase* shape, const WCHAR* name, POINT core)
{
    if (!shape->SetRole(sheet, name)) return nullptr;
    esRole* role = shape->GetRole();
    if (!role) return nullptr;
    anFilm* film = MotionFilm(30, core);
    auto* action = static_cast<anAction*>(film->GetFirstShow());
    role->AddFilm(film);
    return action;
}
} // namespace apptest
