// OLE shapes drawn and played: the item's picture stretched over the rectangle (under the
// segment's matrix) in the editor, nothing where the host gives no picture, and for the show a
// subject holding the pen, a bitmap brush of the picture and the rectangle to fill.
#include <gtest/gtest.h>

#include <memory>

#include "document/canvas/esimage.h"
#include "document/core/espagerender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegrect.h"
#include "document/shapes/tests/olehost_fixture.h"
#include "document/testing/scenestage_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using oletest::ByteItems;

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
// Device pixels per logical unit (1/400 mm) at 96 dpi and zoom 100.
const float kScale = 96.0f / 10160.0f;

// The test picture is 96 x 48 pixels, red on its left half and blue on its right; the shape
// shows it at that size (10160 x 5080 units) from (1000, 1000), pixels 9.4 to 105.4 across.
struct Picture
{
    Picture()
    {
        ole = host.MakeObject({1});
        item = ByteItems::ItemOf(ole);
        item->picture = true;
        item->extent = SIZE{10160, 5080};
        shape = std::make_unique<esShapeOle>(zPoint(1000, 1000), ole);
    }
    void Draw(testsupport::DibSurface& dib)
    {
        dib.Fill(kWhite);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, kScale, kScale);
        shape->Draw(&render);
    }
    ByteItems host;
    esOleObject* ole;
    ByteItems::Item* item;
    std::unique_ptr<esShapeOle> shape;
};

bool IsRed(DWORD p)
{
    return testsupport::Channel(p, 16) > 200 && testsupport::Channel(p, 8) < 60 &&
           testsupport::Channel(p, 0) < 60;
}

bool IsBlue(DWORD p)
{
    return testsupport::Channel(p, 0) > 200 && testsupport::Channel(p, 8) < 60 &&
           testsupport::Channel(p, 16) < 60;
}
} // namespace

// The picture fills the rectangle: red on the left half, blue on the right, white around it.
TEST(OleShapePicture, TheItemsPictureIsStretchedOverTheRectangle)
{
    Picture p;
    testsupport::DibSurface dib(160, 80);
    p.Draw(dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/shapes-ole.png"));
    EXPECT_TRUE(IsRed(dib.Pixel(12, 12)));
    EXPECT_TRUE(IsRed(dib.Pixel(55, 55)));
    EXPECT_TRUE(IsBlue(dib.Pixel(60, 12)));
    EXPECT_TRUE(IsBlue(dib.Pixel(103, 55)));
    EXPECT_EQ(dib.Pixel(5, 30), kWhite);
    EXPECT_EQ(dib.Pixel(110, 30), kWhite);
    EXPECT_EQ(dib.Pixel(60, 62), kWhite);
    EXPECT_EQ(p.host.pictures, 1);

    // Twice the rectangle's width: the halves widen with it.
    static_cast<esSegRectEx*>(p.shape->GetSeg())->SetRectSize(20320, 5080);
    p.Draw(dib);
    EXPECT_TRUE(IsRed(dib.Pixel(100, 30)));
    EXPECT_TRUE(IsBlue(dib.Pixel(150, 30)));
    EXPECT_EQ(p.host.pictures, 1) << "the cached picture is drawn again";
}

// The segment's matrix carries the picture with it (here 5080 units, 48 pixels, to the right).
TEST(OleShapePicture, TheSegmentsMatrixMovesThePicture)
{
    Picture p;
    const float shift[6] = {1, 0, 0, 1, 5080, 0};
    p.shape->GetSeg()->SetMatrixElements(shift);
    p.shape->GetSeg()->SetModifiedFlags(0);
    testsupport::DibSurface dib(200, 80);
    p.Draw(dib);
    EXPECT_EQ(dib.Pixel(30, 30), kWhite);
    EXPECT_TRUE(IsRed(dib.Pixel(70, 30)));
    EXPECT_TRUE(IsBlue(dib.Pixel(140, 30)));
}

// Without a picture from the host, or once the object went, the shape draws nothing of it (and
// its pen is invisible); a changed view asks the host again.
TEST(OleShapePicture, WithoutAPictureNothingIsDrawn)
{
    Picture p;
    p.item->picture = false;
    testsupport::DibSurface dib(160, 80);
    p.Draw(dib);
    EXPECT_EQ(dib.CountNot(kWhite), 0);
    EXPECT_EQ(p.host.pictures, 1);

    p.item->picture = true;
    p.ole->OnChange();
    p.Draw(dib);
    EXPECT_TRUE(IsRed(dib.Pixel(30, 30)));
    EXPECT_EQ(p.host.pictures, 2);

    p.shape->DeleteOleItem();
    p.Draw(dib);
    EXPECT_EQ(dib.CountNot(kWhite), 0);
}

// For the show: one subject over the shape with its pen, a bitmap brush of the picture placed
// over the rectangle (picture pixels to units), and the rectangle as a simple geometry of both
// (mask 3). Without a picture only the pen's mask (1) remains.
TEST(OleShapeScene, AShapeLoadsItsPenPictureAndRectangle)
{
    Picture p;
    estest::SceneStage stage;
    elfSubject* subject = p.shape->Load(&stage.scene, stage.parent);
    ASSERT_NE(subject, nullptr);
    ASSERT_NE(subject, stage.parent);
    EXPECT_EQ(subject->GetObject(), p.shape.get());
    ASSERT_EQ(subject->GetCount(), 3);
    EXPECT_NE(dynamic_cast<elfPen*>(subject->GetAt(0)), nullptr);
    auto* brush = dynamic_cast<elfBitmapBrush*>(subject->GetAt(1));
    ASSERT_NE(brush, nullptr);
    esOleImg* picture = p.ole->GetCachedImage();
    ASSERT_NE(picture, nullptr);
    BYTE digest[16];
    picture->GetMD5().GetDigestBytes(digest);
    EXPECT_EQ(memcmp(brush->GetDigest(), digest, 16), 0);
    EXPECT_EQ(brush->GetOpacity(), 255);
    const float* m = brush->GetTransfrom();
    EXPECT_FLOAT_EQ(m[0], 10160.0f / (float)picture->GetWidth());
    EXPECT_FLOAT_EQ(m[3], 5080.0f / (float)picture->GetHeight());
    EXPECT_FLOAT_EQ(m[1], 0.0f);
    EXPECT_FLOAT_EQ(m[2], 0.0f);
    EXPECT_FLOAT_EQ(m[4], 1000.0f);
    EXPECT_FLOAT_EQ(m[5], 1000.0f);
    auto* geometry = dynamic_cast<elfSimpleGeometry*>(subject->GetAt(2));
    ASSERT_NE(geometry, nullptr);
    EXPECT_EQ(geometry->GetKind(), 3);
    ASSERT_EQ(geometry->GetRects().size(), 1u);
    EXPECT_EQ(geometry->GetRects()[0].left, 1000);
    EXPECT_EQ(geometry->GetRects()[0].right, 11160);
    EXPECT_EQ(geometry->GetRects()[0].bottom, 6080);

    // The shape moved by its segment's matrix is placed there.
    const float shift[6] = {1, 0, 0, 1, 500, 300};
    p.shape->GetSeg()->SetMatrixElements(shift);
    p.item->picture = false;
    p.ole->OnChange();
    elfPage other(nullptr);
    elfSubject* moved = p.shape->Load(&other, other.AddPage(&stage.area, 0));
    ASSERT_NE(moved, nullptr);
    EXPECT_FLOAT_EQ(moved->GetOffsetX(), 500.0f);
    EXPECT_FLOAT_EQ(moved->GetOffsetY(), 300.0f);
    ASSERT_EQ(moved->GetCount(), 2);
    auto* penOnly = dynamic_cast<elfSimpleGeometry*>(moved->GetAt(1));
    ASSERT_NE(penOnly, nullptr);
    EXPECT_EQ(penOnly->GetKind(), 1);

    // Without an object the stage.parent comes back and nothing is made.
    esShapeOle none;
    elfPage third(nullptr);
    elfSubject* root = third.AddPage(&stage.area, 0);
    EXPECT_EQ(none.Load(&third, root), root);
    EXPECT_EQ(root->GetChildCount(), 0);
}
