#pragma once
// Small classes for the segment tests: a plain point segment (the family's own operations with
// the simplest layout and handles), a shape to hold it and a bare object of any type code.
#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "base/zarchive.h"
#include "base/zarray.h"
#include "base/zmemory.h"
#include "base/znocopy.h"
#include "document/core/esundo.h"
#include "document/segments/esseg.h"
#include "document/shapes/escontainer.h"
#include "document/shapes/esseglist.h"
#include "document/testing/esrecord_fixture.h"
#include "document/testing/esstore_fixture.h"

// Points compare and print by their coordinates in the tests' expectations.
inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
inline void PrintTo(const POINT& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace segtest
{
const DWORD kWhite = 0xFFFFFFFF;
const DWORD kBlack = 0xFF000000;
// Device pixels per logical unit at 96 dpi and zoom 1000.
const float kScale = 96.0f / 10160.0f * 10.0f;

// The points a segment has built, copied.
inline std::vector<POINT> BuiltPoints(esSeg& seg)
{
    int n = 0;
    const POINT* p = seg.GetPoints(n);
    return p ? std::vector<POINT>(p, p + n) : std::vector<POINT>();
}

class PlainSeg : public esSeg
{
public:
    explicit PlainSeg(WORD code = 0x4702) { m_wType = code; }
    PlainSeg(WORD code, std::vector<POINT> pts) : PlainSeg(code) { AddLines(pts.data(), (int)pts.size()); }

    POINT GetAcmePoint(int index) override
    {
        POINT p{0, 0};
        GetVertex((WORD)index, p);
        return p;
    }
    void MovePoint(zPoint pt, int index, UINT, esObjCheck*) override
    {
        if (index >= 0 && index < m_nVertex) m_pVertex[index] = pt;
    }
    void RecalcLayout() override
    {
        zRect r;
        if (m_pPts && m_nPts > 0) r = zRect(m_pPts, m_nPts);
        SetSolidRect(&r);
    }

    std::vector<POINT> Vertices() const { return std::vector<POINT>(m_pVertex, m_pVertex + m_nVertex); }
    const POINT* Built() const { return m_pPts; }
    using esSeg::step;
    using esSeg::m_pNext;
    using esSeg::m_pPrev;
    using esSeg::SetPtInfo;
};

class Shape : public esShapeBase
{
public:
    explicit Shape(WORD code = 0x3109) { m_wType = code; }
    void Draw(esRender*) override {}
    void RecalcLayout() override {}

protected:
    void Render(esRender*) override {}
};

// Any object of a type code: a segment list, a dimension.
class Node : public esObject
{
public:
    explicit Node(WORD code) { m_wType = code; }
};

// Any segment's vertices in order.
inline std::vector<POINT> VerticesOf(const esSeg& seg)
{
    std::vector<POINT> out;
    for (int i = 0; i < seg.GetVertexCount(); i++)
    {
        POINT p;
        seg.GetVertex((WORD)i, p);
        out.push_back(p);
    }
    return out;
}

inline std::vector<BYTE> Stored(esSeg& seg, WORD flags, esStyleSheet* sheet = nullptr)
{
    return estest::StoreBytes(seg, sheet, flags);
}

// A list whose destruction also frees the lists a cut chained behind it (a list owns its
// segments but not its next list).
struct ChainedLists : esSegList
{
    ~ChainedLists() override
    {
        for (esSegList* l = GetNextList(); l;)
        {
            esSegList* next = l->GetNextList();
            delete l;
            l = next;
        }
    }
};

// Loads the bytes (the type code already taken off, as the segment's owner does).
inline void Load(esSeg& seg, const std::vector<BYTE>& bytes, WORD flags, esStyleSheet* sheet = nullptr)
{
    zMemory block;
    block.CopyFrom(bytes.data(), (unsigned)bytes.size());
    zArchive ar(&block, 1);
    seg.Serialize(ar, sheet, flags);
}

// The stored form of obj (a segment's own: no type code ahead) as bytes in a string.
inline std::string StoredText(esObject& obj, esStyleSheet* sheet = nullptr)
{
    return estest::RecordBytes(obj, sheet);
}

// Reads bytes into obj, the first skip of them left out.
inline void ReadStored(esObject& obj, const std::string& bytes, esStyleSheet* sheet = nullptr,
                       size_t skip = 2)
{
    zMemory block;
    if (bytes.size() > skip) block.Write(bytes.data() + skip, (unsigned)(bytes.size() - skip));
    zArchive ar(&block, 1);
    obj.Serialize(ar, sheet, 0);
}

// An open history over sheet with an empty object table; withSet opens an undo set too.
struct History
{
    zArray<esObject*> table{64};
    esUndo undo;
    explicit History(esStyleSheet* sheet, int withSet = 0)
    {
        table.Add(nullptr);
        undo.Initialize(sheet, &table, nullptr);
        undo.Open();
        if (withSet) undo.BeginUndoSet(1);
    }
    ~History() { undo.Close(); }
    Z_NO_COPY(History);
    int Records() { return undo.GetCurRec() ? undo.GetCurRec()->GetCount() : 0; }
    esUnBase* Newest() { return undo.GetCurRec() ? undo.GetCurRec()->GetFirst() : nullptr; }
    // Undoes the open set's records newest first, as an undo runs them, dropping what they
    // give back for a redo; how many there were.
    int UndoOpenSet()
    {
        int undone = 0;
        for (esUnBase* r = Newest(); r; r = r->m_pNext, undone++)
            delete r->Undo(&undo);
        return undone;
    }
    // The same, keeping what the records give back, for Redo.
    std::vector<std::unique_ptr<esUnBase>> UndoKeepingRedo()
    {
        std::vector<std::unique_ptr<esUnBase>> redo;
        for (esUnBase* r = Newest(); r; r = r->m_pNext)
            redo.emplace_back(r->Undo(&undo));
        return redo;
    }
    // Replays what UndoKeepingRedo kept, oldest record first.
    void Redo(std::vector<std::unique_ptr<esUnBase>>& redo)
    {
        for (auto it = redo.rbegin(); it != redo.rend(); ++it)
            if (*it) delete (*it)->Undo(&undo);
    }
};

// A drag's snapshot of a segment: taken when made, played back into a segment by Replay (which
// records every change in the open history, or puts the values back without one).
class DragSnapshot
{
public:
    explicit DragSnapshot(esSeg& seg)
    {
        zArchive ar(&m_block, 0);
        seg.unMPSave(ar);
    }
    void Replay(esSeg& seg)
    {
        zArchive ar(&m_block, 1);
        seg.unMPSave(ar);
    }

private:
    zMemory m_block;
};

// The open set's record when it is one data record, else null.
inline esUnData* OnlyDataRecord(esUndo& undo)
{
    esUnRecoder* set = undo.GetCurRec();
    if (!set || set->GetCount() != 1 || set->GetFirst()->GetType() != ES_UN_DATA) return nullptr;
    return static_cast<esUnData*>(set->GetFirst());
}

// The move bracket as the graph worker runs it: the storing half, the move, the loading half.
template <class Move> void Drag(esSeg& seg, Move move)
{
    zMemory block;
    {
        zArchive out(&block, 0);
        seg.unMPSave(out);
        out.Close();
    }
    move();
    zArchive in(&block, 1);
    seg.unMPSave(in);
}

// The int a call throws (the segments' refusals), or -1 when it returns.
using estest::Raised;

// The bytes a hex string spells, two digits a byte (a last odd digit left out).
inline std::vector<BYTE> HexBytes(const char* hex)
{
    std::vector<BYTE> bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        bytes.push_back((BYTE)std::stoi(std::string(hex + i, 2), nullptr, 16));
    return bytes;
}

// A copy of read equals it and stores the bytes read stores (once, with flags).
template <class Seg> void ExpectACopyStoresTheSame(Seg& read, const std::vector<BYTE>& once, WORD flags)
{
    Seg copy;
    copy.CopyFrom(&read, nullptr);
    EXPECT_TRUE(copy.IsEqual(&read, nullptr));
    EXPECT_EQ(Stored(copy, flags), once);
}
} // namespace segtest
