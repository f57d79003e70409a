#include <gtest/gtest.h>
#include <gdiplus.h>

#include <memory>

#include "document/geometry/essnapmanager.h"
#include "document/segments/esseg.h"
#include "document/segments/essegbase.h"
#include "document/shapes/esshapebase.h"
#include "document/segments/essegpoint.h"
#include "document/shapes/esshapecreator.h"
#include "document/shapes/esshapeline.h"
// The teaching figures' kinds and the off-screen picture.
#include <vector>
#include "document/core/espagerender.h"
#include "document/segments/essegarcruler.h"
#include "document/segments/essegglow.h"
#include "document/segments/essegmatchman.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
class Creator : public esShapeCreator
{
public:
    void Set(WORD type) { m_wCreateType = type; }
};
} // namespace

TEST(ShapeCreator, TheCreateTypeIsTheRememberedSixteenBitKind)
{
    Creator c;
    EXPECT_EQ(c.GetCreateType(), 0);
    c.Set(0xBEEF);
    EXPECT_EQ(c.GetCreateType(), 0xBEEF);
}

namespace
{
// A snap manager whose snapped point is put where the test says, with a snap range.
struct Snap
{
    explicit Snap(POINT at, int range = 200)
    {
        manager.PlatformBeginSnap(at, range, 0);
        MoveTo(at);
    }
    void MoveTo(POINT at) { manager.ResetSnapPoint(Gdiplus::PointF((float)at.x, (float)at.y), 0); }
    esSnapManager manager;
};

// The program clock stands still for the test and moves only when told.
POINT Corner(esSeg* seg, int i)
{
    return seg->GetAcmePoint(i);
}

// The vertices as x, y, x, y...
std::vector<LONG> VerticesOf(const esSeg& seg)
{
    std::vector<LONG> out;
    for (int i = 0; i < seg.GetVertexCount(); i++)
    {
        POINT p;
        seg.GetVertex((WORD)i, p);
        out.push_back(p.x);
        out.push_back(p.y);
    }
    return out;
}
} // namespace

TEST(ShapeCreator, EachToolStartsWithItsSnapOptions)
{
    // The table of the snap options by kind; anything not listed snaps points (1).
    struct Case
    {
        int kind;
        int want;
    } cases[] = {{0x6010, 129}, {0x4701, 1}, {0xE10A, 32}, {0x4712, 0}, {0x4713, 0}, {0xE003, 112},
                 {0xE289, 112}, {0xE103, 16}, {0xE501, 16}, {0x4281, 1}};
    for (const Case& c : cases)
    {
        esShapeCreator creator;
        EXPECT_EQ(creator.Initialize(c.kind), c.want) << std::hex << c.kind;
        EXPECT_EQ(creator.GetCreateType(), (WORD)c.kind);
        EXPECT_EQ(creator.IsAvailability(), 0);
    }
}

TEST(GraphCreator, AKindWithoutAShapeClassAnswersZeroToEveryStep)
{
    Snap snap(POINT{0, 0});
    esPenInfo pen;
    esGraphCreator creator(&snap.manager, pen, 0xC001, 0);
    EXPECT_EQ(creator.GetShape(), nullptr);
    for (int message : {0x201, 0x200, 0x202, 0x205}) EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, message), 0);
    creator.Draw(nullptr, &snap.manager);
}

TEST(GraphCreator, AQuickClickLetsTheNextClickPlaceThePoint)
{
    testsupport::ManualClock clock{1000000};
    Snap snap(POINT{1000, 1000});
    esPenInfo pen;
    esGraphCreator creator(&snap.manager, pen, 0x4281, 0);
    ASSERT_NE(creator.GetSeg(), nullptr);
    EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x201), 0);
    clock.Advance(100);
    EXPECT_NE(creator.SetPointPos(&snap.manager, 0, 0x202), ES_CREATE_DONE);
    EXPECT_EQ(creator.GetPointIndex(), 1) << "a click, not a drag";

    // The second click, later and elsewhere, places the corner and ends the rectangle.
    clock.Advance(2000);
    snap.MoveTo(POINT{5000, 4000});
    creator.SetPointPos(&snap.manager, 0, 0x201);
    EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x202), ES_CREATE_DONE);
    const POINT c = Corner(creator.GetSeg(), 1);
    EXPECT_EQ(c.x, 5000);
    EXPECT_EQ(c.y, 4000);
    esShapeBase* shape = creator.Detach();
    ASSERT_NE(shape, nullptr);
    delete shape;
}

TEST(GraphCreator, ADragBeyondTheSnapRangeReleasedLateEndsAtTheRelease)
{
    testsupport::ManualClock clock{1000000};
    Snap snap(POINT{1000, 1000}, 200);
    esPenInfo pen;
    esGraphCreator creator(&snap.manager, pen, 0x4281, 0);
    creator.SetPointPos(&snap.manager, 0, 0x201);
    snap.MoveTo(POINT{3000, 2500});
    creator.SetPointPos(&snap.manager, 0, 0x200);
    clock.Advance(400);
    EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x202), ES_CREATE_DONE);
    const POINT c = Corner(creator.GetSeg(), 1);
    EXPECT_EQ(c.x, 3000);
    EXPECT_EQ(c.y, 2500);

    // The same drag released within 300 ms is still a click.
    esGraphCreator quick(&snap.manager, pen, 0x4281, 0);
    snap.MoveTo(POINT{6000, 6000});
    quick.SetPointPos(&snap.manager, 0, 0x200);
    clock.Advance(200);
    EXPECT_NE(quick.SetPointPos(&snap.manager, 0, 0x202), ES_CREATE_DONE);
    EXPECT_EQ(quick.GetPointIndex(), 1);
}

TEST(GraphCreator, ARightReleaseKeepsATwoPointPolylineAndDiscardsOnePoint)
{
    testsupport::ManualClock clock{1000000};
    esPenInfo pen;
    {
        Snap snap(POINT{0, 0});
        esGraphCreator creator(&snap.manager, pen, 0x4702, 0);
        ASSERT_NE(creator.GetSeg(), nullptr);
        creator.SetPointPos(&snap.manager, 0, 0x201);
        clock.Advance(50);
        creator.SetPointPos(&snap.manager, 0, 0x202);
        clock.Advance(1000);
        snap.MoveTo(POINT{3000, 0});
        creator.SetPointPos(&snap.manager, 0, 0x201);
        creator.SetPointPos(&snap.manager, 0, 0x202);
        snap.MoveTo(POINT{3000, 3000});
        creator.SetPointPos(&snap.manager, 0, 0x200);
        EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x205), ES_CREATE_DONE);
        ASSERT_NE(creator.GetShape(), nullptr) << "two placed points make a line";
        EXPECT_EQ(creator.GetSeg()->GetVertexCount(), 2);
    }
    {
        Snap snap(POINT{0, 0});
        esGraphCreator creator(&snap.manager, pen, 0x4702, 0);
        creator.SetPointPos(&snap.manager, 0, 0x201);
        EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x205), ES_CREATE_DONE);
        EXPECT_EQ(creator.GetShape(), nullptr) << "one point is no figure";
    }
}

TEST(GraphCreator, ABezierRunSnapsOnlyWithShiftAndShiftNeverReachesTheSegment)
{
    Snap snap(POINT{0, 0});
    esPenInfo pen;
    esGraphCreator bezier(&snap.manager, pen, 0x4703, 0);
    UINT keys = 0;
    EXPECT_EQ(bezier.OnPreSnap(&snap.manager, POINT{0, 0}, keys, 0x200), 0);
    keys = 0x4 | 0x8;
    EXPECT_EQ(bezier.OnPreSnap(&snap.manager, POINT{0, 0}, keys, 0x200), 1);
    EXPECT_EQ(keys, 0x8u);
    esGraphCreator line(&snap.manager, pen, 0x4701, 0);
    keys = 0;
    EXPECT_EQ(line.OnPreSnap(&snap.manager, POINT{0, 0}, keys, 0x200), 1);
}

TEST(ShapeCreator, TheHolderOwnsOneCreationAndForgetsItWhenCleared)
{
    Snap snap(POINT{0, 0});
    esShapeCreator creator;
    creator.Initialize(0x4701);
    creator.SetCreateInfo(&snap.manager, esPenInfo(), 0);
    EXPECT_EQ(creator.IsAvailability(), 1);
    ASSERT_NE(creator.GetCreator(), nullptr);
    EXPECT_EQ(creator.GetCreator()->GetKind(), 0x4701);
    ASSERT_NE(creator.GetCreator()->GetSeg(), nullptr) << "the line tool makes a straight line";
    creator.ClearCreateInfo();
    EXPECT_EQ(creator.IsAvailability(), 0);
    EXPECT_EQ(creator.GetCreateType(), 0);
}

// The point tool: the creator's pen goes to the point shape with its width doubled (the width is
// the dot's radius); a pen without colour leaves the shape's own pen. A finished point is placed
// by the first press, at the snap point.
TEST(GraphCreator, APointTakesTheToolsPenDoubledAndIsPlacedByThePress)
{
    const struct
    {
        DWORD colour;
        int width;
        DWORD shapeColour;
        int shapeWidth;
    } cases[] = {{0xFF123456, 60, 0xFF123456, 120}, {0xFF01, 80, 0xFF01, 160}, {0, 60, 0xFF01, 200}};
    for (const auto& c : cases)
    {
        Snap snap(POINT{3000, 4000});
        esPenInfo pen;
        pen.m_crColor = c.colour;
        pen.m_nWidth = c.width;
        esGraphCreator creator(&snap.manager, pen, 0x6001, 0);
        esShapeBase* made = creator.GetShape();
        ASSERT_NE(made, nullptr);
        auto* shape = static_cast<esShapeLine*>(made);
        EXPECT_EQ(shape->GetPenInfo()->m_crColor, c.shapeColour) << std::hex << c.colour;
        EXPECT_EQ(shape->GetPenInfo()->m_nWidth, c.shapeWidth) << std::hex << c.colour;
        ASSERT_NE(creator.GetSeg(), nullptr);
        EXPECT_TRUE(creator.GetSeg()->isOf(esSegPoint::ID()));
        EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x201), ES_CREATE_DONE);
        const POINT at = creator.GetSeg()->GetAcmePoint(0);
        EXPECT_EQ(at.x, 3000);
        EXPECT_EQ(at.y, 4000);
    }
}

// Lines, polylines and closed paths drawn with a tool take the tool's pen whole (its width is
// what the width picker left as the default); the creator keeps it for the preview.
TEST(GraphCreator, PathKindsTakeTheToolsPen)
{
    for (WORD kind : {(WORD)0x4701, (WORD)0x4702, (WORD)0x4281, (WORD)0x4285})
    {
        Snap snap(POINT{3000, 4000});
        esPenInfo pen;
        pen.m_crColor = 0xFF123456;
        pen.m_nWidth = 600;
        pen.m_dwStyle = 2;
        esGraphCreator creator(&snap.manager, pen, kind, 0);
        esShapeBase* made = creator.GetShape();
        ASSERT_NE(made, nullptr) << std::hex << kind;
        ASSERT_TRUE(made->isKindOf(esShapeLine::ID())) << std::hex << kind;
        const esPenInfo* own = static_cast<esShapeLine*>(made)->GetPenInfo();
        EXPECT_EQ(own->m_crColor, 0xFF123456u) << std::hex << kind;
        EXPECT_EQ(own->m_nWidth, 600) << std::hex << kind;
        EXPECT_EQ(own->m_dwStyle & 0xF, 2u) << std::hex << kind;
        EXPECT_EQ(creator.GetPen().m_nWidth, 600) << "the preview lost the pen " << std::hex << kind;
    }
}

// A constructed point (0xE0xx) runs in automatic mode: until it is found it follows the snap
// point and creation goes on.
TEST(GraphCreator, AConstructedPointFollowsTheSnapPointUntilFound)
{
    Snap snap(POINT{100, 200});
    esPenInfo pen;
    esGraphCreator creator(&snap.manager, pen, 0xE003, 0);
    ASSERT_NE(creator.GetSeg(), nullptr);
    EXPECT_EQ(creator.GetSeg()->type(), 0xE003);
    snap.MoveTo(POINT{700, 900});
    EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x200), 1);
    POINT p{0, 0};
    creator.GetSeg()->GetVertex(0, p);
    EXPECT_EQ(p.x, 700);
    EXPECT_EQ(p.y, 900);
    EXPECT_EQ(creator.GetSeg()->type(), 0xE003) << "not found yet";
}

// ---------------------------------------------------------------- holder kinds

#include "document/segments/essegformulabox.h"
#include "document/segments/essegmedia.h"
#include "document/segments/essegplaceholder.h"
#include "document/segments/essegtable.h"
#include "document/segments/essegtextbox.h"
#include "document/shapes/esshapeholder.h"

// Holder kinds make a holder whose segment starts at the snap point and draws no outline, but
// for sounds and photo frames, which keep the holder's default pen; the creator's pen goes back
// to the default. A kind without a segment class makes a holder without a segment, which
// answers 0 to every step.
TEST(GraphCreator, HolderKindsMakeAHolderAtTheSnapPoint)
{
    const struct
    {
        WORD kind;
        const WCHAR* segment; // null: no segment
        bool outline = false;
    } cases[] = {{0xA002, esSegFormulaBox::ID()},  {0xA004, esSegTextBox::ID()},   {0xA008, esSegPlaceHolder::ID()},
                 {0xAFFF, esSegPlaceHolder::ID()}, {0xA001, esSegTable::ID()},     {0xA030, esSegVideo::ID()},
                 {0xA040, esSegAudio::ID(), true}, {0xA100, esSegPhoto::ID(), true}, {0xA0F0, nullptr}};
    for (const auto& c : cases)
    {
        Snap snap(POINT{1200, 3400});
        esPenInfo pen;
        pen.m_crColor = 0xFF123456;
        pen.m_nWidth = 33;
        esGraphCreator creator(&snap.manager, pen, c.kind, 0);
        esShapeBase* shape = creator.GetShape();
        ASSERT_NE(shape, nullptr) << std::hex << c.kind;
        EXPECT_TRUE(shape->isOf(esShapeHolder::ID())) << std::hex << c.kind;
        esPenInfo reset;
        reset.Reset();
        EXPECT_EQ(creator.GetPen().m_crColor, reset.m_crColor) << "the pen is reset " << std::hex << c.kind;
        EXPECT_EQ(creator.GetPen().m_nWidth, reset.m_nWidth) << std::hex << c.kind;
        if (!c.segment)
        {
            EXPECT_EQ(creator.GetSeg(), nullptr) << std::hex << c.kind;
            for (int message : {0x201, 0x200, 0x202, 0x205})
                EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, message), 0) << std::hex << c.kind;
            continue;
        }
        ASSERT_NE(creator.GetSeg(), nullptr) << std::hex << c.kind;
        EXPECT_TRUE(creator.GetSeg()->isOf(c.segment)) << std::hex << c.kind;
        EXPECT_EQ(creator.GetSeg()->type(), c.kind);
        EXPECT_EQ(creator.GetSeg()->GetParent(), shape);
        const DWORD outline = c.outline ? esShapeHolder().GetPenInfo()->m_crColor : 0u;
        EXPECT_EQ(static_cast<esShapeHolder*>(shape)->GetPenInfo()->m_crColor, outline) << std::hex << c.kind;
        if (c.kind == 0xA040)
        {
            // A sound is a circle about the point.
            const auto* sound = static_cast<esSegAudio*>(creator.GetSeg());
            EXPECT_EQ(sound->m_ptCenter.X, 1200.0f);
            EXPECT_EQ(sound->m_ptCenter.Y, 3400.0f);
            continue;
        }
        // The first corner as stored: a table's acme points follow its laid-out table.
        POINT at{};
        creator.GetSeg()->GetVertex(0, at);
        EXPECT_EQ(at.x, 1200) << std::hex << c.kind;
        EXPECT_EQ(at.y, 3400) << std::hex << c.kind;
    }
}

// A text box is dragged out like a rectangle: the release after a long drag places the far
// corner and ends the creation with the holder handed over.
TEST(GraphCreator, ATextBoxIsDraggedOutToItsFarCorner)
{
    testsupport::ManualClock clock{1000000};
    Snap snap(POINT{1000, 1000}, 200);
    esGraphCreator creator(&snap.manager, esPenInfo(), 0xA004, 0);
    ASSERT_NE(creator.GetSeg(), nullptr);
    creator.SetPointPos(&snap.manager, 0, 0x201);
    snap.MoveTo(POINT{6000, 3000});
    creator.SetPointPos(&snap.manager, 0, 0x200);
    clock.Advance(500);
    EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x202), ES_CREATE_DONE);
    ASSERT_NE(creator.GetSeg(), nullptr);
    const POINT far = creator.GetSeg()->GetAcmePoint(1);
    EXPECT_EQ(far.x, 6000);
    EXPECT_EQ(far.y, 3000);
    std::unique_ptr<esShapeBase> shape(creator.Detach());
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->isOf(esShapeHolder::ID()));
}

// Only a placeholder takes the creation parameter as its hold word.
TEST(GraphCreator, APlaceholderTakesTheParameterAsItsHoldWord)
{
    Snap snap(POINT{0, 0});
    esGraphCreator placeholder(&snap.manager, esPenInfo(), 0xAFFF, 0x0102);
    ASSERT_NE(placeholder.GetShape(), nullptr);
    EXPECT_EQ(static_cast<esShapeHolder*>(placeholder.GetShape())->GetHoldWord(), 0x0102u);
    esGraphCreator box(&snap.manager, esPenInfo(), 0xA004, 0x0102);
    ASSERT_NE(box.GetShape(), nullptr);
    EXPECT_EQ(static_cast<esShapeHolder*>(box.GetShape())->GetHoldWord(), 0u);
}

// The rectangle form: a placeholder over the rectangle with the hold type; any other kind makes
// no segment and keeps hold type 0.
TEST(ShapeHolder, TheRectangleFormMakesOnlyAPlaceholder)
{
    const RECT r{100, 200, 900, 700};
    esShapeHolder placeholder(0xAFFF, 0x0304, &r);
    ASSERT_NE(placeholder.GetSeg(), nullptr);
    EXPECT_TRUE(placeholder.GetSeg()->isOf(esSegPlaceHolder::ID()));
    EXPECT_EQ(placeholder.GetHoldType(), 0x0304u);
    EXPECT_EQ(placeholder.GetPenInfo()->m_crColor, 0u);
    EXPECT_EQ(placeholder.IsPlaceHolder(), 1);
    const POINT a = placeholder.GetSeg()->GetAcmePoint(0);
    EXPECT_EQ(a.x, 100);
    EXPECT_EQ(a.y, 200);
    // Media kinds make their segments over the rectangle, without a hold type; others nothing.
    const struct
    {
        WORD kind;
        const WCHAR* segment;
    } others[] = {{0xA030, esSegVideo::ID()}, {0xA040, esSegAudio::ID()}, {0xA100, esSegPhoto::ID()}, {0xA004, nullptr}};
    for (const auto& o : others)
    {
        esShapeHolder other(o.kind, 0x0304, &r);
        EXPECT_EQ(other.GetHoldType(), 0u) << std::hex << o.kind;
        if (!o.segment)
        {
            EXPECT_EQ(other.GetSeg(), nullptr) << std::hex << o.kind;
            continue;
        }
        ASSERT_NE(other.GetSeg(), nullptr) << std::hex << o.kind;
        EXPECT_TRUE(other.GetSeg()->isOf(o.segment)) << std::hex << o.kind;
        EXPECT_EQ(other.GetSeg()->type(), o.kind);
    }
}

// The teaching figures of the shape tools: each kind makes its shape and segment, a drag from
// the press to the release places its figure (the stick figure is placed by the press alone),
// and the shape handed over draws it.
TEST(GraphCreator, TeachingFigureKindsAreDraggedOut)
{
    const struct
    {
        WORD kind;
        const WCHAR* segment;
        int presses; // 1: complete at the press
    } cases[] = {{ES_SEG_CIRCLES, esSegCircels::ID(), 0},
                 {ES_SEG_GLOW, esSegGlow::ID(), 0},
                 {ES_SEG_ARC_RULER, esSegArcRuler::ID(), 0},
                 {ES_SEG_MATCHMAN, esSegMatchMan::ID(), 1}};
    for (const auto& c : cases)
    {
        testsupport::ManualClock clock{1000000};
        Snap snap(POINT{4000, 5000});
        esPenInfo pen;
        pen.m_crColor = 0xFF000000;
        pen.m_nWidth = 40;
        esGraphCreator creator(&snap.manager, pen, c.kind, 0);
        ASSERT_NE(creator.GetSeg(), nullptr) << std::hex << c.kind;
        EXPECT_TRUE(creator.GetSeg()->isOf(c.segment)) << std::hex << c.kind;
        EXPECT_EQ(creator.GetSeg()->type(), c.kind);
        const int pressed = creator.SetPointPos(&snap.manager, 0, 0x201);
        if (c.presses)
        {
            EXPECT_EQ(pressed, ES_CREATE_DONE) << std::hex << c.kind;
        }
        else
        {
            EXPECT_NE(pressed, ES_CREATE_DONE) << std::hex << c.kind;
            snap.MoveTo(POINT{7000, 5000});
            creator.SetPointPos(&snap.manager, 0, 0x200);
            clock.Advance(400);
            EXPECT_EQ(creator.SetPointPos(&snap.manager, 0, 0x202), ES_CREATE_DONE) << std::hex << c.kind;
        }
        std::unique_ptr<esShapeBase> shape(creator.Detach());
        ASSERT_NE(shape, nullptr) << std::hex << c.kind;
        esSeg* seg = shape->GetSeg();
        switch (c.kind)
        {
        case ES_SEG_CIRCLES:
        case ES_SEG_GLOW:
        {
            auto* arc = static_cast<esSegArcBase*>(seg);
            EXPECT_EQ(arc->GetCenterPoint().x, 4000);
            EXPECT_FLOAT_EQ(arc->m_fRadius, 3000.0f) << std::hex << c.kind;
            break;
        }
        case ES_SEG_ARC_RULER:
            EXPECT_EQ(VerticesOf(*seg), (std::vector<LONG>{4000, 5000, 5500, 5000, 7000, 5000}));
            break;
        default:
            EXPECT_EQ(VerticesOf(*seg), (std::vector<LONG>{4000, 5000}));
            break;
        }
        // Drawn off-screen: ink near the figure's first built point.
        testsupport::DibSurface dib(900, 900);
        dib.Fill(0xFFFFFFFF);
        {
            eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
            esPageRender render(&graphics, nullptr, 0.0945f, 0.0945f);
            shape->Draw(&render);
        }
        EXPECT_GT(dib.CountNot(0xFFFFFFFF), 50) << std::hex << c.kind;
    }
}
