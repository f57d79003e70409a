#pragma once
// The program's answers to the document library's host questions: the caption string of a
// property item.
#include <windows.h>

class epImplement
{
public:
    epImplement() = default;
    virtual ~epImplement() = default;
    epImplement(const epImplement&) = delete;
    epImplement& operator=(const epImplement&) = delete;

    // The string number of the caption for a property id; 0 for ids without one.
    virtual UINT GetPropitemStringID(WORD id);
};
