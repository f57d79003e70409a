// The built-in PDF printer: the sheet follows the device mode handed to CreateDCW.
#include <gtest/gtest.h>

#include "platform/gdi/tests/gdi_test_util.h"
#include "wingdi_print.h"
#include "testsupport/testsupport.h"

#include <cstdio>
#include <string>

namespace
{
// The first page's media box of a PDF, in points.
bool MediaBox(const std::string& pdf, double& width, double& height)
{
    const size_t at = pdf.find("/MediaBox [");
    if (at == std::string::npos) return false;
    double x = 0, y = 0;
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
        HDC dc = CreateDCW(nullptr, PDF_PRINTER_NAME, nullptr, c.fields ? &mode : nullptr);
        ASSERT_NE(dc, nullptr) << c.name;
        EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.pixelsWide) << c.name;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 150) << c.name;
        const std::u16string out = dir.Path("sheet.pdf");
        DOCINFOW info{sizeof(DOCINFOW), u"sheet", out.c_str(), nullptr, 0};
        ASSERT_GT(StartDocW(dc, &info), 0) << c.name;
        EXPECT_EQ(StartPage(dc), 1);
        EXPECT_EQ(EndPage(dc), 1);
        EXPECT_EQ(EndDoc(dc), 1);
        DeleteDC(dc);
        double w = 0, h = 0;
        ASSERT_TRUE(MediaBox(dir.Read("sheet.pdf"), w, h)) << c.name;
        EXPECT_NEAR(w, c.width, 0.5) << c.name;
        EXPECT_NEAR(h, c.height, 0.5) << c.name;
    }
}
