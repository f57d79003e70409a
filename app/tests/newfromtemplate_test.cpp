// A document opened from a template becomes a new, untitled document.
#include "app/tests/docfixture.h"

#include "app/shell/epdocument.h"
#include "app/shell/epstartpanels.h"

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

// A template the teacher has open to edit stays that document when a new one is made from it:
// the new one is a second document, and the edited template keeps its path and its changes.
TEST_F(NewFromTemplate, ATemplateOpenForEditingStaysOpenWhenANewDocumentIsMadeFromIt)
{
    dir.Write("lesson.tpl", doctest::SavedDocumentBytes());
    auto* edited = dynamic_cast<epDoc*>(app.OpenDocumentFile(Path("lesson.tpl").c_str()));
    session.PumpUntilIdle();
    ASSERT_NE(edited, nullptr);
    edited->GetDocument()->NotifyDocumentChange(0);
    edited->SetModifiedFlag(TRUE);
    ASSERT_EQ(AllDocuments(), 1);

    xxNewFilePanel panel(1);
    panel.m_strFile = Path("lesson.tpl").c_str();
    panel.OnCommand(nullptr, EP_START_TEMPLATE);
    session.PumpUntilIdle();

    EXPECT_EQ(AllDocuments(), 2) << "a new document was made";
    EXPECT_EQ(std::u16string(edited->GetPathName()), Path("lesson.tpl")) << "the template keeps its file";
    EXPECT_TRUE(edited->GetDocument()->IsChanged(0)) << "and its changes";
    edited->SetModifiedFlag(FALSE);
}
