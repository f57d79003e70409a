/*
 * Checks how esPageList turns a document's pages into numbered G pages and papers, and what is
 * built on that result. The Pages fixture makes a document from a list of G-page counts; a test
 * changes pages or masters, runs RecalcLayoutPages, and then reads numbers, papers and their
 * flags. Further tests place the papers in a view's esVolume, add and remove master and format
 * pages with undo, and follow the update bits that tell whether a paper's thumbnail is out of
 * date. G-page and paper indexes count from 0, page numbers from 1.
 */
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esvolume.h"
#include "document/style/esstylesheet.h"
#include "document/testing/pages_fixture.h"

using doctest::Pages;

TEST(PageNumbering, PagesOfOneThreeAndTwoGPagesNumberOneRunThroughTheDocument)
{
    Pages d({1, 3, 2});
    // The result says whether the layout changed anything, so an immediate second call gives 0.
    ASSERT_EQ(d.list()->RecalcLayoutPages(), 1);
    EXPECT_EQ(d.list()->RecalcLayoutPages(), 0) << "nothing changed";
    const int firstG[] = {0, 1, 4}, firstNumber[] = {1, 2, 5};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(d.page(i)->GetStartGPage(), firstG[i]);
        EXPECT_EQ(d.page(i)->GetPageNumbers().wFirst, firstNumber[i]);
        EXPECT_EQ(d.page(i)->GetPageNumbers().wLast, 6) << "every page keeps the run's last number";
        EXPECT_EQ(d.page(i)->GetSerial(), i + 1);
    }
    EXPECT_EQ(d.list()->GetGPageCount(), 6);
    EXPECT_EQ(d.list()->GetPaperCount(), 6);
    int number = 0;
    // The return value is the last number of the run, and the G page's own number comes back
    // through the reference. The index counts through the document: 3 is this page's third G page,
    // number 4. With -1 the page's first G page is taken, number 2.
    EXPECT_EQ(d.page(1)->GetPageNumber(3, number), 6);
    EXPECT_EQ(number, 4);
    EXPECT_EQ(d.page(1)->GetPageNumber(-1, number), 6);
    EXPECT_EQ(number, 2);
}

TEST(PageNumbering, StartNumbersOpenRunsAndSectionTypesChooseTheParity)
{
    Pages runs({1, 3});
    // A start number closes the run before it, so the first page's last number becomes 1 instead
    // of the document's total of 4.
    runs.page(1)->SetStartNumber(1);
    runs.list()->RecalcLayoutPages();
    EXPECT_EQ(runs.page(0)->GetPageNumbers().wFirst, 1);
    EXPECT_EQ(runs.page(0)->GetPageNumbers().wLast, 1);
    EXPECT_EQ(runs.page(1)->GetPageNumbers().wFirst, 1);
    EXPECT_EQ(runs.page(1)->GetPageNumbers().wLast, 3);

    // section type -> the second page's first number (it would start at 2, or at 3)
    struct Case
    {
        UINT type;
        int firstCount, first;
    } cases[] = {{1, 1, 3}, {2, 2, 4}, {0, 1, 2}, {1, 2, 3}};
    // Type 1 moves on to an odd number and type 2 to an even one, skipping a number only if the
    // parity is wrong. After one G page the next is 2, so type 1 gives 3; after two it is 3, which
    // type 1 keeps and type 2 raises to 4. Type 0 just goes on.
    for (const Case& c : cases)
    {
        Pages d({c.firstCount, 1});
        d.page(1)->SetSectionType(c.type, nullptr);
        d.list()->RecalcLayoutPages();
        EXPECT_EQ(d.page(1)->GetPageNumbers().wFirst, c.first) << c.type << " after " << c.firstCount;
    }
}

TEST(PageLayout, SinglePapersTakeTheirMastersRectanglesAndOddFlags)
{
    Pages d({2});
    // This gives the master a separate background for even pages, which is what sets bit 3 on the
    // second paper below.
    d.master->GetBkPageEx(1);
    d.list()->RecalcLayoutPages();
    ASSERT_EQ(d.list()->GetPaperCount(), 2);
    const tag_EPPAPER* one = d.list()->GetPaper(0);
    const tag_EPPAPER* two = d.list()->GetPaper(1);
    RECT rect;
    d.master->GetBkPageRect(&rect, 1);
    EXPECT_EQ(one->rcPaper.left, rect.left);
    EXPECT_EQ(one->szClient.cx, d.master->GetPageClientSize().cx);
    EXPECT_EQ(one->dwFlags, 0x20u) << "odd, the master's own background";
    EXPECT_EQ(two->dwFlags, 1u << 3) << "even, the even-page background";
    EXPECT_EQ(two->nFirstGPage, 1);
    // The reverse of nFirstGPage: with single papers each G page has a paper to itself, so the two
    // indexes agree.
    EXPECT_EQ(d.list()->GPageToPPage(1), 1);
}

TEST(PageLayout, TwinMastersPutTwoGPagesOnAPaper)
{
    Pages d({4});
    d.Twin();
    d.list()->RecalcLayoutPages();
    ASSERT_EQ(d.list()->GetPaperCount(), 2);
    // The low byte holds the flags: 0x1 and 0x2 for the halves in use, 0x20 for odd. The twin gap
    // is kept in the bits above it, so both parts have to be masked or shifted out before
    // comparing.
    EXPECT_EQ(d.list()->GetPaper(0)->dwFlags & 0xFF, 0x23u) << "both halves, odd";
    EXPECT_EQ(d.list()->GetPaper(1)->dwFlags & 0xFF, 0x03u);
    EXPECT_EQ(d.list()->GetPaper(0)->dwFlags >> 8, 6000u) << "the twin gap";
    EXPECT_EQ(d.list()->GPageToPPage(3), 1);

    d.master->GetBkPageEx(1);
    // Marks the list as modified so that the next recalculation builds the papers again with the
    // new background.
    d.list()->SetModifiedFlags(1);
    d.list()->RecalcLayoutPages();
    EXPECT_EQ(d.list()->GetPaper(1)->dwFlags & 0xFF, 0x0Bu) << "the even-page background on the second paper";
}

TEST(PageLayout, ATwinPageGoingOnFillsTheRightHalfLeftFree)
{
    Pages d({3, 2});
    d.Twin();
    d.list()->RecalcLayoutPages();
    EXPECT_EQ(d.page(1)->GetPageNumbers().wFirst, 4);
    ASSERT_EQ(d.list()->GetPaperCount(), 3);
    // Five G pages fill three papers: 0 and 1, then 2 and 3, then 4 alone. On the middle paper G
    // page 2 belongs to the first page and 3 to the second; bit 0x4 says so, while pPage names the
    // left half's owner.
    EXPECT_EQ(d.list()->GetPaper(1)->dwFlags & 0x7, 0x7u) << "right half used, and it is the next page's";
    EXPECT_EQ(d.list()->GetPaper(1)->pPage, d.page(0));
    EXPECT_EQ(d.list()->GPageToPPage(3), 1);
    EXPECT_EQ(d.list()->GPageToPPage(4), 2);
}

TEST(PageLayout, AViewLaysPapersInRowsAndCentresThem)
{
    Pages d({4});
    d.list()->RecalcLayoutPages();
    const tag_EPPAPER* paper = d.list()->GetPaper(0);
    const LONG w = paper->rcPaper.right - paper->rcPaper.left, h = paper->rcPaper.bottom - paper->rcPaper.top;
    esVolume volume;
    SIZE size{0, 0};
    d.list()->LayoutPages(&volume, &size, 10, 20, 2);
    // Two columns with 20 outside and 10 between: 20 + w + 10 + w + 20. Four papers make two rows,
    // so the height adds up the same way.
    EXPECT_EQ(size.cx, 2 * w + 50);
    EXPECT_EQ(size.cy, 2 * h + 50);
    ASSERT_EQ(volume.GetCount(), 4);
    EXPECT_EQ(volume.GetPosition(1)->dwFlags, 0x8000u);
    // A position is an offset to add to the paper's own rectangle, not a place in the view. Paper
    // 2 opens the second row, below the margin, one paper and one gap.
    EXPECT_EQ(volume.GetPosition(2)->nOffY + paper->rcPaper.top, 20 + h + 10);
    EXPECT_EQ(volume.GetFirstPPage(), 0);

    SIZE one{0, 0};
    // Showing a single paper replaces the volume's former positions. There is no margin, so the
    // size is the paper's own and the offset moves its left edge to 0.
    d.list()->LayoutPage(&volume, 2, &one, -1);
    EXPECT_EQ(one.cx, w);
    EXPECT_EQ(one.cy, h);
    ASSERT_EQ(volume.GetCount(), 1);
    EXPECT_EQ(volume.GetPosition(0)->nOffX, -paper->rcPaper.left);
    EXPECT_EQ(volume.GetFirstPPage(), 2);
}

// A layout the document did not ask for moves or shortens the paper array under a view's volume:
// the volume follows the papers by index and drops those that are gone, instead of keeping
// pointers into the freed array.
TEST(PageLayout, AVolumeFollowsTheListsPapersThroughARelayout)
{
    Pages d({4});
    d.list()->RecalcLayoutPages();
    esVolume volume;
    SIZE size{0, 0};
    d.list()->LayoutPages(&volume, &size, 10, 20, 2);
    ASSERT_EQ(volume.GetCount(), 4);

    // Many more papers: the array is reallocated.
    static_cast<esTextPage*>(d.page(0))->SetPageCount(400);
    d.list()->SetModifiedFlags(1);
    d.list()->RecalcLayoutPages();
    ASSERT_EQ(d.list()->GetLaidOutPaperCount(), 400);
    EXPECT_EQ(volume.GetCount(), 4) << "the view lays its papers out when it is told";
    // Comparing with the list's present addresses would expose a pointer kept from before the
    // array grew.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(volume.GetPaperPage(i), d.list()->GetPaper(i)) << i;

    // Fewer papers: the positions past the end go.
    static_cast<esTextPage*>(d.page(0))->SetPageCount(2);
    d.list()->SetModifiedFlags(1);
    d.list()->RecalcLayoutPages();
    ASSERT_EQ(d.list()->GetLaidOutPaperCount(), 2);
    EXPECT_EQ(volume.GetCount(), 2);
    EXPECT_EQ(volume.GetPaperPage(1), d.list()->GetPaper(1));
    // Papers 0 and 1 keep their places, and an index past the shortened list gives null instead of
    // an old entry.
    EXPECT_EQ(volume.GetPaperPage(2), nullptr);
    EXPECT_EQ(volume.GetPosition(3), nullptr);
}

TEST(PageLayout, ARemovedPageLeavesNoTableEntry)
{
    Pages d({1, 2});
    d.list()->RecalcLayoutPages();
    esDocPage* second = d.page(1);
    ASSERT_EQ(second->DeleteSlef(0), 1);
    // The deleted page's pointer serves as an address to compare and is not dereferenced. No
    // recalculation is asked for here, so the counts themselves must already reflect the removal.
    for (int p = 0; p < d.list()->GetPaperCount(); p++)
        EXPECT_NE(d.list()->GetPaper(p)->pPage, second);
    EXPECT_EQ(d.list()->GetGPageCount(), 1);
}

TEST(MasterAssignment, MastersAndFormatPagesAreAddedRetargetedAndRemovedAsOneStepEach)
{
    Pages d({1, 1, 1});
    esPageList* list = d.list();
    esStyleSheet* sheet = d.doc.GetStyleSheet();
    esMstPgManager* manager = list->GetMPageManager();
    const WORD a = d.master->m_wIndex;
    ASSERT_EQ(manager->GetCount(), 1);

    EXPECT_EQ(list->RemoveMstPage(a), 0) << "the last master";
    // The new master is listed after the given one and brings one format page, which no page shows
    // yet.
    ASSERT_EQ(list->InsertNewMstPage(d.master), 1);
    ASSERT_EQ(manager->GetCount(), 2);
    const WORD b = manager->GetAt(1);
    esMstPage* other = manager->GetMstPage(b);
    ASSERT_EQ(other->GetFmtPageCount(), 1);
    // With 1 the index names a master and the pages under it are counted; with 0 it names a format
    // page.
    EXPECT_EQ(list->GetPageUsage(b, 1), 0);

    // Pages B, A, B: the manager lists B, A.
    d.page(0)->SetFmtPage(other->GetFmtPage(0), 0);
    d.page(2)->SetFmtPage(other->GetFmtPage(0), 0);
    // The manager's order is rebuilt from the order in which the pages first use each master.
    list->ResetMstPageList();
    ASSERT_EQ(manager->GetCount(), 2);
    EXPECT_EQ(manager->GetAt(0), b);
    EXPECT_EQ(manager->GetAt(1), a);
    EXPECT_EQ(list->GetPageUsage(b, 1), 2);
    EXPECT_EQ(list->GetPageUsage(other->GetFmtPage(0), 0), 2);

    // The active page decides what can be removed. Page 0 shows B, so B is refused; once page 1,
    // which shows A, is active, B can go and its pages take over page 1's format page.
    list->SetActiveGPage(0, 0);
    EXPECT_EQ(list->RemoveMstPage(b), 0) << "the active page's master";
    EXPECT_EQ(manager->GetCount(), 2);
    list->SetActiveGPage(1, 0);
    ASSERT_EQ(list->RemoveMstPage(b), 1);
    EXPECT_EQ(manager->GetCount(), 1);
    EXPECT_EQ(d.page(0)->GetMstPage(), d.master) << "its pages show the active page's format page";
    // One undo brings back both the master and the pages' former assignment, so the removal was
    // recorded as a single step.
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(manager->GetCount(), 2);
    EXPECT_EQ(d.page(0)->GetMstPage(), other);

    // Format pages: removing the active one retargets to the master's next one.
    ASSERT_EQ(list->AddNewFmtPage(a, 0), 1);
    ASSERT_EQ(d.master->GetFmtPageCount(), 2);
    const WORD five = d.master->GetFmtPage(0), seven = d.master->GetFmtPage(1);
    EXPECT_EQ(d.page(1)->GetFmtPageIndex(), seven) << "the active page shows the new format page";
    // Adding a format page moved the active page to it. Going back to the first one makes that the
    // active format page, the case where removal has to retarget.
    d.page(1)->SetFmtPage(five, 0);
    ASSERT_EQ(list->RemoveFmtPage(five), 1);
    EXPECT_EQ(d.page(1)->GetFmtPageIndex(), seven);
    EXPECT_EQ(d.master->GetFmtPageCount(), 1);
    EXPECT_EQ(list->RemoveFmtPage(seven), 0) << "the master's last format page";
    EXPECT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.page(1)->GetFmtPageIndex(), five);
    EXPECT_EQ(d.master->GetFmtPageCount(), 2);
    (void)sheet;
}

TEST(MasterAssignment, UndoingAFormatPageChangeRegistersTheRestoredMasterAndSkipsAMissingOne)
{
    Pages d({1});
    esPageList* list = d.list();
    esMstPgManager* manager = list->GetMPageManager();
    ASSERT_EQ(list->InsertNewMstPage(d.master), 1);
    esMstPage* other = manager->GetMstPage(manager->GetAt(1));
    const WORD mine = d.page(0)->GetFmtPageIndex();
    {
        esUndoLogger logger(&d.doc, 341, 0, 0);
        d.page(0)->SetFmtPage(other->GetFmtPage(0), 0);
    }
    // This empties the manager's list while the masters can still be found, as the lookups below
    // show, so undo has to list the master again along with restoring the page.
    manager->RemoveAll();
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    EXPECT_EQ(d.page(0)->GetFmtPageIndex(), mine);
    ASSERT_EQ(manager->GetCount(), 1) << "the restored format page's master is listed again";
    EXPECT_EQ(manager->GetAt(0), d.master->m_wIndex);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.page(0)->GetMstPage(), other);
    EXPECT_EQ(manager->Find(other->m_wIndex) >= 0, true);

    // A step naming a format page that no master holds any more leaves the page as it is.
    {
        esUndoLogger logger(&d.doc, 341, 0, 0);
        // The index belongs to no master. Undo and redo still report success, but the redo step
        // leaves the page on the format page it has.
        d.page(0)->SetFmtPage(0x7FF0, 0);
    }
    ASSERT_EQ(d.doc.OnUnset(1), 1);
    ASSERT_EQ(d.doc.OnUnset(0), 1);
    EXPECT_EQ(d.page(0)->GetMstPage(), other) << "the missing format page was not restored";
}

TEST(MasterAssignment, TheMasterPaneListsEachMasterWithItsFormatPages)
{
    Pages d({1});
    ASSERT_EQ(d.list()->AddNewFmtPage(d.master->m_wIndex, 0), 1);
    int count = 0;
    // The caller owns the returned array, hence the array form of unique_ptr, and the count comes
    // back through the reference.
    std::unique_ptr<stg_MASTERPAGE[]> records(d.list()->LayoutMstPages(count));
    // One record for the master, followed by one for each of its two format pages, with positions
    // running on from 0.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(records[0].wPosition, 0);
    EXPECT_EQ(records[0].wIndex, d.master->m_wIndex);
    EXPECT_EQ(records[2].wPosition, 2);
    EXPECT_EQ(records[2].wIndex, d.master->GetFmtPage(1));
    EXPECT_EQ(records[2].dwValue, 0u);
}

TEST(ThumbnailMasks, PapersAreChangedUntilTheirPagesFormatAndBackgroundAreAllMarked)
{
    Pages d({1, 3});
    esPageList* list = d.list();
    ASSERT_EQ(list->RecalcLayoutPages(), 1);
    ASSERT_EQ(list->GetPaperCount(), 4);
    EXPECT_EQ(list->IsPageChanged(4, 1), 0) << "out of range";
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(list->IsPageChanged(p, 1), 1);
    // With -1 the masters' backgrounds and the format pages are marked; a paper index marks the G
    // pages on that paper. A paper reads as unchanged when both have been done for the bit asked
    // about.
    list->SetPageUpFlags(-1, 1);
    for (int p = 0; p < 4; p++)
        list->SetPageUpFlags(p, 1);
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(list->IsPageChanged(p, 1), 0) << p;
    EXPECT_EQ(list->IsPageChanged(0, 2), 1) << "other bits were never set";

    // G pages 2..3 lie on papers 2 and 3 (the second page's second and third G page).
    list->OnPageChange(2, 3, 1);
    const int expected[] = {0, 0, 1, 1};
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(list->IsPageChanged(p, 1), expected[p]) << p;
    list->OnPageChange(-1, 99, 1);
    EXPECT_EQ(list->IsPageChanged(0, 1), 1) << "missing ends stretch to the first and last paper";

    // Marks all the papers again, so that a change seen below can come from the format page or the
    // background alone.
    for (int p = 0; p < 4; p++)
        list->SetPageUpFlags(p, 1);
    esFmtPage* format = d.page(0)->GetFmtPage();
    // The qualified name calls the base class version directly, bypassing an override, so the bit
    // is cleared on this one object.
    format->esUnitObject::RemoveUpFlags(1);
    EXPECT_EQ(list->IsPageChanged(0, 1), 1) << "the format page changed";
    format->SetUpFlags(1);
    d.master->GetBkPage(0)->esUnitObject::RemoveUpFlags(1);
    EXPECT_EQ(list->IsPageChanged(0, 1), 1) << "the master's background changed";
    {
        esUndoLogger logger(&d.doc, 341, 0, 0);
        format->SetFillStyle(format->GetFillStyle(), 1);
    }
    // The background's bit is still cleared at this point; the paper counts as unchanged because
    // the format page now hides that background.
    EXPECT_EQ(list->IsPageChanged(0, 1), 0) << "a hidden background does not count";
}

TEST(ThumbnailMasks, ATwinPaperSharedByTwoPagesAsksBothOfThem)
{
    Pages d({3, 1});
    d.Twin();
    esPageList* list = d.list();
    ASSERT_EQ(list->RecalcLayoutPages(), 1);
    ASSERT_EQ(list->GetPaperCount(), 2);
    // Four G pages lie on two papers. The second paper holds the first page's third G page and the
    // second page's single one, so its state depends on both pages.
    ASSERT_EQ(list->GetPaper(1)->dwFlags & 7u, 7u);
    list->SetPageUpFlags(-1, 1);
    list->SetPageUpFlags(1, 1);
    EXPECT_EQ(list->IsPageChanged(1, 1), 0);
    d.page(1)->RemoveUpFlags(0);
    EXPECT_EQ(list->IsPageChanged(1, 1), 1) << "the right half is the next page's";
    list->SetPageUpFlags(1, 1);
    list->RemovePageUpFlags(1);
    // Clearing by paper index reaches both halves. GetUpFlags takes an index within the page, so 2
    // is the first page's third G page and 0 the second page's first.
    EXPECT_EQ(d.page(0)->GetUpFlags(2, 1), 0) << "the left half's G page";
    EXPECT_EQ(d.page(1)->GetUpFlags(0, 1), 0);
    EXPECT_EQ(list->IsPageChanged(0, 1), 1) << "never marked";
}

TEST(ThumbnailMasks, BackgroundAndFormatPagesNeedARedrawUntilMarkedDrawn)
{
    Pages d({1});
    esPageList* list = d.list();
    const WORD m = d.master->m_wIndex, f = d.page(0)->GetFmtPageIndex();
    EXPECT_EQ(list->IsBkPageChanged(0xFFFF, f, 0), 0);
    // 0xFFFF for the format page asks about the master's background alone, while for the master it
    // gives 0, as nothing is there to redraw.
    EXPECT_EQ(list->IsBkPageChanged(m, 0xFFFF, 0), 1);
    list->SetPageUpFlags(-1, 0x40);
    EXPECT_EQ(list->IsBkPageChanged(m, f, 0), 0);
    EXPECT_EQ(list->IsBkPageChanged(m, 0x7FF0, 0), 0) << "a missing format page";
    d.page(0)->GetFmtPage()->esUnitObject::RemoveUpFlags(0x40);
    // With the format page's bit cleared, the background alone still counts as drawn; the pair
    // needs a redraw as soon as the format page is asked about too.
    EXPECT_EQ(list->IsBkPageChanged(m, 0xFFFF, 0), 0);
    EXPECT_EQ(list->IsBkPageChanged(m, f, 0), 1);
}
