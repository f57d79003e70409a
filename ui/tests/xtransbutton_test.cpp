// The transparency field: percentage and alpha both ways, what it shows for a value, what
// typing does (digits only, three at most, the largest percentage, the report to the dialog),
// the text put right when the focus leaves, the link with a colour button, and the drop-down
// scale: where it opens, what a drag on it sets, what it draws, and when it closes.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <utility>
#include <vector>

#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtransbutton.h"

namespace
{
constexpr UINT kTemplate = 931;
constexpr int kField = 100;
constexpr int kButton = 101;
constexpr int kOther = 102;
constexpr int kFar = 103; // beside where the scale opens
constexpr UINT kNotify = 55;
#include "ui/tests/xtransbutton_test.dlg.h"

class Host : public xDialog
{
public:
    Host() : xDialog(kTemplate, nullptr)
    {
        static const PlatformResource kResources[] = {{RT_DIALOG, MAKEINTRESOURCEW(kTemplate), &kDialog, sizeof kDialog}};
        PlatformRegisterResources(nullptr, kResources, 1);
        Create(kTemplate);
        field.SubclassDlgItem(kField, this);
        button.SubclassDlgItem(kButton, this);
        field.SetID(kNotify);
        ShowWindow(SW_SHOW);
    }
    ~Host() override
    {
        if (m_hWnd) DestroyWindow();
    }
    BOOL OnChangeNotify(UINT id, long value) override
    {
        reports.push_back({id, value});
        return TRUE;
    }
    std::u16string Text()
    {
        WCHAR buffer[32] = {};
        ::GetWindowTextW(field.GetSafeHwnd(), buffer, 32);
        return buffer;
    }
    xTransButton field;
    xColorButton button;
    std::vector<std::pair<UINT, long>> reports;
};
} // namespace

TEST(TransButton, PercentageAndAlphaConvertBothWaysRoundingHalfUp)
{
    // Each pair holds both ways: 50 % is 127.5, taken up to 128; 99 % leaves 2.55, taken to 3.
    const std::pair<int, int> pairs[] = {{255, 0}, {128, 50}, {161, 37}, {3, 99}, {0, 100}};
    for (auto [alpha, percent] : pairs)
    {
        EXPECT_EQ(percent, xTransButton::PercentFromAlpha(alpha)) << alpha;
        EXPECT_EQ(alpha, xTransButton::AlphaFromPercent(percent)) << percent;
    }
    EXPECT_EQ(0, xTransButton::PercentFromAlpha(300));
    EXPECT_EQ(0, xTransButton::AlphaFromPercent(150));
}

TEST(TransButton, TheFieldShowsAValueOrNothing)
{
    ui::Session session;
    Host host;
    host.field.SetValue(128, FALSE);
    EXPECT_EQ(u"50 %", host.Text());
    EXPECT_EQ(128, host.field.GetValue());
    host.field.SetValue(-1, FALSE); // the objects differ
    EXPECT_EQ(u"", host.Text());
    EXPECT_TRUE(host.field.IsWindowEnabled());
    host.field.SetValue(0, FALSE); // fully clear is not offered
    EXPECT_EQ(u"", host.Text());
    EXPECT_FALSE(host.field.IsWindowEnabled());
    EXPECT_TRUE(host.reports.empty());

    host.field.EnableWindow(TRUE);
    host.field.SetHundredMode();
    host.field.SetValue(0, TRUE);
    EXPECT_EQ(u"100 %", host.Text());
    ASSERT_EQ(1u, host.reports.size());
    EXPECT_EQ(kNotify, host.reports[0].first);
    EXPECT_EQ(0, host.reports[0].second);
}

TEST(TransButton, TypingTakesDigitsUpToTheLargestPercentage)
{
    ui::Session session;
    Host host;
    host.field.SetValue(255, FALSE);
    session.Edit(kField).Type(u"3x7");
    EXPECT_EQ(u"37 %", host.Text());
    EXPECT_EQ(161, host.field.GetValue());
    // Each digit that changed the value was reported: 3 % then 37 %.
    ASSERT_EQ(2u, host.reports.size());
    EXPECT_EQ(247, host.reports[0].second);
    EXPECT_EQ(161, host.reports[1].second);

    // A third digit passes 99 %: the value stops at 99; a fourth is refused.
    session.Type(u"5");
    EXPECT_EQ(u"375 %", host.Text());
    EXPECT_EQ(3, host.field.GetValue());
    session.Type(u"1");
    EXPECT_EQ(u"375 %", host.Text());
    // Leaving the field puts the text of the value back.
    session.Key(VK_TAB);
    EXPECT_EQ(u"99 %", host.Text());
    EXPECT_EQ(3, host.field.GetValue());
}

// A leading zero counts for nothing: "012" then "4" shows "124 %", and a digit after a
// three-digit number is ignored.
TEST(TransButton, ALeadingZeroLeavesRoomForThreeDigits)
{
    ui::Session session;
    Host host;
    host.field.SetValue(255, FALSE);
    session.Edit(kField).Type(u"012");
    session.Type(u"4");
    EXPECT_EQ(u"124 %", host.Text());
    session.Type(u"5");
    EXPECT_EQ(u"124 %", host.Text());
}

TEST(TransButton, ALinkedColourButtonShowsAndCarriesTheAlpha)
{
    ui::Session session;
    Host host;
    host.field.SetColorButton(&host.button);
    EXPECT_EQ(&host.field, host.button.GetTransButton());
    host.button.InitColor(0x80FF0000);
    EXPECT_EQ(u"50 %", host.Text());
    session.Edit(kField).Type(u"20");
    EXPECT_EQ(204, host.field.GetValue());
    EXPECT_EQ(0xCCFF0000u, host.button.GetColor());
}

// ---------------------------------------------------------------- the drop-down scale

namespace
{
// A point over the field's drop button, in its client coordinates.
POINT DropButton(HWND field)
{
    RECT r;
    ::GetClientRect(field, &r);
    return POINT{r.right + wqGetComboBoxWidth() / 2, (r.top + r.bottom) / 2};
}

// The x of a percentage on the open scale, in the popup's client coordinates.
int ScaleX(int percent)
{
    return zPixel(10) + zPixel(percent);
}

xWndPopupTrans* OpenScale(ui::Session& session, Host& host)
{
    session.Click(host.field.GetSafeHwnd(), DropButton(host.field.GetSafeHwnd()));
    return host.field.GetPopup();
}

// The dialog away from the screen's edges, the field at the alpha, its scale opened.
xWndPopupTrans* OpenScaleAt(ui::Session& session, Host& host, int alpha)
{
    host.SetWindowPos(nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    host.field.SetValue(alpha, FALSE);
    return OpenScale(session, host);
}
} // namespace

TEST(TransButton, TheDropButtonOpensTheScaleBelowTheFieldWithTheFocus)
{
    ui::Session session;
    Host host;
    xWndPopupTrans* popup = OpenScaleAt(session, host, 128);
    ASSERT_NE(popup, nullptr);
    CRect field, window, client;
    host.field.GetWindowRect(&field);
    popup->GetWindowRect(&window);
    popup->GetClientRect(&client);
    EXPECT_EQ(field.left, window.left);
    EXPECT_EQ(field.bottom, window.top);
    EXPECT_EQ(xWndPopupTrans::Width(), client.Width());
    EXPECT_EQ(xWndPopupTrans::Height(), client.Height());
    EXPECT_EQ(xWndPopupTrans::Width() + 4, window.Width()) << "the shadow strips come outside the body";
    EXPECT_TRUE(popup->IsWindowVisible());
    EXPECT_EQ(popup->GetSafeHwnd(), ::GetFocus());
    EXPECT_EQ(128, popup->GetValue());
    EXPECT_TRUE(host.field.GetButtonState() & xTransButton::kStatePressed);
    // The whole text is selected, ready for typing once the scale is gone.
    int start = -1, end = -1;
    host.field.GetSel(start, end);
    EXPECT_EQ(0, start);
    EXPECT_EQ(4, end);
    EXPECT_TRUE(host.reports.empty()) << "opening changes nothing";
}

TEST(TransButton, ADragOnTheScaleSetsTheValueWhenTheButtonIsReleased)
{
    ui::Session session;
    Host host;
    xWndPopupTrans* popup = OpenScaleAt(session, host, 255);
    ASSERT_NE(popup, nullptr);
    const int y = xWndPopupTrans::Height() / 2;
    session.Drag(popup->GetSafeHwnd(), POINT{ScaleX(20), y}, POINT{ScaleX(40), y});
    ASSERT_EQ(popup, host.field.GetPopup()) << "the drag closed the scale";
    EXPECT_EQ(153, host.field.GetValue()); // 40 %
    EXPECT_EQ(u"40 %", host.Text());
    ASSERT_EQ(1u, host.reports.size()) << "only the release reports";
    EXPECT_EQ(std::make_pair(kNotify, 153L), host.reports[0]);
    EXPECT_FALSE(popup->IsTracking());
    EXPECT_NE(::GetCapture(), popup->GetSafeHwnd());

    // Beyond the ends but inside the popup: 0 % and the largest percentage.
    session.Drag(popup->GetSafeHwnd(), POINT{ScaleX(30), y}, POINT{2, y});
    EXPECT_EQ(255, host.field.GetValue());
    EXPECT_EQ(u"0 %", host.Text());
    session.Drag(popup->GetSafeHwnd(), POINT{ScaleX(30), y}, POINT{xWndPopupTrans::Width() - 2, y});
    EXPECT_EQ(3, host.field.GetValue());
    EXPECT_EQ(u"99 %", host.Text());

    // Points outside leave the value where the last one inside put it; the release still sets it.
    host.reports.clear();
    const int outside = xWndPopupTrans::Width() + 60;
    session.Drag(popup->GetSafeHwnd(), POINT{ScaleX(30), y}, POINT{outside, y}, 2);
    // The steps: 30 %, then halfway, outside the scale's end but inside the popup: 99 %.
    const int halfway = (ScaleX(30) + outside) / 2;
    const int expected = halfway < xWndPopupTrans::Width() ? 3 : xTransButton::AlphaFromPercent(30);
    EXPECT_EQ(expected, host.field.GetValue());
    ASSERT_EQ(1u, host.reports.size());
}

TEST(TransButton, TheScaleDrawsTheValueOverThePreviewAndCastsAShadow)
{
    ui::Session session;
    Host host;
    xWndPopupTrans* popup = OpenScaleAt(session, host, 128); // 50 %
    ASSERT_NE(popup, nullptr);
    ui::Image shot = session.SurfaceSnapshot(popup->GetSafeHwnd());
    shot.SavePng(testsupport::OutputDir() + "/trans-scale.png");
    const int w = xWndPopupTrans::Width(), h = xWndPopupTrans::Height();
    const int bandBottom = h - zPixel(100);
    auto rgb = [&](int x, int y) { return shot.Pixel(x, y) & 0xFFFFFF; };
    // The bracket's baseline, the 50 % tick standing taller than the 40 % one.
    EXPECT_EQ(0u, rgb(ScaleX(25), bandBottom));
    EXPECT_EQ(0u, rgb(ScaleX(50), bandBottom - zPixel(4)));
    EXPECT_NE(0u, rgb(ScaleX(40), bandBottom - zPixel(4)));
    // The mark under 50 %.
    EXPECT_EQ(0u, rgb(ScaleX(50), bandBottom + zPixel(3)));
    EXPECT_NE(0u, rgb(ScaleX(20), bandBottom + zPixel(3)));
    // The preview: black at half opacity over the checkerboard, so grey of two shades.
    const int sampleLeft = zPixel(21) + 1, sampleTop = h - zPixel(100) + zPixel(11) + 1;
    int greys = 0, darker = 0;
    for (int y = sampleTop + 2; y < sampleTop + zPixel(16); ++y)
        for (int x = sampleLeft + 2; x < sampleLeft + zPixel(16); ++x)
        {
            const int g = (int)(shot.Pixel(x, y) & 0xFF);
            if (g > 90 && g < 140) ++greys;
            if (g > 90 && g < 120) ++darker;
        }
    EXPECT_GT(greys, zPixel(12) * zPixel(12)) << "the preview is not the colour at 50 %";
    EXPECT_GT(darker, 8) << "no checkerboard shows through";
    // The shadow strips are darker than the body's white window colour is bright.
    EXPECT_LT((int)(shot.Pixel(w + 1, h / 2) & 0xFF) + 0, 250);
    EXPECT_EQ(0xFFu, (shot.Pixel(w + 1, h / 2) >> 24) & 0xFFu);
}

TEST(TransButton, TheScaleClosesWhenTheFocusLeavesAndTheClosingClickDoesNotReopenIt)
{
    ui::Session session;
    Host host;
    ASSERT_NE(OpenScaleAt(session, host, 128), nullptr);
    HWND other = ::GetDlgItem(host.GetSafeHwnd(), kFar);
    CRect scale, far;
    host.field.GetPopup()->GetWindowRect(&scale);
    ::GetWindowRect(other, &far);
    ASSERT_GT(far.left, scale.right) << "the scale covers the other field";
    session.Click(other, POINT{4, 4});
    EXPECT_EQ(nullptr, host.field.GetPopup()) << "the scale stayed open after a click elsewhere";

    session.Advance(1000);
    ASSERT_NE(OpenScale(session, host), nullptr);
    // A press on the drop button closes the scale and does not open it again at once...
    session.Click(host.field.GetSafeHwnd(), DropButton(host.field.GetSafeHwnd()));
    EXPECT_EQ(nullptr, host.field.GetPopup());
    // ... but a press later does.
    session.Advance(400);
    EXPECT_NE(OpenScale(session, host), nullptr);
    host.field.CloseTrsWindow();
    EXPECT_EQ(nullptr, host.field.GetPopup());
    EXPECT_EQ(host.field.GetSafeHwnd(), ::GetFocus());
    // Closed while the button looked pressed, the field holds the mouse until a move puts the
    // look right, and then lets it go, so that the next click elsewhere is not swallowed.
    EXPECT_EQ(host.field.GetSafeHwnd(), ::GetCapture());
    session.MoveTo(host.field.GetSafeHwnd(), POINT{2, 2});
    EXPECT_EQ(0u, host.field.GetButtonState() & (xTransButton::kStatePressed | xTransButton::kStateHot));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_TRUE(host.reports.empty()) << "closing without a drag changes nothing";
}

TEST(TransButton, TheScaleOpensAboveNearTheWorkAreasBottomAndNeverLeftOfTheScreen)
{
    ui::Session session;
    Host host;
    RECT area{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    CRect dialog;
    host.GetWindowRect(&dialog);
    host.SetWindowPos(nullptr, -dialog.Width() / 2, area.bottom - dialog.Height(), 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect field;
    host.field.GetWindowRect(&field);
    ASSERT_LE(field.left, 0);
    xWndPopupTrans* popup = OpenScale(session, host);
    ASSERT_NE(popup, nullptr);
    CRect window;
    popup->GetWindowRect(&window);
    EXPECT_EQ(field.top - xWndPopupTrans::Height(), window.top);
    EXPECT_EQ(1, window.left);
    host.field.CloseTrsWindow();

    // Near the right edge it keeps inside the work area.
    host.SetWindowPos(nullptr, area.right - 40 - field.left + dialog.left + dialog.Width() / 2, 200, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER);
    session.Advance(400);
    popup = OpenScale(session, host);
    ASSERT_NE(popup, nullptr);
    popup->GetWindowRect(&window);
    EXPECT_EQ(area.right - xWndPopupTrans::Width() - 1, window.left);
}

TEST(TransButton, WithoutAColourButtonThePreviewIsBlackAndTheLinkedButtonDrawsItsOwnColour)
{
    ui::Session session;
    Host host;
    testsupport::DibSurface surface(20, 10);
    surface.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(surface.dc());
    host.field.DrawColor(&dc, 128, zRect(0, 0, 10, 10));
    host.field.SetColorButton(&host.button);
    host.button.InitColor(0xFFFF0000);
    host.field.DrawColor(&dc, 255, zRect(10, 0, 20, 10));
    dc.Detach();
    EXPECT_TRUE(testsupport::NearColor(surface.Pixel(5, 5), 0xFF7F7F7F, 2));
    EXPECT_EQ(0xFFFF0000u, surface.Pixel(15, 5));
}

// The placement on monitors of any position: below or above the field, and inside the work
// area of the field's monitor at both sides, a screen to the left of the main one included.
TEST(TransButton, TheScaleStaysInsideTheWorkAreaOfTheFieldsMonitor)
{
    const int w = 120, h = 80;
    const RECT main{0, 0, 1920, 1040}, left{-1280, 0, 0, 1024};
    const struct
    {
        RECT field, area;
        LONG x, y;
    } table[] = {
        {{100, 100, 200, 120}, main, 100, 120},     // below, at the field's left
        {{100, 1000, 200, 1020}, main, 100, 920},   // above near the bottom
        {{-5, 100, 95, 120}, main, 1, 120},         // left of the screen
        {{1850, 100, 1950, 120}, main, 1920 - w - 1, 120},
        {{-600, 100, -500, 120}, left, -600, 120},  // on the left monitor: kept there
        {{-1300, 100, -1200, 120}, left, -1279, 120},
        {{-60, 950, 40, 970}, left, -w - 1, 950 - h}, // the left monitor's right edge
    };
    int row = 0;
    for (const auto& c : table)
    {
        const POINT p = xWndPopupTrans::PlaceNear(c.field, c.area, w, h);
        EXPECT_EQ(p.x, c.x) << row;
        EXPECT_EQ(p.y, c.y) << row;
        EXPECT_GE(p.x, c.area.left) << row;
        EXPECT_LE(p.x + w, c.area.right) << row;
        ++row;
    }
}
