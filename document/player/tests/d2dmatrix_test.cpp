/*
 * These tests pin down the arithmetic, conversions and stored bytes of the matrix and point types
 * used for drawing. Most reduce a matrix to its six elements and compare them with values worked
 * out by hand: four for the linear part, then the two offsets. Storing and loading go through one
 * pair of helpers that write to and read from a memory block, so whole, cut and damaged records
 * take the same path. Exact equality is used where values are only copied, and a tolerance where
 * they are calculated.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <thread>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/player/direct2d/d2dmatrix.h"

namespace
{
// The two overloads give the elements in the same order, so a matrix of either kind can be
// compared directly with the other.
std::vector<float> Elements(const D2DMatrix& m)
{
    std::vector<float> e(6);
    m.GetElements(e.data());
    return e;
}

std::vector<float> Elements(const Gdiplus::Matrix& m)
{
    return std::vector<float>(m.Elements(), m.Elements() + 6);
}

// The default tolerance suits a single operation; tests that go through an inverse pass a wider
// one, because rounding errors add up.
void ExpectNear(const std::vector<float>& want, const D2DMatrix& m, float tolerance = 1e-5f)
{
    const std::vector<float> got = Elements(m);
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(want[i], got[i], tolerance) << "element " << i;
}

// One pair of methods both stores and loads, depending on the archive's mode: 0 stores here, 1
// loads in Loaded. Working on a copy lets callers pass constant matrices.
std::vector<BYTE> Stored(D2DMatrix m, bool ex)
{
    zMemory block;
    zArchive ar(&block, 0);
    if (ex)
        m.SerializeEx(ar);
    else
        m.Serialize(ar);
    // The archive is closed before its block is read. The bytes are then copied out, because the
    // block is gone once the function returns.
    ar.Close();
    const BYTE* p = static_cast<const BYTE*>(block.GetData());
    return std::vector<BYTE>(p, p + block.GetLength());
}

D2DMatrix Loaded(const std::vector<BYTE>& bytes, bool ex)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    // The nines show up in the result if loading leaves an element unwritten, so elements absent
    // from a record must be set to their identity values. An exception from a bad record passes
    // through to the caller.
    D2DMatrix m(9, 9, 9, 9, 9, 9);
    if (ex)
        m.SerializeEx(ar);
    else
        m.Serialize(ar);
    return m;
}
} // namespace

// The six elements go to a GDI+ matrix and come back unchanged, through every conversion.
TEST(PlayMatrix, GdiplusConversionsRoundTripTheSixElements)
{
    // All six values have exact binary forms, so the conversions can be compared for equality
    // without a tolerance.
    const D2DMatrix m(1.5f, -0.25f, 3.75f, 0.125f, -100.5f, 2048.25f);
    const std::vector<float> six = Elements(m);
    const Gdiplus::Matrix& byRef = m;
    EXPECT_EQ(six, Elements(byRef));
    const Gdiplus::Matrix* byPtr = m;
    EXPECT_EQ(six, Elements(*byPtr));
    EXPECT_EQ(six, Elements(D2DMatrix(byRef)));
    EXPECT_EQ(six, Elements(D2DMatrix(byPtr)));
    Gdiplus::Matrix clone;
    m.CloneTo(&clone);
    EXPECT_EQ(six, Elements(clone));
    D2DMatrix assigned;
    assigned = clone;
    EXPECT_EQ(six, Elements(assigned));
    EXPECT_EQ(six, Elements(D2DMatrix(six.data())));
    // A null source gives the identity instead of being read.
    EXPECT_TRUE(D2DMatrix(static_cast<const Gdiplus::Matrix*>(nullptr)).IsIdentity());
    EXPECT_TRUE(D2DMatrix(static_cast<const D2D_MATRIX_3X2_F*>(nullptr)).IsIdentity());
    FLOAT a, b, c, d, e, f;
    m.GetElements(a, b, c, d, e, f);
    EXPECT_EQ(six, (std::vector<float>{a, b, c, d, e, f}));
    EXPECT_EQ(-100.5f, m.dx());
    EXPECT_EQ(2048.25f, m.dy());
}

// Each thread converts into its own matrix, so the player and the interface thread never
// overwrite each other's result.
TEST(PlayMatrix, EachThreadConvertsIntoItsOwnMatrix)
{
    const D2DMatrix mine(2, 0, 0, 2, 1, 1);
    const Gdiplus::Matrix* here = mine;
    const Gdiplus::Matrix* there = nullptr;
    std::vector<float> theirs;
    std::thread other([&] {
        const D2DMatrix m(3, 0, 0, 3, 0, 0);
        // The converted matrix belongs to this thread, so its values are copied while the thread
        // runs; after the join only its address is compared.
        there = m;
        theirs = Elements(*there);
    });
    // The results are shared without a lock, so they may be read only after the join.
    other.join();
    EXPECT_NE(here, there);
    EXPECT_EQ(Elements(mine), Elements(*here));
    EXPECT_EQ((std::vector<float>{3, 0, 0, 3, 0, 0}), theirs);
}

TEST(PlayMatrix, OrderFlagPutsTheNewTransformFirstOrLast)
{
    D2DMatrix m(1, 0, 0, 1, 5, 7);
    // Flag 0 applies the scale before the existing move, which leaves the offsets at 5 and 7. Flag
    // 1 applies it afterwards and scales them too: 5 * 2 = 10 and 7 * 3 = 21.
    m.Scale(2, 3, 0);
    ExpectNear({2, 0, 0, 3, 5, 7}, m);
    m = D2DMatrix(1, 0, 0, 1, 5, 7);
    m.Scale(2, 3, 1);
    ExpectNear({2, 0, 0, 3, 10, 21}, m);

    D2DMatrix turned;
    turned.Rotate(90, 1);
    // The quarter turn takes (x, y) to (-y, x), so the prepended move (5, 0) arrives as (0, 5).
    // The appended one below is added unturned.
    turned.Translate(5, 0, 0);
    EXPECT_NEAR(0, turned.dx(), 1e-5);
    EXPECT_NEAR(5, turned.dy(), 1e-5) << "a prepended move goes through the rotation";
    turned.Translate(5, 0, 1);
    EXPECT_NEAR(5, turned.dx(), 1e-5);

    const D2DMatrix scale(2, 0, 0, 2, 0, 0), move(1, 0, 0, 1, 10, 0);
    D2DMatrix after = scale;
    // Appended, the move stays 10; prepended, it passes through the scale and becomes 20.
    after.Multiply(move, 1);
    ExpectNear({2, 0, 0, 2, 10, 0}, after);
    D2DMatrix before = scale;
    before.Multiply(move, 0);
    ExpectNear({2, 0, 0, 2, 20, 0}, before);
    const Gdiplus::Matrix gmove(1, 0, 0, 1, 10, 0);
    D2DMatrix viaGdiplus = scale;
    viaGdiplus.Multiply(&gmove, 0);
    ExpectNear(Elements(before), viaGdiplus);
    // Multiplying by a null matrix changes nothing.
    viaGdiplus.Multiply(static_cast<const Gdiplus::Matrix*>(nullptr), 0);
    ExpectNear(Elements(before), viaGdiplus);
}

// RotateAt keeps the centre; on the identity both orders give the plain rotation about it.
TEST(PlayMatrix, RotateAtKeepsItsCentre)
{
    for (int order : {0, 1})
    {
        D2DMatrix m;
        m.RotateAt(90, D2DPointF(10, 0), order);
        const D2D_POINT_2F c = m.TransformPoint(10, 0);
        // Seen from the centre the origin is at (-10, 0); the quarter turn takes that to (0, -10),
        // which is (10, -10) in the plane.
        const D2D_POINT_2F o = m.TransformPoint(0, 0);
        EXPECT_NEAR(10, c.x, 1e-4);
        EXPECT_NEAR(0, c.y, 1e-4);
        EXPECT_NEAR(10, o.x, 1e-4) << order;
        EXPECT_NEAR(-10, o.y, 1e-4) << order;
    }
    D2DMatrix moved(1, 0, 0, 1, 5, 0);
    moved.RotateAt(90, D2DPointF(10, 0), 1);
    const D2D_POINT_2F p = moved.TransformPoint(5, 0);
    EXPECT_NEAR(10, p.x, 1e-4) << "moved onto the centre first, which then stays";
    EXPECT_NEAR(0, p.y, 1e-4);
}

TEST(PlayMatrix, DiffTakesTheOtherTransformOff)
{
    // Diff multiplies by the inverse of the other matrix, so a matrix taken off itself leaves the
    // identity, and "a then b" without b leaves a.
    const D2DMatrix a(0.5f, 1.5f, -2, 0.75f, 13, -8);
    D2DMatrix self = a;
    self.Diff(a);
    ExpectNear({1, 0, 0, 1, 0, 0}, self, 1e-4f);

    const D2DMatrix b(2, 0, 0, 4, 3, 5);
    D2DMatrix rest(a);
    rest.Multiply(b, 1); // a then b
    rest.Diff(b);
    ExpectNear(Elements(a), rest, 1e-4f);

    D2DMatrix singular(a);
    // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse. The result is then the
    // identity and the old value is lost, unlike Invert, which leaves a singular matrix as it was.
    singular.Diff(D2DMatrix(1, 2, 2, 4, 0, 0));
    EXPECT_TRUE(singular.IsIdentity());
}

TEST(PlayMatrix, MapsPointsAndRectsTruncatingIntegers)
{
    const D2DMatrix half(0.5f, 0, 0, 0.5f, 0, 0);
    POINT p{1, 1};
    // Integer results drop the fraction: 0.5 becomes 0, -1.5 becomes -1 and 2.5 becomes 2.
    half.TransformPoints(&p, 1);
    EXPECT_EQ(0, p.x);
    EXPECT_EQ(0, p.y);
    POINT negative{-3, 5};
    half.TransformPoints(&negative, 1);
    EXPECT_EQ(-1, negative.x) << "towards zero";
    EXPECT_EQ(2, negative.y);

    const D2DMatrix turn(0, 1, -1, 0, 0, 0);
    RECT r{0, 0, 10, 20};
    // The corner (10, 20) maps to (-20, 10) and is stored as right and bottom unchanged, so right
    // may end up less than left. Callers that need an ordered rectangle must sort it themselves.
    turn.TransformRect(&r);
    EXPECT_EQ((std::vector<LONG>{0, 0, -20, 10}), (std::vector<LONG>{r.left, r.top, r.right, r.bottom}))
        << "two corners only, not normalised";

    D2D_POINT_2F f[2] = {{1, 2}, {-4, 0.5f}};
    // Point (1, 2) maps to (2 * 1 + 1, 3 * 2 + 1) = (3, 7); inverting leads back to it.
    const D2DMatrix m(2, 0, 0, 3, 1, 1);
    m.TransformPoints(f, 2);
    EXPECT_FLOAT_EQ(3, f[0].x);
    EXPECT_FLOAT_EQ(7, f[0].y);
    EXPECT_FLOAT_EQ(-7, f[1].x);
    EXPECT_FLOAT_EQ(2.5f, f[1].y);
    ASSERT_EQ(1, m.InvertPoints(f, 2));
    EXPECT_FLOAT_EQ(1, f[0].x);
    EXPECT_FLOAT_EQ(0.5f, f[1].y);
    POINT back{3, 7};
    ASSERT_EQ(1, m.InvertPoint(&back));
    EXPECT_EQ(1, back.x);
    EXPECT_EQ(2, back.y);

    // The second column is zero, so there is no inverse: the call returns 0 and the point keeps
    // its value.
    const D2DMatrix flat(2, 0, 0, 0, 0, 0);
    POINT kept{4, 4};
    EXPECT_EQ(0, flat.InvertPoint(&kept));
    EXPECT_EQ(4, kept.x);
    D2D_POINT_2F keptF{4, 4};
    EXPECT_EQ(0, flat.InvertPoint(keptF));
    EXPECT_EQ(4, keptF.y);

    // The scale factor here is 3, the mean of 2 and 4, so a size of 5 becomes 15.
    EXPECT_FLOAT_EQ(15, D2DMatrix(2, 0, 0, 4, 0, 0).TransformSize(5));
    EXPECT_FLOAT_EQ(3, D2DMatrix(2, 0, 0, 4, 0, 0).GetScale());
}

TEST(PlayMatrix, ComparisonsAllowTheirTolerances)
{
    const D2DMatrix a(1, 0, 0, 1, 10, 10);
    // Differences of about 0.000005 still count as equal, while the 0.0001 in the next matrix does
    // not.
    const D2DMatrix near(1.000005f, 0, 0, 1, 10.000005f, 10);
    const D2DMatrix far(1, 0, 0, 1, 10.0001f, 10);
    EXPECT_TRUE(a == near);
    EXPECT_FALSE(a != near);
    EXPECT_EQ(1, a.EqualMatrix(near));
    EXPECT_FALSE(a == far);
    EXPECT_TRUE(a != far);
    // The offsets of 100 do not matter to this test, and deviations of 0.005 in the linear part
    // pass where 0.02 fails.
    EXPECT_EQ(1, D2DMatrix(1.005f, 0.005f, 0, 0.995f, 100, 100).IsOrigin());
    EXPECT_EQ(0, D2DMatrix(1.02f, 0, 0, 1, 0, 0).IsOrigin());
    EXPECT_EQ(0, a.IsRotated());
    EXPECT_EQ(1, D2DMatrix(1, 0.0001f, 0, 1, 0, 0).IsRotated());
    EXPECT_TRUE(D2DMatrix().IsIdentity());
    EXPECT_FALSE(near.IsIdentity()) << "the base's test is exact";
    EXPECT_TRUE(a.IsInvertible());
    // The inverse scales by 1/2 and 1/4, so the offsets become -2 / 2 and -4 / 4, both -1.
    D2DMatrix inv(2, 0, 0, 4, 2, 4);
    ASSERT_TRUE(inv.Invert());
    ExpectNear({0.5f, 0, 0, 0.25f, -1, -1}, inv);
    D2DMatrix singular(1, 2, 2, 4, 0, 0);
    EXPECT_FALSE(singular.Invert());
    ExpectNear({1, 2, 2, 4, 0, 0}, singular);
}

// Stored forms: six floats; or a presence byte and the elements that differ from the identity.
TEST(PlayMatrix, StoredFormsTakeTheirExactBytesAndRoundTrip)
{
    EXPECT_EQ((std::vector<BYTE>{0x00}), Stored(D2DMatrix(), true));
    // Presence bits follow the element order, so 0x20 announces the sixth alone, and its four-byte
    // float follows. At 0.00002 it lies just outside the tolerance and has to be stored.
    EXPECT_EQ((std::vector<BYTE>{0x20, 0xAC, 0xC5, 0xA7, 0x37}), Stored(D2DMatrix(1, 0, 0, 1, 0, 0.00002f), true));
    EXPECT_EQ((std::vector<BYTE>{0x00}), Stored(D2DMatrix(1.000001f, 0.000001f, 0, 1, 0, 0), true))
        << "within 0.00001 of the default is the default";
    EXPECT_EQ(24u, Stored(D2DMatrix(), false).size());

    const D2DMatrix m(1.5f, -2, 0.25f, 1, 100, -7.5f);
    EXPECT_EQ(Elements(m), Elements(Loaded(Stored(m, false), false)));
    EXPECT_EQ(Elements(m), Elements(Loaded(Stored(m, true), true)));
    // The fourth element equals its identity value and is left out: one presence byte and five
    // floats make 21 bytes.
    EXPECT_EQ(1 + 5 * 4u, Stored(m, true).size());
    // Clear bits read as identity values.
    EXPECT_EQ((std::vector<float>{1, 0, 0, 2, 0, 0}), Elements(Loaded({0x08, 0x00, 0x00, 0x00, 0x40}, true)));
}

TEST(PlayMatrix, AShortRecordRaises)
{
    // Bits 0x03 announce two floats but only one follows, so the second read has to raise. The
    // plain form needs 24 bytes and gets four.
    EXPECT_ANY_THROW(Loaded({0x03, 0x00, 0x00, 0x80, 0x3F}, true));
    EXPECT_ANY_THROW(Loaded({0x00, 0x00, 0x80, 0x3F}, false));
}

// Every cut of a stored matrix, in both forms, raises the memory exception (an int) instead of
// reading past the record; the sanitizer build checks that nothing is read beyond it.
TEST(PlayMatrix, EveryCutOfAStoredMatrixRaises)
{
    const D2DMatrix m(1.5f, -2, 0.25f, 1, 100, -7.5f);
    for (bool ex : {false, true})
    {
        const std::vector<BYTE> whole = Stored(m, ex);
        // Starts at an empty record and stops one byte short of the whole, so cuts between
        // elements and inside a float are both covered.
        for (size_t keep = 0; keep < whole.size(); keep++)
        {
            const std::vector<BYTE> cut(whole.begin(), whole.begin() + (long)keep);
            EXPECT_THROW(Loaded(cut, ex), int) << (ex ? "SerializeEx" : "Serialize") << " cut to " << keep;
        }
        // The uncut record loads, so the exceptions above come from the missing bytes and not from
        // the data.
        EXPECT_EQ(Elements(m), Elements(Loaded(whole, ex)));
    }
}

// Nothing writes the two top presence bits: a byte with either is a damaged record.
TEST(PlayMatrix, PresenceBitsAboveTheSixElementsRaise)
{
    // The last value also has a valid bit set, which must not make the record acceptable.
    for (BYTE bits : {0x40, 0x80, 0xC8})
    {
        std::vector<BYTE> record{bits};
        // The 24 zero bytes are enough for six floats, so the exception can only come from the
        // presence bits and not from a short record.
        for (int i = 0; i < 24; i++)
            record.push_back(0);
        EXPECT_THROW(Loaded(record, true), int) << std::hex << (int)bits;
    }
}

TEST(PlayPoint, ConvertsFromAndToIntegerPoints)
{
    const D2DPointF p(-1.7f, 2.9f);
    // Conversion to integers cuts towards zero: -1.7 gives -1 where rounding down would give -2.
    const zPoint z = p;
    EXPECT_EQ(-1, z.x);
    EXPECT_EQ(2, z.y);
    const D2DPointF q(POINT{3, -4});
    EXPECT_FLOAT_EQ(3, q.x);
    EXPECT_FLOAT_EQ(-4, q.y);
    const D2DPointF none(static_cast<const D2D_POINT_2F*>(nullptr));
    EXPECT_FLOAT_EQ(0, none.x);
    // Width becomes x and height becomes y.
    const D2DPointF size(zSize(5, 6));
    EXPECT_FLOAT_EQ(6, size.y);
}
