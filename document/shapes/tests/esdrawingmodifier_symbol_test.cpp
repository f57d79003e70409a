// Placing a user symbol by dragging: a click drops it at its default size, a right button or a
// symbol that is no group abandons it, a group-move control drags the whole symbol, and events
// that do not move the pointer change nothing.
#include <gtest/gtest.h>
#include <gdiplus.h>

#include <memory>
#include <vector>

#include "base/zgeometry.h"
#include "document/canvas/esshapegroup.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseg.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapecreator.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
const int kLeftDown = 0x201;
const int kMove = 0x200;
const int kLeftUp = 0x202;
const int kRightUp = 0x205;
const int kRange = 10;

// A snap manager whose snapped point is the pointer, with a snap range.
struct Pointer
{
    explicit Pointer(POINT at)
    {
        manager.InitSnap(2, 0);
        manager.Initialize(nullptr, nullptr, zPoint(at), 0, Gdiplus::PointF(0, 0), 0);
        manager.OnBeginSnap(kRange);
        MoveTo(at);
    }
    void MoveTo(POINT at) { manager.ResetSnapPoint(Gdiplus::PointF((float)at.x, (float)at.y), 0); }
    esSnapManager manager;
};

// Shapes that say when they are destroyed.
class WatchedGroup : public esShapeGroup
{
public:
    explicit WatchedGroup(bool* gone) : m_gone(gone) {}
    ~WatchedGroup() override { *m_gone = true; }

private:
    bool* m_gone;
};

class WatchedLine : public esShapeLine
{
public:
    explicit WatchedLine(bool* gone) : m_gone(gone) {}
    ~WatchedLine() override { *m_gone = true; }

private:
    bool* m_gone;
};

// A symbol group of one line, with a group-move creation control at at when asked.
template <class Group = esShapeGroup, class... Args>
Group* Symbol(esSnapManager* controlAt, Args... args)
{
    auto* group = new Group(args...);
    group->SetRectObject();
    group->Append(shapetest::RectLine(RECT{0, 0, 200, 100}));
    if (controlAt)
    {
        auto* control = new esShapeControl(controlAt, ES_CTRL_GROUP_MOVE);
        control->m_dwFlags |= 0x800;
        group->Append(control);
    }
    group->InitGroupInfo(ES_GROUP_SYMBOL, 0, 0);
    group->RecalcLayout();
    return group;
}

std::vector<float> Elements(esShapeGroup* group)
{
    Gdiplus::Matrix m;
    group->GetMatrixEx(m);
    std::vector<float> e(6);
    m.GetElements(e.data());
    return e;
}
} // namespace

TEST(SymbolPlacement, AClickUnderTheSnapRangeDropsTheSymbolAtItsDefaultSize)
{
    // Moves of up to range - 1 each way still count as a click; the range itself is a drag.
    struct Case
    {
        POINT release;
        bool click;
    } cases[] = {{{100, 100}, true}, {{109, 91}, true}, {{110, 100}, false}, {{100, 90}, false}};
    for (const Case& c : cases)
    {
        Pointer p(POINT{100, 100});
        std::unique_ptr<esShapeGroup> symbol(Symbol(nullptr));
        const std::vector<float> before = Elements(symbol.get());
        esDrawingModifier placer(&p.manager, symbol.get());
        EXPECT_EQ(placer.GetStartPoint().x, 100);
        EXPECT_EQ(placer.GetEditType(), 0);
        EXPECT_EQ(symbol->GetSeg()->m_btExtra, 0);

        p.MoveTo(c.release);
        const int result = placer.usymbol_process(&p.manager, 0, kLeftUp);
        if (c.click)
        {
            EXPECT_EQ(result, 2) << c.release.x << "," << c.release.y;
            EXPECT_EQ(placer.GetActiveShape(), symbol.get());
            EXPECT_EQ(symbol->GetSeg()->m_btExtra, 255);
            EXPECT_EQ(placer.GetEditType(), 0);
            EXPECT_EQ(Elements(symbol.get()), before);
            EXPECT_TRUE(placer.IsEmpty());
        }
        else
        {
            // A drag began: the symbol's first segment is the step.
            EXPECT_EQ(symbol->GetSeg()->m_btExtra, 0) << c.release.x << "," << c.release.y;
            EXPECT_EQ(placer.GetEditType(), 976);
            EXPECT_EQ(placer.GetActiveShape(), symbol.get());
        }
    }
}

TEST(SymbolPlacement, ARightButtonUpDestroysTheSymbolAtAnyTime)
{
    for (int stepsFirst : {0, 1})
    {
        bool gone = false;
        Pointer p(POINT{100, 100});
        esShapeGroup* symbol = Symbol<WatchedGroup>(&p.manager, &gone);
        esDrawingModifier placer(&p.manager, symbol);
        if (stepsFirst)
        {
            p.MoveTo(POINT{150, 120});
            placer.usymbol_process(&p.manager, 0, kMove);
            ASSERT_EQ(placer.GetEditType(), 976);
            ASSERT_FALSE(placer.IsEmpty());
        }
        EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kRightUp), 2);
        EXPECT_TRUE(gone) << stepsFirst;
        EXPECT_EQ(placer.GetActiveShape(), nullptr);
        EXPECT_TRUE(placer.IsEmpty());
        // Without a symbol every further event ends the placement.
        EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kMove), 2);
    }
}

TEST(SymbolPlacement, ASymbolThatIsNoGroupIsDestroyedAtItsFirstEvent)
{
    for (int message : {kMove, kLeftDown, kLeftUp})
    {
        bool gone = false;
        Pointer p(POINT{100, 100});
        auto* line = new WatchedLine(&gone);
        const RECT r{0, 0, 50, 50};
        line->Insert(new esSegRect(&r), nullptr, 0);
        esDrawingModifier placer(&p.manager, line);
        EXPECT_EQ(placer.usymbol_process(&p.manager, 0, message), 2);
        EXPECT_TRUE(gone) << message;
        EXPECT_EQ(placer.GetActiveShape(), nullptr);
    }
}

TEST(SymbolPlacement, AGroupMoveControlDragsTheWholeSymbolAndTheReleaseEndsIt)
{
    Pointer p(POINT{100, 100});
    std::unique_ptr<esShapeGroup> symbol(Symbol(&p.manager));
    ASSERT_NE(symbol->GetCreateCtrlObj(0, 1), nullptr);
    esDrawingModifier placer(&p.manager, symbol.get());

    p.MoveTo(POINT{150, 130});
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kMove), 0);
    EXPECT_EQ(placer.GetEditType(), 976);
    std::vector<float> e = Elements(symbol.get());
    EXPECT_FLOAT_EQ(e[4], 50.0f);
    EXPECT_FLOAT_EQ(e[5], 30.0f);

    // The offset is from the start, not accumulated.
    p.MoveTo(POINT{160, 90});
    placer.usymbol_process(&p.manager, 0, kMove);
    e = Elements(symbol.get());
    EXPECT_FLOAT_EQ(e[4], 60.0f);
    EXPECT_FLOAT_EQ(e[5], -10.0f);

    // The same point again changes nothing.
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kMove), 0);
    EXPECT_EQ(Elements(symbol.get()), e);

    // No further creation control: the release ends the placement with the symbol kept there.
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kLeftUp), 2);
    EXPECT_EQ(placer.GetActiveShape(), symbol.get());
    EXPECT_TRUE(placer.IsEmpty());
    EXPECT_EQ(Elements(symbol.get()), e);
    EXPECT_EQ(symbol->GetSeg()->m_btExtra, 0);
}

TEST(SymbolPlacement, TheCreatorPlacesASymbolAsKindB002)
{
    Pointer p(POINT{40, 60});
    std::unique_ptr<esShapeGroup> symbol(Symbol(nullptr));
    esShapeCreator creator;
    creator.SetUserSymbol(&p.manager, symbol.get());
    EXPECT_EQ(creator.GetCreateType(), 0xB002);
    EXPECT_TRUE(creator.IsAvailability());
    ASSERT_NE(creator.GetSymbolPlacer(), nullptr);
    EXPECT_EQ(creator.GetSymbolPlacer()->GetActiveShape(), symbol.get());
    EXPECT_EQ(creator.GetSymbolPlacer()->GetStartPoint().y, 60);
    creator.ClearCreateInfo();
    EXPECT_FALSE(creator.IsAvailability());
    EXPECT_EQ(creator.GetCreateType(), 0);
}

TEST(SymbolPlacement, APointControlFollowsThePointerOneStepAfterTheOther)
{
    // Two free-point creation controls: the first drag places the first, the release and the
    // next drag the second, the last release ends the placement.
    Pointer p(POINT{100, 100});
    std::unique_ptr<esShapeGroup> symbol(new esShapeGroup());
    symbol->SetRectObject();
    symbol->Append(shapetest::RectLine(RECT{0, 0, 200, 100}));
    esSeg* ctrls[2] = {};
    for (esSeg*& ctrl : ctrls)
    {
        auto* control = new esShapeControl(&p.manager, ES_CTRL_XY_ANY);
        control->m_dwFlags |= 0x800;
        symbol->Append(control);
        ctrl = control->GetSeg();
    }
    symbol->InitGroupInfo(ES_GROUP_SYMBOL, 0, 0);
    symbol->RecalcLayout();
    esDrawingModifier placer(&p.manager, symbol.get());

    p.MoveTo(POINT{150, 130});
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kMove), 1);
    EXPECT_EQ(ctrls[0]->GetAcmePoint(0).x, 150);
    EXPECT_EQ(ctrls[0]->GetAcmePoint(0).y, 130);
    EXPECT_EQ(ctrls[1]->GetAcmePoint(0).x, 100);
    EXPECT_EQ(p.manager.GetSnapPoint(0).x, 150);
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kMove), 0);

    // The release takes the next control; the pointer has not moved, so nothing to redraw.
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kLeftUp), 0);
    p.MoveTo(POINT{300, 40});
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kMove), 1);
    EXPECT_EQ(ctrls[1]->GetAcmePoint(0).x, 300);
    EXPECT_EQ(ctrls[1]->GetAcmePoint(0).y, 40);
    EXPECT_EQ(ctrls[0]->GetAcmePoint(0).x, 150);

    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kLeftUp), 2);
    EXPECT_EQ(placer.GetActiveShape(), symbol.get());
    EXPECT_EQ(ctrls[1]->GetAcmePoint(0).x, 300);
}

TEST(SymbolPlacement, ASymbolWithoutControlsDragsItsFirstSegmentsPointOne)
{
    Pointer p(POINT{100, 100});
    std::unique_ptr<esShapeGroup> symbol(Symbol(nullptr));
    esDrawingModifier placer(&p.manager, symbol.get());
    p.MoveTo(POINT{100, 100});
    // A press where the placement started: the step begins, but the pointer has not moved.
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kLeftDown), 0);
    EXPECT_EQ(placer.GetEditType(), 976);
    EXPECT_FALSE(placer.IsEmpty());
    // Its step is the symbol's only one: the release ends the placement.
    p.MoveTo(POINT{180, 150});
    EXPECT_EQ(placer.usymbol_process(&p.manager, 0, kLeftUp), 2);
    EXPECT_EQ(placer.GetActiveShape(), symbol.get());
    EXPECT_EQ(symbol->GetSeg()->m_btExtra, 0);
}
