// An actor's selected effects take a picked effect.
#include "document/animation/anobject.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"

void eaActor::exSetEffect(DWORD effect)
{
    if (!m_pSel || !m_pFirstFilm) return;
    // The working word only: the keeper's UnifyEffce writes it to the stored effects.
    EnumSelectedShow(m_pSel, [effect](eaShow* show) {
        if (DWORD* word = show->isKindOf(eaEffect::ID()) ? show->GetEffect() : nullptr) *word = effect;
    });
}
