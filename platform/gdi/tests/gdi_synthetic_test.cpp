#include <gtest/gtest.h>
#include <algorithm>
#include <vector>
#include "wingdi.h"
#include "wingdi_path.h"
#include "wingdi_text.h"

namespace
{
// The ABC widths of 'I' and the horizontal spread of the top fifth of its outline.
struct Glyph
{
    ABC abc;
    LONG topLeft;
};

Glyph Measure(const char16_t* face, int weight, int italic)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    lf.lfHeight = -1000;
    lf.lfWeight = weight;
    lf.lfItalic = (BYTE)italic;
    for (int i = 0; face[i]; i++) lf.lfFaceName[i] = face[i];
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    Glyph g{};
    GetCharABCWidthsW(dc, 'I', 'I', &g.abc);
    SetTextAlign(dc, TA_BASELINE);
    BeginPath(dc);
    TextOutW(dc, 0, 0, u"I", 1);
    EndPath(dc);
    const int n = GetPath(dc, nullptr, nullptr, 0);
    std::vector<POINT> pts(n > 0 ? n : 0);
    std::vector<BYTE> types(pts.size());
    if (n > 0) GetPath(dc, pts.data(), types.data(), n);
    LONG top = 0;
    for (const POINT& p : pts) top = std::min(top, p.y);
    g.topLeft = 100000;
    for (const POINT& p : pts)
        if (p.y < top * 4 / 5) g.topLeft = std::min(g.topLeft, p.x);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return g;
}
} // namespace

// A family with only a regular face is emboldened and slanted by the font engine when a logical
// font asks for bold or italic, in its measured widths and in its recorded outline alike.
TEST(GdiSyntheticStyles, MissingBoldAndItalicAreSimulated)
{
    const Glyph regular = Measure(u"WenQuanYi Micro Hei", FW_NORMAL, 0);
    const Glyph bold = Measure(u"WenQuanYi Micro Hei", FW_BOLD, 0);
    const Glyph italic = Measure(u"WenQuanYi Micro Hei", FW_NORMAL, 1);
    EXPECT_GT(bold.abc.abcB, regular.abc.abcB);
    EXPECT_GT(italic.topLeft, regular.topLeft + 50) << "the top of the I leans right";
    // A family with its own italic face is drawn from it unchanged.
    const Glyph own = Measure(u"Liberation Serif", FW_NORMAL, 1);
    const Glyph ownRegular = Measure(u"Liberation Serif", FW_NORMAL, 0);
    EXPECT_NE(own.abc.abcB, ownRegular.abc.abcB);
}
