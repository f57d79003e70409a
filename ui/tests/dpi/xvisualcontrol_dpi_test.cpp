// The standard button height is worked out once per process, for the dpi of that moment: this
// executable starts at 144 dpi, before anything asks.
#include <gtest/gtest.h>
#include <windows.h>

#include "base/zsystem.h"
#include "ui/controls/xvisualcontrol.h"

TEST(PainterMetricsAtHighDpi, ButtonHeightsScaleWithTheScreen)
{
    zApiSetDIP(144);
    EXPECT_EQ(xVisualControl::GetButtonHeight(FALSE), 33);
    EXPECT_EQ(xVisualControl::GetButtonHeight(TRUE), 24);
    zApiSetDIP(96); // cached: the heights stay
    EXPECT_EQ(xVisualControl::GetButtonHeight(FALSE), 33);
    zApiSetDIP(0);
}
