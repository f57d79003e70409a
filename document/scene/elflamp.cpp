// The page presenter: layout, matrices and coordinates of a play window.
#include "document/scene/elflamp.h"

#include "base/zsystem.h"
#include "document/animation/tkpr.h"
#include "document/animation/ttopic.h"
#include "document/core/esmatrix.h"
#include "document/player/esstage.h"
#include "document/player/touchpoint.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/scene/tplykpr.h"

#include <algorithm>
#include <cstdint>

// Fits the active page into the window's client area and derives the matrices that carry points
// between view, camera and page. RecalcLayout computes the view rectangle and a percent scale,
// recalc_matrix turns them into the view-to-camera transform, and UpdateMatrix combines that with
// the page's own matrices. A change to the hand or page matrix enters at UpdateMatrix alone, since
// the fit stays valid. The conversions and the hit-test read the stored matrices, so they reflect
// the last update. SetActivePage empties the view, and a new page therefore needs a RecalcLayout
// before its coordinates mean anything.
elfLamp::elfLamp(esStage* stage) : m_pStage(stage)
{
}

elfLamp::elfLamp(const elfLamp& other)
    : m_pStage(other.m_pStage), m_pCurTabula(other.m_pCurTabula), m_rcClient(other.m_rcClient),
      m_rcView(other.m_rcView), m_rcPageOnView(other.m_rcPageOnView), m_rcCamera(other.m_rcCamera),
      m_pPage(other.m_pPage), m_fLineScale(other.m_fLineScale), m_nPageScale(other.m_nPageScale),
      m_mPtoV(other.m_mPtoV), m_mVtoP(other.m_mVtoP), m_mVtoC(other.m_mVtoC), m_mCtoV(other.m_mCtoV),
      m_mPtoC(other.m_mPtoC), m_lock(other.m_lock), m_pInk(other.m_pInk)
{
}

elfLamp::~elfLamp()
{
    // The stage may have gone first (the medium that holds the presenters can outlive it).
    if (esStage::IsAlive(m_pStage) && m_pStage->GetCurLamp() == this) m_pStage->SetCurLamp(nullptr);
}

elfLamp& elfLamp::operator=(const elfLamp& other)
{
    CopyFrom(other);
    return *this;
}

// Assigns the page pointer directly, so no page is activated and the stage hears nothing, unlike
// SetActivePage. The matrices are copied along with the rectangles they came from, which spares
// the destination a layout.
void elfLamp::CopyFrom(const elfLamp& other)
{
    if (this == &other) return;
    m_rcClient = other.m_rcClient;
    m_rcView = other.m_rcView;
    m_rcPageOnView = other.m_rcPageOnView;
    m_rcCamera = other.m_rcCamera;
    m_pPage = other.m_pPage;
    m_nPageScale = other.m_nPageScale;
    m_mPtoV = other.m_mPtoV;
    m_mVtoP = other.m_mVtoP;
    m_mVtoC = other.m_mVtoC;
    m_mCtoV = other.m_mCtoV;
    m_mPtoC = other.m_mPtoC;
}

int elfLamp::LockPage(elfPage* page)
{
    // The lock is entered before the comparison and stays held only on success. A caller that gets
    // 1 owes one UnlockPage; a caller that gets 0 must not call it.
    m_lock.Enter();
    if (page && page == m_pPage) return 1;
    m_lock.Leave();
    return 0;
}

// The order matters. ReleaseCurTabula accepts only the page still stored in m_pPage, so it runs
// before the switch. The old page is told while it is still the active one, and the stage hears of
// the new page only once m_pPage points to it.
int elfLamp::SetActivePage(elfPPage* page)
{
    if (page == m_pPage) return 0;
    // The layer belongs to the old page, which may go once it is switched away.
    ReleaseCurTabula(m_pPage);
    if (elfPPage* old = m_pPage)
    {
        if (m_pStage) m_pStage->OnSwitchPage(old, 0);
        old->OnPageActive(0);
    }
    if (page)
    {
        page->OnPageActive(1);
        m_pPage = page;
        // The next layout reports a change; the matrices wait for it.
        m_rcView.SetRect(0, 0, 0, 0);
        if (m_pStage) m_pStage->OnSwitchPage(page, 1);
    }
    else
        m_pPage = nullptr;
    return 1;
}

int elfLamp::RecalcLayout(const RECT* client)
{
    if (!client) return 0;
    // Stored before the page is checked, because BeginViewMap clips to the client rectangle even
    // when there is no page.
    m_rcClient = *client;
    if (!m_pPage) return 0;
    // Products in 64 bits: a huge page or window must not wrap.
    const int64_t vw = (int64_t)m_rcClient.Width() - zPixel(2);
    const int64_t vh = (int64_t)m_rcClient.Height() - zPixel(2);
    const RECT& page = m_pPage->GetPageRect();
    const int64_t pw = (int64_t)page.right - page.left;
    const int64_t ph = (int64_t)page.bottom - page.top;
    // Nothing to fit into, or nothing to fit: the client is only stored.
    if (vw <= 0 || vh <= 0 || pw <= 0 || ph <= 0) return 0;
    int64_t width, height, scale;
    // Only a page strictly taller than wide comes here; a square one takes the other branch. With
    // vw 800, vh 600 and a page of 1000 by 2000, the width is 800, h is 750 and is held at 600,
    // and the scale is 125.
    if (ph > pw)
    {
        // A tall page: the height follows the page's width, as the player has always fitted it.
        width = vw;
        const int64_t h = pw * vh / vw;
        height = h < vh ? h : vh;
        scale = pw * 100 / vw;
    }
    else
    {
        // Tries the full width first. With vw 800, vh 600 and a page of 1600 by 900, a is 450,
        // which fits: the view is 800 by 450 and the scale 200, meaning 200 page units per 100
        // view pixels.
        const int64_t a = vw * ph / pw;
        // An extremely wide page rounds to a height of 0, which the scale would then divide by.
        if (a <= 0) return 0;
        if (a <= vh)
        {
            width = vw;
            height = a;
            scale = ph * 100 / a;
        }
        else
        {
            // The full width would be too high, so the height leads. A page of 1000 by 1000 in 800
            // by 600 gives a width of 600 and a scale of 166, the fraction being dropped.
            height = vh;
            width = vh * pw / ph;
            if (width <= 0) return 0;
            scale = pw * 100 / width;
        }
    }
    // A scale of 0 could not be divided by in the fit.
    if (scale <= 0 || scale > INT32_MAX || width <= 0 || height <= 0) return 0;
    // Centres the view in the reduced area. The pixels taken off vw and vh stay free at the right
    // and bottom edges.
    const LONG left = (LONG)(m_rcClient.left + (vw - width) / 2);
    const LONG top = (LONG)(m_rcClient.top + (vh - height) / 2);
    const zRect view(left, top, (LONG)(left + width), (LONG)(top + height));
    // An unchanged fit leaves the matrices and the keeper alone, so repeated layouts are cheap and
    // report 0.
    if (view == m_rcView && (int)scale == m_nPageScale) return 0;
    m_rcView = view;
    m_nPageScale = (int)scale;
    recalc_matrix();
    // The keeper is told last, when the matrices already match the new view.
    if (TPlyKpr* keeper = m_pPage->GetPlayKpr()) keeper->SetViewInfo(m_rcView, m_nPageScale);
    return 1;
}

void elfLamp::recalc_matrix()
{
    // Right after a page switch the view is empty, and nothing is derived from it until a layout
    // succeeds.
    if (!m_pPage || m_rcView.Width() <= 0 || m_rcView.Height() <= 0 || m_nPageScale <= 0) return;
    const RECT& page = m_pPage->GetPageRect();
    const float s = (float)m_nPageScale / 100.0f;
    // The page's size in view pixels, held in int range whatever the page's extent.
    auto toView = [s](LONG extent)
    {
        const double v = (double)((float)extent / s);
        return (int64_t)std::clamp(v, -2147483647.0, 2147483647.0);
    };
    const int64_t w = toView(page.right - page.left);
    const int64_t h = toView(page.bottom - page.top);
    // The whole-percent scale can make the page slightly larger than the view. At scale 166 a page
    // 1000 wide takes 602 pixels in a view of 600, so ox is -1 and the excess is shared by both
    // sides.
    const int64_t ox = ((int64_t)m_rcView.Width() - w) / 2;
    // A page higher than the view is aligned to its top, not centred, so that it opens at its
    // beginning.
    const int64_t oy = h < m_rcView.Height() ? ((int64_t)m_rcView.Height() - h) / 2 : 0;
    m_mVtoC.Reset();
    // Moves the page's top left pixel to the origin, scales pixels to page units, then adds the
    // page's own origin. Scaling first would leave the pixel offsets unscaled.
    m_mVtoC.Translate((FLOAT)(-m_rcView.left - ox), (FLOAT)(-m_rcView.top - oy), 1);
    m_mVtoC.Scale(s, s, 1);
    m_mVtoC.Translate((FLOAT)page.left, (FLOAT)page.top, 1);
    POINT corners[2] = {{m_rcView.left, m_rcView.top}, {m_rcView.right, m_rcView.bottom}};
    m_mVtoC.TransformPoints(corners, 2);
    // The part of the fitted page that the view shows. For the 1000 by 2000 page at scale 125, a
    // view of 800 by 600 gives a camera of 1000 by 750.
    m_rcCamera.SetRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    UpdateMatrix();
}

namespace
{
// The inverse, or the identity for a singular matrix.
D2DMatrix Inverse(const D2DMatrix& m)
{
    D2DMatrix r = m;
    if (!D2D1InvertMatrix(&r)) r.Reset();
    return r;
}
} // namespace

// Relies on m_mVtoC being current. The other four matrices and the page's rectangle on the view
// are rebuilt together, so they cannot disagree.
void elfLamp::UpdateMatrix()
{
    if (!m_pPage) return;
    m_mCtoV = Inverse(m_mVtoC);
    m_mPtoC = m_pPage->GetPageMatrix();
    m_mPtoC.Multiply(m_pPage->GetHandMatrix(), 1);
    // A view point goes through view-to-camera, then camera-to-page.
    m_mVtoP = Inverse(m_mPtoC);
    m_mVtoP.Multiply(m_mVtoC, 0);
    m_mPtoV = Inverse(m_mVtoP);
    const RECT& page = m_pPage->GetPageRect();
    POINT corners[4] = {{page.left, page.top}, {page.right, page.top}, {page.right, page.bottom}, {page.left, page.bottom}};
    m_mPtoV.TransformPoints(corners, 4);
    m_rcPageOnView = zRect(corners, 4);
}

void elfLamp::OnPageMatrixChange(elfPPage* page)
{
    // Other pages need nothing here: their matrices are read when a layout follows their
    // activation.
    if (page && page == m_pPage) UpdateMatrix();
}

void elfLamp::SetOriginMatrix()
{
    if (!m_pPage) return;
    D2DMatrix& hand = m_pPage->HandMatrix();
    hand._11 = hand._22 = 1;
    hand._12 = hand._21 = 0;
    hand._31 = 0;
    // A tall page keeps where the user scrolled it to.
    if (!IsHighPage()) hand._32 = 0;
    UpdateMatrix();
}

int elfLamp::SetHandMatrix(elfPPage* page, const D2DMatrix& m, int exact)
{
    if (!page || page != m_pPage) return 0;
    ELFHITTAG::ClearHotPage(page);
    D2DMatrix goal = m;
    // Adjusts a copy before the comparison, so a drag that is pushed back to the present position
    // counts as no change and sets no flags.
    if (!exact) page->AdjustHandMatrix(goal, 1, 1);
    if (goal == page->GetHandMatrix()) return 0;
    page->HandMatrix() = goal;
    UpdateMatrix();
    page->SetUpFlags(255);
    return 1;
}

int elfLamp::PtInClient(POINT pt) const
{
    if (!m_pPage) return 0;
    // Only x is tested, and points beyond the view's sides count too. For a view from 0 to 800 the
    // band is 20: x below 20 or above 780 gives 1.
    const LONG band = m_rcView.Width() / 40;
    return pt.x < m_rcView.left + band || pt.x > m_rcView.right - band ? 1 : 0;
}

int elfLamp::IsObjectVisible(const D2DMatrix&, const D2DMatrix&, const zRect& rc) const
{
    if (!m_pPage) return 1;
    POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    // The test is made in camera space, where panning moves the corners while the camera rectangle
    // changes only with the layout.
    m_mPtoC.TransformPoints(corners, 4);
    for (const POINT& p : corners)
        if (m_rcCamera.PtInRect(p)) return 1;
    return 0;
}

POINT elfLamp::KeepInPage(Gdiplus::Matrix& m, const Gdiplus::Matrix& inner, const zRect& rc) const
{
    POINT offset{0, 0};
    if (!m_pPage) return offset;
    const zRect page(m_pPage->GetPageRect());
    // An empty page has no inside to reflect into.
    if (page.Width() <= 0 || page.Height() <= 0) return offset;
    const zPoint c = rc.CenterPoint();
    if (page.PtInRect(c)) return offset;
    int64_t x = c.x, y = c.y;
    // Each reflection at an edge brings the centre nearer by the page's width, so the loop ends.
    // On a page from 0 to 1000, -2300 becomes 2300, then -300, then 300, an offset of 2600.
    while (x < page.left || x > page.right)
        x = x < page.left ? 2 * (int64_t)page.left - x : 2 * (int64_t)page.right - x;
    while (y < page.top || y > page.bottom)
        y = y < page.top ? 2 * (int64_t)page.top - y : 2 * (int64_t)page.bottom - y;
    offset.x = (LONG)(x - c.x);
    offset.y = (LONG)(y - c.y);
    esMatrix move;
    move.Translate((Gdiplus::REAL)offset.x, (Gdiplus::REAL)offset.y);
    // The offset is in page space, so it is re-expressed relative to inner before being appended
    // to m.
    move.to_inside(&inner, &move);
    m.Multiply(&move, Gdiplus::MatrixOrderAppend);
    return offset;
}

void elfLamp::OnHitTest(ELFHITTAG& tag, DWORD flags)
{
    if (!flags || !m_pPage || tag.pPage != m_pPage) return;
    TKpr* keeper = m_pPage->GetKpr();
    if (!keeper || keeper->GetTopic()->IsOnFashion()) return;
    // The tag's point is in view pixels; hits in the margins around the view are ignored.
    if (!m_rcView.PtInRect(tag.GetPoint())) return;
    if (!LockPage(tag.pPage)) return;
    m_pPage->HitTest(tag, m_mPtoV, flags);
    UnlockPage();
}

namespace
{
zPoint MapPoint(const D2DMatrix& m, POINT p)
{
    // Computed in floats and truncated only at the end: 10.9 becomes 10 and -0.5 becomes 0.
    const D2D_POINT_2F r = m.TransformPoint((FLOAT)p.x, (FLOAT)p.y);
    return zPoint((LONG)r.x, (LONG)r.y);
}

Gdiplus::PointF MapPoint(const D2DMatrix& m, const Gdiplus::PointF& p)
{
    const D2D_POINT_2F r = m.TransformPoint(p.X, p.Y);
    return Gdiplus::PointF(r.x, r.y);
}

void MapPoint(const D2DMatrix& m, TOUCHPOINT& tp)
{
    const D2D_POINT_2F r = m.TransformPoint(tp.x, tp.y);
    tp.x = r.x;
    tp.y = r.y;
}
} // namespace

zPoint elfLamp::CtoP(POINT p) const
{
    // No camera-to-page matrix is kept, so the point is taken back through m_mPtoC, and
    // InvertPoint decides the rounding.
    m_mPtoC.InvertPoint(&p);
    return zPoint(p.x, p.y);
}

zPoint elfLamp::PtoC(POINT p) const
{
    return MapPoint(m_mPtoC, p);
}

zPoint elfLamp::VtoP(POINT p) const
{
    return MapPoint(m_mVtoP, p);
}

Gdiplus::PointF elfLamp::VtoP(const Gdiplus::PointF& p) const
{
    return MapPoint(m_mVtoP, p);
}

void elfLamp::VtoP(TOUCHPOINT& tp) const
{
    MapPoint(m_mVtoP, tp);
}

zPoint elfLamp::PtoV(POINT p) const
{
    return MapPoint(m_mPtoV, p);
}

Gdiplus::PointF elfLamp::PtoV(const Gdiplus::PointF& p) const
{
    return MapPoint(m_mPtoV, p);
}

zPoint elfLamp::VtoC(POINT p) const
{
    // Leaves out the page and hand matrices, so unlike VtoP the result does not depend on pan or
    // zoom.
    return MapPoint(m_mVtoC, p);
}

Gdiplus::PointF elfLamp::VtoC(const Gdiplus::PointF& p) const
{
    return MapPoint(m_mVtoC, p);
}

void elfLamp::VtoC(TOUCHPOINT& tp) const
{
    MapPoint(m_mVtoC, tp);
}

zPoint elfLamp::CtoV(POINT p) const
{
    return MapPoint(m_mCtoV, p);
}

Gdiplus::PointF elfLamp::CtoV(const Gdiplus::PointF& p) const
{
    return MapPoint(m_mCtoV, p);
}
