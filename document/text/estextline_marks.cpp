// Formatting marks and tab leaders of a laid-out line: the grey marks of spaces, the leader of a
// tab span (repeated glyph or rule), the arrow that marks a tab, and a choice's docking line.
#include "base/znocopy.h"
#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>

using eg_graphics::egFont;
using eg_graphics::egGraphics;
using eg_graphics::egPen;
using eg_graphics::egSolidBrush;

namespace estextline_marks
{
const WCHAR kMarkSpace = 32;
const WCHAR kSpaceMark = 0xF0A7;
const DWORD kSpaceMarkColour = 0xFFCFCFCF;
const DWORD kTabFill = 0xFFDFDFDF;
const DWORD kTabOutline = 0xFFAFAFAF;
const DWORD kDockingColour = 0xFFA0A0A0;
const DWORD kShowTabMarks = 0x2000000;
const WORD kLeaderRule = 15;

// Saves the facade's state and gives it back when the scope ends.
struct StateGuard
{
    explicit StateGuard(egGraphics* g) : m_g(g), m_state(g->Save()) {}
    ~StateGuard() { m_g->Restore(m_state); }
    Z_NO_COPY(StateGuard);
    egGraphics* m_g;
    UINT m_state;
};

// The tab arrow from left to right at y, size and pen width in the units of the caller's space.
void DrawTabArrow(egGraphics* g, int left, int right, int y, int size, float pen, bool outlined)
{
    const int h = std::max(right - size, left);
    if (h < left + size)
    {
        // Too narrow for a head: a short bar stands for the tab.
        egPen bar(kTabOutline, pen);
        g->DrawLine(&bar, h, y - size, h, y);
        return;
    }
    const Gdiplus::Point head[4] = {{right, y - 1}, {h, y - size - 1}, {h, y + size}, {right, y}};
    if (outlined)
    {
        egPen outline(kTabOutline, pen);
        g->DrawPolygon(&outline, head, 4);
        return;
    }
    egSolidBrush fill{Gdiplus::Color(kTabFill)};
    g->FillPolygon(&fill, head, 4);
    egPen shaft(kTabFill, pen);
    g->DrawLine(&shaft, left + size, y, h, y);
}
} // namespace estextline_marks

using namespace estextline_marks;

WORD esTextLine::GetTabLeader(int i, const esFont* font) const
{
    // Tabs carry an extra-font format whose code holds the tab's kind bits.
    const WORD kind = (font && font->IsExtraFont()) ? (WORD)(font->m_wEdge & 0xF000) : 0;
    return (WORD)(kind | ((GetRelation(i) >> 16) & 0xF));
}

int esTextLine::gdipDrawSpace(esRender* render, int i, int end, WORD font, int x0, int y, esFont* style)
{
    end = std::min(end, m_nLength);
    int last = i;
    while (last + 1 < end && GetAt(last + 1) == kMarkSpace && GetFontAt(last + 1) == font)
        last++;
    const tag_ZABC* rec = GetLayoutRecords();
    if (!render || !style || !rec || i < 0 || i >= end) return last;
    egGraphics* g = render->GetGraphics(0);
    if (!g) return last;
    LOGFONTW lf;
    style->GetExtraFont(&lf);
    egFont mark(&lf);
    egSolidBrush brush{Gdiplus::Color(kSpaceMarkColour)};
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    const int ascent = style->GetAscent(), descent = style->GetDescent();
    for (int k = i; k <= last; k++)
    {
        const float left = (float)(x0 + rec[k].x), right = (float)(x0 + rec[k + 1].x);
        if (right <= left) continue;
        const Gdiplus::RectF cell(left, (float)(y - ascent), right - left, (float)(ascent + descent));
        g->DrawString(&kSpaceMark, 1, &mark, cell, &format, &brush);
    }
    return last;
}

void esTextLine::gdipDrawTab(esRender* render, WORD leader, esFont* font, int left, int right, int y)
{
    if (!render || !font || left >= right) return;
    egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    const WORD kind = leader & 0xF;
    if ((kind >= 1 && kind <= 4) || kind == kLeaderRule)
    {
        const int height = font->GetFontHeight();
        left += height / 10;
        right -= height / 10;
        if (left >= right) return;
        const DWORD colour = render->GetFontColor(font);
        if (kind == kLeaderRule)
        {
            egPen pen(colour, (float)std::max(1, font->GetPenWidth()));
            const int ry = y - (int)(height * 0.3);
            g->DrawLine(&pen, left, ry, right, ry);
            return;
        }
        // The leader glyphs live in the private area of the font's extra face.
        LOGFONTW lf;
        font->GetExtraFont(&lf);
        egFont glyphFont(&lf);
        const WORD glyph = (WORD)(0xF000 | kind);
        StateGuard state(g);
        g->SetTextRenderingHint((Gdiplus::TextRenderingHint)4);
        Gdiplus::RectF box;
        if (!g->MeasureDriverString(&glyph, 1, &glyphFont, &box)) return;
        const int width = (int)box.Width;
        // A face without the glyph measures 0: nothing to repeat.
        if (width <= 0) return;
        const int n = (right - left) / width;
        if (n <= 0) return;
        egSolidBrush brush{Gdiplus::Color(colour)};
        g->DrawCharactors((WCHAR)glyph, n, &glyphFont, Gdiplus::PointF((float)(right - n * width), (float)y),
                          (float)width, 0.0f, &brush, nullptr);
        return;
    }
    if (kind != 0 || render->GetScaleX() < 0.01f || !render->IsShow(kShowTabMarks)) return;
    const WORD bits = leader & 0xF000;
    const bool outlined = (bits & 0x8000) != 0;
    // Of the kind bits only bit 15 shows a mark, an outline ending 200 units earlier.
    if (bits && !outlined) return;
    if (outlined) right -= 200;
    if (left >= right) return;
    const int unit = render->GetLPM(1, 0.01f);
    if (right - left > 30 * unit) left = right - 30 * unit;
    y += (font->GetDescent() - font->GetAscent()) / 3;
    StateGuard state(g);
    bool drawn = false;
    g->EnterDevice(
        [&](const eg_graphics::egTransfromer& t)
        {
            Gdiplus::Point ends[2] = {{left, y}, {right, y}};
            t.Transform(ends, 2);
            if (ends[0].Y != ends[1].Y) return;
            // On one device row: crisp pixels without the transform.
            DrawTabArrow(g, std::min(ends[0].X, ends[1].X), std::max(ends[0].X, ends[1].X), ends[0].Y, 6, 1.0f,
                         outlined);
            drawn = true;
        });
    if (drawn) return;
    DrawTabArrow(g, left, right, y, 6 * unit, (float)unit, outlined);
}

void esTextLine::DrawDockingPos(esRender* render, int x, int y, esFont* font)
{
    egGraphics* g = render ? render->GetGraphics(0) : nullptr;
    if (!g || !font) return;
    Gdiplus::Point ends[2] = {{x, y - font->GetAscent()}, {x, y + font->GetDescent()}};
    StateGuard state(g);
    g->EnterDevice(
        [&](const eg_graphics::egTransfromer& t)
        {
            t.Transform(ends, 2);
            egPen pen(kDockingColour, 1.0f);
            pen.SetDashStyle(Gdiplus::DashStyleDash);
            g->DrawLine(&pen, ends[0].X + 1, ends[0].Y, ends[1].X + 1, ends[1].Y);
        });
}
