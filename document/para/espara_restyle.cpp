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
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/text/eslinebox.h"
#include <functional>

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
                         const ESCOMPOS& compos, WORD mode, esUndo* undo, bool keepCharFonts)
{
    if (!model || !sheet) return;
    mode |= model->GetFlags();
    if (modifier.m_pStyle) modifier.m_pStyle->LearnFrom(compos, model->GetStyle(sheet), sheet, mode);
    if (compos.IsChoiPara() && modifier.m_pStyle) modifier.m_pStyle->m_wTab = 0;
    modifier.m_nLeading = model->GetLeadingValue();
    modifier.m_nSpacing = model->GetSpacingValue();
    if (mode) modifier.m_nMargin = model->GetMarginValue();
    if (!keepCharFonts)
    {
        const WORD font = ApplyFont(sheet, model->m_wFont, (mode & kModeApplyFont) ? kModelFontParts : 0, undo);
        if (font != 0xFFFF) modifier.m_wFont = font;
    }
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
    // Modes 0 and 1 fit the paragraph style to the sheet; the neighbour mode stays the text line's.
    if (mode != 1 && mode != ES_STYLIZE_NONE)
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
    }
    if (mode == ES_STYLIZE_NONE)
    {
        // No model is asked: the style keeps what it says, its bullet and class fitted to the word.
        if (compos.bullet() == 0 || compos.bullet() != style->GetBulletType(sheet)) clone->m_wBullet = 0xFFFF;
        if (!orphan && compos.IsExam() && clone->GetExhead() != compos.examhead())
        {
            clone->EraseExamHead();
            clone->SetExamHead((UINT)compos.examhead());
        }
        ApplyStyleClone(sheet, clone, undo);
        UpdateCompos(sheet);
        return;
    }
    if (orphan)
    {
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

// ---------------------------------------------------------------- nearby paragraphs and models

namespace
{
using NearbyFn = std::function<int(esPara*)>;

// A walk over the lines from line on, backward or forward, asking fn of each paragraph; it
// starts only when its first line is a paragraph.
esPara* NearbyWalk(esTextLine* line, bool backward, const NearbyFn& fn)
{
    if (!line || !line->isKindOf(esPara::ID())) return nullptr;
    for (; line; line = backward ? line->m_pPrev : line->m_pNext)
        if (line->isKindOf(esPara::ID()) && fn(static_cast<esPara*>(line))) return static_cast<esPara*>(line);
    return nullptr;
}

// A box's paragraphs, from its last or its first.
esPara* NearbyBox(const esLineBox* box, bool fromLast, const NearbyFn& fn)
{
    if (!box) return nullptr;
    for (esTextLine* line = fromLast ? box->GetLast() : box->GetFirst(); line;
         line = fromLast ? line->m_pPrev : line->m_pNext)
        if (line->isKindOf(esPara::ID()) && fn(static_cast<esPara*>(line))) return static_cast<esPara*>(line);
    return nullptr;
}

// Every cell of a table, last to first or first to last, each cell's paragraphs the same way.
esPara* NearbyTable(const esTable* table, bool fromLast, const NearbyFn& fn)
{
    for (esParaBox* cell = fromLast ? static_cast<esParaBox*>(table->GetLastCell()) : table->GetFirstCell(); cell;
         cell = fromLast ? cell->back() : cell->next())
        if (esPara* p = NearbyBox(cell, fromLast, fn)) return p;
    return nullptr;
}
} // namespace

esParaLine* esPara::EnumNearbyParagraphs(const std::function<int(esPara*)>& fn) const
{
    if (!fn) return nullptr;
    esTextLine* before = m_pPrev;
    esTextLine* after = m_pNext;
    if (m_pQues)
    {
        // The own question first, nearest first on each side.
        for (; before && before->isKindOf(esPara::ID()) && static_cast<esPara*>(before)->m_pQues == m_pQues;
             before = before->m_pPrev)
            if (fn(static_cast<esPara*>(before))) return static_cast<esPara*>(before);
        for (; after && after->isKindOf(esPara::ID()) && static_cast<esPara*>(after)->m_pQues == m_pQues;
             after = after->m_pNext)
            if (fn(static_cast<esPara*>(after))) return static_cast<esPara*>(after);
    }
    if (esPara* p = NearbyWalk(before, true, fn)) return p;
    if (esPara* p = NearbyWalk(after, false, fn)) return p;
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esCell::ID())) return nullptr;
    const esCell* cell = static_cast<const esCell*>(parent);
    const esTable* table = cell->GetOwnTable();
    if (!table) return nullptr;
    if (table->IsValid())
    {
        // Cells of the same columns: the ones before, then the ones after.
        for (int backward = 1; backward >= 0; backward--)
            for (esParaBox* other = backward ? cell->back() : cell->next(); other;
                 other = backward ? other->back() : other->next())
            {
                if (!other->isKindOf(esCell::ID())) continue;
                const esCell* c = static_cast<const esCell*>(other);
                if (c->m_wCol0 != cell->m_wCol0 || c->m_wCol1 != cell->m_wCol1) continue;
                if (esPara* p = NearbyBox(c, true, fn)) return p;
            }
    }
    if (table->IsTableMode() || !table->isKindOf(esTopTable::ID())) return nullptr;
    const esTopTable* top = static_cast<const esTopTable*>(table);
    for (const esTopTable* t = top->backEx(); t; t = t->backEx())
        if (!t->IsTableMode())
            if (esPara* p = NearbyTable(t, true, fn)) return p;
    for (const esTopTable* t = top->nextEx(); t; t = t->nextEx())
        if (!t->IsTableMode())
            if (esPara* p = NearbyTable(t, false, fn)) return p;
    return nullptr;
}

esParaLine* esPara::FindNearbyModel(const ESCOMPOS& compos, const esParaStyle* style, esStyleSheet* sheet,
                                    WORD& grade, const esQues* ques) const
{
    grade = 0;
    esParaLine* found = nullptr;
    EnumNearbyParagraphs([&](esPara* p) {
        if (p == this || (ques && p->m_pQues == ques)) return 0;
        const ESCOMPOS other = p->GetCompos();
        WORD g = compos.CalcMatchingGrade(other, [] { return (WORD)0x200; });
        if (!g) return 0;
        g |= 4;
        const esParaStyle* pstyle = sheet ? p->GetStyle(sheet) : nullptr;
        if (style && pstyle && style->m_wBlock == pstyle->m_wBlock) g |= 0x10;
        // Equal grades keep the earlier paragraph.
        if (g <= grade) return 0;
        found = p;
        grade = g;
        if (compos.CheckSimilar(other) != 6) return 0;
        grade |= 1;
        return 1;
    });
    return found;
}

const esParaModel* esPara::GetParaModel(esStyleSheet* sheet, const ESCOMPOS& compos, const esQues*) const
{
    if (!sheet) return nullptr;
    const esParaStyle* own = GetStyle(sheet);
    WORD grade = 0;
    // The question is accepted but not used: the own question's paragraphs are the best models.
    const esParaLine* reference = FindNearbyModel(compos, own, sheet, grade, nullptr);
    if (!reference)
    {
        // A special paragraph with nothing to learn from keeps the style its caller built.
        if (compos.IsSpecial()) return nullptr;
        if (GetLevel() == compos.level() && GetNature() == compos.nature()) reference = this;
    }
    return sheet->GetModel(compos, own, reference, grade);
}

void esPara::AdjustCompos(ESCOMPOS& compos) const
{
    const int n = compos.nature();
    compos.set_genre(n);
    compos.set_exambit(0);
    compos.set_position(0);
    if (n < 8 || n > 11)
        compos.set_position(n == 0 ? 0 : n <= 7 ? 1 : n == 13 ? 5 : n == 14 ? 6 : 7);
    else
    {
        compos.set_exambit(1);
        const esPara* prev = back();
        if (const int cls = compos.examhead())
        {
            compos.set_position(cls + 1);
            compos.set_genre(15);
        }
        else if (prev && prev->IsExam())
        {
            compos.set_position(prev->GetBelong());
            if (n == 8 && IsChoosePara(nullptr)) compos.SetAsChoice();
        }
        else
        {
            // An orphan exam part describes body text.
            compos.set_nature(0);
            compos.set_examhead(0);
            compos.set_bullet(0);
            compos.set_exambit(0);
            compos.set_genre(0);
        }
    }
    compos.set_perfected(1);
}

int esPara::AdjustStyle(esParaModifier& modifier, esStyleSheet* sheet, esUndo* undo, WORD mode)
{
    esParaStyle* style = modifier.m_pStyle;
    if (!sheet || !style) return 0;
    ESCOMPOS word;
    style->MakeCompos(word, this, sheet);
    // Contents lose the bullet a heading had.
    if (word.bullet() && word.IsContents() && m_compos.IsHeading())
    {
        style->m_wBullet = 0;
        word.set_bullet(0);
    }
    if (!undo || word.CheckChange(m_compos))
        if (const esParaModel* model = GetParaModel(sheet, word, nullptr))
            ModifyStyle(modifier, model, sheet, word, mode, undo);
    return ApplyModifier(sheet, modifier, undo);
}
