#pragma once
// The matching-input dictionaries' key rule: what a user may type as the key of an entry. The
// key is matched against typed ASCII, so only printable ASCII without the characters the input
// completion treats as separators is accepted.
#include <windows.h>

class esDict
{
public:
    esDict() = delete;

    // TRUE for 1 to 30 UTF-16 units, not beginning with a backslash, each unit in 33..127 and
    // none of '!', ',', ';', '?'. A null key is refused.
    static int CheckKey(const WCHAR* key);
};
