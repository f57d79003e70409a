// Containers making their children by code, control shapes with their controllers, paths
// appended to and taken out of a container, and the exchange numbers of stored shapes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zstring.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/segments/essegrect.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esctrldot.h"
#include "document/shapes/esctrlrotate.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapelink.h"
#include "document/shapes/esshapeole.h"
#include "document/shapes/esshapepath.h"
#include "document/shapes/esvertexlist.h"
#include "document/testing/shapeprobe.h"

namespace
{
std::string Narrow(const WCHAR* s)
{
    std::string out;
    for (; s && *s; s++) out += (char)*s;
    return out;
}

// A path of one list holding one polyline through pts.
esShapePath* PathThrough(std::vector<POINT> pts)
{
    auto* path = new esShapePath();
    path->AddSegObject(new esSegGon(pts.data(), (int)pts.size(), nullptr), 1);
    return path;
}
} // namespace

// Each stored shape code makes its own class; the table is what makes documents readable, so a
// code answered by the wrong class would misread every record after it.
TEST(ShapeFactory, EachShapeCodeMakesItsClassAndAnUnknownCodeIsDamage)
{
    const struct
    {
        WORD code;
        const WCHAR* id;
    } table[] = {
        {0x3109, esShapeLine::ID()},   {0x320B, esShapeCap::ID()},    {0x330F, esShapePath::ID()},
        {0x3700, esShapeOle::ID()},    {0x3908, esShapeHolder::ID()}, {0x3A03, esShapeLink::ID()},
        {0x3A08, esShapeControl::ID()},
    };
    esShapeBox box;
    for (const auto& row : table)
    {
        std::unique_ptr<esObject> made(box.CreateObject(row.code));
        ASSERT_NE(made, nullptr) << std::hex << row.code;
        EXPECT_TRUE(made->isOf(row.id)) << std::hex << row.code << " made " << Narrow(made->className());
        EXPECT_EQ(made->type(), row.code);
    }
    EXPECT_THROW(box.CreateObject(0x3A09), int);
    EXPECT_THROW(box.CreateObject(0), int);
    EXPECT_EQ(box.GetChildCount(), 0);
}

// The control shape makes the controller the code names at the pointer's snap point, with
// every vertex there, and owns it.
TEST(ShapeControl, EachControlCodeMakesItsControllerAtTheSnapPoint)
{
    const struct
    {
        WORD code;
        const WCHAR* id;
        int vertices;
        int handles;
    } table[] = {
        {0x7001, esSegLinkPoint::ID(), 1, 0}, {0x7002, esCtrlGroupMove::ID(), 1, 1}, {0x7101, esCtrlPoint::ID(), 1, 1},
        {0x7102, esCtrlLineMove::ID(), 3, 1}, {0x7103, esCtrlLineMove::ID(), 3, 1}, {0x7104, esCtrlLineMove::ID(), 3, 1},
        {0x7105, esCtrlXYAny::ID(), 1, 1},    {0x7106, esCtrlXYMove::ID(), 1, 1},   {0x7107, esCtrlScale::ID(), 2, 1},
        {0x7108, esCtrlRotate::ID(), 1, 1},   {0x7109, esCtrlScRot::ID(), 2, 1},    {0x710A, esCtrlDot::ID(), 3, 1},
        {0x710B, esCtrlGon::ID(), 3, 1},      {0x710C, esCtrlBezier::ID(), 3, 1},   {0x710D, esCtrlAnyRot::ID(), 2, 2},
    };
    esSnapManager snap;
    snap.PlatformBeginSnap({1200, -300}, 10, 0);
    for (const auto& row : table)
    {
        esShapeControl shape(&snap, row.code);
        EXPECT_EQ(shape.type(), 0x3A08);
        EXPECT_EQ(shape.m_dwFlags, 0u);
        esCtrlPoint* ctrl = shape.GetCtrl();
        ASSERT_NE(ctrl, nullptr) << std::hex << row.code;
        EXPECT_TRUE(ctrl->isOf(row.id)) << std::hex << row.code << " made a kind of " << Narrow(ctrl->className());
        EXPECT_TRUE(ctrl->isKindOf(esCtrlPoint::ID()));
        EXPECT_EQ(ctrl->type(), row.code);
        EXPECT_EQ(ctrl->GetParent(), &shape);
        EXPECT_EQ(ctrl->GetCtlCount(), row.handles) << std::hex << row.code;
        ASSERT_EQ(ctrl->GetVertexCount(), row.vertices) << std::hex << row.code;
        for (int i = 0; i < row.vertices; i++)
        {
            const POINT p = ctrl->GetCtrlPoint(i);
            EXPECT_EQ(p.x, 1200);
            EXPECT_EQ(p.y, -300);
        }
    }
}

// The vertex editor asking for all handles about the control gets the controller's handles
// alone, tagged; any other request gets the shape's own handles.
TEST(ShapeControl, TheControllersHandlesGoToTheEditorOnlyWhenItAsksAboutThisShape)
{
    esSnapManager snap;
    snap.PlatformBeginSnap({50, 60}, 10, 0);
    esShapeControl shape(&snap, 0x710D);
    {
        esVertexList list(ES_VERTEX_ALL_HANDLES);
        shape.GetCtrInfo(&list, 0, &shape, -1);
        ASSERT_EQ(list.GetGroupCount(), 1);
        const esVertexInfo* info = list.GetHead();
        ASSERT_EQ(info->GetCount(), 2);
        EXPECT_EQ(info->GetId(0), 0x34320000u);
        EXPECT_EQ(info->GetId(1), 0x34320001u);
        EXPECT_EQ(info->GetPoints()[1].x, 50);
        EXPECT_EQ(info->GetOwner(), shape.GetCtrl());
    }
    {
        // About another shape: the segment's handles plus the shape's centre handle.
        esVertexList list(ES_VERTEX_ALL_HANDLES);
        shape.GetCtrInfo(&list, 0, nullptr, -1);
        EXPECT_EQ(list.GetGroupCount(), 2);
    }
    esShapeControl group(&snap, 0x7002);
    esVertexList list(ES_VERTEX_ALL_HANDLES);
    group.GetCtrInfo(&list, 0, &group, -1);
    ASSERT_NE(list.GetHead(), nullptr);
    EXPECT_EQ(list.GetHead()->GetId(0), 0x14210000u);
}

TEST(ShapeContainerPaths, AppendingMakesOrTakesAPathAndTakingOutOnlyTakesPaths)
{
    esShapeBox box;
    EXPECT_EQ(box.get_path(0), nullptr) << "an empty container gives nothing";

    std::vector<std::string> log;
    auto* group = new shapeprobe::Probe(&log, "group", {0, 0, 10, 10}, ES_TYPE_SHAPE_GROUP);
    box.AddItem(group);

    esSegList* fresh = box.add_path(nullptr, 0);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->GetFirst(), nullptr) << "the new list is empty for the caller to fill";
    esShapeBase* last = box.GetLastChild();
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(last->isOf(esShapePath::ID()));
    EXPECT_EQ(static_cast<esShapePath*>(last)->GetFirstList(), fresh);
    EXPECT_EQ(last->GetParent(), &box);
    EXPECT_EQ(last->GetPrev(), group);

    // Appending an existing path reverses its first list when asked.
    esShapePath* given = PathThrough({{0, 0}, {100, 0}, {100, 100}});
    esSegList* list = box.add_path(given, 1);
    EXPECT_EQ(list, given->GetFirstList());
    EXPECT_EQ(box.GetLastChild(), given);
    POINT first{0, 0};
    list->GetFirst()->GetVertex(0, first);
    EXPECT_EQ(first.x, 100);
    EXPECT_EQ(first.y, 100);

    // The last child is a path: it comes out and is the caller's.
    std::unique_ptr<esShapePath> taken(box.get_path(1));
    EXPECT_EQ(taken.get(), given);
    EXPECT_EQ(taken->GetParent(), nullptr);
    EXPECT_EQ(box.GetChildCount(), 2);
    // The first child is not a path: nothing changes.
    EXPECT_EQ(box.get_path(0), nullptr);
    EXPECT_EQ(box.GetChildCount(), 2);
    EXPECT_EQ(box.GetFirstChild(), group);

    // With a group last, taking the last path gives nothing and changes nothing.
    box.RemoveAllItems();
    box.add_path(nullptr, 0);
    box.AddItem(new shapeprobe::Probe(&log, "group", {0, 0, 10, 10}, ES_TYPE_SHAPE_GROUP));
    EXPECT_EQ(box.get_path(1), nullptr);
    EXPECT_EQ(box.GetChildCount(), 2);
    std::unique_ptr<esShapePath> front(box.get_path(0));
    EXPECT_NE(front, nullptr);
    EXPECT_EQ(box.GetChildCount(), 1);
}

// A line shape (one segment), a path of three segments and a control shape number 0-1, 2-5 and
// 6-7; the table the exchanger builds finds each object by its number.
TEST(ShapeExchange, ShapesAndTheirSegmentsAreNumberedInOrderAndFoundByNumber)
{
    esShapeBox box;
    const RECT r{0, 0, 100, 100};
    auto* line = new esShapeLine();
    line->Insert(new esSegRect(&r), nullptr, 0);
    box.AddItem(line);
    auto* path = new esShapePath();
    const POINT a[] = {{0, 0}, {10, 0}}, b[] = {{10, 0}, {10, 10}}, c[] = {{10, 10}, {0, 10}};
    for (const POINT* pts : {a, b, c}) path->AddSegObject(new esSegGon(pts, 2, nullptr), 1);
    box.AddItem(path);
    esSnapManager snap;
    snap.PlatformBeginSnap({5, 5}, 10, 0);
    auto* control = new esShapeControl(&snap, 0x7101);
    box.AddItem(control);

    EXPECT_EQ(esPtrExchanger::SetObjNumber(box.GetFirstChild()), 3u);
    EXPECT_EQ(line->m_wObjIndex, 0);
    EXPECT_EQ(line->GetSeg()->m_wExtra, 1);
    EXPECT_EQ(path->m_wObjIndex, 2);
    std::vector<WORD> numbers;
    path->EnumSegments([&](esSeg* seg, int&) { numbers.push_back(seg->m_wExtra); });
    EXPECT_EQ(numbers, (std::vector<WORD>{3, 4, 5}));
    EXPECT_EQ(control->m_wObjIndex, 6);
    EXPECT_EQ(control->GetSeg()->m_wExtra, 7);

    esPtrExchanger ex;
    for (esShapeBase* s = box.GetFirstChild(); s; s = s->GetNext()) ex.Add(s);
    ex.SwapIndexToPtr(nullptr, nullptr);
    EXPECT_EQ(ex.GetObj(0), line);
    EXPECT_EQ(ex.GetObj(1), line->GetSeg());
    EXPECT_EQ(ex.GetObj(2), path);
    EXPECT_EQ(ex.GetObj(6), control);
    EXPECT_EQ(ex.GetObj(7), control->GetSeg());
    EXPECT_EQ(ex.GetObj(8), nullptr);

    // Nothing points without a control or connector: no table.
    esPtrExchanger plain;
    plain.Add(line);
    plain.SwapIndexToPtr(nullptr, nullptr);
    EXPECT_EQ(plain.GetObj(0), nullptr);

    // A dropped shape keeps its own place and its segment's.
    esPtrExchanger dropped;
    dropped.Add(nullptr);
    dropped.Add(control);
    dropped.SwapIndexToPtr(nullptr, nullptr);
    EXPECT_EQ(dropped.GetObj(1), nullptr);
    EXPECT_EQ(dropped.GetObj(2), control);

    // Numbering the selection only: the others carry no number.
    path->m_nObjKey = 1;
    EXPECT_EQ(esPtrExchanger::SetObjNumber(box.GetFirstChild(), nullptr, 1), 1u);
    EXPECT_EQ(line->m_wObjIndex, 0xFFFF);
    EXPECT_EQ(line->GetSeg()->m_wExtra, 0xFFFF);
    EXPECT_EQ(path->m_wObjIndex, 0);
    EXPECT_EQ(control->m_wObjIndex, 0xFFFF);
}
