// Text output and measurement: TextOutW, ExtTextOutW, GetTextExtentPoint32W,
// GetCharABCWidthsW, GetTextMetricsW and the user side's DrawTextW / DrawTextExW.
//
// Glyphs come from the font fontconfig matches for the LOGFONTW (face, weight, italic), one
// glyph per code point (no shaping, as GDI's plain text functions), drawn through cairo on the
// device context's surface. A character the font lacks comes from the face fontconfig finds
// for it at the same size, as GDI links fonts: a string is laid out in runs by the face each
// character comes from. Metrics are read from the same scaled fonts and runs, so that what is
// measured is what is drawn.
#include "platform/gdi/include/gdi_fonts.h"
#include "platform/gdi/include/gdi_textruns.h"
#include "platform/gdi/src/gdi_internal.h"
#include "platform/gdi/src/gdi_metafile_internal.h"
#include "wintext.h"

#include <cairo-ft.h>
#include <pixman.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <fontconfig/fcfreetype.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace gdi;

namespace
{
constexpr double kDefaultEm = 16.0;

// Where the calling thread's drawn runs go (PlatformTextRecording); null when nobody watches.
thread_local std::vector<PLATFORM_TEXT_RUN>* t_runs = nullptr;

// Font faces live for the process: a handful of faces, matched once each.
cairo_font_face_t* FaceFor(const LOGFONTW& lf)
{
    static std::mutex lock;
    static std::map<std::tuple<std::string, int, bool>, cairo_font_face_t*> faces;
    std::string family;
    {
        int n = 0;
        while (n < LF_FACESIZE && lf.lfFaceName[n])
        {
            ++n;
        }
        family = PlatformToUtf8(lf.lfFaceName, static_cast<size_t>(n));
    }
    const int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    const bool italic = lf.lfItalic != 0;
    std::lock_guard<std::mutex> guard(lock);
    auto key = std::make_tuple(family, weight, italic);
    auto it = faces.find(key);
    if (it != faces.end())
    {
        return it->second;
    }
    // Without a match the request itself names the face: it is destroyed only after use.
    FcPattern* match = MatchFontPattern(lf);
    cairo_font_face_t* face = CreateFaceForMatch(lf, match);
    FcPatternDestroy(match);
    faces.emplace(key, face);
    return face;
}

// The face fontconfig gives for a code point the selected face lacks, as GDI+ draws it with.
// Null when no face has the code point. Faces live for the process, one for each font file and
// style, whatever characters it serves.
cairo_font_face_t* FallbackFaceFor(char32_t c, const LOGFONTW& lf)
{
    static std::mutex lock;
    static std::map<std::tuple<char32_t, bool, bool>, cairo_font_face_t*> faces;
    static std::map<std::tuple<std::string, int, bool, bool>, cairo_font_face_t*> files;
    const bool bold = lf.lfWeight >= FW_SEMIBOLD, italic = lf.lfItalic != 0;
    std::lock_guard<std::mutex> guard(lock);
    const auto key = std::make_tuple(c, bold, italic);
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    FcConfig* config = PlatformFontConfig();
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, c);
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    cairo_font_face_t* face = nullptr;
    if (FcPattern* match = PlatformMatchCovering(config, pattern, c))
    {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, c) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        {
            const auto at = std::make_tuple(std::string(reinterpret_cast<const char*>(file)), index, bold, italic);
            auto it = files.find(at);
            if (it == files.end())
            {
                it = files.emplace(at, CreateFaceForMatch(lf, match)).first;
            }
            face = it->second;
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(set);
    FcPatternDestroy(pattern);
    faces.emplace(key, face);
    return face;
}

// The glyph index of each code point in the font's face, as cairo maps text (0: the face
// lacks it); all 0 when the face cannot be read.
void GlyphIndices(cairo_scaled_font_t* font, const char32_t* code, size_t count, unsigned long* out)
{
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = face ? FcFreeTypeCharIndex(face, code[i]) : 0;
    }
    if (face)
    {
        cairo_ft_scaled_font_unlock_face(font);
    }
}

double Advance(cairo_scaled_font_t* font, unsigned long index)
{
    const cairo_glyph_t g{index, 0, 0};
    cairo_text_extents_t te{};
    cairo_scaled_font_glyph_extents(font, &g, 1, &te);
    return te.x_advance;
}

// Below the space are control characters: no face draws them, so none is looked for.
bool WantsFallback(char32_t c)
{
    return c >= 0x20;
}

// The code point at text[i] and how many UTF-16 units it takes (a lone surrogate is U+FFFD).
char32_t CodePointAt(LPCWSTR text, size_t count, size_t i, size_t& units)
{
    const char32_t c = text[i];
    units = 1;
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
    {
        units = 2;
        return 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
    }
    return c >= 0xD800 && c < 0xE000 ? 0xFFFD : c;
}

// Text laid out from device (0, 0) along the baseline, in runs of one font each.
struct Laid
{
    struct Run
    {
        cairo_scaled_font_t* font; // borrowed from the TextFont
        bool fallback;             // not the selected font
        size_t first, count;       // its glyphs
        size_t start, units;       // its UTF-16 units in the text
        double width;              // device pixels
    };
    std::vector<cairo_glyph_t> glyphs; // one per code point
    std::vector<Run> runs;
    double width = 0; // device pixels
};

// The selected font of a device context, scaled to its device pixels, and the faces that stand
// in for it at the same size.
// A selected font at one device scale: the scaled font, its extents and the stand-ins made for
// it, kept per thread so that measuring and drawing the same text share one font.
struct ScaledFontEntry
{
    cairo_scaled_font_t* font = nullptr;
    double ascent = 0, descent = 0;
    std::vector<std::pair<cairo_font_face_t*, cairo_scaled_font_t*>> fallbacks; // owned scaled fonts

    ScaledFontEntry() = default;
    ScaledFontEntry(const ScaledFontEntry&) = delete;
    ScaledFontEntry& operator=(const ScaledFontEntry&) = delete;
    ~ScaledFontEntry()
    {
        cairo_scaled_font_destroy(font);
        for (auto& f : fallbacks)
        {
            cairo_scaled_font_destroy(f.second);
        }
    }
};

bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b)
{
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           std::char_traits<WCHAR>::compare(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0;
}

std::shared_ptr<ScaledFontEntry> MakeScaledFont(const LOGFONTW& lf, double sy)
{
    auto entry = std::make_shared<ScaledFontEntry>();
    cairo_font_face_t* face = FaceFor(lf);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
    {
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    }
    cairo_matrix_t ctm, fm;
    cairo_matrix_init_identity(&ctm);
    double em = kDefaultEm;
    if (lf.lfHeight < 0)
    {
        em = -static_cast<double>(lf.lfHeight);
    }
    else if (lf.lfHeight > 0)
    {
        // A cell height: the em is the part of it that ascent and descent leave.
        cairo_matrix_init_scale(&fm, 1000, 1000);
        cairo_scaled_font_t* unit = cairo_scaled_font_create(face, &fm, &ctm, options);
        cairo_font_extents_t fe;
        cairo_scaled_font_extents(unit, &fe);
        cairo_scaled_font_destroy(unit);
        const double cell = (fe.ascent + fe.descent) / 1000.0;
        em = lf.lfHeight / (cell > 0 ? cell : 1.0);
    }
    em = std::clamp(em * sy, 0.5, 4096.0);
    cairo_matrix_init_scale(&fm, em, em);
    entry->font = cairo_scaled_font_create(face, &fm, &ctm, options);
    cairo_font_options_destroy(options);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(entry->font, &fe);
    entry->ascent = fe.ascent;
    entry->descent = fe.descent;
    return entry;
}

// The thread's recently used fonts, the latest first.
std::shared_ptr<ScaledFontEntry> ScaledFontFor(const LOGFONTW& lf, double sy)
{
    struct Cached
    {
        LOGFONTW lf;
        double sy;
        std::shared_ptr<ScaledFontEntry> entry;
    };
    constexpr size_t kKept = 16;
    thread_local std::vector<Cached> cache;
    for (size_t i = 0; i < cache.size(); ++i)
    {
        if (cache[i].sy == sy && SameLogFont(cache[i].lf, lf))
        {
            std::rotate(cache.begin(), cache.begin() + static_cast<std::ptrdiff_t>(i), cache.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return cache.front().entry;
        }
    }
    auto entry = MakeScaledFont(lf, sy);
    if (cache.size() == kKept)
    {
        cache.pop_back();
    }
    cache.insert(cache.begin(), Cached{lf, sy, entry});
    return entry;
}

// A text drawn again and again (a list's labels at each repaint) is kept drawn: the coverage of
// its glyphs, placed by whole pixels from the pen's origin, added where glyphs overlap as cairo
// adds them. Painting the text colour through it gives the pixels cairo gives the glyphs.
struct KeptRunImage
{
    std::shared_ptr<cairo_surface_t> mask; // null until kept
    int x = 0, y = 0;                      // its top-left from the origin
    RECT ink{0, 0, 0, 0};                  // its pixels that have ink, in the mask
    int draws = 0;
    bool never = false; // the glyphs cannot be kept this way
};

// A laid-out text kept for the thread.
struct TextMemo
{
    std::shared_ptr<ScaledFontEntry> entry;
    std::u16string text;
    Laid laid;
    KeptRunImage drawn;
};

struct TextFont
{
    cairo_scaled_font_t* font = nullptr;
    cairo_matrix_t m{};     // logical to device
    double sx = 1, sy = 1;  // device pixels per logical unit
    double ascent = 0, descent = 0; // device pixels
    LOGFONTW lf{};

    explicit TextFont(const Dc& dc)
    {
        m = DeviceMatrix(dc.st);
        sx = std::hypot(m.xx, m.yx);
        sy = std::hypot(m.xy, m.yy);
        if (sx <= 0 || !std::isfinite(sx)) sx = 1;
        if (sy <= 0 || !std::isfinite(sy)) sy = 1;
        if (dc.st.font)
        {
            lf = dc.st.font->lf;
        }
        entry = ScaledFontFor(lf, sy);
        font = entry->font;
        ascent = entry->ascent;
        descent = entry->descent;
    }
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // The font at the same size whose face has c, for a c the selected face lacks; null when no
    // face has it.
    cairo_scaled_font_t* FallbackFor(char32_t c) const
    {
        cairo_font_face_t* face = FallbackFaceFor(c, lf);
        if (!face)
        {
            return nullptr;
        }
        for (const auto& f : entry->fallbacks)
        {
            if (f.first == face)
            {
                return f.second;
            }
        }
        cairo_matrix_t fm, ctm;
        cairo_scaled_font_get_font_matrix(font, &fm);
        cairo_scaled_font_get_ctm(font, &ctm);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_scaled_font_get_font_options(font, options);
        cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fm, &ctm, options);
        cairo_font_options_destroy(options);
        entry->fallbacks.emplace_back(face, scaled);
        return scaled;
    }

    // The glyph of c and the font it comes from: the selected font's, else the stand-in's.
    std::pair<cairo_scaled_font_t*, unsigned long> Glyph(char32_t c) const
    {
        unsigned long index = 0;
        GlyphIndices(font, &c, 1, &index);
        cairo_scaled_font_t* other = index == 0 && WantsFallback(c) ? FallbackFor(c) : nullptr;
        if (!other)
        {
            return {font, index};
        }
        GlyphIndices(other, &c, 1, &index);
        return {other, index};
    }

    // The glyphs of the text in runs by the font each character comes from; advances in device
    // pixels, from dx (logical units, one for each UTF-16 unit) when given.
    Laid Layout(LPCWSTR text, size_t count, const INT* dx) const
    {
        return dx ? LayoutAnew(text, count, dx) : Kept(text, count).laid;
    }

    // The text laid out with the font's own advances. Measuring a text and then drawing it lays
    // it out twice, and a repaint draws the same labels again: laid-out texts are kept per
    // thread, a few hundred of them in sets of four picked by the text and the font, the least
    // recently used of a set giving way. The reference holds until the thread's next layout.
    TextMemo& Kept(LPCWSTR text, size_t count) const
    {
        constexpr size_t kWays = 4, kSets = 64;
        thread_local std::vector<TextMemo> memos(kWays * kSets);
        const std::u16string_view key(text, count);
        const size_t hash = std::hash<std::u16string_view>{}(key) ^ std::hash<const void*>{}(entry.get());
        const auto set = memos.begin() + static_cast<std::ptrdiff_t>((hash % kSets) * kWays);
        auto way = set;
        while (way != set + kWays && (way->entry != entry || way->text != key))
        {
            ++way;
        }
        if (way == set + kWays)
        {
            --way;
            way->laid = LayoutAnew(text, count, nullptr);
            way->entry = entry;
            way->text.assign(key);
            way->drawn = KeptRunImage{};
        }
        // The latest first in its set.
        std::rotate(set, way, way + 1);
        return *set;
    }

private:
    Laid LayoutAnew(LPCWSTR text, size_t count, const INT* dx) const
    {
        std::vector<char32_t> code;
        std::vector<unsigned char> units; // of each code point
        code.reserve(count);
        units.reserve(count);
        for (size_t i = 0, u = 0; i < count; i += u)
        {
            code.push_back(CodePointAt(text, count, i, u));
            units.push_back(static_cast<unsigned char>(u));
        }
        const size_t n = code.size();
        std::vector<unsigned long> index(n);
        GlyphIndices(font, code.data(), n, index.data());
        // Which font each code point comes from, once one needs another than the selected.
        std::vector<cairo_scaled_font_t*> from;
        for (size_t i = 0; i < n; ++i)
        {
            if (index[i] == 0 && WantsFallback(code[i]))
            {
                if (cairo_scaled_font_t* other = FallbackFor(code[i]))
                {
                    from.resize(n, font);
                    from[i] = other;
                }
            }
        }
        Laid out;
        out.glyphs.reserve(n);
        double pen = 0;
        size_t unit = 0;
        for (size_t i = 0; i < n;)
        {
            cairo_scaled_font_t* runFont = from.empty() ? font : from[i];
            size_t end = from.empty() ? n : i + 1;
            while (end < n && from[end] == runFont)
            {
                ++end;
            }
            if (runFont != font)
            {
                GlyphIndices(runFont, code.data() + i, end - i, index.data() + i);
            }
            Laid::Run run{runFont, runFont != font, out.glyphs.size(), end - i, unit, 0, 0};
            const double runStart = pen;
            for (; i < end; ++i)
            {
                out.glyphs.push_back(cairo_glyph_t{index[i], pen, 0});
                if (dx)
                {
                    pen += dx[unit] * sx + (units[i] == 2 ? dx[unit + 1] * sx : 0);
                }
                else
                {
                    pen += Advance(runFont, index[i]);
                }
                unit += units[i];
            }
            run.units = unit - run.start;
            run.width = pen - runStart;
            out.runs.push_back(run);
        }
        out.width = pen;
        return out;
    }

private:
    std::shared_ptr<ScaledFontEntry> entry; // shared with the thread's cache
};

// Paints device rectangle r (exclusive right and bottom) within the drawable area in one colour.
void FillDevice(Target& t, const cairo_region_t* area, const RECT& r, COLORREF color)
{
    cairo_region_t* fill = RectRegion(r.left, r.top, r.right, r.bottom);
    cairo_region_intersect(fill, area);
    const uint32_t argb = t.mono ? MonoPixel(ArgbFromColorref(color)) : ArgbFromColorref(color);
    const int n = cairo_region_num_rectangles(fill);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t rc;
        cairo_region_get_rectangle(fill, i, &rc);
        for (int y = rc.y; y < rc.y + rc.height; ++y)
        {
            uint32_t* row = t.Row(y);
            std::fill(row + rc.x, row + rc.x + rc.width, argb);
        }
    }
    cairo_region_destroy(fill);
}

// The same onto a printer page's recording.
void FillVector(cairo_surface_t* record, const cairo_region_t* area, const RECT& r, COLORREF color)
{
    cairo_region_t* fill = RectRegion(r.left, r.top, r.right, r.bottom);
    cairo_region_intersect(fill, area);
    cairo_t* cr = cairo_create(record);
    const int n = cairo_region_num_rectangles(fill);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t rc;
        cairo_region_get_rectangle(fill, i, &rc);
        cairo_rectangle(cr, rc.x, rc.y, rc.width, rc.height);
    }
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_region_destroy(fill);
}

// Clips the context to the region's rectangles.
void ClipToRegion(cairo_t* cr, const cairo_region_t* clip)
{
    const int n = cairo_region_num_rectangles(clip);
    for (int i = 0; i < n; ++i)
    {
        cairo_rectangle_int_t rc;
        cairo_region_get_rectangle(clip, i, &rc);
        cairo_rectangle(cr, rc.x, rc.y, rc.width, rc.height);
    }
    cairo_clip(cr);
}

void SetTextSource(cairo_t* cr, uint32_t argb)
{
    cairo_set_source_rgb(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0);
}

// Whether cairo draws every glyph of the text as grey coverage of the text colour: no face with
// colour glyphs, none that may order subpixels.
bool GlyphsAreCoverage(const Laid& laid)
{
    for (const Laid::Run& r : laid.runs)
    {
        if (FaceFromPattern(cairo_scaled_font_get_font_face(r.font)))
        {
            return false;
        }
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_scaled_font_get_font_options(r.font, options);
        const bool subpixel = cairo_font_options_get_antialias(options) == CAIRO_ANTIALIAS_SUBPIXEL;
        cairo_font_options_destroy(options);
        FT_Face face = subpixel ? nullptr : cairo_ft_scaled_font_lock_face(r.font);
        if (!face)
        {
            return false;
        }
        const bool colour = FT_HAS_COLOR(face);
        cairo_ft_scaled_font_unlock_face(r.font);
        if (colour)
        {
            return false;
        }
    }
    return true;
}

// Whether painting through the coverage gives, over a grey, the pixels the glyphs give there and
// around it.
bool CoverageDrawsAsGlyphs(const Laid& laid, cairo_surface_t* mask, int left, int top)
{
    constexpr int kAround = 8;
    const int w = cairo_image_surface_get_width(mask) + 2 * kAround;
    const int h = cairo_image_surface_get_height(mask) + 2 * kAround;
    std::shared_ptr<cairo_surface_t> glyphs(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h),
                                            cairo_surface_destroy);
    std::shared_ptr<cairo_surface_t> through(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h),
                                             cairo_surface_destroy);
    std::vector<cairo_glyph_t> moved(laid.glyphs);
    for (cairo_glyph_t& g : moved)
    {
        g.x -= left - kAround;
        g.y -= top - kAround;
    }
    for (cairo_surface_t* s : {glyphs.get(), through.get()})
    {
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        if (s == glyphs.get())
        {
            for (const Laid::Run& r : laid.runs)
            {
                cairo_set_scaled_font(cr, r.font);
                cairo_show_glyphs(cr, moved.data() + r.first, static_cast<int>(r.count));
            }
        }
        else
        {
            cairo_mask_surface(cr, mask, kAround, kAround);
        }
        const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        cairo_surface_flush(s);
        if (!ok)
        {
            return false;
        }
    }
    const int stride = cairo_image_surface_get_stride(glyphs.get());
    return std::equal(cairo_image_surface_get_data(glyphs.get()),
                      cairo_image_surface_get_data(glyphs.get()) + static_cast<size_t>(stride) * h,
                      cairo_image_surface_get_data(through.get()));
}

// Adds up the coverage of the text's glyphs; false when they cannot be kept (no ink, or too large
// a picture to keep).
bool KeepRunImage(KeptRunImage& kept, const Laid& laid)
{
    constexpr double kMostPixels = 1 << 14;
    // Antialiasing and the rounding of glyph positions reach a pixel or so past the outlines.
    constexpr int kMargin = 2;
    double x0 = HUGE_VAL, y0 = HUGE_VAL, x1 = -HUGE_VAL, y1 = -HUGE_VAL;
    for (const Laid::Run& r : laid.runs)
    {
        const cairo_glyph_t* g = laid.glyphs.data() + r.first;
        cairo_text_extents_t te{};
        cairo_scaled_font_glyph_extents(r.font, g, static_cast<int>(r.count), &te);
        if (r.count == 0 || !(te.width > 0 && te.height > 0))
        {
            continue;
        }
        x0 = std::min(x0, g->x + te.x_bearing);
        y0 = std::min(y0, g->y + te.y_bearing);
        x1 = std::max(x1, g->x + te.x_bearing + te.width);
        y1 = std::max(y1, g->y + te.y_bearing + te.height);
    }
    if (!(x0 <= x1 && y0 <= y1) || (x1 - x0 + 2 * kMargin + 1) * (y1 - y0 + 2 * kMargin + 1) > kMostPixels)
    {
        return false;
    }
    const int left = static_cast<int>(std::floor(x0)) - kMargin, top = static_cast<int>(std::floor(y0)) - kMargin;
    const int w = static_cast<int>(std::ceil(x1)) + kMargin - left, h = static_cast<int>(std::ceil(y1)) + kMargin - top;
    std::shared_ptr<cairo_surface_t> mask(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h), cairo_surface_destroy);
    std::shared_ptr<cairo_surface_t> one(cairo_image_surface_create(CAIRO_FORMAT_A8, w, h), cairo_surface_destroy);
    if (cairo_surface_status(mask.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_status(one.get()) != CAIRO_STATUS_SUCCESS)
    {
        return false;
    }
    // Glyph by glyph: cairo composites glyphs whose outlines do not overlap one after another,
    // which a single coverage gives only while no pixel takes ink from two of them.
    unsigned char* sum = cairo_image_surface_get_data(mask.get());
    unsigned char* own = cairo_image_surface_get_data(one.get());
    const int stride = cairo_image_surface_get_stride(mask.get());
    cairo_t* cr = cairo_create(one.get());
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    bool disjoint = true;
    for (const Laid::Run& r : laid.runs)
    {
        cairo_set_scaled_font(cr, r.font);
        for (size_t i = r.first; i < r.first + r.count && disjoint; ++i)
        {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            const cairo_glyph_t g{laid.glyphs[i].index, laid.glyphs[i].x - left, laid.glyphs[i].y - top};
            cairo_show_glyphs(cr, &g, 1);
            cairo_surface_flush(one.get());
            for (int y = 0; y < h && disjoint; ++y)
            {
                for (int x = 0; x < w; ++x)
                {
                    unsigned char& to = sum[static_cast<size_t>(y) * stride + x];
                    const unsigned char from = own[static_cast<size_t>(y) * stride + x];
                    disjoint = disjoint && (from == 0 || to == 0);
                    to = static_cast<unsigned char>(to + from);
                }
            }
        }
    }
    cairo_destroy(cr);
    cairo_surface_mark_dirty(mask.get());
    RECT ink{w, h, 0, 0};
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            if (sum[static_cast<size_t>(y) * stride + x])
            {
                ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                           std::max<LONG>(ink.bottom, y + 1)};
            }
        }
    }
    kept.ink = ink;
    // Checked once, as cairo may cut a glyph to the box its metrics give.
    if (!disjoint || !CoverageDrawsAsGlyphs(laid, mask.get(), left, top))
    {
        return false;
    }
    kept.mask = std::move(mask);
    kept.x = left;
    kept.y = top;
    return true;
}

// Paints the colour through the coverage's inked part onto the target's pixels (flushed, and
// marked dirty after) as cairo composites a glyph's coverage: pixman's OVER of a solid colour,
// or that arithmetic eight pixels at a time.
void CompositeCoverage(cairo_surface_t* target, cairo_surface_t* mask, const RECT& ink, int x, int y, uint32_t argb)
{
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
    {
        cairo_t* cr = cairo_create(target);
        SetTextSource(cr, argb);
        cairo_mask_surface(cr, mask, x, y);
        cairo_destroy(cr);
        return;
    }
    const int left = std::max<int>(x + ink.left, 0), top = std::max<int>(y + ink.top, 0);
    const int right = std::min<int>(x + ink.right, cairo_image_surface_get_width(target));
    const int bottom = std::min<int>(y + ink.bottom, cairo_image_surface_get_height(target));
    if (left >= right || top >= bottom)
    {
        return;
    }
    const int stride = cairo_image_surface_get_stride(target), maskStride = cairo_image_surface_get_stride(mask);
    uint8_t* pixels = cairo_image_surface_get_data(target) + static_cast<size_t>(top) * stride + left * 4;
    const uint8_t* coverage =
        cairo_image_surface_get_data(mask) + static_cast<size_t>(top - y) * maskStride + (left - x);
    if (OverSolidThroughCoverage(reinterpret_cast<uint32_t*>(pixels), stride, coverage, maskStride, right - left,
                                 bottom - top, 0xFF000000u | (argb & 0xFFFFFFu)))
    {
        return;
    }
    pixman_image_t* to = pixman_image_create_bits(
        format == CAIRO_FORMAT_ARGB32 ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, cairo_image_surface_get_width(target),
        cairo_image_surface_get_height(target), reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target)),
        cairo_image_surface_get_stride(target));
    const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    pixman_image_t* through = pixman_image_create_bits(PIXMAN_a8, w, h,
                                                       reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(mask)),
                                                       cairo_image_surface_get_stride(mask));
    // As cairo makes a solid colour of an 8-bit one: each channel times 257.
    const pixman_color_t colour{static_cast<uint16_t>(((argb >> 16) & 0xFF) * 257),
                                static_cast<uint16_t>(((argb >> 8) & 0xFF) * 257),
                                static_cast<uint16_t>((argb & 0xFF) * 257), 0xFFFF};
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    if (to && through && solid)
    {
        pixman_image_composite32(PIXMAN_OP_OVER, solid, through, to, 0, 0, ink.left, ink.top, x + ink.left,
                                 y + ink.top, ink.right - ink.left, ink.bottom - ink.top);
    }
    for (pixman_image_t* image : {solid, through, to})
    {
        if (image)
        {
            pixman_image_unref(image);
        }
    }
}

// Paints a text drawn before through its kept coverage, its origin at (px, py) in whole device
// pixels; false when the text is not (yet) kept, for the glyphs to be drawn.
bool PaintKept(TextMemo& memo, cairo_surface_t* target, const cairo_region_t* clip, double px, double py,
               uint32_t argb)
{
    KeptRunImage& kept = memo.drawn;
    if (kept.never)
    {
        return false;
    }
    // A text drawn once is drawn from its glyphs; from its second time on, through its coverage.
    if (!kept.mask && (++kept.draws < 2 || !GlyphsAreCoverage(memo.laid) || !KeepRunImage(kept, memo.laid)))
    {
        kept.never = kept.draws >= 2;
        return false;
    }
    // Where the clip cuts through the text's ink, cairo cuts its glyphs by the boxes their metrics
    // give: those are drawn from the glyphs. Elsewhere the clip leaves the kept ink whole.
    const POINT at{static_cast<LONG>(px) + kept.x, static_cast<LONG>(py) + kept.y};
    const cairo_rectangle_int_t ink{at.x + kept.ink.left, at.y + kept.ink.top, kept.ink.right - kept.ink.left,
                                    kept.ink.bottom - kept.ink.top};
    if (ink.width <= 0 || cairo_region_contains_rectangle(clip, &ink) != CAIRO_REGION_OVERLAP_IN)
    {
        return false;
    }
    CompositeCoverage(target, kept.mask.get(), kept.ink, at.x, at.y, argb);
    return true;
}

// Draws the laid text's glyphs, moved to their place, and its lines.
void ShowGlyphs(cairo_surface_t* target, const cairo_region_t* clip, const Laid& laid, const TextFont& tf,
                uint32_t argb, double px, double py)
{
    cairo_t* cr = cairo_create(target);
    ClipToRegion(cr, clip);
    SetTextSource(cr, argb);
    for (const Laid::Run& r : laid.runs)
    {
        cairo_set_scaled_font(cr, r.font);
        cairo_show_glyphs(cr, laid.glyphs.data() + r.first, static_cast<int>(r.count));
    }
    if (tf.lf.lfUnderline || tf.lf.lfStrikeOut)
    {
        const double thick = std::max(1.0, std::round((tf.ascent + tf.descent) / 16));
        if (tf.lf.lfUnderline)
        {
            cairo_rectangle(cr, px, py + thick, laid.width, thick);
        }
        if (tf.lf.lfStrikeOut)
        {
            cairo_rectangle(cr, px, std::round(py - tf.ascent / 3), laid.width, thick);
        }
        cairo_fill(cr);
    }
    cairo_destroy(cr);
}

BOOL TextOutImpl(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx)
{
    auto dc = LookupDc(hdc);
    if (!dc || (count && !text))
    {
        return FALSE;
    }
    Target t;
    // A printer's page takes text and its background as vectors, without its pixels.
    cairo_surface_t* vector = dc->printer ? PrinterTextSurface(*dc) : nullptr;
    if (vector)
    {
        t.dc = dc;
        SurfaceBounds(*dc, t.width, t.height);
    }
    else if (!Acquire(dc, t))
    {
        return FALSE;
    }
    const auto fillBack = [&](const cairo_region_t* in, const RECT& r) {
        if (vector)
        {
            FillVector(vector, in, r, dc->st.bkColor);
        }
        else
        {
            FillDevice(t, in, r, dc->st.bkColor);
        }
    };
    cairo_region_t* area = DrawRegion(*dc, t.width, t.height);
    const DcState& st = dc->st;
    const bool hasRect = rect && (options & (ETO_OPAQUE | ETO_CLIPPED));
    RECT clipDev{};
    if (hasRect)
    {
        clipDev = DeviceRect(st, rect->left, rect->top, rect->right, rect->bottom);
    }
    if (!t.readOnly && hasRect && (options & ETO_OPAQUE))
    {
        fillBack(area, clipDev);
    }
    if (count)
    {
        TextFont tf(*dc);
        TextMemo* memo = dx ? nullptr : &tf.Kept(text, count);
        Laid laid = memo ? memo->laid : tf.Layout(text, count, dx);
        const double width = laid.width;
        if (t_runs)
        {
            for (const Laid::Run& r : laid.runs)
            {
                PLATFORM_TEXT_RUN run;
                run.text.assign(text + r.start, r.units);
                run.start = r.start;
                for (size_t i = r.first; i < r.first + r.count; ++i)
                {
                    run.glyphs.push_back(static_cast<UINT>(laid.glyphs[i].index));
                }
                run.fallback = r.fallback;
                run.width = r.width / tf.sx;
                t_runs->push_back(std::move(run));
            }
        }
        double ox = x, oy = y;
        if (st.textAlign & TA_UPDATECP)
        {
            ox = dc->st.curPos.x;
            oy = dc->st.curPos.y;
        }
        double px = tf.m.xx * ox + tf.m.xy * oy + tf.m.x0;
        double py = tf.m.yx * ox + tf.m.yy * oy + tf.m.y0;
        const UINT h = st.textAlign & (TA_CENTER | TA_RIGHT);
        if (h == TA_CENTER)
        {
            px -= width / 2;
        }
        else if (h == TA_RIGHT)
        {
            px -= width;
        }
        if ((st.textAlign & TA_BASELINE) == TA_BASELINE)
        {
        }
        else if (st.textAlign & TA_BOTTOM)
        {
            py -= tf.descent;
        }
        else
        {
            py += tf.ascent;
        }
        px = std::floor(px + 0.5);
        py = std::floor(py + 0.5);
        for (auto& g : laid.glyphs)
        {
            g.x += px;
            g.y = py;
        }
        if (dc->pathState == 1)
        {
            for (const Laid::Run& r : laid.runs)
            {
                PathAddGlyphs(*dc, r.font, laid.glyphs.data() + r.first, static_cast<int>(r.count), tf.m);
            }
        }
        else if (!t.readOnly)
        {
            cairo_region_t* clip = cairo_region_copy(area);
            if (hasRect && (options & ETO_CLIPPED))
            {
                cairo_region_t* r = RectRegion(clipDev.left, clipDev.top, clipDev.right, clipDev.bottom);
                cairo_region_intersect(clip, r);
                cairo_region_destroy(r);
            }
            if (st.bkMode == OPAQUE)
            {
                const RECT box{static_cast<LONG>(px), static_cast<LONG>(std::floor(py - tf.ascent + 0.5)),
                               static_cast<LONG>(std::floor(px + width + 0.5)),
                               static_cast<LONG>(std::floor(py + tf.descent + 0.5))};
                fillBack(clip, box);
            }
            cairo_surface_t* target = vector ? vector : t.surface;
            const uint32_t argb = t.mono ? MonoPixel(ArgbFromColorref(st.textColor)) : ArgbFromColorref(st.textColor);
            const bool plain = memo && !vector && !tf.lf.lfUnderline && !tf.lf.lfStrikeOut;
            if (!plain || !PaintKept(*memo, target, clip, px, py, argb))
            {
                ShowGlyphs(target, clip, laid, tf, argb, px, py);
            }
            cairo_region_destroy(clip);
        }
        if (st.textAlign & TA_UPDATECP)
        {
            dc->st.curPos.x += static_cast<LONG>(std::lround(width / tf.sx));
        }
    }
    cairo_region_destroy(area);
    if (vector)
    {
        PrinterVectorDrawn(*dc);
    }
    Release(t, !t.readOnly);
    return TRUE;
}

size_t Length(LPCWSTR text, int count)
{
    if (count >= 0)
    {
        return static_cast<size_t>(count);
    }
    size_t n = 0;
    while (text[n])
    {
        ++n;
    }
    return n;
}

struct Line
{
    std::u16string text;
    int width = 0;
};

int Measure(HDC hdc, const std::u16string& s)
{
    SIZE size{};
    GetTextExtentPoint32W(hdc, s.data(), static_cast<int>(s.size()), &size);
    return size.cx;
}

bool IsWide(UChar32 c)
{
    const int w = u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH);
    return w == U_EA_WIDE || w == U_EA_FULLWIDTH;
}

struct CloseBreaks
{
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using Breaks = std::unique_ptr<UBreakIterator, CloseBreaks>;

// One iterator of each kind a thread: opening one loads its rules.
UBreakIterator* ThreadBreaks(UBreakIteratorType type)
{
    thread_local Breaks lines, characters;
    Breaks& it = type == UBRK_LINE ? lines : characters;
    if (!it)
    {
        UErrorCode status = U_ZERO_ERROR;
        it.reset(ubrk_open(type, "", nullptr, 0, &status));
        if (U_FAILURE(status)) it.reset();
    }
    return it.get();
}

// Where a line may end inside a paragraph, by the Unicode line-breaking rules (offsets after
// the end of each piece, the last one the paragraph's length). With DT_NOFULLWIDTHCHARBREAK
// only the breaks a text without wide characters would have stay: after a space, or between
// two characters neither of which is wide.
std::vector<size_t> BreakPoints(const std::u16string& p, UINT format)
{
    std::vector<size_t> points;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* lines = ThreadBreaks(UBRK_LINE);
    if (lines)
    {
        ubrk_setText(lines, reinterpret_cast<const UChar*>(p.data()), static_cast<int32_t>(p.size()), &status);
    }
    if (!lines || U_FAILURE(status))
    {
        for (size_t i = 0; i < p.size(); ++i)
            if (p[i] == u' ' && (i + 1 == p.size() || p[i + 1] != u' ')) points.push_back(i + 1);
        if (points.empty() || points.back() != p.size()) points.push_back(p.size());
        return points;
    }
    for (int32_t b = ubrk_following(lines, 0); b != UBRK_DONE; b = ubrk_next(lines))
    {
        const size_t at = static_cast<size_t>(b);
        if ((format & DT_NOFULLWIDTHCHARBREAK) && at < p.size())
        {
            UChar32 before = 0, after = 0;
            int32_t i = b;
            U16_PREV(p.data(), 0, i, before);
            i = b;
            U16_NEXT(p.data(), i, static_cast<int32_t>(p.size()), after);
            if (!u_isWhitespace(before) && (IsWide(before) || IsWide(after))) continue;
        }
        points.push_back(at);
    }
    if (points.empty() || points.back() != p.size()) points.push_back(p.size());
    return points;
}

// The line without the spaces it ends in: they hang past the right edge.
std::u16string Trimmed(const std::u16string& p, size_t from, size_t to)
{
    while (to > from && (p[to - 1] == u' ' || p[to - 1] == u'\u3000')) --to;
    return p.substr(from, to - from);
}

// The longest start of p[from, to) of whole characters (grapheme clusters) that fits maxWidth,
// at least one character so that every line takes some text.
size_t FittingCharacters(HDC hdc, const std::u16string& p, size_t from, size_t to, int maxWidth)
{
    std::vector<size_t> ends;
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* characters = ThreadBreaks(UBRK_CHARACTER);
    if (characters)
    {
        ubrk_setText(characters, reinterpret_cast<const UChar*>(p.data() + from), static_cast<int32_t>(to - from),
                     &status);
    }
    if (characters && U_SUCCESS(status))
    {
        for (int32_t b = ubrk_following(characters, 0); b != UBRK_DONE; b = ubrk_next(characters))
            ends.push_back(from + static_cast<size_t>(b));
    }
    else
    {
        for (size_t i = from; i < to; ++i)
            if (i + 1 == to || (p[i + 1] & 0xFC00) != 0xDC00) ends.push_back(i + 1);
    }
    if (ends.empty()) return to;
    size_t lo = 0, hi = ends.size() - 1;
    while (lo < hi)
    {
        const size_t mid = (lo + hi + 1) / 2;
        if (Measure(hdc, Trimmed(p, from, ends[mid])) <= maxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    return ends[lo];
}

// Splits into lines: line feeds (not with DT_SINGLELINE), then greedy wrap at the break points.
std::vector<Line> BreakLines(HDC hdc, const std::u16string& text, UINT format, int maxWidth)
{
    std::vector<std::u16string> paragraphs;
    if (format & DT_SINGLELINE)
    {
        std::u16string one;
        for (char16_t c : text)
        {
            if (c != u'\r' && c != u'\n')
            {
                one.push_back(c);
            }
        }
        paragraphs.push_back(one);
    }
    else
    {
        std::u16string cur;
        for (size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == u'\r' || text[i] == u'\n')
            {
                if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                {
                    ++i;
                }
                paragraphs.push_back(cur);
                cur.clear();
            }
            else
            {
                cur.push_back(text[i]);
            }
        }
        paragraphs.push_back(cur);
    }
    // A word wider than the box breaks between its characters, unless it is to be shortened
    // with an ellipsis; a box of no width measures rather than wraps characters.
    const bool splitWords = maxWidth > 0 && !(format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS));
    std::vector<Line> lines;
    auto emit = [&](const std::u16string& p, size_t from, size_t to) {
        std::u16string l = Trimmed(p, from, to);
        const int w = Measure(hdc, l);
        lines.push_back({std::move(l), w});
    };
    for (const auto& p : paragraphs)
    {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE) || p.empty())
        {
            lines.push_back({p, Measure(hdc, p)});
            continue;
        }
        size_t start = 0; // where the current line starts
        size_t end = 0;   // the last break point that fits on it (start: none yet)
        for (const size_t b : BreakPoints(p, format))
        {
            while (true)
            {
                if (Measure(hdc, Trimmed(p, start, b)) <= maxWidth)
                {
                    end = b;
                    break;
                }
                if (end > start)
                {
                    emit(p, start, end);
                    start = end;
                    continue;
                }
                // The piece alone is wider than the box.
                if (!splitWords)
                {
                    end = b;
                    break;
                }
                const size_t fit = FittingCharacters(hdc, p, start, b, maxWidth);
                if (fit >= b)
                {
                    end = b;
                    break;
                }
                emit(p, start, fit);
                start = end = fit;
            }
        }
        emit(p, start, end);
    }
    return lines;
}

} // namespace

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                        const INT* dx)
{
    if (MetaText(hdc, x, y, options, rect, text, count, dx))
    {
        return TRUE;
    }
    return TextOutImpl(hdc, x, y, options, rect, text, count, dx);
}

PlatformTextRecording::PlatformTextRecording() : m_outer(t_runs)
{
    t_runs = &m_runs;
}

PlatformTextRecording::~PlatformTextRecording()
{
    t_runs = m_outer;
}

bool PlatformFontsHave(char32_t c)
{
    FcConfig* config = PlatformFontConfig();
    for (FcSetName which : {FcSetSystem, FcSetApplication})
    {
        FcFontSet* set = FcConfigGetFonts(config, which);
        for (int i = 0; set && i < set->nfont; ++i)
        {
            FcCharSet* has = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch && FcCharSetHasChar(has, c))
            {
                return true;
            }
        }
    }
    return false;
}

PLATFORM_TEXT_DRAWN PlatformTextDrawn(const std::vector<PLATFORM_TEXT_RUN>& runs)
{
    PLATFORM_TEXT_DRAWN drawn;
    for (const PLATFORM_TEXT_RUN& run : runs)
    {
        if (run.start == 0 || drawn.strings.empty())
        {
            drawn.strings.emplace_back();
        }
        drawn.strings.back() += run.text;
        // One glyph a code point of the run's text.
        size_t unit = 0;
        for (const UINT glyph : run.glyphs)
        {
            if (unit >= run.text.size())
            {
                break;
            }
            size_t units = 1;
            const char32_t c = CodePointAt(run.text.data(), run.text.size(), unit, units);
            if (glyph == 0 && WantsFallback(c))
            {
                (PlatformFontsHave(c) ? drawn.missing : drawn.uncovered).append(run.text, unit, units);
            }
            unit += units;
        }
    }
    return drawn;
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count)
{
    if (count < 0)
    {
        return FALSE;
    }
    return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size)
{
    auto dc = LookupDc(hdc);
    if (!dc || !size || count < 0 || (count && !text))
    {
        return FALSE;
    }
    TextFont tf(*dc);
    const double width = tf.Kept(text, static_cast<size_t>(count)).laid.width;
    size->cx = static_cast<LONG>(std::lround(width / tf.sx));
    size->cy = static_cast<LONG>(std::lround((tf.ascent + tf.descent) / tf.sy));
    return TRUE;
}

BOOL WINAPI GetCharABCWidthsW(HDC hdc, UINT first, UINT last, LPABC widths)
{
    auto dc = LookupDc(hdc);
    if (!dc || !widths || last < first || last - first > 0x10FFFF)
    {
        return FALSE;
    }
    TextFont tf(*dc);
    for (UINT c = first; c <= last; ++c)
    {
        cairo_text_extents_t te{};
        // A code point the face lacks is drawn from another face: its width is that face's.
        if (c <= 0x10FFFF && (c < 0xD800 || c >= 0xE000))
        {
            const auto [font, index] = tf.Glyph(static_cast<char32_t>(c));
            const cairo_glyph_t g{index, 0, 0};
            cairo_scaled_font_glyph_extents(font, &g, 1, &te);
        }
        ABC& abc = widths[c - first];
        const long advance = std::lround(te.x_advance / tf.sx);
        abc.abcA = static_cast<int>(std::lround(te.x_bearing / tf.sx));
        abc.abcB = static_cast<UINT>(std::max(1L, std::lround(te.width / tf.sx)));
        abc.abcC = static_cast<int>(advance - abc.abcA - static_cast<long>(abc.abcB));
        if (c == last)
        {
            break; // last may be the largest UINT
        }
    }
    return TRUE;
}

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW tm)
{
    auto dc = LookupDc(hdc);
    if (!dc || !tm)
    {
        return FALSE;
    }
    TextFont tf(*dc);
    cairo_text_extents_t te{};
    cairo_scaled_font_text_extents(tf.font, "x", &te);
    cairo_font_extents_t fe;
    cairo_scaled_font_extents(tf.font, &fe);
    *tm = TEXTMETRICW{};
    tm->tmAscent = static_cast<LONG>(std::lround(tf.ascent / tf.sy));
    tm->tmDescent = static_cast<LONG>(std::lround(tf.descent / tf.sy));
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    const double em = tf.lf.lfHeight < 0 ? -tf.lf.lfHeight : tm->tmHeight;
    tm->tmInternalLeading = std::max<LONG>(0, static_cast<LONG>(tm->tmHeight - std::lround(em)));
    tm->tmAveCharWidth = static_cast<LONG>(std::lround(te.x_advance / tf.sx));
    tm->tmMaxCharWidth = static_cast<LONG>(std::lround(fe.max_x_advance / tf.sx));
    tm->tmWeight = tf.lf.lfWeight ? tf.lf.lfWeight : FW_NORMAL;
    tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = GdiGetScreenDpi();
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = tf.lf.lfItalic;
    tm->tmUnderlined = tf.lf.lfUnderline;
    tm->tmStruckOut = tf.lf.lfStrikeOut;
    tm->tmPitchAndFamily = tf.lf.lfPitchAndFamily;
    tm->tmCharSet = tf.lf.lfCharSet;
    return TRUE;
}

namespace
{
// A line too wide for its box ends in "..." after the longest start that fits with it (whole
// code points; none when even the dots alone do not fit).
void EndWithEllipsis(HDC hdc, Line& line, int boxWidth)
{
    static const std::u16string kDots = u"...";
    const int dots = Measure(hdc, kDots);
    if (dots > boxWidth)
    {
        line.text.clear();
        line.width = 0;
        return;
    }
    // The ends of whole code points, and the longest start that fits with the dots.
    std::vector<size_t> ends{0};
    for (size_t i = 0; i < line.text.size(); ++i)
        if (i + 1 == line.text.size() || (line.text[i + 1] & 0xFC00) != 0xDC00) ends.push_back(i + 1);
    size_t lo = 0, hi = ends.size() - 1;
    while (lo < hi)
    {
        const size_t mid = (lo + hi + 1) / 2;
        if (Measure(hdc, line.text.substr(0, ends[mid])) + dots <= boxWidth)
            lo = mid;
        else
            hi = mid - 1;
    }
    line.text = line.text.substr(0, ends[lo]) + kDots;
    line.width = Measure(hdc, line.text);
}
} // namespace

int WINAPI DrawTextW(HDC hdc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    auto dc = LookupDc(hdc);
    if (!dc || !rect || (!text && count != 0))
    {
        return 0;
    }
    std::u16string s;
    const size_t n = text ? Length(text, count) : 0;
    for (size_t i = 0; i < n; ++i)
    {
        if (!(format & DT_NOPREFIX) && text[i] == u'&')
        {
            if (i + 1 < n && text[i + 1] == u'&')
            {
                s.push_back(u'&');
                ++i;
            }
            continue;
        }
        s.push_back(text[i] == u'\t' && (format & DT_EXPANDTABS) ? u' ' : text[i]);
    }
    // A line is as high as any text's extent: the font's ascent and descent.
    int lineHeight = 0;
    {
        const TextFont tf(*dc);
        lineHeight = static_cast<int>(std::lround((tf.ascent + tf.descent) / tf.sy));
    }
    const int boxWidth = rect->right - rect->left;
    std::vector<Line> lines = BreakLines(hdc, s, format, boxWidth);
    const int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT)
    {
        int widest = 0;
        for (const auto& l : lines)
        {
            widest = std::max(widest, l.width);
        }
        if (!(format & DT_WORDBREAK) || widest > boxWidth)
        {
            rect->right = rect->left + widest;
        }
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE)
    {
        if (format & DT_VCENTER)
        {
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        }
        else if (format & DT_BOTTOM)
        {
            y = rect->bottom - lineHeight;
        }
    }
    const UINT align = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    for (auto& l : lines)
    {
        if ((format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS)) && l.width > boxWidth) EndWithEllipsis(hdc, l, boxWidth);
        int x = rect->left;
        if (format & DT_CENTER)
        {
            x = rect->left + (boxWidth - l.width) / 2;
        }
        else if (format & DT_RIGHT)
        {
            x = rect->right - l.width;
        }
        ExtTextOutW(hdc, x, y, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, rect, l.text.data(),
                    static_cast<UINT>(l.text.size()), nullptr);
        y += lineHeight;
    }
    SetTextAlign(hdc, align);
    return height;
}

int WINAPI DrawTextExW(HDC hdc, LPWSTR text, int count, LPRECT rect, UINT format, LPDRAWTEXTPARAMS params)
{
    if (!rect)
    {
        return 0;
    }
    if (params && params->cbSize != sizeof(DRAWTEXTPARAMS))
    {
        return 0;
    }
    const int left = params ? params->iLeftMargin : 0;
    const int right = params ? params->iRightMargin : 0;
    rect->left += left;
    rect->right -= right;
    const int height = DrawTextW(hdc, text, count, rect, format);
    rect->left -= left;
    rect->right += right;
    if (params && height)
    {
        params->uiLengthDrawn = text ? static_cast<UINT>(Length(text, count)) : 0;
    }
    return height;
}
