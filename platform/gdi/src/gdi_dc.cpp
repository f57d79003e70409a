// Device contexts: creation, saved states, attributes and device capabilities.
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace gdi
{
namespace
{

// Makes device contexts, hands them out as handles and keeps their drawing state. Nearly every
// call turns its handle back into a shared Dc with LookupDc, and a handle that finds none gives
// that call's failure value. The attributes sit together in one DcState, which SaveDC copies onto
// a stack and RestoreDC copies back, while a selected bitmap also points back to its device
// context through selectedIn, a link that must be kept in step. The resolution and the window and
// screen hooks are shared by all device contexts and held in atomics.
std::atomic<int> g_dpi{96};
std::atomic<GDI_WINDOW_DC_PROC> g_getWindowDC{nullptr};
std::atomic<GDI_RELEASE_WINDOW_DC_PROC> g_releaseWindowDC{nullptr};

// The casts are static and check nothing, so each stock index must name an object of the type it
// is cast to.
void InitState(DcState& st)
{
    st.pen = std::static_pointer_cast<Pen>(StockObject(BLACK_PEN));
    st.brush = std::static_pointer_cast<Brush>(StockObject(WHITE_BRUSH));
    st.font = std::static_pointer_cast<Font>(StockObject(SYSTEM_FONT));
    st.palette = std::static_pointer_cast<Palette>(StockObject(DEFAULT_PALETTE));
}

HDC NewDc(DcKind kind)
{
    auto dc = std::make_shared<Dc>(kind);
    InitState(dc->st);
    // A memory device context starts on the stock bitmap, so it has a size and a store before the
    // caller selects anything.
    if (kind == DcKind::Memory)
    {
        dc->st.bitmap = StockBitmap();
    }
    return reinterpret_cast<HDC>(Register(dc));
}

// Folds ASCII letters only, and needs a non-null string on both sides. The loop stops at the
// shorter end, so the last test is what tells "DISP" from "DISPLAY".
bool EqualsNoCase(LPCWSTR a, const char* b)
{
    for (; *a && *b; ++a, ++b)
    {
        char16_t ca = *a, cb = static_cast<char16_t>(*b);
        if (ca >= u'a' && ca <= u'z')
        {
            ca = static_cast<char16_t>(ca - 32);
        }
        if (cb >= u'a' && cb <= u'z')
        {
            cb = static_cast<char16_t>(cb - 32);
        }
        if (ca != cb)
        {
            return false;
        }
    }
    return *a == 0 && *b == 0;
}

} // namespace

Dc::~Dc()
{
    // Gives back the reference that GdiCreateSurfaceDC took; the other kinds made here leave this
    // pointer unset.
    if (external)
    {
        cairo_surface_destroy(external);
    }
}

cairo_surface_t* ScreenSurface()
{
    // Made on the first call and kept for the life of the process. Callers borrow the one surface
    // and must not destroy it.
    static cairo_surface_t* screen = GdiCreateWhiteSurface(kScreenWidth, kScreenHeight);
    return screen;
}

namespace
{
std::atomic<GDI_SCREEN_READ_PROC> g_screenReader{nullptr};
} // namespace

cairo_surface_t* ReadScreenSurface()
{
    cairo_surface_t* screen = ScreenSurface();
    // The hook is loaded once into a local, so the pointer tested is the pointer called even if
    // another thread swaps it in between. Without a hook the surface is returned as it stands.
    if (GDI_SCREEN_READ_PROC read = g_screenReader.load()) read(screen);
    return screen;
}

// The size comes from whatever backs the device context: the fixed screen, the selected bitmap or
// the caller's surface. A memory device context without a bitmap is 0 by 0.
void SurfaceBounds(const Dc& dc, int& width, int& height)
{
    switch (dc.kind)
    {
    case DcKind::Screen:
        width = kScreenWidth;
        height = kScreenHeight;
        return;
    case DcKind::Memory:
        width = dc.st.bitmap ? dc.st.bitmap->width : 0;
        height = dc.st.bitmap ? dc.st.bitmap->height : 0;
        return;
    case DcKind::Surface:
        width = cairo_image_surface_get_width(dc.external);
        height = cairo_image_surface_get_height(dc.external);
        return;
    }
    width = height = 0;
}

bool DcIsMono(const Dc& dc)
{
    return dc.kind == DcKind::Memory && dc.st.bitmap && dc.st.bitmap->mono;
}

} // namespace gdi

using namespace gdi;

// The caller owns the surface returned. A new cairo image is fully transparent, so the paint makes
// each pixel opaque white, and the flush completes it for code that reads the pixels directly. On
// failure cairo returns an error surface rather than null.
cairo_surface_t* GdiCreateWhiteSurface(int width, int height)
{
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

void GdiSetScreenReader(GDI_SCREEN_READ_PROC read)
{
    g_screenReader.store(read);
}

BOOL GdiSetScreenDpi(int dpi)
{
    // Both ends are allowed. A refused value leaves the earlier resolution in force.
    if (dpi < 48 || dpi > 480)
    {
        return FALSE;
    }
    g_dpi.store(dpi);
    return TRUE;
}

int GdiGetScreenDpi()
{
    return g_dpi.load();
}

void GdiSetWindowDCProvider(GDI_WINDOW_DC_PROC get, GDI_RELEASE_WINDOW_DC_PROC release)
{
    g_getWindowDC.store(get);
    g_releaseWindowDC.store(release);
}

HDC GdiCreateSurfaceDC(cairo_surface_t* surface)
{
    // The order matters: the format is asked only once the surface is known to be a healthy image.
    // Any format but ARGB32 is refused.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
    {
        return nullptr;
    }
    auto dc = std::make_shared<Dc>(DcKind::Surface);
    InitState(dc->st);
    // Takes a reference of its own, so the caller may destroy its surface while the device context
    // lives on.
    dc->external = cairo_surface_reference(surface);
    return reinterpret_cast<HDC>(Register(dc));
}

HDC WINAPI GetDC(HWND hwnd)
{
    if (hwnd)
    {
        GDI_WINDOW_DC_PROC get = g_getWindowDC.load();
        HDC hdc = get ? get(hwnd) : nullptr;
        if (auto dc = LookupDc(hdc))
        {
            // Marks the device context as belonging to the window; ReleaseDC relies on this to
            // send it back to the provider.
            dc->hwnd = hwnd;
        }
        return hdc;
    }
    return NewDc(DcKind::Screen);
}

// A window's device context must come back with the same window and goes to the provider's release
// hook, not to Unregister here. One without a window must be a screen one and be released with a
// null window; memory and surface ones answer 0 and are ended with DeleteDC.
int WINAPI ReleaseDC(HWND hwnd, HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return 0;
    }
    if (dc->hwnd)
    {
        if (dc->hwnd != hwnd)
        {
            return 0;
        }
        GDI_RELEASE_WINDOW_DC_PROC release = g_releaseWindowDC.load();
        return release ? release(hwnd, hdc) : 0;
    }
    if (dc->kind != DcKind::Screen || hwnd)
    {
        return 0;
    }
    return Unregister(hdc) ? 1 : 0;
}

HDC WINAPI CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const void* mode)
{
    // Only the display exists; a named display device means the same one screen.
    if ((driver && EqualsNoCase(driver, "DISPLAY")) ||
        (!driver && device && EqualsNoCase(device, "\\\\.\\DISPLAY1")))
    {
        return NewDc(DcKind::Screen);
    }
    // A printer needs a device name, with the driver either left out or named WINSPOOL. The
    // display test comes first, so a null driver with the display's device name never gets here.
    if (device && (!driver || EqualsNoCase(driver, "WINSPOOL")))
    {
        return CreatePrinterDC(device, static_cast<const DEVMODEW*>(mode));
    }
    return nullptr;
}

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    // A null handle is accepted. Any other is only checked for being live; the new device context
    // takes nothing from it.
    if (hdc && !LookupDc(hdc))
    {
        return nullptr;
    }
    return NewDc(DcKind::Memory);
}

BOOL WINAPI DeleteDC(HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return FALSE;
    }
    // Frees the bitmap from its owner, so that no link to a dead handle is left to make it look
    // selected.
    if (dc->st.bitmap && dc->st.bitmap->selectedIn == hdc)
    {
        dc->st.bitmap->selectedIn = nullptr;
    }
    return Unregister(hdc) ? TRUE : FALSE;
}

int WINAPI SaveDC(HDC hdc)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return 0;
    }
    // The copy holds shared pointers, so objects selected at this moment stay alive while the
    // level is on the stack. The level returned counts from 1.
    dc->saved.push_back(dc->st);
    MetaSaveDC(hdc);
    return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int savedDC)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return FALSE;
    }
    const int level = static_cast<int>(dc->saved.size());
    // A positive number is a level, a negative one counts back from the top. With three levels
    // saved, -1 means 3, -3 means 1, and 2 means 2; 0, 4 and -4 fail.
    const int target = savedDC > 0 ? savedDC : level + savedDC + 1;
    if (savedDC == 0 || target < 1 || target > level)
    {
        return FALSE;
    }
    // The metafile gets the relative form: going to level 2 of 3 is recorded as -2.
    MetaRestoreDC(hdc, target - level - 1);
    DcState restored = dc->saved[static_cast<size_t>(target - 1)];
    // Drops the restored level and those above it, so each level can be restored once. The copy
    // had to be taken first, as this destroys the original.
    dc->saved.resize(static_cast<size_t>(target - 1));
    // The bitmap comes back only if no other device context took it meanwhile.
    auto current = dc->st.bitmap;
    if (restored.bitmap != current)
    {
        const auto& bm = restored.bitmap;
        // Stock bitmaps are left out of the ownership test, as they may be in several device
        // contexts at once. If another one holds the saved bitmap, the current bitmap stays while
        // the rest of the state is restored.
        if (bm && !bm->stock && bm->selectedIn && bm->selectedIn != hdc)
        {
            restored.bitmap = current;
        }
        else
        {
            // On a real change of bitmap both links move together: the outgoing one is freed and
            // the incoming one claimed.
            if (current && current->selectedIn == hdc)
            {
                current->selectedIn = nullptr;
            }
            if (bm && !bm->stock)
            {
                bm->selectedIn = hdc;
            }
        }
    }
    dc->st = std::move(restored);
    return TRUE;
}

namespace
{
// The capabilities that describe the page and its resolution rather than the pixels' store.
bool IsPageMeasure(int index)
{
    switch (index)
    {
    case HORZSIZE:
    case VERTSIZE:
    case HORZRES:
    case VERTRES:
    case LOGPIXELSX:
    case LOGPIXELSY:
    case ASPECTX:
    case ASPECTY:
    case ASPECTXY:
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        return true;
    default:
        return false;
    }
}
} // namespace

BOOL GdiSetDeviceCapsSource(HDC hdc, HDC source)
{
    auto dc = LookupDc(hdc);
    // A null source removes the link. Another must be live and not the device context itself.
    if (!dc || (source && (source == hdc || !LookupDc(source))))
    {
        return FALSE;
    }
    // Kept as a handle and looked up again at each query, so a source deleted later makes
    // GetDeviceCaps fall back to the own values.
    dc->capsSource = source;
    return TRUE;
}

namespace
{
// The device context's own capability, whatever source it names.
int OwnDeviceCaps(const Dc& dc, int index);
} // namespace

int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    auto dc = LookupDc(hdc);
    if (!dc)
    {
        return 0;
    }
    if (dc->capsSource && IsPageMeasure(index))
    {
        // One step only: the source's own answer, never its source's.
        if (auto source = LookupDc(dc->capsSource))
        {
            return OwnDeviceCaps(*source, index);
        }
    }
    return OwnDeviceCaps(*dc, index);
}

namespace
{
int OwnDeviceCaps(const Dc& dc, int index)
{
    int printer = 0;
    // Printers get the first say; the values below are the screen's and serve whatever that call
    // does not answer.
    if (PrinterDeviceCaps(dc, index, printer))
    {
        return printer;
    }
    const int dpi = g_dpi.load();
    switch (index)
    {
    case DRIVERVERSION:
        return 0x4000;
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // Pixels to millimetres at 25.4 per inch, in whole numbers; dpi * 5 is half the divisor
        // and rounds to nearest. A width of 1920 at 96 dpi would give 488160 / 960 = 508.
        return static_cast<int>((kScreenWidth * 254LL + dpi * 5) / (dpi * 10));
    case VERTSIZE:
        return static_cast<int>((kScreenHeight * 254LL + dpi * 5) / (dpi * 10));
    case HORZRES:
    case DESKTOPHORZRES:
        return kScreenWidth;
    case VERTRES:
    case DESKTOPVERTRES:
        return kScreenHeight;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
    case NUMCOLORS:
        // The usual answer for a device with more colours than a palette holds.
        return -1;
    case NUMMARKERS:
    case NUMFONTS:
    case PDEVICESIZE:
    case SIZEPALETTE:
    case NUMRESERVED:
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
    case SCALINGFACTORX:
    case SCALINGFACTORY:
    case BLTALIGNMENT:
    case COLORMGMTCAPS:
        return 0;
    case CURVECAPS:
        return 0x00FF;
    case LINECAPS:
        return 0x00FE;
    case POLYGONALCAPS:
        return 0x00FF;
    case TEXTCAPS:
        return 0x7E0F;
    case CLIPCAPS:
        return 1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT |
               RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY:
        return 36;
    case ASPECTXY:
        // The diagonal of the 36 by 36 aspect above: about 50.9, rounded up.
        return 51;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case COLORRES:
        return 24;
    case VREFRESH:
        return 60;
    case SHADEBLENDCAPS:
        return SB_CONST_ALPHA | SB_PIXEL_ALPHA;
    // An unknown index gives 0, the same as a dead handle.
    default:
        return 0;
    }
}
} // namespace

BOOL WINAPI GdiFlush()
{
    return TRUE;
}

// ---------------------------------------------------------------- attributes

namespace
{

template <class T, class F> T WithDc(HDC hdc, T fail, F f)
{
    // The local shared pointer keeps the device context alive while f works on its state.
    auto dc = LookupDc(hdc);
    return dc ? f(dc->st) : fail;
}

// Sets an attribute; a metafile device context also records it.
template <class T, class F> T SetAttribute(HDC hdc, T fail, DWORD emrType, DWORD value, F f)
{
    // The change is made first and recorded only if it took. This compares the old value with
    // fail, so fail has to be a value the attribute does not normally hold.
    const T result = WithDc(hdc, fail, f);
    if (result != fail)
    {
        MetaAttribute(hdc, emrType, value);
    }
    return result;
}

} // namespace

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color)
{
    // The top byte is dropped from both the stored and the recorded colour: 0x02112233 becomes
    // 0x112233. A 24-bit old value also cannot be mistaken for CLR_INVALID.
    return SetAttribute(hdc, CLR_INVALID, EMR_SETBKCOLOR, color & 0xFFFFFFu,
                        [&](DcState& st) { return std::exchange(st.bkColor, color & 0xFFFFFFu); });
}

COLORREF WINAPI GetBkColor(HDC hdc)
{
    return WithDc(hdc, CLR_INVALID, [](DcState& st) { return st.bkColor; });
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color)
{
    return SetAttribute(hdc, CLR_INVALID, EMR_SETTEXTCOLOR, color & 0xFFFFFFu,
                        [&](DcState& st) { return std::exchange(st.textColor, color & 0xFFFFFFu); });
}

COLORREF WINAPI GetTextColor(HDC hdc)
{
    return WithDc(hdc, CLR_INVALID, [](DcState& st) { return st.textColor; });
}

int WINAPI SetBkMode(HDC hdc, int mode)
{
    // Zero is not a valid mode, so it can stand for failure; a refused mode neither changes the
    // state nor reaches the metafile.
    if (mode != TRANSPARENT && mode != OPAQUE)
    {
        return 0;
    }
    return SetAttribute(hdc, 0, EMR_SETBKMODE, static_cast<DWORD>(mode),
                        [&](DcState& st) { return std::exchange(st.bkMode, mode); });
}

int WINAPI GetBkMode(HDC hdc)
{
    return WithDc(hdc, 0, [](DcState& st) { return st.bkMode; });
}

int WINAPI SetROP2(HDC hdc, int rop2)
{
    // The raster operations are numbered without gaps, so a range test covers them.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
    {
        return 0;
    }
    return SetAttribute(hdc, 0, EMR_SETROP2, static_cast<DWORD>(rop2),
                        [&](DcState& st) { return std::exchange(st.rop2, rop2); });
}

int WINAPI GetROP2(HDC hdc)
{
    return WithDc(hdc, 0, [](DcState& st) { return st.rop2; });
}

int WINAPI SetStretchBltMode(HDC hdc, int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE)
    {
        return 0;
    }
    return SetAttribute(hdc, 0, EMR_SETSTRETCHBLTMODE, static_cast<DWORD>(mode),
                        [&](DcState& st) { return std::exchange(st.stretchMode, mode); });
}

int WINAPI GetStretchBltMode(HDC hdc)
{
    return WithDc(hdc, 0, [](DcState& st) { return st.stretchMode; });
}

int WINAPI SetPolyFillMode(HDC hdc, int mode)
{
    if (mode != ALTERNATE && mode != WINDING)
    {
        return 0;
    }
    return SetAttribute(hdc, 0, EMR_SETPOLYFILLMODE, static_cast<DWORD>(mode),
                        [&](DcState& st) { return std::exchange(st.polyFillMode, mode); });
}

int WINAPI GetPolyFillMode(HDC hdc)
{
    return WithDc(hdc, 0, [](DcState& st) { return st.polyFillMode; });
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align)
{
    // Zero is a real alignment, left and top, so failure is GDI_ERROR here. The bits are stored
    // unchecked.
    return SetAttribute(hdc, static_cast<UINT>(GDI_ERROR), EMR_SETTEXTALIGN, align,
                        [&](DcState& st) { return std::exchange(st.textAlign, align); });
}

UINT WINAPI GetTextAlign(HDC hdc)
{
    return WithDc(hdc, static_cast<UINT>(GDI_ERROR), [](DcState& st) { return st.textAlign; });
}

BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT previous)
{
    return SetAttribute(hdc, FALSE, EMR_SETBRUSHORGEX, 0,
                        [&](DcState& st)
                        {
                            // The old origin is copied out before it is overwritten; a null
                            // pointer means the caller does not want it.
                            if (previous)
                            {
                                *previous = st.brushOrg;
                            }
                            st.brushOrg = POINT{x, y};
                            return TRUE;
                        });
}

BOOL WINAPI GetBrushOrgEx(HDC hdc, LPPOINT origin)
{
    return WithDc(hdc, FALSE,
                  [&](DcState& st)
                  {
                      // Unlike in the setter, the pointer is required, as the origin is the only
                      // thing this call delivers.
                      if (!origin)
                      {
                          return FALSE;
                      }
                      *origin = st.brushOrg;
                      return TRUE;
                  });
}

COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF color)
{
    // Goes straight to WithDc, so this colour, like the pen's below, changes the state without an
    // attribute record in a metafile.
    return WithDc(hdc, CLR_INVALID,
                  [&](DcState& st) { return std::exchange(st.dcBrushColor, color & 0xFFFFFFu); });
}

COLORREF WINAPI GetDCBrushColor(HDC hdc)
{
    return WithDc(hdc, CLR_INVALID, [](DcState& st) { return st.dcBrushColor; });
}

COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF color)
{
    return WithDc(hdc, CLR_INVALID,
                  [&](DcState& st) { return std::exchange(st.dcPenColor, color & 0xFFFFFFu); });
}

COLORREF WINAPI GetDCPenColor(HDC hdc)
{
    return WithDc(hdc, CLR_INVALID, [](DcState& st) { return st.dcPenColor; });
}
