#pragma once
// The rectangle with circular corners of the drawing tools (esSegRoundRect, 0x4283): two opposite
// corners of the box in vertex space, in any order, and a radius for each corner (0 at vertex 0,
// 1 at (x1, y0), 2 at vertex 1, 3 at (x0, y1)). A radius beyond half the shorter side is kept
// and clamped only when the outline is made.
//
// Stored form: the point segment's record, then the four radii as 16 bytes (uint32 LE each,
// corner 0 first). A record with other than two vertices is damaged data.
#include "base/znocopy.h"
#include "document/segments/essegnative.h"

// Undo data of the four radii (16 bytes).
const WORD ES_UNDO_ROUNDRECT_RADII = 0xF2F8;

class esSegRoundRect : public esSegGemotry
{
public:
    esSegRoundRect();
    explicit esSegRoundRect(const zPoint& p);
    esSegRoundRect(const zPoint& corner, const zSize& size, int r);
    ~esSegRoundRect() override;
    Z_NO_COPY(esSegRoundRect);

    ZOBJECT_IDENTITY_DECL(esSegRoundRect);

    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // 0xF2F8 swaps a 16-byte record of the radii; a record of any other size is ignored (null).
    void* Undata(WORD& code, void* data, int& size) override;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    // 0..3 the sides (Control about the centre), 4..11 the corners' tangent points (Control sets
    // that corner's radius only, else all four).
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    int SetPointPos(esSnapManager* manager, int step, UINT flags, Gdiplus::Matrix* m) override;
    void unMPSave(zArchive& ar) override;
    void BuildEx(esSeg* other, float t) override;
    int DoSnap(esSnapManager* manager) override;
    int GetCtlPts(esVertexList* list, int) override;
    void GetBreakLines(esSegList* list, int, int* indexes, int count) override;

    DWORD GetRadius(int corner) const { return corner >= 0 && corner < 4 ? m_pRadius[corner] : 0; }
    void SetRadius(int corner, DWORD r);

    // The 12 handle points of the box and radii (new[]).
    static POINT* GetVertexPoints(const POINT* v, const DWORD* radii);
    // One corner's points from pos on; the next position.
    static int SetPoints(POINT* out, BYTE* types, int pos, zPoint corner, zPoint a, zPoint b);

protected:
    void Build(int) override;
    void SetRound(int corner, zPoint c, zPoint opposite, zPoint p, UINT flags);
    // The outline from the 12 handle points (taken over).
    void BuildShape(POINT* handles);

    DWORD* m_pRadius;
};
