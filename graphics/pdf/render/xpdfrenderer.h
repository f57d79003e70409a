#pragma once
// Writes the drawing of one page as PDF content-stream operators. Coordinates arrive in the
// document's logical units (1/10160 inch, y pointing down); every y is written negated and one
// page transform in front of everything scales to points and moves the origin to the page top.
//
// The writer remembers what the stream already holds (widths, caps, joins, dashes, colours,
// opacity, font, text matrix, transform) in a pdfGraphicsState, so an operator is written only
// when its value changes. States nest with "q" and "Q" on a pdfGraphicsStateStack.
#include "base/znocopy.h"
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/render/xcolor.h"
#include "graphics/pdf/render/xmatrix.h"

#include <gdiplus.h>

namespace eg_gi
{
class eg_pen;
class eg_brush;
} // namespace eg_gi

namespace eg_pdf
{
class pdfDocument;
class pdfPage;
class pdfContent;
class pdfFontRes;
class pdfTiling;
class XPdfRenderer;
class XGraphics;
class XGraphicsState;
class XFont;

class pdfGraphicsState
{
public:
    explicit pdfGraphicsState(XPdfRenderer* renderer);
    // A copy one level deeper, without the tag; the dash array is duplicated.
    pdfGraphicsState(const pdfGraphicsState& other);
    pdfGraphicsState& operator=(const pdfGraphicsState&) = delete;
    virtual ~pdfGraphicsState();

    pdfGraphicsState* Duplicate() const { return new pdfGraphicsState(*this); }

    void ApplyPen(const eg_gi::eg_pen* pen, int colorMode);
    // 0 when the brush gives nothing to fill with (a picture or pattern that was refused).
    int ApplyBrush(const eg_gi::eg_brush* brush, int colorMode, int outlineWidth);
    int ApplyHatchPattern(const eg_gi::eg_brush* brush, int style, DWORD colour1, DWORD colour2, int param);
    void ApplyFillColor(const XColor& colour, int colorMode);
    void ApplyFillOpacity(float alpha, int colorMode);
    // The font's resource on the page; null when the page has none for it.
    pdfFontRes* ApplyFont(XFont* font, const eg_gi::eg_brush* brush);
    void PlaceText(XFont* font, double x, double y, const Gdiplus::Matrix* matrix);
    void MoveText(XFont* font, double x, double y, const Gdiplus::Matrix* matrix);
    void ChangeTransform(const XMatrix& m);
    void WritePendingTransform();
    void GetCurrentTransform(XMatrix& out) const;
    void ClipTo(const Gdiplus::RectF& rect);
    void ClipTo(const Gdiplus::GraphicsPath* path);

    int m_nLevel;
    XGraphicsState* m_pTag;
    XPdfRenderer* m_pRenderer;
    int m_textRenderMode;
    XTextMatrix m_textMatrix;
    pdfFontRes* m_pFont;
    double m_fontSize;
    XColor m_fillColor;
    XColor m_strokeColor;
    double m_lineWidth;
    int m_lineJoin;
    int m_lineCap;
    float* m_pDash;
    int m_nDashCount;
    float m_miterLimit;
    XMatrix m_writtenTransform;
    XMatrix m_pendingTransform;
    int m_bTransformPending;
    pdfGraphicsState* m_pNext;

private:
    // Selects a pattern for the matrix; 0 when none was made.
    int SelectPattern(pdfTiling* pattern);
    void TextPlacement(XFont* font, double x, double y, const Gdiplus::Matrix* matrix);
};

class pdfGraphicsStateStack
{
public:
    pdfGraphicsStateStack() = default;
    ~pdfGraphicsStateStack();
    Z_NO_COPY(pdfGraphicsStateStack);

    void Push(pdfGraphicsState* state);
    // Null when empty.
    pdfGraphicsState* Pop();
    int GetCount() const { return m_nCount; }
    pdfGraphicsState* GetHead() const { return m_pHead; }

private:
    int m_nCount = 0;
    pdfGraphicsState* m_pHead = nullptr;
};

// "X Y W H re " with 0 decimals; callers pass -y and -h.
void RectangleToContent(eAnsiString& text, double x, double y, double w, double h);
// "X0 Y0 m\n", then "Xi Yi l\n" for each further point (not closed).
void PolygonToContent(eAnsiString& text, const Gdiplus::PointF* points, int n);
void PolygonToContent(eAnsiString& text, const Gdiplus::Point* points, int n);
// The figures of the path; a closed axis-parallel figure of four corners becomes one "re".
void PathToContent(eAnsiString& text, const Gdiplus::GraphicsPath* path);

class XPdfRenderer
{
public:
    XPdfRenderer(pdfPage* page, XGraphics* owner, int contentMode);
    virtual ~XPdfRenderer();
    Z_NO_COPY(XPdfRenderer);

    void Append(const char* text) { m_content.AppendString(text); }
    void Append(const void* data, int length) { m_content.Append(data, length); }
    eAnsiString& Content() { return m_content; }

    void StartPageContent();
    void EnterDrawingLevel();
    void EnsureGraphicsMode();
    void EnsureTextMode();
    void CloseText();
    void PrepareClip();
    // 0 when the brush gives nothing to fill with.
    int Prepare(const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush);
    int Prepare(const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush, int style, DWORD colour1, DWORD colour2,
                int param);

    // The drawing layer's world transform, in its own y-down orientation.
    void TakeTransform(const XMatrix& m);
    void SaveTagged(XGraphicsState* tag);
    void RestoreTagged(XGraphicsState* tag);
    void PushState();
    void PopState();
    void PopToTag(XGraphicsState* tag);

    int DrawLine(const eg_gi::eg_pen* pen, float x1, float y1, float x2, float y2);
    int DrawLines(const eg_gi::eg_pen* pen, const Gdiplus::PointF* points, int n);
    int DrawLines(const eg_gi::eg_pen* pen, const Gdiplus::Point* points, int n);
    int DrawBezier(const eg_gi::eg_pen* pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4);
    int DrawBeziers(const eg_gi::eg_pen* pen, const Gdiplus::PointF* points, int n);
    int DrawBeziers(const eg_gi::eg_pen* pen, const Gdiplus::Point* points, int n);
    int DrawPolygon(const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush, const Gdiplus::PointF* points, int n);
    int DrawPolygon(const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush, const Gdiplus::Point* points, int n);
    int DrawRectangle(const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush, float x, float y, float w, float h);
    int DrawEllipse(const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush, float x, float y, float w, float h);
    int DrawPath(const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush, const Gdiplus::GraphicsPath* path);
    int FillPathHatched(const eg_gi::eg_brush* brush, int style, DWORD colour1, DWORD colour2, int param,
                        const Gdiplus::GraphicsPath* path);
    void SetClip(const Gdiplus::RectF& rect);
    void SetClip(const Gdiplus::GraphicsPath* path);

    int WriteGlyphRun(const WCHAR* text, int n, XFont* font, const eg_gi::eg_brush* brush,
                      const Gdiplus::PointF* positions, const Gdiplus::Matrix* matrix);
    int FillStringOutline(const WCHAR* text, int n, XFont* font, const Gdiplus::RectF& layout,
                          const Gdiplus::StringFormat* format, const eg_gi::eg_brush* brush);

    int DrawImage(Gdiplus::Image* image, float x, float y, float w, float h);
    int DrawImage(Gdiplus::Image* image, const Gdiplus::RectF& dest, const Gdiplus::RectF& src);

    // Closes the text and every state; the content bytes stay owned by the writer.
    const char* TakeContent(int* length);
    const XMatrix& PageTransform() const { return m_pageTransform; }
    // Stores the content in the page's current stream and detaches from page and stream.
    void Close();

    pdfDocument* GetDocument() const { return m_pDocument; }
    pdfPage* GetPage() const { return m_pPage; }
    pdfGraphicsState* GetState() const { return m_pState; }
    int GetStreamMode() const { return m_streamMode; }

private:
    int PaintPath(const eAnsiString& pathText, const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush,
                  int nonzero);
    void WriteRun(eAnsiString& run, int kerned);

    pdfDocument* m_pDocument;
    pdfPage* m_pPage;
    int m_colorMode;
    eAnsiString m_content;
    int m_streamMode;
    pdfGraphicsState* m_pState;
    int m_contentMode;
    pdfGraphicsStateStack m_stateStack;
    XGraphics* m_pGraphics;
    XMatrix m_pageTransform;
    pdfContent* m_pContent; // the stream this writer fills
};
} // namespace eg_pdf
