#pragma once
// The GDI+ side of pens, brushes, fonts, images and paths: native GDI+ objects built from the
// device-independent sources and rebuilt or changed in place when the sources change.
#include "base/znocopy.h"
#include "graphics/render/egbackend.h"
#include "graphics/render/egrender.h"

#include <memory>

namespace eg_gdiplus
{
class CGpBrush : public eg_gi::IEsBrush
{
public:
    EG_RESOURCE_OVERRIDES(CGpBrush, eg_brush, egDeviceGdiplus);
    // CreateGradient makes nothing: a software gradient has no native brush.
    EG_BRUSH_MAKERS;

    // The native brush, made by kind on first request; null for a software gradient.
    Gdiplus::Brush* GetNativeBrush();
    Gdiplus::Brush* PeekNativeBrush() const { return m_pBrush; }

private:
    void SetNative(Gdiplus::Brush* brush);
    void SetLineBlend(Gdiplus::LinearGradientBrush* brush);

    Gdiplus::Brush* m_pBrush;
};

class CGpPen : public eg_gi::IEsPen
{
public:
    EG_RESOURCE_OVERRIDES(CGpPen, eg_pen, egDeviceGdiplus);

    // The native pen, made on first request; null when the pen's brush has no native brush.
    Gdiplus::Pen* GetNativePen();

private:
    void ApplyDash(Gdiplus::Pen* pen);

    Gdiplus::Pen* m_pPen;
};

class CGpFont : public eg_gi::IEsFont
{
public:
    // Makes the native font at once, measuring on the renderer's graphics object.
    CGpFont(eg_gi::IEsRenderer* renderer, eg_gi::eg_win_font* source);
    ~CGpFont() override;
    Z_NO_COPY(CGpFont);

    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDeviceGdiplus; }
    void Update(eg_gi::IEsRenderer* renderer) override;

    // Shared with every font of the same face, collection, size and style drawn on this thread.
    Gdiplus::Font* GetNativeFont() const { return m_pFont.get(); }

    // The process-wide private collection with the program's own symbol font.
    static Gdiplus::PrivateFontCollection* GetPrivateFontCollection();
    // -1 before the first font was made, then the number of families loaded privately.
    static int GetPrivateFontState();
    // Font metrics in pixels from design units and the font's height h.
    static void ComputeMetrics(float h, UINT cellAscent, UINT cellDescent, UINT lineSpacing, float* ascent,
                               float* descent, float* leading);

private:
    void CreateNative(eg_gi::IEsRenderer* renderer);

    std::shared_ptr<Gdiplus::Font> m_pFont;
};

// The picture belongs to the image source; nothing of its own.
class CGpImage : public eg_gi::IEsImage
{
public:
    explicit CGpImage(eg_gi::eg_image* source) : IEsImage(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDeviceGdiplus; }
    void Update(eg_gi::IEsRenderer*) override {}
    Gdiplus::Image* GetNativeImage() const;
};

// The path belongs to the path source; nothing of its own.
class CGpPath : public eg_gi::IEsGeometry
{
public:
    explicit CGpPath(eg_gi::eg_path* source) : IEsGeometry(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDeviceGdiplus; }
    void Update(eg_gi::IEsRenderer*) override {}
    Gdiplus::GraphicsPath* GetNativePath() const;
};

// Image attributes whose colour matrix scales alpha by alpha/255; the caller deletes them.
Gdiplus::ImageAttributes* CreateOpacityAttributes(BYTE alpha);
} // namespace eg_gdiplus
