// Paragraphs and paragraph models made from a paragraph template of the style sheet.
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/para/esparatmpl_learn.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

// Carries formatting between paragraphs, models and templates in both directions. Templates learn
// through TakeLineFields and CopyFrom; models and new paragraphs take the stored fields back, the
// template's leading going into their m_wLineExtra. esParaTmplSafeAdd grades the list's templates
// with esParaTmplGrade and refreshes the winner or appends a new one. esParaTmplModel goes the
// other way, but lets the list's own FindTmpl choose.
esParaModel::esParaModel(const esParaTmpl* tmpl) : esParaModel()
{
    if (!tmpl) return;
    Reset(tmpl);
}

// A null template leaves the model as it was. Of the template's flags only bit 0 is passed on, as
// the model's selection.
void esParaModel::Reset(const esParaTmpl* tmpl)
{
    if (!tmpl) return;
    m_compos = tmpl->m_compos;
    m_nSpacing = tmpl->m_nSpacing;
    m_nMargin = tmpl->m_nMargin;
    m_wLineExtra = tmpl->m_nLeading;
    m_wFont = tmpl->m_wFont;
    m_wStyle = tmpl->m_wStyle;
    SetSel(tmpl->m_wFlags & 1);
}

void esParaTmpl::TakeLineFields(const esParaLine& line)
{
    m_wStyle = line.GetStyleIdx();
    m_wFont = line.m_wFont;
    m_nLeading = line.GetLeadingValue();
    m_nSpacing = line.GetSpacingValue();
    m_nMargin = line.GetMarginValue();
}

esParaTmpl::esParaTmpl(const esParaLine* line)
{
    CopyFrom(line, nullptr);
}

void esParaTmpl::CopyFrom(const esParaLine* line, esStyleSheet*)
{
    if (!line) return;
    TakeLineFields(*line);
    // Read before the composition is overwritten: a title's template keeps its own follower, while
    // other kinds take the line's.
    const int follower = m_compos.follower();
    m_compos = line->GetCompos();
    if (m_compos.IsTitle()) m_compos.set_follower(follower);
}

esPara::esPara(const WCHAR* text, esStyleSheet* sheet, const esParaTmpl* tmpl) : esPara()
{
    if (tmpl)
    {
        m_wFont = tmpl->m_wFont;
        m_wStyle = tmpl->m_wStyle;
        m_nSpacing = tmpl->m_nSpacing;
        m_wLineExtra = tmpl->m_nLeading;
        m_nMargin = tmpl->m_nMargin;
        m_compos = tmpl->m_compos;
    }
    // Null and empty text both count as 0 and skip SetText. The template's fields must be in place
    // by then, since the text is set with m_wFont.
    int n = 0;
    while (text && text[n]) n++;
    if (n) SetText(text, n, sheet, m_wFont);
}

WORD esParaTmplGrade(const esParaTmpl& tmpl, esStyleSheet* sheet, const esPara* para, BOOL strict)
{
    if (!para) return 0;
    const ESCOMPOS& t = tmpl.m_compos;
    const ESCOMPOS& c = para->GetCompos();
    if (t.position() != c.position() || t.level() != c.level() || t.nature() != c.nature() ||
        t.examhead() != c.examhead() || t.genre() != c.genre())
        return 0;
    // Past this test a strict match has equal bullets and alignments, so its grade includes 8 and
    // the differing-bullet branch below is out of reach.
    if (strict && (t.bullet() != c.bullet() || t.halign() != c.halign())) return 0;
    WORD grade = 0x2000;
    if (t.bullet() == c.bullet())
    {
        if (sheet) grade |= (WORD)sheet->CompBullet(tmpl.m_wStyle, para->GetStyleIdx());
    }
    else if (!t.IsTitle() && !t.IsQueHead())
        return 0;
    // Example without a sheet: a title template of another bullet type but the same alignment gets
    // 0x2000 | 8 = 0x2008, with another alignment 0x2000.
    if (t.halign() == c.halign()) grade |= 8;
    return grade;
}

BOOL esParaTmplSafeAdd(esParaTmplList& list, const esPara* para, BOOL strict)
{
    esStyleSheet* sheet = list.GetStyleSheet();
    if (!sheet || !para) return 0;
    esParaTmpl* best = nullptr;
    WORD bestGrade = 0;
    for (esParaTmplItem* item = list.GetHead(); item; item = item->Next())
    {
        if (!item->m_pTmpl) continue;
        const WORD grade = esParaTmplGrade(*item->m_pTmpl, sheet, para, strict);
        // The first of equal grades stays.
        if (grade > bestGrade)
        {
            bestGrade = grade;
            best = item->m_pTmpl;
        }
    }
    // Only the winner is tested: if it has flag bit 2, the call ends here and no lower graded
    // template is tried.
    if (best && (best->m_wFlags & 2)) return 0;
    if (best)
        best->CopyFrom(para, sheet);
    else
    {
        best = new esParaTmpl(para);
        list.Add(best);
    }
    best->Select(3);
    return 1;
}

void esParaTmplCancelSelect(esParaTmplList& list, WORD bits)
{
    for (esParaTmplItem* item = list.GetHead(); item; item = item->Next())
        if (item->m_pTmpl) item->m_pTmpl->CandelSelect(bits);
}

const esParaModel* esParaTmplModel(esParaTmplList& list, const esPara* para, WORD select)
{
    esStyleSheet* sheet = list.GetStyleSheet();
    if (!sheet || !para) return nullptr;
    const esParaStyle* style = para->GetStyle(sheet);
    WORD best = 0;
    const esParaTmpl* tmpl = list.FindTmpl(para->GetCompos(), style, best);
    // Selection is tested after the search, so an unselected best match gives null, not the next
    // best.
    if (!tmpl || !tmpl->IsSelected(select)) return nullptr;
    // The template's formatting adapted to the paragraph, templates left out (flag bit 0).
    const esParaModel found(tmpl);
    return sheet->GetModel(para->GetCompos(), style, &found, 1);
}
