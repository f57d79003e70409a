// The group rectangle's resizing (scaling the content, or cell counts in repeat mode) and the
// repeat grid's cell mapping, side snapping and cell walk.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "document/canvas/esshapegroup.h"
#include "document/core/esmatrix.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esseggrouprect.h"
#include "document/segments/eslinelist.h"
#include "document/shapes/esvertexlist.h"

namespace
{
const double kGroupRectTiny = 1e-5;

// The side snap shared by both directions.
int AdjustSide(int pos, int left, int right, int side, int cell, short gap, WORD& count)
{
    if (side < 0) return pos;
    const long long pitch = (long long)cell + gap;
    // A pitch of 0 or less (a damaged cell or gap) has no whole cells to snap to.
    if (pitch <= 0) return pos;
    const long long fixed = side ? left : right;
    const long long d = (long long)pos - fixed;
    const long long f = std::llabs(d) + gap;
    long long n = f / pitch;
    const long long r = f % pitch;
    if (r >= cell / 2)
        n++;
    else if (n <= 0)
        n = 1;
    n = std::clamp<long long>(n, 1, 0xFFFF);
    count = (WORD)n;
    const long long span = pitch * n - gap;
    return esClampToInt(d > 0 ? fixed + span : fixed - span);
}

double GroupScale(double now, double was)
{
    if (std::fabs(now) < kGroupRectTiny || std::fabs(was) < kGroupRectTiny) return now >= 0 ? 0.001 : -0.001;
    const double s = now / was;
    if (std::fabs(s) < kGroupRectTiny) return s >= 0 ? 0.001 : -0.001;
    return s;
}
} // namespace

// ---------------------------------------------------------------- esShapeRepeater

int esShapeRepeater::MapPoint(DWORD mode, POINT& p) const
{
    const long long pitchX = (long long)m_nCellWidth + m_sGapX, pitchY = (long long)m_nCellHeight + m_sGapY;
    if (pitchX <= 0 || pitchY <= 0) return 0;
    const long long col = ((long long)p.x + m_sGapX / 2 - m_nLeft) / pitchX;
    const long long row = ((long long)p.y + m_sGapY / 2 - m_nTop) / pitchY;
    if (col < 0 || row < 0 || col >= m_wCols || row >= m_wRows) return 0;
    if (mode == ES_GROUP_RING && col > 0 && col < m_wCols - 1 && row > 0 && row < m_wRows - 1) return 0;
    p.x = esClampToInt(col * pitchX);
    p.y = esClampToInt(row * pitchY);
    return 1;
}

int esShapeRepeater::AdjustHorz(int pos, int left, int right, int side)
{
    return AdjustSide(pos, left, right, side, m_nCellWidth, m_sGapX, m_wCols);
}

int esShapeRepeater::AdjustVert(int pos, int top, int bottom, int side)
{
    return AdjustSide(pos, top, bottom, side, m_nCellHeight, m_sGapY, m_wRows);
}

std::vector<POINT> esShapeRepeater::GetCellOffsets(DWORD mode) const
{
    std::vector<POINT> cells;
    mode &= ES_GROUP_KIND;
    const long long pitchX = (long long)m_nCellWidth + m_sGapX, pitchY = (long long)m_nCellHeight + m_sGapY;
    if (mode == 0 || pitchX <= 0 || pitchY <= 0) return cells;
    for (int i = 0; i < m_wRows; ++i)
    {
        const bool ringRow = mode == ES_GROUP_RING && i > 0 && i < m_wRows - 1 && m_wCols > 1;
        for (int j = 0; j < m_wCols; ++j)
        {
            cells.push_back(POINT{esClampToInt(j * pitchX), esClampToInt(i * pitchY)});
            if (ringRow && j == 0) j = m_wCols - 2;
        }
    }
    return cells;
}

void esShapeRepeater::LoadLines(DWORD mode, esLineList* out, esLineList* lines) const
{
    if (!out || !lines) return;
    for (const POINT& cell : GetCellOffsets(mode)) out->LoadLineList(lines, cell.x, cell.y);
}

// ---------------------------------------------------------------- esSegGroupRect

DWORD esSegGroupRect::GetRepeatMode() const
{
    esObject* owner = GetParent();
    if (!owner || !owner->isKindOf(esShapeGroup::ID())) return 0;
    return static_cast<esShapeGroup*>(owner)->m_dwFlags & ES_GROUP_REPEAT;
}

void esSegGroupRect::MovePoint(zPoint pt, int handle, UINT flags, esObjCheck*)
{
    if (m_nVertex != 2 || !GetParent()) return;
    Gdiplus::Matrix before;
    if (!m_matrix.GetQuondamMatrix(&before)) before.Multiply(&m_matrix);
    Gdiplus::PointF local((float)pt.x, (float)pt.y);
    if (before.IsInvertible())
    {
        before.Invert();
        before.TransformPoints(&local, 1);
    }
    POINT p{esClampToInt(std::llround(local.X)), esClampToInt(std::llround(local.Y))};
    const DWORD mode = GetRepeatMode();
    bool modified = false;
    esShapeRepeater* grid = GetRepeater();
    if (grid)
    {
        static const int kXSide[8] = {0, 1, 1, 0, 0, 1, -1, -1};
        static const int kYSide[8] = {0, 1, 0, 1, -1, -1, 0, 1};
        const int xs = handle >= 0 && handle < 8 ? kXSide[handle] : -1;
        const int ys = handle >= 0 && handle < 8 ? kYSide[handle] : -1;
        if ((mode & 0x1000) && xs >= 0)
        {
            p.x = grid->AdjustHorz(p.x, m_pVertex[0].x, m_pVertex[1].x, xs);
            if (m_pVertex[xs].x != p.x) modified = true;
            m_pVertex[xs].x = p.x;
        }
        if ((mode & 0x2000) && ys >= 0)
        {
            p.y = grid->AdjustVert(p.y, m_pVertex[0].y, m_pVertex[1].y, ys);
            if (m_pVertex[ys].y != p.y) modified = true;
            m_pVertex[ys].y = p.y;
        }
    }
    bool holdRatio = false;
    if (!grid && handle >= 0 && handle <= 3 && std::fabs(m_fLockScale) > kGroupRectTiny)
        holdRatio = GetAcmeStyle() == 1 ? !(flags & ES_KEY_CONTROL) : (flags & ES_KEY_CONTROL) != 0;
    POINT work[2] = {m_pVertex[0], m_pVertex[1]};
    if (holdRatio)
        MovePointForLock(work, p, handle, m_fLockScale);
    else
    {
        MovePointForFree(work, p, handle, flags);
        ResetLockedScale();
    }
    double sx = 1, sy = 1;
    const double w = (double)m_pVertex[1].x - m_pVertex[0].x, h = (double)m_pVertex[1].y - m_pVertex[0].y;
    if (!(mode & 0x1000) && w != 0) sx = GroupScale((double)work[1].x - work[0].x, w);
    if (!(mode & 0x2000) && h != 0) sy = GroupScale((double)work[1].y - work[0].y, h);
    Gdiplus::Matrix scale;
    scale.Translate((float)-m_pVertex[0].x, (float)-m_pVertex[0].y, Gdiplus::MatrixOrderAppend);
    scale.Scale((float)sx, (float)sy, Gdiplus::MatrixOrderAppend);
    scale.Translate((float)work[0].x, (float)work[0].y, Gdiplus::MatrixOrderAppend);
    if (!scale.IsIdentity())
    {
        m_matrix.PrependMatrix(&scale, nullptr, nullptr);
        modified = true;
    }
    if (modified) SetModifiedFlags(0);
}

int esSegGroupRect::SetPointPos(esSnapManager* manager, int handle, UINT keys, Gdiplus::Matrix*)
{
    if (handle == 0) return 3;
    if (handle != 1) return 2;
    if (manager)
    {
        const POINT p = manager->GetSnapPoint(0);
        MovePoint(zPoint(p), 1, keys, nullptr);
    }
    SetModifiedFlags(0);
    return 1;
}

int esSegGroupRect::MoveAcmePoints(esVertexGroup* group, POINT* pts, int n)
{
    if (n != 1 || !group || !group->GetAcmeList()) return 0;
    const DWORD number = group->GetAcmeList()[0].number;
    if (number >= 16) return 0;
    if (pts) MovePoint(zPoint(pts[0]), (int)(number / 4), 0, nullptr);
    return 1;
}
