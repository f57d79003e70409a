// Mini texts: setting the characters, measuring them (letter labels in equal cells) and drawing
// them into a picture.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/testing/layout_testfont.h"
#include "document/text/esminitext.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
int Set(esBaseMiniText& t, const std::u16string& s)
{
    return t.SetText(s.data(), (int)s.size());
}
} // namespace

TEST(MiniText, SettingTheSameCharactersKeepsTheLayoutAndOthersDropIt)
{
    layouttest::TestSheet s;
    esMiniText t;
    EXPECT_EQ(t.GetCharCount(), 0);
    EXPECT_EQ(t.GetText(), nullptr);
    EXPECT_EQ(t.GetWidth(), 0);
    EXPECT_EQ(Set(t, u""), 0) << "empty stays empty";
    EXPECT_EQ(Set(t, u"12."), 1);
    t.RecalcLayout(nullptr, &s.sheet, s.sheet.GetFont(0, 1.0f), -1, 0);
    ASSERT_TRUE(t.IsValid());
    EXPECT_EQ(Set(t, u"12."), 0);
    EXPECT_TRUE(t.IsValid()) << "unchanged text keeps its layout";
    struct Case
    {
        std::u16string text;
        int count;
    };
    const Case cases[] = {{u"13.", 3}, {u"1.", 2}, {u"", 0}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(Set(t, c.text), 1) << (int)c.text.size();
        EXPECT_FALSE(t.IsValid());
        EXPECT_EQ(t.GetCharCount(), c.count);
        EXPECT_EQ(t.GetAsc(), 0);
        EXPECT_EQ(t.GetWidth(), 0);
        if (c.count)
        {
            EXPECT_EQ(std::u16string(t.GetText()), c.text);
        }
    }
    EXPECT_EQ(t.GetText(), nullptr) << "no arrays for no characters";

    Set(t, u"4.");
    t.RecalcLayout(nullptr, &s.sheet, s.sheet.GetFont(0, 1.0f), -1, 0);
    t.Invalid(0);
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.GetCharCount(), 2);
    t.Invalid(1);
    EXPECT_EQ(t.GetCharCount(), 0);
}

TEST(MiniText, CellsFollowTheMetricsAndTheCentredLetterTakesTheWidthOfA)
{
    layouttest::TestSheet s;
    s.metrics.SetAdvance(u'A', 700);
    s.metrics.SetAdvance(u'I', 200);
    s.metrics.SetAdvance(u'(', 300);
    esFont* font = s.sheet.GetFont(0, 1.0f);
    esMiniText t;
    Set(t, u"12.");
    t.RecalcLayout(nullptr, &s.sheet, font, -1, 0);
    EXPECT_EQ(t.GetAsc(), +layouttest::TestFontMetrics::kAscent);
    EXPECT_EQ(t.GetDsc(), +layouttest::TestFontMetrics::kDescent);
    EXPECT_EQ(t.GetHeight(), 1000);
    EXPECT_EQ(t.GetWidth(), 1500);
    const tag_ZABC* p = t.GetPositions();
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(p[i].x, 500 * i);
        EXPECT_EQ(p[i].Width(), 500);
        EXPECT_EQ(p[i].y, 0);
    }

    // "(I)" and "(A)" with the letter centred: both as wide, the narrow letter in the middle.
    struct Case
    {
        std::u16string text;
        int offset;
    };
    const Case cases[] = {{u"(I)", 250}, {u"(A)", 0}, {u"(M)", 100}};
    for (const Case& c : cases)
    {
        Set(t, c.text);
        t.RecalcLayout(nullptr, &s.sheet, font, 1, 0);
        EXPECT_EQ(t.GetWidth(), 300 + 700 + 500) << (char)c.text[1];
        EXPECT_EQ(t.GetPositions()[1].y, c.offset) << (char)c.text[1];
        EXPECT_EQ(t.GetPositions()[1].Width(), 700);
        EXPECT_EQ(t.GetPositions()[2].x, 1000);
    }
    Set(t, u"(I)");
    t.RecalcLayout(nullptr, &s.sheet, font, -1, 0);
    EXPECT_EQ(t.GetWidth(), 300 + 200 + 500) << "without centring the letter keeps its own width";
    Set(t, u"a\x01" "b");
    t.RecalcLayout(nullptr, &s.sheet, font, -1, 0);
    EXPECT_EQ(t.GetPositions()[1].Width(), 0) << "a control code takes no room";
    EXPECT_EQ(t.GetWidth(), 1000);
}

TEST(MiniText, FacesAndPlainTextSkipControlCodes)
{
    layouttest::TestSheet s;
    esFont* font = s.sheet.GetFont(0, 1.0f);
    esMiniText t;
    Set(t, u"x\x02y");
    t.MakeFontIDs(nullptr, 7);
    for (int i = 0; i < 3; i++) EXPECT_EQ(t.GetFaceIDs()[i], 7) << "without a sheet the index itself";
    t.RecalcLayout(nullptr, &s.sheet, font, -1, 0);
    std::u16string seen;
    std::vector<WORD> faces;
    t.EnumChars([&](WCHAR c, WORD face) {
        seen += c;
        faces.push_back(face);
    });
    EXPECT_EQ(seen, u"xy");
    ASSERT_EQ(faces.size(), 2u);
    // A face the glyphs can be drawn from, the same for two letters of one format.
    EXPECT_NE(faces[0], 0xFFFF);
    EXPECT_EQ(faces[0], faces[1]);
    if (font->GetFontID(u'x') != 0xFFFF)
    {
        EXPECT_EQ(faces[0], font->GetFontID(u'x'));
    }
    else
    {
        EXPECT_EQ(faces[0], font->m_wFontID) << "the format's own face when it names none for the letter";
    }

    zMemory memory;
    zArchive ar(&memory, 0);
    t.GetText(ar);
    ar.Close();
    ASSERT_EQ(memory.GetLength(), 4) << "two characters of two bytes";
    const BYTE* b = memory.GetData();
    EXPECT_EQ(b[0] | b[1] << 8, u'x');
    EXPECT_EQ(b[2] | b[3] << 8, u'y');
}

TEST(MiniText, DrawingPutsItsGlyphsOnTheBaselineAtTheGivenPoint)
{
    layouttest::TestSheet s;
    esFont* font = s.sheet.GetFont(0, 1.0f);
    font->m_nHeight = 2400;
    esMiniText t;
    Set(t, u"88.");
    // Measured by the real faces, so that the glyphs drawn fill the cells measured.
    esStyleSheet& sheet = s.sheet;
    sheet.SetMetrics(nullptr);
    t.RecalcLayout(nullptr, &sheet, font, -1, 0);
    ASSERT_GT(t.GetWidth(), 0);
    const int w = 400, h = 200;
    testsupport::DibSurface surface{w, h};
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{surface.dc()};
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(w * 20, h * 20);
    dc.SetViewportExt(w, h);
    const int x = 1000, y = 2000;
    {
        esRender render(&dc, &sheet);
        t.Draw(&render, font, x, y);
        render.ReleaseGraphics();
    }
    int inside = 0, outside = 0;
    for (int py = 0; py < h; py++)
        for (int px = 0; px < w; px++)
        {
            const DWORD p = surface.Pixel(px, py);
            if (testsupport::Channel(p, 8) >= 128) continue;
            const int ux = px * 20, uy = py * 20;
            if (ux >= x - 100 && ux <= x + t.GetWidth() + 100 && uy >= y - t.GetAsc() - 100 && uy <= y + t.GetDsc() + 100)
                inside++;
            else
                outside++;
        }
    EXPECT_GT(inside, 20) << "the digits are drawn";
    EXPECT_EQ(outside, 0) << "and only inside the text's box";
}
