#pragma once
// The GDI+ back end of the renderer: every drawing call becomes one or two calls on one GDI+
// graphics object; path gradients are painted by software and filled as a texture.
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
    CGpRender(const CGpRender&) = delete;
    CGpRender& operator=(const CGpRender&) = delete;

    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDeviceGdiplus; }
    eg_gi::IEsPen* CreatePen(eg_gi::eg_pen* source) override;
    eg_gi::IEsBrush* CreateBrush(eg_gi::eg_brush* source) override;
    eg_gi::IEsFont* CreateFont(eg_gi::eg_win_font* source) override;
    eg_gi::IEsImage* CreateImage(eg_gi::eg_image* source) override;
    eg_gi::IEsGeometry* CreateGeometry(eg_gi::eg_path* source) override;

    int BindToDC(HDC hdc, float sx, float sy) override;
    void UnbindDC(HDC hdc) override;

    int IsVisible(int x, int y, int width, int height) override;
    int IsVisible(const Gdiplus::Rect& rect) override;
    BOOL IsVisibleClipEmpty() override;
    int GetVisibleClipBounds(Gdiplus::RectF* rect) override;
    int GetVisibleClipBounds(Gdiplus::Rect* rect) override;

    int SetPageUnit(Gdiplus::Unit unit) override;
    int SetTextRenderingHint(Gdiplus::TextRenderingHint hint) override;
    int SetInterpolationMode(Gdiplus::InterpolationMode mode) override;
    int SetSmoothingMode(Gdiplus::SmoothingMode mode) override;
    int SetRenderingOrigin(int x, int y) override;
    Gdiplus::SmoothingMode GetSmoothingMode() override;

    int Clear(const Gdiplus::Color& color) override;

    int DrawLine(eg_gi::IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2) override;
    int DrawLine(eg_gi::IEsPen* pen, int x1, int y1, int x2, int y2) override;
    int DrawLine(eg_gi::IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2) override;
    int DrawLine(eg_gi::IEsPen* pen, float x1, float y1, float x2, float y2) override;
    int DrawLines(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;
    int DrawLines(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;
    int DrawBezier(eg_gi::IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2,
                   const Gdiplus::Point& pt3, const Gdiplus::Point& pt4) override;
    int DrawBezier(eg_gi::IEsPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                   int y4) override;
    int DrawBezier(eg_gi::IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,
                   const Gdiplus::PointF& pt3, const Gdiplus::PointF& pt4) override;
    int DrawBezier(eg_gi::IEsPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4) override;
    int DrawBeziers(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;
    int DrawBeziers(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;
    int DrawPolygon(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;
    int DrawPolygon(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;
    int DrawPath(eg_gi::IEsPen* pen, eg_gi::IEsGeometry* geometry) override;
    int DrawRectangle(eg_gi::IEsPen* pen, Gdiplus::RectF rect) override;
    int DrawEllipse(eg_gi::IEsPen* pen, Gdiplus::RectF rect) override;
    int DrawImage(eg_gi::IEsImage* image, const Gdiplus::RectF& dest, float srcX, float srcY, float srcWidth,
                  float srcHeight, BYTE alpha) override;
    int DrawImage(eg_gi::IEsImage* image, float x, float y, float width, float height) override;

    int SetClip(eg_gi::IEsGeometry* geometry) override;
    int SetClip(const Gdiplus::Rect& rect) override;
    int SetClip(const Gdiplus::RectF& rect) override;
    int ExcutePath(eg_gi::IEsGeometry* geometry) override;

    int MeasureString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,
                      Gdiplus::RectF* box) override;
    int MeasureDriverString(const WORD* text, int length, eg_gi::IEsFont* font, Gdiplus::RectF* box) override;
    int DrawDriverString(const WORD* text, int length, eg_gi::IEsFont* font, eg_gi::IEsBrush* brush,
                         const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix) override;
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,
                   const Gdiplus::StringFormat* format, eg_gi::IEsBrush* brush) override;
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,
                   eg_gi::IEsBrush* brush) override;
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::RectF& layout,
                   const Gdiplus::StringFormat* format, eg_gi::IEsBrush* brush) override;

    int FillPolygon(eg_gi::IEsBrush* brush, const Gdiplus::PointF* points, int count,
                    Gdiplus::FillMode fillMode) override;
    int FillPolygon(eg_gi::IEsBrush* brush, const Gdiplus::Point* points, int count,
                    Gdiplus::FillMode fillMode) override;
    int FillEllipse(eg_gi::IEsBrush* brush, Gdiplus::RectF rect) override;
    int FillRectangle(eg_gi::IEsBrush* brush, Gdiplus::RectF rect) override;
    int FillAndDrawPath(eg_gi::IEsPen* pen, eg_gi::IEsBrush* brush, eg_gi::IEsGeometry* geometry) override;
    int FillPath(eg_gi::IEsBrush* brush, eg_gi::IEsGeometry* geometry) override;

    int GetTransform(Gdiplus::Matrix* matrix) override;
    int SetTransform(const Gdiplus::Matrix* matrix) override;
    int MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order) override;
    int RotateTransform(float angle, Gdiplus::MatrixOrder order) override;
    int ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order) override;
    int TransformPoints(Gdiplus::CoordinateSpace destSpace, Gdiplus::CoordinateSpace srcSpace,
                        Gdiplus::Point* points, int count) override;
    int TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order) override;
    int ResetTransform() override;
    UINT Save() override;
    int Restore(UINT state) override;

    HDC GetHDC() override;
    int ReleaseHDC(HDC hdc) override;
    void* GetNativeObject() override;
    void BeginDraw() override;
    void EndDraw() override;
    eg_gi::egImageCache* GetImageCache() override;
    BOOL IsNull() override;

    using eg_gi::IEsRenderer::FillPath;

private:
    // Fills the path with a software gradient painted over the visible part of it.
    int FillSoftwareGradient(eg_gi::eg_gradient_brush* brush, const Gdiplus::GraphicsPath* path);
    // The software-gradient source of a brush of kind 3, else null.
    static eg_gi::eg_gradient_brush* SoftwareGradient(eg_gi::IEsBrush* brush);

    Gdiplus::Graphics* m_pGraphics;
};
} // namespace eg_gdiplus
