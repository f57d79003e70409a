#pragma once
// What the snap manager keeps between pointer events for the construction queries: the items a
// multi-step construction picked (esSnapItem), the alignment guides drawn while dragging
// (esAlingLine), and a snapshot of up to three items in the coordinates of the object being
// built (esSnapObjs).
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"

class esSnapObj;
class esSnapManager;
namespace eg_graphics
{
class egGraphics;
}

class esSnapItem
{
public:
    // Takes the target over; next null.
    esSnapItem(esSnapObj* obj, Gdiplus::PointF pt);
    // A copy owns a clone of the target: the destructor frees its own, never a shared one.
    esSnapItem(const esSnapItem& other);
    esSnapItem& operator=(const esSnapItem& other);
    ~esSnapItem();

    esSnapObj* GetObj() const { return m_pObj; }
    Gdiplus::PointF GetPoint() const { return m_pt; }
    void SetPoint(const Gdiplus::PointF& pt) { m_pt = pt; }
    // 1 when the target is a point target at pt (within 1e-5 on both axes).
    int HasEqualPointObj(Gdiplus::PointF pt) const;
    // The targets are equal.
    int IsEqueal(esSnapItem* other) const;
    // Appends item at the end of the chain that starts here.
    void AddToLast(esSnapItem* item);
    void Draw(eg_graphics::egGraphics* g);

    // Not owned: the chain's owner frees each item.
    esSnapItem* m_pNext = nullptr;
    Gdiplus::PointF m_pt;
    // Owned.
    esSnapObj* m_pObj;
};

class esAlingLine
{
public:
    esAlingLine() = default;

    void Reset() { m_flags = 0; }
    void Hide() { m_flags |= 8; }
    int IsVisible() const { return !(m_flags & 8) && (m_flags & 3) ? 1 : 0; }
    // The first call sets the guide along y from min(a, b) to max(a, b); later calls only widen it.
    void SetHorz(float y, float a, float b) { Extend(1, y, a, b); }
    void SetVert(float x, float a, float b) { Extend(2, x, a, b); }
    // The ends rounded.
    void GetPoint(POINT pts[2]) const;

private:
    // Bit 1 along x, bit 2 along y.
    void Extend(WORD bit, float at, float a, float b);

public:

    WORD m_flags = 0;
    Gdiplus::PointF m_p1;
    Gdiplus::PointF m_p2;
};

class esSnapObjs
{
public:
    // The manager's first two saved items and its pending item, their targets cloned and their
    // points mapped into the inside of m (m maps inside to outside; identity when m is missing or
    // cannot be inverted).
    esSnapObjs(esSnapManager* mgr, Gdiplus::Matrix* m);
    Z_NO_COPY(esSnapObjs);
    ~esSnapObjs();

    int GetCount() const { return m_nCount; }
    esSnapObj* GetObj(int i) const { return i >= 0 && i < m_nCount ? m_pObjs[i] : nullptr; }
    Gdiplus::PointF GetPoint(int i) const { return i >= 0 && i < m_nCount ? m_pts[i] : Gdiplus::PointF(); }
    esSnapItem* GetItem(int i) const { return i >= 0 && i < m_nCount ? m_pItems[i] : nullptr; }
    // Copies the points; the count.
    int GetPts(Gdiplus::PointF* out) const;
    // 0 when empty; else the points become in's first GetCount() ones.
    int ResetPoints(const Gdiplus::PointF* in);
    int SetPoint(int i, const Gdiplus::PointF& pt);
    void ToInside(Gdiplus::PointF* pts, int n) const;
    void ToOutside(Gdiplus::PointF* pts, int n) const;
    // 0 when three items are held; else appends pt (mapped inside when toInside is set) with a
    // point target of its own and no source item.
    int AddPointObj(const Gdiplus::PointF& pt, int toInside);
    int IsPtInLine() const { return 1; }

private:
    int m_nCount = 0;
    Gdiplus::PointF m_pts[3];
    esSnapItem* m_pItems[3] = {nullptr, nullptr, nullptr};
    esSnapObj* m_pObjs[3] = {nullptr, nullptr, nullptr};
    Gdiplus::Matrix m_mxToOutside;
    Gdiplus::Matrix m_mxToInside;
};
