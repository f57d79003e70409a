// The position pass's pair steps: kerning of narrow codes and the squeezing of punctuation
// marked for compression, with the device font the squeeze measures the glyph's ink in.
#pragma once
#include <windows.h>
#include <memory>
#include "base/znocopy.h"

namespace eg_gui
{
class GDC;
}
class esFont;
class esFontSheet;
class esFontMetrics;

class esPosPairs
{
public:
    esPosPairs(eg_gui::GDC* dc, esFontSheet* sheet);
    ~esPosPairs();
    Z_NO_COPY(esPosPairs);

    // The kerning x gains before c (below 127, previous above 32), in the format at hand:
    // letters (class 4 of the relation word) always, other codes when the sheet kerns every pair.
    int Kern(const esFont* format, WCHAR previous, WCHAR c, DWORD relation)
    {
        if (c >= 127 || previous <= 32 || !format) return 0;
        if (!m_kernAll && (relation & 0x0F) != 4) return 0;
        if (format != m_kernFormat) NewKernFormat(format);
        if (m_kernNone) return 0;
        if (previous >= 127 || c == 32) return AskKerning(format, previous, c);
        short& known = m_kerns[(previous - 33) * 94 + (c - 33)];
        if (known == kUnknown)
        {
            const int amount = AskKerning(format, previous, c);
            known = amount > kUnknown && amount < kTooBig ? (short)amount : kTooBig;
            return amount;
        }
        return known == kTooBig ? AskKerning(format, previous, c) : known;
    }
    // For c of 127 and above whose relation byte marks it for compression (0x04 squeeze,
    // 0x08 centre): may reduce width and answers the glyph's shift in its cell.
    int Compress(const esFont* format, WORD font, WCHAR c, int& width, int height, DWORD relation)
    {
        if (!WantsCompression(c, relation) || !format) return 0;
        const unsigned centre = (relation & 0x0800) ? 1 : 0;
        // Within a pass a format's face for a code stays the same: the format stands for it.
        const unsigned long long k1 = (unsigned long long)font << 32 | (unsigned long long)c << 16 | centre;
        const unsigned long long k2 = (unsigned long long)(unsigned)width << 32 | (unsigned)height;
        Squeeze& known = m_squeezes[c & 63];
        if (known.k1 == k1 && known.k2 == k2)
        {
            width = known.width;
            return known.shift;
        }
        const int shift = Measure(format, font, c, width, height, (int)centre);
        known = Squeeze{k1, k2, shift, width};
        return shift;
    }
    static bool WantsCompression(WCHAR c, DWORD relation) { return c >= 127 && (relation & 0x0C00); }
    // The gap before c where the slant changes from the previous character's (previousExtra is
    // the automatic space of the previous format): half of it after an italic CJK character;
    // between math formats a quarter from an upright a to z to a digit, letter or Greek
    // character, or from an italic one of those to an upright a to z; else 0.
    static int ItalicGap(WCHAR previous, bool previousItalic, bool previousMath, int previousExtra, bool italic,
                         bool math, WCHAR c);

private:
    // Marks of the kerning memo: not asked yet, and an amount beyond 16 bits (asked each time).
    static constexpr short kUnknown = -0x8000, kTooBig = 0x7FFF;
    void NewKernFormat(const esFont* format);
    int AskKerning(const esFont* format, WCHAR previous, WCHAR c) const;
    int Measure(const esFont* format, WORD font, WCHAR c, int& width, int height, int centre);
    // The context the ink is measured on: the caller's, else a memory one made when first needed.
    eg_gui::GDC* InkDc();

    eg_gui::GDC* m_given;
    eg_gui::GDC* m_dc;
    std::unique_ptr<eg_gui::GDC> m_own;
    esFontSheet* m_sheet;
    esFontMetrics* m_metrics;
    bool m_kernAll;
    // The device font selected for the squeeze, made again only when format or face change.
    HFONT m_font = nullptr;
    HGDIOBJ m_old = nullptr;
    WORD m_fontKey = 0xFFFF, m_faceKey = 0xFFFF;
    // The pass's kerning of printable narrow pairs (33 to 126) in its last format: asking the
    // face looks its table up, and the same pairs come up again and again. Small enough to
    // stay in the first-level cache.
    const esFont* m_kernFormat = nullptr;
    std::unique_ptr<short[]> m_kerns;
    // The last format's face has no kerning pair at all (or there is no face): nothing to ask.
    bool m_kernNone = false;
    // The squeezes of the pass by code: a mark repeats, and measuring its ink draws it into a
    // path. Key: (format, code, centre) (never 0 for a code of 127 and above), (width, height).
    struct Squeeze
    {
        unsigned long long k1 = 0, k2 = 0;
        int shift = 0, width = 0;
    };
    Squeeze m_squeezes[64];
};
