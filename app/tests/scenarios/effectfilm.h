#pragma once
// A shape given a role with one film holding one effect, as the slideshow scenarios animate
// their squares, and a square whose film holds one motion, as the animation scenarios edit it.
#include <gtest/gtest.h>

#include "app/tests/motionfilm.h"
#include "app/tests/scenarios/scenario.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/brushes/esbrush.h"
#include "document/canvas/escanvas.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"

namespace effectfilm
{
// The film runs over `frames` frames, its effect on the last one; `stop` is its trigger kind
// (2 waits for a click, 4 for a click on its own object).
inline void AddEffect(esShapePath* shape, esStyleSheet* sheet, const WCHAR* name, DWORD word, int frames, DWORD stop)
{
    ASSERT_NE(shape->SetRole(sheet, name), 0);
    esRole* role = shape->GetRole();
    ASSERT_NE(role, nullptr);
    anFilm* film = new anFilm(0, frames);
    auto* effect = new anEffect();
    effect->ResetPos(frames - 1);
    effect->ResetLength(1);
    effect->m_dwEffect = word;
    film->Add(effect);
    film->m_stop.dwStop = stop;
    role->AddFilm(film);
}

// A square through the canvas's internal points of r filled with the colour, whose role
// "square" holds a 30-frame film with a motion keyed at frame 0 about `core` (canvas internal
// points); null where the role was not given.
inline esShapePath* AddMovingSquare(esCanvas* canvas, esStyleSheet* sheet, const RECT& r, DWORD ink,
                                    POINT core)
{
    esShapePath* path = scenario::NewRectanglePath(r);
    canvas->AddItem(path, 1);
    path->SetBrush(new esSolidBrush(ink, 255));
    path->RecalcLayout();
    return apptest::AddMotion(sheet, path, u"square", core) ? path : nullptr;
}
} // namespace effectfilm
