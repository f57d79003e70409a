/*
 * Implements an off-screen drawing surface that is copied to a target context, and a small context
 * that makes one bitmap usable as a blit source. In both classes m_hOldObj remembers the bitmap
 * the memory context came with, and a non-null value means that a bitmap of ours is selected. GDI
 * will not delete a selected bitmap, nor select one into two contexts, so the code puts the old
 * object back before it deletes or hands out a bitmap. m_rect is in target coordinates, while
 * drawing on the surface starts at (0, 0).
 */
#include "graphics/render/egmemdc.h"

namespace eg_gui
{
// ---------------------------------------------------------------- egMemDC

egMemDC::egMemDC(HDC target, RECT* area)
    : GDC(nullptr), m_nBlockMode(0), m_target(target), m_pBitmap(nullptr), m_hOldObj(nullptr)
{
    if (area)
    {
        m_rect = zRect(area->left, area->top, area->right, area->bottom);
    }
    else
    {
        RECT box{};
        ::GetClipBox(target, &box);
        m_rect = zRect(box.left, box.top, box.right, box.bottom);
    }
    // The context has to exist before the surface can be selected into it.
    CreateCompatibleDC(&m_target);
    m_pBitmap = new GBitmap(NewSurface(m_rect.Width(), m_rect.Height()));
    m_hOldObj = GDC::SelectObject(m_pBitmap);
}

egMemDC::~egMemDC()
{
    // Null after DetachBmp, when there is no surface left to deselect or delete.
    if (m_hOldObj)
    {
        GDC::SelectObject(static_cast<void*>(m_hOldObj));
    }
    delete m_pBitmap;
    DeleteDC();
}

HBITMAP egMemDC::NewSurface(int width, int height)
{
    // Made compatible with the target, not with the memory context: a new memory context holds a
    // monochrome bitmap, and a surface matched to that would lose its colours.
    return ::CreateCompatibleBitmap(m_target.GetSafeHdc(), width, height);
}

void egMemDC::EndPaint()
{
    // For an area from (10, 20) to (110, 70), the 100 by 50 surface lands with its corner at (10,
    // 20).
    m_target.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, 0, 0,
                    m_nBlockMode ? NOTSRCCOPY : SRCCOPY);
}

int egMemDC::Resize(RECT* area)
{
    if (!m_pBitmap || !m_hOldObj || !area)
    {
        return 0;
    }
    const zRect next(area->left, area->top, area->right, area->bottom);
    // Only the size matters here: moving from (0, 0, 100, 50) to (10, 10, 110, 60) keeps the
    // surface and its pixels. A change of size starts a new surface, and the old pixels are not
    // carried over.
    if (next.Width() != m_rect.Width() || next.Height() != m_rect.Height())
    {
        GDC::SelectObject(static_cast<void*>(m_hOldObj));
        m_pBitmap->DeleteObject();
        m_pBitmap->Attach(NewSurface(next.Width(), next.Height()));
        m_hOldObj = GDC::SelectObject(m_pBitmap);
    }
    m_rect = next;
    return 1;
}

void egMemDC::ResetBmp(RECT* area)
{
    // Unlike Resize, this also works after DetachBmp: with no old object and no bitmap it creates
    // a fresh wrapper and selects a new surface.
    if (m_hOldObj)
    {
        GDC::SelectObject(static_cast<void*>(m_hOldObj));
    }
    if (m_pBitmap)
    {
        m_pBitmap->DeleteObject();
    }
    else
    {
        m_pBitmap = new GBitmap();
    }
    // Without an area the previous one stays, so the new surface has the same size.
    if (area)
    {
        m_rect = zRect(area->left, area->top, area->right, area->bottom);
    }
    m_pBitmap->Attach(NewSurface(m_rect.Width(), m_rect.Height()));
    m_hOldObj = GDC::SelectObject(m_pBitmap);
}

GBitmap* egMemDC::DetachBmp()
{
    if (m_hOldObj)
    {
        GDC::SelectObject(static_cast<void*>(m_hOldObj));
    }
    // Clearing both members tells the destructor that nothing is left to release and makes Resize
    // return 0 until ResetBmp supplies a surface.
    m_hOldObj = nullptr;
    GBitmap* bitmap = m_pBitmap;
    m_pBitmap = nullptr;
    return bitmap;
}

GBitmap* egMemDC::DetachBmpEx()
{
    GBitmap* drawn = m_pBitmap;
    // m_hOldObj is deliberately not reassigned: the selection below returns the outgoing surface,
    // whereas the destructor needs the context's original bitmap.
    m_pBitmap = new GBitmap(NewSurface(m_rect.Width(), m_rect.Height()));
    // Selecting the new surface deselects the old one, which leaves with the caller.
    GDC::SelectObject(m_pBitmap);
    return drawn;
}

void egMemDC::FillBack(COLORREF color)
{
    FillSolidRect(0, 0, m_rect.Width(), m_rect.Height(), color);
}

void egMemDC::FillBack(GBitmap* bitmap)
{
    // The temporary context selects the bitmap until the end of this function, so the bitmap must
    // not be selected elsewhere, which rules out this object's own surface.
    egBmpDC source(this, bitmap);
    BitBlt(0, 0, m_rect.Width(), m_rect.Height(), &source, 0, 0, SRCCOPY);
}

void egMemDC::FillAndDrawBoder(int)
{
    GBrush brush(RGB(255, 255, 255));
    GPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldBrush = GDC::SelectObject(&brush);
    HGDIOBJ oldPen = GDC::SelectObject(&pen);
    // Rectangle leaves out the right and bottom coordinates, so on a 100 by 50 surface the frame
    // runs through columns 0 and 99 and rows 0 and 49.
    Rectangle(0, 0, m_rect.Width(), m_rect.Height());
    // Pen and brush are locals, so they must be deselected before they are destroyed on return.
    GDC::SelectObject(static_cast<void*>(oldPen));
    GDC::SelectObject(static_cast<void*>(oldBrush));
}

void egMemDC::DrawBoder()
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const RECT r{0, 0, m_rect.Width(), m_rect.Height()};
    Draw3dRect(&r, shadow, shadow);
}

void egMemDC::SetAnisotropicMode(int logical, int device)
{
    // The mode comes first because GDI ignores extent changes in the fixed mapping modes. With
    // logical 1440 and device 96, x = 720 maps to pixel 48.
    SetMapMode(MM_ANISOTROPIC);
    SetWindowExt(logical, logical);
    SetViewportExt(device, device);
    SetWindowOrg(0, 0);
    SetViewportOrg(0, 0);
}

void egMemDC::SetAsAnisotropic()
{
    SetMapMode(MM_ANISOTROPIC);
    // Equal extents give a scale of 1 to 1, yet the mode lets later calls change them.
    SetViewportExt(100, 100);
    SetWindowExt(100, 100);
    SetViewportOrg(0, 0);
    SetWindowOrg(0, 0);
}

void egMemDC::FillCtrolBack(GDC* dc, RECT* rect, HDC, RECT*)
{
    if (!dc || !rect)
    {
        return;
    }
    // The colour is sampled before the fill: for a rect at (10, 20) it comes from pixel (10, 19).
    dc->FillSolidRect(rect, dc->GetPixel(rect->left, rect->top - 1));
}

GBitmap* egMemDC::UseCurrentBack(int wantCopy, int fillAbove)
{
    // Taken before the optional fill, which paints the target and not this surface, so the surface
    // and the returned copy hold the earlier pixels.
    BitBlt(0, 0, m_rect.Width(), m_rect.Height(), &m_target, m_rect.left, m_rect.top, SRCCOPY);
    if (fillAbove)
    {
        RECT area{m_rect.left, m_rect.top, m_rect.right, m_rect.bottom};
        FillCtrolBack(&m_target, &area, nullptr, nullptr);
    }
    if (!wantCopy)
    {
        return nullptr;
    }
    RECT area{m_rect.left, m_rect.top, m_rect.right, m_rect.bottom};
    // A second buffer of the same size receives the pixels; DetachBmp takes its bitmap out, so its
    // destructor releases only the context.
    egMemDC copy(m_target.GetSafeHdc(), &area);
    copy.BitBlt(0, 0, m_rect.Width(), m_rect.Height(), this, 0, 0, SRCCOPY);
    return copy.DetachBmp();
}

// ---------------------------------------------------------------- egBmpDC

egBmpDC::egBmpDC(GDC* ref, UINT id) : GDC(nullptr), m_pLoaded(new GBitmap()), m_pCaller(nullptr), m_hOldObj(nullptr)
{
    CreateCompatibleDC(ref);
    m_pLoaded->LoadBitmapW(id);
    // A failed load selects nothing, and nothing is remembered.
    m_hOldObj = GDC::SelectObject(m_pLoaded);
}

egBmpDC::egBmpDC(GDC* ref, GBitmap* bitmap) : GDC(nullptr), m_pLoaded(nullptr), m_pCaller(bitmap), m_hOldObj(nullptr)
{
    CreateCompatibleDC(ref);
    // Without a bitmap nothing is selected and DetachBmp returns null. m_pLoaded stays null here,
    // so the destructor never deletes the caller's wrapper.
    if (bitmap)
    {
        m_hOldObj = GDC::SelectObject(bitmap);
    }
}

egBmpDC::~egBmpDC()
{
    // Deselecting also frees a caller's bitmap for selection into another context.
    if (m_hOldObj)
    {
        GDC::SelectObject(static_cast<void*>(m_hOldObj));
    }
    delete m_pLoaded;
    DeleteDC();
}

GBitmap* egBmpDC::DetachBmp()
{
    if (m_hOldObj)
    {
        // Selecting the old object back returns the handle that was selected until now, which is
        // the one to hand out.
        HBITMAP selected = static_cast<HBITMAP>(GDC::SelectObject(static_cast<void*>(m_hOldObj)));
        m_hOldObj = nullptr;
        if (!m_pLoaded || !m_pLoaded->GetSafeHandle())
        {
            // The caller's handle moves into the result: the caller's wrapper lets go of it.
            if (m_pCaller && m_pCaller->GetSafeHandle() == selected)
            {
                m_pCaller->Detach();
            }
            m_pCaller = nullptr;
            return new GBitmap(selected);
        }
    }
    // A loaded bitmap leaves in its existing wrapper, even an empty one after a failed load.
    // Clearing the member stops the destructor from deleting it, and a second call returns null.
    GBitmap* loaded = m_pLoaded;
    m_pLoaded = nullptr;
    return loaded;
}

} // namespace eg_gui
