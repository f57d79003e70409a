#include "document/style/esulinelist.h"

#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/core/eptext.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace esulinelist_detail
{
int UnderType(const esFont* font)
{
    return (int)((font->m_dwFlags & ES_FONT_UNDERTYPE) >> 8);
}

int StrikeKind(const esFont* font)
{
    return (int)((font->m_dwFlags >> 4) & 3);
}

// Runs of sizes within one point look alike.
int SameSize(const esULine& run, const esFont* font)
{
    return std::abs(run.m_nHeight - font->m_nHeight) < 100;
}

// No underline colour of its own: the line takes the text's colour.
DWORD UnderColour(const esULine& run)
{
    return run.m_crUnderline == ES_FONT_NO_COLOR ? run.m_crLine : run.m_crUnderline;
}
} // namespace esulinelist_detail

using namespace esulinelist_detail;

esULine::esULine(const esFont* font, int x0, int x1, int y, int underline)
    : m_nKind(underline), m_nX0(x0), m_nX1(x1), m_crUnderline(0xFF000000), m_crLine(0xFF000000), m_bOpen(1),
      m_nHeight(0), m_nY(y)
{
    if (!font) return;
    m_nKind = underline ? UnderType(font) : StrikeKind(font);
    m_crUnderline = font->m_crUnderline;
    m_crLine = font->m_crBase;
    m_nHeight = font->m_nHeight;
}

int esULine::LinkULine(const esFont* font, int x1, int y)
{
    if (!m_bOpen || m_nKind != UnderType(font) || m_crUnderline != font->m_crUnderline || !SameSize(*this, font))
        return 0;
    m_nX1 = x1;
    m_nY = std::max(y, m_nY);
    return 1;
}

int esULine::LinkDelLine(const esFont* font, int x1)
{
    if (!m_bOpen || m_nKind != StrikeKind(font) || !SameSize(*this, font)) return 0;
    m_nX1 = x1;
    return 1;
}

int esULine::GetDashPattern(int kind, float* pattern)
{
    static const float k3[] = {2, 2}, k4[] = {2, 1.5f}, k5[] = {6, 3}, k6[] = {4, 2}, k7[] = {10, 3}, k8[] = {6, 2},
                       k9[] = {8, 2, 2, 2}, k11[] = {8, 2, 2, 2, 2, 2};
    const float* src = nullptr;
    int count = 0;
    switch (kind)
    {
    case 3: src = k3, count = 2; break;
    case 4: src = k4, count = 2; break;
    case 5: src = k5, count = 2; break;
    case 6: src = k6, count = 2; break;
    case 7: src = k7, count = 2; break;
    case 8: src = k8, count = 2; break;
    case 9:
    case 10: src = k9, count = 4; break;
    case 11:
    case 12: src = k11, count = 6; break;
    default: return 0;
    }
    std::copy(src, src + count, pattern);
    return count;
}

void esULine::DrawULine(eg_graphics::egGraphics* graphics, DWORD colour) const
{
    if (!graphics) return;
    int current = 1;
    OnDraw(
        [&](int width, const POINT* points, int count)
        {
            if (width > 0) current = width;
            if (count < 2) return;
            eg_graphics::egPen pen(colour, (float)current);
            float pattern[6];
            if (const int n = GetDashPattern(m_nKind, pattern))
            {
                pen.SetDashStyle(Gdiplus::DashStyleCustom);
                pen.SetDashPattern(pattern, n);
            }
            std::vector<Gdiplus::Point> line;
            line.reserve((size_t)count);
            for (int k = 0; k < count; k++)
                line.emplace_back((INT)points[k].x, (INT)points[k].y);
            graphics->DrawLines(&pen, line.data(), count);
        });
}

void esULine::DrawDelLine(esRender* render) const
{
    if (!render || m_nX0 >= m_nX1) return;
    eg_graphics::egGraphics* g = render->GetGraphics(0);
    if (!g) return;
    eg_graphics::egPen pen(render->MakeSolidColor(m_crLine, 255), (float)std::max(1, m_nHeight / 10));
    if (m_nKind & 2)
    {
        // Double: one line a fifth of the height above, one as far below.
        const int d = m_nHeight / 5;
        g->DrawLine(&pen, m_nX0, m_nY - d, m_nX1, m_nY - d);
        g->DrawLine(&pen, m_nX0, m_nY + d, m_nX1, m_nY + d);
    }
    else g->DrawLine(&pen, m_nX0, m_nY, m_nX1, m_nY);
}

void esULineList::Add(esFont* font, const tag_ZABC* positions, int last, int x, int y, int underlineDrop)
{
    if (!font || !positions || last < 0) return;
    // An edged run is drawn the edge's width further right (its outline); its lines move with it.
    const int e = font->GetEdgeWidth(1);
    const int x0 = x + positions[0].x + e;
    const int x1 = x + positions[last].x + positions[last].y + positions[last].Width() + e;
    if (font->Is(ES_FONT_UNDERLINE)) AddULine(font, x0, x1, y + underlineDrop);
    else CloseULine();
    if (font->Is(ES_FONT_STRIKE | ES_FONT_DSTRIKE)) AddDelLine(font, x0, x1, y);
    else CloseDelLine();
}

void esULineList::AddULine(esFont* font, int x0, int x1, int y)
{
    if (!font) return;
    if (!m_ulines.empty() && m_ulines.back()->LinkULine(font, x1, y)) return;
    CloseULine();
    m_ulines.push_back(std::make_unique<esULine>(font, x0, x1, y + font->GetUnderOffY(0), 1));
}

void esULineList::AddDelLine(esFont* font, int x0, int x1, int y)
{
    if (!font) return;
    if (!m_dellines.empty() && m_dellines.back()->LinkDelLine(font, x1)) return;
    CloseDelLine();
    int ascent = 0, descent = 0;
    esFontMetrics* metrics = m_pSheet ? m_pSheet->GetMetrics() : esFontMetrics::GetDefault();
    if (metrics) metrics->GetAscDesc(font, ascent, descent);
    m_dellines.push_back(std::make_unique<esULine>(font, x0, x1, y - (int)((ascent - descent) / 2.4), 0));
}

void esULineList::CloseULine()
{
    if (!m_ulines.empty()) m_ulines.back()->Close();
}

void esULineList::CloseDelLine()
{
    if (!m_dellines.empty()) m_dellines.back()->Close();
}

void esULineList::CloseAll()
{
    CloseULine();
    CloseDelLine();
}

void esULineList::RemoveAll()
{
    m_ulines.clear();
    m_dellines.clear();
}

void esULineList::DrawLines(esRender* render)
{
    if (!render) return;
    for (const auto& run : m_ulines)
    {
        if (run->m_nX0 >= run->m_nX1) continue;
        // Smoothing at high speed for the straight kinds, anti-aliased for the waves.
        eg_graphics::egGraphics* g = render->GetGraphics(run->m_nKind < 13 ? 1 : 3);
        run->DrawULine(g, render->MakeSolidColor(UnderColour(*run), 255));
    }
    for (const auto& run : m_dellines)
        run->DrawDelLine(render);
}
