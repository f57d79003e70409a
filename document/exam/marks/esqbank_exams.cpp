// The bank's questions read back as exam items: one row by its id, or every question of a
// subtree through the path prefix its nodes carry.
#include <windows.h>
#include <cstdio>
#include <memory>
#include <vector>
#include "base/zsqlite.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqbank_sql.h"
#include "document/exam/bank/esqitem.h"
#include "document/exam/marks/eqtree.h"
#include "document/exam/marks/esexamitem.h"

namespace
{
// The question loaded with its answer into a new item appended to the list; dropped when it
// does not load.
void AppendExam(esQExam& exam, esExamList* list)
{
    auto item = std::make_unique<esExamItem>();
    if (item->LoadFromExam(exam, 1)) list->Append(item.release());
}
} // namespace

int esQBank::GetExam(int dataId, esQExam& exam)
{
    if (dataId < 1) return 0;
    if (!m_db.IsOpened() && !open_existing()) return 0;
    char sql[64];
    std::snprintf(sql, sizeof sql, "SELECT* FROM db_bank WHERE ID = %d", dataId);
    sqQuery query(m_db);
    sqRecord row;
    if (!query.Exec(sql) || !query.Next(row)) return 0;
    return read_exam(row, exam);
}

int esQBank::GetExam(esQItem* item, esExamList* list)
{
    if (!item || !list || item->m_nID < 1) return 0;
    esQItem stored;
    if (!ReadItem(item->m_nID, stored) || stored.m_nIID != item->m_nIID) return 0;
    if (stored.isExam())
    {
        esQExam exam;
        if (!GetExam(stored.m_nIID, exam)) return 0;
        AppendExam(exam, list);
        return 1;
    }
    esQItem self;
    self.m_nPID = stored.m_nID;
    const zstr children = make_path(&self);
    if (children.IsEmpty()) return 0;
    sqQuery query(m_db);
    if (!query.Prepare("SELECT B.* FROM db_bank AS B, db_directory AS D WHERE D.IID = B.ID AND D.PATH >= :lo AND D.PATH < :hi "
                       "ORDER BY TYPE, SERIAL, TITLE") ||
        !esqbank_sql::BindSubtree(query, children) || !query.Exec())
        return 0;
    sqRecord row;
    while (query.Next(row))
    {
        esQExam exam;
        if (read_exam(row, exam)) AppendExam(exam, list);
    }
    return 1;
}

int esQExam::GetData(zBaseMemory& out, int withAnswer)
{
    esExamItem item;
    if (!item.LoadFromExam(*this, withAnswer)) return 0;
    try
    {
        return item.GetData(out, withAnswer ? 15 : 1, 0);
    }
    catch (int)
    {
        return 0;
    }
}

int esQBank::GetExamEx(esQItem* item, eqFolder* folder, zArray<eqStem*>* stems)
{
    if (!item || !folder || item->m_nID < 1) return 0;
    esQItem stored;
    if (!ReadItem(item->m_nID, stored) || stored.m_nIID != item->m_nIID) return 0;
    if (stored.isExam())
    {
        auto stem = std::make_unique<eqStem>();
        if (GetExam(stored.m_nIID, stem->m_exam))
        {
            if (stems) stems->Add(stem.get());
            folder->Add(stem.release());
        }
        return 1;
    }
    auto* sub = new eqFolder(stored.GetTitle());
    folder->Add(sub);
    // The level is read whole first: the walk below runs statements of its own.
    std::vector<std::unique_ptr<esQItem>> children;
    if (!LoadItems(stored.m_nID, [&](std::unique_ptr<esQItem>& child) { children.push_back(std::move(child)); })) return 0;
    for (auto& child : children)
        GetExamEx(child.get(), sub, stems);
    return 1;
}
