// The toolbars, menus and backgrounds of the visual manager in the three styles, on 32-bit DIB
// memory DCs at 96 dpi against the scheme's named colours: background kinds, toolbar buttons
// (disabled, split, checked, rounded), menu buttons, containers, panel separators, grippers,
// menu borders, dock-unit edges and splitter parts.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/tests/vmpaintfixture.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xtoolbarbutton.h"

namespace
{
const DWORD kBarsBack = 0xFF010203; // no colour of any scheme

DWORD BarsArgb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

using VisualBars = vmtest::ActiveManager;

struct BarsSurface : vmtest::Surface
{
    BarsSurface(int w, int h) : Surface(w, h, kBarsBack) {}
};

// A button whose popup part is the rightmost 12 pixels of its rectangle.
class SplitButton : public xToolbarButton
{
public:
    explicit SplitButton(xBtnInfo* info) : xToolbarButton(info, 0) {}
    BOOL IsHasPopupArea() override { return TRUE; }
    zRect GetPopupArea() override { return zRect(m_rect.right - 12, m_rect.top, m_rect.right, m_rect.bottom); }
};

bool SameSurface(const testsupport::DibSurface& a, const testsupport::DibSurface& b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    return true;
}
} // namespace

// The single-fill kinds, in each style, fill the whole rectangle with their colour.
TEST_F(VisualBars, SolidBackgroundKindsInEveryStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        const struct
        {
            int kind;
            COLORREF colour;
        } kinds[] = {{0, manager->clrDockShade},
                     {1, manager->clrPanelBack},
                     {2, manager->clrPanelBack},
                     {5, manager->clrPanelBack},
                     {11, manager->clrPanelBack},
                     {17, manager->clrPanelBack},
                     {9, manager->clrBarLine},
                     {12, manager->clrMenuBack},
                     {13, manager->clrWindowBack},
                     {14, manager->clrCtrlBack},
                     {15, manager->get_right_area_color(0)},
                     {16, manager->get_left_area_color(0)},
                     {18, style == 0 ? manager->clrFace : manager->clrBarBack},
                     {19, manager->clrListBack}};
        for (const auto& k : kinds)
        {
            BarsSurface p(30, 20);
            RECT r{0, 0, 30, 20};
            manager->OnFillBackground(&p.dc, &r, k.kind, 0);
            EXPECT_EQ(p.s.Count(BarsArgb(k.colour), 0, 0, 30, 20), 600) << style << " kind " << k.kind;
        }
        BarsSurface red(4, 4), blue(4, 4);
        RECT r{0, 0, 4, 4};
        manager->OnFillBackground(&red.dc, &r, 6, 1);
        manager->OnFillBackground(&blue.dc, &r, 6, 0);
        EXPECT_EQ(red.s.Pixel(1, 1), 0xFFFF0000u);
        EXPECT_EQ(blue.s.Pixel(1, 1), 0xFF0000FFu);
        // Kind 3: the pressed fill inside the hot border.
        BarsSurface pressed(20, 20);
        RECT q{0, 0, 20, 20};
        manager->OnFillBackground(&pressed.dc, &q, 3, 0);
        EXPECT_EQ(pressed.s.Pixel(0, 0), BarsArgb(manager->clrHotBorder));
        EXPECT_EQ(pressed.s.Pixel(10, 10), BarsArgb(manager->clrPressedBack));
    }
}

// Kind 4: the dock colour, its edges darkened by 5 levels in style 0 and shaded in style 1; kind
// 8: the face with its last row in the edge colour (the grid line in style 2).
TEST_F(VisualBars, ShadedBackgroundKinds)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        BarsSurface p(20, 40);
        RECT r{0, 0, 20, 40};
        manager->OnFillBackground(&p.dc, &r, 4, 0);
        const COLORREF dock = manager->clrDockBack;
        EXPECT_EQ(p.s.Pixel(5, 20), BarsArgb(dock)) << style;
        if (style == 0)
        {
            EXPECT_EQ(p.s.Pixel(5, 0), BarsArgb(xVisualManager::ShiftColor(dock, -5)));
            EXPECT_TRUE(testsupport::NearColor(p.s.Pixel(5, 39), BarsArgb(xVisualManager::ShiftColor(dock, -5)), 2));
        }
        else if (style == 1)
        {
            EXPECT_EQ(p.s.Pixel(5, 0), BarsArgb(manager->clrDockShade));
            EXPECT_TRUE(testsupport::NearColor(p.s.Pixel(5, 39), BarsArgb(manager->clrDockShade), 4));
        }
        else
            EXPECT_EQ(p.s.Count(BarsArgb(dock), 0, 0, 20, 40), 800);

        BarsSurface f(20, 40);
        manager->OnFillBackground(&f.dc, &r, 8, 0);
        EXPECT_EQ(f.s.Pixel(5, 2), BarsArgb(manager->clrFace));
        EXPECT_EQ(f.s.Count(BarsArgb(style == 2 ? manager->clrGridLine : manager->clrEdge), 0, 39, 20, 40), 20);
    }
}

// Kind 10: the toolbar panel, rounded with the rounded look and square without it, outlined by
// style.
TEST_F(VisualBars, ToolbarPanelKindByStyleAndLook)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        BarsSurface p(200, 40);
        RECT r{0, 0, 200, 40};
        manager->OnFillBackground(&p.dc, &r, 10, 0);
        EXPECT_EQ(p.s.Pixel(100, 20), BarsArgb(manager->clrToolbarPanelBack)) << style;
        const bool rounded = (manager->GetVisualFlags() & 8) != 0;
        EXPECT_EQ(rounded, style != 0);
        if (style == 0)
            EXPECT_EQ(p.s.Pixel(0, 0), BarsArgb(RGB(230, 230, 230)));
        else
            EXPECT_EQ(p.s.Pixel(0, 0), kBarsBack); // the rounded corner
        if (style != 0)
        {
            EXPECT_EQ(p.s.Pixel(100, 0), BarsArgb(style == 1 ? RGB(222, 222, 222) : RGB(75, 80, 87)));
        }
    }
}

// A disabled button without a popup part, or with its popup part disabled too, paints nothing,
// not even its border; a separator is one line inset by 3.
TEST_F(VisualBars, DisabledButtonsPaintNothingAndSeparatorsAreOneLine)
{
    xBtnInfo info(100, 0);
    xToolbarButton plain(&info, 0);
    SplitButton split(&info);
    split.SetRect(0, 0, 40, 22);
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        const struct
        {
            xToolbarButton* button;
            int state;
        } nothing[] = {{nullptr, 0x4 | 0x10}, {&plain, 0x4 | 0x20}, {&split, 0x4 | 0x10 | 0x80000}, {&plain, 0}};
        for (const auto& c : nothing)
        {
            BarsSurface p(40, 22);
            manager->OnDrawToolbarButton(&p.dc, c.button, zRect(0, 0, 40, 22), c.state);
            EXPECT_EQ(p.s.CountNot(kBarsBack, 0), 0) << style << " state " << std::hex << c.state;
        }
        // A disabled split button whose popup part still opens lights up.
        BarsSurface d(40, 22);
        manager->OnDrawToolbarButton(&d.dc, &split, zRect(0, 0, 40, 22), 0x4 | 0x10);
        EXPECT_GT(d.s.CountNot(kBarsBack, 0), 0);

        BarsSurface sep(40, 10);
        manager->OnDrawToolbarButton(&sep.dc, nullptr, zRect(0, 0, 40, 10), 0x1);
        const DWORD line = BarsArgb(manager->clrToolbarSeparator);
        EXPECT_EQ(sep.s.Count(line, 0, 5, 40, 6), 40 - 2 - 6) << style;
        EXPECT_EQ(sep.s.CountNot(kBarsBack, 0), 40 - 2 - 6);
    }
}

// Hot with 0x8000 fills only the popup part; hot without it only the main part, with a split
// line in styles 1 and 2; checked and not hot fills the whole button with no split line.
TEST_F(VisualBars, SplitButtonHighlightsTheRightPart)
{
    xBtnInfo info(100, 0);
    SplitButton split(&info);
    split.SetRect(0, 0, 60, 24);
    const zRect rect(0, 0, 60, 24);
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        const DWORD hot = BarsArgb(manager->clrHotBack), checked = BarsArgb(manager->clrCheckedBack);
        const DWORD frame = BarsArgb(manager->clrHotFrame);
        // The popup part deflated by 1: x 49 to 59, y 1 to 23.
        BarsSurface part(60, 24);
        manager->OnDrawToolbarButton(&part.dc, &split, rect, 0x10 | 0x8000);
        EXPECT_EQ(part.s.Pixel(54, 12), hot) << style;
        EXPECT_EQ(part.s.Pixel(20, 12), kBarsBack) << style;
        EXPECT_EQ(part.s.Pixel(49, 12), style != 0 ? frame : hot) << style; // the split line
        EXPECT_EQ(part.s.Pixel(48, 12), kBarsBack) << style;

        BarsSurface main(60, 24);
        manager->OnDrawToolbarButton(&main.dc, &split, rect, 0x10);
        EXPECT_EQ(main.s.Pixel(20, 12), hot) << style;
        EXPECT_EQ(main.s.Pixel(54, 12), kBarsBack) << style;

        BarsSurface noLine(60, 24);
        manager->OnDrawToolbarButton(&noLine.dc, &split, rect, 0x10 | 0x40000);
        EXPECT_NE(noLine.s.Pixel(49, 12), frame) << style;

        BarsSurface whole(60, 24);
        manager->OnDrawToolbarButton(&whole.dc, &split, rect, 0x8);
        EXPECT_EQ(whole.s.Pixel(20, 12), checked) << style;
        EXPECT_EQ(whole.s.Pixel(54, 12), checked) << style;
        EXPECT_EQ(whole.s.Pixel(48, 12), checked) << style;
    }
}

// A plain hot button: the hot fill over the rectangle less a pixel on each side, rounded with
// the rounded look; pressed takes the pressed colours; translucent in the transparent ribbon.
TEST_F(VisualBars, HotAndPressedButtonFaces)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        BarsSurface p(60, 24);
        manager->OnDrawToolbarButton(&p.dc, nullptr, zRect(0, 0, 60, 24), 0x10);
        EXPECT_EQ(p.s.Pixel(30, 12), BarsArgb(manager->clrHotBack)) << style;
        EXPECT_EQ(p.s.Count(kBarsBack, 0, 0, 1, 24), 24) << style; // one pixel off the left
        // The corner: square in style 0, rounded (anti-aliased) with the rounded look.
        if (style == 0)
            EXPECT_EQ(p.s.Pixel(1, 0), BarsArgb(manager->clrHotFrame));
        else
            EXPECT_NE(p.s.Pixel(1, 0), BarsArgb(manager->clrHotFrame));
        BarsSurface q(60, 24);
        manager->OnDrawToolbarButton(&q.dc, nullptr, zRect(0, 0, 60, 24), 0x20);
        EXPECT_EQ(q.s.Pixel(30, 12), BarsArgb(manager->clrPressedBack)) << style;
        EXPECT_EQ(q.s.Pixel(30, 0), BarsArgb(manager->clrHotBorder)) << style;
    }
    manager->SwitchTo(1);
    manager->SetTextureOption(2);
    ASSERT_TRUE(manager->IsTransRibbin());
    BarsSurface t(60, 24);
    t.s.Fill(0xFFFFFFFF);
    manager->OnDrawToolbarButton(&t.dc, nullptr, zRect(0, 0, 60, 24), 0x10);
    const DWORD hot = BarsArgb(manager->clrHotBack);
    EXPECT_NE(t.s.Pixel(30, 12), hot);
    EXPECT_TRUE(testsupport::NearColor(t.s.Pixel(30, 12), hot, 255 - 144));
}

// The container bar fills as kind 1 with a docking bit, else as kind 8; the panel background
// paints nothing.
TEST_F(VisualBars, ContainerBarKinds)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        for (const auto& c : {std::pair{0x1000u, 1}, {0x8000u, 1}, {0u, 8}})
        {
            BarsSurface a(40, 30), b(40, 30);
            RECT r{0, 0, 40, 30};
            manager->OnDrawContainerBar(&a.dc, zRect(r), c.first);
            manager->OnFillBackground(&b.dc, &r, c.second, (int)c.first);
            EXPECT_TRUE(SameSurface(a.s, b.s)) << style << " " << c.first;
        }
        BarsSurface n(40, 30);
        manager->OnDrawRibbonPanelBackround(&n.dc, zRect(0, 0, 40, 30), 0);
        EXPECT_EQ(n.s.CountNot(kBarsBack, 0), 0);
    }
}

// The style-0 separator is one line 12 pixels shorter than its rectangle; styles 1 and 2 put a
// light column to its right and, unless full, stop 10 pixels higher.
TEST_F(VisualBars, PanelSeparatorByStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        for (int full = 0; full < 2; ++full)
        {
            BarsSurface p(10, 60);
            manager->OnDrawPanelSeparator(&p.dc, zRect(0, 0, 10, 60), full);
            const DWORD line = BarsArgb(manager->clrSeparator);
            const int length = style == 0 ? 60 - 12 : 60 - 6 - (full ? 0 : 10);
            EXPECT_EQ(p.s.Count(line, 5, 0, 6, 60), length) << style << " full " << full;
            EXPECT_EQ(p.s.Pixel(5, 3 + (style == 0 ? 3 : 0)), line);
            if (style == 0)
                EXPECT_EQ(p.s.CountNot(kBarsBack, 0), length);
            else
            {
                const DWORD light = BarsArgb(style == 1 ? RGB(255, 255, 255) : manager->clrCheckedBorder);
                EXPECT_EQ(p.s.Count(light, 6, 0, 7, 60), length) << style;
            }
        }
    }
}

// Menu buttons: the hot face framed, the plain face in the menu colour only with a button; menu
// borders of zPixel(1) border frames then menu-coloured ones; the caption band.
TEST_F(VisualBars, MenuButtonsBordersAndCaptions)
{
    xBtnInfo info(100, 0);
    xToolbarButton item(&info, 0);
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        BarsSurface hot(80, 20);
        manager->OnDrawToolbarMenuButton(&hot.dc, &item, zRect(0, 0, 80, 20), 0x10);
        EXPECT_EQ(hot.s.Pixel(0, 0), BarsArgb(manager->clrHotBorder));
        EXPECT_EQ(hot.s.Pixel(40, 10), BarsArgb(manager->clrPressedBack));
        BarsSurface plain(80, 20), none(80, 20);
        manager->OnDrawToolbarMenuButton(&plain.dc, &item, zRect(0, 0, 80, 20), 0);
        manager->OnDrawToolbarMenuButton(&none.dc, nullptr, zRect(0, 0, 80, 20), 0);
        EXPECT_EQ(plain.s.Count(BarsArgb(manager->clrMenuBack), 0, 0, 80, 20), 1600);
        EXPECT_EQ(none.s.CountNot(kBarsBack, 0), 0);
        BarsSurface sep(80, 20);
        manager->OnDrawToolbarMenuButton(&sep.dc, nullptr, zRect(0, 0, 80, 20), 0x1);
        EXPECT_EQ(sep.s.Count(BarsArgb(manager->clrToolbarSeparator), 0, 10, 80, 11), 80 - 3 - manager->GetMetrics(10, 0));

        BarsSurface border(30, 30);
        manager->DrawMenuBoder(&border.dc, zRect(0, 0, 30, 30), 3);
        EXPECT_EQ(border.s.Pixel(0, 15), BarsArgb(manager->clrMenuBorder));
        EXPECT_EQ(border.s.Pixel(1, 15), BarsArgb(manager->clrMenuBack));
        EXPECT_EQ(border.s.Pixel(2, 15), BarsArgb(manager->clrMenuBack));
        EXPECT_EQ(border.s.Pixel(3, 15), kBarsBack);

        BarsSurface caption(30, 30);
        manager->OnDrawToolbarButton(&caption.dc, nullptr, zRect(0, 0, 30, 30), 0x4000);
        EXPECT_EQ(caption.s.Pixel(15, 15), BarsArgb(manager->clrMenuCaptionBack));
    }
}

// The main-menu button: a square fill in style 0, a tab with rounded top corners in 1 and 2;
// hot takes the left area's hot colour.
TEST_F(VisualBars, MainMenuButtonByStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        BarsSurface p(60, 28), h(60, 28);
        manager->DrawMainMenuButton(&p.dc, zRect(0, 0, 60, 28), 0);
        manager->DrawMainMenuButton(&h.dc, zRect(0, 0, 60, 28), 0x10);
        EXPECT_EQ(p.s.Pixel(30, 14), BarsArgb(manager->clrLeftArea)) << style;
        EXPECT_EQ(h.s.Pixel(30, 14), BarsArgb(manager->clrLeftAreaHot)) << style;
        EXPECT_EQ(p.s.Pixel(0, 0), style == 0 ? BarsArgb(manager->clrLeftArea) : kBarsBack) << style;
        BarsSurface item(60, 28);
        manager->DrawMainMenuItemButton(&item.dc, zRect(0, 0, 60, 28), 0x20);
        EXPECT_EQ(item.s.Pixel(30, 14), BarsArgb(manager->get_left_area_color(1)));
    }
}

// The gripper: vertical lines every 2 pixels in styles 1 and 2, one horizontal line in style 0.
TEST_F(VisualBars, MinGripperByStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        BarsSurface p(60, 20);
        manager->OnDrawMinGripper(&p.dc, zRect(0, 0, 60, 20));
        const DWORD edge = BarsArgb(manager->clrEdge);
        // Deflated: x 1 to 59, y 2 to 16; half = min(29, 20) rounded to 20; cx = 30.
        if (style == 0)
        {
            EXPECT_EQ(p.s.Count(edge, 0, 3, 60, 4), 40);
            EXPECT_EQ(p.s.CountNot(kBarsBack, 0), 40);
        }
        else
        {
            EXPECT_EQ(p.s.Count(edge, 0, 10, 60, 11), 20) << style;
            EXPECT_EQ(p.s.Pixel(10, 10), edge);
            EXPECT_EQ(p.s.Pixel(11, 10), kBarsBack);
            EXPECT_EQ(p.s.Count(edge, 10, 0, 11, 20), 14);
        }
    }
}

// Dock-unit edges: a unit docked left has its edge on its last column, two lines thick in styles
// 1 and 2; a top-docked one along its top; a floating unit has one line.
TEST_F(VisualBars, DockUnitEdges)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        const DWORD pen = BarsArgb(style == 2 ? manager->clrBarLine : manager->clrEdge);
        BarsSurface left(40, 100);
        manager->DrawDockUnitEdge(&left.dc, zRect(0, 0, 40, 100), 0x1000, FALSE, 0);
        EXPECT_EQ(left.s.Pixel(39, 90), pen) << style;
        EXPECT_EQ(left.s.Pixel(38, 90), style != 0 ? pen : kBarsBack) << style;
        EXPECT_EQ(left.s.Pixel(37, 90), kBarsBack);

        BarsSurface floating(40, 100);
        manager->DrawDockUnitEdge(&floating.dc, zRect(0, 0, 40, 100), 0x1000, TRUE, 0);
        EXPECT_EQ(floating.s.Pixel(39, 90), pen);
        EXPECT_EQ(floating.s.Pixel(38, 90), kBarsBack);

        BarsSurface top(40, 100);
        manager->DrawDockUnitEdge(&top.dc, zRect(0, 0, 40, 100), 0x2000, FALSE, -1);
        EXPECT_EQ(top.s.Count(pen, 0, 0, 40, 1), 40);
        EXPECT_EQ(top.s.Count(pen, 0, 1, 40, 2), style != 0 ? 40 : 0);
    }
}

// Splitter parts: the bar in the edge colour, the box framed and filled, type 3 as type 4 unless
// the view type is 0, and other types filled in the panel colour.
TEST_F(VisualBars, SplitterParts)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        BarsSurface bar(10, 10);
        manager->OnDrawSplitter(&bar.dc, 1, zRect(0, 0, 10, 10));
        EXPECT_EQ(bar.s.Count(BarsArgb(manager->clrEdge), 0, 0, 10, 10), 100);
        BarsSurface box(10, 10);
        manager->OnDrawSplitter(&box.dc, 0, zRect(1, 0, 10, 10));
        EXPECT_EQ(box.s.Pixel(5, 5), BarsArgb(manager->clrTextDisabled));
        EXPECT_EQ(box.s.Pixel(0, 5), BarsArgb(manager->clrPanelBack));
        EXPECT_EQ(box.s.Pixel(5, 9), BarsArgb(manager->clrPanelBack));
        BarsSurface other(10, 10);
        manager->OnDrawSplitter(&other.dc, 2, zRect(0, 0, 10, 10));
        EXPECT_EQ(other.s.Count(BarsArgb(manager->clrPanelBack), 0, 0, 10, 10), 100);

        const eViewType saved = esVisualManager::m_viewType;
        BarsSurface border(10, 10);
        manager->OnDrawSplitter(&border.dc, 3, zRect(0, 0, 10, 10));
        EXPECT_EQ(border.s.Pixel(0, 5), BarsArgb(manager->clrSeparator));
        esVisualManager::m_viewType = (eViewType)1;
        BarsSurface asFour(10, 10), four(10, 10);
        manager->OnDrawSplitter(&asFour.dc, 3, zRect(0, 0, 10, 10));
        manager->OnDrawSplitter(&four.dc, 4, zRect(0, 0, 10, 10));
        esVisualManager::m_viewType = saved;
        EXPECT_TRUE(SameSurface(asFour.s, four.s));
        EXPECT_EQ(four.s.Pixel(0, 5), BarsArgb(style != 0 ? manager->clrTabFrameLight : manager->clrPanelBack));
    }
}

// A null DC paints nothing and never crashes.
TEST_F(VisualBars, NullDeviceContext)
{
    CDC empty;
    xBtnInfo info(100, 0);
    SplitButton split(&info);
    for (CDC* dc : {(CDC*)nullptr, &empty})
    {
        RECT r{0, 0, 20, 20};
        for (int kind = 0; kind < 20; ++kind) manager->OnFillBackground(dc, &r, kind, 1);
        manager->OnDrawToolbarButton(dc, &split, zRect(r), 0x10);
        manager->OnDrawToolbarMenuButton(dc, &split, zRect(r), 0x10);
        manager->DrawMainMenuButton(dc, zRect(r), 0);
        manager->DrawMainMenuText(dc, zRect(r), u"a", 0);
        manager->DrawMenuBoder(dc, zRect(r), 2);
        manager->OnDrawMinGripper(dc, zRect(r));
        manager->OnDrawPanelSeparator(dc, zRect(r), 0);
        manager->DrawDockUnitEdge(dc, zRect(r), 0x1000, 0, 0);
        for (int type = 0; type < 6; ++type) manager->OnDrawSplitter(dc, type, zRect(r));
    }
    SUCCEED();
}
