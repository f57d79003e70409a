// Zoom topics: planning fixed and flying topics as step lists and applying them frame by frame.
#include "document/animation/ttopic.h"
#include <algorithm>
#include <cmath>
#include "base/zchain.h"
#include "base/zsystem.h"
#include "document/animation/anfilm.h"
#include "document/animation/eaact.h"
#include "document/animation/eaactor.h"
#include "document/animation/eaactslice.h"
#include "document/animation/eafilm.h"
#include "document/animation/esrole.h"
#include "document/animation/tkpr.h"
#include "document/core/epgeometry.h"
#include "document/core/epinput.h"
#include "document/player/esstage.h"
#include "document/scene/elflamp.h"
#include "document/scene/elfpage.h"
#include "document/scene/tplykpr.h"
#include "document/style/escolorscheme.h"

namespace
{
const double kPi = 3.14159265358979323846;
// Upper limit for the zoom in ClacFocusMetrics, so a tiny focus box does not enlarge the page
// without end.
const float kMaxScale = 30.0f;

// A matrix taken apart about a point: the turn of its x axis (degrees), the lengths of its
// axes and the shear of its y axis against the x axis.
struct Parts
{
    float angle;
    float sx;
    float sy;
    float shx;
    // Decompose leaves this at 0, since it puts the whole shear into shx.
    float shy;
};

// Sends o and the points 100 units along each axis through m and reads the parts from the
// differences. A null m counts as the identity: angle 0, both scales 1, no shear.
Parts Decompose(const Gdiplus::Matrix* m, zPoint o)
{
    Gdiplus::PointF pts[3] = {Gdiplus::PointF((float)o.x, (float)o.y), Gdiplus::PointF((float)o.x + 100, (float)o.y),
                              Gdiplus::PointF((float)o.x, (float)o.y + 100)};
    if (m) m->TransformPoints(pts, 3);
    const double ux = (pts[1].X - pts[0].X) / 100.0, uy = (pts[1].Y - pts[0].Y) / 100.0;
    const double vx = (pts[2].X - pts[0].X) / 100.0, vy = (pts[2].Y - pts[0].Y) / 100.0;
    double a = std::atan2(uy, ux);
    if (std::fabs(a) < 1e-5) a = 0;
    // Turning the y axis back by the angle of the x axis leaves its height in ry and its slant in
    // rx. For a scale of 2 by 3 turned by 90 degrees, u is (0, 2) and v is (-3, 0), which gives sx
    // 2, ry 3 and rx 0. A mirrored matrix gives a negative sy.
    const double c = std::cos(-a), s = std::sin(-a);
    const double ry = s * vx + c * vy;
    const double rx = c * vx - s * vy;
    Parts p;
    p.angle = (float)(a * 180.0 / kPi);
    p.sx = (float)std::sqrt(ux * ux + uy * uy);
    p.sy = (float)ry;
    // A flattened y axis has ry 0, and the test avoids dividing by it.
    const double sh = ry != 0 ? rx / ry : 0;
    p.shx = std::fabs(sh) < 1e-5 ? 0.0f : (float)sh;
    p.shy = 0;
    return p;
}

// Half extents of r widened to 4:3.
void Widen43(const zRect& r, double& hw, double& hh)
{
    hw = r.Width() / 2.0;
    hh = r.Height() / 2.0;
    // Only the short side grows, so r always fits inside. For 1600 by 900 the halves are 800 and
    // 450; 2400 exceeds 1800, so hh becomes 600.
    if (hw * 3 > hh * 4)
        hh = hw * 3 / 4;
    else
        hw = hh * 4 / 3;
}

eaFilm* FilmOf(TAgent* agent)
{
    eaAct* act = agent ? agent->GetAct() : nullptr;
    return act ? act->GetFilm() : nullptr;
}
} // namespace

// ---------------------------------------------------------------- steps

eaTransStep::eaTransStep(const Gdiplus::Matrix* m, DWORD info, float ratio) : m_dwInfo(info), m_fRatio(ratio)
{
    if (m)
        m->GetElements(m_fElements);
    else
    {
        // A null matrix is stored as the identity. The step keeps six plain numbers and no
        // pointer, so the caller may reuse its matrix at once.
        const float identity[6] = {1, 0, 0, 1, 0, 0};
        std::copy(identity, identity + 6, m_fElements);
    }
}

DWORD eaTransStep::GetInfo(Gdiplus::Matrix& m) const
{
    m.SetElements(m_fElements[0], m_fElements[1], m_fElements[2], m_fElements[3], m_fElements[4], m_fElements[5]);
    return m_dwInfo;
}

// ---------------------------------------------------------------- topic

TTopic::TTopic(TKpr* keeper) : m_pKeeper(keeper), m_pCurrent(keeper) {}

TTopic::~TTopic()
{
    ClearTransfromsA();
    ClearTransfromsB();
    // Deleting the head frees the whole page list, because a member deletes the ones after it.
    delete m_pPageHead;
    m_pPageHead = m_pPageTail = nullptr;
}

void TTopic::Reset()
{
    m_wKind = 0;
    // The state is set directly and not through SetFocusState, so no film gets a new play state
    // here.
    m_wState = kRest;
    ClearPageTransFrom();
    m_pCurrent = m_pKeeper;
    m_pPrevious = nullptr;
    m_matrix.Reset();
    m_fRatio = 0;
    m_dwColor = 0;
    ClearTransfromsA();
    ClearTransfromsB();
}

// A nonzero kind starts a topic and is refused while another one runs or is held. Kind 0 moves a
// held topic on: from kHeld it plans a page move to agent, from kHeldUp it flies back along the
// stored steps.
int TTopic::SetupTopics(TAgent* agent, WORD kind)
{
    if (kind)
    {
        if (m_wState) return 0;
        switch (kind)
        {
        case kFixed:
        case kFixed2:
        case kFixedTimed:
            return SetupFixedTopic(agent, kind);
        case kFlying:
        case kFlyingFull:
            return SetupFlyingTopic(agent, kind);
        default:
            return 0;
        }
    }
    if (eaFilm* film = FilmOf(m_pCurrent))
        if (film->GetPlayState() & eaFilm::kJump) return 0;
    if (m_wState == kHeld) return SetupFixedTopic(agent, 0);
    if (m_wState == kHeldUp) return InvertFocus();
    return 0;
}

// Plans the whole flight in advance as two step lists, one up and one back, and changes no topic
// state until every check has passed. The agent needs an active show whose film has an actor and a
// stop bit, which supplies the mask colour, the size style and the duration.
int TTopic::SetupFlyingTopic(TAgent* agent, WORD kind)
{
    if (m_pPrevious || !agent || !m_pKeeper) return 0;
    elfPage* page = m_pKeeper->GetPage();
    esColorScheme* scheme = page ? page->GetColorScheme() : nullptr;
    if (!scheme) return 0;
    eaAct* act = agent->GetAct();
    eaShow* show = act ? act->GetActiveShow() : nullptr;
    eaFilm* film = show ? show->GetFilm() : nullptr;
    if (!film || !film->GetActor()) return 0;
    const tag_STOPBIT* stop = film->GetStopbit();
    if (!stop) return 0;
    DWORD color = scheme->GetColor(stop->crMask);
    const int full = kind == kFlyingFull ? 1 : 0;
    int style = (int)(stop->dwParam & 0xFF);
    if (full)
    {
        // The full kind forces an opaque mask, and style -1 lets GetMovingUpMatrix choose the size
        // from the role's type.
        color |= 0xFF000000;
        style = -1;
    }
    zRect view;
    // On a play page the object flies into what the camera shows.
    if (auto* play = dynamic_cast<elfPPage*>(m_pKeeper->GetPage()))
        view = play->GetCameraRect();
    else
        GetCurrentViewRect(view, full);
    Gdiplus::Matrix from, to;
    agent->GetTotalMatrix(&from, TAgent::kSkipSelf | TAgent::kStopAtDiv, nullptr);
    POINT a{0, 0}, b{0, 0};
    if (!GetMovingUpMatrix(agent, &view, &to, &a, &b, style)) return 0;
    const int duration = (int)((stop->dwParam >> 8) & 0xFF);
    // The duration is in hundredths of a second: 150 at 24 frames per second gives 36 steps. A
    // result of 0 is raised to 1, since the ratio below divides by n.
    int n = duration * m_pKeeper->GetFPS() / 100;
    if (n <= 0) n = 1;
    m_wKind = kind;
    OnPreSetMovingUp(n);
    const double alpha = (double)(color >> 24);
    for (int i = 1; i <= n; i++)
    {
        const float t = (float)i / (float)n;
        // The mask fades in along a quarter sine: with alpha 200 it is 141 at t = 0.5 and 200 at t
        // = 1.
        const DWORD ai = (DWORD)std::fabs(alpha * std::sin(t * kPi / 2));
        const DWORD ci = (color & 0xFFFFFF) | (std::min<DWORD>(ai, 255) << 24);
        Gdiplus::Matrix* m = GetMovingMatrix(&from, &to, zPoint(a.x, a.y), zPoint(b.x, b.y), t);
        // The matrix may be shared storage that the next round overwrites, so AddTransfrom has to
        // copy it now.
        AddTransfrom(m, ci, t, 0);
        AddTransfrom(m, ci, t, 1);
    }
    // Both agents must be in place before SetFocusState, which reads them to set the film states
    // and the starting matrix.
    m_pPrevious = m_pCurrent;
    m_pCurrent = agent;
    SetFocusState(kFlyUp);
    return 1;
}

// Leaves in m the matrix that takes the mapped centre of the agent's bounds to the origin at the
// size that fits the view; GetMovingMatrix later adds the target position. The centre goes out
// through a in local coordinates and through b as mapped. On entry m must be invertible.
int TTopic::GetMovingUpMatrix(TAgent* agent, const RECT* view, Gdiplus::Matrix* m, POINT* a, POINT* b, int style)
{
    if (!m || !view || !m->IsInvertible() || !agent || !agent->GetActor()) return 0;
    const zRect bounds = *agent->GetLocalMatrix(m, 1);
    // Bounds without width or height would give an infinite zoom.
    if (bounds.Width() <= 0 || bounds.Height() <= 0 || !m->IsInvertible()) return 0;
    if (style < 0)
    {
        int percent = 95;
        esRole* role = agent->GetActor()->GetRole();
        const WORD type = role ? role->typeX() : 0;
        if (type == 3)
            percent = 100;
        else if (type == 4)
            percent = 90;
        // Style 0 stands for 90 percent and other values for the percentage less 49, so 95 is kept
        // as 46 and turned back into 95 below.
        style = percent == 90 ? 0 : percent - 49;
    }
    const zPoint centre = bounds.CenterPoint();
    Gdiplus::Point mapped(centre.x, centre.y);
    m->TransformPoints(&mapped, 1);
    if (a) *a = POINT{centre.x, centre.y};
    if (b) *b = POINT{mapped.X, mapped.Y};
    m->Invert();
    const zRect v = *view;
    // The tighter side decides, so the bounds fit whole: a 200 by 100 object in an 800 by 600 view
    // gives the smaller of 4 and 6, and at 95 percent 3.8.
    float scale = std::min((float)v.Width() / (float)bounds.Width(), (float)v.Height() / (float)bounds.Height());
    const int percent = style == 0 ? 90 : style + 49;
    if (percent != 100) scale *= (float)percent / 100.0f;
    m->Translate((float)-centre.x, (float)-centre.y, Gdiplus::MatrixOrderAppend);
    m->Scale(scale, scale, Gdiplus::MatrixOrderAppend);
    return 1;
}

// Blends the two matrices part by part and not element by element, so that size, shear, turn and
// position each change evenly. The result belongs to this method or is from itself: don't delete
// it, and copy it before the next call on the same thread.
Gdiplus::Matrix* TTopic::GetMovingMatrix(Gdiplus::Matrix* from, Gdiplus::Matrix* to, zPoint a, zPoint b, float ratio)
{
    static thread_local Gdiplus::Matrix result;
    if (ratio <= 0) return from;
    float cx = 0, cy = 0;
    if (!PlayLampCenter(cx, cy))
    {
        const zRect& r = m_pKeeper->GetRectA();
        cx = (r.left + r.right) / 2.0f;
        cy = (r.top + r.bottom) / 2.0f;
    }
    // The last step uses the target matrix itself, so no rounding from taking it apart remains in
    // the final position.
    if (ratio >= 1)
    {
        result = *to;
        result.Translate(cx, cy, Gdiplus::MatrixOrderAppend);
        return &result;
    }
    const float s = epSlowQuickSlow(ratio, 0);
    const Parts f = Decompose(from, b), g = Decompose(to, a);
    result.Reset();
    result.Translate((float)-b.x, (float)-b.y, Gdiplus::MatrixOrderAppend);
    float sx = f.sx + (g.sx - f.sx) * s, sy = f.sy + (g.sy - f.sy) * s;
    // A scale blended from positive to negative passes through 0, where the matrix could not be
    // inverted. The small value keeps it usable.
    if (std::fabs(sx) < 1e-5f) sx = 0.001f;
    if (std::fabs(sy) < 1e-5f) sy = 0.001f;
    // Enlarges the object on the way: the factor is 1 at both ends and 2 at s = 0.5.
    const float swell = (float)(1 + std::sin(kPi * s));
    result.Scale(sx * swell, sy * swell, Gdiplus::MatrixOrderAppend);
    if (std::fabs(f.shx) >= 1e-5f || std::fabs(g.shx) >= 1e-5f)
    {
        const Gdiplus::Matrix shear(1, 0, f.shx + (g.shx - f.shx) * s, 1, 0, 0);
        result.Multiply(&shear, Gdiplus::MatrixOrderAppend);
    }
    if (std::fabs(f.shy) >= 1e-5f || std::fabs(g.shy) >= 1e-5f)
    {
        const Gdiplus::Matrix shear(1, f.shy + (g.shy - f.shy) * s, 0, 1, 0, 0);
        result.Multiply(&shear, Gdiplus::MatrixOrderAppend);
    }
    // The turn follows scale and shear, matching Decompose, which measures the shear with the turn
    // already taken out.
    const float angle = epNormalAngle360D(f.angle + epNormalAngle180D(g.angle - f.angle) * s);
    if (std::fabs(angle) >= 1e-5f) result.Rotate(angle, Gdiplus::MatrixOrderAppend);
    // The point b mapped by from is where the centre stands at the start. It slides from there to
    // (cx, cy) as s goes from 0 to 1.
    Gdiplus::Point bp(b.x, b.y);
    if (from) from->TransformPoints(&bp, 1);
    result.Translate(bp.X + (cx - bp.X) * s, bp.Y + (cy - bp.Y) * s, Gdiplus::MatrixOrderAppend);
    return &result;
}

// Plans a zoom of the page itself: in on agent, or out again when agent is the keeper. Like the
// flight it needs m_pPrevious to be null, which SetFocusState sees to when a topic comes to rest
// or is held.
int TTopic::SetupFixedTopic(TAgent* agent, WORD kind)
{
    if (m_pPrevious || !agent || !m_pKeeper) return 0;
    elfPage* page = m_pKeeper->GetPage();
    esColorScheme* scheme = page ? page->GetColorScheme() : nullptr;
    if (!scheme) return 0;
    const int toPage = agent == m_pKeeper ? 1 : 0;
    if (!toPage)
    {
        // An object without width or height cannot be framed: the view stays.
        RECT r;
        GetFocusRect(agent, &r);
        if (r.right - r.left <= 0 || r.bottom - r.top <= 0) return 0;
    }
    const WORD focus = toPage ? kZoomOut : kZoomIn;
    DWORD color = 0;
    int style = 0;
    const int fps = m_pKeeper->GetFPS();
    int n;
    // This kind takes a fixed 1.25 seconds: 30 steps at 24 frames per second.
    if (kind == kFixedTimed)
        n = fps * 125 / 100;
    else
    {
        // On the way out the timing comes from the object being left, which is still m_pCurrent
        // here.
        eaAct* act = toPage ? (m_pCurrent != m_pKeeper && m_pCurrent ? m_pCurrent->GetAct() : nullptr) : agent->GetAct();
        int d = 150;
        eaFilm* film = act ? act->GetFilm() : nullptr;
        if (const tag_STOPBIT* stop = film ? film->GetStopbit() : nullptr)
        {
            if (focus == kZoomIn)
            {
                color = scheme->GetColor(stop->crMask);
                style = (int)(stop->dwParam & 0xFF);
            }
            const DWORD closeUp = (stop->dwStop >> 17) & 7;
            if (closeUp == 1 || closeUp == 2) d = (int)((stop->dwParam >> 8) & 0xFF);
        }
        // With the default of 150 and 24 frames per second this gives 24 * 150 / 100 + 1 = 37
        // steps.
        n = fps * d / 100 + 1;
    }
    TTransInfo* target = new TTransInfo;
    GetTargetFocusMetrics(agent, target, color, style);
    if (n < 1) n = 1;
    OnPreSetFocusUp(n);
    if (n > 1)
    {
        TTransInfo cur, tgt;
        GetCurrentFocusMetrics(agent, &cur);
        // The blends work on a copy, because SetPivot below may change it while target must stay
        // exact for the last step.
        tgt.CopyFrom(target);
        const Gdiplus::PointF p0 = cur.GetViewCenter(), p1 = tgt.GetViewCenter();
        // Both ends share the pivot of the more enlarged one, so the pivot does not wander during
        // the blend.
        if (tgt.m_fScale > cur.m_fScale)
            cur.SetPivot(tgt.m_ptPivot.X, tgt.m_ptPivot.Y);
        else
            tgt.SetPivot(cur.m_ptPivot.X, cur.m_ptPivot.Y);
        // Adds n - 1 blends, and target follows as step n. For n = 4 the ratios are 0.25, 0.5 and
        // 0.75.
        for (int i = 1; i < n; i++)
            AddPageTransfrom(new TTransInfo(&cur, &tgt, p0, p1, (float)i / (float)n));
    }
    // The page list owns target from here on, and OnPageAction deletes it once it has been
    // applied.
    AddPageTransfrom(target);
    m_wKind = kind;
    m_pPrevious = m_pCurrent;
    m_pCurrent = agent;
    SetFocusState(focus);
    return 1;
}

void TTopic::GetTargetFocusMetrics(TAgent* agent, TTransInfo* info, DWORD color, int style)
{
    const zRect& r = m_pKeeper->GetRectA();
    if (agent == m_pKeeper)
        info->Init(&r);
    else
    {
        ClacFocusMetrics(agent, info, style);
        // Without a mask colour the rectangle grows or shrinks to all that the keeper shows at
        // this scale. With a keeper 800 wide and scale 2, hw is 200 and the rectangle is 400 wide
        // about the same centre.
        if (color == 0 && info->m_fScale != 0)
        {
            const zPoint c = info->m_rect.CenterPoint();
            const LONG hw = zFtoL(r.Width() / (2.0 * info->m_fScale));
            const LONG hh = zFtoL(r.Height() / (2.0 * info->m_fScale));
            info->m_rect = zRect(c.x - hw, c.y - hh, c.x + hw, c.y + hh);
        }
    }
    info->m_dwColor = color;
    info->Recenter(&r);
}

// Describes what is on show now, as the start of a page zoom. For an object the visible rectangle
// is worked back into page coordinates: the keeper's centre goes through the inverse page matrix,
// and its half sizes are divided by the scale.
void TTopic::GetCurrentFocusMetrics(TAgent* agent, TTransInfo* info)
{
    const zRect& r = m_pKeeper->GetRectA();
    info->CopyFrom(m_pKeeper->GetTransform());
    info->m_dwColor = m_dwColor;
    if (agent == m_pKeeper)
    {
        info->SetRect(&r);
        return;
    }
    Gdiplus::PointF c((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
    Gdiplus::Matrix inverse(m_pKeeper->GetPageMatrix());
    if (inverse.IsInvertible())
    {
        inverse.Invert();
        inverse.TransformPoints(&c, 1);
    }
    const double s = info->m_fScale != 0 ? info->m_fScale : 1;
    const LONG hw = zFtoL(r.Width() / 2.0 / s), hh = zFtoL(r.Height() / 2.0 / s);
    const LONG x = zFtoL(c.X), y = zFtoL(c.Y);
    const RECT rect{x - hw, y - hh, x + hw, y + hh};
    info->SetRect(&rect);
}

void TTopic::GetTransFrom(TTransInfo* info)
{
    if (info) info->CopyFrom(m_pKeeper->GetTransform());
}

// Fills t with the transform that frames agent. The keeper, or no agent, gives the plain whole
// view. An object gives its upright box, the angle that makes it upright and a scale that fits it.
void TTopic::ClacFocusMetrics(TAgent* agent, TTransform* t, int style)
{
    const zRect& r = m_pKeeper->GetRectA();
    if (!agent || agent == m_pKeeper || agent->isKindOf(TKpr::ID()))
    {
        t->Init(&r);
        return;
    }
    RECT box;
    const float angle = GetFocusRect(agent, &box);
    t->Init(&box);
    t->m_fAngle = epNormalAngle360D(angle);
    const LONG w = box.right - box.left, h = box.bottom - box.top;
    float scale = 1;
    // A box must exceed 100 both ways to be enlarged or reduced; otherwise the scale stays 1. A
    // 400 by 200 box in a 1000 by 800 keeper gives the smaller of 2.5 and 4, and with style 0 that
    // is 2.25.
    if (w > 100 && h > 100)
    {
        scale = std::min((float)r.Width() / (float)w, (float)r.Height() / (float)h);
        const int percent = style == 0 ? 90 : style + 49;
        if (percent != 100) scale *= (float)percent / 100.0f;
    }
    t->m_fScale = std::min(scale, kMaxScale);
    t->m_ptCenter = Gdiplus::PointF((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
    if (agent == GetActiveAgent()) t->FitRect(&r);
}

// Writes the box of agent as it looks when turned upright, and returns the turn in degrees that
// does this. The keeper needs no turn and returns 0.
float TTopic::GetFocusRect(TAgent* agent, RECT* out)
{
    if (!agent || !out) return 0;
    if (agent->isKindOf(TKpr::ID()))
    {
        agent->GetRectA(out);
        return 0;
    }
    RECT r;
    agent->GetRectB(&r);
    Gdiplus::Matrix m;
    agent->GetTotalMatrix(&m, TAgent::kPartA | TAgent::kPartAct | TAgent::kPartB, nullptr);
    Gdiplus::PointF p[3] = {Gdiplus::PointF(0, 0), Gdiplus::PointF(5000, 0), Gdiplus::PointF(0, 5000)};
    m.TransformPoints(p, 3);
    float angle = (float)(GetAngle_x(p[0].X, p[0].Y, p[1].X, p[1].Y) * 180.0 / kPi);
    // Negative for a matrix that keeps the order of the axes and positive for a mirrored one. The
    // identity gives -5000 * 5000. A mirrored object gets half a turn more.
    const float cross = (p[0].X - p[1].X) * (p[2].Y - p[1].Y) - (p[0].Y - p[1].Y) * (p[2].X - p[1].X);
    if (cross > 0)
    {
        angle += 180;
        angle = std::fmod(angle, 360.0f);
        if (angle < 0) angle += 360;
    }
    Gdiplus::PointF c((r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f);
    m.TransformPoints(&c, 1);
    // Turning about the mapped centre makes the box upright without moving it.
    m.RotateAt(-angle, c, Gdiplus::MatrixOrderAppend);
    epTransfromRect(&r, &m);
    *out = r;
    return -angle;
}

// The area a flying object has to fill, centred on the current agent. Its size is the 4:3 view for
// a full flight, m_rcFocus in full-screen mode when the current agent is not the active one, and
// otherwise the keeper's rectangle.
void TTopic::GetCurrentViewRect(zRect& out, int full)
{
    const zRect& kr = m_pKeeper->GetRectA();
    const zPoint c = m_pCurrent ? m_pCurrent->GetRectA().CenterPoint() : kr.CenterPoint();
    double hw, hh;
    if (full)
        Widen43(kr, hw, hh);
    else if (IsFullScreenMode() && m_pCurrent != GetActiveAgent())
    {
        hw = (m_rcFocus.right - m_rcFocus.left) / 2.0;
        hh = (m_rcFocus.bottom - m_rcFocus.top) / 2.0;
    }
    else
    {
        hw = kr.Width() / 2.0;
        hh = kr.Height() / 2.0;
    }
    if (m_pCurrent != m_pKeeper)
    {
        // On a zoomed page the view covers less of it: a half width of 400 at a total scale of 2
        // becomes 200. A scale of 0 leaves the size as it is.
        const float s = ClacTotalScale(m_pKeeper->GetTransform()->m_fScale);
        if (s > 0)
        {
            hw /= s;
            hh /= s;
        }
    }
    out = zRect(c.x - zFtoL(hw), c.y - zFtoL(hh), c.x + zFtoL(hw), c.y + zFtoL(hh));
}

float TTopic::ClacTotalScale(float s) const
{
    Gdiplus::REAL e[6];
    m_matrix.GetElements(e);
    // A flipped matrix has a negative first element, and the scale must not turn negative: 2 with
    // -1.5 gives 3.
    return std::fabs(s * e[0]);
}

void TTopic::KeeperViewRect(RECT* out) const
{
    const zRect& r = m_pKeeper->GetRectA();
    double hw, hh;
    Widen43(r, hw, hh);
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    *out = RECT{zFtoL(cx - hw), zFtoL(cy - hh), zFtoL(cx + hw), zFtoL(cy + hh)};
}

// Returns the keeper only if it is a play keeper and its page is a play page, so callers can use a
// null result as the test for both.
TPlyKpr* TTopic::GetPlayKeeper() const
{
    if (!m_pKeeper || !m_pKeeper->isKindOf(TPlyKpr::ID())) return nullptr;
    auto* keeper = static_cast<TPlyKpr*>(m_pKeeper);
    return dynamic_cast<elfPPage*>(keeper->GetPage()) ? keeper : nullptr;
}

// On 0 the outputs are left untouched, and GetMovingMatrix then uses the centre of the keeper's
// rectangle.
int TTopic::PlayLampCenter(float& x, float& y) const
{
    TPlyKpr* keeper = GetPlayKeeper();
    esStage* stage = keeper ? keeper->GetStage() : nullptr;
    elfLamp* lamp = stage ? stage->GetCurLamp() : nullptr;
    if (!lamp) return 0;
    const zRect& v = lamp->GetViewRect();
    const Gdiplus::PointF c = lamp->VtoP(Gdiplus::PointF((v.left + v.right) / 2.0f, (v.top + v.bottom) / 2.0f));
    x = c.X;
    y = c.Y;
    return 1;
}

int TTopic::OnPreSetFocusUp(int n)
{
    // A play keeper's topics are the player's to plan: the stage learns the step count.
    if (HandStepsToStage(n)) return 0;
    RECT view;
    KeeperViewRect(&view);
    return OnSettingMovingUp(&view);
}

int TTopic::OnPreSetMovingUp(int n)
{
    HandStepsToStage(n);
    return 0;
}

// Returns 1 for a play keeper even when it has no stage, so OnPreSetFocusUp leaves m_rcFocus alone
// in that case too.
int TTopic::HandStepsToStage(int n) const
{
    TPlyKpr* keeper = GetPlayKeeper();
    if (!keeper) return 0;
    if (esStage* stage = keeper->GetStage()) stage->OnPreSetTopic(keeper, n);
    return 1;
}

int TTopic::OnSettingMovingUp(const RECT* rect)
{
    if (!IsFullScreenMode() || !rect) return 0;
    const zRect& b = m_pKeeper->GetRectB();
    return CalcPageRect(&m_rcFocus, rect, b.Width(), b.Height()) ? 1 : 0;
}

// Fits a page of w by h centred into in and returns the scale in ten-thousandths, or 0 on failure.
// A 400 by 200 page in 1000 by 800 gives 25000, a size of 1000 by 500 and a margin of 150 above
// and below.
int TTopic::CalcPageRect(RECT* out, const RECT* in, LONG w, LONG h)
{
    // A page without width or height has no scale to fit with.
    if (!out || !in || w <= 0 || h <= 0) return 0;
    const LONG iw = in->right - in->left, ih = in->bottom - in->top;
    double k = std::min((double)iw / w, (double)ih / h);
    const int r = (int)(k * 10000);
    k = r / 10000.0;
    const LONG gw = zFtoL(w * k), gh = zFtoL(h * k);
    out->left = in->left + (iw - gw) / 2;
    out->top = in->top + (ih - gh) / 2;
    out->right = out->left + gw;
    out->bottom = out->top + gh;
    return r;
}

// Applies one step per call, so the caller's frame rate sets the speed. The result is 128 in a
// moving state and 0 when the topic is held or at rest.
DWORD TTopic::OnAction()
{
    switch (m_wState)
    {
    case kZoomIn:
    case kZoomOut:
        OnPageAction();
        return 128;
    case kFlyUp:
    case kFlyBack:
        CheckAppyMatrix();
        return 128;
    default:
        return 0;
    }
}

int TTopic::OnPageAction()
{
    TTransInfo* step = m_pPageHead;
    if (!step) return 0;
    m_pPageHead = step->next;
    if (!m_pPageHead) m_pPageTail = nullptr;
    // Unlinked before the delete below, which would otherwise take the remaining steps along.
    step->next = nullptr;
    // The state must change before the step is copied: going to kRest resets the keeper's
    // transform and the colour, and would wipe out the last step if it came later.
    if (!m_pPageHead) SetFocusState(m_wState == kZoomOut ? kRest : kHeld);
    m_pKeeper->GetTransform()->CopyFrom(step);
    m_pKeeper->BuildPageMatrix();
    m_dwColor = step->m_dwColor;
    delete step;
    return 1;
}

int TTopic::CheckAppyMatrix()
{
    eaTransStep* step = m_pFwdHead;
    if (!step) return 0;
    m_pFwdHead = step->next;
    if (!m_pFwdHead) m_pFwdTail = nullptr;
    m_dwColor = step->GetInfo(m_matrix);
    m_fRatio = step->GetRatio();
    delete step;
    // Here the state changes last. A finished flight back then ends with matrix, colour and ratio
    // reset, while a finished flight up keeps those of its last step.
    if (!m_pFwdHead) SetFocusState(m_wState == kFlyUp ? kHeldUp : kRest);
    return 1;
}

int TTopic::InvertFocus()
{
    if (!m_pRetHead) return 0;
    ClearTransfromsA();
    m_pFwdHead = m_pRetHead;
    m_pFwdTail = m_pRetTail;
    // The forward list now owns these steps, so the return pointers are cleared to keep them from
    // being deleted twice.
    m_pRetHead = m_pRetTail = nullptr;
    m_pPrevious = m_pCurrent;
    m_pCurrent = m_pKeeper;
    SetFocusState(kFlyBack);
    return 1;
}

// Plays the remaining steps at once. Using up the list changes the state, which ends the loop, so
// a skipped topic goes through the same last step and state change as one played out.
void TTopic::Skip()
{
    const WORD state = m_wState;
    if (state == kZoomIn || state == kZoomOut)
    {
        while (m_wState == state && OnPageAction())
        {
        }
    }
    else if (state == kFlyUp || state == kFlyBack)
    {
        while (m_wState == state && CheckAppyMatrix())
        {
        }
    }
}

// Puts the page straight onto the current object without steps and without a mask colour. At the
// keeper itself there is nothing to do.
void TTopic::OnPlay()
{
    if (!m_pCurrent || m_pCurrent == m_pKeeper) return;
    ClacFocusMetrics(m_pCurrent, m_pKeeper->GetTransform(), 0);
    m_pKeeper->GetTransform()->m_dwColor = 0;
    m_pKeeper->BuildPageMatrix();
}

TAgent* TTopic::GetToppedAgent() const
{
    if (m_wState == kRest) return nullptr;
    // On the way in and while held the object is the current agent. On the way back the keeper is
    // current and the object is the previous one.
    if (m_pCurrent && m_pCurrent != m_pKeeper) return m_pCurrent;
    if (m_pPrevious && m_pPrevious != m_pKeeper) return m_pPrevious;
    return nullptr;
}

eaAct* TTopic::GetTopicAct() const
{
    return m_pCurrent ? m_pCurrent->GetAct() : nullptr;
}

int TTopic::IsTopMost() const
{
    return m_pCurrent != m_pKeeper && (m_wState == kHeld || m_wState == kHeldUp) ? 1 : 0;
}

void TTopic::AddTransfrom(const Gdiplus::Matrix* m, DWORD info, float ratio, int toReturn)
{
    eaTransStep* step = new eaTransStep(m, info, ratio);
    if (toReturn)
    {
        // Each new step goes to the front, so steps added from first to last are played back from
        // last to first on the return.
        step->next = m_pRetHead;
        m_pRetHead = step;
        if (!m_pRetTail) m_pRetTail = step;
    }
    else
    {
        if (m_pFwdTail)
            m_pFwdTail->next = step;
        else
            m_pFwdHead = step;
        m_pFwdTail = step;
    }
}

// Takes ownership of info and centres it on the keeper's rectangle before it joins the end of the
// list.
void TTopic::AddPageTransfrom(TTransInfo* info)
{
    if (!info) return;
    info->Recenter(&m_pKeeper->GetRectA());
    zChain<TTransInfo>{&TTransInfo::next, m_pPageHead, m_pPageTail}.Append(info);
}

void TTopic::ClearTransfromsA()
{
    zChain<eaTransStep>{&eaTransStep::next, m_pFwdHead, m_pFwdTail}.DeleteAll();
}

void TTopic::ClearTransfromsB()
{
    zChain<eaTransStep>{&eaTransStep::next, m_pRetHead, m_pRetTail}.DeleteAll();
}

void TTopic::ClearPageTransFrom()
{
    // A list member deletes the ones after it.
    delete m_pPageHead;
    m_pPageHead = m_pPageTail = nullptr;
    if (!m_pKeeper) return;
    // Dropping the steps also puts the page back to its whole view, so nothing of a zoom remains.
    // The destructor frees the list itself and does not touch the keeper.
    m_rcFocus = m_pKeeper->GetRectA();
    m_pKeeper->GetTransform()->Init(&m_rcFocus);
    m_pKeeper->BuildPageMatrix();
}

// The one place where a running topic changes state. It clears what a finished topic leaves, tells
// the films of both agents their new role and drops the previous agent when it is done. m_pCurrent
// and m_pPrevious must be set before the call.
void TTopic::SetFocusState(WORD state)
{
    const WORD old = m_wState;
    m_wState = state;
    if (state == kRest)
    {
        // After a flight back the object is the previous agent. Its focus matrix has to go here,
        // as the pointer is cleared further down.
        if ((old == kFlyUp || old == kFlyBack || old == kHeldUp) && m_pPrevious && m_pPrevious->isKindOf(TAgtCvs::ID()))
            static_cast<TAgtCvs*>(m_pPrevious)->SetFocusMatrix(nullptr);
        m_matrix.Reset();
        ClearPageTransFrom();
        m_dwColor = 0;
        m_fRatio = 0;
    }
    // Codes for the films: 1 for an agent coming into focus, 2 for one held there, 3 for one being
    // left and 4 for one left for good. With 0 the current agent's film is not touched.
    int cur = 0, prev = 0;
    switch (state)
    {
    case kRest:
        prev = 4;
        break;
    case kZoomIn:
    case kFlyUp:
        cur = 1;
        prev = 3;
        break;
    case kZoomOut:
    case kFlyBack:
        prev = 3;
        break;
    case kHeld:
    case kHeldUp:
        cur = 2;
        prev = 4;
        break;
    default:
        break;
    }
    if (cur && m_pCurrent) CheckSetFilmState(m_pCurrent, cur);
    if (m_pPrevious)
    {
        CheckSetFilmState(m_pPrevious, prev);
        // Forgetting the previous agent is what lets the next topic start, since both setup
        // methods refuse while it is set.
        if (prev == 4) m_pPrevious = nullptr;
    }
    // Starts from the matrix the agent has in place, so m_matrix is right even before the first
    // step is applied.
    if (cur == 1 && m_pCurrent) m_pCurrent->GetTotalMatrix(&m_matrix, TAgent::kSkipSelf, nullptr);
}

int TTopic::CheckSetFilmState(TAgent* agent, int state)
{
    eaFilm* film = FilmOf(agent);
    if (!film) return 0;
    DWORD st = film->GetPlayState();
    // Only a film that is playing and not released takes a new state; others are left as they are.
    if ((st & eaAct::kStatusMask) != eaAct::kPlaying || (st & eaFilm::kReleased)) return 0;
    st &= ~eaFilm::kCloseUp;
    // The state sits in bits 16 to 23: state 2 is stored as 0x20000, and the other bits are kept.
    st = (st & ~0xFF0000u) | ((DWORD)(state & 0xFF) << 16);
    film->SetPlayState(st);
    return 1;
}

TAgent* TTopic::GetActiveAgent() const
{
    if (!m_pKeeper) return nullptr;
    eaActSlice* active = m_pKeeper->GetScene()->GetActive();
    return active ? active->GetAgent() : nullptr;
}

// Counts the steps still to come, so the result falls by one with each step CheckAppyMatrix
// applies.
int TTopic::GetForwardCount() const
{
    int n = 0;
    for (const eaTransStep* s = m_pFwdHead; s; s = s->next)
        n++;
    return n;
}

int TTopic::GetReturnCount() const
{
    int n = 0;
    for (const eaTransStep* s = m_pRetHead; s; s = s->next)
        n++;
    return n;
}

int TTopic::GetPageStepCount() const
{
    int n = 0;
    for (const TTransInfo* s = m_pPageHead; s; s = s->next)
        n++;
    return n;
}
