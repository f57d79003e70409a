#pragma once
// The check of a choice question's typed options and correct answer. Both come either one item
// a character (options ABCD, answer AC) or, when the options hold a comma, as comma-separated
// items. Each list is normalised: characters in input order, or every item wrapped in commas.
// The first error met is kept as a user-facing text and makes every later call answer 0.
#include "base/zstring.h"

class esAnswerChecker
{
public:
    explicit esAnswerChecker(zwstr& options);
    esAnswerChecker(const esAnswerChecker&) = default;
    esAnswerChecker& operator=(const esAnswerChecker&) = default;
    virtual ~esAnswerChecker() = default;

    // The number of answer items, 0 after an error. Items are appended to those of an earlier
    // call on the same checker.
    int SetAnswer(zwstr& answer);
    // Whether the given answer holds exactly the characters of the normalised answer, in any
    // order.
    BOOL CheckAnswer(zwstr& given);
    zwstr GetlastErrorInfomation() const { return m_strError; }
    BOOL IsHasError() const { return m_strError.IsEmpty() ? 0 : 1; }

    const zwstr& GetOptions() const { return m_strOptions; }
    const zwstr& GetNormalAnswer() const { return m_strAnswer; }

    // Below 32, 127 and the punctuation the item lists never take.
    static BOOL IsInvalidChar(WCHAR c);

protected:
    int LoadItemsToString(zwstr& input, zwstr& output, int options);

private:
    int Fail(WORD id, const WCHAR* fallback, zwstr& output);
    int LoadCommaItems(const zwstr& input, zwstr& output, int options);
    int LoadCharItems(const zwstr& input, zwstr& output, int options);

    zwstr m_strOptions;
    zwstr m_strAnswer;
    zwstr m_strError;
};
