// The scissors: a click on a path trims its figure between the crossings on either side, the
// stretch cut away (or kept solid or dashed) and the rest left in the path's place; one undo step.
#include <gtest/gtest.h>

#include <vector>

#include "document/brushes/espeninfo.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/tests/canvaspage_fixture.h"
#include "document/canvas/tests/canvasundo_fixture.h"
#include "document/segments/esseg.h"
#include "document/shapes/esseglist.h"
#include "document/shapes/esshapepath.h"

namespace
{
using ClipPage = CanvasPathPage;

void ExpectSpan(esShapeBase* s, int left, int right)
{
    const zRect box = s->GetSolidRect(1);
    EXPECT_NEAR(box.left, left, 40);
    EXPECT_NEAR(box.right, right, 40);
}
} // namespace

// Nothing selected: every other shape cuts. The stretch left of the crossing goes, the rest takes
// the line's place; with hold 2 the stretch stays as a dashed line above the rest. Undone and
// redone to the bytes.
TEST(CanvasScissors, TheStretchUnderTheClickGoesOrStaysDashed)
{
    for (int hold : {0, 2})
    {
        SCOPED_TRACE(hold);
        ClipPage page;
        esShapePath* line = page.Line(POINT{0, 5000}, POINT{10000, 5000});
        esShapePath* cutter = page.Line(POINT{5000, 0}, POINT{5000, 10000});
        CanvasUndo undo;
        const std::vector<BYTE> before = page.IdentifiedBytes();
        ASSERT_EQ(page.Layer()->Clips(zPoint(2000, 5000), hold, 100, 0, 0), 1);
        const std::vector<esShapeBase*> order = page.Order();
        ASSERT_EQ(order.size(), hold ? 3u : 2u);
        EXPECT_EQ(order.back(), cutter);
        EXPECT_NE(order[0], line);
        ExpectSpan(order[0], 5000, 10000);
        EXPECT_FALSE(static_cast<esShapePath*>(order[0])->IsClosed());
        if (hold)
        {
            auto* kept = static_cast<esShapePath*>(order[1]);
            ExpectSpan(kept, 0, 5000);
            EXPECT_EQ(kept->GetPenInfo()->m_dwStyle, 3u);
            EXPECT_EQ(kept->GetPenInfo()->m_nWidth, 10);
        }
        ExpectReplayedToTheBytes(undo.open.undo, *page.Layer(), before);
    }
}

// With a selection only the selected shapes cut: the unselected line crossing the clicked one
// does not count, the selected one does.
TEST(CanvasScissors, WithASelectionOnlyTheSelectedShapesCut)
{
    ClipPage page;
    page.Line(POINT{0, 5000}, POINT{10000, 5000});
    page.Line(POINT{3000, 0}, POINT{3000, 10000});
    esShapePath* chosen = page.Line(POINT{7000, 0}, POINT{7000, 10000});
    page.Layer()->SetSelObj(chosen, 3);
    CanvasUndo undo;
    ASSERT_EQ(page.Layer()->Clips(zPoint(2000, 5000), 0, 100, 0, 0), 1);
    const std::vector<esShapeBase*> order = page.Order();
    ASSERT_EQ(order.size(), 3u);
    ExpectSpan(order[0], 7000, 10000);
}

// No crossing under the click, no path under it, the query, no history: the canvas is as it was
// and nothing is recorded.
TEST(CanvasScissors, WithoutACrossingNothingChanges)
{
    const struct
    {
        const char* what;
        zPoint at;
        int query;
        bool withCutter;
        bool withHistory;
        int expected;
    } cases[] = {
        {"a lone line", zPoint(2000, 5000), 0, false, true, 0},
        {"off every path", zPoint(2000, 8000), 0, true, true, 0},
        {"the query on a line", zPoint(2000, 5000), 1, true, true, 1},
        {"the query off every path", zPoint(2000, 8000), 1, true, true, 0},
        {"no history", zPoint(2000, 5000), 0, true, false, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClipPage page;
        page.Line(POINT{0, 5000}, POINT{10000, 5000});
        if (c.withCutter) page.Line(POINT{5000, 0}, POINT{5000, 10000});
        const std::vector<BYTE> before = page.IdentifiedBytes();
        const size_t count = page.Order().size();
        if (c.withHistory)
        {
            CanvasUndo undo;
            EXPECT_EQ(page.Layer()->Clips(c.at, 0, 100, 0, c.query), c.expected);
            EXPECT_EQ(undo.Records(), 0u);
        }
        else
        {
            esUndo* was = esObject::SetActiveUndo(nullptr);
            EXPECT_EQ(page.Layer()->Clips(c.at, 0, 100, 0, c.query), c.expected);
            esObject::SetActiveUndo(was);
        }
        EXPECT_EQ(Stored(*page.Layer()), before);
        EXPECT_EQ(page.Order().size(), count);
    }
}

// A miss with a selection clears the selection.
TEST(CanvasScissors, AMissWithASelectionDeselects)
{
    ClipPage page;
    esShapePath* line = page.Line(POINT{0, 5000}, POINT{10000, 5000});
    page.Layer()->SetSelObj(line, 3);
    CanvasUndo undo;
    EXPECT_EQ(page.Layer()->Clips(zPoint(2000, 8000), 0, 100, 0, 0), 1);
    EXPECT_EQ(line->m_nObjKey, 0);
    EXPECT_EQ(page.Order().size(), 1u);
}
