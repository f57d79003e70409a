// Point-level editing on a canvas (vertices picked by click, custom outline points added and
// removed), the canvas's undo snapshots and records, and its layout and frame properties; every
// edit undone and redone gives back the canvas's stored bytes.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esareaboder.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/segments/esseggrouprect.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/segments/essegline.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/esintext.h"
#include "document/testing/shapeprobe.h"
#include "document/canvas/tests/anchoredfigure_fixture.h"

using shapeprobe::Probe;

namespace
{
// A line whose bounding rectangle is its solid rectangle, so that distances from it are exact.
class TightLine : public esShapeLine
{
public:
    TightLine(zPoint a, zPoint b) { Insert(new esSegLine(a, b, nullptr), nullptr, 0); }
    // The base layout runs first and sets its own bounding rectangle, which is then replaced by
    // the solid one. In the other order the base would overwrite the tight rectangle and the
    // distances in the tests would no longer be exact.
    void RecalcLayout() override
    {
        esShapeLine::RecalcLayout();
        RECT r = GetSolidRect(0);
        SetBoundingRect(&r);
    }
};

// It adds no state and no behaviour: the using-declarations bring three methods of the base into
// the public part of a struct that the tests can create.
struct EditCanvas : esCanvas
{
    using esCanvas::AddBorderPoint;
    using esCanvas::GetOutlinePoints;
    using esCanvas::InsertBorderPoint;
};

// A drawing page whose own canvas holds the selection.
struct EditPage
{
    // The list is initialised with the owner's address, so the owner is declared first and is
    // destroyed after the list.
    CanvasStoreOwner owner;
    esCanvasList list;
    EditPage() { list.Initialize(&owner); }
    esCanvas* Layer() { return list.GetFirst(); }
};

// A custom outline of the points (on the page, around the solid rectangle's centre).
void MakeOutline(esCanvas& canvas, std::vector<POINT> pts)
{
    esAreaBoder editor;
    // The array has one point more than the outline, since the first point is repeated at the end
    // to close it, while SetInfo is told the count without it. The list must not be empty, because
    // pts[0] is read. The array goes to the editor and is not deleted here.
    auto* copy = new POINT[pts.size() + 1];
    for (size_t i = 0; i < pts.size(); i++) copy[i] = pts[i];
    copy[pts.size()] = pts[0];
    editor.AddNewPoint(zPoint(0, 0), 0, 0);
    editor.SetInfo(copy, (int)pts.size(), 2);
    // The canvas ends up with frame type 2 and keeps the points relative to the centre of its
    // solid rectangle, although they are given here in page coordinates.
    canvas.SetOutlineInfo(&editor);
}

// Pairs are used because POINT has no comparison of its own, while vectors of pairs compare
// directly. The values are offsets from the solid centre: the corner (0,0) of a 1000 by 600 shape
// reads as (-500,-300).
std::vector<std::pair<int, int>> Points(const esCanvas& canvas)
{
    std::vector<std::pair<int, int>> out;
    for (const POINT& p : canvas.GetCustomBorderPts()) out.emplace_back((int)p.x, (int)p.y);
    return out;
}
} // namespace

TEST(CanvasVertexEditing, AClickReachesVerticesUpTo25UnitsOutsideTheShape)
{
    struct Case
    {
        zPoint click;
        int selects;
    };
    // The line's tight rectangle ends at (2000,2000), so the first click lies 20 to the right of
    // it and the third 30, on either side of the limit of 25.
    const Case cases[] = {
        {zPoint(2020, 2000), 1}, // 20 outside the bounding rectangle, beside the vertex
        {zPoint(2000, 2024), 1},
        {zPoint(2030, 2000), 0}, // 30 outside: the shape is not tried
        {zPoint(1500, 1500), 0}, // inside, but no vertex near
    };
    for (const Case& c : cases)
    {
        // Each click gets a fresh page, so a vertex picked by one case cannot count for the next.
        EditPage page;
        esCanvas* layer = page.Layer();
        auto* line = new TightLine(zPoint(1000, 1000), zPoint(2000, 2000));
        layer->AddItem(line, 1);
        // Selecting the line as the lead is what gives the layer its vertex list; the assertion
        // below must hold before the list is used.
        layer->SetSelObj(line, 3);
        ASSERT_NE(layer->GetAcmeList(), nullptr);
        layer->SelectAcmeByPoint(c.click, 1, 0);
        EXPECT_EQ(layer->GetAcmeList()->IsEmpty() ? 0 : 1, c.selects) << c.click.x << "," << c.click.y;
    }
}

TEST(CanvasVertexEditing, UnselectedShapesAreTriedOnlyWithAllAndTheyBecomeSelected)
{
    EditPage page;
    esCanvas* layer = page.Layer();
    // The lead lies far from the clicks at (1000,1010), so a vertex picked there can come from the
    // other line alone.
    auto* lead = new TightLine(zPoint(0, 0), zPoint(100, 0));
    auto* other = new TightLine(zPoint(1000, 1000), zPoint(2000, 2000));
    layer->AddItem(lead, 1);
    layer->AddItem(other, 1);
    layer->SetSelObj(lead, 3);
    ASSERT_NE(layer->GetAcmeList(), nullptr);
    // Only the lead is tried: no vertex of the other shape is taken.
    layer->SelectAcmeByPoint(zPoint(1000, 1010), 1, 0);
    EXPECT_TRUE(layer->GetAcmeList()->IsEmpty());
    // The same click now succeeds because the last argument lets unselected shapes be tried. The
    // vertex at (1000,1000) is 10 units away, and its shape is marked as selected along with it.
    EXPECT_EQ(layer->SelectAcmeByPoint(zPoint(1000, 1010), 1, 1), 1);
    EXPECT_FALSE(layer->GetAcmeList()->IsEmpty());
    EXPECT_EQ(other->m_nObjKey, 1);

    // The vertex is dropped again by a click within 10 units of it, not farther.
    EXPECT_EQ(layer->RemoveAcmeByPoint(zPoint(1020, 1000)), 0);
    // This click is 8 across and 5 down from the vertex, about 9.4 units, and so within reach; the
    // one before was 20 away.
    EXPECT_EQ(layer->RemoveAcmeByPoint(zPoint(1008, 1005)), 1);
    EXPECT_TRUE(layer->GetAcmeList()->IsEmpty());
}

TEST(CanvasVertexEditing, WithoutTheSelectionEveryVertexCommandAnswers0)
{
    // A canvas that stands in no list has no selection to work on, so even a click exactly on a
    // vertex answers 0. BreakLines returns nothing, and the test just requires that it can be
    // called in this state.
    esCanvas loose;
    loose.AddItem(new TightLine(zPoint(0, 0), zPoint(100, 0)), 1);
    EXPECT_EQ(loose.SelectAcmeByPoint(zPoint(0, 0), 1, 1), 0);
    EXPECT_EQ(loose.RemoveAcmeByPoint(zPoint(0, 0)), 0);
    EXPECT_EQ(loose.TestConnect(nullptr, nullptr, 0), 0);
    EXPECT_EQ(loose.ConnectLines(nullptr), 0);
    loose.BreakLines();
}

TEST(CanvasBorderPoints, AnEdgeClickInsertsThePerpendicularFootNotTheClick)
{
    CanvasUndo u;
    std::vector<std::string> log;
    EditCanvas canvas;
    canvas.AddItem(new Probe(&log, "a", {0, 0, 1000, 600}), 1);
    MakeOutline(canvas, {{0, 0}, {1000, 0}, {1000, 600}, {0, 600}});
    ASSERT_EQ(canvas.GetFrameType(), 2);
    // The number of records is remembered so that the refused clicks and the query can be shown to
    // write none.
    const size_t before = u.Codes().size();

    // Within the tolerance of a corner: nothing is added.
    EXPECT_EQ(canvas.AddNewPoint(zPoint(1010, 5), 0, 1, 30), 0);
    // The click (1010,5) is 10 across and 5 down from the corner (1000,0), well within 30. A point
    // there would nearly double the corner, so the outline keeps its four.
    EXPECT_EQ(canvas.GetCustomBorderPtCount(), 4);
    // Far from every edge.
    EXPECT_EQ(canvas.AddNewPoint(zPoint(500, 300), 0, 1, 30), 0);
    // A query answers without adding.
    EXPECT_EQ(canvas.AddNewPoint(zPoint(1020, 300), 1, 1, 30), 1);
    EXPECT_EQ(canvas.GetCustomBorderPtCount(), 4);
    EXPECT_EQ(u.Codes().size(), before);

    // The click is 20 to the right of the right edge, inside the tolerance of 30, and is dropped
    // straight onto it. The new point goes between the two ends of that edge, so the order round
    // the outline is kept.
    EXPECT_EQ(canvas.AddNewPoint(zPoint(1020, 300), 0, 1, 30), 1);
    ASSERT_EQ(canvas.GetCustomBorderPtCount(), 5);
    // The foot (1000, 300) relative to the solid centre (500, 300), at index 2.
    EXPECT_EQ(Points(canvas), (std::vector<std::pair<int, int>>{{-500, -300}, {500, -300}, {500, 0}, {500, 300}, {-500, 300}}));
    // 0x20A is 522, the code that removes a point when it is played back: adding a point records
    // its own reversal.
    EXPECT_EQ(u.Codes().back(), 0x20A);
}

TEST(CanvasBorderPoints, ATriangleKeepsEveryPointAndASquareLosesTheClickedCorner)
{
    std::vector<std::string> log;
    CanvasUndo u;
    EditCanvas triangle;
    triangle.AddItem(new Probe(&log, "a", {0, 0, 1000, 1000}), 1);
    MakeOutline(triangle, {{0, 0}, {1000, 0}, {500, 1000}});
    // The click hits a corner exactly, so it is not the distance that refuses it but the rule that
    // an outline keeps at least three points.
    EXPECT_EQ(triangle.DelBorderPoint(zPoint(0, 0), 0, 20), 0);
    EXPECT_EQ(triangle.GetCustomBorderPtCount(), 3);
    EXPECT_EQ(triangle.RemoveBorderPoint(0), 0);

    EditCanvas square;
    square.AddItem(new Probe(&log, "a", {0, 0, 1000, 1000}), 1);
    MakeOutline(square, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    EXPECT_EQ(square.DelBorderPoint(zPoint(500, 500), 0, 20), 0) << "no point within reach";
    EXPECT_EQ(square.DelBorderPoint(zPoint(1010, 990), 1, 20), 1) << "a query";
    EXPECT_EQ(square.GetCustomBorderPtCount(), 4);
    // The click is 10 off (1000,1000) in both directions, within the reach of 20. The third stored
    // point goes and the others keep their offsets, because the centre comes from the shape and
    // not from the outline.
    EXPECT_EQ(square.DelBorderPoint(zPoint(1010, 990), 0, 20), 1);
    EXPECT_EQ(Points(square), (std::vector<std::pair<int, int>>{{-500, -500}, {500, -500}, {-500, 500}}));
    // 0x20B is 523, the code that inserts a point again, so removing records the opposite of what
    // adding does.
    EXPECT_EQ(u.Codes().back(), 0x20B);
    // Now a triangle: refused.
    EXPECT_EQ(square.DelBorderPoint(zPoint(0, 0), 0, 20), 0);
    EXPECT_EQ(square.GetCustomBorderPtCount(), 3);
    // Out-of-range indexes change nothing.
    EXPECT_EQ(square.RemoveBorderPoint(-1), 0);
    EXPECT_EQ(square.RemoveBorderPoint(7), 0);
}

TEST(CanvasBorderPoints, AddingAndRemovingPointsUndoAndRedoToTheStoredBytes)
{
    struct Case
    {
        const char* what;
        // The edit returns the answer of the canvas, and 1 is required before the bytes are
        // compared. Otherwise a refused edit would pass with the same bytes before and after.
        std::function<int(esCanvas&)> edit;
        int points;
    };
    const Case cases[] = {
        {"added on the top edge", [](esCanvas& c) { return c.AddNewPoint(zPoint(500, -10), 0, 1, 20); }, 5},
        {"a corner removed", [](esCanvas& c) { return c.DelBorderPoint(zPoint(1000, 1000), 0, 20); }, 3},
    };
    for (const Case& c : cases)
    {
        EditCanvas canvas;
        canvas.AddItem(new TightLine(zPoint(0, 0), zPoint(1000, 1000)), 1);
        MakeOutline(canvas, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        // The history is opened after the shape and the outline are in place, so it starts with
        // the edit under test.
        CanvasUndo u;
        canvas.GetID(0);
        // The identifier is asked for before this image is stored, so both images are taken with
        // it in place.
        const std::vector<BYTE> start = Stored(canvas);
        ASSERT_EQ(c.edit(canvas), 1) << c.what;
        ASSERT_EQ(canvas.GetCustomBorderPtCount(), c.points) << c.what;
        const std::vector<BYTE> edited = Stored(canvas);
        const Replay r = UndoRedo(u.open.undo, canvas);
        EXPECT_EQ(r.undone, start) << c.what;
        EXPECT_EQ(r.redone, edited) << c.what;
    }
}

TEST(CanvasUndoRecords, RemovingAPointAndTheReturnedRecordPutItBackAtItsIndex)
{
    std::vector<std::string> log;
    esCanvas canvas;
    canvas.AddItem(new Probe(&log, "a", {0, 0, 1000, 1000}), 1);
    // The fifth point lies outside the shape and does not move the centre, which stays at
    // (500,500). With five points the removal below leaves four, above the least number allowed.
    MakeOutline(canvas, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {-200, 500}});
    const auto before = Points(canvas);

    WORD code = 522;
    int size = 4;
    auto* data = static_cast<int32_t*>(std::malloc(4));
    data[0] = 2;
    // Undata plays the record and answers with its opposite. The code and the size go in by
    // reference and come back describing the returned block: 522 with an index becomes 523 with an
    // index and a point.
    void* back = canvas.Undata(code, data, size);
    EXPECT_EQ(code, 523);
    ASSERT_EQ(size, 12);
    const auto* r = static_cast<const int32_t*>(back);
    EXPECT_EQ(r[0], 2);
    // The removed point was (1000,1000) on the page and is recorded as it is stored, less the
    // centre (500,500).
    EXPECT_EQ(r[1], 500);
    EXPECT_EQ(r[2], 500);
    EXPECT_EQ(canvas.GetCustomBorderPtCount(), 4);
    // Undata does not free the record it is given, and the returned one is a separate block. The
    // test frees both with std::free, which is why the first is allocated with malloc.
    std::free(data);

    void* again = canvas.Undata(code, back, size);
    EXPECT_EQ(code, 522);
    EXPECT_EQ(size, 4);
    EXPECT_EQ(Points(canvas), before);
    std::free(back);
    std::free(again);
}

TEST(CanvasUndoRecords, BadPointRecordsChangeNothing)
{
    std::vector<std::string> log;
    esCanvas canvas;
    canvas.AddItem(new Probe(&log, "a", {0, 0, 1000, 1000}), 1);
    MakeOutline(canvas, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    const auto before = Points(canvas);
    struct Case
    {
        WORD code;
        std::vector<int32_t> data;
    };
    // With four points the valid indexes for removal are 0 to 3, so 4 is just past the end. The
    // insertions fail on an index of 9 or -2, and the last one is cut to 8 of its 12 bytes.
    const Case cases[] = {
        {522, {4}}, {522, {-1}}, {522, {}}, {523, {9, 1, 1}}, {523, {-2, 1, 1}}, {523, {0, 1}},
    };
    for (const Case& c : cases)
    {
        WORD code = c.code;
        int size = (int)(c.data.size() * 4);
        std::vector<int32_t> data = c.data;
        void* back = canvas.Undata(code, data.empty() ? nullptr : data.data(), size);
        // A refusal hands back the very pointer it was given and leaves the code alone, which is
        // how a caller can tell it from a played record.
        EXPECT_EQ(back, data.empty() ? nullptr : data.data());
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(Points(canvas), before);
    }
    // Three points are the least: a removal record is refused then.
    esCanvas three;
    three.AddItem(new Probe(&log, "a", {0, 0, 1000, 1000}), 1);
    MakeOutline(three, {{0, 0}, {1000, 0}, {500, 1000}});
    // Index 0 is valid and the record is whole, so nothing but the number of points can refuse it.
    WORD code = 522;
    int32_t index = 0;
    int size = 4;
    three.Undata(code, &index, size);
    EXPECT_EQ(three.GetCustomBorderPtCount(), 3);
}

TEST(CanvasUndoRecords, TheOutlineSnapshotSwapsPointsOutlineAndMarginsAndRefusesDamage)
{
    std::vector<std::string> log;
    esCanvas canvas;
    canvas.AddItem(new Probe(&log, "a", {0, 0, 1000, 1000}), 1);
    MakeOutline(canvas, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
    int size = 0;
    void* snap = canvas.GetOutlineUndoInfo(size);
    // The size is 66 bytes for four points: 2 for the count, 8 for each point and a fixed block of
    // 32.
    ASSERT_EQ(size, 2 + 4 * 8 + 32);
    EXPECT_EQ(static_cast<BYTE*>(snap)[0], 4);
    const auto pts = Points(canvas);

    // A damaged snapshot (too short, too long, a count beyond the block) changes nothing.
    for (int cut : {1, size - 1, size + 1})
    {
        // The smaller of the two lengths keeps the copy inside the real block; the resize after it
        // then adds a zero byte for the case that is one byte too long.
        std::vector<BYTE> bad(static_cast<BYTE*>(snap), static_cast<BYTE*>(snap) + std::min(cut, size));
        bad.resize((size_t)cut, 0);
        WORD code = 521;
        int n = cut;
        EXPECT_EQ(canvas.Undata(code, bad.data(), n), bad.data());
        EXPECT_EQ(Points(canvas), pts);
    }

    // Another outline; the snapshot brings the first back and answers the second.
    MakeOutline(canvas, {{0, 0}, {1000, 0}, {500, 800}});
    // The outline must really have changed before the snapshot is played, or the restored points
    // would prove nothing.
    ASSERT_EQ(canvas.GetCustomBorderPtCount(), 3);
    WORD code = 521;
    int n = size;
    void* other = canvas.Undata(code, snap, n);
    EXPECT_EQ(code, 521);
    EXPECT_EQ(Points(canvas), pts);
    ASSERT_NE(other, snap);
    // The answer describes the triangle that was just replaced, 2 + 24 + 32 = 58 bytes, so playing
    // it would bring the triangle back. Unlike the point records, this swap keeps the same code
    // both ways.
    EXPECT_EQ(n, 2 + 3 * 8 + 32);
    std::free(snap);
    std::free(other);
}

TEST(CanvasUndoRecords, SelectionSnapshotOf17ShapesRestoresOnlyTheFirst32Of40)
{
    CanvasUndo u;
    EditPage small;
    std::vector<std::string> log;
    std::vector<esShapeBase*> a;
    // Seventeen shapes are one more than a mask word of 16 bits can hold, so the snapshot needs a
    // second word.
    for (int i = 0; i < 17; i++)
    {
        a.push_back(new Probe(&log, "a", {0, 0, 10, 10}));
        small.Layer()->AddItem(a.back(), 1);
    }
    small.Layer()->SetSelObj(a[16], 3);
    // The second call adds to the selection: the mask below shows shape 16 still selected beside
    // shape 0.
    small.Layer()->SetSelObj(a[0], 2);
    int size = 0;
    void* info = small.Layer()->GetSelInfo(size);
    ASSERT_NE(info, nullptr);
    const BYTE* b = static_cast<const BYTE*>(info);
    // n = 2, mask words 0x0001 and 0x0001, the active shape's id, an empty vertex list.
    ASSERT_EQ(size, 2 + 4 + 4 + 2);
    // The numbers are put together from bytes, low byte first. Each mask word holds 16 shapes from
    // its lowest bit up, so bit 0 of the first word is shape 0 and bit 0 of the second is shape
    // 16.
    EXPECT_EQ(b[0] | (b[1] << 8), 2);
    EXPECT_EQ(b[2] | (b[3] << 8), 1);
    EXPECT_EQ(b[4] | (b[5] << 8), 1);
    EXPECT_EQ(b[10] | (b[11] << 8), 0);

    EditPage big;
    std::vector<esShapeBase*> c;
    for (int i = 0; i < 40; i++)
    {
        c.push_back(new Probe(&log, "c", {0, 0, 10, 10}));
        big.Layer()->AddItem(c.back(), 1);
    }
    // The marks are set by hand on both sides of shape 32, where the two mask words end, to show
    // which ones the snapshot reaches.
    for (int i = 30; i < 40; i++) c[(size_t)i]->m_nObjKey = 1;
    // The identifier names a shape of the other canvas: the restored canvas has no lead then and
    // deselects everything.
    big.Layer()->RestoreSelInfo(info, size);
    for (esShapeBase* s : c) EXPECT_EQ(s->m_nObjKey, 0);
    // With the lead's identifier one of its own shapes: marks of the first 32 come from the
    // mask, the last 8 stay.
    for (int i = 30; i < 40; i++) c[(size_t)i]->m_nObjKey = 1;
    std::vector<BYTE> own(b, b + size);
    const int id = c[0]->GetID(0);
    // The lead's identifier starts at offset 6, after the count and two mask words of 2 bytes
    // each. It is copied bytewise because that offset is not aligned for an int.
    std::memcpy(own.data() + 6, &id, 4);
    big.Layer()->RestoreSelInfo(own.data(), size);
    std::string marks;
    for (esShapeBase* s : c) marks += s->m_nObjKey ? '1' : '0';
    // Shapes 0 and 16 come from the mask, 30 and 31 lose the marks set by hand, and 32 to 39 keep
    // theirs because no mask bit covers them.
    EXPECT_EQ(marks, "1000000000000000" "1000000000000000" "11111111");
    EXPECT_EQ(big.Layer()->GetActive(), c[0]);
    std::free(info);
}

TEST(CanvasUndoRecords, NoSelectionSnapshotWithoutFocusOrLead)
{
    std::vector<std::string> log;
    EditPage page;
    auto* s = new Probe(&log, "a", {0, 0, 10, 10});
    page.Layer()->AddItem(s, 1);
    // The size starts at 7 so that the 0 expected afterwards must have been written by the call.
    int size = 7;
    EXPECT_EQ(page.Layer()->GetSelInfo(size), nullptr) << "no active shape";
    EXPECT_EQ(size, 0);
    esCanvas loose;
    auto* t = new Probe(&log, "b", {0, 0, 10, 10});
    loose.AddItem(t, 1);
    // This canvas does have a selected shape, but it stands in no list. The missing focus alone is
    // the reason for the null here, while the page above was missing the lead.
    loose.SetSelObj(t, 3);
    size = 7;
    EXPECT_EQ(loose.GetSelInfo(size), nullptr) << "not focused";
    EXPECT_EQ(size, 0);
}

namespace
{
// A text page's list, in which a canvas's layout and frame are properties.
using TextOwner = TextPageOwner;
// A figure held in line by a text object: its frame may stay of type 0 (margins).
struct PropPage
{
    // The owner comes first because the list is initialised with its address. The box goes into
    // the list before the host takes it, so it already has its place on the text page when the
    // host is set.
    TextOwner owner;
    esCanvasList list;
    esCanvas* box;
    esEmbedder host;
    PropPage()
    {
        list.Initialize(&owner);
        box = new esCanvas(4000, 3000);
        list.Append(box);
        host.SetCanvas(box);
    }
};
} // namespace

TEST(CanvasProperties, WithoutShapesOnlyTheBackgroundIsReported)
{
    PropPage p;
    esPropManager bag;
    p.box->LoadProp(&bag, 0x30000000);
    esPropGroup* frame = bag.FindGroup(512);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->Find(530), nullptr);
    // Items 513 and 516 are held back while the canvas is empty. The next test adds a shape and
    // then finds 513 in the same group.
    EXPECT_EQ(frame->Find(513), nullptr);
    EXPECT_EQ(frame->Find(516), nullptr);
    ASSERT_NE(bag.FindGroup(256), nullptr);
    EXPECT_NE(bag.FindGroup(256)->Find(257), nullptr);

    // Outside a text page's list nothing of the canvas's own is reported.
    esCanvas loose;
    // A second bag is used, since the first already holds group 512 and would answer for the loose
    // canvas.
    esPropManager none;
    loose.LoadProp(&none, 0x30000000);
    EXPECT_EQ(none.FindGroup(512), nullptr);
}

TEST(CanvasProperties, FrameType0To2BuildsFourPointsAroundTheSolidCentreAfterTheSnapshot)
{
    std::vector<std::string> log;
    PropPage p;
    p.box->AddItem(new Probe(&log, "a", {0, 0, 1000, 600}), 1);
    // Without an editor the outline falls back to frame type 0, where margins around the shape
    // take the place of custom points.
    p.box->SetOutlineInfo(nullptr);
    ASSERT_EQ(p.box->GetFrameType(), 0);
    // Both rectangles are read while the frame is still of type 0, because the new points must
    // trace the outline as it was before the change.
    const zRect outline = p.box->GetOutlineRect();
    const zRect solid = p.box->GetSolidRect(1);
    CanvasUndo u;
    p.box->GetID(0);
    const std::vector<BYTE> start = Stored(*p.box);
    esPropManager bag;
    p.box->LoadProp(&bag, 0x20000000);
    esPropGroup* frame = bag.FindGroup(512);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->Find(513), nullptr);
    // The new type is just noted in the bag here; the canvas changes when SaveProp reads the bag
    // back.
    frame->UpdateItem(513, 2, 1);
    p.box->SaveProp(&bag, 0x20000000);
    ASSERT_EQ(p.box->GetFrameType(), 2);
    const LONG cx = (solid.left + solid.right) / 2, cy = (solid.top + solid.bottom) / 2;
    POINT corners[4];
    GetPointsForRect(outline.left - cx, outline.top - cy, outline.right - cx, outline.bottom - cy, corners);
    std::vector<std::pair<int, int>> expected;
    for (const POINT& c : corners) expected.emplace_back((int)c.x, (int)c.y);
    EXPECT_EQ(Points(*p.box), expected);
    // The outline's left is 0 - 800 and the centre is at 500, which gives -1300; its top is 0 -
    // 400 and the centre at 300, which gives -700.
    EXPECT_EQ(expected[0], (std::pair<int, int>{-1300, -700})) << "margins 800 and 400 around the 1000 by 600 shape";
    const std::vector<WORD> codes = u.Codes();
    // Exactly two records are expected, which also shows that neither the setup nor the loading of
    // the properties wrote to this history.
    ASSERT_EQ(codes.size(), 2u);
    EXPECT_EQ(codes[0], 521) << "the outline snapshot first";
    EXPECT_EQ(codes[1], 526);
    const std::vector<BYTE> after = Stored(*p.box);
    const Replay r = UndoRedo(u.open.undo, *p.box);
    EXPECT_EQ(r.undone, start);
    EXPECT_EQ(r.redone, after);
}

TEST(CanvasProperties, LayoutItemsSetTheirBitsAndMarginsGoThroughTheHistory)
{
    std::vector<std::string> log;
    PropPage p;
    p.box->AddItem(new Probe(&log, "a", {0, 0, 1000, 600}), 1);
    p.box->SetOutlineInfo(nullptr);
    CanvasUndo u;
    p.box->GetID(0);
    const std::vector<BYTE> start = Stored(*p.box);
    esPropManager bag;
    p.box->LoadProp(&bag, 0x30000000);
    esPropGroup* layout = bag.FindGroup(256);
    ASSERT_NE(layout, nullptr);
    // Five different items are set in one bag and saved by one call, so an item that landed in the
    // bits of another would show in the values read back below.
    layout->UpdateItem(257, 2, 1);
    layout->UpdateItem(258, 1, 1);
    layout->UpdateItem(259, 3, 1);
    layout->UpdateItem(260, 1, 1);
    layout->UpdateItem(261, 1, 1);
    esPropGroup* frame = bag.FindGroup(512);
    // The value is in property units, four canvas units to each: the 50 set here reads back as a
    // top margin of 200.
    frame->UpdateItem(517, 50, 1);
    frame->UpdateItem(530, (DWORD)0x00FF0000, 1);
    p.box->SaveProp(&bag, 0x30000000);
    EXPECT_EQ(p.box->GetWrapMode(), 2u);
    EXPECT_EQ(p.box->IsFollowed(), 1);
    EXPECT_EQ(p.box->GetAlign(), 3u);
    // Item 260 is checked through its bit in the flags, masked because other bits may be set
    // beside it.
    EXPECT_EQ(p.box->GetFlags() & 0x80, 0x80u);
    EXPECT_EQ(p.box->IsAnchorLocked(), 1);
    EXPECT_EQ(p.box->GetMargins().top, 200);
    EXPECT_EQ(p.box->GetBackground(), 0x00FF0000u);
    const std::vector<BYTE> after = Stored(*p.box);
    const Replay r = UndoRedo(u.open.undo, *p.box);
    EXPECT_EQ(r.undone, start);
    EXPECT_EQ(r.redone, after);
}

TEST(CanvasUndoRecords, UngroupingAndRegroupingReplayToTheStoredBytes)
{
    CanvasUndo u;
    esCanvas canvas;
    canvas.GetID(0);
    auto* a = new TightLine(zPoint(0, 0), zPoint(100, 100));
    auto* b = new TightLine(zPoint(200, 0), zPoint(300, 100));
    auto* c = new TightLine(zPoint(400, 0), zPoint(500, 100));
    auto* d = new TightLine(zPoint(600, 0), zPoint(700, 100));
    auto* group = new esShapeGroup();
    group->SetRectObject();
    group->Append(b);
    group->Append(c);
    // The rectangle is worked out after both members are in the group, so that it can take in b as
    // well as c.
    group->RecalcGroupRect();
    canvas.AddItem(a, 1);
    canvas.AddItem(group, 1);
    canvas.AddItem(d, 1);
    const std::vector<esObject*> all{a, b, c, d, group, (esObject*)group->GetRectObject()};
    // The records name shapes by identifier, so each object, the group's rectangle included, has
    // one before the first image is stored. Regrouping must then bring the same identifiers back
    // for the bytes to agree.
    for (esObject* o : all) o->GetID(0);
    const int gid = group->GetID(0);
    const std::vector<BYTE> grouped = Stored(canvas);

    // Ungrouping: b goes before c, c before d.
    WORD code = 61445;
    // The record holds the group's identifier and then, for each member in order, the shape it
    // goes in front of. The second member c is itself named as the place for b.
    std::vector<int32_t> record{gid, c->GetID(0), d->GetID(0)};
    int size = (int)(record.size() * 4);
    void* back = canvas.Undata(code, record.data(), size);
    // A different pointer means that the record was played; a refused one would come back as it
    // was given.
    ASSERT_NE(back, (void*)record.data());
    EXPECT_EQ(code, 61446);
    ASSERT_EQ(canvas.GetShapeCount(), 4);
    std::vector<esShapeBase*> order;
    // The list is walked to check the order as well as the count: b and c must stand between a and
    // d, where the group was.
    for (esShapeBase* s = canvas.GetFirstChild(); s; s = s->GetNext()) order.push_back(s);
    EXPECT_EQ(order, (std::vector<esShapeBase*>{a, b, c, d}));
    const std::vector<BYTE> ungrouped = Stored(canvas);

    // Regrouping from the returned record: the group comes back with its identifiers.
    void* again = canvas.Undata(code, back, size);
    EXPECT_EQ(code, 61445);
    // The answer is again three identifiers of 4 bytes, equal in form to the first record, so the
    // two codes can be played back and forth without end.
    ASSERT_EQ(size, 12);
    EXPECT_EQ(static_cast<int32_t*>(again)[0], gid);
    EXPECT_EQ(canvas.GetShapeCount(), 3);
    EXPECT_EQ(Stored(canvas), grouped);
    // And once more the other way.
    void* third = canvas.Undata(code, again, size);
    EXPECT_EQ(Stored(canvas), ungrouped);
    // Each played record came back as a new block, and Undata frees none of its inputs, so the
    // three blocks are released here. The first record lives in a vector and needs nothing.
    std::free(back);
    std::free(again);
    std::free(third);
}

TEST(CanvasUndoRecords, GroupRecordsThatDoNotFitTheCanvasChangeNothing)
{
    CanvasUndo u;
    esCanvas canvas;
    auto* a = new TightLine(zPoint(0, 0), zPoint(100, 100));
    canvas.AddItem(a, 1);
    a->GetID(0);
    const std::vector<BYTE> start = Stored(canvas);
    struct Case
    {
        WORD code;
        std::vector<BYTE> data;
    };
    const int id = a->GetID(0);
    // The records are written as bytes with the low byte first. Two bytes of the identifier are
    // spelled out and the upper two are given as zeros, which suits the small identifiers of this
    // test.
    const BYTE i0 = (BYTE)id, i1 = (BYTE)(id >> 8);
    // In a 61446 record the member count is the word at offset 12 and the members follow as
    // identifiers of 4 bytes. The sixth row claims 0xFFFF members and carries one; the last names
    // the same shape twice, which would put it into the group two times.
    const Case cases[] = {
        {61445, {i0, i1, 0, 0}},                                    // not a group
        {61445, {99, 0, 0, 0, 0, 0, 0, 0}},                          // no such object
        {61445, {i0, i1, 0}},                                       // cut
        {61446, {}},                                                // empty
        {61446, {50, 0, 0, 0, 51, 0, 0, 0, 0, 0, 0, 0, 1, 0, 99, 0, 0, 0}}, // member unknown
        {61446, {50, 0, 0, 0, 51, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, i0, i1, 0, 0}}, // count too big
        {61446, {50, 0, 0, 0, 51, 0, 0, 0, 0, 0, 0, 0, 1, 0, i0, i1, 0, 0}},       // group data cut
        {61446, {50, 0, 0, 0, 51, 0, 0, 0, 0, 0, 0, 0, 2, 0, i0, i1, 0, 0, i0, i1, 0, 0}}, // twice
    };
    for (const Case& c : cases)
    {
        WORD code = c.code;
        std::vector<BYTE> data = c.data;
        int size = (int)data.size();
        void* back = canvas.Undata(code, data.empty() ? nullptr : data.data(), size);
        EXPECT_EQ(back, data.empty() ? nullptr : (void*)data.data());
        EXPECT_EQ(code, c.code);
        // The bytes are compared after each record, so one that took the shape out of the canvas
        // before finding the damage would be noticed.
        EXPECT_EQ(Stored(canvas), start);
    }
}

TEST(CanvasUndoRecords, ASelectionSnapshotWithADamagedVertexTailKeepsTheShapesWithoutVertices)
{
    CanvasUndo u;
    EditPage page;
    std::vector<std::string> log;
    auto* s = new Probe(&log, "a", {0, 0, 10, 10});
    page.Layer()->AddItem(s, 1);
    const int id = s->GetID(0);
    // One mask word selecting the shape, its identifier, then one vertex group that breaks off.
    std::vector<BYTE> snap{1, 0, 1, 0, (BYTE)id, (BYTE)(id >> 8), 0, 0, 1, 0, 3};
    // The 11 bytes are a count of one mask word, the mask itself, 4 bytes of identifier, a count
    // of one vertex group and a single byte of that group. Reading on past the end must neither
    // throw nor cost the part already read.
    EXPECT_NO_THROW(page.Layer()->RestoreSelInfo(snap.data(), (int)snap.size()));
    EXPECT_EQ(s->m_nObjKey, 1);
    EXPECT_EQ(page.Layer()->GetActive(), s);
    // The vertex list exists because the shape became the lead again, and it is empty because the
    // broken group was dropped.
    ASSERT_NE(page.Layer()->GetAcmeList(), nullptr);
    EXPECT_TRUE(page.Layer()->GetAcmeList()->IsEmpty());
}
