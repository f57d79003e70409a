// Builds an icon set document from SVG sources, characters of the program's own faces and formula
// templates, with the document library's own picture objects and writer, so that the program
// reads it exactly as it reads any document of its format.
//
//   plumera-mkicons <large 0|1> <theme folder> <own svg folder> <font folder> <out.qrd> <table.txt>...
//
// The set holds the icons of every table given, in their order; a context id may name one icon of
// the set only. A table is UTF-8, one icon a line: a context id, a tab, the kind, a tab, the name: "breeze"
// and an icon of the theme installed at build time (its actions folders first, then the other
// kinds); "own" and "<own svg folder>/<name>.svg"; "glyph" and a character ("U+2260"), drawn with
// the first of the program's own faces (built into the font folder) that has it, so that the
// sets come out the same whatever fonts the building machine has; or "formula" and a formula code
// ("0x13001191": the object's type code in the high byte, its template word below, as the view
// inserts it), whose template the document library's formula line builds and lays out, drawn
// scaled into the cell with its empty boxes as accent squares, so the button shows what it
// inserts. '#' starts a comment, empty lines are skipped.
//
// Each icon becomes one drawing page named by its context id, whose page canvas holds three
// pictures: the 16, 20 and 24-pixel drawings at 800 document units per pixel, side by side from
// (1600, 1600), where the icon sets' reader expects them. A large set renders each drawing at
// twice its pixel size, since its cells are twice as wide; the picture keeps the frame's size.
//
//   plumera-mkicons cursors <cursor folder> <out file>
//
// writes the program's numbered cursors instead: the folder's table "cursors.txt" names each
// cursor id and its hot spot ("<id> <x> <y>"), drawn from "<id>.svg" at 32 x 32 pixels. The out
// file is "PLCU" and, per cursor, its id and byte count (little-endian DWORDs) and its stored form
// (the hot spot, a 32-bit DIB of twice the height bottom-up, then the AND mask).
//
//   plumera-mkicons strip <own svg folder> <out.png> <name>...
//   plumera-mkicons cells <w> <h> <step> <RRGGBB> <own svg folder> <out.png> <name>...
//
// writes one PNG strip of 40 x 40-pixel icons side by side, "<own svg folder>/<name>.svg" in the
// order given: the content icons of empty placeholders. "strip16" draws 16-pixel cells (the tab
// stop kinds of the tabs dialog).
#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <librsvg/rsvg.h>

#include <gdi_dib.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/zencoder.h"
#include "base/zstring.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/core/esrender.h"
#include "document/core/esdtimg.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/shapes/esshapeholder.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "graphics/render/gdc.h"

namespace
{
namespace fs = std::filesystem;

// The reader's layout: the left edge of each drawing, their top, and the units of a pixel.
constexpr int kDrawingX[3] = {1600, 16000, 33600};
constexpr int kDrawingY = 1600;
constexpr int kUnitsPerPixel = 800;
constexpr int kDrawingPixels[3] = {16, 20, 24};

enum class Kind
{
    breeze,
    own,
    glyph,
    formula,
};

struct Icon
{
    int context = 0;
    Kind kind = Kind::breeze;
    std::string name;
    unsigned code = 0; // a glyph's character or a formula's code
    const char* table = nullptr;
    int line = 0;
};

// The program's own faces a glyph is looked for in, the math face first.
const char* const kGlyphFaces[] = {"Tarnwell.ttf", "RiZadez.ttf", "VYEngineering.ttf", "TarnwellItalic.ttf"};
// The theme's ink.
constexpr double kInk[3] = {0x23 / 255.0, 0x26 / 255.0, 0x29 / 255.0};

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

// What `draw` paints into a square of `pixels`, as a 32-bit ARGB bitmap (owned by the caller);
// null when it fails (its error is set) or leaves no ink.
Gdiplus::Bitmap* Paint(int pixels, const std::function<bool(cairo_t*, std::string&)>& draw, std::string& error)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    cairo_t* cr = cairo_create(surface);
    const bool drawn = draw(cr, error);
    cairo_destroy(cr);
    if (!drawn)
    {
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

// The SVG drawn into a square of `pixels`; null when librsvg cannot read it.
Gdiplus::Bitmap* RenderSvg(const fs::path& svg, int pixels, std::string& error)
{
    return Paint(pixels, [&](cairo_t* cr, std::string& failure) {
        GError* err = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
        if (!handle)
        {
            failure = err ? err->message : "unreadable";
            if (err) g_error_free(err);
            return false;
        }
        const RsvgRectangle viewport{0, 0, (double)pixels, (double)pixels};
        const gboolean drawn = rsvg_handle_render_document(handle, cr, &viewport, &err);
        g_object_unref(handle);
        if (!drawn)
        {
            failure = err ? err->message : "not drawn";
            if (err) g_error_free(err);
            return false;
        }
        return true;
    }, error);
}

// The program's own faces, opened once; each keeps its FreeType face and its cairo face.
class GlyphFaces
{
public:
    ~GlyphFaces()
    {
        for (Face& f : faces_) cairo_font_face_destroy(f.cairo); // releases the FreeType face too
        if (library_) FT_Done_FreeType(library_);
    }
    bool Open(const fs::path& folder, std::string& error)
    {
        if (FT_Init_FreeType(&library_) != 0)
        {
            error = "FreeType does not start";
            return false;
        }
        for (const char* file : kGlyphFaces)
        {
            const fs::path path = folder / file;
            FT_Face face = nullptr;
            if (FT_New_Face(library_, path.c_str(), 0, &face) != 0)
            {
                error = "cannot read the face " + path.string() + " (build the fonts first)";
                return false;
            }
            cairo_font_face_t* cairo = cairo_ft_font_face_create_for_ft_face(face, 0);
            static const cairo_user_data_key_t key{};
            cairo_font_face_set_user_data(cairo, &key, face, [](void* f) { FT_Done_Face((FT_Face)f); });
            faces_.push_back({face, cairo});
        }
        return true;
    }
    // The first face with a glyph for `code`, null when none has one.
    cairo_font_face_t* Find(unsigned code, unsigned& glyph) const
    {
        for (const Face& f : faces_)
            if ((glyph = FT_Get_Char_Index(f.ft, code)) != 0) return f.cairo;
        return nullptr;
    }

private:
    struct Face
    {
        FT_Face ft;
        cairo_font_face_t* cairo;
    };
    FT_Library library_ = nullptr;
    std::vector<Face> faces_;
};

// The character in the theme's ink at an em of the cell, its ink box centred: one larger than
// seven eighths of the cell shrinks to fit, a mark smaller than two fifths (a dot) grows to
// that, the rest keep their size, so that small and capital letters stay apart. The outline is
// thickened by a twentieth of the cell, so that thin strokes and dots keep their ink at 16 pixels.
Gdiplus::Bitmap* RenderGlyph(const GlyphFaces& faces, unsigned code, int pixels, std::string& error)
{
    unsigned index = 0;
    cairo_font_face_t* face = faces.Find(code, index);
    if (!face)
    {
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", code);
        error = std::string("no face of the program's own has ") + name;
        return nullptr;
    }
    return Paint(pixels, [&](cairo_t* cr, std::string&) {
        const double room = pixels * 0.875;
        // Unhinted outlines and exact extents: the hinted ones are whole pixels, and a dot's box
        // would be off by half its size.
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_set_font_options(cr, options);
        cairo_font_options_destroy(options);
        cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, pixels);
        cairo_glyph_t glyph{index, 0, 0};
        cairo_text_extents_t ink;
        cairo_glyph_extents(cr, &glyph, 1, &ink);
        const double side = std::max(ink.width, ink.height);
        const double scale = side > 0 ? std::clamp(side, pixels * 0.4, room) / side : 1;
        cairo_set_font_size(cr, pixels * scale);
        cairo_glyph_extents(cr, &glyph, 1, &ink);
        glyph.x = (pixels - ink.width) / 2 - ink.x_bearing;
        glyph.y = (pixels - ink.height) / 2 - ink.y_bearing;
        cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
        cairo_glyph_path(cr, &glyph, 1);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, pixels / 20.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        return true;
    }, error);
}

// The template of the formula code, drawn black on white by the document library into a
// square of `pixels`, then turned into the theme's ink (white is clear), its empty boxes as
// accent squares; null when the code builds no template.
Gdiplus::Bitmap* RenderFormula(esStyleSheet* sheet, unsigned code, int pixels, std::string& error)
{
    const WORD type = (WORD)(code >> 24);
    esEQLine factory;
    std::unique_ptr<esObject> made(factory.CreateObject(type));
    if (!made || !made->isKindOf(esTextItem::ID()))
    {
        error = "the code's type makes no formula template";
        return nullptr;
    }
    auto* item = static_cast<esTextItem*>(made.get());
    item->CreateItem(code & 0xFFFFFF, sheet);
    item->OnCreate(sheet);
    item->RecalcLayout(nullptr, sheet, 0, 1.0f);
    const int width = item->Width(), height = item->Height();
    if (width <= 0 || height <= 0)
    {
        error = "the template lays out to nothing";
        return nullptr;
    }
    // The item's units onto the square: its larger side over seven eighths, centred. It is
    // drawn at twice the size, and each pixel takes the darkest of its four, so that hairlines
    // keep a whole pixel of ink in a 16-pixel cell.
    const double side = std::max(width, height) * 8.0 / 7.0;
    const double units = side / pixels;
    const double left = (side - width) / 2, top = (side - height) / 2;
    const int fine = pixels * 2;

    HDC memory = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP section = GdiCreateDib32(fine, fine, &bits, memory);
    if (!section || !bits)
    {
        ::DeleteDC(memory);
        error = "no drawing surface";
        return nullptr;
    }
    HGDIOBJ old = ::SelectObject(memory, section);
    std::fill_n(static_cast<uint32_t*>(bits), fine * fine, 0xFFFFFFFFu);
    {
        // The render draws through its graphics, whose transform (not the device's mapping)
        // takes the item's units to pixels.
        eg_gui::GDC dc(memory);
        esRender render(&dc, sheet);
        const UINT state = render.SetGraphicsMode((float)(2 / units), (float)(2 * left / units), (float)(2 * top / units));
        item->Draw(&render, nullptr, 0, 0, 0, 1.0f);
        render.RestoreGraphics(state);
    }
    ::GdiFlush();
    std::vector<int> cover((size_t)(pixels * pixels), 0);
    const auto* fineBits = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < fine; ++y)
        for (int x = 0; x < fine; ++x)
        {
            const uint32_t p = fineBits[(size_t)(y * fine + x)];
            const int light = std::min({(int)((p >> 16) & 0xFF), (int)((p >> 8) & 0xFF), (int)(p & 0xFF)});
            int& c = cover[(size_t)((y / 2) * pixels + x / 2)];
            c = std::max(c, 255 - light);
        }
    ::SelectObject(memory, old);
    ::DeleteObject(section);
    ::DeleteDC(memory);

    std::vector<RECT> empty;
    for (int i = 0; i < item->GetBoxCount(); ++i)
        if (esEquBox* box = item->box(i))
        {
            const esTextLine* line = box->GetFirst();
            if (line && (line->length() > 0 || box->GetLineCount() > 1)) continue;
            RECT r;
            box->GetBoxRect(&r);
            if (r.right > r.left && r.bottom > r.top) empty.push_back(r);
        }
    return Paint(pixels, [&](cairo_t* cr, std::string&) {
        // The ink: darkness is cover, in the theme's ink.
        cairo_surface_t* target = cairo_get_target(cr);
        cairo_surface_flush(target);
        unsigned char* data = cairo_image_surface_get_data(target);
        const int stride = cairo_image_surface_get_stride(target);
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x)
            {
                const double a = cover[(size_t)(y * pixels + x)] / 255.0;
                const uint32_t out = ((uint32_t)std::lround(a * 255) << 24) |
                                     ((uint32_t)std::lround(kInk[0] * a * 255) << 16) |
                                     ((uint32_t)std::lround(kInk[1] * a * 255) << 8) |
                                     (uint32_t)std::lround(kInk[2] * a * 255);
                *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = out;
            }
        cairo_surface_mark_dirty(target);
        // An empty box: a square of its smaller side, within a fifth and a third of the cell.
        cairo_set_source_rgb(cr, 0x3d / 255.0, 0xae / 255.0, 0xe9 / 255.0);
        for (const RECT& r : empty)
        {
            const double w = (r.right - r.left) / units, h = (r.bottom - r.top) / units;
            const double size = std::clamp(std::min(w, h), pixels / 5.0, pixels / 3.0);
            const double cx = (left + (r.left + r.right) / 2.0) / units, cy = (top + (r.top + r.bottom) / 2.0) / units;
            cairo_rectangle(cr, std::round(cx - size / 2), std::round(cy - size / 2), std::round(size), std::round(size));
            cairo_fill(cr);
        }
        return true;
    }, error);
}

bool ReadTable(const char* path, std::vector<Icon>& icons, std::set<int>& seen)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::cerr << "plumera-mkicons: cannot read " << path << "\n";
        return false;
    }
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
        icon.table = path;
        bool good = (cells >> icon.context >> kind >> icon.name) && icon.context > 0 && icon.context <= 9999;
        if (good && kind == "formula")
        {
            // "0x" and up to eight hex digits, with a type code.
            icon.kind = Kind::formula;
            const std::string hex = icon.name.size() > 2 ? icon.name.substr(2) : "";
            good = icon.name.compare(0, 2, "0x") == 0 && !hex.empty() && hex.size() <= 8 &&
                   hex.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
            if (good) icon.code = (unsigned)std::stoul(hex, nullptr, 16);
            good = good && (icon.code >> 24) != 0;
        }
        else if (good && kind == "glyph")
        {
            // "U+" and four to six hex digits, a character that is not a surrogate.
            icon.kind = Kind::glyph;
            const std::string hex = icon.name.size() > 2 ? icon.name.substr(2) : "";
            good = icon.name.compare(0, 2, "U+") == 0 && hex.size() >= 4 && hex.size() <= 6 &&
                   hex.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
            if (good) icon.code = (unsigned)std::stoul(hex, nullptr, 16);
            good = good && icon.code <= 0x10FFFF && (icon.code < 0xD800 || icon.code > 0xDFFF);
        }
        else
        {
            icon.kind = kind == "own" ? Kind::own : Kind::breeze;
            good = good && (kind == "breeze" || kind == "own") &&
                   icon.name.find_first_of("/\\.") == std::string::npos;
        }
        if (!good)
        {
            std::cerr << path << ":" << number
                      << ": a line is a context id from 1 to 9999, \"breeze\" or \"own\" and a plain icon name, "
                         "\"glyph\" and a character as U+XXXX, or \"formula\" and a code as 0xTTXXXXXX\n";
            return false;
        }
        if (!seen.insert(icon.context).second)
        {
            std::cerr << path << ":" << number << ": context id " << icon.context << " has an icon in this set already\n";
            return false;
        }
        icons.push_back(icon);
    }
    return true;
}

// The cursor's stored form from an SVG drawn at 32 x 32: clear pixels go to the AND mask.
bool StoredCursor(const fs::path& svg, int hotX, int hotY, std::vector<unsigned char>& out, std::string& error)
{
    constexpr int side = 32;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* cr = cairo_create(surface);
    GError* err = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
    const RsvgRectangle viewport{0, 0, (double)side, (double)side};
    const bool drawn = handle && rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (handle) g_object_unref(handle);
    if (!drawn) error = err ? err->message : "not drawn";
    if (err) g_error_free(err);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const size_t pixelBytes = side * side * 4, maskBytes = side * side / 8;
    out.assign(4 + 40 + pixelBytes + maskBytes, 0);
    auto put = [&](size_t at, unsigned value, int bytes) {
        for (int b = 0; b < bytes; ++b) out[at + b] = (unsigned char)(value >> (8 * b));
    };
    put(0, (unsigned)hotX, 2);
    put(2, (unsigned)hotY, 2);
    put(4, 40, 4);           // biSize
    put(8, side, 4);         // biWidth
    put(12, 2 * side, 4);    // biHeight: colour rows and mask
    put(16, 1, 2);           // biPlanes
    put(18, 32, 2);          // biBitCount
    for (int y = 0; drawn && y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            uint32_t argb = 0;
            std::memcpy(&argb, data + y * stride + x * 4, 4);
            const unsigned a = argb >> 24;
            // Cairo's pixels are premultiplied; the stored form's are not.
            auto plain = [&](int shift) { return a ? std::min(255u, (((argb >> shift) & 0xFF) * 255 + a / 2) / a) : 0u; };
            const uint32_t stored = a ? (a << 24) | (plain(16) << 16) | (plain(8) << 8) | plain(0) : 0;
            const int row = side - 1 - y;
            put(44 + (size_t)(row * side + x) * 4, stored, 4);
            if (!a) out[44 + pixelBytes + row * (side / 8) + x / 8] |= (unsigned char)(0x80 >> (x % 8));
        }
    cairo_surface_destroy(surface);
    return drawn;
}

// The cursor mode: every row of the folder's table drawn into one file.
int WriteCursors(const fs::path& folder, const fs::path& outPath)
{
    std::ifstream table(folder / "cursors.txt");
    if (!table)
    {
        std::cerr << "plumera-mkicons: no cursor table in " << folder.string() << "\n";
        return 1;
    }
    std::string out = "PLCU", line;
    std::set<int> seen;
    while (std::getline(table, line))
    {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        int id = 0, hotX = 0, hotY = 0;
        if (!(row >> id >> hotX >> hotY) || id <= 0 || hotX < 0 || hotX > 31 || hotY < 0 || hotY > 31 ||
            !seen.insert(id).second)
        {
            std::cerr << "plumera-mkicons: bad cursor row \"" << line << "\"\n";
            return 1;
        }
        std::vector<unsigned char> stored;
        std::string error;
        const fs::path svg = folder / (std::to_string(id) + ".svg");
        if (!StoredCursor(svg, hotX, hotY, stored, error))
        {
            std::cerr << "plumera-mkicons: " << svg.string() << ": " << error << "\n";
            return 1;
        }
        for (unsigned v : {(unsigned)id, (unsigned)stored.size()})
            for (int b = 0; b < 4; ++b) out.push_back((char)(v >> (8 * b)));
        out.append(stored.begin(), stored.end());
    }
    std::ofstream file(outPath, std::ios::binary);
    file.write(out.data(), (std::streamsize)out.size());
    if (!file)
    {
        std::cerr << "plumera-mkicons: cannot write " << outPath.string() << "\n";
        return 1;
    }
    return 0;
}
// Draws each SVG into its cell of the surface (cell i at x = i * step, w x h pixels), stops at
// the first that fails, writes the picture as PNG and frees the surface; 1 on any failure.
int DrawCellsAndWrite(cairo_surface_t* surface, const fs::path& folder, char** names, int count, int step,
                      int w, int h, const fs::path& outPath)
{
    cairo_t* cr = cairo_create(surface);
    int failed = 0;
    for (int i = 0; i < count && !failed; ++i)
    {
        const fs::path svg = folder / (std::string(names[i]) + ".svg");
        GError* err = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &err);
        const RsvgRectangle viewport{(double)(step * i), 0, (double)w, (double)h};
        const bool drawn = handle && rsvg_handle_render_document(handle, cr, &viewport, &err);
        if (handle) g_object_unref(handle);
        if (!drawn)
        {
            std::cerr << "plumera-mkicons: " << svg.string() << ": " << (err ? err->message : "not drawn") << "\n";
            failed = 1;
        }
        if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    if (!failed && cairo_surface_write_to_png(surface, outPath.c_str()) != CAIRO_STATUS_SUCCESS)
    {
        std::cerr << "plumera-mkicons: cannot write " << outPath.string() << "\n";
        failed = 1;
    }
    cairo_surface_destroy(surface);
    return failed;
}

// The strip mode: each SVG drawn into its square cell of one picture.
int WriteStrip(const fs::path& folder, const fs::path& outPath, char** names, int count, int side)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side * count, side);
    return DrawCellsAndWrite(surface, folder, names, count, side, side, side, outPath);
}
// The cells mode: each SVG drawn into a cell of w x h pixels, cell i starting at x = i * step,
// over an opaque background of the colour given as RRGGBB (the picture's transparent colour).
int WriteCells(char** argv, int argc)
{
    const int w = std::atoi(argv[2]), h = std::atoi(argv[3]), step = std::atoi(argv[4]);
    const unsigned long key = std::strtoul(argv[5], nullptr, 16);
    const fs::path folder = argv[6], outPath = argv[7];
    const int count = argc - 8;
    if (w <= 0 || h <= 0 || step <= 0 || count <= 0) return 2;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, step * (count - 1) + w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, ((key >> 16) & 0xFF) / 255.0, ((key >> 8) & 0xFF) / 255.0, (key & 0xFF) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return DrawCellsAndWrite(surface, folder, argv + 8, count, step, w, h, outPath);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 9 && std::string(argv[1]) == "cells") return WriteCells(argv, argc);
    if (argc == 4 && std::string(argv[1]) == "cursors") return WriteCursors(argv[2], argv[3]);
    if (argc >= 5 && std::string(argv[1]) == "strip") return WriteStrip(argv[2], argv[3], argv + 4, argc - 4, 40);
    if (argc >= 5 && std::string(argv[1]) == "strip16") return WriteStrip(argv[2], argv[3], argv + 4, argc - 4, 16);
    if (argc < 7)
    {
        std::cerr << "usage: plumera-mkicons <large 0|1> <theme folder> <own svg folder> <font folder> <out.qrd> "
                     "<table.txt>...\n";
        return 2;
    }
    const int scale = std::atoi(argv[1]) ? 2 : 1;
    std::vector<Icon> icons;
    std::set<int> seen;
    for (int i = 6; i < argc; ++i)
        if (!ReadTable(argv[i], icons, seen)) return 1;
    const fs::path theme = argv[2];
    const fs::path own = argv[3];
    if (!fs::is_directory(theme / "actions"))
    {
        std::cerr << "plumera-mkicons: no icon theme at " << theme.string() << " (the breeze-icon-theme package)\n";
        return 1;
    }
    GlyphFaces faces;
    if (std::any_of(icons.begin(), icons.end(), [](const Icon& i) { return i.kind == Kind::glyph; }))
    {
        std::string error;
        if (!faces.Open(argv[4], error))
        {
            std::cerr << "plumera-mkicons: " << error << "\n";
            return 1;
        }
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
            std::string error;
            Gdiplus::Bitmap* bitmap = nullptr;
            if (icon.kind == Kind::formula)
            {
                bitmap = RenderFormula(sheet, icon.code, pixels * scale, error);
                if (!bitmap)
                {
                    std::cerr << icon.table << ":" << icon.line << ": " << icon.name << ": " << error << "\n";
                    return 1;
                }
            }
            else if (icon.kind == Kind::glyph)
            {
                bitmap = RenderGlyph(faces, icon.code, pixels * scale, error);
                if (!bitmap)
                {
                    std::cerr << icon.table << ":" << icon.line << ": " << error << "\n";
                    return 1;
                }
            }
            else
            {
                const bool mine = icon.kind == Kind::own;
                const fs::path source = mine ? own / (icon.name + ".svg") : FindThemeIcon(theme, icon.name, pixels * scale);
                if (source.empty() || !fs::exists(source))
                {
                    std::cerr << icon.table << ":" << icon.line << ": no icon \"" << icon.name << "\""
                              << (mine ? " in " + own.string() : " in the theme") << "\n";
                    return 1;
                }
                bitmap = RenderSvg(source, pixels * scale, error);
                if (!bitmap)
                {
                    std::cerr << source.string() << ": " << error << "\n";
                    return 1;
                }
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
        std::cerr << "plumera-mkicons: the tables name no icon\n";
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
