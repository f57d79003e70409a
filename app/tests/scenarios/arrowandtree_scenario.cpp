// A new user puts an arrow with texts above and below it into the text from the formula tab's
// special characters, types a word over the arrow, and sees the arrow stretch under it on the
// page; Ctrl+Z takes it away. Then a tree diagram from the tree group: its root and children
// joined by its strokes on the page.
#include "app/tests/scenarios/scenario.h"

#include "app/shell/epcommandids.h"
#include "app/shell/eptoolbartabs.h"
#include "app/shell/epdocument.h"
#include "document/doc/esdocument.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/para/espara.h"
#include "document/text/esequbox.h"

using scenario::Scenario;

namespace
{
// The arrow with texts above and below and a right head; the root-and-children tree with a fan.
constexpr UINT kArrowAboveAndBelow = epcmd::kArrowWithText1 + 8;
constexpr UINT kRootAndChildrenTree = epcmd::kTreeDiagram1 + 15;
} // namespace

TEST_F(Scenario, FormulaArrowAndTree)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    const RECT area = ViewOnFrame();
    const int before = InkIn(Shot("empty"), area).dark;

    // The formula tab's heading buttons open their rows in place; the command's own button is
    // clicked there.
    auto choose = [&](UINT heading, UINT command)
    {
        ShowMainToolPage(eptabs::kTabFormula);
        if (!ReachableMainToolButton(command)) ClickMainToolButton(heading);
        session.PumpUntilIdle();
        ASSERT_NE(ReachableMainToolButton(command), nullptr) << "the row shows " << command;
        ASSERT_TRUE(ClickMainToolButton(command));
        session.PumpUntilIdle();
    };

    choose(epcmd::kSpecialCharacters, kArrowAboveAndBelow);
    esTmplArrow* arrow = scenario::FirstInText<esTmplArrow>(doc);
    ASSERT_NE(arrow, nullptr) << "no arrow at the caret";
    EXPECT_EQ(arrow->GetStyle(), 0x0301);
    ASSERT_EQ(arrow->GetBoxCount(), 2);
    const int shortLength = arrow->m_rcGlyph.right - arrow->m_rcGlyph.left;
    EXPECT_GT(shortLength, 0) << "the empty arrow has its minimum length";
    Type(u"heat and pressure");
    session.PumpUntilIdle();
    EXPECT_GT(arrow->m_rcGlyph.right - arrow->m_rcGlyph.left, shortLength) << "the arrow stretches under its text";
    ASSERT_NE(arrow->GetBezierBox(), nullptr);
    const int drawn = InkIn(Shot("arrow-with-text"), area).dark;
    EXPECT_GT(drawn, before) << "the arrow is not on the page";
    for (int i = 0; i < 4 && scenario::FirstInText<esTmplArrow>(doc); i++)
    {
        Key('Z', ui::kCtrl);
        session.PumpUntilIdle();
    }
    EXPECT_EQ(scenario::FirstInText<esTmplArrow>(doc), nullptr) << "undo left the arrow";

    choose(epcmd::kTreeDiagrams, kRootAndChildrenTree);
    esTmplTree* tree = scenario::FirstInText<esTmplTree>(doc);
    ASSERT_NE(tree, nullptr) << "no tree at the caret";
    EXPECT_EQ(tree->GetBoxCount(), 2);
    session.PumpUntilIdle();
    EXPECT_FALSE(tree->GetPoints().empty()) << "the tree has its strokes";
    EXPECT_GT(InkIn(Shot("tree-diagram"), area).dark, before) << "the tree is not on the page";
}
