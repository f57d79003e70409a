#pragma once
// Small pieces for the shape tests: a polyline segment of any type code, a plain shape of any
// type code with a fixed solid rectangle when asked, an open history over a style sheet, the
// ids of a property group's items, the codes of the records a change left, undo and redo of
// them, and stored bytes.
#include <algorithm>
#include <memory>
#include <vector>

#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/core/esprop.h"
#include "document/core/esundo.h"
#include "document/segments/essegon.h"
#include "document/shapes/esshapebase.h"
#include "document/style/esstylesheet.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/undocodes_fixture.h"

namespace shapetest
{
// A polyline carrying the code the test names.
class CodedSeg : public esSegGon
{
public:
    explicit CodedSeg(WORD code, std::vector<POINT> pts = {})
    {
        m_wType = code;
        if (!pts.empty()) AddLines(pts.data(), (int)pts.size());
    }
};

// A shape of any type code; with a rectangle, that is its solid rectangle whatever it holds.
class Plain : public esShapeBase
{
public:
    explicit Plain(WORD code = 0x3109, esSeg* seg = nullptr)
    {
        m_wType = code;
        if (seg) Insert(seg, nullptr, 0);
    }
    void FixSolid(RECT r)
    {
        m_fixed = true;
        m_rect = r;
    }
    void RecalcLayout() override
    {
        if (!m_fixed) return esShapeBase::RecalcLayout();
        RECT r = m_rect;
        SetSolidRect(&r);
    }
    using esShapeBase::GetCommonSidePoints;
    using esShapeBase::IsPtInPt;
    int renders = 0;

protected:
    void Render(esRender*) override { renders++; }

private:
    bool m_fixed = false;
    RECT m_rect{0, 0, 0, 0};
};

// An open history over its own style sheet (the sheet outlives every object of the test that
// is declared after it).
struct SheetUndo
{
    SheetUndo() : table(64)
    {
        table.Add(nullptr);
        undo.Initialize(&sheet, &table, nullptr);
        undo.Open();
    }
    ~SheetUndo() { undo.Close(); }
    Z_NO_COPY(SheetUndo);

    esStyleSheet sheet{nullptr};
    zArray<esObject*> table;
    esUndo undo;
};

// An open history made the objects' active one for the length of a test.
struct ActiveUndo
{
    SheetUndo u;
    esUndo* was;
    ActiveUndo() : was(esObject::SetActiveUndo(&u.undo)) {}
    ~ActiveUndo() { esObject::SetActiveUndo(was); }
    Z_NO_COPY(ActiveUndo);
};

// The ids of a property group's items, in order; none without the group.
inline std::vector<WORD> ItemIds(esPropManager& manager, WORD group)
{
    std::vector<WORD> ids;
    if (esPropGroup* g = manager.FindGroup(group))
        g->EnumItem([&](esPropItem* i) {
            ids.push_back(i->GetID());
            return 0;
        });
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The codes of the open set's records, oldest first.
using estest::RecordCodes;

using Records = std::vector<std::unique_ptr<esUnBase>>;

// Undoes the open set newest first; the records that redo it, in the order to run them.
inline Records UndoSet(esUndo& undo)
{
    Records redo;
    esUnRecoder* set = undo.GetCurRec();
    for (esUnBase* r = set ? set->GetFirst() : nullptr; r; r = r->m_pNext) redo.emplace_back(r->Undo(&undo));
    std::reverse(redo.begin(), redo.end());
    return redo;
}

inline void Redo(Records& records, esUndo& undo)
{
    for (auto& r : records)
        if (r) delete r->Undo(&undo);
}

inline std::vector<BYTE> Stored(esObject& obj, esStyleSheet* sheet = nullptr, WORD flags = 0)
{
    return estest::StoreBytes(obj, sheet, flags);
}

// Loads the bytes (the type code already taken off, as the shape's owner does).
inline void Load(esObject& obj, const std::vector<BYTE>& bytes, esStyleSheet* sheet = nullptr, WORD flags = 0)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    obj.Serialize(ar, sheet, flags);
}

// The segment's vertices, in order.
inline std::vector<POINT> Vertices(const esSeg* seg)
{
    std::vector<POINT> out;
    for (int i = 0; i < seg->GetVertexCount(); i++)
    {
        POINT p{0, 0};
        seg->GetVertex((WORD)i, p);
        out.push_back(p);
    }
    return out;
}

// The bytes without their first two (the type code).
inline std::vector<BYTE> Body(const std::vector<BYTE>& bytes)
{
    return std::vector<BYTE>(bytes.begin() + 2, bytes.end());
}
} // namespace shapetest
