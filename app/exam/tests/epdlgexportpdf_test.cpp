// The PDF export dialog through the UI driver: the ranges of each page choice, refused range
// texts and numbers, the initial values, the outline controls and word, the remembered choices,
// the document texts, and its picture.
#include <gtest/gtest.h>
#include <afxwin.h>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/exam/epdlgexportpdf.h"
#include "app/exam/tests/exportpdf_fixture.h"
#include "app/tests/appfixture.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"

using namespace pdfexporttest;

namespace
{
// Each test builds an epDlgExportPDF on doc, registers a handler that works the controls, then
// calls DoModal. What the dialog decided is read from the object after it has closed.
class ExportPdfDialog : public paratest::DialogTest
{
protected:
    // The style list has a tab after each entry, the last one included, and yields four entries.
    // The second text is the start of the message that refused ranges are compared with.
    ExportPdfDialog()
        : DialogTest({{2246, u"Normal\tBold\tItalic\tBold italic\t"}, {3240, u"Invalid page range: "}})
    {
    }
    void SetUp() override
    {
        paratest::DialogTest::SetUp();
        doc = MakeDocument(7, paragraphs);
        ASSERT_GE(doc->get_ppl()->GetPaperCount(), 7);
        // The layout may give more than seven papers, so the tests use this count and not the
        // number asked for.
        pages = doc->get_ppl()->GetPaperCount();
        // The third paper's first G page is the active one.
        for (int g = 0; g < doc->get_ppl()->GetGPageCount(); g++)
            if (doc->get_ppl()->GPageToPPage(g) == 2)
            {
                // G pages and papers are counted apart, so the paper has to be found by mapping
                // each G page. Papers count from 0 here: index 2 is the page that the dialog calls
                // 3.
                doc->get_ppl()->SetActiveGPage(g, 0);
                break;
            }
        ASSERT_EQ(doc->get_ppl()->GetActivePPage(), 2);
    }
    void TearDown() override
    {
        // doc is still null when SetUp stops before making it. The document is released before the
        // base fixture is taken down.
        if (doc) doc->Release();
        paratest::DialogTest::TearDown();
    }
    static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

    // Declared before home, which takes its path from it. Members are destroyed in reverse order,
    // so the folder outlasts the variable that points to it.
    testsupport::TempDir config{"exportpdfcfg"};
    testsupport::ScopedEnv home{"XDG_CONFIG_HOME", config.path().c_str()};
    // Collects the messages shown through the application's own dialogs; those from plain message
    // boxes are found in the session instead.
    apptest::RecordingDialogs dialogs;
    epDocument* doc = nullptr;
    int paragraphs = 0;
    int pages = 0;
};

// The dialog is made from an in-memory template (no id): it is known by its outline box, in any
// interface language an earlier test left.
bool IsExportDialog(HWND dialog)
{
    return ::GetDlgItem(dialog, IDC_EXPORTPDF_OUTLINE) != nullptr;
}

// Copies the list up to its zero end; a null list gives an empty result. Each word holds the first
// page in the high half and the last in the low half, so 0x40006 is 4-6. Pages count from 1, so a
// range can't be mistaken for the ending zero.
std::vector<DWORD> Ranges(const DWORD* r)
{
    std::vector<DWORD> out;
    for (; r && *r; ++r)
        out.push_back(*r);
    return out;
}
} // namespace

// Each page choice gives its zero-terminated list.
TEST_F(ExportPdfDialog, PageChoicesGiveTheirRanges)
{
    // The first row needs the page count of the laid-out document, so the table is built at run
    // time.
    struct Case
    {
        int radio;
        const char16_t* text;
        std::vector<DWORD> ranges;
    } cases[] = {
        {IDC_EXPORTPDF_ALL, nullptr, {(1u << 16) | (DWORD)pages}},
        {IDC_EXPORTPDF_CURRENT, nullptr, {(3u << 16) | 3u}},
        {IDC_EXPORTPDF_PAGES, u"2, 4-6", {0x20002, 0x40006}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.radio);
        // A new dialog for each case, so no choice carries over from the case before.
        epDlgExportPDF d(doc, nullptr);
        session.OnModal(IsExportDialog,
                        [&](HWND dialog)
                        {
                            session.Click(c.radio);
                            if (c.text)
                            {
                                EXPECT_TRUE(Enabled(dialog, IDC_EXPORTPDF_RANGE));
                                // Types without setting the focus: clicking the pages choice must
                                // itself move to the range edit with its text selected. Otherwise
                                // "2, 4-6" would not replace the initial range.
                                session.Type(c.text);
                            }
                            else
                                EXPECT_FALSE(Enabled(dialog, IDC_EXPORTPDF_RANGE));
                            session.Click(IDOK);
                        });
        ASSERT_EQ(d.DoModal(), IDOK);
        session.ExpectModalsDone();
        // The list belongs to the dialog object and can still be read after the window has gone.
        EXPECT_EQ(Ranges(d.GetPageRanges()), c.ranges);
    }
}

// Bad range texts and numbers out of range keep the dialog open with a message.
TEST_F(ExportPdfDialog, BadRangesAndNumbersKeepTheDialogOpen)
{
    struct Case
    {
        int control;
        const char16_t* text;
        // Null for the number fields, whose own message text isn't compared; for those rows only
        // the count of messages matters.
        const char16_t* message;
    } cases[] = {
        {IDC_EXPORTPDF_RANGE, u"6-4", u"Invalid page range: "},
        {IDC_EXPORTPDF_RANGE, u"0-2", u"Invalid page range: "},
        {IDC_EXPORTPDF_QUALITY, u"101", nullptr},
        {IDC_EXPORTPDF_LEVEL, u"11", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testsupport::U8(c.text));
        // The session keeps its message texts from case to case, so the count before is subtracted
        // later.
        const size_t boxesBefore = session.MessageBoxTexts().size();
        epDlgExportPDF d(doc, nullptr);
        bool stayed = false;
        session.OnModal(IsExportDialog,
                        [&](HWND dialog)
                        {
                            // The range edit is enabled only with the pages choice, so that is
                            // selected first.
                            if (c.control == IDC_EXPORTPDF_RANGE) session.Click(IDC_EXPORTPDF_PAGES);
                            SetDlgItemTextW(dialog, c.control, (const WCHAR*)c.text);
                            // Set before OK, since a message box would otherwise block the click.
                            session.AnswerMessageBox(IDOK);
                            session.Click(IDOK);
                            // Noted between OK and Cancel: it is true only if OK was refused.
                            // Cancel then closes the dialog, which is why DoModal gives IDCANCEL.
                            stayed = IsWindow(dialog) && IsWindowVisible(dialog);
                            session.Click(IDCANCEL);
                        });
        EXPECT_EQ(d.DoModal(), IDCANCEL);
        session.ExpectModalsDone();
        EXPECT_TRUE(stayed);
        // The parser's message names the piece; a number field shows its own range message.
        const size_t messages = dialogs.shown.size() + session.MessageBoxTexts().size() - boxesBefore;
        EXPECT_EQ(messages, 1u);
        if (c.message)
        {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            // The refused piece follows the prefix, as in "Invalid page range: 6-4".
            EXPECT_EQ(dialogs.shown[0].text, std::u16string(c.message) + c.text);
        }
        // Emptied for the next row, which again expects exactly one entry.
        dialogs.shown.clear();
    }
}

TEST_F(ExportPdfDialog, OpensWithItsInitialValuesAndTheOutlineBoxSwitchesItsControls)
{
    // Set before the dialog is built, so that the title edit can open with it.
    doc->SetTitle(u"Lesson");
    epDlgExportPDF d(doc, nullptr);
    // The controls that mean something only with an outline; they must be enabled and disabled
    // together.
    const int outlineControls[] = {IDC_EXPORTPDF_STYLELABEL, IDC_EXPORTPDF_LEVELTEXT, IDC_EXPORTPDF_NOSYMBOLS,
                                   IDC_EXPORTPDF_NONUMBERS,  IDC_EXPORTPDF_NOBULLETS, IDC_EXPORTPDF_STYLE,
                                   IDC_EXPORTPDF_LEVEL,      IDC_EXPORTPDF_COLOR};
    session.OnModal(IsExportDialog,
                    [&](HWND dialog)
                    {
                        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_EXPORTPDF_RANGE)),
                                  u"1-" + testsupport::U16(std::to_string(pages)));
                        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_EXPORTPDF_LEVEL)), u"1");
                        // The edit shows its unit with the number, although a plain number may be
                        // typed, as the quality test does with "75".
                        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_EXPORTPDF_QUALITY)), u"60 %");
                        EXPECT_EQ(paratest::Text(GetDlgItem(dialog, IDC_EXPORTPDF_TITLE)), u"Lesson");
                        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_EXPORTPDF_NOSYMBOLS));
                        EXPECT_FALSE(IsDlgButtonChecked(dialog, IDC_EXPORTPDF_NONUMBERS));
                        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_EXPORTPDF_SUMMARY));
                        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_EXPORTPDF_OUTLINE));
                        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_EXPORTPDF_OPEN));
                        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_EXPORTPDF_ALL));
                        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_EXPORTPDF_STYLE, CB_GETCOUNT, 0, 0), 4);
                        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_EXPORTPDF_STYLE, CB_GETCURSEL, 0, 0), 0);
                        for (int id : outlineControls)
                            EXPECT_TRUE(Enabled(dialog, id)) << id;
                        // Taken before the outline box is clicked, so the picture shows the
                        // outline controls enabled.
                        const ui::Image picture = session.Snapshot(dialog);
                        EXPECT_TRUE(picture.SavePng(testsupport::OutputDir() + "/export_pdf_dialog.png"));
                        session.Click(IDC_EXPORTPDF_OUTLINE);
                        for (int id : outlineControls)
                            EXPECT_FALSE(Enabled(dialog, id)) << id;
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_color, 0xFF000000u);
    // The no-symbols box and level 1 are still set, but with the outline box off none of them
    // reaches the word.
    EXPECT_EQ(d.GetOutlineFlags(), 0) << "no outline, no word";
}

TEST_F(ExportPdfDialog, OutlineWordPacksTheChoices)
{
    epDlgExportPDF d(doc, nullptr);
    session.OnModal(IsExportDialog,
                    [&](HWND dialog)
                    {
                        // CB_SETCURSEL sends no selection notice, so the dialog has to read the
                        // list itself for this choice to count.
                        SendDlgItemMessageW(dialog, IDC_EXPORTPDF_STYLE, CB_SETCURSEL, 3, 0);
                        SetDlgItemTextW(dialog, IDC_EXPORTPDF_LEVEL, u"2");
                        // This box opens ticked, so the click clears it.
                        session.Click(IDC_EXPORTPDF_NOSYMBOLS);
                        session.Click(IDC_EXPORTPDF_NOBULLETS);
                        // A colour chosen on the colour button is the outline's.
                        auto* button = dynamic_cast<xColorButton*>(CWnd::FromHandle(GetDlgItem(dialog, IDC_EXPORTPDF_COLOR)));
                        ASSERT_NE(button, nullptr);
                        EXPECT_EQ(button->GetColor(), 0xFF000000u);
                        EXPECT_TRUE(button->ChooseColor(0xFF2040C0));
                        session.Click(IDOK);
                    });
    ASSERT_EQ(d.DoModal(), IDOK);
    // Style entry 3 fills the low bits and level 2 is shifted by four to 0x20; with the two flags
    // the word is 0x8423.
    EXPECT_EQ(d.GetOutlineFlags(), 0x8000 | 0x400 | (2 << 4) | 3);
    EXPECT_EQ(d.m_color, 0xFF2040C0u);
}

// Quality and the open choice are remembered; texts reach the document only with the summary box.
TEST_F(ExportPdfDialog, RemembersQualityAndOpenChoiceAndLeavesTheTitleWithoutSummary)
{
    doc->SetTitle(u"Kept");
    // A static shared by all dialogs, and so by all tests. It is set to a known value here and put
    // back at the end, so that the order of tests doesn't matter.
    epDlgExportPDF::m_bLastOpenAfter = 1;
    {
        epDlgExportPDF d(doc, nullptr);
        session.OnModal(IsExportDialog,
                        [&](HWND dialog)
                        {
                            SetDlgItemTextW(dialog, IDC_EXPORTPDF_QUALITY, u"75");
                            SetDlgItemTextW(dialog, IDC_EXPORTPDF_TITLE, u"Changed");
                            // Summary and open both start ticked, so these clicks clear them.
                            session.Click(IDC_EXPORTPDF_SUMMARY);
                            session.Click(IDC_EXPORTPDF_OPEN);
                            session.Click(IDOK);
                        });
        ASSERT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(d.m_nQuality, 75);
        EXPECT_EQ(std::u16string((const WCHAR*)d.m_title), u"Changed");
        // The dialog keeps the typed title, but without the summary box the document keeps its
        // own.
        EXPECT_EQ(std::u16string((const WCHAR*)doc->GetDocText(ES_DOC_TITLE)), u"Kept");
    }
    // 60 is what GetInt returns when nothing is stored, so 75 shows that OK wrote the setting.
    EXPECT_EQ(xProfile().GetInt(u"Settings", u"PdfQuality", 60), 75u);
    {
        epDlgExportPDF d(doc, nullptr);
        // Read before DoModal: the constructor already picks up the remembered values.
        EXPECT_EQ(d.m_nQuality, 75);
        EXPECT_EQ(d.m_bOpenAfter, 0);
        session.OnModal(IsExportDialog,
                        [&](HWND dialog)
                        {
                            SetDlgItemTextW(dialog, IDC_EXPORTPDF_AUTHOR, u"Ms Kim");
                            session.Click(IDCANCEL);
                        });
        EXPECT_EQ(d.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(epDlgExportPDF::m_bLastOpenAfter, 0) << "a cancelled dialog changes nothing";
    {
        // The summary box was cleared in the first dialog, yet the author arrives here without a
        // click on it: that choice isn't remembered and starts ticked again.
        epDlgExportPDF d(doc, nullptr);
        session.OnModal(IsExportDialog,
                        [&](HWND dialog)
                        {
                            SetDlgItemTextW(dialog, IDC_EXPORTPDF_AUTHOR, u"Ms Kim");
                            session.Click(IDOK);
                        });
        ASSERT_EQ(d.DoModal(), IDOK);
        EXPECT_EQ(std::u16string((const WCHAR*)doc->GetDocText(ES_DOC_AUTHOR)), u"Ms Kim");
    }
    epDlgExportPDF::m_bLastOpenAfter = 1;
}
