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
