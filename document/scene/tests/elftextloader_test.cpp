// The page's text loader: runs of characters become a font item and a text line, a hollow
// font's run one glyph outline text, and emphasis marks dots under their characters.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/core/eptext.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/elftextloader.h"
#include "document/scene/tests/scene_draw.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"
#include "document/testing/esfontlist_fixture.h"
#include "testsupport/testsupport.h"

#include <cstdlib>
#include <string>
#include <vector>

using testsupport::DibSurface;

namespace
{
const DWORD kMarkColour = 0xFF2040C0;
const DWORD kBlue = 0xFF0000FF;
const DWORD kWhite = 0xFFFFFFFF;

// A loader whose display context cannot be opened.
class NoDisplayLoader : public elfTextLoader
{
public:
    using elfTextLoader::elfTextLoader;

protected:
    HDC OpenDisplay() override { return nullptr; }
};

// The figures of a glyph outline: how many start, and how many end with the close bit.
void CountFigures(const GLYPH_PATH& g, int& started, int& closed, int& beziers)
{
    started = closed = beziers = 0;
    for (int i = 0; i < g.count; i++)
    {
        started += g.types[i] == 0;
        beziers += (g.types[i] & 0x7F) == 3;
        const bool last = i + 1 == g.count || g.types[i + 1] == 0;
        closed += last && (g.types[i] & 0x80);
    }
}

// A play page whose scheme gives the text slot (0xFF01) a colour, with one foreground subject
// per case; fonts name "RI Zadez" through the installed-font list.
class TextLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scheme.SetSchemeColor(1, kMarkColour);
        page.SetColorScheme(&scheme);
        root = page.AddPage(&kPage, 0);
        ASSERT_NE(nullptr, root);
        ASSERT_TRUE(fonts.ok);
        zade = esSetting::m_pFontList->GetFontID(u"RI Zadez", nullptr);
    }
    elfSubject* Subject()
    {
        RECT r = kPage;
        return page.NewSubj(nullptr, root, &r, 0);
    }
    // A font of the face with the flags; its height in the font's units (70: about 100 page
    // units, which the page draws 1:1).
    void MakeFont(esFont& font, DWORD flags, int height = 70)
    {
        font.m_wFontID = zade;
        font.m_nHeight = height;
        font.m_dwFlags |= flags;
        font.SetColor(kBlue);
    }
    // Buffers the characters at x0, x0 + step, ... on the baseline.
    void Buffer(const char16_t* text, float x0, float step, float baseline)
    {
        std::vector<WORD> glyphs;
        std::vector<Gdiplus::PointF> at;
        for (int i = 0; text[i]; i++)
        {
            glyphs.push_back(text[i]);
            at.emplace_back(x0 + step * (float)i, baseline);
        }
        page.GetTextLoader()->Assign(glyphs.data(), at.data(), (int)glyphs.size());
    }
    // Draws the page 1:1 through the play path onto white.
    void Direct2D(DibSurface& surface) { scenetest::DrawDirect2D(page, surface); }

    static constexpr RECT kPage{0, 0, 400, 400};
    fonttest::InstalledFonts fonts;
    esColorScheme scheme;
    elfPPage page{nullptr};
    elfSubject* root = nullptr;
    WORD zade = 0xFFFF;
};

struct DotCase
{
    const char* what;
    char16_t chars[4];
    DWORD marks[3];
    LONG widths[3];
    std::vector<int> dotted;
};
} // namespace

// The marks of a run: a dot centred under each character of mark 3 to 7 (low four bits) that
// is printable, not "_" and has a width; a font item of the mark face before one text line the
// hit test passes over, in the scheme's text colour, spanning the first to the last dot.
TEST_F(TextLoader, EmphasisDotsGoUnderTheMarkedCharactersOnly)
{
    const DotCase cases[] = {
        {"middle mark 4", u"abc", {0, 4, 0}, {20, 30, 20}, {1}},
        {"marks 2 and 8", u"abc", {2, 8, 2}, {20, 30, 20}, {}},
        {"space and underscore", u"a _", {0, 4, 4}, {20, 30, 20}, {}},
        {"bounds 3 and 7, high bits ignored", u"abc", {3, 0x17, 0x10}, {20, 30, 20}, {0, 1}},
        {"no width", u"abc", {4, 4, 0}, {0, 30, 20}, {1}},
        {"mark 9 and control", u"a\u0007c", {9, 4, 5}, {20, 30, 20}, {2}},
    };
    esFont font;
    MakeFont(font, ES_FONT_EMPHASIS);
    const int h = font.GetFontHeight(), u = font.GetUnderLineHeight(), w = font.GetZZH_Width();
    const int x = 100, baseline = 200;
    for (const auto& c : cases)
    {
        tag_ZABC boxes[3];
        LONG left = 0;
        for (int i = 0; i < 3; i++)
        {
            boxes[i] = tag_ZABC{left, 0, (DWORD)c.widths[i] | 0x3000000};
            left += c.widths[i];
        }
        const WORD chars[3] = {c.chars[0], c.chars[1], c.chars[2]};
        const RECT rect{0, 150, 400, 230};
        elfSubject* s = Subject();
        const int n = page.GetTextLoader()->LoadEmphasisDots(s, chars, boxes, c.marks, 2, &font, x, baseline, &rect);
        ASSERT_EQ((int)c.dotted.size(), n) << c.what;
        if (c.dotted.empty())
        {
            EXPECT_EQ(0, s->GetCount()) << c.what << ": nothing added";
            continue;
        }
        ASSERT_EQ(2, s->GetCount()) << c.what;
        auto* face = dynamic_cast<elfFont*>(s->GetAt(0));
        ASSERT_NE(nullptr, face) << c.what;
        EXPECT_EQ(std::u16string(u"RI Zadez"), std::u16string(face->GetLogFont().lfFaceName)) << c.what;
        EXPECT_EQ(0, face->GetLogFont().lfItalic) << c.what;
        auto* line = dynamic_cast<elfTextLine*>(s->GetAt(1));
        ASSERT_NE(nullptr, line) << c.what;
        EXPECT_EQ(kMarkColour, line->GetTextColor()) << c.what;
        EXPECT_TRUE(line->GetContentFlags() & elfTextLine::kNoHitTest) << c.what;
        ASSERT_EQ(n, line->GetCharCount()) << c.what;
        for (int k = 0; k < n; k++)
        {
            const int j = c.dotted[k];
            EXPECT_EQ(ES_GLYPH_EMPHASIS_DOT, line->GetGlyphs()[k]) << c.what;
            // Centred on its character: the glyph's own half width to the left of the middle.
            EXPECT_EQ((float)(x - w / 2 + boxes[j].x + c.widths[j] / 2), line->GetOrigins()[2 * k]) << c.what;
            EXPECT_EQ((float)(baseline + h / 2 + u), line->GetOrigins()[2 * k + 1]) << c.what;
        }
        EXPECT_EQ((LONG)line->GetOrigins()[0], line->GetRect().left) << c.what;
        EXPECT_EQ((LONG)line->GetOrigins()[2 * (n - 1)], line->GetRect().right) << c.what;
        EXPECT_EQ(150, line->GetRect().top) << c.what;
        EXPECT_EQ(230, line->GetRect().bottom) << c.what;
    }
}

// A page whose scheme colour for the text slot resolves to 0 (it has no scheme) gets no
// emphasis items at all.
TEST_F(TextLoader, NoEmphasisWhereTheSchemesTextColourIsZero)
{
    page.SetColorScheme(nullptr);
    ASSERT_EQ(0u, page.toARGB(0xFF01));
    esFont font;
    MakeFont(font, ES_FONT_EMPHASIS);
    const WORD chars[3] = {u'a', u'b', u'c'};
    const tag_ZABC boxes[3] = {{0, 0, 20}, {20, 0, 30}, {50, 0, 20}};
    const DWORD marks[3] = {4, 4, 4};
    elfSubject* s = Subject();
    EXPECT_EQ(0, page.GetTextLoader()->LoadEmphasisDots(s, chars, boxes, marks, 2, &font, 0, 100, nullptr));
    EXPECT_EQ(0, s->GetCount());
}

// A plain run: a font item of the face, then a text line of the buffered glyphs at their
// origins in the font's colour, without a pattern; an effect gives the line the font's pattern;
// a width scale becomes the line's matrix.
TEST_F(TextLoader, ARunIsAFontAndATextLine)
{
    const struct
    {
        const char* what;
        DWORD flags;
        WORD width;
    } cases[] = {
        {"plain", 0, 0},
        {"shadow", ES_FONT_SHADOW, 0},
        {"emboss", ES_FONT_EMBOSS, 0},
        {"width 150", 0, 150},
    };
    for (const auto& c : cases)
    {
        esFont font;
        MakeFont(font, c.flags);
        font.m_wWidth = c.width;
        Buffer(u"AB", 10, 40, 100);
        const RECT rect{10, 60, 90, 120};
        elfSubject* s = Subject();
        page.GetTextLoader()->LoadRun(s, &font, 0xFFFF, &rect, 2);
        ASSERT_EQ(2, s->GetCount()) << c.what;
        auto* face = dynamic_cast<elfFont*>(s->GetAt(0));
        ASSERT_NE(nullptr, face) << c.what;
        EXPECT_EQ(std::u16string(u"RI Zadez"), std::u16string(face->GetLogFont().lfFaceName)) << c.what;
        auto* line = dynamic_cast<elfTextLine*>(s->GetAt(1));
        ASSERT_NE(nullptr, line) << c.what;
        EXPECT_EQ((std::vector<WORD>{u'A', u'B'}), line->GetGlyphs()) << c.what;
        EXPECT_EQ((std::vector<float>{10, 100, 50, 100}), line->GetOrigins()) << c.what;
        EXPECT_EQ(90, line->GetRect().right) << c.what;
        EXPECT_EQ(kBlue, line->GetTextColor()) << c.what;
        const FONT_PATTERN* want = font.GetPatternInfo();
        EXPECT_EQ(c.flags ? want[0] : 3u, line->GetPattern()[0]) << c.what << ": the pattern only with an effect";
        EXPECT_EQ(c.width != 0, line->GetMatrix() != nullptr) << c.what;
        if (c.width)
        {
            EXPECT_FLOAT_EQ(1.5f, line->GetMatrix()[0]) << c.what;
        }
        EXPECT_EQ(0u, line->GetContentFlags() & elfTextLine::kNoHitTest) << c.what << ": text is hit";
    }
    // Nothing for an empty run, and never more than the buffer holds.
    esFont font;
    MakeFont(font, 0);
    elfSubject* s = Subject();
    page.GetTextLoader()->LoadRun(s, &font, 0xFFFF, nullptr, 0);
    EXPECT_EQ(0, s->GetCount());
    Buffer(u"A", 10, 0, 100);
    const int held = page.GetTextLoader()->GetCapacity();
    page.GetTextLoader()->LoadRun(s, &font, 0xFFFF, nullptr, held + 100);
    ASSERT_EQ(2, s->GetCount());
    EXPECT_EQ(held, dynamic_cast<elfBaseText*>(s->GetAt(1))->GetCharCount());
}

// A hollow font's run is one glyph outline text and no font item: each character's outline as
// read from a display path ("O" two closed rings with curves, a space none), the font's colour
// and pattern. Without a display context nothing is added.
TEST_F(TextLoader, AHollowRunIsOneGlyphTextOfTheOutlines)
{
    esFont font;
    MakeFont(font, ES_FONT_HOLLOW);
    Buffer(u"O I", 20, 100, 200);
    elfSubject* s = Subject();
    page.GetTextLoader()->LoadRun(s, &font, 0xFFFF, nullptr, 3);
    ASSERT_EQ(1, s->GetCount());
    auto* text = dynamic_cast<elfGlyphText*>(s->GetAt(0));
    ASSERT_NE(nullptr, text);
    ASSERT_EQ(3, text->GetCharCount());
    EXPECT_EQ(kBlue, text->GetTextColor());
    EXPECT_EQ(font.GetPatternInfo()[0], text->GetPattern()[0]);
    const struct
    {
        int figures;
        bool curves;
    } want[3] = {{2, true}, {0, false}, {1, false}};
    for (int i = 0; i < 3; i++)
    {
        const GLYPH_PATH& g = text->GetGlyphs()[i];
        int started, closed, beziers;
        CountFigures(g, started, closed, beziers);
        EXPECT_EQ(want[i].figures, started) << i;
        EXPECT_EQ(want[i].figures, closed) << i;
        EXPECT_EQ(want[i].curves, beziers > 0) << i;
        // The outline stands where the character was buffered, on its baseline.
        if (g.count)
        {
            const RECT b = g.bounds;
            EXPECT_GE(b.left, 20 + 100 * i - 2) << i;
            EXPECT_LE(b.right, 20 + 100 * i + 100) << i;
            EXPECT_LE(b.bottom, 201) << i;
            EXPECT_GT(b.bottom - b.top, 20) << i;
        }
    }

    NoDisplayLoader blind(&page);
    const WORD o = u'O';
    const Gdiplus::PointF at(20, 200);
    blind.Assign(&o, &at, 1);
    LOGFONTW lf{};
    font.GetLogFontEx(&lf, 0xFFFF);
    EXPECT_EQ(nullptr, blind.MakeGlyphPaths(&lf, 1));
    elfSubject* none = Subject();
    blind.LoadRun(none, &font, 0xFFFF, nullptr, 1);
    EXPECT_EQ(0, none->GetCount()) << "no display: nothing for the run";
}

namespace
{
// The runs of ink (pixels well away from white) along a row, as [start, end) pairs.
std::vector<std::pair<int, int>> InkRuns(DibSurface& surface, int y)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < surface.width(); x++)
    {
        const DWORD p = surface.Pixel(x, y);
        const bool ink = ((p >> 16) & 0xFF) < 160 || ((p >> 8) & 0xFF) < 160;
        if (!ink) continue;
        if (!runs.empty() && runs.back().second == x) runs.back().second = x + 1;
        else runs.emplace_back(x, x + 1);
    }
    return runs;
}
} // namespace

// An outlined "O" drawn through the play path: across its middle, ink only at the four edges of
// its two strokes and white inside each stroke; the same letter in a plain font is inked solid
// across each stroke.
TEST_F(TextLoader, AnOutlinedLetterIsInkedAtItsEdgesAndEmptyInside)
{
    const struct
    {
        const char* what;
        DWORD flags;
        size_t runs;
    } cases[] = {
        {"hollow", ES_FONT_HOLLOW, 4},
        {"plain", 0, 2},
    };
    for (const auto& c : cases)
    {
        page.ResetPage();
        page.SetColorScheme(&scheme);
        root = page.AddPage(&kPage, 0);
        ASSERT_NE(nullptr, root);
        esFont font;
        // About 170 units high: strokes wide enough to see inside.
        MakeFont(font, c.flags, 120);
        Buffer(u"O", 30, 0, 200);
        page.GetTextLoader()->LoadRun(root, &font, 0xFFFF, nullptr, 1);
        ASSERT_EQ(c.flags ? 1 : 2, root->GetCount()) << c.what;
        DibSurface surface(260, 260);
        Direct2D(surface);
        surface.SavePng(testsupport::OutputDir() + "/scene-text-loader-" + c.what + ".png");
        // The middle row of the letter's ink.
        int top = -1, bottom = -1;
        for (int y = 0; y < surface.height(); y++)
            if (!InkRuns(surface, y).empty())
            {
                if (top < 0) top = y;
                bottom = y;
            }
        ASSERT_GT(bottom - top, 60) << c.what << ": the letter is drawn";
        const auto runs = InkRuns(surface, (top + bottom) / 2);
        ASSERT_EQ(c.runs, runs.size()) << c.what;
        if (c.flags)
        {
            // Inside the left stroke, between its outer and inner edges: untouched white.
            const int gap = runs[1].first - runs[0].second;
            EXPECT_GT(gap, 3) << "the stroke's interior";
            for (int x = runs[0].second + 1; x < runs[1].first - 1; x++)
                EXPECT_EQ(kWhite, surface.Pixel(x, (top + bottom) / 2) | 0xFF000000) << x;
            int blue = 0;
            for (int x = runs[0].first; x < runs[0].second; x++)
            {
                const DWORD p = surface.Pixel(x, (top + bottom) / 2);
                blue += ((p >> 16) & 0xFF) < 80 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) > 200;
            }
            EXPECT_GT(blue, 0) << "the outline in the text colour";
        }
    }
}
