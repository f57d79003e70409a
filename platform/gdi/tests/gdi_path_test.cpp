// Paths recorded from glyph outlines, Bézier, pie and poly-draw figures, geometric pens and the
// charset of the ANSI code page.
#include <gtest/gtest.h>

#include "gdi_test_util.h"
#include "testsupport/logfont.h"

#include <vector>

namespace
{
int CountNotWhite(const MemDc& m, int l, int t, int r, int b)
{
    int n = 0;
    for (int y = t; y < b; ++y)
        for (int x = l; x < r; ++x) n += m.At(x, y) != RGB(255, 255, 255);
    return n;
}
} // namespace

TEST(GdiPath, TextOutlinesLandInLogicalCoordinatesWithoutDrawing)
{
    MemDc m(200, 100);
    const LOGFONTW lf = testsupport::Logfont(u"Arial", 40);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(m.dc, font);
    SetTextAlign(m.dc, TA_BASELINE);
    // Two logical units per pixel: the path comes back in logical units.
    SetMapMode(m.dc, MM_ANISOTROPIC);
    SetWindowExtEx(m.dc, 2, 2, nullptr);
    SetViewportExtEx(m.dc, 1, 1, nullptr);
    EXPECT_EQ(-1, GetPath(m.dc, nullptr, nullptr, 0));
    ASSERT_TRUE(BeginPath(m.dc));
    TextOutW(m.dc, 40, 120, u"O", 1);
    ASSERT_TRUE(EndPath(m.dc));
    const int n = GetPath(m.dc, nullptr, nullptr, 0);
    ASSERT_GT(n, 4);
    std::vector<POINT> pts(n);
    std::vector<BYTE> types(n);
    EXPECT_EQ(-1, GetPath(m.dc, pts.data(), types.data(), n - 1));
    ASSERT_EQ(n, GetPath(m.dc, pts.data(), types.data(), n));
    EXPECT_EQ(PT_MOVETO, types[0]);
    bool closed = false;
    for (int i = 0; i < n; ++i)
    {
        closed |= (types[i] & PT_CLOSEFIGURE) != 0;
        EXPECT_GE(pts[i].x, 40);
        EXPECT_LE(pts[i].x, 40 + 80);
        EXPECT_LE(pts[i].y, 121);
        EXPECT_GE(pts[i].y, 120 - 80);
    }
    EXPECT_TRUE(closed);
    EXPECT_EQ(0, CountNotWhite(m, 0, 0, 200, 100));
    SelectObject(m.dc, old);
    DeleteObject(font);
}

TEST(GdiPath, CurvesPiesAndPolyDrawReachThePixels)
{
    MemDc m(100, 100);
    const POINT bez[4] = {{10, 50}, {30, 10}, {70, 10}, {90, 50}};
    EXPECT_FALSE(PolyBezier(m.dc, bez, 3));
    ASSERT_TRUE(PolyBezier(m.dc, bez, 4));
    EXPECT_NE(RGB(255, 255, 255), m.At(50, 20)); // the curve's top is at y 20
    EXPECT_EQ(RGB(255, 255, 255), m.At(50, 40));

    m.Fill(RGB(255, 255, 255));
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(m.dc, black);
    // Counter-clockwise from the right radial to the top one: the top-right quarter.
    ASSERT_TRUE(Pie(m.dc, 0, 0, 100, 100, 100, 50, 50, 0));
    EXPECT_EQ(RGB(0, 0, 0), m.At(70, 30));
    EXPECT_EQ(RGB(255, 255, 255), m.At(30, 30));
    EXPECT_EQ(RGB(255, 255, 255), m.At(70, 70));

    m.Fill(RGB(255, 255, 255));
    // Recorded into a path, the curve is not drawn until the path is.
    ASSERT_TRUE(BeginPath(m.dc));
    PolyBezier(m.dc, bez, 4);
    EndPath(m.dc);
    EXPECT_EQ(RGB(255, 255, 255), m.At(50, 20));
    EXPECT_EQ(4, GetPath(m.dc, nullptr, nullptr, 0));
    ASSERT_TRUE(StrokeAndFillPath(m.dc));
    EXPECT_EQ(RGB(0, 0, 0), m.At(50, 30));
    EXPECT_EQ(-1, GetPath(m.dc, nullptr, nullptr, 0));
    SelectObject(m.dc, old);
    DeleteObject(black);

    m.Fill(RGB(255, 255, 255));
    const POINT pts[4] = {{10, 80}, {90, 80}, {90, 90}, {10, 90}};
    const BYTE types[4] = {PT_MOVETO, PT_LINETO, PT_MOVETO, PT_LINETO | PT_CLOSEFIGURE};
    ASSERT_TRUE(PolyDraw(m.dc, pts, types, 4));
    EXPECT_NE(RGB(255, 255, 255), m.At(50, 80));
    EXPECT_NE(RGB(255, 255, 255), m.At(50, 90));
    EXPECT_EQ(RGB(255, 255, 255), m.At(95, 85));
}

TEST(GdiPath, GeometricPenAndCharset)
{
    LOGBRUSH lb{BS_SOLID, RGB(255, 0, 0), 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, 6, &lb, 0, nullptr);
    ASSERT_NE(nullptr, pen);
    LOGPEN lp{};
    ASSERT_EQ((int)sizeof(lp), GetObjectW(pen, sizeof(lp), &lp));
    EXPECT_EQ(0x11100u, lp.lopnStyle);
    EXPECT_EQ(6, lp.lopnWidth.x);
    MemDc m(40, 40);
    HGDIOBJ old = SelectObject(m.dc, pen);
    MoveToEx(m.dc, 5, 20, nullptr);
    LineTo(m.dc, 35, 20);
    EXPECT_EQ(RGB(255, 0, 0), m.At(20, 18));
    EXPECT_EQ(RGB(255, 0, 0), m.At(20, 22));
    SelectObject(m.dc, old);
    DeleteObject(pen);
    EXPECT_EQ(GB2312_CHARSET, GetTextCharset(m.dc));
}

// A cosmetic alternate pen is one pixel wide with every other pixel set, along rows and
// columns alike, the gaps left as they were in transparent mode.
TEST(GdiPath, CosmeticAlternatePenSetsEveryOtherPixel)
{
    LOGBRUSH lb{BS_SOLID, RGB(0x7F, 0x7F, 0x7F), 0};
    HPEN pen = ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr);
    ASSERT_NE(nullptr, pen);
    MemDc m(40, 40);
    SetBkMode(m.dc, TRANSPARENT);
    HGDIOBJ old = SelectObject(m.dc, pen);
    MoveToEx(m.dc, 5, 10, nullptr);
    LineTo(m.dc, 35, 10);
    MoveToEx(m.dc, 20, 15, nullptr);
    LineTo(m.dc, 20, 35);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(i % 2 == 0 ? RGB(0x7F, 0x7F, 0x7F) : RGB(255, 255, 255), m.At(5 + i, 10)) << "row, x " << 5 + i;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(i % 2 == 0 ? RGB(0x7F, 0x7F, 0x7F) : RGB(255, 255, 255), m.At(20, 15 + i)) << "column, y " << 15 + i;
    EXPECT_EQ(RGB(255, 255, 255), m.At(35, 10)) << "the end point is left out";
    EXPECT_EQ(RGB(255, 255, 255), m.At(20, 9)) << "one pixel wide";
    EXPECT_EQ(RGB(255, 255, 255), m.At(20, 11));
    SelectObject(m.dc, old);
    DeleteObject(pen);
}

namespace
{
// The figures of a recorded path: how many start, and how many of them end closed.
struct Figures
{
    int started = 0;
    int closed = 0;
    int beziers = 0;
};

Figures RecordGlyph(HDC dc, WCHAR ch)
{
    LOGFONTW lf{};
    lf.lfHeight = -200;
    const char16_t face[] = u"RI Zadez";
    for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    SetTextAlign(dc, TA_BASELINE);
    SetBkMode(dc, TRANSPARENT);
    Figures f;
    if (BeginPath(dc) && TextOutW(dc, 50, 300, &ch, 1) && EndPath(dc))
    {
        const int n = GetPath(dc, nullptr, nullptr, 0);
        std::vector<POINT> pts(n > 0 ? n : 0);
        std::vector<BYTE> types(pts.size());
        if (n > 0 && GetPath(dc, pts.data(), types.data(), n) == n)
        {
            for (int i = 0; i < n; ++i)
            {
                const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
                f.started += kind == PT_MOVETO;
                f.beziers += kind == PT_BEZIERTO;
                // A figure is closed when its last point carries the close bit.
                const bool last = i + 1 == n || (types[i + 1] & ~PT_CLOSEFIGURE) == PT_MOVETO;
                f.closed += last && (types[i] & PT_CLOSEFIGURE) && kind != PT_MOVETO;
            }
        }
    }
    SelectObject(dc, old);
    DeleteObject(font);
    return f;
}
} // namespace

// A letter drawn into a path on the display context comes back as its outline's figures: the
// two rings of an "O", each closed, its curves as Bézier points; a straight letter has none.
// The face is the program's own, so the outlines are the same on any machine.
TEST(GdiPath, GlyphOutlinesOnTheDisplayAreClosedFigures)
{
    HDC dc = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, dc);
    const struct
    {
        WCHAR ch;
        int figures;
        bool curves;
    } cases[] = {
        {u'O', 2, true},
        {u'o', 2, true},
        {u'S', 1, true},
        {u'I', 1, false},
        {u'L', 1, false},
        // The emphasis mark of the program's face: one dot.
        {(WCHAR)0xF0A7, 1, false},
    };
    for (const auto& c : cases)
    {
        const Figures f = RecordGlyph(dc, c.ch);
        EXPECT_EQ(c.figures, f.started) << (char)c.ch;
        EXPECT_EQ(c.figures, f.closed) << (char)c.ch;
        EXPECT_EQ(c.curves, f.beziers > 0) << (char)c.ch;
        if (c.curves)
        {
            EXPECT_EQ(0, f.beziers % 3) << (char)c.ch << ": Bézier points come in threes";
        }
    }
    // A space has no outline: an empty path, not a failure.
    const Figures space = RecordGlyph(dc, u' ');
    EXPECT_EQ(0, space.started);
    DeleteDC(dc);
}
