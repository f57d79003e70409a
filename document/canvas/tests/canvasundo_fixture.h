#pragma once
// An open history made the objects' active one for the length of a canvas test, and the codes of
// the records a change left in it.
#include <algorithm>
#include <vector>

#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/testing/esobject_fixture.h"

struct CanvasUndo
{
    CanvasUndo() : was(esObject::SetActiveUndo(&open.undo)) {}
    ~CanvasUndo() { esObject::SetActiveUndo(was); }
    Z_NO_COPY(CanvasUndo);

    // The codes of the open set's value and data records, oldest first.
    std::vector<WORD> Codes() const
    {
        std::vector<WORD> codes;
        esUnRecoder* set = open.undo.GetCurRec();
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

    estest::OpenUndo open;
    esUndo* was;
};
