// Damaged records of arcs, sectors, circles, ellipses and rounded rectangles: a wrong vertex
// count, a value that is not a number, or a radius or centre no int holds raises the memory
// exception; nothing is read past it.
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/segments/tests/segtest_fixture.h"

using namespace segtest;

namespace
{
// The point segment's record of n vertices under the code, then the tail.
std::vector<BYTE> Record(WORD code, int n, const std::function<void(zArchive&)>& tail)
{
    // The points themselves do not matter, only how many there are; 0 gives the circle's record
    // without vertices.
    std::vector<POINT> v;
    for (int i = 0; i < n; i++) v.push_back(POINT{10 * i, 5 * i});
    // PlainSeg writes any number of vertices under any code, which lets a record disagree with
    // what the real class expects.
    PlainSeg seg(code, v);
    zMemory block;
    {
        zArchive ar(&block, 0);
        seg.Serialize(ar, nullptr, 1);
        tail(ar);
        ar.Close();
    }
    // The first two bytes hold the segment's code. They are dropped because the factory has
    // already been given the code and Load expects only what follows it.
    return std::vector<BYTE>(block.GetData() + 2, block.GetData() + block.GetLength());
}

std::function<void(zArchive&)> ArcTail(float r, float s, float e, POINT c)
{
    // Captured by value, since the returned function runs after the arguments are gone.
    return [=](zArchive& ar) { ar << (int)1 << r << s << e << c; };
}

// For a circle the four values are the radius, the centre's x and y, and the handle's angle.
std::function<void(zArchive&)> Floats(float a, float b, float c, float d)
{
    return [=](zArchive& ar) { ar << a << b << c << d; };
}
} // namespace

TEST(SegmentCurvesDamage, DamagedRecordsRaiseTheMemoryException)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const auto radii = [](zArchive& ar) { ar << (DWORD)1 << (DWORD)2 << (DWORD)3 << (DWORD)4; };
    struct Row
    {
        const char* what;
        WORD code;
        int vertices;
        std::function<void(zArchive&)> tail;
        // The undamaged rows mark the edge of what is accepted. In an arc of radius 0 the two
        // angle fields carry a point's coordinates, which must fit an int: -2147483648 does, while
        // 2147483648 is one past the largest int. A centre at 0x7FFFFFF0 still fits, though little
        // room is left beyond it.
        bool damaged;
    } rows[] = {
        {"arc, three vertices", 0x4307, 3, ArcTail(50, 0, 1, {0, 0}), false},
        {"arc, two vertices", 0x4307, 2, ArcTail(50, 0, 1, {0, 0}), true},
        {"three-point arc, four vertices", 0x4306, 4, ArcTail(50, 0, 1, {0, 0}), true},
        {"sector, one vertex", 0x4282, 1, ArcTail(50, 0, 1, {0, 0}), true},
        {"two-point circle, NaN start", 0x42C1, 3, ArcTail(50, nan, 1, {0, 0}), true},
        {"arc, infinite end", 0x4307, 3, ArcTail(50, 0, inf, {0, 0}), true},
        {"arc, radius 1e30", 0x4307, 3, ArcTail(1e30f, 0, 1, {0, 0}), true},
        {"sector, centre at the int limit", 0x4282, 3, ArcTail(50, 0, 1, {0x7FFFFFF0, 0}), false},
        {"degenerate arc, point beyond int", 0x4306, 3, ArcTail(0, 3e9f, 1, {0, 0}), true},
        {"degenerate arc, point at the int minimum", 0x4306, 3, ArcTail(0, -2147483648.0f, 1, {0, 0}), false},
        {"degenerate arc, point at 2^31", 0x4306, 3, ArcTail(0, 2147483648.0f, 1, {0, 0}), true},
        {"circle", 0x4284, 0, Floats(10, 1, 2, 0), false},
        {"circle, radius 1e30", 0x4284, 0, Floats(1e30f, 1, 2, 0), true},
        {"circle, NaN centre", 0x4284, 0, Floats(10, nan, 2, 0), true},
        {"circle, infinite angle", 0x4284, 0, Floats(10, 1, 2, inf), true},
        {"ellipse, three vertices", 0x4285, 3, [](zArchive&) {}, true},
        {"rounded rectangle", 0x4283, 2, radii, false},
        {"rounded rectangle, three vertices", 0x4283, 3, radii, true},
        {"rounded rectangle, radii cut short", 0x4283, 2, [](zArchive& ar) { ar << (DWORD)1; }, true},
    };
    for (const Row& row : rows)
    {
        const std::vector<BYTE> bytes = Record(row.code, row.vertices, row.tail);
        // The segment comes from the factory under the record's own code, so each row reaches the
        // reader of the class that owns that code.
        std::unique_ptr<esSeg> seg(esSeg::Create(row.code));
        // The memory exception is thrown as an int, hence the type expected here.
        if (row.damaged)
            EXPECT_THROW(Load(*seg, bytes, 1), int) << row.what;
        else
        {
            EXPECT_NO_THROW(Load(*seg, bytes, 1)) << row.what;
            // Accepting a record is not enough: its values must also carry through to an outline,
            // including those close to the int limit.
            EXPECT_NE(BuiltPoints(*seg).size(), 0u) << row.what;
        }
    }
}
