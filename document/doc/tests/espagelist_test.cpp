/*
 * Exercises the page list from an empty list to a laid-out document: index queries, insertion,
 * numbering, removal, storing and loading, the page factories and bookmarks. Layout matters
 * throughout, because a text page can span several G pages and lookups by G page answer
 * differently before the list has been laid out. Most tests build a fresh document and reach the
 * list through it, so the list is not deleted here. The store and load helpers work on plain
 * bytes, which lets a test alter a stored list before reading it back.
 */
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocument.h"
#include "document/testing/esstore_fixture.h"

namespace
{
// With a style sheet this gives the document form, with null the larger snapshot form.
std::vector<BYTE> Store(esPageList* list, esStyleSheet* sheet)
{
    return estest::StoreBytes(*list, sheet);
}

// Reads the bytes into the list; false when the read raised the memory exception.
bool Load(esPageList* list, esStyleSheet* sheet, const std::vector<BYTE>& bytes)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    // The archive reads from the block, which must outlive it; the block is therefore declared
    // first.
    zArchive ar(&block, 1);
    // Only an int is caught. Another type of exception would leave the helper and fail the test
    // instead of passing for damaged data.
    try
    {
        list->Serialize(ar, sheet, 0);
    }
    catch (int)
    {
        return false;
    }
    return true;
}

// Three text pages, the middle one over three G pages, laid out.
void ThreePages(esBaseDoc& doc)
{
    esPageList* list = doc.get_ppl();
    for (int i = 0; i < 3; i++)
    {
        esTextPage* page = new esTextPage();
        // The middle page takes G pages 1 to 3, leaving 0 to the first page and 4 to the last: 1 +
        // 3 + 1 = 5.
        if (i == 1) page->SetPageCount(3);
        list->Add(page);
    }
    list->RecalcLayoutPages();
}
} // namespace

TEST(PageList, AnEmptyListAnswersEveryIndexQueryAndStoresTwoZeroWords)
{
    esBaseDoc doc(nullptr);
    esPageList* list = doc.get_ppl();
    EXPECT_EQ(list->type(), 2);
    EXPECT_EQ(list->SearchUp(ES_LEVEL_PAGELIST), list);
    EXPECT_EQ(list->GetDocument(), &doc);
    EXPECT_EQ(list->GetPage(0), nullptr);
    EXPECT_EQ(list->GetPage(-1), nullptr);
    // The active index is 0 even though there is no page at 0, so it doesn't prove that a page
    // exists.
    EXPECT_EQ(list->GetActiveGPage(), 0);
    EXPECT_EQ(list->IsValid(), 0);
    EXPECT_EQ(list->GPageToPPage(0), -1);
    EXPECT_EQ(list->PPageToGPage(3), 0);
    EXPECT_EQ(list->GetPaper(0), nullptr);
    EXPECT_EQ(list->GetBkPageType(-1), 0);
    EXPECT_EQ(Store(list, doc.GetStyleSheet()), (std::vector<BYTE>{0, 0, 0, 0}));
    EXPECT_GT(Store(list, nullptr).size(), 4u) << "a snapshot carries the undo history too";
}

TEST(PageList, PagesNeverLaidOutAnswerTheLastPage)
{
    esBaseDoc doc(nullptr);
    esPageList* list = doc.get_ppl();
    esDocPage* a = new esTextPage();
    esDocPage* b = new esGrapPage();
    list->Add(a);
    list->Add(b);
    // Without a layout the index is not examined for range: -1 and 7 both give the last page
    // added. A non-null result therefore doesn't mean the index was valid, while the paper lookup
    // below still answers -1.
    for (int g : {-1, 0, 1, 7})
        EXPECT_EQ(list->GetPage(g), b) << g;
    EXPECT_EQ(list->GPageToPPage(0), -1);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(a->GetParent(), list);
    EXPECT_EQ(a->GetNext(), b);
    EXPECT_EQ(b->GetPrev(), a);
    EXPECT_EQ(list->GetUpFlags(0x7), 0u) << "adding pages clears the outline's bits";
}

TEST(PageList, InsertPlacesPagesBeforeOrAfterAnotherOrAtTheEnds)
{
    esBaseDoc doc(nullptr);
    esPageList* list = doc.get_ppl();
    esDocPage* b = new esTextPage();
    list->Add(b);
    esDocPage* a = new esTextPage();
    // The last argument chooses the side: 0 puts the page before the reference, 1 after it. With a
    // null reference 0 means the end of the list and 1 the start. The order grows as b; a b; a b
    // d; a b c d; first a b c d.
    list->Insert(a, b, 0);
    esDocPage* d = new esTextPage();
    list->Insert(d, nullptr, 0);
    esDocPage* c = new esTextPage();
    list->Insert(c, b, 1);
    esDocPage* first = new esTextPage();
    list->Insert(first, nullptr, 1);
    std::vector<esDocPage*> order;
    // Returning 0 from the callback keeps the walk going.
    list->EnumPage([&](esDocPage* p) {
        order.push_back(p);
        return 0;
    });
    EXPECT_EQ(order, (std::vector<esDocPage*>{first, a, b, c, d}));
    EXPECT_EQ(list->GetFirstPage(), first);
    EXPECT_EQ(list->GetLastPage(), d);
}

TEST(PageList, LayoutNumbersGPagesAndPapersAndClampsTheActivePage)
{
    esBaseDoc doc(nullptr);
    ThreePages(doc);
    esPageList* list = doc.get_ppl();
    EXPECT_EQ(list->IsValid(), 1);
    EXPECT_EQ(list->GetGPageCount(), 5);
    EXPECT_EQ(list->GetPaperCount(), 5);
    esDocPage* middle = list->GetFirstPage()->GetNext();
    EXPECT_EQ(middle->GetStartGPage(), 1);
    EXPECT_EQ(middle->GetLastGPage(), 3);
    EXPECT_EQ(middle->GetSerial(), 2);
    EXPECT_EQ(list->GetPage(3), middle);
    EXPECT_EQ(list->GPageToPPage(4), 4);
    EXPECT_EQ(list->GPageToPPage(5), -1);
    EXPECT_EQ(list->IsLastInPageOjbect(4), 1);
    EXPECT_EQ(list->IsLastInPageOjbect(3), 0);

    // Clamping: (g, query) -> result, active afterwards.
    struct
    {
        // A query of 1 only returns the clamped index, while 0 also makes it active. With five G
        // pages, 9 becomes 4: as a query it leaves 0 active, as a real call it moves to 4. The
        // cases run in order on one list, so each expected active page builds on the call before.
        int g, query, result, active;
    } cases[] = {{2, 1, 2, 0}, {9, 1, 4, 0}, {9, 0, 4, 4}, {-1, 0, 4, 4}, {1, 0, 1, 1}, {1, 0, 1, 1}};
    for (auto& c : cases)
    {
        EXPECT_EQ(list->SetActiveGPage(c.g, c.query), c.result) << c.g << "," << c.query;
        EXPECT_EQ(list->GetActiveGPage(), c.active) << c.g << "," << c.query;
    }
    // G page 1 is the first of the middle page's three, so the active index maps back to that
    // page.
    EXPECT_EQ(list->GetActivePage(), middle);
}

TEST(PageList, ARemovedPageLeavesNoTableEntryBehind)
{
    esBaseDoc doc(nullptr);
    ThreePages(doc);
    esPageList* list = doc.get_ppl();
    // Index 4 is valid now but lies past the end once the middle page's three G pages are gone,
    // since 5 - 3 leaves only 0 and 1.
    list->SetActiveGPage(4, 0);
    esDocPage* middle = list->GetFirstPage()->GetNext();
    // No layout call follows: the removal itself must bring the G page table and the active index
    // up to date.
    ASSERT_EQ(middle->DeleteSlef(0), 1);
    EXPECT_EQ(list->GetGPageCount(), 2);
    for (int g = 0; g < 2; g++)
        EXPECT_NE(list->GetPage(g), nullptr);
    EXPECT_EQ(list->GetActiveGPage(), 1) << "clamped into the shorter layout";
    EXPECT_EQ(list->GetFirstPage()->GetNext(), list->GetLastPage());
}

TEST(PageList, AnUnknownPageCodeEndsTheReadAsDamaged)
{
    esBaseDoc doc(nullptr), back(nullptr);
    doc.get_ppl()->Add(new esTextPage());
    // The second stored word is the number of pages. Raising its low byte from 1 to 2 makes the
    // reader expect another page after the first.
    std::vector<BYTE> bytes = Store(doc.get_ppl(), doc.GetStyleSheet());
    // A second page whose code no factory knows.
    bytes[2] = 2;
    // Low byte first, these two bytes make the code 0x2003, for which CreatePage returns null.
    bytes.push_back(0x03);
    bytes.push_back(0x20);
    EXPECT_FALSE(Load(back.get_ppl(), back.GetStyleSheet(), bytes));
    EXPECT_EQ(back.get_ppl()->GetCount(), 1) << "the first page was read before the unknown code";
}

TEST(PageList, FactoriesMakePagesByClassCodeAndByKind)
{
    // The two factories read the same number differently: CreatePage takes a class code,
    // MakeDocPage a kind. Given 0x2002, the first makes a page of class 0x2002 and the second one
    // of class 0x2001.
    struct
    {
        WORD code;
        WORD created;  // CreatePage's class code, 0 for none
        WORD made;     // MakeDocPage's class code, 0 for none
    } cases[] = {{0x2001, 0x2001, 0x2001}, {0x2002, 0x2002, 0x2001}, {0x2004, 0, 0x2001}, {0x200F, 0x200F, 0},
                 {0x2010, 0, 0x2002},      {0x2020, 0, 0x2002},      {0x2040, 0, 0x200F}, {0x2003, 0, 0}};
    for (auto& c : cases)
    {
        esDocPage* created = esPageList::CreatePage(c.code);
        esDocPage* made = esPageList::MakeDocPage(c.code);
        // Either factory may return null, which counts as 0 here; deleting a null pointer below
        // does nothing.
        EXPECT_EQ(created ? created->type() : 0, c.created) << std::hex << c.code;
        EXPECT_EQ(made ? made->type() : 0, c.made) << std::hex << c.code;
        delete created;
        delete made;
    }
    // Kind 0x2001 makes a stream page; class code 0x2001 a plain one.
    esTextPage* stream = static_cast<esTextPage*>(esPageList::MakeDocPage(0x2001));
    esTextPage* plain = static_cast<esTextPage*>(esPageList::CreatePage(0x2001));
    EXPECT_EQ(stream->GetSpacing(1), 400);
    EXPECT_EQ(stream->GetSpacing(3), 400);
    EXPECT_EQ(stream->IsTableMode(), 0);
    EXPECT_EQ(plain->GetSpacing(1), 200) << "a new text frame's own cell spacing";
    delete stream;
    delete plain;
}

TEST(PageListBookmarks, ListsComeByNameOrByPositionAndRenamesUndo)
{
    esDocument doc(nullptr);
    ThreePages(doc);
    esPageList* list = doc.get_ppl();
    esBookMarks* marks = list->GetBookMarks();
    // A bookmark holds an index into the name table rather than the text, so the names are added
    // before the bookmarks are made.
    esTmplBookMark b(marks->AddName(u"b")), a(marks->AddName(u"a"));
    // The page counts before the height: b at 500 on the first page comes ahead of a at 100 on the
    // second. Registering a first shows that the order is not that of registration.
    b.ResetPagePositon(list->GetFirstPage(), 0, POINT{0, 500});
    a.ResetPagePositon(list->GetFirstPage()->GetNext(), 0, POINT{0, 100});
    list->RegisterBookmark(&a);
    list->RegisterBookmark(&b);

    zWstrArray byPosition, byName;
    EXPECT_EQ(list->GetBookMarkList(&byPosition, 1), 2);
    ASSERT_EQ(byPosition.GetCount(), 2u);
    EXPECT_EQ(zwstr(byPosition[0]), zwstr(u"b"));
    EXPECT_EQ(zwstr(byPosition[1]), zwstr(u"a"));
    EXPECT_EQ(list->GetBookMarkList(&byName, 0), 2);
    EXPECT_EQ(zwstr(byName[0]), zwstr(u"a"));
    EXPECT_EQ(zwstr(byName[1]), zwstr(u"b"));

    POINT pt;
    EXPECT_EQ(list->GetMarkPosition(u"A", pt), 1) << "names compare without regard to case";
    EXPECT_EQ(pt.y, 100);
    // An unknown name is reported as -1.
    EXPECT_EQ(list->GetMarkPosition(u"none", pt), -1);

    // Renaming "a" to "c" as the document does: the message, then the record {new, old}.
    const WORD oldIndex = a.GetNameIndex(), newIndex = marks->AddName(u"c");
    {
        // The logger lives only in this block, so the undo step is closed before OnUnset is
        // called.
        esUndoLogger logger(&doc, 335, 0, 0);
        ASSERT_EQ(logger.IsOpen(), 1);
        // The message takes the old index first, whereas the record below stores the new one
        // first; swapping either pair would reverse the rename.
        list->SendEpMessage(doc.GetStyleSheet(), 272, oldIndex, newIndex);
        WORD* record = (WORD*)malloc(2 * sizeof(WORD));
        record[0] = newIndex;
        record[1] = oldIndex;
        // The size is in bytes, two words making 4. The record is handed over with the call, and
        // the test doesn't free it.
        esObject::GetUndo()->Rec_Data(list, 0xE05A, record, 2 * sizeof(WORD));
    }
    EXPECT_EQ(list->GetBookMark(u"c"), &a);
    // Passing 1 undoes and 0 redoes. Both ways the name leads to the same bookmark object, so a
    // rename never replaces it.
    EXPECT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(list->GetBookMark(u"a"), &a);
    EXPECT_EQ(list->GetBookMark(u"c"), nullptr);
    EXPECT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(list->GetBookMark(u"c"), &a);
    EXPECT_EQ(list->GetBookMark(newIndex), &a);
}
