// Interactive creation: the shape for a kind, the mouse steps (automatic and step mode), the
// figure in progress, and the holder the view's agent keeps.
#include "document/shapes/esshapecreator.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "base/zgeometry.h"
#include "base/zsystem.h"
#include "base/ztime.h"
#include "document/canvas/esshapedime.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseg.h"
#include "document/segments/esseglinkline.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegpoint.h"
#include "document/shapes/esdrawingmodifier.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeholder.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esshapelink.h"
#include "document/shapes/esshapepath.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// These are the Windows numbers of WM_LBUTTONDOWN, WM_LBUTTONUP and WM_RBUTTONUP, so a view can
// pass its message on unchanged.
enum : int
{
    kLeftDown = 0x201,
    kLeftUp = 0x202,
    kRightUp = 0x205,
};
// A release this soon after the press is a click, not the end of a drag.
const DWORD kClickTime = 300;
// This kind has rules of its own below: every left release advances the point index, snapping
// waits for Shift, and Draw adds construction handles.
const WORD kBezierRun = 0x4703;
// This kind shares the construction handles in Draw but none of the run's other rules.
const WORD kBezierControl = 0x710C;

// The shape class a kind's high bits name; null for kinds without one.
esShapeBase* MakeShape(esSnapManager* snap, WORD kind, DWORD param)
{
    // Only the top four bits choose the class, so 0x4712 gives 0x4000 and a path. The caller owns
    // the result.
    switch (kind & 0xF000)
    {
    case 0x4000: return new esShapePath(snap, kind, param);
    case 0x5000: return new esShapeCap(snap, kind, param);
    case 0x6000: return new esShapeLine(snap, kind, param);
    case 0x7000: return new esShapeControl(snap, kind);
    case 0x8000: return new esShapeDime(snap, kind, param);
    // Here the next four bits decide as well: 0xE003 has 0 there and becomes a line shape, 0xE103
    // has 1 and becomes a path. The casts give both branches one pointer type.
    case 0xE000: return (kind & 0x0F00) == 0 ? static_cast<esShapeBase*>(new esShapeLine(snap, kind, param))
                                             : static_cast<esShapeBase*>(new esShapePath(snap, kind, param));
    case 0x9000: return new esShapeLink(snap, kind, param);
    case 0xA000:
    {
        // For a placeholder the parameter is the hold word. It is set without undo, since the
        // holder is new and belongs to no document yet.
        auto* holder = new esShapeHolder(zPoint(snap ? snap->GetSnapPoint(0) : POINT{0, 0}), kind);
        if (holder->IsPlaceHolder()) holder->SetHoldWord(param, nullptr);
        return holder;
    }
    default: return nullptr;
    }
}

// Controls (0x7000), dimensions (0x8000) and holders (0xA000) answer 0, so the tool pen is never
// copied into their shapes.
int IsLineKind(WORD kind)
{
    switch (kind & 0xF000)
    {
    case 0x4000:
    case 0x5000:
    case 0x6000:
    case 0x9000:
    case 0xE000: return 1;
    default: return 0;
    }
}

// Null for a missing segment as well as for one of another class, so callers can test and use the
// result in one step.
esSegLinkLine* LinkLine(esSeg* seg)
{
    return seg && seg->isKindOf(esSegLinkLine::ID()) ? static_cast<esSegLinkLine*>(seg) : nullptr;
}

} // namespace

// ============================================================================ esGraphCreator

esGraphCreator::esGraphCreator(esSnapManager* snap, const esPenInfo& pen, esShapeBase* shape, WORD kind)
    : m_pen(pen), m_pShape(shape), m_pSeg(shape ? shape->GetSeg() : nullptr), m_nKind(kind)
{
    if (snap) m_ptStart = snap->GetSnapPoint(0);
    // Time and start point are taken together at construction; the first left release is measured
    // against both to tell a click from a drag.
    m_dwStepTime = zApiGetTickCount();
}

esGraphCreator::esGraphCreator(esSnapManager* snap, const esPenInfo& pen, WORD kind, DWORD param)
    : m_pen(pen), m_nKind(kind)
{
    m_pShape = MakeShape(snap, kind, param);
    if (m_pShape)
    {
        m_pSeg = m_pShape->GetSeg();
        // A tool pen whose colour word is 0 skips all of this: the new shape keeps the pen it was
        // built with, and m_pen stays as passed.
        if (m_pen.m_crColor != 0)
        {
            const WORD high = kind & 0xF000;
            // For these shapes the tool pen is reset and the shape is left alone; Draw then takes
            // its colour from the reset pen.
            if (high == 0x7000 || high == 0x8000 || (m_pSeg && m_pSeg->type() == 0x6006))
                m_pen.Reset();
            // The kinds whose shape is a line (paths, caps, lines, connectors) are drawn with
            // the tool pen unless their own pen has no colour word; holders keep their own.
            else if (IsLineKind(kind) && m_pShape->isKindOf(esShapeLine::ID()))
            {
                esPenInfo* own = static_cast<esShapeLine*>(m_pShape)->GetPenInfo();
                if (own->m_crColor != 0)
                {
                    // The copy goes into the shape's own pen, so doubling the width for a point
                    // leaves m_pen as the tool set it.
                    m_pen.CopyTo(own);
                    // A point is drawn as a dot of radius the pen width: doubled, it shows.
                    if (m_pSeg && m_pSeg->isKindOf(esSegPoint::ID())) own->m_nWidth *= 2;
                }
            }
            else
                m_pen.Reset();
        }
    }
    m_nPtIndex = 1;
    m_dwStepTime = zApiGetTickCount();
    if (snap) m_ptStart = snap->GetSnapPoint(0);
}

esGraphCreator::~esGraphCreator()
{
    // A shape with a parent belongs to that parent and must outlive the creator; deleting it here
    // would leave the parent with a dangling pointer.
    if (m_pShape && !m_pShape->GetParent()) delete m_pShape;
}

// Ownership passes to the caller. With the segment pointer cleared too, later steps answer 0, Draw
// does nothing and the destructor has nothing to delete.
esShapeBase* esGraphCreator::Detach()
{
    esShapeBase* shape = m_pShape;
    m_pShape = nullptr;
    m_pSeg = nullptr;
    return shape;
}

void esGraphCreator::Discard()
{
    if (m_pShape && !m_pShape->GetParent())
    {
        // A connector lets go of the groups it was glued to before it goes.
        if (esSegLinkLine* link = LinkLine(m_pSeg))
        {
            // Both ends are released, 0 the near one and 1 the far one, while the segment still
            // exists; deleting the shape takes the segment with it.
            link->SetLinkInfo(0, static_cast<esObject*>(nullptr), -1, 0);
            link->SetLinkInfo(1, static_cast<esObject*>(nullptr), -1, 0);
        }
        delete m_pShape;
    }
    m_pShape = nullptr;
    m_pSeg = nullptr;
}

void esGraphCreator::SetMatrix(Gdiplus::Matrix* m)
{
    if (!m) return;
    Gdiplus::REAL e[6];
    m->GetElements(e);
    m_matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    if (m_pShape) m_pShape->AppendMatrix(&m_matrix, nullptr);
}

int esGraphCreator::SetPointPos(esSnapManager* snap, UINT keys, int message)
{
    // Bit 0x10 is decided here alone, whatever the caller passed: the segment sees it set on a
    // left release and clear on other messages.
    if (message == kLeftUp)
        keys |= 0x10;
    else
        keys &= ~0x10u;
    // The segment's type chooses the mode, not m_nKind, because a caller's own shape may come with
    // any kind code.
    if (m_pSeg && (m_pSeg->type() & 0xF000) == 0xE000) return SetPointPos_ForAutomatic(snap, keys, message);
    return SetPointPos_ForNormalize(snap, keys, message);
}

int esGraphCreator::SetPointPos_ForAutomatic(esSnapManager* snap, UINT keys, int message)
{
    // In this mode a right release always abandons the figure. The answer is still "ended", so the
    // caller must check GetShape for null before taking a shape.
    if (message == kRightUp)
    {
        Discard();
        return ES_CREATE_DONE;
    }
    if (!m_pSeg) return 0;
    // The segment decides when a point is finished. Its "advance" answer moves the index here and
    // is reported as plain "taken", so callers need not know about indexes.
    const int r = m_pSeg->SetPointPos(snap, m_nPtIndex, keys, &m_matrix);
    if (r == ES_CREATE_TAKEN_ADVANCE)
    {
        m_nPtIndex++;
        return ES_CREATE_TAKEN;
    }
    if (r == ES_CREATE_DONE) m_pSeg->SetModifiedFlags(0);
    return r;
}

int esGraphCreator::SetPointPos_ForNormalize(esSnapManager* snap, UINT keys, int message)
{
    if (!m_pShape || !m_pSeg) return 0;
    int result;
    if (message == kRightUp)
    {
        // Points count from 1, so index 0 is no point: it asks the segment to finish with what it
        // has. Only the "keep" answer saves the figure; any other discards it.
        const int e = m_pSeg->SetPointPos(snap, 0, keys, &m_matrix);
        if (e == ES_CREATE_KEEP)
            m_pSeg->SetModifiedFlags(0);
        else
            Discard();
        result = ES_CREATE_DONE;
    }
    else
    {
        if (message == kLeftUp)
        {
            int advance = 0;
            // Only the release for the first point can be a click; later releases, and every
            // release of a Bezier run, advance at once. Pressed at 1000 ms and released at 1200
            // ms, the index stays at 1 and the next click places the point.
            if (m_pSeg->type() != kBezierRun && m_nPtIndex == 1)
            {
                if (zApiGetTickCount() - m_dwStepTime > kClickTime)
                {
                    const POINT at = snap->GetSnapPoint(0);
                    // The distance is the sum of both axes, in long long so that far apart
                    // coordinates cannot overflow. From (0, 0) to (30, -40) it is 70, a drag when
                    // the snap range is 50.
                    const long long span = std::llabs((long long)at.x - m_ptStart.x) + std::llabs((long long)at.y - m_ptStart.y);
                    if (span > (long long)snap->GetRange())
                        advance = 1;
                    else
                    {
                        // A slow release near the start may still end a real figure, so its extent
                        // decides: 250 wide and 160 high gives 410, above 400, and the index
                        // advances.
                        const zRect& solid = m_pSeg->GetSolidRect(1);
                        advance = std::abs(solid.Width()) + std::abs(solid.Height()) > 400;
                    }
                }
            }
            else
                advance = 1;
            if (advance)
            {
                m_nPtIndex++;
                m_dwStepTime = zApiGetTickCount();
            }
        }
        // The connector's far end glues to whatever link point lies under the pointer.
        if (esSegLinkLine* link = LinkLine(m_pSeg))
        {
            int index = -1;
            esObject* target = snap->GetLinkInfo(index);
            link->SetLinkInfo(1, target, index, 0);
        }
        const int e = m_pSeg->SetPointPos(snap, m_nPtIndex, keys, &m_matrix);
        if (e == ES_CREATE_TAKEN_ADVANCE)
        {
            // A release that already advanced above has index 2 or more, so this step never counts
            // one release twice; it serves a click that the segment itself accepts as a finished
            // point.
            if (message == kLeftUp && m_nPtIndex == 1) m_nPtIndex = 2;
            result = ES_CREATE_TAKEN;
        }
        else
            result = e;
        // The index names the point being placed, so the one before it is the last finished: at
        // index 3 the shape is asked about 2. A complete figure goes through the right-release
        // branch, which closes it the same way as by hand. That branch never gets back here, so
        // the recursion is one level deep.
        if (message == kLeftUp && result == ES_CREATE_TAKEN && m_pShape->CheckEndDrawing(m_nPtIndex - 1, 1))
            return SetPointPos_ForNormalize(snap, 0, kRightUp);
    }
    // With 0 as its last argument the shape is told that drawing has ended rather than asked
    // whether it is complete. After Discard there is no shape, hence the test.
    if (result == ES_CREATE_DONE && m_pShape) m_pShape->CheckEndDrawing(m_nPtIndex - 1, 0);
    return result;
}

int esGraphCreator::OnPreSnap(esSnapManager*, POINT, UINT& keys, int)
{
    // Every kind but the Bezier run snaps without a condition, and its keys stay untouched.
    if (m_nKind != kBezierRun) return 1;
    if (keys & 0x4)
    {
        // The keys are changed in place, so a caller that passes them on to SetPointPos afterwards
        // no longer reports Shift to the segment.
        keys &= ~0x4u;
        return 1;
    }
    return 0;
}

void esGraphCreator::SnapPointWhenCreate(esSnapManager* snap)
{
    if (m_pSeg && m_nPtIndex > 0) m_pSeg->SnapPointWhenCreate(snap);
}

void esGraphCreator::SnapFarPoints(esSnapManager* snap, POINT p, int n)
{
    if (m_pSeg && m_nPtIndex > 0) m_pSeg->SnapFarPoints(snap, p, n, -m_nPtIndex);
}

void esGraphCreator::Draw(esRender* r, esSnapManager* snap)
{
    if (!m_pShape || !m_pSeg || !r) return;
    // The segment prepares its points before they are read; GetPts below then hands out arrays
    // that this method owns.
    m_pSeg->ResetPointsForCreate();
    POINT* pts = nullptr;
    BYTE* types = nullptr;
    const int n = m_pSeg->GetPts(pts, types);
    // Both arrays are wrapped before the first early return, so they are freed even when there is
    // nothing to draw.
    std::unique_ptr<POINT[]> ownPts(pts);
    std::unique_ptr<BYTE[]> ownTypes(types);
    eg_graphics::egGraphics* g = r->GetGraphics(3);
    if (n <= 0 || !g) return;

    const DWORD colour = r->GetColor(m_pen.m_crColor);
    const float width = (float)r->GetLPM(1, 0.01f);
    const float radius = (float)zPixel(3);
    // Dots and construction handles are drawn in device pixels.
    auto inDevice = [&](const std::function<void(const Gdiplus::Matrix&)>& draw) {
        // The page transform is fetched before it is reset, and the callback maps its points with
        // it. Positions thus follow the zoom while dot radius and line width stay in pixels.
        Gdiplus::Matrix toPage;
        g->GetTransform(&toPage);
        const UINT state = g->Save();
        g->ResetTransform();
        draw(toPage);
        g->Restore(state);
    };
    auto dot = [&](const Gdiplus::Matrix& m, POINT p, DWORD argb) {
        Gdiplus::PointF d = pttoptf(p);
        m.TransformPoints(&d, 1);
        eg_graphics::egSolidBrush brush{Gdiplus::Color(argb)};
        g->FillEllipse(&brush, d.X - radius, d.Y - radius, 2 * radius, 2 * radius);
    };

    // A single point gives a path without any line to stroke, so it shows as a dot. Past this
    // branch n is at least 2, which the reads of pts[n - 2] below rely on.
    if (n == 1)
    {
        inDevice([&](const Gdiplus::Matrix& m) { dot(m, pts[0], colour); });
        return;
    }
    {
        std::unique_ptr<Gdiplus::Point[]> gp(new Gdiplus::Point[n]);
        for (int i = 0; i < n; i++) gp[i] = Gdiplus::Point(pts[i].x, pts[i].y);
        eg_graphics::egPath path(gp.get(), types, n);
        eg_graphics::egPen pen(colour, width);
        g->DrawPath(&pen, &path);
    }
    if ((m_nKind != kBezierRun && m_nKind != kBezierControl) || !snap) return;

    const DWORD opaque = colour | 0xFF000000u;
    // A and B are the last two points of the figure, and S is the point under the pointer.
    const POINT A = pts[n - 2], B = pts[n - 1], S = snap->GetSnapPoint(0);
    inDevice([&](const Gdiplus::Matrix& m) {
        auto device = [&](POINT p) {
            Gdiplus::PointF d = pttoptf(p);
            m.TransformPoints(&d, 1);
            return d;
        };
        // With two or three points only the dots at A and S appear; B and the four handle lines
        // need a fourth.
        if (n > 3)
        {
            // C1 lies two thirds of the way from A to B, C2 three quarters of the way from S to B:
            // A.x 0 and B.x 90 give 60, S.x 200 and B.x 100 give 125. Multiplying before dividing
            // keeps the integer result from losing the fraction early.
            const POINT C1{A.x + (B.x - A.x) * 2 / 3, A.y + (B.y - A.y) * 2 / 3};
            const POINT C2{S.x + (B.x - S.x) * 3 / 4, S.y + (B.y - S.y) * 3 / 4};
            eg_graphics::egPen near(r->GetColor(0x2F02) | 0xFF000000u, 1.0f);
            eg_graphics::egPen far(r->GetColor(0x5F04) | 0xFF000000u, 1.0f);
            g->DrawLine(&near, device(B), device(C1));
            g->DrawLine(&near, device(B), device(C2));
            g->DrawLine(&far, device(A), device(C1));
            g->DrawLine(&far, device(S), device(C2));
            dot(m, B, opaque);
        }
        dot(m, A, opaque);
        dot(m, S, opaque);
    });
}

// ============================================================================ esShapeCreator

esShapeCreator::~esShapeCreator()
{
    ClearCreateInfo();
}

WORD esShapeCreator::GetCreateType() const
{
    return m_wCreateType;
}

int esShapeCreator::MakesFigure(WORD kind)
{
    // The tool buttons ask on every idle update: each kind is tried once.
    static std::map<WORD, int> known;
    const auto found = known.find(kind);
    if (found != known.end()) return found->second;
    // The answer comes from a real trial: a shape is built with parameter 0 at a fresh manager's
    // point, asked for its segment and deleted again.
    esSnapManager snap;
    std::unique_ptr<esShapeBase> shape(MakeShape(&snap, kind, 0));
    const int makes = shape && shape->GetSeg() ? 1 : 0;
    known.emplace(kind, makes);
    return makes;
}

int esShapeCreator::Initialize(int kind)
{
    // This must come before the kind is stored, because clearing also sets the kind to 0.
    ClearCreateInfo();
    m_wCreateType = (WORD)kind;
    switch (kind)
    {
    case 0x4712:
    case 0x4713:
    case 0x4714: return 0;
    case 0x6010: return 129;
    case 0xE003:
    case 0xE288:
    case 0xE289: return 112;
    case 0xE103:
    case 0xE105:
    case 0xE106:
    case 0xE108:
    case 0xE109:
    case 0xE401:
    case 0xE402:
    case 0xE501: return 16;
    case 0xE10A: return 32;
    default: return 1;
    }
}

void esShapeCreator::SetCreateInfo(esSnapManager* snap, const esPenInfo& pen, esShapeBase* shape, WORD kind)
{
    m_wCreateType = kind;
    // The pointer is overwritten without a delete, so a creation still held would leak;
    // ClearCreateInfo has to come first.
    m_pCreator = new esGraphCreator(snap, pen, shape, kind);
}

void esShapeCreator::SetCreateInfo(esSnapManager* snap, const esPenInfo& pen, DWORD param)
{
    // The kind is the one Initialize kept. If it is 0, no shape is made and the creation's steps
    // answer 0.
    m_pCreator = new esGraphCreator(snap, pen, m_wCreateType, param);
}

void esShapeCreator::SetMatrixs(Gdiplus::Matrix* shapeMatrix, Gdiplus::Matrix* other)
{
    if (other)
    {
        Gdiplus::REAL e[6];
        other->GetElements(e);
        m_matrix.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    }
    // The shape's matrix goes only to an existing creation and is not remembered for a later one,
    // so this call belongs after SetCreateInfo.
    if (m_pCreator) m_pCreator->SetMatrix(shapeMatrix);
}

void esShapeCreator::SetUserSymbol(esSnapManager* snap, esShapeBase* symbol)
{
    m_wCreateType = 0xB002;
    m_pSymbolPlacer = new esDrawingModifier(snap, symbol);
}

void esShapeCreator::ClearCreateInfo()
{
    // Deleting the creation also deletes a shape nobody owns, so a finished shape must be detached
    // or inserted first. The pointers are nulled, which makes a second call, or the destructor
    // after one, harmless.
    delete m_pCreator;
    m_pCreator = nullptr;
    delete m_pSymbolPlacer;
    m_pSymbolPlacer = nullptr;
    m_wCreateType = 0;
}
