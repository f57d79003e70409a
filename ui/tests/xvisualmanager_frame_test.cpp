// The visual manager's tabs, captions and window frame in the three styles: which tabs paint,
// the tab faces, the window buttons' faces and glyphs, the bar captions, the caption band, the
// document title, the logo without its picture, the frame's border, and a null DC.
#include "ui/tests/vmpaintfixture.h"

#include "document/core/escolorset.h"
#include "platform/testing/uidriver.h"
#include "platform/user/include/winsyscmd.h"
#include "ui/frame/xbtninfo.h"

using vmtest::Argb;
using vmtest::kSentinel;

namespace
{
class Frame : public vmtest::Painter
{
};
} // namespace

TEST_P(Frame, AnInactiveTabThatIsNotHotAndPositionThreePaintNothing)
{
    for (int position : {0, 1, 2, 3})
        for (int rounded : {0, 1})
        {
            Canvas canvas(60, 30);
            vm->OnDrawTab(&canvas.dc, zRect(5, 5, 55, 25), 0, 0, rounded, 0, position);
            EXPECT_EQ(canvas.surface.CountNot(kSentinel, 0), 0) << position << " " << rounded;
        }
    for (int active : {0, 1})
    {
        Canvas canvas(60, 30);
        vm->OnDrawTab(&canvas.dc, zRect(5, 5, 55, 25), active, 1, 1, 0, 3);
        EXPECT_EQ(canvas.surface.CountNot(kSentinel, 0), 0) << active;
    }
}

TEST_P(Frame, TabFacesFollowActiveHotAndRounded)
{
    // Not rounded: the active tab is framed on three sides and filled in the panel colour, the
    // hot one deflated and filled in the hot tab colour.
    Canvas active(60, 30);
    vm->OnDrawTab(&active.dc, zRect(5, 5, 55, 25), 1, 0, 0, 0, 1);
    EXPECT_EQ(active.surface.Pixel(5, 15), Argb(vm->clrTabFrameLight));
    EXPECT_EQ(active.surface.Pixel(30, 5), Argb(vm->clrTabFrameLight));
    EXPECT_EQ(active.surface.Pixel(54, 15), Argb(vm->clrTabFrameDark));
    EXPECT_EQ(active.surface.Pixel(30, 15), Argb(vm->clrPanelBack));
    EXPECT_EQ(active.surface.Pixel(30, 25), Argb(vm->clrPanelBack)); // grown by one at the bottom
    Canvas hot(60, 30);
    vm->OnDrawTab(&hot.dc, zRect(5, 5, 55, 25), 0, 1, 0, 0, 1);
    EXPECT_EQ(hot.surface.Pixel(6, 15), kSentinel);
    EXPECT_EQ(hot.surface.Pixel(30, 15), Argb(vm->clrTabHot));
    EXPECT_EQ(hot.surface.Pixel(30, 23), kSentinel);
    // Rounded: the face colour (the hot one in clrHotBack); style 0 keeps the square look.
    Canvas rounded(60, 80);
    vm->OnDrawTab(&rounded.dc, zRect(5, 5, 55, 75), 1, 0, 1, 0, 1);
    EXPECT_EQ(rounded.surface.Pixel(30, 40), Argb(vm->clrFace));
    if (GetParam() == 0)
        EXPECT_EQ(rounded.surface.Pixel(5, 5), Argb(vm->clrTabFrameLight));
    else
        EXPECT_EQ(rounded.surface.Pixel(5, 5), kSentinel); // the rounded corner
    Canvas roundedHot(60, 30);
    vm->OnDrawTab(&roundedHot.dc, zRect(5, 5, 55, 25), 0, 1, 1, 0, 1);
    EXPECT_EQ(roundedHot.surface.Pixel(30, 15), Argb(vm->clrHotBack));
    // The selection marker of positions 0 and 2 in the accent colour.
    Canvas marker(20, 40);
    vm->OnDrawTab(&marker.dc, zRect(0, 0, 10, 40), 1, 0, 0, 0, 0);
    EXPECT_EQ(marker.surface.Pixel(5, 15), Argb(vm->clrAccent));
    EXPECT_EQ(marker.surface.Pixel(15, 15), kSentinel);
}

TEST_P(Frame, DocumentTabs)
{
    Canvas hot(80, 30);
    vm->OnDrawDocTab(&hot.dc, zRect(10, 5, 60, 25), 0, 1, 0, RGB(9, 9, 9), 1);
    Canvas resting(80, 30);
    vm->OnDrawDocTab(&resting.dc, zRect(10, 5, 60, 25), 0, 0, 0, RGB(9, 9, 9), 1);
    EXPECT_EQ(resting.surface.CountNot(kSentinel, 0), 0);
    if (GetParam() == 0)
    {
        // Through OnDrawTab: the rectangle deflated by 2, 1, 2, 2 in clrTabHot.
        EXPECT_EQ(hot.surface.Pixel(11, 15), kSentinel);
        EXPECT_EQ(hot.surface.Pixel(12, 6), Argb(vm->clrTabHot));
        EXPECT_EQ(hot.surface.Pixel(57, 22), Argb(vm->clrTabHot));
        EXPECT_EQ(hot.surface.Pixel(58, 22), kSentinel);
    }
    else
    {
        EXPECT_EQ(hot.surface.Pixel(30, 15), Argb(vm->clrTabHot));
        EXPECT_EQ(hot.surface.Pixel(63, 24), Argb(vm->clrTabHot)); // the slant reaches past the rectangle
    }
    Canvas active(100, 30);
    vm->OnDrawDocTab(&active.dc, zRect(10, 5, 60, 25), 1, 0, 0, RGB(9, 9, 9), 1);
    EXPECT_EQ(active.surface.Pixel(30, 15), Argb(RGB(9, 9, 9)));
}

// The close button's faces are the caption's HSV values converted by the colour set.
TEST_P(Frame, WindowButtonsFacesAndGlyphs)
{
    EXPECT_EQ((COLORREF)esColorSet::HSVtoRGB(0, 103, 101), RGB(153, 61, 61));
    EXPECT_EQ((COLORREF)esColorSet::HSVtoRGB(0, 172, 137), RGB(223, 67, 67));
    EXPECT_EQ((COLORREF)esColorSet::HSVtoRGB(0, 124, 131), RGB(199, 79, 79));
    ui::Session session;
    CFrameWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"f", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    struct Case
    {
        int state;
        BOOL activeFrame;
        COLORREF face;
    } cases[] = {
        {0x20, TRUE, RGB(153, 61, 61)},
        {0x10, TRUE, RGB(223, 67, 67)},
        {0, TRUE, RGB(199, 79, 79)},
        {0, FALSE, vm->clrTextDisabled},
    };
    for (const Case& c : cases)
    {
        vm->OnNcActive(&window, c.activeFrame);
        Canvas canvas(46, 30);
        vm->OnDrawSystemButton(&window, &canvas.dc, SC_CLOSE, zRect(0, 0, 46, 30), c.state);
        EXPECT_EQ(canvas.surface.Pixel(2, 2), Argb(c.face)) << c.state << " " << c.activeFrame;
        EXPECT_EQ(canvas.surface.Pixel(44, 2), kSentinel); // two pixels off the right
        EXPECT_EQ(canvas.surface.Pixel(22, 15), Argb(vm->clrAccentText)) << c.state; // the X's crossing
    }
    // Minimize without hover: no face, the bar in the text colour.
    Canvas minimize(46, 30);
    vm->OnDrawSystemButton(&window, &minimize.dc, SC_MINIMIZE, zRect(0, 0, 46, 30), 0);
    EXPECT_EQ(minimize.surface.Pixel(2, 2), kSentinel);
    EXPECT_GT(minimize.Count(vm->clrText), 8);
    EXPECT_EQ(minimize.surface.CountNot(kSentinel, 0), minimize.Count(vm->clrText));
    // Maximize hot: the caption hue's face, two windows drawn in the accent text colour.
    Canvas maximize(46, 30);
    vm->OnDrawSystemButton(&window, &maximize.dc, SC_MAXIMIZE, zRect(0, 0, 46, 30), 0x10);
    EXPECT_EQ(maximize.surface.Pixel(2, 2), Argb((COLORREF)esColorSet::HSVtoRGB(vm->GetCaptionHue(), 129, 110)));
    EXPECT_GT(maximize.Count(vm->clrAccentText), 20);
    // Other commands draw no glyph.
    Canvas other(46, 30);
    vm->DrawSysButtonImage(&other.dc, zRect(0, 0, 46, 30), SC_RESTORE + 1, RGB(1, 1, 1));
    EXPECT_EQ(other.surface.CountNot(kSentinel, 0), 0);
    // A frame deletes itself when its window goes: this one lives on the stack.
    ::DestroyWindow(window.Detach());
}

TEST_P(Frame, BarCaptionsCaptionBandsAndTheClientBorder)
{
    Canvas caption(60, 30);
    vm->DrawBarCaption(&caption.dc, zRect(5, 5, 55, 25), nullptr, 0x1000);
    EXPECT_EQ(caption.surface.Pixel(4, 15), Argb(vm->clrBarLine));
    EXPECT_EQ(caption.surface.Pixel(30, 15), Argb(vm->clrBarCaptionBack));
    if (GetParam() == 0)
    {
        EXPECT_EQ(caption.surface.Pixel(30, 4), Argb(vm->clrBarLine));
        EXPECT_EQ(caption.surface.Pixel(55, 15), Argb(vm->clrBarLine));
        EXPECT_EQ(caption.surface.Pixel(30, 23), Argb(vm->clrSeparator));
    }
    else
    {
        EXPECT_EQ(caption.surface.Pixel(56, 15), Argb(vm->clrBarLine)); // bit 0x1000: the right line
        EXPECT_EQ(caption.surface.Pixel(6, 15), kSentinel);              // deflated by 2
        EXPECT_EQ(caption.surface.Pixel(7, 15), Argb(vm->clrBarCaptionBack));
    }
    Canvas band(40, 20);
    vm->OnDrawCaptionBar(&band.dc, zRect(0, 0, 40, 20), 2 | 1);
    EXPECT_EQ(band.surface.Pixel(5, 5), Argb(GetParam() == 2 ? vm->clrBarBack : vm->clrPanelBack));
    EXPECT_EQ(band.surface.Pixel(5, 19), Argb(GetParam() == 2 ? vm->clrBarBack : vm->clrEdge));
    Canvas plain(40, 20);
    vm->OnDrawCaptionBar(&plain.dc, zRect(0, 0, 40, 20), 0);
    EXPECT_EQ(plain.surface.Pixel(5, 19), Argb(vm->get_right_area_color(0)));
    Canvas border(40, 20);
    vm->OnDrawClientAreaBoder(&border.dc, zRect(0, 0, 40, 20));
    EXPECT_EQ(border.Count(vm->clrEdge), 800);
}

TEST_P(Frame, ATitleWithNoWidthLeftAndALogoWithoutItsPictureDrawNothing)
{
    CString title(u"Document title");
    Canvas narrow(40, 20);
    vm->DrawDocTitle(&narrow.dc, title, zRect(0, 0, 20, 20), 0);
    EXPECT_EQ(narrow.surface.CountNot(kSentinel, 0), 0);
    Canvas wide(200, 24);
    vm->DrawDocTitle(&wide.dc, title, zRect(0, 0, 200, 24), 1);
    EXPECT_GT(wide.surface.CountNot(kSentinel, 0), 0);
    EXPECT_EQ(wide.surface.Count(kSentinel, 0, 0, 10, 24), 240); // 10 pixels kept free
    // Command 9999 without a picture, 9998 naming one: nothing at all.
    xBtnInfoList::CleanUp();
    Canvas logo(100, 40);
    vm->OnDrawAppLog(&logo.dc, zRect(0, 0, 100, 40));
    auto* first = new xBtnInfo(9999, 0);
    first->SetImageID(-1, TRUE);
    xBtnInfoList::AddInfo(first);
    auto* second = new xBtnInfo(9998, 0);
    second->SetImageID(0, TRUE);
    xBtnInfoList::AddInfo(second);
    vm->OnDrawAppLog(&logo.dc, zRect(0, 0, 100, 40));
    EXPECT_EQ(logo.surface.CountNot(kSentinel, 0), 0);
    xBtnInfoList::CleanUp();
}

TEST_P(Frame, TheWindowBorderTakesTheActiveOrInactiveColour)
{
    ui::Session session;
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, u"bordered", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 220, 170)));
    for (BOOL active : {TRUE, FALSE})
    {
        vm->OnNcActive(frame, active);
        session.PumpUntilIdle();
        vm->OnDrawWindowBoder(frame);
        const ui::Image shot = session.SurfaceSnapshot(frame->GetSafeHwnd());
        ASSERT_TRUE(shot.valid());
        EXPECT_EQ(shot.Pixel(0, 60), Argb(active ? vm->clrWindowBorderActive : vm->clrWindowBorderInactive)) << active;
        EXPECT_EQ(shot.Pixel(shot.width() - 1, shot.height() - 1),
                  Argb(active ? vm->clrWindowBorderActive : vm->clrWindowBorderInactive));
    }
    frame->DestroyWindow();
}

TEST_P(Frame, ANullDcPaintsNothingAndNeverCrashes)
{
    CString title(u"t");
    const zRect r(0, 0, 60, 30);
    vm->OnDrawTab(nullptr, r, 1, 1, 1, 0, 1);
    vm->OnDrawDocTab(nullptr, r, 1, 1, 0, 0, 1);
    vm->DrawBarCaption(nullptr, r, nullptr, 0x1000);
    vm->OnDrawCaptionBar(nullptr, r, 3);
    vm->OnDrawClientAreaBoder(nullptr, r);
    vm->DrawDocTitle(nullptr, title, zRect(0, 0, 200, 30), 0);
    vm->OnDrawAppLog(nullptr, r);
    vm->OnDrawSystemButton(nullptr, nullptr, SC_CLOSE, r, 0x10);
    vm->DrawSysButtonImage(nullptr, r, SC_CLOSE, 0);
    vm->OnDrawWindowBoder(nullptr);
    CDC empty;
    vm->OnDrawTab(&empty, r, 1, 1, 1, 0, 1);
    vm->OnDrawSystemButton(nullptr, &empty, SC_CLOSE, r, 0x10);
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Styles, Frame, ::testing::Values(0, 1, 2));
