// Paragraphs and paragraph models made from a paragraph template of the style sheet.
#include "document/para/espara.h"
#include "document/para/esparamodel.h"
#include "document/style/esparatmpl.h"
#include "document/style/esstylesheet.h"

esParaModel::esParaModel(const esParaTmpl* tmpl) : esParaModel()
{
    if (!tmpl) return;
    Reset(tmpl);
}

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

esParaTmpl::esParaTmpl(const esParaLine* line)
{
    CopyFrom(line, nullptr);
}

void esParaTmpl::CopyFrom(const esParaLine* line, esStyleSheet*)
{
    if (!line) return;
    m_wStyle = line->GetStyleIdx();
    m_wFont = line->m_wFont;
    m_nLeading = line->GetLeadingValue();
    m_nSpacing = line->GetSpacingValue();
    m_nMargin = line->GetMarginValue();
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
    int n = 0;
    while (text && text[n]) n++;
    if (n) SetText(text, n, sheet, m_wFont);
}
