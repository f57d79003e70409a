// DirectWrite fonts, laid-out texts and placed glyph runs of the play path.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <dwrite.h>
#include <windows.h>

#include <algorithm>
#include <cmath>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/dwfont.h"
#include "document/player/direct2d/dwglyphrun.h"

namespace
{
LOGFONTW TextLogFont(LONG height)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = 400;
    const char16_t face[] = u"Arial";
    std::copy(face, face + sizeof(face) / sizeof(face[0]), lf.lfFaceName);
    return lf;
}

class DWText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(1, device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED));
    }
    D2DDevice device;
};
} // namespace

// The size is |lfHeight| whatever its sign; the scaled metrics follow the font's design metrics
// (ascent = size x A / u, descent = size x D / u, the gap the rest of the line) and the baseline
// lies ascent plus gap below a line's top.
TEST_F(DWText, SizeAndScaledMetricsComeFromTheLogFontAndTheDesignMetrics)
{
    for (LONG height : {-24L, 24L})
    {
        DWFont font;
        const LOGFONTW lf = TextLogFont(height);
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
    const LOGFONTW lf = TextLogFont(12);
    EXPECT_EQ(0, none.Create(nullptr, &lf)) << "no device";
    EXPECT_EQ(nullptr, none.GetTextFormat());
    EXPECT_EQ(nullptr, none.GetFontFace());
}

// The font is valid only once both its format and its face exist; formats made with an
// alignment byte are fresh ones, aligned as the byte says.
TEST_F(DWText, FormatsAndFaceAreCachedAndAlignedFormatsAreFresh)
{
    DWFont font;
    const LOGFONTW lf = TextLogFont(-20);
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
    const LOGFONTW lf = TextLogFont(-20);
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
    const LOGFONTW lf = TextLogFont(-20);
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
    const LOGFONTW lf = TextLogFont(-20);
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
