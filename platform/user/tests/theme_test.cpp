// The theme stand-in: which classes it answers, the switch that turns it off, the recorded and
// painted parts, its colour and size answers, dialog textures and the parent's background.
#include "spy.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace
{
struct Drawn
{
    std::u16string cls;
    int part, state;
    RECT rect;
};

void Record(LPCWSTR cls, int part, int state, const RECT* rect, void* context)
{
    static_cast<std::vector<Drawn>*>(context)->push_back(Drawn{cls, part, state, *rect});
}

// A 40 x 30 memory DC cleared to black, and the recorder on while it lives.
class ThemeCanvas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlatformThemeEnable(TRUE);
        PlatformThemeSetDrawProc(Record, &drawn);
        surface = std::make_unique<testsupport::DibSurface>(40, 30);
        surface->Fill(0xFF000000);
    }
    void TearDown() override
    {
        PlatformThemeSetDrawProc(nullptr, nullptr);
        PlatformThemeEnable(TRUE);
    }
    std::vector<Drawn> drawn;
    std::unique_ptr<testsupport::DibSurface> surface;
};
} // namespace

TEST_F(ThemeCanvas, KnownClassesOpenByListAndTheSwitchTurnsThemOff)
{
    // The first known class of the list answers, whatever its case and blanks.
    for (LPCWSTR list : {u"BUTTON", u"edit", u"Explorer; ComboBox", u"SPIN", u"TAB", u"ScrollBar"})
    {
        HTHEME theme = OpenThemeData(nullptr, list);
        EXPECT_NE(theme, nullptr) << testsupport::U8(list);
        EXPECT_EQ(CloseThemeData(theme), S_OK);
    }
    EXPECT_EQ(OpenThemeData(nullptr, u"LISTVIEW"), nullptr);
    EXPECT_EQ(OpenThemeData(nullptr, u""), nullptr);
    EXPECT_EQ(CloseThemeData(nullptr), E_INVALIDARG);
    EXPECT_TRUE(IsThemeActive());

    PlatformThemeEnable(FALSE);
    EXPECT_EQ(OpenThemeData(nullptr, u"BUTTON"), nullptr);
    EXPECT_FALSE(IsThemeActive());
}

TEST_F(ThemeCanvas, DrawingIsRecordedAndPaintsOnlyTheClippedRectangle)
{
    HTHEME theme = OpenThemeData(nullptr, u"BUTTON");
    ASSERT_NE(theme, nullptr);
    RECT r{2, 2, 30, 20}, clip{0, 0, 10, 30};
    ASSERT_EQ(DrawThemeBackground(theme, surface->dc(), BP_PUSHBUTTON, PBS_HOT, &r, &clip), S_OK);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].cls, u"BUTTON");
    EXPECT_EQ(drawn[0].part, BP_PUSHBUTTON);
    EXPECT_EQ(drawn[0].state, PBS_HOT);
    EXPECT_EQ(drawn[0].rect.right, 30);
    EXPECT_NE(surface->Pixel(2, 10), 0xFF000000u); // border
    EXPECT_NE(surface->Pixel(5, 10), 0xFF000000u); // face
    EXPECT_EQ(surface->Pixel(15, 10), 0xFF000000u); // clipped away
    EXPECT_EQ(surface->Pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(DrawThemeBackground(theme, nullptr, 1, 1, &r, nullptr), E_INVALIDARG);
    CloseThemeData(theme);
    EXPECT_EQ(DrawThemeBackground(theme, surface->dc(), 1, 1, &r, nullptr), E_INVALIDARG); // closed
}

TEST_F(ThemeCanvas, TabBodyIsWhiteAndCheckBoxesAreThirteenPixels)
{
    HTHEME tab = OpenThemeData(nullptr, u"TAB");
    COLORREF c = 0;
    EXPECT_EQ(GetThemeColor(tab, TABP_BODY, 1, TMT_BACKGROUND, &c), S_OK);
    EXPECT_EQ(c, RGB(255, 255, 255));
    EXPECT_EQ(GetThemeColor(tab, TABP_TABITEM, 1, TMT_BACKGROUND, &c), E_FAIL);
    CloseThemeData(tab);

    HTHEME button = OpenThemeData(nullptr, u"BUTTON");
    SIZE size{};
    EXPECT_EQ(GetThemePartSize(button, nullptr, BP_CHECKBOX, CBS_CHECKEDNORMAL, nullptr, TS_TRUE, &size), S_OK);
    EXPECT_EQ(size.cx, 13);
    EXPECT_EQ(size.cy, 13);
    EXPECT_EQ(GetThemePartSize(button, nullptr, BP_PUSHBUTTON, 1, nullptr, TS_TRUE, &size), E_FAIL);
    // A checked box shows its tick; an unchecked one only its frame and white inside.
    RECT box{0, 0, 13, 13};
    DrawThemeBackground(button, surface->dc(), BP_CHECKBOX, CBS_CHECKEDNORMAL, &box, nullptr);
    EXPECT_EQ(surface->Pixel(6, 8) & 0xFFFFFF, 0u);
    DrawThemeBackground(button, surface->dc(), BP_CHECKBOX, CBS_UNCHECKEDNORMAL, &box, nullptr);
    EXPECT_EQ(surface->Pixel(6, 8), 0xFFFFFFFFu);
    CloseThemeData(button);
    surface->SavePng(testsupport::OutputDir() + "/theme_parts.png");
}

TEST(ThemeWindows, DialogTextureAndTheParentsBackgroundBehindAChild)
{
    HWND parent = spy::Create(WS_OVERLAPPED | WS_VISIBLE, 0, 0, 100, 80);
    HWND child = spy::Create(WS_CHILD | WS_VISIBLE, 30, 20, 40, 30, parent);
    EXPECT_FALSE(IsThemeDialogTextureEnabled(parent));
    EXPECT_EQ(EnableThemeDialogTexture(parent, ETDT_ENABLETAB), S_OK);
    EXPECT_TRUE(IsThemeDialogTextureEnabled(parent));
    EXPECT_EQ(EnableThemeDialogTexture(parent, ETDT_DISABLE), S_OK);
    EXPECT_FALSE(IsThemeDialogTextureEnabled(parent));

    // The parent's erase sees the DC moved into its own coordinates.
    POINT seen{-1, -1};
    spy::Answers()[WM_ERASEBKGND] = [&](HWND hwnd, UINT, WPARAM wParam, LPARAM) -> LRESULT
    {
        if (hwnd == parent)
        {
            POINT org{};
            GetViewportOrgEx((HDC)wParam, &org);
            seen = org;
        }
        return 1;
    };
    HDC dc = GetDC(child);
    POINT before{};
    GetViewportOrgEx(dc, &before);
    EXPECT_EQ(DrawThemeParentBackground(child, dc, nullptr), S_OK);
    EXPECT_EQ(DrawThemeParentBackground(parent, dc, nullptr), E_FAIL); // no parent
    ReleaseDC(child, dc);
    spy::Answers().clear();
    EXPECT_EQ(seen.x, before.x - 30);
    EXPECT_EQ(seen.y, before.y - 20);
    DestroyWindow(parent);
}
