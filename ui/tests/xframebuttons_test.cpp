// The frame's special buttons: the window buttons' sizes and what their clicks do to the window
// (through the input road, as a user's clicks), the back button's size, and the text box's fixed
// width and text.
#include <gtest/gtest.h>
#include <vector>
#include "platform/testing/uidriver.h"
#include "platform/user/include/winsyscmd.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xcaptionbar.h"
#include "ui/frame/xframebuttons.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/tests/captionband.h"
#include "ui/tests/uifixture.h"

namespace
{
// Every test here starts from a description list holding the same five ids. SC_MINIMIZE,
// SC_MAXIMIZE and SC_CLOSE stand for the window buttons, while 700 and 701 are ordinary commands
// that show what a button does when its id is none of those. The list is reached through static
// calls, so it outlives a single test and has to be emptied on both sides.
class FrameButtons : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        // The casts give the braced list one element type; a range-for cannot deduce it from a mix
        // of signed and unsigned constants.
        for (UINT id : {(UINT)SC_MINIMIZE, (UINT)SC_MAXIMIZE, (UINT)SC_CLOSE, 700u, 701u})
            xBtnInfoList::AddInfo(new xBtnInfo(id, 1));
    }
    void TearDown() override { xBtnInfoList::CleanUp(); }
};
} // namespace

TEST_F(FrameButtons, WindowButtonsMeasureTwentyHighAndCloseIsWider)
{
    // Each row: the command, then the width the button measures.
    const struct
    {
        UINT id;
        LONG cx;
    } cases[] = {{SC_CLOSE, 47}, {SC_MINIMIZE, 26}, {SC_MAXIMIZE, 26}, {700, 26}};
    for (const auto& c : cases)
    {
        // The frame is null because measuring needs no window; the width follows from the id in
        // the description alone.
        xSystemButton button(nullptr, xBtnInfoList::Find(c.id), 0);
        const zSize size = button.CalcButtonSize(panel_normal);
        EXPECT_EQ(size.cx, c.cx) << c.id;
        EXPECT_EQ(size.cy, 20) << c.id;
        EXPECT_EQ(button.GetContentSize().cx, c.cx) << "both sizes, " << c.id;
        EXPECT_EQ(button.CalcButtonSize(panel_compact).cy, 20) << c.id;
        EXPECT_EQ(button.IsCloseButton(), c.id == SC_CLOSE) << c.id;
    }
    // The close test must cope with a button that has no description to read an id from.
    EXPECT_FALSE(xSystemButton(nullptr).IsCloseButton()) << "a button without a description";
}

TEST_F(FrameButtons, TheBackButtonIsThirtyFourSquareInEveryMode)
{
    xReturnButton back(xBtnInfoList::Find(700), 0);
    for (panel_mode mode : {panel_normal, panel_compact})
    {
        const zSize size = back.CalcButtonSize(mode);
        EXPECT_EQ(size.cx, 34);
        EXPECT_EQ(size.cy, 34);
        EXPECT_EQ(back.GetContentSize().cx, 34);
    }
    EXPECT_EQ(back.OnUpdateCmdUI(nullptr), 0u) << "never routed";
}

TEST_F(FrameButtons, ATextBoxKeepsItsFixedWidthWhateverWidthItsPanelGives)
{
    // The description makes the difference: with one the box is 60 wide and starts with "0",
    // without one it is 50 wide and starts empty.
    xPanelButton described(xBtnInfoList::Find(700), 0);
    xPanelButton plain;
    // Each row: the button, its fixed width and the text it starts with.
    const struct
    {
        xPanelButton* button;
        LONG width;
        const WCHAR* text;
    } cases[] = {{&described, 60, u"0"}, {&plain, 50, u""}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.button->CalcButtonSize(panel_normal).cx, c.width);
        EXPECT_EQ(c.button->GetPanelText(), c.text);
        // The last two arguments are a width and a height, not a right and bottom edge: read as an
        // edge, 30 would give a height of 30 - 5 = 25, and the check below wants 30.
        c.button->SetRect(10, 5, 200, 30);
        EXPECT_EQ(c.button->GetSize().cx, c.width) << "the panel's width is not taken";
        EXPECT_EQ(c.button->GetSize().cy, 30) << "the height is";
        EXPECT_EQ(c.button->GetContentSize().cx, c.width);
        // The first call offered more than the fixed width, this one offers less (7), so neither
        // stretching nor shrinking gets through.
        c.button->SetButtonSize(7, 22);
        EXPECT_EQ(c.button->GetSize().cx, c.width);
        EXPECT_EQ(c.button->GetSize().cy, 22);
    }
}

TEST_F(FrameButtons, ATextBoxAnswersFalseForTheTextItAlreadyShows)
{
    // SetText answers whether the text changed, so each expectation depends on the text the line
    // before it left; the calls cannot be reordered.
    xPanelButton box(xBtnInfoList::Find(700), 0);
    EXPECT_FALSE(box.SetText(u"0")) << "the text it starts with";
    EXPECT_TRUE(box.SetText(u"12"));
    EXPECT_EQ(box.GetPanelText(), u"12");
    EXPECT_FALSE(box.SetText(u"12"));
    EXPECT_TRUE(box.SetText(nullptr)) << "null empties it";
    EXPECT_FALSE(box.SetText(u""));
}

TEST_F(FrameButtons, AnImageOnlyButtonIsTenWide)
{
    xWideButton wide(xBtnInfoList::Find(700));
    EXPECT_EQ(wide.CalcButtonSize(panel_normal).cx, 10);
    EXPECT_TRUE(wide.isKindOf(xToolbarButton::ID()));
    EXPECT_STREQ((const char*)wide.className(), (const char*)xToolbarButton::ID());
}

// ---------------------------------------------------------------- clicks on a frame's caption

namespace
{
class ButtonsFrame : public uitest::TestFrame
{
public:
    ButtonsFrame() : TestFrame(CRect(40, 40, 640, 440)) {}
};
using ButtonsApp = uitest::TestApp;

// A caption band with the three window buttons across the top of a frame.
class WindowButtons : public FrameButtons
{
protected:
    // The descriptions come first because the buttons added to the caption bar are looked up by
    // command. A failed ASSERT here skips the test body, yet TearDown still runs.
    void SetUp() override
    {
        FrameButtons::SetUp();
        ASSERT_TRUE(frame.Open());
        app.m_pMainWnd = &frame;
        ASSERT_TRUE(band.Create(&frame));
        bar = new xCaptionBar;
        band.AddTail(bar);
        bar->AddTitleAndStystemButtons();
        Layout();
    }
    // The window and its buttons go before the descriptions they were built from.
    void TearDown() override
    {
        uitest::CloseBandAndFrame(frame, app, band, session);
        FrameButtons::TearDown();
    }
    void Layout() { uitest::LayOutBand(frame, band, session); }
    // Finds the first system button panel among the bar's panels, or null if there is none. Centre
    // and Click use the result unchecked, so they need the bar set up.
    xSysButtonPanel* Buttons() const
    {
        for (xBaseControlPanel* p = bar->GetHead(); p; p = p->GetNext())
            if (p->isKindOf(xSysButtonPanel::ID())) return static_cast<xSysButtonPanel*>(p);
        return nullptr;
    }
    // The point is in client coordinates of the band's panel window, which is why callers convert
    // it with that window. A button from 100 to 126 gives x = 113.
    POINT Centre(UINT id) const
    {
        xToolbarButton* b = Buttons()->FindButton(id);
        const zRect r = b ? b->GetButtonRect() : zRect();
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(UINT id)
    {
        const POINT at = Centre(id);
        HWND wnd = band.GetPanelWnd()->GetSafeHwnd();
        session.Advance(200);
        session.MoveTo(wnd, at);
        session.MoveTo(wnd, at);
        // The press and the release arrive together, as a quick click's do.
        POINT screen = at;
        ::ClientToScreen(wnd, &screen);
        // Injected input takes screen coordinates, hence the conversion above. Both events are
        // queued before the pump runs, so the release is already waiting when the press is
        // handled.
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        session.PumpUntilIdle();
    }

    // Members are destroyed in reverse order: the band before the frame, the frame before the
    // application and the session, and the folders last.
    uitest::UserFolders folders;
    ui::Session session;
    ButtonsApp app;
    ButtonsFrame frame;
    xCaptionDockBar band;
    xCaptionBar* bar = nullptr;
};
} // namespace

TEST_F(WindowButtons, TheButtonsStandAtTheRightEndOfTheCaptionInOrder)
{
    ASSERT_TRUE(Buttons());
    const zRect caption = bar->GetRect();
    const zRect close = Buttons()->FindButton(SC_CLOSE)->GetButtonRect();
    const zRect maximise = Buttons()->FindButton(SC_MAXIMIZE)->GetButtonRect();
    const zRect minimise = Buttons()->FindButton(SC_MINIMIZE)->GetButtonRect();
    // Neighbours must touch without a gap. If the caption ended at 600 and the measured widths 47,
    // 26 and 26 were used, close would start at 553, maximise at 527 and minimise at 501.
    EXPECT_EQ(close.right, caption.right);
    EXPECT_EQ(maximise.right, close.left);
    EXPECT_EQ(minimise.right, maximise.left);
    EXPECT_EQ(close.top, caption.top);
}

TEST_F(WindowButtons, MaximiseTogglesTheWindowAndMinimiseIconifiesIt)
{
    ui::Spy spy(frame.GetSafeHwnd());
    Click(SC_MAXIMIZE);
    EXPECT_TRUE(frame.GetStyle() & WS_MAXIMIZE) << "maximised";
    // Maximising changes the frame's width and so moves the buttons; without a new layout the next
    // click would aim at the old place.
    Layout();
    Click(SC_MAXIMIZE);
    EXPECT_FALSE(frame.GetStyle() & WS_MAXIMIZE) << "restored";
    Layout();
    Click(SC_MINIMIZE);
    EXPECT_TRUE(::IsIconic(frame.GetSafeHwnd())) << "iconified";
    // The spy was set before the first click, so this covers all three buttons: they act on the
    // window itself instead of sending a command.
    EXPECT_TRUE(spy.Filtered({WM_COMMAND}).empty()) << "a window button posts no command";
}

TEST_F(WindowButtons, CloseAsksTheWindowToCloseAndOtherCommandsDoNothing)
{
    // A window button of another command, in the panel of the three.
    auto* other = new xSystemButton(&frame, xBtnInfoList::Find(701), 0);
    Buttons()->AddTail(other);
    Layout();
    // A button without width could not be hit, and the silence checked below would then prove
    // nothing.
    ASSERT_GT(other->GetButtonRect().Width(), 0);
    {
        // Posted, not yet handled: what the click left in the queue.
        const POINT at = Centre(701);
        HWND wnd = band.GetPanelWnd()->GetSafeHwnd();
        session.MoveTo(wnd, at);
        session.MoveTo(wnd, at);
        // The click is spelled out instead of calling Click, so that the spy starts after the
        // mouse moves and sees just the press and release.
        ui::Spy spy(frame.GetSafeHwnd());
        POINT screen = at;
        ::ClientToScreen(wnd, &screen);
        PlatformInjectMouse(WM_LBUTTONDOWN, screen, 0);
        PlatformInjectMouse(WM_LBUTTONUP, screen, 0);
        session.PumpUntilIdle();
        EXPECT_TRUE(spy.Filtered({WM_CLOSE, WM_COMMAND, WM_SYSCOMMAND}).empty()) << "another id posts nothing";
        EXPECT_FALSE(frame.GetStyle() & WS_MAXIMIZE);
        EXPECT_FALSE(::IsIconic(frame.GetSafeHwnd()));
    }
    // A fresh spy, so the count of one WM_CLOSE belongs to this click alone.
    ui::Spy spy(frame.GetSafeHwnd());
    Click(SC_CLOSE);
    EXPECT_EQ(spy.Filtered({WM_CLOSE}).size(), 1u) << "close posts WM_CLOSE";
    EXPECT_TRUE(spy.Filtered({WM_COMMAND}).empty());
}
