// The coordinate axes segment: creation, the outline with break marks, keeping the ranges near
// the origin, handles and group transforms, drawing, the scene, hit tests, snapping, storage and
// drag snapshots.
#include "document/segments/essegaxis.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/espeninfo.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/geometry/wqlbclist.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/shapes/esshapeline.h"
#include "document/shapes/esvertexgroup.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esfont.h"
#include "document/style/esstyleexchanger.h"
#include "document/style/esstylesheet.h"
#include "document/text/esformulabox.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// Files before this version keep no presence byte: all three boxes follow.
const DWORD kSaPresenceVersion = 0x01060308;
// The flags and pen a holding shape takes.
const DWORD kSaShapeFlags = 0x40700B7;
const DWORD kSaPenColour = 0xFF01;
const int kSaPenWidth = 80;
// Break marks: a gap up to this long has none; each zigzag takes twice this along the axis and
// reaches this far to each side.
const int kSaBreakFree = 250;
const int kSaZigzag = 500;
// The largest gap that CheckPointsPositon leaves, 1500, has room for both zigzags: a lead of 250
// and two marks of 500 end at 1250, which leaves 250 of plain line before the range.
const int kSaMaxZigzags = 2;
// Ranges near the origin (CheckPointsPositon).
const int kSaNear = 400;
const int kSaMaxGap = 1500;
const int kSaMinLengthStart = 2000;
const int kSaMinLength = 4000;
// An origin this far outside a range carries the range along when dragged.
const int kSaCarry = 100;
// Drawing and hit test flags.
const DWORD kSaTextOverlay = 0x20000000;
const DWORD kSaEditedOver = 0x10000000;
const UINT kSaCtrl = 8;
const int kSaHitBox = 23;
const int kSaHitBoxEx = 24;
const int kSaHitLabel = 26;
// Group operations.
const DWORD kSaOpMove = 1117;
const DWORD kSaOpScale = 1118;
const DWORD kSaOpRotate = 1119;
// Snap kinds.
const DWORD kSaSnapHandle = 2;
const int kSaSnapAxisPoint = 32;
const int kSaSnapGridPoint = 512;

// Indexed by box: 0 goes left of and below its anchor, 1 below it, 2 to its left. Positive y is
// down, since y1, the smaller value, is the top end.
const Gdiplus::PointF kSaDefaultOffsets[3] = {Gdiplus::PointF(-400, 400), Gdiplus::PointF(0, 100), Gdiplus::PointF(-400, 0)};

esFormulaBox* SaNewBox(esObject* parent)
{
    auto* box = new esFormulaBox;
    box->SetParent(parent);
    return box;
}
} // namespace

const WCHAR esSegAxis::classid_esSegAxis[] = u"esSegAxis";

// className() answers the base segment's name, as the family's other segments do.
ZOBJECT_IDENTITY(esSegAxis, esSeg)

esSegAxis::esSegAxis()
    : m_wFont(0), m_byYCount(0), m_byActive(0), m_pBoxes{nullptr, nullptr, nullptr}, m_byOverlay(0), m_wDrag(0)
{
    m_wType = ES_SEG_AXIS;
}

esSegAxis::~esSegAxis()
{
    DeleteBoxes();
}

// The pointers are nulled as well as freed, because Initialize goes on using the array and Draw,
// HitTest and RecalcLayout take null to mean an absent box.
void esSegAxis::DeleteBoxes()
{
    for (esFormulaBox*& b : m_pBoxes)
    {
        delete b;
        b = nullptr;
    }
}

POINT esSegAxis::GetStoredPoint(int i) const
{
    return i >= 0 && i < m_nVertex ? m_pVertex[i] : POINT{0, 0};
}

// The corners come by value and are gathered in a local array, so a caller may pass points read
// from m_pVertex itself. The old array is dropped and the count zeroed before AddLines, so that
// exactly three vertices remain.
void esSegAxis::SetStoredPoints(POINT origin, POINT nearCorner, POINT farCorner)
{
    const POINT three[3] = {origin, nearCorner, farCorner};
    delete[] m_pVertex;
    m_pVertex = nullptr;
    m_nVertex = 0;
    AddLines(three, 3);
    SetModifiedFlags(0);
}

// Fewer than three vertices counts as empty too, so the drawing, hit test and outline code can ask
// this without checking m_nVertex first. The ends must be exactly equal; CheckPointsPositon makes
// them so by putting both on the origin.
int esSegAxis::IsXEmpty() const
{
    return m_nVertex < 3 || m_pVertex[1].x == m_pVertex[2].x ? 1 : 0;
}

int esSegAxis::IsYEmpty() const
{
    return m_nVertex < 3 || m_pVertex[1].y == m_pVertex[2].y ? 1 : 0;
}

// ---------------------------------------------------------------- creation

void esSegAxis::Initialize(esStyleSheet* sheet, esAxisObj* axis, WORD font, WORD boxes)
{
    if (esObject* parent = GetParent(); parent && parent->isKindOf(esShapeLine::ID()))
    {
        auto* shape = static_cast<esShapeLine*>(parent);
        shape->m_dwFlags = kSaShapeFlags;
        shape->GetPenInfo()->m_crColor = kSaPenColour;
        shape->GetPenInfo()->m_nWidth = kSaPenWidth;
    }
    // Without an axis object both corners stay at (0, 0), so both ranges begin empty. With one,
    // its rectangle is taken relative to its origin: left 1000, right 6000 and origin 3000 give x1
    // = -2000 and x2 = 3000.
    POINT p1{0, 0}, p2{0, 0};
    if (axis)
    {
        const zPoint o = axis->GetOrigin();
        p1 = POINT{axis->GetLeft() - o.x, axis->GetTop() - o.y};
        p2 = POINT{axis->GetRight() - o.x, axis->GetBottom() - o.y};
    }
    SetStoredPoints(POINT{0, 0}, p1, p2);
    m_wFont = font;
    if (axis) m_axis.CopyFrom(axis);
    DeleteBoxes();
    // Bit i asks for box i, so boxes = 5 makes boxes 0 and 2 and leaves box 1 absent. No undo is
    // passed, so these additions are not recorded.
    for (int i = 0; i < 3; i++)
        if (boxes & (1 << i)) AddOrRemoveTextBox(sheet, (BYTE)i, 1, nullptr);
    for (int i = 0; i < 3; i++) m_ptOffsets[i] = kSaDefaultOffsets[i];
    OnCreate(sheet);
}

// Maps (0, 0) through the segment matrix to see where it lands, then appends the shift that
// carries it to origin. If it lands on (100, 50) and origin is (400, 250), the shift is (300,
// 200). The scale is prepended, so it acts on function units first and leaves (0, 0) fixed, which
// keeps the shift right.
void esSegAxis::GetAxisTransfrom(Gdiplus::Matrix& m, POINT origin)
{
    float e[6];
    m_matrix.GetElements(e);
    m.SetElements(e[0], e[1], e[2], e[3], e[4], e[5]);
    Gdiplus::PointF q(0, 0);
    m.TransformPoints(&q, 1);
    if (q.X != (float)origin.x || q.Y != (float)origin.y)
        m.Translate((float)origin.x - q.X, (float)origin.y - q.Y, Gdiplus::MatrixOrderAppend);
    m.Scale(m_axis.xScale, m_axis.yScale, Gdiplus::MatrixOrderPrepend);
}

// Handles the four ends one by one, and an end moves only when the origin lies beyond it. The
// lambdas compute in 64 bits because the sums could leave the range of LONG, and they write
// through references, so a later check sees ends already moved by an earlier one.
void esSegAxis::CheckPointsPositon()
{
    if (m_nVertex < 3) return;
    const LONG ox = m_pVertex[0].x, oy = m_pVertex[0].y;
    LONG &x1 = m_pVertex[1].x, &y1 = m_pVertex[1].y, &x2 = m_pVertex[2].x, &y2 = m_pVertex[2].y;
    // The start end of a range beyond the origin: onto the origin when near it, else no farther
    // than the largest gap while the range keeps its minimum length.
    auto towards = [](long long o, LONG& end, long long other, int minLength) {
        const long long near = o + kSaNear;
        // With o = 0 and other = 5000 on the x axis, lim is min(3000, 1500) = 1500: an end at 1800
        // comes back to 1500, one at 1000 stays, and one at 300 snaps to 0. With other = 2300, lim
        // is 300, below near, so no gap can be kept and the end goes to the origin.
        const long long lim = std::min(other - minLength, o + kSaMaxGap);
        if (end < near)
            end = (LONG)o;
        else if (near < lim)
            end = esClampToInt(std::min<long long>(end, lim));
        else
            end = (LONG)o;
    };
    auto away = [](long long o, LONG& end, long long other) {
        const long long near = o - kSaNear;
        // The mirror case, for an origin past the far end: o = 0, other = -6000 and end = -1800
        // give lim = max(-2000, -1500) = -1500, and the end moves to -1500.
        const long long lim = std::max(other + kSaMinLength, o - kSaMaxGap);
        if (near < end)
            end = (LONG)o;
        else if (lim < near)
            end = esClampToInt(std::max<long long>(end, lim));
        else
            end = (LONG)o;
    };
    // An end dragged across the other one is settled here too. With ox = 0, x1 = 1000 and x2 =
    // -1000, the first call finds no room and sets x1 to 0, then the second sets x2 to 0, which
    // leaves an empty range instead of an inverted one.
    if (ox < x1) towards(ox, x1, x2, kSaMinLengthStart);
    if (x2 < ox) away(ox, x2, x1);
    if (oy < y1) towards(oy, y1, y2, kSaMinLength);
    if (y2 < oy) away(oy, y2, y1);
}

// ---------------------------------------------------------------- the outline

void esSegAxis::Build(int)
{
    // Clears the outline, so m_pPts stays null after a build without three vertices. This is why
    // Draw, Load and DoSnap test m_pPts a second time after calling Build.
    if (m_nVertex < 3)
    {
        m_byYCount = 0;
        SetPtInfo(nullptr, nullptr, 0, ES_PATH_LINE, 0);
        return;
    }
    const LONG ox = m_pVertex[0].x, oy = m_pVertex[0].y;
    const LONG x1 = m_pVertex[1].x, y1 = m_pVertex[1].y, x2 = m_pVertex[2].x, y2 = m_pVertex[2].y;
    // The axis object takes its range relative to the origin. The differences are taken in 64 bits
    // and clamped, since two far apart LONG values can overflow when subtracted.
    RECT range{esClampToInt((long long)x1 - ox), esClampToInt((long long)y1 - oy),
               esClampToInt((long long)x2 - ox), esClampToInt((long long)y2 - oy)};
    m_axis.InitSize(&range, zPoint(ox, oy), 1);
    auto zigzags = [](LONG lo, LONG o, LONG hi) {
        // The gap runs from the origin to the nearer range end and is 0 when the origin lies
        // inside. A gap of 600 gives 350 / 500 = 0 zigzags, 1000 gives 1 and 1500 gives 2.
        // Rounding down keeps the marks within the gap, and the cap holds for larger gaps in
        // stored points.
        const long long gap = o < lo ? (long long)lo - o : hi < o ? (long long)o - hi : 0;
        if (gap <= kSaBreakFree) return 0;
        return (int)std::min<long long>((gap - kSaBreakFree) / kSaZigzag, kSaMaxZigzags);
    };
    const int nx = zigzags(x1, ox, x2), ny = zigzags(y1, oy, y2);
    // Two points per plain figure, and for n zigzags 2n + 2 more: the first centre point, two side
    // points per zigzag and the last centre point. This must match what figure writes, or the
    // arrays overrun; with two zigzags on both axes it is 16.
    const int count = 4 + (nx > 0 ? 2 * nx + 2 : 0) + (ny > 0 ? 2 * ny + 2 : 0);
    POINT* pts = new POINT[(size_t)count];
    BYTE* kinds = new BYTE[(size_t)count];
    int k = 0;
    // One figure: start, the break marks stepping by s along the axis, end. across(c, side)
    // makes the point at position c on the axis, side -1, 0 or +1 of it.
    auto figure = [&](POINT start, POINT end, int n, long long s, auto across, long long along0) {
        kinds[k] = ES_PATH_MOVE;
        pts[k++] = start;
        if (n > 0)
        {
            // Along the axis from 0 with s = 250 and n = 2, the points fall at 250 (centre), 375
            // and 625 (sides), 875 and 1125 (sides) and 1250 (centre). The centre point at 750 is
            // written, then overwritten by the next zigzag. A negative s walks the same pattern
            // backwards.
            long long c = along0 + s;
            kinds[k] = ES_PATH_LINE;
            pts[k++] = across(c, 0);
            for (int z = 0; z < n; z++)
            {
                c += s / 2;
                kinds[k] = ES_PATH_LINE;
                pts[k++] = across(c, -1);
                c += s;
                kinds[k] = ES_PATH_LINE;
                pts[k++] = across(c, 1);
                c += s / 2;
                // The closing point gives way to the next zigzag's first point.
                kinds[k] = ES_PATH_LINE;
                pts[k] = across(c, 0);
                if (z == n - 1) k++;
            }
        }
        kinds[k] = ES_PATH_LINE;
        pts[k++] = end;
    };
    const bool revY = m_axis.IsRevY() != 0;
    // The figure finishes at the arrow end, because the drawing code puts the arrow cap on the
    // last point. With the origin at 0, y1 = -5000, y2 = -1500 and no reversal, it starts at 0,
    // steps its marks by -250 and ends at -5000.
    const POINT ys = revY ? POINT{ox, std::min(y1, oy)} : POINT{ox, std::max(oy, y2)};
    const POINT ye = revY ? POINT{ox, y2} : POINT{ox, y1};
    figure(
        ys, ye, ny, y2 < oy ? -kSaBreakFree : kSaBreakFree,
        [&](long long c, int side) {
            return POINT{esClampToInt((long long)ox + side * kSaBreakFree), esClampToInt(c)};
        },
        ys.y);
    // The index at which the x figure starts. Drawing, scene loading, line collection and snapping
    // split the arrays here, so the y figure must be built first. An empty range still adds its
    // two points, and the users skip that part through IsXEmpty or IsYEmpty.
    m_byYCount = (BYTE)k;
    const bool revX = m_axis.IsRevX() != 0;
    const POINT xs = revX ? POINT{std::max(ox, x2), oy} : POINT{std::min(x1, ox), oy};
    const POINT xe = revX ? POINT{x1, oy} : POINT{x2, oy};
    figure(
        xs, xe, nx, x2 < ox ? -kSaBreakFree : kSaBreakFree,
        [&](long long c, int side) {
            return POINT{esClampToInt(c), esClampToInt((long long)oy + side * kSaBreakFree)};
        },
        xs.x);
    SetPtInfo(pts, kinds, k, 0, 1);
    m_axis.Build(&m_matrix, GerDrawFlags());
    // Placing the boxes on each build lets MovePoint and MoveAcmePoints change vertices without
    // touching the boxes.
    for (int i = 0; i < 3; i++) SetTextBoxPostion(i);
}

// The axis content and the boxes are joined in local coordinates, then the four corners are
// transformed, so that a turned segment is still covered. The outline points join after that
// without a transform. Boxes count here even when their range is empty and they are not drawn.
void esSegAxis::RecalcLayout()
{
    if (!m_pPts) Build(0);
    RECT c = m_axis.GetContentRect(zPoint(GetStoredPoint(0).x, GetStoredPoint(0).y));
    for (esFormulaBox* b : m_pBoxes)
    {
        if (!b) continue;
        const RECT r = b->GetBounds();
        c.left = std::min(c.left, r.left);
        c.top = std::min(c.top, r.top);
        c.right = std::max(c.right, r.right);
        c.bottom = std::max(c.bottom, r.bottom);
    }
    POINT corners[4] = {{c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}};
    TransformPoints(corners, 4);
    zRect r(corners, 4);
    for (int i = 0; m_pPts && i < m_nPts; i++)
    {
        r.left = std::min(r.left, m_pPts[i].x);
        r.top = std::min(r.top, m_pPts[i].y);
        r.right = std::max(r.right, m_pPts[i].x);
        r.bottom = std::max(r.bottom, m_pPts[i].y);
    }
    SetSolidRect(&r);
    SetBoundingRect(&r);
}

// ---------------------------------------------------------------- handles and transforms

int esSegAxis::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 3) return 1;
    if (!m_pPts) Build(0);
    const POINT o = m_pVertex[0], a = m_pVertex[1], b = m_pVertex[2];
    // This order is the handle index that MovePoint and MoveAcmePoints switch on, so the three
    // must change together. Handles 1 and 2 lie on the x axis line at the origin's y, handles 3
    // and 4 on the y axis line at the origin's x.
    POINT* five = new POINT[5]{o, {b.x, o.y}, {a.x, o.y}, {o.x, a.y}, {o.x, b.y}};
    TransformPoints(five, 5);
    list->AddVertexInfo(new esVertexInfo(five, nullptr, 5, this));
    return 1;
}

void esSegAxis::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 3) return;
    // The vertices are stored before the segment matrix is applied, so the pointer is brought back
    // into that space first.
    const POINT p = Invert(POINT{pt.x, pt.y});
    const LONG b = p.x, c = p.y;
    // These bits hold the state at the start of the drag, as unMPSave stored it, not the present
    // one. A range that Ctrl has opened during the drag still counts as empty, and letting go of
    // Ctrl closes it onto the pointer again.
    const bool xl = (m_wDrag & 1) != 0, yl = (m_wDrag & 2) != 0;
    const bool ctrl = (flags & kSaCtrl) != 0;
    // The end handles of an empty range coincide, so dragging one moves the origin instead. With
    // Ctrl the index stays and the end is pulled out to open the range.
    if (!ctrl && (((index == 1 || index == 2) && xl) || ((index == 3 || index == 4) && yl))) index = 0;
    LONG &ox = m_pVertex[0].x, &oy = m_pVertex[0].y;
    LONG &x1 = m_pVertex[1].x, &y1 = m_pVertex[1].y, &x2 = m_pVertex[2].x, &y2 = m_pVertex[2].y;
    switch (index)
    {
    case 0:
    {
        // One axis: an empty range follows the origin (or grows with Ctrl); a range the origin
        // stood well outside moves along; otherwise the range grows to take the new origin in.
        auto axis = [ctrl](bool empty, LONG to, LONG& o, LONG& lo, LONG& hi) {
            // With o = 0, a range of 1500 to 5000 and to = 200, the origin is more than 100
            // outside, so the range moves to 1700 to 5200. With a range of -3000 to 3000 and to =
            // 3500, the range grows to -3000 to 3500.
            if (empty && !ctrl)
                lo = hi = to;
            else if (!empty && ((long long)o + kSaCarry < lo || hi < (long long)o - kSaCarry))
            {
                lo = esClampToInt((long long)lo + to - o);
                hi = esClampToInt((long long)hi + to - o);
            }
            else
            {
                lo = std::min(lo, to);
                hi = std::max(hi, to);
            }
            // Written last, because the branches above measure the distance and the shift from the
            // old origin.
            o = to;
        };
        axis(xl, b, ox, x1, x2);
        axis(yl, c, oy, y1, y2);
        break;
    }
    case 1: x2 = b; break;
    case 2: x1 = b; break;
    case 3: y1 = c; break;
    case 4: y2 = c; break;
    default: return;
    }
    CheckPointsPositon();
    SetModifiedFlags(0);
}

// Called in two ways. With null pts it answers whether the segment takes part in the operation and
// leaves its present scales in the group; with points it applies them. The edit flags hold the
// operation in the low word and the handle in the high word: 0x0003045E is scaling (1118) by
// handle 3.
int esSegAxis::MoveAcmePoints(esVertexGroup* group, POINT* pts, int n)
{
    if (!group) return 0;
    const DWORD op = group->GetEditFlags() & 0xFFFF;
    const int handle = (int)(group->GetEditFlags() >> 16);
    if (!pts)
    {
        if (op == kSaOpMove || op == kSaOpRotate) return 0;
        if (op == kSaOpScale)
        {
            if (!m_pPts) Build(0);
            // A turned outline scales only by its corner handles.
            const bool turned = m_pPts && m_nPts >= 4 && (m_pPts[0].x != m_pPts[1].x || m_pPts[2].y != m_pPts[3].y);
            // Handles 0, 2, 4 and 6 pass this test.
            if (turned && (handle % 2 != 0 || handle >= 7)) return 0;
        }
        group->m_fFactorX = m_axis.xScale;
        group->m_fFactorY = m_axis.yScale;
        return 1;
    }
    if (m_nVertex < 3) return 1;
    const tag_EPACME* acmes = group->GetAcmeList();
    for (int i = 0; acmes && i < n && i < group->GetCount(); i++)
    {
        const POINT p = pts[i];
        switch (acmes[i].GetIndex())
        {
        case 0: m_pVertex[0] = p; break;
        // Handle 1 sits at (x2, oy), so its new place sets both the range end and the origin's y;
        // the next three cases work the same way.
        case 1: m_pVertex[2].x = p.x, m_pVertex[0].y = p.y; break;
        case 2: m_pVertex[1].x = p.x, m_pVertex[0].y = p.y; break;
        case 3: m_pVertex[1].y = p.y, m_pVertex[0].x = p.x; break;
        case 4: m_pVertex[2].y = p.y, m_pVertex[0].x = p.x; break;
        default: break;
        }
    }
    CheckPointsPositon();
    if (op == kSaOpScale && group->GetTransfrom())
    {
        float e[6];
        group->GetTransfrom()->GetElements(e);
        // The factors are the scales from the start of the operation, not the last result, so
        // repeated calls do not compound. From a scale of 2, a stretch of 1.5 and then 1.6 gives 3
        // and then 3.2.
        const float sx = group->m_fFactorX * e[0], sy = group->m_fFactorY * e[3];
        // The axis object divides its steps by the scales: a flipped or collapsed scale is refused.
        if (std::isfinite(sx) && std::isfinite(sy) && sx > 0 && sy > 0)
        {
            m_axis.xScale = sx;
            m_axis.yScale = sy;
        }
    }
    SetModifiedFlags(0);
    return 1;
}

// Storing happens as a drag begins and also notes which ranges are empty for MovePoint. Reading
// compares the scales kept then with the present ones and records the old pair only if they differ
// and an undo exists. Both floats are read before the early return, so the archive stays in step.
void esSegAxis::unMPSave(zArchive& ar)
{
    esSeg::unMPSave(ar);
    if (ar.IsStoring())
    {
        m_wDrag = (WORD)((IsXEmpty() ? 1 : 0) | (IsYEmpty() ? 2 : 0));
        ar << m_axis.xScale << m_axis.yScale;
        return;
    }
    float saved[2];
    saved[0] = ar.ReadFloat();
    saved[1] = ar.ReadFloat();
    esUndo* undo = esObject::GetUndo();
    if ((saved[0] == m_axis.xScale && saved[1] == m_axis.yScale) || !undo) return;
    void* record = malloc(sizeof saved);
    if (!record) throw std::bad_alloc();
    std::memcpy(record, saved, sizeof saved);
    undo->Rec_Data(this, ES_UNDO_AXIS_SCALES, record, (int)sizeof saved);
}

// ---------------------------------------------------------------- drawing and the scene

void esSegAxis::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    if (!m_pPts) return;
    Gdiplus::Matrix M;
    // M is for the axis object and the boxes, which are laid out in local coordinates: the segment
    // matrix first, then m. The outline points take m alone.
    M.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    if (m) M.Multiply(m, Gdiplus::MatrixOrderAppend);
    POINT* pts = get_safe_points(m);
    DWORD drawFlags = GetDrawFlags();
    const DWORD pflags = dp ? dp->flags : 0;
    auto drawBoxes = [&](DWORD which) {
        eg_graphics::egGraphics* g = render->GetGraphics(3);
        if (!g) return;
        const UINT state = g->Save();
        g->MultiplyTransform(&M, Gdiplus::MatrixOrderPrepend);
        for (int i = 0; i < 3; i++)
            if (m_pBoxes[i] && (which & (1u << i))) m_pBoxes[i]->OnDraw(render);
        g->Restore(state);
    };
    // The overlay pass draws the active text alone. While m_byOverlay is 1, HitTest finds nothing,
    // and the next normal drawing clears it. Values of m_byActive up to 2 are boxes, drawn only if
    // their flag is set; higher ones are label ids.
    if (pflags & kSaTextOverlay)
    {
        m_byOverlay = 1;
        if (m_byActive <= 2)
            drawBoxes(drawFlags & (1u << m_byActive));
        else
            m_axis.DrawLab(render, m_axis.GetLabel(m_byActive), m_wFont, &M);
        return;
    }
    m_byOverlay = 0;
    // 255 stands for no label to skip. For an edited box the bit is cleared in drawFlags instead,
    // which also keeps it out of the last drawBoxes call.
    BYTE skip = 255;
    if (pflags & kSaEditedOver)
    {
        if (m_byActive <= 2)
            drawFlags &= ~(1u << m_byActive);
        else
            skip = m_byActive;
    }
    m_axis.Draw(render, m_wFont, &M, drawFlags, skip);
    const bool xOn = !IsXEmpty(), yOn = !IsYEmpty();
    if ((xOn || yOn) && dp && dp->pen && dp->pen->IsVisible())
    {
        std::unique_ptr<eg_graphics::egPen> pen(dp->pen->CreatePen(render, 0, 0));
        if (pen)
        {
            auto part = [&](int from, int count, WORD cap) {
                if (count < 2) return;
                if (count == 2)
                    esScriber::DrawLine(render, pen.get(), pts[from], pts[from + 1], 0, cap, 0);
                else
                    esScriber::DrawTypedLines(render, pen.get(), pts + from, m_pTypes + from, count, 0, cap, 1, 0);
            };
            if (yOn) part(0, m_byYCount, m_axis.IsVisibleArrowY() ? dp->endArrow : 0);
            if (xOn) part(m_byYCount, m_nPts - m_byYCount, m_axis.IsVisibleArrowX() ? dp->endArrow : 0);
        }
    }
    drawBoxes(drawFlags);
}

void esSegAxis::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    if (!m_pPts) return;
    const DWORD drawFlags = GetDrawFlags();
    // The labels take the font of the page's font sheet and its text colour.
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    esFont* font = sheet ? sheet->GetFont(m_wFont, 1.0f) : nullptr;
    LOGFONTW lf{};
    if (font) font->GetLogFontEx(&lf, 0xFFFF);
    // A font is found only through a sheet, so testing font also covers a null sheet. A font whose
    // height reads as 0 is passed on as null.
    const DWORD colour = font ? (DWORD)sheet->GetTextColor(m_wFont) : 0;
    m_axis.Load(page, subject, colour, font && lf.lfHeight ? &lf : nullptr, &m_matrix, drawFlags);
    const bool xOn = !IsXEmpty(), yOn = !IsYEmpty();
    if ((xOn || yOn) && dp && subject->AddPen(page, dp->pen, 1))
    {
        auto* geometry = new elfPathGeometry(1);
        const int width = dp->pen ? dp->pen->m_nWidth : 0;
        auto part = [&](int from, int count) {
            if (count < 2) return;
            if (count == 2)
                esScriber::LoadLine(geometry, width, m_pPts[from], m_pPts[from + 1], dp->startArrow, dp->endArrow, 0);
            else
            {
                esScriber scriber(width, m_pPts + from, m_pTypes + from, (UINT)count, 0, dp->endArrow, 1, 0);
                scriber.Load(geometry, 0);
            }
        };
        if (yOn) part(0, m_byYCount);
        if (xOn) part(m_byYCount, m_nPts - m_byYCount);
        subject->Add(page, geometry, 1);
    }
    for (int i = 0; i < 3; i++)
        if (m_pBoxes[i] && (drawFlags & (1u << i))) m_pBoxes[i]->OnLoad(page, subject, m_matrix);
}

void esSegAxis::GetLbcLines(wqLbcList* list, const Gdiplus::Matrix* m, int)
{
    if (!list) return;
    if (!m_pPts) Build(0);
    POINT* pts = get_safe_points(m);
    if (!pts) return;
    bool added = false;
    if (!IsYEmpty())
        for (int i = 1; i < m_byYCount; i++)
        {
            list->AddLine(this, pts[i - 1], pts[i]);
            added = true;
        }
    if (!IsXEmpty() && m_nPts - m_byYCount >= 2)
    {
        // Ends the y figure so that its last point is not joined to the start of the x figure.
        // When the y range is empty nothing was added and there is no figure to end.
        if (added)
        {
            list->EndFigure(0);
            list->ResetFigure();
        }
        for (int i = m_byYCount + 1; i < m_nPts; i++) list->AddLine(this, pts[i - 1], pts[i]);
    }
}

// ---------------------------------------------------------------- hit tests and snapping

int esSegAxis::HitTest(esHitTest* test, int flag)
{
    if (!test || m_byOverlay || !m_pPts) return 0;
    // 0 is also the index of the first box, so after a miss m_byActive looks the same as after a
    // hit on that box; the return value tells them apart.
    m_byActive = 0;
    if (esSeg::HitTest(test, flag)) return 1;
    // Through the segment's inverse in floats: a degenerate matrix from a file gives no point to
    // round, and the conversion keeps it in range.
    const POINT p = Invert(test->get_point());
    for (int i = 0; i < 3; i++)
    {
        if (!m_pBoxes[i] || (i == 1 && IsXEmpty()) || (i == 2 && IsYEmpty())) continue;
        const RECT r = m_pBoxes[i]->GetBounds();
        // The right and bottom edges are outside the box, so two boxes that touch do not both
        // claim the shared edge.
        if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
        test->SetSelInfo(flag ? kSaHitBoxEx : kSaHitBox, this, 0);
        m_byActive = (BYTE)i;
        return 1;
    }
    // With flag set, only the outline and the boxes can be hit; labels and grid lines are left
    // out.
    if (flag) return 0;
    // An id of 0 means no label. Ids must be above 2, or Draw would take them for box indices.
    if (const BYTE id = m_axis.HittestLables(zPoint(p.x, p.y)))
    {
        test->SetSelInfo(kSaHitLabel, this, 0);
        m_byActive = id;
        return 1;
    }
    if (m_axis.HitTest(p, test->GetHitWidth()))
    {
        test->SetSelInfo(ES_HIT_OUTLINE, this, 0);
        return 1;
    }
    return 0;
}

int esSegAxis::DoSnap(esSnapManager* sm)
{
    if (!sm) return 0;
    if (!m_pPts) Build(0);
    if (!m_pPts) return 0;
    if (sm->IsSnapable(kSaSnapHandle))
    {
        sm->SnapPoint(zPoint(m_pPts[0].x, m_pPts[0].y), (int)kSaSnapHandle);
        // Puts the snap manager into local coordinates, where the axis object finds its grid
        // points. Restore has to come before the SnapLines calls below, which pass outline points
        // that already include the segment matrix.
        const int level = sm->Multiply(&m_matrix);
        const POINT g = m_axis.GetSnapPointBy(zPoint(sm->GetInnerPointer()));
        sm->SnapPoint(zPoint(g.x, g.y), g.x == 0 || g.y == 0 ? kSaSnapAxisPoint : kSaSnapGridPoint);
        sm->Restore(level);
    }
    // The last two points of each figure are the plain run up to the arrow end, so the break marks
    // do not attract the pointer.
    if (m_byYCount >= 2) sm->SnapLines(m_pPts + m_byYCount - 2, 2, ES_SNAP_OUTLINE);
    if (m_nPts - m_byYCount >= 2) sm->SnapLines(m_pPts + m_nPts - 2, 2, ES_SNAP_OUTLINE);
    return 0;
}

// ---------------------------------------------------------------- object slots

void esSegAxis::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    sheet->CollectStyles(m_wFont, 1);
    for (esFormulaBox* b : m_pBoxes)
        if (b) b->CollectStyles(sheet, 255);
}

void esSegAxis::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    // Copying onto itself would delete each box and then read from it.
    if (!src || src == this) return;
    esSeg::CopyFrom(src, exchanger);
    if (!src->isKindOf(esSegAxis::ID())) return;
    const auto* from = static_cast<const esSegAxis*>(src);
    m_axis.CopyFrom(&from->m_axis);
    // The style copy leaves the scales and label places out; a copy of the segment keeps them,
    // as its stored form does.
    m_axis.CopyScalesAndLabelOffsets(&from->m_axis);
    // Font indices belong to a style sheet, so a copy made through an exchanger takes the index
    // the exchanger gives for it.
    m_wFont = exchanger ? exchanger->GetFontIdx(from->m_wFont) : from->m_wFont;
    for (int i = 0; i < 3; i++)
    {
        m_ptOffsets[i] = from->m_ptOffsets[i];
        if (!from->m_pBoxes[i]) continue;
        // The box held at this index gives way to the copy.
        delete m_pBoxes[i];
        m_pBoxes[i] = SaNewBox(this);
        m_pBoxes[i]->CopyFrom(from->m_pBoxes[i], exchanger);
        m_pBoxes[i]->Initialize(exchanger ? exchanger->GetDestSheet() : nullptr);
    }
    SetModifiedFlags(0);
}

int esSegAxis::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!esSeg::IsEqual(other, sheet) || !other->isKindOf(esSegAxis::ID())) return 0;
    auto* o = static_cast<esSegAxis*>(other);
    if (o->m_wFont != m_wFont || !m_axis.IsEqual(&o->m_axis)) return 0;
    for (int i = 0; i < 3; i++)
    {
        // Negating both pointers compares presence alone: two absent boxes match, and one present
        // against one absent does not.
        if (!m_pBoxes[i] != !o->m_pBoxes[i]) return 0;
        if (m_pBoxes[i] && !m_pBoxes[i]->IsEqual(o->m_pBoxes[i], sheet)) return 0;
    }
    return 1;
}

int esSegAxis::OnMessage(esMessage* msg, DWORD pass)
{
    // Every box gets the message, even after an earlier one has reported a change, and the answer
    // returned is the base segment's.
    for (esFormulaBox* b : m_pBoxes)
        if (b && b->OnMessage(msg, pass)) SetModifiedFlags(0);
    return esSeg::OnMessage(msg, pass);
}

void esSegAxis::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esSeg::Serialize(ar, sheet, flags);
        m_axis.Serialize(ar, sheet);
        ar << m_wFont;
        for (const Gdiplus::PointF& p : m_ptOffsets) ar << p.X << p.Y;
        BYTE present = 0;
        for (int i = 0; i < 3; i++)
            if (m_pBoxes[i]) present |= (BYTE)(1 << i);
        // Boxes 0 and 2 give 5. The boxes follow in index order without an index of their own, so
        // the reader depends on this byte to place them.
        ar << present;
        for (esFormulaBox* b : m_pBoxes)
            if (b) b->Serialize(ar, sheet, flags);
        return;
    }
    esSeg::Serialize(ar, sheet, flags);
    m_axis.Serialize(ar, sheet);
    WORD font = ar.ReadWord();
    Gdiplus::PointF offsets[3];
    for (Gdiplus::PointF& p : offsets)
    {
        p.X = ar.ReadFloat();
        p.Y = ar.ReadFloat();
        // Thrown while the offsets are still in locals, so the font index, offsets and boxes held
        // before stay as they were.
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) zApiThrowMemoryException();
    }
    const BYTE present = !sheet || sheet->version() >= kSaPresenceVersion ? ar.ReadByte() : (BYTE)7;
    // The boxes are read aside: a damaged one leaves the old boxes in place.
    std::unique_ptr<esFormulaBox> boxes[3];
    for (int i = 0; i < 3; i++)
    {
        if (!(present & (1 << i))) continue;
        boxes[i].reset(SaNewBox(this));
        if (!sheet) ar.ReadWord();
        boxes[i]->Serialize(ar, sheet, flags);
        boxes[i]->Initialize(sheet);
    }
    if (sheet) sheet->esUseInfo::Update(font);
    DeleteBoxes();
    for (int i = 0; i < 3; i++)
    {
        // release hands the box over to the segment. An index that was not present gives null,
        // which clears that slot.
        m_pBoxes[i] = boxes[i].release();
        m_ptOffsets[i] = offsets[i];
    }
    m_wFont = font;
    SetModifiedFlags(0);
}
