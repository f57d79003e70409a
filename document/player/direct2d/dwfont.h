#pragma once
// DirectWrite fonts and laid-out texts of the play path. A DWFont turns a GDI LOGFONTW into the
// matching DirectWrite font with its metrics scaled to the requested size (|lfHeight|, in the
// units the text is drawn in), and keeps one text format and one font face for it. A DWTextLayout
// is one text laid out in a rectangle with an alignment. Both are device-independent: they
// outlive a resized or rebuilt render target.
//
// Alignment byte: low four bits 1 centre, 2 right (trailing), anything else left; high four bits
// 0x10 vertical centre, 0x20 bottom, anything else top.
//
// Not locked: a font is used by one thread at a time (the render thread of a show).
#include <dwrite.h>

#include "base/znocopy.h"
#include "document/player/direct2d/d2dresource.h"

class D2DDevice;

class DWFont : public D2DIndependentResource
{
public:
    DWFont() = default;
    // Owns one reference to each native object: never copied.
    Z_NO_COPY(DWFont);
    ~DWFont() override;

    // Releases the text format, the face and the font.
    void Destroy() override;
    // 1 once both the cached text format and the font face exist.
    int IsValid() const override { return m_pTextFormat && m_pFontFace ? 1 : 0; }

    // 1 at once when the font exists; otherwise finds it through the device's GDI interop and
    // reads its scaled metrics: 1, or 0 with the font left absent (a later call tries again).
    int Create(D2DDevice* device, const LOGFONTW* logfont);
    // 1 while the font exists (whether or not the format and the face were made yet).
    int HasFont() const { return m_pFont ? 1 : 0; }
    operator IDWriteFont*() const { return m_pFont; }

    // Kept by the font (callers do not release it), made on the first call with leading and near
    // alignment; null without a font or on failure.
    IDWriteTextFormat* GetTextFormat();
    // A new format with the alignment byte applied; the caller releases it. Null on failure.
    IDWriteTextFormat* CreateTextFormat(unsigned char alignment);
    // Kept by the font, made on first use; null without a font.
    IDWriteFontFace* GetFontFace();
    // A new reference the caller releases; null without a font or on failure.
    IDWriteFontFamily* GetFontFamily();
    // The text's box measured from its baseline origin: from −ascent down to the line's height
    // less the ascent and the gap, as wide as the laid-out text. 1, or 0 without a font, a
    // format or metrics.
    int MeasureString(const WCHAR* text, int length, D2D_RECT_F* out);

    float GetFontSize() const { return m_fSize; }
    float GetAscent() const { return m_fAscent; }
    float GetDescent() const { return m_fDescent; }
    float GetLinegap() const { return m_fLinegap; }
    // Ascent plus line gap: from the top of a layout line down to its baseline.
    float GetBaselineOffset() const { return m_fBaselineOffset; }

private:
    IDWriteTextFormat* MakeTextFormat();

    float m_fSize = 0;
    float m_fAscent = 0;
    float m_fDescent = 0;
    float m_fLinegap = 0;
    float m_fBaselineOffset = 0;
    // Borrowed from the device that made the font.
    IDWriteFactory* m_pFactory = nullptr;
    IDWriteFont* m_pFont = nullptr;
    IDWriteTextFormat* m_pTextFormat = nullptr;
    IDWriteFontFace* m_pFontFace = nullptr;
};

class DWTextLayout : public D2DIndependentResource
{
public:
    DWTextLayout() = default;
    Z_NO_COPY(DWTextLayout);
    ~DWTextLayout() override;

    void Destroy() override;
    int IsValid() const override { return m_pLayout ? 1 : 0; }
    operator IDWriteTextLayout*() const { return m_pLayout; }

    // 1 at once when a layout exists (its text is kept). Otherwise lays the text out with a fresh
    // format of the font and the alignment, as wide and as high as the rectangle: 1 when a layout
    // now exists.
    int Create(D2DDevice* device, DWFont* font, const WCHAR* text, int length, const D2D_RECT_F* rect,
               unsigned char alignment);
    // The laid-out text's box from its metrics: 1, or 0 without a layout or on failure.
    int GetBounds(D2D_RECT_F& rect) const;
    // 1 when the point (relative to the layout's top left) lies on the laid-out text.
    int HitTestPoint(const D2D_POINT_2F& point) const;

private:
    IDWriteTextLayout* m_pLayout = nullptr;
};
