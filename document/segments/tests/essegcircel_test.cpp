// The full circle segment: its truncated outline, the dot of radius 0, foci under a stretching
// matrix, handles and moves, alignment guides, breaking into an arc, the stored form and undo.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include "document/geometry/essnapmanager.h"
#include "document/geometry/essnapobj.h"
#include "document/geometry/wqlbclist.h"
#include "document/segments/essegarc.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegcircel.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"

using namespace segtest;

namespace
{
const float kPi = 3.14159265f;

class GuideCount : public esSnapManager
{
public:
    int Guides() const
    {
        int n = 0;
        for (const esSnapObj* g = m_pAlignLines; g; g = g->next) n++;
        return n;
    }
};

std::vector<BYTE> Floats(std::vector<float> fs)
{
    std::vector<BYTE> out;
    for (float f : fs)
    {
        BYTE b[4];
        std::memcpy(b, &f, 4);
        out.insert(out.end(), b, b + 4);
    }
    return out;
}
} // namespace

TEST(SegmentCircle, TheOutlineTruncatesTheRadiusAndRadiusZeroIsADot)
{
    esSegCircel circle(Gdiplus::PointF(0, 0), 10.9f, 1.0f, nullptr);
    const std::vector<POINT> pts = BuiltPoints(circle);
    ASSERT_EQ(pts.size(), 13u);
    EXPECT_EQ(pts[0], (POINT{0, -10}));
    EXPECT_EQ(pts[3], (POINT{10, 0}));
    EXPECT_EQ(pts[6], (POINT{0, 10}));
    EXPECT_EQ(pts[9], (POINT{-10, 0}));
    EXPECT_EQ(pts[12], pts[0]);

    esSegCircel dot(zPoint(30, 40), 0x4284);
    EXPECT_EQ(BuiltPoints(dot), (std::vector<POINT>{{30, 40}, {30, 40}}));
    wqLbcList lbc;
    dot.GetLbcLines(&lbc, nullptr, 0);
    EXPECT_EQ(lbc.GetFirst(), nullptr);
    ChainedLists list;
    int at[] = {0};
    dot.GetBreakLines(&list, 0, at, 1);
    EXPECT_EQ(list.GetFirst()->isKindOf(esSegArc::ID()), 1);
}

// Foci are known only for the whole of a closed shape under a matrix that stretches one axis.
TEST(SegmentCircle, FociAppearUnderAStretchOnly)
{
    esSnapManager snap;
    snap.PlatformBeginSnap(POINT{0, 0}, 0, 0);
    struct Row
    {
        Gdiplus::Matrix m;
        int foci;
    } rows[] = {{Gdiplus::Matrix(1.01f, 0, 0, 1, 0, 0), 1}, {Gdiplus::Matrix(3, 0, 0, 3, 5, 5), 0}};
    for (Row& row : rows)
    {
        esShapePath path(&snap, 0x4284, 0);
        auto* circle = static_cast<esSegCircel*>(path.GetSeg());
        ASSERT_NE(circle, nullptr);
        circle->m_fRadius = 1000;
        circle->SetMatrixElements(row.m.Elements());
        circle->SetModifiedFlags(0);
        BuiltPoints(*circle);
        EXPECT_EQ(circle->m_bFoci, row.foci) << row.m.Elements()[0];
        esVertexList handles(0x10);
        circle->GetCtlPts(&handles, -1);
        POINT centre{};
        EXPECT_EQ(handles.GetObjPoint(&centre, circle, 1), 1);
    }
    // Outside a closed shape there are no foci even under the stretch.
    esSegCircel alone(Gdiplus::PointF(0, 0), 1000, 0, nullptr);
    const float e[6] = {1.01f, 0, 0, 1, 0, 0};
    alone.SetMatrixElements(e);
    BuiltPoints(alone);
    EXPECT_EQ(alone.m_bFoci, 0);
}

TEST(SegmentCircle, HandlesTurnResizeAndMove)
{
    struct Row
    {
        int index;
        POINT to;
        UINT flags;
        float radius;
        float angle;
        Gdiplus::PointF centre;
    } rows[] = {
        {0, {0, -300}, 0, 300, 0, {0, 0}},
        {0, {200, 0}, 8, 100, kPi / 2, {0, 0}},
        {0, {0, 0}, 0, 0, 1.0f, {0, 0}},
        {1, {40, 50}, 0, 100, 1.0f, {40, 50}},
    };
    for (const Row& row : rows)
    {
        esSegCircel circle(Gdiplus::PointF(0, 0), 100, 1.0f, nullptr);
        circle.MovePoint(zPoint(row.to.x, row.to.y), row.index, row.flags, nullptr);
        EXPECT_FLOAT_EQ(circle.m_fRadius, row.radius) << row.index << " " << row.flags;
        EXPECT_NEAR(circle.m_fAngle, row.angle, 1e-5) << row.index << " " << row.flags;
        EXPECT_EQ(circle.m_ptCenter.X, row.centre.X);
        EXPECT_EQ(circle.m_ptCenter.Y, row.centre.Y);
    }
    // The radius handle sits at the angle; the centre carries the centre tag.
    esSegCircel circle(Gdiplus::PointF(0, 0), 100, kPi / 2, nullptr);
    esVertexList list(0x10);
    ASSERT_EQ(circle.GetCtlPts(&list, -1), 1);
    POINT p{};
    ASSERT_EQ(list.GetObjPoint(&p, &circle, 0), 1);
    EXPECT_EQ(p, (POINT{100, 0}));
}

// A guide at a horizontal distance equal to dist, none at a vertical distance equal to dist;
// none while the centre is dragged.
TEST(SegmentCircle, AlignmentGuidesThroughTheCentre)
{
    struct Row
    {
        POINT pt;
        int index;
        int guides;
    } rows[] = {{{10, 500}, 0, 1}, {{500, 10}, 0, 0}, {{9, 9}, 0, 2}, {{0, 0}, 1, 0}};
    for (const Row& row : rows)
    {
        esSegCircel circle(Gdiplus::PointF(0, 0), 100, 0, nullptr);
        GuideCount snap;
        circle.SnapFarPoints(&snap, row.pt, 10, row.index);
        EXPECT_EQ(snap.Guides(), row.guides) << row.pt.x << " " << row.pt.y;
    }
}

TEST(SegmentCircle, BreakingAtTheRadiusHandleOpensAFullArc)
{
    esSegCircel circle(Gdiplus::PointF(0, 0), 100, kPi / 2, nullptr);
    ChainedLists other;
    int none[] = {1, 4};
    circle.GetBreakLines(&other, 0, none, 2);
    EXPECT_EQ(other.GetFirst(), nullptr);
    ChainedLists list;
    int at[] = {3, 0};
    circle.GetBreakLines(&list, 0, at, 2);
    ASSERT_NE(list.GetFirst(), nullptr);
    auto* arc = static_cast<esSegArc*>(list.GetFirst());
    EXPECT_EQ(arc->type(), 0x4307);
    EXPECT_EQ(arc->m_fStart, arc->m_fEnd);
    EXPECT_NEAR(arc->m_fStart, kPi / 2, 1e-6);
    EXPECT_EQ(VerticesOf(*arc)[0], (POINT{100, 0}));
}

TEST(SegmentCircle, TheStoredTailIsFourFloatsAndEqualityComparesTheAngle)
{
    esSegCircel circle(Gdiplus::PointF(12.5f, -7), 40, 0.25f, nullptr);
    const std::vector<BYTE> bytes = Stored(circle, 1);
    const std::vector<BYTE> tail = Floats({40, 12.5f, -7, 0.25f});
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 16, bytes.end()), tail);
    std::unique_ptr<esSeg> back(esSeg::Create(0x4284));
    ASSERT_TRUE(back->isOf(esSegCircel::ID()));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_TRUE(back->IsEqual(&circle, nullptr));
    EXPECT_EQ(Stored(*back, 1), bytes);
    esSegCircel turned(Gdiplus::PointF(12.5f, -7), 40, 0.5f, nullptr);
    EXPECT_EQ(turned.IsEqual(&circle, nullptr), 0);
    std::unique_ptr<esSeg> copy(esSeg::Create(0x4284));
    copy->CopyFrom(&circle, nullptr);
    EXPECT_EQ(Stored(*copy, 1), bytes);
}

// The move bracket without a history takes the snapshot back.
TEST(SegmentCircle, TheMoveBracketRestoresTheSnapshot)
{
    esSegCircel circle(Gdiplus::PointF(1, 2), 30, 0.5f, nullptr);
    Drag(circle, [&] {
        circle.MovePoint(zPoint(500, 2), 0, 0, nullptr);
        circle.MovePoint(zPoint(9, 9), 1, 0, nullptr);
    });
    EXPECT_EQ(circle.m_fRadius, 30);
    EXPECT_EQ(circle.m_fAngle, 0.5f);
    EXPECT_EQ(circle.m_ptCenter.X, 1);
}

// The typed-radius mode: the radius is the typed value, the handle angle is measured from the
// positive x axis in this mode alone, and the release completes the circle as an ordinary one.
TEST(SegmentCircle, TheTypedRadiusModeTakesTheParameterAndCompletesOnRelease)
{
    const long saved = esSnapManager::Getparam();
    esSnapManager::SetParam(750);
    esSegCircel circle(zPoint(1000, 1000), 0xE280);
    esSnapManager snap;
    snap.PlatformBeginSnap(POINT{1000, 0}, 0, 0);
    EXPECT_EQ(circle.SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(circle.type(), 0xE280);
    EXPECT_EQ(circle.m_fRadius, 750);
    // Straight up from the centre is 3π/2 from the positive x axis on the page.
    EXPECT_NEAR(circle.m_fAngle, 3 * kPi / 2, 1e-5);
    EXPECT_EQ(circle.SetPointPos(&snap, 1, 0x10, nullptr), ES_CREATE_DONE);
    EXPECT_EQ(circle.type(), 0x4284);
    // A plain circle: step 1 takes radius and angle from the pointer, later steps complete.
    esSegCircel plain(zPoint(0, 0), 0x4284);
    snap.PlatformBeginSnap(POINT{0, 400}, 0, 0);
    EXPECT_EQ(plain.SetPointPos(&snap, 1, 0, nullptr), ES_CREATE_TAKEN);
    EXPECT_EQ(plain.m_fRadius, 400);
    EXPECT_NEAR(plain.m_fAngle, kPi, 1e-6);
    EXPECT_EQ(plain.SetPointPos(&snap, 2, 0, nullptr), ES_CREATE_DONE);
    esSnapManager::SetParam(saved);
}
