#pragma once
// Drawing a segment in the tests: onto a white picture through the editing view's renderer with
// a black pen, the picture kept in the test output folder for a look; or through a page renderer
// with a pen of a colour, width and dash.
#include <initializer_list>
#include <string>
#include "document/brushes/espeninfo.h"
#include "document/core/espagerender.h"
#include "document/core/esrender.h"
#include "document/segments/esseg.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace segtest
{
// seg through view onto dib (filled white first), with sheet's styles; the picture is saved as
// name in the output folder.
inline void DrawOnWhite(testsupport::DibSurface& dib, esStyleSheet* sheet, esSeg& seg,
                        const Gdiplus::Matrix& view, const std::string& name)
{
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, sheet);
    esPenInfo pen;
    pen.m_crColor = 0;
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
    seg.Draw(&render, &dp, &view);
    render.ReleaseGraphics();
    dib.SavePng(testsupport::OutputDir() + "/" + name);
}

// seg without drawing parameters (its styles in sheet give the pen) through view onto dib,
// filled white first.
inline void DrawStyled(testsupport::DibSurface& dib, esStyleSheet* sheet, esSeg& seg, const Gdiplus::Matrix& view)
{
    dib.Fill(0xFFFFFFFF);
    eg_gui::GDC dc{dib.dc()};
    esRender render(&dc, sheet);
    seg.Draw(&render, nullptr, &view);
    render.ReleaseGraphics();
}

// A pen of colour, width and dash.
inline esPenInfo Pen(DWORD colour, int width, DWORD dash = 0)
{
    esPenInfo pen;
    pen.m_crColor = colour;
    pen.m_nWidth = width;
    pen.m_dwStyle = dash;
    return pen;
}

// segs drawn in turn with pen onto dib through a page renderer of scale device pixels per unit.
inline void DrawWithPen(testsupport::DibSurface& dib, std::initializer_list<esSeg*> segs, esPenInfo pen, float scale)
{
    tag_DRAWPARAM dp{0, &pen, nullptr, 0, 0, nullptr, 0};
    eg_graphics::egGraphics graphics(dib.dc(), 1, 1, eg_gi::egDeviceType(1));
    esPageRender render(&graphics, nullptr, scale, scale);
    for (esSeg* seg : segs) seg->Draw(&render, &dp, nullptr);
}
} // namespace segtest
