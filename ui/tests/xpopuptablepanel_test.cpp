// The table-size picker: where the pointer lights cells, the capture it holds while a cell is
// hot, what its caption and cells paint, and the size its click sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xpopuptablepanel.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
constexpr UINT kPickerCommand = 700;
constexpr UINT kPickerItemA = 701, kPickerItemB = 702;

// COLORREF keeps red in its lowest byte, while the surface's pixels are compared as 0xAARRGGBB.
// RGB(0x11, 0x22, 0x33) is 0x00332211 as a COLORREF and becomes 0xFF112233 here, with the alpha
// byte set to opaque.
DWORD PickerArgb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// A bare popup without border or title, so its client area is the whole w by h rectangle. Tests
// use it as the dock site, which receives the capture and the invalidation, and as the owner,
// which receives the command.
class PickerWnd : public CWnd
{
public:
    BOOL Open(int w, int h)
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"site", WS_POPUP | WS_VISIBLE, CRect(0, 0, w, h), nullptr, 0);
    }
};

class TablePicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        // The infos must be registered before SetContextCommand below, which looks its command up
        // in the list. The long caption belongs to item B alone, so that one item asks for more
        // width than the other.
        for (UINT id : {kPickerCommand, kPickerItemA, kPickerItemB})
        {
            auto* info = new xBtnInfo(id, (WORD)id);
            info->m_tip = id == kPickerItemB ? u"A rather long item caption" : u"Table";
            info->m_short = info->m_tip;
            xBtnInfoList::AddInfo(info);
        }
        picker.SetContextCommand(xBtnInfoList::Find(kPickerCommand));
        picker.OnInitialize();
    }
    void TearDown() override
    {
        // A test's site window is a local of its body and is gone by now, while picker lives until
        // the fixture is destroyed. The pointer is cleared here also for a test that an ASSERT
        // ended early.
        picker.SetDockSite(nullptr);
        xBtnInfoList::CleanUp();
    }

    // A point inside cell (col, row), 0-based.
    POINT InCell(int col, int row) const
    {
        // Skips the border of p, then whole cells of s, and aims at the middle. With p = 1 and s =
        // 20, cell (3, 2) gives the point 1 + 60 + 10 = 71 right of and 1 + 40 + 10 = 51 below the
        // grid's corner.
        const zRect g = picker.GetGridRect();
        const int p = zPixel(1), s = zPixel(20);
        return POINT{g.left + p + col * s + s / 2, g.top + p + row * s + s / 2};
    }
    // The caption and the grid painted on a fresh surface.
    void Paint(testsupport::DibSurface& surface)
    {
        // A fixed background makes pixels that DoPaint leaves alone equal on every surface, so
        // comparing two surfaces counts only painted differences.
        surface.Fill(0xFF12FE34);
        CDC dc;
        dc.Attach(surface.dc());
        const RECT all{0, 0, surface.width(), surface.height()};
        picker.DoPaint(&dc, &all, 0);
        // The surface owns the device context. Without Detach the CDC destructor would delete it
        // while the surface is still in use.
        dc.Detach();
    }
    // The rectangle is half-open and must lie inside both surfaces. Each comparison adds 0 or 1,
    // so the result is the number of pixels that differ.
    static int Differing(const testsupport::DibSurface& a, const testsupport::DibSurface& b, const RECT& r)
    {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
        return n;
    }

    // Declared before picker, so the session is constructed first and destroyed last.
    ui::Session session;
    xPopupTablePanel picker;
};
} // namespace

TEST_F(TablePicker, BorderPixelsAndCellsMapAsTruncatingDivision)
{
    picker.AdjustLocation(0, 0, panel_menu);
    const zRect g = picker.GetGridRect();
    const int p = zPixel(1), s = zPixel(20);
    struct Case
    {
        const char* what;
        POINT at;
        int col, row;
    };
    // With p = 1 and s = 20 the grid is 202 wide. The left border pixel gives (0 - 1) / 20 = 0,
    // where rounding down would give -1. The last pixel of column 9 is at 200, (200 - 1) / 20 = 9,
    // and the right border pixel at 201 gives 10, no column. One pixel above the grid the division
    // would still give row 0, so the expected -1 there needs a bounds test besides the division.
    const Case cases[] = {
        {"left border pixel", {g.left, g.top + p + 2 * s + 3}, 0, 2},
        {"top border pixel", {g.left + p + 4 * s + 3, g.top}, 4, 0},
        {"top-left corner", {g.left, g.top}, 0, 0},
        {"last pixel of the last column", {g.right - p - 1, g.top + p + 1}, 9, 0},
        {"right border pixel", {g.right - 1, g.top + p + 5}, -1, -1},
        {"bottom border pixel", {g.left + p + 5, g.bottom - 1}, -1, -1},
        {"right of the grid", {g.right, g.top + p + 5}, -1, -1},
        {"in the caption", {g.left + p + 5, g.top - 1}, -1, -1},
        {"the last cell", InCell(9, 9), 9, 9},
    };
    // One picker serves all rows of the table, so a miss that follows a hit also shows that the
    // earlier hot cell is dropped and not kept.
    for (const Case& c : cases)
    {
        picker.HitTestColAndRow(CPoint(c.at));
        EXPECT_EQ(picker.GetHotCol(), c.col) << c.what;
        EXPECT_EQ(picker.GetHotRow(), c.row) << c.what;
    }
}

TEST_F(TablePicker, TheItemsBelowAreExactlyAsWideAsTheGridThatNeverGrows)
{
    // The buttons must be in place before AdjustLocation, which gives them their rectangles.
    picker.AddButton(kPickerItemA, 0);
    picker.AddButton(kPickerItemB, 0);
    // An origin other than (0, 0) shows whether caption, grid and items all move with it.
    const zSize size = picker.AdjustLocation(10, 20, panel_menu);
    const zRect g = picker.GetGridRect(), caption = picker.GetCaptionRect();
    const int p = zPixel(1), s = zPixel(20);
    EXPECT_EQ(caption.top, 20);
    EXPECT_EQ(caption.Height(), xVisualManager::GetInstance()->GetMetrics(16, 0));
    EXPECT_EQ(g, zRect(10, caption.bottom, 10 + 10 * s + 2 * p, caption.bottom + 10 * s + 2 * p));
    // Follows the bottom of the last button in the list. The grid's bottom is the starting value,
    // which would stand if there were no items.
    int itemsBottom = g.bottom;
    for (xToolbarButton* b = picker.GetFirstButton(); b; b = b->GetNext())
    {
        EXPECT_EQ(b->GetButtonRect().left, g.left);
        EXPECT_EQ(b->GetButtonRect().right, g.right) << "as wide as the grid";
        EXPECT_GE(b->GetButtonRect().top, g.bottom) << "below the grid";
        itemsBottom = b->GetButtonRect().bottom;
    }
    EXPECT_EQ(picker.GetRect().right, g.right);
    EXPECT_EQ(size.cx, g.Width());
    EXPECT_GE(size.cy, itemsBottom - caption.top);

    // The largest pick: a point far right and below is no cell, the last cell is 10 x 10.
    EXPECT_TRUE(picker.HitTestColAndRow(CPoint(InCell(9, 9))));
    EXPECT_EQ(picker.GetHotCol(), 9);
    EXPECT_EQ(picker.GetHotRow(), 9);
    // The result tells whether the hot cell changed, not whether a cell was hit: from (9, 9) to
    // none is TRUE, and from none to none in the next call is FALSE. Twelve cells are 240 pixels
    // at s = 20, beyond the grid's 202.
    EXPECT_TRUE(picker.HitTestColAndRow(CPoint(g.left + 12 * s, g.top + 5 * s)));
    EXPECT_EQ(picker.GetHotCol(), -1) << "no eleventh column";
    EXPECT_FALSE(picker.HitTestColAndRow(CPoint(g.left + 5 * s, g.top + 12 * s))) << "nor row: still none";
}

TEST_F(TablePicker, MovingOverACellCapturesTheMouseAndLeavingReleasesItWithNoHotCell)
{
    // The layout comes first because the window below is sized from the grid. Both start at (0,
    // 0), so picker coordinates are the site's client coordinates.
    picker.AdjustLocation(0, 0, panel_menu);
    const zRect g = picker.GetGridRect();
    PickerWnd site;
    ASSERT_TRUE(site.Open(g.right + 10, g.bottom + 10));
    picker.SetDockSite(&site);
    // Lets the new window finish its own first messages, so that what is measured later comes from
    // the picker.
    session.PumpUntilIdle();
    testsupport::DibSurface empty(g.right, g.bottom);
    Paint(empty); // "0 x 0", nothing lit

    ::ValidateRect(site.GetSafeHwnd(), nullptr);
    // The result is FALSE although the hot cell changes, and FALSE again below when the pointer
    // leaves. The effect shows in the hot cell, the capture and the update region.
    EXPECT_FALSE(picker.OnMouseMove(0, CPoint(InCell(3, 2))));
    EXPECT_EQ(picker.GetHotCol(), 3);
    EXPECT_EQ(picker.GetHotRow(), 2);
    EXPECT_EQ(::GetCapture(), site.GetSafeHwnd()) << "the picker holds the capture while a cell is hot";
    RECT dirty{};
    // The region was emptied just before the move, so anything in it now was invalidated by the
    // picker. FALSE asks for the rectangle without erasing the background.
    ASSERT_TRUE(::GetUpdateRect(site.GetSafeHwnd(), &dirty, FALSE));
    const zRect caption = picker.GetCaptionRect();
    zRect both;
    both.UnionRect(&caption, &g);
    // Tests that the region covers both parts, not that it equals them, so a larger repaint also
    // passes.
    EXPECT_TRUE(dirty.left <= both.left && dirty.top <= both.top && dirty.right >= both.right &&
                dirty.bottom >= both.bottom)
        << "caption and grid repaint";
    testsupport::DibSurface hot(g.right, g.bottom);
    Paint(hot);
    EXPECT_GT(Differing(empty, hot, picker.GetCaptionRect()), 0) << "the caption reads 4 x 3";

    // The same cell again changes nothing.
    ::ValidateRect(site.GetSafeHwnd(), nullptr);
    picker.OnMouseMove(0, CPoint(InCell(3, 2)));
    EXPECT_FALSE(::GetUpdateRect(site.GetSafeHwnd(), nullptr, FALSE));

    // Out above the grid, with the capture held: no hot cell, 0 x 0, the capture released.
    EXPECT_FALSE(picker.OnMouseMove(0, CPoint(g.left + 30, picker.GetCaptionRect().top + 2)));
    EXPECT_EQ(picker.GetHotCol(), -1);
    EXPECT_EQ(picker.GetHotRow(), -1);
    EXPECT_EQ(::GetCapture(), nullptr);
    testsupport::DibSurface left(g.right, g.bottom);
    Paint(left);
    // Compares the whole surface with the one painted before any cell was hot, so a cell left lit
    // or a caption left at the old size would show.
    EXPECT_EQ(Differing(empty, left, RECT{0, 0, g.right, g.bottom}), 0) << "caption 0 x 0 and no lit cell";

    // Outside without the capture: the grid is not touched.
    ::ValidateRect(site.GetSafeHwnd(), nullptr);
    picker.OnMouseMove(0, CPoint(g.left + 30, picker.GetCaptionRect().top + 2));
    EXPECT_FALSE(::GetUpdateRect(site.GetSafeHwnd(), nullptr, FALSE));
    site.DestroyWindow();
}

TEST_F(TablePicker, LitCellsAreFilledUpToTheHotOneAndFramedInTheirColours)
{
    // The style is set before the layout and before the colours are read below, so the painting
    // and the expected values use the same one.
    esVisualManager::SetVisualStyle(0);
    picker.AdjustLocation(0, 0, panel_menu);
    const zRect g = picker.GetGridRect();
    xVisualManager* vm = xVisualManager::GetInstance();
    picker.HitTestColAndRow(CPoint(InCell(3, 2)));
    testsupport::DibSurface surface(g.right, g.bottom);
    Paint(surface);
    const DWORD fill = PickerArgb(vm->GetColor(15)), litFrame = PickerArgb(vm->GetColor(10)),
                unlitFrame = PickerArgb(vm->GetColor(41));
    const int p = zPixel(1), s = zPixel(20);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
        {
            // Hot cell (3, 2) lights columns 0 to 3 and rows 0 to 2, which is 4 x 3 = 12 of the
            // 100 cells.
            const bool lit = col <= 3 && row <= 2;
            const POINT c = InCell(col, row);
            // Comparing the two truth values checks both ways: a lit cell must have the fill
            // colour and an unlit one must not.
            EXPECT_EQ(surface.Pixel(c.x, c.y) == fill, lit) << col << "," << row;
            // The frame's first pixel: one pixel inside the cell's own square.
            const int fx = g.left + p + col * s + p, fy = g.top + p + row * s + s / 2;
            // For column 0 with p = 1 the sample lies 2 pixels right of the grid's edge. It is
            // taken at half the cell's height, away from the frame's corners.
            EXPECT_EQ(surface.Pixel(fx, fy), lit ? litFrame : unlitFrame) << col << "," << row;
        }
    // The caption strip is the menu caption's.
    const zRect caption = picker.GetCaptionRect();
    // The caption's text covers some of the strip, so only more than half of its pixels must have
    // the background colour.
    EXPECT_GT(surface.Count(PickerArgb(vm->clrMenuCaptionBack), caption.left, caption.top, caption.right, caption.bottom),
              caption.Width() * caption.Height() / 2);

    const std::string dir = testsupport::OutputDir() + "/pickers";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(surface.SavePng(dir + "/table-picker.png"));
}

TEST_F(TablePicker, AReleaseOnACellChoosesTheContextCommandAndSendsTheSize)
{
    picker.AdjustLocation(0, 0, panel_menu);
    PickerWnd owner, site;
    ASSERT_TRUE(owner.Open(10, 10));
    ASSERT_TRUE(site.Open(300, 300));
    ui::Spy spy(owner.GetSafeHwnd());
    picker.SetOwner(&owner);

    // No dock site, or no hot cell: the release is not the picker's and nothing closes.
    picker.HitTestColAndRow(CPoint(InCell(9, 9)));
    EXPECT_FALSE(picker.OnLButtonUp(0, CPoint(InCell(9, 9))));
    picker.SetDockSite(&site);
    picker.HitTestColAndRow(CPoint(-5, -5));
    EXPECT_FALSE(picker.OnLButtonUp(0, CPoint(-5, -5)));
    EXPECT_EQ(picker.GetRecentInfo(), nullptr);

    // On the last cell: chosen, closed, and the largest table sent, synchronously.
    picker.HitTestColAndRow(CPoint(InCell(9, 9)));
    EXPECT_TRUE(picker.OnLButtonUp(0, CPoint(InCell(9, 9))));
    EXPECT_EQ(picker.GetRecentInfo(), xBtnInfoList::Find(kPickerCommand));
    // The command parameters are static and outlive a test. Zeroing the id first shows that
    // OnSubmit itself fills it in.
    xCommandParameters::m_nCmdID = 0;
    picker.OnSubmit();
    const auto sent = spy.Filtered({WM_COMMAND});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].wParam, kPickerCommand);
    // The size is packed as two 16-bit halves: (10 << 16) | 10 = 0xA000A. A square pick does not
    // tell which half holds the columns.
    EXPECT_EQ(xCommandParameters::m_dwParam, 0xA000Au) << "10 x 10 at most";
    EXPECT_EQ(xCommandParameters::m_nCmdID, kPickerCommand);
    xCommandParameters::m_nCmdID = 0;

    // Reopened: no hot cell, and closing without a click sends nothing.
    spy.Clear();
    // OnInitialize clears both the hot cell and the choice of the previous opening. Otherwise the
    // OnSubmit below would send the command again.
    picker.OnInitialize();
    EXPECT_EQ(picker.GetHotCol(), -1);
    picker.OnSubmit();
    EXPECT_TRUE(spy.Filtered({WM_COMMAND}).empty());
    session.PumpUntilIdle();
    picker.SetDockSite(nullptr);
    site.DestroyWindow();
    owner.DestroyWindow();
}

// The same command as an item below the grid runs as a plain menu item: no size goes with it,
// so its handler asks in its dialog.
TEST_F(TablePicker, AnItemOfTheSameCommandBelowTheGridSendsNoSize)
{
    picker.AdjustLocation(0, 0, panel_menu);
    PickerWnd owner, site;
    ASSERT_TRUE(owner.Open(10, 10));
    ASSERT_TRUE(site.Open(300, 300));
    ui::Spy spy(owner.GetSafeHwnd());
    picker.SetOwner(&owner);
    picker.SetDockSite(&site);
    picker.OnInitialize();
    // A cell was hot on the way down to the item; the item's click chose the command.
    picker.HitTestColAndRow(CPoint(InCell(2, 2)));
    // The miss clears the hot cell, as when the pointer leaves the grid. OnSubmit then finds a
    // chosen command but no size.
    picker.HitTestColAndRow(CPoint(-5, -5));
    picker.SetRecentInfo(xBtnInfoList::Find(kPickerCommand));
    xCommandParameters::m_nCmdID = 0;
    picker.OnSubmit();
    // The queue is run before the messages are read, so a command that was posted rather than sent
    // is counted too.
    session.PumpUntilIdle();
    const auto sent = spy.Filtered({WM_COMMAND});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(LOWORD(sent[0].wParam), kPickerCommand);
    // The id was zeroed before OnSubmit and must stay so. This is what tells a plain item from a
    // picked cell, as both send the same command.
    EXPECT_EQ(xCommandParameters::m_nCmdID, 0u) << "no picked size";
    picker.SetDockSite(nullptr);
    site.DestroyWindow();
    owner.DestroyWindow();
}
