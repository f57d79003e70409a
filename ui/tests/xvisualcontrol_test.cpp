// The themed painters: the standard heights, the theme parts and states each painter asks for
// (recorded at the theme), the rectangles they leave for the content, and the classic look
// when the theme is off.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/zsystem.h"
#include "testsupport/testsupport.h"
#include "ui/controls/wqhelpers.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
struct Part
{
    std::u16string cls;
    int part;
    int state;
    bool operator==(const Part& o) const { return cls == o.cls && part == o.part && state == o.state; }
};

void PrintTo(const Part& p, std::ostream* os)
{
    *os << testsupport::U8(p.cls) << " " << p.part << "/" << p.state;
}

void Record(LPCWSTR cls, int part, int state, const RECT*, void* context)
{
    static_cast<std::vector<Part>*>(context)->push_back(Part{cls, part, state});
}

// An 80 x 40 white surface with a CDC on it; the theme on and recorded, the themed look's
// level at `style`. Everything is put back afterwards.
class Painters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PlatformThemeEnable(TRUE);
        PlatformThemeSetDrawProc(Record, &parts);
        surface.Fill(0xFFFFFFFF);
        dc.Attach(surface.dc());
    }
    void TearDown() override
    {
        dc.Detach();
        PlatformThemeSetDrawProc(nullptr, nullptr);
        PlatformThemeEnable(TRUE);
        xVisualControl::m_nStyle = 0;
    }
    std::vector<Part> Take()
    {
        std::vector<Part> out;
        out.swap(parts);
        return out;
    }
    static COLORREF Ref(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }
    COLORREF At(int x, int y) const { return Ref(surface.Pixel(x, y)); }

    std::vector<Part> parts;
    testsupport::DibSurface surface{80, 40};
    CDC dc;
};
} // namespace

TEST(PainterMetrics, ButtonHeightsAtNinetySixDpiAndTheFixedColours)
{
    ASSERT_EQ(zApiGetDIP(), 96);
    EXPECT_EQ(xVisualControl::GetButtonHeight(FALSE), 22);
    EXPECT_EQ(xVisualControl::GetButtonHeight(TRUE), 16);
    EXPECT_EQ(xVisualControl::GetBoxActiveColor(), 0x3F3F3Fu);
    EXPECT_EQ(xVisualControl::GetBoxBackroundColor(TRUE), 0xFFFFFFu);
    EXPECT_EQ(xVisualControl::GetBoxBackroundColor(FALSE), 0xFAFAFAu);
    EXPECT_EQ(xVisualControl::GetBackColor(TRUE), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(xVisualControl::GetBackColor(FALSE), globalData.faceColor);
    EXPECT_EQ(xVisualControl::GetFont(nullptr), &globalData.uiNormalFont);
}

TEST_F(Painters, PageBackgroundIsTheTabBodyWhileThemedElseTheFace)
{
    EXPECT_EQ(xVisualControl::GetDlgBkColor(TRUE), RGB(255, 255, 255));
    EXPECT_EQ(xVisualControl::GetDlgBkColor(FALSE), GetSysColor(COLOR_BTNFACE));
    PlatformThemeEnable(FALSE);
    EXPECT_EQ(xVisualControl::GetDlgBkColor(TRUE), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(xVisualControl::IsUsableTheme(u"BUTTON"));
}

// Which halves a spin draws, in which order and state: the active half last.
TEST_F(Painters, SpinHalvesAndTheirStatesWithTheActiveHalfLast)
{
    const Part edit{u"EDIT", EP_EDITTEXT, ETS_NORMAL};
    struct Case
    {
        DWORD state;
        std::vector<Part> expected;
    } cases[] = {
        {0, {edit, {u"SPIN", SPNP_UP, 1}, {u"SPIN", SPNP_DOWN, 1}}},
        {0x100, {edit, {u"SPIN", SPNP_UP, 2}, {u"SPIN", SPNP_DOWN, 1}}},
        {0x400, {edit, {u"SPIN", SPNP_UP, 3}, {u"SPIN", SPNP_DOWN, 1}}},
        {0x200, {edit, {u"SPIN", SPNP_DOWN, 2}, {u"SPIN", SPNP_UP, 1}}},
        {0x800 | 0x100, {edit, {u"SPIN", SPNP_DOWN, 3}, {u"SPIN", SPNP_UP, 2}}},
        {0x1000, {edit, {u"SPIN", SPNP_UP, 4}, {u"SPIN", SPNP_DOWN, 4}}},
        {0x01, {{u"EDIT", EP_EDITTEXT, ETS_DISABLED}, {u"SPIN", SPNP_UP, 4}, {u"SPIN", SPNP_DOWN, 4}}},
    };
    for (const Case& c : cases)
    {
        zRect r(0, 0, 60, 22);
        ASSERT_TRUE(xVisualControl::DrawSpinButton(surface.dc(), r, c.state));
        EXPECT_EQ(Take(), c.expected) << std::hex << c.state;
        // The content ends one pixel right of the button column.
        const int border = GetSystemMetrics(SM_CXBORDER);
        EXPECT_EQ(r.right, 60 - border - wqGetComboBoxWidth());
        EXPECT_EQ(r.left, border);
    }
    surface.SavePng(testsupport::OutputDir() + "/painter_spin.png");
}

TEST_F(Painters, ComboAndPushButtonStatesAtTheTheme)
{
    xVisualControl::m_nStyle = 1;
    struct Case
    {
        DWORD state;
        int combo, push;
    } cases[] = {
        {0, 1, 1}, {0x04, 2, 2}, {0x02, 3, 3}, {0x06, 3, 3}, {0x01, 4, 4}, {0x03, 4, 4}, {0x10, 1, 6}, {0x14, 2, 2},
    };
    for (const Case& c : cases)
    {
        zRect r(0, 0, 80, 22);
        xVisualControl::DrawComboButtonEx(surface.dc(), r, c.state);
        const int edit = c.state & 0x01 ? ETS_DISABLED : ETS_NORMAL;
        EXPECT_EQ(Take(), (std::vector<Part>{{u"EDIT", EP_EDITTEXT, edit}, {u"COMBOBOX", CP_DROPDOWNBUTTON, c.combo}}))
            << std::hex << c.state;
        EXPECT_EQ(r.right, 80 - GetSystemMetrics(SM_CXBORDER) - wqGetComboBoxWidth());
        EXPECT_TRUE(xVisualControl::DrawPushButton(&dc, zRect(0, 0, 80, 24), c.state, u"OK", nullptr));
        EXPECT_EQ(Take(), (std::vector<Part>{{u"BUTTON", BP_PUSHBUTTON, c.push}})) << std::hex << c.state;
    }
    // The read-only bit disables only the edit frame.
    xVisualControl::DrawBoxBody(surface.dc(), zRect(0, 0, 40, 20), 0x80);
    EXPECT_EQ(Take(), (std::vector<Part>{{u"EDIT", EP_EDITTEXT, ETS_DISABLED}}));
}

TEST_F(Painters, TheEditFrameIsATwoPixelBandAroundUntouchedContent)
{
    surface.Fill(0xFF000000);
    ASSERT_TRUE(xVisualControl::DrawBoxBody(surface.dc(), zRect(0, 0, 40, 20), 0));
    EXPECT_NE(At(0, 0), RGB(0, 0, 0));          // the theme's frame
    EXPECT_EQ(At(1, 1), RGB(255, 255, 255));    // the inner ring
    EXPECT_EQ(At(2, 2), RGB(0, 0, 0));          // content left alone
    EXPECT_EQ(At(20, 10), RGB(0, 0, 0));
    ASSERT_TRUE(xVisualControl::DrawBoxBody(surface.dc(), zRect(0, 0, 40, 20), 0x01));
    EXPECT_EQ(At(1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(Painters, WithoutTheThemeThePaintersAnswerFalseOrDrawClassic)
{
    PlatformThemeEnable(FALSE);
    surface.Fill(0xFF000000);
    EXPECT_FALSE(xVisualControl::DrawBoxBody(surface.dc(), zRect(0, 0, 40, 20), 0));
    EXPECT_FALSE(xVisualControl::DrawPushButton(&dc, zRect(0, 0, 40, 20), 0, u"OK", nullptr));
    EXPECT_EQ(surface.CountNot(0xFF000000), 0);
    // The spin fills its background and stops; the caller's rectangle is left whole.
    zRect spin(0, 0, 40, 20);
    EXPECT_FALSE(xVisualControl::DrawSpinButton(surface.dc(), spin, 0));
    EXPECT_EQ(spin.right, 40);
    EXPECT_EQ(At(20, 10), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(At(50, 10), RGB(0, 0, 0));

    // The classic combo: a face, a sunken edge and a raised drop button with a black arrow, even
    // while the themed look is on.
    xVisualControl::m_nStyle = 1;
    surface.Fill(0xFFFFFFFF);
    zRect combo(0, 0, 80, 22);
    xVisualControl::DrawComboButtonEx(surface.dc(), combo, 0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(1, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(At(79, 21), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(At(10, 10), GetSysColor(COLOR_BTNFACE));
    const int b = GetSystemMetrics(SM_CXBORDER);
    const zRect button(80 - b - wqGetComboBoxWidth() + 1, b + 2, 80 - b - 1, 22 - b - 1);
    EXPECT_EQ(At(button.left, button.top), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(At(button.left + 3 + 3, button.top + 5 + 1), RGB(0, 0, 0)); // inside the arrow
    EXPECT_EQ(combo.right, button.left - 1);
    surface.SavePng(testsupport::OutputDir() + "/painter_combo_classic.png");

    // Pressed: no button frame, the arrow lower and further right.
    surface.Fill(0xFFFFFFFF);
    zRect pressed(0, 0, 80, 22);
    xVisualControl::DrawComboButtonEx(surface.dc(), pressed, 0x02);
    EXPECT_EQ(At(button.left, button.top), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(At(button.left - 1 + 5 + 3, button.top - 1 + 7 + 1), RGB(0, 0, 0));

    // The sunken box falls back to a fill in a sunken edge.
    surface.Fill(0xFFFFFFFF);
    xVisualControl::DrawSunkenRect(&dc, zRect(0, 0, 20, 20), 0, RGB(0, 128, 0));
    EXPECT_EQ(At(0, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(At(10, 10), RGB(0, 128, 0));
}

TEST_F(Painters, SunkenBoxCornersAndItsDisabledColoursFromTheFace)
{
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    struct Case
    {
        DWORD state;
        COLORREF frame, inner, edge;
    } cases[] = {
        {0, 0x733C00, 0xA57D52, 0xAD967B},
        {0x01, face - 0x202020, face - 0x151515, face - 0x111111},
    };
    for (const Case& c : cases)
    {
        surface.Fill(0xFF000000);
        xVisualControl::DrawSunkenRect(&dc, zRect(10, 5, 30, 25), c.state, RGB(0, 0, 255));
        EXPECT_EQ(At(10, 15), face);          // the outer ring
        EXPECT_EQ(At(11, 15), c.frame);       // the frame
        EXPECT_EQ(At(20, 15), RGB(0, 0, 255)); // the fill
        for (POINT p : {POINT{11, 6}, POINT{11, 23}, POINT{28, 23}, POINT{28, 6}}) EXPECT_EQ(At(p.x, p.y), face);
        for (POINT p : {POINT{12, 7}, POINT{12, 22}, POINT{27, 22}, POINT{27, 7}}) EXPECT_EQ(At(p.x, p.y), c.inner);
        for (POINT p : {POINT{11, 7}, POINT{12, 6}, POINT{27, 6}, POINT{28, 7}, POINT{27, 23}, POINT{28, 22},
                        POINT{12, 23}, POINT{11, 22}})
            EXPECT_EQ(At(p.x, p.y), c.edge) << p.x << "," << p.y;
    }
    surface.SavePng(testsupport::OutputDir() + "/painter_sunken.png");
}

TEST_F(Painters, PushButtonTextColoursAndTheFocusRectangle)
{
    surface.Fill(0xFFFFFFFF);
    // With a font of its own the text is black, or 0x94A2A5 when greyed.
    CFont font;
    LOGFONTW lf{};
    lf.lfHeight = -14;
    lf.lfWeight = FW_BOLD;
    std::char_traits<WCHAR>::copy(lf.lfFaceName, u"DejaVu Sans", 12);
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    xVisualControl::DrawPushButtonEx(&dc, zRect(0, 0, 80, 40), 0, u"WWW", &font);
    EXPECT_GT(surface.Count(0xFF000000, 0, 0, 80, 40), 10);
    surface.Fill(0xFFFFFFFF);
    xVisualControl::DrawPushButtonEx(&dc, zRect(0, 0, 80, 40), 0x40, u"WWW", &font);
    EXPECT_EQ(surface.Count(0xFF000000, 0, 0, 80, 40), 0);
    EXPECT_GT(surface.Count(0xFFA5A294, 0, 0, 80, 40), 10);
    // Focused: a dotted rectangle three pixels in.
    surface.Fill(0xFFFFFFFF);
    xVisualControl::DrawPushButton(&dc, zRect(0, 0, 80, 40), 0x08, nullptr, nullptr);
    const COLORREF face = At(10, 10);
    int dots = 0;
    for (int x = 3; x < 77; ++x) dots += At(x, 3) != face;
    EXPECT_GT(dots, 20);
    EXPECT_EQ(At(40, 20), face);
    surface.SavePng(testsupport::OutputDir() + "/painter_push.png");
}
