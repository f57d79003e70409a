// Boolean operations of the selected paths with a clicked closed path, and the eraser over the
// selected paths: results in place of their operands, undone and redone to the bytes; failures
// leave the canvas as it was.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvaspage_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/core/epgeometry.h"
#include "document/exam/esdialog.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"
#include "document/testing/dialogmanager_fixture.h"
#include "document/testing/drawfigures_fixture.h"

namespace
{
// Answers every message box with one button and notes what was asked.
class BoolAnswers : public estest::ScopedDialogManager
{
public:
    explicit BoolAnswers(int answer) : m_answer(answer) {}
    int ShowText(const zwstr&, UINT) override { return m_answer; }
    int ShowString(WORD id, UINT type) override
    {
        asked.push_back(id);
        types.push_back(type);
        return m_answer;
    }
    std::vector<WORD> asked;
    std::vector<UINT> types;

private:
    int m_answer;
};

using BoolPage = CanvasPathPage;

void ExpectBox(esShapeBase* s, int l, int t, int r, int b)
{
    const zRect box = s->GetSolidRect(1);
    EXPECT_NEAR(box.left, l, 40);
    EXPECT_NEAR(box.top, t, 40);
    EXPECT_NEAR(box.right, r, 40);
    EXPECT_NEAR(box.bottom, b, 40);
}

DWORD PenOf(esShapeBase* s)
{
    return static_cast<esShapePath*>(s)->GetPenInfo()->m_crColor;
}

// A red and a green square selected and a blue tool square over the red one; an undo set open
// from then on, and the layer's bytes before the operation.
struct SelectedOperands
{
    explicit SelectedOperands(int greenLeft)
        : a(page.Square(1000, 1000, 4000, 0xFFFF0000)), b(page.Square(greenLeft, 1000, 2000, 0xFF00FF00)),
          tool(page.Square(4000, 2000, 4000, 0xFF0000FF))
    {
        page.Select({a, b});
        undo.emplace();
        before = page.IdentifiedBytes();
    }

    BoolPage page;
    esShapePath* a;
    esShapePath* b;
    esShapePath* tool;
    std::optional<CanvasUndo> undo;
    std::vector<BYTE> before;
};
} // namespace

// Intersection with two operands of which one overlaps the tool: one result, above that operand,
// with its outline; the only selected shape. Undone and redone to the bytes.
TEST(CanvasBoolean, IntersectionGivesOneResultAboveTheOverlappingOperand)
{
    SelectedOperands operands(20000);
    auto& [page, a, b, tool, undo, before] = operands;
    ASSERT_EQ(page.Layer()->GraphicOperation(nullptr, zPoint(7000, 4000), 0, 100, 0), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], a);
    EXPECT_EQ(order[2], b);
    EXPECT_EQ(order[3], tool);
    esShapeBase* result = order[1];
    ExpectBox(result, 4000, 2000, 5000, 5000);
    EXPECT_EQ(PenOf(result), 0xFFFF0000u);
    EXPECT_EQ(page.Selected(), 1);
    EXPECT_NE(result->m_nObjKey, 0);
    ExpectReplayedToTheBytes(undo->open.undo, *page.Layer(), before);
}

// Subtraction keeps an untouched operand whole (its copy) and cuts the other; with 0x40 the
// operands go and only the results stay.
TEST(CanvasBoolean, DifferenceCopiesAnUntouchedOperandAndRemovesOperandsOnRequest)
{
    SelectedOperands operands(20000);
    auto& [page, a, b, tool, undo, before] = operands;
    ASSERT_EQ(page.Layer()->GraphicOperation(nullptr, zPoint(7000, 4000), 2 | 0x40, 100, 0), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[2], tool);
    ExpectBox(order[0], 1000, 1000, 5000, 5000);
    EXPECT_TRUE(static_cast<esShapePath*>(order[0])->IsRgnClicked(tag_POINTD{2000, 3000}));
    EXPECT_FALSE(static_cast<esShapePath*>(order[0])->IsRgnClicked(tag_POINTD{4500, 3000}));
    ExpectBox(order[1], 20000, 1000, 22000, 3000);
    EXPECT_EQ(PenOf(order[1]), 0xFF00FF00u);
    EXPECT_EQ(page.Selected(), 2);
    ExpectReplayedToTheBytes(undo->open.undo, *page.Layer(), before);
}

// The operands subtracted from the tool give one result in the tool's place; with 0xC0 the
// operands and the tool go.
TEST(CanvasBoolean, OperandsSubtractedFromTheToolGiveOneResult)
{
    SelectedOperands operands(7000);
    auto& [page, a, b, tool, undo, before] = operands;
    ASSERT_EQ(page.Layer()->GraphicOperation(nullptr, zPoint(6000, 5500), 3 | 0xC0, 100, 0), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 1u);
    auto* result = static_cast<esShapePath*>(order[0]);
    EXPECT_EQ(PenOf(result), 0xFF0000FFu);
    EXPECT_TRUE(result->IsRgnClicked(tag_POINTD{6000, 4000}));
    EXPECT_FALSE(result->IsRgnClicked(tag_POINTD{4500, 3000})) << "a's part is gone";
    EXPECT_FALSE(result->IsRgnClicked(tag_POINTD{7500, 2500})) << "b's part is gone";
    ExpectReplayedToTheBytes(undo->open.undo, *page.Layer(), before);
}

// Nothing changes, nothing is recorded: a selected path under the point, no closed path under
// it, the query, an impossible result (message 2591) and no result kept by the user (2592).
TEST(CanvasBoolean, RefusalsLeaveTheCanvasAsItWas)
{
    const struct
    {
        const char* what;
        int selectTool;
        zPoint at;
        int mode;
        int inner;
        int answer;
        int expected;
        std::vector<WORD> asked;
    } cases[] = {
        {"the clicked path is selected", 1, zPoint(7000, 4000), 0, 0, 6, 0, {}},
        {"no closed path there", 0, zPoint(50000, 50000), 0, 0, 6, 0, {}},
        {"the query", 0, zPoint(7000, 4000), -1, 0, 6, 1, {}},
        {"an operand inside the tool vanishes", 0, zPoint(7000, 4000), 2, 1, 6, 0, {2591}},
        {"no intersection, the user keeps the shapes", 0, zPoint(7000, 4000), 0 | 0xC0, 2, 7, 0, {2592}},
        {"an empty operand against the tool", 0, zPoint(7000, 4000), 3, 3, 6, 0, {2591}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BoolPage page;
        esShapeBase* operand = nullptr;
        if (c.inner == 1)
            operand = page.Square(5000, 3000, 1000, 0xFFFF0000);
        else if (c.inner == 2)
            operand = page.Square(20000, 1000, 2000, 0xFFFF0000);
        else if (c.inner == 3)
        {
            operand = new esShapePath();
            page.Layer()->AddItem(operand, 1);
        }
        else
            operand = page.Square(1000, 1000, 4000, 0xFFFF0000);
        esShapePath* tool = page.Square(4000, 2000, 4000, 0xFF0000FF);
        if (c.selectTool)
            page.Select({operand, tool});
        else
            page.Select({operand});
        CanvasUndo undo;
        BoolAnswers answers(c.answer);
        const std::vector<BYTE> before = page.IdentifiedBytes();
        EXPECT_EQ(page.Layer()->GraphicOperation(nullptr, c.at, c.mode, 100, 0), c.expected);
        EXPECT_EQ(Stored(*page.Layer()), before);
        EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{operand, tool}));
        EXPECT_EQ(undo.Records(), 0u);
        EXPECT_EQ(answers.asked, c.asked);
    }
}

// The eraser: covering a selected line removes it; missing it leaves it selected and active;
// an eraser of one point changes nothing.
TEST(CanvasEraser, CoveringRemovesTheLineMissingKeepsItActive)
{
    const struct
    {
        const char* what;
        std::vector<POINT> eraser;
        bool removed;
    } cases[] = {
        {"covers the line", {{500, 500}, {6000, 500}, {6000, 1500}, {500, 1500}, {500, 500}}, true},
        {"misses the line", {{500, 5000}, {6000, 5000}, {6000, 6000}, {500, 6000}, {500, 5000}}, false},
        {"a single point", {{3000, 1000}}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        BoolPage page;
        esShapePath* line = page.Line(POINT{1000, 1000}, POINT{5000, 1000});
        page.Select({line});
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        const std::unique_ptr<esShapePath> eraser(shapetest::PolylinePath(c.eraser));
        page.Layer()->EraseSelectedItems(nullptr, eraser.get());
        if (c.removed)
        {
            EXPECT_TRUE(page.Order().empty());
            EXPECT_EQ(UndoRedo(undo.open.undo, *page.Layer()).undone, before);
            continue;
        }
        EXPECT_EQ(page.Order(), (std::vector<esShapeBase*>{line}));
        EXPECT_NE(line->m_nObjKey, 0);
        EXPECT_EQ(page.Layer()->GetActive(), line);
        EXPECT_EQ(Stored(*page.Layer()), before);
        EXPECT_EQ(undo.Records(), 0u);
    }
}
