#pragma once
// The codes of the records a change left in the open set of a history, for the tests of the
// canvas and of the shapes that check which undo steps a change recorded.
#include <algorithm>
#include <vector>

#include "document/core/esundo.h"

namespace estest
{
// The codes of the open set's value and data records, oldest first.
inline std::vector<WORD> RecordCodes(const esUndo& undo)
{
    std::vector<WORD> codes;
    esUnRecoder* set = undo.GetCurRec();
    for (esUnBase* r = set ? set->GetFirst() : nullptr; r; r = r->m_pNext)
    {
        if (r->GetType() == ES_UN_ITEM)
        {
            const BYTE* d = static_cast<esUnItem*>(r)->GetData();
            codes.push_back((WORD)(d[0] | (d[1] << 8)));
        }
        else if (r->GetType() == ES_UN_DATA)
            codes.push_back(static_cast<esUnData*>(r)->GetCode());
    }
    std::reverse(codes.begin(), codes.end());
    return codes;
}
} // namespace estest
