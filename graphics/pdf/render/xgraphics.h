#pragma once
// The PDF back end of the renderer: drawing between the start and the end of a page becomes
// content-stream operators of that page; a GDI+ graphics object on the device context answers
// what PDF cannot (text measurement, clip queries, modes, state identifiers).
#include "graphics/pdf/fonts/pdffont.h"
#include "graphics/pdf/render/xmatrix.h"
#include "graphics/pdf/render/xpdfrenderer.h"
#include "graphics/render/egrender.h"

namespace eg_pdf
{
class pdfPage;
class pdfContent;
class XGraphics;
class XFont_Metrics;

// One XGraphics::Save: the world transform then, and the GDI+ state value. The content writer
// finds the PDF state saved with it by its address.
class XGraphicsState
{
public:
    XGraphicsState(XGraphics* owner, int id, const XMatrix& transform)
        : m_transform(transform), m_pOwner(owner), m_id(id), m_pNext(nullptr)
    {
    }
    virtual ~XGraphicsState() = default;
    XGraphicsState(const XGraphicsState&) = delete;
    XGraphicsState& operator=(const XGraphicsState&) = delete;

    XMatrix m_transform;
    XGraphics* m_pOwner;
    int m_id;
    XGraphicsState* m_pNext;
};

class XGraphicsStateStack
{
public:
    explicit XGraphicsStateStack(XGraphics* owner) : m_pOwner(owner) {}
    ~XGraphicsStateStack();
    XGraphicsStateStack(const XGraphicsStateStack&) = delete;
    XGraphicsStateStack& operator=(const XGraphicsStateStack&) = delete;

    void Push(XGraphicsState* state);
    // Pops down to the state with the id and hands it to the caller, deleting the newer ones;
    // null, with nothing popped, when no state has the id.
    XGraphicsState* PopTo(int id);
    int GetCount() const { return m_nCount; }

private:
    int m_nCount = 0;
    XGraphics* m_pOwner;
    XGraphicsState* m_pHead = nullptr;
};

class XGraphics : public eg_gi::IEsRenderer
{
public:
    // A null device context leaves the renderer without a GDI+ object (IsNull).
    XGraphics(HDC hdc, float sx, float sy);
    ~XGraphics() override;
    XGraphics(const XGraphics&) = delete;
    XGraphics& operator=(const XGraphics&) = delete;

    // Opens a new content stream on the page (mode 1 before the others, 2 replacing them,
    // else after them) and resets the transform; returns 1.
    int OpenPage(pdfPage* page, int contentMode, int unit);
    // The writer of the open page; null when none is open.
    XPdfRenderer* GetWriter() const { return m_pRenderer; }
    // Stores the page's operators and forgets the page; returns 1.
    int ClosePage();
    pdfPage* GetPage() const { return m_pPage; }

    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    eg_gi::IEsPen* CreatePen(eg_gi::eg_pen* source) override;
    eg_gi::IEsBrush* CreateBrush(eg_gi::eg_brush* source) override;
    eg_gi::IEsFont* CreateFont(eg_gi::eg_win_font* source) override;
    eg_gi::IEsImage* CreateImage(eg_gi::eg_image* source) override;
    eg_gi::IEsGeometry* CreateGeometry(eg_gi::eg_path* source) override;

    int BindToDC(HDC hdc, float sx, float sy) override;
    void UnbindDC(HDC hdc) override;

    int IsVisible(int x, int y, int width, int height) override;
    int IsVisible(const Gdiplus::Rect& rect) override;
    BOOL IsVisibleClipEmpty() override;
    int GetVisibleClipBounds(Gdiplus::RectF* rect) override;
    int GetVisibleClipBounds(Gdiplus::Rect* rect) override;

    int SetPageUnit(Gdiplus::Unit unit) override;
    int SetTextRenderingHint(Gdiplus::TextRenderingHint hint) override;
    int SetInterpolationMode(Gdiplus::InterpolationMode mode) override;
    int SetSmoothingMode(Gdiplus::SmoothingMode mode) override;
    int SetRenderingOrigin(int x, int y) override;
    Gdiplus::SmoothingMode GetSmoothingMode() override;

    int Clear(const Gdiplus::Color& color) override;

    int DrawLine(eg_gi::IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2) override;
    int DrawLine(eg_gi::IEsPen* pen, int x1, int y1, int x2, int y2) override;
    int DrawLine(eg_gi::IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2) override;
    int DrawLine(eg_gi::IEsPen* pen, float x1, float y1, float x2, float y2) override;
    int DrawLines(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;
    int DrawLines(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;
    int DrawBezier(eg_gi::IEsPen* pen, const Gdiplus::Point& pt1, const Gdiplus::Point& pt2,
                   const Gdiplus::Point& pt3, const Gdiplus::Point& pt4) override;
    int DrawBezier(eg_gi::IEsPen* pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                   int y4) override;
    int DrawBezier(eg_gi::IEsPen* pen, const Gdiplus::PointF& pt1, const Gdiplus::PointF& pt2,
                   const Gdiplus::PointF& pt3, const Gdiplus::PointF& pt4) override;
    int DrawBezier(eg_gi::IEsPen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4) override;
    int DrawBeziers(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;
    int DrawBeziers(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;
    int DrawPolygon(eg_gi::IEsPen* pen, const Gdiplus::Point* points, int count) override;
    int DrawPolygon(eg_gi::IEsPen* pen, const Gdiplus::PointF* points, int count) override;
    int DrawPath(eg_gi::IEsPen* pen, eg_gi::IEsGeometry* geometry) override;
    int DrawRectangle(eg_gi::IEsPen* pen, Gdiplus::RectF rect) override;
    int DrawEllipse(eg_gi::IEsPen* pen, Gdiplus::RectF rect) override;
    int DrawImage(eg_gi::IEsImage* image, const Gdiplus::RectF& dest, float srcX, float srcY, float srcWidth,
                  float srcHeight, BYTE alpha) override;
    int DrawImage(eg_gi::IEsImage* image, float x, float y, float width, float height) override;

    int SetClip(eg_gi::IEsGeometry* geometry) override;
    int SetClip(const Gdiplus::Rect& rect) override;
    int SetClip(const Gdiplus::RectF& rect) override;
    int ExcutePath(eg_gi::IEsGeometry* geometry) override;

    int MeasureString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,
                      Gdiplus::RectF* box) override;
    int MeasureDriverString(const WORD* text, int length, eg_gi::IEsFont* font, Gdiplus::RectF* box) override;
    int DrawDriverString(const WORD* text, int length, eg_gi::IEsFont* font, eg_gi::IEsBrush* brush,
                         const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix) override;
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,
                   const Gdiplus::StringFormat* format, eg_gi::IEsBrush* brush) override;
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::PointF& origin,
                   eg_gi::IEsBrush* brush) override;
    int DrawString(const WCHAR* text, int length, eg_gi::IEsFont* font, const Gdiplus::RectF& layout,
                   const Gdiplus::StringFormat* format, eg_gi::IEsBrush* brush) override;

    int FillPolygon(eg_gi::IEsBrush* brush, const Gdiplus::PointF* points, int count,
                    Gdiplus::FillMode fillMode) override;
    int FillPolygon(eg_gi::IEsBrush* brush, const Gdiplus::Point* points, int count,
                    Gdiplus::FillMode fillMode) override;
    int FillEllipse(eg_gi::IEsBrush* brush, Gdiplus::RectF rect) override;
    int FillRectangle(eg_gi::IEsBrush* brush, Gdiplus::RectF rect) override;
    int FillAndDrawPath(eg_gi::IEsPen* pen, eg_gi::IEsBrush* brush, eg_gi::IEsGeometry* geometry) override;
    int FillPath(eg_gi::IEsBrush* brush, int pattern, DWORD fore, DWORD back, int parameter,
                 eg_gi::IEsGeometry* geometry) override;
    int FillPath(eg_gi::IEsBrush* brush, eg_gi::IEsGeometry* geometry) override;

    int GetTransform(Gdiplus::Matrix* matrix) override;
    int SetTransform(const Gdiplus::Matrix* matrix) override;
    int MultiplyTransform(const Gdiplus::Matrix* matrix, Gdiplus::MatrixOrder order) override;
    int RotateTransform(float angle, Gdiplus::MatrixOrder order) override;
    int ScaleTransform(float sx, float sy, Gdiplus::MatrixOrder order) override;
    int TransformPoints(Gdiplus::CoordinateSpace destSpace, Gdiplus::CoordinateSpace srcSpace,
                        Gdiplus::Point* points, int count) override;
    int TranslateTransform(float dx, float dy, Gdiplus::MatrixOrder order) override;
    int ResetTransform() override;
    UINT Save() override;
    int Restore(UINT state) override;

    HDC GetHDC() override;
    int ReleaseHDC(HDC hdc) override;
    void* GetNativeObject() override;
    void BeginDraw() override;
    void EndDraw() override;
    eg_gi::egImageCache* GetImageCache() override;
    BOOL IsNull() override;

    // The metafile's source rectangle drawn into a bitmap of 609.6 pixels per inch of the
    // destination (dw, dh in logical units), at most 4096 pixels on its long side; null when
    // the destination is under two pixels.
    static Gdiplus::Bitmap* RenderMetafileToBitmap(Gdiplus::Image* image, int sx, int sy, int sw, int sh, int dw,
                                                   int dh);

private:
    void PassTransform();
    void ClearPageState();
    int DrawPicture(Gdiplus::Image* image, const Gdiplus::RectF& dest, int sx, int sy, int sw, int sh);

    XPdfRenderer* m_pRenderer;
    pdfContent* m_pContent;
    int m_unit;
    XGraphicsStateStack m_stateStack;
    XMatrix m_transform;
    Gdiplus::Graphics* m_pGraphics;
    pdfPage* m_pPage;
};

class XPen : public eg_gi::IEsPen
{
public:
    explicit XPen(eg_gi::eg_pen* source) : IEsPen(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    void Update(eg_gi::IEsRenderer*) override {}
};

class XBrush : public eg_gi::IEsBrush
{
public:
    explicit XBrush(eg_gi::eg_brush* source) : IEsBrush(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    // The writer reads the source brush itself when it writes a fill.
    void Update(eg_gi::IEsRenderer*) override {}
    void CreateSolid(eg_gi::IEsRenderer*) override {}
    void CreateHatch(eg_gi::IEsRenderer*) override {}
    void CreateTexture(eg_gi::IEsRenderer*) override {}
    void CreateLinearGradient(eg_gi::IEsRenderer*) override {}
    void CreateGradient(eg_gi::IEsRenderer*) override {}
};

class XImage : public eg_gi::IEsImage
{
public:
    explicit XImage(eg_gi::eg_image* source) : IEsImage(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    void Update(eg_gi::IEsRenderer*) override {}
};

class XPath : public eg_gi::IEsGeometry
{
public:
    explicit XPath(eg_gi::eg_path* source) : IEsGeometry(source) {}
    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    void Update(eg_gi::IEsRenderer*) override {}
};

// A GDI+ font for measuring, whose metrics are written back into the font source; every font
// is written as a Unicode (Type0) font.
class XFont : public eg_gi::IEsFont
{
public:
    XFont(eg_gi::IEsRenderer* renderer, eg_gi::eg_win_font* source);
    ~XFont() override;
    XFont(const XFont&) = delete;
    XFont& operator=(const XFont&) = delete;

    eg_gi::egDeviceType GetDeviceType() override { return eg_gi::egDevicePdf; }
    void Update(eg_gi::IEsRenderer* renderer) override;
    Gdiplus::Font* GetGdiFont() const { return m_pGdiFont; }
    const XPdfFontOptions& GetOptions() const { return m_options; }
    int IsVertical() const { return m_bVertical; }
    WORD GetEmHeight() const { return m_emHeight; }
    WORD GetCellAscent() const { return m_cellAscent; }
    WORD GetCellDescent() const { return m_cellDescent; }
    // The descriptor's metrics, read once; null for a face the font code cannot embed.
    const XFont_Metrics* LoadMetrics();

private:
    XPdfFontOptions m_options;
    int m_bVertical = 0;
    WORD m_emHeight = 0;
    WORD m_cellAscent = 0;
    WORD m_cellDescent = 0;
    XFont_Metrics* m_pMetrics = nullptr; // owned
    Gdiplus::Font* m_pGdiFont;
};
} // namespace eg_pdf
