// Paragraph walks through a canvas: text boxes held by holder shapes, also inside groups, in
// drawing order; the first visit that answers non-zero ends the walk.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/canvas/esshapegroup.h"
#include "document/para/espara.h"
#include "document/segments/essegtextbox.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estextbox.h"
#include "document/testing/shapeprobe.h"

namespace
{
// A holder shape carrying a text box segment whose box was made on the sheet.
shapeprobe::Probe* BoxHolder(std::vector<std::string>* log, esStyleSheet* sheet, const char* name)
{
    auto* shape = new shapeprobe::Probe(log, name, {0, 0, 4000, 2000}, 0x3908);
    const RECT frame{0, 0, 4000, 2000};
    auto* seg = new esSegTextBox(&frame);
    seg->OnCreate(sheet);
    shape->m_pSeg = seg;
    return shape;
}

esTextBox* BoxOf(esShapeBase* shape)
{
    return static_cast<esSegTextBox*>(shape->GetSeg())->GetTextBox();
}
} // namespace

TEST(CanvasParagraphs, HoldersAndGroupsAreWalkedInOrderUntilAVisitStops)
{
    esStyleSheet sheet(nullptr);
    sheet.CheckMakeFont0();
    std::vector<std::string> log;
    esCanvas canvas(10000, 10000);
    esShapeBase* first = BoxHolder(&log, &sheet, "first");
    canvas.AddItem(new shapeprobe::Probe(&log, "line", {0, 0, 100, 100}), 1);
    canvas.AddItem(first, 1);
    auto* group = new esShapeGroup();
    esShapeBase* inner = BoxHolder(&log, &sheet, "inner");
    group->Append(inner);
    canvas.AddItem(group, 1);
    // A holder of another kind of segment carries no paragraphs.
    auto* other = new shapeprobe::Probe(&log, "other", {0, 0, 100, 100}, 0x3908);
    other->m_pSeg = new esSegHolder;
    canvas.AddItem(other, 1);

    ASSERT_NE(BoxOf(first), nullptr);
    ASSERT_NE(BoxOf(inner), nullptr);
    std::vector<esPara*> seen;
    EXPECT_EQ(canvas.EnumParagraphs(&sheet, [&](esPara* p) { seen.push_back(p); return 0; }, 0), 0);
    std::vector<esPara*> expected;
    for (esTextBox* box : {BoxOf(first), BoxOf(inner)})
        box->EnumParagraphs(&sheet, [&](esPara* p) { expected.push_back(p); return 0; }, 0);
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(seen, expected);

    int visits = 0;
    EXPECT_EQ(canvas.EnumParagraphs(&sheet, [&](esPara*) { return ++visits; }, 0), 1);
    EXPECT_EQ(visits, 1);

    esCanvas empty(1000, 1000);
    empty.AddItem(new shapeprobe::Probe(&log, "alone", {0, 0, 100, 100}), 1);
    EXPECT_EQ(empty.EnumParagraphs(&sheet, [&](esPara*) { return 1; }, 0), 0);
}
