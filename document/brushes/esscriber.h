#pragma once
// The scriber strokes one figure of typed points (GDI+ point types) for outlines of shapes and
// segments, and gives pens the numbered dash styles of the line dialogs. This share strokes and
// loads the figure itself; the decorated line ends (arrow heads and the like) belong to the line
// cap table, which is not here yet: a figure with caps is drawn as a plain line.
#include <windows.h>

class esRender;
class elfPathGeometry;
namespace eg_graphics
{
class egPen;
}

class esScriber
{
public:
    // The points and types are borrowed: they must outlive the scriber.
    esScriber(int width, POINT* points, BYTE* types, UINT count, WORD startCap, WORD endCap, int reserved,
              int option);
    esScriber(const esScriber&) = delete;
    esScriber& operator=(const esScriber&) = delete;

    // Strokes the figure with the pen on the render's graphics; closed closes the figure first.
    void Draw(esRender* render, eg_graphics::egPen* pen, int closed);
    // Hands the figure to the scene geometry.
    void Load(elfPathGeometry* geometry, int closed);

    // The numbered dash styles of the line dialogs: dash and gap lengths in pen widths, as GDI+
    // custom dashes take them. Styles 1 to 6 have 2 values, 7 to 11 have 4, 12 to 14 have 6; any
    // other style (0, solid, included) gives null and a count of 0. The table is shared and
    // read-only.
    static const float* GetPenDash(int style, int& count);
    // A custom dash of the style's pattern, or a solid pen when the style has none.
    static void SetPenDash(eg_graphics::egPen* pen, int style);

    int GetWidth() const { return m_nWidth; }
    WORD GetStartCap() const { return m_wStartCap; }
    WORD GetEndCap() const { return m_wEndCap; }
    int GetOption() const { return m_nOption; }

private:
    int m_nWidth;
    POINT* m_pPoints;
    BYTE* m_pTypes;
    UINT m_nCount;
    WORD m_wStartCap;
    WORD m_wEndCap;
    int m_nOption;
};

class esLineCap
{
public:
    // Nonzero when the cap pair is drawn inset (the path is then split into a filled part and
    // stroked figures). No cap of the current table is inset.
    static int IsInsetCap(WORD startCap, WORD endCap);
};
