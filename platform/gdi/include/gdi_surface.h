#pragma once
// What the other platform stand-ins (GDI+, the window layer) need of a device context
// beyond the GDI functions: its pixels as a cairo surface, its coordinate mapping and its
// clip, plus the screen's dpi.
//
// Pixel format: every surface handed out is a cairo image surface of CAIRO_FORMAT_ARGB32,
// top-down, one pixel per device pixel: B, G, R, A bytes in memory, PREMULTIPLIED alpha.
// Device-dependent bitmaps, the screen and monochrome bitmaps are opaque: whatever is drawn
// on them keeps alpha 255 (GdiReleaseSurface makes it so). Monochrome bitmaps hold only
// opaque black and opaque white; GdiReleaseSurface rounds anything else to one of the two.
#include "wingdi.h"

#include <cairo.h>

// ---------------------------------------------------------------- screen

// The dpi GetDeviceCaps(LOGPIXELSX / LOGPIXELSY) reports for every display device context
// (96 until set). Values outside 48..480 are refused (FALSE).
BOOL GdiSetScreenDpi(int dpi);
int GdiGetScreenDpi();

// A new surface of the size, painted opaque white (the caller owns it).
cairo_surface_t* GdiCreateWhiteSurface(int width, int height);

// ---------------------------------------------------------------- pixels of a device context

// The surface the device context draws on (the bitmap selected into a memory device context,
// or the screen), ready to be drawn on or read. The surface stays owned by GDI; take a
// reference to keep it past the next GdiReleaseSurface. Null for an unknown handle.
// For DIB sections whose memory is not 32-bit top-down, the surface is a copy that this call
// refreshes from the section's memory.
// Every GdiAcquireSurface must be paired with one GdiReleaseSurface on the same device
// context before other GDI calls draw on it.
cairo_surface_t* GdiAcquireSurface(HDC hdc);
// Ends an access: with `modified` non-zero the surface is flushed, marked dirty, made opaque
// or monochrome as its bitmap requires, and written back to DIB section memory.
// `changed` (device pixels), when given, limits the opaque / monochrome pass, which otherwise
// visits the whole surface, to that rectangle. Drawing with CAIRO_OPERATOR_OVER keeps an
// opaque colour surface opaque, so after such drawing an empty rectangle is enough; on a
// monochrome bitmap every pixel drawn must be inside it.
void GdiReleaseSurface(HDC hdc, BOOL modified, const RECT* changed = nullptr);
// As GdiAcquireSurface for a caller that reads none of the pixels before writing every one of
// them, or reads and writes none: a new compatible bitmap is then not written black first.
// Releasing it modified says that every pixel was written.
cairo_surface_t* GdiAcquireSurfaceToOverwrite(HDC hdc);
// The size in device pixels of the surface GdiAcquireSurface would hand out, without acquiring
// it (a printer's page picture is not painted for it). FALSE for an unknown handle or a memory
// device context without a bitmap.
BOOL GdiGetSurfaceSize(HDC hdc, int* width, int* height);
// Whether the device context draws on a monochrome bitmap (FALSE for an unknown handle).
BOOL GdiIsMonochrome(HDC hdc);
// Whether the device context records an enhanced metafile (drawing on its pixels is not kept;
// pictures drawn on it are best played into it as records).
BOOL GdiIsMetafileDC(HDC hdc);

// The same for a bitmap, selected or not (GDI+ bitmaps made from an HBITMAP).
cairo_surface_t* GdiAcquireBitmapSurface(HBITMAP bitmap);
void GdiReleaseBitmapSurface(HBITMAP bitmap, BOOL modified);

// The screen's pixels come from the display back end when it has any: before each access to a
// screen device context (GetDC(NULL), CreateDC of the display) `read` copies what the screen
// shows into the screen surface (ARGB32, 1920 x 1080). Without a reader the screen is white.
typedef void (*GDI_SCREEN_READ_PROC)(cairo_surface_t* screen);
void GdiSetScreenReader(GDI_SCREEN_READ_PROC read);

// ---------------------------------------------------------------- mapping and clip

// The logical-to-device matrix: the world transform (GM_ADVANCED only), then the window to
// viewport mapping of the map mode. cairo's convention: device = matrix * logical.
BOOL GdiGetDeviceMatrix(HDC hdc, cairo_matrix_t* matrix);
// A new region (the caller destroys it) of the device pixels drawing may touch: the clip
// region intersected with the surface, or the whole surface without a clip. Null for an
// unknown handle.
cairo_region_t* GdiCopyClipRegion(HDC hdc);
// Intersects the cairo context's clip with the device context's clip. The context must draw
// on the device context's surface; its current matrix is kept.
BOOL GdiClipCairo(HDC hdc, cairo_t* cr);

// ---------------------------------------------------------------- printer pages

// A printer's page keeps what is drawn as vectors and text: inside a page, this is the surface
// to draw on instead of the page's pixels (it is not an image surface; its device units are the
// printer's pixels, width x height). Null for other device contexts, outside a page, or while
// the pixels are acquired. Pair with GdiReleaseVectorSurface before other GDI calls.
cairo_surface_t* GdiAcquireVectorSurface(HDC hdc, int* width, int* height);
void GdiReleaseVectorSurface(HDC hdc);

// ---------------------------------------------------------------- device contexts on other surfaces

// A memory device context that draws on the caller's ARGB32 image surface (GDI+ hands one out
// for a picture it is drawing on). The device context keeps a reference to the surface until
// DeleteDC. Bitmaps cannot be selected into it. Null for anything but an ARGB32 image surface.
HDC GdiCreateSurfaceDC(cairo_surface_t* surface);

// The window layer provides device contexts of windows: GetDC(hwnd) with a non-null window
// asks `get`, and ReleaseDC of such a device context calls `release`. Without a provider a
// window has no device context (GetDC returns null).
typedef HDC (*GDI_WINDOW_DC_PROC)(HWND hwnd);
typedef int (*GDI_RELEASE_WINDOW_DC_PROC)(HWND hwnd, HDC hdc);
void GdiSetWindowDCProvider(GDI_WINDOW_DC_PROC get, GDI_RELEASE_WINDOW_DC_PROC release);

// ---------------------------------------------------------------- measures of another device

// A print preview draws a printer's page on the screen: while a source is set, GetDeviceCaps
// of the device context answers the source's resolution, sizes and page geometry (HORZRES,
// VERTRES, HORZSIZE, VERTSIZE, LOGPIXELSX/Y, ASPECTX/Y/XY, PHYSICAL*), so that page drawing
// code lays out in the printer's units; everything else (colour depth, raster capabilities,
// technology) stays the device context's own, which is where the pixels go. A null source ends
// it. FALSE for an unknown handle, or a source that is the device context itself.
BOOL GdiSetDeviceCapsSource(HDC hdc, HDC source);
