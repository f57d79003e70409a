#pragma once
// The drag snapshot: the shapes of one canvas with a state each, so that the editing view paints
// the unchanged shapes once into a background (mask 3) and then repaints only the moving ones
// every frame (mask 6). States: 1 not changing, 2 changing and selected, 4 changing and not
// selected.
//
// One instance serves the whole process (esCanvas::m_shape_list), on the editing thread: only one
// drag snapshot exists at a time. The shapes are borrowed from the canvas, which must keep them
// until the next Reset or Clear; the arrays and the captured transform are owned.
#include <windows.h>
#include "base/znocopy.h"

namespace Gdiplus
{
class Matrix;
}
class esCanvas;
class esRender;
class esShapeBase;

class esShapeList
{
public:
    esShapeList() = default;
    virtual ~esShapeList();
    Z_NO_COPY(esShapeList);

    // The canvas's shapes in order, every state 1, the mask 0; the count. A canvas without
    // shapes is forgotten at once: 0.
    int Reset(esCanvas* canvas);
    // The shape's entry leaves state 1 for 2 (selected) or 4; its index. -1 when the shape is
    // absent or already marked. The word has no effect.
    int SetFlags(esShapeBase* shape, WORD unused);
    void SetDrawMask(WORD mask) { m_drawMask = mask; }
    // Mask 3 (the background pass) captures the transform and draws the entries of its states
    // grayed, the selected moving ones at half opacity; any other mask draws its entries under
    // the captured transform (nothing before a capture), gray except the selected ones.
    void Draw(esRender* render);
    // Frees everything and forgets the canvas.
    void Clear();
    int is_for_me(const esCanvas* canvas) const { return canvas && canvas == m_pCanvas; }
    int GetCount() const { return m_count; }
    // The entry's state; 0 outside the list.
    WORD GetState(int index) const { return index >= 0 && index < m_count ? m_pStates[index] : 0; }

private:
    void FreeArrays();

    // Owned; null before the first background pass.
    Gdiplus::Matrix* m_pMatrix = nullptr;
    // Borrowed.
    esCanvas* m_pCanvas = nullptr;
    WORD m_drawMask = 0;
    // Owned, m_count entries each.
    WORD* m_pStates = nullptr;
    int m_count = 0;
    esShapeBase** m_ppShapes = nullptr;
};
