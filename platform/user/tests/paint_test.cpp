// Painting: update regions, one WM_PAINT for many invalidations, BeginPaint's clip and origin,
// children drawing into their top-level surface, what the back end is told, and which windows
// an invalidation reaches.
#include "platform/testing/uidriver.h"
#include "spy.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/user/include/user_backend.h"

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

namespace
{
class Painting : public spy::Fixture
{
protected:
    HWND Top(DWORD style, int cx, int cy)
    {
        HWND w = spy::Create(style | WS_VISIBLE, 0, 0, cx, cy);
        made.push_back(w);
        spy::Pump();
        PlatformHeadlessTakePresented(w);
        spy::Log().clear();
        return w;
    }
    int PaintMessages()
    {
        int n = 0;
        MSG m;
        while (PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        {
            ++n;
            DispatchMessageW(&m);
            if (n > 100) break; // a paint that never validates would loop
        }
        return n;
    }
};

DWORD Pixel(cairo_surface_t* s, int x, int y)
{
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + (size_t)y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

void FillClient(HWND hwnd, COLORREF color, RECT* painted = nullptr)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (painted) *painted = ps.rcPaint;
    RECT big = {-50, -50, 500, 500}; // far beyond the window: the clip keeps it inside
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &big, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
}
} // namespace

TEST_F(Painting, TwoInvalidRectanglesMakeOnePaintOfTheirUnion)
{
    HWND w = Top(WS_POPUP, 100, 100);
    RECT painted{};
    spy::Answers()[WM_PAINT] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT
    {
        FillClient(hwnd, RGB(0, 0, 255), &painted);
        return 0;
    };
    RECT a = {10, 10, 20, 20}, b = {30, 5, 40, 15};
    InvalidateRect(w, &a, FALSE);
    InvalidateRect(w, &b, FALSE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(1, PaintMessages());
    EXPECT_EQ(10, painted.left);
    EXPECT_EQ(5, painted.top);
    EXPECT_EQ(40, painted.right);
    EXPECT_EQ(20, painted.bottom);
    EXPECT_FALSE(GetUpdateRect(w, &update, FALSE));
    EXPECT_EQ(0, PaintMessages());

    // Only the update region was drawn: inside a, inside b, but not between them.
    cairo_surface_t* s = PlatformWindowSurface(w);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(0xFF0000FFu, Pixel(s, 15, 15));
    EXPECT_EQ(0xFF0000FFu, Pixel(s, 35, 10));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(s, 25, 15));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(s, 15, 25));
    // The back end heard of the painted rectangle.
    RECT presented = PlatformHeadlessTakePresented(w);
    EXPECT_EQ(10, presented.left);
    EXPECT_EQ(5, presented.top);
    EXPECT_EQ(40, presented.right);
    EXPECT_EQ(20, presented.bottom);

    // Validating takes the paint away before it comes.
    InvalidateRect(w, &a, FALSE);
    ValidateRect(w, nullptr);
    EXPECT_EQ(0, PaintMessages());
}

TEST_F(Painting, BeginPaintErasesWithTheClassBrushAndPaintsTheFrame)
{
    HWND w = Top(WS_OVERLAPPEDWINDOW, 200, 150);
    spy::Log().clear();
    InvalidateRect(w, nullptr, TRUE);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    EXPECT_EQ(1, PaintMessages());
    std::vector<spy::Entry> order = {{w, WM_PAINT}, {w, WM_NCPAINT}, {w, WM_ERASEBKGND}};
    EXPECT_EQ(order, spy::Filtered({WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));

    // The frame is drawn around the client area: its corner differs from the white client.
    cairo_surface_t* s = PlatformWindowSurface(w);
    ASSERT_NE(nullptr, s);
    POINT c{0, 0};
    ClientToScreen(w, &c);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(0xFFFFFFFFu, Pixel(s, c.x - r.left + 5, c.y - r.top + 5));
    EXPECT_NE(0xFFFFFFFFu, Pixel(s, 0, 0));
    EXPECT_NE(0xFFFFFFFFu, Pixel(s, 100, (c.y - r.top) / 2)); // the caption
}

// A child paints into its top-level window's surface at its own offset, clipped to itself;
// the parent does not paint over a child when it clips children.
TEST_F(Painting, ChildDrawingLandsAtItsOffsetInTheTopLevelSurface)
{
    HWND top = Top(WS_POPUP | WS_CLIPCHILDREN, 200, 160);
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE | WS_BORDER, 50, 60, 40, 30, top);
    HWND inner = spy::Create(WS_CHILD | WS_VISIBLE, 30, 20, 40, 40, child); // sticks out of child
    spy::Answers()[WM_PAINT] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT
    {
        FillClient(hwnd, hwnd == top ? RGB(0, 200, 0) : hwnd == child ? RGB(255, 0, 0) : RGB(0, 0, 255));
        return 0;
    };
    InvalidateRect(top, nullptr, FALSE);
    InvalidateRect(child, nullptr, FALSE);
    EXPECT_EQ(3, PaintMessages()); // parent, then child, then grandchild

    cairo_surface_t* s = PlatformWindowSurface(top);
    ASSERT_NE(nullptr, s);
    cairo_surface_write_to_png(s, (testsupport::OutputDir() + "/child_offsets.png").c_str());
    const DWORD green = 0xFF00C800, red = 0xFFFF0000, blue = 0xFF0000FF, border = 0xFF646464;
    struct
    {
        int x, y;
        DWORD color;
    } cases[] = {
        {10, 10, green},  // the parent
        {50, 60, border}, // the child's border, drawn by its WM_NCPAINT
        {51, 61, red},    // the child's client origin, one pixel in for the border
        {88, 61, red},    // the last column of the child's 38-pixel client
        {89, 61, border}, // the right border: the red fill is clipped before it
        {90, 61, green},  // the parent again
        {81, 81, blue},   // the grandchild at (30, 20) of the child's client
        {88, 88, blue},   // still inside the child
        {95, 85, green},  // the grandchild is cut at the child's edge
        {60, 95, green},  // below the child
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.color, Pixel(s, k.x, k.y)) << k.x << "," << k.y;
    (void)inner;
}

TEST_F(Painting, HiddenWindowsAndDeviceContexts)
{
    HWND top = Top(WS_POPUP, 100, 100);
    HWND hidden = spy::Create(WS_CHILD, 10, 10, 20, 20, top);
    InvalidateRect(hidden, nullptr, TRUE);
    EXPECT_EQ(0, PaintMessages()); // no painting for what cannot be seen

    // GetDC: a client-area device context; ReleaseDC reports it to the back end.
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 20, 30, 10, 10, top);
    spy::Pump();
    PlatformHeadlessTakePresented(top);
    HDC hdc = GetDC(child);
    ASSERT_NE(nullptr, hdc);
    HBRUSH b = CreateSolidBrush(RGB(255, 0, 0));
    RECT all = {0, 0, 100, 100};
    FillRect(hdc, &all, b);
    DeleteObject(b);
    EXPECT_EQ(1, ReleaseDC(child, hdc));
    RECT presented = PlatformHeadlessTakePresented(top);
    EXPECT_EQ(20, presented.left);
    EXPECT_EQ(30, presented.top);
    EXPECT_EQ(30, presented.right);
    EXPECT_EQ(40, presented.bottom);
    cairo_surface_t* s = PlatformWindowSurface(top);
    EXPECT_EQ(0xFFFF0000u, Pixel(s, 25, 35));
    EXPECT_EQ(0xFFFFFFFFu, Pixel(s, 31, 35));
    EXPECT_EQ(0, ReleaseDC(child, hdc)); // already given back
}

// An update region sticks to the window until validated, even when WM_PAINT is ignored by a
// peek that does not remove.
TEST_F(Painting, UpdateWindowPaintsAtOnce)
{
    HWND w = Top(WS_POPUP, 50, 50);
    InvalidateRect(w, nullptr, FALSE);
    MSG m;
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
    ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)); // still due
    spy::Log().clear();
    UpdateWindow(w);
    EXPECT_EQ(1u, spy::Filtered({WM_PAINT}).size());
    EXPECT_FALSE(PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

// One window at a time may be locked; unlocking repaints the window that was locked, and a
// paint DC made outside WM_PAINT validates what was due (the scroll-size change of a view
// leaves no paint behind it).
TEST_F(Painting, LockingUpdatesAndAPaintDcOutsideThePaintMessage)
{
    HWND a = Top(WS_POPUP, 50, 50), b = Top(WS_POPUP, 50, 50);
    ASSERT_TRUE(LockWindowUpdate(a));
    EXPECT_FALSE(LockWindowUpdate(b)) << "a second lock is refused while one holds";
    EXPECT_EQ(0, PaintMessages());
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    EXPECT_EQ(1, PaintMessages()) << "the unlocked window paints again";
    ASSERT_TRUE(LockWindowUpdate(b));
    EXPECT_TRUE(LockWindowUpdate(nullptr));
    PaintMessages();

    InvalidateRect(a, nullptr, FALSE);
    PAINTSTRUCT ps;
    BeginPaint(a, &ps);
    EndPaint(a, &ps);
    EXPECT_EQ(0, PaintMessages()) << "validated by the paint DC";
    RECT due;
    EXPECT_FALSE(GetUpdateRect(a, &due, FALSE));

    // RDW_UPDATENOW paints before the call returns.
    spy::Log().clear();
    RedrawWindow(a, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(1u, spy::Filtered({WM_PAINT}).size());
    EXPECT_EQ(0, PaintMessages());
}

// Restacking overlapping siblings shows the one on top over the overlap, both ways.
TEST_F(Painting, RaisingOrLoweringAChildRepaintsTheOverlap)
{
    HWND top = Top(WS_POPUP | WS_CLIPCHILDREN, 200, 160);
    HWND a = spy::Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 100, 100, top);
    HWND b = spy::Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 60, 60, 100, 80, top);
    spy::Answers()[WM_PAINT] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT
    {
        FillClient(hwnd, hwnd == top ? RGB(0, 200, 0) : hwnd == a ? RGB(255, 0, 0) : RGB(0, 0, 255));
        return 0;
    };
    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    InvalidateRect(top, nullptr, FALSE);
    RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    PaintMessages();
    cairo_surface_t* s = PlatformWindowSurface(top);
    ASSERT_NE(nullptr, s);
    const DWORD red = 0xFFFF0000, blue = 0xFF0000FF;
    ASSERT_EQ(blue, Pixel(s, 80, 80)) << "b starts on top";

    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PaintMessages();
    EXPECT_EQ(red, Pixel(s, 80, 80)) << "a raised over b";
    EXPECT_EQ(blue, Pixel(s, 150, 120));

    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PaintMessages();
    EXPECT_EQ(blue, Pixel(s, 80, 80)) << "a lowered under b";
    EXPECT_EQ(red, Pixel(s, 20, 20));

    SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(0, PaintMessages()) << "raising the top child changes nothing";
}

// ---------------------------------------------------------------- which windows an invalidation reaches

namespace
{

const DWORD kGreen = 0xFF00C800u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

// Spy windows under a UI session, each painting its client area in the colour given to it.
class Invalidation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        spy::Log().clear();
        spy::Answers()[WM_PAINT] = [this](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT
        {
            auto it = colours.find(hwnd);
            FillClient(hwnd, it == colours.end() ? RGB(255, 255, 255) : it->second);
            return 0;
        };
    }
    void TearDown() override { spy::Answers().clear(); }

    HWND Make(DWORD style, int x, int y, int cx, int cy, HWND parent, COLORREF colour)
    {
        HWND w = spy::Create(style, x, y, cx, cy, parent);
        colours[w] = colour;
        return w;
    }
    // The windows that got WM_PAINT since the log was last cleared, in order.
    std::vector<HWND> Painted() const
    {
        std::vector<HWND> out;
        for (const spy::Entry& e : spy::Filtered({WM_PAINT}))
            out.push_back(e.hwnd);
        return out;
    }

    // A frame clipping its children, a child clipping its own, and a grandchild: green, red, blue.
    struct Tree
    {
        HWND frame, child, grandchild, holder;
    };
    // The child (with its grandchild) is made in a hidden holder instead of the frame when asked.
    Tree Build(bool frameShown, bool childShown, bool inHolder = false)
    {
        Tree t{};
        t.frame = Make(WS_POPUP | WS_CLIPCHILDREN | (frameShown ? WS_VISIBLE : 0), 40, 40, 300, 200, nullptr,
                       RGB(0, 200, 0));
        t.holder = inHolder ? Make(WS_POPUP, 400, 40, 300, 200, nullptr, RGB(0, 200, 0)) : nullptr;
        t.child = Make(WS_CHILD | WS_CLIPCHILDREN | (childShown ? WS_VISIBLE : 0), 10, 10, 200, 150,
                       inHolder ? t.holder : t.frame, RGB(255, 0, 0));
        t.grandchild = Make(WS_CHILD | WS_VISIBLE, 20, 20, 100, 80, t.child, RGB(0, 0, 255));
        return t;
    }

    ui::Session session;
    std::map<HWND, COLORREF> colours;
};

} // namespace

// A program opened with a document makes the document's windows while its frame is hidden;
// showing the frame paints all of them, though the frame and the child clip their children.
TEST_F(Invalidation, ShowingAHiddenFramePaintsTheDescendantsMadeWhileItWasHidden)
{
    Tree t = Build(false, true);
    session.PumpUntilIdle();
    EXPECT_TRUE(Painted().empty()) << "nothing shows yet";

    ShowWindow(t.frame, SW_SHOW);
    ui::Image image = session.Snapshot(t.frame);
    image.SavePng(testsupport::OutputDir() + "/shown_frame_descendants.png");
    EXPECT_EQ((std::vector<HWND>{t.frame, t.child, t.grandchild}), Painted()) << "each once, parents first";
    EXPECT_EQ(100 * 80, image.Count(kBlue));
    EXPECT_EQ(200 * 150 - 100 * 80, image.Count(kRed));
    EXPECT_EQ(300 * 200 - 200 * 150, image.Count(kGreen));
}

// Every road that shows, moves or re-parents a window, or gives its top-level window fresh
// pixels, paints the window's whole visible subtree, whatever the clipping on the way.
TEST_F(Invalidation, EveryRoadThatUncoversAWindowPaintsItsWholeSubtree)
{
    struct Road
    {
        const char* what;
        bool frameShown, childShown, inHolder;
        std::function<void(const Tree&)> act;
    } roads[] = {
        {"SetWindowPos shows the hidden frame", false, true, false,
         [](const Tree& t)
         {
             SetWindowPos(t.frame, nullptr, 0, 0, 0, 0,
                          SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"ShowWindow shows a hidden child", true, false, false, [](const Tree& t) { ShowWindow(t.child, SW_SHOW); }},
        {"MoveWindow moves the child", true, true, false,
         [](const Tree& t) { MoveWindow(t.child, 60, 30, 200, 150, TRUE); }},
        {"SetParent brings the child from a hidden window", true, true, true,
         [](const Tree& t) { SetParent(t.child, t.frame); }},
        {"sizing the frame gives it fresh pixels", true, true, false,
         [](const Tree& t) { SetWindowPos(t.frame, nullptr, 0, 0, 320, 220, SWP_NOMOVE | SWP_NOZORDER); }},
    };
    for (const Road& road : roads)
    {
        SCOPED_TRACE(road.what);
        Tree t = Build(road.frameShown, road.childShown, road.inHolder);
        session.PumpUntilIdle();
        spy::Log().clear();
        road.act(t);
        ui::Image image = session.Snapshot(t.frame);
        std::vector<HWND> painted = Painted();
        EXPECT_EQ(1, std::count(painted.begin(), painted.end(), t.child));
        EXPECT_EQ(1, std::count(painted.begin(), painted.end(), t.grandchild));
        EXPECT_EQ(100 * 80, image.Count(kBlue));
        EXPECT_EQ(200 * 150 - 100 * 80, image.Count(kRed));
        DestroyWindow(t.frame);
        if (t.holder) DestroyWindow(t.holder);
    }
}

// Which windows an invalidation of the frame reaches. InvalidateRect (and RedrawWindow without
// either flag) reaches, level by level, the children of a window that does not clip them;
// RDW_ALLCHILDREN reaches every descendant and RDW_NOCHILDREN none, whatever the clipping; a
// rectangle reaches only the windows it touches.
TEST_F(Invalidation, TheClippingAndTheFlagsDecideWhichWindowsArePainted)
{
    enum Call
    {
        kInvalidateRect,
        kRedraw,
        kAllChildren,
        kNoChildren,
    };
    const RECT beside = {250, 10, 290, 50}, overChildOnly = {150, 120, 200, 150};
    struct
    {
        bool frameClips, childClips;
        Call call;
        const RECT* area;
        bool frame, child, grandchild;
    } cases[] = {
        {false, false, kInvalidateRect, nullptr, true, true, true},
        {false, true, kInvalidateRect, nullptr, true, true, false},
        {true, false, kInvalidateRect, nullptr, true, false, false},
        {true, false, kRedraw, nullptr, true, false, false},
        {false, false, kRedraw, nullptr, true, true, true},
        {true, true, kAllChildren, nullptr, true, true, true},
        {false, true, kAllChildren, nullptr, true, true, true},
        {true, false, kNoChildren, nullptr, true, false, false},
        {false, false, kNoChildren, nullptr, true, false, false},
        {false, false, kInvalidateRect, &beside, true, false, false},
        {true, true, kAllChildren, &overChildOnly, true, true, false},
    };
    for (const auto& k : cases)
    {
        SCOPED_TRACE(::testing::Message() << "frame clips " << k.frameClips << ", child clips " << k.childClips
                                          << ", call " << k.call << (k.area ? ", a rectangle" : ""));
        HWND frame = Make(WS_POPUP | WS_VISIBLE | (k.frameClips ? WS_CLIPCHILDREN : 0), 40, 40, 300, 200, nullptr,
                          RGB(0, 200, 0));
        HWND child = Make(WS_CHILD | WS_VISIBLE | (k.childClips ? WS_CLIPCHILDREN : 0), 10, 10, 200, 150, frame,
                          RGB(255, 0, 0));
        HWND grandchild = Make(WS_CHILD | WS_VISIBLE, 20, 20, 100, 80, child, RGB(0, 0, 255));
        session.PumpUntilIdle();
        spy::Log().clear();
        const UINT flags[] = {0, RDW_INVALIDATE, RDW_INVALIDATE | RDW_ALLCHILDREN, RDW_INVALIDATE | RDW_NOCHILDREN};
        if (k.call == kInvalidateRect)
            InvalidateRect(frame, k.area, TRUE);
        else
            RedrawWindow(frame, k.area, nullptr, flags[k.call]);
        session.PumpUntilIdle();
        std::vector<HWND> expected;
        const std::pair<HWND, bool> windows[] = {{frame, k.frame}, {child, k.child}, {grandchild, k.grandchild}};
        for (auto [hwnd, painted] : windows)
            if (painted) expected.push_back(hwnd);
        EXPECT_EQ(expected, Painted());
        DestroyWindow(frame);
    }
}

// Hiding or moving a child uncovers what lay under it: its siblings paint there again, also
// under a parent that clips its children.
TEST_F(Invalidation, HidingOrMovingAChildRepaintsTheSiblingsItUncovers)
{
    for (bool clips : {false, true})
    {
        SCOPED_TRACE(clips ? "the parent clips its children" : "the parent does not clip");
        HWND parent = Make(WS_POPUP | WS_VISIBLE | (clips ? WS_CLIPCHILDREN : 0), 40, 40, 300, 200, nullptr,
                           RGB(0, 200, 0));
        HWND above = Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 100, 50, 150, 100, parent, RGB(0, 0, 255));
        HWND below = Make(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 10, 10, 200, 150, parent, RGB(255, 0, 0));
        ASSERT_EQ(above, GetWindow(parent, GW_CHILD)) << "the first child lies on top";
        ASSERT_GT(session.Snapshot(parent).Count(kBlue, 100, 50, 210, 160), 0);

        MoveWindow(above, 200, 50, 100, 100, TRUE);
        ui::Image moved = session.Snapshot(parent);
        EXPECT_EQ(0, moved.Count(kBlue, 0, 0, 200, 200)) << "no trace at the old place";
        EXPECT_EQ(200 * 150 - 10 * 100, moved.Count(kRed));

        ShowWindow(above, SW_HIDE);
        ui::Image hidden = session.Snapshot(parent);
        EXPECT_EQ(0, hidden.Count(kBlue));
        EXPECT_EQ(200 * 150, hidden.Count(kRed));
        (void)below;
        DestroyWindow(parent);
    }
}

// A hidden window keeps no painting due: nothing asks for WM_PAINT that no window can take.
TEST_F(Invalidation, AHiddenSubtreeHasNoPaintingDue)
{
    Tree t = Build(true, true);
    session.PumpUntilIdle();
    RedrawWindow(t.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    InvalidateRect(t.grandchild, nullptr, TRUE);
    ShowWindow(t.frame, SW_HIDE);
    EXPECT_EQ(0u, HIWORD(GetQueueStatus(QS_PAINT)));

    // Nor does a subtree re-parented into a hidden window; the frame paints where it was.
    ShowWindow(t.frame, SW_SHOW);
    session.PumpUntilIdle();
    HWND hidden = Make(WS_POPUP, 0, 0, 100, 100, nullptr, RGB(0, 0, 0));
    InvalidateRect(t.grandchild, nullptr, TRUE);
    spy::Log().clear();
    SetParent(t.child, hidden);
    ui::Image image = session.Snapshot(t.frame);
    EXPECT_EQ(std::vector<HWND>{t.frame}, Painted());
    EXPECT_EQ(300 * 200, image.Count(kGreen));
    EXPECT_EQ(0u, HIWORD(GetQueueStatus(QS_PAINT)));
}
