// The measuring items of a linear dimension: the tree, its layout, child search, hit tests,
// handles and outline. Drawing is in eshl_draw.cpp, storage and undo in eshl_store.cpp.
#include "document/segments/eshl.h"
#include <cstdlib>
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/segments/eshdim.h"
#include "document/shapes/esvertexlist.h"

// Lays out one measuring item with its rows and chain, and answers queries from the points that
// leaves behind. Build works in local coordinates and maps m_pPts last: 0 and 1 are the extension
// line, 2 to 5 the two halves of the dimension line, 6 and 7 the line's tips, 8 and 9 an optional
// joining line. Child search, outline and bounds read these points, so they need a build first.
// Handles and moves work on the stored local values instead, converting to or from canvas
// coordinates.
const WCHAR esHL::classid_esHL[] = u"esHL";
ZOBJECT_IDENTITY(esHL, esSegBase)
const WCHAR esMainHL::classid_esMainHL[] = u"esMainHL";
ZOBJECT_IDENTITY(esMainHL, esHL)

long long esHL_SnapSpacing(long long d, int s)
{
    if (s <= 0) return d;
    long long q = (long long)s * (d / s);
    // With s = 10, 24 becomes 20 and 25 becomes 30. For an odd s the half is cut, so s = 5 already
    // takes 7 to 10.
    if (d % s >= s / 2) q += s;
    return q;
}

// ---------------------------------------------------------------- esHL

esHL::esHL() : m_ptFeature{0, 0}
{
    m_wType = ES_SEG_HLINE;
}

esHL::esHL(const zPoint& pt) : esHL()
{
    m_ptFeature = pt;
}

void esHL::Build(int baseY, int prevX, int rowY, const Gdiplus::Matrix* m, esDS_HV* style, float angle)
{
    if (!style) style = esDimBase::DefaultStyle();
    // The count returns to eight even if the last build left ten, so points 8 and 9 exist only
    // when this build adds them.
    m_pPts = realloc_points(m_pPts, m_pPts ? m_nPts : 0, 8);
    if (!m_pPts) m_pPts = new POINT[8];
    m_nPts = 8;
    const int x = m_ptFeature.x;

    const int y = m_ptFeature.y;
    int hi, lo;
    esExtensionSpan(
        m_pFirstRow, rowY, y, style, [&](esMainHL* row) { return row->Build(baseY, x, m, style, angle); }, lo,
        hi);
    m_pPts[0] = POINT{x, lo};
    m_pPts[1] = POINT{x, hi};

    m_wFlags = 0;
    if (isKindOf(esMainHL::ID())) m_wFlags |= ES_ROW_HEAD;
    if (!m_pChainNext) m_wFlags |= ES_ROW_LAST;
    if (y > rowY) m_wFlags |= ES_ROW_FAR_SIDE;

    // The sum is taken in 64 bits because two int coordinates can overflow; prevX = 100 and x =
    // 300 give 200.
    const POINT mid{(int)(((long long)prevX + x) / 2), rowY};
    m_pPts[2] = POINT{prevX, rowY};
    m_pPts[3] = mid;
    m_pPts[4] = POINT{x, rowY};
    m_pPts[5] = mid;
    m_pPts[6] = POINT{prevX, rowY};
    m_pPts[7] = POINT{x, rowY};

    // The label is placed while points are still local. The flags started from 0 above, so the
    // arrow and text bits tested next can only come from this call.
    m_box.SetMePoints_ForCHL(m_pPts, m_wFlags, m, angle);

    if ((m_wFlags & ES_ROW_ARROWS_OUT) && ((m_wFlags & ES_ROW_TEXT_OUT) || (style->m_dwTextFlags & 0x30)))
    {
        m_pPts = realloc_points(m_pPts, 8, 10);
        m_nPts = 10;
        m_pPts[8] = m_pPts[6];
        m_pPts[9] = m_pPts[7];
    }
    // Mapping waits until all local work is done. The chain below gets the unmapped x and rowY, so
    // no point is mapped twice.
    if (m)
        for (int i = 0; i < m_nPts; i++)
        {
            Gdiplus::Point p(m_pPts[i].x, m_pPts[i].y);
            m->TransformPoints(&p, 1);
            m_pPts[i] = POINT{p.X, p.Y};
        }
    if (m_pChainNext) m_pChainNext->Build(baseY, x, rowY, m, style, angle);
    m_bModified = 1;
}

// Asks the rest of the chain first, then this item, then its rows. widthKind changes only on a
// hit, so a failed branch leaves the hit width intact for the next one.
esHL* esHL::CreateChildLabel(zPoint pt, int& widthKind, int& outX)
{
    if (m_pChainNext)
        if (esHL* found = m_pChainNext->CreateChildLabel(pt, widthKind, outX)) return found;
    if (m_pPts && m_nPts >= 8)
    {
        const double width = widthKind;
        // Only a chain's last item can be continued. This test precedes the extension line's, so a
        // point near both continues the chain.
        if (!m_pChainNext && (esGraph::GetPtToLineDistance(pt, m_pPts[2], m_pPts[3], nullptr) < width ||
                              esGraph::GetPtToLineDistance(pt, m_pPts[4], m_pPts[5], nullptr) < width))
        {
            widthKind = ES_HDIM_CHILD_CHAIN;
            outX = m_ptFeature.x;
            return this;
        }
        if (esGraph::GetPtToLineDistance(pt, m_pPts[0], m_pPts[1], nullptr) < width)
        {
            widthKind = ES_HDIM_CHILD_ROW;
            outX = m_ptFeature.x;
            return this;
        }
    }
    for (esMainHL* row = m_pFirstRow; row; row = row->m_pNextRow)
        if (esHL* found = row->CreateChildLabel(pt, widthKind, outX)) return found;
    return nullptr;
}

esHL* esHL::HitTest(esHitTest* test, int mode)
{
    if (!test) return nullptr;
    if (m_pPts && m_nPts >= 6 && test->HitTestLineList(m_pPts, 6))
    {
        test->SetSelInfo(ES_HIT_OUTLINE, this, 0);
        return this;
    }
    return esHLTree::HitParts(this, test, mode);
}

int esHL::GetCtlPts(esVertexList* list, const Gdiplus::Matrix* m)
{
    if (!list) return 0;
    auto* pts = new POINT[1];
    pts[0] = m_ptFeature;
    if (m)
    {
        Gdiplus::Point p(pts[0].x, pts[0].y);
        m->TransformPoints(&p, 1);
        pts[0] = POINT{p.X, p.Y};
    }
    list->AddVertexInfo(new esVertexInfo(pts, nullptr, 1, this));
    GetCtlPts_Other(list, m);
    return 1;
}

// The part of the handle list that items and row heads share. It uses list unchecked; both
// GetCtlPts methods return on null before calling it.
void esHL::GetCtlPts_Other(esVertexList* list, const Gdiplus::Matrix* m)
{
    POINT c;
    if ((m_wFlags & ES_ROW_TEXT_AWAY) && !list->HasFlag(0x80) && m_box.GetCtlPoint(&c))
    {
        auto* pts = new POINT[1]{c};
        auto* kinds = new DWORD[1]{ES_HL_HANDLE_LABEL};
        list->AddVertexInfo(new esVertexInfo(pts, kinds, 1, this));
    }
    if (m_pChainNext) m_pChainNext->GetCtlPts(list, m);
    for (esMainHL* row = m_pLastRow; row; row = row->m_pPrevRow)
        row->GetCtlPts(m_ptFeature.x, list, m);
}

// n is a running index into the caller's arrays and advances even when pts is null. Types
// alternate 0 and 1, giving three separate lines; types must be valid whenever pts is.
void esHL::GetPts(int& n, POINT* pts, BYTE* types)
{
    if (m_pPts && m_nPts >= 6)
    {
        for (int i = 0; i < 6; i++)
        {
            if (pts)
            {
                pts[n] = m_pPts[i];
                types[n] = (BYTE)(i & 1);
            }
            n++;
        }
    }
    esHLTree::PartsPts(this, n, pts, types);
}

void esHL::RecalcLayout()
{
    if (!m_pPts || m_nPts < 6) return;
    zRect r(m_pPts, 6);
    esHLTree::SetPartsRect(this, r);
}

POINT esHL::GetAcmePoint(int which)
{
    return ToCanvas(which == ES_HL_HANDLE_FEATURE ? m_ptFeature : m_box.m_ptManual);
}

void esHL::MovePoint(zPoint pt, int handle, UINT, esObjCheck*)
{
    esHDim* dim = GetDim();
    const POINT local = dim ? dim->Invert(POINT(pt)) : POINT(pt);
    if (handle == ES_HL_HANDLE_FEATURE)
        m_ptFeature = local;
    else
        m_box.m_ptManual = local;
    MarkChanged();
}

// ---------------------------------------------------------------- esMainHL

esMainHL::esMainHL() : m_nRowY(0)
{
    m_wType = ES_SEG_MAIN_HLINE;
}

esMainHL::esMainHL(int offset, const zPoint& pt) : esMainHL()
{
    m_ptFeature = pt;
    m_nOffset = offset;
    m_nRowY = offset;
}

// Turns the stored offset into an absolute height. The dimension's first row uses it directly and
// becomes the base for the rows below it; other rows add it to baseY.
int esMainHL::Build(int baseY, int prevX, const Gdiplus::Matrix* m, esDS_HV* style, float angle)
{
    if (!style) style = esDimBase::DefaultStyle();
    int h;
    if (IsFirstRoot())
    {
        h = m_nOffset;
        baseY = h;
    }
    else if (style->m_wBaseSpacing > 1)
    {
        // Snapping works on the size and puts the sign back: base 1000, offset -26 and spacing 10
        // give 970. Spacing 1 is kept out, since its half is 0 and the snap would add a step.
        const long long d = std::llabs((long long)m_nOffset);
        const long long q = esHL_SnapSpacing(d, style->m_wBaseSpacing);
        h = esHL_Clamp(m_nOffset < 0 ? baseY - q : baseY + q);
    }
    else
        h = esHL_Clamp((long long)baseY + m_nOffset);
    m_nRowY = h;
    esHL::Build(baseY, prevX, h, m, style, angle);
    return h;
}

int esMainHL::GetCtlPts(int prevX, esVertexList* list, const Gdiplus::Matrix* m)
{
    if (!list) return 0;
    POINT two[2] = {m_ptFeature, POINT{prevX, m_nRowY}};
    if (m)
        for (POINT& p : two)
        {
            Gdiplus::Point q(p.x, p.y);
            m->TransformPoints(&q, 1);
            p = POINT{q.X, q.Y};
        }
    if (IsFirstRoot())
    {
        auto* pts = new POINT[2]{two[0], two[1]};
        auto* kinds = new DWORD[2]{0, 0x44620001};
        list->AddVertexInfo(new esVertexInfo(pts, kinds, 2, this));
    }
    else if (list->HasFlag(0x80))
        list->AddVertexInfo(new esVertexInfo(new POINT[1]{two[0]}, nullptr, 1, this));
    else
        list->AddVertexInfo(new esVertexInfo(new POINT[2]{two[0], two[1]}, nullptr, 2, this));
    GetCtlPts_Other(list, m);
    return 1;
}

// The row handle's x is the parent item's extension line, or the dimension's vertex 0 for a row
// without such a parent; it stays 0 if neither is found.
POINT esMainHL::GetAcmePoint(int which)
{
    if (which != ES_HL_HANDLE_ROW) return esHL::GetAcmePoint(which);
    POINT p{0, m_nRowY};
    if (m_pParent && m_pParent->isKindOf(esHL::ID()))
        p.x = static_cast<esHL*>(m_pParent)->m_ptFeature.x;
    else if (esHDim* dim = GetDim())
    {
        POINT base;
        if (dim->GetVertex(0, base)) p.x = base.x;
    }
    return ToCanvas(p);
}

// A row other than the first stores its distance from the first row's height: dropped at local y
// 1040 with the first at 1000, it keeps 40. Snapping is left to Build, so the raw value survives.
void esMainHL::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck* check)
{
    if (handle != ES_HL_HANDLE_ROW)
    {
        esHL::MovePoint(pt, handle, flags, check);
        return;
    }
    esHDim* dim = GetDim();
    const POINT local = dim ? dim->Invert(POINT(pt)) : POINT(pt);
    if (IsFirstRoot() || !dim || !dim->m_pFirstRow)
        m_nOffset = local.y;
    else
        m_nOffset = local.y - dim->m_pFirstRow->m_nOffset;
    MarkChanged();
}
