// The ink input's events: pen-down, moves and pen-up for ink and shapes, the hold timer, making
// and cancelling a piece of ink, and the maker the player's workshops take it from.
#include "document/ink/esscriptbuilder.h"

#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/essettings.h"
#include "document/scene/elflamp.h"
#include "document/scene/elftabula.h"
#include "document/shapes/esshapepath.h"

#include <algorithm>
#include <cmath>

namespace
{
// Turns pointer events into ink, shapes and eraser passes on the page's layer. OnPreWrite binds
// the layer and its matrices, DownEvent takes the mode from the host's baton, MoveEvent refreshes
// the preview, and UpEvent finishes through CompleteScript, MakeShape or the eraser. A pen stroke
// ends with the lift, while a shape can keep its vertices in m_v between presses, with m_wFlags
// recording what the current press is doing. BuildScript works in scaled builder units, and each
// result is transformed to the page under the script's lock. Events call one another while holding
// the builder's lock, so a thread must be able to take it again.
esInkInput* MakeInkInput(esScriptWorkshop* host)
{
    return new esScriptBuilder(host);
}

esInkToolDefaults InkToolDefaults()
{
    esInkToolDefaults d;
    d.pen = esSetting::m_cr_pen[7];
    d.ltr = esSetting::m_cr_ltr[7];
    d.line = esSetting::m_crLine;
    // Negative settings are raised to 0 before the cast, which would otherwise make them enormous.
    d.penSize = (UINT)std::max(0, esSetting::m_pen_width);
    d.ltrSize = (UINT)std::max(0, esSetting::m_hpen_width);
    d.lineWidth = (UINT)std::max(0, esSetting::m_line_width);
    return d;
}

// The initializer runs for its side effect: it registers both hooks at load time, and the comma
// expression leaves 0 as the value.
[[maybe_unused]] const int kInkInputInstalled = (esScriptWorkshop::SetInkHooks(&MakeInkInput, &InkToolDefaults), 0);

int BuilderDistance(POINT a, POINT b)
{
    return distance(zPoint(a.x, a.y), zPoint(b.x, b.y));
}
} // namespace

esScriptBuilder::esScriptBuilder(esScriptWorkshop* host) : m_pHost(host)
{
    m_track.reserve(1024);
}

esScriptBuilder::~esScriptBuilder() = default;

void esScriptBuilder::OnPreWrite(elfLamp* presenter)
{
    // The render thread reads the binding under the builder's lock.
    zSectionLocker hold(this);
    D2DMatrix toView;
    elfTabula* layer = presenter ? presenter->GetCurTabula(&toView) : nullptr;
    if (!layer)
    {
        m_pLayer = nullptr;
        return;
    }
    const zRect& camera = presenter->GetCameraRect();
    const zRect& view = presenter->GetViewRect();
    float scale = 50.0f;
    // With the option set, one builder unit follows the camera's own resolution instead of a fixed
    // fiftieth of a view unit.
    if ((esSetting::m_play_option & 0x4000) && view.Width() > 0) scale = (float)camera.Width() / (float)view.Width();
    BindLayer(layer, toView, scale);
    epSetInkUnit(std::min(camera.Width(), camera.Height()) / 400);
}

void esScriptBuilder::BindLayer(elfTabula* layer, const D2DMatrix& pageToView, float scale)
{
    zSectionLocker hold(this);
    m_pLayer = layer;
    m_fScale = scale;
    // m_toBuilder takes page points to view points and then up by scale; m_toPage is derived from
    // it and carries built scripts back, so the two must be renewed together.
    m_toBuilder = pageToView;
    m_toBuilder.Scale(scale, scale, 1);
    m_toPage.Reset();
    m_toPage.Diff(m_toBuilder);
}

POINT esScriptBuilder::DPtoLP(float x, float y) const
{
    // The scale keeps fractions of a view unit in whole numbers: at 50, x = 10.25 becomes 513
    // after rounding.
    return POINT{(LONG)(x * m_fScale + 0.5f), (LONG)(y * m_fScale + 0.5f)};
}

int esScriptBuilder::GetHitRadius() const
{
    return (int)((m_pHost ? m_pHost->GetPageScale() : 1.0f) * (float)epGetInkHitRadius());
}

int esScriptBuilder::GetCurrentToler() const
{
    int t = GetHitRadius();
    // Short shapes get a finer tolerance: vertices 200 units apart allow 20 at most.
    if (m_nCount >= 2) t = std::min(t, BuilderDistance(m_v[0], m_v[1]) / 10);
    return t;
}

int esScriptBuilder::Elapsed(DWORD n) const
{
    const DWORD now = GetTickCount();
    // A tick count below m_dwDown means the counter wrapped, and is taken as elapsed so that a
    // hold cannot stall.
    return now < m_dwDown || now - m_dwDown > n ? 1 : 0;
}

int esScriptBuilder::HittestVertex(POINT p) const
{
    int best = -1, bestDistance = GetHitRadius();
    for (int i = m_nCount - 1; i >= 0; i--)
    {
        const int d = BuilderDistance(p, m_v[i]);
        // The strict comparison leaves out a point exactly at the radius, and a tie goes to the
        // higher index, which is tried first.
        if (d < bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void esScriptBuilder::DownEvent(float x, float y, DWORD ms)
{
    m_dwDown = GetTickCount();
    m_downX = x;
    m_downY = y;
    zSectionLocker hold(this);
    if (!m_pLayer || !m_pHost) return;
    m_wFlags = 0;
    m_nMode = m_pHost->GetBaton();
    if (m_nMode == 0) return;
    // A shape tool without a shape starts as pen ink; holding still may turn it into a shape.
    if (m_nMode >= 1 && m_nMode <= 4 && m_nCount == 0) m_nMode = 5;
    // Asks the host again because m_nMode may have just become 5 for a shape tool; this bit marks
    // the real pen.
    if (m_pHost->GetBaton() == 5) m_wFlags |= 0x0200;
    m_calligraph.Initialize((WORD)m_nMode, m_pHost->GetPenColor(m_nMode), (int)m_pHost->GetPenWidth(m_nMode));
    m_pArea.reset();
    m_track.clear();
    const POINT p = DPtoLP(x, y);
    if (m_nMode == 5 || m_nMode == 6)
    {
        m_nCount = 0;
        // CheckConvert uses this point as the first vertex if the stroke turns into a shape.
        m_v[0] = p;
        m_calligraph.SetType(3);
        m_calligraph.AddPoint(p, ms, eTouchDown);
    }
    else if (m_nMode >= 1 && m_nMode <= 4)
        ShapeTouchDown(p);
    else if (m_nMode == 7 && UpdateEraserArea(p))
        m_calligraph.GetEraseArea(&m_script);
    else if (m_nMode == 8)
    {
        m_pLayer->BeginStep(0);
        OnSweep(p);
    }
}

void esScriptBuilder::ShapeTouchDown(POINT p)
{
    // The vertex count tells the press apart: none yet places the first vertex, one prepares the
    // second, and two or more edit or finish the shape.
    if (m_nCount == 0)
    {
        std::fill(m_v, m_v + 5, POINT{0, 0});
        m_wFlags = 0x0002;
        m_nActive = 0;
        SnapPoint(p);
        // -2 empties the shared stroke but leaves its active vertex alone.
        ResetSharedStroke(-2);
        m_v[0] = p;
        m_nCount = 1;
        m_calligraph.SetType(5);
        BuildShapeScript();
    }
    else if (m_nCount == 1)
    {
        m_wFlags = 0x0004;
        // The second vertex does not exist yet; it waits for OnBeginMoveVector, or for a release
        // near the first vertex.
        m_nActive = -1;
        if (HittestVertex(p) == 0) m_wFlags |= 0x0010;
    }
    else
    {
        m_wFlags = 0x0008;
        m_nActive = HittestVertex(p);
        SetSharedActive(m_nActive);
    }
}

void esScriptBuilder::MoveEvent(float x, float y, DWORD ms)
{
    m_dwMove = GetTickCount();
    zSectionLocker hold(this);
    if ((m_wFlags & 0x0080) || m_nMode == 0 || !m_pLayer) return;
    const POINT p = DPtoLP(x, y);
    const float moved = std::hypot(x - m_downX, y - m_downY);
    if (m_nMode == 5 || m_nMode == 6)
    {
        if (moved > (float)zPixel(5)) m_wFlags |= 0x0001;
        m_calligraph.AddPoint(p, ms, eTouchMove);
        // The lock spans both build and transform, so that a reader taking it does not meet points
        // still in builder units.
        m_script.Lock();
        m_calligraph.BuildScript(&m_script);
        m_script.Transform(m_toPage);
        m_script.Unlock();
        return;
    }
    if (m_nMode == 7)
    {
        if (!m_track.empty() && UpdateEraserArea(p)) m_calligraph.GetEraseArea(&m_script);
        return;
    }
    if (m_nMode == 8)
    {
        if (!m_track.empty()) OnSweep(p);
        return;
    }
    if (m_nMode < 1 || m_nMode > 4) return;
    if (Elapsed(2500)) m_wFlags |= 0x0100;
    // Small jitter is ignored until the pen has moved more than 5 pixels; after that 0x0001 stays
    // set and every move drags the active vertex.
    if (!(m_wFlags & 0x0001))
    {
        if (moved <= (float)zPixel(5)) return;
        OnBeginMoveVector(p);
    }
    if (m_nActive >= 0) OnTouchMoveForShape(p);
}

void esScriptBuilder::UpEvent(float x, float y, DWORD ms)
{
    zSectionLocker hold(this);
    if (!m_pLayer) return;
    const POINT p = DPtoLP(x, y);
    if (m_nMode == 5 || m_nMode == 6)
        OnTouchUpForWriting(p, ms);
    else if (m_nMode >= 1 && m_nMode <= 4)
        OnTouchUpForShape(p, ms);
    else if (m_nMode == 7 || m_nMode == 8)
        OnTouchUpForEraser(p, ms);
    // An unfinished shape keeps its layer and mode for the next press; with no vertices left the
    // binding is dropped, and OnPreWrite has to renew it.
    if (m_nCount == 0)
    {
        m_pLayer = nullptr;
        m_nMode = 0;
    }
}

void esScriptBuilder::OnTouchUpForWriting(POINT p, DWORD ms)
{
    if (m_calligraph.GetType() == 4)
    {
        m_calligraph.AddPoint(p, ms, eTouchUp);
        CompleteScript(ms);
    }
    // A tap that never moved (kind 3) leaves no ink.
    m_wFlags = 0;
    m_nCount = 0;
    m_nActive = -1;
    m_calligraph.Release();
}

void esScriptBuilder::CompleteScript(DWORD ms)
{
    if (!m_pLayer || !m_pHost || !m_pHost->IsWriteable()) return;
    m_script.Lock();
    if (m_calligraph.BuildScript(&m_script))
    {
        m_script.Transform(m_toPage);
        if (m_script.GetKind() == 4)
        {
            // A refused stroke is cleared so that it does not linger in the working script as if
            // it were on the page.
            if (m_pLayer->AddScripts(&m_script, ms))
                m_pHost->OnWrittenScript(4, ms);
            else
            {
                PlatformDiagnostic("ink", "a finished stroke of %u points was refused by the page's layer and dropped",
                                   m_script.GetCount());
                m_script.Clear();
            }
        }
    }
    m_script.Unlock();
}

void esScriptBuilder::OnTouchUpForShape(POINT p, DWORD ms)
{
    if (!m_pHost) return;
    if (m_wFlags & 0x0080)
    {
        CancelScript(1);
        return;
    }
    const DWORD now = GetTickCount();
    // No vertex was grabbed. A release near the lone first vertex doubles it, which MakeShape
    // turns into a dot, and a press under 400 ms beside a shape finishes it. A longer press leaves
    // the shape open.
    if (m_nActive < 0)
    {
        if (m_nCount == 1 && (m_wFlags & 0x0004))
        {
            if (BuilderDistance(p, m_v[0]) < GetHitRadius())
            {
                m_v[1] = m_v[0];
                m_nCount = 2;
                MakeShape(ms);
            }
            else
                CancelScript(1);
        }
        else if (m_nCount >= 2 && now - m_dwDown < 400 && now >= m_dwDown)
            MakeShape(ms);
        return;
    }
    const int tapped = m_nActive;
    m_nActive = -1;
    SetSharedActive(-1);
    // A drag that brings the first two vertices together ends the shape here instead of leaving
    // one too small to handle.
    if ((m_wFlags & 0x000C) && m_nCount >= 2 && BuilderDistance(m_v[0], m_v[1]) < GetHitRadius())
    {
        CancelScript(1);
        return;
    }
    const float fromDown = std::hypot((float)p.x / m_fScale - m_downX, (float)p.y / m_fScale - m_downY);
    // fromDown is in view units and the hit radius in builder units, hence the scale.
    const int tap = m_dwDown < now && now < m_dwDown + 300 && fromDown * m_fScale < (float)GetHitRadius();
    if (tap)
    {
        if ((m_wFlags & 0x0006) && !(m_wFlags & 0x0001))
        {
            CancelScript(1);
            return;
        }
        if (m_wFlags & 0x0008)
        {
            // Copied before MakeShape resets the shape. A tap on a vertex finishes the shape and
            // starts the next one there, so outlines can be chained; a dot (15) starts none.
            const POINT at = m_v[tapped];
            const int made = MakeShape(ms);
            if (made > 15)
            {
                m_nCount = 0;
                ShapeTouchDown(at);
            }
            return;
        }
    }
    if (m_nCount == 2 && (m_wFlags & 0x0004) && m_calligraph.GetType() > 4) GiveHandles();
}

int esScriptBuilder::MakeShape(DWORD ms)
{
    int kind = m_calligraph.GetType();
    if (kind < 5 || m_nCount < 2) return 0;
    if (m_v[0].x != m_v[1].x || m_v[0].y != m_v[1].y)
    {
        // Maps the kind being edited to its finished kind: 6 becomes 16, 9 becomes 21, and 10 and
        // 11 both become 19. Kind 5 maps to itself and so returns below with nothing made.
        static const int kFinished[14] = {5, 16, 17, 18, 21, 19, 19, 20, 20, 14};
        if (kind >= 5 && kind <= 13) kind = kFinished[kind - 5];
    }
    else
    {
        // Coinciding first vertices collapse to a dot with one vertex.
        m_nCount = 1;
        kind = 15;
    }
    // An early return keeps the vertices and the working script as they were. Past it the shape is
    // reset whether or not the layer accepts it, so the returned kind does not prove acceptance.
    if (kind <= 14) return kind;
    m_calligraph.SetType(kind);
    m_calligraph.SetVertexs(m_v, (UINT)m_nCount);
    // A dot is drawn 1.25 times as wide as the tool: 8 becomes 10.
    if (kind == 15 && m_pHost) m_calligraph.ResetLineWidth((int)(m_pHost->GetPenWidth(1) * 5) >> 2);
    m_script.Lock();
    m_calligraph.BuildScript(&m_script);
    m_script.Transform(m_toPage);
    if (m_script.GetKind() > 14)
    {
        if (!m_pLayer)
            m_script.Clear();
        else if (m_pLayer->AddScripts(&m_script, ms))
        {
            if (m_pHost) m_pHost->OnWrittenScript(m_script.GetKind() ? m_script.GetKind() : kind, ms);
        }
        else
        {
            PlatformDiagnostic("ink", "a finished shape of kind %d was refused by the page's layer and dropped", kind);
            m_script.Clear();
        }
    }
    m_script.Unlock();
    ResetShape();
    m_calligraph.Release();
    m_track.clear();
    return kind;
}

void esScriptBuilder::ResetShape()
{
    m_wFlags = 0;
    m_nCount = 0;
    m_nActive = -1;
}

void esScriptBuilder::BuildShapeScript()
{
    const int kind = m_calligraph.GetType();
    if (kind <= 4)
    {
        m_calligraph.Release();
        m_nCount = 0;
        m_nActive = -1;
        return;
    }
    // Kinds above 13 are finished ones and have no editing preview.
    if (kind > 13)
    {
        CancelScript(1);
        return;
    }
    m_calligraph.SetVertexs(m_v, (UINT)m_nCount);
    m_script.Lock();
    m_calligraph.BuildScript(&m_script);
    m_script.Transform(m_toPage);
    m_script.Unlock();
}

int esScriptBuilder::CancelScript(int make)
{
    // Called from the stage's command queue as well as the input thread.
    zSectionLocker hold(this);
    int answer;
    // Despite the name, a nonzero make finishes a shape of kind 6 or more when it has two
    // vertices. MakeShape may return early, so the release and resets that follow run in either
    // case.
    if (make && m_calligraph.GetType() > 5)
    {
        MakeShape(GetTickCount());
        m_calligraph.Release();
        answer = 1;
    }
    else
        answer = m_calligraph.Release();
    ResetShape();
    m_track.clear();
    m_pArea.reset();
    if (!m_script.IsEmpty()) ClearWorkingScript();
    if (m_pLayer) ResetSharedStroke(-1);
    return answer;
}

// The render thread draws the shared stroke under its lock: it changes only under it too.
void esScriptBuilder::ClearWorkingScript()
{
    m_script.Lock();
    m_script.Clear();
    m_script.Unlock();
}

void esScriptBuilder::ResetSharedStroke(int active)
{
    esStroke* shared = esStroke::GetShared(m_pLayer);
    shared->Lock();
    if (active >= -1) shared->SetActiveVertex(active);
    shared->Reset();
    shared->Unlock();
}

int esScriptBuilder::OnHittest(const zPoint& point)
{
    if (!m_pLayer || m_nCount <= 0) return 0;
    m_nActive = HittestVertex(DPtoLP((float)point.x, (float)point.y));
    esStroke* shared = esStroke::GetShared(m_pLayer);
    shared->Lock();
    // The hovered vertex is shared with the drawing side; the result tells the caller whether it
    // changed.
    const int changed = m_pLayer->SetActiveVertex(m_nActive);
    shared->Unlock();
    return changed;
}

void esScriptBuilder::SetSharedActive(int index)
{
    esStroke* shared = esStroke::GetShared(m_pLayer);
    shared->Lock();
    m_pLayer->SetActiveVertex(index);
    shared->Unlock();
}

int esScriptBuilder::IsWritting() const
{
    // The render thread asks for its time stamps.
    auto* self = const_cast<esScriptBuilder*>(this);
    zSectionLocker hold(self);
    return m_calligraph.GetType() == 4 ? 1 : 0;
}

int esScriptBuilder::CheckConvert(int timed)
{
    zSectionLocker hold(this);
    // Applies to a shape tool whose press is still being drawn as pen ink, with no vertex placed.
    if (m_nMode != 5 || m_nCount != 0 || !m_pHost) return 0;
    const int tool = m_pHost->GetBaton();
    if (tool < 1 || tool > 4) return 0;
    if (timed)
    {
        const DWORD now = GetTickCount();
        if (now < m_dwDown || now - m_dwDown < 250) return 0;
    }
    m_nMode = tool;
    m_calligraph.Release();
    m_calligraph.Initialize((WORD)tool, m_pHost->GetPenColor(tool), (int)m_pHost->GetPenWidth(tool));
    m_track.clear();
    m_wFlags = 0;
    // The vertex is passed by value because ShapeTouchDown zeroes m_v. It also overwrites
    // m_wFlags, so 0x0200 has to be added afterwards.
    ShapeTouchDown(m_v[0]);
    m_wFlags |= 0x0200;
    return 1;
}

int esScriptBuilder::OnTimer()
{
    zSectionLocker hold(this);
    // 0x0040 marks a hold already handled, so it acts once per press. The function returns 1 when
    // there is nothing more to wait for and 0 to be asked again.
    if (!m_pHost || (m_wFlags & 0x0040)) return 1;
    if (!Elapsed(500)) return 0;
    if (m_wFlags & 0x0002)
    {
        if (!Elapsed(800)) return 0;
        if (m_wFlags & 0x0080)
        {
            // While the press lasts, restarting the clock repeats the command every 800 ms until
            // the host returns 0.
            if (!m_pHost->ExcuteCommand(1)) return 1;
            m_wFlags = 0x0082;
            m_dwDown = GetTickCount();
            return 0;
        }
    }
    else if ((m_wFlags & 0x0004) && !(m_wFlags & 0x0001))
    {
        const POINT down = DPtoLP(m_downX, m_downY);
        // The second press landed away from the first vertex, so holding still places the second
        // vertex without any movement.
        if (m_nCount >= 1 && BuilderDistance(down, m_v[0]) > GetCurrentToler())
        {
            OnBeginMoveVector(down);
            if (m_nActive >= 0) OnTouchMoveForShape(down);
        }
        else
        {
            const int kind = m_calligraph.GetType();
            if (kind >= 3 && kind <= 5)
            {
                if (!Elapsed(800)) return 0;
                CancelScript(1);
                // Set after CancelScript, which zeroes the flags. 0x0080 makes MoveEvent ignore
                // the rest of the press, and the first command follows after another 800 ms.
                m_wFlags = 0x0082;
                m_dwDown = GetTickCount();
                return 0;
            }
        }
    }
    else if ((m_wFlags & 0x0008) && m_nCount >= 2 && m_nActive < 0)
    {
        const int kind = m_calligraph.GetType();
        if (kind >= 6 && kind <= 13)
        {
            // Holding beside an open shape for half a second switches its line style, and the
            // rebuild shows it at once.
            m_calligraph.SwitchLineStyle();
            BuildShapeScript();
        }
    }
    m_wFlags |= 0x0040;
    return 1;
}

int esScriptBuilder::UpdateStroke()
{
    // The render thread asks while the input thread may rebind or finish: under the builder's
    // lock, then the script's, then the shared stroke's, the order every event keeps.
    zSectionLocker hold(this);
    if (!m_pLayer || !m_script.IsPending()) return 0;
    m_script.Lock();
    m_pLayer->TakeStroke(&m_script);
    m_script.Unlock();
    return 1;
}

int esScriptBuilder::IsActive()
{
    zSectionLocker hold(this);
    if (!m_pLayer) return 0;
    esStroke* s = esStroke::GetShared(m_pLayer);
    s->Lock();
    // Reports a stroke whose latest revision has not been drawn yet; kinds below 4 do not count.
    const int active = !s->IsEmpty() && s->GetRevision() != esStroke::m_dwDrawnRevision && s->GetKind() >= 4 ? 1 : 0;
    s->Unlock();
    return active;
}

void esScriptBuilder::OnLineColorChange(DWORD argb)
{
    zSectionLocker hold(this);
    // The calligraph is updated even without a layer, so ink built later uses the new colour; the
    // shared stroke needs a binding.
    m_calligraph.ResetColor(argb);
    if (!m_pLayer) return;
    esStroke* shared = esStroke::GetShared(m_pLayer);
    shared->Lock();
    shared->SetColor(argb);
    shared->Unlock();
}

void esScriptBuilder::OnLineWidthChange(int width)
{
    zSectionLocker hold(this);
    m_calligraph.ResetLineWidth(width);
    if (!m_pLayer) return;
    esStroke* shared = esStroke::GetShared(m_pLayer);
    shared->Lock();
    // A negative width becomes 0 here instead of wrapping in the cast.
    shared->SetWidth((UINT)std::max(0, width));
    shared->Unlock();
}
