// Rays and concentric circles: made by the factory and their tools, the circles' count and
// radii, rays over a circle or an arc, the raised small radii, creation by a drag, handles and
// moves with undo of the move state, spacing changes, pixels, scene figures and stored bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/zsystem.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegglow.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esvertexlist.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/scenestage_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
const double kPi = 3.141592653589793;

double Length(POINT a, POINT b)
{
    return std::hypot((double)a.x - b.x, (double)a.y - b.y);
}

// A figure about c: the outer radius through handle 2, the inner through handle 4.
template <class T> std::unique_ptr<T> Figure(POINT c, int outer, int inner)
{
    auto seg = std::make_unique<T>(zPoint(c));
    seg->MovePoint(zPoint(c.x, c.y - outer), 2, 0, nullptr);
    seg->MovePoint(zPoint(c.x, c.y - inner), 4, 0, nullptr);
    return seg;
}

void SetSpacing(esSegCircels& circles, int shown)
{
    esPropManager manager;
    circles.LoadProp(&manager, 0);
    manager.FindGroup(ES_PROP_CIRCLES)->UpdateItem(ES_PROP_CIRCLES_SPACING, shown, 1);
    circles.SaveProp(&manager, 0);
}

// The radius of each circle: its first point's distance from the centre.
std::vector<int> CircleRadii(esSegCircels& circles, POINT c)
{
    const std::vector<POINT> pts = BuiltPoints(circles);
    const BYTE* types = circles.GetTypes();
    std::vector<int> out;
    for (size_t i = 0; i < pts.size(); i++)
        if (types[i] == 0) out.push_back((int)std::lround(Length(pts[i], c)));
    return out;
}

tag_DRAWPARAM Param(esPenInfo& pen)
{
    return tag_DRAWPARAM{0, &pen, nullptr, 0, 0, nullptr, 0};
}
} // namespace

TEST(Circles, TheFactoryAndTheToolsMakeThemWithTheirDefaults)
{
    std::unique_ptr<esSeg> circles(esSeg::Create(ES_SEG_CIRCLES));
    ASSERT_NE(circles, nullptr);
    EXPECT_TRUE(circles->isOf(esSegCircels::ID()));
    EXPECT_EQ(std::u16string(circles->className()), u"esSegGlow");
    EXPECT_EQ(static_cast<esSegCircels*>(circles.get())->GetParam(), 1200);
    std::unique_ptr<esSeg> glow(esSeg::Create(ES_SEG_GLOW));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(std::u16string(glow->className()), u"esSegArcBase");

    esShapeLine shape(POINT{700, 900}, ES_SEG_CIRCLES, 0);
    ASSERT_NE(shape.GetSeg(), nullptr);
    ASSERT_TRUE(shape.GetSeg()->isOf(esSegCircels::ID()));
    EXPECT_EQ(shape.m_dwFlags, 0x04020007u);
    EXPECT_EQ(VerticesOf(*shape.GetSeg()), (std::vector<POINT>{{700, 900}, {700, 900}, {700, 900}}));

    esSnapManager manager;
    manager.PlatformBeginSnap(POINT{300, 400}, 200, 0);
    manager.ResetSnapPointPos(POINT{300, 400});
    esShapeCap cap(&manager, ES_SEG_GLOW, 0);
    ASSERT_NE(cap.GetSeg(), nullptr);
    ASSERT_TRUE(cap.GetSeg()->isOf(esSegGlow::ID()));
    EXPECT_EQ(static_cast<esSegGlow*>(cap.GetSeg())->GetParam(), 4);
}

// Outer 5000, spacing 1200: inner 1000 gives four circles; inner 1500 four as well, the last
// inside the inner radius; a small spacing step over the whole range.
TEST(Circles, CountAndRadiiFollowTheSpacing)
{
    const struct
    {
        int outer, inner;
        std::vector<int> radii;
    } cases[] = {
        {5000, 1000, {5000, 3800, 2600, 1400}},
        {5000, 1500, {5000, 3800, 2600, 1400}},
        {5000, 5000, {5000}},
        {3000, 600, {3000, 1800, 600}},
    };
    for (const auto& c : cases)
    {
        auto circles = Figure<esSegCircels>({10000, 10000}, c.outer, c.inner);
        EXPECT_EQ(CircleRadii(*circles, {10000, 10000}), c.radii) << c.outer << " " << c.inner;
        EXPECT_EQ(BuiltPoints(*circles).size(), 13 * c.radii.size()) << "full circles of 13 points";
    }
}

// Radii below 100 are raised by the first build and stay raised.
TEST(Circles, SmallRadiiAreRaisedTo100)
{
    auto circles = Figure<esSegCircels>({0, 0}, 40, 10);
    BuiltPoints(*circles);
    esPropManager manager;
    EXPECT_EQ(CircleRadii(*circles, {0, 0}), (std::vector<int>{100}));
    EXPECT_EQ(circles->GetInner(), 100.0f);
    auto glow = Figure<esSegGlow>({0, 0}, 40, 0);
    const std::vector<POINT> rays = BuiltPoints(*glow);
    ASSERT_EQ(rays.size(), 8u);
    EXPECT_EQ(rays[0], (POINT{0, -100}));
}

// Four rays over a full circle are a quarter turn apart from the start; over a quarter arc both
// ends carry a ray.
TEST(Glow, RaysSpreadOverTheCircleOrBetweenTheEnds)
{
    auto full = Figure<esSegGlow>({0, 0}, 4000, 1000);
    EXPECT_EQ(
        BuiltPoints(*full),
        (std::vector<POINT>{
            {0, -4000}, {0, -1000}, {4000, 0}, {1000, 0}, {0, 4000}, {0, 1000}, {-4000, 0}, {-1000, 0}}));
    auto quarter = Figure<esSegGlow>({0, 0}, 4000, 1000);
    quarter->MovePoint(zPoint(4000, 0), 1, 0, nullptr);
    const std::vector<POINT> pts = BuiltPoints(*quarter);
    ASSERT_EQ(pts.size(), 8u);
    EXPECT_EQ(pts[0], (POINT{0, -4000}));
    EXPECT_EQ(pts[6], (POINT{4000, 0}));
    EXPECT_EQ(pts[2], (POINT{zFtoL(4000 * std::sin(kPi / 6)), zFtoL(-4000 * std::cos(kPi / 6))}));
    // Control on the start handle makes it a full circle again.
    quarter->MovePoint(zPoint(0, -4000), 0, 8, nullptr);
    EXPECT_EQ(BuiltPoints(*quarter), BuiltPoints(*full));
}

// Press at the centre and drag: a full set of circles of the dragged radius; the handles sit on
// the circle, at the middle angle and the centre.
TEST(Circles, ADragFromTheCentreSetsTheOuterRadius)
{
    esSegCircels circles(zPoint(2000, 2000));
    esSnapManager manager;
    manager.PlatformBeginSnap(POINT{5000, 6000}, 200, 0);
    manager.ResetSnapPointPos(POINT{5000, 6000});
    EXPECT_EQ(circles.SetPointPos(&manager, 1, 0, nullptr), 1);
    EXPECT_EQ(circles.SetPointPos(&manager, 2, 0, nullptr), 2);
    EXPECT_EQ(CircleRadii(circles, {2000, 2000}), (std::vector<int>{5000, 3800, 2600, 1400, 200}));

    esVertexList list(1);
    circles.GetCtlPts(&list, 0);
    std::vector<POINT> handles;
    for (int i = 0; i < 5; i++)
    {
        POINT p{0, 0};
        ASSERT_TRUE(list.GetObjPoint(&p, &circles, i)) << i;
        handles.push_back(p);
    }
    EXPECT_NEAR(Length(handles[0], {5000, 6000}), 0, 1.5) << "the start where the drag ended";
    EXPECT_NEAR(Length(handles[2], {2000, 2000}), 5000, 1.5);
    EXPECT_EQ(handles[3], (POINT{2000, 2000})) << "handle 3 is the centre";
    EXPECT_NEAR(Length(handles[4], {2000, 2000}), 100, 1.5) << "handle 4 the inner radius";
    // Handle 3 moves the whole figure.
    circles.MovePoint(zPoint(0, 0), 3, 0, nullptr);
    EXPECT_EQ(CircleRadii(circles, {0, 0}).front(), 5000);
}

// The move state keeps the inner radius on whole spacings and records what changed; a changed
// spacing refits the inner radius, both undone.
TEST(Circles, MovesAndSpacingChangesAreUndone)
{
    auto circles = Figure<esSegCircels>({0, 0}, 5000, 1400);
    segtest::DragSnapshot snapshot(*circles);
    circles->MovePoint(zPoint(0, -6000), 2, 0, nullptr);
    circles->MovePoint(zPoint(0, -1000), 4, 0, nullptr);
    {
        estest::OpenUndo open;
        snapshot.Replay(*circles);
        EXPECT_EQ(circles->GetInner(), 1200.0f) << "6000 less four spacings";
        esUnRecoder* set = open.undo.GetCurRec();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->GetCount(), 2) << "the inner and the outer radius";
        for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext)
            delete r->Undo(&open.undo);
        EXPECT_EQ(CircleRadii(*circles, {0, 0}), (std::vector<int>{5000, 3800, 2600, 1400}));
    }
    estest::OpenUndo open;
    auto spaced = Figure<esSegCircels>({0, 0}, 5000, 1400);
    SetSpacing(*spaced, 250);
    EXPECT_EQ(spaced->GetParam(), 1000);
    EXPECT_EQ(spaced->GetInner(), 2000.0f);
    EXPECT_EQ(CircleRadii(*spaced, {0, 0}), (std::vector<int>{5000, 4000, 3000, 2000}));
    esUnRecoder* props = open.undo.GetCurRec();
    ASSERT_NE(props, nullptr);
    for (esUnBase* r = props->GetFirst(); r; r = r->m_pNext)
        delete r->Undo(&open.undo);
    EXPECT_EQ(spaced->GetParam(), 1200);
    EXPECT_EQ(spaced->GetInner(), 1400.0f);
}

// Every circle is drawn, nothing between them.
TEST(Circles, DrawsEveryCircle)
{
    auto circles = Figure<esSegCircels>({6000, 6000}, 5000, 1400);
    testsupport::DibSurface dib(1200, 1200);
    dib.Fill(kWhite);
    {
        esPenInfo pen;
        pen.m_crColor = kBlack;
        pen.m_nWidth = 40;
        tag_DRAWPARAM dp = Param(pen);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        circles->Draw(&render, &dp, nullptr);
    }
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-circles.png"));
    const auto px = [](LONG u) { return (int)(u * kScale); };
    const auto inked = [&](LONG x, LONG y)
    { return dib.Count(kBlack, px(x) - 2, px(y) - 2, px(x) + 3, px(y) + 3) > 0; };
    for (int r : {5000, 3800, 2600, 1400})
    {
        EXPECT_TRUE(inked(6000 + r, 6000)) << r;
        EXPECT_TRUE(inked(6000, 6000 - r)) << r;
    }
    EXPECT_FALSE(inked(6000 + 3200, 6000)) << "between two circles";
    EXPECT_FALSE(inked(6000, 6000)) << "the centre";
}

// For the show: the pen and one figure of all circles; the glow one figure of its rays.
TEST(Circles, LoadIntoTheScene)
{
    estest::SceneStage stage;
    esPenInfo pen;
    tag_DRAWPARAM dp = Param(pen);
    auto circles = Figure<esSegCircels>({6000, 6000}, 5000, 1400);
    circles->Load(&stage.scene, stage.parent, &dp);
    ASSERT_EQ(stage.parent->GetCount(), 2);
    EXPECT_NE(dynamic_cast<elfPen*>(stage.parent->GetAt(0)), nullptr);
    EXPECT_NE(dynamic_cast<elfPathGeometry*>(stage.parent->GetAt(1)), nullptr);
    auto glow = Figure<esSegGlow>({6000, 6000}, 5000, 1400);
    glow->Load(&stage.scene, stage.parent, &dp);
    EXPECT_GE(stage.parent->GetCount(), 3);
}

// After the arc's record: the circles' spacing as an int and the inner radius; the glow's rays as
// one byte, so counts above 255 do not survive.
TEST(Circles, StoreSpacingOrRaysAndTheInnerRadius)
{
    auto circles = Figure<esSegCircels>({0, 0}, 5000, 1400);
    const std::vector<BYTE> bytes = Stored(*circles, 1);
    const float inner = 1400.0f;
    std::vector<BYTE> tail(8);
    const int spacing = 1200;
    std::memcpy(tail.data(), &spacing, 4);
    std::memcpy(tail.data() + 4, &inner, 4);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 8, bytes.end()), tail);
    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_CIRCLES));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_TRUE(back->IsEqual(circles.get(), nullptr));
    EXPECT_EQ(BuiltPoints(*back), BuiltPoints(*circles));
    esSegCircels copy;
    copy.CopyFrom(circles.get(), nullptr);
    EXPECT_TRUE(copy.IsEqual(circles.get(), nullptr));

    auto glow = Figure<esSegGlow>({0, 0}, 5000, 1400);
    esPropManager manager;
    glow->LoadProp(&manager, 0);
    manager.FindGroup(ES_PROP_GLOW)->UpdateItem(ES_PROP_GLOW_RAYS, 300, 1);
    glow->SaveProp(&manager, 0);
    const std::vector<BYTE> glowBytes = Stored(*glow, 1);
    EXPECT_EQ(glowBytes[glowBytes.size() - 5], 300 & 0xFF);
    std::unique_ptr<esSeg> glowBack(esSeg::Create(ES_SEG_GLOW));
    Load(*glowBack, std::vector<BYTE>(glowBytes.begin() + 2, glowBytes.end()), 1);
    EXPECT_EQ(static_cast<esSegGlow*>(glowBack.get())->GetParam(), 300 & 0xFF);
}
