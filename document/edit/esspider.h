#pragma once
// The search engine (esSpider): the state of one find or replace run. The find dialog or a
// selection command fills a spider (texts, options, operation, range) and hands it to the
// controller's search driver; the text containers walk their lines and call EnumSearch for each,
// the spider searches the line with its finder (built once from the search text and kept until
// a text changes) and hands the matches to a callback: the step check (CheckStepSel) keeps the
// match nearest the start in the searched direction, a selection manager takes them all.
//
// A step search wraps once: a container that reaches its end asks CheckTurnBack whether to go on
// from its other end, and the pass ends at the first top-level line after it came back to the
// line where it began. The spider owns its queue, its current match and its finder.
//
// User patterns run on the user-interface thread: every line search runs under the finder's
// time and stack limits, and a search the expression engine had to abandon stops the whole run
// (as Stop does), so one unlucky pattern costs one limit, not one limit per line.
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "base/znocopy.h"
#include "base/zptrstack.h"
#include "base/zstring.h"
#include "document/text/epos.h"
#include "document/text/esmatch.h"
#include "document/text/estextsearch.h"

class eRange;
class esFinder;
class esSelector;
struct esSel;
class esStyleSheet;
class esTextLine;
class esTextMaker;
class esTextUI;

// The command of a run: searching, counting lines for progress, stopped.
enum eSearchCmd : int
{
    ES_SEARCH_RUN = 0,
    ES_SEARCH_COUNT = 1,
    ES_SEARCH_STOP = 2,
};

// Option bits the engine and the controller add to the finders' word.
enum : DWORD
{
    // Set by OnPreSearch from the style shield; the engine itself does not read them.
    ES_FIND_NOFONT = 0x400,
    ES_FIND_NOPARA = 0x800,
    // The search text or options changed since the controller's last search.
    ES_FIND_NEW = 0x1000,
};

class esSpider : public esTextSearch
{
public:
    esSpider();
    // A run is filled by one dialog and read back by it; copies would split its counters and
    // share its finder.
    Z_NO_COPY(esSpider);
    // Deletes the current match, the queue and the finder.
    ~esSpider() override;

    // ------------------------------------------------ texts and checks
    // Rewrites text into the form the finders search and returns 1 when that form compiles as a
    // regular expression; else returns 0 and leaves text as it was. Characters are folded by the
    // options (esFinder::CombChar); with the expression option escaped characters stay unfolded
    // and the escapes \r, \p and \f become the marks of a paragraph's end (\n\r), a paragraph's
    // start (\r\n) and another line's start (\f\n). The check compiles whatever the options say.
    static int CheckSearchText(zwstr& text, DWORD options);
    // 1 when every backslash of a replacement pattern starts a known escape (a digit, E, L, U,
    // l, u, n, r, t or a second backslash); an empty pattern is valid.
    static int CheckReplaceText(const zwstr& text);

    // Both drop the finder; a new search text empties the replace text.
    void ResetSearch(const zwstr& text);
    void ResetSearch(const WCHAR* text, int length);
    void ResetReplace(const zwstr& text);
    // Deletes the current match and the finder; both texts and the counters start again.
    void Reset();
    const zwstr& GetSearchText() const { return m_strSearch; }
    const zwstr& GetReplaceText() const { return m_strReplace; }

    // 1 and 2 are kept, anything else gives 0 (the selection range 3 is written directly).
    void SetRange(int range) { m_nRange = (range == 1 || range == 2) ? range : 0; }
    void Stop() { m_nCommand = ES_SEARCH_STOP; }
    int IsStopped() const { return m_nCommand == ES_SEARCH_STOP ? 1 : 0; }
    eSearchCmd GetCommand() const { return m_nCommand; }
    int IsRegx() const { return (m_dwOptions & 0x8) ? 1 : 0; }
    int IsFindOnly() const { return m_nOperation < 3 ? 1 : 0; }
    int IsStepMode() const { return (m_nOperation == 0 || m_nOperation == 1 || m_nOperation == 3) ? 1 : 0; }
    // A replace run without a search text (the selection itself is replaced).
    int IsWithoutSearch() const { return m_strSearch.IsEmpty() ? 1 : 0; }
    int IsNeedToSearch() const { return m_strSearch.IsEmpty() ? 0 : 1; }
    int IsTurnBacked() const { return m_nTurnState != 0 ? 1 : 0; }
    int GetBatch() const { return m_nBatch; }
    void SetBatch(int batch) { m_nBatch = batch; }
    int GetLineIndex() const { return m_nLineIndex; }
    int GetTurnState() const { return m_nTurnState; }
    const ePos& GetLimit() const { return m_limit; }

    // Without a search text or for any run but replace all, both style-shield bits are set;
    // otherwise each is set when the controller's shield leaves that kind of style alone.
    void OnPreSearch(esTextUI* controller);
    // 0 when the text and the signature (options, filter, range, operation) equal the last ones;
    // else they become the last ones, the options get ES_FIND_NEW and the answer is 1.
    int OnPreExcute(zwstr& lastText, DWORD& lastSignature);
    // The finder, built on demand from the search text; null while counting lines or without a
    // search text. Owned by the spider.
    esFinder* GetFinder();

    // ------------------------------------------------ progress
    // Counts the lines of the controller's search range (no finder is built) for termCount terms.
    void InitProgress(esTextUI* controller, int termCount);
    void StartProgress(int term);
    // The part of width done.
    int CalcProcess(int width) const;

    // ------------------------------------------------ passes
    // A run over everything: no wrapping, no start.
    void OnStartSearchAll();
    // A step run from start towards limit; the position to walk from (the start's top-level
    // line, at the object that holds it going forward, behind it going backward).
    ePos OnStartSearchStep(const ePos& start, const ePos& limit);
    // A container reached its end: 1 once per step run (walk on from the other end), else 0.
    int CheckTurnBack();
    // Searches the lines of a range in the run's direction, calling found after each line with
    // matches; non-zero when the walk is to stop.
    virtual int EnumSearch(const eRange& range, const std::function<int()>& found);
    // Searches one line and all its top-level lines (a container's walk): -1 to behind its end.
    int SearchLine(esTextLine* line, const std::function<int()>& found);
    // The matches the finder finds in the whole line.
    int IsSearchedIn(esTextLine* line);
    // Whether the search text occurs between the end of the first match and the start of the
    // second (along the line chain); 0 without a finder.
    int SearchInBetween(const esSel* sel1, const esSel* sel2);

    // ------------------------------------------------ matches
    // The match found last, now the caller's; null when the queue is empty.
    esMatch* Popup() { return m_queue.Pop(); }
    // Takes back a popped match whose ranges were read, for the finder to fill again (deleted
    // when there is no finder).
    void Recycle(esMatch* match);
    void ClearMatchs() { m_queue.Clear(); }
    // Every queued match, oldest first; they stay queued.
    void EnumMatch(const std::function<void(esMatch*)>& fn);
    // The step check: keeps the queued match nearest the start in the searched direction; 1 when
    // nothing can be nearer (the walk stops).
    int CheckStepSel();
    // Shows the current match through the selector (1), or cancels the selection at the limit
    // when there is none (0).
    int MakeSel(esSelector* selector);

    // Appends the replacement of one match to the maker, for a match in line. Literal
    // characters take fontIndex or the font the sheet finds that shows them. With the expression
    // option the pattern's escapes apply: \0 to \9 call quote with the group and the case state
    // (the caller appends that group of the match), \r breaks the paragraph, \n and \t put a line
    // break and a tab, \U, \L, \u, \l and \E set the case state of quoted groups. Nothing for an
    // empty pattern.
    void MakeReplace(esTextMaker* maker, esTextLine* line, esStyleSheet* sheet, WORD fontIndex,
                     const std::function<void(int, WORD&)>& quote) const;
    // What the text asks through esTextSearch: the members above by other names.
    int IsForward() const override { return m_bForward; }
    int SearchStretch(const eRange& range, const std::function<int()>& found) override
    {
        return EnumSearch(range, found);
    }
    void MakeReplacement(esTextMaker* maker, esTextLine* line, esStyleSheet* sheet, WORD fontIndex,
                         const std::function<void(int, WORD&)>& quote) const override
    {
        MakeReplace(maker, line, sheet, fontIndex, quote);
    }
    esSelLine* SelectReplaced(const eRange& range) const override;
    // A replace-all run: from Begin to End the font the sheet picks for a literal character of
    // the replacement in a font is asked once and kept while the sheet's fonts, its font mode and
    // the installed list stay as they were (nothing in a run of replacements sets them).
    void BeginReplaceRun();
    void EndReplaceRun();

    virtual void OnEndSearchAll() {}
    virtual void OnEndSearchStep() {}

    // Replacements made by the last replace command.
    int m_nReplaced = 0;
    // A step search found a match (1), or the number of selections a manager made.
    int m_nFound = 0;
    // Matches handed to a selection manager.
    int m_nCollected = 0;
    // Terms of a multi-term run skipped because their pattern does not compile.
    int m_nRefused = 0;
    // Nonzero: the search runs forwards.
    int m_bForward = 1;
    // The option word of the finders (ES_FIND_*).
    DWORD m_dwOptions = 3;
    // 7 every character; else only characters of this kind (bits 20-22 of their flag word).
    WORD m_wFilter = 7;
    // 0 find next, 1 find previous, 2 find all, 3 replace, 4 replace all.
    int m_nOperation = 4;
    // 0 the whole text, 1 the same, 2 the active table, 3 the selection.
    int m_nRange = 0;
    // Copied into every match handed to a manager: the scope item being searched.
    int m_nBatch = 0;
    int m_nTotalLines = 0;
    int m_nTermCount = 1;
    int m_nCurTerm = 0;

protected:
    // Searches [from, to) of one line; see the source for the bookkeeping of a step pass.
    int OnSearch(esTextLine* line, int from, int to, const std::function<int()>& found);

private:
    // The finder over [a, b), matches moved to the queue, then the objects in text between them.
    void SearchStretch(esFinder* finder, esTextLine* line, int a, int b);
    // Ends the walk when the expression engine gave up on the pattern.
    void CheckAborted(esFinder* finder);
    // Deletes the queued matches; an empty queue is left as it is.
    void ClearQueue();
    // Moves the finder's matches onto the queue in their order, both stacks keeping their room.
    void TakeResults(esFinder* finder);

    // -1 not a step run, 0 before wrapping, 1 wrapped, 2 back in the first line.
    int m_nTurnState = -1;
    // Borrowed: lines of the current pass.
    esTextLine* m_pFirstLine = nullptr;
    esTextLine* m_pCurLine = nullptr;
    int m_nLineIndex = 0;
    zwstr m_strSearch;
    zwstr m_strReplace;
    // Matches of the line being searched, owned.
    zPtrStack<esMatch> m_queue;
    // TakeResults' matches on their way (empty between calls).
    std::vector<std::unique_ptr<esMatch>> m_taken;
    int m_bInStartLine = 0;
    ePos m_start;
    ePos m_limit;
    // Owned.
    esMatch* m_pCurMatch = nullptr;
    esFinder* m_pFinder = nullptr;
    eSearchCmd m_nCommand = ES_SEARCH_RUN;

    // The fonts picked in the current replace-all run, and what they were picked under.
    struct FontPick
    {
        WCHAR c;
        WORD font;
        int inPara;
        WORD picked;
    };
    WORD PickFont(esStyleSheet* sheet, WCHAR c, WORD font, int inPara) const;
    bool m_bKeepPicks = false;
    mutable std::vector<FontPick> m_picks;
    mutable const void* m_pPickSheet = nullptr;
    mutable const void* m_pPickList = nullptr;
    mutable int m_nPickCount = -1;
    mutable int m_nPickModifier = 0;
    mutable WORD m_wPickMode = 0;
};
