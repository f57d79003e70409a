// The canvas's own undo snapshots and data records of its custom outline: the whole outline
// (points, outline rect, margins) and the removal and re-insertion of one outline point.
#include <gdiplus.h>

#include <cstdlib>
#include <cstring>

#include "base/zarchive.h"
#include "document/canvas/escanvas.h"
#include "document/core/esundo.h"

namespace
{
enum : WORD
{
    kUnOutline = 521,
    kUnPointRemove = 522,
    kUnPointInsert = 523,
};

void* UndoIntRecord(std::initializer_list<int32_t> values, int& size)
{
    size = (int)(values.size() * sizeof(int32_t));
    auto* block = static_cast<int32_t*>(std::malloc((size_t)size));
    int i = 0;
    for (int32_t v : values) block[i++] = v;
    return block;
}
} // namespace

void* esCanvas::GetOutlineUndoInfo(int& size)
{
    return esStoreToBlock(
        [this](zArchive& ar) {
            ar.WriteWord((WORD)m_customPts.size());
            for (const POINT& p : m_customPts) ar << p;
            ar << (const RECT&)m_rcOutline;
            ar << (const RECT&)m_rcBorder;
        },
        size);
}

void* esCanvas::SetOutlineUndoInfo(void* data, int& size)
{
    // The snapshot is read whole before anything changes: one cut short or longer than its count
    // says is refused.
    if (!data || size < 2) return nullptr;
    const BYTE* b = static_cast<const BYTE*>(data);
    const WORD count = (WORD)(b[0] | (b[1] << 8));
    const size_t need = 2 + (size_t)count * 8 + 2 * 16;
    if ((size_t)size != need) return nullptr;
    int oldSize = 0;
    void* old = GetOutlineUndoInfo(oldSize);
    const auto readInt = [&](size_t at) {
        int32_t v;
        std::memcpy(&v, b + at, sizeof v);
        return (LONG)v;
    };
    std::vector<POINT> pts(count);
    size_t at = 2;
    for (POINT& p : pts)
    {
        p.x = readInt(at);
        p.y = readInt(at + 4);
        at += 8;
    }
    zRect outline(readInt(at), readInt(at + 4), readInt(at + 8), readInt(at + 12));
    at += 16;
    zRect margins(readInt(at), readInt(at + 4), readInt(at + 8), readInt(at + 12));
    m_customPts.swap(pts);
    m_rcOutline = outline;
    m_rcBorder = margins;
    size = oldSize;
    return old;
}

int esCanvas::UndataEdit(WORD& code, void*& data, int& size)
{
    switch (code)
    {
    case kUnOutline:
    {
        int length = size;
        void* previous = SetOutlineUndoInfo(data, length);
        if (!previous) return 1;
        data = previous;
        size = length;
        SetModifiedFlags(0);
        if (m_pHost) m_pHost->SetModifiedFlags(0);
        return 1;
    }
    case kUnPointRemove:
    {
        // A record naming no point of the outline changes nothing.
        if (!data || size < 4) return 1;
        int32_t index;
        std::memcpy(&index, data, sizeof index);
        if (index < 0 || (size_t)index >= m_customPts.size() || m_customPts.size() < 4) return 1;
        const POINT p = m_customPts[(size_t)index];
        RemoveBorderPoint(index);
        data = UndoIntRecord({index, (int32_t)p.x, (int32_t)p.y}, size);
        code = kUnPointInsert;
        SetModifiedFlags(0);
        return 1;
    }
    case kUnPointInsert:
    {
        if (!data || size < 12) return 1;
        int32_t r[3];
        std::memcpy(r, data, sizeof r);
        if (r[0] < 0 || (size_t)r[0] > m_customPts.size() || m_customPts.size() >= 0xFFFF) return 1;
        InsertBorderPoint(r[0], zPoint(r[1], r[2]));
        data = UndoIntRecord({r[0]}, size);
        code = kUnPointRemove;
        SetModifiedFlags(0);
        return 1;
    }
    default:
        return 0;
    }
}
