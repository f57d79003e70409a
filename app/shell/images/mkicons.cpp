// Builds an icon set document from SVG sources, with the document library's own picture objects
// and writer, so that the program reads it exactly as it reads any document of its format.
//
//   plumera-mkicons <large 0|1> <table.txt> <theme folder> <own svg folder> <out.qrd>
//
// The table is UTF-8, one icon a line: a context id, a tab, "breeze" or "own", a tab, the icon's
// name; '#' starts a comment, empty lines are skipped. A "breeze" name is looked up in the icon
// theme installed at build time (its actions folders first, then the other kinds), an "own"
// name is "<own svg folder>/<name>.svg".
//
// Each icon becomes one drawing page named by its context id, whose page canvas holds three
// pictures: the 16, 20 and 24-pixel drawings at 800 document units per pixel, side by side from
// (1600, 1600), where the icon sets' reader expects them. A large set renders each drawing at
// twice its pixel size, since its cells are twice as wide; the picture keeps the frame's size.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/zencoder.h"
#include "base/zstring.h"
#include "document/canvas/escanvas.h"
#include "document/core/esdtimg.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"

namespace
{
namespace fs = std::filesystem;

// The reader's layout: the left edge of each drawing, their top, and the units of a pixel.
constexpr int kDrawingX[3] = {1600, 16000, 33600};
constexpr int kDrawingY = 1600;
constexpr int kUnitsPerPixel = 800;
constexpr int kDrawingPixels[3] = {16, 20, 24};

struct Icon
{
    int context = 0;
    bool own = false;
    std::string name;
    int line = 0;
};

// The actions first, then the other kinds. The theme's size folders hold hand-tuned drawings: the one made for the size, else the
// smallest larger one (shrunk), else the largest there is.
fs::path FindThemeIcon(const fs::path& theme, const std::string& name, int pixels)
{
    std::vector<std::string> kinds{"actions"};
    std::error_code listed;
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(theme, listed))
        if (entry.is_directory() && entry.path().filename() != "actions") others.push_back(entry.path().filename().string());
    std::sort(others.begin(), others.end());
    kinds.insert(kinds.end(), others.begin(), others.end());
    for (const std::string& kind : kinds)
    {
        std::vector<int> sizes;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(theme / kind, ec))
        {
            const std::string folder = entry.path().filename().string();
            if (folder.empty() || folder.find_first_not_of("0123456789") != std::string::npos) continue;
            if (fs::exists(entry.path() / (name + ".svg"))) sizes.push_back(std::atoi(folder.c_str()));
        }
        if (sizes.empty()) continue;
        int best = 0;
        for (int s : sizes)
            if (s >= pixels && (best < pixels || s < best)) best = s;
        if (best < pixels)
            for (int s : sizes) best = std::max(best, s);
        return theme / kind / std::to_string(best) / (name + ".svg");
    }
    return {};
}

// The SVG drawn into a square of `pixels`, as a 32-bit ARGB bitmap (owned by the caller); null
// when librsvg cannot read it.
Gdiplus::Bitmap* Render(const fs::path& svg, int pixels, std::string& error)
{
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
    if (!handle)
    {
        error = err ? err->message : "unreadable";
        if (err) g_error_free(err);
        return nullptr;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, (double)pixels, (double)pixels};
    const gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &err);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!drawn)
    {
        error = err ? err->message : "not drawn";
        if (err) g_error_free(err);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    auto* bitmap = new Gdiplus::Bitmap(pixels, pixels, Gdiplus::PixelFormat32bppARGB);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    bool ink = false;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
        {
            // Cairo's pixels are premultiplied; the bitmap's are not.
            const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
            const uint32_t a = p >> 24;
            auto channel = [&](int shift) {
                const uint32_t c = (p >> shift) & 0xFF;
                return (BYTE)(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0);
            };
            if (a) ink = true;
            bitmap->SetPixel(x, y, Gdiplus::Color((BYTE)a, channel(16), channel(8), channel(0)));
        }
    cairo_surface_destroy(surface);
    if (!ink)
    {
        error = "draws nothing";
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

bool ReadTable(const char* path, std::vector<Icon>& icons)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::cerr << "plumera-mkicons: cannot read " << path << "\n";
        return false;
    }
    std::set<int> seen;
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty()) continue;
        std::istringstream cells(line);
        Icon icon;
        std::string kind;
        icon.line = number;
        if (!(cells >> icon.context >> kind >> icon.name) || icon.context <= 0 || icon.context > 9999 ||
            (kind != "breeze" && kind != "own") || icon.name.find_first_of("/\\.") != std::string::npos)
        {
            std::cerr << path << ":" << number
                      << ": a line is a context id from 1 to 9999, \"breeze\" or \"own\", and a plain icon name\n";
            return false;
        }
        if (!seen.insert(icon.context).second)
        {
            std::cerr << path << ":" << number << ": context id " << icon.context << " has an icon already\n";
            return false;
        }
        icon.own = kind == "own";
        icons.push_back(icon);
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        std::cerr << "usage: plumera-mkicons <large 0|1> <table.txt> <theme folder> <own svg folder> <out.qrd>\n";
        return 2;
    }
    const int scale = std::atoi(argv[1]) ? 2 : 1;
    std::vector<Icon> icons;
    if (!ReadTable(argv[2], icons)) return 1;
    const fs::path theme = argv[3];
    const fs::path own = argv[4];
    if (!fs::is_directory(theme / "actions"))
    {
        std::cerr << "plumera-mkicons: no icon theme at " << theme.string() << " (the breeze-icon-theme package)\n";
        return 1;
    }

    esDocument doc(nullptr);
    doc.GetStyleSheet()->CheckMakeFont0();
    esStyleSheet* sheet = doc.GetStyleSheet();
    esDocPage* page = nullptr;
    for (const Icon& icon : icons)
    {
        if (!page)
            page = doc.InitFirstPage(ES_KIND_DRAWING);
        else
        {
            page = esPageList::MakeDocPage(ES_KIND_DRAWING);
            doc.get_ppl()->Add(page);
        }
        auto* drawing = dynamic_cast<esGrapPage*>(page);
        if (!drawing)
        {
            std::cerr << "plumera-mkicons: no drawing page\n";
            return 1;
        }
        page->SetSliceName(zEncoder::Utf8ToUnicode(std::to_string(icon.context).c_str()).c_str());
        esCanvas* canvas = drawing->GetFixedCanvas();
        for (int v = 0; v < 3; ++v)
        {
            const int pixels = kDrawingPixels[v];
            const fs::path source = icon.own ? own / (icon.name + ".svg") : FindThemeIcon(theme, icon.name, pixels * scale);
            if (source.empty() || !fs::exists(source))
            {
                std::cerr << argv[2] << ":" << icon.line << ": no icon \"" << icon.name << "\""
                          << (icon.own ? " in " + own.string() : " in the theme") << "\n";
                return 1;
            }
            std::string error;
            Gdiplus::Bitmap* bitmap = Render(source, pixels * scale, error);
            if (!bitmap)
            {
                std::cerr << source.string() << ": " << error << "\n";
                return 1;
            }
            GUID png = Gdiplus::ImageFormatPNG;
            esImageObj* entry = esImageObj::SafeAdd(sheet, new esImageObj(esDtImg::FromImage(bitmap, png)));
            if (!entry || entry->m_wIndex == 0xFFFF)
            {
                std::cerr << "plumera-mkicons: the picture of " << icon.context << " was not stored\n";
                return 1;
            }
            const RECT frame{kDrawingX[v], kDrawingY, kDrawingX[v] + pixels * kUnitsPerPixel,
                             kDrawingY + pixels * kUnitsPerPixel};
            canvas->AddItem(new esShapeHolder(entry->m_wIndex, sheet, &frame, nullptr), 1);
        }
        page->GetPageID();
    }
    if (!page)
    {
        std::cerr << "plumera-mkicons: " << argv[2] << " names no icon\n";
        return 1;
    }
    const zwstr out = zEncoder::Utf8ToUnicode(argv[5]).c_str();
    if (doc.SaveDocument(out) != 0)
    {
        std::cerr << "plumera-mkicons: cannot write " << argv[5] << "\n";
        return 1;
    }
    return 0;
}
