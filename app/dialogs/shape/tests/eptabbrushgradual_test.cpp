// The fill dialog's gradient page: what its stops store in the brush and load back, presets,
// direction handles, inserting, deleting, dragging off and reversing stops, the colour mixing
// between stops, and through the UI driver the page a gradient opens on, OK's state, the
// preview's pixels and Cancel.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/shape/epdlgbrush.h"
#include "app/dialogs/shape/eptabbrushgradual.h"
#include "platform/user/include/winsyscolorchange.h"
#include "app/dialogs/shape/tests/shapefixture.h"
#include "app/dialogs/text/tests/parafixture.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esbrushinfo.h"
#include "document/core/escolorset.h"
#include "document/testing/brushbytes_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using brushbytes::Store;

// An opaque green solid brush, the usual starting point here. A page built on it has no path kind
// yet (GetPathKind gives -1), so it stays incomplete until SetPathKind or ApplyPreset chooses one.
esBrushInfo Solid()
{
    esBrushInfo brush;
    brush.Clear();
    brush.m_byType = ES_BRUSH_SOLID;
    brush.m_crSolid = 0xFF00FF00;
    brush.m_byAlpha = 255;
    brush.NormalMasks(1);
    return brush;
}

// A stored blend gradient of two end colours and the given blend stops, no end flags.
esBrushInfo Blend(std::initializer_list<std::pair<float, float>> stops)
{
    // Clear comes first because the lines after it set just some of the fields; the slots past the
    // given stops keep what Clear leaves.
    esBrushInfo brush;
    brush.Clear();
    brush.m_byType = ES_BRUSH_GRADIENT;
    brush.m_crStops[0] = 0xFFFF0000;
    brush.m_crStops[1] = 0xFF0000FF;
    int i = 0;
    for (auto [p, f] : stops)
    {
        brush.m_fPositions[i] = p;
        // The index moves on in this second assignment, so a position and its factor share one
        // slot and i ends as the stop count. An empty list gives a count of 0.
        brush.m_fFactors[i++] = f;
    }
    brush.m_nStopCount = i;
    // 0x10 marks blend stops, where a page in colour mode stores 0x20. The low four bits are the
    // path kind, here 0. Leaving out 0x40 and 0x80 says no end stop was added, so a page loading
    // this keeps the stops as they are.
    brush.m_dwStyle = 0x01010000 | 0x10;
    brush.m_byAlpha = 255;
    brush.NormalMasks(1);
    return brush;
}

using shapetest::Centre;

using shapetest::OkEnabled;

// Brightness from 0 to 255 with the alpha ignored. The weights add up to 100, so white gives 255;
// 0x3060C0 gives (48*30 + 96*59 + 192*11) / 100 = 92, rounded down.
int Luma(DWORD argb)
{
    return (int)(((argb >> 16) & 0xFF) * 30 + ((argb >> 8) & 0xFF) * 59 + (argb & 0xFF) * 11) / 100;
}

// Scheme colours of known values, restored afterwards.
class SchemeColours
{
public:
    // The scheme colours are static and shared by the whole process, so the old ones are copied
    // out before the loop writes over them.
    SchemeColours()
    {
        std::copy(esColorSet::m_colors, esColorSet::m_colors + 12, m_saved);
        // Entry 0 is 204060 and entry 1 is 2A4B6C. At i = 11 the channels are 8E, B9 and E4, so no
        // channel carries into its neighbour and the alpha stays FF.
        for (int i = 0; i < 12; i++) esColorSet::m_colors[i] = 0xFF000000 | (DWORD)(0x204060 + i * 0x0A0B0C);
        // Replaces the 345678 that the loop gave this entry with a middle tone of Luma 92.
        esColorSet::m_colors[2] = 0xFF3060C0;
        esColorSet::m_count = 0;
    }
    // Runs on an early return from a failed ASSERT too, so later tests find the scheme as it was.
    // The count goes back to 0, not to an earlier value.
    ~SchemeColours()
    {
        std::copy(m_saved, m_saved + 12, esColorSet::m_colors);
        esColorSet::m_count = 0;
    }

private:
    // Twelve entries, the number that both copies and the loop in the constructor use; the sizes
    // have to change together.
    DWORD m_saved[12];
};
} // namespace

TEST(GradientPage, ColourStopsStoreWithAddedEndsAndLoadBackAsTwo)
{
    esBrushInfo brush = Solid();
    // The stored bytes from before the page exists, compared again after the refused write.
    const std::string before = Store(brush);
    epTabBrushGradual page(&brush, nullptr);
    page.SelectColorStop(0);
    // Positions are set in ten-thousandths of the bar: 3000 is stored as 0.3 and 7000 as 0.7.
    page.SetSelectedPosition(3000);
    page.SelectColorStop(1);
    page.SetSelectedPosition(7000);
    // Stops alone on a solid brush do not complete the page: nothing is written.
    EXPECT_FALSE(page.IsComplete());
    // ApplyToBrush answers 0 when it wrote nothing and 1 when the brush now holds the gradient.
    EXPECT_EQ(0, page.ApplyToBrush());
    EXPECT_EQ(before, Store(brush));

    // The path kind is what a page on a solid brush lacks. Kind 0 counts as a choice because the
    // kind was -1 until now.
    page.SetPathKind(0);
    ASSERT_TRUE(page.IsComplete());
    ASSERT_EQ(1, page.ApplyToBrush());
    EXPECT_EQ(ES_BRUSH_GRADIENT, brush.m_byType);
    // Two stops become four, since the stored list runs from 0 to 1: the stop at 0.3 is repeated
    // at 0.0 and the one at 0.7 at 1.0, each copy in its neighbour's colour.
    ASSERT_EQ(4, brush.m_nStopCount);
    const float positions[4] = {0.0f, 0.3f, 0.7f, 1.0f};
    const DWORD colours[4] = {0xFF01, 0xFF01, 0xFF02, 0xFF02};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_FLOAT_EQ(positions[i], brush.m_fPositions[i]) << i;
        EXPECT_EQ(colours[i], brush.m_crStops[i]) << i;
    }
    // Path kind 0 in the low bits, 0x20 for colour stops, and 0x40 with 0x80 for the two added
    // ends. Those two bits let a loading page drop the copies again.
    EXPECT_EQ(0x01010000u | 0x20 | 0x40 | 0x80, brush.m_dwStyle);

    // Through the stored form and back onto a new page: two stops, where they were put.
    esBrushInfo loaded = brushbytes::RoundTrip(brush);
    epTabBrushGradual again(&loaded, nullptr);
    EXPECT_EQ(0, again.GetMode());
    // Two, not the four that were stored: had the added ends come back as real stops, opening and
    // saving a gradient would make its list grow.
    ASSERT_EQ(2, again.GetColorCount());
    EXPECT_FLOAT_EQ(0.3f, again.GetColorStop(0).position);
    EXPECT_FLOAT_EQ(0.7f, again.GetColorStop(1).position);
    EXPECT_EQ(0, again.GetPathKind());
    EXPECT_EQ(0, again.GetWrap());
    // Loaded, not yet changed: a value of its kind, nothing to write.
    EXPECT_EQ((DWORD)ES_BI_TYPE, again.GetMask());
    EXPECT_FALSE(again.IsComplete());
}

TEST(GradientPage, BlendStopsRoundTripWithBothEndColours)
{
    esBrushInfo brush = Solid();
    epTabBrushGradual page(&brush, nullptr);
    // In mode 1 the page keeps two end colours and a separate list of blend stops, each with a
    // factor: 0 is all first colour, 1 all last colour.
    page.SetMode(1);
    page.SelectBlendStop(0);
    page.SetSelectedPosition(2000);
    page.SelectBlendStop(1);
    page.SetSelectedPosition(8000);
    // Negative selections stand for the end colours, -1 the first and -2 the last, so
    // SetTargetColor reaches m_crStops[0] and then m_crStops[1].
    page.SelectBlendStop(-1);
    page.SetTargetColor(0xFFFF0000);
    page.SelectBlendStop(-2);
    page.SetTargetColor(0xFF0000FF);
    page.SetPathKind(3);
    ASSERT_EQ(1, page.ApplyToBrush());
    EXPECT_EQ(0xFFFF0000u, brush.m_crStops[0]);
    EXPECT_EQ(0xFF0000FFu, brush.m_crStops[1]);
    // The count is that of the blend stops with their two added ends; in this mode it says nothing
    // about the colours, which stay two.
    ASSERT_EQ(4, brush.m_nStopCount);
    EXPECT_EQ(0x01010000u | 3 | 0x10 | 0x40 | 0x80, brush.m_dwStyle);
    // An added end takes the factor of the stop next to it: 0 at 0.0 from the stop at 0.2, and 1
    // at 1.0 from the one at 0.8.
    const float positions[4] = {0.0f, 0.2f, 0.8f, 1.0f}, factors[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++)
    {
        EXPECT_FLOAT_EQ(positions[i], brush.m_fPositions[i]) << i;
        EXPECT_FLOAT_EQ(factors[i], brush.m_fFactors[i]) << i;
    }

    esBrushInfo loaded = brushbytes::RoundTrip(brush);
    epTabBrushGradual again(&loaded, nullptr);
    EXPECT_EQ(1, again.GetMode());
    EXPECT_EQ(3, again.GetPathKind());
    ASSERT_EQ(2, again.GetBlendCount());
    EXPECT_FLOAT_EQ(0.2f, again.GetBlendStop(0).position);
    EXPECT_FLOAT_EQ(0.0f, again.GetBlendStop(0).factor);
    EXPECT_FLOAT_EQ(0.8f, again.GetBlendStop(1).position);
    EXPECT_FLOAT_EQ(1.0f, again.GetBlendStop(1).factor);
    ASSERT_EQ(2, again.GetColorCount());
    EXPECT_EQ(0xFFFF0000u, again.GetColorStop(0).colour);
    EXPECT_EQ(0xFF0000FFu, again.GetColorStop(1).colour);

    // No blend stops at all store the plain ramp from the first to the last colour.
    epTabBrushGradual empty(&loaded, nullptr);
    empty.SelectBlendStop(0);
    // Two deletions after one selection: the first leaves the remaining stop selected, so the
    // second has something to delete.
    empty.DeleteStop();
    empty.DeleteStop();
    EXPECT_EQ(0, empty.GetBlendCount());
    const epTabBrushGradual::Normal ramp = empty.NormalBlends();
    ASSERT_EQ(2, ramp.count);
    // 0x40 and 0x80 together: both points of the ramp are added ends.
    EXPECT_EQ(0xC0u, ramp.flags);
    EXPECT_FLOAT_EQ(1.0f, ramp.values[1]);
}

TEST(GradientPage, PresetsDarkenAndLightenTheirSchemeColour)
{
    for (int i = 0; i < epTabBrushGradual::kPresets; i++)
    {
        SCOPED_TRACE(i);
        esBrushInfo brush = Solid();
        epTabBrushGradual page(&brush, nullptr);
        EXPECT_EQ(-1, page.GetPathKind());
        // One call sets both colours and path kind 0, which is all that a page on a solid brush
        // needs to be complete.
        page.ApplyPreset(i);
        ASSERT_EQ(2, page.GetColorCount());
        // The low 16 bits name the scheme entry and the byte above them the shade, 0x99 for the
        // dark first stop and 0x3C for the light second. Preset 3 gives 0x99FF04 and 0x3CFF04.
        EXPECT_EQ((0xFF01u + i) | 0x990000, page.GetColorStop(0).colour);
        EXPECT_EQ((0xFF01u + i) | 0x3C0000, page.GetColorStop(1).colour);
        EXPECT_EQ(0, page.GetPathKind());
        EXPECT_TRUE(page.IsComplete());
    }
    // In blend mode the preset gives the end colours and the blend stops stay.
    esBrushInfo blend = Blend({{0.0f, 0.0f}, {0.5f, 0.3f}, {1.0f, 1.0f}});
    epTabBrushGradual page(&blend, nullptr);
    page.ApplyPreset(4);
    EXPECT_EQ(3, page.GetBlendCount());
    EXPECT_EQ(0xFF05u | 0x990000, page.GetColorStop(0).colour);
    EXPECT_EQ(0xFF05u | 0x3C0000, page.GetColorStop(1).colour);
}

TEST(GradientPage, HandlesSetAnglesOrCentres)
{
    // Handles run clockwise from the top left corner, as the centres below show with y growing
    // downwards. The angle is 45 * (k + 1), so k = 1 is 90 and k = 7 comes round to 0.
    const int angles[8] = {45, 90, 135, 180, 225, 270, 315, 0};
    const float centres[8][2] = {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}};
    for (int k = 0; k < 8; k++)
    {
        SCOPED_TRACE(k);
        esBrushInfo brush = Solid();
        epTabBrushGradual linear(&brush, nullptr);
        linear.SetPathKind(0);
        linear.PickHandle(k);
        EXPECT_EQ(angles[k], linear.GetAngle());
        EXPECT_EQ(k != 7, (linear.GetMask() & ES_BI_ANGLE) != 0) << "an unchanged angle marks nothing";
        // A second page on the same brush. Neither page is applied, so the brush is still solid
        // and both start alike.
        epTabBrushGradual path(&brush, nullptr);
        path.SetPathKind(5);
        path.PickHandle(k);
        EXPECT_FLOAT_EQ(centres[k][0], path.GetCentreX());
        EXPECT_FLOAT_EQ(centres[k][1], path.GetCentreY());
        // Both centre bits are expected for each handle, unlike the angle's bit, which k = 7
        // leaves off.
        EXPECT_EQ(0x300u, path.GetMask() & 0x300);
    }
    esBrushInfo brush = Solid();
    epTabBrushGradual none(&brush, nullptr);
    // With no path kind a handle means neither an angle nor a centre, so picking one changes
    // nothing.
    none.PickHandle(2);
    EXPECT_EQ(0, none.GetAngle());
    EXPECT_EQ(0u, none.GetMask());
}

TEST(GradientPage, InsertedBlendStopsTakeTheirNeighboursFactors)
{
    struct Case
    {
        float x, factor;
        int at;
    } cases[] = {{0.5f, 0.6f, 1}, {0.9f, 0.8f, 2}, {0.1f, 0.4f, 0}, {0.4f, 0.4f, 1}};
    // Between the stops (0.4, 0.4) and (0.6, 0.8) a new one at 0.5 gets the halfway factor 0.6. At
    // 0.9 it copies the last factor and at 0.1 the first. At 0.4, the same place as a stop, it
    // goes in behind that stop with the same factor.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        esBrushInfo brush = Blend({{0.4f, 0.4f}, {0.6f, 0.8f}});
        epTabBrushGradual page(&brush, nullptr);
        ASSERT_EQ(2, page.GetBlendCount());
        ASSERT_TRUE(page.InsertStop(c.x));
        ASSERT_EQ(3, page.GetBlendCount());
        EXPECT_NEAR(c.factor, page.GetBlendStop(c.at).factor, 1e-5);
        EXPECT_FLOAT_EQ(c.x, page.GetBlendStop(c.at).position);
        // The new stop is left selected, so a following edit or drag acts on it.
        EXPECT_EQ(c.at, page.GetSelBlend());
    }
    esBrushInfo brush = Blend({});
    epTabBrushGradual page(&brush, nullptr);
    ASSERT_EQ(0, page.GetBlendCount());
    // With no neighbour to take a factor from, the new stop starts at 0, all first colour.
    ASSERT_TRUE(page.InsertStop(0.3f));
    EXPECT_FLOAT_EQ(0.0f, page.GetBlendStop(0).factor);
    // Positions have to lie within 0 to 1. A refusal is told by the return value, and the list
    // keeps its length.
    EXPECT_FALSE(page.InsertStop(-0.01f));
    EXPECT_FALSE(page.InsertStop(1.01f));
}

TEST(GradientPage, TheTwentyFirstStopIsRefused)
{
    for (int mode : {0, 1})
    {
        SCOPED_TRACE(mode);
        esBrushInfo brush = Solid();
        epTabBrushGradual page(&brush, nullptr);
        page.SetMode(mode);
        // A new page already has stops in both modes, so the count to fill up starts from what is
        // there.
        const int start = mode ? page.GetBlendCount() : page.GetColorCount();
        // The step is about 0.045. Starting from two stops, the eighteenth insertion lands near
        // 0.82, so no position leaves the bar and a refusal can come from the count alone.
        for (int i = start; i < epTabBrushGradual::kMaxStops; i++) ASSERT_TRUE(page.InsertStop(0.05f * (i - start + 1) / 1.1f));
        // 0.5 is a valid place; it is the full list that refuses it.
        EXPECT_FALSE(page.InsertStop(0.5f));
        EXPECT_EQ(20, mode ? page.GetBlendCount() : page.GetColorCount());
    }
}

TEST(GradientPage, TwoColourStopsCannotBeDraggedOffAndADetachedStopIsDeleted)
{
    esBrushInfo brush = Solid();
    epTabBrushGradual page(&brush, nullptr);
    page.SelectColorStop(1);
    // A gradient needs two colours, so with two stops the drag keeps its stop and the answer is
    // FALSE.
    EXPECT_FALSE(page.DetachDragged());
    EXPECT_EQ(2, page.GetColorCount());
    ASSERT_TRUE(page.InsertStop(0.5f));
    // The inserted stop is the selected one and is the one taken off. It leaves the count at once
    // but is kept aside, which is how AttachDragged can bring it back.
    EXPECT_TRUE(page.DetachDragged());
    EXPECT_EQ(2, page.GetColorCount());
    page.AttachDragged();
    EXPECT_EQ(3, page.GetColorCount());
    // Delete: not below two colour stops.
    page.SelectColorStop(1);
    page.DeleteStop();
    EXPECT_EQ(2, page.GetColorCount());
    // Repeated at the lower limit: the call does nothing.
    page.DeleteStop();
    EXPECT_EQ(2, page.GetColorCount());
    // Blend stops may all go.
    page.SetMode(1);
    EXPECT_TRUE(page.DetachDragged());
    EXPECT_EQ(1, page.GetBlendCount());
}

TEST(GradientPage, ReversingTwiceRestoresStopsAndSelection)
{
    esBrushInfo brush = Solid();
    epTabBrushGradual page(&brush, nullptr);
    // With the two ends this makes four stops, so index 1 turns into index 2 when the order is
    // reversed.
    ASSERT_TRUE(page.InsertStop(0.25f));
    ASSERT_TRUE(page.InsertStop(0.6f));
    page.SelectColorStop(1);
    page.SetTargetColor(0xFF123456);
    page.SetMode(1);
    page.SelectBlendStop(0);
    // Moved off 0 so that the blend list is not its own mirror image; otherwise reversing it would
    // show nothing.
    page.SetSelectedPosition(2000);
    page.SelectBlendStop(-1);
    // Back to colour mode before reversing. Both lists and both selections are expected to turn,
    // not just those of the current mode.
    page.SetMode(0);
    std::vector<std::pair<DWORD, float>> before;
    for (int i = 0; i < page.GetColorCount(); i++) before.push_back({page.GetColorStop(i).colour, page.GetColorStop(i).position});

    page.Reverse();
    EXPECT_EQ(2, page.GetSelColor()) << "the selection follows its stop";
    EXPECT_EQ(0xFF123456u, page.GetColorStop(2).colour);
    EXPECT_FLOAT_EQ(0.75f, page.GetColorStop(2).position);
    // The two end colours change places, and the selection of the first, -1, becomes that of the
    // last, -2.
    EXPECT_EQ(-2, page.GetSelBlend());
    // (0.2, 0) and (1, 1) become (0, 0) and (0.8, 1).
    EXPECT_FLOAT_EQ(0.8f, page.GetBlendStop(1).position);
    EXPECT_FLOAT_EQ(1.0f, page.GetBlendStop(1).factor);
    page.Reverse();
    EXPECT_EQ(1, page.GetSelColor());
    EXPECT_EQ(-1, page.GetSelBlend());
    for (int i = 0; i < page.GetColorCount(); i++)
    {
        EXPECT_EQ(before[i].first, page.GetColorStop(i).colour);
        // Mirrored twice, a position is 1 - (1 - p), which in floating point can miss p by a
        // rounding step.
        EXPECT_NEAR(before[i].second, page.GetColorStop(i).position, 1e-6);
    }
}

TEST(GradientPage, ColoursMixAsReferencesToOneSchemeEntry)
{
    // Has to live to the end of the test, because GetColor resolves the references through these
    // entries.
    SchemeColours scheme;
    const DWORD dark = 0xFF03 | 0x990000, light = 0xFF03 | 0x3C0000;
    const DWORD mixed = epTabBrushGradual::InterpolateEpColor(dark, light, 0.5f);
    // The mix keeps the entry number in the low 16 bits and lies in the shade between, so the stop
    // still follows the scheme when its colours change.
    EXPECT_EQ(0xFF03u, mixed & 0xFFFF) << std::hex << mixed << ": not a reference to entry 3";
    const int l = Luma(esColorSet::GetColor(mixed));
    EXPECT_GT(l, Luma(esColorSet::GetColor(dark)));
    EXPECT_LT(l, Luma(esColorSet::GetColor(light)));
    EXPECT_EQ(dark, epTabBrushGradual::InterpolateEpColor(dark, dark, 0.3f));
    // Plain colours and two different entries mix channel by channel.
    EXPECT_EQ(0xFF7F7F7Fu, epTabBrushGradual::InterpolateEpColor(0xFF000000, 0xFFFFFFFF, 0.5f));
    // Two entries cannot share one reference. Even at fraction 0, where the first colour comes out
    // pure, the result is its resolved colour and not 0xFF01.
    const DWORD two = epTabBrushGradual::InterpolateEpColor(0xFF01, 0xFF03, 0.0f);
    EXPECT_EQ(esColorSet::GetColor(0xFF01), two);

    // A stop added between the two shades is such a reference.
    esBrushInfo brush = Solid();
    epTabBrushGradual page(&brush, nullptr);
    page.ApplyPreset(2);
    ASSERT_TRUE(page.InsertStop(0.5f));
    EXPECT_EQ(0xFF03u, page.GetColorStop(1).colour & 0xFFFF);
}

// ---------------------------------------------------------------- through the dialog

namespace
{
// Runs the whole fill dialog modally in a UI session. The tests act inside a callback while it is
// open and look at the brush once it has closed.
class GradientDialogTest : public paratest::DialogTest
{
protected:
    // String numbers with the texts that the dialog finds under them. The tests compare 2680 and
    // 2681 with the path list and 2267 and 2268 with the label of the direction control.
    GradientDialogTest()
        : DialogTest({{IDS_EPBRUSH_HATCH, u"Hatch"},
                      {IDS_EPBRUSH_GRADIENT, u"Gradient"},
                      {2525, u"None"},
                      {2507, u"Automatic"},
                      {2526, u"Enter a number from %s to %s."},
                      {2680, u"Linear"},
                      {2681, u"Radial"},
                      {2280, u"Tile"},
                      {2267, u"Angle"},
                      {2268, u"Centre"}})
    {
    }

    INT_PTR Run(esBrushInfo& brush, std::function<void(HWND, epDlgBrush&)> fn, int button)
    {
        // The dialog exists for this call alone, so pages and window handles from inside fn must
        // not be used after it. What remains is the brush, written through its pointer on OK.
        epDlgBrush dialog(&brush, TRUE, nullptr);
        return paratest::RunModal(session, dialog, IDD_EPDLGBRUSH, fn, button);
    }

    // The gradient tab chosen as the user chooses it.
    epTabBrushGradual* ShowGradientPage(epDlgBrush& d)
    {
        // The tab is switched first, because the callers use the page's window straight away.
        session.Tab(IDC_EPBRUSH_TAB).Select(1);
        return d.GetGradientPage();
    }
    // Opens the dialog on a solid brush, runs fn on the gradient tab the user chose and cancels.
    void OnGradientPage(const std::function<void(epTabBrushGradual*, HWND)>& fn)
    {
        esBrushInfo brush = Solid();
        Run(
            brush,
            [&](HWND, epDlgBrush& d)
            {
                epTabBrushGradual* page = ShowGradientPage(d);
                fn(page, page->GetSafeHwnd());
            },
            IDCANCEL);
    }
};
} // namespace

TEST_F(GradientDialogTest, APresetClickedCompletesThePageAndThePreviewRunsDarkToLight)
{
    esBrushInfo brush = Solid();
    const std::string before = Store(brush);
    // Cancel after a preset leaves the brush byte for byte.
    Run(brush,
        [&](HWND hwnd, epDlgBrush& d)
        {
            epTabBrushGradual* page = ShowGradientPage(d);
            ASSERT_EQ(page, d.m_tab.GetActivePage());
            EXPECT_FALSE(OkEnabled(hwnd));
            // Preset rectangles are in the page's own client coordinates, so the click goes to the
            // page's window and not to the dialog's.
            session.Click(page->GetSafeHwnd(), Centre(page->GetPresetRect(3)));
            EXPECT_TRUE(OkEnabled(hwnd));
        },
        IDCANCEL);
    EXPECT_EQ(before, Store(brush));

    int left = 0, right = 0;
    Run(brush,
        [&](HWND hwnd, epDlgBrush& d)
        {
            epTabBrushGradual* page = ShowGradientPage(d);
            session.Click(page->GetSafeHwnd(), Centre(page->GetPresetRect(3)));
            // The preview has to be repainted before the picture is taken.
            session.PumpUntilIdle();
            ui::Image image = session.Snapshot(hwnd);
            ASSERT_TRUE(image.valid());
            RECT window{};
            ::GetWindowRect(hwnd, &window);
            POINT origin{0, 0};
            ::ClientToScreen(hwnd, &origin);
            RECT p = d.GetPreviewRect();
            // The picture starts at the window's corner, title and border included, while the
            // preview rectangle is in client coordinates. The difference of the two origins is
            // added to each sample point.
            const int dx = origin.x - window.left, dy = origin.y - window.top;
            const int y = (p.top + p.bottom) / 2 + dy;
            left = Luma(image.Pixel(p.left + 4 + dx, y));
            // A rectangle's right edge lies one past its last pixel, so right - 5 is as far inside
            // as left + 4 on the other side.
            right = Luma(image.Pixel(p.right - 5 + dx, y));
            EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("fill-gradient.png")));
        },
        IDOK);
    // A margin of 40 levels, so that small differences from drawing cannot pass for a gradient.
    EXPECT_LT(left + 40, right) << "the preview's left is not darker than its right";
    EXPECT_EQ(ES_BRUSH_GRADIENT, brush.m_byType);
    // The preset's stops already lie at both ends, so none is added when they are stored.
    EXPECT_EQ(2, brush.m_nStopCount);
    EXPECT_EQ(0xFF04u | 0x990000, brush.m_crStops[0]);
    EXPECT_EQ(0xFF04u | 0x3C0000, brush.m_crStops[1]);
    // It survives the stored form.
    esBrushInfo loaded = brushbytes::RoundTrip(brush);
    EXPECT_EQ(Store(brush), Store(loaded));

    // A gradient opens on its page.
    Run(brush,
        [&](HWND hwnd, epDlgBrush& d)
        {
            EXPECT_EQ(d.GetGradientPage(), d.m_tab.GetActivePage());
            EXPECT_FALSE(OkEnabled(hwnd)) << "nothing changed yet";
            EXPECT_EQ(0, d.GetGradientPage()->GetPathKind());
        },
        IDCANCEL);
}

TEST_F(GradientDialogTest, AClickOnTheBandAddsAStopAndThePathCompletesIt)
{
    esBrushInfo brush = Solid();
    Run(brush,
        [&](HWND hwnd, epDlgBrush& d)
        {
            epTabBrushGradual* page = ShowGradientPage(d);
            const RECT bar = page->GetBarRect(), strip = page->GetStripRect();
            const int d4 = (strip.bottom - strip.top) / 4;
            // Halfway along the bar and just under the strip, in the row where the stop markers
            // stand.
            const POINT at{bar.left + (bar.right - bar.left) / 2, strip.bottom + d4 + 1};
            // With no points to move to, this is a press and a release on one spot, which adds a
            // stop there.
            session.HeldDrag(page->GetSafeHwnd(), at, {});
            ASSERT_EQ(3, page->GetColorCount());
            EXPECT_EQ(1, page->GetSelColor());
            // The position comes from a whole pixel, so it can miss 0.5 by a little.
            EXPECT_NEAR(0.5, page->GetColorStop(1).position, 0.02);
            EXPECT_FALSE(OkEnabled(hwnd)) << "stops alone do not complete a new gradient";
            // The position edit shows the new stop; Delete takes it away again.
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), IDC_GRAD_DELETE)));
            session.Click(::GetDlgItem(page->GetSafeHwnd(), IDC_GRAD_DELETE), POINT{5, 5});
            EXPECT_EQ(2, page->GetColorCount());
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), IDC_GRAD_DELETE)));
            // Puts the stop back for the check after OK. The list is then changed in two steps,
            // because CB_SETCURSEL does not notify the parent: without the CBN_SELCHANGE sent by
            // hand the page would not learn of the new kind.
            session.HeldDrag(page->GetSafeHwnd(), at, {});
            ::SendDlgItemMessageW(page->GetSafeHwnd(), IDC_GRAD_PATH, CB_SETCURSEL, 1, 0);
            ::SendMessageW(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_GRAD_PATH, CBN_SELCHANGE),
                           (LPARAM)::GetDlgItem(page->GetSafeHwnd(), IDC_GRAD_PATH));
            EXPECT_TRUE(OkEnabled(hwnd));
            // The direction control's label follows the path kind.
            EXPECT_EQ(std::u16string(u"Centre"), paratest::Text(::GetDlgItem(page->GetSafeHwnd(), IDC_GRAD_DIRECTION_LABEL)));
            page->SetPathKind(0);
            EXPECT_EQ(std::u16string(u"Angle"), paratest::Text(::GetDlgItem(page->GetSafeHwnd(), IDC_GRAD_DIRECTION_LABEL)));
            // Back to kind 1, which is the one that OK writes and the check below finds in the
            // style's low four bits.
            page->SetPathKind(1);
        },
        IDOK);
    EXPECT_EQ(ES_BRUSH_GRADIENT, brush.m_byType);
    EXPECT_EQ(1u, brush.m_dwStyle & 0xF);
    // The new stop and the two at the ends; nothing had to be added.
    EXPECT_EQ(3, brush.m_nStopCount);
}

// The path list offers the sixteen kinds, named from their own strings in order.
TEST_F(GradientDialogTest, ThePathListNamesItsKindsFromTheirStrings)
{
    OnGradientPage(
        [&](epTabBrushGradual* page, HWND)
        {
            HWND list = ::GetDlgItem(page->GetSafeHwnd(), IDC_GRAD_PATH);
            ASSERT_EQ(::SendMessageW(list, CB_GETCOUNT, 0, 0), 16);
            const char16_t* names[] = {u"Linear", u"Radial"};
            for (int i = 0; i < 2; ++i)
            {
                WCHAR text[32] = {};
                // CB_GETLBTEXT is told no buffer size, so the length is checked first. Under 32
                // leaves room for the closing zero.
                ASSERT_LT(::SendMessageW(list, CB_GETLBTEXTLEN, i, 0), 32);
                ::SendMessageW(list, CB_GETLBTEXT, i, (LPARAM)text);
                EXPECT_EQ(std::u16string(text), names[i]) << i;
            }
        });
}

TEST_F(GradientDialogTest, DraggedStopsMoveAndLeaveTheBarDeleted)
{
    OnGradientPage(
        [&](epTabBrushGradual* page, HWND hwnd)
        {
            const RECT bar = page->GetBarRect(), strip = page->GetStripRect();
            const int w = bar.right - bar.left, y = strip.bottom + (strip.bottom - strip.top) / 4 + 1;
            // A height inside the bar, where a dragged stop stays attached.
            const int inside = (bar.top + bar.bottom) / 2 + 2;
            // A new stop at a quarter, dragged to 80 %: it moves and the list stays sorted.
            session.HeldDrag(hwnd, POINT{bar.left + w / 4, y},
                             {POINT{bar.left + w / 2, inside}, POINT{bar.left + w * 8 / 10, inside}});
            ASSERT_EQ(3, page->GetColorCount());
            // Still index 1: at 0.8 the stop lies between the ends at 0 and 1.
            EXPECT_NEAR(0.8, page->GetColorStop(1).position, 0.02);
            EXPECT_EQ(1, page->GetSelColor());
            // Dragged below the bar and released there: gone.
            const POINT marker = page->GetStopPoint(1);
            session.HeldDrag(hwnd, POINT{marker.x, y}, {POINT{marker.x, y + 2}, POINT{marker.x, bar.bottom + 10}, POINT{marker.x, bar.bottom + 20}});
            EXPECT_EQ(2, page->GetColorCount());
            EXPECT_EQ(1, page->GetSelColor()) << "a selection beyond the end becomes the last stop";
            // With two stops left, the last one stays attached wherever it goes.
            const POINT last = page->GetStopPoint(1);
            session.HeldDrag(hwnd, POINT{last.x, y}, {POINT{last.x, y + 2}, POINT{last.x - w / 4, bar.bottom + 10}, POINT{last.x - w / 2, bar.bottom + 20}});
            EXPECT_EQ(2, page->GetColorCount());
        });
}

TEST_F(GradientDialogTest, DraggingInTheDirectionControlTurnsTheAngleAndMovesTheCentre)
{
    OnGradientPage(
        [&](epTabBrushGradual* page, HWND hwnd)
        {
            const RECT s = page->GetDirectionRect();
            const int cx = (s.left + s.right) / 2, cy = (s.top + s.bottom) / 2;
            // Without a path kind the control takes no clicks.
            session.HeldDrag(hwnd, POINT{cx + 3, cy + 3}, {POINT{cx + 3, s.top + 8}, POINT{cx, s.top + 6}});
            EXPECT_EQ(0, page->GetAngle());
            EXPECT_EQ(0u, page->GetMask() & ES_BI_ANGLE);
            // Linear: straight up from the centre is 90 degrees, the top-middle handle's angle. The
            // press comes at once after the last at the same spot: a double click, which drags too.
            page->SetPathKind(0);
            // The drag ends at the centre's own x, so the direction is exactly upwards and the
            // angle can be compared without a tolerance.
            session.HeldDrag(hwnd, POINT{cx + 3, cy + 3}, {POINT{cx + 2, cy - 4}, POINT{cx, s.top + 8}, POINT{cx, s.top + 6}});
            EXPECT_EQ(90, page->GetAngle());
            EXPECT_NE(0u, page->GetMask() & ES_BI_ANGLE);
            // A path: the centre follows the pointer, as fractions of the square.
            page->SetPathKind(1);
            const int side = s.right - s.left;
            // A quarter across and three quarters down, with y counted from the top, give the
            // centre (0.25, 0.75). The end point comes twice, so the pointer rests there before
            // the release.
            session.HeldDrag(hwnd, POINT{cx + 3, cy + 3},
                             {POINT{cx + 5, cy + 5}, POINT{s.left + side / 4, s.top + side * 3 / 4}, POINT{s.left + side / 4, s.top + side * 3 / 4}});
            EXPECT_NEAR(0.25, page->GetCentreX(), 0.05);
            EXPECT_NEAR(0.75, page->GetCentreY(), 0.05);
            EXPECT_EQ(0x300u, page->GetMask() & 0x300);
        });
}

TEST_F(GradientDialogTest, TheFactorIndicatorSetsTheSelectedBlendStopsShare)
{
    esBrushInfo brush = Blend({{0.5f, 0.5f}});
    Run(brush,
        [&](HWND, epDlgBrush& d)
        {
            // The brush is a gradient already, so its page is in front without a click on the tab.
            epTabBrushGradual* page = d.GetGradientPage();
            ASSERT_EQ(page, d.m_tab.GetActivePage());
            HWND hwnd = page->GetSafeHwnd();
            page->SelectBlendStop(0);
            session.PumpUntilIdle();
            // Dragging to the indicator's left end gives the stop all of the last end colour.
            const RECT bar = page->GetBarRect();
            // The indicator lies in the top third of the bar's height and in the middle third of
            // its width, which is where left, right and y place the pointer.
            const int w = bar.right - bar.left, third = (bar.bottom - bar.top) / 3;
            const int left = bar.left + w / 3, right = bar.right - w / 3, y = bar.top + third / 2;
            // The drag begins in the middle, where a factor of 0.5 puts the indicator, and ends 10
            // pixels beyond the left end: the factor stops at 1.
            session.HeldDrag(hwnd, POINT{(left + right) / 2, y}, {POINT{(left + right) / 2 - 2, y}, POINT{left + 2, y}, POINT{left - 10, y}});
            EXPECT_NEAR(1.0, page->GetBlendStop(0).factor, 1e-6);
            // Three quarters of the way from left to right leaves a share of 1 - 3/4 = 0.25. The
            // press is at the left end, where the drag before left the indicator.
            session.HeldDrag(hwnd, POINT{left + 1, y}, {POINT{left + 4, y}, POINT{(3 * right + left) / 4, y}, POINT{(3 * right + left) / 4, y}});
            EXPECT_NEAR(0.25, page->GetBlendStop(0).factor, 0.05);
            // The end colour markers above the strip select the end colours.
            const RECT strip = page->GetStripRect();
            const int dd = (strip.bottom - strip.top) / 4;
            // The marker over the bar's right end belongs to the last colour, hence -2. Such an
            // end can be recoloured but not deleted, as the two buttons show.
            session.Click(hwnd, POINT{bar.right, strip.top - 2 * dd});
            EXPECT_EQ(-2, page->GetSelBlend());
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_GRAD_COLOR)));
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(hwnd, IDC_GRAD_DELETE)));
        },
        IDCANCEL);
}

TEST_F(GradientDialogTest, TheBarAndTheDirectionControlRepaintOverTheBackgroundOfTheirFirstPaint)
{
    OnGradientPage(
        [&](epTabBrushGradual* page, HWND hwnd)
        {
            session.PumpUntilIdle();
            RECT client{};
            ::GetClientRect(hwnd, &client);
            // Paints straight onto the window outside its own painting, to play the part of a
            // background that something else has drawn.
            auto fill = [&](COLORREF colour)
            {
                HDC dc = ::GetDC(hwnd);
                HBRUSH brushObject = ::CreateSolidBrush(colour);
                ::FillRect(dc, &client, brushObject);
                ::DeleteObject(brushObject);
                ::ReleaseDC(hwnd, dc);
            };
            // A page over a drawn background: green behind it when the backgrounds are taken.
            page->EnableBkEraser(FALSE);
            fill(RGB(0, 200, 0));
            page->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
            session.PumpUntilIdle();
            // What lies behind changes to red; the bar and the control keep their green.
            fill(RGB(200, 0, 0));
            // FALSE asks for no erasing, so the red stays wherever the page draws nothing itself.
            page->Invalidate(FALSE);
            session.PumpUntilIdle();
            ui::Image image = session.Snapshot(hwnd);
            ASSERT_TRUE(image.valid());
            const RECT bar = page->GetBarRect(), s = page->GetDirectionRect();
            const int h = bar.bottom - bar.top;
            // The bar's area reaches a little past its sides: with a height of 60 this point is 5
            // pixels out and still inside it, while the last check looks 12 pixels out.
            const POINT barMargin{bar.left - h / 12, (bar.top + bar.bottom) / 2};
            const POINT corner{s.left - 2, s.top - 2};
            EXPECT_EQ(image.Pixel(barMargin.x, barMargin.y) & 0xFFFFFF, 0x00C800u);
            EXPECT_EQ(image.Pixel(corner.x, corner.y) & 0xFFFFFF, 0x00C800u);
            // Pixels hold red in the high byte, so RGB(200, 0, 0) reads as C80000, the reverse of
            // a COLORREF's order.
            EXPECT_EQ(image.Pixel(bar.left - h / 6 - 2, barMargin.y) & 0xFFFFFF, 0xC80000u) << "outside the bar's area";
            page->EnableBkEraser(TRUE);
        });
}
