// The canvas's housekeeping of controller bindings: deleting a bound shape takes its bindings
// along, and undo gives the shape and its binding back.
#include <gtest/gtest.h>

#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvasstore_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeline.h"

namespace
{
// A canvas of two polylines and a plain controller binding the first as a shape and vertex 1 of
// the second.
struct Bound
{
    esCanvas canvas;
    esShapeLine* a;
    esShapeLine* b;
    esShapeControl* control;
    Bound()
    {
        const POINT pa[] = {{0, 0}, {400, 0}, {400, 400}}, pb[] = {{1000, 0}, {1400, 400}};
        a = new esShapeLine();
        a->Insert(new esSegGon(pa, 3, nullptr), nullptr, 0);
        b = new esShapeLine();
        b->Insert(new esSegGon(pb, 2, nullptr), nullptr, 0);
        esSnapManager snap;
        snap.PlatformBeginSnap({2000, 2000}, 10, 0);
        control = new esShapeControl(&snap, 0x7101);
        canvas.AddItem(a, 1);
        canvas.AddItem(b, 1);
        canvas.AddItem(control, 1);
        for (esObject* o : {(esObject*)a, (esObject*)b, (esObject*)a->GetSeg(), (esObject*)b->GetSeg(), (esObject*)control,
                            (esObject*)control->GetSeg(), (esObject*)&canvas})
            o->GetID(0);
        control->GetCtrl()->GetCtrlList()->GetID(0);
    }
    int Count() { return control->GetCtrl()->GetCtrlList()->GetCount(); }
};
} // namespace

TEST(CanvasControlLinks, DeletingABoundShapeDropsItsBindingAndUndoGivesItBack)
{
    CanvasUndo u;
    Bound c;
    c.control->GetCtrl()->AddCtrlPoint(c.a, -1, 0x1000);
    c.control->GetCtrl()->AddCtrlPoint(c.b->GetSeg(), 1, 0x1000);
    u.open.undo.EndUndoSet(0, nullptr);
    u.open.undo.BeginUndoSet(1);
    const std::vector<BYTE> start = Stored(c.canvas);
    c.canvas.SetSelObj(c.a, 3);
    c.a->m_nObjKey = 1;
    c.canvas.DeleteSel();
    ASSERT_EQ(c.Count(), 1) << "the deleted shape's binding stayed";
    EXPECT_EQ(c.control->GetCtrl()->GetCtrlList()->GetHead()->m_pTarget, c.b->GetSeg());
    const std::vector<BYTE> deleted = Stored(c.canvas);
    const Replay r = UndoRedo(u.open.undo, c.canvas);
    EXPECT_EQ(r.undone, start);
    EXPECT_EQ(r.redone, deleted);
}
