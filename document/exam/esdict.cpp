// The key rule of the matching-input dictionaries.
#include "document/exam/esdict.h"

int esDict::CheckKey(const WCHAR* key)
{
    if (!key || !key[0] || key[0] == u'\\') return FALSE;
    int length = 0;
    for (const WCHAR* p = key; *p; ++p)
    {
        if (++length > 30) return FALSE;
        if (*p < 33 || *p > 127 || *p == u'!' || *p == u',' || *p == u';' || *p == u'?') return FALSE;
    }
    return TRUE;
}
