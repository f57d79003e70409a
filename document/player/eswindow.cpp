// Class identity of the play window.
#include "document/player/eswindow.h"

const WCHAR esWindow::class_name[] = u"esWindow";
const WCHAR esPlayWindow::class_name[] = u"esPlayWindow";

ZOBJECT_IDENTITY(esWindow, zObject)
ZOBJECT_IDENTITY(esPlayWindow, esWindow)
