// Selecting a canvas's shapes by rubber band, the selection's bounds, naming the selection as
// animation roles, and the small queries of the selection (edge style, baseline descent).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/dimensions/esedgestyle.h"
#include "document/shapes/escanvasstate.h"
#include "document/style/esstylesheet.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/canvas/tests/shapespage_fixture.h"
#include "document/testing/shapeprobe.h"
#include "document/canvas/tests/anchoredfigure_fixture.h"

using shapeprobe::Probe;

namespace
{
// A drawing page's list whose page layer holds shapes of the given solid rectangles.
struct BandPage : ShapesPage<Probe>
{
    // Each probe is named after its index and added in the order of the rectangles, so shapes[i]
    // and the i-th character of Marks() both belong to rects[i]. The body runs after the members
    // are built, so the address of log that every probe gets already points to a constructed
    // vector.
    explicit BandPage(const std::vector<RECT>& rects)
    {
        for (size_t i = 0; i < rects.size(); i++) Add(new Probe(&log, std::to_string(i), rects[i]));
    }
    std::vector<std::string> log;
};

// A band (100, 100)-(200, 200) and shapes inside, crossing, one unit outside, two units outside.
const std::vector<RECT> kAroundBand = {
    {120, 120, 180, 180}, {150, 150, 250, 250}, {201, 120, 230, 180}, {202, 120, 230, 180}};
} // namespace

TEST(CanvasBand, EncloseModeTakesOnlyWholeShapesTouchModeReachesOneUnitOut)
{
    struct Case
    {
        // The flags choose the band's mode; marks holds one digit per shape in list order, 1 for
        // selected; lead is the index of the shape expected to lead.
        UINT flags;
        const char* marks;
        int lead;
    } cases[] = {
        {0, "1000", 0},   // enclose: the crossing shape stays out
        {0x8, "1110", 0}, // touch: the solid rectangle inflated by 1 meets the band's edge
    };
    for (const Case& c : cases)
    {
        // A fresh page per case keeps the selection left by one mode from showing up in the marks
        // of the next.
        BandPage page(kAroundBand);
        // Shape 3 lies outside the band in both modes. Selecting it first means that the final 0
        // in both expected strings also proves that a band without 0x4 drops what was selected
        // before.
        page.layer->SetSelObj(page.shapes[3], 3);
        // The right edge at 200 decides the touch case: shape 2 starts at 201, and inflated by 1
        // it reaches 200 and meets the band, while shape 3 starts at 202, reaches only 201 and
        // stays out.
        RECT band{100, 100, 200, 200};
        page.layer->SelectFromRect(&band, c.flags, 1);
        EXPECT_EQ(page.Marks(), c.marks) << "flags " << c.flags;
        EXPECT_EQ(page.Lead(), c.lead) << "the first selected shape leads";
    }
}

TEST(CanvasBand, AnAdditiveBandKeepsEarlierSelections)
{
    BandPage page(kAroundBand);
    page.layer->SetSelObj(page.shapes[3], 3);
    RECT band{100, 100, 200, 200};
    // In enclose mode the band finds only shape 0, so the last 1 of "1001" can only be the earlier
    // selection of shape 3.
    page.layer->SelectFromRect(&band, 0x4, 1);
    EXPECT_EQ(page.Marks(), "1001");
    page.layer->SelectFromRect(&band, 0x4 | 0x8, 1);
    EXPECT_EQ(page.Marks(), "1111") << "touch mode only adds";
    // This band lies far from all four shapes, so whatever stayed marked would be left over from
    // the earlier calls.
    RECT empty{1000, 1000, 1100, 1100};
    page.layer->SelectFromRect(&empty, 0, 1);
    EXPECT_EQ(page.Marks(), "0000") << "without 0x4 the band replaces the selection";
    EXPECT_EQ(page.layer->GetActive(), nullptr);
}

TEST(CanvasBand, TogglingTheLeadOffLeavesTheLastSelectedShapeLeading)
{
    BandPage page({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10}});
    // Mode 2 adds to the selection. The order 0, 2, 1 makes the last selected shape differ from
    // the topmost selected one, so a lead of 1 shows that the latest addition leads.
    page.layer->SetSelObj(page.shapes[0], 2);
    page.layer->SetSelObj(page.shapes[2], 2);
    page.layer->SetSelObj(page.shapes[1], 2);
    ASSERT_EQ(page.Lead(), 1);
    // Mode 4 on a selected shape takes it out again. Shapes 0 and 2 remain, and the lead has to
    // pass on because its holder has left the selection.
    page.layer->SetSelObj(page.shapes[1], 4);
    EXPECT_EQ(page.Marks(), "1010");
    EXPECT_EQ(page.Lead(), 2) << "the topmost shape still selected takes the lead";
}

TEST(CanvasBand, OutsideAListNothingIsSelected)
{
    std::vector<std::string> log;
    esCanvas canvas;
    auto* shape = new Probe(&log, "a", {0, 0, 10, 10});
    canvas.AddItem(shape, 1);
    // The band encloses the shape completely, so geometry cannot be why it stays unselected: the
    // canvas has simply not been put in a list.
    RECT band{-100, -100, 100, 100};
    canvas.SelectFromRect(&band, 0x8, 1);
    EXPECT_EQ(shape->m_nObjKey, 0);
    EXPECT_EQ(canvas.SetRole(nullptr, u"A"), 0);
    EXPECT_EQ(canvas.GetRole(), nullptr);
}

TEST(CanvasBand, SelectionBoundsUniteTheSelectedShapes)
{
    BandPage page({{0, 0, 10, 10}, {20, 5, 30, 40}, {-50, -50, -40, -40}});
    EXPECT_EQ(page.layer->GetSelBounds(0), zRect(0, 0, 0, 0));
    // Writing the keys directly bypasses SetSelObj, so no shape has been made the lead before the
    // bounds are asked for. The third shape stays unselected; if it were counted, the left and top
    // edges would become -50 instead of 0.
    page.shapes[0]->m_nObjKey = 1;
    page.shapes[1]->m_nObjKey = 1;
    EXPECT_EQ(page.layer->GetSelBounds(0), zRect(0, 0, 30, 40));
    EXPECT_EQ(page.Lead(), 0) << "a first selected shape leads when none did";
}

TEST(CanvasRoles, SeveralShapesAreNumberedInListOrderOneTakesTheNameItself)
{
    esStyleSheet sheet(nullptr);
    BandPage page({{0, 0, 10, 10}, {20, 0, 30, 10}, {40, 0, 50, 10}, {60, 0, 70, 10}});
    // The second shape already has a role: it is neither counted nor renamed.
    ASSERT_EQ(page.shapes[1]->SetRole(&sheet, u"kept"), 0x330F);
    // A null shape with mode 0 selects everything, and the following mode 0 call on shape 0 leaves
    // the others selected, as the names later given to shapes 2 and 3 show.
    page.layer->SetSelObj(nullptr, 0);
    page.layer->SetSelObj(page.shapes[0], 0);
    EXPECT_EQ(page.layer->SetRole(&sheet, nullptr), 0x330F) << "a query names nothing";
    EXPECT_EQ(page.shapes[0]->GetRole(), nullptr);
    EXPECT_EQ(page.layer->SetRole(&sheet, u"A"), 0x330F);
    // The number advances only when a name is given: shape 0 takes 1, shape 1 is passed over, and
    // shapes 2 and 3 take 2 and 3, leaving no gap.
    const char16_t* expected[] = {u"A1", u"kept", u"A2", u"A3"};
    for (int i = 0; i < 4; i++)
    {
        ASSERT_NE(page.shapes[i]->GetRole(), nullptr) << i;
        EXPECT_EQ(std::u16string(page.shapes[i]->GetRole()->GetName()), expected[i]) << i;
    }

    BandPage one({{0, 0, 10, 10}, {20, 0, 30, 10}});
    one.layer->SetSelObj(one.shapes[1], 3);
    EXPECT_EQ(one.layer->SetRole(&sheet, u"A"), 0x330F);
    ASSERT_NE(one.shapes[1]->GetRole(), nullptr);
    EXPECT_EQ(std::u16string(one.shapes[1]->GetRole()->GetName()), u"A");
    EXPECT_EQ(one.shapes[0]->GetRole(), nullptr);
    // Shape 0 still has no role, but it is not selected. Only the selection is searched, and its
    // single shape is already named A.
    EXPECT_EQ(one.layer->SetRole(&sheet, u"B"), 0) << "no role-less shape is left";
}

TEST(CanvasRoles, WithoutSelectionTheCanvasItselfIsNamedOnce)
{
    esStyleSheet sheet(nullptr);
    esCanvasList list;
    list.Initialize(nullptr);
    auto* box = new esCanvas(1000, 1000);
    list.Append(box);
    EXPECT_EQ(box->SetRole(&sheet, nullptr), ES_TYPE_CANVAS);
    EXPECT_EQ(box->GetRole(), nullptr);
    // The canvas returns its type for a query, for a naming and for a refused renaming alike, so
    // the result does not tell whether the name was taken; GetRole or IsEqualRoleName has to be
    // asked.
    EXPECT_EQ(box->SetRole(&sheet, u"Box"), ES_TYPE_CANVAS);
    ASSERT_NE(box->GetRole(), nullptr);
    EXPECT_TRUE(box->IsEqualRoleName(u"Box"));
    EXPECT_FALSE(box->IsEqualRoleName(u"box"));
    EXPECT_EQ(box->SetRole(&sheet, u"Other"), ES_TYPE_CANVAS) << "a canvas with a role keeps it";
    EXPECT_TRUE(box->IsEqualRoleName(u"Box"));
    EXPECT_EQ(list.GetFirst()->SetRole(&sheet, nullptr), 0xFFFF) << "the page's own layer";
}

TEST(CanvasQueries, EdgeStyleOfNothingIsRefusedAndAShapesRefusalSelectsIt)
{
    BandPage page({{0, 0, 10, 10}, {20, 0, 30, 10}});
    esEdgeStyle style;
    EXPECT_EQ(page.layer->MakeEdgeStyle(nullptr, &style), 4u) << "an empty result";
    page.layer->SetSelObj(nullptr, 0);
    // A probe cannot become a path, so it refuses (2) and is left selected alone.
    EXPECT_EQ(page.layer->MakeEdgeStyle(nullptr, &style), 2u);
    EXPECT_EQ(page.Marks(), "10");
}

TEST(CanvasQueries, BaselineDescentNeedsExactlyOneObjectWithABaseline)
{
    // Two shapes, one shape and an empty canvas all give -1, so a caller must read -1 as having no
    // descent to use, not as a measurement.
    BandPage two({{0, 0, 10, 10}, {20, 0, 30, 10}});
    EXPECT_EQ(two.layer->GetBoxDesc(0), -1);
    BandPage one({{0, 0, 10, 10}});
    EXPECT_EQ(one.layer->GetBoxDesc(1), -1) << "a shape without a baseline";
    esCanvas empty;
    EXPECT_EQ(empty.GetBoxDesc(0), -1);
}

TEST(CanvasQueries, TheWritingCanvasIsTheFreeFirstCanvasOfAnOrdinaryPage)
{
    TextPageOwner owner;
    esCanvasList text;
    text.Initialize(&owner);
    auto* box = new esCanvas(100, 100);
    // The box shares the list and its owner with the first canvas, so its 0 below comes from its
    // place in the list, not from the kind of page.
    text.Append(box);
    EXPECT_EQ(text.GetFirst()->IsWrittingCanvas(), 1);
    EXPECT_EQ(box->IsWrittingCanvas(), 0);
    esCanvasList drawing;
    drawing.Initialize(nullptr);
    EXPECT_EQ(drawing.GetFirst()->IsWrittingCanvas(), 0);

    esCanvas free;
    EXPECT_EQ(free.IsDynamicMode(), 0);
    // SetDynamicMode takes no argument and flips the state, so a second call switches the mode off
    // again.
    free.SetDynamicMode();
    EXPECT_EQ(free.IsDynamicMode(), 1);
    free.SetDynamicMode();
    EXPECT_EQ(free.IsDynamicMode(), 0);
}

TEST(CanvasBand, SelectingByKindAddsTheShapesOfTheSelectionsSegmentKind)
{
    esCanvasList list;
    list.Initialize(nullptr);
    esCanvas* layer = list.GetFirst();
    auto rectangle = [](RECT r) {
        auto* line = new esShapeLine();
        line->Insert(new esSegRect(&r), nullptr, 0);
        return line;
    };
    esShapeLine* a = rectangle({0, 0, 100, 100});
    esShapeLine* b = rectangle({200, 0, 300, 100});
    std::vector<POINT> pts{{0, 500}, {400, 500}, {400, 900}};
    // Points and types run in parallel, one byte per point, and the count passed to the path
    // covers both.
    std::vector<BYTE> types{0, 1, 1};
    auto* path = new esShapePath(pts.data(), types.data(), (int)pts.size());
    esShapeLine* c = rectangle({400, 0, 500, 100});
    // The path sits between b and c, so the search has to continue past a shape of another kind to
    // reach c.
    for (esShapeBase* s : std::vector<esShapeBase*>{a, b, path, c}) layer->AddItem(s, 1);

    EXPECT_EQ(layer->SelectAllEqualShapeTypes(), 0) << "nothing leads";
    layer->SetSelObj(a, 3);
    // The result reports whether anything was added, not whether matching shapes exist: the same
    // call returns 0 at the end, when all three rectangles are already selected.
    EXPECT_EQ(layer->SelectAllEqualShapeTypes(), 1);
    EXPECT_TRUE(b->m_nObjKey);
    EXPECT_TRUE(c->m_nObjKey);
    EXPECT_FALSE(path->m_nObjKey) << "a path of lines is of another kind";
    EXPECT_EQ(layer->SelectAllEqualShapeTypes(), 0) << "nothing more to add";
}
