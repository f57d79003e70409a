#pragma once
// The stage's cursor pictures: cells of 160 x 160 pixels rendered once from the program's image
// document "Images\cursors.qrd"; column id - 1 (ids 1 to 6) of a row holds the picture of a
// cursor id, drawn with its hot spot (60, 60) on the pointer.
#include <windows.h>

#include "base/znocopy.h"
#include "document/player/direct2d/d2dbitmap.h"

class D2DRenderTarget;

class esCursorImages
{
public:
    esCursorImages() = default;
    Z_NO_COPY(esCursorImages);
    ~esCursorImages();

    // Loads on first use; draws ids 1 to 6 only, and only once loaded. A failed load is not
    // tried again.
    void Draw(D2DRenderTarget* target, int id, int row, int x, int y);
    // 1 when the pictures are ready for the target.
    int Load(D2DRenderTarget* target);
    // 0 not loaded, -1 failed (or loading), 1 loaded.
    int GetState() const { return m_nState; }

private:
    int m_nState = 0;
    int m_cx = 160;
    int m_cy = 160;
    POINT m_hot{60, 60};
    D2DBitmap m_bitmap{0, 1};
};
