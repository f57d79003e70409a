// The view's drawing of the snap feedback: alignment lines, the snapped object and the
// coordinate tip, over the active page of the agent's view.
#include "app/agents/epsnapmanager.h"

#include <afxwin.h>
#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/agents/epuiviewagent.h"
#include "app/agents/epviewmap.h"
#include "base/zstring.h"
#include "base/zsystem.h"
#include "document/core/eptext.h"
#include "document/geometry/essnapobj.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
constexpr DWORD kAlignLineColour = 0xFFFF0000;
constexpr DWORD kTipXColour = 0xFFFF3F00;
constexpr DWORD kTipYColour = 0xFF003FFF;
// The tip's font height in pixels; a character counts half of it wide.
constexpr int kTipFontHeight = 11;
// The room the tip keeps from the client's edges when it is placed.
constexpr int kTipRoom = 10;
} // namespace

epUIViewAgent* epSnapManager::ViewAgent() const
{
    return m_pAgent && m_pAgent->isKindOf(epUIViewAgent::ID()) ? static_cast<epUIViewAgent*>(m_pAgent) : nullptr;
}

void epSnapManager::RedrawMarks(int withTip)
{
    epUIViewAgent* agent = ViewAgent();
    if (!agent || agent->IsDetached() || !agent->GetWindow()) return;
    // Each frame starts from the view's snapshot and reaches the screen when the render goes.
    epPageRenderEx render(agent);
    agent->SetupRender(&render);
    // Over the active page as the paint draws the creation's preview.
    agent->DrawFrame(&render, nullptr, 0, [this, agent, withTip](eg_graphics::egGraphics* g) {
        const SIZE offset = agent->GetVolume()->GetPageOffset(agent->GetVolume()->GetActiveVPage());
        g->TranslateTransform((float)offset.cx, (float)offset.cy);
        DrawSnapMarks(g, withTip);
    });
}

void epSnapManager::DrawSnapMarks(eg_graphics::egGraphics* g, int withTip)
{
    if (!g) return;
    // The cursor mark belongs to the engine's inverted cursor, which a full drawing replaces.
    m_pCursorMark.reset();
    if (m_pPendingItem && !m_pItems) DrawSnapItems(g);
    const UINT state = g->Save();
    g->MultiplyTransform(&m_mxRef);
    DrawAlignLines(g);
    if (m_pMarks) m_pMarks->Darw(g);
    if (withTip && CanDrawPointTip()) DrawPointTip(g);
    g->Restore(state);
}

void epSnapManager::DrawSnapItems(eg_graphics::egGraphics* g)
{
    if (!g) return;
    const UINT state = g->Save();
    g->MultiplyTransform(&m_mxSource);
    for (esSnapItem* item = m_pItems; item; item = item->m_pNext)
        if (item->GetObj() && item->GetObj()->type() != ES_SNAP_KIND_POINT) item->Draw(g);
    if (m_pPendingItem) m_pPendingItem->Draw(g);
    g->Restore(state);
}

void epSnapManager::DrawAlignLines(eg_graphics::egGraphics* g)
{
    if (!g) return;
    Gdiplus::Point ends[6][2];
    int n = 0;
    for (int i = 0; i < 6; i++)
    {
        const esAlingLine& line = GetAlignGuide(i);
        if (!line.IsVisible()) continue;
        POINT pts[2];
        line.GetPoint(pts);
        ends[n][0] = Gdiplus::Point(pts[0].x, pts[0].y);
        ends[n][1] = Gdiplus::Point(pts[1].x, pts[1].y);
        g->WorldToPage(ends[n], 2);
        n++;
    }
    if (!n) return;
    const UINT state = g->Save();
    g->ResetTransform();
    g->SetSmoothingMode((Gdiplus::SmoothingMode)0);
    eg_graphics::egPen pen(kAlignLineColour, (float)zPixel(1));
    pen.SetDashStyle(Gdiplus::DashStyleDot);
    for (int i = 0; i < n; i++)
    {
        Gdiplus::Point a = ends[i][0], b = ends[i][1];
        // Beside the edge it aligns, not over it.
        if (a.Y == b.Y)
            a.Y += 1, b.Y += 1;
        else if (a.X == b.X)
            a.X += 1, b.X += 1;
        g->DrawLine(&pen, a, b);
    }
    g->Restore(state);
}

RECT epSnapManager::PlaceTip(POINT at, SIZE box, const RECT& client)
{
    RECT r{at.x + 10, at.y - 5 - box.cy, at.x + 10 + box.cx, at.y - 5};
    const int right = client.right - at.x, left = at.x - client.left;
    if (right < box.cx + kTipRoom && left > right) r.left = at.x - 5 - box.cx, r.right = at.x - 5;
    const int above = at.y - client.top, below = client.bottom - at.y;
    if (above < box.cy + kTipRoom && below > above) r.top = at.y + 5, r.bottom = at.y + 5 + box.cy;
    return r;
}

namespace
{
RECT AddToBounds(const RECT& r, const RECT& add)
{
    if (add.right <= add.left || add.bottom <= add.top) return r;
    if (r.right <= r.left || r.bottom <= r.top) return add;
    return RECT{std::min(r.left, add.left), std::min(r.top, add.top), std::max(r.right, add.right),
                std::max(r.bottom, add.bottom)};
}

RECT AroundPoint(const Gdiplus::PointF& p, int dx, int dy)
{
    const LONG x = (LONG)std::floor(p.X), y = (LONG)std::floor(p.Y);
    return RECT{x - dx, y - dy, x + dx + 2, y + dy + 2};
}
} // namespace

RECT epSnapManager::FeedbackClientBounds(const Gdiplus::Matrix& pageToClient, int withTip) const
{
    RECT client{0, 0, 0, 0};
    if (epUIViewAgent* agent = ViewAgent()) agent->GetClientRect(&client);
    // The construction items have no bounds here.
    if (m_pPendingItem) return client;
    float e[6];
    m_mxRef.GetElements(e);
    Gdiplus::Matrix toClient(e[0], e[1], e[2], e[3], e[4], e[5]);
    toClient.Multiply(&pageToClient, Gdiplus::MatrixOrderAppend);
    RECT r{0, 0, 0, 0};
    for (int i = 0; i < 6; i++)
    {
        const esAlingLine& line = GetAlignGuide(i);
        if (!line.IsVisible()) continue;
        POINT pts[2];
        line.GetPoint(pts);
        Gdiplus::PointF ends[2] = {Gdiplus::PointF((float)pts[0].x, (float)pts[0].y),
                                   Gdiplus::PointF((float)pts[1].x, (float)pts[1].y)};
        toClient.TransformPoints(ends, 2);
        // The line is drawn a pixel beside its edge.
        r = AddToBounds(r, AddToBounds(AroundPoint(ends[0], 3, 3), AroundPoint(ends[1], 3, 3)));
    }
    // The widest marker with its halo.
    const int reach = zPixel(4) + 2 * zPixel(1) + 4;
    for (esSnapObj* o = m_pMarks; o; o = o->next)
    {
        if (o->type() != ES_SNAP_KIND_POINT) return client;
        Gdiplus::PointF p = static_cast<esSnapPoint*>(o)->point;
        toClient.TransformPoints(&p, 1);
        r = AddToBounds(r, AroundPoint(p, reach, reach));
    }
    if (withTip && CanDrawPointTip())
    {
        // The tip lies on either side of its point; its text may run past its box.
        const POINT pt = GetSnapPoint(0);
        Gdiplus::PointF p((float)pt.x, (float)pt.y);
        toClient.TransformPoints(&p, 1);
        int chars = 2;
        if (epUIViewAgent* agent = ViewAgent())
        {
            const POINT user = agent->DocToRefLine(pt);
            chars += ToPercent(user.x).GetLength() + ToPercent(user.y).GetLength();
        }
        const int w = kTipFontHeight * chars / 2;
        r = AddToBounds(r, AroundPoint(p, w + 10 + 3 * kTipFontHeight, 3 * kTipFontHeight + 5));
    }
    return r;
}

void epSnapManager::DrawPointTip(eg_graphics::egGraphics* g)
{
    epUIViewAgent* agent = ViewAgent();
    if (!g || !agent) return;
    const POINT pt = GetSnapPoint(0);
    m_ptLastTip = pt;
    const POINT user = agent->DocToRefLine(pt);
    const zwstr x = ToPercent(user.x), y = ToPercent(user.y);
    Gdiplus::Point device(pt.x, pt.y);
    g->WorldToPage(&device, 1);
    RECT client{0, 0, 0, 0};
    agent->GetClientRect(&client);
    // "x  y": both values and two spaces, each character half the font height wide.
    const int chars = x.GetLength() + y.GetLength() + 2;
    const SIZE box{kTipFontHeight * chars / 2, kTipFontHeight};
    const RECT r = PlaceTip(POINT{device.X, device.Y}, box, client);
    LOGFONTW lf;
    GetDefLogFont(&lf, 1);
    std::char_traits<WCHAR>::copy(lf.lfFaceName, u"Arial", 6);
    lf.lfHeight = -kTipFontHeight;
    eg_graphics::egFont font(&lf);
    const Gdiplus::RectF layout((float)r.left, (float)r.top, (float)(r.right - r.left), (float)(r.bottom - r.top));
    const UINT state = g->Save();
    g->ResetTransform();
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    eg_graphics::egSolidBrush xBrush{Gdiplus::Color(kTipXColour)};
    g->DrawString(x, x.GetLength(), &font, layout, &format, &xBrush);
    format.SetAlignment(Gdiplus::StringAlignmentFar);
    eg_graphics::egSolidBrush yBrush{Gdiplus::Color(kTipYColour)};
    g->DrawString(y, y.GetLength(), &font, layout, &format, &yBrush);
    g->Restore(state);
}
