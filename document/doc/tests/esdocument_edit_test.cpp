// Structural edits beyond pages: the text area, bookmarks and inserted documents, each one undo
// step that undoes and redoes.
#include <gtest/gtest.h>
#include <string>
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/layout/estmplmark.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
// A text page whose first line holds the bookmarks "one" and "two", then a drawing page.
struct MarkedDoc
{
    MarkedDoc()
    {
        page = static_cast<esTextPage*>(doc.InitFirstPage(ES_KIND_WRITING));
        list = doc.get_ppl();
        list->Add(new esGrapPage());
        doc.AdjustLayoutPages(1);
        line = page->GetTopTable()->GetFirstCell()->GetFirst();
        for (const char16_t* name : {u"one", u"two"})
        {
            auto* mark = new esTmplBookMark(list->GetBookMarks()->AddName(name));
            line->AppendChrObj(mark);
            list->RegisterBookmark(mark);
        }
    }
    // The count of bookmark characters in the line.
    int Count() const
    {
        int n = 0;
        for (int i = 0; i < line->length(); i++)
            if (esChrObj* o = line->GetChrObj(i)) n += o->isKindOf(esTmplBookMark::ID()) ? 1 : 0;
        return n;
    }
    // The name indexes of the marks in the line, in order.
    std::string Marks() const
    {
        std::string out;
        for (int i = 0; i < line->length(); i++)
            if (esChrObj* o = line->GetChrObj(i))
                if (o->isKindOf(esTmplBookMark::ID()))
                    out += std::to_string(static_cast<esTmplBookMark*>(o)->GetNameIndex());
        return out;
    }

    esDocument doc{nullptr};
    esTextPage* page = nullptr;
    esPageList* list = nullptr;
    esTextLine* line = nullptr;
};
} // namespace

TEST(DocumentEdit, AdjustTextAreaMovesATextPagesEdgeAndLeavesADrawingPageAlone)
{
    MarkedDoc d;
    esTopTable* top = d.page->GetTopTable();
    const RECT before = top->GetMargins();
    d.doc.AdjustTextArea(0, 3, 700);
    const RECT after = top->GetMargins();
    ASSERT_NE(after.top, before.top);
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(top->GetMargins().top, before.top);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(top->GetMargins().top, after.top);

    // The drawing page (G page 1), a G page out of range: nothing changes, nothing recorded.
    esDocPage* drawing = d.page->GetNext();
    ASSERT_NE(drawing, nullptr);
    const WORD drawingType = drawing->type();
    const int steps = d.doc.OnUnset(1);
    ASSERT_EQ(steps, 1);
    ASSERT_EQ(d.doc.OnUnset(1), 0) << "the history is empty again";
    for (int g : {1, -1, 99})
    {
        d.doc.AdjustTextArea(g, 3, 700);
        EXPECT_EQ(drawing->type(), drawingType) << g;
        EXPECT_EQ(d.doc.OnUnset(1), 0) << "nothing recorded for G page " << g;
    }
    EXPECT_EQ(top->GetMargins().top, before.top);
}

TEST(DocumentEdit, ARenameIsOneStepAndADuplicateOrUnchangedNameIsRefused)
{
    MarkedDoc d;
    esTmplBookMark* one = d.list->GetBookMark(u"one");
    ASSERT_NE(one, nullptr);
    const WORD oldIndex = one->GetNameIndex();
    EXPECT_EQ(d.doc.RenameBookMark(one, u"two"), 0) << "another bookmark has the name";
    EXPECT_EQ(d.doc.RenameBookMark(one, u"ONE"), 0) << "the current name, in any case";
    EXPECT_EQ(d.doc.RenameBookMark(one, nullptr), 0);
    EXPECT_EQ(d.doc.RenameBookMark(nullptr, u"x"), 0);
    EXPECT_EQ(d.doc.OnUnset(1), 0) << "refusals record nothing";

    ASSERT_EQ(d.doc.RenameBookMark(one, u"first"), 1);
    EXPECT_EQ(d.list->GetBookMark(u"first"), one);
    EXPECT_EQ(d.list->GetBookMark(u"one"), nullptr);
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(one->GetNameIndex(), oldIndex);
    EXPECT_EQ(d.list->GetBookMark(u"one"), one);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.list->GetBookMark(u"first"), one);
}

TEST(DocumentEdit, ADeletedBookmarkLeavesItsLineAndComesBackOnUndo)
{
    MarkedDoc d;
    const std::string both = d.Marks();
    ASSERT_EQ(both.size(), 2u);
    const int length = d.line->length();
    EXPECT_EQ(d.doc.DeleteBookMark(u"none"), 0);
    EXPECT_EQ(d.doc.DeleteBookMark(nullptr), 0);
    ASSERT_EQ(d.doc.DeleteBookMark(u"one"), 1);
    EXPECT_EQ(d.Marks(), both.substr(1));
    EXPECT_EQ(d.line->length(), length - 1);
    EXPECT_EQ(d.list->GetBookMark(u"one"), nullptr);
    // The undo brings the mark's character back (its copy does not carry the name index).
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.line->length(), length);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.line->length(), length - 1);

    // A registered mark that stands in no line cannot be deleted.
    esTmplBookMark loose(d.list->GetBookMarks()->AddName(u"loose"));
    d.list->RegisterBookmark(&loose);
    EXPECT_EQ(d.doc.DeleteBookMark(u"loose"), 0);
    d.list->GetBookMarks()->Unregister(&loose);
}

TEST(DocumentEdit, RemovingAllBookmarksIsOneStep)
{
    MarkedDoc d;
    ASSERT_EQ(d.Count(), 2);
    ASSERT_EQ(d.doc.RemoveAllBookmarks(), 1);
    EXPECT_EQ(d.Marks(), "");
    EXPECT_EQ(d.doc.RemoveAllBookmarks(), 0) << "none left";
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.Count(), 2) << "one step brings both back";
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.Count(), 0);
}

// The other document's pages come after the active page as one step; the other document keeps
// its password.
TEST(DocumentEdit, AnInsertedDocumentKeepsItsOwnPassword)
{
    esDocument other(nullptr);
    other.InitFirstPage(ES_KIND_WRITING);
    other.get_ppl()->Add(new esGrapPage());
    other.AdjustLayoutPages(1);
    other.SetPassword(u"secret");

    MarkedDoc d;
    ASSERT_EQ(d.list->GetCount(), 2);
    ASSERT_EQ(d.doc.InsertDocument(&other), 1);
    EXPECT_EQ(d.list->GetCount(), 4);
    EXPECT_EQ(d.page->GetNext()->type(), ES_KIND_WRITING) << "after the active (first) page";
    zwstr password;
    other.GetPassword(password);
    EXPECT_EQ(password, zwstr(u"secret"));
    EXPECT_EQ(other.get_ppl()->GetCount(), 2);

    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.list->GetCount(), 2);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.list->GetCount(), 4);

    EXPECT_EQ(d.doc.InsertDocument(nullptr), 0);
    EXPECT_EQ(d.doc.InsertDocument(&d.doc), 0);
}
