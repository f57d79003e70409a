// The edit-handle commands of the active canvas.
#include "app/agents/epuiagent.h"

#include "document/canvas/escanvas.h"

int epUIAgent::CanAcmeCommand(int type)
{
    if (type < 0 || type > 3 || !GetActiveCanvas()) return 0;
    // A canvas lists edit handles only while one of its shapes is edited by its vertices, and no
    // shape kind edits its vertices yet: there is no handle to act on.
    return 0;
}

int epUIAgent::AcmeCommand(int type)
{
    return CanAcmeCommand(type);
}
