// The view agent's page drawing: painting the view, preparing DCs and renders for the page
// transform.
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>

#include "document/core/espagerender.h"

void epUIViewAgent::Draw(CDC*) {}

void epUIViewAgent::DrawTo(esPainter*, CDC*) {}

void epUIViewAgent::PrepareDC(CDC*, int, int) {}

DWORD epUIViewAgent::GetBackColor()
{
    return 0xFFFFFFFF;
}

void epUIViewAgent::SetupRender(esPageRender*) {}
