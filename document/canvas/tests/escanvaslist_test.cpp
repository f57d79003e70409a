// The page's canvases as a stack: stored lists by kind and version, unique names, moving a canvas
// up and down the stack, merging canvases, hit tests from the top down, and the drag snapshot of
// one canvas's shapes.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zstring.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/canvas/esshapelist.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/core/espagerender.h"
#include "document/core/esundo.h"
#include "document/geometry/eshittest.h"
#include "document/segments/essegline.h"
#include "document/shapes/escanvasstate.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/shapeprobe.h"
#include "graphics/render/eggraphics.h"
#include "document/canvas/tests/anchoredfigure_fixture.h"

using shapeprobe::Probe;

namespace
{
// A drawing page's list: the page's own layer and n floating boxes, each with one shape of that
// rectangle, the last one active.
struct StackedList
{
    // Members are destroyed in reverse order, so the list with its probes goes before the log and
    // the owner whose addresses they were given.
    std::vector<std::string> log;
    CanvasStoreOwner owner;
    esCanvasList list;
    // Borrowed pointers in the order of appending. Index i keeps naming the same box after the
    // stack is reordered, but not once that box has been removed or merged away.
    std::vector<esCanvas*> boxes;
    explicit StackedList(const std::vector<RECT>& rects)
    {
        // The page's own layer is created here, before the loop, so it lies at the bottom and the
        // boxes stack above it.
        list.Initialize(&owner);
        for (size_t i = 0; i < rects.size(); i++)
        {
            auto* box = new esCanvas;
            box->AddItem(new Probe(&log, "s" + std::to_string(i), rects[i]), 1);
            list.Append(box);
            boxes.push_back(box);
        }
    }
    // Lists the canvases from the bottom of the stack to the top, with the page's layer first.
    std::vector<esCanvas*> Order() const
    {
        std::vector<esCanvas*> out;
        for (esCanvas* c = list.GetFirst(); c; c = c->GetNext()) out.push_back(c);
        return out;
    }
};

std::vector<BYTE> ListStored(esCanvasList& list, DWORD version)
{
    esStyleSheet sheet(nullptr);
    zMemory block;
    sheet.BeginSerilize(3, version);
    zArchive ar(&block, 0);
    list.Serialize(ar, &sheet, 0);
    // The archive is closed before the block's data is taken, so the copy holds the whole record.
    ar.Close();
    sheet.EndSerilize();
    const BYTE* p = block.GetData();
    return std::vector<BYTE>(p, p + block.GetLength());
}

// Reads into a list that the caller has already initialized. An error raised by Serialize passes
// through to the caller, which the tests with damaged bytes rely on.
void ListLoad(esCanvasList& list, const std::vector<BYTE>& bytes, DWORD version)
{
    CanvasStoreSheet s(version);
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    list.Serialize(ar, &s.sheet, 0);
}

// A named role for a canvas; the canvas holds it, the vector owns it.
esRole* ListRole(std::vector<std::unique_ptr<esRole>>& roles, const WCHAR* name)
{
    // Each role is allocated on its own, so the pointer handed to a canvas stays good when the
    // vector grows.
    roles.push_back(std::make_unique<esRole>());
    roles.back()->SetName(name);
    return roles.back().get();
}
} // namespace

TEST(CanvasListStore, ADrawingListDropsItsEmptyBoxesOnReading)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    list.Append(new esCanvas(2000, 1000));
    list.Append(new esCanvas(3000, 1000));
    // The last box holds a line; the middle canvas holds nothing.
    auto* shape = new esShapeLine();
    shape->Insert(new esSegLine(zPoint(0, 0), zPoint(100, 100), nullptr), nullptr, 0);
    list.GetLast()->AddItem(shape, 1);
    ASSERT_EQ(list.GetCount(), 3);
    // Every canvas is stored with the count; the empty box is dropped by the reader.
    const std::vector<BYTE> bytes = ListStored(list, esStyleSheet::kCurrentVersion);
    // The record opens with a 16-bit count, low byte first. It is 3 here: the page's layer and
    // both boxes, the empty one included.
    EXPECT_EQ(bytes[0] | (bytes[1] << 8), 3);
    esCanvasList read;
    // The reading list already has a page layer from Initialize. The count of 2 below shows that
    // the stored layer does not become a second one.
    read.Initialize(&owner);
    ListLoad(read, bytes, esStyleSheet::kCurrentVersion);
    ASSERT_EQ(read.GetCount(), 2) << "the page layer and the box with a shape";
    EXPECT_EQ(read.GetLast()->GetShapeCount(), 1);
    EXPECT_EQ(read.GetActive(1), read.GetFirst());
}

TEST(CanvasListStore, MidVersionTextListsReadNothingAndCountsAreCheckedAgainstTheBytes)
{
    TextPageOwner owner;
    // 1.6.5.9 up to 1.7.2.15: the text page's list stored nothing.
    for (DWORD version : {0x01060509u, 0x01070000u, 0x0107020Fu})
    {
        esCanvasList list;
        list.Initialize(&owner);
        esCanvas* page = list.GetFirst();
        // Two arbitrary bytes are offered. If the reader took them as a count it would raise or
        // add canvases; instead the list keeps its one canvas, the very same object.
        ListLoad(list, {0xAA, 0xBB}, version);
        EXPECT_EQ(list.GetCount(), 1) << std::hex << version;
        EXPECT_EQ(list.GetFirst(), page);
    }
    // An old text list names more canvases than the bytes can hold.
    esCanvasList old;
    old.Initialize(&owner);
    EXPECT_ANY_THROW(ListLoad(old, {0xFF, 0x7F, 0x20, 0x20}, 0x01060400));
    EXPECT_EQ(old.GetCount(), 1);
    // A drawing list likewise.
    CanvasStoreOwner drawing;
    esCanvasList list;
    list.Initialize(&drawing);
    // The count reads as 0x9000, or 36864, again with only two bytes left. The refusal must come
    // before the list is touched, so its own layer is still there afterwards.
    EXPECT_ANY_THROW(ListLoad(list, {0x00, 0x90, 0x20, 0x20}, esStyleSheet::kCurrentVersion));
    EXPECT_EQ(list.GetCount(), 1);
    // A foreign code where a canvas must stand is damage.
    EXPECT_ANY_THROW(ListLoad(old, {0x01, 0x00, 0x21, 0x20}, 0x01060400));
}

TEST(CanvasListStore, ABrokenRecordLeavesEveryCanvasWhollyLinked)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    for (LONG x : {0, 500})
    {
        auto* box = new esCanvas(1000, 1000);
        auto* shape = new esShapeLine();
        shape->Insert(new esSegLine(zPoint(x, 0), zPoint(x + 100, 100), nullptr), nullptr, 0);
        box->AddItem(shape, 1);
        list.Append(box);
    }
    const std::vector<BYTE> bytes = ListStored(list, esStyleSheet::kCurrentVersion);
    // Every cut of the record either reads or raises; the list stays a whole chain either way.
    for (size_t cut = 0; cut < bytes.size(); cut++)
    {
        esCanvasList read;
        read.Initialize(&owner);
        bool threw = false;
        try
        {
            ListLoad(read, std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)cut), esStyleSheet::kCurrentVersion);
        }
        catch (...)
        {
            threw = true;
        }
        EXPECT_TRUE(threw) << "cut at " << cut;
        // Walking the chain from both ends finds a canvas linked in one direction only, because
        // the two counts would then differ.
        int forward = 0, backward = 0;
        for (esCanvas* c = read.GetFirst(); c; c = c->GetNext())
        {
            forward++;
            EXPECT_EQ(c->GetParent(), &read);
        }
        for (esCanvas* c = read.GetLast(); c; c = c->GetPrev()) backward++;
        EXPECT_EQ(forward, backward) << "cut at " << cut;
        // The page's layer must survive each failed read: the first canvas is used here without a
        // null check.
        EXPECT_EQ(read.GetFirst()->GetPrev(), nullptr);
    }
}

TEST(CanvasListStore, AListTooLongForItsCountIsRefusedBeforeWriting)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    // 65535 boxes and the page's layer make 0x10000 canvases, one more than a 16-bit count can
    // hold. Cut to 16 bits, that count would read as 0.
    for (int i = 0; i < 0xFFFF; i++) list.Append(new esCanvas);
    ASSERT_EQ(list.GetCount(), 0x10000);
    esStyleSheet sheet(nullptr);
    zMemory block;
    sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion);
    {
        zArchive ar(&block, 0);
        EXPECT_ANY_THROW(list.Serialize(ar, &sheet, 0));
        // The archive is closed even after the refusal, and before the block's length is checked,
        // so anything it still held would show up there.
        ar.Close();
    }
    sheet.EndSerilize();
    EXPECT_EQ(block.GetLength(), 0) << "nothing written, no wrapped count";
}

TEST(CanvasList, UniqueNamesTakeTheFirstFreeNumber)
{
    std::vector<std::unique_ptr<esRole>> roles;
    StackedList s({{0, 0, 10, 10}, {0, 0, 10, 10}});
    zwstr name(u"B");
    // The string goes in as a prefix and comes back with the number added, so it is set to "B"
    // again before each call. Otherwise the second search would start from "B1".
    s.list.GetUniqueCanvassName(name);
    EXPECT_EQ(std::u16string((const WCHAR*)name), u"B1");
    s.boxes[0]->AttachRole(ListRole(roles, u"B2"));
    s.boxes[1]->AttachRole(ListRole(roles, u"B1"));
    name = u"B";
    s.list.GetUniqueCanvassName(name);
    EXPECT_EQ(std::u16string((const WCHAR*)name), u"B3");
    // Role names are one name whatever their case: "b1" takes "B1".
    s.boxes[1]->AttachRole(ListRole(roles, u"b1"));
    name = u"B";
    // Box 0 still holds "B2" and "b1" now blocks "B1", so 3 is again the first free number.
    s.list.GetUniqueCanvassName(name);
    EXPECT_EQ(std::u16string((const WCHAR*)name), u"B3");
    // The canvases only borrow their roles from the vector, so they let go of them before the test
    // ends.
    for (esCanvas* c : s.boxes) c->AttachRole(nullptr);
}

// The moves act on the active canvas and need an open history, which the CanvasUndo supplies.
// Their argument is the mode: 2 goes all the way, 1 goes one step, and 0 goes past the nearest
// canvas that overlaps. The result is 1 if the canvas moved and 0 if it stayed.
TEST(CanvasList, MovingUpAndDownTheStack)
{
    CanvasUndo u;
    // Three boxes; the first two do not overlap, the third overlaps the first.
    StackedList s({{0, 0, 100, 100}, {500, 500, 600, 600}, {50, 50, 150, 150}});
    esCanvas* page = s.list.GetFirst();
    esCanvas *a = s.boxes[0], *b = s.boxes[1], *c = s.boxes[2];

    s.list.SetActiveCanvas(c);
    EXPECT_EQ(s.list.MoveToTop(1), 0) << "the topmost canvas";
    s.list.SetActiveCanvas(a);
    EXPECT_EQ(s.list.MoveToTop(2), 1);
    EXPECT_EQ(s.Order(), (std::vector<esCanvas*>{page, b, c, a})) << "mode 2: above both others";
    EXPECT_EQ(s.list.MoveToUnder(1), 1);
    EXPECT_EQ(s.Order(), (std::vector<esCanvas*>{page, b, a, c})) << "mode 1: one step";
    EXPECT_EQ(s.list.MoveToUnder(2), 1);
    EXPECT_EQ(s.Order(), (std::vector<esCanvas*>{page, a, b, c})) << "never below the page's layer";
    EXPECT_EQ(s.list.MoveToUnder(2), 0);
    // Mode 0 passes b (apart) and stops after c (overlapping).
    EXPECT_EQ(s.list.MoveToTop(0), 1);
    EXPECT_EQ(s.Order(), (std::vector<esCanvas*>{page, b, c, a}));

    s.list.SetActiveCanvas(page);
    EXPECT_EQ(s.list.MoveToTop(2), 0) << "the page's own layer stays first";
    s.list.SetActiveCanvas(b);
    b->Lock();
    // Two boxes lie above b at this point, so only the lock can be the reason for the 0.
    EXPECT_EQ(s.list.MoveToTop(2), 0) << "locked";
    b->Unlock();
    // The page's layer is not counted, which leaves the three boxes. Passing a canvas leaves that
    // one out as well, so 2 remain for b.
    EXPECT_EQ(s.list.GetCountOnPage(nullptr), 3);
    EXPECT_EQ(s.list.GetCountOnPage(b), 2);
}

// Both moves would be possible by position, as box 0 has a box above it and box 1 has a box below
// it. The refusal therefore comes from the missing history.
TEST(CanvasList, MovingWithoutAnOpenHistoryChangesNothing)
{
    StackedList s({{0, 0, 100, 100}, {500, 500, 600, 600}});
    s.list.SetActiveCanvas(s.boxes[0]);
    EXPECT_EQ(s.list.MoveToTop(2), 0);
    s.list.SetActiveCanvas(s.boxes[1]);
    EXPECT_EQ(s.list.MoveToUnder(2), 0);
    EXPECT_EQ(s.Order(), (std::vector<esCanvas*>{s.list.GetFirst(), s.boxes[0], s.boxes[1]}));
}

TEST(CanvasList, MergingKeepsTheShapesOrderUnderOrOverTheTarget)
{
    CanvasUndo u;
    StackedList s({{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}});
    esCanvas *low = s.boxes[0], *target = s.boxes[1], *high = s.boxes[2];
    std::vector<std::string> log;
    auto* low2 = new Probe(&log, "low2", {0, 0, 5, 5});
    low->AddItem(low2, 1);
    // The shapes' addresses are kept so that the order checks also prove that merging moves the
    // shapes themselves and does not copy them.
    esShapeBase* low1 = low->GetFirstChild();
    esShapeBase* own = target->GetFirstChild();
    esShapeBase* top = high->GetFirstChild();

    // UnionCanvas merges its argument into the canvas that holds the selection, so the target
    // needs the focus first.
    target->SetFocus();
    EXPECT_EQ(s.list.UnionCanvas(low), 1);
    std::vector<esShapeBase*> order;
    for (esShapeBase* sh = target->GetFirstChild(); sh; sh = sh->GetNext()) order.push_back(sh);
    EXPECT_EQ(order, (std::vector<esShapeBase*>{low1, low2, own})) << "from below: under the target's";
    // Four canvases at the start; each merge takes its emptied source out of the list, giving 3
    // and then 2.
    EXPECT_EQ(s.list.GetCount(), 3);
    EXPECT_EQ(s.list.UnionCanvas(high), 1);
    order.clear();
    for (esShapeBase* sh = target->GetFirstChild(); sh; sh = sh->GetNext()) order.push_back(sh);
    EXPECT_EQ(order, (std::vector<esShapeBase*>{low1, low2, own, top})) << "from above: over them";
    EXPECT_EQ(s.list.GetCount(), 2);
    EXPECT_EQ(s.list.UnionCanvas(s.list.GetFirst()), 0) << "the page layer is never merged away";
    EXPECT_EQ(s.list.UnionCanvas(target), 0) << "not into itself";
}

TEST(CanvasList, AttachingABoxGivesItsShapesToThePageLayerOnThePage)
{
    CanvasUndo u;
    StackedList s({{0, 0, 10, 10}});
    esCanvas* box = s.boxes[0];
    box->SetOffset(300, 0);
    esShapeBase* shape = box->GetFirstChild();
    s.list.SetActiveCanvas(box);
    // With a null argument the active canvas is the one attached. Its shapes move into the page's
    // layer and the box leaves the list, which makes the page's layer active and a second call
    // pointless.
    EXPECT_EQ(s.list.AtachCanvas(nullptr), 1);
    EXPECT_EQ(s.list.GetCount(), 1);
    EXPECT_EQ(s.list.GetFirst()->GetFirstChild(), shape);
    EXPECT_EQ(shape->m_nObjKey, 1) << "selected in the page layer";
    EXPECT_EQ(s.list.GetActive(1), s.list.GetFirst());
    EXPECT_EQ(s.list.AtachCanvas(nullptr), 0) << "the page layer cannot attach to itself";
    // Splitting needs a shape being worked in: the attached shape leads until that ends.
    EXPECT_EQ(s.list.GetFirst()->GetActive(), shape);
    // Clearing the selection also takes away the leading shape, and without one there is nothing
    // for DetachCanvas to split off.
    s.list.GetFirst()->CancelAllSelect();
    EXPECT_EQ(s.list.DetachCanvas(nullptr), 0);
}

TEST(CanvasList, RemovingAndDeletingByPage)
{
    CanvasUndo u;
    StackedList s({{0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}});
    s.boxes[0]->SetPage(1);
    s.boxes[1]->SetPage(3);
    s.boxes[2]->SetPage(2);
    s.list.RemoveItem(s.list.GetFirst());
    EXPECT_EQ(s.list.GetCount(), 4) << "the page layer stays";
    // Deletes from the given page onwards: the boxes on pages 3 and 2 go, and the one on page 1
    // stays. The page's layer stays too.
    s.list.DeleteGraps(2, &u.open.undo);
    EXPECT_EQ(s.Order(), (std::vector<esCanvas*>{s.list.GetFirst(), s.boxes[0]}));
    s.list.RemoveItem(s.boxes[0]);
    EXPECT_EQ(s.list.GetCount(), 1);
}

TEST(CanvasListState, AFirstClickMakesABoxActiveAndASecondOneTakesTheSelectionIntoIt)
{
    StackedList s({{0, 0, 10, 10}, {20, 0, 30, 10}});
    esCanvas* page = s.list.GetFirst();
    esCanvasState* st = s.list.GetStae();
    esShapeBase* boxShape = s.boxes[0]->GetFirstChild();
    // The box gets a selected and leading shape beforehand; without it the checks that entering
    // the box clears both would pass for nothing.
    boxShape->m_nObjKey = 1;
    s.boxes[0]->SetActive(boxShape);

    EXPECT_EQ(s.list.SetActiveCanvas(s.boxes[0]), 1);
    EXPECT_EQ(s.list.GetActive(1), s.boxes[0]);
    EXPECT_EQ(s.list.GetActive(0), page) << "the page's layer keeps the selection";
    EXPECT_EQ(st->IsFocused(s.boxes[0]), 0);

    EXPECT_EQ(s.list.SetActiveCanvas(s.boxes[0]), 1);
    EXPECT_EQ(st->IsFocused(s.boxes[0]), 1);
    EXPECT_EQ(boxShape->m_nObjKey, 0) << "entering the box starts with nothing selected";
    EXPECT_EQ(s.boxes[0]->GetActive(), nullptr);
    EXPECT_EQ(s.list.SetActiveCanvas(s.boxes[0]), 0) << "already focused";

    // From inside one box, another box takes both at once.
    EXPECT_EQ(s.list.SetActiveCanvas(s.boxes[1]), 1);
    EXPECT_EQ(st->IsFocused(s.boxes[1]), 1);
}

// The state keeps two canvases, the active one (GetActive) and the one holding the selection
// (GetCanvas), and a canvas is focused only when it is both. Removing a canvas must replace
// whichever of the two names it by the page's layer. The three blocks remove a box that is active
// only, one that is focused, and one that is neither.
TEST(CanvasListState, RemovingACanvasLeavesNoDanglingActiveOrSelectionCanvas)
{
    {
        StackedList s({{0, 0, 10, 10}, {20, 0, 30, 10}});
        // Active only: the selection stays on the page's layer.
        s.list.SetActiveCanvas(s.boxes[0]);
        ASSERT_EQ(s.list.GetStae()->GetActive(), s.boxes[0]);
        s.list.RemoveItem(s.boxes[0]);
        EXPECT_EQ(s.list.GetStae()->GetActive(), s.list.GetFirst());
        EXPECT_EQ(s.list.GetStae()->GetCanvas(), s.list.GetFirst());
    }
    {
        StackedList s({{0, 0, 10, 10}, {20, 0, 30, 10}});
        // Focused: both go back to the page's layer.
        s.boxes[1]->SetFocus();
        ASSERT_TRUE(s.list.IsFocused(s.boxes[1]));
        s.list.RemoveItem(s.boxes[1]);
        EXPECT_TRUE(s.list.IsFocused(s.list.GetFirst()));
        EXPECT_EQ(s.list.GetActive(1), s.list.GetFirst());
    }
    {
        StackedList s({{0, 0, 10, 10}, {20, 0, 30, 10}});
        s.boxes[1]->SetFocus();
        // Another box leaving changes neither.
        s.list.RemoveItem(s.boxes[0]);
        EXPECT_TRUE(s.list.IsFocused(s.boxes[1]));
    }
}

TEST(CanvasListState, AttachingMakesTheLastShapeLeadAndRefreshesTheSummary)
{
    CanvasUndo u;
    StackedList s({{0, 0, 10, 10}});
    esCanvas* page = s.list.GetFirst();
    std::vector<std::string> log;
    auto* own = new Probe(&log, "own", {100, 100, 200, 200});
    page->AddItem(own, 1);
    own->m_nObjKey = 1;
    page->SetActive(own);
    esCanvas* box = s.boxes[0];
    auto* second = new Probe(&log, "second", {0, 20, 10, 30});
    box->AddItem(second, 1);
    esSelState* before = page->State();
    ASSERT_NE(before, nullptr);
    // The summary is filled with one shape before attaching, so an outdated one would show up as a
    // count of 1 further down.
    ASSERT_EQ(before->GetCount(), 1);

    s.list.SetActiveCanvas(box);
    ASSERT_EQ(s.list.AtachCanvas(nullptr), 1);
    EXPECT_EQ(own->m_nObjKey, 0) << "the page's own selection was cancelled";
    EXPECT_EQ(page->GetActive(), second) << "the last shape leads";
    // Attaching marks the list's state as outdated. The page's summary is then fetched again
    // instead of being read through the earlier pointer.
    EXPECT_TRUE(s.list.GetStae()->IsInvalid());
    esSelState* after = page->State();
    ASSERT_NE(after, nullptr);
    // The two shapes are those that came from the box; the page's own shape was deselected and no
    // longer counts.
    EXPECT_EQ(after->GetCount(), 2);
    EXPECT_EQ(page->GetActive(), second);
}

TEST(CanvasListState, MergingGoesIntoTheCanvasHoldingTheSelection)
{
    CanvasUndo u;
    StackedList s({{0, 0, 10, 10}, {20, 0, 30, 10}});
    // Active but not holding the selection: the page's layer would be the target, and it is
    // never merged into.
    s.list.SetActiveCanvas(s.boxes[1]);
    // One call to SetActiveCanvas has made box 1 active but left the selection on the page's
    // layer. The second call below moves the selection too, and the same merge then succeeds.
    EXPECT_EQ(s.list.UnionCanvas(s.boxes[0]), 0);
    EXPECT_EQ(s.list.GetCount(), 3);
    s.list.SetActiveCanvas(s.boxes[1]);
    EXPECT_EQ(s.list.UnionCanvas(s.boxes[0]), 1);
    EXPECT_EQ(s.list.GetCount(), 2);
    EXPECT_EQ(s.boxes[1]->GetShapeCount(), 2);
    // Without any canvas holding the selection there is no target.
    s.list.ReseCanvas(nullptr);
    auto* extra = new esCanvas;
    extra->AddItem(new Probe(&s.log, "x", {0, 0, 1, 1}), 1);
    s.list.Append(extra);
    EXPECT_EQ(s.list.UnionCanvas(extra), 0);
}

// The boxes share the strip from 500 to 1000. A point at 700 therefore lies in both and must give
// the upper one, 200 lies only in the lower one, and 5000 lies in neither. The view mode is set
// again after each Initialize that precedes a test expected to hit.
TEST(CanvasList, HitTestsGoFromTheTopDown)
{
    StackedList s({{0, 0, 1000, 1000}, {500, 0, 1500, 1000}});
    esHitTest test;
    test.Initialize(POINT{700, 500}, 0, 100, 0);
    EXPECT_EQ(s.list.HitTestGraphics(&test), 0) << "without mode bit 1";
    test.SetViewMode(1, 0);
    EXPECT_EQ(s.list.HitTestGraphics(&test), 1);
    EXPECT_EQ(test.GetSelObj(), s.boxes[1]) << "the upper of the two";
    test.Initialize(POINT{200, 500}, 0, 100, 0);
    test.SetViewMode(1, 0);
    EXPECT_EQ(s.list.HitTestGraphics(&test), 1);
    EXPECT_EQ(test.GetSelObj(), s.boxes[0]);
    test.Initialize(POINT{5000, 500}, 0, 100, 0);
    test.SetViewMode(1, 0);
    EXPECT_EQ(s.list.HitTestGraphics(&test), 0);
    // The focused canvas is hit without being recorded again.
    s.boxes[1]->SetFocus();
    // The earlier selection is cleared so that the type of 0 below proves this hit wrote nothing.
    // The point at 1200 lies only in the focused box.
    test.SetSelInfo(0, nullptr, 0);
    test.Initialize(POINT{1200, 500}, 0, 100, 0);
    test.SetViewMode(1, 0);
    EXPECT_EQ(s.list.HitTestGraphics(&test), 1);
    EXPECT_EQ(test.GetSelType(), 0);

    // Frame mode: the frames of the other boxes; none hit is answered as "no canvas".
    test.Initialize(POINT{200, -1000}, 0, 100, 0);
    test.SetViewMode(0x20 | 32, 0);
    // The point lies 1000 units above the shapes and still hits, so frame mode does not go by the
    // shapes' own rectangles.
    EXPECT_EQ(s.list.HitTestGraphics(&test), 1);
    EXPECT_EQ(test.GetSelObj(), s.boxes[0]);
    EXPECT_EQ(test.GetSelType(), 30);
    test.Initialize(POINT{9000, 9000}, 0, 100, 0);
    test.SetViewMode(0x20 | 32, 0);
    // A miss also returns 1 here. Only the type of 2 with a null object tells it apart from a
    // frame that was hit, which gives 30 and the box.
    EXPECT_EQ(s.list.HitTestCanvasBoxes(&test), 1);
    EXPECT_EQ(test.GetSelType(), 2);
    EXPECT_EQ(test.GetSelObj(), nullptr);
}

// A snapshot entry is in one of three states, each a single bit: 1 unchanged, 2 selected and
// moving, 4 moving but not selected. SetFlags returns the index of the shape it marks, or -1 for
// null or a shape already marked. The draw mask is a sum of these bits, so 3 draws a and b, and 6
// draws b and d.
TEST(ShapeList, TheSnapshotMarksEachShapeOnce)
{
    std::vector<std::string> log;
    esCanvas empty;
    esShapeList* list = empty.GetShapeList();
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_FALSE(list->is_for_me(&empty));

    esCanvas c;
    auto* a = new Probe(&log, "a", {0, 0, 10, 10});
    auto* b = new Probe(&log, "b", {0, 0, 10, 10});
    auto* d = new Probe(&log, "d", {0, 0, 10, 10});
    c.AddItem(a, 1);
    c.AddItem(b, 1);
    c.AddItem(d, 1);
    // Only b is selected, so marking b and d as moving gives them different states.
    b->m_nObjKey = 1;
    esShapeList snapshot;
    EXPECT_EQ(snapshot.Reset(&c), 3);
    EXPECT_TRUE(snapshot.is_for_me(&c));
    EXPECT_EQ(snapshot.SetFlags(b, 1), 1);
    EXPECT_EQ(snapshot.GetState(1), 2) << "selected and moving";
    EXPECT_EQ(snapshot.SetFlags(d, 1), 2);
    EXPECT_EQ(snapshot.GetState(2), 4) << "moving, not selected";
    EXPECT_EQ(snapshot.SetFlags(b, 1), -1) << "already marked";
    EXPECT_EQ(snapshot.SetFlags(nullptr, 1), -1);
    EXPECT_EQ(snapshot.GetState(0), 1);

    // The background pass draws the unchanged and the selected moving shapes; the frames draw
    // the moving ones.
    Gdiplus::Bitmap bitmap(50, 50, Gdiplus::PixelFormat32bppARGB);
    eg_graphics::egGraphics graphics(&bitmap, 1, 1);
    esPageRender render(&graphics, nullptr, 1, 1);
    graphics.BeginDraw();
    snapshot.Draw(&render);
    EXPECT_TRUE(log.empty()) << "mask 0 draws nothing";
    // Mask 6 is tried before mask 3 on purpose: the same call draws b and d later, once the
    // background pass has been made.
    snapshot.SetDrawMask(6);
    snapshot.Draw(&render);
    EXPECT_TRUE(log.empty()) << "no frame before the background pass";
    snapshot.SetDrawMask(3);
    snapshot.Draw(&render);
    ASSERT_EQ(log.size(), 2u);
    // Only the start of each entry is compared, which fixes which shape was drawn and in what
    // order.
    EXPECT_EQ(log[0].substr(0, 6), "draw a");
    EXPECT_EQ(log[1].substr(0, 6), "draw b");
    log.clear();
    snapshot.SetDrawMask(6);
    snapshot.Draw(&render);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].substr(0, 6), "draw b");
    EXPECT_EQ(log[1].substr(0, 6), "draw d");
    graphics.EndDraw();

    snapshot.Clear();
    EXPECT_EQ(snapshot.GetCount(), 0);
    EXPECT_FALSE(snapshot.is_for_me(&c));
    // Asking the canvas for its list fills the static m_shape_list, which is separate from the
    // local snapshot cleared above.
    EXPECT_EQ(c.GetShapeList()->GetCount(), 3) << "the shared snapshot";
    EXPECT_TRUE(esCanvas::m_shape_list.is_for_me(&c));
    // The static list outlives this test while the canvas and its shapes do not, so it is emptied
    // before they are destroyed.
    esCanvas::m_shape_list.Clear();
}
