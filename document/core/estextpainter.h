#pragma once
// Glyph runs. The text model puts the codes of consecutive characters that share one font into
// the buffer with each glyph's baseline-left origin and asks the render's text painter to draw
// the run in one facade call: plain, layered (offset passes under the run) or outlined (the
// glyph outlines filled and stroked), chosen by the font's effect flags. The painter also draws
// the emphasis dots under characters and the anchor marks of editing. Every colour comes from
// the render. One buffer per render is reused for every run, so runs do not allocate once it is
// large enough.
#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include "base/znocopy.h"

class esRender;
class esFont;
struct tag_ZABC;

namespace eg_graphics
{
class egPath;
}

// Emphasis-dot glyph in the symbol area of the font.
const WORD ES_GLYPH_EMPHASIS_DOT = 0xF0A7;

class esTextBuffer
{
public:
    esTextBuffer();
    virtual ~esTextBuffer();
    Z_NO_COPY(esTextBuffer);

    // Grows both arrays to n entries, keeping what they hold; never shrinks.
    void Reserve(int n);
    void Assign(const WORD* glyphs, const Gdiplus::PointF* positions, int count);
    // Emphasis dots for the characters 0 to last (inclusive) that are printable, not "_", not of
    // width 0, of class 3 or more and without class bit 8; each centred under its character at
    // baseline y. Returns how many were written.
    int BuildUnderDots(const WCHAR* text, const tag_ZABC* layout, const DWORD* classes, int last, int x0, int y);

    int GetCapacity() const { return m_capacity; }
    WORD* GetGlyphs() const { return m_pGlyphs.get(); }
    Gdiplus::PointF* GetPositions() const { return m_pPositions.get(); }

protected:
    std::unique_ptr<WORD[]> m_pGlyphs;
    std::unique_ptr<Gdiplus::PointF[]> m_pPositions;
    int m_capacity;
};

class esTextPainter : public esTextBuffer
{
public:
    // The render is not owned.
    explicit esTextPainter(esRender* render);
    ~esTextPainter() override;

    // Draws the first count buffered glyphs; nothing for a count of 0 or less.
    void DrawGlyphs(esFont* font, WORD fontIndex, int count);
    // The same with the text rendering hint given (a hint below 0: the size decides), for text
    // whose look must not follow its size on the screen.
    void DrawGlyphs(esFont* font, WORD fontIndex, int count, int hint);
    // Buffers c at `at` for the face it is drawn from (one call per face: Latin and Asian
    // characters of one format come from different faces); what was buffered for another face is
    // drawn first.
    void AddGlyphByFace(esFont* font, WCHAR c, const Gdiplus::PointF& at, WORD& face, int& count);
    void DrawPlain(esFont* font, WORD fontIndex, int count, int hint = -1);
    void DrawLayered(esFont* font, WORD fontIndex, int count);
    void DrawOutlined(esFont* font, WORD fontIndex, int count);
    // Appends the outlines of the first count buffered glyphs; 0 when none can be made.
    int MakeGlyphPath(eg_graphics::egPath* path, const LOGFONTW& lf, int count);
    void DrawUnderDots(const WCHAR* text, const tag_ZABC* layout, const DWORD* classes, int last, esFont* font,
                       int x0, int y);
    // The anchor triangle of a control code 4, 5 or 6 (mark) laid out at place, in text mode only.
    void DrawAnchorMark(WCHAR mark, esFont* font, const tag_ZABC& place, int x0, int y);

protected:
    esRender* m_pRender;
};
