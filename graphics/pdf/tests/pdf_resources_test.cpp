// Shared resources: one object per distinct font, picture and opacity across pages, short names
// counted per page, and the dictionaries a page's resources hold.
#include <gtest/gtest.h>

#include "graphics/pdf/fonts/pdffont.h"
#include "graphics/pdf/pdfimage.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfpattern.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/tests/pdf_image_fixture.h"
#include "graphics/pdf/render/xgraphics.h"
#include "graphics/render/egitems.h"

#include <regex>

using namespace eg_pdf;
using namespace pdf_test;

namespace
{
LOGFONTW Logfont(const char16_t* face, int height, int weight, int italic)
{
    LOGFONTW lf = {};
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfItalic = (BYTE)italic;
    lf.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; i++)
        lf.lfFaceName[i] = face[i];
    return lf;
}

// A drawing-layer font with the PDF renderer's resource over it.
struct TestFont
{
    TestFont(const char16_t* face, int height, int weight = FW_NORMAL, int italic = 0)
        : source(Logfont(face, height, weight, italic)), font(nullptr, &source)
    {
    }
    eg_gi::eg_win_font source;
    XFont font;
};

std::string Resources(ImageDocument& doc, pdfPage* page)
{
    std::string file = doc.SaveToText();
    std::string text = Object(file, page->GetObjectID()->GetNumber());
    size_t at = text.find("/Resources");
    return at == std::string::npos ? "" : text.substr(at);
}

std::string Name(const pdfRes* record)
{
    std::string text;
    for (const WCHAR* p = record->GetName(); *p; p++)
        text += (char)*p;
    return text;
}
} // namespace

TEST(PdfResources, OneFontOnTwoPagesIsF0OnBoth)
{
    ImageDocument doc;
    pdfPage* first = doc.AddPage();
    pdfPage* second = doc.AddPage();
    TestFont regular(u"DejaVu Sans", 12), larger(u"DejaVu Sans", 30), upper(u"DEJAVU SANS", 12);
    pdfFontRes* a = first->GetFont(&regular.font);
    pdfFontRes* b = second->GetFont(&regular.font);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ("/F0", Name(a));
    EXPECT_EQ("/F0", Name(b));
    EXPECT_EQ(a->GetObject(), b->GetObject());
    // Another size, or the face spelt in capitals, is the same font and the same page name.
    EXPECT_EQ(a, first->GetFont(&larger.font));
    EXPECT_EQ(a, first->GetFont(&upper.font));
    EXPECT_EQ(1, doc.GetFontTable().GetList().GetCount());
    EXPECT_TRUE(a->GetObject()->ObjectIs(u"pdfType0Font"));
}

TEST(PdfResources, BoldAndRegularFacesAreTwoFonts)
{
    TestFont regular(u"DejaVu Sans", 12), bold(u"DejaVu Sans", 12, FW_BOLD);
    if (pdfFontList::ReadStyleFlags(bold.source.get_logfont()) != 1)
        GTEST_SKIP() << "no bold face of DejaVu Sans installed";
    EXPECT_EQ(0, pdfFontList::ReadStyleFlags(regular.source.get_logfont()));
    ImageDocument doc;
    pdfPage* page = doc.AddPage();
    pdfFontRes* r = page->GetFont(&regular.font);
    pdfFontRes* b = page->GetFont(&bold.font);
    EXPECT_NE(r->GetObject(), b->GetObject());
    EXPECT_EQ("/F0", Name(r));
    EXPECT_EQ("/F1", Name(b));
    EXPECT_EQ(1, b->GetObject()->GetStyleFlags());
    EXPECT_EQ(2, doc.GetFontTable().GetList().GetCount());
    // Asked again, each in turn and through another font of the same face, they stay apart.
    TestFont boldAgain(u"DejaVu Sans", 12, FW_BOLD);
    EXPECT_EQ(r, page->GetFont(&regular.font));
    EXPECT_EQ(b, page->GetFont(&boldAgain.font));
    EXPECT_EQ(r, page->GetFont(&regular.font));
    EXPECT_EQ(2, doc.GetFontTable().GetList().GetCount());
}

TEST(PdfResources, PicturesAreSharedBySourceNotByPointer)
{
    Gdiplus::Bitmap shot(6, 4, Gdiplus::PixelFormat24bppRGB);
    Gdiplus::Graphics(&shot).Clear(Gdiplus::Color(0xFF4080C0));
    const std::vector<BYTE> png = Encoded(&shot, u"image/png");
    StoredPicture one(png), two(png);
    // Equal sources: the same stored picture and digest behind two decoded pictures.
    eg_gi::egImgSrc sameSource = one.source;

    ImageDocument doc;
    pdfPage* first = doc.AddPage();
    pdfPage* second = doc.AddPage();
    pdfImageRes* a = first->GetImage(one.image.get(), one.source);
    pdfImageRes* b = first->GetImage(two.image.get(), sameSource);
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(a, b); // one name on the page
    EXPECT_EQ("/Image0", Name(a));
    pdfImageRes* c = second->GetImage(two.image.get(), sameSource);
    EXPECT_EQ("/Image0", Name(c));
    EXPECT_EQ(a->GetObject(), c->GetObject());
    EXPECT_EQ(1, doc.GetImageTable().GetCount());

    // Another stored picture of the same bytes is another source.
    pdfImageRes* d = first->GetImage(two.image.get(), two.source);
    EXPECT_NE(a->GetObject(), d->GetObject());
    EXPECT_EQ("/Image1", Name(d));

    // No picture at all stands for a blank placeholder of 8 x 8 pixels.
    pdfImage* blank = doc.GetImageTable().GetImage(nullptr, eg_gi::egImgSrc());
    ASSERT_NE(nullptr, blank);
    EXPECT_EQ(8, blank->GetWidth());
    EXPECT_EQ(8, blank->GetHeight());
}

TEST(PdfResources, PicturesWithoutImageDataAreNotNamed)
{
    // A metafile without size has nothing to render; here it is not even a picture of a known
    // type. Either way no image data comes of it, and nothing is referenced for it.
    Gdiplus::Metafile empty(nullptr, Gdiplus::RectF(0, 0, 0, 0));
    delete new Gdiplus::Graphics(&empty);
    ASSERT_NE(Gdiplus::ImageTypeBitmap, empty.GetType());
    ImageDocument doc;
    pdfPage* page = doc.AddPage();
    eg_gi::egImgSrc source;
    source.Write(1, nullptr);
    EXPECT_EQ(nullptr, page->GetImage(&empty, source));
    EXPECT_EQ(nullptr, page->GetImage(&empty, source)); // also when asked again
    EXPECT_EQ(1, doc.GetImageTable().GetCount());
    std::string text = Resources(doc, page);
    EXPECT_EQ(std::string::npos, text.find("/XObject")) << text;
}

TEST(PdfResources, OpacityIsSharedPerThousandthInTwoSeparateMaps)
{
    ImageDocument doc;
    pdfExtGStateTable& states = doc.GetExtGStateTable();
    pdfExtGState* fill = states.GetFillAlpha(0.5004);
    EXPECT_EQ(fill, states.GetFillAlpha(0.5009));
    EXPECT_NE(fill, states.GetFillAlpha(0.501));
    pdfExtGState* cell = states.GetPatternAlpha(0.5004);
    EXPECT_NE(fill, cell);
    EXPECT_EQ(cell, states.GetPatternAlpha(0.5));
    EXPECT_EQ("/ExtGState", NameOf(fill, pdfGraphicsStateKeys::Type));
    auto* ca = dynamic_cast<pdfReal*>(fill->Find(pdfGraphicsStateKeys::ca));
    ASSERT_NE(nullptr, ca);
    EXPECT_DOUBLE_EQ(0.5004, ca->m_dValue);

    pdfPage* page = doc.AddPage();
    pdfResources* resources = page->GetResources();
    EXPECT_EQ("/GS0", Name(resources->AddExtGState(fill)));
    EXPECT_EQ("/GS1", Name(resources->AddExtGState(cell)));
    EXPECT_EQ("/GS0", Name(resources->AddExtGState(fill)));
    EXPECT_EQ(nullptr, resources->AddExtGState(nullptr));
    std::string text = Resources(doc, page);
    EXPECT_TRUE(std::regex_search(text, std::regex("/ExtGState\\n<<\\n/GS0 \\d+ 0 R\\n/GS1 \\d+ 0 R\\n>>"))) << text;
}

TEST(PdfResources, TextOnlyPageHasFontsAndTheProcedureSetOnly)
{
    ImageDocument doc;
    pdfPage* page = doc.AddPage();
    TestFont regular(u"DejaVu Sans", 12);
    ASSERT_NE(nullptr, page->GetFont(&regular.font));
    EXPECT_EQ(page->GetResources(), page->GetResources());
    std::string text = Resources(doc, page);
    EXPECT_TRUE(std::regex_search(text, std::regex("/Font\\n<<\\n/F0 \\d+ 0 R\\n>>"))) << text;
    EXPECT_NE(std::string::npos, text.find("/ProcSet [/PDF/Text/ImageB/ImageC/ImageI]")) << text;
    EXPECT_EQ(std::string::npos, text.find("/XObject")) << text;
    EXPECT_EQ(std::string::npos, text.find("/Pattern")) << text;
    EXPECT_EQ(std::string::npos, text.find("/ExtGState")) << text;
}

TEST(PdfResources, NamesCountPerKindAndPerDictionary)
{
    ImageDocument doc;
    pdfResources first(&doc), second(&doc);
    // Every resources dictionary carries the procedure set from the start.
    EXPECT_EQ("[/PDF/Text/ImageB/ImageC/ImageI]", LiteralOf(&first, pdfResourceKeys::ProcSet));
    pdfPattern a(&doc), b(&doc);
    pdfExtGState s(&doc);
    EXPECT_EQ("/Pa0", Name(first.AddPattern(&a)));
    EXPECT_EQ("/Pa1", Name(first.AddPattern(&b)));
    EXPECT_EQ("/GS0", Name(first.AddExtGState(&s)));
    EXPECT_EQ("/Pa0", Name(second.AddPattern(&b)));
    EXPECT_EQ(&b, first.AddPattern(&b)->GetObject());
    // Entering a name numbered the object in the document's table.
    EXPECT_TRUE(a.IsIndirect());
    EXPECT_TRUE(s.IsIndirect());
}

TEST(PdfResources, TheRendererHandsOutTheOpenPagesPictureCache)
{
    ImageDocument doc;
    pdfPage* page = doc.AddPage();
    XGraphics pdf(nullptr, 1.0f, 1.0f);
    EXPECT_EQ(nullptr, pdf.GetImageCache());
    ASSERT_EQ(1, pdf.OpenPage(page, 0, 0));
    EXPECT_EQ(&doc.GetImageSourceCache(), pdf.GetImageCache());
    // What the drawing layer enters there, a texture pattern finds.
    Gdiplus::Bitmap picture(2, 2, Gdiplus::PixelFormat32bppARGB);
    eg_gi::egImgSrc source;
    source.Write(1, nullptr);
    pdf.GetImageCache()->SetAt(&picture, source);
    ASSERT_NE(nullptr, doc.GetImageSourceCache().Lookup(&picture));
    EXPECT_TRUE(*doc.GetImageSourceCache().Lookup(&picture) == source);
    pdf.ClosePage();
    EXPECT_EQ(nullptr, pdf.GetImageCache());
}
