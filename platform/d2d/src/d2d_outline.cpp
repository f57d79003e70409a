// Glyph outlines for IDWriteFontFace::GetGlyphRunOutline, read with FreeType from the face's file
// in design units and scaled to the em size; conic segments become cubics.
#include "platform/d2d/src/d2d_internal.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <map>
#include <mutex>
#include <utility>

namespace d2d_impl
{
namespace
{
// One library and the faces opened from it, for the process; FreeType faces are not shared
// between threads, so every use holds the lock.
std::mutex g_outlineLock;

FT_Library OutlineLibrary()
{
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

FT_Face OutlineFace(const GdipPlatformFace& face)
{
    static std::map<std::pair<std::string, int>, FT_Face> faces;
    const auto key = std::make_pair(face.file, face.index);
    auto it = faces.find(key);
    if (it != faces.end()) return it->second;
    FT_Face f = nullptr;
    if (!OutlineLibrary() || FT_New_Face(OutlineLibrary(), face.file.c_str(), face.index, &f) != 0) f = nullptr;
    faces[key] = f;
    return f;
}

struct OutlineWalk
{
    ID2D1SimplifiedGeometrySink* sink;
    double scale;
    double x, y;
    bool oblique;
    bool open;
    D2D1_POINT_2F last;

    D2D1_POINT_2F Map(const FT_Vector* v) const
    {
        double gx = v->x * scale, gy = -v->y * scale;
        // The synthetic italic's shear, as the drawing of the same face applies it.
        if (oblique) gx -= 0.2 * gy;
        return D2D1_POINT_2F{(float)(x + gx), (float)(y + gy)};
    }
};

int OutlineMoveTo(const FT_Vector* to, void* user)
{
    auto* w = static_cast<OutlineWalk*>(user);
    if (w->open) w->sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    w->last = w->Map(to);
    w->sink->BeginFigure(w->last, D2D1_FIGURE_BEGIN_FILLED);
    w->open = true;
    return 0;
}

int OutlineLineTo(const FT_Vector* to, void* user)
{
    auto* w = static_cast<OutlineWalk*>(user);
    w->last = w->Map(to);
    w->sink->AddLines(&w->last, 1);
    return 0;
}

int OutlineConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    auto* w = static_cast<OutlineWalk*>(user);
    const D2D1_POINT_2F c = w->Map(control), p = w->Map(to), a = w->last;
    // The same curve as a cubic: both controls two thirds of the way to the conic's control.
    const D2D1_BEZIER_SEGMENT b{{a.x + 2.0f / 3.0f * (c.x - a.x), a.y + 2.0f / 3.0f * (c.y - a.y)},
                                {p.x + 2.0f / 3.0f * (c.x - p.x), p.y + 2.0f / 3.0f * (c.y - p.y)},
                                p};
    w->sink->AddBeziers(&b, 1);
    w->last = p;
    return 0;
}

int OutlineCubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    auto* w = static_cast<OutlineWalk*>(user);
    const D2D1_BEZIER_SEGMENT b{w->Map(c1), w->Map(c2), w->Map(to)};
    w->sink->AddBeziers(&b, 1);
    w->last = b.point3;
    return 0;
}
} // namespace

HRESULT GlyphRunOutline(const GdipPlatformFace& face, FLOAT emSize, const UINT16* indices, const FLOAT* advances,
                        const DWRITE_GLYPH_OFFSET* offsets, UINT32 count, BOOL rtl,
                        ID2D1SimplifiedGeometrySink* sink)
{
    if (!sink || (count && !indices)) return E_INVALIDARG;
    std::lock_guard<std::mutex> guard(g_outlineLock);
    FT_Face f = OutlineFace(face);
    if (!f || f->units_per_EM == 0) return E_FAIL;
    sink->SetFillMode(D2D1_FILL_MODE_WINDING);
    static const FT_Outline_Funcs funcs{OutlineMoveTo, OutlineLineTo, OutlineConicTo, OutlineCubicTo, 0, 0};
    double pen = 0;
    for (UINT32 i = 0; i < count; i++)
    {
        const double advance = advances ? advances[i] : 0;
        if (rtl) pen -= advance;
        const double dx = offsets ? offsets[i].advanceOffset : 0;
        const double dy = offsets ? offsets[i].ascenderOffset : 0;
        OutlineWalk walk{sink, emSize / (double)f->units_per_EM, pen + (rtl ? -dx : dx), -dy, face.obliquen, false,
                         D2D1_POINT_2F{0, 0}};
        if (!rtl) pen += advance;
        if (FT_Load_Glyph(f, indices[i], FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0 ||
            f->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            continue; // a glyph without an outline (a space, a bitmap) adds nothing
        if (face.embolden) FT_Outline_Embolden(&f->glyph->outline, f->units_per_EM / 24);
        FT_Outline_Decompose(&f->glyph->outline, &funcs, &walk);
        if (walk.open) sink->EndFigure(D2D1_FIGURE_END_CLOSED);
    }
    return S_OK;
}

} // namespace d2d_impl
