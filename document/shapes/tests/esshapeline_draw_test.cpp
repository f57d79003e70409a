// Line and arrow shapes drawn through the render: the segment's outline in the pen's colour and
// width at the page zoom, nothing inside, and nothing for a shape the render cannot see; and a
// line shape loaded into the show's scene.
#include <gtest/gtest.h>

#include <memory>

#include "document/core/espagerender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/scenestage_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFF;
// Device pixels per logical unit (1/400 mm) at 96 dpi and the zoom's percentage.
float ScaleAt(int zoom)
{
    return 96.0f / 10160.0f * (float)zoom / 100.0f;
}

// The ink of a run of pixels in pixel widths: each pixel counts by how far its green channel
// fell from white (black and red both carry none).
double InkAcross(const testsupport::DibSurface& dib, int x0, int x1, int y, bool vertical)
{
    double ink = 0;
    for (int i = x0; i <= x1; i++)
    {
        const DWORD p = vertical ? dib.Pixel(y, i) : dib.Pixel(i, y);
        ink += (255 - (int)((p >> 8) & 0xFF)) / 255.0;
    }
    return ink;
}

struct Scene
{
    esShapeLine line;
    esShapeCap cap;
    Scene()
    {
        const RECT a{2000, 2000, 18000, 14000}, b{22000, 2000, 38000, 14000};
        line.m_dwFlags = 0x04000005;
        line.GetPenInfo()->m_crColor = 0xFF000000;
        line.Insert(new esSegRect(&a), nullptr, 0);
        cap.GetPenInfo()->m_crColor = 0xFFFF0000;
        cap.Insert(new esSegRect(&b), nullptr, 0);
    }
    void Draw(testsupport::DibSurface& dib, int zoom)
    {
        dib.Fill(kWhite);
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, ScaleAt(zoom), ScaleAt(zoom));
        line.Draw(&render);
        cap.Draw(&render);
    }
};
} // namespace

// At zoom 100 a pen of width 80 (0.2 mm) is three quarters of a pixel: each edge carries that
// much ink across it, in the shape's colour, and the insides stay white. At zoom 400 the same
// pen is three pixels.
TEST(ShapeLinePicture, ALineAndAnArrowShapeDrawTheirRectanglesInThePensWidth)
{
    Scene scene;
    testsupport::DibSurface dib(380, 150);
    scene.Draw(dib, 100);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/shapes-line.png"));

    const double pen = 80 * ScaleAt(100);
    // The line's left edge at x = 18.9 and top edge at y = 18.9, the arrow shape's left edge at
    // x = 207.9: each crossed where the other edges are far.
    EXPECT_NEAR(InkAcross(dib, 12, 26, 70, false), pen, 0.25);
    EXPECT_NEAR(InkAcross(dib, 12, 26, 90, true), pen, 0.25);
    EXPECT_NEAR(InkAcross(dib, 201, 215, 70, false), pen, 0.25);
    // Colours: the line black, the arrow shape red, at the darkest pixel of each edge.
    const DWORD black = dib.Pixel(18, 70), red = dib.Pixel(207, 70);
    EXPECT_LT(testsupport::Channel(black, 16), 160);
    EXPECT_EQ(testsupport::Channel(black, 16), testsupport::Channel(black, 0));
    EXPECT_EQ(testsupport::Channel(red, 16), 255);
    EXPECT_LT(testsupport::Channel(red, 0), 160);
    // Inside, between the shapes and around them: white.
    EXPECT_EQ(dib.Pixel(90, 70), kWhite);
    EXPECT_EQ(dib.Pixel(280, 70), kWhite);
    EXPECT_EQ(dib.Pixel(190, 70), kWhite);
    EXPECT_EQ(dib.Pixel(90, 145), kWhite);

    testsupport::DibSurface big(380, 150);
    Scene().Draw(big, 400);
    EXPECT_NEAR(InkAcross(big, 65, 85, 140, false), 80 * ScaleAt(400), 0.4);
}

// A shape outside what the render sees is not rendered.
TEST(ShapeLinePicture, AShapeOutsideTheVisibleAreaDrawsNothing)
{
    esShapeLine line;
    line.GetPenInfo()->m_crColor = 0xFF000000;
    const RECT far{200000, 200000, 220000, 220000};
    line.Insert(new esSegRect(&far), nullptr, 0);
    testsupport::DibSurface dib(100, 100);
    dib.Fill(kWhite);
    {
        eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
        esPageRender render(&graphics, nullptr, ScaleAt(100), ScaleAt(100));
        line.Draw(&render);
    }
    EXPECT_EQ(dib.CountNot(kWhite), 0);
}

// For the show, a line shape makes one subject over its solid rectangle under the parent, and
// its segment loads its outline there under the shape's pen.
TEST(ShapeLineScene, ALineShapeLoadsASubjectWithItsPenAndOutline)
{
    estest::SceneStage stage;
    esShapeLine line;
    line.GetPenInfo()->m_crColor = 0xFF0000FF;
    line.GetPenInfo()->m_nWidth = 120;
    const RECT r{2000, 2000, 18000, 14000};
    line.Insert(new esSegRect(&r), nullptr, 0);
    elfSubject* subject = line.Load(&stage.scene, stage.parent);
    ASSERT_NE(subject, nullptr);
    ASSERT_EQ(stage.parent->GetChildCount(), 1);
    EXPECT_EQ(stage.parent->GetChild(0), subject);
    EXPECT_EQ(subject->GetObject(), &line);
    EXPECT_EQ(subject->GetRect().left, 2000);
    EXPECT_EQ(subject->GetRect().bottom, 14000);
    ASSERT_EQ(subject->GetCount(), 2);
    auto* pen = dynamic_cast<elfPen*>(subject->GetAt(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColor(), 0xFF0000FFu);
    EXPECT_FLOAT_EQ(pen->GetWidth(), 120.0f);
    EXPECT_NE(dynamic_cast<elfPathGeometry*>(subject->GetAt(1)), nullptr);

    // A shape without a segment still answers its subject, empty.
    esShapeLine bare;
    elfSubject* empty = bare.Load(&stage.scene, stage.parent);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetCount(), 0);
}
