// Structural edits beyond pages: the text area, bookmarks and inserted documents, each one undo
// step that undoes and redoes.
#include <gtest/gtest.h>
#include <string>
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esbookmarks.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/edit/estextui.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/text/epos.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"

namespace
{
// A text page whose first line holds the bookmarks "one" and "two", then a drawing page.
struct MarkedDoc
{
    // Builds the document in the order the parts need: the first page brings the text line, and
    // the layout gives the drawing page its place as G page 1. A mark gets the index of its name,
    // goes into the line and is then registered, since only registered marks are found by name.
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
        // GetChrObj gives null for a position that holds no object, such as a plain character, so
        // the loop has to test it before asking for the kind.
        for (int i = 0; i < line->length(); i++)
            if (esChrObj* o = line->GetChrObj(i)) n += o->isKindOf(esTmplBookMark::ID()) ? 1 : 0;
        return n;
    }
    // The name indexes of the marks in the line, in order.
    std::string Marks() const
    {
        // The indexes are joined without a separator. Tests that cut this string by position rely
        // on one digit for each mark, so the name indexes must stay below 10.
        std::string out;
        for (int i = 0; i < line->length(); i++)
            if (esChrObj* o = line->GetChrObj(i))
                if (o->isKindOf(esTmplBookMark::ID()))
                    out += std::to_string(static_cast<esTmplBookMark*>(o)->GetNameIndex());
        return out;
    }

    // page, list and line point into doc and do not own anything. They are valid only as long as
    // this struct lives.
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
    // Edge 3 is the top margin, and the first argument is a G page index, here the text page.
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
    // The change was redone just above, so this undo takes back the only step. The next call finds
    // nothing and returns 0, which gives the loop a clean history to check against.
    const int steps = d.doc.OnUnset(1);
    ASSERT_EQ(steps, 1);
    ASSERT_EQ(d.doc.OnUnset(1), 0) << "the history is empty again";
    // 1 is the drawing page, while -1 and 99 lie before and behind the existing G pages.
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
    // A mark stores only the index of its name, so a rename gives it another index and undo must
    // bring this one back.
    const WORD oldIndex = one->GetNameIndex();
    EXPECT_EQ(d.doc.RenameBookMark(one, u"two"), 0) << "another bookmark has the name";
    // Names are compared without regard to case, so "ONE" counts as the name the mark already has.
    EXPECT_EQ(d.doc.RenameBookMark(one, u"ONE"), 0) << "the current name, in any case";
    EXPECT_EQ(d.doc.RenameBookMark(one, nullptr), 0);
    EXPECT_EQ(d.doc.RenameBookMark(nullptr, u"x"), 0);
    EXPECT_EQ(d.doc.OnUnset(1), 0) << "refusals record nothing";

    ASSERT_EQ(d.doc.RenameBookMark(one, u"first"), 1);
    // The lookup has to follow the rename at once: the new name finds the same object and the old
    // name finds nothing.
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
    // Two characters mean one digit for each of the two indexes, which the substr call below
    // depends on.
    ASSERT_EQ(both.size(), 2u);
    const int length = d.line->length();
    EXPECT_EQ(d.doc.DeleteBookMark(u"none"), 0);
    EXPECT_EQ(d.doc.DeleteBookMark(nullptr), 0);
    ASSERT_EQ(d.doc.DeleteBookMark(u"one"), 1);
    // "one" stands first in the line, so dropping the first digit leaves the index of "two".
    EXPECT_EQ(d.Marks(), both.substr(1));
    EXPECT_EQ(d.line->length(), length - 1);
    EXPECT_EQ(d.list->GetBookMark(u"one"), nullptr);
    // The undo brings the mark's character back, listed under its name again.
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.Count(), 2);
    EXPECT_EQ(d.line->length(), length);
    // The order matters as well as the count: the mark must return to its old position in front of
    // "two".
    EXPECT_EQ(d.Marks(), both);
    ASSERT_NE(d.list->GetBookMark(u"one"), nullptr);
    // The mark is looked up again instead of using an earlier pointer, and it must know the line
    // it stands in.
    EXPECT_EQ(d.list->GetBookMark(u"one")->GetOwnLine(), d.line);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.Count(), 1);
    EXPECT_EQ(d.line->length(), length - 1);

    // A registered mark that stands in no line cannot be deleted.
    esTmplBookMark loose(d.list->GetBookMarks()->AddName(u"loose"));
    d.list->RegisterBookmark(&loose);
    EXPECT_EQ(d.doc.DeleteBookMark(u"loose"), 0);
    // The list must forget the mark before it goes out of scope, or it would keep a pointer to a
    // dead object.
    d.list->GetBookMarks()->Unregister(&loose);
}

// The body's controller edits the first line, the caret at pos.
esTextUI* EditAt(MarkedDoc& d, int pos)
{
    d.doc.GetStyleSheet()->CheckMakeFont0();
    esTextUI* ui = d.doc.GetTextUI();
    ui->SetTextUI(d.page->GetTopTable());
    // Start and end are the same position, which makes a bare caret and not a selection.
    ui->GetSelector()->Select(ePos(d.line, pos, ES_TRIM_NORMAL), ePos(d.line, pos, ES_TRIM_NORMAL), 0);
    return ui;
}

// A bookmark goes in at the caret as one step, found by its name; undo takes it out of the line
// and out of reach by name, redo brings both back.
TEST(DocumentEdit, InsertingABookmarkAtTheCaretIsOneStep)
{
    MarkedDoc d;
    // The text controller has no table yet, so there is no caret to insert at.
    EXPECT_EQ(d.doc.InsertBookMark(u"three"), 0) << "no text is being edited";
    esTextUI* ui = EditAt(d, 1);
    ASSERT_EQ(ui->GetCaretOwner(), d.line);
    const int length = d.line->length();
    // The cast gives all elements of the list one type, as a plain nullptr would not match the
    // strings and the list would not compile. "TWO" checks that a name in use is found in any
    // case.
    for (const char16_t* refused : {(const char16_t*)nullptr, u"", u"one", u"TWO"})
        EXPECT_EQ(d.doc.InsertBookMark(refused), 0) << (refused ? "a name in use, in any case" : "no name");
    EXPECT_EQ(d.doc.OnUnset(1), 0) << "refusals record nothing";
    EXPECT_EQ(d.line->length(), length);

    const std::string before = d.Marks();
    ASSERT_EQ(d.doc.InsertBookMark(u"three"), 1);
    esTmplBookMark* three = d.list->GetBookMark(u"three");
    ASSERT_NE(three, nullptr);
    // Position 1 lies between the two marks, so the new object takes index 1 and "two" moves to 2.
    EXPECT_EQ(d.line->GetChrObj(1), three) << "at the caret";
    EXPECT_EQ(d.line->GetAt(1), ES_CHR_BOOKMARK);
    EXPECT_EQ(zwstr(d.list->GetBookMarks()->GetName(three->GetNameIndex())), zwstr(u"three"));
    EXPECT_EQ(ui->caret().Pos(), 1) << "the caret stands before the mark";
    // The new index must appear between the two old ones, which shows that neither mark was
    // replaced or moved past the other.
    EXPECT_EQ(d.Marks(), before.substr(0, 1) + std::to_string(three->GetNameIndex()) + before.substr(1));
    EXPECT_EQ(d.doc.InsertBookMark(u"three"), 0) << "the name is taken now";

    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.line->length(), length);
    EXPECT_EQ(d.Marks(), before);
    // Undo has to clean up both places, the line and the register of names. A name left behind
    // would make the mark reachable although it stands in no line.
    EXPECT_EQ(d.list->GetBookMark(u"three"), nullptr);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.line->length(), length + 1);
    ASSERT_NE(d.list->GetBookMark(u"three"), nullptr);
    // The mark is fetched by name again after the redo, and the line must hold that same object.
    EXPECT_EQ(d.line->GetChrObj(1), d.list->GetBookMark(u"three"));
    // The controller lets go of the table before the document is destroyed at the end of the test.
    ui->SetTextUI(nullptr);
}

// With a selection in one line the mark goes in at the caret and the selection is dropped, not
// deleted; a selection over two lines is refused.
TEST(DocumentEdit, ABookmarkDropsASelectionInOneLineAndRefusesOneOverTwo)
{
    MarkedDoc d;
    // The second line holds three characters, so the selections below can cross from one line to
    // the next or stay inside one.
    auto* second = new esPara();
    second->InsertString(u"xyz", 3, 0, 0);
    d.page->GetTopTable()->GetFirstCell()->Append(second);
    esTextUI* ui = EditAt(d, 0);
    ui->GetSelector()->Select(ePos(d.line, 0, ES_TRIM_NORMAL), ePos(second, 2, ES_TRIM_NORMAL), 0);
    // Null means that the selection does not lie in a single line, which is the case that must be
    // refused.
    ASSERT_EQ(ui->IsSingleLineMode(0), nullptr);
    EXPECT_EQ(d.doc.InsertBookMark(u"three"), 0);
    EXPECT_EQ(d.doc.OnUnset(1), 0);

    ui->GetSelector()->Select(ePos(second, 0, ES_TRIM_NORMAL), ePos(second, 2, ES_TRIM_NORMAL), 0);
    ASSERT_EQ(ui->GetSelState(), ES_SS_TEXT);
    // The position is noted before the insert, because the insert drops the selection and sets a
    // caret in its place.
    const int at = ui->caret().Pos();
    ASSERT_EQ(d.doc.InsertBookMark(u"three"), 1);
    // Three characters plus the mark make 4. If the selected two had been replaced, the length
    // would be 2.
    EXPECT_EQ(second->length(), 4) << "nothing of the selection was deleted";
    EXPECT_EQ(second->GetChrObj(at), d.list->GetBookMark(u"three"));
    EXPECT_EQ(ui->GetSelState(), ES_SS_CARET);
    EXPECT_EQ(ui->caret().Owner(), second);
    EXPECT_EQ(ui->caret().Pos(), at);
    ui->SetTextUI(nullptr);
}

// A saved document keeps its bookmarks' names, and a mark read into a line under a page list is
// listed at once, before any layout.
TEST(DocumentEdit, BookmarkNamesSurviveASaveAndAReadMarkIsListedAtOnce)
{
    // The bytes are copied out so that they outlive the first document. The names found later can
    // then come only from the stored data.
    std::vector<BYTE> bytes;
    {
        MarkedDoc d;
        zMemory block;
        // Mode 0 stores and mode 1 loads. Serialize returns 0 when it succeeds.
        zArchive ar(&block, 0);
        ASSERT_EQ(d.doc.Serialize(ar), 0);
        // The archive is closed before the block is read, so that the data it still holds has
        // reached the block.
        ar.Close();
        bytes.assign(block.GetData(), block.GetData() + block.GetLength());
    }
    esDocument back(nullptr);
    {
        zMemory block;
        block.CopyFrom(bytes.data(), (unsigned)bytes.size());
        zArchive ar(&block, 1);
        ASSERT_EQ(back.Serialize(ar), 0);
    }
    for (const char16_t* name : {u"one", u"two"})
    {
        esTmplBookMark* mark = back.get_ppl()->GetBookMark(name);
        ASSERT_NE(mark, nullptr) << "the name is kept";
        EXPECT_EQ(zwstr(back.get_ppl()->GetBookMarks()->GetName(mark->GetNameIndex())), zwstr(name));
        int local = -1;
        POINT at{0, 0};
        // No layout has run on the document that was read, so the mark has no position and null
        // comes back, yet it is already found by name.
        EXPECT_EQ(mark->GetPositionInfo(local, at), nullptr) << "listed before any layout placed it";
    }

    MarkedDoc d;
    esTmplBookMark* one = d.list->GetBookMark(u"one");
    zMemory block;
    {
        zArchive out(&block, 0);
        // One mark is stored alone, to test its own reading without the rest of the document.
        one->Serialize(out, nullptr, 0);
        out.Close();
    }
    auto* read = new esTmplBookMark(0);
    // The empty mark goes into the line before it is read. Through the line it can reach the page
    // list, which it needs to register itself while reading.
    d.line->AppendChrObj(read);
    ASSERT_EQ(read->IsRegistered(), 0);
    zMemory stored;
    stored.CopyFrom(block.GetData(), (unsigned)block.GetLength());
    zArchive in(&stored, 1);
    // The stored record begins with a word that the mark's own read does not take, so it has to be
    // consumed first. Without this the name index would be read from the wrong place.
    in.ReadWord();
    read->Serialize(in, nullptr, 0);
    EXPECT_EQ(read->IsRegistered(), 1);
    EXPECT_EQ(read->GetNameIndex(), one->GetNameIndex());
}

// An inserted document's bookmarks come with their names, mapped into this document's strings.
TEST(DocumentEdit, AnInsertedDocumentsBookmarksKeepTheirNames)
{
    MarkedDoc other;
    // The name "far" exists only in the other document. "one" and "two" are in both, so finding
    // them would not show where they came from.
    ASSERT_EQ(other.doc.RenameBookMark(other.list->GetBookMark(u"one"), u"far"), 1);
    MarkedDoc d;
    ASSERT_EQ(d.list->GetBookMark(u"far"), nullptr);
    ASSERT_EQ(d.doc.InsertDocument(&other.doc), 1);
    esTmplBookMark* far = d.list->GetBookMark(u"far");
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(zwstr(d.list->GetBookMarks()->GetName(far->GetNameIndex())), zwstr(u"far"));
    // The search upward from the mark's line must end at this document's page list and not at the
    // other's.
    EXPECT_EQ(far->GetOwnLine()->SearchUp(1), d.list) << "it stands in the inserted page's text";
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    // The page and its marks leave in the same undo step, so the name must not be found after it.
    EXPECT_EQ(d.list->GetBookMark(u"far"), nullptr) << "gone with its page";
}

TEST(DocumentEdit, RemovingAllBookmarksIsOneStep)
{
    MarkedDoc d;
    ASSERT_EQ(d.Count(), 2);
    // Both marks are removed by one call. When nothing is left to remove it returns 0.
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
    // Two pages of its own and two inserted ones make 4.
    EXPECT_EQ(d.list->GetCount(), 4);
    // The order is now the first page, the other document's text page and drawing page, and then
    // the old drawing page.
    EXPECT_EQ(d.page->GetNext()->type(), ES_KIND_WRITING) << "after the active (first) page";
    zwstr password;
    other.GetPassword(password);
    EXPECT_EQ(password, zwstr(u"secret"));
    // The pages are copied, not moved, so the other document still has both of its own.
    EXPECT_EQ(other.get_ppl()->GetCount(), 2);

    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.list->GetCount(), 2);
    EXPECT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.list->GetCount(), 4);

    // Null and the document itself are refused; inserting a document into itself would read the
    // list that is being extended.
    EXPECT_EQ(d.doc.InsertDocument(nullptr), 0);
    EXPECT_EQ(d.doc.InsertDocument(&d.doc), 0);
}
