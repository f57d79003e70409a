// A paragraph given a new composition word: the model of the word completes a clone of its style.
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

namespace
{
// The mode bit a changed word adds: the model's alignment is learnt too.
const WORD kComposChanged = 1;
} // namespace

int esPara::OnComposChange(ESCOMPOS word, esStyleSheet* sheet, esUndo* undo, WORD mode)
{
    const esParaStyle* own = GetStyle(sheet);
    if (!own) return 0;
    esParaModifier modifier(this, own->Clone());
    // Contents lose the bullet a heading had.
    if (word.bullet() && word.IsContents() && m_compos.IsHeading())
    {
        modifier.m_pStyle->m_wBullet = 0;
        word.set_bullet(0);
    }
    const bool changed = word.CheckChange(m_compos) != 0;
    if (!undo || changed)
        if (const esParaModel* model = GetParaModel(sheet, word, nullptr))
            ModifyStyle(modifier, model, sheet, word, changed ? (WORD)(mode | kComposChanged) : mode, undo);
    const int result = ResetParaStyle(sheet, modifier, undo);
    // Without a history ResetParaSIdx has no sheet to tell; the composition follows here.
    if (result && !undo) OnParaStyleChanged(sheet);
    return result;
}
