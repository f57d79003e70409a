// The tune button: its size, the slider's drag with one sent command per new value, the reset
// click, the value box's texts and pixels, quiet SetValue, and the press loop of a toolbar.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwinapp.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xmdiframewnd.h"
#include "ui/frame/xpanelwnd.h"
#include "ui/frame/xtoolbarpanel.h"
#include "ui/frame/xtunebutton.h"
#include "ui/tests/paneldoubles.h"
#include "ui/tests/uifixture.h"

namespace
{
// What the command handler saw: the command and the value the button held while it ran.
struct Sent
{
    UINT id;
    int value;
    int gesture;
    bool operator==(const Sent&) const = default;
};

// The owner: its handler reads the value from the button being pressed, as the application's
// handlers do, or from the test's button when no press is going on.
class Owner : public xMDIFrameWnd
{
public:
    BOOL Open()
    {
        return CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300),
                        nullptr, 0);
    }
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (lParam != 0) return xMDIFrameWnd::OnCommand(wParam, lParam);
        auto* tune = dynamic_cast<xToolbarTuneButton*>(xToolbarButton::GetActiveButton());
        if (!tune) tune = button;
        sent.push_back(Sent{LOWORD(wParam), tune ? tune->GetValue() : -999, xToolbarTuneButton::GetNumberOfMoveing()});
        if (next) next(sent.back().value);
        return TRUE;
    }
    std::vector<Sent> sent;
    std::function<void(int)> next; // what the handler does after recording
    xToolbarTuneButton* button = nullptr;
};

class App : public xWinApp
{
};

DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Command 100 has a caption; command 0 is a description without a command.
class TuneButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        globalData.UpdateFonts();
        xBtnInfoList::CleanUp();
        auto* info = new xBtnInfo(100, 100);
        info->m_tip = u"Brightness";
        xBtnInfoList::AddInfo(info);
        ASSERT_TRUE(owner.Open());
        app.m_pMainWnd = &owner;
        ASSERT_TRUE(site.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), nullptr, WS_CHILD | WS_VISIBLE,
                                  CRect(0, 0, 300, 60), &owner, 1));
        panel.SetMargin(0, 0);
        panel.SetDockSite(&site);
        panel.SetOwner(&owner);
        session.PumpUntilIdle();
    }
    void TearDown() override
    {
        xBaseControlPanel::m_hit_manager.Forget(&panel);
        panel.RemoveAllButtons();
        app.m_pMainWnd = nullptr;
        site.DestroyWindow();
        owner.DestroyWindow();
        xBtnInfoList::CleanUp();
        CWnd::DeleteTempMap();
    }

    // A tune button of command 100 placed at (0, 0) in its measured size.
    xToolbarTuneButton* Add(DWORD style)
    {
        xToolbarTuneButton* b = panel.AddTuneButton(100, style);
        const zSize size = b->CalcButtonSize(panel_normal);
        b->SetRect(0, 0, size.cx, size.cy);
        owner.button = b;
        return b;
    }
    // The slider's centre for a button at (0, 0): right edge less 10, the value box and half
    // the slider.
    static int Centre(const xToolbarTuneButton* b)
    {
        const int right = b->GetButtonRect().right - zPixel(10) - zPixel(22);
        return (right - (100 + zPixel(6)) + right) / 2;
    }

    uitest::UserFolders folders;
    ui::Session session;
    App app;
    Owner owner;
    xToolbarPanel panel;
    xPanelWnd site{&panel};
};
} // namespace

TEST_F(TuneButton, MeasuresThirtyPixelsPlusTheSliderAndTheValueBoxAndTheCaptionWhenShown)
{
    xToolbarTuneButton* plain = Add(0);
    EXPECT_TRUE(plain->isKindOf(u"xToolbarTuneButton"));
    EXPECT_TRUE(plain->isKindOf(u"xToolbarButton"));
    const zSize bare(zPixel(30) + 100 + zPixel(6) + zPixel(22), zPixel(22));
    EXPECT_EQ(plain->CalcButtonSize(panel_compact), bare);
    EXPECT_EQ(plain->GetContentSize(), bare);
    EXPECT_EQ(plain->GetPanelMode(), panel_compact);
    if (zPixel(1) == 1)
    {
        EXPECT_EQ(bare, zSize(158, 22)) << "at 96 dpi";
    }

    xToolbarTuneButton* captioned = Add(0x80);
    const int caption = xVisualManager::CalcTextSize(u"Brightness", FALSE, zPixel(13)).cx;
    EXPECT_GT(caption, 0);
    EXPECT_EQ(captioned->CalcButtonSize(panel_normal), zSize(bare.cx + caption, bare.cy));
    EXPECT_EQ(captioned->GetContentSize(), captioned->GetSize());
}

// A drag's points, relative to the slider's centre, and the values the handler must see: equal
// points send nothing, the range's ends hold however far the pointer goes.
TEST_F(TuneButton, ADragSendsOneCommandPerNewValueAndStaysInsideTheRange)
{
    struct Case
    {
        DWORD style;
        std::vector<int> moves;     // the press first
        std::vector<int> values;    // what the handler saw, in order
    };
    const Case table[] = {
        {0, {0, 7, 7, 7, -200, -51, 500, 50, 49}, {7, -50, 50, 49}},
        {0x4000000, {0, 7, 7, -200, -60, 500, 51}, {50, 57, 0, 100}},
    };
    for (const Case& c : table)
    {
        SCOPED_TRACE(c.style);
        owner.sent.clear();
        xToolbarTuneButton* b = Add(c.style);
        const int centre = Centre(b), before = xToolbarTuneButton::GetNumberOfMoveing();
        b->OnLButtonDown(CPoint(centre + c.moves[0], 11));
        EXPECT_EQ(xToolbarTuneButton::GetNumberOfMoveing(), before + 1) << "a press is a new gesture";
        for (size_t i = 1; i < c.moves.size(); ++i)
            b->OnLButtonMove(CPoint(centre + c.moves[i], (int)(3 + i)));
        b->OnLButtonUp(CPoint(centre, 11));
        std::vector<Sent> expected;
        for (int v : c.values) expected.push_back(Sent{100, v, before + 1});
        EXPECT_EQ(owner.sent, expected);
        EXPECT_EQ(b->GetValue(), c.values.back());
        EXPECT_TRUE(b->GetFlags() & 0x8) << "a changed value checks the button";
        EXPECT_FALSE(b->OnButtonClicked(&panel)) << "the release after a drag is no click";
        EXPECT_EQ(owner.sent.size(), expected.size());
    }
}

TEST_F(TuneButton, AClickOutsideTheSliderResetsToZeroOnceAndStartsANewGesture)
{
    xToolbarTuneButton* b = Add(0);
    b->SetValue(17);
    const int before = xToolbarTuneButton::GetNumberOfMoveing();
    b->OnLButtonDown(CPoint(5, 11));
    b->OnLButtonMove(CPoint(Centre(b) + 30, 11));
    EXPECT_TRUE(owner.sent.empty()) << "a press outside the slider does not drag";
    EXPECT_TRUE(b->OnButtonClicked(&panel));
    EXPECT_EQ(b->GetValue(), 0);
    EXPECT_TRUE(b->GetFlags() & 0x8);
    EXPECT_EQ(owner.sent, (std::vector<Sent>{{100, 0, before + 2}}));

    b->OnLButtonDown(CPoint(5, 11));
    EXPECT_FALSE(b->OnButtonClicked(&panel)) << "already 0";
    EXPECT_EQ(owner.sent.size(), 1u);
    EXPECT_EQ(xToolbarTuneButton::GetNumberOfMoveing(), before + 3) << "only the press counted";
}

// Disabled, or with nobody to tell, the value stays and nothing is sent.
TEST_F(TuneButton, WithoutAnEnabledButtonACommandOrAnOwnerNothingChanges)
{
    auto* none = new xBtnInfo(0, 0);
    xBtnInfoList::AddInfo(none);
    xToolbarPanel ownerless;
    ownerless.SetDockSite(&site);
    xToolbarTuneButton disabled(xBtnInfoList::Find(100), 0x4, &panel);
    xToolbarTuneButton noCommand(none, 0, &panel);
    xToolbarTuneButton noPanel(xBtnInfoList::Find(100), 0, nullptr);
    xToolbarTuneButton noOwner(xBtnInfoList::Find(100), 0, &ownerless);
    int row = 0;
    for (xToolbarTuneButton* b : {&disabled, &noCommand, &noPanel, &noOwner})
    {
        SCOPED_TRACE(row++);
        b->SetRect(0, 0, b->CalcButtonSize(panel_normal).cx, zPixel(22));
        b->SetValue(17);
        const int before = xToolbarTuneButton::GetNumberOfMoveing();
        b->OnLButtonDown(CPoint(Centre(b) + 20, 11));
        b->OnLButtonMove(CPoint(Centre(b) - 20, 11));
        EXPECT_EQ(b->GetValue(), 17);
        EXPECT_FALSE(b->GetFlags() & 0x8);
        b->OnLButtonDown(CPoint(2, 11));
        EXPECT_FALSE(b->OnButtonClicked(&panel));
        if (b == &disabled)
        {
            EXPECT_EQ(xToolbarTuneButton::GetNumberOfMoveing(), before) << "a disabled button counts nothing";
            EXPECT_EQ(b->GetValue(), 17);
        }
    }
    EXPECT_TRUE(owner.sent.empty());
}

TEST_F(TuneButton, TheValueBoxReadsSignedWithASpacedZeroAndAPlainHundred)
{
    const struct
    {
        int value;
        const char16_t* text;
    } table[] = {{7, u"+7"}, {-7, u"-7"}, {0, u" 0 "}, {100, u"100"}, {99, u"+99"}, {-50, u"-50"}, {50, u"+50"}};
    for (const auto& row : table)
        EXPECT_EQ(std::u16string(xToolbarTuneButton::FormatValue(row.value).GetString()), row.text) << row.value;

    // The box shows exactly that text, right-aligned in the button's text colour.
    xVisualManager* vm = xVisualManager::GetInstance();
    xToolbarTuneButton* b = Add(0x4000000);
    const zRect button = b->GetButtonRect();
    const zRect box(button.right - zPixel(10) - zPixel(22), button.top, button.right - zPixel(10), button.bottom);
    testsupport::DibSurface drawn(button.Width(), button.Height()), expected(button.Width(), button.Height());
    CDC dc, ref;
    dc.Attach(drawn.dc());
    ref.Attach(expected.dc());
    for (int value : {100, 99, 0})
    {
        SCOPED_TRACE(value);
        b->SetValue(value);
        drawn.Fill(0xFFFFFFFF);
        expected.Fill(0xFFFFFFFF);
        b->DrawButton(&dc, nullptr, 0);
        zRect target = box;
        vm->DrawString(&ref, xToolbarTuneButton::FormatValue(value), &target, DT_RIGHT | DT_VCENTER | DT_SINGLELINE,
                       vm->GetToolbarButtonTextColor(b, FALSE));
        int differing = 0, ink = 0;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
            {
                differing += drawn.Pixel(x, y) != expected.Pixel(x, y);
                ink += expected.Pixel(x, y) != 0xFFFFFFFFu;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(ink, 0);
        EXPECT_EQ(drawn.Count(0xFFFFFFFF, button.right - zPixel(10), 0, button.right, button.bottom),
                  zPixel(10) * button.Height())
            << "nothing right of the box";
    }
    dc.Detach();
    ref.Detach();
}

// The thumb (drawn while checked) is 5 pixels wide and its middle column is the value's pixel,
// one per step from the centre (50 to the left for the 0-to-100 range); the track runs 100
// pixels across the centre.
TEST_F(TuneButton, TheThumbStandsOnePixelPerStepFromTheZeroPoint)
{
    xVisualManager* vm = xVisualManager::GetInstance();
    const struct
    {
        DWORD style;
        int value, offset;
    } table[] = {{0, 0, 0}, {0, 17, 17}, {0, -50, -50}, {0x4000000, 50, 0}, {0x4000000, 0, -50}, {0x4000000, 100, 50}};
    testsupport::DibSurface surface(200, 30);
    CDC dc;
    dc.Attach(surface.dc());
    const DWORD accent = Argb(vm->clrAccent);
    for (const auto& row : table)
    {
        SCOPED_TRACE(row.value);
        xToolbarTuneButton* b = Add(row.style);
        b->SetValue(row.value);
        surface.Fill(0xFFFFFFFF);
        b->DrawButton(&dc, nullptr, 0x8);
        const int cy = b->GetButtonRect().Height() / 2;
        std::vector<int> thumb;
        for (int x = 0; x < 200; ++x)
            if (surface.Pixel(x, cy - 2) == accent) thumb.push_back(x);
        ASSERT_EQ(thumb.size(), 5u);
        EXPECT_EQ(thumb.back() - thumb.front(), 4);
        EXPECT_EQ(thumb[2], Centre(b) + row.offset);
        EXPECT_EQ(surface.CountNot(0xFFFFFFFF, 0) > 0, true);
        EXPECT_EQ(surface.Pixel(Centre(b) - 50, cy + 6), 0xFFFFFFFFu);
        // A toolbar paints with state 0 and no drag has set the checked bit: the thumb still
        // stands at the value the update handler showed.
        surface.Fill(0xFFFFFFFF);
        b->DrawButton(&dc, nullptr, 0);
        EXPECT_EQ(surface.Count(accent, 0, cy - 2, 200, cy - 1), 5);
        EXPECT_EQ(surface.Pixel(Centre(b) + row.offset, cy - 2), accent);
    }
    dc.Detach();
}

TEST_F(TuneButton, SetValueRepaintsOnlyForANewValueAndSendsNothing)
{
    xToolbarTuneButton* b = Add(0);
    site.UpdateWindow();
    ::ValidateRect(site.GetSafeHwnd(), nullptr);
    RECT dirty{};
    b->SetValue(0);
    EXPECT_FALSE(::GetUpdateRect(site.GetSafeHwnd(), &dirty, FALSE)) << "the current value";
    b->SetValue(12);
    ASSERT_TRUE(::GetUpdateRect(site.GetSafeHwnd(), &dirty, FALSE));
    EXPECT_TRUE(CRect(dirty).PtInRect(CPoint(Centre(b), 11)));
    ::ValidateRect(site.GetSafeHwnd(), nullptr);
    b->SetValue(12);
    EXPECT_FALSE(::GetUpdateRect(site.GetSafeHwnd(), &dirty, FALSE));
    EXPECT_EQ(b->GetValue(), 12);
    EXPECT_TRUE(owner.sent.empty());
}

// A button squeezed into no room keeps its values in range and paints nothing outside; a slider
// of no width draws nothing.
TEST_F(TuneButton, ASliderWithoutWidthIsSafe)
{
    testsupport::DibSurface surface(40, 30);
    CDC dc;
    dc.Attach(surface.dc());
    surface.Fill(0xFFFFFFFF);
    xVisualManager::GetInstance()->DrawTuneButton(&dc, zRect(20, 0, 20, 22), 30, 0);
    EXPECT_EQ(surface.CountNot(0xFFFFFFFF, 0), 0);

    xToolbarTuneButton* b = panel.AddTuneButton(100, 0x2000000);
    b->CalcButtonSize(panel_normal);
    b->SetRect(0, 0, 0, 0);
    owner.button = b;
    b->OnLButtonDown(CPoint(0, 0));
    b->OnLButtonMove(CPoint(-1000, 0));
    b->OnLButtonMove(CPoint(1000, 0));
    for (const Sent& s : owner.sent) EXPECT_TRUE(s.value >= -50 && s.value <= 50) << s.value;
    surface.Fill(0xFFFFFFFF);
    b->DrawButton(&dc, nullptr, 0);
    dc.Detach();
}

// Through the toolbar: a press in the slider and a drag arrive by the press loop; the handler
// finds the button as the active one; the release is no reset. Waiting moves coalesce, so each
// handler queues the next step of the drag.
TEST_F(TuneButton, ThePressLoopDragsTheSliderAndTheHandlerFindsTheActiveButton)
{
    panel.AddTuneButton(100, 0);
    panel.CalcSize(300, 60, 0);
    panel.RecalcLayout(zRect(0, 0, 300, 60), 0x2000);
    auto* b = static_cast<xToolbarTuneButton*>(panel.GetFirstButton());
    owner.button = nullptr;
    const zRect rect = b->GetButtonRect();
    const int right = rect.right - zPixel(10) - zPixel(22);
    const int c = (right - (100 + zPixel(6)) + right) / 2, y = (rect.top + rect.bottom) / 2;
    auto screen = [&](int x) {
        POINT p{x, y};
        ::ClientToScreen(site.GetSafeHwnd(), &p);
        return p;
    };
    owner.next = [&](int value) {
        if (value == 4) PlatformInjectMouse(WM_MOUSEMOVE, screen(c + 9), MK_LBUTTON);
        if (value == 9)
        {
            // Outside the window: the loop holds the capture.
            PlatformInjectMouse(WM_MOUSEMOVE, screen(c - 400), MK_LBUTTON);
            PlatformInjectMouse(WM_LBUTTONUP, screen(c - 400), 0);
        }
    };
    session.MoveTo(site.GetSafeHwnd(), POINT{c, y});
    session.MoveTo(site.GetSafeHwnd(), POINT{c, y});
    PlatformInjectMouse(WM_LBUTTONDOWN, screen(c + 4), 0);
    session.PumpUntilIdle();
    owner.next = nullptr;
    ASSERT_EQ(owner.sent.size(), 3u);
    EXPECT_EQ(owner.sent[0].value, 4);
    EXPECT_EQ(owner.sent[1].value, 9);
    EXPECT_EQ(owner.sent[2].value, -50);
    EXPECT_EQ(owner.sent[0].gesture, owner.sent[2].gesture) << "one drag, one gesture";
    EXPECT_EQ(b->GetValue(), -50);
    EXPECT_EQ(::GetCapture(), nullptr);
}
