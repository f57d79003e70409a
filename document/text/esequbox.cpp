// The equation box: layouts of its lines, its place in the template, its editing commands with
// their undo values, and the lines of a MathType pile.
#include "document/style/esfields.h"
#include "document/text/esequbox.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zsystem.h"
#include "document/core/epgeometry.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/formula/estemplates.h"
#include "document/import/mtarchive.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/eseqline.h"
#include "document/text/estextitem.h"

const WCHAR esEquBox::classid_esEquBox[] = u"esEquBox";
ZOBJECT_IDENTITY(esEquBox, esLineBox)

// The limits of the line offset for each command.
static const int kMaxAdjustedOffset = 8000;
static const int kMaxPercentOffset = 2000;
static const int kOffsetStep = 20;
// The files before this version kept the display and grid choices among the size classes.
static const DWORD kVersionSizeClasses = 0x01050005;

esEquBox::esEquBox() : m_nX(0), m_nY(0), m_nWidth(0), m_nAlignPos(0), m_nAscent(0), m_nDescent(0), m_nLineOffset(0)
{
    m_wType = ES_BOX_EQUATION;
}

void esEquBox::GetBoxRect(RECT* rc) const
{
    // Held at the ends of the range: a damaged file can place a box at its far end.
    rc->left = m_nX;
    rc->top = m_nY;
    rc->right = zHoldL((long long)m_nX + m_nWidth);
    rc->bottom = zHoldL((long long)m_nY + m_nAscent + m_nDescent);
}

// Walks the box's lines that are equation lines.
template <class F> static void ForEachLine(const esLineBox* box, F&& fn)
{
    // Lines of another kind are passed over, so a counter kept inside the callback numbers
    // equation lines only, not all lines of the box.
    for (esTextLine* l = box->GetFirst(); l; l = l->m_pNext)
        if (l->isKindOf(esEQLine::ID())) fn(static_cast<esEQLine*>(l));
}

// ---------------------------------------------------------------- size class

void esEquBox::ToLocal(int& level, float& scale, esFontSheet* sheet) const
{
    // Level and scale are the caller's variables and are changed in place. A box with a size class
    // takes its ratio from the sheet. A box without one changes the scale only inside a pinyin
    // template, and the level stays as it was.
    const int c = m_wFlags & ES_EQB_SIZE_MASK;
    if (c > 0)
    {
        // Class 1 scales at every level, the other classes only below level 2, so deep nesting
        // stops shrinking. Class 3 at level 0 multiplies by m_fRatiosA[3] and goes on at level 1,
        // where another class 3 box multiplies by m_fRatiosB[3]. At level 2 the scale stays and
        // only the level rises.
        if (sheet && (c == 1 || level < 2)) scale *= level == 0 ? sheet->m_fRatiosA[c] : sheet->m_fRatiosB[c];
        // Raised after the scaling, because the choice between the two ratio tables needs the
        // level the box was entered with.
        if (c >= 2 && c <= 4) level++;
        return;
    }
    const esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(u"esTmplPinYin") || !parent->isKindOf(esCharEx::ID())) return;
    switch (static_cast<const esCharEx*>(parent)->GetStyle())
    {
    case 0: scale *= level == 0 ? 0.8f : 0.85f; break;
    case 2: scale *= level == 0 ? 0.65f : 0.75f; break;
    case 3: scale *= level == 0 ? 0.5f : 0.65f; break;
    default: break;
    }
}

// The mode handed to each line's layout: ES_EQB_MODE2 wins over everything, and the display flag
// gives 0 only when the box is not nested in another equation line. All the rest is 1.
WORD esEquBox::LayoutMode() const
{
    if (m_wFlags & ES_EQB_MODE2) return 2;
    return (m_wFlags & ES_EQB_DISPLAY) && !IsInBox() ? 0 : 1;
}

// A line not marked as modified keeps its old measures, so a new level, scale or mode reaches only
// marked lines. A change that affects the lines must therefore mark them, not just the box.
void esEquBox::LayoutLine(esEQLine* line, eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, WORD mode)
{
    if (line->IsModified()) line->RecalcLayout(gdc, sheet, level, scale, mode);
}

// ---------------------------------------------------------------- layouts

float esEquBox::Resize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, int spacing)
{
    // Must come before the branch, since both layouts clear the modified flags when they finish.
    if (IsModified()) CheckDynamicChange();
    if (m_wFlags & ES_EQB_GRID)
    {
        // The grid layout does not go through ToLocal, so the scale handed back is the one that
        // came in.
        ResizeForInner(gdc, sheet, level, scale);
        return scale;
    }
    return ResizeForNormalize(gdc, sheet, level, scale, spacing);
}

float esEquBox::ResizeForNormalize(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale, int spacing)
{
    // Nothing is measured again for an unmodified box, and the scale goes back before ToLocal has
    // touched it.
    if (!IsModified()) return scale;
    const WORD mode = LayoutMode();
    ToLocal(level, scale, sheet);
    const int arrangement = m_wFlags & ES_EQB_ARRANGE_MASK;
    UINT order = 0;
    if (arrangement == ES_EQB_SIDE_BY_SIDE)
    {
        // Lines that meet at classes asking for an automatic space (a letter before an operator,
        // say) get it between them unless the box turned automatic spacing off.
        if (m_wFlags & ES_EQB_NO_SPACING) spacing = 0;
        // Sums in 64 bits, kept to 32 as before: stored offsets reach the range's ends.
        long long x = 0;
        esEQLine* previous = nullptr;
        m_nAscent = m_nDescent = 0;
        ForEachLine(this, [&](esEQLine* line) {
            LayoutLine(line, gdc, sheet, level, scale, mode);
            // The automatic space goes in before the line is placed. With offset 10, widths 30 and
            // 40 and a space of 5, the first line sits at 0 and x becomes 40. The second sits at
            // 45 and x becomes 95.
            if (spacing && previous) x += line->GetHorzSpacing(previous, sheet, scale);
            previous = line;
            line->m_nX = (int)x;
            x = (int)x + (long long)m_nLineOffset + line->m_nWidth;
            m_nAscent = std::max(m_nAscent, line->m_nAscent);
            m_nDescent = std::max(m_nDescent, line->m_nDescent);
        });
        // Each line added the offset after itself, so the one behind the last line is taken off
        // again: 95 becomes a width of 85 in the example above.
        m_nWidth = m_pFirst ? (int)(x - m_nLineOffset) : 0;
        ForEachLine(this, [&](esEQLine* line) {
            // Puts all baselines at the box's ascent. It needs a second pass because the greatest
            // ascent is known only after every line has been laid out.
            line->m_nY = m_nAscent - line->m_nAscent;
            line->m_nOrder = order++;
        });
    }
    else
    {
        // The offset counts twice between stacked lines and follows the scale, unlike the
        // side-by-side case, which adds it once and unscaled. Offset 20 at scale 0.5 gives a gap
        // of 20.
        const long long gap = 2LL * zTruncL(m_nLineOffset * (double)scale);
        long long y = 0;
        WORD tabs = 0;
        m_nWidth = 0;
        ForEachLine(this, [&](esEQLine* line) {
            line->m_nOrder = order++;
            LayoutLine(line, gdc, sheet, level, scale, mode);
            tabs |= line->m_wState & ES_TS_TAB_BLOCKS;
            line->m_nY = (int)y;
            y = (int)y + gap + line->Height();
            m_nWidth = std::max(m_nWidth, line->m_nWidth);
        });
        esEQLine* first = m_pFirst && m_pFirst->isKindOf(esEQLine::ID()) ? static_cast<esEQLine*>(m_pFirst) : nullptr;
        if (tabs && first)
        {
            // Column widths are first gathered over all the lines and only then turned into
            // positions, so that a wide block in one line moves the same column in the others.
            zArray<tag_ZABC> columns(8);
            ForEachLine(this, [&](esEQLine* line) { line->GetBlockSizeByTab(columns); });
            const int tabGap = sheet ? sheet->GetFontHeight(first->m_wFont, scale) : 0;
            int width = 0;
            for (unsigned i = 0; i < columns.GetCount(); i++)
            {
                tag_ZABC* c = columns.GetPointer(i);
                // Here y is the column's width, x becomes its left edge, and a nonzero w asks for
                // a gap after it. Widths 50 and 30 with a gap of 12 after the first give edges 0
                // and 62 and a box width of 92.
                c->x = width;
                width += c->y;
                if (c->w) width += tabGap;
            }
            m_nWidth = width;
            ForEachLine(this, [&](esEQLine* line) { line->AlignToTab(arrangement, columns, m_nWidth); });
        }
        else if (first && first->m_pNext)
            ForEachLine(this, [&](esEQLine* line) { line->HorzAlignment(arrangement, m_nWidth); });
        if (first)
        {
            const long long half = ((int)y - gap - first->Height()) / 2;
            m_nAscent = (int)(first->m_nAscent + half);
            m_nDescent = (int)(first->m_nDescent + half);
        }
        else
            m_nAscent = m_nDescent = 0;
        // The first line sets the value whatever its sign. Starting the maximum from 0 alone would
        // lose a box whose positions are all negative.
        int align = 0;
        bool any = false;
        ForEachLine(this, [&](esEQLine* line) {
            const int a = (int)((long long)line->GetAlignPos(arrangement) + line->m_nX);
            align = any ? std::max(align, a) : a;
            any = true;
        });
        m_nAlignPos = align;
    }
    EraseModifyFlags(0);
    return scale;
}

void esEquBox::ResizeForInner(eg_gui::GDC* gdc, esFontSheet* sheet, int level, float scale)
{
    if (!IsModified()) return;
    const int arrangement = m_wFlags & ES_EQB_ARRANGE_MASK;
    UINT order = 0;
    if (arrangement == ES_EQB_SIDE_BY_SIDE)
    {
        // Each line gets a slot at least as wide as the row is tall plus five offsets, which makes
        // the cells of short entries roughly square.
        int ascent = 0, descent = 0;
        ForEachLine(this, [&](esEQLine* line) {
            LayoutLine(line, gdc, sheet, level, scale, 1);
            ascent = std::max(ascent, line->m_nAscent);
            descent = std::max(descent, line->m_nDescent);
        });
        // Sums in 64 bits, kept to 32 as before: stored offsets reach the range's ends.
        const long long cell = (long long)ascent + descent + 5LL * m_nLineOffset;
        long long x = 0;
        ForEachLine(this, [&](esEQLine* line) {
            const long long own = (long long)m_nLineOffset + line->m_nWidth;
            const long long half = (std::max(own, cell) - own) / 2;
            if (line != m_pFirst) x = (int)x + half;
            line->m_nX = (int)x;
            x = (int)x + (long long)line->m_nWidth;
            if (line->m_pNext) x = (int)x + own - line->m_nWidth + half;
        });
        m_nWidth = (int)x;
        m_nAscent = ascent;
        m_nDescent = descent;
        ForEachLine(this, [&](esEQLine* line) {
            line->m_nY = (int)((long long)m_nAscent - line->m_nAscent);
            line->m_nOrder = order++;
        });
    }
    else
    {
        int left = 0, right = 0, tallest = 0, count = 0;
        m_nWidth = 0;
        ForEachLine(this, [&](esEQLine* line) {
            line->m_nOrder = order++;
            LayoutLine(line, gdc, sheet, level, scale, 1);
            const int a = line->GetAlignPos(arrangement);
            // Holds the align position only until the last pass, which turns it into the real left
            // edge. The width needed on each side of the common align point is not known before
            // all lines are measured.
            line->m_nX = a;
            if (a > 0)
            {
                left = std::max(left, a);
                right = std::max(right, (int)((long long)line->m_nWidth - a));
            }
            else
                m_nWidth = std::max(m_nWidth, line->m_nWidth);
            tallest = std::max(tallest, line->Height());
            count++;
        });
        const long long cell = tallest + 5LL * m_nLineOffset;
        esEQLine* first = m_pFirst && m_pFirst->isKindOf(esEQLine::ID()) ? static_cast<esEQLine*>(m_pFirst) : nullptr;
        if (first)
        {
            const long long half = ((long long)(int)(cell * count) - first->Height()) / 2;
            m_nAscent = (int)(first->m_nAscent + half);
            m_nDescent = (int)(first->m_nDescent + half);
        }
        m_nWidth = std::max(m_nWidth, (int)((long long)left + right));
        m_nAlignPos = (int)((long long)m_nWidth - right);
        long long i = 0;
        ForEachLine(this, [&](esEQLine* line) {
            line->m_nY = (int)((long long)(int)(cell * i++) + ((long long)(int)cell - line->Height()) / 2);
            line->m_nX = line->m_nX > 0 ? m_nAlignPos - line->m_nX : 0;
        });
    }
    EraseModifyFlags(0);
}

// Reads m_nAscent, so the box must already be laid out. The level and scale are copies here, and
// the caller's stay unchanged.
int esEquBox::GetTopLeading(esFontSheet* sheet, int level, float scale, int divisor) const
{
    ToLocal(level, scale, sheet);
    if (!sheet || !m_pFirst || !m_pFirst->isKindOf(esEQLine::ID()) || divisor == 0) return 0;
    const int h = sheet->GetFontHeight(m_pFirst->m_wFont, scale);
    int leading = h / divisor;
    // A box whose ascent is below half the font height gets the shortfall on top. With height 100,
    // divisor 4 and ascent 30 the leading is 25 + 20 = 45.
    if (m_nAscent < h / 2) leading += h / 2 - m_nAscent;
    return leading;
}

// Raises the caller's arrays to this box's measures, so several boxes can be merged into one set
// of rows. The arrays need starting values and an entry for each equation line. Without descents,
// ascents collects whole heights plus extra; with them, extra is ignored.
void esEquBox::GetAscAndDescs(int* ascents, int* descents, int extra) const
{
    int i = 0;
    ForEachLine(this, [&](esEQLine* line) {
        if (descents)
        {
            ascents[i] = std::max(ascents[i], line->m_nAscent);
            descents[i] = std::max(descents[i], line->m_nDescent);
        }
        else
            ascents[i] = std::max(ascents[i], line->Height() + extra);
        i++;
    });
}

// Takes one position for each equation line, in the order GetAscAndDescs fills its arrays, and
// reads positions[0] whenever the first line is an equation line.
void esEquBox::SetLinePosY(const int* positions, int baselines, int shift)
{
    if (!m_pFirst || !m_pFirst->isKindOf(esEQLine::ID())) return;
    esEQLine* first = static_cast<esEQLine*>(m_pFirst);
    m_nAscent = first->m_nAscent;
    // Positions are baselines, or bottoms when baselines is 0.
    auto above = [baselines](const esEQLine* l) { return baselines ? l->m_nAscent : l->Height(); };
    // The box starts at its first line's top, and the lines are then placed relative to it.
    // Baselines 20 and 60 with ascents 12 and 15 put the box at 8 and the lines at 0 and 37.
    m_nY = positions[0] - above(first);
    int i = 0;
    esEQLine* last = first;
    ForEachLine(this, [&](esEQLine* line) {
        line->m_nY = positions[i++] - above(line) - m_nY;
        last = line;
    });
    // Added only after the loop, which subtracts the unshifted m_nY. Added earlier, the shift
    // would cancel out and the lines would not move with the box.
    m_nY += shift;
    m_nDescent = last->Height() + last->m_nY - m_nAscent;
}

void esEquBox::SetXPos(int span)
{
    // Centring is tested before right alignment. A box wider than the span gets a negative
    // position in both cases.
    if (m_wFlags & 0x10)
        m_nX = (span - m_nWidth) / 2;
    else if (m_wFlags & 0x20)
        m_nX = span - m_nWidth;
    else
        m_nX = 0;
}

int esEquBox::GetLeftIndent() const
{
    // Starting from the width means a box without equation lines answers its whole width.
    int least = m_nWidth;
    ForEachLine(this, [&](esEQLine* line) { least = std::min(least, line->m_nX); });
    return least;
}

void esEquBox::Indent(int d)
{
    ForEachLine(this, [&](esEQLine* line) { line->m_nX += d; });
    m_nWidth += d;
}

// ---------------------------------------------------------------- queries

int esEquBox::GetBoxIndex() const
{
    const esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esTextItem::ID())) return 0;
    return static_cast<const esTextItem*>(parent)->GetBoxIndex(this);
}

int esEquBox::IsTaller()
{
    // Only a single line is asked. An empty box and one with several lines both count as taller.
    if (m_pFirst && !m_pFirst->m_pNext) return m_pFirst->IsTaller();
    return 1;
}

int esEquBox::IsInBox() const
{
    const esObject* grand = GetGrand();
    return grand && grand->Is(ES_TYPE_EQLINE) && grand->isKindOf(esEQLine::ID()) ? 1 : 0;
}

int esEquBox::CheckDynamicChange()
{
    int changed = 0;
    // Every line is asked, even after one has reported a change.
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
        if (l->CheckDynamicChange()) changed = 1;
    if (changed) SetModifiedFlags(0);
    return changed;
}

void esEquBox::SetModifiedFlagsDown()
{
    if (IsModified()) return;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext) l->SetModifiedFlagsDown();
    SetModifiedFlags(0);
}

void esEquBox::Relayout()
{
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
    {
        l->OnChrChange(0, -1);
        l->Relayout(eRange(l));
    }
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- editing commands

void esEquBox::SetHorzAlign(WORD arrangement)
{
    const WORD current = m_wFlags & ES_EQB_ARRANGE_MASK;
    arrangement &= ES_EQB_ARRANGE_MASK;
    // An arrangement above 0x30 is not replaced by this command, and choosing the current one
    // again leaves no undo record.
    if (current > 0x30 || current == arrangement) return;
    // A matrix's cells share one alignment, changed and undone as one.
    esObject* parent = GetParent();
    if (parent && parent->Is(23) && parent->isKindOf(esTmplMatrix::ID()))
    {
        static_cast<esTmplMatrix*>(parent)->SetCellAlign(arrangement);
        return;
    }
    if (m_pUndo) m_pUndo->Rec_UShort(this, ES_UNDO_EQB_ALIGN, m_wFlags);
    m_wFlags = (WORD)((m_wFlags & ~ES_EQB_ARRANGE_MASK) | arrangement);
    SetModifiedFlags(0);
}

void esEquBox::ChangeLineOffset(int offset)
{
    // Both offset commands end here, so an unchanged value records nothing. Their limits, 8000 and
    // 2000, fit the short the value is stored in.
    if (offset == m_nLineOffset) return;
    if (m_pUndo) m_pUndo->Rec_Short(this, ES_UNDO_EQB_OFFSET, m_nLineOffset);
    m_nLineOffset = (short)offset;
    SetModifiedFlags(0);
}

void esEquBox::OnAdjustLineOffset(int up)
{
    // At the ends the step is cut short: 10 going down gives 0, and 7990 going up gives 8000.
    ChangeLineOffset(std::clamp(m_nLineOffset + (up ? kOffsetStep : -kOffsetStep), 0, kMaxAdjustedOffset));
}

void esEquBox::OnSetLineOffset(esStyleSheet* sheet, int percent)
{
    const esObject* parent = GetParent();
    if (!sheet || !parent || !parent->isKindOf(esTextItem::ID())) return;
    const long long h = sheet->GetFontHeight(static_cast<const esTextItem*>(parent)->GetFont(), 1.0f);
    // Divided by 200 rather than 100 because the stacked layout uses the offset twice. At 150
    // percent and font height 240 the offset is 60, which at scale 1 is a gap of 120, half the
    // font height. 100 percent or less gives 0.
    const long long offset = std::max(percent - 100, 0) * h / 200;
    ChangeLineOffset((int)std::min<long long>(offset, kMaxPercentOffset));
}

// The property bag's group and item of the spacing switch, and the mask bit that asks for it.
static const WORD kSpacingGroup = 0x5400;
static const DWORD kSpacingMask = 0x200;

void esEquBox::LoadProp(esPropManager* bag, DWORD mask)
{
    if (!bag || !(mask & kSpacingMask)) return;
    // The item holds the opposite of the flag: 1 means automatic spacing is on, that is,
    // ES_EQB_NO_SPACING is clear. SaveProp turns it back the same way.
    bag->GetPropGroup(kSpacingGroup, this)->AddItem(ES_UNDO_EQB_SPACING, (int)((m_wFlags & ES_EQB_NO_SPACING) ? 0 : 1));
}

void esEquBox::SaveProp(esPropManager* bag, DWORD mask)
{
    if (!bag || !(mask & kSpacingMask)) return;
    esPropGroup* group = bag->FindGroup(kSpacingGroup);
    esPropItem* item = group ? group->Find(ES_UNDO_EQB_SPACING) : nullptr;
    if (!item || !item->IsModified()) return;
    const WORD flags = item->GetIntValue() ? (WORD)(m_wFlags & ~ES_EQB_NO_SPACING) : (WORD)(m_wFlags | ES_EQB_NO_SPACING);
    if (flags == m_wFlags) return;
    // Recorded before the flags change, so the record holds the old word.
    if (m_pUndo) m_pUndo->Rec_UShort(this, ES_UNDO_EQB_SPACING, m_wFlags);
    m_wFlags = flags;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext) l->OnChrChange(0, -1);
    SetModifiedFlags(0);
}

void esEquBox::Undo(WORD code, zArchive& out, zArchive& in)
{
    switch (code)
    {
    case ES_UNDO_EQB_SPACING:
    case ES_UNDO_EQB_ALIGN:
        // Both commands record the whole flags word, not just their own bits, so one exchange
        // serves both codes.
        esSwapFieldValue(code, out, in, m_wFlags);
        if (code == ES_UNDO_EQB_SPACING)
            for (esTextLine* l = m_pFirst; l; l = l->m_pNext) l->OnChrChange(0, -1);
        break;
    case ES_UNDO_EQB_OFFSET:
        esSwapFieldValue(code, out, in, m_nLineOffset);
        break;
    default: esLineBox::Undo(code, out, in); return;
    }
    SetModifiedFlags(0);
}

// ---------------------------------------------------------------- caret and text

void esEquBox::HitTestCaretPos(zPoint point, esCaret* caret)
{
    esEQLine* chosen = nullptr;
    LONG bestX = 0x3FFFFFFF, bestY = 0x3FFFFFFF;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
    {
        if (!l->isKindOf(esEQLine::ID())) continue;
        esEQLine* line = static_cast<esEQLine*>(l);
        RECT rc;
        line->GetLineRect(&rc);
        const zSize d = PtToRectOffset(point, &rc);
        const LONG dx = std::labs(d.cx), dy = std::labs(d.cy);
        if (dy < bestY || (dy == bestY && dx < bestX))
        {
            chosen = line;
            bestX = dx;
            bestY = dy;
        }
        if (dx == 0 && dy == 0) break;
    }
    // The point comes in box coordinates and is moved into the chosen line's. Without an equation
    // line the caret is left alone.
    if (chosen) chosen->SetCaret(zPoint(point.x - chosen->m_nX, point.y - chosen->m_nY), caret);
}

int esEquBox::GetArithmeticType(zwstr& out, int paren)
{
    // Only a box with exactly one line can be an expression. An empty expression still succeeds
    // and adds nothing to out.
    if (!m_pFirst || m_pFirst->m_pNext) return 0;
    zwstr expr;
    if (!m_pFirst->GetArithmeticType(expr, 0, -1)) return 0;
    const int n = expr.GetLength();
    if (n == 0) return 1;
    bool wrap = paren != 0;
    if (wrap && n >= 2 && expr[0] == '(' && expr[n - 1] == ')')
    {
        // The outer pair stays alone only when the first parenthesis closes at the end.
        int depth = 1;
        bool closedEarly = false;
        for (int i = 1; i < n - 1 && !closedEarly; i++)
        {
            if (expr[i] == '(') depth++;
            if (expr[i] == ')' && --depth < 1) closedEarly = true;
        }
        // "(a+b)" keeps its own pair. In "(a)+(b)" the depth falls to 0 at the first closing
        // parenthesis, so the text is wrapped as "((a)+(b))".
        wrap = closedEarly;
    }
    if (wrap) out.Append((WCHAR)'(');
    out.Append(expr.GetString(), (unsigned)n);
    if (wrap) out.Append((WCHAR)')');
    return 1;
}

int esEquBox::ReadMathType(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options)
{
    mtNesting nest(ar);
    if (!nest.ok()) return 0;
    BYTE halign = 0, valign = 0;
    if (!ar.ReadPileHeader(halign, valign, options)) return 0;
    // A line that meets a pile record calls this on its own box, so the pile's first line goes on
    // in the box's last line instead of leaving it behind and starting another.
    bool reuseLast = m_pLast != nullptr;
    for (;;)
    {
        BYTE tag = 0, recOptions = 0;
        if (!ar.ReadTag(tag, recOptions)) return 0;
        if (tag == MT_END) return 1;
        if (tag != MT_LINE)
        {
            if (!reader || !reader->OtherRec(ar, tag, recOptions)) return 0;
            continue;
        }
        if (!ar.ReadLineOptions(recOptions)) return 0;
        // A null line adds nothing and does not use up the chance to continue the last line.
        if (recOptions & MT_OPT_LINE_NULL) continue;
        esEQLine* line = nullptr;
        if (reuseLast && m_pLast->isKindOf(esEQLine::ID()))
            line = static_cast<esEQLine*>(m_pLast);
        else
        {
            line = new esEQLine();
            if (m_pFirst) line->m_wFont = m_pFirst->m_wFont;
            // Joined to the box before it is read: a pile inside the line looks for its parent
            // box, and a failed read leaves what was read so far in place.
            Append(line);
        }
        reuseLast = false;
        if (!line->mtReadMTEF(ar, sheet, reader)) return 0;
    }
}

esEquBox* esEquBox::Clone(esFontExchanger* exchanger) const
{
    esEquBox* copy = new esEquBox();
    // Flags, line offset and text are copied. Position and measures are not, so the copy starts
    // with the constructor's zeros and needs a layout of its own.
    copy->m_wFlags = m_wFlags;
    copy->m_nLineOffset = m_nLineOffset;
    for (esTextLine* l = m_pFirst; l; l = l->m_pNext)
    {
        esEQLine* line = new esEQLine();
        copy->Append(line);
        line->CopyTextFrom(l, 1, exchanger);
    }
    return copy;
}

// ---------------------------------------------------------------- overrides

esObject* esEquBox::CreateObject(WORD) const
{
    // The type code does not matter, since this box creates nothing but equation lines.
    return new esEQLine();
}

void esEquBox::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esLineBox::CopyFrom(other, exchanger);
    if (other && other != this && other->isKindOf(esEquBox::ID()))
        m_nLineOffset = static_cast<const esEquBox*>(other)->m_nLineOffset;
}

int esEquBox::IsEqual(esObject* other, esStyleSheet* sheet)
{
    // The base comparison comes first, and other is used only once that has agreed.
    if (!esLineBox::IsEqual(other, sheet) || !other->isKindOf(esEquBox::ID())) return 0;
    return static_cast<esEquBox*>(other)->m_nLineOffset == m_nLineOffset ? 1 : 0;
}

void esEquBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    // The base part comes first in both directions, then the 16-bit offset. Changing this order
    // would make stored files unreadable.
    esLineBox::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteShort(m_nLineOffset);
        return;
    }
    m_nLineOffset = ar.ReadInt16();
    if (sheet && sheet->version() < kVersionSizeClasses)
    {
        // In those files size values 7 and 6 meant display and grid. Each becomes its own flag and
        // the size class is cleared, or ToLocal would take the old number for a size class.
        if ((m_wFlags & 0x0F) == 7)
            m_wFlags = (WORD)((m_wFlags & ~ES_EQB_SIZE_MASK) | ES_EQB_DISPLAY);
        else if ((m_wFlags & 0x0F) == 6)
            m_wFlags = (WORD)((m_wFlags & ~ES_EQB_SIZE_MASK) | ES_EQB_GRID);
    }
}

int esEquBox::OnMessage(esMessage* msg, DWORD pass)
{
    const int c = m_wFlags & ES_EQB_SIZE_MASK;
    // Bit 16 + c of the message's first value stands for size class c, so a class 2 box reacts to
    // bit 18. A box without a size class is not marked here, and the base class gets the message
    // either way.
    if (msg && msg->GetCode() == EPM_TEXTSTYLE_CHANGED2 && c > 0 && (msg->GetFirst() >> (16 + c)) & 1) SetModifiedFlags(0);
    return esLineBox::OnMessage(msg, pass);
}
