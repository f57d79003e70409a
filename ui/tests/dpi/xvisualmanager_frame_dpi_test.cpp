// The caption's window glyphs at 144 dpi: their strokes take DPI / 48 pixels (3 here, 2 at 96),
// so the minimize bar and the close mark's strokes grow with the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/zsystem.h"
#include "platform/user/include/winsyscmd.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xvisualmanager.h"

namespace
{
// Rows holding ink, and the longest run of ink along the middle row, of one glyph.
struct GlyphInk
{
    int rows = 0;
    int middleRun = 0;
};

GlyphInk Glyph(xVisualManager& vm, UINT command)
{
    testsupport::DibSurface s(46, 30);
    s.Fill(0xFFFFFFFF);
    CDC dc;
    dc.Attach(s.dc());
    vm.DrawSysButtonImage(&dc, zRect(0, 0, 46, 30), command, RGB(0, 0, 0));
    dc.Detach();
    GlyphInk ink;
    for (int y = 0; y < 30; ++y)
        if (s.Count(0xFF000000, 0, y, 46, y + 1)) ++ink.rows;
    int run = 0;
    for (int x = 0; x < 46; ++x)
    {
        run = s.Pixel(x, 15) == 0xFF000000 ? run + 1 : 0;
        ink.middleRun = std::max(ink.middleRun, run);
    }
    return ink;
}
} // namespace

TEST(VisualFrameAtHighDpi, WindowGlyphStrokesGrowWithTheScreen)
{
    xVisualManager vm;
    zApiSetDIP(96);
    const GlyphInk minimize96 = Glyph(vm, SC_MINIMIZE), close96 = Glyph(vm, SC_CLOSE);
    zApiSetDIP(144);
    const GlyphInk minimize144 = Glyph(vm, SC_MINIMIZE), close144 = Glyph(vm, SC_CLOSE);
    zApiSetDIP(0);
    EXPECT_GT(minimize96.rows, 0);
    EXPECT_GT(minimize144.rows, minimize96.rows);
    EXPECT_GT(close96.middleRun, 0);
    EXPECT_GT(close144.middleRun, close96.middleRun);
}
