// A window's own scroll bar in its non-client area, on a tree view: shown only while the rows do
// not all fit, drawn there, hit-tested, its geometry for GetScrollBarInfo, and the arrows, the
// page areas, the thumb and the wheel scrolling the rows as a user expects.
#include "platform/testing/uidriver.h"
#include "platform/user/include/winscrollbar.h"
#include "spy.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/user/include/user_backend.h"

#include <cairo.h>

#include <vector>

namespace
{
const int kTreeWidth = 200, kTreeHeight = 200;

class WindowBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = spy::Create(WS_POPUP | WS_VISIBLE, 100, 100, 300, 260);
        tree = CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE, 0, 0, kTreeWidth, kTreeHeight, host,
                               (HMENU)7, nullptr, nullptr);
        session.PumpUntilIdle();
    }
    void TearDown() override
    {
        if (IsWindow(host)) DestroyWindow(host);
        session.PumpUntilIdle();
    }
    void Fill(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            std::u16string text = u"item ";
            text += (char16_t)(u'A' + i % 26);
            TVINSERTSTRUCTW insert{};
            insert.hParent = TVI_ROOT;
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = const_cast<LPWSTR>(text.c_str());
            items.push_back((HTREEITEM)SendMessageW(tree, TVM_INSERTITEMW, 0, (LPARAM)&insert));
        }
        UpdateWindow(tree);
        session.PumpUntilIdle();
        UpdateWindow(tree);
        session.PumpUntilIdle();
    }
    int FirstVisible()
    {
        const auto first = (HTREEITEM)SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == first) return (int)i;
        return -1;
    }
    SCROLLBARINFO Bar()
    {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(GetScrollBarInfo(tree, OBJID_VSCROLL, &info));
        return info;
    }
    // The screen point `along` pixels down the bar, in its middle across.
    POINT OnBar(int along)
    {
        const SCROLLBARINFO info = Bar();
        return POINT{(info.rcScrollBar.left + info.rcScrollBar.right) / 2, info.rcScrollBar.top + along};
    }
    void Click(POINT at)
    {
        PlatformInjectMouse(WM_LBUTTONDOWN, at, 0);
        session.PumpUntilIdle();
        PlatformInjectMouse(WM_LBUTTONUP, at, 0);
        session.PumpUntilIdle();
        UpdateWindow(tree);
        session.PumpUntilIdle();
    }
    int Visible()
    {
        RECT c{};
        GetClientRect(tree, &c);
        return c.bottom / (int)SendMessageW(tree, TVM_GETITEMHEIGHT, 0, 0);
    }
    ui::Session session;
    HWND host = nullptr;
    HWND tree = nullptr;
    std::vector<HTREEITEM> items;
};
} // namespace

TEST_F(WindowBars, ATreeShowsItsBarOnlyWhileItsRowsDoNotFit)
{
    Fill(3);
    EXPECT_FALSE(GetWindowLongW(tree, GWL_STYLE) & WS_VSCROLL) << "three rows fit";
    SCROLLBARINFO none{};
    none.cbSize = sizeof none;
    ASSERT_TRUE(GetScrollBarInfo(tree, OBJID_VSCROLL, &none));
    EXPECT_TRUE(none.rgstate[0] & STATE_SYSTEM_INVISIBLE);

    Fill(40);
    ASSERT_TRUE(GetWindowLongW(tree, GWL_STYLE) & WS_VSCROLL) << "43 rows do not fit";
    RECT window{}, client{};
    GetWindowRect(tree, &window);
    GetClientRect(tree, &client);
    EXPECT_EQ(client.right, kTreeWidth - GetSystemMetrics(SM_CXVSCROLL)) << "the bar takes its width off the rows";
    const SCROLLBARINFO info = Bar();
    EXPECT_EQ(window.right, info.rcScrollBar.right);
    EXPECT_EQ(window.top, info.rcScrollBar.top);
    EXPECT_EQ(window.bottom, info.rcScrollBar.bottom);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), info.dxyLineButton);
    EXPECT_EQ(info.dxyLineButton, info.xyThumbTop) << "at the top, the thumb follows the first arrow";
    EXPECT_GT(info.xyThumbBottom, info.xyThumbTop + 8);
    EXPECT_FALSE(info.rgstate[0] & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE));
    const POINT mid = OnBar(kTreeHeight / 2);
    EXPECT_EQ(HTVSCROLL, SendMessageW(tree, WM_NCHITTEST, 0, MAKELPARAM(mid.x, mid.y)));

    // Drawn in the non-client strip: the arrows' dark glyphs on the host's surface.
    cairo_surface_t* s = PlatformWindowSurface(host);
    ASSERT_NE(nullptr, s);
    cairo_surface_flush(s);
    RECT hostRect{};
    GetWindowRect(host, &hostRect);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int dark = 0;
    for (int y = info.rcScrollBar.top; y < info.rcScrollBar.top + info.dxyLineButton; ++y)
        for (int x = info.rcScrollBar.left; x < info.rcScrollBar.right; ++x)
        {
            const uint32_t p = reinterpret_cast<const uint32_t*>(data + (size_t)(y - hostRect.top) * stride)[x - hostRect.left];
            dark += ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128;
        }
    EXPECT_GT(dark, 3) << "no arrow drawn on the bar";
}

TEST_F(WindowBars, TheArrowsPagesThumbAndWheelScrollTheRows)
{
    Fill(60);
    ASSERT_TRUE(GetWindowLongW(tree, GWL_STYLE) & WS_VSCROLL);
    const int page = Visible();
    const int last = 60 - page;
    const SCROLLBARINFO info = Bar();
    const int length = info.rcScrollBar.bottom - info.rcScrollBar.top;
    struct Step
    {
        const char* what;
        int along;
        int expected;
    };
    const Step steps[] = {
        {"the down arrow", length - 3, 1},
        {"the down arrow again", length - 3, 2},
        {"the up arrow", 3, 1},
        {"below the thumb", length - info.dxyLineButton - 4, 1 + page},
        {"above the thumb", info.dxyLineButton + 2, 1},
    };
    for (const Step& step : steps)
    {
        Click(OnBar(step.along));
        EXPECT_EQ(step.expected, FirstVisible()) << step.what;
        EXPECT_EQ(step.expected, GetScrollPos(tree, SB_VERT)) << step.what;
    }
    EXPECT_EQ(nullptr, GetCapture()) << "each click lets the mouse go";

    // The thumb dragged to the bottom shows the last page; its release ends there.
    const SCROLLBARINFO now = Bar();
    const POINT grab = OnBar((now.xyThumbTop + now.xyThumbBottom) / 2);
    PlatformInjectMouse(WM_LBUTTONDOWN, grab, 0);
    session.PumpUntilIdle();
    PlatformInjectMouse(WM_MOUSEMOVE, POINT{grab.x, grab.y + length}, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(last, FirstVisible()) << "the rows follow the dragged thumb";
    PlatformInjectMouse(WM_LBUTTONUP, POINT{grab.x, grab.y + length}, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(last, FirstVisible());
    EXPECT_EQ(nullptr, GetCapture());

    // A wheel notch up: three rows.
    SetFocus(tree);
    session.Wheel(tree, POINT{50, 50}, WHEEL_DELTA);
    EXPECT_EQ(last - 3, FirstVisible());
}
