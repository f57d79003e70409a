#pragma once
// The framework's pixel-level painting: xDrawManager, bound to one target context, paints
// gradients, a gradient ring, drop shadows and greyed or highlighted areas, and offers the
// colour arithmetic (alpha scaling and blending, RGB <-> hue, saturation, lightness). The free
// `wq` functions draw lines, frames, fills, the checkerboard behind transparent colours, the
// four-corner gradient and the fixed drop shadow, and copy a screen area.
//
// Colours are COLORREF (red in bits 0 to 7) and -1 means none, except inside the effects'
// pixel buffers: 32-bit bottom-up DIBs whose pixels are 0x00RRGGBB (red in bits 16 to 23).
// The effects work on a private copy of the area and blit it back once; the shading effects do
// nothing at 8 bits per pixel or less. The manager owns nothing and must not outlive its DC.
#include <afxwin.h>
#include "base/zgeometry.h"

class xDrawManager : public CObject
{
public:
    // The context is borrowed.
    explicit xDrawManager(CDC& dc) : m_dc(dc) {}

    // A ring of ringWidth one-pixel circles (or rounded ends for a wide or tall rectangle),
    // shaded from start to finish at the half turn and back, starting at `angle` degrees; the
    // outer ring takes the border colour and the face is filled first (each unless -1). 0 for
    // a rectangle under 5 pixels either way.
    BOOL DrawGradientRing(zRect rect, COLORREF start, COLORREF finish, COLORREF border, int angle, int ringWidth,
                          COLORREF face);
    // A four-pixel shadow right of and below the rectangle; with both save bitmaps already
    // filled it only draws them back, else it fills those given for such a later call.
    BOOL DrawShadow(zRect rect, int depth, int minBrightness = 100, int maxBrightness = 50,
                    CBitmap* saveBottom = nullptr, CBitmap* saveRight = nullptr);
    // 64 bands from start to finish: left to right, or with `vertical` bottom to top.
    void FillGradient(zRect rect, COLORREF start, COLORREF finish, int vertical = 1);
    // The same at any angle in degrees (right angles fall back to FillGradient).
    void FillGradient2(zRect rect, COLORREF start, COLORREF finish, int angle = 0);
    // Greys every pixel but the transparent colour, then darkens it to `percent` (-1 halfway
    // to the highlight colour instead).
    BOOL GrayRect(zRect rect, int percent = -1, COLORREF transparent = (COLORREF)-1);
    BOOL HighlightRect(zRect rect, int percent = -1, COLORREF transparent = (COLORREF)-1);

    static COLORREF PixelAlpha(COLORREF color, int percent);
    static COLORREF PixelAlpha(COLORREF source, COLORREF destination, int percent);
    static COLORREF PixelAlpha(COLORREF color, double red, double green, double blue);
    // `value` is a buffer pixel (0x00RRGGBB); hue in turns.
    static void RGBtoHSL(COLORREF value, double* hue, double* saturation, double* lightness);
    static COLORREF _HLStoRGB_ONE(double hue, double lightness, double saturation);
    // Hue in degrees.
    static COLORREF _HLStoRGB_TWO(double hue, double lightness, double saturation);
    static double HuetoRGB(double m1, double m2, double hue);
    static BYTE HueToRGB(float m1, float m2, float hue);
    // Writes pixel (x, y) of a cx x cy bottom-up buffer at row cy - y; pixels that fall outside
    // the buffer (y = 0 among them) are dropped.
    static void SetPixel(COLORREF* bits, int cx, int cy, int x, int y, COLORREF color);
    static void SetAlphaPixel(COLORREF* bits, zRect rect, int x, int y, int percent, int shadowSize);

private:
    CDC& m_dc;
};

void wqDrawLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF color);
void wqRectangle(CDC* dc, RECT* rect, int penStyle, int penWidth, COLORREF penColor, COLORREF brushColor);
void wqFillRect(CDC* dc, RECT* rect, COLORREF color);
// A checkerboard of cx x cy cells (white, and 220 grey in the top-left and bottom-right
// quarters) from (rect.left + dx, rect.top + dy).
void wqFillTrsBackround(CDC* dc, RECT* rect, int cx, int cy, int dx, int dy);
// Colours of the top-left, top-right, bottom-left and bottom-right corners.
void wqGradientRectXP(HDC hdc, RECT* rect, COLORREF colors[4]);
// Darkens a four-pixel band inside the right and bottom edges of a rectangle at (0, 0).
void wqDrawShadow(CDC* dc, zRect rect);
// A copy of the screen area (the visible top-level windows over the desktop colour); the caller
// deletes it. Null when no bitmap can be made. `except` is left out: a window just shown has
// not painted yet, so the screen under it still shows what lay there.
HBITMAP wqGetScreenBitmap(const RECT* rect, HWND except = nullptr);
