/*
 * Exercises page headers and footers from the bare container up to a saved document. The first
 * tests build an esPageHeader by hand, ask it for tables by kind (0 odd, 1 first page, 2 even) or
 * by page number, and pass it through a zMemory block in the present and an older record form. The
 * later ones go through esDocPage::CreateHF on a document set up by InitFirstPage, and look at
 * undo, at pages that borrow an earlier page's header, and at a file written and read back. Each
 * test builds its own objects.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/doc/esheader.h"
#include "document/doc/esfmtpage.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esframetable.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/olddoc_fixture.h"
#include "testsupport/testsupport.h"

TEST(HeadersAndFooters, TheTableOfAPageNumberFollowsWhichTablesExist)
{
    // GetAt takes a page number, while Create, Delete and GetTable take a kind. A negative number
    // means that the page is a first page: -2 is page number 2 standing first.
    esPageHeader header;
    EXPECT_EQ(header.GetAt(1), nullptr);
    esFrameTable* odd = header.Create(0, nullptr, nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->GetParent(), &header);
    EXPECT_EQ(odd->m_nWidth, 10000);
    EXPECT_EQ(odd->GetCellStyle(), 0);
    // Kinds end at 2. A kind past that yields null and leaves the odd table as it was, which the
    // loop below confirms.
    EXPECT_EQ(header.Create(3, nullptr, nullptr), nullptr);
    for (int n : {1, 2, -1, -2, 0})
        EXPECT_EQ(header.GetAt(n), odd) << "only an odd table: every number, " << n;
    EXPECT_EQ(header.GetType(odd), 0);

    esFrameTable* even = header.Create(2, nullptr, nullptr);
    EXPECT_EQ(header.GetAt(-2), even) << "no first-page table: -2 is even";
    EXPECT_EQ(header.GetAt(-1), odd);
    // The type is not a kind to hand back to GetTable: the same odd table reads 0 while it has no
    // even partner and 3 once it has one, and Create refuses 3.
    EXPECT_EQ(header.GetType(odd), 3) << "the odd table with an even one";
    EXPECT_EQ(header.GetType(even), 2);

    esFrameTable* first = header.Create(1, nullptr, nullptr);
    // A first-page table wins over parity for negative numbers. -2 gave the even table a moment
    // ago and now gives this one, while plain 4 still goes by parity.
    EXPECT_EQ(header.GetAt(-2), first);
    EXPECT_EQ(header.GetAt(-1), first);
    EXPECT_EQ(header.GetAt(4), even);
    EXPECT_EQ(header.GetType(first), 1);
    esFrameTable stranger;
    EXPECT_EQ(header.GetType(&stranger), -1);

    header.Delete(0, nullptr);
    EXPECT_EQ(header.GetTable(0), odd) << "the odd table stays";

    esPageFooter footer;
    EXPECT_EQ(footer.type(), ES_TYPE_PAGEFOOTER);
    EXPECT_TRUE(footer.isKindOf(esPageHeader::ID()));
    EXPECT_TRUE(footer.isKindOf(esPageFooter::ID()));
    esFmtPage format;
    EXPECT_TRUE(format.isKindOf(esBkPage::ID())) << "a format page is a background page";
    // A footer reports the header's class name, so the name cannot tell the two apart; type() and
    // isKindOf(esPageFooter::ID()) can.
    EXPECT_EQ(zwstr(footer.className()), zwstr(esPageHeader::ID()));
}

TEST(HeadersAndFooters, RecordsRoundTripAndOldOnesCarryAnExtraInt32)
{
    esPageHeader header;
    // The record is the main table's: its column widths and cell margins travel, the frame's
    // place and size come from the page it is shown on.
    header.Create(0, nullptr, nullptr)->SetColWidth(0, 7000);
    header.Create(1, nullptr, nullptr)->m_wTopMargin = 321;
    const std::vector<BYTE> bytes = estest::StoreBytes(header, nullptr);
    // The record opens with a mask of the tables that follow. Kinds 0 and 1 give 0x5, not 0x3, so
    // a kind's bit is not simply 1 << kind.
    EXPECT_EQ(bytes[0], 0x5) << "odd and first page present";
    {
        esPageHeader back;
        zMemory block;
        block.CopyFrom(bytes.data(), (unsigned)bytes.size());
        zArchive ar(&block, 1);
        back.Serialize(ar, nullptr, 0);
        ASSERT_NE(back.GetTable(0), nullptr);
        ASSERT_NE(back.GetTable(1), nullptr);
        EXPECT_EQ(back.GetTable(0)->type(), 384);
        EXPECT_EQ(back.GetTable(0)->GetColWidth(0), 7000);
        EXPECT_EQ(back.GetTable(1)->m_wTopMargin, 321);
        // Storing the header that was read must give the same bytes, which also catches a field
        // lost on the way that has no check of its own here.
        EXPECT_EQ(estest::StoreBytes(back, nullptr), bytes);
    }

    // version -> the bytes a reader takes after each table (written in the files' own form)
    for (DWORD version : {0x0107020Fu, 0x01070210u})
    {
        zMemory block;
        {
            zArchive ar(&block, 0);
            // The mask taken from the present form announces kinds 0 and 1, so exactly two table
            // records have to follow it.
            ar.WriteByte(bytes[0]);
            // Empty tables: the record's frame and sizes alone.
            for (int kind = 0; kind < 2; kind++)
            {
                olddoc::OldTextFrame(ar, {}, false, 384);
                // Versions before 0x01070210 have four more bytes after each table. A reader that
                // left them would start the second table four bytes early.
                if (version < 0x01070210) ar.WriteInt32(0x5A5A5A5A);
            }
            ar.Close();
        }
        esStyleSheet sheet(nullptr);
        // The reader learns the version from the style sheet, since neither the archive nor
        // Serialize is told it. This has to come before Serialize, and EndSerilize after it.
        ASSERT_EQ(sheet.BeginSerilize(4, version), 1);
        esPageHeader back;
        zArchive ar(&block, 1);
        back.Serialize(ar, &sheet, 0);
        // Ending exactly at the block's length shows that the older form's two extra values were
        // consumed and that none were expected in the newer form.
        EXPECT_EQ(ar.GetPosition(), (LONG)block.GetLength()) << std::hex << version;
        sheet.EndSerilize();
        ASSERT_NE(back.GetTable(0), nullptr);
        ASSERT_NE(back.GetTable(1), nullptr);
        EXPECT_EQ(back.GetTable(1)->m_wLeftMargin, 400);
        EXPECT_EQ(back.GetTable(1)->GetColWidth(0), 10000);
        EXPECT_EQ(back.GetTable(2), nullptr);
        EXPECT_EQ(back.GetTable(1)->GetParent(), &back);
    }
}

TEST(HeadersAndFooters, ADeletedFirstPageTableComesBackWithUndo)
{
    esDocument doc(nullptr);
    esDocPage* page = doc.InitFirstPage(ES_KIND_WRITING);
    page->CreateHF(1, doc.GetStyleSheet(), 0);
    esFrameTable* first = page->CreateHF(1, doc.GetStyleSheet(), 1);
    // The odd width marks this table, so that the one undo brings back can be told from a newly
    // made one.
    first->SetColWidth(0, 3333);
    esPageHeader* header = page->GetOwnHeader();
    {
        // The logger's scope is one undo step, and GetUndo() hands its record to Delete. The scope
        // must close before OnUnset, where 1 undoes and 0 redoes.
        esUndoLogger step(&doc, 300, 0, 0);
        header->Delete(1, esObject::GetUndo());
    }
    EXPECT_EQ(header->GetTable(1), nullptr);
    EXPECT_EQ(doc.OnUnset(1), 1);
    // The header object outlives the deletion, so its pointer is still used, but the table is
    // fetched again instead of going through the old pointer.
    ASSERT_NE(header->GetTable(1), nullptr);
    EXPECT_EQ(header->GetTable(1)->GetColWidth(0), 3333);
    EXPECT_EQ(doc.OnUnset(0), 1);
    EXPECT_EQ(header->GetTable(1), nullptr);

    {
        esUndoLogger step(&doc, 300, 0, 0);
        header->Create(2, doc.GetStyleSheet(), esObject::GetUndo());
    }
    ASSERT_NE(header->GetTable(2), nullptr);
    EXPECT_EQ(doc.OnUnset(1), 1);
    EXPECT_EQ(header->GetTable(2), nullptr) << "undoing a creation deletes the table";
}

TEST(HeadersAndFooters, PagesShowTheirOwnThePreviousOrNoHeader)
{
    esDocument doc(nullptr);
    esDocPage* one = doc.InitFirstPage(ES_KIND_WRITING);
    esTextPage* two = new esTextPage();
    // Page one has one G page, so these two get the numbers 2 and 3 once RecalcLayoutPages has
    // run.
    two->SetPageCount(2);
    doc.get_ppl()->Add(two);
    doc.get_ppl()->RecalcLayoutPages();
    EXPECT_EQ(one->GetHeader(-1), nullptr) << "the first page with mode 0 has none";

    // The first argument chooses header (1) or footer (0); the last is the kind, as in
    // esPageHeader::Create.
    esFrameTable* odd = one->CreateHF(1, doc.GetStyleSheet(), 0);
    esFrameTable* even = one->CreateHF(1, doc.GetStyleSheet(), 2);
    esFrameTable* first = one->CreateHF(1, doc.GetStyleSheet(), 1);
    EXPECT_EQ(one->GetHeader(-1), first);
    // Page two (numbers 2 and 3) takes page one's frames for its numbers.
    EXPECT_EQ(two->GetHeader(two->GetStartGPage()), first) << "its own first G page asks for -2";
    EXPECT_EQ(two->GetHeader(two->GetStartGPage() + 1), odd);
    two->SetSectionType(0, nullptr);
    esFrameTable* footer = two->CreateHF(0, doc.GetStyleSheet(), 0);
    EXPECT_EQ(two->GetFooter(-1), footer);
    // Borrowing runs from earlier pages to later ones: the footer made on page two does not appear
    // on page one.
    EXPECT_EQ(one->GetFooter(-1), nullptr);
    (void)even;
}

TEST(DocumentRoundTrip, PagesHeadersFootersAndNumberingComeBackFromTheFile)
{
    testsupport::TempDir dir;
    esDocument doc(nullptr);
    esDocPage* one = doc.InitFirstPage(ES_KIND_WRITING);
    esTextPage* two = new esTextPage();
    esTextPage* three = new esTextPage();
    // A text page's G-page count comes from its text's layout, so one G page each here.
    two->SetFmtPage(one->GetFmtPageIndex(), 0);
    three->SetFmtPage(one->GetFmtPageIndex(), 0);
    doc.get_ppl()->Add(two);
    doc.get_ppl()->Add(three);
    three->SetStartNumber(7);
    one->CreateHF(1, doc.GetStyleSheet(), 1)->m_nHeight = 1500;
    one->CreateHF(1, doc.GetStyleSheet(), 2)->m_nHeight = 1600;
    two->CreateHF(0, doc.GetStyleSheet(), 0)->m_nY = 900;
    doc.GetPageNumber()->m_strFormat = u"- #n -";
    doc.GetPageNumber()->m_wFlags = 0x21;
    ASSERT_EQ(doc.SaveDocument(dir.Path("round.qrd").c_str()), ES_DOC_OK);

    esDocument back(nullptr);
    ASSERT_EQ(back.OpenDocument(dir.Path("round.qrd").c_str()), (UINT)ES_DOC_OK);
    back.get_ppl()->RecalcLayoutPages();
    // Page numbers are a result of the layout, so both lists are laid out before they are
    // compared.
    doc.get_ppl()->RecalcLayoutPages();
    // The walk below stops at the shorter list, so this count is what would reveal a missing page.
    ASSERT_EQ(back.get_ppl()->GetCount(), 3);
    EXPECT_EQ(back.GetPageNumber()->IsEqual(doc.GetPageNumber(), nullptr), 1);
    esDocPage* a = doc.get_ppl()->GetFirstPage();
    esDocPage* b = back.get_ppl()->GetFirstPage();
    for (; a && b; a = a->GetNext(), b = b->GetNext())
    {
        EXPECT_EQ(b->GetPageCount(), a->GetPageCount());
        EXPECT_EQ(b->GetStartNumber(), a->GetStartNumber());
        EXPECT_EQ(b->GetPageNumbers().wFirst, a->GetPageNumbers().wFirst);
        EXPECT_EQ(b->GetPageNumbers().wLast, a->GetPageNumbers().wLast);
        EXPECT_EQ(b->GetSectionInfo(), a->GetSectionInfo());
        EXPECT_EQ(b->GetFmtPageIndex(), a->GetFmtPageIndex());
        for (int kind = 0; kind < 3; kind++)
        {
            // A page without its own header counts as one whose three tables are all null, so both
            // cases compare alike.
            esFrameTable* ha = a->GetOwnHeader() ? a->GetOwnHeader()->GetTable(kind) : nullptr;
            esFrameTable* hb = b->GetOwnHeader() ? b->GetOwnHeader()->GetTable(kind) : nullptr;
            // This must come before IsEqual: once both sides agree on null, a table in ha means
            // that hb can be used too.
            ASSERT_EQ(hb == nullptr, ha == nullptr) << kind;
            if (ha)
            {
                EXPECT_EQ(hb->IsEqual(ha, nullptr), 1);
            }
            esFrameTable* fa = a->GetOwnFooter() ? a->GetOwnFooter()->GetTable(kind) : nullptr;
            esFrameTable* fb = b->GetOwnFooter() ? b->GetOwnFooter()->GetTable(kind) : nullptr;
            ASSERT_EQ(fb == nullptr, fa == nullptr) << kind;
            if (fa)
            {
                EXPECT_EQ(fb->IsEqual(fa, nullptr), 1);
            }
        }
    }
    // The start number 7 on the third page opens a new run there, so the first run ends at 2 with
    // the second page.
    EXPECT_EQ(back.get_ppl()->GetLastPage()->GetPageNumbers().wFirst, 7);
    EXPECT_EQ(back.get_ppl()->GetFirstPage()->GetPageNumbers().wLast, 2);
}
