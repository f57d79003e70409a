// Fixed texts laid out on a display context, with the ABC widths cached per font.
#include "document/scene/elfdisplaydc.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/scene/elfscene.h"

namespace
{
// The baseline of a fixed text lies this far below its point.
const float kFixedTextBaseline = 400.0f;

using FontWidths = std::unordered_map<WCHAR, int>;

// What makes two LOGFONTs measure alike: every field, and the face up to its end.
std::u16string FontKey(const LOGFONTW& lf)
{
    std::u16string key;
    const LONG numbers[5] = {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight};
    for (LONG n : numbers)
    {
        key.push_back((char16_t)((DWORD)n & 0xFFFF));
        key.push_back((char16_t)((DWORD)n >> 16));
    }
    const BYTE bytes[8] = {lf.lfItalic,        lf.lfUnderline,     lf.lfStrikeOut, lf.lfCharSet,
                           lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,   lf.lfPitchAndFamily};
    for (BYTE b : bytes) key.push_back((char16_t)b);
    for (int i = 0; i < LF_FACESIZE && lf.lfFaceName[i]; ++i) key.push_back((char16_t)lf.lfFaceName[i]);
    return key;
}

std::mutex& CacheLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::u16string, FontWidths>& Cache()
{
    static std::map<std::u16string, FontWidths> cache;
    return cache;
}
} // namespace

esDisplayDC::esDisplayDC(const LOGFONTW* font)
{
    m_dc = ::CreateCompatibleDC(nullptr);
    if (!font) return;
    if (m_dc) m_font = ::CreateFontIndirectW(font);
    if (m_font) m_old = ::SelectObject(m_dc, m_font);
    std::lock_guard<std::mutex> hold(CacheLock());
    m_widths = &Cache()[FontKey(*font)];
}

esDisplayDC::~esDisplayDC()
{
    if (m_old) ::SelectObject(m_dc, m_old);
    if (m_font) ::DeleteObject(m_font);
    if (m_dc) ::DeleteDC(m_dc);
}

int esDisplayDC::GetAdvance(WCHAR ch)
{
    FontWidths* widths = static_cast<FontWidths*>(m_widths);
    {
        std::lock_guard<std::mutex> hold(CacheLock());
        if (widths)
        {
            auto found = widths->find(ch);
            if (found != widths->end()) return found->second;
        }
    }
    ABC abc{};
    if (!m_dc || !m_font || !::GetCharABCWidthsW(m_dc, ch, ch, &abc)) return 0;
    const int advance = abc.abcA + (int)abc.abcB + abc.abcC;
    // Only a measurement with the font selected is kept: a context without one would answer
    // for the default font.
    if (widths)
    {
        std::lock_guard<std::mutex> hold(CacheLock());
        (*widths)[ch] = advance;
    }
    return advance;
}

size_t esDisplayDC::CachedWidths()
{
    std::lock_guard<std::mutex> hold(CacheLock());
    size_t n = 0;
    for (const auto& [key, widths] : Cache()) n += widths.size();
    return n;
}

elfFixedText* esDisplayDC::CreateFixedText(const WCHAR* chars, int count, Gdiplus::PointF at, int align,
                                           const Gdiplus::Matrix* matrix)
{
    if (!chars || count <= 0) return nullptr;
    std::vector<float> advances((size_t)count);
    float width = 0;
    for (int i = 0; i < count; ++i)
    {
        advances[(size_t)i] = (float)GetAdvance(chars[i]);
        width += advances[(size_t)i];
    }
    float x = at.X;
    if (align & 2)
        x -= width;
    else if (!(align & 1))
        x -= width / 2;
    std::vector<WORD> codes((size_t)count);
    std::vector<float> origins;
    origins.reserve(2 * (size_t)count);
    for (int i = 0; i < count; ++i)
    {
        Gdiplus::PointF p(x, at.Y + kFixedTextBaseline);
        if (matrix) matrix->TransformPoints(&p, 1);
        codes[(size_t)i] = (WORD)chars[i];
        origins.push_back(p.X);
        origins.push_back(p.Y);
        x += advances[(size_t)i];
    }
    return new elfFixedText(codes.data(), origins.data(), count);
}
