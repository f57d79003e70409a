// The renderer interface shared by every back end, and its helpers.
#include "graphics/render/egrender.h"

#include "graphics/render/egbrush.h"

namespace eg_gi
{
int IEsRenderer::FillPath(IEsBrush*, int, DWORD, DWORD, int, IEsGeometry*)
{
    return 1;
}

void IEsRenderer::BeginDraw() {}

void IEsRenderer::EndDraw() {}

egImageCache* IEsRenderer::GetImageCache()
{
    return nullptr;
}

// Only the kind of device is compared, so a resource made by one renderer is accepted by another
// of the same kind. A null renderer matches nothing.
BOOL IEsResource::IsCompatible(IEsRenderer* renderer)
{
    return renderer && renderer->GetDeviceType() == GetDeviceType();
}

// Without a source nothing is built. Otherwise the choice is read afresh from the source on each
// call.
void IEsBrush::CreateByKind(IEsRenderer* renderer)
{
    if (!m_pSource) return;
    switch (m_pSource->get_brush_type())
    {
    case egBrushSolid:
        CreateSolid(renderer);
        break;
    case egBrushHatch:
        CreateHatch(renderer);
        break;
    case egBrushTexture:
        CreateTexture(renderer);
        break;
    // CreateGradient serves path gradients only; linear ones have their own builder.
    case egBrushPathGradient:
        CreateGradient(renderer);
        break;
    case egBrushLinearGradient:
        CreateLinearGradient(renderer);
        break;
    default:
        break;
    }
}
} // namespace eg_gi
