// The parameter set: names, codes and values of parameters and variables.
#include "document/plots/esparams.h"

#include "document/plots/esaxismetric.h"
#include "document/plots/esexpress.h"

namespace
{
// A name's code is its slot plus this.
const DWORD kCodeBase = 4;
} // namespace


// A name is stored only if its flag is set and its pointer is not null; otherwise the slot stays
// empty and Query passes over it.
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
    // The full set is tested before the name, so it answers 0 even for a name it already holds.
    // Real codes start at 4 and cannot be confused with the results 0, 1 and 2.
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

namespace param_list
{
// Returns 0 so that ReadParams can record the error and leave in one statement.
int ListFail(int code)
{
    esExpress::m_nLastError = code;
    return 0;
}

int ListFail(int code, const zwstr& text)
{
    esExpress::m_strLastError = text;
    return ListFail(code);
}

bool IsLetter(WCHAR c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace param_list

int esParams::ReadParams(const WCHAR* list)
{
    const WCHAR* p = list ? list : u"";
    if (*p == ' ') ++p;
    const WCHAR* start = p;
    int j = 0;
    int read = 0;
    for (;;)
    {
        const WCHAR c = *p;
        if (c == 0)
        {
            // Only a list without any definition may end here. After "a=2," the count read is 1,
            // so the trailing comma is an error.
            if (j == 0 && read == 0) return 1;
            return param_list::ListFail(j ? 16 : 11);
        }
        if (c >= '0' && c <= '9')
        {
            if (j == 0) return param_list::ListFail(17);
            ++j;
            ++p;
            continue;
        }
        if (param_list::IsLetter(c) || c == ' ')
        {
            ++j;
            ++p;
            continue;
        }
        if (c == ',') return param_list::ListFail(j ? 22 : 11);
        if (c != '=') return param_list::ListFail(24, zwstr(c));

        // j counts the characters since start, spaces included. Trimming allows "a =2", while a
        // space left inside the name is refused below.
        const zwstr name = zwstr(start, j).Trim();
        if (name.IsEmpty()) return param_list::ListFail(15);
        if (name.Find(u' ') >= 0) return param_list::ListFail(26, name);
        if (name.GetLength() > 10) return param_list::ListFail(18);
        if (name.Compare(u"pi") == 0) return param_list::ListFail(19);
        // Query also finds the variables and reserved names, so a definition can neither repeat a
        // parameter nor hide one of those.
        if (name.Compare(u"e") == 0 || Query(name)) return param_list::ListFail(20, name);

        ++p;
        if (*p == ' ') ++p;
        esExpress value;
        SetReadParamMode(1);
        const WCHAR* end = value.Read(p, this, esExpress::EndOfText | esExpress::Comma);
        // Switched off before the result is tested, so that a failed read does not leave the mode
        // on.
        SetReadParamMode(0);
        // Leaves without ListFail, so an error recorded during Read is not overwritten.
        if (!end) return 0;
        if (!value.CalculateProc(this)) return param_list::ListFail(21);
        // A twenty-first definition is evaluated but has no slot: RegisterParam refuses it.
        RegisterParam(name, value.result);
        ++read;
        if (*end == 0) return 1;
        // Here end stands on the comma, and the name scan starts afresh behind it.
        p = end + 1;
        if (*p == ' ') ++p;
        start = p;
        j = 0;
    }
}
