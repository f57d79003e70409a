// The wrappers' looks: check and radio states by theme state, the heights they enforce, group
// boxes with and without a caption, labels that adjust once, the read-only edit frame, the
// combo's drop button under a held mouse button, hover and click on real buttons, and the
// picture of a dialog with and without the theme.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/zsystem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xcoolcontrols.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr int kCoolDialog = 932;
enum
{
    kCheck = 301,
    kEmptyGroup = 302,
    kHeading = 303,
    kEdit = 304,
    kCombo = 305,
    kPush = 306,
    kRadio = 307,
    kShortLabel = 308,
    kLongLabel = 309,
    kWideLabel = 401,
    kNarrowLabel = 402,
};

#include "ui/tests/xcoolcontrols_test.dlg.h"

struct Registry : xVisualControl
{
    using xVisualControl::Find;
};

struct Drawn
{
    std::u16string cls;
    int part;
    int state;
};
void RecordDrawn(LPCWSTR cls, int part, int state, const RECT*, void* context)
{
    static_cast<std::vector<Drawn>*>(context)->push_back(Drawn{cls, part, state});
}

RECT RectInParent(HWND hwnd)
{
    RECT r;
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

DWORD Argb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// The dialog, with a plain child window holding two labels: one wider than 200 pixels.
class CoolDialog : public xDialog
{
public:
    CoolDialog() : xDialog(kCoolDialog, nullptr) {}
    BOOL OnInitDialog() override
    {
        for (int id : {kCheck, kPush, kShortLabel})
            before.push_back(RectInParent(::GetDlgItem(m_hWnd, id)));
        xDialog::OnInitDialog();
        pane.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(10, 230, 340, 300), this, 400);
        CreateWindowExW(0, WC_STATICW, u"A label wider than two hundred pixels", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0,
                        300, 20, pane.m_hWnd, (HMENU)(INT_PTR)kWideLabel, nullptr, nullptr);
        CreateWindowExW(0, WC_STATICW, u"Narrow", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 30, 150, 20, pane.m_hWnd,
                        (HMENU)(INT_PTR)kNarrowLabel, nullptr, nullptr);
        return TRUE;
    }
    std::vector<RECT> before;
    CWnd pane;
};

class CoolControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const PlatformResource kResources[] = {
            {RT_DIALOG, MAKEINTRESOURCEW(kCoolDialog), &kCoolTemplate, sizeof kCoolTemplate}};
        PlatformRegisterResources(nullptr, kResources, 1);
        globalData.UpdateFonts();
        PlatformThemeEnable(TRUE);
        ASSERT_TRUE(xVisualControl::CreateInstance(1));
        ASSERT_TRUE(dialog.Create(kCoolDialog));
        dialog.ShowWindow(SW_SHOW);
        session.PumpUntilIdle();
        PlatformThemeSetDrawProc(RecordDrawn, &drawn);
    }
    void TearDown() override
    {
        PlatformThemeSetDrawProc(nullptr, nullptr);
        if (dialog.m_hWnd) dialog.DestroyWindow();
        xVisualControl::DeleteInstance();
        PlatformThemeEnable(TRUE);
        CWnd::DeleteTempMap();
    }
    HWND Item(int id) const { return ::GetDlgItem(dialog.m_hWnd, id); }
    xCoolButton* Wrapper(int id) const { return Registry::Find(Item(id)); }
    // The last state drawn for a part of a class; -1 when none was.
    int LastState(const std::u16string& cls, int part) const
    {
        int state = -1;
        for (const Drawn& d : drawn)
            if (d.cls == cls && d.part == part) state = d.state;
        return state;
    }
    ui::Session session;
    CoolDialog dialog;
    std::vector<Drawn> drawn;
};
} // namespace

TEST_F(CoolControls, CheckAndRadioButtonsDrawTheirStatesThemeStates)
{
    struct Case
    {
        int id;
        int part;
        DWORD bits;
        int state;
    } cases[] = {
        {kCheck, BP_CHECKBOX, 0, 1},
        {kCheck, BP_CHECKBOX, xCoolButton::kChecked, 5},
        {kCheck, BP_CHECKBOX, xCoolButton::kIndeterminate, 9},
        {kCheck, BP_CHECKBOX, xCoolButton::kChecked | xVisualControl::kHot, 6},
        {kCheck, BP_CHECKBOX, xVisualControl::kHot | xVisualControl::kPressed, 2}, // hot ranks first
        {kCheck, BP_CHECKBOX, xVisualControl::kPressed, 3},
        {kCheck, BP_CHECKBOX, xCoolButton::kIndeterminate | xVisualControl::kDisabled | xVisualControl::kHot, 12},
        {kRadio, BP_RADIOBUTTON, 0, 1},
        {kRadio, BP_RADIOBUTTON, xVisualControl::kHot, 2},
        {kRadio, BP_RADIOBUTTON, xVisualControl::kHot | xVisualControl::kPressed, 3}, // pressed ranks first
        {kRadio, BP_RADIOBUTTON, xVisualControl::kDisabled | xVisualControl::kPressed, 4},
        {kRadio, BP_RADIOBUTTON, xCoolButton::kChecked, 5},
        {kRadio, BP_RADIOBUTTON, xCoolButton::kChecked | xVisualControl::kPressed, 7},
    };
    for (const Case& c : cases)
    {
        xCoolButton* button = Wrapper(c.id);
        ASSERT_NE(button, nullptr);
        button->m_dwState = c.bits;
        drawn.clear();
        button->Redraw();
        EXPECT_EQ(LastState(u"BUTTON", c.part), c.state) << c.id << " " << c.bits;
    }
    // Without the theme they draw nothing at all.
    PlatformThemeEnable(FALSE);
    drawn.clear();
    Wrapper(kCheck)->Redraw();
    Wrapper(kRadio)->Redraw();
    EXPECT_TRUE(drawn.empty());
}

TEST_F(CoolControls, ButtonsAndLabelsTakeTheStandardHeightsKeepingTheirPlace)
{
    const int small = xVisualControl::GetButtonHeight(TRUE);
    const RECT check = RectInParent(Item(kCheck));
    ASSERT_NE(dialog.before[0].bottom - dialog.before[0].top, small); // the template's is taller
    EXPECT_EQ(check.left, dialog.before[0].left);
    EXPECT_EQ(check.top, dialog.before[0].top);
    EXPECT_EQ(check.right, dialog.before[0].right);
    EXPECT_EQ(check.bottom - check.top, small);

    const RECT push = RectInParent(Item(kPush));
    EXPECT_EQ(push.top, dialog.before[1].top);
    EXPECT_EQ(push.bottom - push.top, xVisualControl::GetButtonHeight(FALSE) + zPixel(2));

    // A label lower than two thirds of the line is centred on a line of that height.
    const RECT was = dialog.before[2];
    const int height = was.bottom - was.top;
    ASSERT_LT(height * 2 / 3, small);
    const RECT label = RectInParent(Item(kShortLabel));
    EXPECT_EQ(label.bottom - label.top, small);
    EXPECT_EQ(label.top, was.top - (small - height) / 2);
}

// A dialog's label two lines tall or more whose text is too long for one line shows all of it.
TEST_F(CoolControls, ATallLabelInAnXDialogWrapsATextTooLongForOneLine)
{
    HWND label = Item(kLongLabel);
    ASSERT_NE(Registry::Find(label), nullptr);
    InvalidateRect(label, nullptr, TRUE);
    session.PumpUntilIdle();
    RECT client{};
    GetClientRect(label, &client);
    ui::Image image = session.Snapshot(label);
    ASSERT_TRUE(image.valid());
    // Ink on the label's first line and on the line below it.
    const int line = xVisualControl::GetButtonHeight(TRUE);
    ASSERT_GE(client.bottom, 2 * line);
    EXPECT_GT(image.InkApart(RECT{0, 0, client.right, line}, 64), 0);
    EXPECT_GT(image.InkApart(RECT{0, line, client.right, client.bottom}, 64), 0);
}

TEST_F(CoolControls, AWideLabelOutsideAnXDialogGrowsByOneLineOnce)
{
    HWND wide = ::GetDlgItem(dialog.pane.m_hWnd, kWideLabel);
    HWND narrow = ::GetDlgItem(dialog.pane.m_hWnd, kNarrowLabel);
    ASSERT_NE(Registry::Find(wide), nullptr);
    const int line = xVisualControl::GetButtonHeight(TRUE);
    EXPECT_EQ(RectInParent(wide).bottom - RectInParent(wide).top, 20 + line);
    EXPECT_EQ(RectInParent(wide).top, 0);
    EXPECT_EQ(RectInParent(narrow).bottom - RectInParent(narrow).top, 20);
    // Painted again, it keeps the size.
    InvalidateRect(wide, nullptr, TRUE);
    session.PumpUntilIdle();
    EXPECT_EQ(RectInParent(wide).bottom - RectInParent(wide).top, 20 + line);
    // Its text is drawn: dark pixels on the pane's face.
    ui::Image image = session.Snapshot(wide);
    EXPECT_GT(image.InkApart(RECT{0, 0, 300, 20 + line}, 64), 0);
}

TEST_F(CoolControls, AGroupBoxWithoutTextIsARoundedOutlineWithTextAHeadingAndARule)
{
    const DWORD shadow = Argb(GetSysColor(COLOR_BTNSHADOW));
    {
        ui::Image image = session.Snapshot(Item(kEmptyGroup));
        const int l = 1, t = 7, r = image.width() - 1, b = image.height() - 1;
        struct Spot
        {
            int x, y;
            bool line;
        } spots[] = {
            {l + 1, t, true},      {r - 2, t, true},      {l + 1, t + 1, true}, {r - 1, t + 1, true},
            {r, t + 2, true},      {l, t + 2, true},      {l, b - 2, true},     {l + 2, b, true},
            {r - 1, b - 1, true},  {l, t, false},         {r, t, false},        {l, b, false},
            {r, b, false},         {r - 1, t, false},     {l + 5, t + 5, false},
        };
        for (const Spot& s : spots)
            EXPECT_EQ(image.Pixel(s.x, s.y) == shadow, s.line) << s.x << "," << s.y;
    }
    {
        ui::Image image = session.Snapshot(Item(kHeading));
        const int l = 1, t = 7, r = image.width() - 1, b = image.height() - 1;
        // No box: neither the left edge nor the bottom.
        EXPECT_NE(image.Pixel(l, t + 10), shadow);
        EXPECT_NE(image.Pixel(l + 20, b), shadow);
        // The rule runs to the right edge, short of its end point.
        EXPECT_EQ(image.Pixel(r - 2, t), shadow);
        EXPECT_NE(image.Pixel(r - 1, t), shadow);
        // The trimmed caption starts at the left in the highlight colour, and the rule after it.
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        int bluish = 0, firstInk = -1;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < image.width(); ++x)
            {
                const DWORD p = image.Pixel(x, y);
                const int pr = (p >> 16) & 0xFF, pb = p & 0xFF;
                if (pb > pr + 60 && GetBValue(highlight) > GetRValue(highlight) + 60)
                {
                    ++bluish;
                    if (firstInk < 0 || x < firstInk) firstInk = x;
                }
            }
        EXPECT_GT(bluish, 10);
        EXPECT_LE(firstInk, l + 3);
        EXPECT_NE(image.Pixel(l + 2, t), shadow); // under the caption, no rule
    }
}

TEST_F(CoolControls, AReadOnlyEditShowsTheDisabledFrameAtItsNextFramePaint)
{
    drawn.clear();
    RedrawWindow(Item(kEdit), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    session.PumpUntilIdle();
    EXPECT_EQ(LastState(u"EDIT", EP_EDITTEXT), ETS_NORMAL);
    EXPECT_EQ(session.Snapshot(Item(kEdit)).Pixel(1, 1), 0xFFFFFFFFu);

    SendMessageW(Item(kEdit), EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(Wrapper(kEdit)->m_dwState & xVisualControl::kReadOnly);
    drawn.clear();
    RedrawWindow(Item(kEdit), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    session.PumpUntilIdle();
    EXPECT_EQ(LastState(u"EDIT", EP_EDITTEXT), ETS_DISABLED);
    EXPECT_EQ(session.Snapshot(Item(kEdit)).Pixel(1, 1), Argb(GetSysColor(COLOR_BTNFACE)));

    SendMessageW(Item(kEdit), EM_SETREADONLY, FALSE, 0);
    EXPECT_FALSE(Wrapper(kEdit)->m_dwState & xVisualControl::kReadOnly);
}

TEST_F(CoolControls, TheComboDropButtonIsPressedWhileAHeldButtonIsOverIt)
{
    HWND combo = Item(kCombo);
    RECT client;
    GetClientRect(combo, &client);
    const POINT inside{client.right - 4, (client.top + client.bottom) / 2};
    const POINT outside{client.left + 4, (client.top + client.bottom) / 2};
    struct Step
    {
        POINT at;
        WPARAM flags;
        bool pressed;
    } steps[] = {
        {inside, MK_LBUTTON, true}, {outside, MK_LBUTTON, false}, {inside, MK_LBUTTON, true}, {inside, 0, false},
    };
    for (const Step& s : steps)
    {
        drawn.clear();
        SendMessageW(combo, WM_MOUSEMOVE, s.flags, MAKELPARAM(s.at.x, s.at.y));
        EXPECT_EQ((Wrapper(kCombo)->m_dwState & xVisualControl::kPressed) != 0, s.pressed) << s.at.x << " " << s.flags;
        const int state = LastState(u"COMBOBOX", CP_DROPDOWNBUTTON);
        if (s.pressed)
            EXPECT_EQ(state, 3);
        else
            EXPECT_NE(state, 3);
    }
}

TEST_F(CoolControls, HoverChangesAPushButtonAndAClickChecksACheckBox)
{
    HWND push = Item(kPush);
    RECT r;
    GetClientRect(push, &r);
    const auto pixels = [&]
    {
        ui::Image image = session.Snapshot(push);
        std::vector<DWORD> out;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                out.push_back(image.Pixel(x, y));
        return out;
    };
    const std::vector<DWORD> still = pixels();
    session.MoveTo(push, POINT{r.right / 2, r.bottom / 2});
    session.PumpUntilIdle();
    EXPECT_TRUE(Wrapper(kPush)->m_dwState & xVisualControl::kHot);
    EXPECT_NE(pixels(), still);

    HWND check = Item(kCheck);
    GetClientRect(check, &r);
    drawn.clear();
    session.Click(check, POINT{6, r.bottom / 2});
    session.PumpUntilIdle();
    EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(Wrapper(kCheck)->m_dwState & xCoolButton::kChecked);
    const int state = LastState(u"BUTTON", BP_CHECKBOX);
    EXPECT_GE(state, 5);
    EXPECT_LE(state, 8);
}

namespace
{
// Two pictures side by side on white.
bool SaveSideBySide(const ui::Image& left, const ui::Image& right, const std::string& path)
{
    const int gap = 12;
    const int w = left.width() + gap + right.width(), h = std::max(left.height(), right.height());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + (size_t)y * stride);
        for (int x = 0; x < w; ++x)
            row[x] = 0xFFFFFFFFu;
        for (int x = 0; x < left.width() && y < left.height(); ++x)
            row[x] = left.Pixel(x, y);
        for (int x = 0; x < right.width() && y < right.height(); ++x)
            row[left.width() + gap + x] = right.Pixel(x, y);
    }
    cairo_surface_mark_dirty(surface);
    return ui::Image(surface).SavePng(path);
}
} // namespace

TEST_F(CoolControls, ThePictureShowsTheDialogThemedAndWithoutTheTheme)
{
    ui::Image themed = session.Snapshot(dialog.m_hWnd);
    dialog.DestroyWindow();
    xVisualControl::DeleteInstance();
    PlatformThemeEnable(FALSE);
    EXPECT_FALSE(xVisualControl::CreateInstance(1));
    CoolDialog plain;
    ASSERT_TRUE(plain.Create(kCoolDialog));
    plain.ShowWindow(SW_SHOW);
    session.PumpUntilIdle();
    EXPECT_EQ(xVisualControl::m_CoolButtons.GetCount(), 0);
    ui::Image bare = session.Snapshot(plain.m_hWnd);
    ASSERT_TRUE(themed.valid());
    ASSERT_TRUE(bare.valid());
    EXPECT_EQ(themed.width(), bare.width());
    // The group boxes alone differ: heading against frame.
    RECT heading = RectInParent(::GetDlgItem(plain.m_hWnd, kHeading));
    RECT window;
    GetWindowRect(plain.m_hWnd, &window);
    POINT origin{0, 0};
    ClientToScreen(plain.m_hWnd, &origin);
    const int dx = origin.x - window.left, dy = origin.y - window.top;
    const int x = dx + heading.left + 1, y = dy + heading.bottom - 1;
    EXPECT_NE(themed.Pixel(x + 20, y), bare.Pixel(x + 20, y));
    const std::string dir = testsupport::OutputDir() + "/controls";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(SaveSideBySide(themed, bare, dir + "/themed-dialog.png"));
    plain.DestroyWindow();
}
