#pragma once
// The one caret all agents share: the text caret, shown for one window at a time. An upright
// caret is the plain system caret over the outline's bounding box; a slanted or turned one
// (text on a turned page, italic formulas) is a small bitmap drawn with GDI+ that the system
// inverts onto the window.
//
// The caret belongs to the agents' library: its pattern bitmap (resource 383, registered with
// the library's own module when the library loads) gives drawn carets their colour format.
// It is torn down by Release while the window layer still stands (the view agents release it
// when the last of them goes), never by a static destructor after the window layer is gone.
// User-interface thread only, as the system's one caret per thread.
#include <windows.h>

class CDC;

class epViewCaret
{
public:
    epViewCaret() = delete;

    // Shows the caret for the window over the outline (client coordinates: top-left,
    // top-right, bottom-right, bottom-left). The low three bits of kind: 0 to 2 line carets, 3
    // and up filled ones; 1 also draws in its own colour. Without a DC, or for an upright
    // outline, the caret is plain: kinds 0 to 2 that wide (0: the system's width), wider kinds
    // as wide as the outline. A window that showed the caret loses it first. Nothing when the
    // pattern bitmap cannot be loaded.
    static void Show(HWND hwnd, CDC* dc, const POINT points[4], int kind);
    // Hides and destroys the caret when that window shows it; otherwise nothing.
    static void Hide(HWND hwnd);
    // An agent's show request: mode -1 hides the window's caret and keeps it hidden, 1 lets it
    // show again, any other mode keeps what was asked last. suppressed is the agent kind's own
    // flag. Whether the caret may be shown now.
    static int FollowShowMode(HWND hwnd, int mode, int& suppressed);
    // Destroys a caret still shown and deletes both bitmaps; the next Show loads the pattern
    // again.
    static void Release();
    // The window that shows the caret, or null.
    static HWND GetWindow();
    // The bitmap of a drawn caret, null for a plain one.
    static HBITMAP GetCaretBitmap();
    // The module the library registers its resources with.
    static HMODULE GetModule();
};
