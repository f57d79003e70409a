// The hand-over of the program's cursor loader.
#include "app/shell/services/epprogramcursor.h"

namespace
{
epCursorLoader g_loader = nullptr;
} // namespace

void epSetProgramCursorLoader(epCursorLoader loader)
{
    g_loader = loader;
}

HCURSOR epLoadProgramCursor(int id)
{
    HCURSOR cursor = g_loader ? g_loader(id) : nullptr;
    return cursor ? cursor : ::LoadCursorW(nullptr, IDC_ARROW);
}
