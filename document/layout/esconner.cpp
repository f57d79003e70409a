// The line composer: reading runs, taking them into the line, cutting over-wide words, sizing
// tabs, the quick relayout of existing rows and the line accumulator.
#include "document/layout/esconner.h"
#include "document/layout/esconner_text.h"
#include <algorithm>
#include <cstdlib>
#include "document/layout/esupdaterect.h"
#include "document/layout/eschoiinfo.h"
#include "document/layout/escolumn.h"
#include "document/layout/escolumnitem.h"
#include "document/layout/eslayouter.h"
#include "document/layout/eslinehead.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esfontmetrics.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/layout/esrow.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"

namespace
{
// Record word 3: the width (or a tab's size) and the tab kind.
const DWORD kWidthMask = 0xFFFFFF;
// The kind takes bits 27 and 28 of the record word, above the 24 width bits, so a tab's size and
// its kind can be changed separately as long as sizes are clamped to kWidthMask.
const int kTabKindShift = 27;
const DWORD kTabKindMask = 3u << kTabKindShift;
// Relation bits 16-19: the tab's leader kind.
const int kLeaderShift = 16;
const DWORD kLeaderMask = 0xFu << kLeaderShift;
// A font flag that marks a block tab and stops tab recomputation.
const DWORD kBlockTabFont = 0x8000;

// The kinds set in this code are 0 for a tab of the default step, 1 for one at a paragraph stop, 2
// for a column tab that bounds a choice cell and 3 for a block tab.
int TabKindOf(const tag_ZABC& r)
{
    return (int)((r.w & kTabKindMask) >> kTabKindShift);
}
} // namespace

// ---------------------------------------------------------------- construction

esConner::esConner(esPara* para, esLayouter* layouter, esStyleSheet* sheet, eg_gui::GDC* dc)
    : m_pPara(para), m_pLayouter(layouter), m_pRow(nullptr), m_pSheet(sheet), m_pLiner(nullptr), m_pDC(dc),
      m_nCurFont(-1), m_wOptions(0), m_nLineStart(0), m_nChoiColumn(0), m_nDropEnd(-1), m_nDefTabStep(3000),
      m_nRetries(0)
{
    // The same starting values as in reset_liner. metric() raises them by maximum, so 100 is the
    // smallest ascent a line can have until something assigns it directly, as the drop cap does.
    m_nTextAscent = 100;
    m_nTextDescent = 0;
    m_nAscent = 100;
    m_nDescent = 0;
    if (!para) return;
    m_nDefTabStep = para->GetTabSetpSize();
    if (const esParaStyle* style = para->GetStyle(sheet))
    {
        if (style->Check(8)) m_wOptions |= O_NO_END_PUNCT;
        if (style->Check(256)) m_wOptions |= O_NO_EXTRA;
        if (style->GetVertAlignment() == 0) m_wOptions |= O_BASELINE;
        if (style->IsHanging()) m_wOptions |= O_HANGING;
        if (style->m_wTab != 0) m_wOptions |= O_TAB_STOPS;
    }
    else
    {
        // A paragraph without a style is treated like one whose vertical alignment is 0.
        m_wOptions |= O_BASELINE;
    }
    if (sheet)
    {
        const WORD layout = sheet->m_wLayoutOptions;
        if ((layout & 3) == 2) m_wOptions |= O_HALF_FULL_STOP;
        if (layout & 0x10) m_wOptions |= O_KEEP_OFFSET;
        if (layout & 0x40) m_wOptions |= O_SHEET_6;
    }
    // The index of the drop cap's last character. A negative value means there is none, and the
    // tests in MakeLineForNormal and take_single_runs rely on that.
    m_nDropEnd = para->GetDropcapInfo(3, sheet);
}

// The choice info is owned and deleted here. The delay list holds plain pointers to the
// paragraph's anchor objects, so clearing it deletes none of them.
esConner::~esConner()
{
    delete m_pChoiInfo;
    m_delay.clear();
}

// Changes the two kind bits and leaves the size in the same word alone. Without records it does
// nothing.
void esConner::SetTabKind(int i, int kind)
{
    tag_ZABC* pos = Records();
    if (!pos) return;
    pos[i].w = (pos[i].w & ~kTabKindMask) | ((DWORD)kind << kTabKindShift);
}

// ---------------------------------------------------------------- metrics

void esConner::metric(int textAscent, int textDescent, int ascent, int descent)
{
    const int extra = m_pPara->ToBestMetric(textAscent, textDescent);
    // The extra goes both above and below, so an extra of 50 makes the content 100 taller. The
    // text pair is not changed here.
    if (extra && !(m_wOptions & O_NO_EXTRA))
    {
        ascent += extra;
        descent += extra;
    }
    // Without baseline alignment each pair is split evenly about the middle: ascent 800 and
    // descent 200 become 500 and 500, so runs of different sizes are centred on one another.
    if (!(m_wOptions & O_BASELINE))
    {
        textAscent = textDescent = (textAscent + textDescent) / 2;
        ascent = descent = (ascent + descent) / 2;
    }
    // Values grow and do not shrink while a line is read. A run that is rejected has therefore
    // already raised them, and reset_liner has to clear them before the next line.
    m_nTextAscent = std::max(m_nTextAscent, textAscent);
    m_nTextDescent = std::max(m_nTextDescent, textDescent);
    m_nAscent = std::max(m_nAscent, ascent);
    m_nDescent = std::max(m_nDescent, descent);
}

void esConner::metric(WORD font)
{
    // The last measured font is remembered so that a stretch in one font costs a single lookup.
    // load_for_normal skips characters on the strength of the same field, so it must change
    // together with the measures.
    if ((short)font == m_nCurFont || !m_pSheet) return;
    m_nCurFont = (short)font;
    m_dwFlags |= F_METRIC;
    int a = 0;
    int d = 0;
    m_pSheet->GetAscDesc(font, a, d);
    metric(a, d, a, d);
}

void esConner::metric(esLineHead* head)
{
    if (!head || !m_pSheet) return;
    // The head's font is the content pair; its tags' measures raise the text pair.
    int a = 0;
    int d = 0;
    head->GetAscDsc(a, d, m_pPara);
    int fa = 0;
    int fd = 0;
    // Index 0xFFFF stands for a head without a font of its own. The content pair then stays 0 and
    // the text pair comes from the head's measures alone.
    if (head->GetFontIdx() != 0xFFFF) m_pSheet->GetAscDesc(head->GetFontIdx(), fa, fd);
    metric(std::max(a, fa), std::max(d, fd), fa, fd);
    // Index 0xFFFF turns into -1 here, the value for no font measured, so the first character
    // after such a head is still measured.
    m_nCurFont = (short)head->GetFontIdx();
    m_dwFlags |= F_METRIC;
}

// The text pair comes from the object's font and the content pair from the object's own size, so a
// tall object raises its line without raising the text metrics that joined lines are spaced by.
// m_nCurFont is left as it was.
void esConner::metric(esCharEx* object)
{
    if (!object) return;
    int a = 0;
    int d = 0;
    if (m_pSheet) m_pSheet->GetAscDesc(object->GetFont(), a, d);
    metric(a, d, object->m_nAscent, object->m_nDescent);
    if (object->Is(192)) m_dwFlags |= F_NOTE;
}

void esConner::metric_eqobj(int index)
{
    // An object of another class gives null here, which metric() ignores, so the character then
    // adds nothing to the line's height.
    esCharEx* object = dynamic_cast<esCharEx*>(m_pPara->GetChrObj(index));
    metric(object);
    if (object && object->Is(64)) m_dwFlags |= F_EMBEDDER;
}

// ---------------------------------------------------------------- reading runs

UINT esConner::ReadChars(int start)
{
    // Inside a choice area of several columns each cell is one run.
    if (m_pChoiInfo && m_pChoiInfo->m_byColumns > 1 && start >= m_pChoiInfo->m_nAreaStart)
    {
        if (ESCHOI* cell = m_pChoiInfo->FindCell(start))
        {
            // The line began with text in front of the choice area, so it ends just before the
            // cell and the cells start on a line of their own.
            if (m_nLineStart < m_pChoiInfo->m_nAreaStart)
            {
                m_p2 = start - 1;
                m_dwFlags |= F_LINE_ENDS;
                return ES_CONNER_LINE_END;
            }
            // A cell is read as a unit from its first character. A start further inside it, as
            // when a cell's text goes on in another line, falls through to the normal reading.
            if (start == cell->nStart) return load_for_choi(cell, start);
        }
    }
    return load_for_normal(start);
}

// Handles the codes below 32 that are no tab or line feed. A result of 0 lets the caller read on,
// and anything else ends the run with m_p2 already set.
UINT esConner::read_mark(int index, WCHAR c)
{
    switch (c)
    {
    case ES_CHR_BOOKMARK:
        m_dwFlags |= F_BOOKMARK;
        return 0;
    case ES_CHR_NOTE:
        m_dwFlags |= F_NOTE;
        return 0;
    case ES_CHR_CANVAS_ANCHOR:
    case ES_CHR_TABLE_ANCHOR:
        return EnqueueToDelay(index);
    default:
        return 0;
    }
}

// Reads one run, the smallest piece placed as a whole, and leaves its last index in m_p2. For "ab
// cd" with plain spaces and no break flags, the first run ends at index 2, taking the space with
// it. The second starts at 3, meets the end of the text and sets m_p2 to 5, the length.
UINT esConner::load_for_normal(int start)
{
    const int length = m_pPara->length();
    const tag_ZABC* pos = Records();
    // Every character of the paragraph passes here: read in place, nothing edits the text
    // while it is composed.
    m_pPara->CloseGap();
    const WCHAR* text = m_pPara->TextInPlace();
    const WORD* fonts = m_pPara->FontsInPlace();
    const DWORD* relations = m_pPara->RelationsInPlace();
    // True while the run consists of spaces marked POS_SPACE_RUN. Such a run holds nothing
    // visible: a character, object, tab or plain space ends it just before itself.
    bool spaceRun = false;
    int end = -1;
    // Before the text every code reads as 0, which changes nothing.
    for (int i = std::max(start, 0);; i++)
    {
        // Inside a word: visible codes of the font already measured, no break after them.
        if (!spaceRun)
            while (i < length && text[i] > 32 && (short)fonts[i] == m_nCurFont &&
                   !(relations && (relations[i] & esText::REL_BREAK_AFTER)))
                i++;
        // At the end of the text m_p2 is the length, one past the last character. Code that
        // indexes with it has to clamp first, as px() and CalcLineWidth do.
        if (i >= length)
        {
            m_p2 = length;
            return ES_CONNER_TEXT_END;
        }
        const WCHAR c = text[i];
        bool endsWith = false;
        switch (c)
        {
        case ES_CHR_OBJECT:
            if (m_pPara->IsChoice(i))
            {
                // After a block tab, the next choice mark or tab starts a new line, so the current
                // one ends in front of it.
                if (m_dwFlags & F_BLOCK_TAB)
                {
                    m_p2 = i - 1;
                    return ES_CONNER_LINE_END;
                }
                if (spaceRun && i != start)
                {
                    m_p2 = i - 1;
                    return ES_CONNER_RUN;
                }
                // A result of 0 means the choice mark needs no run end of its own, and reading
                // goes on behind it.
                if (UINT r = read_choi(i)) return r;
                break;
            }
            if (spaceRun)
            {
                m_p2 = i - 1;
                return ES_CONNER_RUN;
            }
            metric_eqobj(i);
            break;
        case 9:
            if (m_dwFlags & F_BLOCK_TAB)
            {
                m_p2 = i - 1;
                return ES_CONNER_LINE_END;
            }
            if (spaceRun && i != start)
            {
                m_p2 = i - 1;
                if (esChoiInfo::IsColumned(m_pPara)) m_dwFlags |= F_LINE_ENDS;
                return ES_CONNER_RUN;
            }
            // A tab with POS_FIXED_TAB is passed over like any other position of the run. It gets
            // no kind and no new size.
            if (!pos || !(pos[i].w & esText::POS_FIXED_TAB))
            {
                if (UINT r = read_tab(i)) return r;
            }
            break;
        case 10:
            // The line feed belongs to the line it ends, so m_p2 includes it. CalcLineWidth leaves
            // it out of the width.
            m_dwFlags |= F_PARA_END;
            m_p2 = i;
            return ES_CONNER_LINE_END;
        case 32:
            if (!pos || !(pos[i].w & esText::POS_SPACE_RUN))
            {
                if (spaceRun)
                {
                    m_p2 = i - 1;
                    return ES_CONNER_RUN;
                }
                if ((short)fonts[i] != m_nCurFont) metric(fonts[i]);
                // A plain space closes the run and is part of it, so the next run begins with the
                // following word.
                endsWith = true;
            }
            else if (i == start)
            {
                spaceRun = true;
            }
            else if (!spaceRun)
            {
                // A marked space after a word ends the word's run before it. The spaces then form
                // the next run, which starts at this index.
                m_p2 = i - 1;
                return ES_CONNER_RUN;
            }
            break;
        default:
            if (c > 32)
            {
                if (spaceRun)
                {
                    m_p2 = i - 1;
                    return ES_CONNER_RUN;
                }
                if ((short)fonts[i] != m_nCurFont) metric(fonts[i]);
            }
            else if (UINT r = read_mark(i, c))
                return r;
            break;
        }
        if (endsWith || (relations && (relations[i] & esText::REL_BREAK_AFTER)))
        {
            end = i;
            break;
        }
    }
    // A run that ends on the last character is reported as the end of the text. With length 3 and
    // a space at index 2, m_p2 becomes 3 and the caller does not ask for another, empty run.
    if (end + 1 >= length) end = length;
    m_p2 = end;
    return end == length ? ES_CONNER_TEXT_END : ES_CONNER_RUN;
}

// Cuts a run that is too wide even for an empty line. It extends m_p2 character by character and
// returns the last forced break position once the line from m_nLineStart is wider than width. With
// characters 400 wide, a width of 1000 and a break allowed after each, it stops at the third
// (1200) and returns the second.
UINT esConner::load_for_force(int width, int start)
{
    const int length = m_pPara->length();
    int remembered = -1;
    for (int i = start;; i++)
    {
        if (i >= length)
        {
            m_p2 = length;
            return ES_CONNER_TEXT_END;
        }
        const WCHAR c = CharAt(i);
        if (c >= 32 || c == ES_CHR_OBJECT)
        {
            m_p2 = i;
            // Without a remembered position reading goes on even when the width is exceeded, so
            // the cut takes at least one character and the line moves forward. The test comes
            // before the measuring, so the character that overflows does not raise the line's
            // height.
            if (GetWidth() > width && remembered >= 0)
            {
                m_p2 = remembered;
                return ES_CONNER_RUN;
            }
            if (c == ES_CHR_OBJECT)
                metric_eqobj(i);
            else
                metric(m_pPara->GetFontAt(i));
        }
        else if (c == 10)
        {
            m_dwFlags |= F_PARA_END;
            m_p2 = i;
            return ES_CONNER_LINE_END;
        }
        else if (UINT r = read_mark(i, c))
            return r;
        // Remembered after the width test, so the position was either within the width or is the
        // first break possible at all.
        if (Relation(i) & esText::REL_FORCED_BREAK) remembered = i;
    }
}

// Classifies a tab that load_for_normal has reached. An ordinary tab closes the run, together with
// any word in front of it.
UINT esConner::read_tab(int index)
{
    tag_ZABC* pos = Records();
    // A measured tab that still carries an offset from an earlier layout has it removed before it
    // is sized again. The cached tab sums were built on the old records, and their key would not
    // notice the change, so they go too.
    if (pos && pos[index].y && (pos[index].w & esText::POS_MEASURED_TAB))
    {
        m_pPara->remove_char_offsets(index);
        forget_tab_run();
    }
    const int length = m_pPara->length();
    if (m_pPara->IsTab(m_pSheet, index, (WORD)kBlockTabFont))
    {
        SetTabKind(index, 3);
        m_dwFlags |= F_BLOCK_TAB;
        // A block tab inside a line takes all the text up to the next tab or choice mark into its
        // run. At the start of the line it is a run of its own.
        if (index > m_nLineStart) return read_block(index + 1);
    }
    else if (esChoiInfo::IsColumned(m_pPara))
    {
        // A column tab bounds a choice cell.
        SetTabKind(index, 2);
        return read_choi(index);
    }
    else
    {
        SetTabKind(index, 0);
        m_dwFlags |= F_TAB;
    }
    m_p2 = index;
    if (index + 1 >= length)
    {
        m_p2 = index + 1;
        return ES_CONNER_TEXT_END;
    }
    return ES_CONNER_RUN;
}

// Reads the text of a block without stopping at spaces or break positions, so the block is placed
// as a whole or not at all. It ends before the next tab or choice mark, after a line feed or at
// the end of the text.
UINT esConner::read_block(int from)
{
    const int length = m_pPara->length();
    for (int i = from;; i++)
    {
        if (i >= length)
        {
            m_p2 = length;
            return ES_CONNER_TEXT_END;
        }
        const WCHAR c = CharAt(i);
        if (c == 9 || (c == ES_CHR_OBJECT && m_pPara->IsChoice(i)))
        {
            m_p2 = i - 1;
            return ES_CONNER_RUN;
        }
        if (c == 10)
        {
            m_dwFlags |= F_PARA_END;
            m_p2 = i;
            return ES_CONNER_LINE_END;
        }
        if (c == ES_CHR_CANVAS_ANCHOR || c == ES_CHR_TABLE_ANCHOR)
        {
            if (UINT r = EnqueueToDelay(i)) return r;
        }
        else if (c == ES_CHR_OBJECT)
        {
            metric_eqobj(i);
        }
        else if (c >= 32)
        {
            metric(m_pPara->GetFontAt(i));
        }
    }
}

// ---------------------------------------------------------------- widths

int esConner::CalcLineWidth(int from, int to) const
{
    const int length = m_pPara->length();
    const tag_ZABC* pos = Records();
    if (length == 0 || !pos) return 0;
    from = std::clamp(from, 0, length);
    to = std::min(to, length - 1);
    if (to >= 0 && CharAt(to) == 10) to--;
    // An empty range, such as a line that holds just a line feed, has no width, except that the
    // paragraph's start keeps the offset of the first record.
    if (from > to) return from == 0 ? pos[0].x : 0;
    // Record x values are running positions, with one record more than there are characters, so to
    // + 1 is valid even for the last one. With x values 0, 400, 800 and 1200, characters 1 to 2
    // are 1200 - 400 = 800 wide.
    int width = pos[to + 1].x - pos[from].x;
    const DWORD last = Relation(to);
    // A line whose last character has one of these two relation bits is narrowed. The last
    // character loses its full width w with O_NO_END_PUNCT, otherwise half of it (200 of 400),
    // unless O_HALF_FULL_STOP is set and bit 0x20 is not. The first character's offset y also
    // goes, except at the paragraph's start or with O_KEEP_OFFSET.
    if (last & 0x30)
    {
        if (from != 0 && !(m_wOptions & O_KEEP_OFFSET)) width -= pos[from].y;
        if (to > 0)
        {
            const int w = (int)(pos[to].w & kWidthMask);
            if (m_wOptions & O_NO_END_PUNCT)
                width -= w;
            else if (!(m_wOptions & O_HALF_FULL_STOP) || (last & 0x20))
                width -= w / 2;
        }
    }
    return std::max(width, 0);
}

// Measures from the start of the line, not of the run, and leaves out the sizes of measured tabs,
// which CalcWidth adds.
int esConner::GetWidth() const
{
    return std::max(CalcLineWidth(m_nLineStart, m_p2), 100);
}

// The width the line would have with the current run, its tabs sized for a line between left and
// right. It is asked again for run after run, so the tab sizes found so far are kept in m_tabRun
// and only the end of the line is worked out anew.
int esConner::CalcWidth(int left, int right)
{
    int tabs = 0;
    const tag_ZABC* pos = (m_dwFlags & F_TAB) ? Records() : nullptr;
    if (pos && m_pChoiInfo)
        tabs = RecalcTabSize(m_nLineStart, m_p2, left, right);
    else if (pos)
    {
        const int to = tab_end(m_p2);
        const int startX = pos[std::clamp(m_nLineStart, 0, m_pPara->length())].x;
        TabRun& run = m_tabRun;
        // The kept sums hold for the same line, records, start position, edges and step, and for a
        // range that has not become shorter. Any difference sizes all tabs again from the line's
        // start.
        if (run.lineStart != m_nLineStart || run.records != pos || run.startX != startX || run.left != left ||
            run.right != right || run.step != m_nDefTabStep || to < run.to)
        {
            run = TabRun();
            run.records = pos;
            run.lineStart = m_nLineStart;
            run.startX = startX;
            run.left = left;
            run.right = right;
            run.step = m_nDefTabStep;
            run.sum = size_tabs(std::max(m_nLineStart, 0), to, left, right, 0, &run);
        }
        else if (!run.stopped)
        {
            // The short path does not visit earlier tabs again. If one of them stands at a
            // paragraph stop and is already in the line, the liner must still learn that its size
            // may be out of date.
            if (run.firstStop >= 0 && run.firstStop < m_p1 && m_pLiner) m_pLiner->m_dwFlags |= F_TABS_STALE;
            // The last sized tab again (its text may have grown), then only what is new: there is
            // no tab between it and the old end.
            int sum = run.sum;
            // Only a tab at a paragraph's stop sizes itself by the text after it: one of the
            // default step keeps its size.
            if (run.last >= 0 && (m_wOptions & O_TAB_STOPS))
                sum = size_tabs(run.last, run.last, left, right, run.sumBefore, &run, to);
            // Goes on after the old end with the sum so far. If the tabs up to there came to 2600
            // and the last, sized 600, now needs 450, the sum goes from 2000 + 600 to 2450 before
            // new tabs are added.
            run.sum = size_tabs(std::max(run.to + 1, 0), to, left, right, sum, &run);
        }
        run.to = to;
        tabs = run.sum;
    }
    // Record positions do not yet contain the tab sizes, so the two parts are added. expand_tabs
    // moves the positions when the paragraph is finished.
    return std::max(tabs + CalcLineWidth(m_nLineStart, m_p2), 100);
}

int esConner::GetTotalSpacing() const
{
    int spacing = 0;
    // In a full layout the measures come from the layouter, in a quick relayout from the existing
    // row that is being refilled.
    if (m_pLayouter)
        spacing = m_pLayouter->GetIndentedWidth();
    else if (m_pRow)
        spacing = m_pRow->GetSpacing();
    return std::max(spacing, 0);
}

int esConner::IsEntiretySpace() const
{
    if (!m_pLayouter) return 1;
    return m_pLayouter->m_nLineLeft == m_pLayouter->m_nIndentLeft ? 1 : 0;
}

// Tells whether something can be taken off the line: a run is already placed, or the first run has
// at least two characters with codes from 8 up. Lower codes are marks and do not count.
int esConner::IsSplitable() const
{
    if (m_p1 > m_nLineStart) return 1;
    const int last = std::min(m_p2, m_pPara->length() - 1);
    int n = 0;
    for (int i = m_nLineStart; i <= last; i++)
    {
        if (CharAt(i) >= 8 && ++n > 1) return 1;
    }
    return 0;
}

int esConner::IsBuffered() const
{
    return m_pLiner && m_pLiner->IsUsable() ? 1 : 0;
}

// Sizes the line's tabs again with the text that really follows them. Paragraphs without tab stops
// are skipped, because a tab of the default step does not depend on that text.
void esConner::UpdateTabSize(int from, int to)
{
    if (!(m_wOptions & O_TAB_STOPS)) return;
    if (m_pLayouter)
        RecalcTabSize(from, to, m_pLayouter->m_nLineLeft, m_pLayouter->m_nLineLeft + m_pLayouter->GetLineWidth());
    else if (m_pRow)
        RecalcTabSize(from, to, m_pRow->m_nContentLeft, m_pRow->m_nContentRight);
}

int esConner::RecalcTabSize(int from, int to, int left, int right)
{
    // The sizes are rewritten without the bookkeeping of CalcWidth, so its kept sums must not be
    // used afterwards.
    forget_tab_run();
    if (!(m_dwFlags & F_TAB) || !Records()) return 0;
    return size_tabs(std::max(from, 0), tab_end(to), left, right, 0, nullptr);
}

// The last index whose tab may be sized. It can lie before the range's start, in which case
// size_tabs does nothing.
int esConner::tab_end(int to) const
{
    to = std::min(to, m_pPara->length() - 1);
    // Tabs inside choice cells are sized when the cells are put onto their columns.
    if (m_pChoiInfo && m_pChoiInfo->m_byColumns > 1) to = std::min(to, m_pChoiInfo->m_nAreaStart - 1);
    return to;
}

// Sizes the measured tabs from from to to and returns the total. The sum passed in is that of the
// tabs before from, run (if given) records where to go on next time, and textEnd is how far the
// text after a tab may be read when its range ends earlier.
int esConner::size_tabs(int from, int to, int left, int right, int sum, TabRun* run, int textEnd)
{
    if (textEnd < 0) textEnd = to;
    tag_ZABC* pos = Records();
    const int startX = pos[std::clamp(m_nLineStart, 0, m_pPara->length())].x;
    m_pPara->CloseGap();
    const WCHAR* text = m_pPara->TextInPlace();
    const int length = m_pPara->length();
    for (int i = from; i <= to; i++)
    {
        if (i < 0 || i >= length || text[i] != 9 || !(pos[i].w & esText::POS_MEASURED_TAB)) continue;
        if (m_pSheet)
        {
            const esFont* font = m_pSheet->GetFont(m_pPara->GetFontAt(i), 1.0f);
            if (font && font->Is(kBlockTabFont))
            {
                // A block tab leaves itself and everything after it unsized. The mark keeps
                // CalcWidth from trying to go on past it.
                if (run) run->stopped = true;
                break;
            }
        }
        if (run)
        {
            // Keeps the first tab at a paragraph stop that is no longer the last one. CalcWidth
            // sizes just the last tab again, so this index is how it finds out about the earlier
            // ones.
            if (run->last >= 0 && run->last != i && run->firstStop < 0 && TabKindOf(pos[run->last]) == 1)
                run->firstStop = run->last;
            run->last = i;
            run->sumBefore = sum;
        }
        // The tab's place on the line: with left 500, 1200 of text before it and 300 of earlier
        // tabs it is 2000. A default step of 3000 then gives the tab a size of 1000.
        const int distance = left + (pos[i].x - startX) + sum;
        const int size = std::clamp(get_tab_size(i, textEnd, distance, right), 0, (int)kWidthMask);
        pos[i].w = (pos[i].w & ~kWidthMask) | (DWORD)size;
        sum += size;
        // This tab was placed with an earlier run and its size depends on the text after it. The
        // mark makes CreateRow or xResetLine size it again once the line is complete.
        if (TabKindOf(pos[i]) == 1 && i < m_p1 && m_pLiner) m_pLiner->m_dwFlags |= F_TABS_STALE;
    }
    return sum;
}

// Uses the first stop in the style's list that lies beyond distance and leaves a positive size,
// else the next multiple of the default step. Besides returning the size it stores the tab's kind
// and leader.
int esConner::get_tab_size(int tab, int to, int distance, int limit)
{
    DWORD leader = 0;
    const DWORD relation = Relation(tab) & ~kLeaderMask;
    const esParaStyle* style = m_pPara->GetStyle(m_pSheet);
    if ((m_wOptions & O_TAB_STOPS) && style && m_pSheet)
    {
        if (const esTabStyle* stops = m_pSheet->m_tabSheet.GetStyleObj(style->m_wTab))
        {
            for (int k = 0; k < stops->GetCount(); k++)
            {
                const DWORD stop = stops->GetStop(k);
                // A stop packs its position in the low 24 bits, the leader in bits 24 to 27 and
                // the kind in bits 28 to 30. Kind 3 is passed over.
                const int at = (int)(stop & kWidthMask);
                const int kind = (int)((stop >> 28) & 7);
                if (at <= distance || kind == 3) continue;
                int size = at - distance;
                // Translates the stop's kind for calc_tab_size: 2 and 1 are divisors of the text's
                // width, the two characters are what to align at. With 2000 to the stop and 600 of
                // text, kind 1 centres the text (1700) and kind 2 ends it at the stop (1400).
                static const int kAlign[6] = {0, 2, 1, 0, '.', '='};
                if (kind >= 1 && kind <= 5 && kind != 3) size = calc_tab_size(tab, to, size, kAlign[kind]);
                const DWORD stopLeader = leader ? leader : (stop >> 24) & 0xF;
                // Text too wide for its alignment gives no positive size, and the next stop is
                // tried.
                if (size > 0)
                {
                    m_pPara->SetChrFlags(tab, relation | (stopLeader << kLeaderShift));
                    SetTabKind(tab, 1);
                    return size;
                }
            }
        }
    }
    // Writes the relation without the old leader bits, so a leader from a stop the tab no longer
    // uses disappears.
    m_pPara->SetChrFlags(tab, relation | (leader << kLeaderShift));
    SetTabKind(tab, 0);
    const int step = m_nDefTabStep <= 0 ? 3000 : m_nDefTabStep;
    // Near the right edge the tab takes a whole step, which carries the line past the limit
    // instead of squeezing the tab into the rest.
    if (distance + step > limit) return step;
    // A tab that already stands on a multiple advances a full step: at distance 3000 with step
    // 3000 the size is 3000, not 0.
    return step - std::abs(distance) % step;
}

// Shortens size so that the text after the tab is aligned at the stop. That text reaches to the
// next measured tab, a line feed or to. A result of 0, as when the character to align at is not
// found, sends get_tab_size to the next stop.
int esConner::calc_tab_size(int tab, int to, int size, int align)
{
    const tag_ZABC* pos = Records();
    if (!pos) return 0;
    static const WCHAR kRelations[] = u"<=>\u2264\u2265\u2248";
    int end = tab + 1;
    for (; end <= to; end++)
    {
        const WCHAR c = CharAt(end);
        if (c == 10 || (c == 9 && (pos[end].w & esText::POS_MEASURED_TAB))) break;
        // The text before the point moves left of the stop: with 2000 to the stop and 500 of
        // digits before the point the tab is 1500, and the point stands at the stop.
        if (align == '.' && c == u'.') return size - (pos[end].x - pos[tab + 1].x);
        if (align == '=')
        {
            for (const WCHAR* r = kRelations; *r; r++)
                if (c == *r) return size - (pos[end].x - pos[tab + 1].x);
        }
    }
    const int width = pos[end].x - pos[tab + 1].x;
    if (align == 1 || align == 2) return size - width / align;
    return 0;
}

// ---------------------------------------------------------------- the line

int esConner::append_to_liner(int mode)
{
    // A run of marks alone measures nothing. Taking the font at its first position keeps the line
    // from being placed with bare starting values.
    if (!(m_dwFlags & F_METRIC)) metric(m_pPara->GetPosFont(m_p1));
    int fits = 0;
    // The row is asked first: during a quick relayout it decides what fits, and the layouter is
    // not touched.
    if (m_pRow)
        fits = m_pRow->PlaceToLine(this);
    else if (m_pLayouter)
        fits = m_pLayouter->AppendRun(this, mode);
    // A refused run leaves the liner and m_p1 as they were, so the caller can end the line before
    // it or cut it.
    if (!fits) return 0;
    cache_to_liner();
    return 1;
}

void esConner::cache_to_liner()
{
    if (m_pLiner)
    {
        // The line's first run fixes where the row starts and which column item receives it.
        if (m_p1 == m_nLineStart)
        {
            m_pLiner->m_p1 = m_p1;
            if (m_pLayouter) m_pLiner->ResetDestColumn(m_pLayouter->GetCurItem());
        }
        m_pLiner->m_p2 = m_p2;
        // F_TABS_STALE is set directly in the liner by the tab code, so it is not carried over
        // from the composer's own flags.
        m_pLiner->m_dwFlags |= m_dwFlags & ~F_TABS_STALE;
        m_pLiner->m_nTextAscent = std::max(m_pLiner->m_nTextAscent, m_nTextAscent);
        m_pLiner->m_nTextDescent = std::max(m_pLiner->m_nTextDescent, m_nTextDescent);
        m_pLiner->m_nAscent = std::max(m_pLiner->m_nAscent, m_nAscent);
        m_pLiner->m_nDescent = std::max(m_pLiner->m_nDescent, m_nDescent);
    }
    m_p1 = m_p2 + 1;
    m_p2 = -1;
    // These flags describe the whole line and stay for its next runs; the others belong to the run
    // just placed. F_METRIC stays because the measures and m_nCurFont are kept as well.
    m_dwFlags &= (F_CHOICE | F_BLOCK_TAB | F_TAB | F_METRIC);
}

// Characters that each make a run of their own (ideographs: a line may break after every one)
// are taken at once while the line already placed keeps them all as it is: each of them alone
// would be taken then too, reading them changes nothing else and the line's height stays.
void esConner::take_single_runs()
{
    if (!m_pLayouter || m_pRow || m_pChoiInfo || (m_dwFlags & (F_TAB | F_BLOCK_TAB)) || !(m_dwFlags & F_METRIC) ||
        m_p1 <= m_nOneByOneTo)
        return;
    const int length = m_pPara->length();
    m_pPara->CloseGap();
    const WCHAR* text = m_pPara->TextInPlace();
    const WORD* fonts = m_pPara->FontsInPlace();
    const DWORD* relations = m_pPara->RelationsInPlace();
    // Most runs are words: the next character alone is no run of its own.
    if (!relations || m_p1 < 0 || m_p1 + 2 >= length || !(relations[m_p1] & relations[m_p1 + 1] & esText::REL_BREAK_AFTER))
        return;
    // The text's last character ends the text rather than a run; punctuation narrows a line
    // that ends with it, so a longer stretch would not be the wider one.
    int end = m_p1;
    // Stays within the font already measured and stops before punctuation that would narrow the
    // line end. The last character of the text is not accepted either, so the stretch never
    // swallows the end of the paragraph.
    while (end + 1 < length && text[end] > 32 && (short)fonts[end] == m_nCurFont &&
           (relations[end] & esText::REL_BREAK_AFTER) && !(relations[end] & 0x30))
        end++;
    // The loop stops on the first character that does not qualify, so one step back gives the last
    // that does. From 4 with 4 to 9 qualifying it stops at 10 and the stretch ends at 9.
    end--;
    if (end <= m_p1) return;
    // A stretch that reaches the drop cap's end would jump over the test in MakeLineForNormal that
    // builds the drop cap.
    if (m_nDropEnd >= 0 && m_nLineStart <= m_nDropEnd && end >= m_nDropEnd) return;
    m_p2 = end;
    if (!m_pLayouter->TakesRunAsIs(this))
    {
        // The line ends inside the stretch: its characters are fitted one by one.
        m_p2 = -1;
        // Up to this index the function returns at once, so the same stretch is not tried again
        // after every character.
        m_nOneByOneTo = end;
        return;
    }
    cache_to_liner();
}

// Mode 0 starts a new line at m_p1. Modes 1 and 2 go back to the start of the current line, and
// mode 2 also keeps a few of its flags, for the forced cut. The delay list is emptied in each
// case, because reading the line again fills it again.
void esConner::reset_liner(int mode)
{
    if (mode == 0)
    {
        m_nLineStart = m_p1;
        m_dwFlags = 0;
    }
    else
    {
        m_p1 = m_nLineStart;
        m_dwFlags = mode == 2 ? (m_dwFlags & 0xF000001) : 0;
    }
    m_delay.clear();
    forget_tab_run();
    // Forgetting the font makes the next character measure itself, which is needed because the
    // measures start again from their lowest values.
    m_nCurFont = -1;
    m_nTextAscent = 100;
    m_nTextDescent = 0;
    m_nAscent = 100;
    m_nDescent = 0;
    m_p2 = -1;
    m_nChoiColumn = 0;
    if (m_pLiner) m_pLiner->Initialize();
    if (m_pLayouter) m_pLayouter->m_dwLineFlags = 0;
    // The first line stands beside the head: its bullet or number counts in its height.
    if (m_p1 == 0 && m_pPara) metric(m_pPara->GetLineHead());
}

void esConner::StartLinerFrom(int index)
{
    m_nLineStart = index;
    m_p1 = index;
    reset_liner(1);
}

// Ends the line with the runs already placed, before the one that did not fit.
UINT esConner::EndBeforeRun(UINT result)
{
    // The block tab was read with the refused run and has not reached the liner, so the line is
    // marked as ended by it.
    if ((m_dwFlags & F_BLOCK_TAB) && !(m_pLiner->m_dwFlags & F_BLOCK_TAB)) m_pLiner->m_dwFlags |= F_LINE_ENDS;
    const tag_ZABC* pos = Records();
    const bool plainSpace =
        pos && m_p1 < m_pPara->length() && CharAt(m_p1) == 32 && !(pos[m_p1].w & esText::POS_SPACE_RUN);
    return plainSpace ? CheckPushSpaceChar() : result;
}

// Lets a plain space that would start the next line hang at the end of this one. It needs at least
// two characters in the line, the last of them, marks aside, being no space, tab or line feed.
UINT esConner::CheckPushSpaceChar()
{
    const int length = m_pPara->length();
    const tag_ZABC* pos = Records();
    if (!m_pLiner || !pos || m_p1 >= length || CharAt(m_p1) != 32 || (pos[m_p1].w & esText::POS_SPACE_RUN))
        return ES_CONNER_RUN;
    if (m_pLiner->px() - m_pLiner->m_p1 < 1) return ES_CONNER_RUN;
    for (int i = m_pLiner->px(); i >= m_pLiner->m_p1; i--)
    {
        const WCHAR c = CharAt(i);
        if (c <= 6 || (c >= 11 && c <= 31)) continue;
        if (c == 9 || c == 10 || c == 32) return ES_CONNER_RUN;
        break;
    }
    // Both indices move by one, so the liner's end still lies just before the next run's start.
    m_p1++;
    m_pLiner->m_p2++;
    // If the space was the last character there is no further line to build.
    return m_p1 >= length ? ES_CONNER_TEXT_END : ES_CONNER_RUN;
}

void esConner::make_drop_caps()
{
    // With a first row present the drop cap has already been built.
    if (m_pPara->GetFirstRow()) return;
    int offset = 0;
    int a = 0;
    int d = 0;
    if (esFont* font = m_pPara->GetDropFont(m_pSheet, offset))
    {
        if (m_pSheet) m_pSheet->GetMetrics()->GetAscDesc(font, a, d);
        // GetDropFont hands over a font of its own, which has to be deleted once it is measured.
        delete font;
    }
    // Rounded down to a multiple of 64: 1000 becomes 960. The values are assigned rather than
    // raised, so they replace whatever was measured while the run was read.
    m_nAscent = ((a + offset) / 64) * 64;
    m_nDescent = (d / 64) * 64;
    m_p2 = m_nDropEnd;
    m_dwFlags |= F_DROPCAP | F_METRIC;
    append_to_liner(1);
}

// Builds one line in the liner: runs are read and placed until one ends the line or no longer
// fits, then the objects anchored in the line are laid out. RUN, LINE_END and TEXT_END mean the
// line is ready, RECOMPOSE and REFLOW that the caller has to begin again.
UINT esConner::MakeLineForNormal()
{
    reset_liner(0);
    for (;;)
    {
        UINT read = ReadChars(m_p1);
        if (read == ES_CONNER_RECOMPOSE || read == ES_CONNER_REFLOW)
        {
            // Each way of starting again counts against the same limit. Once it is used up the
            // result is taken as an ordinary run, so layouts that keep upsetting each other still
            // come to an end.
            if (++m_nRetries <= kMaxRetries) return read;
            read = ES_CONNER_RUN;
        }
        if (read == ES_CONNER_RESTART)
        {
            if (++m_nRetries <= kMaxRetries)
            {
                reset_liner(1);
                continue;
            }
            read = ES_CONNER_RUN;
        }
        UINT result = ES_CONNER_READ;
        // The run that reaches the drop cap's end is replaced by the drop cap itself, which makes
        // a line of its own.
        if (m_nDropEnd >= 0 && m_nLineStart <= m_nDropEnd && m_p2 >= m_nDropEnd && !m_pPara->GetFirstRow())
        {
            make_drop_caps();
            result = ES_CONNER_RUN;
        }
        else if (append_to_liner(0))
        {
            if (read != ES_CONNER_RUN)
                result = read;
            else if (m_dwFlags & F_PARA_END)
                result = ES_CONNER_RUN;
            else
            {
                take_single_runs();
                continue;
            }
        }
        else if (m_nChoiColumn > 0 && m_pChoiInfo && ++m_nRetries <= kMaxRetries)
        {
            // A line of choice cells does not fit after all: fewer columns, the paragraph again.
            StartNextColumnCount();
            RemoveRows(nullptr);
            return ES_CONNER_RECOMPOSE;
        }
        else if (m_pLiner && m_pLiner->IsUsable())
        {
            result = EndBeforeRun(ES_CONNER_RUN);
        }
        else
        {
            // The run alone is wider than the line: cut it.
            reset_liner(2);
            // Nothing is in the line yet, so moving the run to the next line would not help. It is
            // read again and cut at a forced break.
            m_dwFlags |= F_FORCED;
            const int width = m_pLayouter ? m_pLayouter->GetLineWidth() : (m_pRow ? m_pRow->GetSpacing() : 0);
            const UINT forced = load_for_force(width, m_p1);
            if (forced == ES_CONNER_RECOMPOSE || forced == ES_CONNER_REFLOW) return forced;
            if (!append_to_liner(2))
            {
                if (++m_nRetries > kMaxRetries) return ES_CONNER_TEXT_END;
                reset_liner(1);
                continue;
            }
            result = forced == ES_CONNER_READ ? ES_CONNER_RUN : forced;
        }
        if (result == ES_CONNER_READ) continue;
        // Anchored objects wait until the line is known, because where they go depends on it and
        // they may take space from it.
        const UINT placed = DelayLayoutAnchored();
        if (placed == ES_CONNER_READ) return result;
        if (++m_nRetries > kMaxRetries) return result;
        if (placed == ES_CONNER_REFLOW) return ES_CONNER_REFLOW;
        // An object was placed, so the same line is composed again around it. Objects that now
        // have their rows are not queued a second time, which lets this loop finish.
        reset_liner(1);
    }
}

void esConner::SetNextLineIndent(int flag)
{
    if (!m_pLayouter) return;
    int indent = m_pPara->GetScoundIndent();
    if (m_pChoiInfo && m_p1 >= m_pChoiInfo->m_nAreaStart)
    {
        // Choice lines start at the larger of the two starts, past the row head.
        indent = m_pPara->GetCache().GetMaxLineStart();
        if (esLineHead* head = m_pPara->GetLineHead()) indent = std::max(indent, head->GetTotalSize());
        // A wrapped option goes on after its label.
        if (flag) indent += m_pChoiInfo->m_byColumns <= 1 ? m_pChoiInfo->m_nLabelWidth : m_pChoiInfo->m_nFirstOffset;
    }
    m_pLayouter->SetIndent(indent);
}

// ---------------------------------------------------------------- anchored objects

UINT esConner::EnqueueToDelay(int index)
{
    esChrObj* obj = m_pPara->GetChrObj(index);
    if (!obj) return ES_CONNER_READ;
    if (esTableAnchor* anchor = dynamic_cast<esTableAnchor*>(obj))
    {
        esDataTable* table = anchor->GetTable();
        if (!table) return ES_CONNER_READ;
        // A table that has its rows already, or may not be laid out now, marks the line but is not
        // queued. This is what keeps a restarted line from placing it twice.
        if (table->HasRows() || table->IsBlocked())
        {
            m_dwFlags |= F_ANCHORED;
            return ES_CONNER_READ;
        }
        if (table->IsInline() && index == m_pPara->length() - 1)
        {
            // An inline table at the paragraph's end after other content goes on its own line.
            for (int i = m_nLineStart; i < index; i++)
            {
                // Codes below 7 are marks and do not count as content. With real content before
                // the table, the line ends just in front of the anchor and the table is met again
                // at the start of the next line.
                if (CharAt(i) >= 7)
                {
                    m_p2 = index - 1;
                    m_dwFlags |= F_LINE_ENDS;
                    return ES_CONNER_LINE_END;
                }
            }
        }
        m_dwFlags |= F_ANCHORED;
        m_delay.push_back(anchor);
        return ES_CONNER_READ;
    }
    if (esCvsAnchor* anchor = dynamic_cast<esCvsAnchor*>(obj))
    {
        if (!anchor->GetCanvas()) return ES_CONNER_READ;
        m_dwFlags |= F_ANCHORED;
        // Placed already in this pass: its row stays.
        if (!anchor->GetCanvasRow()) m_delay.push_back(anchor);
    }
    return ES_CONNER_READ;
}

// Stops at the first object whose layout asks for a change: 1 becomes REFLOW, any other value
// RESTART. The objects after it are queued again when the line is read anew.
UINT esConner::DelayLayoutAnchored()
{
    for (esChrObj* obj : m_delay)
    {
        UINT r = 0;
        if (esTableAnchor* table = dynamic_cast<esTableAnchor*>(obj))
            r = LayoutTable(table);
        else if (esCvsAnchor* canvas = dynamic_cast<esCvsAnchor*>(obj))
            r = LayoutCanvas(canvas);
        if (r) return r == 1 ? ES_CONNER_REFLOW : ES_CONNER_RESTART;
    }
    return ES_CONNER_READ;
}

UINT esConner::LayoutCanvas(esCvsAnchor* anchor)
{
    return m_pLayouter ? m_pLayouter->LayoutCanvasAnchor(this, anchor) : 0;
}

UINT esConner::LayoutTable(esTableAnchor* anchor)
{
    esDataTable* table = anchor->GetTable();
    // The liner may have ended before the run that held the anchor. The table then waits for the
    // line that really contains it.
    if (!table || !m_pLiner || anchor->Pos() > m_pLiner->m_p2) return 0;
    if (table->HasRows() || table->IsBlocked()) return 0;
    if (table->IsInline()) return layout_inline_table(anchor);
    return m_pLayouter ? (UINT)m_pLayouter->LayoutTableAnchor(this, table) : 0;
}

// Lays out a table that stands in the text flow. Content before the anchor puts it one line height
// lower; otherwise the text goes on beside its last row or the line is composed again.
UINT esConner::layout_inline_table(esTableAnchor* anchor)
{
    esDataTable* table = anchor->GetTable();
    int offset = 0;
    UINT result = 0;
    if (m_pLiner->m_p1 == 0 && m_pPara->GetLineHead())
    {
        // The first line carries the paragraph's bullet or number, so the table starts below that
        // line.
        offset = m_pLiner->height();
    }
    else if (m_pLiner->IsUsable())
    {
        for (int i = m_pLiner->m_p1; i <= m_pLiner->px(); i++)
        {
            if (CharAt(i) < 7) continue;
            if (i < anchor->Pos())
                offset = m_pLiner->height();
            else
                result = 2;
            // The first real character decides: before the anchor it moves the table below the
            // line, otherwise the result 2 restarts the line once the table is laid out.
            break;
        }
    }
    table->m_nVertOffset = offset;
    const int laid = table->RecalcLayout(m_pLayouter);
    if (offset || result) return result ? result : (UINT)laid;
    // The line goes on beside the table's last row, level with its bottom.
    esTableRow* last = table->m_pLastRow;
    esColumnItem* item = last && m_pLayouter ? m_pLayouter->FindColumnItem(last->m_pColumn) : nullptr;
    if (!item) return (UINT)laid;
    m_pLiner->ResetDestColumn(item);
    m_pLayouter->m_nLineLeft = m_pLayouter->m_nIndentLeft = last->m_rcRow.right - table->m_nRightDist + 200;
    m_pLayouter->m_nLineWidth = 100;
    // Sets the line so that its bottom meets the table's: with the row's bottom at 5000, a bottom
    // distance of 100 and a line height of 600, the line starts at 4300 and ends at 4900.
    item->SetCurrY(last->m_rcRow.bottom - m_pLiner->height() - table->m_nBottomDist);
    return (UINT)laid;
}

// ---------------------------------------------------------------- end of the paragraph

void esConner::expand_tabs()
{
    // The shift carries over from row to row: once a tab has widened one row, the rows after it
    // are passed through as well, even without tabs, because record positions run on through the
    // paragraph.
    int shift = 0;
    for (esBaseParaRow* row = m_pPara->GetFirstRow(); row; row = row->m_pNextRow)
    {
        esParaRow* prow = dynamic_cast<esParaRow*>(row);
        if (!prow || !prow->IsFreshest()) continue;
        if (shift || (prow->m_dwFlags & F_TAB)) shift = prow->ExpandTabs(shift);
    }
    tag_ZABC* pos = Records();
    // The record behind the last character belongs to no row but is needed for the width of the
    // last one, so it is moved here.
    if (shift && pos) pos[m_pPara->length()].x += shift;
}

// Finishes the paragraph when all its lines exist. It returns 0 when the choice cells did not fit
// their columns: the rows are then gone and the paragraph has to be laid out again with the next
// column count.
int esConner::OnEndLayout(int flag)
{
    if (!m_pChoiInfo)
        expand_tabs();
    else if (m_pChoiInfo->m_byColumns <= 1)
        compulete_for_single_column();
    else if (!compulete_for_multi_column())
    {
        if (++m_nRetries <= kMaxRetries)
        {
            StartNextColumnCount();
            RemoveRows(nullptr);
            return 0;
        }
        // With no retries left the rows stay as they are and get the plain tab treatment.
        expand_tabs();
    }
    // Rows are completed after the tabs and choice columns are settled, since both change
    // positions within them.
    for (esBaseParaRow* row = m_pPara->GetFirstRow(); row; row = row->m_pNextRow)
    {
        esParaRow* prow = dynamic_cast<esParaRow*>(row);
        if (prow && prow->IsFreshest()) prow->OnCompleteRow(m_pSheet, flag);
    }
    return 1;
}

void esConner::DeleteRows(esBaseParaRow* row)
{
    while (row)
    {
        esBaseParaRow* next = row->m_pNextRow;
        // The row gives the characters their positions back before it goes, and the next pointer
        // is read before the delete.
        if (esParaRow* prow = dynamic_cast<esParaRow*>(row)) prow->RestoreCharPosition();
        delete row;
        row = next;
    }
}

void esConner::RemoveRows(esBaseParaRow* from)
{
    if (from)
    {
        // Composition goes on from the first character of the first row removed, if that is a text
        // row.
        m_p1 = dynamic_cast<esParaRow*>(from) ? static_cast<esParaRow*>(from)->m_nFirst : m_p1;
        DeleteRows(m_pPara->DetachParaRows(from));
        return;
    }
    if (!m_pLayouter) return;
    // The layouter rolls back first, while the rows still exist; they are detached and deleted
    // after that. The paragraph then begins anew from its first character.
    m_pLayouter->RollbackToPara(m_pPara, 0, 0);
    DeleteRows(m_pPara->DetachParaRows(nullptr));
    m_nLineStart = 0;
    m_p1 = 0;
    forget_tab_run();
    m_pLayouter->BeginPara(m_pPara);
    m_pLayouter->ResetLineBox();
}

void esConner::CheckFirstPunct(esParaRow* row)
{
    // Applies to paragraphs without a single composer option; any option bit switches it off.
    if (m_wOptions || !row || row->m_nFirst >= m_pPara->length()) return;
    if (Relation(row->m_nFirst) & esText::REL_ROW_START_PUNCT) row->NotZipFirstFunc(m_pSheet, m_pDC);
}

// ---------------------------------------------------------------- quick relayout

UINT esConner::xRemakeLines(esParaRow* row)
{
    // Fills one existing row again from m_p1, with the row rather than the layouter deciding what
    // fits. READ as the answer means the row cannot be redone in place.
    m_pRow = row;
    reset_liner(0);
    for (;;)
    {
        const UINT read = ReadChars(m_p1);
        // The comparison relies on the order of the result codes: RESTART and those above it ask
        // for more than refilling a row.
        if (read >= ES_CONNER_RESTART || (m_dwFlags & (0x40 | 0x80 | 0x1000000))) return ES_CONNER_READ;
        if (append_to_liner(0))
        {
            if (read == ES_CONNER_LINE_END || read == ES_CONNER_TEXT_END) return read;
            if (m_dwFlags & F_PARA_END) return ES_CONNER_LINE_END;
            continue;
        }
        if (m_pLiner && m_pLiner->IsUsable()) return EndBeforeRun(ES_CONNER_LINE_END);
        reset_liner(2);
        m_dwFlags |= F_FORCED;
        const UINT forced = load_for_force(row->GetSpacing(), m_p1);
        if (forced >= ES_CONNER_RESTART || !append_to_liner(2)) return ES_CONNER_READ;
        return forced == ES_CONNER_READ ? ES_CONNER_RUN : forced;
    }
}

// Recomposes the paragraph into the rows it has, each starting where the one before ended. It
// returns 1 when that works, and 0 as soon as anything needs a full layout. Rows may have been
// changed by then, so after 0 the caller has to lay the paragraph out fully.
int esConner::xQuickRelayoutLines(esPara* para, int from, esUpdateRect* rect)
{
    m_pPara = para;
    esParaRow* first = dynamic_cast<esParaRow*>(para->GetFirstRow());
    if (!first) return 0;
    // An edit inside or before the drop cap's row changes the drop cap itself, which this path
    // does not rebuild.
    if (first->IsDropcapRow() && first->m_nEnd >= from) return 0;
    m_p1 = 0;
    m_p2 = -1;
    // Registers itself as the composer's liner for the length of this call; its destructor signs
    // off on every return.
    esLiner liner(this);
    const int length = para->length();
    bool reachedEnd = false;
    esBaseParaRow* row = para->GetFirstRow();
    for (; row; row = row->m_pNextRow)
    {
        esParaRow* prow = dynamic_cast<esParaRow*>(row);
        if (!prow) break;
        // Saved now because xResetLine overwrites it. The comparison further down finds rows whose
        // text moved although the edit lies behind them.
        const int oldEnd = prow->m_nEnd;
        prow->OnPreRelayout();
        zRect before(0, 0, 0, 0);
        const esMainColumn* main = rect ? prow->GetUpdateRect(before) : nullptr;
        const UINT r = xRemakeLines(prow);
        if (r == ES_CONNER_READ || r > ES_CONNER_TEXT_END) return 0;
        if (!liner.xResetLine(prow, r == ES_CONNER_TEXT_END)) return 0;
        if (prow->m_dwFlags & F_CHOICE) return 0;
        // Text moved within the row: its bookmarks follow, and their flags, drawn outside the
        // row, are repainted with the whole page.
        if (prow->m_dwFlags & F_BOOKMARK)
        {
            prow->PlaceBookMarks(m_pSheet);
            if (rect) rect->SetFullRedraw();
        }
        // The rows the edit reached or whose text moved repaint where they were and are.
        if (main && (prow->m_nEnd >= from || prow->m_nEnd != oldEnd))
        {
            zRect after(0, 0, 0, 0);
            prow->GetUpdateRect(after);
            RECT both = before;
            esUpdateRect::UnionOf(both, after);
            rect->UnionRect(main->GetPgIdx(), &both);
        }
        if (prow->m_nEnd >= length)
        {
            reachedEnd = true;
            row = row->m_pNextRow;
            break;
        }
    }
    m_pRow = nullptr;
    // The text must end exactly in the last row. Text left over would need another row, and a row
    // left over would have to be removed.
    if (!reachedEnd || row) return 0;
    return OnEndLayout(1);
}

// ---------------------------------------------------------------- the liner

esLiner::esLiner(esConner* conner) : m_pConner(conner)
{
    Initialize();
    if (conner) conner->m_pLiner = this;
}

esLiner::~esLiner()
{
    // Clears the pointer only if it still refers to this liner, so one registered later is not cut
    // off.
    if (m_pConner && m_pConner->m_pLiner == this) m_pConner->m_pLiner = nullptr;
}

void esLiner::Initialize()
{
    m_dwFlags = 0;
    m_p1 = m_p2 = -1;
    m_nTextAscent = m_nTextDescent = m_nAscent = m_nDescent = 0;
    m_pColumn = nullptr;
}

int esLiner::px() const
{
    // m_p2 equals the length on a line that ends the text; this gives the last real character
    // instead.
    return std::min(m_p2, m_pConner->GetPara()->length() - 1);
}

esParaRow* esLiner::CreateRow(int last)
{
    OnPreCreateRow(last);
    // Tabs at paragraph stops were sized while the text after them was still growing, so they are
    // sized once more with the line complete.
    if (m_dwFlags & esConner::F_TABS_STALE) m_pConner->UpdateTabSize(m_p1, m_p2);
    const int width = m_pConner->CalcLineWidth(m_p1, m_p2);
    esParaRow* row = new esParaRow(m_pConner->GetPara(), m_p1, m_p2, width, m_nAscent, m_nDescent, m_nTextAscent,
                                   m_nTextDescent);
    // The low four flag bits stay with the liner and do not go to the row.
    row->m_dwFlags = m_dwFlags & ~0xFu;
    m_pConner->CheckFirstPunct(row);
    if (row->IsDropcapRow()) row->SetBottomH(0);
    return row;
}

int esLiner::xResetLine(esParaRow* row, int last)
{
    // The row keeps its height and place, so the line must measure the same. All tests come before
    // the first change, and a refused row is left as it was.
    if (m_nTextAscent != row->m_nTextAscent || m_nTextDescent != row->m_nTextDescent) return 0;
    // If the old content was taller than the text, the new must match it exactly. Otherwise it
    // must not rise above the text: with both at 800, a new content ascent of 700 passes and 900
    // does not. The descent is tested in the same way.
    if (row->m_nTextAscent < row->m_nAscent ? m_nAscent != row->m_nAscent : m_nAscent > m_nTextAscent) return 0;
    if (row->m_nTextDescent < row->m_nDescent ? m_nDescent != row->m_nDescent : m_nDescent > m_nTextDescent) return 0;
    esPara* para = m_pConner->GetPara();
    OnPreCreateRow(last);
    if (m_dwFlags & esConner::F_TABS_STALE) m_pConner->UpdateTabSize(m_p1, m_p2);
    // As wide as a new row would be: at least 100.
    row->m_rcRow.right = row->m_rcRow.left + std::max(m_pConner->CalcLineWidth(m_p1, m_p2), 100);
    row->m_dwFlags = m_dwFlags & ~0xFu;
    row->m_nFirst = m_p1;
    // m_nEnd is one past the last character, while the liner's m_p2 is the last one or already the
    // length.
    row->m_nEnd = std::min(m_p2 + 1, para->length());
    if ((row->m_dwFlags & esConner::F_LAST_ROW) && para->next())
    {
        // The three bits for how the paragraph ends are cleared first, so that exactly one of them
        // is set afterwards.
        row->m_dwFlags &= ~0x7000u;
        const esParaStyle* style = para->next()->GetStyle(m_pConner->GetSheet());
        const WORD breaks = style ? style->GetBreaks() : 0;
        // As a full layout marks it (esPara::AppendRow): any other kind still ends the paragraph.
        row->m_dwFlags |= breaks == 0x2000 ? 0x2000u : breaks == 0x1000 ? 0x4000u : 0x1000u;
    }
    m_pConner->CheckFirstPunct(row);
    row->OnFinishLayout();
    return 1;
}
