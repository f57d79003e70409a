/*
 * Tests the pages of a document: defaults, names, storing and reading, deletion, neighbours,
 * section properties, undo and temporary page numbers. A page is made, put into a document's page
 * list, changed through its setters and then checked through its getters, directly, after a trip
 * through stored bytes or after undo. Stored pages are read into a second document, so that the
 * compared values come from the bytes and not from the first page. Undoable changes stand inside
 * the scope of an esUndoLogger; OnUnset(1) then undoes the step and OnUnset(0) redoes it.
 */
#include <gtest/gtest.h>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/esdrawingpage.h"
#include "document/core/esprop.h"
#include "document/testing/esobject_fixture.h"
#include "document/doc/esdocument.h"
#include "document/doc/esheader.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/pagerecord_fixture.h"
#include "document/tables/estable.h"

using namespace estest;

namespace
{
// Gives the page's stored record as bytes, so that tests can compare or damage it. The sheet may
// be null.
std::vector<BYTE> Store(esDocPage* page, esStyleSheet* sheet)
{
    return StoreBytes(*page, sheet);
}
} // namespace

TEST(Pages, ANewTextPageStartsWithItsDefaults)
{
    esBaseDoc doc(nullptr);
    esTextPage* page = new esTextPage();
    EXPECT_EQ(page->GetPageType(), 0x2002) << "a new page table is in table mode";
    EXPECT_EQ(page->GetSectionInfo(), 0x1Cu);
    EXPECT_EQ(page->GetStartNumber(), 0);
    EXPECT_EQ(page->GetSlideInfo()->wEffect, 0x1900);
    EXPECT_EQ(page->GetPageID(), 0) << "outside a list no ID is handed out";
    EXPECT_EQ(zwstr(page->className()), zwstr(u"esDocPage"));
    doc.get_ppl()->Add(page);
    // In a list the first request hands out an ID, and later requests return the same one.
    const WORD id = page->GetPageID();
    EXPECT_NE(id, 0);
    EXPECT_EQ(page->GetPageID(), id);
    // Stream mode and table mode differ in the low bits of the page type: 0x2001 against 0x2002.
    page->InitAsStreamPage();
    EXPECT_EQ(page->GetPageType(), 0x2001);
    page->SetTableMode(1);
    EXPECT_EQ(page->GetPageType(), 0x2002);
    esGrapPage grap;
    esOlePage ole;
    EXPECT_EQ(grap.GetPageType(), 0x2010);
    EXPECT_EQ(ole.GetPageType(), 0x2040);
    EXPECT_EQ(zwstr(ole.className()), zwstr(u"esDrawingBase"));
}

TEST(Pages, SliceNamesDefaultToTheHostStringAndTheLocalGPage)
{
    Host host;
    // Default names are built from these host strings, which are looked up by number. Without them
    // the expected names below could not come out.
    host.strings = {{3263, u"Page"}, {3265, u"Drawing"}, {3269, u"Note"}};
    esBaseDoc doc(nullptr);
    esPageList* list = doc.get_ppl();
    list->Add(new esTextPage());
    esTextPage* second = new esTextPage();
    second->SetPageCount(3);
    list->Add(second);
    list->Add(new esGrapPage());
    list->Add(new esOlePage());
    // The start G page of a page depends on the page counts before it, so the layout is
    // recalculated after the last page is added and before names are asked for.
    list->RecalcLayoutPages();

    zwstr name;
    // One past the start is the second of this page's three G pages, and the page is second in the
    // list, hence "Page2(2)".
    second->GetSliceName(name, second->GetStartGPage() + 1, nullptr);
    EXPECT_EQ(name, zwstr(u"Page2(2)"));
    name.Empty();
    // The last page is the OLE page, so the one before it is the drawing page. It counts as third
    // among all pages, not as first among the drawings.
    list->GetLastPage()->GetPrev()->GetSliceName(name, 0, nullptr);
    EXPECT_EQ(name, zwstr(u"Drawing3"));
    name.Empty();
    list->GetFirstPage()->GetSliceName(name, 0, u"x");
    // A text passed as the third argument is put in brackets behind the name, after the host
    // string for notes.
    EXPECT_EQ(name, zwstr(u"Page1(Note: x)"));
    name = u"kept";
    list->GetLastPage()->GetSliceName(name, 4, nullptr);
    EXPECT_EQ(name, zwstr(u"kept")) << "an OLE page has no default name";
    second->SetSliceName(u"");
    second->SetSliceName(u"Own");
    // GetPageName takes a G page index. The first page covers index 0, so index 1 is the first G
    // page of the second page; index 9 finds no page and returns 0.
    EXPECT_EQ(list->GetPageName(1, name), 1);
    EXPECT_EQ(name, zwstr(u"Own(1)")) << "the first of its three G pages";
    EXPECT_EQ(list->GetPageName(9, name), 0);
}

TEST(Pages, ATextPageRoundTripsAllItsFields)
{
    esBaseDoc doc(nullptr), back(nullptr);
    esTextPage* page = new esTextPage();
    doc.get_ppl()->Add(page);
    page->SetSliceName(u"0123456789");
    page->SetSectionType(2, nullptr);
    page->SetFillStyle(7, 1);
    // The fields get values that differ from the defaults and from each other, so a field that is
    // skipped or swapped on reading shows up.
    tag_SLIDEINFO info{0x2A00, 0x0100, 0xDEADBEEF};
    page->SetSlideInfo(&info, 0x8001);
    page->SetFmtPage(3, 0);
    page->SetStartNumber(12);
    page->InitAsStreamPage();
    const WORD id = page->GetPageID();

    // Without a sheet, as undo snapshots store it: the frame's table part keeps its edges.
    const std::vector<BYTE> bytes = Store(page, nullptr);
    // The record starts with the page type 0x2001, low byte first.
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x20);
    esTextPage* read = static_cast<esTextPage*>(LoadPage(back.get_ppl(), nullptr, bytes));
    EXPECT_EQ(read->GetSliceNameRaw(), zwstr(u"0123456789"));
    EXPECT_EQ(read->GetSectionInfo(), page->GetSectionInfo());
    EXPECT_EQ(*read->GetSlideInfo(), info);
    EXPECT_EQ(read->GetFmtPageIndex(), 3);
    EXPECT_EQ(read->GetFillStyle(), 7);
    EXPECT_EQ(read->GetSkipCode(), 0x8001);
    EXPECT_EQ(read->GetPageID(), id);
    EXPECT_EQ(read->GetStartNumber(), 12);
    EXPECT_EQ(read->IsTableMode(), 0);
    // Storing the read page again must give the same bytes, which also covers stored fields that
    // have no getter checked above.
    EXPECT_EQ(Store(read, nullptr), bytes);
}

TEST(Pages, StoredIDsAndSkipCodesAreRenumberedIntoTheReadingDocument)
{
    esBaseDoc doc(nullptr), back(nullptr);
    esTextPage* page = new esTextPage();
    doc.get_ppl()->Add(page);
    // The stored page has ID 5 and jumps to page 5.
    for (int i = 0; i < 5; i++)
        page->GetPageID(), page->SetSliceName(u"p");
    std::vector<BYTE> bytes = Store(page, doc.GetStyleSheet());
    esSerialIdMap* map = back.GetSerialIdMap();
    // The IDs restart at 1 and eight are taken in the loop, so 9 is the next free one.
    map->Reset(1);
    for (int i = 0; i < 8; i++)
        map->Acquire(0);
    // ID words sit after flags (4), slide info (8), format page, fill style and skip code.
    bytes[2 + 4 + 8 + 4] = 0x05;
    // The skip code comes first, at bytes 18 and 19: 0x05 and 0x80 make 0x8005, the high bit plus
    // the target page 5. The page's own ID follows at bytes 20 and 21 as 5.
    bytes[2 + 4 + 8 + 5] = 0x80;
    bytes[2 + 4 + 8 + 6] = 0x05;
    bytes[2 + 4 + 8 + 7] = 0x00;
    // ID and skip code must go through the same map. Both hold 5, so both end at 9 and the jump
    // still leads to this page; the high bit of the skip code is kept.
    esDocPage* read = LoadPage(back.get_ppl(), back.GetStyleSheet(), bytes);
    EXPECT_EQ(read->GetPageID(), 9) << "5 is renumbered as 9";
    EXPECT_EQ(read->GetSkipCode(), 0x8009);

    // In clone mode the ID is not mapped but newly taken, 10 after the 9 above, and the skip code
    // keeps its stored target. The mode belongs to the sheet, so it is switched off again after
    // the read.
    back.GetStyleSheet()->SetAsCloneMode(1);
    esDocPage* clone = LoadPage(back.get_ppl(), back.GetStyleSheet(), bytes);
    back.GetStyleSheet()->SetAsCloneMode(0);
    EXPECT_EQ(clone->GetPageID(), 10) << "a clone gets a fresh ID";
    EXPECT_EQ(clone->GetSkipCode(), 0x8005);
}

TEST(Pages, ALongSliceNameIsStoredCutTo255Units)
{
    esBaseDoc doc(nullptr), back(nullptr);
    esTextPage* page = new esTextPage();
    doc.get_ppl()->Add(page);
    // 300 units are past the limit, so the last 45 are lost in the stored record.
    std::u16string longName(300, u'n');
    page->SetSliceName(longName.c_str());
    esDocPage* read = LoadPage(back.get_ppl(), nullptr, Store(page, nullptr));
    EXPECT_EQ(read->GetSliceNameRaw().GetLength(), 255);
}

// A header bit without the header's bytes behind it, and a canvas list that is not empty (canvases
// cannot be read yet): both end the read as damaged.
TEST(Pages, StreamsClaimingAMissingHeaderOrHoldingACanvasAreRefused)
{
    esBaseDoc doc(nullptr), back(nullptr);
    esTextPage* page = new esTextPage();
    doc.get_ppl()->Add(page);
    const std::vector<BYTE> good = Store(page, nullptr);
    // The header/footer byte sits behind the ID and the (empty) slice name.
    const size_t hf = 2 + 4 + 8 + 8 + 1;
    // The offset is 2 for the type, 4 for the flags, 8 for the slide info, 8 for format page, fill
    // style, skip code and ID, and 1 for the empty name: 23. A 0 there confirms that the page has
    // no header or footer and that the sum still fits the record.
    ASSERT_EQ(good[hf], 0);
    // The canvas list's last byte stands right before the text frame's record.
    const size_t frame = StoreBytes(*page->GetTopTable(), nullptr).size();
    for (size_t at : {hf, good.size() - frame - 1})
    {
        // Both positions start from a fresh copy, so the read meets only one wrong byte at a time.
        // LoadPage reports damage by throwing an int.
        std::vector<BYTE> bad = good;
        bad[at] = 1;
        EXPECT_THROW(LoadPage(back.get_ppl(), nullptr, bad), int) << at;
    }
}

TEST(Pages, OnlyTheOnlyPageRefusesToGo)
{
    esBaseDoc doc(nullptr);
    esPageList* list = doc.get_ppl();
    esDocPage* only = new esTextPage();
    list->Add(only);
    // The argument 1 only asks whether the page could go, 0 really removes it. Both are refused
    // while the page is the only one.
    EXPECT_EQ(only->DeleteSlef(1), 0);
    EXPECT_EQ(only->DeleteSlef(0), 0);
    EXPECT_EQ(list->GetFirstPage(), only);
    esDocPage* second = new esGrapPage();
    list->Add(second);
    EXPECT_EQ(second->DeleteSlef(1), 1) << "a dry run";
    EXPECT_EQ(list->GetCount(), 2);
    // Only this call takes the page out of the list. The pointer second is not used after it.
    EXPECT_EQ(second->DeleteSlef(0), 1);
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_EQ(list->GetLastPage(), only);
}

TEST(Pages, NeighboursAnswerTheWritingPageAndTheNextSectionType)
{
    esBaseDoc doc(nullptr);
    esPageList* list = doc.get_ppl();
    esTextPage* text = new esTextPage();
    text->InitAsStreamPage();
    esGrapPage* grap = new esGrapPage();
    esTextPage* last = new esTextPage();
    list->Add(text);
    list->Add(grap);
    list->Add(last);
    last->SetSectionType(1, nullptr);
    // 1 looks forward and 0 looks backward from the drawing page, which is no writing page itself.
    EXPECT_EQ(grap->GetNearbyWritingPage(1), last);
    EXPECT_EQ(grap->GetNearbyWritingPage(0), text);
    // A text page is its own answer, so the search starts at the page it is called on.
    EXPECT_EQ(text->GetNearbyWritingPage(0), text);
    EXPECT_EQ(text->GetCoteLineType(), 0);
    // Neither a text page with no page after it nor a drawing page has an answer, and both return
    // -1. This differs from 0, which is a valid type.
    EXPECT_EQ(last->GetCoteLineType(), -1);
    EXPECT_EQ(grap->GetCoteLineType(), -1);
    EXPECT_EQ(text->SetSectionType(0, nullptr), 0) << "unchanged";
}

TEST(Pages, SectionPropertiesLoadApplyAndUndo)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    doc.AdjustLayoutPages(1);
    esPropManager bag(doc.GetStyleSheet());
    // LoadProp fills the bag from the page, and the group 0x3300 exists only after that.
    page->LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(0x3300);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Find(0x330D)->GetIntValue(), 1);
    EXPECT_EQ(group->Find(0x3302)->GetIntValue(), 0);

    // The last argument marks an item as applied. 0x330E is passed with 0, so SaveProp must leave
    // the page's value for it alone.
    group->UpdateItem(0x3301, 2, 1);
    group->UpdateItem(0x3307, 1, 1);
    group->UpdateItem(0x330E, 0, 0);
    const DWORD before = page->GetSectionInfo();
    {
        esUndoLogger logger(&doc, 340, 0, 0);
        page->SaveProp(&bag, 0);
        // Ending the logger by hand gives its result: 1 means that a step was recorded.
        EXPECT_EQ(logger.EndLogger(), 1);
    }
    // Item 0x3301 replaces the two low bits with 2, and item 0x3307 sets the bit 0x200. A page
    // with 0x1C would end at 0x21E.
    EXPECT_EQ(page->GetSectionInfo(), (before & ~0x3u) | 2 | 0x200) << "the unapplied item stays";
    EXPECT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(page->GetSectionInfo(), before);
    EXPECT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(page->GetSectionInfo(), (before & ~0x3u) | 2 | 0x200);
}

TEST(Pages, SectionPropertiesMakeAndDropOwnHeadersAndFootersAsOneStep)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    ASSERT_EQ(page->GetOwnHeader(), nullptr);
    esPropManager bag(doc.GetStyleSheet());
    page->LoadProp(&bag, 0);
    esPropGroup* group = bag.FindGroup(0x3300);
    ASSERT_NE(group, nullptr);
    // The value 2 in 0x3302 gives the page its own header and in 0x3306 its own footer. 0x3304 and
    // 0x3305 add the two further header frames, so the footer stays with one.
    group->UpdateItem(0x3302, 2, 1);
    group->UpdateItem(0x3304, 1, 1);
    group->UpdateItem(0x3305, 1, 1);
    group->UpdateItem(0x3306, 2, 1);
    {
        esUndoLogger logger(&doc, 340, 0, 0);
        page->SaveProp(&bag, 0);
    }
    // Packs the frames into bits: 1, 2 and 4 for tables 0, 1 and 2, so 7 means all three. -1 means
    // that there is no own header or footer at all, which differs from 0, an own one without
    // frames.
    auto tables = [&](esPageHeader* own) {
        return own ? (own->GetTable(0) ? 1 : 0) | (own->GetTable(1) ? 2 : 0) | (own->GetTable(2) ? 4 : 0) : -1;
    };
    EXPECT_EQ(tables(page->GetOwnHeader()), 7) << "odd, first-page and even header";
    EXPECT_EQ(tables(page->GetOwnFooter()), 1) << "the default footer frame only";
    EXPECT_NE(page->GetHeader(-1), nullptr);

    // Header and footer were made in one SaveProp inside one logger, so a single undo must remove
    // both.
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(page->GetOwnHeader(), nullptr);
    EXPECT_EQ(page->GetOwnFooter(), nullptr);
    ASSERT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(tables(page->GetOwnHeader()), 7) << "redo brings the frames back";
    EXPECT_EQ(tables(page->GetOwnFooter()), 1);

    // Another mode drops the own header; undo restores it with its frames.
    esPropManager again(doc.GetStyleSheet());
    // A second bag is loaded from the page as it is now. Only the header mode is then changed, so
    // the footer must survive the save.
    page->LoadProp(&again, 0);
    again.FindGroup(0x3300)->UpdateItem(0x3302, 0, 1);
    {
        esUndoLogger logger(&doc, 340, 0, 0);
        page->SaveProp(&again, 0);
    }
    EXPECT_EQ(page->GetOwnHeader(), nullptr);
    EXPECT_NE(page->GetOwnFooter(), nullptr);
    ASSERT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(tables(page->GetOwnHeader()), 7);
}

TEST(Pages, FieldChangesInABracketUndoAndRedo)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    esFmtPage* second = new esFmtPage();
    ASSERT_EQ(page->GetMstPage()->AppendFmtPage(second, doc.GetStyleSheet(), nullptr), 1);
    // The index is read after the append. It has to differ from 0, the page's current format page,
    // for the undo check below to mean anything.
    const WORD other = second->m_wIndex;
    tag_SLIDEINFO info{0x0100, 0x0300, 4};
    {
        // Four setters run inside one logger and form one step, so one OnUnset call must bring all
        // the fields back together.
        esUndoLogger logger(&doc, 341, 0, 0);
        page->SetFillStyle(5, 1);
        page->SetSlideInfo(&info, 0x8002);
        page->SetFmtPage(other, 0);
        page->SetSwitchMode(1);
    }
    EXPECT_EQ(page->GetSwitchMode(), 1);
    EXPECT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(page->GetFillStyle(), 0);
    EXPECT_EQ(page->GetSectionInfo() & 0x20u, 0u);
    EXPECT_EQ(page->GetSkipCode(), 0);
    EXPECT_EQ(page->GetFmtPageIndex(), 0);
    EXPECT_EQ(page->GetSlideInfo()->wEffect, 0x1900);
    EXPECT_EQ(page->GetSwitchMode(), 0);
    EXPECT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(page->GetFillStyle(), 5);
    EXPECT_EQ(page->GetSkipCode(), 0x8002);
    EXPECT_EQ(page->GetFmtPageIndex(), other);
    EXPECT_EQ(page->GetSwitchMode(), 1);
    EXPECT_EQ(page->GetSlideInfo()->dwValue, 4u);
}

TEST(Pages, TempPageNumbersKeepTheParityOfThePageNumber)
{
    esBaseDoc doc(nullptr);
    esTextPage* page = new esTextPage();
    doc.get_ppl()->Add(page);
    page->SetPageCount(2);
    doc.get_ppl()->RecalcLayoutPages();
    // The first page number is 1 (odd): slots follow its parity.
    EXPECT_EQ(page->set_temp_page_number(3), 5);
    // The page number 1 is odd, so slot 3 fits as it is. Setting returns the slot after the page's
    // two G pages, 3 + 2 = 5.
    EXPECT_EQ(page->get_temp_page_number(), 3);
    // Slot 4 is even and does not fit, so the page moves to 5 and the next free slot is 5 + 2 = 7.
    EXPECT_EQ(page->set_temp_page_number(4), 7);
    page->SetStartNumber(1);
    EXPECT_EQ(page->set_temp_page_number(4), 7) << "a new run starts on the next odd slot";
}
