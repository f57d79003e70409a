// The axis object: defaults and step lengths, directions and arrows, the stored form (exact bytes,
// round trips, old files, damage), equality and copies, tick positions and lines, the content
// rectangle, hit tests and snapping.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/plots/esaxisobj.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
std::vector<BYTE> Stored(esAxisObj& a, esStyleSheet* sheet = nullptr)
{
    zMemory block;
    zArchive ar(&block, 0);
    a.Serialize(ar, sheet);
    ar.Close();
    const BYTE* p = block.GetData();
    return std::vector<BYTE>(p, p + block.GetLength());
}

// 1 when reading raised the memory exception.
int Load(esAxisObj& a, const std::vector<BYTE>& bytes, esStyleSheet* sheet = nullptr)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    try
    {
        a.Serialize(ar, sheet);
    }
    catch (int)
    {
        return 1;
    }
    return 0;
}

// Axes placed with the origin at o and the extents (relative to it) given.
void Place(esAxisObj& a, LONG l, LONG t, LONG r, LONG b, zPoint o = zPoint(0, 0))
{
    RECT area{l, t, r, b};
    a.InitSize(&area, o, 1);
}

std::vector<LONG> Sorted(std::vector<LONG> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

int CountClass(const esAxisObj& a, DWORD cls, bool vertical)
{
    int n = 0;
    for (const ESLINE& l : a.GetLines())
        if ((l.kind & 0xF) == cls && ((l.kind & ES_AXLINE_VERTICAL) != 0) == vertical) n++;
    return n;
}
} // namespace

// A new object: 4000-unit steps, steps worth 1 from 0; the pi kind, unit codes and fractions
// change the length as the table says, clamped to 400 ... 40000.
TEST(AxisObject, StepLengthsFollowUnitLabelKindAndFraction)
{
    esAxisObj a;
    EXPECT_EQ(a.GetStep(1), 4000);
    EXPECT_EQ(a.GetStep(0), 4000);
    EXPECT_DOUBLE_EQ(a.GetInc(1), 1.0);
    EXPECT_DOUBLE_EQ(a.GetOffsetX(), 0.0);
    EXPECT_EQ(a.xAxis.style, 256);
    EXPECT_EQ(a.options, 1);
    EXPECT_EQ(a.gridColor[0], 0xFFFFAD5Bu);
    const struct
    {
        WORD style;
        WORD unit;
        DWORD increment;
        int step;
    } cases[] = {
        {0x0102, 0, 10000, 12566},           // pi labels
        {0x0100, 12, 10000, 1200},           // unit code 12
        {0x0100, 400, 10000, 400},           // a unit code of 400 is the length itself
        {0x0100, 8, 0x80000000 | (1 << 16) | 4, 400}, // 800 x 1/4 = 200, clamped up
        {0x0100, 0, 0x80000000 | (1 << 16) | 2, 2000},
        {0x0100, 0, 0x80000000 | (3 << 16) | 2, 4000},
        {0x0100, 1, 10000, 400},             // 100 clamped up
    };
    for (const auto& c : cases)
    {
        esAxisObj b;
        b.xAxis.style = c.style;
        b.xAxis.unit = c.unit;
        b.xAxis.increment = c.increment;
        EXPECT_EQ(b.GetStep(1), c.step) << c.unit << " " << std::hex << c.increment;
    }
    a.xAxis.origin = 1500u * 256u;
    EXPECT_DOUBLE_EQ(a.GetOffsetX(), 1.5);
    a.xScale = 2.5f;
    EXPECT_EQ(a.GetStep(1), 10000);
    a.yAxis.increment = 0x80000000 | (3 << 16) | 4;
    EXPECT_DOUBLE_EQ(a.GetInc(0), 0.75);
}

// Directions and arrows from the extents: an axis barely reaching the positive side points the
// other way; in between the reversed bit decides.
TEST(AxisObject, ReversalAndArrowsFollowTheExtentsAndTheBit)
{
    const struct
    {
        LONG l, t, r, b;
        WORD rev;
        int revX, revY, arrowX, arrowY;
    } cases[] = {
        {-10000, -10000, 10000, 10000, 0, 0, 0, 1, 1},
        {-10000, -10000, 10000, 10000, 1, 1, 1, 1, 1},
        {-10000, -400, 400, 10000, 0, 1, 1, 0, 0},  // barely positive: reversed
        {-300, -10000, 10000, 300, 1, 0, 0, 0, 0},  // barely negative: not reversed
        {0, 0, 6000, 6000, 0, 0, 1, 1, 0},          // y only downwards: reversed, no y arrow
    };
    for (const auto& c : cases)
    {
        esAxisObj a;
        a.xAxis.style |= c.rev;
        a.yAxis.style |= c.rev;
        Place(a, c.l, c.t, c.r, c.b);
        EXPECT_EQ(a.IsRevX(), c.revX) << c.l << " " << c.r;
        EXPECT_EQ(a.IsRevY(), c.revY) << c.t << " " << c.b;
        EXPECT_EQ(a.IsVisibleArrowX(), c.arrowX) << c.l << " " << c.r;
        EXPECT_EQ(a.IsVisibleArrowY(), c.arrowY) << c.t << " " << c.b;
    }
}

// The default object's stored form, byte for byte, and its round trip.
TEST(AxisObject, TheStoredFormHoldsEveryFieldInOrder)
{
    esAxisObj a;
    const std::vector<BYTE> bytes = Stored(a);
    const std::vector<BYTE> expected = {
        0x00, 0x01, 0x00, 0x00, 0x0A, 0, 0, 0, 0x10, 0x27, 0, 0, // horizontal
        0x00, 0x01, 0x00, 0x00, 0x0A, 0, 0, 0, 0x10, 0x27, 0, 0, // vertical
        0,                                                       // no label offsets
        0x90, 0x01, 0x50, 0x00, 0x28, 0x00,                      // tick length and widths
        0x01, 0xFF, 0, 0, 0x01, 0xFF, 0, 0,                      // tick colours
        0x28, 0, 0x28, 0, 0x28, 0,                               // grid widths
        0, 0, 0,                                                 // dashes
        0x5B, 0xAD, 0xFF, 0xFF, 0xFF, 0xCC, 0x99, 0xFF, 0xDC, 0xDC, 0xDC, 0xFF, // grid colours
        0, 0, 0, 0,                                              // background
        1,                                                       // options
        0, 0, 0x80, 0x3F, 0, 0, 0x80, 0x3F,                      // scales
    };
    EXPECT_EQ(bytes, expected);

    esAxisObj b;
    b.xAxis.style = 0x24C3;
    b.yAxis.increment = 0x80000000 | (1 << 16) | 2;
    b.gridColor[2] = 0xFF123456;
    b.xScale = 2.0f;
    b.yScale = 0.5f;
    esAxisObj back;
    ASSERT_EQ(Load(back, Stored(b)), 0);
    EXPECT_EQ(Stored(back), Stored(b));
    EXPECT_EQ(back.xScale, 2.0f);
    EXPECT_EQ(back.IsEqual(&b), 1);
}

// Label offsets travel whole in an undo snapshot; a document keeps only those that found a label
// (none yet), so its count is 0.
TEST(AxisObject, ADocumentDropsOffsetsWhoseLabelWasNotFound)
{
    esAxisObj a;
    std::vector<BYTE> bytes = Stored(a);
    const BYTE two[] = {2, 0x41, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0x62, 0, 0, 0, 0, 0, 0, 0, 0x40};
    bytes.erase(bytes.begin() + 24);
    bytes.insert(bytes.begin() + 24, std::begin(two), std::end(two));
    esAxisObj b;
    ASSERT_EQ(Load(b, bytes), 0);
    ASSERT_EQ(b.GetLabelOffsets().size(), 2u);
    EXPECT_EQ(b.GetLabelOffsets()[0].id, 0x41);
    EXPECT_EQ(b.GetLabelOffsets()[0].dx, 1.0f);
    EXPECT_EQ(b.GetLabelOffsets()[1].dy, 2.0f);
    EXPECT_EQ(Stored(b), bytes) << "an undo snapshot keeps them all";
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    EXPECT_EQ(Stored(b, &sheet)[24], 0);
    sheet.EndSerilize();
}

// Old files: before 2.0.1.47 no offsets and origin values as whole numbers; before 2.0.2.48 a
// vertical grid without horizontal ticks or grid is dropped; before 1.9.8.43 no scales.
TEST(AxisObject, OldFilesConvertOriginValuesAndGrids)
{
    esAxisObj a;
    a.xAxis.style = 0; // no ticks, no grid
    a.yAxis.style = 0x0180; // ticks and grid level 2
    a.xAxis.origin = ((DWORD)(WORD)(short)-3 << 16) | 0x0A;
    a.xScale = 3.0f;
    std::vector<BYTE> bytes = Stored(a);
    bytes.erase(bytes.begin() + 24); // no offset count
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x0200012E), 1);
    esAxisObj b;
    ASSERT_EQ(Load(b, bytes, &sheet), 0);
    sheet.EndSerilize();
    EXPECT_DOUBLE_EQ(b.GetOffsetX(), -3.0);
    EXPECT_EQ(b.xAxis.origin & 0xFF, 0x0Au);
    EXPECT_EQ(b.yAxis.style, 0x0100) << "the vertical grid went";
    EXPECT_EQ(b.xScale, 3.0f);

    bytes.resize(bytes.size() - 8); // no scales either
    esStyleSheet older(nullptr);
    ASSERT_EQ(older.BeginSerilize(4, 0x0109082A), 1);
    esAxisObj c;
    c.xScale = 5.0f;
    ASSERT_EQ(Load(c, bytes, &older), 0);
    older.EndSerilize();
    EXPECT_EQ(c.xScale, 1.0f);
    EXPECT_EQ(c.yScale, 1.0f);
}

// A scale or an offset that is not a number, or a short record, is damage: the object stays.
TEST(AxisObject, DamagedRecordsRaiseAndLeaveTheObjectAsItWas)
{
    esAxisObj a;
    std::vector<BYTE> bytes = Stored(a);
    const float nan = NAN;
    std::memcpy(bytes.data() + bytes.size() - 4, &nan, 4);
    esAxisObj b;
    b.xAxis.unit = 77;
    EXPECT_EQ(Load(b, bytes), 1);
    EXPECT_EQ(b.xAxis.unit, 77);
    EXPECT_EQ(b.yScale, 1.0f);
    EXPECT_EQ(Load(b, std::vector<BYTE>(bytes.begin(), bytes.begin() + 30)), 1);
    EXPECT_EQ(b.xAxis.unit, 77);
    // An offset count beyond the bytes left.
    std::vector<BYTE> many = Stored(a);
    many[24] = 200;
    EXPECT_EQ(Load(b, many), 1);
    EXPECT_TRUE(b.GetLabelOffsets().empty());
}

// Equality leaves out the minor grid; copies take the style but neither scales nor offsets.
TEST(AxisObject, EqualityAndCopiesCoverTheStyle)
{
    esAxisObj a, b;
    b.gridColor[1] = 0xFF000001;
    EXPECT_EQ(a.IsEqual(&b), 0) << "the medium grid colour counts";
    esAxisObj c;
    c.gridColor[2] = 0xFF000001;
    c.gridWidth[2] = 99;
    EXPECT_EQ(a.IsEqual(&c), 1) << "the minor grid does not";
    esAxisObj d;
    d.xAxis.style = 0x1234;
    d.tickLength = 800;
    d.gridBackground = 0xFFFFFF00;
    d.xScale = 4.0f;
    esAxisObj e;
    e.CopyFrom(&d);
    EXPECT_EQ(e.xAxis.style, 0x1234);
    EXPECT_EQ(e.tickLength, 800);
    EXPECT_EQ(e.gridBackground, 0xFFFFFF00u);
    EXPECT_EQ(e.xScale, 1.0f);
    EXPECT_EQ(e.IsEqual(&d), 1);
}

// Default axes 10000 each way: the arrow ends keep a 2000 margin, so majors stand at -8000,
// -4000 and +4000 across and 4000 up, 4000 and 8000 down, each axis with its origin tick.
TEST(AxisObject, TicksStandInsideTheMarginsOfTheArrowEnds)
{
    esAxisObj a;
    Place(a, -10000, -10000, 10000, 10000, zPoint(1000, 2000));
    a.Build(nullptr, 0);
    EXPECT_EQ(Sorted(a.GetPositions(0, 0)), (std::vector<LONG>{1000 - 8000, 1000 - 4000, 1000 + 4000}));
    EXPECT_EQ(Sorted(a.GetPositions(1, 0)), (std::vector<LONG>{2000 - 4000, 2000 + 4000, 2000 + 8000}));
    EXPECT_EQ(CountClass(a, ES_AXLINE_TICK_MAJOR, true), 4) << "three majors and the origin";
    EXPECT_EQ(CountClass(a, ES_AXLINE_TICK_MAJOR, false), 4);
    // Tick style 1: horizontal ticks reach up, vertical ticks right.
    for (const ESLINE& l : a.GetLines())
    {
        if (l.kind & ES_AXLINE_VERTICAL)
        {
            EXPECT_EQ(l.y2 - l.y1, -400);
        }
        else
        {
            EXPECT_EQ(l.x2 - l.x1, 400);
        }
    }
    // Flags leave out the origin ticks.
    a.Build(nullptr, 4 | 2);
    EXPECT_EQ(CountClass(a, ES_AXLINE_TICK_MAJOR, true), 3);
    EXPECT_EQ(CountClass(a, ES_AXLINE_TICK_MAJOR, false), 3);
}

// Subdivisions: halves give one half-length medium tick between majors; ten parts give medium
// ticks every five and minor ticks; kind 4 puts a medium tick every second part.
TEST(AxisObject, SubdivisionsMakeMediumAndMinorTicks)
{
    const struct
    {
        WORD kind;
        int medium4, medium5, minor;
    } cases[] = {{1, 2, 0, 0}, {2, 0, 2, 12}, {4, 6, 0, 8}};
    for (const auto& c : cases)
    {
        esAxisObj a;
        a.xAxis.style = (WORD)(0x0100 | (c.kind << 10));
        a.yAxis.style = 0;
        Place(a, 0, -1000, 10000, 1000);
        a.Build(nullptr, 0);
        // Right side: (10000 - 2000) cut to 6003. Kinds 3 and above put the horizontal axis's
        // medium ticks in the half-tick class.
        EXPECT_EQ(CountClass(a, ES_AXLINE_TICK_HALF, true), c.medium4) << c.kind;
        EXPECT_EQ(CountClass(a, ES_AXLINE_TICK_MEDIUM, true), c.medium5) << c.kind;
        EXPECT_EQ(CountClass(a, ES_AXLINE_TICK_MINOR, true), c.minor) << c.kind;
    }
    esAxisObj half;
    half.xAxis.style = 0x0100 | (1 << 10);
    Place(half, 0, -1000, 10000, 1000);
    half.Build(nullptr, 0);
    for (const ESLINE& l : half.GetLines())
    {
        if ((l.kind & 0xF) != ES_AXLINE_TICK_HALF) continue;
        EXPECT_EQ(l.y2 - l.y1, -200);
    }
}

// Grid lines span the grid rectangle, a major grid line is hit across its whole length, snapping
// takes the nearest line's coordinates, and the content rectangle takes grid and ticks in.
TEST(AxisObject, GridLinesAreHitAndSnappedTo)
{
    esAxisObj a;
    a.xAxis.style = 0x0140; // ticks and major grid
    a.yAxis.style = 0x0140;
    Place(a, -10000, -10000, 10000, 10000);
    a.Build(nullptr, 0);
    EXPECT_EQ(CountClass(a, ES_AXLINE_GRID_MAJOR, true), 3);
    const RECT g = a.GetGridRect();
    EXPECT_EQ(g.left, -8000);
    EXPECT_EQ(g.right, 4000);
    EXPECT_EQ(g.top, -4000);
    EXPECT_EQ(g.bottom, 8000);
    EXPECT_EQ(a.HitTest(POINT{4030, 99999}, 50), 1);
    EXPECT_EQ(a.HitTest(POINT{4060, 300}, 50), 0);
    EXPECT_EQ(a.HitTest(POINT{2000, -4040}, 50), 1);
    const POINT s = a.GetSnapPointBy(zPoint(3600, 500));
    EXPECT_EQ(s.x, 4000);
    EXPECT_EQ(s.y, 0) << "the origin is nearer than any horizontal line";
    const RECT c = a.GetContentRect(zPoint(0, 0));
    EXPECT_EQ(c.left, -8000);
    EXPECT_EQ(c.top, -4400) << "the horizontal ticks reach up";
    EXPECT_EQ(c.right, 4400) << "the vertical ticks reach right";
    EXPECT_EQ(c.bottom, 8000);
    esAxisObj plain;
    Place(plain, -10000, -10000, 10000, 10000);
    plain.Build(nullptr, 0);
    EXPECT_EQ(plain.HitTest(POINT{4000, 0}, 50), 0) << "without a grid nothing is hit";
    const RECT t = plain.GetContentRect(zPoint(0, 0));
    EXPECT_EQ(t.top, -400);
    EXPECT_EQ(t.right, 400);
}

// A scale of nothing gives a step of 0: building makes no positions instead of dividing by it.
TEST(AxisObject, AZeroScaleBuildsNothing)
{
    esAxisObj a;
    a.xScale = 0.0f;
    a.yScale = 0.0f;
    Place(a, -10000, -10000, 10000, 10000);
    a.Build(nullptr, 0);
    EXPECT_TRUE(a.GetPositions(0, 0).empty());
    EXPECT_TRUE(a.GetPositions(1, 0).empty());
}

// Every cut of a record, at the oldest, the middle and the current version, raises and leaves
// the object as it was.
TEST(AxisObject, EveryTruncationRaisesAtEveryVersion)
{
    esAxisObj a;
    a.xAxis.unit = 12;
    const std::vector<BYTE> current = Stored(a);
    ASSERT_EQ(current.size(), 73u);
    std::vector<BYTE> noOffsets = current;
    noOffsets.erase(noOffsets.begin() + 24);
    std::vector<BYTE> noScales(noOffsets.begin(), noOffsets.end() - 8);
    const struct
    {
        DWORD version;
        std::vector<BYTE> bytes;
    } cases[] = {
        {esStyleSheet::kCurrentVersion, current},
        {0x0200012E, noOffsets},
        {0x0109082A, noScales},
    };
    for (const auto& c : cases)
    {
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, c.version), 1);
        esAxisObj whole;
        ASSERT_EQ(Load(whole, c.bytes, &sheet), 0) << std::hex << c.version;
        EXPECT_EQ(whole.xAxis.unit, 12);
        for (size_t n = 0; n < c.bytes.size(); n++)
        {
            esAxisObj b;
            b.tickLength = 123;
            b.xScale = 7.0f;
            EXPECT_EQ(Load(b, std::vector<BYTE>(c.bytes.begin(), c.bytes.begin() + n), &sheet), 1)
                << std::hex << c.version << std::dec << " cut at " << n;
            EXPECT_EQ(b.tickLength, 123);
            EXPECT_EQ(b.xScale, 7.0f);
            EXPECT_EQ(b.xAxis.unit, 0);
        }
        sheet.EndSerilize();
    }
}

namespace
{
esPropGroup* AxisGroup(esPropManager& m)
{
    return m.FindGroup(3072);
}
} // namespace

// Every item goes out and comes back: style bits one by one, lengths in quarter units, colours
// and the increment as stored, the options bit by bit.
TEST(AxisObject, PropertiesRoundTripEveryItem)
{
    esAxisObj a;
    a.xAxis = {0xB5DB, 48, (DWORD)(-2500 * 256) | 0x05, 0x80000000u | (3u << 16) | 4u};
    a.yAxis = {0x4A24, 400, (DWORD)(7000 * 256) | 0xFE, 25000};
    a.tickLength = 800;
    a.majorTickWidth = 120;
    a.minorTickWidth = 20;
    a.majorTickColor = 0xFF112233;
    a.minorTickColor = 0xFF445566;
    a.gridWidth[0] = 12;
    a.gridWidth[1] = 16;
    a.gridWidth[2] = 60;
    a.gridDash[0] = 1;
    a.gridDash[1] = 3;
    a.gridDash[2] = 4;
    a.gridColor[0] = 0xFF000001;
    a.gridColor[1] = 0xFF000002;
    a.gridColor[2] = 0xFF000003;
    a.gridBackground = 0xFFEEDDCC;
    a.options = 6;

    esPropManager m;
    a.LoadProp(&m);
    esPropGroup* g = AxisGroup(m);
    ASSERT_NE(g, nullptr);
    for (WORD id = 3073; id <= 3139; id++)
    {
        const bool expected = (id >= 3073 && id <= 3083) || (id >= 3089 && id <= 3099) || (id >= 3105 && id <= 3109) ||
                              (id >= 3121 && id <= 3130) || id >= 3137;
        EXPECT_EQ(g->Find(id) != nullptr, expected) << id;
    }
    const struct
    {
        WORD id;
        int value;
    } shown[] = {
        {3073, 5},  {3074, 1},  {3075, 1},   {3076, 3},     {3077, 1},    {3083, 5}, {3078, 5},
        {3079, 12}, {3080, 5},  {3081, -2500}, {3090, 0},   {3092, 0},    {3096, -2}, {3097, 7000},
        {3095, 100}, {3105, 200}, {3106, 30}, {3108, 5},    {3121, 3},    {3127, 15}, {3125, 3},
        {3137, 0},  {3138, 1},  {3139, 1},
    };
    for (const auto& c : shown)
    {
        ASSERT_NE(g->Find(c.id), nullptr) << c.id;
        EXPECT_EQ(g->Find(c.id)->GetIntValue(), c.value) << c.id;
    }
    EXPECT_EQ(g->Find(3082)->GetDWordValue(), a.xAxis.increment);
    EXPECT_EQ(g->Find(3130)->GetDWordValue(), 0xFFEEDDCCu);

    m.SetAllModifyFlags(0);
    esAxisObj b;
    EXPECT_EQ(b.SaveProp(&m), 1);
    EXPECT_EQ(Stored(b), Stored(a));

    esAxisObj same(a);
    EXPECT_EQ(same.SaveProp(&m), 0) << "nothing differs";
}

// Only the items the dialog set are taken; without any, nothing changes and the answer is 0.
TEST(AxisObject, SavePropTakesOnlyModifiedItems)
{
    esAxisObj a;
    esPropManager m;
    a.LoadProp(&m);
    EXPECT_EQ(a.SaveProp(&m), 0);
    esPropManager none;
    EXPECT_EQ(a.SaveProp(&none), 0);
    EXPECT_EQ(a.SaveProp(nullptr), 0);

    esPropGroup* g = AxisGroup(m);
    g->UpdateItem(3092, 2, 1);          // vertical grid level
    g->UpdateItem(3095, 3, 1);          // vertical unit 3 -> code 12
    g->UpdateItem(3081, -1500, 1);      // horizontal origin value
    g->UpdateItem(3138, 1, 1);          // label the horizontal origin
    g->UpdateItem(3109, (DWORD)0xFF0000FF, 1);
    EXPECT_EQ(a.SaveProp(&m), 1);
    EXPECT_EQ(a.yAxis.style, 0x0180);
    EXPECT_EQ(a.yAxis.unit, 12);
    EXPECT_EQ(a.GetStep(0), 1200);
    EXPECT_DOUBLE_EQ(a.GetOffsetX(), -1.5);
    EXPECT_EQ(a.xAxis.origin & 0xFF, 10u) << "the subdivision count stays";
    EXPECT_EQ(a.options, 3);
    EXPECT_EQ(a.minorTickColor, 0xFF0000FFu);
    EXPECT_EQ(a.xAxis.style, 0x0100);
    EXPECT_EQ(a.tickLength, 400);
}

// A document of the current version stores the same bytes as an undo snapshot.
TEST(AxisObject, ADocumentStoresTheSnapshotBytes)
{
    esAxisObj a;
    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(3, esStyleSheet::kCurrentVersion), 1);
    const std::vector<BYTE> doc = Stored(a, &sheet);
    sheet.EndSerilize();
    EXPECT_EQ(doc.size(), 73u);
    EXPECT_EQ(doc, Stored(a));
}

// Ticks reach out by their length on their sides; labels beyond them on the side the label
// position and the direction of the other axis choose.
TEST(AxisObject, ContentRectFollowsTickStylesAndLabelSides)
{
    const struct
    {
        WORD x;
        WORD y;
        LONG top; // placed extent: -300 makes the vertical axis point down
        RECT expected;
    } cases[] = {
        {0x0100, 0, -10000, {0, -400, 0, 0}},
        {0x0200, 0, -10000, {0, 0, 0, 400}},
        {0x0300, 0, -10000, {0, -400, 0, 400}},
        {0, 0x0100, -10000, {0, 0, 400, 0}},
        {0, 0x0200, -10000, {-400, 0, 0, 0}},
        {0, 0x0300, -10000, {-400, 0, 400, 0}},
        {0x0110, 0, -10000, {0, -2000, 0, 0}},
        {0x0120, 0, -10000, {0, -400, 0, 1600}},
        {0x0110, 0, -300, {0, -400, 0, 1600}},
        {0, 0x0110, -10000, {0, 0, 2750, 0}},
        {0, 0x0120, -10000, {-2350, 0, 400, 0}},
        {0x0000, 0, -10000, {0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        esAxisObj a;
        a.xAxis.style = c.x;
        a.yAxis.style = c.y;
        Place(a, -10000, c.top, 10000, 10000);
        const RECT r = a.GetContentRect(zPoint(0, 0));
        EXPECT_EQ(r.left, c.expected.left) << std::hex << c.x << " " << c.y << std::dec << " " << c.top;
        EXPECT_EQ(r.top, c.expected.top) << std::hex << c.x << " " << c.y << std::dec << " " << c.top;
        EXPECT_EQ(r.right, c.expected.right) << std::hex << c.x << " " << c.y << std::dec << " " << c.top;
        EXPECT_EQ(r.bottom, c.expected.bottom) << std::hex << c.x << " " << c.y << std::dec << " " << c.top;
    }
}

// A fraction with denominator 0 and a subdivision count of 0 stay as stored and are read as 1.
TEST(AxisObject, ZeroDenominatorsAndCountsCountAsOne)
{
    esAxisObj a;
    a.xAxis.increment = 0x80000000u | (3u << 16);
    a.xAxis.style = 0x0900; // ticks, subdivision kind 2
    a.xAxis.origin = 0;
    EXPECT_DOUBLE_EQ(a.GetInc(1), 3.0);
    EXPECT_EQ(a.GetStep(1), 4000);
    Place(a, -10000, -10000, 10000, 10000);
    a.Build(nullptr, 0);
    EXPECT_EQ(Sorted(a.GetPositions(0, 0)), (std::vector<LONG>{-8000, -4000, 4000}));
    esAxisObj back;
    ASSERT_EQ(Load(back, Stored(a)), 0);
    EXPECT_EQ(back.xAxis.increment, a.xAxis.increment);
    EXPECT_EQ(back.xAxis.origin, 0u);
}

// Files before 2.0.2.48 drop a vertical grid only when the horizontal axis has neither grid nor
// ticks.
TEST(AxisObject, OldFilesDropALoneVerticalGrid)
{
    const struct
    {
        DWORD version;
        WORD x;
        WORD y;
        WORD expected;
    } cases[] = {
        {0x0200022F, 0x0000, 0x0180, 0x0100},
        {0x0200022F, 0x0000, 0x00C0, 0x0000},
        {0x0200022F, 0x0100, 0x0180, 0x0180},
        {0x0200022F, 0x0040, 0x0180, 0x0180},
        {0x0200022F, 0x0000, 0x0100, 0x0100},
        {0x02000230, 0x0000, 0x0180, 0x0180},
    };
    for (const auto& c : cases)
    {
        esAxisObj a;
        a.xAxis.style = c.x;
        a.yAxis.style = c.y;
        esStyleSheet sheet(nullptr);
        ASSERT_EQ(sheet.BeginSerilize(4, c.version), 1);
        esAxisObj b;
        ASSERT_EQ(Load(b, Stored(a), &sheet), 0);
        sheet.EndSerilize();
        EXPECT_EQ(b.yAxis.style, c.expected) << std::hex << c.version << " " << c.x << " " << c.y;
        EXPECT_EQ(b.xAxis.style, c.x);
    }
}

// The preview drawing: both axis lines through the origin in the pen's colour, an arrow at the
// end each axis points to, and the arrow of a reversed axis at its other end.
TEST(AxisObject, DrawAxisDrawsBothLinesWithTheirArrows)
{
    for (int reversedX = 0; reversedX < 2; ++reversedX)
    {
        testsupport::DibSurface dib(400, 300);
        dib.Fill(0xFFFFFFFF);
        esAxisObj axis;
        if (reversedX) axis.xAxis.style |= 1;
        RECT area{0, 0, 400, 300};
        axis.InitSize(&area, zPoint(200, 150), 100);
        esPenInfo pen;
        pen.m_crColor = 0xFFFF0000;
        pen.m_nWidth = 300;
        {
            eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
            esPageRender render(&graphics, nullptr, 1, 1);
            Gdiplus::Matrix m(0.01f, 0, 0, 0.01f, 200, 150);
            graphics.SetTransform(&m);
            axis.DrawAxis(&render, &pen, 0x0302, 0xFF000000, nullptr, 0);
        }
        dib.SavePng(testsupport::OutputDir() + "/axis-drawaxis-" + std::to_string(reversedX) + ".png");
        auto marked = [&](int left, int top, int right, int bottom) {
            int n = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < right; ++x)
                    n += dib.Pixel(x, y) != 0xFFFFFFFFu ? 1 : 0;
            return n;
        };
        // The lines: along y = 150 and x = 200, between the ticks.
        EXPECT_TRUE(testsupport::NearColor(dib.Pixel(110, 150), 0xFFFF0000, 40)) << reversedX;
        EXPECT_TRUE(testsupport::NearColor(dib.Pixel(200, 130), 0xFFFF0000, 40)) << reversedX;
        // The ends are 8 pixels in from the area; a head is wider than the line.
        const int head = marked(380, 153, 392, 160), tail = marked(8, 153, 20, 160);
        EXPECT_GT(reversedX ? tail : head, 0) << reversedX;
        EXPECT_EQ(reversedX ? head : tail, 0) << reversedX;
        // The vertical axis (not reversed) points up.
        EXPECT_GT(marked(203, 8, 210, 20), 0);
        EXPECT_EQ(marked(203, 280, 210, 292), 0);
    }
}
