// Random bytes played as the drawing record of the scene's geometry contents: into a GDI+ path,
// a Direct2D path geometry, the trace walker, decoded figures and a simple shape. A damaged
// record must end its playback at the damage, never read past its end or crash; a copy of the
// record must hold the same bytes.
#include <cstddef>
#include <cstdint>

#include "document/player/direct2d/d2ddevice.h"
#include "document/scene/elfscene.h"
#include "graphics/render/egresource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static D2DDevice device;
    static const int ready = device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED);
    if (size > 1 << 16) return 0;
    elfPathGeometry path(3);
    path.GetBuffer().AddBytes(data, (int)size);
    const elfBuffer copy(path.GetBuffer());
    if (!copy.IsEqual(path.GetBuffer())) __builtin_trap();
    eg_graphics::egPath gdip;
    path.CreatePath(&gdip);
    if (ready) path.CreateGeomrtry(&device);
    for (int reverse = 0; reverse < 2; reverse++)
    {
        eg_graphics::egPath part;
        path.LoadTrace([&](elfSeg* seg) { return seg->Trace(part, 0.5f, reverse); });
    }
    path.GetFigures();
    path.OnLoad(nullptr);
    if (path.GetBuffer().GetLastCode() != 0) __builtin_trap();

    elfSimpleGeometry shape(3);
    shape.GetBuffer().AddBytes(data, (int)size);
    shape.GetRects();
    if (ready) shape.CreateGeomrtry(&device);
    return 0;
}
