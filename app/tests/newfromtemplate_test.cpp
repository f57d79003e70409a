// A document opened from a template becomes a new, untitled document.
#include "app/tests/docfixture.h"

#include "app/shell/epdocument.h"

using doctest::DocFixture;

namespace
{
class NewFromTemplate : public DocFixture
{
};
} // namespace

TEST_F(NewFromTemplate, TheOpenedTemplateLosesItsPathAndTitle)
{
    dir.Write("lesson.tpl", doctest::SavedDocumentBytes());
    epDoc* doc = OpenFile("lesson.tpl");
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(doc->GetPathName().IsEmpty());
    doc->GetDocument()->SetDocText(ES_DOC_TITLE, u"Week 1");
    doc->OnNewFromTemplate();
    EXPECT_TRUE(doc->GetPathName().IsEmpty()) << "saving would overwrite the template";
    EXPECT_TRUE(doc->GetDocument()->GetDocText(ES_DOC_TITLE).IsEmpty());
    EXPECT_NE(std::u16string((LPCWSTR)doc->GetTitle()), u"Week 1");
    EXPECT_FALSE(doc->GetTitle().IsEmpty()) << "the template's default title is given";
}
