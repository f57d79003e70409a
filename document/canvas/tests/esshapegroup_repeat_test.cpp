// Repeat grids read from outside: the group's rectangle from the grid's corner cells (the same
// rectangle as every cell's), and the bound on the member copies a stored grid may ask for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esshapegroup.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/eslinelist.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/canvas/tests/grouprepeat_fixture.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
const int kMemoryException = 0;

// A repeat group of the members, fitted as the group command leaves it, then given its counts.
std::unique_ptr<esShapeGroup> Repeat(std::vector<esShapeBase*> members, DWORD kind, short gapX, short gapY,
                                     WORD cols, WORD rows)
{
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    for (esShapeBase* m : members) group->Append(m);
    group->RecalcLayout();
    MakeRepeat(*group, kind, gapX, gapY, cols, rows);
    return group;
}

int Runs(const esLineList& list)
{
    int n = 0;
    for (const esSegObj* s = list.GetHead(); s; s = s->m_pNext) n++;
    return n;
}

// The rectangle of the group's lines, walking every cell or only the corner cells; with view
// given, under that matrix too.
zRect Lines(const esShapeGroup& group, int boundsOnly, const Gdiplus::Matrix* view = nullptr, int* runs = nullptr)
{
    esLineList list;
    list.SetBoundsOnly(boundsOnly);
    group.GetLineList(&list, 1);
    if (runs) *runs = Runs(list);
    return list.GetRect(view);
}

using estest::LoadBytes;

// Two symbol library records the fuzzer found (their first byte picks the symbol reader): each
// nests repeat grids whose cells multiply to far more copies than any drawing holds.
const BYTE kSlowSymbol1[] = {
    0x01, 0xC5, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00,
    0x00, 0x02, 0x00, 0x00, 0x00, 0x09, 0x31, 0x05, 0x00, 0x00, 0x04, 0xFF, 0xFF, 0x81, 0x42, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00,
    0x00, 0x00, 0x11, 0x00, 0x00, 0x80, 0x3F, 0x01, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50,
    0x00, 0x00, 0x00, 0x08, 0x30, 0x00, 0x71, 0x00, 0x04, 0xFF, 0xFF, 0x01, 0xB0, 0x00, 0x02, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x04, 0x00, 0x28, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x80, 0xBF, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xFF,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x50, 0x00, 0x00, 0x00, 0x01, 0x00, 0x09, 0x31, 0x05, 0x00,
    0x00, 0x04, 0xC8, 0xFF, 0x81, 0x42, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x73, 0xFF, 0xFE,
    0x71, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x10, 0xE9, 0x00, 0x23, 0x00, 0x00, 0x28, 0x00, 0x00, 0x00, 0x28, 0x00,
    0x00, 0x04, 0x11, 0x00, 0x00, 0x80, 0x2B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x20, 0x00, 0xB3, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7B, 0x7B, 0x7B, 0x7B, 0x7B,
    0x7B, 0x7B, 0x7B, 0x7B, 0x7B, 0x7B, 0x7B, 0x7B, 0x7B, 0x8E, 0x7B, 0x7B, 0x7B, 0x7B, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x02, 0x00, 0x7B, 0x7B, 0x7B, 0xFF, 0x3F, 0x01, 0xFF,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00,
    0x05, 0x00, 0x00, 0x00, 0x6B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00, 0x00,
    0x00, 0x28, 0x00, 0x7A, 0x00, 0x00, 0x04, 0x11, 0xF6, 0x00, 0x80, 0x3F, 0x01, 0xFF, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};
// The second differs from the first in one byte.
std::vector<BYTE> SlowSymbol2()
{
    std::vector<BYTE> bytes(std::begin(kSlowSymbol1), std::end(kSlowSymbol1));
    bytes[232] = 0x2D;
    return bytes;
}
} // namespace

// The corner cells give the rectangle every cell gives: across, down, both, a ring, gaps wider,
// narrower (overlapping cells) and none, under a group matrix that scales and turns, and under a
// view matrix as the selection's rectangle is taken.
TEST(ShapeGroupRepeatRect, TheCornerCellsGiveTheRectangleOfEveryCell)
{
    struct Case
    {
        DWORD kind;
        short gapX, gapY;
        WORD cols, rows;
        float turn, scale;
    };
    const Case cases[] = {
        {0x1000, 10, 0, 5, 1, 0, 1},      {0x2000, 0, 7, 1, 6, 0, 1},     {0x3000, 10, 5, 4, 3, 0, 1},
        {ES_GROUP_RING, 3, 3, 5, 4, 0, 1}, {ES_GROUP_RING, 0, 0, 2, 7, 0, 1}, {0x3000, -30, -15, 6, 5, 0, 1},
        {0x3000, 0, 0, 0, 0, 0, 1},       {0x3000, 12, 4, 3, 4, 30, 1.5f}, {ES_GROUP_RING, 5, 9, 6, 6, -75, 0.5f},
        {0x3000, -60, 20, 7, 2, 200, 2},   {0x1000, 1, 0, 1, 1, 45, 1},
    };
    for (const Case& c : cases)
    {
        auto group = Repeat({shapetest::RectLine(RECT{-40, 10, 60, 90}), shapetest::RectLine(RECT{20, -30, 35, 140})}, c.kind, c.gapX, c.gapY, c.cols,
                            c.rows);
        group->GetRectObject()->GetMatrix()->Rotate(c.turn);
        group->GetRectObject()->GetMatrix()->Scale(c.scale, c.scale);
        int all = 0, corners = 0;
        const zRect every = Lines(*group, 0, nullptr, &all);
        EXPECT_EQ(Lines(*group, 1, nullptr, &corners), every) << c.kind << " " << c.cols << " x " << c.rows;
        EXPECT_FALSE(every.IsRectEmpty());
        EXPECT_LE(corners, 2 * 4);
        Gdiplus::Matrix view(0.8f, 0.6f, -0.6f, 0.8f, 13.0f, -7.0f);
        EXPECT_EQ(Lines(*group, 1, &view), Lines(*group, 0, &view)) << c.kind << " " << c.cols << " x " << c.rows;
    }
}

// Nested repeats: the inner grid's corners inside the outer grid's corners give the rectangle of
// every copy, and the work stays at four corner cells a level however large the counts are.
TEST(ShapeGroupRepeatRect, NestedRepeatsTakeTheirRectangleFromCornersAtEveryLevel)
{
    auto inner = Repeat({shapetest::RectLine(RECT{0, 0, 30, 20})}, 0x3000, 5, 5, 3, 4);
    auto middle = Repeat({inner.release(), shapetest::RectLine(RECT{-10, -10, 5, 200})}, ES_GROUP_RING, 8, -4, 5, 3);
    auto outer = Repeat({middle.release()}, 0x1000, 20, 0, 4, 1);
    outer->GetRectObject()->GetMatrix()->Rotate(17);
    int all = 0, corners = 0;
    const zRect every = Lines(*outer, 0, nullptr, &all);
    EXPECT_EQ(Lines(*outer, 1, nullptr, &corners), every);
    // Every cell: 4 outer x 12 ring cells x (12 inner + 1 line); corners: 2 x 4 x (4 + 1).
    EXPECT_EQ(all, 4 * 12 * (12 + 1));
    EXPECT_EQ(corners, 2 * 4 * (4 + 1));
    // The group's own rectangle is the same, taken from the corners.
    auto plain = std::make_unique<esShapeGroup>();
    plain->SetRectObject();
    plain->Append(outer.release());
    EXPECT_EQ(plain->RecalcGroupRect(), every);

    // The largest grids a stored group may hold, nested: still four corner cells a level.
    auto big = Repeat({shapetest::RectLine(RECT{0, 0, 3, 3})}, 0x3000, 1, 1, 32, 32);
    auto bigger = Repeat({big.release()}, 0x3000, 0, 0, 32, 32);
    EXPECT_EQ(bigger->DrawnCopies(esShapeGroup::kMaxDrawnCopies), esShapeGroup::kMaxDrawnCopies);
    Lines(*bigger, 1, nullptr, &corners);
    EXPECT_EQ(corners, 16);
}

// The copies drawing makes: cells times the members' copies, an empty group counting one, and
// counting stops above the cap.
TEST(ShapeGroupRepeatBound, DrawnCopiesMultiplyCellsByTheMembersCopies)
{
    auto plain = std::make_unique<esShapeGroup>();
    plain->SetRectObject();
    EXPECT_EQ(plain->DrawnCopies(100), 1u);
    EXPECT_EQ(plain->RepeatsCells(), 0);
    for (int i = 0; i < 10; i++) plain->Append(shapetest::RectLine(RECT{0, 0, 5, 5}));
    EXPECT_EQ(plain->DrawnCopies(100), 10u);
    EXPECT_EQ(plain->DrawnCopies(5), 6u);
    EXPECT_EQ(plain->RepeatsCells(), 0);

    auto grid = Repeat({shapetest::RectLine(RECT{0, 0, 5, 5}), shapetest::RectLine(RECT{0, 0, 9, 9})}, 0x3000, 0, 0, 3, 7);
    EXPECT_EQ(grid->DrawnCopies(1000), 3u * 7 * 2);
    EXPECT_EQ(grid->DrawnCopies(41), 42u);
    EXPECT_EQ(grid->RepeatsCells(), 1);
    auto one = Repeat({shapetest::RectLine(RECT{0, 0, 5, 5})}, 0x3000, 0, 0, 1, 0);
    EXPECT_EQ(one->RepeatsCells(), 0);
    plain->Append(grid.release());
    EXPECT_EQ(plain->DrawnCopies(1000), 10u + 42);
    EXPECT_EQ(plain->RepeatsCells(), 1);
    auto full = Repeat({shapetest::RectLine(RECT{0, 0, 5, 5})}, ES_GROUP_RING, 0, 0, 0xFFFF, 0xFFFF);
    EXPECT_EQ(full->DrawnCopies(esShapeGroup::kMaxDrawnCopies), esShapeGroup::kMaxDrawnCopies + 1);
}

// A stored grid is read up to the bound and refused as damaged past it, alone, nested or side
// by side; the refusal is the one other damaged group records give.
TEST(ShapeGroupRepeatBound, AStoredGridPastTheBoundIsDamaged)
{
    struct Case
    {
        WORD cols, rows, innerCols, innerRows;
        int siblings;
        int refused;
    };
    const Case cases[] = {
        {1024, 1024, 1, 1, 1, 0}, {1025, 1024, 1, 1, 1, 1}, {0xFFFF, 0xFFFF, 1, 1, 1, 1}, {32, 32, 32, 32, 1, 0},
        {64, 32, 32, 32, 1, 1},   {1, 1, 512, 512, 4, 0},   {1, 1, 512, 512, 5, 1},      {0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<esShapeBase*> members;
        for (int i = 0; i < c.siblings; i++)
            members.push_back(Repeat({shapetest::RectLine(RECT{0, 0, 3, 3})}, 0x3000, 1, 1, c.innerCols, c.innerRows).release());
        auto group = Repeat(members, 0x3000, 0, 0, c.cols, c.rows);
        esShapeGroup back;
        EXPECT_EQ(LoadBytes(back, estest::StoreBytes(*group)), c.refused ? kMemoryException : -1)
            << c.cols << " x " << c.rows << " of " << c.siblings << " x " << c.innerCols << " x "
            << c.innerRows;
    }
    // Ungroup data carries a repeater too.
    auto wide = Repeat({shapetest::RectLine(RECT{0, 0, 3, 3})}, 0x3000, 0, 0, 4096, 2048);
    int size = 0;
    BYTE* info = static_cast<BYTE*>(wide->GetUnGroupInfo(size));
    // Behind the three ids, the count and the one member's id.
    const int head = 4 + 4 + 4 + 2 + 4;
    ASSERT_GT(size, head);
    zMemory block;
    block.CopyFrom(info + head, (unsigned)(size - head));
    std::free(info);
    zArchive ar(&block, 1);
    esShapeGroup again;
    EXPECT_THROW(again.SetGroupInfo(ar), int);
}

// The records the fuzzer found took 17-19 s each: both are refused as damaged, and reading them
// stops before any rectangle is taken.
TEST(ShapeGroupRepeatBound, TheFuzzersSlowSymbolRecordsAreRefused)
{
    for (const std::vector<BYTE>& bytes :
         {std::vector<BYTE>(std::begin(kSlowSymbol1), std::end(kSlowSymbol1)), SlowSymbol2()})
    {
        ASSERT_EQ(bytes[0] % 3, 1);
        zMemory block;
        block.CopyFrom(bytes.data() + 1, (unsigned)(bytes.size() - 1));
        esShapeGroup group;
        group.SetRectObject();
        EXPECT_EQ(estest::Raised(
                      [&]
                      {
                          zArchive ar(&block, 1);
                          group.LoadUserStymbol(ar, nullptr);
                      }),
                  kMemoryException);
    }
}
