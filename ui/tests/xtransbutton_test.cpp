// The transparency field: percentage and alpha both ways, what it shows for a value, what
// typing does (digits only, three at most, the largest percentage, the report to the dialog),
// the text put right when the focus leaves, and the link with a colour button.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/testing/uidriver.h"
#include "ui/controls/xcolorbutton.h"
#include "ui/controls/xdialog.h"
#include "ui/controls/xtransbutton.h"

namespace
{
constexpr UINT kTemplate = 931;
constexpr int kField = 100;
constexpr int kButton = 101;
constexpr int kOther = 102;
constexpr UINT kNotify = 55;
const PLATFORM_DLGITEM kItems[] = {
    {WC_EDITW, kField, u"", 7, 7, 60, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
    {WC_BUTTONW, kButton, u"", 7, 24, 60, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {WC_EDITW, kOther, u"", 7, 44, 60, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0},
};
const PLATFORM_DLGTEMPLATE kDialog{u"Transparency", WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 100, 64,
                                   u"MS Shell Dlg", 8, kItems, 3};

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
