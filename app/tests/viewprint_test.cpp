// Printing a document through the program's print dialog into the built-in PDF printer: three
// pages two to a sheet (checked with pdfinfo and pdftotext), in reverse, on A3 landscape; and
// the application's print-dialog step, whose Preview cancels the job, asks for the preview and
// keeps the settings for it.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxframe.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/dialogs/page/print/epdlgprint.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/tests/appfixture.h"
#include "app/tests/printtesting.h"
#include "app/tests/scenarios/longdocument.h"
#include "app/tests/viewfixture.h"
#include "app/view/epdocview.h"
#include "app/view/epmfcwnd.h"
#include "document/doc/espagelist.h"
#include "document/doc/esprintlog.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace
{
using printtest::HaveTool;
using printtest::ToolOutput;

// A writing document whose three papers each hold one word's paragraphs, shown in an editor view
// of the program's application.
class ViewPrint : public ::testing::Test
{
protected:
    ViewPrint() : documents("XDG_DOCUMENTS_DIR", dir.Native("").c_str())
    {
        esTextPage* page = nullptr;
        esTopTable* body = nullptr;
        doc = held.doc = scenario::NewWritingDocument(page, body);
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
