// A new user prints typed text on the built-in PDF printer without ticking "Print to file":
// Ctrl+P, the PDF printer picked from the list, Print. The save dialog asks for the name,
// proposing the document's name with ".pdf"; the file lands where the user said, pdftotext reads
// the typed words from it, a message says where it went, and nothing is written into the home
// folder. Then the same once more with the save dialog cancelled: nothing is written at all.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/printtesting.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/page/print/epdlgprint.h"
#include "app/shell/epdoc.h"

using scenario::Scenario;

using printtest::HaveTool;
using printtest::ToolOutput;

namespace
{
std::u16string TextOf(HWND control)
{
    WCHAR text[1024] = {};
    ::GetWindowTextW(control, text, 1024);
    return text;
}

// Every file under the folder, recursively.
std::vector<std::string> FilesUnder(const std::string& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path().string());
    return files;
}
} // namespace

TEST_F(Scenario, PrintToPdfPrinter)
{
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
    // A home of the user's own, with no documents folder configured: the one a job named by
    // nobody would fall into.
    const std::string home = user.dir.Native("home");
    std::filesystem::create_directories(home);
    testsupport::ScopedEnv homeEnv("HOME", home.c_str());
    testsupport::ScopedEnv documentsEnv("XDG_DOCUMENTS_DIR", nullptr);
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    const std::u16string words = u"Straight to the PDF printer";
    Type(words);

    // Print with "Print to file" left as it is (unticked), on the PDF printer picked from the
    // list as a user picks it: the list opens with a click, Home takes its first entry.
    auto printOnPdfPrinter = [&]
    {
        session.OnModal(IDD_PRINT, [&](HWND dialog) {
            HWND printers = ::GetDlgItem(dialog, IDC_PRINT_PRINTER);
            const int pdf = (int)::SendMessageW(printers, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)PDF_PRINTER_NAME);
            ASSERT_EQ(pdf, 0) << "the built-in printer is not first in the list";
            session.Click(IDC_PRINT_PRINTER);
            session.Key(VK_HOME);
            session.Key(VK_RETURN);
            session.PumpUntilIdle();
            EXPECT_EQ((int)::SendMessageW(printers, CB_GETCURSEL, 0, 0), pdf);
            EXPECT_FALSE(::IsDlgButtonChecked(dialog, IDC_PRINT_TOFILE));
            session.Click(IDOK);
        });
    };

    const std::string path = UserFile("straight.pdf");
    std::u16string folder, name;
    printOnPdfPrinter();
    session.AnswerFileDialog([&](HWND dialog) {
        folder = TextOf(::GetDlgItem(dialog, stc1));
        name = TextOf(::GetDlgItem(dialog, cmb13));
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("save-dialog")));
        session.FileDialogChoose(dialog, testsupport::U16(path));
    });
    session.AnswerMessageBox(IDOK);
    const size_t boxes = session.MessageBoxTexts().size();
    Key('P', ui::kCtrl);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    Shot("printed");

    // The proposal: the new document's name with ".pdf", in the folder a new document's file
    // goes to.
    std::u16string stem = (LPCWSTR)doc->GetTitle();
    if (size_t dot = stem.rfind(u'.'); dot != std::u16string::npos && dot > 0) stem.resize(dot);
    EXPECT_EQ(name, stem + u".pdf");
    EXPECT_EQ(folder, testsupport::U16(home));
    struct stat st
    {
    };
    ASSERT_EQ(stat(path.c_str(), &st), 0) << path << " was not written";
    const std::string text = ToolOutput("pdftotext '" + path + "' -");
    EXPECT_NE(text.find(testsupport::U8(words)), std::string::npos) << text;
    EXPECT_EQ(FilesUnder(home), std::vector<std::string>{}) << "the job wrote into the home folder";
    ASSERT_EQ(session.MessageBoxTexts().size(), boxes + 1) << "nothing said where the file went";
    EXPECT_NE(session.MessageBoxTexts().back().find(testsupport::U16(path)), std::u16string::npos)
        << testsupport::U8(session.MessageBoxTexts().back());

    // Cancelling the save dialog cancels the job.
    const std::vector<std::string> before = FilesUnder(user.Documents());
    bool asked = false;
    printOnPdfPrinter();
    session.AnswerFileDialog([&](HWND) {
        asked = true;
        session.Click(IDCANCEL);
    });
    Key('P', ui::kCtrl);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(asked);
    EXPECT_EQ(FilesUnder(user.Documents()), before);
    EXPECT_EQ(FilesUnder(home), std::vector<std::string>{});
    EXPECT_EQ(session.MessageBoxTexts().size(), boxes + 1) << "a cancelled job said something";

    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
