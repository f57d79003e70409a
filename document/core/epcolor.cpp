// Colour conversions and derived colours.
#include "document/core/epcolor.h"

namespace
{
int LimitHue(int h)
{
    return h < 0 ? 0 : (h > 240 ? 240 : h);
}

// Lightness outside the scale would push the channels past 255.
int LimitLight(int l)
{
    return l < 0 ? 0 : (l > 240 ? 240 : l);
}

int Gray(int r, int g, int b)
{
    return (r * 30 + g * 59 + b * 11) / 100;
}

// The face colour's new lightness for a limited percent.
int FaceLight(int l, int percent)
{
    if (percent < 0) return l * -percent / 100;
    if (l > 120) return l * percent / 100;
    return LimitLight(l * 100 / percent);
}

int LimitFacePercent(int percent)
{
    if (percent == 0) return 1;
    if (percent > 99) return 99;
    if (percent < -99) return -99;
    return percent;
}
} // namespace

void epRGB2HSV(int r, int g, int b, int* h, int* s, int* l)
{
    double R = r / 255.0, G = g / 255.0, B = b / 255.0;
    double max = R, min = R;
    if (G > max) max = G;
    if (B > max) max = B;
    if (G < min) min = G;
    if (B < min) min = B;
    double L = (max + min) / 2, H = 0, S = 0;
    if (max != min)
    {
        double d = max - min;
        S = L < 0.5 ? d / (max + min) : d / (2 - max - min);
        // Ties go to red, then green.
        if (R == max)
            H = (G - B) / d;
        else if (G != max)
            H = (R - G) / d + 4;
        else
            H = (B - R) / d + 2;
        H /= 6;
        if (H < 0) H += 1;
    }
    *h = (int)(H * 240);
    *s = (int)(S * 240);
    *l = (int)(L * 240);
}

double epHuetoRGB(double p, double q, double t)
{
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (6 * t < 1) return p + (q - p) * 6 * t;
    if (2 * t < 1) return q;
    if (3 * t < 2) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

void epHSV2RGB(int h, int s, int l, int* r, int* g, int* b)
{
    double S = s / 240.0, L = l / 240.0;
    double R, G, B;
    if (S == 0)
        R = G = B = L;
    else
    {
        double q = L <= 0.5 ? L * (1 + S) : L + S - L * S;
        double p = 2 * L - q;
        double hh = h / 240.0;
        R = epHuetoRGB(p, q, hh + 1.0 / 3);
        G = epHuetoRGB(p, q, hh);
        B = epHuetoRGB(p, q, hh - 1.0 / 3);
    }
    *r = (int)(R * 255);
    *g = (int)(G * 255);
    *b = (int)(B * 255);
}

DWORD epHSV2RGB(int h, int s, int l)
{
    int r, g, b;
    epHSV2RGB(LimitHue(h), s, l, &r, &g, &b);
    return (DWORD)(r & 0xFF) | ((DWORD)(g & 0xFF) << 8) | ((DWORD)(b & 0xFF) << 16);
}

DWORD epHSV2ARGB(int h, int s, int l, int alpha)
{
    int r, g, b;
    epHSV2RGB(LimitHue(h), s, l, &r, &g, &b);
    return ((DWORD)(alpha & 0xFF) << 24) | ((DWORD)(r & 0xFF) << 16) | ((DWORD)(g & 0xFF) << 8) | (DWORD)(b & 0xFF);
}

int epGetHSV(DWORD argb, int& h, int& s, int& l)
{
    epRGB2HSV((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, &h, &s, &l);
    return (int)(argb >> 24);
}

DWORD epRgbToArgb(DWORD colorref, DWORD alpha)
{
    return (alpha << 24) | ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

DWORD epAdjustBright(DWORD argb)
{
    int h, s, l;
    epGetHSV(argb, h, s, l);
    l = l < 100 ? l + (240 - l) / 3 : l - l / 3;
    return epHSV2ARGB(h, s, l, 255);
}

DWORD epAdjustGray(DWORD argb)
{
    DWORD c = epAdjustBright(argb);
    DWORD g = (DWORD)Gray((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
    return (c & 0xFF000000) | (g << 16) | (g << 8) | g;
}

DWORD epGetGrayColor(DWORD argb, int percent)
{
    int g = Gray((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    if (percent != 100)
    {
        g += g * percent / 100;
        g = g < 0 ? 0 : (g > 255 ? 255 : g);
    }
    DWORD v = (DWORD)g;
    return (argb & 0xFF000000) | (v << 16) | (v << 8) | v;
}

DWORD epGetFaceColor(DWORD colorref, int percent)
{
    percent = LimitFacePercent(percent);
    int h, s, l;
    epRGB2HSV(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF, &h, &s, &l);
    return epHSV2RGB(h, s, FaceLight(l, percent));
}

DWORD epGetFaceColorForARGB(DWORD argb, int percent)
{
    percent = LimitFacePercent(percent);
    int h, s, l;
    epGetHSV(argb, h, s, l);
    return epHSV2ARGB(h, s, FaceLight(l, percent), (int)(argb >> 24));
}
