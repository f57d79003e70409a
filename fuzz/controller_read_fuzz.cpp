// Random bytes read as a control shape's controller record, in the exchange form (as a container
// reads it, targets by number, resolved against a small shape box) or in the undo form (targets
// by undo identifier of an open history). A damaged record must raise the memory exception or
// read cleanly, never crash or allocate for a count the bytes cannot hold; what resolves must fit
// (a vertex inside its segment, a shape, a group handle), and a drag of every handle, equal time
// and a rebuild of what was read must stay inside the vertices.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/geometry/essnapmanager.h"
#include "document/segments/essegon.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esctrldot.h"
#include "document/shapes/esctrlrotate.h"
#include "document/shapes/esgraphworker.h"
#include "document/shapes/esptrexchanger.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeline.h"
#include "fuzz_object.h"
#include "fuzz_corpus.h"
#include "fuzz_entry.h"

namespace
{
const WORD kCodes[] = {0x7001, 0x7002, 0x7101, 0x7102, 0x7103, 0x7104, 0x7105, 0x7106, 0x7107, 0x7108, 0x710A, 0x710B, 0x710C};

// Two polylines, then the control shape that will be read.
void Targets(esShapeBox& box)
{
    const POINT a[] = {{0, 0}, {100, 0}, {100, 100}};
    const POINT b[] = {{500, 500}, {600, 700}};
    for (const auto& pts : {std::pair<const POINT*, int>{a, 3}, {b, 2}})
    {
        auto* line = new esShapeLine();
        line->Insert(new esSegGon(pts.first, pts.second, nullptr), nullptr, 0);
        box.AddItem(line);
    }
}

void Seed(const std::string& folder)
{
    int n = 0;
    for (WORD code : kCodes)
    {
        esShapeBox box;
        Targets(box);
        esSnapManager snap;
        snap.PlatformBeginSnap({50, 50}, 10, 0);
        auto* shape = new esShapeControl(&snap, code);
        box.AddItem(shape);
        esCtrlPoint* ctrl = shape->GetCtrl();
        ctrl->AddCtrlPoint(box.GetFirstChild()->GetSeg(), 1, 0x1000);
        ctrl->AddCtrlPoint(box.GetFirstChild()->GetNext(), -1, 0x0028);
        esPtrExchanger::SetObjNumber(box.GetFirstChild());
        for (WORD form : {0, 2})
        {
            const std::string a = std::string(1, static_cast<char>(code & 0xFF)) + std::string(1, static_cast<char>(form)) + StoredObject(*ctrl, form);
            WriteWholeFile(folder + "/ctrl" + std::to_string(n++), a.data(), a.size());
        }
    }
}

// Every resolved item fits its target; then the controller is dragged and rebuilt.
void Exercise(esCtrlPoint* ctrl)
{
    for (esCtrlItem* i = ctrl->GetCtrlList()->GetHead(); i; i = i->GetNext())
        if (!esCtrlItem::TargetFits(i->m_pTarget, i->m_nIndex)) std::abort();
    for (int index = 0; index < ctrl->GetVertexCount() && index < 12; index++)
        for (UINT flags : {0u, 8u})
        {
            esGraphWorker worker;
            ctrl->OnPreMovePoint(&worker, index);
            esObjCheck check;
            ctrl->MovePoint(zPoint(321, -123), index, flags, &check);
        }
    esObjCheck check;
    ctrl->SetEqTime(0.5, &check);
    int n = 0;
    ctrl->GetPoints(n);
    ctrl->SetModifiedFlags(0);
}
} // namespace

FUZZ_SEEDED_BY(Seed)

// The controller code's low byte, the form (bit 1: exchange), then the record.
FUZZ_INPUT_OF(2, 1u << 16)
{
    const WORD code = kCodes[data[0] % (sizeof kCodes / sizeof kCodes[0])];
    const WORD form = data[1] & 2;
    zArray<esObject*> table(64);
    table.Add(nullptr);
    esUndo undo;
    undo.Initialize(nullptr, &table, nullptr);
    esShapeBox box;
    Targets(box);
    auto* shape = new esShapeControl();
    box.AddItem(shape);
    const bool history = form == 0;
    if (history)
    {
        undo.Open();
        // Identifiers 1 to 4: both lines and their segments.
        for (esShapeBase* s = box.GetFirstChild(); s != shape; s = s->GetNext())
        {
            s->GetID(0);
            s->GetSeg()->GetID(0);
        }
    }
    std::unique_ptr<esSeg> made(esSeg::Create(code));
    zMemory block;
    block.Write(data + 2, static_cast<unsigned>(size - 2));
    bool read = true;
    try
    {
        zArchive ar(&block, 1);
        made->Serialize(ar, nullptr, form);
    }
    catch (int)
    {
        read = false;
    }
    if (read)
    {
        auto* ctrl = static_cast<esCtrlPoint*>(made.release());
        shape->Insert(ctrl, nullptr, 0);
        if (form)
        {
            esPtrExchanger::SetObjNumber(box.GetFirstChild());
            esPtrExchanger ex;
            for (esShapeBase* s = box.GetFirstChild(); s; s = s->GetNext()) ex.Add(s);
            ex.SwapIndexToPtr(nullptr, nullptr);
        }
        Exercise(ctrl);
    }
    if (history) undo.Close();
    return 0;
}
