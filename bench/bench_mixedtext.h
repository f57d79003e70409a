#pragma once
// The long document's text the layout and find benchmarks share: paragraph i of mixed Latin and
// CJK sentences, three to six of them, with a tab after every second.
#include <string>

namespace benchtext
{
inline std::u16string MixedParagraph(int i)
{
    static const char16_t* kLatin = u"The layout driver places each line of the paragraph into its column ";
    static const char16_t* kCjk = u"\u6392\u7248\u628A\u6BB5\u843D\u5206\u6210\u884C\uFF0C\u518D\u653E\u8FDB\u680F\u4E2D\u3002";
    std::u16string text;
    for (int k = 0; k < 3 + i % 4; k++)
    {
        text += kLatin;
        text += kCjk;
        if (k % 2) text += u"\t";
    }
    return text;
}
} // namespace benchtext
