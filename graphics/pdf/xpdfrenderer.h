#pragma once
// Writes the drawing of one page as PDF content-stream operators: path outlines, strokes and
// fills in device colour, clips and saved states. Coordinates arrive in world units and leave
// in PDF points with y growing upward.
#include "graphics/pdf/eansistring.h"
#include "graphics/render/egaffine.h"

namespace eg_gi
{
class eg_pen;
class eg_brush;
} // namespace eg_gi

namespace eg_pdf
{
class pdfPage;
class pdfContent;

class XPdfRenderer
{
public:
    XPdfRenderer(pdfPage* page, pdfContent* content);
    ~XPdfRenderer();
    XPdfRenderer(const XPdfRenderer&) = delete;
    XPdfRenderer& operator=(const XPdfRenderer&) = delete;

    // The world transform that applies to the coordinates of later calls.
    void TakeTransform(const eg_gi::eg_affine& transform) { m_transform = transform; }

    // Strokes with the pen and/or fills with the brush (either may be null); 0 when the path
    // has no points.
    int DrawPath(const eg_gi::eg_pen* pen, const eg_gi::eg_brush* brush, const Gdiplus::GraphicsPath* path);
    // Fills the path with the brush; the fill rule is the path's own.
    int FillPathHatched(const eg_gi::eg_brush* brush, int pattern, DWORD fore, DWORD back, int parameter,
                        const Gdiplus::GraphicsPath* path);
    int SetClip(const Gdiplus::GraphicsPath* path);
    void Save();
    void Restore();

    // Stores the operators as the content's data and detaches from it.
    void Close();
    const eAnsiString& GetOperators() const { return m_ops; }

private:
    int WriteOutline(const Gdiplus::GraphicsPath* path);
    void WritePoint(double x, double y, const char* op);
    int SelectFill(const eg_gi::eg_brush* brush);
    void SelectStroke(const eg_gi::eg_pen* pen);
    void WriteColor(DWORD argb, const char* op);

    pdfPage* m_pPage;
    pdfContent* m_pContent;
    eg_gi::eg_affine m_transform;
    eAnsiString m_ops;
};
} // namespace eg_pdf
