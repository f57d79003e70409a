#pragma once
// The guide lines of a canvas. This share is the guide lines' option word, which the view reads
// for the dot grid's style and the reference mode; the guide lines themselves, their origin,
// drawing and snapping build on it. The canvas embeds one and owns it.
#include <windows.h>

#include <vector>

class esCanvas;
class esStyleSheet;
class zArchive;

// The guide lines' option as callers read it: the option word and the origin.
struct tag_REFLINE_OPTION
{
    DWORD dwFlags = 0;
    float xOrigin = 0;
    float yOrigin = 0;
};

// Bits of the option word.
enum : DWORD
{
    ES_REFLINE_GRID_STYLE = 0x30,  // the dot grid's style
    ES_REFLINE_Y_REVERSED = 0x40,
    ES_REFLINE_X_REVERSED = 0x80,
    ES_REFLINE_MODE = 0xFF00,      // the reference mode
    ES_REFLINE_ARROWS = 0x10000,   // arrows at the origin
};

class esRefLine
{
public:
    // The canvas is borrowed: it owns the guide lines (null for free-standing ones).
    explicit esRefLine(esCanvas* canvas) : m_pCanvas(canvas), m_dwOption(0) {}
    esRefLine(const esRefLine&) = delete;
    esRefLine& operator=(const esRefLine&) = delete;

    // Null without a canvas.
    esCanvas* GetCanvas() const { return m_pCanvas; }
    // The option word.
    DWORD GetRefLine() const { return m_dwOption; }
    void SetRefLine(DWORD option) { m_dwOption = option; }
    // A copy of the option with the origin, in the canvas's coordinates.
    void GetRefLine(tag_REFLINE_OPTION& option) const
    {
        option.dwFlags = m_dwOption;
        option.xOrigin = m_xOrigin;
        option.yOrigin = m_yOrigin;
    }
    void SetOrigin(float x, float y)
    {
        m_xOrigin = x;
        m_yOrigin = y;
    }

    // The lines' positions, horizontal lines by their y, vertical ones by their x.
    const std::vector<int>& GetLines(int horizontal) const { return horizontal ? m_horz : m_vert; }
    void SetLines(int horizontal, std::vector<int> positions) { (horizontal ? m_horz : m_vert) = std::move(positions); }
    // Old files keep the origin as a point and the guide kind and axis directions in a flag word.
    void SetCoorInfo_forOld(POINT origin, WORD flags);
    // The option word and origin (files before 1.7.0.13: a flag byte and a point; before 1.6.5.9:
    // nothing), the two counts, the horizontal then the vertical positions.
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags);
    // Same option, origin and lines in the same order.
    int IsEqual(const esRefLine* other) const;

private:
    esCanvas* m_pCanvas;
    DWORD m_dwOption;
    float m_xOrigin = 0;
    float m_yOrigin = 0;
    std::vector<int> m_horz;
    std::vector<int> m_vert;
};
