#pragma once
// The undo records a text's tests read back: little-endian record bytes written by hand, and the
// records of the history's open set, oldest first.
#include <cstdint>
#include <cstring>
#include <vector>
#include "document/core/esundo.h"

namespace undotest
{
using Bytes = std::vector<BYTE>;

// Little-endian record bytes.
struct Out
{
    Out& W(WORD v) { return Put(&v, 2); }
    Out& I(int32_t v) { return Put(&v, 4); }
    Out& Put(const void* p, size_t n)
    {
        b.insert(b.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
        return *this;
    }
    Bytes b;
};

struct Record
{
    WORD code;
    Bytes data;
    bool operator==(const Record& o) const { return code == o.code && data == o.data; }
};

// The open set's data records, oldest first; withProperties adds the property records, whose
// code is their first word.
inline std::vector<Record> Records(esUndo& undo, bool withProperties)
{
    std::vector<Record> out;
    for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
    {
        if (auto* d = dynamic_cast<esUnData*>(r))
        {
            const BYTE* p = static_cast<const BYTE*>(d->GetData());
            out.insert(out.begin(), Record{d->GetCode(), Bytes(p, p + d->GetLength())});
        }
        else if (auto* item = withProperties ? dynamic_cast<esUnItem*>(r) : nullptr)
        {
            WORD code;
            memcpy(&code, item->GetData(), 2);
            out.insert(out.begin(), Record{code, Bytes(item->GetData() + 2, item->GetData() + item->GetLength())});
        }
    }
    return out;
}
} // namespace undotest
