// Row heads: what the paragraph asks of its head's tags.
#include "document/layout/eslinehead.h"
#include "document/style/esbultstyle.h"
#include <algorithm>
#include <cstdlib>
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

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

void esTag::GetAscDsc(int& ascent, int& descent, esPara*) const
{
    ascent = std::max(ascent, m_nTextAscent);
    descent = std::max(descent, m_nTextDescent);
}

int esTag::IsFixed() const
{
    return m_pStyle && m_pStyle->IsTag() && m_pStyle->GetAttrib(0x10) ? 1 : 0;
}

void esLineHead::GetAscDsc(int& ascent, int& descent, esPara* para) const
{
    ascent = descent = 0;
    if (m_pParaTag) m_pParaTag->GetAscDsc(ascent, descent, para);
    if (m_pBullet) m_pBullet->GetAscDsc(ascent, descent, para);
}

WORD esLineHead::GetFullFlags() const
{
    if (m_pParaTag)
    {
        if (!m_pParaTag->IsFullMode()) return 0;
        return m_pParaTag->IsFixed() ? 3 : 1;
    }
    return m_pBullet && m_pBullet->IsFullMode() ? 1 : 0;
}

void esLineHead::Rebuild(void*, esPara* para, esStyleSheet* sheet)
{
    if (!para) return;
    const bool stale = (m_pParaTag && !m_pParaTag->IsValid()) || (m_pBullet && !m_pBullet->IsValid());
    if (!stale && (m_pParaTag || m_pBullet)) return;
    m_wFontIdx = para->length() > 0 ? para->GetPosFont(0) : para->m_wFont;
    if (!m_pParaTag && !m_pBullet) return;
    int left = 0;
    int right = 0;
    int first = 0;
    para->GetIndentMetrics(sheet, left, right, first);
    const esParaStyle* style = para->GetStyle(sheet);
    if (first > 0 && style && style->IsHanging()) first = -first;
    const int start = first > 0 ? left + first : left;
    const int hang = first > 0 ? 0 : std::abs(first);
    if (m_pParaTag)
    {
        // A fixed tag keeps its own indent from the line start.
        int x = start;
        if (m_pParaTag->IsFixed() && m_pParaTag->GetStyle())
        {
            // The style's fixed indent: quarter units, or a percentage of the text height.
            const esBultStyle* tagStyle = m_pParaTag->GetStyle();
            const int value = tagStyle->m_wStart;
            x = value == 0 ? 0 : (tagStyle->GetAttrib(0x20) ? value * 4 : value * m_pParaTag->GetTextHeight() / 100);
        }
        m_pParaTag->SetStartX(x);
        m_pParaTag->SetWidth(m_pParaTag->GetTextWidth());
        m_pParaTag->SetValid();
        if (!m_pBullet) return;
        m_pBullet->SetStartX(std::max(x + m_pParaTag->GetTextWidth(), start));
        m_pBullet->SetWidth(m_pBullet->GetTextWidth());
        if (hang && m_pBullet->GetEndX() < left + hang) m_pBullet->SetWidth(left + hang - m_pBullet->GetStartX());
        m_pBullet->SetValid();
        return;
    }
    m_pBullet->SetStartX(start);
    m_pBullet->SetWidth(std::max(m_pBullet->GetTextWidth(), hang));
    m_pBullet->SetValid();
}
