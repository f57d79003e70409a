// The surface roughness symbol: labels from the creation strings, geometry, the lay sign,
// creation, handles, storage, drag undo, drawing and the presentation scene.
#include "document/segments/esdimseg_rough.h"
#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/esdimseg_labeltext.h"
#include "document/segments/esdimseg.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Turns the stored points, flag word and angle of one roughness sign into a list of typed points,
// then draws that list or loads it into a scene along with the labels and the lay glyph. Creation
// reads the class-wide strings twice: the constructor counts the labels and sets their bits, and
// InitText fills the labels in the same order, so the strings must stay unchanged between the two.
// Build keeps the outline and the height, and drawing, layout and handles run it first when there
// are no points yet. Edits change the vertices or the angle and then mark the segment modified.
const WCHAR esSegRough::classid_esSegRough[] = u"esSegRough";
ZOBJECT_IDENTITY(esSegRough, esDimBaseEx)

zwstr esSegRough::m_strTop;
zwstr esSegRough::m_strBottom;
zwstr esSegRough::m_strUp;
zwstr esSegRough::m_strDown;
WORD esSegRough::m_wFx = 7;

namespace
{
// A full circle as Bezier curves: one start point plus four quarter arcs of three points each, 1 +
// 4 * 3 = 13.
const int kRoughCirclePts = 13;
// One label exists per bit set here. The order is values, up note, down note, and the constructor,
// InitText, Build and Serialize all depend on it.
const WORD kRoughLabelBits = ES_ROUGH_VALUES | ES_ROUGH_UP_NOTE | ES_ROUGH_DOWN_NOTE;

float RoughDegrees(float radians)
{
    return radians * 180.0f / 3.1415927f;
}

void RoughCircle(std::vector<POINT>& pts, POINT centre, int r)
{
    POINT out[kRoughCirclePts];
    esBezierArc arc(centre, 0.0, 0.0, 1);
    // On failure the circle collapses to its centre but still yields 13 points, because Build
    // derives the number of circles, and so the point types, from the point count.
    if (!arc.GetPts(out, kRoughCirclePts, r, r))
        for (POINT& p : out)
            p = centre;
    pts.insert(pts.end(), out, out + kRoughCirclePts);
}

// A damaged record can put the sign at the coordinate range's end or give it a label wider than
// any page: its points are built from an apex held within 2^29 and sizes held within 2^27, so
// that every sum below stays in range (a sign on a page is far inside both).
POINT RoughHeld(POINT p)
{
    const LONG far = 1 << 29;
    return POINT{std::clamp(p.x, -far, far), std::clamp(p.y, -far, far)};
}

int RoughSize(int size)
{
    // With the largest side, 2^27, the height is about 116 million, so the long leg's end lies
    // some 232 million above an apex of at most 2^29, well inside a 32-bit coordinate.
    return std::clamp(size, -(1 << 27), 1 << 27);
}
} // namespace

esSegRough::esSegRough() : m_wFlags(0), m_fAngle(0), m_nHeight(0)
{
    m_wType = ES_SEG_ROUGH;
}

esSegRough::esSegRough(const zPoint& pt, WORD tool)
    : esDimBaseEx(pt, ES_SEG_ROUGH, tool), m_wFlags((WORD)(tool & 0x000F)), m_fAngle(0), m_nHeight(0)
{
    // The leader form stores two points, so the start is doubled as a provisional knee until
    // SetPointPos places it.
    if (m_wFlags & ES_ROUGH_LEADER)
    {
        const POINT more = pt;
        AddLines(&more, 1);
    }
    // The top and bottom values share one label, so either of them sets the same single bit.
    if (!m_strTop.IsEmpty() || !m_strBottom.IsEmpty()) m_wFlags |= ES_ROUGH_VALUES;
    if (!m_strUp.IsEmpty()) m_wFlags |= ES_ROUGH_UP_NOTE;
    if (!m_strDown.IsEmpty()) m_wFlags |= ES_ROUGH_DOWN_NOTE;
    // For example, a top value and a down note give 0x0010 | 0x0040, hence two labels: index 0
    // holds the values and index 1 the note.
    CreateTextObj((BYTE)std::popcount((unsigned)(m_wFlags & kRoughLabelBits)));
}

esDimenStyle* esSegRough::RenderStyle(esStyleSheet* sheet) const
{
    return esDimMarkStyle(sheet, m_wDimStyle);
}

WCHAR esSegRough::GetLayChar() const
{
    // Bits 8 to 11 hold the lay number, with 0 for none: flags 0x0300 give lay 3 and the character
    // 0xF083.
    const int lay = (m_wFlags >> 8) & 0xF;
    return lay ? (WCHAR)(lay | 0xF080) : 0;
}

void esSegRough::InitText(esFontSheet* fonts)
{
    if (m_byLableCount > 0)
    {
        // The font mode is switched on the sheet itself, so the earlier mode is kept and put back
        // once the labels are filled.
        const WORD previous = fonts ? fonts->SetDimFontMode(GetBzStyle()) : 0;
        // Counts only the labels in use: an absent text takes no index, just as it added none to
        // the constructor's count.
        int next = 0;
        if (!m_strTop.IsEmpty() || !m_strBottom.IsEmpty())
        {
            if (esLableBox* box = GetLable(next++))
            {
                box->SetFlags(0xA8);
                box->m_nLineOffset = 100;
                esTextLine* first = esDimLabelFirstLine(box);
                if (!m_strTop.IsEmpty())
                {
                    esDimLabelSetText(first, m_strTop, fonts);
                    if (!m_strBottom.IsEmpty())
                    {
                        // The bottom value becomes a second line only below a top value; alone it
                        // goes on the first line, so that no empty line stands above it.
                        auto* line = new esEQLine();
                        line->m_wFont = first->m_wFont;
                        box->Append(line);
                        esDimLabelSetText(line, m_strBottom, fonts);
                    }
                }
                else
                    esDimLabelSetText(first, m_strBottom, fonts);
            }
        }
        for (const zwstr* note : {&m_strUp, &m_strDown})
        {
            if (note->IsEmpty()) continue;
            esLableBox* box = GetLable(next++);
            if (!box) continue;
            box->SetFlags(0x88);
            box->m_nLineOffset = 100;
            esDimLabelSetText(esDimLabelFirstLine(box), *note, fonts);
        }
        if (fonts) fonts->SetFontMode(previous);
    }
    // The index is stored one higher because 0 in the lay bits means no sign: m_wFx 2 becomes
    // 0x0300. An index of 7 or more leaves the bits as they are.
    if (m_wFx < 7) m_wFlags = (WORD)((m_wFlags & ~ES_ROUGH_LAY) | ((m_wFx + 1) << 8));
    m_bInited = 1;
    SetModifiedFlags(0);
}

POINT esSegRough::Apex(int& stub) const
{
    stub = 0;
    if (!m_pVertex || m_nVertex == 0) return POINT{0, 0};
    // One-point form, or a leader flag without its second point: the first vertex is the apex
    // itself.
    if (!(m_wFlags & ES_ROUGH_LEADER) || m_nVertex < 2) return RoughHeld(m_pVertex[0]);
    const POINT knee = RoughHeld(m_pVertex[1]);
    // The stub runs on from the knee, away from the leader's start, and the V stands on its
    // middle. With the start at x 2000 and the knee at x 5000 the stub is +3230 and the apex lies
    // at x 6615.
    stub = knee.x < m_pVertex[0].x ? -ES_ROUGH_STUB : ES_ROUGH_STUB;
    return POINT{knee.x + stub / 2, knee.y};
}

void esSegRough::Build(int)
{
    const int leader = (m_wFlags & ES_ROUGH_LEADER) && m_nVertex >= 2;
    int next = 0;
    // Labels are fetched by running index, so the three lines must stay in this order to match how
    // InitText filled the boxes.
    esLableBox* values = (m_wFlags & ES_ROUGH_VALUES) ? GetLable(next++) : nullptr;
    esLableBox* up = (m_wFlags & ES_ROUGH_UP_NOTE) ? GetLable(next++) : nullptr;
    esLableBox* down = (m_wFlags & ES_ROUGH_DOWN_NOTE) ? GetLable(next++) : nullptr;
    int d = 0;
    const POINT P = Apex(d);
    int s = ES_ROUGH_SIDE;
    if (values)
    {
        // The values label is measured before any geometry, because its result becomes the side of
        // the V and every other size follows from that side. Without a positive result the side
        // stays ES_ROUGH_SIDE.
        const int measured = values->SetMePoints_ForCCD(zPoint(P.x, P.y), m_fAngle, &m_matrix);
        if (measured > 0) s = RoughSize(measured);
    }
    // Height of an equilateral triangle of side s, computed in double since s * s would overflow
    // an int for large sides. A side of 1615 gives 1398.
    const int h = (int)std::sqrt((double)s * s * 3 / 4);
    m_nHeight = h;
    const POINT T{P.x - s / 2, P.y - h};
    // The right leg is twice as long as the left one: for s 1615 it ends 1615 to the right of the
    // apex and 2796 above it, while the left leg ends 807 to the left and 1398 above.
    const POINT E{P.x + s, P.y - 2 * h};
    std::vector<POINT> pts;
    if (leader)
    {
        const POINT knee = RoughHeld(m_pVertex[1]);
        pts.push_back(m_pVertex[0]);
        pts.push_back(knee);
        pts.push_back(POINT{knee.x + d, knee.y});
    }
    const size_t circlesFrom = pts.size();
    // A centre h / 3 below the top edge with radius h / 3 is the triangle's inscribed circle, so
    // it touches the bar's level and both legs.
    if (m_wFlags & ES_ROUGH_CIRCLE) RoughCircle(pts, POINT{P.x, T.y + h / 3}, h / 3);
    if (m_wFlags & ES_ROUGH_ALL_AROUND) RoughCircle(pts, E, s / 5);
    const size_t circles = (pts.size() - circlesFrom) / kRoughCirclePts;
    // The bar's right end goes in ahead of the left corner, so that bar, left leg and right leg
    // form one continuous stroke.
    if (m_wFlags & ES_ROUGH_BAR) pts.push_back(POINT{T.x + s, T.y});
    pts.push_back(T);
    pts.push_back(P);
    pts.push_back(E);
    if (m_wFlags & (ES_ROUGH_DOWN_NOTE | ES_ROUGH_UP_NOTE | ES_ROUGH_ALL_AROUND))
    {
        int w = s;
        // With an all-around circle the notes get an offset of s / 4, slightly more than the
        // circle's radius of s / 5.
        const int offset = (m_wFlags & ES_ROUGH_ALL_AROUND) ? s / 4 : 0;
        if (up)
            w = std::max(w, up->SetMePoints_ForCCD_TB(zPoint(E.x, E.y), zPoint(P.x, P.y), offset, 1, m_fAngle,
                                                      &m_matrix));
        if (down)
            w = std::max(w, down->SetMePoints_ForCCD_TB(zPoint(E.x, E.y), zPoint(P.x, P.y), offset, 0,
                                                        m_fAngle, &m_matrix));
        // The extension line runs right from the long leg's end, at least one side long and as
        // long as the wider note asks.
        pts.push_back(POINT{E.x + RoughSize(w), E.y});
    }
    const int n = (int)pts.size();
    // Turning comes last, when all points are in the list, so the geometry above can be worked out
    // for an upright sign.
    if (m_fAngle != 0) Rotate(m_fAngle, zPoint(P.x, P.y), pts.data(), n);
    auto* out = new POINT[(size_t)n];
    auto* kinds = new BYTE[(size_t)n];
    std::copy(pts.begin(), pts.end(), out);
    int i = 0;
    // The types must follow the order in which the points were pushed: leader, circles, then the
    // V. 0 starts a figure, 1 is a line and 3 a Bezier point. A leader sign with inner circle and
    // bar has 3 + 13 + 4 = 20 points.
    if (leader)
    {
        kinds[i++] = 0;
        kinds[i++] = 1;
        kinds[i++] = 1;
    }
    for (size_t c = 0; c < circles; c++)
    {
        kinds[i++] = 0;
        for (int k = 1; k < kRoughCirclePts; k++)
            kinds[i++] = 3;
    }
    kinds[i++] = 0;
    while (i < n)
        kinds[i++] = 1;
    SetPtInfo(out, kinds, n, 0, 1);
}

void esSegRough::RecalcLayout()
{
    // Build also places the labels and sets m_nHeight, both of which the rectangle below needs.
    if (!m_pPts) Build(0);
    zRect r;
    if (m_pPts && m_nPts > 0) r = zRect(m_pPts, m_nPts);
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->UnionRect(r);
    if (GetLayChar() && m_pVertex && m_nVertex > 0)
    {
        const POINT v = m_pVertex[0];
        // Makes room for the lay sign, which is not among the outline points: a point one height
        // to the right of the first vertex, turned and transformed like the sign, is added to the
        // rectangle.
        POINT far{v.x + m_nHeight, v.y};
        if (m_fAngle != 0) Rotate(m_fAngle, zPoint(v.x, v.y), &far, 1);
        TransformPoints(&far, 1);
        r.UnionPoints(&far, 1);
    }
    SetSolidRect(&r);
    SetBoundingRect(&r);
}

int esSegRough::LayGlyph(esFontSheet* fonts, eg_graphics::egGraphics* measure, LOGFONTW& lf,
                         Gdiplus::Matrix& M, Gdiplus::PointF& origin)
{
    const WCHAR ch = GetLayChar();
    if (!ch || !m_pVertex || m_nVertex == 0) return 0;
    // The glyph is sized and placed by the V's height, which is known only after a Build.
    if (!m_pPts) Build(0);
    const int h = m_nHeight;
    if (!esDimSignFont(fonts, h, lf)) return 0;
    Gdiplus::RectF box;
    if (measure)
    {
        eg_graphics::egFont glyph(&lf);
        const WORD code = (WORD)ch;
        measure->MeasureDriverString(&code, 1, &glyph, &box);
    }
    const float wc = box.Width, hc = box.Height;
    POINT B = m_pVertex[0];
    if ((m_wFlags & ES_ROUGH_LEADER) && m_nVertex >= 2)
    {
        const POINT knee = m_pVertex[1];
        // Half a stub beyond the knee, the same place where Apex puts the V.
        B = POINT{knee.x < m_pVertex[0].x ? knee.x - ES_ROUGH_SIDE : knee.x + ES_ROUGH_SIDE, knee.y};
    }
    M.Reset();
    const float deg = RoughDegrees(m_fAngle);
    // The sign never stands upside down.
    if (deg >= 90.0f && deg < 270.0f) M.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
    // The order of the steps matters: the centred glyph moves so that its left edge is 0.6 h right
    // of the apex and its lower edge level with it, then turns about the apex, and last takes the
    // segment's own matrix.
    M.Translate((float)B.x + h * 0.6f + wc / 2, (float)B.y - hc / 2, Gdiplus::MatrixOrderAppend);
    if (deg != 0) M.RotateAt(deg, Gdiplus::PointF((float)B.x, (float)B.y), Gdiplus::MatrixOrderAppend);
    M.Multiply(&m_matrix, Gdiplus::MatrixOrderAppend);
    // The drawing origin is the glyph's left edge, 0.4 h below its centre. It goes through the
    // same matrix because DrawChars receives position and transform separately.
    origin = Gdiplus::PointF(-wc / 2, h * 0.4f);
    M.TransformPoints(&origin, 1);
    return 1;
}

void esSegRough::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    esDS_Single* style = esDimMarkStyle(render->GetStyleSheet(), m_wDimStyle);
    if (GetLayChar())
    {
        eg_graphics::egGraphics* g = render->GetGraphics(2);
        LOGFONTW lf;
        Gdiplus::Matrix M;
        Gdiplus::PointF origin;
        if (g && LayGlyph(render->GetStyleSheet(), g, lf, M, origin))
        {
            // The view matrix must go on both the glyph's transform and its origin, or sign and
            // position would drift apart.
            if (m)
            {
                M.Multiply(m, Gdiplus::MatrixOrderAppend);
                m->TransformPoints(&origin, 1);
            }
            eg_graphics::egFont face(&lf);
            eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeSolidColor(style->m_crLine, 255)));
            const WORD code = (WORD)GetLayChar();
            g->DrawChars(&code, 1, &face, &brush, &origin, &M);
        }
    }
    std::unique_ptr<eg_graphics::egPen> pen = PenWithLablesDrawn(render, m, style);
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts <= 0) return;
    // Only the leader form gets an arrow, as only there does the outline begin with the leader's
    // start.
    const WORD cap = (m_wFlags & ES_ROUGH_LEADER) ? style->m_wArrowInfo : 0;
    esScriber::DrawTypedLines(render, pen.get(), pts, m_pTypes, m_nPts, cap, 0, 1, 200);
}

void esSegRough::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    esDS_Single* style = esDimMarkStyle(GetSheet(), m_wDimStyle);
    if (GetLayChar())
    {
        LOGFONTW lf;
        Gdiplus::Matrix M;
        Gdiplus::PointF origin;
        int made = 0;
        // Without a display context the glyph's box stays empty.
        if (HDC hdc = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr))
        {
            {
                // The inner block ends the graphics object's life before the device context it
                // draws on is deleted.
                eg_graphics::egGraphics g(hdc, 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
                made = LayGlyph(GetSheet(), &g, lf, M, origin);
            }
            ::DeleteDC(hdc);
        }
        else
            made = LayGlyph(GetSheet(), nullptr, lf, M, origin);
        if (made)
        {
            // Each resource goes in ahead of what uses it: the font before the text here, the pen
            // before the path below.
            subject->Add(page, new elfFont(&lf), 1);
            const WORD code = (WORD)GetLayChar();
            const float xy[2] = {origin.X, origin.Y};
            auto* text = new elfFixedText(&code, xy, 1);
            text->SetTextColor(style->m_crLine);
            text->SetMatrix(&M);
            subject->Add(page, text, 1);
        }
    }
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->Load(page, subject, style, 0);
    style->LoadPen(page, subject, 1);
    if (!m_pPts || m_nPts <= 0) return;
    auto* geometry = new elfPathGeometry(1);
    geometry->AddPathEx(m_pPts, m_pTypes, m_nPts, 0);
    subject->Add(page, geometry, 1);
}

int esSegRough::SetPointPos(esSnapManager* snap, int index, UINT, Gdiplus::Matrix*)
{
    if (!snap) return 2;
    if (!m_pSheet) CreateBzStyle(12, snap->GetStyleSheet());
    if (index != 1 || !m_pVertex || m_nVertex == 0) return 2;
    // Vertices are kept in the segment's own coordinates, so the snapped point is converted on the
    // way in and the position handed back to the snap manager is converted on the way out.
    const POINT q = Invert(snap->GetSnapPoint(0));
    if ((m_wFlags & ES_ROUGH_LEADER) && m_nVertex >= 2)
    {
        m_pVertex[1] = q;
        POINT knee = q;
        TransformPoints(&knee, 1);
        snap->ResetSnapPointPos(knee);
    }
    else
    {
        // A cursor on the apex gives no direction, so the angle falls back to 0.
        const POINT apex = m_pVertex[0];
        m_fAngle =
            IsSamePoint(apex, q) ? 0.0f : (float)GetAngle_y(zPoint(apex.x, apex.y), zPoint(q.x, q.y), 0, 0);
        // Dragging only turns the symbol: the snap stays at the apex.
        POINT keep = apex;
        TransformPoints(&keep, 1);
        snap->ResetSnapPointPos(keep);
    }
    SetModifiedFlags(0);
    return 1;
}

void esSegRough::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    if (!m_pVertex || m_nVertex == 0) return;
    const POINT local = Invert(POINT(pt));
    if ((m_wFlags & ES_ROUGH_LEADER) && m_nVertex >= 2)
    {
        if (index < 0 || index >= m_nVertex) return;
        m_pVertex[index] = local;
    }
    else if (index == 0)
    {
        const POINT apex = m_pVertex[0];
        m_fAngle = IsSamePoint(apex, local)
                       ? 0.0f
                       : (float)GetAngle_y(zPoint(apex.x, apex.y), zPoint(local.x, local.y), 0, 0);
    }
    else
        m_pVertex[0] = local;
    SetModifiedFlags(0);
}

int esSegRough::GetCtlPts(esVertexList* list, int n)
{
    if (!list) return 1;
    if ((m_wFlags & ES_ROUGH_LEADER) && m_nVertex >= 2) return esSeg::GetCtlPts(list, n);
    if (!m_pPts) Build(0);
    if (!m_pVertex || m_nVertex == 0) return 1;
    const POINT P = m_pVertex[0];
    POINT top{P.x, P.y - m_nHeight};
    if (m_fAngle != 0) Rotate(m_fAngle, zPoint(P.x, P.y), &top, 1);
    // Keep the turning handle first: MovePoint tells turning from moving by this index. At angle 0
    // it sits one V height straight above the apex.
    auto* handles = new POINT[2]{top, P};
    TransformPoints(handles, 2);
    list->AddVertexInfo(new esVertexInfo(handles, nullptr, 2, this));
    return 1;
}

int esSegRough::GetDefaultPtOrg(POINT* out)
{
    if (!out) return 1;
    *out = m_pVertex && m_nVertex > 0 ? m_pVertex[0] : POINT{0, 0};
    TransformPoints(out, 1);
    return 1;
}

ES_OWN_FIELDS_COPY_AND_EQUAL_REBUILT(esSegRough, esDimBaseEx)

void esSegRough::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBaseEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wFlags);
        ar.WriteFloat(m_fAngle);
        return;
    }
    // Both values go into locals and reach the members only after the checks, which use the labels
    // and points the base has just read. Flags 0x0058 (leader, values, down note) demand two
    // labels and two points.
    const WORD bits = ar.ReadWord();
    const float angle = ar.ReadFloat();
    // Build takes one label per label bit and the points its form names.
    if (m_byLableCount != std::popcount((unsigned)(bits & kRoughLabelBits))) zApiThrowMemoryException();
    if (m_nVertex != ((bits & ES_ROUGH_LEADER) ? 2 : 1)) zApiThrowMemoryException();
    if (!esDimMarkPointsInRange(m_pVertex, m_nVertex)) zApiThrowMemoryException();
    m_wFlags = bits;
    m_fAngle = std::isfinite(angle) ? angle : 0.0f;
    SetModifiedFlags(0);
}

void esSegRough::unMPSave(zArchive& ar)
{
    esDimBaseEx::unMPSave(ar);
    if (esMoveUndoSlot(this, ar, esFiniteSlot(ES_UNDO_ROUGH_ANGLE, m_fAngle))) SetModifiedFlags(0);
}

void esSegRough::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Must name the same code and field as unMPSave, so that the angle saved after a drag returns
    // to where it came from.
    esSegUndoSlots<esDimBaseEx>(this, code, out, in, esFiniteSlot(ES_UNDO_ROUGH_ANGLE, m_fAngle));
}
