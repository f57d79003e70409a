// Numbered texts with their values put in, without a format.
#include "app/exam/epexamtext.h"

#include <vector>

#include "document/core/eshelper.h"

namespace
{
// The text with the values in the places of its placeholders; false when their number differs
// or another conversion stands in it ("%%" is a percent sign).
bool Fill(const zwstr& text, const std::vector<zwstr>& values, zwstr& out)
{
    out = zwstr();
    size_t next = 0;
    for (int i = 0; i < text.GetLength(); ++i)
    {
        const WCHAR c = text[i];
        if (c != u'%')
        {
            out += c;
            continue;
        }
        const WCHAR kind = i + 1 < text.GetLength() ? text[i + 1] : 0;
        ++i;
        if (kind == u'%')
            out += u'%';
        else if ((kind == u's' || kind == u'd') && next < values.size())
            out += values[next++];
        else
            return false;
    }
    return next == values.size();
}
} // namespace

zwstr epFillExamText(const WCHAR* text, const WCHAR* fallback, std::initializer_list<zwstr> values)
{
    const std::vector<zwstr> list(values);
    zwstr out;
    if (text && *text && Fill(zwstr(text), list, out)) return out;
    if (fallback && Fill(zwstr(fallback), list, out)) return out;
    return zwstr(fallback ? fallback : u"");
}

zwstr epExamText(WORD id, const WCHAR* fallback, std::initializer_list<zwstr> values)
{
    // A copy: the table's buffer is overwritten by the next request.
    return epFillExamText(eString(id), fallback, values);
}
