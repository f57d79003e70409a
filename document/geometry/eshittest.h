#pragma once
// The hit-test record of the drawing layer: the point under the mouse in page units, the sizes
// within which it hits at the zoom, the host's edit mode, and what was hit.
//
// The record is a transform stack: owners push their transforms on it, and the outlines it tests
// are mapped through the current one before they are compared with the point.
#include <windows.h>
#include "document/core/esmatrix.h"

class esObject;

class esHitTest : public esTransfromStack
{
public:
    esHitTest() = default;
    esHitTest(const esHitTest&) = delete;
    esHitTest& operator=(const esHitTest&) = delete;

    // Starts a test at the page point on that page, at the zoom (percent) and size flag: the
    // sizes follow the zoom; mode, kind, value, selection kind, flags and the changed mark clear.
    // The hit object and the extra value stay.
    void Initialize(POINT pt, int page, int zoom, int sizeFlag);
    void SetViewMode(DWORD viewMode, DWORD viewKind)
    {
        m_dwViewMode = viewMode;
        m_dwViewKind = viewKind;
    }
    DWORD CheckMode(DWORD mask) const { return mask & m_dwViewMode; }
    DWORD GetVMode() const { return m_dwViewMode; }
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
    POINT get_point() const { return m_ptLocal; }
    void set_point(POINT p) { m_ptLocal = p; }
    // Where the hit object lies (a handle's position), mapped by the current transform: the
    // drag that follows starts from it.
    void set_return_point(POINT p) { m_ptReturn = get_safe_point(zPoint(p.x, p.y)); }
    POINT get_return_point() const { return m_ptReturn; }
    int GetPage() const { return m_nPage; }
    // Half the side of the square around the point that counts as hit, and the distance within
    // which a line is hit, both in page units.
    int GetPointSizeValue() const { return m_nPointSize; }
    int GetHitWidth() const { return m_nHitWidth; }
    // The point in the rectangle grown by the point size.
    int CheckRectP(const RECT* r) const;

    // The object whose handle is being dragged, and that handle; null and -1 for none.
    void SetActive(esObject* obj, int index)
    {
        m_pActiveObj = obj;
        m_nActiveIndex = index;
    }
    esObject* GetActiveObj() const { return m_pActiveObj; }
    int GetActiveIndex() const { return m_nActiveIndex; }

    // The typed outline (GDI+ point types), mapped by the current transform: 1 when a line piece
    // or a Bézier piece passes closer to the point than the hitting width.
    int HitTest(POINT* pts, BYTE* types, int n);
    // The polyline through the points, mapped likewise.
    int HitTestLines(POINT* pts, int n);
    // The point inside the polygon (closed from the last point to the first), mapped likewise.
    int IsPtInGon(POINT* pts, int n);
    // pt within the point size of the point, on both axes.
    int HitTestPoint(POINT pt) const;

    // The handle size in pixels (mode 0) or in page units (any other mode); fine asks for the
    // smaller handles of fine hitting.
    static int GetPointSize(int mode, int zoom, int fine);
    static int GetHitTestPointSize(int zoom, int fine) { return GetPointSize(1, zoom, fine); }
    // How near a line must be to be hit, in page units.
    static int GetHittingWidth(int zoom, int fine);

    // The host's options for this test (bit 0: a click).
    DWORD m_dwFlags = 0;
    // Set when the test changed a selection.
    int m_bChanged = 0;

private:
    POINT m_ptPage{0, 0};
    POINT m_ptLocal{0, 0};
    POINT m_ptReturn{0, 0};
    int m_nPointSize = 0;
    int m_nHitWidth = 0;
    int m_nPage = 0;
    double m_dScale = 1.0;
    int m_nSelValue = 0;
    int m_nSelExtra = 0;
    esObject* m_pSelObj = nullptr;
    int m_nSelType = 0;
    DWORD m_dwViewMode = 0;
    DWORD m_dwViewKind = 0;
    esObject* m_pActiveObj = nullptr;
    int m_nActiveIndex = -1;
};
