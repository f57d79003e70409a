// What a paragraph computes for itself during layout: the cache, indents and line metrics, the
// character positions with drop caps and the first-line tab, the row list, the quick relayout
// used while typing, drop-cap queries and the character-spacing squeeze of a row.
#include <algorithm>
#include <climits>
#include <vector>
#include "document/layout/esupdaterect.h"
#include "document/exam/esques.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/esconner.h"
#include "document/layout/eslayouter.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/layout/esrow.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "document/text/epos.h"
#include "document/text/esabcmap.h"
#include "document/text/eschrobj.h"
#include "document/text/estextitem.h"
#include "graphics/render/gdc.h"

namespace
{
// Drop-cap style flags.
const WORD kDropLines = 0x7;
// The low three bits hold the number of dropped lines less one. GetDropcapInfo(2) adds the one
// back, so a stored 2 gives three lines and the range is 1 to 8.
const WORD kDropOn = 0x8;
// Without this bit DropcapOf reports no drop cap, even when the paragraph style names a drop-cap
// style.
const WORD kDropOwnFont = 0x10;
// Position flag bits of the first-line tab rule.
const DWORD kFixedByRule = 0x02000000;
const DWORD kMeasuredTab = 0x04000000;
// Points per layout unit of a font height (the inverse of the font height factor).
const double kUnitsToHeight = 0.70866142;

// Null when there is no sheet, no style, a drop-cap index of 0 or a style that is switched off;
// GetDropcapInfo then answers -1 for every question except the font. GetIndentMetrics and
// QuickRelayout read the drop-cap sheet directly and do not pass through the switch tested here.
const esDropcapStyle* DropcapOf(const esPara* para, esStyleSheet* sheet)
{
    const esParaStyle* style = sheet ? para->GetStyle(sheet) : nullptr;
    if (!style || !style->m_wDropcap) return nullptr;
    const esDropcapStyle* drop = sheet->m_dropcapSheet.GetStyleObj(style->m_wDropcap);
    return drop && (drop->m_wFlags & kDropOn) ? drop : nullptr;
}

// Null without a style or a sheet. The callers take a null result as indents and spaces of zero.
const esIndentStyle* IndentOf(const esParaStyle* style, esStyleSheet* sheet)
{
    return style && sheet ? sheet->m_indentSheet.GetStyleObj(style->m_wIndent) : nullptr;
}

// 0xFFFF stands for no paragraph, so a neighbour that appears or goes away alters the recorded
// word and makes the cache stale, just as a changed style index does.
WORD StyleOf(const esPara* para)
{
    return para ? para->GetStyleIdx() : (WORD)0xFFFF;
}
} // namespace

// The caller's sheet wins over the paragraph's own. The result can still be null, so the methods
// that call this test it again before use.
esStyleSheet* esPara::LayoutSheet(esStyleSheet* sheet) const
{
    return sheet ? sheet : GetStyleSheet();
}

// ---------------------------------------------------------------- cache and metrics

void esPara::reset_cache(esStyleSheet* sheet)
{
    sheet = LayoutSheet(sheet);
    // Clearing comes before both early returns: a hidden paragraph keeps the cleared record, and
    // without a sheet just the style words and the head flag are filled in. The flags are only
    // or-ed below, so the INVALID bit set by RecalcLayout can go away nowhere else in this method.
    m_cache.Clear();
    if (IsHidden()) return;
    esPara* prev = GetPrevVisible();
    esPara* next = GetNextVisible();
    // These three words are the key that is_invalid_cache compares. Both methods must pick the
    // neighbours the same way, or the cache would look stale on every call.
    m_cache.w[PARA_CACHE::STYLE] = m_wStyle;
    m_cache.w[PARA_CACHE::PREV_STYLE] = StyleOf(prev);
    m_cache.w[PARA_CACHE::NEXT_STYLE] = StyleOf(next);
    if (m_pLineHead && m_pLineHead->GetFullFlags()) m_cache.w[PARA_CACHE::FLAGS] |= PARA_CACHE::HEAD_FULL;
    if (!sheet) return;
    // The vertical spaces scale with the paragraph's own font, while GetIndentMetrics scales the
    // horizontal indents with the font at position 0. The two heights can differ.
    const int F = sheet->GetFontHeight(m_wFont, 1.0f);
    const esParaStyle* style = GetStyle(sheet);
    const esIndentStyle* indent = IndentOf(style, sheet);
    int before = indent ? indent->GetBefore(F) : 0;
    int after = indent ? indent->GetAfter(F) : 0;
    if (m_nMargin)
    {
        // The margin is a floor and not an addition: with a space before of 100 and a margin of
        // 240 the space becomes 240, and one of 300 stays 300. It applies on a side whose
        // neighbour has another nature or a deeper level.
        const int M = GetMargin(F);
        auto wants = [&](const esPara* n) {
            return n && (n->GetNature() != GetNature() || GetLevel() < n->GetLevel());
        };
        if (before < M && wants(prev)) before = M;
        if (after < M && wants(next)) after = M;
    }
    if (m_pQues)
    {
        // Exam gaps in units of 40: between two questions, and around a run of choice paragraphs.
        const esQuesStyle* exam = sheet->GetExamStyle();
        // The gap sits in the low byte, so a byte of 6 gives 240. It has a slot of its own and
        // does not compete with EXTRA_TOP.
        if (IsQueHead() && prev && prev->GetQues())
            m_cache.SetLength(PARA_CACHE::EXAM_EXTRA, (int)(exam->m_dwLayout[0] & 0xFF) * 40);
        if (IsChoiPara())
        {
            // The gap sits in the top byte, so 3 gives 120. Only the outer sides of a run receive
            // it: a paragraph inside the run gets none and a lone choice paragraph gets it both
            // above and below.
            const int gap = (int)(exam->m_dwLayout[1] >> 24) * 40;
            if (!prev || !prev->IsChoiPara()) m_cache.SetLength(PARA_CACHE::EXTRA_TOP, gap);
            if (!next || !next->IsChoiPara()) m_cache.SetLength(PARA_CACHE::EXTRA_BOTTOM, gap);
        }
    }
    // This must follow the exam gaps. The edge code keeps the larger of its own space and what the
    // slot already holds, whereas the exam code stores its gap outright and would overwrite an
    // edge.
    ResetEdgeCache(sheet, style, prev, next);
    int left = 0;
    int right = 0;
    int first = 0;
    GetIndentMetrics(sheet, left, right, first);
    // With left 400 and first 800, a normal paragraph starts its first line at 1200 and the others
    // at 400. A hanging one starts the others at 1200, and its first line at 400 if the style is
    // dangled or the head is fixed, else at 1200 too.
    int firstStart = left + first;
    int otherStart = left;
    if (style && style->IsHanging())
    {
        otherStart = left + first;
        // IsFixedHead reads the character records, so this start is right only once the text has
        // been measured. That is why a full RecalcLayout marks the cache invalid.
        firstStart = (style->IsDangled() || IsFixedHead()) ? left : left + first;
    }
    m_cache.SetLength(PARA_CACHE::SPACE_BEFORE, before);
    m_cache.SetLength(PARA_CACHE::SPACE_AFTER, after);
    m_cache.SetLength(PARA_CACHE::LEFT_INDENT, left);
    m_cache.SetLength(PARA_CACHE::RIGHT_INDENT, right);
    m_cache.SetLength(PARA_CACHE::FIRST_START, firstStart);
    m_cache.SetLength(PARA_CACHE::OTHER_START, otherStart);
}

// Gives the block style only if it has an edge to show. ResetEdgeCache asks the neighbours through
// the same method, so a neighbour with an edgeless block does not continue this one.
const esBlockStyle* esPara::EdgeBlockOf(esStyleSheet* sheet) const
{
    const esParaStyle* style = sheet ? GetStyle(sheet) : nullptr;
    // Block index 0 is no block style.
    if (!style || !style->m_wBlock) return nullptr;
    const esBlockStyle* block = sheet->m_blockSheet[style->m_wBlock];
    return block && block->IsHasBlockEdge(FALSE) ? block : nullptr;
}

// Adds the edge flags and spaces to a cache that reset_cache has already cleared. Without an edge
// block it leaves the record as it is.
void esPara::ResetEdgeCache(esStyleSheet* sheet, const esParaStyle* style, const esPara* prev, const esPara* next)
{
    if (!style) return;
    const esBlockStyle* block = EdgeBlockOf(sheet);
    if (!block) return;
    WORD& flags = m_cache.w[PARA_CACHE::FLAGS];
    flags |= PARA_CACHE::HAS_EDGE;
    const int h = (int)block->GetEdgeSize(sheet).cy;
    const int inner = block->m_wInsideTB;
    // Stored for every paragraph with an edge, also one in the middle of a block; the two outer
    // slots are written further down only for the sides where the block ends.
    m_cache.SetLength(PARA_CACHE::EDGE_EXTRA, inner + h);
    if (block->IsAutoClose()) flags |= PARA_CACHE::EDGE_AUTO_CLOSE;
    // A neighbour continues the block when it shows the same edge in the same question.
    auto continues = [&](const esPara* n)
    {
        if (!n || n->GetQues() != m_pQues) return false;
        const esBlockStyle* other = n->EdgeBlockOf(sheet);
        return other && block->IsEqualEdge(other);
    };
    // A side without a continuing neighbour ends the block there (opens it on top, closes it at
    // the bottom); a framed block may leave that edge out.
    auto endSide = [&](const esPara* neighbour, WORD ends, WORD noEdge, BYTE frameBit, int outside, int slot)
    {
        if (continues(neighbour)) return;
        flags |= ends;
        int extra = inner + outside;
        if (block->GetType() && (block->m_byFrame & frameBit))
            flags |= noEdge;
        else
            extra += h;
        // With an inside space of 60, an outside space of 100 and an edge of 20 the side takes
        // 180, or 160 when the frame leaves that edge out. An exam gap of 200 already in the slot
        // stays, since the two are not added.
        m_cache.SetLength(slot, std::max(m_cache.GetLength(slot), extra));
    };
    // A missing neighbour counts as one that does not continue, so the first and last paragraphs
    // end the block on their outer side.
    endSide(prev, PARA_CACHE::EDGE_OPENS, PARA_CACHE::NO_TOP_EDGE, 0x04, block->m_wOutsideAbove, PARA_CACHE::EXTRA_TOP);
    endSide(next, PARA_CACHE::EDGE_CLOSES, PARA_CACHE::NO_BOTTOM_EDGE, 0x08, block->m_wOutsideBelow,
            PARA_CACHE::EXTRA_BOTTOM);
}

// Compares the flag and three style indexes and nothing else. A change of text, font or style
// contents under the same indexes goes unnoticed here unless the INVALID bit is set.
int esPara::is_invalid_cache() const
{
    if (m_cache.w[PARA_CACHE::FLAGS] & PARA_CACHE::INVALID) return 1;
    if (m_cache.w[PARA_CACHE::STYLE] != m_wStyle) return 1;
    // The cache was computed against the visible neighbours: a hidden one in between changes
    // nothing.
    if (m_cache.w[PARA_CACHE::PREV_STYLE] != StyleOf(GetPrevVisible())) return 1;
    if (m_cache.w[PARA_CACHE::NEXT_STYLE] != StyleOf(GetNextVisible())) return 1;
    return 0;
}

int esPara::IsFixedHead() const
{
    const tag_ZABC* pos = GetChrPositions();
    if (!m_nLength || !pos) return 0;
    // The tab rule in RecalcLayout marks each record up to its tab, so looking at the first one is
    // enough.
    if (pos[0].w & kFixedByRule) return 1;
    for (int i = 0; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        // Codes below ES_CHR_OBJECT are stepped over. The first character above it means ordinary
        // text leads the paragraph, and the first object decides the answer alone, whatever
        // follows it.
        if (c > ES_CHR_OBJECT) return 0;
        if (c != ES_CHR_OBJECT) continue;
        // Template boxes (48), answer boxes (38) and blank boxes (16).
        const esChrObj* obj = GetChrObj(i);
        return obj && (obj->Is(48) || obj->Is(38) || obj->Is(16)) ? 1 : 0;
    }
    return 0;
}

// Gives the raw indents; the callers turn them into line starts. The result is 1 when the
// first-line indent is dropped, and left and right are filled in that case too.
int esPara::GetIndentMetrics(esStyleSheet* sheet, int& left, int& right, int& first)
{
    // The outputs are zeroed before the sheet is tested, because callers use them without checking
    // the result.
    left = right = first = 0;
    if (!sheet) return 0;
    const int F = sheet->GetFontHeight(GetPosFont(0), 1.0f);
    const esParaStyle* style = GetStyle(sheet);
    const esIndentStyle* indent = IndentOf(style, sheet);
    if (indent)
    {
        right = indent->GetRight(F);
        left = indent->GetLeft(F);
    }
    int ignored = 0;
    // Any alignment value that contains bit 2 drops the first-line indent.
    if (style && (style->GetHorzAlign() & 2)) ignored = 1;
    // A hanging paragraph keeps its indent whatever its drop-cap style says, since the following
    // lines are placed by it.
    if (style && !ignored && !style->IsHanging() && style->m_wDropcap)
    {
        const esDropcapStyle* drop = sheet->m_dropcapSheet.GetStyleObj(style->m_wDropcap);
        if (drop && drop->IsIgnorIndnet()) ignored = 1;
    }
    if (!ignored && indent) first = indent->GetIndentEx(F);
    // The box keeps room for the text however large the indents are.
    if (esObject* parent = GetParent(); parent && parent->isKindOf(esParaBox::ID()))
    {
        int limit = INT_MAX;
        static_cast<const esParaBox*>(parent)->NormalEdgeIndent(left, first, right, limit);
    }
    return ignored;
}

// Works in two modes. With bCompare clear it stores this paragraph's values; with it set it
// compares them with the stored ones and or-s a bit for each difference, so one structure can
// gather the differences of a whole series of paragraphs. The storing call has to come first.
void esPara::GetMetrics(esStyleSheet* sheet, tag_UIMETRICS* metrics)
{
    if (!metrics) return;
    sheet = LayoutSheet(sheet);
    int left = 0;
    int right = 0;
    int first = 0;
    const int ignored = GetIndentMetrics(sheet, left, right, first);
    const esParaStyle* style = GetStyle(sheet);
    const bool hanging = style && style->IsHanging();
    // A hanging first line starts at the left indent here in every case; the distinction that
    // reset_cache makes for dangled styles and fixed heads does not apply.
    int firstStart = hanging ? left : left + first;
    int otherStart = hanging ? left + first : left;
    if (ignored) firstStart = otherStart = left;
    const WORD tab = style ? style->m_wTab : 0;
    if (!metrics->bCompare)
    {
        metrics->nFirstStart = firstStart;
        metrics->nOtherStart = otherStart;
        metrics->nRight = right;
        metrics->wTab = tab;
        // 10 is 15 without bits 1 and 4, so a dropped first-line indent can be told from one that
        // is zero.
        metrics->dwFlags = ignored ? 10 : 15;
        return;
    }
    if (metrics->nRight != right) metrics->dwFlags |= 0x800;
    if (metrics->nFirstStart != firstStart) metrics->dwFlags |= 0x100;
    if (metrics->nOtherStart != otherStart) metrics->dwFlags |= 0x200;
    // The left indent is not stored itself and is recovered as the smaller start. With left 400
    // and first 200 the starts are 600 and 400, or 400 and 600 when hanging, and both give 400.
    if (std::min(metrics->nFirstStart, metrics->nOtherStart) != left) metrics->dwFlags |= 0x400;
    if (metrics->wTab != tab) metrics->dwFlags |= 0x1000;
}

int esPara::GetLeftIndent(esStyleSheet* sheet)
{
    sheet = LayoutSheet(sheet);
    const esIndentStyle* indent = IndentOf(GetStyle(sheet), sheet);
    return indent ? indent->GetLeft(sheet->GetFontHeight(GetPosFont(0), 1.0f)) : 0;
}

int esPara::GetRegionLeading(esStyleSheet* sheet)
{
    sheet = LayoutSheet(sheet);
    const esIndentStyle* indent = IndentOf(GetStyle(sheet), sheet);
    return indent ? indent->GetRegion(sheet->GetFontHeight(GetPosFont(0), 1.0f)) : 0;
}

// Reads the two spaces from the cache without refreshing it, so the result is current only after
// reset_cache has run for the present styles.
int esPara::GetLineHeight(esStyleSheet* sheet) const
{
    sheet = LayoutSheet(sheet);
    const int F = sheet ? sheet->GetFontHeight(m_wFont, 1.0f) : 0;
    return F + m_cache.GetLength(PARA_CACHE::SPACE_BEFORE) + m_cache.GetLength(PARA_CACHE::SPACE_AFTER);
}

// Sums the rows already laid out and gives 0 before there are any. The sum ends at the first row
// that is not a text row.
int esPara::GetHeight() const
{
    int h = 0;
    for (esBaseParaRow* row = m_pFirstRow; row && dynamic_cast<esParaRow*>(row); row = row->m_pNextRow) h += row->height();
    return h;
}

int esPara::GetSpacingFormLeading(esFontSheet* sheet, int absolute)
{
    const int F = sheet ? sheet->GetFontHeight(m_wFont, 1.0f) : 0;
    const int L = m_wLineExtra;
    // A negative value is an extra in layout units and a positive one a percentage on top of 100.
    // For a font height of 200, -50 gives 250 absolute or 125 percent, and 50 gives 300 absolute
    // or 150 percent.
    if (L < 0)
    {
        if (absolute) return F - L;
        // A font height of 1 or less gives no percentage to speak of.
        return F > 1 ? (F - L) * 100 / F : 100;
    }
    if (L > 0 && absolute) return F * (L + 100) / 100;
    return L + 100;
}

// Widens both values in place by the paragraph's line spacing and returns the half leading it
// added on each side, which GetDropFont needs to take the outer halves off again.
int esPara::ToBestMetric(int& ascent, int& descent) const
{
    const int h = ascent + descent;
    const int half = GetLeading(h) >> 1;
    ascent += half;
    descent += half;
    // What the spacing asks for beyond the leading is split evenly as well. A spacing smaller than
    // the sum changes nothing, so the line is not shrunk here.
    const int d = GetSpacing(h) - (ascent + descent);
    if (d > 0)
    {
        ascent += d >> 1;
        descent += d >> 1;
    }
    // Both are rounded down to multiples of 64: 250 becomes 192.
    ascent &= ~63;
    descent &= ~63;
    return half;
}

int esPara::GetUsebleWidth(int pos, esStyleSheet* sheet)
{
    esParaRow* row = nullptr;
    for (esBaseParaRow* r = m_pFirstRow; r && !row; r = r->m_pNextRow)
    {
        esParaRow* p = dynamic_cast<esParaRow*>(r);
        if (p && p->IsContain(pos)) row = p;
    }
    // A position without a laid-out row, or a row outside a column, gives 0. Any other result is
    // at least 800, so 0 clearly means that there is no layout.
    if (!row || !row->m_pColumn) return 0;
    int left = 0;
    int right = 0;
    int first = 0;
    GetIndentMetrics(LayoutSheet(sheet), left, right, first);
    // The first-line indent is taken off twice: a column of 8000 with left 400, right 200 and
    // first 300 leaves 6800.
    return std::max(row->m_pColumn->m_rcColumn.Width() - left - right - 2 * first, 800);
}

int esPara::CalcMaxWidth(eg_gui::GDC* dc, esStyleSheet* sheet)
{
    if (IsModified()) RecalcLayout(dc, sheet, 1, nullptr);
    const tag_ZABC* pos = GetChrPositions();
    if (!pos || m_nLength == 0) return 0;
    int widest = 0;
    for (int i = 0; i < m_nLength; i++)
        if (GetAt(i) == 10) widest = std::max(widest, pos[i].x - pos[0].x);
    // There is one record more than there are characters, and its x is where the last character
    // ends.
    return std::max(widest, pos[m_nLength].x - pos[0].x);
}

int esPara::CalcWidthForNoWrap(esStyleSheet* sheet)
{
    if (is_invalid_cache()) reset_cache(sheet);
    const tag_ZABC* pos = GetChrPositions();
    const int end = pos ? pos[m_nLength].x : 0;
    return end + m_cache.GetLength(PARA_CACHE::RIGHT_INDENT) + m_cache.GetMaxLineStart() + 1000;
}

// ---------------------------------------------------------------- rows

void esPara::AppendRow(esStyleSheet* sheet, esBaseParaRow* row)
{
    if (!row) return;
    if (dynamic_cast<esParaRow*>(row) && (row->m_dwFlags & 0x7000))
    {
        // A row with any of the break bits gets exactly one back, chosen by the paragraph that
        // follows: a break of 0x2000 stays 0x2000, 0x1000 becomes 0x4000, and anything else, or no
        // following paragraph, gives 0x1000. Rows without these bits pass unchanged.
        row->m_dwFlags &= ~0x7000u;
        if (esPara* following = next())
        {
            const esParaStyle* style = following->GetStyle(LayoutSheet(sheet));
            const WORD breaks = style ? style->GetBreaks() : 0;
            row->m_dwFlags |= breaks == 0x2000 ? 0x2000u : breaks == 0x1000 ? 0x4000u : 0x1000u;
        }
        else
        {
            row->m_dwFlags |= 0x1000;
        }
    }
    // This is the overload with one argument, which does the linking, and not a recursion.
    AppendRow(row);
}

// Cuts the list before the given row and hands back the rest still chained; no row is deleted, so
// the caller has to keep or free them. Null takes the whole list. A row that is not in the list
// gives null and leaves the list alone.
esBaseParaRow* esPara::DetachParaRows(esBaseParaRow* from)
{
    if (!from)
    {
        esBaseParaRow* head = m_pFirstRow;
        m_pFirstRow = m_pLastRow = nullptr;
        return head;
    }
    esBaseParaRow* prev = nullptr;
    for (esBaseParaRow* row = m_pFirstRow; row; prev = row, row = row->m_pNextRow)
    {
        if (row != from) continue;
        if (prev)
            prev->m_pNextRow = nullptr;
        else
            m_pFirstRow = nullptr;
        // Null when the cut is at the first row, which leaves both ends of the list empty
        // together.
        m_pLastRow = prev;
        return from;
    }
    return nullptr;
}

// A position that no row claims falls to the last text row before the first row of another kind.
// Null means the paragraph does not begin with a text row.
esParaRow* esPara::GetRow(const ePos& pos) const
{
    esParaRow* last = nullptr;
    for (esBaseParaRow* row = m_pFirstRow; row; row = row->m_pNextRow)
    {
        esParaRow* prow = dynamic_cast<esParaRow*>(row);
        if (!prow) break;
        if (prow->InRow(pos)) return prow;
        last = prow;
    }
    return last;
}

// Unlike GetRow, this steps over rows of other kinds and goes on searching behind them.
esParaRow* esPara::GetStartRow(UINT line) const
{
    for (esBaseParaRow* row = m_pFirstRow; row; row = row->m_pNextRow)
    {
        esParaRow* prow = dynamic_cast<esParaRow*>(row);
        if (prow && prow->GetLineNumber() == line) return prow;
    }
    return nullptr;
}

// ---------------------------------------------------------------- the driver's entry

esPara* esPara::RebuildParaRows(esLayouter* layouter)
{
    if (!layouter) return nullptr;
    esStyleSheet* sheet = LayoutSheet(layouter->GetStyleSheet());
    // The cache has to be fresh before the layouter sees the paragraph; the hidden case hands it
    // over directly and the space below is read from it.
    if (is_invalid_cache()) reset_cache(sheet);
    if (IsHidden())
    {
        layouter->LayoutHiddenPara(this, &m_cache);
        return nullptr;
    }
    // The break comes before the state is saved, so the saved state is the one after the break.
    layouter->ApplyBreakBefore(this);
    layouter->SaveParaState(this);
    layouter->BeginPara(this);
    // A paragraph returned here goes straight up to the caller, and the space below is not added.
    // Null from this method means that the paragraph is finished.
    if (esPara* again = layouter->LayoutPara(this)) return again;
    const int below = m_cache.GetLength(PARA_CACHE::SPACE_AFTER) + m_cache.GetLength(PARA_CACHE::EXTRA_BOTTOM);
    if (below) layouter->SkipSpace(below, 0);
    return nullptr;
}

// ---------------------------------------------------------------- positions

void esPara::OnPreLayout(eg_gui::GDC* dc, esStyleSheet* sheet)
{
    if (IsModified())
    {
        // The rows hold character ranges of the old text, so they go before the text is measured
        // again.
        RemoveAllRows();
        RecalcLayout(dc, sheet, 1, nullptr);
        m_bModified = 0;
    }
    // Anchored objects are placed again by this layout.
    for (int i = 0; i < m_nLength; i++)
    {
        if (GetAt(i) != 8 && GetAt(i) != 6) continue;
        esChrObj* obj = GetChrObj(i);
        if (!obj) continue;
        if (obj->isKindOf(esCvsAnchor::ID()))
            static_cast<esCvsAnchor*>(obj)->SetRow(nullptr);
        else if (esDataTable* table = IsTable(i))
            table->RemoveAllRows();
    }
}

// ---------------------------------------------------------------- positions of rows

namespace
{
// The row's rectangle in its page's coordinates and the main column it climbs to; the
// rectangle alone without a column.
esMainColumn* ParaRowOnPage(const esBaseRow* row, zRect& rect)
{
    rect = row->m_rcRow;
    if (!row->m_pColumn) return nullptr;
    int x = 0, y = 0;
    esMainColumn* main = row->m_pColumn->OffXY(x, y, 1);
    rect.OffsetRect(x, y);
    return main;
}
} // namespace

// The flag affects the left side alone; the top is in page coordinates either way. For a row at
// 300 in a column at 2000 the left is 2300 with the flag and 2000 without it.
zPoint esPara::GetLeftTop(int onPage) const
{
    const esBaseParaRow* first = GetFirstRow();
    if (!first) return zPoint(0, 0);
    zRect rc;
    ParaRowOnPage(first, rc);
    return zPoint(onPage ? rc.left : rc.left - first->m_rcRow.left, rc.top);
}

int esPara::GetVertOffset(int pos, int top) const
{
    const esBaseParaRow* first = GetFirstRow();
    const esParaRow* row = nullptr;
    for (const esBaseParaRow* r = first; r; r = r->m_pNextRow)
    {
        const esParaRow* p = dynamic_cast<const esParaRow*>(r);
        // A row owns the positions from its first up to but not including its end. The last row
        // also takes the end position, so a caret behind the text finds a row.
        if (p && pos >= p->m_nFirst && (pos < p->m_nEnd || !p->m_pNextRow))
        {
            row = p;
            break;
        }
    }
    if (!first || !row) return 0;
    const int y = top ? row->m_rcRow.top : row->m_rcRow.bottom;
    // Within one column, outside the main text or without columns, the plain distance on the page
    // is enough.
    if (row->m_pColumn == first->m_pColumn || !IsMainObj() || !first->m_pColumn || !row->m_pColumn)
    {
        zRect a, b;
        ParaRowOnPage(first, a);
        ParaRowOnPage(row, b);
        return (top ? b.top : b.bottom) - a.top;
    }
    // Across columns: the rest of the first column, the columns between, and the row's place
    // in its own.
    int offset = first->m_pColumn->m_rcColumn.Height() - first->m_rcRow.top;
    for (const esColumn* c = first->m_pColumn->m_pNext; c && c != row->m_pColumn; c = c->m_pNext)
        offset += c->m_rcColumn.Height();
    // With columns 5000 high, a first row at 4200 leaves 800; one column between adds 5000, and a
    // row top at 300 gives 6100 in all.
    return offset + y;
}

void esPara::UnionFollowRect(const ePos& from, const ePos& to, esUpdateRect* rect)
{
    if (!rect || IsHidden() || !GetFirstRow()) return;
    // An end of the range that lies in another paragraph opens this one on that side, so a
    // paragraph in the middle of a selection is covered from 0 to its length.
    const int a = from.Owner() == this ? from.Pos() : 0;
    const int b = to.Owner() == this ? to.Pos() : m_nLength;
    const esParaRow* first = dynamic_cast<const esParaRow*>(GetFirstRow());
    if (first && first->IsDropcapRow() && first->m_nFirst >= a && first->m_nFirst < b)
    {
        zRect rc;
        if (esMainColumn* main = ParaRowOnPage(first, rc)) rect->UnionRect(main->GetPgIdx(), &rc);
    }
    for (int i = std::max(a, 0); i < std::min(b, m_nLength); i++)
    {
        if (esDataTable* table = IsTable(i))
        {
            table->GetBounding(0, table->GetRowCount(), rect);
            continue;
        }
        // A canvas that moves with the text repaints where it stands on its page.
        esCvsAnchor* anchor = GetAt(i) == ES_CHR_CANVAS_ANCHOR ? dynamic_cast<esCvsAnchor*>(GetChrObj(i)) : nullptr;
        if (esAnchoredObj* canvas = anchor ? anchor->GetAnchoredObj() : nullptr)
        {
            RECT bounds = canvas->GetOutlineRect();
            esUpdateRect::UnionOf(bounds, canvas->GetAnchoredSolidRect());
            rect->UnionRect(canvas->page(), &bounds);
        }
    }
}

// Measures the paragraph on one line without building rows. Without a sheet the metric comes back
// as constructed.
ESLINE_METRIC esPara::LayoutForSample(eg_gui::GDC* dc, esStyleSheet* sheet)
{
    ESLINE_METRIC metric;
    sheet = LayoutSheet(sheet);
    if (!sheet) return metric;
    if (CheckBulletState(sheet)) set_modify_flag();
    OnChrChange(0, m_nLength);
    if (esBullet* bullet = GetBullet(); bullet && bullet->IsNumber())
    {
        // The sample shows the first number of a list. The head is invalidated with it, since it
        // was built for the earlier number.
        bullet->SetNumber(1);
        m_pLineHead->Invalid(1);
    }
    tag_ZABC* pos = MakeChrPositions();
    pos[0].x = 0;
    if (m_nLength) ResetChrPosition(dc, 0, 0, 1.0f, 0, sheet, nullptr);
    sheet->GetAscDesc(m_wFont, metric.nAscent, metric.nDescent);
    // This follows the measuring because the first line's start depends on the records through
    // IsFixedHead.
    reset_cache(sheet);
    metric.nWidth = pos[m_nLength].x;
    return metric;
}

// The mode decides how much is redone. 0 only measures, as typing does; 1 also classifies the
// characters again; 2 classifies only if the relations are not valid. Any mode but 0 rebuilds the
// line head and invalidates the cache.
void esPara::RecalcLayout(eg_gui::GDC* dc, esStyleSheet* sheet, int full, esAbcMap* map)
{
    sheet = LayoutSheet(sheet);
    // Measuring writes every record from the first character on: they are cleared only for a
    // drop cap or an empty paragraph, which it does not measure.
    CloseGap();
    // The array is reused only when it has exactly one record more than the text has characters;
    // otherwise a new one is made.
    tag_ZABC* pos = m_pPos && m_nPosCount == m_nLength + 1 ? m_pPos : MakeChrPositions();
    // A full layout classifies again: styles and line-breaking rules may have changed.
    if (full == 1) InvalidateRelations();
    if (full == 1 || (full == 2 && !(m_wState & ES_TS_RELATION_VALID))) ResetChrRelation(sheet);
    if (full && m_pLineHead) m_pLineHead->Rebuild(dc, this, sheet);
    int start = 0;
    // The index of the dropped character, or -1. Characters 0 to n are measured in the drop font
    // and the rest in their own, starting at n + 1.
    const int n = GetDropcapInfo(3, sheet);
    if (n >= 0 || m_nLength == 0) std::fill(pos, pos + m_nLength + 1, tag_ZABC());
    pos[0].x = 0;
    if (n >= 0)
    {
        ResetDropcapCharPosition(dc, sheet, n + 1);
        start = n + 1;
    }
    if (start < m_nLength) ResetChrPosition(dc, start, 0, 1.0f, 0, sheet, map);
    const esParaStyle* style = GetStyle(sheet);
    // The first tab within the first-line indent reaches exactly to the indent.
    if (start == 0 && !GetBullet() && style && style->IsNormalIndent())
    {
        const esIndentStyle* indent = IndentOf(style, sheet);
        const int A = indent ? indent->GetIndentEx(sheet->GetFontHeight(m_wFont, 1.0f)) : 0;
        for (int i = 0; i < m_nLength && pos[i].x <= A; i++)
        {
            if (GetAt(i) != 9 || IsTab(sheet, i, 0x8000)) continue;
            // With an indent of 800, a tab at 300 and the next character at 500, everything behind
            // the tab moves by 300 and the tab becomes 500 wide. A tab that ran past the indent
            // gives a negative shift and pulls the text back.
            move_backward_chars(i + 1, A - pos[i + 1].x);
            // The width lies in the low 24 bits and the flags above them, so the flags survive the
            // new width.
            pos[i].w = (pos[i].w & ~0xFFFFFFu) | (DWORD)std::clamp(A - pos[i].x, 0, 0xFFFFFF);
            for (int k = 0; k <= i; k++) pos[k].w = (pos[k].w | kFixedByRule) & ~kMeasuredTab;
            break;
        }
    }
    std::vector<int> bars;
    if (style && style->m_wTab && sheet)
    {
        if (const esTabStyle* tabs = sheet->m_tabSheet.GetStyleObj(style->m_wTab))
        {
            // A stop keeps its kind in the top four bits and its position in the low 24:
            // 0x30000320 is a bar at 800. Stops of other kinds are left out of this list.
            for (int k = 0; k < tabs->GetCount(); k++)
                if (((tabs->GetStop(k) >> 28) & 0xF) == 3) bars.push_back((int)(tabs->GetStop(k) & 0xFFFFFF));
        }
    }
    SetBarTabs(bars.empty() ? nullptr : bars.data(), (int)bars.size());
    m_bModified = 0;
    // New records can change the answer of IsFixedHead and with it the start of the first line, so
    // the next layout has to compute the cache again. Mode 0 keeps the cache.
    if (full) m_cache.w[PARA_CACHE::FLAGS] |= PARA_CACHE::INVALID;
}

void esPara::ResetDropcapCharPosition(eg_gui::GDC* dc, esStyleSheet* sheet, int count)
{
    m_bModified = 0;
    tag_ZABC* pos = GetChrPositions();
    if (!pos) return;
    int offset = 0;
    // GetDropFont returns a clone, which this method owns and deletes at its end. Without a font
    // the text characters get a width of 0.
    esFont* drop = GetDropFont(sheet, offset);
    const int dropHeight = drop ? drop->GetFontHeight() : 0;
    esFontMetrics* metrics = sheet ? sheet->GetMetrics() : esFontMetrics::GetDefault();
    int x = 0;
    count = std::min(count, m_nLength);
    for (int i = 0; i < count; i++)
    {
        const WCHAR c = GetAt(i);
        int width = 0;
        if (c == ES_CHR_OBJECT)
        {
            if (esCharEx* obj = dynamic_cast<esCharEx*>(GetChrObj(i)))
            {
                const int own = sheet ? sheet->GetFontHeight(obj->GetFont(), 1.0f) : 0;
                // An object grows with the drop font; a font of height 1 or less cannot scale it.
                const double scale = own > 1 ? (double)dropHeight / own : 1.0;
                // An object 400 wide in a font of height 200 becomes 1200 wide beside a drop font
                // of height 600.
                width = (int)(obj->Width() * scale);
            }
        }
        else if (c >= 32 && drop)
        {
            ABC abc;
            // The trailing part counts by its size, so a glyph that leans over its cell still gets
            // room: 10, 100 and -5 give 115.
            if (metrics->GetCharABC(dc, drop, c, &abc)) width = abc.abcA + (int)abc.abcB + std::abs(abc.abcC);
        }
        // Widths below zero are cut off, so the positions cannot run backwards.
        width = std::clamp(width, 0, 0xFFFF);
        pos[i].x = x;
        pos[i].y = 0;
        pos[i].w = (DWORD)width;
        x += width;
    }
    // The record behind the drop gets its x here, where the normal text begins.
    pos[count].x = x;
    delete drop;
}

// ---------------------------------------------------------------- drop caps

int esPara::GetDropcapInfo(DWORD what, esStyleSheet* sheet)
{
    sheet = LayoutSheet(sheet);
    // The font is asked for before the drop-cap style is tested, so this question gets an answer
    // from a paragraph without a drop cap as well.
    if (what == 1)
    {
        for (int i = 0; i < m_nLength; i++)
        {
            const WCHAR c = GetAt(i);
            if (c >= 32) return GetFontAt(i);
            if (c == ES_CHR_OBJECT)
            {
                const esTextItem* item = dynamic_cast<const esTextItem*>(GetChrObj(i));
                return item ? item->GetFont() : m_wFont;
            }
        }
        return m_wFont;
    }
    const esDropcapStyle* drop = DropcapOf(this, sheet);
    if (!drop) return -1;
    switch (what)
    {
    case 0:
        return 1;
    case 2:
        return (drop->m_wFlags & kDropLines) + 1;
    case 3:
        // Leading blanks are not dropped: the first visible character or content object is.
        for (int i = 0; i < m_nLength; i++)
        {
            const WCHAR c = GetAt(i);
            // The characters passed over still belong to the drop: RecalcLayout measures n + 1 of
            // them, so blanks before the letter take the drop font too.
            if (c > 32) return i;
            if (c == ES_CHR_OBJECT)
            {
                esChrObj* obj = GetChrObj(i);
                if (dynamic_cast<esTextItem*>(obj) || (obj && obj->Is(64))) return i;
                // An object that cannot be dropped ends the search, and the paragraph then has no
                // drop even if text follows.
                return -1;
            }
        }
        return -1;
    case 4:
        return drop->m_wDistance;
    case 16:
        return (drop->m_wFlags >> 5) & 1;
    case 32:
        return (drop->m_wFlags >> 6) & 1;
    default:
        return -1;
    }
}

// The caller owns the returned font. The offset is set to 0 first, and stays so when there is no
// sheet or no font.
esFont* esPara::GetDropFont(esStyleSheet* sheet, int& offset)
{
    sheet = LayoutSheet(sheet);
    offset = 0;
    if (!sheet) return nullptr;
    const int index = GetDropcapInfo(1, sheet);
    esFont* F0 = sheet->GetFont(index, 1.0f);
    if (!F0) return nullptr;
    int a = 0;
    int d = 0;
    sheet->GetAscDesc(index, a, d);
    const int half = ToBestMetric(a, d);
    esFont* font = nullptr;
    const esDropcapStyle* drop = DropcapOf(this, sheet);
    // A font of its own lends everything but the height, which is computed below in both cases.
    if (drop && (drop->m_wFlags & kDropOwnFont))
    {
        const esFont* own = sheet->GetFont(drop->m_wFont, 1.0f);
        font = own ? own->Clone() : F0->Clone();
    }
    else
    {
        font = F0->Clone();
    }
    // Without a drop cap the line count comes back as -1, and one line is used instead.
    const int L = std::max(GetDropcapInfo(2, sheet), 1);
    // The height of all dropped lines less the half leading above the first and below the last.
    // For three lines of 320 with a half of 20 it is 920, which gives an offset of 20 + 46 = 66
    // and a font height of 828 * 0.70866142, cut to 586.
    const int t = L * (a + d) - 2 * half;
    offset = half + t / 20;
    // A drop smaller than one unit still gets a font of height 1.
    font->m_nHeight = std::max(1, (int)((int)(t * 9 / 10) * kUnitsToHeight));
    return font;
}

// ---------------------------------------------------------------- typing relayout

int esPara::QuickRelayout(int pos, int, esUpdateRect* rect, esStyleSheet* sheet)
{
    // The result 1 means that the rows match the text, and 0 that this short way does not apply
    // and the paragraph needs a full layout.
    if (!IsModified()) return 1;
    if (!m_pFirstRow) return 0;
    sheet = LayoutSheet(sheet);
    esParaRow* first = dynamic_cast<esParaRow*>(m_pFirstRow);
    // An edit before the end of the drop-cap row can change which characters are dropped, so the
    // short way is given up.
    if (first && first->IsDropcapRow() && pos < first->m_nEnd)
    {
        const esParaStyle* style = GetStyle(sheet);
        const esDropcapStyle* drop =
            style && sheet && style->m_wDropcap ? sheet->m_dropcapSheet.GetStyleObj(style->m_wDropcap) : nullptr;
        if (drop && (drop->m_wFlags & 0xF)) return 0;
    }
    for (esBaseParaRow* row = m_pFirstRow; row; row = row->m_pNextRow)
        if (row->m_dwFlags & 0x400) return 0;
    // Classified here because RecalcLayout in mode 0 does not do it. Bit 1 of the result rules out
    // the short way.
    if (ResetChrRelation(sheet) & 1) return 0;
    eg_gui::GDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SetMapMode(MM_TEXT);
    // The thread's width map: kept while the same paragraph is edited.
    esAbcMap* map = esAbcMap::GetThreadMap();
    map->Bind(this);
    RecalcLayout(&dc, sheet, 0, map);
    if (IsHidden())
    {
        // A hidden paragraph has nothing to place; its row just has to reach the new end of the
        // text.
        if (esParaRow* row = dynamic_cast<esParaRow*>(m_pFirstRow)) row->m_nEnd = m_nLength;
        return 1;
    }
    const tag_ZABC* records = GetChrPositions();
    if (!records) return 0;
    // Keeps the measured records as they are before the rows are redone. RecalcLayout has cleared
    // the modified mark, so OnPreLayout would not measure again after a failure and would take
    // whatever stood in the array.
    std::vector<tag_ZABC> saved(records, records + m_nLength + 1);
    esConner conner(this, nullptr, sheet, &dc);
    conner.SetDefTabStep(GetTabSetpSize());
    if (conner.xQuickRelayoutLines(this, pos, rect)) return 1;
    RemoveAllRows();
    tag_ZABC* now = GetChrPositions();
    if (now) std::copy(saved.begin(), saved.end(), now);
    return 0;
}

// ---------------------------------------------------------------- character spacing

int esPara::GetChCount(int from, int to) const
{
    // Counts the characters that spacing can be spread over: blanks and objects count, tabs and
    // line breaks do not. The range is clipped to the text.
    int n = 0;
    for (int i = std::max(from, 0); i < std::min(to, m_nLength); i++)
    {
        const WCHAR c = GetAt(i);
        if (c >= 32 || c == ES_CHR_OBJECT) n++;
    }
    return n;
}

// Stretching widens the part of the row before its last break, and squeezing narrows the whole row
// to make room for what follows. The result is the size of the step, positive in both directions,
// and 0 means that nothing was changed.
int esPara::OnAdjustCharSpacing(esStyleSheet* sheet, esParaRow* row, int stretch)
{
    sheet = LayoutSheet(sheet);
    const tag_ZABC* pos = GetChrPositions();
    if (!row || !pos) return 0;
    const int s = row->m_nFirst;
    const int e = std::min(row->m_nEnd, m_nLength);
    if (s >= e) return 0;
    const int free = row->m_nFreeSpace;
    int step = 0;
    if (stretch)
    {
        // Stays at the row's start when no break is found; the count is then 0 and the method
        // leaves before dividing by it.
        int point = s;
        for (int i = e - 1; i >= s; i--)
        {
            const WCHAR c = GetAt(i);
            if (c == 9 || c == 10)
            {
                point = i + 1;
                break;
            }
            if ((c >= 32 || c == ES_CHR_OBJECT) && (GetRelation(i) & 0x200))
            {
                point = i;
                break;
            }
        }
        const int k = GetChCount(s, point);
        if (k <= 0) return 0;
        step = 400 / k + 1;
        if (point < e)
        {
            const int w = std::min((pos[e].x - pos[point].x) / 2, 400);
            // Spreads the free space and half of the tail, at most 400 of it, over the characters
            // in front. With 300 free, a tail of 600 and 20 characters this is 600 / 20 + 1 = 31,
            // scaled to 21 and raised to 22.
            step = (int)(((free + w) / k + 1) * kUnitsToHeight) + 1;
        }
        step = std::clamp(step, 1, 50);
        AdjustCharSpacing(sheet, s, point, step);
        return step;
    }
    const int k = GetChCount(s, e);
    if (k <= 0) return 0;
    // The piece to pull up ends behind the next tab, line break or marked character, or at the end
    // of the text if there is none.
    int m = m_nLength;
    for (int i = e; i < m_nLength; i++)
    {
        const WCHAR c = GetAt(i);
        if (c == 9 || c == 10 || (GetRelation(i) & 0x200))
        {
            m = i + 1;
            break;
        }
    }
    step = 400 / k + 1;
    const int width = pos[std::min(m, m_nLength)].x - pos[e].x;
    // The row has to give up what the piece needs beyond the free space, plus 400 in reserve. With
    // a piece of 500, 200 free and 20 characters this is 700 / 20 + 1 = 36, scaled to 25 and
    // raised to 26. With enough free space the basic step stays.
    if (m > e && free < width + 400) step = (int)(((width + 400 - free) / k + 1) * kUnitsToHeight) + 1;
    step = std::clamp(step, 1, 50);
    AdjustCharSpacing(sheet, s, e, -step);
    return step;
}

// ---------------------------------------------------------------- answer space

int esPara::GetBlankSize(esStyleSheet* sheet, esColumnItem* item, BLANKINFO* info)
{
    sheet = LayoutSheet(sheet);
    esQues* ques = GetQues();
    if (!ques || !info || !item || !sheet) return 0;
    // Only the last paragraph of a run of blanks answers, so the space is not reserved once for
    // each of them.
    if (next() && next()->GetNature() == 11) return 0;
    // What the question's trailing paragraphs already take: blank paragraphs up to the text,
    // and the text itself when it counts into the blank.
    int used = 0;
    bool metText = false;
    for (esPara* p = this; p && p->GetQues() == ques; p = p->back())
    {
        if (p->GetNature() == 11)
        {
            if (!metText) used += p->GetHeight();
            continue;
        }
        // Going backwards, text ends the walk unless it counts into the blank. Once it has been
        // met, blank paragraphs above it are skipped and only text is added.
        if (!ques->IsTextInBlank()) break;
        metText = true;
        used += p->GetHeight();
    }
    int a = 0, d = 0;
    sheet->GetAscDesc(m_wFont, a, d);
    ToBestMetric(a, d);
    const int h = a + d;
    // The wanted size is a percentage of one line: a line of 320 at 500 percent is 1600, and 640
    // already used leaves 960. More use than that leaves 0.
    const int total = std::max(h * ques->GetBlankPercent() / 100 - used, 0);
    const int minimum = std::clamp(h * ques->GetBlankMinPercent() / 100 - used, 0, total);
    *info = BLANKINFO{ques->IsInvisable() ? 0x100u : 0u, used, 0, total, minimum};
    int usable = item->GetUsableHeight();
    const int full = item->height();
    if (usable >= total)
    {
        info->nToPlace = total;
        info->dwFlags |= 0x400;
        return 1;
    }
    // The blank is cut to the room left here, which is acceptable down to the minimum; the
    // remainder is dropped.
    if (usable >= minimum)
    {
        info->nToPlace = usable;
        info->dwFlags |= 0x800;
        return 1;
    }
    if (ques->IsLocked())
    {
        // The blank stays with its question: what does not fit here fills whole columns after.
        if (usable >= h) info->dwFlags |= 0x800;
        int g = total - usable;
        // With a total of 3000, 500 usable and columns of 1000, the rest of 2500 takes two whole
        // columns and leaves 500, so 3000 is placed. A column without height skips the loop, which
        // would otherwise not end.
        while (full > 0 && g > full)
        {
            g -= full;
            usable += full;
        }
        // A last piece smaller than the minimum is raised to it, so the sum can come out above the
        // total.
        usable += std::max(g, minimum);
        if (usable <= 0) return 0;
        info->nToPlace = usable;
        return 1;
    }
    // Not enough room for the least part: the blank moves to the next column whole.
    info->dwFlags |= 0x800;
    // The negative sign marks a blank that is not placed here, and its size is limited to one
    // column: a total of 3000 with columns of 1000 gives -1000.
    info->nToPlace = -std::min(full, total);
    return 1;
}
