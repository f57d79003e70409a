#pragma once
// The notes of one page drawn into a picture for the note tests: a white surface of w x h pixels
// at 20 units a pixel, saved under the output folder's "tables".
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "document/core/esrender.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esnotetable.h"
#include "graphics/render/gdc.h"
#include "testsupport/testsupport.h"

namespace notetest
{
// The page must draw; more runs with the same render after it.
inline std::unique_ptr<testsupport::DibSurface> DrawNotePage(esNoteTable* notes, esStyleSheet* sheet, int page, int w,
                                                             int h, const std::string& name,
                                                             const std::function<void(esRender&)>& more = nullptr)
{
    auto surface = std::make_unique<testsupport::DibSurface>(w, h);
    surface->Fill(0xFFFFFFFF);
    eg_gui::GDC dc{surface->dc()};
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(w * 20, h * 20);
    dc.SetViewportExt(w, h);
    {
        esRender render(&dc, sheet);
        EXPECT_EQ(notes->DrawPage(&render, page, 0, 0), 1);
        if (more) more(render);
        render.ReleaseGraphics();
    }
    const std::string dir = testsupport::OutputDir() + "/tables";
    std::filesystem::create_directories(dir);
    surface->SavePng(dir + "/" + name);
    return surface;
}
} // namespace notetest
