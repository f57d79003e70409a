// A canvas, or its selection, as a picture: enhanced metafiles for the clipboard and for files,
// Windows metafile files, bitmaps at a resolution, and the dot map, a grid of gray points over
// the dark pixels of the selection added to the canvas itself. Logical units are 1/400 mm.
#include <gdiplus.h>

#include <memory>

#include "base/zsystem.h"
#include "base/zstring.h"
#include "document/canvas/escanvas.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/escolorset.h"
#include "document/core/eshelper.h"
#include "document/core/espagerender.h"
#include "document/shapes/esshapeline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egmetafile.h"

namespace
{
// Margins in logical units: around an exported selection, taken off a whole frame-type-1 canvas,
// around a dot map.
constexpr int kSelMargin = 200;
// Applied on top of the inset GetOutputRect has already made, and partly undone by the selection
// margin; SaveAsMetafile shows the sum.
constexpr int kFrameInset = 400;
// Also the smallest width and height a dot map accepts, tested before the margin is added.
constexpr int kDotMargin = 800;
// Segment code of a point shape and the dot map's pen.
constexpr WORD kPointSeg = 0x6001;
constexpr DWORD kDotColour = 0xFFCCCCCC;
constexpr int kDotWidth = 150;

// Shapes drawn into pictures: type codes, read as signed 16-bit values, below 0x7000.
bool Exported(const esShapeBase* s)
{
    // The cast makes codes from 0x8000 up negative, so they pass; what stays out is 0x7000 to
    // 0x7FFF.
    return (short)s->type() < 0x7000;
}

// A negative d shrinks the rectangle, which SaveAsMetafile relies on for its inset.
void Grow(RECT& rc, int d)
{
    rc.left -= d;
    rc.top -= d;
    rc.right += d;
    rc.bottom += d;
}

// The name stays in the target's folder, so the final move is a rename on one volume; MoveFileExW
// without the copy flag cannot cross volumes.
zwstr TempName(const WCHAR* path)
{
    zwstr name(path);
    name += u".part";
    return name;
}
} // namespace

// Bounds for the exports here. With an active shape it is the union of the selected exportable
// shapes, without margin; otherwise the frame, already adjusted by 200 units a side. On failure
// the caller's rectangle is left untouched, and rc may be null when just the answer matters.
int esCanvas::GetOutputRect(RECT* rc)
{
    zRect out;
    if (m_pActiveShape)
    {
        bool any = false;
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
        {
            if (!s->m_nObjKey || !Exported(s)) continue;
            const zRect& r = s->GetSolidRect(1);
            if (!any)
                out = r;
            else
                out.UnionRect(out, r);
            any = true;
        }
        // A selection made up entirely of excluded types has nothing to draw, so it fails instead
        // of falling back to the frame.
        if (!any) return 0;
    }
    else
    {
        out = GetFrameRect();
        if (GetFrameType() == 1)
            out.DeflateRect(kSelMargin);
        else
            out.InflateRect(kSelMargin);
    }
    // Both sides must exceed 100 units, a quarter of a millimetre. The test follows the
    // adjustment, so a frame-type-1 canvas must be more than 500 units wide and high.
    if (out.Width() <= 100 || out.Height() <= 100) return 0;
    if (rc) *rc = out;
    return 1;
}

// Common recording step of CreateEnhMetafile and SaveAsMetafile. It draws the children in list
// order, so later ones cover earlier ones, and with whole at zero it skips the background and the
// unselected shapes.
void esCanvas::DrawToMetafile(Gdiplus::Metafile* metafile, RECT* rc, float sx, float sy, esStyleSheet* sheet, int whole)
{
    if (!metafile || !rc) return;
    // This graphics object ends with the function, which finishes the recording before the caller
    // asks the metafile for its handle.
    eg_graphics::egGraphics g(metafile, 1, 1);
    g.BeginDraw();
    if (whole && m_dwBackground) g.Clear(Gdiplus::Color(esColorSet::GetColor(m_dwBackground)));
    const UINT state = g.Save();
    // Moves the rectangle's top-left corner to the picture's origin, since the shapes draw at
    // their canvas coordinates.
    g.TranslateTransform((float)-rc->left, (float)-rc->top);
    {
        esPageRender render(&g, sheet, sx, sy);
        render.SetPageRect(rc);
        const int point = g.PushDrawPoint();
        for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
            if ((whole || s->m_nObjKey) && Exported(s)) s->Draw(&render);
        g.PopupDrawPoint(point);
    }
    g.Restore(state);
    g.EndDraw();
}

HENHMETAFILE esCanvas::CreateEnhMetafile(HDC hdc, RECT* rc, esStyleSheet* sheet, int emfType, int whole)
{
    if (!rc) return nullptr;
    const int saved = SaveDC(hdc);
    float sx = 0, sy = 0;
    epCalcScaleXY(sx, sy, GetDeviceCaps(hdc, LOGPIXELSX), GetDeviceCaps(hdc, LOGPIXELSY), 100);
    const Gdiplus::RectF frame(0, 0, (float)zFtoL((rc->right - rc->left) * (double)sx), (float)zFtoL((rc->bottom - rc->top) * (double)sy));
    const std::u16string desc = esMetafileDescription();
    HENHMETAFILE emf = nullptr;
    {
        // The recorder keeps a picture of the frame's size in pixels: the frame is given in them.
        Gdiplus::Metafile metafile(hdc, frame, Gdiplus::MetafileFrameUnitPixel, (Gdiplus::EmfType)emfType,
                                   desc.c_str());
        if (metafile.GetLastStatus() == Gdiplus::Ok)
        {
            DrawToMetafile(&metafile, rc, sx, sy, sheet, whole);
            // GetHENHMETAFILE detaches the handle from the GDI+ object, so it outlives this scope
            // and the caller must free it with DeleteEnhMetaFile.
            emf = metafile.GetHENHMETAFILE();
        }
    }
    RestoreDC(hdc, saved);
    return emf;
}

HENHMETAFILE esCanvas::CreateEnhMetafile_FormCurSel(HDC hdc, esStyleSheet* sheet, int emfType)
{
    RECT rc;
    if (!GetOutputRect(&rc)) return nullptr;
    const int whole = m_pActiveShape ? 0 : 1;
    // The selection's bounds come back bare and get their margin here; a whole canvas was already
    // adjusted by GetOutputRect.
    if (!whole) Grow(rc, kSelMargin);
    return CreateEnhMetafile(hdc, &rc, sheet, emfType, whole);
}

// Kinds 0, 1 and 2 write enhanced metafiles (dual, EMF+ only, plain), and 3 or above a Windows
// metafile. The picture goes to a temporary name first, so an existing target is replaced only
// once a complete file exists.
int esCanvas::SaveAsMetafile(const WCHAR* path, int kind, HDC hdc, esStyleSheet* sheet)
{
    if (!path || !*path) return 0;
    RECT rc;
    if (!GetOutputRect(&rc)) return 0;
    const int whole = m_pActiveShape ? 0 : 1;
    // For a frame 10000 wide, GetOutputRect leaves 9600, this step 8800 and the next 9200, a net
    // inset of 400 units, or 1 mm, on each side.
    if (whole && GetFrameType() == 1) Grow(rc, -kFrameInset);
    Grow(rc, kSelMargin);
    float sx = 0, sy = 0;
    epCalcScaleXY(sx, sy, GetDeviceCaps(hdc, LOGPIXELSX), GetDeviceCaps(hdc, LOGPIXELSY), 100);
    const Gdiplus::RectF frame(0, 0, (float)zFtoL((rc.right - rc.left) * (double)sx), (float)zFtoL((rc.bottom - rc.top) * (double)sy));
    const zwstr temp = TempName(path);
    int done = 0;
    if (kind < 3)
    {
        const Gdiplus::EmfType type = kind == 0 ? Gdiplus::EmfTypeEmfPlusDual : kind == 1 ? Gdiplus::EmfTypeEmfPlusOnly : Gdiplus::EmfTypeEmfOnly;
        HENHMETAFILE emf = nullptr;
        {
            Gdiplus::Metafile metafile(hdc, frame, Gdiplus::MetafileFrameUnitPixel, type, nullptr);
            if (metafile.GetLastStatus() != Gdiplus::Ok) return 0;
            DrawToMetafile(&metafile, &rc, sx, sy, sheet, whole);
            emf = metafile.GetHENHMETAFILE();
        }
        if (!emf) return 0;
        // Copying with a file name writes the file and returns a second handle. Deleting that
        // handle frees memory and leaves the file on disk; the original needs its own delete.
        if (HENHMETAFILE copy = CopyEnhMetaFileW(emf, temp))
        {
            DeleteEnhMetaFile(copy);
            done = 1;
        }
        DeleteEnhMetaFile(emf);
    }
    else
    {
        const int saved = SaveDC(hdc);
        const std::u16string desc = esMetafileDescription();
        HENHMETAFILE emf = nullptr;
        {
            // Plain EMF records are requested because the conversion to a Windows metafile reads
            // GDI records, not EMF+ ones.
            Gdiplus::Metafile metafile(hdc, frame, Gdiplus::MetafileFrameUnitPixel, Gdiplus::EmfTypeEmfOnly,
                                       desc.c_str());
            if (metafile.GetLastStatus() == Gdiplus::Ok)
            {
                DrawToMetafile(&metafile, &rc, sx, sy, sheet, whole);
                emf = metafile.GetHENHMETAFILE();
            }
        }
        RestoreDC(hdc, saved);
        if (!emf) return 0;
        // The conversion deletes the enhanced metafile whether it succeeds or not.
        if (HMETAFILE wmf = eg_gui::EmfToWmf(emf, hdc, 1))
        {
            if (HMETAFILE copy = CopyMetaFileW(wmf, temp))
            {
                DeleteMetaFile(copy);
                done = 1;
            }
            DeleteMetaFile(wmf);
        }
    }
    if (done && !MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING)) done = 0;
    // Covers a failed write as well as a failed move, so no partial file is left beside the
    // target.
    if (!done) DeleteFileW(temp);
    return done;
}

// The caller owns the returned bitmap and must delete it; null means a bad resolution, nothing to
// export, an empty pixel size or a failed allocation.
Gdiplus::Bitmap* esCanvas::CreateBitmap(esStyleSheet* sheet, int dpi, RECT* margins, int alpha, int smooth)
{
    RECT rc;
    if (dpi <= 0 || !GetOutputRect(&rc)) return nullptr;
    if (margins)
    {
        rc.left -= margins->left;
        rc.top -= margins->top;
        rc.right += margins->right;
        rc.bottom += margins->bottom;
    }
    // Pixels per logical unit, as one unit is 0.25/2540 inch. At 254 dpi s is 0.025, so 4000
    // units, or 10 mm, become 100 pixels.
    const float s = dpi * 0.25f / 2540.0f;
    const int w = (int)zFtoL((rc.right - rc.left) * (double)s), h = (int)zFtoL((rc.bottom - rc.top) * (double)s);
    if (w <= 0 || h <= 0) return nullptr;
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, alpha ? Gdiplus::PixelFormat32bppARGB : Gdiplus::PixelFormat32bppRGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
    bitmap->SetResolution((Gdiplus::REAL)dpi, (Gdiplus::REAL)dpi);
    DWORD back = m_dwBackground;
    // A value with an empty top byte cannot serve as an opaque ARGB colour, so the 0xFF02 entry is
    // looked up instead. With alpha wanted, its alpha is cleared and the unpainted area stays
    // transparent.
    if (back < 0x1000000)
    {
        back = esColorSet::GetColor(0xFF02);
        if (alpha) back &= 0x00FFFFFF;
    }
    const int whole = m_pActiveShape ? 0 : 1;
    {
        // The scope ends the drawing objects before the bitmap is handed out.
        eg_graphics::egGraphics g(bitmap.get(), 1, 1);
        g.BeginDraw();
        g.Clear(Gdiplus::Color(back));
        g.TranslateTransform((float)-rc.left, (float)-rc.top);
        esPageRender render(&g, sheet, s, s);
        // Interpolation affects scaled images, not the edges of lines and fills.
        if (!smooth) g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        render.SetPageRect(&rc);
        const int point = g.PushDrawPoint();
        for (esShapeBase* shape = GetFirstChild(); shape; shape = shape->GetNext())
            if ((whole || shape->m_nObjKey) && Exported(shape)) shape->Draw(&render);
        g.PopupDrawPoint(point);
        g.EndDraw();
    }
    return bitmap.release();
}

// Renders the selected shapes at one pixel per 100 units, samples that picture on a grid and adds
// a point shape for each dark sample. The bitmap is a scratch surface and is discarded.
void esCanvas::CreateDotmap(esStyleSheet* sheet)
{
    RECT rc;
    if (!GetOutputRect(&rc)) return;
    if (rc.right - rc.left < kDotMargin || rc.bottom - rc.top < kDotMargin) return;
    Grow(rc, kDotMargin);
    const int w = (rc.right - rc.left) / 100, h = (rc.bottom - rc.top) / 100;
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppRGB);
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return;
    {
        eg_graphics::egGraphics g(&bitmap, 1, 1);
        g.BeginDraw();
        g.Clear(Gdiplus::Color(0xFFFFFFFF));
        g.TranslateTransform((float)-rc.left, (float)-rc.top);
        esPageRender render(&g, sheet, 0.01f, 0.01f);
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighSpeed);
        render.SetPageRect(&rc);
        const int point = g.PushDrawPoint();
        for (esShapeBase* shape = GetFirstChild(); shape; shape = shape->GetNext())
            if (shape->m_nObjKey && Exported(shape)) shape->Draw(&render);
        g.PopupDrawPoint(point);
        g.EndDraw();
    }
    Gdiplus::BitmapData data;
    Gdiplus::Rect all(0, 0, w, h);
    // Locking as 32-bit ARGB fixes the layout at four bytes a pixel, stored blue, green, red,
    // alpha, whatever the bitmap's own format.
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, Gdiplus::PixelFormat32bppARGB, &data) != Gdiplus::Ok) return;
    std::vector<POINT> dots;
    // Sampling every fourth pixel puts the dots 400 units, or 1 mm, apart in both directions.
    for (int row = 2; row < h; row += 4)
    {
        const BYTE* line = static_cast<const BYTE*>(data.Scan0) + (ptrdiff_t)row * data.Stride;
        for (int col = 0; col < w; col += 4)
        {
            const BYTE* px = line + col * 4;
            const int b = px[0], gr = px[1], r = px[2], a = px[3];
            // Weighted brightness from 0 to 255; the weights add up to 100. At full alpha a gray
            // of 199 makes a dot and 200 does not, while pure red comes to 76 and does. Sample (8,
            // 6) lands 800 units right of and 600 below the rectangle's corner.
            if ((30 * r + 59 * gr + 11 * b) * a / 25500 < 200) dots.push_back(POINT{col * 100 + rc.left, row * 100 + rc.top});
        }
    }
    bitmap.UnlockBits(&data);
    int added = 0;
    for (const POINT& p : dots)
    {
        auto dot = std::make_unique<esShapeLine>(p, kPointSeg, 0);
        // A point figure that cannot be made (its segment kind unknown) adds nothing.
        if (!dot->GetSeg()) break;
        esPenInfo* pen = dot->GetPenInfo();
        pen->m_crColor = kDotColour;
        pen->m_nWidth = kDotWidth;
        pen->m_dwStyle = 0;
        // The new dots stay unselected, leaving the current selection as it was.
        dot->m_nObjKey = 0;
        esShapeLine* shape = dot.release();
        AddItem(shape, 1);
        // Undo is recorded once the shape is in the canvas, the same order OnItemErased uses for
        // its result.
        shape->SetUnAddInfo();
        added++;
    }
    // A picture without dark samples leaves the canvas unmarked.
    if (added) SetModifiedFlags(0);
}
