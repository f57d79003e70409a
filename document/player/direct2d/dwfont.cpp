// DirectWrite fonts and laid-out texts of the play path.
#include "document/player/direct2d/dwfont.h"

#include <cstdlib>

#include "document/player/direct2d/d2ddevice.h"
#include "document/player/direct2d/d2drelease.h"

namespace
{
// The two nibbles are read independently: 0x21 is centred here by its low 1 and placed at the
// bottom by DWVertical through its high 0x20.
DWRITE_TEXT_ALIGNMENT DWHorizontal(unsigned char alignment)
{
    switch (alignment & 0x0F)
    {
    case 1: return DWRITE_TEXT_ALIGNMENT_CENTER;
    case 2: return DWRITE_TEXT_ALIGNMENT_TRAILING;
    default: return DWRITE_TEXT_ALIGNMENT_LEADING;
    }
}

DWRITE_PARAGRAPH_ALIGNMENT DWVertical(unsigned char alignment)
{
    switch (alignment & 0xF0)
    {
    case 0x10: return DWRITE_PARAGRAPH_ALIGNMENT_CENTER;
    case 0x20: return DWRITE_PARAGRAPH_ALIGNMENT_FAR;
    default: return DWRITE_PARAGRAPH_ALIGNMENT_NEAR;
    }
}
} // namespace

DWFont::~DWFont()
{
    DWFont::Destroy();
}

void DWFont::Destroy()
{
    // The size, the metrics and the borrowed factory pointer keep their values; HasFont tells
    // whether they belong to a live font.
    D2DReleaseOf(m_pTextFormat);
    D2DReleaseOf(m_pFontFace);
    D2DReleaseOf(m_pFont);
}

int DWFont::Create(D2DDevice* device, const LOGFONTW* logfont)
{
    // The LOGFONTW is not compared: a second call with another one keeps the first font. Call
    // Destroy before switching.
    if (m_pFont) return 1;
    IDWriteFactory* factory = device ? device->GetWriteFactory() : nullptr;
    if (!factory || !logfont) return 0;
    IDWriteGdiInterop* interop = nullptr;
    if (D2DFailed(factory->GetGdiInterop(&interop)) || !interop) return 0;
    IDWriteFont* font = nullptr;
    const HRESULT hr = interop->CreateFontFromLOGFONT(logfont, &font);
    interop->Release();
    if (D2DFailed(hr) || !font) return 0;
    DWRITE_FONT_METRICS m{};
    font->GetMetrics(&m);
    const float total = (float)m.ascent + (float)m.descent + (float)m.lineGap;
    // Both values are divisors below. The line gap is signed, so the sum is tested as well as the
    // em size.
    if (m.designUnitsPerEm == 0 || total <= 0)
    {
        font->Release();
        return 0;
    }
    // The sign is dropped, so -20 and 20 give the same size.
    m_fSize = (float)std::labs(logfont->lfHeight);
    // Design units scaled to the size. Ascent 1600, descent 400, gap 200 and an em of 2000 at size
    // 20 give a line height of 20 * 2200 / 2000 = 22, hence ascent 16, descent 4, gap 2 and
    // baseline offset 18.
    const float lineHeight = m_fSize * total / m.designUnitsPerEm;
    m_fAscent = m.ascent / total * lineHeight;
    m_fDescent = m.descent / total * lineHeight;
    m_fLinegap = lineHeight - m_fAscent - m_fDescent;
    m_fBaselineOffset = m_fAscent + m_fLinegap;
    // Set only once everything has succeeded, so a failed call leaves no font behind.
    m_pFactory = factory;
    m_pFont = font;
    return 1;
}

IDWriteFontFamily* DWFont::GetFontFamily()
{
    IDWriteFontFamily* family = nullptr;
    if (!m_pFont || D2DFailed(m_pFont->GetFontFamily(&family))) return nullptr;
    return family;
}

// A text format names its font by family, weight, style and stretch instead of taking the font
// object, so these are read back from m_pFont. The caller owns the result.
IDWriteTextFormat* DWFont::MakeTextFormat()
{
    if (!m_pFont || !m_pFactory) return nullptr;
    IDWriteFontFamily* family = GetFontFamily();
    if (!family) return nullptr;
    WCHAR name[100] = {};
    IDWriteLocalizedStrings* names = nullptr;
    IDWriteTextFormat* format = nullptr;
    WCHAR locale[LOCALE_NAME_MAX_LENGTH] = {};
    // Takes the first listed family name, whatever its language. A name that does not fit the 100
    // characters with its terminator makes GetString fail, and the result is null.
    if (!D2DFailed(family->GetFamilyNames(&names)) && names && !D2DFailed(names->GetString(0, name, 100)) &&
        GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH) > 0)
    {
        if (D2DFailed(m_pFactory->CreateTextFormat(name, nullptr, m_pFont->GetWeight(), m_pFont->GetStyle(),
                                                   m_pFont->GetStretch(), m_fSize, locale, &format)))
            format = nullptr;
    }
    if (names) names->Release();
    family->Release();
    return format;
}

IDWriteTextFormat* DWFont::GetTextFormat()
{
    // A failure is not remembered: the pointer stays null and the next call tries again.
    if (!m_pTextFormat) m_pTextFormat = MakeTextFormat();
    return m_pTextFormat;
}

IDWriteTextFormat* DWFont::CreateTextFormat(unsigned char alignment)
{
    // Made fresh because the alignment is set on the format itself; changing the cached one would
    // shift the text MeasureString lays out.
    IDWriteTextFormat* format = MakeTextFormat();
    if (!format) return nullptr;
    format->SetTextAlignment(DWHorizontal(alignment));
    format->SetParagraphAlignment(DWVertical(alignment));
    return format;
}

IDWriteFontFace* DWFont::GetFontFace()
{
    if (!m_pFontFace && m_pFont && D2DFailed(m_pFont->CreateFontFace(&m_pFontFace))) m_pFontFace = nullptr;
    return m_pFontFace;
}

int DWFont::MeasureString(const WCHAR* text, int length, D2D_RECT_F* out)
{
    // Null text is accepted with length 0. The GetTextFormat call also fills m_pTextFormat, which
    // the layout below uses directly.
    if (!m_pFont || !m_pFactory || !out || length < 0 || (length > 0 && !text) || !GetTextFormat()) return 0;
    IDWriteTextLayout* layout = nullptr;
    // The very large width keeps lines from wrapping, so only breaks in the text start a new one.
    // The zero height does no harm, as the cached format is aligned to the top.
    if (D2DFailed(m_pFactory->CreateTextLayout(text ? text : u"", (UINT32)length, m_pTextFormat, 268435456.0f, 0.0f,
                                               &layout)) ||
        !layout)
        return 0;
    DWRITE_TEXT_METRICS m{};
    const int read = D2DFailed(layout->GetMetrics(&m)) ? 0 : 1;
    layout->Release();
    if (!read) return 0;
    out->left = m.left;
    out->top = -m_fAscent;
    out->right = out->left + m.width;
    // For one line of height 22 with ascent 16 and gap 2, top is -16 and bottom is -16 + 22 - 2 =
    // 4, which is the descent.
    out->bottom = out->top + m.height - m_fLinegap;
    return 1;
}

DWTextLayout::~DWTextLayout()
{
    DWTextLayout::Destroy();
}

void DWTextLayout::Destroy()
{
    D2DReleaseOf(m_pLayout);
}

int DWTextLayout::Create(D2DDevice* device, DWFont* font, const WCHAR* text, int length, const D2D_RECT_F* rect,
                         unsigned char alignment)
{
    if (m_pLayout) return 1;
    IDWriteFactory* factory = device ? device->GetWriteFactory() : nullptr;
    // Unlike MeasureString, null text is refused even with length 0.
    if (!factory || !font || !text || length < 0 || !rect) return 0;
    IDWriteTextFormat* format = font->CreateTextFormat(alignment);
    if (!format) return 0;
    if (D2DFailed(factory->CreateTextLayout(text, (UINT32)length, format, rect->right - rect->left,
                                            rect->bottom - rect->top, &m_pLayout)))
        m_pLayout = nullptr;
    // The layout has taken what it needs from the format, so this reference can go whether or not
    // the layout was made.
    format->Release();
    return m_pLayout ? 1 : 0;
}

int DWTextLayout::GetBounds(D2D_RECT_F& rect) const
{
    DWRITE_TEXT_METRICS m{};
    if (!m_pLayout || D2DFailed(m_pLayout->GetMetrics(&m))) return 0;
    // Relative to the layout's own origin, not to the rectangle given to Create: text 40 wide
    // centred in a width of 100 gives left 30 and right 70. On failure the argument is unchanged.
    rect = D2D_RECT_F{m.left, m.top, m.left + m.width, m.top + m.height};
    return 1;
}

int DWTextLayout::HitTestPoint(const D2D_POINT_2F& point) const
{
    BOOL trailing = FALSE, inside = FALSE;
    DWRITE_HIT_TEST_METRICS m{};
    if (!m_pLayout || D2DFailed(m_pLayout->HitTestPoint(point.x, point.y, &trailing, &inside, &m))) return 0;
    // DirectWrite reports the nearest character even for a point outside the text, so only the
    // inside flag decides; the other outputs are required by the call and dropped.
    return inside ? 1 : 0;
}
