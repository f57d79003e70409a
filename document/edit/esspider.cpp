// The search text check of the engine.
#include "document/edit/esspider.h"
#include "document/edit/esfinder.h"

int esSpider::CheckSearchText(zwstr& text, DWORD options)
{
    const bool regex = (options & ES_FIND_REGEX) != 0;
    zwstr result;
    bool escaped = false;
    for (int i = 0; i < text.GetLength(); i++)
    {
        const WCHAR c = text[i];
        if (c == '\\' && !escaped)
        {
            escaped = true;
            result += c;
            continue;
        }
        if (escaped && regex)
        {
            escaped = false;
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
    if (!esRegFinder(result, 0).IsValid()) return 0;
    text.Transfer(result);
    return 1;
}
