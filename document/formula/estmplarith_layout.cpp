// Written arithmetic laid out as taught in school: digits in columns (from the right for sums,
// differences and products, from the left for divisions), the rules, the division bracket and
// the step brackets as point pairs, and the sign, curves and polylines drawn in front.
#include <algorithm>
#include <memory>
#include "base/zarray.h"
#include "document/brushes/esscriber.h"
#include "document/core/esrender.h"
#include "document/formula/esbezierbox.h"
#include "document/formula/estemplates.h"
#include "document/formula/estmpl_common.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "graphics/render/eggraphics.h"

namespace
{
// The stretched rule and the stretched division bracket of the extra face.
const WORD kArithRuleGlyph = 0xF0DF;
const WORD kArithBracketGlyph = 0xF0C9;
// The arrow along the remainders of a binary conversion: its cap on the scriber and in scenes.
const WORD kArithArrowCap = 772;
const WORD kArithArrowCapScene = 1029;

// Passes over lines that are not equation lines, so an index counted here matches ArithLineCount
// only while the box holds nothing but equation lines.
template <class Fn> void ArithEachLine(esEquBox* box, Fn fn)
{
    if (!box) return;
    for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) fn(static_cast<esEQLine*>(l));
}

// Gives null for an index out of range, including the -1 that callers get from the line count of
// an empty box minus one.
esEQLine* ArithLineAt(esEquBox* box, int index)
{
    int i = 0;
    esEQLine* found = nullptr;
    ArithEachLine(box, [&](esEQLine* l) {
        if (i++ == index) found = l;
    });
    return found;
}

int ArithLineCount(esEquBox* box)
{
    return box ? (int)box->GetLineCount() : 0;
}

// The widest line's right edge.
void ArithFitWidth(esEquBox* box)
{
    int w = 0;
    ArithEachLine(box, [&](esEQLine* l) { w = std::max(w, l->m_nX + l->m_nWidth); });
    box->m_nWidth = w;
}

// Digits of a calculation stand in columns of one width unless a first line carries a sign.
bool ArithIsDigitMode(const esTextItem* item)
{
    // Looks at the first line of each box and no further. The answer decides whether blocks are
    // split at signs and whether the columns are evened out to one width.
    for (int i = 0; i < item->GetBoxCount(); i++)
    {
        esTextLine* first = item->box(i)->GetFirst();
        if (first && first->IsContain(0, u"+-") >= 0) return false;
    }
    return true;
}

// Places the columns from the left: a gap g before every column but the first; in digit mode a
// column narrower than m widens to it on the left.
void ArithPlaceColumns(zArray<tag_ZABC>& columns, int g, bool digitMode, int m)
{
    // In each column x is its position, y the widest part before the alignment point and w the
    // widest part after it. In digit mode with g = 4 and m = 10, columns 10 and 6 wide land at 0
    // and 14, and the second gets y = 10 - w. Outside digit mode g is added on both sides, so
    // neighbours stand 2g apart.
    int x = 0;
    for (unsigned i = 0; i < columns.GetCount(); i++)
    {
        tag_ZABC& c = *columns.GetPointer(i);
        if (i) x += g;
        c.x = x;
        const int width = (int)c.y + (int)c.w;
        if (!digitMode)
            x += width + g;
        else if (width < m)
        {
            c.y = m - (LONG)c.w;
            x += m;
        }
        else
            x += width;
    }
}

// Lines whose stacked positions are pairs (a product, then the next partial dividend): after
// every second working line more follow one extra gap lower. The total added.
int ArithSpreadPairs(esEquBox* box, int extra)
{
    int shift = 0, i = 0;
    const int n = ArithLineCount(box);
    ArithEachLine(box, [&](esEQLine* l) {
        l->m_nY += shift;
        if (i % 2 == 1 && i + 1 < n) shift += extra;
        i++;
    });
    box->m_nDescent += shift;
    return shift;
}
} // namespace

// ---------------------------------------------------------------- columns

void esTmplArith::AlignColumns(int f)
{
    // Two passes are needed: the first finds the widest block of each column over all boxes, and
    // the second places the lines. A line cannot be placed earlier, because any later line may
    // still widen a column.
    const bool digitMode = ArithIsDigitMode(this);
    const WCHAR* seps = digitMode ? nullptr : u"+-";
    const int g = f / 3;
    const int half = f / 2;
    zArray<tag_ZABC> columns(16);
    // The blocks of each line are kept from the first pass, since AlignBlocks needs them together
    // with the finished columns.
    std::vector<std::pair<esEQLine*, std::unique_ptr<zArray<ESBLOCK>>>> lines;
    int m = 0;
    for (int b = 0; b < m_nBoxCount; b++)
        ArithEachLine(box(b), [&](esEQLine* l) {
            tag_ZABC counts{0, 0, 0};
            auto blocks = std::make_unique<zArray<ESBLOCK>>(8);
            l->GetBlockInfo(counts, blocks.get(), seps, half);
            const unsigned n = blocks->GetCount();
            while (columns.GetCount() < n) columns.Add(tag_ZABC{0, 0, 0});
            for (unsigned j = 0; j < n; j++)
            {
                // Counted from the right; the array holds them from the right too for now.
                const ESBLOCK& blk = (*blocks)[n - 1 - j];
                tag_ZABC& c = *columns.GetPointer(j);
                c.y = std::max(c.y, (LONG)blk.w1);
                c.w = std::max(c.w, (UINT)std::max(blk.w2, 0));
                m = std::max(m, blk.w1);
            }
            lines.emplace_back(l, std::move(blocks));
        });
    // From the left from here on.
    const unsigned count = columns.GetCount();
    // The columns were collected from the right, and placing them runs from the left, so their
    // order is turned round once all lines have been measured.
    for (unsigned i = 0; i < count / 2; i++) std::swap(*columns.GetPointer(i), *columns.GetPointer(count - 1 - i));
    ArithPlaceColumns(columns, g, digitMode, m);
    for (auto& [line, blocks] : lines)
    {
        // A line with fewer blocks starts further right so that its last block meets the last
        // column: with 3 columns, a line of one block starts at column 2.
        line->AlignBlocks(count - blocks->GetCount(), columns, *blocks, half, digitMode ? 0 : g);
    }
    for (int b = 0; b < m_nBoxCount; b++) ArithFitWidth(box(b));
}

// Boxes first to last share one set of columns, counted from the left. That is how a quotient gets
// its digits over those of the dividend. A nonzero wide takes the larger gap of f / 3 instead of f
// / 10.
void esTmplArith::AlignBoxColumns(int f, int first, int last, int wide)
{
    const bool digitMode = ArithIsDigitMode(this);
    const WCHAR* seps = digitMode ? nullptr : u"+-";
    const int g = wide ? f / 3 : f / 10;
    const int half = f / 2;
    zArray<tag_ZABC> columns(16);
    struct Placed
    {
        esEQLine* line;
        std::unique_ptr<zArray<ESBLOCK>> blocks;
        unsigned start;
    };
    std::vector<Placed> lines;
    int m = 0;
    for (int b = first; b <= last; b++)
    {
        // Each line starts where the previous line's digits start: its own leading blanks then
        // move its digits on by as many columns.
        unsigned digitsAt = 0;
        ArithEachLine(box(b), [&](esEQLine* l) {
            tag_ZABC counts{0, 0, 0};
            auto blocks = std::make_unique<zArray<ESBLOCK>>(8);
            l->GetBlockInfo(counts, blocks.get(), seps, half);
            const unsigned start = digitsAt;
            const unsigned n = blocks->GetCount();
            while (columns.GetCount() < start + n) columns.Add(tag_ZABC{0, 0, 0});
            for (unsigned j = 0; j < n; j++)
            {
                const ESBLOCK& blk = (*blocks)[j];
                tag_ZABC& c = *columns.GetPointer(start + j);
                c.y = std::max(c.y, (LONG)blk.w1);
                c.w = std::max(c.w, (UINT)std::max(blk.w2, 0));
                m = std::max(m, blk.w1);
            }
            // counts.x adds this line's leading blanks to its start. For 156 / 12 the lines "156",
            // "12", " 36", "36", " 0" start at columns 0, 0, 0, 1, 1, and their digits begin at 0,
            // 0, 1, 1, 2.
            digitsAt = start + (unsigned)counts.x;
            lines.push_back(Placed{l, std::move(blocks), start});
        });
    }
    ArithPlaceColumns(columns, g, digitMode, m);
    for (Placed& p : lines)
    {
        p.line->AlignBlocks(p.start, columns, *p.blocks, half, digitMode ? 0 : g);
    }
    // The smallest line position over all the boxes is taken off every box by the same amount.
    // Moving each box by its own indent would break the shared columns.
    int least = -1;
    for (int b = first; b <= last; b++)
    {
        ArithFitWidth(box(b));
        ArithEachLine(box(b), [&](esEQLine* l) { least = least < 0 ? l->m_nX : std::min(least, l->m_nX); });
    }
    if (least > 0)
        for (int b = first; b <= last; b++) box(b)->Indent(-least);
}

// ---------------------------------------------------------------- layouts

void esTmplArith::ResetObjSize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float zoom)
{
    if (!IsModified()) return;
    // The layouts append their points, so a second run would otherwise add to the first.
    m_points.clear();
    const int kind = GetArithKind();
    const bool rows = kind == ES_ARITH_BINARY || kind == ES_ARITH_SHORTDIV;
    const bool fits = rows ? m_nBoxCount == 2 : (m_nBoxCount == 2 || m_nBoxCount == 3);
    if (!fits)
    {
        // Only a template built by hand lacks its boxes: it takes no room.
        m_nAscent = m_nDescent = 0;
        m_abc = ABC{};
        EraseModifyFlags(0);
        return;
    }
    int f = kTmplMissingHeight;
    if (esTmplFont(sheet, m_wFont, zoom)) f = sheet->GetFontHeight(m_wFont, zoom);
    // Must be set before any layout runs, because LineGap scales by it.
    m_fLayoutZoom = zoom;
    for (int i = 0; i < m_nBoxCount; i++)
    {
        esEquBox* b = box(i);
        // The layouts shift lines by adding to the positions Resize gives them. The boxes are
        // marked modified so that each run starts from fresh positions and the shifts do not pile
        // up.
        b->SetModifiedFlagsDown();
        b->Resize(gdc, sheet, level, zoom, 0);
    }
    // The order of the tests matters. Binary and short division also have two boxes and must be
    // picked out before the box count sends the rest to LayoutColumns. Three boxes of any kind but
    // ES_ARITH_DIV go to LayoutDivision2.
    if (kind == ES_ARITH_BINARY)
        LayoutBinary(sheet, f);
    else if (kind == ES_ARITH_SHORTDIV)
        LayoutShortDivision(f);
    else if (m_nBoxCount == 2)
        LayoutColumns(f);
    else if (kind == ES_ARITH_DIV)
        LayoutLongDivision(f);
    else
        LayoutDivision2(f);
    m_abc.abcA = 0;
    m_abc.abcC = 0;
    EraseModifyFlags(0);
}

int esTmplArith::LineGap(const esEquBox* b) const
{
    // The product is cut to a whole number: an offset of 100 at zoom 0.5 gives 50.
    return (int)(b->m_nLineOffset * m_fLayoutZoom);
}

void esTmplArith::LayoutColumns(int f)
{
    esEquBox* o = box(0);
    esEquBox* r = box(1);
    const int x = esTmplPart(f, 0.5f);
    AlignColumns(f);
    const bool twoRules = GetArithKind() == ES_ARITH_MUL && ArithLineCount(r) > 1;
    if (twoRules)
    {
        // Lowers the total by x / 2 to make room for the second rule between it and the partial
        // products. The box's descent grows equally so that its height still includes the line.
        if (esEQLine* last = ArithLineAt(r, ArithLineCount(r) - 1)) last->m_nY += x / 2;
        r->m_nDescent += x / 2;
    }
    o->Indent(-std::min(f, o->GetLeftIndent()));
    // 1.2 f left of the operands is kept for the sign, which DrawFront and LoadFront place at that
    // same distance. With f = 20, operands 30 wide and a result 40 wide: c = 54, width = 74, the
    // operands start at 34 and the result at 24, so both end at 64 and the sign stands at 10.
    const int c = std::max(r->m_nWidth, esTmplPart(f, 1.2f) + o->m_nWidth);
    const int width = c + 2 * x;
    o->m_nX = c + x - o->m_nWidth;
    o->m_nY = 0;
    r->m_nX = width - r->m_nWidth - x;
    r->m_nY = o->Height() + x;
    esEQLine* oLast = ArithLineAt(o, ArithLineCount(o) - 1);
    // The item's baseline is that of the last operand, the line on which the sign is drawn.
    m_nAscent = oLast ? oLast->m_nY + oLast->m_nAscent : o->m_nAscent;
    m_nDescent = o->Height() + r->Height() + x - m_nAscent;
    m_abc.abcB = (UINT)width;
    const int y1 = o->Height() + x / 2;
    m_points.push_back(zPoint(0, y1));
    m_points.push_back(zPoint(width, y1));
    if (twoRules)
    {
        esEQLine* rLast = ArithLineAt(r, ArithLineCount(r) - 1);
        // The total is the last line at the bottom of the result box, so going up by its height
        // and x / 2 more puts the rule in the gap opened above.
        const int y2 = r->m_nY + r->Height() - (rLast ? rLast->Height() : 0) - x / 2;
        m_points.push_back(zPoint(0, y2));
        m_points.push_back(zPoint(width, y2));
    }
}

void esTmplArith::LayoutLongDivision(int f)
{
    esEquBox* p = box(0);
    esEquBox* q = box(1);
    esEquBox* w = box(2);
    // Quotient and working are aligned together to share columns. The divisor stands alone and is
    // set with the narrow gap.
    AlignBoxColumns(f, 1, 2, 1);
    AlignBoxColumns(f, 0, 0, 0);
    const int h = f / 2, qq = f / 4;
    // With f = 20 the quotient and working begin at 25 plus the divisor's width, while the total
    // is 30 plus that width plus the wider of the two, which leaves 5 free on the right.
    const int width = h + p->m_nWidth + f + std::max(q->m_nWidth, w->m_nWidth);
    p->m_nX = qq;
    q->m_nX = w->m_nX = qq + 2 * h + p->m_nWidth;
    const int d = LineGap(w);
    // Has to come before the heights are read, since it makes the working box taller.
    ArithSpreadPairs(w, d);
    esEQLine* first = ArithLineAt(w, 0);
    const int a1 = first ? first->m_nAscent : 0;
    const int e1 = first ? first->m_nDescent : 0;
    // The quotient's bottom lies 4 d above the top of the dividend, and p3 puts the long rule 2 d
    // below the quotient, halfway between them.
    const int ascent = std::max(p->m_nAscent, q->Height() + 4 * d + a1);
    const int descent = std::max(p->m_nDescent, w->Height() - a1);
    p->m_nY = ascent - p->m_nAscent;
    q->m_nY = ascent - (q->Height() + 4 * d + a1);
    w->m_nY = ascent - a1;
    zPoint p0(qq + p->m_nWidth + d, e1 + ascent + d);
    zPoint p3(p0.x + h, q->m_nY + q->Height() + 2 * d);
    zPoint p1(p0.x + h, p0.y - qq);
    zPoint p2(p0.x + h, p3.y + qq);
    zPoint p4(width, p3.y);
    // The first four points are the Bezier curve of the bracket, from below the divisor up to the
    // long rule. p3 is used twice: it ends the curve and opens the first rule pair, so
    // ResetExtraFactor begins at index 3.
    m_points = {p0, p1, p2, p3, p4};
    // A rule under every product: the working lines after the dividend come in pairs.
    const int rules = (ArithLineCount(w) - 1) / 2;
    for (int r = 0; r < rules; r++)
    {
        esEQLine* l = ArithLineAt(w, 2 * r + 1);
        const int y = w->m_nY + l->m_nY + esTmplPart(d, 1.5f) + l->Height();
        m_points.push_back(zPoint(w->m_nX + l->m_nX - qq, y));
        m_points.push_back(zPoint(width, y));
    }
    // Dividend and divisor share the baseline.
    m_nAscent = first ? w->m_nY + first->m_nY + first->m_nAscent : ascent;
    m_nDescent = ascent + descent - m_nAscent;
    m_abc.abcB = (UINT)width;
}

void esTmplArith::LayoutDivision2(int f)
{
    esEquBox* dd = box(0);
    esEquBox* v = box(1);
    esEquBox* q = box(2);
    // Each box gets its own columns, since here the quotient stands beside the working and need
    // not match its digits.
    AlignBoxColumns(f, 0, 0, 1);
    AlignBoxColumns(f, 1, 1, 0);
    AlignBoxColumns(f, 2, 2, 0);
    const int a = f / 4;
    const int width = dd->m_nWidth + 2 * (f / 2 + a) + std::max(q->m_nWidth, v->m_nWidth);
    dd->m_nX = f / 2;
    v->m_nX = q->m_nX = f / 2 + dd->m_nWidth + 2 * a;
    const int b = LineGap(q);
    ArithSpreadPairs(dd, b);
    esEQLine* first = ArithLineAt(dd, 0);
    const int a1 = first ? first->m_nAscent : 0;
    const int e1 = first ? first->m_nDescent : 0;
    // Puts the bottom of the divisor box level with the bottom of the dividend line: v ends at
    // ascent + e1, as the dividend does. A divisor taller than the dividend line pushes everything
    // down.
    int ascent = std::max(a1, v->Height() - e1);
    dd->m_nY = ascent - a1;
    v->m_nY = ascent - (v->Height() - e1);
    q->m_nY = dd->m_nY + (first ? first->m_nY + first->Height() : 0) + 2 * LineGap(dd);
    esEQLine* second = ArithLineAt(dd, 1);
    esEQLine* qFirst = ArithLineAt(q, 0);
    // If the second working line rises higher above its baseline than the quotient does, the
    // quotient moves down by the difference.
    if (second && qFirst && second->m_nAscent > qFirst->m_nAscent) q->m_nY += second->m_nAscent - qFirst->m_nAscent;
    int descent = std::max(q->Height() + q->m_nY - ascent, dd->Height() + dd->m_nY - ascent);
    // The first pair is the vertical bar over the full height and the second the rule between
    // divisor and quotient. ResetExtraFactor treats the first pair differently from the rest, so
    // this order must stay.
    m_points.push_back(zPoint(v->m_nX - a, 0));
    m_points.push_back(zPoint(v->m_nX - a, ascent + descent));
    m_points.push_back(zPoint(v->m_nX - a, q->m_nY - LineGap(q)));
    m_points.push_back(zPoint(width - a, q->m_nY - LineGap(q)));
    const int rules = (ArithLineCount(dd) - 1) / 2;
    for (int r = 0; r < rules; r++)
    {
        esEQLine* l = ArithLineAt(dd, 2 * r + 1);
        const int y = dd->m_nY + l->m_nY + esTmplPart(b, 1.5f) + l->Height();
        m_points.push_back(zPoint(dd->m_nX + l->m_nX - a, y));
        m_points.push_back(zPoint(dd->m_nX + dd->m_nWidth, y));
    }
    // With a divisor of several lines the ascent is limited to that of the divisor's first line or
    // the dividend, whichever is less. The total height stays the same, and only its split into
    // ascent and descent changes.
    if (ArithLineCount(v) > 1)
    {
        esEQLine* vFirst = ArithLineAt(v, 0);
        const int total = ascent + descent;
        ascent = std::min(a1, vFirst ? vFirst->m_nAscent : a1);
        descent = total - ascent;
    }
    m_nAscent = ascent;
    m_nDescent = descent;
    m_abc.abcB = (UINT)width;
}

// Gives row k of both boxes one shared height and baseline, and reports where each row begins and
// ends for the brackets. Two rows 20 and 18 high with a gap of 2 give tops 0, 22 and bottoms 20,
// 40.
void esTmplArith::AlignRows(int gap, std::vector<int>& tops, std::vector<int>& bottoms)
{
    const int n = std::max(ArithLineCount(box(0)), ArithLineCount(box(1)));
    std::vector<int> asc((size_t)n, 0), desc((size_t)n, 0);
    for (int b = 0; b < 2; b++)
    {
        const int half = LineGap(box(b)) / 2;
        int i = 0;
        ArithEachLine(box(b), [&](esEQLine* l) {
            // Half the line gap is added above and half below, so a box with a larger gap spreads
            // the rows of both boxes.
            asc[(size_t)i] = std::max(asc[(size_t)i], half + l->m_nAscent);
            desc[(size_t)i] = std::max(desc[(size_t)i], half + l->m_nDescent);
            i++;
        });
    }
    tops.assign((size_t)n, 0);
    bottoms.assign((size_t)n, 0);
    int y = 0;
    for (int k = 0; k < n; k++)
    {
        if (k) y += gap;
        tops[(size_t)k] = y;
        y += asc[(size_t)k] + desc[(size_t)k];
        bottoms[(size_t)k] = y;
    }
    for (int b = 0; b < 2; b++)
    {
        esEquBox* bx = box(b);
        int i = 0;
        ArithEachLine(bx, [&](esEQLine* l) {
            // Puts every baseline of the row at tops + asc, whatever the line's own ascent.
            l->m_nY = tops[(size_t)i] + asc[(size_t)i] - l->m_nAscent;
            i++;
        });
        bx->m_nY = 0;
        bx->m_nAscent = n ? asc[0] : 0;
        // After the loop i is the number of lines in this box, so a box with fewer lines ends at
        // the bottom of its own last row and one without lines gets no descent.
        bx->m_nDescent = i ? bottoms[(size_t)(i - 1)] - bx->m_nAscent : 0;
    }
}

void esTmplArith::LayoutBinary(esFontSheet* sheet, int f)
{
    esEquBox* nb = box(0);
    esEquBox* rb = box(1);
    const int s1 = esTmplPart(f, 0.18f), s2 = esTmplPart(f, 0.12f), t = f / 3;
    std::vector<int> tops, bottoms;
    AlignRows(s2, tops, bottoms);
    const int lines = ArithLineCount(nb);
    int x0 = s1;
    // Room for the divisor 2 is needed from two numbers on, because a single number gets no
    // bracket. The width of B is unsigned and is cast so that negative side bearings are
    // subtracted correctly.
    if (lines >= 2 && sheet)
    {
        esTextLine* first = nb->GetFirst();
        const WORD font = first ? first->m_wFont : m_wFont;
        ABC abc{};
        if (esFont* face = esTmplFont(sheet, font, 1.0f))
            if (sheet->GetMetrics()->GetCharABC(nullptr, face, u'2', &abc)) x0 += abc.abcA + (int)abc.abcB + abc.abcC;
    }
    int m = 2 * s1;
    // Widens the margin round short numbers: with f = 20 and numbers 10 wide it becomes 20 - 5 =
    // 15.
    if (nb->m_nWidth < 2 * f) m = std::max(m, f - nb->m_nWidth / 2);
    int e = 0, i = 0;
    ArithEachLine(nb, [&](esEQLine* l) {
        // Every bracket stands t further right than the one above. e is the largest room any row
        // needs for its step and its number, so that each number clears its own bracket.
        e = std::max(e, i * t + nb->m_nWidth - l->m_nX + (i + 1 < lines ? s1 : 0));
        i++;
    });
    const int right = x0 + 2 * m + e;
    nb->m_nX = m + x0 + e - nb->m_nWidth;
    // Done after right and the position of the numbers are fixed, so this moves the brackets
    // without moving the numbers.
    x0 += s1 / 2;
    // The last number is the end of the conversion and gets no bracket.
    for (int k = 0; k + 1 < lines; k++)
    {
        esEQLine* l = ArithLineAt(nb, k);
        m_points.push_back(zPoint(x0 + k * t + s1, tops[(size_t)k]));
        m_points.push_back(zPoint(right, bottoms[(size_t)k]));
        // The y of this third point is the baseline for the 2, but its x is a reference and not a
        // place to draw. DrawFront subtracts it from the bracket's x, so the 2 of step k is drawn
        // at k * t + s1.
        m_points.push_back(zPoint(x0, l->m_nY + l->m_nAscent));
    }
    rb->m_nX = right + f;
    int width = rb->m_nX + rb->m_nWidth + s1;
    const int rLines = ArithLineCount(rb);
    // The arrow's two points follow the groups of three and leave a remainder of 2 when the count
    // is divided by 3. DrawFront and LoadFront find the arrow that way, so nothing may be appended
    // after it.
    if (rLines > 1)
    {
        m_points.push_back(zPoint(width + s1, s1));
        m_points.push_back(zPoint(width + s1, bottoms[(size_t)(rLines - 1)]));
        width += 2 * s1;
    }
    m_nAscent = std::max(nb->m_nAscent, rb->m_nAscent);
    m_nDescent = std::max(nb->m_nDescent, rb->m_nDescent);
    m_abc.abcB = (UINT)width;
}

void esTmplArith::LayoutShortDivision(int f)
{
    esEquBox* sb = box(0);
    esEquBox* nb = box(1);
    const int s1 = esTmplPart(f, 0.18f), s2 = esTmplPart(f, 0.12f), t = f / 3;
    std::vector<int> tops, bottoms;
    AlignRows(s2, tops, bottoms);
    const int nLines = ArithLineCount(nb);
    // At least one bracket, so that a calculation holding a single number still shows its step.
    // The test against tops.size() below covers two empty boxes, where there is no row to take.
    const int pairs = std::max(1, nLines - 1);
    int w0 = 0, i = 0;
    ArithEachLine(sb, [&](esEQLine* l) {
        const int step = std::min(i, std::max(0, nLines - 1));
        // Divisor i may reach t further right for every step down, so that much is taken off the
        // width it asks for. The step stops growing at the last number.
        w0 = std::max(w0, l->m_nWidth - step * t);
        i++;
    });
    int m = 2 * s1;
    if (nb->m_nWidth < 2 * f) m = std::max(m, f - nb->m_nWidth / 2);
    int e = 0;
    i = 0;
    ArithEachLine(nb, [&](esEQLine* l) {
        e = std::max(e, s1 + nb->m_nWidth + i * t - l->m_nX);
        i++;
    });
    const int right = e + w0 + 2 * m;
    sb->m_nX = 0;
    nb->m_nX = right - nb->m_nWidth - m;
    for (int k = 0; k < pairs && k < (int)tops.size(); k++)
    {
        m_points.push_back(zPoint(s1 / 2 + w0 + k * t + s1, tops[(size_t)k]));
        m_points.push_back(zPoint(right, bottoms[(size_t)k]));
    }
    i = 0;
    ArithEachLine(sb, [&](esEQLine* l) {
        // Each divisor ends at w0 + i * t, just left of its bracket, which stands s1 / 2 + s1
        // further on. This replaces the line positions that Resize gave.
        l->m_nX = w0 + i * t - l->m_nWidth;
        i++;
    });
    sb->m_nWidth = w0 + ArithLineCount(sb) * t;
    m_nAscent = std::max(sb->m_nAscent, nb->m_nAscent);
    m_nDescent = std::max(sb->m_nDescent, nb->m_nDescent);
    m_abc.abcB = (UINT)right;
}

// ---------------------------------------------------------------- decoration and drawing

void esTmplArith::ResetExtraFactor(eg_gui::GDC* gdc, esFontSheet* sheet, int, float zoom)
{
    const int kind = GetArithKind();
    // The index of the first point that begins a horizontal rule. Column sums have nothing but
    // rules, long division has three curve points first, and the second arrangement has its
    // vertical bar. Binary and short division leave here, as their polylines are drawn in
    // DrawFront and LoadFront.
    int start;
    if (kind <= ES_ARITH_MUL)
        start = 0;
    else if (kind == ES_ARITH_DIV)
        start = 3;
    else if (kind == ES_ARITH_DIV2 || kind > ES_ARITH_SHORTDIV)
        start = 2;
    else
        return;
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    if (!font || (int)m_points.size() < start) return;
    esExtraMaker maker(gdc, font);
    if (start == 2 && m_points.size() >= 2)
    {
        const zPoint& a = m_points[0];
        const zPoint& b = m_points[1];
        // Both ends of the bar have the same x, so the glyph is given a width: an eighth of the
        // font height to each side, and at least 1.
        const int half = std::max(1, font->GetFontHeight() / 8);
        maker.AddCharStretchV(a.x - half, std::min(a.y, b.y), a.x + half, std::max(a.y, b.y), kArithBracketGlyph, 1.0f);
        maker.BuildBezierBox(1);
    }
    for (size_t i = (size_t)start; i + 1 < m_points.size(); i += 2)
    {
        const zPoint& a = m_points[i];
        const zPoint& b = m_points[i + 1];
        maker.AddCharStretchH(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), kArithRuleGlyph,
                              1.0f);
        maker.BuildBezierBox(1);
    }
    // The box of the previous layout is deleted before the pointer is replaced. The maker hands
    // over the new one, which this item then keeps until the next run.
    delete m_pBezierBox;
    m_pBezierBox = maker.DetachBezierBox(0);
}

namespace
{
int ArithPenWidthOf(esFont* font)
{
    // A font 40 high gives a pen of 2; small fonts stop at 1 so that the lines do not vanish.
    return std::max(1, font->GetFontHeight() / 16);
}

WCHAR ArithSignOf(int kind)
{
    // Every kind other than difference and product gets the plus sign.
    return kind == ES_ARITH_SUB ? u'-' : kind == ES_ARITH_MUL ? u'\u00D7' : u'+';
}
} // namespace

void esTmplArith::DrawFront(esRender* render, int x, int y, int level, float zoom)
{
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    esFont* font = esTmplFont(sheet, m_wFont, zoom);
    // Without a renderer or font g stays null and the decoration is skipped, yet the base class
    // still draws at the end.
    eg_graphics::egGraphics* g = render && font ? render->GetGraphics(2) : nullptr;
    const int kind = GetArithKind();
    if (g)
    {
        const DWORD colour = render->GetFontColor(font);
        eg_graphics::egPen pen(colour, (float)ArithPenWidthOf(font));
        if (kind <= ES_ARITH_MUL && m_nBoxCount >= 1)
        {
            esEquBox* o = box(0);
            esEQLine* last = ArithLineAt(o, ArithLineCount(o) - 1);
            const WCHAR sign = ArithSignOf(kind);
            LOGFONTW lf;
            font->GetLogFontEx(&lf, font->GetFontID(sign));
            eg_graphics::egFont face(&lf);
            eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
            // Must match LayoutColumns, which keeps 1.2 of the font height free left of the
            // operands and uses the baseline of their last line.
            const Gdiplus::PointF at((float)(x + o->m_nX - esTmplPart(font->GetFontHeight(), 1.2f)),
                                     (float)(y + o->m_nY + (last ? last->m_nY + last->m_nAscent : o->m_nAscent)));
            const WORD code = sign;
            g->DrawChars(&code, 1, &face, &brush, &at, font->GetMatrix());
        }
        else if (kind == ES_ARITH_DIV && m_points.size() >= 4)
        {
            Gdiplus::Point curve[4];
            for (int i = 0; i < 4; i++) curve[i] = Gdiplus::Point(m_points[(size_t)i].x + x, m_points[(size_t)i].y + y);
            g->DrawBeziers(&pen, curve, 4);
        }
        else if (kind == ES_ARITH_SHORTDIV)
        {
            for (size_t i = 0; i + 1 < m_points.size(); i += 2)
            {
                const zPoint& p = m_points[i];
                const zPoint& q = m_points[i + 1];
                // Each pair becomes an L: down from the top corner p to the bottom of the row,
                // then right along it to q.
                const Gdiplus::Point run[3] = {Gdiplus::Point(p.x + x, p.y + y), Gdiplus::Point(p.x + x, q.y + y),
                                               Gdiplus::Point(q.x + x, q.y + y)};
                g->DrawLines(&pen, run, 3);
            }
        }
        else if (kind == ES_ARITH_BINARY)
        {
            // Cuts off what is left after the groups of three. Three steps and an arrow make 11
            // points, so n = 9 and the arrow is points 9 and 10. Without an arrow n equals the
            // size, and the test below fails.
            const size_t n = m_points.size() - m_points.size() % 3;
            if (ArithLineCount(box(1)) > 1 && n + 1 < m_points.size())
            {
                const POINT from{m_points[n].x + x, m_points[n].y + y};
                const POINT to{m_points[n + 1].x + x, m_points[n + 1].y + y};
                esScriber::DrawLine(render, &pen, from, to, kArithArrowCap, 0, 0);
            }
            LOGFONTW lf;
            font->GetLogFontEx(&lf, font->GetFontID(u'2'));
            eg_graphics::egFont face(&lf);
            eg_graphics::egSolidBrush brush{Gdiplus::Color(colour)};
            for (size_t i = 0; i + 2 < n + 1 && i + 2 < m_points.size(); i += 3)
            {
                const zPoint& p = m_points[i];
                const zPoint& q = m_points[i + 1];
                const zPoint& t = m_points[i + 2];
                const Gdiplus::Point run[3] = {Gdiplus::Point(p.x + x, p.y + y), Gdiplus::Point(p.x + x, q.y + y),
                                               Gdiplus::Point(q.x + x, q.y + y)};
                g->DrawLines(&pen, run, 3);
                // The divisor 2 stands left of the bracket, on the line's baseline.
                const WORD two = u'2';
                const Gdiplus::PointF at((float)(x + p.x - t.x), (float)(y + t.y));
                g->DrawChars(&two, 1, &face, &brush, &at, font->GetMatrix());
            }
        }
    }
    esTextItem::DrawFront(render, x, y, level, zoom);
}

// Puts into the page's scene the same sign, curve, brackets and arrow that DrawFront paints, from
// the same points. A change in the order or meaning of m_points has to be made in both.
void esTmplArith::LoadFront(elfPage* page, elfSubject* subject, int x, int y, int level, float zoom)
{
    esStyleSheet* sheet = page ? page->GetStyleSheet() : nullptr;
    esFont* font = subject ? esTmplFont(sheet, m_wFont, zoom) : nullptr;
    const int kind = GetArithKind();
    if (font)
    {
        const DWORD colour = font->m_crColor;
        const float pen = (float)ArithPenWidthOf(font);
        if (kind <= ES_ARITH_MUL && m_nBoxCount >= 1)
        {
            esEquBox* o = box(0);
            esEQLine* last = ArithLineAt(o, ArithLineCount(o) - 1);
            const WORD sign = ArithSignOf(kind);
            LOGFONTW lf{};
            font->GetLogFontEx(&lf, font->GetFontID(sign));
            // The font goes in ahead of the text it is meant for, as the pens below go in ahead of
            // their paths.
            subject->Add(page, new elfFont(&lf), 1);
            const float at[2] = {(float)(x + o->m_nX - esTmplPart(font->GetFontHeight(), 1.2f)),
                                 (float)(y + o->m_nY + (last ? last->m_nY + last->m_nAscent : o->m_nAscent))};
            auto* text = new elfFixedText(&sign, at, 1);
            text->SetTextColor(colour);
            text->SetMatrix(font->GetMatrix());
            subject->Add(page, text, 1);
        }
        else if (kind == ES_ARITH_DIV && m_points.size() >= 4)
        {
            subject->Add(page, new elfPen(colour, pen, 0), 1);
            auto* path = new elfPathGeometry(1);
            POINT curve[4];
            // Path point types as in GDI+: 0 starts the figure and 3 marks a Bezier point, so the
            // four points form one cubic curve.
            BYTE types[4] = {0, 3, 3, 3};
            for (int i = 0; i < 4; i++) curve[i] = POINT{m_points[(size_t)i].x + x, m_points[(size_t)i].y + y};
            path->AddPathEx(curve, types, 4, 0);
            subject->Add(page, path, 1);
        }
        else if (kind == ES_ARITH_SHORTDIV || kind == ES_ARITH_BINARY)
        {
            subject->Add(page, new elfPen(colour, pen, 0), 1);
            // A binary step has a third point for its digit 2, while a short division step is just
            // the pair. The rest of the division by step is again the arrow.
            const size_t step = kind == ES_ARITH_BINARY ? 3 : 2;
            const size_t n = m_points.size() - m_points.size() % step;
            if (kind == ES_ARITH_BINARY && ArithLineCount(box(1)) > 1 && n + 1 < m_points.size())
            {
                auto* arrow = new elfPathGeometry(1);
                const POINT from{m_points[n].x + x, m_points[n].y + y};
                const POINT to{m_points[n + 1].x + x, m_points[n + 1].y + y};
                esScriber::LoadLine(arrow, (int)pen, from, to, kArithArrowCapScene, 0, 0);
                subject->Add(page, arrow, 1);
            }
            auto* steps = new elfPathGeometry(1);
            // The digits are gathered and added as one text after the brackets. origins holds two
            // floats, x and y, for every digit, so both vectors must grow together.
            std::vector<WORD> twos;
            std::vector<float> origins;
            for (size_t i = 0; i + step <= n; i += step)
            {
                const zPoint& p = m_points[i];
                const zPoint& q = m_points[i + 1];
                const POINT run[3] = {{p.x + x, p.y + y}, {p.x + x, q.y + y}, {q.x + x, q.y + y}};
                steps->AddExLines(run, 3);
                if (kind == ES_ARITH_BINARY)
                {
                    twos.push_back(u'2');
                    origins.push_back((float)(x + p.x - m_points[i + 2].x));
                    origins.push_back((float)(y + m_points[i + 2].y));
                }
            }
            subject->Add(page, steps, 1);
            // A binary conversion with a single number has no steps, and short division has no
            // digits to add, so no empty text is put into the scene.
            if (!twos.empty())
            {
                LOGFONTW lf{};
                font->GetLogFontEx(&lf, font->GetFontID(u'2'));
                subject->Add(page, new elfFont(&lf), 1);
                auto* text = new elfFixedText(twos.data(), origins.data(), (int)twos.size());
                text->SetTextColor(colour);
                text->SetMatrix(font->GetMatrix());
                subject->Add(page, text, 1);
            }
        }
    }
    esTextItem::LoadFront(page, subject, x, y, level, zoom);
}
