// Going to an outline heading: the document makes the G page that shows it active and puts the
// caret at its start.
#include <gtest/gtest.h>
#include "document/testing/pages_fixture.h"
#include "document/edit/estextui.h"
#include "document/layout/escolumn.h"
#include "document/testing/layout_linecolumn.h"

namespace
{
// Three text pages; the second's frame holds "intro", enough filler to push "Heading" onto a later
// local page of the frame, and "Heading"; the layout is current.
struct Outline
{
    Outline() : pages({1, 3, 1})
    {
        esTextPage* second = static_cast<esTextPage*>(pages.page(1));
        second->SetTopTable(doctest::Frame({{u"intro"}}));
        esCell* cell = second->GetTopTable()->GetFirstCell();
        for (int i = 0; i < 600; i++)
        {
            auto* filler = new esPara();
            linetest::Fill(*filler, u"filler", 0);
            cell->Append(filler);
        }
        heading = new esPara();
        linetest::Fill(*heading, u"Heading", 0);
        cell->Append(heading);
        pages.doc.GetStyleSheet()->CheckMakeFont0();
        Settle();
    }
    // Laid out again and read by the outline.
    void Settle()
    {
        pages.doc.AdjustLayoutPages(0);
        pages.list()->SetUpFlags(0x7);
    }
    esTextUI* ui() { return pages.doc.GetTextUI(); }
    // The local page of the frame that shows the heading, from its laid-out row.
    int HeadingLocalPage() const
    {
        auto* row = static_cast<esParaRow*>(heading->GetFirstRow());
        return row && row->m_pColumn ? row->m_pColumn->m_wPageIndex : -1;
    }

    doctest::Pages pages;
    esPara* heading = nullptr;
};
} // namespace

TEST(DocumentTitle, TheHeadingsPageBecomesActiveAndTheCaretGoesToIt)
{
    Outline o;
    ASSERT_EQ(o.pages.doc.IsModified(), 0);
    ASSERT_EQ(o.pages.list()->GetActiveGPage(), 0);
    EXPECT_EQ(o.pages.doc.SetActiveTitle(o.heading), 1);
    // The second page starts at G page 1; the heading lies on a later local page of its frame.
    ASSERT_GT(o.HeadingLocalPage(), 0);
    EXPECT_EQ(o.pages.list()->GetActiveGPage(), 1 + o.HeadingLocalPage());
    EXPECT_NE(o.ui()->CheckUIType(1), 0u) << "bound to the body text";
    EXPECT_EQ(o.ui()->GetCaretOwner(), o.heading);
    EXPECT_EQ(o.ui()->caret().Pos(), 0);
    EXPECT_EQ(o.ui()->GetSelCount(), 0);
}

// Each case leaves the active page and the controller as they were.
TEST(DocumentTitle, NothingMovesWhileTheLayoutOrTheRowCannotBeTrusted)
{
    struct Case
    {
        const char* name;
        void (*spoil)(Outline&);
    };
    const Case cases[] = {
        {"document modified", [](Outline& o) { o.pages.doc.SetModifiedFlags(1); }},
        {"outline bits not all set", [](Outline& o) { o.pages.list()->RemoveUpFlags(0x2); }},
        {"row on no column", [](Outline& o) { o.heading->GetFirstRow()->m_pColumn = nullptr; }},
        {"no rows", [](Outline& o) { o.heading->RemoveAllRows(); }},
        {"page of no list", [](Outline& o) {
             esDocPage* page = o.pages.page(1);
             page->SetParent(nullptr);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Outline o;
        esObject* parent = o.pages.page(1)->GetParent();
        c.spoil(o);
        EXPECT_EQ(o.pages.doc.SetActiveTitle(o.heading), 0);
        EXPECT_EQ(o.pages.list()->GetActiveGPage(), 0);
        EXPECT_EQ(o.ui()->IsValid(), 0);
        o.pages.page(1)->SetParent(parent);
    }
    Outline o;
    EXPECT_EQ(o.pages.doc.SetActiveTitle(nullptr), 0);
    // A paragraph in no cell.
    esPara loose;
    EXPECT_EQ(o.pages.doc.SetActiveTitle(&loose), 0);
}
