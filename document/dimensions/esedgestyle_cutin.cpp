// The edge style's measures and its cut-in entries, where the edges that draw it stretch.
#include <gdiplus.h>
#include <algorithm>
#include "document/dimensions/esedgestyle.h"

// Works out the style's measures and the table of places where its edges stretch. GetCutinInfo
// gathers the numbering, body and extra positions, sorts them, notes the intervals of the
// numbering, the body ends and the right edge, and passes the entries to the drawing's graphics.
// The table is built once and kept while bit 0 of dwInfo is set, so a changed position or option
// shows only after InvalidateCutinInfo.
int esEdgeStyle::GetFontHeight() const
{
    // Held inside int for any stored size.
    const double h = (double)m_nFontSize * 1.41111111;
    // The cast cuts toward zero: size 1150 gives 1622.
    return (int)std::max(-2147483647.0, std::min(2147483647.0, h));
}

int esEdgeStyle::CalcBulletSpace(int h) const
{
    if (h <= 0) h = GetFontHeight();
    // The product needs 64 bits. A limit of 150 with h 1622 gives 243300 / 100 = 2433.
    return (int)((long long)m_wBulletLimit * h / 100);
}

int esEdgeStyle::GetBodySpace() const
{
    // Ends far apart, such as -2000000000 and 2000000000, would overflow an int difference.
    const long long d = (long long)m_nX2 - m_nX1;
    return d > 0 ? (int)std::min<long long>(d, 0x7FFFFFFF) : 0;
}

int esEdgeStyle::GetRightSpace() const
{
    const long long d = (long long)m_rcEdge.right - m_nX2;
    return d > 0 ? (int)std::min<long long>(d, 0x7FFFFFFF) : 0;
}

POINT esEdgeStyle::GetNumbringPos() const
{
    Gdiplus::PointF p((float)m_ptBullet.x, (float)m_ptBullet.y);
    m_NumMatrix.TransformPoints(&p, 1);
    auto clamp = [](float v) -> LONG {
        // Only NaN differs from itself; casting it to LONG would be undefined.
        if (!(v == v)) return 0;
        return (LONG)std::max(-8388608.0f, std::min(8388607.0f, v));
    };
    return POINT{clamp(p.X), clamp(p.Y)};
}

const CUTIN_INFO* esEdgeStyle::GetCutinInfo()
{
    if (m_wIndex == 0xFFFF) return nullptr;
    if (m_CutinInfo.dwInfo & 1) return &m_CutinInfo;
    DWORD info = 0;
    if (CheckOption(0x100) && CheckOption(0x10)) info |= 2;
    // Positions keep 24 bits: wider ones are held at the ends.
    auto entry = [](int x, BYTE kind) -> ES_CUTIN {
        x = std::max(-8388608, std::min(8388607, x));
        // The mask keeps the low 24 bits of a negative x: -2 with kind 1 packs as 0x01FFFFFE.
        return ((ES_CUTIN)kind << 24) | ((ES_CUTIN)x & 0xFFFFFF);
    };
    std::vector<ES_CUTIN> entries;
    entries.push_back(entry(GetNumbringPos().x, 0));
    int body = 0, extra = 0;
    if (CheckOption(0x200 | 0x400))
    {
        if (CheckOption(0x80))
            for (int i = 0; i < m_wCutinCount; i++)
            {
                const int p = m_nCutins[i];
                // Both ends are excluded. With a body of 100 to 500, 300 is a body entry, while
                // 500 becomes an extra one under option 0x400 and is otherwise dropped.
                if (CheckOption(0x200) && m_nX1 < p && p < m_nX2)
                {
                    entries.push_back(entry(p, 1));
                    body++;
                }
                else if (CheckOption(0x400))
                {
                    entries.push_back(entry(p, 2));
                    extra++;
                }
            }
        if (CheckOption(0x200) && body == 0 && CheckOptionEx(0x60, 0x200))
        {
            if (CheckOption(0x20))
            {
                entries.push_back(entry(m_nX1, 1));
                body = 1;
            }
            // An empty body range adds no second entry at the same place.
            if (CheckOption(0x40) && m_nX1 < m_nX2)
            {
                entries.push_back(entry(m_nX2, 1));
                body++;
            }
        }
        // A full-width style with no other cut-in stretches at its body end.
        if (CheckOption(0x400) && body == 0 && extra == 0)
        {
            entries.push_back(entry(m_nX2, 2));
            extra = 1;
        }
    }
    // Being stable, the sort keeps the numbering entry first among equal positions.
    std::stable_sort(entries.begin(), entries.end(),
                     [](ES_CUTIN a, ES_CUTIN b) { return esCutinPos(a) < esCutinPos(b); });
    const int n = (int)entries.size();
    // At most 13 entries arise (numbering, ten positions, two body ends), so each count fits its
    // four bits.
    info |= (DWORD)(body & 0xF) << 4 | (DWORD)(extra & 0xF) << 8 | (DWORD)(n & 0xF) << 12;
    info |= (DWORD)esCutinInterval(entries.data(), n, GetNumbringPos().x) << 16;
    info |= (DWORD)esCutinInterval(entries.data(), n, m_nX1) << 20;
    info |= (DWORD)esCutinInterval(entries.data(), n, m_nX2) << 24;
    info |= (DWORD)esCutinInterval(entries.data(), n, m_rcEdge.right) << 28;
    m_CutinInfo.entries = entries;
    m_CutinInfo.kinds.clear();
    for (ES_CUTIN e : entries)
        m_CutinInfo.kinds.push_back((BYTE)(e >> 24));
    for (etGraph* g = GetHead(); g; g = g->m_pNext)
        g->InitCutinInfo(entries.data(), n);
    // The valid bit is set last, so a build cut short by an exception is done again on the next
    // call.
    m_CutinInfo.dwInfo = info | 1;
    return &m_CutinInfo;
}
