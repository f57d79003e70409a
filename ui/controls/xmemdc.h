#pragma once
// The double buffer of every paint handler (xMemDC) and a memory context holding one bitmap for
// drawing it elsewhere (xBmpDC).
//
// A buffer covers an area of its target in the target's logical coordinates, but is drawn in
// its own: the area's top-left corner is (0, 0) in the buffer, no origin shifted. Nothing reaches
// the target until EndPaint copies the whole buffer there in one blit, so a window is updated
// without flicker and a buffer dropped without EndPaint leaves the window as it was. When the
// context or the bitmap cannot be made the object stays empty and draws nothing; no error.
#include <afxwin.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"

class xMemDC : public CDC
{
public:
    // The target is borrowed and may be null (then the buffer is made against the display and
    // has no target). A null area takes the target's clip box; without both the object is empty.
    xMemDC(CDC* target, RECT* area);
    // Selects the old bitmap back and deletes the buffer; copies nothing.
    ~xMemDC() override;
    Z_NO_COPY(xMemDC);

    // Copies the whole buffer to the area's top-left corner of the target.
    void EndPaint(DWORD rop = SRCCOPY);
    void FillBack(COLORREF color);
    // Copies the bitmap (borrowed), from its top-left corner, over the buffer.
    void FillBack(CBitmap* bitmap);
    // A vertical gradient between the target's pixels just outside the area's two corners.
    void FillBackround();
    // Fills rect on dc (on source when dc is null) with the colour of source's pixel (0, 0).
    static void FillCtrolBack(CDC* source, RECT* rect, HDC dc, RECT* unused);
    // Starts the buffer with what the target shows; the bitmap returned (with makeCopy) is a
    // copy of the buffer that the caller owns.
    CBitmap* UseCurrentBack(BOOL makeCopy, BOOL fillBack);
    // Hands the buffer bitmap to the caller (who deletes it); the buffer has none afterwards.
    CBitmap* DetachBmp();
    // Hands the buffer bitmap to the caller and goes on with a new one of the same size.
    CBitmap* DetachBmpEx();
    // A new, blank bitmap for the new area.
    void ResetBmp(RECT* area);
    // The new area; a new bitmap only when the size changes, so the same size keeps the pixels.
    BOOL Resize(RECT* area);
    zRect GetBmpRect() const { return zRect(m_rect.Width(), m_rect.Height()); }
    zRect GetRect() const { return m_rect; }
    // A one-pixel frame at the buffer's edge in the button-shadow colour.
    void DrawBoder();
    // A light grey frame over a white (or, tinted, scheme colour 2) face.
    void FillAndDrawBoder(BOOL tinted);
    // A paint handler's whole work for one area of a window: the buffer over the area, cleared
    // to the window colour, drawn by draw(buffer's HDC, width, height) and copied to the window
    // in one blit; the window is only validated when the area is empty.
    template <class Draw> static void PaintArea(CWnd* wnd, const RECT& area, Draw&& draw)
    {
        CPaintDC paint(wnd);
        if (area.right <= area.left || area.bottom <= area.top) return;
        RECT target = area;
        xMemDC mem(&paint, &target);
        mem.FillBack(::GetSysColor(COLOR_WINDOW));
        draw(mem.GetSafeHdc(), (int)(area.right - area.left), (int)(area.bottom - area.top));
        mem.EndPaint();
    }
    // Everything drawn is scaled by viewportExt / windowExt.
    void SetAnisotropicMode(int windowExt, int viewportExt);
    void SetAsAnisotropic();

private:
    void Open(HDC reference);
    // A new bitmap of the area's size, compatible with the reference, selected into the buffer.
    void SelectNewBitmap(HDC reference);

    CDC* m_pDC;                // borrowed
    CBitmap* m_pBmp = nullptr; // owned
    HGDIOBJ m_hOldBmp = nullptr;
    zRect m_rect{0, 0, 0, 0};
};

class xBmpDC : public CDC
{
public:
    // The bitmap stays the caller's and must outlive the object. A null dc means the display.
    xBmpDC(HDC dc, CBitmap* bitmap);
    xBmpDC(CDC* dc, CBitmap* bitmap);
    // The bitmap resource, loaded and owned by the object.
    xBmpDC(CDC* dc, UINT bitmapId);
    ~xBmpDC() override;
    Z_NO_COPY(xBmpDC);

    // Selects the old object back and returns the bitmap; an owned one passes to the caller.
    CBitmap* DetachBmp();

private:
    void Open(HDC dc, CBitmap* bitmap);

    CBitmap* m_pBmp = nullptr;      // owned (loaded from the resources)
    CBitmap* m_pSelected = nullptr; // the bitmap in the context: the caller's or m_pBmp
    HGDIOBJ m_hOld = nullptr;
};
