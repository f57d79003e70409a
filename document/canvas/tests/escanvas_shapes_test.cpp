// Canvases holding shapes: the stored record with its shapes in order, what a damaged record is
// refused for, copies and comparison, and how a canvas is made from a model, keeps its 3-D space
// and leaves its list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/segments/essegline.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// What the base library's memory exception throws.
const int kMemoryException = 0;


// The object decides how its record opens: a canvas saved this way starts with its type code,
// which is why LoadCanvas reads that word before it calls Serialize.
std::vector<BYTE> Save(esObject& obj, esStyleSheet* sheet = nullptr)
{
    return estest::StoreBytes(obj, sheet);
}

// The list is written while the sheet is between BeginSerilize and EndSerilize, so the bytes must
// be taken before the second call. A failed begin is only recorded: EXPECT lets the function go on
// to its return value, whereas ASSERT needs a function that returns void.
std::vector<BYTE> SaveList(esCanvasList& list)
{
    esStyleSheet sheet(nullptr);
    EXPECT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    std::vector<BYTE> bytes = Save(list, &sheet);
    sheet.EndSerilize();
    return bytes;
}

// Reads a canvas record (its type code first) into canvas; the memory exception's value, or -1
// when it read.
int LoadCanvas(esCanvas& canvas, const std::vector<BYTE>& bytes, esStyleSheet* sheet = nullptr)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    try
    {
        zArchive ar(&block, 1);
        // A wrong type code gives -2, so it cannot be taken for a clean read (-1) or for the
        // memory exception (0). The word has to be consumed here because canvas.Serialize starts
        // reading at the role index.
        if (ar.ReadWord() != 0x2020) return -2;
        canvas.Serialize(ar, sheet, 0);
        return -1;
    }
    catch (int e)
    {
        // Only an int is caught. Any other exception type leaves the function and fails the test
        // that called it.
        return e;
    }
}

} // namespace

// Saves a list of two canvases, reads it into a second list under another sheet, then compares the
// two. The page's shapes end up as the small rectangle, the large rectangle and the line, because
// the last AddItem passes 0 and the others pass 1.
TEST(CanvasShapes, ShapesSurviveASaveAndReopenInTheirOrder)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    esCanvas* page = list.GetFirst();
    page->AddItem(shapetest::RectLine(RECT{100, 100, 900, 700}), 1);
    page->AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(500, 300)), 1);
    // A shape put in front goes first.
    page->AddItem(shapetest::RectLine(RECT{-50, -50, 50, 50}), 0);
    // The list takes the box over, so nothing here deletes it.
    auto* box = new esCanvas(4000, 3000);
    box->AddItem(shapetest::StraightLine(zPoint(10, 10), zPoint(20, 40)), 1);
    list.Append(box);

    const std::vector<BYTE> bytes = SaveList(list);
    CanvasStoreSheet s(esStyleSheet::kCurrentVersion);
    esCanvasList back;
    back.Initialize(&owner);
    {
        zMemory block;
        block.CopyFrom(bytes.data(), (unsigned)bytes.size());
        zArchive ar(&block, 1);
        back.Serialize(ar, &s.sheet, 0);
        // The reader must stop exactly at the end of the block. A field read too short or too long
        // would show here even if the shapes happened to match.
        EXPECT_EQ(ar.GetPosition(), block.GetLength());
    }
    // A box with shapes is kept, unlike an empty one.
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(ShapeCodes(*back.GetFirst()), ShapeCodes(*page));
    ASSERT_EQ(back.GetFirst()->GetShapeCount(), 3);
    // Shapes read from a file must point at the canvas that was read, not only be linked into its
    // list.
    EXPECT_EQ(back.GetFirst()->GetFirstChild()->GetParent(), back.GetFirst());
    EXPECT_EQ(back.GetLast()->GetShapeCount(), 1);
    EXPECT_TRUE(back.IsEqual(&list, nullptr));
    EXPECT_TRUE(back.GetFirst()->IsEqual(page, nullptr));

    // Another order or another count is another canvas.
    esCanvas reordered;
    // This one has the page's three shapes with the first two swapped, so only the order can make
    // it differ.
    reordered.AddItem(shapetest::RectLine(RECT{100, 100, 900, 700}), 1);
    reordered.AddItem(shapetest::RectLine(RECT{-50, -50, 50, 50}), 1);
    reordered.AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(500, 300)), 1);
    esCanvas same;
    same.AddItem(shapetest::RectLine(RECT{-50, -50, 50, 50}), 1);
    same.AddItem(shapetest::RectLine(RECT{100, 100, 900, 700}), 1);
    same.AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(500, 300)), 1);
    esCanvas shorter;
    shorter.AddItem(shapetest::RectLine(RECT{-50, -50, 50, 50}), 1);
    shorter.AddItem(shapetest::RectLine(RECT{100, 100, 900, 700}), 1);
    EXPECT_TRUE(same.IsEqual(page, nullptr));
    EXPECT_FALSE(reordered.IsEqual(page, nullptr));
    EXPECT_FALSE(shorter.IsEqual(page, nullptr));
    // Both directions are checked, since a walk that ended with the shorter canvas's shapes would
    // find two equal shapes and miss the third.
    EXPECT_FALSE(page->IsEqual(&shorter, nullptr));
}

// Pins the byte offsets of the record: type code at 0, role at 2, guide lines at 4 to 19, flags at
// 20, background at 24, shape count at 28 and the first shape at 32. Other tests here patch bytes
// at the same offsets, so a change of layout must be carried through to them.
TEST(CanvasShapes, ACanvasRecordWithShapesReadsBackAsTheSameCanvas)
{
    esCanvas canvas(5000, 3000);
    canvas.AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(1000, 0)), 1);
    canvas.AddItem(shapetest::RectLine(RECT{0, 0, 2000, 1000}), 1);
    const std::vector<BYTE> bytes = Save(canvas);
    // Type code, no role, then the guide lines (16 bytes), flags, background and the count.
    ASSERT_GT(bytes.size(), 32u);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), (std::vector<BYTE>{0x20, 0x20, 0xFF, 0xFF}));
    // The count is a 32-bit value stored low byte first, so two shapes show as a 2 in its first
    // byte.
    EXPECT_EQ(bytes[28], 2);
    EXPECT_EQ(bytes[32], 0x09) << "the first shape's type code follows the count";
    EXPECT_EQ(bytes[33], 0x31);

    esCanvas back;
    // The target starts with margins of 400 and no frame flag, so the later checks pass only if
    // reading replaces the layout that was there.
    back.SetAsDefaultEmbeddedStyle();
    ASSERT_EQ(LoadCanvas(back, bytes), -1);
    EXPECT_TRUE(back.IsEqual(&canvas, nullptr));
    EXPECT_EQ(ShapeCodes(back), ShapeCodes(canvas));
    EXPECT_TRUE(back.GetMargins() == zRect(0, 0, 5000, 3000));
    // Storing it again gives the same bytes.
    EXPECT_EQ(Save(back), bytes);

    // Another background still compares equal.
    std::vector<BYTE> coloured = bytes;
    // Byte 24 is the low byte of the background. The other three are zero in this canvas, so the
    // value reads back as 0x0000007F.
    coloured[24] = 0x7F;
    esCanvas tinted;
    ASSERT_EQ(LoadCanvas(tinted, coloured), -1);
    EXPECT_EQ(tinted.GetBackground(), 0x7Fu);
    EXPECT_TRUE(tinted.IsEqual(&canvas, nullptr));
    EXPECT_TRUE(canvas.IsEqual(&tinted, nullptr));
}

TEST(CanvasShapes, DamagedShapeRecordsAreRefusedAndLeaveNothingBehind)
{
    // The source canvas lives only inside the lambda. What remains is one intact record, which the
    // helpers below copy before they damage it.
    const std::vector<BYTE> good = [] {
        esCanvas canvas(100, 100);
        canvas.AddItem(shapetest::RectLine(RECT{0, 0, 10, 10}), 1);
        canvas.AddItem(shapetest::RectLine(RECT{0, 0, 20, 20}), 1);
        return Save(canvas);
    }();
    // 2 bytes of type code, 2 of role, 16 of guide lines, 4 of flags and 4 of background come to
    // 28.
    const size_t countAt = 28;
    auto withCount = [&](DWORD count) {
        std::vector<BYTE> b = good;
        // Writes the count low byte first, so 3 becomes 03 00 00 00. With two shapes stored, the
        // reader then looks for a third type code in the outline bytes that follow the second
        // shape.
        for (size_t i = 0; i < 4; i++) b.at(countAt + i) = (BYTE)(count >> (8 * i));
        return b;
    };
    auto withFirstCode = [&](WORD code) {
        std::vector<BYTE> b = good;
        // The first shape's code follows the four count bytes, at 32 and 33; 0x1234 is stored as
        // 34 12.
        b.at(countAt + 4) = (BYTE)code;
        b.at(countAt + 5) = (BYTE)(code >> 8);
        return b;
    };
    std::vector<BYTE> cut = good;
    cut.resize(good.size() - 12);
    // Each damaged record raises the memory exception; the shapes read before the damage belong
    // to the canvas, so destroying it frees them (the sanitizer build checks that nothing leaks).
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"a count no bytes could hold", withCount(0xFFFFFFFF)},
        {"a count one beyond the shapes stored", withCount(3)},
        {"an unknown shape code", withFirstCode(0x1234)},
        {"a canvas code where a shape belongs", withFirstCode(0x2020)},
        {"a record that breaks off inside its second shape", cut},
    };
    for (const Case& c : cases)
    {
        // Each case gets its own canvas, because a refused load may leave shapes in it that would
        // carry over into the next case.
        auto canvas = std::make_unique<esCanvas>();
        EXPECT_EQ(LoadCanvas(*canvas, c.bytes), kMemoryException) << c.what;
    }

    // Inside a list the half-read canvas belongs to the list, which destroys it whole.
    CanvasStoreOwner owner;
    esCanvasList source;
    source.Initialize(&owner);
    source.GetFirst()->AddItem(shapetest::RectLine(RECT{0, 0, 10, 10}), 1);
    source.GetFirst()->AddItem(shapetest::StraightLine(zPoint(0, 0), zPoint(9, 9)), 1);
    std::vector<BYTE> listBytes = SaveList(source);
    listBytes.resize(listBytes.size() - 10);
    CanvasStoreSheet s(esStyleSheet::kCurrentVersion);
    auto list = std::make_unique<esCanvasList>();
    list->Initialize(&owner);
    zMemory block;
    block.CopyFrom(listBytes.data(), (unsigned)listBytes.size());
    bool threw = false;
    try
    {
        zArchive ar(&block, 1);
        // LoadCanvas does not fit here: this list's record opens with the number of canvases, not
        // with a canvas's type code.
        list->Serialize(ar, &s.sheet, 0);
    }
    catch (int)
    {
        threw = true;
    }
    EXPECT_TRUE(threw);
    // The half-read list is destroyed while its owner and the sheet it was read under still exist.
    list.reset();
}

// Builds a canvas record by hand whose flags, 0x2000, select an outline made of points. In that
// form a 16-bit point count and the points stand where the margins would be.
TEST(CanvasShapes, ACustomOutlineCountIsCheckedAgainstTheBytesLeft)
{
    std::vector<BYTE> bytes;
    {
        zMemory block;
        zArchive ar(&block, 0);
        ar.WriteWord(0x2020);
        ar.WriteWord(0xFFFF);
        // A guide line object without lines fills the 16 bytes the record needs here: the option
        // word, two floats and two zero counts.
        esRefLine(nullptr).Serialize(ar, nullptr, 0);
        ar.WriteDWord(0x2000);
        ar.WriteDWord(0);
        ar.WriteDWord(0);
        ar.WriteWord(2);
        ar << POINT{-10, -10} << POINT{10, 10};
        // A zero flag byte stands for the identity transform, so no matrix values follow.
        ar.WriteByte(0);
        ar.Close();
        bytes.assign(block.GetData(), block.GetData() + block.GetLength());
    }
    esCanvas read;
    ASSERT_EQ(LoadCanvas(read, bytes), -1);
    ASSERT_EQ(read.GetCustomBorderPts().size(), 2u);
    EXPECT_EQ(read.GetCustomBorderPts()[1].x, 10);
    // Saving what was read must give the handmade bytes again, which ties the layout written above
    // to the one Serialize writes.
    EXPECT_EQ(Save(read), bytes);

    // The count says 0xFFFF points where the bytes hold two.
    std::vector<BYTE> lying = bytes;
    // The point count sits at 32, after the zero shape count. 0xFFFF points of 8 bytes would need
    // 524,280 bytes, while only 17 remain: two points and the transform byte.
    lying[32] = 0xFF;
    lying[33] = 0xFF;
    esCanvas refused;
    EXPECT_EQ(LoadCanvas(refused, lying), kMemoryException);
}

// For an unlisted index it is the role that is refused, not the record: the load still returns -1
// and the canvas simply has no role.
TEST(CanvasShapes, ARoleIsStoredByItsIndexAndAnUnlistedOneIsRefused)
{
    esStyleSheet sheet(nullptr);
    esCanvas canvas;
    esRole* role = esRole::CreateRole(&canvas, &sheet, 0);
    ASSERT_NE(role, nullptr);
    canvas.AttachRole(role);
    EXPECT_EQ(canvas.GetRole(), role);
    const std::vector<BYTE> bytes = Save(canvas);
    // The role index takes bytes 2 and 3, low byte first. A canvas without a role stores 0xFFFF
    // there.
    EXPECT_EQ(bytes[2] | (bytes[3] << 8), role->m_wIndex);
    // The canvas has no shapes, so the role alone is enough to make it count as not blank.
    EXPECT_FALSE(canvas.IsBlank());
    esCanvas plain;
    EXPECT_FALSE(plain.IsEqual(&canvas, nullptr));
    EXPECT_FALSE(canvas.IsEqual(&plain, nullptr));
    // Initialize has to detach the role and not destroy it, since the role is still read through
    // its pointer below.
    canvas.Initialize();
    EXPECT_EQ(canvas.GetRole(), nullptr);
    EXPECT_EQ(role->GetParent(), nullptr) << "a released role forgets its holder";

    // A role index the sheet does not hold names no role: the canvas loads without one.
    std::vector<BYTE> unlisted = Save(plain);
    // Index 4 replaces the 0xFFFF of a canvas without a role. A sheet is passed to the load so
    // that there is something to look the index up in.
    unlisted[2] = 4;
    unlisted[3] = 0;
    CanvasStoreSheet s(esStyleSheet::kCurrentVersion);
    esCanvas read;
    EXPECT_EQ(LoadCanvas(read, unlisted, &s.sheet), -1);
    EXPECT_EQ(read.GetRole(), nullptr);
}

// The place is the canvas's offset. The copy compares equal to its source although one stands at 0
// and the other at 700, so IsEqual does not look at the offset.
TEST(CanvasShapes, ACopyRemakesTheShapesAndOutlineButNotThePlace)
{
    esCanvas source(3000, 2000);
    source.AddItem(shapetest::RectLine(RECT{0, 0, 100, 100}), 1);
    source.AddItem(shapetest::StraightLine(zPoint(5, 5), zPoint(50, 5)), 1);
    source.SetOffset(700, 800);
    source.matrix()->Rotate(30);
    source.GetRefLine()->SetLines(1, {10, 20});
    esCanvas copy;
    esStyleExchanger exchanger(nullptr, nullptr, nullptr);
    copy.CopyFrom(&source, &exchanger);
    EXPECT_TRUE(copy.IsEqual(&source, nullptr));
    EXPECT_EQ(ShapeCodes(copy), ShapeCodes(source));
    // The copy must own shapes of its own. If the two canvases shared them, both would destroy the
    // same objects.
    EXPECT_NE(copy.GetFirstChild(), source.GetFirstChild());
    EXPECT_EQ(copy.GetFirstChild()->GetParent(), &copy);
    EXPECT_EQ(copy.GetFlags(), source.GetFlags());
    EXPECT_FALSE(copy.matrix()->IsIdentity());
    EXPECT_EQ(copy.offx(), 0) << "the origin stays";

    // A custom outline's points are copied: they are stored and compared like the margins, and a
    // copy without them would lose the frame.
    esCanvas outlined;
    esCanvas blank;
    zMemory block;
    {
        zArchive ar(&block, 0);
        // The record starts at the role here, without the type code, because Serialize is called
        // directly and not through LoadCanvas.
        ar.WriteWord(0xFFFF);
        esRefLine(nullptr).Serialize(ar, nullptr, 0);
        ar.WriteDWord(0x2000);
        ar.WriteDWord(0);
        ar.WriteDWord(0);
        ar.WriteWord(1);
        ar << POINT{3, 4};
        ar.WriteByte(0);
        ar.Close();
    }
    {
        zArchive ar(&block, 1);
        outlined.Serialize(ar, nullptr, 0);
    }
    blank.CopyFrom(&outlined, &exchanger);
    // The 0x2000 in the flags is what makes the frame type 2, so the flags and the points have to
    // be copied together.
    EXPECT_EQ(blank.GetFrameType(), 2);
    ASSERT_EQ(blank.GetCustomBorderPts().size(), 1u);
    EXPECT_EQ(blank.GetCustomBorderPts()[0].x, 3);
    EXPECT_EQ(blank.GetCustomBorderPts()[0].y, 4);
    EXPECT_TRUE(blank.IsEqual(&outlined, nullptr));

    // Only from a canvas.
    esShapeLine notACanvas;
    esCanvas untouched;
    untouched.CopyFrom(&notACanvas, &exchanger);
    EXPECT_TRUE(untouched.IsBlank());
}

// Checks flags, background, margins and shape count for each way of constructing a canvas. The
// hosted models show that the new canvas follows the model's frame bit (0x100C against 0xC) but
// takes neither its size nor its margins of 400.
TEST(CanvasShapes, ConstructionGivesTheLayoutOfItsKind)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<esCanvas> canvas;
        DWORD flags;
        zRect margins;
    };
    esCvsAnchor anchor;
    esCanvas hostedFrame(100, 100);
    anchor.SetCanvas(&hostedFrame);
    esCanvas hostedMargins;
    hostedMargins.SetAsDefaultEmbeddedStyle();
    esEmbedder embedder;
    hostedMargins.SetHost(&embedder);
    esCanvas freeModel(10, 10);
    freeModel.SetOffset(40, 50);
    freeModel.GetRefLine()->SetRefLine(0x0300);
    // The embedded style is set by a call after construction, so this canvas is prepared first and
    // then moved into the table.
    auto embedded = std::make_unique<esCanvas>();
    embedded->SetAsDefaultEmbeddedStyle();
    Case cases[] = {
        {"new", std::make_unique<esCanvas>(), 0x1000, zRect(0, 0, 0, 0)},
        {"sized", std::make_unique<esCanvas>(5000, 3000), 0x1000, zRect(0, 0, 5000, 3000)},
        {"embedded style", std::move(embedded), 0, zRect(400, 400, 400, 400)},
        {"model hosted with a frame", std::make_unique<esCanvas>(&hostedFrame), 0x100C, zRect(0, 0, 0, 0)},
        {"model hosted with margins", std::make_unique<esCanvas>(&hostedMargins), 0xC, zRect(0, 0, 0, 0)},
        {"free model", std::make_unique<esCanvas>(&freeModel), 0x1000, zRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.canvas->GetFlags(), c.flags) << c.what;
        EXPECT_EQ(c.canvas->GetBackground(), 0u) << c.what;
        EXPECT_TRUE(c.canvas->GetMargins() == c.margins) << c.what;
        EXPECT_EQ(c.canvas->GetShapeCount(), 0) << c.what;
    }
    // Index 5 is the free model's row. A case inserted before it would make these checks look at
    // the wrong canvas.
    esCanvas& fromFree = *cases[5].canvas;
    EXPECT_EQ(fromFree.offx(), 40);
    EXPECT_EQ(fromFree.offy(), 50);
    EXPECT_EQ(fromFree.GetRefLine()->GetRefLine(), 0x0300u);
    EXPECT_EQ(fromFree.GetHost(), nullptr);
    // The embedder is declared after hostedMargins and so is destroyed first. Clearing the host
    // keeps the canvas from pointing at an object that is gone.
    hostedMargins.SetHost(nullptr);
}

// Create3DSpace answers 1 both when it makes the space and when one exists, and the pointer stays
// the same. Delete3DSpace answers 1 only if there was a space to delete, otherwise 0.
TEST(CanvasShapes, TheThreeDSpaceIsMadeOnceAndDeletedOnce)
{
    esCanvas canvas;
    EXPECT_EQ(canvas.Get3DSpace(), nullptr);
    EXPECT_EQ(canvas.Delete3DSpace(), 0);
    EXPECT_EQ(canvas.Create3DSpace(), 1);
    es3DSpace* space = canvas.Get3DSpace();
    ASSERT_NE(space, nullptr);
    EXPECT_EQ(canvas.Create3DSpace(), 1);
    EXPECT_EQ(canvas.Get3DSpace(), space);
    EXPECT_EQ(canvas.Delete3DSpace(), 1);
    EXPECT_EQ(canvas.Get3DSpace(), nullptr);
    // One left for the destructor.
    canvas.Create3DSpace();
}

TEST(CanvasShapes, SelectionQueriesAndGroupsFollowTheShapesMarks)
{
    esCanvas canvas;
    EXPECT_EQ(canvas.IsSelectedAllItems(), 1) << "no shapes: all of them are selected";
    esShapeLine* a = shapetest::RectLine(RECT{0, 0, 1, 1});
    esShapeLine* b = shapetest::RectLine(RECT{0, 0, 2, 2});
    canvas.AddItem(a, 1);
    canvas.AddItem(b, 1);
    // A nonzero m_nObjKey is what marks a shape as selected. With only b marked, the canvas does
    // not count as fully selected.
    b->m_nObjKey = 1;
    EXPECT_EQ(canvas.IsSelectedAllItems(), 0);
    std::vector<esShapeBase*> seen;
    // An answer of 0 lets the walk go on to the end, so the single entry shows that the unmarked a
    // was skipped.
    canvas.EnumSelectedItem([&](esShapeBase* s) {
        seen.push_back(s);
        return 0;
    });
    EXPECT_EQ(seen, std::vector<esShapeBase*>{b});
    a->m_nObjKey = 1;
    EXPECT_EQ(canvas.IsSelectedAllItems(), 1);
    seen.clear();
    // Both shapes are marked now. Without the stop after the first answer, seen would hold a and
    // b.
    canvas.EnumSelectedItem([&](esShapeBase* s) {
        seen.push_back(s);
        return 1;
    });
    EXPECT_EQ(seen, std::vector<esShapeBase*>{a}) << "a nonzero answer stops the walk";

    // A group's members move to the end, in their order.
    esShapeGroup group;
    esShapeLine* c = shapetest::RectLine(RECT{0, 0, 3, 3});
    esShapeLine* d = shapetest::RectLine(RECT{0, 0, 4, 4});
    group.Append(c);
    group.Append(d);
    // The members change owner: the group ends up empty and the canvas holds a, b, c, d. Were they
    // still in the group, both it and the canvas would lay claim to them when the test ends.
    canvas.TransferFrom(&group);
    EXPECT_EQ(group.GetFirstMember(), nullptr);
    EXPECT_EQ(canvas.GetShapeCount(), 4);
    EXPECT_EQ(canvas.GetLastChild(), d);
    EXPECT_EQ(d->GetPrev(), c);
    EXPECT_EQ(c->GetParent(), &canvas);
}

// The list ends up as page, one, two, three. GetNextBox goes forward for 0 and backward for 1,
// wraps at either end and steps over the page, so backward from one gives three.
TEST(CanvasShapes, BoxesOfAListAreWalkedPastThePageLayerAndOnlyBoxesAreDeleted)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    esCanvas* page = list.GetFirst();
    auto* one = new esCanvas(10, 10);
    list.Append(one);
    EXPECT_EQ(one->GetNextBox(0), nullptr) << "a single box has no other";
    EXPECT_EQ(one->IsFloatBox(), 1);
    EXPECT_EQ(page->IsFloatBox(), 0);
    EXPECT_EQ(page->IsFixed(0x2011), 1) << "the owner is a drawing list";
    EXPECT_EQ(page->IsFixed(0x2010), 0);
    EXPECT_EQ(one->IsFixed(0x2011), 0);
    auto* two = new esCanvas(10, 10);
    auto* three = new esCanvas(10, 10);
    list.Append(two);
    list.Append(three);
    EXPECT_EQ(one->GetNextBox(0), two);
    EXPECT_EQ(three->GetNextBox(0), one) << "round the end, past the page layer";
    EXPECT_EQ(one->GetNextBox(1), three);
    EXPECT_EQ(page->GetNextBox(0), one);

    EXPECT_EQ(page->IsDeletable(), 0);
    EXPECT_EQ(two->IsDeletable(), 1);
    // The page's own layer stays where it is.
    EXPECT_EQ(page->DeleteSlef(0, 0), page);
    EXPECT_EQ(list.GetFirst(), page);
    // With 1 as the second argument the box is returned and the list still counts four. With 0 the
    // answer is null, the box is out of the list, and the pointer must not be used again.
    EXPECT_EQ(two->DeleteSlef(0, 1), two);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(two->DeleteSlef(0, 0), nullptr);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(one->GetNext(), three);
    auto* loose = new esCanvas;
    EXPECT_EQ(loose->IsDeletable(), 1);
    // A canvas outside any list can be deleted the same way. The null answer means it is gone, so
    // no delete follows.
    EXPECT_EQ(loose->DeleteSlef(0, 0), nullptr);
}

// State 0x4 is set while a text edit runs and 0x8 records that the outline changed meanwhile.
// OnSetTextUI with a controller starts the edit and with null ends it, which clears both bits and
// marks the host if 0x8 was set.
TEST(CanvasShapes, ATextEditInsideAHostedCanvasMarksTheHostOnlyWhenItEnds)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    auto* canvas = new esCanvas(1000, 1000);
    list.Append(canvas);
    esCvsAnchor anchor;
    anchor.SetCanvas(canvas);
    esEmbedder controller;
    // Setting up the list and the anchor may already have marked things as modified, so the marks
    // are erased before each part that checks them.
    auto clean = [&] {
        anchor.EraseModifyFlags(0);
        canvas->EraseModifyFlags(1);
    };
    clean();
    canvas->OnSetTextUI(&controller);
    EXPECT_EQ(canvas->CheckState(0x4), 1);
    canvas->SetModifiedFlags(0);
    EXPECT_TRUE(canvas->IsModified());
    EXPECT_FALSE(list.IsModified()) << "nothing is laid out again while the edit goes on";
    // The outline changed during the edit: the host is marked when it ends.
    canvas->SetState(0x8);
    canvas->OnSetTextUI(nullptr);
    EXPECT_TRUE(anchor.IsModified());
    EXPECT_EQ(canvas->CheckState(0x4 | 0x8), 0);

    // An edit that left the outline alone leaves the host clean; afterwards a change reaches
    // the list again.
    clean();
    canvas->OnSetTextUI(&controller);
    canvas->OnSetTextUI(nullptr);
    EXPECT_FALSE(anchor.IsModified());
    // The same call as during the edit now reaches the list, because 0x4 is no longer set.
    canvas->SetModifiedFlags(0);
    EXPECT_TRUE(list.IsModified());

    // A free canvas has no text edit of its own.
    esCanvas free;
    free.OnSetTextUI(&controller);
    EXPECT_EQ(free.CheckState(0x4), 0);
    // The anchor is destroyed before the list that owns the canvas, so it is unhooked first and
    // the canvas is not left with a host that no longer exists.
    anchor.SetCanvas(nullptr);
}

// The way up runs from the figure to its host inner, to inner's parent outer, to the box outer
// shows, and from there to the list.
TEST(CanvasShapes, AFigureInTheTextOfABoxFindsTheBoxAndItsList)
{
    CanvasStoreOwner owner;
    esCanvasList list;
    list.Initialize(&owner);
    auto* box = new esCanvas(3000, 3000);
    list.Append(box);
    // The box's text holds an anchor whose descendant places a figure.
    esCvsAnchor outer;
    outer.SetCanvas(box);
    esEmbedder inner;
    inner.SetParent(&outer);
    esCanvas figure;
    figure.SetHost(&inner);
    EXPECT_EQ(figure.GetOwnCanvas(), box);
    // The figure itself is in no list, so 0 finds nothing; 1 continues through the box that holds
    // it.
    EXPECT_EQ(figure.GetOwnList(0), nullptr);
    EXPECT_EQ(figure.GetOwnList(1), &list);
    EXPECT_EQ(figure.GetFixedCanvas(), list.GetFirst());
    esCanvas loose;
    EXPECT_EQ(loose.GetOwnCanvas(), nullptr);
    EXPECT_EQ(loose.GetOwnList(1), nullptr);
    EXPECT_EQ(loose.GetFixedCanvas(), nullptr);
    // The links were made by hand between objects on the stack, so they are undone by hand before
    // those objects are destroyed one after another.
    figure.SetHost(nullptr);
    outer.SetCanvas(nullptr);
    inner.SetParent(nullptr);
}
