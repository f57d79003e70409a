/*
 * Builds small documents and checks how their pages are arranged on print papers, then prints some
 * to PDF. The Booklet helper sets an arrangement mode on the master, has the page list create
 * print pages, and lets the print manager gather them into papers according to the print log.
 * Changes to the range or sheet division need another BuildPrintPage to show up. The PDF tests
 * then go through the GDI job sequence, drawing a paper between StartPage and EndPage.
 */
#include <gtest/gtest.h>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintlog.h"
#include "document/doc/esprintpage.h"
#include "document/brushes/esbrush.h"
#include "document/style/esfillstyle.h"
#include "document/style/esstylesheet.h"
#include "testsupport/testsupport.h"

namespace
{
// A document of n one-G-page text pages on one master in arrangement mode dais.
struct Booklet
{
    Booklet(int n, int dais, int choice = 0) : doc(nullptr)
    {
        esDocPage* first = doc.InitFirstPage(ES_KIND_WRITING);
        for (int i = 1; i < n; i++)
        {
            esTextPage* page = new esTextPage();
            page->SetFmtPage(first->GetFmtPageIndex(), 0);
            doc.get_ppl()->Add(page);
        }
        esMstPage* master = first->GetMstPage();
        DWORD& flags = master->GetPageStyle().m_dwFlags;
        // The mask 0x3F8 clears bits 3 to 9; the mode goes in from bit 3 and the choice from bit
        // 6. Mode 5 with choice 1 sets 0x28 | 0x40 = 0x68. The flags are a reference into the
        // master's style, so the layout must be marked modified and recalculated afterwards.
        flags = (flags & ~0x3F8u) | ((DWORD)dais << 3) | ((DWORD)choice << 6);
        doc.get_ppl()->SetModifiedFlags(1);
        doc.get_ppl()->RecalcLayoutPages();
    }
    esPrintManager* manager() { return doc.GetPrintManager(); }
    esPrintLog* log() { return doc.GetPrintLog(); }
    // Prints with a cols x rows sheet and the range text (null: the default range of every paper).
    void Print(int cols, int rows, const WCHAR* range, WORD extraOptions = 0)
    {
        // The print pages are created first, then the settings are put in the log, and
        // BuildPrintPage comes last because it is handed that log to form the papers.
        doc.get_ppl()->CreatePrintPages(1);
        log()->GetPrintInfo()->sheetLayout = (WORD)((cols << 11) | (rows << 6) | 0x14);
        // The bits are added, not replaced, so an option passed to one call remains set for later
        // calls on the same Booklet.
        log()->GetPrintInfo()->printOptions |= extraOptions;
        if (range)
            log()->SetPageRange(range, 1, doc.get_ppl()->GetPaperCount());
        manager()->BuildPrintPage(log());
    }
    // The G pages on a print paper: single pages' G page, or (first, second) of double pages.
    std::vector<std::pair<int, int>> PaperPages(int i)
    {
        // Page numbers here count from 0, and -1 stands for no second page. A pair lacking its
        // second page reads the same as a single page, as in {4, -1}. A missing paper gives an
        // empty list.
        std::vector<std::pair<int, int>> out;
        epPrintPaper* paper = manager()->GetPrintPaper(i, 0);
        for (int k = 0; paper && k < paper->GetPageCount(); k++)
        {
            esPrintPage* p = paper->GetPage(k);
            if (auto* s = dynamic_cast<esPrintSinglePage*>(p))
                out.push_back({s->m_nGPage, -1});
            else if (auto* pair = dynamic_cast<esPrintPagePair*>(p))
                out.push_back({pair->m_nFirstGPage, pair->m_nSecondGPage});
        }
        return out;
    }
    std::vector<int> Sides()
    {
        // Reads the pages of the first group only: 1 and 0 are the two sides, and 255 means that
        // no side was set.
        std::vector<int> out;
        esPrintGroup* group = manager()->GetGroup(0);
        for (int i = 0; group && i < group->GetPageCount(); i++)
            out.push_back(group->GetPage(i)->m_bySide);
        return out;
    }
    esDocument doc;
};
typedef std::vector<std::pair<int, int>> Pairs;
} // namespace

TEST(PrintLayout, FiveSinglePagesMakeFivePapersOfAlternatingSides)
{
    Booklet d(5, 0);
    d.Print(0, 0, nullptr);
    EXPECT_EQ(d.manager()->GetGroupCount(), 1);
    EXPECT_EQ(d.manager()->GetPaperCount(), 5);
    EXPECT_EQ(d.Sides(), (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(d.log()->GetDocFlags() & 3, 3);
    EXPECT_EQ(d.log()->GetRangeText(), zwstr(u"1-5"));
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(d.PaperPages(i), (Pairs{{i, -1}}));

    // Mirror printing survives the rebuild; the other bits are recomputed.
    d.log()->SetDocFlags(0xF4);
    d.doc.get_ppl()->CreatePrintPages(0);
    EXPECT_EQ(d.log()->GetDocFlags(), 7);
}

TEST(PrintLayout, NUpSheetsTakeTheRangeInOrderAndReverseFetchesFromTheEnd)
{
    Booklet six(6, 0);
    // The range counts pages from 1, so 2-5 becomes the indexes 1 to 4, which exactly fill one
    // sheet of four cells.
    six.Print(2, 2, u"2-5");
    ASSERT_EQ(six.manager()->GetPaperCount(), 1);
    EXPECT_EQ(six.PaperPages(0), (Pairs{{1, -1}, {2, -1}, {3, -1}, {4, -1}}));

    Booklet eight(8, 0);
    eight.Print(2, 2, u"1-8");
    ASSERT_EQ(eight.manager()->GetPaperCount(), 2);
    // A second argument of 1 counts from the end: number 0 of two papers in reverse is the paper
    // with index 1.
    EXPECT_EQ(eight.manager()->GetPrintPaper(0, 1), eight.manager()->GetPrintPaper(1, 0));
    EXPECT_EQ(eight.PaperPages(1), (Pairs{{4, -1}, {5, -1}, {6, -1}, {7, -1}}));

    Booklet repeat(3, 0);
    // The sheet still has four cells, but with the repeat bit 0x1000 a paper takes one page
    // instead of four, so three pages need three papers.
    repeat.Print(2, 2, u"1-3", 0x1000);
    ASSERT_EQ(repeat.manager()->GetPaperCount(), 3) << "repeat: one page per sheet";
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(repeat.manager()->GetPrintPaper(i, 0)->GetPageCount(), 1);
}

TEST(PrintLayout, TwoPerSheetPairsRunningNumbers)
{
    Booklet d(5, 2);
    // Mode 2 pairs pages in reading order, so five pages give three pairs, the last one half
    // empty. These pairs carry no side, and all three are printed because the default subset
    // accepts a side of 255.
    d.Print(0, 0, nullptr);
    ASSERT_EQ(d.manager()->GetPaperCount(), 3);
    EXPECT_EQ(d.PaperPages(0), (Pairs{{0, 1}}));
    EXPECT_EQ(d.PaperPages(1), (Pairs{{2, 3}}));
    EXPECT_EQ(d.PaperPages(2), (Pairs{{4, -1}}));
    EXPECT_EQ(d.Sides(), (std::vector<int>{255, 255, 255}));
}

TEST(PrintLayout, BookletsImposeSignatures)
{
    struct Case
    {
        int dais, choice;
        Pairs slots;
        std::vector<int> sides;
    };
    // Within a signature the two indexes of a pair have a constant sum. All eight pages in one
    // signature give 7: 7+0, 1+6, 5+2, 3+4. Split into two signatures, the sums are 3 and then 11.
    // Mode 6 has the same pairs as mode 5 with left and right exchanged.
    const Case cases[] = {
        // One signature: even pages take the first half in mode 5, odd ones in mode 6.
        {5, 0, {{7, 0}, {1, 6}, {5, 2}, {3, 4}}, {1, 0, 1, 0}},
        {6, 0, {{0, 7}, {6, 1}, {2, 5}, {4, 3}}, {1, 0, 1, 0}},
        // Two signatures of two sheet sides: 1+4, 2+3, then 5+8, 6+7.
        {5, 1, {{3, 0}, {1, 2}, {7, 4}, {5, 6}}, {1, 0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        Booklet d(8, c.dais, c.choice);
        d.Print(0, 0, nullptr);
        SCOPED_TRACE(c.dais * 10 + c.choice);
        ASSERT_EQ(d.manager()->GetPaperCount(), 4);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(d.PaperPages(i), (Pairs{c.slots[i]})) << "slot " << i;
        EXPECT_EQ(d.Sides(), c.sides);
    }
}

TEST(PrintLayout, TwinPapersTakeTheirSideFromTheFirstPageNumber)
{
    Booklet d(4, 3);
    // In mode 3 two pages already share one paper in the page list, before any print pages exist.
    // Its papers also get alternating sides, unlike the pairs of mode 2.
    ASSERT_EQ(d.doc.get_ppl()->GetPaperCount(), 2);
    d.Print(0, 0, nullptr);
    ASSERT_EQ(d.manager()->GetPaperCount(), 2);
    EXPECT_EQ(d.PaperPages(0), (Pairs{{0, 1}}));
    EXPECT_EQ(d.PaperPages(1), (Pairs{{2, 3}}));
    EXPECT_EQ(d.Sides(), (std::vector<int>{1, 0}));
}

TEST(PrintLayout, PrintPapersAreFetchedModuloTheirCount)
{
    esPrintManager empty;
    EXPECT_EQ(empty.GetPrintPaper(0, 0), nullptr) << "no groups";
    // Building without a log is allowed and leaves the manager with no papers.
    empty.BuildPrintPage(nullptr);
    EXPECT_EQ(empty.GetPaperCount(), 0);

    Booklet d(3, 0);
    d.Print(0, 0, nullptr);
    esPrintManager* m = d.manager();
    ASSERT_EQ(m->GetPaperCount(), 3);
    // With three papers, index 7 wraps to 7 % 3 = 1, and 0 in reverse order is the last one, index
    // 2. A negative index is not wrapped but gives null.
    EXPECT_EQ(m->GetPrintPaper(7, 0), d.manager()->GetPrintPaper(1, 0));
    EXPECT_EQ(m->GetPrintPaper(0, 1), d.manager()->GetPrintPaper(2, 0));
    EXPECT_EQ(m->GetPrintPaper(-1, 0), nullptr);
    // The paper hands out the very page object held by the group, not a copy of it.
    EXPECT_EQ(m->GetPrintPaper(1, 0)->GetPage(0), m->GetGroup(0)->GetPage(1));
    EXPECT_EQ(m->GetPrintPaper(1, 0)->GetPage(1), nullptr);

    // Groups whose pages the log refuses give no papers.
    d.log()->GetPrintInfo()->printOptions = (WORD)(d.log()->GetPrintInfo()->printOptions | 0x200);
    d.log()->SetPageRange(u"1", 1, 3);
    m->BuildPrintPage(d.log());
    EXPECT_EQ(m->GetPaperCount(), 0);
    EXPECT_EQ(m->GetPrintPaper(0, 0), nullptr);

    // A paper holds its capacity and no more.
    epPrintPaper paper(2, 1, nullptr);
    esPrintSinglePage a(0), b(1), c(2);
    EXPECT_EQ(paper.AddPage(&a), 1);
    EXPECT_EQ(paper.AddPage(&b), 1);
    EXPECT_EQ(paper.AddPage(&c), 0);
    EXPECT_EQ(paper.GetPageCount(), 2);

    m->Clear();
    EXPECT_EQ(m->GetGroupCount(), 0);
    EXPECT_EQ(m->GetPageCount(), 0);
}

TEST(PrintLayout, EachRebuildStartsFromThePageListAlone)
{
    Booklet d(4, 0);
    d.Print(0, 0, nullptr);
    // The second build divides the same four pages two to a sheet. Had the first build's print
    // pages been kept, there would be eight of them.
    d.Print(2, 1, nullptr);
    EXPECT_EQ(d.manager()->GetGroupCount(), 1);
    EXPECT_EQ(d.manager()->GetPageCount(), 4) << "no print pages kept from the first build";
    EXPECT_EQ(d.manager()->GetPaperCount(), 2);
}

TEST(PrintLayout, FivePagesTwoUpPrintToAPdfOfThreeSheets)
{
    Booklet d(5, 0);
    d.Print(2, 1, nullptr);
    ASSERT_EQ(d.manager()->GetPaperCount(), 3);
    testsupport::TempDir dir;
    const std::string file = dir.path() + "/job.pdf";
    // DOCINFOW stores only a pointer to the file name, so the string must live in a variable that
    // outlasts the StartDocW call.
    const std::u16string output = testsupport::U16(file);
    HDC printer = CreateDCW(u"WINSPOOL", PDF_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
    // Takes the sheet size from the printer; 2100 by 2970 tenths of a millimetre is A4.
    d.log()->SetPhysicalOffset(printer, 1);
    EXPECT_EQ(d.log()->GetPhysicalWidth(), 2100);
    EXPECT_EQ(d.log()->GetPhysicalHeight(), 2970);

    DOCINFOW info{sizeof(DOCINFOW), u"five pages", output.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(printer, &info), 0);
    for (int i = 0; i < d.manager()->GetPaperCount(); i++)
    {
        ASSERT_EQ(StartPage(printer), 1);
        EXPECT_EQ(d.manager()->PrintPaper(printer, &d.doc, i), 1);
        ASSERT_EQ(EndPage(printer), 1);
    }
    ASSERT_EQ(EndDoc(printer), 1);
    DeleteDC(printer);

    // The file is read after EndDoc, once the job has been completed. Five pages at two per sheet
    // must appear as a page count of 3 in the PDF.
    std::ifstream in(file, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/Count 3"), std::string::npos) << "three sheets";
}

TEST(PrintLayout, ThePdfPrinterRefusesJobsWithoutAFileAndAbortsCleanly)
{
    EXPECT_EQ(CreateDCW(u"WINSPOOL", u"Nowhere", nullptr, nullptr), nullptr);
    HDC printer = CreateDCW(nullptr, PDF_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    DOCINFOW none{sizeof(DOCINFOW), u"x", nullptr, nullptr, 0};
    // Without an output file the job is refused, and since no job is then open, StartPage fails as
    // well. The same device context must still accept the proper job further down.
    EXPECT_EQ(StartDocW(printer, &none), SP_ERROR);
    EXPECT_EQ(StartPage(printer), SP_ERROR) << "no job";
    testsupport::TempDir dir;
    const std::u16string output = testsupport::U16(dir.path() + "/aborted.pdf");
    DOCINFOW info{sizeof(DOCINFOW), u"x", output.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(printer, &info), 0);
    EXPECT_EQ(StartDocW(printer, &info), SP_ERROR) << "one job at a time";
    ASSERT_EQ(StartPage(printer), 1);
    EXPECT_EQ(AbortDoc(printer), 1);
    EXPECT_FALSE(std::ifstream(dir.path() + "/aborted.pdf").good()) << "an aborted job leaves no file";
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(StartDocW(screen, &info), SP_ERROR) << "not a printer";
    ReleaseDC(nullptr, screen);
    DeleteDC(printer);
}

TEST(PrintLayout, MirrorPrintingTurnsTheSheetAboutItsPrintableWidth)
{
    Booklet d(2, 0);
    esDocPage* first = d.doc.get_ppl()->GetFirstPage();
    // The fill is given to the first page before printing; the second page stays white, so the two
    // cells can be told apart by one pixel each.
    first->SetFillStyle((WORD)d.doc.GetStyleSheet()->m_brushSheet.GetIndex(
                            new esFillStyle(new esSolidBrush(0xFF2040D0, 255))),
                        0);
    d.Print(2, 1, nullptr);
    ASSERT_EQ(d.manager()->GetPaperCount(), 1);
    testsupport::TempDir dir;
    const std::u16string output = testsupport::U16(dir.path() + "/mirror.pdf");
    HDC printer = CreateDCW(u"WINSPOOL", PDF_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    const int width = GetDeviceCaps(printer, HORZRES), height = GetDeviceCaps(printer, VERTRES);
    DOCINFOW info{sizeof(DOCINFOW), u"mirror", output.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(printer, &info), 0);
    // The blue first page lies in the left cell, mirrored in the right one.
    for (int mirror = 0; mirror < 2; mirror++)
    {
        SCOPED_TRACE(mirror);
        // Only bit 4 changes between the passes, and the papers are not rebuilt, so PrintPaper has
        // to apply the mirroring as it draws.
        d.log()->SetDocFlags((WORD)(mirror ? d.log()->GetDocFlags() | 4 : d.log()->GetDocFlags() & ~4));
        ASSERT_EQ(StartPage(printer), 1);
        ASSERT_EQ(d.manager()->PrintPaper(printer, &d.doc, 0), 1);
        // The samples lie at a quarter and three quarters of the printable width, halfway down,
        // well inside the two cells. They are read before EndPage, while the page is still open.
        const COLORREF left = GetPixel(printer, width / 4, height / 2);
        const COLORREF right = GetPixel(printer, width * 3 / 4, height / 2);
        const COLORREF blue = RGB(0x20, 0x40, 0xD0), white = RGB(0xFF, 0xFF, 0xFF);
        EXPECT_EQ(mirror ? right : left, blue) << std::hex << left << " " << right;
        EXPECT_EQ(mirror ? left : right, white) << std::hex << left << " " << right;
        ASSERT_EQ(EndPage(printer), 1);
    }
    ASSERT_EQ(EndDoc(printer), 1);
    DeleteDC(printer);
}
