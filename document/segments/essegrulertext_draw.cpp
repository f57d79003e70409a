// Ruler texts drawn, loaded into the presentation scene, and the vertical layout's point
// editing.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "document/brushes/espeninfo.h"
#include "document/core/epgeometry.h"
#include "document/core/eptext.h"
#include "document/core/esrender.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfdisplaydc.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/segments/essegrulertext.h"
#include "document/shapes/esvertexlist.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The render option that hides the guide line.
const DWORD kRulerTextHideGuide = 0x80000;
// The guide line's colour code.
const DWORD kRulerTextGuideColour = 0x3F04;
const float kRulerTextDash[2] = {6.0f, 6.0f};
const double kRulerTextPi = 3.14159265358979;

// Starts from the default log font and replaces just the height and the face. In a LOGFONT a
// negative height asks for that character height rather than the cell height.
void RulerTextFont(LOGFONTW& lf, const char16_t* face)
{
    GetDefLogFont(&lf, 1);
    lf.lfHeight = -1200;
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    // Copies at most LF_FACESIZE - 1 units into the cleared array, so a longer name is cut and the
    // last element stays zero as the terminator.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
}
} // namespace

// The guide is an editing aid: it needs edit mode and is suppressed by the hide option. It joins
// the first two built points, which get_safe_points has already taken through m, so no transform
// is set on the graphics.
void esSegRulerTextA::DrawVertualLine(esRender* render, const Gdiplus::Matrix* m)
{
    if (!render->IsEditMode() || render->IsSets(kRulerTextHideGuide)) return;
    POINT* pts = get_safe_points(m);
    if (!pts || m_nPts < 2) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    eg_graphics::egPen pen(render->GetColor(kRulerTextGuideColour), 1.0f);
    pen.SetDashPattern(kRulerTextDash, 2);
    g->DrawLine(&pen, (int)pts[0].x, (int)pts[0].y, (int)pts[1].x, (int)pts[1].y);
}

void esSegRulerTextA::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    if (!render) return;
    // The guide line reads the built points, so they must exist before DrawVertualLine runs.
    if (!m_pPts) Build(0);
    // Comes before the pen test on purpose of order: a ruler without a pen still shows its guide
    // in edit mode, but no numbers.
    DrawVertualLine(render, m);
    if (!dp || !dp->pen) return;
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    LOGFONTW lf{};
    RulerTextFont(lf, u"VY Math Type");
    eg_graphics::egFont font(&lf);
    eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeSolidColor(dp->pen->m_crColor, 255)));
    Gdiplus::Matrix transform;
    // Mark positions are in the segment's own space. The segment's matrix goes in first and the
    // view is appended, so a point is turned and placed by the segment before it is scaled to the
    // view; swapping them would turn it in view space.
    transform.Multiply(&m_matrix);
    if (m) transform.Multiply(m, Gdiplus::MatrixOrderAppend);
    for (const Mark& mark : GetMarks())
    {
        const std::u16string text = NumberToText(mark.value);
        // The low two bits of the style are the alignment, the same bits Load hands to the fixed
        // texts, so screen and scene agree.
        g->ExDrawDriverString(reinterpret_cast<const WORD*>(text.data()), (int)text.size(), &font, &brush, mark.at,
                              &transform, (BYTE)(m_btStyle & 3));
    }
}

void esSegRulerTextB::Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m)
{
    // The marks already run down y: the drawing is the horizontal one's.
    esSegRulerTextA::Draw(render, dp, m);
}

namespace
{
// The numbers as fixed texts on a display context of the font, aligned on their marks and
// taken through the matrix.
void LoadRulerNumbers(elfPage* page, elfSubject* subject, const LOGFONTW& lf,
                      const std::vector<std::pair<POINT, std::u16string>>& texts, BYTE align,
                      const Gdiplus::Matrix* matrix, DWORD colour)
{
    // The display context is built from the same font description as the scene's font entry, and
    // its texts get that font's measure. A text that cannot be created is skipped and the rest
    // still load.
    esDisplayDC dc(&lf);
    for (const auto& [at, text] : texts)
    {
        elfFixedText* item = dc.CreateFixedText(text.data(), (int)text.size(), Gdiplus::PointF((float)at.x, (float)at.y),
                                                align, matrix);
        if (!item) continue;
        item->SetTextColor(colour);
        subject->Add(page, item, 1);
    }
}
} // namespace

// The horizontal rectangle depends on the vertices alone and is set before the texts. The vertical
// one depends on the longest number, so it waits until the marks have been turned into text.
void esSegRulerTextA::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    if (!m_pPts) Build(0);
    if (!subject || m_nVertex < 2) return;
    // Vertex 0 is the zero mark. Vertex 1 is not a place: its x and y hold the coordinates of the
    // two ends along the ruler's axis.
    const POINT o = m_pVertex[0], ends = m_pVertex[1];
    if (!IsVertical())
    {
        // As far again beyond each end as the end lies from the zero mark.
        const RECT r{
            esClampToInt((INT64)ends.x - std::llabs((INT64)o.x - ends.x)), esClampToInt((INT64)o.y - 600),
            esClampToInt((INT64)ends.y + std::llabs((INT64)ends.y - o.x)), esClampToInt((INT64)o.y + 600)};
        subject->SetRectB(&r, &m_matrix);
    }
    LOGFONTW lf{};
    RulerTextFont(lf, u"Times New Roman");
    subject->Add(page, new elfFont(&lf), 1);
    std::vector<std::pair<POINT, std::u16string>> texts;
    size_t longest = 0;
    for (const Mark& mark : GetMarks())
    {
        texts.emplace_back(mark.at, NumberToText(mark.value));
        longest = std::max(longest, texts.back().second.size());
    }
    // Without a pen the numbers still load, in a fixed colour code, whereas Draw leaves them out.
    LoadRulerNumbers(page, subject, lf, texts, (BYTE)(m_btStyle & 3), &m_matrix, dp && dp->pen ? dp->pen->m_crColor : 0xFF01);
    if (IsVertical())
    {
        // Allows 600 units per character of the longest number. Three characters give 1800:
        // centred that is 900 on both sides of the axis, with style bit 1 it is 0 left and 1800
        // right, with bit 2 the reverse. Bit 1 is tested first and wins if both are set.
        const INT64 across = 600 * (INT64)longest;
        INT64 left = across / 2, right = across / 2;
        if (m_btStyle & 1) left = 0, right = across;
        else if (m_btStyle & 2) left = across, right = 0;
        // Here vertex 1's x and y are read as the top and bottom y, with 600 spare beyond both.
        const RECT r{esClampToInt((INT64)o.x - left), esClampToInt((INT64)ends.x - 600),
                     esClampToInt((INT64)o.x + right), esClampToInt((INT64)ends.y + 600)};
        subject->SetRectB(&r, &m_matrix);
    }
}

void esSegRulerTextB::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp)
{
    esSegRulerTextA::Load(page, subject, dp);
}

// ---------------------------------------------------------------- the vertical layout's editing

void esSegRulerTextB::GetThreeB(POINT* three) const
{
    // Expects two vertices and room for three points. The order is zero mark, top end, bottom end,
    // and the turn moves the two ends about the zero mark, which stays put.
    const POINT o = m_pVertex[0], ends = m_pVertex[1];
    three[0] = o;
    three[1] = POINT{o.x, ends.x};
    three[2] = POINT{o.x, ends.y};
    if (m_fTurn != 0) ::Rotate(m_fTurn, zPoint(o), &three[1], 2);
}

int esSegRulerTextB::GetCtlPts(esVertexList* list, int)
{
    if (!list || m_nVertex < 2) return 1;
    // The array passes to the vertex info and is not freed here. Its points leave in page space,
    // after the segment's matrix.
    POINT* three = new POINT[3];
    GetThreeB(three);
    TransformPoints(three, 3);
    list->AddVertexInfo(new esVertexInfo(three, nullptr, 3, this));
    return 1;
}

void esSegRulerTextB::MovePoint(zPoint pt, int index, UINT flags, esObjCheck*)
{
    if (m_nVertex < 2) return;
    // Down the page: the bottom end turns the ruler half a turn further than the top end would.
    MoveHandleAlong(Invert(POINT{pt.x, pt.y}), index, (flags & ES_KEY_CONTROL) != 0, &POINT::y,
                    [](POINT o, POINT p, int end)
                    {
                        // For the bottom end the angle is taken back by pi and lifted by 2 pi if
                        // that made it negative: 1.0 becomes about 4.14, while 4.0 becomes about
                        // 0.86.
                        const double a = GetAngle_y(zPoint(o), zPoint(p), 0, 0);
                        if (end != 2) return (float)a;
                        float turn = (float)(a - kRulerTextPi);
                        if (turn < 0) turn += (float)(2 * kRulerTextPi);
                        return turn;
                    });
}

int esSegRulerTextB::SetPointPos(esSnapManager* manager, int step, UINT keys, Gdiplus::Matrix* m)
{
    Gdiplus::PointF p;
    if (!PlacingPoint(manager, step, m, p)) return ES_CREATE_DONE;
    // The start stays fixed during the drag: it is the top end, kept in vertex 1's x. The ruler is
    // always stored running straight down from it, and the direction goes into the matrix, which
    // is rebuilt from nothing at each step.
    const LONG x0 = m_pVertex[0].x, top = m_pVertex[1].x;
    const Gdiplus::PointF start((float)x0, (float)top);
    m_matrix.Reset();
    LONG bottom = top;
    if (keys & ES_KEY_CONTROL)
    {
        // With Control the ruler points freely: its length is the full distance to the pointer,
        // and the angle, in radians, is turned into the degrees that RotateAt takes.
        bottom = esClampToInt((INT64)top + distance((double)p.X - x0, (double)p.Y - top));
        const double angle = GetAngle_y((double)x0, (double)top, (double)p.X, (double)p.Y) - kRulerTextPi;
        m_matrix.RotateAt((float)(angle * 180.0 / kRulerTextPi), start);
    }
    else
    {
        // Without Control the larger offset picks one of four directions, and a tie goes sideways.
        // From a start at (0, 0), a pointer at (3000, 1000) gives length 3000 and a turn of 270
        // degrees, which swings the downward ruler to the right.
        const double dx = std::fabs((double)p.X - x0), dy = std::fabs((double)p.Y - top);
        if (dy > dx)
        {
            bottom = esClampToInt((INT64)top + (INT64)dy);
            // One comparison tells up from down. With top 1000, a pointer at 3000 gives bottom
            // 3000 and no turn; a pointer at -1000 also gives 3000 but lies above it, so the ruler
            // turns over.
            if (p.Y < bottom) m_matrix.RotateAt(180.0f, start);
        }
        else
        {
            bottom = esClampToInt((INT64)top + (INT64)dx);
            m_matrix.RotateAt(p.X > x0 ? 270.0f : 90.0f, start);
        }
    }
    // The view comes last, after the turn about the start.
    if (m) m_matrix.Multiply(m, Gdiplus::MatrixOrderAppend);
    m_pVertex[1].y = bottom;
    // The zero mark sits halfway: top 1000 and bottom 5000 put it at 3000. The 64-bit sum keeps
    // two large coordinates from overflowing.
    m_pVertex[0].y = esClampToInt(((INT64)top + bottom) / 2);
    SetModifiedFlags(0);
    POINT three[3];
    GetThreeB(three);
    // Follows the bottom end, computed from the vertices just written, so this has to stay after
    // both assignments.
    return FollowGrip(manager, three[2]);
}
