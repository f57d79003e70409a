// Class identity of the play window.
#include "document/player/eswindow.h"

const WCHAR esWindow::classid_esWindow[] = u"esWindow";
const WCHAR esPlayWindow::classid_esPlayWindow[] = u"esPlayWindow";

ZOBJECT_IDENTITY(esWindow, zObject)
ZOBJECT_IDENTITY(esPlayWindow, esWindow)
