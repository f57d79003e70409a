// Bound shapes drawn before and after a controller's drag: the square follows the handle on the
// device, and the controller's mark stands at the handle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/canvas/escanvas.h"
#include "document/core/espagerender.h"
#include "base/zarray.h"
#include "base/zstring.h"
#include "document/geometry/essnapmanager.h"
#include "document/shapes/esctrlitem.h"
#include "document/brushes/espeninfo.h"
#include "document/segments/essegrect.h"
#include "graphics/render/eggraphics.h"
#include "testsupport/testsupport.h"
#include "ctrltest_fixture.h"

namespace
{
const DWORD kPaper = 0xFFFFFFFF;
// Device pixels per logical unit at 96 dpi and zoom 100.
const float kScale = 96.0f / 10160.0f;

// The first column from the left of row y whose pixel is dark (the square's edge); -1 for none.
int FirstDark(const testsupport::DibSurface& dib, int y, int from, int to)
{
    for (int x = from; x < to; x++)
        if (testsupport::Channel(dib.Pixel(x, y), 8) < 128) return x;
    return -1;
}

// draw given a page render at the tests' scale over the dib filled with paper.
void DrawOn(testsupport::DibSurface& dib, DWORD paper, const std::function<void(esPageRender&)>& draw)
{
    dib.Fill(paper);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, kScale, kScale);
    draw(render);
}

// Every shape of the box, in order, over the dib filled with paper.
void DrawAll(esShapeBox& box, testsupport::DibSurface& dib, DWORD paper = kPaper)
{
    DrawOn(dib, paper, [&](esPageRender& render) {
        for (esShapeBase* s = box.GetFirstChild(); s; s = s->GetNext()) s->Draw(&render);
    });
}

// The controller alone on a canvas (the canvas's active shape when asked), drawn with that
// canvas active over the dib filled with paper.
void DrawAlone(esShapeControl* shape, bool active, testsupport::DibSurface& dib)
{
    esCanvas canvas;
    canvas.AddItem(shape, 1);
    if (active) canvas.SetActive(shape);
    DrawOn(dib, kPaper, [&](esPageRender& render) {
        render.SetActiveCanvas(&canvas);
        shape->Draw(&render);
    });
}
// A black square line shape (flags 0x04000005) from (4000, 4000) to (12000, 12000) with that pen
// width, added to the box.
esShapeLine* AddSquare(esShapeBox& box, int width)
{
    const RECT square{4000, 4000, 12000, 12000};
    auto* line = new esShapeLine();
    line->m_dwFlags = 0x04000005;
    line->GetPenInfo()->m_crColor = 0xFF000000;
    line->GetPenInfo()->m_nWidth = width;
    line->Insert(new esSegRect(&square), nullptr, 0);
    box.AddItem(line);
    return line;
}
} // namespace

TEST(CtrlPointPicture, TheBoundSquareFollowsTheHandleOnTheDevice)
{
    esShapeBox box;
    esShapeLine* line = AddSquare(box, 200);
    esShapeControl* control = ctrltest::Control(0x7101, {16000, 8000});
    box.AddItem(control);
    control->GetCtrl()->AddCtrlPoint(line, -1, 0x1000);

    testsupport::DibSurface dib(320, 160);
    DrawAll(box, dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/controllers-before.png"));
    const int row = (int)(8000 * kScale);
    const int before = FirstDark(dib, row, 0, 320);
    EXPECT_NEAR(before, 4000 * kScale, 2);
    // The mark: red at the handle.
    const DWORD mark = dib.Pixel((int)(16000 * kScale), row);
    EXPECT_GT(testsupport::Channel(mark, 16), 200);
    EXPECT_LT(testsupport::Channel(mark, 8), 100);

    ctrltest::Drag(control->GetCtrl(), {24000, 8000});
    DrawAll(box, dib);
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/controllers-after.png"));
    const int after = FirstDark(dib, row, 0, 320);
    EXPECT_NEAR(after - before, 8000 * kScale, 2) << "the square did not move with the handle";
    EXPECT_GT(testsupport::Channel(dib.Pixel(before + 1, row), 8), 200) << "the old edge is still drawn";
    const DWORD moved = dib.Pixel((int)(24000 * kScale), row);
    EXPECT_GT(testsupport::Channel(moved, 16), 200);
    EXPECT_LT(testsupport::Channel(moved, 8), 100);
}

namespace
{
// A controller of code laid from a to b as the user draws it: the first point, then one click.
esShapeControl* Laid(WORD code, POINT a, POINT b)
{
    esShapeControl* shape = ctrltest::Control(code, a);
    esSnapManager snap;
    snap.PlatformBeginSnap(b, 10, 0);
    shape->GetCtrl()->SetPointPos(&snap, 1, 0, nullptr);
    // Stops: a second click opens the stop being drawn, which the closing right click drops.
    if (code == 0x710A)
    {
        shape->GetCtrl()->SetPointPos(&snap, 2, 0, nullptr);
        EXPECT_EQ(shape->GetCtrl()->SetPointPos(nullptr, 0, 0, nullptr), ES_CREATE_KEEP);
    }
    return shape;
}

struct Colours
{
    int grey = 0, orange = 0, painted = 0;
};

// Along row y from x0 to x1: the guide's grey and orange pixels, and every pixel off the paper.
Colours AlongRow(const testsupport::DibSurface& dib, int y, int x0, int x1)
{
    Colours c;
    for (int x = x0; x < x1; x++)
    {
        const DWORD p = dib.Pixel(x, y);
        const int r = testsupport::Channel(p, 16), g = testsupport::Channel(p, 8), b = testsupport::Channel(p, 0);
        if (p != kPaper) c.painted++;
        if (std::abs(r - 127) < 30 && std::abs(g - 127) < 30 && std::abs(b - 127) < 30) c.grey++;
        if (r > 220 && std::abs(g - 127) < 40 && b < 60) c.orange++;
    }
    return c;
}
} // namespace

// A guide shows as a one-pixel line: grey, orange while its holder is the active shape, and
// dashed for the stops of a dot controller; the handle keeps its mark.
TEST(CtrlPointPicture, GuidesAreGreyOrangeWhenActiveAndDashedForStops)
{
    const int row = (int)(8000 * kScale);
    const int from = (int)(5000 * kScale), to = (int)(14000 * kScale);
    struct Case
    {
        WORD code;
        int active;
    };
    for (const Case c : {Case{0x7102, 0}, Case{0x7102, 1}, Case{0x710A, 0}})
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " active " << c.active);
        testsupport::DibSurface dib(320, 160);
        DrawAlone(Laid(c.code, {4000, 8000}, {28000, 8000}), c.active, dib);
        const Colours along = AlongRow(dib, row, from, to);
        const int span = to - from;
        if (c.code == 0x710A)
        {
            EXPECT_GT(along.grey, span / 4) << "dashes";
            EXPECT_LT(along.painted, span * 3 / 4) << "gaps";
        }
        else
        {
            EXPECT_GT(c.active ? along.orange : along.grey, span * 9 / 10);
            EXPECT_EQ(c.active ? along.grey : along.orange, 0);
        }
        // One pixel thin: the rows beside it stay paper.
        EXPECT_EQ(AlongRow(dib, row - 2, from, to).painted, 0);
        EXPECT_EQ(AlongRow(dib, row + 2, from, to).painted, 0);
        if (c.code == 0x7102)
        {
            const DWORD mark = dib.Pixel((int)(16000 * kScale), row);
            EXPECT_GT(testsupport::Channel(mark, 16), 200);
            EXPECT_LT(testsupport::Channel(mark, 8), 100) << "the handle's mark";
        }
    }
}

// The ends of a track: a bar where the end stops the handle, an arrowhead where it moves along.
TEST(CtrlPointPicture, TrackEndsShowBarsWhereTheyStopAndArrowheadsWhereTheyMove)
{
    const int row = (int)(8000 * kScale);
    const int a = (int)std::lround(4000 * kScale), b = (int)std::lround(28000 * kScale);
    struct Case
    {
        WORD code;
        int headAtA, headAtB;
    };
    for (const Case c : {Case{0x7102, 0, 0}, Case{0x7103, 0, 1}, Case{0x7104, 1, 1}})
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.code);
        esShapeBox box;
        box.AddItem(Laid(c.code, {4000, 8000}, {28000, 8000}));
        testsupport::DibSurface dib(320, 160);
        DrawAll(box, dib);
        auto ink = [&](int x, int y) { return dib.Pixel(x, y) != kPaper; };
        // A bar crosses the track at the end; an arrowhead's strokes run back from it.
        EXPECT_EQ(ink(a, row - 5), !c.headAtA);
        EXPECT_EQ(ink(a + 4, row - 4), c.headAtA == 1);
        EXPECT_EQ(ink(b, row - 5), !c.headAtB);
        EXPECT_EQ(ink(b - 4, row - 4), c.headAtB == 1);
    }
}

// The scale controller's axis runs from the handle to the pivot, red while active, with a double
// arrowhead on the pivot.
TEST(CtrlPointPicture, TheScaleAxisEndsInADoubleArrowheadOnThePivot)
{
    const int row = (int)(8000 * kScale);
    const int pivot = (int)std::lround(8000 * kScale);
    for (int active : {0, 1})
    {
        SCOPED_TRACE(active);
        testsupport::DibSurface dib(320, 160);
        DrawAlone(Laid(0x7107, {8000, 8000}, {24000, 8000}), active, dib);
        const int from = pivot + 10, to = (int)(20000 * kScale);
        const Colours along = AlongRow(dib, row, from, to);
        int red = 0;
        for (int x = from; x < to; x++)
        {
            const DWORD p = dib.Pixel(x, row);
            if (testsupport::Channel(p, 16) > 200 && testsupport::Channel(p, 8) < 80) red++;
        }
        EXPECT_GT(active ? red : along.grey, (to - from) * 9 / 10);
        // Both heads: strokes back to the left and to the right of the tip.
        EXPECT_NE(dib.Pixel(pivot - 3, row - 3), kPaper);
        EXPECT_NE(dib.Pixel(pivot + 3, row - 3), kPaper);
        EXPECT_NE(dib.Pixel(pivot - 3, row + 3), kPaper);
        EXPECT_EQ(dib.Pixel(pivot, row - 8), kPaper);
    }
}

namespace
{
struct RoleCase
{
    WORD code;
    WORD role;
    int picture;
    int title;
    const char16_t* details;
};

// The text of entry i: "t" and its number.
std::u16string T(int i)
{
    std::u16string t = u"t";
    for (char c : std::to_string(i)) t.push_back((WCHAR)c);
    return t;
}

// Texts numbered as their entry: "t0", "t1", ...
zWstrArray NumberedTexts()
{
    zWstrArray texts;
    for (int i = 0; i < 28; i++)
        texts.Add(T(i).c_str());
    return texts;
}
} // namespace

// Each controller's own rule for its roles' pictures and texts, and the general rule after it.
TEST(CtrlRoles, PicturesAndTextsFollowTheControllersOwnRuleThenTheGeneralOne)
{
    const std::vector<RoleCase> cases = {
        {0x7101, 0x000F, 2, 4, u""},
        {0x7101, 0x1000, 1, 3, u""},
        {0x7101, 0x0008, 0, 2, u"t5(t8)"},
        {0x7101, 0x0100, -1, -1, u""},
        {0x710D, 0x0100, 8, 23, u""},
        {0x710D, 0x0200, 9, 24, u""},
        {0x710D, 0x0400, 11, 25, u"t26"},
        {0x710D, 0x0800, 12, 25, u"t27"},
        {0x710D, 0x0000, 10, 25, u""},
        {0x7107, 0x1200, 5, 15, u""},
        {0x7107, 0x0600, 3, 11, u""},
        {0x7107, 0x0100, 7, 14, u""},
        // A move bit: the general rows.
        {0x7107, 0x1001, 0, 2, u"t5(t9)"},
        {0x7108, 0x0001, 1, 3, u""},
        {0x7108, 0x000F, 2, 4, u""},
        {0x7108, 0x0000, 0, -1, u""},
        {0x7108, 0x4000, 14, 17, u""},
        {0x7108, 0x3000, 13, 16, u"t18"},
        {0x7109, 0x0001, 1, 3, u""},
        {0x7109, 0x0002, 15, 16, u"t19"},
        {0x7109, 0x2000, 13, 16, u""},
        {0x7109, 0x9108, 14, 17, u"t18,t20,t21,t22"},
        {0x7109, 0x1100, 14, 17, u"t18,t22"},
    };
    const zWstrArray texts = NumberedTexts();
    for (const RoleCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.code << " role " << c.role);
        std::unique_ptr<esCtrlPoint> ctrl(esCtrlPoint::Create(c.code, zPoint(0, 0)));
        ASSERT_NE(ctrl, nullptr);
        esCtrlItem item(nullptr, 0, c.role);
        EXPECT_EQ(ctrl->GetImageIndex(&item), c.picture);
        zwstr title = u"old", details = u"old";
        ctrl->MakeString(&texts, &item, title, details);
        EXPECT_EQ(std::u16string(title.GetString()), c.title < 0 ? u"" : T(c.title));
        EXPECT_EQ(std::u16string(details.GetString()), std::u16string(c.details));
    }
}

TEST(CtrlRoles, MoveDetailsNameEachAxisAndItsDirections)
{
    struct Case
    {
        WORD role;
        const char16_t* details;
    };
    const std::vector<Case> cases = {
        {0x0004, u"t5(t7)"},
        {0x0009, u"t5(t8,t9)"},
        {0x0002, u"t5(t10)"},
        {0x0050, u"t6(t7,t9)"},
        {0x00A8, u"t5(t8),t6(t8,t10)"},
    };
    const zWstrArray texts = NumberedTexts();
    std::unique_ptr<esCtrlPoint> ctrl(esCtrlPoint::Create(0x7101, zPoint(0, 0)));
    for (const Case& c : cases)
    {
        esCtrlItem item(nullptr, 0, c.role);
        zwstr title, details;
        ctrl->MakeString(&texts, &item, title, details);
        EXPECT_EQ(std::u16string(title.GetString()), u"t2") << c.role;
        EXPECT_EQ(std::u16string(details.GetString()), std::u16string(c.details)) << c.role;
    }
    // A short list leaves the missing entries empty.
    zWstrArray few;
    few.Add(u"only");
    esCtrlItem item(nullptr, 0, 0x0004);
    zwstr title, details;
    ctrl->MakeString(&few, &item, title, details);
    EXPECT_EQ(std::u16string(title.GetString()), u"");
    EXPECT_EQ(std::u16string(details.GetString()), u"()");
}

// The state display: the binding's number in a white box with a light blue outline and a
// leader up from the driven point; the controller's own arrows at its handle.
TEST(CtrlPointPicture, TheStateDisplayNumbersEachBindingInABoxWithALeader)
{
    const DWORD kGreyPaper = 0xFFC0C0C0;
    esShapeBox box;
    esShapeLine* line = AddSquare(box, 20);
    esShapeControl* control = ctrltest::Control(0x7105, {20000, 12000});
    box.AddItem(control);
    control->GetCtrl()->AddCtrlPoint(line->GetSeg(), 0, 0x1000);
    ASSERT_NE(control->GetCtrl()->GetCtrlList()->GetHead(), nullptr);
    const POINT driven = control->GetCtrl()->GetCtrlList()->GetHead()->GetCurObjPostion();

    testsupport::DibSurface dib(320, 200);
    DrawOn(dib, kGreyPaper, [&](esPageRender& render) { control->DrawCtrlState(&render); });
    ASSERT_TRUE(dib.SavePng(testsupport::OutputDir() + "/controller-state.png"));
    const int x = (int)std::lround(driven.x * kScale), y = (int)std::lround(driven.y * kScale);
    // Light blue somewhere in the 3 x 3 pixels round (px, py): the lines are smoothed.
    auto blueNear = [&](int px, int py) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
            {
                const DWORD p = dib.Pixel(px + dx, py + dy);
                if (testsupport::Channel(p, 0) > 205 && testsupport::Channel(p, 16) < 180) return true;
            }
        return false;
    };
    EXPECT_EQ(dib.Pixel(x + 13, y - 13) | 0xFF000000, 0xFFFFFFFF) << "the box is white";
    EXPECT_TRUE(blueNear(x + 9, y - 13)) << "its left edge";
    EXPECT_TRUE(blueNear(x + 4, y - 4)) << "the leader";
    EXPECT_FALSE(blueNear(x - 4, y - 4)) << "the leader runs up to the right";
    EXPECT_EQ(dib.Pixel(x - 6, y - 13), kGreyPaper);
    // Dark red to the right of the handle, dark blue below it.
    const int hx = (int)std::lround(20000 * kScale), hy = (int)std::lround(12000 * kScale);
    auto tintNear = [&](int px, int py, int shift, int other) {
        int best = 0;
        for (int d = -1; d <= 1; d++)
        {
            const DWORD p = other ? dib.Pixel(px + d, py) : dib.Pixel(px, py + d);
            best = std::max(best, testsupport::Channel(p, shift) - testsupport::Channel(p, shift == 16 ? 0 : 16));
        }
        return best;
    };
    EXPECT_GT(tintNear(hx + 8, hy, 16, 0), 60) << "the x-motion arrow";
    EXPECT_GT(tintNear(hx, hy + 8, 0, 1), 60) << "the y-motion arrow";
}

// A link point shows as a blue cross edged in white, whatever lies under it.
TEST(CtrlPointPicture, ALinkPointIsABlueCrossEdgedInWhite)
{
    esShapeBox box;
    box.AddItem(ctrltest::Control(0x7001, {16000, 8000}));
    testsupport::DibSurface dib(320, 160);
    DrawAll(box, dib, 0xFF000000);
    const int x = (int)std::lround(16000 * kScale), y = (int)std::lround(8000 * kScale);
    int blue = 0, white = 0, red = 0;
    for (int dy = -5; dy <= 5; dy++)
        for (int dx = -5; dx <= 5; dx++)
        {
            const DWORD p = dib.Pixel(x + dx, y + dy);
            const int r = testsupport::Channel(p, 16), g = testsupport::Channel(p, 8), b = testsupport::Channel(p, 0);
            if (b > 200 && r < 60 && g < 60) blue++;
            if (r > 200 && g > 200 && b > 200) white++;
            if (r > 200 && g < 100 && b < 100) red++;
        }
    EXPECT_GE(blue, 4);
    EXPECT_GE(white, 4);
    EXPECT_EQ(red, 0) << "the red mark is the controllers' with a handle";
}
