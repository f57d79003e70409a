// A canvas's clipboard block (what it holds, pasted once or twice, placed through a matrix with
// undo), blocks that are cut short or forged, and deleting the selection or the control shapes.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/core/esundo.h"
#include "document/segments/essegline.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "document/testing/drawfigures_fixture.h"
#include "document/testing/esstore_fixture.h"

namespace
{
// A control shape with a single control point. The pointer is handed on to AddItem by the callers.
esShapeControl* ControlShape(zPoint at)
{
    auto* shape = new esShapeControl();
    shape->Insert(new esCtrlPoint(at), nullptr, 0);
    return shape;
}

// The bytes of a global block (its whole size).
std::vector<BYTE> BlockBytes(void* block)
{
    // The size is that of the global block, not one read from its contents. The bytes are copied
    // out while the block is locked, so the result stays valid after the unlock and after the
    // block is freed.
    const SIZE_T size = GlobalSize(block);
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
    std::vector<BYTE> out(p, p + size);
    GlobalUnlock(block);
    return out;
}

// A new global block holding the bytes; freed by the holder.
struct Block
{
    // The bytes go into shared memory whose handle is then detached, so the handle outlives the
    // local object and this holder has to free it. The vector may be a temporary, as it is in the
    // loop over the cuts.
    explicit Block(const std::vector<BYTE>& bytes)
    {
        zSharedMemory memory((void*)bytes.data(), (unsigned)bytes.size());
        handle = memory.Detach();
    }
    // Takes over an existing handle, such as the one GetCurrentData returns; the caller must not
    // free it again.
    explicit Block(void* h) : handle(h) {}
    ~Block()
    {
        if (handle) GlobalFree(handle);
    }
    // A copy would free the same handle a second time.
    Z_NO_COPY(Block);
    void* handle = nullptr;
};

// A drawing page with its page layer and a floating box.
struct ClipPage
{
    // The owner is declared before the list that is initialized with it, so it is destroyed after
    // the list. The box belongs to the list once appended: a test that deletes it must not use the
    // pointer afterwards.
    CanvasStoreOwner owner;
    esCanvasList list;
    esCanvas* box;
    ClipPage()
    {
        list.Initialize(&owner);
        box = new esCanvas(4000, 3000);
        list.Append(box);
    }
    esCanvas* Layer() { return list.GetFirst(); }
};
} // namespace

TEST(CanvasClipboard, TheBlockStartsWithTheTagAndTheVersionAndHoldsTheUnselectedShapesOfAnUnfocusedCanvas)
{
    esStyleSheet sheet(nullptr);
    esCanvas empty;
    EXPECT_EQ(empty.GetCurrentData(&sheet), nullptr) << "no shapes, no block";

    esCanvas canvas;
    canvas.AddItem(shapetest::RectLine(RECT{0, 0, 100, 100}), 1);
    canvas.AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(50, 80)), 1);
    canvas.AddItem(shapetest::RectLine(RECT{10, 10, 30, 30}), 1);
    // Marks the second of three shapes. The canvas is in no list and so has no focus, which makes
    // the mark exclude a shape instead of choosing it: the first and the third go into the block.
    canvas.GetFirstChild()->GetNext()->m_nObjKey = 1;
    Block block(canvas.GetCurrentData(&sheet));
    ASSERT_NE(block.handle, nullptr);
    const std::vector<BYTE> bytes = BlockBytes(block.handle);
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 5), (std::vector<BYTE>{0x04, 0x37, 0x08, 0x00, 0x02}));

    // Not focused (in no list): the shapes whose mark is clear.
    esStyleSheet target(nullptr);
    esCanvas into;
    into.AppendGraphics(block.handle, &target);
    EXPECT_EQ(into.GetShapeCount(), 2);
    EXPECT_EQ(ShapeCodes(into), (std::vector<WORD>{ShapeCodes(canvas)[0], ShapeCodes(canvas)[2]}));
    EXPECT_EQ(BlockBytes(block.handle), bytes) << "the block stays the caller's, unchanged";

    // A sheet already in a pass gives a block of the tag alone.
    esStyleSheet busy(nullptr);
    // Opens a pass on the sheet by hand, so that GetCurrentData meets a sheet that is already
    // busy. The pass is ended right after the call.
    ASSERT_EQ(busy.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    Block tagOnly(canvas.GetCurrentData(&busy));
    busy.EndSerilize();
    const std::vector<BYTE> tag = BlockBytes(tagOnly.handle);
    ASSERT_GE(tag.size(), 1u);
    EXPECT_EQ(tag[0], 0x04);
    esCanvas none;
    // A block with nothing after its tag is accepted quietly and adds no shape.
    none.AppendGraphics(tagOnly.handle, &target);
    EXPECT_EQ(none.GetShapeCount(), 0);
}

TEST(CanvasClipboard, AFocusedCanvasCopiesItsSelectionAndPastingTwiceGivesTwoIndependentCopies)
{
    ClipPage page;
    esCanvas* layer = page.Layer();
    auto* a = shapetest::RectLine(RECT{0, 0, 100, 100});
    auto* b = shapetest::StraightLine(zPoint(0, 0), zPoint(50, 80));
    layer->AddItem(a, 1);
    layer->AddItem(b, 1);
    layer->AddItem(shapetest::RectLine(RECT{500, 500, 600, 600}), 1);
    // Mode 3 selects the first shape and mode 2 adds the second to it. The third shape stays
    // unselected and must not turn up in the block.
    layer->SetSelObj(a, 3);
    layer->SetSelObj(b, 2);
    ASSERT_TRUE(layer->IsFocused());
    esStyleSheet sheet(nullptr);
    Block block(layer->GetCurrentData(&sheet));
    ASSERT_NE(block.handle, nullptr);

    esStyleSheet target(nullptr);
    esCanvas into;
    // The same handle is pasted twice, which works because AppendGraphics neither frees nor
    // changes it. The shapes arrive in the order a, b, a, b, so got[0] and got[2] are the two
    // copies of a.
    into.AppendGraphics(block.handle, &target);
    into.AppendGraphics(block.handle, &target);
    ASSERT_EQ(into.GetShapeCount(), 4);
    std::vector<esShapeBase*> got;
    for (esShapeBase* s = into.GetFirstChild(); s; s = s->GetNext()) got.push_back(s);
    EXPECT_EQ(ShapeCodes(into), (std::vector<WORD>{a->GetShapeType(), b->GetShapeType(), a->GetShapeType(), b->GetShapeType()}));
    // The copies must not share a segment, or moving one would move the other.
    EXPECT_NE(got[0]->GetSeg(), got[2]->GetSeg());
    EXPECT_TRUE(got[0]->IsEqual(a, nullptr));
    EXPECT_TRUE(got[1]->IsEqual(got[3], nullptr));
    // Moving one copy leaves the other.
    Gdiplus::Matrix move(1, 0, 0, 1, 1000, 0);
    // Shifts the second copy by 1000 to the right; the first still has to equal the source.
    got[2]->AppendMatrix(&move, nullptr);
    EXPECT_TRUE(got[0]->IsEqual(a, nullptr));
    EXPECT_FALSE(got[2]->IsEqual(a, nullptr));
    // The second paste leaves only its own shapes selected.
    EXPECT_EQ(got[0]->m_nObjKey, 0);
    EXPECT_EQ(got[2]->m_nObjKey, 1);
    EXPECT_EQ(got[3]->m_nObjKey, 1);
}

TEST(CanvasClipboard, EveryCutAndForgedBlockAddsNothing)
{
    esCanvas canvas;
    canvas.AddItem(shapetest::RectLine(RECT{0, 0, 100, 100}), 1);
    canvas.AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(50, 80)), 1);
    esStyleSheet sheet(nullptr);
    Block whole(canvas.GetCurrentData(&sheet));
    std::vector<BYTE> bytes = BlockBytes(whole.handle);
    // The block is exactly as long as its data: every shorter cut is damaged.
    const size_t end = bytes.size();
    {
        esCanvas probe;
        esStyleSheet t(nullptr);
        probe.AppendGraphics(whole.handle, &t);
        // Without this check the zeros below would prove little, as a block that can never be read
        // also adds nothing.
        ASSERT_EQ(probe.GetShapeCount(), 2) << "the whole block pastes everything";
    }
    // Every length from 0 to one byte short of the whole is tried, with a new sheet and canvas
    // each time, so that one failed paste can't influence the next.
    for (size_t cut = 0; cut < end; cut++)
    {
        esStyleSheet t(nullptr);
        esCanvas into;
        Block b(std::vector<BYTE>(bytes.begin(), bytes.begin() + (long)cut));
        into.AppendGraphics(b.handle, &t);
        EXPECT_EQ(into.GetShapeCount(), 0) << "cut at " << cut;
    }

    struct Forged
    {
        const char* what;
        size_t at;
        std::vector<BYTE> with;
    };
    const Forged forged[] = {
        {"another tag", 0, {5}},
        {"a newer revision", 1, {0xFF}},
    };
    for (const Forged& f : forged)
    {
        std::vector<BYTE> b = bytes;
        // One byte of an otherwise whole block is replaced, so a refusal can only be due to that
        // byte.
        for (size_t i = 0; i < f.with.size(); i++) b[f.at + i] = f.with[i];
        esStyleSheet t(nullptr);
        esCanvas into;
        Block block(b);
        into.AppendGraphics(block.handle, &t);
        EXPECT_EQ(into.GetShapeCount(), 0) << f.what;
    }
    // No block or no sheet: nothing.
    esStyleSheet t(nullptr);
    esCanvas into;
    into.AppendGraphics(nullptr, &t);
    into.AppendGraphics(whole.handle, nullptr);
    EXPECT_EQ(into.GetShapeCount(), 0);
}

// OnPast is called here on an archive that holds just the shape part, without the tag and the
// version, so the damage meets the reading of the shapes directly. All records have to be read
// before the first shape joins, otherwise a good one before the damage would stay behind.
TEST(CanvasClipboard, ADamagedShapePartRaisesBeforeAnyShapeJoins)
{
    esCanvas canvas;
    canvas.AddItem(shapetest::RectLine(RECT{0, 0, 100, 100}), 1);
    esStyleSheet sheet(nullptr);
    struct Case
    {
        const char* what;
        std::vector<BYTE> shapes;
    };
    // Only the shape part: count, then records.
    std::vector<BYTE> one;
    {
        zMemory block;
        zArchive ar(&block, 0);
        ar.WriteDWord(1);
        canvas.GetFirstChild()->Serialize(ar, nullptr, 2);
        ar.Close();
        one.assign(block.GetData(), block.GetData() + block.GetLength());
    }
    std::vector<BYTE> twoOfOne = one;
    // The count is stored with its low byte first, so setting byte 0 turns the count 1 into 2
    // while a single record follows.
    twoOfOne[0] = 2;
    std::vector<BYTE> unknown = one;
    // Here too the count says 2, but the good record is followed by two bytes that name no shape.
    unknown[0] = 2;
    unknown.push_back(0x34);
    unknown.push_back(0x12);
    const Case cases[] = {
        {"a huge count", {0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x31}},
        {"one shape too many", twoOfOne},
        {"an unknown code after a good shape", unknown},
        {"a canvas in a shape's place", {1, 0, 0, 0, 0x20, 0x20}},
    };
    for (const Case& c : cases)
    {
        esCanvas into;
        // The canvas already has a shape, so a count of 1 shows both that nothing was added and
        // that nothing was lost.
        into.AddItem(shapetest::RectLine(RECT{0, 0, 1, 1}), 1);
        zMemory block;
        block.CopyFrom(c.shapes.data(), (unsigned)c.shapes.size());
        zArchive ar(&block, 1);
        EXPECT_EQ(estest::Raised([&] { into.OnPast(ar, nullptr, nullptr, nullptr, 0); }), 0) << c.what;
        EXPECT_EQ(into.GetShapeCount(), 1) << c.what;
    }
    // The good record alone reads.
    esCanvas into;
    // The undamaged record read the same way: it joins and comes out selected, so the cases above
    // fail through their damage alone.
    zMemory block;
    block.CopyFrom(one.data(), (unsigned)one.size());
    zArchive ar(&block, 1);
    into.OnPast(ar, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(into.GetShapeCount(), 1);
    EXPECT_EQ(into.GetFirstChild()->m_nObjKey, 1);
}

TEST(CanvasClipboard, PlacedCopiesMoveThroughTheMatrixAndUndoBackToTheStoredBytes)
{
    ClipPage page;
    esCanvas* layer = page.Layer();
    auto* a = shapetest::RectLine(RECT{0, 0, 100, 100});
    layer->AddItem(a, 1);
    esStyleSheet sheet(nullptr);
    Block block(layer->GetCurrentData(&sheet));

    CanvasUndo u;
    // The numbers are part of the stored bytes, and recording for undo would give them out. Asking
    // for them before the bytes are taken keeps the comparison after the undo from failing over a
    // new number.
    page.box->GetID(0);
    page.box->AddItem(shapetest::StraightLine(zPoint(1, 1), zPoint(2, 2)), 1);
    page.box->GetFirstChild()->GetID(0);
    const std::vector<BYTE> start = Stored(*page.box);
    Gdiplus::Matrix move(1, 0, 0, 1, 300, 200);
    esStyleSheet target(nullptr);
    // The matrix moves the copy by 300,200, so the square that began at 0,0 begins at 300,200.
    page.box->OnPast(block.handle, &move, &target);
    ASSERT_EQ(page.box->GetShapeCount(), 2);
    esShapeBase* copy = page.box->GetFirstChild()->GetNext();
    const zRect r = copy->GetSolidRect(1);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(copy->m_nObjKey, 1);
    esUnRecoder* set = u.open.undo.GetCurRec();
    // The move has no record of its own, and neither has the line added by AddItem while the
    // history was open.
    ASSERT_EQ(set->GetCount(), 1) << "the addition alone is recorded";
    EXPECT_EQ(set->GetFirst()->GetType(), ES_UN_ADD);

    // Undone: the box as it was.
    std::unique_ptr<esUnBase> redo(set->GetFirst()->Undo(&u.open.undo));
    EXPECT_EQ(page.box->GetShapeCount(), 1);
    EXPECT_EQ(Stored(*page.box), start);

    // Outside an open history nothing is placed.
    esObject::SetActiveUndo(nullptr);
    esCanvas loose;
    loose.OnPast(block.handle, &move, &target);
    EXPECT_EQ(loose.GetShapeCount(), 0);
    esObject::SetActiveUndo(&u.open.undo);
}

TEST(CanvasDeletion, DeletingEverythingDeletesADeletableCanvasAndEmptiesTheOthers)
{
    {
        ClipPage page;
        page.box->AddItem(shapetest::RectLine(RECT{0, 0, 100, 100}), 1);
        page.box->AddItem(shapetest::RectLine(RECT{0, 0, 50, 50}), 1);
        page.list.SetActiveCanvas(page.box);
        page.list.SetActiveCanvas(page.box);
        // A null shape with mode 0 selects all shapes, and one of them becomes the active one.
        page.box->SetSelObj(nullptr, 0);
        ASSERT_NE(page.box->GetActive(), nullptr);
        ASSERT_EQ(page.list.GetCount(), 2);
        // The answer 2 means that the canvas itself went. From here page.box points to a deleted
        // object, so only the list is looked at.
        EXPECT_EQ(page.box->DeleteSel(), 2u);
        EXPECT_EQ(page.list.GetCount(), 1) << "the box is gone";
    }
    {
        ClipPage page;
        esCanvas* layer = page.Layer();
        layer->AddItem(shapetest::RectLine(RECT{0, 0, 100, 100}), 1);
        layer->AddItem(shapetest::RectLine(RECT{0, 0, 50, 50}), 1);
        layer->SetSelObj(nullptr, 0);
        // The page's own layer can't be deleted: the answer is 1, its shapes go and the list keeps
        // both canvases.
        EXPECT_EQ(layer->DeleteSel(), 1u);
        EXPECT_EQ(layer->GetShapeCount(), 0);
        EXPECT_EQ(page.list.GetCount(), 2);
    }
    {
        // No lead on the page's own layer: every shape goes.
        ClipPage page;
        esCanvas* layer = page.Layer();
        layer->AddItem(shapetest::RectLine(RECT{0, 0, 100, 100}), 1);
        layer->AddItem(shapetest::RectLine(RECT{0, 0, 50, 50}), 1);
        // Nothing is selected here, and DeleteSel then takes all the shapes, not none.
        ASSERT_EQ(layer->GetActive(), nullptr);
        EXPECT_EQ(layer->DeleteSel(), 1u);
        EXPECT_EQ(layer->GetShapeCount(), 0);
    }
}

TEST(CanvasDeletion, DeletingPartOfTheSelectionIsUndoneToTheStoredBytes)
{
    ClipPage page;
    esCanvas* layer = page.Layer();
    auto* keep = shapetest::RectLine(RECT{0, 0, 100, 100});
    auto* gone = shapetest::StraightLine(zPoint(0, 0), zPoint(300, 100));
    layer->AddItem(keep, 1);
    layer->AddItem(gone, 1);
    CanvasUndo u;
    // The layer and both shapes are numbered before the bytes are taken, so the undone state can
    // match them exactly.
    layer->GetID(0);
    keep->GetID(0);
    gone->GetID(0);
    const std::vector<BYTE> start = Stored(*layer);
    layer->SetSelObj(gone, 3);
    EXPECT_EQ(layer->DeleteSel(), 1u);
    ASSERT_EQ(layer->GetShapeCount(), 1);
    EXPECT_EQ(layer->GetFirstChild(), keep);
    // Undoing the first record must bring the line back to its old place behind the square, since
    // the order of the shapes is part of the bytes.
    std::unique_ptr<esUnBase> redo(u.open.undo.GetCurRec()->GetFirst()->Undo(&u.open.undo));
    EXPECT_EQ(layer->GetShapeCount(), 2);
    EXPECT_EQ(Stored(*layer), start);
}

TEST(CanvasDeletion, ControlShapesGoAndTheCanvasWhenOnlyControlsWereThere)
{
    {
        ClipPage page;
        page.box->AddItem(ControlShape(zPoint(0, 0)), 1);
        page.box->AddItem(ControlShape(zPoint(10, 0)), 1);
        // Everything in the box is selected and everything is a control shape, so nothing would
        // remain and the box leaves the list with them.
        page.box->SetSelObj(nullptr, 0);
        EXPECT_EQ(page.box->DeleteControlPoints(), 1);
        EXPECT_EQ(page.list.GetCount(), 1);
    }
    ClipPage page;
    esCanvas* layer = page.Layer();
    auto* rect = shapetest::RectLine(RECT{0, 0, 100, 100});
    auto* ctrl = ControlShape(zPoint(5, 5));
    layer->AddItem(rect, 1);
    layer->AddItem(ctrl, 1);
    layer->AddItem(ControlShape(zPoint(50, 5)), 1);
    // The square and one control shape are selected, the other control shape is not. Of these
    // three only the selected control shape may go.
    layer->SetSelObj(rect, 3);
    layer->SetSelObj(ctrl, 2);
    EXPECT_EQ(layer->DeleteControlPoints(), 1);
    EXPECT_EQ(layer->GetShapeCount(), 2) << "the unselected control stays";
    EXPECT_EQ(layer->GetFirstChild(), rect);
    EXPECT_EQ(layer->GetActive(), rect) << "the last selected shape that stayed leads";
    // A control shape is still there but not selected, so the second call finds nothing to delete
    // and answers 0.
    EXPECT_EQ(layer->DeleteControlPoints(), 0);
}
