// The box style: its record, its layout around a framed box's content and its outline.
#include "document/style/esboxstyle.h"

#include <algorithm>
#include <vector>
#include "base/zarchive.h"
#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfields.h"
#include "document/style/esfont.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Lays a framed box out around its content and turns its shape into an outline. CalcRelayout takes
// the shape's factors from GetBoxMetrics and grows the ascent, descent and width. The caller then
// hands a rectangle to Draw or Load, which both get the outline from GetFramePath: Draw paints it
// through the renderer's graphics, Load stores it as brush, pen and geometry in a page subject.
// These methods are const, so the caller must carry the sizes from layout to drawing.
int esBoxStyle::IsEqual(const esBoxStyle* other) const
{
    // The list index is left out, so a copy still equals its source wherever either is kept.
    return other && other->m_dwFrame == m_dwFrame && other->m_wInnerH == m_wInnerH &&
                   other->m_wOuterH == m_wOuterH && other->m_wInnerV == m_wInnerV && other->m_wOuterV == m_wOuterV &&
                   other->m_crBorder == m_crBorder && other->m_crFill == m_crFill
               ? 1
               : 0;
}

int esBoxStyle::IsSimilar(const esBoxStyle* other) const
{
    if (!other || other->GetShape() != GetShape() || other->m_crFill != m_crFill || other->m_crBorder != m_crBorder)
        return 0;
    // The border colours are already known to be equal here, so testing this one covers both.
    // Without a border the dash kind cannot show and is ignored.
    return !m_crBorder || other->GetDashKind() == GetDashKind() ? 1 : 0;
}

void esBoxStyle::Serialize(zArchive& ar, esStyleSheet*, WORD)
{
    // The argument order is the stored layout: 4 + 4 * 2 + 4 + 4 = 20 bytes. Reordering the fields
    // would misread existing data.
    esSerializeFields(ar, m_dwFrame, m_wInnerH, m_wOuterH, m_wInnerV, m_wOuterV, m_crBorder, m_crFill);
}

// Writes only the factors its answer gives a base for, so the caller must zero both first. Shape 6
// sets left and answers 0x230: left is half the padded height, and right has base 0. Shapes 10 to
// 15 answer 0.
UINT esBoxStyle::GetBoxMetrics(float& left, float& right, int) const
{
    switch (GetShape())
    {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: return 0x200;
    case 5: left = right = 0.5f; return 0x233;
    case 6: left = 0.5f; return 0x230;
    case 7: right = 0.4f; return 0x203;
    case 8:
        left = 0.25f;
        right = 0.5f;
        return 0x122;
    case 9: left = right = 0.5f; return 0x132;
    default: return 0;
    }
}

int esBoxStyle::CalcRelayout(esFont* font, int& ascent, int& descent, int contentWidth, ABC& abc, WORD align) const
{
    const int h = font ? font->GetFontHeight() : 0;
    // Guarantees a line's height even around empty content: a font height of 100 gives c 110, so
    // at least 88 above the baseline and 22 below.
    const int c = h + h / 10;
    const int a0 = (int)((float)c * 0.8f);
    ascent = std::max(ascent, a0);
    descent = std::max(descent, c - a0);
    const int minWidth = (m_dwFrame & 0xFF00) ? (int)((m_dwFrame >> 8) & 0xFF) * h / 10 : 0;
    float lf = 0, rf = 0;
    const UINT flags = GetBoxMetrics(lf, rf, 0);
    if (flags & 0x100)
    {
        // Makes the box symmetric about a line t above the baseline. With h 100, ascent 88 and
        // descent 22, t is 30 and u is max(52, 58) = 58, giving ascent 88 and descent 28.
        const int t = (int)((float)h * 0.3f);
        const int u = std::max(descent + t, ascent - t);
        ascent = u + t;
        descent = u - t;
    }
    // h0 must be taken before the inner spacing is added and h1 after it, as the factors tell the
    // two heights apart.
    const int h0 = ascent + descent;
    ascent += m_wInnerV;
    descent += m_wInnerV;
    const int h1 = ascent + descent;
    auto base = [&](UINT code) { return code == 1 ? h : code == 2 ? h0 : code == 3 ? h1 : 0; };
    const UINT lcode = (flags >> 4) & 0x0F, rcode = flags & 0x0F;
    int left = lcode ? (int)(lf * (float)base(lcode)) : 0;
    int right = rcode ? (int)(rf * (float)base(rcode)) : 0;
    const int w = std::max(contentWidth, minWidth) + 2 * m_wInnerH;
    int total = w + left + right;
    if (flags & 0x200)
    {
        // Content may reach into the shaped ends by up to two thirds of the font height. With h
        // 100, g is 66, so an end of 55 costs no width and one of 80 costs 14.
        const int g = 2 * h / 3;
        left = left > g ? left - g : 0;
        right = right > g ? right - g : 0;
        int least = c + h / 2 + 2 * m_wInnerV;
        // Keeps narrow boxes from being slimmer than they are high, up to a limit: with h 100 and
        // no spacing, a box 110 high is at least 110 wide, but one 300 high only 160.
        least = std::min(least, h1);
        total = std::max(w + left + right, least);
    }
    total += 2 * m_wOuterH;
    ascent += m_wOuterV;
    descent += m_wOuterV;
    abc.abcB = (UINT)std::max(total, 0);
    abc.abcC = 0;
    // A negative A starts the box before the current position: an outer spacing of 10 and a left
    // end of 55 give -45.
    abc.abcA = GetShape() == 9 ? m_wOuterH - left : 0;
    int x = m_wOuterH + m_wInnerH + left;
    // Width left over once the content is placed. Content 30 wide in a plain box of 110 leaves 80,
    // so 0x10 moves it by 40 and 0x20 by 80; other alignments leave it at the left.
    const int slack = total - left - right - 2 * (m_wOuterH + m_wInnerH) - contentWidth;
    if (align == 0x10)
        x += slack / 2;
    else if (align == 0x20)
        x += slack;
    return x;
}

int esBoxStyle::GetFramePath(const zRect& rc, eg_graphics::egPath& path, int fontHeight) const
{
    const int r = fontHeight / 4, d = rc.Height() / 2;
    const int l = rc.left, t = rc.top, rt = rc.right, b = rc.bottom;
    const int shape = GetShape();
    // Shapes 1, 2 and the default add one ready figure and return. The others add segments in
    // clockwise order, each starting where the last ended, because the path joins consecutive
    // segments with straight lines.
    switch (shape)
    {
    case 1: path.AddEllipse(l, t, rc.Width(), rc.Height()); return 1;
    case 2: path.AddRoundRect(Gdiplus::Rect(l, t, rc.Width(), rc.Height()), r); return 1;
    case 3:
        path.AddArc(l, t, 2 * r, 2 * r, 180.0f, 90.0f);
        path.AddLine(l + r, t, rt, t);
        path.AddLine(rt, t, rt, b);
        path.AddLine(rt, b, l + r, b);
        path.AddArc(l, b - 2 * r, 2 * r, 2 * r, 90.0f, 90.0f);
        path.AddLine(l, b - r, l, t + r);
        break;
    case 4:
        path.AddLine(l, t, rt - r, t);
        path.AddArc(rt - 2 * r, t, 2 * r, 2 * r, 270.0f, 90.0f);
        path.AddLine(rt, t + r, rt, b - r);
        path.AddArc(rt - 2 * r, b - 2 * r, 2 * r, 2 * r, 0.0f, 90.0f);
        path.AddLine(rt - r, b, l, b);
        path.AddLine(l, b, l, t);
        break;
    case 5:
        path.AddLine(l + d, t, rt - d, t);
        path.AddArc(rt - 2 * d, t, 2 * d, 2 * d, 270.0f, 180.0f);
        path.AddLine(rt - d, b, l + d, b);
        path.AddArc(l, t, 2 * d, 2 * d, 90.0f, 180.0f);
        break;
    case 6:
        path.AddLine(l + d, t, rt, t);
        path.AddLine(rt, t, rt, b);
        path.AddLine(rt, b, l + d, b);
        path.AddArc(l, t, 2 * d, 2 * d, 90.0f, 180.0f);
        break;
    case 7:
        path.AddLine(l, t, rt - d, t);
        path.AddArc(rt - 2 * d, t, 2 * d, 2 * d, 270.0f, 180.0f);
        path.AddLine(rt - d, b, l, b);
        path.AddLine(l, b, l, t);
        break;
    case 8:
    case 9:
    {
        // The left middle point lies on the edge for shape 8 and d inside it for shape 9. A
        // rectangle 300 wide and 100 high gets its notch at x 50 and its tip at x 300.
        const int e = shape == 8 ? 0 : d;
        const Gdiplus::Point pts[7] = {{l + e, t + d}, {l, t}, {rt - d, t}, {rt, t + d},
                                       {rt - d, b}, {l, b}, {l + e, t + d}};
        path.AddLines(pts, 7);
        break;
    }
    default: path.AddRectangle(Gdiplus::Rect(l, t, rc.Width(), rc.Height())); return 1;
    }
    // Closing makes the pen join the first and last segments instead of capping two loose ends.
    path.CloseAllFigures();
    return 1;
}

void esBoxStyle::Draw(esRender* render, const zRect& rect, int fontHeight) const
{
    if (!render) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    eg_graphics::egPath path;
    GetFramePath(rect, path, fontHeight);
    // The fill goes first, because the pen is centred on the outline and its inner half would
    // otherwise be painted over.
    if (const DWORD fill = render->GetColor(m_crFill))
    {
        eg_graphics::egSolidBrush brush{Gdiplus::Color(fill)};
        g->FillPath(&brush, &path);
    }
    const DWORD border = render->GetColor(m_crBorder);
    if (!border) return;
    eg_graphics::egPen pen(border, (float)GetBorderWidth());
    if (const int kind = GetDashKind())
    {
        static const Gdiplus::DashStyle kStyles[] = {Gdiplus::DashStyleSolid, Gdiplus::DashStyleDot,
                                                     Gdiplus::DashStyleDash, Gdiplus::DashStyleDashDot,
                                                     Gdiplus::DashStyleDashDotDot};
        // The table has five entries, so kinds 5 to 15 are kept from indexing past it and draw
        // solid.
        pen.SetDashStyle(kind <= 4 ? kStyles[kind] : Gdiplus::DashStyleSolid);
        pen.SetLineCap(Gdiplus::LineCapFlat, Gdiplus::LineCapFlat, Gdiplus::DashCapRound);
    }
    pen.SetLineJoin(Gdiplus::LineJoinMiter);
    // A right-angled tip needs a ratio of about 1.4 and stays sharp. The 45 degree corners of
    // shape 9 need about 2.6 and are cut short.
    pen.SetMiterLimit(2.0f);
    g->DrawPath(&pen, &path);
}

void esBoxStyle::Load(elfPage* page, elfSubject* subject, const zRect& rect, int fontHeight) const
{
    if (!page || !subject) return;
    BYTE noted = 0;
    if (m_crFill)
    {
        subject->Add(page, new elfSolidBrush(m_crFill), 1);
        noted |= 0x2;
    }
    if (m_crBorder)
    {
        int style = GetDashKind();
        // Kind 1 is dot and kind 2 dash, the reverse of the Windows pen numbering, so the two
        // change places: 3 - 1 = 2.
        if (style == 1 || style == 2) style = 3 - style;
        subject->Add(page, new elfPen(m_crBorder, (float)GetBorderWidth(), style | 0x2280), 1);
        noted |= 0x1;
    }
    if (!noted) return;
    eg_graphics::egPath path;
    GetFramePath(rect, path, fontHeight);
    const int n = path.GetPointCount();
    if (n <= 0) return;
    std::vector<Gdiplus::Point> points((size_t)n);
    std::vector<BYTE> types((size_t)n);
    path.GetPathPoints(points.data(), n);
    path.GetPathTypes(types.data(), n);
    std::vector<POINT> pts((size_t)n);
    for (int i = 0; i < n; i++) pts[(size_t)i] = POINT{points[(size_t)i].X, points[(size_t)i].Y};
    // noted tells the geometry which of the items added before it apply: 0x2 the brush, 0x1 the
    // pen.
    auto* geometry = new elfPathGeometry(noted);
    geometry->AddPathEx(pts.data(), types.data(), n, 0);
    subject->Add(page, geometry, 1);
}
