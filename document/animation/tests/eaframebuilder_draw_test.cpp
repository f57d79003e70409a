// The motion path as the editor draws it: the curve, the active anchor's handles and the
// markers of anchors and control points, read from the pixels of an off-screen surface.
#include <gtest/gtest.h>
#include <windows.h>
#include "document/animation/eaframebuilder.h"
#include "document/animation/tests/anim_surface.h"
#include "document/core/esrender.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace
{
using animtest::Near;
using animtest::Surface;

struct EditedPath
{
    DWORD word = 0xFF000000;
    tag_ACTIONINFO prev;
    eaActionBuilder b;
    EditedPath()
    {
        const POINT pts[7] = {{100, 100}, {300, 100}, {400, 300}, {500, 500}, {600, 700}, {800, 700}, {900, 900}};
        // The action moves the object by the path's span, so the placed path is the stored one.
        b.Fill(&word, Gdiplus::Matrix(1, 0, 0, 1, 800, 800), pts, 7);
        b.SetPrevious(&prev);
        b.Initialize(POINT{100, 100}, Gdiplus::Matrix(), Gdiplus::Matrix(), 10);
    }
};
} // namespace

TEST(MotionPathDrawing, EditModeMarksAnchorsAndControls)
{
    EditedPath path;
    eaActionBuilder::SetActivePoint(3);
    Surface s;
    {
        esRender render(&s.dc, nullptr);
        path.b.DrawPathMode(&render, nullptr);
    }
    s.dib.SavePng(testsupport::OutputDir() + "/motion_path_edit.png");
    // The active anchor (not the first): a red square with a white rim.
    EXPECT_TRUE(Near(s.dib.Pixel(100, 100), RGB(255, 0, 0))) << std::hex << s.dib.Pixel(100, 100);
    // Other anchors: white inside, a dark rim; the first a grey rim.
    EXPECT_TRUE(Near(s.dib.Pixel(180, 180), RGB(255, 255, 255), 8)) << std::hex << s.dib.Pixel(180, 180);
    EXPECT_TRUE(Near(s.dib.Pixel(180 - 3, 180), RGB(32, 32, 32), 16)) << std::hex << s.dib.Pixel(177, 180);
    EXPECT_TRUE(Near(s.dib.Pixel(20 - 3, 20), RGB(127, 127, 127), 16)) << std::hex << s.dib.Pixel(17, 20);
    // A segment's first control point is a blue plus, its second a red one, over white bars.
    EXPECT_TRUE(Near(s.dib.Pixel(60, 20), RGB(0, 0, 255))) << std::hex << s.dib.Pixel(60, 20);
    EXPECT_TRUE(Near(s.dib.Pixel(63, 20), RGB(0, 0, 255))) << std::hex << s.dib.Pixel(63, 20);
    EXPECT_TRUE(Near(s.dib.Pixel(80, 60), RGB(255, 0, 0))) << std::hex << s.dib.Pixel(80, 60);
    EXPECT_TRUE(Near(s.dib.Pixel(82, 61), RGB(255, 255, 255), 8)) << std::hex << s.dib.Pixel(82, 61);
    // Nothing far from the path.
    EXPECT_TRUE(Near(s.dib.Pixel(20, 180), RGB(255, 255, 255), 2));
    // The curve itself, red, half way along the first segment.
    int red = 0;
    for (int y = 40; y < 60; y++)
        for (int x = 60; x < 80; x++) red += Near(s.dib.Pixel(x, y), RGB(255, 0, 0), 60) ? 1 : 0;
    EXPECT_GT(red, 3);
}

TEST(MotionPathDrawing, PlayPathIsDashedWithAMarkAtTheRatio)
{
    EditedPath path;
    Surface s;
    {
        esRender render(&s.dc, nullptr);
        path.b.DrawPath(&render, nullptr, 0, 0);
    }
    s.dib.SavePng(testsupport::OutputDir() + "/motion_path_play.png");
    // The mark at ratio 0: a magenta centre on the first point, white arms around it.
    EXPECT_TRUE(Near(s.dib.Pixel(20, 20), RGB(255, 0, 255), 8)) << std::hex << s.dib.Pixel(20, 20);
    EXPECT_TRUE(Near(s.dib.Pixel(22, 20), RGB(255, 255, 255), 8)) << std::hex << s.dib.Pixel(22, 20);
    // The path is drawn: some pixels along it are not the paper.
    int inked = 0;
    for (int x = 100; x < 180; x++)
        for (int y = 100; y < 180; y++) inked += Near(s.dib.Pixel(x, y), RGB(255, 255, 255), 8) ? 0 : 1;
    EXPECT_GT(inked, 40);
    // Without the mark the first point shows the path, not magenta.
    Surface plain;
    {
        esRender render(&plain.dc, nullptr);
        path.b.DrawPath(&render, nullptr, 0, 1);
    }
    EXPECT_FALSE(Near(plain.dib.Pixel(20, 20), RGB(255, 0, 255), 8));
}
