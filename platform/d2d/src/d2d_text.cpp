// DirectWrite: the shared factory, GDI interop from LOGFONTW, fonts and faces over the GDI+
// stand-in's font lookup, text formats, and text layouts shaped with HarfBuzz and handed to a
// text renderer as glyph runs.
#include "platform/d2d/src/d2d_internal.h"

#include <dwrite_glyphruns.h>

#include <hb.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <memory>

// Builds text objects from a resolved GdipPlatformFace and turns strings into positioned glyphs. A
// format stores the requested family, size and alignment with the face found for it; CreateLayout
// copies these into a layout and calls Lay once. Lay splits the string into paragraphs, has Shape
// turn each into runs of one face, then wraps, aligns and measures the lines. Draw and
// HitTestPoint afterwards read those stored lines without shaping again. DrawLayoutOn joins a
// layout to a render target through a short-lived renderer.
const IID IID_IDWriteFactory = {0xb859ee5a, 0xd838, 0x4b5b, {0xa2, 0xe8, 0x1a, 0xdc, 0x7d, 0x93, 0xdb, 0x48}};

namespace d2d_impl
{

namespace
{
// The first conversion call measures, the second fills a buffer of that size. The length is passed
// explicitly, so no terminator is counted; empty or failing input gives an empty string.
std::u16string FromUtf8(const std::string& s)
{
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), (int)s.size(), nullptr, 0);
    std::u16string out(n > 0 ? n : 0, u'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.data(), (int)s.size(), out.data(), n);
    return out;
}

// Ascent, descent and line gap come from the face; the other metrics are fixed fractions of the
// em. With an em of 2048, the cap height is 1433, the x-height 1024, the underline position -204
// and the strikethrough position 532.
DWRITE_FONT_METRICS MetricsOf(const GdipPlatformFace& f)
{
    DWRITE_FONT_METRICS m{};
    m.designUnitsPerEm = f.emHeight;
    m.ascent = f.ascent;
    m.descent = f.descent;
    // The gap is what the line spacing leaves after ascent and descent: 2450 - 1900 - 500 gives
    // 50. It can be negative, so the sum is done in int and clamped before it is narrowed to
    // INT16.
    m.lineGap = (INT16)std::clamp((int)f.lineSpacing - (int)f.ascent - (int)f.descent, -32768, 32767);
    m.capHeight = (UINT16)(f.emHeight * 0.7);
    m.xHeight = (UINT16)(f.emHeight * 0.5);
    m.underlinePosition = (INT16)(-(int)f.emHeight / 10);
    m.underlineThickness = (UINT16)(f.emHeight / 20);
    m.strikethroughPosition = (INT16)(f.emHeight * 0.26);
    m.strikethroughThickness = (UINT16)(f.emHeight / 20);
    return m;
}

// Packs bold into bit 0 and slant into bit 1, the form the face lookups here take. Weight 700 with
// italic gives 3; weight 500 upright gives 0. Oblique counts the same as italic.
int StyleBits(DWRITE_FONT_WEIGHT weight, DWRITE_FONT_STYLE style)
{
    return (weight >= 600 ? 1 : 0) | (style != DWRITE_FONT_STYLE_NORMAL ? 2 : 0);
}

// Holds its own copy of the resolved face, so it does not depend on the font or layout that
// created it. FaceOf recognises this class by dynamic_cast to get back to the platform face.
class FontFace : public Com<IDWriteFontFace>
{
public:
    explicit FontFace(const GdipPlatformFace& face) : m_face(face) {}
    void STDMETHODCALLTYPE GetMetrics(DWRITE_FONT_METRICS* metrics) override
    {
        if (metrics) *metrics = MetricsOf(m_face);
    }
    UINT16 STDMETHODCALLTYPE GetGlyphCount() override
    {
        return (UINT16)hb_face_get_glyph_count(hb_font_get_face(GdipPlatformHbFont(m_face)));
    }
    HRESULT STDMETHODCALLTYPE GetGlyphIndices(const UINT32* codePoints, UINT32 count, UINT16* glyphIndices) override
    {
        // Null arrays are accepted when count is zero, since nothing is then read or written.
        if (count && (!codePoints || !glyphIndices)) return E_INVALIDARG;
        hb_font_t* font = GdipPlatformHbFont(m_face);
        for (UINT32 i = 0; i < count; i++)
        {
            hb_codepoint_t g = 0;
            // Glyph 0 stands for a missing character. It is also stored when there is no HarfBuzz
            // font or the glyph id does not fit in 16 bits, so one unmapped code point does not
            // fail the whole call.
            glyphIndices[i] = font && hb_font_get_nominal_glyph(font, codePoints[i], &g) && g <= 0xFFFF ? (UINT16)g : 0;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetGlyphRunOutline(FLOAT emSize, const UINT16* indices, const FLOAT* advances,
                                                 const DWRITE_GLYPH_OFFSET* offsets, UINT32 count, BOOL,
                                                 BOOL rtl, ID2D1SimplifiedGeometrySink* sink) override
    {
        return GlyphRunOutline(m_face, emSize, indices, advances, offsets, count, rtl, sink);
    }
    const GdipPlatformFace& Face() const { return m_face; }

private:
    GdipPlatformFace m_face;
};

// A list of exactly one string, so index 0 is the single valid index.
class Strings : public Com<IDWriteLocalizedStrings>
{
public:
    explicit Strings(std::u16string name) : m_name(std::move(name)) {}
    UINT32 STDMETHODCALLTYPE GetCount() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetStringLength(UINT32 index, UINT32* length) override
    {
        if (index != 0 || !length) return E_INVALIDARG;
        *length = (UINT32)m_name.size();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetString(UINT32 index, WCHAR* buffer, UINT32 size) override
    {
        // The length from GetStringLength leaves out the terminator, so the buffer needs one more
        // unit: a five-letter name needs a size of at least 6. Nothing is written when the buffer
        // is too small.
        if (index != 0 || !buffer || size <= m_name.size()) return E_INVALIDARG;
        std::copy(m_name.begin(), m_name.end(), buffer);
        buffer[m_name.size()] = 0;
        return S_OK;
    }

private:
    std::u16string m_name;
};

class FontFamily : public Com<IDWriteFontFamily>
{
public:
    explicit FontFamily(std::u16string name) : m_name(std::move(name)) {}
    HRESULT STDMETHODCALLTYPE GetFamilyNames(IDWriteLocalizedStrings** names) override
    {
        if (!names) return E_POINTER;
        *names = new Strings(m_name);
        return S_OK;
    }

private:
    std::u16string m_name;
};

// Weight and style are the values the caller asked for, kept beside the face because the face
// lookup receives just the two style bits. GetWeight therefore returns 650 for a request of 650.
class Font : public Com<IDWriteFont>
{
public:
    Font(const GdipPlatformFace& face, DWRITE_FONT_WEIGHT weight, DWRITE_FONT_STYLE style)
        : m_face(face), m_weight(weight), m_style(style)
    {
    }
    HRESULT STDMETHODCALLTYPE GetFontFamily(IDWriteFontFamily** family) override
    {
        if (!family) return E_POINTER;
        *family = new FontFamily(FromUtf8(m_face.familyName));
        return S_OK;
    }
    DWRITE_FONT_WEIGHT STDMETHODCALLTYPE GetWeight() override { return m_weight; }
    DWRITE_FONT_STRETCH STDMETHODCALLTYPE GetStretch() override { return DWRITE_FONT_STRETCH_NORMAL; }
    DWRITE_FONT_STYLE STDMETHODCALLTYPE GetStyle() override { return m_style; }
    void STDMETHODCALLTYPE GetMetrics(DWRITE_FONT_METRICS* metrics) override
    {
        if (metrics) *metrics = MetricsOf(m_face);
    }
    HRESULT STDMETHODCALLTYPE CreateFontFace(IDWriteFontFace** face) override
    {
        if (!face) return E_POINTER;
        *face = new FontFace(m_face);
        return S_OK;
    }

private:
    GdipPlatformFace m_face;
    DWRITE_FONT_WEIGHT m_weight;
    DWRITE_FONT_STYLE m_style;
};

class GdiInterop : public Com<IDWriteGdiInterop>
{
public:
    HRESULT STDMETHODCALLTYPE CreateFontFromLOGFONT(const LOGFONTW* logfont, IDWriteFont** font) override
    {
        if (!logfont || !font) return E_INVALIDARG;
        *font = nullptr;
        // One element longer than lfFaceName and zeroed, so the name stays terminated even when
        // all LF_FACESIZE units are used.
        WCHAR name[LF_FACESIZE + 1] = {};
        for (int i = 0; i < LF_FACESIZE && logfont->lfFaceName[i]; i++)
            name[i] = logfont->lfFaceName[i];
        // A weight of zero means "don't care" in a LOGFONT and becomes the regular weight, 400.
        DWRITE_FONT_WEIGHT weight = (DWRITE_FONT_WEIGHT)(logfont->lfWeight > 0 ? logfont->lfWeight : 400);
        DWRITE_FONT_STYLE style = logfont->lfItalic ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;
        GdipPlatformFace face;
        if (!GdipPlatformResolveFace(name, StyleBits(weight, style), &face)) return DWRITE_E_NOFONT;
        *font = new Font(face, weight, style);
        return S_OK;
    }
};

// The format calls shared by formats and layouts.
template <class I> class FormatBase : public Com<I>
{
public:
    HRESULT STDMETHODCALLTYPE SetTextAlignment(DWRITE_TEXT_ALIGNMENT alignment) override
    {
        if (alignment < 0 || alignment > DWRITE_TEXT_ALIGNMENT_CENTER) return E_INVALIDARG;
        m_text = alignment;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetParagraphAlignment(DWRITE_PARAGRAPH_ALIGNMENT alignment) override
    {
        if (alignment < 0 || alignment > DWRITE_PARAGRAPH_ALIGNMENT_CENTER) return E_INVALIDARG;
        m_paragraph = alignment;
        return S_OK;
    }
    DWRITE_TEXT_ALIGNMENT STDMETHODCALLTYPE GetTextAlignment() override { return m_text; }
    DWRITE_PARAGRAPH_ALIGNMENT STDMETHODCALLTYPE GetParagraphAlignment() override { return m_paragraph; }
    FLOAT STDMETHODCALLTYPE GetFontSize() override { return m_size; }
    HRESULT STDMETHODCALLTYPE GetFontFamilyName(WCHAR* name, UINT32 size) override
    {
        if (!name || size <= m_family.size()) return E_INVALIDARG;
        std::copy(m_family.begin(), m_family.end(), name);
        name[m_family.size()] = 0;
        return S_OK;
    }

    // These fields are public because CopyFormat and CreateTextFormat fill them from outside. The
    // family is the requested name, which may differ from the name of the face that was resolved.
    std::u16string m_family;
    GdipPlatformFace m_face;
    int m_style = 0;
    FLOAT m_size = 0;
    DWRITE_TEXT_ALIGNMENT m_text = DWRITE_TEXT_ALIGNMENT_LEADING;
    DWRITE_PARAGRAPH_ALIGNMENT m_paragraph = DWRITE_PARAGRAPH_ALIGNMENT_NEAR;
};

class TextFormat : public FormatBase<IDWriteTextFormat>
{
};

// A template because the source can be a TextFormat or another TextLayout, whose FormatBase bases
// are unrelated types. The values are copied, so later changes to the source do not reach the
// layout.
template <class F> void CopyFormat(const F& from, FormatBase<IDWriteTextLayout>& to)
{
    to.m_family = from.m_family;
    to.m_face = from.m_face;
    to.m_style = from.m_style;
    to.m_size = from.m_size;
    to.m_text = from.m_text;
    to.m_paragraph = from.m_paragraph;
}

// Tells Lay where a line may break and which widths count as trailing space. The set is space, tab
// and the ideographic space U+3000; a no-break space is not in it, so it does not open a break.
bool IsSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == 0x3000;
}

// Owns a copy of the text and the lines made from it. Each glyph's cluster is an index into
// m_string, and each run's face is an index into m_faces, so neither may be reordered or shortened
// once Lay has run.
class TextLayout : public FormatBase<IDWriteTextLayout>
{
public:
    TextLayout(const WCHAR* text, UINT32 length, FLOAT maxWidth, FLOAT maxHeight)
        : m_string(text, text + length), m_maxWidth(maxWidth), m_maxHeight(maxHeight)
    {
    }
    // Drops the reference taken when FaceIndex created each face.
    ~TextLayout() override
    {
        for (FontFace* f : m_faces)
            f->Release();
    }

    HRESULT STDMETHODCALLTYPE GetMetrics(DWRITE_TEXT_METRICS* m) override
    {
        if (!m) return E_POINTER;
        *m = m_metrics;
        return S_OK;
    }
    FLOAT STDMETHODCALLTYPE GetMaxWidth() override { return m_maxWidth; }
    FLOAT STDMETHODCALLTYPE GetMaxHeight() override { return m_maxHeight; }

    // Replays the stored lines, one renderer call per run. The first failing call ends the drawing
    // and its result is returned; runs before it have already been drawn.
    HRESULT STDMETHODCALLTYPE Draw(void* context, IDWriteTextRenderer* renderer, FLOAT x, FLOAT y) override
    {
        if (!renderer) return E_INVALIDARG;
        for (const LaidLine& line : m_lines)
        {
            for (const LaidRun& run : line.runs)
            {
                // These arrays live for one pass of the loop, so the pointers in the glyph run are
                // valid just during the DrawGlyphRun call. A renderer that needs them later must
                // copy them.
                std::vector<UINT16> indices;
                std::vector<FLOAT> advances;
                std::vector<DWRITE_GLYPH_OFFSET> offsets;
                for (const LaidGlyph& g : run.glyphs)
                {
                    indices.push_back(g.index);
                    advances.push_back(g.advance);
                    offsets.push_back(g.offset);
                }
                DWRITE_GLYPH_RUN glyphs{m_faces[run.face], m_size, (UINT32)indices.size(), indices.data(),
                                        advances.data(), offsets.data(), FALSE, 0};
                // The text position of the run is the string index of its first glyph.
                UINT32 position = run.glyphs.empty() ? 0 : run.glyphs.front().cluster;
                DWRITE_GLYPH_RUN_DESCRIPTION description{u"", m_string.c_str(), (UINT32)m_string.size(), nullptr,
                                                         position};
                // The y passed on is the baseline: the origin plus the top of the line plus the
                // distance from there to the baseline.
                HRESULT hr = renderer->DrawGlyphRun(context, x + line.x + run.x, y + line.top + m_ascent,
                                                    DWRITE_MEASURING_MODE_NATURAL, &glyphs, &description, nullptr);
                if (FAILED(hr)) return hr;
            }
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE HitTestPoint(FLOAT px, FLOAT py, BOOL* trailing, BOOL* inside,
                                           DWRITE_HIT_TEST_METRICS* metrics) override;

    // Needs the text and the copied format fields in place, and appends to m_lines, so it is
    // called once per layout.
    void Lay();

private:
    // Returns the index of an equal face, adding one if needed. Faces are equal when file, index
    // and both synthetic style flags match, so repeated fallbacks share one object. Entries are
    // never removed, which keeps the indices held by runs valid.
    int FaceIndex(const GdipPlatformFace& face)
    {
        for (size_t i = 0; i < m_faces.size(); i++)
        {
            const GdipPlatformFace& f = m_faces[i]->Face();
            if (f.file == face.file && f.index == face.index && f.embolden == face.embolden &&
                f.obliquen == face.obliquen)
                return (int)i;
        }
        m_faces.push_back(new FontFace(face));
        return (int)m_faces.size() - 1;
    }
    // One paragraph shaped into glyph runs of one face each, in order, x from 0.
    std::vector<LaidRun> Shape(size_t start, size_t end);
    void Place(std::vector<LaidRun>& runs);

    std::u16string m_string;
    FLOAT m_maxWidth, m_maxHeight;
    std::vector<FontFace*> m_faces; // one reference each
    std::vector<LaidLine> m_lines;
    // Distance from a line's top to its baseline, and from one line's top to the next. Both come
    // from the primary face, so a line with fallback glyphs has the same height as the others.
    float m_ascent = 0, m_lineHeight = 0;
    DWRITE_TEXT_METRICS m_metrics{};
};

// Works in two passes: first it cuts the range into spans that one face can show, then it shapes
// each span separately. An empty range gives no runs.
std::vector<LaidRun> TextLayout::Shape(size_t start, size_t end)
{
    std::vector<LaidRun> runs;
    hb_font_t* primary = GdipPlatformHbFont(m_face);
    struct Span
    {
        size_t start, end;
        int face;
    };
    std::vector<Span> spans;
    int primaryIndex = FaceIndex(m_face);
    for (size_t i = start; i < end;)
    {
        uint32_t c = m_string[i];
        size_t units = 1;
        // Joins a surrogate pair into one code point: D83D DE00 becomes 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. A pair must lie wholly inside the range; a lone surrogate is taken as a
        // single unit.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < end && m_string[i + 1] >= 0xDC00 && m_string[i + 1] < 0xE000)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (m_string[i + 1] - 0xDC00);
            units = 2;
        }
        int face = primaryIndex;
        hb_codepoint_t g;
        // Control characters below 0x20 stay with the primary face, as no fallback lookup is
        // useful for them. If no fallback is found, the character also stays there and shapes as a
        // missing glyph.
        if (c >= 0x20 && !hb_font_get_nominal_glyph(primary, c, &g))
        {
            GdipPlatformFace fallback;
            if (GdipPlatformFallbackFace(c, m_style, &fallback))
            {
                // The fallback keeps its own synthetic bold or slant and takes on the primary
                // face's too, so substituted characters match the text around them.
                fallback.embolden = fallback.embolden || m_face.embolden;
                fallback.obliquen = fallback.obliquen || m_face.obliquen;
                face = FaceIndex(fallback);
            }
        }
        // A character that follows directly in the same face extends the last span. Keeping
        // neighbours together lets HarfBuzz apply kerning and ligatures across them.
        if (!spans.empty() && spans.back().face == face && spans.back().end == i)
            spans.back().end = i + units;
        else
            spans.push_back({i, i + units, face});
        i += units;
    }
    hb_buffer_t* buffer = hb_buffer_create();
    for (const Span& s : spans)
    {
        const GdipPlatformFace& face = m_faces[s.face]->Face();
        // Clearing also drops the direction, script and language guessed for the previous span, so
        // they are guessed afresh for this one.
        hb_buffer_clear_contents(buffer);
        // The whole string is passed with an offset and a length. HarfBuzz then sees the
        // surrounding text as context, and the clusters it reports are indices into m_string
        // rather than into the span.
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(m_string.data()), (int)m_string.size(),
                            (unsigned)s.start, (int)(s.end - s.start));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(GdipPlatformHbFont(face), buffer, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &n);
        // Turns font design units into the layout's units: at size 12 with an em of 2048, an
        // advance of 1024 becomes 6. Each span uses its own face's em, since a fallback font may
        // have a different one.
        double scale = m_size / face.emHeight;
        LaidRun run{s.face, 0, {}};
        for (unsigned k = 0; k < n; k++)
        {
            LaidGlyph g;
            g.index = (UINT16)info[k].codepoint;
            g.cluster = info[k].cluster;
            g.advance = (FLOAT)(pos[k].x_advance * scale);
            g.offset = {(FLOAT)(pos[k].x_offset * scale), (FLOAT)(pos[k].y_offset * scale)};
            // A line-break character left within the range must not show or take up room, so its
            // glyph is replaced by index 0 with no advance.
            char16_t c = m_string[g.cluster];
            if (c == u'\r' || c == u'\n') g.advance = 0, g.index = 0;
            run.glyphs.push_back(g);
        }
        runs.push_back(std::move(run));
    }
    hb_buffer_destroy(buffer);
    return runs;
}

// Finds the line by y, then walks its glyphs from the left until one ends beyond px. The metrics
// are rewritten for each glyph passed, so a point beyond the line's end reports the last one. A
// left or right miss still gives the nearest glyph, with inside left FALSE.
HRESULT TextLayout::HitTestPoint(FLOAT px, FLOAT py, BOOL* trailing, BOOL* inside, DWRITE_HIT_TEST_METRICS* metrics)
{
    if (!trailing || !inside || !metrics) return E_INVALIDARG;
    *trailing = FALSE;
    *inside = FALSE;
    *metrics = DWRITE_HIT_TEST_METRICS{(UINT32)m_string.size(), 0, 0, 0, 0, m_lineHeight, 0, FALSE, FALSE};
    if (m_lines.empty()) return S_OK;
    // The line under the point, else the nearest one.
    size_t n = 0;
    while (n + 1 < m_lines.size() && py >= m_lines[n + 1].top)
        n++;
    const LaidLine& line = m_lines[n];
    const bool onLine = py >= line.top && py < line.top + m_lineHeight;
    float x = line.x;
    const LaidGlyph* last = nullptr;
    for (const LaidRun& r : line.runs)
        for (const LaidGlyph& g : r.glyphs)
        {
            last = &g;
            *metrics = DWRITE_HIT_TEST_METRICS{g.cluster, 1, x, line.top, g.advance, m_lineHeight, 0, TRUE, FALSE};
            // The first glyph whose right edge lies beyond px is the hit. Its middle divides
            // leading from trailing: for a glyph at 10 with an advance of 8, px 13 is leading and
            // px 14 is trailing.
            if (px < x + g.advance || (px < line.x && x == line.x))
            {
                *trailing = px >= x + g.advance / 2 ? TRUE : FALSE;
                *inside = onLine && px >= line.x ? TRUE : FALSE;
                return S_OK;
            }
            x += g.advance;
        }
    // Past the line's end: its last glyph, trailing side.
    if (last) *trailing = TRUE;
    return S_OK;
}

// Makes two passes. The first shapes and wraps each paragraph into m_lines; the second sets
// positions, because alignment needs finished line widths and the vertical shift needs the total
// height.
void TextLayout::Lay()
{
    double scale = m_size / m_face.emHeight;
    // The line gap lies above the text: the first baseline is the gap plus the ascent down.
    m_ascent = (float)(std::max((int)m_face.ascent, (int)m_face.lineSpacing - (int)m_face.descent) * scale);
    // Example for both values: size 20 and an em of 2000 give a scale of 0.01. With ascent 1600,
    // descent 400 and line spacing 2300, the baseline is max(1600, 1900) * 0.01 = 19 down and the
    // line height is 23.
    m_lineHeight = (float)(m_face.lineSpacing * scale);
    size_t start = 0;
    // The comparison includes the string's end, so an empty string still gets one line and text
    // ending in a newline gets an empty last line.
    while (start <= m_string.size())
    {
        size_t end = m_string.find(u'\n', start);
        if (end == std::u16string::npos) end = m_string.size();
        // A carriage return just before the paragraph's end is left out of shaping, so CR LF
        // breaks a line exactly as LF does.
        size_t stop = end > start && m_string[end - 1] == u'\r' ? end - 1 : end;
        std::vector<LaidRun> runs = Shape(start, stop);
        // Lines break after spaces when the next glyph would pass a positive maximum width.
        LaidLine line{0, 0, 0, 0, {}};
        // x is the pen position in the current line. lastBreakX is where the latest space ended,
        // or -1 when the line has no place to break; breakRun and breakGlyph locate the same spot
        // in the run list.
        double x = 0, lastBreakX = -1;
        size_t breakRun = 0, breakGlyph = 0;
        auto flush = [&](LaidLine& l) {
            m_lines.push_back(std::move(l));
            l = LaidLine{0, 0, 0, 0, {}};
        };
        for (size_t r = 0; r < runs.size(); r++)
        {
            // Shape leaves each run at x 0, so the run is rebuilt here at the pen position.
            LaidRun current{runs[r].face, (float)x, {}};
            for (size_t k = 0; k < runs[r].glyphs.size(); k++)
            {
                const LaidGlyph& g = runs[r].glyphs[k];
                bool space = IsSpace(m_string[g.cluster]);
                // Spaces never cause a wrap themselves, so they may hang past the maximum width. A
                // word with no break before it on the line is not split and runs over the width
                // instead.
                if (m_maxWidth > 0 && !space && x + g.advance > m_maxWidth && lastBreakX > 0)
                {
                    // Move what follows the last break onto a new line.
                    if (!current.glyphs.empty()) line.runs.push_back(current);
                    // Example: "aaa bbb" with advances of 10 and a maximum width of 50. The second
                    // b would reach 60, so the first four glyphs stay as the head, the first b
                    // becomes the tail, and x restarts at 10.
                    std::vector<LaidRun> carried;
                    std::vector<LaidRun> kept;
                    for (size_t q = 0; q < line.runs.size(); q++)
                    {
                        LaidRun& lr = line.runs[q];
                        if (q < breakRun) kept.push_back(lr);
                        else if (q == breakRun)
                        {
                            LaidRun head{lr.face, lr.x, {lr.glyphs.begin(), lr.glyphs.begin() + breakGlyph}};
                            LaidRun tail{lr.face, 0, {lr.glyphs.begin() + breakGlyph, lr.glyphs.end()}};
                            if (!head.glyphs.empty()) kept.push_back(head);
                            if (!tail.glyphs.empty()) carried.push_back(tail);
                        }
                        else carried.push_back(lr);
                    }
                    line.runs = std::move(kept);
                    flush(line);
                    // Carried runs still hold positions from the old line, so they are laid out
                    // again from 0. The pen then continues after them.
                    double cx = 0;
                    for (LaidRun& c : carried)
                    {
                        c.x = (float)cx;
                        for (const LaidGlyph& cg : c.glyphs)
                            cx += cg.advance;
                    }
                    line.runs = std::move(carried);
                    x = cx;
                    // The carried text follows the last space, so the new line has no break yet.
                    lastBreakX = -1;
                    // What was collected of this run is now in the kept or carried part; the
                    // remaining glyphs start a fresh run behind it.
                    current = LaidRun{runs[r].face, (float)x, {}};
                }
                current.glyphs.push_back(g);
                x += g.advance;
                if (space)
                {
                    lastBreakX = x;
                    // The current run has not been added to the line yet, so the size of the list
                    // is the index it will get. The glyph count includes the space just added,
                    // which keeps the space on the earlier line.
                    breakRun = line.runs.size();
                    breakGlyph = current.glyphs.size();
                }
            }
            if (!current.glyphs.empty()) line.runs.push_back(current);
        }
        // Also runs for a paragraph without glyphs, so blank lines take up height.
        flush(line);
        start = end + 1;
        if (end == m_string.size()) break;
    }
    // Widths, alignment and the metrics box.
    float top = 0, widest = 0, widestWithSpace = 0;
    for (LaidLine& l : m_lines)
    {
        float width = 0, trailing = 0;
        for (const LaidRun& r : l.runs)
            for (const LaidGlyph& g : r.glyphs)
            {
                width += g.advance;
                // Sums the spaces since the last visible glyph and starts again at zero after each
                // non-space. Spaces inside the line therefore count towards its width.
                trailing = IsSpace(m_string[g.cluster]) ? trailing + g.advance : 0;
            }
        l.widthWithSpace = width;
        l.width = width - trailing;
        float room = m_maxWidth > 0 ? m_maxWidth : 0;
        l.x = m_text == DWRITE_TEXT_ALIGNMENT_TRAILING ? room - l.width
              : m_text == DWRITE_TEXT_ALIGNMENT_CENTER ? (room - l.width) / 2
                                                        : 0;
        l.top = top;
        top += m_lineHeight;
        widest = std::max(widest, l.width);
        widestWithSpace = std::max(widestWithSpace, l.widthWithSpace);
    }
    float height = top;
    float room = m_maxHeight > 0 ? m_maxHeight : 0;
    // Follows the same rule vertically: 40 units of lines in a height of 100 move down by 60 for
    // far and by 30 for centre. One shift moves every line, so their spacing is kept.
    float shift = m_paragraph == DWRITE_PARAGRAPH_ALIGNMENT_FAR ? room - height
                  : m_paragraph == DWRITE_PARAGRAPH_ALIGNMENT_CENTER ? (room - height) / 2
                                                                      : 0;
    float left = m_lines.empty() ? 0 : m_lines[0].x;
    for (LaidLine& l : m_lines)
    {
        l.top += shift;
        left = std::min(left, l.x);
    }
    m_metrics = {left, shift, widest, widestWithSpace, height, m_maxWidth, m_maxHeight, 1, (UINT32)m_lines.size()};
}

class DWriteFactory : public Com<IDWriteFactory>
{
public:
    HRESULT STDMETHODCALLTYPE GetGdiInterop(IDWriteGdiInterop** interop) override
    {
        if (!interop) return E_POINTER;
        *interop = new GdiInterop();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateTextFormat(const WCHAR* family, IDWriteFontCollection*, DWRITE_FONT_WEIGHT weight,
                                               DWRITE_FONT_STYLE style, DWRITE_FONT_STRETCH, FLOAT size,
                                               const WCHAR*, IDWriteTextFormat** format) override
    {
        if (!format) return E_POINTER;
        *format = nullptr;
        // Written as a negated comparison so that a NaN size is refused along with zero and
        // negative ones.
        if (!family || !(size > 0)) return E_INVALIDARG;
        // The deleter calls Release, so the early return below gives the unfinished format back.
        // On success release() hands that reference to the caller.
        std::unique_ptr<TextFormat, void (*)(TextFormat*)> f(new TextFormat(), [](TextFormat* p) { p->Release(); });
        f->m_family = family;
        f->m_style = StyleBits(weight, style);
        f->m_size = size;
        // An unknown family lays out with the default face, as the platform falls back.
        if (!GdipPlatformResolveFace(family, f->m_style, &f->m_face) &&
            !GdipPlatformResolveFace(u"sans-serif", f->m_style, &f->m_face))
            return DWRITE_E_NOFONT;
        *format = f.release();
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE CreateTextLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format,
                                               FLOAT maxWidth, FLOAT maxHeight, IDWriteTextLayout** layout) override
    {
        return d2d_impl::CreateLayout(text, length, format, maxWidth, maxHeight, layout);
    }

protected:
    // Answers for the factory's own interface and leaves other ids to the base class.
    void* Query(REFIID riid) override
    {
        if (riid == IID_IDWriteFactory) return static_cast<IDWriteFactory*>(this);
        return Com<IDWriteFactory>::Query(riid);
    }
};

// Draws glyph runs on a render target with one brush.
class TargetRenderer : public DWriteGlyphRunsOnly<Com<IDWriteTextRenderer>>
{
public:
    TargetRenderer(ID2D1RenderTarget* target, ID2D1Brush* brush) : m_target(target), m_brush(brush) {}
    HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* disabled) override
    {
        *disabled = FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* m) override
    {
        D2D1_MATRIX_3X2_F t;
        m_target->GetTransform(&t);
        *m = {t._11, t._12, t._21, t._22, t._31, t._32};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* pixels) override
    {
        // Pixels per DIP follow from the horizontal DPI against the 96 DPI base: 96 gives 1 and
        // 144 gives 1.5.
        FLOAT x, y;
        m_target->GetDpi(&x, &y);
        *pixels = x / 96.0f;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE mode,
                                           const DWRITE_GLYPH_RUN* run, const DWRITE_GLYPH_RUN_DESCRIPTION*,
                                           IUnknown*) override
    {
        m_target->DrawGlyphRun({x, y}, run, m_brush, mode);
        // The target's draw call returns no result; Direct2D reports drawing errors from EndDraw,
        // so there is none to pass on here.
        return S_OK;
    }

private:
    ID2D1RenderTarget* m_target; // borrowed for the call
    ID2D1Brush* m_brush;
};
} // namespace

// Gives null for a null face or one of another class. The result points into the face object and
// is valid while that object lives.
const GdipPlatformFace* FaceOf(IDWriteFontFace* face)
{
    FontFace* f = dynamic_cast<FontFace*>(face);
    return f ? &f->Face() : nullptr;
}

// Accepts a format or an existing layout as the source of the settings. Null text is allowed with
// a length of zero, and the text needs no terminator because exactly length units are copied.
HRESULT CreateLayout(const WCHAR* text, UINT32 length, IDWriteTextFormat* format, FLOAT maxWidth, FLOAT maxHeight,
                     IDWriteTextLayout** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    TextFormat* f = dynamic_cast<TextFormat*>(format);
    TextLayout* fromLayout = f ? nullptr : dynamic_cast<TextLayout*>(format);
    if ((!f && !fromLayout) || (!text && length)) return E_INVALIDARG;
    // Negative limits become 0, which Lay treats as no limit: no wrapping, and alignment around
    // the origin.
    TextLayout* layout = new TextLayout(text ? text : u"", length, std::max(0.0f, maxWidth), std::max(0.0f, maxHeight));
    if (f)
        CopyFormat(*f, *layout);
    else
        CopyFormat(*fromLayout, *layout);
    // Must follow the copy, since shaping reads the face and size and placement reads the
    // alignments.
    layout->Lay();
    *out = layout;
    return S_OK;
}

// The renderer borrows the target and brush without adding references, so it is released before
// returning. The caller keeps both alive for the call.
HRESULT DrawLayoutOn(IDWriteTextLayout* layout, ID2D1RenderTarget* target, ID2D1Brush* brush, float x, float y)
{
    TargetRenderer* renderer = new TargetRenderer(target, brush);
    HRESULT hr = layout->Draw(nullptr, renderer, x, y);
    renderer->Release();
    return hr;
}

} // namespace d2d_impl

// Each successful call creates a new factory and gives its reference to the caller. The out
// pointer is cleared first, so it is null after any later failure.
HRESULT WINAPI DWriteCreateFactory(DWRITE_FACTORY_TYPE, REFIID iid, IUnknown** factory)
{
    if (!factory) return E_POINTER;
    *factory = nullptr;
    if (d2d_impl::FailDWriteFactory()) return E_FAIL;
    if (iid != IID_IDWriteFactory) return E_NOINTERFACE;
    *factory = static_cast<IDWriteFactory*>(new d2d_impl::DWriteFactory());
    return S_OK;
}

// Takes the locale from the first environment variable that is set and not empty, and returns the
// length with the terminator. For example, "de_DE.UTF-8" becomes "de-DE" and returns 6.
int WINAPI GetUserDefaultLocaleName(WCHAR* localeName, int size)
{
    const char* env = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if ((env = std::getenv(name)) && *env) break;
    std::string locale = env && *env ? env : "";
    // Cuts off the encoding and modifier before the name is compared, so "C.UTF-8" is treated as
    // "C" and ends up as "en-US".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") locale = "en_US";
    std::replace(locale.begin(), locale.end(), '_', '-');
    // Returns 0 and writes nothing when the buffer is null or has no room for the terminator.
    if (!localeName || size <= (int)locale.size()) return 0;
    for (size_t i = 0; i < locale.size(); i++)
        localeName[i] = (WCHAR)(unsigned char)locale[i];
    localeName[locale.size()] = 0;
    return (int)locale.size() + 1;
}
