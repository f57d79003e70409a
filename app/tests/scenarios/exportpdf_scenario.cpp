// A new user hands a lesson out as a PDF: three pages typed into a new document, the export
// command run, "Page Range" chosen in its dialog with 1-2 typed, and a name typed in the save
// dialog. The file holds two pages with the typed words of the first two and none of the third
// (pdfinfo, pdftotext); the dialog's picture is kept with the scenario's. The viewer the dialog
// offers to start is left alone while the test drives the program.
#include "app/tests/scenarios/scenario.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <shellapi.h>

#include "app/exam/epdlgexportpdf.h"
#include "app/tests/printtesting.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "document/doc/espagelist.h"

using scenario::Scenario;

using printtest::HaveTool;
using printtest::ToolOutput;

TEST_F(Scenario, ExportPdf)
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    epDoc* doc = StartWithThreePages();
    ASSERT_NE(doc, nullptr);
    Shot("typed");

    const std::string path = UserFile("apples.pdf");
    bool dialogShown = false;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_EXPORTPDF_RANGE) != nullptr; },
                    [&](HWND dialog)
                    {
                        dialogShown = true;
                        ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("dialog")));
                        // Page Range, its text replaced by 1-2.
                        session.Click(IDC_EXPORTPDF_PAGES);
                        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_EXPORTPDF_RANGE)));
                        session.Type(u"1-2");
                        // "Open after export" stays on, as a new user finds it.
                        EXPECT_TRUE(::IsDlgButtonChecked(dialog, IDC_EXPORTPDF_OPEN));
                        session.Click(IDOK);
                    });
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(path)); });
    // What the program asks the desktop to open is recorded instead of opened.
    std::vector<std::u16string> opened;
    PLATFORM_SHELLEXECUTE_PROC previous = PlatformSetShellExecuteHandler(
        [](const SHELLEXECUTEINFOW* info, void* list)
        {
            static_cast<std::vector<std::u16string>*>(list)->push_back(info->lpFile ? info->lpFile : u"");
            return TRUE;
        },
        &opened);
    // The export command, as its button sends it to the main frame.
    ::PostMessageW(frame, WM_COMMAND, EP_ID_EXPORT_PDF, 0);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    PlatformSetShellExecuteHandler(previous, nullptr);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(opened.empty()) << "no viewer is started while a test drives the program";

    struct stat st
    {
    };
    ASSERT_EQ(stat(path.c_str(), &st), 0) << path << " was not written";
    const std::string info = ToolOutput("pdfinfo '" + path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +2\n"))) << info;
    const std::string text = ToolOutput("pdftotext '" + path + "' -");
    EXPECT_NE(text.find("Apples on page one"), std::string::npos) << text;
    EXPECT_NE(text.find("Bananas on page two"), std::string::npos) << text;
    EXPECT_EQ(text.find("Cherries"), std::string::npos) << text;
    EXPECT_LT(text.find("Apples"), text.find("Bananas"));

    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
