// Underline and strike-through runs: how characters join runs, the geometry of each kind, and
// the lines drawn, checked by pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/core/eptext.h"
#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/style/esulinelist.h"
#include "document/testing/layout_canvas.h"

namespace
{
const DWORD kRed = 0xFFFF0000;
const DWORD kBlue = 0xFF0000FF;

// One character's format: height, underline type (-1: none), strike bits, colours.
struct Char
{
    int height;
    int under;
    DWORD strike;
    DWORD underColour;
    DWORD lineColour;
};

std::unique_ptr<esFont> Make(const Char& c)
{
    auto made = std::make_unique<esFont>();
    esFont& font = *made;
    font.m_nHeight = c.height;
    if (c.under >= 0) font.m_dwFlags |= ES_FONT_UNDERLINE | ((DWORD)c.under << 8);
    font.m_dwFlags |= c.strike;
    font.m_crUnderline = c.underColour;
    font.m_crBase = c.lineColour;
    return made;
}

// Feeds the characters 1000 units apart on one line.
void Feed(esULineList& list, std::vector<std::unique_ptr<esFont>>& fonts, int y = 5000)
{
    for (size_t i = 0; i < fonts.size(); i++)
    {
        tag_ZABC rec{0, 0, 1000};
        list.Add(fonts[i].get(), &rec, 0, (int)i * 1000, y, 0);
    }
}
} // namespace

TEST(UnderlineRuns, NeighboursJoinWhenTheirDecorationLooksTheSame)
{
    struct Case
    {
        const char* name;
        std::vector<Char> chars;
        size_t underRuns;
        size_t strikeRuns;
    };
    const Case cases[] = {
        {"heights within a point", {{1050, 0, 0, kRed, 0}, {1100, 0, 0, kRed, 0}}, 1, 0},
        {"heights a point and a half apart", {{1050, 0, 0, kRed, 0}, {1200, 0, 0, kRed, 0}}, 2, 0},
        {"a plain character between", {{1050, 0, 0, kRed, 0}, {1050, -1, 0, kRed, 0}, {1050, 0, 0, kRed, 0}}, 2, 0},
        {"underline colours differ", {{1050, 0, 0, kRed, 0}, {1050, 0, 0, kBlue, 0}}, 2, 0},
        {"underline types differ", {{1050, 0, 0, kRed, 0}, {1050, 5, 0, kRed, 0}}, 2, 0},
        {"strike colours differ", {{1050, -1, 0x10, 0, kRed}, {1050, -1, 0x10, 0, kBlue}}, 0, 1},
        {"single then double strike", {{1050, -1, 0x10, 0, kRed}, {1050, -1, 0x20, 0, kRed}}, 0, 2},
        {"a character without strike between",
         {{1050, -1, 0x20, 0, kRed}, {1050, -1, 0, 0, kRed}, {1050, -1, 0x20, 0, kRed}},
         0,
         2},
        {"strike heights apart", {{1050, -1, 0x10, 0, kRed}, {1200, -1, 0x10, 0, kRed}}, 0, 2},
        {"underline and strike together", {{1050, 1, 0x10, kRed, kBlue}, {1050, 1, 0x10, kRed, kRed}}, 1, 1},
    };
    for (const Case& c : cases)
    {
        std::vector<std::unique_ptr<esFont>> fonts;
        for (const Char& ch : c.chars) fonts.push_back(Make(ch));
        esULineList list(nullptr);
        Feed(list, fonts);
        EXPECT_EQ(list.GetULines().size(), c.underRuns) << c.name;
        EXPECT_EQ(list.GetDelLines().size(), c.strikeRuns) << c.name;
        // A joined run reaches the end of the last character.
        if (c.underRuns == 1)
        {
            EXPECT_EQ(list.GetULines()[0]->m_nX1, (int)c.chars.size() * 1000) << c.name;
        }
        if (c.strikeRuns == 1)
        {
            EXPECT_EQ(list.GetDelLines()[0]->m_nX1, (int)c.chars.size() * 1000) << c.name;
        }
    }
}

// Only the last run can grow; closing it makes the next equal character start a new run, and
// RemoveAll empties both lists.
TEST(UnderlineRuns, ClosingEndsTheLastRun)
{
    std::vector<std::unique_ptr<esFont>> fonts;
    fonts.push_back(Make({1050, 0, 0x10, kRed, kBlue}));
    esULineList list(nullptr);
    Feed(list, fonts);
    list.CloseULine();
    EXPECT_EQ(list.GetULines()[0]->m_bOpen, 0);
    EXPECT_EQ(list.GetDelLines()[0]->m_bOpen, 1) << "the strike-through stays open";
    tag_ZABC rec{0, 0, 1000};
    list.Add(fonts[0].get(), &rec, 0, 1000, 5000, 0);
    EXPECT_EQ(list.GetULines().size(), 2u);
    EXPECT_EQ(list.GetDelLines().size(), 1u);
    list.CloseDelLine();
    list.Add(fonts[0].get(), &rec, 0, 2000, 5000, 0);
    EXPECT_EQ(list.GetDelLines().size(), 2u);
    list.RemoveAll();
    EXPECT_TRUE(list.GetULines().empty() && list.GetDelLines().empty());
}

// The link keeps the lower of the run's line and the joining character's.
TEST(UnderlineRuns, AJoinedRunTakesTheLowerLine)
{
    const auto made = Make({1000, 0, 0, kRed, 0});
    esFont& font = *made;
    esULine run(&font, 0, 1000, 700, 1);
    EXPECT_EQ(run.m_nKind, 0);
    EXPECT_EQ(run.m_crUnderline, kRed);
    EXPECT_EQ(run.LinkULine(&font, 2000, 650), 1);
    EXPECT_EQ(run.m_nY, 700);
    EXPECT_EQ(run.LinkULine(&font, 3000, 760), 1);
    EXPECT_EQ(run.m_nY, 760);
    EXPECT_EQ(run.m_nX1, 3000);
    run.Close();
    EXPECT_EQ(run.LinkULine(&font, 4000, 760), 0);
    EXPECT_EQ(run.m_nX1, 3000);
}

// Widths and polylines per kind at height 1000: w = 66, u = 50.
TEST(UnderlineGeometry, EachKindHasItsWidthAndLines)
{
    struct Case
    {
        int kind;
        std::vector<int> widths; // per emitted polyline
        std::vector<int> counts; // points per polyline
    };
    const Case cases[] = {
        {0, {66}, {2}},     {1, {66, 66}, {2, 2}}, {2, {118}, {2}},     {3, {66}, {2}},
        {4, {118}, {2}},    {11, {66}, {2}},       {12, {118}, {2}},    {13, {33}, {9}},
        {14, {66}, {9}},    {15, {33, 0}, {9, 9}},
    };
    for (const Case& c : cases)
    {
        esULine run(nullptr, 0, 1000, 500, c.kind);
        run.m_nHeight = 1000;
        std::vector<int> widths, counts;
        std::vector<std::vector<POINT>> lines;
        run.OnDraw(
            [&](int w, const POINT* p, int n)
            {
                widths.push_back(w);
                counts.push_back(n);
                lines.emplace_back(p, p + n);
            });
        EXPECT_EQ(widths, c.widths) << "kind " << c.kind;
        EXPECT_EQ(counts, c.counts) << "kind " << c.kind;
        if (c.kind == 1)
        {
            EXPECT_EQ(lines[1][0].y - lines[0][0].y, 150) << "the second line 3u lower";
        }
        if (c.kind == 15)
        {
            EXPECT_EQ(lines[1][1].y - lines[0][1].y, 150);
        }
        if (c.kind >= 13)
        {
            EXPECT_EQ(lines[0].back().x, 1000) << "the wave ends at the extent's end";
        }
    }
}

// A wave over an empty or reversed extent draws nothing (there is no step to divide by); a wave
// narrower than 3u is a single step over the whole width.
TEST(UnderlineGeometry, DegenerateWaves)
{
    for (int kind : {13, 14, 15})
        for (int x1 : {100, 99})
        {
            esULine run(nullptr, 100, x1, 0, kind);
            run.m_nHeight = 1000;
            int emitted = 0;
            run.OnDraw([&](int, const POINT*, int) { emitted++; });
            EXPECT_EQ(emitted, 0) << "kind " << kind << " to " << x1;
        }
    esULine narrow(nullptr, 0, 100, 0, 13);
    narrow.m_nHeight = 1000;
    std::vector<POINT> pts;
    narrow.OnDraw([&](int, const POINT* p, int n) { pts.assign(p, p + n); });
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1].x, 50);
    EXPECT_EQ(pts[1].y, -50);
    EXPECT_EQ(pts[2].x, 100);
}

TEST(UnderlineGeometry, DashPatternsInPenWidths)
{
    struct Case
    {
        int kind;
        std::vector<float> pattern;
    };
    const Case cases[] = {
        {0, {}},           {2, {}},           {3, {2, 2}},       {4, {2, 1.5f}},
        {5, {6, 3}},       {6, {4, 2}},       {7, {10, 3}},      {8, {6, 2}},
        {9, {8, 2, 2, 2}}, {10, {8, 2, 2, 2}}, {11, {8, 2, 2, 2, 2, 2}}, {12, {8, 2, 2, 2, 2, 2}},
        {13, {}},          {15, {}},
    };
    for (const Case& c : cases)
    {
        float pattern[6] = {};
        const int n = esULine::GetDashPattern(c.kind, pattern);
        EXPECT_EQ(std::vector<float>(pattern, pattern + n), c.pattern) << "kind " << c.kind;
    }
}

namespace
{
// 600 x 760 pixels over 12000 x 15200 units: 20 units a pixel.
struct LineCanvas
{
    layouttest::LogicalCanvas canvas{600, 760, 12000, 15200};
    void Draw(esULineList& list)
    {
        esRender render(&canvas.dc, nullptr);
        list.DrawLines(&render);
        render.ReleaseGraphics();
    }
    bool Ink(int x, int y, DWORD colour) const { return testsupport::NearColor(canvas.surface.Pixel(x, y), colour, 90); }
    // Rows of pixels (in a column band) that hold ink of the colour.
    std::vector<int> InkRows(int x, int y0, int y1, DWORD colour) const
    {
        std::vector<int> rows;
        for (int y = y0; y < y1; y++)
            if (Ink(x, y, colour)) rows.push_back(y);
        return rows;
    }
    // Columns from x0 to x1 with ink of the colour anywhere in the rows.
    int InkColumns(int x0, int x1, int y0, int y1, DWORD colour) const
    {
        int n = 0;
        for (int x = x0; x < x1; x++)
            for (int y = y0; y < y1; y++)
                if (Ink(x, y, colour))
                {
                    n++;
                    break;
                }
        return n;
    }
};
} // namespace

// A 10.5-point double strike-through: two lines 420 units (21 pixels) apart, each a tenth of the
// height wide.
TEST(UnderlineDrawing, DoubleStrikeLinesAreTwoFifthsOfTheHeightApart)
{
    esULine run(nullptr, 1000, 9000, 6000, 2);
    run.m_nHeight = 1050;
    run.m_crLine = kBlue;
    LineCanvas c;
    esRender render(&c.canvas.dc, nullptr);
    run.DrawDelLine(&render);
    render.ReleaseGraphics();
    const std::vector<int> rows = c.InkRows(250, 250, 350, kBlue);
    ASSERT_FALSE(rows.empty());
    // Two bands; their centres 21 pixels apart.
    std::vector<std::vector<int>> bands;
    for (int y : rows)
        if (bands.empty() || y != bands.back().back() + 1) bands.push_back({y});
        else bands.back().push_back(y);
    ASSERT_EQ(bands.size(), 2u);
    const double top = (bands[0].front() + bands[0].back()) / 2.0;
    const double bottom = (bands[1].front() + bands[1].back()) / 2.0;
    EXPECT_NEAR(bottom - top, 21.0, 1.0);
    EXPECT_NEAR((top + bottom) / 2, 300.0, 1.0) << "either side of the line's y";
    EXPECT_NEAR((double)bands[0].size(), 105.0 / 20, 2.0) << "a tenth of the height";
}

// The double wave's second line is drawn with the first's width: both carry as much ink.
TEST(UnderlineDrawing, DoubleWaveLinesShareTheirWidth)
{
    esULine run(nullptr, 1000, 11000, 6000, 15);
    run.m_nHeight = 2000; // u = 100 (5 px), w = 133 >> 1 = 66
    run.m_crUnderline = kRed;
    LineCanvas c;
    esRender render(&c.canvas.dc, nullptr);
    run.DrawULine(render.GetGraphics(3), render.MakeSolidColor(kRed, 255));
    render.ReleaseGraphics();
    // The first wave spans y 6000 +- 150 (292..308 px), the second 6300 +- 150 (307..323 px);
    // compare ink above the first's middle with ink below the second's.
    auto ink = [&](int y0, int y1)
    {
        int n = 0;
        for (int x = 60; x < 540; x++)
            for (int y = y0; y < y1; y++)
                if (c.Ink(x, y, kRed)) n++;
        return n;
    };
    const int upper = ink(285, 300), lower = ink(315, 330);
    ASSERT_GT(upper, 200);
    EXPECT_NEAR(lower, upper, upper / 5) << "upper " << upper << " lower " << lower;
}

// Every underline type and both strikes across three runs of different fonts; saved for a
// person to look at.
TEST(UnderlineDrawing, EveryKindAcrossThreeRuns)
{
    LineCanvas c;
    esULineList list(nullptr);
    const int heights[3] = {1050, 1100, 1050};
    const WORD faces[3] = {1, 2, 3};
    auto row = [&](int r) { return 600 + r * 800; };
    for (int r = 0; r < 18; r++)
    {
        for (int k = 0; k < 3; k++)
        {
            esFont font;
            font.m_nHeight = heights[k];
            font.m_wFontID = faces[k];
            font.m_crUnderline = kRed;
            font.m_crBase = kBlue;
            if (r < 16) font.m_dwFlags |= ES_FONT_UNDERLINE | ((DWORD)r << 8);
            else font.m_dwFlags |= r == 16 ? ES_FONT_STRIKE : ES_FONT_DSTRIKE;
            tag_ZABC rec{0, 0, 3000};
            list.Add(&font, &rec, 0, 1000 + k * 3000, row(r), 0);
        }
        list.CloseAll();
    }
    ASSERT_EQ(list.GetULines().size(), 16u) << "each type one run across the three fonts";
    ASSERT_EQ(list.GetDelLines().size(), 2u);
    c.Draw(list);
    c.canvas.surface.SavePng(testsupport::OutputDir() + "/underlines.png");

    // Pixel columns 50..500 are the runs' extent.
    for (int r = 0; r < 18; r++)
    {
        const DWORD colour = r < 16 ? kRed : kBlue;
        const int y = r < 16 ? list.GetULines()[(size_t)r]->m_nY : list.GetDelLines()[(size_t)(r - 16)]->m_nY;
        const int y0 = (y - 300) / 20, y1 = (y + 300) / 20;
        const int ink = c.InkColumns(52, 498, y0, y1, colour);
        const bool dashed = r >= 3 && r <= 12;
        if (dashed)
        {
            EXPECT_GT(ink, 446 / 4) << "row " << r << " has dashes";
            EXPECT_LT(ink, 446 * 19 / 20) << "row " << r << " has gaps";
        }
        else EXPECT_GE(ink, 446 - 2) << "row " << r << " is unbroken across the runs";
        EXPECT_EQ(c.InkColumns(0, 45, y0, y1, colour) + c.InkColumns(506, 600, y0, y1, colour), 0)
            << "row " << r << " stays inside the extent";
    }
    // The double underline is two bands: ink at its line and 3u (52 units, under 3 pixels)
    // lower would merge at this scale, so check the band is taller than the single's.
    const auto single = c.InkRows(250, row(0) / 20 - 5, row(0) / 20 + 15, kRed);
    const auto twice = c.InkRows(250, row(1) / 20 - 5, row(1) / 20 + 15, kRed);
    EXPECT_GT(twice.size(), single.size());
    // The double strike has two separated bands, the single one.
    auto bands = [&](int r)
    {
        const int y = list.GetDelLines()[(size_t)(r - 16)]->m_nY / 20;
        const auto rows = c.InkRows(250, y - 20, y + 20, kBlue);
        int n = 0;
        for (size_t i = 0; i < rows.size(); i++)
            if (i == 0 || rows[i] != rows[i - 1] + 1) n++;
        return n;
    };
    EXPECT_EQ(bands(16), 1);
    EXPECT_EQ(bands(17), 2);
}

// A group's extent runs from its first character's left to its last's right plus its extra
// spacing (the low 24 bits of the third word); the underline sits the given drop and the
// format's own drop below the baseline, the strike-through above it.
TEST(UnderlineRuns, AGroupSpansItsCharactersAndTheirSpacing)
{
    auto made = Make({1050, 0, 0x10, kRed, kBlue});
    esFont& font = *made;
    const tag_ZABC recs[3] = {{100, 400, 0}, {500, 400, 0}, {900, 400, 0xAB000030}};
    esULineList list(nullptr);
    list.Add(&font, recs, 2, 2000, 5000, 70);
    ASSERT_EQ(list.GetULines().size(), 1u);
    const esULine& under = *list.GetULines()[0];
    EXPECT_EQ(under.m_nX0, 2100);
    EXPECT_EQ(under.m_nX1, 2000 + 900 + 400 + 0x30) << "the flags above the spacing do not count";
    EXPECT_EQ(under.m_nY, 5000 + 70 + font.GetUnderOffY(0));
    ASSERT_EQ(list.GetDelLines().size(), 1u);
    EXPECT_EQ(list.GetDelLines()[0]->m_nX1, under.m_nX1);
    EXPECT_LT(list.GetDelLines()[0]->m_nY, 5000) << "through the letters, above the baseline";
    // A null format or an empty group adds nothing.
    list.Add(nullptr, recs, 2, 0, 0, 0);
    list.Add(&font, recs, -1, 0, 0, 0);
    EXPECT_EQ(list.GetULines().size(), 1u);
}

// An edged format's lines move right by its fine edge width (370 units for a 500 per mille edge
// at 10.5 points by the default metric); an extra-font format's edge field is a code, not a
// width, and moves nothing.
TEST(UnderlineRuns, TheEdgeWidthMovesTheExtent)
{
    struct Case
    {
        WORD edge;
        DWORD extra;
        int shift;
    } cases[] = {{0, 0, 0}, {500, 0, 370}, {1000, 0, 740}, {500, ES_FONT_EXTRA, 0}};
    for (const Case& c : cases)
    {
        auto made = Make({1050, 0, 0x10, kRed, kBlue});
        made->m_wEdge = c.edge;
        made->m_dwFlags |= c.extra;
        ASSERT_EQ(made->GetEdgeWidth(1), c.shift) << c.edge;
        const tag_ZABC recs[2] = {{100, 400, 0}, {500, 400, 0}};
        esULineList list(nullptr);
        list.Add(made.get(), recs, 1, 2000, 5000, 0);
        ASSERT_EQ(list.GetULines().size(), 1u);
        ASSERT_EQ(list.GetDelLines().size(), 1u);
        for (const esULine* run : {list.GetULines()[0].get(), list.GetDelLines()[0].get()})
        {
            EXPECT_EQ(run->m_nX0, 2100 + c.shift) << c.edge << " " << c.extra;
            EXPECT_EQ(run->m_nX1, 2000 + 500 + 400 + c.shift) << c.edge << " " << c.extra;
        }
    }
}
