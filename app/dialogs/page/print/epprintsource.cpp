// The keep-the-preview's-choices flag of the next print.
#include "app/dialogs/page/print/epprintsource.h"

namespace
{
BOOL printFromPreview = FALSE;
} // namespace

void epSetPrintFromPreview()
{
    printFromPreview = TRUE;
}

BOOL epTakePrintFromPreview()
{
    const BOOL taken = printFromPreview;
    printFromPreview = FALSE;
    return taken;
}
