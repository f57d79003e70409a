#pragma once
// The two concrete render contexts the library and the program make for pages, previews and
// icons. esPageRender draws either on a device context (like esRender) or through a facade it is
// given, at fixed scales, and resolves text colours through the style sheet when auxiliary
// colours are on. esIconRender adds the swap mode of toolbar icons: colours are recoloured so
// that an icon drawn for a light background reads on a dark one.
#include "document/core/esrender.h"

class esPageRender : public esRender
{
public:
    esPageRender(eg_gui::GDC* dc, esStyleSheet* sheet);
    // No device context: draws through graphics (not owned; may be null) at scales sx and sy.
    // A facade given here takes bicubic interpolation, anti-aliasing, the scale appended to its
    // transform and the pixel page unit.
    esPageRender(eg_graphics::egGraphics* graphics, esStyleSheet* sheet, float sx, float sy);

    // Prepares a GDI+ surface for drawing a page at (ox, oy): pixels, a 0.01 scale before the
    // transform and a translation after it that leaves a 2-pixel border. The last two arguments
    // are not used.
    static void SetGraphic(Gdiplus::Graphics* graphics, float ox, float oy, float, float);

    DWORD GetFontColor(esFont* font) override;

protected:
    esPageRender();
};

class esIconRender : public esPageRender
{
public:
    esIconRender(eg_graphics::egGraphics* graphics, esStyleSheet* sheet, float sx, float sy);

    void SetSwapMode(int swap) { m_nSwapMode = swap; }
    int GetSwapMode() const { return m_nSwapMode; }

protected:
    // In swap mode the lightness is turned over (grays) or lifted toward the middle (colours).
    DWORD GetCoreColor(DWORD colour, DWORD alpha) override;

private:
    int m_nSwapMode = 0;
};

// The time-line painting hook the program implements; it keeps whether it paints for playing.
class esFramePainter
{
public:
    esFramePainter() = default;
    // Copies take the play-mode flag only.
    esFramePainter(const esFramePainter& other) : m_bPlayMode(other.m_bPlayMode) {}
    esFramePainter& operator=(const esFramePainter&) = delete;
    virtual ~esFramePainter() {}

    int IsPlayMode() const { return m_bPlayMode; }
    void SetPlayMode(int play) { m_bPlayMode = play; }

    // The timeline's marks, lines and fills: the program draws them; the library's base draws
    // nothing.
    enum TimeLineBrush : int
    {
        tlbInvisible = 0,
        tlbHold = 6,
        tlbEffectBatch = 7,
        tlbActionBatch = 8,
    };
    virtual void DrawSplitLine(int, int) {}
    virtual void DrawActionMark(int, int, DWORD) {}
    virtual void DrawPointerLine(int, int, int, DWORD) {}
    virtual void DrawPostureKey(int, int, DWORD) {}
    virtual void DrawEffectKey(int, int, DWORD) {}
    virtual void FillFrame(RECT*, TimeLineBrush) {}
    virtual void FillSelectedRect(RECT*) {}
    virtual void DrawRepeatFrames(RECT*, int, int) {}
    virtual void DrawVisibleMark(RECT*, int) {}

    // The size of one frame box of the time line.
    static int m_cxBoxWidth;
    static int m_cyBoxHeight;

private:
    int m_bPlayMode = 0;
};
