// The circled datum symbol and the circled leader label: geometry, creation, handles, storage,
// drag undo, drawing and the presentation scene.
#include "document/segments/essegot.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include "base/zarchive.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/esbezierarc.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/esdimseg.h"
#include "document/segments/esundofield.h"
#include "document/shapes/esvertexlist.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

const WCHAR esSegOT::classid_esSegOT[] = u"esSegOT";
ZOBJECT_IDENTITY(esSegOT, esDimBaseEx)
const WCHAR esSegOI::classid_esSegOI[] = u"esSegOI";
ZOBJECT_IDENTITY(esSegOI, esSegOT)

namespace
{
// Circle points (13) plus the stem and the bar.
const int kOtCirclePts = 13;

Gdiplus::Point OtDevice(const POINT& p)
{
    return Gdiplus::Point(p.x, p.y);
}

// A null style or one of another kind gives 0, which neither drawing nor the scene fills.
DWORD OtTextBack(const esDimenStyle* style)
{
    auto* txt = dynamic_cast<const esDS_Txt*>(style);
    return txt ? txt->m_crTextBack : 0;
}

// Styles that are not esDS_Single carry no arrow here and give 0.
WORD OtArrow(const esDimenStyle* style)
{
    auto* single = dynamic_cast<const esDS_Single*>(style);
    return single ? single->m_wArrowInfo : 0;
}

// The first n built points as a path seen through m.
std::unique_ptr<eg_graphics::egPath> OtPath(const POINT* pts, const BYTE* types, int n,
                                            const Gdiplus::Matrix* m)
{
    std::vector<Gdiplus::Point> points;
    points.reserve((size_t)n);
    for (int i = 0; i < n; i++)
        points.push_back(OtDevice(pts[i]));
    std::vector<BYTE> kinds(types, types + n);
    auto path = std::make_unique<eg_graphics::egPath>(points.data(), kinds.data(), n);
    if (m) path->Transform(m);
    return path;
}

// For single points that are drawn without a path; with no matrix the point passes through
// unchanged.
POINT OtMapped(const POINT& p, const Gdiplus::Matrix* m)
{
    if (!m) return p;
    Gdiplus::Point q(p.x, p.y);
    m->TransformPoints(&q, 1);
    return POINT{q.X, q.Y};
}

// Cuts towards zero: for a radius of 9, 9 * 1.4 = 12.6 gives 12.
int OtTrunc(double v)
{
    return (int)v;
}
// The turn and the anchor as stored: float angle, then int32 x and y.
void TransferTurn(zArchive& ar, float& angle, POINT& org)
{
    // Serialize and unMPSave both come through here, so the two layouts stay alike. The order of
    // writing and reading must match. On reading, the arguments are overwritten, so callers pass
    // locals and decide afterwards what to keep.
    if (ar.IsStoring())
    {
        ar.WriteFloat(angle);
        ar.WriteInt32(org.x);
        ar.WriteInt32(org.y);
        return;
    }
    angle = ar.ReadFloat();
    org.x = ar.ReadInt32();
    org.y = ar.ReadInt32();
}
} // namespace

// ---------------------------------------------------------------- esSegOT

esSegOT::esSegOT() : m_fAngle(0), m_ptOrg{0, 0}
{
    m_wType = ES_SEG_OT;
}

esSegOT::esSegOT(const zPoint& pt) : m_fAngle(0), m_ptOrg{pt.x, pt.y}
{
    m_wType = ES_SEG_OT;
    CreateTextObj(1);
}

esDimenStyle* esSegOT::RenderStyle(esStyleSheet* sheet) const
{
    // A missing sheet or an empty entry for the style number falls back to the default style.
    esDimenStyle* style = sheet ? sheet->m_dimenSheet[m_wDimStyle] : nullptr;
    return style ? style : DefaultStyle();
}

int esSegOT::GetRadius()
{
    esLableBox* box = GetLable(0);
    // The label's layout yields the radius, so the circle grows with its text. No label, or a
    // result of 0 or less, gives the fixed radius of an empty symbol.
    const int r = box ? box->InitPts(1.0) : 0;
    return r > 0 ? r : ES_OT_EMPTY_RADIUS;
}

void esSegOT::BuildFigure(int stemGap, int barGap, int withBar)
{
    // A damaged record can put the anchor at the range's end or give the label any size: the
    // figure is built about an anchor held within 2^29 with sizes held within 2^27, far beyond
    // any page, so that no point below leaves the range.
    const LONG far = 1 << 29;
    const int most = 1 << 27;
    const int r = std::clamp(GetRadius(), -most, most);
    stemGap = std::clamp(stemGap, -most, most);
    barGap = std::clamp(barGap, -most, most);
    const POINT P{std::clamp(m_ptOrg.x, -far, far), std::clamp(m_ptOrg.y, -far, far)};
    // The figure is laid out upright, with the anchor P at the end and the circle on the side of
    // smaller y. F is where the stem meets the circle, stemGap from P, and the centre C lies a
    // further r away.
    const long long cy = (long long)P.y - stemGap - r;
    POINT C{P.x, (LONG)cy};
    const POINT F{P.x, (LONG)(cy + r)};
    // Indexes 0 to 12 are the circle, 13 and 14 the stem, 15 and 16 the bar. Drawing, scene and
    // handles count back from the end of this array, so a change of order must be carried through
    // to them.
    const int n = kOtCirclePts + (withBar ? 4 : 2);
    POINT* pts = new POINT[(size_t)n];
    BYTE* kinds = new BYTE[(size_t)n];
    // Start and end are both F, which asks for the full circle: one start point and four curves of
    // three points make 13. If it fails, all 13 points fall on F, so the array is still filled.
    esBezierArc arc(C, F, F, 1);
    if (!arc.GetPts(pts, kOtCirclePts, r, r))
        for (int i = 0; i < kOtCirclePts; i++)
            pts[i] = F;
    kinds[0] = 0;
    for (int i = 1; i < kOtCirclePts; i++)
        kinds[i] = 3;
    // Kind 0 starts a new figure, which keeps the stem from being joined to the circle.
    pts[13] = F;
    kinds[13] = 0;
    kinds[14] = 1;
    if (withBar)
    {
        // With a bar the stem ends at the bar, barGap short of the anchor; without one it runs to
        // the anchor itself.
        pts[14] = POINT{P.x, P.y - barGap};
        pts[15] = POINT{P.x - r, P.y - barGap};
        pts[16] = POINT{P.x + r, P.y - barGap};
        kinds[15] = 0;
        kinds[16] = 1;
    }
    else
        pts[14] = P;
    const zPoint centre(P.x, P.y);
    // Turned about the anchor, which therefore stays put. C is not among the points and has to be
    // turned separately for the label.
    Rotate(m_fAngle, centre, pts, n);
    Rotate(m_fAngle, centre, &C, 1);
    if (esLableBox* box = GetLable(0)) box->SetTextPos(zPoint(C.x, C.y), &m_matrix);
    // Both arrays are handed over and are not freed here.
    SetPtInfo(pts, kinds, n, 0, 1);
}

void esSegOT::Build(int)
{
    const int r = GetRadius();
    // For r = 100, b is 40 and c is 140: the circle's edge lies 180 from the anchor and its centre
    // 280, while the bar crosses the stem's end at 40 and is 200 wide.
    const int b = OtTrunc(r * 0.4);
    const int c = OtTrunc(r * 1.4);
    BuildFigure(b + c, b, 1);
}

void esSegOT::InitTextObj(esStyleSheet* sheet, const zwstr& main, const zwstr& upper, const zwstr& lower,
                          long n)
{
    // The base goes first, and the label is looked up only afterwards. Without one there is no
    // text to fill in.
    esDimBaseEx::InitTextObj(sheet, main, upper, lower, n);
    esLableBox* box = GetLable(0);
    if (!box) return;
    InitLabelText(box, sheet, main, upper, lower);
    SetModifiedFlags(0);
}

void esSegOT::TurnTowards(POINT q)
{
    // A point on the anchor gives no direction, so the figure stands upright instead.
    m_fAngle = q.x == m_ptOrg.x && q.y == m_ptOrg.y
                   ? 0.0f
                   : (float)GetAngle_y(zPoint(m_ptOrg.x, m_ptOrg.y), zPoint(q.x, q.y), 0, 0);
}

int esSegOT::SetPointPos(esSnapManager* snap, int index, UINT, Gdiplus::Matrix*)
{
    // Only step 1, the turn, is handled; the anchor was set by the constructor.
    if (index != 1 || !snap) return 2;
    CreateBzStyle(StyleKind(), snap->GetStyleSheet());
    TurnTowards(Invert(snap->GetSnapPoint(0)));
    // The pointer gives the direction only. The snap point is put back at a fixed distance from
    // the anchor along the turned axis, then mapped to owner coordinates.
    POINT keep{m_ptOrg.x, m_ptOrg.y - SnapDistance()};
    Rotate(m_fAngle, zPoint(m_ptOrg.x, m_ptOrg.y), &keep, 1);
    TransformPoints(&keep, 1);
    snap->ResetSnapPointPos(keep);
    SetModifiedFlags(0);
    return 1;
}

void esSegOT::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    const POINT local = Invert(POINT(pt));
    // Handle 0 moves the anchor and keeps the angle; any other handle turns the figure about the
    // anchor.
    if (index == 0)
        m_ptOrg = local;
    else
        TurnTowards(local);
    SetModifiedFlags(0);
}

int esSegOT::GetCtlPts(esVertexList* list, int)
{
    if (!list) return 1;
    if (!m_pPts) Build(0);
    // The stem's first point is at index 17 - 4 = 13.
    if (!m_pPts || m_nPts < 4) return 1;
    POINT anchor = m_ptOrg;
    // The built points are used as they are, but the anchor is stored before the matrix and has to
    // be mapped first.
    TransformPoints(&anchor, 1);
    // The order matters: MovePoint takes handle 0 as the anchor and handle 1 as the turning end.
    list->AddVertexInfo(new esVertexInfo(new POINT[2]{anchor, m_pPts[m_nPts - 4]}, nullptr, 2, this));
    return 1;
}

ES_OWN_FIELDS_COPY_AND_EQUAL_REBUILT(esSegOT, esDimBaseEx)

void esSegOT::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The base's fields come first in the stored record, ahead of the angle and the anchor.
    esDimBaseEx::Serialize(ar, sheet, flags);
    float angle = m_fAngle;
    POINT org = m_ptOrg;
    TransferTurn(ar, angle, org);
    if (ar.IsStoring()) return;
    // The angle turns every point: a damaged one is a damaged record.
    if (!std::isfinite(angle)) zApiThrowMemoryException();
    // The members change only once the angle has proved finite, so a refused record leaves both as
    // they were.
    m_fAngle = angle;
    m_ptOrg = org;
    SetModifiedFlags(0);
}

void esSegOT::unMPSave(zArchive& ar)
{
    esDimBaseEx::unMPSave(ar);
    float angle = m_fAngle;
    POINT org = m_ptOrg;
    TransferTurn(ar, angle, org);
    if (ar.IsStoring()) return;
    esUndo* undo = esObject::GetUndo();
    // Only a value that differs is taken over. With a history the new value goes to the record
    // call and is not assigned here; without one it is set directly.
    if (angle != m_fAngle)
    {
        if (undo)
            undo->Rec_Float(this, ES_UNDO_OT_ANGLE, angle);
        else
            m_fAngle = angle;
    }
    if (org.x != m_ptOrg.x || org.y != m_ptOrg.y)
    {
        if (undo)
            undo->Rec_Point(this, ES_UNDO_OT_ORIGIN, org);
        else
            m_ptOrg = org;
    }
    SetModifiedFlags(0);
}

void esSegOT::Undo(WORD code, zArchive& out, zArchive& in)
{
    // The codes are the two that unMPSave records, so a field added there needs its slot here.
    esSegUndoSlots<esDimBaseEx>(this, code, out, in, esFiniteSlot(ES_UNDO_OT_ANGLE, m_fAngle),
                                esSlot(ES_UNDO_OT_ORIGIN, m_ptOrg));
}

void esSegOT::DrawFigure(esRender* render, const Gdiplus::Matrix* m, int tail, const FigurePart& under,
                         const FigurePart& over)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    // The circle and the tail must both be there, 17 points with a tail of 4 and 15 with a tail of
    // 2, because the callbacks index back from the end unchecked.
    if (!g || !get_safe_points(nullptr) || m_nPts < kOtCirclePts + tail) return;
    esDimenStyle* style = RenderStyle(render->GetStyleSheet());
    std::unique_ptr<eg_graphics::egPen> pen = esDimMarkPen(render, style);
    // Leaving out the tail gives the circle alone, so the fill and the outline do not touch the
    // stem.
    auto circle = OtPath(m_pPts, m_pTypes, m_nPts - tail, m);
    const DWORD back = OtTextBack(style);
    // Only a colour with an alpha byte fills the circle here (the scene fills any non-zero one).
    if (back > 0xFFFFFF)
    {
        eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeBrushColor(back, 255)));
        g->FillPath(&brush, circle.get());
    }
    // Runs after the fill, which would otherwise cover it, and before the outline. The second
    // callback comes after the outline because it may change the pen, as the bar does when it
    // triples the width.
    under(g, pen.get(), style);
    g->DrawPath(pen.get(), circle.get());
    over(g, pen.get(), style);
    if (esLableBox* box = GetLable(0)) box->Draw(render, m, pen.get(), 0);
}

void esSegOT::LoadFigure(elfPage* page, elfSubject* subject, int tail, DWORD minBack,
                         const std::function<void(esDimenStyle*)>& stem)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    if (!get_safe_points(nullptr) || m_nPts < kOtCirclePts + tail) return;
    esDimenStyle* style = RenderStyle(GetSheet());
    // Bit 1 stands for an outline and bit 2 for a fill. With neither, no circle geometry is added.
    int mode = style->LoadPen(page, subject, 1) ? 1 : 0;
    const DWORD back = OtTextBack(style);
    // The caller sets the lowest colour that counts as a fill: 1 takes any non-zero colour,
    // 0x01000000 only one with an alpha byte.
    if (back >= minBack)
    {
        subject->Add(page, new elfSolidBrush(back), 1);
        mode |= 2;
    }
    if (mode)
    {
        auto* geometry = new elfPathGeometry((BYTE)mode);
        geometry->AddPathEx(m_pPts, m_pTypes, m_nPts - tail, 1);
        subject->Add(page, geometry, 1);
    }
    // Without a pen the stem would have nothing to be drawn with; the label is loaded regardless.
    if (mode & 1) stem(style);
    if (esLableBox* box = GetLable(0)) box->Load(page, subject, dynamic_cast<esDS_Txt*>(style), 0);
}

void esSegOT::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    const auto stem = [&](eg_graphics::egGraphics* g, eg_graphics::egPen* pen, esDimenStyle*) {
        // Of 17 points these are 13 and 14, the stem from the circle to the bar.
        g->DrawLine(pen, OtDevice(OtMapped(m_pPts[m_nPts - 4], m)),
                    OtDevice(OtMapped(m_pPts[m_nPts - 3], m)));
    };
    const auto bar = [&](eg_graphics::egGraphics* g, eg_graphics::egPen* pen, esDimenStyle*)
    {
        // The pen stays widened after this, so the bar has to follow the stem and the outline.
        pen->SetWidth(pen->GetWidth() * 3);
        g->DrawLine(pen, OtDevice(OtMapped(m_pPts[m_nPts - 1], m)),
                    OtDevice(OtMapped(m_pPts[m_nPts - 2], m)));
    };
    DrawFigure(render, m, 4, stem, bar);
}

void esSegOT::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    LoadFigure(page, subject, 4, 1,
               [&](esDimenStyle* style)
               {
                   auto* stem = new elfPathGeometry(1);
                   stem->AddExLine(m_pPts[m_nPts - 3].x, m_pPts[m_nPts - 3].y, m_pPts[m_nPts - 4].x,
                                   m_pPts[m_nPts - 4].y);
                   subject->Add(page, stem, 1);
                   // The wider pen is added between the two geometries, so the stem keeps the pen
                   // loaded before and the bar gets three times the line width.
                   subject->Add(page, new elfPen(style->m_crLine, (float)style->m_wLineWidth * 3, 0), 1);
                   auto* bar = new elfPathGeometry(1);
                   bar->AddExLine(m_pPts[m_nPts - 2].x, m_pPts[m_nPts - 2].y, m_pPts[m_nPts - 1].x,
                                  m_pPts[m_nPts - 1].y);
                   subject->Add(page, bar, 1);
               });
}

// ---------------------------------------------------------------- esSegOI

esSegOI::esSegOI()
{
    m_wType = ES_SEG_OI;
}

esSegOI::esSegOI(const zPoint& pt) : esSegOT(pt)
{
    // The base constructor has already set ES_SEG_OT and created the label by now, so the code is
    // replaced last.
    m_wType = ES_SEG_OI;
}

void esSegOI::Build(int)
{
    const int r = GetRadius();
    // For r = 100 the stem is 180 long and reaches the anchor, so the centre lies 280 away, as in
    // the base's figure. Without a bar the array has 15 points.
    BuildFigure(OtTrunc(r * 1.8), 0, 0);
}

int esSegOI::GetCtlPts(esVertexList* list, int)
{
    if (!list) return 1;
    if (!m_pPts) Build(0);
    if (!m_pPts || m_nPts < 2) return 1;
    // The last point is the anchor and the one before it the stem's start on the circle, so the
    // handles have the order that the inherited MovePoint expects.
    list->AddVertexInfo(
        new esVertexInfo(new POINT[2]{m_pPts[m_nPts - 1], m_pPts[m_nPts - 2]}, nullptr, 2, this));
    return 1;
}

void esSegOI::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    const auto none = [](eg_graphics::egGraphics*, eg_graphics::egPen*, esDimenStyle*) {};
    const auto arrow = [&](eg_graphics::egGraphics*, eg_graphics::egPen* pen, esDimenStyle* style)
    {
        // Drawn from the circle to the anchor, after the outline. The arrow comes from the style,
        // and a style without one gives 0.
        esScriber::DrawLine(render, pen, OtMapped(m_pPts[m_nPts - 2], m), OtMapped(m_pPts[m_nPts - 1], m), 0,
                            OtArrow(style), 200);
    };
    DrawFigure(render, m, 2, none, arrow);
}

void esSegOI::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    // The limit matches the test in DrawFigure, so 0x00FFFFFF stays unfilled both on the screen
    // and in the scene.
    LoadFigure(page, subject, 2, 0x01000000,
               [&](esDimenStyle* style)
               {
                   auto* stem = new elfPathGeometry(1);
                   esScriber::LoadLine(stem, style->m_wLineWidth, m_pPts[m_nPts - 2], m_pPts[m_nPts - 1], 0,
                                       OtArrow(style), 200);
                   subject->Add(page, stem, 1);
               });
}
