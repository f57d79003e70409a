/*
 * Gathers integer points and their types into figures and turns them into facade paths, scene
 * geometries or strokes. A composite path links its figures by m_pNext, newest at the head, and
 * deletes them in Reset. GetPath builds the facade path once and then returns it as it stands, so
 * after a change to the figures SetModifyFlags has to come before the next GetPath. Draw strokes
 * figure by figure through a scriber, except in observe mode, which strokes the cached path.
 */
#include "document/core/esfigure.h"

#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include <algorithm>
#include <climits>
#include <vector>
#include "document/scene/elfscene.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

using eg_graphics::egPath;
using eg_graphics::egPen;

namespace
{
const BYTE kStart = 0;
const BYTE kLine = 1;
const BYTE kBezier = 3;
} // namespace

esGeometry::esGeometry(unsigned capacity)
    : m_pNext(nullptr), m_nState(kOpen), m_points(capacity), m_types(capacity)
{
}

// Both arrays grow only here, one entry each, so an index means the same point in both and
// GetCount can read just one.
void esGeometry::Put(const POINT& p, BYTE type)
{
    m_points.Add(p);
    m_types.Add(type);
}

void esGeometry::AddLine(LONG x1, LONG y1, LONG x2, LONG y2)
{
    AddLine(POINT{x1, y1}, POINT{x2, y2});
}

void esGeometry::AddLine(const POINT& a, const POINT& b)
{
    // A started figure drops a and continues from its last point: (0,0)-(5,0) and then (9,9)-(5,5)
    // store three points, not four.
    if (GetCount() == 0) Put(a, kStart);
    Put(b, kLine);
}

// Four Bezier points on an empty figure are stored as types 0, 3, 3, 3; on a started one the first
// is skipped and 3, 3, 3 are added, a whole segment either way.
void esGeometry::AddRun(POINT* points, int n, BYTE type)
{
    if (!points || n <= 0) return;
    if (GetCount() == 0) Put(points[0], kStart);
    for (int i = 1; i < n; i++)
        Put(points[i], type);
}

void esGeometry::AddLines(POINT* points, int n)
{
    AddRun(points, n, kLine);
}

void esGeometry::AddBezier(POINT p0, POINT p1, POINT p2, const POINT& p3)
{
    if (GetCount() == 0) Put(p0, kStart);
    Put(p1, kBezier);
    Put(p2, kBezier);
    Put(p3, kBezier);
}

void esGeometry::AddBeziers(POINT* points, int n)
{
    AddRun(points, n, kBezier);
}

void esGeometry::AddTypedPoints(POINT* points, BYTE* types, int n)
{
    if (!points || !types || n <= 0) return;
    int first = GetCount() > 0 ? 1 : 0;
    for (int i = first; i < n; i++)
        Put(points[i], types[i]);
}

// An open end can still become closed, but not the reverse. The state does not stop the Add
// methods; AddPoints checks it before extending a figure.
void esGeometry::EndGeometry(int close)
{
    if (m_nState == kEndedClosed) return;
    m_nState = close ? kEndedClosed : kEndedOpen;
}

// Bezier control points count too, so the box can be larger than the curve. When the result is 0,
// rc keeps its old contents.
int esGeometry::GetBounds(RECT* rc) const
{
    int n = GetCount();
    if (n < 2 || !rc) return 0;
    LONG l = INT_MAX, t = INT_MAX, r = INT_MIN, b = INT_MIN;
    for (int i = 0; i < n; i++)
    {
        const POINT& p = m_points[(unsigned)i];
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    // Refused only when all points coincide: a level line from (0,5) to (9,5) passes, with a box
    // of zero height.
    if (r == l && b == t) return 0;
    *rc = RECT{l, t, r, b};
    return 1;
}

void esGeometry::Transform(Gdiplus::Matrix* matrix)
{
    int n = GetCount();
    if (!matrix || n == 0) return;
    std::vector<Gdiplus::Point> points((size_t)n);
    for (int i = 0; i < n; i++)
        points[(size_t)i] = Gdiplus::Point(m_points[(unsigned)i].x, m_points[(unsigned)i].y);
    matrix->TransformPoints(points.data(), n);
    for (int i = 0; i < n; i++)
        m_points.SetAt((unsigned)i, POINT{points[(size_t)i].X, points[(size_t)i].Y});
}

void esGeometry::LoadTo(elfPathGeometry* geometry, int closed)
{
    if (geometry) geometry->AddPathEx(GetPathPoints(), GetPointTypes(), GetCount(), closed);
}

// Winding is the initial rule. MakeGeometry applies it every time, GetPath only after
// CloseAllFigures or SetFillMode.
esMoldPath::esMoldPath() : m_pPath(new egPath), m_pHead(nullptr), m_nCache(0), m_bFillModeSet(0), m_nFillMode(1) {}

esMoldPath::~esMoldPath()
{
    Reset();
    delete m_pPath;
}

// Takes ownership even of a figure it rejects, so the caller must neither delete the figure nor
// use a rejected one again.
void esMoldPath::Add(esGeometry* figure)
{
    if (!figure) return;
    if (figure->GetCount() < 2)
    {
        delete figure;
        return;
    }
    figure->m_pNext = m_pHead;
    m_pHead = figure;
}

// Cuts the input at each start type after index 0 and finally at n. Types 0, 1, 1, 0, 1 give the
// runs [0,3) and [3,5), the second becoming the head. A run of one point is dropped, and still
// uses up continueLast.
void esMoldPath::AddPoints(POINT* points, BYTE* types, int n, int continueLast)
{
    if (!points || !types || n <= 0) return;
    int b = 0;
    for (int p = 1; p <= n; p++)
    {
        if (p < n && types[p] != kStart)
        {
            // The rest of a Bezier segment cannot start a figure.
            if (types[p] == kBezier) p += 2;
            continue;
        }
        int end = std::min(p, n);
        if (end - b >= 2)
        {
            if (continueLast && m_pHead && !m_pHead->IsEnd())
            {
                m_pHead->AddTypedPoints(points + b, types + b, end - b);
            }
            else
            {
                esGeometry* figure = new esGeometry(20);
                figure->AddTypedPoints(points + b, types + b, end - b);
                figure->m_pNext = m_pHead;
                m_pHead = figure;
            }
        }
        b = end;
        continueLast = 0;
    }
}

void esMoldPath::EndGeometry(int close)
{
    if (m_pHead) m_pHead->EndGeometry(close);
}

// Marks the path as closed as a whole too: Draw and Load pass m_bFillModeSet to the scriber as the
// closed flag, and Load drops the caps because of it. Figures added later are treated the same way
// there.
void esMoldPath::CloseAllFigures()
{
    for (esGeometry* g = m_pHead; g; g = g->m_pNext)
        g->EndGeometry(1);
    m_bFillModeSet = 1;
}

void esMoldPath::SetFillMode(Gdiplus::FillMode mode)
{
    m_nFillMode = mode == Gdiplus::FillModeWinding ? 1 : 0;
    m_bRuleGiven = 1;
    // GetPath returns a valid cache without applying the rule again, so it is set here; in the
    // other states the next build applies it.
    if (m_nCache == 1) m_pPath->SetFillMode(mode);
}

void esMoldPath::Transform(Gdiplus::Matrix* matrix)
{
    for (esGeometry* g = m_pHead; g; g = g->m_pNext)
        g->Transform(matrix);
}

int esMoldPath::GetBounds(RECT* rc) const
{
    if (!rc) return 0;
    int any = 0;
    RECT all{0, 0, 0, 0};
    for (esGeometry* g = m_pHead; g; g = g->m_pNext)
    {
        RECT r;
        if (!g->GetBounds(&r)) continue;
        // The first box is copied, since merging it with the zero rectangle would pull the origin
        // into the result. With no box at all, rc receives zeros.
        if (!any)
            all = r;
        else
            all = RECT{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                       std::max(all.bottom, r.bottom)};
        any = 1;
    }
    *rc = all;
    return any;
}

egPath* esMoldPath::GetPath()
{
    if (m_nCache == 1) return m_pPath;
    if (m_nCache == 2) m_pPath->Reset();
    for (esGeometry* g = m_pHead; g; g = g->m_pNext)
    {
        int n = g->GetCount();
        std::vector<Gdiplus::Point> points((size_t)n);
        for (int i = 0; i < n; i++)
            points[(size_t)i] = Gdiplus::Point(g->GetPathPoints()[i].x, g->GetPathPoints()[i].y);
        m_pPath->AddPathLines(points.data(), g->GetPointTypes(), n);
        // CloseFigure acts on the current figure, so it has to run before the next figure's points
        // are added.
        if (g->IsClosed()) m_pPath->CloseFigure();
    }
    if (m_bFillModeSet || m_bRuleGiven) m_pPath->SetFillMode(m_nFillMode ? Gdiplus::FillModeWinding : Gdiplus::FillModeAlternate);
    m_nCache = 1;
    return m_pPath;
}

void esMoldPath::Reset()
{
    while (m_pHead)
    {
        esGeometry* next = m_pHead->m_pNext;
        delete m_pHead;
        m_pHead = next;
    }
}

int esMoldPath::GetFigureCount() const
{
    int n = 0;
    for (esGeometry* g = m_pHead; g; g = g->m_pNext)
        n++;
    return n;
}

elfPathGeometry* esMoldPath::MakeGeometry(int closed, BYTE mode)
{
    elfPathGeometry* geometry = new elfPathGeometry(mode);
    for (esGeometry* g = m_pHead; g; g = g->m_pNext)
        g->LoadTo(geometry, closed);
    geometry->SetFillMode(m_nFillMode ? D2D1_FILL_MODE_WINDING : D2D1_FILL_MODE_ALTERNATE);
    return geometry;
}

void esGeometry::Draw(esRender* render, egPen* pen, WORD startCap, WORD endCap, int option)
{
    if (!pen) return;
    // The scriber works on its own copy: pulling the ends back into the caps must not shorten the
    // figure itself, which may be drawn again.
    esScriber scriber((int)pen->GetWidth(), GetPathPoints(), GetPointTypes(), (UINT)GetCount(), startCap, endCap, 1,
                      option);
    scriber.Draw(render, pen, IsClosed());
}

void esGeometry::Load(elfPathGeometry* geometry, int width, WORD startCap, WORD endCap, int option)
{
    esScriber scriber(width, GetPathPoints(), GetPointTypes(), (UINT)GetCount(), startCap, endCap, 1, option);
    scriber.Load(geometry, IsClosed());
}

void esMoldPath::Draw(esRender* render, egPen* pen, WORD startCap, WORD endCap)
{
    if (!render || !pen) return;
    if (render->IsObserveMode())
    {
        if (eg_graphics::egGraphics* g = render->GetGraphics(3)) g->DrawPath(pen, GetPath());
        return;
    }
    for (esGeometry* g = m_pHead; g; g = g->m_pNext)
    {
        esScriber scriber((int)pen->GetWidth(), g->GetPathPoints(), g->GetPointTypes(), (UINT)g->GetCount(),
                          startCap, endCap, 1, 0);
        scriber.Draw(render, pen, m_bFillModeSet);
    }
}

// Splits the mode between one geometry for the whole path and one per figure. With three capped
// figures and mode 3, whole is 2 and strokes is 1: one geometry of all figures, then three
// strokes. A cap whose low byte is 0 counts as none; with none at either end, the whole path takes
// the full mode.
void esMoldPath::Load(elfPage* page, elfSubject* subject, BYTE mode, int width, WORD startCap, WORD endCap)
{
    if (!m_pHead || !mode || !subject) return;
    if (m_bFillModeSet) startCap = endCap = 0;
    BYTE whole = 0, strokes = 0;
    if ((startCap & 0xFF) == 0 && (endCap & 0xFF) == 0) whole = mode;
    else if (GetFigureCount() > 1 || esLineCap::IsInsetCap(startCap, endCap))
    {
        whole = (BYTE)(mode & 0xA);
        strokes = (BYTE)(mode & 1);
    }
    else strokes = mode;
    if (whole) subject->Add(page, MakeGeometry(m_bFillModeSet, whole), 1);
    if (!strokes) return;
    for (esGeometry* g = m_pHead; g; g = g->m_pNext)
    {
        auto* geometry = new elfPathGeometry(strokes);
        esScriber scriber(width, g->GetPathPoints(), g->GetPointTypes(), (UINT)g->GetCount(), startCap, endCap, 1, 0);
        scriber.Load(geometry, m_bFillModeSet);
        subject->Add(page, geometry, 1);
    }
}
