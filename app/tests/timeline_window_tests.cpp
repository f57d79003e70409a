// The animation timeline window over a document whose presentation page holds animated squares,
// on the manual clock: its rows and scroll ranges, the grid's two backgrounds around the slice's
// last frame, the end line, the ruler's numbers, the read-outs, the follow scroll of a show, the
// wheel, the cached picture that later paints only blit, and the animation settings dialog
// over the selection's properties. Kept as
// test-output/slideshow/timeline-rows.png.
#include "app/tests/canvasview.h"

#include <gdiplus.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/services/epcmdui.h"
#include "app/slideshow/epdlgaction.h"
#include "app/slideshow/epdlgeffect.h"
#include "app/slideshow/eptabaction.h"
#include "app/slideshow/epdlgroleobjname.h"
#include "app/slideshow/epwndtimeline.h"
#include "app/tests/motionfilm.h"
#include "document/animation/aneffect.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eafilm.h"
#include "document/canvas/escanvas.h"
#include "document/animation/eaactslice.h"
#include "document/animation/esrole.h"
#include "document/animation/tprokpr.h"
#include "document/brushes/esbrush.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/exam/esdialog.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/doc/esdocument.h"
#include "document/scene/elfxpage.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xpopupmenu.h"
#include "base/zsystem.h"

namespace
{
// A COLORREF keeps red in its low byte, while the surface's pixels are compared as alpha, red,
// green, blue from the top byte down. The bytes are therefore swapped and alpha is set to 255:
// RGB(0x20, 0x60, 0xC0) is the COLORREF 0x00C06020 and comes out as 0xFF2060C0.
DWORD Argb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

// A role whose one film runs frames [0, length) with a motion keyed at frame 0.
bool AddFilm(esStyleSheet* sheet, esShapeBase* shape, const WCHAR* name, int length)
{
    // The role is read back before use, so a shape that took the name without getting a role gives
    // false here and not a null dereference on the next line.
    if (!shape->SetRole(sheet, name) || !shape->GetRole()) return false;
    shape->GetRole()->AddFilm(apptest::MotionFilm(length));
    return true;
}

// Base of the window tests. The constructor builds the document first and hangs the timeline on it
// afterwards; the destructor undoes this in reverse. Tests draw with DrawInto and find their
// pixels with RowTop, W and H, so they hold no fixed pixel positions of rows or frames.
class TimelineWindow : public viewtest::CanvasView
{
protected:
    // The names and lengths below have three entries, so rows must lie between 0 and 3. A larger
    // value would read past both arrays.
    explicit TimelineWindow(int rows = 3)
    {
        // The metrics are set up before the window exists and before a test asks for RulerHeight,
        // W or H.
        epWndTimeLine::InitMetrics();
        const WCHAR* names[3] = {u"long", u"short", u"third"};
        // The expectations of many tests rest on these lengths. The longest film puts the last
        // position at 12, one past its last frame 11. The short one leaves row 1 empty from frame
        // 3 on, which is where grid lines and the frame marker are probed.
        const int lengths[3] = {12, 3, 6};
        for (int i = 0; i < rows; i++)
        {
            esShapePath* square = AddSquare(2000 + 5000 * i, 4000, 3000);
            square->SetBrush(new esSolidBrush(0xFF2060C0, 255));
            square->RecalcLayout();
            // EXPECT and not ASSERT, because Google Test's fatal assertions return from the
            // function and cannot be used in a constructor. A failed setup step is reported, but
            // the test body still runs.
            EXPECT_TRUE(AddFilm(doc->GetStyleSheet(), square, names[i], lengths[i]));
        }
        // The document is brought into its final state first: single-page view, project on, pages
        // laid out and the queue drained. The timeline gets its document after that, and the tests
        // read its rows straight after construction.
        doc->SetViewType(ES_HDR_SINGLE_PAGE);
        doc->EnableProject(1);
        agent->LayoutPages();
        session.PumpUntilIdle();
        // A child window without a border, so its client area is the full 600 by 200 pixels that
        // the scroll, splitter and drawing tests calculate with.
        EXPECT_TRUE(timeline.CreateEx(0, AfxRegisterWndClass(0), u"timeline", WS_CHILD | WS_VISIBLE,
                                      CRect(0, 300, 600, 300 + kHeight), view->GetParentFrame(), 0x7A01));
        timeline.SetDocument(doc);
        // The explicit update and the pump after it let pending work finish, so a test starts with
        // the rows and scroll ranges in place.
        timeline.UpdateAfterEdit(0, 1);
        session.PumpUntilIdle();
    }
    ~TimelineWindow() override
    {
        // The window goes while the document and the view of the base class are still alive, and
        // before the project is switched off. The handle is checked because CreateEx may have
        // failed, which the constructor reports without stopping.
        if (timeline.GetSafeHwnd()) timeline.DestroyWindow();
        doc->EnableProject(0);
    }

    // The timeline's client area drawn into a surface of its size.
    void DrawInto(testsupport::DibSurface& s)
    {
        // The surface owns the device context and the CDC merely borrows it. Without the Detach at
        // the end, the CDC's destructor would delete a context that the surface still uses for
        // reading pixels and saving the picture.
        CDC dc;
        dc.Attach(s.dc());
        timeline.Draw(&dc);
        dc.Detach();
    }
    COLORREF TB(int n) { return xVisualManager::GetInstance()->GetTBColor(n); }
    // Top pixel of a row in client coordinates: below the ruler and one more pixel, then one cell
    // height per row, so row 2 starts 2 * H() below row 0. The vertical scroll position is not
    // part of the sum, so the result holds while row 0 is the first row shown.
    int RowTop(int row) const { return timeline.GetGridRect().top + epWndTimeLine::RulerHeight() + 1 + row * H(); }
    static int W() { return esFramePainter::m_cxBoxWidth; }
    static int H() { return esFramePainter::m_cyBoxHeight; }

    // High enough for the three rows to be fully visible; the drawing test checks that count, and
    // the wheel test relies on the rows having nothing to scroll.
    static constexpr int kHeight = 200;
    epWndTimeLine timeline;
};

// TEST_F builds its fixture with the default constructor, so the variant without animated squares
// needs a class of its own to pass 0.
class EmptyTimeline : public TimelineWindow
{
protected:
    EmptyTimeline() : TimelineWindow(0) {}
};
} // namespace

TEST_F(TimelineWindow, OneRowPerAnimatedObjectAndTheRangesOfBothBars)
{
    ASSERT_NE(timeline.GetActiveSlice(), nullptr) << "the presentation page has no slice";
    EXPECT_EQ(timeline.GetRowCount(), 3);
    // Films run over [0, length), so the last position is the largest length, max(12, 3, 6) = 12,
    // and not the last occupied frame 11.
    EXPECT_EQ(timeline.GetLastPos(), 12);
    EXPECT_EQ(timeline.IsTimelineActive(), 1);
    EXPECT_EQ(timeline.IsProjectEditable(), 1);
    // Rows count from 0, so 3 is one past the last row. The null answer matters to the helpers
    // further down, which test the actor before using it.
    EXPECT_EQ(timeline.GetActor(3), nullptr);
    EXPECT_EQ(timeline.GetNextSelActor(-1), -1) << "nothing selected";
    EXPECT_EQ(timeline.GetSelectedRole(FALSE), nullptr);

    SCROLLINFO v{};
    v.cbSize = sizeof v;
    v.fMask = SIF_ALL;
    ASSERT_TRUE(timeline.GetVScroll().GetScrollInfo(&v, SIF_ALL));
    EXPECT_EQ(v.nMin, 0);
    // The range is inclusive: three rows are the positions 0 to 2.
    EXPECT_EQ(v.nMax, 2);
    // Copying the first structure carries over cbSize and fMask, which have to be set before the
    // second query.
    SCROLLINFO h = v;
    ASSERT_TRUE(timeline.GetHScroll().GetScrollInfo(&h, SIF_ALL));
    EXPECT_EQ(h.nMin, 0);
    EXPECT_EQ(h.nMax, 12 + 500) << "the frames run 500 beyond the last";
    RECT client{};
    ::GetClientRect(timeline.GetSafeHwnd(), &client);
    // The width left for frames: the client width less the name column and a scaled margin of 6.
    // The page is the number of whole columns in it, and the lower bound of 1 keeps the page from
    // reaching zero in a very narrow window.
    const int frameArea = client.right - zPixel(6) - timeline.GetNameWidth();
    EXPECT_EQ((int)h.nPage, std::max(1, frameArea / W()));
}

// With no rows, the usual maximum of rows minus one would be -1. The window must give the range 0
// to 0 with a page of 1 instead, which leaves the bar a single position.
TEST_F(EmptyTimeline, NoRowsGiveAVerticalRangeOfOneEmptyPage)
{
    EXPECT_EQ(timeline.GetRowCount(), 0);
    SCROLLINFO v{};
    v.cbSize = sizeof v;
    v.fMask = SIF_ALL;
    ASSERT_TRUE(timeline.GetVScroll().GetScrollInfo(&v, SIF_ALL));
    EXPECT_EQ(v.nMin, 0);
    EXPECT_EQ(v.nMax, 0);
    EXPECT_EQ(v.nPage, 1u);
}

TEST_F(TimelineWindow, DottedGridUpToTheLastFrameSolidAfterAndTheEndLine)
{
    const COLORREF dots = TB(3), solid = TB(4), end = TB(17);
    // If the theme gave both grids one colour, the checks below could not tell dotted from solid,
    // so the test stops here.
    ASSERT_NE(dots, solid);
    RECT client{};
    ::GetClientRect(timeline.GetSafeHwnd(), &client);
    testsupport::DibSurface s(client.right, client.bottom);
    DrawInto(s);
    ASSERT_TRUE(timeline.HasCache());
    // The folder has to exist before the picture is saved into it; creating it again when it is
    // already there is no error.
    std::filesystem::create_directories(testsupport::OutputDir() + "/slideshow");
    s.SavePng(testsupport::OutputDir() + "/slideshow/timeline-rows.png");
    // Frame 20 is the rightmost one probed below, so more than 20 columns must be on screen for
    // its pixel to belong to the grid.
    EXPECT_GT(timeline.GetVisibleCols(), 20);
    EXPECT_EQ(timeline.GetVisibleRows(), 3);

    // The short row's frames 3 to 12 show the grid: at a frame edge the column line is dotted on
    // every second pixel row; from frame 13 on it is solid. The pattern's rows start one below
    // the first row's top.
    const int patternTop = RowTop(0) + 1;
    const int y = patternTop + H() + 4;
    // Both frames lie after row 1's film, which ends before frame 3, and before the slice's last
    // position 12. Two neighbouring pixels are read: the first has the dot colour, the second
    // neither grid colour. A line drawn solid in either colour would fail one of the checks.
    for (int f : {5, 10})
    {
        const int x = timeline.FrameLeft(f);
        EXPECT_EQ(s.Pixel(x, y), Argb(dots)) << "frame " << f;
        EXPECT_NE(s.Pixel(x, y + 1), Argb(dots)) << "frame " << f;
        EXPECT_NE(s.Pixel(x, y + 1), Argb(solid)) << "frame " << f;
    }
    // Beyond the end line, two neighbouring pixels must both have the solid colour, which a dotted
    // line cannot satisfy.
    for (int f : {15, 20})
    {
        const int x = timeline.FrameLeft(f);
        EXPECT_EQ(s.Pixel(x, y), Argb(solid)) << "frame " << f;
        EXPECT_EQ(s.Pixel(x, y + 1), Argb(solid)) << "frame " << f;
    }
    // The end line stands on frame 13's left edge, from the ruler's foot down.
    ASSERT_EQ(timeline.GetActiveSlice()->GetLastPos(), 12);
    // The middle of row 2 is used because its film stops before frame 6, so frames 12 to 14 show
    // bare grid there. The neighbours on both sides are checked too, which pins the line to frame
    // 13 and not just to its surroundings.
    const int lineY = RowTop(2) + H() / 2;
    EXPECT_EQ(s.Pixel(timeline.FrameLeft(13), lineY), Argb(end));
    EXPECT_EQ(s.Pixel(timeline.FrameLeft(13), epWndTimeLine::RulerHeight()), Argb(end));
    EXPECT_NE(s.Pixel(timeline.FrameLeft(12), lineY), Argb(end));
    EXPECT_NE(s.Pixel(timeline.FrameLeft(14), lineY), Argb(end));
}

TEST_F(TimelineWindow, RulerNumbersStartAtTheFirstMultipleOfFive)
{
    // With frame 7 first, the first multiple of five on screen is 10. The position is set on the
    // bar directly, so the test asks for the redraw itself and does not count on a picture made
    // earlier.
    timeline.GetHScroll().SetScrollPos(7, TRUE);
    timeline.Redraw();
    RECT client{};
    ::GetClientRect(timeline.GetSafeHwnd(), &client);
    testsupport::DibSurface s(client.right, client.bottom);
    DrawInto(s);
    ASSERT_EQ(timeline.GetFirstFrame(), 7);
    const DWORD band = Argb(TB(26));
    // Above the ticks and below the top band.
    const int top = zPixel(12), bottom = epWndTimeLine::RulerHeight() - zPixel(6);
    // Counts the pixels in a strip of the ruler that differ from its background colour. Right and
    // bottom edges are excluded, so strips that share an edge do not count a pixel twice.
    auto ink = [&](int left, int right) {
        int n = 0;
        for (int yy = top; yy < bottom; yy++)
            for (int xx = left; xx < right; xx++) n += s.Pixel(xx, yy) != band ? 1 : 0;
        return n;
    };
    const int x10 = timeline.FrameLeft(10);
    // The strip reaches one column to the left and two to the right of frame 10's edge, so the
    // test does not depend on how the number is aligned. More than four differing pixels are asked
    // for, so that a stray one does not pass as a number.
    EXPECT_GT(ink(x10 - W(), x10 + 2 * W()), 4) << "no 10 over frame 10";
    const int x7 = timeline.FrameLeft(7);
    // The strip ends two pixels before frame 9's left edge. A single differing pixel over frames 7
    // and 8 fails the test.
    EXPECT_EQ(ink(x7, x7 + 2 * W() - 2), 0) << "a number over frames 7 and 8";
}

TEST(TimelineReadOuts, FrameRateAndSeconds)
{
    // Seconds are frame divided by rate, rounded to one decimal: 37 / 25 = 1.48 gives 1.5s and 100
    // / 63 = 1.587 gives 1.6s. A rate of 0 must give 0.0s, so the division may not be carried out
    // for it.
    struct Case
    {
        int frame, fps;
        const WCHAR* texts[3];
    } cases[] = {
        {37, 25, {u"37", u"25fps", u"1.5s"}},
        {0, 25, {u"0", u"25fps", u"0.0s"}},
        {12, 24, {u"12", u"24fps", u"0.5s"}},
        {100, 63, {u"100", u"63fps", u"1.6s"}},
        {5, 0, {u"5", u"0fps", u"0.0s"}},
    };
    for (const Case& c : cases)
    {
        CString texts[3];
        epWndTimeLine::FormatReadOuts(c.frame, c.fps, texts);
        for (int i = 0; i < 3; i++)
            EXPECT_TRUE(std::u16string(texts[i].GetString()) == std::u16string(c.texts[i])) << c.frame << " " << c.fps << " " << i;
    }
}

TEST(TimelineFollow, AShowsActiveFrameScrollsTheFrames)
{
    // The limit is the larger of first + columns - 5 and first + columns / 2, and beyond it the
    // scroll is limit - first - 4. For the narrow grid that is max(53, 54) = 54 and 54 - 50 - 4 =
    // 0, hence no scroll at 60 or 56. Going back, the new first frame is active - 1, as in 5 - 1 -
    // 10 = -6, but not below 0, so frame 0 gives -10 and not -11.
    struct Case
    {
        int active, first, columns, delta;
    } cases[] = {
        {36, 0, 40, 31},  // beyond max(35, 20): 35 - 0 - 4
        {35, 0, 40, 0},   // at the limit
        {21, 0, 40, 0},   // past the middle, before the limit
        {5, 10, 40, -6},  // before the first: it becomes the second column
        {0, 10, 40, -10}, // frame 0 becomes the first
        {10, 10, 40, 0},
        {60, 50, 8, 0},   // a narrow grid: the middle is the limit, still ahead of it
        {56, 50, 8, 0},
        {100, 50, 20, 11}, // limit max(65, 60): 65 - 50 - 4
    };
    for (const Case& c : cases)
        EXPECT_EQ(epWndTimeLine::FollowDelta(c.active, c.first, c.columns), c.delta)
            << c.active << " " << c.first << " " << c.columns;
}

TEST_F(TimelineWindow, ShiftWheelMovesTenFramesAndAWheelAtTheEndDoesNothing)
{
    // The high word of the message's first parameter is a signed wheel delta. Casting through
    // SHORT and WORD keeps -120 as the 16 bits 0xFF88, so the sign does not spill into the key
    // flags in the low word. SendMessage returns after the window has handled the turn, so the
    // position can be read at once.
    const HWND hwnd = timeline.GetSafeHwnd();
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)(SHORT)-120), MAKELPARAM(10, 310));
    EXPECT_EQ(timeline.GetFirstFrame(), 10);
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)(SHORT)120), MAKELPARAM(10, 310));
    // One notch up takes back exactly the ten frames of the notch down. The next one finds the
    // position at 0 already and may not push it below.
    EXPECT_EQ(timeline.GetFirstFrame(), 0);
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)(SHORT)120), MAKELPARAM(10, 310));
    EXPECT_EQ(timeline.GetFirstFrame(), 0) << "the start of the range";
    // Three rows fit: the rows do not scroll.
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(SHORT)-120), MAKELPARAM(10, 310));
    EXPECT_EQ(timeline.GetFirstRow(), 0);
}

TEST_F(TimelineWindow, ARepaintAfterTheFirstBlitsTheCachedPicture)
{
    const HWND hwnd = timeline.GetSafeHwnd();
    ::InvalidateRect(hwnd, nullptr, TRUE);
    ::UpdateWindow(hwnd);
    ASSERT_TRUE(timeline.HasCache());
    // The counter is read after the first paint. HasCache alone would not prove that the second
    // paint reused the picture, since a picture dropped and built again would be present as well;
    // an unchanged counter rules that out.
    const int drops = timeline.GetCacheDrops();
    ::InvalidateRect(hwnd, nullptr, FALSE);
    ::UpdateWindow(hwnd);
    EXPECT_EQ(timeline.GetCacheDrops(), drops);
    EXPECT_TRUE(timeline.HasCache());
    // A scroll drops it.
    ::SendMessageW(hwnd, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, (WORD)(SHORT)-120), 0);
    // No paint is processed between the scroll and these checks, so the dropped picture has not
    // been rebuilt yet.
    EXPECT_GT(timeline.GetCacheDrops(), drops);
    EXPECT_FALSE(timeline.HasCache());
}

TEST_F(TimelineWindow, TheActiveFrameMarkerFollowsTheKeeper)
{
    elfXPage* xpage = doc->GetXPage(1);
    ASSERT_NE(xpage, nullptr);
    TProKpr* keeper = xpage->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    // The frame is changed on the keeper, with no call to the timeline. The slice must report the
    // same frame, and the next drawing must place the marker by it.
    keeper->SetActiveFrame(6);
    ASSERT_EQ(timeline.GetActiveSlice()->GetActiveFrame(), 6);
    RECT client{};
    ::GetClientRect(timeline.GetSafeHwnd(), &client);
    testsupport::DibSurface s(client.right, client.bottom);
    DrawInto(s);
    // The marker's line runs down the middle of frame 6's column in the active colour.
    const DWORD k = Argb(TB(21));
    // Row 1 is probed because its film ends before frame 6, so no film picture lies under the
    // marker there. The same height in frame 0's column must not have the marker's colour, which
    // shows that the line belongs to one column.
    const int cx = timeline.FrameLeft(6) + W() / 2;
    EXPECT_EQ(s.Pixel(cx, RowTop(1) + 3), k);
    EXPECT_NE(s.Pixel(timeline.FrameLeft(0) + W() / 2, RowTop(1) + 3), k);
}

namespace
{
// The stored effect word of the first effect the actor of the row plays from frame f on.
DWORD StoredEffectFrom(epWndTimeLine& timeline, int row, int f)
{
    // The search stops before frame 40, well past frame 19 where the tests' shows end. The result
    // is 0 when the row has no actor, when no effect is found or when no effect has a native show,
    // so the caller reads 0 as no stored effect.
    eaActor* actor = timeline.GetActor(row);
    for (; actor && f < 40; f++)
        if (eaEffect* effect = actor->GetEffectAt(f, 0))
            if (auto* stored = static_cast<anEffect*>(effect->GetNativeShow())) return stored->m_dwEffect;
    return 0;
}
} // namespace

TEST_F(TimelineWindow, AddEffectInsertsAShowWhoseEffectTheChooserPicksAndCancelTakesItBack)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    // The id is sent to the view as a WM_COMMAND, the way a menu or toolbar would send it, so the
    // command routing is tested along with the command.
    const UINT kAddEffect = 34825;
    // Selects the empty frames 14 to 19 in row 1, whose film ends before frame 3. Both ends are
    // included, so a show put there moves the last position to 19 + 1 = 20. A failed ASSERT in
    // here leaves only the lambda, and the test goes on.
    auto select = [&] {
        keeper->ClearAllSelect();
        ASSERT_TRUE(keeper->SelectFrameRange(timeline.GetActor(1), 14, 19));
        ASSERT_NE(keeper->CheckSelState(TProKpr::kSameRange), 0);
    };
    // Cancel: the new show goes again.
    select();
    // The handler is registered before the command is sent, because SendMessage does not return
    // until the modal dialog has closed. The first function picks out the chooser by a control it
    // contains.
    session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_EFFECT_PLACE) != nullptr; },
                    [&](HWND d) {
                        EXPECT_EQ(timeline.GetLastPos(), 20) << "the show is in before the chooser opens";
                        ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
                    });
    view->SendMessage(WM_COMMAND, kAddEffect, 0);
    session.ExpectModalsDone();
    // Both traces of the show must be gone: no effect stored from frame 14 on, and the last
    // position back at 12.
    EXPECT_EQ(StoredEffectFrom(timeline, 1, 14), 0u) << "the cancelled show stays";
    EXPECT_EQ(timeline.GetLastPos(), 12);

    // OK: the picked effect is the new show's.
    select();
    session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_EFFECT_PLACE) != nullptr; },
                    [&](HWND d) {
                        // FromHandlePermanent returns the C++ object attached to the window, or
                        // null, and no temporary wrapper. This is what makes the dynamic_cast to
                        // the dialog's own class meaningful.
                        auto* chooser = dynamic_cast<epDlgEffect*>(CWnd::FromHandlePermanent(d));
                        ASSERT_NE(chooser, nullptr);
                        chooser->OnEffectPicked(0, 0x103);
                        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
                    });
    view->SendMessage(WM_COMMAND, kAddEffect, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(StoredEffectFrom(timeline, 1, 14), 0x40051400u);
    EXPECT_EQ(timeline.GetLastPos(), 20) << "the timeline follows the new show (frames 14 to 19)";

    // Without a frame range the command does nothing and is disabled.
    keeper->ClearAllSelect();
    // The keeper's state is recalculated after clearing, so the command is judged by the empty
    // selection and not by the range chosen before. No dialog handler is registered for this
    // press.
    keeper->UpdateSelState(1);
    view->SendMessage(WM_COMMAND, kAddEffect, 0);
    session.ExpectModalsDone();
}

TEST_F(TimelineWindow, TheRoleButtonNamesTheSelectedObjectsRole)
{
    esShapePath* ball = AddSquare(20000, 4000, 2000);
    ball->RecalcLayout();
    Canvas()->SetSelObj(ball, 3);
    // Here the call gets no name and serves as a question: a nonzero answer means that the
    // selected object can take a role name. Without that, the command below would open no dialog.
    ASSERT_NE(doc->SetRoleion(nullptr), 0) << "the selection cannot be named";
    const UINT kRoleName = 34819;
    session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_ROLE_OBJ_NAME) != nullptr; },
                    [&](HWND d) {
                        ::SetDlgItemTextW(d, IDC_ROLE_OBJ_NAME, u"ball");
                        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
                    });
    view->SendMessage(WM_COMMAND, kRoleName, 0);
    session.ExpectModalsDone();
    ASSERT_NE(ball->GetRole(), nullptr);
    EXPECT_EQ(std::u16string(ball->GetRole()->GetName()), u"ball");
    // Cancelled, nothing is named.
    esShapePath* other = AddSquare(26000, 4000, 2000);
    other->RecalcLayout();
    // The second square replaces the first as the selected object. It has no role yet, so a role
    // left behind by the cancelled dialog would show in the last check.
    Canvas()->SetSelObj(other, 3);
    session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_ROLE_OBJ_NAME) != nullptr; },
                    [&](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    view->SendMessage(WM_COMMAND, kRoleName, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(other->GetRole(), nullptr);
}

// ---------------------------------------------------------------- the animation settings

namespace
{
// Recognises the settings dialog by its C++ class and not by a control, since its controls sit on
// tab pages and the set of pages changes with the properties.
bool IsActionDialog(HWND d)
{
    return dynamic_cast<epDlgAction*>(CWnd::FromHandlePermanent(d)) != nullptr;
}

// The page of the open settings dialog at a tab.
HWND PageAt(HWND dialog, int index)
{
    // Gives null both for a window that is not the settings dialog and for an index without a
    // page, so the tests assert on the result before using it.
    auto* action = dynamic_cast<epDlgAction*>(CWnd::FromHandlePermanent(dialog));
    CWnd* page = action ? action->GetTab().GetPageAt(index) : nullptr;
    return page ? page->GetSafeHwnd() : nullptr;
}

// Sets a combo box as a user would. CB_SETCURSEL changes the selection without telling the parent,
// so the CBN_SELCHANGE notification is sent by hand; without it the page would not react and no
// property would be written.
void Pick(HWND page, int combo, int index)
{
    ::SendDlgItemMessageW(page, combo, CB_SETCURSEL, (WPARAM)index, 0);
    ::SendMessageW(page, WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), (LPARAM)::GetDlgItem(page, combo));
}

// CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected. The tests read that as a
// mixed value.
int Sel(HWND page, int combo)
{
    return (int)::SendDlgItemMessageW(page, combo, CB_GETCURSEL, 0, 0);
}

int Check(HWND page, int box)
{
    return (int)::SendDlgItemMessageW(page, box, BM_GETCHECK, 0, 0);
}

std::u16string Text(HWND page, int id)
{
    // The buffer is zeroed first, so a control that does not exist reads as an empty string.
    // Longer texts are cut to 127 characters.
    WCHAR buffer[128] = {};
    ::GetDlgItemTextW(page, id, buffer, 128);
    return buffer;
}

esPropItem* Item(esPropManager& bag, WORD group, WORD id)
{
    // Looks up an item without adding it: null when the group or the item is absent. Tests that
    // use the result unchecked have put the item into the bag themselves.
    esPropGroup* g = bag.FindGroup(group);
    return g ? g->Find(id) : nullptr;
}

// Records the messages the library shows instead of showing them.
class Messages : public estest::ScopedDialogManager
{
public:
    // Returns IDOK, so the caller goes on as if the user had confirmed the message, and no message
    // box blocks the test.
    int ShowText(const zwstr& text, UINT) override
    {
        texts.push_back(text.GetString());
        return IDOK;
    }
    int ShowString(WORD, UINT) override
    {
        // This overload gets only a number and no text, so a placeholder is stored. The message
        // still counts in texts.size().
        texts.push_back(u"?");
        return IDOK;
    }
    std::vector<std::u16string> texts;
};

// Two objects' values of one item: the same value gives one, different values a mixed item.
void Both(esPropManager& bag, WORD group, WORD id, int a, int b)
{
    // The group is used without a check, so this call has to give one even for a bag that is still
    // empty. The two AddItem calls below use the same id, which is how two selected objects show
    // up in one item.
    esPropGroup* g = bag.GetPropGroup(group, nullptr);
    g->AddItem(id, a);
    g->AddItem(id, b);
}
} // namespace

TEST_F(TimelineWindow, SettingsShowMixedValuesAsIndeterminateAndAClickWritesOneValue)
{
    // The dialog gets the address of the bag, so the bag is declared first and outlives it. What
    // the pages write can then still be read from the bag after DoModal has returned.
    esPropManager bag(doc->GetStyleSheet());
    Both(bag, 0x8300, 0x8302, 0, 0);
    Both(bag, 0x8300, 0x8306, 0x1003, 0x1003);
    Both(bag, 0x8300, 0x8305, 1, 1);
    Both(bag, 0x8300, 0x8303, 0, 1); // smooth start differs
    Both(bag, 0x8300, 0x8304, 1, 1);
    Both(bag, 0x8300, 0x8307, 0, 0);
    Both(bag, 0x8300, 0x8308, 4, 9); // repeat differs
    epDlgAction dialog(nullptr, doc, &bag, nullptr);
    session.OnModal(IsActionDialog, [&](HWND d) {
        HWND page = PageAt(d, 0);
        ASSERT_NE(page, nullptr);
        // The expected texts come from the same lookup functions that know the effect names, so
        // the test does not depend on the wording of the strings.
        EXPECT_EQ(Text(page, 5000), std::u16string(EffectName(0, 0x1003)));
        EXPECT_EQ(Text(page, 5001), std::u16string(EffectKindName(0)));
        const WORD* entries = nullptr;
        WORD caption = 0;
        // Asks for the option list of the same effect and uses the count. More than one option is
        // required, as otherwise a selected index of 1 would be impossible.
        const int options = EffectOptionStrings(EffectOptionList(0, 0x1003), &caption, &entries);
        ASSERT_GT(options, 1);
        EXPECT_EQ(::SendDlgItemMessageW(page, 5013, CB_GETCOUNT, 0, 0), options) << "the effect's options";
        EXPECT_EQ(Sel(page, 5013), 1);
        EXPECT_EQ(Check(page, 5047), BST_INDETERMINATE) << "the objects differ in smooth start";
        EXPECT_EQ(Check(page, 5048), BST_CHECKED);
        EXPECT_EQ(Text(page, 5028), u"") << "the objects differ in the repeat count";
        // Opening the dialog must not write anything: before the click the mixed item is still
        // unmodified.
        EXPECT_FALSE(Item(bag, 0x8300, 0x8303)->IsModified());
        ::SendMessageW(::GetDlgItem(page, 5047), BM_CLICK, 0, 0);
        EXPECT_NE(Check(page, 5047), BST_INDETERMINATE);
        esPropItem* smooth = Item(bag, 0x8300, 0x8303);
        EXPECT_TRUE(smooth->IsModified()) << "the click writes one value for all";
        // The stored value is compared with the state the box ended in and not with a fixed
        // number, so this check holds whichever way the click resolves the mixed state.
        EXPECT_EQ(smooth->GetIntValue(), Check(page, 5047));
        // The chooser's result shows as the effect word stores it.
        tag_ANIMAT_EFFECT picked;
        picked.w[0] = 0x0300 | 0x10;
        picked.w[1] = 0x0001;
        auto* effect = dynamic_cast<epTabEffect*>(CWnd::FromHandlePermanent(page));
        ASSERT_NE(effect, nullptr);
        effect->ApplyPickedEffect(picked);
        // 0x1003 and 1 are also the values the bag started with, so these two comparisons alone
        // would not show a write. The modified flag of item 0x8302 below shows that the picked
        // effect reached the bag.
        EXPECT_EQ(Item(bag, 0x8300, 0x8306)->GetIntValue(), 0x1003) << "id bits 8-11 are not stored";
        EXPECT_EQ(Item(bag, 0x8300, 0x8305)->GetIntValue(), 1);
        EXPECT_TRUE(Item(bag, 0x8300, 0x8302)->IsModified());
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    // DoModal runs the message loop in which the handler above is called, and returns because the
    // handler ends with IDOK. A handler that left the dialog open would keep the test waiting
    // here.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
}

TEST_F(TimelineWindow, SettingsOpenOnTheInteractionWithOnlyArrangementAndInteraction)
{
    struct Case
    {
        // Arrangement and interaction are present in each case. Without the other two there are 2
        // pages and the second, the interaction, is shown. With an effect or a posture there are
        // 3, and the added page comes first at index 0 and is the one shown.
        bool effect, posture;
        int shown;
    } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
    for (const Case& c : cases)
    {
        esPropManager bag(doc->GetStyleSheet());
        if (c.effect) Both(bag, 0x8300, 0x8302, 0, 0);
        if (c.posture) Both(bag, 0x8400, 0x8402, 0, 0);
        Both(bag, 0x8100, 0x8103, 0, 0);
        Both(bag, 0x8600, 0x8602, 0, 0);
        epDlgAction dialog(nullptr, doc, &bag, nullptr);
        session.OnModal(IsActionDialog, [&](HWND d) {
            auto* action = dynamic_cast<epDlgAction*>(CWnd::FromHandlePermanent(d));
            EXPECT_EQ(action->GetTab().GetPageCount(), 2 + (c.effect ? 1 : 0) + (c.posture ? 1 : 0));
            EXPECT_EQ(action->GetTab().GetCurSel(), c.shown) << c.effect << c.posture;
            // Compares two truth values, so it checks both directions: the interaction page is
            // active in the first case and not active in the other two.
            EXPECT_EQ(action->GetTab().GetActivePage() == action->GetInteraction(), c.shown == 1);
            ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        session.ExpectModalsDone();
    }
}

TEST_F(TimelineWindow, ACountRepeatWithAnEmptyCountWritesOneAndTheKind)
{
    esPropManager bag(doc->GetStyleSheet());
    // The kinds 0 and 2 leave the combo without a selection, so the pick of entry 1 below is a
    // real change for both objects.
    Both(bag, 0x8100, 0x8103, 0, 2); // the kinds differ
    Both(bag, 0x8100, 0x8104, 0, 0);
    Both(bag, 0x8100, 0x8105, 0, 0);
    Both(bag, 0x8100, 0x8106, 1, 1);
    epDlgAction dialog(nullptr, doc, &bag, nullptr);
    session.OnModal(IsActionDialog, [&](HWND d) {
        HWND page = PageAt(d, 0);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Sel(page, 5013), -1) << "mixed kinds: no selection";
        // The stored count is 0 for both objects and shows as an empty box. Picking the counted
        // repeat has to fill in 1, because a counted repeat needs a number.
        EXPECT_EQ(Text(page, 5000), u"");
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 5014))) << "no batch: no batch kind";
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 5048)));
        EXPECT_EQ(Check(page, 5048), BST_UNCHECKED);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 5000))) << "the count needs a count repeat";
        Pick(page, 5013, 1);
        EXPECT_EQ(Text(page, 5000), u"1");
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 5000)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 5046))) << "a counted repeat can reverse";
        // One pick writes two items: the kind, and the count that had been empty. Both must be
        // marked as modified, as both changed.
        esPropItem* count = Item(bag, 0x8100, 0x8104);
        esPropItem* kind = Item(bag, 0x8100, 0x8103);
        EXPECT_TRUE(count->IsModified());
        EXPECT_EQ(count->GetIntValue(), 1);
        EXPECT_TRUE(kind->IsModified());
        EXPECT_EQ(kind->GetIntValue(), 1);
        // Another kind writes the kind alone.
        Pick(page, 5013, 2);
        // Entry 2 is not a counted repeat, so the kind is written and the count box goes grey
        // again.
        EXPECT_EQ(kind->GetIntValue(), 2);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page, 5000)));
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
}

// A click on a page's three-state box writes one state for every object and never leaves the box
// mixed: the click that would make a checked box indeterminate unchecks it instead.
TEST_F(TimelineWindow, AClickOnAnArrangementBoxWritesOneStateAndNeverLeavesItMixed)
{
    const struct
    {
        int first, second; // the two objects' values of the repeat-children item
        UINT shown, after;
        int written;
    } cases[] = {{0, 0, BST_UNCHECKED, BST_CHECKED, 1},
                 {1, 1, BST_CHECKED, BST_UNCHECKED, 0},
                 {0, 1, BST_INDETERMINATE, BST_UNCHECKED, 0}};
    for (const auto& c : cases)
    {
        // Names the case in a failure message: the values (0, 0) give 0, (1, 1) give 11 and (0, 1)
        // give 1.
        SCOPED_TRACE(c.first * 10 + c.second);
        esPropManager bag(doc->GetStyleSheet());
        Both(bag, 0x8100, 0x8103, 2, 2); // a repeat the children may follow
        Both(bag, 0x8100, 0x8106, c.first, c.second);
        epDlgAction dialog(nullptr, doc, &bag, nullptr);
        session.OnModal(IsActionDialog, [&](HWND d) {
            HWND page = PageAt(d, 0);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(Check(page, 5047), c.shown);
            ::SendMessageW(::GetDlgItem(page, 5047), BM_CLICK, 0, 0);
            EXPECT_EQ(Check(page, 5047), c.after);
            esPropItem* children = Item(bag, 0x8100, 0x8106);
            // The flag is checked next to the value, since in the mixed case the written 0 already
            // was the value of one of the two objects.
            EXPECT_TRUE(children->IsModified());
            EXPECT_EQ(children->GetIntValue(), c.written);
            ::SendMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        session.ExpectModalsDone();
    }
}

TEST_F(TimelineWindow, TheInteractionPageSnapsBackFromABookmarkJumpWithoutBookmarksAndMapsTheFocus)
{
    esPropManager bag(doc->GetStyleSheet());
    Both(bag, 0x8600, 0x8602, 4, 4); // a jump
    Both(bag, 0x8600, 0x8603, 1, 1);
    Both(bag, 0x8600, 0x860D, 1, 1);
    Both(bag, 0x8600, 0x860C, 0, 0); // the stored focus 0 shows as 90
    epDlgAction dialog(nullptr, doc, &bag, nullptr);
    session.OnModal(IsActionDialog, [&](HWND d) {
        HWND page = PageAt(d, 0);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 5030))) << "a jump has a destination";
        EXPECT_EQ(Sel(page, 5030), 1);
        // Only the first two characters are compared, so a unit after the number does not matter.
        EXPECT_EQ(Text(page, 5028).substr(0, 2), u"90");
        Pick(page, 5030, 5);
        EXPECT_EQ(Sel(page, 5030), 1) << "no bookmark to jump to: back to the previous destination";
        // Snapping back must restore the combo and leave the property alone; a write followed by a
        // second write of the old value would still set the flag.
        EXPECT_FALSE(Item(bag, 0x8600, 0x8603)->IsModified());
        Pick(page, 5030, 4);
        EXPECT_EQ(Item(bag, 0x8600, 0x8603)->GetIntValue(), 4);
        EXPECT_TRUE(Item(bag, 0x8600, 0x8603)->IsModified());
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(page, 5013))) << "a page jump shows the pages";
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page, 5032)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page, 5048)));
        auto* interaction = dynamic_cast<epTabInteration*>(CWnd::FromHandlePermanent(page));
        ASSERT_NE(interaction, nullptr);
        // The stored value is the shown one less 49, so 50 gives 1, 140 gives 91 and 300 gives
        // 251. The shown 90 is the exception: by the rule it would be 41, but it is stored as 0,
        // the value that the page showed as 90 when it opened.
        const struct
        {
            int shown, stored;
        } focus[] = {{90, 0}, {50, 1}, {300, 251}, {140, 91}};
        for (const auto& f : focus)
        {
            interaction->OnChangeNotify(0x860C, f.shown);
            EXPECT_EQ(Item(bag, 0x8600, 0x860C)->GetIntValue(), f.stored) << f.shown;
        }
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
}

TEST_F(TimelineWindow, AnInvalidNumberOnTheInteractionPageKeepsTheSettingsOpen)
{
    esPropManager bag(doc->GetStyleSheet());
    Both(bag, 0x8300, 0x8302, 0, 0);
    Both(bag, 0x8600, 0x8602, 1, 1);
    Both(bag, 0x8600, 0x8604, 5, 5);
    epDlgAction dialog(nullptr, doc, &bag, nullptr);
    // Set inside the handler after the first OK and checked after DoModal. The return value cannot
    // tell the two apart, as the second OK gives the same IDOK.
    bool stayed = false;
    // Must be in place before the dialog runs, because the range message appears while OK is being
    // handled. Its destructor ends the replacement with the test.
    Messages messages;
    session.OnModal(IsActionDialog, [&](HWND d) {
        auto* action = dynamic_cast<epDlgAction*>(CWnd::FromHandlePermanent(d));
        // The effect item makes the effect page the first tab, so the interaction page is at index
        // 1 and hidden. The bad value is therefore typed on a page that the user is not looking
        // at.
        ASSERT_EQ(action->GetTab().GetCurSel(), 0) << "the effect page leads";
        HWND page = PageAt(d, 1);
        ASSERT_NE(page, nullptr);
        // Typed out of range (0-100) on the page not shown.
        ::SetDlgItemTextW(page, 5000, u"500");
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
        session.PumpUntilIdle();
        stayed = ::IsWindow(d) && ::IsWindowVisible(d);
        EXPECT_EQ(action->GetTab().GetCurSel(), 1) << "the page with the bad value comes forward";
        ASSERT_EQ(messages.texts.size(), 1u) << "the user is told the range";
        ::SetDlgItemTextW(page, 5000, u"50");
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stayed) << "OK closed the dialog over an invalid value";
    // The rejected 500 must not have reached the bag; the value typed before the second OK is what
    // counts.
    EXPECT_EQ(Item(bag, 0x8600, 0x8604)->GetIntValue(), 50);
    session.ExpectModalsDone();
}

TEST_F(TimelineWindow, TheSettingsCommandWritesTheRowsRepeatAsOneUndoStep)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    const UINT kSettings = 34809;
    eaActor* actor = timeline.GetActor(0);
    ASSERT_NE(actor, nullptr);
    keeper->ClearAllSelect();
    ASSERT_TRUE(keeper->SelectFrameRange(actor, 0, 0));
    keeper->UpdateSelState(1);
    // Reads the repeat kind from the actor into a fresh bag, so it reports what the document holds
    // and not what a dialog shows. The frame selection is set first because the actor gives
    // properties for selected frames. The result is -1 when there is no such item, so a failed
    // read differs from kind 0.
    auto repeatKind = [&] {
        esPropManager bag;
        actor->exSetFrameSel(0, 0);
        actor->exEditProp(&bag, 1);
        esPropItem* item = Item(bag, 0x8100, 0x8103);
        return item ? item->GetIntValue() : -1;
    };
    // The starting value has to differ from the 1 written below, as otherwise the last two checks
    // would prove nothing.
    ASSERT_EQ(repeatKind(), 0);
    // Cancel writes nothing.
    session.OnModal(IsActionDialog, [&](HWND d) { ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    view->SendMessage(WM_COMMAND, kSettings, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(repeatKind(), 0);
    // The motion's pages: motion, arrangement, interaction; a count repeat on the arrangement.
    session.OnModal(IsActionDialog, [&](HWND d) {
        auto* action = dynamic_cast<epDlgAction*>(CWnd::FromHandlePermanent(d));
        // The arrangement is at index 1 only when the motion page comes before it, so the page
        // count is checked before the page is used.
        ASSERT_EQ(action->GetTab().GetPageCount(), 3);
        HWND arrange = PageAt(d, 1);
        Pick(arrange, 5013, 1);
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    view->SendMessage(WM_COMMAND, kSettings, 0);
    session.ExpectModalsDone();
    EXPECT_EQ(repeatKind(), 1);
    doc->OnUnset(1);
    EXPECT_EQ(repeatKind(), 0) << "one undo takes the settings back";
}

// The keeper still reports a selection on a film, but no visible actor has a selected frame to
// give properties: the settings command opens nothing, records nothing and keeps the frame.
TEST_F(TimelineWindow, TheSettingsCommandWithNoPropertiesToEditDoesNothing)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    eaActor* actor = timeline.GetActor(0);
    ASSERT_NE(actor, nullptr);
    keeper->ClearAllSelect();
    ASSERT_TRUE(keeper->SelectFrameRange(actor, 0, 0));
    keeper->UpdateSelState(1);
    ASSERT_NE(keeper->CheckSelState(TProKpr::kTouchesFilm), 0);
    // Clears the selection held by the actor itself and does not refresh the keeper's state, so
    // the two disagree from here on: the keeper still reports a film, while the actor has no frame
    // to give properties for.
    actor->exClearFrameSel();
    // Frame 2 lies outside the frame 0 selected above, so a command that went to the selection
    // would be noticed.
    keeper->SetActiveFrame(2);
    // There may be no undo object at all. The current record is then null here, and the comparison
    // at the end is skipped unless an undo object exists by then.
    esUnRecoder* step = esObject::GetUndo() ? esObject::GetUndo()->GetCurActiveRec() : nullptr;
    const int status = doc->GetStatusID();
    // A dialog opening here has no handler: the session fails the test with its caption.
    view->SendMessage(WM_COMMAND, 34809, 0);
    session.PumpUntilIdle();
    EXPECT_EQ(keeper->GetActiveFrame(), 2);
    EXPECT_EQ(doc->GetStatusID(), status);
    if (esObject::GetUndo())
    {
        EXPECT_EQ(esObject::GetUndo()->GetCurActiveRec(), step) << "no undo step";
    }
}

TEST_F(TimelineWindow, EachSettingsPageIsKeptAsAPicture)
{
    esPropManager bag(doc->GetStyleSheet());
    // The four groups put into the bag here give the four tabs, in the order effect, motion,
    // arrangement, interaction. The names below are used by tab index and must keep that order.
    Both(bag, 0x8300, 0x8302, 0, 0);
    Both(bag, 0x8300, 0x8306, 0x1003, 0x1003);
    Both(bag, 0x8300, 0x8303, 0, 1);
    Both(bag, 0x8400, 0x8402, 1, 1);
    Both(bag, 0x8400, 0x840A, 128, 128);
    Both(bag, 0x8100, 0x8103, 1, 1);
    Both(bag, 0x8100, 0x8104, 3, 3);
    Both(bag, 0x8600, 0x8602, 4, 4);
    Both(bag, 0x8600, 0x8603, 4, 4);
    Both(bag, 0x8600, 0x860D, 1, 1);
    epDlgAction dialog(nullptr, doc, &bag, nullptr);
    const char* names[4] = {"effect", "motion", "arrangement", "interaction"};
    std::filesystem::create_directories(testsupport::OutputDir() + "/slideshow");
    session.OnModal(IsActionDialog, [&](HWND d) {
        auto* action = dynamic_cast<epDlgAction*>(CWnd::FromHandlePermanent(d));
        ASSERT_EQ(action->GetTab().GetPageCount(), 4);
        for (int i = 0; i < 4; i++)
        {
            // The tab is selected and the queue pumped before the snapshot, so the picture shows
            // the new page after it has painted and not the one before.
            ui::TabControl(session, action->GetTab().GetSafeHwnd()).Select(i);
            session.PumpUntilIdle();
            EXPECT_EQ(action->GetTab().GetCurSel(), i);
            EXPECT_TRUE(::IsWindowVisible(PageAt(d, i))) << names[i];
            ui::Image shot = session.Snapshot(d);
            ASSERT_TRUE(shot.valid());
            // The shown page has drawn: its controls leave more than the background.
            EXPECT_GT(shot.InkApart(RECT{10, 40, shot.width() - 10, shot.height() - 40}, 2), 0) << names[i];
            EXPECT_TRUE(shot.SavePng(testsupport::OutputDir() + "/slideshow/action-" + names[i] + ".png"));
        }
        ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
}

TEST_F(TimelineWindow, TheChoosersPreviewPlaysThePickOnTheViewOnceAndGivesTheObjectsBack)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    keeper->ClearAllSelect();
    ASSERT_TRUE(keeper->SelectFrameRange(timeline.GetActor(1), 14, 19));
    // The act is fetched before the chooser opens and is used again after it has closed, to see
    // that its mark has been removed.
    eaAct* act = timeline.GetActor(1)->GetAct();
    ASSERT_NE(act, nullptr);
    // A failed ASSERT inside the handler only leaves the handler. This flag, set near its end,
    // shows that the checks were reached.
    bool ran = false;
    session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_EFFECT_PLACE) != nullptr; },
                    [&](HWND d) {
                        auto* chooser = dynamic_cast<epDlgEffect*>(CWnd::FromHandlePermanent(d));
                        ASSERT_NE(chooser, nullptr);
                        EffectPreview* preview = chooser->GetPreview();
                        ASSERT_NE(preview, nullptr) << "the view's chooser previews";
                        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d, IDC_EFFECT_PREVIEW)));
                        EXPECT_EQ(preview->GetActCount(), 1u);
                        EXPECT_EQ(preview->GetStartFrame(), 14);
                        EXPECT_EQ(preview->GetEndFrame(), 19);
                        EXPECT_EQ(act->GetBoxIdx(), 1) << "the previewed object is marked";
                        // Before a pick the objects show at the last frame, once.
                        EXPECT_EQ(preview->GetCurrentFrame(), 19);
                        EXPECT_FALSE(preview->HasBackground());
                        // The clock is manual, so one period gives one preview step. Frame 19 is
                        // the last of the range, and the step moves to 20, one past it, where the
                        // preview rests.
                        session.Advance(epDlgEffect::kPreviewPeriod);
                        EXPECT_EQ(preview->GetCurrentFrame(), 20);
                        EXPECT_TRUE(preview->HasBackground()) << "the page without the object is kept";
                        session.Advance(epDlgEffect::kPreviewPeriod);
                        EXPECT_EQ(preview->GetCurrentFrame(), 20) << "past the end nothing plays";
                        chooser->OnEffectPicked(0, 0x103);
                        // The pick itself does not advance the play; the first step after it shows
                        // frame 14 and the second frame 15.
                        session.Advance(epDlgEffect::kPreviewPeriod);
                        EXPECT_EQ(preview->GetCurrentFrame(), 14) << "a pick starts at the first frame";
                        EXPECT_EQ(keeper->GetActiveFrame(), 14);
                        session.Advance(epDlgEffect::kPreviewPeriod);
                        EXPECT_EQ(preview->GetCurrentFrame(), 15);
                        // Five steps take the play from 15 to 20. The other five show that it
                        // neither goes past 20 nor starts again at 14.
                        for (int i = 0; i < 10; i++) session.Advance(epDlgEffect::kPreviewPeriod);
                        EXPECT_EQ(preview->GetCurrentFrame(), 20) << "the play runs once and stops";
                        ran = true;
                        ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
                    });
    view->SendMessage(WM_COMMAND, 34825, 0);
    session.ExpectModalsDone();
    EXPECT_TRUE(ran);
    EXPECT_EQ(act->GetBoxIdx(), 0) << "the object draws as before once the chooser closed";
}

TEST_F(TimelineWindow, HitCodesOverAGridOfPoints)
{
    RECT client{};
    ::GetClientRect(timeline.GetSafeHwnd(), &client);
    // The splitter's middle lies at the name width plus the difference of the two scaled offsets,
    // and d is its reach to either side. The splitter and header tests derive their points from
    // the same layout.
    const int s = timeline.GetNameWidth() + zPixel(3) - zPixel(6), d = zPixel(3);
    const int R = epWndTimeLine::RulerHeight(), T = epWndTimeLine::BarHeight();
    const int scroll = client.right - ::GetSystemMetrics(SM_CXVSCROLL);
    // The points come in pairs around each border: s - d is still the left side and s - d + 1 the
    // splitter, s + d - 1 is the splitter and s + d the right side. The client x named scroll does
    // not yet count as the scroll bar, the pixel after it does.
    const int xs[] = {2, s - d, s - d + 1, s, s + d - 1, s + d, (s + scroll) / 2, scroll, scroll + 1};
    const int ys[] = {0, R - 1, R, client.bottom / 2, client.bottom - T, client.bottom - T + 1, client.bottom - 1};
    for (int x : xs)
        for (int y : ys)
        {
            // The order of these tests is the rule being checked. The scroll bar wins over
            // everything, then comes the splitter, which therefore runs through the ruler and the
            // bottom bars as well. Ruler and bottom bars follow, and names and grid share what is
            // left. The row y = bottom - T still belongs to the grid.
            int want;
            if (x > scroll)
                want = epWndTimeLine::kHitScrollBar;
            else if (x > s - d && x < s + d)
                want = epWndTimeLine::kHitSplitter;
            else if (y < R)
                want = x <= s - d ? epWndTimeLine::kHitHeaderButtons : epWndTimeLine::kHitRuler;
            else if (y > client.bottom - T)
                want = x <= s - d ? epWndTimeLine::kHitLeftBar : epWndTimeLine::kHitRightBar;
            else
                want = x <= s - d ? epWndTimeLine::kHitNames : epWndTimeLine::kHitGrid;
            EXPECT_EQ(timeline.HitTest(x, y), want) << x << "," << y;
        }
    // The corners of the table by name.
    EXPECT_EQ(timeline.HitTest(2, 2), epWndTimeLine::kHitHeaderButtons);
    EXPECT_EQ(timeline.HitTest(s + d, 2), epWndTimeLine::kHitRuler);
    EXPECT_EQ(timeline.HitTest(s, client.bottom / 2), epWndTimeLine::kHitSplitter);
    EXPECT_EQ(timeline.HitTest(2, R + 2), epWndTimeLine::kHitNames);
    EXPECT_EQ(timeline.HitTest(s + d + 5, R + 2), epWndTimeLine::kHitGrid);
    EXPECT_EQ(timeline.HitTest(2, client.bottom - 2), epWndTimeLine::kHitLeftBar);
    EXPECT_EQ(timeline.HitTest(s + d + 5, client.bottom - 2), epWndTimeLine::kHitRightBar);
    EXPECT_EQ(timeline.HitTest(client.right - 1, R + 2), epWndTimeLine::kHitScrollBar);
}

TEST_F(TimelineWindow, TheGridMenuOffersTheShowCommandsOnlyOnAFilmAndTheRulerHasNoMenu)
{
    const std::vector<UINT> plain = epWndTimeLine::GridMenuEntries(FALSE);
    const std::vector<UINT> film = epWndTimeLine::GridMenuEntries(TRUE);
    // A 0 stands between groups of commands. The film menu is this same list with four commands
    // and a 0 put in front, 15 + 5 = 20 entries.
    const std::vector<UINT> order{34812, 34813, 34810, 0, 34824, 34825, 0, 34822, 34823, 34801, 0, 34802, 34799, 0, 34809};
    EXPECT_EQ(plain, order);
    // Checked with ASSERT because the iterators below go five entries in, which would be undefined
    // on a shorter list.
    ASSERT_EQ(film.size(), order.size() + 5);
    EXPECT_EQ(std::vector<UINT>(film.begin(), film.begin() + 5), (std::vector<UINT>{34854, 34855, 34856, 34858, 0}));
    EXPECT_EQ(std::vector<UINT>(film.begin() + 5, film.end()), order);
    EXPECT_EQ(epWndTimeLine::NameMenuEntries(),
              (std::vector<UINT>{34818, 34820, 0, 34817, 34835, 34944, 0, 34850, 34851, 34852, 34853}));
    // The ruler and the header have no menu.
    const int s = timeline.GetNameWidth() + zPixel(3) - zPixel(6);
    EXPECT_FALSE(timeline.ShowContextMenu(0, CPoint(s + 20, 5)));
    EXPECT_FALSE(timeline.ShowContextMenu(0, CPoint(5, 5)));
    EXPECT_EQ(xPopupMenu::GetActiveMenu(), nullptr);
}

TEST_F(TimelineWindow, APreviewWithoutASelectedEffectLeavesTheKeepersFrame)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    keeper->ClearAllSelect();
    // The motion of row 0 only: no effect to preview.
    ASSERT_TRUE(keeper->SelectFrameRange(timeline.GetActor(0), 0, 0));
    keeper->SetActiveFrame(3);
    // The preview is built straight on the view, without the chooser, so it has just the keeper's
    // selection to go by.
    EffectPreview preview(view);
    EXPECT_EQ(preview.GetActCount(), 0u);
    tag_ANIMAT_EFFECT tag;
    tag.w[0] = 0x0300;
    // An effect is applied and a step taken although there is no act. Both calls must cope with
    // the empty list and leave the keeper at frame 3.
    preview.ApplyEffect(tag);
    preview.Step();
    EXPECT_EQ(keeper->GetActiveFrame(), 3) << "the preview moved the keeper to a frame of nothing";
    EXPECT_FALSE(preview.HasBackground()) << "nothing to preview, nothing drawn";
}

// Renaming the selected actors: several get the text numbered from 1 in timeline order, one
// gets it as it is, a blank text changes nothing; one undo step takes the names back.
TEST_F(TimelineWindow, RenamedActorsAreNumberedFromOneWhenSeveralAreSelected)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    keeper->ClearAllSelect();
    // The selection adds up: three calls without clearing in between leave all three actors
    // selected. This is what makes the rename use numbers.
    for (int row = 0; row < 3; row++) ASSERT_TRUE(keeper->SelectFrameRange(timeline.GetActor(row), 0, 1));
    // The spaces around the text are dropped before the number is added, so the first name is
    // Ball1. The return value 1 means that names were changed, and the blank text below gives 0.
    ASSERT_EQ(view->RenameSelectedActors(u"  Ball "), 1);
    const std::u16string want[] = {u"Ball1", u"Ball2", u"Ball3"};
    for (int row = 0; row < 3; row++) EXPECT_EQ(std::u16string(timeline.GetActor(row)->GetRoleName()), want[row]) << row;
    EXPECT_EQ(view->RenameSelectedActors(u"   "), 0) << "a blank text";
    EXPECT_EQ(std::u16string(timeline.GetActor(0)->GetRoleName()), u"Ball1");
    // A single undo is enough for the three renames. The blank text in between cannot have
    // recorded a step, or the undo would have taken back that one instead.
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(std::u16string(timeline.GetActor(1)->GetRoleName()), u"short") << "one step for all three";

    keeper->ClearAllSelect();
    ASSERT_TRUE(keeper->SelectFrameRange(timeline.GetActor(2), 0, 1));
    ASSERT_EQ(view->RenameSelectedActors(u"Ball"), 1);
    EXPECT_EQ(std::u16string(timeline.GetActor(2)->GetRoleName()), u"Ball") << "one actor: no number";
}

// The keeper's own commands are offered exactly as the keeper says; 34821 only says whether the
// project is on; of the second range 34899 and 34903 are offered, 34900 and 34902 not.
TEST_F(TimelineWindow, TheKeeperRangeFollowsTheKeeperAndTheProjectMode)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    keeper->ClearAllSelect();
    ASSERT_TRUE(keeper->SelectFrameRange(timeline.GetActor(0), 2, 2));
    struct Row
    {
        UINT id;
        UINT command;
    };
    // Pairs a menu id with the keeper's own command number. The pairing is not one to one: 34811
    // and 34812 both stand for command 7.
    const Row rows[] = {{34799, 4}, {34801, 1}, {34802, 5}, {34810, 8}, {34811, 7},
                        {34812, 7}, {34813, 6}, {34822, 2}, {34823, 3}};
    // Asks the view for the state of a command as a menu does before it opens, and returns whether
    // it came out enabled.
    auto offered = [&](UINT id) {
        epCmdUI state(id, 1, 0);
        state.DoUpdate(view, TRUE);
        return state.GetEnabled();
    };
    // The expected value is the keeper's own answer for the current selection and not a constant,
    // so the test checks that the view passes the answer on unchanged.
    for (const Row& row : rows) EXPECT_EQ(offered(row.id), keeper->ExecuteCommand(row.command, 1)) << row.id;
    EXPECT_EQ(offered(34821), 1);
    const int status = doc->GetStatusID();
    view->SendMessage(WM_COMMAND, 34821, 0);
    EXPECT_EQ(doc->GetStatusID(), status) << "34821 does nothing";
    EXPECT_EQ(offered(34899), 1);
    EXPECT_EQ(offered(34903), 1);
    EXPECT_EQ(offered(34900), 0);
    EXPECT_EQ(offered(34902), 0);
    EXPECT_EQ(offered(34806), 0) << "an id of the range without a command";
    // With the project off, the same ids are refused although the selection was not touched. The
    // fixture's destructor switches the project off once more.
    doc->EnableProject(0);
    EXPECT_EQ(offered(34821), 0);
    for (const Row& row : rows) EXPECT_EQ(offered(row.id), 0) << row.id << " without the project";
}

// A Space tap under 300 ms with the selection on a film opens the action properties; a longer
// press does nothing; an auto-repeat forgets the press.
TEST_F(TimelineWindow, ASpaceTapOpensTheActionPropertiesALongPressDoesNothing)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    keeper->ClearAllSelect();
    ASSERT_TRUE(keeper->SelectFrameRange(timeline.GetActor(0), 0, 0));
    keeper->UpdateSelState(1);
    ASSERT_NE(keeper->CheckSelState(TProKpr::kTouchesFilm), 0);
    bool opened = false;
    session.OnModal(IsActionDialog, [&](HWND d) {
        opened = true;
        ::SendMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    view->TrackProjectKey(VK_SPACE, 0, TRUE);
    // 120 ms lies below the 300 ms limit, so the release counts as a tap. The handler had to be
    // registered before, because the dialog opens during the release.
    session.Advance(120);
    view->TrackProjectKey(VK_SPACE, 0, FALSE);
    session.ExpectModalsDone();
    EXPECT_TRUE(opened);

    view->TrackProjectKey(VK_SPACE, 0, TRUE);
    // 400 ms is over the limit, so this release opens nothing. The second press is released with
    // no time passed and would count as a tap; the repeat in between, with the flag 0x4000 for a
    // key already down, is what cancels it.
    session.Advance(400);
    view->TrackProjectKey(VK_SPACE, 0, FALSE);
    view->TrackProjectKey(VK_SPACE, 0, TRUE);
    view->TrackProjectKey(VK_SPACE, 0x4000, TRUE);
    view->TrackProjectKey(VK_SPACE, 0, FALSE);
    session.PumpUntilIdle();
    EXPECT_EQ(session.PendingModals(), 0u);
    EXPECT_TRUE(doc->IsProjectMode()) << "neither press left the page";
}

// The starting show state of the selected actor by command, one undo step, the update checking
// the state the actor has; the film's hold type likewise; the perform unit offered exactly as
// the actor's act allows.
TEST_F(TimelineWindow, TheTimelineMenuSetsShowStateHoldTypeAndPerformUnit)
{
    TProKpr* keeper = doc->GetXPage(1)->GetProKpr();
    ASSERT_NE(keeper, nullptr);
    eaActor* actor = timeline.GetActor(0);
    keeper->ClearAllSelect();
    ASSERT_TRUE(keeper->SelectFrameRange(actor, 2, 4));
    // Returns the enabled state first and the check mark second, both from one update pass through
    // the view.
    auto state = [&](UINT id) {
        epCmdUI ui(id, 1, 0);
        ui.DoUpdate(view, TRUE);
        return std::pair{ui.GetEnabled(), ui.m_nCheckState};
    };
    // The mode is the distance from 34850 in the high byte: 34851 gives 0x100, 34853 gives 0x300
    // and 34850 gives 0. Since 34850 comes last, the single undo after the loop must lead back to
    // 0x300.
    for (UINT id : {34851u, 34853u, 34850u})
    {
        ASSERT_EQ(state(id).first, 1) << id;
        view->SendMessage(WM_COMMAND, id, 0);
        EXPECT_EQ(actor->GetShowMode(), (WORD)((id - 34850) << 8)) << id;
        EXPECT_EQ(state(id).second, 1) << id << " checked";
        // Compares against a different entry of the group: 34850 as a rule, and 34851 when 34850
        // is the one just set.
        EXPECT_EQ(state(id == 34850 ? 34851 : 34850).second, 0);
    }
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(actor->GetShowMode(), 0x300) << "one undo per press";

    ASSERT_EQ(state(34855).first, 1) << "frames of a film are selected";
    view->SendMessage(WM_COMMAND, 34855, 0);
    EXPECT_EQ(state(34855).second, 1) << "hold type 1 checked";
    EXPECT_EQ(state(34854).second, 0);
    view->SendMessage(WM_COMMAND, 34858, 0);
    EXPECT_EQ(state(34858).second, 1);
    ASSERT_EQ(doc->OnUnset(1), 1);
    EXPECT_EQ(state(34855).second, 1) << "undo brings hold type 1 back";

    eaAct* act = actor->GetAct();
    ASSERT_NE(act, nullptr);
    // The expected state is taken from the act itself, so the test holds whether or not this act
    // can be a perform unit. The toggle is tried only when it can.
    EXPECT_EQ(state(34944).first, act->CanBePerforUnit() ? 1 : 0);
    if (act->CanBePerforUnit())
    {
        const int was = actor->IsPerform();
        view->SendMessage(WM_COMMAND, 34944, 0);
        EXPECT_NE(actor->IsPerform(), was);
        ASSERT_EQ(doc->OnUnset(1), 1);
        EXPECT_EQ(actor->IsPerform(), was);
    }
    // Adds row 1 without clearing first, so that two actors are selected.
    ASSERT_TRUE(keeper->SelectFrameRange(timeline.GetActor(1), 0, 1));
    EXPECT_EQ(state(34944).first, 0) << "two actors: no perform unit";
}

// ---------------------------------------------------------------- editing with the mouse

namespace
{
// Position of the first film in a row, or -1 without an actor or a film, so an absent film cannot
// pass for one at frame 0.
int FilmPos(epWndTimeLine& timeline, int row)
{
    eaActor* actor = timeline.GetActor(row);
    eaFilm* film = actor ? actor->GetFirstFilm() : nullptr;
    return film ? film->pos() : -1;
}

// Number of steps in the document's undo history, or -1 without a history. The tests compare it
// before and after an action and do not rely on its absolute value.
int Steps(esDocument* doc)
{
    esUndo* history = doc->GetActiveUndoObj(354);
    return history ? history->GetCount() : -1;
}
} // namespace

// Adds real pointer input to the window fixture. The points are worked out from FrameLeft, RowTop
// and the ruler height at the time of the call, so they must be asked for again after a scroll or
// a change of the name column.
class TimelineMouse : public TimelineWindow
{
protected:
    TimelineMouse()
    {
        keeper = doc->GetXPage(1)->GetProKpr();
        EXPECT_NE(keeper, nullptr);
        hwnd = timeline.GetSafeHwnd();
        // Above the view, which fills the frame, so that the pointer's presses reach it.
        ::SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        session.PumpUntilIdle();
    }
    // The middle of a grid cell and of the ruler's lower part over a frame, in client points.
    POINT Cell(int frame, int row) { return POINT{timeline.FrameLeft(frame) + W() / 2, RowTop(row) + H() / 2}; }
    POINT Ruler(int frame) { return POINT{timeline.FrameLeft(frame) + W() / 2, epWndTimeLine::RulerHeight() - 4}; }
    // Moves the pointer and then sends WM_SETCURSOR directly, with the client hit code in the low
    // word and the mouse message in the high word. The window thus picks its cursor at a known
    // moment. An answer of 0 means that none of its special cursors applies.
    int CursorAt(POINT client)
    {
        session.MoveTo(hwnd, client);
        ::SendMessageW(hwnd, WM_SETCURSOR, (WPARAM)hwnd, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return timeline.GetLastCursorId();
    }
    TProKpr* keeper = nullptr;
    HWND hwnd = nullptr;
};

TEST_F(TimelineMouse, AClickOnTheActiveFramesMarkerShiftsNoFilmAndMakesNoStep)
{
    keeper->SetActiveFrame(3);
    timeline.Redraw();
    session.PumpUntilIdle();
    EXPECT_EQ(CursorAt(Ruler(3)), 1969) << "the active frame's marker";
    EXPECT_EQ(CursorAt(Ruler(5)), 0);
    const int steps = Steps(doc);
    // The press and its release are queued together: a click, not a drag.
    session.QueuedClick(hwnd, Ruler(3));
    session.PumpUntilIdle();
    EXPECT_EQ(FilmPos(timeline, 0), 0);
    EXPECT_EQ(FilmPos(timeline, 1), 0);
    EXPECT_EQ(keeper->GetActiveFrame(), 3);
    EXPECT_EQ(Steps(doc), steps) << "a click made an undo step";
    // A click elsewhere in the ruler moves the active frame there.
    session.QueuedClick(hwnd, Ruler(7));
    session.PumpUntilIdle();
    EXPECT_EQ(keeper->GetActiveFrame(), 7);
    EXPECT_EQ(Steps(doc), steps);
}

TEST_F(TimelineMouse, DraggingTheActiveFramesMarkerShiftsTheFilmsAsOneStepARefusedBracketRestoresThem)
{
    keeper->SetActiveFrame(0);
    timeline.Redraw();
    session.PumpUntilIdle();
    const int steps = Steps(doc);
    // Refused: the show plays, the films go back where they were.
    doc->OnPlaying(1);
    session.HeldDrag(hwnd, Ruler(0), {Ruler(1), Ruler(2), Ruler(3)});
    doc->OnPlaying(0);
    session.PumpUntilIdle();
    EXPECT_EQ(FilmPos(timeline, 0), 0) << "a refused shift left the films moved";
    EXPECT_EQ(Steps(doc), steps);

    // The refused press went on as a press in the ruler, which took the active frame along.
    keeper->SetActiveFrame(0);
    timeline.Redraw();
    session.PumpUntilIdle();
    session.HeldDrag(hwnd, Ruler(0), {Ruler(1), Ruler(2), Ruler(3)});
    session.PumpUntilIdle();
    // From frame 0 to frame 3 is three columns, and the films move by that much. Row 2 is checked
    // as well, because the marker shifts the films of the rows together, unlike a drag of selected
    // frames.
    EXPECT_EQ(FilmPos(timeline, 0), 3);
    EXPECT_EQ(FilmPos(timeline, 2), 3);
    EXPECT_EQ(Steps(doc), steps + 1);
    doc->OnUnset(1);
    EXPECT_EQ(FilmPos(timeline, 0), 0) << "one undo takes the shift back";
}

TEST_F(TimelineMouse, SelectedFramesDragAsOneStepAndOntoTheirOwnColumnMakeNone)
{
    eaActor* actor = timeline.GetActor(0);
    // Frames 0 to 11 are the whole film of row 0, so the drag moves the film as one piece and its
    // position shows the distance.
    ASSERT_TRUE(keeper->SelectFrameRange(actor, 0, 11));
    keeper->UpdateSelState(1);
    ASSERT_NE(keeper->CheckSelState(TProKpr::kSameRange), 0);
    ASSERT_NE(keeper->CheckSelState(TProKpr::kTouchesFilm), 0);
    timeline.Redraw();
    session.PumpUntilIdle();
    EXPECT_EQ(CursorAt(Cell(5, 0)), 1938) << "over a selected frame";
    const int steps = Steps(doc);
    // Moves inside the same column.
    POINT inside = Cell(5, 0);
    // One pixel is enough for a mouse move, but it stays in the cell's column, so the distance in
    // frames is 0 and there is nothing to record.
    inside.x += 1;
    session.HeldDrag(hwnd, Cell(5, 0), {inside, Cell(5, 0)});
    session.PumpUntilIdle();
    EXPECT_EQ(FilmPos(timeline, 0), 0);
    EXPECT_EQ(Steps(doc), steps) << "a drag onto its own column made a step";

    // Pressed in column 5 and released in column 7, which moves the film by 7 - 5 = 2 frames.
    session.HeldDrag(hwnd, Cell(5, 0), {Cell(6, 0), Cell(7, 0)});
    session.PumpUntilIdle();
    EXPECT_EQ(FilmPos(timeline, 0), 2);
    EXPECT_EQ(FilmPos(timeline, 1), 0) << "only the selected row moved";
    EXPECT_EQ(Steps(doc), steps + 1);
}

TEST_F(TimelineMouse, AGridDragSelectsTheFramesItCovers)
{
    keeper->ClearAllSelect();
    // The press and the release are opposite corners of a rectangle: frames 1 to 4 in rows 0 and
    // 1. Frames 0 and 5 are checked as the unselected neighbours, row 2 as the row below, and the
    // active frame ends up under the release.
    session.HeldDrag(hwnd, Cell(1, 0), {Cell(2, 1), Cell(4, 1)});
    session.PumpUntilIdle();
    for (int row : {0, 1})
        for (int f = 0; f < 6; f++) EXPECT_EQ(timeline.IsFrameSelected(f, row) != 0, f >= 1 && f <= 4) << f << "," << row;
    EXPECT_EQ(timeline.IsFrameSelected(2, 2), 0);
    EXPECT_EQ(keeper->GetActiveFrame(), 4);
}

TEST(TimelineMouseRules, AShowsBreakLandsOnTheNearerBoundary)
{
    struct Case
    {
        // tx is a distance in pixels and w the column width. Exactly half a column still counts
        // for the lower boundary: with width 8, a distance of 4 gives 0 and 5 gives 1, and 13 = 8
        // + 5 gives 2.
        int tx, w, frame;
    } cases[] = {{0, 8, 0}, {4, 8, 0}, {5, 8, 1}, {8, 8, 1}, {12, 8, 1}, {13, 8, 2}, {9, 16, 1}, {8, 16, 0}};
    for (const Case& c : cases) EXPECT_EQ(epWndTimeLine::NearerBoundary(c.tx, c.w), c.frame) << c.tx << "/" << c.w;
}

TEST(TimelineMouseRules, TheNameColumnKeepsBetween110PixelsAndThreeQuartersOfTheWidth)
{
    // 110 is not scaled: the same bounds hold for the client widths of 96 and 192 dpi.
    struct Case
    {
        // Three quarters of 600 is 450 and of 1200 is 900. With a client width of 100 the upper
        // bound would be 75, below the lower one; the 110 wins then, for a wish of 200 as well as
        // of 60.
        int width, client, kept;
    } cases[] = {{50, 600, 110}, {300, 600, 300}, {500, 600, 450}, {500, 1200, 500}, {1000, 1200, 900},
                 {50, 1200, 110}, {200, 100, 110}, {60, 100, 110}};
    for (const Case& c : cases)
        EXPECT_EQ(epWndTimeLine::ClampNameWidth(c.width, c.client), c.kept) << c.width << " in " << c.client;
}

TEST_F(TimelineMouse, TheSplitterDragStaysWithinItsBoundsAndShiftShowsNoSplitterCursor)
{
    RECT client{};
    ::GetClientRect(hwnd, &client);
    const int y = epWndTimeLine::RulerHeight() + 20;
    // A function and not a fixed point, because the splitter stands elsewhere after each drag and
    // the next press has to hit it again.
    auto splitter = [&] { return POINT{timeline.GetNameWidth() + zPixel(3) - zPixel(6), y}; };
    EXPECT_EQ(CursorAt(splitter()), 456);
    session.KeyDown(VK_SHIFT);
    EXPECT_EQ(CursorAt(splitter()), 0) << "Shift shows no splitter cursor";
    session.KeyUp(VK_SHIFT);

    session.HeldDrag(hwnd, splitter(), {POINT{60, y}, POINT{5, y}});
    session.PumpUntilIdle();
    EXPECT_EQ(timeline.GetNameWidth(), 110);
    session.HeldDrag(hwnd, splitter(), {POINT{300, y}, POINT{client.right - 2, y}});
    session.PumpUntilIdle();
    // The release near the right edge asks for far more than is allowed, so the width stops at 600
    // * 3 / 4 = 450.
    EXPECT_EQ(timeline.GetNameWidth(), client.right * 3 / 4);
    session.HeldDrag(hwnd, splitter(), {POINT{200, y}});
    session.PumpUntilIdle();
    // The reverse of the splitter's position: the pointer's x less the offset between the name
    // width and the splitter's middle.
    EXPECT_EQ(timeline.GetNameWidth(), 200 - (zPixel(3) - zPixel(6)));
}

TEST_F(TimelineMouse, TheHeaderButtonsToggleTheRowsStylesAsOneStep)
{
    const int steps = Steps(doc);
    // Three buttons, each zPixel(16) wide, end zPixel(6) before the name column's edge. The lock
    // is the second, so its middle is one whole button and a half to the right of the first one's
    // left edge.
    const int first = timeline.GetNameWidth() - 3 * zPixel(16) - zPixel(6);
    const POINT lock{first + zPixel(16) + zPixel(8), epWndTimeLine::RulerHeight() - zPixel(1) - zPixel(9)};
    eaActor* actor = timeline.GetActor(0);
    ASSERT_NE(actor->GetRole(), nullptr);
    const BOOL before = actor->GetRole()->IsLocked();
    session.QueuedClick(hwnd, lock);
    session.PumpUntilIdle();
    EXPECT_NE(actor->GetRole()->IsLocked(), before);
    EXPECT_EQ(Steps(doc), steps + 1);
}

TEST_F(TimelineMouse, AShowsEndDragsToTheNearerBoundaryAndARefusedBracketPutsItBack)
{
    keeper->ClearAllSelect();
    eaActor* actor = timeline.GetActor(0);
    eaFilm* film = actor ? actor->GetFirstFilm() : nullptr;
    ASSERT_NE(film, nullptr);
    eaShow* show = film->GetFirstShow();
    ASSERT_NE(show, nullptr);
    const int end = show->GetEndFrame();
    ASSERT_GT(end, 0);
    timeline.Redraw();
    session.PumpUntilIdle();
    const int y = RowTop(0) + H() / 2;
    const POINT onEnd{timeline.FrameLeft(end), y};
    EXPECT_EQ(CursorAt(onEnd), 456) << "over the show's end";
    // Just past the middle of the third cell after it: the boundary after that cell is nearer.
    const POINT past{timeline.FrameLeft(end + 2) + W() / 2 + 1, y};
    const int steps = Steps(doc);
    doc->OnPlaying(1);
    session.HeldDrag(hwnd, onEnd, {POINT{onEnd.x + W(), y}, past});
    doc->OnPlaying(0);
    session.PumpUntilIdle();
    EXPECT_EQ(film->GetFirstShow()->GetEndFrame(), end) << "a refused move left the show moved";
    EXPECT_EQ(Steps(doc), steps);

    session.HeldDrag(hwnd, onEnd, {POINT{onEnd.x + W(), y}, past});
    session.PumpUntilIdle();
    // The film is fetched from the actor again after the edit, so the check reads what the row
    // holds now and does not depend on the pointer taken before the drag.
    eaFilm* now = timeline.GetActor(0)->GetFirstFilm();
    EXPECT_EQ(now->GetFirstShow()->GetEndFrame(), end + 3);
    EXPECT_EQ(Steps(doc), steps + 1);
}

TEST_F(TimelineMouse, TheClapperboardOpensThePageMenuWithTheShownPageChecked)
{
    elfXPage* xpage = doc->GetXPage(1);
    ASSERT_NE(xpage, nullptr);
    const POINT clapper{zPixel(3) + zPixel(9), epWndTimeLine::RulerHeight() - zPixel(1) - zPixel(9)};
    session.QueuedClick(hwnd, clapper);
    session.PumpUntilIdle();
    const auto& items = timeline.GetPageMenuItems();
    ASSERT_FALSE(items.empty());
    int checked = 0;
    esPageList* pages = xpage->GetPPL();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ((int)items.size(), pages->GetPaperCount());
    for (const auto& item : items)
    {
        zwstr name;
        // Item ids are page indexes plus one: page 0 has the id 1. The same shift is used below
        // when the command for the shown page is sent.
        ASSERT_TRUE(pages->GetPageName((int)item.id - 1, name));
        EXPECT_EQ(std::u16string(item.name.GetString()), std::u16string(name.GetString()));
        if (item.checked)
        {
            ++checked;
            EXPECT_EQ((int)item.id - 1, xpage->GetPPage());
        }
    }
    EXPECT_EQ(checked, 1);
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    ASSERT_NE(menu, nullptr) << "the menu is shown";
    // The shown page's item answers without changing the page.
    const int shown = xpage->GetPPage();
    EXPECT_TRUE(::SendMessageW(hwnd, WM_COMMAND, (WPARAM)(shown + 1), 0));
    EXPECT_EQ(xpage->GetPPage(), shown);
    // The menu is still open at this point. It is closed and the queue drained, so that it does
    // not outlast the window that it belongs to.
    menu->SendMessage(WM_CLOSE);
    session.PumpUntilIdle();
}

// The page's canvas with a role of its own holds the squares' rows: a press on the box of its
// row closes it and the squares' rows go; one more opens it and they come back. The press
// changes no selection.
TEST_F(TimelineMouse, ThePressOnARowsBoxClosesAndOpensItsPartsRows)
{
    esCanvas* canvas = Canvas();
    // SetRoleion takes a name and no object, so the canvas is made the current one first. The
    // check after the naming confirms that the role went to the canvas and not to a square.
    canvas->SetActive();
    canvas->SetFocus();
    ASSERT_TRUE(doc->SetRoleion(u"page"));
    ASSERT_NE(canvas->GetRole(), nullptr);
    canvas->GetRole()->AddFilm(apptest::MotionFilm(4));
    timeline.UpdateAfterEdit(1, 1);
    session.PumpUntilIdle();
    // Finds the canvas's row by its role, since its place among the rows is not assumed.
    const auto canvasRow = [&] {
        for (int r = 0; r < timeline.GetRowCount(); r++)
            if (timeline.GetActor(r) && timeline.GetActor(r)->GetRole() == canvas->GetRole()) return r;
        return -1;
    };
    const int row = canvasRow();
    ASSERT_GE(row, 0) << "the canvas has no row";
    ASSERT_EQ(timeline.GetRowCount(), 4) << "the canvas's row and its three squares'";
    eaActor* actor = timeline.GetActor(row);
    ASSERT_NE(actor->GetAct(), nullptr);
    // The box moves right by zPixel(15) for each level of depth; 7 more pixels lead to it and
    // another 5 into it. At depth 1 with zPixel(15) being 15, x is 15 + 7 + 5 = 27.
    const POINT box{zPixel(15) * actor->GetAct()->GetDepth() + 7 + 5, RowTop(row) + 10};
    keeper->ClearAllSelect();
    const int steps = Steps(doc);
    session.QueuedClick(hwnd, box);
    session.PumpUntilIdle();
    EXPECT_TRUE(actor->IsClosed());
    // Closing hides the three squares' rows, so 4 rows become 1.
    EXPECT_EQ(timeline.GetRowCount(), 1) << "the squares' rows stay";
    EXPECT_FALSE(actor->IsSelected()) << "the box selects nothing";
    session.Advance(1000); // not a double click
    session.QueuedClick(hwnd, box);
    session.PumpUntilIdle();
    EXPECT_FALSE(actor->IsClosed());
    EXPECT_EQ(timeline.GetRowCount(), 4) << "the squares' rows did not come back";
    // Closing and opening a row changes what is displayed and may not leave an undo step.
    EXPECT_EQ(Steps(doc), steps);
    // Beside the box, the press selects the row.
    session.Advance(1000);
    // A scaled 30 pixels to the right of the box the press lands on the row itself. It selects the
    // actor and leaves the four rows open.
    session.QueuedClick(hwnd, POINT{box.x + zPixel(30), box.y});
    session.PumpUntilIdle();
    EXPECT_TRUE(actor->IsSelected());
    EXPECT_EQ(timeline.GetRowCount(), 4);
}
