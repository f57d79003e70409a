// Row heads: what the paragraph asks of its head's tags.
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"

int esTag::Reset(esBultStyle* style)
{
    if (style == m_pStyle) return 0;
    m_pStyle = style;
    m_bValid = 0;
    return 1;
}

WORD esTag::GetFontIdx() const
{
    return m_pStyle ? m_pStyle->m_wFont : (WORD)0xFFFF;
}

WORD esTag::GetStyleIdx() const
{
    return m_pStyle ? m_pStyle->m_wIndex : (WORD)0;
}

int esTag::IsAutomatic() const
{
    return m_pStyle && m_pStyle->IsAutomatic() ? 1 : 0;
}

int esBullet::IsNumber() const
{
    return m_pStyle && m_pStyle->IsNumber() ? 1 : 0;
}

void esTag::GetContents(zwstr& out) const
{
    zwstr text;
    for (int i = 0; i < m_text.GetLength(); i++)
        if (m_text[i] > 32) text += m_text[i];
    if (text.IsEmpty()) return;
    out += text;
    const WCHAR last = out.GetLast();
    if (last > 32) out += (WCHAR)u' ';
}

void esLineHead::Invalid(int clearText)
{
    if (m_pParaTag) m_pParaTag->Invalid(clearText);
    if (m_pBullet) m_pBullet->Invalid(clearText);
}
