// Pictures exported to PDF: a plain picture and a cropped, brightened one (twice) on one page.
// The file must pass qpdf's check, hold one image per source (the plain picture as its stored
// JPEG bytes, the recoloured picture once however often it is drawn), and show under poppler
// what the same drawing through GDI+ shows.
#include <gtest/gtest.h>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>
#include "base/zminimap.h"
#include "document/core/esdtimg.h"
#include "document/core/espagerender.h"
#include "document/segments/essegimage.h"
#include "document/style/esimagesheet.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egimgsrc.h"
#include "testsupport/testsupport.h"

namespace
{
// Document units are 1/10160 inch; the page is 2 x 1 inches, 192 x 96 pixels at 96 dpi.
const float kToPixels = 96.0f / 10160.0f;
const int kPageW = 20320, kPageH = 10160;
const int kPixW = 192, kPixH = 96;

// A shown pixel as 0xFFRRGGBB.
DWORD Pixel(const pdf_test::Picture& shown, int x, int y)
{
    const unsigned char* p = shown.At(x, y);
    return 0xFF000000u | (DWORD)p[0] << 16 | (DWORD)p[1] << 8 | p[2];
}

// Image objects (not placements, not masks) that `pdfimages -list` names: its rows are one per
// placement, the eleventh column the object number.
std::set<int> ImageObjects(const std::string& list)
{
    std::set<int> objects;
    std::istringstream lines(list);
    std::string line;
    while (std::getline(lines, line))
    {
        std::istringstream row(line);
        std::vector<std::string> cells;
        for (std::string cell; row >> cell;)
            cells.push_back(cell);
        if (cells.size() > 10 && cells[2] == "image") objects.insert(std::atoi(cells[10].c_str()));
    }
    return objects;
}

// 40 x 20: left half red, right half blue.
esImageObj* RedBlue()
{
    auto* bitmap = new Gdiplus::Bitmap(40, 20, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 40; x++)
            bitmap->SetPixel(x, y, x < 20 ? Gdiplus::Color(255, 255, 0, 0) : Gdiplus::Color(255, 0, 0, 255));
    return new esImageObj(esDtImg::FromImage(bitmap));
}

// The three pictures: plain on the left; on the right the picture cropped by its left half and
// brightened, above and below.
struct Pictures
{
    std::unique_ptr<esImageObj> image{RedBlue()};
    const RECT plainFrame{1016, 1016, 9144, 5080};
    const RECT croppedFrame{14224, 1016, 18288, 5080};
    const RECT lowerFrame{14224, 5588, 18288, 9652};
    const RECT crop{50000, 0, 0, 0};
    esSegImage plain{image.get(), &plainFrame, nullptr};
    esSegImage cropped{image.get(), &croppedFrame, &crop};
    esSegImage lower{image.get(), &lowerFrame, &crop};
    Pictures()
    {
        for (esSegImage* p : {&cropped, &lower})
        {
            p->GetImageAttrib()->flags = 0x00C08000; // brighter
            p->UpdateImage();
        }
    }
    void Draw(esRender& render)
    {
        for (esSegImage* p : {&plain, &cropped, &lower})
            p->Draw(&render, nullptr, nullptr);
    }
};

// A PDF document with one page of the pictures' size and graphics that draw on it.
struct PdfPage
{
    eg_pdf::pdfDocument pdf;
    testsupport::DibSurface surface{8, 8};
    eg_graphics::egPdfGraphics graphics{surface.dc()};
    eg_pdf::pdfPage* page = pdf.AddPage();
    PdfPage()
    {
        if (page) page->SetPageSize(kPageW / 400.0, kPageH / 400.0);
    }
};
} // namespace

TEST(SegmentImagePdf, ExportedPicturesAreEmbeddedOncePerSourceAndShowAsDrawn)
{
    if (!pdf_test::HaveTool("qpdf") || !pdf_test::HaveTool("pdfimages") || !pdf_test::HaveTool("pdftoppm"))
        GTEST_SKIP() << "qpdf or poppler-utils missing";
    Pictures pictures;
    testsupport::TempDir dir("segimagepdf");
    const std::string path = dir.Native("pictures.pdf");
    {
        PdfPage out;
        ASSERT_NE(out.page, nullptr);
        out.page->SetPageMeargins(0, 0, 0, 0);
        ASSERT_EQ(1, out.graphics.StartPdfPage(out.page));
        {
            esPageRender render(&out.graphics, nullptr, 1.0f, 1.0f);
            ASSERT_TRUE(render.IsPdfDevice());
            out.graphics.BeginDraw();
            pictures.Draw(render);
            out.graphics.EndDraw();
        }
        ASSERT_EQ(1, out.graphics.EndPdfPage());
        EXPECT_EQ(out.pdf.GetImageSourceCache().GetCount(), 0) << "registrations last one drawing";
        ASSERT_EQ(1, out.pdf.Save((const WCHAR*)testsupport::U16(path).c_str()));
    }
    {
        std::ifstream in(path, std::ios::binary);
        std::ofstream(testsupport::OutputDir() + "/segimage_pictures.pdf", std::ios::binary) << in.rdbuf();
    }

    int code = 0;
    std::string out = pdf_test::RunTool("qpdf --check '" + path + "'", code);
    EXPECT_EQ(code, 0) << out;
    EXPECT_NE(out.find("No syntax or stream encoding errors"), std::string::npos) << out;

    out = pdf_test::RunTool("pdfimages -list '" + path + "'", code);
    ASSERT_EQ(code, 0) << out;
    EXPECT_EQ(ImageObjects(out).size(), 2u) << "the plain picture and the recoloured one, once\n" << out;
    EXPECT_NE(out.find("\n   1     2 image"), std::string::npos) << "three placements\n" << out;

    // The plain picture is embedded as its stored JPEG bytes, not decoded and encoded again.
    std::string stored;
    eg_gi::egImgSrc(pictures.image->GetDtImg())
        .GetImageData(Gdiplus::ImageFormatJPEG,
                      [&](void* data, int length) { stored.assign((const char*)data, (size_t)length); });
    ASSERT_FALSE(stored.empty()) << "the picture keeps its JPEG bytes";
    EXPECT_NE(dir.Read("pictures.pdf").find(stored), std::string::npos);

    out = pdf_test::RunTool("pdftoppm -r 96 -singlefile '" + path + "' '" + dir.Native("shown") + "'", code);
    ASSERT_EQ(code, 0) << out;
    pdf_test::Picture shown;
    ASSERT_TRUE(shown.Load(dir.Native("shown.ppm")));
    ASSERT_EQ(shown.width, kPixW);
    ASSERT_EQ(shown.height, kPixH);

    // The same drawing through GDI+ at the same resolution.
    Gdiplus::Bitmap drawn(kPixW, kPixH, Gdiplus::PixelFormat32bppARGB);
    {
        Gdiplus::Graphics clear(&drawn);
        clear.Clear(Gdiplus::Color(0xFFFFFFFF));
    }
    {
        eg_graphics::egGraphics g(&drawn, 1.0f, 1.0f);
        esPageRender render(&g, nullptr, kToPixels, kToPixels);
        pictures.Draw(render);
    }

    auto px = [](int units) { return (int)(units * kToPixels); };
    struct Probe
    {
        const char* what;
        int x, y;
        bool white;
    } probes[] = {
        {"plain, red half", px(3000), px(3000), false},
        {"plain, blue half", px(7500), px(3000), false},
        {"cropped picture", px(16256), px(3000), false},
        {"lower picture", px(16256), px(7620), false},
        {"the cropped-off half is clipped", px(12200), px(3000), true},
        {"outside every frame", px(11000), px(7620), true},
    };
    for (const Probe& probe : probes)
    {
        Gdiplus::Color reference;
        drawn.GetPixel(probe.x, probe.y, &reference);
        const DWORD pdfPixel = Pixel(shown, probe.x, probe.y);
        EXPECT_TRUE(testsupport::NearColor(pdfPixel, reference.GetValue() | 0xFF000000u, 40))
            << probe.what << ": pdf " << std::hex << pdfPixel << ", drawn " << reference.GetValue();
        if (probe.white)
            EXPECT_TRUE(testsupport::NearColor(pdfPixel, 0xFFFFFFFF, 8))
                << probe.what << std::hex << pdfPixel;
        else
            EXPECT_FALSE(testsupport::NearColor(pdfPixel, 0xFFFFFFFF, 40))
                << probe.what << std::hex << pdfPixel;
    }
    // Brightened blue gains red and green; the plain blue does not.
    const DWORD bright = Pixel(shown, px(16256), px(3000)), blue = Pixel(shown, px(7500), px(3000));
    EXPECT_GT(testsupport::Channel(bright, 8), testsupport::Channel(blue, 8) + 30)
        << std::hex << bright << " " << blue;
    EXPECT_GT(testsupport::Channel(bright, 0), 200) << std::hex << bright;
}

// A picture registered by someone else keeps its source after a segment drew it.
TEST(SegmentImagePdf, AnEarlierRegistrationComesBack)
{
    Pictures pictures;
    PdfPage out;
    ASSERT_NE(out.page, nullptr);
    ASSERT_EQ(1, out.graphics.StartPdfPage(out.page));
    Gdiplus::Image* own = pictures.image->GetDtImg()->GetImage();
    ASSERT_NE(own, nullptr);
    eg_gi::egImgSrc earlier(nullptr);
    out.pdf.GetImageSourceCache().SetAt(own, earlier);
    {
        esPageRender render(&out.graphics, nullptr, 1.0f, 1.0f);
        pictures.plain.Draw(&render, nullptr, nullptr);
    }
    ASSERT_EQ(1, out.graphics.EndPdfPage());
    const eg_gi::egImgSrc* kept = out.pdf.GetImageSourceCache().Lookup(own);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(*kept == earlier);
    EXPECT_EQ(out.pdf.GetImageSourceCache().GetCount(), 1);
}
