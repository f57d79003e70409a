#include "document/style/esulinelist.h"

#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/core/eptext.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <cstdlib>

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

void esULineList::Add(esFont* font, const tag_ZABC* positions, int last, int x, int y, int underlineDrop)
{
    if (!font || !positions || last < 0) return;
    const int x0 = x + positions[0].x;
    const int x1 = x + positions[last].x + positions[last].y + positions[last].Width();
    if (font->Is(ES_FONT_UNDERLINE)) AddULine(font, x0, x1, y + underlineDrop);
    else if (!m_ulines.empty()) m_ulines.back()->m_bOpen = 0;
    if (font->Is(ES_FONT_STRIKE | ES_FONT_DSTRIKE)) AddDelLine(font, x0, x1, y);
    else if (!m_dellines.empty()) m_dellines.back()->m_bOpen = 0;
}

void esULineList::AddULine(esFont* font, int x0, int x1, int y)
{
    const int drop = font->GetUnderOffY(0);
    if (!m_ulines.empty())
    {
        esULine& run = *m_ulines.back();
        if (run.m_bOpen && run.m_nKind == UnderType(font) && run.m_crUnderline == font->m_crUnderline &&
            SameSize(run, font))
        {
            run.m_nX1 = x1;
            run.m_nY = std::max(y + drop, run.m_nY);
            return;
        }
        run.m_bOpen = 0;
    }
    m_ulines.push_back(std::make_unique<esULine>(font, x0, x1, y + drop, 1));
}

void esULineList::AddDelLine(esFont* font, int x0, int x1, int y)
{
    if (!m_dellines.empty())
    {
        esULine& run = *m_dellines.back();
        if (run.m_bOpen && run.m_nKind == StrikeKind(font) && SameSize(run, font))
        {
            run.m_nX1 = x1;
            return;
        }
        run.m_bOpen = 0;
    }
    int ascent = 0, descent = 0;
    esFontMetrics* metrics = m_pSheet ? m_pSheet->GetMetrics() : esFontMetrics::GetDefault();
    if (metrics) metrics->GetAscDesc(font, ascent, descent);
    m_dellines.push_back(std::make_unique<esULine>(font, x0, x1, y - (int)((ascent - descent) / 2.4), 0));
}

void esULineList::CloseAll()
{
    if (!m_ulines.empty()) m_ulines.back()->m_bOpen = 0;
    if (!m_dellines.empty()) m_dellines.back()->m_bOpen = 0;
}

void esULineList::DrawLines(esRender* render)
{
    if (!render) return;
    auto draw = [&](const esULine& run, DWORD colour, int width, int doubled, int gap)
    {
        eg_graphics::egGraphics* g = render->GetGraphics(run.m_nKind < 13 ? 1 : 3);
        if (!g || run.m_nX0 >= run.m_nX1) return;
        eg_graphics::egPen pen(render->MakeSolidColor(colour, 255), (float)width);
        g->DrawLine(&pen, run.m_nX0, run.m_nY, run.m_nX1, run.m_nY);
        if (doubled) g->DrawLine(&pen, run.m_nX0, run.m_nY + gap, run.m_nX1, run.m_nY + gap);
    };
    for (const auto& run : m_ulines)
    {
        const int h = run->m_nHeight;
        int w = std::max(1, h / 15);
        const int u = std::max(1, h / 20);
        if (run->m_nKind == 2 || (run->m_nKind >= 3 && run->m_nKind <= 12 && run->m_nKind % 2 == 0))
            w = (int)(w * 1.8);
        // No underline colour of its own: the line takes the text's colour.
        const DWORD colour = run->m_crUnderline == ES_FONT_NO_COLOR ? run->m_crLine : run->m_crUnderline;
        draw(*run, colour, w, run->m_nKind == 1 || run->m_nKind == 15, 3 * u);
    }
    for (const auto& run : m_dellines)
    {
        const int w = std::max(1, run->m_nHeight / 15);
        draw(*run, run->m_crLine, w, run->m_nKind == 2, -3 * std::max(1, run->m_nHeight / 20));
    }
}
