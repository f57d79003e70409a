// A new user prints a worksheet two pages to a sheet into a file: three pages typed into a new
// document, Ctrl+P, "2" chosen under pages per sheet, "Print to file" ticked, Print pressed and
// a name typed in the save dialog. The file holds two sheets, the first with the words of pages
// one and two, the second with page three's (pdfinfo, pdftotext). On the way the user looks
// into "Advanced..." and its page numbers and cancels both; the three dialogs' pictures are
// kept with the scenario's. Then the user turns the pages to landscape in page setup and prints
// one page to a sheet: landscape sheets, one for each of the turned pages.
#include "app/tests/scenarios/scenario.h"
#include "app/shell/eptoolbartabs.h"
#include "app/tests/printtesting.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/dialogs/page/epdlgpageprop.h"
#include "app/dialogs/page/eptabpagesize.h"
#include "app/dialogs/page/print/epdlgpagenumber.h"
#include "app/dialogs/page/print/epdlgprint.h"
#include "app/dialogs/page/print/epdlgprintlayout.h"
#include "app/dialogs/text/epminifonttemplate.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdoc.h"
#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"

using scenario::Scenario;

using printtest::HaveTool;
using printtest::ToolOutput;

TEST_F(Scenario, PrintTwoPerSheet)
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    epDoc* doc = StartWithThreePages();
    ASSERT_NE(doc, nullptr);
    esPageList* list = doc->m_pDocument->get_ppl();

    const std::string path = UserFile("worksheet.pdf");
    bool dialogShown = false;
    session.OnModal(IDD_PRINT, [&](HWND dialog) {
        dialogShown = true;
        HWND perSheet = ::GetDlgItem(dialog, IDC_PRINT_PERSHEET);
        // "2" pages per sheet, picked from the list as a user picks it.
        const int two = (int)::SendMessageW(perSheet, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"2");
        ASSERT_EQ(two, 2);
        // The list opens with a click; the arrow keys walk it and Enter takes the entry.
        session.Click(IDC_PRINT_PERSHEET);
        for (int i = 0; i < 10; i++)
        {
            const int at = (int)::SendMessageW(perSheet, CB_GETCURSEL, 0, 0);
            if (at == two) break;
            session.Key(at < two ? VK_DOWN : VK_UP);
        }
        session.Key(VK_RETURN);
        session.PumpUntilIdle();
        ASSERT_EQ((int)::SendMessageW(perSheet, CB_GETCURSEL, 0, 0), two) << "the keys did not pick \"2\"";
        ASSERT_TRUE(::IsWindowVisible(dialog)) << "Enter in the open list ended the dialog";
        session.Click(IDC_PRINT_TOFILE);
        EXPECT_TRUE(::IsDlgButtonChecked(dialog, IDC_PRINT_TOFILE));
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("dialog")));
        session.Click(IDC_PRINT_ADVANCED);
    });
    session.OnModal(IDD_PRINTLAYOUT, [&](HWND dialog) {
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("layout")));
        session.Click(IDC_PRINTLAYOUT_NUMBERS);
    });
    bool fontShown = false;
    session.OnModal(IDD_PAGENUMBER, [&](HWND dialog) {
        ui::Image picture = session.Snapshot(dialog);
        EXPECT_TRUE(picture.valid() && picture.SavePng(PicturePath("pagenumbers")));
        // Numbers are off until "Disable" is cleared; then the font can be chosen.
        if (::IsDlgButtonChecked(dialog, IDC_PAGENUMBER_DISABLE)) session.Click(IDC_PAGENUMBER_DISABLE);
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(dialog, IDC_PAGENUMBER_FONT)));
        session.Click(IDC_PAGENUMBER_FONT);
        session.Click(IDC_PAGENUMBER_CANCEL);
    });
    // The numbers' font: the small font dialog with its faces, style and size.
    session.OnModal(IDD_MINIFONT, [&](HWND font) {
        fontShown = true;
        EXPECT_GT(::SendMessageW(::GetDlgItem(font, IDC_MINIFONT_LATIN), CB_GETCOUNT, 0, 0), 0) << "no faces listed";
        EXPECT_EQ(::SendMessageW(::GetDlgItem(font, IDC_MINIFONT_STYLE), CB_GETCOUNT, 0, 0), 4);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(font, IDC_MINIFONT_SIZE))) << "the numbers' size is not offered";
        ui::Image shown = session.Snapshot(font);
        EXPECT_TRUE(shown.valid() && shown.SavePng(PicturePath("numberfont")));
        session.Click(IDCANCEL);
    });
    session.OnModal(IDD_PRINTLAYOUT, [&](HWND) { session.Click(IDCANCEL); });
    session.OnModal(IDD_PRINT, [&](HWND dialog) {
        EXPECT_EQ(::SendMessageW(::GetDlgItem(dialog, IDC_PRINT_PERSHEET), CB_GETCURSEL, 0, 0), 2)
            << "cancelled dialogs leave the choice";
        session.Click(IDOK);
    });
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(path)); });
    Key('P', ui::kCtrl);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(fontShown);
    Shot("printed");

    struct stat st
    {
    };
    ASSERT_EQ(stat(path.c_str(), &st), 0) << path << " was not written";
    const std::string info = ToolOutput("pdfinfo '" + path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +2\n"))) << info;
    const std::string first = ToolOutput("pdftotext -f 1 -l 1 '" + path + "' -");
    const std::string second = ToolOutput("pdftotext -f 2 -l 2 '" + path + "' -");
    EXPECT_NE(first.find("Apples on page one"), std::string::npos) << first;
    EXPECT_NE(first.find("Bananas on page two"), std::string::npos) << first;
    EXPECT_NE(second.find("Cherries on page three"), std::string::npos) << second;
    EXPECT_EQ(second.find("Apples"), std::string::npos) << second;

    // The user turns the pages to landscape in page setup, from the page tab of the main toolbar,
    // and prints again one page to a sheet: the printer turns with the pages.
    bool setupShown = false;
    session.OnModal(IDD_PAGEPROP, [&](HWND dialog) {
        setupShown = true;
        HWND papers = session.Find(dialog, IDC_PAGESIZE_PAPERS);
        // "A4 Rotated", picked as the list tells its owner a user's pick.
        ::SendMessageW(papers, CB_SETCURSEL, 5, 0);
        ::SendMessageW(::GetParent(papers), WM_COMMAND, MAKEWPARAM(IDC_PAGESIZE_PAPERS, CBN_SELCHANGE), (LPARAM)papers);
        session.PumpUntilIdle();
        session.Click(IDC_PAGEPROP_OK);
    });
    ASSERT_TRUE(ShowMainToolPage(eptabs::kTabPage)) << "the page tab is not shown";
    ASSERT_TRUE(ClickMainToolButton(epcmd::kPageSetup)) << "no page setup button";
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    ASSERT_TRUE(setupShown);
    esDocPage* active = list->GetActivePage();
    ASSERT_NE(active, nullptr);
    ASSERT_GT(active->GetMstPage()->GetPaperSize().cx, active->GetMstPage()->GetPaperSize().cy)
        << "the pages are not landscape";
    // The wider, lower pages hold fewer lines: the text flows on over more of them.
    const int papers = list->GetPaperCount();
    ASSERT_GE(papers, 3);

    const std::string turned = UserFile("landscape.pdf");
    session.OnModal(IDD_PRINT, [&](HWND dialog) {
        HWND perSheet = ::GetDlgItem(dialog, IDC_PRINT_PERSHEET);
        const int one = (int)::SendMessageW(perSheet, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"1");
        ASSERT_GE(one, 0);
        session.Click(IDC_PRINT_PERSHEET);
        for (int i = 0; i < 10; i++)
        {
            const int at = (int)::SendMessageW(perSheet, CB_GETCURSEL, 0, 0);
            if (at == one) break;
            session.Key(at < one ? VK_DOWN : VK_UP);
        }
        session.Key(VK_RETURN);
        session.PumpUntilIdle();
        ASSERT_EQ((int)::SendMessageW(perSheet, CB_GETCURSEL, 0, 0), one);
        if (!::IsDlgButtonChecked(dialog, IDC_PRINT_TOFILE)) session.Click(IDC_PRINT_TOFILE);
        session.Click(IDOK);
    });
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(turned)); });
    Key('P', ui::kCtrl);
    session.PumpUntilIdle();
    session.ExpectModalsDone();
    Shot("printed-landscape");
    ASSERT_EQ(stat(turned.c_str(), &st), 0) << turned << " was not written";
    const std::string count = std::to_string(papers);
    const std::string sizes = ToolOutput("pdfinfo -f 1 -l " + count + " '" + turned + "'");
    EXPECT_TRUE(std::regex_search(sizes, std::regex("\\nPages: +" + count + "\\n"))) << sizes;
    const std::regex landscapePage("Page +\\d+ size: +841\\.\\d+ x 595\\.\\d+ pts");
    EXPECT_EQ(std::distance(std::sregex_iterator(sizes.begin(), sizes.end(), landscapePage), std::sregex_iterator()),
              papers)
        << sizes;
    // One page to a sheet: the first sheet starts with page one's words, the last holds page
    // three's, and every page's words are on some sheet.
    std::vector<std::string> sheets;
    for (int sheet = 1; sheet <= papers; sheet++)
    {
        const std::string n = std::to_string(sheet);
        sheets.push_back(ToolOutput("pdftotext -f " + n + " -l " + n + " '" + turned + "' -"));
    }
    EXPECT_NE(sheets.front().find("Apples on page one"), std::string::npos) << sheets.front();
    EXPECT_EQ(sheets.front().find("Cherries"), std::string::npos) << sheets.front();
    EXPECT_NE(sheets.back().find("Cherries on page three"), std::string::npos) << sheets.back();
    EXPECT_EQ(sheets.back().find("Apples"), std::string::npos) << sheets.back();
    for (const char* word : {"Apples on page one", "Bananas on page two", "Cherries on page three"})
        EXPECT_TRUE(std::any_of(sheets.begin(), sheets.end(),
                                [&](const std::string& t) { return t.find(word) != std::string::npos; }))
            << word;

    if (doc->IsModified()) session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
