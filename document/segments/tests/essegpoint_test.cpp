// The point segment: made by the line shape for point codes, its dot (never smaller than radius
// 50) on screen, in the shape's rectangles and in the show's scene, its creation answer once
// finished, and the exact stored bytes of a point shape with their round trip through a box.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/espagerender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegpoint.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/scenestage_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
// Device pixels per logical unit at 96 dpi and zoom 1000.
const float kScale = 96.0f / 10160.0f * 10.0f;

std::unique_ptr<esShapeLine> PointShape(POINT at, int penWidth, DWORD colour = 0xFF000000)
{
    auto shape = std::make_unique<esShapeLine>(at, ES_SEG_POINT, 0);
    shape->GetPenInfo()->m_nWidth = penWidth;
    shape->GetPenInfo()->m_crColor = colour;
    return shape;
}

void LoadBytes(esObject& obj, const std::vector<BYTE>& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    obj.Serialize(ar, nullptr, 0);
}
} // namespace

TEST(PointSegment, PointCodesMakeAPointInsideALineShape)
{
    const struct
    {
        WORD code;
    } cases[] = {{0x6001}, {0xE001}, {0xE002}, {0xE003}};
    for (const auto& c : cases)
    {
        esShapeLine shape(POINT{100, -200}, c.code, 0);
        EXPECT_EQ(shape.type(), ES_TYPE_SHAPE_LINE);
        EXPECT_EQ(shape.m_dwFlags, 0x04000005u);
        EXPECT_EQ(shape.GetPenInfo()->m_nWidth, 200) << std::hex << c.code;
        esSeg* seg = shape.GetSeg();
        ASSERT_NE(seg, nullptr) << std::hex << c.code;
        EXPECT_TRUE(seg->isOf(esSegPoint::ID()));
        EXPECT_EQ(seg->type(), c.code);
        EXPECT_EQ(seg->GetParent(), &shape);
        ASSERT_EQ(seg->GetVertexCount(), 1);
        POINT p{0, 0};
        seg->GetVertex(0, p);
        EXPECT_EQ(p.x, 100);
        EXPECT_EQ(p.y, -200);
    }
    esSeg* made = esSeg::Create(ES_SEG_POINT);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOf(esSegPoint::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSegNative");
    delete made;
}

// A pen narrower than 50 still gives a dot of radius 50; a wider pen's width is the radius.
TEST(PointSegment, TheDotsRadiusIsThePenWidthButAtLeast50)
{
    auto narrow = PointShape(POINT{2000, 2000}, 30);
    auto wide = PointShape(POINT{6000, 2000}, 200, 0xFFFF0000);
    testsupport::DibSurface dib(800, 400);
    dib.Fill(kWhite);
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        narrow->Draw(&render);
        wide->Draw(&render);
    }
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-point.png"));
    // Radius 50 is 4.7 pixels around (189, 189); radius 200 is 18.9 pixels around (567, 189).
    EXPECT_EQ(dib.Pixel(189, 189) & 0xFFFFFF, 0u);
    EXPECT_EQ(dib.Pixel(192, 189) & 0xFFFFFF, 0u);
    EXPECT_EQ(dib.Pixel(189, 186) & 0xFFFFFF, 0u);
    EXPECT_EQ(dib.Pixel(196, 189), kWhite);
    EXPECT_EQ(dib.Pixel(189, 182), kWhite);
    EXPECT_EQ(dib.Pixel(567, 189), 0xFFFF0000u);
    EXPECT_EQ(dib.Pixel(582, 189), 0xFFFF0000u);
    EXPECT_EQ(dib.Pixel(567, 174), 0xFFFF0000u);
    EXPECT_EQ(dib.Pixel(589, 189), kWhite);
    EXPECT_EQ(dib.Pixel(567, 167), kWhite);
    // Between and around the dots: white.
    EXPECT_EQ(dib.Count(kWhite, 300, 0, 500, 400), 200 * 400);
}

TEST(PointSegment, TheShapesRectanglesCoverTheDot)
{
    const struct
    {
        int pen;
        int radius;
    } cases[] = {{0, 50}, {30, 50}, {50, 50}, {120, 120}};
    for (const auto& c : cases)
    {
        auto shape = PointShape(POINT{1000, 3000}, c.pen);
        shape->GetSeg()->RecalcLayout();
        const zRect& solid = shape->GetSeg()->GetSolidRect(1);
        EXPECT_TRUE(solid == zRect(1000 - c.radius, 3000 - c.radius, 1000 + c.radius, 3000 + c.radius)) << c.pen;
    }
    // Outside a line shape the point is just its place.
    esSegPoint alone(zPoint(5, 6), ES_SEG_POINT);
    alone.RecalcLayout();
    EXPECT_TRUE(alone.GetSolidRect(1) == zRect(5, 6, 5, 6));
    POINT org{0, 0};
    Gdiplus::Matrix shift(1, 0, 0, 1, 10, 20);
    alone.AppendMatrix(&shift, nullptr);
    ASSERT_EQ(alone.GetDefaultPtOrg(&org), 1);
    EXPECT_EQ(org.x, 15);
    EXPECT_EQ(org.y, 26);
}

// For the show the point loads a solid brush of its pen colour and one filled round figure of
// the dot's radius.
TEST(PointSegment, ThePointLoadsAFilledDotIntoTheScene)
{
    estest::SceneStage stage;
    auto shape = PointShape(POINT{4000, 5000}, 20, 0xFF00FF00);
    elfSubject* subject = shape->Load(&stage.scene, stage.parent);
    ASSERT_NE(subject, nullptr);
    ASSERT_EQ(subject->GetCount(), 2);
    auto* brush = dynamic_cast<elfSolidBrush*>(subject->GetAt(0));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetColor(), 0xFF00FF00u);
    auto* dot = dynamic_cast<elfPathGeometry*>(subject->GetAt(1));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetMode(), 2);
    ASSERT_EQ(dot->GetFigures().size(), 1u);
    const auto& figure = dot->GetFigures()[0];
    EXPECT_TRUE(figure.closed);
    LONG left = 1 << 30, right = -(1 << 30), top = 1 << 30, bottom = -(1 << 30);
    for (const POINT& p : figure.points)
    {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    EXPECT_EQ(left, 3950);
    EXPECT_EQ(right, 4050);
    EXPECT_EQ(top, 4950);
    EXPECT_EQ(bottom, 5050);
}

// A finished point answers every creation step with "complete" and stays where it is.
TEST(PointSegment, AFinishedPointAnswersEveryCreationStepWithComplete)
{
    esSegPoint point(zPoint(7, 8), ES_SEG_POINT);
    for (int step : {0, 1, 2, 5})
        for (UINT keys : {0u, 0x10u})
            EXPECT_EQ(point.SetPointPos(nullptr, step, keys, nullptr), 2);
    POINT p{0, 0};
    point.GetVertex(0, p);
    EXPECT_EQ(p.x, 7);
    EXPECT_EQ(p.y, 8);
}

// A point shape's record: code, flags, no role, the segment (code, identity matrix, one vertex),
// then the pen; read back through a box it equals the stored one.
TEST(PointSegment, APointShapeStoresExactBytesAndComesBackThroughABox)
{
    auto shape = PointShape(POINT{7, -8}, 150, 0xFFCCCCCC);
    const std::vector<BYTE> expected = {
        0x09, 0x31, 0x05, 0x00, 0x00, 0x04, 0xFF, 0xFF,                         // code, flags, no role
        0x01, 0x60, 0x00, 0x01, 0x00,                                           // segment code, matrix, count
        0x07, 0x00, 0x00, 0x00, 0xF8, 0xFF, 0xFF, 0xFF,                         // the point
        0xCC, 0xCC, 0xCC, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x96, 0x00, 0x00, 0x00, // the pen
    };
    EXPECT_EQ(estest::StoreBytes(*shape), expected);

    // A box read back moves its content to the origin: this dot's rectangle starts there.
    auto placed = PointShape(POINT{150, 150}, 150, 0xFFCCCCCC);
    esShapeBox box;
    esShapeLine* stored = placed.release();
    box.AddItem(stored);
    const std::vector<BYTE> bytes = estest::StoreBytes(box);
    esShapeBox back;
    LoadBytes(back, bytes);
    ASSERT_EQ(back.GetChildCount(), 1);
    esShapeBase* read = back.GetFirstChild();
    ASSERT_TRUE(read->isOf(esShapeLine::ID()));
    ASSERT_NE(read->GetSeg(), nullptr);
    EXPECT_TRUE(read->GetSeg()->isOf(esSegPoint::ID()));
    EXPECT_TRUE(read->IsEqual(stored, nullptr));
    EXPECT_EQ(estest::StoreBytes(*read), estest::StoreBytes(*stored));
}

// The point is a snap target of kind 2, through the segment's matrix; a manager that does not
// take kind 2 gets nothing from it.
TEST(PointSegment, ThePointOffersItselfAsASnapTargetOfKind2)
{
    for (DWORD flags : {2u, 0u})
    {
        esSegPoint point(zPoint(1000, 1000), ES_SEG_POINT);
        const Gdiplus::Matrix shift(1, 0, 0, 1, 30, 0);
        point.AppendMatrix(&shift, nullptr);
        point.RecalcLayout();
        esSnapManager manager;
        manager.PlatformBeginSnap(POINT{1040, 1010}, 200, flags);
        point.SnapPoint(&manager);
        const POINT at = manager.GetSnapPoint(0);
        if (flags)
        {
            EXPECT_EQ(at.x, 1030);
            EXPECT_EQ(at.y, 1000);
        }
        else
        {
            EXPECT_FALSE(at.x == 1030 && at.y == 1000);
        }
    }
}
