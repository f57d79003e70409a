// A drag of the selection learns its shapes from the canvas: each selected shape once, as a
// transformed shape that also gave its outline (flags 0x0009), and nothing of the others.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esgraphworker.h"
#include "document/testing/shapeprobe.h"

namespace
{
struct BareModifier : esDrawingModifier
{
    BareModifier() = default;
};
} // namespace

TEST(CanvasSelection, ADragRegistersEachSelectedShapeWithItsOutline)
{
    std::vector<std::string> log;
    esCanvas canvas;
    auto* a = new shapeprobe::Probe(&log, "a", {0, 0, 100, 100});
    auto* b = new shapeprobe::Probe(&log, "b", {200, 0, 300, 100});
    auto* c = new shapeprobe::Probe(&log, "c", {400, 0, 500, 100});
    canvas.AddItem(a, 1);
    canvas.AddItem(b, 1);
    canvas.AddItem(c, 1);
    a->m_nObjKey = 1;
    c->m_nObjKey = 1;
    BareModifier modifier;
    canvas.LoadSelectShapes(&modifier);
    std::map<esObject*, WORD> items;
    for (const auto* item = modifier.GetFirstItem(); item; item = item->next) items[item->obj] |= item->flags;
    EXPECT_EQ(modifier.GetCount(), 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[a], 0x0009);
    EXPECT_EQ(items[c], 0x0009);
    EXPECT_EQ(items.count(b), 0u);
}
