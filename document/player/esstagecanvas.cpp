// The stage canvas's render and present passes, its layer compositions and the fading mask map.
#include "document/player/esstagecanvas.h"

#include "document/player/direct2d/d2ddevicecontext.h"
#include "document/player/direct2d/d2dmatrix.h"
#include "document/player/esstage.h"

#include <d2d1_1.h>

#include <cmath>
#include <cstdlib>

namespace
{
// The toolbar layer is cleared to fully transparent, so the picture beneath shows wherever the
// toolbar paints nothing; composed pictures start from opaque black instead.
const D2DColorF kCanvasBlack((DWORD)0xFF000000);
const D2DColorF kCanvasClear((DWORD)0);
} // namespace

// Index 0 stands for the canvas itself, which is a bitmap target too, so the loops over this table
// handle it between layers 4 and 5.
const int esStageCanvas::kOrder[7] = {1, 2, 3, 4, 0, 5, 6};

esStageCanvas::esStageCanvas(esStage* stage) : m_pStage(stage)
{
}

esStageCanvas::~esStageCanvas()
{
    ReleaseDevice();
}

// The returned layer still belongs to the canvas. An index outside 0 to 6 gives null, which the
// loops over kOrder never meet.
D2DBitmapRenderTarget* esStageCanvas::GetLayer(int i)
{
    switch (i)
    {
    case 0: return this;
    case 1: return &m_layer1;
    case 2: return &m_layer2;
    case 3: return &m_layer3;
    case 4: return &m_layer4;
    case 5: return &m_layer5;
    case 6: return &m_layer6;
    default: return nullptr;
    }
}

// Returns 0 for a null device and also at the first layer that cannot be created; the layers made
// before it then stay until ReleaseDevice. The device is only referenced, since ReleaseDevice
// drops the pointer without destroying it.
int esStageCanvas::SetPaintDevice(D2DRenderTarget* device)
{
    m_pPaintDevice = device;
    m_rcPageOpaque = D2D_RECT_F{0, 0, 0, 0};
    if (!device) return 0;
    for (int i : kOrder)
        if (!GetLayer(i)->Create(device, 1)) return 0;
    return 1;
}

int esStageCanvas::IsValid() const
{
    if (!m_pPaintDevice || !m_pPaintDevice->D2DRenderTarget::IsValid()) return 0;
    // The qualified name asks the base class about the canvas's own bitmap; a plain IsValid() here
    // would call this method again without end.
    if (!D2DRenderTarget::IsValid()) return 0;
    for (const D2DBitmapRenderTarget* layer : {&m_layer1, &m_layer2, &m_layer3, &m_layer4, &m_layer5, &m_layer6})
        if (!layer->D2DRenderTarget::IsValid()) return 0;
    return 1;
}

void esStageCanvas::Resize(int flags)
{
    // New layer pixels hold no page until it is drawn again.
    m_rcPageOpaque = D2D_RECT_F{0, 0, 0, 0};
    if (m_pPaintDevice) m_pPaintDevice->Resize(flags);
    for (int i : kOrder)
    {
        if (i == 0)
            D2DBitmapRenderTarget::Resize(flags);
        else
            GetLayer(i)->Resize(flags);
    }
}

void esStageCanvas::ReleaseDevice()
{
    for (int i : kOrder)
    {
        if (i == 0)
            D2DBitmapRenderTarget::Destroy();
        else
            GetLayer(i)->Destroy();
    }
    m_pPaintDevice = nullptr;
    m_rcPageOpaque = D2D_RECT_F{0, 0, 0, 0};
}

// Returns 1 only if the stored bits really changed. Setting 3 while 1 is already set returns 1;
// setting 3 again returns 0.
int esStageCanvas::SetAttribute(WORD bits, int on)
{
    const WORD old = m_wAttributes;
    if (on)
        m_wAttributes |= bits;
    else
        m_wAttributes &= ~bits;
    return old != m_wAttributes ? 1 : 0;
}

// Joins the requests kept in m_wPending with those of the page and empties m_wPending, so each
// stored request is served once. The result says which layers to redraw, and the same request maps
// differently by mode: 0x30 becomes 0x10 in focus mode, where one layer takes all the ink, but 4
// and 8 outside it, where the ink is split over layers 3 and 4.
WORD esStageCanvas::TakeRequestMask(WORD pageRequests)
{
    const WORD requests = m_wPending | pageRequests;
    m_wPending = 0;
    // Asks for everything: 0x811F contains all the layer bits of both modes, so it holds whichever
    // mode Update settles on.
    if (requests & 0x200) return 0x811F;
    WORD mask = requests & 3;
    if (IsFocusMode())
    {
        if (requests & 4) mask |= 0x100;
        if (requests & 0x30) mask |= 0x10;
    }
    else
    {
        if (requests & 0x10) mask |= 4;
        if (requests & 0x20) mask |= 8;
    }
    // Names no layer, but keeps the mask from being zero: Update then redraws nothing, yet still
    // drops the composed picture and repaints.
    if (requests & 0x500) mask |= 0x80;
    return mask;
}

void esStageCanvas::Update(esStage* stage)
{
    if (!stage) return;
    esStagePresenter* lamp = stage->GetCurPresenter();
    if (!lamp || !lamp->HasActivePage()) return;
    WORD mask = TakeRequestMask(lamp->TakePageUpFlags());
    if (mask)
    {
        if (mask & 0x11F)
        {
            // The mask was built for the mode of the previous pass. The mode is settled here,
            // before any layer is drawn, and a change widens the mask to the layers of both modes.
            const WORD before = m_wState;
            if (lamp->HasFocusSubject())
                m_wState |= 0x8000;
            else
                m_wState &= ~0x8000;
            // The layers hold other pictures in the other mode: all of them are redrawn.
            if ((before ^ m_wState) & 0x8000) mask |= 0x11F;
        }
        // A state bit follows the result of the last drawing, so a layer that failed or had
        // nothing to draw is skipped by the later bit tests instead of showing old pixels.
        auto mark = [this](WORD bit, int drawn) {
            if (drawn)
                m_wState |= bit;
            else
                m_wState &= ~bit;
        };
        // The opaque rectangle must change together with the page bit: Present leaves that area
        // uncleared, trusting the page layer to fill it.
        auto markPage = [&](int drawn) {
            mark(0x01, drawn);
            m_rcPageOpaque = drawn ? lamp->GetOpaquePageRect() : D2D_RECT_F{0, 0, 0, 0};
        };
        if (IsFocusMode())
        {
            if (mask & 3) markPage(lamp->DrawPage(&m_layer1, 3));
            if (mask & 0x100) mark(0x02, lamp->DrawHover(&m_layer2));
            if (mask & 0x10)
            {
                mark(0x10, lamp->DrawComments(this, 1, 12));
                lamp->OnInkDrawn();
            }
        }
        else
        {
            if (mask & 1) markPage(lamp->DrawPage(&m_layer1, 1));
            if (mask & 2) mark(0x02, lamp->DrawPage(&m_layer2, 2));
        }
        if (mask & 4)
        {
            mark(0x04, lamp->DrawComments(&m_layer3, 0, 4));
            lamp->OnInkDrawn();
        }
        if (mask & 8)
        {
            mark(0x08, lamp->DrawComments(&m_layer4, 0, 8));
            lamp->OnInkDrawn();
        }
        // Clearing 0x40 marks the picture in layer 5 as stale, so Present or Recompose builds it
        // again from the layers just drawn.
        m_wState &= ~0xC0;
        stage->Repaint();
    }
    // The toolbar's layer is drawn only when the toolbar changed, and again while it animates.
    if (stage->GetTollbar()->IsChanged())
    {
        int ok = 0;
        if (m_layer6.BeginDraw())
        {
            m_layer6.Clear(kCanvasClear);
            stage->GetTollbar()->Draw(&m_layer6);
            ok = m_layer6.EndDraw();
        }
        stage->Repaint();
        if (ok)
            m_wState |= 0x20;
        else
            m_wState &= ~0x20;
        m_wState &= ~0xC0;
    }
}

// Opens and closes the target itself, so the caller must not have begun drawing on it. With marker
// ink present it also overwrites the paint device, which serves as scratch space for the masking.
int esStageCanvas::Compose(D2DRenderTarget* target)
{
    if (!m_pPaintDevice || !target || !target->BeginDraw()) return 0;
    target->Clear(kCanvasBlack);
    if (IsFocusMode())
    {
        DrawTarget(target, &m_layer1, 1);
        if (m_wState & 0x02) DrawTarget(target, &m_layer2, 1);
        if (m_wState & 0x10) DrawTarget(target, this, 1);
    }
    else
    {
        if (m_wState & 0x01) DrawTarget(target, &m_layer1, 1);
        if (m_wState & 0x02) DrawTarget(target, &m_layer2, 1);
    }
    if (m_wState & 0x04) DrawTarget(target, &m_layer3, 1);
    // The target must be closed before the masking below, which reads its bitmap as an effect
    // input.
    if (!target->EndDraw()) return 0;
    if (m_wState & 0x08)
    {
        // The marker ink masks the picture: drawn on the device, then copied back.
        D2DDeviceContext* device = dynamic_cast<D2DDeviceContext*>(m_pPaintDevice);
        D2DBitmapRenderTarget* into = dynamic_cast<D2DBitmapRenderTarget*>(target);
        if (!device || !device->BeginDraw()) return 0;
        device->ResetTransform();
        device->Clear(kCanvasBlack);
        DrawMasked(device, into, &m_layer4);
        if (device->EndDraw() && into) CopyDeviceBitmap(into);
    }
    return 1;
}

int esStageCanvas::Recompose()
{
    // Dropped first, so that a failed composition leaves the picture marked stale and the next
    // request tries again.
    m_wState &= ~0x40;
    if (!Compose(&m_layer5)) return 0;
    m_wState |= 0x40;
    return 1;
}

// Composes on demand and returns null if that fails. As with the other layer bitmaps in this code,
// the caller gets a reference it has to release.
ID2D1Bitmap* esStageCanvas::GetComposedBitmap()
{
    if (!(m_wState & 0x40) && !Recompose()) return nullptr;
    return m_layer5.GetBitmap();
}

int esStageCanvas::Snapshot(D2DRenderTarget* target)
{
    if (!target) return 0;
    // Without a drawn page there is nothing to compose, and the target becomes plain black.
    if (m_wState & 0x01)
    {
        if (!(m_wState & 0x40)) Recompose();
        return DrawTargetOpaque(target, &m_layer5, 0xFF000000);
    }
    if (!target->BeginDraw()) return 0;
    target->Clear(kCanvasBlack);
    return target->EndDraw();
}

// Draws on a device whose drawing the caller has already begun and will end; no BeginDraw is
// called on it here. Having no active page counts as success and leaves the device untouched.
int esStageCanvas::Present(D2DRenderTarget* device)
{
    esStagePresenter* lamp = m_pStage ? m_pStage->GetCurPresenter() : nullptr;
    if (!device || !lamp || !lamp->HasActivePage()) return 1;
    const int baton = m_pStage->GetWorkshop()->GetBaton();
    const int erasing = baton == 7 && lamp->IsErasing();
    D2DBitmapRenderTarget* maskSource = nullptr;
    // The canvas's own bitmap is free as scratch space only outside focus mode; in focus mode it
    // holds the comments that are drawn further down.
    if (!IsFocusMode() && (baton == 6 || erasing))
    {
        if (lamp->DrawHilighter(this, m_wState & 0x08 ? &m_layer4 : nullptr, erasing)) maskSource = this;
    }
    else if (m_wState & 0x08)
        maskSource = &m_layer4;

    device->ResetTransform();
    // An unchanged picture is reused from frame to frame. Ink, hover and writing are not part of
    // it here, so they go onto the device afterwards.
    if (!(m_wState & 0x40) && m_layer5.BeginDraw())
    {
        m_layer5.ResetTransform();
        // The page layer, drawn first, replaces the pixels its opaque part covers.
        m_layer5.ClearOutside(kCanvasBlack, (m_wState & 0x01) ? m_rcPageOpaque : D2D_RECT_F{0, 0, 0, 0});
        if (IsFocusMode())
        {
            if (m_wState & 0x01) DrawTarget(&m_layer5, &m_layer1, 1);
            if (m_wState & 0x04) DrawTarget(&m_layer5, &m_layer3, 1);
        }
        else
        {
            if (m_wState & 0x01) DrawTarget(&m_layer5, &m_layer1, 1);
            if (m_wState & 0x02) DrawTarget(&m_layer5, &m_layer2, 1);
        }
        if (m_layer5.EndDraw()) m_wState |= 0x40;
    }
    D2DDeviceContext* dc = dynamic_cast<D2DDeviceContext*>(device);
    // The composed layer starts from opaque black: drawn whole over the device it covers every
    // pixel, so the device's own clear (a full frame) is needed only where that does not hold.
    const D2DSizeF composed = m_layer5.GetSize(), frame = device->GetSize();
    // With a mask the picture is see-through wherever the mask is, so the device must be black
    // beneath it. Without one, a 1920x1080 picture covers a 1920x1080 frame and the clear is
    // skipped, while a frame 1921 wide still needs it.
    const bool covers = !(maskSource && dc) && (m_wState & 0x40) && composed.width >= frame.width &&
                        composed.height >= frame.height;
    if (!covers) device->Clear(kCanvasBlack);
    if (maskSource && dc)
        DrawMasked(dc, &m_layer5, maskSource);
    else
        DrawTarget(device, &m_layer5, 1);

    D2DBitmapRenderTarget* inkSource = nullptr;
    if (IsFocusMode())
    {
        if (m_wState & 0x02) DrawTarget(device, &m_layer2, 1);
        if (m_wState & 0x10) inkSource = this;
    }
    else if (m_wState & 0x04)
        inkSource = &m_layer3;
    // Drawn after the masking, so the marker mask does not cut into this ink. The lambda refers to
    // locals of this method and must not be kept beyond the call.
    if (inkSource) lamp->DrawCommentsMap(dc, erasing, [&]() { DrawTarget(device, inkSource, 1); });

    device->ResetTransform();
    // Writing goes straight onto the device, so a growing stroke needs no layer redrawn. Baton 7,
    // the erasing one, is left out.
    if (baton >= 1 && baton <= 6) lamp->DrawWriting(device);
    DrawToolbar(device);
    return 1;
}

void esStageCanvas::DrawToolbar(D2DRenderTarget* target)
{
    // Attribute 1 hides the toolbar without discarding its layer, so clearing the attribute shows
    // it again with no redraw.
    if ((m_wState & 0x20) && !HasAttribute(1)) DrawTarget(target, &m_layer6, 1);
}

int esStageCanvas::CopyDeviceBitmap(D2DBitmapRenderTarget* target)
{
    D2DDeviceContext* device = dynamic_cast<D2DDeviceContext*>(m_pPaintDevice);
    ID2D1Bitmap1* from = device ? device->GetBitmap() : nullptr;
    ID2D1Bitmap* into = target ? target->GetBitmap() : nullptr;
    int ok = 0;
    if (from && into)
    {
        const D2DSizeF size = device->GetSize();
        const D2D1_POINT_2U origin{0, 0};
        const D2D1_RECT_U rect{0, 0, (UINT32)size.width, (UINT32)size.height};
        ok = into->CopyFromBitmap(&origin, from, &rect) >= 0 ? 1 : 0;
    }
    // Released on the failing path too, since the target's bitmap may have been fetched when the
    // device has none.
    if (into) into->Release();
    return ok;
}

int DrawTargetOpaque(D2DRenderTarget* target, D2DBitmapRenderTarget* source, DWORD colour)
{
    if (!target || !target->BeginDraw()) return 0;
    target->Clear(D2DColorF(colour));
    DrawTarget(target, source, 1);
    return target->EndDraw();
}

// Needs a target that is already drawing, unlike DrawTargetOpaque, which begins and ends by
// itself. The null rectangles mean the whole source at its own size, placed by the target's
// current transform.
void DrawTarget(D2DRenderTarget* target, D2DBitmapRenderTarget* source, float opacity)
{
    ID2D1Bitmap* bitmap = source ? source->GetBitmap() : nullptr;
    if (!bitmap) return;
    if (ID2D1RenderTarget* native = target ? target->GetRenderTarget() : nullptr)
        native->DrawBitmap(bitmap, nullptr, opacity, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
    bitmap->Release();
}

// Draws the source multiplied by the mask's alpha: nothing appears where the mask is transparent.
// The device must be drawing already, and its transform is reset on return, so a caller's own
// transform is lost.
void DrawMasked(D2DDeviceContext* device, D2DBitmapRenderTarget* source, D2DBitmapRenderTarget* mask)
{
    if (!device || !source || !mask) return;
    ID2D1Effect* effect = nullptr;
    if (!device->CreateEffect(CLSID_D2D1AlphaMask, &effect) || !effect) return;
    ID2D1Bitmap* picture = source->GetBitmap();
    ID2D1Bitmap* alpha = mask->GetBitmap();
    effect->SetInput(0, picture);
    effect->SetInput(1, alpha);
    // Undoes the mask's map scale: at a scale of 2 the effect is drawn at 0.5.
    const float scale = 1.0f / mask->GetMapScale();
    device->SetTransform(D2DMatrix(scale, 0, 0, scale, 0, 0));
    device->DrawImage(effect);
    if (picture) picture->Release();
    if (alpha) alpha->Release();
    effect->Release();
    device->ResetTransform();
}

int esMaskMap::Set(D2DRenderTarget* target, const void* bits, int width, int height, int pitch, int fadeOut)
{
    // Done before the checks, so a call that fails leaves no earlier mask behind.
    Reset();
    if (!target || !bits || width <= 0 || height <= 0) return 0;
    m_pBitmap = new D2DBitmap(0, 0);
    if (!m_pBitmap->Create(target, (unsigned)width, (unsigned)height, bits, (unsigned)pitch) ||
        !m_pBitmap->IsValid(target))
    {
        delete m_pBitmap;
        m_pBitmap = nullptr;
        return 0;
    }
    // The sign carries the direction. Fading out climbs from -250 to 0 and fading in from 5 to
    // 255, so at a step of 5 both take 50 calls of Advance.
    m_nCounter = fadeOut ? -250 : 5;
    m_nStep = 5;
    m_rect = zRect(0, 0, width, height);
    return 1;
}

void esMaskMap::Reset()
{
    delete m_pBitmap;
    m_pBitmap = nullptr;
    m_nCounter = 0;
}

// Returns 1 only on the call that completes the fade. Both end values, 0 and 255, are caught by
// the early returns, so later calls give 0 and change nothing.
int esMaskMap::Advance()
{
    if (!m_pBitmap || m_nCounter == 0) return 0;
    if (m_nCounter < 0)
    {
        m_nCounter += m_nStep;
        if (m_nCounter >= 0)
        {
            m_nCounter = 0;
            return 1;
        }
        return 0;
    }
    if (m_nCounter > 254) return 0;
    m_nCounter += m_nStep;
    if (m_nCounter >= 255)
    {
        m_nCounter = 255;
        return 1;
    }
    return 0;
}

void esMaskMap::Draw(D2DRenderTarget* target)
{
    // A finished fade-out keeps its bitmap until Reset or the next Set; the zero counter is what
    // stops it from being drawn.
    if (m_nCounter == 0 || !m_pBitmap || !m_pBitmap->IsValid(target)) return;
    // A quarter sine wave makes the fade quick near transparent and slow near opaque: a counter of
    // 130 or -130 gives about 0.72, and 255 gives 1.
    const float opacity = (float)std::sin(std::abs(m_nCounter) / 255.0 * M_PI / 2);
    if (ID2D1RenderTarget* native = target->GetRenderTarget())
        native->DrawBitmap(m_pBitmap->GetBitmap(), nullptr, opacity, D2D1_BITMAP_INTERPOLATION_MODE_LINEAR, nullptr);
}
