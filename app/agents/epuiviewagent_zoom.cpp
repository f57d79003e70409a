// The zoom of the view by every road: commands and steps, fitting, the wheel's continuous zoom,
// the zoom rectangle and its rubber band, and the animated transition between two view states
// with where a focus transition goes (the focused object upright and filling the view, or the
// page fit when nothing is focused).
//
// The wheel loop and the transition draw by themselves with the mouse lock set, so that the
// view's own painting and mouse handling keep out; both clear it on the way out. Neither may
// hold the program: the wheel loop ends on its own after a minute without a turn (a release the
// program never saw would otherwise keep the lock forever), and the transition stops as soon as
// its window is gone (messages run between its frames).
#include "app/agents/epuiviewagent.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>

#include "winresource.h"

#include "app/agents/epviewcaret.h"
#include "app/shell/epdocument.h"
#include "app/shell/services/epdrawncursor.h"
#include "app/view/epwindow.h"
#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/core/esmatrix.h"
#include "document/doc/espagelist.h"
#include "document/doc/espagerotation.h"
#include "document/doc/esvolume.h"
#include "document/animation/esmatrixcalc.h"
#include "document/segments/esrefline.h"

namespace
{
// One pass of the wheel loop, and how long it may wait for a turn.
constexpr double kWheelPass = 0.05;
// In seconds. ZoomToRectangle ends its band after the same time without a mouse move.
constexpr double kWheelIdleLimit = 60.0;
// Smaller moves than this (pixels) are not animated when neither zoom nor angle changes.
constexpr float kAnimateMinMove = 400.0f;
// Two angles closer than this count as equal. AnimateViewTransition also uses it as the smallest
// shift worth showing when the zoom or the angle changes too.
constexpr float kNoAngle = 0.00001f;
// The transition's frames: no more than the screen shows.
constexpr double kFrameTime = 1.0 / 60.0;
// A canvas shown by the fit is at least this wide and high (document units).
constexpr int kFitMinCanvas = 16000;
// A focused object is shown with this margin around it (document units).
constexpr int kFocusMargin = 400;
// The shape kind whose focus never zooms in beyond the current zoom.
constexpr WORD kFocusKeepZoomKind = 0x2020;
// One reference-line unit in document units.
constexpr int kRefLineUnit = 4;
// The program's cursor resource of the zoom rectangle.
constexpr UINT kMagnifierCursor = 168;

// The halves are cut toward zero, so edges at -3 and 0 give -1. The result can lie half a unit off
// the true middle.
POINT CentreOf(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The point goes through floats, which hold whole numbers exactly up to 16777216; larger
// coordinates may lose units.
POINT TransformPoint(const Gdiplus::Matrix& m, POINT p)
{
    Gdiplus::PointF f((float)p.x, (float)p.y);
    m.TransformPoints(&f, 1);
    return POINT{zFtoL(f.X), zFtoL(f.Y)};
}

// The magnifier of the zoom rectangle, drawn here.
epDrawnCursor DrawMagnifier()
{
    // The lens centre is the hot spot.
    const float cx = 12.0f, cy = 12.0f;
    // The callback gives the colour of one pixel at a time. The order of its tests settles
    // overlaps: at dx = dy = 7 the point belongs to the handle, but its squared distance 98 lies
    // in the white edge (81 to 100), so the edge wins and the handle shows from there outwards.
    return epDrawCursor((WORD)cx, (WORD)cy,
                        [&](int x, int y) -> DWORD
                        {
                            // The half measures from the middle of the pixel, not from its corner.
                            const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                            const float d2 = dx * dx + dy * dy;
                            // The handle: within 2 of the diagonal from the rim outwards.
                            const float along = (dx + dy) / 2.0f, across = (dx - dy) / 2.0f;
                            // The squared distance from the diagonal is twice the square of
                            // across, so the limit 4 means 2 pixels to either side, without taking
                            // a root.
                            const bool handle =
                                along >= 6.5f && along <= 15.0f && across * across * 2.0f <= 4.0f;
                            if (d2 >= 6.5f * 6.5f && d2 <= 9.0f * 9.0f) return 0xFF202020; // the rim
                            if (d2 > 9.0f * 9.0f && d2 <= 10.0f * 10.0f)
                                return 0xFFFFFFFF;                   // its white edge, seen on dark pages
                            if (d2 < 6.5f * 6.5f) return 0x60FFFFFF; // the glass
                            return handle ? 0xFF202020 : 0;
                        });
}

// Must stay defined before the registrar below: objects of one source file are constructed in the
// order they are written, and the registrar hands out this picture's address.
const epDrawnCursor kMagnifier = DrawMagnifier();

// Registers the magnifier when the library loads.
struct MagnifierRegistrar
{
    MagnifierRegistrar()
    {
        // Static, so the table still exists after the constructor has returned.
        static const PlatformResource resources[] = {
            {RT_CURSOR, MAKEINTRESOURCEW(kMagnifierCursor), &kMagnifier, sizeof kMagnifier},
        };
        // The last argument is the number of entries in the table and has to grow with it.
        PlatformRegisterResources(epViewCaret::GetModule(), resources, 1);
    }
};
const MagnifierRegistrar g_magnifierRegistrar;

// Truncated to a multiple of n.
int Floor(int z, int n)
{
    return z - z % n;
}

// The stops lie 25 apart up to 100, 50 apart up to 200, 200 apart up to 1000 and 500 apart beyond.
// A zoom between two stops goes to the next one: 110 becomes 150 going in and 100 going out. The
// result is not limited here: going out from 25 gives 0, which SetZoom's clamp raises to 10.
int NextStep(int z, int zoomIn)
{
    if (zoomIn)
    {
        if (z < 100) return Floor(z, 25) + 25;
        if (z < 200) return Floor(z, 50) + 50;
        if (z < 1000) return Floor(z, 200) + 200;
        return Floor(z, 500) + 500;
    }
    // Going out, a zoom on a stop goes down by a whole step, and one between stops drops to the
    // stop below.
    if (z < 100) return z % 25 ? Floor(z, 25) : z - 25;
    // 100 already falls in this band, but the next stop down belongs to the finer one: 75, where a
    // step of 50 would give 50. The same holds for 200 and 1000 in the next two lines.
    if (z < 200) return z % 50 ? Floor(z, 50) : (z == 100 ? 75 : z - 50);
    if (z < 1000) return z % 200 ? Floor(z, 200) : (z == 200 ? 150 : z - 200);
    return z % 500 ? Floor(z, 500) : (z == 1000 ? 800 : z - 500);
}
} // namespace

// ---------------------------------------------------------------- zoom commands

int epUIViewAgent::SetZoom(int zoom, int keepObjectCentre)
{
    // Clamped before the comparison, so a request that comes to the present zoom moves nothing: 53
    // asked for at 50 is cut to 50.
    const int z = ClampViewZoom(zoom);
    if (z != m_nZoom)
    {
        // The anchor is worked out before m_nZoom changes, because it has to be the point that was
        // in the middle at the old zoom.
        const bool windowed = !IsDetached() && m_pWnd && !m_volume.IsInvalid();
        POINT anchor{0, 0};
        if (windowed)
        {
            // A canvas that is not fixed is zoomed about the centre of its drawing; otherwise the
            // middle of the window stays in place.
            esCanvas* canvas = keepObjectCentre ? GetActiveCanvas() : nullptr;
            if (canvas && !canvas->IsFixed())
                anchor = CentreOf(canvas->GetSolidRect(1));
            else
            {
                RECT client;
                GetClientRect(&client);
                anchor = ClientToDoc(CentreOf(client), -1);
            }
        }
        m_nZoom = z;
        if (!IsDetached())
        {
            // The pages are laid out at the new zoom first, then the anchor is scrolled back to
            // the middle. A detached view just takes the number.
            LayoutPages();
            if (windowed) ScrollToDocPoint(anchor.x, anchor.y, 1);
            Invalidate();
        }
    }
    // Runs even when the zoom stayed the same.
    OnViewChanged();
    return m_nZoom;
}

// Gives back the zoom asked for, not the one set: 7 returns 7 while the view stands at 10. SetZoom
// itself returns the clamped value.
int epUIViewAgent::SetZoomCommand(int zoom)
{
    SetZoom(zoom, 1);
    SyncTurnScale();
    return zoom;
}

int epUIViewAgent::StepZoom(int zoomIn)
{
    return SetZoom(NextStep(m_nZoom, zoomIn), 1);
}

// The zoom is stored negated. ComputeFocusTarget reads a turn scale below 0 as a sign not to fit
// an unchanged focus by itself, and one below 10 as no zoom to come back to.
void epUIViewAgent::SyncTurnScale()
{
    if (esPageRotation* rotation = GetPageRotation()) rotation->SetTurnScale(-m_nZoom);
}

// ---------------------------------------------------------------- fitting

int epUIViewAgent::FitZoom(const RECT& rect, float percent)
{
    RECT client;
    GetViewClientRect(&client);
    // Ten pixels of the window stay free in each direction.
    const double availableX = (double)(client.right - client.left - 10);
    const double availableY = (double)(client.bottom - client.top - 10);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // A zoom of z shows 10000 document units as z pixels. A rectangle of 20000 by 10000 in a
    // window of 1010 by 410 gives 500 across and 400 down, and the smaller one, 400, is taken. A
    // side without length counts as 300.
    const double zx = w <= 0 ? 300.0 : 10000.0 / w * availableX;
    const double zy = h <= 0 ? 300.0 : 10000.0 / h * availableY;
    double z = std::min(zx, zy);
    // A percentage below 25 is ignored, so ComputeFitZoom's 0 means the whole fit, the same as
    // 100. With 70 the 400 above becomes 280.
    if (percent >= 25.0f) z = z * percent / 100.0;
    return ClampViewZoom((int)std::lround(z));
}

int epUIViewAgent::ComputeFitZoom(int fitWidth, int forceWidth)
{
    esPageList* list = GetPageList();
    if (!list || !list->GetActivePage()) return 100;
    const bool normal = IsNormalViewType() != 0;
    RECT rect;
    if (normal)
    {
        esCanvas* canvas = GetActiveCanvas();
        if (!canvas || canvas->GetShapeCount() == 0) return zPixel(150);
        rect = canvas->GetSolidRect(1);
        const POINT c = CentreOf(rect);
        // A small drawing is widened about its own centre, so that the fit does not blow it up:
        // one 4000 wide around 10000 is measured as 2000 to 18000.
        if (rect.right - rect.left < kFitMinCanvas)
        {
            rect.left = c.x - kFitMinCanvas / 2;
            rect.right = c.x + kFitMinCanvas / 2;
        }
        if (rect.bottom - rect.top < kFitMinCanvas)
        {
            rect.top = c.y - kFitMinCanvas / 2;
            rect.bottom = c.y + kFitMinCanvas / 2;
        }
    }
    else
    {
        rect = list->GetPaperRect(-1);
        esPageRotation* rotation = list->GetPageRotation();
        if (rotation && !rotation->IsIdentity())
        {
            // Left and right pages have their own turn matrices; the active page's half picks one.
            const int side = (m_volume.GetActiveVPage() & esVolume::RIGHT_HALF) ? 1 : 0;
            Gdiplus::PointF corners[4] = {{(float)rect.left, (float)rect.top},
                                          {(float)rect.right, (float)rect.top},
                                          {(float)rect.right, (float)rect.bottom},
                                          {(float)rect.left, (float)rect.bottom}};
            // A turned paper is measured by the upright box around its four moved corners. A
            // quarter turn makes 20000 by 30000 into 30000 by 20000, which the width test below
            // then sees as wider than high.
            rotation->GetMatrix(side)->TransformPoints(corners, 4);
            float l = corners[0].X, t = corners[0].Y, r = l, b = t;
            for (const Gdiplus::PointF& p : corners)
            {
                l = std::min(l, p.X);
                r = std::max(r, p.X);
                t = std::min(t, p.Y);
                b = std::max(b, p.Y);
            }
            // Rounded outwards, so that the box does not cut the paper.
            rect = RECT{(LONG)std::floor(l), (LONG)std::floor(t), (LONG)std::ceil(r), (LONG)std::ceil(b)};
        }
    }
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // The width alone is fitted when the page is higher than wide or the caller insists; otherwise
    // the whole page is fitted. A page 20000 wide in a window 1020 wide comes to 500, with 20
    // pixels left free. This way out skips the upper limit for the normal view.
    if (fitWidth && w > 0 && (forceWidth || h > w))
    {
        RECT client;
        GetViewClientRect(&client);
        return ClampViewZoom((int)std::lround((double)(client.right - client.left - 20) / w * 10000.0));
    }
    const int z = FitZoom(rect, 0);
    return normal ? std::min(z, zPixel(250)) : z;
}

// Sets the zoom and nothing else: layout and scrolling are left to the caller. Returns 1 when the
// fit was taken and 0 when the natural size replaced it.
int epUIViewAgent::ApplyFitZoom()
{
    const int fit = ComputeFitZoom(0, 0);
    // Outside single-page mode the view never fits a page below its natural size.
    if (fit >= zPixel(100) || (m_pDocument && m_pDocument->IsSinglePageMode()))
    {
        m_nZoom = fit;
        return 1;
    }
    m_nZoom = zPixel(100);
    return 0;
}

void epUIViewAgent::ZoomToFit()
{
    // The wheel loop and the transition own the zoom while the lock is set, and the transition
    // lets messages run between frames, so a command can arrive here in the middle of one.
    if (m_nMouseLock) return;
    esCanvas* canvas = GetActiveCanvas();
    if (canvas)
    {
        // The selection and the page's turn are dropped before anything is measured.
        if (esCanvasList* own = canvas->GetOwnList(1)) own->CancelSelect(1);
        if (esPageRotation* rotation = GetPageRotation()) rotation->Reset();
    }
    POINT centre{0, 0};
    if (IsEmbedded())
    {
        if (canvas && canvas->GetShapeCount())
        {
            const RECT solid = canvas->GetSolidRect(1);
            // A small drawing is not enlarged beyond its natural size.
            m_nZoom = std::min(FitZoom(solid, 90), zPixel(100));
            centre = CentreOf(solid);
        }
        else
        {
            // The origin of the guide lines.
            m_nZoom = zPixel(100);
            centre = RefLineToDoc(0, 0);
        }
    }
    else
    {
        esPageList* list = GetPageList();
        if (!list || !list->GetActivePage()) return;
        const RECT paper = list->GetPaperRect(-1);
        m_nZoom = FitZoom(paper, 100);
        centre = CentreOf(paper);
    }
    // A detached view keeps the new zoom but has no window to lay out or scroll.
    if (IsDetached()) return;
    LayoutPages();
    ScrollToDocPoint(centre.x, centre.y, 1);
    OnViewChanged();
    Invalidate();
}

// ---------------------------------------------------------------- the wheel's continuous zoom

int epUIViewAgent::NextWheelZoom(int zoom, int d, int held, int previous)
{
    // One step of the zoom while it runs. The step is the square of a value that grows with the
    // zoom, so large zooms move faster: 100 gives a root of 1.76 and a step of 3, 1000 gives 8.6
    // and a step of 74.
    if (held && d != 0)
    {
        const double root = zoom * 19.0 / 2500.0 + 1.0;
        const int step = (int)std::lround(root * root);
        const int next = d > 0 ? zoom + step : zoom - step;
        if (next <= 9) return 10;
        return std::min(next, GetMaxZoom());
    }
    // Stopped: the zoom rests on a multiple of 5, past it in the direction it went.
    if (zoom > 50 && zoom % 5) return Floor(zoom, 5) + (previous == 1 ? 5 : 0);
    // Reached by zooms up to 50 and by multiples of 5. Others were settled above: 103 becomes 105
    // after going in and 100 otherwise.
    return zoom;
}

// Zooms on by itself, pass after pass, while the middle button or Alt is held. The wheel sets the
// direction: d is 1, 0 or -1, and 0 is a standstill. The function returns when the hold ends.
void epUIViewAgent::WheelZoomLoop(int direction)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    // These early exits come before the lock is set; everything after it runs through to the end,
    // where the lock is cleared.
    if (IsDetached() || !hwnd || !::IsWindow(hwnd)) return;
    if (IsKeyDown(VK_LEFT)) return;
    m_nMouseLock = 1;
    RECT client;
    GetClientRect(&client);
    // Taken once, in document coordinates. Computing it anew on each pass would let rounding carry
    // the picture away.
    const POINT anchor = ClientToDoc(CentreOf(client), -1);
    ShowCaret(-1);
    m_pWnd->SetCapture();
    // Losing the focus ends the loop just when the view had it at the start; otherwise the loop
    // would stop at once.
    const bool hadFocus = ::GetFocus() == hwnd;

    int d = direction, previous = direction;
    INT64 tick = epDelay(0, 0);
    double lastTurn = epGetCurrentMoment();
    for (;;)
    {
        tick = epDelay(kWheelPass, tick);
        bool held = IsKeyDown(VK_MBUTTON) || IsKeyDown(VK_MENU);
        // A release the program may never see: the loop also ends when the view loses the
        // capture or the focus, on Escape, and after a minute without a turn.
        if (held && (IsKeyDown(VK_ESCAPE) || !::IsWindow(hwnd) || ::GetCapture() != hwnd ||
                     (hadFocus && ::GetFocus() != hwnd) || epGetCurrentMoment() - lastTurn > kWheelIdleLimit))
            held = false;
        if (held)
        {
            // One turn is taken from the queue per pass, and it does not reach the view's own
            // wheel handling.
            MSG msg;
            if (::PeekMessageW(&msg, hwnd, WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE))
            {
                // A turn against the motion stops it first and a second one reverses it: 1, 0, -1.
                // Further turns the same way do not add speed.
                d += GET_WHEEL_DELTA_WPARAM(msg.wParam) > 0 ? 1 : -1;
                if (d > 1 || d < -1) d = d > 0 ? 1 : -1;
                lastTurn = epGetCurrentMoment();
            }
        }
        // A standing zoom costs no drawing. The pass in which d drops to 0, and the pass after the
        // release, still run once, so that the zoom settles on its multiple of 5.
        if (d != 0 || !held || d != previous)
        {
            const int next = NextWheelZoom(m_nZoom, d, held, previous);
            if (next != m_nZoom && ::IsWindow(hwnd))
            {
                m_nZoom = next;
                LayoutPages();
                ScrollToDocPoint(anchor.x, anchor.y, 1);
                m_pWnd->DrawInClientDC([this](CDC* dc) { DrawPages(dc); });
            }
            // Tested after the zoom step, so that the release gets its settling step first.
            if (!held) break;
            previous = d;
        }
    }
    OnViewChanged();
    // Releasing the capture sends WM_CAPTURECHANGED straight away; it arrives while the lock is
    // still set, because the lock is cleared last.
    if (::GetCapture() == hwnd) ::ReleaseCapture();
    ShowCaret(1);
    Invalidate();
    SyncTurnScale();
    m_nMouseLock = 0;
}

// ---------------------------------------------------------------- the zoom rectangle

HCURSOR epUIViewAgent::GetZoomCursor()
{
    // Loaded once: the handle is the program's for as long as it runs.
    static HCURSOR cursor = ::LoadCursorW(reinterpret_cast<HINSTANCE>(epViewCaret::GetModule()), MAKEINTRESOURCEW(kMagnifierCursor));
    // A failed load is kept as null too, so a caller has to test the handle.
    return cursor;
}

// Follows a band from the press at client point x, y, then moves the view to it. Button 1 is the
// left one, any other value the right. Returns 0 without a window and 1 otherwise, also when the
// band had no area.
int epUIViewAgent::ZoomToRectangle(int x, int y, int button)
{
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    if (IsDetached() || !hwnd) return 0;
    // The band is drawn in screen orientation: its points go back through the page's turn.
    esPageRotation* rotation = GetPageRotation();
    Gdiplus::Matrix unturn;
    const bool turned = rotation && !rotation->IsIdentity();
    if (turned)
    {
        const int side = (m_volume.GetActiveVPage() & esVolume::RIGHT_HALF) ? 1 : 0;
        float e[6];
        rotation->GetMatrix(side)->GetElements(e);
        unturn.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        if (unturn.IsInvertible()) unturn.Invert();
    }
    const Gdiplus::Matrix* band = turned ? &unturn : nullptr;
    TrackRubberRect(nullptr, ClientToDoc(POINT{x, y}, -1), 0, band);
    // The program's magnifier while the band is dragged.
    if (HCURSOR magnifier = GetZoomCursor()) ::SetCursor(magnifier);
    const UINT vkey = button == 1 ? VK_LBUTTON : VK_RBUTTON;
    // Like the wheel loop, the band ends on the release, on Escape, on a lost capture, and a
    // minute after the mouse last moved.
    epMonitorMouseState(0, 0);
    double lastMove = epGetCurrentMoment();
    for (;;)
    {
        const UINT state = epMonitorMouseState(vkey, 0);
        if (state == 0 || IsKeyDown(VK_ESCAPE) || ::GetCapture() != hwnd || epGetCurrentMoment() - lastMove > kWheelIdleLimit)
            break;
        if (state == 1)
        {
            TrackRubberRect(nullptr, GetCursorPoint(1), 1, band);
            lastMove = epGetCurrentMoment();
        }
    }
    // Step 2 wipes the band and lets the capture go. It does not take the point it is given: the
    // rectangle ends at the last tracked move. Escape, a lost capture and the time limit lead here
    // as well, and an area drawn by then is still zoomed to.
    RECT rect = TrackRubberRect(nullptr, GetCursorPoint(1), 2, band);
    if (::GetCapture() == hwnd) ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    LastMouseEvent().tick = 0;
    // The band may have been pulled up or to the left, which leaves right below left or bottom
    // above top.
    rect = RECT{std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), std::max(rect.left, rect.right),
                std::max(rect.top, rect.bottom)};
    RECT client;
    GetClientRect(&client);
    if (rect.right <= rect.left || rect.bottom <= rect.top || client.right <= client.left || client.bottom <= client.top)
        return 1;
    POINT centre = CentreOf(rect);
    // The rectangle stands in the turned orientation of the screen; this takes a point back to the
    // page's own coordinates.
    auto unturned = [&](POINT p) {
        if (!turned) return p;
        Gdiplus::PointF f((float)p.x, (float)p.y);
        unturn.TransformPoints(&f, 1);
        return POINT{(LONG)std::lround(f.X), (LONG)std::lround(f.Y)};
    };
    // Page and offset are read before ActivatePageAt can change the active page.
    const int oldPage = m_volume.GetActiveVPage();
    const SIZE oldOffset = m_volume.GetPageOffset(oldPage);
    if (ActivatePageAt(centre.x, centre.y, 1))
    {
        const int newPage = m_volume.GetActiveVPage();
        // The turn is taken back just when the page index is the same and the other half became
        // active.
        if ((newPage & esVolume::INDEX_MASK) == (oldPage & esVolume::INDEX_MASK)) centre = unturned(centre);
        // The centre becomes a point of the page now active.
        const SIZE newOffset = m_volume.GetPageOffset(newPage);
        // The point stays where it is while the page's origin changes: from offset 0 to 21000, an
        // x of 25000 becomes 4000.
        centre.x += oldOffset.cx - newOffset.cx;
        centre.y += oldOffset.cy - newOffset.cy;
        ShowCaret(-1);
    }
    else
        centre = unturned(centre);
    // Measured on the band as drawn, not on the centre taken back through the turn, so its width
    // and height match those of the window.
    const int zoom = FitZoom(rect, 90);
    esCanvas* canvas = GetActiveCanvas();
    // A later focus may come back to the zoom the rectangle left.
    if (rotation && m_nZoom < zoom && rotation->GetTurnScale(m_nZoom) < 10 && (!canvas || canvas->IsFixed()))
        rotation->SetTurnScale(m_nZoom);
    ViewState from{};
    CaptureViewState(from);
    // Angle, page and rotation centres are copied, so that only the zoom and the centre travel.
    ViewState to = from;
    to.zoom = zoom;
    to.centre = centre;
    AnimateViewTransition(from, to);
    if (::IsWindow(hwnd)) ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
    return 1;
}

// ---------------------------------------------------------------- focus transitions

int epUIViewAgent::TurnToFocus(int changed, int force)
{
    ViewState from{};
    CaptureViewState(from);
    ViewState to{};
    const int focused = ComputeFocusTarget(0, changed, from, to, 0);
    // Without a focus, a turn or force there is nothing to travel to: the rotation is set and the
    // view painted again.
    if (!focused && std::fabs(to.angle - from.angle) < kNoAngle && std::fabs(to.angle) < kNoAngle && !force)
    {
        if (esPageRotation* rotation = GetPageRotation())
            rotation->SetRotate(to.angle, zPoint(to.rotationCentre.x, to.rotationCentre.y),
                                zPoint(to.secondRotationCentre.x, to.secondRotationCentre.y));
        RedrawScrollBars();
        if (m_pWnd) m_pWnd->Invalidate();
        return 0;
    }
    return AnimateViewTransition(from, to);
}

void epUIViewAgent::CaptureViewState(ViewState& state)
{
    esPageRotation* rotation = GetPageRotation();
    state.angle = rotation ? rotation->GetAngle() : 0.0f;
    state.zoom = m_nZoom;
    RECT client;
    GetClientRect(&client);
    POINT q = ClientToDoc(CentreOf(client), -1);
    state.centre = q;
    state.page = 0;
    if (!IsEmbedded())
    {
        // The half is stripped so that the state names the whole page.
        state.page = m_volume.GetActiveVPage() & ~esVolume::RIGHT_HALF;
        // In a paged view the rotation centre is the paper's centre, and ComputeFocusTarget relies
        // on that. An embedded view, or a page without paper, uses the middle of the window.
        if (const tag_EPPAPER* paper = m_volume.GetPaperPage(state.page)) q = CentreOf(paper->rcPaper);
    }
    state.rotationCentre = state.secondRotationCentre = q;
}

// Puts the view into its target state first, measures how far the picture jumped, and then plays
// that jump as frames from the old place to the new. Returns 1 when the target was shown directly
// or animated, 0 when the move was too small to animate or the window closed on the way.
int epUIViewAgent::AnimateViewTransition(const ViewState& from, const ViewState& to)
{
    esPageRotation* rotation = GetPageRotation();
    HWND hwnd = m_pWnd ? m_pWnd->GetSafeHwnd() : nullptr;
    const zPoint c0(to.rotationCentre.x, to.rotationCentre.y), c1(to.secondRotationCentre.x, to.secondRotationCentre.y);
    esCanvas* canvas = GetActiveCanvas();
    if (!rotation || !hwnd || (IsEmbedded() && (!canvas || !canvas->GetShapeCount())))
    {
        // Nothing to animate: the target at once.
        if (rotation) rotation->SetRotate(to.angle, c0, c1);
        m_nZoom = ClampViewZoom(to.zoom);
        LayoutPages();
        ScrollToDocPoint(to.centre.x, to.centre.y, 1);
        RedrawScrollBars();
        Invalidate();
        return 1;
    }
    // Set before the frames, because messages run between them.
    m_nMouseLock = 1;
    const int oldFocus = rotation->SetFocusState(1);
    Gdiplus::Matrix before, after;
    GetPageMatrix(&before, from.page);
    const bool zoomChanged = to.zoom != from.zoom;
    const bool turned = std::fabs(to.angle - from.angle) >= kNoAngle;
    if (turned || zoomChanged)
    {
        rotation->SetRotate(to.angle, c0, c1);
        m_nZoom = ClampViewZoom(to.zoom);
        LayoutPages();
    }
    ScrollToDocPoint(to.centre.x, to.centre.y, 1);
    rotation->SetFocusState(0);
    // Read for the same page as before, so that the two matrices can be compared even if another
    // page has become active.
    GetPageMatrix(&after, from.page);
    rotation->SetFocusState(1);

    // What the picture moved by, taken apart about the rotation centre: the animation runs
    // from there back to the target's own turn.
    esMatrix rest;
    rest.Diff(&before, &after);
    esMatrix target;
    if (std::fabs(to.angle) >= kNoAngle)
        target.RotateAt(to.angle, Gdiplus::PointF((float)to.rotationCentre.x, (float)to.rotationCentre.y), Gdiplus::MatrixOrderAppend);
    // Both are taken apart about the same centre, so that their angles, scales and origins can be
    // subtracted from each other.
    const esMatrixCalculator a(&rest, c0), b(&target, c0);
    const float dx = b.origin.X - a.origin.X, dy = b.origin.Y - a.origin.Y;
    const bool moved = (turned || zoomChanged) ? (std::fabs(dx) >= kNoAngle || std::fabs(dy) >= kNoAngle)
                                               : (std::fabs(dx) > kAnimateMinMove || std::fabs(dy) > kAnimateMinMove);
    const bool animate = turned || zoomChanged || moved;
    if (animate)
    {
        float dAngle = b.angle - a.angle;
        // The shorter way round: from 350 to 10 the difference of -340 becomes 20.
        if (dAngle > 180.0f) dAngle -= 360.0f;
        if (dAngle < -180.0f) dAngle += 360.0f;
        const float dScale = b.scaleX - a.scaleX;
        ShowCaret(-1);
        // A full second when the picture moves, zooms and turns; 0.2 less for each of these that
        // is missing. A zoom alone takes 0.6.
        const double duration = 1.0 - (moved ? 0.0 : 0.2) - (zoomChanged ? 0.0 : 0.2) - (turned ? 0.0 : 0.2);
        const Gdiplus::PointF o0((float)to.rotationCentre.x, (float)to.rotationCentre.y);
        const Gdiplus::PointF o1((float)to.secondRotationCentre.x, (float)to.secondRotationCentre.y);
        const double start = epGetCurrentMoment();
        INT64 frame = epDelay(0, 0);
        // The progress comes from the clock, not from counted frames, so slow drawing drops frames
        // and does not stretch the transition.
        for (double t = 0; t < duration;)
        {
            const float k = epQuickToSlow((float)(t / duration));
            float angle = dAngle * k + a.angle;
            if (angle > 360.0f) angle -= 360.0f;
            if (angle < -360.0f) angle += 360.0f;
            // With k at 0 this is the old picture, with k at 1 the target.
            rotation->ResetTransfrom(o0, o1, angle, dScale * k + a.scaleX, dx * k + a.origin.X, dy * k + a.origin.Y);
            m_pWnd->DrawInClientDC([this](CDC* dc) { DrawPages(dc); });
            epDoEvent(-1);
            // The messages that ran may have closed the view, and the agent with it.
            if (!::IsWindow(hwnd)) return 0;
            frame = epDelay(kFrameTime, frame);
            t = epGetCurrentMoment() - start;
        }
    }
    // The loop ends without a frame at its full duration, so the exact target is set here and the
    // Invalidate below paints it.
    rotation->SetRotate(to.angle, c0, c1);
    rotation->SetFocusState(oldFocus);
    m_nMouseLock = 0;
    ::PostMessageW(hwnd, WM_SETCURSOR, 0, 0);
    if (animate) ShowCaret(1);
    RedrawScrollBars();
    Invalidate();
    return animate ? 1 : 0;
}

// ---------------------------------------------------------------- where a focus goes

POINT epUIViewAgent::RefLineToDoc(int a, int b)
{
    tag_REFLINE_OPTION option;
    GetOrigin(option);
    const POINT origin{zFtoL(option.xOrigin), zFtoL(option.yOrigin)};
    if (option.dwFlags & ES_REFLINE_X_REVERSED) a = -a;
    if (option.dwFlags & ES_REFLINE_Y_REVERSED) b = -b;
    POINT p{origin.x + kRefLineUnit * a, origin.y + kRefLineUnit * b};
    if (const DWORD mode = (option.dwFlags & ES_REFLINE_MODE) >> 8)
    {
        esMatrix view;
        view.SetViewMode(mode, zPoint(origin.x, origin.y));
        p = TransformPoint(view, p);
    }
    return p;
}

int epUIViewAgent::ComputeFocusTarget(int mode, int focusChanged, const ViewState& from, ViewState& to, int atCursor)
{
    // What is not set below stays as it was; the angle starts at 0, the upright page.
    to = from;
    to.angle = 0;
    esPageRotation* rotation = GetPageRotation();
    esPageList* list = GetPageList();
    const int zoom = m_nZoom;
    const int ts = rotation ? rotation->GetTurnScale(zoom) : zoom;
    esObject* focus = rotation && list ? list->GetFocusObject(rotation->GetFocusObj(), 1) : nullptr;
    auto turnScale = [rotation](int value) {
        if (rotation) rotation->SetTurnScale(value);
    };
    if (focus)
    {
        // A focus that did not change is fitted as in mode 1, unless the stored scale is negative.
        // From 2 to 9 the mode counts tens of zoom, so 5 is zoom 50; from 10 on it is the zoom
        // itself.
        const int m = (mode == 0 && focusChanged < 1 && ts >= 0) ? 1 : mode;
        zRect rect;
        Gdiplus::Matrix matrix;
        if (!esPageRotation::GetObjBounding(focus, rect, matrix)) return 1;
        rect.InflateRect(kFocusMargin, kFocusMargin);
        // The object's own turn is taken back, so that it stands upright.
        to.angle = -(float)epCalcAngle(&matrix);
        if (m >= 10)
            to.zoom = mode;
        else if (m >= 2)
            to.zoom = mode * 10;
        else if (m == 1)
            to.zoom = FitZoom(rect, 70);
        else if (focus->type() == kFocusKeepZoomKind)
            to.zoom = std::min(FitZoom(rect, 90), zoom);
        else
            to.zoom = zoom;
        to.centre = TransformPoint(matrix, CentreOf(rect));
        // Mode 1 asked again for an object that already has its fitted zoom does not return here;
        // it goes on to the way back out to the page.
        if (focusChanged || to.zoom != zoom || mode != 1)
        {
            // The zoom before going in is remembered, so that the way back can return to it.
            if (mode == 1 && zoom < to.zoom) turnScale(zoom);
            return 1;
        }
    }
    else
    {
        if (mode != 1)
        {
            to.zoom = mode < 10 ? zoom : mode;
            // With mode 0 this answers 0, which TurnToFocus takes as nothing focused.
            return mode;
        }
        // The remembered zoom was already read into ts, so clearing it here does not lose it for
        // the way back.
        turnScale(0);
    }

    // Stays true as long as the centre still has to be chosen from the page.
    bool open = true;
    if (esCanvas* canvas = GetActiveCanvas())
    {
        const int fixed = canvas->IsFixed();
        esShapeBase* active = canvas->GetActive();
        if (canvas->IsFocused() && (!fixed || active))
        {
            RECT rect;
            if (fixed)
            {
                zRect sel = canvas->GetSelBounds(0);
                // The selection gets a margin of one grid step.
                sel.InflateRect(m_nGridStep, m_nGridStep);
                rect = sel;
            }
            else
                rect = canvas->GetFrameRect();
            to.zoom = FitZoom(rect, 70);
            const POINT c = CentreOf(rect);
            if (to.zoom == zoom)
            {
                Gdiplus::Matrix matrix;
                canvas->GetMatrix(&matrix);
                to.centre = TransformPoint(matrix, c);
            }
            else
            {
                Gdiplus::Point p(c.x, c.y);
                canvas->ToExternal(&p, 1);
                to.centre = POINT{p.X, p.Y};
                if (mode == 1 && zoom < to.zoom) turnScale(zoom);
            }
            return 1;
        }
        if (canvas->IsFocused() && IsEmbedded())
        {
            if (canvas->GetShapeCount())
            {
                const RECT solid = canvas->GetSolidRect(1);
                to.zoom = FitZoom(solid, 70);
                // Asked again at the fitted zoom, the drawing goes to a smaller one, so that the
                // command switches between the two.
                if (to.zoom == zoom) to.zoom = FitZoom(solid, 40);
                to.centre = CentreOf(solid);
            }
            else
            {
                // An empty drawing has nothing to fit and switches between two fixed zooms about
                // the guide lines' origin.
                to.zoom = zoom == zPixel(150) ? zPixel(100) : zPixel(150);
                to.centre = RefLineToDoc(0, 0);
            }
            return 1;
        }
        if (!canvas->IsFocused())
        {
            zRect rect;
            Gdiplus::Matrix matrix;
            if (esPageRotation::GetObjBounding(canvas, rect, matrix))
            {
                to.centre = TransformPoint(matrix, CentreOf(rect));
                open = false;
            }
        }
    }

    to.zoom = ts;
    const int w = std::abs(ComputeFitZoom(1, 0)), p = std::abs(ComputeFitZoom(0, 0));
    const bool single = m_pDocument && m_pDocument->IsSinglePageMode();
    // Below 10 no zoom was remembered: 0 or a negated one. The page is then fitted whole in
    // single-page mode or when that is the larger fit, otherwise by its width.
    if (to.zoom < 10) to.zoom = (w < p || single) ? p : w;
    // A target equal to the present zoom would change nothing, so the natural size is taken
    // instead.
    if (to.zoom == zoom) to.zoom = zPixel(100);
    if (open)
    {
        // Three cases: the whole page fits and is centred; the page is wider than the window and
        // the target decides; or just the width fits, so x is centred and the height follows the
        // cursor or the old centre.
        if (p >= to.zoom)
            to.centre = from.rotationCentre; // the paper's centre
        else if (w < to.zoom)
        {
            // The part of the page around the target, moved just enough to keep the old centre.
            RECT client;
            GetViewClientRect(&client);
            // Half the window spans its width times 5000 / zoom in document units, so 3000 takes
            // 60 percent of that. A window 1000 wide at zoom 500 shows 20000 units, and hw is
            // 6000.
            const LONG hw = (LONG)((INT64)(client.right - client.left) * 3000 / to.zoom);
            const LONG hh = (LONG)((INT64)(client.bottom - client.top) * 3000 / to.zoom);
            RECT r{to.centre.x - hw, to.centre.y - hh, to.centre.x + hw, to.centre.y + hh};
            LONG sx = 0, sy = 0;
            // With the old centre at 3000 and the left side at 5000, the box moves by -2000, just
            // far enough to hold the old centre on its edge.
            if (from.centre.x < r.left) sx = from.centre.x - r.left;
            if (from.centre.x > r.right) sx = from.centre.x - r.right;
            if (from.centre.y < r.top) sy = from.centre.y - r.top;
            if (from.centre.y > r.bottom) sy = from.centre.y - r.bottom;
            to.centre = POINT{CentreOf(r).x + sx, CentreOf(r).y + sy};
        }
        else
        {
            to.centre.x = from.rotationCentre.x;
            to.centre.y = atCursor ? GetCursorPoint(1).y : from.centre.y;
        }
    }
    // The remembered zoom is used up once the view has gone back to it.
    turnScale(0);
    return 1;
}

// ---------------------------------------------------------------- the rubber band

RECT epUIViewAgent::TrackRubberRect(RECT* result, POINT point, int step, const Gdiplus::Matrix* matrix)
{
    // Step 0 starts the band, 1 moves its free corner and 2 ends it; the band lives in m_rcRubber
    // between calls. With a matrix the rectangle is kept upright in a space of its own: points
    // come in through the inverse and the corners go out through the matrix, so a caller has to
    // pass the same one for the whole drag.
    if (matrix)
    {
        // Invert changes the matrix it is called on, so it works on a copy.
        Gdiplus::Matrix inverse;
        float e[6];
        matrix->GetElements(e);
        inverse.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
        if (inverse.Invert() == Gdiplus::Ok) point = TransformPoint(inverse, point);
    }
    if (step == 0)
    {
        m_rcRubber = RECT{point.x, point.y, point.x, point.y};
        m_bRubberDrawn = 0;
        if (m_pWnd) m_pWnd->SetCapture();
    }
    else
    {
        if (step == 2 && m_pWnd && m_pWnd->HasCapture()) ::ReleaseCapture();
        RECT client{0, 0, 0, 0};
        GetClientRect(&client);
        const bool canDraw = m_pWnd && !IsDetached() && client.right > client.left && client.bottom > client.top;
        // The band inverts what it covers: drawn again, it is gone.
        auto draw = [&](const RECT& band) {
            // Four separate corners, because after a turn the band is no longer an upright
            // rectangle on the window.
            POINT corners[4] = {{band.left, band.top}, {band.right, band.top}, {band.right, band.bottom}, {band.left, band.bottom}};
            if (matrix)
                for (POINT& c : corners) c = TransformPoint(*matrix, c);
            DocPointsToClient(corners, 4, -1);
            m_pWnd->DrawInClientDC([&](CDC* dc) {
                HDC h = dc->GetSafeHdc();
                // Restoring the state puts the old pen back; until then the new one is selected
                // and cannot be deleted.
                const int saved = ::SaveDC(h);
                ::IntersectClipRect(h, client.left, client.top, client.right, client.bottom);
                HPEN pen = ::CreatePen(PS_DOT, 0, RGB(0, 0, 0));
                ::SelectObject(h, pen);
                ::SelectObject(h, ::GetStockObject(NULL_BRUSH));
                ::SetBkColor(h, RGB(255, 255, 255));
                ::SetROP2(h, R2_XORPEN);
                ::Polygon(h, corners, 4);
                ::RestoreDC(h, saved);
                ::DeleteObject(pen);
            });
        };
        // The old band is wiped before its corner changes: inverting removes it only when exactly
        // the same lines are drawn again.
        if (canDraw && m_bRubberDrawn) draw(m_rcRubber);
        m_bRubberDrawn = 0;
        if (step == 1)
        {
            // The corner of the press stays in left and top, so right and bottom may be the
            // smaller values; the caller puts them in order.
            m_rcRubber.right = point.x;
            m_rcRubber.bottom = point.y;
            // A band without area is not drawn.
            if (canDraw && m_rcRubber.left != m_rcRubber.right && m_rcRubber.top != m_rcRubber.bottom)
            {
                draw(m_rcRubber);
                // Tells the next call that there is a band to wipe. A band that was not drawn
                // would otherwise appear when it was meant to go.
                m_bRubberDrawn = 1;
            }
        }
    }
    if (result) *result = m_rcRubber;
    return m_rcRubber;
}
