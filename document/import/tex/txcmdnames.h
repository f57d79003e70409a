#pragma once
// A command of the reader's tree recognised by its name, for the files of the output pass.
#include <windows.h>
#include <initializer_list>
#include "document/import/tex/txnode.h"

// 1 when the command is called name.
inline int txNameIs(const txCmdItem* item, const WCHAR* name)
{
    return item->GetComand() == name ? 1 : 0;
}

// 1 when the command is called by one of the names.
inline int txNameIn(const txCmdItem* item, std::initializer_list<const WCHAR*> names)
{
    for (const WCHAR* n : names)
        if (txNameIs(item, n)) return 1;
    return 0;
}

struct txCodeRow
{
    const WCHAR* name;
    DWORD code;
};

// The code of the row named like the command; none without one.
inline DWORD txFindCode(const txCmdItem* item, std::initializer_list<txCodeRow> rows, DWORD none)
{
    for (const txCodeRow& r : rows)
        if (txNameIs(item, r.name)) return r.code;
    return none;
}
