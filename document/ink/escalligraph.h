#pragma once
// What the ink input collected, turned into a script's points: pen and highlighter ink through
// the outline builder, and hand-placed shapes fitted from their vertices (a line, an arrow, a
// circle or arc, an ellipse, a rectangle, parallelogram or regular polygon, a rounded rectangle,
// a dot). Shapes are not recognised from strokes: the user places and drags the vertices.
#include <windows.h>

#include <vector>

#include "document/ink/esscrawl.h"

class esScript;
class esShapePath;

class esCalligraph
{
public:
    esCalligraph();

    // Outside shape editing (kinds 6 to 14) takes the style (low 4 bits the tool, 0x10 dashed),
    // colour and width; a shape being edited keeps them.
    void Initialize(WORD style, DWORD colour, int width);
    void Clear();
    // 1 when there was a kind to drop.
    int Release();
    void SetType(int kind) { m_nKind = kind; }
    int GetType() const { return m_nKind; }
    int GetLineWidth() const { return m_nWidth; }
    DWORD GetColor() const { return m_dwColor; }
    WORD GetStyle() const { return m_wStyle; }
    void ResetColor(DWORD colour) { m_dwColor = colour; }
    void ResetLineWidth(int width) { m_nWidth = width; }
    void SwitchLineStyle() { m_wStyle ^= 0x10; }
    int IsEmpty() const { return m_points.empty() ? 1 : 0; }
    POINT GetFirstPoint() const;
    POINT GetLastPoint() const;
    void SetLastPoint(POINT p);
    void AddPoints(const POINT* p, UINT n);
    // The vertices (n of them) and the shape parameters after them: 5 entries are read.
    int SetVertexs(const POINT* v, UINT n);
    int AddPoint(const POINT& p, DWORD time, int phase);
    // The eraser's figures as the figure list of an eraser-area script.
    void SetEraserArea(POINT position, esShapePath* area);
    int GetEraseArea(esScript* script) const;
    // 1 when the script got ink (kind 4) or a shape (kind 5 and above).
    int BuildScript(esScript* script);

    const std::vector<POINT>& GetPoints() const { return m_points; }
    const esScrawl& GetScrawl() const { return m_scrawl; }

protected:
    int FittingForVertex(esScript* s);
    int FittingForPoint(esScript* s);
    int FittingForLine(esScript* s);
    int FittingForArrow(esScript* s);
    int FittingForcircel(esScript* s);
    int FittingForEllips(esScript* s);
    int FittingForRect(esScript* s);
    int FittingForRoundrect(esScript* s);
    int FittingForDot(esScript* s);

private:
    // Vertex entry i, including the parameters after the count (zero beyond the stored five).
    POINT Entry(UINT i) const;

    WORD m_wStyle = 0;
    DWORD m_dwColor = 0xFFFF0000;
    int m_nWidth = 200;
    int m_nKind = 0;
    std::vector<POINT> m_points;
    // The five vertex entries SetVertexs copied, parameters included.
    POINT m_entries[5]{};
    esScrawl m_scrawl;
};
