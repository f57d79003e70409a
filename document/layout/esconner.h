#pragma once
// The line composer: breaks the characters of one paragraph into rows.
//
// esConner reads the paragraph's characters from a start position in runs that end at a break
// opportunity (the relation words of the text model), merges each run's ascent and descent,
// measures its width and asks its owner whether it still fits on the line: during a full layout
// the driver (esLayouter::AppendRun), during a quick relayout the existing row
// (esParaRow::PlaceToLine). Runs that fit go into the line accumulator (esLiner), which makes
// the row. A run wider than a whole line is cut at the last forced-break position that fits.
// Tabs are sized against the paragraph's tab stops or the default step, end punctuation is
// narrowed, anchored tables are placed once the line is known. Choice paragraphs go through
// their arrangement (esChoiInfo): with several options per line each option is one run, and
// a line of options that does not fit after all composes the paragraph again with fewer.
//
// Reading steps and MakeLineForNormal answer small codes (ES_CONNER_*): 0 keep reading, 1 the
// run / line is complete, 3 the line ends (paragraph end, tab or inline table), 4 the end of
// the text, 5 restart the line, 6 compose the paragraph again, 7 an earlier part of the flow
// must be laid out again. Restarts and recompositions are capped per composer: after
// kMaxRetries the line is taken as it stands, so that a driver that keeps asking for a
// restart cannot hang the program.
//
// The default tab step is the composer's own (SetDefTabStep, from the paragraph's enclosing cell
// or 3000), so that a thumbnail or print layout never changes the step an edit uses.
//
// A composer lives for one paragraph pass, on the stack; the liner attaches itself for the line
// loop. Both borrow the paragraph, the sheet, the driver or row and the device context.
#include <windows.h>
#include <vector>
#include "base/znocopy.h"

class esBaseParaRow;
class esCharEx;
class esChoiInfo;
struct ESCHOI;
class esChrObj;
class esColumnItem;
class esCvsAnchor;
class esLayouter;
class esLiner;
class esPara;
class esLineHead;
class esParaRow;
class esStyleSheet;
class esTableAnchor;
class esUpdateRect;
struct tag_ZABC;
namespace eg_gui
{
class GDC;
}

enum : UINT
{
    ES_CONNER_READ = 0,
    ES_CONNER_RUN = 1,
    ES_CONNER_LINE_END = 3,
    ES_CONNER_TEXT_END = 4,
    ES_CONNER_RESTART = 5,
    ES_CONNER_RECOMPOSE = 6,
    ES_CONNER_REFLOW = 7,
};

// The metrics and character range of a piece of a line.
class esAnt
{
public:
    esAnt() = default;
    esAnt(const esAnt&) = default;
    esAnt& operator=(const esAnt&) = default;
    virtual ~esAnt() = default;

    int p1() const { return m_p1; }
    int p2() const { return m_p2; }
    int height() const { return m_nAscent + m_nDescent; }

    // Of the fonts and the line head.
    int m_nTextAscent = 0;
    int m_nTextDescent = 0;
    // Of the fonts and the embedded objects.
    int m_nAscent = 0;
    int m_nDescent = 0;
    DWORD m_dwFlags = 0;
    int m_p1 = 0;
    // Inclusive; -1 when empty.
    int m_p2 = -1;
};

class esConner : public esAnt
{
public:
    // Restores and deletes a detached chain of rows.
    static void DeleteRows(esBaseParaRow* row);
    // Run, line and row flags.
    enum : DWORD
    {
        F_TABS_STALE = 0x1,
        F_METRIC = 0x2,
        F_DROPCAP = 0x10,
        F_ANCHORED = 0x80,
        F_TAB = 0x100,
        F_BLOCK_TAB = 0x200,
        F_CHOICE = 0x400,
        F_LAST_ROW = 0x1000,
        F_PARA_END = 0x8000,
        F_LINE_ENDS = 0x10000,
        F_NOTE = 0x20000,
        F_FORCED = 0x100000,
        F_EMBEDDER = 0x200000,
        F_BOOKMARK = 0x400000,
        F_IN_SPACE = 0x2000000,
        F_INVISIBLE = 0x4000000,
    };
    // Composition options.
    enum : WORD
    {
        O_NO_END_PUNCT = 0x002,
        O_NO_EXTRA = 0x004,
        O_HALF_FULL_STOP = 0x008,
        O_KEEP_OFFSET = 0x010,
        O_SHEET_6 = 0x020,
        O_BASELINE = 0x040,
        O_HANGING = 0x080,
        O_TAB_STOPS = 0x100,
    };
    static const int kMaxRetries = 16;

    // Everything borrowed; the layouter is null for a quick relayout.
    esConner(esPara* para, esLayouter* layouter, esStyleSheet* sheet, eg_gui::GDC* dc);
    Z_NO_COPY(esConner);
    ~esConner() override;

    esPara* GetPara() const { return m_pPara; }
    // Points the composer at the paragraph a rollback restarts from; the paragraph loop hands
    // it back to the chain.
    void SetPara(esPara* para) { m_pPara = para; }
    esLayouter* GetLayouter() const { return m_pLayouter; }
    esStyleSheet* GetSheet() const { return m_pSheet; }
    esLiner* GetLiner() const { return m_pLiner; }
    eg_gui::GDC* GetDC() const { return m_pDC; }
    int GetStartPos() const { return m_nLineStart; }
    WORD GetOptions() const { return m_wOptions; }
    int GetDefTabStep() const { return m_nDefTabStep; }
    void SetDefTabStep(int step) { m_nDefTabStep = step; }

    // ------------------------------------------------ the line loop
    // Composes one line into the liner; the result codes above.
    UINT MakeLineForNormal();
    // Finishes the paragraph after its last line: tabs expanded, new rows completed (aligned
    // with flag set). 0: compose again.
    int OnEndLayout(int flag);
    // Recomposes the paragraph's rows in place after an edit at from, adding what changed to
    // rect (may be null); 0 when a full layout is needed.
    int xQuickRelayoutLines(esPara* para, int from, esUpdateRect* rect);
    // Composes the text of one existing row.
    UINT xRemakeLines(esParaRow* row);
    // Discards rows: from that row on, or (null) all of them with the flow rolled back.
    void RemoveRows(esBaseParaRow* from);
    // Line start = index, then a full reset.
    void StartLinerFrom(int index);
    // Gives the driver the indent of the next line.
    void SetNextLineIndent(int flag);

    // ------------------------------------------------ widths
    int CalcLineWidth(int from, int to) const;
    // The pending line with its tabs sized between left and right. Each run appended sizes only
    // the tabs from the line's last sized one on; the result is that of RecalcTabSize over the
    // whole line.
    int CalcWidth(int left, int right);
    int GetWidth() const;
    int GetTotalSpacing() const;
    int IsSplitable() const;
    int IsEntiretySpace() const;
    // 1 when the liner holds runs.
    int IsBuffered() const;
    void UpdateTabSize(int from, int to);
    // Sizes every tab from from to to afresh.
    int RecalcTabSize(int from, int to, int left, int right);

    // ------------------------------------------------ rows and objects
    void CheckFirstPunct(esParaRow* row);
    UINT EnqueueToDelay(int index);
    UINT DelayLayoutAnchored();
    UINT LayoutCanvas(esCvsAnchor* anchor);
    UINT LayoutTable(esTableAnchor* anchor);
    // The choice arrangement, once a choice label or column tab was read; owned.
    esChoiInfo* GetChoiInfo() const { return m_pChoiInfo; }
    // One column fewer or more until every line of choice cells fits; the new count (0 without
    // an arrangement).
    int StartNextColumnCount();

protected:
    UINT ReadChars(int start);
    // The marks every reader takes alike: a bookmark or a note flags the line, an anchor queues
    // its object to be placed after the line. The queue's stop result, else 0 (read on); nothing
    // for other codes.
    UINT read_mark(int index, WCHAR c);
    UINT load_for_normal(int start);
    UINT load_for_force(int width, int start);
    UINT read_tab(int index);
    UINT read_block(int from);
    // Choice paragraphs (eschoiinfo_compose.cpp): a label or column tab met while reading, one
    // cell read as one run, the arrangement made at the first label, a cell's width at x and the
    // finishing steps that put the cells onto their columns.
    UINT read_choi(int index);
    UINT load_for_choi(ESCHOI* cell, int start);
    void init_choi_info(int index);
    int calc_choi_width(int x, ESCHOI* cell);
    void compulete_for_single_column();
    int compulete_for_multi_column();
    // The column starts for a step of s layout units, into starts (index 1 = column 1); 0 when a
    // cell would end beyond its row.
    int calc_choi_columns(int s, const std::vector<std::vector<ESCHOI*>>& grid, std::vector<int>& starts);
    // The character moves to x = column start + the row's first x + the first offset.
    void shift_choi_char(esParaRow* row, int index, int columnStart);
    int append_to_liner(int mode);
    void cache_to_liner();
    void take_single_runs();
    void reset_liner(int mode);
    UINT CheckPushSpaceChar();
    // A refused run after runs already taken: the line ends before it (result), or with the
    // plain space that starts it.
    UINT EndBeforeRun(UINT result);
    void make_drop_caps();
    void expand_tabs();
    int get_tab_size(int tab, int to, int distance, int limit);
    int calc_tab_size(int tab, int to, int size, int align);
    // The running tab state of the pending line. A tab's size depends on the tabs before it and
    // on the text up to the next tab or the line's end, so only the last sized tab can change
    // when a run is appended.
    struct TabRun
    {
        const tag_ZABC* records = nullptr;
        int lineStart = -1;
        int startX = 0;
        int left = 0;
        int right = 0;
        int step = 0;
        int to = -1;
        // The last tab sized, -1 for none yet; the sum of the sizes before it.
        int last = -1;
        int sumBefore = 0;
        // The first tab of kind 1 before last.
        int firstStop = -1;
        // A block tab ended the sizing.
        bool stopped = false;
        int sum = 0;
    };
    // The tabs from from to to sized with sum already taken before from, their text read up to
    // textEnd (-1: to); run (may be null) follows the tabs sized.
    int size_tabs(int from, int to, int left, int right, int sum, TabRun* run, int textEnd = -1);
    // The end the tabs are sized up to for the pending line's to.
    int tab_end(int to) const;
    void forget_tab_run() { m_tabRun.lineStart = -1; }
    // Merges the text pair and the content pair (after the paragraph's best metric).
    void metric(int textAscent, int textDescent, int ascent, int descent);
    void metric(WORD font);
    void metric(esCharEx* object);
    void metric(esLineHead* head);
    void metric_eqobj(int index);
    UINT layout_inline_table(esTableAnchor* anchor);

    // The paragraph's records, null when stale.
    tag_ZABC* Records() const;
    WCHAR CharAt(int i) const;
    DWORD Relation(int i) const;
    // Bits 27-28 of the record's word 3.
    void SetTabKind(int i, int kind);

    // Borrowed: the anchors met in the current line, in text order.
    std::vector<esChrObj*> m_delay;
    esPara* m_pPara;
    esLayouter* m_pLayouter;
    esParaRow* m_pRow;
    esChoiInfo* m_pChoiInfo = nullptr;
    esStyleSheet* m_pSheet;
    esLiner* m_pLiner;
    eg_gui::GDC* m_pDC;
    short m_nCurFont;
    WORD m_wOptions;
    int m_nLineStart;
    int m_nChoiColumn;
    int m_nDropEnd;
    int m_nDefTabStep;
    // Single-character runs up to here are fitted one by one (the line ends among them).
    int m_nOneByOneTo = -1;
    // Restarts and recompositions asked for so far.
    int m_nRetries;
    TabRun m_tabRun;

    friend class esLiner;
};

// The line accumulator: the runs taken for the current line; it makes the row.
class esLiner : public esAnt
{
public:
    // Attaches to the composer (borrowed) until destroyed.
    explicit esLiner(esConner* conner);
    Z_NO_COPY(esLiner);
    ~esLiner() override;

    void Initialize();
    int IsUsable() const { return m_p2 >= 0; }
    int px() const;
    void OnPreCreateRow(int last)
    {
        if (last) m_dwFlags |= esConner::F_LAST_ROW;
    }
    esColumnItem* GetColumn() const { return m_pColumn; }
    void ResetDestColumn(esColumnItem* item) { m_pColumn = item; }
    // A new row of the accumulated line; the caller owns it.
    esParaRow* CreateRow(int last);
    // Takes the accumulated line into an existing row when its metrics still match; 0 when
    // they do not.
    int xResetLine(esParaRow* row, int last);

private:
    esConner* m_pConner;
    // Borrowed.
    esColumnItem* m_pColumn = nullptr;
};
