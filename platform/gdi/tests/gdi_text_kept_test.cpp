// A text drawn again in the same font and colour (a list's labels at every repaint) is painted
// from what its first drawing kept: the pixels must be those its glyphs give, over any
// background, clip, position and mapping, with overlapping glyphs and stand-in faces.
#include <gtest/gtest.h>

#include "gdi_test_util.h"

#include <string>
#include <vector>

namespace
{
struct KeptCase
{
    const char* name;
    std::u16string text;
    const char16_t* face;
    int px;
    bool italic;
    COLORREF colour;
    int x, y;            // where the text goes, logical
    RECT clip;           // ETO_CLIPPED rectangle; empty for none
    RECT dcClip;         // IntersectClipRect; empty for none
    POINT viewportOrigin;
    bool opaque;
    bool mono;
};

constexpr int kWidth = 240, kHeight = 60;

// Stripes of colours under the text, so that what is painted over them shows.
void Background(MemDc& m)
{
    for (int i = 0; i < kWidth; i += 6)
    {
        HBRUSH b = CreateSolidBrush(RGB((i * 7) % 256, (i * 13) % 256, 255 - (i * 5) % 256));
        const RECT r{i, 0, i + 6, kHeight};
        FillRect(m.dc, &r, b);
        DeleteObject(b);
    }
}

std::vector<COLORREF> Draw(const KeptCase& c)
{
    MemDc m(kWidth, kHeight, c.mono);
    if (!c.mono) Background(m);
    LOGFONTW lf{};
    lf.lfHeight = -c.px;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = c.italic ? TRUE : FALSE;
    for (int i = 0; c.face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = c.face[i];
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(m.dc, font);
    SetTextColor(m.dc, c.colour);
    SetBkColor(m.dc, RGB(250, 240, 200));
    SetBkMode(m.dc, c.opaque ? OPAQUE : TRANSPARENT);
    SetViewportOrgEx(m.dc, c.viewportOrigin.x, c.viewportOrigin.y, nullptr);
    if (c.dcClip.right > c.dcClip.left)
        IntersectClipRect(m.dc, c.dcClip.left, c.dcClip.top, c.dcClip.right, c.dcClip.bottom);
    const bool clipped = c.clip.right > c.clip.left;
    EXPECT_TRUE(ExtTextOutW(m.dc, c.x, c.y, clipped ? ETO_CLIPPED : 0, clipped ? &c.clip : nullptr, c.text.data(),
                            static_cast<UINT>(c.text.size()), nullptr));
    SelectObject(m.dc, old);
    DeleteObject(font);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) pixels.push_back(m.At(x, y));
    return pixels;
}

int Differing(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

int Ink(const std::vector<COLORREF>& drawn, const std::vector<COLORREF>& before)
{
    return Differing(drawn, before);
}
} // namespace

TEST(GdiTextKept, ATextDrawnAgainGivesThePixelsOfItsGlyphs)
{
    const RECT none{0, 0, 0, 0};
    const std::vector<KeptCase> cases = {
        {"plain", u"Kept labels 1, 9.25", u"Arial", 14, false, RGB(0, 0, 0), 6, 8, none, none, {0, 0}, false, false},
        {"overlapping italic", u"Kept AVAWffTy 2", u"Liberation Serif", 26, true, RGB(200, 20, 30), 4, 6, none, none,
         {0, 0}, false, false},
        {"stand-in face", u"暂时禁用 -- 样本 3", u"Arial", 18, false, RGB(20, 40, 220), 3, 10, none, none, {0, 0}, false,
         false},
        {"clipped through glyphs", u"Kept clipped text 4", u"Arial", 22, false, RGB(255, 255, 255), -7, 12,
         RECT{10, 18, 120, 30}, none, {0, 0}, false, false},
        {"device clip and origin", u"Kept origin 5 gjpqy", u"DejaVu Sans", 16, false, RGB(0, 90, 0), -20, -8, none,
         RECT{-10, -5, 90, 22}, {30, 20}, false, false},
        {"opaque background", u"Kept opaque 6", u"Arial", 15, false, RGB(60, 0, 60), 5, 5, none, none, {0, 0}, true,
         false},
        {"mono bitmap", u"Kept mono 7", u"Arial", 15, false, RGB(0, 0, 0), 5, 5, none, none, {0, 0}, false, true},
        {"past the bottom right", u"Kept edge 8 WWW", u"Arial", 30, false, RGB(0, 0, 0), 150, 40, none, none, {0, 0},
         false, false},
    };
    for (const KeptCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        KeptCase blank = c;
        blank.text.clear();
        const std::vector<COLORREF> before = Draw(blank);
        const std::vector<COLORREF> first = Draw(c);
        ASSERT_GT(Ink(first, before), 10) << "the text shows";
        const std::vector<COLORREF> second = Draw(c), third = Draw(c);
        EXPECT_EQ(Differing(second, first), 0);
        EXPECT_EQ(Differing(third, first), 0);
    }
}

// The kept text is in the colour it was drawn in: another colour is the glyphs' own again.
TEST(GdiTextKept, AnotherColourIsDrawnInThatColour)
{
    KeptCase c{"colour", u"Kept colours 9", u"Arial", 18, false, RGB(0, 0, 0), 6, 10, RECT{0, 0, 0, 0},
               RECT{0, 0, 0, 0}, {0, 0}, false, false};
    const std::vector<COLORREF> black = Draw(c);
    EXPECT_EQ(Differing(Draw(c), black), 0);
    c.colour = RGB(0, 160, 0);
    const std::vector<COLORREF> green = Draw(c);
    EXPECT_GT(Differing(green, black), 10);
    EXPECT_EQ(Differing(Draw(c), green), 0);
    EXPECT_EQ(Differing(Draw(c), green), 0);
    c.colour = RGB(0, 0, 0);
    EXPECT_EQ(Differing(Draw(c), black), 0);
}
