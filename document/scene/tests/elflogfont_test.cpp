// The answer font: its defaults, what it takes from the font list, its heights, logical fonts,
// kerning and the face each character is shown in.
#include <gtest/gtest.h>

#include <string>

#include "document/core/essettings.h"
#include "document/scene/elflogfont.h"
#include "document/style/esfontlist.h"
#include "document/testing/esfontlist_fixture.h"

namespace
{
const WCHAR kIdeograph = 0x4E2D;

// The id of an installed face, or 0xFFFF when it is not installed.
WORD FaceId(esFontList& list, const WCHAR* name)
{
    const WORD id = list.GetFontID(name, nullptr);
    esFontItem* item = list.GetFont(id);
    if (!item || std::u16string(item->GetFontName().GetString()) != name) return 0xFFFF;
    return id;
}

std::u16string Str(const zwstr& s)
{
    return std::u16string(s.GetString(), s.GetLength());
}
} // namespace

TEST(AnswerFont, DefaultsAndHeights)
{
    elfLogFont font;
    EXPECT_EQ(font.GetMainFont(), 0);
    EXPECT_EQ(font.GetLatinFont(), 0);
    EXPECT_EQ(font.GetSize(), 1200);
    EXPECT_EQ(font.GetColor(), 0xFF000000u);
    EXPECT_EQ(font.GetStyle(), 0u);
    EXPECT_TRUE(font.GetMainFontName().IsEmpty());
    EXPECT_TRUE(font.GetLatinFontName().IsEmpty());

    // size x 1.41111111 truncated toward zero.
    const struct
    {
        int size;
        int height;
    } cases[] = {{1200, 1693}, {1050, 1481}, {2000, 2822}, {1, 1}, {0, 0}, {-1050, -1481}};
    for (const auto& c : cases)
    {
        font.SetSize(c.size);
        EXPECT_EQ(font.GetFontHeight(), c.height) << c.size;
    }
}

// The five values are kept; the names come from the font list, none for an unset face.
TEST(AnswerFont, SetTakesTheFacesNamesFromTheFontList)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    const WORD sans = FaceId(fonts.list, u"Liberation Sans");
    const WORD serif = FaceId(fonts.list, u"Liberation Serif");
    if (sans == 0xFFFF || serif == 0xFFFF) GTEST_SKIP() << "Liberation Sans or Serif is not installed";

    elfLogFont font;
    font.SetFont(serif, sans, 1050, 0x80FF0000, 0x10001);
    EXPECT_EQ(font.GetMainFont(), serif);
    EXPECT_EQ(font.GetLatinFont(), sans);
    EXPECT_EQ(font.GetSize(), 1050);
    EXPECT_EQ(font.GetColor(), 0x80FF0000u);
    EXPECT_EQ(font.GetStyle(), 0x10001u);
    EXPECT_EQ(Str(font.GetMainFontName()), u"Liberation Serif");
    EXPECT_EQ(Str(font.GetLatinFontName()), u"Liberation Sans");

    font.SetFont(sans, elfLogFont::kNoFont, 1200, 0xFF000000, 0);
    EXPECT_EQ(Str(font.GetMainFontName()), u"Liberation Sans");
    EXPECT_TRUE(font.GetLatinFontName().IsEmpty()) << "no Latin face, no name";

    // Without a font list the values are still kept.
    esFontList* saved = esSetting::m_pFontList;
    esSetting::m_pFontList = nullptr;
    font.SetFont(3, 4, 900, 1, 2);
    esSetting::m_pFontList = saved;
    EXPECT_EQ(font.GetMainFont(), 3);
    EXPECT_EQ(font.GetLatinFont(), 4);
    EXPECT_EQ(font.GetSize(), 900);
    EXPECT_TRUE(font.GetMainFontName().IsEmpty());
}

// The logical font: the face's family for the style at minus the font height, no underline,
// pitch and family 4; the character height from the face's ascent over its height.
TEST(AnswerFont, LogicalFontAndCharacterHeight)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    const WORD sans = FaceId(fonts.list, u"Liberation Sans");
    if (sans == 0xFFFF) GTEST_SKIP() << "Liberation Sans is not installed";

    const struct
    {
        DWORD style;
        LONG weight;
        BYTE italic;
    } cases[] = {{0, FW_NORMAL, 0}, {1, FW_BOLD, 0}, {2, FW_NORMAL, 1}, {0x1000 | 3, FW_BOLD, 1}};
    for (const auto& c : cases)
    {
        elfLogFont font;
        font.SetFont(sans, sans, 1050, 0xFF000000, c.style);
        LOGFONTW lf;
        lf.lfUnderline = 1;
        font.GetLogFont(&lf, sans);
        EXPECT_EQ(std::u16string(lf.lfFaceName), u"Liberation Sans") << c.style;
        EXPECT_EQ(lf.lfHeight, -1481) << c.style;
        EXPECT_EQ(lf.lfUnderline, 0) << c.style;
        EXPECT_EQ(lf.lfPitchAndFamily, 4) << c.style;
        EXPECT_EQ(lf.lfWeight, c.weight) << c.style;
        EXPECT_EQ(lf.lfItalic, c.italic) << c.style;
    }

    // Ascent 80 of a cell 100 high: 80 % of the font height 1481 (integer).
    esFontItem* item = fonts.list.GetFont(sans);
    item->SetFontMetrice(800, 200, 1000, 500, 50);
    elfLogFont font;
    font.SetFont(sans, sans, 1050, 0xFF000000, 0);
    EXPECT_EQ(font.GetCharHeight(sans), 1184);
    font.SetSize(2000);
    EXPECT_EQ(font.GetCharHeight(sans), 2257);
}

// The face's kerning in the style's variant, scaled by size / 1000; 0 stays 0.
TEST(AnswerFont, KerningScalesTheFacesPairBySize)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    const WORD sans = FaceId(fonts.list, u"Liberation Sans");
    if (sans == 0xFFFF) GTEST_SKIP() << "Liberation Sans is not installed";
    esFontItem* item = fonts.list.GetFont(sans);
    const int pair = item->GetKerning(nullptr, u'A', u'V', 0);
    if (pair == 0) GTEST_SKIP() << "the face has no kerning for A V";

    elfLogFont font;
    for (int size : {1000, 1050, 2400})
    {
        font.SetFont(sans, sans, size, 0xFF000000, 0);
        EXPECT_EQ(font.GetKerning(nullptr, u'A', u'V', sans), (int)((long long)pair * size / 1000)) << size;
    }
    EXPECT_EQ(font.GetKerning(nullptr, u'A', u'A', sans), 0) << "no pair";
    font.SetFont(sans, sans, 1050, 0xFF000000, 2);
    EXPECT_EQ(font.GetKerning(nullptr, u'A', u'V', sans),
              (int)((long long)item->GetKerning(nullptr, u'A', u'V', 2) * 1050 / 1000))
        << "the italic variant";
}

// Latin characters and Greek letters try the Latin face first, the others the main face first;
// a face that lacks the character is passed over; with neither, the list's own choice.
TEST(AnswerFont, EachCharacterFindsItsFace)
{
    fonttest::InstalledFonts fonts;
    ASSERT_TRUE(fonts.ok);
    const WORD sans = FaceId(fonts.list, u"Liberation Sans");
    const WORD cjk = FaceId(fonts.list, u"WenQuanYi Micro Hei");
    if (sans == 0xFFFF || cjk == 0xFFFF)
        GTEST_SKIP() << "Liberation Sans or WenQuanYi Micro Hei is not installed";
    ASSERT_NE(fonts.list.IsHasChr(cjk, u'A'), 0);
    ASSERT_NE(fonts.list.IsHasChr(sans, 0x03B1), 0);
    ASSERT_NE(fonts.list.IsHasChr(cjk, kIdeograph), 0);
    ASSERT_EQ(fonts.list.IsHasChr(sans, kIdeograph), 0);
    const WORD none = elfLogFont::kNoFont;

    const struct
    {
        WORD main, latin;
        WCHAR ch;
        WORD face;
    } cases[] = {
        {cjk, sans, u'A', sans},      // Latin: the Latin face first
        {sans, cjk, u'A', cjk},       // whichever face is the Latin one
        {cjk, sans, 0x03B1, sans},    // a Greek letter (945) too
        {cjk, sans, kIdeograph, cjk}, // others: the main face first
        {sans, cjk, kIdeograph, cjk}, // the main face lacks it: the Latin face
        {cjk, none, u'A', cjk},       // no Latin face: the main face
        {sans, none, kIdeograph, (WORD)fonts.list.CheckCharFont(kIdeograph, sans)}, // then the list's
        {none, sans, kIdeograph, (WORD)fonts.list.CheckCharFont(kIdeograph, none)}, // neither: the list's
    };
    for (const auto& c : cases)
    {
        elfLogFont font;
        font.SetFont(c.main, c.latin, 1050, 0xFF000000, 0);
        EXPECT_EQ(font.GetCharFont(c.ch) & 0xFFFF, c.face)
            << "main " << c.main << " latin " << c.latin << " char " << (int)c.ch;
    }
}
