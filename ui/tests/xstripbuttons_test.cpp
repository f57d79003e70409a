// The lightness and alpha strips and the value slider: the value a point picks (edges, beyond
// them, the slider's twentieth-of-a-step rule), what the dialog hears and when it hears
// nothing, the range and value rules, the arrows, an empty range, the quick click and the drag
// of the thumb with the pointer confined to the track, and what the three controls paint.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "base/zsystem.h"
#include "document/core/escolorset.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xstripbuttons.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
// Two sets of numbers are in play: 100 to 103 find the controls in the dialog template, while 71
// to 73 are the ids the controls send with a change. The reports are compared with the second set.
constexpr UINT kStripsTemplate = 936;
constexpr int kLightId = 100, kTransId = 101, kSliderId = 102, kOtherId = 103;
constexpr UINT kLightNotify = 71, kTransNotify = 72, kSliderNotify = 73;
constexpr int kStripWidth = 250;
// A slider track of exactly 1000 pixels between its 6-pixel margins.
constexpr int kSliderWidth = 1012;
// The tests that need the hue and saturation of this colour pass 0x20, 0x60, 0xC0 to RGBtoHSV by
// hand, so those calls must change along with it.
constexpr DWORD kBase = 0xFF2060C0;
#include "ui/tests/xstripbuttons_test.dlg.h"

// The protected pickers, open to the tests.
struct Light : xLightButton
{
    using xLightButton::CheckLightFromPoint;
};
struct Trans : xTransButtonEx
{
    using xTransButtonEx::CheckTrsFromPoint;
};

// The dialog that owns the three controls and hears their changes. It builds its window from a
// template registered in its constructor, ties the control objects to the template's children, and
// logs the notifications for the tests to read. A ui::Session is created before it in each test.
class Host : public xDialog
{
public:
    Host() : xDialog(kStripsTemplate, nullptr)
    {
        // Static, so that the table outlives the constructor, whatever the registration keeps of
        // it.
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kStripsTemplate), &kStripDialog, sizeof kStripDialog}};
        // Must come before Create, which looks the template up by its number.
        PlatformRegisterResources(nullptr, kResources, 1);
        Create(kStripsTemplate);
        // Attaches the C++ objects to windows that Create has just made from the template, so it
        // cannot move above it.
        light.SubclassDlgItem(kLightId, this);
        trans.SubclassDlgItem(kTransId, this);
        slider.SubclassDlgItem(kSliderId, this);
        // The slider begins at x = 10 and is 1012 wide, so the dialog has to be wider than 1022
        // for the right end of the track to be inside it.
        SetWindowPos(nullptr, 40, 40, kSliderWidth + 40, 160, SWP_NOZORDER);
        Place(light, 10, 10, kStripWidth);
        Place(trans, 10, 50, kStripWidth);
        Place(slider, 10, 90, kSliderWidth);
        light.SetID(kLightNotify);
        trans.SetID(kTransNotify);
        slider.SetID(kSliderNotify);
        ShowWindow(SW_SHOW);
    }
    ~Host() override
    {
        // The window goes while the control objects still exist: members are destroyed after this
        // body, and by then no child window should be tied to them.
        if (m_hWnd) DestroyWindow();
    }
    static void Place(CWnd& control, int x, int y, int width)
    {
        CRect r;
        control.GetWindowRect(&r);
        // Only the position and the width are set. The height is the one the control already has,
        // because a test compares it with the style's height.
        control.SetWindowPos(nullptr, x, y, width, r.Height(), SWP_NOZORDER);
    }
    BOOL OnChangeNotify(UINT id, long value) override
    {
        // The confinement is read inside the notification, since by the time a drag returns the
        // pointer is free again.
        RECT clip{};
        ::GetClipCursor(&clip);
        // An entry here and one in clips belong together by index only while neither list is
        // cleared alone; several tests clear just the reports.
        reports.push_back({id, value});
        clips.push_back(clip);
        return TRUE;
    }
    int Height(CWnd& control)
    {
        CRect r;
        control.GetClientRect(&r);
        return r.Height();
    }
    Light light;
    Trans trans;
    xSliderButton slider;
    std::vector<std::pair<UINT, long>> reports;
    std::vector<RECT> clips; // where the pointer was confined at each report
};

// A press far enough from the one before not to be a double click.
void Press(ui::Session& session, HWND hwnd, POINT at)
{
    session.Advance(1000);
    session.Click(hwnd, at);
}

// The slider's track: its left end and height in client pixels.
constexpr int kTrackLeft = 6;
int TrackY(Host& host)
{
    // The row is derived from the client height and never lies above 13: a height of 24 gives 15,
    // and any height up to 21 gives 13. Presses and pixel checks both use it, so it has to agree
    // with where the slider draws its track.
    return std::max(13, host.Height(host.slider) / 2 + 3);
}

DWORD Argb(COLORREF c)
{
    // Swaps the red and blue bytes and makes the pixel opaque: the COLORREF 0x84614A becomes
    // 0xFF4A6184.
    return 0xFF000000 | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

bool Near(DWORD a, DWORD b, int tolerance)
{
    // The shift stops before 24, so alpha takes no part in the comparison.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Paints the control's client area in one colour behind its back.
void Smear(CWnd& control, COLORREF colour)
{
    // Drawing straight through a client DC invalidates nothing, so the colour stays until the
    // control paints itself again. That makes it a detector for repaints.
    CClientDC dc(&control);
    CRect r;
    control.GetClientRect(&r);
    dc.FillSolidRect(&r, colour);
}
} // namespace

TEST(StripButtons, EachMakesItselfOwnerDrawnAtTheStylesHeight)
{
    ui::Session session;
    Host host;
    const int height = xVisualControl::GetButtonHeight(FALSE);
    EXPECT_EQ(height, host.Height(host.light));
    EXPECT_EQ(height, host.Height(host.trans));
    EXPECT_EQ(height - 3, host.Height(host.slider));
    // The low four bits of a button's style hold its type as one number, not as separate flags, so
    // they are compared as a whole.
    EXPECT_EQ((DWORD)BS_OWNERDRAW, host.light.GetStyle() & 0x0F) << "the default push style is gone";
    EXPECT_EQ((DWORD)BS_OWNERDRAW, host.trans.GetStyle() & 0x0F);
    EXPECT_EQ((DWORD)(BS_OWNERDRAW | BS_NOTIFY), host.slider.GetStyle() & (0x0F | BS_NOTIFY));
    // This answer keeps the dialog's keyboard handling from taking the arrows to move the focus.
    // The test of the arrow keys depends on it.
    EXPECT_EQ(DLGC_WANTARROWS, host.slider.SendMessage(WM_GETDLGCODE));
}

TEST(StripButtons, TheLightStripPicksFromEdgeToEdgeAndReportsTheColourAtThatLightness)
{
    ui::Session session;
    Host host;
    host.light.SetColor(kBase);
    int h = 0, s = 0, l = 0;
    esColorSet::RGBtoHSV(0x20, 0x60, 0xC0, &h, &s, &l);
    EXPECT_EQ(l, host.light.GetLight()) << "the picked lightness starts at the colour's own";
    // The inner strip runs from x = 1 to x = 249 (width 248).
    const struct
    {
        int x;
        // The pick is (x - 1) * 240 / 248, rounded to the nearest, with x first held to the strip:
        // 125 gives 124 * 240 / 248 = 120, and 2 gives 0.97, so 1.
        int light;
    } cases[] = {{1, 0}, {0, 0}, {-30, 0}, {249, 240}, {400, 240}, {125, 120}, {63, 60}, {2, 1}};
    for (auto& c : cases)
    {
        // The first three rows all end at lightness 0, and a pick that changes nothing is not
        // reported. Going to about 35 in between makes each row a change with exactly one report.
        host.light.CheckLightFromPoint(CPoint(37, 10)); // somewhere else first
        host.reports.clear();
        host.light.CheckLightFromPoint(CPoint(c.x, 10));
        EXPECT_EQ(c.light, host.light.GetLight()) << c.x;
        ASSERT_EQ(1u, host.reports.size()) << c.x;
        EXPECT_EQ(kLightNotify, host.reports[0].first);
        // What is sent is the full base colour moved to the new lightness, not the lightness
        // number.
        EXPECT_EQ((long)esColorSet::MakeEpColorForLight(kBase, c.light), host.reports[0].second) << c.x;
    }
    // A click through the mouse picks too, and a drag follows the pointer past the right edge.
    host.reports.clear();
    // The last row left lightness 1, so the press at x = 1 is itself a change and its report comes
    // first. How many reports lie between the first and the last is left open.
    session.Drag(host.light.GetSafeHwnd(), POINT{1, 12}, POINT{600, 12});
    EXPECT_EQ(240, host.light.GetLight());
    ASSERT_FALSE(host.reports.empty());
    EXPECT_EQ((long)esColorSet::MakeEpColorForLight(kBase, 0), host.reports.front().second);
    EXPECT_EQ((long)esColorSet::MakeEpColorForLight(kBase, 240), host.reports.back().second);
}

TEST(StripButtons, TheAlphaStripIsOpaqueAtItsLeftAndClearAtItsRight)
{
    ui::Session session;
    Host host;
    host.trans.SetColor(0x80112233, TRUE);
    EXPECT_EQ(0x80u, host.trans.GetTrsValue());
    // With FALSE only the red, green and blue are taken over; the 0xFF on top of this value is
    // ignored.
    host.trans.SetColor(0xFF445566, FALSE);
    EXPECT_EQ(0x80u, host.trans.GetTrsValue()) << "the alpha is kept without takeAlpha";
    const struct
    {
        int x;
        // Alpha falls as x grows, by 255 over 248 pixels: x = 2 lies 1.03 along and gives 254, and
        // x = 125 lies 127.5 along and gives 127.
        int alpha;
    } cases[] = {{1, 255}, {-5, 255}, {249, 0}, {900, 0}, {125, 127}, {2, 254}};
    for (auto& c : cases)
    {
        // Neighbouring rows share an alpha, so the pick is moved away first or the second of them
        // would report nothing.
        host.trans.CheckTrsFromPoint(CPoint(40, 10));
        host.reports.clear();
        host.trans.CheckTrsFromPoint(CPoint(c.x, 10));
        EXPECT_EQ((DWORD)c.alpha, host.trans.GetTrsValue()) << c.x;
        ASSERT_EQ(1u, host.reports.size()) << c.x;
        EXPECT_EQ(kTransNotify, host.reports[0].first);
        EXPECT_EQ((long)esColorSet::MakeEpColorForAlpha(0xFF445566, (UINT)c.alpha), host.reports[0].second);
    }
    host.reports.clear();
    session.Click(host.trans.GetSafeHwnd(), POINT{1, 12});
    EXPECT_EQ(255u, host.trans.GetTrsValue());
    // The table ended at alpha 254, so the click makes one change to 255. The release at the same
    // point must not add a second report.
    ASSERT_EQ(1u, host.reports.size());
}

TEST(StripButtons, AnUnchangedPickNeitherTellsNorRepaints)
{
    ui::Session session;
    Host host;
    host.light.SetColor(kBase);
    host.trans.SetColor(kBase, TRUE);
    host.light.CheckLightFromPoint(CPoint(100, 10));
    host.trans.CheckTrsFromPoint(CPoint(100, 10));
    // Paints still pending from the picks above have to run now; later they would wipe out the
    // smear and look like a repaint.
    session.PumpUntilIdle();
    host.reports.clear();
    const DWORD magenta = 0xFFFF00FF;
    const int area = kStripWidth * host.Height(host.light);
    Smear(host.light, RGB(255, 0, 255));
    Smear(host.trans, RGB(255, 0, 255));
    // Same x as before but another y: only x decides the pick, so nothing has changed.
    host.light.CheckLightFromPoint(CPoint(100, 3));
    host.trans.CheckTrsFromPoint(CPoint(100, 3));
    EXPECT_TRUE(host.reports.empty());
    // A count equal to the whole client area means that not one pixel was painted over.
    EXPECT_EQ(area, session.SurfaceSnapshot(host.light.GetSafeHwnd()).Count(magenta));
    EXPECT_EQ(area, session.SurfaceSnapshot(host.trans.GetSafeHwnd()).Count(magenta));
    // A change repaints at once, and without an id tells no one.
    host.light.SetID(0);
    host.trans.SetID(0);
    host.light.CheckLightFromPoint(CPoint(180, 3));
    host.trans.CheckTrsFromPoint(CPoint(180, 3));
    EXPECT_TRUE(host.reports.empty());
    // x = 180 lies 179 pixels along: 179 * 240 / 248 = 173.2 for the lightness, and 255 - 179 *
    // 255 / 248 = 70.95, so 71, for the alpha.
    EXPECT_EQ(173, host.light.GetLight());
    EXPECT_EQ(71, (int)host.trans.GetTrsValue());
    EXPECT_EQ(0, session.SurfaceSnapshot(host.light.GetSafeHwnd()).Count(magenta));
    EXPECT_EQ(0, session.SurfaceSnapshot(host.trans.GetSafeHwnd()).Count(magenta));
}

TEST(StripButtons, TheSliderTakesATwentiethOfAStepAsTheNextValue)
{
    ui::Session session;
    Host host;
    const HWND slider = host.slider.GetSafeHwnd();
    const int y = TrackY(host);
    host.slider.SetValueRange(0, 10);
    CRect frame;
    host.slider.GetWindowRect(&frame);
    // The pixel positions below hold only for this width: less the two 6-pixel margins it leaves
    // 1000, or 100 pixels for each of the 10 steps.
    ASSERT_EQ(kSliderWidth, frame.Width());
    // 304 pixels are 3.04 steps. The part beyond 3 is under a twentieth, so the value stays 3,
    // while 306 pixels are 3.06 steps and already count as 4.
    Press(session, slider, POINT{kTrackLeft + 304, y});
    EXPECT_EQ(3, host.slider.GetValue()) << "fraction 0.04";
    Press(session, slider, POINT{kTrackLeft + 306, y});
    EXPECT_EQ(4, host.slider.GetValue()) << "fraction 0.06";
    ASSERT_EQ(2u, host.reports.size());
    EXPECT_EQ(std::make_pair(kSliderNotify, 3L), host.reports[0]);
    EXPECT_EQ(std::make_pair(kSliderNotify, 4L), host.reports[1]);
    // The press at the same value again tells nothing.
    Press(session, slider, POINT{kTrackLeft + 404, y});
    EXPECT_EQ(2u, host.reports.size());

    // The dialogs' range: the exact middle is 0.
    host.slider.SetValueRange(-100, 100);
    // Starting away from 0 shows that the press sets it: 500 of 1000 pixels over a span of 200 is
    // -100 + 100 = 0.
    host.slider.SetValue(50);
    Press(session, slider, POINT{kTrackLeft + 500, y});
    EXPECT_EQ(0, host.slider.GetValue());
    // Beyond either end of the track: the ends of the range.
    Press(session, slider, POINT{kSliderWidth - 1, y});
    EXPECT_EQ(100, host.slider.GetValue());
    Press(session, slider, POINT{0, y});
    EXPECT_EQ(-100, host.slider.GetValue());
}

TEST(StripButtons, TheSliderRangeIsOrderedAndHoldsItsValue)
{
    ui::Session session;
    Host host;
    // The ends are given in the wrong order on purpose; the slider swaps them.
    host.slider.SetValueRange(100, 0);
    EXPECT_EQ(0, host.slider.GetMin());
    EXPECT_EQ(100, host.slider.GetMax());
    host.slider.SetValue(150);
    EXPECT_EQ(100, host.slider.GetValue());
    host.slider.SetValue(-3);
    EXPECT_EQ(0, host.slider.GetValue());
    host.slider.SetValue(70);
    // 70 lies above the new range and is pulled down to 20. The next range then lies wholly above
    // 20 and pulls the value up to 30.
    host.slider.SetValueRange(10, 20);
    EXPECT_EQ(20, host.slider.GetValue()) << "moved to the nearer end";
    host.slider.SetValueRange(30, 40);
    EXPECT_EQ(30, host.slider.GetValue());
    EXPECT_TRUE(host.reports.empty()) << "neither sets a value the dialog hears of";
}

TEST(StripButtons, TheArrowsStepByOneAndStopAtTheEndsWithoutTellingAgain)
{
    ui::Session session;
    Host host;
    host.slider.SetValueRange(0, 3);
    host.slider.SetValue(2);
    // Injected keys go to the window with the focus, so the slider needs it before the first
    // arrow.
    host.slider.SetFocus();
    session.Key(VK_RIGHT);
    session.Key(VK_RIGHT);
    session.Key(VK_RIGHT);
    EXPECT_EQ(3, host.slider.GetValue());
    // Only the first of the three presses moves the value, from 2 to 3; the others meet the end
    // and stay silent.
    ASSERT_EQ(1u, host.reports.size());
    EXPECT_EQ(3L, host.reports[0].second);
    EXPECT_EQ(host.slider.GetSafeHwnd(), ::GetFocus()) << "the arrows stay with the slider";
    for (int i = 0; i < 5; ++i)
        session.Key(VK_LEFT);
    EXPECT_EQ(0, host.slider.GetValue());
    // Five presses to the left make three changes, 2, 1 and 0, which with the one report from
    // before makes four.
    ASSERT_EQ(4u, host.reports.size());
    EXPECT_EQ(2L, host.reports[1].second);
    EXPECT_EQ(0L, host.reports[3].second);
}

TEST(StripButtons, AnEmptyRangeKeepsTheThumbAtTheLeftAndClicksChangeNothing)
{
    ui::Session session;
    Host host;
    const HWND slider = host.slider.GetSafeHwnd();
    const int y = TrackY(host);
    // With both ends equal there is no span to spread over the track, so no position and no arrow
    // can lead to a value other than 5.
    host.slider.SetValueRange(5, 5);
    EXPECT_EQ(5, host.slider.GetValue());
    for (int x : {0, kTrackLeft + 300, kTrackLeft + 1000, kSliderWidth - 1})
        Press(session, slider, POINT{x, y});
    session.Key(VK_RIGHT);
    session.Key(VK_LEFT);
    EXPECT_EQ(5, host.slider.GetValue());
    EXPECT_TRUE(host.reports.empty());
    // The thumb's face, in the highlight colour, stands at the track's left end.
    ui::Image shot = session.Snapshot(slider);
    const DWORD face = Argb(::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(face, shot.Pixel(kTrackLeft - 1, y));
    // No highlight colour further right means that none of the clicks dragged the thumb along.
    EXPECT_EQ(0, shot.Count(face, kTrackLeft + 10, 0, kSliderWidth, shot.height()));
}

TEST(StripButtons, AQuickClickOnTheThumbLeavesTheValue)
{
    ui::Session session;
    Host host;
    const HWND slider = host.slider.GetSafeHwnd();
    const int y = TrackY(host);
    // Ten steps over 1000 pixels put the thumb for value 5 at 500, so the press at 502 lands on
    // the thumb and not on the bare track.
    host.slider.SetValueRange(0, 10);
    host.slider.SetValue(5);
    // The release is already waiting when the press on the thumb (at 500) has waited.
    ::PostMessageW(slider, WM_LBUTTONUP, 0, MAKELPARAM(kTrackLeft + 502, y));
    ::SendMessageW(slider, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kTrackLeft + 502, y));
    session.PumpUntilIdle();
    EXPECT_EQ(5, host.slider.GetValue());
    EXPECT_TRUE(host.reports.empty());
}

TEST(StripButtons, TheThumbsDragConfinesThePointerToTheTrackUntilItEnds)
{
    ui::Session session;
    Host host;
    const HWND slider = host.slider.GetSafeHwnd();
    const int y = TrackY(host);
    host.slider.SetValueRange(0, 100);
    host.slider.SetValue(50);
    RECT screen{};
    ::GetClipCursor(&screen);
    // The button is held while the drag's loop takes the moves one by one; the release ends it.
    session.HeldDrag(slider, POINT{kTrackLeft + 501, y},
                     {POINT{kTrackLeft + 700, y}, POINT{kTrackLeft + 700, y}, POINT{kTrackLeft + 250, y}});
    EXPECT_EQ(25, host.slider.GetValue());
    // Three moves make two reports: at 10 pixels a value, 700 is 70, the repeated 700 is no
    // change, and 250 is 25.
    ASSERT_EQ(2u, host.reports.size()) << "a move to the same place is not a change";
    EXPECT_EQ(70L, host.reports[0].second);
    EXPECT_EQ(25L, host.reports[1].second);
    // GetClipCursor answers in screen coordinates, so the expected rectangle is shifted by the
    // client area's origin.
    POINT origin{0, 0};
    ::ClientToScreen(slider, &origin);
    // A RECT's right and bottom are exclusive, so the pointer keeps the track's 1000 pixels with
    // one to spare at either end, and only two rows of height.
    const RECT track{origin.x + kTrackLeft - 1, origin.y + y - 1, origin.x + kTrackLeft + 1001,
                     origin.y + y + 1};
    for (const RECT& clip : host.clips)
        EXPECT_TRUE(SameRect(clip, track)) << clip.left << "," << clip.top << "," << clip.right;
    RECT after{};
    ::GetClipCursor(&after);
    EXPECT_TRUE(SameRect(after, screen)) << "the pointer is free again";
    // A capture left behind would keep sending mouse input to the slider after the drag.
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(0u, host.slider.GetState() & BST_PUSHED);
}

TEST(StripButtons, TheStripsAndTheSliderPaintTheirParts)
{
    ui::Session session;
    Host host;
    host.light.SetColor(kBase);
    host.light.CheckLightFromPoint(CPoint(125, 10)); // lightness 120
    host.trans.SetColor(0xFF20C060, TRUE);
    host.trans.CheckTrsFromPoint(CPoint(63, 10));
    host.slider.SetValueRange(-100, 100);
    host.slider.SetValue(50);
    session.PumpUntilIdle();

    const std::string dir = std::string(VARNICA_BUILD_DIR) + "/test-output/controls";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(session.Snapshot(host.GetSafeHwnd()).SavePng(dir + "/strips.png"));

    const int height = host.Height(host.light);
    const DWORD marker = Argb(0x84614A);
    {
        ui::Image shot = session.Snapshot(host.light.GetSafeHwnd());
        int h = 0, s = 0, l = 0;
        esColorSet::RGBtoHSV(0x20, 0x60, 0xC0, &h, &s, &l);
        // The lightness gained per pixel of the inner strip. Painting cuts the product down to a
        // whole number: column 60 is 58.06, so 58, and column 247 is 239.03, so 239.
        const double ratio = 240.0 / 248;
        for (int k : {0, 60, 124, 200, 247})
            EXPECT_EQ(Argb(esColorSet::HSVtoRGB(h, s, (int)(k * ratio))), shot.Pixel(1 + k, height / 2 + 3))
                << k;
        EXPECT_EQ(Argb(::GetSysColor(COLOR_WINDOWTEXT)), shot.Pixel(0, 10)) << "the inner frame";
        EXPECT_EQ(0xFFFFFFFFu, shot.Pixel(0, 4)) << "the white cut through the outer frame";
        EXPECT_EQ(Argb(0xBD9E7B), shot.Pixel(0, 1));
        // The way back from lightness to column: 120 / ratio is 124, and the 1-pixel frame makes
        // it 125, the very x that was picked above.
        const int x = 1 + zFtoL(120 / ratio);
        EXPECT_EQ(marker, shot.Pixel(x, 5)) << "the marker's tip";
        // The marker narrows downwards: three rows above the tip it reaches 3 pixels to both
        // sides, while on the tip's own row those pixels are white.
        EXPECT_EQ(marker, shot.Pixel(x - 3, 2));
        EXPECT_EQ(marker, shot.Pixel(x + 3, 2));
        EXPECT_EQ(0xFFFFFFFFu, shot.Pixel(x - 3, 5));
    }
    {
        ui::Image shot = session.Snapshot(host.trans.GetSafeHwnd());
        const DWORD colour = 0xFF20C060;
        EXPECT_TRUE(Near(colour, shot.Pixel(1, 10), 4)) << std::hex << shot.Pixel(1, 10);
        const DWORD clear = shot.Pixel(248, 10);
        // Next to the right edge hardly any colour is left, so the pixel shows the checkerboard
        // itself, which may be either of its two shades there.
        EXPECT_TRUE(Near(clear, 0xFFFFFFFF, 4) || Near(clear, 0xFFDCDCDC, 4)) << std::hex << clear;
        // Half way the colour lies over the checkerboard at about half strength.
        const DWORD middle = shot.Pixel(125, 10);
        EXPECT_FALSE(Near(middle, colour, 30));
        EXPECT_FALSE(Near(middle, 0xFFFFFFFF, 30) || Near(middle, 0xFFDCDCDC, 30));
        const int alpha = (int)host.trans.GetTrsValue();
        // Worked back from the alpha rather than taken as the picked 63, because 255 alpha steps
        // share 248 pixels and the integer division may land on a neighbouring column.
        const int x = 1 + (255 - alpha) * 248 / 255;
        EXPECT_EQ(marker, shot.Pixel(x, 5));
        EXPECT_EQ(Argb(::GetSysColor(COLOR_WINDOWTEXT)), shot.Pixel(0, 12));
    }
    {
        ui::Image shot = session.Snapshot(host.slider.GetSafeHwnd());
        const int y = TrackY(host);
        // Value 50 of -100..100: three quarters along.
        const int x = kTrackLeft + 750;
        // The thumb and the ticks are drawn one pixel left of their track position, hence the - 1
        // in these checks.
        EXPECT_EQ(Argb(::GetSysColor(COLOR_HIGHLIGHT)), shot.Pixel(x - 1, y));
        EXPECT_EQ(Argb(::GetSysColor(COLOR_WINDOWFRAME)), shot.Pixel(x - 1, y - 7)) << "the point";
        EXPECT_EQ(Argb(0x7F7F7F), shot.Pixel(kTrackLeft + 300, y - 1)) << "the track's upper line";
        EXPECT_EQ(Argb(::GetSysColor(COLOR_BTNHIGHLIGHT)), shot.Pixel(kTrackLeft + 300, y));
        const DWORD tick = Argb(::GetSysColor(COLOR_BTNTEXT));
        EXPECT_EQ(tick, shot.Pixel(kTrackLeft - 1, 2)) << "long tick 0";
        EXPECT_EQ(tick, shot.Pixel(kTrackLeft + 500 - 1, 2)) << "long tick 5";
        // A tick falls on every 100th pixel. The short one is present at row 4 but absent at rows
        // 2 and 6, which tells it from the long ones that reach row 2.
        EXPECT_EQ(tick, shot.Pixel(kTrackLeft + 100 - 1, 4)) << "short tick 1";
        EXPECT_NE(tick, shot.Pixel(kTrackLeft + 100 - 1, 2));
        EXPECT_NE(tick, shot.Pixel(kTrackLeft + 100 - 1, 6));
    }
    // Disabled, the strips show the face colour inside.
    host.light.EnableWindow(FALSE);
    // Disabling only asks for a repaint, so it has to be carried out before the picture is taken.
    session.PumpUntilIdle();
    EXPECT_EQ(Argb(::GetSysColor(COLOR_BTNFACE)), session.Snapshot(host.light.GetSafeHwnd()).Pixel(100, 12));
}
