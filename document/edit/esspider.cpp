// The search engine: the search text check, the walk over lines, the step check and the
// replacement text of one match.
#include "document/edit/esspider.h"
#include <algorithm>
#include <memory>
#include <vector>
#include "document/core/epinput.h"
#include "document/edit/esfinder.h"
#include "document/edit/esselector.h"
#include "document/edit/esselmanager.h"
#include "document/edit/estextsel.h"
#include "document/edit/estextui.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"
#include "document/text/erange.h"
#include "document/text/estextmaker.h"

namespace
{
// The engine ticks every few thousand steps; the queue is pumped every this many ticks.
constexpr int kPumpEveryTicks = 64;
} // namespace

esSpider::esSpider() {}

// The conversion to the base needs the complete class, so code that has esSpider just declared
// gets its esTextSearch view here. A null spider gives null.
esTextSearch* esSearchOf(esSpider* spider)
{
    return spider;
}

esSelLine* esSpider::SelectReplaced(const eRange& range) const
{
    return new esSelLine(range);
}

// The queue is a member and goes after this body, when the finder is already deleted, so a match
// must not need its finder to be destroyed.
esSpider::~esSpider()
{
    delete m_pCurMatch;
    delete m_pFinder;
}

int esSpider::CheckSearchText(zwstr& text, DWORD options)
{
    const bool regex = (options & ES_FIND_REGEX) != 0;
    zwstr result;
    bool escaped = false;
    for (int i = 0; i < text.GetLength(); i++)
    {
        const WCHAR c = text[i];
        // The backslash is copied before its partner is known. The second one of a pair does not
        // enter here, so two backslashes stay one escaped backslash and the character behind them
        // counts as plain.
        if (c == '\\' && !escaped)
        {
            escaped = true;
            result += c;
            continue;
        }
        if (escaped && regex)
        {
            escaped = false;
            // The backslash is already in the result, so each rewrite starts with the letter
            // behind it: for \r the result holds the backslash, n\r is added, and the whole reads
            // \n\r.
            if (c == 'r')
                result += u"n\\r";
            else if (c == 'p')
                result += u"r\\n";
            else if (c == 'f')
                result += u"f\\n";
            else
                result += c;
            continue;
        }
        escaped = false;
        result += esFinder::CombChar(c, options);
    }
    // The rewritten form is compiled before text is touched, which keeps the caller's text intact
    // on failure. A lone backslash at the end reaches the result unpaired, and the compile decides
    // about it.
    if (!esRegFinder(result, 0).IsValid()) return 0;
    text.Transfer(result);
    return 1;
}

int esSpider::CheckReplaceText(const zwstr& text)
{
    for (int i = 0; i < text.GetLength(); i++)
    {
        if (text[i] != '\\') continue;
        // A backslash with nothing behind it is refused. The step of i also uses up the escaped
        // character, so after two backslashes an n is plain text and not an escape.
        if (++i >= text.GetLength()) return 0;
        const WCHAR c = text[i];
        if ((c >= '0' && c <= '9') || c == 'E' || c == 'L' || c == 'U' || c == '\\' || c == 'l' || c == 'n' ||
            c == 'r' || c == 't' || c == 'u')
            continue;
        return 0;
    }
    return 1;
}


void esSpider::MakeReplace(esTextMaker* maker, esTextLine* line, esStyleSheet* sheet, WORD fontIndex,
                           const std::function<void(int, WORD&)>& quote) const
{
    if (!maker || m_strReplace.IsEmpty()) return;
    const int inPara = line && line->isKindOf(esPara::ID()) ? 1 : 0;
    // Without a sheet no substitute font can be asked for, and each literal character takes
    // fontIndex.
    auto fontFor = [&](WCHAR c) { return sheet ? PickFont(sheet, c, fontIndex, inPara) : fontIndex; };
    const zwstr& text = m_strReplace;
    if (!(m_dwOptions & ES_FIND_REGEX))
    {
        for (int i = 0; i < text.GetLength(); i++)
        {
            const WCHAR c = text[i];
            // In a literal replacement a tab is the one control character that gets through; the
            // others below 32 are dropped.
            if (c >= 32) maker->AppendChr(c, fontFor(c));
            else if (c == 9) maker->AppendChr(c, 0);
        }
    }
    else
    {
        WORD caseState = 0;
        for (int i = 0; i < text.GetLength(); i++)
        {
            const WCHAR c = text[i];
            // A backslash that ends the pattern has no escape to start and is put in as a literal
            // character.
            if (c != '\\' || i + 1 >= text.GetLength())
            {
                caseState &= (WORD)~(ES_CASE_FIRST_UPPER | ES_CASE_FIRST_LOWER);
                if (c >= 32) maker->AppendChr(c, fontFor(c));
                continue;
            }
            const WCHAR e = text[++i];
            if (e >= '0' && e <= '9')
            {
                // The case state goes by reference, so the callback can change it for the groups
                // that follow, for example by clearing a first-letter bit it has used.
                if (quote) quote(e - '0', caseState);
                continue;
            }
            caseState &= ES_CASE_UPPER | ES_CASE_LOWER;
            switch (e)
            {
            case 'r':
                maker->Break(1, 0);
                break;
            case 'n':
                maker->AppendChr(10, 0);
                break;
            case 't':
                maker->AppendChr(9, 0);
                break;
            case '\\':
                maker->AppendChr('\\', fontIndex);
                break;
            case 'U':
                caseState = ES_CASE_UPPER;
                break;
            case 'L':
                caseState = ES_CASE_LOWER;
                break;
            case 'E':
                caseState = 0;
                break;
            case 'u':
                caseState |= ES_CASE_FIRST_UPPER;
                break;
            case 'l':
                caseState |= ES_CASE_FIRST_LOWER;
                break;
            default:
                break;
            }
        }
    }
    maker->Break(0, 1);
    if (sheet)
        if (const esFont* font = sheet->GetFont(fontIndex, 1.0f)) maker->Stylize(sheet, font->GetType());
}

// Within a replace-all run the picks are looked up in a short list before the sheet is asked. The
// list holds for one sheet in one state; outside a run the sheet is asked each time.
WORD esSpider::PickFont(esStyleSheet* sheet, WCHAR c, WORD font, int inPara) const
{
    if (!m_bKeepPicks) return sheet->CheckFont(c, font, inPara);
    const esFontList* list = esSetting::m_pFontList;
    const int modifier = list ? list->GetModifier() : 0;
    // A difference in any of these could change what the sheet would answer, so the whole list is
    // dropped. The font count is not stored here but after the pick below, because the pick itself
    // may add a font.
    if (sheet != m_pPickSheet || sheet->GetFontMode() != m_wPickMode || sheet->GetCount() != m_nPickCount ||
        list != m_pPickList || modifier != m_nPickModifier)
    {
        m_picks.clear();
        m_pPickSheet = sheet;
        m_wPickMode = sheet->GetFontMode();
        m_pPickList = list;
        m_nPickModifier = modifier;
    }
    for (const FontPick& p : m_picks)
        if (p.c == c && p.font == font && p.inPara == inPara) return p.picked;
    const WORD picked = sheet->CheckFont(c, font, inPara);
    // A font the pick made joins the sheet: the picks so far still hold.
    m_nPickCount = sheet->GetCount();
    // The list is searched from the front for each character, so it stops growing at 64 picks.
    // Later combinations still get the right font, by asking the sheet again.
    if (m_picks.size() < 64) m_picks.push_back(FontPick{c, font, inPara, picked});
    return picked;
}

void esSpider::BeginReplaceRun()
{
    m_bKeepPicks = true;
    m_picks.clear();
    // No sheet and a count of -1 match no real state, so the first pick of the run starts from an
    // empty list.
    m_pPickSheet = nullptr;
    m_nPickCount = -1;
}

void esSpider::EndReplaceRun()
{
    m_bKeepPicks = false;
    m_picks.clear();
    m_pPickSheet = nullptr;
}

// ---------------------------------------------------------------- set-up

void esSpider::ResetSearch(const zwstr& text)
{
    // The finder was built from the old text and GetFinder builds one just when there is none, so
    // keeping it would go on searching for the old text.
    delete m_pFinder;
    m_pFinder = nullptr;
    m_strSearch = text;
    m_strReplace = zwstr();
}

void esSpider::ResetSearch(const WCHAR* text, int length)
{
    // A null pointer or a length of zero or less gives an empty search text, for which GetFinder
    // returns null.
    ResetSearch(text && length > 0 ? zwstr(text, length) : zwstr());
}

void esSpider::ResetReplace(const zwstr& text)
{
    delete m_pFinder;
    m_pFinder = nullptr;
    m_strReplace = text;
}

// The options, the command and the queue stay as they are. After a stop, InitProgress is what sets
// the command back to running.
void esSpider::Reset()
{
    delete m_pCurMatch;
    m_pCurMatch = nullptr;
    delete m_pFinder;
    m_pFinder = nullptr;
    m_nTurnState = -1;
    m_nLineIndex = 0;
    m_strSearch = zwstr();
    m_strReplace = zwstr();
    m_nReplaced = m_nFound = m_nCollected = m_nRefused = 0;
}

void esSpider::OnPreSearch(esTextUI* controller)
{
    // The bits are added here and not taken away, so a spider that is used again keeps those of
    // its earlier run.
    if (m_strSearch.IsEmpty() || m_nOperation != 4 || !controller)
    {
        m_dwOptions |= ES_FIND_NOFONT | ES_FIND_NOPARA;
        return;
    }
    const DWORD shield = controller->GetStyleShield();
    if (!(shield & 0x10000)) m_dwOptions |= ES_FIND_NOFONT;
    if (!(shield & 0x20000)) m_dwOptions |= ES_FIND_NOPARA;
}

int esSpider::OnPreExcute(zwstr& lastText, DWORD& lastSignature)
{
    // The new-search bit itself is no part of the signature: a spider that is run again
    // unchanged must compare equal to its own last run.
    const DWORD signature = (m_dwOptions & ~(DWORD)ES_FIND_NEW) | ((DWORD)m_wFilter << 16) | ((DWORD)m_nRange << 20) |
                            ((DWORD)m_nOperation << 24);
    // The signature packs the filter from bit 16, the range from bit 20 and the operation from bit
    // 24. With options 3, filter 7, range 0 and operation 4 it is 0x4070003.
    if (m_strSearch == lastText && signature == lastSignature)
    {
        m_dwOptions &= ~(DWORD)ES_FIND_NEW;
        return 0;
    }
    lastText = m_strSearch;
    lastSignature = signature;
    m_dwOptions |= ES_FIND_NEW;
    return 1;
}

esFinder* esSpider::GetFinder()
{
    // With no finder OnSearch does its line bookkeeping and searches nothing, which is all a count
    // needs.
    if (m_nCommand == ES_SEARCH_COUNT)
    {
        delete m_pFinder;
        m_pFinder = nullptr;
        return nullptr;
    }
    if (!m_pFinder && !m_strSearch.IsEmpty())
    {
        if (m_dwOptions & ES_FIND_REGEX)
        {
            auto* finder = new esRegFinder(m_strSearch, m_dwOptions);
            // Inside a long match the queue is still pumped now and then, so that the progress
            // window's Stop can reach the run, and the engine ends the match once it has.
            finder->SetStopCheck(
                [this, ticks = 0]() mutable
                {
                    // Handlers run here from inside the finder's own search, so nothing they reach
                    // may delete the finder, as ResetSearch and Reset do. The captured spider
                    // outlives the check because it owns the finder.
                    if (++ticks % kPumpEveryTicks == 0) epDoEvent(-1);
                    return IsStopped();
                });
            m_pFinder = finder;
        }
        else
            m_pFinder = new esTxtFinder(m_strSearch, m_dwOptions);
    }
    return m_pFinder;
}

// ---------------------------------------------------------------- progress

void esSpider::InitProgress(esTextUI* controller, int termCount)
{
    m_nTermCount = termCount;
    m_nCurTerm = 0;
    m_nCommand = ES_SEARCH_COUNT;
    // The callback does nothing but has to be there: OnSearch counts lines just when it is given
    // one. Its 0 lets the count walk to the end.
    if (controller) controller->EnumSearch(this, [] { return 0; });
    m_nTotalLines = m_nLineIndex;
    m_nLineIndex = 0;
    m_pFirstLine = m_pCurLine = nullptr;
    // The counting walk may have wrapped. The state goes back to 0 so that the real pass still has
    // its one turn; -1, no step run, is left alone.
    if (m_nTurnState > 0) m_nTurnState = 0;
    m_nCommand = ES_SEARCH_RUN;
}

void esSpider::StartProgress(int term)
{
    m_nCurTerm = term;
    m_nLineIndex = 0;
    // Without a first line the next line searched with a callback opens a new pass and restarts
    // the line index.
    m_pFirstLine = m_pCurLine = nullptr;
    if (m_nTurnState > 0) m_nTurnState = 0;
}

int esSpider::CalcProcess(int width) const
{
    if (m_nTermCount <= 0) return 0;
    int done = width * m_nCurTerm / m_nTermCount;
    if (m_nTotalLines > 0) done += (width / m_nTermCount) * m_nLineIndex / m_nTotalLines;
    return done;
}

// ---------------------------------------------------------------- passes

void esSpider::OnStartSearchAll()
{
    // State -1 makes CheckTurnBack answer 0 and turns off the end-of-pass checks in OnSearch.
    m_nTurnState = -1;
    m_bInStartLine = 0;
    m_start = ePos();
    m_limit = ePos();
    m_pFirstLine = m_pCurLine = nullptr;
}

ePos esSpider::OnStartSearchStep(const ePos& start, const ePos& limit)
{
    m_start = start;
    // The limit starts as the far end of the search and is drawn in by CheckStepSel to each match
    // it accepts.
    m_limit = limit;
    m_nTurnState = 0;
    m_bInStartLine = 0;
    m_nFound = 0;
    m_nLineIndex = 0;
    m_pFirstLine = m_pCurLine = nullptr;
    delete m_pCurMatch;
    m_pCurMatch = nullptr;
    int first = 0, last = 0;
    esTextLine* top = start.GetTopline(first, last);
    if (!top) return start;
    return ePos(top, m_bForward ? first : last, ES_TRIM_NORMAL);
}

int esSpider::CheckTurnBack()
{
    // Just state 0 may turn. A run over everything (-1) and a pass that has already wrapped (1 or
    // 2) end at the container's end.
    if (m_nTurnState != 0) return 0;
    m_nTurnState = 1;
    return 1;
}

int esSpider::EnumSearch(const eRange& range, const std::function<int()>& found)
{
    // OnSearch uses the finder that exists and does not build one, so it has to be made before the
    // walk.
    GetFinder();
    esTextLine* l1 = range.GetLine1();
    esTextLine* l2 = range.GetLine2();
    if (!l1 || !l2) return 0;
    if (l1 == l2) return OnSearch(l1, range.pos1().PosEx(), range.pos2().PosEx(), found);
    // A paragraph is searched one position beyond its text, so that its end can be part of a
    // match; other lines stop at their length.
    const int extra = l1->isKindOf(esPara::ID()) ? 1 : 0;
    if (m_bForward)
    {
        if (OnSearch(l1, range.pos1().PosEx(), l1->length() + extra, found)) return 1;
        for (esTextLine* l = l1->m_pNext; l; l = l->m_pNext)
        {
            if (l == l2) return OnSearch(l2, -1, range.pos2().PosEx(), found);
            if (OnSearch(l, -1, l->length() + extra, found)) return 1;
        }
        return 0;
    }
    // Going backward reverses the order of the lines, not the search inside a line; CheckStepSel
    // picks the nearest match of each line. The second line must follow the first in the chain, or
    // the walk runs to the chain's end and gives 0.
    if (OnSearch(l2, 0, range.pos2().PosEx(), found)) return 1;
    for (esTextLine* l = l2->m_pPrev; l; l = l->m_pPrev)
    {
        if (l == l1) return OnSearch(l1, range.pos1().PosEx(), l1->length() + extra, found);
        if (OnSearch(l, 0, l->length() + extra, found)) return 1;
    }
    return 0;
}

int esSpider::SearchLine(esTextLine* line, const std::function<int()>& found)
{
    if (!line) return 0;
    // A walk reads every line's text once, rarely from the cache: the next line's first codes
    // are asked for while this one is searched.
    if (const esTextLine* next = line->m_pNext)
    {
        // The line after it too, whose text is asked for next time.
        __builtin_prefetch(next->m_pNext);
        // A step of 32 two-byte codes is 64 bytes, a usual cache line. A next line of 100 codes
        // gets four requests, at 0, 32, 64 and 96; long lines stop at 256 codes.
        if (const WCHAR* codes = next->GetCharsInPlace(0, 1))
            for (int k = 0; k < std::min(next->length(), 256); k += 32) __builtin_prefetch(codes + k);
    }
    GetFinder();
    return OnSearch(line, -1, line->length() + (line->isKindOf(esPara::ID()) ? 1 : 0), found);
}

int esSpider::IsSearchedIn(esTextLine* line)
{
    esFinder* finder = GetFinder();
    if (!finder || !line) return 0;
    const int n = finder->Search(line, -1, line->length() + 1);
    // Just the number is wanted, so the matches are deleted here and never reach the queue.
    finder->GetResult().Clear();
    CheckAborted(finder);
    return n;
}

int esSpider::SearchInBetween(const esSel* sel1, const esSel* sel2)
{
    esFinder* finder = GetFinder();
    if (!finder || !sel1 || !sel2 || !sel1->line || !sel2->line) return 0;
    auto count = [&](esTextLine* line, int a, int b) {
        const int n = finder->Search(line, a, b);
        finder->GetResult().Clear();
        CheckAborted(finder);
        return n;
    };
    // On one line the stretch between the two is searched: for matches [4, 7) and [12, 15) that is
    // 7 to 12. This path returns the number of matches, the others 0 or 1, so callers should test
    // for non-zero.
    if (sel1->line == sel2->line) return count(sel1->line, sel1->end, sel2->start);
    if (count(sel1->line, sel1->end, sel1->line->length() + 1)) return 1;
    for (esTextLine* l = sel1->line->m_pNext; l; l = l->m_pNext)
    {
        if (l == sel2->line) return count(l, -1, sel2->start) ? 1 : 0;
        if (count(l, -1, l->length() + 1)) return 1;
    }
    return 0;
}

// Without a callback the line is just searched: its matches join those already queued and the
// state of the pass is untouched. With one, the queue is emptied first and holds this line's
// matches when found is called.
int esSpider::OnSearch(esTextLine* line, int from, int to, const std::function<int()>& found)
{
    if (m_nCommand == ES_SEARCH_STOP) return 1;
    if (!line) return 0;
    // A hidden paragraph is left before the bookkeeping, so it is not counted as a line and its
    // tables are not searched.
    if (line->isKindOf(esPara::ID()) && static_cast<esPara*>(line)->IsHidden()) return 0;
    if (found)
    {
        ClearQueue();
        if (!m_pFirstLine)
        {
            m_pFirstLine = line;
            m_nLineIndex = 0;
            m_bInStartLine = m_nTurnState == 0 ? 1 : 0;
        }
        else if (m_nTurnState >= 0 && !line->GetOwnLine(nullptr))
        {
            if (line != m_pCurLine)
            {
                // The next top-level line: the step search is over once it found its match or
                // came back round to where it began.
                if (m_nFound || m_nTurnState == 2) return 1;
                if (m_bInStartLine && line != m_pFirstLine) m_bInStartLine = 0;
            }
            if (m_nTurnState == 1)
            {
                if (m_nFound) return 1;
                // For lines A, B, C and a forward start in B, the pass visits B and C, wraps,
                // visits A, then B again with state 2, and ends on reaching C. The second visit to
                // B covers the part on the other side of the start.
                if (line == m_pFirstLine)
                {
                    m_nTurnState = 2;
                    m_bInStartLine = 1;
                    m_nLineIndex = 0;
                    m_pCurLine = nullptr;
                }
            }
        }
        if (line != m_pCurLine)
        {
            m_pCurLine = line;
            // The index counts changes of line, so coming back to a line after another one counts
            // again. A Stop pressed during the pump takes effect at the latest when this line is
            // done.
            if (++m_nLineIndex % 100 == 0) epDoEvent(-1);
        }
    }
    if (esFinder* finder = m_pFinder && m_nCommand != ES_SEARCH_COUNT ? m_pFinder : nullptr)
    {
        if (m_wFilter == 7)
            SearchStretch(finder, line, from, to);
        else
        {
            // Only runs of characters of the filter's kind are searched, so that no match spans
            // another kind; object marks (codes 0 to 7) belong to the run around them.
            const int a = std::max(from, 0), b = std::min(to, line->length());
            // For filter 1, from -1, to 9 and a length of 8, with kind 1 at 0-2 and 5-7 and kind 2
            // at 3-4, the stretches are [0, 3) and [5, 9). The first run reaches back to a over
            // leading object marks, and the last one reaches to, which may lie behind the text.
            int run = -1;
            bool other = false;
            for (int i = a; i < b; i++)
            {
                if (line->GetAt(i) <= 7) continue;
                const WORD kind = (WORD)((line->GetRelation(i) >> 20) & 7);
                if (kind == m_wFilter)
                {
                    if (run < 0) run = other ? i : a;
                }
                else
                {
                    other = true;
                    if (run >= 0) SearchStretch(finder, line, run, i);
                    run = -1;
                }
            }
            if (run >= 0) SearchStretch(finder, line, run, to);
        }
        CheckAborted(finder);
    }
    if (found && !m_queue.IsEmpty())
    {
        // The matches must be handed over before the tables are searched, since a table line
        // searched with this callback empties the same queue.
        const int stop = found();
        ClearQueue();
        if (stop) return 1;
    }
    // Tables anchored in the stretch are searched with the same callback.
    if (line->EnumSearchForTable(this, from, to, found)) return 1;
    return m_nCommand == ES_SEARCH_STOP ? 1 : 0;
}

void esSpider::SearchStretch(esFinder* finder, esTextLine* line, int a, int b)
{
    if (!line->GetObjCount())
    {
        // No objects to put between them: the matches move over as found, in document order.
        if (finder->Search(line, a, b)) TakeResults(finder);
        return;
    }
    std::vector<std::unique_ptr<esMatch>> matches;
    // Popping gives the last match first, hence the reversal. The matches leave the finder before
    // the objects are visited, because the objects get this spider and may search with the same
    // finder.
    if (finder->Search(line, a, b))
        while (esMatch* m = finder->GetResult().Pop()) matches.emplace_back(m);
    std::reverse(matches.begin(), matches.end());
    // The queue keeps document order: each match behind the matches in the objects before it.
    int at = a;
    for (auto& m : matches)
    {
        if (const MATCHINFO* info = m->Get_(0))
        {
            // For a stretch 0 to 20 with matches [3, 5) and [9, 12), the objects in 0-3, 5-9 and
            // 12-20 are searched; those under a match are passed over here.
            line->EnumSearchForEqObj(this, at, info->start);
            at = std::max(at, info->end);
        }
        m_queue.Push(m.release());
    }
    line->EnumSearchForEqObj(this, at, b);
}

void esSpider::ClearQueue()
{
    // Clearing gives the stack's room back: an empty queue keeps it for the next line.
    if (!m_queue.IsEmpty()) m_queue.Clear();
}

void esSpider::TakeResults(esFinder* finder)
{
    // Moved one by one rather than by zPtrStack::Append, which leaves the finder without room:
    // both stacks would make theirs anew for every line.
    zPtrStack<esMatch>& results = finder->GetResult();
    m_taken.clear();
    while (esMatch* m = results.Pop()) m_taken.emplace_back(m);
    for (auto it = m_taken.rbegin(); it != m_taken.rend(); ++it)
    {
        // Pushed first and released after, so that a push that throws leaves the match with its
        // owner.
        m_queue.Push(it->get());
        it->release();
    }
    m_taken.clear();
}

void esSpider::CheckAborted(esFinder* finder)
{
    // The cast relies on the finder having been built under the same expression option, so that
    // bit must not change while a finder exists.
    if (m_dwOptions & ES_FIND_REGEX)
        if (static_cast<esRegFinder*>(finder)->IsAborted()) m_nCommand = ES_SEARCH_STOP;
}

// ---------------------------------------------------------------- matches

void esSpider::Recycle(esMatch* match)
{
    if (m_pFinder) m_pFinder->Recycle(match);
    else delete match;
}

void esSpider::EnumMatch(const std::function<void(esMatch*)>& fn)
{
    // The callback must not push, pop or delete matches, as the queue is walked by index.
    for (unsigned i = 0; i < m_queue.GetCount(); i++) fn(m_queue.GetAt(i));
}

int esSpider::CheckStepSel()
{
    while (esMatch* m = m_queue.Pop())
    {
        const MATCHINFO* info = m->Get_(0);
        if (!info || !info->line)
        {
            delete m;
            continue;
        }
        const ePos s(info->line, info->start, ES_TRIM_NORMAL);
        const ePos e(info->line, info->end, ES_TRIM_NORMAL);
        bool ok = true;
        // The start line can be visited twice, once on each side of the start. Forward, the first
        // visit takes matches that begin at or after the start, and the visit after wrapping those
        // that end at or before it; backward it is the other way round.
        if (m_bInStartLine)
        {
            const bool after = m_bForward ? m_nTurnState == 0 : m_nTurnState != 0;
            ok = after ? ePos::Compre(s, m_start) >= 0 : ePos::Compre(e, m_start) <= 0;
        }
        if (ok)
        {
            if (m_bForward)
            {
                // A limit at or before the start means the allowed stretch runs over the end of
                // the text, so either side will do. With start and limit 10 and matches at 12-14
                // and 20-22, the later one is popped first and sets the limit to 20; then 12-14
                // fits between 10 and 20 and replaces it.
                const bool wide = ePos::Compre(m_start, m_limit) >= 0;
                const bool pastStart = ePos::Compre(s, m_start) >= 0, beforeLimit = ePos::Compre(e, m_limit) <= 0;
                ok = wide ? (pastStart || beforeLimit) : (pastStart && beforeLimit);
                if (ok) m_limit = s;
            }
            else
            {
                // Backward the plain stretch runs from the limit up to the start. With start and
                // limit 10, a match 3-5 is accepted and moves the limit to 5, after which 1-2 is
                // refused as farther away.
                const bool wide = ePos::Compre(m_start, m_limit) > 0;
                const bool pastLimit = ePos::Compre(s, m_limit) >= 0, beforeStart = ePos::Compre(e, m_start) <= 0;
                ok = wide ? (pastLimit && beforeStart) : (pastLimit || beforeStart);
                if (ok) m_limit = e;
            }
        }
        if (!ok)
        {
            delete m;
            continue;
        }
        delete m_pCurMatch;
        m_pCurMatch = m;
        // This flag makes OnSearch end the pass at the next top-level line; the rest of the
        // current line may still bring a nearer match.
        m_nFound = 1;
        // Nothing can lie nearer than the start itself.
        if (ePos::Compre(m_start, m_limit) == 0) return 1;
    }
    return 0;
}

int esSpider::MakeSel(esSelector* selector)
{
    if (!m_pCurMatch)
    {
        m_nFound = 0;
        if (selector) selector->CancelSel(m_limit);
        return 0;
    }
    m_nFound = 1;
    if (selector) selector->AddSearch(m_pCurMatch, m_bForward);
    // The match is deleted right after the call, so the selector must not hold on to it. A second
    // call without a new search finds no match and cancels the selection.
    delete m_pCurMatch;
    m_pCurMatch = nullptr;
    return 1;
}
