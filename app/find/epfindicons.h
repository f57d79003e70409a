#pragma once
// The find panel's own icons: one grid of plain geometric glyphs drawn with GDI+ when first
// needed, one per command of the panel (2011 to 2035, in command order). The set joins the
// framework's image list once and hands its image numbers to those commands' descriptions that
// have no small image yet, so an icon set read from the program's files keeps precedence.
//
// Ownership: once registered the set belongs to the image list, which deletes it at clean-up.
// User-interface thread only.
#include "ui/frame/xbitmap.h"

class epFindIcons : public xBaseImage
{
public:
    static constexpr UINT kFirstCommand = 2011;
    static constexpr UINT kLastCommand = 2035;

    epFindIcons() : xBaseImage(0, 0) {}

    // Registers the set when the image list does not hold it yet and gives the descriptions
    // their image numbers: the set's index, -1 when it could not be registered. Safe to call
    // again (after the list's clean-up as well).
    static int Register();
    // The grid; null when it cannot be drawn.
    xBitmap* GetBitmap() override;
    // The icon side drawn into the grid (the screen's 16 pixels, never below 16) and the cell
    // pitch around it.
    static int GetIconSide();
    static int GetPitch() { return GetIconSide() + 3; }
    static int GetColumns() { return 5; }
};
