// Bound shapes drawn before and after a controller's drag: the square follows the handle on the
// device, and the controller's mark stands at the handle.
#include <gtest/gtest.h>

#include "document/core/espagerender.h"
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

void DrawAll(esShapeBox& box, testsupport::DibSurface& dib)
{
    dib.Fill(kPaper);
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, kScale, kScale);
    for (esShapeBase* s = box.GetFirstChild(); s; s = s->GetNext()) s->Draw(&render);
}
} // namespace

TEST(CtrlPointPicture, TheBoundSquareFollowsTheHandleOnTheDevice)
{
    esShapeBox box;
    const RECT square{4000, 4000, 12000, 12000};
    auto* line = new esShapeLine();
    line->m_dwFlags = 0x04000005;
    line->GetPenInfo()->m_crColor = 0xFF000000;
    line->GetPenInfo()->m_nWidth = 200;
    line->Insert(new esSegRect(&square), nullptr, 0);
    box.AddItem(line);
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
