// Part-number marks: numbering, creation, the bend kept in line, the outline of underlines,
// rules or circles around the label's lines, drawing, the stored form and the kind's undo.
#include "document/segments/essegnumberbz.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/esundofield.h"
#include "document/style/esfontsheet.h"
#include "document/text/eseqline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Turns the leader's vertices and the label's lines into one typed point array: the leader first,
// then underlines, rules or circles measured from the placed text. Creation, dragging and reading
// change the vertices, the label or the kind byte, and Build derives the outline from them. Draw
// and Load paint that outline and split it at m_nVertex, so the leader must keep exactly that many
// points at its front. The kind byte also ties the bend to point 0, so it goes whole through
// storage and undo.
const WCHAR esSegNumberBZ::classid_esSegNumberBZ[] = u"esSegNumberBZ";
ZOBJECT_IDENTITY(esSegNumberBZ, esDimBaseEx)

int esSegNumberBZ::m_nBaseNumber = 1;

namespace
{
// Set while the bend's y is held on point 0's y; when clear, the bend takes its y from the last
// point.
const BYTE kNumberBendY = 0x40;
const BYTE kNumberBendX = 0x80;

// The label's lines, first to last.
std::vector<esEQLine*> NumberLines(esLableBox* box)
{
    std::vector<esEQLine*> lines;
    for (esTextLine* l = box ? box->GetFirst() : nullptr; l; l = l->m_pNext)
        lines.push_back(static_cast<esEQLine*>(l));
    return lines;
}

void NumberSetText(esTextLine* line, int value, esFontSheet* fonts)
{
    // Sixteen places hold any 32-bit int: -2147483648 takes 11 characters and a terminator. The
    // wide copy has no terminator, so n must go with it.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", value);
    WCHAR wide[16];
    for (int i = 0; i < n; i++)
        wide[i] = (WCHAR)digits[i];
    if (fonts)
        line->SetText(wide, n, fonts, 0xFFFF);
    else
        line->SetText(wide, n, nullptr, 0xFFFF);
    line->SetModifiedFlags(1);
}
} // namespace

esSegNumberBZ::esSegNumberBZ() : m_byKind(0), m_nLines(0)
{
    m_wType = 0x8004;
}

esSegNumberBZ::esSegNumberBZ(const zPoint& pt, WORD code) : esDimBaseEx(pt, 0x8004, code), m_byKind(0), m_nLines(0)
{
    const POINT more = pt;
    AddLines(&more, 1);
    CreateTextObj(1);
    InitType(code);
}

// Assigning the masked code also clears the bend bits. The label must exist by now to get its
// flags: code 0 gives 0xF0, code 3 gives 0x90 | 0x100 = 0x190.
void esSegNumberBZ::InitType(int code)
{
    m_byKind = (BYTE)(code & 3);
    if (esLableBox* box = GetLable(0))
        box->SetFlags((WORD)(((m_byKind & 1) ? 0x90 : 0xF0) | ((m_byKind & 2) ? 0x100 : 0)));
}

// Drops the old labels and vertices first, so it can be called again on the same mark. The anchor
// lies right of the part, so the numbers run rightwards. The counter is left alone.
void esSegNumberBZ::Init123(esStyleSheet* sheet, int style)
{
    FreeLables();
    m_nVertex = 0;
    const POINT pts[2] = {{-2000, 2000}, {0, 0}};
    AddLines(pts, 2);
    CreateTextObj(1);
    InitType(style);
    CreateBzStyle(4, sheet);
    InitTextObj(sheet, zwstr(), zwstr(), zwstr(), 0);
    esLableBox* box = GetLable(0);
    esTextLine* first = box ? box->GetFirst() : nullptr;
    if (!first) return;
    // The font mode belongs to the shared sheet, so it is switched only while the three numbers
    // are set and then put back.
    const WORD old = sheet ? sheet->SetDimFontMode(GetBzStyle()) : 0;
    NumberSetText(first, 1, sheet);
    for (int i = 2; i <= 3; i++)
    {
        auto* line = new esEQLine();
        line->m_wFont = first->m_wFont;
        box->Append(line);
        NumberSetText(line, i, sheet);
    }
    if (sheet) sheet->SetFontMode(old);
    SetModifiedFlags(0);
}

// A number is used up only when the label has a line to hold it; with the counter at 7 that line
// shows 7 and the next mark gets 8.
void esSegNumberBZ::InitText(esFontSheet* fonts)
{
    esLableBox* box = GetLable(0);
    if (esTextLine* first = box ? box->GetFirst() : nullptr)
    {
        const WORD old = fonts ? fonts->SetDimFontMode(GetBzStyle()) : 0;
        NumberSetText(first, m_nBaseNumber, fonts);
        m_nBaseNumber++;
        if (fonts) fonts->SetFontMode(old);
    }
    m_bInited = 1;
    SetModifiedFlags(0);
}

// The kind byte follows the base's record in both directions. On reading it is kept only after the
// vertices pass the check.
void esSegNumberBZ::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBaseEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteByte(m_byKind);
        return;
    }
    const BYTE kind = ar.ReadByte();
    // The outline reads the anchor and the point before it.
    if (m_nVertex < 2 || !esDimMarkPointsInRange(m_pVertex, m_nVertex)) zApiThrowMemoryException();
    m_byKind = kind;
    SetModifiedFlags(0);
}

ES_OWN_FIELDS_COPY_AND_EQUAL(esSegNumberBZ, esDimBaseEx)

int esSegNumberBZ::SetPointPos(esSnapManager* snap, int step, UINT, Gdiplus::Matrix*)
{
    if (step == 0)
    {
        // Three vertices become two and 3 is returned; two become one and 2 is returned. An empty
        // mark is not decremented, since the unsigned count would wrap.
        if (m_nVertex > 0) m_nVertex--;
        SetModifiedFlags(0);
        return m_nVertex >= 2 ? 3 : 2;
    }
    if (!snap) return 2;
    if (step == 1) CreateBzStyle(4, snap->GetStyleSheet());
    if (step >= m_nVertex || step < 0) return 2;
    m_pVertex[step] = Invert(snap->GetSnapPoint(0));
    SetModifiedFlags(0);
    return 1;
}

void esSegNumberBZ::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    const POINT p = Invert(POINT(pt));
    POINT* v = m_pVertex;
    if (m_nVertex == 2)
    {
        if (index < 0 || index > 1) return;
        v[index] = p;
    }
    else if (m_nVertex == 3)
    {
        if (index == 0)
        {
            v[0] = p;
            if (m_byKind & kNumberBendX) v[1].x = p.x;
            if (m_byKind & kNumberBendY) v[1].y = p.y;
        }
        else if (index == 1)
        {
            // The bend takes the y of the nearer end, a tie going to the last point, and snaps to
            // point 0's x within 400 units. With ends (0, 0) and (3000, 1000), a drop at (300,
            // 700) puts it at (0, 1000) with only 0x80 set.
            m_byKind = (BYTE)(m_byKind & ~(kNumberBendX | kNumberBendY));
            if (std::abs(p.y - v[0].y) < std::abs(p.y - v[2].y))
            {
                v[1].y = v[0].y;
                m_byKind |= kNumberBendY;
            }
            else
                v[1].y = v[2].y;
            if (std::abs(p.x - v[0].x) < 400)
            {
                v[1].x = v[0].x;
                m_byKind |= kNumberBendX;
            }
            else
                v[1].x = p.x;
        }
        else
        {
            v[2] = p;
            if (!(m_byKind & kNumberBendY)) v[1].y = p.y;
        }
    }
    else
        return;
    SetModifiedFlags(0);
}

int esSegNumberBZ::BuildHorizontal(POINT* pts, BYTE* kinds, int n, POINT A, int leftward, int g, int b)
{
    esLableBox* box = GetLable(0);
    std::vector<esEQLine*> lines = NumberLines(box);
    const int t = g / 3, u = g / 6;
    const int y = A.y;
    if (leftward) std::reverse(lines.begin(), lines.end());
    const int x0 = leftward ? A.x - box->m_nWidth - t + 2 * b : A.x + t;
    auto add = [&](POINT p) {
        pts[n] = p;
        kinds[n++] = 1;
    };
    for (size_t i = 0; i < lines.size(); i++)
    {
        const esEQLine* l = lines[i];
        const int left = x0 + l->m_nX - t, right = x0 + l->m_nX + l->m_nWidth + t;
        if (i == 0)
        {
            add(POINT{leftward ? left : right, y});
            continue;
        }
        // A short stroke away from the previous number, then this number's underline.
        add(POINT{pts[n - 1].x + (leftward ? -u : u), pts[n - 1].y + u});
        add(POINT{leftward ? right : left, y});
        add(POINT{leftward ? left : right, y});
    }
    return n;
}

int esSegNumberBZ::BuildVertical(POINT* pts, BYTE* kinds, int n, POINT A, int leftward, int g, int b)
{
    esLableBox* box = GetLable(0);
    std::vector<esEQLine*> lines = NumberLines(box);
    const int w = box->m_nWidth + 2 * g;
    const int X = leftward ? A.x - w : A.x + w;
    int y = A.y;
    int lastRule = A.y;
    for (size_t i = lines.size(); i-- > 0;)
    {
        if (i + 1 == lines.size())
        {
            pts[n] = POINT{X, A.y};
            kinds[n++] = 1;
            // From here y is the level the other lines' m_nY counts from. With A.y = 0, a box
            // height of 300, b = 0 and g = 30, a line at m_nY 20 and 100 high gets its rule at
            // -300 + 20 + 100 + 30 = -150.
            y -= box->Height() - b;
            continue;
        }
        const esEQLine* l = lines[i];
        const int yy = y + l->m_nY + l->Height() + g;
        pts[n] = POINT{A.x, yy};
        kinds[n++] = 0;
        pts[n] = POINT{X, yy};
        kinds[n++] = 1;
        lastRule = yy;
    }
    // An upright at the anchor joins the rules. The loop ran backwards, so lastRule is the first
    // line's; a single line has just its underline.
    if (lines.size() > 1)
    {
        pts[n] = A;
        kinds[n++] = 0;
        pts[n] = POINT{A.x, lastRule};
        kinds[n++] = 1;
    }
    return n;
}

// Centres one number on the anchor: the last when stacked or leftward, else the first. The others
// keep their offsets from it. Dividing by L relies on Build having turned away a label without
// lines.
int esSegNumberBZ::BuildCircles(POINT* pts, BYTE* kinds, int n, POINT A, int leftward, int g, int b, int h)
{
    esLableBox* box = GetLable(0);
    std::vector<esEQLine*> lines = NumberLines(box);
    const int L = (int)lines.size();
    const int vertical = m_byKind & 1;
    const int r0 = vertical ? ((h - 2 * b) / L) / 2 : (h + 3 * g) / 2;
    const esEQLine* E = leftward ? lines.back() : lines.front();
    const int x0 = A.x - E->m_nX - E->m_nWidth / 2;
    const esEQLine* last = lines.back();
    const int y0 = A.y - last->Height() / 2 - last->m_nY;
    if (vertical) std::reverse(lines.begin(), lines.end());
    for (const esEQLine* l : lines)
    {
        const POINT c = vertical ? POINT{A.x, y0 + l->m_nY + l->Height() / 2}
                                 : POINT{x0 + l->m_nX + l->m_nWidth / 2, A.y};
        // A wide number stretches its circle into an ellipse. In a row with h = 100 and g = 20, r0
        // is 80: a width of 100 keeps rx at 80, a width of 300 gives 160.
        const int rx = std::max((l->m_nWidth + g) / 2, r0);
        // Thirteen points are a start and four Bézier curves of three points each; kind 0 at the
        // head begins a separate figure.
        esBezierArc(c).GetPts(pts + n, 13, rx, r0);
        for (int k = 0; k < 13; k++)
            kinds[n + k] = (BYTE)(k == 0 ? 0 : 3);
        n += 13;
    }
    return r0;
}

void esSegNumberBZ::Build(int arg)
{
    esLableBox* box = GetLable(0);
    const int n = m_nVertex;
    const int L = box ? (int)box->GetLineCount() : 0;
    if (arg || L == 0 || n < 2)
    {
        esSeg::Build(0);
        return;
    }
    const POINT A = m_pVertex[n - 1];
    // The last leg alone decides the side; a vertical one counts as rightward.
    const int leftward = A.x < m_pVertex[n - 2].x ? 1 : 0;
    const int h = box->SetTextPos(zPoint(A), (m_byKind >> 1) & 1, leftward, &m_matrix);
    m_nLines = L;
    const int g = box->m_nLineOffset;
    const int b = box->GetBorder();
    // Room for whichever layout runs: circles take 13 points a line, a row 3L - 2, a column at
    // most 2L + 1. Three lines need 39, 7 or 7 of the 52 places after the vertices.
    const int cap = n + 13 * L + 3 * L + 4;
    auto* pts = new POINT[(size_t)cap]();
    auto* kinds = new BYTE[(size_t)cap]();
    for (int i = 0; i < n; i++)
    {
        pts[i] = m_pVertex[i];
        kinds[i] = (BYTE)(i ? 1 : 0);
    }
    int N = n;
    int r0 = 0;
    switch (m_byKind & 3)
    {
    case 0:
        N = BuildHorizontal(pts, kinds, n, A, leftward, g, b);
        break;
    case 1:
        N = BuildVertical(pts, kinds, n, A, leftward, g, b);
        break;
    default:
        r0 = BuildCircles(pts, kinds, n, A, leftward, g, b, h);
        N = n + 13 * L;
        break;
    }
    // The leader stops at the circle round the anchor.
    if (r0 > 0) pts[1] = CtrurtailPoint2(pts[0], pts[1], r0);
    SetPtInfo(pts, kinds, N, 0, 1);
}

int esSegNumberBZ::GetPts(POINT*& pts, BYTE*& types)
{
    return esSeg::GetPts(pts, types);
}

void esSegNumberBZ::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0 || m_nPts < m_nVertex) return;
    esDS_Single* style = esDimMarkStyle(render->GetStyleSheet(), m_wDimStyle);
    std::unique_ptr<eg_graphics::egPen> pen = esDimMarkPen(render, style);
    // The circles are filled before the lines and the label are drawn, or the fill would cover
    // them.
    if ((m_byKind & 2) && m_nPts > m_nVertex)
    {
        if (eg_graphics::egGraphics* g = render->GetGraphics(3))
        {
            std::vector<Gdiplus::Point> circle;
            for (int i = m_nVertex; i < m_nPts; i++)
                circle.emplace_back(pts[i].x, pts[i].y);
            eg_graphics::egPath path(circle.data(), m_pTypes + m_nVertex, (int)circle.size());
            eg_graphics::egSolidBrush brush(Gdiplus::Color(render->GetColor(0xFF02)));
            g->FillPath(&brush, &path);
        }
    }
    // A first leg of no length gives an arrow no direction, so none is drawn while the two points
    // coincide, as they do on a newly created mark.
    const WORD start = (m_nPts > 1 && (pts[0].x != pts[1].x || pts[0].y != pts[1].y)) ? style->m_wArrowInfo : 0;
    esScriber::DrawTypedLines(render, pen.get(), pts, m_pTypes, m_nPts, start, 0, pts == m_pPts ? 1 : 0, 200);
    if (esLableBox* box = GetLable(0)) box->Draw(render, m, pen.get(), 0);
}

// Keeps Draw's order of fill, lines and label. It reads m_pPts directly, so an outline not yet
// built is built first.
void esSegNumberBZ::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < m_nVertex || m_nPts <= 0) return;
    esDS_Single* style = esDimMarkStyle(m_pSheet, m_wDimStyle);
    style->LoadPen(page, subject, 1);
    if ((m_byKind & 2) && m_nPts > m_nVertex)
    {
        subject->Add(page, new elfSolidBrush(0xFF02), 1);
        auto* circles = new elfPathGeometry(2);
        circles->AddPathEx(m_pPts + m_nVertex, m_pTypes + m_nVertex, m_nPts - m_nVertex, 1);
        subject->Add(page, circles, 1);
    }
    const WORD start =
        (m_nPts > 1 && (m_pPts[0].x != m_pPts[1].x || m_pPts[0].y != m_pPts[1].y)) ? style->m_wArrowInfo : 0;
    auto* geometry = new elfPathGeometry(1);
    esScriber scriber(style->m_wLineWidth, m_pPts, m_pTypes, (UINT)m_nPts, start, 0, 1, 200);
    scriber.Load(geometry, 0);
    subject->Add(page, geometry, 1);
    if (esLableBox* box = GetLable(0)) box->Load(page, subject, style, 0);
}

void esSegNumberBZ::unMPSave(zArchive& ar)
{
    esDimBaseEx::unMPSave(ar);
    // Undo names the same code and field; the two slots must be changed together.
    esMoveUndoSlot(this, ar, esSlot(ES_UNDO_NUMBERBZ_KIND, m_byKind));
    // Without a history the move is taken back: the figure is built again.
    if (!ar.IsStoring() && !esObject::GetUndo()) SetModifiedFlags(0);
}

void esSegNumberBZ::Undo(WORD code, zArchive& out, zArchive& in)
{
    esSegUndoSlots<esDimBaseEx>(this, code, out, in, esSlot(ES_UNDO_NUMBERBZ_KIND, m_byKind));
}
