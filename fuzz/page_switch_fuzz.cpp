// Feeds arbitrary bytes as a page's slide settings and its layout through a page transition: the
// two setting words, the rectangles both presenters lend it (any size, empty, inside out or
// beyond the device) and a run of player frame numbers (repeated, late or going back), drawn
// frame by frame on a stage canvas over a 64 x 48 device. Nothing may fault, whatever the kind,
// the delay or the area.
#include <d2d1.h>
#include <gdi_dib.h>
#include <windows.h>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2dtargets.h"
#include "document/player/elfpageswitch.h"
#include "document/player/esstage.h"
#include "document/player/esstagecanvas.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{
struct Stage
{
    Stage()
    {
        dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, GdiCreateDib32(64, 48, nullptr, dc));
        ready = device.InitD2D(D2D1_FACTORY_TYPE_SINGLE_THREADED, DWRITE_FACTORY_TYPE_SHARED) && boss.Create(&device);
        RECT all{0, 0, 64, 48};
        ready = ready && boss.BindDC(dc, &all) && canvas.SetPaintDevice(&boss);
    }
    HDC dc;
    D2DDevice device;
    D2DDCRenderTarget boss;
    esStage stage;
    esStageCanvas canvas{&stage};
    bool ready = false;
};

struct Reader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    int Byte() { return at < size ? data[at++] : 0; }
    WORD Word() { return (WORD)(Byte() | Byte() << 8); }
    // Coordinates around the device, some beyond it as far as a large screen reaches.
    LONG Coord()
    {
        const int b = Byte();
        return b < 240 ? b - 80 : (LONG)(b - 240) * 250;
    }
    zRect Rect()
    {
        const LONG l = Coord(), t = Coord(), r = Coord(), b = Coord();
        return zRect(l, t, r, b);
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Stage stage;
    if (!stage.ready) return 0;
    Reader in{data, size};
    const WORD effect = in.Word(), next = in.Word();
    elfPageSwitch::Side lamp, sub;
    const int flags = in.Byte();
    lamp.hasPage = flags & 1;
    sub.hasPage = (flags >> 1) & 1;
    lamp.view = in.Rect();
    lamp.pageOnView = in.Rect();
    sub.view = in.Rect();
    sub.pageOnView = in.Rect();
    elfPageSwitch transition(lamp, sub, effect, next);
    if (flags & 4) transition.Prepare(&stage.canvas);
    // At most 600 frames: every duration and delay ends well inside.
    int frame = 0;
    for (int i = 0; i < 600; i++)
    {
        const int step = in.Byte();
        frame += step < 200 ? 1 : step - 210;
        const int r = transition.NextFrame(frame);
        if (r) transition.Render(&stage.canvas);
        if (r == 2) break;
    }
    return 0;
}
