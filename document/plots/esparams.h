#pragma once
// The parameter set of the formula evaluator: it binds names to the operand codes the reader
// stores (registered parameters 4-23, the two variables 24 and 25, reserved names 27 and 28) and
// holds their current values. Names are bound to codes once, while a formula is read, so that
// evaluating a curve point by point only indexes the value array here.
#include <windows.h>
#include "base/zstring.h"
#include "document/plots/esaxismetric.h"

class esParams
{
public:
    enum
    {
        MaxParams = 20,
        FirstVarSlot = 20,
        SecondVarSlot = 21,
        ValueSlots = 30,
    };

    esParams() : esParams(0, nullptr, nullptr, nullptr, nullptr) {}
    // flags selects the names given: 1 the first variable, 2 the second, 4 and 8 two reserved
    // names that formulas may not use.
    esParams(int flags, const WCHAR* name1, const WCHAR* name2, const WCHAR* name3, const WCHAR* name4);

    // 0 when the set is full, 1 when the name is a parameter already, 2 when it is a variable or
    // a reserved name; otherwise the new parameter's code, with its value stored.
    DWORD RegisterParam(const zwstr& name, double value);
    // The name's operand code, 0 when the set does not know it. Names are case-sensitive.
    DWORD Query(const zwstr& name) const;

    // The value of a parameter code 4-23; 0 for any other code. Inline: curves ask per point.
    double GetParamValue(DWORD code) const
    {
        return code >= 4 && code < 4 + MaxParams ? values[code - 4] : 0.0;
    }
    // Stored only for a registered parameter's code.
    void SetParamValue(DWORD code, double value);
    // The value of code 24 or 25; 0 for any other code.
    double GetVar(DWORD code) const
    {
        return code == 4 + FirstVarSlot || code == 4 + SecondVarSlot ? values[code - 4] : 0.0;
    }
    // which non-zero sets the first variable, zero the second.
    void SetVar(int which, double value) { values[which ? FirstVarSlot : SecondVarSlot] = value; }
    // The same for a sample position in axis steps: with a metric the stored value is in real
    // units (times ux for the first variable, uy for the second). Inline: samplers set it per
    // point.
    void SetVar(int which, double value, const esAxisMetric* metric)
    {
        if (metric) value *= which ? metric->ux : metric->uy;
        SetVar(which, value);
    }

    // Reads a parameter list such as "a=2, b=a/3", registering each name with its value; a
    // value may use the parameters defined before it. 1 when the whole list was read, 0 with the
    // evaluator's last error set; parameters registered before the error stay.
    int ReadParams(const WCHAR* list);

    int IsReadParamMode() const { return readParamMode; }
    // On while a parameter's own value is read: the variables are refused there.
    void SetReadParamMode(int on) { readParamMode = on ? 1 : 0; }
    int GetAxisType() const { return axisType; }
    UINT GetParamCount() const { return count; }

private:
    int axisType;
    int readParamMode;
    // The name of each slot (empty when the slot has none): parameters in registration order,
    // the variables in slots 20 and 21, the reserved names in 23 and 24.
    zwstr names[ValueSlots];
    double values[ValueSlots];
    UINT count;
};
