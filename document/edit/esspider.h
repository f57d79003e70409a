#pragma once
// The search engine (esSpider): one find or replace run. This share holds the check of a search
// text that the find dialog and the search terms make before a finder is built from it, and the
// replace side of a run: its options, its search and replacement texts, its counter of
// replacements, and the building of one match's replacement text. The walk itself (its finder,
// queue and passes) comes with the engine's own unit.
#include <windows.h>
#include <functional>
#include "base/zstring.h"

class eRange;
class esStyleSheet;
class esTextLine;
class esTextMaker;

class esSpider
{
public:
    esSpider() {}
    // A run is filled by one dialog and read back by it; copies would split its counters.
    esSpider(const esSpider&) = delete;
    esSpider& operator=(const esSpider&) = delete;
    virtual ~esSpider() {}

    // Rewrites text into the form the finders search and returns 1 when that form compiles as a
    // regular expression; else returns 0 and leaves text as it was. Characters are folded by the
    // options (esFinder::CombChar); with the expression option escaped characters stay unfolded
    // and the escapes \r, \p and \f become the marks of a paragraph's end (\n\r), a paragraph's
    // start (\r\n) and another line's start (\f\n). The check compiles whatever the options say.
    static int CheckSearchText(zwstr& text, DWORD options);
    // 1 when every backslash of a replacement pattern starts a known escape (a digit, E, L, U,
    // l, u, n, r, t or a second backslash); an empty pattern is valid.
    static int CheckReplaceText(const zwstr& text);

    void ResetSearch(const zwstr& text);
    void ResetReplace(const zwstr& text) { m_strReplace = text; }
    const zwstr& GetSearchText() const { return m_strSearch; }
    const zwstr& GetReplaceText() const { return m_strReplace; }
    // A replace run without a search text (the selection itself is replaced).
    int IsWithoutSearch() const { return m_strSearch.IsEmpty() ? 1 : 0; }

    // Appends the replacement of one match to the maker, for a match in line. Literal
    // characters take fontIndex or the font the sheet finds that shows them. With the expression
    // option the pattern's escapes apply: \0 to \9 call quote with the group and the case state
    // (the caller appends that group of the match), \r breaks the paragraph, \n and \t put a line
    // break and a tab, \U, \L, \u, \l and \E set the case state of quoted groups. Nothing for an
    // empty pattern.
    void MakeReplace(esTextMaker* maker, esTextLine* line, esStyleSheet* sheet, WORD fontIndex,
                     const std::function<void(int, WORD&)>& quote) const;

    // Replacements made by the last replace command.
    int m_nReplaced = 0;
    // Nonzero: the search runs forwards.
    int m_bForward = 1;
    // The option word of the finders (ES_FIND_*).
    DWORD m_dwOptions = 3;
    // 0 find next, 1 find previous, 2 find all, 3 replace, 4 replace all.
    int m_nOperation = 4;

    // Searches a range of one line, calling found at each match; non-zero when the search is to
    // stop. The finder's walk comes with the engine's own unit; a spider without one finds
    // nothing.
    virtual int EnumSearch(const eRange& range, const std::function<int()>& found)
    {
        (void)range;
        (void)found;
        return 0;
    }

private:
    zwstr m_strSearch;
    zwstr m_strReplace;
};
