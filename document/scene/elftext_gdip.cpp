// The scene's texts in the GDI+ path (editing and export): placed characters drawn with the
// driver-string call at their origins, laid-out strings in their rectangles, glyph outlines as
// paths; and their batched shows, part by part, with the brush, pen and paths made once.
#include "document/scene/elfscene.h"

#include "document/core/espainter.h"
#include "document/scene/elfcharshow.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfrenderframe.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

#include <algorithm>
#include <vector>

namespace
{
// The graphics with anti-aliased text, or null.
eg_graphics::egGraphics* ElfTextGraphics(esPainter* painter)
{
    eg_graphics::egGraphics* g = painter ? painter->GetGraphics(2) : nullptr;
    if (g) g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    return g;
}

// The text's own transform as a GDI+ matrix (into held), or null.
const Gdiplus::Matrix* ElfGdipMatrix(const float* m, Gdiplus::Matrix& held)
{
    if (!m) return nullptr;
    held.SetElements(m[0], m[1], m[2], m[3], m[4], m[5]);
    return &held;
}

// Four bits of a pattern entry from the shift as a signed value.
int ElfInkNibble(FONT_PATTERN entry, int shift)
{
    const int nibble = (int)((entry >> shift) & 0x0F);
    return nibble >= 8 ? nibble - 16 : nibble;
}

// The number of layers before the pattern's end entry (at most three).
int ElfLayerCount(const FONT_PATTERN* pattern)
{
    int n = 0;
    while (n < 3 && (pattern[n] & 0x0F) == 0) n++;
    return n;
}

// The points of a text's origins as GDI+ points (count pairs); empty when they are missing.
std::vector<Gdiplus::PointF> ElfGdipPoints(const std::vector<float>& xy, size_t count)
{
    std::vector<Gdiplus::PointF> points;
    if (count == 0 || xy.size() < 2 * count) return points;
    points.reserve(count);
    for (size_t i = 0; i < count; i++) points.emplace_back(xy[2 * i], xy[2 * i + 1]);
    return points;
}

// The characters in the colour; nothing transparent.
void ElfDrawDriver(eg_graphics::egGraphics* g, const WORD* chars, int count, eg_graphics::egFont* font,
                   elfTextInk& ink, DWORD argb, const Gdiplus::PointF* at, const Gdiplus::Matrix* matrix)
{
    if (!(argb >> 24) || count <= 0) return;
    g->DrawDriverString(chars, count, font, ink.Brush(argb), at, matrix);
}

// The pattern's layers, each moved further than the one before inside one saved state:
// draw(argb) draws one layer in its colour scaled by the opacity. The count of layers.
template <class Draw>
int ElfDrawLayers(eg_graphics::egGraphics* g, const FONT_PATTERN* pattern, DWORD colour, DWORD opacity, Draw&& draw)
{
    const int layers = ElfLayerCount(pattern);
    if (layers)
    {
        const UINT state = g->Save();
        for (int k = 0; k < layers; k++)
        {
            const float offset = (float)((int)pattern[k] >> 8);
            g->TranslateTransform(offset, offset);
            draw(elfScaleAlpha(elfPage::CalcColor(colour, ElfInkNibble(pattern[k], 4)), opacity));
        }
        g->Restore(state);
    }
    return layers;
}

// A text line's characters: the pattern's layers, then the text in place. Every colour is
// scaled by the opacity.
void ElfDrawLine(eg_graphics::egGraphics* g, const WORD* chars, int count, const Gdiplus::PointF* at,
                 eg_graphics::egFont* font, elfTextInk& ink, const FONT_PATTERN* pattern, DWORD colour,
                 DWORD opacity, const Gdiplus::Matrix* matrix)
{
    ElfDrawLayers(g, pattern, colour, opacity,
                  [&](DWORD argb) { ElfDrawDriver(g, chars, count, font, ink, argb, at, matrix); });
    ElfDrawDriver(g, chars, count, font, ink, elfScaleAlpha(colour, opacity), at, matrix);
}

// An outline path with the pattern: layers filled, moved, inside a saved state; then by the end
// entry the letters filled and outlined (hollow letters swap the text colour and white).
void ElfDrawOutlines(eg_graphics::egGraphics* g, eg_graphics::egPath* path, elfTextInk& ink,
                     const FONT_PATTERN* pattern, DWORD colour, DWORD opacity)
{
    const int layers =
        ElfDrawLayers(g, pattern, colour, opacity, [&](DWORD argb) { g->FillPath(ink.Brush(argb), path); });
    const FONT_PATTERN last = layers < 3 ? pattern[layers] : 3;
    const bool hollow = ElfInkNibble(last, 0) == 1;
    const DWORD fill = elfScaleAlpha(hollow ? 0xFFFFFFFF : colour, opacity);
    const DWORD outline = elfScaleAlpha(hollow ? colour : 0xFFFFFFFF, opacity);
    g->FillPath(ink.Brush(fill), path);
    g->DrawPath(ink.Pen(outline, (float)((int)last >> 8)), path);
}

// A glyph's figures added to the path. The close bits are dropped (the float form stops at a
// type it does not know): every figure is closed afterwards anyway.
void ElfAddGlyph(eg_graphics::egPath& path, const GLYPH_PATH& glyph)
{
    const int n = std::min(glyph.count, (int)std::min(glyph.points.size(), glyph.types.size()));
    if (n <= 0) return;
    std::vector<BYTE> types(glyph.types.begin(), glyph.types.begin() + n);
    for (BYTE& t : types) t &= 0x7F;
    path.AddPathLines(glyph.points.data(), types.data(), n);
}
} // namespace

// ---------------------------------------------------------------- ink

elfTextInk::elfTextInk() = default;
elfTextInk::~elfTextInk() = default;

eg_graphics::egSolidBrush* elfTextInk::Brush(DWORD argb)
{
    if (!m_pBrush) m_pBrush = std::make_unique<eg_graphics::egSolidBrush>(Gdiplus::Color(argb));
    else m_pBrush->SetColor(argb);
    return m_pBrush.get();
}

eg_graphics::egPen* elfTextInk::Pen(DWORD argb, float width)
{
    if (!m_pPen) m_pPen = std::make_unique<eg_graphics::egPen>(argb, width);
    else
    {
        m_pPen->SetColor(Gdiplus::Color(argb));
        m_pPen->SetWidth(width);
    }
    return m_pPen.get();
}

// ---------------------------------------------------------------- placed texts

eg_graphics::egFont* elfFixedText::GdipFont(GDIP_SOURCES* sources)
{
    if (!m_pSheetFont) return sources ? sources->pFont : nullptr;
    if (!m_pGdipFont) m_pGdipFont = std::make_unique<eg_graphics::egFont>(&m_pSheetFont->GetLogFont());
    return m_pGdipFont.get();
}

void elfFixedText::Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources, DWORD opacity, DWORD)
{
    eg_graphics::egFont* font = GdipFont(sources);
    if (!font || !opacity || !painter) return;
    const std::vector<Gdiplus::PointF> at = ElfGdipPoints(m_origins, m_chars.size());
    if (at.empty()) return;
    eg_graphics::egGraphics* g = ElfTextGraphics(painter);
    if (!g) return;
    Gdiplus::Matrix held;
    const Gdiplus::Matrix* matrix = ElfGdipMatrix(GetMatrix(), held);
    const DWORD argb = elfScaleAlpha(page ? page->toARGB(m_crText) : 0, opacity);
    if (!m_pClip)
    {
        ElfDrawDriver(g, m_chars.data(), (int)m_chars.size(), font, m_ink, argb, at.data(), matrix);
        return;
    }
    const UINT state = g->Save();
    g->SetClip(Gdiplus::RectF(m_pClip->left, m_pClip->top, m_pClip->right - m_pClip->left,
                              m_pClip->bottom - m_pClip->top));
    ElfDrawDriver(g, m_chars.data(), (int)m_chars.size(), font, m_ink, argb, at.data(), matrix);
    g->Restore(state);
}

void elfFixedText::BatchRender(elfPainterFrame* frame, elfPage* page, esPainter* painter, GDIP_SOURCES* sources,
                               DWORD opacity, DWORD replacement)
{
    eg_graphics::egFont* font = GdipFont(sources);
    const size_t n = m_chars.size();
    if (!frame || !font || !opacity || !painter || !n || m_origins.size() < 2 * n) return;
    eg_graphics::egGraphics* measure = ElfTextGraphics(painter);
    if (!measure) return;
    const int a = (int)font->GetHeight(measure) / 4;
    const LONG top = (LONG)m_origins[1] - 3 * a, bottom = (LONG)m_origins[2 * n - 1] + a;
    const DWORD base = elfScaleAlpha(page ? page->toARGB(m_crText) : 0, opacity);
    Gdiplus::Matrix held;
    const Gdiplus::Matrix* matrix = ElfGdipMatrix(GetMatrix(), held);
    ElfShowEachChar(frame, m_origins, n, top, bottom, (LONG)m_origins[2 * n - 2] + 3 * a, opacity, replacement,
                    [&](size_t i, float x, float y, DWORD shown) {
                        // The graphics is asked for after the part's show went on (it may have been remade).
                        eg_graphics::egGraphics* g = ElfTextGraphics(painter);
                        const DWORD argb = elfScaleAlpha(base, shown);
                        if (!g || !(argb >> 24)) return;
                        const Gdiplus::PointF at(x, y);
                        // The clip holds during the show as it does when the text is drawn whole.
                        const UINT state = m_pClip ? g->Save() : 0;
                        if (m_pClip)
                            g->SetClip(Gdiplus::RectF(m_pClip->left, m_pClip->top, m_pClip->right - m_pClip->left,
                                                      m_pClip->bottom - m_pClip->top));
                        g->DrawChars(&m_chars[i], 1, font, m_ink.Brush(argb), &at, matrix);
                        if (m_pClip) g->Restore(state);
                    });
}

void elfTextLine::Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources, DWORD opacity, DWORD)
{
    if (!sources || !sources->pFont || !opacity || !painter) return;
    const std::vector<Gdiplus::PointF> at = ElfGdipPoints(m_origins, m_glyphs.size());
    if (at.empty()) return;
    eg_graphics::egGraphics* g = ElfTextGraphics(painter);
    if (!g) return;
    Gdiplus::Matrix held;
    ElfDrawLine(g, m_glyphs.data(), (int)m_glyphs.size(), at.data(), sources->pFont, m_ink, m_pattern,
                page ? page->toARGB(m_crText) : 0, opacity, ElfGdipMatrix(GetMatrix(), held));
}

void elfTextLine::BatchRender(elfPainterFrame* frame, elfPage* page, esPainter* painter, GDIP_SOURCES* sources,
                              DWORD opacity, DWORD replacement)
{
    const size_t n = m_glyphs.size();
    if (!frame || !sources || !sources->pFont || !opacity || !painter || !n || m_origins.size() < 2 * n) return;
    // The colours start from the text's already scaled by the call's opacity.
    const DWORD colour = elfScaleAlpha(page ? page->toARGB(m_crText) : 0, opacity);
    Gdiplus::Matrix held;
    const Gdiplus::Matrix* matrix = ElfGdipMatrix(GetMatrix(), held);
    ElfShowEachChar(frame, m_origins, n, m_rect.top, m_rect.bottom, m_rect.right, opacity, replacement,
                    [&](size_t i, float x, float y, DWORD shown) {
                        eg_graphics::egGraphics* g = ElfTextGraphics(painter);
                        const Gdiplus::PointF at(x, y);
                        if (g)
                            ElfDrawLine(g, &m_glyphs[i], 1, &at, sources->pFont, m_ink, m_pattern, colour, shown,
                                        matrix);
                    });
}

// ---------------------------------------------------------------- strings

void elfString::Render(elfPage* page, esPainter* painter, GDIP_SOURCES* sources, DWORD opacity, DWORD)
{
    eg_graphics::egFont* font = sources ? sources->pFont : nullptr;
    if (!painter || !font || !opacity) return;
    // The colour is read from the whole record at every draw: one set after the text counts.
    const Content c = Read();
    if (!c.ok || c.text.empty()) return;
    const DWORD argb = elfScaleAlpha(page ? page->toARGB(c.colour) : 0, opacity);
    if (!(argb >> 24)) return;
    eg_graphics::egGraphics* g = ElfTextGraphics(painter);
    if (!g) return;
    auto placement = [](int bits) {
        return bits == 0 ? Gdiplus::StringAlignmentNear
                         : bits == 1 ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentFar;
    };
    Gdiplus::StringFormat format;
    format.SetAlignment(placement(c.alignment & 0x03));
    format.SetLineAlignment(placement((c.alignment >> 4) & 0x03));
    const Gdiplus::RectF box(c.rect.left, c.rect.top + font->GetSize() / 10, c.rect.right - c.rect.left,
                             c.rect.bottom - c.rect.top);
    g->DrawString(reinterpret_cast<const WCHAR*>(c.text.data()), (int)c.text.size(), font, box, &format,
                  m_ink.Brush(argb));
}

// ---------------------------------------------------------------- glyph outlines

void elfGlyphText::Render(elfPage* page, esPainter* painter, GDIP_SOURCES*, DWORD opacity, DWORD)
{
    ReleaseGlyphGeometries();
    if (!painter || !opacity || m_nCount == 0) return;
    if (!m_pPath)
    {
        auto path = std::make_unique<eg_graphics::egPath>();
        for (int i = 0; i < m_nCount; i++) ElfAddGlyph(*path, m_pGlyphs[i]);
        path->CloseAllFigures();
        path->SetFillMode(Gdiplus::FillModeWinding);
        m_pPath = std::move(path);
    }
    eg_graphics::egGraphics* g = ElfTextGraphics(painter);
    if (!g) return;
    ElfDrawOutlines(g, m_pPath.get(), m_ink, m_pattern, page ? page->toARGB(m_crText) : 0, opacity);
}

void elfGlyphText::BatchRender(elfPainterFrame* frame, elfPage* page, esPainter* painter, GDIP_SOURCES*,
                               DWORD opacity, DWORD replacement)
{
    ReleaseGlyphGeometries();
    if (!frame || !painter || !opacity || m_nCount == 0) return;
    if (m_glyphPaths.empty())
    {
        m_glyphPaths.resize((size_t)m_nCount);
        for (int i = 0; i < m_nCount; i++)
        {
            if (m_pGlyphs[i].count < 2) continue;
            m_glyphPaths[i] = std::make_unique<eg_graphics::egPath>();
            ElfAddGlyph(*m_glyphPaths[i], m_pGlyphs[i]);
            m_glyphPaths[i]->CloseAllFigures();
            m_glyphPaths[i]->SetFillMode(Gdiplus::FillModeWinding);
        }
    }
    const DWORD colour = page ? page->toARGB(m_crText) : 0;
    for (int i = 0; i < m_nCount; i++)
    {
        const RECT box = m_pGlyphs[i].bounds;
        if (!frame->BeginBatchedShow(&box)) continue;
        DWORD shown = opacity, e = replacement;
        eg_graphics::egGraphics* g =
            frame->GetColorInfo(shown, e) && m_glyphPaths[i] ? ElfTextGraphics(painter) : nullptr;
        if (g) ElfDrawOutlines(g, m_glyphPaths[i].get(), m_ink, m_pattern, colour, shown);
        frame->EndShow();
    }
}
