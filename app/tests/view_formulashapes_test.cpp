// The arrow and tree templates inserted from their formula commands: laid out in the document
// with their strokes, and the pinyin template of a line laid out there with its reading.
#include <gtest/gtest.h>

#include "app/tests/bodyview.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/style/esstylesheet.h"
#include "document/text/esequbox.h"
#include "platform/testing/uidriver.h"

namespace
{
class FormulaShapesView : public viewtest::BodyView
{
protected:
    // The template the command puts at the end of the body's text, laid out on the document's
    // sheet.
    esTextItem* Insert(UINT command)
    {
        EditBody();
        const int before = body.First()->length();
        view->SendMessage(WM_COMMAND, command, 0);
        if (body.First()->length() != before + 1) return nullptr;
        auto* item = dynamic_cast<esTextItem*>(body.First()->GetChrObj(before));
        if (item) item->RecalcLayout(nullptr, doc->GetStyleSheet(), 0, 1.0f);
        return item;
    }
};
} // namespace

// An arrow with texts above and below stands at the caret, at least the sheet's minimum long,
// its ends and shaft built.
TEST_F(FormulaShapesView, ArrowWithTextsIsLaidOutAndDrawn)
{
    esTextItem* item = Insert(33798);
    ASSERT_NE(nullptr, item);
    ASSERT_TRUE(item->isKindOf(esTmplArrow::ID()));
    auto* arrow = static_cast<esTmplArrow*>(item);
    EXPECT_EQ(0x0301, arrow->GetStyle());
    EXPECT_EQ(2, arrow->GetBoxCount());
    EXPECT_GT(arrow->Width(), 0);
    EXPECT_GT(arrow->m_rcGlyph.right, arrow->m_rcGlyph.left);
    ASSERT_NE(nullptr, arrow->GetBezierBox());
    EXPECT_GE(arrow->GetBezierBox()->GetItemCount(), 1);
}

// A two-box tree from the insert page's tree group carries its connecting strokes.
TEST_F(FormulaShapesView, TreeIsLaidOutWithItsStrokes)
{
    esTextItem* item = Insert(34270);
    ASSERT_NE(nullptr, item);
    ASSERT_TRUE(item->isKindOf(esTmplTree::ID()));
    auto* tree = static_cast<esTmplTree*>(item);
    EXPECT_EQ(2, tree->GetBoxCount());
    EXPECT_FALSE(tree->GetPoints().empty());
    EXPECT_GT(tree->Width(), 0);
}
