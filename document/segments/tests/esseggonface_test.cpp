// The face polygon: the band's points for straight, turning, folding and flipped polylines,
// a polyline too short for a band, storage, properties with undo, and the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "document/brushes/esbrush.h"
#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "document/core/esprop.h"
#include "document/segments/esseggonface.h"
#include "document/segments/tests/segtest_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"
#include "document/testing/propitem_fixture.h"

using namespace segtest;

namespace
{
std::vector<POINT> FaceOf(std::vector<POINT> pts, BYTE flip = 0, WORD thickness = 500)
{
    esSegGonFace face(pts.data(), (int)pts.size());
    face.SetThickness(thickness);
    face.SetFlip(flip);
    BuiltPoints(face);
    return face.GetFacePoints();
}

void ExpectNear(const std::vector<POINT>& got, const std::vector<POINT>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
    {
        EXPECT_NEAR(got[i].x, want[i].x, 1) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1) << i;
    }
}
} // namespace

TEST(FacePolygon, ANewFaceHasItsDefaultsAndABandOfFivePoints)
{
    esSegGonFace face(zPoint(300, 400));
    EXPECT_EQ(face.GetThickness(), 500);
    EXPECT_EQ(face.GetFlip(), 0);
    std::unique_ptr<esSeg> made(esSeg::Create(ES_SEG_GON_FACE));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isKindOf(esSegGon::ID()));
    BuiltPoints(face);
    // Coincident points: the stretch has angle 0, so the offsets lie straight above and below.
    EXPECT_EQ(face.GetFacePoints(),
              (std::vector<POINT>{{300, 400}, {300, 400}, {300, -100}, {300, 900}, {300, 400}}));
}

TEST(FacePolygon, TheBandRunsAlongTheNormalSideAndFlipsToTheOther)
{
    ExpectNear(FaceOf({{0, 0}, {1000, 0}}), {{0, 0}, {1000, 0}, {1000, 500}, {0, 500}, {0, 0}});
    ExpectNear(FaceOf({{0, 0}, {1000, 0}}, 1), {{0, 0}, {1000, 0}, {1000, -500}, {0, -500}, {0, 0}});
    ExpectNear(FaceOf({{0, 0}, {0, 2000}}, 0, 200), {{0, 0}, {0, 2000}, {-200, 2000}, {-200, 0}, {0, 0}});
}

TEST(FacePolygon, CornersMeetInsideBevelOutsideAndStraightRunsAddNone)
{
    // Turning towards the band: the offset lines meet at one point inside the corner.
    ExpectNear(FaceOf({{0, 0}, {1000, 0}, {1000, 1000}}),
               {{0, 0}, {1000, 0}, {1000, 1000}, {500, 1000}, {500, 500}, {0, 500}, {0, 0}});
    // Flipped, the corner lies on the far side and is cut at half the thickness.
    ExpectNear(FaceOf({{0, 0}, {1000, 0}, {1000, 1000}}, 1),
               {{0, 0}, {1000, 0}, {1000, 1000}, {1500, 1000}, {1500, -250}, {1250, -500}, {0, -500}, {0, 0}});
    // Straight on, or folding back on itself: no corner point.
    EXPECT_EQ(FaceOf({{0, 0}, {1000, 0}, {3000, 0}}).size(), 6u);
    EXPECT_EQ(FaceOf({{0, 0}, {1000, 0}, {0, 0}}).size(), 6u);
    // A short neighbour limits a corner on the band's side: two points at its length.
    const std::vector<POINT> tight = FaceOf({{0, 0}, {100, 0}, {-900, 100}});
    EXPECT_EQ(tight.size(), 8u);
}

TEST(FacePolygon, FewerThanTwoPointsHaveNoBand)
{
    const POINT one[1] = {{5, 5}};
    esSegGonFace face(one, 1);
    BuiltPoints(face);
    EXPECT_TRUE(face.GetFacePoints().empty());
    POINT* pts = reinterpret_cast<POINT*>(1);
    BYTE* kinds = reinterpret_cast<BYTE*>(1);
    EXPECT_EQ(face.GetRgnPts(pts, kinds), 0);
    EXPECT_EQ(pts, nullptr);
    EXPECT_EQ(kinds, nullptr);
}

TEST(FacePolygon, RegionPointsAreOneClosedFigureInPageCoordinates)
{
    const POINT two[2] = {{0, 0}, {1000, 0}};
    esSegGonFace face(two, 2);
    Gdiplus::Matrix move(1, 0, 0, 1, 100, 200);
    face.AppendMatrix(&move, nullptr);
    POINT* pts = nullptr;
    BYTE* kinds = nullptr;
    ASSERT_EQ(face.GetRgnPts(pts, kinds), 5);
    EXPECT_EQ(pts[2], (POINT{1100, 700}));
    EXPECT_EQ(kinds[0], 0);
    EXPECT_EQ(kinds[4], 1);
    delete[] pts;
    delete[] kinds;
    face.RecalcLayout();
    EXPECT_EQ(face.GetSolidRect(0), zRect(100, 200, 1100, 700)) << "the band's bounds, not inflated";
}

TEST(FacePolygon, StoresThicknessAndFlipAfterThePolylineAndCopies)
{
    const POINT three[3] = {{0, 0}, {1000, 0}, {1000, 1000}};
    esSegGonFace face(three, 3);
    face.SetThickness(800);
    face.SetFlip(1);
    const std::vector<BYTE> bytes = Stored(face, 1);
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 3, bytes.end()), (std::vector<BYTE>{0x20, 0x03, 0x01}));
    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_GON_FACE));
    Load(*back, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_TRUE(back->IsEqual(&face, nullptr));
    esSegGonFace other(three, 3);
    EXPECT_FALSE(other.IsEqual(&face, nullptr));
    other.CopyFrom(&face, nullptr);
    EXPECT_TRUE(other.IsEqual(&face, nullptr));
    BuiltPoints(other);
    BuiltPoints(face);
    EXPECT_EQ(other.GetFacePoints(), face.GetFacePoints()) << "the copy builds its own band";
}

TEST(FacePolygon, ThicknessAndSideAreProperties)
{
    esSegGonFace face(zPoint(0, 0));
    esPropManager manager;
    face.LoadProp(&manager, 0);
    esPropGroup* group = manager.FindGroup(ES_PROP_FACE);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Find(ES_PROP_FACE_THICKNESS)->GetIntValue(), 125);
    group->UpdateItem(ES_PROP_FACE_THICKNESS, 300, 1);
    group->UpdateItem(ES_PROP_FACE_FLIP, 1, 1);
    face.SaveProp(&manager, 0);
    EXPECT_EQ(face.GetThickness(), 1200) << "four times the item";
    EXPECT_EQ(face.GetFlip(), 1);
}

// The side of the band is offered as a labelled choice from a list, never as a number to type.
TEST(FacePolygon, TheSideIsOfferedAsALabelledChoice)
{
    esSegGonFace face(zPoint(0, 0));
    face.SetFlip(1);
    esPropManager manager;
    face.LoadProp(&manager, 0);
    ASSERT_NO_FATAL_FAILURE(
        proptest::ExpectDWordItems(manager.FindGroup(ES_PROP_FACE), {{ES_PROP_FACE_FLIP, 2, 13, 1}}));
}

TEST(FacePolygon, TheBrushFillsTheBandUnderTheStroke)
{
    const POINT pts[3] = {{1000, 1000}, {8000, 1000}, {8000, 3500}};
    esSegGonFace face(pts, 3);
    face.SetThickness(1200);
    testsupport::DibSurface dib(900, 400);
    dib.Fill(kWhite);
    {
        esPenInfo pen;
        pen.m_crColor = kBlack;
        pen.m_nWidth = 40;
        esHatchBrush hatch(12, 0xFF0000FF, 0, 255);
        tag_DRAWPARAM dp{0, &pen, &hatch, 0, 0, nullptr, 0};
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        face.Draw(&render, &dp, nullptr);
    }
    std::filesystem::create_directories(testsupport::OutputDir() + "/segments");
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments/face.png"));
    const auto px = [](LONG u) { return (int)(u * kScale); };
    // The band lies below the top stretch and left of the right one; above it nothing.
    const int band = 900 * 400 - dib.Count(kWhite, px(1500), px(1100), px(7500), px(2100));
    EXPECT_GT(band, 100) << "hatch inside the band";
    EXPECT_EQ(dib.Count(kWhite, px(1500), 0, px(7500), px(1000) - 3), (px(7500) - px(1500)) * (px(1000) - 3))
        << "nothing on the other side";
    EXPECT_GT(dib.Count(kBlack, px(3000), px(1000) - 2, px(3000) + 1, px(1000) + 3), 0) << "the stroke";
}
