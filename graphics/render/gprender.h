#pragma once
// The GDI+ back end of the renderer: every drawing call becomes one or two calls on one GDI+
// graphics object; path gradients are painted by software and filled as a texture.
#include "base/znocopy.h"
#include "graphics/render/egrender.h"

namespace eg_gi
{
class eg_gradient_brush;
}

namespace eg_gdiplus
{
class CGpRender : public eg_gi::IEsRenderer
{
public:
    // On a device context with a separate device handle (a printer): page unit pixel.
    CGpRender(HDC hdc, HANDLE device);
    // On a device context: page unit pixel, scale (sx, sy) appended, high-quality pixel offset.
    CGpRender(HDC hdc, float sx, float sy);
    // Into an image: high-quality pixel offset.
    explicit CGpRender(Gdiplus::Image* image);
    ~CGpRender() override;
    Z_NO_COPY(CGpRender);

    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDeviceGdiplus; }
    EG_RENDERER_OVERRIDES;

    using eg_gi::IEsRenderer::FillPath;

private:
    // Fills the path with a software gradient painted over the visible part of it.
    int FillSoftwareGradient(eg_gi::eg_gradient_brush* brush, const Gdiplus::GraphicsPath* path);
    // The software-gradient source of a brush of kind 3, else null.
    static eg_gi::eg_gradient_brush* SoftwareGradient(eg_gi::IEsBrush* brush);
    // Either overload of FillPolygon, for points of either kind.
    template <class Point>
    int FillPolygonOf(eg_gi::IEsBrush* brush, const Point* points, int count, Gdiplus::FillMode fillMode);
    // Fills through the brush's software gradient, over the shape add puts in a path, or through
    // its GDI+ brush by fill.
    template <class Add, class Fill> int FillShape(eg_gi::IEsBrush* brush, Add add, Fill fill);

    Gdiplus::Graphics* m_pGraphics;
};
} // namespace eg_gdiplus
