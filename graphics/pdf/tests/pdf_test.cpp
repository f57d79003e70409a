// What the graphics side uses of the PDF writer: the small helpers, the byte-string builder's
// number and string forms, and the PDF renderer's page contract.
#include <gtest/gtest.h>

#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/tests/pdf_test_util.h"
#include "graphics/pdf/pdfhelpers.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/render/xgraphics.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/egitems.h"
#include "graphics/render/tests/gravlin_test_util.h"

#include <string>

using namespace eg_pdf;
using namespace eg_gi;

namespace
{
using pdf_test::real;
using pdf_test::text;

// Copies by length rather than up to a zero byte, so the result holds the whole stream whatever
// bytes are in it. The index is not checked, so the page must already have that content.
std::string page_text(pdfPage& page, int index = 0)
{
    const pdfContent* content = page.GetContents()->GetContent(index);
    return std::string(content->GetContentData(), content->GetContentLength());
}
} // namespace

TEST(GravlinPdfHelpers, RoundingHalvesAwayFromZero)
{
    // The negative half is the telling case: floor(x + 0.5) would turn -2.5 into -2, while the
    // expected result is -3.
    const std::pair<double, int> cases[] = {{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-2.49, -2}, {0.0, 0}, {7.0, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, egRound(c.first)) << c.first;
}

TEST(GravlinPdfHelpers, ReverseBytes)
{
    BYTE four[4] = {1, 2, 3, 4};
    egReverseBytes(four, 4);
    EXPECT_EQ(4, four[0]);
    EXPECT_EQ(1, four[3]);
    // With an odd length the middle byte is its own partner and must stay 2.
    BYTE three[3] = {1, 2, 3};
    egReverseBytes(three, 3);
    EXPECT_EQ(3, three[0]);
    EXPECT_EQ(2, three[1]);
    BYTE one[1] = {9};
    egReverseBytes(one, 1);
    EXPECT_EQ(9, one[0]);
}

TEST(GravlinPdfHelpers, StringForms)
{
    const WCHAR units[3] = {0x4E2D, u'(', u'\\'};
    // Each unit becomes two bytes, high byte first, so 0x4E2D reads "N-". The escape is made per
    // byte: '(' is 00 28, and the backslash lands between the zero and the 28. The length 8 is
    // given because the zeros would otherwise end the expected string early.
    EXPECT_EQ(std::string("N-\0\\(\0\\\\", 8), text(egPdfLiteral(units, 3)));
    // A last argument of 1 selects the hex form, where no escapes are needed: '(' is simply 0028.
    EXPECT_EQ("<4E2D0028005C>", text(egPdfString(units, 3, 0, 1)));
    std::string literal = text(egPdfString(units, 1, 0, 0));
    EXPECT_EQ(std::string("(N-)"), literal);
    // A null pointer is accepted together with a count of 0 and still gives a complete, empty
    // string object.
    EXPECT_EQ("<>", text(egPdfString(nullptr, 0, 0, 1)));
    EXPECT_EQ("()", text(egPdfString(units, 0, 0, 0)));
    // A literal result stays until the next call of the same function only.
    eAnsiString& first = egPdfLiteral(units, 1);
    egPdfLiteral(units + 1, 1);
    // The first reference now shows the second call's '(' instead of "N-", so a caller that needs
    // both results must copy the first one before calling again.
    EXPECT_EQ(std::string("\0\\(", 3), text(first));
}

TEST(GravlinPdfHelpers, Delimiters)
{
    for (char c : std::string("%()/<>[]{}"))
    {
        EXPECT_EQ(1, egPdfIsDelimiter(c)) << c;
        // A bit above the low byte must not change the answer: '%' is 0x25, and 0x125 still counts
        // as a delimiter.
        EXPECT_EQ(1, egPdfIsDelimiter(0x100 | (BYTE)c)) << c;
        EXPECT_EQ(2, egPdfCharClass(c)) << c;
    }
    EXPECT_EQ(0, egPdfIsDelimiter('a'));
    // The classes are 0, 1 and 2, and a line feed falls in class 0 while the blank is in class 1.
    EXPECT_EQ(0, egPdfCharClass('\n'));
    EXPECT_EQ(1, egPdfCharClass(' '));
}

TEST(GravlinPdfHelpers, NumberFormat)
{
    EXPECT_EQ("0.5", real(0.5, 3));
    EXPECT_EQ("12", real(12.0, 3));
    // The value is rounded at the third decimal, and trailing zeros go together with a bare point,
    // which is why 12.0 above gives "12".
    EXPECT_EQ("595.276", real(595.2756, 3));
    // A negative value that rounds to nothing loses its sign as well, so "-0" does not appear.
    EXPECT_EQ("0", real(-0.0004, 3));
    EXPECT_EQ("1", real(1.0, 3));
    EXPECT_EQ("-1.5", real(-1.5, 3));
    EXPECT_EQ("0", real(-0.00001, 4));
    EXPECT_EQ("10", real(10.0, 1));
    // With no decimals the fraction is cut instead of rounded: 7.9 gives 7 and -7.9 gives -7.
    EXPECT_EQ("7", real(7.9, 0));
    EXPECT_EQ("-7", real(-7.9, 0));
    EXPECT_EQ("2 ", real(2.0, 3, " "));
}

TEST(GravlinPdfHelpers, BuilderGrowsAndEscapes)
{
    eAnsiString s;
    std::string many(300, 'x');
    s.AppendString(many.c_str());
    EXPECT_EQ(300, s.GetLength());
    // The capacity has to cover the 300 characters and the closing zero, which the length leaves
    // out.
    EXPECT_GE(s.GetCapacity(), 301);
    EXPECT_EQ(0, s.GetBuffer()[300]);
    s.Empty();
    s.AppendPdfChar(0x0028);
    EXPECT_EQ(std::string("\0\\(", 3), text(s));
    s.Empty();
    // Both halves of one unit can need an escape: 0D becomes \r and 0A becomes \n, so two bytes
    // turn into four characters.
    s.AppendPdfChar(0x0D0A);
    EXPECT_EQ("\\r\\n", text(s));
}

// ---------------------------------------------------------------------------------------------

TEST(GravlinPdfRenderer, QueriesWithoutPageOrDeviceContext)
{
    // A null device context leaves the renderer without a GDI+ object, and the queries below must
    // still answer.
    XGraphics pdf(nullptr, 1.0f, 1.0f);
    EXPECT_EQ(1, pdf.IsNull());
    EXPECT_EQ(egDevicePdf, pdf.GetDeviceType());
    EXPECT_EQ(1, pdf.IsVisible(-100, -100, 0, 0));
    EXPECT_EQ(1, pdf.IsVisible(Gdiplus::Rect(5, 5, 1, 1)));
    EXPECT_EQ(0, pdf.IsVisibleClipEmpty());
    EXPECT_EQ(1, pdf.Clear(Gdiplus::Color(0xFFFF0000)));
    // A null matrix is accepted before the GDI+ object is looked for, so this gives 1 even though
    // nothing is bound.
    EXPECT_EQ(1, pdf.SetTransform(nullptr));
    EXPECT_EQ(nullptr, pdf.GetImageCache());
    EXPECT_EQ(nullptr, pdf.GetNativeObject());
}

TEST(GravlinPdfRenderer, PageContentAndFillOperators)
{
    gravlin_test::Surface surface(10, 10);
    XGraphics pdf(surface.dc(), 1.0f, 1.0f);
    ASSERT_EQ(0, pdf.IsNull());
    EXPECT_NE(nullptr, pdf.GetNativeObject());
    EXPECT_EQ(1, pdf.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias));
    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, pdf.GetSmoothingMode());

    pdfPage page;
    // The size is in millimetres: 100 * 72 / 25.4 is 283.465 points, and the height of 50 gives
    // the 141.7323 seen in the first "cm" below.
    page.SetPageSize(100, 50);
    EXPECT_NEAR(283.465, page.GetWidth().Point(), 1e-3);
    ASSERT_EQ(1, pdf.OpenPage(&page, 0, 0));
    EXPECT_EQ(page.GetContents()->GetContent(0), page.GetCurrentContent());

    eg_solide_brush red(0xFFFF0000);
    // The fill calls take the device instance, not the brush description, so the instance has to
    // be created and attached first.
    red.set_instance(pdf.CreateBrush(&red));
    EXPECT_TRUE(red.get_instance()->IsCompatible(&pdf));
    Gdiplus::PointF tri[3] = {{0, 0}, {10, 0}, {5, 10}};
    // The winding mode passed here has no effect, as the "f*" checked below shows.
    EXPECT_EQ(1, pdf.FillPolygon(red.get_instance(), tri, 3, Gdiplus::FillModeWinding));

    eg_path winding;
    winding.get_path()->SetFillMode(Gdiplus::FillModeWinding);
    winding.get_path()->AddRectangle(Gdiplus::RectF(1, 2, 3, 4));
    winding.set_instance(pdf.CreateGeometry(&winding));
    // A pattern of -1 ends in a plain fill with the brush, so the two colours and the parameter
    // can be 0.
    EXPECT_EQ(1, pdf.FillPath(red.get_instance(), -1, 0, 0, 0, winding.get_instance()));
    eg_path empty;
    empty.set_instance(pdf.CreateGeometry(&empty));
    // A path without points makes the hatched fill report 0.
    EXPECT_EQ(0, pdf.FillPath(red.get_instance(), 3, 0xFF000000, 0xFFFFFFFF, 1, empty.get_instance()));
    EXPECT_EQ(0, pdf.ExcutePath(winding.get_instance()));
    EXPECT_EQ(1, pdf.Clear(Gdiplus::Color(0xFF00FF00)));

    // Blank text draws nothing and succeeds.
    EXPECT_EQ(1, pdf.DrawString(u" \t\n", 3, nullptr, Gdiplus::PointF(0, 0), red.get_instance()));
    // The page is closed before its bytes are read, so the page writer has had its Close call by
    // then.
    EXPECT_EQ(1, pdf.ClosePage());
    EXPECT_EQ(nullptr, page.GetCurrentContent());

    std::string ops = page_text(page);
    // Logical units (1/10160 inch) are scaled to points and the origin moved to the page top.
    EXPECT_EQ(0u, ops.find("q\n0.007086614 0 0 0.007086614 0 141.7323 cm\nq\n")) << ops;
    EXPECT_NE(std::string::npos, ops.find("1 0 0 rg"));
    EXPECT_NE(std::string::npos, ops.find("0 0 m\n10 0 l\n5 -10 l\nf*\n")) << ops;
    // The winding path ends with "f"; the polygon, whatever its mode, with "f*". The colour is
    // already in the stream for the second fill.
    size_t polygon = ops.find("f*\n");
    ASSERT_NE(std::string::npos, polygon);
    // The search starts at the polygon's "f*" because the colour is expected once before it.
    EXPECT_EQ(std::string::npos, ops.find("1 0 0 rg", polygon));
    EXPECT_NE(std::string::npos, ops.find("1 -2 3 -4 re\nf\n", polygon)) << ops;
    EXPECT_EQ(std::string::npos, ops.find("BT"));
}

TEST(GravlinPdfRenderer, TransformsAndSavedStates)
{
    gravlin_test::Surface surface(10, 10);
    XGraphics pdf(surface.dc(), 1.0f, 1.0f);
    pdfPage page;
    pdf.OpenPage(&page, 0, 0);
    eg_pen pen(0xFF0000FF, 2);
    pen.set_instance(pdf.CreatePen(&pen));
    // The id is kept because restoring it later must also undo the second save, whose id is
    // dropped.
    UINT first = pdf.Save();
    pdf.TranslateTransform(10, 20, Gdiplus::MatrixOrderAppend);
    pdf.Save();
    // Prepending puts the scale ahead of the translation, so the change to write is the bare
    // scale, with no offset of its own.
    pdf.ScaleTransform(2, 2, Gdiplus::MatrixOrderPrepend);
    EXPECT_EQ(1, pdf.DrawLine(pen.get_instance(), 1.0f, 1.0f, 2.0f, 1.0f));
    EXPECT_EQ(1, pdf.Restore(first));
    EXPECT_EQ(1, pdf.DrawLine(pen.get_instance(), 1.0f, 1.0f, 2.0f, 1.0f));
    EXPECT_EQ(1, pdf.DrawLine(nullptr, 1.0f, 1.0f, 2.0f, 1.0f));
    Gdiplus::Matrix m;
    pdf.GetTransform(&m);
    // The renderer was bound with a scale of 1, so GDI+ held the identity at the first save and
    // must hold it again now.
    EXPECT_TRUE(m.IsIdentity());
    pdf.ClosePage();

    std::string ops = page_text(page);
    // The transform is written as its change since the last "cm"; the restore takes the PDF
    // state, its transform included, back to the first save.
    size_t translate = ops.find("1 0 0 1 10 -20 cm\nq\n");
    ASSERT_NE(std::string::npos, translate) << ops;
    size_t scale = ops.find("2 0 0 2 0 0 cm\n", translate);
    ASSERT_NE(std::string::npos, scale) << ops;
    size_t first_line = ops.find("1 -1 m 2 -1 l S\n", scale);
    ASSERT_NE(std::string::npos, first_line) << ops;
    // Restoring the first id closes two saved states, hence two "Q" in a row. Each later search
    // starts from the previous match, so the order is tested too.
    size_t restore = ops.find("Q\nQ\n", first_line);
    ASSERT_NE(std::string::npos, restore) << ops;
    EXPECT_NE(std::string::npos, ops.find("1 -1 m 2 -1 l S\n", restore)) << ops;
    EXPECT_NE(std::string::npos, ops.find("0 0 1 RG"));
    EXPECT_NE(std::string::npos, ops.find("2 w\n"));
}
