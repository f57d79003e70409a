// Radius and diameter marks: the measured texts, creation by the mouse, the handles with and
// without Ctrl, the outline from the placement word and the fallbacks, the stored form (exact
// bytes, round trip, every cut raising, a damaged angle), copies, move-point undo and drawing.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/segments/esdimseg.h"
#include "document/segments/tests/dimtest_fixture.h"
#include "document/segments/tests/marktest_fixture.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

using namespace dimtest;
using namespace marktest;

using segtest::History;

namespace
{
const float kPi = 3.1415927f;

// Pixels off white within [left, right) x [top, bottom).
int Inked(const testsupport::DibSurface& dib, int left, int top, int right, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++)
            n += !testsupport::NearColor(dib.Pixel(x, y), 0xFFFFFFFF, 16);
    return n;
}

// A radius mark on the sheet with its label set up.
template <class Kind> void Attach(Kind& mark, DimSheet& ds)
{
    mark.CreateBzStyle(7, &ds.sheet());
    mark.InitTextObj(&ds.sheet(), zwstr(u"R12.5"), zwstr(), zwstr(), 0);
}
} // namespace

TEST(RadiusMark, TheMeasuredTextsAndTheirIdentity)
{
    DimSheet ds;
    esSegRadius radius(zPoint(0, 0));
    radius.SetGeometry(POINT{0, 0}, 5000, 8000, 0.0f);
    zwstr text;
    ASSERT_EQ(radius.GetValueInfo(&ds.sheet(), text), 1);
    EXPECT_EQ(std::u16string((const WCHAR*)text), u"R12.5");
    esSegDiameter diameter(zPoint(0, 0));
    diameter.SetGeometry(POINT{0, 0}, 5000, 8000, 0.0f);
    ASSERT_EQ(diameter.GetValueInfo(&ds.sheet(), text), 1);
    EXPECT_EQ(std::u16string((const WCHAR*)text), u"\u230025.0");
    esSegRadius empty;
    EXPECT_EQ(empty.GetValueInfo(&ds.sheet(), text), 0) << "no label box";
    EXPECT_EQ(std::u16string(radius.className()), u"esDimBaseEx");
    EXPECT_EQ(std::u16string(diameter.className()), u"esSegRadius");
    EXPECT_TRUE(diameter.isKindOf(esSegRadius::ID()));
    EXPECT_EQ(radius.type(), 0x8007);
    EXPECT_EQ(diameter.type(), 0x8006);
    EXPECT_EQ(radius.GetVertexCount(), 0) << "the centre is a field, not a stored point";
    EXPECT_EQ(radius.GetLableCount(), 1);
}

// The press puts the centre, the first drag the radius, then only the leader follows.
TEST(RadiusMark, CreationSetsRadiusOnceThenOnlyTheLeader)
{
    DimSheet ds;
    Snap snap(&ds.sheet());
    esSegRadius radius(zPoint(0, 0));
    EXPECT_EQ(radius.SetPointPos(snap.At(0, 0), 1, 0, nullptr), 1);
    EXPECT_EQ(radius.GetAngle(), 0.0f) << "on the centre";
    EXPECT_EQ(radius.SetPointPos(snap.At(3000, 4000), 1, 0, nullptr), 1);
    EXPECT_EQ(radius.GetRadius(), 5000);
    EXPECT_EQ(radius.GetLeader(), 5000);
    EXPECT_NEAR(radius.GetAngle(), std::atan2(4000.0, 3000.0), 1e-5);
    EXPECT_EQ(radius.SetPointPos(snap.At(6000, 8000), 2, 0, nullptr), 1);
    EXPECT_EQ(radius.GetRadius(), 10000) << "the first step after the release still sets the radius";
    EXPECT_EQ(radius.SetPointPos(snap.At(9000, 12000), 2, 0, nullptr), 1);
    EXPECT_EQ(radius.GetRadius(), 10000);
    EXPECT_EQ(radius.GetLeader(), 15000);
    EXPECT_EQ(radius.SetPointPos(snap.At(0, 0), 3, 0, nullptr), 2);
    ASSERT_NE(radius.GetBzStyle(), nullptr);
    EXPECT_EQ(radius.GetBzStyle()->m_byType, 7);

    esSegDiameter diameter(zPoint(0, 0));
    for (int step : {0, 1, 2})
        EXPECT_EQ(diameter.SetPointPos(snap.At(2000, 0), step, 0, nullptr), 4) << step;
    EXPECT_EQ(diameter.SetPointPos(snap.At(4000, 0), 3, 0, nullptr), 1);
    EXPECT_EQ(diameter.GetRadius(), 4000);
    EXPECT_EQ(diameter.SetPointPos(snap.At(7000, 0), 3, 0, nullptr), 1);
    EXPECT_EQ(diameter.GetRadius(), 4000);
    EXPECT_EQ(diameter.GetLeader(), 7000);
    EXPECT_EQ(diameter.SetPointPos(snap.At(7000, 0), 4, 0, nullptr), 2);
    EXPECT_EQ(diameter.GetBzStyle()->m_byType, 6);
}

TEST(RadiusMark, HandlesWithAndWithoutCtrl)
{
    struct Case
    {
        const char* name;
        float angle;
        int index;
        UINT flags;
        POINT pt;
        int radius;
        int leader;
        float newAngle;
    };
    const Case cases[] = {
        {"leader end along the line", 0.0f, 0, 0, {7000, 900}, 5000, 7000, 0.0f},
        {"leader end past the centre turns by pi", 0.0f, 0, 0, {-3000, 0}, 5000, 3000, kPi},
        {"an angle of exactly pi becomes two pi", kPi, 0, 0, {3000, 0}, 5000, 3000, 2 * kPi},
        {"an angle above pi loses pi", 4.0f, 0, 0, {0, 0}, 5000, 0, 4.0f},
        {"leader end with Ctrl follows the mouse", 0.0f, 0, 8, {0, 6000}, 5000, 6000, kPi / 2},
        {"arrow point only turns", 0.0f, 1, 0, {0, 9000}, 5000, 8000, kPi / 2},
        {"arrow point with Ctrl sets the radius", 0.0f, 1, 8, {0, 9000}, 9000, 8000, kPi / 2},
    };
    for (const Case& c : cases)
    {
        esSegRadius mark(zPoint(0, 0));
        mark.SetGeometry(POINT{0, 0}, 5000, 8000, c.angle);
        mark.MovePoint(zPoint(c.pt), c.index, c.flags, nullptr);
        EXPECT_EQ(mark.GetRadius(), c.radius) << c.name;
        EXPECT_EQ(mark.GetLeader(), c.leader) << c.name;
        EXPECT_NEAR(mark.GetAngle(), c.newAngle, 1e-5) << c.name;
    }
}

// With Ctrl the centre slides along the line and the arrow point and label end stay; without
// it the whole mark moves. Ending the drag without a history puts everything back; with one it
// records what changed and undo restores it.
TEST(RadiusMark, CentreDragAndItsUndo)
{
    DimSheet ds;
    esSegRadius mark(zPoint(0, 0));
    mark.SetGeometry(POINT{0, 0}, 5000, 8000, 0.0f);
    {
        zMemory block;
        zArchive out(&block, 0);
        mark.unMPSave(out);
        mark.MovePoint(zPoint(2000, 3000), 2, 8, nullptr);
        EXPECT_EQ(mark.GetCenter().x, 2000);
        EXPECT_EQ(mark.GetCenter().y, 0);
        EXPECT_EQ(mark.GetRadius(), 3000);
        EXPECT_EQ(mark.GetLeader(), 6000);
        out.Flush();
        zArchive in(&block, 1);
        mark.unMPSave(in);
        EXPECT_EQ(mark.GetCenter().x, 0) << "no history: the drag is taken back";
        EXPECT_EQ(mark.GetRadius(), 5000);
        EXPECT_EQ(mark.GetLeader(), 8000);
    }
    mark.MovePoint(zPoint(100, 200), 2, 8, nullptr);
    EXPECT_EQ(mark.GetCenter().x, 100) << "Ctrl without a drag snapshot moves the centre";
    mark.SetGeometry(POINT{0, 0}, 5000, 8000, 0.0f);
    History h(&ds.sheet());
    zMemory block;
    zArchive out(&block, 0);
    mark.unMPSave(out);
    mark.MovePoint(zPoint(2000, 3000), 2, 8, nullptr);
    out.Flush();
    zArchive in(&block, 1);
    mark.unMPSave(in);
    EXPECT_EQ(h.Records(), 3) << "radius, leader and centre; the angle stayed";
    EXPECT_EQ(h.UndoOpenSet(), 3);
    EXPECT_EQ(mark.GetCenter().x, 0);
    EXPECT_EQ(mark.GetRadius(), 5000);
    EXPECT_EQ(mark.GetLeader(), 8000);
}

// Without a label box the marks build their own outlines: a radius line, and a diameter line
// that reaches an arrow's length beyond the circle even with its leader end inside.
TEST(RadiusMark, FallbackOutlines)
{
    Shown<esSegRadius> inside;
    inside.SetGeometry(POINT{100, 0}, 5000, 3000, 0.0f);
    int n = 0;
    const POINT* p = inside.Built(n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(p[0].x, 5100);
    EXPECT_EQ(p[1].x, 100);
    Shown<esSegRadius> outside;
    outside.SetGeometry(POINT{0, 0}, 5000, 8000, 0.0f);
    p = outside.Built(n);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(p[2].x, 8000);
    Shown<esSegDiameter> diameter;
    diameter.SetGeometry(POINT{0, 0}, 5000, 3000, 0.0f);
    p = diameter.Built(n);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(p[0].x, -7000);
    EXPECT_EQ(p[1].x, -5000);
    EXPECT_EQ(p[2].x, 5000);
    EXPECT_EQ(p[3].x, 5000 + 1200);
    EXPECT_EQ(diameter.GetPlace(), 0u);
}

// With its label the outline is the placement's: two figures where the text breaks the line.
TEST(RadiusMark, TheOutlineFollowsThePlacementWord)
{
    DimSheet ds;
    ds.style()->m_dwTextFlags = 0x280040;
    Shown<esSegDiameter> mark(zPoint(0, 0));
    mark.CreateBzStyle(6, &ds.sheet());
    ds.sheet().m_dimenSheet[mark.GetDimStyle()]->m_byType = 6;
    static_cast<esDS_Txt*>(mark.GetBzStyle())->m_dwTextFlags = 0x280040;
    mark.InitTextObj(&ds.sheet(), zwstr(u"25"), zwstr(), zwstr(), 0);
    mark.SetGeometry(POINT{0, 0}, 5000, 4000, 0.0f);
    int n = 0;
    mark.Built(n);
    EXPECT_EQ(mark.GetPlace() & 0xF, 6u);
    EXPECT_TRUE(mark.GetPlace() & ES_PLACE_TWO_FIGURES);
    ASSERT_EQ(n, 6);
    const BYTE* k = mark.Kinds();
    EXPECT_EQ(k[0], 0);
    EXPECT_EQ(k[3], 0) << "the second figure starts at half the count";
    EXPECT_EQ(k[1], 1);
    EXPECT_EQ(k[5], 1);
}

TEST(RadiusMark, ExactStoredBytesAndTheirRoundTrip)
{
    esSegRadius bare;
    const std::string base = Stored(bare, nullptr);
    ASSERT_GE(base.size(), 20u + 5u);
    EXPECT_EQ(base.substr(0, 2), Bytes<WORD>(0x8007));
    EXPECT_EQ(base.substr(base.size() - 23, 3), std::string("\xFF\xFF\x00", 3)) << "no style, no label";
    esSegRadius mark;
    mark.SetGeometry(POINT{100, -200}, 5000, 8000, 0.5f);
    const std::string bytes = Stored(mark, nullptr);
    EXPECT_EQ(bytes, base.substr(0, base.size() - 20) + Bytes<int>(100) + Bytes<int>(-200) + Bytes<int>(5000) +
                         Bytes<int>(8000) + Bytes<float>(0.5f));
    esSegRadius back;
    ReadInto(back, bytes, nullptr);
    EXPECT_TRUE(back.IsEqual(&mark, nullptr));
    EXPECT_EQ(Stored(back, nullptr), bytes);
}

TEST(RadiusMark, LabelledMarksRoundTripCopyAndEveryCutRaises)
{
    DimSheet ds;
    for (int diameter : {0, 1})
    {
        std::unique_ptr<esSegRadius> mark(diameter ? new esSegDiameter(zPoint(10, 20)) : new esSegRadius(zPoint(10, 20)));
        Attach(*mark, ds);
        mark->SetGeometry(POINT{10, 20}, 4000, 9000, 1.25f);
        // The undo snapshot's form: the same style index reads back.
        const std::string bytes = Stored(*mark, nullptr);
        std::unique_ptr<esSeg> back(esSeg::Create(diameter ? 0x8006 : 0x8007));
        ReadInto(*back, bytes, nullptr);
        EXPECT_TRUE(back->IsEqual(mark.get(), &ds.sheet())) << diameter;
        EXPECT_EQ(Stored(*back, nullptr), bytes) << diameter;
        // Read again over its own label: the old one goes first.
        ReadInto(*back, bytes, nullptr);
        EXPECT_EQ(static_cast<esSegRadius*>(back.get())->GetLableCount(), 1);
        std::unique_ptr<esSeg> copy(esSeg::Create(diameter ? 0x8006 : 0x8007));
        copy->CopyFrom(mark.get(), nullptr);
        EXPECT_TRUE(copy->IsEqual(mark.get(), &ds.sheet())) << diameter;
        static_cast<esSegRadius*>(copy.get())->SetGeometry(POINT{10, 20}, 4000, 9000, 1.5f);
        EXPECT_FALSE(copy->IsEqual(mark.get(), &ds.sheet())) << "the angle takes part";
        if (diameter)
            ExpectEveryCutRaises<esSegDiameter>(bytes, nullptr);
        else
            ExpectEveryCutRaises<esSegRadius>(bytes, nullptr);
        // The file form with the sheet cuts the same way.
        const std::string file = Stored(*mark, &ds.sheet());
        EXPECT_EQ(file.substr(file.size() - 20), bytes.substr(bytes.size() - 20));
        ExpectEveryCutRaises<esSegRadius>(file, &ds.sheet());
    }
}

TEST(RadiusMark, ADamagedAngleRaisesAndChangesNothing)
{
    esSegRadius mark;
    mark.SetGeometry(POINT{1, 2}, 3, 4, NAN);
    const std::string bytes = Stored(mark, nullptr);
    esSegRadius back;
    back.SetGeometry(POINT{7, 7}, 7, 7, 0.25f);
    EXPECT_THROW(ReadInto(back, bytes, nullptr), int);
    EXPECT_EQ(back.GetRadius(), 7);
    EXPECT_EQ(back.GetAngle(), 0.25f);
}

// On an off-screen surface: the leader runs from the centre past the circle, the arrowhead
// thickens the line at the circle point, and the label stands at the end.
TEST(RadiusMark, DrawsTheLeaderTheArrowheadAndTheLabel)
{
    DimSheet ds;
    ds.style()->m_dwTextFlags |= 0x1000;
    ds.style()->m_crLine = 0xFF000080;
    esSegRadius mark(zPoint(1000, 2000));
    Attach(mark, ds);
    FillLabel(mark.GetLable(0), &ds.sheet(), ds.font300, 1200, 300, 100, u"R12.5");
    mark.SetGeometry(POINT{1000, 2000}, 4000, 7000, 0.0f);
    testsupport::DibSurface dib{500, 160};
    marktest::DrawTwentieth(dib, &ds.sheet(), mark);
    dib.SavePng(PictureDir() + "/radius-diameter.png");
    EXPECT_EQ(mark.GetPlace(), 0x200014u);
    const int y = 2000 / 20;
    EXPECT_NE(dib.Pixel(1500 / 20, y), 0xFFFFFFFFu) << "the leader inside the circle";
    EXPECT_NE(dib.Pixel(6000 / 20, y), 0xFFFFFFFFu) << "the leader outside the circle";
    // The arrowhead at the circle point is wider than the line.
    const int atTip = Inked(dib, 5000 / 20 - 12, y - 6, 5000 / 20 - 4, y + 6);
    const int onLine = Inked(dib, 3000 / 20 - 12, y - 6, 3000 / 20 - 4, y + 6);
    EXPECT_GT(atTip, onLine);
    const POINT* frame = mark.GetLable(0)->GetPoints();
    EXPECT_LT(frame[2].y, 2000) << "the label stands above the leader";
    EXPECT_GT(frame[0].x, 7000 - 20);
}

// Coordinates no drawing holds are damaged data: the geometry adds several of them and must stay
// within 32 bits. Each kind refuses them on reading.
TEST(EngineeringSymbols, StoredCoordinatesBeyondTheBoundRaise)
{
    const int limit = 1 << 26;
    esSegRadius radius;
    radius.SetGeometry(POINT{0, 0}, limit + 1, 10, 0.0f);
    esSegRadius back;
    EXPECT_THROW(ReadInto(back, Stored(radius, nullptr), nullptr), int);
    radius.SetGeometry(POINT{0, 0}, limit, 10, 0.0f);
    EXPECT_NO_THROW(ReadInto(back, Stored(radius, nullptr), nullptr));
    std::unique_ptr<esSeg> kinds[] = {
        std::make_unique<esSegYxbz>(zPoint(0, 0), 0x880B), std::make_unique<esSegDjbz>(zPoint(0, 0)),
        std::make_unique<esSegNumberBZ>(zPoint(0, 0), 0x8B00), std::make_unique<esSegAnyBZ>(zPoint(0, 0)),
        std::make_unique<esSegHVBZ>(zPoint(0, 0)), std::make_unique<esSegCuttingLine>(zPoint(0, 0)),
    };
    // Handles are placed through the float matrix: a step it can represent.
    const int far = limit + 64;
    for (auto& seg : kinds)
    {
        seg->MovePoint(zPoint(-far, 0), 1, 0, nullptr);
        const std::string bytes = Stored(*seg, nullptr);
        std::unique_ptr<esSeg> again(esSeg::Create(seg->type()));
        POINT v{0, 0};
        seg->GetVertex(1, v);
        EXPECT_EQ(v.x, -far) << std::hex << seg->type();
        EXPECT_THROW(ReadInto(*again, bytes, nullptr), int) << std::hex << seg->type();
    }
}
