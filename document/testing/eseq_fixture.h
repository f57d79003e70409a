#pragma once
// Equation lines whose layout the test gives: character widths and vertical metrics stand in for
// the positioning pass, so that the arrangement code of lines, boxes and items is tested on
// known numbers.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"

namespace eqtest
{
class MeasuredLine : public esEQLine
{
public:
    // Every character gets the width w (or widths[i]); the line is laid out, not modified.
    MeasuredLine(const std::u16string& text, int w, int ascent, int descent, WORD font = 7)
        : MeasuredLine(text, std::vector<int>(text.size(), w), ascent, descent, font)
    {
    }
    MeasuredLine(const std::u16string& text, const std::vector<int>& widths, int ascent, int descent,
                 WORD font = 7)
    {
        if (!text.empty()) InsertString(text.data(), (int)text.size(), font, -1);
        Measure(widths, ascent, descent);
    }

    void Measure(const std::vector<int>& widths, int ascent, int descent)
    {
        tag_ZABC* p = AllocPositions();
        LONG x = 0;
        for (int i = 0; i < m_nLength; i++)
        {
            p[i].x = x;
            p[i].w = (DWORD)widths[i];
            x += widths[i];
        }
        p[m_nLength].x = x;
        m_nWidth = x;
        m_nAscent = ascent;
        m_nDescent = descent;
        // Tabs mark the line for tab columns, as the relation pass does.
        for (int i = 0; i < m_nLength; i++)
            if (GetAt(i) == 9) m_wState |= 0x10;
        EraseModifyFlags(0);
    }
};

// An empty line of the given width and metrics.
inline MeasuredLine* Blank(int width, int ascent, int descent)
{
    MeasuredLine* l = new MeasuredLine(u"", 0, ascent, descent);
    l->m_nWidth = width;
    return l;
}

inline std::u16string Text(const esText& t)
{
    std::u16string s;
    for (int i = 0; i < t.length(); i++) s += t.GetAt(i);
    return s;
}

// What an object writes as plain text.
template <class T> std::u16string PlainText(T& obj)
{
    zMemory m(64);
    {
        zArchive out(&m, 0);
        obj.GetText(out);
    }
    const char16_t* p = reinterpret_cast<const char16_t*>(m.GetData());
    return std::u16string(p, p + m.GetLength() / 2);
}

// An equation line with the width, metrics and character positions a test gives, as its layout
// would leave them (no widths of its own, unlike MeasuredLine).
class PlacedLine : public esEQLine
{
public:
    PlacedLine(const std::u16string& text, int width, int ascent, int descent, std::vector<int> xs = {})
    {
        if (!text.empty()) SetText(text.data(), (int)text.size(), nullptr, 0);
        if (!xs.empty())
        {
            tag_ZABC* p = AllocPositions();
            for (size_t i = 0; i < xs.size() && (int)i <= length(); i++)
                p[i].x = xs[i];
        }
        m_nWidth = width;
        m_nAscent = ascent;
        m_nDescent = descent;
        EraseModifyFlags(0);
    }
};
} // namespace eqtest
