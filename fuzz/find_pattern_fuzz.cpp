// A search pattern and its options from the input, checked as the find dialog checks it and
// run as a find-all over a fixed text of about two pages: a pattern that does not compile is
// refused, one that compiles finds what it finds, and no pattern crashes or outlasts the
// engine's limit (a search the engine gives up on ends the whole run).
#include <cstddef>
#include <cstdint>
#include <string>
#include "document/edit/esfinder.h"
#include "document/edit/esspider.h"
#include "document/para/espara.h"
#include "document/text/eslinebox.h"

namespace
{
// Paragraphs of mixed text, full-width forms, tabs and repeats that invite backtracking.
struct Text
{
    Text()
    {
        const char16_t* lines[] = {u"The quick brown fox jumps over the lazy dog.",
                                   u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab",
                                   u"\uFF21\uFF22\uFF23 full-width \u3000 ideographic space\tand a tab",
                                   u"\u6392\u7248\u628A\u6BB5\u843D\u5206\u6210\u884C\u3002 Line (1) [2] {3} x+y=z",
                                   u"ababababababababababababababababababc"};
        for (int i = 0; i < 80; i++)
        {
            esPara* para = new esPara();
            const std::u16string t = lines[i % 5];
            para->InsertString(t.data(), (int)t.size(), 0, -1);
            box.Append(para);
        }
    }
    ~Text() { box.RemoveAllItems(); }
    esLineBox box;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Text text;
    if (size < 2) return 0;
    const DWORD options = (DWORD)(data[0] & 0x0F) | ((DWORD)(data[1] & 0x07) << ES_FIND_SUBMATCH_SHIFT);
    zwstr pattern;
    for (size_t i = 2; i + 1 < size; i += 2) pattern += (WCHAR)(data[i] | (data[i + 1] << 8));
    if (!esSpider::CheckSearchText(pattern, options)) return 0;
    esSpider spider;
    spider.m_nOperation = 2;
    spider.m_dwOptions = options;
    spider.ResetSearch(pattern);
    spider.OnStartSearchAll();
    for (esTextLine* l = text.box.GetFirst(); l; l = l->m_pNext)
        if (spider.SearchLine(l, [&] {
                while (esMatch* m = spider.Popup()) delete m;
                return 0;
            }))
            break;
    return 0;
}
