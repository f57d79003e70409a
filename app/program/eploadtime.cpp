// The program-wide objects built when the program loads, before the framework starts the
// application: the application object first, then the host objects that register themselves
// with the document and graphics libraries, in the order the libraries expect them.
#include "app/shell/epapp.h"
#include "app/shell/epbitmaploader.h"
#include "app/shell/ephelper.h"
#include "app/shell/epoleimple.h"

namespace
{
// The clipboard format of the program's OLE client items, registered once for the process.
struct epClipData
{
    epClipData() : format(RegisterClipboardFormatW(u"EP Client Item")) {}
    UINT format;
    DWORD words[4]{};
};
} // namespace

epApp theApp;
epDialogManager theDialogManager;
static epClipData theClipData;
// The library reaches the client items through it while the program runs.
static epOleImple theOleImple;
// Registered with the graphics library for the whole run; never destroyed.
static epBitmapLoader* const theBitmapLoader = new epBitmapLoader;
epHelper theHelper;
