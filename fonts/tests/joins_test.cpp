// Stretched formula glyphs built from pieces: drawn where the formula maker places them (end
// pieces at the ends, extensions repeated between them with the overlaps the maker uses), a run
// must read as one stroke, without a gap where pieces meet. Leaders repeated at their advance
// give dots, dashes, one line and spaced dashes. The pictures go to the build tree, with one
// sheet per face showing every listed code.
#include "fonts/tests/font_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

using namespace fonttest;

namespace
{

constexpr double kEm = 40;    // pixels per em
constexpr double kUnits = 2048;

// The maker's measures for "RI Zadez" at kEm: a glyph's box is its advance by the cell height
// (= em), ascent and descent split the cell as the face's cell metrics do.
struct Maker
{
    FtFace& ft;
    Canvas& canvas;
    double asc = kEm * 1638 / kUnits;
    double desc = kEm * 410 / kUnits;

    double W(uint32_t code) const { return code ? ft.Advance(code) * kEm / kUnits : 0; }
    double H(uint32_t code) const { return code ? kEm : 0; }
    void Put(uint32_t code, double x, double y, double sx = 1, double sy = 1)
    {
        if (code) canvas.DrawGlyph(ft.face(), code, kEm, x, y, sx, sy);
    }

    // Three pieces stacked: top and bottom at the ends, the extension repeated from 70 % (40 %
    // for the square bracket's corners) into each end piece.
    void VertRun(int L, int T, int R, int B, uint32_t top, uint32_t mid, uint32_t bottom)
    {
        double ht = H(top), hb = H(bottom), hm = H(mid);
        double t = T + ht * (top == 0xF0E8 ? 0.4 : 0.7);
        double u = B - hb * (bottom == 0xF0E9 ? 0.4 : 0.7);
        double wm = mid ? W(mid) : std::max(W(top), W(bottom));
        double x = (L + R - wm) / 2;
        Put(top, x, T + asc);
        Put(bottom, x, B - desc);
        if (!mid) return;
        int n = u > t ? (int)((u - t) / hm) + 1 : 0;
        if (n == 1)
            Put(mid, x, (T + B) / 2 - hm / 2 + asc);
        else
            for (int i = 0; i < n; ++i)
                Put(mid, x, t + asc + i * (u - t - hm) / (n - 1));
    }

    // The four-piece brace: ends, middle tip and two extensions.
    void VertBrace(int L, int T, int R, int B, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        double ha = H(a), hb = H(b), hc = H(c), hd = H(d), wb = W(b);
        int H_ = B - T;
        double cy = (T + B) / 2.0, s1 = T + ha * 0.3, e1 = cy - hc * 0.28;
        int n = s1 < e1 ? (int)((e1 - s1) / hd) : 0;
        double sy = 1;
        if (n == 0)
        {
            // Too low for an extension: the three pieces squeezed to fill the box.
            sy = H_ / (ha * 0.35 + hb * 0.7 + hc * 0.35);
            hb *= sy;
        }
        double x = ((L + R) - wb) / 2;
        Put(a, x, T + asc * sy, 1, sy);
        Put(b, x, cy - hb / 3 + asc * sy, 1, sy);
        Put(c, x, B - desc * sy, 1, sy);
        if (n < 1) return;
        double step = ((e1 - s1) - hd) / n;
        for (int i = 0; i <= n; ++i)
        {
            Put(d, x, s1 + asc + i * step);
            Put(d, x, s1 + H_ / 2 + asc + i * step);
        }
    }

    // Ends at the box's ends, the extension overlapping 10 % of each.
    void HorzRun(int L, int T, int R, int B, uint32_t left, uint32_t mid, uint32_t right)
    {
        double wl = W(left), wr = W(right), wm = W(mid), x1 = L + wl * 0.9, x2 = R - wr * 0.9;
        int n = mid && x1 < x2 ? (int)((x2 - x1) / wm) : 0;
        double y = (T + B) / 2 + asc * 0.05;
        Put(left, L, y);
        Put(right, R - wr, y);
        for (int i = 0; n >= 1 && i <= n; ++i)
            Put(mid, x1 + i * (x2 - x1 - wm) / n, y);
    }

    // Ends laid edge to edge with the extension, which fills the gap between them exactly.
    void HorzRunClip(int L, int T, int R, int B, uint32_t left, uint32_t mid, uint32_t right)
    {
        double x1 = L, x2 = R, y = (T + B) / 2 + asc * 0.05;
        Put(left, x1, y);
        x1 += W(left);
        x2 -= W(right);
        Put(right, x2, y);
        double wm = W(mid);
        int n = (int)((x2 - x1) / wm);
        for (int i = 0; n >= 1 && i <= n; ++i)
            Put(mid, x1 + i * ((x2 - x1) - wm) / n, y);
    }

    // The horizontal brace: ends, the tip in the middle, an extension on each side of it; too
    // narrow for an extension, the three pieces squeezed to fill the box.
    void HorzBrace(int L, int T, int R, int B, uint32_t a, uint32_t b, uint32_t c, uint32_t d)
    {
        double wa = W(a), wb = W(b), wc = W(c), wd = W(d);
        int W_ = R - L;
        double cx = (L + R) / 2.0, s1 = L + wa * 0.88, e1 = cx - wc * 0.88, sx = 1;
        int n = s1 < e1 ? (int)((e1 - s1) / wd) : 0;
        if (n == 0)
        {
            sx = W_ / ((wa + wb + wc) * 0.9);
            wb *= sx;
            wc *= sx;
        }
        double y = (T + B) / 2 + asc * 0.05;
        Put(a, L, y, sx, 1);
        Put(b, cx - wb / 2, y, sx, 1);
        Put(c, R - wc, y, sx, 1);
        for (int i = 0; n >= 1 && i <= n; ++i)
        {
            Put(d, s1 + i * ((e1 - s1) - wd * 0.95) / n, y);
            Put(d, s1 + W_ / 2 + i * ((e1 - s1) - wd) / n, y);
        }
    }

    // One glyph repeated so that the last copy ends at R.
    void RepeatH(int L, int T, int R, int B, uint32_t code)
    {
        double w = W(code), Wd = R - L, y = (T + B) / 2 + asc * 0.05;
        int n = w < Wd ? (int)(Wd / w) : 0;
        if (n < 2)
        {
            Put(code, L, y, Wd / w, 1);
            return;
        }
        for (int i = 0; i <= n; ++i)
            Put(code, L + i * (Wd - w) / n, y);
    }
};

// Rows (or columns) in [from, to) where the band across holds no ink.
int VerticalGaps(const Canvas& c, int x0, int x1, int from, int to)
{
    int gaps = 0;
    for (int y = from; y < to; ++y)
        if (c.MaxIn(x0, y, x1, y + 1) < 128) ++gaps;
    return gaps;
}

int HorizontalGaps(const Canvas& c, int y0, int y1, int from, int to)
{
    int gaps = 0;
    for (int x = from; x < to; ++x)
        if (c.MaxIn(x, y0, x + 1, y1) < 128) ++gaps;
    return gaps;
}

// Runs of ink along one row between two columns.
int InkRuns(const Canvas& c, int y, int from, int to, int* longestGap)
{
    int runs = 0, gap = 0, longest = 0;
    bool in = false;
    for (int x = from; x < to; ++x)
    {
        bool ink = c.At(x, y) >= 128;
        if (ink && !in) ++runs;
        gap = ink ? 0 : gap + 1;
        longest = std::max(longest, gap);
        in = ink;
    }
    if (longestGap) *longestGap = longest;
    return runs;
}

} // namespace

TEST(FontJoins, VerticalRunsLeaveNoGapAlongTheStroke)
{
    FtFace ft(FontFile("RiZadez.ttf"));
    ASSERT_TRUE(ft.ok());
    // The runs the delimiter pair template builds, each at a few heights (in ems).
    struct Run
    {
        const char* what;
        uint32_t top, mid, bottom;
        bool brace;
    } runs[] = {
        {"parenthesis", 0xF0EB, 0xF0ED, 0xF0EC, false},
        {"square bracket", 0xF0E8, 0xF0EA, 0xF0E9, false},
        {"curly bracket", 0xF0E0, 0xF0E1, 0xF0E2, true},
    };
    const double heights[] = {2.6, 4.0, 7.3};
    Canvas canvas(60 + 90 * 9, 60 + (int)(kEm * 7.3) + 20);
    Maker maker{ft, canvas};
    int column = 0;
    for (const Run& r : runs)
        for (double h : heights)
        {
            SCOPED_TRACE(std::string(r.what) + " " + std::to_string(h));
            int L = 30 + 90 * column++, T = 30, R = L + 60, B = T + (int)(kEm * h);
            if (r.brace)
                maker.VertBrace(L, T, R, B, r.top, r.mid, r.bottom, 0xF0E3);
            else
                maker.VertRun(L, T, R, B, r.top, r.mid, r.bottom);
            EXPECT_EQ(0, VerticalGaps(canvas, L - 10, R + 10, T + 2, B - 2));
            // Ink stays in the box: the run is as tall as asked.
            EXPECT_GE(canvas.MaxIn(L - 10, T, R + 10, T + 3), 128);
            EXPECT_GE(canvas.MaxIn(L - 10, B - 3, R + 10, B), 128);
        }
    EXPECT_TRUE(canvas.SavePng("font_joins_vertical.png"));
}

TEST(FontJoins, HorizontalRunsLeaveNoGapAlongTheStroke)
{
    FtFace ft(FontFile("RiZadez.ttf"));
    ASSERT_TRUE(ft.ok());
    const int widths[] = {90, 171, 333, 517};
    Canvas canvas(600, 40 + 60 * 4 * 4);
    Maker maker{ft, canvas};
    int row = 0;
    for (int w : widths)
    {
        struct Case
        {
            const char* what;
            int kind; // 0 run, 1 clipped run, 2 repeat, 3 brace
            uint32_t left, mid, right;
        } cases[] = {
            {"arc / brace run", 0, 0xF0FD, 0xF0FE, 0xF0FB},
            {"vector arrow", 1, 0xF098, 0xF099, 0xF097},
            {"rule", 2, 0, 0xF0DF, 0},
            {"horizontal brace", 3, 0xF0FD, 0xF0FC, 0xF0FB},
        };
        for (const Case& k : cases)
        {
            SCOPED_TRACE(std::string(k.what) + " " + std::to_string(w));
            int L = 30, T = 20 + 60 * row++, R = L + w, B = T + 40;
            if (k.kind == 0)
                maker.HorzRun(L, T, R, B, k.left, k.mid, k.right);
            else if (k.kind == 1)
                maker.HorzRunClip(L, T, R, B, k.left, k.mid, k.right);
            else if (k.kind == 2)
                maker.RepeatH(L, T, R, B, k.mid);
            else
                maker.HorzBrace(L, T, R, B, k.left, k.mid, k.right, 0xF0FE);
            EXPECT_EQ(0, HorizontalGaps(canvas, T - 20, B + 20, L + 2, R - 2));
        }
    }
    EXPECT_TRUE(canvas.SavePng("font_joins_horizontal.png"));
}

TEST(FontJoins, LeadersRepeatedGiveDotsDashesALineAndSpacedDashes)
{
    FtFace ft(FontFile("RiZadez.ttf"));
    ASSERT_TRUE(ft.ok());
    Canvas canvas(560, 200);
    Maker maker{ft, canvas};
    const int left = 20, right = 540;
    std::map<uint32_t, int> runs, gaps;
    int n = 0;
    for (uint32_t code = 0xF001; code <= 0xF004; ++code)
    {
        // As the tab leader is drawn: n copies ending at the tab's right end.
        double w = maker.W(code);
        n = (int)((right - left) / w);
        ASSERT_GT(n, 2);
        double baseline = 40.0 * (code - 0xF000);
        for (int i = 0; i < n; ++i)
            maker.Put(code, right - n * w + i * w, baseline);
        // The leaders stand 150 units above the baseline.
        int y = (int)std::lround(baseline - 150 * kEm / kUnits);
        int longest = 0;
        runs[code] = InkRuns(canvas, y, left, right, &longest);
        gaps[code] = longest;
    }
    EXPECT_EQ(n, runs[0xF001]) << "dots";
    EXPECT_EQ(n, runs[0xF002]) << "dashes";
    EXPECT_EQ(1, runs[0xF003]) << "one unbroken line";
    EXPECT_EQ(n, runs[0xF004]) << "spaced dashes";
    EXPECT_GT(gaps[0xF004], gaps[0xF002]) << "spaced dashes leave wider gaps than dashes";
    EXPECT_TRUE(canvas.SavePng("font_leaders.png"));
}

TEST(FontSheets, EveryListedCodeOfEachFaceIsDrawnOnItsSheet)
{
    // One picture per face, every code of the table labelled, for a person to look at.
    FtFace label("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    std::vector<TableRow> rows = ReadTable();
    for (const FaceInfo& info : kFaces)
    {
        FtFace ft(FontFile(info.file));
        ASSERT_TRUE(ft.ok());
        std::vector<uint32_t> codes;
        for (const TableRow& r : rows)
            if (r.face == info.id)
                for (uint32_t c = r.first; c <= r.last; ++c)
                    codes.push_back(c);
        const int columns = 32, cell = 56;
        int rowsNeeded = ((int)codes.size() + columns - 1) / columns;
        Canvas canvas(columns * cell, rowsNeeded * cell);
        int inked = 0;
        std::string blank;
        for (size_t i = 0; i < codes.size(); ++i)
        {
            int x = (int)(i % columns) * cell, y = (int)(i / columns) * cell;
            char text[16];
            std::snprintf(text, sizeof(text), "%04X", codes[i]);
            if (label.ok()) canvas.DrawText(label.face(), text, 9, x + 3, y + 10);
            canvas.DrawGlyph(ft.face(), codes[i], 28, x + 12, y + 44);
            bool ink = canvas.MaxIn(x, y + 12, x + cell, y + cell) >= 64;
            inked += ink;
            if (!ink) blank += std::string(" ") + text;
        }
        // Every code but the handful of spaces shows ink.
        EXPECT_GE(inked, (int)codes.size() - 5) << info.file << ": nothing drawn for" << blank;
        EXPECT_TRUE(canvas.SavePng(std::string("font_") + info.id + ".png"));
    }
}
