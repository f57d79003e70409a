// The canvas's part of copying: the selected shapes as a clipboard block.
#include "document/canvas/escanvas.h"

void* esCanvas::GetCurrentData(esStyleSheet*)
{
    // A canvas holds no shapes yet, so there is nothing to copy.
    return nullptr;
}
