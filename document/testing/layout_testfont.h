#pragma once
// A deterministic font sheet for layout tests: every format has ascent 800 and descent 200,
// and a character's advance depends only on its code (space 250, Latin and other narrow
// characters 500, CJK and full-width characters 1000), with single codes overridable. A, B, C
// are 0, the advance, 0. Real fonts are measured by the plain metrics; these numbers keep the
// composer's fixtures exact.
#include <map>
#include <utility>
#include "base/znocopy.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esstylesheet.h"

namespace layouttest
{

class TestFontMetrics : public esFontMetrics
{
public:
    static const int kAscent = 800;
    static const int kDescent = 200;

    void GetAscDesc(const esFont*, int& ascent, int& descent) override
    {
        ascent = kAscent;
        descent = kDescent;
    }
    BOOL GetCharABC(eg_gui::GDC*, const esFont*, WCHAR c, ABC* abc) override
    {
        *abc = ABC{};
        abc->abcB = (UINT)Advance(c);
        return TRUE;
    }
    static int DefaultAdvance(WCHAR c)
    {
        if (c == u' ') return 250;
        if ((c >= 0x2E80 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF01 && c <= 0xFF60)) return 1000;
        return 500;
    }
    int Advance(WCHAR c) const
    {
        auto it = m_override.find(c);
        return it != m_override.end() ? it->second : DefaultAdvance(c);
    }
    void SetAdvance(WCHAR c, int advance) { m_override[c] = advance; }
    // Kerning: no pair moves unless a test sets it.
    int GetKerning(eg_gui::GDC*, const esFont*, WCHAR first, WCHAR second) override
    {
        auto it = m_kerning.find(std::make_pair(first, second));
        return it != m_kerning.end() ? it->second : 0;
    }
    void SetKerning(WCHAR first, WCHAR second, int amount) { m_kerning[std::make_pair(first, second)] = amount; }

private:
    std::map<WCHAR, int> m_override;
    std::map<std::pair<WCHAR, WCHAR>, int> m_kerning;
};

// A style sheet measured by the test metrics, with format 0 made.
struct TestSheet
{
    TestSheet()
    {
        sheet.SetMetrics(&metrics);
        sheet.CheckMakeFont0();
    }
    Z_NO_COPY(TestSheet);

    TestFontMetrics metrics;
    esStyleSheet sheet{nullptr};
};

} // namespace layouttest
