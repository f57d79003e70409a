// The MDI client's stand-in: with no document window the client area and its border show the
// visual manager's dock background (kind 4) of the current style, and a style switch repaints it.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndclientarea.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/tests/uifixture.h"
#include "ui/tests/vmpaintfixture.h"

namespace
{
// What the kind-4 background paints at (x, y) of a window of that size, as 0xAARRGGBB.
DWORD Kind4At(int width, int height, int x, int y, bool inflated)
{
    testsupport::DibSurface reference(width + 4, height + 4);
    CDC dc;
    dc.Attach(reference.dc());
    zRect all(0, 0, width + 4, height + 4);
    if (!inflated) all = zRect(2, 2, width + 2, height + 2);
    xVisualManager::GetInstance()->OnFillBackground(&dc, &all, 4, 0);
    dc.Detach();
    return reference.Pixel(x + 2, y + 2);
}

class Frame : public xMDIFrameWnd
{
public:
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 40, 440, 340),
                        nullptr, 0);
    }
};

class ClientArea : public vmtest::ActiveManager
{
protected:
    void TearDown() override
    {
        CWnd::DeleteTempMap();
        vmtest::ActiveManager::TearDown();
    }
    uitest::UserFolders folders;
    ui::Session session;
};
} // namespace

TEST_F(ClientArea, TheFramesClientWithNoDocumentShowsTheKind4ColourAndFollowsAStyleSwitch)
{
    auto* frame = new Frame;
    ASSERT_TRUE(frame->Open());
    CWnd* client = frame->GetClientWindow();
    ASSERT_NE(client, nullptr);
    EXPECT_NE(DYNAMIC_DOWNCAST(xWndClientArea, CWnd::FromHandlePermanent(client->GetSafeHwnd())), nullptr);
    // The frame lays its bars out only once its accelerators are loaded: the client is placed
    // as that layout would.
    client->MoveWindow(0, 0, 300, 200);
    RECT r{};
    client->GetClientRect(&r);
    ASSERT_GT(r.right, 20);
    ASSERT_GT(r.bottom, 20);
    const int points[][2] = {{0, 0}, {r.right / 2, r.bottom / 2}, {r.right - 1, r.bottom - 1}};
    DWORD before = 0;
    for (int style : {0, 2})
    {
        manager->SwitchTo(style);
        frame->OnUserInterfaceChange();
        const ui::Image shot = session.SurfaceSnapshot(client->GetSafeHwnd());
        ASSERT_TRUE(shot.valid());
        for (const auto& p : points)
            EXPECT_EQ(shot.Pixel(p[0], p[1]), Kind4At(r.right, r.bottom, p[0], p[1], true))
                << "style " << style << " at " << p[0] << "," << p[1];
        if (style == 0)
            before = shot.Pixel(r.right / 2, r.bottom / 2);
        else
            EXPECT_NE(shot.Pixel(r.right / 2, r.bottom / 2), before); // the styles' colours differ
    }
    frame->DestroyWindow(); // deletes the frame
}

// A bordered window: the border is filled as well, around the client area left to WM_PAINT.
TEST_F(ClientArea, TheBorderAroundTheClientAreaTakesTheKind4Colour)
{
    manager->SwitchTo(2);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 110, 90),
                               &parent, 1));
    HWND hwnd = child.Detach();
    xWndClientArea area;
    ASSERT_TRUE(area.SubclassWindow(hwnd));
    area.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    area.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    RECT window{}, client{};
    area.GetWindowRect(&window);
    area.GetClientRect(&client);
    const int w = window.right - window.left, h = window.bottom - window.top;
    ASSERT_GT(w, client.right); // the border is there
    const ui::Image shot = session.SurfaceSnapshot(hwnd);
    const DWORD expected = Kind4At(w, h, 0, 0, false);
    EXPECT_EQ(shot.Pixel(0, 0), expected);
    EXPECT_EQ(shot.Pixel(w - 1, h - 1), expected);
    EXPECT_EQ(shot.Pixel(w / 2, h / 2), Kind4At(client.right, client.bottom, client.right / 2, client.bottom / 2, true));
    area.DestroyWindow();
    parent.DestroyWindow();
}
