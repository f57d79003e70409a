/*
 * Converts a tree position between a list of node identities and a memory block. GetData writes
 * the application id, the count, the identities and the cut flag, and Read takes them back in that
 * same order, so the two must change together. Initialize has to set the application id first,
 * because Read ignores a block that carries a different one.
 */
#include <climits>
#include "base/zarchive.h"
#include "ui/controls/xtree.h"
#include "ui/controls/xtreeview.h"

zwstr xTreePath::m_app_id;

void xTreePath::Initialize(const zwstr& appId)
{
    // The first non-empty id stays; later calls change nothing.
    if (m_app_id.IsEmpty()) m_app_id = appId;
}

xTreePath::xTreePath(const xTreeItem* item, int cut) : m_bCut(cut)
{
    if (item && item->GetNode()) item->GetNode()->GetPath(*this);
}

xTreePath::xTreePath(const xItem* node, int cut) : m_bCut(cut)
{
    if (node) node->GetPath(*this);
}

xTreePath::xTreePath(const void* data, size_t size)
{
    Read(data, size);
}

xTreePath::xTreePath(zBaseMemory* data)
{
    if (!data) return;
    const LONG length = data->GetLength();
    void* bytes = data->Lock();
    if (bytes && length > 0) Read(bytes, (size_t)length);
    data->Unlock();
}

void xTreePath::Clear()
{
    m_ids.clear();
}

void xTreePath::Read(const void* data, size_t size)
{
    if (!data || size == 0 || size > (size_t)INT_MAX) return;
    zMemory copy;
    try
    {
        copy.CopyFrom(data, (unsigned)size);
        zArchive ar(&copy, 1);
        zwstr app;
        ar >> app;
        if (app.Compare(m_app_id.GetString()) != 0) return;
        const int count = ar.ReadInt32();
        if (count <= 0) return;
        // Outside input: each identity takes four bytes and the cut flag four more, and no
        // tree is that deep.
        const LONG left = copy.GetLength() - copy.GetPosition();
        // Dividing avoids overflow in count * 4. Three identities need 16 bytes left: (16 - 4) / 4
        // = 3.
        if (left < 4 || count > (left - 4) / 4 || count > kMaxPathIds) return;
        std::vector<int> ids((size_t)count);
        for (int i = 0; i < count; ++i)
            ids[(size_t)i] = ar.ReadInt32();
        const int cut = ar.ReadInt32();
        // Stored only after the whole block was read, so a refused block leaves the path as it
        // was.
        m_ids = std::move(ids);
        m_bCut = cut;
    }
    catch (int)
    {
        m_ids.clear();
        m_bCut = 0;
    }
}

std::unique_ptr<zMemory> xTreePath::GetData() const
{
    if (m_ids.empty()) return nullptr;
    auto block = std::make_unique<zMemory>(256);
    zArchive ar(block.get(), 0);
    ar << m_app_id;
    ar.WriteInt32((int)m_ids.size());
    for (int id : m_ids)
        ar.WriteInt32(id);
    ar.WriteInt32(m_bCut);
    return block;
}

xTreeItem* xTreePath::GetItem(xTreeView* view) const
{
    if (!view || m_ids.empty()) return nullptr;
    return view->GetItem(*this);
}
