// The bond tools in the editor view: arming a bond kind or a ring, dragging a bond out on the
// active canvas as one undo step, the next bond of a chain starting at the finished one, and a
// ring becoming one bond per edge.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cmath>
#include <vector>

#include "app/agents/epuiviewagent.h"
#include "app/tests/canvasview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "document/doc/espagelist.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegbond.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/canvaspage_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
// The bond tool on the view's canvas.
class BondTool : public viewtest::CanvasView
{
protected:
    ~BondTool() override { esSegBond::m_nDefaultR = 3200; }

    std::vector<esSegBond*> Bonds()
    {
        std::vector<esSegBond*> out;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            if (s->GetSeg() && s->GetSeg()->isOf(esSegBond::ID())) out.push_back(static_cast<esSegBond*>(s->GetSeg()));
        return out;
    }
};
} // namespace

// Bond kinds 0 to 17 and ring kinds 0 to 4 arm the bond tool with the default length 2800.
TEST_F(BondTool, OnlyKnownBondAndRingKindsArmTheTool)
{
    EXPECT_EQ(agent->BeginCreateBond(18, 0), 0);
    EXPECT_EQ(agent->BeginCreateBond(5, 1), 0);
    EXPECT_EQ(agent->BeginCreateBond(-1, 0), 0);
    EXPECT_EQ(agent->GetActiveTool() & 0x8000000, 0);
    EXPECT_EQ(agent->BeginCreateBond(3, 1), 1);
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000 | 0x6010);
    EXPECT_EQ(esSnapManager::Getparam(), 0x43);
    EXPECT_EQ(esSegBond::m_nDefaultR, 2800);
    EXPECT_EQ(agent->BeginCreateBond(17, 0), 1);
    EXPECT_EQ(esSnapManager::Getparam(), 17);
}

// A drag makes a bond of the default length on the canvas as one undo step; the next bond of
// the chain is already under way from the finished bond's first end, pointing away from it.
TEST_F(BondTool, ADraggedBondJoinsTheCanvasAndTheChainGoesOn)
{
    ASSERT_EQ(agent->GetActiveCanvas(), Canvas());
    ASSERT_EQ(agent->BeginCreateBond(0, 0), 1);
    CreateDrag(POINT{20000, 20000}, POINT{23000, 20100});
    std::vector<esSegBond*> bonds = Bonds();
    ASSERT_EQ(bonds.size(), 1u);
    esSegBond* first = bonds[0];
    const POINT a = first->GetAcmePoint(0), b = first->GetAcmePoint(1);
    EXPECT_NEAR(std::hypot((double)a.x - b.x, (double)a.y - b.y), 2800, 2);
    EXPECT_EQ(first->GetKindByte(), 0);

    // The chain: creating again, the new bond's far end at a, its free end on the far side.
    EXPECT_EQ(agent->GetActiveTool(), 0x8000000);
    esGraphCreator* creator = agent->GetShapeCreator()->GetCreator();
    ASSERT_NE(creator, nullptr);
    ASSERT_NE(creator->GetSeg(), nullptr);
    ASSERT_TRUE(creator->GetSeg()->isOf(esSegBond::ID()));
    POINT from{}, to{};
    creator->GetSeg()->GetVertex(1, from);
    creator->GetSeg()->GetVertex(0, to);
    EXPECT_NEAR(from.x, a.x, 1);
    EXPECT_NEAR(from.y, a.y, 1);
    // Pointing away from b: the angle at a between b and the new end is about 180 degrees.
    const double ux = (double)b.x - a.x, uy = (double)b.y - a.y, vx = (double)to.x - a.x, vy = (double)to.y - a.y;
    EXPECT_LT((ux * vx + uy * vy) / (std::hypot(ux, uy) * std::hypot(vx, vy)), -0.95);

    // Cancelling the chain leaves the one bond; undo takes it away.
    POINT none{0, 0};
    agent->CreateShapeLoop(none, 0, 31);
    EXPECT_EQ(Bonds().size(), 1u);
    agent->UndoRedo(1);
    EXPECT_EQ(Bonds().size(), 0u);
}

// A hexagon ring dragged out becomes six bonds; the ring itself is not kept.
TEST_F(BondTool, ARingBecomesSixBonds)
{
    ASSERT_EQ(agent->BeginCreateBond(3, 1), 1);
    CreateDrag(POINT{20000, 20000}, POINT{23000, 20000});
    std::vector<esSegBond*> bonds = Bonds();
    ASSERT_EQ(bonds.size(), 6u);
    for (esSegBond* bond : bonds) EXPECT_EQ(bond->GetKindByte() & 0x40, 0);
    EXPECT_NE(agent->GetActiveTool(), 0x8000000) << "no chain after a ring";
}
