// Boolean operations between the canvas's selected paths and a clicked closed path (the tool):
// each operand combined with the tool gives a new path above it with its presentation; failing
// operations leave the canvas as it was.
#include "base/znocopy.h"
#include "document/canvas/escanvas.h"

#include <vector>

#include "document/canvas/escanvasmatrix.h"
#include "document/core/eshelper.h"
#include "document/geometry/eshittest.h"
#include "document/geometry/wqtwins.h"
#include "document/shapes/esshapepath.h"

namespace
{
const UINT kBoolNoticeIcon = 0x40;
const UINT kBoolYesNo = 0x04;
const int kBoolYes = 6;
const WORD kBoolFailedMessage = 2591;
const WORD kBoolNothingMessage = 2592;

esShapePath* CombinePaths(esShapePath* a, esShapePath* b, unsigned mode)
{
    wqTwinsLineList twins;
    a->LoadLbcLines(&twins.m_listA, nullptr);
    b->LoadLbcLines(&twins.m_listB, nullptr);
    // A path without an outline (no segments, or only points) has nothing to combine.
    if (!twins.m_listA.GetFirst() || !twins.m_listB.GetFirst()) return nullptr;
    return twins.Combine(mode);
}

// A result with the shape whose place and presentation it takes.
struct BoolResult
{
    esShapePath* path;
    esShapePath* from;
};

void DestroyResults(std::vector<BoolResult>& results)
{
    for (BoolResult& r : results) delete r.path;
    results.clear();
}

// Mode 3: the operands cut one after another out of the tool. 0 on failure; an empty chain
// leaves results empty.
int SubtractFromTool(esShapePath* tool, const std::vector<esShapePath*>& operands, std::vector<BoolResult>& results)
{
    esShapePath* current = tool;
    for (esShapePath* operand : operands)
    {
        esShapePath* next = CombinePaths(operand, current, 3);
        if (current != tool) delete current;
        current = next;
        if (!next) return 0;
        if (next->IsEmpty())
        {
            delete next;
            return 1;
        }
    }
    if (current != tool) results.push_back(BoolResult{current, tool});
    return 1;
}

// Modes 0 to 2: each operand with the tool. 0 when an operand's result is impossible.
int CombineEach(esShapePath* tool, const std::vector<esShapePath*>& operands, unsigned mode,
                std::vector<BoolResult>& results)
{
    for (esShapePath* operand : operands)
    {
        esShapePath* result = CombinePaths(operand, tool, mode);
        if (!result) continue;
        if (result->IsEmpty())
        {
            delete result;
            // An operand apart from the tool has no intersection with it and takes no part; an
            // operand that would vanish altogether is a failure.
            if (mode == 0) continue;
            return 0;
        }
        results.push_back(BoolResult{result, operand});
    }
    return 1;
}
} // namespace

esShapePath* esCanvas::FindBooleanTool(zPoint point, int zoom, int kind)
{
    esHitTest test;
    test.Initialize(POINT{point.x, point.y}, 0, zoom, kind);
    esCanvasMatrixScope pushed(&test, this);
    for (esShapeBase* s = GetLastChild(); s; s = s->GetPrev())
    {
        if (!s->isKindOf(esShapePath::ID()) || !s->IsClosed()) continue;
        const zRect& r = s->GetSolidRect(1);
        if (!test.CheckRectL(&r)) continue;
        if (!s->HitTest(&test, 0) && !s->HitTestObjClick(&test, 0)) continue;
        // A selected path is an operand, not the tool.
        return s->m_nObjKey ? nullptr : static_cast<esShapePath*>(s);
    }
    return nullptr;
}

int esCanvas::GraphicOperation(esStyleSheet* sheet, zPoint point, int mode, int zoom, int kind)
{
    if (!GetFirstChild()) return 0;
    esShapePath* tool = FindBooleanTool(point, zoom, kind);
    if (!tool) return 0;
    if (mode == -1) return 1;
    const unsigned combine = (unsigned)mode & 0x0F;
    if (combine > 3) return 0;
    OnEdit(1, 0);
    std::vector<esShapePath*> operands;
    int others = 0;
    for (esShapeBase* s = GetFirstChild(); s; s = s->GetNext())
    {
        if (s != tool && s->m_nObjKey && s->isKindOf(esShapePath::ID()))
            operands.push_back(static_cast<esShapePath*>(s));
        else if (s != tool)
            others++;
    }
    std::vector<BoolResult> results;
    const int ok = combine == 3 ? SubtractFromTool(tool, operands, results) : CombineEach(tool, operands, combine, results);
    if (!ok)
    {
        DestroyResults(results);
        esMsgBox(kBoolFailedMessage, kBoolNoticeIcon);
        return 0;
    }
    const int removeOperands = (mode & 0x40) != 0, removeTool = (mode & 0x80) != 0;
    if (results.empty())
    {
        if (esMsgBox(kBoolNothingMessage, kBoolYesNo) != kBoolYes) return 0;
        if (GetFrameType() != 1 && others == 0 && removeOperands && removeTool && IsDeletable())
        {
            SetUnDelInfo();
            DeleteSlef(0, 0);
            return 1;
        }
    }
    CancelAllSelect();
    for (BoolResult& r : results)
    {
        r.path->CopyPropFrom(sheet, r.from, combine != 1);
        Insert(r.path, r.from, 1);
        SetSelObj(r.path, 2);
        r.path->SetUnAddInfo();
    }
    auto remove = [this](esShapePath* s) {
        RemoveControlAndLinkPoints(s);
        s->SetUnDelInfo();
        Unlink(s);
        delete s;
    };
    if (removeOperands)
        for (esShapePath* s : operands) remove(s);
    if (removeTool) remove(tool);
    SetModifiedFlags(0);
    OnEdit(0, 0);
    return 1;
}
