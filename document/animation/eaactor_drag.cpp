// The actor under the editor's selection drags and previews: the pointed action takes the drag
// matrix or a new rotation centre, selected effects unify their words and mark their frames.
#include <algorithm>
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/anfilm.h"
#include "document/animation/anshow.h"
#include "document/animation/eafilm.h"

// Applies editor requests to what the frame selection covers. Matrix and centre changes need a
// one-frame selection at f with an action there, found by exGetPointedAction, and otherwise do
// nothing. The effect and property calls walk the selected films and shows instead. After a matrix
// change InitializeShow runs the action chain again, since later films build on earlier results.
void eaActor::exMutiplyMatrix(int f, const Gdiplus::Matrix* m)
{
    eaAction* action = exGetPointedAction(f);
    if (!action) return;
    action->Multiply(m);
    InitializeShow();
}

void eaActor::exResetCorePoint(int f, const zPoint& p)
{
    if (eaAction* action = exGetPointedAction(f)) action->ResetCorePoint(POINT{p.x, p.y});
}

void eaActor::exUnifyEffce(int value)
{
    if (!m_pSel || !m_pFirstFilm) return;
    EnumSelectedShow(m_pSel, [&](eaShow* show) {
        if (show->isKindOf(eaEffect::ID())) static_cast<eaEffect*>(show)->UnifyEffce(value);
    });
}

void eaActor::exInitPreview(int& first, int& last, eaFilmBox* box)
{
    if (!m_pSel || !m_pFirstFilm) return;
    EnumSelectedShow(m_pSel, [&](eaShow* show) {
        if (!show->isKindOf(eaEffect::ID())) return;
        first = std::min(first, show->GetStartFrame());
        // The end frame is exclusive and last is inclusive: an effect from 10 to 15 gives last =
        // 14.
        last = std::max(last, show->GetEndFrame() - 1);
        if (box) box->Add(GetAct(), 1);
    });
}

void eaActor::exEditProp(esPropManager* bag, int load)
{
    if (!bag || !m_pSel || !m_pFirstFilm) return;
    const auto exchange = [&](esObject* object) {
        if (!object) return;
        if (load)
            object->LoadProp(bag, 0);
        else
            object->SaveProp(bag, 0);
    };
    EnumSelectedFilm([&](eaFilm* film, FRAMESELINFO* sel) {
        // The film's own values are exchanged before those of its selected shows.
        exchange(film->GetNativeFilm());
        film->EnumSelectedShow(sel, [&](eaShow* show) { exchange(show->GetNativeShow()); });
    });
}
