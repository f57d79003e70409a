// Texts drawn as glyph outlines: the outlines the text loader captured from GDI paths, filled and
// outlined like shapes in the play path, with the font pattern's layers under them.
#include "document/scene/elfscene.h"

#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dstate.h"
#include "document/player/direct2d/d2dvalues.h"
#include "document/player/direct2d/dwfont.h"
#include "document/scene/elfpathbuild.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfrenderframe.h"
#include "graphics/render/egresource.h"

#include <cmath>
#include <vector>

namespace
{
// Four bits of a pattern entry from the shift as a signed value.
int ElfPatternNibble(FONT_PATTERN entry, int shift)
{
    // Values 8 to 15 become -8 to -1: a nibble of 0xF reads as -1, while 7 stays 7.
    const int nibble = (int)((entry >> shift) & 0x0F);
    return nibble >= 8 ? nibble - 16 : nibble;
}

// One glyph's figures into the sink; every figure is closed.
void ElfPlayGlyph(elfSink& sink, const GLYPH_PATH& glyph)
{
    // The shorter of the two arrays caps the count, so a glyph with fewer points or types than it
    // claims is never read past their end.
    const int n = std::min(glyph.count, (int)std::min(glyph.points.size(), glyph.types.size()));
    for (int i = 0; i < n; i++)
    {
        const elfPointF p{glyph.points[i].X, glyph.points[i].Y};
        switch (glyph.types[i] & 0x7F)
        {
        case 0:
            // A start point closes the figure before it. The first point has none to close, and
            // LoadFromDC gives it type 0 so that lines and curves find a figure begun.
            if (i > 0) sink.EndFigure(1);
            sink.BeginFigure(p);
            break;
        case 3:
            // A Bézier needs its three points; a cut one ends the glyph.
            if (i + 2 >= n) i = n;
            else
            {
                const elfPointF three[3] = {p, {glyph.points[i + 1].X, glyph.points[i + 1].Y},
                                            {glyph.points[i + 2].X, glyph.points[i + 2].Y}};
                sink.AddBezier(three);
                // With the loop's own step this passes all three points: a curve at 4 uses 4, 5
                // and 6, and the next point read is 7.
                i += 2;
            }
            break;
        default: sink.AddLine(p); break;
        }
    }
    if (n > 0) sink.EndFigure(1);
}

// A path geometry of the glyphs [first, last) on the target's factory, or null.
ID2D1PathGeometry* ElfGlyphGeometry(D2DRenderTarget* target, const GLYPH_PATH* glyphs, int first, int last)
{
    return ElfBuildPath(target, [&](ID2D1GeometrySink* sink) {
        elfSink play(sink, D2D1_FILL_MODE_ALTERNATE, nullptr);
        for (int i = first; i < last; i++) ElfPlayGlyph(play, glyphs[i]);
        return true;
    });
}

// The pattern's layers filled under the outlines, each moved further than the one before, then
// by the end entry the letters filled and outlined (hollow letters swap the text colour and
// white). The brush is recoloured for every fill.
void ElfFillOutlines(D2DRenderTarget* target, ID2D1Geometry* geometry, D2DSolidBrush& brush,
                     const FONT_PATTERN* pattern, DWORD colour, DWORD opacity)
{
    ID2D1RenderTarget* native = target->GetRenderTarget();
    if (!native) return;
    auto fill = [&](DWORD argb) {
        brush.SetColor(D2DColorF(elfScaleAlpha(argb, opacity)));
        native->FillGeometry(geometry, brush.GetBrush(), nullptr);
    };
    // Counts the layers drawn and then serves as the index of the end entry.
    int end = 0;
    if ((pattern[0] & 0x0F) == 0)
    {
        D2DState state;
        target->Save(state);
        for (; end < 3 && (pattern[end] & 0x0F) == 0; end++)
        {
            // The moves add up because the state is restored only after the loop. An entry 0x0210
            // is a layer (low nibble 0) with colour type 1 and offset 2; if 0x0300 follows, its
            // layer lies at 2 + 3 = 5.
            const float offset = (float)((int)pattern[end] >> 8);
            target->Translate(offset, offset, 0);
            fill(elfPage::CalcColor(colour, ElfPatternNibble(pattern[end], 4)));
        }
        target->Restore(state);
    }
    // Three layers leave no room for an end entry, so 3 stands in: not hollow, and an outline
    // width of 3 >> 8 = 0. An end entry of 0x0201 gives hollow letters with an outline 2 wide.
    const FONT_PATTERN last = end < 3 ? pattern[end] : 3;
    const bool hollow = ElfPatternNibble(last, 0) == 1;
    fill(hollow ? 0xFFFFFFFF : colour);
    brush.SetColor(D2DColorF(elfScaleAlpha(hollow ? colour : 0xFFFFFFFF, opacity)));
    native->DrawGeometry(geometry, brush.GetBrush(), (float)((int)last >> 8), nullptr);
}
} // namespace

// Reads the path held by the device context: the first GetPath call asks only for the number of
// points, the second fetches them. An empty path or an error returns 0 before any member is
// changed.
int GLYPH_PATH::LoadFromDC(HDC hdc)
{
    const int n = ::GetPath(hdc, nullptr, nullptr, 0);
    if (n <= 0) return 0;
    std::vector<POINT> pts((size_t)n);
    std::vector<BYTE> gdiTypes((size_t)n);
    if (::GetPath(hdc, pts.data(), gdiTypes.data(), n) != n) return 0;
    points.resize((size_t)n);
    types.resize((size_t)n);
    for (int i = 0; i < n; i++)
    {
        points[i] = Gdiplus::PointF((float)pts[i].x, (float)pts[i].y);
        // The mask drops PT_CLOSEFIGURE, leaving the kind alone; PT_MOVETO falls through to type
        // 0.
        const BYTE kind = gdiTypes[i] & 0x06;
        BYTE type = i == 0 ? 0 : kind == PT_LINETO ? 1 : kind == PT_BEZIERTO ? 3 : 0;
        // The close flag moves to the high bit, which readers mask off to get the type: a closing
        // PT_LINETO (2 | 1) is stored as 0x81.
        if (i > 0 && type != 0 && (gdiTypes[i] & PT_CLOSEFIGURE)) type |= 0x80;
        types[i] = type;
    }
    count = n;
    // Bézier control points count too, so the box holds the whole curve but can be larger than it.
    LONG left = pts[0].x, top = pts[0].y, right = pts[0].x, bottom = pts[0].y;
    for (const POINT& p : pts)
    {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    bounds.SetRect(left, top, right, bottom);
    return 1;
}

// Takes over the glyph array. A null array forces the count to 0, on which the drawing methods
// return early.
elfGlyphText::elfGlyphText(GLYPH_PATH* glyphs, WORD count, const FONT_PATTERN* pattern)
    : elfBaseText(234), m_nCount(glyphs ? count : 0), m_pGlyphs(glyphs)
{
    // Copying stops after the end entry, so a pattern that ends early needs no further entries
    // behind it.
    for (int i = 0; pattern && i < 3; i++)
    {
        m_pattern[i] = pattern[i];
        if (pattern[i] & 0x0F) break;
    }
    bool first = true;
    for (int i = 0; i < m_nCount; i++)
    {
        // Glyphs without points are left out, so their bounds cannot stretch the text's box.
        if (m_pGlyphs[i].count <= 0) continue;
        if (first) m_bounds = m_pGlyphs[i].bounds;
        else m_bounds.Union(m_pGlyphs[i].bounds);
        first = false;
    }
}

elfGlyphText::~elfGlyphText()
{
    ReleaseGlyphGeometries();
    if (m_pGeometry) m_pGeometry->Release();
}

void elfGlyphText::ReleaseGlyphGeometries()
{
    // The flag is set by the batched show before it makes any geometry; while it is clear there is
    // nothing to release. The slots are emptied but kept, ready to be filled again.
    if (!m_bDeviceInUse) return;
    for (ID2D1PathGeometry*& g : m_glyphGeometries)
        if (g)
        {
            g->Release();
            g = nullptr;
        }
    m_bDeviceInUse = 0;
}

void elfGlyphText::BatchRender(elfRenderFrame* frame, elfPPage* page, D2DRenderTarget* target, D2D_SOURCES*,
                               DWORD opacity, DWORD replacement)
{
    if (!frame || !opacity || m_nCount == 0 || !D2DRenderTarget::IsValid(target)) return;
    D2DSolidBrush* brush = target->GetSolideBrush();
    if (!brush || !brush->IsValid(target)) return;
    m_bDeviceInUse = 1;
    // Geometries from earlier frames stay in their slots and are reused.
    if (m_glyphGeometries.size() != (size_t)m_nCount) m_glyphGeometries.assign((size_t)m_nCount, nullptr);
    const DWORD colour = page ? page->toARGB(m_crText) : 0;
    for (int i = 0; i < m_nCount; i++)
    {
        const RECT box = m_pGlyphs[i].bounds;
        if (!frame->BeginBatchedShow(&box)) continue;
        // Fresh copies for each glyph, so what GetColorInfo does to one does not carry over to the
        // next.
        DWORD shown = opacity, e = replacement;
        if (frame->GetColorInfo(shown, e) && m_pGlyphs[i].count >= 2)
        {
            ID2D1PathGeometry*& own = m_glyphGeometries[(size_t)i];
            if (!own) own = ElfGlyphGeometry(target, m_pGlyphs.get(), i, i + 1);
            if (own) ElfFillOutlines(target, own, *brush, m_pattern, colour, shown);
        }
        // Every show that began is ended, even when its glyph was not drawn.
        frame->EndShow();
    }
}

// Tests the box around all glyphs, so gaps between letters count as hits. Right and bottom edges
// are outside: from 10 to 20, 19 hits and 20 misses.
void elfGlyphText::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD)
{
    const POINT p = tag.GetPoint(m);
    if (p.x >= m_bounds.left && p.x < m_bounds.right && p.y >= m_bounds.top && p.y < m_bounds.bottom)
        tag.SetItem(this, 0);
}

void elfTextLine::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD)
{
    const POINT p = tag.GetPoint(m);
    if (p.x >= m_rect.left && p.x < m_rect.right && p.y >= m_rect.top && p.y < m_rect.bottom) tag.SetItem(this, 0);
}

void elfString::HitTest(ELFHITTAG& tag, const D2DMatrix& m, DWORD, DWORD)
{
    // The layout is made by the first Direct2D draw; until then the string cannot be hit.
    if (!m_pLayout) return;
    // The pointer in the string's coordinates, then relative to the layout's top left.
    const POINT p = tag.GetPoint(m);
    const D2D_POINT_2F local{(float)p.x - m_origin.x, (float)p.y - m_origin.y};
    if (m_pLayout->HitTestPoint(local)) tag.SetItem(this, 0);
}

void elfGlyphText::Render(elfPPage* page, D2DRenderTarget* target, D2D_SOURCES*, DWORD opacity, DWORD)
{
    // The whole text draws from its own geometry: the batched show's are let go.
    ReleaseGlyphGeometries();
    if (!D2DRenderTarget::IsValid(target) || !opacity || m_nCount == 0) return;
    // Made once and kept until the destructor; if making it fails, the next draw tries again.
    if (!m_pGeometry) m_pGeometry = ElfGlyphGeometry(target, m_pGlyphs.get(), 0, m_nCount);
    if (!m_pGeometry) return;
    const DWORD colour = page ? page->toARGB(m_crText) : 0;
    D2DSolidBrush brush;
    // The colour goes in unscaled because ElfFillOutlines sets the brush anew, with the opacity,
    // before each use.
    if (!brush.Create(target, D2DColorF(colour))) return;
    ElfFillOutlines(target, m_pGeometry, brush, m_pattern, colour, opacity);
}
