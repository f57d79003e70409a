// Printing and preview on the toy program: the print loop into the built-in PDF printer (pages,
// paper and orientation in the file), a cancelled dialog writing nothing, and the preview's
// pages, modes and return to the normal view.
#include "platform/mfc/tests/toyfixture.h"
#include "platform/mfc/src/mfc_internal.h"
#include "gdi_spooler.h"

#include <filesystem>
#include <regex>

using namespace toy;

namespace
{

struct PdfPages
{
    int count = 0;
    std::vector<std::pair<double, double>> sizes; // each page's MediaBox width and height
};

// The pages of a PDF the printer wrote: "/Type /Page" objects and their MediaBox.
PdfPages ReadPdf(const std::string& bytes)
{
    PdfPages out;
    std::regex page(R"(/Type\s*/Page[^s])");
    out.count = (int)std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator());
    std::regex box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), box); it != std::sregex_iterator(); ++it)
        out.sizes.emplace_back(std::stod((*it)[3]) - std::stod((*it)[1]), std::stod((*it)[4]) - std::stod((*it)[2]));
    return out;
}

// A control's text.
std::u16string TextOf(HWND control)
{
    WCHAR text[1024] = {};
    GetWindowTextW(control, text, 1024);
    return text;
}

// The framework's text with its "%1" filled in, in the interface language.
std::u16string Notice(UINT id, const std::u16string& path)
{
    CString text;
    AfxFormatString1(text, id, path.c_str());
    return (LPCWSTR)text;
}

constexpr UINT kPreviewBar = 17100;
#include "platform/mfc/tests/print_test.dlg.h"

// A movable DEVNAMES block of the driver, device and port names, as a printer dialog hands it
// over; null when it could not be made.
HGLOBAL DevNames(const std::u16string (&names)[3])
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 64 * sizeof(WCHAR));
    auto* dn = block ? static_cast<DEVNAMES*>(GlobalLock(block)) : nullptr;
    if (!dn)
    {
        if (block) GlobalFree(block);
        return nullptr;
    }
    WORD at = 4;
    WORD* offsets[] = {&dn->wDriverOffset, &dn->wDeviceOffset, &dn->wOutputOffset};
    for (int i = 0; i < 3; i++)
    {
        *offsets[i] = at;
        std::copy(names[i].begin(), names[i].end(), reinterpret_cast<WCHAR*>(dn) + at);
        at = (WORD)(at + names[i].size() + 1);
    }
    GlobalUnlock(block);
    return block;
}

class Printing : public ToyProgram
{
protected:
    void SetUp() override
    {
        ToyProgram::SetUp();
        m_app.OnFileNew();
        m_doc = static_cast<CToyDoc*>(Documents().front());
        m_view = ViewOf(m_doc);
    }
    // Prints through the dialog to a file of the test's folder; the file's bytes.
    std::string PrintToFile(const std::string& name)
    {
        m_session.AnswerPrintDialog(
            [&](HWND dialog)
            {
                CheckDlgButton(dialog, chx1, BST_CHECKED);
                m_session.Click(IDOK);
            });
        m_session.AnswerFileDialog([&](HWND dialog) { m_session.FileDialogChoose(dialog, m_files.Path(name)); });
        m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        m_session.ExpectModalsDone();
        return std::filesystem::exists(m_files.Native(name)) ? m_files.Read(name) : std::string();
    }
    CToyDoc* m_doc = nullptr;
    CToyView* m_view = nullptr;
};

} // namespace

TEST_F(Printing, AThreePageDocumentPrintsThreeA4Pages)
{
    // The built-in printer's sheet: A4 portrait, in points, within half a point.
    PdfPages pdf = ReadPdf(PrintToFile("job.pdf"));
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), m_view->m_printed);
    EXPECT_EQ(3, pdf.count);
    ASSERT_FALSE(pdf.sizes.empty());
    for (auto& [w, h] : pdf.sizes)
    {
        EXPECT_NEAR(595.3, w, 0.5);
        EXPECT_NEAR(841.9, h, 0.5);
    }
    // The job's settings are the application's: the dialog's device mode says A4 portrait.
    auto* dm = static_cast<DEVMODEW*>(GlobalLock(m_app.m_hDevMode));
    ASSERT_TRUE(dm);
    EXPECT_EQ(DMPAPER_A4, dm->dmPaperSize);
    EXPECT_EQ(DMORIENT_PORTRAIT, dm->dmOrientation);
    GlobalUnlock(m_app.m_hDevMode);
}

TEST_F(Printing, TheApplicationsPaperAndOrientationReachTheSheet)
{
    ReadPdf(PrintToFile("first.pdf")); // makes the application's device mode
    struct Case
    {
        const char* name;
        short paper, orientation;
        double width, height;
    } cases[] = {{"landscape.pdf", DMPAPER_A4, DMORIENT_LANDSCAPE, 841.9, 595.3},
                 {"letter.pdf", DMPAPER_LETTER, DMORIENT_PORTRAIT, 612, 792}};
    for (const Case& c : cases)
    {
        auto* dm = static_cast<DEVMODEW*>(GlobalLock(m_app.m_hDevMode));
        ASSERT_TRUE(dm);
        dm->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        dm->dmPaperSize = c.paper;
        dm->dmOrientation = c.orientation;
        GlobalUnlock(m_app.m_hDevMode);
        PdfPages pdf = ReadPdf(PrintToFile(c.name));
        EXPECT_EQ(3, pdf.count) << c.name;
        ASSERT_FALSE(pdf.sizes.empty()) << c.name;
        for (auto& [w, h] : pdf.sizes)
        {
            EXPECT_NEAR(c.width, w, 0.5) << c.name;
            EXPECT_NEAR(c.height, h, 0.5) << c.name;
        }
    }
}

TEST_F(Printing, ACancelledDialogWritesNothing)
{
    m_session.AnswerPrintDialog([&](HWND) { m_session.Click(IDCANCEL); });
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    m_session.ExpectModalsDone();
    EXPECT_TRUE(m_view->m_printed.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_files.path()));
    // Cancelling the file name after the dialog cancels the job too.
    m_session.AnswerPrintDialog(
        [&](HWND dialog)
        {
            CheckDlgButton(dialog, chx1, BST_CHECKED);
            m_session.Click(IDOK);
        });
    m_session.AnswerFileDialog([&](HWND) { m_session.Click(IDCANCEL); });
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    m_session.ExpectModalsDone();
    EXPECT_TRUE(m_view->m_printed.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_files.path()));
    // So does cancelling the name the built-in printer asks for, wherever the job would go.
    testsupport::TempDir home;
    testsupport::ScopedEnv homeEnv("HOME", home.path().c_str());
    testsupport::ScopedEnv documents("XDG_DOCUMENTS_DIR", m_files.path().c_str());
    m_session.AnswerPrintDialog([&](HWND) { m_session.Click(IDOK); });
    m_session.AnswerFileDialog([&](HWND) { m_session.Click(IDCANCEL); });
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    m_session.ExpectModalsDone();
    EXPECT_TRUE(m_view->m_printed.empty());
    EXPECT_TRUE(std::filesystem::is_empty(m_files.path()));
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
    EXPECT_TRUE(m_session.MessageBoxTexts().empty());
}

// The built-in printer writes only files: a job the user starts on it without "Print to file"
// asks for the name in the save dialog, starting beside the document under its name (in the
// documents folder for one never saved), writes there and nowhere else, and says where.
TEST_F(Printing, TheBuiltInPrinterAsksForItsFileAndSaysWhereItWent)
{
    struct Case
    {
        const char* what;
        const char* saved;    // the document's file under the test's folder; null: never saved
        const char* folder;   // the folder the dialog proposes, under the test's folder
        const char* proposed; // the name it proposes ("" for the document's title)
    } cases[] = {
        {"a new document", nullptr, "documents", ""},
        {"a saved document", "letters/essay.toy", "letters", "essay.pdf"},
    };
    std::filesystem::create_directory(m_files.Native("letters"));
    std::filesystem::create_directory(m_files.Native("documents"));
    std::filesystem::create_directory(m_files.Native("chosen"));
    testsupport::TempDir home;
    testsupport::ScopedEnv homeEnv("HOME", home.path().c_str());
    testsupport::ScopedEnv documents("XDG_DOCUMENTS_DIR", m_files.Native("documents").c_str());
    int job = 0;
    for (const Case& c : cases)
    {
        if (c.saved) m_doc->SetPathName(m_files.Path(c.saved).c_str(), FALSE);
        const std::string chosen = "chosen/job" + std::to_string(++job) + ".pdf";
        std::u16string folder, name;
        m_view->m_printed.clear();
        m_session.AnswerPrintDialog([&](HWND) { m_session.Click(IDOK); });
        m_session.AnswerFileDialog(
            [&](HWND dialog)
            {
                folder = TextOf(GetDlgItem(dialog, stc1));
                name = TextOf(GetDlgItem(dialog, cmb13));
                m_session.FileDialogChoose(dialog, m_files.Path(chosen));
            });
        const size_t notices = m_session.MessageBoxTexts().size();
        m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        m_session.ExpectModalsDone();
        EXPECT_EQ(m_files.Path(c.folder), folder) << c.what;
        const std::u16string title = (LPCWSTR)m_doc->GetTitle();
        EXPECT_EQ(*c.proposed ? testsupport::U16(c.proposed) : title + u".pdf", name) << c.what;
        EXPECT_EQ((std::vector<UINT>{1, 2, 3}), m_view->m_printed) << c.what;
        EXPECT_EQ(3, ReadPdf(m_files.Read(chosen)).count) << c.what;
        std::vector<std::string> written; // every PDF of the test's folder and of home
        for (const std::string& root : {m_files.path(), home.path()})
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                if (entry.path().extension() == ".pdf") written.push_back(entry.path().string());
        EXPECT_EQ(job, (int)written.size()) << c.what;
        ASSERT_EQ(notices + 1, m_session.MessageBoxTexts().size()) << c.what;
        EXPECT_EQ(Notice(mfc_internal::kIdsPrintedToFile, m_files.Path(chosen)), m_session.MessageBoxTexts().back())
            << c.what;
    }
}

// A printer of the spooler takes its jobs itself: printing to it writes no file anywhere and
// asks for none.
TEST_F(Printing, AnotherPrintersJobGoesToThatPrinterAndWritesNoFile)
{
    std::vector<std::string> jobs;
    GdiSpoolPrinter office;
    office.name = u"Office";
    office.papers = {{DMPAPER_A4, u"A4", 2100, 2970}};
    office.submit = [&](const std::vector<BYTE>& pdf, const std::u16string&)
    {
        jobs.emplace_back(pdf.begin(), pdf.end());
        return true;
    };
    GdiSetSpoolPrinters({office});
    struct Reset
    {
        ~Reset() { GdiResetSpoolPrinters(); }
    } reset;
    // The application's printer becomes "Office" (driver, device, port: "winspool", "Office", "").
    const std::u16string names[] = {u"winspool", u"Office", u""};
    HGLOBAL block = DevNames(names);
    ASSERT_TRUE(block);
    m_app.SelectPrinter(block, nullptr, TRUE);

    testsupport::TempDir home;
    testsupport::ScopedEnv homeEnv("HOME", home.path().c_str());
    testsupport::ScopedEnv documents("XDG_DOCUMENTS_DIR", m_files.path().c_str());
    m_session.AnswerPrintDialog([&](HWND) { m_session.Click(IDOK); });
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    m_session.ExpectModalsDone();
    EXPECT_EQ((std::vector<UINT>{1, 2, 3}), m_view->m_printed);
    ASSERT_EQ(1u, jobs.size());
    EXPECT_EQ(3, ReadPdf(jobs[0]).count);
    EXPECT_TRUE(std::filesystem::is_empty(m_files.path()));
    EXPECT_TRUE(std::filesystem::is_empty(home.path()));
    EXPECT_TRUE(m_session.MessageBoxTexts().empty());
}

// A job whose file cannot be written says so, naming the file, and reports no success.
TEST_F(Printing, AFileThatCannotBeWrittenIsNamedInTheFailure)
{
    m_session.AnswerPrintDialog([&](HWND) { m_session.Click(IDOK); });
    // A folder that exists and takes no new file, whoever runs the test.
    m_session.AnswerFileDialog([&](HWND dialog) { m_session.FileDialogChoose(dialog, u"/proc/job.pdf"); });
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    m_session.ExpectModalsDone();
    EXPECT_FALSE(std::filesystem::exists("/proc/job.pdf"));
    ASSERT_EQ(1u, m_session.MessageBoxTexts().size());
    EXPECT_EQ(Notice(mfc_internal::kIdsPrintFileFailed, u"/proc/job.pdf"), m_session.MessageBoxTexts().back());
}

TEST_F(Printing, APageRangePrintsOnlyThosePages)
{
    m_session.AnswerPrintDialog(
        [&](HWND dialog)
        {
            CheckRadioButton(dialog, rad1, rad3, rad3);
            SetDlgItemInt(dialog, edt1, 2, FALSE);
            SetDlgItemInt(dialog, edt2, 3, FALSE);
            CheckDlgButton(dialog, chx1, BST_CHECKED);
            m_session.Click(IDOK);
        });
    m_session.AnswerFileDialog([&](HWND dialog) { m_session.FileDialogChoose(dialog, m_files.Path("range.pdf")); });
    // The toy view lets the dialog choose pages.
    m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    m_session.ExpectModalsDone();
    EXPECT_EQ((std::vector<UINT>{2, 3}), m_view->m_printed);
    EXPECT_EQ(2, ReadPdf(m_files.Read("range.pdf")).count);
}

TEST_F(Printing, PreviewPagesThroughTheDocumentAndGivesTheFrameBack)
{
    static const PlatformResource resources[] = {{RT_DIALOG, MAKEINTRESOURCEW(kPreviewBar), &kBar, sizeof kBar}};
    PlatformRegisterResources(nullptr, resources, 1);
    CToyMain* main = m_app.Main();
    main->MoveWindow(0, 0, 900, 700);
    ASSERT_TRUE(m_view->DoPrintPreview(kPreviewBar, m_view, RUNTIME_CLASS(CPreviewView), new CPrintPreviewState));
    m_session.PumpUntilIdle();
    auto* preview = dynamic_cast<CPreviewView*>(main->GetActiveView());
    ASSERT_TRUE(preview);
    EXPECT_EQ((std::vector<BOOL>{TRUE}), main->m_previewModes);
    EXPECT_FALSE(::IsWindowVisible(main->m_hWndMDIClient));
    EXPECT_EQ(1u, preview->GetCurrentPage());
    EXPECT_EQ(CString(u"Page 1"), preview->GetPrintInfo()->m_strPageDesc);

    main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(2u, preview->GetCurrentPage());
    main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(2u, preview->GetPagesShown());
    EXPECT_EQ(CString(u"Pages 2-3"), preview->GetPrintInfo()->m_strPageDesc);
    // Pages 2 and 3 of 3 are shown: there is no next.
    main->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(2u, preview->GetCurrentPage());
    // The bar's buttons follow at idle time.
    HWND bar = ::GetDlgItem(main->m_hWnd, AFX_IDW_PREVIEW_BAR);
    ASSERT_TRUE(bar);
    m_session.PumpUntilIdle();
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(bar, AFX_ID_PREVIEW_NEXT)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(bar, AFX_ID_PREVIEW_PREV)));

    ui::Image shot = m_session.Snapshot(main->m_hWnd);
    ASSERT_TRUE(shot.valid());
    shot.SavePng(testsupport::OutputDir() + "/print_preview_two_pages.png");
    // Two white pages with a black band each.
    EXPECT_GT(shot.Count(0xFFFFFFFF), 10000);
    EXPECT_GT(shot.Count(0xFF000000), 500);

    main->m_messageIds.clear();
    EXPECT_TRUE(m_session.Click(AFX_ID_PREVIEW_CLOSE)); // the bar's button, through the frame's route
    m_session.PumpUntilIdle();
    EXPECT_EQ((std::vector<BOOL>{TRUE, FALSE}), main->m_previewModes);
    EXPECT_EQ(nullptr, ::GetDlgItem(main->m_hWnd, AFX_IDW_PREVIEW_BAR));
    EXPECT_TRUE(::IsWindowVisible(main->m_hWndMDIClient));
    EXPECT_EQ(m_view, FrameOf(m_doc)->GetActiveView());
    EXPECT_NE(std::find(main->m_messageIds.begin(), main->m_messageIds.end(), (UINT)AFX_IDS_IDLEMESSAGE),
              main->m_messageIds.end());
    // Commands reach the document's view again.
    Route().commands.clear();
    main->SendMessage(WM_COMMAND, kRouteCommand);
    ASSERT_EQ(1u, Route().commands.size());
    EXPECT_EQ(kView, Route().commands[0]);
}

TEST_F(ToyProgram, ShellPrintPrintsHiddenIntoTheDocumentsFolderAndCloses)
{
    testsupport::TempDir documents;
    testsupport::ScopedEnv env("XDG_DOCUMENTS_DIR", documents.path().c_str());
    std::u16string first = CopyTestData(m_files.path(), "first.toy");
    m_app.Main()->ShowWindow(SW_HIDE);
    std::u16string line = u"/p \"" + first + u"\"";
    m_app.m_lpCmdLine = line.data();
    CCommandLineInfo info;
    m_app.ParseCommandLine(info);
    ASSERT_EQ(CCommandLineInfo::FilePrint, info.m_nShellCommand);
    EXPECT_FALSE(m_app.ProcessShellCommand(info));
    m_session.PumpUntilIdle();
    EXPECT_EQ(3, Route().pagesPrinted);
    EXPECT_EQ(0, Route().printedWhileShown);
    EXPECT_EQ(nullptr, m_app.m_pMainWnd); // the program closed
    EXPECT_EQ(3, ReadPdf(documents.Read("first.pdf")).count);
}

// A job that names no file goes to the user's documents folder, found as the file dialog finds it:
// the variable, else user-dirs.dirs, else home.
TEST_F(Printing, ADirectJobGoesToTheUsersDocumentsFolder)
{
    struct Case
    {
        const char* what;
        const char* userDirs; // XDG_DOCUMENTS_DIR's value in user-dirs.dirs; null: no file
        bool variable;        // XDG_DOCUMENTS_DIR names "papers"
        const char* expected; // under the case's folder, which is home
    } cases[] = {
        {"the variable", "$HOME/letters", true, "papers"},
        {"user-dirs.dirs", "$HOME/letters", false, "letters"},
        {"nothing configured", nullptr, false, ""},
    };
    for (const Case& c : cases)
    {
        testsupport::TempDir home;
        for (const char* folder : {"Documents", "letters", "papers"})
            std::filesystem::create_directory(home.Native(folder));
        std::filesystem::remove(m_config.Native("user-dirs.dirs"));
        if (c.userDirs)
            m_config.Write("user-dirs.dirs", std::string("XDG_DOCUMENTS_DIR=\"") + c.userDirs + "\"\n");
        testsupport::ScopedEnv homeEnv("HOME", home.path().c_str());
        testsupport::ScopedEnv documents("XDG_DOCUMENTS_DIR",
                                         c.variable ? home.Native("papers").c_str() : nullptr);
        m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        std::vector<std::string> folders; // of the PDFs written
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path()))
            if (entry.path().extension() == ".pdf") folders.push_back(entry.path().parent_path().string());
        EXPECT_EQ(std::vector<std::string>{*c.expected ? home.Native(c.expected) : home.path()}, folders)
            << c.what;
    }
}

// The application's printer follows the spooler: none chosen takes the default; the default
// keeps its settings while it stays the default; a forced refresh takes fresh defaults; a
// printer the user chose stays while the spooler lists it and gives way to the default when
// it is gone.
TEST_F(Printing, ThePrinterSelectionFollowsTheSpoolersList)
{
    GdiSpoolPrinter office;
    office.name = u"Office";
    office.papers = {{DMPAPER_A4, u"A4", 2100, 2970}};
    GdiSetSpoolPrinters({office});
    struct Reset
    {
        ~Reset() { GdiResetSpoolPrinters(); }
    } reset;
    auto device = [this]() -> std::u16string {
        if (!m_app.m_hDevNames) return u"(none)";
        auto* dn = static_cast<DEVNAMES*>(GlobalLock(m_app.m_hDevNames));
        std::u16string name = reinterpret_cast<const WCHAR*>(dn) + dn->wDeviceOffset;
        GlobalUnlock(m_app.m_hDevNames);
        return name;
    };
    auto paper = [this]() -> short {
        auto* dm = static_cast<DEVMODEW*>(GlobalLock(m_app.m_hDevMode));
        const short code = dm ? dm->dmPaperSize : 0;
        GlobalUnlock(m_app.m_hDevMode);
        return code;
    };
    m_app.SelectPrinter(nullptr, nullptr, TRUE);
    m_app.UpdatePrinterSelection(FALSE);
    EXPECT_EQ(device(), PDF_PRINTER_NAME);
    ASSERT_TRUE(m_app.m_hDevMode);
    static_cast<DEVMODEW*>(GlobalLock(m_app.m_hDevMode))->dmPaperSize = DMPAPER_LETTER;
    GlobalUnlock(m_app.m_hDevMode);
    const HGLOBAL names = m_app.m_hDevNames;
    m_app.UpdatePrinterSelection(FALSE);
    EXPECT_EQ(m_app.m_hDevNames, names) << "still the default: kept";
    EXPECT_EQ(paper(), DMPAPER_LETTER);
    m_app.UpdatePrinterSelection(TRUE);
    EXPECT_EQ(device(), PDF_PRINTER_NAME);
    EXPECT_EQ(paper(), DMPAPER_A4) << "forced: the default's own settings";

    // "Office", chosen by the user (not marked as the default).
    const std::u16string parts[] = {u"winspool", u"Office", u""};
    HGLOBAL block = DevNames(parts);
    ASSERT_TRUE(block);
    m_app.SelectPrinter(block, nullptr, TRUE);
    m_app.UpdatePrinterSelection(FALSE);
    EXPECT_EQ(device(), u"Office") << "listed: kept";
    PRINTDLGW pd{};
    ASSERT_TRUE(m_app.GetPrinterDeviceDefaults(&pd));
    EXPECT_EQ(pd.hDevNames, block);
    GdiSetSpoolPrinters({});
    m_app.UpdatePrinterSelection(FALSE);
    EXPECT_EQ(device(), PDF_PRINTER_NAME) << "gone from the list: the default";
}
