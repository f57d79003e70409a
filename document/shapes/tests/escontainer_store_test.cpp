// The shape box's stored record: its layout, the move of read content to the origin, exact
// round trips, and damaged records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/tests/ctrltest_fixture.h"
#include "document/segments/essegon.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// Reads bytes into box; false when the reader raised the memory exception.
bool Read(esShapeBox& box, const std::vector<BYTE>& bytes)
{
    return ctrltest::Load(box, bytes, 0);
}

using shapetest::RectLine;

void ExpectRect(const RECT& got, RECT want)
{
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

DWORD Dword(const std::vector<BYTE>& b, size_t at)
{
    DWORD v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}
} // namespace

// A symbol stored where it was drawn comes back with its content at the origin, whatever the
// stored box rectangle says.
TEST(ShapeBoxRecord, ReadContentStartsAtTheOriginAndTheStoredRectangleIsIgnored)
{
    esShapeBox box;
    box.AddItem(RectLine({500, 300, 900, 700}));
    std::vector<BYTE> bytes = estest::StoreBytes(box);
    ASSERT_GE(bytes.size(), 20u);
    // The box rectangle, then the count.
    EXPECT_EQ((LONG)Dword(bytes, 0), 500);
    EXPECT_EQ((LONG)Dword(bytes, 4), 300);
    EXPECT_EQ((LONG)Dword(bytes, 8), 900);
    EXPECT_EQ((LONG)Dword(bytes, 12), 700);
    EXPECT_EQ(Dword(bytes, 16), 1u);
    EXPECT_EQ(bytes[20] | bytes[21] << 8, 0x3109);

    std::vector<BYTE> other = bytes;
    for (int i = 0; i < 16; i++) other[i] = (BYTE)(0x5A + i);
    for (const auto* record : {&bytes, &other})
    {
        esShapeBox back;
        back.EraseModifyFlags(0);
        ASSERT_TRUE(Read(back, *record));
        ASSERT_EQ(back.GetChildCount(), 1);
        EXPECT_EQ(back.IsModified(), 1);
        ExpectRect(back.GetFirstChild()->GetSolidRect(1), {0, 0, 400, 400});
        ExpectRect(back.GetSolidRect(1), {0, 0, 400, 400});
    }
}

// A box whose content starts at the origin reads back to the very same bytes.
TEST(ShapeBoxRecord, AnOriginBasedBoxRoundTripsByteForByte)
{
    esShapeBox box;
    box.AddItem(RectLine({0, 0, 400, 200}));
    box.AddItem(RectLine({100, 50, 300, 900}));
    const std::vector<BYTE> once = estest::StoreBytes(box);
    esShapeBox back;
    ASSERT_TRUE(Read(back, once));
    EXPECT_EQ(back.GetChildCount(), 2);
    EXPECT_EQ(estest::StoreBytes(back), once);
}

// Every cut of a record is damage: the reader raises instead of inventing children.
TEST(ShapeBoxRecord, EveryTruncationRaisesTheMemoryException)
{
    esShapeBox box;
    box.AddItem(RectLine({0, 0, 400, 200}));
    box.AddItem(RectLine({10, 10, 20, 20}));
    const std::vector<BYTE> whole = estest::StoreBytes(box);
    for (size_t n = 0; n < whole.size(); n++)
    {
        esShapeBox back;
        EXPECT_FALSE(Read(back, std::vector<BYTE>(whole.begin(), whole.begin() + (long)n))) << n << " bytes";
        // Only whole children join.
        EXPECT_LE(back.GetChildCount(), 1) << n << " bytes";
    }
}

// Counts and codes come from outside: a count the bytes cannot hold is refused before anything
// is made, and an unknown code ends reading with the children before it kept.
TEST(ShapeBoxRecord, ImpossibleCountsAndUnknownCodesAreRefusedKeepingWhatWasRead)
{
    esShapeBox box;
    box.AddItem(RectLine({0, 0, 400, 200}));
    std::vector<BYTE> bytes = estest::StoreBytes(box);

    std::vector<BYTE> huge = bytes;
    huge[16] = huge[17] = huge[18] = huge[19] = 0xFF;
    esShapeBox a;
    EXPECT_FALSE(Read(a, huge));
    EXPECT_EQ(a.GetChildCount(), 0);

    // A second child of an unknown kind.
    std::vector<BYTE> unknown = bytes;
    unknown[16] = 2;
    unknown.push_back(0x09);
    unknown.push_back(0x3A);
    unknown.push_back(0);
    unknown.push_back(0);
    esShapeBox b;
    EXPECT_FALSE(Read(b, unknown));
    EXPECT_EQ(b.GetChildCount(), 1);
}

// Stored geometry may reach the ends of the coordinate range: the margins laid around it stop
// there instead of wrapping to the other side, and the read content still moves to the origin
// as far as the range allows.
TEST(ShapeBoxRecord, ContentAtTheEndsOfTheRangeKeepsItsMarginsInsideIt)
{
    esShapeBox box;
    box.AddItem(RectLine({-2147483647 - 1, 0, 0, 1000}));
    box.AddItem(RectLine({0, 0, 2147483647, 1000}));
    const zRect& left = box.GetFirstChild()->GetSeg()->GetBounding(1);
    EXPECT_EQ(left.left, -2147483647 - 1);
    EXPECT_EQ(left.right, 400);
    const zRect& right = box.GetLastChild()->GetSeg()->GetBounding(1);
    EXPECT_EQ(right.right, 2147483647);
    EXPECT_EQ(right.left, -400);

    esShapeBox back;
    ASSERT_TRUE(Read(back, estest::StoreBytes(box)));
    EXPECT_EQ(back.GetChildCount(), 2);
    EXPECT_EQ(back.IsModified(), 1);
}

// Damaged records (found by fuzzing) whose shapes reach far past the coordinate range: a
// curve whose control points put its bounds beyond it, glow circles of a radius no integer
// holds or a gap between radii no count of circles could step through, an arc ruler of a
// radius or ticks past the range, a dot at the range's end, an arc through two points far
// apart, a hatched surface whose strokes start at the range's end or whose ends lie further
// apart than an integer holds, a stick figure whose bones or head reach past the range. Their
// conversions come out as they always did (0x80000000) and the records read and store again
// (the undefined conversions and sums show under the sanitizers).
TEST(ShapeBoxRecord, ShapesBeyondTheRangeTakeTheirBoundsWithoutOverflow)
{
    const char* records[] = {
            "f40100002c01000084fdffff43fe000001000000093100000004ff090347000400002cb20000ffff81423000f4010000"
            "2c00ff018400ff43fdfe0000000200f40101008a020347000400002cb20000ffff814230000200f40101008a02000001"
            "00002c0000260200000c00b202004702000000f40100002c01000000020001000000093100000000ffff814231000200"
            "f40101008a02000026020000b2028f000000000000000000000000000047028403040000ff0081420200f40100030000"
            "8a02000026fb00520000008403f90000",
            "f40100002c01000084fdffff43fe000001000000093100000004ff0903600000000400b22c000002cc03050f33ff0007"
            "04ffff01ff0000000000000000000000500000000004000400010030200100000002470300587a020000219001000020"
            "0300008a0200ffff814200000004ff09036000000004020047000040",
            "f40100002c01000084fdffff43fe000001000000093100000004ff0903600000000400b22c000002ff20c70410620000"
            "00000004ff09034700010000000000000000cc03050f33ff000704ffff01ff0000000000005001000000093100000004"
            "ff090347000100000000000000002190010000200300008a0200ffff814233000200f4010200000c00b2020047000040",
            "fd0100002c01000084fdffff43fe000001000000093100000004ff030960000900fcff4dffffffffffffffffffffbfff"
            "ffffff000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
            "0000000000000000000000000000000000000002ffff814230000200e413ffff7f01ffff02470300020058009001",
            "fd0100002c01000084fdffff43fe000001000000093100000004ff030960000900fcff4dd3ffff02cc1801ad02ffff81"
            "42320000000000000000000000000000000000000000000000000000000000000000000000000000000000000400b22c"
            "00000008c4f8f978c4f8f9781b7f0000b00c00b202013a00ff0f000056565656565656565656400200f413ffff7f01ff"
            "ff024703007e020058009001",
            "f40100002c01000084fdffff43fe000001000000093100000004ff090160000900fcff4dd3ff35ff02cc03050f33ff00"
            "d0d0d0d0d0d0d032d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d0d089d0d000030000000939d0d0d0d089d0d00003"
            "0000000939657342727573683000000000ffff8142000200000000000000500000000b3230000000008a02000c00b202"
            "0047000040",
            "fd0100002c01000084fdffff43fe000001000000093100000063ff030960000900fcff4dd3ffff02cc1001ad9d1f0009"
            "00fcff4dd3ffff02cc1001ad9d1fff00d0d0d0d0d0d0d0d0d0d0d029d0d0d0d0d0d0d00101d0d0d0d010d0d0d0d0d000"
            "002c01000084bdffff43fe000001000000093100100000ffff423281000200eaeaeaeaea00f40100002c01000084fdff"
            "ff43fe000001000000093000ff00d0d0d0d0d0d0d0d0d0d0d029d0d0d0d0d0d0d00101d0d0d0d010d0d0d0d0d000002c"
            "01000084bdffff43fe000001000000093100100000ffff423281000200eaeaeaeaea00f40100002c01000084fdffff43"
            "fe0000010000000930000000eaeaea",
            "f50100002c01000084fdffff43fe000001000000093100000004ff030560000900008a0246000026020000b20000004e"
            "0200000100ff00006c000000000b012000030026020000ffffffffffffffffffffffffffff537439747970655f696e66"
            "6fffffffffffffffffffffffffffffffff2cffffffff0000",
            "f50100002c01000084fdffff43fe000001000000003e00000004ff030560000200002601a81f0d5f7f0000b0b0b0b0b0"
            "b0b0b0",
            "fd0100002c01000084fdffff43fe00000100000009310000aa00ff030e600001008a020000ff001062000002ffdedede"
            "dededededededededeffff43fe34000200f401000000000000000101008a020000ff001062000002ff8a020000ff0010"
            "62000002ffdedededededededededededeffff4301000000000000000101008a020000ff001062000002ff",
            "fd0100002c01000084fdffff43fe00000100000009310100ff4eff030e6000010062100344e11cff5c5c5c5c5c5c5c5c"
            "5c5c5c00bcff02ff00500000ff02ff500000ff02bc12001f00500000ff02ff00500000ff02ff12001f00500000ff02ff"
            "00500000ff02ff500000ff500000ff02bc12001f00500000ff02ff00500000ff02ff02ff00500000ff02ff",
    };
    for (const char* hex : records)
    {
        std::vector<BYTE> record;
        for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
            record.push_back((BYTE)std::stoi(std::string(hex + i, 2), nullptr, 16));
        esShapeBox box;
        ASSERT_TRUE(Read(box, record)) << hex;
        box.GetSolidRect(1);
        // Stored, it reads again with the same shapes; a box whose content the float matrix
        // could move to the origin reads back to its very bytes.
        const std::vector<BYTE> once = estest::StoreBytes(box);
        esShapeBox back;
        ASSERT_TRUE(Read(back, once));
        EXPECT_EQ(back.GetChildCount(), box.GetChildCount());
        const std::vector<BYTE> twice = estest::StoreBytes(back);
        esShapeBox third;
        ASSERT_TRUE(Read(third, twice));
        const RECT content = back.GetSolidRect(1);
        if (content.left == 0 && content.top == 0)
        {
            EXPECT_EQ(estest::StoreBytes(third), twice);
        }
    }
}

namespace
{
std::vector<BYTE> HexBytes(const char* hex)
{
    std::vector<BYTE> v;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        v.push_back((BYTE)std::stoi(std::string(hex + i, 2), nullptr, 16));
    return v;
}
std::string HexOf(const zMemory& block)
{
    std::string s;
    char b[4];
    for (LONG i = 0; i < (LONG)block.GetLength(); i++)
    {
        snprintf(b, 4, "%02x", ((const BYTE*)block.GetData())[i]);
        s += b;
    }
    return s;
}
} // namespace

// An arrow read from a record whose segment is a formula holding a table in its text: a copy of
// the shape compares equal and stores the same bytes as its source (a record a fuzzer found:
// the copy lost the table).
TEST(ShapeRecord, ACopyOfAShapeWithATableInItsFormulaStoresTheSameBytes)
{
    std::vector<BYTE> rec = HexBytes("0b3204001002472502a0ffeffffff6cc2bf800ffff204c000000000000000002000000040000000040000010"
                                     "000000000000000000003a0000e800000000000000000000000400010000000000fdb70300980000000b3230"
                                     "8000f2ffff024700000000000050000000000000000000000000000000000000000000000000000000000000"
                                     "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                                     "00000000000000000000000000000000000000000000000000000300000000000000000000ffff0034001000"
                                     "0000");
    const WORD flags = 1;
    esShapeBox owner;
    zMemory in;
    in.Write(rec.data(), (unsigned)rec.size());
    zArchive ar(&in, 1);
    const WORD code = ar.ReadWord();
    std::unique_ptr<esShapeBase> shape(static_cast<esShapeBase*>(owner.CreateObject(code)));
    shape->Serialize(ar, nullptr, flags);
    auto st = [](esShapeBase& s) {
        zMemory m;
        {
            zArchive a(&m, 0);
            s.Serialize(a, nullptr, 1);
            a.Close();
        }
        return HexOf(m);
    };
    const std::string once = st(*shape);
    std::unique_ptr<esShapeBase> back(static_cast<esShapeBase*>(owner.CreateObject(code)));
    {
        std::vector<BYTE> b = HexBytes(once.c_str() + 4);
        zMemory m;
        m.Write(b.data(), (unsigned)b.size());
        zArchive a(&m, 1);
        back->Serialize(a, nullptr, flags);
        back->GetSeg()->SetMatrixElements(shape->GetSeg()->GetMatrix()->Elements());
    }
    EXPECT_EQ(st(*back), once);
    EXPECT_TRUE(back->IsEqual(shape.get(), nullptr));
    std::unique_ptr<esShapeBase> copy(static_cast<esShapeBase*>(owner.CreateObject(code)));
    copy->CopyFrom(shape.get(), nullptr);
    EXPECT_TRUE(copy->IsEqual(shape.get(), nullptr));
    EXPECT_EQ(st(*copy), once);
}

// Boxes stored without segment matrices (flag 1) whose path says its segments share one matrix
// but holds one segment (records a fuzzer found): the matrix read is stored again, so each reads
// back to the same bytes and bounds. The first flattens the figure to a line, the second moves a
// figure reaching far down by 10 units.
TEST(ShapeBoxRecord, ALoneSegmentsMatrixIsStoredAgainWithoutSegmentMatrices)
{
    const char* records[] = {
        "00000000000000002003000000000000010000000f33ff000704ffff01ff0000000000005000000000040004080100302001"
        "000000024703000000000000000000200300008a02000026020000b2020000081d110d0064",
        "00000000000000002003000000000000010000000f33ff000704ffff01ff0000000000005000000000040004080100302001"
        "0000000247030000000000000000000000000000000000200300008a0100621007231d0002000026020000b2020000081d11"
        "0d0064",
    };
    for (const char* hex : records)
    {
        const std::vector<BYTE> record = HexBytes(hex);
        esShapeBox box;
        ASSERT_TRUE(ctrltest::Load(box, record, 1));
        const RECT bounds = box.GetSolidRect(1);
        const std::vector<BYTE> once = ctrltest::Bytes(box, 1);
        esShapeBox back;
        ASSERT_TRUE(ctrltest::Load(back, once, 1));
        ExpectRect(back.GetSolidRect(1), bounds);
        EXPECT_EQ(ctrltest::Bytes(back, 1), once) << hex;
        if (hex == records[0])
        {
            EXPECT_EQ(bounds.bottom - bounds.top, 0) << "the matrix flattens the figure";
            EXPECT_EQ(bounds.right - bounds.left, 800);
            EXPECT_EQ(once, record);
        }
    }
}

// A line, an arrow and a path of one segment stored away from the origin, with and without
// segment matrices: read, they move to the origin; stored again and read, they give the same
// bytes (without segment matrices no shape keeps that move, the path's lone segment neither).
TEST(ShapeBoxRecord, ShapesAwayFromTheOriginReadBackToTheSameBytesWithEitherFlag)
{
    for (WORD flags : {0, 1})
    {
        esShapeBox made;
        made.AddItem(RectLine(RECT{500, 300, 900, 700}));
        const POINT pts[] = {{600, 400}, {800, 650}, {550, 690}};
        auto* cap = new esShapeCap();
        cap->SetCaps(0x0402, 0x0503);
        cap->Insert(new esSegGon(pts, 3, nullptr), nullptr, 0);
        made.AddItem(cap);
        auto* path = new esShapePath();
        path->AddSegObject(new esSegGon(pts, 3, nullptr), 1);
        made.AddItem(path);
        esShapeBox box;
        ASSERT_TRUE(ctrltest::Load(box, ctrltest::Bytes(made, flags), flags));
        const RECT content = box.GetSolidRect(1);
        EXPECT_EQ(content.left, 0) << flags;
        EXPECT_EQ(content.top, 0) << flags;
        const std::vector<BYTE> once = ctrltest::Bytes(box, flags);
        esShapeBox back;
        ASSERT_TRUE(ctrltest::Load(back, once, flags));
        EXPECT_EQ(ctrltest::Bytes(back, flags), once) << flags;
        ExpectRect(back.GetSolidRect(1), content);
    }
}

// Without segment matrices no shape keeps the move to the origin, so neither may a path of
// several segments sharing one matrix, nor a path's brush with its own fill transform: read
// again, such a move would add up.
TEST(ShapeBoxRecord, NoMatrixKeepsTheMoveToTheOriginWithoutSegmentMatrices)
{
    const POINT pts[] = {{600, 400}, {800, 650}, {550, 690}};
    for (int withBrush : {0, 1})
    {
        esShapeBox made;
        made.AddItem(RectLine(RECT{500, 300, 900, 700}));
        auto* path = new esShapePath();
        path->AddSegObject(new esSegGon(pts, 3, nullptr), 1);
        if (withBrush)
            path->SetBrush(esBrush::Create(ES_BRUSH_HATCH_EX));
        else
            path->AddSegObject(new esSegGon(pts, 3, nullptr), 1);
        made.AddItem(path);
        esShapeBox box;
        ASSERT_TRUE(ctrltest::Load(box, ctrltest::Bytes(made, 1), 1));
        const std::vector<BYTE> once = ctrltest::Bytes(box, 1);
        esShapeBox back;
        ASSERT_TRUE(ctrltest::Load(back, once, 1));
        EXPECT_EQ(ctrltest::Bytes(back, 1), once) << withBrush;
    }
}
