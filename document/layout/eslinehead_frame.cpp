// Framed row heads: a tag whose bullet style names an edge style draws that decoration around
// its text, takes the frame's width and lets the frame lay out the first row.
#include <algorithm>
#include "document/core/esrender.h"
#include "document/dimensions/esedge.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

// Surrounds a row head's tag with an edge decoration, measures both together and lets the edge
// move the row. RebuildFrame comes first: it creates m_pEdge, which DrawFramed uses without a
// check. In layout, esLineHead::CalcFramedRelayout passes one ES_EDGE_PARAM through the bullet and
// then the tag. Each CalcRelayout carries out the row steps its edge asked for, and the head then
// hands out the free width that remains.
esTag::~esTag()
{
    delete m_pEdge;
}

esEdgeStyle* esTag::FrameStyleOf(esStyleSheet* sheet, const esBultStyle* style)
{
    if (!sheet || !style || style->m_wEdge == 0xFFFF) return nullptr;
    // The list answers its first style for an index it does not hold: that is no frame.
    if (style->m_wEdge >= sheet->m_edgeSheet.GetCount()) return nullptr;
    return sheet->m_edgeSheet[style->m_wEdge];
}

void esTag::RebuildFrame(esEdgeStyle* edgeStyle)
{
    if (!edgeStyle)
    {
        delete m_pEdge;
        m_pEdge = nullptr;
        m_pFrameStyle = nullptr;
        return;
    }
    // The tag owns the edge and reuses it from style to style; the style itself is only pointed
    // to.
    if (!m_pEdge) m_pEdge = new esEdge;
    m_pFrameStyle = edgeStyle;
    m_pEdge->Rebuild(edgeStyle, m_nCharsWidth, m_nTextAscent + m_nTextDescent);
    // Read after Rebuild, which gets the text's size. From here m_nTextWidth is the frame's width,
    // while m_nCharsWidth stays that of the bare characters.
    m_nTextWidth = m_pEdge->GetBulletWidth();
}

int esTag::IsFullMode() const
{
    return m_pEdge && m_pEdge->IsFullMode() ? 1 : 0;
}

void esTag::CheckSpace(int w)
{
    if (m_pEdge && m_pEdge->CheckOption(0x60)) return;
    if (w > m_nWidth) m_nWidth = w;
}

int esTag::GetRightPos(int withFrame) const
{
    int right = GetRightPos();
    if (withFrame && m_pEdge) right += m_pEdge->GetBulletWidth();
    return right;
}

int esTag::GetRightSpace() const
{
    return m_pEdge ? m_pEdge->GetRightSpace() : 0;
}

void esTag::OffsetRightPart(int dx)
{
    if (m_pEdge) m_pEdge->OffsetRightPart(dx);
}

// Only raises the caller's values, so both must be initialised before the call.
void esTag::GetAscDsc(int& ascent, int& descent, esPara* para) const
{
    int a = m_nTextAscent, d = m_nTextDescent;
    if (m_pEdge)
    {
        // Half the leading comes off each side, rounded down: an edge ascent of 200 with a leading
        // of 51 counts as 175.
        const int half = para ? para->GetLeading(m_nTextAscent + m_nTextDescent) / 2 : 0;
        a = m_pEdge->GetAsc() - half;
        d = m_pEdge->GetDsc() - half;
    }
    if (a > ascent) ascent = a;
    if (d > descent) descent = d;
}

int esTag::CalcRelayout(esStyleSheet* sheet, esBullet* bullet, esParaRow* row, int rightLimit, ES_EDGE_PARAM* param)
{
    if (!param) return 0;
    param->nStart = GetLeftPos();
    param->nTagWidth = m_nWidth;
    param->bFixed = IsFixed();
    if (!m_pEdge) return 0;
    const int answer = m_pEdge->CalcRelayout(sheet, bullet != nullptr, rightLimit, param);
    // The row steps the frame asked for.
    if (row && param->bTabAlign) row->AlignForRightTab(param->nRightTab, param->nTabMode, param->nTabFree);
    if (row && param->nLeadings > 0) row->InsertLeadings(5, param->nLeadings);
    // bullet is null while the bullet itself is laid out, so only the tag's frame can push it.
    if (bullet && param->nBulletRaise) bullet->RaiseOffX(param->nBulletRaise);
    // These requests are done. The same param may go on from the bullet to the tag, and leftovers
    // would be applied to the row twice.
    param->bTabAlign = param->nTabMode = param->nTabFree = param->nLeadings = param->nBulletRaise = 0;
    return answer;
}

RECT esTag::GetEdgeRect(int x, int y) const
{
    if (!m_pEdge) return RECT{0, 0, 0, 0};
    return m_pEdge->GetOutsideRect(x + GetLeftPos(), y);
}

int esTag::IsEdgeVisiable(esRender* render, int x, int y) const
{
    if (!render || !m_pEdge) return 0;
    RECT r = GetEdgeRect(x, y);
    return render->IsVisible(&r) ? 1 : 0;
}

void esTag::UnionUpdateRect(RECT& rect) const
{
    // An empty frame adds no area, yet its corner could still stretch rect, for example to 0,0.
    if (!m_pEdge || m_rcFrame.left >= m_rcFrame.right || m_rcFrame.top >= m_rcFrame.bottom) return;
    rect.left = std::min(rect.left, m_rcFrame.left);
    rect.top = std::min(rect.top, m_rcFrame.top);
    rect.right = std::max(rect.right, m_rcFrame.right);
    rect.bottom = std::max(rect.bottom, m_rcFrame.bottom);
}

void esTag::DrawFramed(esRender* render, esFont* font, int x, int y)
{
    x += GetLeftPos();
    const int align = m_pStyle ? m_pStyle->GetAttrib(0x03) : 0;
    m_pEdge->OnDraw(render, x, y, [&](int left, int baseline, int width) {
        // With a slot of 500 and characters of 300, spare is 200: align 1 moves the text by 100, 2
        // and above by 200. Text wider than its slot stays at left.
        const int spare = width - m_nCharsWidth;
        if (spare > 0 && align == 1) left += spare / 2;
        if (spare > 0 && align >= 2) left += spare;
        DrawChars(render, font, left, baseline);
    });
}

// ================================================================ the head

int esLineHead::IsVisiable(esRender* render, int x, int y, esParaRow* row) const
{
    if (!render || !row) return 0;
    int visible = 0;
    EachTag(render->GetStyleSheet(), row, y, [&](esTag* tag, esFont*, int baseline) {
        if (tag->IsEdgeVisiable(render, x, baseline)) visible = 1;
    });
    return visible;
}

int esLineHead::IsTemplatedIndent() const
{
    // A tag that is not fixed answers alone; the bullet counts only when there is no such tag.
    if (m_pParaTag && !m_pParaTag->IsFixed()) return m_pParaTag->IsTmplated();
    return m_pBullet ? m_pBullet->IsTmplated() : 0;
}

void esLineHead::UnionUpdateRect(RECT& rect) const
{
    if (m_pParaTag) m_pParaTag->UnionUpdateRect(rect);
    if (m_pBullet) m_pBullet->UnionUpdateRect(rect);
}

int esLineHead::CalcFramedRelayout(esStyleSheet* sheet, esParaRow* row, int align, int rightTab)
{
    if (!row || (!(m_pBullet && m_pBullet->GetEdge()) && !(m_pParaTag && m_pParaTag->GetEdge()))) return 0;
    ES_EDGE_PARAM param;
    param.dwAlign = (DWORD)align;
    param.nRightTab = rightTab;
    param.nRight = row->m_rcRow.right;
    const int contentRight = row->m_nContentRight;
    int done = 0;
    const int tagSpace = m_pParaTag ? m_pParaTag->GetRightSpace() : 0;
    // The bullet's limit leaves room for the right part of the tag's frame. If the bullet answers
    // 0, the tag's own answer decides; otherwise the tag still takes its turn, but its answer is
    // ignored.
    if (m_pBullet && m_pBullet->CalcRelayout(sheet, nullptr, row, contentRight - tagSpace, &param))
    {
        if (m_pParaTag) m_pParaTag->CalcRelayout(sheet, m_pBullet, row, contentRight, &param);
        done = 1;
    }
    else if (m_pParaTag && m_pParaTag->CalcRelayout(sheet, m_pBullet, row, contentRight, &param))
        done = 1;
    if (!done) return 0;
    // With contentRight 5000 and nRight 4400, 600 is free: cases 1 and 4 give it to InsertLeadings
    // and shift nothing, 2 shifts by 300, 3 by 600.
    int free = param.dwAlign && param.nRight < contentRight ? contentRight - param.nRight : 0;
    switch (param.dwAlign)
    {
    case 1:
    case 4:
        row->InsertLeadings((int)param.dwAlign, free);
        free = 0;
        break;
    case 2:
        free /= 2;
        break;
    case 3:
        break;
    default:
        free = 0;
    }
    // nOffsetX moves the row alone; the bullet and tag below follow only the free part.
    if (free + param.nOffsetX) row->AppendOffsetX(free + param.nOffsetX);
    if (free > 0)
    {
        if (m_pBullet) m_pBullet->RaiseOffX(free);
        if (m_pParaTag)
        {
            // A fixed tag stays: only its frame's right part follows the row.
            if (m_pParaTag->IsFixed())
                m_pParaTag->OffsetRightPart(free);
            else
                m_pParaTag->RaiseOffX(free);
        }
    }
    return 1;
}
