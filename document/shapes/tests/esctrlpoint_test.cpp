// The plain controller: what a drag of its handle moves, binding and its undo, the stored forms
// of its bindings and how they find their targets after a load, a copy or a paste.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/shapes/esptrexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esline_fixture.h"
#include "ctrltest_fixture.h"

using ctrltest::Vertex;
using ctrltest::XY;

namespace
{
// An owner that is a shape group by its code.
class GroupBox : public esShapeBox
{
public:
    GroupBox() { m_wType = ES_TYPE_SHAPE_GROUP; }
};

esCtrlPoint* CtrlOf(esShapeControl* s)
{
    return s->GetCtrl();
}

// Two polylines and a square, and a plain controller at (500, 500) binding vertex 1 of the
// first, vertex 0 of the second and the square as a whole.
struct Construction
{
    explicit Construction(esShapeBox& box)
    {
        a = ctrltest::Polyline({{0, 0}, {100, 0}});
        b = ctrltest::Polyline({{0, 50}, {100, 50}});
        square = ctrltest::Polyline({{200, 200}, {300, 200}, {300, 300}, {200, 300}});
        control = ctrltest::Control(0x7101, {500, 500});
        for (esShapeBase* s : {(esShapeBase*)a, (esShapeBase*)b, (esShapeBase*)square, (esShapeBase*)control}) box.AddItem(s);
        ctrl = CtrlOf(control);
        ctrl->AddCtrlPoint(a->GetSeg(), 1, 0x1000);
        ctrl->AddCtrlPoint(b->GetSeg(), 0, 0x1000);
        ctrl->AddCtrlPoint(square, -1, 0x1000);
    }
    esShapeLine* a;
    esShapeLine* b;
    esShapeLine* square;
    esShapeControl* control;
    esCtrlPoint* ctrl;
};
} // namespace

// Bound vertices land on the handle; a bound shape moves by the handle's displacement.
TEST(CtrlPointDrag, BoundVerticesLandOnTheHandleAndAShapeMovesByItsDisplacement)
{
    esShapeBox box;
    Construction c(box);
    const POINT before = ctrltest::Centre(c.square);
    ctrltest::Drag(c.ctrl, {700, 600});
    EXPECT_EQ(XY(ctrltest::Handle(c.ctrl)), XY(700, 600));
    EXPECT_EQ(XY(Vertex(c.a->GetSeg(), 1)), XY(700, 600));
    EXPECT_EQ(XY(Vertex(c.a->GetSeg(), 0)), XY(0, 0));
    EXPECT_EQ(XY(Vertex(c.b->GetSeg(), 0)), XY(700, 600));
    EXPECT_EQ(XY(ctrltest::Centre(c.square)), XY(before.x + 200, before.y + 100));
}

// Ctrl (flag 8) repositions the handle alone, except inside a shape group.
TEST(CtrlPointDrag, FlagEightMovesTheHandleAloneOutsideAGroup)
{
    for (bool grouped : {false, true})
    {
        std::unique_ptr<esShapeBox> box(grouped ? new GroupBox() : new esShapeBox());
        Construction c(*box);
        ctrltest::Drag(c.ctrl, {700, 600}, 8);
        EXPECT_EQ(XY(ctrltest::Handle(c.ctrl)), XY(700, 600));
        EXPECT_EQ(XY(Vertex(c.a->GetSeg(), 1)), grouped ? XY(700, 600) : XY(100, 0)) << grouped;
    }
}

// Two controllers that bind each other's handle stop after moving each once.
TEST(CtrlPointDrag, ControllersBoundInACycleMoveEachHandleOnce)
{
    esShapeBox box;
    esShapeControl* p = ctrltest::Control(0x7101, {0, 0});
    esShapeControl* q = ctrltest::Control(0x7101, {50, 50});
    box.AddItem(p);
    box.AddItem(q);
    CtrlOf(p)->AddCtrlPoint(q->GetSeg(), 0, 0x1000);
    CtrlOf(q)->AddCtrlPoint(p->GetSeg(), 0, 0x1000);
    esGraphWorker worker;
    CtrlOf(p)->OnPreMovePoint(&worker, 0);
    esObjCheck check;
    CtrlOf(p)->MovePoint(zPoint(300, 200), 0, 0, &check);
    EXPECT_EQ(XY(ctrltest::Handle(CtrlOf(p))), XY(300, 200));
    EXPECT_EQ(XY(ctrltest::Handle(CtrlOf(q))), XY(300, 200));
    // The cascade's pairs are spent: the same pointer move moves nothing again.
    EXPECT_EQ(check.TryAdd(p->GetSeg(), 0), 0);
    EXPECT_EQ(check.TryAdd(q->GetSeg(), 0), 0);
}

// A pair is bound once; a new role is one record that undo takes back; a target that cannot be
// driven at the index is not bound.
TEST(CtrlPointBind, APairIsBoundOnceAndARoleChangeIsUndone)
{
    linetest::OpenHistory h;
    esShapeBox box;
    esShapeLine* line = ctrltest::Polyline({{0, 0}, {100, 0}});
    esShapeControl* control = ctrltest::Control(0x7105, {500, 500});
    box.AddItem(line);
    box.AddItem(control);
    esCtrlPoint* ctrl = CtrlOf(control);
    ctrl->AddCtrlPoint(line->GetSeg(), 1, 0x1000);
    ctrl->AddCtrlPoint(line->GetSeg(), 1, 0x1000);
    ctrl->AddCtrlPoint(line->GetSeg(), 5, 0x1000);
    ctrl->AddCtrlPoint(line, 0, 0x1000);
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 1);
    EXPECT_EQ(ctrl->GetOldCtrlType(line->GetSeg(), 1), 0x1000);
    EXPECT_EQ(ctrl->GetOldCtrlType(line->GetSeg(), 0), 0);
    h.undo.EndUndoSet(0, nullptr);
    h.undo.BeginUndoSet(1);
    ctrl->AddCtrlPoint(line->GetSeg(), 1, 0x0028);
    EXPECT_EQ(h.Count(), 1);
    EXPECT_EQ(ctrl->GetOldCtrlType(line->GetSeg(), 1), 0x0028);
    h.UndoLast();
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 1);
    EXPECT_EQ(ctrl->GetOldCtrlType(line->GetSeg(), 1), 0x1000);
    // Undoing the binding itself takes the item away; redo brings it back.
    h.UndoLast();
    EXPECT_EQ(ctrl->GetCtrlList()->GetCount(), 0);
    h.RedoLast();
    ASSERT_EQ(ctrl->GetCtrlList()->GetCount(), 1);
    EXPECT_EQ(ctrl->GetCtrlList()->GetHead()->m_pTarget, line->GetSeg());
}

TEST(CtrlPoint, OnlyTheTrackRotateAndGuidedCodesTakeEqualTime)
{
    for (WORD code : {0x7001, 0x7002, 0x7101, 0x7102, 0x7103, 0x7104, 0x7105, 0x7106, 0x7107, 0x7108, 0x7109, 0x710A, 0x710B, 0x710C, 0x710D})
    {
        std::unique_ptr<esCtrlPoint> ctrl(esCtrlPoint::Create(code, zPoint(0, 0)));
        const bool takes = (code >= 0x7102 && code <= 0x7104) || (code >= 0x7108 && code <= 0x710C);
        EXPECT_EQ(ctrl->IsCanUSeEqTime(), takes ? 1 : 0) << std::hex << code;
    }
    std::unique_ptr<esCtrlPoint> link(esCtrlPoint::Create(0x7001, zPoint(0, 0)));
    EXPECT_EQ(link->GetCtlCount(), 0);
}

// The group's handle writes no bindings into a file (a sheet given) but keeps them in an undo
// snapshot; the plain controller writes them in both.
TEST(CtrlPointStore, TheGroupMoveKeepsBindingsOnlyInUndoSnapshots)
{
    esStyleSheet sheet(nullptr);
    for (WORD code : {0x7002, 0x7101})
    {
        // A fresh target: undo identifiers belong to one history.
        std::unique_ptr<esShapeLine> line(ctrltest::Polyline({{0, 0}, {100, 0}}));
        line->m_wObjIndex = 0;
        line->GetSeg()->m_wExtra = 1;
        std::unique_ptr<esCtrlPoint> ctrl(esCtrlPoint::Create(code, zPoint(5, 5)));
        ctrl->AddCtrlPoint(line->GetSeg(), 1, 0x1000);
        std::unique_ptr<esSeg> fromFile(esSeg::Create(code));
        ASSERT_TRUE(ctrltest::Load(*fromFile, ctrltest::Bytes(*ctrl, 2, &sheet), 2, code, &sheet));
        EXPECT_EQ(static_cast<esCtrlPoint*>(fromFile.get())->GetCtrlList()->GetCount(), code == 0x7002 ? 0 : 1) << std::hex << code;

        linetest::OpenHistory h;
        int size = 0;
        BYTE* snapshot = ctrl->GetObjData(size);
        std::unique_ptr<esSeg> back(esSeg::Create(code));
        back->SetObjData(snapshot, size, code);
        free(snapshot);
        esCtrlList* list = static_cast<esCtrlPoint*>(back.get())->GetCtrlList();
        ASSERT_EQ(list->GetCount(), 1) << std::hex << code;
        EXPECT_EQ(list->GetHead()->m_pTarget, line->GetSeg());
    }
}

// Stored in a shape box and read back, a controller finds the new targets by number; a copy
// numbered the same way finds the copies.
TEST(CtrlPointStore, SavedLoadedAndCopiedControllersFindTheirTargets)
{
    esShapeBox box;
    Construction c(box);
    esShapeBox loaded;
    ASSERT_TRUE(ctrltest::Load(loaded, ctrltest::Bytes(box, 0), 0));
    ASSERT_EQ(loaded.GetChildCount(), 4);
    esShapeBase* a = loaded.GetFirstChild();
    esShapeBase* b = a->GetNext();
    esShapeBase* square = b->GetNext();
    esCtrlPoint* ctrl = static_cast<esShapeControl*>(square->GetNext())->GetCtrl();
    ASSERT_NE(ctrl, nullptr);
    const esCtrlList* list = ctrl->GetCtrlList();
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetHead()->m_pTarget, a->GetSeg());
    EXPECT_EQ(list->GetHead()->m_nIndex, 1);
    EXPECT_EQ(list->GetHead()->GetNext()->m_pTarget, b->GetSeg());
    EXPECT_EQ(list->GetTail()->m_pTarget, square);
    EXPECT_EQ(list->GetTail()->m_nIndex, -1);

    // A copy the way a canvas copies: the source numbered, the copies collected in order.
    esPtrExchanger::SetObjNumber(box.GetFirstChild());
    esShapeBox copies;
    esPtrExchanger ex;
    for (esShapeBase* s = box.GetFirstChild(); s; s = s->GetNext())
    {
        auto* copy = static_cast<esShapeBase*>(copies.CreateObject(s->type()));
        copies.AddItem(copy);
        copy->CopyFrom(s, nullptr);
        ex.Add(copy);
    }
    ex.SwapIndexToPtr(nullptr, nullptr);
    esCtrlPoint* copied = static_cast<esShapeControl*>(copies.GetFirstChild()->GetNext()->GetNext()->GetNext())->GetCtrl();
    ASSERT_EQ(copied->GetCtrlList()->GetCount(), 3);
    EXPECT_EQ(copied->GetCtrlList()->GetHead()->m_pTarget, copies.GetFirstChild()->GetSeg());
    EXPECT_EQ(copied->GetCtrlList()->GetTail()->m_pTarget, copies.GetFirstChild()->GetNext()->GetNext());
    // The source keeps its own targets.
    EXPECT_EQ(c.ctrl->GetCtrlList()->GetHead()->m_pTarget, c.a->GetSeg());
}

// A paste resolves its links with the open history, so undoing the paste removes them.
TEST(CtrlPointStore, APasteUndoneRemovesItsLinks)
{
    linetest::OpenHistory h;
    esShapeBox box;
    esShapeLine* line = ctrltest::Polyline({{0, 0}, {100, 0}});
    esShapeControl* control = ctrltest::Control(0x7101, {500, 500});
    box.AddItem(line);
    box.AddItem(control);
    auto* pasted = new esCtrlItem(nullptr, 1, 0x1000);
    pasted->m_wExIndex = 1;
    CtrlOf(control)->GetCtrlList()->AddNewItem(pasted);
    esPtrExchanger ex;
    ex.Add(line);
    ex.Add(control);
    ex.SwapIndexToPtr(nullptr, &h.undo);
    const esCtrlList* list = CtrlOf(control)->GetCtrlList();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetHead()->m_pTarget, line->GetSeg());
    h.UndoLast();
    EXPECT_EQ(list->GetCount(), 0);
    h.RedoLast();
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetHead()->m_pTarget, line->GetSeg());
}

// The canvas's housekeeping: a shape or segment that goes takes its bindings along (undoably),
// a split re-points them, and the links of a deleted controller come back with undo.
TEST(CtrlPointBind, HousekeepingRemovesAndRepointsBindingsUndoably)
{
    linetest::OpenHistory h;
    esShapeBox box;
    Construction c(box);
    esShapeLine* spare = ctrltest::Polyline({{0, 0}, {10, 0}, {20, 0}});
    box.AddItem(spare);
    h.undo.EndUndoSet(0, nullptr);
    h.undo.BeginUndoSet(1);
    c.ctrl->RemoveCtrlPointWith(c.square);
    EXPECT_EQ(c.ctrl->GetCtrlList()->GetCount(), 2);
    c.ctrl->RemoveCtrlPointWith(c.b->GetSeg());
    EXPECT_EQ(c.ctrl->GetCtrlList()->GetCount(), 1);
    c.ctrl->OffsetCtrolPoint(c.a->GetSeg(), spare->GetSeg(), 1);
    EXPECT_EQ(c.ctrl->GetCtrlList()->GetHead()->m_pTarget, spare->GetSeg());
    EXPECT_EQ(c.ctrl->GetCtrlList()->GetHead()->m_nIndex, 2);
    h.undo.EndUndoSet(0, nullptr);
    h.undo.BeginUndoSet(1);
    c.ctrl->SetLinkUndo(ES_UNDO_CTRL_LINKS_IN);
    EXPECT_EQ(c.ctrl->GetCtrlList()->GetCount(), 0);
    h.UndoLast();
    ASSERT_EQ(c.ctrl->GetCtrlList()->GetCount(), 1);
    EXPECT_EQ(c.ctrl->GetCtrlList()->GetHead()->m_pTarget, spare->GetSeg());
    // The earlier set: the re-pointing and both removals undone.
    h.UndoLast();
    const esCtrlList* list = c.ctrl->GetCtrlList();
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetHead()->m_pTarget, c.a->GetSeg());
    EXPECT_EQ(list->GetHead()->m_nIndex, 1);
}

// Removing by selection: mode 1 when either side is selected, 2 when exactly one is.
TEST(CtrlPointBind, RemoveCtrlPointsFollowsTheSelection)
{
    const struct
    {
        UINT mode;
        int holder;
        int driven;
        int kept;
    } table[] = {
        {1, 0, 0, 1}, {1, 1, 0, 0}, {1, 0, 1, 0}, {2, 1, 1, 1}, {2, 1, 0, 0}, {3, 0, 1, 1}, {7, 0, 0, 0},
    };
    for (const auto& row : table)
    {
        esShapeBox box;
        esShapeLine* line = ctrltest::Polyline({{0, 0}, {100, 0}});
        esShapeControl* control = ctrltest::Control(0x7101, {500, 500});
        box.AddItem(line);
        box.AddItem(control);
        CtrlOf(control)->AddCtrlPoint(line->GetSeg(), 0, 0x1000);
        control->m_nObjKey = row.holder;
        line->m_nObjKey = row.driven;
        CtrlOf(control)->RemoveCtrlPoints(row.mode);
        EXPECT_EQ(CtrlOf(control)->GetCtrlList()->GetCount(), row.kept) << row.mode << row.holder << row.driven;
    }
}
