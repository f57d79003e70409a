#pragma once
// Thin wrappers over GDI device contexts and objects, so that the libraries draw and measure
// without the UI framework: GDC (and GWindowDC for the whole display), the owning object
// wrappers GPen, GBrush, GFont, GBitmap and GRgn, and the two host hooks GBitmapLoader and
// GCmdUI.
//
// Ownership. A GDC built on a device context only wraps it; one built empty owns whatever it
// later gets (Attach, CreateCompatibleDC) and deletes it. An object wrapper always owns its
// handle, also one given to its constructor. None of the wrappers can be copied: one handle
// has one owner, so nothing is ever deleted twice. Hand a handle on with Detach.
//
// The handle getters are members and so cannot be called through a null pointer (that is
// undefined in C++); members that take a wrapper pointer accept null where GDI accepts a
// null handle.
#include <windows.h>

#include "base/znocopy.h"
#include "base/zstring.h"

namespace eg_gui
{
class GPen;
class GBrush;
class GFont;
class GBitmap;
class GRgn;

class GDC
{
public:
    // Wraps hdc without owning it; without one, owns what it gets later.
    explicit GDC(HDC hdc = nullptr);
    virtual ~GDC();
    Z_NO_COPY(GDC);

    // Deletes an owned device context first, then owns hdc. 1 when hdc is not null.
    int Attach(HDC hdc);
    // Hands the device context on; the ownership flag stays.
    HDC Detach();
    // A memory device context compatible with ref's (the screen's without one). One held
    // before is not deleted: detach or delete it first. 1 when one was made.
    int CreateCompatibleDC(GDC* ref);
    // Deletes the device context, owned or not, and owns what comes next.
    BOOL DeleteDC();
    HDC GetSafeHdc() const { return m_hDC; }
    operator GDC*() { return this; }
    int IsOwner() const { return m_bOwner; }

    // Mapping.
    int GetMapMode() const;
    int SetMapMode(int mode);
    POINT GetViewportOrg() const;
    POINT SetViewportOrg(int x, int y);
    POINT SetViewportOrg(POINT pt) { return SetViewportOrg(pt.x, pt.y); }
    POINT OffsetViewportOrg(int dx, int dy);
    SIZE GetViewportExt() const;
    SIZE SetViewportExt(int cx, int cy);
    SIZE SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    POINT GetWindowOrg() const;
    POINT SetWindowOrg(int x, int y);
    POINT SetWindowOrg(POINT pt) { return SetWindowOrg(pt.x, pt.y); }
    POINT OffsetWindowOrg(int dx, int dy);
    SIZE GetWindowExt() const;
    SIZE SetWindowExt(int cx, int cy);
    SIZE SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }

    // Coordinate conversion; a rectangle is converted as its two corners, a size by the
    // extents' ratio alone (origins play no part; a flipped axis keeps the size's sign).
    BOOL DPtoLP(POINT* points, int count = 1) const;
    BOOL LPtoDP(POINT* points, int count = 1) const;
    BOOL DPtoLP(RECT* rect) const;
    BOOL LPtoDP(RECT* rect) const;
    void DPtoLP(SIZE* size) const;
    void LPtoDP(SIZE* size) const;

    // World transform.
    int SetGraphicsMode(int mode);
    int GetGraphicsMode() const;
    BOOL SetWorldTransform(const XFORM* xform);
    BOOL ModifyWorldTransform(const XFORM* xform, DWORD mode);
    BOOL GetWorldTransform(XFORM* xform) const;

    // Selection: the previously selected handle.
    HGDIOBJ SelectObject(GPen* pen);
    HGDIOBJ SelectObject(GBrush* brush);
    HGDIOBJ SelectObject(GFont* font);
    HGDIOBJ SelectObject(GBitmap* bitmap);
    HGDIOBJ SelectObject(void* object);

    // State and attributes.
    int SaveDC();
    BOOL RestoreDC(int saved);
    COLORREF SetBkColor(COLORREF color);
    int SetBkMode(int mode);
    int SetROP2(int rop2);
    COLORREF SetTextColor(COLORREF color);
    POINT SetBrushOrg(int x, int y);
    POINT SetBrushOrg(POINT pt) { return SetBrushOrg(pt.x, pt.y); }

    // Clipping; a null region removes the clip.
    int GetClipBox(RECT* rect) const;
    int SelectClipRgn(GRgn* region);

    // Shapes.
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const RECT* rect);
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const RECT* rect);
    BOOL RoundRect(int l, int t, int r, int b, int w, int h);
    BOOL RoundRect(const RECT* rect, POINT corner);
    BOOL Polygon(const POINT* points, int count);
    BOOL Polyline(const POINT* points, int count);
    BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    BOOL Pie(const RECT* rect, POINT start, POINT end);
    BOOL PolyBezier(const POINT* points, int count);
    BOOL PolyDraw(const POINT* points, const BYTE* types, int count);
    BOOL DrawFocusRect(const RECT* rect);

    // Paths.
    BOOL BeginPath();
    BOOL CloseFigure();
    BOOL EndPath();
    BOOL StrokeAndFillPath();
    int FillRect(const RECT* rect, GBrush* brush);

    // Lines and pixels.
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
    void SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    BOOL BitBlt(int x, int y, int w, int h, GDC* src, int sx, int sy, DWORD rop);

    // Text.
    BOOL GetCharABCWidthsW(UINT first, UINT last, ABC* widths) const;
    BOOL TextOutW(int x, int y, const WCHAR* text, int count);
    SIZE GetTextExtent(const WCHAR* text, int count) const;
    int DrawTextW(const zwstr& text, RECT* rect, UINT format);
    int DrawTextExW(const zwstr& text, RECT* rect, UINT format, DRAWTEXTPARAMS* params);

    // The background colour becomes the fill colour and stays so.
    void FillSolidRect(const RECT* rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    // Four one-pixel bands: top and left in topLeft, right and bottom in bottomRight.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);

protected:
    HDC m_hDC;
    int m_bOwner;
};

// A device context of the whole display, owned.
class GWindowDC : public GDC
{
public:
    GWindowDC();
    ~GWindowDC() override;
};

// The object wrappers: each owns its handle and deletes it.
class GPen
{
public:
    explicit GPen(HPEN pen = nullptr) : m_hPen(pen) {}
    GPen(int style, int width, COLORREF color);
    virtual ~GPen();
    Z_NO_COPY(GPen);

    int Attach(HPEN pen);
    HPEN Detach();
    BOOL DeleteObject();
    HPEN GetSafeHandle() const { return m_hPen; }
    int CreatePen(int style, int width, COLORREF color);
    int CreatePenIndirect(LOGPEN* pen);

private:
    HPEN m_hPen;
};

class GBitmap;

class GBrush
{
public:
    explicit GBrush(HBRUSH brush = nullptr) : m_hBrush(brush) {}
    explicit GBrush(COLORREF color);
    virtual ~GBrush();
    Z_NO_COPY(GBrush);

    int Attach(HBRUSH brush);
    HBRUSH Detach();
    BOOL DeleteObject();
    HBRUSH GetSafeHandle() const { return m_hBrush; }
    int CreateSolidBrush(COLORREF color);
    // The brush copies the bitmap: it stays the caller's.
    int CreatePatternBrush(GBitmap* bitmap);

private:
    HBRUSH m_hBrush;
};

class GFont
{
public:
    explicit GFont(HFONT font = nullptr) : m_hFont(font) {}
    virtual ~GFont();
    Z_NO_COPY(GFont);

    int Attach(HFONT font);
    HFONT Detach();
    BOOL DeleteObject();
    HFONT GetHandle() const { return m_hFont; }
    int CreateFontIndirectW(const LOGFONTW* font);

private:
    HFONT m_hFont;
};

class GBitmap
{
public:
    explicit GBitmap(HBITMAP bitmap = nullptr) : m_hBitmap(bitmap) {}
    virtual ~GBitmap();
    Z_NO_COPY(GBitmap);

    int Attach(HBITMAP bitmap);
    HBITMAP Detach();
    BOOL DeleteObject();
    HBITMAP GetSafeHandle() const { return m_hBitmap; }
    // Deletes the current bitmap, then makes one compatible with dc. 1 on success.
    int CreateCompatibleBitmap(GDC* dc, int cx, int cy);
    // The bitmap the host's loader gives for id; 0 and empty without one.
    int LoadBitmapW(UINT id);

private:
    HBITMAP m_hBitmap;
};

class GRgn
{
public:
    explicit GRgn(HRGN region = nullptr) : m_hRgn(region) {}
    virtual ~GRgn();
    Z_NO_COPY(GRgn);

    int Attach(HRGN region);
    HRGN Detach();
    HRGN GetSafeHandle() const { return m_hRgn; }
    int CreateRectRgn(int l, int t, int r, int b);

private:
    HRGN m_hRgn;
};

// The host's source of bitmap resources. The host derives its one loader from this class
// and stores it in m_pInstace from the loader's constructor; it is never unregistered.
class GBitmapLoader
{
public:
    GBitmapLoader() = default;
    virtual ~GBitmapLoader() = default;
    Z_NO_COPY(GBitmapLoader);

    // The bitmap resource id, handed to the caller; null when there is none.
    virtual HBITMAP LoadBitmap(UINT id) = 0;
    // Through the registered loader; null without one.
    static HBITMAP LoadBitmapW(UINT id);

    static GBitmapLoader* m_pInstace;
};

// How library code reports a command's state; the host adapts its framework's object.
class GCmdUI
{
public:
    GCmdUI() : m_nID(0) {}
    GCmdUI(const GCmdUI& other) : m_nID(other.m_nID) {}
    virtual ~GCmdUI() {}

    virtual void Enable(int on) = 0;
    virtual void SetCheck(int check) = 0;

    UINT m_nID;
};

} // namespace eg_gui
