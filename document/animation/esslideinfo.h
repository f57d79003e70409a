#pragma once
// A page's slideshow settings: word 0 the transition effect (bits 0-7) and its speed (bits
// 8-15); word 1 the frames per second (bits 0-5, 0 takes the document's rate), the next mode
// (bits 8-9) and the automatic advance in seconds (bits 10-13); then a 32-bit value whose high
// word is a second transition effect. Stored as these 8 bytes.
#include <windows.h>

struct tag_SLIDEINFO
{
    WORD wEffect;
    WORD wNext;
    DWORD dwValue;

    // Effect 0 at speed 25, the default next mode, nothing else.
    void SetAsDefault();
    bool operator==(const tag_SLIDEINFO& o) const
    {
        return wEffect == o.wEffect && wNext == o.wNext && dwValue == o.dwValue;
    }
    int GetFPS() const { return wNext & 0x3F; }
    // Only the frame-rate bits change.
    void SetFPS(int fps) { wNext = (WORD)((wNext & ~0x3F) | (fps & 0x3F)); }
    int GetNextMode() const { return (wNext >> 8) & 3; }
    // The next mode new pages start with (a setting of the program).
    static int def_next_mode;
};
static_assert(sizeof(tag_SLIDEINFO) == 8, "the slide settings are stored as 8 bytes");
