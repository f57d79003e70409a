// The buffers over the GDI stand-in. Handles are selected and restored directly, so that a
// buffer never leaves its bitmap selected in a context that outlives it.
#include "ui/controls/xmemdc.h"
#include "document/core/escolorset.h"
#include "ui/controls/xdrawmanager.h"

namespace
{
// A temporary context of the display, for buffers made without a target.
HDC XmemCreateDisplay()
{
    // The caller owns the returned context and releases it with DeleteDC; the result is null when
    // the context cannot be made.
    return CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
}
} // namespace

// ---------------------------------------------------------------- xMemDC

xMemDC::xMemDC(CDC* target, RECT* area) : m_pDC(target)
{
    if (target)
    {
        if (area)
            m_rect = *area;
        else
        {
            RECT clip{0, 0, 0, 0};
            ::GetClipBox(target->m_hDC, &clip);
            m_rect = clip;
        }
        Attach(::CreateCompatibleDC(target->m_hDC));
        // The bitmap is made compatible with the target, not with m_hDC: a fresh memory context
        // holds a monochrome bitmap, and one compatible with it would lose the colours.
        if (m_hDC) SelectNewBitmap(target->m_hDC);
    }
    else if (area)
    {
        m_rect = *area;
        // Compatible with the display itself: a bitmap compatible with a fresh memory context
        // would be monochrome.
        HDC display = XmemCreateDisplay();
        Attach(::CreateCompatibleDC(display));
        if (m_hDC) SelectNewBitmap(display);
        // The display context serves as the reference for both the memory context and its bitmap,
        // so it can go only after SelectNewBitmap.
        if (display) ::DeleteDC(display);
    }
}

xMemDC::~xMemDC()
{
    // GDI does not delete a bitmap that is still selected into a context, so the context's own
    // bitmap goes back in before ours is deleted.
    if (m_hDC && m_hOldBmp) ::SelectObject(m_hDC, m_hOldBmp);
    delete m_pBmp;
}

// Reads the size from m_rect, so callers set the area first. The CBitmap object is reused when
// there is one; ResetBmp and Resize empty it with DeleteObject before they come here, so Attach
// finds no live handle in it.
void xMemDC::SelectNewBitmap(HDC reference)
{
    if (!m_pBmp) m_pBmp = new CBitmap;
    m_pBmp->Attach(::CreateCompatibleBitmap(reference, m_rect.Width(), m_rect.Height()));
    if (!m_pBmp->m_hObject) return;
    HGDIOBJ old = ::SelectObject(m_hDC, m_pBmp->m_hObject);
    // Keep the first selection: later bitmaps replace ours, not the context's own.
    if (!m_hOldBmp) m_hOldBmp = old;
}

void xMemDC::EndPaint(DWORD rop)
{
    // A buffer without a target, or with an empty area, ends here without a copy.
    if (!m_hDC || !m_pDC || !m_pDC->m_hDC || m_rect.Width() < 1 || m_rect.Height() < 1) return;
    ::BitBlt(m_pDC->m_hDC, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_hDC, 0, 0, rop);
}

void xMemDC::FillBack(COLORREF color)
{
    if (!m_hDC) return;
    zRect r = GetBmpRect();
    FillSolidRect(&r, color);
}

void xMemDC::FillBack(CBitmap* bitmap)
{
    if (!m_hDC || !bitmap) return;
    // The temporary context only borrows the bitmap and deselects it on leaving, so the caller can
    // select it elsewhere afterwards.
    xBmpDC source(this, bitmap);
    BitBlt(0, 0, m_rect.Width(), m_rect.Height(), &source, 0, 0, SRCCOPY);
}

void xMemDC::FillBackround()
{
    if (!m_hDC || !m_pDC) return;
    COLORREF first = m_pDC->GetPixel(m_rect.left - 1, m_rect.top);
    COLORREF second = m_pDC->GetPixel(m_rect.right + 1, m_rect.bottom);
    COLORREF colors[4] = {first, first, second, second};
    zRect r = GetBmpRect();
    wqGradientRectXP(m_hDC, &r, colors);
}

void xMemDC::FillCtrolBack(CDC* source, RECT* rect, HDC dc, RECT*)
{
    if (!source || !rect) return;
    HBRUSH brush = ::CreateSolidBrush(source->GetPixel(0, 0));
    if (!brush) return;
    ::FillRect(dc ? dc : source->m_hDC, rect, brush);
    ::DeleteObject(brush);
}

CBitmap* xMemDC::UseCurrentBack(BOOL makeCopy, BOOL fillBack)
{
    if (!m_pDC) return nullptr;
    ::BitBlt(m_hDC, 0, 0, m_rect.Width(), m_rect.Height(), m_pDC->m_hDC, m_rect.left, m_rect.top, SRCCOPY);
    if (fillBack) FillCtrolBack(m_pDC, &m_rect, m_hDC, nullptr);
    if (!makeCopy) return nullptr;
    xMemDC copy(m_pDC, &m_rect);
    copy.BitBlt(0, 0, m_rect.Width(), m_rect.Height(), this, 0, 0, SRCCOPY);
    return copy.DetachBmp();
}

CBitmap* xMemDC::DetachBmp()
{
    // A bitmap can be selected into one context at a time, so it leaves this one before the caller
    // gets it.
    if (m_hDC && m_hOldBmp) ::SelectObject(m_hDC, m_hOldBmp);
    // Cleared so that a later SelectNewBitmap records the context's own bitmap again; the
    // destructor then has nothing to restore or delete.
    m_hOldBmp = nullptr;
    CBitmap* bitmap = m_pBmp;
    m_pBmp = nullptr;
    return bitmap;
}

CBitmap* xMemDC::DetachBmpEx()
{
    // The target is required as well, because the replacement bitmap is made compatible with it.
    if (!m_pDC || !m_pBmp || !m_hDC) return nullptr;
    CBitmap* bitmap = m_pBmp;
    m_pBmp = nullptr;
    // Selecting the new bitmap releases the old one from the context.
    SelectNewBitmap(m_pDC->m_hDC);
    return bitmap;
}

void xMemDC::ResetBmp(RECT* area)
{
    if (!m_pDC || !m_hDC || !area) return;
    // The order matters: deselect the bitmap, delete its handle, take the new area, then build a
    // bitmap of that size.
    if (m_hOldBmp) ::SelectObject(m_hDC, m_hOldBmp);
    m_hOldBmp = nullptr;
    if (m_pBmp) m_pBmp->DeleteObject();
    m_rect = *area;
    SelectNewBitmap(m_pDC->m_hDC);
}

// Moves or resizes the buffer. With an area of 100 x 20 moved from (0, 0) to (0, 20) the size is
// equal, so bitmap and pixels stay and only the place where EndPaint copies to changes. Returns 0,
// with nothing altered, when there is no target, area or selected bitmap.
BOOL xMemDC::Resize(RECT* area)
{
    if (!m_pBmp || !m_pDC || !m_hOldBmp || !area) return 0;
    zRect next = *area;
    if (next.Width() != m_rect.Width() || next.Height() != m_rect.Height())
    {
        ::SelectObject(m_hDC, m_hOldBmp);
        m_hOldBmp = nullptr;
        m_pBmp->DeleteObject();
        m_rect = next;
        SelectNewBitmap(m_pDC->m_hDC);
    }
    m_rect = next;
    return 1;
}

void xMemDC::DrawBoder()
{
    if (!m_hDC) return;
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNSHADOW));
    zRect r = GetBmpRect();
    ::FrameRect(m_hDC, &r, brush);
    ::DeleteObject(brush);
}

void xMemDC::FillAndDrawBoder(BOOL tinted)
{
    if (!m_hDC) return;
    HPEN pen = ::CreatePen(PS_SOLID, 1, RGB(215, 215, 215));
    HBRUSH brush =
        ::CreateSolidBrush(tinted ? (COLORREF)esColorSet::GetGdiColor(0xFF02) : RGB(255, 255, 255));
    // The previous pen and brush are kept and selected back below, since the new ones must be out
    // of the context before they can be deleted.
    HGDIOBJ oldPen = ::SelectObject(m_hDC, pen);
    HGDIOBJ oldBrush = ::SelectObject(m_hDC, brush);
    ::Rectangle(m_hDC, 0, 0, m_rect.Width(), m_rect.Height());
    ::SelectObject(m_hDC, oldPen);
    ::SelectObject(m_hDC, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}

void xMemDC::SetAnisotropicMode(int windowExt, int viewportExt)
{
    // The mapping mode comes first, because GDI ignores extent changes in the fixed-scale modes.
    // With extents 100 and 200 a length of 10 is drawn 20 pixels long.
    SetMapMode(MM_ANISOTROPIC);
    SetWindowExt(windowExt, windowExt);
    SetViewportExt(viewportExt, viewportExt);
    SetWindowOrg(0, 0);
    SetViewportOrg(0, 0);
}

void xMemDC::SetAsAnisotropic()
{
    // Equal extents give a scale of 1.
    SetAnisotropicMode(100, 100);
}

// ---------------------------------------------------------------- xBmpDC

xBmpDC::xBmpDC(HDC dc, CBitmap* bitmap)
{
    Open(dc, bitmap);
}

xBmpDC::xBmpDC(CDC* dc, CBitmap* bitmap)
{
    Open(dc ? dc->m_hDC : nullptr, bitmap);
}

xBmpDC::xBmpDC(CDC* dc, UINT bitmapId)
{
    HBITMAP loaded = ::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(bitmapId));
    // When the resource cannot be loaded m_pBmp stays null, and Open then makes a context without
    // a bitmap of ours.
    if (loaded)
    {
        m_pBmp = new CBitmap;
        m_pBmp->Attach(loaded);
    }
    Open(dc ? dc->m_hDC : nullptr, m_pBmp);
}

void xBmpDC::Open(HDC dc, CBitmap* bitmap)
{
    HDC display = dc ? nullptr : XmemCreateDisplay();
    Attach(::CreateCompatibleDC(dc ? dc : display));
    if (display) ::DeleteDC(display);
    if (!m_hDC || !bitmap || !bitmap->m_hObject) return;
    m_hOld = ::SelectObject(m_hDC, bitmap->m_hObject);
    // SelectObject returns null on failure, for instance when the bitmap is selected into another
    // context; m_pSelected is therefore set only together with m_hOld.
    if (m_hOld) m_pSelected = bitmap;
}

xBmpDC::~xBmpDC()
{
    if (m_hDC && m_hOld) ::SelectObject(m_hDC, m_hOld);
    delete m_pBmp;
}

CBitmap* xBmpDC::DetachBmp()
{
    // Nothing was selected, so only a bitmap loaded from the resources can be handed over; for a
    // caller's bitmap the result is null.
    if (!m_hOld)
    {
        CBitmap* owned = m_pBmp;
        m_pBmp = nullptr;
        return owned;
    }
    ::SelectObject(m_hDC, m_hOld);
    m_hOld = nullptr;
    CBitmap* selected = m_pSelected;
    m_pSelected = nullptr;
    // A loaded bitmap now belongs to the caller, so the destructor must not delete it.
    if (selected == m_pBmp) m_pBmp = nullptr;
    return selected;
}
