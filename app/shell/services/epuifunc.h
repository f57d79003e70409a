#pragma once
// The program's shared user-interface functions, called by dialogs, panes and views all over the
// program: running a dialog modally, the backup files' names, a free file name in the data
// folder, replacing an extension, PNG resources, the framed boxes the visual style draws, the
// active view, the colour-scheme sample, releasing a counted object and the key rule of the
// input dictionaries.
//
// Everything runs on the user-interface thread. Paths take '\' and '/' alike.
#include <afxwin.h>

#include "base/znocopy.h"
#include "graphics/render/gdc.h"

class esColorScheme;
namespace Gdiplus
{
class Bitmap;
}

// The objects the program shares by count: the count is the word after the virtual table.
struct epRefObject
{
    epRefObject() = default;
    Z_NO_COPY(epRefObject);
    virtual ~epRefObject() = default;
    LONG m_nRef = 1;
};

// DoModal after pending events, the dialog placed at the top left when asked (framework
// dialogs only); a plain dialog runs with the visual manager's drawing off, restored after.
INT_PTR RunModalDialog(CDialog* dialog, BOOL leftTop = FALSE);

// The keyboard focus is in an edit box: Enter there moves to the next field, as in every dialog of
// the program, rather than closing the dialog.
BOOL epIsFocusInEdit();

// "bk55_<n>.tmp" and "BkList55.lst": the backup files of this program version.
CString GetBackupFileName(int n);
CString GetBackupListFileName();

// The data folder "Data" + subPath + the first "<n><suffix>" (n from 1) that does not exist;
// empty without a data folder. The second argument is not used.
CString MakeUniqueDataFileName(const WCHAR* subPath, const WCHAR* unused, const WCHAR* suffix);

// The path with its letters-only extension replaced by (or, without one, followed by)
// `extension`. The answer lives in one program-wide buffer that the next call overwrites:
// copy it at once.
const WCHAR* ReplaceExtension(const WCHAR* path, const WCHAR* extension);

// A new bitmap (the caller deletes it) from the resource of type "PNG" with that id in the
// program's resources; null when missing or not a picture.
Gdiplus::Bitmap* LoadPngResource(UINT id);

// Text in the interface font through the visual manager (word-wrapped unless single line); a
// colour of -1 is the system's button-text colour.
void epDrawString(CDC* dc, LPCWSTR text, RECT* rect, UINT format, COLORREF colour);
// One line through the visual manager, in the regular font.
void epDrawSingleString(CDC* dc, LPCWSTR text, RECT* rect, DWORD format, COLORREF colour);
// The button face framed in the hot-light colour (hot) or the button shadow.
void epDrawFlatFrame(CDC* dc, RECT* rect, BOOL hot);
// A flat framed box in the flat window mode, else a sunken (pressed) or raised edge.
void epDrawButtonFrame(CDC* dc, RECT* rect, BOOL pressed);
// The rectangle with a pen of that colour and style (width 0) and a solid brush, or no fill for
// a brush colour of -1; the DC keeps its own objects.
void epDrawShapeWithPen(CDC* dc, RECT* rect, COLORREF pen, COLORREF brush, int penStyle);

// The active view of the active child of the first MDI frame among the window and its parents;
// null without one.
CView* epGetActiveView(CWnd* wnd);

// A miniature slide in the scheme's twelve colours: title, subtitle, a bullet, two gradient
// boxes and a bar chart, in a 7200 x 5400 logical space mapped onto `rect`. Wide mode paints a
// second panel to the right instead of the boxes and the frame. The DC is restored.
void epPaintSchemeSample(eg_gui::GDC* dc, RECT* rect, esColorScheme* scheme, int titleSize, BOOL largeTitle, BOOL wide);

// Takes one from the count (not below 0); deletes the object when the count is then below 1.
void epReleaseRef(epRefObject* object);

// 1 for a key the input dictionaries accept; else 0 after a message saying why (3028 empty,
// 3029 leading backslash, 3047 a character keys may not hold, 3040 longer than 30).
int epCheckDictKey(const WCHAR* key);

// Font defaults in the profile.
class esFont;
// The font under section "Settings", each key preceded by the prefix: "FontName", "FontNameCn"
// and "FontNameEn" (the family names of its three faces), "FontStyle", "FontHeight", "TextColor"
// and "BackColor" (WriteDefaultFont, epsettings.h, with a profile of its own).
void epWriteFontProfile(const esFont* font, const WCHAR* prefix);
