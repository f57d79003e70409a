#pragma once
// The ellipse of the drawing tools (esSegEllipse, 0x4285): two opposite corners of its bounding
// box in vertex space, in any order; the segment matrix may turn or skew it on the page. Its
// outline is four cubic Bézier quarters (13 points), its handles the four side middles and the
// centre; a true ellipse also shows its foci as marks.
//
// Stored as the point segment's record alone (type code, matrix, two vertices). A record with
// other than two vertices is damaged: every handle reads both, so reading it raises the memory
// exception.
#include "document/segments/essegnative.h"

class esSegEllipse : public esSegGemotry
{
public:
    // No vertices (the factory's constructor; the record supplies them).
    esSegEllipse();
    // Both vertices at p: the shape path's constructor for the tool.
    explicit esSegEllipse(const zPoint& p);
    // Vertices corner and corner + size.
    esSegEllipse(const zPoint& corner, const zSize& size);

    ZOBJECT_IDENTITY_DECL(esSegEllipse);

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // Handle 4 moves the whole box; 0 to 3 move one side (0 left, 1 top, 2 bottom, 3 right),
    // with Control the opposite side the other way, about the centre.
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // Creation by dragging the opposite corner; Control makes a circle from the first corner.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    void BuildEx(esSeg* other, float t) override;
    // The five handles through the matrix, the centre tagged as such. 1.
    int GetCtlPts(esVertexList* list, int) override;
    int DoSnap(esSnapManager* manager) override;
    // One elliptical piece; nothing when a half-axis is 0.
    void GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int) override;
    // Cut at the quarter points (0 left, 1 top, 2 bottom, 3 right) into arcs that the matrix
    // squeezes onto the ellipse.
    void GetBreakLines(esSegList* list, int, int* indexes, int count) override;

    // The foci on the page, mapped back into vertex space, when Build found them.
    int m_bFoci = 0;
    POINT m_ptFoci[2] = {{0, 0}, {0, 0}};

protected:
    void Build(int) override;
    // The outline's 13 points of the box, installed through the matrix.
    virtual void BuildEllipse(const RECT& box);
};
