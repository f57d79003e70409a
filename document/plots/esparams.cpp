// The parameter set: names, codes and values of parameters and variables.
#include "document/plots/esparams.h"

namespace
{
// A name's code is its slot plus this.
const DWORD kCodeBase = 4;
} // namespace

esParams::esParams(int flags, const WCHAR* name1, const WCHAR* name2, const WCHAR* name3, const WCHAR* name4)
    : axisType(flags), readParamMode(0), values{}, count(0)
{
    if ((flags & 1) && name1) names[FirstVarSlot] = name1;
    if ((flags & 2) && name2) names[SecondVarSlot] = name2;
    if ((flags & 4) && name3) names[23] = name3;
    if ((flags & 8) && name4) names[24] = name4;
}

DWORD esParams::RegisterParam(const zwstr& name, double value)
{
    if (count >= MaxParams) return 0;
    const DWORD code = Query(name);
    if (code >= kCodeBase && code < kCodeBase + MaxParams) return 1;
    if (code) return 2;
    names[count] = name;
    values[count] = value;
    return kCodeBase + count++;
}

DWORD esParams::Query(const zwstr& name) const
{
    if (name.IsEmpty()) return 0;
    for (UINT slot = 0; slot < ValueSlots; ++slot)
    {
        if (!names[slot].IsEmpty() && names[slot].Compare(name.GetString()) == 0) return slot + kCodeBase;
    }
    return 0;
}

void esParams::SetParamValue(DWORD code, double value)
{
    if (code >= kCodeBase && code < kCodeBase + MaxParams && code - kCodeBase < count)
        values[code - kCodeBase] = value;
}
