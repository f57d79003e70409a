// Path shapes: defaults, the model and tool constructors, the figures the path owns (adding,
// inserting, validating, moving them to another path), closing and opening, and the copy of
// another path's presentation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/animation/esrole.h"
#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/core/esbrushinfo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"

using shapetest::RecordCodes;
using shapetest::SheetUndo;
using shapetest::UndoSet;

namespace
{
// A list of one polyline through the points.
esSegList* ListOf(std::vector<POINT> pts)
{
    // The list comes back unattached and owned by the caller; the tests hand it to a path, which
    // takes it over. The final argument 1 of AddSegObject appends at the end, 0 would put the
    // segment in front.
    auto* list = new esSegList();
    list->AddSegObject(new esSegGon(pts.data(), (int)pts.size(), nullptr), 1);
    return list;
}

// Follows only the forward links and returns borrowed pointers, so a test can compare both the
// order and the identity of the lists.
std::vector<esSegList*> Lists(const esShapePath& path)
{
    std::vector<esSegList*> out;
    for (esSegList* l = path.GetFirstList(); l; l = l->GetNextList()) out.push_back(l);
    return out;
}

// The chain read forwards must be the chain read backwards, every list parented by the path.
void ExpectChainSound(esShapePath& path)
{
    // Walking from the last list and inserting each one at the front yields forward order again. A
    // missing or wrong back link therefore shows up as a shorter or different vector.
    std::vector<esSegList*> back;
    for (esSegList* l = path.GetLastList(); l; l = l->GetPrevList()) back.insert(back.begin(), l);
    EXPECT_EQ(Lists(path), back);
    for (esSegList* l : back) EXPECT_EQ(l->GetParent(), &path);
    // The path's first segment must agree with the head of the chain after every change, and be
    // null when there is no list.
    EXPECT_EQ(path.GetSeg(), path.GetFirstList() ? path.GetFirstList()->GetFirst() : nullptr);
}
} // namespace

TEST(ShapePath, ANewPathIsEmptyWithTheDefaultPresentation)
{
    esShapePath path;
    EXPECT_EQ(path.type(), 0x330F);
    EXPECT_EQ(path.IsEmpty(), 1);
    // Within the mask 0x1030 this value has 0x30 set and 0x1000 clear, which is the open state
    // that CloseFigure and OpenCanvas switch.
    EXPECT_EQ(path.m_dwFlags, 0x40700FFu);
    EXPECT_EQ(path.GetBright(), 100);
    EXPECT_EQ(path.GetPenInfo()->m_crColor, 0xFF01u);
    EXPECT_EQ(path.GetPenInfo()->m_dwStyle, 0u);
    EXPECT_EQ(path.GetPenInfo()->m_nWidth, 80);
    EXPECT_EQ(path.GetStartCap(), 0x0400);
    EXPECT_EQ(path.GetEndCap(), 0x0400);
    EXPECT_EQ(path.GetBrush(), nullptr);
    EXPECT_EQ(path.GetLiquid(), nullptr);
    EXPECT_EQ(path.GetSeg(), nullptr);
    EXPECT_TRUE(path.isKindOf(esShapeCap::ID()));
}

TEST(ShapePath, AModelPathGivesItsPresentationAndWithFillItsBrushAndLiquidButNotItsBrightness)
{
    esShapePath model;
    // Every value set on the model differs from a new path's default, so a member that is not
    // taken over cannot pass unnoticed.
    model.m_dwFlags = 0x1234;
    model.GetPenInfo()->m_crColor = 0xFF0000;
    model.SetCaps(0x0401, 0x0502);
    model.SetBright(40);
    model.SetBrush(new esSolidBrush(0x00FF00, 255));
    auto* liquid = new esLiquid();
    liquid->m_wLevel = 500;
    model.SetLiquid(liquid);

    esShapePath with(&model, 1);
    EXPECT_EQ(with.m_dwFlags, 0x1234u);
    EXPECT_EQ(with.GetPenInfo()->m_crColor, 0xFF0000u);
    EXPECT_EQ(with.GetStartCap(), 0x0401);
    EXPECT_EQ(with.GetEndCap(), 0x0502);
    // The model has 40 here; the constructor leaves the default 100, whereas CopyPropFrom does
    // take the brightness over.
    EXPECT_EQ(with.GetBright(), 100);
    ASSERT_NE(with.GetBrush(), nullptr);
    // Each path owns its fill, so the brush and the liquid must be equal copies at other addresses
    // and not shared pointers.
    EXPECT_NE(with.GetBrush(), model.GetBrush());
    EXPECT_TRUE(with.GetBrush()->IsEqual(model.GetBrush()));
    ASSERT_NE(with.GetLiquid(), nullptr);
    EXPECT_NE(with.GetLiquid(), model.GetLiquid());
    EXPECT_EQ(with.GetLiquid()->m_wLevel, 500);
    // Only the presentation is taken from the model; the new path starts without figures.
    EXPECT_EQ(with.IsEmpty(), 1);

    esShapePath without(&model, 0);
    EXPECT_EQ(without.GetBrush(), nullptr);
    EXPECT_EQ(without.GetLiquid(), nullptr);

    // A null model is allowed even with the fill asked for, and gives the plain defaults.
    esShapePath none(nullptr, 1);
    EXPECT_EQ(none.m_dwFlags, 0x40700FFu);
}

TEST(ShapePath, AddedListsChainInOrderAndTheFirstSegmentFollowsTheFirstList)
{
    esShapePath path;
    // A null list is ignored and leaves the path empty.
    path.AddSegList(nullptr);
    EXPECT_EQ(path.IsEmpty(), 1);

    esSegList* a = ListOf({{0, 0}, {10, 0}});
    esSegList* b = ListOf({{0, 10}, {10, 10}});
    path.AddSegList(a);
    path.AddSegList(b);
    EXPECT_EQ(Lists(path), (std::vector<esSegList*>{a, b}));
    ExpectChainSound(path);

    // An empty list is refused and deleted (the sanitizer checks the deletion).
    EXPECT_EQ(path.AddSegListEx(new esSegList()), 0);
    // The result 0 covers a null list as well as an empty one; 1 means the list was chained at the
    // end.
    EXPECT_EQ(path.AddSegListEx(nullptr), 0);
    esSegList* c = ListOf({{0, 20}, {10, 20}});
    EXPECT_EQ(path.AddSegListEx(c), 1);
    EXPECT_EQ(Lists(path), (std::vector<esSegList*>{a, b, c}));

    // Inserting in front changes the first segment.
    esSegList* d = ListOf({{5, 5}, {6, 6}});
    // The second argument is the neighbour and the third the side: 1 places the list after it, 0
    // before it. Without a neighbour the meaning turns to the ends of the chain, 1 for the very
    // front and 0 for the very end.
    path.Insert(d, nullptr, 1);
    EXPECT_EQ(Lists(path), (std::vector<esSegList*>{d, a, b, c}));
    esSegList* e = ListOf({{7, 7}, {8, 8}});
    path.Insert(e, b, 0);
    esSegList* f = ListOf({{9, 9}, {8, 8}});
    path.Insert(f, b, 1);
    esSegList* g = ListOf({{1, 9}, {8, 8}});
    path.Insert(g, nullptr, 0);
    // Traced from d a b c: e goes before b, f after b, and g to the end, giving d a e b f c g.
    EXPECT_EQ(Lists(path), (std::vector<esSegList*>{d, a, e, b, f, c, g}));
    ExpectChainSound(path);
    EXPECT_EQ(path.GetListCount(), 7);
}

TEST(ShapePath, ASegmentGoesToTheFirstListAtEitherEndAndBecomesTheFirstSegmentMember)
{
    esShapePath path;
    auto* first = new esSegGon(zPoint(0, 0), zPoint(10, 0));
    // The path has no list yet, so adding a segment has to create one to hold it.
    path.AddSegObject(first, 1);
    ASSERT_EQ(path.GetListCount(), 1);
    EXPECT_EQ(path.GetSeg(), first);
    // With a second list present, the append below shows that a segment goes to the end of the
    // first list, not to the end of the whole path.
    path.AddSegList(ListOf({{0, 50}, {10, 50}}));

    auto* front = new esSegGon(zPoint(-10, 0), zPoint(0, 0));
    path.AddSegObject(front, 0);
    EXPECT_EQ(path.GetFirstList()->GetFirst(), front);
    EXPECT_EQ(path.GetSeg(), front);
    auto* back = new esSegGon(zPoint(10, 0), zPoint(20, 0));
    path.AddSegObject(back, 1);
    EXPECT_EQ(path.GetFirstList()->GetLast(), back);
    EXPECT_EQ(path.GetFirstList()->GetCount(), 3);
}

TEST(ShapePath, CheckValidDropsEmptyListsAndSaysWhetherAnyRemain)
{
    esShapePath path;
    // AddSegList accepts an empty list, unlike AddSegListEx. Empty lists at both ends make
    // CheckValid relink the head and the tail of the chain.
    path.AddSegList(new esSegList());
    esSegList* kept = ListOf({{0, 0}, {10, 0}});
    path.AddSegList(kept);
    path.AddSegList(new esSegList());
    EXPECT_EQ(path.CheckValid(), 1);
    EXPECT_EQ(Lists(path), (std::vector<esSegList*>{kept}));
    ExpectChainSound(path);

    esShapePath hollow;
    hollow.AddSegList(new esSegList());
    // When nothing but empty lists was there, the result is 0 and the path is left truly empty,
    // with no first segment left behind.
    EXPECT_EQ(hollow.CheckValid(), 0);
    EXPECT_EQ(hollow.IsEmpty(), 1);
    EXPECT_EQ(hollow.GetSeg(), nullptr);
}

TEST(ShapePath, LoadPtsListMovesEveryListAfterTheTargetsOwnAndDeletesTheSource)
{
    esShapePath target;
    esSegList* own = ListOf({{0, 0}, {1, 1}});
    target.AddSegList(own);
    // The source must live on the heap, because LoadPtsList deletes the object it is called on; it
    // must not be touched after that call.
    auto* source = new esShapePath();
    esSegList* a = ListOf({{2, 2}, {3, 3}});
    esSegList* b = ListOf({{4, 4}, {5, 5}});
    source->AddSegList(a);
    source->AddSegList(b);
    source->LoadPtsList(&target); // the source is gone; the sanitizer checks nothing leaks
    // The same pointers are expected, so the lists are moved and not copied, and their parent has
    // to change to the target.
    EXPECT_EQ(Lists(target), (std::vector<esSegList*>{own, a, b}));
    ExpectChainSound(target);
}

TEST(ShapePath, EnumSegmentsVisitsListByListAndStopsWhenAsked)
{
    esShapePath path;
    path.AddSegList(ListOf({{0, 0}, {1, 1}}));
    // Two segments in the first list and one in the second tell list order apart from segment
    // order: 0x4702 and 0x4703 come before the second list's 0x4702.
    path.GetFirstList()->AddSegObject(new esSegBezier(zPoint(1, 1)), 1);
    path.AddSegList(ListOf({{4, 4}, {5, 5}}));
    std::vector<WORD> codes;
    EXPECT_EQ(path.EnumSegments([&](esSeg* s, int&) { codes.push_back(s->type()); }), 0);
    EXPECT_EQ(codes, (std::vector<WORD>{0x4702, 0x4703, 0x4702}));
    int seen = 0;
    // The callback leaves stop at 0 for the first segment and sets it to 1 on the second, so the
    // third is not visited. The result 1 reports an early stop, 0 a complete walk.
    EXPECT_EQ(path.EnumSegments([&](esSeg*, int& stop) { stop = ++seen == 2; }), 1);
    EXPECT_EQ(seen, 2);
}

TEST(ShapePath, OpeningAClosedPathRecordsTheFlagsAndOffersBothArrows)
{
    SheetUndo u;
    esShapePath path;
    path.CloseFigure(0);
    EXPECT_EQ(path.m_dwFlags & 0x1030u, 0x1000u);
    // The whole flag word is kept, not just the masked bits, so the undo below must restore every
    // flag exactly.
    const DWORD closed = path.m_dwFlags;
    path.OpenCanvas(&u.undo);
    EXPECT_EQ(path.m_dwFlags & 0x1030u, 0x30u);
    EXPECT_EQ(RecordCodes(u.undo), (std::vector<WORD>{ES_UNDO_SHAPE_FLAGS}));
    auto redo = UndoSet(u.undo);
    EXPECT_EQ(path.m_dwFlags, closed);

    // An open path stays as it is and records nothing.
    esShapePath open;
    // A separate undo object keeps the records of the closed path out of this check.
    SheetUndo v;
    open.OpenCanvas(&v.undo);
    EXPECT_TRUE(RecordCodes(v.undo).empty());
    EXPECT_EQ(open.m_dwFlags, 0x40700FFu);
}

TEST(ShapePath, CopyPropFromTakesThePresentationAndAClonedRoleButLeavesTheSegments)
{
    esStyleSheet sheet(nullptr);
    esShapePath source;
    source.SetBright(30);
    // This is the default flag word with 0x1000 added, so the copy can be seen.
    source.m_dwFlags = 0x40710FF;
    source.GetPenInfo()->m_nWidth = 12;
    source.SetCaps(0x0301, 0x0302);
    source.SetBrush(new esHatchBrush(3, 0x11, 0x22, 200));
    source.SetLiquid(new esLiquid());
    ASSERT_EQ(source.SetRole(&sheet, u"Role"), 0x330F);

    esShapePath path;
    path.AddSegList(ListOf({{0, 0}, {10, 10}}));
    // The target starts with a brush of another kind, so the hatch kind 2 found later proves that
    // the old one was replaced.
    path.SetBrush(new esSolidBrush(0x33, 255));
    path.CopyPropFrom(&sheet, &source, 0);
    EXPECT_EQ(path.GetBright(), 30);
    EXPECT_EQ(path.m_dwFlags, 0x40710FFu);
    EXPECT_EQ(path.GetPenInfo()->m_nWidth, 12);
    EXPECT_EQ(path.GetStartCap(), 0x0301);
    EXPECT_EQ(path.GetEndCap(), 0x0302);
    ASSERT_NE(path.GetBrush(), nullptr);
    EXPECT_EQ(path.GetBrush()->GetKind(), 2);
    EXPECT_TRUE(path.GetBrush()->IsEqual(source.GetBrush()));
    ASSERT_NE(path.GetLiquid(), nullptr);
    EXPECT_NE(path.GetLiquid(), source.GetLiquid());
    ASSERT_NE(path.GetRole(), nullptr);
    EXPECT_NE(path.GetRole(), source.GetRole());
    // The cloned role must point to the path that received it, not to the source it was cloned
    // from.
    EXPECT_EQ(path.GetRole()->GetParent(), &path);
    EXPECT_EQ(path.GetListCount(), 1);

    // Without a sheet the role goes and none comes.
    esShapePath bare;
    bare.CopyPropFrom(nullptr, &source, 0);
    EXPECT_EQ(bare.GetRole(), nullptr);
    // A source without a brush leaves none.
    esShapePath plain;
    // The path still holds the hatch brush from the first copy, so a null brush in the source has
    // to clear it.
    path.CopyPropFrom(nullptr, &plain, 0);
    EXPECT_EQ(path.GetBrush(), nullptr);
}

// Changing the fill keeps what the user did not change: the transparency unless the
// description gives one, and the placement of a laid-out fill unless a matrix is given.
TEST(ShapePath, ANewFillKeepsTheOldTransparencyAndPlacementUnlessGiven)
{
    esShapePath path;
    auto* old = new esHatchBrushEx(1, 0x11, 0, 90);
    const float placed[6] = {2, 0, 0, 2, 10, 20};
    // A scale of 2 and an offset of 10, 20 differ from the identity, so a lost placement would be
    // noticed.
    old->SetMatrixElements(placed);
    path.SetBrush(old);

    esBrushInfo info;
    info.m_byType = 20;
    info.m_nHatchStyle = 3;
    info.m_crHatch = 0x22;
    info.m_byAlpha = 255;
    // Bit 0x1000000 of m_dwChanged is what marks the transparency as given. It is not set here, so
    // the old brush's 90 outlives the 255 in the description, and the null matrix keeps the old
    // placement.
    path.SetBrushObj(&info, nullptr, nullptr);
    ASSERT_NE(path.GetBrush(), nullptr);
    EXPECT_EQ(path.GetBrush()->GetBrushTrs(), 90);
    // The kept 90 must not be written back into the caller's description.
    EXPECT_EQ(info.m_byAlpha, 255);
    auto* ex = static_cast<esHatchBrushEx*>(path.GetBrush());
    EXPECT_EQ(std::vector<float>(ex->GetMatrixElements(), ex->GetMatrixElements() + 6),
              std::vector<float>(placed, placed + 6));

    // A given transparency and a given matrix win.
    info.m_dwChanged |= 0x1000000;
    Gdiplus::Matrix shift(1, 0, 0, 1, 5, 5);
    // With the bit set the 255 now applies, and the offset 5, 5 replaces the old matrix entirely
    // instead of being combined with it.
    path.SetBrushObj(&info, nullptr, &shift);
    EXPECT_EQ(path.GetBrush()->GetBrushTrs(), 255);
    ex = static_cast<esHatchBrushEx*>(path.GetBrush());
    EXPECT_EQ(std::vector<float>(ex->GetMatrixElements(), ex->GetMatrixElements() + 6),
              (std::vector<float>{1, 0, 0, 1, 5, 5}));

    // A solid fill has no placement to keep.
    esBrushInfo solid(0x123456u);
    // The brush being replaced has a matrix but the new one is solid, so the change of kind must
    // work without carrying the placement over.
    path.SetBrushObj(&solid, nullptr, nullptr);
    EXPECT_EQ(path.GetBrush()->GetKind(), 1);
}
