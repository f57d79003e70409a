// The drawing record and the geometry contents: exact record bytes of the writers, bounded
// playback of damaged records, both render paths, caps and the trace walker.
#include <gtest/gtest.h>

#include <d2d1.h>
#include <gdiplus.h>
#include <windows.h>

#include "document/core/espainter.h"
#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfpage.h"
#include "document/style/escolorscheme.h"
#include "graphics/render/egresource.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

#include <climits>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

using testsupport::DibSurface;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kRed = 0xFFFF0000;
const DWORD kBlue = 0xFF0000FF;

// Expected record bytes, written the way the record lays them out.
struct Bytes
{
    // The expected bytes are put together without the record's own writers, so a change in a
    // writer's layout shows up as a difference. Each helper returns the object itself, so a row
    // can chain on a temporary, as in Bytes().Code(11).Pt(0, 0), and be copied into its case
    // before the temporary ends.
    std::vector<BYTE> b;
    Bytes& Code(BYTE c)
    {
        b.push_back(c);
        return *this;
    }
    // Low byte first, as in the record: Word(0x0104) gives 04 01.
    Bytes& Word(WORD w)
    {
        b.push_back((BYTE)(w & 0xFF));
        b.push_back((BYTE)(w >> 8));
        return *this;
    }
    // The float's four bytes as they lie in memory: 1.0f gives 00 00 80 3F.
    Bytes& F(float f)
    {
        BYTE raw[4];
        std::memcpy(raw, &f, 4);
        b.insert(b.end(), raw, raw + 4);
        return *this;
    }
    Bytes& Pt(float x, float y) { return F(x).F(y); }
};

// Takes the used length only, so the spare capacity behind it never enters a comparison.
std::vector<BYTE> Record(const elfBuffer& buffer)
{
    return std::vector<BYTE>(buffer.GetData(), buffer.GetData() + buffer.GetLength());
}

std::vector<BYTE> Record(const elfPathGeometry& g)
{
    return Record(g.GetBuffer());
}
} // namespace

// ---------------------------------------------------------------- buffer

TEST(SceneRecord, PushGrowsBy256BeyondTheNeedAndWritesLittleEndian)
{
    elfBuffer b;
    // Push answers the offset its code was written at: 0 for the first, and 16 for the second one
    // below, after 1 code, 8 bytes of point, 1 byte, a 2-byte word and a 4-byte int.
    EXPECT_EQ(0, b.Push(11));
    EXPECT_EQ(1u, b.GetLength());
    // The need is 0 + 1 byte, and 256 more are set aside.
    EXPECT_EQ(257u, b.GetCapacity());
    EXPECT_EQ(11, b.GetLastCode());
    const POINT p{1, 2};
    b.AddPoints(&p, 1);
    b.PushByte(7).AddWord(0x1234).AddInt(-2);
    EXPECT_EQ(11, b.GetLastCode()) << "only Push changes the last code";
    EXPECT_EQ(1, b.Push(12) == 16);
    // The integer point (1, 2) is stored as two floats, while the word and the int keep their own
    // form: 0x1234 as 34 12 and -2 as FE FF FF FF.
    const std::vector<BYTE> want = {11, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,
                                    7,  0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 12};
    EXPECT_EQ(want, Record(b));
}

TEST(SceneRecord, WritersOfSixValuesAndRectangles)
{
    elfBuffer b;
    const RECT r{1, 2, 3, 4};
    // A rectangle is stored by its edges, left, top, right, bottom, and not as a width and a
    // height.
    b.AddRectF(&r);
    b.AddFloats6(1, 2, 3, 4, 5, 6);
    const int six[6] = {-1, 0, 1, 2, 3, 4};
    b.AddIntsAsFloats6(six);
    const float raw[6] = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f};
    b.AddRaw6(raw);
    // Unlike AddPoints, this writer keeps the coordinates as 4-byte ints, so -1 is four bytes of
    // FF and not a float.
    b.AddPointI(-1, 5);
    Bytes want;
    want.Pt(1, 2).Pt(3, 4).Pt(1, 2).Pt(3, 4).Pt(5, 6).Pt(-1, 0).Pt(1, 2).Pt(3, 4);
    want.Pt(0.5f, 1.5f).Pt(2.5f, 3.5f).Pt(4.5f, 5.5f);
    want.b.insert(want.b.end(), {0xFF, 0xFF, 0xFF, 0xFF, 5, 0, 0, 0});
    EXPECT_EQ(want.b, Record(b));
}

TEST(SceneRecord, CopiesCopyTheBytesAndEqualityIgnoresCapacity)
{
    auto* a = new elfBuffer;
    a->Push(11);
    a->AddPointF(3, 4);
    elfBuffer b(*a);
    // Three hundred bytes take c past the 257 that a has, so after the assignment the two hold
    // equal bytes in storage of different size.
    elfBuffer c;
    for (int i = 0; i < 300; i++)
        c.PushByte(0);
    c = *a;
    EXPECT_NE(a->GetData(), b.GetData());
    EXPECT_NE(a->GetData(), c.GetData());
    EXPECT_NE(a->GetCapacity(), c.GetCapacity());
    EXPECT_EQ(1, a->IsEqual(b));
    EXPECT_EQ(1, a->IsEqual(c));
    EXPECT_EQ(11, c.GetLastCode());
    a->Push(9);
    EXPECT_EQ(0, a->IsEqual(b)) << "the copy keeps its own bytes";
    // From here b and c must live on bytes of their own; b still has its code and one point, 1 + 8
    // = 9.
    delete a; // the copies are freed after: clean under the sanitizer build
    EXPECT_EQ(9u, b.GetLength());
    const elfBuffer& alias = c;
    c = alias;
    EXPECT_EQ(1, b.IsEqual(c)) << "assigning a record to itself keeps it";
}

TEST(SceneRecord, GrowthBeyondFourGigabytesRaisesTheMemoryExceptionAndKeepsTheRecord)
{
    elfBuffer b;
    b.Push(11);
    const POINT p{0, 0};
    struct Case
    {
        const char* what;
        std::function<void()> write;
    };
    // A raw or float group takes 24 bytes and a point 8. The first row asks for 0xFFFFFF00 bytes
    // exactly, so 1 + 4294967040 + 256 = 4294967297, just past what 32 bits hold; a sum that
    // wrapped round would come out as 1 and seem to fit. The source is a single point, far shorter
    // than any of these counts.
    const Case cases[] = {
        // length 1 + n + 256 passes 2^32 - 1: no storage is asked for and no source byte is read.
        {"raw groups", [&] { b.AddRaw6(&p, (int)(0xFFFFFF00u / 24u)); }},
        {"points", [&] { b.AddPoints(&p, 0x7FFFFFFF); }},
        {"float groups", [&] { b.AddIntsAsFloats6(reinterpret_cast<const int*>(&p), 0x7FFFFFFF); }},
    };
    for (const Case& c : cases)
    {
        // The exception is an int of value 0, so the start value must be something else to tell a
        // write that raised nothing.
        int caught = -1;
        try
        {
            c.write();
        }
        catch (int code)
        {
            caught = code;
        }
        EXPECT_EQ(0, caught) << c.what;
        // The size is settled before anything is changed: the one code written earlier and its 257
        // bytes of storage are still there.
        EXPECT_EQ(1u, b.GetLength()) << c.what;
        EXPECT_EQ(257u, b.GetCapacity()) << c.what;
    }
}

TEST(SceneRecord, LoadingClosesTheRecordOnce)
{
    struct Case
    {
        std::vector<BYTE> before;
        std::vector<BYTE> after;
        int answer;
    };
    // An empty record also gets its end code 0 but answers 0; one that has content answers 1,
    // whether the code is added now or was there already.
    const Case cases[] = {
        {{}, {0}, 0},
        {{10}, {10, 0}, 1},
        {{11, 0}, {11, 0}, 1},
    };
    for (const Case& c : cases)
    {
        elfPathGeometry g(1);
        for (BYTE code : c.before)
            g.GetBuffer().Push(code);
        EXPECT_EQ(c.answer, g.OnLoad(nullptr));
        EXPECT_EQ(c.after, Record(g));
        g.OnLoad(nullptr);
        EXPECT_EQ(c.after, Record(g)) << "loading twice adds no second end code";
    }
}

// ---------------------------------------------------------------- path writers

TEST(ScenePathRecord, WritersRecordTheirCodesAndPoints)
{
    // Both coordinates equal the index, so a point in the expected bytes tells which source point
    // it came from.
    const POINT p[7] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    struct Case
    {
        const char* what;
        std::function<void(elfPathGeometry&)> write;
        Bytes want;
    };
    // The codes as the rows use them: 11 starts a figure at a point, 12 is one line, 13 a counted
    // run of lines, 14 one curve, 15 a counted run of curves, 9 ends a figure open, 10 ends it
    // closed, and 1 is a cap with its kind, a count byte and its points. The word after 15 counts
    // curves, not points: seven points are a start and 2 curves of three. Two points make no curve
    // and record nothing. The second AddLine drops its start (5, 5), because the first one left
    // the figure open.
    const Case cases[] = {
        {"beziers of 4", [&](elfPathGeometry& g) { g.AddExBeziers(p, 4); },
         Bytes().Code(11).Pt(0, 0).Code(14).Pt(1, 1).Pt(2, 2).Pt(3, 3).Code(9)},
        {"beziers of 7", [&](elfPathGeometry& g) { g.AddExBeziers(p, 7); },
         Bytes()
             .Code(11)
             .Pt(0, 0)
             .Code(15)
             .Word(2)
             .Pt(1, 1)
             .Pt(2, 2)
             .Pt(3, 3)
             .Pt(4, 4)
             .Pt(5, 5)
             .Pt(6, 6)
             .Code(9)},
        {"beziers of 2", [&](elfPathGeometry& g) { g.AddExBeziers(p, 2); }, Bytes()},
        {"lines of 1", [&](elfPathGeometry& g) { g.AddExLines(p, 1); }, Bytes().Code(11).Pt(0, 0).Code(9)},
        {"lines of 2", [&](elfPathGeometry& g) { g.AddExLines(p, 2); },
         Bytes().Code(11).Pt(0, 0).Code(12).Pt(1, 1).Code(9)},
        {"lines of 3", [&](elfPathGeometry& g) { g.AddExLines(p, 3); },
         Bytes().Code(11).Pt(0, 0).Code(13).Word(2).Pt(1, 1).Pt(2, 2).Code(9)},
        {"polygon", [&](elfPathGeometry& g) { g.AddPolygon(p, 3); },
         Bytes().Code(11).Pt(0, 0).Code(13).Word(2).Pt(1, 1).Pt(2, 2).Code(10)},
        {"two ex lines", [&](elfPathGeometry& g) { g.AddExLine(0, 0, 1, 1), g.AddExLine(2, 2, 3, 3); },
         Bytes().Code(11).Pt(0, 0).Code(12).Pt(1, 1).Code(9).Code(11).Pt(2, 2).Code(12).Pt(3, 3).Code(9)},
        {"two lines", [&](elfPathGeometry& g) { g.AddLine(0, 0, 1, 1), g.AddLine(5, 5, 3, 3); },
         Bytes().Code(11).Pt(0, 0).Code(12).Pt(1, 1).Code(12).Pt(3, 3)},
        {"rectangle", [&](elfPathGeometry& g) { g.AddRectangle(1, 2, 10, 20); },
         Bytes().Code(11).Pt(1, 2).Code(13).Word(4).Pt(11, 2).Pt(11, 22).Pt(1, 22).Pt(1, 2).Code(9)},
        {"narrow ellipse", [&](elfPathGeometry& g) { g.AddEllipse(0, 0, 20, 100); }, Bytes()},
        {"small circle", [&](elfPathGeometry& g) { g.AddEllipse(zPoint(50, 50), 10); }, Bytes()},
        {"cap", [&](elfPathGeometry& g) { g.AddCap(0x0104, p + 1, 2); },
         Bytes().Code(1).Word(0x0104).Code(2).Pt(1, 1).Pt(2, 2)},
        {"end", [&](elfPathGeometry& g) { g.EndGeometry(1), g.EndGeometry(0); }, Bytes().Code(10).Code(9)},
        {"path ex",
         [&](elfPathGeometry& g)
         {
             // Type 0 starts a figure and 1 is a line to the point. The start at index 2 first
             // ends the figure before it, and the last argument 1 makes both ends the closed code
             // 10.
             const BYTE t[5] = {0, 1, 0, 1, 1};
             g.AddPathEx(p, t, 5, 1);
         },
         Bytes()
             .Code(11)
             .Pt(0, 0)
             .Code(12)
             .Pt(1, 1)
             .Code(10)
             .Code(11)
             .Pt(2, 2)
             .Code(12)
             .Pt(3, 3)
             .Code(12)
             .Pt(4, 4)
             .Code(10)},
        {"path keeps the open figure",
         [&](elfPathGeometry& g)
         {
             // Here the start at index 2 meets an open figure and is left out with its point (2,
             // 2); the three points of type 3 form one curve that goes on from (1, 1), and no end
             // code follows.
             const BYTE t[6] = {0, 1, 0, 3, 3, 3};
             g.AddPath(p, t, 6);
         },
         Bytes().Code(11).Pt(0, 0).Code(12).Pt(1, 1).Code(14).Pt(3, 3).Pt(4, 4).Pt(5, 5)},
    };
    for (const Case& c : cases)
    {
        elfPathGeometry g(1);
        c.write(g);
        EXPECT_EQ(c.want.b, Record(g)) << c.what;
    }
}

TEST(ScenePathRecord, EllipsesAndPiesAreQuarterArcs)
{
    elfPathGeometry circle(1);
    // The smallest size that records anything, as the rows of width 20 above stay empty. A width
    // of 21 gives a radius of 10 about (110, 110).
    circle.AddEllipse(100, 100, 21, 21);
    const auto figures = circle.GetFigures();
    ASSERT_EQ(1u, figures.size());
    // One start point and four curves of three points each, 1 + 4 x 3.
    EXPECT_EQ(13u, figures[0].points.size());
    EXPECT_EQ(circle.GetBuffer().GetLastCode(), 9);
    // Every third point is a joint between two arcs and must lie exactly on the circle; the points
    // between are control points, which lie off it.
    for (const POINT& q :
         {figures[0].points[0], figures[0].points[3], figures[0].points[6], figures[0].points[9]})
        EXPECT_EQ(10 * 10, (q.x - 110) * (q.x - 110) + (q.y - 110) * (q.y - 110)) << q.x << "," << q.y;

    elfPathGeometry pie(2);
    const RECT r{0, 0, 200, 200};
    // The angles are in radians, so this sweep is a quarter turn.
    pie.AddPie(&r, 0.0f, 1.5707964f);
    const auto wedge = pie.GetFigures();
    ASSERT_EQ(1u, wedge.size());
    EXPECT_EQ(1, wedge[0].closed);
    ASSERT_EQ(6u, wedge[0].points.size()) << "one quarter arc, then the centre and the first point";
    EXPECT_EQ(100, wedge[0].points[4].x);
    EXPECT_EQ(100, wedge[0].points[4].y);
    EXPECT_EQ(wedge[0].points[0].x, wedge[0].points[5].x);
    EXPECT_EQ(wedge[0].points[0].y, wedge[0].points[5].y);
}

TEST(ScenePathRecord, ResetEmptiesTheRecordAndEqualPathComparesBytes)
{
    elfPathGeometry a(3), b(1);
    a.AddExLine(0, 0, 5, 5);
    b.AddExLine(0, 0, 5, 5);
    EXPECT_EQ(1, a.EqualPath(&b)) << "modes are not compared";
    // This appends a second figure, so b is now longer than a as well as different.
    b.AddExLine(0, 0, 5, 6);
    EXPECT_EQ(0, a.EqualPath(&b));
    a.Reset();
    EXPECT_EQ(0, a.GetMode());
    EXPECT_EQ(0u, a.GetBuffer().GetLength());
    // The last code reads 9, as after an ended figure, although the record has no byte left.
    EXPECT_EQ(9, a.GetBuffer().GetLastCode());
    EXPECT_EQ(0, a.EqualPath(nullptr));
}

// ---------------------------------------------------------------- playback

namespace
{
// A device for geometries (no target needed).
struct GeometryDevice
{
    GeometryDevice() { ok = device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED); }
    D2DDevice device;
    int ok = 0;
};

UINT32 FigureCount(ID2D1Geometry* g)
{
    auto* path = dynamic_cast<ID2D1PathGeometry*>(g);
    // A count no test expects: it fails the upper bound of 2 when the object is no path geometry
    // or the call fails.
    UINT32 n = 999;
    if (!path || path->GetFigureCount(&n) < 0) return 999;
    return n;
}
} // namespace

// A damaged record plays what precedes the damage and reads nothing past its end.
TEST(ScenePathPlayback, DamagedRecordsPlayWhatPrecedesTheDamage)
{
    struct Case
    {
        const char* what;
        Bytes tail;
        int gdipAnswer;
    };
    // Each tail follows one sound figure. The counts promise more than there is, for instance 5
    // points with two present, or 9 cap points with one; the cut rows end within a value. These
    // and the unknown code just stop the reading and answer 1, while a segment or a start in the
    // wrong place answers 0. The sound figure behind code 77 is not reached, since an unknown code
    // has no known length to skip.
    const Case cases[] = {
        {"lines count past the end", Bytes().Code(11).Pt(0, 0).Code(13).Word(5).Pt(1, 1).Pt(2, 2), 1},
        {"beziers count past the end", Bytes().Code(11).Pt(0, 0).Code(15).Word(2).Pt(1, 1).Pt(2, 2).Pt(3, 3),
         1},
        {"cap count past the end", Bytes().Code(1).Word(3).Code(9).Pt(1, 1), 1},
        {"cut point", Bytes().Code(11).F(1), 1},
        {"cut count", Bytes().Code(13).Code(1), 1},
        {"unknown code", Bytes().Code(77).Code(11).Pt(1, 1).Code(12).Pt(2, 2).Code(9), 1},
        {"segment outside a figure", Bytes().Code(12).Pt(5, 5).Code(9), 0},
        {"start inside a figure", Bytes().Code(11).Pt(0, 0).Code(11).Pt(1, 1).Code(9), 0},
    };
    GeometryDevice d;
    ASSERT_EQ(1, d.ok);
    for (const Case& c : cases)
    {
        elfPathGeometry g(1);
        g.AddExLine(10, 10, 20, 20);
        // Exactly the damaged bytes: the storage is cut to them, so a read past the end is seen.
        std::vector<BYTE> all = Record(g);
        all.insert(all.end(), c.tail.b.begin(), c.tail.b.end());
        elfPathGeometry damaged(1);
        damaged.GetBuffer().AddBytes(all.data(), (int)all.size());
        damaged.CreateGeomrtry(&d.device);
        ASSERT_NE(nullptr, damaged.GetDeviceGeometry()) << c.what;
        // The sound first figure must be there; a second may be, where the tail started one before
        // the damage.
        EXPECT_LE(1u, FigureCount(damaged.GetDeviceGeometry())) << c.what;
        EXPECT_GE(2u, FigureCount(damaged.GetDeviceGeometry())) << c.what;
        eg_graphics::egPath path;
        EXPECT_EQ(c.gdipAnswer, damaged.CreatePath(&path)) << c.what;
        EXPECT_EQ(2, path.GetPointCount()) << c.what << ": the whole first figure, nothing after";
    }
}

TEST(ScenePathPlayback, GdiplusDropsALastFigureWithoutItsEndCode)
{
    elfPathGeometry g(1);
    g.AddExLine(0, 0, 10, 10);
    // AddLine leaves its figure open, so only the two points of the first line reach the GDI+
    // path.
    g.AddLine(20, 20, 30, 30);
    eg_graphics::egPath path;
    ASSERT_EQ(1, g.CreatePath(&path));
    EXPECT_EQ(2, path.GetPointCount());
}

TEST(ScenePathPlayback, CapsAreReadIntoTheBoxOnEveryPlayback)
{
    GeometryDevice d;
    ASSERT_EQ(1, d.ok);
    elfPathGeometry g(1);
    const POINT tri[3] = {{0, 0}, {10, 0}, {5, 8}};
    g.AddExLine(0, 0, 50, 0);
    g.AddCap(0x0103, tri, 3);
    g.AddCap(0x0005, tri, 2);
    // Loading adds the end code behind the caps, as for a record on a page.
    g.OnLoad(nullptr);
    eg_graphics::egPath path;
    ASSERT_EQ(1, g.CreatePath(&path));
    ASSERT_EQ(2, g.GetCaps().GetCount());
    EXPECT_EQ(0x0103, g.GetCaps().GetAt(0)->GetKind());
    EXPECT_EQ(3, g.GetCaps().GetAt(0)->GetCount());
    eg_graphics::egPath again;
    g.CreatePath(&again);
    EXPECT_EQ(2, g.GetCaps().GetCount()) << "emptied before each playback";
    // The Direct2D playback fills the same box again, and only it gives each cap a geometry, since
    // the GDI+ path needs no device.
    g.CreateGeomrtry(&d.device);
    EXPECT_EQ(2, g.GetCaps().GetCount());
    EXPECT_NE(nullptr, g.GetCaps().GetAt(0)->GetGeometry());
    EXPECT_NE(nullptr, g.GetCaps().GetAt(1)->GetGeometry());
}

// ---------------------------------------------------------------- trace walker

namespace
{
// The length the trace of every figure adds, measured on the Direct2D geometry it builds.
float TracedLength(const elfPathGeometry& g, D2DDevice* device, float r, int reverse, int* accepted)
{
    // Every failure answers -1, which no real length can be, so it cannot pass for a traced one.
    D2DGeometry part;
    ID2D1GeometrySink* raw = part.BeginPath(device);
    if (!raw) return -1;
    {
        // The wrapper lives in its own block and is gone before EndPath finishes the raw sink; the
        // length can only be computed on a finished geometry.
        elfSink sink(raw, D2D1_FILL_MODE_ALTERNATE, nullptr);
        *accepted = g.LoadTrace([&](elfSeg* seg) { return seg->Trace(sink, r, reverse); });
    }
    part.EndPath(raw);
    FLOAT length = -1;
    if (!part.GetGeometry() || part.GetGeometry()->ComputeLength(nullptr, 0.25f, &length) < 0) return -1;
    return length;
}
} // namespace

TEST(ScenePathTrace, EachFigureIsTracedByItsShareFromItsStartOrItsEnd)
{
    GeometryDevice d;
    ASSERT_EQ(1, d.ok);
    // A line of 100 and an L of 40 + 60, then a curve along a straight control polygon of 90.
    elfPathGeometry g(1);
    // The figures measure 100, 40 + 60 and 90, together 290. A share of 0.75 takes 75 + 75 + 67.5
    // = 217.5; in the L that is the whole first leg and 35 of the second, or from the end the 60
    // and 15 of the 40.
    g.AddExLine(0, 0, 100, 0);
    const POINT ell[3] = {{0, 50}, {40, 50}, {40, 110}};
    g.AddExLines(ell, 3);
    g.AddExBezier(0, 200, 30, 200, 60, 200, 90, 200);
    g.OnLoad(nullptr);
    struct Case
    {
        float r;
        int reverse;
        float length;
    };
    // Both directions give the same length, so these rows prove the share but not which end it
    // lies at; the split point is checked in the next test.
    const Case cases[] = {
        {0.75f, 0, 0.75f * 290}, {0.75f, 1, 0.75f * 290}, {0.5f, 0, 145}, {0.25f, 1, 72.5f}};
    for (const Case& c : cases)
    {
        int accepted = 0;
        EXPECT_NEAR(c.length, TracedLength(g, &d.device, c.r, c.reverse, &accepted), 0.05f)
            << c.r << " " << c.reverse;
        EXPECT_EQ(1, accepted);
    }
}

TEST(ScenePathTrace, TheSplitPointLiesOnTheSegment)
{
    elfSeg seg;
    seg.Begin(elfPointF{0, 0});
    seg.AddLine(elfPointF{0, 40});
    // The control points are evenly spaced at 0, 30, 60 and 90, so the curve's parameter grows in
    // step with its length and the split can be worked out by hand.
    const elfPointF curve[3] = {{30, 40}, {60, 40}, {90, 40}};
    seg.AddBezier(curve);
    EXPECT_FLOAT_EQ(130.0f, seg.GetTotal());
    eg_graphics::egPath forward, backward;
    // The same walker that fed the Direct2D sink writes into a GDI+ path here.
    ASSERT_EQ(1, seg.Trace(forward, 0.5f, 0));
    ASSERT_EQ(1, seg.Trace(backward, 0.5f, 1));
    // 65 of 130: the whole line, then 25 of the curve (parameter 25/90 along a straight polygon).
    Gdiplus::RectF fb, bb;
    forward.GetBounds(&fb, nullptr, nullptr);
    backward.GetBounds(&bb, nullptr, nullptr);
    EXPECT_NEAR(25.0f, fb.X + fb.Width, 0.01f);
    EXPECT_NEAR(0.0f, fb.Y, 0.01f);
    EXPECT_NEAR(25.0f, bb.X, 0.01f) << "the last half starts where the first one ends";
    EXPECT_NEAR(90.0f, bb.X + bb.Width, 0.01f);
    EXPECT_NEAR(40.0f, bb.Y, 0.01f);

    elfSeg empty;
    eg_graphics::egPath none;
    // A segment that was never begun has nothing to trace and answers 0, as does one whose length
    // is zero.
    EXPECT_EQ(0, empty.Trace(none, 0.5f, 0));
    empty.Begin(elfPointF{3, 3});
    empty.AddLine(elfPointF{3, 3});
    EXPECT_EQ(0, empty.Trace(none, 0.5f, 0)) << "a figure without length";
}

// A graphics-layer path recorded figure by figure: a start before each figure, its lines and
// curves, and an end code by the close bit of the figure's last point.
TEST(ScenePathRecord, AGraphicsPathIsRecordedFigureByFigure)
{
    struct Case
    {
        const char* what;
        std::function<void(eg_graphics::egPath&)> draw;
        Bytes want;
    };
    // Lines are written one by one with code 12, never as a counted run. A line onto its own start
    // is kept. In the closed figure the second line begins where the first ended, so (10, 0) is
    // recorded once.
    const Case cases[] = {
        {"no points", [](eg_graphics::egPath&) {}, Bytes()},
        {"a line of no length", [](eg_graphics::egPath& p) { p.AddLine(1, 2, 1, 2); },
         Bytes().Code(11).Pt(1, 2).Code(12).Pt(1, 2).Code(9)},
        {"an open line", [](eg_graphics::egPath& p) { p.AddLine(1, 2, 3, 4); },
         Bytes().Code(11).Pt(1, 2).Code(12).Pt(3, 4).Code(9)},
        {"a closed figure, then an open one",
         [](eg_graphics::egPath& p)
         {
             p.AddLine(0, 0, 10, 0);
             p.AddLine(10, 0, 10, 10);
             p.CloseFigure();
             p.StartFigure();
             p.AddLine(20, 20, 30, 30);
         },
         Bytes()
             .Code(11)
             .Pt(0, 0)
             .Code(12)
             .Pt(10, 0)
             .Code(12)
             .Pt(10, 10)
             .Code(10)
             .Code(11)
             .Pt(20, 20)
             .Code(12)
             .Pt(30, 30)
             .Code(9)},
        {"a curve, closed", [](eg_graphics::egPath& p)
         {
             p.AddBezier(0, 0, 1, 5, 4, 5, 5, 0);
             p.CloseFigure();
         },
         Bytes().Code(11).Pt(0, 0).Code(14).Pt(1, 5).Pt(4, 5).Pt(5, 0).Code(10)},
    };
    for (const Case& c : cases)
    {
        eg_graphics::egPath path;
        c.draw(path);
        elfPathGeometry g(1);
        g.AddPath(&path);
        EXPECT_EQ(Record(g), c.want.b) << c.what;
    }
    elfPathGeometry none(1);
    // A null path is accepted and leaves the record empty.
    none.AddPath(nullptr);
    EXPECT_TRUE(Record(none).empty());
}

// The rectangles of a damaged record: a box with a side that is no number is skipped, one far
// beyond the pixel range is held at its end, and the sound ones come out as stored.
TEST(SceneGeometry, RectanglesOfADamagedRecordAreSkippedOrHeld)
{
    // In this kind of geometry code 1 is a rectangle, followed by four floats for its edges, and
    // not a cap as in a path record.
    elfSimpleGeometry shape(3);
    const RECT sound{1, 2, 30, 40};
    shape.AddRectangle(&sound);
    // Only the top is no number, yet the whole box goes; its 16 bytes are still passed over, so
    // the box after it is read from the right place.
    const float bad[4] = {0.0f, std::numeric_limits<float>::quiet_NaN(), 5.0f, 5.0f};
    shape.GetBuffer().Push(1);
    shape.GetBuffer().AddBytes(bad, sizeof bad);
    // Converting a float beyond the int range is undefined in C++, so these sides have to be
    // limited first: -1e30 becomes INT_MIN and 1e30 becomes INT_MAX, while the bottom 10 stays.
    const float far[4] = {-1e30f, 0.0f, 1e30f, 10.0f};
    shape.GetBuffer().Push(1);
    shape.GetBuffer().AddBytes(far, sizeof far);
    const std::vector<RECT> rects = shape.GetRects();
    // Three boxes were recorded and two come back, in the order of the record.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].left, 1);
    EXPECT_EQ(rects[0].bottom, 40);
    EXPECT_EQ(rects[1].left, INT_MIN);
    EXPECT_EQ(rects[1].right, INT_MAX);
    EXPECT_EQ(rects[1].bottom, 10);
}
