// The dictionary dialogs' messages about one named thing.
#include "app/find/dict/epdicttext.h"

#include <string>

#include "document/core/eshelper.h"

// The loaded text itself is the format and gets a single string argument, so the number must
// belong to a text with no place but one %s.
zwstr epDictNamedText(WORD number, const WCHAR* text)
{
    const WCHAR* format = esHelper::LoadAppString(number);
    zwstr out;
    out.Format(format && *format ? format : u"%s", text ? text : u"");
    return out;
}

bool epDictAskAbout(WORD number, const WCHAR* text)
{
    return esMsgBox(epDictNamedText(number, text).GetString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

zwstr epDictNumberedText(WORD number, const WCHAR* fallback, int a, int b, int c)
{
    const WCHAR* loaded = esHelper::LoadAppString(number);
    const std::u16string format = loaded && *loaded ? loaded : fallback;
    const int values[] = {a, b, c};
    size_t next = 0;
    std::u16string out;
    for (size_t i = 0; i < format.size(); ++i)
    {
        // With a = 3 and b = 7, "%d of %d" becomes "3 of 7"; a fourth place gets 0 instead of a
        // read past values.
        if (format[i] == u'%' && i + 1 < format.size() && (format[i + 1] == u'd' || format[i + 1] == u's'))
        {
            const std::string digits = std::to_string(next < 3 ? values[next] : 0);
            out.append(digits.begin(), digits.end());
            ++next;
            ++i;
            continue;
        }
        // Stepping over the first of two percent signs leaves one to copy, so "50%%" gives "50%";
        // a lone sign is copied as it stands.
        if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'%') ++i;
        out.push_back(format[i]);
    }
    return zwstr(out);
}
