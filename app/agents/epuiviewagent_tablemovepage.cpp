// Where a table moved by its handle goes: only the body's tables may leave their page.
#include "app/agents/epuiviewagent.h"

int epUIViewAgent::TableMovePage(int bodyTable, int activeVPage, int foundVPage)
{
    if (foundVPage < 0) return activeVPage;
    if (foundVPage != activeVPage && !bodyTable) return -1;
    return foundVPage;
}
