// Lengths with their units, colours in RGB and CMYK, the drawing transform and the text matrix.
#include <gtest/gtest.h>

#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/render/xcolor.h"
#include "graphics/pdf/render/xmatrix.h"
#include "graphics/pdf/render/xunit.h"

#include <windows.h>
#include <gdiplus.h>

#include <string>

using namespace eg_pdf;

namespace
{
std::string Text(const eAnsiString& s)
{
    return std::string(s.GetBuffer(), s.GetLength());
}

void Elements(const XMatrix& m, float* e)
{
    m.GetMatrix()->GetElements(e);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// XUnit

TEST(PdfUnits, ConversionTableFormsProductsBeforeDivisions)
{
    const XGraphicsUnit units[5] = {XGraphicsUnit::Point, XGraphicsUnit::Inch, XGraphicsUnit::Millimeter,
                                    XGraphicsUnit::Centimeter, XGraphicsUnit::Presentation};
    // Whole lengths: each result is the double nearest the exact quotient.
    const double v = 10;
    const double expected[5][5] = {
        // to: Point, Inch, Millimeter, Centimeter, Presentation
        {10, 10.0 / 72, 3.5277777777777777, 0.3527777777777778, 13.333333333333334},       // from Point
        {720, 10, 254, 25.4, 960},                                                        // from Inch
        {28.346456692913385, 0.3937007874015748, 10, 1, 37.79527559055118},               // from Millimeter
        {283.46456692913387, 3.937007874015748, 100, 10, 377.9527559055118},              // from Centimeter
        {7.5, 10.0 / 96, 2.6458333333333335, 0.26458333333333334, 10},                    // from Presentation
    };
    for (int from = 0; from < 5; ++from)
    {
        XUnit length(v, units[from]);
        const double got[5] = {length.Point(), length.Inch(), length.Millimeter(), length.Centimeter(),
                               length.Presentation()};
        for (int to = 0; to < 5; ++to)
        {
            EXPECT_EQ(expected[from][to], got[to]) << "from " << from << " to " << to;
            EXPECT_EQ(got[to], length.GetValue(units[to])) << "from " << from << " to " << to;
        }
    }
    EXPECT_EQ(28.346456692913385, XUnit(10, XGraphicsUnit::Millimeter).Point());
    EXPECT_EQ(841.8897637795276, XUnit(297, XGraphicsUnit::Millimeter).Point());
}

TEST(PdfUnits, UnknownUnitsGiveZeroAndChangeNothing)
{
    XUnit odd(5, (XGraphicsUnit)7);
    EXPECT_EQ(0, odd.Point());
    EXPECT_EQ(0, odd.Inch());
    EXPECT_EQ(0, odd.Millimeter());
    EXPECT_EQ(0, odd.Centimeter());
    EXPECT_EQ(0, odd.Presentation());
    EXPECT_TRUE(odd.GetSuffix().IsEmpty());
    XUnit mm(25.4, XGraphicsUnit::Millimeter);
    EXPECT_EQ(0, mm.GetValue((XGraphicsUnit)5));
    EXPECT_EQ(0, mm.GetValue((XGraphicsUnit)-1));
    mm.ConvertType((XGraphicsUnit)5);
    EXPECT_EQ(25.4, mm.GetValue());
    EXPECT_EQ(XGraphicsUnit::Millimeter, mm.GetType());
    mm.ConvertType((XGraphicsUnit)-1);
    EXPECT_EQ(XGraphicsUnit::Millimeter, mm.GetType());
}

TEST(PdfUnits, ConvertTypeSuffixesAndEquality)
{
    XUnit length(25.4, XGraphicsUnit::Millimeter);
    length.ConvertType(XGraphicsUnit::Centimeter);
    EXPECT_EQ(2.54, length.GetValue());
    EXPECT_EQ(XGraphicsUnit::Centimeter, length.GetType());
    length.ConvertType(XGraphicsUnit::Centimeter);
    EXPECT_EQ(2.54, length.GetValue());
    length.ConvertType(XGraphicsUnit::Inch);
    EXPECT_DOUBLE_EQ(1, length.GetValue());

    const std::pair<XGraphicsUnit, std::u16string> suffixes[] = {
        {XGraphicsUnit::Point, u"pt"},      {XGraphicsUnit::Inch, u"in"},         {XGraphicsUnit::Millimeter, u"mm"},
        {XGraphicsUnit::Centimeter, u"cm"}, {XGraphicsUnit::Presentation, u"pu"},
    };
    for (const auto& s : suffixes)
        EXPECT_EQ(s.second, std::u16string((const WCHAR*)XUnit(1, s.first).GetSuffix())) << (int)s.first;

    EXPECT_FALSE(XUnit(1, XGraphicsUnit::Inch) == XUnit(72, XGraphicsUnit::Point));
    EXPECT_TRUE(XUnit(1, XGraphicsUnit::Inch) != XUnit(72, XGraphicsUnit::Point));
    EXPECT_TRUE(XUnit(72) == XUnit(72, XGraphicsUnit::Point));
    EXPECT_TRUE(XUnit() == XUnit::Zero);
    XUnit copy(XUnit(3, XGraphicsUnit::Centimeter));
    EXPECT_TRUE(copy == XUnit(3, XGraphicsUnit::Centimeter));
    copy.SetValue(4, XGraphicsUnit::Inch);
    EXPECT_EQ(4, copy.GetValue());
    EXPECT_EQ(XGraphicsUnit::Inch, copy.GetType());
    // A text is not read as a number.
    XUnit fromText(u"  12mm ");
    EXPECT_TRUE(fromText == XUnit::Zero);
    EXPECT_TRUE(XUnit((const WCHAR*)nullptr) == XUnit::Zero);
}

TEST(PdfUnits, TrimMarginsSizesAndPoints)
{
    pdfTrimMargins margins;
    EXPECT_EQ(0, margins.m_bSet);
    EXPECT_TRUE(margins.m_left == XUnit::Zero);
    margins.SetMargins(1, 2, 3, 4);
    EXPECT_EQ(1, margins.m_bSet);
    EXPECT_TRUE(margins.m_top == XUnit(2));
    EXPECT_TRUE(margins.m_bottom == XUnit(4, XGraphicsUnit::Point));
    pdfTrimMargins copy(margins);
    EXPECT_EQ(1, copy.m_bSet);
    EXPECT_EQ(3, copy.m_right.GetValue());
    pdfTrimMargins assigned;
    assigned = margins;
    EXPECT_EQ(1, assigned.m_left.GetValue());

    XSize size(3, 4);
    size.Set(5, 6);
    EXPECT_EQ(5, size.m_width);
    EXPECT_EQ(6, size.m_height);
    XPoint point(1, 2);
    point.Set(-1, -2);
    EXPECT_EQ(-1, point.m_x);
    EXPECT_EQ(-2, point.m_y);
}

// ---------------------------------------------------------------------------------------------
// XColor

TEST(PdfColors, ArgbGivesCmykAndComesBack)
{
    XColor orange((DWORD)0x80FF8000);
    EXPECT_EQ(XColor::SpaceRgb, orange.m_space);
    EXPECT_EQ(128.0f / 255.0f, orange.m_alpha);
    EXPECT_EQ(255, orange.m_r);
    EXPECT_EQ(128, orange.m_g);
    EXPECT_EQ(0, orange.m_b);
    EXPECT_EQ(0.0f, orange.m_cyan);
    EXPECT_EQ(127.0f / 255.0f, orange.m_magenta);
    EXPECT_EQ(1.0f, orange.m_yellow);
    EXPECT_EQ(0.0f, orange.m_black);
    EXPECT_EQ((DWORD)0x80FF8000, orange.ToArgb());

    for (DWORD a = 0; a < 256; ++a)
    {
        DWORD argb = (a << 24) | 0x123456;
        EXPECT_EQ(argb, XColor(argb).ToArgb()) << a;
        EXPECT_EQ(argb, XColor((int)a, 0x12, 0x34, 0x56).ToArgb()) << a;
    }

    XColor black((DWORD)0xFF000000);
    EXPECT_EQ(0.0f, black.m_cyan);
    EXPECT_EQ(0.0f, black.m_magenta);
    EXPECT_EQ(0.0f, black.m_yellow);
    EXPECT_EQ(1.0f, black.m_black);
    EXPECT_EQ(1.0f, black.m_alpha);

    XColor none;
    EXPECT_EQ(0.0f, none.m_alpha);
    EXPECT_EQ(1.0f, none.m_black);
    EXPECT_EQ((DWORD)0, none.ToArgb());

    // Only the low byte of an int alpha counts.
    EXPECT_EQ((DWORD)0x01020304, XColor(0x101, 2, 3, 4).ToArgb());
    EXPECT_EQ((DWORD)0x7F0A0B0C, XColor(Gdiplus::Color(0x7F, 0x0A, 0x0B, 0x0C)).ToArgb());
}

TEST(PdfColors, CmykGivesCappedRgb)
{
    XColor black(1.0, 0.0, 0.0, 0.0, 1.0);
    EXPECT_EQ(XColor::SpaceCmyk, black.m_space);
    EXPECT_EQ(30, black.m_r);
    EXPECT_EQ(30, black.m_g);
    EXPECT_EQ(30, black.m_b);
    EXPECT_EQ(0.0f, black.m_gray);
    EXPECT_EQ((DWORD)0xFF1E1E1E, black.ToArgb());

    XColor cyan(1.0, 1.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(30, cyan.m_r);
    EXPECT_EQ(255, cyan.m_g);
    EXPECT_EQ(255, cyan.m_b);
    EXPECT_NEAR(0.7f, cyan.m_gray, 1e-6);

    XColor paper(1.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_EQ(255, paper.m_r);
    EXPECT_EQ(1.0f, paper.m_gray);

    // Values outside 0..1 are clamped.
    XColor clamped(2.0, -1.0, 0.5, 3.0, -0.5);
    EXPECT_EQ(1.0f, clamped.m_alpha);
    EXPECT_EQ(0.0f, clamped.m_cyan);
    EXPECT_EQ(0.5f, clamped.m_magenta);
    EXPECT_EQ(1.0f, clamped.m_yellow);
    EXPECT_EQ(0.0f, clamped.m_black);
    EXPECT_EQ(255, clamped.m_r);
    EXPECT_EQ(127, clamped.m_g);
    EXPECT_EQ(30, clamped.m_b);
}

TEST(PdfColors, ColorTextIsOneSharedBuffer)
{
    EXPECT_EQ("1 1 1", Text(XColor((DWORD)0xFFFFFFFF).ColorText(0)));
    EXPECT_EQ("1 0.502 0", Text(XColor(255, 255, 128, 0).ColorText(0)));
    EXPECT_EQ("1 0.502 0", Text(XColor(255, 255, 128, 0).ColorText(1)));
    EXPECT_EQ("0 0.498 1 0", Text(XColor(255, 255, 128, 0).ColorText(2)));
    EXPECT_EQ("0 0 0 1", Text(XColor(1.0, 0.0, 0.0, 0.0, 1.0).ColorText(2)));
    EXPECT_EQ("0.118 0.118 0.118", Text(XColor(1.0, 0.0, 0.0, 0.0, 1.0).ColorText(0)));

    const eAnsiString& first = XColor((DWORD)0xFFFFFFFF).ColorText(0);
    XColor((DWORD)0xFF000000).ColorText(0);
    EXPECT_EQ("0 0 0", Text(first)) << "the text lasts until the next call";
}

TEST(PdfColors, ForColorModeAndSameCmyk)
{
    XColor cmyk(0.5, 0.0, 0.0, 0.0, 1.0);
    XColor rgb = XColor::ForColorMode(0, cmyk);
    EXPECT_EQ(XColor::SpaceRgb, rgb.m_space);
    EXPECT_EQ((DWORD)0x7F1E1E1E, rgb.ToArgb());

    XColor orange((DWORD)0xFFFF8000);
    XColor asCmyk = XColor::ForColorMode(1, orange);
    EXPECT_EQ(XColor::SpaceCmyk, asCmyk.m_space);
    EXPECT_EQ(orange.m_magenta, asCmyk.m_magenta);
    EXPECT_EQ(1.0f, asCmyk.m_yellow);
    EXPECT_EQ(1.0f, asCmyk.m_alpha);

    // Colours already in the mode's form, and every other mode, pass unchanged.
    EXPECT_EQ(orange.ToArgb(), XColor::ForColorMode(0, orange).ToArgb());
    EXPECT_EQ(XColor::SpaceRgb, XColor::ForColorMode(2, orange).m_space);
    EXPECT_EQ(XColor::SpaceCmyk, XColor::ForColorMode(1, cmyk).m_space);
    EXPECT_EQ(XColor::SpaceCmyk, XColor::ForColorMode(2, cmyk).m_space);

    EXPECT_TRUE(XColor::SameCmyk(cmyk, XColor(1.0, 0.0, 0.0, 0.0, 1.0)));
    EXPECT_FALSE(XColor::SameCmyk(cmyk, XColor(1.0, 0.1, 0.0, 0.0, 1.0)));
    EXPECT_FALSE(XColor::SameCmyk(XColor((DWORD)0xFF000000), XColor((DWORD)0xFF000000)))
        << "RGB colours are never the same CMYK";

    XColor cleared(orange);
    cleared.Clear();
    EXPECT_EQ(XColor::SpaceRgb, cleared.m_space);
    EXPECT_EQ((DWORD)0, cleared.ToArgb());
    EXPECT_EQ(0.0f, cleared.m_yellow);
    XColor assigned;
    assigned = cmyk;
    EXPECT_TRUE(XColor::SameCmyk(assigned, cmyk));
}

// ---------------------------------------------------------------------------------------------
// XMatrix

TEST(PdfMatrices, FlipYAndAppendTo)
{
    struct Case
    {
        float in[6];
        float out[6];
    };
    const Case cases[] = {
        {{1, 0, 0, 1, 0, 100}, {1, 0, 0, 1, 0, -100}},
        {{0, 1, -1, 0, 0, 0}, {0, -1, 1, 0, 0, 0}},
        {{2, 0.5f, -0.25f, 3, 7, -8}, {2, -0.5f, 0.25f, 3, 7, 8}},
    };
    for (const Case& c : cases)
    {
        XMatrix m;
        Gdiplus::Matrix g(c.in[0], c.in[1], c.in[2], c.in[3], c.in[4], c.in[5]);
        m.SetElements(&g);
        m.FlipY();
        float e[6];
        Elements(m, e);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(c.out[i], e[i]) << i;
    }

    XMatrix m;
    Gdiplus::Matrix g(1, 0, 0.5f, 1, 10.25f, -2);
    m.SetElements(&g);
    eAnsiString text;
    text.AppendString("q\n");
    m.AppendTo(text);
    EXPECT_EQ("q\n1 0 0.5 1 10.25 -2 cm\n", Text(text));
    text.Empty();
    Gdiplus::Matrix third(1.0f / 3, 0, 0, 1, 0, 0);
    m.SetElements(&third);
    m.AppendTo(text);
    EXPECT_EQ("0.3333 0 0 1 0 0 cm\n", Text(text));
}

TEST(PdfMatrices, ComposeOrderCopyAndIdentity)
{
    XMatrix scale;
    scale.GetMatrix()->Scale(2, 2);
    XMatrix move;
    move.GetMatrix()->Translate(10, 0);
    EXPECT_FALSE(move.IsIdentity());

    XMatrix first(scale);
    first.ComposeFirst(&move); // the move happens before the scale
    float e[6];
    Elements(first, e);
    EXPECT_EQ(20, e[4]);

    XMatrix last(scale);
    last.ComposeLast(&move); // the move happens after the scale
    Elements(last, e);
    EXPECT_EQ(10, e[4]);
    EXPECT_EQ(2, e[0]);

    last.ComposeFirst(nullptr);
    last.ComposeLast(nullptr);
    Elements(last, e);
    EXPECT_EQ(10, e[4]);

    XMatrix identity;
    EXPECT_TRUE(identity.IsIdentity());
    identity.SetElements(nullptr);
    EXPECT_TRUE(identity.IsIdentity());
    XMatrix copy(move);
    move.GetMatrix()->Reset();
    Elements(copy, e);
    EXPECT_EQ(10, e[4]) << "a copy owns its own matrix";
}

// ---------------------------------------------------------------------------------------------
// XTextMatrix

TEST(PdfTextMatrix, MovesAreWrittenOnceAsTd)
{
    XTextMatrix tm;
    eAnsiString text;
    tm.SetPosition(100, 200);
    tm.WriteTo(text);
    EXPECT_EQ("100 200 Td\n", Text(text));
    tm.WriteTo(text);
    tm.SetPosition(100, 200);
    tm.WriteTo(text);
    EXPECT_EQ("100 200 Td\n", Text(text)) << "the same position is written once";

    text.Empty();
    tm.SetPosition(100.4, 200);
    tm.WriteTo(text);
    EXPECT_EQ("0 0 Td\n", Text(text));
    EXPECT_EQ(100, tm.m_written[4]) << "the stream still holds the whole position";
    text.Empty();
    tm.SetPosition(110.6, 190);
    tm.WriteTo(text);
    EXPECT_EQ("10 -10 Td\n", Text(text));
    EXPECT_EQ(110, tm.m_written[4]);
    EXPECT_EQ(190, tm.m_written[5]);

    // A move left by a fraction is written as no move, and the held position stays where the
    // stream is.
    text.Empty();
    tm.SetPosition(109.6, 190);
    tm.WriteTo(text);
    EXPECT_EQ("0 0 Td\n", Text(text));
    EXPECT_EQ(110, tm.m_written[4]);
    text.Empty();
    tm.SetPosition(109, 189.5);
    tm.WriteTo(text);
    EXPECT_EQ("-1 0 Td\n", Text(text));
    EXPECT_EQ(109, tm.m_written[4]);
    EXPECT_EQ(190, tm.m_written[5]);
    tm.SetPosition(110, 190);
    tm.WriteTo(text);

    // Within 0.001 of the identity counts as the identity.
    text.Empty();
    tm.SetPosition(115, 190);
    tm.m_matrix[0] = 0.9999;
    tm.WriteTo(text);
    EXPECT_EQ("5 0 Td\n", Text(text));
    EXPECT_EQ(0.9999, tm.GetA());
}

TEST(PdfTextMatrix, RotationsAndSkewsWriteTm)
{
    XTextMatrix tm;
    eAnsiString text;
    Gdiplus::Matrix quarter(0, 1, -1, 0, 0, 0);
    tm.SetPosition(50.7, 60.2);
    tm.Multiply(&quarter);
    tm.WriteTo(text);
    EXPECT_EQ("0 -1 1 0 50 60 Tm\n", Text(text));
    EXPECT_EQ(0, tm.m_written[0]);
    EXPECT_EQ(50, tm.m_written[4]);

    // Back to upright: the held matrix is rotated, so the whole matrix is written again.
    text.Empty();
    tm.Multiply(nullptr);
    tm.WriteTo(text);
    EXPECT_EQ("1 0 0 1 50 60 Tm\n", Text(text));
    // The held position is whole; the fraction left over is a move that truncates to nothing.
    text.Empty();
    tm.WriteTo(text);
    EXPECT_EQ("0 0 Td\n", Text(text));

    text.Empty();
    tm.Reset();
    tm.SetPosition(10, 20);
    tm.Skew();
    EXPECT_EQ(0.3, tm.m_matrix[2]);
    EXPECT_EQ(1, tm.m_matrix[3]);
    tm.WriteTo(text);
    EXPECT_EQ("1 0 0.3 1 10 20 Tm\n", Text(text));

    Gdiplus::Matrix scale(2, 0, 0, 3, 99, 99);
    XTextMatrix scaled;
    scaled.SetPosition(1, 2);
    scaled.Multiply(&scale);
    EXPECT_EQ(2, scaled.m_matrix[0]);
    EXPECT_EQ(3, scaled.m_matrix[3]);
    EXPECT_EQ(1, scaled.m_matrix[4]) << "the translation stays";
    XTextMatrix copy(scaled);
    EXPECT_EQ(2, copy.GetA());
}
