// What the position records tell of a text's tail: the width of its trailing scripts; and the
// pass's pair steps, kerning and punctuation compression.
#include <algorithm>
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"
#include "document/text/estext_position_internal.h"
#include "graphics/render/gdc.h"

int esText::GetLastScriptWidth(int) const
{
    if (!m_pPos || m_nLength <= 0) return 0;
    CloseGap();
    int i = m_nLength - 1;
    for (; i >= 0 && m_pText[i] == ES_CHR_OBJECT; i--)
    {
        const esChrObj* obj = GetChrObj(i);
        if (!obj || !obj->isKindOf(esCharEx::ID())) break;
        const esCharEx* ex = static_cast<const esCharEx*>(obj);
        const bool script = (ex->Is(33) && (ex->GetStyle() & 0x300) == 0x200) || (ex->Is(22) && ex->GetStyle() == 129);
        if (!script) break;
    }
    return m_pPos[m_nLength].x - m_pPos[i + 1].x;
}

// ---------------------------------------------------------------- kerning and compression

esPosPairs::esPosPairs(eg_gui::GDC* dc, esFontSheet* sheet)
    : m_given(dc), m_dc(dc && dc->GetSafeHdc() ? dc : nullptr), m_sheet(sheet), m_metrics(sheet ? sheet->GetMetrics() : nullptr),
      m_kernAll(sheet && (sheet->m_wLayoutOptions & 0x20))
{
}

esPosPairs::~esPosPairs()
{
    if (!m_font) return;
    SelectObject(m_dc->GetSafeHdc(), m_old);
    DeleteObject(m_font);
}

eg_gui::GDC* esPosPairs::InkDc()
{
    if (m_dc) return m_dc;
    // Without the caller's device context the ink is measured on a memory one, so that a
    // layout squeezes alike whether or not its caller has a context at hand.
    if (!m_own)
    {
        m_own = std::make_unique<eg_gui::GDC>();
        if (!m_own->CreateCompatibleDC(nullptr)) return nullptr;
        m_own->SetMapMode(MM_TEXT);
    }
    m_dc = m_own.get();
    return m_dc;
}

void esPosPairs::NewKernFormat(const esFont* format)
{
    m_kernFormat = format;
    // The plain metrics kern from the format's face: a face without pairs (or none) never kerns.
    // Other metrics answer as they like.
    if (m_metrics && m_metrics == esFontMetrics::GetDefault())
    {
        esFontItem* face = esSetting::m_pFontList ? esSetting::m_pFontList->GetFont(format->m_wFontID) : nullptr;
        m_kernNone = !face || !face->HasKerningPairs(m_given ? m_given->GetSafeHdc() : nullptr, format->m_dwFlags & 3);
    }
    else
        m_kernNone = false;
    if (m_kernNone) return;
    if (!m_kerns) m_kerns.reset(new short[94 * 94]);
    std::fill(m_kerns.get(), m_kerns.get() + 94 * 94, kUnknown);
}

int esPosPairs::AskKerning(const esFont* format, WCHAR previous, WCHAR c) const
{
    return m_metrics ? m_metrics->GetKerning(m_given, format, previous, c) : 0;
}

int esPosPairs::Measure(const esFont* format, WORD font, WCHAR c, int& width, int height, int centre)
{
    if (!InkDc()) return 0;
    // The squeeze measures the ink of the glyph in the face it is drawn from.
    WORD face = format->GetFontID(c);
    if (face == 0xFFFF && m_sheet) face = m_sheet->GetOtherFont()->GetFontID(c);
    if (face == 0xFFFF) face = format->m_wFontID;
    const HDC hdc = m_dc->GetSafeHdc();
    if (!m_font || font != m_fontKey || face != m_faceKey)
    {
        LOGFONTW lf{};
        format->GetLogFontEx(&lf, face);
        HFONT made = CreateFontIndirectW(&lf);
        if (!made) return 0;
        HGDIOBJ previous = SelectObject(hdc, made);
        if (m_font)
            DeleteObject(m_font);
        else
            m_old = previous;
        m_font = made;
        m_fontKey = font;
        m_faceKey = face;
    }
    const int ratio = m_sheet ? m_sheet->m_wPunctuationRatio : 500;
    return esFontSheet::PuncCompression(m_dc, c, width, height, centre, ratio);
}

// ---------------------------------------------------------------- italic gaps

namespace
{
bool IsCjk(WCHAR c)
{
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool IsSmallLatin(WCHAR c) { return c >= u'a' && c <= u'z'; }

bool IsDigitLetterOrGreek(WCHAR c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || IsSmallLatin(c) || (c >= 0x0370 && c <= 0x03FF);
}
} // namespace

int esPosPairs::ItalicGap(WCHAR previous, bool previousItalic, bool previousMath, int previousExtra, bool italic,
                          bool math, WCHAR c)
{
    if (italic == previousItalic) return 0;
    if (IsCjk(previous)) return previousItalic ? previousExtra / 2 : 0;
    if (!math || !previousMath) return 0;
    if (!previousItalic && IsSmallLatin(previous) && IsDigitLetterOrGreek(c)) return previousExtra / 4;
    if (previousItalic && IsDigitLetterOrGreek(previous) && IsSmallLatin(c)) return previousExtra / 4;
    return 0;
}
