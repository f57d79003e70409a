#pragma once
// The root of the segment family (esSegBase) and the visited set of one point-move cascade
// (esObjCheck).
//
// Every drawable piece of geometry on a canvas is a segment. esSegBase holds the built path
// points that drawing, hit tests and export read; they are a cache of the defining data a
// subclass keeps (its vertices and matrix), dropped by every change and rebuilt by Build on the
// next read. Documents store only the defining data.
//
// A segment's 16-bit type code names its class (esSeg::Create is the only map from code to
// class). Codes below 0x4000 are parts of a larger object (the leader lines of dimensions); the
// transform walk climbs past them.
#include <windows.h>
#include <gdiplus.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esobject.h"

// A sum or difference of coordinates taken in 64 bits, held in the int range: stored coordinates
// may lie anywhere in it.
inline int esClampToInt(long long v)
{
    return v > 0x7FFFFFFFLL ? 0x7FFFFFFF : v < -0x7FFFFFFFLL - 1 ? (int)(-0x7FFFFFFFLL - 1) : (int)v;
}

// The mean of two coordinates, summed in 64 bits (rounded towards 0).
inline int esMeanOf(long long a, long long b)
{
    return (int)((a + b) / 2);
}

class esCanvas;
class esObjCheck;
class esSegLines;
class esSnapManager;

// Type codes the family itself tests.
enum : WORD
{
    ES_SEG_HLINE = 0x1000,
    ES_SEG_MAIN_HLINE = 0x1002,
    ES_SEG_MAIN_VLINE = 0x1003,
    ES_SEG_VLINE = 0x2001,
    ES_SEG_LIST = 0x2030,
    ES_SEG_HDIM = 0x8001,
    ES_SEG_VDIM = 0x8002,
    // From here on a code names a whole segment; below it, a part of a larger object.
    ES_SEG_FIRST_WHOLE = 0x4000,
};

// Answers of SetPointPos, one step of interactive creation.
enum : int
{
    ES_CREATE_FOLLOW = 0,
    ES_CREATE_TAKEN = 1,
    ES_CREATE_DONE = 2,
    ES_CREATE_KEEP = 3,
    ES_CREATE_TAKEN_ADVANCE = 4,
};

class esSegBase : public esGraphObject
{
public:
    esSegBase() : m_pPts(nullptr), m_nPts(0) {}
    // Frees the built points.
    ~esSegBase() override;
    Z_NO_COPY(esSegBase);

    ZOBJECT_IDENTITY_DECL(esSegBase);

    // ------------------------------------------------ virtual operations, in slot order
    // The position of handle index.
    virtual POINT GetAcmePoint(int index) = 0;
    // MovePoint, then the built points are dropped.
    virtual void OnMovePoint(zPoint pt, int index, UINT flags, esObjCheck* check);
    virtual void SnapFarPoints(esSnapManager* manager, POINT pt, int a, int b);
    // Moves handle index to pt (document coordinates). flags carries the keys held and the
    // propagation bits 0x100 (on to the next linked piece) and 0x200 (on to the previous one).
    virtual void MovePoint(zPoint pt, int index, UINT flags, esObjCheck* check) = 0;
    // One step of interactive creation (ES_CREATE_...); the base is complete after one point.
    virtual int SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m);

    // ------------------------------------------------ built points and transforms
    // The built points (built first when missing) seen through m: the points themselves for a
    // null or identity m, else a mapped copy in the thread's scratch buffer, valid until the
    // next transformed request; the caller never frees it. Null when nothing can be built.
    POINT* get_safe_points(const Gdiplus::Matrix* m);
    int GetPtsCount() const { return m_nPts; }

    // The object that owns the segment's points for editing: for a horizontal leader line its
    // horizontal dimension, for a vertical one its vertical dimension (null when it has none),
    // else the segment itself.
    esObject* GetPtsObj();
    // Appends to m the transforms between the points and the page; nonzero when it appended any.
    // 0 when no shape stands above the segment.
    int GetTotalMatrix(Gdiplus::Matrix* m, int withOwn, int withCanvas);
    // Appends the transforms of the enclosing groups; the enclosing canvas, or null.
    esCanvas* GetTotalMatrixEx(Gdiplus::Matrix* m);

    // p itself for equal counts; otherwise a new array (new[]) of newCount points holding the
    // first points of p, and p is freed (delete[]). Null for a new count of 0 or less.
    static POINT* realloc_points(POINT* p, int oldCount, int newCount);
    // d = r (b - a), each coordinate truncated: for r >= 0, b becomes a + d; else a becomes b + d.
    static void get_line_by_ratio(POINT& a, POINT& b, float r);

protected:
    // Turns the defining data into the built points.
    virtual void Build(int) {}

    // Owned (new[]); null until Build runs. A subclass may point it at its own vertex array,
    // and then clears it before this destructor runs.
    POINT* m_pPts;
    int m_nPts;
};

// The (object, point) pairs already moved during one point-move cascade, and the two ends of
// the walk along linked path pieces. It lives for one user action and names objects without
// owning them.
class esObjCheck
{
public:
    esObjCheck() : m_pHead(nullptr), m_pTail(nullptr), m_pBackObj(nullptr), m_pNextObj(nullptr), m_nBackIndex(0), m_nNextIndex(0) {}
    // Deletes every node.
    ~esObjCheck();
    Z_NO_COPY(esObjCheck);

    // 0 when the pair was moved already; otherwise it is recorded and the answer is 1.
    int TryAdd(esObject* obj, int index);
    // One step of the walk along linked pieces; 0 when the forward and backward walks meet (a
    // closed ring), so the cascade stops.
    int TryLink(int forward, esSegLines* piece, int index);
    // The next link step starts a fresh walk; the indexes stay.
    void ResetLinkEnds()
    {
        m_pBackObj = nullptr;
        m_pNextObj = nullptr;
    }

    esSegLines* GetBackObj() const { return m_pBackObj; }
    esSegLines* GetNextObj() const { return m_pNextObj; }
    int GetBackIndex() const { return m_nBackIndex; }
    int GetNextIndex() const { return m_nNextIndex; }

private:
    struct Node
    {
        esObject* obj;
        int index;
        Node* next;
    };
    Node* m_pHead;
    Node* m_pTail;
    esSegLines* m_pBackObj;
    esSegLines* m_pNextObj;
    int m_nBackIndex;
    int m_nNextIndex;
};
