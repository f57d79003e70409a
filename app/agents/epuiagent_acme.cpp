// The edit-handle commands of the active canvas: 1 connects the lines at the selected vertex, 3
// breaks them; 0 and 2 ask for the vertex's point in the view's point dialog.
#include "app/agents/epuiagent.h"

#include "document/shapes/esjunctor.h"

int epUIAgent::CanAcmeCommand(int type)
{
    if (type < 0 || type > 3) return 0;
    const int joints = GetVertexJoints();
    if (joints < 0) return 0;
    if (type == 1) return joints & ES_JUNCTOR_CLOSE ? 1 : 0;
    if (type == 3) return joints & ES_JUNCTOR_BREAK ? 1 : 0;
    // The point dialog of kinds 0 and 2 needs a selected vertex only.
    return 1;
}

int epUIAgent::AcmeCommand(int type)
{
    return EditVertex(type);
}
