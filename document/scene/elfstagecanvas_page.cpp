// The stage canvas's render mask taken from a scene page: the player's floor does not see the
// page, so the part that reads it lives here.
#include "document/player/esstagecanvas.h"
#include "document/scene/elfpage.h"

WORD esStageCanvas::TakeRenderMask(elfPPage* page)
{
    return TakeRequestMask(page ? page->TakeUpFlags() : 0);
}
