// The visual manager's glyph buttons in the three styles: the drop arrow and its states, the
// spin pair by pressed and hot halves, the combo parts, the overflow, down-list, expand and
// return buttons, and a null DC.
#include "ui/tests/vmpaintfixture.h"

#include "ui/controls/wqhelpers.h"

using vmtest::Argb;
using vmtest::kSentinel;

namespace
{
class Buttons : public vmtest::Painter
{
};
} // namespace

// Disabled with the lower half pressed: the lower arrow in the glyph colour, the upper one
// greyed; with the upper half pressed both are greyed.
TEST_P(Buttons, ADisabledSpinGreysTheArrowsThatAreNotPressedDown)
{
    ASSERT_NE(vm->clrGlyph, vm->clrTextDisabled);
    struct Case
    {
        DWORD state;
        COLORREF upper, lower;
    } cases[] = {
        {0x1 | 0x800, vm->clrTextDisabled, vm->clrGlyph},
        {0x1 | 0x400, vm->clrTextDisabled, vm->clrTextDisabled},
        {0x0, vm->clrGlyph, vm->clrGlyph},
        {0x1, vm->clrTextDisabled, vm->clrTextDisabled},
    };
    for (const Case& c : cases)
    {
        Canvas canvas(60, 24);
        vm->OnDrawSpinButton(&canvas.dc, zRect(0, 0, 60, 24), c.state);
        const int left = 60 - 1 - wqGetComboBoxWidth();
        const int mid = 1 + 22 / 2;
        const COLORREF other = c.upper == vm->clrGlyph ? vm->clrTextDisabled : vm->clrGlyph;
        EXPECT_GT(canvas.Count(c.upper, left, 0, 60, mid), 3) << std::hex << c.state;
        EXPECT_EQ(canvas.Count(other, left, 0, 60, mid), 0) << std::hex << c.state;
        const COLORREF otherLower = c.lower == vm->clrGlyph ? vm->clrTextDisabled : vm->clrGlyph;
        EXPECT_GT(canvas.Count(c.lower, left, mid, 60, 24), 3) << std::hex << c.state;
        EXPECT_EQ(canvas.Count(otherLower, left, mid, 60, 24), 0) << std::hex << c.state;
        // The field's face: the control colour, greyed when disabled.
        EXPECT_EQ(canvas.surface.Pixel(3, 12), Argb(vm->GetCtrlBackColor(!(c.state & 1))));
    }
}

// A hot or pressed half is framed in the checked border; the framed bit frames the whole field.
TEST_P(Buttons, SpinHalvesAreFramedWhenHotOrPressedAndTheFieldWhenFramed)
{
    Canvas plain(60, 24);
    vm->OnDrawSpinButton(&plain.dc, zRect(0, 0, 60, 24), 0);
    Canvas hot(60, 24);
    vm->OnDrawSpinButton(&hot.dc, zRect(0, 0, 60, 24), 0x200);
    Canvas framed(60, 24);
    vm->OnDrawSpinButton(&framed.dc, zRect(0, 0, 60, 24), 0x2000);
    const int left = 60 - 1 - wqGetComboBoxWidth();
    EXPECT_EQ(hot.surface.Pixel(left, 23 - 1), Argb(vm->clrCheckedBorder));
    EXPECT_EQ(hot.surface.Pixel(left, 1), plain.surface.Pixel(left, 1)); // the upper half is not framed
    EXPECT_EQ(framed.surface.Pixel(0, 0), Argb(vm->clrCtrlFrame));
    EXPECT_EQ(framed.surface.Pixel(30, 23), Argb(vm->clrCtrlFrame));
    EXPECT_NE(plain.surface.Pixel(0, 0), Argb(vm->clrCtrlFrame));
}

TEST_P(Buttons, StateBitTwoLiftsTheArrowByThreePixelsAndTheColourFollowsTheState)
{
    Canvas low(20, 20), high(20, 20);
    vm->OnDrawListButton(&low.dc, zRect(0, 0, 20, 20), 0, 1);
    vm->OnDrawListButton(&high.dc, zRect(0, 0, 20, 20), 2, 1);
    ASSERT_GE(low.TopRow(vm->clrGlyph), 0);
    EXPECT_EQ(low.TopRow(vm->clrGlyph) - high.TopRow(vm->clrGlyph), 3);
    struct Case
    {
        int state;
        COLORREF colour;
    } cases[] = {{0x4, vm->clrTextDisabled}, {0x80000, vm->clrTextDisabled}, {0x10, vm->clrText}, {0x20, vm->clrGlyph}};
    for (const Case& c : cases)
    {
        Canvas canvas(20, 20);
        vm->OnDrawListButton(&canvas.dc, zRect(0, 0, 20, 20), c.state, 1);
        EXPECT_GT(canvas.Count(c.colour), 3) << std::hex << c.state;
        EXPECT_EQ(canvas.Count(c.colour) + canvas.surface.Count(kSentinel, 0, 0, 20, 20), 400) << std::hex << c.state;
    }
}

TEST_P(Buttons, TheOverflowButtonWithBit0x1000PaintsNothing)
{
    Canvas canvas(30, 30);
    vm->OnDrawMotherButton(&canvas.dc, zRect(0, 0, 30, 30), 0x1010);
    EXPECT_EQ(canvas.surface.CountNot(kSentinel, 0), 0);
    // Without the bit: the hot chevron, or three dots in the glyph colour.
    Canvas hot(30, 30), dots(30, 30);
    vm->OnDrawMotherButton(&hot.dc, zRect(0, 0, 30, 30), 0x10);
    vm->OnDrawMotherButton(&dots.dc, zRect(0, 0, 30, 30), 0);
    EXPECT_GT(hot.Count(vm->clrGlyphHot), 4);
    EXPECT_GT(dots.surface.CountNot(kSentinel), 0);
    for (int x : {11, 15, 19}) // the dots' centres: 4 apart on the middle row
        EXPECT_TRUE(testsupport::NearColor(dots.surface.Pixel(x, 15), Argb(vm->clrGlyph), 40)) << x;
    EXPECT_EQ(dots.surface.Pixel(13, 15), kSentinel);
}

// The edit-style combo: -1 takes the system's scroll-bar width for the button; hot fills it.
TEST_P(Buttons, TheComboBoxButtonTakesTheScrollBarWidthForMinusOne)
{
    const int width = vm->GetMetrics(20, 0);
    ASSERT_GT(width, 4);
    Canvas canvas(100, 24);
    vm->OnDrawComboBoxButton(&canvas.dc, zRect(0, 0, 100, 24), 4, -1);
    EXPECT_EQ(canvas.surface.Pixel(100 - width, 2), Argb(vm->clrHotFrame)); // the button's frame
    EXPECT_EQ(canvas.surface.Pixel(100 - width + 2, 2), Argb(vm->clrHotBack));
    EXPECT_EQ(canvas.surface.Pixel(100 - width - 2, 2), Argb(vm->GetCtrlBackColor(1)));
    EXPECT_EQ(canvas.surface.Pixel(0, 0), Argb(vm->clrHotFrame));
    Canvas disabled(100, 24);
    vm->OnDrawComboBoxButton(&disabled.dc, zRect(0, 0, 100, 24), 1, 20);
    EXPECT_EQ(disabled.surface.Pixel(0, 0), Argb(vm->clrCheckedBorder));
    EXPECT_GT(disabled.Count(vm->clrTextDisabled, 80, 0, 100, 24), 3);
}

// The framework's combo: the highlight fills the button with 0x8000, else the part left of it.
TEST_P(Buttons, TheComboButtonsHighlightTakesTheButtonOrTheRest)
{
    const int width = vm->GetMetrics(20, 0);
    Canvas button(100, 24), rest(100, 24);
    vm->OnDrawComboButton(&button.dc, zRect(0, 0, 100, 24), 0x8010);
    vm->OnDrawComboButton(&rest.dc, zRect(0, 0, 100, 24), 0x10);
    EXPECT_EQ(button.surface.Pixel(100 - width + 2, 2), Argb(vm->clrHotBack));
    EXPECT_EQ(button.surface.Pixel(10, 10), Argb(vm->clrCtrlBack));
    EXPECT_EQ(rest.surface.Pixel(10, 10), Argb(vm->clrHotBack));
    EXPECT_EQ(rest.surface.Pixel(100 - width + 2, 2), Argb(vm->clrCtrlBack));
    Canvas disabled(100, 24);
    vm->OnDrawComboButton(&disabled.dc, zRect(0, 0, 100, 24), 0x14);
    EXPECT_EQ(disabled.surface.Pixel(10, 10), Argb(vm->clrPanelBack));
    EXPECT_EQ(disabled.surface.Pixel(0, 0), Argb(vm->clrTextDisabled));
}

TEST_P(Buttons, DownListExpandAndReturnButtonsShowTheirFaces)
{
    Canvas list(24, 24);
    vm->OnDrawDownListButton(&list.dc, zRect(0, 0, 24, 24), 0x10);
    EXPECT_EQ(list.surface.Pixel(0, 0), Argb(vm->clrHotBorder));
    EXPECT_EQ(list.surface.Pixel(3, 3), Argb(vm->clrHotBack));
    EXPECT_GT(list.Count(vm->clrGlyph), 10); // the bar and the arrow
    Canvas resting(24, 24);
    vm->OnDrawDownListButton(&resting.dc, zRect(0, 0, 24, 24), 0);
    EXPECT_EQ(resting.surface.Pixel(3, 3), kSentinel);

    Canvas right(24, 24), left(24, 24);
    vm->OnDrawExpandButton(&right.dc, zRect(0, 0, 24, 24), 1, 1);
    vm->OnDrawExpandButton(&left.dc, zRect(0, 0, 24, 24), 0, 0);
    EXPECT_EQ(right.surface.Pixel(2, 2), Argb(vm->clrTabHot));
    EXPECT_EQ(right.surface.Pixel(0, 0), kSentinel); // deflated by one
    EXPECT_EQ(left.surface.Pixel(2, 2), kSentinel);
    // Pointing right the ink lies right of the centre's column, pointing left left of it.
    EXPECT_GT(right.Count(vm->clrBarCaptionText, 13, 0, 24, 24), right.Count(vm->clrBarCaptionText, 0, 0, 11, 24));
    EXPECT_GT(left.Count(vm->clrBarCaptionText, 0, 0, 12, 24), left.Count(vm->clrBarCaptionText, 13, 0, 24, 24));

    Canvas back(40, 40);
    vm->OnDrawReturnButton(&back.dc, zRect(0, 0, 40, 40), 0x10);
    EXPECT_EQ(back.surface.Pixel(20, 8), Argb(vm->get_left_area_color(1)));
    EXPECT_EQ(back.surface.Pixel(20, 20), Argb(vm->clrAccentText)); // the arrow's shaft
    EXPECT_EQ(back.surface.Pixel(1, 1), kSentinel);                 // outside the ring
}

TEST_P(Buttons, ANullDcPaintsNothingAndNeverCrashes)
{
    const zRect r(0, 0, 30, 20);
    vm->OnDrawListButton(nullptr, r, 0, 1);
    vm->OnDrawSpinButton(nullptr, r, 0xF00);
    vm->OnDrawComboBoxButton(nullptr, r, 7, -1);
    vm->OnDrawComboButton(nullptr, r, 0x30);
    vm->OnDrawDownListButton(nullptr, r, 0x30);
    vm->OnDrawExpandButton(nullptr, r, 1, 1);
    vm->OnDrawMotherButton(nullptr, r, 0x10);
    vm->OnDrawReturnButton(nullptr, r, 0x30);
    CDC empty;
    vm->OnDrawSpinButton(&empty, r, 0);
    vm->OnDrawReturnButton(&empty, r, 0x30);
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Styles, Buttons, ::testing::Values(0, 1, 2));
