// Formatting marks, tab leaders and the plain run drawings of a laid-out line, by the pixels
// of an off-screen surface (20 logical units a pixel).
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "document/core/esrender.h"
#include "document/style/esfont.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using layouttest::LogicalCanvas;
using layouttest::TestSheet;

namespace
{
const DWORD kShowMarks = 0x1000000;
const DWORD kShowTabs = 0x2000000;
const int kBaseline = 1200;

// A line whose layout records the test writes: one cell per character, then the end.
class MarkLine : public linetest::PlainLine
{
public:
    const tag_ZABC* GetLayoutRecords() const override
    {
        return records.size() > (size_t)m_nLength ? records.data() : nullptr;
    }
    // Appends text in font, each character width units wide.
    void Add(const std::u16string& text, WORD font, int width)
    {
        InsertString(text.data(), (int)text.size(), font, -1);
        if (records.empty()) records.push_back(tag_ZABC{1000, 0, 0});
        for (size_t k = 0; k < text.size(); k++)
        {
            records.back().w = (DWORD)width;
            records.push_back(tag_ZABC{records.back().x + width, 0, 0});
        }
    }
    std::vector<tag_ZABC> records;
};

struct MarksFixture
{
    MarksFixture() { font0()->m_nHeight = 400; }
    esFont* font0() { return ts.sheet.GetFont(0, 1.0f); }
    esFont* font(WORD index) { return ts.sheet.GetFont(index, 1.0f); }
    // A tab format with the leader code on the base format.
    WORD Tab(WORD code, WORD base = 0) { return ts.sheet.MakeExtraFont(base, code); }
    // A format like format 0 at another height.
    WORD Taller()
    {
        esFont* copy = font0()->Clone();
        copy->m_nHeight = 500;
        return (WORD)ts.sheet.GetIndex(copy);
    }
    TestSheet ts;
};

bool IsInk(DWORD p)
{
    return p != 0xFFFFFFFF;
}

int InkIn(const testsupport::DibSurface& s, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            if (IsInk(s.Pixel(x, y))) n++;
    return n;
}

// Columns of [left, right) holding ink anywhere in the rows [top, bottom).
std::vector<int> InkColumns(const testsupport::DibSurface& s, int left, int right, int top = 0, int bottom = 100)
{
    std::vector<int> out;
    for (int x = left; x < right; x++)
        if (InkIn(s, x, top, x + 1, bottom) > 0) out.push_back(x);
    return out;
}

// The darkest channel of the pixels in a rectangle (255 for white only).
int DarkestIn(const testsupport::DibSurface& s, int left, int top, int right, int bottom)
{
    int darkest = 255;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
        {
            const DWORD p = s.Pixel(x, y);
            darkest = std::min({darkest, (int)((p >> 16) & 0xFF), (int)((p >> 8) & 0xFF), (int)(p & 0xFF)});
        }
    return darkest;
}

// Whether some pixel of the rectangle is a grey within tolerance of colour.
bool HasColour(const testsupport::DibSurface& s, DWORD colour, int left, int top, int right, int bottom, int tolerance)
{
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            if (testsupport::NearColor(s.Pixel(x, y), colour, tolerance)) return true;
    return false;
}
} // namespace

// "a b": with the formatting marks shown the space gets one grey mark between a and b; without
// them the space is passed over. The run is consumed to its end either way.
TEST(LineMarks, SpacesShowTheirGreyMarkOnlyWithFormattingMarks)
{
    MarksFixture f;
    MarkLine line;
    line.Add(u"a", 0, 500);
    line.Add(u" ", 0, 1000);
    line.Add(u"b", 0, 500);
    auto draw = [&](DWORD show, int& last) {
        auto canvas = std::make_unique<LogicalCanvas>(400, 100, 8000, 2000);
        esRender render(&canvas->dc, &f.ts.sheet);
        render.SetShowFlags(show);
        last = line.gdipDrawText(&render, 0, 3, f.font0(), kBaseline, 0);
        return canvas;
    };
    int last = -1;
    auto shown = draw(kShowMarks, last);
    EXPECT_EQ(last, 2);
    // a: 1000-1500 (px 50-75), space 1500-2500 (75-125), b 2500-3000 (125-150).
    EXPECT_GT(InkIn(shown->surface, 50, 0, 75, 100), 0);
    EXPECT_GT(InkIn(shown->surface, 125, 0, 150, 100), 0);
    EXPECT_GT(InkIn(shown->surface, 76, 0, 124, 100), 0) << "the space mark";
    EXPECT_GE(DarkestIn(shown->surface, 76, 0, 124, 100), 0xCF - 8) << "the mark is light grey";
    EXPECT_TRUE(HasColour(shown->surface, 0xFFCFCFCF, 76, 0, 124, 100, 12));

    auto hidden = draw(0, last);
    EXPECT_EQ(last, 2);
    EXPECT_GT(InkIn(hidden->surface, 50, 0, 75, 100), 0);
    EXPECT_GT(InkIn(hidden->surface, 125, 0, 150, 100), 0);
    EXPECT_EQ(InkIn(hidden->surface, 76, 0, 124, 100), 0) << "no mark without formatting marks";

    // Tab marks alone do not show spaces.
    auto tabsOnly = draw(kShowTabs, last);
    EXPECT_EQ(InkIn(tabsOnly->surface, 76, 0, 124, 100), 0);
}

// Where runs stop: a tab ends the run (the position before it comes back), another font word
// ends it, a run of spaces in one font is consumed whole with or without a render.
TEST(LineMarks, RunsStopAtTabsAndOtherFontWords)
{
    MarksFixture f;
    const WORD tall = f.Taller();
    struct Case
    {
        const char* what;
        std::vector<std::pair<std::u16string, WORD>> parts;
        int start;
        int last;
    };
    const WORD tab = f.Tab(0);
    const Case cases[] = {
        {"a tab ends the run", {{u"ab", 0}, {u"\t", tab}, {u"c", 0}}, 0, 1},
        {"starting at a tab consumes nothing", {{u"a", 0}, {u"\t", tab}}, 1, 1},
        {"another font word", {{u"ab", 0}, {u"cd", tall}}, 0, 1},
        {"spaces of one font", {{u"a   ", 0}, {u"b", tall}}, 0, 3},
        {"spaces end at another font", {{u"a ", 0}, {u" b", tall}}, 0, 1},
    };
    for (const Case& k : cases)
    {
        MarkLine line;
        for (const auto& p : k.parts) line.Add(p.first, p.second, 500);
        LogicalCanvas canvas(400, 100, 8000, 2000);
        esRender render(&canvas.dc, &f.ts.sheet);
        render.SetShowFlags(kShowMarks);
        EXPECT_EQ(line.gdipDrawText(&render, k.start, line.length(), f.font0(), kBaseline, 0), k.last) << k.what;
    }
    MarkLine spaces;
    spaces.Add(u"   x", 0, 500);
    EXPECT_EQ(spaces.gdipDrawSpace(nullptr, 0, 4, 0, 0, kBaseline, f.font0()), 2) << "without a render";
    EXPECT_EQ(spaces.gdipDrawSpace(nullptr, 1, 2, 0, 0, kBaseline, f.font0()), 1) << "up to end";
}

// Three dotted tabs of one look give one series of dots ending at the third tab's end; a
// rule over tabs of one look is one unbroken line, and breaks where the look changes.
TEST(LineMarks, LeadersJoinOverTabsOfOneLook)
{
    MarksFixture f;
    auto draw = [&](const std::vector<WORD>& fonts, DWORD show, int& last) {
        MarkLine line;
        for (WORD w : fonts) line.Add(u"\t", w, 2000);
        line.ResetChrRelation(&f.ts.sheet);
        auto canvas = std::make_unique<LogicalCanvas>(400, 100, 8000, 2000);
        esRender render(&canvas->dc, &f.ts.sheet);
        render.SetShowFlags(show);
        last = line.DrawTab(&render, 0, (int)fonts.size(), 0, kBaseline, 1.0f);
        return canvas;
    };
    // Tabs: 1000-3000, 3000-5000, 5000-7000 (px 50-150-250-350).
    const WORD dots = f.Tab(1);
    int last = -1;
    auto dotted = draw({dots, dots, dots}, 0, last);
    EXPECT_EQ(last, 2);
    const std::vector<int> cols = InkColumns(dotted->surface, 0, 400);
    ASSERT_FALSE(cols.empty()) << "the leader glyph of the extra face";
    const int inset = f.font(dots)->GetFontHeight() / 10 / 20;
    EXPECT_LE(cols.back(), 350 - inset + 1) << "the series ends at the third tab's end";
    EXPECT_GE(cols.back(), 350 - inset - 20);
    EXPECT_GE(cols.front(), 50 + inset - 1);
    // One series: every stretch of 30 pixels across the three tabs holds dots.
    for (int x = 70; x + 30 <= 340; x += 30)
        EXPECT_GT(InkIn(dotted->surface, x, 0, x + 30, 100), 0) << "dots near x " << x;

    const WORD rule = f.Tab(15);
    auto joined = draw({rule, rule, rule}, 0, last);
    const std::vector<int> line = InkColumns(joined->surface, 0, 400);
    ASSERT_FALSE(line.empty());
    EXPECT_EQ((int)line.size(), line.back() - line.front() + 1) << "one unbroken rule";
    EXPECT_LT(line.front(), 60);
    EXPECT_GT(line.back(), 340);

    // The middle tab looks different: three spans, with gaps at both boundaries.
    const WORD tallRule = f.Tab(15, f.Taller());
    auto split = draw({rule, tallRule, rule}, 0, last);
    EXPECT_EQ(InkIn(split->surface, 149, 0, 151, 100), 0);
    EXPECT_EQ(InkIn(split->surface, 249, 0, 251, 100), 0);
    EXPECT_GT(InkIn(split->surface, 160, 0, 240, 100), 0);

    // Without leaders and without tab marks shown nothing is drawn.
    const WORD plain = f.Tab(0);
    auto none = draw({plain, plain, plain}, 0, last);
    EXPECT_EQ(last, 2);
    EXPECT_EQ(none->surface.CountNot(0xFFFFFFFF, 0), 0);
}

// Tabs without a leader show arrows with the tab marks: one at the right end of each tab, no
// wider than 30 pixels; a tab of kind bit 14 only shows none, one of bit 15 an outline.
TEST(LineMarks, TabMarksArePerTabArrows)
{
    MarksFixture f;
    auto draw = [&](WORD tab, DWORD show) {
        MarkLine line;
        line.Add(u"\t\t\t", tab, 2000);
        line.ResetChrRelation(&f.ts.sheet);
        auto canvas = std::make_unique<LogicalCanvas>(400, 100, 8000, 2000);
        esRender render(&canvas->dc, &f.ts.sheet);
        render.SetShowFlags(show);
        EXPECT_EQ(line.DrawTab(&render, 0, 3, 0, kBaseline, 1.0f), 2);
        return canvas;
    };
    auto arrows = draw(f.Tab(0), kShowTabs);
    for (int right : {150, 250, 350})
    {
        EXPECT_GT(InkIn(arrows->surface, right - 30, 0, right + 1, 100), 0) << "arrow ending at px " << right;
        EXPECT_EQ(InkIn(arrows->surface, right - 90, 0, right - 32, 100), 0) << "left of the arrow at " << right;
        EXPECT_TRUE(HasColour(arrows->surface, 0xFFDFDFDF, right - 30, 0, right + 1, 100, 6));
    }
    EXPECT_EQ(draw(f.Tab(0x4000), kShowTabs)->surface.CountNot(0xFFFFFFFF, 0), 0) << "kind bit 14 only";
    auto outlined = draw(f.Tab(0x8000), kShowTabs);
    // Kind bit 15 joins the three tabs (its word is not 0): one outline 200 units (10 px) short.
    const std::vector<int> cols = InkColumns(outlined->surface, 0, 400);
    ASSERT_FALSE(cols.empty());
    EXPECT_LE(cols.back(), 341);
    EXPECT_GE(cols.front(), 340 - 31);
    EXPECT_TRUE(HasColour(outlined->surface, 0xFFAFAFAF, 300, 0, 345, 100, 6));
    EXPECT_FALSE(HasColour(outlined->surface, 0xFFDFDFDF, 300, 0, 345, 100, 2)) << "an outline, not filled";
}

// A span narrower than the leader glyph draws no dots; a span without room after the insets,
// or with left not below right, draws nothing at all.
TEST(LineMarks, NarrowSpansDrawNoLeader)
{
    MarksFixture f;
    MarkLine line;
    line.Add(u"\t", f.Tab(1), 2000);
    esFont* tab = f.font(f.Tab(1));
    struct Case
    {
        const char* what;
        WORD leader;
        int left, right;
    };
    const int h = tab->GetFontHeight();
    const Case cases[] = {
        {"dots narrower than a dot", 1, 1000, 1000 + 2 * (h / 10) + 30},
        {"a rule with no room inside the insets", 15, 1000, 1000 + 2 * (h / 10)},
        {"left at right", 1, 2000, 2000},
        {"left past right", 15, 3000, 2000},
    };
    for (const Case& k : cases)
    {
        LogicalCanvas canvas(400, 100, 8000, 2000);
        {
            esRender render(&canvas.dc, &f.ts.sheet);
            render.SetShowFlags(kShowTabs | kShowMarks);
            line.gdipDrawTab(&render, k.leader, tab, k.left, k.right, kBaseline);
        }
        EXPECT_EQ(canvas.surface.CountNot(0xFFFFFFFF, 0), 0) << k.what;
    }
}

// The docking line of a choice: dashed, grey, one device pixel right of x, from the ascent to
// the descent.
TEST(LineMarks, DockingLineStandsOnePixelRightOfX)
{
    MarksFixture f;
    LogicalCanvas canvas(400, 100, 8000, 2000);
    {
        esRender render(&canvas.dc, &f.ts.sheet);
        esTextLine::DrawDockingPos(&render, 2000, kBaseline, f.font0());
    }
    const std::vector<int> cols = InkColumns(canvas.surface, 0, 400);
    ASSERT_FALSE(cols.empty());
    // x is device column 100; a one-pixel line at 100 would fill column 99, the line moved one
    // pixel right fills the column that starts at x.
    EXPECT_EQ(cols, std::vector<int>{100});
    EXPECT_TRUE(HasColour(canvas.surface, 0xFFA0A0A0, 100, 0, 103, 100, 4));
    const int top = (kBaseline - f.font0()->GetAscent()) / 20, bottom = (kBaseline + f.font0()->GetDescent()) / 20;
    EXPECT_EQ(InkIn(canvas.surface, 0, 0, 400, std::max(0, top - 1)), 0);
    EXPECT_EQ(InkIn(canvas.surface, 0, bottom + 2, 400, 100), 0);
    // Dashed: some rows between the ends stay white.
    int white = 0;
    for (int y = top + 1; y < bottom - 1; y++)
        if (InkIn(canvas.surface, 100, y, 103, y + 1) == 0) white++;
    EXPECT_GT(white, 0);
}

// The clipped run stops before the first character past right and shows no marks; the device
// run writes black glyphs whose tops are at y minus the ascent, and
// gives the device its colour and mode back.
TEST(LineMarks, ClippedAndDeviceRuns)
{
    MarksFixture f;
    MarkLine line;
    line.Add(u"H H", 0, 1000);
    {
        LogicalCanvas canvas(400, 100, 8000, 2000);
        esRender render(&canvas.dc, &f.ts.sheet);
        render.SetShowFlags(kShowMarks);
        // H 1000-2000 (px 50-100), space 2000-3000, H 3000-4000 (px 150-200).
        EXPECT_EQ(line.gdipDrawTextEx(&render, 0, 3, f.font0(), kBaseline, 0, 2500), 1);
        render.ReleaseGraphics();
        EXPECT_GT(InkIn(canvas.surface, 50, 0, 100, 100), 0);
        EXPECT_EQ(InkIn(canvas.surface, 100, 0, 400, 100), 0) << "no mark, nothing past right";
        LogicalCanvas whole(400, 100, 8000, 2000);
        esRender again(&whole.dc, &f.ts.sheet);
        EXPECT_EQ(line.gdipDrawTextEx(&again, 0, 3, f.font0(), kBaseline, 0, 8000), 2);
        again.ReleaseGraphics();
        EXPECT_GT(InkIn(whole.surface, 150, 0, 200, 100), 0);
    }
    // The reference: each glyph written by hand at its place, its top at y minus the ascent.
    LogicalCanvas reference(400, 100, 8000, 2000);
    {
        LOGFONTW lf;
        f.font0()->GetLogFontEx(&lf, 0xFFFF);
        eg_gui::GFont gf;
        ASSERT_TRUE(gf.CreateFontIndirectW(&lf));
        HGDIOBJ old = reference.dc.SelectObject(&gf);
        reference.dc.SetBkMode(TRANSPARENT);
        const WCHAR h = u'H';
        reference.dc.TextOutW(1000, kBaseline - f.font0()->GetAscent(), &h, 1);
        reference.dc.TextOutW(3000, kBaseline - f.font0()->GetAscent(), &h, 1);
        reference.dc.SelectObject((void*)old);
    }
    LogicalCanvas device(400, 100, 8000, 2000);
    device.dc.SetTextColor(RGB(0, 128, 0));
    device.dc.SetBkMode(OPAQUE);
    EXPECT_EQ(line.gdiDrawString(&device.dc, 0, 3, f.font0(), kBaseline, 0), 2);
    EXPECT_EQ(device.dc.SetTextColor(RGB(0, 0, 0)), RGB(0, 128, 0)) << "the colour comes back";
    EXPECT_EQ(device.dc.SetBkMode(TRANSPARENT), OPAQUE) << "the mode comes back";
    int differing = 0;
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 400; x++)
            if (device.surface.Pixel(x, y) != reference.surface.Pixel(x, y)) differing++;
    EXPECT_EQ(differing, 0) << "each glyph at its place, top at y minus the ascent";
    EXPECT_GT(InkIn(device.surface, 50, 0, 100, 100), 0);
    EXPECT_LT(DarkestIn(device.surface, 50, 0, 100, 100), 0x40) << "black glyphs";
    EXPECT_GT(InkIn(device.surface, 150, 0, 200, 100), 0);
}

namespace
{
// An object that records where it was asked to draw.
class DrawProbe : public esCharEx
{
public:
    DrawProbe()
    {
        m_nAscent = 300;
        m_nDescent = 100;
    }
    void Draw(esRender*, esDrawInfo*, int x, int y, int level, float zoom) override
    {
        calls.push_back({x, y, level});
        lastZoom = zoom;
    }
    std::vector<std::vector<int>> calls;
    float lastZoom = 0;
};
} // namespace

// One character drawn alone lands in its own cell only; an object is drawn at its record's x,
// its top at y0 plus its vertical alignment less its ascent, with the level and the zoom given.
TEST(LineMarks, PlayCharacterDrawsOneCharacterOrObject)
{
    MarksFixture f;
    MarkLine line;
    line.Add(u"HHH", 0, 1000);
    auto* probe = new DrawProbe;
    line.AppendChrObj(probe);
    line.records.back().w = 400;
    line.records.push_back(tag_ZABC{line.records.back().x + 400, 0, 0});
    {
        LogicalCanvas canvas(400, 100, 8000, 2000);
        esRender render(&canvas.dc, &f.ts.sheet);
        // H cells: px 50-100, 100-150, 150-200.
        line.PlayCharacter(&render, 1, 0, kBaseline, 0, 0, 0, 1.0f);
        render.ReleaseGraphics();
        EXPECT_EQ(InkIn(canvas.surface, 0, 0, 100, 100), 0);
        EXPECT_GT(InkIn(canvas.surface, 100, 0, 150, 100), 0);
        EXPECT_EQ(InkIn(canvas.surface, 150, 0, 400, 100), 0);
    }
    LogicalCanvas canvas(400, 100, 8000, 2000);
    esRender render(&canvas.dc, &f.ts.sheet);
    line.PlayCharacter(&render, 3, 100, 1000, 800, 0, 2, 0.5f);
    ASSERT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(probe->calls[0], (std::vector<int>{100 + 4000, 1000 + 800 - 300, 2}));
    EXPECT_FLOAT_EQ(probe->lastZoom, 0.5f);
    line.PlayCharacter(&render, 3, 0, 1000, 800, 1, 0, 1.0f);
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->calls[1][1], 1000) << "top alignment: the top at y0";
    line.PlayCharacter(&render, 9, 0, 1000, 800, 0, 0, 1.0f);
    EXPECT_EQ(probe->calls.size(), 2u) << "past the end: nothing";
}

// The picture of a line with marks shown: "a b" with its space mark, two dotted tabs, two
// tabs with a rule, a plain tab's arrow, and a choice's docking line.
TEST(LineMarks, PictureOfMarksAndLeaders)
{
    MarksFixture f;
    MarkLine line;
    const WORD dots = f.Tab(1), rule = f.Tab(15), plain = f.Tab(0);
    line.Add(u"a", 0, 500);
    line.Add(u" ", 0, 500);
    line.Add(u"b", 0, 500);
    line.Add(u"\t\t", dots, 1500);
    line.Add(u"\t\t", rule, 1500);
    line.Add(u"\t", plain, 1500);
    line.ResetChrRelation(&f.ts.sheet);
    LogicalCanvas canvas(600, 100, 12000, 2000);
    {
        esRender render(&canvas.dc, &f.ts.sheet);
        render.SetShowFlags(kShowMarks | kShowTabs);
        int i = line.gdipDrawText(&render, 0, line.length(), f.font0(), kBaseline, 0);
        EXPECT_EQ(i, 2);
        EXPECT_EQ(line.DrawTab(&render, 3, 5, 0, kBaseline, 1.0f), 4) << "the dotted pair";
        EXPECT_EQ(line.DrawTab(&render, 5, 7, 0, kBaseline, 1.0f), 6) << "the rule pair";
        EXPECT_EQ(line.DrawTab(&render, 7, line.length(), 0, kBaseline, 1.0f), 7);
        esTextLine::DrawDockingPos(&render, 10000, kBaseline, f.font0());
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/text-marks.png");
    // a 1000-1500 (px 50-75), space 75-100, b 100-125; dots 125-275; rule 275-425; tab 425-500;
    // docking line at px 501.
    EXPECT_GT(InkIn(canvas.surface, 50, 0, 75, 100), 0);
    EXPECT_TRUE(HasColour(canvas.surface, 0xFFCFCFCF, 76, 0, 99, 100, 12));
    EXPECT_GT(InkIn(canvas.surface, 100, 0, 125, 100), 0);
    EXPECT_GT(InkIn(canvas.surface, 130, 0, 200, 100), 0);
    EXPECT_GT(InkIn(canvas.surface, 200, 0, 272, 100), 0);
    const std::vector<int> ruleCols = InkColumns(canvas.surface, 276, 425);
    ASSERT_FALSE(ruleCols.empty());
    EXPECT_EQ((int)ruleCols.size(), ruleCols.back() - ruleCols.front() + 1) << "one rule over two tabs";
    EXPECT_TRUE(HasColour(canvas.surface, 0xFFDFDFDF, 470, 0, 501, 100, 6)) << "the arrow";
    EXPECT_TRUE(HasColour(canvas.surface, 0xFFA0A0A0, 500, 0, 503, 100, 4)) << "the docking line";
}
