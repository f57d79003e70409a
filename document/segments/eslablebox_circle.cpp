// The label placements of radius and diameter marks: the text on, beside or outside the leader
// through a circle's centre, and the leader's points with the arrows' and handle's indexes.
#include <algorithm>
#include <cmath>
#include "document/core/epgeometry.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esdimbase.h"
#include "document/segments/eslablebox.h"

namespace
{
const DWORD kCircleBorderBit = 0x1000;
const float kCirclePi = 3.1415927f;

float CircleDegrees(float radians)
{
    return radians * 180.0f / kCirclePi;
}

// Gives 0 when the style is null or not an esDS_Single, so the arrow room S shrinks to a quarter
// of the font height.
int CircleArrowLen(const esDS_Txt* s)
{
    const auto* single = dynamic_cast<const esDS_Single*>(s);
    return single ? single->m_wArrowLen : 0;
}

// Writes the x coordinates as points on the horizontal through c; the count.
int CircleWrite(POINT* pts, int at, zPoint c, std::initializer_list<int> xs)
{
    for (int x : xs)
        pts[at++] = POINT{c.x + x, c.y};
    // The next free index, so calls can be chained and the last result is the point count.
    return at;
}
} // namespace

DWORD esLableBox::SetMePoints_ForBJ(zPoint c, float a, int r, int t, POINT* pts, const Gdiplus::Matrix* segment)
{
    return PlaceOnCircle(c, a, r, t, pts, segment, 0);
}

DWORD esLableBox::SetMePoints_ForZJ(zPoint c, float a, int r, int t, POINT* pts, const Gdiplus::Matrix* segment)
{
    return PlaceOnCircle(c, a, r, t, pts, segment, 1);
}

DWORD esLableBox::PlaceOnCircle(zPoint c, float a, int r, int t, POINT* pts, const Gdiplus::Matrix* segment,
                                int diameter)
{
    if (!pts || !GetSheet() || !GetDimension()) return 0;
    esDS_Txt* s = TextStyle();
    const DWORD flags = s->m_dwTextFlags;
    const DWORD vp = flags & 0x30;
    const DWORD align = flags & 0xC0;
    const int fh = GetFontHeight();
    // The border has to be set before Build, because the width and height read below include it.
    SetBorder(vp == 0 || (flags & kCircleBorderBit) ? fh / 8 : 0);
    int w = Build();
    const int h = Height();
    const int lw = s->m_wLineWidth;
    const int q = fh / 4;
    const int S = CircleArrowLen(s) + q;
    int beside = vp != 0 ? 1 : 0;
    int offy = beside ? -(h / 2) - fh / 10 - lw : 0;
    const int E = beside ? w : 0;
    const float D = CircleDegrees(a);
    // In the left half plane the text would read upside down, so it gets an extra half turn; offy
    // changes sign with it to keep the text on the same visual side.
    const int F = D >= 90.0f && D < 270.0f ? 1 : 0;
    DWORD code = 0;
    if (t < r)
    {
        float R = -a;
        if (F)
        {
            m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
            R += kCirclePi;
            offy = -offy;
        }
        int m = 0;
        if (align == 0)
        {
            offy = 0;
            beside = 0;
            // Cancels the final rotation by D: at 120 degrees, 180 + 60 + 120 = 360, so the text
            // ends horizontal. The leader then crosses a tilted frame, so w becomes the length of
            // that crossing.
            m_matrix.Rotate(CircleDegrees(R), Gdiplus::MatrixOrderAppend);
            int lo = 0, hi = 0;
            Qiujiao(lo, hi);
            w = hi - lo;
            m = w > 0 ? (hi + lo) / 2 : 0;
        }
        // Too little room between text and circle for the arrow, so it is drawn from outside,
        // starting at r + S.
        const int inside = r - t < S ? 1 : 0;
        const int T = inside ? t : std::min(t, r - S);
        m_matrix.Translate((float)(c.x + T + m - w / 2), (float)(c.y + offy), Gdiplus::MatrixOrderAppend);
        int n = inside ? CircleWrite(pts, 0, c, {r + S}) : 0;
        if (!diameter)
        {
            // The text reaches the centre, leaving no inner piece of leader to draw.
            if (!beside && T - w < 1)
                code = (DWORD)CircleWrite(pts, n, c, {r, T}) | (inside ? 0x200010 : 0x100100);
            else if (!beside)
                code = (DWORD)CircleWrite(pts, n, c, {r, T, T - w, 0}) | ES_PLACE_TWO_FIGURES |
                       (inside ? 0x200010 : 0x100100);
            else
                code = (DWORD)CircleWrite(pts, n, c, {r, T, std::min(T - w, 0)}) | (inside ? 0x243010 : 0x102200);
        }
        else if (!beside)
        {
            n = CircleWrite(pts, n, c, {r, T, T - w, -r});
            if (inside) n = CircleWrite(pts, n, c, {-r - S});
            // Hex digits of the code from the lowest: point count, tip and source index of one
            // arrow, tip and source of the other, handle index. With r 100, t 95, S 20 and w 30
            // the points are 120, 100, 95, 65, -100, -120; 0x254010 puts tips at points 1 and 4,
            // sources at 0 and 5, the handle at 2.
            code = (DWORD)n | ES_PLACE_TWO_FIGURES | (inside ? 0x254010 : 0x123100);
        }
        else
        {
            n = CircleWrite(pts, n, c, {r, T, -r});
            if (inside) n = CircleWrite(pts, n, c, {-r - S});
            code = (DWORD)n | (inside ? 0x243010 : 0x102200);
        }
    }
    else
    {
        // When the arrow does not fit within the radius it lies outside the circle, so the text
        // starts no nearer than r + S.
        const int T = S <= r ? t : std::max(r + S, t);
        int n = diameter ? CircleWrite(pts, 0, c, {T + E, T, r, -r}) : CircleWrite(pts, 0, c, {0, r, T, T + E});
        if (diameter && S > r) n = CircleWrite(pts, n, c, {-r - S});
        // Alignment 0x80 alone follows the leader inside the circle but takes the horizontal
        // branch here.
        if (align & 0x40)
        {
            if (F)
            {
                m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
                offy = -offy;
            }
            m_matrix.Translate((float)(c.x + T + w / 2), (float)(c.y + offy), Gdiplus::MatrixOrderAppend);
        }
        else
        {
            // Horizontal text: the shoulder under it turns back to the horizontal with it.
            POINT& tail = pts[diameter ? 0 : 3];
            const POINT foot = pts[diameter ? 1 : 2];
            tail.x += q;
            float R = -a;
            if (F)
            {
                m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
                R += kCirclePi;
                offy = -offy;
            }
            m_matrix.Translate((float)(c.x + T + w / 2 + q), (float)(c.y + offy), Gdiplus::MatrixOrderAppend);
            // Turns about the foot, so the shoulder stays joined to the leader. At 120 degrees it
            // turns by 60 here and 120 below, ending at 180 and pointing left.
            m_matrix.RotateAt(CircleDegrees(R), Gdiplus::PointF((float)foot.x, (float)foot.y),
                              Gdiplus::MatrixOrderAppend);
            POINT turned;
            Rotate((double)R, zPoint(foot), zPoint(tail), &turned);
            tail = turned;
        }
        if (!diameter)
            code = S < r ? (4 | 0x200010) : (4 | 0x200210);
        else
            code = S <= r ? (4 | 0x123320) : (5 | 0x112430);
        (void)n;
    }
    // Up to here everything lies on the horizontal through c; this swings the text to the leader's
    // real angle.
    m_matrix.RotateAt(D, Gdiplus::PointF((float)c.x, (float)c.y), Gdiplus::MatrixOrderAppend);
    if (segment) m_matrix.Multiply(segment, Gdiplus::MatrixOrderAppend);
    TransformPoints(m_nPoints);
    // The leader points get the same swing but not the segment matrix, so they stay in segment
    // coordinates; the low digit of code must equal the number written.
    Rotate((double)a, c, pts, (int)(code & 0xF));
    return code;
}
