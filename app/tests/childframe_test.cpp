// The document windows' frame: opened maximized as a tab of the main frame, it gives the main
// frame the caption text of its document.
#include "app/tests/docfixture.h"

#include "app/shell/epchildframe.h"
#include "app/shell/epdocument.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
class ChildFrames : public doctest::DocFixture
{
};
} // namespace

TEST_F(ChildFrames, AProgramDocumentOpensMaximizedAndItsTitleBecomesTheCaptionText)
{
    POSITION pos = app.GetFirstDocTemplatePosition();
    CDocTemplate* program = app.GetNextDocTemplate(pos);
    ASSERT_NE(program, nullptr);
    auto* doc = dynamic_cast<epDoc*>(program->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    session.PumpUntilIdle();
    auto* child = dynamic_cast<epChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(child, nullptr) << "the program's documents open in its own frame";
    EXPECT_TRUE(::IsZoomed(child->GetSafeHwnd()));

    zwstr caption;
    child->GetDocumentTitle(caption);
    EXPECT_FALSE(caption.IsEmpty());
    EXPECT_EQ(std::u16string((LPCWSTR)caption), std::u16string((LPCWSTR)doc->GetTitle()));
    EXPECT_EQ(std::u16string((LPCWSTR)frame->GetDocumentTitle()), std::u16string((LPCWSTR)caption));

    // A new title reaches the main frame's caption text with the next title update.
    doc->GetDocument()->SetTitle(u"Lesson 3");
    doc->UpdateDocTitle();
    session.PumpUntilIdle();
    EXPECT_EQ(std::u16string((LPCWSTR)frame->GetDocumentTitle()), u"Lesson 3");

    // The tab's text colour follows the tab's state.
    EXPECT_EQ(child->GetDocTabTextColor(TRUE), xVisualManager::GetInstance()->GetColor(11));
    EXPECT_EQ(child->GetDocTabTextColor(FALSE), xVisualManager::GetInstance()->GetColor(28));
}
