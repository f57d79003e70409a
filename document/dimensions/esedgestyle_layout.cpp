// The edge style's setters, margins, base-line alignment, the dialog's cut-in preview and the
// layout around a drawing converted from a canvas.
#include <gdiplus.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include "document/dimensions/esedgestyle.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

namespace
{
// A margin unit is four logical units.
const int kEdgeMarginUnit = 4;

// Saturates at the ends of the LONG range, so a sum of coordinates cannot wrap: 0x7FFFFFFF + 4
// stays 0x7FFFFFFF.
LONG EdgeClampL(long long v)
{
    return v > 0x7FFFFFFFLL ? 0x7FFFFFFF : v < -0x7FFFFFFFLL - 1 ? (LONG)(-0x7FFFFFFFLL - 1) : (LONG)v;
}

int EdgeHeightOf(int size)
{
    // The limits come before the cast because converting an out-of-range double to int is
    // undefined. A size of 1000 gives 1411.
    const double h = (double)size * 1.41111111;
    return (int)std::max(-2147483647.0, std::min(2147483647.0, h));
}

// A clone of the sheet's font 0 with both colours 0; owned by the caller.
esFont* EdgeNumberFont(esStyleSheet* sheet)
{
    const esFont* base = sheet ? sheet->GetFont(0, 1.0f) : nullptr;
    if (!base) return nullptr;
    esFont* font = base->Clone();
    font->m_crColor = font->m_crBase = 0;
    return font;
}
} // namespace

unsigned long long esEdgeStyle::NextSerial()
{
    static std::atomic<unsigned long long> next{1};
    return next++;
}

int esEdgeStyle::SetFont0(WORD font)
{
    if (font == m_wFont0) return 0;
    m_wFont0 = font;
    InvalidateCutinInfo();
    return 1;
}

int esEdgeStyle::SetFont1(WORD font)
{
    if (font == m_wFont1) return 0;
    m_wFont1 = font;
    InvalidateCutinInfo();
    return 1;
}

int esEdgeStyle::SetFontSize(int size)
{
    if (size == m_nFontSize) return 0;
    m_nFontSize = size;
    InvalidateCutinInfo();
    return 1;
}

int esEdgeStyle::SetBulletLimitSize(int limit)
{
    // Compares the narrowed value because that is what gets stored: 65586 becomes 50 and counts as
    // no change when the limit is already 50.
    if ((WORD)limit == m_wBulletLimit) return 0;
    m_wBulletLimit = (WORD)limit;
    InvalidateCutinInfo();
    return 1;
}

void esEdgeStyle::EnableFont(int which, int on)
{
    const WORD bit = which ? 0x4 : 0x8;
    m_wOption = on ? (WORD)(m_wOption | bit) : (WORD)(m_wOption & ~bit);
    InvalidateCutinInfo();
}

void esEdgeStyle::SetBodyRange(int x1, int x2)
{
    m_nX1 = x1;
    m_nX2 = x2;
    m_wOption |= 0x60;
    InvalidateCutinInfo();
}

void esEdgeStyle::SetBulletPos(int x, int y)
{
    Gdiplus::PointF p((float)x, (float)y);
    // The point arrives in the coordinates m_NumMatrix leads to, while m_ptBullet is held in those
    // before it, hence the inverse. A matrix without an inverse leaves the point as given.
    std::unique_ptr<Gdiplus::Matrix> inverse(m_NumMatrix.Clone());
    if (inverse->IsInvertible())
    {
        inverse->Invert();
        inverse->TransformPoints(&p, 1);
    }
    // NaN and infinity become 0 first, since llround has no defined result for them.
    m_ptBullet = POINT{EdgeClampL(std::llround(std::isfinite(p.X) ? p.X : 0.0f)),
                       EdgeClampL(std::llround(std::isfinite(p.Y) ? p.Y : 0.0f))};
    m_wOption |= 0x10;
    InvalidateCutinInfo();
}

void esEdgeStyle::SetBasePos(int y)
{
    m_nBaseY = y;
    InvalidateCutinInfo();
}

void esEdgeStyle::SetEdgeRect(const zRect& r)
{
    m_rcEdge = r;
    InvalidateCutinInfo();
}

void esEdgeStyle::GetToalRect(zRect& out) const
{
    out = GetRect();
    out.Union(m_rcEdge);
}

int esEdgeStyle::AlignToBaseLine(int on)
{
    if (!on)
    {
        if (!(m_wOption & 0x2000)) return 0;
        m_wOption &= (WORD)~0x2000;
        InvalidateCutinInfo();
        return 1;
    }
    if (m_wOption & 0x2000) return 0;
    m_wOption |= 0x2000;
    // Switching on brings the bullet's y to m_nBaseY, taken back through the inverse matrix; its x
    // stays. Switching off moves nothing.
    Gdiplus::PointF p(0.0f, (float)m_nBaseY);
    std::unique_ptr<Gdiplus::Matrix> inverse(m_NumMatrix.Clone());
    if (inverse->IsInvertible())
    {
        inverse->Invert();
        inverse->TransformPoints(&p, 1);
    }
    if (std::isfinite(p.Y)) m_ptBullet.y = EdgeClampL(std::llround(p.Y));
    InvalidateCutinInfo();
    return 1;
}

int esEdgeStyle::GetLimitMargin(int inUnits) const
{
    const zRect& g = GetRect();
    const long long lo = std::min(g.left, m_rcEdge.left), hi = std::max(g.right, m_rcEdge.right);
    // An eighth of the joint width, rounded down to a hundred: 10000 gives 1250, then 1200 units
    // or 4800 logical units. Widths below 800 allow no margin.
    const long long v = ((hi - lo) / 8) / 100 * 100;
    const long long out = inUnits ? v : v * kEdgeMarginUnit;
    return (int)std::min<long long>(out, 0x7FFFFFFF);
}

int esEdgeStyle::CalcMargin(int pos, int left) const
{
    const zRect& g = GetRect();
    // Positive means inside the drawing on either side, as in the setters: with left at 100,
    // position 500 gives 100 units.
    const double d = left ? (double)pos - g.left : (double)g.right - pos;
    const long long m = std::llround(d / kEdgeMarginUnit);
    const long long limit = GetLimitMargin(1);
    return (int)std::max(-limit, std::min(limit, m));
}

void esEdgeStyle::SetLeftMargin(int m)
{
    // Taken before the edge moves, since the limit itself depends on m_rcEdge.
    const int limit = GetLimitMargin(1);
    m = std::max(-limit, std::min(limit, m));
    m_rcEdge.left = EdgeClampL((long long)GetRect().left + (long long)kEdgeMarginUnit * m);
    InvalidateCutinInfo();
}

void esEdgeStyle::SetRightMargin(int m)
{
    const int limit = GetLimitMargin(1);
    m = std::max(-limit, std::min(limit, m));
    m_rcEdge.right = EdgeClampL((long long)GetRect().right - (long long)kEdgeMarginUnit * m);
    InvalidateCutinInfo();
}

DWORD esEdgeStyle::GetCutinInfo(int, int x1, int x2, const int* positions) const
{
    DWORD info = 0;
    int found = 0;
    if (m_wCutinCount > 0 && positions)
        for (int i = 0; i < kMaxCutins; i++)
        {
            const int p = positions[i];
            if (p == kNoCutin) continue;
            // With 0x200, a cut-in strictly between x1 and x2 sets its bit and counts as found;
            // 0x400 adds the bits of the rest without counting them.
            if (CheckOption(0x200) && x1 < p && p < x2)
            {
                info |= 1u << i;
                found = 1;
            }
            else if (CheckOption(0x400))
                info |= 1u << i;
        }
    if (CheckOption(0x100)) info |= 0x10000;
    // With 0x200 alone and a range of 0 to 100, position 50 in slot 0 returns 1, but a lone
    // position 200 returns 0x60000.
    if (found || !CheckOption(0x200)) return info;
    return info | 0x20000 | 0x40000;
}

void esEdgeStyle::RecalcLayout(esStyleSheet* sheet, const ES_EDGE_NUMBER_BOX* box)
{
    InvalidateCutinInfo();
    m_NumMatrix.Reset();
    // The old left and top are kept because the box's matrix and shape still use the coordinates
    // from before the shift to the origin.
    const zRect first = RecalcRect();
    const LONG left = first.left, top = first.top;
    if (left != 0 || top != 0)
    {
        Gdiplus::Matrix shift;
        shift.Translate(-(float)left, -(float)top);
        TransfrmGraphis(shift);
    }
    m_rcEdge = RecalcRect();
    m_wOption = 0x2200;
    m_wFont0 = m_wFont1 = 0;
    std::unique_ptr<esFont> font(EdgeNumberFont(sheet));
    if (box && box->font)
    {
        POINT c = box->centre;
        if (font)
        {
            font->m_wRefFont1 = box->font->m_wRefFont1;
            font->m_wRefFont2 = box->font->m_wRefFont2;
            font->m_dwFlags = (font->m_dwFlags & ~0x30003u) | (box->font->m_dwFlags & 0x30003u);
            font->m_crColor = box->font->m_crColor;
            font->m_crBase = box->font->m_crBase;
        }
        m_nFontSize = box->font->m_nHeight;
        const int h = EdgeHeightOf(m_nFontSize);
        const int a = box->font->GetAscent(), d = box->font->GetDescent();
        // Turns the centre into a base line: ascent 800 and descent 200 put it 500 - 200 = 300
        // below the centre.
        c.y = EdgeClampL((long long)c.y + ((long long)a + d) / 2 - d);
        m_ptBullet = c;
        // A box narrower than its border, or no height at all, keeps the least room.
        const long long limit = h > 0 ? (long long)box->textWidth * 100 / h : 50;
        // The limit is the text width in percent of the number's height: 2822 over 1411 gives 200.
        m_wBulletLimit = (WORD)std::max(50LL, std::min(1000LL, limit));
        Gdiplus::PointF q((float)c.x, (float)c.y);
        box->matrix.TransformPoints(&q, 1);
        m_nBaseY = EdgeClampL(std::llround(std::isfinite(q.Y) ? q.Y : 0.0f) - (long long)top);
        // Prepended, so the box's matrix acts on m_ptBullet first and whatever m_NumMatrix already
        // holds acts after it.
        m_NumMatrix.Multiply(&box->matrix, Gdiplus::MatrixOrderPrepend);
        m_rcEdge = GetRect();
        if (box->hasShape)
        {
            zRect r = box->shapeRect;
            r.OffsetRect(-left, -top);
            m_rcEdge.Union(r);
        }
    }
    else
    {
        zRect r = GetRect();
        const LONG dx = (LONG)(((long long)r.right - r.left) / 8),
                   dy = (LONG)(((long long)r.bottom - r.top) / 8);
        // Without a box the number fills the middle three quarters: a height of 800 leaves H =
        // 600, font size 425, a = 510 and b = 90, so the base line lies 210 below the centre.
        r.InflateRect(-dx, -dy);
        const long long H = (long long)r.bottom - r.top;
        m_nFontSize = EdgeClampL((long long)((double)H * 0.70866142));
        const long long a = (long long)((float)H * 0.85f);
        const long long b = H - a;
        POINT c{(LONG)(((long long)r.left + r.right) / 2), (LONG)(((long long)r.top + r.bottom) / 2)};
        c.y = EdgeClampL((long long)c.y + (a + b) / 2 - b);
        m_ptBullet = c;
        m_nBaseY = c.y;
        m_wBulletLimit = 50;
        m_NumMatrix.Reset();
    }
    m_wCutinCount = 0;
    if (sheet && font)
    {
        // Cloned before release() gives the first font away. The first may carry the box's
        // colours; the second has both at 0.
        std::unique_ptr<esFont> text(font->Clone());
        text->m_crColor = text->m_crBase = 0;
        m_wFont0 = (WORD)sheet->GetIndex(font.release());
        m_wFont1 = (WORD)sheet->GetIndex(text.release());
    }
    // Needs the final font size and edge: size 400 and right edge 1000 give a range from 1100 to
    // 1300.
    m_nX1 = EdgeClampL((long long)m_nFontSize / 4 + m_rcEdge.right);
    m_nX2 = EdgeClampL((long long)m_nX1 + m_nFontSize / 2);
    UpdateFillRect();
}
