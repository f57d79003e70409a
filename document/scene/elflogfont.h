#pragma once
// The font of answer text: two faces of the application's font list (the main face and the
// Latin one), a size in hundredths of a point, an ARGB colour and a format's style word. The
// answer boxes of the slide tests measure and draw their text with it, face by face.
#include <windows.h>

#include "base/zstring.h"

class elfLogFont
{
public:
    // No face.
    static const WORD kNoFont = 0xFFFF;

    elfLogFont() = default;

    // Stores the five values and takes the two faces' names from the font list (none for an
    // index that is not set or without a list).
    void SetFont(WORD mainFont, WORD latinFont, int size, DWORD colour, DWORD style);
    void SetSize(int size) { m_nSize = size; }

    WORD GetMainFont() const { return m_wMainFont; }
    WORD GetLatinFont() const { return m_wLatinFont; }
    int GetSize() const { return m_nSize; }
    DWORD GetColor() const { return m_crColor; }
    DWORD GetStyle() const { return m_dwStyle; }
    const zwstr& GetMainFontName() const { return m_strMainFont; }
    const zwstr& GetLatinFontName() const { return m_strLatinFont; }

    // size x 1.41111111, truncated toward zero.
    int GetFontHeight() const;
    // The face's ascent x GetFontHeight / its height (0 for a face without a height).
    int GetCharHeight(WORD font) const;
    // The face's kerning of the pair in the style's variant, scaled by size / 1000.
    int GetKerning(HDC dc, WCHAR first, WCHAR second, WORD font) const;
    // The face's family for the style, at -GetFontHeight, without underline, pitch and family 4.
    void GetLogFont(LOGFONTW* lf, WORD font) const;
    // The face to show ch in: the font list's answer with the chosen index in its low 16 bits.
    // Latin characters and Greek letters try the Latin face first, others the main face first;
    // when neither holds it, the list's CheckCharFont with the main face preferred.
    DWORD GetCharFont(WCHAR ch) const;

private:
    WORD m_wMainFont = 0;
    WORD m_wLatinFont = 0;
    int m_nSize = 1200;
    DWORD m_crColor = 0xFF000000;
    DWORD m_dwStyle = 0;
    zwstr m_strMainFont;
    zwstr m_strLatinFont;
};
