// The path shape's stored form (its compact and count forms, the shared matrix, fill and
// brightness), damaged records, copies and equality, and the undo records of its fill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/esliquid.h"
#include "document/segments/essegon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/shapetest_fixture.h"

using shapetest::Load;
using shapetest::Redo;
using shapetest::SheetUndo;
using shapetest::Stored;
using shapetest::UndoSet;

namespace
{
std::vector<BYTE> StoredBy(const std::function<void(zArchive&)>& write)
{
    zMemory block;
    zArchive ar(&block, 0);
    write(ar);
    ar.Close();
    const BYTE* p = block.GetData();
    return std::vector<BYTE>(p, p + block.GetLength());
}

esSegList* ListOf(std::vector<std::vector<POINT>> segs)
{
    auto* list = new esSegList();
    for (auto& pts : segs) list->AddSegObject(new esSegGon(pts.data(), (int)pts.size(), nullptr), 1);
    return list;
}

// The bytes of the path's own part, after the arrow shape's record.
std::vector<BYTE> Own(esShapePath& path, esStyleSheet* sheet)
{
    const size_t cap = StoredBy([&](zArchive& ar) { path.esShapeCap::Serialize(ar, sheet, 0); }).size();
    std::vector<BYTE> all = Stored(path, sheet);
    return std::vector<BYTE>(all.begin() + (long)cap, all.end());
}

WORD WordAt(const std::vector<BYTE>& b, size_t i)
{
    return (WORD)(b[i] | (b[i + 1] << 8));
}

// Stores the path and loads the bytes (type code off) into a new one.
std::unique_ptr<esShapePath> RoundTrip(esShapePath& path, esStyleSheet* sheet)
{
    auto back = std::make_unique<esShapePath>();
    Load(*back, shapetest::Body(Stored(path, sheet)), sheet);
    return back;
}

void Shift(esSeg* seg, float dx)
{
    const float six[6] = {1, 0, 0, 1, dx, 0};
    seg->SetMatrixElements(six);
}
} // namespace

TEST(ShapePathStore, OneSegmentWithASheetIsCompactAndWithoutOneTakesTheCountForm)
{
    SheetUndo u;
    esShapePath path;
    path.AddSegList(ListOf({{{0, 0}, {100, 0}, {100, 50}}}));

    std::vector<BYTE> own = Own(path, &u.sheet);
    EXPECT_EQ(own[0], 0x02);
    EXPECT_EQ(WordAt(own, 1), 0x4702); // the segment itself, no count
    EXPECT_EQ(own.back(), 100);

    own = Own(path, nullptr);
    EXPECT_EQ(own[0], 0x00);
    EXPECT_EQ(WordAt(own, 1), 1);      // one list
    EXPECT_EQ(WordAt(own, 3), 0x2030); // its type code, `30 20`
    EXPECT_EQ(own.back(), 100);

    for (esStyleSheet* sheet : {&u.sheet, (esStyleSheet*)nullptr})
    {
        auto back = RoundTrip(path, sheet);
        EXPECT_EQ(back->GetListCount(), 1);
        EXPECT_EQ(back->GetSeg(), back->GetFirstList()->GetFirst());
        EXPECT_EQ(back->GetSeg()->GetVertexCount(), 3);
    }
}

TEST(ShapePathStore, SegmentsSharingOneMatrixStoreItOnceAndADifferentOneRemovesTheBit)
{
    SheetUndo u;
    esShapePath path;
    path.AddSegList(ListOf({{{0, 0}, {100, 0}}, {{100, 0}, {100, 50}}}));
    path.AddSegList(ListOf({{{0, 90}, {10, 90}}}));
    esSeg* a = path.GetFirstList()->GetFirst();
    esSeg* b = a->GetNext();
    esSeg* c = path.GetLastList()->GetFirst();

    std::vector<BYTE> own = Own(path, &u.sheet);
    EXPECT_EQ(own[0], 0x08);
    // The identity is a mask of 0 just before the brightness.
    EXPECT_EQ(own[own.size() - 2], 0x00);
    auto back = RoundTrip(path, &u.sheet);
    EXPECT_TRUE(back->IsEqual(&path, &u.sheet));

    for (esSeg* s : {a, b, c}) Shift(s, 7.5f);
    own = Own(path, &u.sheet);
    EXPECT_EQ(own[0], 0x08);
    back = RoundTrip(path, &u.sheet);
    back->EnumSegments([](esSeg* s, int&) {
        float six[6];
        s->GetMatrix()->GetElements(six);
        EXPECT_EQ(six[4], 7.5f);
    });
    EXPECT_TRUE(back->IsEqual(&path, &u.sheet));

    Shift(c, 1.0f);
    own = Own(path, &u.sheet);
    EXPECT_EQ(own[0], 0x00);
    back = RoundTrip(path, &u.sheet);
    EXPECT_TRUE(back->IsEqual(&path, &u.sheet));
}

TEST(ShapePathStore, BrushLiquidAndBrightnessComeBackAndTheBrightnessIsTheLastByte)
{
    esShapePath path;
    path.AddSegList(ListOf({{{0, 0}, {100, 0}, {100, 50}}}));
    path.SetBright(42);
    path.SetBrush(new esHatchBrush(5, 0x112233, 0x445566, 128));
    auto* liquid = new esLiquid();
    liquid->m_wLevel = 600;
    liquid->m_crFill = 0xFF00FF00;
    path.SetLiquid(liquid);

    std::vector<BYTE> own = Own(path, nullptr);
    EXPECT_EQ(own[0], 0x30);
    EXPECT_EQ(own.back(), 42);
    auto back = RoundTrip(path, nullptr);
    ASSERT_NE(back->GetBrush(), nullptr);
    EXPECT_TRUE(back->GetBrush()->IsEqual(path.GetBrush()));
    ASSERT_NE(back->GetLiquid(), nullptr);
    EXPECT_TRUE(back->GetLiquid()->IsEqual(path.GetLiquid()));
    EXPECT_EQ(back->GetBright(), 42);
    EXPECT_TRUE(back->IsEqual(&path, nullptr));

    // Loading over a filled path replaces its figures and fill.
    esShapePath bare;
    bare.AddSegList(ListOf({{{5, 5}, {6, 6}}}));
    Load(*back, shapetest::Body(Stored(bare, nullptr)), nullptr);
    EXPECT_EQ(back->GetBrush(), nullptr);
    EXPECT_EQ(back->GetLiquid(), nullptr);
    EXPECT_EQ(back->GetListCount(), 1);
}

TEST(ShapePathStore, EveryTruncationAndEveryDamagedFieldRaises)
{
    SheetUndo u;
    esShapePath path;
    path.AddSegList(ListOf({{{0, 0}, {100, 0}}, {{100, 0}, {100, 50}}}));
    path.AddSegList(ListOf({{{0, 90}, {10, 90}}}));
    path.SetBrush(new esSolidBrush(0x123456, 255));
    path.SetLiquid(new esLiquid());
    for (esStyleSheet* sheet : {&u.sheet, (esStyleSheet*)nullptr})
    {
        const std::vector<BYTE> body = shapetest::Body(Stored(path, sheet));
        for (size_t n = 0; n < body.size(); n++)
        {
            esShapePath back;
            EXPECT_THROW(Load(back, std::vector<BYTE>(body.begin(), body.begin() + (long)n), sheet), int) << n;
        }
    }

    // Damage at the header's fields, each in the path's own part.
    esShapePath one;
    one.AddSegList(ListOf({{{0, 0}, {100, 0}}}));
    const std::vector<BYTE> capPart = shapetest::Body(StoredBy([&](zArchive& ar) { one.esShapeCap::Serialize(ar, nullptr, 0); }));
    auto damaged = [&](std::vector<BYTE> own) {
        std::vector<BYTE> all = capPart;
        all.insert(all.end(), own.begin(), own.end());
        esShapePath back;
        EXPECT_THROW(Load(back, all, nullptr), int);
    };
    damaged({0x02, 0x30, 0x20, 0, 0, 0, 0, 100});         // a list where a segment belongs
    damaged({0x00, 0xFF, 0xFF, 0x30, 0x20, 0, 0, 0, 0});  // more lists than the data holds
    damaged({0x10, 0x00, 0x00, 0x07, 0xFF, 100});         // an unknown brush kind
    const float inf = INFINITY;
    std::vector<BYTE> nonFinite = {0x08, 0x00, 0x00, 0x01};
    nonFinite.insert(nonFinite.end(), (const BYTE*)&inf, (const BYTE*)&inf + 4);
    nonFinite.push_back(100);
    damaged(nonFinite); // a matrix element that is not a number
}

TEST(ShapePathStore, CopiesOfTwoFiguresWithAFillAreEqualAndDifferencesAreSeen)
{
    esShapePath path;
    path.AddSegList(ListOf({{{0, 0}, {100, 0}, {100, 50}}}));
    path.AddSegList(ListOf({{{0, 90}, {10, 90}}}));
    path.SetBrush(new esSolidBrush(0x123456, 255));
    path.SetBright(70);

    esShapePath copy;
    copy.AddSegList(ListOf({{{1, 1}, {2, 2}}}));
    copy.CopyFrom(&path, nullptr);
    EXPECT_EQ(copy.GetListCount(), 2);
    EXPECT_EQ(copy.GetSeg(), copy.GetFirstList()->GetFirst());
    EXPECT_NE(copy.GetBrush(), path.GetBrush());
    EXPECT_TRUE(copy.IsEqual(&path, nullptr));

    copy.SetBright(71);
    EXPECT_FALSE(copy.IsEqual(&path, nullptr));
    copy.SetBright(70);
    copy.SetBrush(new esSolidBrush(0x654321, 255));
    EXPECT_FALSE(copy.IsEqual(&path, nullptr));
    copy.SetBrush(nullptr);
    EXPECT_FALSE(copy.IsEqual(&path, nullptr));
    copy.SetBrush(new esSolidBrush(0x123456, 255));
    copy.GetLastList()->AddSegObject(new esSegGon(zPoint(10, 90), zPoint(20, 90)), 1);
    EXPECT_FALSE(copy.IsEqual(&path, nullptr));
    copy.GetLastList()->DeleteSlef(0, 0);
    EXPECT_FALSE(copy.IsEqual(&path, nullptr));
}

namespace
{
void* Block(const void* data, int size)
{
    void* b = std::malloc((size_t)size);
    std::memcpy(b, data, (size_t)size);
    return b;
}
} // namespace

TEST(ShapePathUndo, TheBrightnessRecordAppliedTwiceReturnsToTheStart)
{
    SheetUndo u;
    esShapePath path;
    const BYTE old = 100;
    path.SetBright(55);
    u.undo.Rec_Data(&path, ES_UNDO_PATH_BRIGHT, Block(&old, 1), 1);
    auto redo = UndoSet(u.undo);
    EXPECT_EQ(path.GetBright(), 100);
    Redo(redo, u.undo);
    EXPECT_EQ(path.GetBright(), 55);
}

// Each fill record swaps the path's fill with the one it holds, back and forth.
TEST(ShapePathUndo, BrushAndLiquidRecordsSwapBackAndForth)
{
    SheetUndo u;
    esShapePath path;
    // A brush was added: undoing removes it, redoing brings it back.
    path.SetBrush(new esSolidBrush(0xABCDEF, 255));
    u.undo.Rec_Data(&path, ES_UNDO_PATH_BRUSH_ADDED, nullptr, 0);
    auto redo = UndoSet(u.undo);
    EXPECT_EQ(path.GetBrush(), nullptr);
    Redo(redo, u.undo);
    ASSERT_NE(path.GetBrush(), nullptr);
    EXPECT_EQ(static_cast<esSolidBrush*>(path.GetBrush())->GetRawColor(), 0xABCDEFu);

    // A brush replaced another: each direction brings the other one back.
    u.undo.BeginUndoSet(0);
    esSolidBrush before(0x111111, 255);
    int size = 0;
    BYTE* data = before.GetBrushData(size);
    u.undo.Rec_Data(&path, ES_UNDO_PATH_BRUSH_REPLACED, data, size);
    redo = UndoSet(u.undo);
    EXPECT_EQ(static_cast<esSolidBrush*>(path.GetBrush())->GetRawColor(), 0x111111u);
    Redo(redo, u.undo);
    EXPECT_EQ(static_cast<esSolidBrush*>(path.GetBrush())->GetRawColor(), 0xABCDEFu);

    // A brush was removed: undoing brings it back.
    u.undo.BeginUndoSet(0);
    data = path.GetBrush()->GetBrushData(size);
    path.SetBrush(nullptr);
    u.undo.Rec_Data(&path, ES_UNDO_PATH_BRUSH_REMOVED, data, size);
    redo = UndoSet(u.undo);
    ASSERT_NE(path.GetBrush(), nullptr);
    EXPECT_EQ(static_cast<esSolidBrush*>(path.GetBrush())->GetRawColor(), 0xABCDEFu);
    Redo(redo, u.undo);
    EXPECT_EQ(path.GetBrush(), nullptr);

    // A liquid was added, then undone and redone with its values.
    u.undo.BeginUndoSet(0);
    auto* liquid = new esLiquid();
    liquid->m_wLevel = 321;
    path.SetLiquid(liquid);
    u.undo.Rec_Data(&path, ES_UNDO_PATH_LIQUID_ADDED, nullptr, 0);
    redo = UndoSet(u.undo);
    EXPECT_EQ(path.GetLiquid(), nullptr);
    Redo(redo, u.undo);
    ASSERT_NE(path.GetLiquid(), nullptr);
    EXPECT_EQ(path.GetLiquid()->m_wLevel, 321);
}

// Stored without segment matrices (flag 1, as a shape box of library symbols stores its shapes),
// no segment keeps its matrix and every path stores the bytes it always stored; a record of one
// segment with a shared matrix stores that matrix again as it was read.
TEST(ShapePathStore, WithoutSegmentMatricesOnlyAReadLoneSegmentsMatrixIsStoredAgain)
{
    const float moved[6] = {1, 0, 0, 1e-39f, 12.5f, -3};
    const float other[6] = {2, 0, 0, 2, 0, 0};
    struct Case
    {
        const char* name;
        int segments;
        const float* first;  // null: the identity
        const float* second; // the second segment's matrix; null: the identity
        WORD flags;
        const char* own;    // the path's own bytes, in hexadecimal
        bool keepsMatrices; // false: the segments' matrices are not stored (read as the identity)
    };
    const char* lone = "0001003020010000000247030000000000000000006400000000000000640000003200000064";
    const Case cases[] = {
        {"one segment, identity", 1, nullptr, nullptr, 1, lone, true},
        {"one segment, its own matrix", 1, moved, nullptr, 1, lone, false},
        {"one segment, with segment matrices", 1, moved, nullptr, 0,
         "00010030200100000002473898e30a0000004841000040c0030000000000000000006400000000000000640000003200000064", true},
        {"two segments, different", 2, moved, other, 1,
         "0001003020020000000247020000000000000000006400000000000000024702006400000000000000640000003200000064", false},
        {"two segments, the same matrix", 2, moved, moved, 1,
         "080100302002000000024702000000000000000000640000000000000002470200640000000000000064000000320000003898e30a0000004841000040c064",
         true},
    };
    auto ownHex = [](esShapePath& path, WORD flags) {
        const size_t cap = StoredBy([&](zArchive& ar) { path.esShapeCap::Serialize(ar, nullptr, flags); }).size();
        const std::vector<BYTE> all = Stored(path, nullptr, flags);
        std::string hex;
        char b[4];
        for (size_t i = cap; i < all.size(); i++)
        {
            snprintf(b, sizeof b, "%02x", all[i]);
            hex += b;
        }
        return hex;
    };
    for (const Case& c : cases)
    {
        esShapePath path;
        if (c.segments == 1)
            path.AddSegList(ListOf({{{0, 0}, {100, 0}, {100, 50}}}));
        else
            path.AddSegList(ListOf({{{0, 0}, {100, 0}}, {{100, 0}, {100, 50}}}));
        esSeg* a = path.GetFirstList()->GetFirst();
        if (c.first) a->SetMatrixElements(c.first);
        if (c.second) a->GetNext()->SetMatrixElements(c.second);
        EXPECT_EQ(ownHex(path, c.flags), c.own) << c.name;
        if (!c.keepsMatrices) continue;
        const std::vector<BYTE> all = Stored(path, nullptr, c.flags);
        esShapePath back;
        Load(back, shapetest::Body(all), nullptr, c.flags);
        EXPECT_TRUE(back.IsEqual(&path, nullptr)) << c.name;
        EXPECT_EQ(shapetest::Stored(back, nullptr, c.flags), all) << c.name;
    }

    // One segment whose record gives it a shared matrix: read, stored again as read (a move made
    // since is not stored, as no matrix is in such records), and its copy does the same.
    esShapePath source;
    source.AddSegList(ListOf({{{0, 0}, {100, 0}, {100, 50}}}));
    const std::vector<BYTE> cap = StoredBy([&](zArchive& ar) { source.esShapeCap::Serialize(ar, nullptr, 1); });
    std::vector<BYTE> record = cap;
    const char* own = "080100302001000000024703000000000000000000640000000000000064000000320000003898e30a0000004841000040c064";
    for (size_t i = 0; own[i]; i += 2) record.push_back((BYTE)std::stoi(std::string(own + i, 2), nullptr, 16));
    esShapePath read;
    Load(read, shapetest::Body(record), nullptr, 1);
    float six[6];
    read.GetSeg()->GetMatrix()->GetElements(six);
    EXPECT_EQ(std::vector<float>(six, six + 6), std::vector<float>(moved, moved + 6));
    EXPECT_EQ(ownHex(read, 1), own);
    const float shift[6] = {1, 0, 0, 1, -500, -300};
    read.GetSeg()->SetMatrixElements(shift);
    EXPECT_EQ(ownHex(read, 1), own);
    esShapePath copy;
    copy.CopyFrom(&read, nullptr);
    EXPECT_EQ(ownHex(copy, 1), own);
    // With segment matrices the segment's own matrix is stored, as always.
    EXPECT_EQ(ownHex(read, 0).substr(0, 4), "0001");
}
