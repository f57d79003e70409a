// The connector shape drawn on an off-screen surface: its route in the pen's colour with the cap
// words' arrowheads, nothing while the pen colour is 0; and loaded into the show's scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseglinkelbow.h"
#include "document/segments/esseglinkhv.h"
#include "document/shapes/esshapelink.h"
#include "document/testing/scenestage_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kLinkWhite = 0xFFFFFFFF;

// Device pixels per logical unit (1/400 mm) at 96 dpi and zoom 100.
const float kLinkScale = 96.0f / 10160.0f;

// A connector shape of the kind with free ends at a and b, in red, 0.5 mm wide.
std::unique_ptr<esShapeLink> LinkBetween(WORD kind, POINT a, POINT b)
{
    auto shape = std::make_unique<esShapeLink>(nullptr, kind, 0);
    esSegLinkLine* line = esShapeLink::NewLinkLine(kind, zPoint(a));
    shape->Insert(line, nullptr, 0);
    line->MovePointEx(zPoint(b), 1);
    shape->GetPenInfo()->m_crColor = 0xFFFF0000;
    shape->GetPenInfo()->m_nWidth = 200;
    return shape;
}

void DrawOn(testsupport::DibSurface& dib, esShapeBase& shape)
{
    dib.Fill(kLinkWhite);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, kLinkScale, kLinkScale);
    shape.Draw(&render);
}

// Inked pixels within the square of radius r about p, inside the surface.
int InkNear(const testsupport::DibSurface& dib, POINT p, int r)
{
    int n = 0;
    for (int y = p.y - r; y <= p.y + r; y++)
        for (int x = p.x - r; x <= p.x + r; x++)
            if (x >= 0 && y >= 0 && x < dib.width() && y < dib.height() && dib.Pixel(x, y) != kLinkWhite) n++;
    return n;
}
} // namespace

// Elbow, curved and orthogonal connectors between two points: the elbow's corner is inked
// and the curve cuts it; an end arrow adds ink across the line at the end only, arrows at both
// ends at both; the ink is the pen's colour.
TEST(ShapeLinkPicture, TheRouteIsDrawnWithTheCapsArrowheads)
{
    // Logical points and their pixels.
    const POINT a{2116, 2116}, b{19048, 15873};
    const POINT pa{20, 20}, pb{180, 150};
    const struct
    {
        const char* name;
        WORD plain, endArrow, bothArrows;
    } kinds[] = {
        {"elbow", 0x9002, 0x9012, 0x9022},
        {"curved", 0x9003, 0x9013, 0x9023},
        {"orthogonal", 0x9404, 0x9414, 0x9424},
    };
    for (const auto& k : kinds)
    {
        SCOPED_TRACE(k.name);
        testsupport::DibSurface plain(200, 200), end(200, 200), both(200, 200);
        DrawOn(plain, *LinkBetween(k.plain, a, b));
        DrawOn(end, *LinkBetween(k.endArrow, a, b));
        DrawOn(both, *LinkBetween(k.bothArrows, a, b));
        both.SavePng(testsupport::OutputDir() + "/shape-link-" + k.name + ".png");
        ASSERT_GT(plain.CountNot(kLinkWhite), 150);
        // Both ends are reached by the route.
        EXPECT_GT(InkNear(plain, pa, 3), 0);
        EXPECT_GT(InkNear(plain, pb, 3), 0);
        const int atStart = InkNear(plain, pa, 25), atEnd = InkNear(plain, pb, 25);
        EXPECT_GT(InkNear(end, pb, 25), atEnd + 15) << "the end arrow";
        EXPECT_NEAR(InkNear(end, pa, 25), atStart, 3) << "no start arrow";
        EXPECT_GT(InkNear(both, pa, 25), atStart + 15) << "the start arrow";
        EXPECT_GT(InkNear(both, pb, 25), atEnd + 15);
        // Away from the ends every arrow kind draws the same route.
        const POINT mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
        EXPECT_NEAR(InkNear(plain, mid, 40), InkNear(both, mid, 40), 3);
    }
    // The elbow's route (20,20) (100,20) (100,150) (180,150): its corner inked, the curve's cut.
    testsupport::DibSurface elbow(200, 200), curve(200, 200);
    DrawOn(elbow, *LinkBetween(0x9002, a, b));
    DrawOn(curve, *LinkBetween(0x9003, a, b));
    EXPECT_NE(elbow.Pixel(100, 20), kLinkWhite);
    const DWORD ink = elbow.Pixel(100, 85);
    EXPECT_EQ(testsupport::Channel(ink, 16), 255) << "in the pen's red";
    EXPECT_LT(testsupport::Channel(ink, 8), 128);
    EXPECT_EQ(testsupport::Channel(ink, 8), testsupport::Channel(ink, 0));
    EXPECT_EQ(elbow.Pixel(60, 150), kLinkWhite);
    EXPECT_EQ(curve.Pixel(100, 20), kLinkWhite);
    EXPECT_NE(curve.Pixel(100, 85), kLinkWhite);
}

// The orthogonal connector's hop comes through the shape's drawing: the run is inked on both
// sides of the middle vertex, which it jumps over, and the hop stands above the run.
TEST(ShapeLinkPicture, TheOrthogonalConnectorDrawsItsHop)
{
    // Pixels 20, 100 and 180 across at height 100.
    const std::vector<POINT> pts{{2116, 10582}, {10582, 10582}, {19048, 10582}};
    esShapeLink shape(nullptr, 0x9404, 0);
    auto* hv = new esSegLinkHVLine();
    hv->AddLines(pts.data(), (int)pts.size());
    shape.Insert(hv, nullptr, 0);
    shape.GetPenInfo()->m_crColor = 0xFFFF0000;
    shape.GetPenInfo()->m_nWidth = 200;
    testsupport::DibSurface dib(200, 200);
    DrawOn(dib, shape);
    dib.SavePng(testsupport::OutputDir() + "/shape-link-hopped.png");
    EXPECT_GT(InkNear(dib, {50, 100}, 2), 0);
    EXPECT_GT(InkNear(dib, {150, 100}, 2), 0);
    EXPECT_EQ(InkNear(dib, {100, 100}, 1), 0) << "the run goes on under the hop";
    int above = 0;
    for (int y = 80; y < 98; y++)
        above += InkNear(dib, {100, y}, 0);
    EXPECT_GT(above, 0) << "no hop above the middle";
}

// A connector whose pen colour is 0 draws nothing; so does one without a connector.
TEST(ShapeLinkPicture, PenColourZeroAndNoConnectorDrawNothing)
{
    auto hidden = LinkBetween(0x9022, {2116, 2116}, {19048, 15873});
    hidden->GetPenInfo()->m_crColor = 0;
    testsupport::DibSurface dib(200, 200);
    DrawOn(dib, *hidden);
    EXPECT_EQ(dib.CountNot(kLinkWhite), 0);
    EXPECT_NE(hidden->GetLinkLine(), nullptr) << "the connector is still there";

    esShapeLink bare;
    DrawOn(dib, bare);
    EXPECT_EQ(dib.CountNot(kLinkWhite), 0);
}

// For the show: one subject over the solid rectangle with the pen, then the route's geometry.
TEST(ShapeLinkScene, TheConnectorLoadsItsPenAndRoute)
{
    estest::SceneStage stage;
    auto shape = LinkBetween(0x9012, {2000, 2000}, {18000, 14000});
    shape->GetPenInfo()->m_crColor = 0xFF0000FF;
    shape->GetPenInfo()->m_nWidth = 120;
    elfSubject* subject = shape->Load(&stage.scene, stage.parent);
    ASSERT_NE(subject, nullptr);
    ASSERT_EQ(stage.parent->GetChildCount(), 1);
    EXPECT_EQ(subject->GetObject(), shape.get());
    const RECT solid = shape->GetSolidRect(1);
    EXPECT_EQ(subject->GetRect().left, solid.left);
    EXPECT_EQ(subject->GetRect().bottom, solid.bottom);
    ASSERT_GE(subject->GetCount(), 2);
    auto* pen = dynamic_cast<elfPen*>(subject->GetAt(0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetColor(), 0xFF0000FFu);
    EXPECT_FLOAT_EQ(pen->GetWidth(), 120.0f);
    bool geometry = false;
    for (int i = 1; i < subject->GetCount(); i++)
        geometry = geometry || dynamic_cast<elfPathGeometry*>(subject->GetAt(i)) != nullptr;
    EXPECT_TRUE(geometry);

    // Without a connector: the subject, empty.
    esShapeLink bare;
    elfSubject* empty = bare.Load(&stage.scene, stage.parent);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetCount(), 0);
}
