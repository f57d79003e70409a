// The edge object: binding to a style and a size, stretching at the cut-ins, row layout and
// drawing.
#include "document/dimensions/esedge.h"
#include <gdiplus.h>
#include <algorithm>
#include <vector>
#include "document/core/esrender.h"
#include "document/style/esstylesheet.h"
#include "graphics/render/eggraphics.h"

namespace
{
// A scaled value as an int, held inside the range the layout works in.
int EdgeScaled(long long v, float scale)
{
    // NaN fails both range tests below, so it is caught first. The limits come before the cast
    // because converting an out-of-range float to int is undefined. The cast drops the fraction: 7
    // at scale 0.5 gives 3.
    const float r = (float)v * scale;
    if (!(r == r)) return 0;
    if (r >= 1073741823.0f) return 0x3FFFFFFF;
    if (r <= -1073741823.0f) return -0x3FFFFFFF;
    return (int)r;
}

// The parameters are 64-bit so callers can negate an int coordinate without overflow. Results stay
// within 0x3FFFFFFF either way, so two of them still add up inside an int.
int EdgeSum(long long a, long long b)
{
    const long long r = a + b;
    return (int)std::max<long long>(-0x3FFFFFFF, std::min<long long>(0x3FFFFFFF, r));
}

// The largest x of the four corners of (0, 0, w, h) through m.
float EdgeRightOf(const Gdiplus::Matrix& m, int w, int h)
{
    // A matrix that rotates or mirrors can make any corner the rightmost one, so w alone would not
    // tell.
    Gdiplus::PointF p[4] = {{0.0f, 0.0f}, {(float)w, 0.0f}, {0.0f, (float)h}, {(float)w, (float)h}};
    m.TransformPoints(p, 4);
    return std::max(std::max(p[0].X, p[1].X), std::max(p[2].X, p[3].X));
}
} // namespace

// Outside values are at the drawn size, inside values at the style's own size. With a style size
// of 200 drawn at height 100, 50 outside is 100 inside.
int esEdge::toInside(int v) const
{
    return EdgeScaled(v, m_fInScale);
}

int esEdge::toOutside(int v) const
{
    return EdgeScaled(v, m_fOutScale);
}

const esFont* esEdge::GetFont0(const esStyleSheet* sheet) const
{
    return sheet ? sheet->GetStyleObj(GetFontIdx0()) : nullptr;
}

const esFont* esEdge::GetFont1(const esStyleSheet* sheet) const
{
    return sheet ? sheet->GetStyleObj(GetFontIdx1()) : nullptr;
}

// Distance from the edge's top to the base line, in outside units; 0 while unbound. GetDsc
// measures the rest, from the base line down to the bottom.
int esEdge::GetAsc() const
{
    return m_pStyle ? safeToOutside(EdgeSum(m_pStyle->m_nBaseY, -(long long)m_pStyle->m_rcEdge.top)) : 0;
}

int esEdge::GetDsc() const
{
    return m_pStyle ? safeToOutside(EdgeSum(m_pStyle->m_rcEdge.bottom, -(long long)m_pStyle->m_nBaseY)) : 0;
}

int esEdge::GetRightSpace() const
{
    return m_pStyle ? safeToOutside(m_pStyle->GetRightSpace()) : 0;
}

// Runs from the edge's left to the body start, including the stretch that a wide number currently
// adds.
int esEdge::GetBulletWidth() const
{
    if (!m_pStyle) return 0;
    return safeToOutside(EdgeSum((long long)m_pStyle->m_nX1 + m_CutinSpace.nNumberExtra, -(long long)m_pStyle->m_rcEdge.left));
}

// ---------------------------------------------------------------- binding

void esEdge::ResetGraphics(int h)
{
    // Reloads the drawing unstretched. The spacing record is zeroed with it, because the Spread
    // methods apply differences from that record; a stale amount would shift the new children
    // wrongly.
    if (!m_pStyle) return;
    RemoveAllGraphics();
    m_CutinSpace = CUTIN_SPACE();
    m_CutinSpace.pInfo = m_pStyle->GetCutinInfo();
    LoadFrom(m_pStyle);
    m_nNumberShift = 0;
    m_nBodyStart = m_pStyle->m_nX1;
    m_nBodyEnd = m_pStyle->m_nX2;
    m_nRightEnd = m_pStyle->m_rcEdge.right;
    // A text or style without a size draws at the style's own size (no division by 0).
    if (h > 0 && m_pStyle->m_nFontSize > 0)
    {
        m_fOutScale = (float)h / (float)m_pStyle->m_nFontSize;
        m_fInScale = (float)m_pStyle->m_nFontSize / (float)h;
    }
    else
        m_fOutScale = m_fInScale = 1.0f;
    // Points scale about the numbering position before the style's numbering matrix applies.
    m_NumMatrix = m_pStyle->GetNumMatrix();
    const float bx = (float)m_pStyle->m_ptBullet.x, by = (float)m_pStyle->m_ptBullet.y;
    // Each call prepends, so the last one acts on a point first: move to the origin, scale, move
    // back. With bx 10 and an in-scale of 2, x 14 becomes 4, then 8, then 18.
    m_NumMatrix.Translate(bx, by, Gdiplus::MatrixOrderPrepend);
    m_NumMatrix.Scale(m_fInScale, m_fInScale, Gdiplus::MatrixOrderPrepend);
    m_NumMatrix.Translate(-bx, -by, Gdiplus::MatrixOrderPrepend);
    m_nHeight = h;
    RecalcRect();
    m_bDirty = 1;
}

void esEdge::Rebuild(esEdgeStyle* style, int textWidth, int textHeight)
{
    // The reduced height is what the scales are built from and what m_nHeight keeps; a textHeight
    // of 200 gives 141. The unreduced sizes are stored as well, so that ResolveStyle can repeat
    // this call.
    const int h = (int)((double)textHeight * 0.70866142);
    m_nLastTextWidth = textWidth;
    m_nLastTextHeight = textHeight;
    if (!style)
    {
        RemoveAllGraphics();
        m_CutinSpace = CUTIN_SPACE();
        m_pStyle = nullptr;
        // With this index ResolveStyle returns early and never looks the sheet up for an unbound
        // edge.
        m_wStyleIndex = 0xFFFF;
        m_nHeight = 0;
        return;
    }
    const bool other = style != m_pStyle || style->GetSerial() != m_nStyleSerial;
    m_wStyleIndex = style->m_wIndex;
    m_nStyleSerial = style->GetSerial();
    // The same style at the same height keeps its loaded children and scales; just the right
    // offset and the number stretch are renewed below.
    if (other || h != m_nHeight)
    {
        m_pStyle = style;
        ResetGraphics(h);
    }
    OffsetRightPart(0);
    if (!m_CutinSpace.HasNumberCutin()) return;
    int extra = 0;
    const int s = style->CalcBulletSpace(textHeight);
    if (textWidth > s)
    {
        // Both widths go through the numbering matrix, so the stretch is the growth in x after any
        // rotation. Under a plain scale of 2, s 100 and textWidth 140 give 200 and 280, hence an
        // extra of 80.
        const float m1 = EdgeRightOf(m_NumMatrix, s, textHeight);
        const float m2 = EdgeRightOf(m_NumMatrix, textWidth, textHeight);
        if (m2 > m1) extra = EdgeScaled(1, m2 - m1);
    }
    // A narrow text takes an earlier stretch back.
    SpreadNumberExtra(extra);
}

esEdgeStyle* esEdge::ResolveStyle(const esStyleSheet* sheet)
{
    // Without a sheet there is nothing to compare with, so the bound style is returned unchecked.
    if (!sheet || !m_pStyle || m_wStyleIndex == 0xFFFF) return m_pStyle;
    const esEdgeSheet& list = sheet->m_edgeSheet;
    // An index past the end of the list gives null, which makes the Rebuild below unbind the edge
    // and this method return null.
    esEdgeStyle* now = m_wStyleIndex < list.GetCount() ? list[m_wStyleIndex] : nullptr;
    // The serial, not the address: a new style may stand where the freed one stood.
    if (now && now->GetSerial() == m_nStyleSerial) return m_pStyle = now;
    // The bound style may be gone: nothing of it is read any more.
    m_pStyle = nullptr;
    // pInfo came from the old style, so it is dropped together with the pointer.
    m_CutinSpace = CUTIN_SPACE();
    Rebuild(now, m_nLastTextWidth, m_nLastTextHeight);
    return m_pStyle;
}

// dx is the total offset wanted, not a step: passing 0 takes an earlier offset back.
void esEdge::OffsetRightPart(int dx)
{
    SpreadRightOffset(toInside(dx));
}

// ---------------------------------------------------------------- spreading

namespace
{
// offsets[0] = 0, offsets[i + 1] the running sum of the shifts of entries 0..i. On the stack:
// every row's layout spreads, and the packed count holds at most 15 entries.
struct EdgeOffsets
{
    // One more slot than the 15 entries, for the leading 0 that stands for the interval before the
    // first cut-in.
    int v[16] = {};
    int n = 0;
    const int* data() const { return v; }
    int back() const { return v[n]; }
};

// Example: kinds 0, 1, 2 with shifts of 0, 10 and 4 give the offsets 0, 0, 10, 14. An entry
// without a stored kind counts as kind 0.
template <class Shift> EdgeOffsets EdgeSpread(const CUTIN_INFO* info, Shift shiftOf)
{
    EdgeOffsets out;
    out.n = std::min(info->GetCount(), 15);
    long long sum = 0;
    for (int i = 0; i < out.n; i++)
    {
        const BYTE kind = i < (int)info->kinds.size() ? info->kinds[(size_t)i] : 0;
        sum += shiftOf(kind);
        out.v[i + 1] = (int)std::max<long long>(-0x3FFFFFFF, std::min<long long>(0x3FFFFFFF, sum));
    }
    return out;
}
} // namespace

int esEdge::SpreadNumberExtra(int v)
{
    if (v < 0) v = 0;
    if (!m_CutinSpace.HasNumberCutin() || v == m_CutinSpace.nNumberExtra) return 0;
    // v is the total wanted, but children and positions already carry the old amount, so only the
    // difference is applied: going from 30 to 50 shifts by 20, and back to 0 by -50.
    const int change = v - m_CutinSpace.nNumberExtra;
    const EdgeOffsets offsets = EdgeSpread(m_CutinSpace.pInfo, [&](BYTE kind) { return kind == 0 ? change : 0; });
    OnCutinSpacing(offsets.data(), 0);
    m_CutinSpace.nNumberExtra = v;
    return offsets.back();
}

int esEdge::SpreadRightOffset(int v)
{
    if (v < 0) v = 0;
    if (!m_CutinSpace.pInfo || v == m_CutinSpace.nRightOffset) return 0;
    const int change = v - m_CutinSpace.nRightOffset;
    const EdgeOffsets offsets = EdgeSpread(m_CutinSpace.pInfo, [&](BYTE kind) { return kind == 0 ? change : 0; });
    OnCutinSpacing(offsets.data(), 0);
    m_CutinSpace.nRightOffset = v;
    return offsets.back();
}

int esEdge::SpreadBodyExtras(int b, int e)
{
    const CUTIN_INFO* info = m_CutinSpace.pInfo;
    if (!info) return 0;
    if (b < 0) b = 0;
    if (e < 2) e = 0;
    if (b == m_CutinSpace.nBodyExtra && e == m_CutinSpace.nWidthExtra) return 0;
    int per = 0, applied = 0, perW = 0;
    if (const int k = info->BodyCount(); k && b != m_CutinSpace.nBodyExtra)
    {
        // Whole shares only, and the amount really applied is what gets stored. For 100 over 3
        // entries each gets 33 and 99 is stored; asking for 100 again leaves 1, a share of 0, so
        // nothing moves.
        per = (b - m_CutinSpace.nBodyExtra) / k;
        applied = per * k;
    }
    b = m_CutinSpace.nBodyExtra + applied;
    if (const int m = info->WidthCount(); m && e != m_CutinSpace.nWidthExtra) perW = (e - m_CutinSpace.nWidthExtra) / m;
    e = m_CutinSpace.nWidthExtra + perW * info->WidthCount();
    if (per == 0 && perW == 0) return 0;
    // An entry with both bits set takes both shares.
    const EdgeOffsets offsets = EdgeSpread(info, [&](BYTE kind) { return ((kind & 1) ? per : 0) + ((kind & 2) ? perW : 0); });
    OnCutinSpacing(offsets.data(), applied);
    m_CutinSpace.nBodyExtra = b;
    m_CutinSpace.nWidthExtra = e;
    return offsets.back();
}

// Offsets are changes, indexed by interval, with one more element than the cut-ins; d is the
// body's own growth, added to its end beyond the shift of its start. The positions accumulate, so
// passing totals would count earlier stretches twice.
void esEdge::OnCutinSpacing(const int* offsets, int d)
{
    CutinChildren(offsets);
    if (const CUTIN_INFO* info = m_CutinSpace.pInfo)
    {
        m_nNumberShift = EdgeSum(m_nNumberShift, offsets[info->NumberInterval()]);
        const int start = offsets[info->BodyStartInterval()];
        m_nBodyStart = EdgeSum(m_nBodyStart, start);
        m_nBodyEnd = EdgeSum(m_nBodyEnd, (long long)d + start);
        m_nRightEnd = EdgeSum(m_nRightEnd, offsets[info->RightInterval()]);
        m_rcBound.right = EdgeSum(m_rcBound.right, offsets[info->GetCount()]);
    }
    m_bDirty = 1;
}

// ---------------------------------------------------------------- row layout

int esEdge::CalcRelayout(esStyleSheet* sheet, int hasBullet, int right, ES_EDGE_PARAM* param)
{
    // Returns 0 with param untouched when no style resolves. Otherwise the layout works in inside
    // units and converts back as it writes param.
    if (!ResolveStyle(sheet) || !param) return 0;
    OffsetRightPart(0);
    int bodyExtra = 0, widthExtra = 0;
    const int space = m_pStyle->GetBodySpace();
    const int avail = toInside(param->Available());
    if (m_CutinSpace.HasBodyCutins() && avail > space) bodyExtra = avail - space;
    const int align = m_pStyle->GetHorzAlign();
    const bool full = m_pStyle->CheckOption(0x400) || (!hasBullet && param->nRightTab >= 0);
    if (full)
    {
        const int r = std::max(right, param->nRight);
        const int room = EdgeSum(toInside(EdgeSum(r, -(long long)param->nStart)),
                                 -((long long)m_pStyle->m_rcEdge.Width() + m_CutinSpace.nNumberExtra));
        // Room beyond the body's own need goes to the width cut-ins if there are some: room 200
        // with bodyExtra 80 gives widthExtra 120. With body cut-ins alone, the body takes the
        // whole 200.
        if (room > bodyExtra)
        {
            if (m_CutinSpace.HasWidthCutins())
                widthExtra = room - bodyExtra;
            else if (m_CutinSpace.HasBodyCutins())
                bodyExtra = room;
        }
        param->dwAlign = 0;
    }
    SpreadBodyExtras(bodyExtra, widthExtra);
    int lead = 0;
    const long long bodyLeft = (long long)m_CutinSpace.nNumberExtra + m_pStyle->m_nX1;
    // How far spreading moved the body start beyond the place that the number stretch accounts
    // for.
    if (m_nBodyStart > bodyLeft) lead = EdgeSum(m_nBodyStart, -bodyLeft);
    const int body = EdgeSum(m_nBodyEnd, -(long long)m_nBodyStart);
    if (body > avail)
    {
        // For body 300 and avail 200 the slack is 100: alignment 3 adds 100 to the lead, alignment
        // 2 adds 50.
        const int slack = EdgeSum(body, -(long long)avail);
        if (!hasBullet && param->nRightTab >= 0)
        {
            param->bTabAlign = 1;
            param->nTabMode = align == 2 || align == 3 ? align : 0;
            param->nTabFree = toOutside(slack);
            param->dwAlign = 0;
        }
        else if (align == 3)
            lead = EdgeSum(lead, slack);
        else if (align == 2)
            lead = EdgeSum(lead, slack / 2);
        else if (align == 1)
        {
            if (!hasBullet) param->nLeadings = toOutside(slack);
            if (!(param->dwAlign & 0x2)) param->dwAlign = 0;
        }
    }
    lead = toOutside(lead);
    if (lead)
    {
        // Added to what param already holds, so calling twice with the same param doubles the
        // lead.
        param->nOffsetX = EdgeSum(param->nOffsetX, lead);
        if (hasBullet) param->nBulletRaise = EdgeSum(param->nBulletRaise, lead);
    }
    // The row ends at the farthest of the body, the available width and the edge's right part.
    // nRight was an input for the room above, so it is overwritten last.
    int end = EdgeSum(m_nBodyStart, std::max(body, avail));
    if (m_nRightEnd > end) end = m_nRightEnd;
    param->nRight = EdgeSum(toOutside(EdgeSum(end, -(long long)m_pStyle->m_rcEdge.left)), param->nStart);
    return 1;
}

// ---------------------------------------------------------------- drawing

void esEdge::MakeDrawMatrix(Gdiplus::Matrix& m, int x, int y) const
{
    m.Reset();
    m.Scale(m_fOutScale, m_fOutScale);
    // The style's offsets (drawing left - edge left, minus the base line), in 64 bits for any
    // stored rectangle.
    if (m_pStyle)
        m.Translate((float)((long long)m_pStyle->GetRect().left - m_pStyle->m_rcEdge.left),
                    (float)(-(long long)m_pStyle->m_nBaseY), Gdiplus::MatrixOrderPrepend);
    m.Translate((float)x, (float)y, Gdiplus::MatrixOrderAppend);
}

zRect esEdge::GetOutsideRect(int x, int y) const
{
    Gdiplus::Matrix m;
    MakeDrawMatrix(m, x, y);
    // Two corners are enough because the draw matrix holds scaling and translation only.
    Gdiplus::PointF p[2] = {{(float)m_rcBound.left, (float)m_rcBound.top}, {(float)m_rcBound.right, (float)m_rcBound.bottom}};
    m.TransformPoints(p, 2);
    auto clamp = [](float v) { return (LONG)std::max(-1073741823.0f, std::min(1073741823.0f, v == v ? v : 0.0f)); };
    zRect r;
    r.SetRect(clamp(std::min(p[0].X, p[1].X)), clamp(std::min(p[0].Y, p[1].Y)), clamp(std::max(p[0].X, p[1].X)),
              clamp(std::max(p[0].Y, p[1].Y)));
    return r;
}

void esEdge::OnDraw(esRender* render, int x, int y, const std::function<void(int, int, int)>& drawNumber)
{
    // The style is resolved before anything reads it, as the sheet may have replaced it since the
    // last layout.
    if (!render || !ResolveStyle(render->GetStyleSheet())) return;
    if (m_bDirty)
    {
        UpdateFillRect();
        m_bDirty = 0;
    }
    eg_graphics::egGraphics* g = render->GetGraphics(3);
    if (!g) return;
    // The early returns lie above this line, so Save is matched by the Restore at the end.
    const UINT state = g->Save();
    Gdiplus::Matrix m;
    MakeDrawMatrix(m, x, y);
    g->MultiplyTransform(&m, Gdiplus::MatrixOrderPrepend);
    Draw(render);
    // Comes after Draw so that it moves the number and not the edge. It is prepended, so the shift
    // counts in inside units.
    if (m_nNumberShift) g->TranslateTransform((float)m_nNumberShift, 0.0f, Gdiplus::MatrixOrderPrepend);
    // This matrix contains the in-scale, which cancels the out-scale set above, so the number is
    // drawn at text size.
    g->MultiplyTransform(&m_NumMatrix, Gdiplus::MatrixOrderPrepend);
    // The factor reverses the reduction in Rebuild, short of rounding: a textHeight of 200 was
    // kept as 141 and comes back as 198.
    const int s = m_pStyle->CalcBulletSpace((int)((double)m_nHeight * 1.41111111));
    // Half of s to the left centres the number's space on the numbering position.
    if (drawNumber) drawNumber(m_pStyle->m_ptBullet.x - (s >> 1), m_pStyle->m_ptBullet.y, s);
    g->Restore(state);
}
