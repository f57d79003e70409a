// The polyline pieces: identities and point constructors.
#include "document/segments/essegon.h"

#include "document/geometry/esgraph.h"

const WCHAR esSegGon::classid_esSegGon[] = u"esSegGon";
const WCHAR esSegBezier::classid_esSegBezier[] = u"esSegBezier";
const WCHAR esSegHVLine::classid_esSegHVLine[] = u"esSegHVLine";
ZOBJECT_IDENTITY(esSegGon, esSegLines)
ZOBJECT_IDENTITY(esSegBezier, esSegGon)
ZOBJECT_IDENTITY(esSegHVLine, esSegGon)

esSegGon::esSegGon(const POINT* pts, int n, const Gdiplus::Matrix* m)
{
    m_wType = 0x4702;
    AddLines(pts, n);
    if (m) m_matrix.CopyFrom(*m);
}

esSegGon::esSegGon(zPoint a, zPoint b)
{
    m_wType = 0x4702;
    const POINT two[2] = {a, b};
    AddLines(two, 2);
}

esSegBezier::esSegBezier(zPoint p)
{
    m_wType = 0x4703;
    const POINT two[2] = {p, p};
    AddLines(two, 2);
    Build(0);
}

esSegBezier::esSegBezier(const POINT* pts, int n)
{
    m_wType = 0x4703;
    if (n > 0) AddLines(pts, n / 3 * 3 + 1 <= n ? n / 3 * 3 + 1 : n);
}

void esSegBezier::Build(int)
{
    if (!m_pVertex || !m_nVertex) return;
    BYTE* types = new BYTE[m_nVertex];
    types[0] = ES_PATH_MOVE;
    for (int i = 1; i < m_nVertex; i++) types[i] = ES_PATH_BEZIER;
    SetPtInfo(m_pVertex, types, m_nVertex, ES_PATH_BEZIER, 1);
}

esSegHVLine::esSegHVLine(zPoint p) : esSegGon(p, p)
{
    m_wType = 0x4704;
}

esSegHVLine::esSegHVLine(zPoint p, WORD code)
{
    m_wType = code;
    const POINT three[3] = {p, p, p};
    AddLines(three, 3);
}

esSegHVLine::esSegHVLine(const POINT* pts, int n, const Gdiplus::Matrix* m) : esSegGon(pts, n, m)
{
    m_wType = 0x4704;
}
