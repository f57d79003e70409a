// Random UTF-16 texts as a choice question's options, its answer and a given answer through the
// answer check: nothing may crash, hang or read out of bounds, and an answer the check accepted
// for one-character options must pass its own check.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/zstring.h"
#include "document/tables/esanswerchecker.h"

namespace
{
// The next text: UTF-16 units up to a zero unit or the end.
zwstr Take(const uint8_t*& p, const uint8_t* end)
{
    zwstr text;
    while (p + 1 < end)
    {
        const char16_t unit = (char16_t)(p[0] | (p[1] << 8));
        p += 2;
        if (!unit) break;
        text += zwstr(&unit, 1);
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* p = data;
    const uint8_t* end = data + size;
    zwstr options = Take(p, end);
    zwstr answer = Take(p, end);
    zwstr given = Take(p, end);
    const zwstr typed = answer;
    esAnswerChecker checker(options);
    const int items = checker.SetAnswer(answer);
    if (items > 0 && checker.GetOptions().Find(u',') < 0)
    {
        zwstr again = typed;
        if (!checker.CheckAnswer(again)) abort();
    }
    checker.CheckAnswer(given);
    (void)checker.GetlastErrorInfomation();
    return 0;
}
