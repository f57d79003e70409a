// A group's drawing beyond its hit tests: a repeat group draws its members in every cell (a
// border repeat leaves its hollow empty), draws through a caller's function with its transform,
// and loads into the show's scene (presentation marks, the cells of a repeat). And the canvas's
// own scene part: a performing role plays a copy, a hosted canvas's background comes first.
#include <gtest/gtest.h>

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/animation/esrole.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/core/espagerender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/essegrect.h"
#include "document/style/esstylesheet.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/esintext.h"
#include "document/testing/shapeprobe.h"
#include "document/canvas/tests/grouprepeat_fixture.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"

namespace
{
const DWORD kWhite = 0xFFFFFFFF;

esShapeLine* Square(RECT r, int pen = 100)
{
    auto* line = new esShapeLine();
    line->GetPenInfo()->m_crColor = 0xFF000000;
    line->GetPenInfo()->m_nWidth = pen;
    line->Insert(new esSegRect(&r), nullptr, 0);
    return line;
}

// A 3 x 3 grid of one 1000 x 1000 square with gaps of 500 (pitch 1500), of that repeat kind.
std::unique_ptr<esShapeGroup> Grid(DWORD kind)
{
    auto group = std::make_unique<esShapeGroup>();
    group->SetRectObject();
    group->Append(Square(RECT{0, 0, 1000, 1000}));
    group->RecalcLayout();
    MakeRepeat(*group, kind, 500, 500, 3, 3);
    group->RecalcLayout();
    return group;
}

// A member that records the matrix it is asked to draw through.
class Recorder : public esShapeBase
{
public:
    explicit Recorder(std::vector<std::vector<float>>* seen) : m_seen(seen)
    {
        m_wType = ES_TYPE_SHAPE_LINE;
        const RECT r{0, 0, 100, 100};
        Insert(new esSegRect(&r), nullptr, 0);
    }
    void DrawForInternal(esRender*, Gdiplus::Matrix* m, const esDrawInternalFn& fn) override
    {
        std::vector<float> e(6, 0.0f);
        if (m) m->GetElements(e.data());
        m_seen->push_back(e);
        if (fn) fn(nullptr, nullptr, nullptr, m);
    }

protected:
    void Render(esRender*) override {}

private:
    std::vector<std::vector<float>>* m_seen;
};

void SetPresentFlags(esShapeGroup& group, WORD flags)
{
    WORD code = ES_UNDO_GROUP_PRESENT;
    int size = sizeof(WORD);
    group.Undata(code, &flags, size);
}
} // namespace

// The grid drawn at 0.05 pixels a unit: each cell's square has its left edge at 75 pixels a
// column; a border repeat leaves the middle cell empty, a plain grid draws it.
TEST(ShapeGroupDrawing, ARepeatGroupDrawsItsMembersInEveryCellButTheHollow)
{
    for (DWORD kind : {0x1000u, 0x7000u})
    {
        auto group = Grid(kind);
        testsupport::DibSurface dib(240, 240);
        dib.Fill(kWhite);
        {
            eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
            esPageRender render(&graphics, nullptr, 0.05f, 0.05f);
            group->Draw(&render);
        }
        ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/group-repeat-" + std::to_string(kind >> 12) + ".png"));
        for (int row = 0; row < 3; row++)
            for (int col = 0; col < 3; col++)
            {
                const bool hollow = kind == 0x7000u && row == 1 && col == 1;
                const int x = col * 75, y = row * 75 + 25;
                const DWORD edge = dib.Pixel(x + (col ? 0 : 1), y);
                if (hollow)
                {
                    EXPECT_EQ(edge, kWhite) << "the hollow cell";
                }
                else
                {
                    EXPECT_LT(testsupport::Channel(edge, 8), 128) << std::hex << kind << std::dec << " " << col << "," << row;
                }
                EXPECT_EQ(dib.Pixel(x + 25, y), kWhite) << "inside a square";
                if (col < 2)
                {
                    EXPECT_EQ(dib.Pixel(x + 62, y), kWhite) << "in a gap";
                }
            }
    }
}

// Each member draws through the function with the group's transform followed by the caller's;
// a nested group passes the product on.
TEST(ShapeGroupDrawing, DrawingThroughAFunctionPassesTheGroupsTransform)
{
    std::vector<std::vector<float>> seen;
    auto inner = std::make_unique<esShapeGroup>();
    inner->SetRectObject();
    inner->Append(new Recorder(&seen));
    inner->RecalcLayout();
    const Gdiplus::Matrix shiftInner(1, 0, 0, 1, 10, 0);
    inner->AppendMatrix(&shiftInner, nullptr);

    esShapeGroup outer;
    outer.SetRectObject();
    outer.Append(new Recorder(&seen));
    outer.Append(inner.release());
    outer.RecalcLayout();
    const Gdiplus::Matrix scale(2, 0, 0, 2, 0, 0);
    outer.AppendMatrix(&scale, nullptr);

    int calls = 0;
    Gdiplus::Matrix caller(1, 0, 0, 1, 0, 300);
    outer.DrawForInternal(nullptr, &caller, [&](esMoldPath*, esPenInfo*, esBrush*, Gdiplus::Matrix*) { calls++; });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(calls, 2);
    // The direct member: scaled by 2, then moved down by the caller.
    EXPECT_FLOAT_EQ(seen[0][0], 2.0f);
    EXPECT_FLOAT_EQ(seen[0][4], 0.0f);
    EXPECT_FLOAT_EQ(seen[0][5], 300.0f);
    // The nested member: its group's shift first, then the outer scale, then the caller.
    EXPECT_FLOAT_EQ(seen[1][0], 2.0f);
    EXPECT_FLOAT_EQ(seen[1][4], 20.0f);
    EXPECT_FLOAT_EQ(seen[1][5], 300.0f);
}

// In the scene a group is a subject over its solid rectangle with its presentation marks (a
// draggable core object on a play page); nothing without loadable members; a repeat group plays
// its members once per cell, each cell moved by its offset.
TEST(ShapeGroupScene, AGroupLoadsOneSubjectAndARepeatGroupOneCellSubjectEach)
{
    elfPPage scene(nullptr);
    const RECT paper{0, 0, 40000, 30000};
    elfSubject* content = scene.AddPage(&paper, 0);

    std::vector<std::string> log;
    esShapeGroup controls;
    controls.SetRectObject();
    controls.Append(new shapeprobe::Probe(&log, "ctl", {0, 0, 10, 10}, ES_TYPE_SHAPE_CONTROL));
    controls.RecalcLayout();
    EXPECT_EQ(controls.Load(&scene, content), content) << "only controls: nothing to play";
    EXPECT_EQ(content->GetChildCount(), 0);

    esShapeGroup plain;
    plain.SetRectObject();
    plain.Append(new shapeprobe::Probe(&log, "a", {0, 0, 100, 100}));
    plain.Append(new shapeprobe::Probe(&log, "ctl", {0, 0, 10, 10}, ES_TYPE_SHAPE_CONTROL));
    plain.Append(new shapeprobe::Probe(&log, "b", {200, 0, 300, 100}));
    plain.RecalcLayout();
    SetPresentFlags(plain, 0x1003);
    elfSubject* subject = plain.Load(&scene, content);
    ASSERT_NE(subject, content);
    ASSERT_EQ(content->GetChildCount(), 1);
    EXPECT_EQ(subject->GetObject(), &plain);
    EXPECT_TRUE(subject->GetRect() == plain.GetSolidRect(1));
    EXPECT_TRUE(subject->IsCopyable()) << "bit 0 marks a copy source";
    EXPECT_EQ(subject->GetDbCode(), 0x1000);
    EXPECT_TRUE(subject->IsCoreObj()) << "bits 0-7 make it draggable on a play page";
    EXPECT_EQ(log, (std::vector<std::string>{"load a", "load b"})) << "control members do not play";

    for (DWORD kind : {0x1000u, 0x7000u})
    {
        auto grid = Grid(kind);
        elfPage page(nullptr);
        elfSubject* top = page.AddPage(&paper, 0);
        elfSubject* own = grid->Load(&page, top);
        ASSERT_NE(own, top);
        EXPECT_FALSE(own->IsCoreObj());
        const int cells = kind == 0x7000u ? 8 : 9;
        ASSERT_EQ(own->GetChildCount(), cells) << std::hex << kind;
        std::vector<std::pair<int, int>> offsets;
        for (int i = 0; i < cells; i++)
        {
            elfSubject* cell = own->GetChild(i);
            EXPECT_EQ(cell->GetChildCount(), 1) << "the square plays in the cell";
            // Every cell lies over the first cell and is moved to its place by its matrix.
            Gdiplus::Matrix moved;
            cell->GetMatrixA(moved);
            float e[6];
            moved.GetElements(e);
            offsets.emplace_back((int)e[4], (int)e[5]);
            EXPECT_EQ(cell->GetRect().left, 0);
            EXPECT_EQ(cell->GetRect().right, 1000);
        }
        EXPECT_EQ(offsets.front(), std::make_pair(0, 0));
        EXPECT_EQ(offsets.back(), std::make_pair(3000, 3000));
        const bool hasMiddle = std::find(offsets.begin(), offsets.end(), std::make_pair(1500, 1500)) != offsets.end();
        EXPECT_EQ(hasMiddle, kind != 0x7000u);
    }
}

// A canvas whose role performs plays a copy of its subject, and its shapes load under that
// copy; a hosted canvas with a background puts its filled frame first.
TEST(CanvasScene, APerformingRoleWrapsTheSubjectAndAHostedBackgroundComesFirst)
{
    std::vector<std::string> log;
    esStyleSheet sheet(nullptr);
    esCanvasList list;
    list.Initialize(nullptr);
    auto* box = new esCanvas(1000, 800);
    list.Append(box);
    box->AddItem(new shapeprobe::Probe(&log, "a", {0, 0, 1000, 800}), 1);
    esRole* role = esRole::CreateRole(box, &sheet, 0);
    ASSERT_NE(role, nullptr);
    role->m_wStyle |= esRole::kPerform;
    box->AttachRole(role);

    elfPage scene(nullptr);
    const RECT paper{0, 0, 84000, 118800};
    elfSubject* content = scene.AddPage(&paper, 0);
    box->Load(&scene, content);
    ASSERT_EQ(content->GetChildCount(), 1);
    elfSubject* own = content->GetChild(0);
    EXPECT_EQ(own->GetObject(), box);
    ASSERT_EQ(own->GetChildCount(), 1) << "the performing copy";
    EXPECT_EQ(log, (std::vector<std::string>{"load a"}));
    box->AttachRole(nullptr);

    // Hosted, with a background: a solid brush and the frame rectangle, then the shapes.
    // The host stands in a text-less parent, which does not hide it.
    esShapeLine place;
    esEmbedder host;
    host.SetParent(&place);
    box->SetHost(&host);
    {
        zMemory outBlock, inBlock;
        const BYTE colour[4] = {0x00, 0x00, 0xFF, 0xFF};
        inBlock.CopyFrom(colour, 4);
        zArchive out(&outBlock, 0);
        zArchive in(&inBlock, 1);
        box->Undo(530, out, in);
    }
    ASSERT_EQ(box->GetBackground(), 0xFFFF0000u);
    elfPage second(nullptr);
    elfSubject* page = second.AddPage(&paper, 0);
    box->Load(&second, page);
    ASSERT_EQ(page->GetChildCount(), 1);
    elfSubject* hosted = page->GetChild(0);
    ASSERT_GE(hosted->GetCount(), 2);
    auto* brush = dynamic_cast<elfSolidBrush*>(hosted->GetAt(0));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetColor(), 0xFFFF0000u);
    auto* frame = dynamic_cast<elfSimpleGeometry*>(hosted->GetAt(1));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->GetRects().size(), 1u);
    const RECT f = box->GetFrameRect();
    EXPECT_EQ(frame->GetRects()[0].left, f.left);
    EXPECT_EQ(frame->GetRects()[0].bottom, f.bottom);
    box->SetHost(nullptr);
    host.SetParent(nullptr);
}
