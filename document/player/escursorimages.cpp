// The stage's cursor pictures, rendered once from their image document.
#include "document/player/escursorimages.h"

#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/estoolimageatlas.h"

esCursorImages::~esCursorImages()
{
    m_bitmap.Destroy();
}

int esCursorImages::Load(D2DRenderTarget* target)
{
    m_nState = -1;
    const esImageDocRenderer renderer = esGetImageDocRenderer();
    if (!target || !renderer) return 0;
    esImageDocRequest request;
    esImageDocPicture picture;
    const zwstr path = esImageDocPath(u"cursors.qrd");
    if (!renderer(path.Str(), request, picture) || picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != (size_t)picture.width * (size_t)picture.height)
        return 0;
    m_bitmap.Create(target, (unsigned)picture.width, (unsigned)picture.height, picture.pixels.data(),
                    (unsigned)picture.width * 4);
    if (!m_bitmap.IsValid(target)) return 0;
    m_nState = 1;
    return 1;
}

void esCursorImages::Draw(D2DRenderTarget* target, int id, int row, int x, int y)
{
    if (!target) return;
    if (m_nState == 0) Load(target);
    if (m_nState != 1 || id < 1 || id > 6 || row < 0) return;
    const D2DRectF dst((FLOAT)(x - m_hot.x), (FLOAT)(y - m_hot.y), (FLOAT)(x - m_hot.x + m_cx),
                       (FLOAT)(y - m_hot.y + m_cy));
    const D2DRectF src((FLOAT)((id - 1) * m_cx), (FLOAT)(row * m_cy), (FLOAT)(id * m_cx), (FLOAT)((row + 1) * m_cy));
    target->DrawBitmap(m_bitmap.GetBitmap(), dst, src, 1.0f);
}
