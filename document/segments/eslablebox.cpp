// The label box of dimensions and symbols: text set-up, its points, hit tests, drawing and the
// placements of the symbols' labels.
#include "document/segments/eslablebox.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/epgeometry.h"
#include "document/core/esrender.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/formula/estemplates.h"
#include "document/geometry/eshittest.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimbase.h"
#include "document/segments/essegbase.h"
#include "document/segments/essegmatrix.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Holds a dimension's or symbol's label: its text, its frame and an optional leader. Build centres
// the frame on the origin and resets the matrix; a placement then appends turns and shifts, ends
// with the segment's matrix, and usually maps the points with the result. Points 0 to 4 are the
// closed frame and those from 5 on the leader, counted only when m_nPoints is raised above 5.
// Drawing, loading and hit tests use the mapped points, while the text itself is drawn through the
// matrix.
const WCHAR esLableBox::classid_esLableBox[] = u"esLableBox";
ZOBJECT_IDENTITY(esLableBox, esFormulaBox)

namespace
{
// Radians to degrees as the stored drawings were made: in single precision.
float ToDegrees(float radians)
{
    return radians * 180.0f / 3.1415927f;
}

// The half turn that keeps text upright.
int IsUpsideDown(float degrees)
{
    // The range includes 90 and excludes 270, so of the two vertical directions only 90 is turned.
    // It expects degrees from 0 up to 360; a negative angle is never turned.
    return degrees >= 90.0f && degrees < 270.0f ? 1 : 0;
}

// The text flag that asks for a visible frame. Draw and Load stroke the frame for it, and the
// placements give the label a border.
const DWORD kBorderBit = 0x1000;

// A field a richer style class adds, or 0 (what a poorer one stands for).
template <class Richer, class Field> Field StyleField(const esDS_Txt* s, Field Richer::*field)
{
    const auto* richer = dynamic_cast<const Richer*>(s);
    return richer ? richer->*field : Field{};
}

// Maps in place and point by point through GDI+ integer points, so results are whole coordinates.
void MapPoints(const Gdiplus::Matrix& m, POINT* pts, int n)
{
    for (int i = 0; i < n; i++)
    {
        Gdiplus::Point p(pts[i].x, pts[i].y);
        m.TransformPoints(&p, 1);
        pts[i].x = p.X;
        pts[i].y = p.Y;
    }
}

void Translate(Gdiplus::Matrix& m, int x, int y)
{
    // Like its two neighbours this appends, so the steps of a placement act in the order they are
    // written: a turn before the shift is about the label's centre, one after it about a point on
    // the drawing.
    m.Translate((float)x, (float)y, Gdiplus::MatrixOrderAppend);
}

void RotateAt(Gdiplus::Matrix& m, float degrees, POINT c)
{
    m.RotateAt(degrees, Gdiplus::PointF((float)c.x, (float)c.y), Gdiplus::MatrixOrderAppend);
}

void AppendMatrix(Gdiplus::Matrix& m, const Gdiplus::Matrix* other)
{
    if (other) m.Multiply(other, Gdiplus::MatrixOrderAppend);
}
} // namespace

esLableBox::esLableBox() : m_pPoints(nullptr), m_nPoints(0)
{
    SetFlags(8);
}

esLableBox::~esLableBox()
{
    delete[] m_pPoints;
}

esDimBase* esLableBox::GetDimension()
{
    esObject* obj = SearchUp(ES_SEARCH_DIMENSION);
    return obj && obj->isKindOf(esDimBase::ID()) ? static_cast<esDimBase*>(obj) : nullptr;
}

esDS_Txt* esLableBox::TextStyle()
{
    esDimBase* dim = GetDimension();
    esDimenStyle* style = dim ? dim->GetBzStyle() : nullptr;
    // A cast of null gives null, so a missing dimension, a missing style and a style of another
    // class all end at the default below.
    if (auto* txt = dynamic_cast<esDS_Txt*>(style)) return txt;
    // A sheet without dimension styles: the placements work with the defaults.
    return esDimBase::DefaultStyle();
}

int esLableBox::GetFontHeight()
{
    esStyleSheet* sheet = GetSheet();
    esTextLine* line = GetFirst();
    // Height 0 stands for no sheet, no line or no font. Margins derived from it then shrink to 0
    // as well.
    if (!sheet || !line) return 0;
    esFont* font = sheet->GetFont(line->m_wFont, 1.0f);
    return font ? font->GetFontHeight() : 0;
}

void esLableBox::Initialize(esStyleSheet* sheet)
{
    // An empty box gets one line, since GetFontHeight and InitText work on the first line.
    if (!GetFirst())
    {
        auto* line = static_cast<esTextLine*>(CreateObject(0));
        if (sheet)
        {
            // The font mode is switched only while a font for the digit 0 is looked up, then put
            // back, as the sheet is shared. An index of 0xFFFF is replaced by font 0.
            const WORD old = sheet->SetFontMode(3);
            WORD index = 0;
            const WCHAR zero[1] = {u'0'};
            sheet->SetupFonts(zero, &index, 1, 0);
            line->m_wFont = index == 0xFFFF ? 0 : index;
            sheet->SetFontMode(old);
        }
        Append(line);
    }
    esFormulaBox::Initialize(sheet);
}

void esLableBox::InitText(const zwstr& main, const zwstr& upper, const zwstr& lower, esFontSheet* fonts)
{
    if (!GetFirst()) Append(static_cast<esTextLine*>(CreateObject(0)));
    esTextLine* line = GetFirst();
    if (!main.IsEmpty()) line->InitText(main, fonts);
    // Upper and lower texts share one fraction object placed after the main text. If just one is
    // given, the other half of the fraction receives no text.
    if (!upper.IsEmpty() || !lower.IsEmpty())
    {
        auto* frac = new esTmplFrac();
        frac->CreateItem(0x11000024, fonts);
        if (!upper.IsEmpty() && frac->First() && frac->First()->GetFirst()) frac->First()->GetFirst()->InitText(upper, fonts);
        if (!lower.IsEmpty() && frac->Last() && frac->Last()->GetFirst()) frac->Last()->GetFirst()->InitText(lower, fonts);
        line->AddChrObj(frac, line->length(), nullptr);
    }
    line->SetModifiedFlags(1);
}

// Lays the label out around the origin and returns the frame's width. Halves are cut, so a width
// of 101 gives corners at -50 and 50 and a result of 100.
int esLableBox::Build()
{
    // Each placement starts from an identity matrix; otherwise repeated builds would pile up their
    // shifts and turns.
    m_matrix.Reset();
    m_nPoints = 5;
    if (IsModified()) RecalcLayout();
    const int w = m_nWidth;
    const int h = Height();
    m_nX = -w / 2;
    m_nY = -h / 2;
    // Room for all eight points is taken once, though only the five of the frame count for now.
    if (!m_pPoints) m_pPoints = new POINT[8]();
    const int fh = GetFontHeight();
    m_pPoints[0] = {-w / 2, -h / 2};
    m_pPoints[1] = {-w / 2, h / 2};
    m_pPoints[2] = {w / 2, h / 2};
    m_pPoints[3] = {w / 2, -h / 2};
    m_pPoints[4] = {-w / 2, -h / 2};
    // Points 6 and 7 lie half a font height outside the frame's sides, at mid-height; they stay
    // uncounted here.
    m_pPoints[6] = {-(w / 2 + fh / 2), 0};
    m_pPoints[7] = {w / 2 + fh / 2, 0};
    return m_pPoints[3].x - m_pPoints[0].x;
}

void esLableBox::SetBorder(int b)
{
    // An unchanged border returns early, so repeated placements don't mark the text as modified
    // and force a new layout.
    if (GetBorder() == b) return;
    SetBoder_((WORD)b);
    SetModifiedFlags(1);
}

void esLableBox::TransformPoints(int n)
{
    // Maps the points in place with the complete matrix, so it must run once per Build; a second
    // run would apply the placement twice. The limit of 8 is the array's size.
    if (m_pPoints) MapPoints(m_matrix, m_pPoints, std::min(n, 8));
}

void esLableBox::UnionRect(zRect& r) const
{
    if (!m_pPoints || m_nPoints <= 0) return;
    // Four points are enough, as the fifth repeats the first. The leader is not included.
    r.UnionPoints(m_pPoints, 4);
}

void esLableBox::GetPts(int& n, POINT* pts, BYTE* kinds) const
{
    if (!m_pPoints || m_nPoints <= 0) return;
    for (int i = 0; i < m_nPoints; i++)
    {
        if (pts) pts[n + i] = m_pPoints[i];
        // Kind 0 at points 0 and 5 starts a new figure, which keeps the leader from being joined
        // to the frame.
        if (kinds) kinds[n + i] = (i == 0 || i == 5) ? 0 : 1;
    }
    n += m_nPoints;
}

int esLableBox::GetCtlPoint(POINT* pt) const
{
    if (!m_pPoints || m_nPoints <= 0 || !pt) return 0;
    // The middle between opposite corners remains the label's centre after any turn. The sum is
    // formed in 64 bits to avoid overflow.
    pt->x = (LONG)(((long long)m_pPoints[0].x + m_pPoints[2].x) / 2);
    pt->y = (LONG)(((long long)m_pPoints[0].y + m_pPoints[2].y) / 2);
    return 1;
}

int esLableBox::HitTest(esHitTest* test, int mode)
{
    if (!test || !m_pPoints || m_nPoints <= 4) return 0;
    esDimBase* dim = GetDimension();
    // The text area is tried before the leader, so a point that touches both selects the text.
    if (test->IsPtInGon(m_pPoints, 5))
    {
        test->SetSelInfo(mode ? ES_HIT_LABLE_TEXT_EX : ES_HIT_LABLE_TEXT, dim, 0);
        return 1;
    }
    if (m_nPoints > 5 && test->HitTestLines(m_pPoints + 5, m_nPoints - 5))
    {
        test->SetSelInfo(ES_HIT_OUTLINE, dim, 0);
        return 1;
    }
    return 0;
}

// Finishes a placement whose matrix was prepared earlier: a last shift, the segment's mapping,
// then the points. It relies on a preceding Build.
void esLableBox::SetMatrix(int dx, int dy, const Gdiplus::Matrix* segment)
{
    Translate(m_matrix, dx, dy);
    AppendMatrix(m_matrix, segment);
    TransformPoints(m_nPoints);
}

// ---------------------------------------------------------------- drawing

void esLableBox::Draw(esRender* render, const Gdiplus::Matrix* m, eg_graphics::egPen* pen, int frame)
{
    if (!render || !m_pPoints || m_nPoints <= 0 || !GetSheet()) return;
    esDimBase* dim = GetDimension();
    if (!dim) return;
    esDS_Txt* style = TextStyle();
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    if (IsModified()) RecalcLayout();
    Gdiplus::Point frameOnPage[5];
    // The points already include the label's and the segment's matrix, so only the view's matrix
    // is added here.
    for (int i = 0; i < 5; i++) frameOnPage[i] = Gdiplus::Point(m_pPoints[i].x, m_pPoints[i].y);
    if (m) m->TransformPoints(frameOnPage, 5);
    const BYTE frameKinds[5] = {0, 1, 1, 1, 1};
    // A background colour of 0 means no fill.
    if (frame && style->m_crTextBack != 0)
    {
        eg_graphics::egPath path(frameOnPage, frameKinds, 5);
        eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeSolidColor(style->m_crTextBack, 255)));
        g->FillPath(&brush, &path);
    }
    // The text is still in the label's own coordinates, so unlike the frame it needs the label's
    // matrix as well as the view's.
    Gdiplus::Matrix combined = esOwnThenView(m_matrix, m);
    const UINT state = g->Save();
    g->MultiplyTransform(&combined, Gdiplus::MatrixOrderPrepend);
    OnDraw(render);
    if (render->IsEditMode()) DrawEdge(render, dim->IsSelected(render));
    // The text transform must be gone before the frame and leader are drawn, because their points
    // are already mapped.
    g->Restore(state);
    // Without a pen the background and text have been drawn, but the frame and leader are left
    // out.
    if (!pen) return;
    if (frame && (style->m_dwTextFlags & kBorderBit))
    {
        eg_graphics::egPath path(frameOnPage, frameKinds, 5);
        g->DrawPath(pen, &path);
    }
    // More than six points means at least two in the leader; eight give n = 3.
    if (m_nPoints > 6)
    {
        const int n = m_nPoints - 5;
        std::vector<POINT> leader(m_pPoints + 5, m_pPoints + m_nPoints);
        if (m) MapPoints(*m, leader.data(), n);
        const BYTE arrow = StyleField(style, &esDS_HV::m_byLeaderArrow);
        if (arrow == 0)
        {
            std::vector<Gdiplus::Point> pts;
            for (const POINT& p : leader) pts.emplace_back(p.x, p.y);
            g->DrawLines(pen, pts.data(), n);
        }
        else
        {
            // The low byte is the leader's own arrow, the high byte comes from the dimension's
            // arrow setting: 3 and 0x0201 make 0x0203.
            const WORD cap = (WORD)(arrow | (StyleField(style, &esDS_Single::m_wArrowInfo) & 0xFF00));
            // The arrowhead points at the dimension line, where the leader starts.
            esScriber::DrawTypedLines(render, pen, leader.data(), nullptr, n, cap, 0, 1, 0);
        }
    }
}

void esLableBox::Load(elfPage* page, elfSubject* subject, esDS_Txt* style, int frame)
{
    if (!subject || !m_pPoints || m_nPoints <= 0 || !GetDimension() || !GetSheet()) return;
    if (!style) style = TextStyle();
    if (IsModified()) RecalcLayout();
    // Remembers a pen loaded for the frame so that the leader can use it without loading another.
    int pen = 0;
    if (m_nPoints > 4 && frame)
    {
        int kinds = 0;
        if (style->m_dwTextFlags & kBorderBit)
        {
            pen = style->LoadPen(page, subject, 1);
            if (pen) kinds |= 1;
        }
        if (style->m_crTextBack != 0)
        {
            subject->Add(page, new elfSolidBrush(style->m_crTextBack), 0);
            kinds |= 2;
        }
        if (kinds)
        {
            // Bit 1 strokes and bit 2 fills, so one geometry serves a frame that has both an
            // outline and a background.
            auto* geometry = new elfPathGeometry(kinds);
            const BYTE k[5] = {0, 1, 1, 1, 1};
            geometry->AddPathEx(m_pPoints, const_cast<BYTE*>(k), 5, 1);
            subject->Add(page, geometry, 0);
        }
    }
    // The text follows the frame geometry so that the background lies beneath it.
    OnLoad(page, subject, m_matrix);
    if (m_nPoints > 6)
    {
        if (!pen) pen = style->LoadPen(page, subject, 1);
        if (!pen) return;
        auto* geometry = new elfPathGeometry(1);
        const int n = m_nPoints - 5;
        const BYTE arrow = StyleField(style, &esDS_HV::m_byLeaderArrow);
        if (arrow == 0)
        {
            std::vector<BYTE> k((size_t)n, 1);
            k[0] = 0;
            geometry->AddPathEx(m_pPoints + 5, k.data(), n, 0);
        }
        else
        {
            esScriber scriber(style->m_wLineWidth, m_pPoints + 5, nullptr, (UINT)n,
                              (WORD)(arrow | (StyleField(style, &esDS_Single::m_wArrowInfo) & 0xFF00)), 0, 1, 0);
            scriber.Load(geometry, 0);
        }
        subject->Add(page, geometry, 0);
    }
}

// ---------------------------------------------------------------- placements of the symbols

int esLableBox::Qiujiao(int& lo, int& hi)
{
    // Finds where the frame, turned by the matrix so far, crosses the line y = 0, and returns its
    // full extent in x. It works on a copy because the final mapping is still to come. An unturned
    // frame 200 wide gives lo = -100, hi = 100 and 200.
    POINT f[5];
    for (int i = 0; i < 5; i++) f[i] = m_pPoints[i];
    MapPoints(m_matrix, f, 5);
    int minX = f[0].x, maxX = f[0].x;
    for (int i = 1; i < 5; i++)
    {
        minX = std::min(minX, (int)f[i].x);
        maxX = std::max(maxX, (int)f[i].x);
    }
    int found = 0;
    for (int i = 0; i < 4; i++)
    {
        const POINT a = f[i], b = f[i + 1];
        // Only edges whose ends lie strictly on opposite sides count. This also keeps the division
        // below from meeting zero, but lo and hi stay unset by this method if no edge qualifies.
        if (!((a.y < 0 && b.y > 0) || (a.y > 0 && b.y < 0))) continue;
        // Interpolates along the edge: from (0, -10) to (20, 10) the crossing is at x = 10. An
        // upright edge needs no division.
        const int x = a.x == b.x ? (int)b.x : (int)(b.x + (-b.y * (a.x - b.x)) / (a.y - b.y));
        if (!found)
        {
            lo = hi = x;
            found = 1;
        }
        else
        {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    return maxX - minX;
}

int esLableBox::SetMePoints_ForGongCa(zPoint origin, int& cell, int flag)
{
    if (!GetSheet() || !GetDimension()) return 0;
    const int fh = GetFontHeight();
    int H = (int)(fh * 1.6);
    // The height of 1.6 font heights is rounded to whole hundreds, upwards from a remainder of 51:
    // a font height of 350 gives 560 and then 600.
    const int rest = H % 100;
    H = (H / 100) * 100 + (rest >= 51 ? 100 : 0);
    // cell is also an output: a flagged call that finds 0 sets it to the rounded height, before
    // taller text can enlarge H.
    if (flag && cell == 0) cell = H;
    const int border = fh / 4;
    if (GetBorder() != border)
    {
        // The border and line offset must be set before Build, which measures the text with them.
        SetBorder(border);
        m_nLineOffset = (short)(2 * border);
    }
    const int w = Build();
    const int h = Height();
    if (H < h) H = h;
    // The frame is centred on the origin, so adding w / 2 puts its left edge at origin.x, or one
    // cell further when flag is set.
    const int tx = origin.x + w / 2 + (flag ? cell : 0);
    // Centres the label in the row: H = 600 and h = 400 put the frame's top at 100.
    const int ty = (H - h) / 2 - m_pPoints[0].y;
    Translate(m_matrix, tx, ty);
    return H;
}

bool esLableBox::BuildForPlacing(Built& out, bool framed)
{
    if (!GetSheet() || !GetDimension()) return false;
    out.style = TextStyle();
    out.fh = GetFontHeight();
    // The border is an eighth of the font height and has to be chosen before Build, since out.w
    // and out.h are measured afterwards.
    SetBorder(framed || (out.style->m_dwTextFlags & kBorderBit) ? out.fh / 8 : 0);
    out.w = Build();
    out.h = Height();
    return true;
}

int esLableBox::SetMePoints_ForCCD(zPoint p, float angle, const Gdiplus::Matrix* segment)
{
    Built built;
    if (!BuildForPlacing(built, false)) return 0;
    const auto [s, fh, w, h] = built;
    // The width is the font height times the root of 4/3: 300 gives 346. It is also the result,
    // while 0 means that nothing was placed.
    const int R = (int)std::sqrt((double)(fh * fh * 4 / 3));
    const float deg = ToDegrees(angle);
    // This half turn comes before the shift, so it turns the text about its own centre and doesn't
    // move the label.
    if (IsUpsideDown(deg)) m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
    // A label that fits is centred on p.x. A wider one moves left until its right edge is at p.x +
    // R / 2: with R = 346 and w = 546 it moves by 100.
    const int tx = w <= R ? p.x : p.x + (R - w) / 2;
    const int ty = p.y - fh - h / 2 - fh / 10 - s->m_wLineWidth;
    Translate(m_matrix, tx, ty);
    RotateAt(m_matrix, deg, p);
    AppendMatrix(m_matrix, segment);
    TransformPoints(m_nPoints);
    return R;
}

// Places labels side by side along a line. offset is where this one begins, and the result, offset
// + w, is where a following one can begin.
int esLableBox::SetMePoints_ForCCD_TB(zPoint start, zPoint pivot, int offset, int above, float angle,
                                      const Gdiplus::Matrix* segment)
{
    Built built;
    if (!BuildForPlacing(built, false)) return 0;
    const auto [s, fh, w, h] = built;
    const float deg = ToDegrees(angle);
    if (IsUpsideDown(deg)) m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
    const int tx = start.x + offset + w / 2;
    const int g = h / 2 + fh / 10 + s->m_wLineWidth;
    // y grows downwards, so the label above the line gets the smaller y.
    const int ty = above ? start.y - g : start.y + g;
    Translate(m_matrix, tx, ty);
    RotateAt(m_matrix, deg, pivot);
    AppendMatrix(m_matrix, segment);
    TransformPoints(m_nPoints);
    return offset + w;
}

POINT esLableBox::SetMePoints_ForYX(zPoint p0, zPoint p1, DWORD vp, const Gdiplus::Matrix* segment)
{
    Built built;
    if (!BuildForPlacing(built, vp == 0)) return p1;
    const auto [s, fh, w, h] = built;
    const int L = w + fh / 4;
    // Differences are taken in 64 bits and clamped, since two far-apart int coordinates can differ
    // by more than an int holds.
    const int dx = esClampToInt(std::llabs((long long)p0.x - p1.x));
    const int dy = esClampToInt(std::llabs((long long)p0.y - p1.y));
    int angle = 0;
    int D = 0;
    // The longer axis decides the direction, so the label turns in steps of 90 degrees; equal
    // distances count as horizontal.
    if (dx < dy)
    {
        angle = p0.y < p1.y ? 90 : (p1.y < p0.y ? 270 : 0);
        D = dy;
    }
    else
    {
        D = dx;
        angle = p1.x < p0.x ? 180 : 0;
    }
    // Places the label's centre so that it ends at D, but never nearer to p0 than half its length
    // and a small gap. D = 2000, w = 500 and fh = 400 give L = 600 and a centre at 1700.
    const int s_ = esClampToInt(std::max((long long)D - L / 2, (long long)L / 2 + fh / 4));
    int offset = 0;
    int e = 0;
    // A label on the line makes the line stop at its near edge, here 1700 - 300 plus the border. A
    // label beside the line lets it run on to the label's far end, 2000.
    if (vp == 0)
        e = esClampToInt((long long)s_ - L / 2 + GetBorder());
    else
    {
        offset = h / 2 + fh / 10 + s->m_wLineWidth;
        if (vp == 0x10) offset = -offset;
        e = esClampToInt((long long)s_ + L / 2);
    }
    // The turn about p0 would leave text at 90 or 180 degrees upside down. The half turn corrects
    // that, and the offset changes sign to suit.
    if (angle == 90 || angle == 180)
    {
        m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
        offset = -offset;
    }
    Translate(m_matrix, esClampToInt((long long)p0.x + s_), esClampToInt((long long)p0.y + offset));
    RotateAt(m_matrix, (float)angle, p0);
    AppendMatrix(m_matrix, segment);
    TransformPoints(m_nPoints);
    POINT out = p1;
    if (p0.x != p1.x)
        out.x = esClampToInt(p1.x > p0.x ? (long long)p0.x + e : (long long)p0.x - e);
    else
        out.y = esClampToInt(p1.y > p0.y ? (long long)p0.y + e : (long long)p0.y - e);
    return out;
}

int esLableBox::SetMePoints_ForAny(POINT& p0, POINT& p1, const Gdiplus::Matrix* segment)
{
    if (!GetSheet() || !GetDimension()) return 0;
    esDS_Txt* s = TextStyle();
    const DWORD flags = s->m_dwTextFlags;
    const DWORD vp = flags & 0x30;
    const DWORD align = flags & 0xC0;
    DWORD hp = flags & 0xF;
    const int fh = GetFontHeight();
    SetBorder(vp == 0 || (flags & kBorderBit) ? fh / 8 : 0);
    Build();
    const int h = Height();
    const double theta = GetAngle_x(zPoint(p0), zPoint(p1), 0, 0);
    const int D = distance(zPoint(p0), zPoint(p1));
    const float deg = ToDegrees((float)theta);
    int flipped = 0;
    // Text that should stay level is turned back by the line's angle now, which cancels the turn
    // about origin further down.
    if (align == 0)
        m_matrix.Rotate(-deg, Gdiplus::MatrixOrderAppend);
    else if (IsUpsideDown(deg))
    {
        m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
        flipped = 1;
    }
    int lo = 0, hi = 0;
    // Must follow the first turn, because T is the space the label takes up along the line in its
    // final attitude.
    const int T = Qiujiao(lo, hi);
    const int al = StyleField(s, &esDS_Single::m_wArrowLen);
    const int a1 = StyleField(s, &esDS_Single::m_wArrowInfo) != 0 ? al : 0;
    const int a2 = StyleField(s, &esDS_Double::m_byArrow2) != 0 ? al : 0;
    // When label and arrows together fill the line, the wish for one end is dropped and the label
    // goes to the middle.
    if (T + a1 + a2 >= D) hp = 0;
    int r = T >= 1 ? 1 : 0;
    int offset = 0;
    if (vp != 0)
    {
        offset = h / 2 + fh / 10 + s->m_wLineWidth;
        // A negative offset lies above the line before the turn. Text that was given a half turn
        // needs the opposite sign, and vp 0x20 asks for the other side, so both together cancel
        // out.
        if (!flipped) offset = -offset;
        if (vp == 0x20) offset = -offset;
        r = 0;
    }
    int sDist;
    // sDist is the distance of the label's centre from p0. With D = 1000, T = 200 and arrows of 50
    // it is 150 for hp 1, 850 for hp 2 and 500 otherwise.
    if (hp == 1)
        sDist = T / 2 + a1;
    else if (hp == 2)
        sDist = D - a2 - T / 2;
    else
        sDist = (D - a1 - a2) / 2 + a1;
    const POINT origin = p0;
    Translate(m_matrix, origin.x + sDist, origin.y + offset);
    RotateAt(m_matrix, deg, origin);
    AppendMatrix(m_matrix, segment);
    TransformPoints(m_nPoints);
    // For a label on the line, p0 and p1 come back as the ends of the gap it needs: a centre at
    // 500 with lo = -100 and hi = 100 gives 400 and 600 along the line. With result 0 they are
    // unchanged.
    if (r == 1)
    {
        const zPoint c(origin);
        POINT np1, np0;
        Rotate(theta, c, zPoint(origin.x + sDist + hi, origin.y), &np1);
        Rotate(theta, c, zPoint(origin.x + sDist + lo, origin.y), &np0);
        p1 = np1;
        p0 = np0;
    }
    return r;
}

void esLableBox::SetMePoints_ForParen(zPoint p, zPoint, float angle, int side, const Gdiplus::Matrix* segment)
{
    Built built;
    if (!BuildForPlacing(built, false)) return;
    const auto [s, fh, w, h] = built;
    float A = ToDegrees(angle);
    // Aligned text only moves to one side of p, by the sign of side, and is turned just to keep it
    // upright. Level text, below, has to clear the line at any angle.
    if ((s->m_dwTextFlags & 0xC0) != 0)
    {
        const int offset = side * (h / 2 + fh / 8);
        if (IsUpsideDown(A)) m_matrix.Rotate(180.0f, Gdiplus::MatrixOrderAppend);
        Translate(m_matrix, p.x, p.y + offset);
    }
    else
    {
        const int d = fh / 10;
        int rx = w / 2 + d;
        int ry = h / 2 + d;
        while (A < 0) A += 360.0f;
        while (A > 360.0f) A -= 360.0f;
        // Folds the angle to 0 to 90 degrees from the horizontal: 150 becomes 30 and 200 becomes
        // 20. The direction is put back by the sign changes that follow.
        int k = (int)A % 180;
        if (k > 90) k = 180 - k;
        const double phi = k * 3.14159265358979 / 180;
        // At 0 degrees the shift is purely vertical by half the height, at 90 purely horizontal by
        // half the width, each with the small gap d.
        rx = (int)zFtoL(rx * std::sin(phi));
        ry = (int)zFtoL(ry * std::cos(phi));
        if (A >= 0 && A < 180) rx = -rx;
        if (A >= 90 && A < 270) ry = -ry;
        if (side == -1)
        {
            const int o = (int)zFtoL(d * std::cos(phi));
            rx = -rx;
            ry = o - ry;
        }
        else
            ry = ry + (int)zFtoL(d * std::cos(phi));
        Translate(m_matrix, p.x + rx, p.y + ry);
        // Turning back by A about p lets a segment matrix that turns by A leave the text level.
        RotateAt(m_matrix, -A, p);
    }
    AppendMatrix(m_matrix, segment);
    TransformPoints(m_nPoints);
}

// Returns the larger of a size taken from the font and half the label's diagonal. For fh = 400 and
// factor 1 the first is 282; a label of 600 by 800 gives 500, which wins.
int esLableBox::InitPts(double factor)
{
    if (!GetSheet() || !GetDimension()) return 0;
    const int fh = GetFontHeight();
    const int w = Build();
    const int h = Height();
    const double half = fh / 2;
    const int a = (int)(std::sqrt(2 * half * half) * factor);
    // In 64 bits: a damaged label's width or height squared leaves the int range.
    const int b = (int)std::sqrt((double)((long long)w * w / 4 + (long long)h * h / 4));
    return std::max(a, b);
}

// Moves a label that was already built. It adds to the existing matrix and maps the points in
// place, so it should run once after each Build.
void esLableBox::SetTextPos(zPoint p, const Gdiplus::Matrix* segment)
{
    if (!m_pPoints || m_nPoints <= 0) return;
    Translate(m_matrix, p.x, p.y);
    AppendMatrix(m_matrix, segment);
    TransformPoints(m_nPoints);
}

int esLableBox::SetTextPos(zPoint p, int inside, int side, const Gdiplus::Matrix* segment)
{
    if (!GetSheet() || !GetDimension()) return 0;
    const int fh = GetFontHeight();
    // V holds only when all three bits of 0x70 are set; any other combination is treated as 0.
    const int V = (GetFlags() & 0x70) == 0x70 ? 1 : 0;
    // Line offset and border go in before Build because they change the measured size.
    m_nLineOffset = (short)(V && !inside ? (int)(fh * 1.5) : fh / 8);
    SetBorder(fh / 8);
    const int w2 = Build() / 2;
    const int h = Height();
    const int border = GetBorder();
    int x = p.x, y = p.y;
    auto* first = static_cast<esEQLine*>(GetFirst());
    auto* last = static_cast<esEQLine*>(GetLast());
    if (inside)
    {
        if (V)
        {
            // Shifts the box so that the middle of its first line, or of its last line for the
            // other side, falls on p.x rather than the middle of the box.
            if (side == 0)
                x += w2 - (first ? first->m_nWidth / 2 + first->m_nX : 0) - border;
            else
                x -= w2 - (last ? last->m_nWidth / 2 : 0) - border;
        }
        else
            y -= m_pPoints[0].y + (last ? last->m_nY + last->Height() / 2 : 0) + border;
    }
    else
    {
        // Point 1 is a lower corner, so this puts the bottom edge on p.y. The label then goes left
        // or right of p.x by half its width and a margin.
        y -= m_pPoints[1].y;
        const int dx = V ? w2 + (fh / 2 - border) : w2 + border;
        if (side)
            x -= dx;
        else
            x += dx;
    }
    Translate(m_matrix, x, y);
    AppendMatrix(m_matrix, segment);
    TransformPoints(m_nPoints);
    return h;
}
