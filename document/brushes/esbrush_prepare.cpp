// Drawing the image brushes: the prepared (adjusted) copy of the picture, kept between drawings
// while the attributes, transparency and colour situation stay, and the fills that use it.
#include "document/brushes/esbrush.h"

#include "base/zarchive.h"
#include "document/brushes/esbufmap.h"
#include "document/brushes/esimageplace.h"
#include "document/core/esdtimg.h"
#include "document/core/esimgsrcscope.h"
#include "document/core/esrender.h"
#include "graphics/render/egimageaide.h"
#include "graphics/render/eggraphics.h"

#include <algorithm>

namespace
{
// The brush's own transform, then the figure's when there is one.
Gdiplus::Matrix PictureDrawingTransform(const Gdiplus::Matrix& own, const Gdiplus::Matrix* matrix)
{
    Gdiplus::Matrix drawing(own);
    if (matrix) drawing.Multiply(matrix, Gdiplus::MatrixOrderAppend);
    return drawing;
}

// The path's bounds; false when it covers nothing.
bool PictureFillBounds(eg_graphics::egPath& path, RECT& out)
{
    Gdiplus::Rect bounds;
    if (!path.GetBounds(&bounds, nullptr, nullptr) || bounds.Width <= 0 || bounds.Height <= 0) return false;
    out = RECT{bounds.X, bounds.Y, bounds.X + bounds.Width, bounds.Y + bounds.Height};
    return true;
}
} // namespace

void esImgBrush::UpdateImage()
{
    if (m_pPrepared) m_pPrepared->Release();
    m_pPrepared = nullptr;
}

int esImgBrush::IsPlainPicture() const
{
    const DWORD f = m_attrib.flags;
    return m_byAlpha == 255 && ((f >> 16) & 0xFF) == 128 && ((f >> 8) & 0xFF) == 128 && !m_attrib.color &&
                   !(f >> 24) && !(f & 0x1F)
               ? 1
               : 0;
}

void esImgBrush::GetBrushImage(esRender* render, const std::function<void(Gdiplus::Image*)>& use)
{
    Gdiplus::Image* plain = m_pImage ? m_pImage->GetImage() : nullptr;
    if (!plain || !render) return;
    const bool tool = render->IsToolMode() != 0;
    // A PDF file embeds the stored picture (and, for a prepared copy, how it was adjusted).
    eg_gi::egImageCache* manager = render->IsPdfDevice() ? render->GetImgManager() : nullptr;
    auto adjusted = [&](Gdiplus::Image* bitmap) {
        eg_gi::egImgSrc source(m_pImage);
        if (manager)
            source.Write(1, [&](zArchive& ar) {
                ar.WriteByte(m_byAlpha);
                ar.WriteDWord(m_attrib.flags);
                ar.WriteDWord(m_attrib.color);
            });
        esImageSourceScope registered(manager, bitmap, source);
        use(bitmap);
    };
    if (IsBitmap() && !IsPlainPicture())
    {
        if (!m_pPrepared || !m_pPrepared->CheckColoration(render, &m_attrib, m_byAlpha))
        {
            Gdiplus::Bitmap* copy = eg_gi::ImageAide::MakeBitmap(plain);
            esBufMap* map = copy ? new esBufMap(copy) : nullptr;
            if (map)
            {
                map->AddRef();
                map->Build(render, &m_attrib, m_byAlpha);
                if (tool)
                {
                    // Tool pictures are made once: nothing to keep.
                    adjusted(map->GetBitmap());
                    map->Release();
                    return;
                }
            }
            UpdateImage();
            m_pPrepared = map;
        }
    }
    else if (!tool)
        UpdateImage();
    if (!m_pPrepared || !IsBitmap() || IsPlainPicture())
    {
        esImageSourceScope registered(manager, plain, eg_gi::egImgSrc(m_pImage));
        use(plain);
        return;
    }
    // Held while drawn: the callback may end up dropping the brush's copy.
    esBufMap* map = m_pPrepared;
    map->AddRef();
    adjusted(map->GetBitmap());
    map->Release();
}

void esTextureBrush::FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(3) : nullptr;
    if (!g) return;
    // The brush's own transform, then the figure's.
    const Gdiplus::Matrix drawing = PictureDrawingTransform(m_matrix, matrix);
    GetBrushImage(render, [&](Gdiplus::Image* picture) {
        if (!picture) return;
        eg_graphics::egTextureBrush brush(picture);
        brush.SetTransparent(render->GetTotalTransparent(), FALSE);
        brush.SetWrapMode((Gdiplus::WrapMode)std::min<DWORD>((m_attrib.flags >> 5) & 7, 4));
        // Each picture pixel covers the render's image scale (logical units a pixel) times the
        // brush's scale; the grid starts at the offset point.
        const float k = render->GetPatternScale() * m_fScale;
        Gdiplus::Matrix placement(k, 0, 0, k, m_fOffsetX, m_fOffsetY);
        placement.Multiply(&drawing, Gdiplus::MatrixOrderAppend);
        brush.SetTransform(&placement);
        g->FillPath(&brush, &path);
    });
}

void esPicBrush::FillPath(esRender* render, const Gdiplus::Matrix* matrix, eg_graphics::egPath& path, int percent)
{
    const Gdiplus::Matrix drawing = PictureDrawingTransform(m_matrix, matrix);
    fill_path(render, &drawing, path, percent, 0);
}

void esPicBrush::DrawPath(esRender* render, Gdiplus::Matrix* matrix, int halfWidth, eg_graphics::egPath& path,
                          int percent)
{
    const Gdiplus::Matrix drawing = PictureDrawingTransform(m_matrix, matrix);
    fill_path(render, &drawing, path, percent, halfWidth);
}

void esPicBrush::fill_path(esRender* render, const Gdiplus::Matrix* transform, eg_graphics::egPath& path, int,
                           int inflate)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(3) : nullptr;
    RECT bounds;
    if (!g || !PictureFillBounds(path, bounds)) return;
    // Without a fill rectangle the picture covers the outline as drawn.
    const bool laidOut = m_rcDest.right > m_rcDest.left && m_rcDest.bottom > m_rcDest.top;
    RECT dest = laidOut ? m_rcDest : bounds;
    if (inflate) dest = RECT{dest.left - inflate, dest.top - inflate, dest.right + inflate, dest.bottom + inflate};
    GetBrushImage(render, [&](Gdiplus::Image* picture) {
        if (!picture) return;
        const UINT state = g->Save();
        g->SetClip(&path);
        if (laidOut && transform) g->MultiplyTransform(transform, Gdiplus::MatrixOrderPrepend);
        g->SetInterpolationMode((Gdiplus::InterpolationMode)7);
        eg_graphics::egImage image(picture);
        const Gdiplus::Rect to(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top);
        // The prepared copy carries the brush's transparency; the painter's is applied here.
        if (picture->GetType() == Gdiplus::ImageTypeBitmap)
            g->DrawImage(&image, to, 0, 0, (int)picture->GetWidth(), (int)picture->GetHeight(),
                         render->GetTotalTransparent());
        else
            g->DrawImage(&image, to);
        g->Restore(state);
    });
}

void esPicBrush::FillRect(esRender* render, RECT* rect)
{
    eg_graphics::egGraphics* g = render ? render->GetGraphics(3) : nullptr;
    if (!g || !rect) return;
    const DWORD mode = (m_attrib.flags >> 5) & 7;
    GetBrushImage(render, [&](Gdiplus::Image* picture) {
        if (!picture) return;
        Gdiplus::RectF dest((float)rect->left, (float)rect->top, (float)(rect->right - rect->left),
                            (float)(rect->bottom - rect->top));
        Gdiplus::RectF src(0, 0, (float)picture->GetWidth(), (float)picture->GetHeight());
        if (mode && !esPicturePlace(m_pImage, dest, src, (int)mode, 0)) return;
        const UINT state = g->Save();
        g->MultiplyTransform(&m_matrix, Gdiplus::MatrixOrderPrepend);
        eg_graphics::egImage image(picture);
        g->DrawImage(&image, dest, src.X, src.Y, src.Width, src.Height, render->GetTotalTransparent());
        g->Restore(state);
    });
}
