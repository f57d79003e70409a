// The print dialog over test printers: the paper chosen for settings the printer does not list,
// the pages-per-sheet entries and the extra one the layout dialog brings, the page-range texts,
// the custom-size limits, what the device mode receives, a preview run that never shows, Cancel,
// and another printer chosen without the system default changing.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <afxdlgs.h>
#include <gdi_spooler.h>
#include <wincommdlg.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/page/print/epdlgprint.h"
#include "app/dialogs/page/print/epdlgprintlayout.h"
#include "app/dialogs/page/tests/pagefixture.h"
#include "app/tests/printtesting.h"
#include "document/doc/esprintlog.h"
#include "testsupport/testsupport.h"

namespace
{
using pagetest::ChooseEntry;
using pagetest::ComboSel;
using pagetest::ComboText;
using pagetest::MessageRecorder;

// Copies the fixed DEVMODEW part out of the block, so the result stays usable after the unlock.
// Private driver data behind the structure is not copied, and the block still belongs to the
// caller.
DEVMODEW ModeOf(HGLOBAL block)
{
    DEVMODEW copy = *static_cast<DEVMODEW*>(GlobalLock(block));
    GlobalUnlock(block);
    return copy;
}

std::u16string DeviceOf(HGLOBAL block)
{
    auto* dn = static_cast<DEVNAMES*>(GlobalLock(block));
    // The offsets in DEVNAMES count characters from the start of the structure, not bytes, so the
    // pointer is cast to WCHAR before the offset is added. The name is copied while the block is
    // still locked.
    std::u16string name = reinterpret_cast<const WCHAR*>(dn) + dn->wDeviceOffset;
    GlobalUnlock(block);
    return name;
}

// "Test" lists A4, A3 and a wide A4 without a custom size or duplex; "Wide" lists Letter,
// Ledger (431.8 mm wide) and the custom size, two trays and duplex.
class PrintDialogTest : public pagetest::DialogTest
{
protected:
    PrintDialogTest()
        : DialogTest({{2516, u"cm"},
                      {2409, u"Ready"},
                      {3222, u"All"},
                      {3223, u"Odd"},
                      {3224, u"Even"},
                      {3225, u"Off"},
                      {3226, u"Custom"},
                      {3227, u"Width %d.%s at most"},
                      {3228, u"Height %d.%s at most"},
                      {3229, u"Scale %d%% x %d%%"},
                      {3230, u"Printer\tOne side\tLong edge\tShort edge\t"},
                      {3240, u"Bad range: "},
                      {3242, u"Mirror?"},
                      {2321, u"Left\tCentre\tRight\t"},
                      {2322, u"Top\tMiddle\tBottom\t"},
                      {3204, u"Left"},
                      {3205, u"Top"},
                      {3206, u"Inside"}})
    {
        // Paper sizes are in tenths of a millimetre, so A4 is 2100 by 2970. A4 Wide has the same
        // sides swapped under its own number, which gives the paper search two candidates that fit
        // a sheet of 2970 by 2100.
        GdiSpoolPrinter test;
        test.name = u"Test";
        test.driver = u"Test Driver";
        test.location = u"Room 4";
        test.comment = u"Worksheets";
        test.papers = {{DMPAPER_A4, u"A4", 2100, 2970}, {DMPAPER_A3, u"A3", 2970, 4200}, {300, u"A4 Wide", 2970, 2100}};
        test.bins = {{7, u"Automatic"}};
        // Accepts a job without looking at its data, so printing needs no device; the second
        // printer shares this function.
        test.submit = [](const std::vector<BYTE>&, const std::u16string&) { return true; };
        GdiSpoolPrinter wide;
        wide.name = u"Wide";
        wide.driver = u"Wide Driver";
        // This printer has a port but no location, which the test that switches printers uses to
        // see what is shown in the location's place.
        wide.port = u"usb:1";
        wide.papers = {{DMPAPER_LETTER, u"Letter", 2159, 2794},
                       {DMPAPER_LEDGER, u"Ledger", 4318, 2794},
                       {DMPAPER_USER, u"Custom", 4318, 2794}};
        wide.bins = {{1, u"Upper"}, {2, u"Lower"}};
        wide.duplex = true;
        wide.submit = test.submit;
        GdiSetSpoolPrinters({test, wide});
        Use(u"Test");
        info.SetMinPage(1);
        info.SetMaxPage(10);
        // The printer is named twice, in the device names and in the log. A test that starts on
        // the other printer sets both, so that they agree.
        log.GetPrinterName() = zwstr(u"Test");
    }
    ~PrintDialogTest() override
    {
        // The body runs before the members are destroyed, so info is still whole here. A run may
        // have put new blocks in place of the first ones; whichever handles are held at the end
        // are freed, then cleared so that nothing later can reach the freed memory.
        PRINTDLGW& pd = info.m_pPD->m_pd;
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        if (pd.hDevNames) GlobalFree(pd.hDevNames);
        pd.hDevMode = pd.hDevNames = nullptr;
        GdiResetSpoolPrinters();
    }
    // Puts fresh blocks for the printer in place of the old ones, which are freed first. The paper
    // starts as A4 whichever printer is named, even one that does not list it. A handle kept from
    // before the call is no longer valid afterwards.
    void Use(const std::u16string& printer, short duplex = DMDUP_HORIZONTAL)
    {
        PRINTDLGW& pd = info.m_pPD->m_pd;
        if (pd.hDevMode) GlobalFree(pd.hDevMode);
        if (pd.hDevNames) GlobalFree(pd.hDevNames);
        pd.hDevNames = printtest::MakeDevNames(printer);
        pd.hDevMode = printtest::MakeDevMode(DMPAPER_A4, duplex);
    }
    HWND Control(int id) { return session.Find(session.Scope(), id); }
    // Queues the layout dialog's answer: the columns and rows typed, then OK.
    void AnswerLayout(const char16_t* cols, const char16_t* rows)
    {
        // The handler runs later, when the dialog opens, so the two pointers are captured by
        // value; the texts themselves must live until then, as string literals do.
        session.OnModal(IDD_PRINTLAYOUT, [this, cols, rows](HWND) {
            session.Edit(IDC_PRINTLAYOUT_COLS).Type(cols);
            session.Edit(IDC_PRINTLAYOUT_ROWS).Type(rows);
            session.Click(IDOK);
        });
    }
    // Runs the dialog with the handler and answers its result.
    INT_PTR Run(std::function<void(HWND)> fn)
    {
        // The dialog lives only inside this call. A test that looks at the dialog's working log,
        // or needs the object after it has closed, builds its own instead.
        epDlgPrint d(info.m_pPD, &log, &info, nullptr);
        // The handler is queued before DoModal, which does not return until the dialog has ended.
        session.OnModal(IDD_PRINT, fn);
        const INT_PTR result = d.DoModal();
        session.ExpectModalsDone();
        return result;
    }

    // The caller's side of the dialog: these two are handed to it, and the tests read them
    // afterwards to see what was committed and what was left alone.
    CPrintInfo info;
    esPrintLog log;
};
} // namespace

TEST(PrintDialogTables, PagesPerSheetEntriesAndTheLimitMessage)
{
    // Each row: the entry, its columns and rows, and its pages a sheet.
    const int table[][4] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 1, 2, 2}, {3, 2, 2, 4},
                            {4, 2, 3, 6}, {5, 2, 4, 8}, {6, 2, 5, 10}};
    for (const auto& row : table)
    {
        // Starting from -1 shows that entry 0 really writes its zeros and does not just leave the
        // variables as they were.
        int cols = -1, rows = -1;
        epDlgPrint::PerSheetLayout(row[0], cols, rows);
        EXPECT_EQ(cols, row[1]) << row[0];
        EXPECT_EQ(rows, row[2]) << row[0];
        // The way back goes by the product of columns and rows: 2 by 3 gives 6 pages, which is
        // entry 4 again.
        EXPECT_EQ(epDlgPrint::PerSheetEntry(row[3]), row[0]);
    }
    // Page counts without a fixed entry all lead to 7, the place of the extra entry behind the
    // fixed ones 0 to 6.
    for (int other : {3, 5, 9, 12, 225}) EXPECT_EQ(epDlgPrint::PerSheetEntry(other), 7) << other;
    // A limit in tenths of a millimetre is split into whole centimetres and two digits. The rest
    // is a text so that its leading zero survives: 4205 gives 42 and 05, for 42.05 and not 42.5.
    const struct
    {
        int limit, whole;
        const WCHAR* rest;
    } limits[] = {{4318, 43, u"18"}, {4205, 42, u"05"}, {2100, 21, u"00"}, {99, 0, u"99"}};
    for (const auto& l : limits)
    {
        int whole = 0;
        zwstr rest;
        epDlgPrint::FormatLimit(l.limit, whole, rest);
        EXPECT_EQ(whole, l.whole);
        EXPECT_EQ(std::u16string(rest.GetString()), l.rest);
    }
}

TEST_F(PrintDialogTest, AnUnlistedPaperTakesTheTurnedA4AtDistanceZeroAndCancelLeavesEverything)
{
    // The printer lists no paper 77, so the size has to decide. A4 turned by a quarter fits 2970
    // by 2100 exactly, and is expected even though A4 Wide fits without turning.
    log.SetPaperSize(77, 2970, 2100);
    // The handle itself is compared later, since Cancel must leave the caller's own block in place
    // and not an equal copy.
    HGLOBAL before = info.m_pPD->m_pd.hDevMode;
    EXPECT_EQ(Run([&](HWND dialog) {
                  EXPECT_EQ(ComboText(Control(IDC_PRINT_PRINTER), ComboSel(Control(IDC_PRINT_PRINTER))), u"Test");
                  HWND paper = Control(IDC_PRINT_PAPER);
                  // The printer names A4 first, so a position in this list is not a position in
                  // the printer's own list.
                  EXPECT_EQ(ComboText(paper, 0), u"A3") << "the list is sorted";
                  EXPECT_EQ(ComboText(paper, ComboSel(paper)), u"A4");
                  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PRINT_WIDTH)));
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_WIDTH)), u"21.00 cm");
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_STATUS)), u"Ready");
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_TYPE)), u"Test Driver");
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_WHERE)), u"Room 4");
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_REMARK)), u"Worksheets");
                  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PRINT_DUPLEX))) << "Test prints one side";
                  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PRINT_SUBSET))) << "one kind of sheet";
                  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PRINT_ADVANCED))) << "no layout yet";
                  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PRINT_OTHER)));
                  ui::Image image = session.Snapshot(dialog);
                  EXPECT_TRUE(image.SavePng(testsupport::DialogPicture("print.png")));
                  session.Click(IDCANCEL);
              }),
              IDCANCEL);
    // The dialog showed A4 as chosen, yet the log still holds the unlisted paper, because nothing
    // is written back on Cancel.
    EXPECT_EQ(log.GetPrintInfo()->paperSize, 77);
    EXPECT_EQ(log.GetPrintInfo()->paperWidth, 2970);
    EXPECT_EQ(info.m_pPD->m_pd.hDevMode, before);
    EXPECT_EQ(ModeOf(before).dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(info.m_pPD->m_pd.hDC, nullptr);
}

TEST_F(PrintDialogTest, EveryPerSheetEntryWritesItsLayoutAndTheLayoutDialogBringsTheExtraEntry)
{
    // One DoModal call passes through five windows, and the handlers are queued in the order in
    // which these open: print, layout, print, layout, print. Each use of the layout dialog brings
    // the print dialog up anew, so control handles must be fetched again in each handler.
    epDlgPrint d(info.m_pPD, &log, &info, nullptr);
    session.OnModal(IDD_PRINT, [&](HWND) {
        HWND perSheet = Control(IDC_PRINT_PERSHEET);
        EXPECT_EQ(SendMessageW(perSheet, CB_GETCOUNT, 0, 0), 7);
        EXPECT_EQ(ComboText(perSheet, 0), u"Off");
        for (int entry = 0; entry <= 6; entry++)
        {
            ChooseEntry(session, perSheet, entry);
            int cols = -1, rows = -1, wantCols = 0, wantRows = 0;
            // The choices are read from the dialog's working log; the caller's log must not show
            // them, as the last check of this test proves.
            d.GetWorkLog()->GetColsAndRows(cols, rows);
            epDlgPrint::PerSheetLayout(entry, wantCols, wantRows);
            EXPECT_EQ(cols, wantCols) << entry;
            EXPECT_EQ(rows, wantRows) << entry;
            EXPECT_EQ(IsWindowEnabled(Control(IDC_PRINT_ADVANCED)) != FALSE, entry != 0) << entry;
        }
        // The loop ended on entry 6, so a layout is set and this button is enabled. After entry 0
        // it would be disabled.
        session.Click(IDC_PRINT_ADVANCED);
    });
    AnswerLayout(u"3", u"3");
    session.OnModal(IDD_PRINT, [&](HWND) {
        HWND perSheet = Control(IDC_PRINT_PERSHEET);
        // Three by three gives 9 pages, which no fixed entry covers, so an eighth entry appears at
        // index 7 and is selected.
        EXPECT_EQ(SendMessageW(perSheet, CB_GETCOUNT, 0, 0), 8);
        EXPECT_EQ(ComboSel(perSheet), 7);
        EXPECT_EQ(ComboText(perSheet, 7), u"Custom");
        // Choosing the extra entry itself changes nothing.
        ChooseEntry(session, perSheet, 7);
        EXPECT_EQ(d.GetWorkLog()->GetNumberOfPagesInPaper(), 9);
        session.Click(IDC_PRINT_ADVANCED);
    });
    AnswerLayout(u"2", u"2");
    session.OnModal(IDD_PRINT, [&](HWND) {
        HWND perSheet = Control(IDC_PRINT_PERSHEET);
        // Two by two gives 4 pages, which is the fixed entry 3, so the extra entry is gone again
        // and the count is back to seven.
        EXPECT_EQ(SendMessageW(perSheet, CB_GETCOUNT, 0, 0), 7);
        EXPECT_EQ(ComboSel(perSheet), 3);
        session.Click(IDCANCEL);
    });
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    EXPECT_EQ(log.GetNumberOfPagesInPaper(), 0) << "Cancel keeps the caller's layout";
}

// The table proves which range texts the dialog takes with pages 1 to 10, the list they give,
// and that a refused one names its piece and keeps the dialog open.
TEST_F(PrintDialogTest, PageRangeTextsAreCheckedAgainstTheJobsPages)
{
    const struct
    {
        const WCHAR* text;
        bool accepted;
        // A range is packed into one DWORD, the first page in the high word and the last in the
        // low word: 5-8 becomes 0x00050008, and the single page 3 becomes 0x00030003.
        std::vector<DWORD> list;
        const WCHAR* message;
    } cases[] = {
        {u"1,3,5-8", true, {0x00010001, 0x00030003, 0x00050008}, nullptr},
        {u"8-5", false, {}, u"Bad range: 8-5"},
        {u"0", false, {}, u"Bad range: 0"},
        {u"123456", false, {}, u"Bad range: 123456"},
        {u",1", false, {}, u"Bad range: "},
    };
    for (const auto& c : cases)
    {
        MessageRecorder recorder;
        // The log is shared by all the cases and an accepted text is written into it, so each case
        // starts again from pages 1 to 10.
        log.SetPageRange(nullptr, 1, 10);
        const INT_PTR result = Run([&](HWND dialog) {
            session.Click(IDC_PRINT_RANGE);
            EXPECT_TRUE(IsWindowEnabled(Control(IDC_PRINT_RANGETEXT)));
            session.Edit(IDC_PRINT_RANGETEXT).Type(c.text);
            session.Click(IDOK);
            // An accepted text has closed the dialog by now; a refused one needs Cancel to end the
            // run.
            if (!c.accepted)
            {
                EXPECT_TRUE(IsWindowVisible(dialog)) << testsupport::U8(c.text);
                session.Click(IDCANCEL);
            }
        });
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << testsupport::U8(c.text);
        if (c.accepted)
        {
            std::vector<DWORD> got;
            // The list ends at a zero entry. No valid range can look like that end, since page
            // numbers start at 1.
            for (const DWORD* r = log.GetPageRanges(); r && *r; r++) got.push_back(*r);
            EXPECT_EQ(got, c.list);
            EXPECT_EQ(std::u16string(log.GetRangeText().GetString()), c.text);
            // Two bits of the options, from bit 6 on, hold the kind of page choice, and a typed
            // range is stored there as 2.
            EXPECT_EQ((log.GetPrintInfo()->printOptions >> 6) & 3, 2);
            EXPECT_TRUE(recorder.texts.empty());
        }
        else
        {
            // The size is asserted because the next line reads the first message. For the text
            // that starts with a comma the faulty piece is empty, so that message ends after its
            // prefix.
            ASSERT_EQ(recorder.texts.size(), 1u) << testsupport::U8(c.text);
            EXPECT_EQ(recorder.texts[0], c.message);
        }
    }
}

TEST_F(PrintDialogTest, ACustomSizeBeyondTheWidestPaperIsRefusedAndTheDeviceModeTakesTheCustomFields)
{
    Use(u"Wide");
    log.GetPrinterName() = zwstr(u"Wide");
    // The width of 4500 is more than the 4318 of the widest paper, so the first OK must fail on
    // the width. The message gives that limit as 43.18, built from 43 and the text 18.
    log.SetPaperSize(DMPAPER_USER, 4500, 2000);
    MessageRecorder recorder;
    EXPECT_EQ(Run([&](HWND dialog) {
                  EXPECT_TRUE(IsWindowEnabled(Control(IDC_PRINT_WIDTH)));
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_WIDTH)), u"45.00 cm");
                  EXPECT_TRUE(IsWindowEnabled(Control(IDC_PRINT_DUPLEX)));
                  EXPECT_EQ(SendMessageW(Control(IDC_PRINT_SOURCE), CB_GETCOUNT, 0, 0), 2);
                  session.Click(IDOK);
                  EXPECT_TRUE(IsWindowVisible(dialog));
                  ASSERT_EQ(recorder.texts.size(), 1u);
                  EXPECT_EQ(recorder.texts[0], u"Width 43.18 at most");
                  // The numbers are typed in centimetres without the unit: 40 is stored as 4000
                  // and 25.5 as 2550 tenths of a millimetre. Both are within the printer's limits,
                  // so the second OK goes through.
                  session.Edit(IDC_PRINT_WIDTH).Type(u"40");
                  session.Edit(IDC_PRINT_HEIGHT).Type(u"25.5");
                  // Entry 1 is the second tray, whose number is also 2. The device mode and the
                  // log receive this tray number, not the position in the list.
                  ChooseEntry(session, Control(IDC_PRINT_SOURCE), 1);
                  session.Edit(IDC_PRINT_COPIES).Type(u"3");
                  session.Click(IDOK);
              }),
              IDOK);
    const DEVMODEW mode = ModeOf(info.m_pPD->m_pd.hDevMode);
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_USER);
    // All three bits must be set, because a driver takes the width and length of a custom size
    // only when their fields are marked as valid.
    EXPECT_EQ(mode.dmFields & (DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH),
              (DWORD)(DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH));
    EXPECT_EQ(mode.dmPaperWidth, 4000);
    EXPECT_EQ(mode.dmPaperLength, 2550);
    EXPECT_EQ(mode.dmCopies, 3);
    EXPECT_EQ(mode.dmDefaultSource, 2);
    EXPECT_EQ(mode.dmDuplex, DMDUP_HORIZONTAL) << "duplex entry 0 keeps the driver's setting";
    EXPECT_EQ(log.GetPrintInfo()->paperSize, DMPAPER_USER);
    EXPECT_EQ(log.GetPrintInfo()->paperWidth, 4000);
    EXPECT_EQ(log.GetPaperSource(), 2);
    EXPECT_NE(info.m_pPD->m_pd.hDC, nullptr) << "the printer's context was made";
}

TEST_F(PrintDialogTest, ADuplexEntryAndAListedPaperReachTheDeviceMode)
{
    // The device mode starts with duplex 0, which is none of the DMDUP values, so the vertical
    // setting checked at the end can only come from the chosen entry.
    Use(u"Wide", 0);
    log.GetPrinterName() = zwstr(u"Wide");
    log.SetPaperSize(DMPAPER_LEDGER, 4318, 2794);
    EXPECT_EQ(Run([&](HWND) {
                  EXPECT_FALSE(IsWindowEnabled(Control(IDC_PRINT_WIDTH)));
                  // Entry 0 leaves duplex to the printer and entry 1 is one side, so entry 2 is
                  // the long edge, which the device mode calls DMDUP_VERTICAL.
                  ChooseEntry(session, Control(IDC_PRINT_DUPLEX), 2);
                  session.Click(IDOK);
              }),
              IDOK);
    const DEVMODEW mode = ModeOf(info.m_pPD->m_pd.hDevMode);
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_LEDGER);
    // A listed paper is named by its number alone; the bits for width and length stay clear so
    // that no separate size competes with it.
    EXPECT_EQ(mode.dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH), 0u);
    EXPECT_EQ(mode.dmDuplex, DMDUP_VERTICAL);
}

TEST_F(PrintDialogTest, APreviewRunCommitsTheSettingsWithoutShowing)
{
    log.SetPaperSize(77, 2970, 2100);
    info.m_bPreview = TRUE;
    HGLOBAL before = info.m_pPD->m_pd.hDevMode;
    epDlgPrint d(info.m_pPD, &log, &info, nullptr);
    // No handler is queued, as no window is to open. The result is IDCANCEL although the settings
    // were committed, so with the preview flag set this result does not mean that nothing changed.
    EXPECT_EQ(d.DoModal(), IDCANCEL);
    EXPECT_EQ(log.GetPrintInfo()->paperSize, DMPAPER_A4) << "the nearest paper was committed";
    EXPECT_NE(info.m_pPD->m_pd.hDevMode, before) << "the dialog's device mode was handed over";
    EXPECT_EQ(ModeOf(info.m_pPD->m_pd.hDevMode).dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(std::u16string(log.GetRangeText().GetString()), u"") << "all pages";
    EXPECT_NE(log.GetPageRanges(), nullptr);
    // All pages are stored as one range over the whole job: page 1 in the high word and page 10,
    // 0x0A, in the low word.
    EXPECT_EQ(log.GetPageRanges()[0], 0x0001000Au);
}

TEST_F(PrintDialogTest, AnotherPrinterBringsItsOwnDefaultsAndLeavesTheSystemDefaultAlone)
{
    EXPECT_EQ(Run([&](HWND) {
                  HWND printers = Control(IDC_PRINT_PRINTER);
                  int wide = -1;
                  // The printer is looked up by its name, because the list also holds the PDF
                  // printer, which the fixture did not add, and positions would shift with it.
                  for (int i = 0; i < (int)SendMessageW(printers, CB_GETCOUNT, 0, 0); i++)
                      if (ComboText(printers, i) == u"Wide") wide = i;
                  ASSERT_GE(wide, 0);
                  EXPECT_EQ(ComboText(printers, 0), u"PDF");
                  ChooseEntry(session, printers, wide);
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_TYPE)), u"Wide Driver");
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_WHERE)), u"usb:1") << "no location: the port";
                  EXPECT_TRUE(IsWindowEnabled(Control(IDC_PRINT_DUPLEX)));
                  HWND paper = Control(IDC_PRINT_PAPER);
                  // Letter is 59 wider and 176 shorter than A4 in tenths of a millimetre, while
                  // the other two papers have a side of 4318 and lie much further off.
                  EXPECT_EQ(ComboText(paper, ComboSel(paper)), u"Letter") << "the nearest to A4";
                  session.Click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(DeviceOf(info.m_pPD->m_pd.hDevNames), u"Wide");
    auto* names = static_cast<DEVNAMES*>(GlobalLock(info.m_pPD->m_pd.hDevNames));
    // The flag marks the system's default printer, so it must be clear in the names handed back
    // for any other one.
    EXPECT_EQ(names->wDefault & DN_DEFAULTPRN, 0);
    GlobalUnlock(info.m_pPD->m_pd.hDevNames);
    EXPECT_EQ(std::u16string(log.GetPrinterName().GetString()), u"Wide");
    CPrintDialog defaults(TRUE);
    // GetDefaults asks the system for its default printer without showing a dialog. It gives the
    // caller two new blocks, which the fixture's destructor does not know, so they are freed here,
    // after the device name has been read from them.
    ASSERT_TRUE(defaults.GetDefaults());
    EXPECT_EQ(std::u16string((LPCWSTR)defaults.GetDeviceName()), u"PDF") << "the system default stayed";
    GlobalFree(defaults.m_pd.hDevMode);
    GlobalFree(defaults.m_pd.hDevNames);
}

TEST_F(PrintDialogTest, MirrorPrintAsksFirstAndPreviewEndsWithSixKeepingTheSettings)
{
    MessageRecorder recorder;
    // This answer holds for the whole test, so the mirror question can never be confirmed. Preview
    // must still end the dialog.
    recorder.answer = IDCANCEL;
    epDlgPrint d(info.m_pPD, &log, &info, nullptr);
    session.OnModal(IDD_PRINT, [&](HWND dialog) {
        session.Click(IDC_PRINT_MIRROR);
        session.Click(IDOK);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the confirmation was cancelled";
        // A message shown by number is recorded as a hash sign and that number, which tells it
        // apart from one given as text.
        EXPECT_EQ(recorder.texts, std::vector<std::u16string>{u"#3242"});
        session.Click(IDC_PRINT_REVERSE);
        session.Click(IDC_PRINT_PREVIEW);
    });
    EXPECT_EQ(d.DoModal(), kPrintPreviewResult);
    session.ExpectModalsDone();
    // The cancelled question stopped only the OK. The mirror box stayed checked, and Preview wrote
    // it to the log together with the reverse order.
    EXPECT_EQ(log.GetDocFlags() & 4, 4) << "mirror printing";
    EXPECT_EQ(log.GetPrintInfo()->printOptions & 0x400, 0x400) << "reverse";
}

namespace
{
// The printer's own properties dialog as a user answers it: Ledger, the lower tray, four copies
// and landscape.
int AnswerProperties(HWND, const GdiSpoolPrinter&, DEVMODEW& mode)
{
    mode.dmPaperSize = DMPAPER_LEDGER;
    mode.dmDefaultSource = 2;
    mode.dmCopies = 4;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    // By the rule for device modes a member counts only when its bit is set, so the four bits are
    // added along with the values. The bits already there are kept.
    mode.dmFields |= DM_PAPERSIZE | DM_DEFAULTSOURCE | DM_COPIES | DM_ORIENTATION;
    return IDOK;
}
} // namespace

TEST_F(PrintDialogTest, WhatThePrintersPropertiesDialogChoseIsShownAndKept)
{
    Use(u"Wide");
    log.GetPrinterName() = zwstr(u"Wide");
    log.SetPaperSize(DMPAPER_LETTER, 2159, 2794);
    // The low two bits hold the orientation, 1 for portrait and 2 for landscape. They are cleared
    // before being set, and the other bits of the layout are kept. Portrait is named here so that
    // the change to landscape can be seen.
    log.GetPrintInfo()->sheetLayout = (WORD)((log.GetPrintInfo()->sheetLayout & ~3) | 1); // portrait
    // The function is set for the whole process, not for one dialog, so it is taken away again
    // after the run and later tests do not meet it.
    GdiSetPrinterPropertiesProc(AnswerProperties);
    EXPECT_EQ(Run([&](HWND dialog) {
                  // The answer is given while the click is handled, so the controls can be checked
                  // straight after it.
                  session.Click(IDC_PRINT_PROPERTIES);
                  HWND paper = Control(IDC_PRINT_PAPER);
                  EXPECT_EQ(ComboText(paper, ComboSel(paper)), u"Ledger");
                  HWND source = Control(IDC_PRINT_SOURCE);
                  EXPECT_EQ(ComboText(source, ComboSel(source)), u"Lower");
                  EXPECT_EQ(pagetest::Text(Control(IDC_PRINT_COPIES)), u"4");
                  EXPECT_TRUE(IsDlgButtonChecked(dialog, IDC_PRINT_LANDSCAPE))
                      << "a named orientation follows the printer's";
                  session.Click(IDOK);
              }),
              IDOK);
    GdiSetPrinterPropertiesProc(nullptr);
    EXPECT_EQ(log.GetPrintInfo()->paperSize, DMPAPER_LEDGER);
    EXPECT_EQ(log.GetPaperSource(), 2);
    // The log now holds 2 where the test had put 1, so the orientation from the printer's dialog
    // was committed and not only shown.
    EXPECT_EQ(log.GetPrintInfo()->sheetLayout & 3, 2);
    EXPECT_EQ(ModeOf(info.m_pPD->m_pd.hDevMode).dmCopies, 4);
}
