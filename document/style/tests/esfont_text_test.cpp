// A format's runs of text: measured by the layout's metrics, by GDI+ and by their ink, drawn
// through a render context (checked by pixels) and loaded into the play scene.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "document/core/esrender.h"
#include "document/core/essettings.h"
#include "document/scene/elflogfont.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/testing/esfontlist_fixture.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"

namespace
{
const DWORD kRed = 0xFFFF0000;
const WCHAR kIdeograph = 0x4E2D;

// A format in one installed face (all three faces), or null when the face is not installed.
std::unique_ptr<esFont> InFace(esFontList& list, const WCHAR* name, int height = 2000)
{
    const WORD id = list.GetFontID(name, nullptr);
    esFontItem* item = list.GetFont(id);
    if (!item || std::u16string(item->GetFontName().GetString()) != name) return nullptr;
    auto font = std::make_unique<esFont>();
    font->m_wFontID = font->m_wRefFont1 = font->m_wRefFont2 = id;
    font->m_nHeight = height;
    font->SetColor(kRed);
    return font;
}

// The test metrics, also noting the face each character was measured in.
class RecordingMetrics : public layouttest::TestFontMetrics
{
public:
    BOOL GetCharABC(eg_gui::GDC* dc, const esFont* font, WCHAR c, ABC* abc) override
    {
        const WORD face = font->GetFontID(c);
        faces.push_back(face == 0xFFFF ? font->m_wFontID : face);
        return TestFontMetrics::GetCharABC(dc, font, c, abc);
    }
    std::vector<WORD> faces;
};
} // namespace

// The name form and the character form live side by side: a literal 0 and any integer are
// characters, a string is a name.
TEST(FontText, TheFaceOfANameBesideTheFaceOfACharacter)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans");
    if (!font) GTEST_SKIP() << "Liberation Sans is not installed";
    static_assert(std::is_same<decltype(font->GetFontID(0)), WORD>::value, "a literal 0 is a character");
    EXPECT_EQ(font->GetFontID(0), font->GetFontID(WCHAR(0)));
    EXPECT_EQ(font->GetFontID((DWORD)u'a'), font->GetFontID(u'a'));
    EXPECT_EQ(font->GetFontID(u'a'), font->m_wFontID);
    EXPECT_EQ(esFont::GetFontID(u"Liberation Sans"), font->m_wFontID);
    EXPECT_EQ(esFont::GetFontID(u"Liberation Serif"), fonts.list.GetFontID(u"Liberation Serif", nullptr));
    EXPECT_EQ(esFont::GetFontID(static_cast<const WCHAR*>(nullptr)), 0) << "no name: font 0";
}

// The run's size by the sheet's metrics: the advances and the pair kerning, and always the pixel
// height.
TEST(FontText, TextSizeAddsAdvancesAndKerning)
{
    layouttest::TestSheet t;
    t.metrics.SetKerning(u'a', u'b', -120);
    esFont font;
    const int height = font.GetFontHeight();
    struct Case
    {
        const WCHAR* text;
        int count;
        LONG width;
    } cases[] = {
        {u"ab", 2, 500 + 500 - 120}, {u"ba", 2, 1000}, {u"a b", 3, 1250}, {u"\u4E2Dab", 3, 1000 + 1000 - 120},
        {u"ab", 1, 500},             {u"ab", 0, 0},    {nullptr, 3, 0},
    };
    for (const Case& c : cases)
    {
        const SIZE size = font.GetTextSize(nullptr, &t.sheet, c.text, c.count);
        EXPECT_EQ(size.cx, c.width) << (c.text ? std::string(c.text, c.text + c.count) : "null");
        EXPECT_EQ(size.cy, height);
    }
}

// A character none of the format's faces holds is measured in the sheet's fallback face (one
// that holds it); without a sheet in the format's own face.
TEST(FontText, TextSizeMeasuresAnUnheldCharacterInTheFallbackFace)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans");
    if (!font) GTEST_SKIP() << "Liberation Sans is not installed";
    if (fonts.list.IsHasChr(font->m_wFontID, kIdeograph)) GTEST_SKIP() << "the face holds the ideograph";
    RecordingMetrics metrics;
    esStyleSheet sheet(nullptr);
    sheet.SetMetrics(&metrics);
    const WCHAR text[] = {u'a', kIdeograph, u'b'};
    font->GetTextSize(nullptr, &sheet, text, 3);
    ASSERT_EQ(metrics.faces.size(), 3u);
    EXPECT_EQ(metrics.faces[0], font->m_wFontID);
    EXPECT_EQ(metrics.faces[2], font->m_wFontID);
    const WORD fallback = metrics.faces[1];
    EXPECT_NE(fallback, font->m_wFontID);
    const WORD expected = fonts.list.CheckCharFont(kIdeograph, font->m_wFontID);
    EXPECT_EQ(fallback, expected == 0xFFFF ? 0 : expected);
    EXPECT_EQ(font->m_wRefFont1, font->m_wFontID) << "the format itself is left as it was";

    // Without a sheet: the plain metrics, in the format's own faces.
    const SIZE plain = font->GetTextSize(nullptr, nullptr, text, 3);
    long long sum = 0;
    for (WCHAR c : text)
    {
        ABC abc{};
        esFontMetrics::GetDefault()->GetCharABC(nullptr, font.get(), c, &abc);
        sum += abc.abcA + (long long)abc.abcB + abc.abcC;
    }
    sum += font->GetKerning(nullptr, text[0], text[1]) + font->GetKerning(nullptr, text[1], text[2]);
    EXPECT_EQ(plain.cx, (LONG)sum);
}

// Each character is measured alone and the widths add up; the width scale widens them.
TEST(FontText, StringWidthAddsEachCharactersMeasure)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans");
    if (!font) GTEST_SKIP() << "Liberation Sans is not installed";
    const int a = font->GetStringWidth(nullptr, u"a", 1);
    const int b = font->GetStringWidth(nullptr, u"b", 1);
    ASSERT_GT(a, 0);
    EXPECT_EQ(font->GetStringWidth(nullptr, u"ab", 2), a + b);
    EXPECT_GT(font->GetStringWidth(nullptr, u"WWW", 3), font->GetStringWidth(nullptr, u"iii", 3));
    EXPECT_EQ(font->GetStringWidth(nullptr, u"ab", 0), 0);
    EXPECT_EQ(font->GetStringWidth(nullptr, nullptr, 2), 0);
    const int h = font->GetStringWidth(nullptr, u"H", 1);
    font->SetFontWidth(200);
    EXPECT_NEAR(font->GetStringWidth(nullptr, u"H", 1), 2 * h, 3) << "twice as wide";
}

// The ink extent: a capital is taller than a dash, twice the scale twice as large, bold wider.
TEST(FontText, CoreSizeIsTheInkExtent)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans");
    if (!font) GTEST_SKIP() << "Liberation Sans is not installed";
    const int P = (int)(2000 * 1.41111111);
    const SIZE h = font->GetStringCoreSize(u"H", 1);
    EXPECT_GT(h.cy, P / 2) << "a capital's height";
    EXPECT_LT(h.cy, P);
    EXPECT_GT(h.cx, 0);
    const SIZE dash = font->GetStringCoreSize(u"-", 1);
    EXPECT_GT(dash.cx, 0);
    EXPECT_LT(dash.cy, h.cy / 3);
    const SIZE two = font->GetStringCoreSize(u"HH", 2);
    EXPECT_GT(two.cx, 2 * h.cx) << "two capitals and the gap between";
    const SIZE none = font->GetStringCoreSize(u"H", 0);
    EXPECT_EQ(none.cx, 0);
    EXPECT_EQ(none.cy, 0);

    font->m_fScale = 2.0f;
    const SIZE big = font->GetStringCoreSize(u"H", 1);
    EXPECT_NEAR(big.cy, 2 * h.cy, 3);
    EXPECT_NEAR(big.cx, 2 * h.cx, 3);
    font->m_fScale = 1.0f;
    font->m_dwFlags |= ES_FONT_BOLD;
    EXPECT_GT(font->GetStringCoreSize(u"H", 1).cx, h.cx) << "bold strokes are wider";
}

// The Unicode ranges of the face: the Latin letters, not the ideographs of a face without them;
// the block tells its own size and the caller frees it.
TEST(FontText, UnicodeRangesOfTheFace)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans");
    if (!font) GTEST_SKIP() << "Liberation Sans is not installed";
    GLYPHSET* set = font->QueryUnicodeRanges();
    ASSERT_NE(set, nullptr);
    ASSERT_GT(set->cRanges, 0u);
    EXPECT_EQ(set->cbThis, offsetof(GLYPHSET, ranges) + set->cRanges * sizeof(WCRANGE));
    auto covers = [&](WCHAR c) {
        for (DWORD i = 0; i < set->cRanges; i++)
            if (c >= set->ranges[i].wcLow && c < set->ranges[i].wcLow + set->ranges[i].cGlyphs) return true;
        return false;
    };
    EXPECT_TRUE(covers(u'A'));
    EXPECT_TRUE(covers(u'z'));
    EXPECT_EQ(covers(kIdeograph), fonts.list.IsHasChr(font->m_wFontID, kIdeograph) != 0);
    std::free(set);
}

namespace
{
// 600 x 200 pixels over 12000 x 4000 units: 20 units a pixel.
struct TextCanvas
{
    layouttest::LogicalCanvas canvas{600, 200, 12000, 4000};
    int Red(int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; y++)
            for (int x = left; x < right; x++)
                if (testsupport::NearColor(canvas.surface.Pixel(x, y), kRed, 90)) n++;
        return n;
    }
    // Columns with red ink.
    int RedColumns() const
    {
        int n = 0;
        for (int x = 0; x < 600; x++)
            if (Red(x, 0, x + 1, 200)) n++;
        return n;
    }
};
} // namespace

// Glyphs at their positions in the format's colour: ink right of and above the baselines, none
// elsewhere; the width scale draws them wider.
TEST(FontTextDrawing, GlyphsAtTheirPositionsInTheFormatsColour)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans", 1000);
    if (!font) GTEST_SKIP() << "Liberation Sans is not installed";
    const WORD glyphs[2] = {u'H', u'H'};
    // Baselines at y 3000 (150 px); the capitals 1000 units (50 px) high and about as wide.
    const Gdiplus::PointF at[2] = {Gdiplus::PointF(1000, 3000), Gdiplus::PointF(6000, 3000)};
    int columns[2] = {};
    for (int pass = 0; pass < 2; pass++)
    {
        if (pass == 1) font->SetFontWidth(200);
        TextCanvas c;
        esRender render(&c.canvas.dc, nullptr);
        font->DrawString(&render, at, glyphs, 2, 0xFFFF);
        render.ReleaseGraphics();
        EXPECT_GT(c.Red(50, 90, 120, 151), 200) << pass << ": the first capital";
        EXPECT_GT(c.Red(300, 90, 370, 151), 200) << pass << ": the second";
        EXPECT_EQ(c.Red(0, 0, 600, 80), 0) << pass << ": nothing above the capitals";
        EXPECT_EQ(c.Red(0, 153, 600, 200), 0) << pass << ": nothing below the baseline";
        EXPECT_EQ(c.Red(0, 0, 48, 200), 0) << pass << ": nothing before the first position";
        if (pass == 0) c.canvas.surface.SavePng(testsupport::OutputDir() + "/font-run.png");
        columns[pass] = c.RedColumns();
    }
    EXPECT_NEAR((double)columns[1] / columns[0], 2.0, 0.3) << "the width scale doubles the glyphs";

    // Nothing without glyphs or a render context.
    TextCanvas c;
    esRender render(&c.canvas.dc, nullptr);
    font->DrawString(&render, at, glyphs, 0, 0xFFFF);
    font->DrawString(nullptr, at, glyphs, 2, 0xFFFF);
    render.ReleaseGraphics();
    EXPECT_EQ(c.Red(0, 0, 600, 200), 0);
}

// A string laid out in its rectangle: all ink inside it.
TEST(FontTextDrawing, AStringInItsRectangle)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans");
    if (!font) GTEST_SKIP() << "Liberation Sans is not installed";
    TextCanvas c;
    esRender render(&c.canvas.dc, nullptr);
    // 150..450 x 50..150 pixels.
    font->DrawString(&render, Gdiplus::RectF(3000, 1000, 6000, 2000), u"HIH", 3, nullptr);
    render.ReleaseGraphics();
    const int inside = c.Red(150, 50, 450, 150);
    EXPECT_GT(inside, 300);
    EXPECT_EQ(c.Red(0, 0, 600, 200), inside) << "no ink outside the rectangle";
}

// Loading: the format's font, then the glyphs at their origins in its colour; a text line keeps
// the rectangle, placed characters the width scale.
TEST(FontTextScene, LinesAndPlacedCharactersCarryTheFormatsFontAndColour)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans");
    std::unique_ptr<esFont> serif = InFace(fonts.list, u"Liberation Serif");
    if (!font || !serif) GTEST_SKIP() << "Liberation Sans or Serif is not installed";
    const WORD glyphs[2] = {u'a', u'b'};
    const Gdiplus::PointF at[2] = {Gdiplus::PointF(10, 40), Gdiplus::PointF(30, 41)};
    const std::vector<float> xy = {10, 40, 30, 41};
    auto faceOf = [](const elfFont* f) { return std::u16string(f->GetLogFont().lfFaceName); };

    elfPage page(nullptr);
    elfSubject line;
    const RECT rect{5, 10, 60, 50};
    font->LoadElfLine(&page, &line, at, glyphs, 2, &rect);
    ASSERT_EQ(line.GetCount(), 2);
    auto* lineFont = dynamic_cast<elfFont*>(line.GetAt(0));
    auto* text = dynamic_cast<elfTextLine*>(line.GetAt(1));
    ASSERT_NE(lineFont, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(faceOf(lineFont), u"Liberation Sans");
    EXPECT_EQ(lineFont->GetLogFont().lfHeight, (LONG)(int)(2000 * 1.41111111)) << "the scene keeps it as a size";
    EXPECT_EQ(text->GetGlyphs(), std::vector<WORD>(glyphs, glyphs + 2));
    EXPECT_EQ(text->GetOrigins(), xy);
    EXPECT_EQ(text->GetRect().left, 5);
    EXPECT_EQ(text->GetRect().bottom, 50);
    EXPECT_EQ(text->GetTextColor(), kRed);

    EXPECT_EQ(text->GetMatrix(), nullptr) << "no width scale, no transform";

    elfSubject scaled;
    font->SetFontWidth(150);
    font->LoadElfLine(&page, &scaled, at, glyphs, 2, &rect);
    ASSERT_EQ(scaled.GetCount(), 2);
    auto* scaledLine = dynamic_cast<elfTextLine*>(scaled.GetAt(1));
    ASSERT_NE(scaledLine, nullptr);
    ASSERT_NE(scaledLine->GetMatrix(), nullptr) << "the width scale";
    const float widthScale[6] = {1.5f, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; i++)
        EXPECT_FLOAT_EQ(scaledLine->GetMatrix()[i], widthScale[i]) << i;

    elfSubject placed;
    font->LoadElfText(&page, &placed, at, glyphs, 2, serif->m_wFontID);
    ASSERT_EQ(placed.GetCount(), 2);
    auto* placedFont = dynamic_cast<elfFont*>(placed.GetAt(0));
    auto* chars = dynamic_cast<elfFixedText*>(placed.GetAt(1));
    ASSERT_NE(placedFont, nullptr);
    ASSERT_NE(chars, nullptr);
    EXPECT_EQ(faceOf(placedFont), u"Liberation Serif") << "the face asked for";
    EXPECT_EQ(chars->GetChars(), std::vector<WORD>(glyphs, glyphs + 2));
    EXPECT_EQ(chars->GetOrigins(), xy);
    EXPECT_EQ(chars->GetTextColor(), kRed);
    ASSERT_NE(chars->GetMatrix(), nullptr);
    EXPECT_FLOAT_EQ(chars->GetMatrix()[0], 1.5f);

    // Nothing without a subject or glyphs.
    elfSubject empty;
    font->LoadElfText(&page, &empty, at, glyphs, 0, 0xFFFF);
    font->LoadElfLine(&page, &empty, at, nullptr, 2, &rect);
    font->LoadElfLine(&page, nullptr, at, glyphs, 2, &rect);
    EXPECT_EQ(empty.GetCount(), 0);
}

// An answer font from a format: the Asian and Latin faces (the format's face where unset), the
// height as the size, the caller's colour and the whole flags; the names from the font list.
TEST(FontTextScene, AnAnswerFontTakesTheFacesHeightColourAndFlags)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    std::unique_ptr<esFont> font = InFace(fonts.list, u"Liberation Sans", 1050);
    std::unique_ptr<esFont> serif = InFace(fonts.list, u"Liberation Serif");
    std::unique_ptr<esFont> mono = InFace(fonts.list, u"Liberation Mono");
    if (!font || !serif || !mono) GTEST_SKIP() << "Liberation Sans, Serif or Mono is not installed";
    const WORD sans = font->m_wFontID;
    const WORD s = serif->m_wFontID;
    const WORD m = mono->m_wFontID;
    auto str = [](const zwstr& z) { return std::u16string(z.GetString(), z.GetLength()); };

    const struct
    {
        WORD asian, latin;
        WORD main, mainLatin;
        const char16_t* mainName;
        const char16_t* latinName;
    } cases[] = {
        {0xFFFF, 0xFFFF, sans, sans, u"Liberation Sans", u"Liberation Sans"},
        {s, 0xFFFF, s, sans, u"Liberation Serif", u"Liberation Sans"},
        {0xFFFF, m, sans, m, u"Liberation Sans", u"Liberation Mono"},
        {s, m, s, m, u"Liberation Serif", u"Liberation Mono"},
    };
    for (const auto& c : cases)
    {
        font->m_wRefFont1 = c.asian;
        font->m_wRefFont2 = c.latin;
        font->m_dwFlags = ES_FONT_BOLD | ES_FONT_ITALIC | ES_FONT_UNDERLINE | 0x100;
        font->SetFontScale(2.0f);
        elfLogFont answer;
        font->GetElfFont(&answer, 0x80123456);
        EXPECT_EQ(answer.GetMainFont(), c.main) << c.asian << " " << c.latin;
        EXPECT_EQ(answer.GetLatinFont(), c.mainLatin) << c.asian << " " << c.latin;
        EXPECT_EQ(answer.GetSize(), 1050) << "the height, without the scale";
        EXPECT_EQ(answer.GetColor(), 0x80123456u) << "the caller's colour";
        EXPECT_EQ(answer.GetStyle(), font->m_dwFlags);
        EXPECT_EQ(str(answer.GetMainFontName()), c.mainName);
        EXPECT_EQ(str(answer.GetLatinFontName()), c.latinName);
    }
    font->GetElfFont(nullptr, 0); // no record: nothing
}
