#pragma once
// An open history made the objects' active one for the length of a canvas test, and the codes of
// the records a change left in it.
#include <cstddef>
#include <vector>

#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/testing/esobject_fixture.h"
#include "document/testing/undocodes_fixture.h"

struct CanvasUndo
{
    CanvasUndo() : was(esObject::SetActiveUndo(&open.undo)) {}
    ~CanvasUndo() { esObject::SetActiveUndo(was); }
    Z_NO_COPY(CanvasUndo);

    // The codes of the open set's value and data records, oldest first.
    std::vector<WORD> Codes() const { return estest::RecordCodes(open.undo); }
    // How many records of every kind the open set holds.
    size_t Records() const
    {
        size_t n = 0;
        esUnRecoder* set = open.undo.GetCurRec();
        for (esUnBase* r = set ? set->GetFirst() : nullptr; r; r = r->m_pNext) n++;
        return n;
    }

    estest::OpenUndo open;
    esUndo* was;
};
