#pragma once
// The program-wide default sheet made for one test and dropped again at its end, so that the
// tests after it start without it.
#include "base/znocopy.h"
#include "document/style/esglobalsheet.h"
#include "document/style/esstylesheet.h"

namespace estest
{
struct MadeGlobalSheet
{
    MadeGlobalSheet() { esStyleSheet::InitGlobalSheet(); }
    ~MadeGlobalSheet() { esStyleSheet::GetGlobalSheet()->Reset(); }
    Z_NO_COPY(MadeGlobalSheet);
};

// The same made afresh: what an earlier test left is dropped first, so that the sheet is read
// again from the defaults file of the folders in place when it is made.
struct FreshGlobalSheet
{
    FreshGlobalSheet()
    {
        esStyleSheet::GetGlobalSheet()->Reset();
        esStyleSheet::InitGlobalSheet();
    }
    ~FreshGlobalSheet() { esStyleSheet::GetGlobalSheet()->Reset(); }
    Z_NO_COPY(FreshGlobalSheet);
};
} // namespace estest
