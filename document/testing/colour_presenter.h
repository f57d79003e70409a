#pragma once
// A presenter whose page is one colour over the whole page layer (with a white band across it
// when asked, so that pictures are not flat), redrawn whenever a test sets `up`: the page a
// transition leaves and the one it brings in.
#include <windows.h>

#include "document/player/direct2d/d2drendertarget.h"
#include "document/player/direct2d/d2dvalues.h"
#include "document/testing/stage_fixture.h"

namespace stagetest
{
class ColourPresenter : public PagePresenter
{
public:
    WORD TakePageUpFlags() override
    {
        const WORD f = up;
        up = 0;
        return f;
    }
    int DrawPage(D2DRenderTarget* t, WORD layers) override
    {
        if (!t->BeginDraw()) return 0;
        t->Clear(D2DColorF((DWORD)0));
        if (layers & 1)
        {
            const D2DSizeF size = t->GetSize();
            t->FillRect(colour, D2DRectF(0, 0, size.width, size.height));
            if (band) t->FillRect(0xFFFFFFFF, D2DRectF(0, size.height / 3, size.width, size.height / 2));
        }
        return t->EndDraw();
    }
    // Shows another colour with the next pass.
    void Show(DWORD argb)
    {
        colour = argb;
        up = 0xFF;
    }

    DWORD colour = 0xFFFF0000;
    WORD up = 0xFF;
    int band = 0;
};
} // namespace stagetest
