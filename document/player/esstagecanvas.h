#pragma once
// The stage canvas: seven offscreen layers on the window's paint device, redrawn only as the
// active play page asks, then stacked into the frame with the ink mask, the live ink and the
// toolbar. The canvas is itself layer 0. Also the fading full-screen picture the stage can lay
// over its output (esMaskMap).
//
// Everything runs on the player's render thread or under the stage's render locks; the canvas
// has no lock of its own.
#include <d2d1.h>
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/player/direct2d/d2dbitmap.h"
#include "document/player/direct2d/d2dtargets.h"

class esStage;
class D2DDeviceContext;

class elfPPage;

class esStageCanvas : public D2DBitmapRenderTarget
{
public:
    explicit esStageCanvas(esStage* stage);
    ~esStageCanvas() override;

    // Layers 1, 2, 3, 4, 0, 5, 6 in that order, compatible with the device: 0 at the first failure.
    int SetPaintDevice(D2DRenderTarget* device);
    D2DRenderTarget* GetPaintDevice() const { return m_pPaintDevice; }
    // The device and all seven layers are valid.
    int IsValid() const;
    // The device's Resize, then every layer's.
    void Resize(int flags) override;
    // Destroys the layers and forgets the device.
    void ReleaseDevice();
    void Invalidate() { m_wPending |= 0xFF; }
    // 1 when the attribute word changed (bit 1 hides the toolbar).
    int SetAttribute(WORD bits, int on);
    int HasAttribute(int bit) const { return m_wAttributes & bit ? 1 : 0; }
    int HasLayer(int bit) const { return m_wState & bit ? 1 : 0; }
    int IsFocusMode() const { return m_wState >> 15; }
    WORD GetState() const { return m_wState; }

    // The render pass: the layers the page asks for, and the toolbar while it shows.
    void Update(esStage* stage);
    // The layers to redraw from the pending requests and the page's own: its up flags, which it
    // gives up (null: none). Defined with the scene (document/scene/elfstagecanvas_page.cpp).
    WORD TakeRenderMask(elfPPage* page);
    // The same from requests already taken from the page.
    WORD TakeRequestMask(WORD pageRequests);
    // The layers stacked into the target, the marker ink applied as a mask: 1, or 0 on failure.
    int Compose(D2DRenderTarget* target);
    // Composes into layer 5 again.
    int Recompose();
    // Layer 5's picture, composed first when stale (one reference for the caller); null on failure.
    ID2D1Bitmap* GetComposedBitmap();
    // The composed picture over opaque black, or only black when there is no page picture.
    int Snapshot(D2DRenderTarget* target);
    // The present pass, between the stage's BeginDraw and EndDraw of the device.
    int Present(D2DRenderTarget* device);
    void DrawToolbar(D2DRenderTarget* target);
    // The device's back buffer into the target's bitmap, whole pixels from (0, 0).
    int CopyDeviceBitmap(D2DBitmapRenderTarget* target);

    // Layer i (0 to 6); null beyond.
    D2DBitmapRenderTarget* GetLayer(int i);

private:
    // Layer 1 first, as the device creates and resizes them.
    static const int kOrder[7];

    D2DBitmapRenderTarget m_layer1;
    D2DBitmapRenderTarget m_layer2;
    D2DBitmapRenderTarget m_layer3;
    D2DBitmapRenderTarget m_layer4;
    D2DBitmapRenderTarget m_layer5;
    D2DBitmapRenderTarget m_layer6;
    esStage* m_pStage;
    // The paint device (not owned); the base keeps its own device field for the layer.
    D2DRenderTarget* m_pPaintDevice = nullptr;
    WORD m_wPending = 255;
    WORD m_wState = 0;
    // The opaque part of the page layer as last drawn (whole pixels; empty when none).
    D2D_RECT_F m_rcPageOpaque{0, 0, 0, 0};
    WORD m_wAttributes = 0;
};

// The target cleared to the colour with the source over it: 1 when the frame closed.
int DrawTargetOpaque(D2DRenderTarget* target, D2DBitmapRenderTarget* source, DWORD colour);
// The source's picture at its natural place.
void DrawTarget(D2DRenderTarget* target, D2DBitmapRenderTarget* source, float opacity);
// The source shown through the mask's alpha (the alpha-mask effect), drawn at the mask's map
// scale; nothing when the effect cannot be made.
void DrawMasked(D2DDeviceContext* device, D2DBitmapRenderTarget* source, D2DBitmapRenderTarget* mask);

// A full-stage picture faded in or out over the stage's output, one step per render pass.
class esMaskMap
{
public:
    esMaskMap() = default;
    Z_NO_COPY(esMaskMap);
    ~esMaskMap() { Reset(); }

    // The picture from pixels: fading out it starts almost opaque (-250), fading in at 5; step 5.
    int Set(D2DRenderTarget* target, const void* bits, int width, int height, int pitch, int fadeOut);
    void Reset();
    int IsFading() const { return m_pBitmap && m_nCounter != 0 && m_nCounter != 255 ? 1 : 0; }
    // One step: 1 when the fade just ended (counter 0 or 255).
    int Advance();
    // At opacity sin(|counter| / 255 x pi / 2), while the counter is not 0.
    void Draw(D2DRenderTarget* target);
    void SetStep(int step) { m_nStep = step; }
    int GetCounter() const { return m_nCounter; }
    int HasPicture() const { return m_pBitmap ? 1 : 0; }

private:
    D2DBitmap* m_pBitmap = nullptr;
    int m_nCounter = 0;
    int m_nStep = 0;
    zRect m_rect{0, 0, 0, 0};
};
