// The visual manager's check marks, items and sliders in the three styles, on 32-bit DIB memory
// DCs at 96 dpi against the scheme's named colours.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>

#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/tests/vmpaintfixture.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
const DWORD kItemsBack = 0xFF010203; // no colour of any scheme

DWORD ItemsArgb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

using VisualItems = vmtest::ActiveManager;

struct ItemsSurface : vmtest::Surface
{
    ItemsSurface(int w, int h) : Surface(w, h, kItemsBack) {}
};

// The bounding box of the pixels that differ from the background.
RECT Inked(const testsupport::DibSurface& s)
{
    RECT box{s.width(), s.height(), -1, -1};
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.Pixel(x, y) != kItemsBack)
            {
                box.left = std::min<LONG>(box.left, x), box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1), box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}
} // namespace

// A 20 x 14 rectangle becomes a 10 x 10 square: a one-pixel border in the glyph colour around
// the control colour; checked adds the mark in the glyph colour; disabled and checked draws the
// mark in the disabled colour on the panel colour.
TEST_F(VisualItems, CheckBoxSquareMarkAndDisabledColours)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        ItemsSurface p(20, 14);
        manager->DrawCheckBox(&p.dc, zRect(0, 0, 20, 14), 0, 0);
        const RECT box = Inked(p.s);
        EXPECT_EQ(box.right - box.left, 10) << style;
        EXPECT_EQ(box.bottom - box.top, 10) << style;
        EXPECT_EQ(p.s.Count(ItemsArgb(manager->clrGlyph), 0, 0, 20, 14), 36) << style;
        EXPECT_EQ(p.s.Count(ItemsArgb(manager->clrCtrlBack), 0, 0, 20, 14), 64) << style;

        ItemsSurface c(20, 14);
        manager->DrawCheckBox(&c.dc, zRect(0, 0, 20, 14), 0x8, 0);
        EXPECT_GT(c.s.Count(ItemsArgb(manager->clrGlyph), box.left + 1, box.top + 1, box.right - 1, box.bottom - 1), 0);

        ItemsSurface d(20, 14);
        manager->DrawCheckBox(&d.dc, zRect(0, 0, 20, 14), 0x8 | 0x4, 0);
        const DWORD mark = ItemsArgb(manager->clrTextDisabled), back = ItemsArgb(manager->clrPanelBack);
        int marked = 0, other = 0;
        for (int y = box.top + 1; y < box.bottom - 1; ++y)
            for (int x = box.left + 1; x < box.right - 1; ++x)
            {
                const DWORD v = d.s.Pixel(x, y);
                marked += v == mark;
                other += v != mark && v != back;
            }
        EXPECT_GT(marked, 4) << style;
        EXPECT_EQ(other, 0) << style;
        EXPECT_EQ(d.s.Pixel(box.left, box.top), mark);

        // The list box's compact form deflates by one pixel only.
        ItemsSurface k(20, 14);
        manager->DrawCheckBox(&k.dc, zRect(0, 0, 20, 14), 0, 1);
        const RECT compact = Inked(k.s);
        EXPECT_EQ(compact.right - compact.left, 12) << style;
    }
}

// The radio ring in the glyph colour, the dot in the accent colour, or (190, 190, 190) with
// 0x100000 in every style; disabled in the disabled colour on the face.
TEST_F(VisualItems, RadioBoxDotColours)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        ItemsSurface p(20, 20), q(20, 20), d(20, 20), u(20, 20);
        manager->DrawRidioBox(&p.dc, zRect(0, 0, 20, 20), 0x8 | 0x100000);
        manager->DrawRidioBox(&q.dc, zRect(0, 0, 20, 20), 0x8);
        manager->DrawRidioBox(&d.dc, zRect(0, 0, 20, 20), 0x8 | 0x4);
        manager->DrawRidioBox(&u.dc, zRect(0, 0, 20, 20), 0);
        EXPECT_EQ(p.s.Pixel(10, 10), 0xFFBEBEBEu) << style;
        EXPECT_EQ(q.s.Pixel(10, 10), ItemsArgb(manager->clrAccent)) << style;
        EXPECT_EQ(d.s.Pixel(10, 10), ItemsArgb(manager->clrTextDisabled)) << style;
        EXPECT_EQ(u.s.Pixel(10, 10), ItemsArgb(manager->clrCtrlBack)) << style;
        // The ring: one pixel, anti-aliased, between the background and the control colour.
        EXPECT_NE(u.s.Pixel(10, 2), kItemsBack) << style;
        EXPECT_NE(u.s.Pixel(10, 3), ItemsArgb(manager->clrCtrlBack)) << style;
        EXPECT_EQ(u.s.Pixel(0, 0), kItemsBack);
        EXPECT_EQ(d.s.Pixel(10, 4), ItemsArgb(manager->clrFace)) << style;
    }
}

// DrawColorBox answers 0 unselected and zPixel(1) selected, framing outside the rectangle.
TEST_F(VisualItems, ColorBoxFramesAndAnswers)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        ItemsSurface p(20, 20), q(20, 20);
        EXPECT_EQ(manager->DrawColorBox(&p.dc, zRect(5, 5, 15, 15), 0), 0);
        EXPECT_EQ(p.s.Pixel(4, 10), ItemsArgb(manager->clrMenuBorder));
        EXPECT_EQ(p.s.Pixel(5, 10), kItemsBack);
        EXPECT_EQ(manager->DrawColorBox(&q.dc, zRect(5, 5, 15, 15), 1), zPixel(1));
        EXPECT_EQ(q.s.Pixel(4, 10), ItemsArgb(manager->get_left_area_color(1)));
        EXPECT_EQ(q.s.Pixel(5, 10), ItemsArgb(manager->clrFace));
        EXPECT_EQ(q.s.Pixel(14, 10), ItemsArgb(manager->clrCtrlBack));
        EXPECT_EQ(q.s.Pixel(10, 10), kItemsBack);
    }
}

// The tune slider: no ticks in style 0, five in styles 1 and 2; the thumb only while checked.
TEST_F(VisualItems, TuneButtonTicksByStyle)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        ItemsSurface p(140, 20);
        manager->DrawTuneButton(&p.dc, zRect(0, 0, 140, 20), 0, 0);
        const int cx = 70, cy = 10;
        // Everything drawn lies on the track's row or the origin's column, but the ticks.
        std::set<int> offTrack;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 140; ++x)
                if (p.s.Pixel(x, y) != kItemsBack && y != cy && x != cx) offTrack.insert(x);
        if (style == 0)
            EXPECT_TRUE(offTrack.empty()) << *offTrack.begin();
        else
            EXPECT_EQ(offTrack, (std::set<int>{cx - 40, cx - 20, cx + 20, cx + 40})) << style;
        EXPECT_EQ(p.s.Count(ItemsArgb(manager->clrAccent), 0, 0, 140, 20), 0);
        const COLORREF line = style == 2 ? manager->clrGlyph : manager->clrTextDisabled;
        EXPECT_EQ(p.s.Count(ItemsArgb(line), 0, cy, 140, cy + 1), 100) << style;

        ItemsSurface t(140, 20);
        manager->DrawTuneButton(&t.dc, zRect(0, 0, 140, 20), 10, 0x8);
        EXPECT_EQ(t.s.Count(ItemsArgb(manager->clrAccent), 0, 0, 140, 20), 5 * 9) << style;
        EXPECT_EQ(t.s.Pixel(cx + 10, cy - 4), ItemsArgb(manager->clrAccent));
    }
}

// List items: k = 2 fills the hot band; both state bits leave out the separator lines.
TEST_F(VisualItems, ListItemBandsAndSeparators)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        ItemsSurface p(40, 20);
        manager->DrawListItem(&p.dc, RECT{0, 0, 40, 20}, 0, 2 | 0x8000000 | 0x4000000);
        EXPECT_EQ(p.s.Pixel(20, 10), ItemsArgb(manager->clrHotBack)) << style;
        EXPECT_EQ(p.s.Pixel(20, 1), ItemsArgb(manager->clrPanelBack));
        EXPECT_EQ(p.s.Pixel(1, 10), ItemsArgb(manager->clrPanelBack));
        EXPECT_EQ(p.s.Count(ItemsArgb(manager->clrGridLine), 0, 0, 40, 20), 0);

        ItemsSurface q(40, 22);
        manager->DrawListItem(&q.dc, RECT{0, 0, 40, 20}, 0, 0);
        EXPECT_EQ(q.s.Count(ItemsArgb(manager->clrGridLine), 0, 0, 40, 1), 36) << style;
        EXPECT_EQ(q.s.Count(ItemsArgb(manager->clrGridLine), 0, 20, 40, 21), 36) << style;
        if (style == 2)
        {
            EXPECT_EQ(q.s.Count(ItemsArgb(manager->clrEdge), 0, 21, 40, 22), 36);
        }
        if (style == 0)
        {
            EXPECT_EQ(q.s.Count(kItemsBack, 0, 21, 40, 22), 40);
        }
    }
}

// Item boxes: state 2 fills and frames only outside style 0; other states take the list colour.
TEST_F(VisualItems, ItemBoxesRectsAndSelections)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        ItemsSurface p(20, 20);
        manager->OnDrawItemBox(&p.dc, zRect(0, 0, 20, 20), 2, 1);
        EXPECT_EQ(p.s.Pixel(10, 10), ItemsArgb(manager->clrItemBack2));
        EXPECT_EQ(p.s.Pixel(0, 10), ItemsArgb(style == 0 ? manager->clrItemBack2 : manager->clrItemBorder2)) << style;
        ItemsSurface l(20, 20);
        manager->OnDrawItemBox(&l.dc, zRect(0, 0, 20, 20), 0, 1);
        EXPECT_EQ(l.s.Count(ItemsArgb(manager->clrListBack), 0, 0, 20, 20), 400);

        ItemsSurface r(20, 20);
        RECT box{2, 2, 18, 18};
        manager->OnDrawItemRect(&r.dc, &box, 5);
        EXPECT_EQ(r.s.Pixel(2, 10), ItemsArgb(manager->clrAccent));
        EXPECT_EQ(r.s.Pixel(10, 10), kItemsBack);

        ItemsSurface s(20, 20), h(20, 20), n(20, 20);
        RECT all{0, 0, 20, 20};
        manager->OnDrawSelectRect(&s.dc, &all, 0x20);
        manager->OnDrawSelectRect(&h.dc, &all, 0x10);
        manager->OnDrawSelectRect(&n.dc, &all, 0);
        EXPECT_EQ(s.s.Pixel(10, 10), ItemsArgb(manager->clrPressedBack));
        EXPECT_EQ(s.s.Pixel(0, 0), ItemsArgb(manager->clrHotBorder));
        EXPECT_EQ(h.s.Pixel(10, 10), ItemsArgb(manager->clrHotBack));
        EXPECT_EQ(h.s.Pixel(0, 0), ItemsArgb(manager->clrPressedBack));
        EXPECT_EQ(n.s.CountNot(kItemsBack, 0), 0);

        ItemsSurface f(20, 20);
        manager->OnDrawSelectFrame(&f.dc, zRect(2, 2, 17, 17), 0);
        const DWORD frame = ItemsArgb(style == 2 ? manager->clrText : manager->clrLeftArea);
        EXPECT_EQ(f.s.Pixel(17, 10), frame); // the frame's right line is on the right coordinate
        EXPECT_EQ(f.s.Pixel(10, 17), frame);
        EXPECT_EQ(f.s.CountNot(kItemsBack, 0), 4 * 15);
    }
}

// Role items and the corner button: the current row's pressed face; the corner's face by state
// and its glyph in the disabled colour when disabled.
TEST_F(VisualItems, RoleItemsAndCornerButton)
{
    for (int style = 0; style < 3; ++style)
    {
        manager->SwitchTo(style);
        ItemsSurface p(40, 20);
        manager->DrawRoleItem(&p.dc, zRect(0, 0, 40, 10), 1);
        EXPECT_EQ(p.s.Pixel(20, 5), ItemsArgb(manager->clrPressedBack));
        EXPECT_EQ(p.s.Pixel(20, 10), ItemsArgb(manager->clrHotBorder)); // one row lower
        ItemsSurface q(40, 20);
        manager->DrawRoleItem(&q.dc, zRect(0, 0, 40, 10), 0x10);
        EXPECT_EQ(q.s.Pixel(20, 5), ItemsArgb(manager->GetTBColor(12)));
        EXPECT_EQ(q.s.Pixel(20, 10), ItemsArgb(manager->GetTBColor(11)));

        ItemsSurface c(20, 20), d(20, 20);
        manager->DrawConerButton(&c.dc, zRect(0, 0, 20, 20), 0x10);
        manager->DrawConerButton(&d.dc, zRect(0, 0, 20, 20), 0x4 | 0x10);
        EXPECT_EQ(c.s.Pixel(0, 0), ItemsArgb(manager->clrHotBorder));
        EXPECT_EQ(c.s.Pixel(5, 10), ItemsArgb(manager->clrGlyph));
        EXPECT_EQ(d.s.Pixel(0, 0), kItemsBack);
        EXPECT_EQ(d.s.Pixel(5, 10), ItemsArgb(manager->clrTextDisabled));
        EXPECT_EQ(d.s.Pixel(15, 15), ItemsArgb(manager->clrTextDisabled)); // the arrowhead
    }
}

TEST_F(VisualItems, NullDeviceContext)
{
    CDC empty;
    for (CDC* dc : {(CDC*)nullptr, &empty})
    {
        RECT r{0, 0, 20, 20};
        manager->DrawCheckBox(dc, zRect(r), 0x8, 0);
        manager->DrawRidioBox(dc, zRect(r), 0x8);
        EXPECT_EQ(manager->DrawColorBox(dc, zRect(r), 0), 0);
        manager->DrawListItem(dc, r, 0, 2);
        manager->DrawRoleItem(dc, zRect(r), 0);
        manager->OnDrawItemBox(dc, zRect(r), 2, 1);
        manager->OnDrawItemRect(dc, &r, 2);
        manager->OnDrawSelectRect(dc, &r, 0x20);
        manager->OnDrawSelectFrame(dc, zRect(r), 0);
        manager->DrawConerButton(dc, zRect(r), 0x20);
        manager->DrawTuneButton(dc, zRect(r), 0, 0x8);
    }
}
