// The program's document manager and templates.
#include "app/shell/epdocmanager.h"

#include <unistd.h>

IMPLEMENT_DYNAMIC(epDocManager, CDocManager)
IMPLEMENT_DYNAMIC(epDocTemplate, CMultiDocTemplate)

BOOL IsAdminMode()
{
    return geteuid() == 0 ? TRUE : FALSE;
}
