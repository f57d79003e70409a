#pragma once
// Finders (esFinder): one search pattern found in a stretch of one text line or in a plain
// string, as literal text (esTxtFinder) or as a regular expression (esRegFinder); and one term of
// a multi-term search (esSearchItem).
//
// A search first prepares a flat buffer of 16-bit characters with a parallel table of text
// positions (one per element plus the position behind the last), folded for case and width by
// the options (CombChar); every occurrence becomes an esMatch on the result stack. The pattern is
// compared unfolded, so a caller folds it first (MakeSearchString; esSpider::CheckSearchText for
// expressions). With the expression option a stretch that reaches a line's start or end gets
// marks there: a paragraph reads CR LF (text) LF CR, any other line FF LF (text) LF; VT stands
// for the paragraph's tag and bullet and for bookmarks; canvas and table anchors are left out.
//
// Expressions have ECMAScript's syntax and meaning (without flags) and run on ICU's engine on
// UTF-16 units: the pattern is rewritten into ICU's syntax once per finder. A pattern that does
// not compile makes a finder that finds nothing (IsValid() 0); a match that runs over the
// engine's time or backtracking limit ends that search with the matches found before it
// (IsAborted()), so no line, however long or unlucky, can stall or overflow the program.
//
// Finders are used on the document thread only; they are not copied.
#include <windows.h>
#include <functional>
#include <utility>
#include <vector>
#include "base/zarray.h"
#include "base/znocopy.h"
#include "base/zptrstack.h"
#include "base/zstring.h"
#include "document/text/esmatch.h"

class esTextLine;
struct URegularExpression;

// Search options the finders read; the engine adds its own bits to the same word.
enum : DWORD
{
    ES_FIND_MATCHCASE = 0x1,
    ES_FIND_MATCHWIDTH = 0x2,
    ES_FIND_WHOLEWORD = 0x4,
    ES_FIND_REGEX = 0x8,
    // Bits 24-26: which part of an expression's occurrence becomes the match (esRegFinder).
    ES_FIND_SUBMATCH_SHIFT = 24,
    ES_FIND_SUBMATCH_MASK = 0x07000000,
};

class esFinder
{
public:
    explicit esFinder(DWORD options);
    Z_NO_COPY(esFinder);
    // Deletes the matches still on the result stack.
    virtual ~esFinder();

    // ------------------------------------------------ virtual operations, in slot order
    // No finder has replacement information: 0.
    virtual int GetReplaceInfo(const zwstr& text, zwstr& info);
    // Finds every occurrence in the prepared buffer; the number of matches.
    virtual int OnSearch() = 0;
    // 1 when the whole prepared buffer is one occurrence.
    virtual int CheckMatch() = 0;

    // ------------------------------------------------ searching
    // Prepares the buffer from a zero-terminated string (null: empty), a string, or the stretch
    // [from, to) of a line (positions as the text model counts them: -1 a paragraph's bullet,
    // length + 1 behind its end mark), then searches it; the number of matches on the result
    // stack.
    int Search(const WCHAR* text);
    int Search(const zwstr& text);
    int Search(esTextLine* line, int from, int to);
    // Prepares as Search does; 1 when the whole buffer matches.
    int IsMatch(const WCHAR* text);
    int IsMatch(const zwstr& text);
    int IsMatch(esTextLine* line, int from, int to);
    // The matches of the last search, owned by the stack; a caller may move them out.
    zPtrStack<esMatch>& GetResult() { return m_results; }
    // Takes back a match one of the searches made whose ranges the caller has read: the next
    // match is made in it instead of on the heap (a find all hands thousands on).
    void Recycle(esMatch* match);
    // 1 when the prepared line is a paragraph.
    int InPara() const;

    // ------------------------------------------------ folding
    // ch folded by the options: without ES_FIND_MATCHCASE capitals (ASCII and full-width) become
    // small; without ES_FIND_MATCHWIDTH the ideographic space and the full-width forms U+FF01 to
    // U+FF5E become their ASCII forms. Codes below 'A' stay.
    static WCHAR CombChar(WCHAR ch, DWORD options);
    // Folds every character of text by CombChar; nothing when both options are set.
    static void MakeSearchString(zwstr& text, WORD options);

protected:
    // Empties the buffer, the positions and the result stack (deleting its matches) and clears
    // the line and the boundary bits.
    virtual void OnReset();
    // The preparations (see the header opening).
    void Reset(const WCHAR* text, int n);
    void Reset(esTextLine* line, int from, int to);
    // The text position of buffer element index; the buffer's length gives the position behind
    // the last element.
    int GetPos(int index) const;
    // 1 when the elements index and neighbour lie in different word classes, or neighbour lies
    // outside the buffer.
    int CheckEntireMatch(int index, int neighbour) const;
    // 1 when [s, s + n) of the buffer is a whole word.
    int IsWholeWord(int s, int n) const;
    // Pushes a match of the buffer elements [s, e).
    void AddMatch(int s, int e);
    // An empty match to fill: a recycled one, else a new one with room for one range.
    esMatch* NewMatch();
    // The prepared elements: the buffer's, or the line's own codes when they were searched in
    // place (no element needed folding or leaving out); m_nDirect is then the position of element 0.
    const WCHAR* Chars() const { return m_pChars; }
    int CharCount() const { return m_nChars; }

    DWORD m_dwOptions;
    // Borrowed; null after a string was prepared.
    esTextLine* m_pLine;
    zArray<WCHAR> m_buffer;
    zArray<int> m_positions;
    zPtrStack<esMatch> m_results;
    // Bit 0: the stretch begins after the line's first position; bit 1: it ends before the last.
    DWORD m_dwBoundary;
    // A literal finder may read a line's stretch in place (set by the finder, never with marks).
    int m_bInPlace = 0;

private:
    // Room for n elements at once (kept for the next lines): the arrays grow by small steps
    // otherwise, and a long line would be copied over and over while it is prepared.
    void Reserve(int n);
    // Appends one element; inline, as it runs for every character searched.
    void Put(WCHAR ch, int pos)
    {
        m_buffer.Add(ch);
        m_positions.Add(pos);
    }
    // The marks in front of a line's first position / behind its last.
    void PutLineStart(esTextLine* line);
    void PutLineEnd(esTextLine* line);

    // The most Reserve made room for; clearing the arrays keeps their room.
    int m_nReserved = 0;
    // The codes of the stretch being put, read from the line in one copy.
    std::vector<WCHAR> m_codes;
    // A literal search's folded copy of a stretch without marks; only grows.
    std::vector<WCHAR> m_folded;
    const WCHAR* m_pChars = nullptr;
    int m_nChars = 0;
    // -1: the positions table maps the elements.
    int m_nDirect = -1;
    // Recycled matches, owned.
    std::vector<esMatch*> m_spare;
};

class esTxtFinder : public esFinder
{
public:
    // The pattern is stored unchanged.
    esTxtFinder(const zwstr& pattern, unsigned long options);
    // Occurrences never overlap: the search goes on behind each one.
    int OnSearch() override;
    int CheckMatch() override;

private:
    zwstr m_strPattern;
};

class esRegFinder : public esFinder
{
public:
    // Compiles the expression once; see IsValid.
    esRegFinder(const zwstr& pattern, unsigned long options);
    ~esRegFinder() override;

    int OnSearch() override;
    int CheckMatch() override;

    // 0 when the pattern is not a valid expression: every search then finds nothing.
    int IsValid() const { return m_pRegex ? 1 : 0; }
    // 1 when a search of this finder ran over the engine's time or backtracking limit, or was
    // stopped by the stop check.
    int IsAborted() const { return m_bAborted; }
    // Asked now and then while the engine works inside one match (a backtracking pattern can
    // take long there); non-zero ends the search at once. Empty: never asked.
    void SetStopCheck(std::function<int()> check) { m_stopCheck = std::move(check); }
    int ShouldStop() const { return m_stopCheck && m_stopCheck() ? 1 : 0; }

private:
    // Pushes the matches one occurrence gives (by the sub-match selector) for the buffer
    // elements [s, e) of the occurrence; the engine's input has lead elements in front.
    void TakeOccurrence(int s, int e, int lead);
    // Records that the engine stopped a search; the first time it is reported.
    void Abort(int status);

    // Owned, null when the pattern does not compile.
    URegularExpression* m_pRegex;
    int m_nSelector;
    int m_bAborted;
    std::function<int()> m_stopCheck;
    // The buffer as the engine reads it, with an unmatched element on each side where the
    // stretch does not reach the line's start or end (so that anchors fail there while the
    // neighbours stay visible to lookarounds).
    zArray<WCHAR> m_input;
};

// One term of a multi-term search.
class esSearchItem
{
public:
    // Stores both, the text normalised by esSpider::CheckSearchText (a text that is not a valid
    // expression stays as given).
    esSearchItem(const WCHAR* text, unsigned long options);
    esSearchItem(const esSearchItem&) = default;
    esSearchItem& operator=(const esSearchItem&) = default;

    DWORD GetOption() const { return m_dwOptions; }
    const zwstr& GetSearchString() const { return m_strText; }

private:
    DWORD m_dwOptions;
    zwstr m_strText;
};
