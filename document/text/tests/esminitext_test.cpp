// Mini texts: setting the characters, measuring them (letter labels in equal cells) and drawing
// them into a picture.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esrender.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/eskinsoku.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/text/esminitext.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
// The length goes along with the pointer, so control codes inside the string reach the text as
// characters. The result is SetText's own answer, 1 when the characters changed and 0 when they
// were the same, which the tests below check.
int Set(esBaseMiniText& t, const std::u16string& s)
{
    return t.SetText(s.data(), (int)s.size());
}
} // namespace

// One text object runs through the whole test, so each step starts from the characters and layout
// the step before it left.
TEST(MiniText, SettingTheSameCharactersKeepsTheLayoutAndOthersDropIt)
{
    layouttest::TestSheet s;
    esMiniText t;
    EXPECT_EQ(t.GetCharCount(), 0);
    EXPECT_EQ(t.GetText(), nullptr);
    EXPECT_EQ(t.GetWidth(), 0);
    EXPECT_EQ(Set(t, u""), 0) << "empty stays empty";
    EXPECT_EQ(Set(t, u"12."), 1);
    // Without a device context the widths come from the sheet's test metrics. The -1 says that no
    // letter is centred; another value there is the index of the letter to centre.
    t.RecalcLayout(nullptr, &s.sheet, s.sheet.GetFont(0, 1.0f), -1, 0);
    ASSERT_TRUE(t.IsValid());
    EXPECT_EQ(Set(t, u"12."), 0);
    EXPECT_TRUE(t.IsValid()) << "unchanged text keeps its layout";
    struct Case
    {
        std::u16string text;
        int count;
    };
    // Each text is compared with the one before it: "13." has the length of "12." but another
    // digit, "1." is shorter, and the empty text comes last so that the check after the loop sees
    // the arrays gone.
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
    // Invalid(0) drops only the layout and leaves both characters, while Invalid(1) further down
    // drops the characters as well.
    t.Invalid(0);
    EXPECT_FALSE(t.IsValid());
    EXPECT_EQ(t.GetCharCount(), 2);
    t.Invalid(1);
    EXPECT_EQ(t.GetCharCount(), 0);
}

// The test metrics make the widths exact: a character without an advance of its own is 500 wide,
// so the expected numbers can be added up by hand.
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
    // The unary plus makes a temporary value of the class constant. EXPECT_EQ takes its arguments
    // by reference, and binding one to the constant itself could require a separate definition of
    // it.
    EXPECT_EQ(t.GetAsc(), +layouttest::TestFontMetrics::kAscent);
    EXPECT_EQ(t.GetDsc(), +layouttest::TestFontMetrics::kDescent);
    EXPECT_EQ(t.GetHeight(), 1000);
    EXPECT_EQ(t.GetWidth(), 1500);
    const tag_ZABC* p = t.GetPositions();
    for (int i = 0; i < 3; i++)
    {
        // In a position, x is where the cell starts, measured from the start of the text, and
        // Width() is the room it takes. The y member holds the shift of a centred letter inside
        // its cell, so it is 0 here.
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
    // The offset is half of what the letter leaves free in a cell as wide as 'A': (700 - 200) / 2
    // = 250 for 'I', 0 for 'A' itself, and (700 - 500) / 2 = 100 for 'M', which has the default
    // width.
    const Case cases[] = {{u"(I)", 250}, {u"(A)", 0}, {u"(M)", 100}};
    for (const Case& c : cases)
    {
        Set(t, c.text);
        t.RecalcLayout(nullptr, &s.sheet, font, 1, 0);
        EXPECT_EQ(t.GetWidth(), 300 + 700 + 500) << (char)c.text[1];
        EXPECT_EQ(t.GetPositions()[1].y, c.offset) << (char)c.text[1];
        EXPECT_EQ(t.GetPositions()[1].Width(), 700);
        // The closing bracket starts after the full cell, 300 + 700, and not after the letter's
        // own width, so labels with different letters line up.
        EXPECT_EQ(t.GetPositions()[2].x, 1000);
    }
    Set(t, u"(I)");
    t.RecalcLayout(nullptr, &s.sheet, font, -1, 0);
    EXPECT_EQ(t.GetWidth(), 300 + 200 + 500) << "without centring the letter keeps its own width";
    // The literal is split because a hex escape takes every hex digit that follows it: written in
    // one piece, \x01b would be the single character 0x1B.
    Set(t, u"a\x01" "b");
    t.RecalcLayout(nullptr, &s.sheet, font, -1, 0);
    EXPECT_EQ(t.GetPositions()[1].Width(), 0) << "a control code takes no room";
    EXPECT_EQ(t.GetWidth(), 1000);
}

// The control code sits between two letters, so a loop that stopped at it instead of skipping it
// would lose the 'y'.
TEST(MiniText, FacesAndPlainTextSkipControlCodes)
{
    layouttest::TestSheet s;
    esFont* font = s.sheet.GetFont(0, 1.0f);
    esMiniText t;
    Set(t, u"x\x02y");
    t.MakeFontIDs(nullptr, 7);
    for (int i = 0; i < 3; i++) EXPECT_EQ(t.GetFaceIDs()[i], 7) << "without a sheet the index itself";
    // The layout replaces the 7s set above with faces taken from the sheet, and those are what
    // EnumChars hands out below.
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
    // Which branch runs depends on whether the format names a face for the letter; 0xFFFF means
    // that it names none.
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
    // Each character is stored with its low byte first, so the second byte is shifted up before
    // comparing.
    EXPECT_EQ(b[0] | b[1] << 8, u'x');
    EXPECT_EQ(b[2] | b[3] << 8, u'y');
}

// The test has no reference picture. It counts dark pixels inside and outside the measured box,
// which holds whatever the exact shapes of the digits are.
TEST(MiniText, DrawingPutsItsGlyphsOnTheBaselineAtTheGivenPoint)
{
    layouttest::TestSheet s;
    esFont* font = s.sheet.GetFont(0, 1.0f);
    font->m_nHeight = 2400;
    esMiniText t;
    Set(t, u"88.");
    // Measured by the real faces, so that the glyphs drawn fill the cells measured.
    esStyleSheet& sheet = s.sheet;
    // This has to come before RecalcLayout: with the test metrics still in place, the box would be
    // made of invented widths that the drawn glyphs need not fit.
    sheet.SetMetrics(nullptr);
    t.RecalcLayout(nullptr, &sheet, font, -1, 0);
    ASSERT_GT(t.GetWidth(), 0);
    const int w = 400, h = 200;
    // The picture is 400 by 200 pixels over 8000 by 4000 logical units, so one pixel is 20 units.
    // The scan below converts with the same factor.
    layouttest::LogicalCanvas canvas{w, h, w * 20, h * 20};
    testsupport::DibSurface& surface = canvas.surface;
    eg_gui::GDC& dc = canvas.dc;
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
            // The baseline is y, so the box reaches from the ascent above it to the descent below
            // it. The margin of 100 units is five pixels, room for smoothed edges and rounding.
            if (ux >= x - 100 && ux <= x + t.GetWidth() + 100 && uy >= y - t.GetAsc() - 100 && uy <= y + t.GetDsc() + 100)
                inside++;
            else
                outside++;
        }
    // Without this lower bound an empty picture would pass, since it has nothing outside the box
    // either.
    EXPECT_GT(inside, 20) << "the digits are drawn";
    EXPECT_EQ(outside, 0) << "and only inside the text's box";
}

// A letter up to '~' moves by the format's kerning with the character before it; a control code
// forgets that character and a character above '~' is not kerned.
TEST(MiniText, KerningMovesALetterTowardTheOneBeforeIt)
{
    layouttest::TestSheet s;
    s.metrics.SetKerning(u'A', u'V', -120);
    s.metrics.SetKerning(u'V', u'.', -60);
    s.metrics.SetKerning(u'A', 0xC0, -200);
    esFont* font = s.sheet.GetFont(0, 1.0f);
    struct Case
    {
        std::u16string text;
        std::vector<int> xs;
        int width;
    };
    // In "AV." the V starts at 500 - 120 = 380 and the full stop at 380 + 500 - 60 = 820, so the
    // width is 1320. "VA" stays at 500 because a pair counts only in its own order.
    const Case cases[] = {
        {u"AV.", {0, 380, 820}, 1320},
        {u"VA", {0, 500}, 1000},
        {u"A\x01V", {0, 500, 500}, 1000},
        {u"A\xC0", {0, 500}, 1000},
    };
    for (const Case& c : cases)
    {
        esMiniText t;
        Set(t, c.text);
        t.RecalcLayout(nullptr, &s.sheet, font, -1, 0);
        for (size_t i = 0; i < c.xs.size(); i++) EXPECT_EQ(t.GetPositions()[i].x, c.xs[i]) << i;
        EXPECT_EQ(t.GetWidth(), c.width) << c.text.size();
    }
}

// The word count sees every character of the text, control codes left to the counter.
TEST(MiniText, EveryCharacterIsCounted)
{
    esMiniText t;
    const std::u16string text = u"ab \x4E2D\x01.";
    Set(t, text);
    esCharInfo counted(nullptr), expected(nullptr);
    t.CountCharacters(&counted);
    for (char16_t c : text) expected.CheckChar(c);
    // Feeding the same characters one by one to a second counter gives the expected totals, so the
    // test needs no table of what each character counts as.
    for (int i = 0; i < esCharInfo::COUNTERS; i++) EXPECT_EQ(counted.m_nCount[i], expected.m_nCount[i]) << i;
    EXPECT_EQ(counted.m_nCount[esCharInfo::LATIN], 2);
    EXPECT_EQ(counted.m_nCount[esCharInfo::IDEOGRAPH], 1);
    esMiniText empty;
    // An empty text and a null counter must both be accepted; the calls have no result to check,
    // they only have to return.
    empty.CountCharacters(&counted);
    t.CountCharacters(nullptr);
}

// Loaded into the scene, the text is one run of glyphs at the drawing's places in its format,
// and a subject that shows a text line grows by the text's box.
TEST(MiniText, LoadingMakesOneRunPerFaceAndWidensALinesSubject)
{
    layouttest::TestSheet s;
    esFont* font = s.sheet.GetFont(0, 1.0f);
    esMiniText t;
    Set(t, u"12. 3");
    t.RecalcLayout(nullptr, &s.sheet, font, -1, 0);
    elfPage page(nullptr);
    page.SetStyleSheet(&s.sheet);
    RECT all{0, 0, 100, 100};
    esPara line;
    elfSubject* subject = page.NewSubj(&line, nullptr, &all, 0);
    const int x = 3000, y = 5000;
    t.Load(&page, subject, font, x, y);
    std::vector<const elfTextLine*> runs;
    // The subject holds fonts as well as runs, so the cast picks out the runs.
    for (int i = 0; i < subject->GetCount(); i++)
        if (const auto* run = dynamic_cast<const elfTextLine*>(subject->GetAt(i))) runs.push_back(run);
    ASSERT_EQ(runs.size(), 1u);
    const elfTextLine* run = runs[0];
    ASSERT_EQ(run->GetCharCount(), 4) << "the space is not a glyph";
    EXPECT_EQ(run->GetGlyphs()[0], u'1');
    EXPECT_EQ(run->GetGlyphs()[3], u'3');
    int at = -1;
    for (int i = 0; i < subject->GetCount(); i++)
        if (subject->GetAt(i) == run) at = i;
    // This guards the next step, which looks at the object just before the run.
    ASSERT_GT(at, 0);
    const auto* runFont = dynamic_cast<const elfFont*>(subject->GetAt(at - 1));
    ASSERT_NE(runFont, nullptr) << "the run is preceded by its font";
    LOGFONTW lf{};
    font->GetLogFontEx(&lf, 0xFFFF);
    EXPECT_EQ(std::u16string(runFont->GetLogFont().lfFaceName), std::u16string(lf.lfFaceName));
    // Origins are stored as x, y pairs, two numbers for each of the four glyphs.
    ASSERT_EQ(run->GetOrigins().size(), 8u);
    // The space has no glyph but keeps its room: it starts at 1500 and is 250 wide, which puts the
    // '3' at 1750 and the end of the run at 2250.
    const int xs[] = {0, 500, 1000, 1750};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_EQ(run->GetOrigins()[2 * (size_t)i], (float)(x + xs[i])) << i;
        EXPECT_EQ(run->GetOrigins()[2 * (size_t)i + 1], (float)y) << i;
    }
    EXPECT_EQ(run->GetRect().left, x);
    EXPECT_EQ(run->GetRect().right, x + 2250);
    EXPECT_EQ(run->GetRect().top, y - 800);
    EXPECT_EQ(run->GetRect().bottom, y + 200);
    const zRect bounds = subject->GetRect();
    EXPECT_LE(bounds.left, 0);
    // The subject started as 0 to 100, far from the text at 3000, so only growth by the text's box
    // can bring its right edge to 5250.
    EXPECT_GE(bounds.right, x + t.GetWidth());
    EXPECT_LE(bounds.top, y - 800);
    EXPECT_GE(bounds.bottom, y + 200);

    // Another owner keeps its bounds; nothing is loaded before the layout.
    elfSubject* plain = page.NewSubj(nullptr, nullptr, &all, 0);
    t.Load(&page, plain, font, x, y);
    // This subject has no owner, so loading the same text leaves its right edge at the 100 it was
    // made with.
    EXPECT_EQ(plain->GetRect().right, 100);
    esMiniText unlaid;
    Set(unlaid, u"9");
    elfSubject* none = page.NewSubj(nullptr, nullptr, &all, 0);
    // The text has its character but no RecalcLayout was called, so Load adds neither a font nor a
    // run.
    unlaid.Load(&page, none, font, x, y);
    EXPECT_EQ(none->GetCount(), 0);
}

// Drawn into a window's context, the text stands with its baseline zPixel(14) below and its
// start zPixel(6) right of the rectangle's corner, at the window's fixed size; the context's
// mapping is given back.
TEST(MiniText, AWindowDrawsTheTextAtItsCornerAndKeepsItsMapping)
{
    layouttest::TestSheet s;
    esStyleSheet& sheet = s.sheet;
    esFont* font = sheet.GetFont(0, 1.0f);
    font->m_nHeight = 1400;
    sheet.SetMetrics(nullptr);
    esMiniText t;
    Set(t, u"88");
    t.RecalcLayout(nullptr, &sheet, font, -1, 0);
    ASSERT_GT(t.GetWidth(), 0);
    const int w = 200, h = 100;
    testsupport::DibSurface surface{w, h};
    // The white ground makes every dark pixel counted below a pixel that Draw put there.
    surface.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{surface.dc()};
    RECT rect{40, 20, 180, 80};
    t.Draw(&dc, &sheet, font, &rect, 0, nullptr);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT) << "the mapping is given back";
    // 1400 pixels per 100000 units.
    const double k = 1400.0 / 100000.0;
    const int left = rect.left + zPixel(6), base = rect.top + zPixel(14);
    // Layout units are scaled to pixels by k, so a width of 1000 would come to 14 pixels. The two
    // extra pixels allow for rounding and smoothed edges.
    const int right = left + (int)(t.GetWidth() * k) + 2;
    const int top = base - (int)(t.GetAsc() * k) - 2, bottom = base + (int)(t.GetDsc() * k) + 2;
    int inside = 0, outside = 0;
    for (int py = 0; py < h; py++)
        for (int px = 0; px < w; px++)
        {
            if (testsupport::Channel(surface.Pixel(px, py), 8) >= 128) continue;
            if (px >= left - 2 && px <= right && py >= top && py <= bottom)
                inside++;
            else
                outside++;
        }
    surface.SavePng(testsupport::OutputDir() + "/minitext-window.png");
    EXPECT_GT(inside, 5) << "the digits are drawn";
    EXPECT_EQ(outside, 0) << "at the corner, at the window's size";

    // Without a rectangle nothing is drawn.
    testsupport::DibSurface blank{w, h};
    blank.Fill(0xFFFFFFFF);
    eg_gui::GDC other{blank.dc()};
    // The null rectangle goes to a fresh white surface, so a single dark pixel would show that
    // something was drawn.
    t.Draw(&other, &sheet, font, nullptr, 0, nullptr);
    EXPECT_EQ(blank.CountDark(0, 0, w, h), 0);
}
