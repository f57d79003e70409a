// The input-mode group: its band of two columns when a control is missing, the dimension
// control re-described in place, and the connector it draws between the two columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/zsystem.h"
#include "document/brushes/esvisualmanager.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xinputmodepanel.h"
#include "ui/frame/xtoolbarcheckbox.h"

namespace
{
// The first mode 800 (to 804), the check command 810, the dimension's other description 805.
constexpr UINT kModeFirst = 800, kModeCheck = 810, kModeOtherDimen = 805;

DWORD ModeArgb(COLORREF c)
{
    return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c);
}

class ModeSite : public CWnd
{
public:
    BOOL Open() { return CreateEx(0, AfxRegisterWndClass(0), u"site", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 120), nullptr, 0); }
};

class InputModes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        xBtnInfoList::CleanUp();
        Describe(kModeFirst, u"Auto");
        Describe(kModeFirst + 1, u"Text");
        Describe(kModeFirst + 2, u"Mathematics");
        Describe(kModeFirst + 3, u"Chemistry formulas");
        Describe(kModeFirst + 4, u"Quantities with units");
        Describe(kModeOtherDimen, u"Unit");
        Describe(kModeCheck, u"Keep");
    }
    void TearDown() override { xBtnInfoList::CleanUp(); }
    static void Describe(UINT id, const char16_t* text)
    {
        auto* info = new xBtnInfo(id, (WORD)id);
        info->m_tip = text;
        info->m_short = text;
        xBtnInfoList::AddInfo(info);
    }
    static std::vector<xToolbarButton*> Buttons(xInputModePanel& panel)
    {
        std::vector<xToolbarButton*> all;
        for (xToolbarButton* b = panel.GetFirstButton(); b; b = b->GetNext()) all.push_back(b);
        return all;
    }
    static void Lay(xInputModePanel& panel) { panel.RecalcLayout(zRect(0, 0, 500, 80), 0x1000); }

    ui::Session session;
};
} // namespace

TEST_F(InputModes, WithoutTheFirstCommandTheBandStartsWithTheFirstRadioBox)
{
    xBtnInfoList::CleanUp();
    Describe(kModeFirst + 1, u"Text");
    Describe(kModeFirst + 2, u"Mathematics");
    Describe(kModeFirst + 3, u"Chemistry");
    Describe(kModeFirst + 4, u"Quantities");
    Describe(kModeCheck, u"Keep");
    xInputModePanel panel(nullptr, kModeFirst, kModeCheck);
    panel.SetAsAutoDelete(FALSE);
    Lay(panel);
    const std::vector<xToolbarButton*> b = Buttons(panel);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0]->GetButtonInfo()->m_nID, kModeFirst + 1);
    EXPECT_TRUE(b[0]->isKindOf(xToolbarRidioBox::ID()));
    // Column 1: the radio box heads it, the check box under it; column 2 starts beside it.
    EXPECT_EQ(b[1]->GetButtonInfo()->m_nID, kModeCheck);
    EXPECT_EQ(b[1]->GetButtonRect().left, b[0]->GetButtonRect().left);
    EXPECT_GT(b[1]->GetButtonRect().top, b[0]->GetButtonRect().top);
    // Its row-start style made no empty first row: it stands above column 2's middle row, where
    // a second row of three would put it.
    EXPECT_LT(b[0]->GetButtonRect().top, b[3]->GetButtonRect().top);
    EXPECT_GT(b[2]->GetButtonRect().left, b[0]->GetButtonRect().right - 1) << "column 2 beside it";
    EXPECT_EQ(panel.GetDimenButton(), b[4]);
}

TEST_F(InputModes, CheckDimenModeRedescribesInPlaceKeepingTheWidthAbove)
{
    ModeSite site;
    ASSERT_TRUE(site.Open());
    xInputModePanel panel(nullptr, kModeFirst, kModeCheck);
    panel.SetAsAutoDelete(FALSE);
    Lay(panel);
    xToolbarRidioBox* dimen = panel.GetDimenButton();
    ASSERT_NE(dimen, nullptr);

    // Without a dock site nothing is re-described.
    panel.CheckDimenMode(xBtnInfoList::Find(kModeOtherDimen));
    EXPECT_EQ(panel.GetCheckedEntry(), xBtnInfoList::Find(kModeFirst + 4));

    panel.SetDockSite(&site);
    session.PumpUntilIdle();
    ::ValidateRect(site.GetSafeHwnd(), nullptr);
    panel.CheckDimenMode(xBtnInfoList::Find(kModeFirst + 4));
    EXPECT_FALSE(::GetUpdateRect(site.GetSafeHwnd(), nullptr, FALSE)) << "the same description invalidates nothing";

    // The shorter "Unit": the control stays as wide as "Chemistry formulas" above it.
    xToolbarButton* above = dimen->GetPrev();
    ASSERT_NE(above, nullptr);
    const zRect before = dimen->GetButtonRect();
    dimen->SetRect(before.left, before.top, 10, before.Height()); // as a fresh layout of the short text would
    panel.CheckDimenMode(xBtnInfoList::Find(kModeOtherDimen));
    EXPECT_EQ(panel.GetCheckedEntry(), xBtnInfoList::Find(kModeOtherDimen));
    EXPECT_EQ(dimen->GetButtonRect().Width(), above->GetButtonRect().Width());
    EXPECT_EQ(dimen->GetButtonRect().left, before.left);
    RECT dirty{};
    ASSERT_TRUE(::GetUpdateRect(site.GetSafeHwnd(), &dirty, FALSE));
    const zRect now = dimen->GetButtonRect();
    EXPECT_TRUE(dirty.left <= now.left && dirty.right >= now.right && dirty.top <= now.top && dirty.bottom >= now.bottom)
        << "the widened control repaints";

    // A control already wider than the one above keeps its own width.
    ::ValidateRect(site.GetSafeHwnd(), nullptr);
    dimen->SetRect(now.left, now.top, above->GetButtonRect().Width() + 30, now.Height());
    panel.CheckDimenMode(xBtnInfoList::Find(kModeFirst + 4));
    EXPECT_EQ(dimen->GetButtonRect().Width(), above->GetButtonRect().Width() + 30);
    panel.SetDockSite(nullptr);
    site.DestroyWindow();
}

TEST_F(InputModes, TheConnectorsMiddleLineIsLevelWithTheSecondRadioBoxOfColumnTwo)
{
    const int savedStyle = esVisualManager::GetVisualStyle();
    for (int style : {0, 1})
    {
        esVisualManager::SetVisualStyle(style);
        xInputModePanel panel(nullptr, kModeFirst, kModeCheck);
        panel.SetAsAutoDelete(FALSE);
        Lay(panel);
        const std::vector<xToolbarButton*> b = Buttons(panel);
        ASSERT_EQ(b.size(), 6u);
        const zRect r0 = b[1]->GetButtonRect(), r1 = b[3]->GetButtonRect(), r2 = b[4]->GetButtonRect(),
                    r3 = b[5]->GetButtonRect();
        ASSERT_LT(r0.right, r1.left) << "the columns stand apart";

        testsupport::DibSurface surface(500, 80);
        const DWORD paper = 0xFF12FE34;
        surface.Fill(paper);
        CDC dc;
        dc.Attach(surface.dc());
        const RECT all{0, 0, 500, 80};
        panel.DoPaint(&dc, &all, 0);
        dc.Detach();

        const DWORD line = ModeArgb(xVisualManager::GetInstance()->GetColor(4));
        const int y2 = r2.CenterPoint().y, xa = r1.left - 1;
        // From the first radio box across the gap, on the second radio box's centre row only.
        int onRow = 0, beside = 0;
        for (int x = r0.right + 1; x < xa; ++x)
        {
            onRow += surface.Pixel(x, y2) == line;
            beside += surface.Pixel(x, y2 - 1) == line || surface.Pixel(x, y2 + 1) == line;
        }
        EXPECT_EQ(onRow, xa - r0.right - 1) << "style " << style;
        EXPECT_EQ(beside, 0) << "a single line, style " << style;
        // The bracket: its upright at xa from the first to the third row's centre.
        EXPECT_EQ(surface.Pixel(xa, r1.CenterPoint().y), line);
        EXPECT_EQ(surface.Pixel(xa, r3.CenterPoint().y), line);
        EXPECT_EQ(surface.Pixel(xa, (r1.CenterPoint().y + y2) / 2), line);
        EXPECT_NE(surface.Pixel(xa, r1.CenterPoint().y - 2), line) << "the upright ends at the first centre";
        EXPECT_NE(surface.Pixel(xa, r3.CenterPoint().y + 2), line) << "and at the third";
        if (style == 1)
        {
            const std::string dir = testsupport::OutputDir() + "/pickers";
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(surface.SavePng(dir + "/input-mode-group.png"));
        }
    }
    esVisualManager::SetVisualStyle(savedStyle);
}
