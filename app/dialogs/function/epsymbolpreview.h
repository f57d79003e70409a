#pragma once
// The preview of an engineering-symbol dialog: the symbol drawn with the dialog's private sheet,
// scaled to fit an area of the dialog with 15 pixels to spare on each side, double-buffered.
#include <afxwin.h>

class esSeg;
class esStyleSheet;

struct epSymbolPreview
{
    // The area (dialog client coordinates) filled and framed, then the symbol: s document units
    // a pixel, at least minScale; centred, or with its left edge fromLeft pixels into the area
    // when fromLeft is positive. The scale and the origin used come back when asked for.
    static void Paint(CDC* dc, const RECT& area, esSeg* symbol, esStyleSheet* sheet, int minScale, int fromLeft,
                      int* scale = nullptr, POINT* origin = nullptr);
};
