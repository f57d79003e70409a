// The geometric tolerance frame: cells from the creation context, the frame's geometry, the
// sign glyphs, creation, handles, storage, drag undo, drawing and the presentation scene.
#include "document/segments/esdimseg_tolerance.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/core/esundo.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/geometry/essnapmanager.h"
#include "document/scene/elfscene.h"
#include "document/segments/esdimmarkstyle.h"
#include "document/segments/esdimseg_labeltext.h"
#include "document/segments/esdimseg.h"
#include "document/segments/essegmatrix.h"
#include "document/segments/esundofield.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/estextline.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

// Lays out a stack of label boxes as the rows of a frame, with dividers between texts, an optional
// sign column on the left and an optional three-point leader. The constructor counts the labels
// from the creation context and InitText fills them in the same order, so the context must not
// change between the two. Build measures the boxes, places them and records the sign column's
// edges and row bottoms, from which SignGlyphs later positions the signs. The low twelve bits of
// the flag word hold one sign number per row, and higher bits remember how the leader's knee was
// dragged.
const WCHAR esSegTolerance::classid_esSegTolerance[] = u"esSegTolerance";
ZOBJECT_IDENTITY(esSegTolerance, esDimBaseEx)

namespace
{
// The signs of characteristics 1 to 14, in the order of the dialog's picture list.
const WCHAR kTolSigns[15] = {0,      0x2316, 0x233E, 0x232F, 0x23B3, 0x23CA, 0x2220, 0x232D,
                             0x25B1, 0x25EF, 0x23AF, 0x2313, 0x2312, 0x23D1, 0x2330};

// Frame x coordinates sit on hundreds; truncating division takes a negative x towards zero.
int TolRound100(int x)
{
    const int rest = x % 100;
    // A remainder of 51 or more rounds up: 150 becomes 100 and 151 becomes 200. A negative x has a
    // remainder of 0 or less, so -151 becomes -100.
    return x / 100 * 100 + (rest >= 51 ? 100 : 0);
}

int TolLineWidth(const esTextLine* line)
{
    // Only an esEQLine has a width to offer; another kind of line, or null, counts as 0.
    const auto* eq = dynamic_cast<const esEQLine*>(line);
    return eq ? eq->m_nWidth : 0;
}
} // namespace

esSegTolerance::esSegTolerance() : m_wFlags(0), m_nLeft(0), m_nSymRight(0), m_nTop(0), m_nRowBottom{0, 0, 0}
{
    m_wType = ES_SEG_TOLERANCE;
}

esSegTolerance::esSegTolerance(const zPoint& pt, WORD tool)
    : esDimBaseEx(pt, ES_SEG_TOLERANCE, tool), m_wFlags(0), m_nLeft(0), m_nSymRight(0),
      m_nTop(0), m_nRowBottom{0, 0, 0}
{
    // The leader form has three points, all at the start for now: the arrow end, the knee and the
    // point where the frame attaches. Later code recognises the form by m_nVertex being 3.
    if (tool & 0x0001)
    {
        const POINT more[2] = {pt, pt};
        AddLines(more, 2);
    }
    int count = m_createinfo.GetCount();
    if (!m_createinfo.GetOtherStr().IsEmpty())
    {
        count++;
        m_wFlags |= ES_TOL_OTHER;
    }
    if (!m_createinfo.m_strIdent.IsEmpty())
    {
        count++;
        m_wFlags |= ES_TOL_IDENT;
    }
    // At least one label is made even from an empty context, since Build frames nothing without a
    // first row.
    CreateTextObj((BYTE)std::max(count, 1));
}

WCHAR esSegTolerance::GetGcTypeChr(int row) const
{
    if (row < 0 || row > 2) return 0;
    // Each row owns four bits: for flags 0x0050 row 1 gives 5 and the sixth table entry. The value
    // 15 lies past the table and gives no sign.
    const int nibble = (m_wFlags >> (4 * row)) & 0xF;
    return nibble < 15 ? kTolSigns[nibble] : 0;
}

int esSegTolerance::SignRows() const
{
    // Counts the rows that have a sign, for instance 2 for flags 0x0031. Callers take the first k
    // labels as the rows with a sign cell, so the count is capped at the number of labels.
    int k = 0;
    for (int row = 0; row < 3; row++)
        if ((m_wFlags >> (4 * row)) & 0xF) k++;
    return std::min(k, (int)m_byLableCount);
}

void esSegTolerance::InitText(esFontSheet* fonts)
{
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->SetFlags(0xF8);
    const WORD previous = fonts ? fonts->SetDimFontMode(GetBzStyle()) : 0;
    int next = 0;
    for (int k = 0; k < esDifferContext::kMaxRows; k++)
    {
        const esDiffer* row = m_createinfo.GetRow(k);
        // A missing row takes no label, so the next existing row gets the next box.
        if (!row) continue;
        esLableBox* box = GetLable(next++);
        if (!box) break;
        // The sign number goes into the four bits of its row: type 3 in row 1 adds 0x0030.
        m_wFlags |= (WORD)((row->m_nType & 0xF) << (4 * k));
        esTextLine* first = esDimLabelFirstLine(box);
        int cells = 0;
        for (int c = 0; c < 5; c++)
        {
            const zwstr text = row->GetDiffer(c);
            if (text.IsEmpty()) continue;
            // Empty texts leave no gap in the row: with the first text empty, the second one lands
            // on the first line. Each further text becomes a line of its own, which Build shows as
            // a separate cell.
            if (cells++ == 0)
            {
                esDimLabelSetText(first, text, fonts);
                continue;
            }
            auto* line = new esEQLine();
            line->m_wFont = first->m_wFont;
            box->Append(line);
            esDimLabelSetText(line, text, fonts);
        }
    }
    // Other text comes before the identifier. Both follow the tolerance rows, and an empty one
    // takes no box.
    for (const zwstr& extra : {m_createinfo.GetOtherStr(), m_createinfo.m_strIdent})
    {
        if (extra.IsEmpty()) continue;
        if (esLableBox* box = GetLable(next++)) esDimLabelSetText(esDimLabelFirstLine(box), extra, fonts);
    }
    // Puts back the mode changed on the sheet above, so that text set later is not affected.
    if (fonts) fonts->SetFontMode(previous);
    SetModifiedFlags(0);
}

void esSegTolerance::Build(int full)
{
    const int n = m_byLableCount;
    // Until the texts are in place, or when a full build is asked for, the outline is just the
    // stored points, without a frame.
    if (!m_bInited || full || n == 0 || !m_pVertex || m_nVertex == 0)
    {
        SetPtInfo(m_pVertex, nullptr, m_nVertex, 1, 1);
        return;
    }
    const int leader = m_nVertex == 3;
    // The frame attaches to the last stored point, which is the only one without a leader and the
    // third with one.
    POINT O = m_pVertex[m_nVertex - 1];
    const int k = SignRows();
    int g = 0;
    std::vector<int> h((size_t)n), w((size_t)n);
    for (int i = 0; i < n; i++)
    {
        // All boxes are measured before any is placed, as the frame is centred on the total
        // height. g ends up as the width of the sign cell.
        h[(size_t)i] = m_ppLables[i]->SetMePoints_ForGongCa(zPoint(O.x, O.y), g, i < k);
        w[(size_t)i] = m_ppLables[i]->m_nWidth;
    }
    // The width of a row with its sign cell, when it has one.
    const auto rowWidth = [&](int i) { return w[(size_t)i] + (i < k ? g : 0); };
    int T = 0, S = 0;
    for (int i = 0; i < n; i++)
    {
        T += h[(size_t)i];
        if (i < k) S += h[(size_t)i];
    }
    // The frame is centred vertically on the attachment point: rows of 700 and 500 make 1200, so
    // it reaches from 600 above to 600 below.
    const int half = T / 2;
    const int m = O.y - half;
    const int bottom = O.y + half;
    int sh = 0;
    // A leader arriving from the right puts the frame on the left of its end. The shift is the
    // width of the row at mid-height, so that this row's right edge meets the leader. With rows of
    // 700 and 500 that is row 0, as 700 >= 600; a sign cell of 700 and texts of 2000 shift the
    // frame by -2700.
    if (leader && m_pVertex[2].x < m_pVertex[1].x)
    {
        int i = 0;
        for (int cum = 0; i < n - 1; i++)
        {
            cum += h[(size_t)i];
            if (cum >= half) break;
        }
        sh = -rowWidth(i);
        O.x += sh;
    }
    std::vector<POINT> pts;
    std::vector<BYTE> kinds;
    const auto add = [&](int x, int y, BYTE kind)
    {
        pts.push_back(POINT{x, y});
        kinds.push_back(kind);
    };
    if (leader)
        for (int i = 0; i < 3; i++)
            add(m_pVertex[i].x, m_pVertex[i].y, i ? 1 : 0);
    // The outer frame is one stroke: from the first row's lower right corner up, left along the
    // top, down the left side and along the bottom. With several rows it also climbs the last
    // row's right side, since that row may differ in width from the first.
    add(O.x + g + w[0], m + h[0], 0);
    add(O.x + g + w[0], m, 1);
    add(O.x, m, 1);
    add(O.x, bottom, 1);
    if (n == 1)
        add(O.x + g + w[0], bottom, 1);
    else
    {
        // The last row has a sign cell only when every row has one.
        const int x = O.x + w[(size_t)n - 1] + (k == n ? g : 0);
        add(x, bottom, 1);
        add(x, bottom - h[(size_t)n - 1], 1);
    }
    // The line to the right of the sign column runs down only as far as the rows with a sign cell.
    if (k > 0)
    {
        add(O.x + g, m, 0);
        add(O.x + g, m + S, 1);
    }
    int y = m;
    for (int j = 0; j < n; j++)
    {
        esLableBox* box = m_ppLables[j];
        // The boxes were measured at the unshifted attachment point, so each one still needs the
        // sideways shift and its row's top.
        box->SetMatrix(sh, y, &m_matrix);
        int x = O.x + (j < k ? g : 0);
        // The outer frame closes the first and the last row on the right.
        const int closed = j == 0 || j == n - 1;
        for (esTextLine* line = box->GetFirst(); line; line = line->m_pNext)
        {
            x += TolLineWidth(line) + box->m_nLineOffset;
            // The last divider of these rows would repeat a side the outer frame has already
            // drawn.
            if (closed && !line->m_pNext) break;
            add(x, y, 0);
            add(x, y + h[(size_t)j], 1);
        }
        y += h[(size_t)j];
        // Kept for SignGlyphs; three rows at most can carry a sign.
        if (j < 3) m_nRowBottom[j] = y;
        if (j + 1 >= n) continue;
        // Rows of one sign keep their shared cell open.
        const int shared = j + 1 < k && GetGcTypeChr(j) == GetGcTypeChr(j + 1);
        add(O.x + (shared ? g : 0), y, 0);
        // The separator reaches as far as the wider of the two rows it divides.
        add(O.x + std::max(rowWidth(j), rowWidth(j + 1)), y, 1);
    }
    m_nLeft = O.x;
    m_nSymRight = O.x + g;
    m_nTop = m;
    // Rounding starts at the leader's last point, so that it moves together with the frame it
    // touches, while the start and the knee keep their exact x. Without a leader the index is 0
    // and all points are rounded.
    for (size_t i = (size_t)m_nVertex - 1; i < pts.size(); i++)
        pts[i].x = TolRound100(pts[i].x);
    const int count = (int)pts.size();
    auto* out = new POINT[(size_t)count];
    auto* types = new BYTE[(size_t)count];
    std::copy(pts.begin(), pts.end(), out);
    std::copy(kinds.begin(), kinds.end(), types);
    SetPtInfo(out, types, count, 0, 1);
}

int esSegTolerance::GetPts(POINT*& pts, BYTE*& types)
{
    return esSeg::GetPts(pts, types);
}

int esSegTolerance::SignGlyphs(esFontSheet* fonts, eg_graphics::egGraphics* g, LOGFONTW& lf,
                               std::vector<WORD>& chars, std::vector<Gdiplus::PointF>& at)
{
    if (!(m_wFlags & ES_TOL_SIGNS)) return 0;
    if (!m_pPts) Build(0);
    // The sign column's width doubles as the character height; with no column there is nothing to
    // size the font by.
    const int c = m_nSymRight - m_nLeft;
    if (c <= 0 || !esDimSignFont(fonts, c, lf)) return 0;
    // Without a graphics object only the font is filled in and the lists stay empty, which lets
    // Load register the font before it has a display context.
    if (!g) return 1;
    eg_graphics::egFont glyph(&lf);
    const int k = SignRows();
    // Only rows with a sign cell show a sign.
    const auto sign = [&](int row) { return row < k ? GetGcTypeChr(row) : (WCHAR)0; };
    int y0 = m_nTop;
    for (int j = 0; j < 3; j++)
    {
        const WCHAR cur = sign(j);
        // While the next row has the same sign, y0 stays at the group's top, so one glyph is
        // centred over all its rows: bottoms at 700 and 1400 below a top of 0 give a span of 1400.
        // Row 3 yields 0, which ends the last group.
        if (cur == sign(j + 1)) continue;
        if (cur)
        {
            const WORD code = (WORD)cur;
            Gdiplus::RectF box;
            g->MeasureDriverString(&code, 1, &glyph, &box);
            const float x = m_nLeft + (c - box.Width) / 2;
            // Centres the glyph's box in the span, then goes down by 0.9 of the character height,
            // because the position names the baseline and not the top.
            const float y = y0 + (m_nRowBottom[j] - y0 - box.Height) / 2 + (int)(c * 0.9);
            chars.push_back(code);
            at.emplace_back(x, y);
        }
        y0 = m_nRowBottom[j];
    }
    return 1;
}

int esSegTolerance::StrokeFrom(const esDimenStyle* style, WORD& cap, std::vector<BYTE>& kinds)
{
    cap = 0;
    // Works on a copy, as the types may be changed below for stroking while the stored ones must
    // stay as built.
    kinds.assign(m_pTypes, m_pTypes + m_nPts);
    if (m_nVertex != 3 || m_nPts < 3) return 0;
    const auto* single = dynamic_cast<const esDS_Single*>(style);
    if (single && (single->m_wArrowInfo & 0xFF)) cap = single->m_wArrowInfo;
    // When the knee lies on the start, the first leader piece has no length and so no direction
    // for an arrow. Stroking then begins at the knee, whose type becomes a figure start. The
    // caller must skip the returned number of points and types alike.
    if (!IsSamePoint(m_pPts[0], m_pPts[1])) return 0;
    kinds[1] = 0;
    return 1;
}

void esSegTolerance::Draw(esRender* render, tag_DRAWPARAM*, const Gdiplus::Matrix* m)
{
    if (!render) return;
    if (!m_pPts) Build(0);
    esDS_Single* style = esDimMarkStyle(render->GetStyleSheet(), m_wDimStyle);
    std::unique_ptr<eg_graphics::egPen> pen = PenWithLablesDrawn(render, m, style);
    // The glyph positions are in the segment's own coordinates, so they need its matrix first and
    // the view's after it.
    Gdiplus::Matrix transform = esOwnThenView(m_matrix, m);
    LOGFONTW lf;
    std::vector<WORD> chars;
    std::vector<Gdiplus::PointF> at;
    eg_graphics::egGraphics* g = render->GetGraphics(2);
    if (g && SignGlyphs(render->GetStyleSheet(), g, lf, chars, at) && !chars.empty())
    {
        eg_graphics::egFont face(&lf);
        eg_graphics::egSolidBrush brush(Gdiplus::Color(render->MakeSolidColor(style->m_crLine, 255)));
        for (size_t i = 0; i < chars.size(); i++)
        {
            Gdiplus::PointF p = at[i];
            transform.TransformPoints(&p, 1);
            g->DrawChars(&chars[i], 1, &face, &brush, &p, &transform);
        }
    }
    render->GetGraphicsEx(&transform);
    if (!m_pPts || m_nPts <= 1) return;
    WORD cap = 0;
    std::vector<BYTE> kinds;
    const int from = StrokeFrom(style, cap, kinds);
    POINT* pts = get_safe_points(m);
    if (!pts) return;
    esScriber::DrawTypedLines(render, pen.get(), pts + from, kinds.data() + from, m_nPts - from, cap, 0, 1,
                              200);
}

void esSegTolerance::Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM*)
{
    if (!subject) return;
    if (!m_pPts) Build(0);
    esDS_Single* style = esDimMarkStyle(GetSheet(), m_wDimStyle);
    for (int i = 0; i < m_byLableCount; i++)
        m_ppLables[i]->Load(page, subject, style, 0);
    LOGFONTW lf;
    std::vector<WORD> chars;
    std::vector<Gdiplus::PointF> at;
    // The first call only asks for the font; the second one, with a graphics object, measures and
    // places the glyphs.
    if (SignGlyphs(GetSheet(), nullptr, lf, chars, at))
    {
        subject->Add(page, new elfFont(&lf), 1);
        // Without a display context no glyphs are loaded.
        if (HDC hdc = ::CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr))
        {
            {
                eg_graphics::egGraphics g(hdc, 1.0f, 1.0f, eg_gi::egDeviceGdiplus);
                SignGlyphs(GetSheet(), &g, lf, chars, at);
            }
            ::DeleteDC(hdc);
        }
        for (size_t i = 0; i < chars.size(); i++)
        {
            Gdiplus::PointF p = at[i];
            m_matrix.TransformPoints(&p, 1);
            const float xy[2] = {p.X, p.Y};
            auto* text = new elfFixedText(&chars[i], xy, 1);
            text->SetTextColor(style->m_crLine);
            text->SetMatrix(&m_matrix);
            subject->Add(page, text, 1);
        }
    }
    style->LoadPen(page, subject, 1);
    if (!m_pPts || m_nPts <= 1) return;
    WORD cap = 0;
    std::vector<BYTE> kinds;
    const int from = StrokeFrom(style, cap, kinds);
    auto* geometry = new elfPathGeometry(1);
    esScriber scriber(style->m_wLineWidth, m_pPts + from, kinds.data() + from, (UINT)(m_nPts - from), cap, 0,
                      1, 200);
    scriber.Load(geometry, 0);
    subject->Add(page, geometry, 1);
}

int esSegTolerance::SetPointPos(esSnapManager* snap, int index, UINT, Gdiplus::Matrix*)
{
    if (!snap) return 2;
    if (!m_pSheet) CreateBzStyle(15, snap->GetStyleSheet());
    // Without a leader the first click finishes the frame; with one, a single further point is
    // wanted.
    if (index != 1 || m_nVertex != 3) return 2;
    const POINT q = Invert(snap->GetSnapPoint(0));
    m_pVertex[2] = q;
    // The knee goes straight above or below the start, level with the frame: a start of (1000,
    // 1000) and a cursor at (4000, 3000) put it at (1000, 3000).
    m_pVertex[1] = POINT{m_pVertex[0].x, q.y};
    SetModifiedFlags(0);
    return 1;
}

void esSegTolerance::MovePoint(zPoint pt, int index, UINT, esObjCheck*)
{
    if (!m_pVertex || m_nVertex == 0) return;
    const POINT p = Invert(POINT(pt));
    if (m_nVertex != 3)
        m_pVertex[0] = p;
    else if (index == 0)
    {
        m_pVertex[0] = p;
        // The knee follows the start in x unless it was dragged to an x of its own, and in y only
        // when it was set level with the start.
        if (!(m_wFlags & ES_TOL_KNEE_X)) m_pVertex[1].x = p.x;
        if (m_wFlags & ES_TOL_KNEE_Y) m_pVertex[1].y = p.y;
    }
    else if (index == 1)
    {
        // Dragging the knee decides both bits afresh, so the old ones are cleared first.
        m_wFlags &= (WORD) ~(ES_TOL_KNEE_X | ES_TOL_KNEE_Y);
        const POINT a = m_pVertex[0], b = m_pVertex[2];
        // In 64 bits: a dragged point may lie far from the stored ones.
        if (std::llabs((long long)p.y - a.y) < std::llabs((long long)p.y - b.y))
        {
            m_pVertex[1].y = a.y;
            m_wFlags |= ES_TOL_KNEE_Y;
        }
        else
            m_pVertex[1].y = b.y;
        // Close to the start's x the knee snaps onto it and the bit stays clear, so it goes on
        // following the start later.
        if (std::llabs((long long)p.x - a.x) < ES_TOL_KNEE_SNAP)
            m_pVertex[1].x = a.x;
        else
        {
            m_pVertex[1].x = p.x;
            m_wFlags |= ES_TOL_KNEE_X;
        }
    }
    else if (index == 2)
    {
        m_pVertex[2] = p;
        // A knee level with the start stays there; otherwise it keeps level with the frame's end.
        if (!(m_wFlags & ES_TOL_KNEE_Y)) m_pVertex[1].y = p.y;
    }
    SetModifiedFlags(0);
}

ES_OWN_FIELDS_COPY_AND_EQUAL_REBUILT(esSegTolerance, esDimBaseEx)

void esSegTolerance::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esDimBaseEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wFlags);
        return;
    }
    const WORD bits = ar.ReadWord();
    // Build frames the first label and attaches to the last point of one of the two forms.
    if (m_byLableCount == 0 || (m_nVertex != 1 && m_nVertex != 3)) zApiThrowMemoryException();
    if (!esDimMarkPointsInRange(m_pVertex, m_nVertex)) zApiThrowMemoryException();
    // Taken over only after the label and point checks have passed on what the base has read.
    m_wFlags = bits;
    SetModifiedFlags(0);
}

void esSegTolerance::unMPSave(zArchive& ar)
{
    esDimBaseEx::unMPSave(ar);
    // The flags are saved because dragging the knee changes its two bits; with the points alone
    // restored, the next drag would treat the knee differently.
    if (esMoveUndoSlot(this, ar, esSlot(ES_UNDO_TOL_FLAGS, m_wFlags))) SetModifiedFlags(0);
}

void esSegTolerance::Undo(WORD code, zArchive& out, zArchive& in)
{
    // Keep the code and field the same as in unMPSave, which writes this slot.
    esSegUndoSlots<esDimBaseEx>(this, code, out, in, esSlot(ES_UNDO_TOL_FLAGS, m_wFlags));
}
