// The drawn line lists: what each entry paints (bar thickness, dash gaps, cap pictures and
// their mirror, hatches enabled and disabled), what a pick tells the dialog, and a picture of
// every list dropped for a person to look at.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/controls/epborderlists.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/controls/eplinecombos.h"
#include "app/dialogs/controls/tests/drawentry.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "app/shell/epbitmaploader.h"
#include "app/dialogs/controls/tests/listsdialog.h"
#include "base/zsystem.h"
#include "graphics/render/gdc.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr UINT kDrawnTemplate = 0x7E35;
#include "app/find/tests/linelists_draw_test.dlg.h"

// A dialog holding one list of each kind, recording what they tell it.
class Lists : public controlstest::RecordingListsDialog
{
public:
    Lists() : RecordingListsDialog(kDrawnTemplate)
    {
        Open(kDrawn, {{&width, 100}, {&style, 101}, {&line, 102}, {&start, 103},
                      {&end, 104}, {&size, 105}, {&hatch, 106}, {&type, 107}});
    }
    ~Lists() override
    {
        if (m_hWnd) DestroyWindow();
    }
    void InitAll(int id)
    {
        width.InitItems(id, FALSE);
        style.InitItems(id);
        line.InitItems(id);
        start.InitItems(id, FALSE);
        end.InitItems(id, TRUE);
        size.InitItems(id);
        hatch.InitItems(id);
        type.InitItems(id);
    }
    epPenWidthComboBox width;
    epPenStyleComboBox style;
    epLineStyleComboBox line;
    epLineCapComboBox start, end;
    epArrowSizeComboBox size;
    epBrushStyleComboBox hatch;
    epLineTypeComboBox type;
};

// Bitmaps made by the test: every cap cell carries a block on its left side only, every arrow
// size cell a block at its left; the rest is the transparent magenta.
class MarkedPictures : public eg_gui::GBitmapLoader
{
public:
    MarkedPictures() : saved(m_pInstace) { m_pInstace = this; }
    ~MarkedPictures() override { m_pInstace = saved; }
    HBITMAP LoadBitmap(UINT id) override
    {
        ++loads;
        const bool caps = id == epLineCapComboBox::kPictureId;
        if (!caps && id != epArrowSizeComboBox::kPictureId) return nullptr;
        const int w = caps ? 192 : 12, h = caps ? 144 : 80;
        HDC screen = ::GetDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, w, h);
        ::ReleaseDC(nullptr, screen);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all{0, 0, w, h};
        HBRUSH key = ::CreateSolidBrush(RGB(255, 0, 255)), mark = ::CreateSolidBrush(RGB(0, 0, 0));
        ::FillRect(dc, &all, key);
        for (int n = 1; n < (caps ? 48 : 8); ++n)
        {
            const RECT block = caps ? RECT{(n % 8) * 24 + 4, (n / 8) * 24 + 8, (n % 8) * 24 + 7, (n / 8) * 24 + 16}
                                    : RECT{1, 10 * n + 2, 4, 10 * n + 8};
            ::FillRect(dc, &block, mark);
        }
        ::DeleteObject(key);
        ::DeleteObject(mark);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return bitmap;
    }
    eg_gui::GBitmapLoader* saved;
    int loads = 0;
};

// The screen at 96 dpi for the test's lifetime.
class At96Dpi
{
public:
    At96Dpi() : saved(zApiGetDIP()) { zApiSetDIP(96); }
    ~At96Dpi() { zApiSetDIP(saved); }
    int saved;
};

class DrawnListsTest : public paratest::DialogTest
{
protected:
    DrawnListsTest() : DialogTest({{2247, u"None"}, {2421, u"Arrow %d"}, {2422, u"XS\tS\tM\tL\tXL\tXXL\tH\tHH\t"}}) {}
};

// The lengths of the runs of ink and of gaps along one row, from the first ink on.
std::vector<std::pair<bool, int>> Runs(const testsupport::DibSurface& s, int y, int from, int to)
{
    std::vector<std::pair<bool, int>> runs;
    for (int x = from; x < to; ++x)
    {
        const bool ink = drawentry::Dark(s, x, y) || drawentry::Dark(s, x, y - 1) || drawentry::Dark(s, x, y + 1);
        if (runs.empty() && !ink) continue;
        if (!runs.empty() && runs.back().first == ink)
            ++runs.back().second;
        else
            runs.push_back({ink, 1});
    }
    return runs;
}

// Dark pixels within a rectangle.
int DarkIn(const testsupport::DibSurface& s, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += drawentry::Dark(s, x, y) ? 1 : 0;
    return n;
}
} // namespace

TEST_F(DrawnListsTest, APenWidthPickTellsTheWidthOrTheIndex)
{
    // (send index, entry picked, value told)
    const struct
    {
        BOOL sendIndex;
        int entry;
        long told;
    } cases[] = {{FALSE, 15, 300}, {FALSE, 0, 1}, {FALSE, 8, 65}, {TRUE, 15, 15}, {TRUE, 0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.entry);
        Lists lists;
        lists.width.InitItems(0x0601, c.sendIndex);
        ASSERT_EQ(lists.width.GetCount(), 16);
        lists.Pick(lists.width, c.entry);
        ASSERT_EQ(lists.heard.size(), 1u);
        EXPECT_EQ(lists.heard[0], (std::pair<UINT, long>{0x0601, c.told}));
    }
}

TEST_F(DrawnListsTest, SetPenWidthSelectsTheNearestEntry)
{
    Lists lists;
    lists.width.InitItems(0x0601, FALSE);
    const std::pair<int, int> cases[] = {{300, 15}, {70, 8}, {1, 0}, {0, 0}, {5000, 15}, {26, 4}};
    for (const auto& [width, entry] : cases)
    {
        lists.width.SetPenWidth(width);
        EXPECT_EQ(lists.width.GetCurSel(), entry) << width;
    }
    CString text;
    lists.width.GetLBText(15, text);
    EXPECT_EQ(std::u16string(text.GetString()), u"15");
}

TEST_F(DrawnListsTest, APenWidthBarIsAsThickAsTheWidth)
{
    At96Dpi dpi;
    EXPECT_EQ(epPenWidthComboBox::GetBarThickness(1), 1);
    EXPECT_EQ(epPenWidthComboBox::GetBarThickness(300), 9);
    EXPECT_EQ(epPenWidthComboBox::GetBarThickness(50), 2);
    Lists lists;
    lists.InitAll(0);
    // The rows of ink inside the bar's frame, in the middle column of the bar.
    const std::pair<int, int> cases[] = {{0, 1}, {15, 9}, {7, 2}};
    for (const auto& [entry, rows] : cases)
    {
        SCOPED_TRACE(entry);
        testsupport::DibSurface surface(140, 24);
        drawentry::Paint(lists.width, surface, entry, 0, 0, 140, 24);
        int dark = 0;
        for (int y = 2; y < 22; ++y) dark += drawentry::Dark(surface, 11, y) ? 1 : 0;
        EXPECT_EQ(dark, rows);
        // The caption stands right of the bar.
        EXPECT_GT(DarkIn(surface, 28, 0, 140, 24), 10);
    }
}

TEST_F(DrawnListsTest, PenStylesDrawTheirDashesAndGaps)
{
    Lists lists;
    lists.InitAll(0);
    // (style, shortest and longest dash, shortest and longest gap), with a pixel of slack for
    // the edges of the antialiased dashes.
    const struct
    {
        int style, dashMin, dashMax, gapMin, gapMax;
    } cases[] = {{3, 3, 6, 2, 4}, {6, 15, 18, 3, 5}, {2, 1, 2, 3, 5}, {7, 1, 12, 2, 4}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.style);
        testsupport::DibSurface surface(300, 20);
        drawentry::Paint(lists.style, surface, c.style, 0, 0, 300, 20);
        auto runs = Runs(surface, 10, 0, 300);
        ASSERT_GT(runs.size(), 6u);
        // The white after the line and the last dash, cut short by the line's end, are not
        // the pattern's.
        if (!runs.back().first) runs.pop_back();
        runs.pop_back();
        for (const auto& [ink, length] : runs)
        {
            EXPECT_GE(length, ink ? c.dashMin : c.gapMin) << ink;
            EXPECT_LE(length, ink ? c.dashMax : c.gapMax) << ink;
        }
    }
    // Solid: one run from 5 pixels in to 5 pixels before the end.
    testsupport::DibSurface solid(300, 20);
    drawentry::Paint(lists.style, solid, 0, 0, 0, 300, 20);
    const auto runs = Runs(solid, 10, 0, 300);
    ASSERT_GE(runs.size(), 1u);
    EXPECT_TRUE(runs[0].first);
    EXPECT_GE(runs[0].second, 288);
    EXPECT_LE(runs[0].second, 291);
}

TEST_F(DrawnListsTest, EndCapListsMirrorTheirPictures)
{
    MarkedPictures pictures;
    Lists lists;
    lists.InitAll(0);
    // Entry 5 of a start list: the block at 4-6 of the cell lands at 2-4 of the entry; the end
    // list shows it at 17-19 of the cell, 15-17 of the entry.
    testsupport::DibSurface surface(200, 48);
    drawentry::Paint(lists.start, surface, 5, 0, 0, 200, 24);
    drawentry::Paint(lists.end, surface, 5, 0, 24, 200, 24);
    EXPECT_EQ(DarkIn(surface, 2, 4, 5, 12), 24);
    EXPECT_EQ(DarkIn(surface, 15, 4, 18, 12), 0);
    EXPECT_EQ(DarkIn(surface, 15, 28, 18, 36), 24);
    EXPECT_EQ(DarkIn(surface, 2, 28, 5, 36), 0);
    // The caption right of the picture frame.
    EXPECT_GT(DarkIn(surface, 25, 0, 200, 24), 10);
    // Entry 0 shows no picture, only its caption.
    testsupport::DibSurface none(200, 24);
    drawentry::Paint(lists.end, none, 0, 0, 0, 200, 24);
    EXPECT_EQ(DarkIn(none, 1, 1, 19, 23), 0);
    EXPECT_GT(DarkIn(none, 25, 0, 200, 24), 10);
    // The pictures are loaded once per list.
    const int loads = pictures.loads;
    drawentry::Paint(lists.start, surface, 9, 0, 0, 200, 24);
    EXPECT_EQ(pictures.loads, loads);
}

TEST_F(DrawnListsTest, MirroringLeavesCellsBeyondTheBitmapAlone)
{
    // A bitmap of one and a half cells: the whole cell is mirrored, the half cell is not.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 36, 24);
    ::ReleaseDC(nullptr, screen);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all{0, 0, 36, 24};
    ::FillRect(dc, &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::SetPixel(dc, 1, 3, RGB(0, 0, 0));
    ::SetPixel(dc, 25, 3, RGB(0, 0, 0));
    ::SelectObject(dc, old);
    epLineCapComboBox::MirrorCells(bitmap);
    old = ::SelectObject(dc, bitmap);
    EXPECT_EQ(::GetPixel(dc, 1, 3), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(dc, 22, 3), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 25, 3), RGB(0, 0, 0));
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    ::DeleteObject(bitmap);
}

TEST_F(DrawnListsTest, ArrowSizesShowTheirCellAndName)
{
    MarkedPictures pictures;
    Lists lists;
    lists.InitAll(0);
    // The cell's block (1-3, 2-7) lands at (4-6, 5-10) of a list entry, two rows higher in the
    // selection field.
    testsupport::DibSurface surface(200, 48);
    drawentry::Paint(lists.size, surface, 3, 0, 0, 200, 24);
    drawentry::Paint(lists.size, surface, 3, 0, 24, 200, 24, ODS_COMBOBOXEDIT);
    EXPECT_EQ(DarkIn(surface, 4, 5, 7, 11), 18);
    EXPECT_EQ(DarkIn(surface, 4, 27, 7, 33), 18);
    EXPECT_GT(DarkIn(surface, 25, 0, 200, 24), 5);
    // The list's own entries are taller than the field.
    MEASUREITEMSTRUCT field{}, entry{};
    field.itemID = (UINT)-1;
    lists.size.MeasureItem(&field);
    lists.size.MeasureItem(&entry);
    EXPECT_EQ(entry.itemHeight, field.itemHeight + 4);
}

TEST_F(DrawnListsTest, ADisabledHatchListShowsEmptyEntries)
{
    Lists lists;
    lists.InitAll(0);
    lists.hatch.SetForeColor(0xFF000000, FALSE);
    lists.hatch.SetBackColor(0xFFFFFFFF, FALSE);
    testsupport::DibSurface surface(100, 30);
    drawentry::Paint(lists.hatch, surface, 0, 0, 0, 100, 30);
    const int enabledInk = DarkIn(surface, 0, 0, 100, 30);
    EXPECT_GT(enabledInk, 100);
    lists.hatch.EnableWindow(FALSE);
    drawentry::Paint(lists.hatch, surface, 0, 0, 0, 100, 30);
    EXPECT_EQ(DarkIn(surface, 0, 0, 100, 30), 0);
    // Every pixel is the disabled back colour.
    const COLORREF back = xVisualControl::GetBackColor(FALSE);
    EXPECT_EQ(drawentry::Rgb(surface, 50, 15), back);
    EXPECT_EQ(drawentry::Rgb(surface, 0, 0), back);
    lists.hatch.EnableWindow(TRUE);
    drawentry::Paint(lists.hatch, surface, 0, 0, 0, 100, 30);
    EXPECT_EQ(DarkIn(surface, 0, 0, 100, 30), enabledInk);
}

TEST_F(DrawnListsTest, EveryListTellsItsIdAndZeroKeepsItSilent)
{
    for (int id : {0x0700, 0})
    {
        SCOPED_TRACE(id);
        Lists lists;
        lists.InitAll(id);
        lists.Pick(lists.line, 2);
        lists.Pick(lists.hatch, 40);
        lists.Pick(lists.type, 9);
        lists.Pick(lists.width, 3);
        if (id == 0)
        {
            EXPECT_TRUE(lists.heard.empty());
            continue;
        }
        const std::vector<std::pair<UINT, long>> expected = {{0x0700, 2}, {0x0700, 40}, {0x0700, 9}, {0x0700, 20}};
        EXPECT_EQ(lists.heard, expected);
    }
}

TEST_F(DrawnListsTest, EveryListDroppedAsAPicture)
{
    // The program's own pictures, as it draws them beside itself.
    epBitmapLoader* loader = nullptr;
    eg_gui::GBitmapLoader* saved = eg_gui::GBitmapLoader::m_pInstace;
    loader = new epBitmapLoader;
    Lists lists;
    lists.InitAll(0);
    lists.hatch.SetForeColor(0xFF1F4E8C, FALSE);
    lists.hatch.SetBackColor(0xFFFFFFFF, FALSE);
    constexpr int kW = 140, kH = 22, kHatchH = 31;
    struct Column
    {
        CComboBox* box;
        int count, height;
    } columns[] = {{&lists.width, 16, kH}, {&lists.style, 15, kH},  {&lists.line, 5, kH},
                   {&lists.start, 48, kH}, {&lists.end, 48, kH},    {&lists.size, 8, kH},
                   {&lists.type, 15, kH},  {&lists.hatch, 53, kHatchH}};
    const int columnCount = (int)(sizeof columns / sizeof columns[0]);
    testsupport::DibSurface surface(kW * columnCount, 53 * kHatchH);
    RECT all{0, 0, surface.width(), surface.height()};
    ::FillRect(surface.dc(), &all, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    for (int c = 0; c < columnCount; ++c)
        for (int i = 0; i < columns[c].count; ++i)
            drawentry::Paint(*columns[c].box, surface, i, c * kW, i * columns[c].height, kW, columns[c].height,
                             i == 2 ? ODS_SELECTED : 0);
    EXPECT_TRUE(surface.SavePng(testsupport::OutputDir() + "/line_lists.png"));
    // A dash gap of pen style 3 (dashes of 4, gaps of 3): ink and white alternate along its line.
    const auto runs = Runs(surface, 3 * kH + 11, kW, 2 * kW);
    ASSERT_GT(runs.size(), 10u);
    EXPECT_FALSE(runs[1].first);
    EXPECT_GE(runs[1].second, 2);
    // The mirrored cap: the start list's triangle of cap 5 points left, the end list's right;
    // above the shaft there is ink only on the pointing side.
    const int top = 5 * kH;
    const int startLeft = DarkIn(surface, 3 * kW + 2, top + 2, 3 * kW + 10, top + 6);
    const int startRight = DarkIn(surface, 3 * kW + 10, top + 2, 3 * kW + 19, top + 6);
    const int endLeft = DarkIn(surface, 4 * kW + 2, top + 2, 4 * kW + 10, top + 6);
    const int endRight = DarkIn(surface, 4 * kW + 10, top + 2, 4 * kW + 19, top + 6);
    EXPECT_GT(startLeft, 0);
    EXPECT_EQ(startRight, 0);
    EXPECT_GT(endRight, 0);
    EXPECT_EQ(endLeft, 0);
    eg_gui::GBitmapLoader::m_pInstace = saved;
    delete loader;
}
