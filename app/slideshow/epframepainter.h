#pragma once
// The program's painter of the animation timeline's frame cells: the model computes where film
// bodies, keys, tween lines and repeat ticks go, this painter draws them with GDI into one
// device context in the colours of the current visual style. The cells are filled with nine
// pattern brushes built once per visual style and shared by every painter of the process.
//
// A painter lives for one repaint of the grid; it does not own its device context (a null one
// makes every operation a no-op). User-interface thread only.
#include <afxwin.h>

#include "document/core/espagerender.h"

class epFramePainter : public esFramePainter
{
public:
    // Builds the brush bitmaps when the visual style changed since they were built.
    explicit epFramePainter(CDC* dc);
    ~epFramePainter() override;

    void DrawSplitLine(int x, int y) override;
    void DrawPostureKey(int x, int y, DWORD flags) override;
    void FillSelectedRect(RECT* rect) override;
    void DrawPointerLine(int x1, int x2, int y, DWORD flags) override;
    void DrawActionMark(int x, int y, DWORD flags) override;
    void FillFrame(RECT* rect, TimeLineBrush kind) override;
    void DrawRepeatFrames(RECT* rect, int frames, int reserved) override;
    void DrawEffectKey(int x, int y, DWORD flags) override;
    void DrawVisibleMark(RECT* rect, int repeatType) override;

    // The frame cell (zPixel(8) × zPixel(18)) and the marks' inset (zPixel(2) − 1) for the
    // screen's resolution; the program sets them at start, before any painter draws.
    static void InitMetrics();
    // The marks' inset inside a cell; set on first use when InitMetrics was not called.
    static int Inset();
    // How often the nine bitmaps were built (each build makes all that are missing).
    static int GetBrushBuilds() { return m_nBrushBuilds; }
    // The shared bitmap of a brush kind (0-8), or null.
    static HBITMAP GetBrushBitmap(int kind);
    // Frees the shared bitmaps; the next painter builds them again.
    static void FreeBrushes();

private:
    static BOOL BuildBrushes(HDC target);

    CDC* m_pDC;

    static HBITMAP m_bitmaps[9];
    static int m_nBrushStyle;
    static int m_nBrushBuilds;
};
