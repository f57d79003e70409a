// The view agent's project-mode question, asked by every guard of the view's handlers.
#include "app/agents/epuiviewagent.h"

#include "document/doc/esdocument.h"

int epUIViewAgent::IsProjectMode()
{
    esDocument* doc = GetDocument();
    return doc ? doc->IsProjectMode() : 0;
}
