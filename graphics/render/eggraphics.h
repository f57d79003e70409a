#pragma once
// The one drawing surface the rest of the system sees. A facade owns one renderer, chosen by
// device type when it is made and never replaced, realises the facade resources on it per call,
// and keeps every resource it realised in a list so that their back-end instances die with the
// facade (a resource that dies first takes itself off the list). Drawing calls answer 1 without
// drawing while the facade is locked, and 0 when a resource cannot be realised (also when there
// is no renderer). The facade is used by one thread at a time; its lock only mutes drawing.
#include "graphics/render/egrender.h"
#include "graphics/render/egresource.h"

#include <gdiplus.h>

#include <memory>
#include <vector>

class zRect;

namespace eg_pdf
{
class pdfPage;
}

namespace eg_graphics
{
class egGraphics : public egBaseObject
{
public:
    // GDI+ on a device context with a separate device handle (a printer): page unit pixel.
    egGraphics(HDC hdc, HANDLE device);
    // The renderer of the device type on the device context (1 GDI+, 2 Direct2D, 3 PDF; any
    // other type gives none), kept even when it found no target.
    egGraphics(HDC hdc, float sx, float sy, eg_gi::egDeviceType type);
    // GDI+ into the image; no renderer when none can be made (a null image).
    egGraphics(Gdiplus::Image* image, float sx, float sy);
    // Releases the registered resources' instances, gives back a held device context, then
    // deletes the renderer and the saved draw points.
    ~egGraphics() override;

    // Start-up does nothing; the exit handler's uninstall releases the Direct2D factories.
    static void InstallVarnicaGraphicsEngin();
    static void UninstallVarnicaGraphicsEngin();

    eg_gi::IEsRenderer* GetRenderer() const { return m_pRenderer; }
    // 0 without a renderer.
    eg_gi::egDeviceType GetDeviceType() const;
    // Null without a renderer.
    void* GetNativeObject() const;

    // 0 when already locked / not locked.
    int Lock();
    int UnLock();
    int IsLocked() const { return m_locked; }

    // Registration of the facade resources (head insertion; a resource registered with another
    // facade moves here). Called by the resources themselves.
    void Add(egSource* source);
    void Remove(egSource* source);
    int GetSourceCount() const { return m_sourceCount; }
    egSource* GetFirstSource() const { return m_pFirstSource; }

    int BindToDC(HDC hdc, float sx, float sy);
    void UnbindDC(HDC hdc);
    void BeginDraw();
    void EndDraw();

    // ---- drawing
    int Clear(const Gdiplus::Color& color);
    int DrawLine(egPen* pen, float x1, float y1, float x2, float y2);
    int DrawLine(egPen* pen, const Gdiplus::PointF& a, const Gdiplus::PointF& b);
    int DrawLine(egPen* pen, int x1, int y1, int x2, int y2);
    int DrawLine(egPen* pen, const Gdiplus::Point& a, const Gdiplus::Point& b);
    int DrawLines(egPen* pen, const Gdiplus::PointF* points, int count);
    int DrawLines(egPen* pen, const Gdiplus::Point* points, int count);
    int DrawBezier(egPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4);
    int DrawBezier(egPen* pen, const Gdiplus::PointF& p1, const Gdiplus::PointF& p2,
                   const Gdiplus::PointF& p3, const Gdiplus::PointF& p4);
    int DrawBezier(egPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    int DrawBezier(egPen* pen, const Gdiplus::Point& p1, const Gdiplus::Point& p2, const Gdiplus::Point& p3,
                   const Gdiplus::Point& p4);
    int DrawBeziers(egPen* pen, const Gdiplus::PointF* points, int count);
    int DrawBeziers(egPen* pen, const Gdiplus::Point* points, int count);
    int DrawPolygon(egPen* pen, const Gdiplus::PointF* points, int count);
    int DrawPolygon(egPen* pen, const Gdiplus::Point* points, int count);
    int DrawPath(egPen* pen, egPath* path);
    int DrawRectangle(egPen* pen, const Gdiplus::RectF& rect);
    int DrawRectangle(egPen* pen, float x, float y, float width, float height);
    int DrawRectangle(egPen* pen, const Gdiplus::Rect& rect);
    int DrawRectangle(egPen* pen, int x, int y, int width, int height);
    int DrawRectangle(egPen* pen, const RECT* rect);
    int DrawEllipse(egPen* pen, const Gdiplus::RectF& rect);
    int DrawEllipse(egPen* pen, float x, float y, float width, float height);
    int DrawEllipse(egPen* pen, const Gdiplus::Rect& rect);
    int DrawEllipse(egPen* pen, int x, int y, int width, int height);
    int DrawEllipse(egPen* pen, const RECT* rect);
    // A radius of 0 rounds by half the shorter side.
    int DrawRoundRect(egPen* pen, const RECT* rect, int radius);
    int DrawRoundRect(egPen* pen, int x, int y, int width, int height, int radius);
    // Corners and radius truncated to integers.
    int DrawRoundRect(egPen* pen, float x, float y, float width, float height, float radius);
    int FillRoundRect(egBrush* brush, const zRect& rect, int radius);
    int DrawImage(egImage* image, int x, int y, int width, int height);
    int DrawImage(egImage* image, const Gdiplus::Rect& rect);
    int DrawImage(egImage* image, float x, float y, float width, float height);
    int DrawImage(egImage* image, const Gdiplus::Rect& dest, int srcX, int srcY, int srcWidth, int srcHeight,
                  BYTE alpha);
    int DrawImage(egImage* image, const Gdiplus::RectF& dest, float srcX, float srcY, float srcWidth,
                  float srcHeight, BYTE alpha);
    int DrawString(const WCHAR* text, int length, egFont* font, const Gdiplus::RectF& layout,
                   const Gdiplus::StringFormat* format, egBrush* brush);
    int DrawString(const WCHAR* text, int length, egFont* font, const Gdiplus::PointF& origin,
                   egBrush* brush);
    int DrawString(const WCHAR* text, int length, egFont* font, const Gdiplus::PointF& origin,
                   const Gdiplus::StringFormat* format, egBrush* brush);
    // Only the matrix's linear part is used; positions carry the placement.
    int DrawDriverString(const WORD* text, int count, egFont* font, egBrush* brush,
                         const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix);
    int FillPolygon(egBrush* brush, const Gdiplus::PointF* points, int count,
                    Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
    int FillPolygon(egBrush* brush, const Gdiplus::Point* points, int count,
                    Gdiplus::FillMode mode = Gdiplus::FillModeAlternate);
    int FillEllipse(egBrush* brush, const Gdiplus::RectF& rect);
    int FillEllipse(egBrush* brush, float x, float y, float width, float height);
    int FillEllipse(egBrush* brush, const Gdiplus::Rect& rect);
    int FillEllipse(egBrush* brush, int x, int y, int width, int height);
    int FillRectangle(egBrush* brush, const Gdiplus::RectF& rect);
    int FillRectangle(egBrush* brush, float x, float y, float width, float height);
    int FillRectangle(egBrush* brush, const Gdiplus::Rect& rect);
    int FillRectangle(egBrush* brush, int x, int y, int width, int height);
    int FillRectangle(egBrush* brush, const zRect& rect);
    int FillPath(egBrush* brush, egPath* path);
    // Pattern fill; only the PDF renderer draws the pattern.
    int FillPath(egBrush* brush, int pattern, DWORD fore, DWORD back, int parameter, egPath* path);

    // ---- glyph runs
    // count copies of the character, the i-th at origin + i x (dx, dy).
    int DrawCharactors(WCHAR ch, int count, egFont* font, const Gdiplus::PointF& origin, float dx, float dy,
                       egBrush* brush, const Gdiplus::Matrix* matrix);
    // DrawDriverString with the GDI+ text hint chosen by the font's size on the device.
    int DrawChars(const WORD* text, int count, egFont* font, egBrush* brush, const Gdiplus::PointF* positions,
                  const Gdiplus::Matrix* matrix);
    // The character centred across the cell, its baseline at three quarters of the cell's height.
    void DrawChr(WCHAR ch, egFont* font, const Gdiplus::RectF& cell, egBrush* brush);
    // The run at `at`: right-aligned with flag 0x02, left-aligned with 0x01, else centred; each
    // position mapped by the matrix, without which nothing is drawn.
    void ExDrawDriverString(const WORD* text, int count, egFont* font, egBrush* brush, POINT at,
                            const Gdiplus::Matrix* matrix, BYTE flags);
    // Draws the bitmap and deletes it: the caller's handle is consumed (not while locked or
    // without a renderer, when nothing happens).
    void DrawBitmap(int x, int y, int width, int height, HBITMAP bitmap);

    // ---- state, clip, measuring (not muted by the lock; 0 without a renderer)
    int IsVisible(const Gdiplus::Rect& rect);
    int IsVisible(int x, int y, int width, int height);
    BOOL IsVisibleClipEmpty();
    int GetVisibleClipBounds(Gdiplus::Rect* rect);
    int GetVisibleClipBounds(Gdiplus::RectF* rect);
    int SetPageUnit(Gdiplus::Unit unit);
    int SetTextRenderingHint(Gdiplus::TextRenderingHint hint);
    // The hint last set (system default before any), whatever the renderer took of it.
    Gdiplus::TextRenderingHint GetTextRenderingHint() const { return m_textHint; }
    // Text drawn with the hint as given, not the one DrawChars picks by the text's size.
    int DrawCharsWithHint(const WORD* text, int count, egFont* font, egBrush* brush, const Gdiplus::PointF* positions,
                          const Gdiplus::Matrix* matrix, Gdiplus::TextRenderingHint hint);
    int SetInterpolationMode(Gdiplus::InterpolationMode mode);
    int SetSmoothingMode(Gdiplus::SmoothingMode mode);
    int SetRenderingOrigin(int x, int y);
    Gdiplus::SmoothingMode GetSmoothingMode();
    int SetClip(const Gdiplus::RectF& rect);
    int SetClip(const Gdiplus::Rect& rect);
    int SetClip(egPath* path);
    int ExcutePath(egPath* path);
    int MeasureString(const WCHAR* text, int length, egFont* font, const Gdiplus::PointF& origin,
                      Gdiplus::RectF* box);
    // Measures one character: every caller passes a length of 1.
    int MeasureDriverString(const WORD* text, int length, egFont* font, Gdiplus::RectF* box);
    int GetTransform(Gdiplus::Matrix* matrix);
    UINT Save();
    int Restore(UINT state);
    int SetTransform(const Gdiplus::Matrix* matrix);
    int MultiplyTransform(const Gdiplus::Matrix* matrix,
                          Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int RotateTransform(float angle, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order = Gdiplus::MatrixOrderPrepend);
    int ResetTransform();
    int WorldToPage(Gdiplus::Point* points, int count);
    int WorldToDevice(Gdiplus::Point* points, int count);
    int PageToWorld(Gdiplus::Point* points, int count);
    int DeviceToWorld(Gdiplus::Point* points, int count);
    int WorldToPage(RECT* rect);
    int WorldToDevice(RECT* rect);

    // ---- transform stack, inclination, device access
    // 1 while the world transform is neither axis-aligned nor a quarter turn.
    int IsInclining() const { return m_inclining; }
    // Saves the world transform; its index (0 first), -1 without a renderer.
    int PushDrawPoint();
    // Drops the top draw point (any index but a negative one).
    void PopupDrawPoint(int index);
    // The transform M with current = M x top, written to out, after which the world transform
    // is the top draw point again. Null (and nothing changed) for no draw point, an unchanged
    // transform or a singular draw point.
    Gdiplus::Matrix* GobackToDrawPoint(Gdiplus::Matrix& out);
    // Calls f with a transformer from world to device coordinates while drawing in device
    // coordinates at high speed; the drawing state comes back afterwards.
    template <class F> void EnterDevice(F&& f)
    {
        Gdiplus::Matrix world;
        UINT state = 0;
        if (!BeginDevice(world, state)) return;
        f(egTransfromer(&world));
        EndDevice(state);
    }
    // The renderer's device context, saved and in MM_TEXT, until ReleaseHDC; null while locked.
    HDC GetHDC();
    void ReleaseHDC(HDC hdc);
    // The GDI+ renderer's own graphics; on other renderers a new one on their device context
    // (null while a device context is held), handed back through ReleaseGpp.
    Gdiplus::Graphics* GetGpp();
    void ReleaseGpp(Gdiplus::Graphics* graphics);

protected:
    eg_gi::IEsRenderer* CreateRendererFromHDC(HDC hdc, eg_gi::egDeviceType type, float sx, float sy);
    eg_gi::IEsRenderer* CreateRendererFromImage(Gdiplus::Image* image);
    void CheckInclining();

private:
    bool BeginDevice(Gdiplus::Matrix& world, UINT& state);
    void EndDevice(UINT state);
    int SetTransformed(int result);
    // The round-rectangle path of the facade, stroked or filled.
    int RoundRect(egPen* pen, egBrush* brush, int left, int top, int right, int bottom, int radius);

    std::vector<std::unique_ptr<Gdiplus::Matrix>> m_drawPoints;
    int m_inclining = 0;
    int m_locked = 0;
    HDC m_hHeldDC = nullptr;
    int m_savedDC = 0;
    int m_sourceCount = 0;
    Gdiplus::Matrix m_scale;
    egSource* m_pFirstSource = nullptr;
    egSource* m_pLastSource = nullptr;
    eg_gi::IEsRenderer* m_pRenderer = nullptr;
    Gdiplus::TextRenderingHint m_textHint = Gdiplus::TextRenderingHintSystemDefault;
};

// The facade of PDF export: each page is drawn between StartPdfPage and EndPdfPage.
class egPdfGraphics : public egGraphics
{
public:
    explicit egPdfGraphics(HDC hdc);

    // Hand the page to the PDF renderer and take it back; the renderer's result (0 without one).
    int StartPdfPage(eg_pdf::pdfPage* page);
    int EndPdfPage();
};
} // namespace eg_graphics
