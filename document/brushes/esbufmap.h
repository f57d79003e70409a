#pragma once
// Pictures as they are shown: esBufMap, a counted bitmap holding a picture's pixels after its
// display attributes (ES_IMAGE_ATTRIB) were applied. Its holder keeps it between paints and
// rebuilds it only when CheckColoration says it no longer matches (the colour scheme or the
// display's dark/light exchange may have changed since).
//
// A build colours the bitmap in place, so each build must run on a fresh copy of the picture.
// All pixel work is done on the bitmap locked as 32-bit ARGB; a bitmap that cannot be locked
// keeps its pixels.
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"
#include "base/zrefitem.h"
#include "document/core/esimageattrib.h"

class esRender;
class esColorScheme;
namespace eg_gui
{
class GDC;
}

// A bitmap's pixels locked read-write as 32-bit ARGB (bytes B, G, R, A) for the life of the
// object; nothing is locked for a null bitmap or when the lock fails.
class esPixelLock
{
public:
    explicit esPixelLock(Gdiplus::Bitmap* bitmap);
    Z_NO_COPY(esPixelLock);
    ~esPixelLock();

    bool IsLocked() const { return m_bLocked; }
    int Width() const { return (int)m_data.Width; }
    int Height() const { return (int)m_data.Height; }
    BYTE* At(int x, int y) const
    {
        return static_cast<BYTE*>(m_data.Scan0) + (ptrdiff_t)y * m_data.Stride + (ptrdiff_t)x * 4;
    }
    template <class Fn> void ForEach(Fn fn) const
    {
        for (int y = 0; y < Height(); y++)
            for (int x = 0; x < Width(); x++)
                fn(At(x, y));
    }

private:
    Gdiplus::Bitmap* m_pBitmap;
    Gdiplus::BitmapData m_data{};
    bool m_bLocked = false;
};

class esBufMap : public zRefItem
{
public:
    // Takes the bitmap (deleted with the map unless handed over by Detach).
    explicit esBufMap(Gdiplus::Bitmap* bitmap);
    // The bitmap has one owner: copies would delete it twice.
    Z_NO_COPY(esBufMap);
    ~esBufMap() override;

    // Hands the bitmap over and forgets it.
    Gdiplus::Bitmap* Detach();
    Gdiplus::Bitmap* GetBitmap() const { return m_pBitmap; }

    // Record the parameters and colour the bitmap: the tint and exchange state resolved through
    // the render context or the scheme, or (last form) taken from the attributes as they are.
    void Build(esRender* render, const ES_IMAGE_ATTRIB* attrib, BYTE opacity);
    void Build(const esColorScheme* scheme, const ES_IMAGE_ATTRIB* attrib, BYTE opacity);
    void Build(const ES_IMAGE_ATTRIB* attrib, BYTE opacity);
    // 1 when a build with these parameters would give what the map holds.
    int CheckColoration(esRender* render, const ES_IMAGE_ATTRIB* attrib, BYTE opacity) const;
    int CheckColoration(const esColorScheme* scheme, const ES_IMAGE_ATTRIB* attrib, BYTE opacity) const;

    // The attributes with the tint resolved through the scheme (a null scheme: the active one)
    // and bit 3 set to the resulting exchange state. A value: callers on different threads
    // (the editor, the slideshow's loading) never share a result.
    static ES_IMAGE_ATTRIB MackIndependentAttrib(const esColorScheme* scheme, const ES_IMAGE_ATTRIB* attrib);

    // Applies filter 1 to 7 in place; other values do nothing. Filter 5 resets contrast and
    // brightness to 128.
    void Filter(int type, int& contrast, int& brightness);
    // Draws the bitmap stretched into r; nothing without a bitmap.
    void DrawImage(eg_gui::GDC* dc, const RECT* r);

    DWORD GetTint() const { return m_dwTint; }
    int GetOpacity() const { return m_nOpacity; }
    int IsExchanged() const { return m_bExchanged; }
    const ES_IMAGE_ATTRIB& GetAttrib() const { return m_attrib; }

    // Single-colour helpers.
    // amount > 0 moves each value toward 255 by amount / 255 of the distance, < 0 toward 0.
    static void SetBright(BYTE& r, BYTE& g, BYTE& b, int amount);
    // Turns the hue by hue degrees and changes the saturation by saturation (-255 to 255);
    // greys stay as they are.
    static void SetHueAndSaturation(BYTE& r, BYTE& g, BYTE& b, int hue, int saturation);
    // The same over a whole bitmap, saturation and brightness in percent, with brightness
    // applied before a saturation increase and after a decrease.
    static void GdipHSBAdjustment(Gdiplus::Bitmap* bitmap, int hue, int saturation, int brightness);
    static int hue_to_RGB(int p, int q, int h);
    static int GetMin(int a, int b, int c);
    static int GetMax(int a, int b, int c);
    static void SwapRGB(int& a, int& b);
    static void AssignRGB(BYTE& r, BYTE& g, BYTE& b, int rv, int gv, int bv);
    static int CheckRGB(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

protected:
    void Coloration();

private:
    void Store(const ES_IMAGE_ATTRIB* attrib, BYTE opacity, DWORD tint, int exchanged);
    int Matches(const ES_IMAGE_ATTRIB* attrib, BYTE opacity, DWORD tint, int swap) const;

    DWORD m_dwTint = 0;
    int m_nOpacity = 255;
    int m_bExchanged = 0;
    Gdiplus::Bitmap* m_pBitmap;
    ES_IMAGE_ATTRIB m_attrib{0, 0};
};
