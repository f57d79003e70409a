// The dictionary dialogs' messages about one named thing.
#include "app/find/dict/epdicttext.h"

#include "document/core/eshelper.h"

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
