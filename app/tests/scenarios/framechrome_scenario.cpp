// The frame's own chrome as a new user meets it: the caption band with the title near its centre
// and three window buttons at its right (no window-manager frame on the X server); a drag on the
// caption moves the window, a double click fills the screen and a second one restores it; Ctrl+N
// opens a document whose tab appears while the status bar reads 100 %; the status bar's + makes it
// 105 % and draws the page larger; the caption's close button ends the program with 0. On the X11
// screen every press goes through the X server and the positions are read from it.
#include "app/tests/scenarios/scenario.h"

#include "app/view/epdocview.h"
#include "platform/x11/include/x11_backend.h"
#include "ui/controls/xnumedit.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xdoctabpanel.h"
#include "ui/frame/xframebuttons.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xstartpanels.h"
#include "ui/frame/xstatusbar.h"
#include "ui/frame/xtoolbarbutton.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

extern epApp theApp;

using scenario::Scenario;

namespace
{
std::u16string WindowText(HWND wnd)
{
    WCHAR text[256] = {};
    ::GetWindowTextW(wnd, text, 256);
    return std::u16string(text);
}

// The frame's place as the X server has it (the program's own notion headless).
RECT PlaceOnScreen(HWND frame)
{
    RECT r{};
    ::GetWindowRect(frame, &r);
    const unsigned long xw = PlatformX11WindowOf(frame);
    Display* dpy = xw ? XOpenDisplay(nullptr) : nullptr;
    if (!dpy) return r;
    Window child = 0;
    int x = 0, y = 0;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy, (Window)xw, &attributes) &&
        XTranslateCoordinates(dpy, (Window)xw, DefaultRootWindow(dpy), 0, 0, &x, &y, &child))
        r = RECT{x, y, x + attributes.width, y + attributes.height};
    XCloseDisplay(dpy);
    return r;
}

// What the frame asks of a window manager's decoration: the _MOTIF_WM_HINTS words.
std::vector<long> DecorationHints(HWND frame)
{
    std::vector<long> words;
    const unsigned long xw = PlatformX11WindowOf(frame);
    Display* dpy = xw ? XOpenDisplay(nullptr) : nullptr;
    if (!dpy) return words;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, (Window)xw, XInternAtom(dpy, "_MOTIF_WM_HINTS", False), 0, 5, False,
                           AnyPropertyType, &type, &format, &count, &after, &data) == Success &&
        data && format == 32)
        for (unsigned long i = 0; i < count; ++i) words.push_back(reinterpret_cast<long*>(data)[i]);
    if (data) XFree(data);
    XCloseDisplay(dpy);
    return words;
}

template <class T> T* ChildOf(xBaseControlPanel* list, const WCHAR* kind)
{
    if (!list || !list->isKindOf(xPanelList::ID())) return nullptr;
    for (xBaseControlPanel* p = static_cast<xPanelList*>(list)->GetHead(); p; p = p->GetNext())
    {
        if (p->isKindOf(kind)) return static_cast<T*>(p);
        if (T* inner = ChildOf<T>(p, kind)) return inner;
    }
    return nullptr;
}

// The widest run of white paper across the view's middle rows.
int PaperWidth(const ui::Image& shot, const RECT& view)
{
    int widest = 0;
    for (int y = view.top + (view.bottom - view.top) / 3; y < view.bottom - 10; y += 23)
    {
        int run = 0;
        for (int x = std::max<int>(view.left, 0); x < std::min<int>(view.right, shot.width()); ++x)
        {
            const DWORD c = shot.Pixel(x, y);
            const bool paper = ((c >> 16) & 0xFF) >= 245 && ((c >> 8) & 0xFF) >= 245 && (c & 0xFF) >= 245;
            run = paper ? run + 1 : 0;
            widest = std::max(widest, run);
        }
    }
    return widest;
}

POINT Middle(const zRect& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
} // namespace

TEST_F(Scenario, FrameChrome)
{
    ASSERT_TRUE(Start());
    auto* band = dynamic_cast<xBaseDockingBar*>(main->GetCaptionBar());
    ASSERT_NE(band, nullptr) << "the frame has its own caption band";
    const HWND caption = band->GetPanelWnd()->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(caption));
    auto* title = ChildOf<xTitlePanel>(band, xTitlePanel::ID());
    auto* buttons = ChildOf<xSysButtonPanel>(band, xSysButtonPanel::ID());
    ASSERT_NE(title, nullptr);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(std::u16string(title->GetTitle() ? title->GetTitle() : u""), u"Varnica");

    // 1. The title's ink near the caption's centre, three window buttons at its right.
    RECT frameBox{};
    ::GetWindowRect(frame, &frameBox);
    auto onFrame = [&](zRect r) {
        ::MapWindowPoints(caption, nullptr, reinterpret_cast<POINT*>(&r), 2);
        ::GetWindowRect(frame, &frameBox);
        return RECT{r.left - frameBox.left, r.top - frameBox.top, r.right - frameBox.left, r.bottom - frameBox.top};
    };
    const ui::Image start = Shot("caption");
    ASSERT_TRUE(start.valid());
    zRect bandRect;
    ::GetClientRect(caption, &bandRect);
    const int centre = bandRect.Width() / 2;
    zRect middle(centre - 120, bandRect.top, centre + 120, bandRect.bottom);
    EXPECT_GT(start.InkApart(onFrame(middle), 90), 20) << "the title shows near the caption's centre";
    std::vector<xToolbarButton*> windowButtons;
    for (xToolbarButton* b = buttons->GetFirstButton(); b; b = b->GetNext())
        if (b->IsVisible() && b->GetButtonRect().Width() > 0) windowButtons.push_back(b);
    ASSERT_EQ(windowButtons.size(), 3u) << "minimise, maximise and close";
    for (xToolbarButton* b : windowButtons)
    {
        EXPECT_GT(b->GetButtonRect().left, centre) << "at the caption's right";
        EXPECT_GT(start.InkApart(onFrame(b->GetButtonRect()), 90), 5) << "a window button's glyph";
    }
    if (scenario::g_screen == "x11")
    {
        const std::vector<long> hints = DecorationHints(frame);
        ASSERT_GE(hints.size(), 3u) << "the frame asks for no window-manager decoration";
        EXPECT_TRUE(hints[0] & 2) << "the decorations word is given";
        EXPECT_EQ(hints[2], 0) << "no decorations";
    }

    // 2. A drag on the caption, clear of its buttons and of the title's text, moves the window by
    // the drag.
    const zRect titleRect = title->GetRect();
    const POINT grip{titleRect.right - 40, bandRect.Height() / 2};
    ASSERT_GT(grip.x, centre + 150) << "room between the title and the buttons";
    const RECT before = PlaceOnScreen(frame);
    session.Advance(1000);
    // The hand moves on the screen, not with the window it drags.
    POINT from = grip;
    ::ClientToScreen(caption, &from);
    session.Drag(::GetDesktopWindow(), from, POINT{from.x + 90, from.y + 60}, 6);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const RECT now = PlaceOnScreen(frame);
            return now.left == before.left + 90 && now.top == before.top + 60;
        },
        3000))
        << "the window followed the drag";
    const RECT moved = PlaceOnScreen(frame);
    EXPECT_EQ(moved.right - moved.left, before.right - before.left) << "a move keeps the size";
    Shot("moved");

    // 3. A double click on the caption fills the screen; a second one restores the window.
    session.Advance(1000);
    const RECT normal = PlaceOnScreen(frame);
    session.DoubleClick(caption, grip);
    EXPECT_TRUE(WaitUntil([&] { return ::IsZoomed(frame) != FALSE; }, 3000)) << "the double click maximised";
    const RECT full = PlaceOnScreen(frame);
    EXPECT_GE(full.right - full.left, ::GetSystemMetrics(SM_CXSCREEN) - 16) << "it fills the screen's width";
    Shot("maximised");
    session.Advance(1000);
    ::GetClientRect(caption, &bandRect);
    const POINT grip2{std::min<int>(grip.x, bandRect.Width() / 2 + 200), bandRect.Height() / 2};
    session.DoubleClick(caption, grip2);
    EXPECT_TRUE(WaitUntil([&] { return !::IsZoomed(frame); }, 3000)) << "the second double click restored";
    const RECT restored = PlaceOnScreen(frame);
    EXPECT_EQ(restored.right - restored.left, normal.right - normal.left);
    EXPECT_EQ(restored.bottom - restored.top, normal.bottom - normal.top);

    // 4. Ctrl+N: a document tab, and the status bar reads 100 %.
    auto* status = dynamic_cast<xStatusBar*>(main->GetStatusBar());
    ASSERT_NE(status, nullptr);
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    session.PumpUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(main->m_wndDocTabs.GetPanelWnd()->GetSafeHwnd())) << "the document's tab shows";
    xNumEdit* zoomBox = status->GetZoomEdit();
    ASSERT_NE(zoomBox, nullptr);
    EXPECT_EQ(WindowText(zoomBox->GetSafeHwnd()), u"100 %");
    const HWND statusWnd = status->GetPanelWnd()->GetSafeHwnd();
    const int pageBefore = PaperWidth(Shot("page-before"), ViewOnFrame());
    const ui::Image opened = Shot("document");
    RECT statusBox{};
    ::GetWindowRect(statusWnd, &statusBox);
    ::GetWindowRect(frame, &frameBox);
    const RECT statusOnFrame{statusBox.left - frameBox.left, statusBox.top - frameBox.top,
                             statusBox.right - frameBox.left, statusBox.bottom - frameBox.top};
    EXPECT_GT(opened.InkApart(statusOnFrame, 90), 50) << "the status bar shows its panes and the zoom";

    // 5. The status bar's + offers 105 % and draws the page larger.
    const POINT plus = Middle(status->GetZoomInRect());
    session.Advance(1000);
    session.MoveTo(statusWnd, POINT{plus.x + 1, plus.y});
    session.MoveTo(statusWnd, plus);
    QuickClick(statusWnd, plus);
    EXPECT_TRUE(WaitUntil([&] { return status->GetScale() == 105; }, 3000)) << "+ zoomed in";
    EXPECT_EQ(WindowText(zoomBox->GetSafeHwnd()), u"105 %");
    EXPECT_EQ(ActiveDocView()->GetAgent()->GetZoom(), 105);
    const int pageAfter = PaperWidth(Shot("page-after"), ViewOnFrame());
    EXPECT_GT(pageBefore, 100) << "the paper shows";
    EXPECT_NEAR(pageAfter, pageBefore * 105 / 100, 4) << "the page drawn 5 % larger";
    Shot("zoomed");

    // 6. The caption's close button ends the program with 0.
    xToolbarButton* close = windowButtons.back();
    ASSERT_NE(close->GetButtonInfo(), nullptr);
    const POINT onClose = Middle(close->GetButtonRect());
    session.Advance(1000);
    session.MoveTo(caption, POINT{onClose.x - 2, onClose.y});
    session.MoveTo(caption, onClose);
    QuickClick(caption, onClose);
    // The close arrives through the program's own loop, which ends with its exit code.
    const int code = theApp.Run();
    EXPECT_FALSE(::IsWindow(frame));
    frame = nullptr;
    EXPECT_EQ(code, 0);
}
