#pragma once
// The render targets of the play path, as far as the device-dependent resources rely on them:
// a target wraps one Direct2D render target and names its boss, the target whose device owns
// the resources made for drawing into it. A boss keeps the list of those resources, so that it
// can drop every one of them when it loses or rebuilds its device state; each resource makes
// itself again on its next use (d2dresource.h).
#include <d2d1.h>
#include <d2d1_1.h>
#include <dwrite.h>

#include "base/znocopy.h"
#include "document/player/direct2d/d2dbrush.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/direct2d/d2dvalues.h"

class D2DDevice;
class D2DState;
class D2DGeometry;
class D2DLayer;
struct IWICImagingFactory2;
class D2DBossRenderTarget;
class D2DDependentResource;
class DWFont;

class D2DRenderTarget
{
public:
    D2DRenderTarget() = default;
    // The interface pointers carry no count of their own: a target is never copied.
    Z_NO_COPY(D2DRenderTarget);
    // Releases the native target.
    virtual ~D2DRenderTarget();

    // Releases the native target: 1 when there was one. The target can be made again.
    virtual int Destroy();
    // A device context over the current frame's pixels (between BeginDraw and EndDraw), in
    // advanced graphics mode; null when one is already out or the target cannot give one. The
    // argument is for the kinds that need it.
    virtual HDC GetHDC(int flags);
    // Gives back the device context of GetHDC; the next drawing call may follow.
    virtual void ReleaseHDC(HDC hdc);
    // Each kind reports its pixel rectangle and adapts to a new size.
    virtual void GetViewRect(RECT* rect) { (void)rect; }
    virtual void Resize(int flags) { (void)flags; }
    // Null here: the window device context has its own.
    virtual ID2D1StrokeStyle* GetDefaultPenStrokeStyle() { return nullptr; }
    virtual ID2D1StrokeStyle* GetDefaultInkStrokeStyle() { return nullptr; }

    // 1 while the native target exists.
    int IsValid() const { return m_pRenderTarget ? 1 : 0; }
    // Not owned.
    D2DDevice* GetDevice() const { return m_pDevice; }
    // Not owned: null on a plain target, the object itself on a boss.
    D2DBossRenderTarget* GetBossRT() const { return m_pBossRT; }
    // Borrowed.
    ID2D1RenderTarget* GetRenderTarget() const { return m_pRenderTarget; }
    operator ID2D1RenderTarget*() const { return m_pRenderTarget; }
    // 1 for a non-null target whose native target exists.
    static int IsValid(const D2DRenderTarget* target) { return target && target->m_pRenderTarget ? 1 : 0; }

    // Pixels per device-independent pixel of the offscreen kinds, kept within [0.25, 1].
    float GetMapScale() const { return m_fMapScale; }
    void SetMapScale(float scale);

    // The device's factories, borrowed; the device must be set.
    ID2D1Factory1* GetDirect2dFactory() const;
    IDWriteFactory* GetDWriteFactory() const;
    IWICImagingFactory2* GetWicFactory() const;
    // The target's own solid brush, made (transparent) when not valid here; callers set its
    // colour before use.
    D2DSolidBrush* GetSolideBrush();
    // A solid brush the caller owns; null on failure.
    ID2D1SolidColorBrush* CreateSolidBrush(const D3DCOLORVALUE& color);

    // Frame. BeginDraw leaves per-primitive antialiasing on; 1 when the target exists.
    int BeginDraw();
    // 1 when the frame ended without a failure.
    int EndDraw();
    void Clear(const D2DColorF& color);
    // Clears what lies outside keep (whole pixels, on the target's own axes) and leaves keep
    // alone, for a caller that covers keep with opaque pixels next; at another resolution than
    // 96 dots an inch, or with an empty keep, the whole target is cleared.
    void ClearOutside(const D2DColorF& color, const D2D_RECT_F& keep);
    // 1 when nothing failed so far in the frame.
    int Flush(D2D1_TAG* tag1, D2D1_TAG* tag2);
    // 0 without a target.
    UINT32 GetMaximumBitmapSize() const;
    int IsSupported(const D2D1_RENDER_TARGET_PROPERTIES& properties) const;
    // Nonzero: per-primitive, zero: aliased. Always 1.
    int SetAntialiasMode(int perPrimitive);
    int IsAntialiasPerPrimitiveMode() const;

    // Keeps the drawing state (transform, antialias modes, tags) in `state`; a failure leaves
    // the state as it was.
    void Save(D2DState& state);
    // Restores and empties the state: 1, or 0 when it holds nothing (a state restores once).
    int Restore(D2DState& state);

    void SetTransform(const D2DMatrix& matrix);
    void SetTransform(const D2D_MATRIX_3X2_F* matrix);
    void GetTransform(D2DMatrix* matrix) const;
    void ResetTransform();
    void Translate(float x, float y, int order);
    // The given transform applies first, in this target's user space.
    void MultiplyTransform(const D2DMatrix* matrix);
    // 1 when the current transform rotates or shears, and when there is no target.
    int IsRotated() const;

    // Nonzero `aliased` gives aliased clip edges.
    void PushAxisAlignedClip(const D2D_RECT_F& clip, int aliased);
    void PopAxisAlignedClip();
    // The geometry masks everything drawn until PopLayer, over unbounded content.
    void PushLayer(ID2D1Geometry* geometry, ID2D1Layer* layer);
    void PushLayer(ID2D1Geometry* geometry, D2DLayer& layer);
    void PushLayer(D2DGeometry& geometry, D2DLayer& layer);
    void PopLayer();

    // Pass-throughs; zero values without a target.
    D2DSizeF GetSize() const;
    D2DSizeU GetPixelSize() const;
    D2DSizeF GetDpi() const;
    void SetDpi(const D2DSizeF& dpi);
    D2D1_PIXEL_FORMAT GetPixelFormat() const;
    void GetTags(D2D1_TAG* tag1, D2D1_TAG* tag2) const;
    void SetTags(D2D1_TAG tag1, D2D1_TAG tag2);
    // The target's area as seen through the current transform, in user coordinates; the whole
    // size when the transform cannot be inverted.
    D2DRectF GetVisualRect() const;

    void DrawGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, float width, ID2D1StrokeStyle* style);
    void FillGeometry(ID2D1Geometry* geometry, ID2D1Brush* brush, ID2D1Brush* opacityBrush);
    // The wrapper forms need a geometry and a (fill) brush; the opacity brush may be null.
    void DrawGeometry(D2DGeometry* geometry, D2DBrush* brush, float width, ID2D1StrokeStyle* style);
    void FillGeometry(D2DGeometry* geometry, D2DBrush* fill, D2DBrush* opacity);
    void FillRectangle(ID2D1Brush* brush, const D2D_RECT_F* rect);
    // A realization stroked or filled with the brush (see D2DRelize::Draw); 0 when nothing drew.
    int DrawRelize(D2DRelize* relize, D2DBrush* brush, REALIZATION_RENDER_MODE mode);
    int FillRelize(D2DRelize* relize, D2DBrush* brush, REALIZATION_RENDER_MODE mode);
    // The brush through the mask's coverage, the rectangle as both destination and source;
    // drawn aliased (the platform's demand), the previous mode restored.
    void FillOpacityMask(ID2D1Bitmap* mask, ID2D1Brush* brush, const D2D_RECT_F* rect);
    void DrawBitmap(ID2D1Bitmap* bitmap, const D2DRectF& dst, const D2DRectF& src, float opacity);
    void DrawBitmap(ID2D1Bitmap* bitmap, const RECT* dst, const RECT* src, float opacity);
    // Stretched over the whole target.
    void DrawBitmap(ID2D1Bitmap* bitmap, float opacity);
    // An outline with a temporary geometry and brush.
    void DrawRect(const D2DRectF& rect, const D3DCOLORVALUE& color, float width);

    // Small overlays: each builds a temporary geometry and solid brush of the ARGB colour.
    void fill_ellipse(DWORD argb, const RECT* rect);
    void draw_ellipse(DWORD argb, long width, const RECT* rect);
    void draw_rectangle(DWORD argb, long width, const RECT* rect);
    void fill_rectangle(DWORD argb, const RECT* rect);
    void FillRect(DWORD argb, const D2DRectF& rect);
    void fill_polygon(DWORD argb, const D2D_POINT_2F* points, int count);
    void fill_polygon(DWORD argb, const POINT* points, int count);
    void draw_line(DWORD argb, long width, long x1, long y1, long x2, long y2);
    void DrawLine(DWORD argb, float width, float x1, float y1, float x2, float y2);
    void draw_lines(DWORD argb, float width, const D2D_POINT_2F* points, int count);
    void draw_lines(DWORD argb, float width, const POINT* points, int count);
    // Whole cubic segments only: points beyond the last full triple are not used.
    void draw_beziers(DWORD argb, float width, const D2D_POINT_2F* points, int count);

    // One character laid out with the font's text format and drawn through the text renderer
    // with its origin on the baseline, under the matrix (may be null) about the origin; nothing
    // without a device, a factory or the font's format.
    void DrawChar(WCHAR ch, D2D_POINT_2F origin, DWFont& font, D2DBrush& brush, const D2D_MATRIX_3X2_F* matrix);

protected:
    // Fills `geometry` with the colour (fill nonzero) or outlines it with the width.
    void DrawKeyed(ID2D1Geometry* geometry, DWORD argb, int fill, float width);
    // One path figure through the points: lines, or cubic segments when `beziers` is set.
    ID2D1Geometry* MakePath(const D2D_POINT_2F* points, int count, int closed, int beziers);

    float m_fMapScale = 1.0f;
    D2DDevice* m_pDevice = nullptr;
    // One reference, held here unless the kind says otherwise.
    ID2D1RenderTarget* m_pRenderTarget = nullptr;
    D2DBossRenderTarget* m_pBossRT = nullptr;
    D2DSolidBrush m_scratchBrush;
    // Held while a device context is out.
    ID2D1GdiInteropRenderTarget* m_pGdiInterop = nullptr;
};

class D2DBossRenderTarget : public D2DRenderTarget
{
public:
    D2DBossRenderTarget() { m_pBossRT = this; }
    // Releases every resource still on the list first; they stay valid objects, unregistered.
    ~D2DBossRenderTarget() override;
    // Releases all dependents, then the native target.
    int Destroy() override;

    // Appends at the tail and makes this boss the owner. A resource registered elsewhere leaves
    // that list first: it is on one list at most.
    void Add(D2DDependentResource* resource);
    // Unlinks the resource from anywhere in the list, keeping head and tail right, and clears
    // its owner and links. A resource of another boss is left alone.
    void Remove(D2DDependentResource* resource);
    // From the head: each resource is unlinked (owner and links cleared) before its Destroy
    // runs, so Destroy finds it already off the list; then the list is empty.
    void ReleaseAllDependents();

protected:
    // Not owned: the resources belong to the objects that use them.
    D2DDependentResource* m_pHead = nullptr;
    D2DDependentResource* m_pTail = nullptr;
};
