// The style sheet's models for a line as it is, for a level change and for a bullet change, and
// the built-in kinds' default models, from which the default templates are made.
#include <cstdlib>
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

namespace
{
// Style word bit.
const WORD kLevelModelHanging = 0x2;
} // namespace

// Hands out the sheet's one scratch model, so the result holds only until the next call that fills
// that model. With a null line, the model comes back with whatever it last held.
const esParaModel* esStyleSheet::ToModel(const esParaLine* line)
{
    esParaModel* model = GetScratchModel();
    // The line may be the scratch model itself, handed back by a caller; there is then nothing to
    // copy.
    if (line && line != model) model->CopyStylesFrom(line);
    return model;
}

// A level template found for the composition wins, and delta, style and font then play no part.
// Otherwise a default model is built and its indent is moved by delta steps; without a template
// and a style the answer is null.
const esParaModel* esStyleSheet::GetLevelModel(int delta, const esParaStyle* style, const ESCOMPOS& c, WORD font)
{
    if (const esParaTmpl* tmpl = m_paraTmpls.FindLevelTmpl(c))
    {
        esParaModel* model = GetScratchModel();
        model->Reset(tmpl);
        model->SetFlags(c.CheckSimilar(tmpl->m_compos));
        return model;
    }
    if (!style) return nullptr;
    if (!MakeDefaultModel(c, style)) return nullptr;
    esParaModel* model = GetScratchModel();
    // 0xFFFF means no font was asked for, so the default model keeps its own.
    if (font != 0xFFFF) model->m_wFont = font;
    const esParaStyle* own = model->GetStyle(this);
    // An exam head keeps its default indent and is not moved by level.
    if (!own || own->IsExamHead()) return model;
    esParaStyle* moved = own->Clone();
    // The steps are counted from the caller's indent and hanging bit, not from those the default
    // model was given.
    moved->m_wIndent = style->m_wIndent;
    moved->Set(kLevelModelHanging, style->IsHanging());
    // One level step at a time, up or down; a step past the limits is refused by the style.
    for (int step = 0; step < std::abs(delta); step++)
        moved->AdjustLevelIndent(delta > 0, this);
    const int index = m_paraSheet.GetIndex(moved);
    // If the sheet gives no index, the model stays on its default style.
    if (index >= 0) model->SetStyleIdx((WORD)index);
    return model;
}

// The first template in list order whose composition matches the bullet is used. Without one, the
// line's formatting is kept and only its bullet is exchanged.
const esParaModel* esStyleSheet::GetBulletModel(const ESCOMPOS& c, const esParaLine* line)
{
    const esParaTmpl* found = nullptr;
    for (const esParaTmplItem* item = m_paraTmpls.GetHead(); item && !found; item = item->Next())
        if (item->m_pTmpl && item->m_pTmpl->m_compos.CheckBullet(c)) found = item->m_pTmpl;
    esParaModel* model = GetScratchModel();
    // Read before Reset below: the line may be the scratch model, whose style index would then be
    // replaced.
    const esParaStyle* style = line ? line->GetStyle(this) : nullptr;
    if (found)
    {
        model->Reset(found);
        return MakeSimilarModel(c, style, model);
    }
    if (!line) return nullptr;
    if (line != model) model->CopyStylesFrom(line);
    esBultStyle* bullet = MakeDefaultBullet(c.bullet(), c, line->m_wFont);
    int index = bullet ? m_bulletSheet.GetIndex(bullet) : 0;
    if (index < 0) index = 0;
    // The style is cloned only when the bullet really changes, so the same bullet adds no style.
    if (style && index != style->m_wBullet)
    {
        esParaStyle* restyled = style->Clone();
        restyled->m_wBullet = (WORD)index;
        const int styleIndex = m_paraSheet.GetIndex(restyled);
        if (styleIndex >= 0) model->SetStyleIdx((WORD)styleIndex);
    }
    return model;
}

// Each call of fn gets the same scratch model, refilled in between, so fn has to copy what it
// wants to keep.
void esStyleSheet::EnumDefaultParaModels(const std::function<void(const esParaModel*)>& fn)
{
    if (!fn) return;
    const esParaStyle* style = m_paraSheet.GetCount() ? m_paraSheet[0] : nullptr;
    auto emit = [&](const ESCOMPOS& c) {
        if (const esParaModel* model = MakeDefaultModel(c, style)) fn(model);
    };
    // Body text and the five titles.
    for (int i = 0; i <= 5; i++)
    {
        // For i = 3 this gives genre 3, nature 3 and position 1; only body text, i = 0, has
        // position 0.
        ESCOMPOS c;
        c.set_genre(i);
        c.set_nature(i);
        c.set_position(i > 0 ? 1 : 0);
        c.set_perfected(1);
        emit(c);
    }
    // The three question heads.
    for (int j = 1; j <= 3; j++)
    {
        ESCOMPOS c;
        c.set_nature(8);
        c.set_genre(15);
        c.set_examhead(j);
        c.set_position(j + 1);
        c.set_exambit(1);
        c.set_perfected(1);
        emit(c);
    }
}

void esStyleSheet::LoadAsDefaultParaTemples()
{
    m_paraTmpls.RemoveAllItems();
    // MakeDefaultModel looks for its base font in the list being filled here, so a template added
    // early can supply the font for later ones.
    EnumDefaultParaModels([&](const esParaModel* model) { m_paraTmpls.Add(new esParaTmpl(model)); });
}
