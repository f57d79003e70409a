#pragma once
// The process-wide colour set behind the system's colour values, and the static functions that
// resolve and derive them.
//
// A colour value is one DWORD. A non-zero top byte states a direct colour 0xAARRGGBB. A top byte
// of 0 names one of the twelve colours of the active scheme: index 1 to 12 in bits 0-3 (0 and
// 13-15 name none), alpha in bits 8-15, a shade percentage in bits 16-22 (above 100 counts as 100)
// and in bit 23 the direction (set darkens toward black, clear lightens toward white). 0 is no
// colour. Drawing code resolves a value just before it draws, so that a scheme change recolours
// everything that uses scheme colours.
//
// The state is global and unguarded: it changes only on the user-interface thread (SetColors);
// other threads only resolve colours.
#include <windows.h>
#include "base/zarray.h"
#include "base/znocopy.h"

class esColorSet
{
public:
    esColorSet() {}
    // Instances carry nothing: the state is the class's own and is never copied with them.
    Z_NO_COPY(esColorSet);
    virtual ~esColorSet() {}

    // Stores swap always; 1 when the twelve colours differ from the active ones and were taken,
    // 0 when they are the same. Always twelve colours: count is the callers' 12.
    static int SetColors(const DWORD* colors, int count, int swap);
    // Copies the twelve active colours out (when colors is given) and returns the swap flag.
    static int GetColors(DWORD* colors);

    // A direct colour unchanged; a scheme colour resolved (with its shade and alpha); else 0.
    static DWORD GetColor(DWORD c);
    // The same resolution against another scheme's twelve colours (colour schemes share it).
    static DWORD ResolveColor(DWORD c, const DWORD* colors);
    // The colour with its lightness replaced first.
    static DWORD GetColor(DWORD c, int light);
    // GetColor with its alpha scaled by alpha / 255.
    static DWORD GetColorEx(DWORD c, DWORD alpha);
    // The grey (30 R + 59 G + 11 B) / 100 of a direct colour, its alpha kept.
    static DWORD GetGrayColor(DWORD c);
    // c when it is a direct colour or names a scheme colour 1-12, else 0.
    static DWORD NormalEpColor(DWORD c);
    // The opacity of a direct or valid scheme colour, else 0.
    static DWORD GetAlpha(DWORD c);
    // The colour with opacity alpha, keeping its kind: 0 is taken as 1, so that a direct colour
    // never turns into a scheme reference (0 itself becomes black). A scheme value without an
    // index gives 0.
    static DWORD MakeEpColorForAlpha(DWORD c, UINT alpha);
    // The resolved colour as a COLORREF; no colour gives white.
    static DWORD GetGdiColor(DWORD c);
    static DWORD GetGdiColor(DWORD c, int light);
    // The resolved colour blended over the resolved back colour by its opacity, as a COLORREF.
    static DWORD GetGdiColorEx(DWORD c, DWORD back);
    // Opaque direct colours of the system colours the pickers offer, then none, black and white.
    static void UpdateSysColors();
    static DWORD* GetSysColors() { return m_syscolors; }
    // The automatic palette: the first ten scheme colours, then five rows of their shades,
    // lightest row first (60 entries).
    static void GetAutoColors(zArray<DWORD>& out);
    // Index 1 to 12: the active scheme's colour; 0: the swap flag (the table's word 0). Any
    // other index gives 0.
    static DWORD GetColorAt(int index);
    static int IsSwap() { return m_bSwap; }
    // A COLORREF with alpha as ARGB.
    static DWORD GBRtoARGB(DWORD colorref, DWORD alpha);
    // The same hue with lightness light (0-240): a direct colour keeps its alpha; a scheme colour
    // keeps index and alpha and gets the shade that reaches that lightness; anything else is
    // returned unchanged.
    static DWORD MakeEpColorForLight(DWORD c, int light);

    // The conversions of the colour utilities under the set's names.
    static void RGBtoHSV(int r, int g, int b, int* h, int* s, int* l);
    static void HSVtoRGB(int h, int s, int l, int* r, int* g, int* b);
    static DWORD HSVtoRGB(int h, int s, int l);
    // Opaque ARGB of the triple; the hue is limited to 0-240.
    static DWORD HSVtoARGB(int h, int s, int l);
    static double HUEtoRGB(double p, double q, double t);

    static int m_bSwap;
    // The active scheme's colours as direct ARGB; scheme index n reads entry n - 1.
    static DWORD m_colors[12];
    // Set whenever SetColors changes the colours.
    static int m_bInitialize;
    // Cached shade variants of the palette: 0 (empty) or 50, emptied by a scheme change.
    static unsigned int m_count;
    static DWORD m_variant[50];
    static DWORD m_syscolors[16];
};
