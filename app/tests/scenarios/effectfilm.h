#pragma once
// A shape given a role with one film holding one effect, as the slideshow scenarios animate
// their squares.
#include <gtest/gtest.h>

#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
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
} // namespace effectfilm
