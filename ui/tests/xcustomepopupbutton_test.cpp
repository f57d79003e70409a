// The picture pickers' previews by their pixels: the underline styles of a list, the pen-dash
// labels and patterns, the pen widths in millimetres; and the list's scroll state.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xcustomepopupbutton.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"

namespace
{
// Commands 300, 301 and 302 carry the contexts of the underline, pen-width and pen-dash pictures.
class ListPreviews : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        for (auto [id, context] : {std::pair<UINT, WORD>{300, 5025}, {301, 7072}, {302, 7073}, {303, 100}})
            xBtnInfoList::AddInfo(new xBtnInfo(id, context));
    }
    void TearDown() override { xBtnInfoList::CleanUp(); }

    static constexpr DWORD kWhite = 0xFFFFFFFF;
};

bool Inked(const testsupport::DibSurface& s, int x, int y)
{
    const DWORD p = s.Pixel(x, y);
    const int sum = (int)((p >> 16) & 0xFF) + (int)((p >> 8) & 0xFF) + (int)(p & 0xFF);
    return sum < 3 * 160;
}

// Runs of inked pixels along row y within [left, right): their starts and lengths.
std::vector<std::pair<int, int>> Runs(const testsupport::DibSurface& s, int y, int left, int right)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = left; x < right; ++x)
    {
        if (!Inked(s, x, y)) continue;
        if (!runs.empty() && runs.back().first + runs.back().second == x)
            ++runs.back().second;
        else
            runs.push_back({x, 1});
    }
    return runs;
}

// Inked rows of column x within [top, bottom).
int InkedRows(const testsupport::DibSurface& s, int x, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        n += Inked(s, x, y) ? 1 : 0;
    return n;
}

// The row of the button that shows choice n, drawn alone onto white.
void DrawRow(testsupport::DibSurface& surface, CDC& dc, UINT command, int n, const RECT& r)
{
    xCustomeButton row(xBtnInfoList::Find(command), n, 0, 0);
    row.SetRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    surface.Fill(0xFFFFFFFF);
    DrawListButtonPreview(&dc, r, &row, n);
}
} // namespace

TEST_F(ListPreviews, PenDashNumbersFromSevenAreLabelledOneToFiveThenByLetters)
{
    struct Case
    {
        int n;
        std::u16string label;
    };
    for (const Case& c : {Case{6, u""}, Case{7, u"1."}, Case{8, u"2."}, Case{9, u"3."}, Case{10, u"4."},
                          Case{11, u"5."}, Case{12, u"A."}, Case{13, u"B."}, Case{14, u"C."}})
        EXPECT_EQ(PenDashLabel(c.n), c.label) << c.n;
}

// From 7 on: a label, then over the span's middle k cells of 3p that alternate gap and dash
// between two long dashes (k = 3 below 12, else 5): one short dash, or two.
TEST_F(ListPreviews, LabelledPenDashesDrawTheirLabelAndTheirPatternOfDashes)
{
    testsupport::DibSurface surface(160, 24);
    CDC dc;
    dc.Attach(surface.dc());
    const int m = zPixel(5), p = zPixel(2) - 1, s = 3 * p;
    const int labelLeft = m, labelRight = m + zPixel(15);
    const int spanLeft = labelRight + m, spanRight = 160 - m;
    for (int n : {7, 11, 12, 14})
    {
        SCOPED_TRACE(n);
        DrawRow(surface, dc, 302, n, RECT{0, 0, 160, 24});
        int labelInk = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = labelLeft; x < labelRight; ++x)
                labelInk += Inked(surface, x, y) ? 1 : 0;
        EXPECT_GT(labelInk, 3) << "the label shows";
        const int k = n < 12 ? 3 : 5;
        // The line's middle row: the pen of width p covers it.
        int y = 12;
        while (y > 0 && Runs(surface, y, spanLeft, spanRight).empty())
            --y;
        const auto runs = Runs(surface, y, spanLeft, spanRight);
        ASSERT_EQ((int)runs.size(), (k + 3) / 2)
            << "a long dash, " << (k - 1) / 2 << " short ones, a long dash";
        const int x0 = spanLeft + ((spanRight - spanLeft) - s * k) / 2;
        EXPECT_NEAR(runs.front().second, x0 - spanLeft, 1);
        EXPECT_NEAR(runs.front().first, spanLeft, 1);
        EXPECT_NEAR(runs.back().first + runs.back().second, spanRight, 1);
        for (size_t i = 1; i + 1 < runs.size(); ++i)
        {
            EXPECT_NEAR(runs[i].second, s, 1) << "short dash " << i;
            EXPECT_NEAR(runs[i].first - (runs[i - 1].first + runs[i - 1].second), s, 1) << "gap before " << i;
        }
        EXPECT_GT(runs.front().second, 2 * s) << "the first dash is the long one";
        EXPECT_GT(runs.back().second, 2 * s);
    }
    dc.Detach();
}

TEST_F(ListPreviews, PenWidthsFromSixteenAreAQuarterOfTheNumberInHundredthsOfAMillimetre)
{
    struct Case
    {
        int n;
        int hundredths;
    };
    for (const Case& c : {Case{0, esPenInfo::pen_widths[0]}, Case{15, esPenInfo::pen_widths[15]}, Case{16, 4},
                          Case{17, 4}, Case{100, 25}, Case{400, 100}})
        EXPECT_EQ(PenWidthHundredths(c.n), c.hundredths) << c.n;

    // The line's thickness in pixels: the integer part of width x DIP / 2400, plus 1.
    testsupport::DibSurface surface(200, 40);
    CDC dc;
    dc.Attach(surface.dc());
    const int m = zPixel(5);
    const int lineLeft = m + zPixel(55) + m, lineRight = 200 - 2 * m;
    const int probe = (lineLeft + lineRight) / 2;
    for (int n : {16, 100, 400, 15})
    {
        SCOPED_TRACE(n);
        DrawRow(surface, dc, 301, n, RECT{0, 0, 200, 40});
        const int expected = (int)((double)PenWidthHundredths(n) * zApiGetDIP() / 2400.0) + 1;
        EXPECT_NEAR(InkedRows(surface, probe, 0, 40), expected, 1);
        EXPECT_FALSE(Inked(surface, lineRight + 2, 20)) << "the line stops a margin before the edge";
    }
    // A negative number draws nothing.
    DrawRow(surface, dc, 301, -1, RECT{0, 0, 200, 40});
    EXPECT_EQ(surface.CountNot(kWhite, 0), 0);
    dc.Detach();
}

// The underline list: sixteen rows, each showing its style as the text gets it, kept as
// test-output/controls/underline-picker.png.
TEST_F(ListPreviews, TheUnderlineListShowsSixteenStylesEachInItsRow)
{
    xPopupListPanel list;
    list.AddButtons(16, xBtnInfoList::Find(300));
    const zSize size = list.AdjustLocation(0, 0, panel_normal);
    ASSERT_GT(size.cx, 0);
    testsupport::DibSurface surface(size.cx, size.cy);
    CDC dc;
    dc.Attach(surface.dc());
    surface.Fill(0xFFFFFFFF);
    const RECT all{0, 0, size.cx, size.cy};
    list.DoPaint(&dc, &all, 0);
    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output/controls";
    std::filesystem::create_directories(dir);
    surface.SavePng(dir + "/underline-picker.png");

    // The background under the rows, away from any line.
    const DWORD back = surface.Pixel(1, 1);
    auto marked = [&](int x, int y) { return surface.Pixel(x, y) != back; };
    int n = 0;
    for (xToolbarButton* b = list.GetFirstButton(); b; b = b->GetNext(), ++n)
    {
        SCOPED_TRACE(n);
        const zRect r = b->GetButtonRect();
        const int m = zPixel(5);
        const int left = r.left + m, right = r.right - m, span = right - left;
        // Per pixel row of the band: covered pixels of the line's extent and the gaps in them.
        int lineY = -1, best = 0, inkRows = 0, fullRows = 0;
        for (int y = r.top; y < r.bottom; ++y)
        {
            int covered = 0;
            for (int x = left; x < right; ++x)
                covered += marked(x, y) ? 1 : 0;
            if (covered > best) best = covered, lineY = y;
            inkRows += covered ? 1 : 0;
            fullRows += covered >= span - 2 ? 1 : 0;
        }
        ASSERT_GE(lineY, 0) << "the row shows a line";
        int gaps = 0, columns = 0;
        for (int x = left; x < right; ++x)
        {
            if (x > left && marked(x - 1, lineY) && !marked(x, lineY)) ++gaps;
            bool any = false;
            for (int y = r.top; y < r.bottom && !any; ++y)
                any = marked(x, y);
            columns += any ? 1 : 0;
        }
        for (int y = r.top; y < r.bottom; ++y)
            EXPECT_FALSE(marked(r.left + 1, y) || marked(r.right - 2, y)) << "nothing in the margins";
        EXPECT_NEAR(lineY, (r.top + r.bottom) / 2, 1) << "through the middle";
        if (n == 0 || n == 2)
        {
            EXPECT_EQ(fullRows, inkRows) << "one unbroken line";
            EXPECT_EQ(gaps, 0);
        }
        else if (n == 1)
        {
            EXPECT_EQ(fullRows, 2) << "two unbroken lines";
            EXPECT_FALSE(marked((left + right) / 2, lineY + 1)) << "apart";
            EXPECT_TRUE(marked((left + right) / 2, lineY + 3)) << "the second three pixels below";
        }
        else if (n <= 12)
        {
            EXPECT_GE(gaps, 4) << "dashed or dotted";
            EXPECT_GT(best, span / 3);
            EXPECT_EQ(fullRows, 0);
        }
        else
        {
            // The heavy wave (14) is twice as thick; the double one (15) has a second wave below.
            EXPECT_GE(inkRows, n == 13 ? 2 : n == 14 ? 3 : 4) << "a wave goes up and down";
            if (n != 14)
            {
                EXPECT_EQ(fullRows, 0);
            }
            EXPECT_GE(columns, span - 2) << "unbroken across";
        }
    }
    EXPECT_EQ(n, 16);
    dc.Detach();
}

TEST_F(ListPreviews, AButtonWithoutAPictureContextDrawsNothing)
{
    testsupport::DibSurface surface(120, 24);
    CDC dc;
    dc.Attach(surface.dc());
    DrawRow(surface, dc, 303, 1, RECT{0, 0, 120, 24});
    EXPECT_EQ(surface.CountNot(kWhite, 0), 0);
    xCustomeButton bare;
    bare.SetRect(0, 0, 120, 24);
    DrawListButtonPreview(&dc, RECT{0, 0, 120, 24}, &bare, 1);
    EXPECT_EQ(surface.CountNot(kWhite, 0), 0);
    dc.Detach();
}

TEST_F(ListPreviews, AScrollStateIsAttachedOnlyWhenFewerRowsShowThanThereAre)
{
    xPopupListPanel list;
    list.AddButtons(6, xBtnInfoList::Find(300));
    EXPECT_EQ(list.CreateScrollBar(6), 0) << "all rows show";
    EXPECT_EQ(list.GetScrollBar(), nullptr);
    EXPECT_EQ(list.CreateScrollBar(9), 0);
    EXPECT_EQ(list.GetScrollBar(), nullptr);
    ASSERT_EQ(list.CreateScrollBar(4), 1);
    xScrollBarPanel* bar = list.GetScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTotal(), 6);
    EXPECT_EQ(bar->GetPage(), 4);
    EXPECT_EQ(bar->GetScrollPos(), 0);
    EXPECT_EQ(bar->GetMaxPos(), 2);
    EXPECT_EQ(list.CreateScrollBar(3), 0) << "one is attached already";
    EXPECT_EQ(list.GetScrollBar(), bar);

    // The page never exceeds the total.
    const xScrollBarPanel wide(3, 10);
    EXPECT_EQ(wide.GetPage(), 3);
    EXPECT_EQ(wide.GetMaxPos(), 0);
}
