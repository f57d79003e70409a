#pragma once
// How layout measures a character format (esFontMetrics): the ascent and descent of a format and
// the A, B and C widths of one character in it, in layout units.
//
// The plain metrics measure through the GDI stand-in: the format's LOGFONTW (GetLogFontEx) is
// selected into a device context in MM_TEXT, so one logical unit is one layout unit, and
// GetCharABCWidthsW and GetTextMetricsW answer. A (left bearing), B (ink width) and C (advance
// minus A minus B) add up to the advance the text is drawn with. Results are kept per thread
// by face, height, weight and slant: a format is measured once however many layouts run, and
// a thumbnail or print layout on another thread shares nothing mutable with an edit.
//
// A font sheet may carry other metrics (esFontSheet::SetMetrics); the tests give layout a
// sheet of fixed advances that way.
#include <windows.h>
#include "base/znocopy.h"

class esFont;
namespace eg_gui
{
class GDC;
}

class esFontMetrics
{
public:
    esFontMetrics() = default;
    // Stateless apart from the per-thread caches: one instance serves every sheet.
    Z_NO_COPY(esFontMetrics);
    virtual ~esFontMetrics() = default;

    // The ascent and descent of the format; both 0 when the font cannot be made.
    virtual void GetAscDesc(const esFont* font, int& ascent, int& descent);
    // The widths of c in the format; the face is the one the format gives c (GetFontID). The
    // device context, when given, is only borrowed for the measurement and left as it was.
    // FALSE, with all three 0, when the character cannot be measured.
    virtual BOOL GetCharABC(eg_gui::GDC* dc, const esFont* font, WCHAR c, ABC* abc);
    // How far second moves toward first after it in the format (negative: closer); the plain
    // metrics answer the format's kerning (esFont::GetKerning).
    virtual int GetKerning(eg_gui::GDC* dc, const esFont* font, WCHAR first, WCHAR second);

    // The one plain instance.
    static esFontMetrics* GetDefault();
};
