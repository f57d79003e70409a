#pragma once
// The transition played when the show turns to another page. The switch keeps, in its own
// bitmap target, the last composed frame of the page being left, and for a fixed number of
// player frames draws a mix of that picture and the freshly composed new page straight into
// the paint device, then the stage drops it.
//
// Transitions count frames, never time: a frame drawn late only draws the next step, and a
// frame number seen twice draws nothing new. The area the effect plays in is in device pixels;
// an empty area skips the effect (the new page is shown as it is), and every grid has cells of
// at least one pixel, so no area is too small or too narrow to draw.
//
// The player calls everything on its render thread under the stage's locks; the switch has no
// lock of its own.
#include <d2d1.h>
#include <windows.h>

#include <memory>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/player/direct2d/d2dgeometry.h"
#include "document/player/direct2d/d2dtargets.h"

class esStageCanvas;

class elfPageSwitch : public D2DBitmapRenderTarget
{
public:
    // What a page presenter lends the switch: its view rectangle and its page rectangle on the
    // view, in device pixels; hasPage 0 when it shows no page (its rectangles then count for
    // nothing).
    struct Side
    {
        zRect view{0, 0, 0, 0};
        zRect pageOnView{0, 0, 0, 0};
        int hasPage = 0;
        // 1 when the page is the show's blank page: its picture is the show's black one, whatever
        // the canvas last drew of it.
        int blank = 0;
    };

    // lamp: the presenter about to show the new page (still laid out for the old one); subLamp:
    // its copy that keeps showing the old page. effect and next are the page's two slide-setting
    // words: the kind in bits 0-7 and the duration in frames in bits 8-15 of effect (0: 25),
    // the delay in frames in bits 10-13 of next. The random kind 255 is chosen by the caller
    // before (the scene's shared generator); a 255 that comes here anyway plays as a plain fade.
    elfPageSwitch(const Side& lamp, const Side& subLamp, WORD effect, WORD next);
    Z_NO_COPY(elfPageSwitch);
    ~elfPageSwitch() override;

    // A target compatible with the canvas's paint device, holding the canvas's last composed
    // frame over black (only black when the page left is the blank page): 0 without a paint
    // device or when the target cannot be made. A failed snapshot leaves the old page black.
    int Prepare(esStageCanvas* canvas);
    // The player's frame counter: 0 nothing to draw (the same frame again, or inside the
    // delay), 1 draw, 2 draw the last frame and end.
    int NextFrame(int frame);
    // The current frame into the canvas's paint device, the toolbar on top: EndDraw's result,
    // or 0 without a device or a composed new page.
    int Render(esStageCanvas* canvas);
    // The same frame onto any device from the given new page (null: black): 1 when it closed.
    int DrawFrame(D2DRenderTarget* device, ID2D1Bitmap* newPage);

    int IsReady() const { return m_bReady; }
    int IsFromBlank() const { return m_bFromBlank; }
    int GetKind() const { return m_nKind; }
    int GetStep() const { return m_nStep; }
    int GetDelay() const { return m_nDelay; }
    int GetTotalFrames() const { return m_wTotalFrames; }
    const zRect& GetArea() const { return m_rcArea; }
    int GetCols() const { return m_nCols; }
    int GetRows() const { return m_nRows; }
    float GetCellWidth() const { return m_fCellWidth; }
    float GetCellHeight() const { return m_fCellHeight; }
    // The cell table (rows of cols entries) or null for effects without one.
    const float* GetCells() const { return m_pCells.get(); }
    // 0 while inside the delay, then up to 1 at the last frame.
    float GetProgress() const;

private:
    struct Frame;

    void MakeGrid();
    void MakeSweepTable(int antiDiagonal, int reversed);
    void MakeCircleTable();
    void MakeDissolveTable();
    int DrawOn(D2DRenderTarget* device, ID2D1Bitmap* newPage, esStageCanvas* toolbar);
    void DrawEffect(Frame& f);
    void Reveal(Frame& f, ID2D1Bitmap* page);
    void DrawGrids(Frame& f);
    void DrawMotion(Frame& f);
    void DrawThroughCells(Frame& f, int round);
    void DrawShapes(Frame& f);
    void DrawBands(Frame& f);
    void DrawClock(Frame& f);
    void DrawDissolve(Frame& f);
    void DrawSpin(Frame& f);

    int m_bReady = 0;
    int m_bFromBlank = 0;
    int m_nLastFrame = -1;
    WORD m_wTotalFrames = 0;
    short m_nStep = 0;
    short m_nKind = 0;
    short m_nDelay = 0;
    zRect m_rcArea{0, 0, 0, 0};
    zRect m_rcOldArea{0, 0, 0, 0};
    zRect m_rcNewArea{0, 0, 0, 0};
    int m_nCols = 0;
    int m_nRows = 0;
    float m_fCellWidth = 0;
    float m_fCellHeight = 0;
    // Allocated once, with the switch.
    std::unique_ptr<float[]> m_pCells;
    // Rebuilt every frame that reveals through a shape.
    D2DGeometry m_geometry;
    D2DLayer m_layer;
};
