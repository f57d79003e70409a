// Tiling patterns of hatches, textures and gradients.
#include "graphics/pdf/pdfpattern.h"

#include "base/zarchive.h"
#include "base/zminimap.h"
#include "graphics/pdf/eansistring.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfhatchmaker.h"
#include "graphics/pdf/pdfimage.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfresources.h"
#include "graphics/pdf/render/xmatrix.h"
#include "graphics/render/egbrush.h"
#include "graphics/render/eggradient.h"
#include "graphics/render/egimgsrc.h"

#include <windows.h>
#include <gdiplus.h>

#include <cmath>
#include <cstdio>

namespace eg_pdf
{
namespace
{
// The integer part of |v|, held between lo and hi.
int Held(double v, int lo, int hi)
{
    // Held(-7.9, 0, 255) gives 7 and Held(3.2, 50, 255) gives 50. The upper bound is tested before
    // the cast because converting a double too large for an int is undefined.
    double a = std::fabs(v);
    if (!(a < hi)) return hi; // also NaN
    int n = (int)a;
    return n < lo ? lo : n;
}

// Formats that use only two or three numbers can share this helper, as printf ignores surplus
// arguments. A line is cut at 95 characters.
void AppendFormat(eAnsiString& text, const char* format, int a, int b, int c = 0, int d = 0)
{
    char line[96];
    snprintf(line, sizeof line, format, a, b, c, d);
    text.AppendString(line);
}
} // namespace

int pdfPattern::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfPattern") || pdfDictionary::ObjectIs(className);
}

pdfTiling::pdfTiling(pdfDocument* document) : pdfPattern(document)
{
    SetName(pdfPatternKeys::Type, u"/Pattern");
    // Pattern type 1 is a tiling pattern; type 2 would be a shading.
    SetInteger(pdfPatternKeys::PatternType, 1);
}

pdfTiling::~pdfTiling()
{
    // The resources are entered by reference only, so this object has to free them itself.
    delete m_pResources;
}

int pdfTiling::ObjectIs(const WCHAR* className) const
{
    return pdfIsClassName(className, "pdfTiling") || pdfPattern::ObjectIs(className);
}

pdfTiling* pdfTiling::CreateFromBrush(eg_gi::eg_brush* brush, const XMatrix& matrix, pdfDocument* document)
{
    if (!brush || !document) return nullptr;
    int type = brush->get_brush_type();
    // The range test is what lets the chain below treat whatever remains as a linear gradient. The
    // casts in the cell makers rely on this type and check nothing themselves.
    if (type < eg_gi::egBrushHatch || type > eg_gi::egBrushLinearGradient) return nullptr;
    auto* pattern = new pdfTiling(document);
    int made = type == eg_gi::egBrushHatch           ? pattern->MakeBrushHatchCell(static_cast<eg_gi::eg_hatch_brush*>(brush))
               : type == eg_gi::egBrushTexture       ? pattern->MakeTextureCell(brush, matrix)
               : type == eg_gi::egBrushPathGradient ? pattern->MakePathCell(brush, matrix)
                                                     : pattern->MakeLinearCell(brush, matrix);
    // A pattern without a cell would paint nothing where the drawing shows colour.
    if (!made)
    {
        delete pattern;
        return nullptr;
    }
    // The table learns of the pattern only once its cell exists; a failed one can therefore be
    // deleted above without leaving a dangling entry.
    document->GetPatternTable().Add(pattern);
    return pattern;
}

pdfTiling* pdfTiling::CreateHatch(const XMatrix& matrix, int style, DWORD foreColor, DWORD backColor, int scale,
                                  pdfDocument* document)
{
    if (!document) return nullptr;
    auto* pattern = new pdfTiling(document);
    if (!pattern->MakeProgramHatchCell(matrix, style, foreColor, backColor, scale))
    {
        delete pattern;
        return nullptr;
    }
    document->GetPatternTable().Add(pattern);
    return pattern;
}

int pdfTiling::MakeHatchCell(pdfHatchMaker& maker, int style, DWORD figure, DWORD ground, int brushTable)
{
    // The reader's pattern machinery is given the blank picture, which the cell never paints.
    eg_gi::egImgSrc blank;
    if (!AddImage(nullptr, blank)) return 0;
    // Paint type 1 means the cell sets its own colours, which is why figure and ground are turned
    // into colour text here and not left to the code that uses the pattern.
    SetInteger(u"/PaintType", 1);
    SetInteger(u"/TilingType", 2);
    eAnsiString figureText;
    eAnsiString groundText;
    pdfHatchMaker::AppendColor(figureText, figure, this);
    pdfHatchMaker::AppendColor(groundText, ground, this);
    // The maker receives the addresses of two locals, so everything that draws with them has to
    // finish before this function returns.
    maker.SetColors(&figureText, &groundText);
    if (brushTable)
        pdfDrawBrushHatch(maker, style);
    else
        pdfDrawProgramHatch(maker, style);
    char box[64];
    snprintf(box, sizeof box, "[0 0 %d %d]", maker.GetWidth(), maker.GetHeight());
    SetLiteral(u"/BBox", box);
    // The steps equal the box, so neighbouring tiles touch with neither gap nor overlap.
    SetInteger(u"/XStep", maker.GetWidth());
    SetInteger(u"/YStep", maker.GetHeight());
    eAnsiString cell;
    maker.WriteTile(cell);
    SetStream(cell.GetBuffer(), cell.GetLength(), 1);
    return 1;
}

int pdfTiling::MakeBrushHatchCell(eg_gi::eg_hatch_brush* brush)
{
    // Units of 0.075 pt with y down: ten units are one pixel at 96 dpi.
    SetLiteral(pdfPatternKeys::Matrix, "[0.075 0 0 -0.075 0 0]");
    // At 0.075 pt a unit, 80 units come to 6 pt, which is eight pixels at 96 dpi.
    pdfHatchMaker maker(80, 10);
    return MakeHatchCell(maker, brush->get_style(), brush->make_color(brush->get_fore_color()),
                         brush->make_color(brush->get_back_color()), 1);
}

int pdfTiling::MakeProgramHatchCell(const XMatrix& matrix, int style, DWORD figure, DWORD ground, int scale)
{
    // 12.5 units per step of the scale. A scale that gives no cell, or one too large for a
    // reader's numbers, would make a pattern no reader can tile.
    const double size = std::round(scale * 100.0 / 8.0);
    // Scale 8 gives 100 units, and scale 1 gives 12.5, rounded to 13. Zero and negative scales
    // fail the lower bound. The test is made on the double, before the cast to int.
    if (!(size >= 1 && size <= kMaxHatchCell)) return 0;
    eAnsiString text;
    text.AppendMatrix(matrix, 1);
    SetLiteral(pdfPatternKeys::Matrix, text.GetBuffer());
    pdfHatchMaker maker((int)size, 6);
    return MakeHatchCell(maker, style, figure, ground, 0);
}

pdfResources* pdfTiling::GetResources()
{
    if (!m_pResources)
    {
        m_pResources = new pdfResources(m_pOwner);
        // Entered as a reference, unlike a page's resources, which sit directly in the page
        // dictionary.
        SetReference(pdfInheritablePageKeys::Resources, m_pResources);
    }
    return m_pResources;
}

pdfImageRes* pdfTiling::AddImage(Gdiplus::Image* image, const eg_gi::egImgSrc& source)
{
    if (!m_pOwner) return nullptr;
    pdfImage* shared = m_pOwner->GetImageTable().GetImage(image, source);
    if (!shared) return nullptr;
    return GetResources()->AddImage(shared);
}

int pdfTiling::MakeTextureCell(eg_gi::eg_brush* brush, const XMatrix& matrix)
{
    if (!m_pOwner) return 0;
    auto* texture = static_cast<eg_gi::eg_texture_brush*>(brush);
    eAnsiString text;
    text.AppendMatrix(matrix, 1);
    SetLiteral(pdfPatternKeys::Matrix, text.GetBuffer());
    Gdiplus::Image* image = texture->get_image();
    // The texture needs a source recorded in the document's cache for this very image. Without one
    // no cell is made, and CreateFromBrush returns null.
    const eg_gi::egImgSrc* source = image ? m_pOwner->GetImageSourceCache().Lookup(image) : nullptr;
    if (!source) return 0;
    return MakePictureCell(image, *source, texture->get_wrapmode());
}

int pdfTiling::MakePictureCell(Gdiplus::Image* image, const eg_gi::egImgSrc& source, int wrapMode)
{
    pdfImageRes* named = AddImage(image, source);
    if (!named) return 0;
    SetInteger(u"/PaintType", 1);
    SetInteger(u"/TilingType", 2);
    // One cell unit is one image pixel; the pattern matrix set by the caller brings the cell to
    // its final size.
    const int pw = named->GetObject()->GetWidth();
    const int ph = named->GetObject()->GetHeight();
    // Flipping wrap modes mirror the picture into a cell twice its size in that direction.
    const int W = (wrapMode == 1 || wrapMode == 3) ? 2 * pw : pw;
    // A 40 by 30 picture gives an 80 by 30 cell in mode 1, 40 by 60 in mode 2 and 80 by 60 in mode
    // 3. Other modes keep 40 by 30 and draw the picture once.
    const int H = (wrapMode == 2 || wrapMode == 3) ? 2 * ph : ph;
    char box[64];
    snprintf(box, sizeof box, "[0 0 %d %d]", W, H);
    SetLiteral(u"/BBox", box);
    SetInteger(u"/XStep", W);
    SetInteger(u"/YStep", H);

    eAnsiString name;
    name.AppendWideString(named->GetName());
    eAnsiString cell;
    cell.AppendString("q\n");
    // PDF paints an image into the unit square, so this matrix stretches it to pw by ph.
    AppendFormat(cell, "%d 0 0 %d 0 0 cm\n", pw, ph);
    cell.AppendAnsiString(name);
    cell.AppendString(" Do\n");
    if (pw < W)
    {
        // Restoring and saving again drops the previous matrix; otherwise the next cm would
        // multiply onto it.
        cell.AppendString("Q\nq\n");
        // The negative scale mirrors and the offset W brings the copy back into the cell: with pw
        // 40 and W 80 it runs from x = 80 down to 40, meeting the first copy at its edge.
        AppendFormat(cell, "%d 0 0 %d %d 0 cm\n", -pw, ph, W);
        cell.AppendAnsiString(name);
        cell.AppendString(" Do\n");
    }
    if (ph < H)
    {
        cell.AppendString("Q\nq\n");
        AppendFormat(cell, "%d 0 0 %d 0 %d cm\n", pw, -ph, H);
        cell.AppendAnsiString(name);
        cell.AppendString(" Do\n");
        // The corner mirrored both ways exists only when the cell is doubled in both directions.
        if (pw < W)
        {
            cell.AppendString("Q\nq\n");
            AppendFormat(cell, "%d 0 0 %d %d %d cm\n", -pw, -ph, W, H);
            cell.AppendAnsiString(name);
            cell.AppendString(" Do\n");
        }
    }
    cell.AppendString("Q\n");
    SetStream(cell.GetBuffer(), cell.GetLength(), 1);
    return 1;
}

void pdfTiling::PlaceCell(const XMatrix& matrix, float x, float y, float sx, float sy)
{
    // The scaling applies first, then the move to the band, then the caller's matrix.
    XMatrix placed(matrix);
    XMatrix step;
    // The band's y is negated for the move. With x 10, y 20, sx 0.5 and sy 100, the cell point (2,
    // 1) scales to (1, 100) and moves to (11, 80) before the caller's matrix applies.
    step.GetMatrix()->Translate(x, -y);
    placed.ComposeFirst(&step);
    XMatrix scale;
    scale.GetMatrix()->Scale(sx, sy);
    placed.ComposeFirst(&scale);
    eAnsiString text;
    text.AppendMatrix(placed, 1);
    SetLiteral(pdfPatternKeys::Matrix, text.GetBuffer());
}

int pdfTiling::MakeGradientCell(eg_gi::eg_brush* brush, int width, int height, int wrapMode)
{
    // Checked first, so that no bitmap is allocated for a size the image side limit rules out.
    if (width <= 0 || height <= 0 || width > pdfImage::MaxSide || height > pdfImage::MaxSide) return 0;
    Gdiplus::Bitmap bitmap(width, height, Gdiplus::PixelFormat32bppARGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok || !brush->fill_bitmap(&bitmap)) return 0;
    // Equal gradients at equal sizes share one image object.
    eg_gi::egImgSrc source;
    const bool linear = brush->get_brush_type() == eg_gi::egBrushLinearGradient;
    source.Write(3, [&](zArchive& ar) {
        ar.WriteInt32(width);
        // The height is part of the key only for path gradients; a linear cell is one pixel high
        // whatever the brush.
        if (!linear) ar.WriteInt32(height);
        brush->Serialize(ar);
    });
    return MakePictureCell(&bitmap, source, wrapMode);
}

int pdfTiling::MakeLinearCell(eg_gi::eg_brush* brush, const XMatrix& matrix)
{
    auto* linear = static_cast<eg_gi::eg_linear_brush*>(brush);
    const Gdiplus::RectF& band = linear->get_rect();
    // Written as a negated comparison so that NaN is refused along with bands of one unit or less.
    if (!(band.Width > 1) || !(band.Height > 1)) return 0;
    Gdiplus::REAL e[6];
    matrix.GetMatrix()->GetElements(e);
    // Five samples per scaled unit of width, kept within 50 to 1024. At scale 1 a width of 30
    // gives 150, a width of 5 gives 25 and is raised to 50, and 300 gives 1500 and is cut to 1024.
    const int n = Held(5.0 * Held((double)band.Width * e[0], 0, 1 << 20), 50, 1024);
    // Dividing by n makes the n samples span the band exactly, while the single row is stretched
    // to its full height.
    PlaceCell(matrix, band.X, band.Y, band.Width / (Gdiplus::REAL)n, band.Height);
    return MakeGradientCell(brush, n, 1, linear->get_wrapmode());
}

int pdfTiling::MakePathCell(eg_gi::eg_brush* brush, const XMatrix& matrix)
{
    auto* path = static_cast<eg_gi::eg_gradient_brush*>(brush);
    const Gdiplus::RectF& bounds = path->get_rect();
    if (!(bounds.Width > 1) || !(bounds.Height > 1)) return 0;
    Gdiplus::REAL e[6];
    matrix.GetMatrix()->GetElements(e);
    // Here the bounds apply before the factor of five, so each side has 250 to 1275 samples. A
    // width of 100 at scale 1 gives 500, and PlaceCell then shrinks each sample to 0.2.
    const int nx = 5 * Held((double)bounds.Width * e[0], 50, 255);
    const int ny = 5 * Held((double)bounds.Height * e[3], 50, 255);
    PlaceCell(matrix, bounds.X, bounds.Y, bounds.Width / (Gdiplus::REAL)nx, bounds.Height / (Gdiplus::REAL)ny);
    return MakeGradientCell(brush, nx, ny, path->get_wrapmode());
}
} // namespace eg_pdf
