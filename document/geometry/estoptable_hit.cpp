// A page table's text-area edges under the mouse: the hit test is the drawing's context, so the
// test of the table's edges sits beside it rather than in the flow.
#include <cstdlib>
#include "document/geometry/eshittest.h"
#include "document/tables/estable.h"

namespace
{
// The selection kind of a text-area edge under the mouse.
const int kTopTableHitTextArea = 52;
} // namespace

int esTopTable::HitTestClientRect(esHitTest* test)
{
    if (!test) return 0;
    const POINT p = test->get_point();
    const int t = test->GetPointSizeValue();
    const RECT r = GetClientRect();
    int side = 0;
    if (std::abs(p.x - r.left) < t)
        side = 1;
    else if (std::abs(p.x - r.right) < t)
        side = 2;
    else if (std::abs(p.y - r.top) < t)
        side = 3;
    else if (std::abs(p.y - r.bottom) < t)
        side = 4;
    if (!side || !test->CheckRectP(&r)) return 0;
    test->SetSelInfo(kTopTableHitTextArea, this, side);
    return 1;
}
