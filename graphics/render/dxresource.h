#pragma once
// The Direct2D side of pens, brushes, fonts, images and paths, and the DirectWrite text renderer
// that puts every glyph at a position the caller gives. Brushes and bitmaps belong to one render
// target: the resources remember the target they were made for (compared with the renderer's
// GetNativeObject, never owned) and rebuild when asked for another. Every Direct2D or DirectWrite
// object a resource holds is one reference, released when replaced or when the resource dies.
#include "base/znocopy.h"
#include "graphics/render/egbackend.h"
#include "graphics/render/egrender.h"

#include <d2d1.h>
#include <dwrite.h>
#include <dwrite_glyphruns.h>

namespace eg_d2d
{
// Drops one COM reference and forgets the pointer.
template <class T> void release(T*& object)
{
    if (object) object->Release();
    object = nullptr;
}

class DxRender;

// a, then b (row vectors, as GDI+ and Direct2D compose).
D2D1_MATRIX_3X2_F Multiply(const D2D1_MATRIX_3X2_F& a, const D2D1_MATRIX_3X2_F& b);
// A new path geometry of the process-wide factory, opened for writing (one reference each for the
// caller); false, with nothing left to release, when either cannot be made.
bool OpenPathGeometry(ID2D1PathGeometry** geometry, ID2D1GeometrySink** sink);
// Direct2D colour of an ARGB word: each byte / 255.
D2D1_COLOR_F ToColor(DWORD argb);
// The six elements of a GDI+ matrix (identity for null).
D2D1_MATRIX_3X2_F ToMatrix(const Gdiplus::Matrix* matrix);

class DxBrush : public eg_gi::IEsBrush
{
public:
    EG_RESOURCE_OVERRIDES(DxBrush, eg_brush, egDeviceD2D);
    EG_BRUSH_MAKERS;

    // The native brush for the renderer's target, rebuilt when missing or made for another target;
    // borrowed (the resource keeps its reference).
    ID2D1Brush* GetNativeBrush(eg_gi::IEsRenderer* renderer);
    ID2D1Brush* PeekNativeBrush() const { return m_pBrush; }

    // Builds a brush of the source's kind (0, 1, 2, 3, 4) for the renderer's target, opacity
    // included; one reference for the caller, or null. Pens build their brushes with it too.
    static ID2D1Brush* Build(eg_gi::eg_brush* source, eg_gi::IEsRenderer* renderer);

private:
    void Store(ID2D1Brush* brush, eg_gi::IEsRenderer* renderer);

    ID2D1Brush* m_pBrush;
    void* m_pTarget; // compared, not owned
};

class DxPen : public eg_gi::IEsPen
{
public:
    EG_RESOURCE_OVERRIDES(DxPen, eg_pen, egDeviceD2D);

    // Null when the pen's brush is a software gradient (strokes with it fail); borrowed.
    ID2D1Brush* GetPenBrush(eg_gi::IEsRenderer* renderer);
    // Made on first request from the factory; borrowed; null when it cannot be made.
    ID2D1StrokeStyle* GetStrokeStyle();
    float GetWidth() const;
    // How many stroke styles this pen has made (a width change makes none).
    int GetStyleBuilds() const { return m_styleBuilds; }

private:
    void BuildStrokeStyle();

    void* m_pTarget; // compared, not owned
    ID2D1Brush* m_pBrush;
    ID2D1StrokeStyle* m_pStyle;
    int m_styleBuilds;
};

class DxFont : public eg_gi::IEsFont
{
public:
    // Makes the DirectWrite font and writes the metrics into the source at once.
    EG_RESOURCE_OVERRIDES(DxFont, eg_win_font, egDeviceD2D);

    IDWriteFont* GetDWriteFont() const { return m_pFont; }
    // A new text format (one reference for the caller) whose alignment follows the string format;
    // null without a font or a DirectWrite factory.
    IDWriteTextFormat* CreateTextFormat(const Gdiplus::StringFormat* format) const;

private:
    void CreateNative();

    IDWriteFont* m_pFont;
};

class DxImage : public eg_gi::IEsImage
{
public:
    EG_RESOURCE_OVERRIDES(DxImage, eg_image, egDeviceD2D);

    // Made on first request when the source's picture is a GDI+ bitmap; borrowed.
    ID2D1Bitmap* GetBitmap(DxRender* renderer);

private:
    ID2D1Bitmap* m_pBitmap;
};

class DxPath : public eg_gi::IEsGeometry
{
public:
    EG_RESOURCE_OVERRIDES(DxPath, eg_path, egDeviceD2D);

    // Built on first request from the source's GDI+ path; borrowed; null for an empty path.
    ID2D1PathGeometry* GetGeometry();

private:
    ID2D1PathGeometry* m_pGeometry;
};

// Draws each glyph run of a layout on the target, glyph i of a run at positions[i], with the
// matrix's linear part applied about the run's baseline origin. Reference-counted: the creator's
// Release destroys it unless someone else holds a reference.
class DxTextRendererTarget : public DWriteGlyphRunsOnly<>
{
public:
    // Takes a reference to the target; the brush, positions and matrix are borrowed for the call.
    DxTextRendererTarget(ID2D1RenderTarget* target, int count, ID2D1Brush* brush, const Gdiplus::PointF* positions,
                         const Gdiplus::Matrix* matrix);
    Z_NO_COPY(DxTextRendererTarget);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void* context, BOOL* disabled) override;
    HRESULT STDMETHODCALLTYPE GetCurrentTransform(void* context, DWRITE_MATRIX* transform) override;
    HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void* context, FLOAT* pixelsPerDip) override;
    HRESULT STDMETHODCALLTYPE DrawGlyphRun(void* context, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE mode,
                                           const DWRITE_GLYPH_RUN* run,
                                           const DWRITE_GLYPH_RUN_DESCRIPTION* description,
                                           IUnknown* effect) override;

protected:
    // Destroyed by the last Release.
    virtual ~DxTextRendererTarget();

private:
    ULONG m_refs;
    ID2D1RenderTarget* m_pTarget;
    int m_count;
    ID2D1Brush* m_pBrush;
    const Gdiplus::PointF* m_pPositions;
    const Gdiplus::Matrix* m_pMatrix;
};
} // namespace eg_d2d
