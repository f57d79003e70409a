/*
 * Asks the platform for a path's attributes to learn whether it exists; a null or empty path
 * counts as missing.
 */
#include "ui/controls/xzfile.h"

#include "base/zstring.h"
#include "document/core/eshelper.h"

int xzFileExist(const WCHAR* path, int report)
{
    if (path && path[0] && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) return 1;
    if (report)
    {
        eString format(2533);
        zwstr text;
        text.Format(format.GetString(), path ? path : u"");
        esMsgBox(text.GetString(), MB_ICONINFORMATION);
    }
    return 0;
}
