// The plain font metrics: measured through the GDI stand-in and kept per thread.
#include "base/znocopy.h"
#include "document/style/esfontmetrics.h"
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include "document/style/esfont.h"
#include "graphics/render/gdc.h"

namespace
{
// What makes two LOGFONTs measure alike here (the rest is fixed by GetLogFontEx).
typedef std::tuple<std::u16string, LONG, LONG, BYTE> FontKey;

FontKey KeyOf(const LOGFONTW& lf)
{
    size_t n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n]) n++;
    return FontKey(std::u16string(lf.lfFaceName, n), lf.lfHeight, lf.lfWeight, lf.lfItalic);
}

// The thread's measuring context: a memory DC compatible with the screen, in MM_TEXT, and what
// it measured.
class MeasureCache
{
public:
    MeasureCache()
    {
        HDC screen = ::GetDC(nullptr);
        m_hDC = ::CreateCompatibleDC(screen);
        ::ReleaseDC(nullptr, screen);
        if (m_hDC) ::SetMapMode(m_hDC, MM_TEXT);
    }
    ~MeasureCache()
    {
        if (m_hDC) ::DeleteDC(m_hDC);
    }
    Z_NO_COPY(MeasureCache);

    // The font selected into hdc (the own context for null) while fn runs; fn's answer, or
    // FALSE when nothing could be selected.
    template <class Fn> BOOL WithFont(HDC hdc, const LOGFONTW& lf, Fn fn)
    {
        if (!hdc) hdc = m_hDC;
        if (!hdc) return FALSE;
        HFONT font = ::CreateFontIndirectW(&lf);
        if (!font) return FALSE;
        HGDIOBJ old = ::SelectObject(hdc, font);
        const BOOL ok = fn(hdc);
        ::SelectObject(hdc, old);
        ::DeleteObject(font);
        return ok;
    }

    std::map<FontKey, std::pair<int, int>> m_ascDesc;
    std::map<std::pair<FontKey, WCHAR>, ABC> m_abc;

private:
    HDC m_hDC;
};

MeasureCache& Cache()
{
    thread_local MeasureCache cache;
    return cache;
}

} // namespace

void esFontMetrics::GetAscDesc(const esFont* font, int& ascent, int& descent)
{
    ascent = descent = 0;
    if (!font) return;
    LOGFONTW lf;
    font->GetLogFontEx(&lf, 0xFFFF);
    MeasureCache& cache = Cache();
    const FontKey key = KeyOf(lf);
    auto it = cache.m_ascDesc.find(key);
    if (it == cache.m_ascDesc.end())
    {
        TEXTMETRICW tm{};
        if (!cache.WithFont(nullptr, lf, [&](HDC hdc) { return ::GetTextMetricsW(hdc, &tm); })) return;
        it = cache.m_ascDesc.emplace(key, std::make_pair((int)tm.tmAscent, (int)tm.tmDescent)).first;
    }
    ascent = it->second.first;
    descent = it->second.second;
}

int esFontMetrics::GetKerning(eg_gui::GDC* dc, const esFont* font, WCHAR first, WCHAR second)
{
    return font ? font->GetKerning(dc, first, second) : 0;
}

BOOL esFontMetrics::GetCharABC(eg_gui::GDC* dc, const esFont* font, WCHAR c, ABC* abc)
{
    *abc = ABC{};
    if (!font) return FALSE;
    LOGFONTW lf;
    const WORD face = font->GetFontID(c);
    font->GetLogFontEx(&lf, face);
    MeasureCache& cache = Cache();
    const auto key = std::make_pair(KeyOf(lf), c);
    auto it = cache.m_abc.find(key);
    if (it == cache.m_abc.end())
    {
        ABC measured{};
        HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
        if (!cache.WithFont(hdc, lf, [&](HDC h) { return ::GetCharABCWidthsW(h, c, c, &measured); })) return FALSE;
        it = cache.m_abc.emplace(key, measured).first;
    }
    *abc = it->second;
    // A width scale draws the glyph wider (esFont::GetMatrix): its cell widens with it.
    if (font->m_wWidth && font->m_wWidth != 100)
    {
        const auto scaled = [&](int v) { return (int)((long long)v * font->m_wWidth / 100); };
        abc->abcA = scaled(abc->abcA);
        abc->abcB = (UINT)scaled((int)abc->abcB);
        abc->abcC = scaled(abc->abcC);
    }
    return TRUE;
}

esFontMetrics* esFontMetrics::GetDefault()
{
    static esFontMetrics metrics;
    return &metrics;
}
