#pragma once
// Coverage masks of glyphs, made once from the outline and kept for the thread: text drawn on
// pixels is composited from them instead of scan-converting every outline at every paint.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Gdiplus::detail
{

// A glyph's coverage at one sub-pixel phase of its origin: A8 values, `width` to a row, the
// top-left one at (x, y) pixels from the whole pixel that holds the origin. No ink: width 0.
struct GlyphMask
{
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<uint8_t> coverage;
};

// Everything a glyph's coverage depends on.
struct GlyphMaskKey
{
    const void* face = nullptr; // the cairo face: file, face index and synthetic bold
    bool obliquen = false;      // synthetic italic
    uint32_t gid = 0;
    double matrix[4] = {0, 0, 0, 0}; // em space to device: xx, yx, xy, yy
    int antialias = 0;
    int phaseX = 0, phaseY = 0; // where the origin lies in its pixel, in quarters
    bool operator==(const GlyphMaskKey& o) const;
};

struct GlyphMaskKeyHash
{
    size_t operator()(const GlyphMaskKey& k) const;
};

// Origins are placed to a quarter pixel: a glyph moves by an eighth at most, and a few phases
// serve every position.
constexpr int kGlyphPhases = 4;

// The glyph masks lately used on one thread, most recent first. Bounded in entries and in bytes;
// a mask too large to be worth keeping is made for its drawing only.
class GlyphMaskCache
{
public:
    static constexpr size_t kMaxEntries = 4096;
    static constexpr size_t kMaxBytes = size_t(4) << 20;
    static constexpr size_t kMaxMaskBytes = kMaxBytes / 16;

    std::shared_ptr<const GlyphMask> Find(const GlyphMaskKey& key);
    void Keep(const GlyphMaskKey& key, std::shared_ptr<const GlyphMask> mask);
    size_t Entries() const { return order_.size(); }
    size_t Bytes() const { return bytes_; }
    void Clear();

private:
    struct Entry
    {
        GlyphMaskKey key;
        std::shared_ptr<const GlyphMask> mask;
        size_t bytes;
    };
    std::list<Entry> order_;
    std::unordered_map<GlyphMaskKey, std::list<Entry>::iterator, GlyphMaskKeyHash> index_;
    size_t bytes_ = 0;
};

// The calling thread's masks.
GlyphMaskCache& ThreadGlyphMasks();

// The coverage of glyph `gid` of the face, drawn with the font matrix and `toDevice` (glyph origin
// at the user origin; its translation is the phase) through the same outline fill a path of it
// would get.
GlyphMask RasteriseGlyph(cairo_font_face_t* face, const cairo_matrix_t& fontMatrix,
                         const cairo_matrix_t& toDevice, uint32_t gid, cairo_antialias_t antialias);

} // namespace Gdiplus::detail
