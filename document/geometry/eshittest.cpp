// The hit-test context: sizes at a zoom, outline, point and rectangle tests, and the final
// adjustment of what was hit.
#include "document/geometry/eshittest.h"

#include <cstdlib>
#include "base/zsystem.h"
#include "document/canvas/escanvas.h"
#include "document/core/epgeometry.h"
#include "document/geometry/esgraph.h"
#include "document/text/eschrobj.h"

namespace
{
// The sizes divide by the zoom: anything below 1 % counts as 1 %.
int UsableZoom(int zoom)
{
    return zoom < 1 ? 1 : zoom;
}

// The anchored-canvas object's type code.
const WORD kAnchoredCanvas = 129;
// SearchUp's level of a canvas.
const UINT kSearchCanvas = 11;
} // namespace

int esHitTest::GetPointSize(int mode, int zoom, int sizeFlag)
{
    zoom = UsableZoom(zoom);
    int base;
    // The base is in tenths of a pixel and grows slowly from 100 % upwards: 45 at 100 %, 50 at 200
    // %.
    if (sizeFlag)
        base = zoom < 100 ? 30 : 40;
    else if (zoom < 75)
        base = 35;
    else if (zoom < 100)
        base = 40;
    else
        base = zoom / 20 + 40;
    // Whole pixels, rounded down: the 45 of 100 % gives 4.
    if (mode == 0) return base / 10;
    // A pixel is 100 page units at 100 %, so a handle covers more of the page as the zoom falls:
    // 45 gives 450 at 100 %, and 35 gives 700 at 50 %.
    return zFtoL(base * 10.0 / (zoom / 100.0));
}

int esHitTest::GetHittingWidth(int zoom, int sizeFlag)
{
    zoom = UsableZoom(zoom);
    if (sizeFlag) return 20000 / zoom;
    // 500 units at 100 %. The floor of 60 takes over at high zoom: at 1000 % the quotient is only
    // 50.
    const int width = 50000 / zoom;
    return width < 60 ? 60 : width;
}

void esHitTest::Initialize(POINT pt, int page, int zoom, int sizeFlag)
{
    ResetStack();
    SetPointer(pt);
    // Until a handle records its own position, the return point is the page point.
    m_ptReturn = pttoptf(pt);
    m_nPointSize = GetHitTestPointSize(zoom, sizeFlag);
    m_nHitWidth = GetHittingWidth(zoom, sizeFlag);
    m_dwViewKind = 0;
    m_dwViewMode = 0;
    m_nSelValue = 0;
    // The hit object of an earlier test stays, so kind 0 is what tells that nothing has been hit.
    m_nSelType = 0;
    // The option bits clear here, so they have to be set after this call for OnEndHitTest to see
    // 0x20.
    m_dwFlags = 0;
    m_bChanged = 0;
    m_nPage = page;
    m_dScale = UsableZoom(zoom) / 100.0;
}

// ------------------------------------------------------------------------------- points

POINT esHitTest::get_point(const Gdiplus::Matrix* m) const
{
    Gdiplus::Matrix product;
    epCloneMatrix(&product, GetTransfrom());
    // Prepending applies m first and the current matrix second; inverting the product leads from
    // the page back to the coordinates m starts from. The work is done on a copy, so the stack is
    // not changed.
    if (m) product.Multiply(m, Gdiplus::MatrixOrderPrepend);
    Gdiplus::Point p(m_ptPointer.x, m_ptPointer.y);
    epInvertPoints(&product, &p, 1);
    return POINT{p.X, p.Y};
}

void esHitTest::set_return_point(POINT p)
{
    m_ptReturn = pttoptf(p);
    // The mapping uses the matrix that is current now, so a hit must be recorded before the
    // container restores the stack.
    if (!IsIdentity()) GetTransfrom()->TransformPoints(&m_ptReturn, 1);
}

POINT esHitTest::get_return_point(esCanvas* c) const
{
    Gdiplus::PointF p = m_ptReturn;
    if (c) c->ToInternal(&p, 1);
    return ptftopt(p);
}

// ----------------------------------------------------------------------------- outlines

int esHitTest::HitsSegment(const POINT& a, const POINT& b) const
{
    // Both points must already be in page units. A distance equal to the hitting width is a miss.
    return esGraph::GetPtToLineDistance(m_ptPointer, a, b, nullptr) < m_nHitWidth ? 1 : 0;
}

int esHitTest::HitTestLines(POINT* pts, int n)
{
    if (!pts || n < 2) return 0;
    const POINT* q = get_safe_points(pts, n);
    for (int i = 1; i < n; i++)
        if (HitsSegment(q[i - 1], q[i])) return 1;
    return 0;
}

int esHitTest::HitTestLineList(POINT* pts, int n)
{
    if (!pts || n < 2) return 0;
    const POINT* q = get_safe_points(pts, n);
    // Steps by pairs; an odd last point is left out. With n = 5 the segments are 0–1 and 2–3.
    for (int i = 1; i < n; i += 2)
        if (HitsSegment(q[i - 1], q[i])) return 1;
    return 0;
}

int esHitTest::HitTestBeziers(POINT* pts, int n)
{
    if (!pts || n < 4) return 0;
    // Neighbouring pieces share an end point, so seven points make two pieces and six points only
    // one.
    const POINT* q = get_safe_points(pts, n);
    // A last piece short of its points is not read.
    for (int k = 0; 3 * k + 3 < n; k++)
        if (esGraph::TestPtOnBezier(q + 3 * k, m_ptPointer, m_nHitWidth)) return 1;
    return 0;
}

int esHitTest::HitTest(POINT* pts, BYTE* types, int n)
{
    if (!types) return HitTestLines(pts, n);
    if (!pts || n < 2) return 0;
    const POINT* q = get_safe_points(pts, n);
    for (int i = 0; i + 1 < n; i++)
    {
        // The type of the later point says how the piece reaching it is drawn. The mask drops the
        // flag bits above the type. A figure start matches neither branch, so no line joins two
        // figures.
        const int type = types[i + 1] & 7;
        if (type == ES_PATH_LINE)
        {
            if (HitsSegment(q[i], q[i + 1])) return 1;
        }
        else if (type == ES_PATH_BEZIER)
        {
            // A Bézier type without its points ends the path.
            if (i + 3 >= n) break;
            if (esGraph::TestPtOnBezier(q + i, m_ptPointer, m_nHitWidth)) return 1;
            // With the loop's own step this moves on three points, to the end of the piece, where
            // the next one starts.
            i += 2;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- points and rectangles

int esHitTest::HitsPoint(POINT p, int size)
{
    const POINT q = get_safe_point(zPoint(p.x, p.y));
    // The differences are taken in 64 bits, since two distant 32-bit coordinates could overflow.
    if (std::llabs((INT64)q.x - m_ptPointer.x) >= size || std::llabs((INT64)q.y - m_ptPointer.y) >= size) return 0;
    // The unmapped p is passed because set_return_point applies the matrix itself; q would be
    // mapped twice.
    set_return_point(p);
    return 1;
}

int esHitTest::HitTestPoint(POINT p)
{
    return HitsPoint(p, m_nPointSize);
}

int esHitTest::HitTestPointEx(POINT p)
{
    return HitsPoint(p, 2 * m_nPointSize);
}

namespace
{
int InInflated(const RECT* r, POINT p, int by)
{
    if (!r) return 0;
    zRect box(r);
    box.InflateRect(by, by);
    return box.PtInRect(p);
}
} // namespace

int esHitTest::CheckRectP(const RECT* r) const
{
    // The size is in page units but the point is local, so the margin scales with the object: 450
    // becomes 900 on the page for an object drawn at double size.
    return InInflated(r, m_ptInner, m_nPointSize);
}

int esHitTest::CheckRectL(const RECT* r) const
{
    return InInflated(r, m_ptInner, m_nHitWidth);
}

int esHitTest::IsPtInGon(POINT* pts, int n) const
{
    return esGraph::IsPtInGon(m_ptInner, pts, n);
}

int esHitTest::IsPtInRect(const RECT* r, const Gdiplus::Matrix* m) const
{
    Gdiplus::Point p(m_ptInner.x, m_ptInner.y);
    // Starts from the local point, unlike get_point(m), which starts from the page point.
    if (m) epInvertPoints(m, &p, 1);
    return InInflated(r, POINT{p.X, p.Y}, m_nPointSize);
}

// ------------------------------------------------------------------------------ results

void esHitTest::OnEndHitTest()
{
    if (!m_pSelObj || !(m_dwFlags & 0x20)) return;
    if (m_nSelType == 16 || m_nSelType == 4)
    {
        m_nSelType = 17;
        return;
    }
    if (m_nSelType != 1) return;
    esObject* found = m_pSelObj->SearchUp(kSearchCanvas);
    esCanvas* canvas = found && found->isKindOf(esCanvas::ID()) ? static_cast<esCanvas*>(found) : nullptr;
    // A canvas already being worked in keeps the hit on its shape.
    if (!canvas || canvas->GetActive()) return;
    esObject* anchor = canvas->GetAnchor();
    if (anchor && !anchor->Is(kAnchoredCanvas)) return;
    esCanvasList* list = canvas->GetOwnList(0);
    // An anchored canvas qualifies at once; one without an anchor only when it is the active
    // canvas of its list.
    if (anchor || (list && list->GetActive(1) == canvas))
    {
        m_nSelType = 34;
        m_pSelObj = canvas;
    }
}

int esHitTest::GetEditState() const
{
    // Read this after OnEndHitTest, which may change the kind: 4 gives 8001, but once promoted to
    // 17 it gives 1104.
    switch (m_nSelType)
    {
    case 1: return 14;
    case 3: return 1110;
    case 4: return 8001;
    case 5: return 340;
    case 6: return 8003;
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 20:
    case 22:
    case 24:
    case 25: return 1106;
    // The parity of a negative value follows its sign: −3 is odd.
    case 13: return m_nSelValue % 2 ? 1107 : 1109;
    case 14: return 1108;
    case 16: return 8002;
    case 17: return 1104;
    case 18: return 951;
    case 21:
    case 23:
    case 26: return 975;
    case 27: return 16;
    case 28: return 1105;
    case 29: return 883;
    case 31: return 881;
    case 32: return 882;
    case 33:
    case 49:
    case 50: return 1081;
    case 34: return 977;
    case 51: return 880;
    case 52: return 655;
    default: return 0;
    }
}
