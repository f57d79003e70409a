// Paragraph rows drawn into an off-screen surface: what reaches the pixels, and which colours
// the row asks the render for (each fill, line and glyph run asks once, so the asks count the
// drawing calls).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/core/esrender.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/testing/layout_canvas.h"
#include "document/testing/layout_testfont.h"
#include "document/testing/pararow_fixture.h"
#include "document/testing/pararow_sheet.h"
#include "document/para/escompgroup.h"
#include "document/testing/compgroup_arrays.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/text/esdrawinfo.h"
#include "document/text/eslinebox.h"

using layouttest::LogicalCanvas;
using layouttest::TestSheet;

namespace
{
const int kChar = pararow::kRowChar;
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kShowAll = 0x40000000 | 0x38000000;

// A render that notes every colour it resolves.
class RecordingRender : public esRender
{
public:
    using esRender::esRender;
    DWORD GetCoreColor(DWORD colour, DWORD alpha) override
    {
        asked.push_back(colour);
        return esRender::GetCoreColor(colour, alpha);
    }
    int Asked(DWORD colour) const { return (int)std::count(asked.begin(), asked.end(), colour); }
    std::vector<DWORD> asked;
};

using Runs = pararow::Runs;

// Paragraphs in one box, each one row of 1000-unit characters at x 0, stacked 1000 apart. The
// sheet's formats are small enough that glyphs stay inside their rows at 10 units a pixel.
struct DrawFixture : pararow::RowSheet
{
    esPara* Para(const Runs& runs, DWORD rowFlags = 0, WORD style = 0)
    {
        esPara* para = pararow::AppendWithRow(box, new esPara(), runs, (int)paras.size(), rowFlags, style);
        paras.push_back(para);
        return para;
    }
    static esParaRow* RowOf(esPara* para) { return static_cast<esParaRow*>(para->GetFirstRow()); }
    // Draws every row at (x, 0), for the screen (with draw info) unless told otherwise; with
    // cull, the rows get the render's visible-test bounds, as a column hands them on.
    void DrawAll(esRender& render, int x = 0, bool screen = true, bool cull = false)
    {
        render.SetShowFlags(kShowAll);
        render.SetModeFlags(ES_MODE_TEXT);
        esDrawInfo info(&render);
        const zRect area(0, 0, 8000, 0);
        RECT bounds;
        const RECT* visible = cull && render.GetGraphics(1) && render.GetVisibleTestBounds(&bounds) ? &bounds : nullptr;
        if (cull)
        {
            EXPECT_NE(nullptr, visible);
        }
        for (esPara* p : paras)
            RowOf(p)->Draw(&render, area, x, 0, screen ? &info : nullptr, 0, visible);
    }
};
} // namespace

// Neighbouring characters of one background colour get one rectangle, even across two formats
// that differ in something else; a character without background ends the run.
TEST(ParagraphRowDrawing, OneBackgroundRectanglePerColourRun)
{
    DrawFixture f;
    const DWORD pink = 0xFFFFA0A0;
    const WORD a = f.Backed(pink);
    const WORD b = f.Backed(pink, 0xFF0000FF);
    ASSERT_NE(a, b);
    f.Para({{u"x", 0}, {u"  ", a}, {u" ", b}, {u"x", 0}, {u" ", a}});
    LogicalCanvas canvas(800, 100, 8000, 1000);
    {
        RecordingRender render(&canvas.dc, &f.sheet());
        f.DrawAll(render);
        EXPECT_EQ(render.Asked(pink), 2) << "[1, 4) and [5, 6)";
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/row_backgrounds.png");
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(250, 50), pink, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(350, 50), pink, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(550, 50), pink, 8));
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(650, 50), kWhite, 8));
}

// One underline runs on across two formats with the same underline; a run without it ends the
// line, and the next underlined run starts another.
TEST(ParagraphRowDrawing, DecorationsContinueAcrossFonts)
{
    DrawFixture f;
    const DWORD blue = 0xFF0000FF;
    const WORD u1 = f.Underlined(blue);
    const WORD u2 = f.Underlined(blue, 0xFF008000);
    f.Para({{u"  ", u1}, {u"  ", u2}, {u" ", 0}, {u" ", u1}});
    LogicalCanvas canvas(800, 100, 8000, 1000);
    {
        RecordingRender render(&canvas.dc, &f.sheet());
        f.DrawAll(render);
        EXPECT_EQ(render.Asked(blue), 2) << "one line for [0, 4), one for [5, 6)";
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/row_underlines.png");
    auto blueBelow = [&](int px)
    {
        for (int y = 80; y < 100; y++)
            if (testsupport::NearColor(canvas.surface.Pixel(px, y), blue, 40)) return true;
        return false;
    };
    EXPECT_TRUE(blueBelow(150));
    EXPECT_TRUE(blueBelow(200)) << "unbroken where the formats meet";
    EXPECT_TRUE(blueBelow(350));
    EXPECT_FALSE(blueBelow(450)) << "the plain run";
    EXPECT_TRUE(blueBelow(550));
}

// The composition marks: an underline under the composed clause only, drawn for the screen, and
// the target clause inverted.
TEST(ParagraphRowDrawing, CompositionIsUnderlinedAndItsTargetInverted)
{
    DrawFixture f;
    esPara* para = f.Para({{u"x   x", 0}});
    esCompGroup group;
    group.StartComosition(0x10);
    group.SetCompInfo(para, 1, 3);
    group.SetAttrInfo(Bytes({0, 0}), Offsets({0, 2}), 2);

    LogicalCanvas plain(800, 100, 8000, 1000);
    {
        RecordingRender render(&plain.dc, &f.sheet());
        group.SetDrawInfo(&render);
        f.DrawAll(render, 0, false);
    }
    EXPECT_EQ(plain.surface.CountDark(100, 95, 300, 100), 0) << "printing shows no composition";

    LogicalCanvas canvas(800, 100, 8000, 1000);
    {
        RecordingRender render(&canvas.dc, &f.sheet());
        group.SetDrawInfo(&render);
        f.DrawAll(render);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/row_composition.png");
    // The line lies at the font's descent below the baseline: the row's bottom, pixel row 100
    // or just above it.
    EXPECT_GT(canvas.surface.CountDark(105, 95, 295, 100), 150);
    EXPECT_EQ(canvas.surface.CountDark(20, 95, 95, 100), 0);
    EXPECT_EQ(canvas.surface.CountDark(305, 95, 395, 100), 0);

    group.SetInvertInfo(0, 1);
    LogicalCanvas target(800, 100, 8000, 1000);
    {
        RecordingRender render(&target.dc, &f.sheet());
        group.SetDrawInfo(&render);
        f.DrawAll(render);
    }
    target.surface.SavePng(testsupport::OutputDir() + "/row_composition_target.png");
    EXPECT_GT(target.surface.CountDark(105, 5, 195, 90), 90 * 85 * 9 / 10) << "the target clause is inverted";
    EXPECT_EQ(target.surface.CountDark(205, 5, 295, 90), 0) << "the rest of the clause is not";
}

// Rows drawn under a clip, passing over those outside the render's visible-test bounds, put
// exactly the pixels the whole drawing has inside the clip and nothing outside it: clips inside
// a row, on the line between two, one pixel high at a row's edges, across every row, and two
// apart.
TEST(ParagraphRowDrawing, ClippedRowsDrawWhatTheWholeDrawingHasInTheClip)
{
    DrawFixture f;
    const WORD marked = f.Font(
        [&](esFont& x)
        {
            x.m_crBack = 0xFFFFA0A0;
            x.m_dwFlags |= ES_FONT_UNDERLINE;
            x.m_crUnderline = 0xFF0000FF;
        });
    // A block style's rule lies on the row's bottom edge, half of it in the next row.
    esBlockStyle* block = new esBlockStyle();
    block->m_crRule = 0xFFFF0000;
    const WORD blockIndex = (WORD)f.sheet().m_blockSheet.GetIndex(block);
    const WORD ruled = f.Style([&](esParaStyle& s) { s.m_wBlock = blockIndex; });
    for (int i = 0; i < 8; i++)
        f.Para({{u"xx x", 0}, {u"xxx ", marked}, {u"x", 0}}, i % 3 == 0 ? (DWORD)esParaRow::ROW_PARA_END : 0,
               i % 2 ? ruled : 0);
    LogicalCanvas whole(400, 400, 8000, 8000);
    {
        RecordingRender render(&whole.dc, &f.sheet());
        f.DrawAll(render);
    }
    ASSERT_GT(whole.surface.CountNot(kWhite), 1000);
    const std::vector<RECT> clips[] = {
        {{0, 112, 400, 128}},                     // inside the third row
        {{0, 145, 400, 155}},                     // across the line between the third and fourth
        {{0, 100, 400, 101}},                     // the third row's top pixel row, under the second's rule
        {{0, 99, 400, 100}},                      // the second row's bottom pixel row
        {{60, 0, 70, 400}},                       // across every row
        {{0, 0, 400, 6}, {0, 390, 400, 400}},     // the first and last rows' edges
        {{100, 251, 300, 252}},                   // one pixel into the sixth row
    };
    for (const auto& clip : clips)
    {
        LogicalCanvas canvas(400, 400, 8000, 8000);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        for (const RECT& r : clip)
        {
            HRGN part = ::CreateRectRgnIndirect(&r);
            ::CombineRgn(region, region, part, RGN_OR);
            ::DeleteObject(part);
        }
        ::SelectClipRgn(canvas.surface.dc(), region);
        {
            RecordingRender render(&canvas.dc, &f.sheet());
            f.DrawAll(render, 0, true, true);
        }
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 400; x++)
            {
                const bool inside = ::PtInRegion(region, x, y) != FALSE;
                ASSERT_EQ(inside ? whole.surface.Pixel(x, y) : kWhite, canvas.surface.Pixel(x, y))
                    << "clip from " << clip[0].left << ", " << clip[0].top << " at " << x << ", " << y;
            }
        ::DeleteObject(region);
    }
}

// A row of a paragraph changed since its layout draws nothing until it is laid out again.
TEST(ParagraphRowDrawing, AModifiedParagraphDrawsNothing)
{
    DrawFixture f;
    esPara* para = f.Para({{u"xxxx", 0}});
    para->set_modify_flag();
    LogicalCanvas canvas(800, 100, 8000, 1000);
    {
        RecordingRender render(&canvas.dc, &f.sheet());
        f.DrawAll(render);
    }
    EXPECT_EQ(canvas.surface.CountNot(kWhite), 0);
}

// Only the first of several hidden paragraphs in a row shows the hidden-paragraph mark.
TEST(ParagraphRowDrawing, OnlyTheFirstOfSeveralHiddenParagraphsIsMarked)
{
    DrawFixture f;
    f.Para({{u"x", 0}});
    esPara* h1 = f.Para({{u"x", 0}});
    esPara* h2 = f.Para({{u"x", 0}});
    f.Para({{u"x", 0}});
    esPara* h3 = f.Para({{u"x", 0}});
    for (esPara* p : {h1, h2, h3})
        p->m_wState |= esPara::ES_PS_HIDDEN;
    LogicalCanvas canvas(800, 500, 8000, 5000);
    RecordingRender render(&canvas.dc, &f.sheet());
    f.DrawAll(render, 3000);
    EXPECT_EQ(render.Asked(0x3FFF01), 2) << "h1 and h3, not h2";
}

// A shielded row shows no text, only the nature line of an answer-space nature (9, 10); an
// unshielded row of those natures draws its text and the dashed nature line.
TEST(ParagraphRowDrawing, AShieldedRowShowsOnlyTheNatureLine)
{
    struct Case
    {
        int nature;
        bool shield;
        int shieldLines;
        DWORD natureColour;
        bool text;
    };
    const Case cases[] = {
        {9, true, 1, 0x7F007FFF, false}, {10, true, 1, 0x7FFF7F00, false}, {0, true, 0, 0, false},
        {10, false, 0, 0x7FFF7F00, true},
    };
    for (const Case& c : cases)
    {
        DrawFixture f;
        const WORD style = f.Style([&](esParaStyle& s) { s.SetNature(c.nature); });
        esPara* para = f.Para({{u"xx", 0}}, 0, style);
        if (c.shield) para->m_wState |= esPara::ES_PS_SHIELD;
        LogicalCanvas canvas(800, 100, 8000, 1000);
        RecordingRender render(&canvas.dc, &f.sheet());
        f.DrawAll(render);
        EXPECT_EQ(render.Asked(0x5FFF01), c.shieldLines) << "nature " << c.nature;
        EXPECT_EQ(render.Asked(ES_FONT_AUTO_COLOR) > 0, c.text) << "nature " << c.nature;
        const int ink = canvas.surface.CountNot(kWhite);
        if (c.nature == 0)
        {
            EXPECT_EQ(ink, 0) << "shielded without a nature: nothing";
        }
        else
        {
            EXPECT_GT(ink, 0) << "nature " << c.nature;
        }
        if (c.shield && c.nature)
        {
            EXPECT_EQ(canvas.surface.CountDark(0, 0, 800, 95), 0) << "no glyphs";
        }
    }
}

// A block style's ruled line runs under the content slot instead of the nature line.
TEST(ParagraphRowDrawing, BlockStyleRulesTheRow)
{
    DrawFixture f;
    esBlockStyle* block = new esBlockStyle();
    block->m_crRule = 0xFFFF0000;
    const WORD blockIndex = (WORD)f.sheet().m_blockSheet.GetIndex(block);
    const WORD style = f.Style(
        [&](esParaStyle& s)
        {
            s.m_wBlock = blockIndex;
            s.SetNature(9);
        });
    f.Para({{u"xx", 0}}, 0, style);
    LogicalCanvas canvas(800, 120, 8000, 1200);
    {
        RecordingRender render(&canvas.dc, &f.sheet());
        f.DrawAll(render);
        EXPECT_EQ(render.Asked(0xFFFF0000), 1);
    }
    EXPECT_TRUE(testsupport::NearColor(canvas.surface.Pixel(400, 100), 0xFFFF0000, 40) ||
                testsupport::NearColor(canvas.surface.Pixel(400, 99), 0xFFFF0000, 40));
}

// A drop-cap row draws its characters in the drop font, taller than the same text in a plain row.
TEST(ParagraphRowDrawing, DropCapRowsUseTheDropFont)
{
    DrawFixture f;
    esDropcapStyle* dropStyle = new esDropcapStyle();
    dropStyle->m_wFlags = 0x8 | 0x2;
    const WORD dropIndex = (WORD)f.sheet().m_dropcapSheet.GetIndex(dropStyle);
    const WORD style = f.Style([&](esParaStyle& s) { s.m_wDropcap = dropIndex; });
    f.Para({{u"H", 0}});
    // The drop-cap row spans three lines, as layout makes it.
    esPara* dropped = f.Para({{u"H", 0}}, esBaseParaRow::ES_ROW_DROPCAP, style);
    DrawFixture::RowOf(dropped)->SetPosition(1000, 3600, 4000);
    LogicalCanvas canvas(400, 400, 4000, 4000);
    {
        RecordingRender render(&canvas.dc, &f.sheet());
        f.DrawAll(render);
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/row_dropcap.png");
    auto inkHeight = [&](int y0, int y1)
    {
        int top = -1, bottom = -1;
        for (int y = y0; y < y1; y++)
            for (int x = 0; x < 400; x++)
                if (testsupport::Channel(canvas.surface.Pixel(x, y), 8) < 128)
                {
                    if (top < 0) top = y;
                    bottom = y;
                }
        return top < 0 ? 0 : bottom - top + 1;
    };
    const int plain = inkHeight(0, 100);
    const int drop = inkHeight(100, 400);
    EXPECT_GT(plain, 0);
    EXPECT_GT(drop, plain * 2);
}

// A page of rows with every feature at once, written as a picture to look at: plain text, a
// background run, an underline across two formats, a strike-through, a composition with a
// target clause, a hidden paragraph's mark, the two nature lines and a drop cap.
TEST(ParagraphRowDrawing, SamplePage)
{
    DrawFixture f;
    const WORD back = f.Font([&](esFont& x) { x.m_crBack = 0xFFFFE080; });
    const WORD u1 = f.Underlined(0xFF0000C0);
    const WORD u2 = f.Underlined(0xFF0000C0, 0xFFC00000);
    const WORD strike = f.Font([&](esFont& x) { x.m_dwFlags |= ES_FONT_STRIKE; });
    const WORD nature9 = f.Style([&](esParaStyle& s) { s.SetNature(9); });
    const WORD nature10 = f.Style([&](esParaStyle& s) { s.SetNature(10); });
    esDropcapStyle* dropStyle = new esDropcapStyle();
    dropStyle->m_wFlags = 0x8 | 0x1;
    const WORD dropIndex = (WORD)f.sheet().m_dropcapSheet.GetIndex(dropStyle);
    const WORD dropped = f.Style([&](esParaStyle& s) { s.m_wDropcap = dropIndex; });

    f.Para({{u"Plain text", 0}});
    f.Para({{u"Some ", 0}, {u"marked", back}, {u" text", 0}});
    f.Para({{u"Under", u1}, {u"lined", u2}, {u" and ", 0}, {u"struck", strike}});
    esPara* composing = f.Para({{u"Typing zhongwen", 0}});
    esPara* hidden = f.Para({{u"hidden", 0}});
    hidden->m_wState |= esPara::ES_PS_HIDDEN;
    f.Para({{u"Answer space", 0}}, 0, nature9);
    f.Para({{u"Answer space", 0}}, 0, nature10);
    esPara* drop = f.Para({{u"Drop cap", 0}}, esBaseParaRow::ES_ROW_DROPCAP, dropped);
    DrawFixture::RowOf(drop)->SetPosition(7000, 8600, 9000);

    esCompGroup group;
    group.StartComosition(0x10);
    group.SetCompInfo(composing, 7, 15);
    group.SetAttrInfo(Bytes({0, 0, 0, 0, 0, 1, 1, 1}), Offsets({0, 5, 8}), 8, 3);
    group.SetInvertInfo(5, 3);

    LogicalCanvas canvas(1000, 1000, 20000, 20000);
    {
        RecordingRender render(&canvas.dc, &f.sheet());
        group.SetDrawInfo(&render);
        f.DrawAll(render, 2000);
        EXPECT_EQ(render.Asked(0x3FFF01), 1) << "the hidden paragraph's mark";
    }
    canvas.surface.SavePng(testsupport::OutputDir() + "/paragraph_page.png");
    EXPECT_GT(canvas.surface.CountNot(kWhite), 1000);
}

// Answer-space marks: in an edit mode, corner brackets above the first blank row of a run of
// answer-space paragraphs and below its last, not between two such paragraphs, and none
// outside an edit mode.
TEST(BlankRowDrawing, CornerMarksBracketARunOfAnswerSpace)
{
    TestSheet ts;
    esLineBox box;
    esPara* answer = new esPara();
    box.Append(answer);
    answer->SetCompos((DWORD)11);
    esBlankRow* first = new esBlankRow(answer, nullptr);
    esBlankRow* last = new esBlankRow(answer, nullptr);
    first->m_rcRow = zRect(0, 0, 3000, 1500);
    last->m_rcRow = zRect(0, 1500, 3000, 3000);
    answer->AppendRow(first);
    answer->AppendRow(last);

    // A mark within two pixels of (x, y): a one-pixel line falls between pixel centres.
    auto grey = [](const testsupport::DibSurface& s, int x, int y)
    {
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++)
                if (testsupport::Channel(s.Pixel(x + dx, y + dy), 8) < 0xF0) return true;
        return false;
    };
    auto draw = [&](LogicalCanvas& canvas, DWORD mode)
    {
        esRender render(&canvas.dc, &ts.sheet);
        render.SetShowFlags(kShowAll);
        render.SetModeFlags(mode);
        esDrawInfo info(&render);
        first->Draw(&render, 200, 200, &info);
        last->Draw(&render, 200, 200, &info);
        first->Draw(&render, 200, 200, nullptr);
    };
    {
        LogicalCanvas canvas(400, 400, 4000, 4000);
        draw(canvas, ES_MODE_TEXT);
        canvas.surface.SavePng(testsupport::OutputDir() + "/blank_row_marks.png");
        const testsupport::DibSurface& s = canvas.surface;
        // Top brackets of the first row: arms down and inward from (200, 200) and (3200, 200).
        EXPECT_TRUE(grey(s, 20, 60));
        EXPECT_TRUE(grey(s, 60, 20));
        EXPECT_TRUE(grey(s, 320, 60));
        EXPECT_TRUE(grey(s, 280, 20));
        // Bottom brackets of the last row, from (200, 3200) and (3200, 3200).
        EXPECT_TRUE(grey(s, 20, 280));
        EXPECT_TRUE(grey(s, 60, 320));
        EXPECT_TRUE(grey(s, 320, 280));
        // Nothing where the two rows meet, and nothing inside.
        EXPECT_FALSE(grey(s, 20, 170));
        EXPECT_FALSE(grey(s, 150, 150));
    }
    {
        // Another answer-space paragraph follows: the run goes on, no bottom marks.
        esPara* more = new esPara();
        box.Append(more);
        more->SetCompos((DWORD)11);
        LogicalCanvas canvas(400, 400, 4000, 4000);
        draw(canvas, ES_MODE_TEXT);
        EXPECT_TRUE(grey(canvas.surface, 20, 60));
        EXPECT_FALSE(grey(canvas.surface, 20, 280));
        EXPECT_FALSE(grey(canvas.surface, 60, 320));
    }
    {
        LogicalCanvas canvas(400, 400, 4000, 4000);
        draw(canvas, 0);
        EXPECT_FALSE(grey(canvas.surface, 20, 60)) << "no marks outside an edit mode";
    }
}
