#pragma once
// The painter: the link of every model drawing to its device. It keeps the device context (not
// owned), an owned attribute DC, the logical-to-device scale, an opacity, and the drawing facade
// it creates on first use with the device type its subclass chooses. Creating the facade saves the
// device context and sets its extents to 100 x 100; ReleaseGraphics (or the destructor) puts the
// extents and the saved state back. Owns a DC and a facade, so it is not copyable.
#include <windows.h>

#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "graphics/render/egrender.h"

// What the render draws for: 0 after construction; gray mode changes only in 1, and 2 and above
// take the default play device.
typedef int draw_mode;

class esPainter
{
public:
    // No device context: a subclass sets one and calls InitDeviceContext itself.
    esPainter();
    explicit esPainter(eg_gui::GDC* dc);
    virtual ~esPainter();
    Z_NO_COPY(esPainter);

    // grapmode 1 asks for high speed; any other value for anti-aliasing.
    eg_graphics::egGraphics* GetGraphics(int grapmode);
    void RestoreGraphics(UINT state);
    UINT ClipRect(RECT* rect);
    // Deletes an owned facade and gives the device context back its extents and saved state.
    eg_gui::GDC* ReleaseGraphics();
    Gdiplus::Graphics* GetGpp(int grapmode);
    void ReleaseGpp(Gdiplus::Graphics* graphics);
    HDC GetAttribDC();

    // Only before the facade exists (1), else 0.
    int SetDeviceType(eg_gi::egDeviceType type);
    eg_gi::egDeviceType GetDeviceType() const { return m_deviceType; }
    int IsPdfDevice() const { return m_deviceType == eg_gi::egDeviceType(3); }
    void SetDrawMode(draw_mode mode) { m_drawMode = mode; }
    draw_mode GetDrawMode() const { return m_drawMode; }

    // The previous opacity; relative (absolute 0) multiplies by the previous one.
    BYTE SetOpacity(DWORD value, int absolute);
    BYTE GetOpacity() const { return (BYTE)m_opacity; }
    // The opacity, a quarter of it in gray mode.
    BYTE GetTotalTransparent() const;
    int GetLPM(int n, float minScale) const;
    float GetPixelSize() const;
    // First output LOGPIXELSX, second LOGPIXELSY; 1 when both are positive, 0 without a DC.
    int GetDPI(int& dpiX, int& dpiY) const;
    // Fixes the logical-to-device scales and the pattern scale (percent) of a render that does
    // not take them from its device context (previews, renders over a given facade).
    void SetScale(float sx, float sy)
    {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    void SetPatternScale(float percent) { m_patternScale = percent; }
    float GetPatternScale() const { return m_patternScale; }
    float GetScaleX() const { return m_scaleX; }
    float GetScaleY() const { return m_scaleY; }
    eg_gui::GDC* GetDC() const { return m_pDC; }
    // The size of selection handles, in pixels.
    void SetPointSize(int size) { m_handleSize = size; }
    int GetPointSize() const { return m_handleSize; }
    // The image cache of the renderer behind the facade (only the PDF renderer keeps one); null
    // without a facade.
    eg_gi::egImageCache* GetImgManager() const;

    // The paper's edge: a soft shadow while a visual style is active and shadow is asked for,
    // then a frame in the visual manager's colours (|style| 2 and up), a plain frame (shadow) or
    // crop marks at the four corners.
    void DrawPageEdge(RECT* page, int style, int shadow);

    static WORD GetPaintID() { return m_wPaintID; }
    // Counts up to 0x7FFF and stays there.
    static WORD MakeNextPaintID();

protected:
    void InitDeviceContext();
    // Chooses the device type before the facade is made: GDI+ when none was set.
    virtual void OnCreateGraphics();

    float m_scaleY = 1;
    float m_scaleX = 1;
    float m_patternScale = 100;
    int m_handleSize = 4;
    eg_gui::GDC* m_pDC = nullptr;
    int m_savedDC = -1;
    HDC m_hAttribDC = nullptr;
    int m_grayMode = 0;
    DWORD m_opacity = 255;
    zSize m_viewportExt;
    zSize m_windowExt;
    eg_graphics::egGraphics* m_pGraphics = nullptr;
    // The facade was made here (not handed in) and is deleted here.
    int m_ownsGraphics = 0;
    draw_mode m_drawMode = 0;
    eg_gi::egDeviceType m_deviceType = eg_gi::egDeviceType(0);

    static WORD m_wPaintID;
};
