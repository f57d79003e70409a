#pragma once
// One command of the slideshow's Player thread, copied by value into the stage's queue.
//
// param1 carries page indexes, ids and flags; a command that names an object (the paragraph a
// jump points at) carries it in pParam, pointer-sized, so that a 64-bit pointer is never cut to
// the 32 bits of param1.
#include <windows.h>

struct tag_TCOMMAND
{
    WORD command = 0;
    int param1 = 0;
    int param2 = 0;
    void* pParam = nullptr;

    bool operator==(const tag_TCOMMAND& o) const
    {
        return command == o.command && param1 == o.param1 && param2 == o.param2 && pParam == o.pParam;
    }
};
