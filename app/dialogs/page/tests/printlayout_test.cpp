// The print layout dialog over a private copy of the print settings: columns and rows, the
// lengths, mirror margins and the gutter position they hide and give back, the alignment and
// option bits, Cancel keeping the settings but not the page numbers edited through "Edit...".
#include <gtest/gtest.h>
#include <afxwin.h>

#include <filesystem>
#include <string>

#include "app/dialogs/page/print/epdlgpagenumber.h"
#include "app/dialogs/page/print/epdlgprintlayout.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/shell/epdocument.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esprintlog.h"
#include "testsupport/testsupport.h"

namespace
{
using pagetest::ChooseEntry;
using pagetest::ComboSel;
using pagetest::ComboText;

// Fixture for the print layout dialog. The numbered texts handed to the base are the ones the
// tests later compare with, so captions and list entries do not depend on the program's real
// string resources.
class PrintLayoutTest : public pagetest::DialogTest
{
protected:
    // The tests rely on these pairs: 3188 and 3202 are the two captions of the left margin label,
    // with mirror margins off and on, and 2516 is the unit behind "1.50 cm". Changing a text here
    // means changing the matching expectation.
    PrintLayoutTest()
        : DialogTest({{2516, u"cm"},
                      {2321, u"Left\tCentre\tRight\t"},
                      {2322, u"Top\tMiddle\tBottom\t"},
                      {2365, u"Top\tBottom\tSide\t"},
                      {2366, u"Left\tCentre\tRight\t"},
                      {3188, u"&Left"},
                      {3200, u"&Right"},
                      {3202, u"&Inside"},
                      {3203, u"&Outside"},
                      {3204, u"Left"},
                      {3205, u"Top"},
                      {3206, u"Inside"}})
    {
    }
    // Searches under the session's current scope instead of a kept window handle, so the same
    // helper serves the layout dialog and the page number dialog opened from it. Call it inside a
    // modal handler, while the dialog exists.
    HWND Control(int id) { return session.Find(session.Scope(), id); }
};
} // namespace

TEST_F(PrintLayoutTest, ThreeColumnsAndThreeRowsGiveNinePagesASheetAndOkCopiesTheLengthsBack)
{
    esPrintLog log;
    epDlgPrintLayout d(&log, nullptr);
    // DoModal does not return until the dialog ends, so the handler has to be registered first and
    // must itself close the dialog.
    session.OnModal(IDD_PRINTLAYOUT, [&](HWND dialog) {
        EXPECT_EQ(pagetest::Text(Control(IDC_PRINTLAYOUT_LEFT)), u"1.50 cm");
        EXPECT_EQ(pagetest::Text(Control(IDC_PRINTLAYOUT_TOP)), u"2.00 cm");
        EXPECT_EQ(ComboSel(Control(IDC_PRINTLAYOUT_HALIGN)), 1);
        EXPECT_EQ(ComboSel(Control(IDC_PRINTLAYOUT_VALIGN)), 1);
        EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_PRINTLAYOUT_LOCK)) << "a new log locks the aspect ratio";
        session.Edit(IDC_PRINTLAYOUT_COLS).Type(u"3");
        session.Edit(IDC_PRINTLAYOUT_ROWS).Type(u"3");
        session.Edit(IDC_PRINTLAYOUT_GAPX).Type(u"0.8");
        session.Edit(IDC_PRINTLAYOUT_BOTTOM).Type(u"3.25");
        session.Edit(IDC_PRINTLAYOUT_GUTTER).Type(u"1");
        // Beyond the 50 cm limit the last valid value (the "6" typed on the way) stays.
        session.Edit(IDC_PRINTLAYOUT_RIGHT).Type(u"60");
        ChooseEntry(session, Control(IDC_PRINTLAYOUT_HALIGN), 2);
        ChooseEntry(session, Control(IDC_PRINTLAYOUT_VALIGN), 0);
        session.Click(IDC_PRINTLAYOUT_REPEAT);
        session.Click(IDC_PRINTLAYOUT_ZOOM);
        // 3 columns by 3 rows give 9, counted in the dialog's working copy before OK.
        EXPECT_EQ(d.GetWorkLog()->GetNumberOfPagesInPaper(), 9);
        EXPECT_EQ(log.GetNumberOfPagesInPaper(), 0) << "nothing reaches the caller before OK";
        // The picture must be taken before the OK click, while the window is still there.
        ui::Image image = session.Snapshot(dialog);
        EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("printlayout.png")));
        session.Click(IDOK);
    });
    ASSERT_EQ(d.DoModal(), IDOK);
    session.ExpectModalsDone();
    const tag_EPPRINTINFO* info = log.GetPrintInfo();
    int cols = 0, rows = 0;
    log.GetColsAndRows(cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(log.GetNumberOfPagesInPaper(), 9);
    // Lengths are stored as hundredths of a centimetre: the typed 0.8 becomes 80, 3.25 becomes 325
    // and 1 becomes 100.
    EXPECT_EQ(info->gapX, 80);
    // No gap between rows was typed, so 50 is the new log's own value and shows that OK leaves
    // untouched lengths alone.
    EXPECT_EQ(info->gapY, 50);
    EXPECT_EQ(info->marginBottom, 325);
    // Typing "60" passes through "6", which is valid and stored as 600. The full 60 cm is refused,
    // so 600 remains.
    EXPECT_EQ(info->marginRight, 600);
    EXPECT_EQ(info->gutter, 100);
    // Bits 2 and 3 of the layout word hold the horizontal entry and bits 4 and 5 the vertical one.
    // The entries chosen above were 2 (Right) and 0 (Top).
    EXPECT_EQ((info->sheetLayout >> 2) & 3, 2);
    EXPECT_EQ((info->sheetLayout >> 4) & 3, 0);
    EXPECT_EQ(info->printOptions & 0x1000, 0x1000) << "repeat one page";
    EXPECT_EQ(info->printOptions & 0x0008, 0x0008) << "allow zoom";
    EXPECT_EQ(info->printOptions & 0x0004, 0x0004) << "lock aspect ratio kept";
}

TEST_F(PrintLayoutTest, MirrorMarginsShowOnlyTheInsideGutterAndOffRestoresTheStoredPosition)
{
    esPrintLog log;
    // Set on the caller's log before the dialog is built, so the dialog starts with entry 1
    // selected.
    log.GetPrintInfo()->printOptions |= 0x0001; // the gutter at the top
    epDlgPrintLayout d(&log, nullptr);
    session.OnModal(IDD_PRINTLAYOUT, [&](HWND) {
        HWND gutter = Control(IDC_PRINTLAYOUT_GUTTERPOS);
        EXPECT_EQ(SendMessageW(gutter, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(ComboSel(gutter), 1);
        session.Click(IDC_PRINTLAYOUT_MIRROR);
        // Mirroring leaves a single entry, so the list itself can no longer hold selection 1. The
        // position must survive elsewhere for the second click to bring it back.
        EXPECT_EQ(SendMessageW(gutter, CB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(ComboText(gutter, 0), u"Inside");
        EXPECT_FALSE(IsWindowEnabled(gutter));
        EXPECT_EQ(pagetest::Text(Control(IDC_PRINTLAYOUT_LABEL_LEFT)), u"&Inside");
        EXPECT_EQ(pagetest::Text(Control(IDC_PRINTLAYOUT_LABEL_RIGHT)), u"&Outside");
        EXPECT_EQ(d.GetWorkLog()->GetPrintInfo()->printOptions & 0x0002, 0x0002);
        session.Click(IDC_PRINTLAYOUT_MIRROR);
        EXPECT_EQ(SendMessageW(gutter, CB_GETCOUNT, 0, 0), 2);
        EXPECT_EQ(ComboSel(gutter), 1) << "the gutter position came back";
        EXPECT_TRUE(IsWindowEnabled(gutter));
        EXPECT_EQ(pagetest::Text(Control(IDC_PRINTLAYOUT_LABEL_LEFT)), u"&Left");
        EXPECT_EQ(d.GetWorkLog()->GetPrintInfo()->printOptions & 0x0002, 0);
        // Entry 0 clears the bit in the working copy only. That makes the copy differ from the
        // caller's log, without which the check after Cancel would prove nothing.
        ChooseEntry(session, gutter, 0);
        EXPECT_EQ(d.GetWorkLog()->GetPrintInfo()->printOptions & 0x0001, 0);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(log.GetPrintInfo()->printOptions & 0x0001, 0x0001) << "Cancel kept the settings";
}

TEST_F(PrintLayoutTest, CancelKeepsTheSettingsButNotThePageNumbersEditedMeanwhile)
{
    epDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    doc.AdjustLayoutPages(1);
    esPrintLog& log = *doc.GetPrintLog();
    // The dialog is handed the log and no document, so the log's link to its document has to be in
    // place before page numbers can be expected there.
    ASSERT_EQ(log.GetDocument(), &doc);
    // A start other than the 4 typed later, so that the final check sees a real change.
    doc.SetPrintStart(1);
    epDlgPrintLayout d(&log, nullptr);
    // This handler clicks neither OK nor Cancel. It ends by opening the page number dialog, and
    // the second layout handler below gives the closing Cancel.
    session.OnModal(IDD_PRINTLAYOUT, [&](HWND) {
        session.Edit(IDC_PRINTLAYOUT_COLS).Type(u"2");
        session.Click(IDC_PRINTLAYOUT_NUMBERS);
    });
    session.OnModal(IDD_PAGENUMBER, [&](HWND dialog) {
        EXPECT_FALSE(IsWindowVisible(Control(IDC_PAGENUMBER_CONTINUE))) << "print mode";
        // A new document prints no page numbers on its sheets.
        if (IsDlgButtonChecked(dialog, IDC_PAGENUMBER_DISABLE)) session.Click(IDC_PAGENUMBER_DISABLE);
        session.Edit(IDC_PAGENUMBER_START).Type(u"4");
        session.Click(IDC_PAGENUMBER_OK);
    });
    session.OnModal(IDD_PRINTLAYOUT, [&](HWND) { session.Click(IDCANCEL); });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    // The 2 typed as columns stayed in the working copy, so the document's log still reports 0.
    EXPECT_EQ(log.GetNumberOfPagesInPaper(), 0);
    EXPECT_EQ(doc.GetPrintStart(), 4) << "the page numbers went to the document at once";
}
