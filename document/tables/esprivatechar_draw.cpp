// A private character's layout, its ring glyphs' bond lines, drawing and the play scene's form.
#include <cstring>
#include <memory>
#include <vector>

#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"

namespace
{
const WCHAR kRingFirst = 0xF071, kRingLast = 0xF079, kRingLastUpright = 0xF074;
const float kRingScale = 2.2f;
const WCHAR kPrivateFace[] = u"RI Zadez";

// Rings are the characters that get the enlarged glyph, the bond lines and the vertical shift;
// ResetObjSize, Draw and Load all branch on this test.
bool IsRing(WCHAR c)
{
    return c >= kRingFirst && c <= kRingLast;
}

// The cast truncates towards zero, for negative values too: Part(25, 0.3) is 7, not 8.
int Part(int v, double factor)
{
    return (int)(v * factor);
}

// The format's logical font in the symbol face; a ring's enlarged, upright and not underlined.
LOGFONTW PrivateLogFont(esFont* font, bool ring)
{
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, 0xFFFF);
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    // The size includes the terminating zero; nine characters fit the 32 of lfFaceName.
    std::memcpy(lf.lfFaceName, kPrivateFace, sizeof kPrivateFace);
    // The text face's script would pick another face for the private codes.
    lf.lfCharSet = DEFAULT_CHARSET;
    if (ring)
    {
        lf.lfItalic = 0;
        lf.lfUnderline = 0;
        lf.lfHeight = Part(lf.lfHeight, kRingScale);
    }
    return lf;
}

struct RingLine
{
    int bit;
    POINT from, to;
};
} // namespace

// Measures a ring and builds one line per set bond bit of the object's style. F is changed (ids
// cleared, scaled), so pass a private copy. The object's ascent and descent and metrics[1], the
// width, are set even when no bond is set and the result is null. The returned array belongs to
// the caller, and *count is added to, so it must start at 0.
POINT* esPrivateChar::MakeDecorLines(eg_gui::GDC* dc, esFont* F, esCharEx* object, WCHAR c, int* glyphX, int* metrics,
                                     int* count)
{
    if (!F || !object || !glyphX || !metrics || !count) return nullptr;
    const int fh = F->GetFontHeight();
    F->m_wFontID = F->m_wRefFont1 = F->m_wRefFont2 = 0;
    F->m_dwFlags &= 0x10001;
    F->ScaleFont(kRingScale);
    int a = 0, d = 0;
    F->GetAscDesc(a, d);
    const int S = a + d;
    // The enlarged glyph centred 0.3 font heights above the baseline.
    a = S / 2 + Part(fh, 0.3);
    // Ascent and descent still add up to S: with a font height of 100 and S = 220, a is 140 and d
    // is 80, which puts the middle 30 above the baseline.
    d = S - a;
    int B = F->GetStringWidth(dc, &c, 1);
    // One bit per bond, running clockwise: from the top for characters up to 0xF074, from the left
    // for the later ones.
    const int bits = object->GetStyle() & 0x3F;
    POINT* points = nullptr;
    if (!bits)
        *glyphX = 0;
    else
    {
        const int first = *count;
        // Two end points per set bit: style 9 has two bonds and so adds 4.
        for (int bit = 0; bit < 6; bit++) *count += (bits >> bit) & 1 ? 2 : 0;
        points = new POINT[(size_t)*count]();
        const int e = Part((int)(unsigned)B, 0.02), g = Part(fh, 0.04), h = Part(fh, 0.07);
        int top = h, bottom = 0;
        std::vector<RingLine> lines;
        if (c <= kRingLastUpright)
        {
            const int half = (int)((unsigned)B / 2);
            int L = 0, R = B - 2 * e;
            // Bonds on the left push the glyph and both its edges right by half its width; one or
            // two bonds on that side take the same room. With B = 200, glyphX becomes 100 and B
            // 300.
            if (bits & 0x30) *glyphX = half, L += half, R += half, B += half;
            if (bits & 0x06) B += half;
            bottom = a + d;
            // Points are measured from the top of the box, so room for an upper bond moves the
            // glyph's top and bottom down, while room below only adds to the descent. With font
            // height 100, S = 220 and the top bond set, top goes from 7 to 107 and bottom from 220
            // to 320.
            if (bits & 0x01) a += fh, top += fh, bottom += fh;
            if (bits & 0x08) d += fh;
            const int q = (bottom - top) / 4, cx = e + (L + R) / 2;
            lines = {{0x01, {cx, h}, {cx, top}},
                     {0x20, {e, top + q}, {e + L + g, top + q}},
                     {0x02, {e + R + half, top + q}, {e + R - g, top + q}},
                     {0x10, {e, bottom - q}, {e + L + g, bottom - q}},
                     {0x04, {e + R + half, bottom - q}, {e + R - g, bottom - q}},
                     {0x08, {cx, bottom + fh - g}, {cx, bottom}}};
        }
        else
        {
            const int k = Part(B, 0.433);
            int L = Part(B, 0.04), R = B - 2 * e;
            // Here bit 0x01 is the left bond and 0x08 the right, each widening the box by k; 0x06
            // are the two above and 0x30 the two below, each pair adding one font height.
            if (bits & 0x01) *glyphX = k, L += k, R += k, B += k;
            if (bits & 0x08) B += k;
            bottom = a + d;
            if (bits & 0x06) a += fh, top += fh, bottom += fh;
            if (bits & 0x30) d += fh;
            const int q = (R - L) / 4, mid = (bottom + top) / 2;
            lines = {{0x02, {L + q, h}, {L + q, top + 2 * h}},
                     {0x04, {R - q, h}, {R - q, top + 2 * h}},
                     {0x01, {e, mid}, {L + g, mid}},
                     {0x08, {R + k, mid}, {R, mid}},
                     {0x20, {L + q, bottom + fh}, {L + q, bottom - 2 * h}},
                     {0x10, {R - q, bottom + fh}, {R - q, bottom - 2 * h}}};
        }
        int n = first;
        // Each of the six bits has exactly one entry in either table, so n ends at *count. Points
        // are stored as from/to pairs, which Draw and Load rely on when they step by two.
        for (const RingLine& line : lines)
            if (bits & line.bit) points[n++] = line.from, points[n++] = line.to;
    }
    metrics[1] = B;
    object->m_nAscent = a;
    object->m_nDescent = d;
    return points;
}

// Does nothing unless the modified flag is set, and clears it at the end, so whatever changes the
// character or style must set it again. Without a format all sizes become zero.
void esPrivateChar::ResetObjSize(eg_gui::GDC* dc, esFontSheet* sheet, int, float zoom)
{
    if (!IsModified()) return;
    esFont* format = esTmplFont(sheet, m_wFont, zoom);
    // A clone, because the measuring below clears ids and scales the font, which must not reach
    // the sheet's format.
    std::unique_ptr<esFont> W(format ? format->Clone() : nullptr);
    m_abc = ABC{};
    // Only a ring keeps points and a place of its own.
    FreePoints();
    m_nGlyphX = m_nShift = 0;
    if (!W)
        m_nAscent = m_nDescent = 0;
    else if (!IsRing(m_wChar))
    {
        W->m_wFontID = W->m_wRefFont1 = W->m_wRefFont2 = 0;
        m_abc.abcB = (UINT)W->GetStringWidth(dc, &m_wChar, 1);
        W->GetAscDesc(m_nAscent, m_nDescent);
    }
    else
    {
        int metrics[2] = {0, 0};
        // FreePoints has reset m_nCount to 0, so the points start at index 0.
        m_pPoints = MakeDecorLines(dc, W.get(), this, m_wChar, &m_nGlyphX, metrics, &m_nCount);
        m_abc.abcB = (UINT)metrics[1];
        if (m_wChar <= kRingLastUpright && (m_wStyle & 0xC0))
        {
            const int E = W->GetFontHeight();
            // Bit 0x40 wins when both are set. The shift moves height between ascent and descent
            // and leaves the total alone: with E = 100 and 0x40, 140 and 80 become 117 and 103.
            m_nShift = (m_wStyle & 0x40) ? -Part(E, 0.23) : Part(E, 0.26);
            m_nAscent += m_nShift;
            m_nDescent -= m_nShift;
        }
    }
    EraseModifyFlags(0);
}

void esPrivateChar::Draw(esRender* render, esDrawInfo*, int x, int y, int, float zoom)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!sheet || m_wFont >= sheet->GetCount()) return;
    OffXY(x, y);
    esFont* F = sheet->GetFont(m_wFont, zoom);
    eg_graphics::egGraphics* g = F ? render->GetGraphics(2) : nullptr;
    if (!g) return;
    const DWORD colour = render->GetFontColor(F);
    eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
    const bool ring = IsRing(m_wChar);
    LOGFONTW lf = PrivateLogFont(F, ring);
    eg_graphics::egFont face(&lf);
    // Moves the enlarged glyph down by 0.14 of its scaled height: font height 100 gives 220, then
    // 30.
    const int dy = ring ? Part(Part(F->GetFontHeight(), kRingScale), 0.14) : 0;
    // The ascent already contains m_nShift; taking it off again keeps the glyph in place against
    // the bond points, which are measured from the box top and know no shift.
    const Gdiplus::PointF at((float)(x + m_nGlyphX), (float)(y + m_nAscent + dy - m_nShift));
    const WORD glyph = m_wChar;
    Gdiplus::Matrix matrix;
    if (const Gdiplus::Matrix* own = F->GetMatrix())
    {
        // GDI+ matrices cannot be copied by assignment, so the elements are carried over; without
        // a font matrix the identity stays.
        Gdiplus::REAL e[6];
        own->GetElements(e);
        matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    }
    g->DrawChars(&glyph, 1, &face, &brush, &at, &matrix);
    if (!ring || !m_pPoints || m_nCount < 2) return;
    // The glyph goes to graphics 2, its bonds to 3 with style bit 0x80 and to 0 otherwise.
    eg_graphics::egGraphics* lines = render->GetGraphics((m_wStyle & 0x80) ? 3 : 0);
    if (!lines) return;
    eg_graphics::egPen pen(colour, (float)F->GetPenWidth());
    for (int i = 0; i + 1 < m_nCount; i += 2)
        lines->DrawLine(&pen, x + (int)m_pPoints[i].x, y + (int)m_pPoints[i].y, x + (int)m_pPoints[i + 1].x,
                        y + (int)m_pPoints[i + 1].y);
}

// Builds scene objects with the same glyph position and bond points as Draw, so a change to the
// placement must be made in both. Colours come straight from the font here, not through a render.
void esPrivateChar::Load(elfPage* page, elfSubject* parent, int x, int y, int, float zoom)
{
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    if (!sheet || m_wFont >= sheet->GetCount()) return;
    OffXY(x, y);
    esFont* F = sheet->GetFont(m_wFont, zoom);
    if (!F) return;
    RECT rc{x, y, x + Width(), y + Height()};
    elfSubject* own = page->NewSubj(this, parent, &rc, 1, nullptr);
    if (!own) return;
    const bool ring = IsRing(m_wChar);
    LOGFONTW lf = PrivateLogFont(F, ring);
    own->Add(page, new elfFont(&lf), 1);
    const int dy = ring ? Part(Part(F->GetFontHeight(), kRingScale), 0.14) : 0;
    const float origin[2] = {(float)(x + m_nGlyphX), (float)(y + m_nAscent + dy - m_nShift)};
    const WORD glyph = m_wChar;
    auto* text = new elfFixedText(&glyph, origin, 1);
    text->SetTextColor(F->m_crColor);
    text->SetMatrix(F->GetMatrix());
    own->Add(page, text, 1);
    // Other characters, and rings without bonds, end with the text alone.
    if (!ring || !m_pPoints || m_nCount < 2) return;
    own->Add(page, new elfPen(F->m_crColor, (float)F->GetPenWidth(), 0), 1);
    auto* path = new elfPathGeometry(1);
    for (int i = 0; i + 1 < m_nCount; i += 2)
        path->AddExLine(x + m_pPoints[i].x, y + m_pPoints[i].y, x + m_pPoints[i + 1].x, y + m_pPoints[i + 1].y);
    own->Add(page, path, 1);
}
