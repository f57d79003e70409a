// A placeholder that the user typed into becomes a plain text box when the step is committed,
// and undo makes it a placeholder again.
#include <gtest/gtest.h>
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/testing/esstore_fixture.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/segments/essegplaceholder.h"
#include "document/shapes/esshapeholder.h"
#include "document/tables/estextbox.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/writingdoc_fixture.h"

namespace
{
esTextBox* BoxWith(const char16_t* text)
{
    auto* box = new esTextBox();
    box->Append(new esPara());
    linetest::Fill(*box->GetFirst(), text, 0);
    return box;
}

// A holding shape (flags 0x1000, as a layout page's placeholder has) with an empty placeholder
// whose content box holds "x" and whose prompt box holds "Click".
struct Holder
{
    Holder()
    {
        shape.SetFlags(0x1000, nullptr);
        seg = new esSegPlaceHolder();
        shape.SetSeg(seg);
        seg->SetTextBox(BoxWith(u"x"));
        seg->SetHolderBox(BoxWith(u"Click"));
    }
    esShapeHolder shape;
    esSegPlaceHolder* seg = nullptr;
};

// One committed step while the controller edits the box.
int CommitStep(doctest::ViewCountingDoc& doc, esTextBox* edited)
{
    EXPECT_EQ(doc.GetTextUI()->SetTextUI(edited), 1);
    EXPECT_NE(doc.OnBeginModify(300), nullptr);
    esDocPage* page = esPageList::CreatePage(ES_TYPE_TEXTPAGE);
    doc.get_ppl()->Add(page);
    page->SetUnAddInfo();
    return doc.OnEndModify(0, 0);
}
} // namespace

TEST(DocumentPlaceholder, TypingIntoAPlaceholderMakesItATextBoxUntilUndone)
{
    doctest::ViewCountingDoc doc;
    Holder h;
    ASSERT_EQ(CommitStep(doc, h.seg->GetTextBox()), 1);
    EXPECT_EQ(h.seg->type(), ES_SEG_PLACEHOLDER_FILLED);
    EXPECT_EQ(h.shape.GetFlags(), ES_HOLDER_FLAGS);
    EXPECT_GE(doc.views, 1) << "the views drop the prompt";
    doc.GetTextUI()->SetTextUI(nullptr);

    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(h.seg->type(), ES_SEG_PLACEHOLDER_EMPTY);
    EXPECT_EQ(h.shape.GetFlags(), 0x1000u);
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(h.seg->type(), ES_SEG_PLACEHOLDER_FILLED);
    EXPECT_EQ(h.shape.GetFlags(), ES_HOLDER_FLAGS);
}

// What leaves a placeholder as it is: an empty content box, a box that is the prompt rather than
// the content, a placeholder without prompt, one already filled.
TEST(DocumentPlaceholder, OnlyTheFilledContentBoxOfAnEmptyPlaceholderWithAPromptCounts)
{
    {
        Holder h;
        h.seg->SetTextBox(new esTextBox());
        h.seg->GetTextBox()->Append(new esPara());
        EXPECT_EQ(h.seg->GetTextBox()->CheckHolderToObject(), 0) << "one empty paragraph";
        EXPECT_EQ(h.seg->GetHolderBox()->CheckHolderToObject(), 0) << "the prompt box";
        EXPECT_EQ(h.seg->type(), ES_SEG_PLACEHOLDER_EMPTY);
    }
    {
        Holder h;
        h.seg->SetHolderBox(nullptr);
        EXPECT_EQ(h.seg->GetTextBox()->CheckHolderToObject(), 0) << "no prompt";
        EXPECT_EQ(h.seg->type(), ES_SEG_PLACEHOLDER_EMPTY);
        EXPECT_EQ(h.shape.GetFlags(), 0x1000u);
    }
    {
        Holder h;
        EXPECT_EQ(h.seg->GetTextBox()->CheckHolderToObject(), 1) << "no history: changed without records";
        EXPECT_EQ(h.seg->GetTextBox()->CheckHolderToObject(), 0) << "already filled";
        EXPECT_EQ(h.shape.GetFlags(), ES_HOLDER_FLAGS);
    }
}

// A placeholder that goes away is no longer highlighted in any view.
TEST(DocumentPlaceholder, ADestroyedPlaceholderIsNoLongerHighlighted)
{
    int viewA = 0, viewB = 0;
    auto* seg = new esSegPlaceHolder();
    esSegPlaceHolder other;
    EXPECT_EQ(esSegPlaceHolder::SetActiveHolder(&viewA, seg, -1, nullptr), 1);
    EXPECT_EQ(esSegPlaceHolder::SetActiveHolder(&viewB, &other, -1, nullptr), 1);
    delete seg;
    EXPECT_EQ(esSegPlaceHolder::GetActiveHolder(&viewA), nullptr);
    EXPECT_EQ(esSegPlaceHolder::GetActiveHolder(&viewB), &other);
    esSegPlaceHolder::SetActiveHolder(&viewB, nullptr, -1, nullptr);
}
