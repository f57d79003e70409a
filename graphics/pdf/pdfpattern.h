#pragma once
// Tiling patterns: PDF has no texture or gradient brush of the drawing layer's kind, so each such
// fill becomes a small cell (a content stream) that the reader repeats. Textures and gradients
// paint a picture in the cell, and the picture goes through the document's image table, so equal
// gradients and textures are stored once however many patterns use them.
//
// Hatches paint vector figures in a figure and a ground colour (pdfHatchMaker).
//
// A brush that yields no cell (a texture missing from the document's picture cache, a gradient
// band of one unit or less, a hatch of scale 0) gives no pattern: the content writer then fills
// solidly with the brush's first colour.
#include "graphics/pdf/pdfobject.h"

namespace Gdiplus
{
class Image;
}

namespace eg_gi
{
class eg_brush;
class egImgSrc;
class eg_hatch_brush;
} // namespace eg_gi

namespace eg_pdf
{
class XMatrix;
class pdfResources;
class pdfImageRes;
class pdfHatchMaker;

class pdfPattern : public pdfDictionary
{
public:
    explicit pdfPattern(pdfDocument* document) : pdfDictionary(document) {}
    int ObjectIs(const WCHAR* className) const override;
};

class pdfTiling : public pdfPattern
{
public:
    // /Type /Pattern, /PatternType 1.
    explicit pdfTiling(pdfDocument* document);
    ~pdfTiling() override;

    int ObjectIs(const WCHAR* className) const override;

    // A pattern for a hatch (1), texture (2), path-gradient (3) or linear-gradient (4) brush,
    // owned by the document's pattern table; null for other brushes and for a brush that gives no
    // cell.
    static pdfTiling* CreateFromBrush(eg_gi::eg_brush* brush, const XMatrix& matrix, pdfDocument* document);
    // A hatch of the program's own style table (0 to 29; other styles paint only the ground) in
    // a cell of scale x 12.5 units; null for a scale below 1 unit or above kMaxHatchCell.
    static pdfTiling* CreateHatch(const XMatrix& matrix, int style, DWORD foreColor, DWORD backColor, int scale,
                                  pdfDocument* document);

    static constexpr int kMaxHatchCell = 1 << 20;

    // The pattern's own resources, made on first use and entered under /Resources.
    pdfResources* GetResources();
    // The document's shared image for the picture, named in this pattern's resources; null when
    // the picture gives no image data.
    pdfImageRes* AddImage(Gdiplus::Image* image, const eg_gi::egImgSrc& source);

protected:
    int MakeBrushHatchCell(eg_gi::eg_hatch_brush* brush);
    int MakeProgramHatchCell(const XMatrix& matrix, int style, DWORD figure, DWORD ground, int scale);
    // The figure of the style from the brush table (brushTable 1) or the program's table, in
    // the two colours; the cell's size comes from the maker.
    int MakeHatchCell(pdfHatchMaker& maker, int style, DWORD figure, DWORD ground, int brushTable);
    int MakeTextureCell(eg_gi::eg_brush* brush, const XMatrix& matrix);
    int MakeLinearCell(eg_gi::eg_brush* brush, const XMatrix& matrix);
    int MakePathCell(eg_gi::eg_brush* brush, const XMatrix& matrix);
    int MakePictureCell(Gdiplus::Image* image, const eg_gi::egImgSrc& source, int wrapMode);
    // /Matrix: the cell's pixels scaled by (sx, sy), moved to the band at (x, -y), then the matrix.
    void PlaceCell(const XMatrix& matrix, float x, float y, float sx, float sy);
    // The gradient painted into a width x height bitmap, as a cell; 0 when it cannot be.
    int MakeGradientCell(eg_gi::eg_brush* brush, int width, int height, int wrapMode);

private:
    pdfResources* m_pResources = nullptr; // owned
};
} // namespace eg_pdf
