/*
 * Draws short runs of Latin and CJK characters onto an in-memory bitmap and checks where the ink
 * lands, along with the glyph buffer behind the painter. A run is loaded with Assign and then
 * drawn with DrawGlyphs, using a font whose fields the test sets directly. Pixels are read only
 * after the renderer has gone out of scope or ReleaseGraphics was called, so no drawing can still
 * be pending. Glyph shapes vary with the installed fonts, so most position checks allow a few
 * pixels of slack.
 */
#include <gtest/gtest.h>
#include "document/core/esrender.h"
#include "document/core/eptext.h"
#include "document/style/esfont.h"
#include "testsupport/testsupport.h"

#include <algorithm>

namespace
{
const DWORD BACK = 0xFFFFFFFF;

// Ink columns and rows of the pixels that are not white within [l, r) x [t, b).
struct Ink
{
    // The start values lie beyond any pixel, so the first ink found replaces them. In a blank area
    // they remain, which is why count has to be checked before the edges are used.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

// Pixels within 60 of white count as blank, which ignores the faintest antialiasing. Right and
// bottom are exclusive: a single dark pixel at (5, 7) gives left 5, right 6, top 7, bottom 8.
Ink InkIn(const testsupport::DibSurface& s, int l, int t, int r, int b)
{
    Ink ink;
    for (int y = t; y < b; y++)
        for (int x = l; x < r; x++)
            if (!testsupport::NearColor(BACK, s.Pixel(x, y), 60))
            {
                ink.left = std::min(ink.left, x);
                ink.top = std::min(ink.top, y);
                ink.right = std::max(ink.right, x + 1);
                ink.bottom = std::max(ink.bottom, y + 1);
                ink.count++;
            }
    return ink;
}

struct TextFixture
{
    // The surface must stay ahead of dc, because members are initialised in declaration order and
    // dc is built from it.
    testsupport::DibSurface surface{480, 140};
    eg_gui::GDC dc{surface.dc()};
    esFont font;
    TextFixture()
    {
        surface.Fill(BACK);
        // This mode has to come first, since GDI ignores the extent calls in fixed modes such as
        // MM_TEXT. Equal extents then make one logical unit one pixel.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1000, 1000);
        dc.SetViewportExt(1000, 1000);
        font.m_nHeight = 29; // 40 logical units, one per pixel
        font.m_crColor = 0xFF000000;
    }
};

const int BASE = 80;
// Wider than the 40-unit font height, so neighbouring full-width characters keep a gap and can be
// measured separately.
const int CELL = 48;
const WORD RUN[4] = {u'H', u'中', u'x', u'文'};

void LoadRun(esTextPainter* p, int x0)
{
    Gdiplus::PointF pos[4];
    // With x0 = 10 the origins are 10, 58, 106 and 154. The array is gone once this function
    // returns, so the painter has to hold its own copy when it draws.
    for (int i = 0; i < 4; i++) pos[i] = Gdiplus::PointF((float)(x0 + i * CELL), (float)BASE);
    p->Assign(RUN, pos, 4);
}
} // namespace

TEST(TextPainter, BufferGrowsAndNeverShrinks)
{
    esTextBuffer b;
    EXPECT_EQ(127, b.GetCapacity());
    b.GetGlyphs()[3] = 7;
    b.Reserve(300);
    EXPECT_EQ(300, b.GetCapacity());
    // The pointer is fetched again because growing may move the storage. The 7 written before
    // shows that the contents are carried over.
    EXPECT_EQ(7, b.GetGlyphs()[3]);
    b.Reserve(10);
    EXPECT_EQ(300, b.GetCapacity());
}

TEST(TextPainter, UnderDotsSkipBlanksUnderscoresAndNarrowClasses)
{
    const WCHAR text[7] = {u'中', u' ', u'_', u'文', u'a', u'b', u'字'};
    tag_ZABC layout[7];
    for (int i = 0; i < 7; i++) layout[i] = tag_ZABC{i * 20, 0, 20};
    layout[3].w = 0x05000000; // width 0 under a flag byte
    const DWORD classes[7] = {3, 3, 3, 3, 2, 3 | 8, 4};
    esTextBuffer b;
    // The last offset is inclusive. Only characters 0 and 6 get a dot: the blank, the underscore,
    // the zero width, class 2 and class 3 with bit 8 drop out. Each dot sits at the start plus the
    // offset plus half the width: 100 + 0 + 10 = 110 and 100 + 120 + 10 = 230.
    ASSERT_EQ(2, b.BuildUnderDots(text, layout, classes, 6, 100, 50));
    EXPECT_EQ(ES_GLYPH_EMPHASIS_DOT, b.GetGlyphs()[0]);
    EXPECT_FLOAT_EQ(110, b.GetPositions()[0].X);
    EXPECT_FLOAT_EQ(50, b.GetPositions()[0].Y);
    EXPECT_FLOAT_EQ(230, b.GetPositions()[1].X);
    // The last offset bounds the characters looked at.
    EXPECT_EQ(1, b.BuildUnderDots(text, layout, classes, 0, 0, 0));
}

TEST(TextPainter, RunOfCountZeroDrawsNothing)
{
    TextFixture f;
    esRender render(&f.dc, nullptr);
    LoadRun(render.GetTextPainter(), 10);
    // Four glyphs are loaded, so the blank surface shows that the count passed here decides and
    // not the size of the run.
    render.GetTextPainter()->DrawGlyphs(&f.font, 0, 0);
    render.ReleaseGraphics();
    EXPECT_EQ(0, f.surface.CountNot(BACK));
}

TEST(TextPainter, MixedRunLandsWhereTheMetricsSay)
{
    TextFixture f;
    {
        esRender render(&f.dc, nullptr);
        esTextPainter* p = render.GetTextPainter();
        LoadRun(p, 10);
        p->DrawGlyphs(&f.font, 0, 4);
        // The underline at the font's offset below the baseline.
        const int under = BASE + f.font.GetUnderOffY(0);
        render.DrawLine(1, 0xFF000000, 2, 10, under, 10 + 4 * CELL, under);
        // Emphasis dots under the two CJK characters, kept clear of the letters' boxes below.
        const WCHAR line[4] = {u'H', u'中', u'x', u'文'};
        tag_ZABC layout[4];
        for (int i = 0; i < 4; i++) layout[i] = tag_ZABC{i * CELL, 0, 40};
        const DWORD classes[4] = {1, 3, 1, 3};
        p->DrawUnderDots(line, layout, classes, 3, &f.font, 10, BASE + 30);
        // The same run again under a translation of the run's transform.
        UINT state = render.OffsetViewOrg(240, 0, 0);
        // Loaded at the same x as before, so the shift by 240 can come only from the view offset.
        LoadRun(p, 10);
        p->DrawGlyphs(&f.font, 0, 4);
        render.RestoreViewOffset(state, 0);
    }
    f.surface.SavePng(testsupport::OutputDir() + "/text_painter_run.png");

    for (int i = 0; i < 4; i++)
    {
        const int x = 10 + i * CELL;
        // The window stops 4 pixels short of the next origin, and the next window starts 2 pixels
        // before it, so no ink is counted for two characters.
        Ink ink = InkIn(f.surface, x - 2, 20, x + CELL - 4, BASE + 1);
        ASSERT_GT(ink.count, 20) << i;
        EXPECT_GE(ink.left, x - 1) << i;
        EXPECT_LE(ink.left, x + 8) << i;
        EXPECT_GE(ink.bottom, BASE - 6) << i;  // the glyph sits on the baseline
        EXPECT_LE(ink.bottom, BASE + 1) << i;
        // The translated copy is the same picture 240 pixels to the right.
        Ink moved = InkIn(f.surface, x + 240 - 2, 20, x + 240 + CELL - 4, BASE + 1);
        // Exact equality is fair here: a shift by whole pixels leaves the antialiasing unchanged.
        EXPECT_EQ(ink.left + 240, moved.left) << i;
        EXPECT_EQ(ink.bottom, moved.bottom) << i;
    }
    // 'x' is a short letter: its top is well below the capital's.
    EXPECT_GT(InkIn(f.surface, 10 + 2 * CELL, 20, 10 + 3 * CELL - 4, BASE + 1).top,
              InkIn(f.surface, 10, 20, 10 + CELL - 4, BASE + 1).top + 5);
    const int under = BASE + f.font.GetUnderOffY(0);
    // The line covers 4 * 48 = 192 columns, so more than 192 inked pixels in these three rows
    // needs more than one full row.
    EXPECT_GT(InkIn(f.surface, 10, under - 1, 10 + 4 * CELL, under + 2).count, 4 * CELL);
    // Dots only under the CJK characters, centred on them.
    const int dots = BASE + 30 + f.font.GetUnderOffY(1);
    EXPECT_EQ(0, InkIn(f.surface, 10, dots - 4, 10 + CELL, 140).count);
    Ink dot = InkIn(f.surface, 10 + CELL, dots - 4, 10 + 2 * CELL, 140);
    EXPECT_GT(dot.count, 0);
    // The dot glyph's origin is the character's centre.
    EXPECT_GE(dot.left, 10 + CELL + 20 - 2);
    // The character starts at 58 and is 40 wide, so its centre is 78. The ink may begin between 76
    // and 94, because the glyph has its own left bearing.
    EXPECT_LE(dot.left, 10 + CELL + 20 + 16);
}

TEST(TextPainter, AnchorMarksOnlyInTextModeWithTheirShowFlag)
{
    TextFixture f;
    const WCHAR marks[3] = {4, 5, 7};
    tag_ZABC layout[3] = {{20, 0, 0}, {60, 0, 0}, {100, 0, 0}};
    esRender render(&f.dc, nullptr);
    esTextPainter* p = render.GetTextPainter();
    // Drawn first without text mode and then with text mode but no show flag. Neither call may
    // leave ink.
    p->DrawAnchorMark(marks[0], &f.font, layout[0], 0, BASE);
    render.SetModeFlags(ES_MODE_TEXT);
    p->DrawAnchorMark(marks[0], &f.font, layout[0], 0, BASE);
    render.ReleaseGraphics();
    EXPECT_EQ(0, f.surface.CountNot(BACK));
    render.SetShowFlags(0x30000000);
    for (int i = 0; i < 3; i++) p->DrawAnchorMark(marks[i], &f.font, layout[i], 0, BASE);
    render.ReleaseGraphics();
    // Code 4 above the baseline at the font height, code 5 below it, code 7 nothing.
    EXPECT_GT(InkIn(f.surface, 10, BASE - 50, 30, BASE - 30).count, 10);
    EXPECT_GT(InkIn(f.surface, 50, BASE, 70, BASE + 20).count, 10);
    EXPECT_EQ(0, InkIn(f.surface, 90, 0, 110, 140).count);
}

TEST(TextPainter, OutlinedRunFillsTheGlyphPath)
{
    TextFixture f;
    f.font.m_dwFlags = ES_FONT_HOLLOW;
    esRender render(&f.dc, nullptr);
    esTextPainter* p = render.GetTextPainter();
    eg_graphics::egPath path;
    LoadRun(p, 10);
    LOGFONTW lf;
    f.font.GetLogFontEx(&lf, 0);
    // This only builds the outline from the loaded run. The drawing happens in DrawGlyphs, which
    // uses the same run.
    ASSERT_EQ(1, p->MakeGlyphPath(&path, lf, 2));
    EXPECT_GT(path.GetPointCount(), 8);
    p->DrawGlyphs(&f.font, 0, 4);
    render.ReleaseGraphics();
    f.surface.SavePng(testsupport::OutputDir() + "/text_painter_outlined.png");
    EXPECT_GT(InkIn(f.surface, 8, 20, 10 + CELL - 4, BASE + 2).count, 20);
}

TEST(TextPainter, WidthScaleOfTheFormatNarrowsTheGlyphsOnly)
{
    TextFixture f;
    f.font.m_wWidth = 50;
    {
        esRender render(&f.dc, nullptr);
        esTextPainter* p = render.GetTextPainter();
        LoadRun(p, 10);
        p->DrawGlyphs(&f.font, 0, 1);
        // Changed between two draws of one painter, so the width must be read at each draw and not
        // kept from the first.
        f.font.m_wWidth = 100;
        Gdiplus::PointF at(250, (float)BASE);
        const WORD h = u'H';
        p->Assign(&h, &at, 1);
        p->DrawGlyphs(&f.font, 0, 1);
    }
    // The glyphs start at 10 and 250, so splitting at column 200 keeps them apart.
    const Ink narrow = InkIn(f.surface, 0, 0, 200, 140), full = InkIn(f.surface, 200, 0, 480, 140);
    ASSERT_GT(narrow.count, 10);
    ASSERT_GT(full.count, 10);
    // If the full letter were 28 pixels wide, the narrow one would have to measure 12 to 16. Equal
    // top and bottom then show that the height is not scaled.
    EXPECT_NEAR((full.right - full.left) / 2.0, narrow.right - narrow.left, 2);
    EXPECT_EQ(full.bottom, narrow.bottom);
    EXPECT_EQ(full.top, narrow.top);
    EXPECT_NEAR(10, narrow.left, 3) << "the position stays the glyph's origin";
}
