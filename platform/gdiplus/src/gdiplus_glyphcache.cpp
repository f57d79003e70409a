// Glyph coverage masks: rasterised from the glyph's outline once per phase and kept per thread.
#include "platform/gdiplus/src/gdiplus_glyphcache.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace Gdiplus::detail
{

// Renders glyph outlines into 8-bit coverage masks and holds finished masks in a bounded,
// least-recently-used cache. RasteriseGlyph never touches the cache, so looking up with Find and
// storing with Keep is left to the caller. The list orders entries by use, the index maps each key
// to its list node, and bytes_ sums their charged sizes; all three must change together. Nothing
// locks, because ThreadGlyphMasks gives each thread its own cache.
bool GlyphMaskKey::operator==(const GlyphMaskKey& o) const
{
    // Matrix bytes are compared because the hash reads the same bits: 0.0 and -0.0 are equal to ==
    // but would hash differently.
    return face == o.face && obliquen == o.obliquen && gid == o.gid && antialias == o.antialias &&
           phaseX == o.phaseX && phaseY == o.phaseY && std::memcmp(matrix, o.matrix, sizeof matrix) == 0;
}

size_t GlyphMaskKeyHash::operator()(const GlyphMaskKey& k) const
{
    size_t h = std::hash<const void*>()(k.face);
    auto mix = [&h](uint64_t v)
    { h ^= std::hash<uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(k.gid);
    // Small fields share one word: obliquen 1, antialias 2, phaseX 3 and phaseY 1 give 1 + 4 + 768
    // + 65536 = 66309.
    mix((uint64_t)k.obliquen | (uint64_t)k.antialias << 1 | (uint64_t)k.phaseX << 8 |
        (uint64_t)k.phaseY << 16);
    for (double m : k.matrix)
    {
        uint64_t bits;
        std::memcpy(&bits, &m, sizeof bits);
        mix(bits);
    }
    return h;
}

std::shared_ptr<const GlyphMask> GlyphMaskCache::Find(const GlyphMaskKey& key)
{
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // Splicing relinks the node without invalidating its iterator, so the index needs no update.
    order_.splice(order_.begin(), order_, it->second);
    return it->second->mask;
}

void GlyphMaskCache::Keep(const GlyphMaskKey& key, std::shared_ptr<const GlyphMask> mask)
{
    if (!mask) return;
    // The bookkeeping of an entry counts as well: many tiny masks must not pass the bound either.
    const size_t bytes = mask->coverage.size() + sizeof(GlyphMask) + sizeof(Entry) + 64;
    if (bytes > kMaxMaskBytes) return;
    // An old entry goes first, or its bytes would count twice and the emplace below would leave
    // the index on the old node.
    auto found = index_.find(key);
    if (found != index_.end())
    {
        bytes_ -= found->second->bytes;
        order_.erase(found->second);
        index_.erase(found);
    }
    // Ends at the latest with an empty list, where a mask within kMaxMaskBytes fits.
    while (!order_.empty() && (order_.size() >= kMaxEntries || bytes_ + bytes > kMaxBytes))
    {
        bytes_ -= order_.back().bytes;
        // The key lives in the list node, so the index entry must go before the node does.
        index_.erase(order_.back().key);
        order_.pop_back();
    }
    order_.push_front(Entry{key, std::move(mask), bytes});
    index_.emplace(key, order_.begin());
    bytes_ += bytes;
}

void GlyphMaskCache::Clear()
{
    index_.clear();
    order_.clear();
    bytes_ = 0;
}

GlyphMaskCache& ThreadGlyphMasks()
{
    thread_local GlyphMaskCache cache;
    return cache;
}

// A mask of width 0 means either no ink or a cairo failure; the caller cannot tell which.
GlyphMask RasteriseGlyph(cairo_font_face_t* face, const cairo_matrix_t& fontMatrix,
                         const cairo_matrix_t& toDevice, uint32_t gid, cairo_antialias_t antialias)
{
    GlyphMask out;
    // The outline in device space first, to learn the pixels it reaches.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
    cairo_set_font_face(cr, face);
    cairo_set_matrix(cr, &toDevice);
    cairo_set_font_matrix(cr, &fontMatrix);
    cairo_glyph_t g = {gid, 0, 0};
    cairo_glyph_path(cr, &g, 1);
    // The path is already stored in device space; under the identity, extents and copy come back
    // in device pixels.
    cairo_identity_matrix(cr);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_path_t* path = cairo_copy_path(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && path &&
                    path->status == CAIRO_STATUS_SUCCESS && x1 > x0 && y1 > y0 && std::isfinite(x0) &&
                    std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    if (!ok)
    {
        if (path) cairo_path_destroy(path);
        return out;
    }
    // Rounded outwards: x from -0.25 to 6.5 gives px0 = -1 and w = 7 + 1 = 8.
    const int px0 = (int)std::floor(x0), py0 = (int)std::floor(y0);
    const int w = (int)std::ceil(x1) - px0, h = (int)std::ceil(y1) - py0;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
    {
        // Whole-pixel shifts keep the outline's fixed-point coordinates exactly.
        cairo_t* m = cairo_create(s);
        cairo_translate(m, -px0, -py0);
        cairo_append_path(m, path);
        cairo_set_fill_rule(m, CAIRO_FILL_RULE_WINDING);
        cairo_set_antialias(m, antialias);
        // The default source is opaque black, so the alpha written is the coverage itself.
        cairo_fill(m);
        cairo_destroy(m);
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        out.x = px0;
        out.y = py0;
        out.width = w;
        out.height = h;
        out.coverage.resize((size_t)w * (size_t)h);
        // Cairo pads rows, the mask does not: width 5 has stride 8, so rows are copied singly.
        for (int row = 0; row < h; ++row)
            std::memcpy(out.coverage.data() + (size_t)row * (size_t)w, data + (size_t)row * (size_t)stride,
                        (size_t)w);
    }
    cairo_surface_destroy(s);
    cairo_path_destroy(path);
    return out;
}

} // namespace Gdiplus::detail
