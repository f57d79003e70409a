/*
 * Finds the ascent and descent of a run of characters in one font, either from the face's metrics
 * or from the ink of the run's outlines. Reset picks the font, Add collects the characters, and
 * Measure answers from a per-thread cache or, on a miss, through MeasureUncached, whose answer it
 * then stores. Every path through Measure empties the buffer but keeps the font, so the next run
 * can start with Add straight away. The font is borrowed and has to stay alive until Measure has
 * run.
 */
#include "document/text/esglyphextent.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <gdiplus.h>
#include "document/style/esfont.h"

namespace
{
// The format's face metrics at its pixel height.
void GlyphExtentFontMetrics(HDC dc, const LOGFONTW& lf, int& ascent, int& descent)
{
    ascent = descent = 0;
    HFONT hf = CreateFontIndirectW(&lf);
    if (!hf) return;
    HGDIOBJ old = SelectObject(dc, hf);
    TEXTMETRICW tm{};
    if (GetTextMetricsW(dc, &tm))
    {
        ascent = tm.tmAscent;
        descent = tm.tmDescent;
    }
    // The previous font goes back first, because a font still selected into a device context must
    // not be deleted.
    SelectObject(dc, old);
    DeleteObject(hf);
}
} // namespace

// Only the low two bits of mode count, so 5 acts as 1. A capacity below 1 still reserves one
// character.
esGlyphExtent::esGlyphExtent(int capacity, int mode) : m_pFont(nullptr), m_nMode(mode & 3)
{
    m_chars.reserve(capacity > 0 ? (size_t)capacity : 1);
}

void esGlyphExtent::Reset(esFont* font)
{
    m_pFont = font;
    m_chars.clear();
}

void esGlyphExtent::Add(WCHAR c)
{
    m_chars.push_back(c);
}

namespace
{
// Ink extents already measured, per thread (layout runs on worker threads too): a formula asks
// for the same few runs (a function's name, the letter beside a script) on every layout, and
// each measurement builds and flattens the run's outlines. The key is everything the answer
// depends on: the mode, the font's request and height, the device's resolution and the run.
constexpr size_t kGlyphExtentCacheLimit = 4096;
thread_local std::unordered_map<std::u16string, std::pair<int, int>> t_glyphExtents;

// Packs the raw bytes into 16-bit units: the five integers and the LOGFONTW take 112 bytes, so a
// run of three characters gives a key of 56 + 3 = 59 units.
std::u16string GlyphExtentKey(int mode, int height, HDC dc, const LOGFONTW& lf, const std::vector<WCHAR>& chars)
{
    const int dpiX = dc ? ::GetDeviceCaps(dc, LOGPIXELSX) : 0;
    const int dpiY = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) : 0;
    // The added 1 keeps a null context (0) apart from a plotter, whose TECHNOLOGY value is itself
    // 0.
    const int technology = dc ? ::GetDeviceCaps(dc, TECHNOLOGY) + 1 : 0;
    const int head[] = {mode, height, dpiX, dpiY, technology};
    const size_t fixed = sizeof(head) + sizeof(lf);
    std::u16string key((fixed + chars.size() * sizeof(WCHAR)) / sizeof(char16_t), u'\0');
    char* at = reinterpret_cast<char*>(key.data());
    std::memcpy(at, head, sizeof(head));
    std::memcpy(at + sizeof(head), &lf, sizeof(lf));
    if (!chars.empty()) std::memcpy(at + fixed, chars.data(), chars.size() * sizeof(WCHAR));
    return key;
}
} // namespace

int esGlyphExtent::Measure(HDC dc, int& ascent, int& descent)
{
    ascent = descent = 0;
    if (m_chars.empty() || !m_pFont)
    {
        m_chars.clear();
        return 0;
    }
    // Zeroed because the key compares raw bytes: leftovers behind the face name would make equal
    // requests miss each other.
    LOGFONTW request{};
    m_pFont->GetLogFontEx(&request, 0xFFFF);
    const std::u16string key = GlyphExtentKey(m_nMode, m_pFont->GetFontHeight(), dc, request, m_chars);
    if (auto found = t_glyphExtents.find(key); found != t_glyphExtents.end())
    {
        ascent = found->second.first;
        descent = found->second.second;
        m_chars.clear();
        return 1;
    }
    MeasureUncached(dc, ascent, descent);
    // A full cache is dropped as a whole before the insert, so it never holds more than 4096
    // entries.
    if (t_glyphExtents.size() >= kGlyphExtentCacheLimit) t_glyphExtents.clear();
    t_glyphExtents.emplace(key, std::make_pair(ascent, descent));
    return 1;
}

void esGlyphExtent::MeasureUncached(HDC dc, int& ascent, int& descent)
{
    HDC own = nullptr;
    if (!dc) dc = own = CreateCompatibleDC(nullptr);
    LOGFONTW lf{};
    m_pFont->GetLogFontEx(&lf, 0xFFFF);
    int done = 0;
    if (m_nMode != 0 && dc)
    {
        Gdiplus::Font font(dc, &lf);
        Gdiplus::FontFamily family;
        if (font.GetLastStatus() == Gdiplus::Ok && font.GetFamily(&family) == Gdiplus::Ok)
        {
            const INT style = font.GetStyle();
            const float emSize = font.GetSize();
            const int emHeight = family.GetEmHeight(style);
            const int cellAscent = family.GetCellAscent(style);
            // AddString places the top of the cell, so the text is moved up by the cell ascent to
            // put the baseline at y = 0. With an em size of 100 and a cell ascent of 1800 in an em
            // of 2000, top is -90.
            const float top = emHeight ? -(emSize * cellAscent / emHeight) : 0.0f;
            Gdiplus::GraphicsPath path;
            Gdiplus::StringFormat format;
            path.AddString(m_chars.data(), (INT)m_chars.size(), &family, style, emSize, Gdiplus::PointF(0.0f, top),
                           &format);
            Gdiplus::Rect bounds;
            path.GetBounds(&bounds);
            const int height = m_pFont->GetFontHeight();
            const int limit = m_nMode == 2 ? height / 4 : height / 3;
            // A run without ink, such as a lone space, has no height here and falls through to the
            // face's metrics.
            if (bounds.Height != 0)
            {
                // Ink above the baseline has negative y. Bounds with Y = -70 and Height = 90 give
                // an ascent of 70 and a descent of 20; a low run is raised to the limit, 40 for a
                // font height of 120 in mode 1.
                ascent = std::max(-bounds.Y, limit);
                descent = std::max(bounds.Height + bounds.Y, 0);
                done = 1;
            }
        }
    }
    if (!done && dc) GlyphExtentFontMetrics(dc, lf, ascent, descent);
    if (own) DeleteDC(own);
    m_chars.clear();
}
