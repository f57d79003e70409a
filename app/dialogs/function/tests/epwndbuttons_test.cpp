// The symbol button grid over a dialog's notifying static: layout, hit tests, the clicks that
// notify the owner and those that do not, the hot button, and the glyphs it paints.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/dialogs/function/epwndbuttons.h"
#include "app/dialogs/function/tests/funtestsupport.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
constexpr int kGridId = 5607;

// The grid's items of those codes drawn, in order, into box of the surface made white first.
template <class Grid>
void DrawItems(testsupport::DibSurface& surface, Grid& grid, const RECT& box, std::initializer_list<int> codes)
{
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    ASSERT_TRUE(dc.Attach(surface.dc()));
    for (int code : codes)
        grid.DrawItem(&dc, code, &box);
    dc.Detach();
}
const WCHAR kRings[] = {0xF071, 0xF076, 0xF072, 0xF077, 0xF073, 0xF078, 0xF074, 0xF079};

// Records the commands its children send.
class CommandOwner : public CWnd
{
public:
    std::vector<std::pair<int, int>> commands; // id, notification code
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Quick presses in one place come as double presses, which the static reports apart.
        if (HIWORD(wParam) == STN_CLICKED) commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
};

class ButtonGrid : public ::testing::Test
{
protected:
    ButtonGrid()
    {
        owner.CreateEx(0, u"Static", u"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 400, 400), nullptr, 0);
        // A client of 121 x 201: W = 120, H = 200.
        funtest::SubclassNewStatic(grid, owner, kGridId, 10, 10, 121, 201);
        Use(8, 2, 35, 35);
        session.PumpUntilIdle();
    }
    ~ButtonGrid() override
    {
        grid.DestroyWindow();
        owner.DestroyWindow();
    }
    void Use(int count, int columns, int cellWidth, int cellHeight)
    {
        drawer.SetChars(kRings, count);
        grid.SetDrawer(&drawer, columns, cellWidth, cellHeight, columns);
    }
    POINT Middle(int index) const
    {
        const RECT r = grid.GetButtonRect(index);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    ui::Session session;
    CommandOwner owner;
    epWndButtons grid;
    epCharButtonDrawer drawer;
};
} // namespace

// Margins share the client out among the buttons; a button is never taller than its width
// minus 2, and a cell wider than its share leaves no margin.
TEST_F(ButtonGrid, LayoutFitsTheClient)
{
    const struct
    {
        int count, columns, cell;
        int width, height;
    } cases[] = {
        // ((120 - 1) / 2 - 35) / 2 = 12 and ((200 - 3) / 4 - 35) / 2 = 7.
        {8, 2, 35, 59, 49},
        // One row of two: the height is cut to the width minus 2.
        {2, 2, 20, 58, 56},
        // Four columns of 35 in 120: both margins 0.
        {8, 4, 35, 35, 35},
    };
    for (const auto& c : cases)
    {
        Use(c.count, c.columns, c.cell, c.cell);
        EXPECT_EQ(c.width, grid.GetButtonWidth()) << c.count << "/" << c.columns;
        EXPECT_EQ(c.height, grid.GetButtonHeight()) << c.count << "/" << c.columns;
    }
    // Cells of 10 or less keep the cell size.
    Use(8, 2, 8, 8);
    EXPECT_EQ(59, grid.GetButtonWidth());
}

TEST_F(ButtonGrid, HitTestFindsButtonsNotGapsOrEmptySlots)
{
    const struct
    {
        POINT at;
        int index;
    } cases[] = {
        {{0, 0}, 0},     {{58, 48}, 0},  {{59, 0}, -1},  {{60, 0}, 1},   {{0, 49}, -1},   {{0, 50}, 2},
        {{65, 160}, 7},  {{119, 160}, -1}, {{-1, 0}, -1}, {{121, 0}, -1}, {{10, 201}, -1}, {{10, 199}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.index, grid.HitTest(c.at)) << c.at.x << "," << c.at.y;
    // The empty slot of a partly filled last row.
    Use(7, 2, 35, 35);
    EXPECT_EQ(6, grid.HitTest(POINT{10, 160}));
    EXPECT_EQ(-1, grid.HitTest(POINT{65, 160}));
}

// A press on another button selects it and the static notifies its owner; a press on the
// selection, in a gap or on an empty slot changes nothing and tells nobody.
TEST_F(ButtonGrid, OnlyANewSelectionNotifies)
{
    ASSERT_EQ(0, grid.GetCurSel());
    HWND h = grid.GetSafeHwnd();
    session.Click(h, Middle(5));
    EXPECT_EQ(5, grid.GetCurSel());
    ASSERT_EQ(1u, owner.commands.size());
    EXPECT_EQ(kGridId, owner.commands[0].first);
    EXPECT_EQ(STN_CLICKED, owner.commands[0].second);
    session.Click(h, Middle(5));
    session.Click(h, POINT{59, 10});
    session.Click(h, POINT{10, 49});
    Use(7, 2, 35, 35);
    session.Click(h, POINT{65, 160});
    EXPECT_EQ(1u, owner.commands.size());
    EXPECT_EQ(5, grid.GetCurSel());
    session.Click(h, Middle(0));
    EXPECT_EQ(2u, owner.commands.size());
    EXPECT_EQ(0, grid.GetCurSel());
}

// With no buttons (count 0) or no rows (no columns given yet) every point misses and a press
// tells nobody, the selection left as it was.
TEST_F(ButtonGrid, WithoutButtonsOrRowsEveryPointMisses)
{
    HWND h = grid.GetSafeHwnd();
    auto everyPointMisses = [&] {
        int hits = 0;
        for (int y = 0; y < 201; y += 7)
            for (int x = 0; x < 121; x += 7) hits += grid.HitTest(POINT{x, y}) != -1;
        return hits == 0;
    };
    Use(0, 2, 35, 35);
    EXPECT_TRUE(everyPointMisses()) << "count 0";
    session.Click(h, POINT{20, 20});
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(0, grid.GetCurSel());

    epWndButtons noRows;
    funtest::SubclassNewStatic(noRows, owner, kGridId + 1, 140, 10, 121, 201);
    noRows.SetImages(8, 0, 1768, 20, 20, 0);
    int hits = 0;
    for (int y = 0; y < 201; y += 7)
        for (int x = 0; x < 121; x += 7) hits += noRows.HitTest(POINT{x, y}) != -1;
    EXPECT_EQ(0, hits) << "rows 0";
    session.Click(noRows.GetSafeHwnd(), POINT{20, 20});
    EXPECT_TRUE(owner.commands.empty());
    noRows.DestroyWindow();
}

// Before its window exists the layout answers 0 and keeps the margins it had; settings made
// then are laid out once the window is there.
TEST(ButtonGridWithoutWindow, RecalcLayoutAnswersZeroAndKeepsTheMargins)
{
    epWndButtons grid;
    const int width = grid.GetButtonWidth(), height = grid.GetButtonHeight();
    EXPECT_EQ(0, grid.RecalcLayout());
    grid.SetImages(12, 4, 1776, 25, 25, 4);
    grid.SetSpacing(3, 3);
    EXPECT_EQ(0, grid.RecalcLayout());
    EXPECT_EQ(width - 20 + 25, grid.GetButtonWidth()) << "the cell is taken, the margins kept";
    EXPECT_EQ(height - 20 + 25, grid.GetButtonHeight());
    EXPECT_EQ(-1, grid.HitTest(POINT{5, 5}));
}

// The pointer over a button makes it hot and holds the mouse; off the buttons with no button
// held the highlight goes and the mouse is let go.
TEST_F(ButtonGrid, HoverFollowsThePointer)
{
    HWND h = grid.GetSafeHwnd();
    session.MoveTo(h, Middle(3));
    EXPECT_EQ(3, grid.GetHover());
    EXPECT_EQ(h, ::GetCapture());
    session.MoveTo(h, POINT{59, 10});
    EXPECT_EQ(-1, grid.GetHover());
    EXPECT_NE(h, ::GetCapture());
    EXPECT_EQ(0, grid.GetCurSel()) << "hovering selects nothing";
}

// Every button shows its glyph of the symbol face in the button-text colour, and the selected
// face differs from the others.
TEST_F(ButtonGrid, EveryButtonShowsItsGlyph)
{
    grid.SetCurSel(2);
    grid.Invalidate();
    session.PumpUntilIdle();
    ui::Image shot = session.Snapshot(grid.GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    auto near = [text](DWORD p) {
        return std::abs((int)((p >> 16) & 0xFF) - GetRValue(text)) < 60 && std::abs((int)((p >> 8) & 0xFF) - GetGValue(text)) < 60 &&
               std::abs((int)(p & 0xFF) - GetBValue(text)) < 60;
    };
    std::vector<int> counts;
    for (int i = 0; i < 8; i++)
    {
        const RECT r = grid.GetButtonRect(i);
        int n = 0;
        for (int y = r.top + 3; y < r.bottom - 3; y++)
            for (int x = r.left + 3; x < r.right - 3; x++) n += near(shot.Pixel(x, y)) ? 1 : 0;
        counts.push_back(n);
        EXPECT_GT(n, 30) << "button " << i;
        // Nothing of the glyph in the gap beside the button.
        if (i % 2 == 0)
        {
            for (int y = r.top; y < r.bottom; y++) EXPECT_FALSE(near(shot.Pixel(r.right, y))) << i << " " << y;
        }
    }
    // The circle rings (last row) and the plain rings (first row) draw differently.
    EXPECT_NE(counts[0], counts[6]);
}

// A disabled grid still draws its glyphs in the button-text colour (only bitmap cells turn grey).
TEST_F(ButtonGrid, ADisabledGridKeepsItsGlyphsInTheTextColour)
{
    ::EnableWindow(grid.GetSafeHwnd(), FALSE);
    grid.Invalidate();
    session.PumpUntilIdle();
    ui::Image shot = session.Snapshot(grid.GetSafeHwnd());
    ASSERT_TRUE(shot.valid());
    const COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    for (int i = 0; i < 8; i++)
    {
        const RECT r = grid.GetButtonRect(i);
        int n = 0;
        for (int y = r.top + 3; y < r.bottom - 3; y++)
            for (int x = r.left + 3; x < r.right - 3; x++)
            {
                const DWORD p = shot.Pixel(x, y);
                n += std::abs((int)((p >> 16) & 0xFF) - GetRValue(text)) < 40 && std::abs((int)((p >> 8) & 0xFF) - GetGValue(text)) < 40 &&
                     std::abs((int)(p & 0xFF) - GetBValue(text)) < 40;
            }
        EXPECT_GT(n, 30) << "button " << i;
    }
}

// An item drawn outside the grid (a preview) is the drawer's glyph inside the given rectangle.
TEST_F(ButtonGrid, DrawItemDrawsTheGlyphInTheRectangle)
{
    testsupport::DibSurface surface(120, 60);
    // Past the drawer's codes (8) nothing is drawn.
    DrawItems(surface, grid, RECT{60, 0, 120, 60}, {6, 8});
    int left = 0, right = 0;
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 120; x++)
            if (!testsupport::NearColor(surface.Pixel(x, y), 0xFFFFFFFF, 24)) (x < 60 ? left : right)++;
    EXPECT_EQ(0, left);
    EXPECT_GT(right, 30);
}

namespace
{
constexpr UINT kSignStrip = 1768;

bool Dark(DWORD p)
{
    return ((p >> 16) & 0xFF) < 90 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90;
}

bool Magenta(DWORD p)
{
    return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) > 200;
}

using funtest::NearColour;

// The tolerance signs: fifteen cells of 20 pixels in five columns, the last one empty.
class StripGrid : public ButtonGrid
{
protected:
    StripGrid()
    {
        grid.SetImages(15, 5, kSignStrip, 20, 20, 15);
        session.PumpUntilIdle();
    }
    // Pixels of each button that pass the test.
    std::vector<int> Count(bool (*test)(DWORD))
    {
        grid.Invalidate();
        session.PumpUntilIdle();
        ui::Image shot = session.Snapshot(grid.GetSafeHwnd());
        std::vector<int> counts;
        for (int i = 0; i < 15; i++)
        {
            const RECT r = grid.GetButtonRect(i);
            int n = 0;
            for (int y = r.top; y < r.bottom; y++)
                for (int x = r.left; x < r.right; x++) n += test(shot.Pixel(x, y)) ? 1 : 0;
            counts.push_back(n);
        }
        return counts;
    }
    funtest::ProgramPictures pictures;
};
} // namespace

// Each button shows its cell of the strip: the fourteen signs in ink, the fifteenth empty, and
// nowhere the strip's transparent colour.
TEST_F(StripGrid, EveryButtonShowsItsCellOfTheStrip)
{
    grid.SetCurSel(14);
    const std::vector<int> ink = Count(Dark);
    for (int i = 0; i < 14; i++) EXPECT_GT(ink[(size_t)i], 8) << "sign " << i + 1;
    EXPECT_EQ(0, ink[14]) << "the empty cell";
    // The straightness sign (one stroke) and the position sign (a circle and a cross) differ.
    EXPECT_LT(ink[9], ink[0]);
    for (int n : Count(Magenta)) EXPECT_EQ(0, n) << "the key colour shows";
}

// A disabled grid draws its cells as silhouettes in the grey-text colour.
TEST_F(StripGrid, ADisabledGridShowsGreySilhouettes)
{
    ::EnableWindow(grid.GetSafeHwnd(), FALSE);
    static COLORREF grey;
    grey = ::GetSysColor(COLOR_GRAYTEXT);
    const std::vector<int> silhouettes = Count([](DWORD p) { return NearColour(p, grey, 8); });
    const std::vector<int> ink = Count(Dark);
    for (int i = 0; i < 14; i++)
    {
        EXPECT_GT(silhouettes[(size_t)i], 8) << "sign " << i + 1;
        // Nothing keeps the signs' own black, unless the grey is as dark.
        if (!Dark(0xFF000000 | GetRValue(grey) << 16 | GetGValue(grey) << 8 | GetBValue(grey)))
        {
            EXPECT_EQ(0, ink[(size_t)i]) << "sign " << i + 1;
        }
    }
}

// An item drawn outside the grid is its cell centred in the rectangle; past the count nothing.
TEST_F(StripGrid, DrawItemCentresTheCell)
{
    testsupport::DibSurface surface(100, 40);
    DrawItems(surface, grid, RECT{40, 0, 100, 40}, {0, 15});
    int inside = 0, outside = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 100; x++)
        {
            if (!Dark(surface.Pixel(x, y))) continue;
            // The cell stands at ((40 + 100 - 20) / 2, (0 + 40 - 20) / 2) = (60, 10).
            (x >= 60 && x < 80 && y >= 10 && y < 30 ? inside : outside)++;
        }
    EXPECT_GT(inside, 8);
    EXPECT_EQ(0, outside);
}

// One tip per TAB-ended item: text after the last TAB is none, an empty item ends the list,
// and there are never more tips than buttons.
TEST_F(StripGrid, TooltipsComeFromTabEndedItems)
{
    const struct
    {
        std::u16string text;
        std::vector<std::u16string> tips;
    } cases[] = {
        {u"Position\tConcentricity\tSymmetry", {u"Position", u"Concentricity"}},
        {u"Flatness\t\tCircularity\t", {u"Flatness"}},
        {u"", {}},
    };
    for (const auto& c : cases)
    {
        grid.SetToolTips(zwstr(c.text.c_str()));
        ASSERT_EQ((int)c.tips.size(), grid.GetToolCount()) << std::string(c.text.begin(), c.text.end());
        for (size_t i = 0; i < c.tips.size(); i++) EXPECT_EQ(c.tips[i], grid.GetToolTipText((int)i + 1).GetString());
        EXPECT_TRUE(grid.GetToolTipText((int)c.tips.size() + 1).IsEmpty());
        EXPECT_TRUE(grid.GetToolTipText(0).IsEmpty());
    }
    // Twenty items for fifteen buttons: fifteen tips.
    std::u16string many;
    for (int i = 0; i < 20; i++) many += u"x\t";
    grid.SetToolTips(zwstr(many.c_str()));
    EXPECT_EQ(15, grid.GetToolCount());
}
