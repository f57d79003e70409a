// The visual manager's status bar parts and the flat scroll bar picture in the three styles:
// pane borders, the progress pane and its percentage (in 64 bits), the size box's dots, the
// scroll buttons' looks and the custom picture by pressed and hot part.
#include "ui/tests/vmpaintfixture.h"

#include "ui/controls/xglobaldata.h"

using vmtest::Argb;
using vmtest::kSentinel;

namespace
{
class Status : public vmtest::Painter
{
protected:
    // What the progress pane shows for that text: the bar, the text over the pane in the button
    // text colour and, over the bar, in the bar's text colour.
    void Expected(CDC* dc, const zRect& pane, int barRight, const WCHAR* text, COLORREF bar, COLORREF ink)
    {
        const RECT filled{pane.left, pane.top, barRight, pane.bottom};
        dc->FillSolidRect(&filled, bar);
        RECT whole = pane;
        const COLORREF old = dc->SetTextColor(globalData.buttonTextColor);
        dc->DrawText(text, -1, &whole, 0x825);
        const int saved = ::SaveDC(dc->GetSafeHdc());
        ::IntersectClipRect(dc->GetSafeHdc(), filled.left, filled.top, filled.right, filled.bottom);
        dc->SetTextColor(ink);
        dc->DrawText(text, -1, &whole, 0x825);
        ::RestoreDC(dc->GetSafeHdc(), saved);
        dc->SetTextColor(old);
    }
    static bool Same(const Canvas& a, const Canvas& b)
    {
        for (int y = 0; y < a.surface.height(); ++y)
            for (int x = 0; x < a.surface.width(); ++x)
                if (a.surface.Pixel(x, y) != b.surface.Pixel(x, y)) return false;
        return true;
    }
    void SetUp() override
    {
        vmtest::Painter::SetUp();
        globalData.UpdateFonts();
    }
};
} // namespace

TEST_P(Status, PaneBordersSeparateAllButTheLastAndNoBordersPaintsNothing)
{
    Canvas none(60, 24);
    vm->OnDrawStatusBarPaneBorder(&none.dc, nullptr, zRect(0, 0, 40, 24), 1, 0x100, 0);
    EXPECT_EQ(none.surface.CountNot(kSentinel, 0), 0);
    Canvas pane(60, 24);
    vm->OnDrawStatusBarPaneBorder(&pane.dc, nullptr, zRect(0, 0, 40, 24), 1, 0, 0);
    EXPECT_EQ(pane.Count(vm->clrToolbarSeparator, 40, 0, 41, 24), 24 - 8);
    EXPECT_EQ(pane.surface.CountNot(kSentinel, 0), 24 - 8);
    Canvas last(60, 24);
    vm->OnDrawStatusBarPaneBorder(&last.dc, nullptr, zRect(0, 0, 40, 24), 1, 0, 1);
    EXPECT_EQ(last.surface.CountNot(kSentinel, 0), 0);
}

// One of three shows 33 %; a byte count past the 32-bit products shows its true percentage.
TEST_P(Status, TheProgressTextIsThePercentageComputedIn64Bits)
{
    const COLORREF bar = RGB(40, 160, 60), ink = RGB(250, 250, 250);
    struct Case
    {
        int total, pos;
        const WCHAR* text;
        int barRight;
    } cases[] = {{3, 1, u"33%", 40}, {2000000000, 1000000000, u"50%", 60}, {120, 120, u"100%", 120}};
    for (const Case& c : cases)
    {
        Canvas shown(120, 20), expected(120, 20), wrong(120, 20);
        shown.dc.SelectObject(&globalData.uiFont);
        expected.dc.SelectObject(&globalData.uiFont);
        wrong.dc.SelectObject(&globalData.uiFont);
        vm->OnDrawStatusBarProgress(&shown.dc, nullptr, zRect(0, 0, 120, 20), c.total, c.pos, bar, (COLORREF)-1, ink, 1);
        Expected(&expected.dc, zRect(0, 0, 120, 20), c.barRight, c.text, bar, ink);
        Expected(&wrong.dc, zRect(0, 0, 120, 20), c.barRight, u"-7%", bar, ink);
        EXPECT_TRUE(Same(shown, expected)) << c.total << " " << c.pos;
        EXPECT_FALSE(Same(shown, wrong)) << c.total << " " << c.pos;
        EXPECT_EQ(shown.surface.Pixel(c.barRight - 1, 1), Argb(bar));
        if (c.barRight < 120)
        {
            EXPECT_EQ(shown.surface.Pixel(c.barRight, 1), kSentinel);
        }
    }
    Canvas zero(120, 20);
    vm->OnDrawStatusBarProgress(&zero.dc, nullptr, zRect(0, 0, 120, 20), 0, 5, bar, (COLORREF)-1, ink, 1);
    EXPECT_EQ(zero.surface.CountNot(kSentinel, 0), 0);
}

// A 16 x 16 box: three dots in the lowest row, two above, one at the top; 2 x 2 pixels each.
TEST_P(Status, TheSizeBoxIsATriangleOfSixDots)
{
    Canvas canvas(16, 16);
    vm->OnDrawStatusBarSizeBox(&canvas.dc, zRect(0, 0, 16, 16));
    EXPECT_EQ(canvas.Count(vm->clrTextDisabled), 24);
    EXPECT_EQ(canvas.surface.CountNot(kSentinel, 0), 24);
    EXPECT_EQ(canvas.Count(vm->clrTextDisabled, 0, 12, 16, 14), 12); // bottom - 4: three dots
    EXPECT_EQ(canvas.Count(vm->clrTextDisabled, 0, 8, 16, 10), 8);
    EXPECT_EQ(canvas.Count(vm->clrTextDisabled, 0, 4, 16, 6), 4);
    EXPECT_EQ(canvas.surface.Pixel(12, 12), Argb(vm->clrTextDisabled));
    EXPECT_EQ(canvas.surface.Pixel(4, 12), Argb(vm->clrTextDisabled));
    EXPECT_EQ(canvas.surface.Pixel(12, 4), Argb(vm->clrTextDisabled));
}

TEST_P(Status, ScrollButtonsTakeTheirLooksFaceGlyphAndFrame)
{
    struct Case
    {
        DWORD look;
        COLORREF face, glyph, frame;
    } cases[] = {
        {1, vm->clrScrollBack, vm->clrGlyph, vm->clrScrollBorder},
        {2, vm->clrScrollBackHot, vm->clrGlyphHot, vm->clrScrollBorderHot},
        {3, vm->clrScrollBackHot, vm->clrGlyphHot, vm->clrScrollBorderHot},
        {4, vm->clrScrollBackHot, vm->clrTextDisabled, vm->clrScrollBorder},
    };
    for (const Case& c : cases)
        for (int direction : {1, 2, 4, 8})
        {
            Canvas canvas(17, 17);
            RECT r{0, 0, 17, 17};
            vm->DrawScrollButton(&canvas.dc, &r, c.look, direction);
            EXPECT_EQ(canvas.surface.Pixel(0, 0), Argb(c.frame)) << c.look << " " << direction;
            EXPECT_EQ(canvas.surface.Pixel(2, 2), Argb(c.face)) << c.look << " " << direction;
            EXPECT_EQ(canvas.surface.Pixel(8, 8), Argb(c.glyph)) << c.look << " " << direction;
        }
    // The base stands opposite the apex: at cx + 2 for the left arrow, cx - 2 for the right
    // one, and likewise across for up and down.
    struct Way
    {
        int direction;
        POINT base, apexSide;
    } ways[] = {{1, {10, 5}, {6, 5}}, {4, {6, 5}, {10, 5}}, {2, {5, 10}, {5, 6}}, {8, {5, 6}, {5, 10}}};
    for (const Way& w : ways)
    {
        Canvas canvas(17, 17);
        RECT r{0, 0, 17, 17};
        vm->DrawScrollButton(&canvas.dc, &r, 1, w.direction);
        EXPECT_EQ(canvas.surface.Pixel(w.base.x, w.base.y), Argb(vm->clrGlyph)) << w.direction;
        EXPECT_EQ(canvas.surface.Pixel(w.apexSide.x, w.apexSide.y), Argb(vm->clrScrollBack)) << w.direction;
    }
}

// The custom picture of a vertical 17 x 100 bar: arrows 17 high, the thumb from 40 to 60.
TEST_P(Status, TheCustomScrollBarShowsItsPartsByPressedAndHotPart)
{
    const COLORREF back = RGB(1, 2, 3);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 20, 40, 40};
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    bar.rcScrollBar = RECT{300, 200, 317, 300}; // drawn at the origin
    bar.dxyLineButton = 17;
    bar.xyThumbTop = 40;
    bar.xyThumbBottom = 60;
    auto paint = [&](Canvas& canvas, int pressed, int hot, int vertical)
    { vm->DrawScrollBarForCustom(&canvas.dc, back, &info, &bar, vertical, pressed, hot, 0); };
    const DWORD normal = Argb(vm->clrScrollBack), lit = Argb(vm->clrScrollBackHot);
    struct Case
    {
        int pressed, hot;
        DWORD up, down, thumb;
    } cases[] = {
        {-1, 5, normal, normal, lit},  // over the thumb with nothing pressed
        {5, 0, normal, normal, lit},   // the thumb pressed, whatever is hot
        {5, -1, normal, normal, lit},
        {0, 1, normal, normal, normal}, // an arrow pressed while over the other one
        {0, 0, lit, normal, normal},
        {-1, 1, normal, lit, normal},
        {1, 5, normal, normal, normal}, // over the thumb, an arrow pressed
    };
    for (const Case& c : cases)
    {
        Canvas canvas(17, 100);
        paint(canvas, c.pressed, c.hot, 1);
        EXPECT_EQ(canvas.surface.Pixel(3, 3), c.up) << c.pressed << " " << c.hot;
        EXPECT_EQ(canvas.surface.Pixel(3, 96), c.down) << c.pressed << " " << c.hot;
        EXPECT_EQ(canvas.surface.Pixel(3, 50), c.thumb) << c.pressed << " " << c.hot;
        EXPECT_EQ(canvas.surface.Pixel(0, 50), Argb(back)) << c.pressed << " " << c.hot; // deflated at the sides
        EXPECT_EQ(canvas.surface.Pixel(8, 30), Argb(back)) << c.pressed << " " << c.hot; // the track
        EXPECT_EQ(canvas.surface.Pixel(1, 40), Argb(c.thumb == normal ? vm->clrScrollBorder : vm->clrScrollBorderHot));
    }
    // Horizontal: the same along x.
    bar.rcScrollBar = RECT{0, 0, 100, 17};
    Canvas across(100, 17);
    paint(across, -1, 5, 0);
    EXPECT_EQ(across.surface.Pixel(50, 3), lit);
    EXPECT_EQ(across.surface.Pixel(3, 3), normal);
    EXPECT_EQ(across.surface.Pixel(96, 3), normal);
    EXPECT_EQ(across.surface.Pixel(50, 0), Argb(back));
    // A range smaller than its page: only the background.
    info.nPage = 200;
    bar.rcScrollBar = RECT{0, 0, 17, 100};
    Canvas disabled(17, 100);
    paint(disabled, -1, 5, 1);
    EXPECT_EQ(disabled.surface.Count(Argb(back), 0, 0, 17, 100), 1700);
}

TEST_P(Status, ANullDcPaintsNothingAndNeverCrashes)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 100, 20, 40, 40};
    SCROLLBARINFO bar{};
    bar.rcScrollBar = RECT{0, 0, 17, 100};
    RECT r{0, 0, 17, 17};
    vm->OnDrawStatusBarSizeBox(nullptr, zRect(0, 0, 16, 16));
    vm->OnDrawStatusBarPaneBorder(nullptr, nullptr, zRect(0, 0, 16, 16), 0, 0x200, 0);
    vm->OnDrawStatusBarProgress(nullptr, nullptr, zRect(0, 0, 16, 16), 3, 1, 0, 0, 0, 1);
    vm->DrawScrollButton(nullptr, &r, 1, 1);
    vm->DrawScrollBarForCustom(nullptr, 0, &info, &bar, 1, -1, -1, 0);
    CDC empty;
    vm->OnDrawStatusBarProgress(&empty, nullptr, zRect(0, 0, 16, 16), 3, 1, 0, 0, 0, 1);
    vm->DrawScrollBarForCustom(&empty, 0, &info, &bar, 1, -1, -1, 0);
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Styles, Status, ::testing::Values(0, 1, 2));
