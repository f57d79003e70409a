// Fonts and text: family resolution through the library's aliases, design metrics, the private
// font collection, measuring and drawing strings and glyph runs, outlines in paths.
#include "platform/gdiplus/tests/gp_test_font.h"
#include "platform/gdiplus/tests/gp_test_util.h"
#include "platform/gdiplus/src/gdiplus_glyphcache.h"
#include "platform/gdi/include/gdi_fonts.h"
#include "platform/gdiplus/include/gdiplus_fontface.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

using namespace gptest;

namespace
{

const WCHAR* W(const char16_t* s)
{
    return reinterpret_cast<const WCHAR*>(s);
}

// A private collection holding the test font (metrics: em 2048, ascent 1638, descent 410).
struct TestFont
{
    explicit TestFont(const TestFontShape& shape = TestFontShape())
    {
        std::vector<uint8_t> bytes = MakeTestFont(shape);
        char tmpl[] = "/tmp/gdiplus-font-test-XXXXXX";
        int fd = mkstemp(tmpl);
        (void)!write(fd, bytes.data(), bytes.size());
        close(fd);
        path = tmpl;
        for (char c : path)
            wpath += (char16_t)c;
        status = collection.AddFontFile(W(wpath.c_str()));
        family = std::make_unique<FontFamily>(W(shape.family.c_str()), &collection);
    }
    ~TestFont() { std::remove(path.c_str()); }
    std::string path;
    std::u16string wpath;
    PrivateFontCollection collection;
    Status status;
    std::unique_ptr<FontFamily> family;
};

// Dark pixels' bounding box.
Rect Ink(Canvas& c)
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (INT y = 0; y < (INT)c.bitmap->GetHeight(); ++y)
        for (INT x = 0; x < (INT)c.bitmap->GetWidth(); ++x)
            if (Channel(c.At(x, y), 8) < 128)
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? Rect() : Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

} // namespace

TEST(GdiplusFont, WindowsAndProgramNamesResolveToFreeFonts)
{
    struct Case
    {
        const char16_t* name;
        UINT16 ascent; // of the free font that stands in, or of the program's own built face
    } cases[] = {{u"Arial", 1854},          {u"Times New Roman", 1825}, {u"宋体", 1918},
                 {u"SimSun", 1918},         {u"微软雅黑", 1918},        {u"VY Math Type", 1825},
                 {u"VY Engineering", 2189}, {u"RI Zadez", 1638},        {u"Courier New", 1705}};
    for (const Case& k : cases)
    {
        FontFamily f(W(k.name));
        ASSERT_EQ(Ok, f.GetLastStatus()) << (const char*)nullptr;
        EXPECT_TRUE(f.IsAvailable());
        EXPECT_EQ(2048, f.GetEmHeight(FontStyleRegular));
        EXPECT_EQ(k.ascent, f.GetCellAscent(FontStyleRegular));
        WCHAR name[LF_FACESIZE];
        f.GetFamilyName(name);
        EXPECT_EQ(std::u16string(k.name), std::u16string(name));
    }
    FontFamily missing(W(u"No Such Face Anywhere"));
    EXPECT_EQ(FontFamilyNotFound, missing.GetLastStatus());
    EXPECT_FALSE(missing.IsAvailable());
    GpFontFamily* fam = nullptr;
    EXPECT_EQ(FontFamilyNotFound, GdipCreateFontFamilyFromName(W(u"No Such Face Anywhere"), nullptr, &fam));
    EXPECT_EQ(nullptr, fam);
    // Arial's metrics as documents expect them.
    FontFamily arial(W(u"Arial"));
    EXPECT_EQ(434, arial.GetCellDescent(FontStyleRegular));
    EXPECT_EQ(2355, arial.GetLineSpacing(FontStyleRegular));
    EXPECT_TRUE(arial.IsStyleAvailable(FontStyleBold));
    EXPECT_TRUE(FontFamily::GenericSansSerif()->IsAvailable());
}

TEST(GdiplusFont, HeightsFollowUnitsAndResolution)
{
    FontFamily arial(W(u"Arial"));
    Font px(&arial, 20, FontStyleRegular, UnitPixel);
    Canvas c;
    EXPECT_FLOAT_EQ(20.0f * 2355 / 2048, px.GetHeight(c.graphics.get()));
    EXPECT_FLOAT_EQ(20.0f * 2355 / 2048, px.GetHeight(96.0f));
    Font pt(&arial, 12, FontStyleBold, UnitPoint);
    EXPECT_FLOAT_EQ(16.0f * 2355 / 2048, pt.GetHeight(96.0f));
    EXPECT_EQ(FontStyleBold, pt.GetStyle());
    c.graphics->SetPageUnit(UnitMillimeter);
    EXPECT_NEAR(20.0 * 2355 / 2048 * 25.4 / 96, px.GetHeight(c.graphics.get()), 1e-4);
    Font bad(&arial, 0, FontStyleRegular, UnitPixel);
    EXPECT_EQ(InvalidParameter, bad.GetLastStatus());
    LOGFONTW lf;
    px.GetLogFontW(nullptr, &lf);
    EXPECT_EQ(-20, lf.lfHeight);
    EXPECT_EQ(400, lf.lfWeight);
    EXPECT_EQ(std::u16string(u"Arial"), std::u16string(lf.lfFaceName));
}

TEST(GdiplusFont, FontFromLogFont)
{
    LOGFONTW lf{};
    lf.lfHeight = -24;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    std::u16string face = u"Times New Roman";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    Font f((HDC) nullptr, &lf);
    ASSERT_EQ(Ok, f.GetLastStatus());
    EXPECT_EQ(24.0f, f.GetSize());
    EXPECT_EQ(FontStyleBoldItalic, f.GetStyle());
    FontFamily fam;
    f.GetFamily(&fam);
    EXPECT_EQ(1825, fam.GetCellAscent(FontStyleRegular));
    // A positive height is the cell height.
    lf.lfHeight = 2355 * 10 / 2048;
    lf.lfWeight = 400;
    lf.lfItalic = 0;
    std::u16string arial = u"Arial";
    std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), 0);
    std::copy(arial.begin(), arial.end(), lf.lfFaceName);
    Font cell((HDC) nullptr, &lf);
    EXPECT_NEAR(lf.lfHeight * 2048.0 / (1854 + 434), cell.GetSize(), 1e-3);
}

TEST(GdiplusFont, PrivateCollectionAndTheEm20Metrics)
{
    TestFontShape shape;
    shape.family = u"RI Zadez";
    TestFont tf(shape);
    ASSERT_EQ(Ok, tf.status);
    EXPECT_EQ(1, tf.collection.GetFamilyCount());
    ASSERT_EQ(Ok, tf.family->GetLastStatus());
    UINT16 em = tf.family->GetEmHeight(0), a = tf.family->GetCellAscent(0), d = tf.family->GetCellDescent(0),
           s = tf.family->GetLineSpacing(0);
    EXPECT_EQ(2048, em);
    EXPECT_EQ(1638, a);
    EXPECT_EQ(410, d);
    EXPECT_EQ(2048, s);
    // Em 20 in pixels: height 20, so ascent h·a/s and descent h·d/s.
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    Canvas c;
    REAL h = font.GetHeight(c.graphics.get());
    EXPECT_EQ(20.0f, h);
    EXPECT_EQ(15.99609375f, h * a / s);
    EXPECT_EQ(4.00390625f, h * d / s);
    EXPECT_EQ(0.0f, h - h * a / s - h * d / s);

    // The same through the flat calls the renderer makes.
    GpFontCollection* pfc = nullptr;
    ASSERT_EQ(Ok, GdipNewPrivateFontCollection(&pfc));
    INT count = -1;
    EXPECT_EQ(FileNotFound, GdipPrivateAddFontFile(pfc, W(u"/nonexistent/fonts/RiZadez.ttf")));
    GdipGetFontCollectionFamilyCount(pfc, &count);
    EXPECT_EQ(0, count);
    ASSERT_EQ(Ok, GdipPrivateAddFontFile(pfc, W(tf.wpath.c_str())));
    GdipGetFontCollectionFamilyCount(pfc, &count);
    EXPECT_EQ(1, count);
    GpFontFamily* fam = nullptr;
    ASSERT_EQ(Ok, GdipCreateFontFamilyFromName(W(u"RI Zadez"), pfc, &fam));
    GpFont* gf = nullptr;
    ASSERT_EQ(Ok, GdipCreateFont(fam, 20, FontStyleRegular, UnitPixel, &gf));
    REAL gh = 0;
    GdipGetFontHeight(gf, c.graphics.get(), &gh);
    EXPECT_EQ(20.0f, gh);
    UINT16 asc = 0;
    GdipGetCellAscent(fam, FontStyleRegular, &asc);
    EXPECT_EQ(1638, asc);
    GpFontFamily* other = nullptr;
    EXPECT_EQ(FontFamilyNotFound, GdipCreateFontFamilyFromName(W(u"Arial"), pfc, &other));
    GdipDeleteFont(gf);
    GdipDeleteFontFamily(fam);
    GdipDeletePrivateFontCollection(&pfc);
    EXPECT_EQ(nullptr, pfc);

    // Fonts from memory.
    PrivateFontCollection mem;
    std::vector<uint8_t> bytes = MakeTestFont(shape);
    ASSERT_EQ(Ok, mem.AddMemoryFont(bytes.data(), (INT)bytes.size()));
    EXPECT_EQ(1, mem.GetFamilyCount());
    FontFamily list[2];
    INT found = 0;
    mem.GetFamilies(2, list, &found);
    ASSERT_EQ(1, found);
    WCHAR name[LF_FACESIZE];
    list[0].GetFamilyName(name);
    EXPECT_EQ(std::u16string(u"RI Zadez"), std::u16string(name));
    const char junk[] = "not a font at all";
    EXPECT_NE(Ok, mem.AddMemoryFont(junk, sizeof(junk)));
}

TEST(GdiplusText, MeasureStringWithAndWithoutPadding)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    Canvas c;
    const REAL adv = 1000 * 20.0f / 2048;
    RectF box;
    ASSERT_EQ(Ok, c.graphics->MeasureString(W(u"AAA"), -1, &font, PointF(5, 7),
                                            StringFormat::GenericTypographic(), &box));
    EXPECT_FLOAT_EQ(5.0f, box.X);
    EXPECT_FLOAT_EQ(7.0f, box.Y);
    EXPECT_NEAR(3 * adv, box.Width, 1e-3);
    EXPECT_FLOAT_EQ(20.0f, box.Height);
    c.graphics->MeasureString(W(u"AAA"), 3, &font, PointF(0, 0), &box);
    EXPECT_NEAR(3 * adv + 20.0f / 3, box.Width, 1e-3);
    // Trailing spaces count only when asked for.
    c.graphics->MeasureString(W(u"A  "), -1, &font, PointF(0, 0), StringFormat::GenericTypographic(), &box);
    EXPECT_NEAR(adv, box.Width, 1e-3);
    StringFormat trailing(StringFormatFlagsMeasureTrailingSpaces);
    c.graphics->MeasureString(W(u"A  "), -1, &font, PointF(0, 0), &trailing, &box);
    EXPECT_NEAR(3 * adv + 20.0f / 3, box.Width, 1e-3);
    // Lines.
    c.graphics->MeasureString(W(u"A\nA\r\nA"), -1, &font, PointF(0, 0), &box);
    EXPECT_FLOAT_EQ(60.0f, box.Height);
    c.graphics->MeasureString(W(u""), 0, &font, PointF(3, 4), &box);
    EXPECT_EQ(0.0f, box.Width);
}

TEST(GdiplusText, WrapsAndTrimsInALayoutRectangle)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    Canvas c;
    const REAL adv = 1000 * 20.0f / 2048;
    RectF layout(0, 0, 3 * adv + 1, 100);
    RectF box;
    INT fitted = 0, lines = 0;
    ASSERT_EQ(Ok, c.graphics->MeasureString(W(u"AA AA AA"), -1, &font, layout,
                                            StringFormat::GenericTypographic(), &box, &fitted, &lines));
    EXPECT_EQ(3, lines);
    EXPECT_EQ(8, fitted);
    EXPECT_FLOAT_EQ(60.0f, box.Height);
    // A word longer than the line breaks inside.
    c.graphics->MeasureString(W(u"AAAAA"), -1, &font, layout, StringFormat::GenericTypographic(), &box,
                              &fitted, &lines);
    EXPECT_EQ(2, lines);
    // Limited height: only whole lines with the line limit, and fewer characters fitted.
    StringFormat limit(StringFormatFlagsLineLimit);
    c.graphics->MeasureString(W(u"AA AA AA"), -1, &font, RectF(0, 0, 3 * adv + 20, 45), &limit, &box, &fitted,
                              &lines);
    EXPECT_EQ(2, lines);
    EXPECT_LT(fitted, 8);
    // No wrapping.
    StringFormat nowrap(StringFormatFlagsNoWrap);
    c.graphics->MeasureString(W(u"AA AA AA"), -1, &font, layout, &nowrap, &box, &fitted, &lines);
    EXPECT_EQ(1, lines);
}

TEST(GdiplusText, DrawStringPlacesGlyphsByFormat)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    SolidBrush black{Color(kBlack)};
    // Typographic: the square starts 100/2048 em right of the origin, its top 1400 units above
    // the baseline, which lies one ascent below the origin.
    Canvas c(100, 60);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    ASSERT_EQ(Ok, c.graphics->DrawString(W(u"A"), 1, &font, PointF(10, 10),
                                         StringFormat::GenericTypographic(), &black));
    Rect ink = Ink(c);
    EXPECT_EQ(11, ink.X);              // 10 + 0.98
    EXPECT_EQ(18, ink.GetRight() - 1); // 10 + 8.79
    EXPECT_EQ(12, ink.Y);              // 10 + 16.0 - 13.7
    EXPECT_EQ(25, ink.GetBottom() - 1);

    // Centred in a rectangle, both ways.
    Canvas m(100, 60);
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    m.graphics->DrawString(W(u"A"), 1, &font, RectF(0, 0, 100, 60), &centred, &black);
    ink = Ink(m);
    EXPECT_NEAR(50.0, ink.X + ink.Width / 2.0, 1.5);
    EXPECT_NEAR(30.0 - 10 + (15.99 - 6.84), ink.Y + ink.Height / 2.0, 1.5);

    // Clipped to the layout rectangle unless told not to.
    Canvas clip(100, 60), noclip(100, 60);
    clip.graphics->DrawString(W(u"AAAA"), 4, &font, RectF(0, 0, 20, 30), StringFormat::GenericTypographic(),
                              &black);
    StringFormat nc(StringFormatFlagsNoClip | StringFormatFlagsNoWrap);
    noclip.graphics->DrawString(W(u"AAAA"), 4, &font, RectF(0, 0, 20, 30), &nc, &black);
    EXPECT_LE(Ink(clip).GetRight(), 20);
    EXPECT_GT(Ink(noclip).GetRight(), 30);
    EXPECT_EQ(InvalidParameter, clip.graphics->DrawString(W(u"A"), 1, &font, PointF(0, 0), nullptr));
}

TEST(GdiplusText, HotkeyPrefixesAndEllipsis)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    Canvas c;
    const REAL adv = 1000 * 20.0f / 2048;
    StringFormat hide(StringFormatFlagsNoWrap);
    hide.SetHotkeyPrefix(HotkeyPrefixHide);
    RectF box;
    c.graphics->MeasureString(W(u"&A&&"), -1, &font, PointF(0, 0), &hide, &box);
    StringFormat none(StringFormatFlagsNoWrap);
    RectF plain;
    c.graphics->MeasureString(W(u"A&"), -1, &font, PointF(0, 0), &none, &plain);
    EXPECT_FLOAT_EQ(plain.Width, box.Width);

    StringFormat ell(StringFormatFlagsNoWrap);
    ell.SetTrimming(StringTrimmingEllipsisCharacter);
    RectF layout(0, 0, 4 * adv, 20);
    INT fitted = 0;
    c.graphics->MeasureString(W(u"AAAAAAAA"), -1, &font, layout, &ell, &box, &fitted, nullptr);
    EXPECT_LE(box.Width, layout.Width + 0.01f);
}

TEST(GdiplusText, DriverStringsAtTheirPositions)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    SolidBrush black{Color(kBlack)};
    Canvas c(100, 60);
    c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    UINT16 text[2] = {u'A', 0xE000};
    PointF pos[2] = {PointF(10, 30), PointF(50, 40)};
    ASSERT_EQ(Ok, c.graphics->DrawDriverString(text, 2, &font, &black, pos, DriverStringOptionsCmapLookup,
                                               nullptr));
    EXPECT_EQ(kBlack, c.At(15, 25));
    EXPECT_EQ(kBlack, c.At(55, 35));
    EXPECT_EQ(kWhite, c.At(15, 32));
    EXPECT_EQ(kWhite, c.At(30, 25));

    // A matrix turns each glyph about its own position.
    Canvas r(100, 60);
    r.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
    Matrix turn;
    turn.Rotate(90);
    r.graphics->DrawDriverString(text, 1, &font, &black, pos, DriverStringOptionsCmapLookup, &turn);
    Rect ink = Ink(r);
    // Turned a quarter clockwise about (10, 30): the glyph's height now runs right of x = 10,
    // its width down from y = 31.
    EXPECT_EQ(10, ink.X);
    EXPECT_NEAR(14, ink.Width, 1);
    EXPECT_EQ(31, ink.Y);
    EXPECT_NEAR(8, ink.Height, 1);

    RectF box;
    PointF origin(0, 0);
    ASSERT_EQ(Ok, c.graphics->MeasureDriverString(text, 1, &font, &origin, DriverStringOptionsCmapLookup,
                                                  nullptr, &box));
    EXPECT_FLOAT_EQ(0.0f, box.X);
    EXPECT_FLOAT_EQ(-15.99609375f, box.Y);
    EXPECT_FLOAT_EQ(1000 * 20.0f / 2048, box.Width);
    EXPECT_FLOAT_EQ(20.0f, box.Height);
}

TEST(GdiplusText, FallbackAndRealFonts)
{
    // Chinese text in a Latin font still shows, through another font.
    Font font(W(u"Arial"), 20, FontStyleRegular, UnitPixel);
    SolidBrush black{Color(kBlack)};
    Canvas c(120, 40);
    ASSERT_EQ(Ok, c.graphics->DrawString(W(u"中文"), 2, &font, PointF(0, 0), &black));
    EXPECT_GT(c.Count(kBlack) + Ink(c).Width, 10);
    RectF wide, narrow;
    c.graphics->MeasureString(W(u"WWW"), -1, &font, PointF(0, 0), &wide);
    c.graphics->MeasureString(W(u"iii"), -1, &font, PointF(0, 0), &narrow);
    EXPECT_GT(wide.Width, 2 * narrow.Width);
    Font bold(W(u"Arial"), 20, FontStyleBold | FontStyleUnderline, UnitPixel);
    Canvas u(120, 40);
    u.graphics->DrawString(W(u"ab"), 2, &bold, PointF(0, 0), &black);
    EXPECT_GT(Ink(u).Height, 12);
}

// A fallback is decided among the faces that have the character; it must be the face a match of
// the character against every installed face chooses (none when that face lacks it), in every
// style, for scripts with one face, with several and with none.
TEST(GdiplusFont, FallbacksAreWhatMatchingEveryFaceChooses)
{
    FcConfig* config = PlatformFontConfig();
    const uint32_t chars[] = {u'遇',  u'好',  0x3042, 0xAC00, 0x0627, 0x05D0,  0x0915,  0x0E01,
                              0x0416, 0x2605, 0x222B, 0x2460, u'A',   0x1F600, 0x10FFFD};
    int found = 0;
    for (uint32_t ch : chars)
        for (int style = 0; style < 4; ++style)
        {
            FcPattern* pattern = FcPatternCreate();
            FcCharSet* cs = FcCharSetCreate();
            FcCharSetAddChar(cs, ch);
            FcPatternAddCharSet(pattern, FC_CHARSET, cs);
            FcCharSetDestroy(cs);
            FcPatternAddInteger(pattern, FC_WEIGHT,
                                (style & FontStyleBold) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            FcPatternAddInteger(pattern, FC_SLANT,
                                (style & FontStyleItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
            FcConfigSubstitute(config, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result;
            FcPattern* match = FcFontMatch(config, pattern, &result);
            std::string expected;
            FcCharSet* has = nullptr;
            FcChar8* file = nullptr;
            int index = 0;
            if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                FcCharSetHasChar(has, ch) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                expected = reinterpret_cast<const char*>(file) + std::string("#") + std::to_string(index);
            }
            if (match) FcPatternDestroy(match);
            FcPatternDestroy(pattern);
            GdipPlatformFace face;
            const std::string got = GdipPlatformFallbackFace(ch, style, &face)
                                        ? face.file + "#" + std::to_string(face.index)
                                        : std::string();
            EXPECT_EQ(got, expected) << std::hex << ch << " style " << style;
            found += !got.empty();
        }
    EXPECT_GT(found, 30);
    GdipPlatformFace none;
    EXPECT_FALSE(GdipPlatformFallbackFace(0x10FFFD, 0, &none)) << "a character no face has";
}

TEST(GdiplusText, CharacterRangesAndStringOutlines)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    Canvas c;
    const REAL adv = 1000 * 20.0f / 2048;
    StringFormat f(StringFormat::GenericTypographic());
    CharacterRange ranges[2] = {CharacterRange(1, 1), CharacterRange(0, 3)};
    f.SetMeasurableCharacterRanges(2, ranges);
    Region regions[2];
    ASSERT_EQ(Ok,
              c.graphics->MeasureCharacterRanges(W(u"AAA"), 3, &font, RectF(0, 0, 200, 50), &f, 2, regions));
    RectF b;
    regions[0].GetBounds(&b, c.graphics.get());
    EXPECT_NEAR(adv, b.X, 0.5);
    EXPECT_NEAR(adv, b.Width, 0.5);
    regions[1].GetBounds(&b, c.graphics.get());
    EXPECT_NEAR(3 * adv, b.Width, 0.5);

    GraphicsPath path;
    ASSERT_EQ(Ok, path.AddString(W(u"A"), 1, tf.family.get(), FontStyleRegular, 2048, PointF(0, 0),
                                 StringFormat::GenericTypographic()));
    RectF pb;
    path.GetBounds(&pb);
    EXPECT_NEAR(100.0f, pb.X, 0.01);
    EXPECT_NEAR(1638.0f - 1400.0f, pb.Y, 0.01);
    EXPECT_NEAR(800.0f, pb.Width, 0.01);
    EXPECT_NEAR(1400.0f, pb.Height, 0.01);
    EXPECT_TRUE(path.IsVisible(500, 1000));
}

TEST(GdiplusText, RightToLeftRunsFromTheRight)
{
    Font font(W(u"DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
    Canvas c(200, 40);
    StringFormat rtl(StringFormatFlagsDirectionRightToLeft);
    CharacterRange ranges[2] = {CharacterRange(0, 1), CharacterRange(1, 1)};
    rtl.SetMeasurableCharacterRanges(2, ranges);
    Region regions[2];
    ASSERT_EQ(Ok, c.graphics->MeasureCharacterRanges(W(u"\u05d0\u05d1"), 2, &font, RectF(0, 0, 200, 40), &rtl,
                                                     2, regions));
    RectF first, second;
    regions[0].GetBounds(&first, c.graphics.get());
    regions[1].GetBounds(&second, c.graphics.get());
    EXPECT_GT(first.X, second.X);
    EXPECT_GT(first.X, 150.0f); // near alignment is the right edge
}

// Layouts of short strings are kept between draws: a repeat must give the pixels of the first
// draw, and nothing a layout depends on (font, size, page unit, format, text) may reuse another's.
TEST(GdiplusText, RepeatedStringsDrawAsTheFirstTime)
{
    TestFont narrow;
    TestFontShape wideShape;
    wideShape.family = u"GP Test Wide";
    wideShape.advance = 1500;
    wideShape.boxRight = 1400;
    TestFont wide(wideShape);
    ASSERT_EQ(Ok, narrow.status);
    ASSERT_EQ(Ok, wide.status);
    Font small(narrow.family.get(), 16, FontStyleRegular, UnitPixel);
    Font large(narrow.family.get(), 22, FontStyleRegular, UnitPixel);
    Font other(wide.family.get(), 16, FontStyleRegular, UnitPixel);
    SolidBrush black{Color(kBlack)};
    StringFormat far;
    far.SetAlignment(StringAlignmentFar);
    far.SetLineAlignment(StringAlignmentFar);
    const RectF box(4, 4, 150, 50);
    auto pixels = [](Canvas& c)
    {
        std::vector<ARGB> out;
        for (INT y = 0; y < (INT)c.bitmap->GetHeight(); ++y)
            for (INT x = 0; x < (INT)c.bitmap->GetWidth(); ++x)
                out.push_back(c.At(x, y));
        return out;
    };
    auto draw = [&](const char16_t* text, const Font& font, const StringFormat* format, REAL pageScale = 1)
    {
        Canvas c(160, 60);
        c.graphics->SetPageScale(pageScale);
        EXPECT_EQ(Ok, c.graphics->DrawString(W(text), -1, &font, box, format, &black));
        return pixels(c);
    };

    const std::vector<ARGB> first = draw(u" AA A ", small, &far);
    EXPECT_EQ(first, draw(u" AA A ", small, &far));
    const std::vector<ARGB> otherFont = draw(u" AA A ", other, &far);
    EXPECT_NE(first, otherFont);
    EXPECT_EQ(first, draw(u" AA A ", small, &far));
    EXPECT_EQ(otherFont, draw(u" AA A ", other, &far));

    // Each of these differs from the first draw in one thing the layout depends on.
    EXPECT_NE(first, draw(u" AA A ", large, &far));
    EXPECT_NE(first, draw(u" AA A ", small, nullptr));
    EXPECT_NE(first, draw(u" A AA ", small, &far));
    // Half the page scale doubles the em in world units; drawn at that scale the glyphs keep
    // their size in pixels, where a layout kept from the first draw would show them half as large.
    Canvas half(160, 60);
    half.graphics->SetPageScale(0.5f);
    half.graphics->DrawString(W(u" AA A "), -1, &small, RectF(8, 8, 300, 100), &far, &black);
    Canvas whole(160, 60);
    whole.graphics->DrawString(W(u" AA A "), -1, &small, RectF(4, 4, 150, 50), &far, &black);
    EXPECT_EQ(pixels(whole), pixels(half));

    // Past the memo's size the oldest layouts go; drawing them again still gives the same pixels.
    std::u16string text;
    for (int i = 0; i < 40; ++i)
    {
        text += u"A";
        draw(text.c_str(), small, &far);
    }
    EXPECT_EQ(first, draw(u" AA A ", small, &far));
}

// Glyphs wholly outside the clip's box are not drawn at all; whatever the clip keeps must be
// exactly what an unclipped drawing puts there: for clips that graze the run's top, bottom and
// ends, cut beside and through glyphs, or hold several boxes, at fractional positions, turned, and
// with synthetic bold and italic widening the outlines.
TEST(GdiplusText, DriverStringsUnderAClipDrawWhatTheUnclippedRunDrawsThere)
{
    TestFont tf;
    FontFamily arial(W(u"Arial"));
    struct Case
    {
        INT style;
        REAL angle;
        std::vector<Rect> clip; // united
        bool real = false;      // a real font's curved, overlapping letters instead of squares
    };
    // The squares span 1..8.8 px right of each position and 13.7 px up from the baseline.
    const Case cases[] = {
        {FontStyleRegular, 0, {Rect(0, 0, 160, 20)}},  // the run's top rows only
        {FontStyleRegular, 0, {Rect(0, 32, 160, 20)}}, // the baseline's row and below
        {FontStyleRegular, 0, {Rect(40, 0, 10, 60)}},  // the end of one glyph and the gap after it
        {FontStyleBold, 0, {Rect(0, 32, 160, 20)}},    // emboldened outlines reach further
        {FontStyleBold, 0, {Rect(43, 0, 10, 60)}},
        {FontStyleItalic, 0, {Rect(0, 0, 160, 20)}}, // slanted tops lean right
        {FontStyleBoldItalic, 0, {Rect(44, 0, 8, 60)}},
        {FontStyleRegular, 7.5f, {Rect(0, 30, 160, 8)}}, // a turned run crosses the band
        {FontStyleRegular, 0, {Rect(60, 22, 3, 5)}},     // a small box inside one glyph
        {FontStyleRegular, 0, {Rect(36, 10, 60, 30)}},   // a box that starts and ends within glyphs
        // Several boxes: a repaint of a changed word and the rows around it.
        {FontStyleRegular, 0, {Rect(12, 5, 7, 9), Rect(50, 18, 41, 4), Rect(120, 28, 30, 20)}},
        {FontStyleBold, 12.0f, {Rect(0, 0, 30, 60), Rect(70, 20, 15, 15)}},
        {FontStyleRegular, 0, {Rect(25, 0, 9, 60)}, true},
        {FontStyleRegular, 0, {Rect(0, 20, 160, 4), Rect(88, 0, 5, 60)}, true},
        {FontStyleItalic, -9.0f, {Rect(30, 25, 50, 12), Rect(100, 0, 13, 60)}, true},
    };
    for (const Case& k : cases)
    {
        testing::Message trace;
        trace << "style " << k.style << " angle " << k.angle << (k.real ? " real font" : "") << " clip";
        for (const Rect& r : k.clip)
            trace << " " << r.X << "," << r.Y << " " << r.Width << "x" << r.Height;
        SCOPED_TRACE(trace);
        Font font(k.real ? &arial : tf.family.get(), 20, k.style, UnitPixel);
        SolidBrush black{Color(kBlack)};
        const UINT16 squares[6] = {u'A', u'B', u'C', u'D', u'E', u'F'};
        const UINT16 letters[6] = {u'W', u'a', u'f', u'j', u'@', u'g'};
        PointF pos[6];
        for (int i = 0; i < 6; ++i)
            pos[i] = PointF(10.3f + (k.real ? 21.1f : 24.6f) * i, 32.4f);
        Canvas whole(160, 60), clipped(160, 60);
        // The clip is set in device pixels, before the run is turned.
        Region clip(k.clip[0]);
        for (size_t i = 1; i < k.clip.size(); ++i)
            clip.Union(k.clip[i]);
        clipped.graphics->SetClip(&clip);
        for (Canvas* c : {&whole, &clipped})
        {
            c->graphics->SetSmoothingMode(SmoothingModeAntiAlias);
            c->graphics->RotateTransform(k.angle);
        }
        const UINT16* text = k.real ? letters : squares;
        ASSERT_EQ(Ok, whole.graphics->DrawDriverString(text, 6, &font, &black, pos,
                                                       DriverStringOptionsCmapLookup, nullptr));
        ASSERT_EQ(Ok, clipped.graphics->DrawDriverString(text, 6, &font, &black, pos,
                                                         DriverStringOptionsCmapLookup, nullptr));
        int inked = 0, differing = 0, outside = 0;
        for (INT y = 0; y < 60; ++y)
            for (INT x = 0; x < 160; ++x)
            {
                bool in = false;
                for (const Rect& r : k.clip)
                    in = in || r.Contains(x, y);
                if (in)
                {
                    inked += whole.At(x, y) != kWhite;
                    differing += whole.At(x, y) != clipped.At(x, y);
                }
                else
                    outside += clipped.At(x, y) != kWhite;
            }
        EXPECT_GT(inked, 0) << "the clip should keep some ink of the run";
        EXPECT_EQ(0, differing);
        EXPECT_EQ(0, outside);
    }
}

// A run whose glyphs all lie outside the clip leaves every pixel as it was, whatever run the
// thread drew before it: above, below, before, after and between the glyphs of the run.
TEST(GdiplusText, DriverStringsWhollyOutsideTheClipLeaveEveryPixelAsItWas)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    SolidBrush black{Color(kBlack)};
    const UINT16 squares[6] = {u'A', u'B', u'C', u'D', u'E', u'F'};
    PointF pos[6];
    for (int i = 0; i < 6; ++i)
        pos[i] = PointF(10.3f + 24.6f * i, 32.4f);
    // The squares span 1..8.8 px right of each position and 13.7 px up from the baseline.
    const Rect clips[] = {Rect(0, 0, 160, 15), Rect(0, 36, 160, 24), Rect(0, 0, 9, 60), Rect(146, 0, 14, 60),
                          Rect(22, 0, 11, 60)};
    const ARGB grey = 0xff808080;
    for (const Rect& clip : clips)
    {
        SCOPED_TRACE(testing::Message()
                     << "clip " << clip.X << "," << clip.Y << " " << clip.Width << "x" << clip.Height);
        // A run drawn whole first, so that the thread holds another run's glyphs.
        Canvas before(160, 60);
        ASSERT_EQ(Ok, before.graphics->DrawDriverString(squares, 6, &font, &black, pos,
                                                        DriverStringOptionsCmapLookup, nullptr));
        ASSERT_GT(160 * 60 - before.Count(kWhite), 0);
        Canvas c(160, 60, grey);
        c.graphics->SetClip(clip);
        ASSERT_EQ(Ok, c.graphics->DrawDriverString(squares, 6, &font, &black, pos,
                                                   DriverStringOptionsCmapLookup, nullptr));
        EXPECT_EQ(160 * 60, c.Count(grey));
    }
}

namespace
{

// Ink measures of a drawing on white: the box of pixels that differ from white, and the total of
// what each channel lost to the ink.
struct InkMeasure
{
    Rect box;
    double amount = 0;
};

InkMeasure MeasureInk(Canvas& c)
{
    InkMeasure m;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (INT y = 0; y < (INT)c.bitmap->GetHeight(); ++y)
        for (INT x = 0; x < (INT)c.bitmap->GetWidth(); ++x)
        {
            const ARGB p = c.At(x, y);
            const int lost = 3 * 255 - Channel(p, 16) - Channel(p, 8) - Channel(p, 0);
            if (lost < 24) continue; // faint fringes at the very edge move with the position
            m.amount += lost;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 >= 0) m.box = Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    return m;
}

// The channels' largest difference, and the mean difference over the pixels either drawing inked.
void CompareDrawings(Canvas& a, Canvas& b, int* largest, double* mean)
{
    *largest = 0;
    double total = 0;
    int n = 0;
    for (INT y = 0; y < (INT)a.bitmap->GetHeight(); ++y)
        for (INT x = 0; x < (INT)a.bitmap->GetWidth(); ++x)
        {
            const ARGB p = a.At(x, y), q = b.At(x, y);
            if (p == kWhite && q == kWhite) continue;
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(Channel(p, shift) - Channel(q, shift)));
            *largest = std::max(*largest, d);
            total += d;
            ++n;
        }
    *mean = n ? total / n : 0;
}

// Draws each character as a glyph run of its own at first + step * i on the baseline, or, for the
// reference, as a string whose baseline passes through the same points: strings still fill the
// glyph outlines in one go.
void DrawEachGlyph(Graphics& g, const Font& font, const Brush& brush, const std::u16string& text,
                   PointF first, REAL step, bool run, const Matrix* turn = nullptr)
{
    FontFamily family;
    font.GetFamily(&family);
    const INT style = font.GetStyle();
    const REAL ascent = font.GetSize() * family.GetCellAscent(style) / family.GetEmHeight(style);
    for (size_t i = 0; i < text.size(); ++i)
    {
        const PointF at(first.X + step * (REAL)i, first.Y);
        if (run)
        {
            const UINT16 glyph = text[i];
            ASSERT_EQ(Ok,
                      g.DrawDriverString(&glyph, 1, &font, &brush, &at, DriverStringOptionsCmapLookup, turn));
            continue;
        }
        GraphicsState saved = g.Save();
        if (turn)
        {
            // The run's matrix turns each glyph about its own origin.
            g.TranslateTransform(at.X, at.Y);
            g.MultiplyTransform(turn);
            g.TranslateTransform(-at.X, -at.Y);
        }
        ASSERT_EQ(Ok, g.DrawString(W(text.substr(i, 1).c_str()), 1, &font, PointF(at.X, at.Y - ascent),
                                   StringFormat::GenericTypographic(), &brush));
        g.Restore(saved);
    }
}

} // namespace

// Glyph runs are drawn from kept glyph masks placed to a quarter pixel; they must land where the
// outlines fill: the ink's box within a pixel, as much ink within a few per cent and no pixel
// further off than a quarter pixel's move makes it, for plain, fractional, turned, slanted and
// mirrored placements, small and large sizes, synthetic styles and both antialiasing modes. Where
// the glyphs' origins fall on quarter pixels, the pixels are the outlines' own.
TEST(GdiplusText, DriverStringsLandWhereTheirOutlinesFill)
{
    FontFamily arial(W(u"Arial"));
    TestFont tf;
    struct Case
    {
        const char* what;
        bool testFont;
        INT style;
        REAL size;
        TextRenderingHint hint;
        Matrix world;  // the graphics' transform
        bool turnEach; // a run matrix turning each glyph
        bool quarters; // the world keeps quarter pixels on quarter pixels
    };
    const Case cases[] = {
        {"plain", false, FontStyleRegular, 15, TextRenderingHintAntiAlias, Matrix(), false, true},
        {"small", false, FontStyleRegular, 8, TextRenderingHintAntiAlias, Matrix(), false, true},
        {"large", false, FontStyleBold, 60, TextRenderingHintAntiAlias, Matrix(), false, true},
        {"scaled world", false, FontStyleRegular, 11, TextRenderingHintAntiAlias,
         Matrix(1.37f, 0, 0, 1.37f, 0.3f, 0.6f), false, false},
        {"rotated world", false, FontStyleRegular, 16, TextRenderingHintAntiAlias,
         Matrix(0.94f, 0.342f, -0.342f, 0.94f, 20, 0), false, false},
        {"sheared world", false, FontStyleItalic, 16, TextRenderingHintAntiAlias,
         Matrix(1, 0, 0.4f, 1, -10, 0), false, false},
        {"mirrored world", false, FontStyleRegular, 16, TextRenderingHintAntiAlias,
         Matrix(-1, 0, 0, 1, 300, 0), false, true},
        {"run matrix", false, FontStyleRegular, 16, TextRenderingHintAntiAlias, Matrix(), true, true},
        {"synthetic bold italic", true, FontStyleBoldItalic, 20, TextRenderingHintAntiAlias, Matrix(), false,
         true},
        {"one bit a pixel", false, FontStyleRegular, 16, TextRenderingHintSingleBitPerPixel, Matrix(), false,
         true},
        {"clear type hint", false, FontStyleRegular, 13, TextRenderingHintClearTypeGridFit, Matrix(), false,
         true},
    };
    SolidBrush black{Color(kBlack)};
    Matrix turn(0.8f, 0.6f, -0.6f, 0.8f, 0, 0);
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        Font font(k.testFont ? tf.family.get() : &arial, k.size, k.style, UnitPixel);
        const std::u16string text = k.testFont ? u"AAAAA" : u"Rag&%Wj";
        const bool oneBit = k.hint == TextRenderingHintSingleBitPerPixel;
        for (bool onQuarters : {false, true})
        {
            SCOPED_TRACE(onQuarters ? "origins on quarter pixels" : "origins anywhere");
            Canvas runs(300, 120), outlines(300, 120);
            const PointF first = onQuarters ? PointF(12.25f, 70.75f) : PointF(12.37f, 70.81f);
            const REAL step = onQuarters ? std::round(k.size * 3.3f) / 4 : k.size * 0.83f + 0.29f;
            for (Canvas* c : {&runs, &outlines})
            {
                c->graphics->SetTransform(&k.world);
                c->graphics->SetTextRenderingHint(k.hint);
                DrawEachGlyph(*c->graphics, font, black, text, first, step, c == &runs,
                              k.turnEach ? &turn : nullptr);
            }
            const InkMeasure a = MeasureInk(runs), b = MeasureInk(outlines);
            ASSERT_GT(b.amount, 0);
            EXPECT_NEAR(b.box.X, a.box.X, 1);
            EXPECT_NEAR(b.box.Y, a.box.Y, 1);
            EXPECT_NEAR(b.box.GetRight(), a.box.GetRight(), 1);
            EXPECT_NEAR(b.box.GetBottom(), a.box.GetBottom(), 1);
            EXPECT_NEAR(1.0, a.amount / b.amount, oneBit ? 0.05 : 0.02);
            int largest = 0;
            double mean = 0;
            CompareDrawings(runs, outlines, &largest, &mean);
            if (onQuarters && k.quarters)
            {
                // The same coverage, blended by another road: rounding apart.
                EXPECT_LE(largest, 2);
                continue;
            }
            // An origin moves by an eighth of a pixel each way at most: an antialiased edge by less
            // than a quarter of the range, a one-bit edge by a whole pixel now and then.
            if (!oneBit)
            {
                EXPECT_LE(largest, 64);
            }
            EXPECT_LE(mean, oneBit ? 40 : 24);
        }
    }
}

// Brushes other than a plain colour fill glyph runs as they fill outlines: gradients, textures,
// hatches and path gradients, blended over what is there or copied onto it.
TEST(GdiplusText, DriverStringsTakeEveryBrush)
{
    FontFamily arial(W(u"Arial"));
    Font font(&arial, 28, FontStyleBold, UnitPixel);
    LinearGradientBrush linear(PointF(0, 0), PointF(200, 30), Color(0xffff0000), Color(0xff0000ff));
    Bitmap tile(6, 6, PixelFormat32bppARGB);
    for (INT y = 0; y < 6; ++y)
        for (INT x = 0; x < 6; ++x)
            tile.SetPixel(x, y, Color((x + y) % 4 < 2 ? 0xff008000 : 0xff800080));
    TextureBrush texture(&tile);
    HatchBrush hatch(HatchStyleDiagonalCross, Color(0xff202020), Color(0xffe0c000));
    PointF star[3] = {PointF(0, 0), PointF(220, 20), PointF(40, 90)};
    PathGradientBrush shaded(star, 3);
    shaded.SetCenterColor(Color(0xff00c0c0));
    SolidBrush translucent(Color(0x80400000));
    struct Case
    {
        const char* what;
        const Brush* brush;
        CompositingMode mode;
    };
    const Case cases[] = {
        {"linear gradient", &linear, CompositingModeSourceOver},
        {"texture", &texture, CompositingModeSourceOver},
        {"hatch", &hatch, CompositingModeSourceOver},
        {"path gradient", &shaded, CompositingModeSourceOver},
        {"translucent, blended", &translucent, CompositingModeSourceOver},
        {"translucent, copied", &translucent, CompositingModeSourceCopy},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        Canvas runs(220, 90), outlines(220, 90);
        for (Canvas* c : {&runs, &outlines})
        {
            c->graphics->SetCompositingMode(k.mode);
            DrawEachGlyph(*c->graphics, font, *k.brush, u"Hog8", PointF(6.4f, 50.3f), 23.6f, c == &runs);
            // Over ink of its own: overlapping runs blend with what lies below.
            DrawEachGlyph(*c->graphics, font, *k.brush, u"Hog8", PointF(16.9f, 62.6f), 23.6f, c == &runs);
        }
        const InkMeasure a = MeasureInk(runs), b = MeasureInk(outlines);
        ASSERT_GT(b.amount, 0);
        EXPECT_NEAR(b.box.X, a.box.X, 1);
        EXPECT_NEAR(b.box.GetRight(), a.box.GetRight(), 1);
        EXPECT_NEAR(b.box.Y, a.box.Y, 1);
        EXPECT_NEAR(b.box.GetBottom(), a.box.GetBottom(), 1);
        EXPECT_NEAR(1.0, a.amount / b.amount, 0.03);
        int largest = 0;
        double mean = 0;
        CompareDrawings(runs, outlines, &largest, &mean);
        EXPECT_LE(largest, 64);
        EXPECT_LE(mean, 24);
    }
}

// Glyphs of one run that overlap add their coverage: where they cover a pixel together it is at
// least as dark as under either alone, and full coverage stays full.
TEST(GdiplusText, OverlappingGlyphsOfARunAddUpToFullInk)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    SolidBrush black{Color(kBlack)};
    const UINT16 twice[2] = {u'A', u'A'};
    const PointF same[2] = {PointF(10.4f, 30.3f), PointF(10.4f, 30.3f)};
    Canvas one(40, 40), two(40, 40);
    ASSERT_EQ(Ok, one.graphics->DrawDriverString(twice, 1, &font, &black, same, DriverStringOptionsCmapLookup,
                                                 nullptr));
    ASSERT_EQ(Ok, two.graphics->DrawDriverString(twice, 2, &font, &black, same, DriverStringOptionsCmapLookup,
                                                 nullptr));
    int fringe = 0, lighter = 0;
    for (INT y = 0; y < 40; ++y)
        for (INT x = 0; x < 40; ++x)
        {
            const int a = Channel(one.At(x, y), 8), b = Channel(two.At(x, y), 8);
            lighter += b > a;
            fringe += a > 0 && a < 255;
        }
    EXPECT_GT(fringe, 0) << "the square should have partly covered edge pixels";
    EXPECT_EQ(0, lighter);
    // The square spans 1..8.8 px right of the position and 13.7 px up from the baseline.
    for (INT y = 18; y < 29; ++y)
        for (INT x = 13; x < 18; ++x)
            EXPECT_EQ(kBlack, two.At(x, y)) << x << "," << y;
}

// Very large text is filled from its outline, as strings are: the pixels are the string's own.
TEST(GdiplusText, LargeDriverStringsFillTheirOutlines)
{
    FontFamily arial(W(u"Arial"));
    Font font(&arial, 300, FontStyleRegular, UnitPixel);
    SolidBrush black{Color(kBlack)};
    Canvas runs(420, 320), outlines(420, 320);
    DrawEachGlyph(*runs.graphics, font, black, u"Qg", PointF(3.3f, 250.6f), 190, true);
    DrawEachGlyph(*outlines.graphics, font, black, u"Qg", PointF(3.3f, 250.6f), 190, false);
    int largest = 0;
    double mean = 0;
    CompareDrawings(runs, outlines, &largest, &mean);
    EXPECT_GT(MeasureInk(runs).amount, 0);
    EXPECT_EQ(0, largest);
}

// A run stretched past the sizes FreeType takes (100,000 and 4,000,000 pixels to the em) fills its
// outline, and the graphics draws on afterwards.
TEST(GdiplusText, DriverStringsPastTheFontEngineSizeLimitFillTheirOutlines)
{
    TestFont tf;
    Font font(tf.family.get(), 20, FontStyleRegular, UnitPixel);
    SolidBrush black{Color(kBlack)};
    UINT16 text[1] = {u'A'};
    PointF pos[1] = {PointF(10, 30)};
    for (REAL stretch : {5000.0f, 200000.0f})
    {
        Canvas c(100, 60);
        c.graphics->SetPixelOffsetMode(PixelOffsetModeHalf);
        Matrix tall(1, 0, 0, stretch, 0, 0);
        ASSERT_EQ(Ok, c.graphics->DrawDriverString(text, 1, &font, &black, pos, DriverStringOptionsCmapLookup, &tall));
        EXPECT_EQ(kBlack, c.At(15, 25)) << stretch;
        EXPECT_EQ(kBlack, c.At(15, 2)) << "the glyph reaches far above the surface";
        EXPECT_EQ(kWhite, c.At(15, 32)) << "nothing below the baseline";
        EXPECT_EQ(kWhite, c.At(40, 10));
        PointF next[1] = {PointF(50, 40)};
        ASSERT_EQ(Ok, c.graphics->DrawDriverString(text, 1, &font, &black, next, DriverStringOptionsCmapLookup,
                                                   nullptr));
        EXPECT_EQ(kBlack, c.At(55, 35)) << "a later run still draws";
    }
}

// The masks a thread keeps stay within their bounds however many sizes and positions are drawn,
// and a run drawn again finds its masks rather than making new ones.
TEST(GdiplusText, GlyphMasksKeptWithinTheirBounds)
{
    using Gdiplus::detail::GlyphMaskCache;
    using Gdiplus::detail::ThreadGlyphMasks;
    FontFamily arial(W(u"Arial"));
    SolidBrush black{Color(kBlack)};
    const UINT16 text[8] = {u'K', u'e', u'p', u't', u'W', u'i', u'@', u'M'};
    PointF pos[8];
    for (int i = 0; i < 8; ++i)
        pos[i] = PointF(4.1f + 29.3f * i, 200.7f);
    Canvas c(250, 250);
    ThreadGlyphMasks().Clear();
    Font small(&arial, 14, FontStyleRegular, UnitPixel);
    ASSERT_EQ(Ok, c.graphics->DrawDriverString(text, 8, &small, &black, pos, DriverStringOptionsCmapLookup,
                                               nullptr));
    const size_t once = ThreadGlyphMasks().Entries();
    EXPECT_EQ(8u, once);
    ASSERT_EQ(Ok, c.graphics->DrawDriverString(text, 8, &small, &black, pos, DriverStringOptionsCmapLookup,
                                               nullptr));
    EXPECT_EQ(once, ThreadGlyphMasks().Entries());

    // Every tenth of a pixel from 4 to 120: far more masks, and far larger ones, than are kept.
    size_t most = 0, mostBytes = 0;
    for (int tenth = 40; tenth <= 1200; tenth += 1)
    {
        Font font(&arial, tenth / 10.0f, FontStyleRegular, UnitPixel);
        ASSERT_EQ(Ok, c.graphics->DrawDriverString(text, 8, &font, &black, pos, DriverStringOptionsCmapLookup,
                                                   nullptr));
        most = std::max(most, ThreadGlyphMasks().Entries());
        mostBytes = std::max(mostBytes, ThreadGlyphMasks().Bytes());
    }
    EXPECT_LE(most, GlyphMaskCache::kMaxEntries);
    EXPECT_LE(mostBytes, GlyphMaskCache::kMaxBytes);
    EXPECT_GT(mostBytes, GlyphMaskCache::kMaxBytes / 2) << "the sizes drawn should have filled the masks";
    // The latest run's masks are still there.
    const size_t before = ThreadGlyphMasks().Entries();
    Font last(&arial, 120, FontStyleRegular, UnitPixel);
    ASSERT_EQ(Ok, c.graphics->DrawDriverString(text, 8, &last, &black, pos, DriverStringOptionsCmapLookup,
                                               nullptr));
    EXPECT_EQ(before, ThreadGlyphMasks().Entries());
}

// Threads keep masks of their own: runs drawn on several threads at once give the pixels one
// thread gives alone.
TEST(ConcurrencyGdiplus, GlyphRunsOnSeveralThreads)
{
    auto draw = []
    {
        FontFamily family(W(u"Arial"));
        std::vector<ARGB> out;
        Canvas c(200, 40);
        SolidBrush black{Color(kBlack)};
        const UINT16 text[6] = {u'T', u'h', u'r', u'e', u'a', u'd'};
        PointF pos[6];
        for (int round = 0; round < 12; ++round)
        {
            Font font(&family, 10.0f + round, FontStyleRegular, UnitPixel);
            for (int i = 0; i < 6; ++i)
                pos[i] = PointF(3.3f + 14.1f * i + round * 0.27f, 30.2f);
            c.graphics->Clear(Color(kWhite));
            c.graphics->DrawDriverString(text, 6, &font, &black, pos, DriverStringOptionsCmapLookup, nullptr);
        }
        for (INT y = 0; y < 40; ++y)
            for (INT x = 0; x < 200; ++x)
                out.push_back(c.At(x, y));
        return out;
    };
    const std::vector<ARGB> alone = draw();
    std::vector<std::vector<ARGB>> got(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { got[(size_t)t] = draw(); });
    for (auto& th : threads)
        th.join();
    for (const auto& g : got)
        EXPECT_EQ(alone, g);
}
