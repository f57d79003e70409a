// Connectors glued to shape groups: gluing and its refusals, following a moved group, the two
// stored forms, copies, undo of every link change, and the canvas's housekeeping that makes
// connectors come loose before the shapes they glue to are deleted or moved apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/esseglinkline.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapecreator.h"
#include "document/shapes/esshapelink.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// A connector shape whose line runs from a to b.
esShapeLink* NewLink(POINT a, POINT b)
{
    // The new line starts with its vertices at a, and moving vertex 1 then puts the far end at b.
    // The caller gets a connector that isn't glued to anything yet.
    auto* shape = new esShapeLink();
    auto* line = new esSegLinkLine(zPoint(a));
    shape->Insert(line, nullptr, 0);
    line->MovePointEx(zPoint(b), 1);
    return shape;
}

// Gives one end of a connector as it lies after the line's own matrix: vertex 0 for end 0, the
// last vertex otherwise. The numbering matches SetLinkInfo and GetLinkGroup (0 start, 1 end), but
// IsLinked and CountLinks count the other way round, with 1 for the start.
POINT End(esSegLinkLine* line, int end)
{
    POINT p{0, 0};
    line->GetVertex((WORD)(end ? line->GetVertexCount() - 1 : 0), p);
    // The vertex is held in the line's own coordinates. Without this step a moved line could
    // report its old place.
    line->TransformPoints(&p, 1);
    return p;
}

// Builds the failure text for two stored forms: the offset of the first difference, both sizes,
// and up to 12 bytes of each from there. If one is a prefix of the other, the offset is the
// shorter size and that side prints no bytes.
std::string Diff(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) i++;
    std::string out = "at " + std::to_string(i) + " of " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ":";
    for (size_t j = i; j < i + 12 && j < a.size(); j++) out += " " + std::to_string(a[j]);
    out += " vs";
    for (size_t j = i; j < i + 12 && j < b.size(); j++) out += " " + std::to_string(b[j]);
    return out;
}

// Makes the base's Unlink callable from a test, so that a shape can be taken out of the child list
// and added again at another place.
struct LinkCanvas : esCanvas
{
    using esContainer::Unlink;
};

// A canvas of two groups and a connector from the first's point 1 to the second's point 9.
struct Linked
{
    // Holds the three shapes after AddItem. The pointers below only look into it, and no test
    // deletes through them.
    LinkCanvas canvas;
    esShapeGroup* a;
    esShapeGroup* b;
    esShapeLink* link;
    esSegLinkLine* line;
    Linked()
    {
        // The groups stand 600 apart on the x axis, so a vertex placed on one can't be mistaken
        // for a point of the other.
        a = shapetest::RectGroup(RECT{0, 0, 400, 400});
        b = shapetest::RectGroup(RECT{1000, 0, 1400, 400});
        // Both ends start at the origin; the CheckLinkPoint call below is what carries them to
        // their glued points.
        link = NewLink(POINT{0, 0}, POINT{0, 0});
        line = link->GetLinkLine();
        // The order matters to the tests on numbers and pasting: a, b, then the connector. Each
        // group's rectangle segment takes a number too, so a is 0, its segment 1 and b 2.
        canvas.AddItem(a, 1);
        canvas.AddItem(b, 1);
        canvas.AddItem(link, 1);
        // Gluing only records group and index. The vertices are brought to the link points
        // afterwards, once both ends are known.
        line->SetLinkInfo(0, a, 1, 0);
        line->SetLinkInfo(1, b, 9, 0);
        line->CheckLinkPoint(1, 1);
    }
    // Records name objects by undo id, which objects store: hand them out before the bytes
    // an undo must give back are taken.
    void Ids()
    {
        a->GetID(0);
        b->GetID(0);
        link->GetID(0);
        line->GetID(0);
        canvas.GetID(0);
    }
};
} // namespace

// Walks one connector through gluing, a refused glue, a repeated one and release. The return value
// is 1 when the link changed and 0 when it did not.
TEST(ConnectorLinks, GluingRefusesASharedPointAndCountsEachEndOnce)
{
    std::unique_ptr<esShapeGroup> g(shapetest::RectGroup(RECT{0, 0, 400, 400}));
    esSegLinkLine line(zPoint(0, 0));
    EXPECT_EQ(line.SetLinkInfo(0, g.get(), 0, 0), 1);
    EXPECT_EQ(line.SetLinkInfo(1, g.get(), 0, 0), 0) << "both ends on one link point";
    EXPECT_EQ(line.IsLinked(0), 0) << "the refused end stays free";
    EXPECT_EQ(line.SetLinkInfo(1, g.get(), 8, 0), 1);
    // Repeating the same link must not add a second entry to the group's list, which the two
    // counts below confirm.
    EXPECT_EQ(line.SetLinkInfo(1, g.get(), 8, 0), 0) << "no change";
    EXPECT_EQ(g->CountLinks(&line, 0), 1);
    EXPECT_EQ(g->CountLinks(&line, 1), 1);
    // Argument 1 asks for the start, 0 for the end.
    EXPECT_EQ(line.SetLinkInfo(0, (esShapeGroup*)nullptr, -1, 0), 1);
    // The null group above was given for end 0, the start, and 1 asks for the start here, so it is
    // the start that reads free.
    EXPECT_EQ(line.IsLinked(1), 0);
    EXPECT_EQ(line.IsLinked(0), 1);
    // With -1 the count takes in both ends. The start was just freed, so only the link at point 8
    // is left.
    EXPECT_EQ(g->CountLinks(&line, -1), 1);
    // Anything but a group frees the end.
    esShapeLine other;
    // The cast picks the overload that takes any object. A line shape is not a group, so the call
    // acts as a release and still returns 1, although index 3 was given.
    EXPECT_EQ(line.SetLinkInfo(1, (esObject*)&other, 3, 0), 1);
    EXPECT_EQ(line.IsLinked(0), 0);
    EXPECT_EQ(g->CountLinks(&line, -1), 0);
}

// Glues both ends to one group at different points, shifts the group, and expects both ends to
// shift by the same amount.
TEST(ConnectorLinks, BothEndsFollowAMovedGroup)
{
    std::unique_ptr<esShapeGroup> g(shapetest::RectGroup(RECT{0, 0, 400, 800}));
    esShapeLink shape;
    auto* line = new esSegLinkLine(zPoint(0, 0));
    shape.Insert(line, nullptr, 0);
    line->SetLinkInfo(0, g.get(), 0, 0);
    line->SetLinkInfo(1, g.get(), 8, 0);
    line->CheckLinkPoint(1, 1);
    const POINT s0 = End(line, 0), e0 = End(line, 1);
    EXPECT_EQ(s0.x, g->GetLinkPoint(0).x);
    EXPECT_EQ(e0.y, g->GetLinkPoint(8).y);

    // A pure translation by (300, -200), so each end must move by exactly that, with no rounding
    // to allow for.
    Gdiplus::Matrix move(1, 0, 0, 1, 300, -200);
    g->AppendMatrix(&move, nullptr);
    g->SetModifiedFlags(0);
    line->EraseModifyFlags(0);
    // The matrix was applied to the group alone. This call brings the line after it, and its
    // non-zero result reports that something changed.
    EXPECT_NE(line->CheckLinkPoint(1, 1), 0);
    const POINT s1 = End(line, 0), e1 = End(line, 1);
    EXPECT_EQ(s1.x - s0.x, 300);
    EXPECT_EQ(s1.y - s0.y, -200);
    EXPECT_EQ(e1.x - e0.x, 300);
    EXPECT_EQ(e1.y - e0.y, -200);
}

// Checks both orders of destruction, since group and connector refer to each other and either may
// go first.
TEST(ConnectorLinks, AGroupGoingAwayReleasesItsConnectorsAndAConnectorGoingAwayLeavesTheList)
{
    // Declared outside the block so that it outlives the group it is glued to.
    esSegLinkLine line(zPoint(0, 0));
    {
        std::unique_ptr<esShapeGroup> g(shapetest::RectGroup(RECT{0, 0, 400, 400}));
        line.SetLinkInfo(0, g.get(), 2, 0);
    }
    EXPECT_EQ(line.IsLinked(1), 0);
    // 0xFFFF is the number of an end with no group, the same value the stored link block carries
    // for a free end.
    EXPECT_EQ(line.GetExIndex(0), 0xFFFF);

    std::unique_ptr<esShapeGroup> g(shapetest::RectGroup(RECT{0, 0, 400, 400}));
    {
        esSegLinkLine gone(zPoint(0, 0));
        gone.SetLinkInfo(1, g.get(), 4, 0);
        EXPECT_EQ(g->CountLinks(&gone, 1), 1);
    }
    // The connector was the group's only one, so its leaving brings the list back to null, not to
    // an empty node.
    EXPECT_EQ(g->GetLinkNodes(), nullptr);
}

TEST(ConnectorStore, ACanvasStoresExchangeNumbersAndReadsTheLinksBack)
{
    esCanvas canvas;
    esShapeGroup* g = shapetest::RectGroup(RECT{0, 0, 400, 400});
    // This group exists to push g off number 0: it takes 0 and its segment 1, which makes g number
    // 2. A link wrongly read as "the first shape" would then show.
    canvas.AddItem(shapetest::RectGroup(RECT{600, 600, 800, 800}), 1);
    canvas.AddItem(g, 1);
    esShapeLink* link = NewLink(POINT{0, 0}, POINT{900, 900});
    canvas.AddItem(link, 1);
    link->GetLinkLine()->SetLinkInfo(0, g, 5, 0);
    link->GetLinkLine()->CheckLinkPoint(1, 1);
    const std::vector<BYTE> bytes = Stored(canvas);
    // The link block closes the connector's record: the group is the second shape, after the
    // first group and its rectangle segment (number 2); the end is free.
    const std::vector<BYTE> block = {2, 0, 5, 0, 0xFF, 0xFF, 0, 0};
    // The block is four little-endian words: start number 2, start index 5, end number 0xFFFF, end
    // index 0. The search accepts it at any offset, so the record's length may change without
    // breaking the test.
    auto at = std::search(bytes.begin(), bytes.end(), block.begin(), block.end());
    EXPECT_NE(at, bytes.end());

    CanvasStoreSheet s(esStyleSheet::kCurrentVersion);
    esCanvas back;
    {
        // The block is laid over the vector's own buffer without a copy, which is why it has to be
        // detached before it is destroyed.
        zMemory mem(const_cast<BYTE*>(bytes.data()), (unsigned)bytes.size());
        zArchive ar(&mem, 1);
        // Serialize reads from behind the type code, so the caller takes the code off first.
        ASSERT_EQ(ar.ReadWord(), ES_TYPE_CANVAS);
        back.Serialize(ar, &s.sheet, 0);
        mem.Detach();
    }
    esShapeBase* second = back.GetFirstChild()->GetNext();
    esShapeBase* third = second->GetNext();
    ASSERT_TRUE(third->Is(ES_TYPE_SHAPE_LINK));
    esSegLinkLine* line = static_cast<esShapeLink*>(third)->GetLinkLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetLinkGroup(0), second);
    EXPECT_EQ(line->GetLinkIndex(0), 5);
    EXPECT_EQ(line->GetLinkGroup(1), nullptr);
    // The group must know the connector as well: reading back has to rebuild both sides of the
    // link, not just the line's pointer.
    EXPECT_EQ(static_cast<esShapeGroup*>(second)->CountLinks(line, 0), 1);
    EXPECT_EQ(Stored(back), bytes);
}

// Tries the two indexes on either side of the limit. A group with 16 points offers 0 to 15, so a
// stored 16 must be dropped on loading while 15 is kept.
TEST(ConnectorStore, ALinkIndexTheGroupDoesNotOfferLeavesTheEndFree)
{
    esCanvas canvas;
    esShapeGroup* g = shapetest::RectGroup(RECT{0, 0, 400, 400});
    canvas.AddItem(g, 1);
    esShapeLink* link = NewLink(POINT{0, 0}, POINT{900, 900});
    canvas.AddItem(link, 1);
    link->GetLinkLine()->SetLinkInfo(0, g, 16, 0);
    link->GetLinkLine()->SetLinkInfo(1, g, 15, 0);
    const std::vector<BYTE> bytes = Stored(canvas);
    CanvasStoreSheet s(esStyleSheet::kCurrentVersion);
    esCanvas back;
    zMemory mem(const_cast<BYTE*>(bytes.data()), (unsigned)bytes.size());
    zArchive ar(&mem, 1);
    ar.ReadWord();
    back.Serialize(ar, &s.sheet, 0);
    mem.Detach();
    esSegLinkLine* line = static_cast<esShapeLink*>(back.GetFirstChild()->GetNext())->GetLinkLine();
    EXPECT_EQ(line->IsLinked(1), 0) << "index 16 on a group with the 16 default points";
    EXPECT_EQ(line->IsLinked(0), 1) << "index 15 is its last point";
}

// Without a style sheet the line stores its groups by undo id instead of by exchange number. The
// history opened first stays open for both writing and reading, as the ids are resolved through
// it.
TEST(ConnectorStore, TheUndoIdFormGluesByIdAndAZeroIdLeavesTheEndAlone)
{
    CanvasUndo u;
    std::unique_ptr<esShapeGroup> g(shapetest::RectGroup(RECT{0, 0, 400, 400}));
    esSegLinkLine line(zPoint(0, 0));
    line.SetLinkInfo(1, g.get(), 7, 0);
    zMemory block;
    {
        zArchive ar(&block, 0);
        line.Serialize(ar, nullptr, 0);
        // Closed before the block is looked at, so that everything written has reached it.
        ar.Close();
    }
    // After the type code, matrix and two vertices: start id 0, index 0, the group's id, 7.
    const BYTE* d = block.GetData();
    // Each end takes 6 bytes, a 4-byte id and a 2-byte index, so the two ends fill the last 12.
    // The start's id is at tail + 0 and its index at tail + 4; the end's id is at tail + 6 and its
    // index at tail + 10.
    const int tail = (int)block.GetLength() - 12;
    ASSERT_GT(tail, 0);
    EXPECT_EQ(d[tail] | d[tail + 1] << 8 | d[tail + 2] << 16 | d[tail + 3] << 24, 0);
    EXPECT_EQ(d[tail + 6] | d[tail + 7] << 8, g->GetID(1));
    EXPECT_EQ(d[tail + 10], 7);

    esSegLinkLine read;
    zArchive ar(&block, 1);
    ar.ReadWord();
    read.Serialize(ar, nullptr, 0);
    EXPECT_EQ(read.GetLinkGroup(0), nullptr);
    EXPECT_EQ(read.GetLinkGroup(1), g.get());
    EXPECT_EQ(read.GetLinkIndex(1), 7);
    // Two connectors now hang on the group at the same point. The count is per connector, so it is
    // 1 and not 2.
    EXPECT_EQ(g->CountLinks(&read, 1), 1);
}

// A lone copied line can't know which groups it belongs to, so it keeps only indexes and numbers.
// Copying the whole canvas is what turns the numbers into groups again.
TEST(ConnectorStore, ACopyCarriesIndexesAndNumbersButNoGroups)
{
    Linked l;
    Stored(l.canvas); // numbers the shapes
    esSegLinkLine copy;
    copy.CopyFrom(l.line, nullptr);
    EXPECT_EQ(copy.GetLinkGroup(0), nullptr);
    EXPECT_EQ(copy.GetLinkGroup(1), nullptr);
    EXPECT_EQ(copy.GetLinkIndex(0), 1);
    EXPECT_EQ(copy.GetLinkIndex(1), 9);
    EXPECT_EQ(copy.GetExIndex(0), 0);
    // b is number 2 and not 1, because the rectangle segment inside a is counted in between.
    EXPECT_EQ(copy.GetExIndex(1), 2);

    // A canvas copied whole glues the copy to the copied groups, also when the canvas was never
    // stored and its shapes were reordered since it last was.
    Linked m;
    // Storing hands out numbers, and moving a to the back then makes them stale. Number 0 was a
    // but would now be b, and 2 was b but would now be the connector, so a copy relying on old
    // numbers would glue wrongly.
    Stored(m.canvas);
    m.canvas.Unlink(m.a);
    m.canvas.AddItem(m.a, 1);
    esCanvas twin;
    twin.CopyFrom(&m.canvas, nullptr);
    // Now b, the connector, a.
    esShapeBase* tb = twin.GetFirstChild();
    esShapeBase* tlink = tb->GetNext();
    esShapeBase* ta = tlink->GetNext();
    ASSERT_TRUE(tlink->Is(ES_TYPE_SHAPE_LINK));
    esSegLinkLine* tl = static_cast<esShapeLink*>(tlink)->GetLinkLine();
    EXPECT_EQ(tl->GetLinkGroup(0), ta);
    EXPECT_EQ(tl->GetLinkGroup(1), tb);
}

TEST(ConnectorUndo, UnglueingEitherEndUndoesAndRedoesToTheStoredBytes)
{
    for (WORD end : {0, 1})
    {
        Linked l;
        // Opened after the links are made, so the history holds only what the test itself does.
        CanvasUndo u;
        l.Ids();
        const std::vector<BYTE> start = Stored(l.canvas);
        l.line->RemoveLinkInfo(end);
        EXPECT_EQ(l.line->GetLinkGroup(end), nullptr);
        // One call gives exactly one record, and the record's code tells which end was taken off.
        EXPECT_EQ(u.Codes(), std::vector<WORD>{end ? ES_UNDO_LINK_END : ES_UNDO_LINK_START});
        const std::vector<BYTE> loose = Stored(l.canvas);
        // The replay undoes and then redoes on the live canvas, so afterwards the end is loose
        // again, as the last check expects.
        const Replay r = UndoRedo(u.open.undo, l.canvas);
        EXPECT_EQ(r.undone, start) << end << " " << Diff(r.undone, start);
        EXPECT_EQ(r.redone, loose) << end;
        EXPECT_EQ(l.line->GetLinkGroup(end), nullptr);
    }
}

// SaveLinkInfo leaves the links as they are and records that both ends were free before. Undoing
// therefore unglues them, and the records this yields glue them back on redo.
TEST(ConnectorUndo, AFreeRecordUngluesAndTurnsIntoTheLinkItTookAway)
{
    Linked l;
    CanvasUndo u;
    l.Ids();
    l.line->SaveLinkInfo(&u.open.undo);
    EXPECT_EQ(u.Codes(), (std::vector<WORD>{ES_UNDO_LINK_START_FREE, ES_UNDO_LINK_END_FREE}));
    const std::vector<BYTE> glued = Stored(l.canvas);
    const Replay r = UndoRedo(u.open.undo, l.canvas);
    EXPECT_EQ(l.line->GetLinkGroup(0), l.a) << "redone";
    EXPECT_EQ(r.redone, glued);
    // Guards against an undo that does nothing, which would pass the two checks above.
    EXPECT_NE(r.undone, glued);
}

TEST(CanvasLinks, RemovingControlAndLinkPointsLeavesAConnectorUnattachedAndUndoes)
{
    Linked l;
    CanvasUndo u;
    l.Ids();
    const std::vector<BYTE> start = Stored(l.canvas);
    // Given the connector itself, the call frees both ends and clears it from both groups' lists.
    // Given a group, as in the next test, it frees only the ends glued to that group.
    l.canvas.RemoveControlAndLinkPoints(l.link);
    EXPECT_EQ(l.line->IsLinked(1), 0);
    EXPECT_EQ(l.line->IsLinked(0), 0);
    EXPECT_EQ(l.a->GetLinkNodes(), nullptr);
    EXPECT_EQ(l.b->GetLinkNodes(), nullptr);
    EXPECT_EQ(UndoRedo(u.open.undo, l.canvas).undone, start);
}

TEST(CanvasLinks, AGroupBeingRemovedLetsGoOfAllItsConnectors)
{
    Linked l;
    CanvasUndo u;
    l.canvas.RemoveControlAndLinkPoints(l.a);
    EXPECT_EQ(l.line->IsLinked(1), 0);
    EXPECT_EQ(l.line->IsLinked(0), 1) << "the other group keeps its end";
    // Sweeps the whole canvas, so the end still glued to b goes as well.
    l.canvas.RemoveAllControlAndLinkPoints();
    EXPECT_EQ(l.line->IsLinked(0), 0);
}

TEST(CanvasLinks, RemoveLinkPointsByReason)
{
    struct Case
    {
        // Selects the condition under which a group lets its connectors go; the table below gives
        // the outcome for each selection state.
        UINT how;
        int groupSelected, lineSelected;
        int removed;
    };
    // Reason 1 removes when either the group or the connector is selected, and keeps when neither
    // is. Reason 2 removes only when the group is selected and the connector is not. Reason 3
    // keeps a selected connector here, and 0 removes with nothing selected.
    const Case cases[] = {
        {1, 0, 0, 0}, {1, 0, 1, 1}, {1, 1, 0, 1}, {2, 0, 0, 0}, {2, 1, 1, 0},
        {2, 1, 0, 1}, {3, 0, 1, 0}, {0, 0, 0, 1},
    };
    for (const Case& c : cases)
    {
        Linked l;
        // A non-zero key marks a shape as selected. It is set directly, without going through the
        // canvas's selection.
        l.a->m_nObjKey = c.groupSelected;
        l.link->m_nObjKey = c.lineSelected;
        EXPECT_EQ(l.a->RemoveLinkPoints(c.how), c.removed) << c.how << c.groupSelected << c.lineSelected;
        EXPECT_EQ(l.line->IsLinked(1), c.removed ? 0 : 1);
        // Only group a was asked, so the end on b stays glued whatever the reason.
        EXPECT_EQ(l.line->IsLinked(0), 1);
    }
}

TEST(CanvasLinks, DeletingASelectedGroupFreesItsConnectorAndUndoGivesTheBytesBack)
{
    Linked l;
    CanvasUndo u;
    l.Ids();
    const std::vector<BYTE> start = Stored(l.canvas);
    // The shape is made the selected object and also gets its key on the next line before
    // DeleteSel runs.
    l.canvas.SetSelObj(l.a, 3);
    l.a->m_nObjKey = 1;
    l.canvas.DeleteSel();
    EXPECT_EQ(l.line->IsLinked(1), 0);
    EXPECT_EQ(l.line->IsLinked(0), 1);
    const Replay r = UndoRedo(u.open.undo, l.canvas);
    // Equal bytes mean that the group is back in its old place in the list and that the
    // connector's start is glued to it again.
    EXPECT_EQ(r.undone, start) << Diff(r.undone, start);
}

TEST(CanvasLinks, MovingTheSelectionLoosensConnectorsFromGroupsLeftBehindAndFollowsTheOthers)
{
    Linked l;
    CanvasUndo u;
    // The connector and its first group move; the second group stays.
    l.a->m_nObjKey = 1;
    // With the connector selected too, it moves as a shape of its own. It can keep only the group
    // that moves with it, so the end on b is let go.
    l.link->m_nObjKey = 1;
    Gdiplus::Matrix move(1, 0, 0, 1, 0, 500);
    EXPECT_EQ(l.canvas.MultiplyMatrix(&move, 1109, 1), 1);
    EXPECT_EQ(l.line->GetLinkGroup(0), l.a);
    EXPECT_EQ(l.line->GetLinkGroup(1), nullptr);

    // An unselected connector follows its selected group.
    Linked m;
    m.a->m_nObjKey = 1;
    const POINT before = End(m.line, 0);
    EXPECT_EQ(m.canvas.MultiplyMatrix(&move, 1109, 1), 1);
    m.a->SetModifiedFlags(0);
    // The test makes no CheckLinkPoint call of its own: after the move the start must already lie
    // 500 further down.
    const POINT after = End(m.line, 0);
    EXPECT_EQ(after.y - before.y, 500);
    EXPECT_EQ(m.line->GetLinkGroup(0), m.a);
}

// The connector is queued ahead of the group, and both entries come from the one LoadLines call on
// a.
TEST(CanvasLinks, AGroupHandsItsConnectorsToAWorkerToReRoute)
{
    Linked l;
    struct Worker : esGraphWorker
    {
    } worker;
    l.a->LoadLines(&worker, 1);
    ASSERT_EQ(worker.GetCount(), 2);
    const esGraphWorker::PROCITEM* first = worker.GetFirstItem();
    EXPECT_EQ(first->obj, l.line);
    EXPECT_EQ(first->flags, 7);
    EXPECT_EQ(first->next->obj, l.a);

    zRect r(0, 0, 0, 0);
    // b has a single connector, so the union's right edge must be that line's own right edge.
    l.b->UnionLinks(r);
    const zRect& solid = l.line->GetSolidRect(1);
    EXPECT_EQ(r.right, solid.right);
}

// One copied block is pasted three times, twice into one canvas and once with a history open.
// Pasting must therefore leave the block usable, and the test frees it at the end.
TEST(CanvasLinks, PastingTwiceGluesEachConnectorToItsOwnPastedGroupsAndThePasteCanBeUndone)
{
    Linked l;
    esStyleSheet sheet(nullptr);
    void* block = l.canvas.GetCurrentData(&sheet);
    ASSERT_NE(block, nullptr);
    esStyleSheet target(nullptr);
    esCanvas into;
    into.AppendGraphics(block, &target);
    into.AppendGraphics(block, &target);
    std::vector<esShapeBase*> got;
    for (esShapeBase* s = into.GetFirstChild(); s; s = s->GetNext()) got.push_back(s);
    ASSERT_EQ(got.size(), 6u);
    for (int copy = 0; copy < 2; copy++)
    {
        // Each paste adds group, group, connector. The second paste's connector is at 3 * 1 + 2 =
        // 5 and must hold groups 3 and 4, not 0 and 1 from the first paste.
        esSegLinkLine* line = static_cast<esShapeLink*>(got[3 * copy + 2])->GetLinkLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetLinkGroup(0), got[3 * copy]) << copy;
        EXPECT_EQ(line->GetLinkGroup(1), got[3 * copy + 1]) << copy;
        EXPECT_EQ(line->GetLinkIndex(1), 9);
    }
    // The pasted links are recorded so that undoing the paste unglues them.
    {
        // The history is opened only here, so its codes come from this paste alone. The FREE codes
        // are the ones whose undo unglues an end.
        CanvasUndo u;
        esCanvas placed;
        placed.OnPast(block, nullptr, &target);
        ASSERT_EQ(placed.GetShapeCount(), 3);
        const std::vector<WORD> codes = u.Codes();
        EXPECT_NE(std::find(codes.begin(), codes.end(), ES_UNDO_LINK_START_FREE), codes.end());
        EXPECT_NE(std::find(codes.begin(), codes.end(), ES_UNDO_LINK_END_FREE), codes.end());
    }
    GlobalFree(block);
}

// Four creation kinds give the same two-vertex segment of type 0x9001 and differ in the cap at the
// end. Two of them are pressed on a link point and two in empty space, which decides whether the
// start is glued.
TEST(ConnectorShape, TheStraightKindsMakeTheirConnectorAndCapsAndGlueTheStartUnderThePress)
{
    std::unique_ptr<esShapeGroup> g(shapetest::RectGroup(RECT{0, 0, 400, 400}));
    const POINT p5 = g->GetLinkPoint(5);
    struct Case
    {
        WORD kind;
        bool onPoint;
        WORD endCap;
    };
    const Case cases[] = {{0x9001, true, 0}, {0x9011, false, 0x0401}, {0x9021, true, 0x0401}, {0x9031, false, 0x0417}};
    for (const Case& c : cases)
    {
        esSnapManager manager;
        // The press is 10 units beside point 5, so a glued start shows that the snapped link point
        // was used and not an exact hit.
        const POINT at = c.onPoint ? POINT{p5.x + 10, p5.y} : POINT{3000, 3000};
        manager.PlatformBeginSnap(at, 200, 0x10000000);
        manager.ResetSnapPoint(Gdiplus::PointF((float)at.x, (float)at.y), 0);
        if (c.onPoint)
        {
            int count = 0;
            std::unique_ptr<POINT[]> pts(g->GetLinkPts(count));
            // The array of points passes to the manager here, so it is not used again after the
            // move.
            manager.SnapLinkPoints(g.get(), std::move(pts), count);
        }
        esShapeLink shape(&manager, c.kind, 0);
        esSegLinkLine* line = shape.GetLinkLine();
        ASSERT_NE(line, nullptr) << c.kind;
        EXPECT_EQ(line->type(), 0x9001);
        EXPECT_EQ(line->GetVertexCount(), 2);
        EXPECT_EQ(shape.m_dwFlags, 0x04070037u);
        // A zero in the table means the cap is not checked for that kind.
        if (c.endCap)
        {
            EXPECT_EQ(shape.GetEndCap(), c.endCap) << c.kind;
        }
        EXPECT_EQ(line->GetLinkGroup(0), c.onPoint ? g.get() : nullptr) << c.kind;
        if (c.onPoint)
        {
            EXPECT_EQ(line->GetLinkIndex(0), 5);
        }
        // 0 asks for the far end, which stays free: the press settles only the start.
        EXPECT_EQ(line->IsLinked(0), 0);
    }
}

// A group given a link point of its own uses it in place of the default points, and loses the
// connectors glued there when its controls are removed.
TEST(CanvasLinks, AGroupWithUserPointsGluesThereAndDroppingItsControlsLoosensTheConnector)
{
    std::unique_ptr<esShapeGroup> g(shapetest::RectGroup(RECT{0, 0, 400, 400}));
    esSnapManager manager;
    manager.PlatformBeginSnap(POINT{200, 100}, 200, 0);
    manager.ResetSnapPoint(Gdiplus::PointF(200, 100), 0);
    auto* control = new esShapeControl(&manager, ES_CTRL_LINK_POINT);
    ASSERT_NE(control->GetCtrl(), nullptr);
    g->Append(control);
    g->CreateUserLinkPoints();
    ASSERT_EQ(g->GetUserLinkCount(), 1);
    esShapeLink shape;
    auto* line = new esSegLinkLine(zPoint(900, 900));
    shape.Insert(line, nullptr, 0);
    // Index 0 now names the user point at (200, 100), which is why the start is expected there
    // after the check below.
    EXPECT_EQ(line->SetLinkInfo(0, g.get(), 0, 0), 1);
    line->CheckLinkPoint(1, 1);
    const POINT start = End(line, 0);
    EXPECT_EQ(start.x, 200);
    EXPECT_EQ(start.y, 100);

    CanvasUndo u;
    EXPECT_EQ(g->RemoveControls(), 1);
    EXPECT_EQ(line->IsLinked(1), 0);
    EXPECT_EQ(g->GetLinkNodes(), nullptr);
    // The loosened link is the first record, so the connector was let go before any control was
    // removed.
    EXPECT_EQ(u.Codes().front(), ES_UNDO_LINK_START);
}

namespace
{
// The manager's snap point at p, over the link points of g when given.
void SnapAt(esSnapManager& manager, POINT p, esShapeGroup* g)
{
    // The order is fixed: begin at p, set the snap point, then offer the group's points. With no
    // group the manager has no link point, which is how the test moves the pointer off a group.
    manager.PlatformBeginSnap(p, 200, 0x10000000);
    manager.ResetSnapPoint(Gdiplus::PointF((float)p.x, (float)p.y), 0);
    if (!g) return;
    int count = 0;
    std::unique_ptr<POINT[]> pts(g->GetLinkPts(count));
    manager.SnapLinkPoints(g, std::move(pts), count);
}
} // namespace

// Takes a creator through a finished connector and an abandoned one. Both times the groups outlive
// the connector and must be left without any link to it.
TEST(ConnectorCreation, TheCreatorMakesAConnectorGluedAtBothEndsAndADiscardedOneLetsGo)
{
    std::unique_ptr<esShapeGroup> a(shapetest::RectGroup(RECT{0, 0, 400, 400}));
    std::unique_ptr<esShapeGroup> b(shapetest::RectGroup(RECT{3000, 0, 3400, 400}));
    const POINT pa = a->GetLinkPoint(5), pb = b->GetLinkPoint(7);
    esPenInfo pen;
    {
        esSnapManager manager;
        SnapAt(manager, pa, a.get());
        esGraphCreator creator(&manager, pen, 0x9001, 0);
        auto* line = static_cast<esSegLinkLine*>(creator.GetSeg());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetLinkGroup(0), a.get());
        // The same manager is aimed at the new place before each SetPointPos, because the creator
        // takes the point and the group under it from there.
        SnapAt(manager, pb, b.get());
        creator.SetPointPos(&manager, 0, 0x200);
        EXPECT_EQ(line->GetLinkGroup(1), b.get()) << "the far end follows the link point under the pointer";
        EXPECT_EQ(line->GetLinkIndex(1), 7);
        SnapAt(manager, POINT{9000, 9000}, nullptr);
        creator.SetPointPos(&manager, 0, 0x200);
        EXPECT_EQ(line->GetLinkGroup(1), nullptr) << "moved off the group, the end comes loose";
        SnapAt(manager, pb, b.get());
        creator.SetPointPos(&manager, 0, 0x200);
        // Detach hands the shape over to the caller, so the test deletes it, and that deletion has
        // to unglue both ends.
        esShapeBase* shape = creator.Detach();
        ASSERT_NE(shape, nullptr);
        delete shape;
    }
    {
        esSnapManager manager;
        SnapAt(manager, pa, a.get());
        esGraphCreator creator(&manager, pen, 0x9001, 0);
        SnapAt(manager, pb, b.get());
        creator.SetPointPos(&manager, 0, 0x200);
        // At this point both ends are glued, so discarding the shape must release a and b alike.
        ASSERT_EQ(creator.SetPointPos(&manager, 0, 0x205), 2) << "a right click ends the creation";
        EXPECT_EQ(creator.GetShape(), nullptr) << "an unfinished connector is discarded";
    }
    // Neither group keeps a connector that is gone: deleting them touches nothing freed.
    a.reset();
    b.reset();
}
