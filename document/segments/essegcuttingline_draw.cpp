// The section cutting line on screen and in the presentation scene: the symbol glyph by glyph,
// the arrow shafts in the style's width and the cutting strokes twice as wide.
#include <memory>
#include <vector>
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/essegcuttingline.h"
#include "document/segments/essegmatrix.h"
#include "document/style/esfont.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The text positions that differ from their line points, with the first glyph's origin.
std::vector<Gdiplus::PointF> CutOrigins(const POINT* v, int m, int dx, int dy)
{
    std::vector<Gdiplus::PointF> out;
    for (int i = 0; i < m; i++)
    {
        const POINT t = v[m + i];
        if (t.x == v[i].x && t.y == v[i].y) continue;
        out.emplace_back((float)(t.x - dx), (float)(t.y - dy));
    }
    return out;
}

std::vector<Gdiplus::Point> CutPoints(const POINT* p, int from, int to)
{
    std::vector<Gdiplus::Point> out;
    for (int i = from; i < to; i++)
        out.emplace_back(p[i].x, p[i].y);
    return out;
}
} // namespace

void esSegCuttingLine::DrawSymbols(esRender* render, const Gdiplus::Matrix* m)
{
    esFont* font = m_pSheet ? m_pSheet->GetFont(m_wFont, 1.0f) : nullptr;
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (!font || !g || m_nVertex < 4) return;
    LOGFONTW lf{};
    font->GetLogFont(&lf, 1);
    eg_graphics::egFont face(&lf);
    eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeSolidColor(font->m_crColor, 255)));
    Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
    for (const Gdiplus::PointF& origin : CutOrigins(m_pVertex, m_nVertex / 2, m_nTextDX, m_nTextDY))
    {
        float advance = 0;
        for (int c = 0; c < m_byTextLen; c++)
        {
            const WORD ch = (WORD)m_pText[c];
            Gdiplus::RectF box;
            g->MeasureDriverString(&ch, 1, &face, &box);
            Gdiplus::PointF at(origin.X + advance, origin.Y);
            combined.TransformPoints(&at, 1);
            g->DrawChars(&ch, 1, &face, &brush, &at, &combined);
            advance += box.Width;
        }
    }
}

void esSegCuttingLine::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0) return;
    if (HasText()) DrawSymbols(render, m);
    esDS_Single* style = esDimMarkStyle(render->GetStyleSheet(), m_wDimStyle);
    std::unique_ptr<eg_graphics::egPen> pen = esDimMarkPen(render, style);
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    const int N = m_nPts;
    int from = 0, to = N;
    if ((m_byOptions & ES_CUT_ARROWS) && N >= 5)
    {
        const WORD cap = style->m_wArrowInfo;
        const auto differ = [](POINT a, POINT b) { return a.x != b.x || a.y != b.y; };
        esScriber::DrawLine(render, pen.get(), pts[0], pts[1], differ(pts[0], pts[1]) ? cap : 0, 0, 200);
        esScriber::DrawLine(render, pen.get(), pts[N - 2], pts[N - 1], 0, differ(pts[N - 2], pts[N - 1]) ? cap : 0,
                            200);
        from = 2;
        to = N - 1;
    }
    pen->SetWidth(pen->GetWidth() * 2);
    std::vector<Gdiplus::Point> strokes = CutPoints(pts, from, to);
    if (strokes.empty()) return;
    eg_graphics::egPath path(strokes.data(), m_pTypes + from, (int)strokes.size());
    g->DrawPath(pen.get(), &path);
}

void esSegCuttingLine::LoadSymbols(elfPage* page, elfSubject* subject)
{
    esFont* font = m_pSheet ? m_pSheet->GetFont(m_wFont, 1.0f) : nullptr;
    if (!font || m_nVertex < 4) return;
    LOGFONTW lf{};
    font->GetLogFont(&lf, 1);
    subject->Add(page, new elfFont(&lf), 1);
    HDC hdc = ::CreateCompatibleDC(nullptr);
    if (!hdc) return;
    {
        eg_graphics::egGraphics g(hdc, 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
        eg_graphics::egFont face(&lf);
        std::vector<WORD> chars;
        std::vector<float> origins;
        for (const Gdiplus::PointF& origin : CutOrigins(m_pVertex, m_nVertex / 2, m_nTextDX, m_nTextDY))
        {
            float advance = 0;
            for (int c = 0; c < m_byTextLen; c++)
            {
                const WORD ch = (WORD)m_pText[c];
                Gdiplus::RectF box;
                g.MeasureDriverString(&ch, 1, &face, &box);
                Gdiplus::PointF at(origin.X + advance, origin.Y);
                m_matrix.TransformPoints(&at, 1);
                chars.push_back(ch);
                origins.push_back(at.X);
                origins.push_back(at.Y);
                advance += box.Width;
            }
        }
        if (!chars.empty())
        {
            auto* text = new elfFixedText(chars.data(), origins.data(), (int)chars.size());
            text->SetTextColor(font->m_crColor);
            subject->Add(page, text, 1);
        }
    }
    ::DeleteDC(hdc);
}

void esSegCuttingLine::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject || !m_pPts || m_nPts <= 0) return;
    if (HasText()) LoadSymbols(page, subject);
    esDS_Single* style = esDimMarkStyle(m_pSheet, m_wDimStyle);
    const int N = m_nPts;
    int from = 0, count = N;
    if ((m_byOptions & ES_CUT_ARROWS) && N >= 5)
    {
        if (style->LoadPen(page, subject, 1))
        {
            auto* shafts = new elfPathGeometry(1);
            esScriber::LoadLine(shafts, style->m_wLineWidth, m_pPts[0], m_pPts[1], style->m_wArrowInfo, 0, 200);
            esScriber::LoadLine(shafts, style->m_wLineWidth, m_pPts[N - 2], m_pPts[N - 1], 0, style->m_wArrowInfo,
                                200);
            subject->Add(page, shafts, 1);
        }
        from = 2;
        count = N - 3;
    }
    subject->Add(page, new elfPen(style->m_crLine, 2 * style->m_wLineWidth, 0), 1);
    auto* strokes = new elfPathGeometry(1);
    strokes->AddPathEx(m_pPts + from, m_pTypes + from, count, 0);
    subject->Add(page, strokes, 1);
}
