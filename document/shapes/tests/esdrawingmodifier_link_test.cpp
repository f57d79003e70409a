// Dragging a connector's end: over a group's link point it glues there (marker 11), over empty
// space it comes loose (marker 2); the drag is one undo step that gives the stored bytes back.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseglinkline.h"
#include "document/segments/essegrect.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esselstate.h"
#include "document/shapes/esshapelink.h"
#include "document/shapes/esshapeline.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
struct ActiveUndo
{
    ActiveUndo() : was(esObject::SetActiveUndo(&open.undo)) {}
    ~ActiveUndo() { esObject::SetActiveUndo(was); }
    Z_NO_COPY(ActiveUndo);
    estest::OpenUndo open;
    esUndo* was;
};

// A page layer with a group and a selected connector whose end is free at (6000, 6000).
struct LinkPage : shapetest::LayerPage
{
    esDocument doc{nullptr};
    esShapeGroup* group;
    esShapeLink* link;
    esSegLinkLine* line;
    LinkPage()
    {
        group = shapetest::RectGroup(RECT{1000, 1000, 3000, 2000});
        layer->AddItem(group, 1);
        link = new esShapeLink();
        line = new esSegLinkLine(zPoint(5000, 5000));
        link->Insert(line, nullptr, 0);
        line->MovePointEx(zPoint(6000, 6000), 1);
        layer->AddItem(link, 1);
        layer->SetSelObj(link, 3);
        if (esSelState* s = layer->State()) s->UpdateSelInfo();
    }
};

// A snap manager at pt; with a group, its link points are offered as a connector's snap does.
struct Pointer
{
    Pointer(POINT at, esShapeGroup* group)
    {
        esSnapManager::SetSnapOption(0);
        manager.PlatformBeginSnap(at, 200, 0x10000000);
        manager.ResetSnapPoint(Gdiplus::PointF((float)at.x, (float)at.y), 0);
        if (group)
        {
            int count = 0;
            std::unique_ptr<POINT[]> pts(group->GetLinkPts(count));
            manager.SnapLinkPoints(group, std::move(pts), count < 0 ? -count : count);
        }
    }
    esSnapManager manager;
};
} // namespace

TEST(DragOfAConnectorEnd, GluesOverALinkPointAndComesLooseOverSpace)
{
    LinkPage page;
    ActiveUndo undo;
    // Records name objects by undo id, which objects store: handed out before the bytes are taken.
    for (esObject* o : {(esObject*)page.layer, (esObject*)page.group, (esObject*)page.link, (esObject*)page.line}) o->GetID(0);
    const std::vector<BYTE> before = estest::StoreBytes(*page.layer);
    esHitTest test;
    test.Initialize(POINT{6000, 6000}, 0, 100, 0);
    test.SetSelInfo(16, page.line, 1);
    esDrawingModifier drag(&page.doc, &test, 0);
    ASSERT_EQ(drag.GetEditType(), 8002);
    ASSERT_EQ(drag.IsMoveLinkObjPoint(), 1);
    ASSERT_NE(drag.OnInitializeProcess(), nullptr);

    const POINT corner = page.group->GetLinkPoint(8);
    Pointer over(POINT{corner.x + 20, corner.y + 10}, page.group);
    int index = -1;
    ASSERT_EQ(over.manager.GetLinkInfo(index), page.group);
    EXPECT_EQ(index, 8);
    EXPECT_EQ(drag.OnMouseMove(&over.manager, 0), 1);
    EXPECT_EQ(page.line->GetLinkGroup(1), page.group);
    EXPECT_EQ(page.line->GetLinkIndex(1), 8);
    EXPECT_EQ(over.manager.GetOutPointType(), 11u);

    Pointer away(POINT{7000, 7000}, nullptr);
    EXPECT_EQ(drag.OnMouseMove(&away.manager, 0), 1);
    EXPECT_EQ(page.line->IsLinked(0), 0);
    EXPECT_EQ(away.manager.GetOutPointType(), 2u);

    // Back over the point and released: one undo step that gives the canvas's bytes back.
    Pointer again(POINT{corner.x, corner.y}, page.group);
    EXPECT_EQ(drag.OnMouseMove(&again.manager, 0), 1);
    EXPECT_EQ(drag.OnEndProcess(0, 0), 1);
    EXPECT_EQ(page.line->GetLinkGroup(1), page.group);
    const std::vector<BYTE> glued = estest::StoreBytes(*page.layer);
    esUnRecoder* set = undo.open.undo.GetCurRec();
    ASSERT_NE(set, nullptr);
    std::vector<esUnBase*> records;
    for (esUnBase* r = set->GetFirst(); r; r = r->m_pNext) records.push_back(r);
    std::vector<std::unique_ptr<esUnBase>> reverses;
    for (esUnBase* r : records) reverses.emplace_back(r->Undo(&undo.open.undo));
    POINT end{0, 0};
    page.line->GetVertex(1, end);
    EXPECT_EQ(end.x, 6000);
    EXPECT_EQ(end.y, 6000);
    EXPECT_EQ(estest::StoreBytes(*page.layer), before);
    EXPECT_EQ(page.line->IsLinked(0), 0);
    EXPECT_EQ(page.group->GetLinkNodes(), nullptr);
    std::vector<std::unique_ptr<esUnBase>> again2;
    for (auto it = reverses.rbegin(); it != reverses.rend(); ++it)
        if (*it) again2.emplace_back((*it)->Undo(&undo.open.undo));
    EXPECT_EQ(estest::StoreBytes(*page.layer), glued);
    EXPECT_EQ(page.group->CountLinks(page.line, 1), 1);
}

TEST(DragOfTheSelection, AConnectorGluedToAMovedGroupFollowsItDuringTheDrag)
{
    LinkPage page;
    page.line->SetLinkInfo(0, page.group, 0, 0);
    page.line->CheckLinkPoint(1, 1);
    page.layer->SetSelObj(page.group, 3);
    if (esSelState* s = page.layer->State()) s->UpdateSelInfo();
    esHitTest test;
    test.Initialize(POINT{2000, 1500}, 0, 100, 0);
    test.SetSelInfo(7, page.group, 0);
    esDrawingModifier drag(&page.doc, &test, 0);
    ASSERT_EQ(drag.GetEditType(), 1106);
    ASSERT_NE(drag.OnInitializeProcess(), nullptr);
    Pointer p(POINT{2400, 1800}, nullptr);
    EXPECT_EQ(drag.OnMouseMove(&p.manager, 0), 1);
    POINT start{0, 0};
    page.line->GetVertex(0, start);
    page.line->TransformPoints(&start, 1);
    EXPECT_EQ(start.x, 1400);
    EXPECT_EQ(start.y, 1300);
}
