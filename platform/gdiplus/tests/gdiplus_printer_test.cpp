// Graphics on a printer's page: shapes stay vectors and text stays text in the job's PDF, and the
// printer's copies repeat the recorded pages. Read back with poppler's tools.
#include "platform/gdiplus/tests/gp_test_util.h"
#include "testsupport/testsupport.h"

#include <gdi_surface.h>
#include <wingdi_print.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace gptest;

namespace
{
// The shell's own lookup answers this, and its exit status of 0 means the tool was found.
bool HaveTool(const std::string& name)
{
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Gives what the command wrote to standard output. The error text and exit status are dropped, and
// a pipe that fails to open gives an empty string too, so a failed tool shows up as missing text
// in the caller's checks.
std::string RunTool(const std::string& command)
{
    std::string out;
    FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buffer[512];
    size_t n;
    // Each piece is added with its length, since the buffer has no closing zero.
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        out.append(buffer, n);
    pclose(p);
    return out;
}

// The words of one sheet, on one line.
std::string SheetText(const std::string& pdf, int sheet)
{
    // The same number as first and last page limits the output to one sheet, and the final dash
    // sends it to standard output.
    std::string text = RunTool("pdftotext -enc UTF-8 -f " + std::to_string(sheet) + " -l " + std::to_string(sheet) +
                               " '" + pdf + "' -");
    // pdftotext ends a page with a form feed, which is dropped, and line ends become spaces, which
    // are trimmed at the end: "One\n\f" gives "One". A page with no text gives an empty string.
    std::string words;
    for (char c : text)
        if (c != '\f') words += (c == '\n' ? ' ' : c);
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

// Prints one sheet a name, in DejaVu Sans, through DrawString or DrawDriverString.
void PrintSheets(HDC printer, const std::u16string& file, const std::vector<std::u16string>& sheets, bool driver)
{
    // Naming an output file sends the job there, and the tests read that file back.
    DOCINFOW info{sizeof(DOCINFOW), u"sheets", file.c_str(), nullptr, 0};
    // A failed ASSERT leaves this function but not the test that called it.
    ASSERT_GT(StartDocW(printer, &info), 0);
    FontFamily family(u"DejaVu Sans");
    Font font(&family, 24, FontStyleRegular, UnitPoint);
    SolidBrush black{Color(255, 0, 0, 0)};
    for (const std::u16string& name : sheets)
    {
        ASSERT_EQ(StartPage(printer), 1);
        {
            // The Graphics lives inside the block, so it is gone before EndPage closes the sheet.
            Graphics g(printer);
            ASSERT_EQ(Ok, g.GetLastStatus());
            if (driver)
            {
                // The glyphs at their own advances from the first position, as the document's runs.
                const PointF at(100.0f, 300.0f);
                // With the lookup option the values are characters, not glyph numbers, and with
                // the realized advance one position serves the whole run. That position is on the
                // baseline, while DrawString takes the corner of the text's layout.
                EXPECT_EQ(Ok, g.DrawDriverString(reinterpret_cast<const UINT16*>(name.c_str()), (INT)name.size(), &font,
                                                 &black, &at,
                                                 DriverStringOptionsCmapLookup | DriverStringOptionsRealizedAdvance,
                                                 nullptr));
            }
            else
                EXPECT_EQ(Ok, g.DrawString(name.c_str(), -1, &font, PointF(100, 300), &black));
            // Puts a shape on the sheet beside the text, so the later search for images covers
            // both kinds of drawing.
            SolidBrush blue{Color(255, 0, 0, 200)};
            EXPECT_EQ(Ok, g.FillRectangle(&blue, 100, 500, 400, 40));
        }
        ASSERT_EQ(EndPage(printer), 1);
    }
    // Ends the job, which has to happen before the file is read.
    ASSERT_EQ(EndDoc(printer), 1);
}

// Without this font the expected name could not appear in the file, so the tests that need it are
// skipped.
bool HaveFont()
{
    FontFamily family(u"DejaVu Sans");
    return family.IsAvailable();
}
} // namespace

TEST(GdiplusPrinter, TextStaysTextAndShapesStayVectorsInThePdf)
{
    if (!HaveTool("pdftotext") || !HaveTool("pdffonts")) GTEST_SKIP() << "poppler-utils missing";
    if (!HaveFont()) GTEST_SKIP() << "DejaVu Sans not installed";
    testsupport::TempDir dir;
    // Both ways of drawing text must give the same words and font. The rounds share one file name,
    // so each job is checked before the next one starts.
    for (bool driver : {false, true})
    {
        SCOPED_TRACE(driver ? "DrawDriverString" : "DrawString");
        HDC printer = CreateDCW(u"WINSPOOL", PDF_PRINTER_NAME, nullptr, nullptr);
        ASSERT_NE(printer, nullptr);
        // Path gives the UTF-16 name that GDI takes, Native the one used in shell commands.
        PrintSheets(printer, dir.Path("text.pdf"), {u"Fractions", u"Decimals"}, driver);
        DeleteDC(printer);
        const std::string pdf = dir.Native("text.pdf");
        EXPECT_EQ(SheetText(pdf, 1), "Fractions");
        EXPECT_EQ(SheetText(pdf, 2), "Decimals");
        const std::string bytes = dir.Read("text.pdf");
        // A PDF marks its pictures with this entry, so finding none shows that neither the text
        // nor the rectangle was turned into pixels.
        EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos) << "no page pictures";
        const std::string fonts = RunTool("pdffonts '" + pdf + "'");
        // Text drawn as bare outlines would leave no font to list.
        EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
    }
}

TEST(GdiplusPrinter, CopiesRepeatTheDocumentWhenCollatedAndEachSheetOtherwise)
{
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    if (!HaveFont()) GTEST_SKIP() << "DejaVu Sans not installed";
    testsupport::TempDir dir;
    // Two copies of two sheets. Collated, the whole document comes twice; otherwise a sheet's
    // copies come one after the other.
    struct Case
    {
        short collate;
        std::vector<std::string> order;
    } cases[] = {
        {1, {"One", "Two", "One", "Two"}},
        {0, {"One", "One", "Two", "Two"}},
    };
    for (const Case& c : cases)
    {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        // dmFields tells the driver which members are set; the copy count and the collation count
        // through these two bits.
        mode.dmFields = DM_COPIES | DM_COLLATE;
        mode.dmCopies = 2;
        mode.dmCollate = c.collate;
        HDC printer = CreateDCW(u"WINSPOOL", PDF_PRINTER_NAME, nullptr, &mode);
        ASSERT_NE(printer, nullptr);
        PrintSheets(printer, dir.Path("copies.pdf"), {u"One", u"Two"}, false);
        DeleteDC(printer);
        // Sheets are numbered from 1, hence i + 1.
        for (size_t i = 0; i < c.order.size(); i++)
            EXPECT_EQ(SheetText(dir.Native("copies.pdf"), (int)i + 1), c.order[i]) << "collate " << c.collate << " sheet " << i + 1;
        // There are 2 * 2 = 4 sheets, so asking for a fifth must give no text.
        EXPECT_EQ(SheetText(dir.Native("copies.pdf"), 5), "") << "four sheets";
    }
}

TEST(GdiplusPrinter, ThePageStillShowsWhatWasDrawnToAPixelReader)
{
    HDC printer = CreateDCW(u"WINSPOOL", PDF_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(printer, nullptr);
    testsupport::TempDir dir;
    const std::u16string file = dir.Path("read.pdf");
    DOCINFOW info{sizeof(DOCINFOW), u"read", file.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(printer, &info), 0);
    ASSERT_EQ(StartPage(printer), 1);
    {
        Graphics g(printer);
        SolidBrush red{Color(kRed)};
        g.FillRectangle(&red, 10, 10, 20, 20);
    }
    // Read while the page is still open. (15, 15) lies in the red square from 10 to 30, and (40,
    // 15) is bare paper, which reads white.
    EXPECT_EQ(GetPixel(printer, 15, 15), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(printer, 40, 15), RGB(255, 255, 255));
    // GDI's own drawing between two vector drawings keeps its place in the page's order.
    RECT r{20, 20, 60, 60};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(printer, &r, green);
    DeleteObject(green);
    {
        Graphics g(printer);
        SolidBrush blue{Color(255, 0, 0, 255)};
        g.FillRectangle(&blue, 50, 50, 20, 20);
    }
    // (25, 25) is in both red and green, and the later green wins; (55, 55) is in green and blue,
    // and blue wins.
    EXPECT_EQ(GetPixel(printer, 25, 25), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(printer, 55, 55), RGB(0, 0, 255));
    ASSERT_EQ(EndPage(printer), 1);
    ASSERT_EQ(EndDoc(printer), 1);
    DeleteDC(printer);
    // GDI's rectangle went in as a picture of just the area it changed.
    const std::string bytes = dir.Read("read.pdf");
    // The rectangle runs from 20 to 60, so its picture is 40 by 40 pixels.
    EXPECT_NE(bytes.find("/Width 40"), std::string::npos);
    EXPECT_NE(bytes.find("/Height 40"), std::string::npos);
    // The checks above need no tool, so a missing pdftoppm leaves out just the rendered
    // comparison.
    if (HaveTool("pdftoppm"))
    {
        // Rendered back at the printer's 150 dpi: the page as drawn, green between red and blue.
        RunTool("pdftoppm -r 150 -png '" + dir.Native("read.pdf") + "' '" + dir.Native("page") + "'");
        // pdftoppm adds the page number and the extension to the name it was given.
        Bitmap page(dir.Path("page-1.png").c_str());
        ASSERT_EQ(Ok, page.GetLastStatus());
        // At the printer's own resolution a rendered pixel matches a device pixel, so the points
        // read from the page above apply unchanged. The last spot is bare paper.
        const struct
        {
            int x, y;
            ARGB color;
        } spots[] = {{15, 15, 0xffff0000}, {25, 25, 0xff00ff00}, {55, 55, 0xff0000ff}, {80, 15, 0xffffffff}};
        for (const auto& spot : spots)
        {
            Color c;
            page.GetPixel(spot.x, spot.y, &c);
            EXPECT_EQ(c.GetValue(), spot.color) << spot.x << "," << spot.y;
        }
    }
}
