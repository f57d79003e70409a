// Undoing the guide lines' records: each record is undone and becomes its opposite.
#include <cstdlib>
#include <cstring>

#include "base/zsystem.h"
#include "document/segments/esrefline.h"

namespace
{
// Picks the vector for the codes that name a single line. The clear and option codes also give
// false, which does no harm because their cases never use the chosen vector.
bool IsHorizontalCode(WORD code)
{
    return code == ES_UNDO_REFLINE_REMOVE_H || code == ES_UNDO_REFLINE_ADD_H || code == ES_UNDO_REFLINE_POS_H;
}
} // namespace

// code, data and size together describe the record, and a successful case rewrites whatever
// changes, so that passing the result in again redoes the step. All edits here go without a
// history; recording them would add entries while one is being undone.
void* esRefLine::Undata(WORD& code, void* data, int& size)
{
    const int horizontal = IsHorizontalCode(code) ? 1 : 0;
    std::vector<int>& lines = horizontal ? m_horz : m_vert;
    switch (code)
    {
    case ES_UNDO_REFLINE_ADD_H:
    case ES_UNDO_REFLINE_ADD_V:
    {
        // Returning data with code and size unchanged is how each case refuses a record it cannot
        // use.
        if (!data || size < (int)sizeof(WORD)) return data;
        WORD index;
        memcpy(&index, data, sizeof index);
        if (index >= lines.size()) return data;
        // The opposite record needs eight bytes and the stored one may hold only two, so it cannot
        // be reused. Allocating before RemoveAt means that a failure leaves the line where it is.
        int32_t* record = static_cast<int32_t*>(malloc(2 * sizeof(int32_t)));
        if (!record) zApiThrowMemoryException();
        record[0] = index;
        // The position must be read before the line is removed, since the added record kept only
        // the index.
        record[1] = lines[index];
        RemoveAt(horizontal, index, nullptr);
        code = horizontal ? ES_UNDO_REFLINE_REMOVE_H : ES_UNDO_REFLINE_REMOVE_V;
        size = 2 * (int)sizeof(int32_t);
        return record;
    }
    case ES_UNDO_REFLINE_REMOVE_H:
    case ES_UNDO_REFLINE_REMOVE_V:
    {
        if (!data || size < 2 * (int)sizeof(int32_t)) return data;
        int32_t record[2];
        memcpy(record, data, sizeof record);
        // The upper bound lets the index fit the WORD written below. InsertAt refuses an index
        // past the end or a full direction, and the record then stays as it was.
        if (record[0] < 0 || record[0] > 0xFFFF || !InsertAt(horizontal, record[0], record[1])) return data;
        const WORD index = (WORD)record[0];
        // The smaller record reuses the start of the same block. {3, 120} puts 120 back at index 3
        // and leaves the WORD 3, size 2, as an addition.
        memcpy(data, &index, sizeof index);
        code = horizontal ? ES_UNDO_REFLINE_ADD_H : ES_UNDO_REFLINE_ADD_V;
        size = (int)sizeof index;
        return data;
    }
    case ES_UNDO_REFLINE_POS_H:
    case ES_UNDO_REFLINE_POS_V:
    {
        if (!data || size < 2 * (int)sizeof(int32_t)) return data;
        int32_t record[2];
        memcpy(record, data, sizeof record);
        // A line that went since is left alone.
        if (record[0] < 0 || (size_t)record[0] >= lines.size()) return data;
        // After the swap the record holds the position just replaced, so the same code and size
        // serve for undo and redo alike.
        std::swap(record[1], lines[(size_t)record[0]]);
        memcpy(data, record, sizeof record);
        return data;
    }
    case ES_UNDO_REFLINE_CLEAR:
    {
        if (!data || size < 2 * (int)sizeof(WORD)) return data;
        WORD counts[2];
        memcpy(counts, data, sizeof counts);
        // Each count is at most 65535, so the sum cannot overflow. Counts 2 and 1 need 4 * (3 + 1)
        // = 16 bytes, the size MakeClearBlock gives them.
        const size_t total = (size_t)counts[0] + counts[1];
        if (counts[0] > ES_REFLINE_MAX_LINES || counts[1] > ES_REFLINE_MAX_LINES ||
            (size_t)size < 4 * (total + 1))
            return data;
        const BYTE* at = static_cast<const BYTE*>(data) + sizeof counts;
        // Both vectors are filled before either member changes, so a failed allocation leaves the
        // present lines alone. The block replaces those lines and does not add to them.
        std::vector<int> restored[2] = {std::vector<int>(counts[0]), std::vector<int>(counts[1])};
        for (int d = 0; d < 2; ++d)
        {
            if (counts[d]) memcpy(restored[d].data(), at, counts[d] * sizeof(int));
            at += counts[d] * sizeof(int);
        }
        m_horz = std::move(restored[0]);
        m_vert = std::move(restored[1]);
        code = ES_UNDO_REFLINE_RECLEAR;
        size = 0;
        // The reverse only has to clear again and needs no data, hence the null block of size 0.
        return nullptr;
    }
    case ES_UNDO_REFLINE_RECLEAR:
    {
        int blockSize = 0;
        // The lines are packed before they are cleared, and the incoming data is not looked at.
        // Clear gets no history because the returned block is itself the record.
        BYTE* block = MakeClearBlock(blockSize);
        Clear(nullptr);
        code = ES_UNDO_REFLINE_CLEAR;
        size = blockSize;
        return block;
    }
    case ES_UNDO_REFLINE_OPTION:
    {
        if (!data || size < (int)sizeof(tag_REFLINE_OPTION)) return data;
        tag_REFLINE_OPTION stored, now;
        // The stored values must be copied out before the current ones overwrite the same bytes.
        // The code stays, as the exchanged block is again an option record.
        memcpy(&stored, data, sizeof stored);
        GetRefLine(now);
        memcpy(data, &now, sizeof now);
        m_dwOption = stored.dwFlags;
        m_ptOrigin = Gdiplus::PointF(stored.xOrigin, stored.yOrigin);
        return data;
    }
    default:
        return data;
    }
}
