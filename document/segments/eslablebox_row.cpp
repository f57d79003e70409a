// The label of a dimension row: its manual position, and the placements that fit text and
// arrows between the extension lines of linear and angular rows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "base/zarchive.h"
#include "document/core/epgeometry.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esdimbase.h"
#include "document/segments/eslablebox.h"

const WCHAR esLableBoxEx::classid_esLableBoxEx[] = u"esLableBoxEx";
ZOBJECT_IDENTITY(esLableBoxEx, esLableBox)

namespace
{
float RowDegrees(float radians)
{
    return radians * 180.0f / 3.1415927f;
}

const DWORD kRowBorderBit = 0x1000;
const DWORD kSuppressArrows = 0x80000;
const DWORD kTextOverLine = 0x100000;
const DWORD kAddLeader = 0x200000;

int RowArrowLen(const esDS_Txt* s)
{
    const auto* single = dynamic_cast<const esDS_Single*>(s);
    return single ? single->m_wArrowLen : 0;
}

void RowMapPoints(const Gdiplus::Matrix* m, POINT* pts, int n)
{
    if (!m) return;
    for (int i = 0; i < n; i++)
    {
        Gdiplus::Point p(pts[i].x, pts[i].y);
        m->TransformPoints(&p, 1);
        pts[i].x = p.X;
        pts[i].y = p.Y;
    }
}

double RowDist(POINT a, POINT b)
{
    const double dx = (double)a.x - b.x, dy = (double)a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

POINT RowMid(POINT a, POINT b)
{
    // Halved in 64 bits: the midpoint of two ints is always an int.
    return POINT{(LONG)(((long long)a.x + b.x) / 2), (LONG)(((long long)a.y + b.y) / 2)};
}
} // namespace

esLableBoxEx::esLableBoxEx() : m_ptManual{0, 0} {}

esLableBoxEx::~esLableBoxEx() = default;

void esLableBoxEx::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esLableBox::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteInt32(m_ptManual.x);
        ar.WriteInt32(m_ptManual.y);
        return;
    }
    const int x = ar.ReadInt32();
    const int y = ar.ReadInt32();
    m_ptManual = POINT{x, y};
}

int esLableBoxEx::IsEqual(esObject* other, esStyleSheet* sheet)
{
    if (!other || !other->isKindOf(esLableBoxEx::ID())) return 0;
    if (!esEquBox::IsEqual(other, sheet)) return 0;
    const POINT& o = static_cast<esLableBoxEx*>(other)->m_ptManual;
    return o.x == m_ptManual.x && o.y == m_ptManual.y ? 1 : 0;
}

int esLableBoxEx::IsMirr(float degrees)
{
    return degrees > 90.0f && degrees <= 270.0f ? 1 : 0;
}

void esLableBoxEx::FitDecision(WORD& flags, DWORD textFlags, double room, double need, double arrowRoom, int angular)
{
    WORD f = 0;
    switch (textFlags & 0x70000)
    {
    case 0x00000:
        if (angular ? need > room : room < need) f |= ES_ROW_TEXT_OUT;
        if (room < arrowRoom) f |= ES_ROW_ARROWS_OUT;
        if (!f) f |= (angular ? room > arrowRoom : arrowRoom < need) ? ES_ROW_ARROWS_OUT : ES_ROW_TEXT_OUT;
        break;
    case 0x10000:
        f = ES_ROW_ARROWS_OUT;
        if (room < need) f |= ES_ROW_TEXT_OUT;
        break;
    case 0x20000:
        f = ES_ROW_TEXT_OUT;
        if (room < arrowRoom) f |= ES_ROW_ARROWS_OUT;
        break;
    case 0x30000:
        f = ES_ROW_ARROWS_OUT | ES_ROW_TEXT_OUT;
        break;
    default:
        f = ES_ROW_ARROWS_OUT;
        break;
    }
    flags |= f;
    if (flags & ES_ROW_TEXT_OUT)
    {
        if ((textFlags & kTextOverLine) || !(flags & (ES_ROW_HEAD | ES_ROW_LAST))) flags |= ES_ROW_TEXT_AWAY;
    }
    if ((flags & ES_ROW_ARROWS_OUT) && (textFlags & kSuppressArrows))
    {
        if (!(flags & ES_ROW_HEAD)) flags |= ES_ROW_DOT1;
        if (!(flags & ES_ROW_LAST)) flags |= ES_ROW_DOT2;
    }
}

void esLableBoxEx::AddLeader(const Gdiplus::Matrix* dim, POINT)
{
    m_nPoints = 8;
    RowMapPoints(dim, &m_pPoints[5], 1);
    RowMapPoints(&m_matrix, &m_pPoints[6], 2);
    if (RowDist(m_pPoints[7], m_pPoints[5]) > RowDist(m_pPoints[6], m_pPoints[5]))
        m_pPoints[7] = RowMid(m_pPoints[0], m_pPoints[1]);
    else
    {
        m_pPoints[6] = m_pPoints[7];
        m_pPoints[7] = RowMid(m_pPoints[2], m_pPoints[3]);
    }
}

void esLableBoxEx::SetMePoints_ForCHL(POINT* row, WORD& flags, const Gdiplus::Matrix* dim, float angle)
{
    if (!row || !GetSheet() || !GetDimension()) return;
    esDS_Txt* s = TextStyle();
    const DWORD tf = s->m_dwTextFlags;
    DWORD vp = tf & 0x30;
    const DWORD align = tf & 0xC0;
    DWORD hp = tf & 0xF;
    const int fh = GetFontHeight();
    const int lw = s->m_wLineWidth;
    const int al = RowArrowLen(s);
    const int e = (int)(fh * 0.4);
    SetBorder(vp == 0 || (tf & kRowBorderBit) ? fh / 8 : 0);

    int M = Build();
    const int h = Height();
    const int border = GetBorder();
    m_pPoints[5] = row[3];
    POINT anchor = row[3];

    if (align == 0 && angle != 0)
    {
        m_matrix.Rotate(angle, Gdiplus::MatrixOrderAppend);
        vp = 0;
    }
    else if (IsMirr(angle))
    {
        m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
        flags |= ES_ROW_TURNED;
    }

    int ox = 0, oy = 0;
    int lo = 0, hi = 0, T = 0;
    int broken = 0;
    if (vp != 0)
    {
        const int g = h / 2 + border + lw / 2;
        if (vp == 0x10)
            oy = (flags & ES_ROW_TURNED) ? g : -g;
        else if (vp == 0x20)
            oy = (flags & ES_ROW_FAR_SIDE) ? -g : g;
    }
    else
    {
        M = Qiujiao(lo, hi);
        T = hi - lo;
        broken = 1;
    }

    const int room = std::abs((int)(row[6].x - row[7].x)) - (int)(fh * 0.2);
    const int arrowRoom = 2 * al;
    const int need = M;
    if (room < need + arrowRoom)
    {
        hp = 0;
        FitDecision(flags, tf, room, need, arrowRoom, 0);
    }

    const int u = row[3].x < row[2].x ? -1 : 1;
    auto arrowsOut = [&]() {
        row[3].x = (flags & ES_ROW_DOT1) ? row[6].x : row[6].x - (al + e) * u;
        row[5].x = (flags & ES_ROW_DOT2) ? row[7].x : row[7].x + (al + e) * u;
    };

    if (flags & ES_ROW_TEXT_AWAY)
    {
        if (m_ptManual.x != 0 || m_ptManual.y != 0)
        {
            ox = m_ptManual.x - anchor.x;
            oy = m_ptManual.y - anchor.y;
        }
        else if (tf & kAddLeader)
        {
            ox = M / 2 + fh;
            oy = (flags & ES_ROW_FAR_SIDE) ? -(int)(fh * 1.5) : (int)(fh * 1.5);
        }
        if (flags & ES_ROW_ARROWS_OUT)
        {
            row[2] = row[3];
            row[4] = row[3];
            arrowsOut();
        }
        anchor.x += ox;
        anchor.y += oy;
    }
    else
    {
        if (flags & ES_ROW_TEXT_OUT)
        {
            int A = M / 2 + e;
            if (flags & ES_ROW_ARROWS_OUT) A += al;
            if (flags & ES_ROW_LAST)
                ox = row[7].x + A * u - anchor.x;
            else
                ox = row[6].x - A * u - anchor.x;
        }
        else if (hp != 0)
        {
            const int A = std::abs((int)(row[7].x - row[6].x)) / 2 - T / 2;
            if (hp & 1)
                ox = (al + e - A) * u;
            else
                ox = (A - al - e) * u;
        }
        anchor.x += ox;
        anchor.y += oy;
        if (broken && !(flags & ES_ROW_TEXT_OUT))
        {
            int l = lo + anchor.x, r = hi + anchor.x;
            if (u == -1) std::swap(l, r);
            if (flags & ES_ROW_ARROWS_OUT)
            {
                arrowsOut();
                row[2].x = l;
                row[4].x = r;
            }
            else
            {
                row[3].x = l;
                row[5].x = r;
            }
        }
        else if (flags & ES_ROW_ARROWS_OUT)
        {
            row[2] = row[3];
            row[4] = row[3];
            arrowsOut();
            if ((flags & ES_ROW_TEXT_OUT) && vp != 0)
            {
                if (flags & ES_ROW_LAST)
                    row[5].x += M * u;
                else
                    row[3].x -= M * u;
            }
        }
        else if (flags & ES_ROW_TEXT_OUT)
        {
            if (flags & ES_ROW_LAST)
                row[4].x += e * u;
            else
                row[2].x -= e * u;
        }
    }

    m_matrix.Translate((float)anchor.x, (float)anchor.y, Gdiplus::MatrixOrderAppend);
    if (dim) m_matrix.Multiply(dim, Gdiplus::MatrixOrderAppend);
    TransformPoints(m_nPoints);
    if ((flags & ES_ROW_TEXT_AWAY) && (tf & kAddLeader)) AddLeader(dim, anchor);
}

int esLableBoxEx::JIao_LineCircle(POINT& p, POINT& q, int r)
{
    POINT found[2];
    int n = 0;
    if (p.y == q.y)
    {
        if (std::abs((int)p.y) > r) return 0;
        if (p.y == r)
            found[n++] = POINT{0, p.y};
        else
        {
            const int x = (int)std::sqrt((double)r * r - (double)p.y * p.y);
            found[n++] = POINT{x, p.y};
            found[n++] = POINT{-x, p.y};
        }
    }
    else if (p.x == q.x)
    {
        if (std::abs((int)p.x) > r) return 0;
        if (p.x == r)
            found[n++] = POINT{p.x, 0};
        else
        {
            const int y = (int)std::sqrt((double)r * r - (double)p.x * p.x);
            found[n++] = POINT{p.x, y};
            found[n++] = POINT{p.x, -y};
        }
    }
    else
    {
        const double k = (double)(p.y - q.y) / (double)(p.x - q.x);
        const double b = p.y - p.x * k;
        const double D = (2 * k * b) * (2 * k * b) - 4 * (k * k + 1) * (b * b - (double)r * r);
        if (D < 0) return 0;
        if (D == 0)
        {
            const double x = -2 * k * b / (2 * (k * k + 1));
            found[n++] = POINT{(int)x, (int)(k * x + b)};
        }
        else
        {
            const double x1 = (-2 * k * b + std::sqrt(D)) / (2 * (k * k + 1));
            const double x2 = (-2 * k * b - std::sqrt(D)) / (2 * (k * k + 1));
            found[n++] = POINT{(int)x1, (int)(k * x1 + b)};
            found[n++] = POINT{(int)x2, (int)(k * x2 + b)};
        }
    }
    const int minX = std::min(p.x, q.x), maxX = std::max(p.x, q.x);
    const int minY = std::min(p.y, q.y), maxY = std::max(p.y, q.y);
    int mask = 0;
    POINT kept[2];
    int k = 0;
    for (int i = 0; i < n; i++)
    {
        const POINT& f = found[i];
        if (f.x < minX || f.x > maxX || f.y < minY || f.y > maxY) continue;
        kept[k++] = f;
    }
    if (k > 0)
    {
        p = kept[0];
        mask |= 1;
    }
    if (k > 1)
    {
        q = kept[1];
        mask |= 2;
    }
    return mask;
}

float esLableBoxEx::Qiujiao(float& v, float& w, int r)
{
    POINT f[5];
    for (int i = 0; i < 5; i++) f[i] = m_pPoints[i];
    RowMapPoints(&m_matrix, f, 5);
    for (int i = 0; i < 4; i++)
    {
        POINT a = f[i], b = f[i + 1];
        const int mask = JIao_LineCircle(a, b, r);
        POINT hits[2];
        int n = 0;
        if (mask & 1) hits[n++] = a;
        if (mask & 2) hits[n++] = b;
        for (int j = 0; j < n; j++)
        {
            float ang = (float)GetAngle_y(zPoint(0, 0), zPoint(hits[j]), 0, 0);
            if (hits[j].x < 0)
            {
                ang = (float)(2 * 3.14159265358979) - ang;
                v = std::max(v, ang);
            }
            else
                w = std::max(w, ang);
        }
    }
    return v + w;
}

float esLableBoxEx::GetTextAngle(zPoint c, int r, float a1, float a2, WORD flags, esDS_Txt* style)
{
    (void)c;
    if (r < 1) r = 1;
    const DWORD tf = style->m_dwTextFlags;
    const DWORD hp = tf & 0xF;
    if (hp == 0) return (a1 + a2) / 2;
    const int toFirst = (hp == 1 && (flags & ES_ROW_SIDE)) || (hp == 2 && !(flags & ES_ROW_SIDE));
    const float chosen = toFirst ? a1 : a2;
    const int al = RowArrowLen(style);
    float offset;
    if ((tf & 0xC0) != 0)
        offset = (float)((1.3 * al + m_pPoints[2].x) / r);
    else
    {
        POINT t[3];
        for (int i = 0; i < 3; i++) Rotate(-chosen, zPoint(0, 0), zPoint(m_pPoints[i]), &t[i]);
        const int m = std::max(std::abs((int)t[0].x), std::abs((int)t[1].x));
        int crossing = m;
        for (int i = 0; i < 2; i++)
        {
            const POINT a = t[i], b = t[i + 1];
            if ((a.y < 1 && b.y >= 0) || (b.y < 1 && a.y >= 0))
            {
                const int x = a.y == b.y ? (int)a.x : (int)(a.x + (double)(0 - a.y) * (b.x - a.x) / (b.y - a.y));
                crossing = std::abs(x);
                break;
            }
        }
        const int P = std::max((int)(al * 1.3) + crossing, m);
        offset = (float)P / r;
    }
    return toFirst ? a1 + offset : a2 - offset;
}

void esLableBoxEx::SetMePoints_ForCVL(zPoint c, int r, float& a1, float& a2, WORD& flags, const Gdiplus::Matrix* dim)
{
    if (!GetSheet()) return;
    // The angles divide by the radius: a degenerate arc counts as radius 1.
    if (r < 1) r = 1;
    const float span = a2 - a1;
    const float half = span / 2;
    if (!GetDimension())
    {
        a1 = a2 = half;
        return;
    }
    esDS_Txt* s = TextStyle();
    const DWORD tf = s->m_dwTextFlags;
    DWORD vp = tf & 0x30;
    const DWORD align = tf & 0xC0;
    const DWORD hpStyle = tf & 0xF;
    const int al = RowArrowLen(s);
    Build();
    Rotate(a1 + half, c, zPoint(c.x, c.y - r), &m_pPoints[5]);
    const POINT arcMiddle = m_pPoints[5];
    float theta = GetTextAngle(c, r, a1, a2, flags, s);
    float D = RowDegrees(theta);
    auto place = [&](float degrees) {
        m_matrix.Reset();
        if (align == 0) m_matrix.Rotate(-degrees, Gdiplus::MatrixOrderAppend);
        m_matrix.Translate(0, (float)-r, Gdiplus::MatrixOrderAppend);
    };
    place(D);
    if (align == 0) vp = 0;

    const float t = (float)al / r;
    const float arrowRoom = 2 * t;
    float v = 0, w = 0;
    Qiujiao(v, w, r);
    const float need = v + w + 0.6f * t;
    const float room = span;
    int ran = 0;
    if (room < need + arrowRoom)
    {
        FitDecision(flags, tf, room, need, arrowRoom, 1);
        ran = 1;
    }
    if (ran && !(flags & ES_ROW_TEXT_OUT) && hpStyle != 0)
    {
        theta = (a1 + a2) / 2;
        D = RowDegrees(theta);
        place(D);
    }
    const DWORD hp = ran ? 0 : hpStyle;

    int ox = 0, oy = 0;
    const int fh = GetFontHeight();
    if (flags & ES_ROW_TEXT_AWAY)
    {
        if (m_ptManual.x != 0 || m_ptManual.y != 0)
        {
            POINT p;
            Rotate(-theta, c, zPoint(m_ptManual), &p);
            ox = p.x - c.x;
            oy = p.y + r - c.y;
        }
        else
            oy = (flags & ES_ROW_FAR_SIDE) ? (int)(fh * 1.5) : -(int)(fh * 1.5);
        a1 = a2 = half;
    }
    else if (flags & ES_ROW_TEXT_OUT)
    {
        int sgn = (flags & ES_ROW_SIDE) ? 1 : -1;
        flags &= (WORD)~ES_ROW_TURNED;
        const float J = (((flags & ES_ROW_LAST) && sgn == 1) || (!(flags & ES_ROW_LAST) && sgn == -1)) ? a2 : a1;
        D = RowDegrees(J);
        place(D);
        int lo = 0, hi = 0;
        esLableBox::Qiujiao(lo, hi);
        if (!(flags & ES_ROW_LAST)) sgn = -sgn;
        ox = (flags & ES_ROW_ARROWS_OUT) ? al * 4 / 3 : al / 2;
        m_nPoints = 7;
        Rotate(J, c, zPoint(c.x, c.y - r), &m_pPoints[5]);
        Rotate(J, c, zPoint(c.x + ox * sgn, c.y - r), &m_pPoints[6]);
        RowMapPoints(dim, &m_pPoints[5], 2);
        ox = ox * sgn;
        ox -= ox < 0 ? hi : lo;
        a1 = a2 = half;
    }
    else if (vp != 0)
    {
        const int K = (tf & kRowBorderBit) ? (int)(fh * 0.65) : (int)(fh * 0.5) + s->m_wLineWidth;
        oy = (vp == 0x10 && D > 90.1f && D < 270.1f) ? K : -K;
        a1 = a2 = half;
    }
    else
    {
        if ((flags & ES_ROW_ARROWS_OUT) && hp)
        {
            v = w = 0;
            Qiujiao(v, w, r);
        }
        a1 = theta - a1 - v;
        a2 = a2 - theta - w;
    }
    if (!(flags & ES_ROW_TEXT_AWAY) && align != 0 && IsMirr(D))
    {
        m_matrix.RotateAt(180.0f, Gdiplus::PointF(0, (float)-r), Gdiplus::MatrixOrderAppend);
        flags |= ES_ROW_TURNED;
    }
    m_matrix.Translate((float)(c.x + ox), (float)(c.y + oy), Gdiplus::MatrixOrderAppend);
    m_matrix.RotateAt(D, Gdiplus::PointF((float)c.x, (float)c.y), Gdiplus::MatrixOrderAppend);
    if (dim) m_matrix.Multiply(dim, Gdiplus::MatrixOrderAppend);
    TransformPoints(5);
    if ((flags & ES_ROW_TEXT_AWAY) && (tf & kAddLeader))
    {
        // The middle of the arc, in the dimension's coordinates, starts the leader.
        m_pPoints[5] = arcMiddle;
        AddLeader(dim, POINT{0, 0});
    }
}
