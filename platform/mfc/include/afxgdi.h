#pragma once
// The framework's GDI wrappers: CGdiObject and its brush, font and bitmap kinds, and CDC over a
// device context. Each object owns the handle it holds and deletes it when it dies (a device
// context made by CreateCompatibleDC, or attached, is deleted as well): Detach first to keep a
// borrowed handle alive. The objects are not copyable, so that no handle is deleted twice.
//
// Only the members the framework's drawing uses are here; selecting returns the previous
// handle (HGDIOBJ), not a temporary wrapper object.
#include <windows.h>

class CGdiObject
{
public:
    CGdiObject() = default;
    virtual ~CGdiObject() { DeleteObject(); }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    HGDIOBJ m_hObject = nullptr;
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    // The object takes ownership; FALSE for null or when it already holds a handle.
    BOOL Attach(HGDIOBJ object)
    {
        if (!object || m_hObject) return FALSE;
        m_hObject = object;
        return TRUE;
    }
    // Gives the handle back to the caller, who then owns it.
    HGDIOBJ Detach()
    {
        HGDIOBJ h = m_hObject;
        m_hObject = nullptr;
        return h;
    }
    // Deletes the handle (a system or stock handle is left alone by the platform).
    BOOL DeleteObject()
    {
        if (!m_hObject) return FALSE;
        return ::DeleteObject(Detach());
    }
    int GetObject(int size, LPVOID buffer) const { return ::GetObjectW(m_hObject, size, buffer); }
};

class CBitmap : public CGdiObject
{
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
    {
        return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
    }
    int GetBitmap(BITMAP* info) const { return GetObject(sizeof(BITMAP), info); }
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { Attach(::CreateSolidBrush(color)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    // The brush copies the pattern: the bitmap may be deleted afterwards.
    BOOL CreatePatternBrush(CBitmap* bitmap) { return bitmap && Attach(::CreatePatternBrush(*bitmap)); }
};

class CFont : public CGdiObject
{
public:
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONTW* font) { return font && Attach(::CreateFontIndirectW(font)); }
    int GetLogFont(LOGFONTW* font) const { return GetObject(sizeof(LOGFONTW), font); }
};

class CDC
{
public:
    CDC() = default;
    virtual ~CDC()
    {
        if (m_hDC) ::DeleteDC(Detach());
    }
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC m_hDC = nullptr;
    // A printer's or a print preview's context: views draw pages, not the screen, into it.
    BOOL m_bPrinting = FALSE;
    BOOL IsPrinting() const { return m_bPrinting; }
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    BOOL Attach(HDC hdc)
    {
        if (!hdc || m_hDC) return FALSE;
        m_hDC = hdc;
        return TRUE;
    }
    HDC Detach()
    {
        HDC h = m_hDC;
        m_hDC = nullptr;
        return h;
    }
    // A memory context compatible with `dc` (the screen for null).
    BOOL CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }
    BOOL DeleteDC()
    {
        if (!m_hDC) return FALSE;
        return ::DeleteDC(Detach());
    }

    HGDIOBJ SelectObject(CGdiObject* object) { return ::SelectObject(m_hDC, object ? object->m_hObject : nullptr); }
    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    HGDIOBJ SelectStockObject(int index) { return ::SelectObject(m_hDC, ::GetStockObject(index)); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : nullptr, sourceX, sourceY, rop);
    }
    void FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? (HBRUSH)*brush : nullptr); }
    void FillSolidRect(const RECT* rect, COLORREF color)
    {
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(m_hDC, rect, brush);
        ::DeleteObject(brush);
    }
    // A one-pixel frame inside the rectangle: the top and left edges in one colour, the right
    // and bottom edges in the other.
    // A tracking rectangle: the frame of `rect`, size.cx wide at the sides and size.cy at the
    // top and bottom, inverted through the brush (the halftone one when null) with PATINVERT,
    // while the frame of `last` (null: none) is inverted back, in one pass where both use the
    // same brush so that what the two share does not flicker. An empty rectangle or a zero size
    // draws nothing: the last call with them erases the frame. Coordinates are logical.
    void DrawDragRect(const RECT* rect, SIZE size, const RECT* last, SIZE sizeLast, CBrush* brush = nullptr,
                      CBrush* brushLast = nullptr);
    // The 8 x 8 checkerboard of alternate pixels, made once for the process.
    static CBrush* GetHalftoneBrush();

    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
    {
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
    }
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
    {
        const RECT top{x, y, x + cx - 1, y + 1}, left{x, y, x + 1, y + cy - 1};
        const RECT right{x + cx - 1, y, x + cx, y + cy}, bottom{x, y + cy - 1, x + cx, y + cy};
        FillSolidRect(&top, topLeft);
        FillSolidRect(&left, topLeft);
        FillSolidRect(&right, bottomRight);
        FillSolidRect(&bottom, bottomRight);
    }
    BOOL MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL Rectangle(const RECT* r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(const RECT* r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    POINT SetBrushOrg(int x, int y)
    {
        POINT old{};
        ::SetBrushOrgEx(m_hDC, x, y, &old);
        return old;
    }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    POINT SetViewportOrg(int x, int y)
    {
        POINT old{};
        ::SetViewportOrgEx(m_hDC, x, y, &old);
        return old;
    }
    SIZE SetViewportExt(int cx, int cy)
    {
        SIZE old{};
        ::SetViewportExtEx(m_hDC, cx, cy, &old);
        return old;
    }
    SIZE SetWindowExt(int cx, int cy)
    {
        SIZE old{};
        ::SetWindowExtEx(m_hDC, cx, cy, &old);
        return old;
    }
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int DrawText(LPCWSTR text, int count, LPRECT rect, UINT format)
    {
        return ::DrawTextW(m_hDC, text, count, rect, format);
    }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // A printer's context takes another device mode between pages (FALSE inside a page).
    BOOL ResetDC(const DEVMODEW* mode) { return ::ResetDCW(m_hDC, mode) != nullptr; }
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    POINT SetWindowOrg(int x, int y)
    {
        POINT old{};
        ::SetWindowOrgEx(m_hDC, x, y, &old);
        return old;
    }
    POINT OffsetWindowOrg(int dx, int dy)
    {
        POINT old{};
        ::OffsetWindowOrgEx(m_hDC, dx, dy, &old);
        return old;
    }
    int SelectClipRgn(HRGN region) { return ::SelectClipRgn(m_hDC, region); }
    BOOL DrawState(POINT at, SIZE size, CBitmap* bitmap, UINT flags, HBRUSH brush = nullptr)
    {
        return ::DrawStateW(m_hDC, brush, nullptr, (LPARAM)(HBITMAP)*bitmap, 0, at.x, at.y, size.cx, size.cy,
                            flags | DST_BITMAP);
    }
};

inline BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

// The DCs of a window: its client area (GetDC), its whole window (GetWindowDC), and the one
// WM_PAINT hands out (BeginPaint / EndPaint). Each gives its DC back when it dies.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }
    ~CClientDC() override
    {
        if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
    }
    HWND m_hWnd;
};

class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }
    ~CWindowDC() override
    {
        if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
    }
    HWND m_hWnd;
};

class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }
    ~CPaintDC() override
    {
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
    HWND m_hWnd;
    PAINTSTRUCT m_ps{};
};
