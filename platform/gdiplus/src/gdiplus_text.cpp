// Text: shaping (HarfBuzz), line layout with the string format, drawing as glyph outlines with the
// brush (cairo), measuring, glyph runs at given positions, and outlines added to paths.
#include "platform/gdiplus/src/gdiplus_internal.h"
#include "platform/gdiplus/include/gdiplus_fontface.h"
#include "platform/gdiplus/src/gdiplus_glyphcache.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <numbers>

namespace Gdiplus
{

using namespace detail;

namespace detail
{
namespace
{

// Guards the map inside CairoFace. It stays held while a missing face is made, so two threads
// asking for the same file end up with one shared face rather than two.
std::mutex g_cairoFaceLock;

// What tells one cairo face from another. The slant is left out on purpose: drawing code puts it
// in the font matrix, so the upright and the slanted form of a file share one entry. Code that
// uses the face pointer as an identity, as the glyph masks do, must therefore record the slant
// separately.
struct CairoFaceKey
{
    std::string file;
    int index;
    bool embolden;
    bool operator<(const CairoFaceKey& o) const
    {
        if (file != o.file) return file < o.file;
        if (index != o.index) return index < o.index;
        return embolden < o.embolden;
    }
};

// Holds one reference to each face and gives it back when the static holder is destroyed. Entries
// are not removed before then, so pointers returned by CairoFace stay good while the process runs.
struct CairoFaceCache
{
    std::map<CairoFaceKey, cairo_font_face_t*> faces;
    ~CairoFaceCache()
    {
        for (auto& f : faces)
            cairo_font_face_destroy(f.second);
    }
};

// Returns a borrowed pointer: the cache owns the face, and callers must not destroy it. The first
// request for a key builds the face from a fontconfig pattern; later ones find it in the map.
cairo_font_face_t* CairoFace(const FaceRef& face)
{
    static CairoFaceCache holder;
    std::map<CairoFaceKey, cairo_font_face_t*>& cache = holder.faces;
    std::lock_guard<std::mutex> lock(g_cairoFaceLock);
    CairoFaceKey key{face.file, face.index, face.embolden};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    FcPattern* p = CairoPattern(face);
    cairo_font_face_t* f = cairo_ft_font_face_create_for_pattern(p);
    // The pattern can go at once, as the cairo face keeps what it needs of it.
    FcPatternDestroy(p);
    cache[key] = f;
    return f;
}

// One shaped glyph, in world units. The pen position is x - dx, and the layout code uses that
// rather than x wherever it measures, because a mark shifted by its offset must not change the
// width of the line. A gid of 0 means the glyph holds its place and advance but string drawing
// leaves it out.
struct Glyph
{
    uint32_t gid = 0;
    int face = 0;    // index into Layout::faces
    int cluster = 0; // code unit in the laid-out text
    double x = 0;    // from the line's start, offsets included
    double dx = 0;   // offset right of the pen position
    double dy = 0;   // offset below the baseline
    double advance = 0;
};

// One line after breaking. The glyphs' x values count from the line's own x, so moving a line by
// its alignment touches one number and not each glyph. The width leaves out trailing spaces unless
// the format asks for them.
struct LineBox
{
    int start = 0, end = 0; // code units [start, end) of the text
    std::vector<Glyph> glyphs;
    double width = 0;
    double x = 0, y = 0; // top-left of the line box
};

// The result of DoLayout, in world units. Two pairs of vectors run in parallel and must grow
// together: faces with metrics, and text with source. Glyph::cluster indexes text, and source
// leads from there back to the caller's string, which may be longer because hot-key prefixes were
// dropped.
struct Layout
{
    double em = 0;
    double lineHeight = 0;
    double ascent = 0;
    double descent = 0;
    // Empty margin at each side of a line: a sixth of the em, or 0 for a typographic format. It
    // narrows the width available for breaking and widens the measured box.
    double pad = 0;
    std::vector<FaceRef> faces;
    std::vector<FaceMetrics> metrics;
    std::u16string text;     // after hot-key processing
    std::vector<int> source; // index in the caller's text of each code unit
    std::vector<LineBox> lines;
    RectF box;
    // Number of the caller's code units that the kept lines account for, not of units in text.
    int fitted = 0;
};

// Finds the face in the layout or adds it, so equal faces share one index and their glyphs can be
// drawn together. The slant is compared here, unlike in CairoFaceKey, because the font matrix is
// chosen per entry. A linear search will do, as a layout holds few faces.
int FaceIndex(Layout& L, const FaceRef& f, const FaceMetrics& m)
{
    for (size_t i = 0; i < L.faces.size(); ++i)
        if (L.faces[i].file == f.file && L.faces[i].index == f.index && L.faces[i].embolden == f.embolden &&
            L.faces[i].obliquen == f.obliquen)
            return (int)i;
    L.faces.push_back(f);
    L.metrics.push_back(m);
    return (int)L.faces.size() - 1;
}

// The characters a line may break after and whose width may hang over the end of a line. The
// no-break space U+00A0 is not among them, so it holds its neighbours together and counts as
// visible.
bool IsBreakSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == 0x3000;
}

// Blocks where a line may break on either side of a character without a space. The first range
// also takes in kana and ideographic punctuation, the last the ideographs beyond 16 bits, which is
// why callers pass a whole code point and not a single UTF-16 unit.
bool IsCjk(uint32_t c)
{
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and units = 2.
// A surrogate without its partner comes back unchanged with units = 1, so a loop stepping by units
// moves on even through malformed text. The index must be inside the string.
uint32_t CodePointAt(const std::u16string& s, size_t i, int* units)
{
    uint32_t c = s[i];
    *units = 1;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
    {
        c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
        *units = 2;
    }
    return c;
}

// Shapes text[start, end) into glyphs (x from 0), falling back to other fonts for missing characters.
std::vector<Glyph> Shape(Layout& L, const FontFamilyData& fam, int style, int start, int end, bool rtl)
{
    std::vector<Glyph> out;
    const FaceRef& primary = fam.faces[style & 3];
    // The primary face is registered before any fallback, so in a fresh layout it gets index 0.
    // ForEachDecoration relies on that when it takes the underline's measures from metrics[0].
    int primaryIndex = FaceIndex(L, primary, fam.metrics[style & 3]);
    hb_font_t* pf = HbFont(primary);
    // Runs of one face.
    struct Run
    {
        int start, end, face;
    };
    // The range is first cut into runs of one face, since HarfBuzz shapes with a single font at a
    // time. Runs are as long as possible, because ligatures and kerning don't reach across a run's
    // edge.
    std::vector<Run> runs;
    for (int i = start; i < end;)
    {
        int units;
        uint32_t c = CodePointAt(L.text, (size_t)i, &units);
        int face = primaryIndex;
        hb_codepoint_t g;
        // Control characters such as tabs stay with the primary face: looking for a fallback for
        // them would be pointless and would split the run. When no fallback has the character
        // either, the primary face keeps it and its missing-glyph entry results.
        if (c >= 0x20 && !hb_font_get_nominal_glyph(pf, c, &g))
        {
            FaceRef fb;
            FaceMetrics fm;
            if (FallbackFace(c, style & 3, &fb, &fm))
            {
                // A fallback font takes over the synthetic bold and slant of the primary one, so
                // that the substituted characters match their neighbours. This has to happen
                // before FaceIndex, which compares both flags.
                fb.embolden = fb.embolden || primary.embolden;
                fb.obliquen = fb.obliquen || primary.obliquen;
                face = FaceIndex(L, fb, fm);
            }
        }
        if (!runs.empty() && runs.back().face == face && runs.back().end == i)
            runs.back().end = i + units;
        else
            runs.push_back({i, i + units, face});
        i += units;
    }
    double x = 0;
    hb_buffer_t* buf = hb_buffer_create();
    for (const Run& r : runs)
    {
        hb_buffer_clear_contents(buf);
        // The whole text goes in with the run's offset and length, for two reasons: HarfBuzz sees
        // the characters around the run as context, and the clusters it reports are indexes into
        // L.text rather than into the run. The lookups by g.cluster below and in BreakParagraphs
        // depend on the second.
        hb_buffer_add_utf16(buf, reinterpret_cast<const uint16_t*>(L.text.data()), (int)L.text.size(),
                            (unsigned)r.start, r.end - r.start);
        hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // Fills in the script and language from the characters; the direction is already set and
        // is kept.
        hb_buffer_guess_segment_properties(buf);
        hb_font_t* font = HbFont(L.faces[r.face]);
        hb_shape(font, buf, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        // From the font's design units to world units: with an em of 16 and an emHeight of 2048,
        // an advance of 1024 becomes 8. The metrics are those of the run's own face, as a fallback
        // font may use a different design size.
        double scale = L.em / L.metrics[r.face].emHeight;
        for (unsigned k = 0; k < n; ++k)
        {
            Glyph g;
            g.gid = info[k].codepoint;
            g.face = r.face;
            g.cluster = (int)info[k].cluster;
            g.dx = pos[k].x_offset * scale;
            g.x = x + g.dx;
            // HarfBuzz measures upwards, the layout downwards, hence the change of sign.
            g.dy = -pos[k].y_offset * scale;
            g.advance = pos[k].x_advance * scale;
            // Control characters take no room.
            char16_t c = L.text[(size_t)g.cluster];
            // The glyph is kept, though empty, so its code unit still has an entry in the line.
            if (c == u'\r' || c == u'\n') g.advance = 0, g.gid = 0;
            x += g.advance;
            out.push_back(g);
        }
    }
    hb_buffer_destroy(buf);
    // HarfBuzz returns a right-to-left run from left to right as seen. Sorting by cluster restores
    // reading order, which line breaking needs, and the stable sort keeps a base and its marks in
    // their order within one cluster. The x values no longer fit afterwards; BreakParagraphs works
    // them out again from the advances.
    if (rtl)
        std::stable_sort(out.begin(), out.end(),
                         [](const Glyph& a, const Glyph& b) { return a.cluster < b.cluster; });
    return out;
}

// The first stop strictly right of x, so a tab always moves the pen. The format's stops are
// distances, each added to the one before, and the last distance repeats: with first = 0 and stops
// 50 and 30 the positions are 50, 80, 110 and so on, and a tab at x = 50 goes to 80.
double TabStop(double x, const StringFormat* format, double em, double spaceWidth)
{
    INT count = format ? format->GetTabStopCount() : 0;
    if (count > 0)
    {
        std::vector<REAL> stops(count);
        REAL first = 0;
        format->GetTabStops(count, &first, stops.data());
        double pos = first;
        // The bound keeps tiny distances from looping for very long; beyond it the default stops
        // below take over.
        for (INT i = 0; i < count * 1000; ++i)
        {
            double step = stops[std::min<INT>(i, count - 1)];
            // A distance of zero or less would never pass x, so the default stops are used
            // instead.
            if (step <= 0) break;
            pos += step;
            if (pos > x + 1e-6) return pos;
        }
    }
    // Default stops lie four space widths apart. With the quarter-em space BreakParagraphs passes,
    // that is one em: for an em of 16, x = 20 goes to 32, and x = 16 also goes to 32. The small
    // addition keeps a pen that rounding left just short of a stop from getting a tab of almost no
    // width.
    double step = std::max(spaceWidth * 4, em * 0.5);
    return (std::floor(x / step + 1e-9) + 1) * step;
}

// The text with the hot-key prefixes taken out: '&' marks the next character, "&&" is one
// ampersand; each unit remembers its place in the string.
void TakeText(Layout& L, const WCHAR* string, INT length, HotkeyPrefix hk)
{
    // With prefixes on, "A&&B" becomes "A&B" with source 0, 2, 3, and "&File" becomes "File" with
    // source 1 to 4. A lone ampersand at the very end is dropped. With HotkeyPrefixNone the text
    // is copied unit by unit and source counts 0, 1, 2.
    for (INT i = 0; i < length; ++i)
    {
        char16_t c = string[i];
        if (hk != HotkeyPrefixNone && c == u'&')
        {
            if (i + 1 < length && string[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        L.text += c;
        L.source.push_back(i);
    }
}

// Each paragraph shaped, its tabs at their stops, and broken into lines within maxWidth.
void BreakParagraphs(Layout& L, const FontFamilyData& fam, int style, const StringFormat* f, double em,
                     double maxWidth, bool rtl, bool trailing)
{
    // An assumed width for a space, a quarter of the em, used for default tab stops alone; spaces
    // in the text keep the advance of their font.
    double spaceWidth = em * 0.25;
    int n = (int)L.text.size();
    int paraStart = 0;
    // The test includes n so that an empty text still gives one empty line, and a text ending in a
    // line feed gets an empty line after it: "a\n" makes two lines.
    while (paraStart <= n)
    {
        int paraEnd = paraStart;
        while (paraEnd < n && L.text[(size_t)paraEnd] != u'\n')
            ++paraEnd;
        int contentEnd = paraEnd;
        // A carriage return just before the line feed belongs to the line end and is not shaped.
        if (contentEnd > paraStart && L.text[(size_t)contentEnd - 1] == u'\r') --contentEnd;
        std::vector<Glyph> glyphs = Shape(L, fam, style, paraStart, contentEnd, rtl);
        // Tabs move to their stops; the other glyphs follow the running pen position.
        {
            double pen = 0;
            for (Glyph& g : glyphs)
            {
                if (L.text[(size_t)g.cluster] == u'\t')
                {
                    // The width of a tab depends on where the pen stands, so it can't come from
                    // shaping. The advance is set to reach the next stop, and gid 0 keeps a glyph
                    // from being drawn for it. Stops count from the paragraph's start, since lines
                    // aren't broken yet.
                    g.advance = TabStop(pen, f, em, spaceWidth) - pen;
                    g.dx = 0;
                    g.gid = 0;
                }
                g.x = pen + g.dx;
                pen += g.advance;
            }
        }
        // Break into lines.
        size_t gi = 0;
        bool firstLineOfPara = true;
        // The flag lets a paragraph without glyphs pass through once, so that an empty line
        // between two paragraphs takes up its height.
        while (gi < glyphs.size() || firstLineOfPara)
        {
            firstLineOfPara = false;
            LineBox line;
            size_t lineStart = gi;
            // Pen position of the line's first glyph in the paragraph. Subtracting it makes the
            // glyphs of each line start from 0.
            double startX = gi < glyphs.size() ? glyphs[gi].x - glyphs[gi].dx : 0;
            size_t lastBreak = SIZE_MAX; // glyph index where the next line may start
            size_t k = gi;
            while (k < glyphs.size())
            {
                const Glyph& g = glyphs[k];
                char16_t c = L.text[(size_t)g.cluster];
                double right = g.x - g.dx + g.advance - startX;
                bool space = IsBreakSpace(c);
                // Spaces never overflow; they hang past the edge. The test on k lets the first
                // glyph through however narrow the rectangle, which guarantees that each line
                // takes at least one glyph and the outer loop ends.
                if (!space && right > maxWidth + 1e-6 && k > lineStart) break;
                ++k;
                // Break opportunities: after spaces, around ideographs.
                int units;
                uint32_t cp = CodePointAt(L.text, (size_t)g.cluster, &units);
                bool nextCjk = false;
                if (k < glyphs.size())
                {
                    int u2;
                    nextCjk = IsCjk(CodePointAt(L.text, (size_t)glyphs[k].cluster, &u2));
                }
                // Records k after its increment, so the break falls behind the current glyph. A
                // hyphen stays at the end of its line, and an ideograph allows a break before
                // itself through nextCjk.
                if (space || IsCjk(cp) || nextCjk || c == u'-') lastBreak = k;
            }
            size_t end = k;
            // Goes back to the last opportunity if the text overflowed. With glyphs 10 wide,
            // maxWidth 50 and "abc defg", the loop stops at "e", whose right edge is 60; lastBreak
            // is 4, so the line is "abc " and "defg" moves down. Without an opportunity the word
            // is cut where it overflowed.
            if (k < glyphs.size() && lastBreak != SIZE_MAX && lastBreak > lineStart) end = lastBreak;
            if (end == lineStart && end < glyphs.size()) end = lineStart + 1;
            for (size_t i = lineStart; i < end; ++i)
            {
                Glyph g = glyphs[i];
                g.x -= startX;
                line.glyphs.push_back(g);
            }
            // The width counts up to the last visible character unless trailing spaces are wanted.
            double w = 0, full = 0;
            for (const Glyph& g : line.glyphs)
            {
                char16_t c = L.text[(size_t)g.cluster];
                double right = g.x - g.dx + g.advance;
                // For "abc " with glyphs 10 wide, w is 30 and full is 40. With trailing spaces
                // wanted both are 40.
                if (trailing || !IsBreakSpace(c)) w = std::max(w, right);
                full = std::max(full, right);
            }
            line.width = w;
            if (rtl)
            {
                // Right-to-left lines run from their right end: glyphs in reading order are mirrored.
                for (Glyph& g : line.glyphs)
                {
                    double left = g.x - g.dx;
                    // Puts the visible part between 0 and w and the trailing spaces left of 0. For
                    // two letters and a space, each 10 wide, w is 20 and full is 30: the letters
                    // land at 10 and 0, the space at -10. Alignment by line.width then places the
                    // letters exactly at the edge.
                    g.x = full - (left + g.advance) + g.dx - (full - w);
                }
            }
            line.start = line.glyphs.empty() ? paraStart : line.glyphs.front().cluster;
            // The end is the start of the next glyph's cluster, taken before the spaces below are
            // skipped. PlaceLines uses it to tell how much of the string fitted.
            line.end = end < glyphs.size() ? glyphs[end].cluster : contentEnd;
            if (line.glyphs.empty()) line.start = line.end = paraStart;
            L.lines.push_back(std::move(line));
            gi = end;
            // Spaces that caused the break do not start the next line.
            while (gi < glyphs.size() && IsBreakSpace(L.text[(size_t)glyphs[gi].cluster]) && !trailing)
                ++gi;
        }
        paraStart = paraEnd + 1;
    }
}

// Only the lines that fit the height; true when some were left out.
bool KeepFittingLines(Layout& L, const RectF& rect, INT flags)
{
    // For a height of 50 and lines of 20, fit is 2 and partial is 3. With the line limit set,
    // whole lines alone are kept, possibly none; otherwise the partly visible third line stays,
    // and at least one line is kept. The small tolerances stop rounding from dropping or adding a
    // line when the height is an exact multiple. A height of 0 keeps everything.
    size_t keep = L.lines.size();
    if (rect.Height > 0)
    {
        bool lineLimit = (flags & StringFormatFlagsLineLimit) != 0;
        size_t fit = (size_t)std::floor(rect.Height / L.lineHeight + 1e-6);
        size_t partial = (size_t)std::ceil(rect.Height / L.lineHeight - 1e-6);
        keep = std::min(keep, std::max<size_t>(lineLimit ? fit : partial, lineLimit ? 0 : 1));
    }
    bool cut = keep < L.lines.size();
    L.lines.resize(keep);
    return cut;
}

// An ellipsis where text was left out of a line: a line wider than the rectangle, or the last
// line kept when lines were cut.
void TrimWithEllipsis(Layout& L, const FontFamilyData& fam, int style, double em, const RectF& rect,
                      StringTrimming trim, bool cut)
{
    double limit = std::max(0.0, rect.Width - 2 * L.pad);
    for (size_t li = 0; li < L.lines.size(); ++li)
    {
        LineBox& line = L.lines[li];
        // The last kept line gets an ellipsis after a cut even if it is narrow enough itself,
        // because the text goes on below it.
        bool overflow = line.width > limit + 1e-6 || (cut && li + 1 == L.lines.size());
        if (!overflow) continue;
        // The ellipsis is shaped in a layout of its own, as Shape reads from the layout's text,
        // and adding the character to L.text would upset source. The em must be set first, since
        // Shape scales by it.
        Layout probe;
        probe.em = em;
        probe.text = u"\u2026";
        std::vector<Glyph> dots = Shape(probe, fam, style, 0, 1, false);
        double dotsWidth = 0;
        for (const Glyph& g : dots)
            dotsWidth += g.advance;
        // Takes glyphs off the end until the rest and the ellipsis fit together. In a
        // left-to-right line with a limit of 100, ten glyphs 12 wide and an ellipsis 12 wide,
        // seven stay: 84 + 12 = 96. If the ellipsis alone is too wide, all go and it is still
        // added.
        while (!line.glyphs.empty() &&
               line.glyphs.back().x - line.glyphs.back().dx + line.glyphs.back().advance + dotsWidth >
                   limit + 1e-6)
            line.glyphs.pop_back();
        // Word trimming goes back to the last space; a line that is a single word is emptied. The
        // other ellipsis modes, the path one included, stop at the character.
        if (trim == StringTrimmingEllipsisWord)
            while (!line.glyphs.empty() && !IsBreakSpace(L.text[(size_t)line.glyphs.back().cluster]))
                line.glyphs.pop_back();
        // Takes away spaces at the cut so that the ellipsis follows the last visible character
        // directly.
        while (!line.glyphs.empty() && IsBreakSpace(L.text[(size_t)line.glyphs.back().cluster]))
            line.glyphs.pop_back();
        double x = line.glyphs.empty()
                       ? 0
                       : line.glyphs.back().x - line.glyphs.back().dx + line.glyphs.back().advance;
        int cluster = line.glyphs.empty() ? line.start : line.glyphs.back().cluster;
        for (Glyph g : dots)
        {
            // The probe has its own numbering of faces, so the index is translated to this
            // layout's, adding the face if it is new. The cluster is borrowed from the last kept
            // glyph, because the ellipsis has no place in the text and later lookups need a valid
            // index.
            g.face = FaceIndex(L, probe.faces[g.face], probe.metrics[g.face]);
            g.x += x;
            g.cluster = cluster;
            line.glyphs.push_back(g);
        }
        line.width = x + dotsWidth;
    }
}

// The lines placed by the alignments, the box they cover and how much of the string fitted.
void PlaceLines(Layout& L, INT length, const RectF& rect, const StringFormat* f, bool rtl, bool cut, bool ellipsis)
{
    StringAlignment align = f->GetAlignment(), lineAlign = f->GetLineAlignment();
    // Near and far follow the reading direction, so for right-to-left text they change sides; the
    // centre stays.
    if (rtl && align != StringAlignmentCenter)
        align = align == StringAlignmentNear ? StringAlignmentFar : StringAlignmentNear;
    double total = L.lines.size() * L.lineHeight;
    double top;
    // With a height, the block of lines is placed inside it: three lines of 20 centred in 100
    // start 20 below the top. Without one, rect.Y is an anchor that the block hangs from, is
    // centred on or stands on. The widths below are handled in the same way.
    if (rect.Height > 0)
        top = lineAlign == StringAlignmentNear     ? rect.Y
              : lineAlign == StringAlignmentCenter ? rect.Y + (rect.Height - total) / 2
                                                   : rect.Y + rect.Height - total;
    else
        top = lineAlign == StringAlignmentNear     ? rect.Y
              : lineAlign == StringAlignmentCenter ? rect.Y - total / 2
                                                   : rect.Y - total;
    double minX = DBL_MAX, maxX = -DBL_MAX;
    for (size_t i = 0; i < L.lines.size(); ++i)
    {
        LineBox& line = L.lines[i];
        if (rect.Width > 0)
            line.x = align == StringAlignmentNear     ? rect.X + L.pad
                     : align == StringAlignmentCenter ? rect.X + (rect.Width - line.width) / 2
                                                      : rect.X + rect.Width - L.pad - line.width;
        else
            line.x = align == StringAlignmentNear     ? rect.X + L.pad
                     : align == StringAlignmentCenter ? rect.X - line.width / 2
                                                      : rect.X - L.pad - line.width;
        line.y = top + i * L.lineHeight;
        // The box reaches over the side margins, so measured text is wider than its glyphs by
        // twice the pad.
        minX = std::min(minX, line.x - L.pad);
        maxX = std::max(maxX, line.x + line.width + L.pad);
    }
    // Empty text gives an empty box at the rectangle's corner, not one line's height. The same
    // holds if the line limit left no line at all.
    if (L.lines.empty() || (L.lines.size() == 1 && L.lines[0].glyphs.empty() && L.text.empty()))
    {
        L.box = RectF(rect.X, rect.Y, 0, 0);
        L.fitted = 0;
        return;
    }
    RectF box((REAL)minX, (REAL)top, (REAL)(maxX - minX), (REAL)total);
    if (rect.Width > 0)
    {
        REAL l = std::max(box.X, rect.X), r = std::min(box.X + box.Width, rect.X + rect.Width);
        // The box is cut to the rectangle only when it is wider than it; a narrower one is
        // reported as laid out, even where it sticks out at one side.
        if (box.Width > rect.Width) box.X = l, box.Width = std::max(0.0f, r - l);
    }
    if (rect.Height > 0 && box.Height > rect.Height) box.Height = rect.Height;
    L.box = box;
    int fitted = 0;
    if (!L.lines.empty())
    {
        const LineBox& last = L.lines.back();
        // After a cut, the end of the last line is carried back through source. For "A&&B CD" with
        // prefixes on, the text is "A&B CD"; a last line ending at unit 4 gives source[3] + 1 = 5,
        // as both ampersands count. If no line was cut, the whole length fitted, and dropped
        // prefixes and line ends are included.
        int endUnit = cut ? last.end : (int)L.text.size();
        if (ellipsis && cut && !last.glyphs.empty()) endUnit = last.glyphs.back().cluster;
        fitted = endUnit > 0 && endUnit <= (int)L.source.size() ? L.source[(size_t)endUnit - 1] + 1 : 0;
        if (!cut) fitted = length;
    }
    L.fitted = fitted;
}

// Lays out the text in the rectangle (a zero width or height is unlimited) with the format.
void DoLayout(Layout& L, const WCHAR* string, INT length, const FontFamilyData& fam, int style, double em,
              const RectF& rect, const StringFormat* format)
{
    // A null format stands for the generic default, so the helpers below can use f without testing
    // it.
    const StringFormat* f = format ? format : StringFormat::GenericDefault();
    INT flags = f->GetFormatFlags();
    bool typographic = f->IsTypographic();
    L.em = em;
    const FaceMetrics& m = fam.metrics[style & 3];
    // Line height, ascent and descent come from the primary face alone. A fallback font with
    // taller metrics doesn't spread the lines, so all lines are equally high and KeepFittingLines
    // can simply divide.
    L.lineHeight = em * m.lineSpacing / m.emHeight;
    L.ascent = em * m.ascent / m.emHeight;
    L.descent = em * m.descent / m.emHeight;
    L.pad = typographic ? 0 : em / 6.0;

    TakeText(L, string, length, f->GetHotkeyPrefix());
    bool rtl = (flags & StringFormatFlagsDirectionRightToLeft) != 0;
    bool noWrap = (flags & StringFormatFlagsNoWrap) != 0;
    bool trailing = (flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
    // DBL_MAX means no limit: lines then end at line feeds alone. The pad is taken off both sides
    // because PlaceLines sets the text in by it.
    double maxWidth = (rect.Width > 0 && !noWrap) ? std::max(0.0, rect.Width - 2 * L.pad) : DBL_MAX;
    BreakParagraphs(L, fam, style, f, em, maxWidth, rtl, trailing);
    // The order of these steps matters: lines are dropped first, because trimming must know which
    // line is now the last, and placing comes at the end, because the ellipsis changes a line's
    // width and alignment uses it.
    const bool cut = KeepFittingLines(L, rect, flags);
    StringTrimming trim = f->GetTrimming();
    bool ellipsis = trim == StringTrimmingEllipsisCharacter || trim == StringTrimmingEllipsisWord ||
                    trim == StringTrimmingEllipsisPath;
    if (ellipsis && rect.Width > 0) TrimWithEllipsis(L, fam, style, em, rect, trim, cut);
    PlaceLines(L, length, rect, f, rtl, cut, ellipsis);
}

// Layouts of strings lately drawn, most recent first. A view draws the same short strings (the
// page number) at every paint, and shaping them again was a good part of its cost. The key holds
// everything a layout depends on: the text, the face and its metrics, the style, the em in world
// units, the rectangle and what the format sets; faces standing in for missing characters are
// fixed for the process. The transform is not in it: a layout is in world units, drawn through
// the transform of the moment.
class LayoutMemo
{
public:
    // A linear search under the lock. A hit is moved to the front and the entries before it each
    // move back by one, which keeps the list ordered by last use. The shared pointer lets the
    // caller go on drawing from a layout that another thread pushes out meanwhile.
    std::shared_ptr<const Layout> Find(const std::string& key)
    {
        std::lock_guard<std::mutex> lock(lock_);
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key)
            {
                std::rotate(entries_.begin(), entries_.begin() + (std::ptrdiff_t)i,
                            entries_.begin() + (std::ptrdiff_t)i + 1);
                return entries_.front().second;
            }
        return nullptr;
    }
    void Keep(std::string key, std::shared_ptr<const Layout> layout)
    {
        std::lock_guard<std::mutex> lock(lock_);
        // The last entry is the one unused for longest. Keep doesn't look for the key first: if
        // two threads miss the same string at once, both add it, the newer copy is found from then
        // on and the other ages out.
        if (entries_.size() >= kCapacity) entries_.pop_back();
        entries_.insert(entries_.begin(), {std::move(key), std::move(layout)});
    }

private:
    static constexpr size_t kCapacity = 32;
    std::mutex lock_;
    std::vector<std::pair<std::string, std::shared_ptr<const Layout>>> entries_;
};

LayoutMemo g_layouts;
// Longer strings are laid out each time: they are seldom drawn again unchanged.
constexpr INT kMemoLength = 64;

// Appends the value's bytes, so it suits types without padding, such as the numbers and plain
// arrays used here. Equal keys then mean bit-equal values; 0.0 and -0.0 make separate entries,
// which costs one extra layout and nothing else.
template <typename T>
void AppendKey(std::string& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// DoLayout, through the memo for short strings.
std::shared_ptr<const Layout> LaidOut(const WCHAR* string, INT length, const FontFamilyData& fam, int style,
                                      double em, const RectF& rect, const StringFormat* format)
{
    // Any new setting that DoLayout or its helpers read must be added to this key, or a layout
    // made with the old setting would be returned for the new one. The format's character ranges
    // are not in it because the layout doesn't depend on them.
    std::string key;
    if (length <= kMemoLength)
    {
        const StringFormat* f = format ? format : StringFormat::GenericDefault();
        key.append(reinterpret_cast<const char*>(string), (size_t)length * sizeof(WCHAR));
        // The text and the file name vary in length, so their lengths go into the key beside them.
        AppendKey(key, length);
        const FaceRef& face = fam.faces[style & 3];
        const FaceMetrics& m = fam.metrics[style & 3];
        key.append(face.file);
        AppendKey(key, face.file.size());
        const int ints[8] = {face.index, face.embolden ? 1 : 0, face.obliquen ? 1 : 0, style,
                             m.emHeight, m.ascent, m.descent, m.lineSpacing};
        AppendKey(key, ints);
        AppendKey(key, em);
        const REAL box[4] = {rect.X, rect.Y, rect.Width, rect.Height};
        AppendKey(key, box);
        const int settings[6] = {f->GetFormatFlags(), f->IsTypographic() ? 1 : 0, (int)f->GetHotkeyPrefix(),
                                 (int)f->GetTrimming(), (int)f->GetAlignment(), (int)f->GetLineAlignment()};
        AppendKey(key, settings);
        const INT tabs = f->GetTabStopCount();
        AppendKey(key, tabs);
        if (tabs > 0)
        {
            // The stops change the layout only through TabStop, but a format may carry the same
            // number of stops at other distances, so the distances themselves are included as well
            // as their count.
            std::vector<REAL> stops((size_t)tabs);
            REAL first = 0;
            f->GetTabStops(tabs, &first, stops.data());
            AppendKey(key, first);
            key.append(reinterpret_cast<const char*>(stops.data()), stops.size() * sizeof(REAL));
        }
        if (std::shared_ptr<const Layout> kept = g_layouts.Find(key)) return kept;
    }
    auto made = std::make_shared<Layout>();
    DoLayout(*made, string, length, fam, style, em, rect, format);
    // Stored after it is complete and held as const from then on, so several threads can read one
    // layout without a lock.
    if (length <= kMemoLength) g_layouts.Keep(std::move(key), made);
    return made;
}

REAL EmOf(const Font& font, const GraphicsData* g)
{
    return FontEmInWorld(font, g);
}

// The two single-bit hints give hard edges; the others all give grey antialiasing, and none
// selects subpixel colour.
cairo_antialias_t TextAntialias(TextRenderingHint hint)
{
    return (hint == TextRenderingHintSingleBitPerPixel || hint == TextRenderingHintSingleBitPerPixelGridFit)
               ? CAIRO_ANTIALIAS_NONE
               : CAIRO_ANTIALIAS_GRAY;
}

// The layout's glyphs, face by face, unhinted (user space = world): their outlines appended to
// the context's path, or shown in the current source.
void EmitGlyphs(cairo_t* cr, const Layout& L, bool show)
{
    // Hinting is off so that a glyph's shape and advance scale evenly with the transform and agree
    // with the widths the layout was computed from.
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
    for (size_t fi = 0; fi < L.faces.size(); ++fi)
    {
        // Cairo draws with one font face at a time, so the glyphs are gathered by face over all
        // lines, one call for each face in use. Glyphs with gid 0, such as tabs, are left out. The
        // baseline is the top of the line plus the ascent.
        std::vector<cairo_glyph_t> gs;
        for (const LineBox& line : L.lines)
            for (const Glyph& g : line.glyphs)
                if (g.face == (int)fi && g.gid != 0)
                    gs.push_back({g.gid, line.x + g.x, line.y + L.ascent + g.dy});
        if (gs.empty()) continue;
        cairo_set_font_face(cr, CairoFace(L.faces[fi]));
        cairo_matrix_t fm;
        // The third matrix value is the slant. Since y points down, a point one em above the
        // baseline has y = -1 and moves right by 0.2 em; points on the baseline stay where they
        // are.
        cairo_matrix_init(&fm, L.em, 0, L.faces[fi].obliquen ? -0.2 * L.em : 0, L.em, 0, 0);
        cairo_set_font_matrix(cr, &fm);
        if (show)
            cairo_show_glyphs(cr, gs.data(), (int)gs.size());
        else
            cairo_glyph_path(cr, gs.data(), (int)gs.size());
    }
}

void AppendGlyphs(cairo_t* cr, const Layout& L) { EmitGlyphs(cr, L, false); }

// A printer's page keeps text as text (a PDF reader finds the words): the glyphs are shown in the
// brush rather than filled as outlines. Path gradients are computed as pixels and stay outlines.
bool ShowsGlyphs(cairo_t* cr, const Brush& brush)
{
    return cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE &&
           brush.GetType() != BrushTypePathGradient;
}

void ShowGlyphs(cairo_t* cr, const Layout& L) { EmitGlyphs(cr, L, true); }

// The underline and strike-out of each laid-out line the style asks for, as rect(x, y, width, height).
template <class Emit>
void ForEachDecoration(const Layout& L, int style, Emit&& rect)
{
    // The first metrics belong to the primary face, so one line has one even underline, whatever
    // fallback fonts it contains. The underline position counts down from the baseline and the
    // strike-out position up. Both are scaled from design units and are at least 0.5 units thick,
    // so that small text keeps a visible line.
    if (!(style & (FontStyleUnderline | FontStyleStrikeout)) || L.metrics.empty()) return;
    const FaceMetrics& m = L.metrics[0];
    double s = L.em / m.emHeight;
    for (const LineBox& line : L.lines)
    {
        // Lines without visible width, such as empty ones, get no decoration. The width used is
        // that of the line, so trailing spaces are underlined only where the format measures them.
        if (line.width <= 0) continue;
        double base = line.y + L.ascent;
        if (style & FontStyleUnderline)
            rect(line.x, base + m.underlinePos * s, line.width, std::max(m.underlineSize * s, 0.5));
        if (style & FontStyleStrikeout)
            rect(line.x, base - m.strikeoutPos * s, line.width, std::max(m.strikeoutSize * s, 0.5));
    }
}

void AppendDecorations(cairo_t* cr, const Layout& L, int style)
{
    ForEachDecoration(L, style, [cr](double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); });
}

// Shared check of the string calls. The length is passed by reference: a negative one is replaced
// by the count up to the terminating zero, so callers must use length after this call and not
// before it.
Status CheckText(const WCHAR* string, INT& length, const Font* font)
{
    if (!string || !font || !font->Data().family) return InvalidParameter;
    if (length < 0)
    {
        length = 0;
        while (string[length])
            ++length;
    }
    return Ok;
}

} // namespace
} // namespace detail

// The em in world units, the space in which layout works. A size in UnitWorld is returned as it
// is. Others go to pixels and are divided by the page's pixels per unit: a font of 24 pixels on a
// page with unit factor 1 and scale 2 gives 12, which the page transform enlarges to 24 again.
// Without graphics the result is pixels at 96 dpi.
REAL detail::FontEmInWorld(const Font& font, const GraphicsData* g)
{
    const FontData& d = font.Data();
    if (d.unit == UnitWorld) return d.size;
    double dpi = g ? g->dpiY : 96.0;
    double px = d.size * UnitToPixels(d.unit, dpi);
    if (!g) return (REAL)px;
    double page = UnitToPixels(g->st.pageUnit, g->dpiY) * g->st.pageScale;
    return (REAL)(px / page);
}

// ---------------------------------------------------------------- strings

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                            const StringFormat* stringFormat, const Brush* brush)
{
    if (!brush) return SetStatus(InvalidParameter);
    Status st = CheckText(string, length, font);
    if (st != Ok) return SetStatus(st);
    if (length == 0) return Ok;
    const FontData& fd = font->Data();
    const StringFormat* f = stringFormat ? stringFormat : StringFormat::GenericDefault();
    // Clipping needs a real rectangle. With a zero width or height the rectangle is an unlimited
    // one, and clipping to it would hide all text.
    bool clip =
        !(f->GetFormatFlags() & StringFormatFlagsNoClip) && layoutRect.Width > 0 && layoutRect.Height > 0;
    bool vertical = (f->GetFormatFlags() & StringFormatFlagsDirectionVertical) != 0;
    // Vertical text: the layout runs down the rectangle, lines from right to left.
    const RectF laid = vertical ? RectF(0, 0, layoutRect.Height, layoutRect.Width) : layoutRect;
    // The em depends on the page unit and scale, so it is worked out anew for each call and is
    // part of the memo's key. The shared pointer kept must outlive the drawing, as L refers into
    // it.
    const std::shared_ptr<const Layout> kept =
        LaidOut(string, length, *fd.family, fd.style, EmOf(*font, data_.get()), laid, stringFormat);
    const Layout& L = *kept;
    TextRenderingHint hint = data_->st.textHint;
    return SetStatus(RunDraw(*this,
                             [&](cairo_t* cr)
                             {
                                 if (clip)
                                 {
                                     // The clip is set before the rotation below, because
                                     // layoutRect is in the untransformed user space.
                                     cairo_new_path(cr);
                                     cairo_rectangle(cr, layoutRect.X, layoutRect.Y, layoutRect.Width,
                                                     layoutRect.Height);
                                     cairo_clip(cr);
                                 }
                                 if (vertical)
                                 {
                                     // Moves the origin to the rectangle's top right corner and
                                     // turns by a quarter. For a rectangle at (10, 20), 100 wide
                                     // and 300 high, the origin is (110, 20); layout point (5, 0)
                                     // lands at (110, 25), further down, and (0, 30) at (80, 20),
                                     // one line to the left. That is why laid has width and height
                                     // exchanged.
                                     cairo_translate(cr, layoutRect.X + layoutRect.Width, layoutRect.Y);
                                     cairo_rotate(cr, std::numbers::pi / 2);
                                 }
                                 cairo_new_path(cr);
                                 if (ShowsGlyphs(cr, *brush))
                                 {
                                     const Status set = SetBrushSource(cr, *this, *brush);
                                     if (set != Ok) return set;
                                     ShowGlyphs(cr, L);
                                     // Starts an empty path so that the fill below covers the
                                     // decorations alone and not anything left over.
                                     cairo_new_path(cr);
                                     AppendDecorations(cr, L, fd.style);
                                     cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                                     cairo_fill(cr);
                                     return Ok;
                                 }
                                 // Glyphs and decorations go into one path and are painted by one
                                 // fill, so a translucent brush doesn't get darker where an
                                 // underline crosses a letter.
                                 AppendGlyphs(cr, L);
                                 AppendDecorations(cr, L, fd.style);
                                 cairo_set_antialias(cr, TextAntialias(hint));
                                 return FillWithBrush(cr, *this, *brush, CAIRO_FILL_RULE_WINDING);
                             }));
}

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                            const Brush* brush)
{
    // A point becomes a rectangle of zero size, which the layout takes as unlimited: nothing
    // wraps, and the alignments refer to the point.
    return DrawString(string, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}

Status Graphics::DrawString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                            const StringFormat* stringFormat, const Brush* brush)
{
    return DrawString(string, length, font, RectF(origin.X, origin.Y, 0, 0), stringFormat, brush);
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                               const StringFormat* stringFormat, RectF* boundingBox, INT* codepointsFitted,
                               INT* linesFilled) const
{
    if (!boundingBox) return SetStatus(InvalidParameter);
    Status st = CheckText(string, length, font);
    if (st != Ok) return SetStatus(st);
    const FontData& fd = font->Data();
    Layout L;
    // Measuring runs the layout directly, without the memo, and with the same em and pad as
    // drawing, so lines break in the same places.
    DoLayout(L, string, length, *fd.family, fd.style, EmOf(*font, data_.get()), layoutRect, stringFormat);
    *boundingBox = length == 0 ? RectF(layoutRect.X, layoutRect.Y, 0, 0) : L.box;
    if (codepointsFitted) *codepointsFitted = length == 0 ? 0 : L.fitted;
    if (linesFilled) *linesFilled = length == 0 ? 0 : (INT)L.lines.size();
    return Ok;
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const SizeF& layoutRectSize,
                               const StringFormat* stringFormat, SizeF* size, INT* codepointsFitted,
                               INT* linesFilled) const
{
    if (!size) return SetStatus(InvalidParameter);
    RectF box;
    // Measures at the origin and passes on the size of the box. On failure size is left untouched.
    Status s = MeasureString(string, length, font, RectF(0, 0, layoutRectSize.Width, layoutRectSize.Height),
                             stringFormat, &box, codepointsFitted, linesFilled);
    if (s == Ok) *size = SizeF(box.Width, box.Height);
    return s;
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                               const StringFormat* stringFormat, RectF* boundingBox) const
{
    return MeasureString(string, length, font, RectF(origin.X, origin.Y, 0, 0), stringFormat, boundingBox);
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const RectF& layoutRect,
                               RectF* boundingBox) const
{
    return MeasureString(string, length, font, layoutRect, nullptr, boundingBox);
}

Status Graphics::MeasureString(const WCHAR* string, INT length, const Font* font, const PointF& origin,
                               RectF* boundingBox) const
{
    return MeasureString(string, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, boundingBox);
}

// Works out where given character ranges lie. Regions are filled one by one, so when a later range
// turns out to be invalid, those before it have already been written.
Status Graphics::MeasureCharacterRanges(const WCHAR* string, INT length, const Font* font,
                                        const RectF& layoutRect, const StringFormat* stringFormat,
                                        INT regionCount, Region* regions) const
{
    Status st = CheckText(string, length, font);
    if (st != Ok || !stringFormat || !regions) return SetStatus(InvalidParameter);
    const std::vector<CharacterRange>& ranges = stringFormat->Ranges();
    // There may be more regions than ranges; the extra ones are not touched.
    if (regionCount < (INT)ranges.size()) return SetStatus(InvalidParameter);
    const FontData& fd = font->Data();
    Layout L;
    DoLayout(L, string, length, *fd.family, fd.style, EmOf(*font, data_.get()), layoutRect, stringFormat);
    for (size_t r = 0; r < ranges.size(); ++r)
    {
        INT first = ranges[r].First, last = ranges[r].First + ranges[r].Length;
        // A negative length runs backwards: First 5 with Length -2 covers units 3 and 4.
        if (ranges[r].Length < 0) std::swap(first, last);
        if (first < 0 || last > length) return SetStatus(InvalidParameter);
        regions[r].MakeEmpty();
        for (const LineBox& line : L.lines)
        {
            double x0 = DBL_MAX, x1 = -DBL_MAX;
            for (const Glyph& g : line.glyphs)
            {
                // Ranges count units of the caller's string, while clusters count the text without
                // hot-key prefixes, so each glyph is taken back through source before the
                // comparison.
                int src = g.cluster < (int)L.source.size() ? L.source[(size_t)g.cluster] : length;
                if (src >= first && src < last)
                {
                    x0 = std::min(x0, g.x);
                    x1 = std::max(x1, g.x + g.advance);
                }
            }
            // Adds one rectangle per line, from the leftmost to the rightmost matching glyph and a
            // full line high. A line without a match leaves x0 above x1 and adds nothing.
            if (x0 < x1)
                regions[r].Union(
                    RectF((REAL)(line.x + x0), (REAL)line.y, (REAL)(x1 - x0), (REAL)L.lineHeight));
        }
    }
    return Ok;
}

// ---------------------------------------------------------------- glyph runs

namespace detail
{
namespace
{

// One entry of a glyph run: the glyph, the index of its face in the layout and its advance in
// world units.
struct DriverGlyph
{
    uint32_t gid;
    int face;
    double advance;
};

// Returns exactly one entry per input unit, so that positions[i] stays matched to glyph i. Without
// the lookup flag the units are already glyph indexes of the primary face; with it they are UTF-16
// characters, and a fallback face steps in where the primary lacks one. L serves only as the table
// of faces and needs its em set beforehand.
std::vector<DriverGlyph> DriverGlyphs(Layout& L, const Font& font, const UINT16* text, INT length, INT flags)
{
    const FontData& fd = font.Data();
    const FontFamilyData& fam = *fd.family;
    const FaceRef& primary = fam.faces[fd.style & 3];
    int pIndex = FaceIndex(L, primary, fam.metrics[fd.style & 3]);
    // Each face's font looked up once for the run, not at every glyph: the lookup takes the
    // shared lock and copies the face's path.
    std::vector<hb_font_t*> fonts;
    auto fontOf = [&](int face)
    {
        // Catches up with faces that FaceIndex has added since the last call, so fonts keeps the
        // same numbering as L.faces.
        while (fonts.size() < L.faces.size())
            fonts.push_back(HbFont(L.faces[fonts.size()]));
        return fonts[(size_t)face];
    };
    std::vector<DriverGlyph> out;
    out.reserve((size_t)length);
    for (INT i = 0; i < length; ++i)
    {
        DriverGlyph g{text[i], pIndex, 0};
        if (flags & DriverStringOptionsCmapLookup)
        {
            uint32_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            hb_codepoint_t gid = 0;
            if (!hb_font_get_nominal_glyph(fontOf(pIndex), c, &gid))
            {
                FaceRef fb;
                FaceMetrics fm;
                if (FallbackFace(c, fd.style & 3, &fb, &fm))
                {
                    fb.embolden = fb.embolden || primary.embolden;
                    g.face = FaceIndex(L, fb, fm);
                    hb_font_get_nominal_glyph(fontOf(g.face), c, &gid);
                }
            }
            g.gid = gid;
        }
        // Scaled by the metrics of the glyph's own face: an advance of 1024 with an emHeight of
        // 2048 and an em of 12 gives 6.
        g.advance = hb_font_get_glyph_h_advance(fontOf(g.face), g.gid) * L.em / L.metrics[g.face].emHeight;
        out.push_back(g);
    }
    return out;
}

// With the realized-advance flag only positions[0] is read, and each glyph starts where the one
// before it ended. Without it the caller's array must have a position for each glyph. There must
// be at least one position in either case.
std::vector<PointF> DriverPositions(const std::vector<DriverGlyph>& glyphs, const PointF* positions,
                                    INT flags)
{
    std::vector<PointF> out;
    out.reserve(glyphs.size());
    PointF p = positions[0];
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        if (flags & DriverStringOptionsRealizedAdvance)
        {
            out.push_back(p);
            p.X += (REAL)glyphs[i].advance;
        }
        else
            out.push_back(positions[i]);
    }
    return out;
}

// The device-space box the context's clip keeps, or false when nothing is kept.
bool DriverClipBox(cairo_t* cr, double box[4])
{
    // Cairo reports clip extents in user space, so the matrix is set to identity for the question
    // and put back afterwards. The box holds left, top, right and bottom.
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &box[0], &box[1], &box[2], &box[3]);
    cairo_set_matrix(cr, &saved);
    return box[2] > box[0] && box[3] > box[1];
}

// Whether a glyph about to be added to a run's outline (its origin at the context's user origin,
// `font` its font matrix) lies wholly above or below the device box `clip`. Only rows the clip
// does not hold lose glyphs: one fill of the whole run's outline covers a pixel row according to
// every edge crossing that row, so a glyph beside the clip stays, or a partial repaint could
// differ by a level from the whole paint. (Runs drawn from glyph masks cull in x as well.)
bool DriverGlyphOutside(const cairo_matrix_t& toDevice, hb_font_t* hf, uint32_t gid, double emHeight, bool emboldened,
                        const cairo_matrix_t& font, const double clip[4])
{
    hb_glyph_extents_t ext;
    // Without extents nothing is known about the ink, so the glyph is kept; a wrong false costs
    // time, a wrong true would lose a glyph.
    if (emHeight <= 0 || !hb_font_get_glyph_extents(hf, gid, &ext)) return false;
    // Design units (y up) to the font's em space (y down); synthetic bold widens the outline.
    const double pad = emboldened ? 0.06 : 0.01;
    // For a letter with emHeight 1000, x_bearing 50, width 500, y_bearing 700 and height -700, the
    // box is x 0.04 to 0.56 and y -0.71 to 0.01. HarfBuzz gives a negative height, as it measures
    // from the top down.
    const double x0 = ext.x_bearing / emHeight - pad, x1 = (ext.x_bearing + ext.width) / emHeight + pad;
    const double y0 = -ext.y_bearing / emHeight - pad, y1 = -(ext.y_bearing + ext.height) / emHeight + pad;
    double by0 = DBL_MAX, by1 = -DBL_MAX;
    // All four corners are transformed, because under a rotation any of them can be the highest or
    // lowest.
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& c : corners)
    {
        double x = c[0], y = c[1];
        cairo_matrix_transform_point(&font, &x, &y);
        cairo_matrix_transform_point(&toDevice, &x, &y);
        by0 = std::min(by0, y);
        by1 = std::max(by1, y);
    }
    // Unhinted outlines cover exactly their box; a little slack for rounding.
    const double aa = 0.5;
    return by1 + aa <= clip[1] || by0 - aa >= clip[3];
}

// Glyph runs on pixels are drawn from each glyph's coverage mask, kept per thread (see
// gdiplus_glyphcache.h). A glyph's pixels then depend on that glyph alone: glyphs beside the clip
// are left out as well as those above and below it, and a partial repaint puts exactly what the
// whole paint puts. Text larger than this many device pixels to the em goes through the outline:
// its masks would take more memory than they save time.
constexpr double kMaskedEmLimit = 256;

// Whether the run can be drawn from masks: pixels for a target, and a size the masks suit.
bool DriverDrawsWithMasks(cairo_t* cr, const Layout& L, const cairo_matrix_t& lin)
{
    if (cairo_surface_get_type(cairo_get_group_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // Size and shape don't depend on where the run stands, so the offset is dropped.
    ctm.x0 = ctm.y0 = 0;
    for (const FaceRef& face : L.faces)
    {
        cairo_matrix_t fm;
        cairo_matrix_init(&fm, L.em, 0, face.obliquen ? -0.2 * L.em : 0, L.em, 0, 0);
        const cairo_matrix_t m = Then(Then(fm, lin), ctm);
        const double em = std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
        // The comparison is written as a negation so that a value that is not a number fails it
        // too. One unsuitable face sends the whole run to the outlines, since a run is drawn in
        // one way or the other.
        if (!std::isfinite(em) || !(em <= kMaskedEmLimit) || !Invertible(m)) return false;
    }
    return true;
}

// FreeType takes no size past 65,535 pixels to the em; cairo then keeps the font it failed to
// make and leaves the context in error, so nothing more is drawn. Outlines larger than this are
// made at a fraction of their size and scaled up.
constexpr double kOutlineEmLimit = 8192;

// The device pixels to the em of a run whose font matrix is shape.
double DriverDeviceEm(cairo_t* cr, const cairo_matrix_t& shape)
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    ctm.x0 = ctm.y0 = 0;
    const cairo_matrix_t m = Then(shape, ctm);
    return std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
}

// Adds the outlines of a run larger than kOutlineEmLimit to the path: made with each user axis
// shrunk by its own factor (so that a thin, tall run keeps its width), then appended under the
// user space stretched back by those factors.
void DriverLargeGlyphPath(cairo_t* cr, const cairo_matrix_t& shape, const std::vector<cairo_glyph_t>& run)
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // The largest stretch from user space to the device, and never less than 1, so that a reducing
    // transform doesn't raise the size the font itself may have.
    const double c = std::max({1.0, std::hypot(ctm.xx, ctm.yx), std::hypot(ctm.xy, ctm.yy)});
    // For a font matrix of 20000 under an identity transform, c is 1 and kx is 20000 / 8192, about
    // 2.44. The font is made at 8192, a glyph at x = 500 is placed at 204.8, and the scaling below
    // brings both back. Where a side is already small enough its factor is 1.
    const double kx = std::max(1.0, std::hypot(shape.xx, shape.xy) * c / kOutlineEmLimit);
    const double ky = std::max(1.0, std::hypot(shape.yx, shape.yy) * c / kOutlineEmLimit);
    // The path built so far is set aside, because the glyph outlines have to be copied on their
    // own; it is put back first, so the final path holds both.
    cairo_path_t* before = cairo_copy_path(cr);
    cairo_new_path(cr);
    cairo_matrix_t small = shape;
    // Each row of the matrix feeds one user axis, so xx and xy are divided by kx, and yx and yy by
    // ky.
    small.xx /= kx;
    small.xy /= kx;
    small.yx /= ky;
    small.yy /= ky;
    cairo_set_font_matrix(cr, &small);
    std::vector<cairo_glyph_t> scaled(run);
    for (cairo_glyph_t& g : scaled)
    {
        g.x /= kx;
        g.y /= ky;
    }
    cairo_glyph_path(cr, scaled.data(), (int)scaled.size());
    cairo_path_t* glyphs = cairo_copy_path(cr);
    cairo_new_path(cr);
    if (before->status == CAIRO_STATUS_SUCCESS) cairo_append_path(cr, before);
    cairo_save(cr);
    // A copied path is in user coordinates, so appending it under the enlarged user space
    // stretches the outlines to full size. The save and restore keep the scale from reaching later
    // drawing.
    cairo_scale(cr, kx, ky);
    if (glyphs->status == CAIRO_STATUS_SUCCESS) cairo_append_path(cr, glyphs);
    cairo_restore(cr);
    cairo_path_destroy(before);
    cairo_path_destroy(glyphs);
}

// The device box of a glyph's outline from its design extents, `toDevice` taking the font's em
// space (y down) to device pixels; a little wider than the ink. False when the font has no extents.
bool DriverGlyphDeviceBox(hb_font_t* hf, uint32_t gid, double emHeight, bool emboldened,
                          const cairo_matrix_t& toDevice, double box[4])
{
    hb_glyph_extents_t ext;
    if (emHeight <= 0 || !hb_font_get_glyph_extents(hf, gid, &ext)) return false;
    const double pad = emboldened ? 0.06 : 0.01;
    const double x0 = ext.x_bearing / emHeight - pad, x1 = (ext.x_bearing + ext.width) / emHeight + pad;
    const double y0 = -ext.y_bearing / emHeight - pad, y1 = -(ext.y_bearing + ext.height) / emHeight + pad;
    box[0] = box[1] = DBL_MAX;
    box[2] = box[3] = -DBL_MAX;
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& c : corners)
    {
        double x = c[0], y = c[1];
        cairo_matrix_transform_point(&toDevice, &x, &y);
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    }
    // Antialiasing and the origin's placement to a quarter pixel reach a little further.
    box[0] -= 1, box[1] -= 1, box[2] += 1, box[3] += 1;
    return true;
}

// What each face of a masked run needs, looked up once for the run.
struct MaskedFace
{
    cairo_font_face_t* cairo;
    hb_font_t* hb;
    cairo_matrix_t fm;
    double emHeight;
    bool embolden, obliquen;
};

// A glyph of a masked run that reaches the clip: its mask and the device pixel of the mask's
// top-left corner.
struct MaskedPlace
{
    std::shared_ptr<const GlyphMask> mask;
    int x, y;
};

// A masked run's working lists, kept for the thread between runs: a paint draws many short runs,
// which would otherwise allocate them anew each time. Empty between runs.
struct MaskedScratch
{
    std::vector<MaskedFace> faces;
    std::vector<MaskedPlace> placed;
};

MaskedScratch& ThreadMaskedScratch()
{
    // One list per thread, so no lock is needed. Clearing a vector keeps its memory, which is what
    // saves the allocations; a run must not start another masked run on the same thread while it
    // uses the lists.
    thread_local MaskedScratch scratch;
    return scratch;
}

// Draws the run by adding the masks of the glyphs that reach the clip into one mask over the
// part of the clip they cover, then filling through it with the brush. Overlapping glyphs add.
Status DrawDriverMasked(cairo_t* cr, const Graphics& g, const Brush& brush, const Layout& L,
                        const std::vector<DriverGlyph>& glyphs, const std::vector<PointF>& pos, INT flags,
                        const cairo_matrix_t& lin, cairo_antialias_t antialias, const double clip[4])
{
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // Rounded outwards, so that pixels the clip covers in part are included.
    const int cx0 = (int)std::floor(clip[0]), cy0 = (int)std::floor(clip[1]);
    const int cx1 = (int)std::ceil(clip[2]), cy1 = (int)std::ceil(clip[3]);
    MaskedScratch& scratch = ThreadMaskedScratch();
    std::vector<MaskedFace>& faces = scratch.faces;
    std::vector<MaskedPlace>& placed = scratch.placed;
    faces.clear();
    placed.clear();
    // The run's hold on its masks ends with the run, however it ends: the cache alone decides how
    // long a mask lives, and one too large to keep is freed at once.
    struct Release
    {
        std::vector<MaskedPlace>& placed;
        ~Release() { placed.clear(); }
    } release{placed};
    for (size_t fi = 0; fi < L.faces.size(); ++fi)
    {
        const FaceRef& face = L.faces[fi];
        MaskedFace f;
        f.cairo = CairoFace(face);
        f.hb = HbFont(face);
        cairo_matrix_init(&f.fm, L.em, 0, face.obliquen ? -0.2 * L.em : 0, L.em, 0, 0);
        f.emHeight = (double)L.metrics[fi].emHeight;
        f.embolden = face.embolden;
        f.obliquen = face.obliquen;
        faces.push_back(f);
    }
    // Starts as an inside-out box, with left at the clip's right edge and so on; the first glyph
    // placed turns it into a real one, and with none it stays empty.
    int rx0 = cx1, ry0 = cy1, rx1 = cx0, ry1 = cy0;
    GlyphMaskCache& cache = ThreadGlyphMasks();
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        const uint32_t gid = glyphs[i].gid;
        // Without the character lookup, glyph 0 means no glyph. With it, 0 is what a character
        // missing from the fonts became, and the missing-glyph shape is drawn.
        if (gid == 0 && !(flags & DriverStringOptionsCmapLookup)) continue;
        const MaskedFace& f = faces[(size_t)glyphs[i].face];
        // Each glyph at its own baseline position, its shape turned by the matrix.
        cairo_matrix_t at = lin;
        at.x0 = pos[i].X;
        at.y0 = pos[i].Y;
        const cairo_matrix_t toDevice = Then(at, ctm);
        const cairo_matrix_t glyphToDevice = Then(f.fm, toDevice);
        double box[4];
        // A cheap test ahead of the cache, so glyphs far from the clip cause no mask to be made.
        // When the font gives no extents the glyph goes on, and the mask's real size decides
        // below.
        if (DriverGlyphDeviceBox(f.hb, gid, f.emHeight, f.embolden, glyphToDevice, box) &&
            (box[2] <= clip[0] || box[0] >= clip[2] || box[3] <= clip[1] || box[1] >= clip[3]))
            continue;
        // Rounds the origin to the nearest phase and splits it into a whole pixel and a remainder.
        // With four phases, 10.3 becomes 41 quarters, pixel 10 and phase 1; 10.9 becomes 44, pixel
        // 11 and phase 0. Rounding down keeps the phase from being negative: -0.3 gives pixel -1
        // and phase 3.
        const double qx = std::floor(toDevice.x0 * kGlyphPhases + 0.5);
        const double qy = std::floor(toDevice.y0 * kGlyphPhases + 0.5);
        const double wx = std::floor(qx / kGlyphPhases), wy = std::floor(qy / kGlyphPhases);
        // Far outside any surface (only reached without the font's extents).
        if (!(std::fabs(wx) < 1e8 && std::fabs(wy) < 1e8)) continue;
        // The key describes a mask apart from its whole-pixel position, so the same letter
        // elsewhere in the text finds the same mask. The slant has its own field because both
        // forms share one cairo face.
        GlyphMaskKey key;
        key.face = f.cairo;
        key.obliquen = f.obliquen;
        key.gid = gid;
        key.matrix[0] = glyphToDevice.xx;
        key.matrix[1] = glyphToDevice.yx;
        key.matrix[2] = glyphToDevice.xy;
        key.matrix[3] = glyphToDevice.yy;
        key.antialias = (int)antialias;
        key.phaseX = (int)(qx - wx * kGlyphPhases);
        key.phaseY = (int)(qy - wy * kGlyphPhases);
        std::shared_ptr<const GlyphMask> mask = cache.Find(key);
        if (!mask)
        {
            // The mask is made at the rounded phase, not at the exact origin; otherwise its pixels
            // would depend on which occurrence came first, while the key says they are equal.
            cairo_matrix_t atPhase = toDevice;
            atPhase.x0 = (double)key.phaseX / kGlyphPhases;
            atPhase.y0 = (double)key.phaseY / kGlyphPhases;
            auto made =
                std::make_shared<const GlyphMask>(RasteriseGlyph(f.cairo, f.fm, atPhase, gid, antialias));
            cache.Keep(key, made);
            mask = std::move(made);
        }
        // Glyphs without ink, such as spaces, have an empty mask. It is cached like the others, so
        // it isn't made again each time.
        if (mask->width == 0) continue;
        const int x = (int)wx + mask->x, y = (int)wy + mask->y;
        if (x >= cx1 || y >= cy1 || x + mask->width <= cx0 || y + mask->height <= cy0) continue;
        rx0 = std::min(rx0, std::max(x, cx0));
        ry0 = std::min(ry0, std::max(y, cy0));
        rx1 = std::max(rx1, std::min(x + mask->width, cx1));
        ry1 = std::max(ry1, std::min(y + mask->height, cy1));
        placed.push_back({std::move(mask), x, y});
    }
    if (placed.empty() || rx1 <= rx0 || ry1 <= ry0) return Ok;
    const int rw = rx1 - rx0, rh = ry1 - ry0;
    // Covers only the part of the clip that the masks reach, and starts out fully transparent, as
    // new cairo image surfaces do.
    cairo_surface_t* run = cairo_image_surface_create(CAIRO_FORMAT_A8, rw, rh);
    if (cairo_surface_status(run) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(run);
        return OutOfMemory;
    }
    // Cairo must finish its own work before the bytes are touched directly, and be told afterwards
    // through mark_dirty that they changed.
    cairo_surface_flush(run);
    unsigned char* data = cairo_image_surface_get_data(run);
    const int stride = cairo_image_surface_get_stride(run);
    for (const MaskedPlace& p : placed)
    {
        const GlyphMask& m = *p.mask;
        const int x0 = std::max(p.x, rx0), x1 = std::min(p.x + m.width, rx1);
        const int y0 = std::max(p.y, ry0), y1 = std::min(p.y + m.height, ry1);
        for (int y = y0; y < y1; ++y)
        {
            // Rows of the surface are stride bytes apart, which may be more than its width, while
            // the masks' rows follow one another without a gap.
            uint8_t* d = data + (size_t)(y - ry0) * (size_t)stride + (x0 - rx0);
            const uint8_t* s = m.coverage.data() + (size_t)(y - p.y) * (size_t)m.width + (x0 - p.x);
            for (int k = 0; k < x1 - x0; ++k)
            {
                const unsigned v = (unsigned)d[k] + s[k];
                // Coverage is capped at full: 200 + 100 gives 255. Letting the byte wrap round
                // would leave 44, a pale spot where two glyphs overlap.
                d[k] = (uint8_t)(v > 255 ? 255 : v);
            }
        }
    }
    cairo_surface_mark_dirty(run);
    const Status st = MaskWithBrush(cr, g, brush, run, rx0, ry0);
    cairo_surface_destroy(run);
    return st;
}

} // namespace
} // namespace detail

Status Graphics::DrawDriverString(const UINT16* text, INT length, const Font* font, const Brush* brush,
                                  const PointF* positions, INT flags, const Matrix* matrix)
{
    if (!text || !font || !font->Data().family || !brush || !positions || length < 0)
        return SetStatus(InvalidParameter);
    if (length == 0) return Ok;
    Layout L;
    L.em = EmOf(*font, data_.get());
    std::vector<DriverGlyph> glyphs = DriverGlyphs(L, *font, text, length, flags);
    std::vector<PointF> pos = DriverPositions(glyphs, positions, flags);
    cairo_matrix_t lin;
    cairo_matrix_init_identity(&lin);
    if (matrix)
    {
        const REAL* e = matrix->Elements();
        // Just the linear part of the matrix is used. It turns or stretches each glyph about its
        // own position; the positions themselves are taken as given.
        cairo_matrix_init(&lin, e[0], e[1], e[2], e[3], 0, 0);
    }
    TextRenderingHint hint = data_->st.textHint;
    return SetStatus(RunDraw(*this,
                             [&](cairo_t* cr)
                             {
                                 cairo_font_options_t* opts = cairo_font_options_create();
                                 cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
                                 cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
                                 cairo_set_font_options(cr, opts);
                                 cairo_font_options_destroy(opts);
                                 cairo_new_path(cr);
                                 double clip[4];
                                 // Nothing can become visible with an empty clip, so the run ends
                                 // here successfully.
                                 if (!DriverClipBox(cr, clip)) return Ok;
                                 if (DriverDrawsWithMasks(cr, L, lin))
                                     return DrawDriverMasked(cr, *this, *brush, L, glyphs, pos, flags, lin,
                                                             TextAntialias(hint), clip);
                                 const bool show = ShowsGlyphs(cr, *brush);
                                 if (show)
                                 {
                                     const Status set = SetBrushSource(cr, *this, *brush);
                                     if (set != Ok) return set;
                                 }
                                 // Glyphs of one face go out together, each at its own baseline
                                 // position, their shapes turned by the matrix: one drawing a run,
                                 // which a printer's page records once.
                                 std::vector<cairo_glyph_t> run;
                                 int runFace = -1;
                                 // Emits the glyphs gathered for runFace and empties the list.
                                 // Each way out clears run, or glyphs would be drawn twice.
                                 const auto flush = [&]
                                 {
                                     if (run.empty()) return;
                                     const FaceRef& face = L.faces[(size_t)runFace];
                                     cairo_matrix_t fm, shape;
                                     cairo_matrix_init(&fm, L.em, 0, face.obliquen ? -0.2 * L.em : 0, L.em, 0,
                                                       0);
                                     cairo_matrix_multiply(&shape, &fm, &lin);
                                     cairo_set_font_face(cr, CairoFace(face));
                                     const double em = DriverDeviceEm(cr, shape);
                                     // Checked before cairo builds a font from the matrix, since a
                                     // failed font would leave the context in error for everything
                                     // after it.
                                     if (!std::isfinite(em))
                                     {
                                         run.clear();
                                         return;
                                     }
                                     if (em > kOutlineEmLimit)
                                     {
                                         DriverLargeGlyphPath(cr, shape, run);
                                         // When glyphs are shown, the brush is already the source,
                                         // so the big outlines are filled at once. Otherwise they
                                         // stay in the path for the one fill at the end.
                                         if (show) cairo_fill(cr);
                                         run.clear();
                                         return;
                                     }
                                     cairo_set_font_matrix(cr, &shape);
                                     if (show)
                                         cairo_show_glyphs(cr, run.data(), (int)run.size());
                                     else
                                         cairo_glyph_path(cr, run.data(), (int)run.size());
                                     run.clear();
                                 };
                                 // User space to device, taken once from the context.
                                 double ox = 0, oy = 0, xx = 1, xy = 0, yx = 0, yy = 1;
                                 cairo_user_to_device(cr, &ox, &oy);
                                 cairo_user_to_device(cr, &xx, &xy);
                                 cairo_user_to_device(cr, &yx, &yy);
                                 cairo_matrix_t toDevice;
                                 cairo_matrix_init(&toDevice, xx - ox, xy - oy, yx - ox, yy - oy, ox, oy);
                                 std::vector<hb_font_t*> hbFonts(L.faces.size(), nullptr);
                                 for (size_t i = 0; i < glyphs.size(); ++i)
                                 {
                                     if (glyphs[i].gid == 0 && !(flags & DriverStringOptionsCmapLookup))
                                         continue;
                                     const size_t f = (size_t)glyphs[i].face;
                                     const FaceRef& face = L.faces[f];
                                     if (!hbFonts[f]) hbFonts[f] = HbFont(face);
                                     cairo_matrix_t fm;
                                     cairo_matrix_init(&fm, L.em, 0, face.obliquen ? -0.2 * L.em : 0, L.em, 0,
                                                       0);
                                     // The glyph's origin at its position, its shape turned by the matrix.
                                     cairo_matrix_t at = lin;
                                     at.x0 = pos[i].X;
                                     at.y0 = pos[i].Y;
                                     cairo_matrix_multiply(&at, &at, &toDevice);
                                     if (DriverGlyphOutside(at, hbFonts[f], glyphs[i].gid, L.metrics[f].emHeight,
                                                            face.embolden, fm, clip))
                                         continue;
                                     // The flush must come before runFace changes, because it
                                     // draws the waiting glyphs with the old face. A glyph left
                                     // out above doesn't end a run.
                                     if (glyphs[i].face != runFace) flush();
                                     runFace = glyphs[i].face;
                                     run.push_back({glyphs[i].gid, pos[i].X, pos[i].Y});
                                 }
                                 // Draws the last run, which no change of face has sent out.
                                 flush();
                                 if (show) return Ok;
                                 cairo_set_antialias(cr, TextAntialias(hint));
                                 return FillWithBrush(cr, *this, *brush, CAIRO_FILL_RULE_WINDING);
                             }));
}

Status Graphics::MeasureDriverString(const UINT16* text, INT length, const Font* font,
                                     const PointF* positions, INT flags, const Matrix*,
                                     RectF* boundingBox) const
{
    if (!text || !font || !font->Data().family || !positions || !boundingBox || length < 0)
        return SetStatus(InvalidParameter);
    if (length == 0)
    {
        *boundingBox = RectF();
        return Ok;
    }
    Layout L;
    L.em = EmOf(*font, data_.get());
    std::vector<DriverGlyph> glyphs = DriverGlyphs(L, *font, text, length, flags);
    std::vector<PointF> pos = DriverPositions(glyphs, positions, flags);
    const FontData& fd = font->Data();
    const FaceMetrics& m = fd.family->metrics[fd.style & 3];
    // The box is made of baselines, advances and the primary face's ascent and descent, not of the
    // glyphs' ink. A shape reaching beyond its advance is therefore not covered.
    double ascent = L.em * m.ascent / m.emHeight, descent = L.em * m.descent / m.emHeight;
    double x0 = DBL_MAX, y0 = DBL_MAX, x1 = -DBL_MAX, y1 = -DBL_MAX;
    for (size_t i = 0; i < glyphs.size(); ++i)
    {
        x0 = std::min(x0, (double)pos[i].X);
        x1 = std::max(x1, pos[i].X + glyphs[i].advance);
        y0 = std::min(y0, pos[i].Y - ascent);
        y1 = std::max(y1, pos[i].Y + descent);
    }
    *boundingBox = RectF((REAL)x0, (REAL)y0, (REAL)(x1 - x0), (REAL)(y1 - y0));
    return Ok;
}

// ---------------------------------------------------------------- outlines into paths

namespace detail
{
namespace
{

// Collects one glyph's outline while HarfBuzz walks it. The points and types vectors belong to the
// caller and must stay equally long; open tells whether a figure has been started and not closed.
struct OutlineSink
{
    GraphicsPath* path;
    std::vector<PointF>* points;
    std::vector<BYTE>* types;
    double ox, oy, scale;
    bool oblique;
    bool open = false;
    PointF P(float x, float y) const
    {
        // From design units with y up to world units with y down. With origin (100, 50), a scale
        // of 0.01 and a slant, point (200, 700) becomes x = 100 + 2 + 1.4 = 103.4 and y = 50 - 7 =
        // 43. The slant is the same 0.2 as in the font matrices used for drawing.
        double px = ox + x * scale + (oblique ? y * scale * 0.2 : 0);
        return PointF((REAL)px, (REAL)(oy - y * scale));
    }
};

void MoveTo(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*)
{
    OutlineSink* s = static_cast<OutlineSink*>(data);
    s->points->push_back(s->P(x, y));
    s->types->push_back(PathPointTypeStart);
    s->open = true;
}

void LineTo(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float x, float y, void*)
{
    OutlineSink* s = static_cast<OutlineSink*>(data);
    s->points->push_back(s->P(x, y));
    s->types->push_back(PathPointTypeLine);
}

void QuadTo(hb_draw_funcs_t*, void* data, hb_draw_state_t* st, float cx, float cy, float x, float y, void*)
{
    OutlineSink* s = static_cast<OutlineSink*>(data);
    // The quadratic as the cubic with the same curve.
    float x0 = st->current_x, y0 = st->current_y;
    // A path stores Bezier points as cubics, so each control point lies two thirds of the way from
    // an end to the quadratic's control point. Ends 0 and 60 with control 30 give 20 and 40. The
    // start comes from HarfBuzz's state in design units, because the points already stored have
    // been transformed.
    s->points->push_back(s->P(x0 + 2.0f / 3.0f * (cx - x0), y0 + 2.0f / 3.0f * (cy - y0)));
    s->points->push_back(s->P(x + 2.0f / 3.0f * (cx - x), y + 2.0f / 3.0f * (cy - y)));
    s->points->push_back(s->P(x, y));
    for (int i = 0; i < 3; ++i)
        s->types->push_back(PathPointTypeBezier);
}

void CubicTo(hb_draw_funcs_t*, void* data, hb_draw_state_t*, float c1x, float c1y, float c2x, float c2y,
             float x, float y, void*)
{
    OutlineSink* s = static_cast<OutlineSink*>(data);
    s->points->push_back(s->P(c1x, c1y));
    s->points->push_back(s->P(c2x, c2y));
    s->points->push_back(s->P(x, y));
    for (int i = 0; i < 3; ++i)
        s->types->push_back(PathPointTypeBezier);
}

void ClosePath(hb_draw_funcs_t*, void* data, hb_draw_state_t*, void*)
{
    OutlineSink* s = static_cast<OutlineSink*>(data);
    // Closing is a flag on the last point and adds none, so types and points stay equally long.
    // The test covers a close before any point.
    if (!s->types->empty()) s->types->back() |= PathPointTypeCloseSubpath;
    s->open = false;
}

hb_draw_funcs_t* DrawFuncs()
{
    // Built once, on first use, and then made immutable, so threads can share it. It is kept for
    // the life of the process.
    static hb_draw_funcs_t* funcs = []
    {
        hb_draw_funcs_t* f = hb_draw_funcs_create();
        hb_draw_funcs_set_move_to_func(f, MoveTo, nullptr, nullptr);
        hb_draw_funcs_set_line_to_func(f, LineTo, nullptr, nullptr);
        hb_draw_funcs_set_quadratic_to_func(f, QuadTo, nullptr, nullptr);
        hb_draw_funcs_set_cubic_to_func(f, CubicTo, nullptr, nullptr);
        hb_draw_funcs_set_close_path_func(f, ClosePath, nullptr, nullptr);
        hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

} // namespace
} // namespace detail

Status GraphicsPath::AddStringImpl(const WCHAR* string, INT length, const FontFamily* family, INT style,
                                   REAL emSize, const RectF& layout, const StringFormat* format)
{
    // Written as a negation so that an em size that is not a number is refused as well.
    if (!string || !family || !family->Data() || !(emSize > 0)) return SetStatus(InvalidParameter);
    if (length < 0)
    {
        length = 0;
        while (string[length])
            ++length;
    }
    if (length == 0) return Ok;
    Layout L;
    // The em size is used directly as world units, without a graphics object or page unit. The
    // layout is the one DrawString uses, so wrapping, trimming and alignment come out the same.
    DoLayout(L, string, length, *family->Data(), style, emSize, layout, format);
    std::vector<PointF> pts;
    std::vector<BYTE> tys;
    for (const LineBox& line : L.lines)
        for (const Glyph& g : line.glyphs)
        {
            if (g.gid == 0) continue;
            const FaceRef& face = L.faces[(size_t)g.face];
            OutlineSink sink{this,
                             &pts,
                             &tys,
                             line.x + g.x,
                             line.y + L.ascent + g.dy,
                             L.em / L.metrics[(size_t)g.face].emHeight,
                             face.obliquen};
            hb_font_get_glyph_shape(HbFont(face), g.gid, DrawFuncs(), &sink);
            // Closes a contour the font left open, so that each glyph's figures are closed before
            // the next begins.
            if (sink.open && !tys.empty()) tys.back() |= PathPointTypeCloseSubpath;
        }
    // The outlines are gathered first and appended together, points and types by equal amounts, so
    // the path's two arrays stay matched.
    if (!pts.empty())
    {
        startNew_ = true;
        points_.insert(points_.end(), pts.begin(), pts.end());
        types_.insert(types_.end(), tys.begin(), tys.end());
    }
    ForEachDecoration(L, style, [this](double x, double y, double w, double h)
                      { AddRectangle(RectF((REAL)x, (REAL)y, (REAL)w, (REAL)h)); });
    startNew_ = true;
    return Ok;
}

} // namespace Gdiplus

// ---------------------------------------------------------------- shared with the Direct2D stand-in

namespace
{
// Copies all but the family name, which the callers set, because a fallback face is found without
// one.
void FillPlatformFace(const Gdiplus::detail::FaceRef& ref, const Gdiplus::detail::FaceMetrics& m,
                      GdipPlatformFace* face)
{
    face->file = ref.file;
    face->index = ref.index;
    face->embolden = ref.embolden;
    face->obliquen = ref.obliquen;
    face->emHeight = m.emHeight;
    face->ascent = m.ascent;
    face->descent = m.descent;
    face->lineSpacing = m.lineSpacing;
}

Gdiplus::detail::FaceRef RefOf(const GdipPlatformFace& face)
{
    Gdiplus::detail::FaceRef ref;
    ref.file = face.file;
    ref.index = face.index;
    ref.embolden = face.embolden;
    ref.obliquen = face.obliquen;
    return ref;
}
} // namespace

// On failure face is left as it was. The mask keeps the bold and italic bits, which choose among
// four faces; underline and strike-out have no face of their own.
BOOL GdipPlatformResolveFace(const WCHAR* family, int style, GdipPlatformFace* face)
{
    if (!family || !face) return FALSE;
    std::shared_ptr<Gdiplus::detail::FontFamilyData> data = Gdiplus::detail::ResolveFamily(family, nullptr);
    if (!data) return FALSE;
    int s = style & 3;
    FillPlatformFace(data->faces[s], data->metrics[s], face);
    face->familyName = data->familyName;
    return TRUE;
}

BOOL GdipPlatformFallbackFace(uint32_t ch, int style, GdipPlatformFace* face)
{
    Gdiplus::detail::FaceRef ref;
    Gdiplus::detail::FaceMetrics metrics;
    if (!face || !Gdiplus::detail::FallbackFace(ch, style & 3, &ref, &metrics)) return FALSE;
    FillPlatformFace(ref, metrics, face);
    // No family name is known here, so an old one from an earlier use of the same structure is
    // removed.
    face->familyName.clear();
    return TRUE;
}

hb_font_t* GdipPlatformHbFont(const GdipPlatformFace& face)
{
    return Gdiplus::detail::HbFont(RefOf(face));
}

// The face belongs to the shared cache and must not be destroyed by the caller. The obliquen flag
// doesn't select a different face, so a caller drawing slanted text has to put the slant in its
// font matrix, as EmitGlyphs does.
cairo_font_face_t* GdipPlatformCairoFace(const GdipPlatformFace& face)
{
    return Gdiplus::detail::CairoFace(RefOf(face));
}
