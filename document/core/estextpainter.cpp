/*
 * Glyphs and their positions wait in one pair of arrays that each drawing call reads and the next
 * run overwrites. The text model fills them, or AddGlyphByFace does so one character at a time,
 * and the caller keeps the count and passes it on. DrawGlyphs looks at the font's effect bits and
 * sends the run to the plain, layered or outlined form. The last two share DrawLayers, which
 * paints the offset passes first so that the run itself lies on top. DrawUnderDots puts its dots
 * into the same arrays, so the characters must be drawn before it is called.
 */
#include "document/core/estextpainter.h"

#include "document/core/esrender.h"
#include "document/core/eptext.h"
#include "document/style/esfont.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>
#include <cstring>
#include <vector>

using eg_graphics::egFont;
using eg_graphics::egGraphics;
using eg_graphics::egPath;
using eg_graphics::egPen;
using eg_graphics::egSolidBrush;

namespace
{
const int kInitialCapacity = 127;
// Includes the kOutlined bit (0x2000 is part of 0x60C0), so an outlined font does not count as
// plain.
const DWORD kAnyEffect = 0x60C0;
const DWORD kOutlined = 0x2000;

int PatternKind(FONT_PATTERN p)
{
    // The low four bits with their sign: 1 gives 1, 0xF gives -1.
    return (int)((int32_t)(p << 28) >> 28);
}

int PatternColourKind(FONT_PATTERN p)
{
    // Bits 4 to 7, signed as well: 0x320 has kind 0, colour kind 2 and distance 3.
    return (int)((int32_t)(p << 24) >> 28);
}

int PatternDistance(FONT_PATTERN p)
{
    // The arithmetic shift keeps the sign: 0xFFFFFE00 gives -2, a pass shifted up and to the left.
    return (int)((int32_t)p >> 8);
}

// The layer passes of a pattern list: each translates the run by its distance (accumulated)
// and draws it in the colour its kind asks for. The top entry, if any, is returned.
template <class Draw> const FONT_PATTERN* DrawLayers(esRender* render, egGraphics* g, esFont* font, Draw draw)
{
    const FONT_PATTERN* p = font->GetPatternInfo();
    if (!p) return nullptr;
    if (PatternKind(*p) != 0) return p;
    UINT state = g->Save();
    // The list carries no count. Only an entry of another kind than 0 ends the loop, so each list
    // must close with one.
    for (; PatternKind(*p) == 0; ++p)
    {
        const float d = (float)PatternDistance(*p);
        // The shifts add up: distances 3 and 2 draw the passes at 3 and 5.
        g->TranslateTransform(d, d);
        draw(render->CalcColor(font, PatternColourKind(*p)));
    }
    // Undoes the summed shift, so that the caller draws the run at its own place.
    g->Restore(state);
    return p;
}
} // namespace

esTextBuffer::esTextBuffer()
    : m_pGlyphs(new WORD[kInitialCapacity]()), m_pPositions(new Gdiplus::PointF[kInitialCapacity]),
      m_capacity(kInitialCapacity)
{
}

esTextBuffer::~esTextBuffer()
{
}

void esTextBuffer::Reserve(int n)
{
    if (n <= m_capacity) return;
    std::unique_ptr<WORD[]> glyphs(new WORD[(size_t)n]());
    std::unique_ptr<Gdiplus::PointF[]> positions(new Gdiplus::PointF[(size_t)n]);
    // Both new arrays exist before a member changes, so a failed allocation leaves the buffer as
    // it was.
    std::copy(m_pGlyphs.get(), m_pGlyphs.get() + m_capacity, glyphs.get());
    std::copy(m_pPositions.get(), m_pPositions.get() + m_capacity, positions.get());
    m_pGlyphs = std::move(glyphs);
    m_pPositions = std::move(positions);
    m_capacity = n;
}

void esTextBuffer::Assign(const WORD* glyphs, const Gdiplus::PointF* positions, int count)
{
    if (count <= 0) return;
    Reserve(count);
    std::copy(glyphs, glyphs + count, m_pGlyphs.get());
    std::copy(positions, positions + count, m_pPositions.get());
}

int esTextBuffer::BuildUnderDots(const WCHAR* text, const tag_ZABC* layout, const DWORD* classes, int last, int x0,
                                 int y)
{
    // last is an index, not a count: 0 means one character, -1 means none.
    if (last < 0) return 0;
    Reserve(last + 1);
    int n = 0;
    for (int j = 0; j <= last; j++)
    {
        const LONG width = layout[j].Width();
        if (text[j] <= 32 || text[j] == u'_' || width == 0) continue;
        // The low four bits must be 3 to 7; 8 to 15 fail through bit 8.
        if ((classes[j] & 0xF) < 3 || (classes[j] & 8)) continue;
        m_pGlyphs[n] = ES_GLYPH_EMPHASIS_DOT;
        // The half width is cut to a whole pixel: x0 100, x 20 and width 15 put the dot at 127.
        m_pPositions[n] = Gdiplus::PointF((float)(x0 + layout[j].x + width / 2), (float)y);
        n++;
    }
    return n;
}

esTextPainter::esTextPainter(esRender* render) : m_pRender(render)
{
}

esTextPainter::~esTextPainter()
{
}

void esTextPainter::DrawGlyphs(esFont* font, WORD fontIndex, int count)
{
    DrawGlyphs(font, fontIndex, count, -1);
}

void esTextPainter::DrawGlyphs(esFont* font, WORD fontIndex, int count, int hint)
{
    if (!m_pRender || count <= 0 || !font) return;
    // The hint reaches the plain form only; layered and outlined runs ignore it.
    if (!font->Is(kAnyEffect)) DrawPlain(font, fontIndex, count, hint);
    else if (font->Is(kOutlined)) DrawOutlined(font, fontIndex, count);
    else DrawLayered(font, fontIndex, count);
}

void esTextPainter::DrawPlain(esFont* font, WORD fontIndex, int count, int hint)
{
    LOGFONTW lf;
    font->GetLogFontEx(&lf, fontIndex);
    egFont ef(&lf);
    egSolidBrush brush(Gdiplus::Color(m_pRender->GetFontColor(font)));
    egGraphics* g = m_pRender->GetGraphics(0);
    if (!g) return;
    if (hint >= 0)
        g->DrawCharsWithHint(m_pGlyphs.get(), count, &ef, &brush, m_pPositions.get(), font->GetMatrix(),
                             (Gdiplus::TextRenderingHint)hint);
    else
        g->DrawChars(m_pGlyphs.get(), count, &ef, &brush, m_pPositions.get(), font->GetMatrix());
}

void esTextPainter::DrawLayered(esFont* font, WORD fontIndex, int count)
{
    LOGFONTW lf;
    font->GetLogFontEx(&lf, fontIndex);
    egFont ef(&lf);
    const Gdiplus::Matrix* matrix = font->GetMatrix();
    egGraphics* g = m_pRender->GetGraphics(3);
    if (!g) return;
    egSolidBrush brush(Gdiplus::Color(0));
    // The returned top entry is not needed here, as it only describes the stroke of an outlined
    // run.
    DrawLayers(m_pRender, g, font, [&](DWORD colour) {
        brush.SetColor(colour);
        g->DrawChars(m_pGlyphs.get(), count, &ef, &brush, m_pPositions.get(), matrix);
    });
    brush.SetColor(m_pRender->GetFontColor(font));
    g->DrawChars(m_pGlyphs.get(), count, &ef, &brush, m_pPositions.get(), matrix);
}

void esTextPainter::DrawOutlined(esFont* font, WORD fontIndex, int count)
{
    LOGFONTW lf;
    font->GetLogFontEx(&lf, fontIndex);
    egPath path;
    if (!MakeGlyphPath(&path, lf, count)) return;
    // With winding fill, contours that overlap in the same direction stay filled where they cross.
    path.SetFillMode(Gdiplus::FillModeWinding);
    egGraphics* g = m_pRender->GetGraphics(3);
    if (!g) return;
    egSolidBrush brush(Gdiplus::Color(0));
    const FONT_PATTERN* top = DrawLayers(m_pRender, g, font, [&](DWORD colour) {
        brush.SetColor(colour);
        g->FillPath(&brush, &path);
    });
    const DWORD fontColour = m_pRender->GetFontColor(font);
    const DWORD white = m_pRender->MakeBrushColor(0xFFFFFFFF, 255);
    // A top entry of kind 1 gives a white body with an outline in the font's colour; otherwise the
    // colours are the other way round. Without a top entry the stroke is 1 wide.
    const bool hollow = top && PatternKind(*top) == 1;
    const float width = top ? (float)PatternDistance(*top) : 1.0f;
    brush.SetColor(hollow ? white : fontColour);
    g->FillPath(&brush, &path);
    // Stroked after the fill, because the pen lies half inside the contour and the fill would
    // cover that half.
    egPen pen(hollow ? fontColour : white, width);
    g->DrawPath(&pen, &path);
}

int esTextPainter::MakeGlyphPath(egPath* path, const LOGFONTW& lf, int count)
{
    HDC dc = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    if (!dc) return 0;
    HFONT font = ::CreateFontIndirectW(&lf);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::BeginPath(dc);
    // The buffered positions are baseline origins, so TextOutW has to take them as such.
    UINT oldAlign = ::SetTextAlign(dc, TA_BASELINE);
    // In opaque mode GDI would add the character's background box to the path.
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < count; i++)
    {
        // The buffered value is used as a character code, and its position is cut to whole pixels
        // (10.9 becomes 10).
        const WCHAR ch = (WCHAR)m_pGlyphs[i];
        ::TextOutW(dc, (int)m_pPositions[i].X, (int)m_pPositions[i].Y, &ch, 1);
    }
    ::SetTextAlign(dc, oldAlign);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    ::EndPath(dc);
    // With size 0, GetPath returns the number of points, or -1 on failure.
    const int n = ::GetPath(dc, nullptr, nullptr, 0);
    if (n <= 0)
    {
        ::DeleteDC(dc);
        return 0;
    }
    std::vector<POINT> pts((size_t)n);
    std::vector<BYTE> types((size_t)n);
    ::GetPath(dc, pts.data(), types.data(), n);
    ::DeleteDC(dc);
    std::vector<Gdiplus::Point> points((size_t)n);
    std::vector<BYTE> kinds((size_t)n);
    for (int i = 0; i < n; i++)
    {
        points[(size_t)i] = Gdiplus::Point(pts[(size_t)i].x, pts[(size_t)i].y);
        const BYTE t = types[(size_t)i];
        // GDI marks the end of a figure with bit 1, GDI+ with 0x80: a closing PT_LINETO (3)
        // becomes 0x81.
        const BYTE close = (t & PT_CLOSEFIGURE) ? 0x80 : 0;
        if (i == 0) kinds[0] = 0;
        else if ((t & ~PT_CLOSEFIGURE) == PT_LINETO) kinds[(size_t)i] = (BYTE)(1 | close);
        else if ((t & ~PT_CLOSEFIGURE) == PT_BEZIERTO) kinds[(size_t)i] = (BYTE)(3 | close);
        else kinds[(size_t)i] = 0;
    }
    path->AddPathLines(points.data(), kinds.data(), n);
    path->CloseAllFigures();
    return 1;
}

void esTextPainter::DrawUnderDots(const WCHAR* text, const tag_ZABC* layout, const DWORD* classes, int last,
                                  esFont* font, int x0, int y)
{
    if (!m_pRender || !font) return;
    const DWORD colour = m_pRender->MakeSolidColor(0xFF01, 255);
    if (!colour) return;
    const int n = BuildUnderDots(text, layout, classes, last, x0, y + font->GetUnderOffY(1));
    if (n <= 0) return;
    // The first face of the font list, whatever the format's own face.
    LOGFONTW lf;
    font->GetLogFontEx(&lf, 0);
    // Upright and at the face's natural width, whatever the format asks for, so the dots keep
    // their shape.
    lf.lfItalic = 0;
    lf.lfWidth = 0;
    egFont ef(&lf);
    egSolidBrush brush{Gdiplus::Color(colour)};
    egGraphics* g = m_pRender->GetGraphics(2);
    if (!g) return;
    g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    g->DrawDriverString(m_pGlyphs.get(), n, &ef, &brush, m_pPositions.get(), nullptr);
}

void esTextPainter::DrawAnchorMark(WCHAR mark, esFont* font, const tag_ZABC& place, int x0, int y)
{
    if (!m_pRender || !m_pRender->IsTextMode() || !font) return;
    DWORD colour;
    switch (mark)
    {
    case 4:
        if (!m_pRender->IsShow(0x20000000)) return;
        colour = 0x5F507090;
        break;
    case 5:
        if (!m_pRender->IsShow(0x10000000)) return;
        colour = 0x7F00AFFF;
        break;
    case 6:
        if (!m_pRender->IsShow(0x10000000)) return;
        colour = 0x7FFF3F00;
        break;
    default: return;
    }
    const int h = font->GetFontHeight();
    const bool up = mark != 4;
    // The sign of d turns the triangle. With h 20, mark 4 gets d 4 and points down from y - 24 to
    // y - 16; marks 5 and 6 get d -4, with the tip at the baseline y and the base at y + 8.
    const float d = up ? -(float)(h / 5) : (float)(h / 5);
    const float cx = (float)(x0 + place.x);
    const float cy = up ? (float)(y + h / 5) : (float)(y - h);
    const Gdiplus::PointF tri[3] = {Gdiplus::PointF(cx - d, cy - d), Gdiplus::PointF(cx + d, cy - d),
                                    Gdiplus::PointF(cx, cy + d)};
    egGraphics* g = m_pRender->GetGraphics(3);
    if (!g) return;
    egSolidBrush brush{Gdiplus::Color(colour)};
    g->FillPolygon(&brush, tri, 3);
}

void esTextPainter::AddGlyphByFace(esFont* font, WCHAR c, const Gdiplus::PointF& at, WORD& face, int& count)
{
    const WORD id = font->GetFontID(c);
    // On an empty run face is not read, so its first value does not matter. Only a change of face
    // draws here; the caller draws what is left after its last character.
    if (count && id != face)
    {
        DrawGlyphs(font, face, count);
        count = 0;
    }
    face = id;
    // Nothing here grows the arrays: the caller reserves room for the longest run first.
    m_pGlyphs[count] = c;
    m_pPositions[count] = at;
    count++;
}
