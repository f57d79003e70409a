// The application's printer defaults taking a document's paper: the nearest listed paper, or the
// document's own size as the user-defined paper.
#include "app/tests/appfixture.h"
#include "app/tests/printtesting.h"

#include <gdi_spooler.h>
#include <wincommdlg.h>

#include <algorithm>
#include <string>

#include "document/doc/esprintlog.h"

namespace
{
// "Custom" lists A4, a near twin of A4 and A3, then the user-defined paper; "Fixed" the same
// without it.
class PrinterPaper : public ::testing::Test
{
protected:
    PrinterPaper()
    {
        GdiSpoolPrinter custom;
        custom.name = u"Custom";
        custom.papers = {{DMPAPER_A4, u"A4", 2100, 2970},
                         {300, u"A4 Plus", 2110, 2970},
                         {DMPAPER_A3, u"A3", 2970, 4200},
                         {DMPAPER_USER, u"Custom", 4200, 5940}};
        GdiSpoolPrinter fixed = custom;
        fixed.name = u"Fixed";
        fixed.papers.pop_back();
        GdiSetSpoolPrinters({custom, fixed});
    }
    ~PrinterPaper() override
    {
        app.SelectPrinter(nullptr, nullptr, TRUE);
        GdiResetSpoolPrinters();
    }
    void Use(const std::u16string& printer)
    {
        app.SelectPrinter(printtest::MakeDevNames(printer), printtest::MakeDevMode(DMPAPER_LETTER), TRUE);
    }
    DEVMODEW Mode()
    {
        DEVMODEW copy = *static_cast<DEVMODEW*>(GlobalLock(app.m_hDevMode));
        GlobalUnlock(app.m_hDevMode);
        return copy;
    }

    apptest::TestApp app;
};
} // namespace

TEST_F(PrinterPaper, TheExactCodeOrTheNearestSizeIsTaken)
{
    // Each row: the printer, the document's paper, and the answer with the code it leaves.
    struct Case
    {
        const char16_t* printer;
        short id;
        int width, length;
        BOOL matched;
        short result;
        DWORD flags;
    } cases[] = {
        {u"Custom", DMPAPER_A4, 2100, 2970, TRUE, DMPAPER_A4, 0},         // exact, first in the list
        {u"Custom", DMPAPER_A3, 2970, 4200, TRUE, DMPAPER_A3, 0},         // exact after two others
        {u"Custom", 0, 2103, 2970, TRUE, DMPAPER_A4, 1},                  // 3 tenths away
        {u"Custom", 0, 2104, 2974, TRUE, DMPAPER_A4, 1},                  // 4 on each side still fits
        {u"Custom", 0, 2100, 2975, FALSE, 0, 1},                          // 5 away: the user paper
        {u"Fixed", 0, 2100, 2975, TRUE, DMPAPER_A4, 0},                   // no user paper: nearest
        {u"Fixed", 0, 2105, 2970, TRUE, DMPAPER_A4, 0},                   // a tie: the earlier one
        {u"Fixed", 0, 2970, 4190, TRUE, DMPAPER_A3, 0},                   // the larger side decides
        {u"Custom", DMPAPER_USER, 1000, 1000, TRUE, DMPAPER_USER, 0},     // its own code
        {u"Nobody", DMPAPER_A4, 2100, 2970, FALSE, DMPAPER_A4, 0},        // no such printer
    };
    for (const Case& c : cases)
    {
        Use(c.printer);
        short id = c.id;
        DWORD flags = 99;
        EXPECT_EQ(app.MatchPrinterPaper(id, flags, c.width, c.length), c.matched)
            << testsupport::U8(c.printer) << " " << c.width << "x" << c.length;
        EXPECT_EQ(id, c.result) << testsupport::U8(c.printer) << " " << c.width << "x" << c.length;
        EXPECT_EQ(flags, c.flags) << testsupport::U8(c.printer) << " " << c.width << "x" << c.length;
    }
}

TEST_F(PrinterPaper, TheDefaultsTakeTheListedPaperOrTheDocumentsOwnSize)
{
    esPrintLog log;
    tag_EPPRINTINFO* info = log.GetPrintInfo();

    Use(u"Custom");
    info->paperSize = 0;
    info->paperWidth = 2102;
    info->paperHeight = 2969;
    ASSERT_TRUE(app.SetPrinterPaper(&log));
    DEVMODEW mode = Mode();
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(mode.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH), 0u);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT) << "nothing else changes";

    info->paperWidth = 1500;
    info->paperHeight = 2000;
    ASSERT_TRUE(app.SetPrinterPaper(&log));
    mode = Mode();
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(mode.dmFields & (DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH),
              (DWORD)(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH));
    EXPECT_EQ(mode.dmPaperWidth, 1500);
    EXPECT_EQ(mode.dmPaperLength, 2000);

    // The document's user-defined code with a printer that has one keeps the document's size.
    info->paperSize = DMPAPER_USER;
    info->paperWidth = 1234;
    ASSERT_TRUE(app.SetPrinterPaper(&log));
    EXPECT_EQ(Mode().dmPaperWidth, 1234);

    // A printer that cannot be read keeps its defaults.
    Use(u"Nobody");
    EXPECT_FALSE(app.SetPrinterPaper(&log));
    EXPECT_EQ(Mode().dmPaperSize, DMPAPER_LETTER);

    EXPECT_TRUE(app.SetPrinterPaper(nullptr)) << "no log, nothing to do";
    app.SelectPrinter(nullptr, nullptr, TRUE);
    EXPECT_FALSE(app.SetPrinterPaper(&log)) << "no printer defaults";
}

TEST_F(PrinterPaper, ThePdfPrintersA4IsKeptOrTakenNearbyAndFiveTenthsOffIsTheUserPaper)
{
    esPrintLog log;
    tag_EPPRINTINFO* info = log.GetPrintInfo();
    // Each row: the document's paper and what the printer's defaults take from it.
    struct Case
    {
        short id;
        int width, length;
        short paper;
        bool ownSize;
    } cases[] = {
        {DMPAPER_A4, 2100, 2970, DMPAPER_A4, false}, // its own code
        {0, 2103, 2970, DMPAPER_A4, false},          // 3 tenths off: the listed size
        {0, 2100, 2967, DMPAPER_A4, false},
        {0, 2105, 2970, DMPAPER_USER, true},         // 5 off: the user-defined paper
        {0, 1000, 1000, DMPAPER_USER, true},
    };
    for (const Case& c : cases)
    {
        Use(PDF_PRINTER_NAME);
        info->paperSize = c.id;
        info->paperWidth = c.width;
        info->paperHeight = c.length;
        ASSERT_TRUE(app.SetPrinterPaper(&log)) << c.width << "x" << c.length;
        const DEVMODEW mode = Mode();
        EXPECT_EQ(mode.dmPaperSize, c.paper) << c.width << "x" << c.length;
        EXPECT_EQ((mode.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH)) != 0, c.ownSize) << c.width << "x" << c.length;
        if (c.ownSize)
        {
            EXPECT_EQ(mode.dmPaperWidth, c.width);
            EXPECT_EQ(mode.dmPaperLength, c.length);
        }
    }
}
