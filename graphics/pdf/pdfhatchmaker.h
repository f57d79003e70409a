#pragma once
// The cell of a hatch pattern, drawn as vector figures in two colours: the figure colour for the
// hatch's shapes and the ground colour for the rest of the cell. Coordinates are integers in the
// cell's own units; the slanted primitives make bands t = stroke x 0.7 thick.
#include "graphics/pdf/eansistring.h"

namespace eg_pdf
{
class pdfTiling;

class pdfHatchMaker
{
public:
    pdfHatchMaker(int size, int stroke);
    virtual ~pdfHatchMaker() = default;

    // A square cell; with inverse set the drawn shapes get the ground colour and the gaps the
    // figure colour.
    void SetCell(int size, int inverse);
    void SetSize(int width, int height);
    void SetStroke(int stroke) { m_nStroke = stroke; }
    // Texts owned by the caller; an empty text leaves its part of the cell unpainted.
    void SetColors(const eAnsiString* figure, const eAnsiString* ground);
    int GetSize() const { return m_nWidth; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    void AddRect(int x, int y, int w, int h);
    // op is "m ", "l " or "l h\n".
    void AddPoint(int x, int y, const char* op);
    void AddQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // A right triangle with legs t at (x, y): flags 1 puts the horizontal leg right, 2 the
    // vertical leg up (toward larger y).
    void AddCorner(int x, int y, int flags);
    void AddCross(int x1, int y1, int x2, int y2);
    void AddBand(int x1, int y1, int x2, int y2);
    void AddDash(int x1, int y1, int x2, int y2);
    void AddText(const char* text);

    // Appends the cell's operators; the cell rectangle is added to the figure.
    void WriteTile(eAnsiString& out);

    // The colour text of an ARGB cell colour: empty for alpha 0; with partial alpha the pattern's
    // opacity state is entered into its resources and named after the colour.
    static void AppendColor(eAnsiString& text, DWORD argb, pdfTiling* pattern);

private:
    int Band() const;

    eAnsiString m_figure;
    int m_nInverse = 0;
    int m_nWidth;
    int m_nHeight;
    int m_nStroke;
    const eAnsiString* m_pFigureColor = nullptr;
    const eAnsiString* m_pGroundColor = nullptr;
};

// The figure of a hatch brush style (GDI+ numbering, 0 to 52) in a maker set up with cell 80 and
// stroke 10; other styles draw nothing.
void pdfDrawBrushHatch(pdfHatchMaker& maker, int style);
// The figure of a style of the program's own table (0 to 29) in a maker of cell s and stroke 6;
// other styles draw nothing.
void pdfDrawProgramHatch(pdfHatchMaker& maker, int style);
} // namespace eg_pdf
