// The tree diagram template: stacked items joined to a common point on the left by a trunk and
// branches, a fan or a brace, or a root above a row of children joined by a stem and drops, a
// fan or a brace; the strokes computed from where the box lines lie, and the stored form.
#include <algorithm>
#include <cmath>
#include <vector>
#include "base/zarchive.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/import/ndnode.h"
#include "document/layout/estxtrgionlist.h"
#include "document/scene/elfgeometry.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/eseqrgnbuffer.h"
#include "document/text/esequbox.h"
#include "graphics/render/eggraphics.h"
#include "graphics/render/egresource.h"

namespace
{
// The top four bits tell one box of stacked items from a root with a row of children. The form
// bits choose a fan or a brace, and neither of them means straight lines.
const WORD kTreeOneBox = 0x1000;
const WORD kTreeTwoBoxes = 0x2000;
const WORD kTreeFormMask = 0x0300;
const WORD kTreeFan = 0x0100;
const WORD kTreeBrace = 0x0200;
const WORD kTreeArrows = 0x0800;
// With neither anchor bit the tree is centred between its first and last item.
const WORD kTreeAnchorFirst = 0x10;
const WORD kTreeAnchorLast = 0x20;
const WORD kTreeArrowHead = 772;
const WORD kTreeChildBox = 0x70;
// Files older than this stored no reserved word.
const DWORD kTreeReservedVersion = 0x0109092D;
// Link-point flags of the root's last line and of the children's lines.
const int kTreeRootLink = 41;
const int kTreeChildLink = 33;
// The edited node's highlight over its ink: a translucent olive (ARGB).
const DWORD kTreeNodeHighlight = 0x2F7F7F00;
// A line of type code 4 is a paragraph line.
const WORD kParagraphLineType = 4;
// Brace glyphs of the extra face: four vertical pieces or one to stretch; the horizontal ones.
const WORD kBraceTop = 61664, kBraceMiddle = 61665, kBraceBottom = 61666, kBraceExtension = 61667;
const WORD kBraceStretchedV = 61668;
const WORD kBraceStretchedH = 61690;
const WORD kBraceLeftH = 61693, kBraceMiddleH = 61692, kBraceRightH = 61691, kBraceExtensionH = 61694;

// Lines of other kinds are skipped, so an index here need not be the line's number in the box. The
// pointers still belong to the box and hold only as long as its lines do.
std::vector<esEQLine*> BoxLines(const esEquBox* b)
{
    std::vector<esEQLine*> lines;
    for (esTextLine* l = b ? b->GetFirst() : nullptr; l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) lines.push_back(static_cast<esEQLine*>(l));
    return lines;
}

bool StartsWithFramedBox(const esEQLine* line)
{
    if (line->length() == 0 || line->GetAt(0) != ES_CHR_OBJECT) return false;
    const esChrObj* obj = line->GetChrObj(0);
    return obj && obj->isKindOf(esTmplBox::ID());
}

// Each line's base line moved by k, and the highest and lowest of them (the box's height and 0
// when there are no lines).
struct BaseLines
{
    std::vector<int> ys;
    int top, bottom;
};

// k moves from the base line to the height at which strokes meet the text. Lines with base lines
// at 20 and 60 and k of -6 give 14 and 54, which are also top and bottom.
BaseLines LineBases(const std::vector<esEQLine*>& lines, int k, int height)
{
    BaseLines out{{}, height, 0};
    for (const esEQLine* l : lines)
    {
        const int y = l->m_nY + l->m_nAscent + k;
        out.ys.push_back(y);
        out.top = std::min(out.top, y);
        out.bottom = std::max(out.bottom, y);
    }
    return out;
}
} // namespace

// ---------------------------------------------------------------- creation, storage, EML

void esTmplTree::CreateItem(DWORD kind, esFontSheet* sheet)
{
    m_wStyle = (WORD)kind;
    AddChild((int)(kind & 0x0F), 16);
    SetFontIndexs(sheet);
    // The height is taken at zoom 1, with a fixed height when the sheet or font is missing, so the
    // offsets below are set in either case.
    const int fh = sheet && m_wFont < sheet->GetCount() ? sheet->GetFontHeight(m_wFont, 1.0f) : kTmplMissingHeight;
    esEquBox* root = box(0);
    if (!root) return;
    if ((m_wStyle & 0xF000) == kTreeTwoBoxes)
    {
        root->SetFlags(16);
        m_nExtraMetric = esTmplPart(fh, 0.3f);
        // Straight lines need a full font height between root lines, a fan or brace half of it.
        // With fh 20 and an extra metric of 6 the offsets are 26 and 16.
        root->m_nLineOffset = (short)(m_nExtraMetric + ((m_wStyle & kTreeFormMask) ? fh / 2 : fh));
        if (esEquBox* children = box(1))
        {
            children->SetFlags(kTreeChildBox);
            children->m_nLineOffset = (short)(fh / 2);
        }
        return;
    }
    root->SetFlags(0);
    root->m_nLineOffset = (short)(fh / 3);
}

ndNode* esTmplTree::MakeEml(ndBuff* buff, DWORD flags)
{
    return MakeEmlNode(buff, u"\\tree", flags, 0);
}

void esTmplTree::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteDWord(m_dwReserved);
        return;
    }
    // Strokes and regions describe a layout and are not stored, so what an earlier layout left is
    // dropped before the reserved word is read.
    m_points.clear();
    m_regions.Clear();
    m_nPlain = 0;
    m_dwReserved = 0;
    // An older file holds no such word; reading one would eat the first bytes of whatever follows.
    // Without a sheet the word is expected.
    if (sheet && sheet->version() < kTreeReservedVersion) return;
    try
    {
        m_dwReserved = ar.ReadDWord();
    }
    catch (...)
    {
        // The boxes are dropped before the error goes on, so that no half-read template is left
        // behind.
        RemoveAllItems();
        throw;
    }
}

void esTmplTree::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esTextItem::CopyFrom(other, exchanger);
    // The source's regions name the source's lines: the copy finds its own at its layout.
    m_regions.Clear();
    if (other && other != this && other->isKindOf(esTmplTree::ID()))
        m_dwReserved = static_cast<const esTmplTree*>(other)->m_dwReserved;
}

// ---------------------------------------------------------------- caret

namespace
{
// Distance from a point to a set of rectangles (0 inside one), in the rectangles' coordinates.
double InkDistance(const std::vector<RECT>& rects, LONG x, LONG y)
{
    double best = -1;
    for (const RECT& r : rects)
    {
        const LONG dx = x < r.left ? r.left - x : x >= r.right ? x - r.right + 1 : 0;
        const LONG dy = y < r.top ? r.top - y : y >= r.bottom ? y - r.bottom + 1 : 0;
        const double d = dx && dy ? std::sqrt((double)dx * dx + (double)dy * dy) : (double)(dx + dy);
        if (best < 0 || d < best) best = d;
        if (best == 0) break;
    }
    return best;
}
} // namespace

// Picks the node whose ink lies nearest to the point and lets its line place the caret. With no
// up-to-date regions, or none that matches a line, the inherited search is used.
void esTmplTree::HitTestCaretPos(zPoint point, esCaret* caret)
{
    if (!caret || m_nBoxCount == 0) return;
    if (IsModified() || m_regions.GetCount() == 0) return esTextItem::HitTestCaretPos(point, caret);
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet || !IsEditable(sheet)) return;
    // Boxes are placed after the A width, so it is taken off here and put back if the inherited
    // search takes over.
    point.x -= m_abc.abcA;
    esEQLine* chosen = nullptr;
    const esEquBox* holder = nullptr;
    double best = -1;
    for (int n = 0; n < m_regions.GetCount() && best != 0; n++)
    {
        const esTxtRgionNode* node = m_regions.GetAt(n);
        // Only a line one of the boxes still holds is asked.
        for (int i = 0; i < m_nBoxCount && node->GetLine(); i++)
            for (esTextLine* l = box(i)->GetFirst(); l; l = l->m_pNext)
            {
                // Pointers are compared before anything is read through them, because a region may
                // name a line that is no longer in a box.
                if (l != node->GetLine()) continue;
                auto* line = static_cast<esEQLine*>(l);
                const esEquBox* b = box(i);
                // The rectangles are relative to the line's left end and its base line, hence the
                // ascent in the vertical part; SetCaret below gets a point measured from the
                // line's top instead.
                const double d = InkDistance(node->GetRects(), point.x - b->m_nX - line->m_nX,
                                             point.y - b->m_nY - line->m_nY - line->m_nAscent);
                // A later node has to be strictly nearer, so the first one wins a tie.
                if (d >= 0 && (best < 0 || d < best)) best = d, chosen = line, holder = b;
            }
    }
    if (!chosen) return esTextItem::HitTestCaretPos(zPoint(point.x + m_abc.abcA, point.y), caret);
    chosen->SetCaret(zPoint(point.x - holder->m_nX - chosen->m_nX, point.y - holder->m_nY - chosen->m_nY), caret);
}

// Finds the box that still holds the region's line. The out parameter is set only on success, and
// a null result tells callers to leave the region alone.
const esEquBox* esTmplTree::HolderOf(const esTxtRgionNode* node, const esEQLine** line) const
{
    if (!node || !node->GetLine()) return nullptr;
    for (int i = 0; i < m_nBoxCount; i++)
        for (esTextLine* l = box(i)->GetFirst(); l; l = l->m_pNext)
            if (l == node->GetLine())
            {
                *line = static_cast<const esEQLine*>(l);
                return box(i);
            }
    return nullptr;
}

int esTmplTree::GetRgnInfo(esRgnBuffer* buffer, const esEQLine*, int x) const
{
    if (!buffer || IsModified() || m_regions.GetCount() == 0) return 0;
    int added = 0;
    for (int n = 0; n < m_regions.GetCount(); n++)
    {
        const esTxtRgionNode* node = m_regions.GetAt(n);
        const esEQLine* line = nullptr;
        const esEquBox* b = HolderOf(node, &line);
        if (!b) continue;
        // The line's baseline within the template, from the template's top.
        const int left = x + b->m_nX + line->m_nX;
        const int baseline = b->m_nY + line->m_nY + line->m_nAscent;
        for (const RECT& r : node->GetRects())
        {
            // Vertical extents are given as height above and depth below the template's own base
            // line. With ascent 50, a line's base line at 30 and ink from -10 to 4, they are 30
            // and -16; the negative depth means the ink ends above the base line.
            buffer->AddRect(left + r.left, left + r.right, m_nAscent - (baseline + r.top),
                            baseline + r.bottom - m_nAscent);
            added++;
        }
    }
    return added > 0;
}

int esTmplTree::DrawRgns(esRender* render, const esEQLine* line, int x, int y, int selected, int mode) const
{
    if (!render || !line || IsModified()) return 0;
    for (int n = 0; n < m_regions.GetCount(); n++)
    {
        const esTxtRgionNode* node = m_regions.GetAt(n);
        const esEQLine* held = nullptr;
        // The line must match and still be held by a box. The result is 1 once its node is found,
        // even if it has no rectangles to fill.
        if (node->GetLine() != line || !HolderOf(node, &held)) continue;
        // The device's clip keeps the fills inside the drawn area.
        for (const RECT& r : node->GetRects())
        {
            RECT rc{x + r.left, y + line->m_nAscent + r.top, x + r.right, y + line->m_nAscent + r.bottom};
            if (selected)
                render->FillSelRect(&rc, mode);
            else if (eg_graphics::egGraphics* g = render->GetGraphics(1))
            {
                eg_graphics::egSolidBrush brush{Gdiplus::Color(kTreeNodeHighlight)};
                g->FillRectangle(&brush, (int)rc.left, (int)rc.top, (int)(rc.right - rc.left), (int)(rc.bottom - rc.top));
            }
        }
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- layout

void esTmplTree::AddSegment(int x0, int y0, int x1, int y1)
{
    m_points.push_back(POINT{x0, y0});
    m_points.push_back(POINT{x1, y1});
}

void esTmplTree::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    // Unlike the script template, nothing is recomputed without a change, so the strokes and
    // regions of the last layout have to stay as they are until then.
    if (!IsModified()) return;
    const WORD form = m_wStyle & kTreeFormMask;
    esEquBox* root = box(0);
    esEquBox* children = box(1);
    const bool two = (m_wStyle & 0xF000) == kTreeTwoBoxes;
    m_points.clear();
    m_regions.Clear();
    m_nPlain = 0;
    m_abc = ABC{};
    if (!root || (two && !children))
    {
        // Only a damaged or hand-made template lacks its boxes: it takes no room.
        m_nAscent = m_nDescent = 0;
        EraseModifyFlags(0);
        return;
    }
    const int fh = sheet && m_wFont < sheet->GetCount() ? sheet->GetFontHeight(m_wFont, 1.0f) : kTmplMissingHeight;
    esTxtRgionList& regions = m_regions;
    if (!two)
    {
        root->ResizeEx_Vert(&regions, gdc, sheet, level, zoom, form == kTreeFan);
        const esObject* up = GetParent();
        // The extra metric widens a one-box tree only when it stands directly in a paragraph line.
        const int pad = up && up->type() == kParagraphLineType ? m_nExtraMetric : 0;
        if (form == kTreeFan)
            LayoutFan(fh, pad);
        else if (form == kTreeBrace)
            LayoutBrace(fh, pad);
        else
            LayoutLines(fh, pad);
        EraseModifyFlags(0);
        return;
    }
    root->ResizeEx_Vert(&regions, gdc, sheet, level, zoom, 0);
    children->ResizeEx_Horz(&regions, gdc, sheet, level, zoom, form == kTreeBrace ? 0 : 1);
    const std::vector<esEQLine*> rootLines = BoxLines(root), childLines = BoxLines(children);
    // The link points below need a first and a last line in both boxes, so this case ends with the
    // root's extents and no strokes.
    if (rootLines.empty() || childLines.empty())
    {
        m_nAscent = root->m_nAscent;
        m_nDescent = root->m_nDescent;
        EraseModifyFlags(0);
        return;
    }
    const esEQLine* last = rootLines.back();
    // The stem leaves from the last line of the root, so that line's link point decides where the
    // root is hung.
    const int xr = last->GetLinkPoint(0, 0, sheet, kTreeRootLink, zoom).x + last->m_nX;
    const int xa = childLines.front()->GetLinkPoint(0, 0, sheet, kTreeChildLink, zoom).x + childLines.front()->m_nX;
    const int xb = childLines.back()->GetLinkPoint(0, 0, sheet, kTreeChildLink, zoom).x + childLines.back()->m_nX;
    // Filled for LayoutRootLines and LayoutRootFan, which draw one stroke to each child; it has to
    // match the child lines in number and order.
    m_childX.clear();
    for (const esEQLine* l : childLines) m_childX.push_back(l->GetLinkPoint(0, 0, sheet, kTreeChildLink, zoom).x + l->m_nX);
    const WORD anchor = m_wStyle & 0x30;
    // With the first child at 10 and the last at 50 the stem comes down at 10, 50 or 30. The fan
    // and the brace ignore the anchor and work out the middle themselves.
    const int xc = anchor == kTreeAnchorFirst ? xa : anchor == kTreeAnchorLast ? xb : (xa + xb) / 2;
    if (form == kTreeFan)
        LayoutRootFan(fh, xr, xa, xb);
    else if (form == kTreeBrace)
        LayoutRootBrace(fh, xr, xa, xb);
    else
        LayoutRootLines(fh, xr, xa, xb, xc);
    EraseModifyFlags(0);
}

// Draws a stub to the trunk, the trunk and a branch for each line, in that order. With fh 20, e is
// 5 and w 30: the trunk stands at 15 and the box begins at 35. A single line halves w to 15, as
// there is nothing to spread.
void esTmplTree::LayoutLines(int fh, int pad)
{
    esEquBox* b = box(0);
    const std::vector<esEQLine*> lines = BoxLines(b);
    const int e = fh / 4;
    int w = 2 * (fh - e);
    if (lines.size() == 1) w /= 2;
    b->m_nX = e + w;
    b->m_nY = 0;
    m_abc.abcB = (UINT)(b->m_nX + b->m_nWidth + pad);
    const int k = -esTmplPart(fh, 0.3f);
    const BaseLines base = LineBases(lines, k, b->Height());
    const std::vector<int>& ys = base.ys;
    const int top = base.top, bottom = base.bottom;
    const WORD anchor = m_wStyle & 0x30;
    // The anchored line lends its base line to the whole tree; otherwise the base line lies so
    // that the stub meets the middle of the trunk.
    if (anchor == kTreeAnchorFirst && !lines.empty())
        m_nAscent = lines.front()->m_nY + lines.front()->m_nAscent;
    else if (anchor == kTreeAnchorLast && !lines.empty())
        m_nAscent = lines.back()->m_nY + lines.back()->m_nAscent;
    else
        m_nAscent = (top + bottom) / 2 - k;
    m_nDescent = b->Height() - m_nAscent;
    const int axis = m_nAscent + k;
    AddSegment(0, axis, w / 2, axis);
    AddSegment(w / 2, top, w / 2, bottom);
    for (size_t i = 0; i < lines.size(); i++)
    {
        // Ends this close to the axis would draw a kink: they go onto it.
        const int y = std::abs(ys[i] - axis) < fh / 4 ? axis : ys[i];
        // Branches stop e short of the text, but run on by e to touch the frame when the line
        // begins with a framed box.
        const int end = w + lines[i]->m_nX + (StartsWithFramedBox(lines[i]) ? e : 0);
        AddSegment(w / 2, y, end, y);
    }
    // The stub and the trunk are the first two strokes, four points, and stay without heads; only
    // the branches after them get arrows.
    m_nPlain = (m_wStyle & kTreeArrows) ? 4 : (int)m_points.size();
}

// Strokes leave from a short row of starting points and spread to the lines. Their starts are s
// apart, and together they span up to about half a font height, or e for two lines.
void esTmplTree::LayoutFan(int fh, int pad)
{
    esEquBox* b = box(0);
    const std::vector<esEQLine*> lines = BoxLines(b);
    const int e = esTmplPart(fh, 0.2f);
    const int k = -esTmplPart(fh, 0.3f);
    b->m_nY = 0;
    const BaseLines base = LineBases(lines, k, b->Height());
    const std::vector<int>& ys = base.ys;
    const int top = base.top, bottom = base.bottom;
    const int m = (top + bottom) / 2;
    m_nAscent = m - k;
    m_nDescent = b->Height() - m_nAscent;
    const int n = (int)lines.size();
    const int s = n > 2 ? (fh / 2) / (n - 1) : n == 2 ? e : 0;
    const int half = n > 0 ? (n - 1) * s / 2 : 0;
    const int d = (bottom - top) / 2;
    // The outermost strokes rise and run by the same d - half, which gives them 45 degrees. With
    // fh 20 and five lines s is 2 and half 4, so d 40 gives a run of 36. When nothing is left to
    // run, as with one line, a font height is used.
    int xr = d == half ? fh : d - half;
    xr += e;
    for (int i = 0; i < n; i++) AddSegment(e, m - half + i * s, xr, ys[(size_t)i]);
    b->m_nX = xr + e;
    m_abc.abcB = (UINT)(b->m_nX + b->m_nWidth + pad);
    m_nPlain = (m_wStyle & kTreeArrows) ? 0 : (int)m_points.size();
}

void esTmplTree::LayoutBrace(int fh, int pad)
{
    esEquBox* b = box(0);
    const std::vector<esEQLine*> lines = BoxLines(b);
    const int e = esTmplPart(fh, 0.2f), lift = esTmplPart(fh, 0.3f);
    int top = 0, bottom = 0;
    if (!lines.empty())
    {
        top = lines.front()->m_nY + lines.front()->m_nAscent - lift;
        bottom = lines.back()->m_nY + lines.back()->m_nAscent - lift;
    }
    // The brace reaches past the first and last item by a third of the font height, and twice that
    // for a single item, which would otherwise give it almost no height.
    const int x = lines.size() == 1 ? 2 * (fh / 3) : fh / 3;
    top -= x;
    bottom += x;
    b->m_nY = 0;
    if (top < 0)
    {
        // A brace that would stick out at the top pushes the box down instead. With top -4 and
        // bottom 40 the box moves down by 4 and the brace runs from 0 to 44; bottom has to be
        // moved before top is cleared.
        b->m_nY = -top;
        bottom -= top;
        top = 0;
    }
    m_nAscent = (top + bottom) / 2 + lift;
    m_nDescent = b->Height() + b->m_nY - m_nAscent;
    const int g = std::min(esTmplPart(bottom - top, 0.01f), fh / 2);
    b->m_nX = g + fh;
    m_abc.abcB = (UINT)(b->m_nX + b->m_nWidth + pad);
    // Not a stroke but two opposite corners of the brace; ResetExtraFactor reads them as the last
    // pair of the list.
    AddSegment(e, top, g + fh, bottom);
    m_nPlain = 2;
}

void esTmplTree::LayoutRootLines(int fh, int xr, int xa, int xb, int xc)
{
    esEquBox* root = box(0);
    esEquBox* children = box(1);
    const std::vector<esEQLine*> rootLines = BoxLines(root), childLines = BoxLines(children);
    m_nExtraMetric = 0;
    const int u = fh / 5;
    const bool arrows = (m_wStyle & kTreeArrows) != 0;
    // With fh 20, u is 4 and the gap 24, or 32 with arrows. The bar lies 3u below the root in both
    // cases, so the longer gap goes entirely to the drops and leaves room for their heads.
    const int gap = arrows ? 8 * u : 6 * u;
    const int h0 = root->Height();
    m_nAscent = rootLines.front()->m_nAscent;
    root->m_nY = 0;
    children->m_nY = h0 + gap;
    m_nDescent = h0 + children->Height() + gap - m_nAscent;
    // Root and children are hung from the same x, taken from whichever reaches further left of it,
    // so neither gets a negative place. With xc 40 and xr 25 the root starts at 15 and the
    // children at 0.
    const int X = std::max(xc, xr);
    root->m_nX = X - xr;
    children->m_nX = X - xc;
    m_abc.abcB = (UINT)std::max(root->m_nX + root->m_nWidth, children->m_nX + children->m_nWidth);
    const bool several = childLines.size() > 1;
    // A single child needs no bar: its drop starts directly at the foot of the root.
    const int ym = several ? h0 + gap / 2 - (arrows ? u : 0) : h0;
    if (several)
    {
        AddSegment(children->m_nX + xa, ym, children->m_nX + xb, ym);
        AddSegment(X, h0, X, ym);
    }
    // Counted after the bar and the stem and before the connectors and drops, so with arrows those
    // two stay plain and whatever is added later gets a head.
    const int barPoints = (int)m_points.size();
    for (size_t i = 0; i + 1 < rootLines.size(); i++)
        AddSegment(X, rootLines[i]->m_nY + rootLines[i]->Height(), X, rootLines[i + 1]->m_nY);
    for (int link : m_childX) AddSegment(link + children->m_nX, ym, link + children->m_nX, h0 + gap);
    m_nPlain = arrows ? barPoints : (int)m_points.size();
}

// Joins the root's lines one below the other, leaving e free at both ends. Comparing i + 1 with
// the size keeps the unsigned count from wrapping on an empty list.
void esTmplTree::AddRootConnectors(int x, int e)
{
    const std::vector<esEQLine*> rootLines = BoxLines(box(0));
    for (size_t i = 0; i + 1 < rootLines.size(); i++)
        AddSegment(x, rootLines[i]->m_nY + rootLines[i]->Height() + e, x, rootLines[i + 1]->m_nY - e);
}

void esTmplTree::LayoutRootFan(int fh, int xr, int xa, int xb)
{
    esEquBox* root = box(0);
    esEquBox* children = box(1);
    const std::vector<esEQLine*> childLines = BoxLines(children);
    const int e = esTmplPart(fh, 0.2f);
    const int xc = (xa + xb) / 2;
    const int X = std::max(xc, xr) + e;
    root->m_nX = X - xr;
    children->m_nX = X - xc;
    m_abc.abcB = (UINT)(std::max(root->m_nX + root->m_nWidth, children->m_nX + children->m_nWidth) + e);
    const int n = (int)childLines.size();
    int step = 0, spread = 0, drop = fh;
    if (n > 1)
    {
        step = n == 2 ? e : (fh / 2) / (n - 1);
        spread = (n - 1) * step / 2;
        // Equal drop and run give the outer strokes 45 degrees. With fh 20, three children and xa
        // 10, xb 90, step and spread are 5 and the drop 35; the limit below holds wide rows to
        // three font heights.
        drop = (xb - xa) / 2 - spread;
    }
    drop = std::min(drop, 3 * fh);
    const int h0 = root->Height();
    root->m_nY = 0;
    children->m_nY = h0 + drop;
    m_nAscent = root->m_nAscent;
    m_nDescent = children->Height() + children->m_nY - m_nAscent;
    AddRootConnectors(X, e);
    for (int i = 0; i < n && i < (int)m_childX.size(); i++)
        AddSegment(X - spread + i * step, h0, m_childX[(size_t)i] + children->m_nX, children->m_nY);
    m_nPlain = (m_wStyle & kTreeArrows) ? 0 : (int)m_points.size();
}

void esTmplTree::LayoutRootBrace(int fh, int xr, int xa, int xb)
{
    esEquBox* root = box(0);
    esEquBox* children = box(1);
    const int e = esTmplPart(fh, 0.2f);
    const int xc = (xa + xb) / 2;
    const int X = std::max(xc, xr) + e;
    root->m_nX = X - xr;
    children->m_nX = X - xc;
    const int B = std::max(root->m_nX + root->m_nWidth, children->m_nX + children->m_nWidth) + e;
    m_abc.abcB = (UINT)B;
    const int h0 = root->Height();
    root->m_nY = 0;
    children->m_nY = h0 + fh;
    m_nAscent = root->m_nAscent;
    m_nDescent = children->Height() + children->m_nY - m_nAscent;
    AddRootConnectors(X, e);
    // One child gives a brace of no width, so it is opened to both sides of X, by no more than
    // what the template has on either side. The children were placed above and do not move with
    // it.
    if (xa == xb)
    {
        const int widen = std::min({B - X, X, fh / 2});
        xa -= widen;
        xb += widen;
    }
    // Has to come after the root connectors: ResetExtraFactor takes the last pair as the brace and
    // the pairs before it as strokes.
    AddSegment(children->m_nX + xa, h0 + e, children->m_nX + xb, children->m_nY - e);
    m_nPlain = (int)m_points.size();
}

// ---------------------------------------------------------------- drawing

void esTmplTree::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    // The old shape goes first for each form, so a tree that is not a brace, or has no points,
    // ends with none instead of an outdated one.
    delete m_pBezierBox;
    m_pBezierBox = nullptr;
    if ((m_wStyle & kTreeFormMask) != kTreeBrace || m_points.size() < 2) return;
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    const int fh = font ? font->GetFontHeight() : kTmplMissingHeight;
    esExtraMaker maker(gdc, font);
    const size_t n = m_points.size();
    const POINT a = m_points[n - 2], b = m_points[n - 1];
    if ((m_wStyle & 0xF000) != kTreeTwoBoxes)
    {
        // Above two thirds of the font height the brace is put together from pieces; a lower one
        // is a single stretched character. With fh 30 the change comes above 20.
        if (b.y - a.y > 2 * fh / 3)
            maker.AddVertBrace(a.x, a.y, b.x, b.y, kBraceTop, kBraceMiddle, kBraceBottom, kBraceExtension, 1.0f);
        else
            maker.AddCharStretchV(a.x, a.y, b.x, b.y, kBraceStretchedV, 1.0f);
    }
    else
    {
        // Leaves out the last pair, which is the brace: with six points only the pairs at 0 and 2
        // are strokes.
        for (size_t i = 0; i + 3 < n; i += 2)
        {
            const POINT stroke[2] = {m_points[i], m_points[i + 1]};
            maker.AddBezierItem(stroke, 2);
        }
        maker.BuildBezierBox(1);
        const int mid = (a.y + b.y) / 2;
        if (b.x - a.x < 2 * fh)
            maker.AddCharStretchH(a.x, mid, b.x, mid, kBraceStretchedH, 1.0f);
        else
            maker.AddHorzBrace(a.x, mid, b.x, mid, kBraceLeftH, kBraceMiddleH, kBraceRightH, kBraceExtensionH, 1.0f);
    }
    // The maker gives the shape up to the template, which deletes it at the next call.
    m_pBezierBox = maker.DetachBezierBox(1);
}

void esTmplTree::DrawFront(esRender* render, int x, int y, int level, float zoom)
{
    if ((m_wStyle & kTreeFormMask) == kTreeBrace)
    {
        esTextItem::DrawFront(render, x, y, level, zoom);
        return;
    }
    if (!render || m_points.empty()) return;
    esFont* font = esTmplFont(render->GetStyleSheet(), m_wFont, zoom);
    if (!font) return;
    eg_graphics::egPen pen(render->GetFontColor(font), (float)std::max(1, font->GetPenWidth()));
    // Steps through pairs and compares a point index with m_nPlain: at 4, the pairs at 0 and 2 are
    // plain and the one at 4 gets a head. A thin font still draws with a pen of at least 1.
    for (size_t i = 0; i + 1 < m_points.size(); i += 2)
    {
        const POINT from{x + m_points[i].x, y + m_points[i].y}, to{x + m_points[i + 1].x, y + m_points[i + 1].y};
        esScriber::DrawLine(render, &pen, from, to, 0, (int)i < m_nPlain ? 0 : kTreeArrowHead, 0);
    }
}

// Builds the same strokes into one path for a page instead of drawing them, with the same choice
// of heads, so a change to DrawFront has to be made here as well. The pen is added to the subject
// before the path.
void esTmplTree::LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    if ((m_wStyle & kTreeFormMask) == kTreeBrace)
    {
        esTextItem::LoadFront(page, subject, x, y, level, zoom);
        return;
    }
    if (!page || !subject || m_points.empty()) return;
    esFont* font = esTmplFont(GetStyleSheet(), m_wFont, zoom);
    if (!font) return;
    const int width = std::max(1, font->GetPenWidth());
    subject->Add(page, new elfPen(font->m_crColor, (float)width, 0), 1);
    auto* path = new elfPathGeometry(1);
    for (size_t i = 0; i + 1 < m_points.size(); i += 2)
    {
        const POINT from{x + m_points[i].x, y + m_points[i].y}, to{x + m_points[i + 1].x, y + m_points[i + 1].y};
        esScriber::LoadLine(path, width, from, to, 0, (int)i < m_nPlain ? 0 : kTreeArrowHead, 0);
    }
    subject->Add(page, path, 1);
}
