/*
 * Sets up render contexts at fixed scales and settles the final colour of text and icon strokes.
 * Drawing itself is inherited; the overrides only step in where a colour is resolved, and
 * esIconRender remaps the colour its base returns. A surface passed to a constructor is changed in
 * place.
 */
#include "document/core/espagerender.h"

#include "document/core/escolorset.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"

#include <algorithm>

int esFramePainter::m_cxBoxWidth = 0;
int esFramePainter::m_cyBoxHeight = 0;

esPageRender::esPageRender()
{
}

esPageRender::esPageRender(eg_gui::GDC* dc, esStyleSheet* sheet) : esRender(dc, sheet)
{
}

esPageRender::esPageRender(eg_graphics::egGraphics* graphics, esStyleSheet* sheet, float sx, float sy)
{
    // Comes first because esPainter's reset overwrites the surface pointer and both scales, which
    // are filled in below.
    InitDeviceContext();
    Initialize(sheet);
    m_scaleX = sx;
    m_scaleY = sy;
    m_pGraphics = graphics;
    if (!graphics) return;
    m_deviceType = graphics->GetDeviceType();
    graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics->ScaleTransform(sx, sy, Gdiplus::MatrixOrderAppend);
    graphics->SetPageUnit(Gdiplus::UnitPixel);
}

void esPageRender::SetGraphic(Gdiplus::Graphics* graphics, float ox, float oy, float, float)
{
    if (!graphics) return;
    graphics->SetPageUnit(Gdiplus::UnitPixel);
    graphics->ScaleTransform(0.01f, 0.01f, Gdiplus::MatrixOrderPrepend);
    // From an identity transform with ox 1000, x 1000 scales to 10 and moves by 2 - 10, landing on
    // pixel 2.
    graphics->TranslateTransform(2 - ox * 0.01f, 2 - oy * 0.01f, Gdiplus::MatrixOrderAppend);
    graphics->SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
}

DWORD esPageRender::GetFontColor(esFont* font)
{
    if (m_fixedColor) return m_fixedColor;
    DWORD colour = font ? font->m_crColor : ES_FONT_AUTO_COLOR;
    // With auxiliary colours on, typed text takes the colour its sheet gives its kind.
    if (font && m_auxColor && m_pStyleSheet) colour = m_pStyleSheet->GetColorEx(font);
    return MakeSolidColor(colour, 255);
}

esIconRender::esIconRender(eg_graphics::egGraphics* graphics, esStyleSheet* sheet, float sx, float sy)
    : esPageRender(graphics, sheet, sx, sy)
{
}

DWORD esIconRender::GetCoreColor(DWORD colour, DWORD alpha)
{
    const DWORD base = esRender::GetCoreColor(colour, alpha);
    if (!m_nSwapMode || !base) return base;
    int h, s, l;
    esColorSet::RGBtoHSV((int)((base >> 16) & 0xFF), (int)((base >> 8) & 0xFF), (int)(base & 0xFF), &h, &s, &l);
    // Low saturation counts as gray: l 240 gives 40 and is raised to 65, l 0 gives 320 and is cut
    // to 200.
    if (s < 90)
    {
        // Grays turn over: dark strokes become light ones, kept off the extremes.
        l = std::clamp((240 - l) * 280 / 240 + 40, 65, 200);
    }
    else
    {
        // Maps 0..240 onto 40..200, so 120 stays 120.
        l = l * 160 / 240 + 40;
        s = s * 160 / 240 + 40;
    }
    return (base & 0xFF000000) | (esColorSet::HSVtoARGB(h, s, l) & 0xFFFFFF);
}
