// DirectWrite fonts, laid-out texts and placed glyph runs of the play path.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <dwrite.h>
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/direct2d/dwfont.h"
#include "document/player/direct2d/dwglyphrun.h"
#include "document/testing/arial_logfont.h"
#include "testsupport/inkbox.h"
#include "testsupport/testsupport.h"

#include <string>

using testsupport::DibSurface;

namespace
{
using fonttest::ArialLogFont;

LOGFONTW NamedLogFont(LONG height, const std::u16string& face)
{
    LOGFONTW lf = ArialLogFont(height);
    std::fill(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, 0);
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    return lf;
}

// The faces kept under testdata, added to this process once, so that metrics and scripts do not
// depend on what a machine has installed.
void AddTestFonts()
{
    static const bool added = [] {
        for (const char* name : {"LiberationSans-Regular.ttf", "NotoSansThai-Regular.ttf"})
        {
            const std::string path = std::string(VARNICA_TESTDATA) + "/fonts/" + name;
            if (AddFontResourceExW(std::u16string(path.begin(), path.end()).c_str(), FR_PRIVATE, nullptr) < 1)
                return false;
        }
        return true;
    }();
    ASSERT_TRUE(added);
}

const DWORD kWhite = 0xFFFFFFFF;

using Ink = testsupport::InkBox;

// The dark pixels of the columns [left, right) of a surface.
Ink InkOf(const DibSurface& s, int left = 0, int right = 1 << 20)
{
    return testsupport::InkWhere(s, left, 0, right, s.height(), [](DWORD pixel) { return (pixel & 0xFF) < 0x80; });
}

class DWText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
        AddTestFonts();
    }
    // Draws in black on white inside one frame.
    template <class F> void Paint(F draw)
    {
        surface.Fill(kWhite);
        D2DDCRenderTarget target;
        ASSERT_EQ(1, target.Create(&device));
        RECT all{0, 0, surface.width(), surface.height()};
        ASSERT_EQ(1, target.BindDC(surface.dc(), &all));
        ASSERT_EQ(1, target.BeginDraw());
        D2DSolidBrush black;
        ASSERT_EQ(1, black.Create(&target, D3DCOLORVALUE{0, 0, 0, 1}));
        draw(target, black);
        ASSERT_EQ(1, target.EndDraw());
        target.ReleaseAllDependents();
    }
    D2DDevice device;
    DibSurface surface{160, 80};
};
} // namespace

// Liberation Sans (u 2048, A 1854, D 434, G 67) at 20: the scaled metrics to the thousandth.
TEST_F(DWText, LiberationSansAtTwentyHasItsScaledMetrics)
{
    DWFont font;
    const LOGFONTW lf = NamedLogFont(-20, u"Liberation Sans");
    ASSERT_EQ(1, font.Create(&device, &lf));
    EXPECT_NEAR(18.105, font.GetAscent(), 0.001);
    EXPECT_NEAR(4.238, font.GetDescent(), 0.001);
    EXPECT_NEAR(0.654, font.GetLinegap(), 0.001);
    EXPECT_NEAR(18.760, font.GetBaselineOffset(), 0.001);
}

// A string is measured from its baseline origin: an empty one has no width and spans from
// -ascent down to the descent; a longer text is wider. Without a font nothing is measured.
TEST_F(DWText, MeasureStringBoxesTheTextFromItsBaselineOrigin)
{
    DWFont font;
    const LOGFONTW lf = NamedLogFont(-20, u"Liberation Sans");
    ASSERT_EQ(1, font.Create(&device, &lf));
    D2D_RECT_F empty{9, 9, 9, 9};
    ASSERT_EQ(1, font.MeasureString(u"", 0, &empty));
    EXPECT_FLOAT_EQ(0, empty.right - empty.left);
    EXPECT_NEAR(-font.GetAscent(), empty.top, 0.001);
    EXPECT_NEAR(font.GetDescent(), empty.bottom, 0.001) << "the line's height less the ascent and the gap";
    D2D_RECT_F one{}, two{};
    ASSERT_EQ(1, font.MeasureString(u"H", 1, &one));
    ASSERT_EQ(1, font.MeasureString(u"HH", 2, &two));
    EXPECT_GT(one.right - one.left, 10.0f);
    EXPECT_NEAR(2 * (one.right - one.left), two.right - two.left, 0.01);
    DWFont none;
    EXPECT_EQ(0, none.MeasureString(u"H", 1, &one));
}

// The layout's hit test answers whether a point relative to its top left lies on the text.
TEST_F(DWText, ALayoutIsHitOnItsTextOnly)
{
    DWFont font;
    const LOGFONTW lf = NamedLogFont(-20, u"Liberation Sans");
    ASSERT_EQ(1, font.Create(&device, &lf));
    DWTextLayout layout;
    EXPECT_EQ(0, layout.HitTestPoint(D2D_POINT_2F{2, 10})) << "no layout";
    const D2D_RECT_F rect{0, 0, 400, 100};
    ASSERT_EQ(1, layout.Create(&device, &font, u"HH", 2, &rect, 0));
    struct Case
    {
        D2D_POINT_2F at;
        int hit;
    } cases[] = {{{2, 10}, 1}, {{20, 20}, 1}, {{300, 10}, 0}, {{2, 60}, 0}, {{-5, 10}, 0}};
    for (const Case& c : cases) EXPECT_EQ(c.hit, layout.HitTestPoint(c.at)) << c.at.x << "," << c.at.y;
}

// The filled outline covers what the glyphs themselves draw: same box, much the same ink.
TEST_F(DWText, TheOutlineFillsWhereTheGlyphsDraw)
{
    DWFont font;
    const LOGFONTW lf = NamedLogFont(-40, u"Liberation Sans");
    ASSERT_EQ(1, font.Create(&device, &lf));
    const unsigned short chars[3] = {u'A', u'g', u'o'};
    const D2D_POINT_2F at[3] = {{10, 50}, {50, 50}, {90, 45}};
    DWGlyphRun run;
    ASSERT_EQ(1, run.Create(&font, chars, at, 3, nullptr));
    Paint([&](D2DRenderTarget& t, D2DBrush& b) { run.Draw(&t, &b); });
    const Ink drawn = InkOf(surface);
    EXPECT_EQ(nullptr, run.GetOutline()) << "made on first use only";
    Paint([&](D2DRenderTarget& t, D2DBrush& b) { run.DrawGeometry(&t, &b); });
    surface.SavePng(testsupport::OutputDir() + "/scene-text-outline.png");
    const Ink filled = InkOf(surface);
    ASSERT_NE(nullptr, run.GetOutline());
    ASSERT_GT(drawn.count, 300);
    EXPECT_NEAR(drawn.count, filled.count, drawn.count / 10);
    EXPECT_NEAR(drawn.left, filled.left, 1);
    EXPECT_NEAR(drawn.right, filled.right, 1);
    EXPECT_NEAR(drawn.top, filled.top, 1);
    EXPECT_NEAR(drawn.bottom, filled.bottom, 1);
}

// Through the renderer, a run of several glyphs goes to the given positions; glyphs past the
// last position keep their place in the layout; a single glyph ignores the positions.
TEST_F(DWText, TheRendererMovesAsManyGlyphsAsItHasPositions)
{
    DWFont font;
    const LOGFONTW lf = NamedLogFont(-20, u"Liberation Sans");
    ASSERT_EQ(1, font.Create(&device, &lf));
    IDWriteFactory* factory = device.GetWriteFactory();
    auto drawThrough = [&](const WCHAR* text, UINT32 n, const D2D_POINT_2F* positions, int count) {
        IDWriteTextLayout* layout = nullptr;
        ASSERT_EQ(S_OK, factory->CreateTextLayout(text, n, font.GetTextFormat(), 1000, 0, &layout));
        Paint([&](D2DRenderTarget& t, D2DBrush& b) {
            DWTextRenderer renderer(t.GetRenderTarget(), b.GetBrush(), positions, count, nullptr);
            EXPECT_EQ(S_OK, layout->Draw(nullptr, &renderer, 10, 40 - font.GetBaselineOffset()));
        });
        layout->Release();
    };
    const D2D_POINT_2F apart[2] = {{10, 40}, {100, 40}};
    drawThrough(u"HH", 2, apart, 2);
    const Ink first = InkOf(surface, 0, 60), gap = InkOf(surface, 40, 95), second = InkOf(surface, 95);
    EXPECT_GT(first.count, 20);
    EXPECT_EQ(0, gap.count) << "the second H moved to x 100";
    EXPECT_NEAR(first.left + 90, second.left, 1);

    drawThrough(u"HH", 2, nullptr, 0);
    const Ink plain = InkOf(surface);
    drawThrough(u"HH", 2, apart, 1);
    const Ink onePosition = InkOf(surface);
    EXPECT_EQ(plain.left, onePosition.left);
    EXPECT_EQ(plain.right, onePosition.right) << "the glyph past the positions stays in place";
    EXPECT_EQ(plain.count, onePosition.count);

    const D2D_POINT_2F far[1] = {{100, 40}};
    drawThrough(u"H", 1, far, 1);
    EXPECT_LT(InkOf(surface).right, 40) << "one glyph is drawn at the baseline origin";
}

// U+0E33 shapes into two glyphs (nikhahit and sara aa) from the one position DrawChar gives:
// both are drawn and nothing past that one position is read.
TEST_F(DWText, DrawCharDrawsEveryGlyphOfOneUnit)
{
    DWFont font;
    const LOGFONTW lf = NamedLogFont(-40, u"Noto Sans Thai");
    ASSERT_EQ(1, font.Create(&device, &lf));
    auto inkOfChar = [&](WCHAR ch) {
        Paint([&](D2DRenderTarget& t, D2DBrush& b) { t.DrawChar(ch, D2D_POINT_2F{20, 60}, font, b, nullptr); });
        return InkOf(surface);
    };
    const Ink aa = inkOfChar(0x0E32), am = inkOfChar(0x0E33);
    surface.SavePng(testsupport::OutputDir() + "/scene-text-sara-am.png");
    ASSERT_GT(aa.count, 20);
    EXPECT_GT(am.count, aa.count + 10) << "the nikhahit is drawn too";
    EXPECT_LT(am.top, aa.top) << "above the sara aa";

    // The drawn character's baseline is the origin's y: a capital H stands on it.
    const LOGFONTW sans = NamedLogFont(-40, u"Liberation Sans");
    DWFont latin;
    ASSERT_EQ(1, latin.Create(&device, &sans));
    Paint([&](D2DRenderTarget& t, D2DBrush& b) { t.DrawChar(u'H', D2D_POINT_2F{20, 60}, latin, b, nullptr); });
    const Ink h = InkOf(surface);
    EXPECT_NEAR(59, h.bottom, 1);
    EXPECT_NEAR(20, h.left, 4);
}

// The size is |lfHeight| whatever its sign; the scaled metrics follow the font's design metrics
// (ascent = size x A / u, descent = size x D / u, the gap the rest of the line) and the baseline
// lies ascent plus gap below a line's top.
TEST_F(DWText, SizeAndScaledMetricsComeFromTheLogFontAndTheDesignMetrics)
{
    for (LONG height : {-24L, 24L})
    {
        DWFont font;
        const LOGFONTW lf = ArialLogFont(height);
        ASSERT_EQ(1, font.Create(&device, &lf));
        EXPECT_EQ(24.0f, font.GetFontSize());
        DWRITE_FONT_METRICS m{};
        static_cast<IDWriteFont*>(font)->GetMetrics(&m);
        ASSERT_GT(m.designUnitsPerEm, 0);
        const float u = m.designUnitsPerEm;
        EXPECT_NEAR(font.GetAscent(), 24 * m.ascent / u, 0.001);
        EXPECT_NEAR(font.GetDescent(), 24 * m.descent / u, 0.001);
        EXPECT_NEAR(font.GetLinegap(), 24 * m.lineGap / u, 0.001);
        EXPECT_NEAR(font.GetBaselineOffset(), font.GetAscent() + font.GetLinegap(), 0.0001);
        EXPECT_EQ(1, font.Create(&device, nullptr)) << "an existing font answers 1 at once";
    }
    DWFont none;
    const LOGFONTW lf = ArialLogFont(12);
    EXPECT_EQ(0, none.Create(nullptr, &lf)) << "no device";
    EXPECT_EQ(nullptr, none.GetTextFormat());
    EXPECT_EQ(nullptr, none.GetFontFace());
}

// The font is valid only once both its format and its face exist; formats made with an
// alignment byte are fresh ones, aligned as the byte says.
TEST_F(DWText, FormatsAndFaceAreCachedAndAlignedFormatsAreFresh)
{
    DWFont font;
    const LOGFONTW lf = ArialLogFont(-20);
    ASSERT_EQ(1, font.Create(&device, &lf));
    EXPECT_EQ(0, font.IsValid());
    IDWriteTextFormat* cached = font.GetTextFormat();
    ASSERT_NE(nullptr, cached);
    EXPECT_EQ(cached, font.GetTextFormat());
    EXPECT_EQ(0, font.IsValid());
    ASSERT_NE(nullptr, font.GetFontFace());
    EXPECT_EQ(1, font.IsValid());
    EXPECT_EQ(20.0f, cached->GetFontSize());

    struct Case
    {
        unsigned char alignment;
        DWRITE_TEXT_ALIGNMENT across;
        DWRITE_PARAGRAPH_ALIGNMENT down;
    } cases[] = {
        {0x11, DWRITE_TEXT_ALIGNMENT_CENTER, DWRITE_PARAGRAPH_ALIGNMENT_CENTER},
        {0x2F, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_FAR},
        {0x02, DWRITE_TEXT_ALIGNMENT_TRAILING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR},
        {0x30, DWRITE_TEXT_ALIGNMENT_LEADING, DWRITE_PARAGRAPH_ALIGNMENT_NEAR},
    };
    for (const Case& c : cases)
    {
        IDWriteTextFormat* format = font.CreateTextFormat(c.alignment);
        ASSERT_NE(nullptr, format);
        EXPECT_NE(cached, format);
        EXPECT_EQ(c.across, format->GetTextAlignment()) << std::hex << (int)c.alignment;
        EXPECT_EQ(c.down, format->GetParagraphAlignment()) << std::hex << (int)c.alignment;
        format->Release();
    }
    font.Destroy();
    EXPECT_EQ(0, font.IsValid());
    EXPECT_EQ(0, font.HasFont());
}

// A layout is made once: a second Create keeps the first text.
TEST_F(DWText, ALayoutIsMadeOnceAndMeasuresItsText)
{
    DWFont font;
    const LOGFONTW lf = ArialLogFont(-20);
    ASSERT_EQ(1, font.Create(&device, &lf));
    const D2D_RECT_F rect{0, 0, 400, 100};
    DWTextLayout layout;
    D2D_RECT_F bounds{};
    EXPECT_EQ(0, layout.GetBounds(bounds));
    ASSERT_EQ(1, layout.Create(&device, &font, u"HH", 2, &rect, 0));
    ASSERT_EQ(1, layout.GetBounds(bounds));
    const float twoWide = bounds.right - bounds.left;
    EXPECT_GT(twoWide, 10.0f);
    EXPECT_EQ(1, layout.Create(&device, &font, u"HHHH", 4, &rect, 0));
    ASSERT_EQ(1, layout.GetBounds(bounds));
    EXPECT_EQ(twoWide, bounds.right - bounds.left) << "the old text stays";
}

// The run's origin is the first position raised by the baseline offset; each glyph is placed by
// its offset from there; capitals map to real glyphs.
TEST_F(DWText, ARunPlacesEveryGlyphByItsOffsetFromTheFirstPosition)
{
    DWFont font;
    const LOGFONTW lf = ArialLogFont(-20);
    ASSERT_EQ(1, font.Create(&device, &lf));
    const unsigned short chars[3] = {u'A', u'B', u'C'};
    const D2D_POINT_2F at[3] = {{10, 50}, {20, 50}, {30, 45}};
    DWGlyphRun run;
    EXPECT_EQ(0, run.IsValid());
    ASSERT_EQ(1, run.Create(&font, chars, at, 3, nullptr));
    const float b = font.GetBaselineOffset();
    EXPECT_FLOAT_EQ(10, run.GetOrigin().x);
    EXPECT_FLOAT_EQ(50 - b, run.GetOrigin().y);
    const DWRITE_GLYPH_RUN* r = run;
    ASSERT_EQ(3u, r->glyphCount);
    EXPECT_EQ(20.0f, r->fontEmSize);
    const float expect[3][2] = {{0, -b}, {10, -b}, {20, 5 - b}};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(0.0f, r->glyphAdvances[i]);
        EXPECT_NEAR(expect[i][0], r->glyphOffsets[i].advanceOffset, 0.001) << i;
        EXPECT_NEAR(expect[i][1], r->glyphOffsets[i].ascenderOffset, 0.001) << i;
        EXPECT_NE(0, r->glyphIndices[i]) << i;
    }
    EXPECT_EQ(nullptr, run.GetTransform());

    DWGlyphRun none;
    EXPECT_EQ(0, none.Create(nullptr, chars, at, 3, nullptr)) << "no font";
}

// With a transform, each position is taken back through the transform about the origin before
// its offset is measured, so that the transformed glyph lands on it.
TEST_F(DWText, ATransformedRunMapsItsPositionsBackAboutTheOrigin)
{
    DWFont font;
    const LOGFONTW lf = ArialLogFont(-20);
    ASSERT_EQ(1, font.Create(&device, &lf));
    const unsigned short chars[2] = {u'A', u'B'};
    const D2D_POINT_2F at[2] = {{10, 50}, {20, 50}};
    // A quarter turn, with a translation the run must drop.
    const D2DMatrix turn(0, 1, -1, 0, 100, 100);
    DWGlyphRun run;
    ASSERT_EQ(1, run.Create(&font, chars, at, 2, &turn));
    ASSERT_NE(nullptr, run.GetTransform());
    const D2D_POINT_2F o = run.GetOrigin();
    const D2D_POINT_2F fixed = run.GetTransform()->TransformPoint(o.x, o.y);
    EXPECT_NEAR(o.x, fixed.x, 0.001) << "about the origin";
    EXPECT_NEAR(o.y, fixed.y, 0.001);
    const DWRITE_GLYPH_RUN* r = run;
    for (int i = 0; i < 2; i++)
    {
        const float x = o.x + r->glyphOffsets[i].advanceOffset, y = o.y - r->glyphOffsets[i].ascenderOffset;
        const D2D_POINT_2F shown = run.GetTransform()->TransformPoint(x, y);
        EXPECT_NEAR(at[i].x, shown.x, 0.001) << i;
        EXPECT_NEAR(at[i].y, shown.y, 0.001) << i;
    }
}
