// The built-in PDF printer: the sheet follows the device mode handed to CreateDCW.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"
#include "wingdi_print.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The first page's media box of a PDF, in points.
bool MediaBox(const std::string& pdf, double& width, double& height)
{
    // The search runs over the raw bytes, so the first box in file order is the one returned.
    const size_t at = pdf.find("/MediaBox [");
    if (at == std::string::npos) return false;
    double x = 0, y = 0;
    // x and y take up the first two numbers, so width and height come straight from the upper
    // corner, which equals the sheet's size when the box starts at 0 0. Fewer than four numbers
    // count as no box.
    return std::sscanf(pdf.c_str() + at, "/MediaBox [ %lf %lf %lf %lf", &x, &y, &width, &height) == 4;
}
} // namespace

TEST(PdfPrinter, TheSheetFollowsTheDeviceModesPaperAndOrientation)
{
    struct Case
    {
        const char* name;
        DWORD fields;
        short paper, orientation;
        double width, height; // points
        // Points divided by 72 and multiplied by 150, to the nearest pixel: 595.3 gives 1240,
        // 841.9 gives 1754 and 612 gives 1275.
        int pixelsWide;       // at 150 dpi
    } cases[] = {
        {"default", 0, 0, 0, 595.3, 841.9, 1240},
        {"A4", DM_PAPERSIZE, DMPAPER_A4, 0, 595.3, 841.9, 1240},
        {"A4 landscape", DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A4, DMORIENT_LANDSCAPE, 841.9, 595.3, 1754},
        {"Letter", DM_PAPERSIZE, DMPAPER_LETTER, DMORIENT_PORTRAIT, 612, 792, 1275},
        {"unknown paper keeps A4", DM_PAPERSIZE, 999, 0, 595.3, 841.9, 1240},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases)
    {
        DEVMODEW mode{};
        mode.dmSize = sizeof(mode);
        mode.dmFields = c.fields;
        mode.dmPaperSize = c.paper;
        mode.dmOrientation = c.orientation;
        // The row without fields passes no device mode at all, so it checks the printer's own
        // default sheet and not an empty mode.
        HDC dc = CreateDCW(nullptr, PDF_PRINTER_NAME, nullptr, c.fields ? &mode : nullptr);
        ASSERT_NE(dc, nullptr) << c.name;
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.pixelsWide) << c.name;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 150) << c.name;
        // All rows write to the same name, so each job has to replace the sheet of the row before
        // it.
        const std::u16string out = dir.Path("sheet.pdf");
        DOCINFOW info{sizeof(DOCINFOW), u"sheet", out.c_str(), nullptr, 0};
        ASSERT_GT(StartDocW(dc, &info), 0) << c.name;
        EXPECT_EQ(StartPage(dc), 1);
        EXPECT_EQ(EndPage(dc), 1);
        EXPECT_EQ(EndDoc(dc), 1);
        DeleteDC(dc);
        double w = 0, h = 0;
        // The file is read after EndDoc, when the job is complete.
        ASSERT_TRUE(MediaBox(dir.Read("sheet.pdf"), w, h)) << c.name;
        EXPECT_NEAR(w, c.width, 0.5) << c.name;
        EXPECT_NEAR(h, c.height, 0.5) << c.name;
    }
}

namespace
{
bool HaveTool(const std::string& name)
{
    // Both output streams are discarded; only the shell's exit status tells whether the tool was
    // found.
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string PdfText(const std::string& pdf)
{
    std::string out;
    // The dash makes pdftotext write to standard output, which the pipe reads. A failed start or a
    // failed conversion both end as missing text, so the caller's search for its words fails.
    FILE* p = popen(("pdftotext -enc UTF-8 '" + pdf + "' - 2>/dev/null").c_str(), "r");
    if (!p) return out;
    char buffer[512];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
}
} // namespace

TEST(PdfPrinter, GdiTextIsTextInThePdfWithItsBackgroundUnderItAsAShape)
{
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
    struct Case
    {
        int bkMode;
        COLORREF paper; // behind the text's first letter, in its cell's leading
    } cases[] = {{TRANSPARENT, RGB(255, 255, 255)}, {OPAQUE, RGB(255, 255, 0)}};
    testsupport::TempDir dir;
    for (const Case& c : cases)
    {
        HDC dc = CreateDCW(u"WINSPOOL", PDF_PRINTER_NAME, nullptr, nullptr);
        ASSERT_NE(dc, nullptr);
        const std::u16string out = dir.Path("text.pdf");
        DOCINFOW info{sizeof(DOCINFOW), u"text", out.c_str(), nullptr, 0};
        ASSERT_GT(StartDocW(dc, &info), 0);
        ASSERT_EQ(StartPage(dc), 1);
        LOGFONTW lf{};
        lf.lfHeight = -40;
        const std::u16string face = u"DejaVu Sans";
        // The zeroed structure supplies the terminator after the eleven copied characters.
        std::copy(face.begin(), face.end(), lf.lfFaceName);
        HFONT font = CreateFontIndirectW(&lf);
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, c.bkMode);
        // Yellow is set in both rows, so the transparent row shows that the mode decides whether
        // the background is painted, not the colour.
        SetBkColor(dc, RGB(255, 255, 0));
        const std::u16string words = u"Worksheet answers";
        ASSERT_TRUE(ExtTextOutW(dc, 100, 100, 0, nullptr, words.c_str(), (UINT)words.size(), nullptr));
        // The page's picture shows the text too, for whoever reads its pixels.
        int dark = 0;
        // Only red below 100 counts as dark. Yellow has a red value of 255, so the opaque row's
        // background can't pass for text.
        for (int x = 100; x < 400; x++)
            for (int y = 100; y < 150; y++)
                if (GetRValue(GetPixel(dc, x, y)) < 100) dark++;
        EXPECT_GT(dark, 50);
        EXPECT_EQ(GetPixel(dc, 101, 101), c.paper) << c.bkMode;
        // The font has to leave the device context before it is deleted, as GDI doesn't delete a
        // selected object.
        SelectObject(dc, old);
        DeleteObject(font);
        ASSERT_EQ(EndPage(dc), 1);
        // The next page's picture starts as white paper.
        ASSERT_EQ(StartPage(dc), 1);
        // Nothing is drawn on this second page. The two points lie where the first page had its
        // background and its line of text, so leftovers would show here.
        EXPECT_EQ(GetPixel(dc, 101, 101), RGB(255, 255, 255)) << c.bkMode;
        EXPECT_EQ(GetPixel(dc, 150, 120), RGB(255, 255, 255)) << c.bkMode;
        ASSERT_EQ(EndPage(dc), 1);
        ASSERT_EQ(EndDoc(dc), 1);
        DeleteDC(dc);
        // The words must come back as one unbroken run, which glyph shapes alone would not give.
        EXPECT_NE(PdfText(dir.Native("text.pdf")).find("Worksheet answers"), std::string::npos) << c.bkMode;
        // Neither the text nor its background went in as a picture.
        EXPECT_EQ(dir.Read("text.pdf").find("/Subtype /Image"), std::string::npos) << c.bkMode;
    }
}

namespace
{
// Every media box of a PDF in page order, in whole points.
std::vector<std::pair<int, int>> MediaBoxes(const std::string& pdf)
{
    std::vector<std::pair<int, int>> boxes;
    // Going on from one byte past each match finds the next box; one that doesn't parse is left
    // out of the list.
    for (size_t at = pdf.find("/MediaBox ["); at != std::string::npos; at = pdf.find("/MediaBox [", at + 1))
    {
        double x = 0, y = 0, w = 0, h = 0;
        // Adding a half before the cast rounds to the nearest point: A4's 595.28 by 841.89 becomes
        // 595 by 842.
        if (std::sscanf(pdf.c_str() + at, "/MediaBox [ %lf %lf %lf %lf", &x, &y, &w, &h) == 4)
            boxes.push_back({(int)(w + 0.5), (int)(h + 0.5)});
    }
    return boxes;
}
} // namespace

TEST(PdfPrinter, ResetBetweenPagesTurnsTheFollowingSheetsOnlyAndIsRefusedInsideAPage)
{
    testsupport::TempDir dir;
    HDC dc = CreateDCW(nullptr, PDF_PRINTER_NAME, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    const std::u16string out = dir.Path("turned.pdf");
    DOCINFOW info{sizeof(DOCINFOW), u"turned", out.c_str(), nullptr, 0};
    ASSERT_GT(StartDocW(dc, &info), 0);
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    // Only the orientation is flagged, so the paper stays the default A4 throughout.
    mode.dmFields = DM_ORIENTATION;
    // Going back to portrait after landscape shows that each reset sets the orientation outright
    // and doesn't turn the sheet relative to the last one.
    const short orientations[] = {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE, DMORIENT_PORTRAIT};
    for (short orientation : orientations)
    {
        mode.dmOrientation = orientation;
        ASSERT_EQ(ResetDCW(dc, &mode), dc);
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), orientation == DMORIENT_LANDSCAPE ? 1754 : 1240);
        ASSERT_EQ(StartPage(dc), 1);
        // Inside a page the sheet stays.
        mode.dmOrientation = DMORIENT_LANDSCAPE + DMORIENT_PORTRAIT - orientation;
        // The sum minus the current value gives the other orientation, so this asks for a real
        // change. The refusal must leave the page usable, since drawing and EndPage follow.
        EXPECT_EQ(ResetDCW(dc, &mode), nullptr);
        const RECT r{10, 10, 200, 200};
        FillRect(dc, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
        ASSERT_EQ(EndPage(dc), 1);
    }
    // Without a device mode the reset is refused even between pages, and the document can still be
    // ended.
    EXPECT_EQ(ResetDCW(dc, nullptr), nullptr);
    ASSERT_EQ(EndDoc(dc), 1);
    DeleteDC(dc);
    // A memory device context has no sheet to reset, so the same valid mode is refused here.
    HDC screen = CreateCompatibleDC(nullptr);
    EXPECT_EQ(ResetDCW(screen, &mode), nullptr);
    DeleteDC(screen);
    // One box for each page, in page order. A reset that leaked into the open page or back to an
    // earlier one would change this list.
    const std::vector<std::pair<int, int>> expected{{595, 842}, {842, 595}, {595, 842}};
    EXPECT_EQ(MediaBoxes(dir.Read("turned.pdf")), expected);
}
