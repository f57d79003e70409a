// The label tool's seeds and the typed-character rule.
#include "app/dialogs/function/eplabelseeds.h"

namespace
{
// Keeps three process-wide label seeds in a function-local static and lets a typed character
// replace one of them. SetLabelSeedChar tries the seeds in a fixed order and stops at the first
// that fits. The getter and setter check the index, which this accessor does not.
std::u16string& Seed(int index)
{
    static std::u16string seeds[3] = {u"A", u"1", u"a"};
    return seeds[index];
}

bool IsDigit(WCHAR c)
{
    return c >= u'0' && c <= u'9';
}
bool IsUpper(WCHAR c)
{
    return c >= u'A' && c <= u'Z';
}
bool IsLower(WCHAR c)
{
    return c >= u'a' && c <= u'z';
}
} // namespace

int SetLabelSeedChar(WCHAR ch)
{
    // With the starting seeds a typed "b" turns seed 0 into "B", while "7" passes both letter
    // seeds and lands in seed 1.
    static const int order[3] = {0, 2, 1};
    for (int index : order)
    {
        std::u16string& seed = Seed(index);
        if (seed.size() != 1) continue;
        const WCHAR s = seed[0];
        if (IsDigit(s) && IsDigit(ch))
        {
            seed[0] = ch;
            return 1;
        }
        if ((IsUpper(s) || IsLower(s)) && (IsUpper(ch) || IsLower(ch)))
        {
            const WCHAR lower = IsUpper(ch) ? (WCHAR)(ch - u'A' + u'a') : ch;
            seed[0] = IsUpper(s) ? (WCHAR)(lower - u'a' + u'A') : lower;
            return 1;
        }
    }
    return 0;
}

std::u16string GetLabelSeed(int index)
{
    return index >= 0 && index < 3 ? Seed(index) : std::u16string();
}

void SetLabelSeed(int index, const std::u16string& text)
{
    if (index >= 0 && index < 3) Seed(index) = text;
}
