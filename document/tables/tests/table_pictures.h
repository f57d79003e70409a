#pragma once
// Tables drawn as pictures for the editing tests: "AAB/AAC/DDC" is a table of three rows, a
// letter per cell, each cell spanning its letter's rectangle and holding the letter. The grid
// reads back as a picture ('.' for an empty cell, '#' for a position no cell covers), the cells in
// list order with their places, the null-sheet snapshot bytes, and the data records an edit left
// in the open undo set.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/core/esundo.h"
#include "document/tables/escellsel.h"
#include "document/tables/essite.h"
#include "document/para/espara.h"
#include "document/tables/esgridlines.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"
#include "document/testing/tabletext_fixture.h"

namespace tablepic
{
inline std::vector<std::string> Rows(const std::string& picture)
{
    std::vector<std::string> rows(1);
    for (char c : picture)
        if (c == '/')
            rows.emplace_back();
        else
            rows.back() += c;
    return rows;
}

// The text of every cell in list order.
inline std::vector<std::string> Texts(const esTable& table)
{
    std::vector<std::string> out;
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext) out.push_back(TextOf(cell));
    return out;
}

// Merges the cells of each letter of the picture's rows over the letter's rectangle, the first
// holding the letter; a '.' is an empty cell of its own. The table's grid has the rows' size.
inline void MergeLetters(esTable& table, const std::vector<std::string>& rows)
{
    std::map<char, std::vector<int>> blocks; // c0, c1, r0, r1
    int dot = 0;
    for (int r = 0; r < (int)rows.size(); ++r)
        for (int c = 0; c < (int)rows[(size_t)r].size(); ++c)
        {
            char letter = rows[(size_t)r][(size_t)c];
            if (letter == '.') letter = (char)(1 + dot++); // each dot its own cell
            auto [it, fresh] = blocks.try_emplace(letter, std::vector<int>{c, c + 1, r, r + 1});
            if (!fresh)
            {
                it->second[1] = std::max(it->second[1], c + 1);
                it->second[3] = std::max(it->second[3], r + 1);
            }
        }
    for (const auto& [letter, b] : blocks)
    {
        esCell* top = table.GetGUCell(b[0], b[2]);
        for (int r = b[2]; r < b[3]; ++r)
            for (int c = b[0]; c < b[1]; ++c)
                if (esCell* covered = table.GetGUCell(c, r); covered && covered != top) covered->DeleteSlef(0, 0);
        top->m_wCol1 = (WORD)b[1];
        top->m_wRow1 = (WORD)b[3];
        if (letter >= 'A') linetest::Fill(*top->GetFirst(), std::u16string(1, (char16_t)letter), 0);
        table.ResetGUArray(0);
    }
    table.ResetGUArray(1);
}

// Fills the table with the picture; a '.' makes an empty cell of its own.
inline void Build(esTable& table, const std::string& picture)
{
    const std::vector<std::string> rows = Rows(picture);
    table.SetGrid((WORD)rows[0].size(), (WORD)rows.size());
    // Every grid cell holds a paragraph, as the cells of documents do.
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        cell->RemoveAllItems();
        cell->Append(new esPara());
    }
    table.ResetGUArray(0);
    MergeLetters(table, rows);
}

inline std::string Dump(const esTable& table)
{
    std::string out;
    for (int r = 0; r < table.GetRowCount(); ++r)
    {
        if (r) out += '/';
        for (int c = 0; c < table.GetColCount(); ++c)
        {
            const esCell* cell = table.GetGUCell(c, r);
            const std::string text = TextOf(cell);
            out += !cell ? '#' : text.empty() ? '.' : text[0];
        }
    }
    return out;
}

// The cells in list order: "c0-c1,r0-r1:text".
inline std::vector<std::string> Cells(const esTable& table)
{
    std::vector<std::string> out;
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
        out.push_back(std::to_string(cell->m_wCol0) + "-" + std::to_string(cell->m_wCol1) + "," +
                      std::to_string(cell->m_wRow0) + "-" + std::to_string(cell->m_wRow1) + ":" + TextOf(cell));
    return out;
}

// The memory's whole content.
inline std::vector<BYTE> BytesOf(zMemory& m)
{
    std::vector<BYTE> out((size_t)m.GetLength());
    m.Seek(0, 0);
    if (!out.empty()) m.Read(out.data(), (unsigned)out.size());
    return out;
}

// The snapshot holds each object's undo identifier, which objects take when first recorded:
// every cell and line takes its own before the bytes are read, so that the bytes before an edit
// compare with those after its undo.
inline std::vector<BYTE> Snapshot(esTable& table)
{
    table.GetID(0);
    for (esCell* cell = table.GetFirstCell(); cell; cell = cell->m_pNext)
    {
        cell->GetID(0);
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext) line->GetID(0);
    }
    return estest::StoreBytes(table);
}

// The site at index of the first line of the cell at (col, row).
inline esSite At(const esTable& table, int col, int row, int index = 0)
{
    return esSite(ePos(table.GetGUCell(col, row)->GetFirst(), index, ES_TRIM_NORMAL));
}

// The block from the cell at (c1, r1) to the cell at (c2, r2).
inline eCellRange Range(esTable& table, int c1, int r1, int c2, int r2)
{
    return eCellRange(&table, At(table, c1, r1), At(table, c2, r2), 0);
}

struct Record
{
    WORD code;
    std::vector<BYTE> bytes;
    bool operator==(const Record& o) const { return code == o.code && bytes == o.bytes; }
};

inline std::ostream& operator<<(std::ostream& os, const Record& r)
{
    os << std::hex << r.code << ":";
    for (BYTE b : r.bytes) os << " " << (int)b;
    return os << std::dec;
}

// The data records the open set holds for the object, oldest first.
inline std::vector<Record> DataRecords(esUndo& undo, esObject* obj)
{
    std::vector<Record> out;
    for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext)
    {
        if (r->GetType() != ES_UN_DATA) continue;
        auto* data = static_cast<esUnData*>(r);
        if (data->GetObjID() != obj->GetID(1)) continue;
        const BYTE* bytes = static_cast<const BYTE*>(data->GetData());
        out.insert(out.begin(), Record{data->GetCode(), std::vector<BYTE>(bytes, bytes + data->GetLength())});
    }
    return out;
}

// The types of every record in the open set, oldest first.
inline std::vector<int> RecordTypes(esUndo& undo)
{
    std::vector<int> out;
    for (esUnBase* r = undo.GetCurRec()->GetFirst(); r; r = r->m_pNext) out.insert(out.begin(), r->GetType());
    return out;
}

inline std::vector<BYTE> Words(std::initializer_list<int> words)
{
    std::vector<BYTE> out;
    for (int w : words)
    {
        out.push_back((BYTE)(w & 0xFF));
        out.push_back((BYTE)((w >> 8) & 0xFF));
    }
    return out;
}

inline std::vector<BYTE> Ints(std::initializer_list<int> ints)
{
    std::vector<BYTE> out;
    for (int v : ints)
        for (int i = 0; i < 4; i++) out.push_back((BYTE)(((unsigned)v >> (8 * i)) & 0xFF));
    return out;
}

inline std::vector<BYTE> Cat(std::vector<BYTE> a, const std::vector<BYTE>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where two snapshots part, for the failure message.
inline std::string FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "same";
    std::string out = "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) + ", first difference at " +
                      std::to_string(i) + ":";
    for (size_t k = i; k < i + 12; ++k)
        out += " " + (k < a.size() ? std::to_string(a[k]) : std::string("-")) + "/" +
               (k < b.size() ? std::to_string(b[k]) : std::string("-"));
    return out;
}

// One undo gives the bytes of before, one redo those of after, twice over.
inline void ExpectUndoRedo(linetest::OpenHistory& open, esTable& table, const std::vector<BYTE>& before,
                           const std::vector<BYTE>& after, const std::string& what)
{
    for (int round = 0; round < 2; ++round)
    {
        open.UndoLast();
        const std::vector<BYTE> undone = Snapshot(table);
        EXPECT_TRUE(undone == before) << what << " undo " << round << ": " << FirstDifference(undone, before);
        open.RedoLast();
        const std::vector<BYTE> redone = Snapshot(table);
        EXPECT_TRUE(redone == after) << what << " redo " << round << ": " << FirstDifference(redone, after);
    }
}
} // namespace tablepic
