// Text output: the opaque rectangle of ExtTextOutW, glyphs in the text colour where the
// measurement says they are, alignment, and DrawText's line layout.
#include <gtest/gtest.h>

#include "gdi_test_util.h"
#include "testsupport/logfont.h"
#include "testsupport/testsupport.h"
#include "gdi_textruns.h"

#include <string>
#include <vector>

namespace
{
HFONT ArialPx(int px)
{
    const LOGFONTW lf = testsupport::Logfont(u"Arial", px);
    return CreateFontIndirectW(&lf);
}

// A white memory DC with Arial of px pixels selected; the font is put back and deleted at the end,
// also when an assertion ends the test early.
struct ArialDc : MemDc
{
    ArialDc(int width, int height, int px)
        : MemDc(width, height), font(ArialPx(px)), oldFont(SelectObject(dc, font))
    {
    }
    ~ArialDc()
    {
        SelectObject(dc, oldFont);
        DeleteObject(font);
    }
    HFONT font;
    HGDIOBJ oldFont;
};

// Bounds of the pixels that are not white.
RECT InkBounds(const MemDc& m, int width, int height)
{
    RECT r{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            if (m.At(x, y) != RGB(255, 255, 255))
            {
                r.left = std::min<LONG>(r.left, x);
                r.top = std::min<LONG>(r.top, y);
                r.right = std::max<LONG>(r.right, x + 1);
                r.bottom = std::max<LONG>(r.bottom, y + 1);
            }
        }
    }
    return r;
}
} // namespace

TEST(GdiText, OpaqueRectangleWithoutTextIsPixelExactAndKeepsNothingElse)
{
    MemDc m(20, 10);
    SetBkColor(m.dc, RGB(10, 20, 30));
    const RECT r{2, 3, 7, 5};
    EXPECT_TRUE(ExtTextOutW(m.dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
    EXPECT_EQ(10, m.Count(RGB(10, 20, 30), 0, 0, 20, 10));
    EXPECT_EQ(10, m.Count(RGB(10, 20, 30), 2, 3, 7, 5));
}

TEST(GdiText, GlyphsLandInsideTheMeasuredBoxInTheTextColour)
{
    ArialDc m(200, 60, 20);
    SetBkMode(m.dc, TRANSPARENT);
    SetTextColor(m.dc, RGB(0, 0, 0));
    const std::u16string text = u"Hello";
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint32W(m.dc, text.data(), 5, &size));
    EXPECT_GT(size.cx, 30);
    EXPECT_LT(size.cx, 80);
    EXPECT_GE(size.cy, 20);
    EXPECT_LE(size.cy, 26);
    ASSERT_TRUE(TextOutW(m.dc, 10, 10, text.data(), 5));
    const RECT ink = InkBounds(m, 200, 60);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + size.cx + 1);
    EXPECT_GE(ink.top, 10);
    EXPECT_LE(ink.bottom, 10 + size.cy);
    EXPECT_GT(m.Count(RGB(0, 0, 0), 0, 0, 200, 60), 20);
}

TEST(GdiText, OpaqueBackgroundFillsTheTextCell)
{
    ArialDc m(100, 40, 16);
    SetBkMode(m.dc, OPAQUE);
    SetBkColor(m.dc, RGB(0, 255, 0));
    SIZE size{};
    GetTextExtentPoint32W(m.dc, u"ab", 2, &size);
    TextOutW(m.dc, 5, 5, u"ab", 2);
    EXPECT_EQ(RGB(0, 255, 0), m.At(5, 5));
    EXPECT_EQ(RGB(255, 255, 255), m.At(5 + size.cx + 2, 5));
}

TEST(GdiText, AlignmentMovesTheText)
{
    // Right-aligned text ends at x; a baseline-aligned one sits above y.
    ArialDc m(200, 60, 20);
    SetBkMode(m.dc, TRANSPARENT);
    SetTextAlign(m.dc, TA_RIGHT | TA_BASELINE);
    TextOutW(m.dc, 150, 40, u"Wide", 4);
    const RECT ink = InkBounds(m, 200, 60);
    EXPECT_LE(ink.right, 151);
    EXPECT_GT(ink.right, 140);
    EXPECT_LE(ink.bottom, 41);
}

TEST(GdiText, AbcWidthsAddUpToTheAdvance)
{
    ArialDc m(10, 10, 32);
    ABC abc[3]{};
    ASSERT_TRUE(GetCharABCWidthsW(m.dc, 'A', 'C', abc));
    for (int i = 0; i < 3; ++i)
    {
        const char16_t c = static_cast<char16_t>('A' + i);
        SIZE size{};
        GetTextExtentPoint32W(m.dc, &c, 1, &size);
        EXPECT_NEAR(size.cx, abc[i].abcA + static_cast<int>(abc[i].abcB) + abc[i].abcC, 1) << i;
        EXPECT_GT(abc[i].abcB, 10u);
    }
    EXPECT_FALSE(GetCharABCWidthsW(m.dc, 'C', 'A', abc));
}

// A Latin face lacks Chinese characters: they are measured in the face they are drawn from, as
// wide as in a Chinese face, never by the missing-glyph box.
TEST(GdiText, CharactersTheFaceLacksAreMeasuredInTheFaceThatHasThem)
{
    MemDc m(10, 10);
    auto widthIn = [&](const char16_t* face, char16_t c)
    {
        LOGFONTW lf{};
        lf.lfHeight = -1000;
        for (int i = 0; face[i]; ++i)
            lf.lfFaceName[i] = face[i];
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(m.dc, font);
        ABC abc{};
        EXPECT_TRUE(GetCharABCWidthsW(m.dc, c, c, &abc));
        SelectObject(m.dc, old);
        DeleteObject(font);
        return abc.abcA + static_cast<int>(abc.abcB) + abc.abcC;
    };
    const int chinese = widthIn(u"宋体", 0x4E16);
    EXPECT_NEAR(chinese, 1000, 20) << "a Chinese face's ideograph is one em wide";
    EXPECT_EQ(widthIn(u"Arial", 0x4E16), chinese);
    EXPECT_EQ(widthIn(u"Times New Roman", 0x754C), widthIn(u"宋体", 0x754C));
    EXPECT_LT(widthIn(u"Arial", 'i'), 500) << "what the face has stays its own";
}

// Chinese text has no spaces: word wrap breaks between its characters, never before a closing
// mark, and no line is wider than the box.
TEST(GdiText, WordWrapBreaksChineseTextBetweenItsCharacters)
{
    ArialDc m(200, 100, 16);
    const char16_t* text = u"文字在页面之间连续排列的文档，适合教案、讲义和试卷。";
    SIZE one{};
    GetTextExtentPoint32W(m.dc, u"文", 1, &one);
    RECT whole{0, 0, 0, 0};
    DrawTextW(m.dc, text, -1, &whole, DT_CALCRECT | DT_SINGLELINE);
    const int width = whole.right / 3 + 2 * one.cx;
    RECT narrow{0, 0, width, 0};
    const int height = DrawTextW(m.dc, text, -1, &narrow, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_GE(height, 3 * one.cy);
    EXPECT_LE(height, 5 * one.cy);
    EXPECT_LE(narrow.right, width) << "every line fits the box";
    // The lines as drawn: none starts with a closing mark.
    PlatformTextRecording recording;
    RECT box{0, 0, width, 400};
    DrawTextW(m.dc, text, -1, &box, DT_WORDBREAK);
    const PLATFORM_TEXT_DRAWN drawn = PlatformTextDrawn(recording.Runs());
    ASSERT_GE(drawn.strings.size(), 3u);
    for (const auto& line : drawn.strings)
    {
        ASSERT_FALSE(line.empty());
        EXPECT_TRUE(line[0] != u'，' && line[0] != u'、' && line[0] != u'。') << testsupport::U8(line);
    }
}

TEST(GdiText, DrawTextMeasuresLinesAndCentres)
{
    ArialDc m(200, 100, 16);
    SIZE line{};
    GetTextExtentPoint32W(m.dc, u"X", 1, &line);

    RECT calc{0, 0, 0, 0};
    EXPECT_EQ(2 * line.cy, DrawTextW(m.dc, u"one\ntwo", -1, &calc, DT_CALCRECT));
    EXPECT_EQ(2 * line.cy, calc.bottom);
    EXPECT_GT(calc.right, 10);

    RECT single{0, 0, 0, 0};
    EXPECT_EQ(line.cy, DrawTextW(m.dc, u"one\ntwo", -1, &single, DT_CALCRECT | DT_SINGLELINE));

    // A prefix ampersand takes no room.
    RECT a{0, 0, 0, 0}, b{0, 0, 0, 0};
    DrawTextW(m.dc, u"&File", -1, &a, DT_CALCRECT | DT_SINGLELINE);
    DrawTextW(m.dc, u"File", -1, &b, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(b.right, a.right);

    // Word wrap in a narrow box gives more lines.
    RECT narrow{0, 0, 40, 0};
    EXPECT_GT(DrawTextW(m.dc, u"many words in a row", -1, &narrow, DT_CALCRECT | DT_WORDBREAK), 2 * line.cy);

    RECT box{0, 0, 200, 100};
    SetBkMode(m.dc, TRANSPARENT);
    DrawTextW(m.dc, u"mid", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    const RECT ink = InkBounds(m, 200, 100);
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 4);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 6);

    DRAWTEXTPARAMS params{sizeof(DRAWTEXTPARAMS), 4, 10, 10, 0};
    RECT withMargins{0, 0, 0, 0};
    char16_t text[] = u"abc";
    DrawTextExW(m.dc, text, 3, &withMargins, DT_CALCRECT | DT_SINGLELINE, &params);
    RECT plain{0, 0, 0, 0};
    DrawTextW(m.dc, text, 3, &plain, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(plain.right + 20, withMargins.right); // both margins are part of the measured box
}

TEST(GdiText, RefusesBadArguments)
{
    MemDc m(10, 10);
    SIZE size{};
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, u"a", 1, &size));
    EXPECT_FALSE(TextOutW(m.dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOutW(m.dc, 0, 0, u"a", -1));
    RECT r{0, 0, 5, 5};
    EXPECT_EQ(0, DrawTextW(m.dc, u"a", 1, nullptr, 0));
    EXPECT_EQ(0, DrawTextW(nullptr, u"a", 1, &r, 0));
}

// A line too wide for its box ends in "..." inside the box; one that fits is drawn whole.
TEST(GdiText, AnEndEllipsisShortensOnlyALineTooWideForItsBox)
{
    ArialDc m(300, 40, 16);
    SetBkMode(m.dc, TRANSPARENT);
    SIZE whole{}, dots{};
    const std::u16string text = u"A caption far too long for its button";
    GetTextExtentPoint32W(m.dc, text.data(), (int)text.size(), &whole);
    GetTextExtentPoint32W(m.dc, u"...", 3, &dots);
    struct Case
    {
        int width;
        bool shortened;
    } cases[] = {{(int)whole.cx + 4, false}, {(int)whole.cx / 2, true}, {(int)dots.cx + 1, true}};
    for (const Case& c : cases)
    {
        m.Fill(RGB(255, 255, 255));
        RECT box{10, 5, 10 + c.width, 35};
        DrawTextW(m.dc, text.data(), (int)text.size(), &box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP);
        const RECT ink = InkBounds(m, 300, 40);
        EXPECT_LE(ink.right, box.right) << c.width << ": the text stays in its box";
        if (c.shortened)
            EXPECT_LT(ink.right - ink.left, c.width) << c.width;
        else
            EXPECT_GT(ink.right - ink.left, (int)whole.cx - 6) << c.width << ": drawn whole";
    }
    // The dots stand at the end: the three rightmost marks are each a dot's width.
    m.Fill(RGB(255, 255, 255));
    RECT box{10, 5, 10 + (int)whole.cx / 2, 35};
    DrawTextW(m.dc, text.data(), (int)text.size(), &box, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP);
    const RECT ink = InkBounds(m, 300, 40);
    std::vector<int> widths; // ink runs from the right
    int run = 0;
    for (int x = ink.right - 1; x >= ink.left && widths.size() < 3; --x)
    {
        bool any = false;
        for (int y = 0; y < 40; ++y) any = any || m.At(x, y) != RGB(255, 255, 255);
        if (any)
            ++run;
        else if (run)
            widths.push_back(run), run = 0;
    }
    ASSERT_EQ(widths.size(), 3u);
    for (int w : widths)
        EXPECT_LE(w, 4) << "a dot";
}

// Word wrap breaks where the Unicode line-breaking rules allow, in every script: the lines as
// drawn in a box as wide as a sample string (plus one pixel). No lines given: the text must
// come out on several lines that each fit and together hold the whole text.
TEST(GdiText, WordWrapFollowsTheUnicodeLineBreakingRules)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* box; // the box is this string's width plus one pixel
        UINT flags;
        std::vector<std::u16string> lines;
    };
    const Case cases[] = {
        {u"one two three", u"one two", DT_WORDBREAK, {u"one two", u"three"}},
        {u"half-half half", u"half-", DT_WORDBREAK, {u"half-", u"half", u"half"}},
        {u"aaaaaaaaaa", u"aaaaa", DT_WORDBREAK, {u"aaaaa", u"aaaaa"}},
        {u"一二三四五六", u"一二三", DT_WORDBREAK, {u"一二三", u"四五六"}},
        {u"一二三。", u"一二三", DT_WORDBREAK, {u"一二", u"三。"}},
        {u"一二（三", u"一二", DT_WORDBREAK, {u"一二", u"（三"}},
        {u"가나 다라마바", u"가나 다", DT_WORDBREAK, {u"가나 다", u"라마바"}},
        {u"가나 다라마바", u"가나 다", DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK, {u"가나", u"다라마", u"바"}},
        {u"ภาษาไทยเขียนต่อกันโดยไม่เว้นวรรคระหว่างคำ", u"ภาษาไทย", DT_WORDBREAK, {}},
    };
    ArialDc m(400, 400, 16);
    for (const Case& c : cases)
    {
        SIZE box{};
        GetTextExtentPoint32W(m.dc, c.box, (int)std::u16string(c.box).size(), &box);
        PlatformTextRecording recording;
        RECT r{0, 0, box.cx + 1, 400};
        DrawTextW(m.dc, c.text, -1, &r, c.flags);
        const std::vector<std::u16string> drawn = PlatformTextDrawn(recording.Runs()).strings;
        if (!c.lines.empty())
        {
            EXPECT_EQ(c.lines, drawn) << testsupport::U8(c.text);
            continue;
        }
        EXPECT_GE(drawn.size(), 2u) << testsupport::U8(c.text);
        std::u16string joined;
        for (const auto& line : drawn)
        {
            SIZE w{};
            GetTextExtentPoint32W(m.dc, line.data(), (int)line.size(), &w);
            EXPECT_LE(w.cx, box.cx + 1) << testsupport::U8(line);
            joined += line;
        }
        EXPECT_EQ(testsupport::U8(c.text), testsupport::U8(joined));
    }
}

// A word wider than its box is shortened with the ellipsis when asked, not broken.
TEST(GdiText, AWordEllipsisKeepsALongWordOnItsLine)
{
    ArialDc m(200, 100, 16);
    SIZE box{};
    GetTextExtentPoint32W(m.dc, u"aaaaa", 5, &box);
    PlatformTextRecording recording;
    RECT r{0, 0, box.cx + 1, 100};
    DrawTextW(m.dc, u"aaaaaaaaaa", -1, &r, DT_WORDBREAK | DT_WORD_ELLIPSIS);
    const std::vector<std::u16string> drawn = PlatformTextDrawn(recording.Runs()).strings;
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ(u"...", drawn[0].substr(drawn[0].size() - 3));
}

// A text measured or drawn again right after itself takes the same glyphs; another font, a
// deleted and remade font, or a changed text of the same length is laid out anew.
TEST(GdiText, RepeatedTextsFollowTheirFontAndText)
{
    MemDc m(300, 40);
    HFONT small = ArialPx(12);
    HFONT large = ArialPx(24);
    auto width = [&](HFONT f, const char16_t* text) {
        HGDIOBJ old = SelectObject(m.dc, f);
        SIZE size{};
        GetTextExtentPoint32W(m.dc, text, 5, &size);
        SelectObject(m.dc, old);
        return size.cx;
    };
    const LONG a = width(small, u"WWWWW");
    const LONG b = width(large, u"WWWWW");
    EXPECT_GT(b, a + a / 2) << "the larger font is not answered from the smaller's layout";
    EXPECT_EQ(width(small, u"WWWWW"), a);
    EXPECT_LT(width(small, u"iiiii"), a) << "same length, other text";
    DeleteObject(large);
    HFONT again = ArialPx(24);
    EXPECT_EQ(width(again, u"WWWWW"), b);
    DeleteObject(again);
    DeleteObject(small);
}
