// Handle and hit sizes at a zoom.
#include "document/geometry/eshittest.h"

#include "base/zsystem.h"

int esHitTest::GetPointSize(int mode, int zoom, int fine)
{
    int base;
    if (fine)
        base = zoom < 100 ? 30 : 40;
    else if (zoom < 75)
        base = 35;
    else if (zoom < 100)
        base = 40;
    else
        base = zoom / 20 + 40;
    if (mode == 0) return base / 10;
    // A zoom of 0 would divide by zero: treat it as the smallest zoom there is.
    const double scale = (zoom > 0 ? zoom : 1) / 100.0;
    return zFtoL(base * 10.0 / scale);
}
