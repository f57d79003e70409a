// Shape groups: how many shapes a group counts as, what members hand up, the difference of two
// transforms, the stored record (exact round trip, older versions, damaged input), pushing the
// transforms down with their undo data, ungrouping in a canvas and the presentation properties.
#include <gtest/gtest.h>

#include <memory>
#include <limits>
#include <random>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/canvas/tests/shapegroup_fixture.h"
#include "document/core/esmatrix.h"
#include "document/core/esprop.h"
#include "document/core/esbrushinfo.h"
#include "document/core/esundo.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/esstore_fixture.h"

namespace
{
// A control member (its own kind is built elsewhere): only its type code matters here, and a
// segment so that it can be stored for undo.
class Control : public esShapeBase
{
public:
    Control()
    {
        m_wType = ES_TYPE_SHAPE_CONTROL;
        const RECT r{0, 0, 1, 1};
        Insert(new esSegRect(&r), nullptr, 0);
    }

protected:
    void Render(esRender*) override {}
};

std::vector<BYTE> Stored(esObject& obj, esStyleSheet* sheet = nullptr)
{
    return estest::StoreBytes(obj, sheet);
}

using estest::LoadBytes;
using estest::Raised;

std::vector<float> Elements(const Gdiplus::Matrix& m)
{
    float e[6];
    m.GetElements(e);
    return std::vector<float>(e, e + 6);
}

const std::vector<float> kIdentity{1, 0, 0, 1, 0, 0};
// What the base library's memory exception throws.
const int kMemoryException = 0;
} // namespace

// The table: plain members count one each, control members halve the count and each further
// one takes one off, and a group always counts at least one shape.
TEST(ShapeGroupMembers, AGroupCountsItsShapesAsTheUserSeesThem)
{
    struct Case
    {
        int shapes, controls, count;
    };
    const Case cases[] = {{3, 0, 3}, {4, 2, 1}, {0, 2, 1}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1}, {6, 1, 3}, {7, 3, 2}};
    for (const Case& c : cases)
    {
        esShapeGroup group;
        for (int i = 0; i < c.shapes; i++) group.Append(Line(RECT{0, 0, 10, 10}));
        for (int i = 0; i < c.controls; i++) group.Append(new Control());
        EXPECT_EQ(group.GetShapeCount(), c.count) << c.shapes << " shapes, " << c.controls << " controls";
        // A package counts as one object; a group of several shapes is batchable otherwise.
        EXPECT_EQ(group.IsBatchble(), c.count > 1 ? 1 : 0);
        group.m_dwFlags |= ES_GROUP_PACKAGE;
        EXPECT_EQ(group.IsBatchble(), 0);
    }
}

// Appending takes over the member (owner, chain end, no selection mark) and hands its group
// property bits up twice: as they are and shifted into the low word.
TEST(ShapeGroupMembers, AppendHandsTheMembersGroupBitsUpAsTheyAreAndShiftedDown)
{
    esShapeGroup group;
    group.m_dwFlags = 0x100;
    esShapeLine* a = Line(RECT{0, 0, 10, 10}, 0xF3050000 | 0x1005);
    a->m_nObjKey = 1;
    group.Append(a);
    EXPECT_EQ(group.m_dwFlags, 0x100u | (0xF3050000u & 0x0CFF0000u) | ((0xF3050000u & 0x0CFF0000u) >> 16));
    EXPECT_EQ(a->GetParent(), &group);
    EXPECT_EQ(a->m_nObjKey, 0);
    esShapeLine* b = Line(RECT{0, 0, 10, 10});
    group.Append(b);
    EXPECT_EQ(group.GetFirstMember(), a);
    EXPECT_EQ(group.GetLastMember(), b);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(b->GetPrev(), a);
    // A member leaving the group takes itself out of the chain.
    a->Detach();
    EXPECT_EQ(group.GetFirstMember(), b);
    EXPECT_EQ(b->GetPrev(), nullptr);
    delete a;
}

// Only control members, or groups of nothing else, make a control-only group.
TEST(ShapeGroupMembers, OnlyControlsAndControlOnlyGroupsMakeAControlOnlyGroup)
{
    esShapeGroup empty;
    EXPECT_EQ(empty.IsCtrolOnly(), 1);
    esShapeGroup controls;
    controls.Append(new Control());
    auto* inner = new esShapeGroup();
    inner->Append(new Control());
    controls.Append(inner);
    EXPECT_EQ(controls.IsCtrolOnly(), 1);
    inner->Append(Line(RECT{0, 0, 5, 5}));
    EXPECT_EQ(controls.IsCtrolOnly(), 0);
}

// X·B = A for random invertible B: applying X then B maps points as A does.
TEST(MatrixDiff, TheDifferenceFollowedByTheSecondMatrixGivesTheFirst)
{
    std::mt19937 random(20261217);
    std::uniform_real_distribution<float> element(-4.0f, 4.0f), shift(-5000.0f, 5000.0f);
    int tested = 0;
    while (tested < 100)
    {
        Gdiplus::Matrix a(element(random), element(random), element(random), element(random), shift(random), shift(random));
        Gdiplus::Matrix b(element(random), element(random), element(random), element(random), shift(random), shift(random));
        float be[6];
        b.GetElements(be);
        if (std::fabs(be[0] * be[3] - be[1] * be[2]) < 0.05f) continue;
        esMatrix x;
        ASSERT_EQ(x.Diff(&a, &b), 1);
        Gdiplus::Matrix xb;
        xb.Multiply(&x, Gdiplus::MatrixOrderAppend);
        xb.Multiply(&b, Gdiplus::MatrixOrderAppend);
        const std::vector<float> want = Elements(a), got = Elements(xb);
        for (int i = 0; i < 4; i++) EXPECT_NEAR(got[i], want[i], 1e-4) << "element " << i;
        // The translation is in units of the page: relative precision of a float.
        for (int i = 4; i < 6; i++) EXPECT_NEAR(got[i], want[i], 1e-4 * std::max(1.0f, std::fabs(want[i])));
        tested++;
    }
}

// A singular second matrix leaves the target as it was and answers 0.
TEST(MatrixDiff, ASingularSecondMatrixChangesNothing)
{
    Gdiplus::Matrix a(2, 0, 0, 2, 10, 10), singular(1, 2, 2, 4, 5, 5);
    esMatrix x(3, 0, 0, 3, 7, 8);
    EXPECT_EQ(x.Diff(&a, &singular), 0);
    EXPECT_EQ(Elements(x), (std::vector<float>{3, 0, 0, 3, 7, 8}));
}

// A group of shapes, a nested group and a repeat grid stores, reads back and stores the very
// same bytes; the copy of what was read is equal to it.
TEST(ShapeGroupRecord, AGroupStoresReadsAndStoresTheSameBytes)
{
    auto inner = GroupOf({Line(RECT{100, 100, 300, 200}, 0x00050005), Line(RECT{0, 0, 50, 50})});
    auto group = GroupOf({Line(RECT{-400, 20, 800, 900}, 0x04000005), inner.release()});
    group->InitGroupInfo(0x1000, 40, -20);
    group->RecalcLayout();
    Gdiplus::Matrix turn(0, 1, -1, 0, 500, 0);
    group->AppendMatrix(&turn, nullptr);
    group->m_dwFlags |= ES_GROUP_LAYER;
    Gdiplus::Matrix scale(2, 0, 0, 2, 0, 0);
    group->AppendMatrix(&scale, nullptr);
    const std::vector<BYTE> once = Stored(*group);

    esShapeGroup back;
    ASSERT_EQ(LoadBytes(back, once), -1);
    EXPECT_EQ(Stored(back), once);
    EXPECT_EQ(back.IsEqual(group.get(), nullptr), 1);
    ASSERT_NE(back.GetGroupInfo(), nullptr);
    EXPECT_EQ(back.GetGroupInfo()->m_sGapY, -20);
    EXPECT_EQ(Elements(*back.GetMatrix()), (std::vector<float>{2, 0, 0, 2, 0, 0}));

    esShapeGroup copy;
    copy.CopyFrom(&back, nullptr);
    EXPECT_EQ(copy.IsEqual(&back, nullptr), 1);
    EXPECT_EQ(Stored(copy), once);
}

namespace
{
// A record as an older file holds it behind the type code: flags, no role, the rectangle
// segment (moved by 300 across), no members, the layer; presentation flags only when given.
std::vector<BYTE> OldRecord(esStyleSheet& sheet, const Gdiplus::Matrix& layer, int withPresent)
{
    zMemory block;
    zArchive ar(&block, 0);
    ar.WriteWord(ES_TYPE_SHAPE_GROUP);
    ar.WriteDWord(0x100);
    ar.WriteWord(0xFFFF);
    esSegRect rect(zPoint(0, 0), ES_SEG_GROUP_RECT);
    rect.SetRect(0, 0, 400, 200);
    Gdiplus::Matrix move(1, 0, 0, 1, 300, 0);
    rect.AppendMatrix(&move, nullptr);
    rect.Serialize(ar, &sheet, 0);
    ar.WriteWord(0);
    esMatrixObj(&layer).Serialize(ar);
    if (withPresent) ar.WriteWord(0x1234);
    ar.Close();
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}
} // namespace

// Files up to 1.7.5.16 kept a group's transforms in the record and pushed them down on reading:
// a transformed layer is marked in use and both matrices come back as the identity.
TEST(ShapeGroupRecord, AnOldRecordWithALayerMarksItAndResetsBothMatrices)
{
    esStyleSheet sheet(nullptr);
    ASSERT_TRUE(sheet.BeginSerilize(4, 0x01070510));
    const Gdiplus::Matrix layer(1, 0, 0, 1, 50, 60);
    esShapeGroup group;
    ASSERT_EQ(LoadBytes(group, OldRecord(sheet, layer, 0), &sheet), -1);
    EXPECT_EQ(group.m_dwFlags, 0x100u | ES_GROUP_LAYER);
    EXPECT_EQ(Elements(*group.GetMatrix()), kIdentity);
    EXPECT_EQ(Elements(*group.GetRectObject()->GetMatrix()), kIdentity);
    EXPECT_EQ(group.GetPresentFlags(), 0);

    // An identity layer is not marked.
    esShapeGroup plain;
    ASSERT_EQ(LoadBytes(plain, OldRecord(sheet, Gdiplus::Matrix(), 0), &sheet), -1);
    EXPECT_EQ(plain.m_dwFlags, 0x100u);
    sheet.EndSerilize();
}

// Presentation flags follow the layer only after 1.7.6.20: a record of that version ends with
// the layer and reads cleanly with the flags at 0; a later version reads them.
TEST(ShapeGroupRecord, PresentationFlagsAreReadOnlyAfterTheirVersion)
{
    esStyleSheet sheet(nullptr);
    ASSERT_TRUE(sheet.BeginSerilize(4, 0x01070614));
    esShapeGroup group;
    ASSERT_EQ(LoadBytes(group, OldRecord(sheet, Gdiplus::Matrix(), 0), &sheet), -1);
    EXPECT_EQ(group.GetPresentFlags(), 0);
    // The group keeps the move of its rectangle segment, which only older files pushed down.
    EXPECT_EQ(Elements(*group.GetRectObject()->GetMatrix()), (std::vector<float>{1, 0, 0, 1, 300, 0}));
    sheet.EndSerilize();

    ASSERT_TRUE(sheet.BeginSerilize(4, 0x01070615));
    esShapeGroup later;
    ASSERT_EQ(LoadBytes(later, OldRecord(sheet, Gdiplus::Matrix(), 1), &sheet), -1);
    EXPECT_EQ(later.GetPresentFlags(), 0x1234);
    sheet.EndSerilize();
}

// Every cut of a record, and a member of a code the group does not hold, raise the memory
// exception; nothing of the broken read stays behind (the sanitizers watch for leaks).
TEST(ShapeGroupRecord, TruncationsAndUnknownMemberCodesRaiseTheMemoryException)
{
    auto inner = GroupOf({Line(RECT{0, 0, 50, 50})});
    auto group = GroupOf({Line(RECT{0, 0, 10, 10}), inner.release(), Line(RECT{5, 5, 90, 90})});
    group->InitGroupInfo(0x2000, 1, 2);
    const std::vector<BYTE> whole = Stored(*group);
    for (size_t n = 2; n < whole.size(); n++)
    {
        esShapeGroup cut;
        EXPECT_EQ(LoadBytes(cut, std::vector<BYTE>(whole.begin(), whole.begin() + n)), kMemoryException)
            << n << " bytes";
    }
    // The first member's type code is where an empty group of the same kind has its identity
    // layer (one byte) and presentation flags (two).
    std::vector<BYTE> unknown = whole;
    auto empty = GroupOf({});
    empty->InitGroupInfo(0x2000, 1, 2);
    const size_t at = Stored(*empty).size() - 3;
    ASSERT_EQ(unknown[at] | (unknown[at + 1] << 8), ES_TYPE_SHAPE_LINE);
    for (WORD code : {(WORD)0x1234, (WORD)0xB001, (WORD)0x4281})
    {
        unknown[at] = (BYTE)code;
        unknown[at + 1] = (BYTE)(code >> 8);
        esShapeGroup bad;
        EXPECT_EQ(LoadBytes(bad, unknown), kMemoryException) << std::hex << code;
    }
}

// A WORD holds the member count: a larger group refuses to be written at all rather than
// storing a count that would read back a different group.
TEST(ShapeGroupRecord, AGroupOfMoreMembersThanTheCountHoldsWritesNothing)
{
    esShapeGroup group;
    group.SetRectObject();
    for (int i = 0; i < 0x10000; i++) group.Append(new Control());
    zMemory block;
    zArchive ar(&block, 0);
    const int raised = Raised([&] { group.Serialize(ar, nullptr, 0); });
    ar.Close();
    EXPECT_EQ(raised, kMemoryException);
    EXPECT_EQ(block.GetLength(), 0);
    int size = 0;
    EXPECT_THROW(group.GetUnGroupInfo(size), int);
}

// With identity matrices there is nothing to push down: only the grid's counts are recorded
// (columns, then rows) and become one cell; undoing the record brings them back.
TEST(ShapeGroupTransforms, ReleasingAnUntransformedRepeatGroupRecordsOnlyItsCounts)
{
    estest::OpenUndo open;
    auto group = GroupOf({Line(RECT{0, 0, 100, 100}), Line(RECT{200, 0, 300, 100})});
    group->InitGroupInfo(0x3000, 10, 10);
    group->GetGroupInfo()->m_wCols = 3;
    group->GetGroupInfo()->m_wRows = 2;
    group->RelaseAllTransfrom(0, &open.undo);

    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_EQ(set->GetCount(), 1);
    ASSERT_EQ(set->GetFirst()->GetType(), ES_UN_DATA);
    auto* record = static_cast<esUnData*>(set->GetFirst());
    EXPECT_EQ(record->GetCode(), ES_UNDO_GROUP_COUNTS);
    EXPECT_EQ(estest::Bytes(record->GetData(), record->GetLength()), (std::vector<BYTE>{3, 0, 2, 0}));
    EXPECT_EQ(group->GetGroupInfo()->m_wCols, 1);
    EXPECT_EQ(group->GetGroupInfo()->m_wRows, 1);

    std::unique_ptr<esUnBase> redo(record->Undo(&open.undo));
    EXPECT_EQ(group->GetGroupInfo()->m_wCols, 3);
    EXPECT_EQ(group->GetGroupInfo()->m_wRows, 2);
}

// Both transforms go into the members (rectangle segment first, then the layer), bracketed by
// the group's own records, and the group's rectangle follows the moved members.
TEST(ShapeGroupTransforms, ReleasingPushesBothTransformsIntoTheMembers)
{
    estest::OpenUndo open;
    auto group = GroupOf({Line(RECT{0, 0, 100, 50})});
    Gdiplus::Matrix move(1, 0, 0, 1, 1000, 0);
    group->AppendMatrix(&move, nullptr);
    group->m_dwFlags |= ES_GROUP_LAYER;
    Gdiplus::Matrix scale(2, 0, 0, 2, 0, 0);
    group->AppendMatrix(&scale, nullptr);
    group->RelaseAllTransfrom(0, &open.undo);

    EXPECT_EQ(Elements(*group->GetMatrix()), kIdentity);
    EXPECT_EQ(Elements(*group->GetRectObject()->GetMatrix()), kIdentity);
    EXPECT_EQ(Elements(*group->GetFirstMember()->GetSeg()->GetMatrix()), (std::vector<float>{2, 0, 0, 2, 2000, 0}));
    EXPECT_EQ(group->GetRectObject()->GetRect(), zRect(2000, 0, 2200, 100));
    std::vector<WORD> codes;
    for (esUnBase* r = open.undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
        if (r->GetType() == ES_UN_DATA) codes.insert(codes.begin(), static_cast<esUnData*>(r)->GetCode());
    // The layer and the rectangle's matrix saved, the bracket around the member's own record.
    EXPECT_EQ(codes, (std::vector<WORD>{ES_UNDO_MATRIX, ES_UNDO_MATRIX, ES_UNDO_GROUP_BEGIN, ES_UNDO_MATRIX,
                                         ES_UNDO_GROUP_END}));
}

// Ungrouping a group of one member in a canvas: the member takes the group's place between its
// neighbours, selected, and the result is the member count less one.
TEST(ShapeGroupUngroup, TheOneMemberOfAnUngroupedGroupIsSelectedInItsPlace)
{
    esCanvas canvas;
    esShapeLine* before = Line(RECT{0, 0, 10, 10});
    esShapeLine* after = Line(RECT{0, 0, 10, 10});
    esShapeLine* member = Line(RECT{0, 0, 100, 100});
    auto group = GroupOf({member});
    canvas.AddItem(before, 1);
    canvas.AddItem(group.get(), 1);
    canvas.AddItem(after, 1);
    EXPECT_EQ(group->UnGroup(&canvas), 0);
    EXPECT_EQ(before->GetNext(), member);
    EXPECT_EQ(member->GetNext(), after);
    EXPECT_EQ(after->GetPrev(), member);
    EXPECT_EQ(member->GetParent(), &canvas);
    EXPECT_EQ(member->m_nObjKey, 1);
    EXPECT_EQ(canvas.GetShapeCount(), 3);
    EXPECT_EQ(group->GetFirstMember(), nullptr);
    EXPECT_EQ(group->GetParent(), nullptr);
}

// A moved group hands its move to the members as they leave it; at the ends of the chain the
// canvas's first and last shapes follow.
TEST(ShapeGroupUngroup, UngroupingHandsTheGroupsMoveToItsMembersAtTheEndsOfTheChain)
{
    esCanvas canvas;
    esShapeLine* a = Line(RECT{0, 0, 100, 100});
    esShapeLine* b = Line(RECT{0, 0, 50, 50});
    auto group = GroupOf({a, b});
    Gdiplus::Matrix move(1, 0, 0, 1, 70, -30);
    group->AppendMatrix(&move, nullptr);
    canvas.AddItem(group.get(), 1);
    EXPECT_EQ(group->UnGroup(&canvas), 1);
    EXPECT_EQ(canvas.GetFirstChild(), a);
    EXPECT_EQ(canvas.GetLastChild(), b);
    EXPECT_EQ(Elements(*b->GetSeg()->GetMatrix()), (std::vector<float>{1, 0, 0, 1, 70, -30}));
    // Not in this canvas: nothing happens.
    esCanvas other;
    auto stray = GroupOf({Line(RECT{0, 0, 1, 1})});
    EXPECT_EQ(stray->UnGroup(&other), -1);
    EXPECT_NE(stray->GetFirstMember(), nullptr);
}

// The ungroup block carries what rebuilding the group needs: read back from the shape flags on,
// a new group takes the flags, layer, rectangle and grid.
TEST(ShapeGroupUngroup, TheUngroupBlockRebuildsTheGroupsOwnState)
{
    estest::OpenUndo open;
    auto group = GroupOf({Line(RECT{0, 0, 100, 100}), Line(RECT{0, 0, 30, 30})});
    group->InitGroupInfo(0x1000, 5, 6);
    group->m_dwFlags |= ES_GROUP_LAYER;
    Gdiplus::Matrix scale(3, 0, 0, 3, 0, 0);
    group->AppendMatrix(&scale, nullptr);
    int size = 0;
    BYTE* block = static_cast<BYTE*>(group->GetUnGroupInfo(size));
    ASSERT_NE(block, nullptr);
    // Ids of the group, its rectangle and its successor, the count and the two member ids.
    const int head = 4 + 4 + 4 + 2 + 2 * 4;
    ASSERT_GT(size, head);
    EXPECT_EQ(block[12] | (block[13] << 8), 2);
    zMemory bytes;
    bytes.CopyFrom(block + head, (unsigned)(size - head));
    free(block);
    zArchive ar(&bytes, 1);
    esShapeGroup rebuilt;
    rebuilt.SetGroupInfo(ar);
    EXPECT_EQ(rebuilt.m_dwFlags, group->m_dwFlags);
    EXPECT_EQ(Elements(*rebuilt.GetMatrix()), (std::vector<float>{3, 0, 0, 3, 0, 0}));
    EXPECT_EQ(rebuilt.GetRectObject()->GetRect(), group->GetRectObject()->GetRect());
    ASSERT_NE(rebuilt.GetGroupInfo(), nullptr);
    EXPECT_EQ(rebuilt.GetGroupInfo()->IsEqual(group->GetGroupInfo()), 1);
}

// Removing the controls drops control members and control-only member groups, recursing into
// the others, each deletion recorded.
TEST(ShapeGroupUngroup, RemovingControlsKeepsOnlyTheShapes)
{
    estest::OpenUndo open;
    esShapeLine* keep = Line(RECT{0, 0, 10, 10});
    esShapeGroup* controlsOnly = GroupOf({new Control()}).release();
    esShapeLine* inner = Line(RECT{0, 0, 5, 5});
    esShapeGroup* mixed = GroupOf({new Control(), inner}).release();
    auto group = GroupOf({new Control(), keep, controlsOnly, mixed});
    EXPECT_EQ(group->RemoveControls(), 1);
    EXPECT_EQ(group->GetFirstMember(), keep);
    EXPECT_EQ(keep->GetNext(), mixed);
    EXPECT_EQ(mixed->GetNext(), nullptr);
    EXPECT_EQ(mixed->GetFirstMember(), inner);
    EXPECT_EQ(inner->GetNext(), nullptr);
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), 3);
    EXPECT_EQ(group->RemoveControls(), 0);
}

namespace
{
// The presentation items of a manager the group filled, the given ones set by the dialog.
void SetItems(esPropManager& manager, std::vector<std::pair<WORD, int>> items)
{
    esPropGroup* g = manager.FindGroup(ES_PROP_GROUP_PRESENT);
    ASSERT_NE(g, nullptr);
    for (auto [id, value] : items) g->UpdateItem(id, value, 1);
}
} // namespace

// Bit 6 only means something while bit 1 is on: saved with 2055 on and 2052 off it is cleared,
// and the changed word records its old value.
TEST(ShapeGroupProperties, TheSwitchOfBitSixIsKeptOnlyWhileBitOneIsOn)
{
    estest::OpenUndo open;
    auto group = GroupOf({Line(RECT{0, 0, 10, 10})});
    esPropManager manager;
    group->LoadProp(&manager, 0);
    SetItems(manager, {{2052, 1}});
    group->SaveProp(&manager, 0);
    ASSERT_EQ(group->GetPresentFlags(), 0x02);

    esPropManager second;
    group->LoadProp(&second, 0);
    SetItems(second, {{2055, 1}, {2052, 0}});
    group->SaveProp(&second, 0);
    EXPECT_EQ(group->GetPresentFlags(), 0);
    esUnBase* last = open.undo.GetCurRec()->GetFirst();
    ASSERT_EQ(last->GetType(), ES_UN_DATA);
    EXPECT_EQ(static_cast<esUnData*>(last)->GetCode(), ES_UNDO_GROUP_PRESENT);
    EXPECT_EQ(estest::Bytes(static_cast<esUnData*>(last)->GetData(), static_cast<esUnData*>(last)->GetLength()),
              (std::vector<BYTE>{0x02, 0x00}));

    // With both on the switch stays, and the 4-bit value lands in bits 12-15.
    esPropManager third;
    group->LoadProp(&third, 0);
    SetItems(third, {{2055, 1}, {2052, 1}, {2057, 9}});
    group->SaveProp(&third, 0);
    EXPECT_EQ(group->GetPresentFlags(), 0x9042);
    // An unchanged word records nothing.
    const int records = open.undo.GetCurRec()->GetCount();
    esPropManager fourth;
    group->LoadProp(&fourth, 0);
    group->SaveProp(&fourth, 0);
    EXPECT_EQ(open.undo.GetCurRec()->GetCount(), records);
}

namespace
{
// A symbol library's record: an unused rectangle, a DWORD count and the members' records.
std::vector<BYTE> SymbolRecord(DWORD count, std::vector<esShapeBase*> members)
{
    zMemory block;
    zArchive ar(&block, 0);
    ar << RECT{1, 2, 3, 4};
    ar.WriteDWord(count);
    for (esShapeBase* m : members)
    {
        m->Serialize(ar, nullptr, 2);
        delete m;
    }
    ar.Close();
    return std::vector<BYTE>(block.GetData(), block.GetData() + block.GetLength());
}

int LoadSymbol(esShapeGroup& group, const std::vector<BYTE>& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    return Raised(
        [&]
        {
            zArchive ar(&block, 1);
            group.LoadUserStymbol(ar, nullptr);
        });
}
} // namespace

// A symbol's members are read and appended; a member group whose rectangle is of a framed kind
// marks the symbol's own rectangle.
TEST(ShapeGroupSymbol, ASymbolRecordBringsItsMembersAndMarksAFramedPart)
{
    auto framed = GroupOf({Line(RECT{0, 0, 10, 10})});
    framed->GetRectObject()->SetFlagBits(4);
    esShapeGroup symbol;
    symbol.SetRectObject();
    ASSERT_EQ(LoadSymbol(symbol, SymbolRecord(2, {Line(RECT{0, 0, 40, 40}), framed.release()})), -1);
    ASSERT_NE(symbol.GetFirstMember(), nullptr);
    EXPECT_EQ(symbol.GetFirstMember()->type(), ES_TYPE_SHAPE_LINE);
    EXPECT_EQ(symbol.GetLastMember()->type(), ES_TYPE_SHAPE_GROUP);
    EXPECT_EQ(symbol.GetRectObject()->GetRectFlags() & 1, 1);

    esShapeGroup plain;
    plain.SetRectObject();
    ASSERT_EQ(LoadSymbol(plain, SymbolRecord(1, {Line(RECT{0, 0, 40, 40})})), -1);
    EXPECT_EQ(plain.GetRectObject()->GetRectFlags() & 1, 0);
}

// A count the remaining bytes cannot hold is damaged: refused before any member is read.
TEST(ShapeGroupSymbol, ACountBeyondTheBytesLeftIsRefusedBeforeReading)
{
    for (DWORD count : {0xFFFFFFFFu, 0x80000000u, 200u})
    {
        esShapeGroup symbol;
        EXPECT_EQ(LoadSymbol(symbol, SymbolRecord(count, {Line(RECT{0, 0, 40, 40})})), kMemoryException) << count;
        EXPECT_EQ(symbol.GetFirstMember(), nullptr) << count;
    }
}

// The shape part of a group holds its rectangle segment: a record naming a member's code, or
// any other class, there is damaged and raises instead of leaving the group without one.
TEST(ShapeGroupRecord, ARectangleSlotNamingAnotherKindRaisesTheMemoryException)
{
    auto group = GroupOf({Line(RECT{0, 0, 10, 10})});
    std::vector<BYTE> bytes = Stored(*group);
    // Type code, flags, role index, then the segment's code.
    const size_t at = 2 + 4 + 2;
    ASSERT_EQ(bytes[at] | (bytes[at + 1] << 8), ES_SEG_GROUP_RECT);
    for (WORD code : {(WORD)ES_TYPE_SHAPE_LINE, (WORD)ES_TYPE_SHAPE_GROUP, (WORD)0x4281, (WORD)0x1234})
    {
        bytes[at] = (BYTE)code;
        bytes[at + 1] = (BYTE)(code >> 8);
        esShapeGroup bad;
        EXPECT_EQ(LoadBytes(bad, bytes), kMemoryException) << std::hex << code;
    }
}

namespace
{
// Groups nested n deep around one line.
std::unique_ptr<esShapeGroup> Nested(int n)
{
    std::unique_ptr<esShapeGroup> g = GroupOf({Line(RECT{0, 0, 10, 10})});
    for (int i = 1; i < n; i++) g = GroupOf({g.release()});
    return g;
}
} // namespace

// A record nesting groups deeper than any drawing does is damaged and refused before the reader
// runs out of stack; ordinary depths read back.
TEST(ShapeGroupRecord, GroupsNestedBeyondAnyDrawingAreRefused)
{
    esShapeGroup ordinary;
    EXPECT_EQ(LoadBytes(ordinary, Stored(*Nested(50))), -1);
    esShapeGroup deep;
    EXPECT_EQ(LoadBytes(deep, Stored(*Nested(5000))), kMemoryException);
}

// A layer that is not finite would spread through every member when pushed down: damaged.
TEST(ShapeGroupRecord, ALayerThatIsNotFiniteIsDamaged)
{
    auto group = GroupOf({Line(RECT{0, 0, 10, 10})});
    std::vector<BYTE> bytes = Stored(*group);
    // The identity layer is the byte before the presentation flags: make it carry dx = NaN.
    bytes.insert(bytes.end() - 2, {0, 0, 0xC0, 0x7F});
    bytes[bytes.size() - 7] = 0x10;
    esShapeGroup bad;
    EXPECT_EQ(LoadBytes(bad, bytes), kMemoryException);
    bytes[bytes.size() - 4] = 0x80; // +infinity
    bytes[bytes.size() - 3] = 0x7F;
    esShapeGroup infinite;
    EXPECT_EQ(LoadBytes(infinite, bytes), kMemoryException);
    bytes[bytes.size() - 3] = 0x3F; // 1.0
    esShapeGroup fine;
    EXPECT_EQ(LoadBytes(fine, bytes), -1);
    EXPECT_EQ(Elements(*fine.GetMatrix()), (std::vector<float>{1, 0, 0, 1, 1, 0}));
}

// The ungroup block's rectangle data is read back as the group's rectangle: a matrix in it that
// is not finite is damaged, as it is in the rectangle's own record.
TEST(ShapeGroupUngroup, AnUngroupBlockWithANonFiniteRectangleMatrixIsDamaged)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        ar.WriteDWord(0);
        esMatrixObj().Serialize(ar);
        // The rectangle's matrix with dx = +infinity, then its corners, flags and scale.
        ar.WriteByte(0x10);
        ar.WriteFloat(std::numeric_limits<float>::infinity());
        ar << POINT{0, 0} << POINT{10, 10};
        ar.WriteByte(0);
        ar.WriteFloat(1.0f);
        ar.WriteWord(0xFFFF);
        ar.Close();
    }
    zArchive ar(&block, 1);
    esShapeGroup group;
    EXPECT_THROW(group.SetGroupInfo(ar), int);
    EXPECT_EQ(Elements(*group.GetRectObject()->GetMatrix()), kIdentity);
}

// The repeat grid: its size from the counts (none taken as one) and the pitch, its record with
// the first cell's place only after 1.7.5.16, and the group's rectangle fitted to it with the
// offset moved into the rectangle's matrix.
TEST(ShapeGroupRepeater, TheGridSizesStoresAndFitsTheGroupsRectangle)
{
    struct Case
    {
        int width, height;
        short gapX, gapY;
        WORD cols, rows;
        LONG cx, cy;
    };
    const Case cases[] = {{100, 50, 10, 5, 3, 2, 320, 105},
                          {100, 50, 10, 5, 0, 0, 100, 50},
                          {100, 50, -20, 0, 4, 1, 340, 50},
                          {0x7FFFFFFF, 10, 0, 0, 0xFFFF, 1, 0x7FFFFFFF, 10}};
    for (const Case& c : cases)
    {
        esShapeRepeater grid(c.gapX, c.gapY);
        grid.m_nCellWidth = c.width;
        grid.m_nCellHeight = c.height;
        grid.m_wCols = c.cols;
        grid.m_wRows = c.rows;
        EXPECT_EQ(grid.GetSize(), zSize(c.cx, c.cy)) << c.width << " x " << c.cols;
    }

    esShapeRepeater grid(7, 8);
    const RECT cell{10, 20, 110, 70};
    grid.InitializeSize(&cell);
    grid.m_wCols = 3;
    zMemory block;
    {
        zArchive ar(&block, 0);
        grid.Serialize(ar, nullptr);
        ar.Close();
    }
    EXPECT_EQ(block.GetLength(), 24);
    esStyleSheet sheet(nullptr);
    ASSERT_TRUE(sheet.BeginSerilize(4, 0x01070510));
    esShapeRepeater old;
    // An old record starts at the cell's width: the first eight bytes here are not part of it.
    zMemory tail;
    tail.CopyFrom(block.GetData() + 8, 16);
    zArchive ar(&tail, 1);
    old.Serialize(ar, &sheet);
    sheet.EndSerilize();
    EXPECT_EQ(old.m_nLeft, 0);
    EXPECT_EQ(old.IsEqual(&grid), 1);

    auto group = GroupOf({Line(RECT{1000, 2000, 1100, 2050})});
    group->InitGroupInfo(0x1000, 10, 0);
    // As the group command leaves it: the first cell is the members' rectangle.
    group->Regroup(0, 0);
    group->GetGroupInfo()->m_wCols = 3;
    group->GetRectObject()->Normalize(0);
    EXPECT_EQ(group->GetRectObject()->GetRect(), zRect(1000, 2000, 1320, 2050));
    EXPECT_EQ(Elements(*group->GetRectObject()->GetMatrix()), kIdentity);
    // The first cell moved: the rectangle follows it and keeps its place through its matrix.
    group->GetGroupInfo()->m_nLeft = 0;
    group->GetGroupInfo()->m_nTop = 0;
    group->GetRectObject()->Normalize(0);
    EXPECT_EQ(group->GetRectObject()->GetRect(), zRect(0, 0, 320, 50));
    EXPECT_EQ(Elements(*group->GetRectObject()->GetMatrix()), (std::vector<float>{1, 0, 0, 1, 1000, 2000}));
}

// A group's fill and liquid are those of the first member that offers them to it, a member
// group answering for its own members; members that do not offer theirs are passed over.
TEST(ShapeGroupMembers, FillAndLiquidComeFromTheFirstMemberThatOffersThem)
{
    auto path = [](DWORD flags, bool brush, esLiquid* liquid) {
        auto* p = new esShapePath();
        p->m_dwFlags = flags | ES_SHAPE_CLOSED;
        if (brush) p->SetBrush(new esSolidBrush(0xFFFF0000));
        if (liquid) p->SetLiquid(liquid);
        return p;
    };
    auto* hidden = new esLiquid();
    auto* offered = new esLiquid();
    auto inner = GroupOf({path(0, true, nullptr), path(0x480000, true, offered)});
    inner->m_dwFlags |= 0x480000;
    auto group = GroupOf({Line(RECT{0, 0, 10, 10}, 0x080000), path(0, true, hidden), inner.release()});
    esBrushInfo info;
    EXPECT_EQ(group->GetBrushInfo(&info), 1);
    EXPECT_EQ(group->GetBrushInfo(nullptr), 1);
    EXPECT_EQ(group->GetLiquidObj(), offered);

    auto none = GroupOf({path(0, true, hidden = new esLiquid()), path(0x480000, false, nullptr)});
    EXPECT_EQ(none->GetBrushInfo(&info), 0);
    EXPECT_EQ(none->GetLiquidObj(), nullptr);
}

// Regrouping in a view mode leaves the view's projection in the group's rectangle and hands the
// members the rest: each member point still lands where it was shown before.
TEST(ShapeGroupTransforms, RegroupingInAViewModeKeepsTheViewInTheRectangle)
{
    for (DWORD mode : {1u, 4u, 16u})
    {
        auto group = GroupOf({Line(RECT{0, 0, 1000, 500}), Line(RECT{200, 300, 900, 800})});
        Gdiplus::Matrix move(1, 0, 0, 1, 300, -100);
        group->AppendMatrix(&move, nullptr);
        const std::vector<POINT> shown = {{300, -100}, {1300, 400}, {500, 200}};
        group->Regroup(0, mode);
        Gdiplus::Matrix total;
        total.Multiply(group->GetFirstMember()->GetSeg()->GetMatrix(), Gdiplus::MatrixOrderAppend);
        total.Multiply(group->GetRectObject()->GetMatrix(), Gdiplus::MatrixOrderAppend);
        EXPECT_FALSE(group->GetRectObject()->GetMatrix()->IsIdentity()) << mode;
        const std::vector<POINT> local = {{0, 0}, {1000, 500}, {200, 300}};
        for (size_t i = 0; i < local.size(); i++)
        {
            Gdiplus::PointF p((float)local[i].x, (float)local[i].y);
            total.TransformPoints(&p, 1);
            EXPECT_NEAR(p.X, shown[i].x, 0.5) << mode;
            EXPECT_NEAR(p.Y, shown[i].y, 0.5) << mode;
        }
    }
}
