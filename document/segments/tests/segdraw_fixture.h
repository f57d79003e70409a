#pragma once
// Drawing a segment in the tests: onto a white picture through the editing view's renderer with
// a black pen, the picture kept in the test output folder for a look.
#include <string>
#include "document/brushes/espeninfo.h"
#include "document/core/esrender.h"
#include "document/segments/esseg.h"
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
} // namespace segtest
