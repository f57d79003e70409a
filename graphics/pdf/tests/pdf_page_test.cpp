// Pages: their boxes in points, margins added at save time, the transparency group, the page tree's
// insertions, and a two-page file that readers accept and draw where its operators say.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "base/zgeometry.h"
#include "base/zmemory.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/render/pdfcontent.h"
#include "graphics/pdf/render/xunit.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "graphics/pdf/render/xgraphics.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"
#include "testsupport/testsupport.h"

#include <cstring>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

using namespace eg_pdf;
using pdf_test::HaveTool;
using pdf_test::Object;
using pdf_test::Picture;
using pdf_test::RunTool;
using testsupport::TempDir;

namespace
{
// Adds write access to the read-only flag, which AddPage consults before it creates a page.
class TestDocument : public pdf_test::ImageDocument
{
public:
    void SetReadOnly(int readOnly) { m_bReadOnly = readOnly; }
};

// Runs a complete save on each call and returns only the page's own object. The text therefore
// includes what saving adds to a page, such as the transparency group.
std::string PageText(TestDocument& doc, pdfPage* page)
{
    std::string file = doc.SaveToText();
    return Object(file, page->GetObjectID()->GetNumber());
}

// Compares the corners as doubles with a tolerance of a few units in the last place, so expected
// values can be given as formulas; the label tells which box failed.
void ExpectBox(const pdfRect& box, double x1, double y1, double x2, double y2, const char* what)
{
    EXPECT_DOUBLE_EQ(x1, box.m_x1) << what;
    EXPECT_DOUBLE_EQ(y1, box.m_y1) << what;
    EXPECT_DOUBLE_EQ(x2, box.m_x2) << what;
    EXPECT_DOUBLE_EQ(y2, box.m_y2) << what;
}

} // namespace

TEST(PdfPages, NewPagesAreA4UntilSized)
{
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    ASSERT_NE(nullptr, page);
    // An unsized page has whole-point A4 dimensions, slightly different from the exact 210 x 297
    // mm set further down.
    ExpectBox(page->GetMediaBox(), 0, 0, 595, 842, "new page");
    std::string text = PageText(doc, page);
    EXPECT_NE(std::string::npos, text.find("/MediaBox[0 0 595 842]")) << text;
    // The line break is part of the search, since "/Type/Page" alone would also match
    // "/Type/Pages".
    EXPECT_NE(std::string::npos, text.find("/Type/Page\n")) << text;
    // The page tree is object 3 of a new document; the page tree test relies on the same number.
    EXPECT_NE(std::string::npos, text.find("/Parent 3 0 R")) << text;

    // Sizes go in as millimetres and are held as points: 210 / 25.4 * 72 = 595.2756 and 297 / 25.4
    // * 72 = 841.8898. The file shows them with at most three decimals, as 595.276 and 841.89.
    page->SetPageSize(210, 297);
    EXPECT_DOUBLE_EQ(210 / 25.4 * 72, page->GetWidth().Point());
    EXPECT_DOUBLE_EQ(297 / 25.4 * 72, page->GetHeight().Point());
    EXPECT_EQ(XGraphicsUnit::Point, page->GetWidth().GetType());
    text = PageText(doc, page);
    EXPECT_NE(std::string::npos, text.find("/MediaBox[0 0 595.276 841.89]")) << text;

    zRect rect;
    // The overload taking a zRect drops the fraction, so a height of 841.89 gives 841 and not 842.
    page->GetMediaBox(rect);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(595, rect.right);
    EXPECT_EQ(841, rect.bottom);

    // A page outside any document holds the A4 box and no parent.
    pdfPage loose;
    ExpectBox(loose.GetMediaBox(), 0, 0, 595, 842, "loose page");
    // The default constructor fills in /Type at once, whereas a page constructed with a document
    // gets it only on insertion.
    EXPECT_TRUE(loose.HasKey(pdfPageKeys::Type));
    EXPECT_FALSE(loose.HasKey(pdfPageKeys::Parent));
}

TEST(PdfPages, BoxesWidthAndHeight)
{
    pdfPage page;
    // A box that was never set reads as four zeros, the same as a stored zero rectangle.
    ExpectBox(page.GetCropBox(), 0, 0, 0, 0, "absent crop box");
    ExpectBox(page.GetArtBox(), 0, 0, 0, 0, "absent art box");
    // All sixteen numbers differ, so a setter that wrote to another box's key would show up.
    page.SetCropBox(pdfRect(1, 2, 3, 4));
    page.SetBleedBox(pdfRect(5, 6, 7, 8));
    page.SetTrimBox(pdfRect(9, 10, 11, 12));
    page.SetArtBox(pdfRect(13, 14, 15, 16));
    ExpectBox(page.GetCropBox(), 1, 2, 3, 4, "crop");
    ExpectBox(page.GetBleedBox(), 5, 6, 7, 8, "bleed");
    ExpectBox(page.GetTrimBox(), 9, 10, 11, 12, "trim");
    ExpectBox(page.GetArtBox(), 13, 14, 15, 16, "art");

    page.SetMediaBox(pdfRect(10, 20, 110, 220));
    // Width and height are differences between corners, 110 - 10 and 220 - 20, not the far corner
    // itself.
    EXPECT_EQ(100, page.GetWidth().GetValue());
    EXPECT_EQ(200, page.GetHeight().GetValue());
    // Setting a length rebuilds the box from the origin, so the earlier offset of (10, 20) is
    // lost: one inch gives 72 points and 10 mm gives 28.346.
    page.SetWidth(XUnit(1, XGraphicsUnit::Inch));
    page.SetHeight(XUnit(10, XGraphicsUnit::Millimeter));
    ExpectBox(page.GetMediaBox(), 0, 0, 72, 28.346456692913385, "from lengths");

    zRect rect;
    // Negative values tell truncation from rounding down: -1.7 gives -1 where a floor would give
    // -2. The corners are copied as they are, even though y2 lies below y1.
    page.SetMediaBox(pdfRect(-1.7, 0.9, 99.99, -5.5));
    page.GetMediaBox(rect);
    EXPECT_EQ(-1, rect.left) << "truncated toward zero";
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(99, rect.right);
    EXPECT_EQ(-5, rect.bottom);
}

TEST(PdfPages, MarginsGrowTheSavedBoxes)
{
    TestDocument doc;
    pdfPage* none = doc.AddPage();
    none->SetPageSize(210, 297);
    // Margins of zero still count as set, and that flag, not their size, decides whether a crop
    // box is written.
    none->SetPageMeargins(0, 0, 0, 0);
    EXPECT_EQ(1, none->GetMargins().m_bSet);
    pdfPage* ten = doc.AddPage();
    ten->SetPageSize(210, 297);
    ten->SetPageMeargins(10, 10, 10, 10);
    // Margins are given in millimetres and held in points, so 10 becomes 28.346.
    EXPECT_DOUBLE_EQ(10 / 25.4 * 72, ten->GetMargins().m_left.GetValue());
    ExpectBox(ten->GetMediaBox(), 0, 0, 210 / 25.4 * 72, 297 / 25.4 * 72, "untouched before saving");
    pdfPage* unset = doc.AddPage();

    // The boxes grow during this save, so the checks on the page object below have to come after
    // it.
    std::string file = doc.SaveToText();
    std::string text = Object(file, none->GetObjectID()->GetNumber());
    EXPECT_NE(std::string::npos, text.find("/MediaBox[0 0 595.276 841.89]")) << text;
    EXPECT_NE(std::string::npos, text.find("/CropBox[0 0 595.276 841.89]")) << text;

    pdfRect box = ten->GetMediaBox();
    // Each direction gains both of its margins: 2 * 28.346 = 56.693. The lower left corner stays
    // at 0, so the whole growth appears in the far edges.
    EXPECT_NEAR(56.69, box.m_x2 - 210 / 25.4 * 72, 0.005);
    EXPECT_NEAR(56.69, box.m_y2 - 297 / 25.4 * 72, 0.005);
    ExpectBox(ten->GetCropBox(), box.m_x1, box.m_y1, box.m_x2, box.m_y2, "crop equals media");
    text = Object(file, ten->GetObjectID()->GetNumber());
    // 595.2756 + 56.6929 = 651.9685 and 841.8898 + 56.6929 = 898.5827, each rounded to three
    // decimals.
    EXPECT_NE(std::string::npos, text.find("/MediaBox[0 0 651.969 898.583]")) << text;

    EXPECT_FALSE(unset->HasKey(pdfInheritablePageKeys::CropBox)) << "no margins, no crop box";
}

TEST(PdfPages, EverySavedPageDeclaresATransparencyGroup)
{
    for (int mode : {0, 1, 2})
    {
        TestDocument doc;
        doc.GetOptions().m_nColorMode = mode;
        pdfPage* page = doc.AddPage();
        std::string text = PageText(doc, page);
        // Only mode 2 selects CMYK; 0 and 1 both give RGB.
        const char* space = mode == 2 ? "/CS/DeviceCMYK\n" : "/CS/DeviceRGB\n";
        // The group is written in place inside the page, not as a reference, so it can be searched
        // for in the page's own text.
        EXPECT_NE(std::string::npos, text.find("/Group\n<<\n")) << text;
        EXPECT_NE(std::string::npos, text.find(space)) << mode << text;
        EXPECT_NE(std::string::npos, text.find("/S/Transparency\n")) << text;
    }
    // A group the page already has stays.
    TestDocument doc;
    pdfPage* page = doc.AddPage();
    // Stored before the save, which adds its default only where the key is missing.
    page->SetLiteral(pdfPageKeys::Group, "<</S/Transparency/CS/DeviceGray>>");
    EXPECT_NE(std::string::npos, PageText(doc, page).find("/DeviceGray"));
}

TEST(PdfPages, ThePageTreeInsertsEachPageOnce)
{
    TestDocument doc;
    pdfPages& pages = doc.GetPages();
    // Both ways of adding a page append to the same tree, so the indexes follow the order of the
    // calls.
    pdfPage* first = pages.AddNewPage();
    pdfPage* second = doc.AddPage();
    EXPECT_EQ(first, pages.GetPage(0));
    EXPECT_EQ(second, pages.GetPage(1));
    EXPECT_EQ(nullptr, pages.GetPage(2));
    EXPECT_EQ(nullptr, pages.GetPage(-1));
    EXPECT_EQ(2, pages.GetInteger(pdfPageTreeKeys::Count));

    // Null means refused, and neither /Count nor the kid list may change; otherwise a page would
    // be listed twice.
    EXPECT_EQ(nullptr, pages.InsertPage(0, first)) << "already a kid";
    EXPECT_EQ(2, pages.GetInteger(pdfPageTreeKeys::Count));
    EXPECT_EQ(2, pages.GetKidCount());

    // A page made for this document but never inserted is initialized as it joins.
    pdfPage* own = new pdfPage(&doc);
    EXPECT_FALSE(own->HasKey(pdfPageKeys::Type));
    // With two kids the valid positions are 0 to 2. After the refusal the page is untouched and
    // can still be inserted, as the next step does.
    EXPECT_EQ(nullptr, pages.InsertPage(5, own)) << "outside 0..count";
    ASSERT_EQ(own, pages.InsertPage(0, own));
    EXPECT_EQ(own, pages.GetPage(0));
    EXPECT_TRUE(own->HasKey(pdfPageKeys::Type));
    EXPECT_EQ(3, pages.GetInteger(pdfPageTreeKeys::Count));

    // A page of another document is handed back and not inserted.
    TestDocument other;
    pdfPage* foreign = other.AddPage();
    // The returned pointer is not null although nothing was inserted, so callers cannot take it as
    // proof of success; the kid counts of both documents show that the page stayed where it was.
    EXPECT_EQ(foreign, pages.InsertPage(0, foreign));
    EXPECT_EQ(3, pages.GetKidCount());
    EXPECT_EQ(1, other.GetPages().GetKidCount());

    std::string file = doc.SaveToText();
    std::string tree = Object(file, 3);
    // The inserted page leads although it was created last: /Kids follows the position in the
    // tree, not the age of the objects.
    std::string kids = "/Kids[" + std::to_string(own->GetObjectID()->GetNumber()) + " 0 R " +
                       std::to_string(first->GetObjectID()->GetNumber()) + " 0 R " +
                       std::to_string(second->GetObjectID()->GetNumber()) + " 0 R]";
    EXPECT_NE(std::string::npos, tree.find(kids)) << tree;
    EXPECT_NE(std::string::npos, tree.find("/Count 3")) << tree;

    TestDocument empty;
    // A tree without pages still writes its /Kids array, empty.
    EXPECT_NE(std::string::npos, Object(empty.SaveToText(), 3).find("/Kids[]\n"));

    TestDocument locked;
    locked.SetReadOnly(1);
    // A locked document answers with null and leaves its tree as it was.
    EXPECT_EQ(nullptr, locked.AddPage());
    EXPECT_EQ(0, locked.GetPages().GetKidCount());
}

TEST(PdfPages, ATwoPageFileIsReadAndDrawnWhereItsOperatorsSay)
{
    if (!HaveTool("qpdf") || !HaveTool("pdfinfo") || !HaveTool("pdftoppm"))
        GTEST_SKIP() << "qpdf, pdfinfo or pdftoppm not installed";
    TempDir dir("pdfpages");
    {
        // The document lives in its own scope, so it is gone before the tools open the file and
        // only what was saved can count.
        TestDocument doc;
        for (int i = 0; i < 2; ++i)
        {
            pdfPage* page = doc.AddPage();
            page->SetPageSize(210, 297);
            page->SetPageMeargins(0, 0, 0, 0);
            // A red rectangle from (100, 600) to (300, 700) in points, y upward.
            const char* ops = "q\n1 0 0 rg\n100 600 200 100 re\nf\nQ\n";
            page->GetContents()->AppendContent()->SetContentData(ops, (int)strlen(ops));
        }
        // The second page gains a stream underneath that paints nothing visible.
        const char* under = "0 0 1 RG\n";
        // Prepending puts this stream ahead of the drawing. It only sets the stroke colour, and
        // nothing is stroked, so both pages must look alike.
        doc.GetPages().GetPage(1)->GetContents()->PrependContent()->SetContentData(under, (int)strlen(under));
        ASSERT_EQ(1, doc.Save(dir.Path("two.pdf").c_str()));
    }
    int code = 0;
    std::string out = RunTool("qpdf --check '" + dir.Native("two.pdf") + "'", code);
    EXPECT_EQ(0, code) << out;
    EXPECT_EQ(std::string::npos, out.find("WARNING")) << out;
    EXPECT_NE(std::string::npos, out.find("No syntax or stream encoding errors found")) << out;

    std::string info = RunTool("pdfinfo '" + dir.Native("two.pdf") + "'", code);
    EXPECT_EQ(0, code) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\n"))) << info;
    // The A4 name is the tool's own verdict on the size, which shows that the millimetre
    // conversion is close enough to be recognised.
    EXPECT_TRUE(std::regex_search(info, std::regex("Page size:\\s+595\\.276 x 841\\.89 pts \\(A4\\)"))) << info;

    // The PNG goes to the output folder for viewing by eye; the checks below read the PPM files.
    std::string png = testsupport::OutputDir() + "/pdf-two-pages";
    RunTool("pdftoppm -r 72 -png '" + dir.Native("two.pdf") + "' '" + png + "'", code);
    EXPECT_EQ(0, code);
    // At 72 dots per inch one pixel is one point, so the coordinates of the operators can be used
    // directly as columns.
    out = RunTool("pdftoppm -r 72 '" + dir.Native("two.pdf") + "' '" + dir.Native("page") + "'", code);
    ASSERT_EQ(0, code) << out;
    for (const char* name : {"page-1.ppm", "page-2.ppm"})
    {
        Picture picture;
        ASSERT_TRUE(picture.Load(dir.Native(name))) << name;
        // Fractions of a pixel are rounded up: 595.276 gives 596 columns and 841.89 gives 842
        // rows.
        EXPECT_EQ(596, picture.width) << name;
        EXPECT_EQ(842, picture.height) << name;
        // Device rows count down from the page top (841.89): the rectangle covers rows 142..242.
        for (int y : {146, 192, 238})
            for (int x : {104, 200, 296})
                EXPECT_TRUE(picture.IsRed(x, y)) << name << " " << x << "," << y;
        // Four points lie just outside the four edges and two far away, which catches a rectangle
        // that is shifted or too large.
        for (const std::pair<int, int>& p : std::vector<std::pair<int, int>>{
                 {96, 192}, {304, 192}, {200, 137}, {200, 247}, {10, 10}, {500, 800}})
            EXPECT_TRUE(picture.IsWhite(p.first, p.second)) << name << " " << p.first << "," << p.second;
    }
}

// A rectangle given in points, in the renderer's logical units (1/10160 inch).
static Gdiplus::RectF InUnits(float x, float y, float w, float h)
{
    // One point is about 141.1 units, so x = 100 becomes roughly 14111.
    const float k = 10160.0f / 72.0f;
    return Gdiplus::RectF(x * k, y * k, w * k, h * k);
}

TEST(PdfPages, TheRendererDrawsIntoADocumentsPage)
{
    if (!HaveTool("qpdf") || !HaveTool("pdftoppm")) GTEST_SKIP() << "qpdf or pdftoppm not installed";
    TempDir dir("pdfrender");
    // The surface only supplies a device context. Its ten pixels do not limit the drawing, which
    // ends up in the page.
    testsupport::DibSurface surface(10, 10);
    {
        TestDocument doc;
        pdfPage* page = doc.AddPage();
        page->SetPageSize(210, 297);
        page->SetPageMeargins(0, 0, 0, 0);

        // Red on top, drawn first; a green square drawn afterwards underneath it.
        eg_gi::eg_solide_brush red(0xFFFF0000);
        eg_gi::eg_solide_brush green(0xFF00FF00);
        {
            XGraphics pdf(surface.dc(), 1.0f, 1.0f);
            // The second argument chooses the place of the new content: 0 here, and 1 further down
            // to put it beneath what the page already holds.
            ASSERT_EQ(1, pdf.OpenPage(page, 0, 0));
            // The brush needs an instance made by this XGraphics before it can fill, and it
            // outlives that object, so the instance is cleared again before the scope ends.
            red.set_instance(pdf.CreateBrush(&red));
            // Here y runs down from the top of the page, unlike in raw operators: 142 to 242 is
            // the same area that the previous test drew from 600 to 700.
            EXPECT_EQ(1, pdf.FillRectangle(red.get_instance(), InUnits(100, 142, 200, 100)));
            // While the page is open, its current content is the stream being drawn into.
            EXPECT_EQ(page->GetContents()->GetContent(0), page->GetCurrentContent());
            EXPECT_EQ(1, pdf.ClosePage());
            red.set_instance(nullptr);
        }
        {
            XGraphics pdf(surface.dc(), 1.0f, 1.0f);
            ASSERT_EQ(1, pdf.OpenPage(page, 1, 0));
            green.set_instance(pdf.CreateBrush(&green));
            // This square, 50 to 450 across and 100 to 500 down, covers the red rectangle
            // completely. If the order were wrong, no red would be left to find.
            EXPECT_EQ(1, pdf.FillRectangle(green.get_instance(), InUnits(50, 100, 400, 400)));
            EXPECT_EQ(1, pdf.ClosePage());
            green.set_instance(nullptr);
        }
        ASSERT_EQ(2, page->GetContents()->GetCount());
        EXPECT_EQ(nullptr, page->GetCurrentContent());
        // Index 0 is painted first and so lies underneath. It must hold the green fill although
        // that was drawn second.
        std::string under(page->GetContents()->GetContent(0)->GetContentData(),
                          page->GetContents()->GetContent(0)->GetContentLength());
        EXPECT_NE(std::string::npos, under.find("0 1 0 rg")) << under;
        ASSERT_EQ(1, doc.Save(dir.Path("drawn.pdf").c_str()));
    }
    int code = 0;
    std::string out = RunTool("qpdf --check '" + dir.Native("drawn.pdf") + "'", code);
    EXPECT_EQ(0, code) << out;
    EXPECT_EQ(std::string::npos, out.find("WARNING")) << out;

    RunTool("pdftoppm -r 72 -png '" + dir.Native("drawn.pdf") + "' '" + testsupport::OutputDir() + "/pdf-renderer-page'",
            code);
    out = RunTool("pdftoppm -r 72 '" + dir.Native("drawn.pdf") + "' '" + dir.Native("drawn") + "'", code);
    ASSERT_EQ(0, code) << out;
    Picture picture;
    ASSERT_TRUE(picture.Load(dir.Native("drawn-1.ppm")));
    // The same sample points as in the operator test, since the rectangle covers the same area.
    for (int y : {146, 192, 238})
        for (int x : {104, 200, 296})
            EXPECT_TRUE(picture.IsRed(x, y)) << x << "," << y;
    // The green square shows around the red rectangle and nowhere else.
    const unsigned char* g = picture.At(60, 120);
    // (60, 120) lies inside the green square but left of and above the red rectangle. The
    // thresholds leave room for small colour differences in the reader.
    EXPECT_TRUE(g[0] < 50 && g[1] > 200 && g[2] < 50) << (int)g[0] << " " << (int)g[1] << " " << (int)g[2];
    // 40 is just left of the square's edge at 50, and (500, 700) lies beyond its right and lower
    // edges.
    EXPECT_TRUE(picture.IsWhite(40, 120));
    EXPECT_TRUE(picture.IsWhite(500, 700));
}
