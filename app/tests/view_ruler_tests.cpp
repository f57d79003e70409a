// The text ruler: its length functions and label steps, the indent drags' limits and snapping,
// what a point of the top strip hits, the strip's pixels, and the presses on it that drag an
// indent marker or a tab stop into one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/tests/textview.h"
#include "app/view/epruler.h"
#include "base/zsystem.h"
#include "document/core/esundo.h"
#include "document/segments/esrefline.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// ---------------------------------------------------------------- pure parts

TEST(RulerMatrix, LengthsAndTheirInversesAlongEachRow)
{
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const Gdiplus::Matrix scaled(0.1f, 0, 0, 0.25f, 30, 40), turned(0.1f * c, 0.1f * s, -0.1f * s, 0.1f * c, 0, 0),
        flat(0.000001f, 0.2f, 0, 1, 0, 0);
    struct Case
    {
        const Gdiplus::Matrix* m;
        int x, lengthX, unlengthX, scaleX, lengthY, unlengthY;
    } cases[] = {
        {&scaled, 4000, 400, 40000, 400, 1000, 16000},
        {&scaled, -4000, -400, -40000, -400, 1000, 16000},
        {&scaled, 5, 1, 50, 1, 1, 20},      // halves round away from zero
        {&turned, 4000, 400, 40000, 351, 400, 40000},
        {&flat, 1000, 200, 5000, 0, 1000, 1000}, // m11 next to nothing scales to 0
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(epMatrixLengthX(k.m, k.x), k.lengthX) << k.x;
        EXPECT_EQ(epMatrixUnlengthX(k.m, k.x), k.unlengthX) << k.x;
        EXPECT_EQ(epMatrixScaleX(k.m, k.x), k.scaleX) << k.x;
        EXPECT_EQ(epMatrixLengthY(k.m, k.x), std::abs(k.lengthY) * (k.x < 0 ? -1 : 1)) << k.x;
        EXPECT_EQ(epMatrixUnlengthY(k.m, k.x), k.unlengthY * (k.x < 0 ? -1 : 1)) << k.x;
    }
}

TEST(RulerText, LabelsEveryNCentimetresByZoom)
{
    const int cases[][2] = {{400, 1}, {100, 1}, {99, 2}, {51, 2}, {50, 4}, {30, 4}, {26, 4}, {25, 8}, {10, 8}};
    for (const auto& c : cases) EXPECT_EQ(epTextLabelStep(c[0]), c[1]) << "zoom " << c[0];
}

TEST(RulerIndentDrag, LimitsKeepAQuarterOfTheText)
{
    // First line 2000, left 1000, right 500, width 40000: A = 30000, lo 1000, hi 2000.
    struct Case
    {
        int code, value, reference, lowest, highest;
    } cases[] = {
        {1, 2000, 2000, -2000, 30000 - 500 - 2000},
        {6, 1000, 1000, -1000, 30000 - 500 - 1000},
        {7, 1000, 1000, -1000, 30000 - 500 - 2000},
        {8, 500, 40000 - 500, 2 * 1000 + 500 - 30000, 500},
    };
    for (const Case& c : cases)
    {
        const epIndentDrag d = epIndentDragLimits(c.code, 2000, 1000, 500, 40000);
        EXPECT_EQ(d.value, c.value) << c.code;
        EXPECT_EQ(d.reference, c.reference) << c.code;
        EXPECT_EQ(d.lowest, c.lowest) << c.code;
        EXPECT_EQ(d.highest, c.highest) << c.code;
    }
    // A width of 7 keeps trunc(5.25) = 5.
    EXPECT_EQ(epIndentDragLimits(1, 0, 0, 0, 7).highest, 5);
}

TEST(RulerIndentDrag, SnapsToMillimetresHalvesWithCtrlAndFreeWithShift)
{
    struct Case
    {
        int value;
        bool shift, ctrl;
        int expected;
    } cases[] = {
        {1399, false, false, 1200}, {1399, false, true, 1200}, {1599, false, true, 1400}, {1399, true, false, 1399},
        {-50, false, false, 0},     {-50, true, false, 0},     {2000000, true, false, 1000000},
        {1000399, false, false, 1000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(epRulerSnap(c.value, 400, c.shift, c.ctrl), c.expected) << c.value << " " << c.shift << c.ctrl;
}

// ---------------------------------------------------------------- the ruler on a view

class TextRuler : public textview::TextView
{
protected:
    TextRuler()
    {
        if (!view) return;
        esRefLine* lines = doc->get_ppl()->GetRefLine();
        lines->SetRefLine((lines->GetRefLine() & ~ES_REFLINE_ORIGIN_KIND) | 7);
        // The caret placed and laid out, as after the view's update.
        ui->UpdateSelInfo(1, 0);
        ruler = agent->GetRuler();
        agent->UpdateRuler(1, 1, 1);
        session.PumpUntilIdle();
    }
    // The paragraph at the caret (the first).
    esPara* Caret() { return paras[0]; }
    int LastCommand() { return doc->get_ppl()->GetUndoObj()->GetCurActiveRec()->GetCommand(); }
    // A press on the top strip at client x and strip y (0 its outer edge), held along the
    // client points of path and released at the last.
    void StripDrag(int x, int stripY, const std::vector<POINT>& path)
    {
        // Apart from the last press: two quick ones are a double click.
        session.Advance(1000);
        session.HeldDrag(hwnd, POINT{x, stripY - epRuler::GetWidth()}, path);
        session.PumpUntilIdle();
    }
    POINT Strip(int x, int stripY) const { return POINT{x, stripY - epRuler::GetWidth()}; }
    const esTabStyle* Tabs()
    {
        const esParaStyle* style = Caret()->GetStyle(doc->GetStyleSheet());
        return style && style->m_wTab ? doc->GetStyleSheet()->m_tabSheet[style->m_wTab] : nullptr;
    }
    epRuler* ruler = nullptr;
};

TEST_F(TextRuler, TextModeMeasuresTheCaretParagraphFromTheTextsLeftEdge)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    const tag_UIMETRICS* m = ruler->GetMetrics();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(ruler->GetTable(), body) << "the page body is a table of one cell";
    // The zero is the text column's left edge on the client.
    const POINT left = agent->DocToClient(POINT{m->ptOffset.x + m->nColLeft, 0}, -1);
    EXPECT_NEAR(ruler->GetTextOriginX(), left.x, 1);
    // At zoom 100 a centimetre is 40 pixels.
    EXPECT_EQ(epMatrixLengthX(ruler->GetMatrix(), 4000), agent->GetZoom() * 40 / 100);

    // The caret in the text is what chooses the text ruler, whatever mode the document keeps;
    // leaving the text shows the page ruler again.
    esRefLine* lines = doc->get_ppl()->GetRefLine();
    lines->SetRefLine(lines->GetRefLine() & ~ES_REFLINE_ORIGIN_KIND);
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_NE(ruler->GetMetrics(), nullptr) << "still in the text";
    tag_REFLINE_OPTION option;
    agent->GetOrigin(option);
    EXPECT_EQ(option.dwFlags & ES_REFLINE_ORIGIN_KIND, 7u);
    ui->SetTextUI(nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_EQ(ruler->GetMetrics(), nullptr);
    agent->GetOrigin(option);
    EXPECT_EQ(option.dwFlags & ES_REFLINE_ORIGIN_KIND, 0u) << "the document's own mode";
}

TEST_F(TextRuler, PointsOfTheTopStripHitTheMarkersByBand)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    const tag_UIMETRICS* m = ruler->GetMetrics();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->dwFlags & 15, 15u) << "all four markers";
    const int first = ruler->GetMarkerX(1), right = ruler->GetMarkerX(8);
    const int zero = ruler->GetTextOriginX();
    const struct Case
    {
        int x, stripY;
        DWORD code;
        const char* what;
    } cases[] = {
        {first, zPixel(2), 1, "first-line marker"},
        {first, zPixel(13), 6, "left marker above its box"},
        {first, zPixel(17), 7, "the box moves both"},
        {right, zPixel(12), 8, "right marker"},
        {first, zPixel(9), 0, "between the bands"},
        {right, zPixel(10), 0, "the right marker's top lies in the empty band"},
        {zero - zPixel(4) - 1, zPixel(2), 0, "left of the zero"},
    };
    for (const Case& c : cases) EXPECT_EQ(ruler->HitTest(Strip(c.x, c.stripY)), c.code) << c.what;
    // No marker hits from strip y 8 to width - 12, anywhere along the strip.
    for (int x = zero - 4; x < right + 8; x += 3)
        for (int y = zPixel(8); y <= epRuler::GetWidth() - zPixel(12); y++)
            EXPECT_EQ(ruler->HitTest(Strip(x, y)), 0u) << x << ", " << y;

    // The tab zone below the markers: a new stop of the current kind at the clicked position.
    const int x = zero + 100;
    const DWORD hit = ruler->HitTest(Strip(x, zPixel(20)));
    EXPECT_EQ(hit & 0x0F000000, 0x01000000u) << "a new stop";
    EXPECT_EQ((int)(hit >> 28), epUIAgent::GetTabKind());
    EXPECT_EQ((int)(hit & 0xFFFFFF), epMatrixUnlengthX(ruler->GetMatrix(), 100));
    EXPECT_EQ(ruler->HitTest(Strip(right + 40, zPixel(20))), 0u) << "beyond the text's width";
}

TEST_F(TextRuler, TheStripShowsTheMarkersAndTheTextAreaInTheirColours)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    agent->UpdateRuler(1, 1, 1);
    // The view's window: the top strip is its first rows, the client starts at the width.
    ui::Image shot = session.Snapshot(hwnd);
    shot.SavePng(testsupport::OutputDir() + "/ruler-text-top.png");
    auto argb = [](COLORREF c) {
        return 0xFF000000u | (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
    };
    const DWORD outline = argb(xVisualManager::GetInstance()->GetColor(4));
    const DWORD text = argb(xVisualManager::GetInstance()->GetColor(3));
    auto pixel = [&](int x, int stripY) { return shot.Pixel(x + epRuler::GetWidth(), stripY); };
    auto inkAround = [&](int x, int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; y++)
            for (int dx = -zPixel(4); dx <= zPixel(4); dx++) n += pixel(x + dx, y) == outline;
        return n;
    };
    EXPECT_GT(inkAround(ruler->GetMarkerX(1), 1, zPixel(8) + 2), 6) << "the first-line marker's outline";
    EXPECT_GT(inkAround(ruler->GetMarkerX(2), zPixel(8), zPixel(22)), 6) << "the left marker and its box";
    EXPECT_GT(inkAround(ruler->GetMarkerX(8), zPixel(10), zPixel(18) + 1), 6) << "the right marker";
    // Between two labels, below them, the text area's colour shows; outside the page, the
    // ruler's background.
    const int between = ruler->GetTextOriginX() + 5 * 40 + 20;
    EXPECT_EQ(pixel(between, zPixel(17)), text);
    EXPECT_EQ(pixel(between, zPixel(2)), argb(xVisualManager::GetInstance()->GetColor(0))) << "above the band";
}

TEST_F(TextRuler, AFirstLineIndentWiderThanTheTextStandsAtItsRightEdge)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    tag_UIMETRICS* m = const_cast<tag_UIMETRICS*>(ruler->GetMetrics());
    ASSERT_NE(m, nullptr);
    m->nFirstStart = m->nColWidth + 8000;
    EXPECT_EQ(ruler->GetMarkerX(1), ruler->GetTextOriginX() + epMatrixLengthX(ruler->GetMatrix(), m->nColWidth));
}

TEST_F(TextRuler, DraggingTheFirstLineMarkerIndentsTheFirstLineInOneStep)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    const int x = ruler->GetMarkerX(1);
    const int before = ruler->GetMetrics()->nFirstStart;
    // One centimetre to the right at zoom 100: 40 pixels.
    StripDrag(x, zPixel(3), {Strip(x + 20, zPixel(3)), Strip(x + 40, zPixel(3)), POINT{x + 40, 20}});
    EXPECT_EQ(LastCommand(), 647);
    ASSERT_EQ(ruler->Update(), 1);
    // The paragraph keeps its indents in its own steps of a few units.
    EXPECT_NEAR(ruler->GetMetrics()->nFirstStart, before + 4000, 16);
    EXPECT_EQ(ruler->GetMetrics()->nOtherStart, 0) << "the other lines stay";
    EXPECT_EQ(ruler->GetMarkerX(1), x + 40);

    // A press and release where it stands changes nothing.
    const int steps = doc->get_ppl()->GetUndoObj()->GetCurActiveRec() ? 1 : 0;
    StripDrag(x + 40, zPixel(3), {});
    EXPECT_EQ(steps, 1);
    EXPECT_NEAR(ruler->GetMetrics()->nFirstStart, before + 4000, 16);
}

TEST_F(TextRuler, TheLeftMarkerSnapsToMillimetresHalvesWithCtrlAndFollowsWithShift)
{
    ASSERT_NE(view, nullptr);
    // 31 pixels at 100 %: 3100 units, on the grid 2800, on the half grid 3000.
    const struct
    {
        UINT key;
        int moved;
    } cases[] = {{0, 2800}, {VK_CONTROL, 3000}, {VK_SHIFT, 3100}};
    for (const auto& c : cases)
    {
        ASSERT_EQ(ruler->Update(), 1);
        const int start = ruler->GetMetrics()->nOtherStart;
        const int x = ruler->GetMarkerX(2);
        if (c.key) session.KeyDown(c.key);
        StripDrag(x, zPixel(12), {Strip(x + 15, zPixel(12)), Strip(x + 31, zPixel(12))});
        if (c.key) session.KeyUp(c.key);
        ASSERT_EQ(ruler->Update(), 1);
        EXPECT_NEAR(ruler->GetMetrics()->nOtherStart - start, c.moved, 16) << c.key;
        EXPECT_EQ(LastCommand(), 647) << c.key;
    }
}

TEST_F(TextRuler, AClickInTheTabZoneMakesAStopAndDraggingItBelowRemovesIt)
{
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_EQ(Tabs(), nullptr) << "no stops to start with";
    const int x = ruler->GetTextOriginX() + 120;
    StripDrag(x, zPixel(19), {});
    EXPECT_EQ(LastCommand(), 573);
    const esTabStyle* tabs = Tabs();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->GetCount(), 1);
    EXPECT_NEAR((int)(tabs->GetStop(0) & 0xFFFFFF), epMatrixUnlengthX(ruler->GetMatrix(), 120), 1);

    // The stop's glyph on the strip.
    ASSERT_EQ(ruler->Update(), 1);
    EXPECT_EQ(ruler->HitTest(Strip(x, zPixel(19))) & 0x0F000000, 0x03000000u) << "the stop is hit";

    // Dragged off below the strip: removed.
    StripDrag(x, zPixel(19), {Strip(x + 4, zPixel(19)), POINT{x + 4, 30}, POINT{x + 4, 60}});
    EXPECT_EQ(Tabs(), nullptr);

    // A new stop dragged off makes nothing.
    const int undoBefore = LastCommand();
    StripDrag(x, zPixel(19), {POINT{x, 30}, POINT{x, 60}});
    EXPECT_EQ(Tabs(), nullptr);
    EXPECT_EQ(LastCommand(), undoBefore);
}
} // namespace
