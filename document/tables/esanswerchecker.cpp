// The check of a choice question's options and answer.
#include "document/tables/esanswerchecker.h"

#include "document/core/eshelper.h"

namespace
{
// The texts in the language tables, by list: options first, then the answer.
constexpr WORD kIdsEmpty[2] = {2640, 2641}, kIdsInvalid[2] = {2642, 2643}, kIdsBlankItem[2] = {2644, 2645},
               kIdsRepeated[2] = {2646, 2647};
constexpr WORD kIdsNotGivenItem = 2648, kIdsNotGivenOption = 2649, kIdsTooFew = 2650, kIdsNoAnswer = 2651;

const WCHAR* const kEmptyText[2] = {u"Error: the options cannot be empty!", u"Error: the answer cannot be empty!"};
const WCHAR* const kInvalidText[2] = {u"Error: the options contain an invalid character!",
                                      u"Error: the answer contains an invalid character!"};
const WCHAR* const kBlankText[2] = {u"Error: the options contain a blank item!",
                                    u"Error: the answer contains a blank item!"};
const WCHAR* const kRepeatedText[2] = {u"Error: the options contain a repeated item!",
                                       u"Error: the answer contains a repeated item!"};

int Which(int options)
{
    return options ? 0 : 1;
}
} // namespace

// The options must be loaded before any answer, which is split by their separator and checked
// against them.
esAnswerChecker::esAnswerChecker(zwstr& options)
{
    LoadItemsToString(options, m_strOptions, 1);
}

// The comma passes, since it separates items, and so does a space.
BOOL esAnswerChecker::IsInvalidChar(WCHAR c)
{
    if (c < 32 || c == 127) return TRUE;
    static const char16_t kInvalid[] = u"'<=~>*!;&(:^)\\#{|@}+?[-/]_\"";
    for (const char16_t* p = kInvalid; *p; ++p)
        if (*p == c) return TRUE;
    return FALSE;
}

// Empties the output so that no half-read list stays behind, and returns 0 so that callers can
// pass it on as a count or FALSE. The fallback serves when the language table yields null or an
// empty text.
int esAnswerChecker::Fail(WORD id, const WCHAR* fallback, zwstr& output)
{
    const WCHAR* loaded = esHelper::LoadAppString(id);
    m_strError = loaded && *loaded ? loaded : fallback;
    output.Empty();
    return 0;
}

int esAnswerChecker::SetAnswer(zwstr& answer)
{
    return LoadItemsToString(answer, m_strAnswer, 0);
}

int esAnswerChecker::LoadItemsToString(zwstr& input, zwstr& output, int options)
{
    if (IsHasError()) return 0;
    const int w = Which(options);
    if (input.IsEmpty()) return Fail(kIdsEmpty[w], kEmptyText[w], output);
    for (int i = 0; i < input.GetLength(); ++i)
        if (IsInvalidChar(input[i])) return Fail(kIdsInvalid[w], kInvalidText[w], output);
    // An answer is split as the options were: with options 10,20 the answer 10 has no comma, yet
    // is one item and not the characters 1 and 0.
    const BOOL commas = options ? input.Find(u',') >= 0 : m_strOptions.Find(u',') >= 0;
    const int count = commas ? LoadCommaItems(input, output, options) : LoadCharItems(input, output, options);
    // Keeps the first error: options A,,B fail on the blank item with count 0, which the test
    // below would otherwise report as too few options.
    if (IsHasError()) return 0;
    if (!options || count >= 2) return count;
    return Fail(kIdsTooFew, u"Error: there must be at least two options!", output);
}

// Stores each item between its own commas: 10,20 becomes ,10,,20, in the output. The comma added
// to the input closes the last item, so an input already ending in one fails with a blank item.
int esAnswerChecker::LoadCommaItems(const zwstr& input, zwstr& output, int options)
{
    const int w = Which(options);
    zwstr rest = input;
    rest += u',';
    int count = 0, start = 0;
    for (int comma = rest.Find(u','); comma >= 0; start = comma + 1, comma = rest.Find(u',', (unsigned)start))
    {
        if (comma == start) return Fail(kIdsBlankItem[w], kBlankText[w], output);
        // With commas on both sides only whole items match: ,1, is not found in ,10, although 1 is
        // part of 10.
        zwstr key(u",");
        key += rest.Mid((unsigned)start, (unsigned)(comma - start));
        key += u',';
        if (output.Find(key.GetString()) >= 0) return Fail(kIdsRepeated[w], kRepeatedText[w], output);
        if (!options && m_strOptions.Find(key.GetString()) < 0)
            return Fail(kIdsNotGivenItem, u"Error: the answer must be made of the items given in the options!",
                        output);
        output += key;
        ++count;
    }
    return count;
}

// Each character is an item of its own: options ABC give 3, and ABA fails at the second A.
int esAnswerChecker::LoadCharItems(const zwstr& input, zwstr& output, int options)
{
    const int w = Which(options);
    int count = 0;
    for (int i = 0; i < input.GetLength(); ++i)
    {
        const WCHAR c = input[i];
        if (output.Find(c) >= 0) return Fail(kIdsRepeated[w], kRepeatedText[w], output);
        if (!options && m_strOptions.Find(c) < 0)
            return Fail(kIdsNotGivenOption, u"Error: the answer must be made of the given options!", output);
        output += c;
        ++count;
    }
    return count;
}

// Ignores order by crossing each given character out of a copy, so the stored answer survives for
// later checks. Against AC, CA gives 1, A gives 0 because C is left, and AA gives 0 because the
// second A finds nothing. A wrong answer records no error, but a missing standard answer does.
BOOL esAnswerChecker::CheckAnswer(zwstr& given)
{
    if (IsHasError()) return 0;
    if (m_strAnswer.IsEmpty())
    {
        zwstr none;
        return Fail(kIdsNoAnswer, u"Error: there is no standard answer; correctness cannot be judged!", none);
    }
    zwstr rest = m_strAnswer;
    for (int i = 0; i < given.GetLength(); ++i)
    {
        const int at = rest.Find(given[i]);
        if (at < 0) return 0;
        rest.SetAt((unsigned)at, u' ');
    }
    return rest.Trim().IsEmpty() ? 1 : 0;
}
