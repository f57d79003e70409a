// The shape-tool commands and the eraser through the view: which kind each command arms and
// which button shows checked, the count dialogs and their cancel, the formula-box style bit, and
// the eraser's styles and stroke, whose erase is one undo step.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <cstdlib>
#include <vector>

#include "app/dialogs/function/epdlglabletext.h"
#include "app/dialogs/shape/epdlgtoolparam.h"
#include "app/shell/epcommandids.h"
#include "app/tests/canvasview.h"
#include "document/brushes/esbrush.h"
#include "document/core/esbrushinfo.h"
#include "document/core/essettings.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegformulabox.h"
#include "document/segments/essegpolygon.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "app/tests/commandstate.h"

namespace
{
const int kCreating = 0x8000000;

class ShapeToolsView : public viewtest::CanvasView
{
protected:
    ShapeToolsView()
    {
        ShowCanvasAround(POINT{3000, 3000});
        savedStyle = esSegFormulaBox::m_wDefStyle;
    }
    ~ShapeToolsView() override
    {
        esSegFormulaBox::m_wDefStyle = savedStyle;
        esSetting::m_nCurClsStyle = 0;
    }
    void Command(UINT id)
    {
        ::SendMessageW(hwnd, WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    // The handler itself, for tools whose buttons are not offered while their shapes cannot be
    // drawn: their dialogs and the kinds they arm are still the command's.
    void RunTool(UINT id)
    {
        view->OnToolCommand(id);
        session.PumpUntilIdle();
    }
    apptest::UIState Update(UINT id) { return apptest::UpdateState(view, id); }
    // A square 4000 wide at (1000, 1000), filled red, selected alone.
    esShapePath* AddSelectedRedSquare()
    {
        esShapePath* square = AddSquare(1000, 1000, 4000);
        esBrushInfo red(0xFFFF0000);
        square->SetBrushObj(&red, nullptr, nullptr);
        Canvas()->SetSelObj(square, 3);
        return square;
    }
    // An open line across the canvas at height y from x0 to x1, selected alone.
    esShapePath* AddSelectedLine(int x0, int x1, int y)
    {
        esShapePath* line = AddLine({{x0, y}, {x1, y}});
        Canvas()->SetSelObj(line, 3);
        return line;
    }
    // A closed square in document coordinates (the eraser's outline).
    static esShapePath* DocSquare(POINT at, int side)
    {
        const int right = at.x + side, bottom = at.y + side;
        return shapetest::PolylinePath(
            {{at.x, at.y}, {right, at.y}, {right, bottom}, {at.x, bottom}, {at.x, at.y}}, true);
    }
    // The canvas as its undo snapshot stores it.
    std::vector<BYTE> CanvasBytes()
    {
        int size = 0;
        BYTE* data = Canvas()->GetObjData(size);
        std::vector<BYTE> out(data, data + (data ? size : 0));
        free(data);
        return out;
    }
    std::vector<esShapePath*> Paths()
    {
        std::vector<esShapePath*> out;
        for (esShapeBase* s = Canvas()->GetFirstChild(); s; s = s->GetNext())
            if (s->isKindOf(esShapePath::ID())) out.push_back(static_cast<esShapePath*>(s));
        return out;
    }

    WORD savedStyle = 0;
};

// A path that says when it is deleted.
class WatchedPath : public esShapePath
{
public:
    explicit WatchedPath(bool* gone) : m_gone(gone) {}
    ~WatchedPath() override { *m_gone = true; }

private:
    bool* m_gone;
};
} // namespace

TEST(ShapeTools, EachCommandArmsItsKindAndAsksTheCountOfItsDialog)
{
    struct Case
    {
        UINT id;
        int kind, dialogKind, multiplier;
    };
    const Case cases[] = {
        {1501, 0x6001, 0, 0},      {1502, 0x4701, 0, 0},      {1509, 0x4708, 0, 0},      {1510, 0, 0, 0},
        {1515, 0x4704, 0, 0},      {1519, 0x4285, 0, 0},      {1531, 0x5001, 0, 0},      {1550, 0x4A8A, 0, 0},
        {1551, 0, 0, 0},           {1553, 0x600E, 0, 0},      {1562, 0x8818, 0, 0},      {1578, 0x8818, 0, 0},
        {1579, 0x8817, 0, 0},      {1576, 0, 0, 0},           {1583, 0, 0, 0},           {1589, 0x8807, 0, 0},
        {1605, 0x9424, 0, 0},      {1622, 0x6006, 0, 0},      {1629, 0, 0, 0},           {1635, 0x710D, 0, 0},
        {1637, 0, 0, 0},           {1652, 0xA002, 0, 0},      {1653, 0xA004, 0, 0},      {1654, 0xA002, 0, 0},
        {1661, 0xE001, 0xE001, 1}, {1667, 0xE100, 0xE100, 1}, {1670, 0xE106, 0xE106, 4}, {1675, 0xE109, 0, 0},
        {1676, 0xE280, 0xE280, 4}, {1678, 0xE282, 0xE280, 4}, {1682, 0, 0, 0},           {1684, 0xE288, 0xE280, 4},
        {1688, 0xE289, 0, 0},      {1689, 0xE501, 0xE501, 4}, {1691, 0xE401, 0xE401, 4}, {1692, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        int dialogKind = -1, multiplier = -1;
        EXPECT_EQ(epDocView::ToolKindOf(c.id, &dialogKind, &multiplier), c.kind) << c.id;
        EXPECT_EQ(dialogKind, c.dialogKind) << c.id;
        EXPECT_EQ(multiplier, c.multiplier) << c.id;
    }
}

TEST_F(ShapeToolsView, AKindlessCommandEndsARunningToolAndArmsNothing)
{
    ASSERT_NE(view, nullptr);
    agent->SetActiveTool(EP_TOOL_ERASER, 1);
    Command(1637);
    EXPECT_EQ(agent->GetActiveTool(), 0);
    EXPECT_EQ(agent->GetCreationCommand(), 0u);
    // A creation tool stays armed through it.
    Command(1502);
    ASSERT_EQ(agent->GetActiveTool(), kCreating | 0x4701);
    Command(1637);
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0x4701);
    EXPECT_EQ(agent->GetCreationCommand(), 1502u);
}

TEST_F(ShapeToolsView, TwoCommandsOfOneKindAreEachRememberedByTheirOwnId)
{
    ASSERT_NE(view, nullptr);
    Command(1562);
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0x8818);
    EXPECT_EQ(agent->GetCreationCommand(), 1562u);
    EXPECT_EQ(Update(1562).checked, 1);
    EXPECT_EQ(Update(1578).checked, 0);
    EXPECT_EQ(Update(1578).enabled, TRUE);
    Command(1578);
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0x8818);
    EXPECT_EQ(agent->GetCreationCommand(), 1578u);
    EXPECT_EQ(Update(1562).checked, 0);
    EXPECT_EQ(Update(1578).checked, 1);
    // Without a creation tool nothing is checked, and the record is not kept.
    agent->SetActiveTool(0, 1);
    EXPECT_EQ(Update(1578).checked, 0);
    agent->SetCreationCommand(1578);
    EXPECT_EQ(agent->GetCreationCommand(), 0u);
}

TEST_F(ShapeToolsView, TheChemicalFormulaBoxBitFollowsTheLastFormulaBoxTool)
{
    ASSERT_NE(view, nullptr);
    esSegFormulaBox::m_wDefStyle = 0x0003;
    Command(1654);
    EXPECT_EQ(esSegFormulaBox::m_wDefStyle, 0x8003);
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0xA002);
    Command(1652);
    EXPECT_EQ(esSegFormulaBox::m_wDefStyle, 0x0003) << "bit 15 cleared, the rest kept";
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0xA002);
    EXPECT_EQ(agent->GetCreationCommand(), 1652u);
}

TEST_F(ShapeToolsView, ACancelledCountArmsNothingAndAConfirmedOneSetsTheParameter)
{
    ASSERT_NE(view, nullptr);
    Command(1502);
    const int armed = agent->GetActiveTool();
    esSnapManager::SetParam(0);
    session.OnModal(IDD_TOOLPARAMETER, [&](HWND) { session.Click(IDC_TOOLPARAM_CANCEL); });
    RunTool(1670);
    session.ExpectModalsDone();
    EXPECT_NE(agent->GetActiveTool(), kCreating | 0xE106);
    EXPECT_EQ(esSnapManager::Getparam(), 0);
    EXPECT_NE(agent->GetCreationCommand(), 1670u);
    (void)armed;

    session.OnModal(IDD_TOOLPARAMETER, [&](HWND) {
        session.Edit(IDC_TOOLPARAM_COUNT).Type(u"3");
        session.Click(IDC_TOOLPARAM_OK);
    });
    RunTool(1670);
    session.ExpectModalsDone();
    EXPECT_EQ(esSnapManager::Getparam(), 1200) << "3.00 stored as 300, four times that";
    EXPECT_EQ(agent->GetActiveTool(), kCreating | 0xE106);
    EXPECT_EQ(agent->GetCreationCommand(), 1670u);
}

TEST_F(ShapeToolsView, ThePolygonAndStarCountsBecomeTheToolParameter)
{
    ASSERT_NE(view, nullptr);
    struct Case
    {
        UINT id;
        const char16_t* count;
        int kind, param;
    };
    for (const Case& c : {Case{1516, u"7", 0x4286, 7}, Case{1517, u"4", 0x4087, 8}})
    {
        session.OnModal(IDD_TOOLPARAMETER, [&](HWND) {
            session.Edit(IDC_TOOLPARAM_COUNT).Type(c.count);
            session.Click(IDC_TOOLPARAM_OK);
        });
        RunTool(c.id);
        session.ExpectModalsDone();
        EXPECT_EQ(agent->GetActiveTool(), kCreating | c.kind) << c.id;
        EXPECT_EQ(agent->GetToolParam(), c.param) << c.id;
        EXPECT_EQ(agent->GetCreationCommand(), c.id);
    }
    agent->SetToolParam(5);
    session.OnModal(IDD_TOOLPARAMETER, [&](HWND) { session.Click(IDC_TOOLPARAM_CANCEL); });
    RunTool(1516);
    session.ExpectModalsDone();
    EXPECT_EQ(agent->GetToolParam(), 5) << "a cancel keeps the parameter";
}

TEST_F(ShapeToolsView, TheCurveDialogsTypeChoosesTheKindAndItsFinenessTheParameter)
{
    ASSERT_NE(view, nullptr);
    struct Case
    {
        int type, smooth;
        const char16_t* fineness;
        int kind, param;
    };
    // Fineness f gives the tolerance 500 - 5f; a smooth Bezier curve adds 0x8000.
    const Case cases[] = {{0, 0, u"98", 0x4712, 10},
                          {0, 1, u"98", 0x4712, 0x8000 | 10},
                          {1, 1, u"0", 0x4714, 500},
                          {2, 0, u"50", 0x4713, 250}};
    for (const Case& c : cases)
    {
        session.OnModal(IDD_TOOLCURVE, [&](HWND dialog) {
            session.Click(IDC_TOOLCURVE_TYPE);
            ::CheckDlgButton(dialog, IDC_TOOLCURVE_SMOOTH, c.smooth ? BST_CHECKED : BST_UNCHECKED);
            if (c.type) session.Click(IDC_TOOLCURVE_TYPE + c.type);
            session.Edit(IDC_TOOLCURVE_FINENESS).Type(c.fineness);
            session.Click(IDOK);
        });
        RunTool(1518);
        session.ExpectModalsDone();
        EXPECT_EQ(agent->GetActiveTool(), kCreating | c.kind) << c.type;
        EXPECT_EQ(agent->GetToolParam(), c.param) << c.type << c.smooth;
    }
    epDlgCurve::SetValues(0, TRUE, 250);
}

TEST_F(ShapeToolsView, TheLabelToolArmsOnlyWithAText)
{
    ASSERT_NE(view, nullptr);
    session.OnModal(IDD_LABLETEXT, [&](HWND) { session.Click(IDCANCEL); });
    Command(1651);
    session.ExpectModalsDone();
    EXPECT_NE(agent->GetActiveTool(), EP_TOOL_LABEL);
    session.OnModal(IDD_LABLETEXT, [&](HWND) {
        session.Edit(IDC_LABEL_BODY).Type(u"A");
        session.Click(IDOK);
    });
    Command(1651);
    session.ExpectModalsDone();
    EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_LABEL);
    EXPECT_EQ(epDlgLableText::GetLastText(), zwstr(u"A"));
}

// A tool is offered only when its shape can be made: the line, rectangle, ellipse, rounded
// rectangle, circles, arcs, sector and the tangent circles can; the function curve waits for its
// segment. A kindless command stays offered.
TEST_F(ShapeToolsView, OnlyToolsWhosePressMakesAShapeAreOffered)
{
    ASSERT_NE(view, nullptr);
    const struct
    {
        UINT id;
        BOOL enabled;
    } rows[] = {
        {1502, TRUE}, {1504, TRUE}, {1519, TRUE}, {1637, TRUE}, {1505, TRUE},  {1506, TRUE},
        {1507, TRUE}, {1508, TRUE}, {1512, TRUE}, {1513, TRUE}, {1518, FALSE}, {1677, TRUE},
        {1516, TRUE}, {1517, TRUE},
    };
    for (const auto& row : rows) EXPECT_EQ(Update(row.id).enabled, row.enabled) << row.id;
}

// The ellipse button and a drag make one closed ellipse on the canvas in one undo step; a kind
// whose segment is not built, armed all the same, leaves no empty shape behind.
TEST_F(ShapeToolsView, TheEllipseToolDrawsAnEllipseAndAnUnbuiltKindDrawsNothing)
{
    ASSERT_NE(view, nullptr);
    const std::vector<BYTE> before = CanvasBytes();
    auto drag = [&](POINT from, POINT to) {
        agent->OnCreateMouse(from, 0, WM_LBUTTONDOWN);
        agent->OnCreateMouse(POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}, MK_LBUTTON, WM_MOUSEMOVE);
        agent->OnCreateMouse(to, MK_LBUTTON, WM_MOUSEMOVE);
        PlatformClockAdvance(500);
        agent->OnCreateMouse(to, 0, WM_LBUTTONUP);
        session.PumpUntilIdle();
    };
    Command(1519);
    ASSERT_EQ(agent->GetActiveTool(), kCreating | 0x4285);
    const POINT from = Doc(POINT{1000, 1000}), to = Doc(POINT{5000, 3000});
    drag(from, to);
    std::vector<esShapePath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    esSeg* seg = paths[0]->GetSeg();
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(seg->type(), 0x4285);
    EXPECT_TRUE(paths[0]->IsClosed());
    const zRect box = paths[0]->GetSolidRect(1);
    EXPECT_NEAR(box.Width(), std::abs(to.x - from.x), 40);
    EXPECT_NEAR(box.Height(), std::abs(to.y - from.y), 40);
    agent->UndoRedo(1);
    EXPECT_EQ(CanvasBytes(), before) << "one undo step";

    // The function curve's segment is not built.
    ASSERT_EQ(agent->BeginCreateShape(0x4708), 1);
    drag(Doc(POINT{1000, 1000}), Doc(POINT{5000, 3000}));
    EXPECT_EQ(Canvas()->GetFirstChild(), nullptr);
}

// The polygon tool with 8 sides and a drag from the centre out to a corner: an octagon with a
// corner under the release, in one undo step; the star tool's count is twice its tips.
TEST_F(ShapeToolsView, ThePolygonAndStarToolsDrawTheirCountsInOneUndoStep)
{
    ASSERT_NE(view, nullptr);
    const std::vector<BYTE> before = CanvasBytes();
    struct Case
    {
        int kind, param, points;
    };
    for (const Case& c : {Case{0x4286, 8, 9}, Case{0x4087, 14, 15}})
    {
        agent->SetToolParam(c.param);
        ASSERT_EQ(agent->BeginCreateShape(c.kind), 1) << std::hex << c.kind;
        const POINT centre = Doc(POINT{3000, 3000}), corner = Doc(POINT{3000, 1000});
        agent->OnCreateMouse(centre, 0, WM_LBUTTONDOWN);
        agent->OnCreateMouse(POINT{centre.x, (centre.y + corner.y) / 2}, MK_LBUTTON, WM_MOUSEMOVE);
        agent->OnCreateMouse(corner, MK_LBUTTON, WM_MOUSEMOVE);
        PlatformClockAdvance(500);
        agent->OnCreateMouse(corner, 0, WM_LBUTTONUP);
        session.PumpUntilIdle();
        std::vector<esShapePath*> paths = Paths();
        ASSERT_EQ(paths.size(), 1u) << std::hex << c.kind;
        auto* polygon = dynamic_cast<esSegPolygon*>(paths[0]->GetSeg());
        ASSERT_NE(polygon, nullptr) << std::hex << c.kind;
        EXPECT_EQ(polygon->type(), c.kind);
        EXPECT_EQ(polygon->m_nPoints, c.points) << std::hex << c.kind;
        EXPECT_TRUE(paths[0]->IsClosed());
        const POINT first = polygon->GetAcmePoint(0);
        EXPECT_NEAR(first.x, corner.x, 2);
        EXPECT_NEAR(first.y, corner.y, 2);
        agent->SetActiveTool(0, 0);
        agent->UndoRedo(1);
        EXPECT_EQ(CanvasBytes(), before) << "one undo step";
    }
}

// The region button starts the paint bucket (checked while it runs) and ends it when pressed
// again.
TEST_F(ShapeToolsView, TheRegionButtonTogglesThePaintBucket)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Update(epcmd::kRegion).enabled, TRUE);
    Command(epcmd::kRegion);
    EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_FILL_REGION);
    EXPECT_EQ(Update(epcmd::kRegion).checked, 1);
    Command(epcmd::kRegion);
    EXPECT_EQ(agent->GetActiveTool(), 0);
    EXPECT_EQ(Update(epcmd::kRegion).checked, 0);
}

TEST(EraserStyle, EachStyleHasItsSquareOrBar)
{
    const SIZE expected[] = {{15, 15}, {10, 10}, {5, 5}, {2, 15}, {15, 2}};
    for (int style = 0; style < 5; style++)
    {
        const SIZE got = epDocView::EraserSize(style);
        EXPECT_EQ(got.cx, expected[style].cx) << style;
        EXPECT_EQ(got.cy, expected[style].cy) << style;
    }
}

TEST_F(ShapeToolsView, AStyleIsOfferedOnASelectedPathCheckedByTheStyleAndStartsTheEraser)
{
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Update(533).enabled, FALSE) << "nothing selected";
    AddSelectedLine(1000, 5000, 3000);
    EXPECT_EQ(Update(533).enabled, TRUE);
    Command(533);
    EXPECT_EQ(esSetting::m_nCurClsStyle, 2);
    EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_ERASER);
    EXPECT_EQ(Update(533).checked, 1);
    EXPECT_EQ(Update(531).checked, 0);
    // Another style while the eraser runs keeps it running.
    Command(535);
    EXPECT_EQ(esSetting::m_nCurClsStyle, 4);
    EXPECT_EQ(agent->GetActiveTool(), EP_TOOL_ERASER);
}

TEST_F(ShapeToolsView, ErasingALineSplitsItInOneUndoStepUndoneToTheBytes)
{
    ASSERT_NE(view, nullptr);
    esShapePath* line = AddSelectedLine(1000, 9000, 3000);
    const std::vector<BYTE> before = CanvasBytes();
    // The eraser square in document coordinates over the line's middle.
    const POINT mid = Doc(POINT{5000, 3000});
    view->EraseSelectedItems(DocSquare(POINT{mid.x - 500, mid.y - 500}, 1000));
    const std::vector<esShapePath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u) << "the outside parts form one new path";
    EXPECT_NE(paths[0], line);
    EXPECT_EQ(paths[0]->GetListCount(), 2);
    EXPECT_EQ(Canvas()->GetActive(), paths[0]);
    EXPECT_NE(CanvasBytes(), before);
    ASSERT_NE(agent->CanUndo(1), 0);
    agent->UndoRedo(1);
    EXPECT_EQ(CanvasBytes(), before);
    EXPECT_EQ(Paths().size(), 1u);
    EXPECT_EQ(agent->CanUndo(1), 0) << "one step";
}

TEST_F(ShapeToolsView, ErasingAFilledSquareCutsItsAreaAndAMissTakesNothing)
{
    ASSERT_NE(view, nullptr);
    esShapePath* square = AddSelectedRedSquare();
    const zRect whole = square->GetBounding(1);
    // A miss: the path stays as it was.
    view->EraseSelectedItems(DocSquare(Doc(POINT{20000, 20000}), 500));
    ASSERT_EQ(Paths().size(), 1u);
    EXPECT_EQ(Paths()[0], square);
    // A band through the middle from left to right leaves two pieces of area.
    const POINT a = Doc(POINT{0, 2500});
    const POINT b = Doc(POINT{6000, 3500});
    view->EraseSelectedItems(
        shapetest::PolylinePath({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}, {a.x, a.y}}, true));
    const std::vector<esShapePath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->GetListCount(), 2);
    ASSERT_NE(paths[0]->GetBrush(), nullptr) << "the pieces keep the fill";
    const zRect box = paths[0]->GetBounding(1);
    EXPECT_NEAR(box.left, whole.left, 30);
    EXPECT_NEAR(box.right, whole.right, 30);
    EXPECT_NEAR(box.top, whole.top, 30);
    EXPECT_NEAR(box.bottom, whole.bottom, 30);
}

TEST_F(ShapeToolsView, AnEraserInsideAFilledSquareLeavesAHole)
{
    ASSERT_NE(view, nullptr);
    esShapePath* square = AddSelectedRedSquare();
    const zRect whole = square->GetBounding(1);
    view->EraseSelectedItems(DocSquare(Doc(POINT{2500, 2500}), 1000));
    const std::vector<esShapePath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->GetListCount(), 2) << "the outline and the hole";
    const zRect box = paths[0]->GetBounding(1);
    EXPECT_NEAR(box.left, whole.left, 30);
    EXPECT_NEAR(box.right, whole.right, 30);
}

TEST_F(ShapeToolsView, TheEraserPathIsFreedOnEveryRoad)
{
    ASSERT_NE(view, nullptr);
    bool gone = false;
    // No active shape: nothing runs, the path still goes.
    view->EraseSelectedItems(new WatchedPath(&gone));
    EXPECT_TRUE(gone);
    EXPECT_EQ(agent->CanUndo(1), 0);
    // A selected shape and an empty eraser: the step runs, the path goes.
    AddSelectedLine(1000, 5000, 3000);
    gone = false;
    view->EraseSelectedItems(new WatchedPath(&gone));
    EXPECT_TRUE(gone);
    EXPECT_EQ(Paths().size(), 1u);
}

// Over the page the eraser's pointer shows the style it erases with; an unknown style leaves the
// pointer as it is.
TEST_F(ShapeToolsView, TheErasersPointerShowsItsStyle)
{
    ASSERT_NE(view, nullptr);
    agent->SetActiveTool(EP_TOOL_ERASER, 1);
    const POINT at = agent->DocToClient(Doc(POINT{3000, 3000}), -1);
    const struct
    {
        int style, cursor;
    } cases[] = {{0, 523}, {1, 540}, {2, 541}, {3, 542}, {4, 543}, {5, epUIViewAgent::kCursorKeep}};
    for (const auto& c : cases)
    {
        esSetting::m_nCurClsStyle = c.style;
        EXPECT_EQ(agent->ChooseCursor(at), c.cursor) << c.style;
    }
}

TEST_F(ShapeToolsView, AStrokeOfTheEraserToolErasesAlongItsPathEvenOffThePage)
{
    ASSERT_NE(view, nullptr);
    // The line runs far left, past the page's left edge.
    AddSelectedLine(-30000, 9000, 3000);
    agent->SetActiveTool(EP_TOOL_ERASER, 1);
    esSetting::m_nCurClsStyle = 0;
    const POINT on = Screen(POINT{5000, 1500});
    const POINT down = Screen(POINT{5000, 4500});
    // The button held while the eraser's own loop takes the moves.
    auto client = [&](POINT p) {
        ::ScreenToClient(hwnd, &p);
        return p;
    };
    session.HeldDrag(hwnd, client(on), {client(POINT{on.x, (on.y + down.y) / 2}), client(down)});
    std::vector<esShapePath*> paths = Paths();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->GetListCount(), 2) << "the stroke across the line cut it in two";

    // Off the page: the view scrolled so that the page's left margin area lies left of the page.
    RECT page;
    agent->GetVolume()->GetPageRect(-1, &page, 1);
    const POINT left = agent->DocToClient(POINT{page.left, 0}, -1);
    ASSERT_GT(left.x, 16) << "room for the eraser left of the page";
    {
        const POINT lineAt = agent->DocToClient(Doc(POINT{0, 3000}), -1);
        POINT top{left.x / 2, lineAt.y - 30}, bottom{left.x / 2, lineAt.y + 30};
        ::ClientToScreen(hwnd, &top);
        ::ClientToScreen(hwnd, &bottom);
        Canvas()->SetSelObj(Paths()[0], 3);
        session.HeldDrag(hwnd, client(top), {client(bottom)});
        paths = Paths();
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_EQ(paths[0]->GetListCount(), 3) << "the stroke beside the page cut the line too";
    }
}
