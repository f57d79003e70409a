#pragma once
// Our own addition to the text side of the GDI stand-in, for tests: the runs drawn text was laid
// out in. A character the selected font lacks is drawn from a face that has it, so one string may
// be drawn in several runs, each in one face; a test reads which glyphs each run drew, for text it
// draws itself or text a control draws while the test watches.
#include "wingdi.h"

#include <string>
#include <vector>

struct PLATFORM_TEXT_RUN
{
    std::u16string text;      // the run's UTF-16 units
    size_t start = 0;         // where the run starts in the string drawn (0: a new string)
    std::vector<UINT> glyphs; // one per code point, in the run's face (0 is that face's missing glyph)
    bool fallback = false;    // drawn from a face other than the selected font's
    double width = 0;         // the run's advance, in logical units
};

// Records, while it lives, the runs of every string the calling thread draws (ExtTextOutW and
// what draws through it), in order; measuring records nothing. A recording made while another
// lives on the thread holds the runs until it ends, then the other records again.
class PlatformTextRecording
{
public:
    PlatformTextRecording();
    ~PlatformTextRecording();
    PlatformTextRecording(const PlatformTextRecording&) = delete;
    PlatformTextRecording& operator=(const PlatformTextRecording&) = delete;

    const std::vector<PLATFORM_TEXT_RUN>& Runs() const { return m_runs; }

private:
    std::vector<PLATFORM_TEXT_RUN> m_runs;
    std::vector<PLATFORM_TEXT_RUN>* m_outer;
};

// Whether any installed face (the system's or the program's) has the character: where none has,
// the missing glyph is all text can show of it.
bool PlatformFontsHave(char32_t c);

// What recorded runs drew: each string whole, in order, and the characters (from the space up)
// drawn as their face's missing glyph, apart by whether an installed face has them (text should
// have taken them from it) or none has.
struct PLATFORM_TEXT_DRAWN
{
    std::vector<std::u16string> strings;
    std::u16string missing;   // an installed face has them
    std::u16string uncovered; // no installed face has them
};
PLATFORM_TEXT_DRAWN PlatformTextDrawn(const std::vector<PLATFORM_TEXT_RUN>& runs);
