#pragma once
// The axis-aligned rectangle in vertex space (esSegRect, 0x4281; also the base of the text,
// grid, group-rectangle and holder segments) and the rectangle by corner and size (esSegRectEx,
// 0xD083). Vertex 0 is (left, top) and vertex 1 (right, bottom); they need not be ordered.
//
// Handles: 0 (left, top), 1 (right, bottom), 2 (right, top), 3 (left, bottom), 4 and 5 the
// middles of the left and right edges, 6 and 7 of the top and bottom edges. The handle style
// (flags bits 0 to 2) shows all (0), the corners (1), 4 and 5 (2), 6 and 7 (3) or none (4).
// A corner drag keeps the aspect ratio (the scale, width over height) when it is locked: for
// style 1 unless Control (flag 0x8) is held, for the others only while it is.
//
// Stored after the point segment's record: BYTE flags, float scale (absent before file version
// 1.6.7.11, where the scale is computed). A record with other than two vertices or a scale that
// is not finite is damaged: reading it raises the memory exception.
#include "document/segments/esownfields.h"
#include "document/segments/essegnative.h"

// Undo records of the rectangle: the flags byte, the scale float, a size (esSegRectEx).
const WORD ES_UNDO_RECT_FLAGS = 0x2201;
const WORD ES_UNDO_RECT_SCALE = 0x2202;
const WORD ES_UNDO_RECT_SIZE = 0x05FE;
// Property group and item of the handle style.
const WORD ES_PROP_RECT = 0x2200;

class esSegRect : public esSegGemotry
{
public:
    // No vertices, scale 0, flags 0.
    esSegRect();
    // Both vertices at pt, with the code.
    esSegRect(const zPoint& pt, WORD code);
    // The rectangle, its scale, style 1 with bit 4 (flags 0x11). Code 0x4281.
    explicit esSegRect(const RECT* r);
    // From pt, of the size. Code 0x4281.
    esSegRect(const zPoint& pt, const zSize& size);

    ZOBJECT_IDENTITY_DECL(esSegRect);

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    void LoadProp(esPropManager* manager, DWORD flags) override;
    void SaveProp(esPropManager* manager, DWORD flags) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // The point segment's bracket, then the scale; loading puts a changed scale back (with a
    // history: recorded under ES_UNDO_RECT_SCALE; without: at once).
    void unMPSave(zArchive& ar) override;
    void BuildEx(esSeg* other, float t) override;
    // 0 for style 4; else the style's handles as one group. 1.
    int GetCtlPts(esVertexList* list, int) override;
    void MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check) override;
    // One handle of a corner (acme number below 16) moved freely to pt: 1; else 0.
    int MoveAcmePoints(esVertexGroup* group, POINT* pt, int n) override;
    // Creation by dragging the second corner; Control makes a square.
    int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m) override;
    // The outline cut at the given positions, numbered round from (left, top): 0 (left, top),
    // 1 top middle, 2 (right, top), 3 right middle, 4 (right, bottom), 5 bottom middle,
    // 6 (left, bottom), 7 left middle. From the first given one the walk goes round, through a
    // middle only where one is given; each given position ends a run and the next run goes into
    // a new list chained after. Each run is one horizontal-vertical line with the matrix.
    void GetBreakLines(esSegList* first, int closed, int* indexes, int count) override;

    zRect GetRect() const;
    void SetRect(LONG l, LONG t, LONG r, LONG b);
    void SetRect(const RECT* r);
    // (l, t), (r, t), (r, b), (l, b), (l, t) from the vertices.
    void GetRectPoints(POINT* five) const;
    void SetAcmeStyle(int style);
    int GetAcmeStyle() const { return m_btRectFlags & 7; }
    BYTE GetRectFlags() const { return m_btRectFlags; }
    float GetLockScale() const { return m_fLockScale; }
    // Saves the render's graphics state and clips to the built outline; the state to restore.
    UINT ClipRect(esRender* render);

protected:
    // From the four built corners: A, C, B, D, then the middles of A-D, B-C, A-B and C-D (the
    // rectangle's handle numbers).
    static void HandlePoints(const POINT* b, POINT out[8]);
    void Build(int) override;
    int DoSnap(esSnapManager* manager) override;
    // The vertex counts a stored record may hold; other counts are damaged data.
    virtual int IsStoredVertexCount(int n) const { return n == 2; }
    // A new array (new[]) of the style's handle positions from the built points; null for
    // style 4.
    POINT* GetCurAcmePoints(int& n);
    POINT GetPointAt(int handle) const;
    // |width| / |height|, 0 for a flat rectangle.
    void ResetLockedScale();

    static void get_scale(double ratio, double& w, double& h);
    static void MovePointForLock(POINT* v, POINT p, int handle, double ratio);
    static void MovePointForFree(POINT* v, POINT p, int handle, UINT flags);
    // The box corners v take from the moved rectangle r what the handle moves: a whole corner
    // (0, 1), the other corner's two sides (2, 3) or one side (4-7).
    static void TakeHandleCorners(POINT* v, const POINT* r, int handle);

    BYTE m_btRectFlags;
    float m_fLockScale;

private:
    ES_OWN_FIELDS(s.m_btRectFlags, s.m_fLockScale);
};

class esSegRectEx : public esSegRect
{
public:
    esSegRectEx();
    // Vertices a and b, flags 0.
    esSegRectEx(zPoint a, zPoint b);

    ZOBJECT_IDENTITY_DECL(esSegRectEx);

    // ES_UNDO_RECT_SIZE swaps the recorded width and height with the present size.
    void* Undata(WORD& code, void* data, int& size) override;
    // The outline (ES_HIT_OUTLINE), else the inside (ES_HIT_INSIDE).
    int HitTest(esHitTest* test, int) override;

    zSize GetRectSize() const;
    // Vertex 0 the normalized top-left corner, vertex 1 that corner plus the size.
    void SetRectSize(int w, int h);
};
