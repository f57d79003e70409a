// The content-stream writer's bytes on an A4 page, and the PDF renderer's states, clips,
// transforms, text and pictures as the writer receives them.
#include <gtest/gtest.h>

#include "base/zarchive.h"
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfpage.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/xgraphics.h"
#include "graphics/pdf/render/xpdfrenderer.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egimgsrc.h"
#include "graphics/render/egitems.h"
#include "testsupport/testsupport.h"

#include <windows.h>
#include <gdiplus.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace eg_pdf;
using namespace eg_gi;

namespace
{
// Two saves enclose the page: one before the page matrix and one after it. The scale is 72 /
// 10160, that is 10160 logical units to the inch, and 841.8898 is the A4 height in points, 297 /
// 25.4 * 72. The vertical scale is positive because the writer negates each y itself, so a point
// at y 200 appears as -200.
const char kPrologue[] = "q\n0.007086614 0 0 0.007086614 0 841.8898 cm\nq\n";

class Doc : public pdfDocument
{
public:
    // Streams stay plain, so a test can read the operators from a page's content.
    Doc() { GetOptions().m_bCompressStreams = 0; }
};

// An A4 page of a document drawn by an XGraphics on a small surface.
class WriterTest : public ::testing::Test
{
protected:
    // The surface is declared before the XGraphics because the latter is built on its device
    // context; the members are also destroyed in reverse, graphics first. The page size is in
    // millimetres and must be set before OpenPage, since the height goes into the page matrix.
    WriterTest() : surface(8, 8), pdf(surface.dc(), 1.0f, 1.0f)
    {
        page = doc.AddPage();
        page->SetPageSize(210, 297);
        pdf.OpenPage(page, 0, 0);
    }

    // This reads the writer's buffer while the page is still open, so the closing Q operators are
    // not in it yet.
    std::string Ops() { return std::string(pdf.GetWriter()->Content().GetBuffer(), pdf.GetWriter()->Content().GetLength()); }
    // What follows the page prologue; empty when the prologue is not where it belongs.
    std::string Body()
    {
        std::string ops = Ops();
        // The array's size includes the terminating zero, hence the - 1. Text without the prologue
        // comes back whole between angle brackets, so an exact comparison fails and its message
        // shows what was written.
        return ops.compare(0, sizeof kPrologue - 1, kPrologue) == 0 ? ops.substr(sizeof kPrologue - 1) : "<" + ops + ">";
    }
    // What a line drawn with a pen changed by set writes after one drawn with a plain 2-wide black
    // pen, on a page of its own.
    std::string LineAfterPlainPen(const std::function<void(eg_pen&)>& set)
    {
        // A new document and page start with no pen state written, so earlier drawing in the
        // fixture cannot hide an operator. The first line brings the writer to a known state, and
        // the second then writes just the difference.
        Doc doc2;
        pdfPage* page2 = doc2.AddPage();
        page2->SetPageSize(210, 297);
        XGraphics pdf2(surface.dc(), 1, 1);
        pdf2.OpenPage(page2, 0, 0);
        eg_pen plain(0xFF000000, 2), changed(0xFF000000, 2);
        set(changed);
        // The instances are created after the change has been applied to the source pen, so that
        // they take it in.
        plain.set_instance(pdf2.CreatePen(&plain));
        changed.set_instance(pdf2.CreatePen(&changed));
        pdf2.DrawLine(plain.get_instance(), 0.0f, 0.0f, 1.0f, 0.0f);
        const eAnsiString& content = pdf2.GetWriter()->Content();
        // Only the length is remembered, not a pointer: the buffer may move when the second line
        // is appended, so it is asked for again afterwards.
        size_t before = (size_t)content.GetLength();
        pdf2.DrawLine(changed.get_instance(), 0.0f, 0.0f, 1.0f, 0.0f);
        return std::string(content.GetBuffer() + before, content.GetLength() - before);
    }
    // Creates the graphics object for a source pen and stores it there. Call it once before the
    // first use; later drawing can take get_instance directly. Brush works the same way.
    template <class S> auto Pen(S& source) { source.set_instance(pdf.CreatePen(&source)); return source.get_instance(); }
    template <class S> auto Brush(S& source) { source.set_instance(pdf.CreateBrush(&source)); return source.get_instance(); }

    Doc doc;
    testsupport::DibSurface surface;
    XGraphics pdf;
    pdfPage* page = nullptr;
};

// Matches do not overlap, since each search resumes behind the last match. The text looked for
// must not be empty, or the search would not advance.
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        n++;
    return n;
}

// As many lines "q" as lines "Q" (a picture's "q ... Q" line balances itself).
void ExpectBalanced(const std::string& ops)
{
    // Just the totals are compared; a Q that comes before its q is not noticed. A last line
    // without a newline is counted too.
    size_t q = 0, Q = 0, at = 0;
    while (at < ops.size())
    {
        size_t end = ops.find('\n', at);
        if (end == std::string::npos) end = ops.size();
        std::string line = ops.substr(at, end - at);
        q += line == "q";
        Q += line == "Q";
        at = end + 1;
    }
    EXPECT_EQ(q, Q) << ops;
}

// A negative height asks GDI for the em size rather than the cell height, so 1000 means an em of
// 1000 units. The name is copied with its terminating zero and must fit into lfFaceName with it.
LOGFONTW Logfont(const char16_t* face, int height, int weight = FW_NORMAL)
{
    LOGFONTW lf{};
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    std::u16string name(face);
    std::memcpy(lf.lfFaceName, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
    return lf;
}

// The cast is unchecked, so this is only for pens whose brush is solid, such as those made from a
// colour and a width.
eg_solide_brush* SolidOf(eg_pen& pen)
{
    return static_cast<eg_solide_brush*>(pen.get_brush());
}

// Strings in the content hold glyph numbers, not character codes. Building the expected text with
// AppendPdfChar gives it the same escaping as the writer's.
std::string Glyphs(ftOpenTypeDescriptor* d, const std::u16string& text)
{
    eAnsiString s;
    for (char16_t c : text)
        s.AppendPdfChar((WORD)d->GetGlyph(c));
    return std::string(s.GetBuffer(), s.GetLength());
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Structure and the page transform

TEST_F(WriterTest, NothingIsWrittenBeforeTheFirstDrawing)
{
    eg_solide_brush red(0xFFFF0000);
    // The calls differ in what they return, 1 for Clear and blank text, 0 for ExcutePath, but none
    // may start the page. Even the prologue has to wait for something visible.
    EXPECT_EQ(1, pdf.Clear(Gdiplus::Color(0xFF00FF00)));
    eg_path path;
    path.get_path()->AddRectangle(Gdiplus::RectF(0, 0, 10, 10));
    path.set_instance(pdf.CreateGeometry(&path));
    EXPECT_EQ(0, pdf.ExcutePath(path.get_instance()));
    // No font is passed: blank text has to be recognised before the font is looked at.
    EXPECT_EQ(1, pdf.DrawString(u"  \t\r\n", 5, nullptr, Gdiplus::PointF(0, 0), Brush(red)));
    const WORD blanks[3] = {32, 9, 0};
    Gdiplus::PointF at[3] = {{0, 0}, {1, 0}, {2, 0}};
    EXPECT_EQ(1, pdf.DrawDriverString(blanks, 3, nullptr, red.get_instance(), at, nullptr));
    EXPECT_EQ("", Ops());
    EXPECT_EQ(0, pdf.GetWriter()->GetStreamMode());
}

TEST_F(WriterTest, ThePageTransformScalesLogicalUnitsToPointsExactly)
{
    eg_pen black(0xFF000000, 10);
    pdf.DrawLine(Pen(black), 100.0f, 200.0f, 300.0f, 400.0f);
    std::string ops = Ops();
    ASSERT_EQ(0u, ops.find("q\n")) << ops;
    double a, b, c, d, e, f;
    // sscanf starts behind the first "q" line. Its result counts the six numbers only and says
    // nothing about the text after them, so the prologue is compared as a whole further down.
    ASSERT_EQ(6, sscanf(ops.c_str() + 2, "%lf %lf %lf %lf %lf %lf cm\nq\n", &a, &b, &c, &d, &e, &f)) << ops;
    EXPECT_NEAR(72.0 / 10160, a, 1e-9);
    EXPECT_NEAR(72.0 / 10160, d, 1e-9);
    EXPECT_EQ(0, b);
    EXPECT_EQ(0, c);
    EXPECT_EQ(0, e);
    EXPECT_NEAR(841.8898, f, 1e-9);
    EXPECT_EQ(0u, ops.find(kPrologue)) << ops;
    // The foot of the page lands on the foot of the media box, not 1.6 points beyond it.
    EXPECT_NEAR(0.0, 297.0 / 25.4 * 10160 * -a + f, 0.01);
}

TEST_F(WriterTest, PensWriteOnlyWhatChanged)
{
    eg_pen black(0xFF000000, 10);
    pdf.DrawLine(Pen(black), 100.0f, 200.0f, 300.0f, 400.0f);
    // Cap, join and dash are absent because this pen's values equal those a PDF page starts with.
    // The second line with the same pen adds its path and nothing else.
    EXPECT_EQ("10 w\n1.2 M\n0 0 0 RG\n100 -200 m 300 -400 l S\n", Body());
    pdf.DrawLine(black.get_instance(), 100.0f, 200.0f, 300.0f, 400.0f);
    EXPECT_EQ("10 w\n1.2 M\n0 0 0 RG\n100 -200 m 300 -400 l S\n100 -200 m 300 -400 l S\n", Body());
}

TEST_F(WriterTest, PenPropertiesTable)
{
    struct Case
    {
        const char* name;
        std::function<void(eg_pen&)> set;
        const char* expected; // the pen's operators, after the state of a plain 2-wide black pen
    };
    // Dash lengths are multiples of the pen width, here 2: the custom pattern 1.5, 0.25, 3 becomes
    // 3, 0.5, 6. The cap and join numbers differ between the two systems, so a square cap is 1 on
    // the pen and 2 in the file. Strokes get no opacity operator; the colour is mixed with white
    // instead. Black at alpha 128 becomes 1 - 128 / 255 = 0.498, and at alpha 0 it is plain white.
    const Case cases[] = {
        {"round cap", [](eg_pen& p) { p.set_start_cap(2); }, "1 J\n"},
        {"square cap", [](eg_pen& p) { p.set_start_cap(1); }, "2 J\n"},
        {"bevel join", [](eg_pen& p) { p.set_line_join(1); }, "2 j\n"},
        {"round join", [](eg_pen& p) { p.set_line_join(2); }, "1 j\n"},
        {"miter limit", [](eg_pen& p) { p.set_miter_limit(4); }, "4 M\n"},
        {"dash", [](eg_pen& p) { p.set_dash_style(1); }, "[8 4] 0 d\n"},
        {"dot", [](eg_pen& p) { p.set_dash_style(2); }, "[4] 0 d\n"},
        {"dash dot", [](eg_pen& p) { p.set_dash_style(3); }, "[8 4 4 4] 0 d\n"},
        {"dash dot dot", [](eg_pen& p) { p.set_dash_style(4); }, "[8 4 4 4 4 4] 0 d\n"},
        {"custom", [](eg_pen& p) { const float e[3] = {1.5f, 0.25f, 3}; p.set_dash_pattern(e, 3); p.set_dash_style(5); }, "[3 0.5 6] 0 d\n"},
        {"width", [](eg_pen& p) { p.set_width(2.5f); }, "2.5 w\n"},
        {"translucent", [](eg_pen& p) { SolidOf(p)->set_color(0x80000000); }, "0.498 0.498 0.498 RG\n"},
        {"invisible", [](eg_pen& p) { SolidOf(p)->set_color(0x00000000); }, "1 1 1 RG\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.expected) + "0 0 m 1 0 l S\n", LineAfterPlainPen(c.set)) << c.name;
}

// Sizes no reader takes (a pen a thousand kilometres wide) are written at the largest they accept.
TEST_F(WriterTest, HostileSizesAreWrittenWithinWhatReadersAccept)
{
    struct Case
    {
        const char* name;
        std::function<void(eg_pen&)> set;
        const char* expected;
    };
    // The limit works on the final value, after the dash has been multiplied by the width: 1e30 is
    // cut to 32767, while the 1 beside it becomes 2 as usual. The sign of a negative width is
    // kept.
    const Case cases[] = {
        {"width", [](eg_pen& p) { p.set_width(1e30f); }, "32767 w\n"},
        {"negative width", [](eg_pen& p) { p.set_width(-1e30f); }, "-32767 w\n"},
        {"miter", [](eg_pen& p) { p.set_miter_limit(1e30f); }, "32767 M\n"},
        {"dash", [](eg_pen& p) { const float e[2] = {1e30f, 1}; p.set_dash_pattern(e, 2); p.set_dash_style(5); }, "[32767 2] 0 d\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.expected) + "0 0 m 1 0 l S\n", LineAfterPlainPen(c.set)) << c.name;
}

TEST_F(WriterTest, AFileOfHostileNumbersPassesTheReadersChecks)
{
    const float nan = std::nanf("");
    // The pens cover a huge width, a NaN width, a huge miter limit and a dash pattern with both
    // kinds of value. The line's end point is huge as well, so coordinates are tested along with
    // sizes.
    eg_pen wide(0xFF000000, 1e30f), none(0xFF000000, nan), mitred(0xFF000000, 2), dashed(0xFF000000, 2);
    mitred.set_miter_limit(1e30f);
    const float e[2] = {1e30f, nan};
    dashed.set_dash_pattern(e, 2);
    dashed.set_dash_style(5);
    for (eg_pen* pen : {&wide, &none, &mitred, &dashed})
        pdf.DrawLine(Pen(*pen), 0.0f, 0.0f, 1e30f, -1e30f);
    eg_solide_brush red(0xFFFF0000);
    pdf.FillRectangle(Brush(red), Gdiplus::RectF(-1e30f, nan, 1e30f, 1e30f));
    // Closing the page moves the writer's text into the page's content stream. Before that the
    // stream read below, and the saved file, would lack it.
    pdf.ClosePage();
    const std::string ops(page->GetContents()->GetContent(0)->GetContentData(),
                          page->GetContents()->GetContent(0)->GetContentLength());
    EXPECT_EQ(std::string::npos, ops.find("100000000000")) << ops;
    EXPECT_NE(std::string::npos, ops.find("32767 w")) << ops;
    testsupport::TempDir dir("pdfnumbers");
    const std::string path = dir.Native("numbers.pdf");
    ASSERT_EQ(1, doc.Save((const WCHAR*)testsupport::U16(path).c_str()));
    // The outside tools are looked for last, so the checks on the content and the save itself
    // still run on a machine that lacks them.
    for (const char* tool : {"qpdf", "pdfinfo"})
        if (std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << tool << " is not installed";
    for (const std::string& command : {"qpdf --check '" + path + "'", "pdfinfo '" + path + "'"})
    {
        const std::string full = command + " >/dev/null 2>&1";
        // qpdf also returns a non-zero status for mere warnings, so a file it can repair fails
        // here too.
        EXPECT_EQ(0, std::system(full.c_str())) << command;
    }
}

TEST(PdfNumbers, ContentNumbersAreClampedRoundedAndNaNIsZero)
{
    struct Case
    {
        double x;
        int decimals;
        double limit;
        const char* expected;
    };
    const double nan = std::nan("");
    // Sizes stop at 32767 and coordinates at 2147483647, with the sign kept. Asking for nine
    // decimals still gives five, so 0.123456789 is rounded to 0.12346, and trailing zeros are
    // dropped, so 12.5 with two decimals stays 12.5.
    const Case cases[] = {
        {1e30, 3, eAnsiString::kSizeLimit, "32767"},
        {-1e30, 3, eAnsiString::kSizeLimit, "-32767"},
        {nan, 3, eAnsiString::kSizeLimit, "0"},
        {1e30, 0, eAnsiString::kCoordinateLimit, "2147483647"},
        {1e30, 4, eAnsiString::kCoordinateLimit, "2147483647"},
        {0.123456789, 9, eAnsiString::kCoordinateLimit, "0.12346"},
        {12.5, 2, eAnsiString::kSizeLimit, "12.5"},
    };
    for (const Case& c : cases)
    {
        eAnsiString s;
        s.AppendNumber(c.x, c.decimals, nullptr, c.limit);
        EXPECT_EQ(std::string(s.GetBuffer(), s.GetLength()), c.expected) << c.x;
    }
}

TEST_F(WriterTest, FillsWriteColourAndOpacityOnChange)
{
    eg_solide_brush red(0xFFFF0000), half(0x80FF0000), blue(0xFF0000FF);
    pdf.FillRectangle(Brush(red), Gdiplus::RectF(10, 20, 30, 40));
    // The rectangle is written with y and height negated: its top edge 20 becomes -20 and it
    // extends downwards by -40.
    EXPECT_EQ("1 0 0 rg\n/GS0 gs\n10 -20 30 -40 re f\n", Body());
    pdf.FillRectangle(Brush(half), Gdiplus::RectF(10, 20, 30, 40));
    // Going back to opaque red uses /GS0 again instead of adding a third name. The blue that
    // follows has the same opacity, so it writes its colour alone.
    pdf.FillRectangle(red.get_instance(), Gdiplus::RectF(10, 20, 30, 40));
    pdf.FillRectangle(Brush(blue), Gdiplus::RectF(10, 20, 30, 40));
    // The colour is compared with its opacity, so "rg" comes again with a new "gs".
    EXPECT_EQ("1 0 0 rg\n/GS0 gs\n10 -20 30 -40 re f\n"
              "1 0 0 rg\n/GS1 gs\n10 -20 30 -40 re f\n"
              "1 0 0 rg\n/GS0 gs\n10 -20 30 -40 re f\n"
              "0 0 1 rg\n10 -20 30 -40 re f\n",
              Body());
    // The names stand for the document's shared opacity dictionaries.
    pdfResources* resources = page->GetResources();
    // Adding a dictionary the page already has returns the existing entry, so the names can be
    // looked up this way without changing them. Alpha 0x80 is 128 of 255.
    EXPECT_EQ(u"/GS1", std::u16string(resources->AddExtGState(doc.GetExtGStateTable().GetFillAlpha(128 / 255.0))->GetName()));
    EXPECT_EQ(u"/GS0", std::u16string(resources->AddExtGState(doc.GetExtGStateTable().GetFillAlpha(1.0))->GetName()));
}

TEST_F(WriterTest, PaintingOperatorsByPenBrushAndRule)
{
    eg_pen pen(0xFF000000, 1);
    eg_solide_brush brush(0xFF00FF00);
    // Both objects are made once and shared by the cases, so pen and brush settings are written by
    // the first case that needs them and missing from later ones.
    Pen(pen);
    Brush(brush);
    struct Case
    {
        const char* name;
        bool pen, brush;
        Gdiplus::FillMode mode;
        const char* op;
    };
    const Case cases[] = {
        {"fill and stroke, winding", true, true, Gdiplus::FillModeWinding, "B\n"},
        {"fill and stroke, alternate", true, true, Gdiplus::FillModeAlternate, "B*\n"},
        {"fill, winding", false, true, Gdiplus::FillModeWinding, "f\n"},
        {"fill, alternate", false, true, Gdiplus::FillModeAlternate, "f*\n"},
        {"stroke", true, false, Gdiplus::FillModeAlternate, "S\n"},
        {"neither: the path is ended", false, false, Gdiplus::FillModeAlternate, "n\n"},
    };
    // For that reason only the end of the added text is compared: the path and its painting
    // operator, not the settings in front of them.
    for (const Case& c : cases)
    {
        eg_path path;
        path.get_path()->SetFillMode(c.mode);
        Gdiplus::PointF tri[3] = {{0, 0}, {10, 0}, {5, 10}};
        path.get_path()->AddPolygon(tri, 3);
        path.set_instance(pdf.CreateGeometry(&path));
        const eAnsiString& content = pdf.GetWriter()->Content();
        size_t before = (size_t)content.GetLength();
        EXPECT_EQ(1, pdf.FillAndDrawPath(c.pen ? pen.get_instance() : nullptr, c.brush ? brush.get_instance() : nullptr,
                                         path.get_instance()))
            << c.name;
        std::string added(content.GetBuffer() + before, content.GetLength() - before);
        const std::string tail = "0 0 m\n10 0 l\n5 -10 l h\n" + std::string(c.op);
        // This must be an ASSERT: with a shorter text the unsigned subtraction below would wrap
        // around and substr would throw.
        ASSERT_GE(added.size(), tail.size()) << c.name << ": " << added;
        EXPECT_EQ(tail, added.substr(added.size() - tail.size())) << c.name;
    }
    // Polygons fill even-odd whatever the mode asked for.
    Gdiplus::PointF tri[3] = {{0, 0}, {10, 0}, {5, 10}};
    // The figure has no "h" here, unlike the polygon in a path; the fill operator closes an open
    // figure by itself.
    pdf.FillPolygon(brush.get_instance(), tri, 3, Gdiplus::FillModeWinding);
    EXPECT_NE(std::string::npos, Body().rfind("0 0 m\n10 0 l\n5 -10 l\nf*\n"));
}

TEST(PdfPathText, FiguresTable)
{
    // These are the GDI+ point types: start of a figure, line, Bezier point, and the flag on the
    // last point that closes the figure.
    const BYTE S = 0, L = 1, B = 3, C = 0x80;
    struct Case
    {
        const char* name;
        std::vector<Gdiplus::PointF> points;
        std::vector<BYTE> types;
        const char* expected;
    };
    // A closed figure that is an upright box becomes one "re" from its smallest corner, whichever
    // corner it starts at. A point in the middle of an edge or a repeated first point does not
    // prevent this. An open box must not become "re", because that operator closes the figure and
    // a stroke would then draw a fourth side. A flat figure shrinks to the line between its ends,
    // 10 to 40.
    const Case cases[] = {
        {"closed box", {{10, 20}, {40, 20}, {40, 60}, {10, 60}}, {S, L, L, (BYTE)(L | C)}, "10 -20 30 -40 re\n"},
        {"closed box from another corner", {{40, 60}, {10, 60}, {10, 20}, {40, 20}}, {S, L, L, (BYTE)(L | C)}, "10 -20 30 -40 re\n"},
        {"closed box with a point on an edge", {{10, 20}, {25, 20}, {40, 20}, {40, 60}, {10, 60}}, {S, L, L, L, (BYTE)(L | C)}, "10 -20 30 -40 re\n"},
        {"closed box repeating its first point", {{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}}, {S, L, L, L, (BYTE)(L | C)}, "10 -20 30 -40 re\n"},
        {"open box", {{10, 20}, {40, 20}, {40, 60}, {10, 60}}, {S, L, L, L}, "10 -20 m\n40 -20 l\n40 -60 l\n10 -60 l\n"},
        {"closed, a corner twice", {{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}, {40, 20}}, {S, L, L, L, L, (BYTE)(L | C)},
         "10 -20 m\n40 -20 l\n40 -60 l\n10 -60 l\n10 -20 l\n40 -20 l h\n"},
        {"flat figure", {{10, 20}, {20, 20}, {30, 20}, {40, 20}}, {S, L, L, (BYTE)(L | C)}, "10 -20 m 40 -20 l h\n"},
        {"slanted", {{0, 0}, {10, 5}, {20, 0}}, {S, L, (BYTE)(L | C)}, "0 0 m\n10 -5 l\n20 0 l h\n"},
        {"curve", {{0, 0}, {1, 2}, {3, 4}, {5, 6}}, {S, B, B, (BYTE)(B | C)}, "0 0 m\n1 -2 3 -4 5 -6 c h\n"},
        {"two figures", {{0, 0}, {1, 1}, {5, 5}, {6, 7}}, {S, L, S, L}, "0 0 m\n1 -1 l\n5 -5 m\n6 -7 l\n"},
    };
    for (const Case& c : cases)
    {
        Gdiplus::GraphicsPath path(c.points.data(), c.types.data(), (INT)c.points.size());
        eAnsiString text;
        PathToContent(text, &path);
        EXPECT_EQ(c.expected, std::string(text.GetBuffer(), text.GetLength())) << c.name;
    }
    eAnsiString rect;
    // This function takes values whose y is already negated and cuts fractions towards zero: 1.9
    // becomes 1 and -2.9 becomes -2. It ends with a space, not a newline, so that the painting
    // operator can follow on the same line.
    RectangleToContent(rect, 1.9, -2.9, 3, -4);
    EXPECT_EQ("1 -2 3 -4 re ", std::string(rect.GetBuffer(), rect.GetLength()));
    eAnsiString polygon;
    Gdiplus::Point points[3] = {{1, 2}, {3, 4}, {5, 6}};
    // Here y is negated by the function, in contrast to the rectangle above, and the figure is
    // left open.
    PolygonToContent(polygon, points, 3);
    EXPECT_EQ("1 -2 m\n3 -4 l\n5 -6 l\n", std::string(polygon.GetBuffer(), polygon.GetLength()));
}

TEST_F(WriterTest, LinesCurvesAndShapes)
{
    eg_pen pen(0xFF000000, 1);
    Pen(pen);
    Gdiplus::PointF pts[7] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    // Both calls report success although they draw nothing. Neither may start the page.
    EXPECT_EQ(1, pdf.DrawLines(nullptr, pts, 3));
    EXPECT_EQ(1, pdf.DrawLines(pen.get_instance(), pts, 1));
    EXPECT_EQ("", Ops()) << "no pen, or a single point: nothing";
    pdf.DrawLines(pen.get_instance(), pts, 3);
    std::string after = Body();
    EXPECT_NE(std::string::npos, after.find("0 0 m\n1 -1 l\n2 -2 l S\n")) << after;
    // Whole triples only: the seventh point and a lone tail are left out.
    pdf.DrawBeziers(pen.get_instance(), pts, 6);
    EXPECT_NE(std::string::npos, Body().find("0 0 m\n1 -1 2 -2 3 -3 c\nS\n")) << Body();
    pdf.DrawBezier(pen.get_instance(), 0.0f, 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f);
    EXPECT_NE(std::string::npos, Body().find("0 0 m\n1 -2 3 -4 5 -6 c S\n")) << Body();
    pdf.DrawRectangle(pen.get_instance(), Gdiplus::RectF(1, 2, 3, 4));
    EXPECT_NE(std::string::npos, Body().find("1 -2 3 -4 re S\n")) << Body();
    pdf.DrawEllipse(pen.get_instance(), Gdiplus::RectF(0, 0, 100, 100));
    std::string body = Body();
    // An ellipse is four curves. Counting starts at the last rectangle so that the Beziers drawn
    // before it are left out. The fourth curve closes the figure and ends in " c h", which is why
    // two patterns are added up.
    EXPECT_EQ(4u, Count(body.substr(body.rfind("1 -2 3 -4 re S\n")), " c\n") + Count(body.substr(body.rfind("1 -2 3 -4 re S\n")), " c h\n"));
    EXPECT_NE(std::string::npos, body.find(" c h\nS\n")) << body;
}

// ---------------------------------------------------------------------------------------------
// States, transforms and clips

TEST_F(WriterTest, NestedSavesLeftOpenAreClosedAtTheEndOfThePage)
{
    pdf.Save();
    pdf.Save();
    // A save needs the page matrix in place beneath it, so it writes the prologue even though
    // nothing has been drawn.
    EXPECT_EQ(std::string(kPrologue) + "q\nq\n", Ops());
    int length = 0;
    const char* data = pdf.GetWriter()->TakeContent(&length);
    // Four Q follow: two for the saves left open and two for the pair in the prologue.
    EXPECT_EQ(std::string(kPrologue) + "q\nq\nQ\nQ\nQ\nQ\n", std::string(data, length));
}

TEST_F(WriterTest, RestoringTheOuterOfTwoSavesWritesTwoQ)
{
    eg_pen pen(0xFF000000, 1);
    UINT outer = pdf.Save();
    pdf.Save();
    size_t before = Ops().size();
    // The inner save is still open, so its Q has to be written before the one that belongs to the
    // outer state.
    EXPECT_EQ(1, pdf.Restore(outer));
    EXPECT_EQ("Q\nQ\n", Ops().substr(before));
    // A value no Save returned changes no PDF state.
    before = Ops().size();
    pdf.Restore(outer + 1000);
    EXPECT_EQ(before, Ops().size());
    pdf.DrawLine(Pen(pen), 0.0f, 0.0f, 1.0f, 1.0f);
    // After both restores only the prologue's two saves are open, and closing the page ends them.
    pdf.ClosePage();
    std::string ops(page->GetContents()->GetContent(0)->GetContentData(), page->GetContents()->GetContent(0)->GetContentLength());
    ExpectBalanced(ops);
}

TEST_F(WriterTest, AClipEndsWithTheRestoreOfItsSave)
{
    eg_solide_brush red(0xFFFF0000);
    UINT state = pdf.Save();
    EXPECT_EQ(1, pdf.SetClip(Gdiplus::RectF(10, 20, 30, 40)));
    pdf.FillRectangle(Brush(red), Gdiplus::RectF(0, 0, 100, 100));
    pdf.Restore(state);
    pdf.FillRectangle(red.get_instance(), Gdiplus::RectF(0, 0, 100, 100));
    // Q also takes back the colour and opacity set since the save. The writer has to forget them
    // as well, so the same red is written again after the restore; without that the second fill
    // would come out in the colour from before the save.
    EXPECT_EQ("q\n10 -20 30 -40 re W n\n1 0 0 rg\n/GS0 gs\n0 0 100 -100 re f\nQ\n"
              "1 0 0 rg\n/GS0 gs\n0 0 100 -100 re f\n",
              Body());
    // A path clip always takes the even-odd rule.
    eg_path path;
    path.get_path()->SetFillMode(Gdiplus::FillModeWinding);
    Gdiplus::PointF tri[3] = {{0, 0}, {10, 0}, {5, 10}};
    path.get_path()->AddPolygon(tri, 3);
    path.set_instance(pdf.CreateGeometry(&path));
    // This clip is set outside any save. The winding mode on the path makes the expected "W*"
    // meaningful, since it shows that the mode is ignored.
    pdf.SetClip(path.get_instance());
    EXPECT_NE(std::string::npos, Body().find("0 0 m\n10 0 l\n5 -10 l h\nW* n\n")) << Body();
}

TEST_F(WriterTest, TransformsAreWrittenAsTheirChange)
{
    eg_pen pen(0xFF000000, 1);
    Pen(pen);
    // Set before the first drawing: carried into it.
    pdf.TranslateTransform(100, 200, Gdiplus::MatrixOrderAppend);
    pdf.DrawLine(pen.get_instance(), 0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ(0u, Body().find("1 0 0 1 100 -200 cm\n")) << Body();
    // A prepended scale is applied before the shift, the same order in which "cm" combines with
    // the matrix in force. The change is therefore the scale alone, without any translation.
    pdf.ScaleTransform(2, 2, Gdiplus::MatrixOrderPrepend);
    pdf.DrawLine(pen.get_instance(), 0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_NE(std::string::npos, Body().find("0 0 m 1 0 l S\n2 0 0 2 0 0 cm\n")) << Body();
    // Going back to the identity undoes what was written.
    pdf.ResetTransform();
    pdf.DrawLine(pen.get_instance(), 0.0f, 0.0f, 1.0f, 0.0f);
    // The matrix in force maps x to 2x + 100 and y to 2y - 200. Its inverse is 0.5x - 50 and 0.5y
    // + 100, and writing that leads back to the page matrix without a Q.
    EXPECT_NE(std::string::npos, Body().find("0.5 0 0 0.5 -50 100 cm\n")) << Body();
    size_t before = Ops().size();
    // A null matrix is accepted and changes nothing, so the next line comes without a "cm".
    EXPECT_EQ(1, pdf.SetTransform(nullptr));
    EXPECT_EQ(1, pdf.MultiplyTransform(nullptr, Gdiplus::MatrixOrderAppend));
    pdf.DrawLine(pen.get_instance(), 0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_EQ("0 0 m 1 0 l S\n", Ops().substr(before));
    Gdiplus::Matrix m;
    pdf.GetTransform(&m);
    EXPECT_TRUE(m.IsIdentity());
}

TEST_F(WriterTest, AnUnknownTagStopsAtTheBottomState)
{
    eg_pen pen(0xFF000000, 1);
    pdf.Save();
    // No state was pushed under this tag. The writer closes one state after another in search of
    // it and would run off its stack if it did not stop at level 0.
    XGraphicsState stranger(&pdf, 77, XMatrix());
    XPdfRenderer* writer = pdf.GetWriter();
    writer->RestoreTagged(&stranger);
    ASSERT_NE(nullptr, writer->GetState());
    // At level 0 the prologue's own two saves are closed too, so the page matrix is no longer in
    // force. Drawing on without a new prologue would place everything in raw points.
    EXPECT_EQ(0, writer->GetState()->m_nLevel);
    ExpectBalanced(Ops());
    // Drawing goes on: the page prologue is written again.
    pdf.DrawLine(Pen(pen), 0.0f, 0.0f, 1.0f, 0.0f);
    int length = 0;
    std::string ops(writer->TakeContent(&length));
    EXPECT_EQ(2u, Count(ops, kPrologue)) << ops;
    ExpectBalanced(ops);
}

// ---------------------------------------------------------------------------------------------
// Pictures

TEST_F(WriterTest, PicturesArePlacedByTheirUnitSquare)
{
    Gdiplus::Bitmap bitmap(4, 3, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 4; x++)
            bitmap.SetPixel(x, y, Gdiplus::Color(255, 200, 30, 30));
    Gdiplus::Bitmap unknown(2, 2, Gdiplus::PixelFormat32bppARGB);
    // A picture is embedded from its entry in the document's cache, which is looked up by the
    // address of the bitmap object. The content of the entry does not matter here, only that there
    // is one.
    egImgSrc source;
    source.Write(1, [](zArchive& ar) { ar.WriteInt32(5); });
    doc.GetImageSourceCache().SetAt(&bitmap, source);
    XPdfRenderer* writer = pdf.GetWriter();
    // The missing picture is noticed before anything is written, and the call still returns 1.
    EXPECT_EQ(1, writer->DrawImage(&unknown, 0, 0, 10, 10));
    EXPECT_EQ("", Ops()) << "a picture missing from the cache is skipped";
    EXPECT_EQ(1, writer->DrawImage(&bitmap, 1000, 2000, 4000, 3000));
    // Pictures are drawn at full opacity, the first fill state of the page.
    EXPECT_EQ("0 0 0 rg\n/GS0 gs\nq 4000 0 0 3000 1000 -5000 cm /Image0 Do Q\n", Body());
    // Through the renderer, a second time: the same name, full opacity already written.
    eg_image image(&bitmap);
    image.set_instance(pdf.CreateImage(&image));
    EXPECT_EQ(1, pdf.DrawImage(image.get_instance(), 1000, 2000, 4000, 3000));
    EXPECT_EQ("0 0 0 rg\n/GS0 gs\nq 4000 0 0 3000 1000 -5000 cm /Image0 Do Q\nq 4000 0 0 3000 1000 -5000 cm /Image0 Do Q\n", Body());
}

TEST(PdfRendererMetafiles, RasterSizeFollowsTheDestination)
{
    Gdiplus::Metafile metafile(testsupport::RedAndBlueMetafile(), TRUE);
    const int w = (int)metafile.GetWidth(), h = (int)metafile.GetHeight();
    // The caller owns the returned bitmap. A logical unit gets about 0.06 pixels: 10000 units give
    // 599 pixels and 5000 give 299.
    std::unique_ptr<Gdiplus::Bitmap> bitmap(XGraphics::RenderMetafileToBitmap(&metafile, 0, 0, w, h, 10000, 5000));
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(599u, bitmap->GetWidth());
    EXPECT_EQ(299u, bitmap->GetHeight());
    // The metafile was drawn: its left half red, its right half blue.
    Gdiplus::Color left, right;
    // The two sample points lie well away from the border between the colours near column 300, so
    // smoothing there cannot touch them.
    bitmap->GetPixel(100, 150, &left);
    bitmap->GetPixel(500, 150, &right);
    EXPECT_EQ(0xFFFF0000u, left.GetValue() | 0) << std::hex << left.GetValue();
    EXPECT_EQ(0xFF0000FFu, right.GetValue()) << std::hex << right.GetValue();
    // Negative sizes count by their length; under two raster pixels nothing is made.
    bitmap.reset(XGraphics::RenderMetafileToBitmap(&metafile, 0, 0, w, h, -10000, -5000));
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(599u, bitmap->GetWidth());
    // 30 units come to about 1.8 pixels, so null is returned even though the other side would be
    // large enough.
    EXPECT_EQ(nullptr, XGraphics::RenderMetafileToBitmap(&metafile, 0, 0, w, h, 30, 5000));
    // A huge destination is held at 4096 pixels on its long side.
    bitmap.reset(XGraphics::RenderMetafileToBitmap(&metafile, 0, 0, w, h, 10000000, 5000000));
    ASSERT_NE(nullptr, bitmap);
    EXPECT_EQ(4096u, bitmap->GetWidth());
    EXPECT_EQ(2048u, bitmap->GetHeight());
    // A source rectangle of the right half fills the bitmap with blue.
    bitmap.reset(XGraphics::RenderMetafileToBitmap(&metafile, w / 2, 0, w - w / 2, h, 10000, 5000));
    ASSERT_NE(nullptr, bitmap);
    bitmap->GetPixel(100, 150, &left);
    EXPECT_EQ(0xFF0000FFu, left.GetValue()) << std::hex << left.GetValue();
}

TEST_F(WriterTest, AMetafileIsDrawnAsARasterAndLeavesNoCacheEntry)
{
    Gdiplus::Metafile metafile(testsupport::RedAndBlueMetafile(), TRUE);
    eg_image image(&metafile);
    image.set_instance(pdf.CreateImage(&image));
    // A metafile without a cache entry returns 0, unlike a bitmap given straight to the writer,
    // which is skipped with 1.
    EXPECT_EQ(0, pdf.DrawImage(image.get_instance(), 0, 0, 10000, 5000)) << "not in the cache";
    egImgSrc source;
    source.Write(1, [](zArchive& ar) { ar.WriteInt32(9); });
    doc.GetImageSourceCache().SetAt(&metafile, source);
    EXPECT_EQ(1, pdf.DrawImage(image.get_instance(), 0, 0, 10000, 5000));
    EXPECT_NE(std::string::npos, Body().find("q 10000 0 0 5000 0 -5000 cm /Image0 Do Q\n")) << Body();
    // The raster is a temporary bitmap entered in the cache for the time of the drawing. Entries
    // are found by address, so one left behind could later be taken for another picture that
    // happens to get the same address.
    EXPECT_EQ(1, doc.GetImageSourceCache().GetCount()) << "the bitmap's entry went with it";
    // 20 units come to about 1.2 pixels, so no raster is made and the failure is passed on.
    EXPECT_EQ(0, pdf.DrawImage(image.get_instance(), 0, 0, 20, 20)) << "under two raster pixels";
}

// ---------------------------------------------------------------------------------------------
// Text

class TextTest : public WriterTest
{
protected:
    // A font of 1000 logical units, so one thousandth of an em is one unit.
    bool Use(const char16_t* face, int weight = FW_NORMAL)
    {
        source = std::make_unique<eg_win_font>(Logfont(face, 1000, weight));
        descriptor = GetFontDescriptor(source.get());
        if (!descriptor) return false;
        source->set_instance(pdf.CreateFont(source.get()));
        return true;
    }
    // Positions at the natural advances from (x, y), less `closer` before the second glyph.
    std::vector<Gdiplus::PointF> Natural(const std::u16string& text, float x, float y, int closer = 0)
    {
        std::vector<Gdiplus::PointF> at;
        for (size_t i = 0; i < text.size(); i++)
        {
            at.emplace_back(x, y);
            x += descriptor->GetGlyphWidth(descriptor->GetGlyph(text[i])) - (i == 0 ? closer : 0);
        }
        return at;
    }
    // The positions are read by index, one for each character, so the vector must be at least as
    // long as the text.
    int Draw(const std::u16string& text, const std::vector<Gdiplus::PointF>& at, const Gdiplus::Matrix* m = nullptr)
    {
        return pdf.DrawDriverString((const WORD*)text.c_str(), (int)text.size(), source->get_instance(),
                                    black.get_instance(), at.data(), m);
    }

    std::unique_ptr<eg_win_font> source;
    ftOpenTypeDescriptor* descriptor = nullptr;
    eg_solide_brush black{0xFF000000};

    // The brush needs its graphics object before the first Draw, which uses get_instance without
    // creating one.
    void SetUp() override { Brush(black); }
};

TEST_F(TextTest, NaturalSpacingIsOneStringAndKerningAnArray)
{
    if (!Use(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
    const std::u16string av = u"AV";
    ASSERT_EQ(1, Draw(av, Natural(av, 100, 2000)));
    // Both glyphs stand where the font's own widths put them, so one string is enough and no
    // adjustment is written.
    EXPECT_EQ("BT\n0 0 0 rg\n/GS0 gs\n/F0 1000 Tf\n100 -2000 Td\n(" + Glyphs(descriptor, av) + ") Tj\nET\n", Body());
    size_t before = Ops().size();
    ASSERT_EQ(1, Draw(av, Natural(av, 100, 2000, 120)));
    // Numbers in a TJ array are thousandths of the font size and move the next glyph back when
    // positive. At size 1000 the 120 units are written as 120. Font and colour are not repeated,
    // because they outlast the text object.
    EXPECT_EQ("BT\n100 -2000 Td\n[(" + Glyphs(descriptor, u"A") + ")120(" + Glyphs(descriptor, u"V") + ")] TJ\nET\n",
              Ops().substr(before));
}

TEST_F(TextTest, TwoBaselinesInOneTextObject)
{
    if (!Use(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
    const std::u16string text = u"ab";
    // The second glyph is straight below the first. Td counts from the start of the previous line,
    // not from the end of its text, so the step is 0 and -(3200 - 2000) = -1200.
    std::vector<Gdiplus::PointF> at = {{100, 2000}, {100, 3200}};
    ASSERT_EQ(1, Draw(text, at));
    EXPECT_EQ("BT\n0 0 0 rg\n/GS0 gs\n/F0 1000 Tf\n100 -2000 Td\n(" + Glyphs(descriptor, u"a") + ") Tj\n0 -1200 Td\n(" +
                  Glyphs(descriptor, u"b") + ") Tj\nET\n",
              Body());
}

TEST_F(TextTest, TurnedTextKeepsItsKerningUnit)
{
    if (!Use(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
    Gdiplus::Matrix turned;
    turned.Rotate(90);
    const std::u16string av = u"AV";
    // The glyphs are at natural distances along the text's own direction. If the spacing were
    // compared without regard to the turn, a false adjustment would appear as a TJ array; the turn
    // belongs in the text matrix, Tm.
    ASSERT_EQ(1, Draw(av, Natural(av, 100, 2000), &turned));
    std::string body = Body();
    EXPECT_NE(std::string::npos, body.find(") Tj\n")) << body;
    EXPECT_EQ(std::string::npos, body.find("TJ")) << body;
    EXPECT_NE(std::string::npos, body.find(" Tm\n")) << body;
}

TEST_F(TextTest, SimulatedBoldStrokesTheOutlines)
{
    // The test needs a face for which bold has to be imitated. That is done by text mode 2, fill
    // and stroke, with a pen of 1000 / 50 = 20 units.
    if (!Use(u"WenQuanYi Micro Hei", FW_BOLD)) GTEST_SKIP() << "WenQuanYi Micro Hei not installed";
    const std::u16string text = u"中";
    ASSERT_EQ(1, Draw(text, Natural(text, 0, 1000)));
    std::string body = Body();
    size_t tr = body.find("2 Tr\n"), tf = body.find(" Tf\n");
    ASSERT_NE(std::string::npos, tr) << body;
    EXPECT_LT(tr, tf);
    EXPECT_NE(std::string::npos, body.find("20 w\n")) << "a fiftieth of the size: " << body;
    eg_win_font regular(Logfont(u"WenQuanYi Micro Hei", 1000));
    regular.set_instance(pdf.CreateFont(&regular));
    size_t before = Ops().size();
    std::vector<Gdiplus::PointF> at = Natural(text, 0, 3000);
    pdf.DrawDriverString((const WORD*)text.c_str(), 1, regular.get_instance(), black.get_instance(), at.data(), nullptr);
    // The text mode outlasts ET, so a regular font must set it back to 0. Otherwise all text after
    // a bold one would be stroked too.
    EXPECT_NE(std::string::npos, Ops().find("0 Tr\n", before)) << Ops().substr(before);
}

TEST_F(TextTest, TextAsOutlinesIsAFilledPath)
{
    if (!Use(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
    const std::u16string text = u"Hi";
    // A length of zero returns 1 and leaves the page unstarted.
    EXPECT_EQ(1, pdf.GetWriter()->FillStringOutline(text.c_str(), 0, static_cast<XFont*>(source->get_instance()),
                                                     Gdiplus::RectF(0, 0, 0, 0), nullptr, &black));
    EXPECT_EQ("", Ops());
    // DrawString takes the outline way even for a face that could be embedded; the other text
    // tests reach the text operators through DrawDriverString.
    EXPECT_EQ(1, pdf.DrawString(text.c_str(), 2, source->get_instance(), Gdiplus::PointF(0, 0), black.get_instance()));
    std::string body = Body();
    EXPECT_EQ(std::string::npos, body.find("BT")) << body;
    EXPECT_EQ(0u, body.find("0 0 0 rg\n/GS0 gs\n")) << body;
    EXPECT_NE(std::string::npos, body.find(" l h\n")) << body;
    EXPECT_EQ("f*\n", body.substr(body.size() - 3)) << body;
    EXPECT_TRUE(page->GetResources()->Find(pdfResourceKeys::Font) == nullptr) << "no font resource is used";
}

TEST_F(TextTest, AFaceTheFontCodeRefusesIsFilledAsAPath)
{
    // A face with CFF outlines cannot be embedded as TrueType.
    if (!Use(u"DejaVu Sans")) GTEST_SKIP() << "DejaVu Sans not installed";
    eg_win_font refused(Logfont(u"C059", 1000));
    // When the face is missing, another one may be found in its place and get a descriptor. The
    // test would then say nothing about refused faces, so it is skipped.
    if (GetFontDescriptor(&refused)) GTEST_SKIP() << "no face with CFF outlines installed";
    refused.set_instance(pdf.CreateFont(&refused));
    const std::u16string text = u"Hi";
    // The positions are set by hand, as there is no descriptor to ask for widths.
    std::vector<Gdiplus::PointF> at = {{0, 1000}, {700, 1000}};
    EXPECT_EQ(1, pdf.DrawDriverString((const WORD*)text.c_str(), 2, refused.get_instance(), black.get_instance(),
                                      at.data(), nullptr));
    std::string body = Body();
    EXPECT_EQ(std::string::npos, body.find("Tf")) << body;
    EXPECT_EQ("f*\n", body.substr(body.size() - 3)) << body;
}

// ---------------------------------------------------------------------------------------------
// Patterns

TEST_F(WriterTest, PatternsAndTheirRefusals)
{
    Gdiplus::Bitmap texture(8, 8, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            texture.SetPixel(x, y, Gdiplus::Color(255, (BYTE)(30 * x), 90, (BYTE)(30 * y)));
    struct Case
    {
        const char* name;
        std::function<int(XGraphics&)> fill;
        const char* expected; // what follows the prologue
    };
    // Both brushes use the same bitmap. They differ only in whether the cache has its entry when
    // they are used.
    eg_texture_brush cached(&texture), uncached(&texture);
    eg_linear_brush ramp(0xFFFF0000, 0xFF0000FF, 0.0f, Gdiplus::RectF(0, 0, 1000, 10));
    eg_linear_brush thin(0xFF00FF00, 0xFF0000FF, 0.0f, Gdiplus::RectF(0, 0, 1, 1));
    eg_solide_brush any(0xFF000000);
    // The texture without an entry still writes its rectangle but ends it with "n", so nothing is
    // painted. A gradient over a 1 by 1 area gets no cell and falls back to its first colour,
    // green. The hatches take their colours from the arguments, so the black of the brush passed
    // along never shows; with 0 as the fifth argument there is no cell and the first of the two
    // colours, red, is used alone.
    const Case cases[] = {
        {"texture", [&](XGraphics& g) { return g.FillRectangle(Brush(cached), Gdiplus::RectF(0, 0, 100, 100)); },
         "/Pattern cs\n/Pa0 scn\n0 0 100 -100 re f\n"},
        {"gradient", [&](XGraphics& g) { return g.FillRectangle(Brush(ramp), Gdiplus::RectF(0, 0, 100, 100)); },
         "/Pattern cs\n/Pa0 scn\n0 0 100 -100 re f\n"},
        {"a texture missing from the cache draws nothing",
         [&](XGraphics& g) { return g.FillRectangle(Brush(uncached), Gdiplus::RectF(0, 0, 100, 100)); },
         "0 0 100 -100 re n\n"},
        {"a gradient without a cell fills with its first colour",
         [&](XGraphics& g) { return g.FillRectangle(Brush(thin), Gdiplus::RectF(0, 0, 100, 100)); },
         "0 1 0 rg\n/GS0 gs\n0 0 100 -100 re f\n"},
        {"a hatch fills through its cell",
         [&](XGraphics& g) {
             // The path only has to live for the duration of the call. It goes through the path
             // operators, so "f*" follows on a line of its own, unlike the "re f" of a rectangle.
             eg_path path;
             path.get_path()->AddRectangle(Gdiplus::RectF(0, 0, 100, 100));
             path.set_instance(g.CreateGeometry(&path));
             return g.FillPath(Brush(any), 3, 0xFFFF0000, 0xFFFFFFFF, 1, path.get_instance());
         },
         "/Pattern cs\n/Pa0 scn\n0 0 100 -100 re\nf*\n"},
        {"a hatch without a cell fills with its figure colour",
         [&](XGraphics& g) {
             eg_path path;
             path.get_path()->AddRectangle(Gdiplus::RectF(0, 0, 100, 100));
             path.set_instance(g.CreateGeometry(&path));
             return g.FillPath(Brush(any), 3, 0xFFFF0000, 0xFFFFFFFF, 0, path.get_instance());
         },
         "1 0 0 rg\n/GS0 gs\n0 0 100 -100 re\nf*\n"},
    };
    egImgSrc source;
    source.Write(1, [](zArchive& ar) { ar.WriteInt32(11); });
    doc.GetImageSourceCache().SetAt(&texture, source);
    for (const Case& c : cases)
    {
        // Each case gets its own page. Pattern names then start again at /Pa0 and no colour is
        // left over from the case before, so every expected text is complete in itself.
        pdf.ClosePage();
        page = doc.AddPage();
        page->SetPageSize(210, 297);
        pdf.OpenPage(page, 0, 0);
        // The case is recognised by the word "missing" in its name, so renaming it would leave the
        // entry in place and change the result. The entry is put back after each case, which keeps
        // the order of the cases free.
        if (std::string(c.name).find("missing") != std::string::npos) doc.GetImageSourceCache().RemoveKey(&texture);
        EXPECT_EQ(1, c.fill(pdf)) << c.name;
        EXPECT_EQ(c.expected, Body()) << c.name;
        doc.GetImageSourceCache().SetAt(&texture, source);
    }
}
