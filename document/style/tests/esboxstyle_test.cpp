// Box styles: the layout factors of each shape, the layout around the content, and every
// outline drawn (checked by pixels) and loaded into the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/core/esrender.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esboxstyle.h"
#include "document/style/esfont.h"
#include "document/testing/layout_canvas.h"

namespace
{
const DWORD kRed = 0xFFFF0000;
const DWORD kBlue = 0xFF0000FF;

esBoxStyle Shape(int shape, DWORD border = kRed, DWORD fill = kBlue)
{
    esBoxStyle style;
    style.m_dwFrame = (DWORD)shape | (40u << 16);
    style.m_crBorder = border;
    style.m_crFill = fill;
    return style;
}
} // namespace

TEST(BoxStyle, LayoutFactorsPerShape)
{
    struct Case
    {
        int shape;
        UINT flags;
        float left, right;
    };
    const Case cases[] = {
        {0, 0x200, -1, -1},  {1, 0x200, -1, -1},  {2, 0x200, -1, -1},    {3, 0x200, -1, -1},
        {4, 0x200, -1, -1},  {5, 0x233, 0.5f, 0.5f}, {6, 0x230, 0.5f, -1}, {7, 0x203, -1, 0.4f},
        {8, 0x122, 0.25f, 0.5f}, {9, 0x132, 0.5f, 0.5f}, {10, 0, -1, -1}, {12, 0, -1, -1}, {15, 0, -1, -1},
    };
    for (const Case& c : cases)
    {
        float left = -1, right = -1;
        EXPECT_EQ(Shape(c.shape).GetBoxMetrics(left, right, 0), c.flags) << "shape " << c.shape;
        EXPECT_FLOAT_EQ(left, c.left) << "shape " << c.shape << ": a factor the shape has not stays";
        EXPECT_FLOAT_EQ(right, c.right) << "shape " << c.shape;
    }
}

// Shapes past the signposts add no ends and no minimum width: the box is the padded content.
TEST(BoxStyle, ShapesWithoutFactorsAddNothingAroundTheContent)
{
    esFont font;
    font.m_nHeight = 1000;
    const int h = font.GetFontHeight();
    ASSERT_GT(h, 0);
    for (int shape : {0, 12})
    {
        esBoxStyle style = Shape(shape);
        style.m_wInnerH = 30;
        style.m_wOuterH = 10;
        int ascent = 0, descent = 0;
        ABC abc{};
        const int x = style.CalcRelayout(&font, ascent, descent, 100, abc, 0x20);
        const int c = h + h / 10;
        if (shape == 12)
        {
            EXPECT_EQ(abc.abcB, 100u + 60 + 20);
            EXPECT_EQ(x, 10 + 30) << "no slack to align in";
        }
        else
        {
            // The minimum width: c + h / 2, lowered to the padded height.
            const int least = std::min(c + h / 2, c);
            EXPECT_EQ(abc.abcB, (UINT)(std::max(100 + 60, least) + 20));
            EXPECT_EQ(x, 10 + 30 + ((int)abc.abcB - 20 - 60 - 100));
        }
        EXPECT_EQ(ascent + descent, c) << "shape " << shape;
    }
}

namespace
{
// 720 x 400 pixels over 14400 x 8000 units: 20 units a pixel. Boxes of 3000 x 1600 units with a
// font height of 1600 (corner radius 400 units, half height 800).
struct BoxCanvas
{
    layouttest::LogicalCanvas canvas{720, 400, 14400, 8000};
    static zRect Box(int shape) { return zRect(200 + (shape % 4) * 3600, 200 + (shape / 4) * 2000, 3200 + (shape % 4) * 3600, 1800 + (shape / 4) * 2000); }
    DWORD At(int x, int y) const { return canvas.surface.Pixel(x, y); }
    bool Is(int x, int y, DWORD colour) const { return testsupport::NearColor(At(x, y), colour, 60); }
    int Count(const zRect& units, DWORD colour) const
    {
        int n = 0;
        for (int y = units.top / 20 - 3; y < units.bottom / 20 + 3; y++)
            for (int x = units.left / 20 - 3; x < units.right / 20 + 3; x++)
                if (Is(x, y, colour)) n++;
        return n;
    }
};
} // namespace

// Every outline: which corners of the box are square (bordered) and which are cut or rounded
// away; the fill inside; shapes 10-15 are rectangles. Saved for a person to look at.
TEST(BoxStyleDraw, EveryOutlineShape)
{
    BoxCanvas c;
    {
        esRender render(&c.canvas.dc, nullptr);
        for (int shape = 0; shape < 16; shape++)
            Shape(shape).Draw(&render, BoxCanvas::Box(shape), 1600);
        render.ReleaseGraphics();
    }
    c.canvas.surface.SavePng(testsupport::OutputDir() + "/box-shapes.png");
    // Square corners: top left, top right, bottom right, bottom left.
    struct Case
    {
        int shape;
        bool corners[4];
    };
    const Case cases[] = {
        {0, {1, 1, 1, 1}},  {1, {0, 0, 0, 0}},  {2, {0, 0, 0, 0}},  {3, {0, 1, 1, 0}},
        {4, {1, 0, 0, 1}},  {5, {0, 0, 0, 0}},  {6, {0, 1, 1, 0}},  {7, {1, 0, 0, 1}},
        {8, {1, 0, 0, 1}},  {9, {1, 0, 0, 1}},  {10, {1, 1, 1, 1}}, {11, {1, 1, 1, 1}},
        {12, {1, 1, 1, 1}}, {13, {1, 1, 1, 1}}, {14, {1, 1, 1, 1}}, {15, {1, 1, 1, 1}},
    };
    for (const Case& k : cases)
    {
        const zRect box = BoxCanvas::Box(k.shape);
        const int l = box.left / 20, t = box.top / 20, r = box.right / 20 - 1, b = box.bottom / 20 - 1;
        const int px[4][2] = {{l, t}, {r, t}, {r, b}, {l, b}};
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(c.Is(px[i][0], px[i][1], kRed), k.corners[i])
                << "shape " << k.shape << " corner " << i << " is " << std::hex << c.At(px[i][0], px[i][1]);
        EXPECT_TRUE(c.Is((l + r) / 2, (t + b) / 2, kBlue)) << "shape " << k.shape << " is filled";
        // The signposts point right: the middle of the right side is on the outline.
        if (k.shape == 8 || k.shape == 9)
        {
            EXPECT_TRUE(c.Is(r, (t + b) / 2, kRed)) << "shape " << k.shape;
        }
    }
    // The chevron's notch: the left middle is outside; the signpost's is its border.
    const zRect chevron = BoxCanvas::Box(9), post = BoxCanvas::Box(8);
    EXPECT_TRUE(c.Is(chevron.left / 20 + 2, (chevron.top + chevron.bottom) / 40, 0xFFFFFFFF));
    EXPECT_TRUE(c.Is(post.left / 20, (post.top + post.bottom) / 40, kRed));
}

// Without a border colour only the fill shows; without either nothing does.
TEST(BoxStyleDraw, AMissingColourDrawsNothingOfItsPart)
{
    BoxCanvas c;
    {
        esRender render(&c.canvas.dc, nullptr);
        Shape(0, 0, kBlue).Draw(&render, BoxCanvas::Box(0), 1600);
        Shape(0, kRed, 0).Draw(&render, BoxCanvas::Box(1), 1600);
        Shape(0, 0, 0).Draw(&render, BoxCanvas::Box(2), 1600);
        render.ReleaseGraphics();
    }
    const zRect fillOnly = BoxCanvas::Box(0), borderOnly = BoxCanvas::Box(1), none = BoxCanvas::Box(2);
    EXPECT_EQ(c.Count(fillOnly, kRed), 0);
    EXPECT_GT(c.Count(fillOnly, kBlue), 140 * 70);
    EXPECT_EQ(c.Count(borderOnly, kBlue), 0);
    EXPECT_GT(c.Count(borderOnly, kRed), 2 * (150 + 80));
    EXPECT_FALSE(c.Is(borderOnly.left / 20 + 75, borderOnly.top / 20 + 40, kRed)) << "the inside stays empty";
    EXPECT_EQ(c.Count(none, kRed) + c.Count(none, kBlue), 0);
}

// The scene gets a brush for the fill, a pen for the border (dots and dashes exchanged), and one
// path whose mode says which of the two it is for; nothing without either colour.
TEST(BoxStyleLoad, BrushPenAndOnePath)
{
    elfPage page(nullptr);
    const zRect rect(0, 0, 3000, 1600);
    struct Case
    {
        DWORD border, fill;
        int dash;
        int items;
        BYTE mode;
        int penDash;
    };
    const Case cases[] = {
        {kRed, kBlue, 0, 3, 3, 0x2280}, {kRed, 0, 1, 2, 1, 2 | 0x2280}, {kRed, 0, 2, 2, 1, 1 | 0x2280},
        {kRed, 0, 4, 2, 1, 4 | 0x2280}, {0, kBlue, 3, 2, 2, -1},         {0, 0, 0, 0, 0, -1},
    };
    for (const Case& k : cases)
    {
        esBoxStyle style = Shape(12, k.border, k.fill);
        style.m_dwFrame |= (DWORD)k.dash << 4;
        elfSubject subject;
        style.Load(&page, &subject, rect, 1600);
        ASSERT_EQ(subject.GetCount(), k.items) << "border " << k.border << " fill " << k.fill;
        if (!k.items) continue;
        const auto* path = dynamic_cast<const elfPathGeometry*>(subject.GetAt(k.items - 1));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetMode(), k.mode);
        // Shape 12 is loaded as the rectangle.
        ASSERT_EQ(path->GetFigures().size(), 1u);
        std::vector<POINT> corners = path->GetFigures()[0].points;
        ASSERT_GE(corners.size(), 4u);
        EXPECT_EQ(corners[0].x, 0);
        EXPECT_EQ(corners[0].y, 0);
        EXPECT_EQ(corners[2].x, 3000);
        EXPECT_EQ(corners[2].y, 1600);
        if (k.penDash >= 0)
        {
            const auto* pen = dynamic_cast<const elfPen*>(subject.GetAt(k.fill ? 1 : 0));
            ASSERT_NE(pen, nullptr);
            EXPECT_EQ(pen->GetDash(), k.penDash) << "dash kind " << k.dash;
            EXPECT_FLOAT_EQ(pen->GetWidth(), 40.0f);
        }
    }
}
