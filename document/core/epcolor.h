#pragma once
// Colour conversions between the two packings the system uses and a hue-saturation-lightness
// model, and the lighter, darker and grey variants drawn for faces, selections and disabled
// states. The integer arithmetic is fixed: it decides the colours the user sees.
//
// A COLORREF packs red in bits 0-7, green in 8-15 and blue in 16-23 (its top byte is ignored);
// an ARGB value packs blue in 0-7, green in 8-15, red in 16-23 and alpha in 24-31. The triple
// (named HSV in the names) is hue, saturation and lightness on the 0-240 scale of the colour
// dialog: lightness 0 is black, 240 white, 120 the pure hue at full saturation.
#include <windows.h>

// Channels 0-255 to the triple.
void epRGB2HSV(int r, int g, int b, int* h, int* s, int* l);
// The triple to channels; the hue enters the conversion as given.
void epHSV2RGB(int h, int s, int l, int* r, int* g, int* b);
// The triple to a COLORREF; the hue is first limited to 0-240.
DWORD epHSV2RGB(int h, int s, int l);
// The triple to ARGB with the given alpha; the hue is first limited to 0-240.
DWORD epHSV2ARGB(int h, int s, int l, int alpha);
// One channel of the lightness-to-RGB conversion.
double epHuetoRGB(double p, double q, double t);
// The triple of an ARGB colour; returns its alpha byte.
int epGetHSV(DWORD argb, int& h, int& s, int& l);
DWORD epRgbToArgb(DWORD colorref, DWORD alpha);
// A lighter (dark colours) or darker (light colours) opaque variant.
DWORD epAdjustBright(DWORD argb);
// The grey of epAdjustBright's result, opaque.
DWORD epAdjustGray(DWORD argb);
// The grey level of the colour raised by percent (100 and 0 leave it), alpha kept.
DWORD epGetGrayColor(DWORD argb, int percent);
// A face colour: light colours darken to percent of their lightness, dark ones lighten by
// 100 / percent. Callers pass 90 or 95.
DWORD epGetFaceColor(DWORD colorref, int percent);
DWORD epGetFaceColorForARGB(DWORD argb, int percent);
