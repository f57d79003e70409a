// The print spooler: the printer list, capabilities, device modes and jobs to a printer.
#include <gtest/gtest.h>

#include "gdi_spooler.h"
#include "wingdi_print.h"
#include "winuser.h"
#include "testsupport/testsupport.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// A printer with A4, A3 and a sheet the size of A4 turned; two trays and duplex. Its jobs land in
// `jobs`.
struct TestPrinters
{
    // Replaces the printer list with two printers at opposite ends: one fully described, one with
    // little more than a name and a status. The built-in PDF printer isn't given here, yet it is
    // still listed ahead of them.
    TestPrinters()
    {
        GdiSpoolPrinter office;
        office.name = u"Office";
        office.driver = u"Laser 5";
        office.port = u"usb://laser";
        office.location = u"Staff room";
        office.comment = u"Duplex";
        // Sizes are in tenths of a millimetre, so 2100 by 2970 is 210 by 297 mm.
        office.papers = {{DMPAPER_A4, u"A4", 2100, 2970}, {DMPAPER_A3, u"A3", 2970, 4200},
                         {300, u"A4 Wide", 2970, 2100}};
        // The order matters: the tray given first is the one the device mode tests expect as the
        // default source.
        office.bins = {{DMBIN_UPPER, u"Tray 1"}, {DMBIN_MANUAL, u"Manual feed"}};
        office.duplex = true;
        // The callback holds a pointer to this object and appends to both lists at once, so a job
        // and its title share an index.
        office.submit = [this](const std::vector<BYTE>& pdf, const std::u16string& title)
        {
            jobs.emplace_back(pdf.begin(), pdf.end());
            titles.push_back(title);
            return true;
        };
        // With no papers, driver or location set, this printer shows what the spooler fills in: A4
        // as the paper and empty strings for the rest.
        GdiSpoolPrinter stopped;
        stopped.name = u"Stopped";
        stopped.status = PRINTER_STATUS_OFFLINE;
        GdiSetSpoolPrinters({office, stopped});
    }
    // Has to run before the lists go away, because the submit callback writes into them.
    ~TestPrinters() { GdiResetSpoolPrinters(); }
    // A copy would reset the printer list when it died, while the callback still pointed at the
    // first object.
    TestPrinters(const TestPrinters&) = delete;
    TestPrinters& operator=(const TestPrinters&) = delete;

    std::vector<std::string> jobs;
    std::vector<std::u16string> titles;
};

// Makes the usual pair of calls: the first, without a buffer, must fail and report the size, the
// second fills a buffer of just that size. The result is raw bytes because the strings share the
// block with the structures.
template <class Info> std::vector<BYTE> Enum(DWORD level, DWORD& count)
{
    DWORD needed = 0;
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, level, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    std::vector<BYTE> buffer(needed);
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, level, buffer.data(), needed,
                              &needed, &count));
    // The structures point into this very block. Returning the local vector keeps its storage, so
    // the pointers stay valid; a copied vector's structures would still point into the old block.
    return buffer;
}
} // namespace

TEST(Spooler, ListsTheBuiltInPrinterFirstThenTheOthersInOrder)
{
    TestPrinters printers;
    DWORD count = 0;
    auto buffer = Enum<PRINTER_INFO_5W>(5, count);
    // Stops the test on a wrong count, since the lines below index three entries.
    ASSERT_EQ(count, 3u);
    auto* info = reinterpret_cast<PRINTER_INFO_5W*>(buffer.data());
    EXPECT_EQ(std::u16string(info[0].pPrinterName), u"PDF");
    EXPECT_EQ(std::u16string(info[1].pPrinterName), u"Office");
    EXPECT_EQ(std::u16string(info[1].pPortName), u"usb://laser");
    EXPECT_EQ(std::u16string(info[2].pPrinterName), u"Stopped");
    // The strings live inside the caller's buffer.
    for (DWORD i = 0; i < count; i++)
    {
        // The lower bound lies past all three structures, so a string that overlapped the array
        // would be caught too.
        EXPECT_GE(reinterpret_cast<BYTE*>(info[i].pPrinterName), buffer.data() + 3 * sizeof(PRINTER_INFO_5W));
        EXPECT_LT(reinterpret_cast<BYTE*>(info[i].pPrinterName), buffer.data() + buffer.size());
    }

    // A buffer one byte short is refused and asks for the same size.
    DWORD needed = 0, got = 0;
    // Asking for local printers alone needs the same size as the wider flags used to fill the
    // buffer, so both list the same printers.
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 5, buffer.data(), (DWORD)buffer.size() - 1, &needed, &got));
    EXPECT_EQ(needed, buffer.size());
    // The buffer is large enough here, so the level is the reason for the refusal.
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 3, buffer.data(), (DWORD)buffer.size(), &needed, &got));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
}

TEST(Spooler, WithoutCupsOnlyTheBuiltInPrinterIsListed)
{
    // No printer list is injected in this test. CUPS clients take their server from this variable,
    // and overriding it keeps the count from depending on the machine's own printers.
    testsupport::ScopedEnv noServer("CUPS_SERVER", "");
    DWORD count = 0;
    auto buffer = Enum<PRINTER_INFO_5W>(5, count);
    ASSERT_EQ(count, 1u);
    EXPECT_EQ(std::u16string(reinterpret_cast<PRINTER_INFO_5W*>(buffer.data())->pPrinterName), u"PDF");
}

TEST(Spooler, AnOpenPrinterGivesItsDriverLocationStatusAndDefaults)
{
    TestPrinters printers;
    struct Case
    {
        const char16_t* name;
        const char16_t* driver;
        const char16_t* location;
        DWORD status;
        short paper;
    } cases[] = {
        {u"PDF", u"PDF", u"", 0, DMPAPER_A4},
        {u"Office", u"Laser 5", u"Staff room", 0, DMPAPER_A4},
        {u"Stopped", u"", u"", PRINTER_STATUS_OFFLINE, DMPAPER_A4},
    };
    for (const Case& c : cases)
    {
        HANDLE h = nullptr;
        // The parameter is a non-const string pointer, hence the cast on a literal.
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(c.name), &h, nullptr));
        DWORD needed = 0;
        EXPECT_FALSE(GetPrinterW(h, 2, nullptr, 0, &needed));
        std::vector<BYTE> buffer(needed);
        ASSERT_TRUE(GetPrinterW(h, 2, buffer.data(), needed, &needed));
        auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer.data());
        EXPECT_EQ(std::u16string(info->pPrinterName), c.name);
        EXPECT_EQ(std::u16string(info->pDriverName), c.driver);
        EXPECT_EQ(std::u16string(info->pLocation), c.location);
        EXPECT_EQ(info->Status, c.status);
        // Checked with a stopping assertion because the next lines read through the pointer.
        ASSERT_NE(info->pDevMode, nullptr);
        EXPECT_EQ(info->pDevMode->dmPaperSize, c.paper);
        EXPECT_EQ(std::u16string(info->pDevMode->dmDeviceName), c.name);
        EXPECT_TRUE(ClosePrinter(h));
        // The handle must be dead after the first close, both for a second close and for a query
        // with an otherwise valid buffer.
        EXPECT_FALSE(ClosePrinter(h)) << "a handle closes once";
        EXPECT_FALSE(GetPrinterW(h, 2, buffer.data(), needed, &needed));
    }
    // Starts as a non-null value so that the check below proves the failed call wrote null.
    HANDLE h = reinterpret_cast<HANDLE>(1);
    EXPECT_FALSE(OpenPrinterW(const_cast<LPWSTR>(u"office"), &h, nullptr)) << "names match exactly";
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
}

TEST(Spooler, ThePdfPrintersPapersSourcesAndDuplex)
{
    // Without an output buffer the call returns the number of entries, which sizes the three
    // arrays below.
    const int n = DeviceCapabilitiesW(PDF_PRINTER_NAME, nullptr, DC_PAPERS, nullptr, nullptr);
    ASSERT_EQ(n, 11);
    std::vector<WORD> codes(n);
    std::vector<POINT> sizes(n);
    // Each name has a fixed field of 64 characters, so name i starts at 64 * i whatever the length
    // of the names before it.
    std::vector<WCHAR> names(64 * n);
    // The output parameter is typed as a string for every capability, though paper codes are
    // written as WORD and sizes as POINT.
    EXPECT_EQ(DeviceCapabilitiesW(PDF_PRINTER_NAME, nullptr, DC_PAPERS, reinterpret_cast<LPWSTR>(codes.data()), nullptr), n);
    EXPECT_EQ(DeviceCapabilitiesW(PDF_PRINTER_NAME, nullptr, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(sizes.data()), nullptr), n);
    EXPECT_EQ(DeviceCapabilitiesW(PDF_PRINTER_NAME, nullptr, DC_PAPERNAMES, names.data(), nullptr), n);
    // ISO A2-A6, JIS B4-B6, Letter, Legal, then the custom size.
    const WORD expected[] = {66, 8, 9, 11, 70, 12, 13, 88, 1, 5, 256};
    for (int i = 0; i < n; i++) EXPECT_EQ(codes[i], expected[i]) << i;
    // The three arrays run in parallel: index 2 is code 9, A4, in all of them, and index 8 is code
    // 1, Letter, whose 8.5 inches make 2159 tenths of a millimetre.
    EXPECT_EQ(sizes[2].x, 2100);
    EXPECT_EQ(sizes[2].y, 2970);
    EXPECT_EQ(sizes[8].x, 2159);
    EXPECT_EQ(std::u16string(names.data() + 64 * 2), u"A4");
    EXPECT_EQ(std::u16string(names.data() + 64 * 5), u"B4 (JIS)");

    ASSERT_EQ(DeviceCapabilitiesW(PDF_PRINTER_NAME, nullptr, DC_BINS, nullptr, nullptr), 1);
    WORD bin = 0;
    // Tray names have a shorter field than papers, 24 characters.
    WCHAR binName[24];
    DeviceCapabilitiesW(PDF_PRINTER_NAME, nullptr, DC_BINS, reinterpret_cast<LPWSTR>(&bin), nullptr);
    DeviceCapabilitiesW(PDF_PRINTER_NAME, nullptr, DC_BINNAMES, binName, nullptr);
    EXPECT_EQ(bin, 7);
    EXPECT_EQ(std::u16string(binName), u"Automatic");
    EXPECT_EQ(DeviceCapabilitiesW(PDF_PRINTER_NAME, nullptr, DC_DUPLEX, nullptr, nullptr), 0);
    // An unknown printer gives -1, which keeps it apart from the 0 that means no duplex.
    EXPECT_EQ(DeviceCapabilitiesW(u"Nobody", nullptr, DC_PAPERS, nullptr, nullptr), -1);
}

TEST(Spooler, LongPaperAndBinNamesAreCutToTheirFieldsWithATerminator)
{
    GdiSpoolPrinter wide;
    wide.name = u"Wide";
    wide.papers = {{DMPAPER_A4, std::u16string(80, u'x'), 2100, 2970}};
    wide.bins = {{DMBIN_AUTO, std::u16string(30, u'y')}};
    GdiSetSpoolPrinters({wide});
    // One field of 64 plus eight marker characters; a write past the field would overwrite the
    // first marker.
    std::vector<WCHAR> names(64 + 8, u'#');
    EXPECT_EQ(DeviceCapabilitiesW(u"Wide", nullptr, DC_PAPERNAMES, names.data(), nullptr), 1);
    // Of the 80 characters 63 are kept, as the last place in the field belongs to the terminator.
    EXPECT_EQ(std::u16string(names.data()), std::u16string(63, u'x'));
    EXPECT_EQ(names[64], u'#') << "nothing written past the field";
    std::vector<WCHAR> bins(24 + 4, u'#');
    DeviceCapabilitiesW(u"Wide", nullptr, DC_BINNAMES, bins.data(), nullptr);
    EXPECT_EQ(std::u16string(bins.data()), std::u16string(23, u'y'));
    EXPECT_EQ(bins[24], u'#');
    // This test sets the list itself, without TestPrinters, so it has to undo that by hand. Its
    // checks don't stop the test, so a failed one still gets here.
    GdiResetSpoolPrinters();
}

TEST(Spooler, DocumentPropertiesKeepsOnlyWhatThePrinterTakes)
{
    TestPrinters printers;
    HANDLE h = nullptr;
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Office"), &h, nullptr));
    // With no mode flags the call only reports how large a device mode has to be.
    EXPECT_EQ(DocumentPropertiesW(nullptr, h, nullptr, nullptr, nullptr, 0), (LONG)sizeof(DEVMODEW));

    // Each row: what the caller asks and what the printer's device mode then holds.
    struct Case
    {
        // Only values flagged in the fields are requests; a 0 elsewhere in a row is filler. The
        // want columns hold the complete result, so they also show that settings nobody asked for
        // keep the printer's defaults.
        const char* what;
        DWORD fields;
        short paper, width, length, orientation, copies, source, duplex;
        short wantPaper, wantOrientation, wantCopies, wantSource, wantDuplex;
    } cases[] = {
        {"listed paper and landscape", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A3, 0, 0, DMORIENT_LANDSCAPE, 0, 0, 0,
         DMPAPER_A3, DMORIENT_LANDSCAPE, 1, DMBIN_UPPER, DMDUP_SIMPLEX},
        {"unlisted paper keeps the default", DM_PAPERSIZE, DMPAPER_LETTER, 0, 0, 0, 0, 0, 0, DMPAPER_A4,
         DMORIENT_PORTRAIT, 1, DMBIN_UPPER, DMDUP_SIMPLEX},
        {"no custom size on this printer", DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH, DMPAPER_USER, 1000, 1000, 0,
         0, 0, 0, DMPAPER_A4, DMORIENT_PORTRAIT, 1, DMBIN_UPPER, DMDUP_SIMPLEX},
        {"copies, manual feed, duplex", DM_COPIES | DM_DEFAULTSOURCE | DM_DUPLEX, 0, 0, 0, 0, 32767, DMBIN_MANUAL,
         DMDUP_VERTICAL, DMPAPER_A4, DMORIENT_PORTRAIT, 32767, DMBIN_MANUAL, DMDUP_VERTICAL},
        {"no copies and an unknown tray are refused", DM_COPIES | DM_DEFAULTSOURCE | DM_DUPLEX, 0, 0, 0, 0, 0, 99, 7,
         DMPAPER_A4, DMORIENT_PORTRAIT, 1, DMBIN_UPPER, DMDUP_SIMPLEX},
    };
    for (const Case& c : cases)
    {
        DEVMODEW in{}, out{};
        in.dmSize = sizeof in;
        in.dmFields = c.fields;
        in.dmPaperSize = c.paper;
        in.dmPaperWidth = c.width;
        in.dmPaperLength = c.length;
        in.dmOrientation = c.orientation;
        in.dmCopies = c.copies;
        in.dmDefaultSource = c.source;
        in.dmDuplex = c.duplex;
        // The call returns IDOK in every row: a value the printer can't take is replaced by its
        // default and doesn't fail the request, nor does it spoil the valid values beside it.
        ASSERT_EQ(DocumentPropertiesW(nullptr, h, nullptr, &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK) << c.what;
        EXPECT_EQ(out.dmPaperSize, c.wantPaper) << c.what;
        EXPECT_EQ(out.dmOrientation, c.wantOrientation) << c.what;
        EXPECT_EQ(out.dmCopies, c.wantCopies) << c.what;
        EXPECT_EQ(out.dmDefaultSource, c.wantSource) << c.what;
        EXPECT_EQ(out.dmDuplex, c.wantDuplex) << c.what;
        EXPECT_EQ(std::u16string(out.dmDeviceName), u"Office") << c.what;
    }
    ClosePrinter(h);

    // The built-in printer takes custom sizes up to its largest sheet, by name without a handle.
    DEVMODEW in{}, out{};
    in.dmFields = DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH;
    in.dmPaperSize = DMPAPER_USER;
    // Tenths of a millimetre again: 150 by 500 mm.
    in.dmPaperWidth = 1500;
    in.dmPaperLength = 5000;
    ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(u"PDF"), &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER), IDOK);
    EXPECT_EQ(out.dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(out.dmPaperWidth, 1500);
    EXPECT_EQ(out.dmPaperLength, 5000);
    // The output has to flag width and length as well, as a reader of the device mode goes by the
    // flags.
    EXPECT_EQ(out.dmFields & (DM_PAPERWIDTH | DM_PAPERLENGTH), (DWORD)(DM_PAPERWIDTH | DM_PAPERLENGTH));
    // A2 is 594 mm long, so 5000 fits and 6000 doesn't. The whole custom size is then dropped for
    // A4; the length isn't trimmed to the limit.
    in.dmPaperLength = 6000;
    DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(u"PDF"), &out, &in, DM_IN_BUFFER | DM_OUT_BUFFER);
    EXPECT_EQ(out.dmPaperSize, DMPAPER_A4) << "longer than A2 is beyond the printer";
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(u"Nobody"), &out, &in, DM_OUT_BUFFER), -1);
}

namespace
{
// Raised by Landscape alone, so the test can tell that the dialog was really called.
int g_asked = 0;
// Plays a user who accepts the dialog with one good and one bad edit. Neither edit touches the
// field flags.
int Landscape(HWND, const GdiSpoolPrinter& printer, DEVMODEW& mode)
{
    g_asked++;
    EXPECT_EQ(printer.name, u"PDF");
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    mode.dmCopies = 0; // not a count the printer takes
    return IDOK;
}
// Edits the mode before cancelling, so the test would notice if the dialog worked directly on the
// caller's output.
int Cancel(HWND, const GdiSpoolPrinter&, DEVMODEW& mode)
{
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    return IDCANCEL;
}
} // namespace

TEST(Spooler, ThePropertiesDialogEditsTheDeviceModeOrLeavesItOnCancel)
{
    DEVMODEW in{}, out{};
    in.dmFields = DM_COPIES;
    in.dmCopies = 3;
    const DWORD mode = DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER;
    // With no dialog installed, a prompt ends like a cancelled one and not as an error.
    GdiSetPrinterPropertiesProc(nullptr);
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(u"PDF"), &out, &in, mode), IDCANCEL)
        << "nobody to ask";

    GdiSetPrinterPropertiesProc(Landscape);
    ASSERT_EQ(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(u"PDF"), &out, &in, mode), IDOK);
    EXPECT_EQ(g_asked, 1);
    EXPECT_EQ(out.dmOrientation, DMORIENT_LANDSCAPE);
    // The caller asked for 3 and the dialog left 0. The result is the printer's default of 1, so a
    // bad edit doesn't bring the caller's value back.
    EXPECT_EQ(out.dmCopies, 1) << "held to what the printer takes";

    GdiSetPrinterPropertiesProc(Cancel);
    DEVMODEW untouched{};
    // A value that neither the input, with its 3 copies, nor the printer's default would produce,
    // so any write to the output shows.
    untouched.dmCopies = 42;
    EXPECT_EQ(DocumentPropertiesW(nullptr, nullptr, const_cast<LPWSTR>(u"PDF"), &untouched, &in, mode), IDCANCEL);
    EXPECT_EQ(untouched.dmCopies, 42);
    // The dialog is a process-wide setting and would otherwise stay in place for later tests.
    GdiSetPrinterPropertiesProc(nullptr);
}

TEST(Spooler, AJobWithoutAFileGoesToThePrinterAsPdf)
{
    TestPrinters printers;
    DEVMODEW mode{};
    mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    mode.dmPaperSize = DMPAPER_A3;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    HDC dc = CreateDCW(u"WINSPOOL", u"Office", nullptr, &mode);
    ASSERT_NE(dc, nullptr);
    // HORZSIZE is in millimetres: A3 is 297 by 420, and turned to landscape its width is 420.
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 420);
    // The null output name is what sends the job to the printer's submit callback and not to a
    // file.
    DOCINFOW info{sizeof(DOCINFOW), u"Worksheet", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(dc, &info), 0);
    EXPECT_EQ(StartPage(dc), 1);
    EXPECT_EQ(EndPage(dc), 1);
    EXPECT_EQ(EndDoc(dc), 1);
    DeleteDC(dc);
    // Guards the indexing below, and shows that one document makes exactly one job.
    ASSERT_EQ(printers.jobs.size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(printers.jobs[0].rfind("%PDF-", 0), 0u);
    EXPECT_EQ(printers.titles[0], u"Worksheet");

    // The built-in printer has nowhere to put a job without a file.
    dc = CreateDCW(u"WINSPOOL", PDF_PRINTER_NAME, nullptr, nullptr);
    // The same document that Office took is refused here, so the missing file name is what
    // matters.
    EXPECT_EQ(StartDocW(dc, &info), SP_ERROR);
    DeleteDC(dc);
    EXPECT_EQ(CreateDCW(u"WINSPOOL", u"Nobody", nullptr, nullptr), nullptr);
}
