#pragma once
// Handles of the selected objects for the vertex editor: each object delivers groups of handle
// points (esVertexInfo) into one list (esVertexList) made under a transform and a mode that says
// which handles are asked for. A handle's id carries in its low word the vertex index that the
// owner's MovePoint takes back, and in its high word a drawing tag.
//
// This share collects, transforms, finds and hit-tests handles; drawing them and the editor's
// selection join with the vertex editor.
#include <windows.h>
#include <vector>
#include "document/core/esmatrix.h"

class esObject;
class esHitTest;

// Mode bits of a list: what the objects are to deliver.
enum : DWORD
{
    ES_VERTEX_ALL_HANDLES = 0x10,
    ES_VERTEX_PLAIN = 0x80,
};

// Flags of a group.
enum : DWORD
{
    ES_VERTEX_FREE_START = 1,
    ES_VERTEX_FREE_END = 2,
    ES_VERTEX_OWNED_HEAD = 8,
};

class esVertexInfo
{
public:
    // Takes both arrays over (new[]); null ids number the handles 0 to n - 1. The owner is
    // borrowed.
    esVertexInfo(POINT* pts, DWORD* ids, int n, esObject* owner);
    ~esVertexInfo();
    esVertexInfo(const esVertexInfo&) = delete;
    esVertexInfo& operator=(const esVertexInfo&) = delete;

    void SetFlags(DWORD flags) { m_dwFlags |= flags; }
    DWORD GetFlags() const { return m_dwFlags; }
    int GetCount() const { return m_nCount; }
    POINT* GetPoints() const { return m_pPts; }
    DWORD GetId(int i) const { return m_pIds ? m_pIds[i] : (DWORD)i; }
    esObject* GetOwner() const { return m_pOwner; }
    esVertexInfo* GetNext() const { return m_pNext; }

private:
    friend class esVertexList;
    POINT* m_pPts;
    DWORD* m_pIds;
    int m_nCount;
    esObject* m_pOwner;
    DWORD m_dwFlags = 0;
    // Owned by the list.
    esVertexInfo* m_pNext = nullptr;
};

class esVertexList : public esTransfromStack
{
public:
    explicit esVertexList(DWORD mode) : m_dwMode(mode) {}
    // Deletes every group.
    ~esVertexList() override;
    esVertexList(const esVertexList&) = delete;
    esVertexList& operator=(const esVertexList&) = delete;

    // Maps the group's points through the current transform and takes the group over.
    void AddVertexInfo(esVertexInfo* info);
    // A two-point guide line between the points, for the owner, transformed likewise.
    void AddLineVertex(int x1, int y1, int x2, int y2, esObject* owner);
    // 1 when a handle lies within the test's point size of its point; the test then holds
    // selection kind 16, the owner and the handle's vertex index.
    int HitTest(esHitTest* test);
    // The position of the handle of obj whose vertex index is index: 1, or 0 when none.
    int GetObjPoint(POINT* out, esObject* obj, int index) const;
    // Non-zero when any of the bits is in the mode.
    int HasFlag(DWORD bits) const { return (m_dwMode & bits) ? 1 : 0; }
    DWORD GetMode() const { return m_dwMode; }
    esVertexInfo* GetHead() const { return m_pHead; }
    int GetGroupCount() const;

private:
    DWORD m_dwMode;
    // Owned, in the order added.
    esVertexInfo* m_pHead = nullptr;
    esVertexInfo* m_pTail = nullptr;
};

// One entry of the handles being moved: 32 bytes, the second word holding the vertex index
// shifted left by 2 over two flag bits.
struct tagACMEITEM
{
    DWORD owner;
    DWORD number;
    DWORD reserved[6];
};

// The handles of one object that a drag moves. This share holds the list; building it from a
// selection joins with the vertex editor.
class esVertexGroup
{
public:
    esVertexGroup() = default;
    // Appends the handle of that vertex index with its flag bits.
    void AddAcme(int index, DWORD flags) { m_items.push_back(tagACMEITEM{0, (DWORD)index << 2 | (flags & 3), {}}); }
    const tagACMEITEM* GetAcmeList() const { return m_items.empty() ? nullptr : m_items.data(); }
    int GetAcmeCount() const { return (int)m_items.size(); }

private:
    std::vector<tagACMEITEM> m_items;
};
