// The body's hit test: a point in a page's notes gives the note table, elsewhere the page's body
// table; pages without body text and owners outside the page list give nothing.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/edit/tests/edit_fixture.h"
#include "document/layout/escolumn.h"
#include "document/tables/esnotetable.h"
#include "document/tables/estable.h"
#include "document/testing/notes_fixture.h"

namespace
{
// Writing pages whose bodies are the strings ('*' a note reference), laid out; the controller on
// the first page's body.
struct HitPages
{
    // Members are built in the order of their declaration, so the document exists before the
    // controller takes its style sheet. Declaring ui above doc would hand it a style sheet from an
    // unconstructed object.
    explicit HitPages(std::initializer_list<std::u16string> bodies) : ui(doc.GetStyleSheet())
    {
        pages.push_back(dynamic_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING)));
        // InitFirstPage has already made the page for the first string, so pages are added from
        // index 1. That keeps pages[i] and the i-th string in step for the writing loop below.
        for (size_t i = 1; i < bodies.size(); i++)
        {
            pages.push_back(new esTextPage());
            doc.get_ppl()->Add(pages.back());
        }
        size_t i = 0;
        for (const std::u16string& body : bodies) notetest::WriteBody(pages[i++], body, notes);
        for (esTextPage* p : pages) p->GetTopTable()->SetModifiedFlags(0);
        doc.AdjustLayoutPages(1);
        ui.SetTextUI(pages[0]->GetTopTable());
    }
    // This runs before the members are destroyed, so the controller lets go of the body table
    // while the document that holds the page is still alive.
    ~HitPages() { ui.SetTextUI(nullptr); }

    esDocument doc{nullptr};
    std::vector<esTextPage*> pages;
    std::vector<esTmplNote*> notes;
    esTextUI ui;
};
} // namespace

TEST(BodyHit, ThePagesNotesOrItsBodyTable)
{
    // One body with a note reference and one without give both kinds of page in a single document.
    HitPages h({u"a*", u"b"});
    ASSERT_NE(h.ui.get_ppl(), nullptr);
    esNoteTable* notes = h.pages[0]->GetTopTable()->GetNoteTable();
    const esNoteForm* form = notes->GetForm(0, 0);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->GetFirstColumn(), nullptr);
    // The expected points come from the laid-out column of the first note: 10 units below its top
    // lies in the notes, 10 units above it in the body text.
    const zRect r = form->GetFirstColumn()->m_rcColumn;
    const int g = h.pages[0]->GetStartGPage();
    EXPECT_EQ(h.ui.HitTestBodyUI(POINT{r.left + 10, r.top + 10}, g), notes) << "over the notes";
    EXPECT_EQ(h.ui.HitTestBodyUI(POINT{r.left + 10, r.top - 10}, g), h.pages[0]->GetTopTable()) << "above them";
    const int second = h.pages[1]->GetStartGPage();
    // The second page must start on a later G page, otherwise the same point below would ask about
    // the first page again.
    ASSERT_GT(second, g);
    EXPECT_EQ(h.ui.HitTestBodyUI(POINT{r.left + 10, r.top + 10}, second), h.pages[1]->GetTopTable())
        << "a page without notes";
    EXPECT_EQ(h.ui.HitTestBodyUI(POINT{0, 0}, h.pages[1]->GetLastGPage() + 5), nullptr) << "a G page no page owns";
}

TEST(BodyHit, NothingOnADrawingPageOrOutsideThePageList)
{
    HitPages h({u"a"});
    esDocPage* drawing = h.doc.InsertNewSection(h.pages[0], ES_KIND_DRAWING, 1, 1);
    ASSERT_NE(drawing, nullptr);
    h.doc.AdjustLayoutPages(1);
    EXPECT_EQ(h.ui.HitTestBodyUI(POINT{10, 10}, drawing->GetStartGPage()), nullptr);
    edittest::WritingDoc doc;
    // The box gets no place in the page list of doc, which lends the controller its style sheet
    // and nothing else. Even a point well inside some page therefore has no body table to give.
    edittest::TextBox box({u"inside"});
    esTextUI other(doc.GetStyleSheet());
    other.SetTextUI(&box);
    EXPECT_EQ(other.HitTestBodyUI(POINT{10, 10}, 0), nullptr);
    other.SetTextUI(nullptr);
}
