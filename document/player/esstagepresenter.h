#pragma once
// The page presenter as the stage canvas draws through it: the layer drawing of the active play
// page and the few page facts a render pass reads. The scene's presenter implements it; the
// player sees no scene type.
#include <windows.h>
#include <d2d1_types.h>

#include <functional>

class D2DRenderTarget;
class D2DBitmapRenderTarget;
class D2DDeviceContext;

class esStagePresenter
{
public:
    virtual ~esStagePresenter() = default;

    // 1 while a play page is active.
    virtual int HasActivePage() const = 0;
    // The active page's redraw requests, taken (0 without a page).
    virtual WORD TakePageUpFlags() = 0;
    // 1 when the active page has a focused subject.
    virtual int HasFocusSubject() = 0;
    // The page's ink has been drawn into the ink layers: the shared ink's drawn mark catches up.
    virtual void OnInkDrawn() = 0;

    virtual int DrawPage(D2DRenderTarget* t, WORD layers) = 0;
    // The whole pixels of the last DrawPage's target that its page covered with opaque pixels
    // (empty when none): what is under them there never shows.
    virtual D2D_RECT_F GetOpaquePageRect() const { return D2D_RECT_F{0, 0, 0, 0}; }
    virtual int DrawHover(D2DRenderTarget* t) = 0;
    virtual int DrawComments(D2DRenderTarget* t, int current, WORD boxes) = 0;
    virtual int DrawWriting(D2DRenderTarget* t) = 0;
    virtual int DrawHilighter(D2DRenderTarget* t, D2DBitmapRenderTarget* under, int erase) = 0;
    virtual int DrawCommentsMap(D2DDeviceContext* dc, int erase, std::function<void()> draw) = 0;
    virtual int IsErasing() = 0;
};
