/*
 * Gives the window interface its class identity, and a scroll-size setter that does nothing unless
 * overridden.
 */
#include "app/view/epwindow.h"

const WCHAR epWindow::classid_epWindow[] = u"epWindow";
ZOBJECT_IDENTITY(epWindow, zObject)

epWindow::~epWindow() {}

void epWindow::SetScrollSizes(int, SIZE, SIZE, SIZE) {}
