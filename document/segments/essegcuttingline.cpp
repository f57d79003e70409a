// The section cutting line: creation, the symbol and its places, the strokes and arrows, the
// stored form, copies, handles and hit tests.
#include "document/segments/essegcuttingline.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esundo.h"
#include "document/geometry/esgraph.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esfont.h"
#include "document/style/esstyleexchanger.h"

const WCHAR esSegCuttingLine::classid_esSegCuttingLine[] = u"esSegCuttingLine";
ZOBJECT_IDENTITY(esSegCuttingLine, esDimBase)

zwstr esSegCuttingLine::m_strText;

namespace
{
const double kCutPi = 3.14159265358979;
const int kCutMaxText = 255;

// The point at distance len from a towards b (a when they coincide), truncated.
POINT CutAlong(POINT a, POINT b, double len)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0) return a;
    return POINT{(LONG)(a.x + dx * (len / d)), (LONG)(a.y + dy * (len / d))};
}
} // namespace

esSegCuttingLine::esSegCuttingLine()
    : m_wFont(0), m_pText(nullptr), m_byTextLen(0), m_byOptions(0), m_nTextDX(0), m_nTextDY(0), m_nHitDX(0),
      m_nHitDY(0)
{
    m_wType = 0x800E;
}

esSegCuttingLine::esSegCuttingLine(const zPoint& pt) : esSegCuttingLine()
{
    const POINT two[2] = {pt, pt};
    AddLines(two, 2);
}

esSegCuttingLine::~esSegCuttingLine()
{
    delete[] m_pText;
}

void esSegCuttingLine::SetText(const WCHAR* text, int n)
{
    delete[] m_pText;
    m_pText = nullptr;
    // The length is held in a byte.
    n = std::min(n, kCutMaxText);
    m_byTextLen = (BYTE)(n > 0 ? n : 0);
    if (n <= 0) return;
    m_pText = new WCHAR[(size_t)n + 1];
    std::memcpy(m_pText, text, sizeof(WCHAR) * (size_t)n);
    m_pText[n] = 0;
}

void esSegCuttingLine::CollectStyles(esStyleSheet* sheet) const
{
    if (sheet && (m_byOptions & 0xC)) sheet->CollectStyles(m_wFont, 1);
    esDimBase::CollectStyles(sheet);
}

void esSegCuttingLine::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBase::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteByte(m_byOptions);
        if (!(m_byOptions & 0xC)) return;
        ar.WriteByte(m_byTextLen);
        ar.WriteWord(m_wFont);
        for (int i = 0; i < m_byTextLen; i++)
            ar.WriteWord((WORD)m_pText[i]);
        return;
    }
    const BYTE options = ar.ReadByte();
    BYTE len = 0;
    WORD font = 0;
    std::u16string text;
    if (options & 0xC)
    {
        len = ar.ReadByte();
        font = ar.ReadWord();
        for (int i = 0; i < len; i++)
            text.push_back((char16_t)ar.ReadWord());
    }
    const int withText = (options & 0xC) && len > 0;
    // The strokes need two line points; text positions pair with them.
    if (withText ? (m_nVertex < 4 || (m_nVertex & 1)) : m_nVertex < 2) zApiThrowMemoryException();
    if (!esDimMarkPointsInRange(m_pVertex, m_nVertex)) zApiThrowMemoryException();
    if (sheet && (options & 0xC)) sheet->esUseInfo::Update(font);
    m_byOptions = options;
    m_wFont = font;
    SetText(text.data(), (int)text.size());
    if (!m_pSheet)
    {
        esUndo* undo = esObject::GetUndo();
        m_pSheet = sheet ? sheet : (undo ? undo->GetStyleSheet() : nullptr);
    }
    SetModifiedFlags(0);
}

void esSegCuttingLine::CopyFrom(const esObject* src, esStyleExchanger* exchanger)
{
    esDimBase::CopyFrom(src, exchanger);
    if (src && src->isKindOf(esSegCuttingLine::ID()))
    {
        const auto* o = static_cast<const esSegCuttingLine*>(src);
        m_byOptions = o->m_byOptions;
        m_wFont = exchanger ? exchanger->GetFontIdx(o->m_wFont) : o->m_wFont;
        SetText(o->m_pText, o->m_pText ? o->m_byTextLen : 0);
    }
    if (exchanger) m_pSheet = exchanger->GetDestSheet();
    SetModifiedFlags(0);
}

int esSegCuttingLine::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    if (step == 0)
    {
        if (m_nVertex > 0) m_nVertex--;
        SetModifiedFlags(0);
        return m_nVertex >= 2 ? 3 : 2;
    }
    if (!snap || step < 0 || step > m_nVertex) return 2;
    if (!m_pSheet) CreateBzStyle(14, snap->GetStyleSheet());
    return PlaceVertex(snap, step);
}

void esSegCuttingLine::InitTextObj(esStyleSheet* sheet, const zwstr&, const zwstr&, const zwstr&, long options)
{
    m_pSheet = sheet;
    m_byOptions = (BYTE)(options & 0xFF);
    if ((m_byOptions & 0xC) && !m_strText.IsEmpty() && !HasText() && m_nVertex >= 2)
    {
        SetText(m_strText, m_strText.GetLength());
        InitTextPos();
    }
    m_bInited = 1;
    SetModifiedFlags(0);
}

int esSegCuttingLine::MeasureText(int& ascent, int& descent) const
{
    ascent = descent = 0;
    esFont* font = m_pSheet ? m_pSheet->GetFont(m_wFont, 1.0f) : nullptr;
    if (!font || !m_pText) return 0;
    ascent = font->GetAscent();
    descent = font->GetDescent();
    return font->GetStringWidth(nullptr, m_pText, m_byTextLen);
}

void esSegCuttingLine::InitTextPos()
{
    if (m_pSheet)
    {
        const WORD old = m_pSheet->SetDimFontMode(GetBzStyle());
        m_wFont = m_pSheet->GetDimenFont(u'A', 0);
        m_pSheet->SetFontMode(old);
    }
    const int m = m_nVertex;
    int a = 0, d = 0;
    const int w = MeasureText(a, d);
    const int H = a + d;
    const int dx = w / 2 + (int)(H * 0.2);
    const int dy = H / 2;
    std::vector<POINT> positions((size_t)m);
    for (int i = 0; i < m; i++)
    {
        const POINT p = m_pVertex[i];
        int sx = 0, sy = 1;
        if ((i == 0 || i == m - 1) && (m_byOptions & ES_CUT_TEXT_ENDS))
        {
            const POINT n = m_pVertex[i == 0 ? 1 : m - 2];
            if (p.x == n.x)
            {
                sx = (m_byOptions & 1) ? 1 : -1;
                sy = n.y < p.y ? -1 : 1;
            }
            else if (p.y == n.y)
            {
                sy = (m_byOptions & 2) ? 1 : -1;
                sx = n.x < p.x ? -1 : 1;
            }
            else
            {
                sx = n.x < p.x ? 1 : -1;
                sy = n.y < p.y ? 1 : -1;
            }
        }
        else if (i > 0 && i < m - 1 && (m_byOptions & ES_CUT_TEXT_BENDS))
        {
            const POINT F = esGraph::GetVertFoot(m_pVertex[i - 1], m_pVertex[i + 1], p);
            if (F.x == p.x)
                sx = -1;
            else if (F.y == p.y)
                sy = -1;
            else
            {
                sx = F.x > p.x ? -1 : 1;
                sy = F.y > p.y ? -1 : 1;
            }
        }
        positions[(size_t)i] = POINT{p.x + sx * dx, p.y + sy * dy};
    }
    AddLines(positions.data(), m);
}

void esSegCuttingLine::Build(int arg)
{
    const int m = GetLineCount();
    if (arg || !m_pSheet || m < 2)
    {
        esSeg::Build(0);
        return;
    }
    if (HasText())
    {
        int a = 0, d = 0;
        const int w = MeasureText(a, d);
        m_nTextDX = w / 2;
        m_nTextDY = (d - a) / 2;
        m_nHitDX = w / 2 + (int)((a + d) * 0.2);
        m_nHitDY = (a + d) / 2;
    }
    else
        m_nTextDX = m_nTextDY = 0;
    const esDS_Single* style = esDimMarkStyle(m_pSheet, m_wDimStyle);
    const int s = 2 * style->m_wLineWidth;
    const int L1 = 17 * s, L2 = 10 * s;
    const int arrows = m_byOptions & ES_CUT_ARROWS;
    const int N = 3 * m - 2 + (arrows ? 3 : 0);
    auto* pts = new POINT[(size_t)N];
    auto* kinds = new BYTE[(size_t)N];
    int k = 0;
    auto add = [&](POINT p, BYTE kind) {
        pts[k] = p;
        kinds[k++] = kind;
    };
    const POINT* v = m_pVertex;
    if (arrows)
    {
        add(v[0], 0);
        add(v[0], 1);
    }
    add(v[0], 0);
    for (int j = 1; j < m; j++)
    {
        if (v[j].x == v[j - 1].x && v[j].y == v[j - 1].y)
        {
            for (int r = 0; r < 3; r++)
                add(v[j], 1);
            continue;
        }
        add(CutAlong(v[j - 1], v[j], j == 1 ? L1 : L2), 1);
        add(CutAlong(v[j], v[j - 1], j == m - 1 ? L1 : L2), 0);
        add(v[j], 1);
    }
    if (arrows)
    {
        // Both arrows stand on the same side of the line.
        const int one = m_byOptions & 1;
        if (v[1].x == v[0].x && v[1].y == v[0].y)
            pts[0] = v[0];
        else
            Rotate(one ? kCutPi / 2 : 3 * kCutPi / 2, zPoint(v[0]), zPoint(CutAlong(v[0], v[1], 2 * L2)), &pts[0]);
        const POINT e = v[m - 1], before = v[m - 2];
        POINT tip = pts[k - 1];
        if (e.x != before.x || e.y != before.y)
            Rotate(one ? 3 * kCutPi / 2 : kCutPi / 2, zPoint(e), zPoint(CutAlong(e, before, 2 * L2)), &tip);
        add(tip, 1);
    }
    SetPtInfo(pts, kinds, N, 0, 1);
}

void esSegCuttingLine::RecalcLayout()
{
    if (!m_pPts) Build(0);
    zRect r;
    if (m_pPts && m_nPts > 0) r = zRect(m_pPts, m_nPts);
    if (HasText() && m_nVertex >= 4)
    {
        POINT corners[4] = {{-m_nHitDX, -m_nHitDY}, {m_nHitDX, -m_nHitDY}, {m_nHitDX, m_nHitDY}, {-m_nHitDX, m_nHitDY}};
        Gdiplus::Matrix linear;
        float e[6];
        m_matrix.GetElements(e);
        linear.SetElements(e[0], e[1], e[2], e[3], 0, 0);
        for (POINT& c : corners)
        {
            Gdiplus::Point q(c.x, c.y);
            linear.TransformPoints(&q, 1);
            c = POINT{q.X, q.Y};
        }
        const RECT box = GetRectByPoints(corners, 4);
        const int m = m_nVertex / 2;
        std::vector<POINT> positions(m_pVertex + m, m_pVertex + 2 * m);
        TransformPoints(positions.data(), m);
        RECT t = GetRectByPoints(positions.data(), m);
        const int wb = (box.right - box.left) / 2, hb = (box.bottom - box.top) / 2;
        t.left -= wb;
        t.right += wb;
        t.top -= hb;
        t.bottom += hb;
        r.UnionPoints(reinterpret_cast<const POINT*>(&t), 2);
    }
    SetSolidRect(&r);
    SetBoundingRect(&r);
}

int esSegCuttingLine::HitTest(esHitTest* test, int mode)
{
    if (!test) return 0;
    if (esSeg::HitTest(test, mode)) return 1;
    if (!HasText() || m_nVertex < 4) return 0;
    const POINT p = Invert(test->get_point());
    const int m = m_nVertex / 2;
    for (int i = 0; i < m; i++)
    {
        const POINT t = m_pVertex[m + i];
        if (t.x == m_pVertex[i].x && t.y == m_pVertex[i].y) continue;
        if (std::abs(p.x - t.x) <= m_nHitDX && std::abs(p.y - t.y) <= m_nHitDY)
        {
            test->SetSelInfo(7, this, 0);
            return 1;
        }
    }
    return 0;
}

void esSegCuttingLine::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    const POINT p = Invert(POINT(pt));
    if (index < 0 || index >= m_nVertex) return;
    if (!HasText() || m_nVertex < 4)
    {
        m_pVertex[index] = p;
        SetModifiedFlags(0);
        return;
    }
    const int m = m_nVertex / 2;
    if (index < m && (flags & ES_KEY_CONTROL)) index += m;
    if (index < m)
    {
        POINT& t = m_pVertex[m + index];
        t.x += p.x - m_pVertex[index].x;
        t.y += p.y - m_pVertex[index].y;
        m_pVertex[index] = p;
    }
    else
    {
        // The symbol snaps to one of nine places round its point.
        const POINT o = m_pVertex[index - m];
        const int dx = p.x - o.x, dy = p.y - o.y;
        const int ox = std::abs(dx) > m_nHitDX / 2 ? (dx < 0 ? -m_nHitDX : m_nHitDX) : 0;
        const int oy = std::abs(dy) > m_nHitDY / 2 ? (dy < 0 ? -m_nHitDY : m_nHitDY) : 0;
        m_pVertex[index] = POINT{o.x + ox, o.y + oy};
    }
    SetModifiedFlags(0);
}

int esSegCuttingLine::GetCtlPts(esVertexList* list, int mode)
{
    if (!list || !m_pVertex || m_nVertex == 0) return 1;
    const int n = list->HasFlag(128) && HasText() && !(m_nVertex & 1) ? m_nVertex / 2 : m_nVertex;
    auto* pts = new POINT[(size_t)n];
    std::memcpy(pts, m_pVertex, sizeof(POINT) * (size_t)n);
    TransformPoints(pts, n);
    list->AddVertexInfo(new esVertexInfo(pts, nullptr, n, this));
    (void)mode;
    return 1;
}
