#pragma once
// Double buffering: egMemDC is a memory device context with a surface bitmap of its own that
// stands in for an area of a target device context; callers draw into it and copy the finished
// picture to the target with EndPaint. egBmpDC is a memory device context around one bitmap,
// the source of blits.
//
// Pixel (0, 0) of the surface stands for the area's top-left corner; callers that draw in the
// target's coordinates shift their drawing themselves or set a mapping. Neither class can be
// copied: each owns its memory device context and bitmaps.
#include "base/zgeometry.h"
#include "graphics/render/gdc.h"

namespace eg_gui
{
class egMemDC : public GDC
{
public:
    // The area is *area, or the target's clip box without one. The target is only wrapped.
    egMemDC(HDC target, RECT* area);
    ~egMemDC() override;

    void SetBlockMode(int mode) { m_nBlockMode = mode; }
    // Copies the surface to the target at the area's corner (inverted in block mode).
    void EndPaint();
    const zRect& GetRect() const { return m_rect; }
    zRect GetBmpRect() const { return zRect(0, 0, m_rect.Width(), m_rect.Height()); }
    // Still owned by the egMemDC.
    GBitmap* GetBitmap() const { return m_pBitmap; }
    // A new surface when the size changes; the area moves in any case. 0 without a surface.
    int Resize(RECT* area);
    // Always a new surface of the new area's size.
    void ResetBmp(RECT* area);
    // Hands the surface to the caller (who deletes it); the egMemDC has none afterwards.
    GBitmap* DetachBmp();
    // Hands the surface to the caller and goes on with a new one of the same size.
    GBitmap* DetachBmpEx();
    void FillBack(COLORREF color);
    // Copies the bitmap (which stays the caller's) onto the surface.
    void FillBack(GBitmap* bitmap);
    // A white rectangle over the surface with a button-shadow frame; pen and brush come back.
    void FillAndDrawBoder(int unused);
    void DrawBoder();
    // A uniform scale of device / logical.
    void SetAnisotropicMode(int logical, int device);
    void SetAsAnisotropic();
    // Fills rect with the colour of the pixel just above its top-left corner.
    static void FillCtrolBack(GDC* dc, RECT* rect, HDC unused, RECT* unusedRect);
    // The target's pixels under the area become the surface; with wantCopy a copy of them is
    // returned (the caller owns it).
    GBitmap* UseCurrentBack(int wantCopy, int fillAbove);

private:
    HBITMAP NewSurface(int width, int height);

    int m_nBlockMode;
    GDC m_target;
    GBitmap* m_pBitmap;
    HGDIOBJ m_hOldObj;
    zRect m_rect;
};

class egBmpDC : public GDC
{
public:
    // Around the bitmap resource id, loaded through the host's loader (owned).
    egBmpDC(GDC* ref, UINT id);
    // Around the caller's bitmap, which stays the caller's.
    egBmpDC(GDC* ref, GBitmap* bitmap);
    ~egBmpDC() override;

    // Deselects the bitmap and hands it out as a new owning wrapper. For a caller's bitmap the
    // handle moves out of the caller's GBitmap into the result: one owner.
    GBitmap* DetachBmp();

private:
    GBitmap* m_pLoaded;
    GBitmap* m_pCaller;
    HGDIOBJ m_hOldObj;
};

} // namespace eg_gui
