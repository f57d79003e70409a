// A paragraph's style taken from a style sheet's models: applying a model, restyling to the
// sheet's models, localizing a paragraph brought into a sheet and restyling exam paragraphs.
#include "document/core/esundo.h"
#include "document/exam/esques.h"
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esquessheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/esfonttyper.h"

namespace
{
// The learning mode that also gives the characters the model's font, and the font parts then
// applied.
const WORD kModeApplyFont = 0x400;
const DWORD kModelFontParts = 0xFFFFF0;
// The kinds of typing an exam paragraph's characters pass through when restyled.
const DWORD kRestyleTypings[] = {0x40000, 0x80000, 0x100000};
} // namespace

void esPara::ModifyStyle(esParaModifier& modifier, const esParaModel* model, esStyleSheet* sheet,
                         const ESCOMPOS& compos, WORD mode, esUndo* undo)
{
    if (!model || !sheet) return;
    mode |= model->GetFlags();
    if (modifier.m_pStyle) modifier.m_pStyle->LearnFrom(compos, model->GetStyle(sheet), sheet, mode);
    if (compos.IsChoiPara() && modifier.m_pStyle) modifier.m_pStyle->m_wTab = 0;
    modifier.m_nLeading = model->GetLeadingValue();
    modifier.m_nSpacing = model->GetSpacingValue();
    if (mode) modifier.m_nMargin = model->GetMarginValue();
    const WORD font = ApplyFont(sheet, model->m_wFont, (mode & kModeApplyFont) ? kModelFontParts : 0, undo);
    if (font != 0xFFFF) modifier.m_wFont = font;
    m_compos = compos;
}

int esPara::UpdateStyleBySheet(esStyleSheet* sheet, WORD kind)
{
    if (!sheet) return 0;
    const esParaModel* model = sheet->GetModel(this, kind);
    return model ? UpdateStyleByModel(sheet, model) : 0;
}

int esPara::UpdateStyleByModel(esStyleSheet* sheet, const esParaModel* model)
{
    if (!model || !sheet) return 0;
    esParaModifier modifier(this, GetStyle(sheet));
    const ESCOMPOS own = m_compos;
    ModifyStyle(modifier, model, sheet, own, 0, nullptr);
    ResetParaStyle(sheet, modifier, nullptr);
    return 1;
}

void esPara::LocalizeStyle(esStyleSheet* sheet, eStylizeMode mode, esParaStyle* style, esUndo* undo)
{
    if (!sheet)
    {
        SetStyleIdx(0);
        return;
    }
    // Only the sheet's own models are chosen here; the other modes stay the text line's.
    if (mode != 1)
    {
        esTextLine::LocalizeStyle(sheet, mode, style, undo);
        return;
    }
    const esParaStyle* own = style ? style : GetStyle(sheet);
    if (!own) return;
    ESCOMPOS compos;
    own->MakeCompos(compos, this, sheet);
    compos.set_bullet(own->GetBulletType(sheet));
    LocalizeParaStyle(sheet, compos, own, mode, undo);
}

void esPara::LocalizeParaStyle(esStyleSheet* sheet, const ESCOMPOS& compos, const esParaStyle* style,
                               eStylizeMode mode, esUndo* undo)
{
    if (!sheet || !style) return;
    bool orphan = false;
    if (compos.IsQueHead())
    {
        if (!m_pQues || !m_pQues->IsBoundTo(this)) BindQues(sheet->m_quesSheet.GetSafeExam(m_pQues, this));
    }
    else if (compos.IsExam())
    {
        const esPara* prev = m_pPrev && m_pPrev->isKindOf(esPara::ID()) ? static_cast<const esPara*>(m_pPrev) : nullptr;
        TakeQues(prev ? prev->m_pQues : nullptr);
        orphan = !m_pQues;
    }
    esParaStyle* clone = style->Clone();
    ESCOMPOS target = compos;
    if (orphan)
    {
        // An exam part without a question is body text.
        clone->SetNature(0);
        clone->SetColumns(0);
        clone->SetVertAlignment(0);
        TakeQues(nullptr);
        target.set_nature(0);
        target.set_exambit(0);
        target.set_examhead(0);
        target.set_genre(0);
        target.set_position(0);
    }
    esParaModifier modifier(this, clone);
    const esParaModel* model = sheet->GetModel(target, clone, nullptr, 0);
    if (model) ModifyStyle(modifier, model, sheet, target, mode == 1 ? kModeApplyFont : 0, undo);
    // A head of another kind or level does not carry over.
    if (esParaStyle* result = modifier.m_pStyle; result && result->m_wAutoHead)
        if (result->GetNature() != style->GetNature() || result->GetLevel() != style->GetLevel())
            result->RemoveAutoTag(sheet);
    ResetParaStyle(sheet, modifier, undo);
    UpdateCompos(sheet);
}

void esPara::Restyle(esStyleSheet* sheet)
{
    if (!sheet) return;
    esParaStyle* style = GetStyle(sheet);
    if (!style || !style->IsExam()) return;
    // A document's styles are shared by its paragraphs and its history: only a copy changes.
    const bool copy = sheet->GetEpDocument() != nullptr;
    esParaStyle* target = copy ? style->Clone() : style;
    if (target->IsExamHead())
    {
        target->SetExamHead(1);
        target->m_wBullet = 0;
    }
    target->m_wAutoHead = 0;
    target->m_wBlock = 0;
    target->m_wDropcap = 0;
    if (copy)
    {
        const int index = sheet->m_paraSheet.GetIndex(target);
        if (index >= 0) SetStyleIdx((WORD)index);
    }
    ResetupStyles(sheet);
    esFontTyper typer(sheet, kRestyleTypings[0], 0);
    for (DWORD typing : kRestyleTypings)
    {
        typer.SetMode(typing);
        StylizeFonts(&typer, eRange(this, 0, length()), nullptr);
    }
    UpdateStyleBySheet(sheet, 0);
}
