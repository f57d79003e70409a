// The canvas as the object of an act: what the animation editor asks of it.
#include "document/canvas/escanvas.h"

#include "document/shapes/esselstate.h"

int esCanvas::IsPerformableCanvas() const
{
    return type() == ES_TYPE_CANVAS && !IsFixed() ? 1 : 0;
}

int esCanvas::CancelActSelection()
{
    esSelState* state = State();
    const int had = state && state->GetCount() > 0 ? 1 : 0;
    if (had) CancelAllSelect();
    return had;
}
