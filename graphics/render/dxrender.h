#pragma once
// The Direct2D back end of the renderer: one DC render target bound to the caller's device
// context, drawn on between BeginDraw and EndDraw, so that the finished picture lands in that
// device context when drawing ends. Clips are tracked per saved state as one device rectangle
// that contains the true clip, so that visibility tests make no Direct2D call.
//
// The two process-wide factories (Direct2D and DirectWrite) live here; every Dx* resource is
// made from them. They are created under a lock on first request and released only by
// ReleaseFactories (the facade's uninstall), after which the next request makes new ones.
#include "base/znocopy.h"
#include "graphics/render/egrender.h"

#include <d2d1.h>

struct IDWriteFactory;

namespace eg_d2d
{
// One entry of the state stack: the clips pushed while it was on top, the device rectangle they
// leave visible, and the drawing-state block that Restore goes back to.
class DxStatus
{
public:
    // Takes over one reference of the block (null for the first entry of a drawing phase).
    explicit DxStatus(ID2D1DrawingStateBlock* block);
    // Releases the block and the clip layers left, without touching any render target.
    virtual ~DxStatus();
    Z_NO_COPY(DxStatus);

    struct ClipRecord
    {
        ID2D1Layer* layer; // owned; null for an axis-aligned clip
        ClipRecord* next;
    };

    ID2D1DrawingStateBlock* m_pBlock;
    ClipRecord* m_pClips; // newest first
    Gdiplus::RectF m_rect; // visible clip in device pixels
    Gdiplus::RectF* m_pBounds; // m_rect mapped back to the world, made on demand; owned

    void AddClip(ID2D1Layer* layer);
    // Pops every clip of this entry from the target, newest first, then restores and releases the block.
    void PopAll(ID2D1RenderTarget* target);
    void DropBounds();
};

class DxRender : public eg_gi::IEsRenderer
{
public:
    DxRender(HDC hdc, float sx, float sy);
    ~DxRender() override;
    Z_NO_COPY(DxRender);

    // The process-wide factories (no reference is handed out; they outlive every renderer).
    static ID2D1Factory* GetD2DFactory();
    // Null without a Direct2D factory.
    static IDWriteFactory* GetDWriteFactory();
    // Releases the Direct2D factory, then the DirectWrite factory.
    static void ReleaseFactories();

    // A GDI+ image as a Direct2D bitmap of this renderer's target (one reference for the caller),
    // the whole image when rect is null; null without a target or pixels.
    ID2D1Bitmap* ConvertBitmap(Gdiplus::Image* image, const Gdiplus::Rect* rect,
                               const Gdiplus::ImageAttributes* attributes);
    ID2D1DCRenderTarget* GetTarget() const { return m_pTarget; }

    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDeviceD2D; }
    // Save gives the new state's id (1, 2, ... within a drawing phase), (UINT)-1 outside one;
    // Restore pops the clips and layers of every entry from the top down to the state, restores it.
    EG_RENDERER_OVERRIDES;

    // How many clips the top state holds and how many of them are layers (diagnostics, tests).
    void GetClipCounts(int* clips, int* layers) const;

    // Releases one reference of a Direct2D object; null is skipped.
    int ReleaseResource(IUnknown* object);

    using eg_gi::IEsRenderer::FillPath;

private:
    // Ends the drawing phase; with `recreate`, a target that reports it must be recreated is
    // replaced by a new, unbound one.
    void EndDrawing(bool recreate);
    void DiscardStack();
    DxStatus* Top() const { return m_count > 0 ? m_pStack[m_count - 1] : nullptr; }
    void CreateTarget();
    D2D1_MATRIX_3X2_F World() const;
    // Sets the world transform and drops the top entry's cached clip bounds.
    void SetWorld(const D2D1_MATRIX_3X2_F& m);
    // Applies change to the world transform read as a GDI+ matrix; 0 without a target.
    template <class Change> int ChangeWorld(Change change);
    // The top entry's world clip bounds; false with an empty stack or clip.
    bool ClipBounds(Gdiplus::RectF* bounds);
    void Narrow(const Gdiplus::RectF& world);
    int ClipGeometry(ID2D1Geometry* geometry);
    // A fresh path geometry through the points (one reference for the caller), or null.
    ID2D1PathGeometry* PointGeometry(const Gdiplus::PointF* points, int count, bool closed);
    int StrokeGeometry(eg_gi::IEsPen* pen, ID2D1Geometry* geometry);
    int DrawMetafile(Gdiplus::Image* image, const Gdiplus::RectF& dest, const float* source);
    int FillSoftwareGradient(eg_gi::IEsBrush* brush, const Gdiplus::RectF& rect);
    int LayoutMetrics(const WCHAR* text, int length, eg_gi::IEsFont* font, float maxWidth, float maxHeight,
                      Gdiplus::RectF* box);

    int m_interpolation;
    DxStatus** m_pStack; // owned with its entries; null outside a drawing phase
    int m_capacity;
    int m_count;
    ID2D1GdiInteropRenderTarget* m_pInterop; // one reference while a device context is out
    ID2D1DCRenderTarget* m_pTarget;          // one reference
    RECT m_clipBox;
    HDC m_hdc; // bound, not owned
    int m_drawing;
};
} // namespace eg_d2d
