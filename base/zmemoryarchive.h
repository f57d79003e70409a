#pragma once
// A record written whole into memory before any file is touched, so that a write that cannot be
// stored (the archive throws an int) leaves the old file as it was.
#include "base/zarchive.h"
#include "base/zmemory.h"

// write(zArchive&) fills block; FALSE when the archive refused.
template <class Write> BOOL zWriteToMemory(zMemory& block, Write&& write)
{
    try
    {
        zArchive out(&block, 0);
        write(out);
        out.Close();
    }
    catch (int)
    {
        return FALSE;
    }
    return TRUE;
}
