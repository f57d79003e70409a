// Printing a document through the program's print dialog into the built-in PDF printer: three
// pages two to a sheet (checked with pdfinfo and pdftotext), in reverse, on A3 landscape; and
// the application's print-dialog step, whose Preview cancels the job, asks for the preview and
// keeps the settings for it. Then the document's own print steps through the view's hooks:
// wrapping pages, N-up cells with and without copies of the first page, mirrored cells, a
// landscape paper among portrait ones, and the order of the steps in the loop.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxframe.h>
#include <afxprint.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs/page/print/epdlgprint.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/shell/epdocument.h"
#include "app/tests/appfixture.h"
#include "app/tests/printtesting.h"
#include "app/tests/scenarios/longdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "base/znocopy.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagenumber.h"
#include "document/doc/esprintlog.h"
#include "document/doc/esprintpage.h"
#include "document/testing/pages_fixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using printtest::HaveTool;
using printtest::ToolOutput;

// The document's print steps as the print loop calls them, in order.
class SpyDocument : public epDocument
{
public:
    SpyDocument() : epDocument(nullptr) {}
    BOOL PreparePrinting(CPrintInfo* info) override
    {
        calls.push_back("prepare");
        return epDocument::PreparePrinting(info);
    }
    void PrepareDC(CDC* dc, CPrintInfo* info) override
    {
        calls.push_back("dc " + std::to_string(info->m_nCurPage));
        epDocument::PrepareDC(dc, info);
    }
    void PrintPaper(CDC* dc, CPrintInfo* info) override
    {
        calls.push_back("paper " + std::to_string(info->m_nCurPage));
        epDocument::PrintPaper(dc, info);
    }
    void EndPrinting() override
    {
        calls.push_back("end with " + std::to_string(GetPrintManager()->GetPaperCount()));
        epDocument::EndPrinting();
    }
    std::vector<std::string> calls;
};

// A writing document as the scenarios make one, of the spying kind.
SpyDocument* NewSpyDocument(esTextPage*& page, esTopTable*& body)
{
    auto* doc = new SpyDocument;
    doc->AddRef();
    body = doctest::WritingBody(doc, &page);
    return doc;
}

// A writing document whose three papers each hold one word's paragraphs, shown in an editor view
// of the program's application.
class ViewPrint : public ::testing::Test
{
protected:
    ViewPrint() : documents("XDG_DOCUMENTS_DIR", dir.Native("").c_str())
    {
        esTextPage* page = nullptr;
        esTopTable* body = nullptr;
        doc = held.doc = spy = NewSpyDocument(page, body);
        const std::u16string words[] = {u"Apples on page one", u"Bananas on page two", u"Cherries on page three"};
        const int perPaper = scenario::ParagraphsPerPaper(doc, page, words[0]);
        for (const std::u16string& word : words)
            for (int i = 0; i < perPaper; i++)
            {
                esPara* para = new esPara();
                linetest::Fill(*para, word, 0);
                body->GetFirstCell()->Append(para);
            }
        doc->AdjustLayoutPages(1);
        view = viewtest::MakeView(0);
        view->GetAgent()->Attach(doc, new epMFCWnd(view), EP_VIEW_DOCUMENT);
        view->GetAgent()->LayoutPages();
        session.PumpUntilIdle();
    }
    // The one PDF the print wrote into the documents folder; empty when there is not one.
    std::string Written() const
    {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().extension() == ".pdf") out.push_back(entry.path().string());
        return out.size() == 1 ? out[0] : std::string();
    }
    std::string SheetText(const std::string& pdf, int sheet)
    {
        const std::string n = std::to_string(sheet);
        return ToolOutput("pdftotext -f " + n + " -l " + n + " '" + pdf + "' -");
    }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    // Prints through the dialog, which the handler sets before pressing Print, and takes the
    // file the save dialog then proposes (the documents folder, for a view of no document).
    std::string Print(std::function<void(HWND)> choose)
    {
        session.OnModal(IDD_PRINT, [&](HWND dialog) {
            choose(dialog);
            session.Click(IDOK);
        });
        session.AnswerFileDialog([&](HWND) { session.Click(IDOK); });
        view->OnFilePrint();
        session.PumpUntilIdle();
        session.ExpectModalsDone();
        return Written();
    }

    // Released after the session has closed the view.
    struct Held
    {
        epDocument* doc = nullptr;
        ~Held()
        {
            if (doc) doc->Release();
        }
    } held;
    apptest::TestApp app;
    paratest::TextHost texts{{2516, u"cm"}, {3225, u"Off"}, {3226, u"Custom"}, {3229, u"%d%% x %d%%"}};
    pagetest::ScopedLanguage language{enmLG_English};
    testsupport::TempDir dir;
    testsupport::ScopedEnv documents;
    epDocument* doc = nullptr;
    SpyDocument* spy = nullptr;
    epDocView* view = nullptr;
    ui::Session session;
};
} // namespace

TEST_F(ViewPrint, ThreePagesTwoToASheetGiveTwoSheetsWithTheirPagesWords)
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    ASSERT_EQ(doc->get_ppl()->GetPaperCount(), 3);
    const std::string pdf = Print([&](HWND) { pagetest::ChooseEntry(session, Control(IDC_PRINT_PERSHEET), 2); });
    ASSERT_FALSE(pdf.empty());
    const std::string info = ToolOutput("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +2\n"))) << info;
    const std::string first = SheetText(pdf, 1), second = SheetText(pdf, 2);
    EXPECT_NE(first.find("Apples on page one"), std::string::npos) << first;
    EXPECT_NE(first.find("Bananas on page two"), std::string::npos) << first;
    EXPECT_EQ(first.find("Cherries"), std::string::npos) << first;
    EXPECT_NE(second.find("Cherries on page three"), std::string::npos) << second;
    EXPECT_EQ(second.find("Apples"), std::string::npos) << second;
    int cols = 0, rows = 0;
    doc->GetPrintLog()->GetColsAndRows(cols, rows);
    EXPECT_EQ(cols * rows, 2) << "the document keeps the dialog's settings";
}

TEST_F(ViewPrint, ReversePrintsTheLastSheetFirst)
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::string pdf = Print([&](HWND) {
        pagetest::ChooseEntry(session, Control(IDC_PRINT_PERSHEET), 2);
        session.Click(IDC_PRINT_REVERSE);
    });
    ASSERT_FALSE(pdf.empty());
    const std::string first = SheetText(pdf, 1), second = SheetText(pdf, 2);
    EXPECT_NE(first.find("Cherries"), std::string::npos) << first;
    EXPECT_EQ(first.find("Apples"), std::string::npos) << first;
    EXPECT_NE(second.find("Apples"), std::string::npos) << second;
    EXPECT_NE(second.find("Bananas"), std::string::npos) << second;
}

// Each sheet keeps its own number whichever comes out first: reversed, the last sheet is
// printed first and still says it is the last.
TEST_F(ViewPrint, ReversedSheetsKeepTheirOwnNumbers)
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    esPageNumber* mark = doc->GetPageNumber();
    mark->m_wFlags &= (WORD)~1;
    mark->m_strFormat = u"Sheet #n of #c";
    for (bool reverse : {false, true})
    {
        SCOPED_TRACE(reverse ? "reversed" : "in order");
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove(entry.path());
        const std::string pdf = Print(
            [&](HWND)
            {
                pagetest::ChooseEntry(session, Control(IDC_PRINT_PERSHEET), 2);
                if (reverse != (IsDlgButtonChecked(session.Scope(), IDC_PRINT_REVERSE) == BST_CHECKED))
                    session.Click(IDC_PRINT_REVERSE);
            });
        ASSERT_FALSE(pdf.empty());
        const std::string first = SheetText(pdf, 1), second = SheetText(pdf, 2);
        EXPECT_EQ(first.find("Cherries") != std::string::npos, reverse) << first;
        EXPECT_NE(first.find(reverse ? "Sheet 2 of 2" : "Sheet 1 of 2"), std::string::npos) << first;
        EXPECT_NE(second.find(reverse ? "Sheet 1 of 2" : "Sheet 2 of 2"), std::string::npos) << second;
    }
}

TEST_F(ViewPrint, ALandscapeA3SheetIsA3TurnedInThePdf)
{
    if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
    const std::string pdf = Print([&](HWND dialog) {
        HWND paper = Control(IDC_PRINT_PAPER);
        const int a3 = (int)SendMessageW(paper, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"A3");
        ASSERT_GE(a3, 0) << "the PDF printer lists A3";
        pagetest::ChooseEntry(session, paper, a3);
        session.Click(IDC_PRINT_LANDSCAPE);
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_PRINT_LANDSCAPE));
    });
    ASSERT_FALSE(pdf.empty());
    const std::string info = ToolOutput("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +1190\\.(5|6)\\d* x 84(1\\.[89]|2)\\d* pts"))) << info;
}

TEST_F(ViewPrint, ThePrintDialogsPreviewCancelsTheJobAsksForThePreviewAndKeepsTheRange)
{
    CFrameWnd* frame = view->GetParentFrame();
    app.m_pMainWnd = frame;
    session.OnModal(IDD_PRINT, [&](HWND) {
        session.Click(IDC_PRINT_RANGE);
        session.Edit(IDC_PRINT_RANGETEXT).Type(u"2-3");
        session.Click(IDC_PRINT_PREVIEW);
    });
    CPrintInfo info;
    EXPECT_FALSE(view->OnPreparePrinting(&info)) << "the print job is cancelled";
    session.ExpectModalsDone();
    MSG msg{};
    ASSERT_TRUE(PeekMessageW(&msg, frame->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(std::u16string(doc->GetPrintLog()->GetRangeText().GetString()), u"2-3");

    // The preview's own preparation keeps the range instead of resetting it to all pages.
    CPrintInfo preview;
    preview.m_bPreview = TRUE;
    EXPECT_TRUE(view->OnPreparePrinting(&preview)) << "a preview run does not show the dialog";
    EXPECT_EQ((doc->GetPrintLog()->GetPrintInfo()->printOptions >> 6) & 3, 2) << "page range mode kept";
    app.m_pMainWnd = nullptr;
}

// ---------------------------------------------------------------- the document's print steps

namespace
{
// A job on the built-in PDF printer (A4 portrait) run as the framework's print loop runs one,
// through the view's hooks, for the given current pages; the device blocks are the job's own.
class PdfJob
{
public:
    PdfJob()
    {
        info.m_pPD->m_pd.hDevNames = printtest::MakeDevNames(PDF_PRINTER_NAME);
        info.m_pPD->m_pd.hDevMode = printtest::MakeDevMode(DMPAPER_A4);
        devNames = info.m_pPD->m_pd.hDevNames;
        devMode = info.m_pPD->m_pd.hDevMode;
    }
    ~PdfJob()
    {
        GlobalFree(devNames);
        GlobalFree(devMode);
    }
    Z_NO_COPY(PdfJob);

    // Writes the pages to path; false when the job could not start or a page failed.
    bool Run(epDocView* view, const std::u16string& path, const std::vector<UINT>& pages)
    {
        CDC dc;
        if (!dc.Attach(info.m_pPD->CreatePrinterDC())) return false;
        info.m_pPD->m_pd.hDC = nullptr;
        dc.m_bPrinting = TRUE;
        view->OnBeginPrinting(&dc, &info);
        DOCINFOW doc{sizeof(DOCINFOW), u"job", path.c_str(), nullptr, 0};
        bool ok = ::StartDocW(dc.m_hDC, &doc) > 0;
        for (UINT page : pages)
        {
            if (!ok) break;
            info.m_nCurPage = page;
            view->OnPrepareDC(&dc, &info);
            ok = ::StartPage(dc.m_hDC) > 0;
            const int saved = dc.SaveDC();
            view->OnPrepareDC(&dc, &info);
            view->OnPrint(&dc, &info);
            dc.RestoreDC(saved);
            ok = ok && ::EndPage(dc.m_hDC) > 0;
        }
        ok = ok && ::EndDoc(dc.m_hDC) > 0;
        view->OnEndPrinting(&dc, &info);
        return ok;
    }

    CPrintInfo info;

private:
    HGLOBAL devNames;
    HGLOBAL devMode;
};

// How often text occurs in a PDF sheet's text.
int Occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// Every page size pdfinfo reports, rounded to whole points, in page order.
std::vector<std::pair<int, int>> PageSizes(const std::string& pdf)
{
    const std::string info = ToolOutput("pdfinfo -f 1 -l 99 '" + pdf + "'");
    std::vector<std::pair<int, int>> sizes;
    const std::regex size(R"(Page +\d+ size: +([\d.]+) x ([\d.]+) pts)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it)
        sizes.push_back({(int)(std::stod((*it)[1]) + 0.5), (int)(std::stod((*it)[2]) + 0.5)});
    return sizes;
}

void SetCells(esPrintLog* log, int cols, int rows)
{
    WORD& layout = log->GetPrintInfo()->sheetLayout;
    layout = (WORD)((layout & 0x3F) | (rows << 6) | (cols << 11));
}
} // namespace

TEST_F(ViewPrint, ADocumentWhoseManagerBuildsNoPaperCannotBePrepared)
{
    doc->GetPrintManager()->Clear();
    CPrintInfo info;
    EXPECT_FALSE(doc->PreparePrinting(&info)) << "no group: no paper";
    EXPECT_EQ(info.GetMaxPage(), 0xFFFFu) << "the job's pages are left as they were";
    // Once the page list has made its print pages there is something to print.
    doc->get_ppl()->CreatePrintPages(1);
    doc->GetPrintLog()->SetDefaultPageRange(1, 3);
    EXPECT_TRUE(doc->PreparePrinting(&info));
    EXPECT_EQ(info.GetMaxPage(), 3u);
}

TEST_F(ViewPrint, PreparingSetsTheRangeToThePapersAndACurrentPagePastThemWraps)
{
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    doc->get_ppl()->CreatePrintPages(1);
    doc->GetPrintLog()->SetDefaultPageRange(1, 3);
    PdfJob job;
    ASSERT_TRUE(doc->PreparePrinting(&job.info));
    EXPECT_EQ(job.info.GetMinPage(), 1u);
    EXPECT_EQ(job.info.GetMaxPage(), 3u);
    EXPECT_EQ(job.info.m_pPD->m_pd.nToPage, 3);
    EXPECT_EQ(job.info.m_nCurPage, 1u);
    const std::u16string out = dir.Path("wrap.pdf");
    ASSERT_TRUE(job.Run(view, out, {5, 4}));
    const std::string pdf = dir.Native("wrap.pdf");
    const std::string first = SheetText(pdf, 1), second = SheetText(pdf, 2);
    EXPECT_NE(first.find("Bananas on page two"), std::string::npos) << first;
    EXPECT_NE(second.find("Apples on page one"), std::string::npos) << second;
    EXPECT_EQ(second.find("Bananas"), std::string::npos) << second;
}

TEST_F(ViewPrint, TwoByTwoCellsRepeatTheFirstPageWithTheRepeatBitAndTakeEachPageWithout)
{
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    struct Row
    {
        WORD repeat;
        UINT papers;
        int apples, bananas, cherries; // in cells of a page
    } rows[] = {{0, 1, 1, 1, 1}, {0x1000, 3, 4, 0, 0}};
    int perCell = 0; // how often a page's word stands on it
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.repeat);
        doc->get_ppl()->CreatePrintPages(1);
        esPrintLog* log = doc->GetPrintLog();
        log->SetDefaultPageRange(1, 3);
        SetCells(log, 2, 2);
        WORD& options = log->GetPrintInfo()->printOptions;
        options = (WORD)((options & ~0x1000) | r.repeat);
        PdfJob job;
        ASSERT_TRUE(doc->PreparePrinting(&job.info));
        // Copies of a paper's first page fill its sheet: each paper holds one page.
        ASSERT_EQ(job.info.GetMaxPage(), r.papers);
        const std::string name = r.repeat ? "repeat.pdf" : "cells.pdf";
        ASSERT_TRUE(job.Run(view, dir.Path(name), {1}));
        const std::string pdf = dir.Native(name);
        const std::string text = SheetText(pdf, 1);
        if (!perCell) perCell = Occurrences(text, "Apples");
        ASSERT_GT(perCell, 0) << text;
        EXPECT_EQ(Occurrences(text, "Apples"), r.apples * perCell);
        EXPECT_EQ(Occurrences(text, "Bananas"), r.bananas * perCell);
        EXPECT_EQ(Occurrences(text, "Cherries"), r.cherries * perCell);
        if (!r.repeat && HaveTool("pdftoppm"))
        {
            std::filesystem::create_directories("test-output");
            ToolOutput("pdftoppm -png -r 40 -singlefile '" + pdf + "' test-output/print-cells");
        }
    }
}

TEST_F(ViewPrint, MirroredOutputPutsTheFirstPageInTheRightCell)
{
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    struct Row
    {
        WORD flags;
        bool firstOnTheRight;
    } rows[] = {{0, false}, {4, true}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.flags);
        doc->get_ppl()->CreatePrintPages(1);
        esPrintLog* log = doc->GetPrintLog();
        log->SetDefaultPageRange(1, 3);
        // Two cells side by side on a turned sheet.
        log->GetPrintInfo()->sheetLayout = (WORD)((log->GetPrintInfo()->sheetLayout & ~3) | 2);
        SetCells(log, 1, 2);
        log->SetDocFlags((WORD)((log->GetDocFlags() & ~4) | r.flags));
        PdfJob job;
        ASSERT_TRUE(doc->PreparePrinting(&job.info));
        const std::string name = r.flags ? "mirrored.pdf" : "plain.pdf";
        ASSERT_TRUE(job.Run(view, dir.Path(name), {1}));
        // Where each page's text starts across the sheet: pdftotext's boxes of its words.
        const std::string boxes = ToolOutput("pdftotext -bbox -f 1 -l 1 '" + dir.Native(name) + "' -");
        // A mirrored line reads backwards, letter by letter: each page's capital tells its cell.
        const auto firstX = [&](char capital) {
            const std::regex word(std::string("<word xMin=\"([\\d.]+)\"[^>]*>") + capital);
            std::smatch m;
            return std::regex_search(boxes, m, word) ? std::stod(m[1]) : -1.0;
        };
        const double apples = firstX('A'), bananas = firstX('B');
        ASSERT_GE(apples, 0) << boxes;
        ASSERT_GE(bananas, 0) << boxes;
        EXPECT_EQ(apples > bananas, r.firstOnTheRight) << apples << " " << bananas;
    }
}

TEST_F(ViewPrint, ALandscapePaperBetweenPortraitOnesTurnsThePrinterJustForIt)
{
    if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo is not installed";
    esPageList* list = doc->get_ppl();
    esMstPage* portrait = list->GetPage(-1)->GetMstPage();
    // A master of the same size whose page style says landscape.
    std::unique_ptr<esMstPage> landscape(new esMstPage(portrait));
    landscape->GetPageStyle().m_dwFlags |= 1;
    esPrintManager* manager = doc->GetPrintManager();
    manager->Clear();
    esMstPage* masters[] = {portrait, landscape.get(), portrait};
    for (int g = 0; g < 3; g++)
    {
        std::vector<std::unique_ptr<esPrintPage>> pages;
        pages.push_back(std::make_unique<esPrintSinglePage>(g));
        manager->Add(std::make_unique<esPrintGroup>(masters[g], std::move(pages)));
    }
    doc->GetPrintLog()->SetDefaultPageRange(1, 3);
    manager->BuildPrintPage(doc->GetPrintLog());
    ASSERT_EQ(manager->GetPaperCount(), 3);
    PdfJob job;
    ASSERT_TRUE(job.Run(view, dir.Path("turned.pdf"), {1, 2, 3}));
    const std::vector<std::pair<int, int>> expected{{595, 842}, {842, 595}, {595, 842}};
    EXPECT_EQ(PageSizes(dir.Native("turned.pdf")), expected);
    EXPECT_EQ(manager->GetPaperCount(), 0) << "the job's end lets go of the papers";
}

TEST_F(ViewPrint, TheHooksRunTheDocumentsStepsInTheLoopsOrderAndTheEndClearsThePapers)
{
    ASSERT_EQ(doc->get_ppl()->GetPaperCount(), 3);
    spy->calls.clear();
    const std::string pdf = Print([&](HWND) {});
    ASSERT_FALSE(pdf.empty());
    const std::vector<std::string> expected{"prepare", "dc 1", "dc 1", "paper 1", "dc 2", "dc 2", "paper 2",
                                            "dc 3",    "dc 3", "paper 3", "end with 3"};
    EXPECT_EQ(spy->calls, expected);
    EXPECT_EQ(doc->GetPrintManager()->GetPaperCount(), 0);
    EXPECT_EQ(doc->GetPrintManager()->GetGroupCount(), 0);
}
