#pragma once
// The least of the text model the painters need: the layout record of a character in a line and
// the character storage of a line. The text model completes both.
#include <windows.h>

#include <vector>

// The layout of one character within its line: x offset first; the width in the low 24 bits of
// the third word (the high byte holds layout flags).
struct tag_ZABC
{
    LONG x;
    LONG y;
    DWORD w;
    LONG Width() const { return (LONG)(w & 0xFFFFFF); }
};

// The characters of a line.
class esText
{
public:
    esText() = default;
    esText(const WCHAR* text, int count) : m_codes(text, text + count) {}
    virtual ~esText() = default;

    int GetLength() const { return (int)m_codes.size(); }
    // 0 outside the text.
    WCHAR GetCode(int index) const
    {
        return index >= 0 && index < GetLength() ? m_codes[(size_t)index] : 0;
    }

private:
    std::vector<WCHAR> m_codes;
};
