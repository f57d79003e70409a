// Where a guide added by its distance from the origin lies: along the axes, mirrored where they
// run the other way, and along the turned axes of an oblique or isometric arrangement.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "app/view/epdocview.h"
#include "document/core/esmatrix.h"
#include "document/segments/esrefline.h"

namespace
{
TEST(GuidePoint, TheOffsetRunsAlongTheAxesAsTheReferenceLineTurnsThem)
{
    const int standard = esMatrix::m_bStd_Zdc;
    esMatrix::m_bStd_Zdc = 0;
    const struct
    {
        DWORD flags;
        float x, y;
        const char* what;
    } cases[] = {
        // 1000 hundredths of a millimetre are 4000 document units from (1000, 2000).
        {0, 5000, 6000, "plain axes"},
        {ES_REFLINE_X_REVERSED, -3000, 6000, "x the other way"},
        {ES_REFLINE_Y_REVERSED, 5000, -2000, "y the other way"},
        // Mode 16: y shortened to a quarter, then sheared back by it: (4000, 4000) -> (3000, 1000).
        {0x1000, 4000, 3000, "oblique mode 16"},
        // Mode 32: x shortened to a quarter, then y sheared back: (4000, 4000) -> (1000, 3000).
        {0x2000, 2000, 5000, "oblique mode 32"},
    };
    for (const auto& c : cases)
    {
        esRefLine lines(nullptr);
        lines.SetOrigin(1000, 2000);
        lines.SetRefLine(c.flags | ES_REFLINE_ORG_CUSTOM);
        const Gdiplus::PointF at = epDocView::GuidePoint(&lines, nullptr, 1000);
        EXPECT_NEAR(at.X, c.x, 0.5) << c.what;
        EXPECT_NEAR(at.Y, c.y, 0.5) << c.what;
    }
    esMatrix::m_bStd_Zdc = standard;
}
} // namespace
