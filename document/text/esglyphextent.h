#pragma once
// The ink measurer (esGlyphExtent): the real ascent and descent of a run of characters in one
// format, from the outlines the graphics library draws, for texts that are not paragraphs
// (scripts take their height from the letter beside them).
#include <windows.h>
#include <vector>

class esFont;

class esGlyphExtent
{
public:
    // mode & 3: 0 the format's own ascent and descent; 1 and 2 the ink, with an ascent of at
    // least a third (1) or a quarter (2) of the font height.
    esGlyphExtent(int capacity, int mode);

    // The format (borrowed) for the next characters; the buffer empties.
    void Reset(esFont* font);
    void Add(WCHAR c);
    int GetCount() const { return (int)m_chars.size(); }
    // Measures what was added on dc (null: a screen-compatible context of its own) and empties
    // the buffer; 0, with both 0, when nothing was added or there is no format. Answers are
    // remembered per thread by the run, the font's request and the device's resolution.
    int Measure(HDC dc, int& ascent, int& descent);

private:
    // The measurement itself, from the run's outlines (or the face's metrics without them).
    void MeasureUncached(HDC dc, int& ascent, int& descent);

    std::vector<WCHAR> m_chars;
    esFont* m_pFont;
    int m_nMode;
};
