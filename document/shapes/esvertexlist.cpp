// Handle runs and the list that collects, draws, hit-tests and selects them.
#include "document/shapes/esvertexlist.h"

#include <gdiplus.h>

#include "base/zchain.h"
#include "document/core/escolorset.h"
#include "document/core/espainter.h"
#include "document/geometry/eshittest.h"
#include "document/segments/esseg.h"
#include "document/shapes/esacmelist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/gdc.h"

namespace
{
const DWORD kHandleWhite = 0xFFFFFF;
const DWORD kHandleDark = 0x202020;
const DWORD kHandleSilver = 0xC0C0C0;
// These are GDI colours with blue in the high byte, so 0x808000 is a dark cyan border and 0xFFFF7F
// a pale cyan fill.
const DWORD kEditBorder = 0x808000;
const DWORD kEditFill = 0xFFFF7F;
const DWORD kEditTicked = 0x00FF00;
const WORD kBezierSeg = 0x4703;
const WORD kBezierControl = 0x710C;
// Half the side of the square SelectAcmesNear looks in.
const int kNearReach = 25;

// Moves the field down to bit 0, then masks off what lies above it. The code 0x25410003 splits
// into vertex index 3, sub-colour 1, scheme 4, size 1, shape 1 (circle) and mark 2.
DWORD HandleField(DWORD code, DWORD shift, DWORD mask)
{
    return (code >> shift) & mask;
}

// A GDI colour as an opaque GDI+ colour.
Gdiplus::Color HandleArgb(DWORD colorref)
{
    // A COLORREF keeps red in its low byte and GDI+ keeps blue there, so the channels go over one
    // by one; passing the number straight through would swap red and blue.
    return Gdiplus::Color(255, GetRValue(colorref), GetGValue(colorref), GetBValue(colorref));
}

// A GDI square of half-side a with the pen and brush selected now.
void HandleSquare(eg_gui::GDC* gdc, POINT pt, int a)
{
    // GDI leaves out the right and bottom edges of a rectangle, hence the + 1: a = 3 covers x - 3
    // to x + 3, a side of 7 pixels centred on the point.
    gdc->Rectangle(pt.x - a, pt.y - a, pt.x + a + 1, pt.y + a + 1);
}

// The scheme colours of a handle code; a scheme above 8 keeps the previous ones.
void HandleSchemeColors(DWORD code, DWORD& fill, DWORD& border, int& size)
{
    // Fill and border of schemes 0 to 8; scheme 6 takes its border from the sub-colour.
    static const DWORD kSchemes[9][2] = {
        {kHandleDark, kHandleWhite}, {0x80FF80, 0x207F20}, {0xFFFF00, 0x7F7F00},
        {0x00FFFF, 0x007F7F},        {0x00FF00, 0x007F00}, {0x0000FF, 0x00007F},
        {kHandleWhite, 0},           {0x9FC0C0, kHandleWhite}, {0x9FC0C0, 0x9FC0C0},
    };
    // The field can hold 0 to 15 but the table has nine rows, so the test below also keeps the
    // lookup within bounds. Schemes 9 to 15 leave all three reference arguments as the caller
    // passed them.
    const DWORD scheme = HandleField(code, ES_HANDLE_SCHEME_SHIFT, 0xF);
    if (scheme > 8) return;
    fill = kSchemes[scheme][0];
    border = kSchemes[scheme][1];
    if (scheme == 6)
    {
        // The 0 in the table's border column for scheme 6 is replaced on every path here:
        // sub-colour 3 gives blue, 4 gives red, and the rest give the dark border.
        const DWORD sub = HandleField(code, ES_HANDLE_SUBCOLOR_SHIFT, 0xF);
        border = sub == 3 ? 0xFF0000 : sub == 4 ? 0x0000FF : kHandleDark;
    }
    // The last scheme draws one size smaller.
    if (scheme == 8) size--;
}
} // namespace

// ------------------------------------------------------------------------------ esVertexInfo

esVertexInfo::esVertexInfo(POINT* pts, DWORD* styles, int count, esObject* owner)
    : m_pPts(pts), m_pStyles(styles), m_nCount(pts && count > 0 ? count : 0), m_pOwner(owner)
{
}

esVertexInfo::~esVertexInfo()
{
    // Both arrays must come from new[]; the code array may be null. The points are freed even when
    // the constructor reduced a negative count to 0.
    delete[] m_pPts;
    delete[] m_pStyles;
}

void esVertexInfo::TransformPoints(const Gdiplus::Matrix* m)
{
    // A positive count implies a point array, since the constructor stores 0 for a null one. The
    // other methods rely on this too and test only the count.
    if (!m || m_nCount <= 0) return;
    for (int i = 0; i < m_nCount; i++)
    {
        Gdiplus::Point p(m_pPts[i].x, m_pPts[i].y);
        m->TransformPoints(&p, 1);
        m_pPts[i] = POINT{p.X, p.Y};
    }
}

int esVertexInfo::GetPoint(POINT* out, int index) const
{
    if (m_nCount <= 0) return 0;
    int at = -1;
    // A negative index takes position 0 whether or not the run has codes. With codes, the first
    // point whose low 16 bits match wins, so 0x25410003 answers to index 3 wherever it stands in
    // the run.
    if (index < 0)
        at = 0;
    else if (!m_pStyles)
        at = index < m_nCount ? index : -1;
    else
        for (int i = 0; i < m_nCount && at < 0; i++)
            if ((int)(m_pStyles[i] & ES_HANDLE_INDEX) == index) at = i;
    // On failure out is left untouched, which lets the list's searches go on to the next run with
    // the same variable.
    if (at < 0) return 0;
    if (out) *out = m_pPts[at];
    return 1;
}

void esVertexInfo::DrawPoint(eg_gui::GDC* gdc, DWORD shape, POINT pt, DWORD border, DWORD fill, int r)
{
    if (!gdc) return;
    const int x = pt.x, y = pt.y;
    // Circles go through a temporary GDI+ graphics on the same device context. It is destroyed on
    // the return from this branch, before the caller makes its next GDI call.
    if (shape == 1)
    {
        Gdiplus::Graphics g(gdc->GetSafeHdc());
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::SolidBrush brush(HandleArgb(fill));
        g.FillEllipse(&brush, x - r, y - r, 2 * r, 2 * r);
        // With equal colours the outline would add nothing to the filled disc, so it is left out.
        if (border != fill)
        {
            Gdiplus::Pen pen(HandleArgb(border), 1);
            g.DrawEllipse(&pen, x - r, y - r, 2 * r, 2 * r);
        }
        return;
    }
    eg_gui::GPen pen(PS_SOLID, 1, border);
    eg_gui::GBrush brush(fill);
    HGDIOBJ oldPen = gdc->SelectObject(&pen);
    HGDIOBJ oldBrush = gdc->SelectObject(&brush);
    if (shape == 2)
    {
        // Two bars of three pixels across the box, then the centre lines one pixel short of
        // its edges.
        const RECT bars[2] = {{x - 1, y - r, x + 2, y + r + 1}, {x - r, y - 1, x + r + 1, y + 2}};
        for (const RECT& bar : bars) gdc->FillRect(&bar, &brush);
        // LineTo does not draw its end pixel. With r = 3 the bars span -3 to 3 around the centre
        // and these lines -2 to 2, leaving a rim of the fill colour at each tip.
        gdc->MoveTo(x, y - r + 1);
        gdc->LineTo(x, y + r);
        gdc->MoveTo(x - r + 1, y);
        gdc->LineTo(x + r, y);
    }
    else if (shape == 3)
    {
        // The tips reach one pixel beyond r, so r = 3 gives a diamond reaching 4 pixels from the
        // centre each way.
        const POINT diamond[5] = {{x - r - 1, y}, {x, y - r - 1}, {x + r + 1, y}, {x, y + r + 1}, {x - r - 1, y}};
        gdc->Polygon(diamond, 5);
    }
    else
        gdc->Rectangle(x - r, y - r, x + r + 1, y + r + 1);
    // The old objects go back before the local pen and brush are destroyed, because GDI must not
    // delete an object that is still selected. DrawForControlEdit also needs its own pen back for
    // the next tick.
    gdc->SelectObject(oldBrush);
    gdc->SelectObject(oldPen);
}

void esVertexInfo::DrawForNormal(eg_gui::GDC* gdc, esTransfromStack* stack, int a)
{
    if (!gdc || m_nCount <= 0) return;
    const POINT* pts = stack ? stack->get_safe_points(m_pPts, m_nCount) : m_pPts;
    if (m_pStyles)
    {
        // These live outside the loop because a scheme above 8 reuses the colours of the point
        // drawn before it, which is the one with the next higher position that is not hidden.
        // White on dark serves when there is no such point.
        DWORD fill = kHandleWhite, border = kHandleDark;
        // Walking backwards puts the run's first point on top where handles overlap.
        for (int i = m_nCount - 1; i >= 0; i--)
        {
            const DWORD code = m_pStyles[i];
            if (HandleField(code, ES_HANDLE_MARK_SHIFT, 0xF) == 0xF) continue;
            // The two size bits add 0 to 3: a = 3 with size 2 gives 5, which scheme 8 then lowers
            // to 4.
            int size = a + (int)HandleField(code, ES_HANDLE_SIZE_SHIFT, 3);
            HandleSchemeColors(code, fill, border, size);
            DrawPoint(gdc, HandleField(code, ES_HANDLE_SHAPE_SHIFT, 3), pts[i], border, fill, size);
        }
        return;
    }
    eg_gui::GPen pen(PS_SOLID, 1, kHandleWhite);
    HGDIOBJ oldPen = gdc->SelectObject(&pen);
    {
        eg_gui::GBrush silver(kHandleSilver);
        HGDIOBJ oldBrush = gdc->SelectObject(&silver);
        // The end is drawn before the start, so the start covers it where the two coincide.
        if (m_wFlags & ES_VERTEX_FREE_END) HandleSquare(gdc, pts[m_nCount - 1], a);
        if (m_wFlags & ES_VERTEX_FREE_START) HandleSquare(gdc, pts[0], a);
        gdc->SelectObject(oldBrush);
    }
    // The dark squares skip the ends already drawn in silver: four points with both ends free
    // leave positions 1 and 2. For a single point with either flag, last falls below first and the
    // loop does nothing.
    const int first = (m_wFlags & ES_VERTEX_FREE_START) ? 1 : 0;
    const int last = (m_wFlags & ES_VERTEX_FREE_END) ? m_nCount - 2 : m_nCount - 1;
    eg_gui::GBrush dark(kHandleDark);
    HGDIOBJ oldBrush = gdc->SelectObject(&dark);
    for (int i = first; i <= last; i++) HandleSquare(gdc, pts[i], a);
    gdc->SelectObject(oldBrush);
    gdc->SelectObject(oldPen);
}

void esVertexInfo::DrawForControlEdit(eg_gui::GDC* gdc, esTransfromStack* stack, int a)
{
    if (!gdc || m_nCount <= 0) return;
    const POINT* pts = stack ? stack->get_safe_points(m_pPts, m_nCount) : m_pPts;
    eg_gui::GPen pen(PS_SOLID, 1, kEditBorder);
    HGDIOBJ oldPen = gdc->SelectObject(&pen);
    // Without codes there are no marks, shapes or sizes to read, and the free-end flags are not
    // consulted: the points all get the same square.
    if (!m_pStyles)
    {
        eg_gui::GBrush brush(kEditFill);
        HGDIOBJ oldBrush = gdc->SelectObject(&brush);
        for (int i = 0; i < m_nCount; i++) HandleSquare(gdc, pts[i], a);
        gdc->SelectObject(oldBrush);
    }
    else
    {
        DWORD fill = kEditFill;
        // Because the walk goes down, a tick at position 3 of five points leaves position 4 in the
        // normal fill and turns 3, 2, 1 and 0 green.
        for (int i = m_nCount - 1; i >= 0; i--)
        {
            const DWORD code = m_pStyles[i];
            const DWORD mark = HandleField(code, ES_HANDLE_MARK_SHIFT, 0xF);
            if (mark == 0xF) continue;
            if (mark == 2)
            {
                // The tick, and every point from here on drawn green.
                gdc->MoveTo(pts[i]);
                // The line is drawn before the handle, which then covers its start. With a = 3 it
                // runs 12 pixels right and down.
                gdc->LineTo(pts[i].x + 3 * (a + 1), pts[i].y + 3 * (a + 1));
                fill = kEditTicked;
            }
            DrawPoint(gdc, HandleField(code, ES_HANDLE_SHAPE_SHIFT, 3), pts[i], kEditBorder, fill,
                      a + (int)HandleField(code, ES_HANDLE_SIZE_SHIFT, 3));
        }
    }
    gdc->SelectObject(oldPen);
}

// ------------------------------------------------------------------------------ esVertexList

esVertexList::~esVertexList()
{
    Clear();
}

// Serves both chains, which is why the ends come in by reference. The run's links are overwritten,
// so it must not be in a chain already.
void esVertexList::Append(esVertexInfo* info, esVertexInfo*& oldest, esVertexInfo*& newest)
{
    info->m_pOlder = newest;
    info->m_pNewer = nullptr;
    if (newest)
        newest->m_pNewer = info;
    else
        oldest = info;
    newest = info;
}

void esVertexList::FreeChain(esVertexInfo*& oldest, esVertexInfo*& newest)
{
    // Append takes a non-null newest for a live run, so both ends have to be null once the chain
    // is freed and before the list is filled again.
    zChain<esVertexInfo>{&esVertexInfo::m_pNewer, oldest, newest}.DeleteAll();
}

void esVertexList::AddVertexInfo(esVertexInfo* info)
{
    if (!info) return;
    // The points are mapped once, here, so later changes to the transform stack do not move runs
    // already in the list.
    if (!IsIdentity()) info->TransformPoints(GetTransfrom());
    if (m_nActive) info->SetFlags(ES_VERTEX_ACTIVE);
    Append(info, m_pOldest, m_pNewest);
}

void esVertexList::AddLineVertex(int x1, int y1, int x2, int y2, esObject* owner)
{
    auto* info = new esVertexInfo(new POINT[2]{{x1, y1}, {x2, y2}}, nullptr, 2, owner);
    if (!IsIdentity()) info->TransformPoints(GetTransfrom());
    // A chain of its own keeps guide lines out of bounds, hit tests, point searches and the run
    // count, which walk only the handle chain.
    Append(info, m_pLineOldest, m_pLineNewest);
}

void esVertexList::Clear()
{
    FreeChain(m_pOldest, m_pNewest);
    FreeChain(m_pLineOldest, m_pLineNewest);
}

void esVertexList::Reset()
{
    // Clear alone leaves the transform stack as it is; SelectAcmes depends on that, since the runs
    // it collects next are mapped by the current transform.
    Clear();
    ResetStack();
}

void esVertexList::UnionBounds(zRect& rect) const
{
    for (esVertexInfo* info = m_pOldest; info; info = info->m_pNewer) rect.UnionPoints(info->m_pPts, info->m_nCount);
}

POINT esVertexList::FindPoint(esObject* owner, int index) const
{
    POINT p{0, 0};
    for (esVertexInfo* info = m_pNewest; info; info = info->m_pOlder)
        if (info->m_pOwner == owner && info->GetPoint(&p, index)) return p;
    // A vertex that really lies at the origin gives the same answer; GetObjPoint tells the two
    // cases apart by its result.
    return POINT{0, 0};
}

int esVertexList::GetObjPoint(POINT* out, esObject* obj, int index) const
{
    // GetPoint would answer a negative index with the run's first point, so it is turned away
    // here.
    if (index < 0) return 0;
    for (esVertexInfo* info = m_pNewest; info; info = info->m_pOlder)
        if (info->m_pOwner == obj && info->GetPoint(out, index)) return 1;
    return 0;
}

int esVertexList::HitTest(esHitTest* test)
{
    if (!test) return 0;
    // Draw goes from newest to oldest, so the search starts with the run that lies on top.
    for (esVertexInfo* info = m_pOldest; info; info = info->m_pNewer)
    {
        if (!info->m_pOwner) continue;
        for (int i = 0; i < info->m_nCount; i++)
        {
            if (!test->HitTestPoint(info->m_pPts[i])) continue;
            const DWORD code = info->GetId(i);
            // Without codes the id is a plain position, so its upper half is not read as a kind.
            // The whole half has to match: a code differing only in its size or mark bits is
            // reported as an ordinary handle.
            const DWORD upper = info->m_pStyles ? code >> 16 : 0;
            if (upper == ES_HANDLE_MOVE_SHAPE)
                test->SetSelInfo(ES_HIT_MOVE_SHAPE, info->m_pOwner, 0);
            else if (upper == ES_HANDLE_LIQUID)
                test->SetSelInfo(ES_HIT_LIQUID, info->m_pOwner, 0);
            else
                test->SetSelInfo(ES_HIT_HANDLE, info->m_pOwner, (int)(code & ES_HANDLE_INDEX));
            // The test gets the exact position of the handle, in the list's coordinates, rather
            // than the place that was probed.
            test->set_return_point(info->m_pPts[i]);
            return 1;
        }
    }
    return 0;
}

void esVertexList::DrawLines(esPainter* painter)
{
    eg_graphics::egGraphics* g = painter->GetGraphics(3);
    Gdiplus::Graphics* gpp = g ? g->GetGpp() : nullptr;
    if (!gpp) return;
    Gdiplus::Pen solid(Gdiplus::Color(esColorSet::GetColor(0x7F04)), 0.5f);
    Gdiplus::Pen dashed(Gdiplus::Color(esColorSet::GetColor(0x3F04)), 0.5f);
    const Gdiplus::REAL dash[2] = {6, 6};
    // GDI+ measures dashes in pen widths, so 6 at a width of 0.5 makes dashes and gaps 3 units
    // long.
    dashed.SetDashPattern(dash, 2);
    for (esVertexInfo* info = m_pLineOldest; info; info = info->m_pNewer)
    {
        if (info->m_nCount < 2) continue;
        const POINT a = info->m_pPts[0], b = info->m_pPts[1];
        // A line without an owner is drawn dashed and in full. For a Bézier, an anchor at x = 0
        // and a control point at x = 100 give a line ending at 75; the 64-bit product keeps the
        // multiplication by 3 from overflowing.
        if (info->m_pOwner && info->m_pOwner->Is(kBezierSeg, kBezierControl))
            // From the anchor three quarters of the way to the control point.
            gpp->DrawLine(&solid, a.x, a.y, (int)(a.x + ((INT64)b.x - a.x) * 3 / 4),
                          (int)(a.y + ((INT64)b.y - a.y) * 3 / 4));
        else
            gpp->DrawLine(&dashed, a.x, a.y, b.x, b.y);
    }
    g->ReleaseGpp(gpp);
}

void esVertexList::Draw(esPainter* painter)
{
    if (!painter) return;
    // Guide lines come first so that the handles cover their ends, and they are drawn even when
    // there are no handle runs.
    if (m_pLineOldest) DrawLines(painter);
    if (!m_pNewest) return;
    eg_graphics::egGraphics* g = painter->GetGraphics(1);
    if (!g) return;
    // The handles are drawn in device pixels: the points go through the graphics' transform.
    Gdiplus::Matrix world;
    g->GetTransform(&world);
    // From here to Restore the stack's transform includes the painter's, and the runs' draw
    // methods read it through the stack passed to them. The level is put back even when no device
    // context was obtained.
    const int level = Multiply(&world);
    if (HDC hdc = g->GetHDC())
    {
        eg_gui::GDC gdc(hdc);
        const int a = painter->GetPointSize() - 1;
        const int controlEdit = HasFlag(ES_VERTEX_ALL_HANDLES);
        for (esVertexInfo* info = m_pNewest; info; info = info->m_pOlder)
        {
            if (!controlEdit)
                info->DrawForNormal(&gdc, this, a);
            else if (info->m_pOwner)
                info->DrawForControlEdit(&gdc, this, a);
        }
        g->ReleaseHDC(hdc);
    }
    Restore(level);
}

int esVertexList::SelectAcmes(esAcmeList* acmes, esSeg* seg, RECT* rect)
{
    // A refused call returns before Clear, so the list keeps its runs and its mode.
    if (!acmes || !seg || !rect || !seg->GetOwner()) return 0;
    // Runs left from another segment would be taken for this segment's vertices.
    Clear();
    // Set before GetCtlPts, since the objects look at the mode to decide what to report. It stays
    // in force after the call.
    m_dwMode = ES_VERTEX_SELECT;
    seg->GetCtlPts(this, -1);
    auto inside = [rect](POINT p) { return p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom; };
    auto segBase = [](esObject* owner) -> esSegBase* {
        return owner && owner->isKindOf(esSegBase::ID()) ? static_cast<esSegBase*>(owner) : nullptr;
    };
    int added = 0;
    // The group is requested only at the first vertex found inside, so a rectangle that misses
    // everything leaves acmes without a new group.
    esVertexGroup* group = nullptr;
    if (seg->Is(kBezierSeg))
    {
        // The anchors of the first run only: the control points are not vertices of the line.
        esVertexInfo* info = m_pOldest;
        if (!info || !info->m_pOwner) return 0;
        // Anchors stand at every third position: 0, 3 and 6 in a run of seven points. The position
        // itself is used as the vertex index.
        for (int i = 0; i < info->m_nCount; i += 3)
        {
            if (!inside(info->m_pPts[i])) continue;
            if (!group) group = acmes->GetNodes(seg, 1);
            added += group->Add(segBase(info->m_pOwner), (UINT)i, zPoint(info->m_pPts[i].x, info->m_pPts[i].y), 1);
        }
        return added;
    }
    for (esVertexInfo* info = m_pOldest; info; info = info->m_pNewer)
    {
        // Only segments and controls own vertices that can move.
        esSegBase* owner = segBase(info->m_pOwner);
        if (!owner) continue;
        for (int i = 0; i < info->m_nCount; i++)
        {
            if (!inside(info->m_pPts[i])) continue;
            if (!group) group = acmes->GetNodes(seg, 1);
            // The index comes from the handle code because a run's numbering need not follow its
            // positions. The entry names the run's owner, which can differ from seg. Add returns 0
            // for a vertex already in the group, so added counts only new ones.
            added += group->Add(owner, info->GetId(i) & ES_HANDLE_INDEX, zPoint(info->m_pPts[i].x, info->m_pPts[i].y), 1);
        }
    }
    return added;
}

int esVertexList::SelectAcmesNear(esAcmeList* acmes, esSeg* seg, int x, int y)
{
    // As the right and bottom edges are outside, x = 100 accepts 75 to 124.
    RECT rect{x - kNearReach, y - kNearReach, x + kNearReach, y + kNearReach};
    return SelectAcmes(acmes, seg, &rect);
}

int esVertexList::GetGroupCount() const
{
    int n = 0;
    for (esVertexInfo* info = m_pOldest; info; info = info->m_pNewer) n++;
    return n;
}
