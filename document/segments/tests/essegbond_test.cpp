// The chemical bond: made by the factory and the bond tool, its path for the bond kinds and for
// rings, the constrained direction, creation by a drag, its picture, stored bytes, kind changes
// with undo and rings turned into bonds on a canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegbond.h"
#include "document/segments/tests/segdraw_fixture.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/shapes/esshapeline.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esobject_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

using namespace segtest;

namespace
{
std::vector<LONG> Ys(esSeg& seg)
{
    std::vector<LONG> ys;
    for (const POINT& p : BuiltPoints(seg)) ys.push_back(p.y);
    return ys;
}

std::unique_ptr<esSegBond> Bond(POINT a, POINT b, BYTE kind)
{
    auto bond = std::make_unique<esSegBond>(zPoint(a.x, a.y), zPoint(b.x, b.y));
    // The kind byte as the bond tool leaves it on a finished bond.
    esSegBond model(zPoint(0, 0), kind);
    bond->CopyFrom(&model, nullptr);
    const POINT two[2] = {a, b};
    for (int i = 0; i < 2; i++) bond->MovePoint(zPoint(two[i].x, two[i].y), i, 0, nullptr);
    return bond;
}
} // namespace

TEST(Bond, TheFactoryAndTheBondToolMakeBonds)
{
    std::unique_ptr<esSeg> made(esSeg::Create(ES_SEG_BOND));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isOf(esSegBond::ID()));
    EXPECT_EQ(std::u16string(made->className()), u"esSeg");
    esShapeLine shape(POINT{500, 600}, ES_SEG_BOND, 0x1205);
    ASSERT_NE(shape.GetSeg(), nullptr);
    ASSERT_TRUE(shape.GetSeg()->isOf(esSegBond::ID()));
    auto* bond = static_cast<esSegBond*>(shape.GetSeg());
    EXPECT_EQ(bond->GetKindByte(), 0x05) << "the low byte of the tool's parameter";
    EXPECT_EQ(bond->GetUnit(), 32);
    EXPECT_EQ(bond->GetLength(), 3200);
    EXPECT_EQ(shape.m_dwFlags, 0x04000005u | 2u);
    EXPECT_EQ(VerticesOf(*bond), (std::vector<POINT>{{500, 600}, {500, 600}}));
}

// With unit 32: a double bond at +-160, a triple at 0 and +-256, a quadruple at +-128 and +-384;
// the path turns with the bond.
TEST(Bond, ParallelLinesLieAtMultiplesOfTheUnit)
{
    EXPECT_EQ(Ys(*Bond({0, 0}, {3200, 0}, 1)), (std::vector<LONG>{-160, -160, 160, 160}));
    EXPECT_EQ(Ys(*Bond({0, 0}, {3200, 0}, 2)), (std::vector<LONG>{-256, -256, 0, 0, 256, 256}));
    EXPECT_EQ(Ys(*Bond({0, 0}, {3200, 0}, 3)), (std::vector<LONG>{-384, -384, -128, -128, 128, 128, 384, 384}));
    EXPECT_EQ(BuiltPoints(*Bond({0, 0}, {0, 3200}, 0)), (std::vector<POINT>{{0, 0}, {0, 3200}}));
    // Reversed, the bond runs from its second end.
    auto reversed = Bond({0, 0}, {3200, 0}, 0x20 | 17);
    const std::vector<POINT> pts = BuiltPoints(*reversed);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0], (POINT{3200, 0}));
    EXPECT_EQ(pts[2], (POINT{3200 - 160, 320})) << "the shorter line, on the other side";
    // Kinds 18 and above draw nothing.
    EXPECT_TRUE(BuiltPoints(*Bond({0, 0}, {3200, 0}, 20)).empty());
}

// Wedges widen at the far end (a third of 5u further when no label cuts it); hashes and waves
// divide the visible span into steps of about 8u.
TEST(Bond, WedgesHashesAndWaves)
{
    EXPECT_EQ(BuiltPoints(*Bond({0, 0}, {3200, 0}, 13)),
              (std::vector<POINT>{{0, 0}, {0, 0}, {3253, -160}, {3253, 160}, {0, 0}, {0, 0}}));
    auto hash = Bond({0, 0}, {256, 0}, 9);
    EXPECT_EQ(BuiltPoints(*hash), (std::vector<POINT>{{0, -256}, {0, 256}, {256, -256}, {256, 256}}));
    auto growing = Bond({0, 0}, {768, 0}, 15);
    const std::vector<LONG> ys = Ys(*growing);
    ASSERT_EQ(ys.size(), 8u);
    EXPECT_LT(-ys[0], -ys[2]);
    EXPECT_LT(-ys[4], -ys[6]) << "each hash longer than the one before";
    auto wave = Bond({0, 0}, {768, 0}, 10);
    const std::vector<POINT> w = BuiltPoints(*wave);
    ASSERT_EQ(w.size(), 3u * 3u + 1u);
    EXPECT_EQ(w[1], (POINT{85, -171}));
    EXPECT_EQ(w[4], (POINT{341, 171})) << "the second wave goes down";
    EXPECT_EQ(w.back(), (POINT{768, 0}));
}

// A ring in the making: corners turned by the interior angle, closed; code 4 is a hexagon.
TEST(Bond, RingsAreRegularPolygonsOnOneSideOfTheFirstEdge)
{
    const struct
    {
        BYTE code;
        size_t corners;
    } cases[] = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {4, 6}};
    for (const auto& c : cases)
    {
        auto ring = Bond({0, 0}, {1000, 0}, (BYTE)(0x40 | c.code));
        const std::vector<POINT> pts = BuiltPoints(*ring);
        ASSERT_EQ(pts.size(), c.corners + 1) << (int)c.code;
        EXPECT_EQ(pts.front(), pts.back());
        for (size_t k = 0; k + 1 < pts.size(); k++)
        {
            const double side = std::hypot((double)pts[k + 1].x - pts[k].x, (double)pts[k + 1].y - pts[k].y);
            EXPECT_NEAR(side, 1000, 2) << (int)c.code << " edge " << k;
        }
        EXPECT_LT(pts[2].y, 0) << "the ring lies above a first edge drawn to the right";
    }
    auto hexagon = Bond({0, 0}, {1000, 0}, 0x43);
    EXPECT_EQ(BuiltPoints(*hexagon)[2], (POINT{1500, -866}));
    auto flipped = Bond({0, 0}, {1000, 0}, 0x60 | 3);
    EXPECT_GT(BuiltPoints(*flipped)[2].y, 0) << "reversed: the other side";
}

// Control keeps the length and snaps the direction to 15 degrees: 7.5 goes up, 7.4 down, 359
// to 360.
TEST(Bond, AConstrainedEndSnapsToFifteenDegrees)
{
    const struct
    {
        double degrees;
        double snapped;
    } cases[] = {{7.5, 15}, {7.4, 0}, {359, 360}, {52, 45}, {53, 60}};
    for (const auto& c : cases)
    {
        auto bond = Bond({0, 0}, {3200, 0}, 0);
        const double a = c.degrees * 3.14159265358979 / 180;
        bond->MovePoint(zPoint((LONG)std::lround(1000 * std::cos(a)), (LONG)std::lround(1000 * std::sin(a))), 1, 8, nullptr);
        const double s = c.snapped * 3.14159265358979 / 180;
        POINT end{};
        bond->GetVertex(1, end);
        EXPECT_EQ(end, (POINT{(LONG)std::lround(3200 * std::cos(s)), (LONG)std::lround(3200 * std::sin(s))})) << c.degrees;
        EXPECT_EQ(bond->GetLength(), 3200);
    }
    // Without Control the end goes where it is put and the length follows.
    auto free = Bond({0, 0}, {3200, 0}, 0);
    free->MovePoint(zPoint(300, 400), 1, 0, nullptr);
    EXPECT_EQ(free->GetLength(), 500);
}

// Dragging out a new bond: the first end keeps the default length from where the press was, at
// a direction snapped to 15 degrees; the end of the drag completes it.
TEST(Bond, ANewBondIsDraggedOutAtTheDefaultLength)
{
    esSegBond bond(zPoint(1000, 1000), 0);
    esSnapManager manager;
    manager.PlatformBeginSnap(POINT{4000, 1150}, 200, 0);
    manager.ResetSnapPointPos(POINT{4000, 1150});
    EXPECT_EQ(bond.SetPointPos(&manager, 1, 0, nullptr), 1);
    EXPECT_EQ(VerticesOf(bond), (std::vector<POINT>{{4200, 1000}, {1000, 1000}}));
    EXPECT_EQ(manager.GetSnapPoint(0), (POINT{4200, 1000}));
    EXPECT_EQ(bond.SetPointPos(&manager, 2, 0, nullptr), 2);
    EXPECT_EQ(bond.GetKindByte(), 0);
}

// A double bond draws two parallel lines; a solid wedge is filled.
TEST(Bond, DoubleBondsAndWedgesAreDrawn)
{
    testsupport::DibSurface dib(600, 300);
    dib.Fill(kWhite);
    auto dbl = Bond({1000, 1000}, {5000, 1000}, 1);
    auto wedge = Bond({1000, 2500}, {5000, 2500}, 13);
    segtest::DrawWithPen(dib, {dbl.get(), wedge.get()}, segtest::Pen(kBlack, 40), kScale);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/segments-bond.png"));
    const auto px = [](LONG u) { return (int)(u * kScale); };
    // The double bond: ink at 1000 - 160 and 1000 + 160, none on the axis between.
    EXPECT_GT(dib.Count(kBlack, px(3000), px(840) - 1, px(3000) + 1, px(840) + 2), 0);
    EXPECT_GT(dib.Count(kBlack, px(3000), px(1160) - 1, px(3000) + 1, px(1160) + 2), 0);
    EXPECT_EQ(dib.Count(kWhite, px(3000), px(1000) - 2, px(3000) + 1, px(1000) + 3), 5);
    // The wedge: filled near its wide end, on the axis and off it.
    EXPECT_EQ(dib.Count(kBlack, px(4800), px(2500) - 1, px(4800) + 1, px(2500) + 2), 3);
    EXPECT_EQ(dib.Count(kBlack, px(4800), px(2400), px(4800) + 1, px(2400) + 1), 1);
    EXPECT_EQ(dib.Count(kWhite, px(4800), px(2800), px(4800) + 1, px(2800) + 1), 1);
}

// After the segment's record: the kind byte and the unit, and in undo snapshots the length. A
// file older than 1.0.3.3 has no unit: it comes from the bond's length.
TEST(Bond, StoresKindUnitAndInSnapshotsTheLength)
{
    auto bond = Bond({0, 0}, {3000, 4000}, 0x05);
    const std::vector<BYTE> snapshot = Stored(*bond, 1);
    EXPECT_EQ(std::vector<BYTE>(snapshot.end() - 7, snapshot.end()),
              (std::vector<BYTE>{0x05, 0x20, 0x00, 0x88, 0x13, 0x00, 0x00}));
    std::unique_ptr<esSeg> back(esSeg::Create(ES_SEG_BOND));
    Load(*back, std::vector<BYTE>(snapshot.begin() + 2, snapshot.end()), 1);
    EXPECT_TRUE(back->IsEqual(bond.get(), nullptr));
    EXPECT_EQ(static_cast<esSegBond*>(back.get())->GetLength(), 5000);

    esStyleSheet sheet(nullptr);
    ASSERT_EQ(sheet.BeginSerilize(4, 0x01000302), 1);
    std::vector<BYTE> old(snapshot.begin() + 2, snapshot.end() - 6);
    esSegBond oldBond;
    Load(oldBond, old, 1, &sheet);
    EXPECT_EQ(oldBond.GetKindByte(), 0x05);
    EXPECT_EQ(oldBond.GetUnit(), 50) << "the distance of the ends / 100";
    EXPECT_EQ(oldBond.GetLength(), 5000);
    sheet.EndSerilize();
}

// A snapshot whose stored length is not the distance of its ends (damage) copies to the same
// bytes: the copy keeps the length it was given.
TEST(Bond, ACopyKeepsTheStoredLength)
{
    auto bond = Bond({0, 0}, {3000, 4000}, 0x05);
    std::vector<BYTE> snapshot = Stored(*bond, 1);
    snapshot[snapshot.size() - 4] = 0x39, snapshot[snapshot.size() - 3] = 0x30; // 12345
    esSegBond damaged;
    Load(damaged, std::vector<BYTE>(snapshot.begin() + 2, snapshot.end()), 1);
    EXPECT_EQ(damaged.GetLength(), 12345);
    esSegBond copy;
    copy.CopyFrom(&damaged, nullptr);
    EXPECT_EQ(copy.GetLength(), 12345);
    EXPECT_TRUE(copy.IsEqual(&damaged, nullptr));
    EXPECT_EQ(Stored(copy, 1), Stored(damaged, 1));
    esSegBond plain;
    plain.CopyFrom(bond.get(), nullptr);
    EXPECT_EQ(plain.GetLength(), 5000);
}

// A bond dropped onto another gives it its kind; the change and the unit are undone together.
TEST(Bond, ResetAppliesAKindWithUndo)
{
    estest::OpenUndo open;
    auto bond = Bond({0, 0}, {3200, 0}, 0);
    open.undo.BeginUndoSet(1);
    bond->Reset(2, &open.undo);
    EXPECT_EQ(bond->GetKindByte(), 2);
    esUnRecoder* set = open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) delete r->Undo(&open.undo);
    EXPECT_EQ(bond->GetKindByte(), 0);
}

// A hexagon in the making becomes six bonds on the canvas, with the ring's pen; drawn again on
// the same place it adds nothing.
TEST(Bond, ARingBecomesOneBondPerEdge)
{
    esCanvas canvas;
    for (int round = 0; round < 2; round++)
    {
        esShapeLine shape(POINT{0, 0}, ES_SEG_BOND, 0x43);
        shape.GetPenInfo()->m_crColor = 0xFF336699;
        auto* ring = static_cast<esSegBond*>(shape.GetSeg());
        ring->MovePoint(zPoint(1000, 0), 1, 0, nullptr);
        EXPECT_EQ(ring->CreateHxLines(&canvas, nullptr, nullptr), 1);
        int bonds = 0;
        for (esShapeBase* s = canvas.GetFirstChild(); s; s = s->GetNext())
        {
            ASSERT_NE(s->GetSeg(), nullptr);
            EXPECT_TRUE(s->GetSeg()->isOf(esSegBond::ID()));
            EXPECT_EQ(static_cast<esShapeLine*>(s)->GetPenInfo()->m_crColor, 0xFF336699u);
            bonds++;
        }
        EXPECT_EQ(bonds, 6) << "round " << round;
    }
    // An ordinary bond stays itself, its flags cleared.
    auto plain = Bond({0, 0}, {1000, 0}, 0x85);
    EXPECT_EQ(plain->CreateHxLines(&canvas, nullptr, nullptr), 0);
    EXPECT_EQ(plain->GetKindByte(), 0x05);
}

// A damaged unit of 1 over a long bond: the hashes are held to a bounded count.
TEST(Bond, HashesOfADamagedBondAreBounded)
{
    auto bond = Bond({-1000000000, 0}, {1000000000, 0}, 9);
    esSegBond damaged;
    auto bytes = Stored(*bond, 1);
    bytes[bytes.size() - 6] = 1, bytes[bytes.size() - 5] = 0;
    Load(damaged, std::vector<BYTE>(bytes.begin() + 2, bytes.end()), 1);
    EXPECT_EQ(damaged.GetUnit(), 1);
    const size_t n = BuiltPoints(damaged).size();
    EXPECT_GT(n, 2u);
    EXPECT_LE(n, 2u * 10001u);
}
