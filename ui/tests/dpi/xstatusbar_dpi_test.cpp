// The status bar's panes at 144 dpi: the widths the frame gives in 96-dpi pixels scale with the
// screen, and the packed panes take their text width plus the icon gap and the border.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "base/zsystem.h"
#include "ui/frame/xstatusbar.h"

TEST(StatusBarAtHighDpi, PaneWidthsScaleWithTheScreen)
{
    zApiSetDIP(144);
    {
        CWnd host;
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 1600, 100),
                                  nullptr, 0));
        xStatusBar bar;
        ASSERT_TRUE(bar.Create(&host, 0x50008200, 20102));
        const UINT ids[] = {0, 0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(bar.SetIndicators(ids, 7));
        const struct
        {
            UINT style;
            int width;
        } panes[] = {{SBPS_STRETCH, 150}, {0, 200}, {1, 50}, {1, 28}, {1, 28}, {1, 28}, {1, 28}};
        for (int i = 0; i < 7; ++i) bar.SetPaneInfo(i, 0, panes[i].style, panes[i].width);
        // The widths at 144 dpi: one and a half times the 96-dpi ones.
        const int textWidths[] = {225, 300, 75, 42, 42, 42, 42};
        for (int i = 0; i < 7; ++i) EXPECT_EQ(bar.get_pane_ptr(i)->nTextWidth, textWidths[i]) << i;

        bar.RecalcLayout(zRect(0, 0, 1600, 100), 0);
        // The bar is 25 px high at 96 dpi, and its margins 2 px.
        EXPECT_EQ(bar.GetRect(), zRect(0, 0, 1600, 37));
        const int right = 1600 - 3 - ::GetSystemMetrics(SM_CXVSCROLL) - 3 - 345;
        EXPECT_EQ(bar.GetScaleRect().left, right);
        // Packed right to left: text width + icon gap (3) + 4.
        int x = right;
        for (int i = 6; i >= 2; --i)
        {
            const int width = textWidths[i] + 3 + 4;
            EXPECT_EQ(bar.get_pane_ptr(i)->rect.right, x) << i;
            EXPECT_EQ(bar.get_pane_ptr(i)->rect.left, x - width) << i;
            x -= width;
        }
        // The first two share the left half by their text widths.
        const int half = (1600 - 6) / 2;
        EXPECT_EQ(bar.get_pane_ptr(0)->rect.left, 3);
        EXPECT_EQ(bar.get_pane_ptr(0)->rect.right, 3 + half * 225 / 525);
        EXPECT_EQ(bar.get_pane_ptr(1)->rect.right - bar.get_pane_ptr(1)->rect.left, half * 300 / 525);
        // The zoom buttons are 16 px squares at 96 dpi.
        EXPECT_EQ(bar.GetZoomOutRect().Width(), 24);
        EXPECT_EQ(bar.GetZoomInRect().left - bar.GetZoomOutRect().right, 195 + 12);
        bar.DestoryWindow();
        host.DestroyWindow();
    }
    zApiSetDIP(0);
}
