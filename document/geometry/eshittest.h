#pragma once
// The hit-test context: one hit test carried down the object tree. The host initialises it with
// the page point, the page, the zoom and its size flag, sets the view mode and the option bits,
// and hands it to the page list, the canvases and the objects; each container pushes its
// object's matrix on the context's transform stack before testing its children and restores it
// after. Every object tests its own geometry with the operations below and records a hit with
// SetSelInfo; later hits overwrite earlier ones. The host finally calls OnEndHitTest and reads
// the selection kind, the object, the edit state and the return point.
//
// Outlines (distances) are compared in page units, after the object's points are mapped through
// the current matrix, so that the tolerances stay the same on the screen whatever the object's
// transform; rectangles and polygons are tested with the local point (the page point mapped into
// the object's own coordinates, which the base keeps up to date as the stack moves).
#include <windows.h>
#include <gdiplus.h>
#include "base/znocopy.h"
#include "document/geometry/essnapmanager.h"

class esObject;
class esCanvas;

class esHitTest : public esBaseSnapManager
{
public:
    esHitTest() = default;
    // Not copyable (the base owns its matrices and scratch buffer).
    Z_NO_COPY(esHitTest);

    // Starts a test at the page point on that page, at the zoom (percent; below 1 counts as 1)
    // and size flag: the stack drops to level 0, the sizes follow the zoom, and mode, kind,
    // value, selection kind, flags and the changed mark clear. The hit object and the extra value
    // stay.
    void Initialize(POINT pt, int page, int zoom, int sizeFlag);
    void SetViewMode(DWORD viewMode, DWORD viewKind)
    {
        m_dwViewMode = viewMode;
        m_dwViewKind = viewKind;
    }
    DWORD CheckMode(DWORD mask) const { return mask & m_dwViewMode; }
    DWORD GetVMode() const { return m_dwViewMode; }
    DWORD GetViewKind() const { return m_dwViewKind; }
    int IsClicked() const { return (int)(m_dwFlags & 1); }
    // What was hit: its kind, the object and a value whose meaning the kind gives.
    void SetSelInfo(int kind, esObject* obj, int value)
    {
        m_nSelType = kind;
        m_pSelObj = obj;
        m_nSelValue = value;
    }
    int GetSelType() const { return m_nSelType; }
    esObject* GetSelObj() const { return m_pSelObj; }
    int GetSelValue() const { return m_nSelValue; }
    void SetSelExtra(int value) { m_nSelExtra = value; }
    int GetSelExtra() const { return m_nSelExtra; }
    // The edit state the host acts on for the selection kind.
    int GetEditState() const;
    // With option 0x20, a hit on a shape's outline or handle becomes one on the shape's group
    // handle (kinds 4 and 16 become 17), and a shape of an anchored or active canvas that is not
    // being worked in becomes a hit on the canvas (kind 34).
    void OnEndHitTest();

    // The local point (the page point in the current object's coordinates).
    POINT get_point() const { return m_ptInner; }
    // The hit point in the coordinates that m maps from, below the current matrix; the page
    // point when the product cannot be inverted.
    POINT get_point(const Gdiplus::Matrix* m) const;
    // Replaces the local point until the stack moves again.
    void set_point(POINT p) { m_ptInner = p; }
    POINT get_page_point() const { return m_ptPointer; }
    // Where the hit object lies (a handle's position), mapped to the page by the current matrix:
    // the drag that follows starts from it.
    void set_return_point(POINT p);
    // The return point in c's internal coordinates when c is given, rounded half away from zero.
    POINT get_return_point(esCanvas* c = nullptr) const;
    int GetPage() const { return m_nPage; }
    double GetScale() const { return m_dScale; }
    // Half the side of the square around the point that counts as hit, and the distance within
    // which a line is hit, both in page units.
    int GetPointSizeValue() const { return m_nPointSize; }
    int GetHitWidth() const { return m_nHitWidth; }

    // The object whose handle is being dragged, and that handle; null and -1 for none.
    void SetActive(esObject* obj, int index)
    {
        m_pActiveObj = obj;
        m_nActiveIndex = index;
    }
    esObject* GetActiveObj() const { return m_pActiveObj; }
    int GetActiveIndex() const { return m_nActiveIndex; }

    // Outlines, mapped to the page by the current matrix and hit closer than the hitting width:
    // the polyline; separate segments pts[0]-pts[1], pts[2]-pts[3] …; n/3 consecutive Béziers;
    // a path with a type byte per point (1 a line, 3 a Bézier piece, others a figure start).
    int HitTestLines(POINT* pts, int n);
    int HitTestLineList(POINT* pts, int n);
    int HitTestBeziers(POINT* pts, int n);
    int HitTest(POINT* pts, BYTE* types, int n);
    // The point, mapped to the page, strictly within the point size of the page point on both
    // axes (twice the size for the Ex form); a hit records it as the return point.
    int HitTestPoint(POINT p);
    int HitTestPointEx(POINT p);
    // The local point in the rectangle inflated by the point size or the hitting width, edges
    // included.
    int CheckRectP(const RECT* r) const;
    int CheckRectL(const RECT* r) const;
    // The local point inside the closed polygon.
    int IsPtInGon(POINT* pts, int n) const;
    // The local point, mapped through the inverse of m when given, in r inflated by the point
    // size.
    int IsPtInRect(const RECT* r, const Gdiplus::Matrix* m) const;

    // The handle size in pixels (mode 0) or in page units (any other mode).
    static int GetPointSize(int mode, int zoom, int sizeFlag);
    static int GetHitTestPointSize(int zoom, int sizeFlag) { return GetPointSize(1, zoom, sizeFlag); }
    // How near a line must be to be hit, in page units.
    static int GetHittingWidth(int zoom, int sizeFlag);

    // The host's options for this test: bit 0 a click; bit 5 (0x20) lets OnEndHitTest promote a
    // shape hit to its canvas.
    DWORD m_dwFlags = 0;
    // Set when the test changed a selection.
    int m_bChanged = 0;
    // How many shapes the tested canvas has selected, copied in with the remembered handle so
    // that a shape can tell a lone selection from a shared one.
    int m_nSelCount = 0;

private:
    int HitsSegment(const POINT& a, const POINT& b) const;
    int HitsPoint(POINT p, int size);

    int m_nPointSize = 0;
    int m_nHitWidth = 0;
    int m_nPage = 0;
    double m_dScale = 1.0;
    int m_nSelValue = 0;
    int m_nSelExtra = 0;
    // Borrowed.
    esObject* m_pSelObj = nullptr;
    int m_nSelType = 0;
    DWORD m_dwViewMode = 0;
    DWORD m_dwViewKind = 0;
    Gdiplus::PointF m_ptReturn{0, 0};
    // Borrowed.
    esObject* m_pActiveObj = nullptr;
    int m_nActiveIndex = -1;
};
