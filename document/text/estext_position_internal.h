// The position pass's pair steps: kerning of narrow codes and the squeezing of punctuation
// marked for compression, with the device font the squeeze measures the glyph's ink in.
#pragma once
#include <windows.h>
#include <memory>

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
    esPosPairs(const esPosPairs&) = delete;
    esPosPairs& operator=(const esPosPairs&) = delete;

    // The kerning x gains before c (below 127, previous above 32), in the format at hand:
    // letters (class 4 of the relation word) always, other codes when the sheet kerns every pair.
    int Kern(const esFont* format, WCHAR previous, WCHAR c, DWORD relation) const;
    // For c of 127 and above whose relation byte marks it for compression (0x04 squeeze,
    // 0x08 centre): may reduce width and answers the glyph's shift in its cell.
    int Compress(const esFont* format, WORD font, WCHAR c, int& width, int height, DWORD relation);
    static bool WantsCompression(WCHAR c, DWORD relation) { return c >= 127 && (relation & 0x0C00); }

private:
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
};
