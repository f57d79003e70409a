// Paragraph rows: construction, the layout protocol, tab widening and horizontal alignment.
#include "document/layout/esparow.h"
#include "document/layout/esconner.h"
#include <algorithm>
#include "document/layout/escolumn.h"
#include "document/layout/eslinehead.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

// Places a paragraph row in its content slot and aligns it by editing the paragraph's shared
// character records. After OnFinishLayout stores the slot, OnCompleteRow measures the free space
// and ResetHorzAlign spends it on a right-margin tab, a shift of the rectangle or gaps between
// characters. Row flags, shift and gap tell CancelHorzAlign what to take back. The x offsets run
// on from row to row, so widening one row also moves the characters behind it. The functions at
// the end map text positions to the row.
const WCHAR esParaRow::classid_esParaRow[] = u"esParaRow";
ZOBJECT_IDENTITY(esParaRow, esBaseParaRow)

namespace
{
const WCHAR kTab = 9;
const WCHAR kSpace = 32;
// Paragraph state bits that keep a row from being separated from its neighbours.
const WORD kKeepFirstRow = 0x100;
const WORD kKeepOtherRows = 0x400;
// Style option: punctuation may hang past the right edge.
const WORD kHangingPunct = 8;
// A tab absorbing centring never shrinks below this width.
const int kMinAbsorbTab = 1000;
} // namespace

esParaRow::esParaRow(esPara* para, int first, int last, int width, int ascent, int descent, int textAscent,
                     int textDescent)
    : esBaseParaRow(para), m_nFirst(first), m_nEnd(last + 1), m_nContentLeft(0), m_nContentRight(0),
      m_nFreeSpace(-1), m_nLineSpan(0), m_nAscent(ascent), m_nDescent(descent), m_nTextAscent(textAscent),
      m_nTextDescent(textDescent), m_nBottomH(0), m_nAlignShift(0), m_fGap(0), m_nLineNumber(0), m_pFirstChr(nullptr)
{
    m_wType = ES_ROW_PARA;
    // The end is cut first because the start is then clamped against it: first 8 and last 9 in a
    // text of length 5 give the empty row [5, 5).
    if (para && m_nEnd > para->length()) m_nEnd = para->length();
    // Every index the row reads lies within the paragraph's records.
    m_nFirst = std::clamp(m_nFirst, 0, std::max(m_nEnd, 0));
    // Until SetPosition places the row, its baseline lies at y = 0, with the ascent above and the
    // descent below.
    m_rcRow = zRect(0, -ascent, std::max(width, 100), descent);
    m_nBaseline = ascent;
}

esParaRow::~esParaRow()
{
    delete m_pFirstChr;
}

tag_ZABC* esParaRow::Records() const
{
    esPara* para = GetPara();
    return para ? para->GetChrPositions() : nullptr;
}

esParaRow* esParaRow::NextParaRow() const
{
    return m_pNextRow && m_pNextRow->isKindOf(esParaRow::ID()) ? static_cast<esParaRow*>(m_pNextRow) : nullptr;
}

void esParaRow::OffXY(int& x, int& y)
{
    tag_ZABC* rec = Records();
    // Record offsets do not start at 0 in each row, so the first one is subtracted. With left 200
    // and x(first) 5000, a character at x 5300 lands at 500.
    x += m_rcRow.left - (rec ? rec[m_nFirst].x : 0);
    y += m_rcRow.top;
}

void esParaRow::PlaceBookMarks(esStyleSheet* sheet)
{
    esPara* para = GetPara();
    if (!para) return;
    // The page lists them first, then each takes its flag and place.
    para->LoadBookMarks(this);
    const int end = std::min(m_nEnd, para->length());
    for (int i = std::max(m_nFirst, 0); i < end; i++)
        if (para->GetAt(i) == ES_CHR_BOOKMARK)
            if (esChrObj* obj = para->GetChrObj(i); obj && obj->isKindOf(esTmplBookMark::ID()))
                static_cast<esTmplBookMark*>(obj)->CalcMarkPosition(sheet);
}

int esParaRow::GetMaxWidth() const
{
    return m_nContentRight > m_rcRow.left ? m_nContentRight - m_rcRow.left : m_rcRow.Width();
}

// ---------------------------------------------------------------- layout protocol

void esParaRow::SetPosition(int top, int baseline, int bottom)
{
    for (esParaRow* row = this; row; row = row->NextParaRow())
    {
        // Rows sharing a line carry the same line number and follow each other, so the first
        // different number ends the walk.
        if (row != this && row->m_nLineNumber != m_nLineNumber) break;
        row->m_rcRow.top = top;
        row->m_rcRow.bottom = bottom;
        row->m_nBaseline = baseline - top;
    }
}

void esParaRow::AdjustBottom(int bottom)
{
    for (esParaRow* row = this; row; row = row->NextParaRow())
    {
        if (row != this && row->m_nLineNumber != m_nLineNumber) break;
        row->m_rcRow.bottom = bottom;
    }
}

void esParaRow::ClearAlignState()
{
    // Only the row's own notes are cleared; the character records stay as they are. Once the flags
    // are gone, CancelHorzAlign can no longer tell what to undo.
    m_dwFlags &= ~(DWORD)ROW_ALIGN_MASK;
    m_nAlignShift = 0;
    m_fGap = 0;
    m_nFreeSpace = -1;
}

void esParaRow::OnFinishLayout(int contentLeft, int contentRight, int lineSpan)
{
    m_nContentLeft = contentLeft;
    m_nContentRight = contentRight;
    m_nLineSpan = std::max(lineSpan, 0);
    ClearAlignState();
}

// Unlike RestoreCharPosition, this does not put character records back; it resets the rectangle to
// the slot and forgets the alignment.
void esParaRow::OnPreRelayout()
{
    m_rcRow.left = m_nContentLeft;
    m_rcRow.right = m_nContentRight;
    ClearAlignState();
    delete m_pFirstChr;
    m_pFirstChr = nullptr;
}

void esParaRow::RestoreCharPosition()
{
    // The undo has to run before the saved record is deleted, since it may need to swap that
    // record back.
    CancelHorzAlign();
    delete m_pFirstChr;
    m_pFirstChr = nullptr;
}

void esParaRow::SetAsInvisible()
{
    m_rcRow = zRect(0, 0, 0, 0);
    m_nLineSpan = 0;
    m_nAlignShift = 0;
}

void esParaRow::OnCompleteRow(esStyleSheet* sheet, int realign)
{
    tag_ZABC* rec = Records();
    if (!sheet || !rec)
    {
        m_nFreeSpace = 0;
        return;
    }
    const int last = GetLastVCharPos(sheet);
    const tag_ZABC& r = rec[last];
    // Slot width minus the used width, measured from the first character to the end of the last
    // visible one. For a slot from 0 to 10000, x(first) 500 and a last character at 8000 with
    // width 900, the text uses 8400 and 1600 stay free. A negative result means the row is
    // overfull.
    m_nFreeSpace = m_nContentRight + rec[m_nFirst].x - m_nContentLeft - (r.x + r.y + r.Width());
    // -1 stands for "not computed".
    if (m_nFreeSpace == -1) m_nFreeSpace = 0;
    if (realign) ResetHorzAlign(sheet);
}

// One trailing space is ignored; with two or more the rightmost space is the last visible
// character. Punctuation that may hang past the edge does not count.
int esParaRow::GetLastVCharPos(esStyleSheet* sheet) const
{
    esPara* para = GetPara();
    if (!para) return m_nFirst;
    int space = -1;
    for (int i = m_nEnd - 1; i >= m_nFirst; i--)
    {
        const WCHAR c = para->GetAt(i);
        if (c == kSpace)
        {
            if (space >= 0) return space;
            space = i;
            continue;
        }
        if (c < 7) continue;
        if (sheet && c > kSpace && (para->GetChrFlags(i) & 0x70))
        {
            const esParaStyle* style = para->GetStyle(sheet);
            if (style && (style->m_wStyle & kHangingPunct)) return i - 1;
        }
        return i;
    }
    return m_nFirst;
}

int esParaRow::ExpandTabs(int shift)
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    if (!para || !rec) return shift;
    const int start = shift;
    for (int i = m_nFirst; i < m_nEnd; i++)
    {
        // The shift is applied before this character's own tab is settled, because a tab's width
        // moves only what follows it. The returned total lets the caller carry the shift on into
        // the next row.
        if (shift) rec[i].x += shift;
        if (para->GetAt(i) != kTab || !(rec[i].w & CHR_PENDING)) continue;
        const int pending = (int)(rec[i].w & CHR_WIDTH);
        if (!pending) continue;
        rec[i].y = pending;
        // The pending width has moved to y, so the width bits go while the flag bits stay. A
        // second pass then finds a width of 0 and does not widen the tab again.
        rec[i].w &= 0xFF000000;
        shift += pending;
    }
    // The incoming shift moves the whole row's offsets alike and does not change its width; only
    // tabs settled here do.
    if (shift != start) m_rcRow.right += shift - start;
    return shift;
}

// ---------------------------------------------------------------- alignment

void esParaRow::SaveFirstCharWidth(int w)
{
    delete m_pFirstChr;
    m_pFirstChr = nullptr;
    tag_ZABC* rec = Records();
    if (!rec || m_nFirst >= m_nEnd) return;
    m_pFirstChr = new tag_ZABC();
    // The right edge stays where it was, so the wider glyph grows to the left. With x 1000,
    // advance 500 and w 1000, the saved record gets x 500 and still ends at 1500.
    m_pFirstChr->x = rec[m_nFirst].x + rec[m_nFirst].Width() - w;
    m_pFirstChr->y = 0;
    m_pFirstChr->w = (DWORD)w & CHR_WIDTH;
}

void esParaRow::NotZipFirstFunc(esStyleSheet* sheet, eg_gui::GDC* dc)
{
    delete m_pFirstChr;
    m_pFirstChr = nullptr;
    esPara* para = GetPara();
    if (!sheet || !dc || !para || m_nFirst >= m_nEnd) return;
    if (!(para->GetRelation(m_nFirst) & esText::REL_ROW_START_PUNCT)) return;
    SaveFirstCharWidth(sheet->GetCharAdvance(dc, para->GetFontAt(m_nFirst), para->GetAt(m_nFirst)));
}

int esParaRow::PlaceToLine(esConner* conner)
{
    return conner->CalcWidth(m_nContentLeft, m_nContentRight) <= m_nContentRight - m_nContentLeft ? 1 : 0;
}

int esParaRow::OnRelayout(esConner* conner)
{
    conner->m_nAscent = m_nAscent;
    conner->m_nDescent = m_nDescent;
    conner->m_nTextAscent = m_nTextAscent;
    conner->m_nTextDescent = m_nTextDescent;
    return m_nLineSpan + m_nContentLeft - m_nContentRight;
}

void esParaRow::SwapFirstChr()
{
    tag_ZABC* rec = Records();
    if (!rec || !m_pFirstChr) return;
    tag_ZABC& chr = rec[m_nFirst];
    const tag_ZABC own = chr;
    chr = *m_pFirstChr;
    // In the saved record bit 24 means "swapped in", not "stretchable", so the character's own bit
    // is carried over instead of the saved one.
    chr.w = (chr.w & ~(DWORD)CHR_STRETCH) | (own.w & CHR_STRETCH);
    *m_pFirstChr = own;
}

int esParaRow::GetRTabPos() const
{
    if (!(m_dwFlags & ROW_RIGHT_TAB)) return -1;
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    if (!para || !rec) return -1;
    for (int i = m_nEnd - 1; i >= m_nFirst; i--)
        if (para->GetAt(i) == kTab && TabKind(rec[i]) == 3) return i;
    return -1;
}

void esParaRow::ResetHorzAlign(esStyleSheet* sheet)
{
    esPara* para = GetPara();
    if (!para || para->IsHidden() || !Records()) return;
    // Free space was measured on unaligned records, so an earlier alignment must be undone before
    // the same amount is spent again.
    if (m_dwFlags & ROW_ALIGN_MASK) CancelHorzAlign();
    // The mark in the saved record prevents a second swap, which would put the narrow form back.
    if (m_pFirstChr && !(m_pFirstChr->w & CHR_STRETCH))
    {
        SwapFirstChr();
        m_pFirstChr->w |= CHR_STRETCH;
    }
    esLineHead* head = m_nFirst == 0 ? para->GetLineHead() : nullptr;
    const int tab = (m_dwFlags & ROW_RIGHT_TAB) ? GetRTabPos() : -1;
    int align = 0;
    if (!(m_dwFlags & ROW_NO_ALIGN))
    {
        // The composition holds the style's alignment (copied when the composition is made).
        align = para->GetHorzAlign();
        if (align > 4) align = 0;
        const DWORD ends = ROW_PARA_END | ROW_PARA_END_8192 | ROW_PARA_END_4096 | ROW_LINE_BREAK | ROW_CUT_SHORT;
        switch (align)
        {
        // Justification skips rows that end the paragraph or a line, and rows with a right-margin
        // tab, which takes the free space itself. An overfull row becomes 2, and
        // AlignForCenterOrEnd leaves a row with negative free space alone.
        case 1:
            if (m_nFreeSpace < 0)
                align = 2;
            else if ((m_dwFlags & ends) || tab >= 0)
                align = 0;
            break;
        case 2:
        case 3:
            if (m_dwFlags & ROW_CHOICES) align = 0;
            break;
        // Unlike 1, this value also stretches the last row of a paragraph; only a row cut short or
        // a right-margin tab turns it off.
        case 4:
            if (m_nFreeSpace < 0)
                align = 2;
            else if ((m_dwFlags & ROW_CUT_SHORT) || tab >= 0)
                align = 0;
            break;
        }
    }
    // The line head is asked first, and a non-zero answer ends the alignment here. Only a row
    // starting at index 0 has a head to ask.
    if (head && head->CalcRelayout(sheet, this, align, tab)) return;
    if (m_dwFlags & ROW_RIGHT_TAB)
        AlignForRightTab(tab, align, m_nFreeSpace);
    else if (align == 2 || align == 3)
        AlignForCenterOrEnd(align, m_nFreeSpace);
    else if (align == 1 || align == 4)
        InsertLeadings(align, m_nFreeSpace);
    // The head follows the row by the distance its left edge has moved from the content slot.
    if (head && m_rcRow.left != m_nContentLeft) head->OffsetX(m_rcRow.left - m_nContentLeft);
}

void esParaRow::AlignForRightTab(int tabIndex, int align, int free)
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    if (free <= 0 || !para || !rec || tabIndex < m_nFirst || tabIndex >= m_nEnd) return;
    // The tab takes all the free space, which pushes the text behind it to the right margin.
    // Centre or end alignment may then take part of that width back for the text before the tab.
    rec[tabIndex].y += free;
    para->move_backward_chars(tabIndex + 1, free);
    m_rcRow.right += free;
    m_dwFlags |= ROW_RTAB_WIDENED;
    if (align == 2 || align == 3) AlignForCenterOrEnd(align, free);
}

void esParaRow::AlignForCenterOrEnd(int align, int free)
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    if (free <= 0 || (m_dwFlags & ROW_NO_ALIGN) || !para || !rec) return;
    int step = 0;
    int absorb = -1;
    if (m_dwFlags & (ROW_DEFAULT_TABS | ROW_RIGHT_TAB | ROW_CHOICES))
    {
        for (int i = m_nFirst; i < m_nEnd; i++)
        {
            if (para->GetAt(i) != kTab) continue;
            const int kind = TabKind(rec[i]);
            // Default-step tabs only set the rounding step. A column tab, or a second tab that is
            // not default-step, leaves the row unaligned, because at most one tab can absorb the
            // shift.
            if (kind == 0)
                step = para->GetTabSetpSize();
            else if (kind == 2 || absorb >= 0)
                return;
            else
                absorb = i;
        }
    }
    if (absorb >= 0)
    {
        // The room runs from the tab to the right end of the slot. With a slot from 0 to 10000, a
        // tab at 2000 of width 6000 and centring, d is 8000, then 4000, which is below the cap of
        // 5000; a step of 720 rounds it down to 3600.
        int d = m_nContentRight + rec[m_nFirst].x - m_nContentLeft - rec[absorb].x;
        if (align == 2) d >>= 1;
        d = std::min(d, (int)rec[absorb].y - kMinAbsorbTab);
        if (d < 0) return;
        if (step > 0) d -= d % step;
        if (d <= 0) return;
        // The left edge moves right by d while the tab and the offsets behind it lose d, so text
        // before the tab moves and text after it stays in place.
        m_rcRow.left += d;
        rec[absorb].y -= d;
        para->move_backward_chars(absorb + 1, -d);
        m_nAlignShift = d;
        m_dwFlags |= ROW_TAB_ABSORBED;
        return;
    }
    int shift = align == 2 ? free / 2 : free;
    // Moving by whole steps keeps the tabs' offsets from the step grid: 2500 with a step of 720
    // becomes 2160.
    if (step > 0) shift -= shift % step;
    if (shift) AppendOffsetX(shift);
}

// Justification stretches the part after the row's last tab: every stretch point (a space between
// stretchable characters, or a stretchable character itself) gets an equal share of the free
// space, and bit 29 marks the characters a share follows so that RemoveLeadings can take it back.
void esParaRow::InsertLeadings(int align, int free)
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    if (!para || !rec) return;
    if (free <= 0)
    {
        const int shift = align ? free / 2 : 0;
        if (shift) AppendOffsetX(shift);
        return;
    }
    if (m_dwFlags & (ROW_RIGHT_TAB | ROW_NO_ALIGN | ROW_CUT_SHORT)) return;
    const DWORD classMask = align == 4 ? 0x30 : 0x20;
    if (align != 4 && (m_dwFlags & (ROW_PARA_END | ROW_PARA_END_8192 | ROW_PARA_END_4096 | ROW_LINE_BREAK | ROW_CUT_SHORT)))
        return;
    auto stretchable = [&](int k) {
        return (rec[k].w & CHR_STRETCH) && (((para->GetChrFlags(k) >> 8) & 0xFF) & classMask);
    };
    int start = m_nFirst, last = m_nFirst, gaps = 0, pending = 0;
    for (int k = m_nFirst; k < m_nEnd; k++)
    {
        const WCHAR c = para->GetAt(k);
        if (c < 8) continue;
        // Text before a default-step tab or segment boundary keeps its place, so counting starts
        // again behind it. A boundary of another kind stops justification before any record has
        // changed.
        if (c == kTab || (rec[k].w & CHR_SEGMENT))
        {
            if (TabKind(rec[k]) != 0) return;
            start = k + 1;
            gaps = 0;
            pending = 0;
        }
        else if (c == kSpace)
        {
            if (gaps) pending++;
        }
        else if (stretchable(k))
        {
            // Spaces before the first stretchable character get no share. Later ones wait in
            // pending and count only once another stretchable character follows.
            if (gaps == 0)
                start = k;
            else
            {
                gaps += pending;
                pending = 0;
            }
            gaps++;
            last = k;
        }
    }
    // With trailing spaces the last stretchable character takes no share behind it. For letters A,
    // B, a space, C and a trailing space, 4 points become 3; free space 900 then moves B by 300,
    // the space by 600 and C by 900.
    if (pending) gaps--;
    if (gaps <= 0) return;
    m_fGap = (float)free / (float)gaps;
    int e = 0;
    int j = 0;
    for (int k = start; k <= last; k++)
    {
        rec[k].x += e;
        const WCHAR c = para->GetAt(k);
        if (j < gaps && c >= 8 && (c == kSpace || stretchable(k)))
        {
            rec[k].w |= CHR_GAP;
            j++;
            // Each offset is computed from the running count, so rounding errors do not add up: a
            // gap of 2.5 gives 2, 5, 7 and 10. RemoveLeadings must use the same formula to
            // subtract the same whole numbers.
            e = (int)(j * m_fGap);
        }
        else
            rec[k].w &= ~(DWORD)CHR_GAP;
    }
    if (e)
    {
        m_rcRow.right += e;
        m_dwFlags |= ROW_JUSTIFIED;
        para->move_backward_chars(last + 1, e);
    }
}

void esParaRow::RemoveLeadings()
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    if (!para || !rec) return;
    int b = 0;
    int n = 0;
    for (int i = m_nFirst; i < m_nEnd; i++)
    {
        // Subtracting comes before the mark is read, because a share lies behind its marked
        // character.
        rec[i].x -= b;
        if (!(rec[i].w & CHR_GAP)) continue;
        rec[i].w &= ~(DWORD)CHR_GAP;
        if (para->GetAt(i) != kTab) n++;
        b = (int)(n * m_fGap);
    }
    if (b && !(m_dwFlags & ROW_RIGHT_TAB))
    {
        // Characters of later rows were pushed along by the justification and have to come back
        // too.
        para->move_backward_chars(m_nEnd, -b);
        m_rcRow.right -= b;
    }
    m_fGap = 0;
    m_dwFlags &= ~(DWORD)ROW_JUSTIFIED;
}

void esParaRow::AppendOffsetX(int dx)
{
    // Only the rectangle moves here. The records keep their offsets, so undoing this needs nothing
    // but the stored shift.
    m_nAlignShift += dx;
    m_rcRow.OffsetRect(dx, 0);
    m_dwFlags |= ROW_SHIFTED;
}

void esParaRow::CancelHorzAlign()
{
    esPara* para = GetPara();
    tag_ZABC* rec = Records();
    if (m_pFirstChr && (m_pFirstChr->w & CHR_STRETCH))
    {
        SwapFirstChr();
        m_pFirstChr->w &= ~(DWORD)CHR_STRETCH;
    }
    // This must run before the gap is zeroed, as the shares are worked out from it.
    if (m_dwFlags & ROW_JUSTIFIED) RemoveLeadings();
    m_fGap = 0;
    if (m_dwFlags & ROW_SHIFTED)
    {
        if (m_nAlignShift)
        {
            m_rcRow.OffsetRect(-m_nAlignShift, 0);
            m_nAlignShift = 0;
        }
    }
    else if ((m_dwFlags & ROW_TAB_ABSORBED) && para && rec)
    {
        for (int i = m_nFirst; i < m_nEnd; i++)
        {
            if (para->GetAt(i) != kTab) continue;
            const int kind = TabKind(rec[i]);
            if (kind == 3)
            {
                const int w = rec[i].y;
                m_rcRow.right -= w;
                rec[i].y = 0;
                para->move_backward_chars(i + 1, -w);
                m_dwFlags &= ~(DWORD)ROW_RTAB_WIDENED;
                break;
            }
            // The tab stop gets back the width it gave up, and the text behind it moves out again
            // to match the returning left edge.
            if (kind == 1)
            {
                rec[i].y += m_nAlignShift;
                para->move_backward_chars(i + 1, m_nAlignShift);
            }
        }
        m_rcRow.left -= m_nAlignShift;
        m_nAlignShift = 0;
    }
    // All of the tab's extra width is taken away, so the undo relies on a right-margin tab having
    // none before it was widened.
    if ((m_dwFlags & ROW_RTAB_WIDENED) && para && rec)
    {
        const int t = GetRTabPos();
        if (t >= 0)
        {
            const int w = rec[t].y;
            para->move_backward_chars(t + 1, -w);
            rec[t].y = 0;
            m_rcRow.right -= w;
        }
    }
    m_nAlignShift = 0;
    m_dwFlags &= ~(DWORD)ROW_ALIGN_MASK;
}

// ---------------------------------------------------------------- positions

ePos esParaRow::pos1(int bulletAware) const
{
    esPara* para = GetPara();
    // At the start of a bulleted paragraph the position lies before the bullet instead of before
    // the first character.
    if (bulletAware && m_nFirst == 0 && para && para->GetBullet()) return ePos(para, 0, ES_TRIM_BEFORE);
    return ePos(para, m_nFirst, ES_TRIM_NORMAL);
}

ePos esParaRow::pos2(int paraAware) const
{
    if (paraAware && !NextParaRow()) return ePos(GetPara(), m_nEnd, ES_TRIM_AFTER);
    return ePos(GetPara(), m_nEnd, ES_TRIM_ROWEND);
}

eRange esParaRow::range() const
{
    return eRange(GetPara(), m_nFirst, m_nEnd);
}

int esParaRow::InRow(const ePos& pos) const
{
    const int i = pos.Pos();
    if (i < m_nEnd) return i >= m_nFirst ? 1 : 0;
    // The end index is also the start of the next row, so the trim decides between them. The
    // paragraph's last row has no rival and also takes indexes beyond its end.
    if (i == m_nEnd) return (!NextParaRow() || pos.GetTrim() < ES_TRIM_NORMAL) ? 1 : 0;
    return NextParaRow() ? 0 : 1;
}

int esParaRow::IsContain(int index) const
{
    // Without a trim to decide, the end index belongs to the next row if there is one.
    if (index < m_nEnd) return index >= m_nFirst ? 1 : 0;
    return NextParaRow() ? 0 : 1;
}

int esParaRow::normalPos(int index) const
{
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    return std::clamp(index, m_nFirst, std::max(m_nFirst, m_nEnd));
}

int esParaRow::idx2() const
{
    esPara* para = GetPara();
    // In a text of length 20, row [0, 10) answers 9, its last character, but row [10, 20) answers
    // 20, the end of the text.
    return m_nEnd > 0 && para && m_nEnd < para->length() ? m_nEnd - 1 : m_nEnd;
}

esPara* esParaRow::IsSeparable(esStyleSheet*) const
{
    esPara* para = GetPara();
    if (!para) return nullptr;
    const WORD keep = para->GetFirstRow() == this ? kKeepFirstRow : kKeepOtherRows;
    return (para->m_wState & keep) ? nullptr : para;
}

esBaseParaRow* esParaRow::ResetPosition(int x, int y)
{
    // Rectangle and slot move by the same dx, so the alignment offset survives: slot left 1000,
    // row left 1500 and x 3000 give 3000 and 3500.
    const int dx = x - m_nContentLeft;
    m_rcRow.OffsetRect(dx, y - m_rcRow.top);
    m_nContentLeft += dx;
    m_nContentRight += dx;
    m_pNext = nullptr;
    // The link is read before it is cleared, so the caller can go on to the next row.
    esBaseParaRow* next = m_pNextRow;
    m_pNextRow = nullptr;
    return next;
}

esTableRow* esParaRow::GetParentTableRow() const
{
    return m_pColumn ? m_pColumn->m_pParentRow : nullptr;
}
